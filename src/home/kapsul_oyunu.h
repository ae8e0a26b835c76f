#pragma once
// Kapsül Koşusu'nun tahtası: ana sayfanın arama sütununda bir tuval, figürlerin görüntüleri ve
// kuralların motoru. Tahta tuvali kadar yaşar; ana sayfa yeniden kurulunca yenisi kurulur (rekor
// ayardan yeniden okunur, renkler o anın temasından). Fare ile oynanır; tuval klavye odağı almaz.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "home/kapsul_gorselleri.h"
#include "home/kapsul_motoru.h"
#include "tk/foto.h"
#include "tk/widget.h"
#include "tk/zamanlama.h"
#include "ui/hizmetler.h"

namespace morvadelin::home {

// Tahtanın dışarıdan istedikleri.
struct KapsulOrtami {
  ui::AyarHizmeti* ayar = nullptr;          // rekor bu bilgisayarın dosyasında
  tk::Zamanlama* zamanlama = nullptr;       // tıklamadan 1 ms sonra imlecin dönüşü
  std::function<std::optional<std::string>()> sayfa_simdi;  // öndeki sayfanın anahtarı
  std::function<void()> arama_odakla;       // ana sayfanın arama kutusuna imleç
};

class KapsulTahtasi {
 public:
  // ust'te yerleştirilmemiş tuvali kurar, bekleme karesini çizer. sc verilmezse arayüz ölçeği; zar
  // verilmezse programın üreteci. Kurulurken çıkan hata çağırana gider.
  static std::shared_ptr<KapsulTahtasi> kur(const tk::Widget& ust, KapsulOrtami ortam,
                                            std::optional<double> sc = std::nullopt, KapsulZari zar = {});
  // Tuvalin tahtası; yoksa nullptr (testler ve göz için).
  static KapsulTahtasi* bul(const tk::Widget& cv);

  ~KapsulTahtasi();
  KapsulTahtasi(const KapsulTahtasi&) = delete;
  KapsulTahtasi& operator=(const KapsulTahtasi&) = delete;

  const tk::Widget& cv() const { return cv_; }
  KapsulMotoru& motor() { return *motor_; }
  const KapsulPaleti& palet() const { return p_; }
  // Figür görüntüleri; yapılamayan boş. Engel ve ödül görüntüleri bekleme karesinde görünmez: tahta
  // kurulurken değil, biraz sonra tuvalin zamanlayıcısında ya da ilk gerektiği karede yapılır
  // (figurleri_hazirla; ikinci çağrı bir şey yapmaz).
  const std::array<tk::Foto, 3>& kapsul_resimleri() const { return im_k_; }
  const std::array<tk::Foto, 3>& engel_resimleri() const { return im_e_; }
  const std::array<tk::Foto, 3>& odul_resimleri() const { return im_o_; }

  void ciz();
  bool gorunur() const;
  void figurleri_hazirla();

 private:
  class Saat;
  explicit KapsulTahtasi(KapsulOrtami ortam);

  KapsulOrtami o_;
  KapsulPaleti p_;
  KapsulOlcu olcu_;
  tk::Widget cv_;
  tk::Obj font_k_, font_s_;
  std::array<tk::Foto, 3> im_k_, im_e_, im_o_;
  double olcek_ = 1.0;
  bool figurler_hazir_ = false;
  std::unique_ptr<Saat> saat_;
  std::unique_ptr<KapsulMotoru> motor_;
};

}  // namespace morvadelin::home
