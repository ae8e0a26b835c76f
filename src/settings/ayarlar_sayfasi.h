#pragma once
// Ayarlar sayfası: yedi sekmeli defter ve altta "💾  Kaydet" / "Vazgeç". Eczane, Personel, Uyarılar
// ve Yazıcı sekmelerinin gösterdiği her şey sayfanın çalışma durumudur; yalnızca Kaydet yazar,
// Vazgeç sayfayı saklanan ayarlardan yeniden kurdurur. Askı Yerleri veritabanına, Ortak Klasör bu
// bilgisayarın dosyasına kendi düğmeleriyle hemen yazar; Sürüm yalnızca gösterir. Her sekme kendi
// dosyasındadır (ayarlar_<sekme>.h/.cpp, yüzü ayar_sekmesi.h).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ayar.h"
#include "data/ortak_klasor.h"
#include "print/yazdirma.h"
#include "settings/ayar_sekmesi.h"
#include "settings/ayarlar_eczane.h"
#include "settings/ayarlar_ortak.h"
#include "settings/ayarlar_personel.h"
#include "settings/ayarlar_surum.h"
#include "settings/ayarlar_uyarilar.h"
#include "settings/ayarlar_yazici.h"
#include "settings/ayarlar_yerler.h"
#include "settings/kurallar.h"
#include "settings/sayfa_gorunumu.h"
#include "settings/sekme_kurallari.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/sayfa.h"
#include "users/oturum.h"

namespace morvadelin::settings {

// Ayarların imzası: birleşik sözlüğün anahtarları her düzeyde sıralı JSON metni; okunamazsa boş.
std::optional<std::string> ayar_imzasi(ui::AyarHizmeti& ayarlar);

// Ağ bilgisinin kaynakları: paylaşım adresleri (yavaş; arka planda çağrılır), yerel IP'ler, bilgisayar
// adı, klasör denemesi (ağ yolunda dakikalarca sürebilir; arka planda) ve ağ tarifinin adresi.
// Testler sahtesini verir.
struct AgKaynaklari {
  std::function<data::PaylasimAdresleri()> adresler;
  std::function<std::vector<std::string>()> ipler;
  std::function<std::string()> makine;
  std::function<data::KlasorSonucu(const std::string&)> dene;
  std::string tarif;
  // Gerçekleri: data ve users bölümlerinin işlevleri.
  static AgKaynaklari gercek();
};

// Bir kurulumun durumu; sayfa çerçevesi yaşadıkça yaşar. Sayfa defteri, sekmelerin sırasını ve
// kurulmasını, düğme şeridini, Kaydet ile Vazgeç'i tutar; her sekme kendi dosyasındadır ve sayfa
// onu yalnızca AyarSekmesi yüzüyle bilir (sekme_ac ve testler için adıyla da erişilir).
struct AyarlarSayfasi : std::enable_shared_from_this<AyarlarSayfasi> {
  AyarlarSayfasi(const ui::Hizmetler& h, users::Oturum& oturum, std::shared_ptr<print::Yazdirma> yazdirma,
                 std::function<void()> arkada_kur);
  ~AyarlarSayfasi();

  ui::Hizmetler h;
  users::Oturum& oturum;
  // Paylaşılır: yazıcıları okuyan işçi sayfadan uzun yaşasa da nesne yerinde kalır.
  std::shared_ptr<print::Yazdirma> yazdirma;
  std::function<void()> arkada_kur;  // sayfanın 300 ms sonra arkada yeniden kurulması

  std::weak_ptr<ui::Sayfa> sayfa;
  tk::Widget win, defter, dugme_serit;
  tk::Widget kaydedilmedi_l;  // düğme şeridinde: değişiklik Kaydet'i bekliyor
  std::string BG, PNL, FG, FG2, ACC, GRN, RED;
  std::optional<std::string> imza;  // kurulduğundaki imza
  bool eskidi = false;              // kaydet ya da vazgeç: bir sonraki açılış yeniden kurar
  core::Sozluk ayarlar;             // kurulduğundaki ayarlar
  std::vector<tk::Widget> tekerlekli;   // kayan sekmelerin tuvalleri
  bool uzakta_degisti = false;  // yazılanlar varken ayarlar başka yerde değişti: sayfa korunur
  // Ortak Klasör sekmesinin ağ kaynakları (testler sahtesini verir).
  AgKaynaklari ag = AgKaynaklari::gercek();
  // Arka plan işini başlatan (testler kapılısını verir); boşsa kendi iş parçacığında.
  std::function<void(std::function<void()>)> is_baslat;

  // Sekmeler defter sırasıyla (kur'da oluşur); ilk kurulan kadarı deftere kuruldu.
  std::vector<std::unique_ptr<AyarSekmesi>> sekmeler;
  std::size_t kurulan = 0;
  EczaneSekmesi& eczane() const { return *eczane_; }
  PersonelSekmesi& personel() const { return *personel_; }
  UyarilarSekmesi& uyarilar() const { return *uyarilar_; }
  YerlerSekmesi& yerler() const { return *yerler_; }
  YaziciSekmesi& yazici() const { return *yazici_; }
  SurumSekmesi& surum() const { return *surum_; }
  OrtakSekmesi& ortak() const { return *ortak_; }

  void kur(ui::Sayfa& s);
  // Defter sırasıyla ilk kac sekme kurulmuş olur (kurulmamışlar şimdi kurulur).
  void sekmeleri_kur(std::size_t kac);
  // Kayan sekme gövdesi: deftere baslik'la eklenen çerçeve dis'e yazılır, içindeki kayan çerçeve döner.
  tk::Widget kaydirilabilir(const std::string& baslik, tk::Widget& dis);
  // Kaymayan sekme: deftere baslik'la eklenen çerçeve.
  tk::Widget duz_sekme(const std::string& baslik);
  void sekme_sec(const std::string& ad);
  void sekme_ac(const std::string& ad);

  // Kaydet'i bekleyen bir değişiklik varsa düğme şeridinde söylenir.
  void kaydedilmedi_goster();
  // Ekrandaki (ilk: kurulduğundaki) değerler; kaydetme bunlardan yazar.
  SayfaDegerleri degerler(bool ilk) const;
  // Kaydedilmemiş değişikliğin kısa tanımı (şeritteki satır); yoksa boş.
  std::optional<std::string> bekleyen() const;
  // Sayfa yeniden açıldı ama yazılanlar yüzünden yeniden kurulmadı: ayarlar başka yerde değiştiyse söylenir.
  void uzak_degisiklik_bak();
  // Kurulurken başlatılan okumalar (yerler, sürüm) sürüyor.
  bool arkada_okuyor() const { return arkada_okunan > 0; }
  int arkada_okunan = 0;
  // Klasörü ya da dosyayı masaüstünün varsayılan programıyla açar; açılamazsa söyler.
  void klasor_ac(const std::string& yol);
  ui::IletiKutusu kutu(std::string baslik, std::string metin, std::string simge) const;
  // Alt şerit
  void kaydet();
  void vazgec();

 private:
  void tekerlek_kur();
  // Kurulmamış sekmeler boşta, dilim başına sırayla (ui::bosta_dilimle).
  void kalanlari_dilimle();

  EczaneSekmesi* eczane_ = nullptr;
  PersonelSekmesi* personel_ = nullptr;
  UyarilarSekmesi* uyarilar_ = nullptr;
  YerlerSekmesi* yerler_ = nullptr;
  YaziciSekmesi* yazici_ = nullptr;
  SurumSekmesi* surum_ = nullptr;
  OrtakSekmesi* ortak_ = nullptr;
};

// Menünün "Ayarlar" bölümü: bölüm hakkı yok (kapı yönetici onayıdır). Kurulduğundaki ayarlar
// değiştiyse (başka terminal de olsa) ya da kaydedildi/vazgeçildiyse eskimiştir.
class AyarlarBolumu final : public ui::BolumSayfasi {
 public:
  AyarlarBolumu(const ui::Hizmetler& h, users::Oturum& oturum, std::shared_ptr<print::Yazdirma> yazdirma,
                std::function<void()> arkada_kur)
      : h_(h), oturum_(oturum), yazdirma_(std::move(yazdirma)), arkada_kur_(std::move(arkada_kur)) {}
  std::string_view anahtar() const override { return "ayarlar"; }
  std::optional<std::string_view> hak() const override { return std::nullopt; }
  std::string_view baslik() const override { return "Ayarlar"; }
  std::string zemin() const override;
  void kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  void one_geldi(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  bool eskidi_mi() const override;
  std::optional<std::string> kaydedilmemis() const override;
  // Son kurulan sayfa (gittiyse boş).
  std::shared_ptr<AyarlarSayfasi> sayfa() const { return sayfa_.lock(); }
  // Kurulacak sayfaların ağ kaynakları (testler sahtesini koyar).
  AgKaynaklari ag = AgKaynaklari::gercek();
  // Kurulacak sayfaların arka plan işlerini başlatan (testler kapılısını verir).
  std::function<void(std::function<void()>)> is_baslat;

 private:
  ui::Hizmetler h_;
  users::Oturum& oturum_;
  std::shared_ptr<print::Yazdirma> yazdirma_;
  std::function<void()> arkada_kur_;
  std::weak_ptr<AyarlarSayfasi> sayfa_;
};

}  // namespace morvadelin::settings
