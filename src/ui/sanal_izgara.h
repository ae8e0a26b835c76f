#pragma once
// Sabit boylu kartların ızgarası bir tuvalde: yalnızca görünen satırlardaki kartlar tuvalin pencere
// öğesidir, ötekiler pencere değildir. Kaydırma bölgesi bütün satırların boyudur; X'in 32.767
// piksellik sınırına hiçbir pencere varmaz, pencere sayısı verinin değil görünen alanın boyuyla büyür.
//
// Kartı yapan ve saklayan çağırandır (havuz): ızgara görünen dilimin kartlarını ister ve yerine koyar.
// Bir dilimde verilmeyen kart tuvalden çıkar; çağıran onu yok eder ya da saklar.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tk/widget.h"

namespace morvadelin::ui {

class SanalIzgara : public std::enable_shared_from_this<SanalIzgara> {
 public:
  struct Olcu {
    int en = 0, boy = 0;        // kartın boyu
    int pad_x = 5, pad_y = 5;   // grid'in -padx/-pady'si gibi: hücre (en + 2·pad_x) × (boy + 2·pad_y)
  };
  // [bas, son) sıralı kayıtların kartları, sırayla; her biri tuvalin çocuğu.
  using Doldur = std::function<std::vector<tk::Widget>(std::size_t bas, std::size_t son)>;

  // tuval ve cubuk çağıranındır; ızgara tuvalin görünümünü ve çubuğun komutunu üstlenir.
  static std::shared_ptr<SanalIzgara> olustur(const tk::Widget& tuval, const tk::Widget& cubuk, Olcu olcu,
                                              Doldur doldur);

  // Veri ya da sütun sayısı değişti: görünen dilimin bütün kartları yeniden istenir, görünüm yerinde kalır.
  void say(std::size_t n, int sutun);
  // Kartın boyu değişti (başka sekme): sonraki say ile geçerli.
  void olcu(Olcu o) { olcu_ = o; }
  // Görünen dilimin kartlarını yeniden ister (tuvalin boyu değişti, bir kart yeniden kurulmalı).
  void diz();
  // Kart 6 piksel payla görünür olacak kadar kayar.
  void goster(std::size_t sira);
  // Tuvalin yview'i gibi ("moveto f", "scroll n units|pages"); sonra görünen kartlar gelir.
  void kaydir(const std::vector<tk::Obj>& yview);
  // Liste boşken sol üstte duran yazı (boş liste, yükleme hatası); boşsa kaldırılır.
  void yazi(const std::optional<tk::Widget>& w);

  std::size_t sayi() const { return n_; }
  // Şu an tuvalde duran dilim [bas, son).
  std::pair<std::size_t, std::size_t> dilim() const { return dilim_; }
  // Kaydın hücresinin sol üst köşesi (tuvalin koordinatında).
  std::pair<int, int> konum(std::size_t sira) const;
  int toplam_boy() const;
  // Görünen alana sığan kart sayısı (kısmen görünen satırlar dahil): saklanacak kartların sınırı için.
  std::size_t kapasite() const;

 private:
  SanalIzgara() = default;
  int satir_boyu() const { return olcu_.boy + 2 * olcu_.pad_y; }
  long long ust() const;
  long long gorunen_boy() const;
  void bolge();

  tk::Widget tuval_, cubuk_;
  Olcu olcu_;
  Doldur doldur_;
  std::size_t n_ = 0;
  int sutun_ = 1;
  std::pair<std::size_t, std::size_t> dilim_{0, 0};
  std::map<std::size_t, tk::Widget> gorunen_;
  std::map<std::string, long long> ogeler_;  // kart yolu → pencere öğesi
  std::optional<std::pair<tk::Widget, long long>> yazi_;
  bool diziliyor_ = false, tekrar_ = false, bekliyor_ = false;
  int genislik_ = 1;
};

}  // namespace morvadelin::ui
