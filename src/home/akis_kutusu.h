#pragma once
// Etkinlik akışının kutusu: çerçeveli bir tuval ve üstüne öğe olarak çizilen günlerin başlıkları ve
// olay satırları. Satırlar pencere değil tuval öğesidir: kutunun pencere sayısı olay sayısıyla
// büyümez (her pencere X'te bir girdi bağlamı ve her olayda bir süzgeç demekti). Kutu boş kurulur; ilk boyutunda görünen alanı (+40 px) dolduracak kadar, en az iki gün yerleşir,
// sonra tekerlek görünümü sona yaklaştırdıkça bir eski gün daha. Yerleşen günlerin başlıkları
// çizilir; satırların öğeleri yalnızca görünen alanın yakınındayken tuvaldedir (tuval öğesi de bellektir). Kaydırma çubuğu yok, yalnızca
// tekerlek: imleç kutudayken uygulama çapındaki tekerlek bağı kutunundur. Yoğun bir eczanede yedi gün
// yüzlerce satırdır; hepsini açılışta çizmek sayfayı bekletirdi.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/esikler.h"
#include "home/akis.h"
#include "tk/foto.h"
#include "tk/widget.h"
#include "ui/metin_sigdir.h"
#include "ui/tema.h"

namespace morvadelin::home {

// Kutunun dışarıdan aldıkları.
struct AkisAraclari {
  ui::OzetOlcer* olcer = nullptr;
  // Olayın ikonu; yoksa boş foto (satır ikonsuz çizilir).
  std::function<tk::Foto(const std::string&)> ikon;
  // Ana pencerenin tekerlek yönlendiricisine "bu tuval tekerleğini kendisi işler" işareti.
  std::function<void(const std::string& yol)> tekerlek_isaretle;
  std::chrono::year_month_day bugun{};
};

class AkisKutusu : public std::enable_shared_from_this<AkisKutusu> {
 public:
  // parent içinde yerleştirilmemiş kutu; hiçbir gün çizilmez.
  static std::shared_ptr<AkisKutusu> kur(const tk::Widget& parent, const AkisListesi& olaylar,
                                         AkisAraclari araclar);
  // Kutunun yazı tipleri (saat ve kişi, metin, kalın metin, kalem, gün başlığı): ana sayfa onları
  // kutu kurulmadan açar.
  static std::vector<ui::YaziTanimi> yazi_tipleri();

  const tk::Widget& kutu() const { return kutu_; }
  const tk::Widget& tuval() const { return cv_; }
  // Çizilen günlerin toplam boyu (tuval birimi).
  int icerik_boyu() const { return alt_; }
  std::size_t gun_sayisi() const { return gunler_.size(); }
  int cizilen() const { return cizilen_; }
  int gen() const { return gen_; }
  std::chrono::year_month_day bugun() const { return a_.bugun; }

  // Sıradaki günü çizer; gün kalmadıysa false.
  bool sonraki_gun();
  // Aynı günün yeni olayları: çizilmiş günlerde yalnızca değişen, gelen ve giden satırlar çizilir ya
  // da silinir, ötekiler öğeleriyle yerinde kalır (gerekirse kayar); görünümün üstü aynı piksel.
  // Yerinde yapılamıyorsa (boş akış yazısı, boş yeni akış) false: kutu yeniden kurulmalı.
  bool guncelle(const AkisListesi& olaylar);
  // Çizilmiş bir satırın tuval etiketi (testler için): gün sırası, satır sırası; yoksa boş.
  std::string satir_etiketi(std::size_t gun, std::size_t satir) const;
  // Uygulama çapındaki tekerlek bağını alır / bu kutununsa bırakır.
  void gir();
  void birak();
  bool tekerlek_bizde() const;
  // Ekran noktası kutunun ya da içindeki bir öğenin üstünde mi.
  bool icinde(int x, int y) const;
  // Yerleşmiş (çizili ya da görünüm yaklaşınca çizilecek) her satır, yukarıdan aşağı: olayı, üstü,
  // altı ve öğelerinin tuvalde olup olmadığı.
  void yerlesenler(const std::function<void(const AkisOlayi&, int ust, int alt, bool cizili)>& f) const {
    for (const auto& g : cizilen_gunler_)
      for (const auto& r : g.satirlar) f(*r.olay, r.ust, r.alt, !r.etiket.empty());
  }
  // Görünen alanın yakınında henüz çizilmemiş satır kaldı: sıradaki dilim boşta çizer.
  bool ciziyor() const { return dilim_bekliyor_; }
  // Bir olayda satır çizmeye ayrılan süre; testler sıfır verir (her dilimde tek satır).
  void dilim_suresi(std::chrono::microseconds s) { dilim_suresi_ = s; }

 private:
  AkisKutusu() = default;
  void doldur();
  void boyut(int genislik);
  void tekerlek(int delta);
  // Çizilmiş bir gün: bütün öğeleri gün etiketini, başlığı ve çizgisi başlık etiketini, her satırın
  // öğeleri satır etiketini taşır. ust: başlığın üstü; satirlar_ust: ilk satırın üstü. Satırın
  // etiketi yalnızca öğeleri tuvaldeyken vardır (görünen alanın yakınında).
  struct CizilenSatir {
    AkisOlayiP olay;
    std::string etiket;
    int ust = 0, alt = 0;
  };
  struct CizilenGun {
    std::chrono::year_month_day gun;
    std::string etiket, baslik;
    int ust = 0, satirlar_ust = 0;
    std::vector<CizilenSatir> satirlar;
    int alt() const { return satirlar.empty() ? satirlar_ust : satirlar.back().alt; }
  };
  void gun_ciz(std::chrono::year_month_day gun, const AkisListesi& ogeler);
  // Günü başlığı ust'te olacak biçimde çizer (listeye koymaz).
  CizilenGun gun_kur(std::chrono::year_month_day gun, const AkisListesi& ogeler, int ust);
  // Satırın yeri alt_'tan (öğe kurmaz); alt_ satırın altına iner.
  CizilenSatir satir_yeri(const AkisOlayiP& o);
  // Satırın öğelerini r.ust'ten çizer ve ona bir etiket verir; öğeler gun ve ek etiketlerini de taşır.
  void satir_ogeleri(CizilenSatir& r, const std::string& gun, const std::string& ek = {});
  // Satırın düzeni ust'ten: altı döner; ciz verilmişse öğeleri o etiketlerle kurulur.
  int satir_duzeni(const AkisOlayi& o, int ust, const tk::Obj* ciz);
  void satiri_sil(CizilenSatir& r);
  // Görünen alanın yakınındaki satırları çizer, uzaktakilerin öğelerini siler. Çizim bir olayda
  // dilim_suresi_ kadar sürer (önce görünen alandakiler); kalanı boşta sıradaki dilimler çizer.
  // ui::bosta_dilimle kullanılmaz: her dilim görünen alanı yeniden okur (arada kaydırılmış ya da
  // tazelenmiş akışta sıradaki satır başkadır).
  void gorunur_ciz();
  void dilim_ciz();
  void kaydir(const std::string& etiket, int dy);
  tk::Obj yazi_adi(const ui::YaziTanimi& yazi);
  int satir_boyu(const ui::YaziTanimi& yz);
  // Eskiden etiket olan yazı: (x, ust) etiketin sol üst köşesi; etiketin genişliği döner.
  int yazi(int x, int ust, const std::string& metin, const ui::YaziTanimi& yz, const std::string& renk,
           const tk::Obj& etiketler = tk::Obj(""));

  tk::Yorumlayici* y_ = nullptr;
  AkisAraclari a_;
  tk::Widget kutu_, cv_;
  std::map<std::string, tk::Foto> ikonlar_;  // tuvaldeki resim öğeleri adlarıyla gösterir; foto kutuyla yaşar
  std::vector<std::string> bos_etiketler_;    // silinen satırların yeniden verilecek etiketleri
  std::string teker_betigi_;
  std::vector<AkisGunu> gunler_;
  std::vector<CizilenGun> cizilen_gunler_;
  int gun_no_ = 0;
  int cizilen_ = 0, gen_ = 0;
  int fazla_ = 4, fazla_dikey_ = 4;
  int alt_ = 0;      // sıradaki satırın üstü
  int satir_no_ = 0;
  int genislik_ = 0; // sağa yaslı öğelerin ve çizgilerin göre çizildiği son genişlik
  bool dilim_bekliyor_ = false;
  std::chrono::microseconds dilim_suresi_ = core::esik::BOSTA_DILIM_SURESI;
  std::map<ui::YaziTanimi, int> boylar_;
  std::string navy2_, gri2_;
  ui::YaziTanimi f8_, f9_, f9b_, fk_, fb_;
};

}  // namespace morvadelin::home
