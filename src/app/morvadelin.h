#pragma once
// Uygulama nesnesi: Tk kök penceresinin sahibi; alt sistem nesnelerini kurar ve birbirine bağlar,
// açılış denetleyicisine gerçek ekranları verir, tek örnek işaretini dinler, kapanışı yürütür.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/acilis_ortami.h"
#include "ui/hizmetler.h"
#include "ui/kilit_beklemesi.h"
#include "shell/ana_pencere.h"
#include "app/baslangic.h"
#include "backup/aksam_hatirlatma.h"
#include "backup/geri_yukleme.h"
#include "backup/yedekler.h"
#include "capture/bildirimler.h"
#include "capture/izleyici.h"
#include "capture/tani.h"
#include "capture/sayfa_okuyucu.h"
#include "capture/yakalama.h"
#include "hold/bildirimler.h"
#include "ui/balon.h"
#include "data/baglanti.h"
#include "data/katalog_onbellek.h"
#include "directory/rehber.h"
#include "print/baski.h"
#include "print/yazdirma.h"
#include "hold/askilar.h"
#include "hold/askilar_sayfasi.h"
#include "hold/kayit_eylemleri.h"
#include "home/saat_notu.h"
#include "home/tarama_kutusu.h"
#include "messages/hatirlatma_penceresi.h"
#include "orders/duzenleme_penceresi.h"
#include "orders/siparis_penceresi.h"
#include "orders/siparis_sayfasi.h"
#include "settings/ayar_ozeti.h"
#include "users/oturum.h"
#include "tasks/gorevler.h"
#include "update/guncelleme.h"
#include "update/guncelleyici.h"
#include "tk/zamanlama.h"
#include "platform/tek_ornek.h"
#include "tk/yorumlayici.h"
#include "core/surum.h"

namespace morvadelin::backup {
class YedekBolumu;
}  // namespace morvadelin::backup

namespace morvadelin::app {

inline const std::string_view& VERSIYON = core::VERSIYON;
// Askıya koyma kaydından sonraki üst katman adımları: hasta rehbere, poşetin çıktısı tek baskı
// yolundan (bu bilgisayarın baskı tercihiyle), "askıya alındı" balonu.
hold::KaydetmeBaglari aski_kaydetme_baglari(directory::Rehber& rehber, print::Yazdirma& yazdirma,
                                            decltype(hold::KaydetmeBaglari::alindi_balonu) balon);

// Ana pencerenin açılış başlığı: "Morvadelin  v" ve sürüm.
std::string ana_baslik();

// Gün ve ay adları görevlerin tekrar kuralıyla tek tablo.
inline constexpr const auto& TR_GUNLER = data::TR_GUNLER;
inline constexpr const auto& TR_AYLAR = data::TR_AYLAR;

inline constexpr std::string_view ZATEN_ACIK = "Morvadelin zaten açık!\n\nMevcut pencere öne alınıyor.";

// İkinci başlangıç: ilkine işaret verir (veremezse bilgi kutusu), başlığı "Morvadelin" ile başlayan
// ilk görünür pencereyi öne alır. Veritabanı açmaz, pencere kurmaz (kutu dışında).
void ikinci_baslangic(platform::TekOrnek& tek);

// Alt sistemlere verdiği hizmetleri (ui/hizmetler.h) bir kez gerçekler: oturum sorularını oturuma,
// sayfa ve pencere isteklerini ana pencereye iletir. Alt sistem nesnelerini kendisi kurar ve
// birbirine onların üyeleriyle bağlar; kanca yapısı tutmaz.
class Morvadelin : public AcilisEkranlari,
                   private BaslangicHizmetleri,
                   private backup::YedekHizmetleri,
                   public ui::OturumHizmeti,
                   public ui::SayfaHizmeti,
                   public ui::ProgramHizmeti {
 public:
  Morvadelin(tk::Yorumlayici& y, platform::TekOrnek* tek);
  ~Morvadelin() override;

  // Kurucunun adımları: tema, gizli kök, veri yeri, hazırlık, yükleyiciler, ilk ekran, gösterme işareti.
  BaslangicDurumu kur();
  // Uygulamanın kapanışı: kapanış işleri, sonra kök pencerenin yok edilmesi (döngü biter).
  void destroy();

  tk::Yorumlayici& y() const { return y_; }
  // Ana pencere kabuğu: pencere takımının uygulama nesnesi (ui::ANA_PENCERE) de odur.
  shell::AnaPencere& ana() { return *ana_; }
  ui::Uygulama& uyg() { return *ana_; }
  const std::shared_ptr<data::KatalogOnbellek>& katalog() const { return katalog_; }
  const ui::AcilisOrtami& ortam() const { return ortam_; }
  users::Oturum& oturum() { return *oturum_; }
  // Günün belli saatinde kendiliğinden açılanların (09:30'un askı hatırlatmaları, akşamın yedek
  // sayfası) saati; boşsa yerel saat.
  void saatli_acilislar_saati(const std::function<core::Zaman()>& simdi);
  tasks::Gorevler& gorevler() { return *gorevler_; }
  print::Yazdirma& yazdirma() { return *yazdirma_; }
  // Reçete yakalama: tıklamayla yakalama.
  capture::Yakalama& yakalama() { return *yakalama_; }
  // Bu bilgisayarın tanı raporunun metni (o anki durumdan) ve yazımı.
  std::string tani_metni();
  void tani_yaz();
  orders::Siparisler& siparisler() { return siparisler_; }
  // Sipariş penceresinin ve işlemlerinin kayıttan sonraki köprüsü: liste, rozetler, uyarılar.
  orders::KayitSonrasi& siparis_sonrasi() { return siparis_sonrasi_; }

  // Gösterme işareti: girişten sonra ana ekran, öncesinde ana pencere ve görünen pencereleri.
  void one_cagir();

  // AcilisEkranlari
  std::optional<VeriYeri> veri_yeri_sor() override;
  void yeniden_baslatin() override;
  bool ulasilamadi_bekle(bool tekrar, const std::string& neden) override;
  void ulasilamadi(UlasilamadiIslemleri islemler) override;
  void durdur(const std::string& mesaj) override;
  bool geri_yukleme_sun(const std::string& mesaj) override;
  void ayar_durdur(const std::string& mesaj) override;
  void uyar(const std::string& mesaj) override;
  void yasal_onay(std::function<void()> sonra) override;
  void giris() override;
  void giris_hazirla() override;
  void kurulum() override;

  // ui::OturumHizmeti (backup::YedekHizmetleri de aynısını sorar)
  bool yetki_var(std::string_view anahtar) const override;
  bool yonetici_mi() const override;
  std::string aktif_personel() const override;
  void yonetici_onayi(std::function<void()> is, std::string ad, std::function<void()> iptal) override;
  void personel_degistir() override;
  // ui::SayfaHizmeti
  void ana_ekran_ac() override;
  void ana_ekran_hazirla() override;
  void ana_ekran_veriye_basla() override;
  void ana_ekran_isit() override;
  void ae_yeniden_kur() override;
  void sayfa_ac(const std::string& anahtar, const ui::KurucuIstegi& istek = {}) override;
  std::shared_ptr<ui::Pencere> acilis_penceresi() override;
  std::shared_ptr<ui::Pencere> acilis_karti_hazirla() override;
  void acilis_karti_goster(ui::Pencere& kart) override;
  std::shared_ptr<ui::Pencere> ic_pencere() override;
  std::shared_ptr<ui::Pencere> kendiliginden_pencere() override;
  ui::UstCubukUygulamasi& ust_cubuk() override;
  // ui::ProgramHizmeti
  void kapat() override { destroy(); }
  bool kapaniyor() const override { return kapaniyor_; }

  const ui::Hizmetler& hizmetler() const { return hizmetler_; }
  ui::IletiKutulari& iletiler() { return iletiler_; }
  hold::Askilar& askilar() { return askilar_; }
  update::Guncelleme& guncelleme() { return guncelleme_; }
  // Askı hatırlatma penceresi (günlük saat ve askı sayfasının düğmeleri açar); ust boşsa ana pencere.
  std::shared_ptr<messages::HatirlatmaPenceresi> aski_hatirlatma_penceresi(int gun_esigi, const std::string& ust = {});

 private:
  // BaslangicHizmetleri
  core::YerelDosyaBilgisi ayar_denetle() override;
  bool paylasimi_yeniden_coz(BaslangicYollari& y) override;
  void gecici_temizle(const std::filesystem::path& klasor) override;
  core::Sozluk yerel_yukle() override;
  bool yerel_guncelle(const std::function<void(core::Sozluk&)>& degistir) override;
  bool dosya_var(const std::filesystem::path& yol) override;
  bool klasor_var(const std::filesystem::path& yol) override;
  std::optional<std::string> yazilamiyor(const std::filesystem::path& klasor,
                                         const std::filesystem::path& dosya) override;
  std::optional<std::string> kilitsiz_paylasim(const std::filesystem::path& ortak) override;
  data::HazirlikRaporu db_hazirla() override;
  std::string kurulum_durumu() override;
  bool yasal_onay_yapildi_mi() override;
  void katalog_yukle() override;
  void hastalari_tazele() override;
  void gunluk(std::string_view bolum, std::string_view mesaj, const std::optional<core::Hata>& hata) override;
  void programi_kapat() override { destroy(); }

  // backup::YedekHizmetleri
  void sonra(int ms, std::function<void()> fn) override { zamanlama_.sonra(ms, std::move(fn)); }
  void gonder(std::function<void()> fn) override { zamanlama_.gonder(std::move(fn)); }
  void balon_goster(backup::Balon balon) override;
  ui::BalonOrtami balon_ortami();
  hold::BildirimKancalari balon_kancalari();
  void hata_kutusu(const std::string& baslik, const std::string& metin) override;
  void yedek_sayfasi_ac() override;
  bool oto_yedek_acik() const override { return oturum_ && oturum_->oto_yedek_acik(); }
  void oto_yedek_kapat() override;
  std::shared_ptr<std::timed_mutex> oto_yedek_kilit() const override;

  void bolumleri_kaydet();
  void gorevler_bagla();
  void hatirlatma_bagla();
  void cagri_izle();
  void yakalama_bagla();

  tk::Yorumlayici& y_;
  platform::TekOrnek* tek_;
  tk::TkZamanlama zamanlama_;
  // Ana iş parçacığındaki uzun kilit beklemesi görünür: kum saati ve kısa satır.
  ui::KilitBeklemesiKurulu kilit_beklemesi_{y_};
  ui::IletiKutulari iletiler_;
  ui::DepoAyarlari ayarlar_;
  const ui::Hizmetler hizmetler_;
  // Kartlar ve sayfalar ana pencereyi gösterir: ana pencere öteki üyelerden sonra yok olur
  // (yıkıcı da önce kök pencereyi, yani kartları, onun yanında yok eder).
  std::unique_ptr<shell::AnaPencere> ana_;
  backup::YedekBolumu* yedek_bolumu_ = nullptr;  // ana_'nın bölümü (ısınma için)
  ui::AcilisOrtami ortam_;
  std::unique_ptr<users::Oturum> oturum_;
  std::unique_ptr<tasks::Gorevler> gorevler_;
  std::unique_ptr<home::SaatNotu> saat_notu_;
  std::unique_ptr<Baslangic> baslangic_;
  std::shared_ptr<data::KatalogOnbellek> katalog_ = std::make_shared<data::KatalogOnbellek>();
  // Hasta rehberi: bellekteki rehber, rehbere işleme ve kataloğa besleme.
  directory::Rehber rehber_{[] { return data::db_baglan(); }, katalog_};
  // Fiş, etiket ve listelerin tek baskı yolu (CUPS kuyrukları).
  std::shared_ptr<print::Yazdirma> yazdirma_ =
      std::make_shared<print::Yazdirma>(platform::cups_yazicilari(), std::make_shared<print::TkIletiKutulari>(y_));
  // Bildirim balonları ve onların askı, teslim, sipariş bildirimleri. Askıya koyma diyaloğu ve
  // sipariş listesi gelene dek kancaları vekil (balon_kancalari).
  std::optional<std::optional<tk::Foto>> balon_logo_;  // yokken henüz denenmedi
  ui::Balonlar balonlar_{balon_ortami()};
  hold::Bildirimler bildirimler_{balonlar_, *this, iletiler_, balon_kancalari()};
  // Askı bölümü: teslim, teslim edilmiş diyaloğu, yerler.
  hold::Askilar askilar_{y_, hizmetler_, bildirimler_};
  // Yakalamanın durumu yakalamadan uzun yaşar; yakalanan son reçete askıya poşet koyma penceresinde açılır.
  capture::YakalamaDurumu yakalama_durumu_;
  struct AskiyaKoymaKoprusu final : capture::AskiyaKoyma {
    AskiyaKoymaKoprusu(hold::Askilar& a, const capture::YakalamaDurumu& d) : askilar(a), durum(d) {}
    void aski_poset_koy() override {
      if (auto r = durum.son_recete.al()) askilar.aski_poset_koy(*r);
    }
    hold::Askilar& askilar;
    const capture::YakalamaDurumu& durum;
  };
  AskiyaKoymaKoprusu askiya_koyma_{askilar_, yakalama_durumu_};
  std::unique_ptr<platform::Pano> pano_;
  std::unique_ptr<platform::Girdi> girdi_;
  std::unique_ptr<capture::Yakalama> yakalama_;
  std::unique_ptr<capture::MedulaOkuyuculari> okuyucular_ = capture::linux_okuyuculari();
  // Sayfa üst çubuğunun ⓘ özeti.
  std::unique_ptr<settings::AyarOzeti> ayar_ozeti_;
  std::unique_ptr<capture::OtoIzleyici> izleyici_;
  std::unique_ptr<capture::YukseltmeSorgusu> yukseltme_ = capture::linux_yukseltme();
  capture::TaniYazici tani_yazici_;
  // Siparişin kaydından sonrakiler: balon bildirimlerden; liste tazelemesi sipariş listesi sayfası
  // gelene dek askı sayfasını tazeler, yakın kayıt uyarısı askınınkiyle aynı (bolumleri_kaydet).
  struct SiparisSonrasiKoprusu final : orders::KayitSonrasi {
    explicit SiparisSonrasiKoprusu(hold::Bildirimler& b) : bildirimler(b) {}
    void sip_listesi_tazele() override {
      if (liste_tazele) liste_tazele();
    }
    void benzerlik_kontrol(const std::string& hasta_adi) override {
      if (benzerlik) benzerlik(hasta_adi);
    }
    void siparis_balonu(std::int64_t sip_id, const std::string& hasta) override {
      bildirimler.siparis_balonu(sip_id, hasta);
    }
    void iliskili_kontrol(const std::string& hasta_adi, std::int64_t haric_id) override {
      if (iliskili) iliskili(hasta_adi, haric_id);
    }
    void bilgi_balonu(const std::string& baslik, const std::string& alt) override {
      bildirimler.bilgi_balonu(baslik, alt);
    }
    hold::Bildirimler& bildirimler;
    std::function<void()> liste_tazele;
    std::function<void(const std::string&)> benzerlik;
    std::function<void(const std::string&, std::int64_t)> iliskili;
  };
  SiparisSonrasiKoprusu siparis_sonrasi_{bildirimler_};
  // Sipariş alma penceresi: aynı anda tek pencere; ürünleri bellekteki katalogdan.
  orders::Siparisler siparisler_{y_, hizmetler_, [] { return data::db_baglan(); }, katalog_, &siparis_sonrasi_};
  // Hazırlanan siparişin düzenlenmesi, askıya devri ve silinmesi; sipariş listesi sayfası gelene dek
  // düzenleme siparişin balonundan açılır.
  orders::SiparisIslemleri siparis_islemleri_{
      y_, hizmetler_,
      orders::IslemBaglari{[] { return data::db_baglan(); }, katalog_, &siparis_sonrasi_, {},
                           [this](const std::string& ust, std::int64_t aski_id, std::int64_t sip_id,
                                  const orders::DevirBilgisi& b) {
                             return yazdirma_->aski_yazici_sec_ve_yazdir(
                                 ust, print::siparis_hazir_fis_metni(aski_id, sip_id, b.odeme, b.cikis, b.notlar));
                           },
                           {}}};
  // "Siparişler" bölümü (bölüm tablosunun); sayfası kurulu değilse tazeleme askı sayfasına gider.
  orders::SiparisBolumu* siparis_bolumu_ = nullptr;
  // Ana sayfanın tarama kutusu; durum satırına askı sayfasının ve hatırlatma kartının teslimi de yazar.
  // Okuttuğu poşet kodu barkodla teslime gider.
  home::TaramaKutusu tarama_durumu_{
      y_, {{}, [this](const std::string& kod, hold::DurumSatiri& d) { askilar_.barkod_teslim_dene(kod, d); },
          [this](const std::string& ad) { return ana_->ust_cubuk().ikonlar.ikon(ad); }}};
  // Askı sayfasının kayıt eylemleri: düzenleme, teslim ve geri alınması, fiş, hazır mesajı, listeler.
  hold::KayitEylemleri aski_eylemleri_{y_, hizmetler_, askilar_, bildirimler_, tarama_durumu_, *yazdirma_};
  // Yedek bölümü: elle ve otomatik yedek, kapanış yedeği. Arka plan işleri bu nesneyi gösterir:
  // program destroy'dan sonra yıkıcılar çalışmadan _exit ile çıkar.
  backup::Yedekler yedekler_{static_cast<backup::YedekHizmetleri&>(*this)};
  // Geri yükleme penceresi: programda tek geri yükleme; yedek sayfasının düğmesi açar.
  backup::GeriYukleme geri_yukleme_{hizmetler_, {[this] { return yedekler_.yedek_hedefleri(); }, {}, {}}};
  // Akşam yedek hatırlatması: girişten 75 sn sonra ilk vuruş, sonra dakikada bir.
  backup::AksamHatirlatma aksam_hatirlatma_{
      {zamanlama_, *this, ayarlar_, [this] { yedek_sayfasi_ac(); }, {}, {}, {}}};
  // Güncelleme: sunucu istemcisi (kurulumu kapanıştan sonra çalıştırır) ve denetimler, pencere.
  std::shared_ptr<update::Guncelleyici> guncelleyici_ = std::make_shared<update::Guncelleyici>();
  update::Guncelleme guncelleme_{hizmetler_, guncelleyici_};
  bool kapaniyor_ = false;
  bool yazilar_acildi_ = false;
};

}  // namespace morvadelin::app
