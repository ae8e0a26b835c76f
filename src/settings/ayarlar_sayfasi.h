#pragma once
// Ayarlar sayfası: yedi sekmeli defter ve altta "💾  Kaydet" / "Vazgeç". Eczane, Personel, Uyarılar
// ve Yazıcı sekmelerinin gösterdiği her şey sayfanın çalışma durumudur; yalnızca Kaydet yazar,
// Vazgeç sayfayı saklanan ayarlardan yeniden kurdurur. Askı Yerleri veritabanına, Ortak Klasör bu
// bilgisayarın dosyasına kendi düğmeleriyle hemen yazar; Sürüm yalnızca gösterir.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/arka_is.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "data/ortak_klasor.h"
#include "hold/yer.h"
#include "print/yazdirma.h"
#include "settings/kurallar.h"
#include "settings/sayfa_gorunumu.h"
#include "settings/sekme_kurallari.h"
#include "tk/degisken.h"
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

// Bir kurulumun durumu; sayfa çerçevesi yaşadıkça yaşar.
struct AyarlarSayfasi : std::enable_shared_from_this<AyarlarSayfasi> {
  AyarlarSayfasi(const ui::Hizmetler& h, users::Oturum& oturum, std::shared_ptr<print::Yazdirma> yazdirma,
                 std::function<void()> arkada_kur)
      : h(h), oturum(oturum), yazdirma(std::move(yazdirma)), arkada_kur(std::move(arkada_kur)) {}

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
  nlohmann::ordered_json personel_ilk;  // kurulduğunda saklanan "kullanicilar"
  std::unique_ptr<PersonelKopyasi> personel;
  std::vector<tk::Widget> tekerlekli;   // kayan sekmelerin tuvalleri
  // Kaydet'i bekleyen değişkenler ve sekmeleri kurulduğundaki metinleri; yazıcının ilk seçimi;
  // personel formunun seçimdeki işaretleri (yönetici, sonra haklar).
  std::vector<std::pair<tk::Degisken, std::string>> izlenen;
  std::string yazici_ilk;
  std::vector<std::string> form_ilk;
  bool uzakta_degisti = false;  // yazılanlar varken ayarlar başka yerde değişti: sayfa korunur
  // Sekmelerin kurucuları defter sırasıyla; ilk kurulan kadarı kuruldu.
  std::vector<void (AyarlarSayfasi::*)()> kurucular;
  std::size_t kurulan = 0;

  // Eczane
  tk::Widget s1;
  std::vector<std::pair<std::string, tk::Degisken>> gvd;
  std::vector<std::pair<std::string, tk::Widget>> alan_kutulari;
  tk::Degisken nobetci_var, wa_gizle_var;
  // Personel
  tk::Widget s2, liste, secili_lbl, yon_chk;
  tk::Degisken yonetici_var;
  std::vector<std::pair<std::string, tk::Degisken>> yetki_vars;
  std::vector<tk::Widget> yetki_kutulari;
  // Uyarılar
  tk::Widget s3;
  std::vector<std::pair<std::string, std::pair<tk::Degisken, int>>> sure_gvd;
  std::vector<tk::Widget> sure_kutulari;
  tk::Degisken aksam_yedek_var;
  // Askı Yerleri
  tk::Widget s4, ozet_lbl, ozel_liste, ozel_giris;
  tk::Degisken dis_var, ozel_var;
  // Sürüm
  tk::Widget s5, ozet5, uyari5, metin5;
  // Ortak Klasör
  AgKaynaklari ag = AgKaynaklari::gercek();
  tk::Widget s7, yer_lbl, kopya_btn, mak_f, mak_btn, ag_kutu, ag_liste_f, ag_ipucu, durum7;
  tk::Degisken yer_yol_var, mak_var, ortak_var;
  std::uint64_t deneme_sira = 0;  // klasör denemesinin sırası: eski yanıt yenisinin üstüne yazmasın
  // Yazıcı
  tk::Widget s_yaz, yaz_liste;
  std::vector<std::string> yazicilar;
  // Arka plan işini başlatan (testler kapılısını verir); boşsa kendi iş parçacığında.
  std::function<void(std::function<void()>)> is_baslat;
  std::uint64_t yazici_sira = 0;  // yazıcı okumasının sırası: eski yanıt yenisinin üstüne yazmasın
  bool yazici_okunuyor = false;
  std::string saklanan_yazici;    // ayarlardaki yazıcı (kırpılmış)
  tk::Degisken baski_var, duz_var;

  void kur(ui::Sayfa& s);
  // Defter sırasıyla ilk kac sekme kurulmuş olur (kurulmamışlar şimdi kurulur).
  void sekmeleri_kur(std::size_t kac);
  tk::Widget kaydirilabilir(const std::string& baslik);
  void sekme_sec(const std::string& ad);
  void sekme_ac(const std::string& ad);

  // Personel
  void yetki_kutulari_durum();
  void formu_belege_yaz();
  void liste_doldur(std::size_t sec = 0);
  void secim_degisti();
  void yeni_personel();
  // Kaydet'i bekleyen bir değişiklik varsa düğme şeridinde söylenir.
  void kaydedilmedi_goster();
  // Değişken Kaydet'i bekler: şimdiki metni ilk değeridir, her yazılışta şerit tazelenir.
  void izle(const tk::Degisken& v);
  // Ekrandaki (ilk: kurulduğundaki) değerler; kaydetme bunlardan yazar.
  SayfaDegerleri degerler(bool ilk) const;
  bool personel_bekliyor() const;
  // Kaydedilmemiş değişikliğin kısa tanımı (şeritteki satır); yoksa boş.
  std::optional<std::string> bekleyen() const;
  // Sayfa yeniden açıldı ama yazılanlar yüzünden yeniden kurulmadı: ayarlar başka yerde değiştiyse söylenir.
  void uzak_degisiklik_bak();
  void sifre_degistir();
  void personel_sil();
  // Uyarılar
  void varsayilana_don();
  // Yazıcı
  void yazici_tazele();
  // Liste gelene dek: kayıt ayarlardaki yazıcıyı korur (o yazıcı döner).
  const std::string& yazici_beklenir();
  // İşçinin okuduğu liste ve seçilecek yazıcı.
  void yazicilari_goster(const std::vector<std::string>& liste, const std::string& hedef);
  std::string yazici_secili() const;
  void deneme_bas();
  // Askı Yerleri
  void dis_uygula();
  void ozel_ekle();
  void ozel_sil();
  void yer_tazele();
  struct YerOkumasi {
    std::vector<hold::Yer> disler, ozeller;
    std::set<std::string> dolu;
  };
  static YerOkumasi yer_oku();
  void yer_goster(const YerOkumasi& o);
  // Sürüm
  void surum_tazele();
  struct SurumOkumasi {
    SurumBilgisi bilgi;
    std::string gecmis;  // göç günlüğü ve son olaylar
  };
  static SurumOkumasi surum_oku(std::string ikinci_hedef);
  void surum_goster(const SurumOkumasi& o);
  // Kurulurken başlatılan okumalar (yerler, sürüm) sürüyor.
  bool arkada_okuyor() const { return arkada_okunan > 0; }
  int arkada_okunan = 0;
  // oku işçide çalışır; sonucu sayfa yaşıyorsa goster'e gelir. Hata günlüğe yazılır, gösterilen kalır.
  template <class T, class Oku>
  void arkada_oku(Oku oku, void (AyarlarSayfasi::*goster)(const T&)) {
    ++arkada_okunan;
    std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
    const auto gonder = win.y().gonderici();
    auto is = [z, gonder, oku = std::move(oku), goster]() mutable {
      std::shared_ptr<T> sonuc;
      try {
        sonuc = std::make_shared<T>(oku());
      } catch (const std::exception& e) {
        core::gunluk_yaz("ayarlar", "Ayarlar sayfasi okunamadi", e);
      }
      gonder([z, sonuc, goster] {
        auto k = z.lock();
        if (!k) return;
        --k->arkada_okunan;
        if (sonuc && k->win.winfo_exists()) ((*k).*goster)(*sonuc);
      });
    };
    core::arkada_calistir(is_baslat, std::move(is));
  }
  void klasor_ac(const std::string& yol);
  void destek();
  // Ortak Klasör
  void ortak_tazele();
  void ortak_kaydet();
  void ag_adres_yenile();
  void adres_satir(const std::string& adres);
  // Metni panoya koyar, düğmede 1500 ms "Kopyalandı" gösterir; hata sessizce geçer.
  void kopyala(const std::string& metin, const tk::Widget& btn);
  // Alt şerit
  void kaydet();
  void vazgec();

 private:
  void eczane_sekmesi();
  void personel_sekmesi();
  void uyarilar_sekmesi();
  void yazici_sekmesi();
  void yerler_sekmesi();
  void surum_sekmesi();
  void ortak_sekmesi();
  void tekerlek_kur();
  // Sıradaki kurulmamış sekme boşta bir dilimde.
  void sonraki_dilim();
  ui::IletiKutusu kutu(std::string baslik, std::string metin, std::string simge) const;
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
