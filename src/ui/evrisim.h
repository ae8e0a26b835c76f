#pragma once
// Görüntülerin Lanczos3 ile ölçeklenmesi: pixman'ın ayrılabilir evrişim süzgecinin (PIXMAN_OP_SRC
// birleştirmesi, ölçek dönüşümü) piksel piksel aynı sonucu, doğrudan döngüyle. pixman'ın genel yolu
// her örnek noktada kenar kipini ve satırı yeniden hesaplar: açılışta ve ana pencerenin ilk
// çiziminde küçük görüntülerin süresinin çoğu oradaydı.
#include <pixman.h>

#include <cstdint>

namespace morvadelin::ui {

// 32 bitlik ARGB piksel dizisi (ön-çarpılmış); alfasız biçimde (x8r8g8b8) üst bayt okunmaz.
struct Piksel32 {
  std::uint32_t* veri = nullptr;
  int genislik = 0;
  int yukseklik = 0;
  int adim = 0;  // satır başına bayt
  bool alfali = true;
};

enum class Kenar { Saydam, Uzat };  // PIXMAN_REPEAT_NONE, PIXMAN_REPEAT_PAD

// Hedefin her pikseli, kaynağın (sx, sy) ölçekli konumunda pixman_filter_create_separable_convolution'ın
// verdiği süzgeçle (parametreler, sayısı n) örneklenir. Parametreler ya da boylar geçersizse false.
bool evrisimle_olcekle(const Piksel32& kaynak, const Piksel32& hedef, pixman_fixed_t sx, pixman_fixed_t sy,
                       const pixman_fixed_t* parametreler, int n, Kenar kenar);

// Lanczos3 küçültme kısayolu: süzgeç sx, sy ölçeğinde kurulur (en az 1), örnekleme 4 bitlik evrelerle.
bool lanczos_olcekle(const Piksel32& kaynak, const Piksel32& hedef, pixman_fixed_t sx, pixman_fixed_t sy, Kenar kenar);

}  // namespace morvadelin::ui
