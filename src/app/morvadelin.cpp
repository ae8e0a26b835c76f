#include "app/morvadelin.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <filesystem>

#include "app/hesap_erisimi.h"
#include "app/hosgeldin.h"
#include "app/kapanis_duyurusu.h"
#include "app/kurulum_ekrani.h"
#include "users/onay_ekrani.h"
#include "app/ulasilamadi.h"
#include "app/veri_yeri.h"
#include "backup/yedek_sayfasi.h"
#include "directory/rehber_sayfasi.h"
#include "hold/aski_dizini.h"
#include "hold/aski_listesi.h"
#include "hold/benzerlik.h"
#include "hold/katalog_sayfasi.h"
#include "home/ana_sayfa.h"
#include "settings/ayar_ozeti.h"
#include "settings/ayarlar_sayfasi.h"
#include "tasks/gorevler_sayfasi.h"
#include "shell/ilk_yazilar.h"
#include "shell/menu_logosu.h"
#include "shell/teker_yonlendirici.h"
#include "users/yasal.h"
#include "users/kullanici.h"
#include "core/ayar.h"
#include "core/gecici_dosya.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/ortak_klasor.h"
#include "data/sema_gunlugu.h"
#include "platform/bellek.h"
#include "platform/sistem.h"
#include "platform/x11.h"
#include "print/baski.h"
#include "ui/pencere.h"
#include "ui/onay.h"
#include "tk/foto.h"
#include "tk/sessiz.h"
#include "ui/tema.h"

namespace morvadelin::app {

namespace fs = std::filesystem;

// Giriş kartı gösterildikten sonra ana sayfanın ısınmasına dek (ms): kartın ilk çizimi onunla
// yarışmasın.
constexpr int KART_ISINMA_MS = 200;
using ui::T;

hold::KaydetmeBaglari aski_kaydetme_baglari(directory::Rehber& rehber, print::Yazdirma& yazdirma,
                                            decltype(hold::KaydetmeBaglari::alindi_balonu) balon) {
  hold::KaydetmeBaglari b;
  b.rehbere_isle = [&rehber](const std::string& hasta, const std::string& tc, const std::string& tel) {
    rehber.rehbere_isle(hasta, tc, tel);
  };
  b.yazdir = [&yazdirma](const std::string& ust, std::int64_t id, std::optional<bool> soguk) {
    yazdirma.aski_yazici_sec_ve_yazdir(ust, print::aski_fis_metni(id, soguk));
  };
  b.alindi_balonu = std::move(balon);
  return b;
}

std::string ana_baslik() { return "Morvadelin  v" + std::string(VERSIYON); }

void ikinci_baslangic(platform::TekOrnek& tek) {
  bool duyuruldu = false;
  try {
    duyuruldu = tek.goster_isareti_ver();
  } catch (...) {
    // İşaret verilemezse duyurulmamış sayılır: kullanıcıya aşağıdaki kutu söyler.
  }
  if (!duyuruldu) {
    try {
      tk::Yorumlayici y(tk::Yorumlayici::Ayar{true});
      ui::IletiKutulari(y).goster({"⚠️  Morvadelin", std::string(ZATEN_ACIK)});
    } catch (...) {
      // Ekran yoksa kutu da gösterilemez; ikinci örnek yine çıkar, ilki çalışır.
    }
  }
  try {
    if (auto m = platform::x11_masaustu()) {
      for (const auto& p : m->pencereler()) {
        if (p.gorunur && p.baslik.rfind("Morvadelin", 0) == 0) {
          m->one_al(p.no);
          break;
        }
      }
    }
  } catch (...) {
    // Öne getirmek bir incelik: X'e sorulamazsa ilk örnek yerinde kalır.
  }
}

Morvadelin::Morvadelin(tk::Yorumlayici& y, platform::TekOrnek* tek)
    : y_(y),
      tek_(tek),
      zamanlama_(y),
      iletiler_(y),
      hizmetler_{*this, *this, zamanlama_, iletiler_, ayarlar_, *this},
      ana_(std::make_unique<shell::AnaPencere>(y, hizmetler_)) {
  // Açılıştaki katalog ve rehber okumalarından önce.
  platform::bellek_esiklerini_kur();
  tk::Yorumlayici::bellek_birakici(&platform::bos_bellegi_birak);
  // Göç satırları ve destek dosyası programın sürümünü yazar; veritabanı hazırlanmadan önce.
  data::program_surumu_kur(std::string(VERSIYON));
  askilar_.katalog_bagla(katalog_);
  aski_eylemleri_.katalog_bagla(katalog_);
  askilar_.kaydetme_bagla(aski_kaydetme_baglari(
      rehber_, *yazdirma_,
      [this](const std::string& hasta, const std::optional<capture::Recete>& r, const std::string& yer,
             const std::string& soguk_yer) { bildirimler_.aski_alindi_balonu(hasta, r, yer, soguk_yer); }));
  ortam_.y = &y_;
  ortam_.h = &hizmetler_;
  // Giriş kartı ve giriş sonrası: kullanıcılar bölümünün nesnesi; pencereleri ana pencereden.
  oturum_ = std::make_unique<users::Oturum>(hizmetler_, &y_);
  // Ayarlar bölümü çalışan kişiyi oturumdan okur: bölümler oturumdan sonra; görevler sayfası
  // görevler bölümünün nesnesini tutar: o bölümlerden önce.
  gorevler_bagla();
  bolumleri_kaydet();
  // Ana sayfa; tarama kutusu ve Kapsül Koşusu ile. Kutunun durumu girişte (personel değişiminde değil)
  // kurulur.
  auto ana_sayfa =
      std::make_unique<home::AnaSayfa>(hizmetler_, *ana_, std::make_shared<home::TaramaliParcalar>(tarama_durumu_));
  oturum_->is_bagla(users::GirisIsi::AramaDegiskenleri, [this] { tarama_durumu_.arama_degiskenleri(); });
  ana_->eylem_bagla(shell::KabukEylemi::BizeYazin, [] { home::bize_yazin(); });
  ana_sayfa->gorev_isaretleri = [this] { return gorevler_->gorev_yapildi(); };
  ana_sayfa->tekerlek_isaretle = [this](const std::string& yol) { shell::kendi_tekerlegi_isaretle(y_, yol); };
  ana_->ana_sayfa_bagla(std::move(ana_sayfa));
  hatirlatma_bagla();
  ana_->eylem_bagla(shell::KabukEylemi::SiparisAl, [this] { siparisler_.siparis_al_ac(); });
  oturum_->is_bagla(users::GirisIsi::OtoYedekZamanlayici, [this] { yedekler_.oto_yedek_zamanlayici(); });
  oturum_->is_bagla(users::GirisIsi::YedekHatirlatZamanlayici, [this] { aksam_hatirlatma_.tik(); });
  yakalama_bagla();
  // Güncelleme: girişten 40 sn sonra bir arka plan denetimi; her sayfanın kapsülü elle denetler.
  oturum_->is_bagla(users::GirisIsi::GuncellemeZamanlayici, [this] { guncelleme_.guncelleme_zamanlayici(); });
  ana_->ust_cubuk().guncelleme_denetimi = [this] { guncelleme_.guncellemeyi_denetle(ana_->ust_cubuk()); };
}

// Tıklamayla yakalama: panosu ve girdisi gerçek X'ten (ekran yoksa yakalama "sayfa okunamadı" der);
// reçetenin yeni barkodları rehber bölümünün kataloğuna. "Askıya Al" düğmesi istemi açar.
void Morvadelin::yakalama_bagla() {
  pano_ = platform::x11_pano();
  girdi_ = platform::x11_girdi();
  yakalama_ = std::make_unique<capture::Yakalama>(
      y_, hizmetler_, yakalama_durumu_, bildirimler_, askiya_koyma_,
      capture::YakalamaAraclari{ui::masaustu(), pano_.get(), girdi_.get(), {}, {}, 0, {}});
  yakalama_->katalog_besleyici_bagla([this](const auto& ilaclar) { rehber_.katalogu_besle(ilaclar); });
  oturum_->is_bagla(users::GirisIsi::SonReceteBosalt, [this] { yakalama_durumu_.son_recete.yayimla(nullptr); });
  oturum_->is_bagla(users::GirisIsi::OncekiPencereIzle, [this] { yakalama_->onceki_pencere_izle(); });

  // Otomatik yakalama: sayfa sessiz okuyuculardan, balon Medula'nın yanında; tıklanan balonun kaydı
  // askıya koyma penceresinde açılır, 600 ms sonra yakın kayıt uyarısı.
  auto saniye = [](auto saat) {
    return std::chrono::duration<double>(saat.time_since_epoch()).count();
  };
  capture::IzleyiciOrtami o{
      .zamanlama = zamanlama_,
      .duvar = [saniye] { return saniye(std::chrono::system_clock::now()); },
      .sabit = [saniye] { return saniye(std::chrono::steady_clock::now()); },
      .oto_acik = [this] { return ana_->ust_cubuk().oto_acik_mi(); },
      .yetki = [this] { return yetki_var("aski"); },
      .sayfa = [this] { return okuyucular_->medula_sayfasi(); },
      .tutuluyor =
          [this] {
            return okuyucular_->eski().durum().kaynak == "wv" && okuyucular_->webview().durum().tutuluyor();
          },
      .balonlar = balonlar_,
      .durum = yakalama_durumu_,
      .askiya = askiya_koyma_,
      .katalogu_besle = [this](const auto& ilaclar) { rehber_.katalogu_besle(ilaclar); },
      .benzerlik_kontrol = [this](const std::string& hasta,
                                  const std::string& tc) { bildirimler_.benzerlik_kontrol(hasta, -1, tc); },
      .medula_yakala = [this](std::optional<platform::PencereNo> h) { yakalama_->medula_yakala(h); },
      .onay_sor =
          [this](const std::string& baslik, const std::string& soru, const std::string& evet, const std::string& hayir,
                 std::function<void()> komut, int yukseklik) {
            ui::onay_sor(*this, iletiler_, baslik, soru, evet, hayir, std::move(komut), yukseklik);
          },
      .tani_yaz = [this] { tani_yaz(); },
  };
  izleyici_ = std::make_unique<capture::OtoIzleyici>(std::move(o));
  oturum_->is_bagla(users::GirisIsi::OtoYakalaIzle, [this] { izleyici_->baslat(); });
  ana_->ust_cubuk().oto_balon_kapat = [this] { balonlar_.oto_balon_kapat(); };
  ana_->eylem_bagla(shell::KabukEylemi::AskiyaAl, [this] { izleyici_->askiya_al_dugmesi(); });
}

std::string Morvadelin::tani_metni() {
  capture::TaniGirdisi g;
  g.zaman = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (const std::string ad = platform::bilgisayar_adi(); !ad.empty()) g.makine = ad;
  g.surum = std::string(VERSIYON);
  g.kurulu = core::paketli_mi();
  g.personel = aktif_personel();
  g.oto_acik = ana_->ust_cubuk().oto_acik_mi();
  g.yetki = yetki_var("aski");
  g.kendi_pid = ::getpid();
  if (auto* m = ui::masaustu()) g.pencereler = capture::tani_pencereleri(*m);
  try {
    g.edge_aday = capture::webview_adaylar(okuyucular_->agac()).size();
  } catch (const std::exception& e) {
    g.edge_aday = std::string(e.what());
  }
  g.ie_aday = okuyucular_->eski().durum().adaylar.size();
  auto& wv = okuyucular_->webview().durum();
  g.uia_hata = wv.uia_hata();
  g.isci = wv.isci();
  if (auto t = wv.son_tur()) g.son_tur = capture::TaniSonTur{t->zaman, t->aday, t->uzunluk, t->tetik};
  g.okuma_hata = wv.okuma_hata();
  g.son_tetik = wv.son_tetik();
  g.son_balon = izleyici_->son_balon();
  return capture::tani_metni(g, *yukseltme_);
}

// Metin ana iş parçacığında, dosya işçide: ulaşılamayan paylaşım pencereyi bekletmez.
void Morvadelin::tani_yaz() {
  const auto& yl = core::yollar();
  if (yl.DB_YOLU.empty()) return;
  std::optional<std::string> makine;
  if (const std::string ad = platform::bilgisayar_adi(); !ad.empty()) makine = ad;
  tani_yazici_.yaz(yl.DB_YOLU.parent_path() / "tani", capture::tani_dosya_adi(makine), tani_metni());
}

// Günlük hatırlatma saati askı hatırlatma penceresini açar; kartın teslimi barkodla teslimdir ve
// kart yalnızca teslim yazıldıysa işaretlenir.
void Morvadelin::hatirlatma_bagla() {
  oturum_->hatirlatma_penceresi_bagla([this](int gun_esigi) { aski_hatirlatma_penceresi(gun_esigi); });
}

std::shared_ptr<messages::HatirlatmaPenceresi> Morvadelin::aski_hatirlatma_penceresi(int gun_esigi,
                                                                                     const std::string& ust) {
  auto teslim = [this](const std::string& recete_no, std::function<void(bool)> sonuc) {
    askilar_.barkod_teslim_dene(recete_no, tarama_durumu_, [sonuc = std::move(sonuc)](hold::TeslimSonucu s) {
      if (sonuc) sonuc(s == hold::TeslimSonucu::Teslim);
    });
  };
  return messages::aski_hatirlatma_penceresi(y_, hizmetler_, teslim, gun_esigi, ust);
}

// Menünün bölümleri, menü sırasıyla; her sayfa ilk açılışında kurulur. Her bölüm bir satır: bölüm
// sayfası sınıfını yazan bölüm kendi satırında yer tutucunun yerine onu koyar.
void Morvadelin::bolumleri_kaydet() {
  auto aski = std::make_unique<hold::AskilarBolumu>(hizmetler_, aski_eylemleri_);
  // Sipariş listesi değişince askı sayfası işçide okur (satırlar, yerler, sekme sayıları) ve seçimi,
  // kaydırmayı koruyarak uygular: ana iş parçacığında okumak başka terminal yazarken bekletiyordu.
  auto aski_tazele = [b = aski.get()] {
    if (auto s = b->sayfa()) s->yenile_arkada();
  };
  // Balonun geri alması "Askıdakiler" sayısını değiştirir: rozetler ve sayfa vuruşu beklemez.
  askilar_.geri_alininca([this, aski_tazele] {
    ana_->ae_gorev_rozet_tazele();
    aski_tazele();
  });
  auto siparis = std::make_unique<orders::SiparisBolumu>(
      hizmetler_, orders::SiparisSayfasiBaglari{[] { return data::db_baglan(); }, &siparis_islemleri_,
                                                [this] { siparisler_.siparis_al_ac(); }, aski_tazele, {}});
  siparis_bolumu_ = siparis.get();
  // Sipariş değişince liste sayfası (kuruluysa) yeniden yükler ve değişen satırlarda askı sayfasını
  // tazeler; kurulu değilse askı sayfası kendisi tazelenir.
  siparis_sonrasi_.liste_tazele = [this, aski_tazele] {
    // Devir, kayıt ve silme "Siparişler" ile "Askıdakiler" sayısını değiştirir: rozetler vuruşu
    // beklemeden yeniden sayılır.
    ana_->ae_gorev_rozet_tazele();
    if (auto s = siparis_bolumu_->sayfa()) {
      try {
        s->yukle();
        return;
      } catch (const std::exception& e) {
        core::gunluk_yaz("siparis", "Siparis listesi tazelenemedi", e);
      }
    }
    aski_tazele();
  };
  // Kaydedilen siparişin hastasının yakın kayıtları, askıdaki gibi (TC'siz: ada göre).
  siparis_sonrasi_.benzerlik = [this](const std::string& hasta) { bildirimler_.benzerlik_kontrol(hasta, -1, ""); };
  siparis_sonrasi_.iliskili = [this](const std::string& hasta, std::int64_t haric_id) {
    bildirimler_.benzerlik_kontrol(hasta, haric_id, "");
  };
  ana_->bolum_ekle(std::move(aski));
  ana_->bolum_ekle(std::move(siparis));
  ana_->bolum_ekle(std::make_unique<tasks::GorevlerBolumu>(hizmetler_, *gorevler_));
  directory::RehberSayfasiBaglari rehber_baglari;
  rehber_baglari.rehber = &rehber_;
  rehber_baglari.fis_yazdir = [this](const std::string& ust, const std::string& baytlar) {
    yazdirma_->aski_yazici_sec_ve_yazdir(ust, print::Baytlar{baytlar});
  };
  ana_->bolum_ekle(std::make_unique<directory::RehberBolumu>(hizmetler_, std::move(rehber_baglari)));
  ana_->bolum_ekle(std::make_unique<hold::KatalogBolumu>(hizmetler_, katalog_));
  // "Askı" sayısı sekmelerin sayacından: saymak geçmişin bütün poşetlerini dolaşırdı.
  auto yedek = std::make_unique<backup::YedekBolumu>(
      hizmetler_, backup::YedekSayfasiBaglari{&yedekler_, &geri_yukleme_, backup::tk_klasor_sec(y_), {}, {}, {}, {},
                                              [](data::Baglanti& con) {
                                                return static_cast<std::int64_t>(hold::ortak_sekme_sayaci()->oku(con).toplam());
                                              }});
  yedek_bolumu_ = yedek.get();
  ana_->bolum_ekle(std::move(yedek));
  ana_->bolum_ekle(std::make_unique<settings::AyarlarBolumu>(hizmetler_, *oturum_, yazdirma_,
                                                            [this] { ana_->ae_arkada_kur("ayarlar"); }));
  ayar_ozeti_ = std::make_unique<settings::AyarOzeti>(y_, hizmetler_.ayarlar);
  ana_->eylem_bagla(shell::KabukEylemi::AyarOzeti, [this] { ayar_ozeti_->ac_kapat(ana_->ust_cubuk().ozet_btn); });
}

// Görevler ve notlar: girişten sonraki üç iş oturumda, yapıldı işaretleri rozet sayımında; rozet ve
// sayfa yenilemesi kabuktan. Ana sayfanın sabit saat sayıları görev denetiminin her vuruşunda.
void Morvadelin::gorevler_bagla() {
  gorevler_ = std::make_unique<tasks::Gorevler>(hizmetler_, &y_);
  saat_notu_ = std::make_unique<home::SaatNotu>(zamanlama_);
  gorevler_->saat_notu_bagla([this] { saat_notu_->kontrol(); });
  oturum_->is_bagla(users::GirisIsi::GorevTamamlananlariYukle, [this] { gorevler_->gorev_tamamlananlari_arkada_yukle(); });
  oturum_->is_bagla(users::GirisIsi::GorevKontrol, [this] { gorevler_->gorev_kontrol(); });
  oturum_->is_bagla(users::GirisIsi::NotKontrol, [this] { gorevler_->not_kontrol(); });
  ana_->gorev_isaretleri_bagla([this] { return gorevler_->gorev_yapildi(); });
  gorevler_->rozet_bagla([this] { ana_->ae_gorev_rozet_tazele(); });
  gorevler_->sayfa_bagla([this] { ana_->sayfa_veri_tazele("gorevler", true); });
  gorevler_->balon_bagla([this](const std::string& baslik, const std::string& alt) {
    bildirimler_.bilgi_balonu(baslik, alt);
  });
  ana_->eylem_bagla(shell::KabukEylemi::HizliNot, [this] { gorevler_->hizli_not_ac(); });
}

// Hatırlatma, gecikme balonu ve bozukluk duyurusu buradan açar: "yedek" hakkı olmayana açılmaz.
void Morvadelin::yedek_sayfasi_ac() { backup::yedek_sayfasi_ac(hizmetler_); }

void Morvadelin::saatli_acilislar_saati(const std::function<core::Zaman()>& simdi) {
  oturum_->hatirlatma_saati().simdi = simdi ? simdi : [] { return core::Zaman::simdi(); };
  aksam_hatirlatma_.saat_ver(simdi);
}

Morvadelin::~Morvadelin() {
  // Açık kartlar ve sayfalar yok edilirken ana pencereye dokunur: kök pencere ana pencere
  // yaşarken yok edilir, yorumlayıcının yıkıcısına bırakılmaz.
  try {
    if (tk::Widget::kok(y_).winfo_exists()) tk::Widget::kok(y_).destroy();
  } catch (...) {
    tk::sessiz_gecis_say();
    // Yıkıcıdan hata çıkamaz: kalan pencereler yorumlayıcıyla gider.
  }
  if (ui::ANA_PENCERE() == ana_.get()) ui::ana_pencere_kur(nullptr);
}

BaslangicDurumu Morvadelin::kur() {
  // Kayıtlı tema, hiçbir pencere yapılmadan önce; okunamazsa açık tema.
  try {
    const auto yerel = core::ayar_yerel_yukle();
    std::string tema = "acik";
    if (auto it = yerel.find("tema"); it != yerel.end() && it->is_string() && !it->get<std::string>().empty())
      tema = it->get<std::string>();
    ui::tema_uygula(tema);
  } catch (...) {
    ui::tema_uygula("acik");
  }
  ui::tema_baglan(&y_);
  ui::ana_pencere_kur(ana_.get());

  tk::Widget::kok(y_).wm_geometry("1x1+-200+-200");
  tk::Widget::kok(y_).wm_withdraw();
  y_.bosta_isleri();
  tk::Widget::kok(y_).wm_title(ana_baslik());
  tk::Widget::kok(y_).ayarla("-bg", T::ZEMIN);
  // Tk'nin kutularının biçemi ilk ekranın beklemesinde (aşağıda) ya da ondan önce açılan kutuda.
  T::varsayilanlar(tk::Widget::kok(y_), false);
  y_.cagir({"wm", "resizable", ".", 0, 0});
  try {
    const fs::path simge = core::yollar().SD / "morvadelin.png";
    if (fs::exists(simge)) {
      auto foto = tk::Foto::dosyadan(y_, simge);
      y_.cagir({"wm", "iconphoto", ".", "-default", foto.ad()});
      y_.tut(".", "simge", std::make_shared<tk::Foto>(foto));
    }
  } catch (...) {
    // Simge bir incelik: okunamazsa pencere yöneticisinin simgesi kalır.
  }

  const auto& yl = core::yollar();
  baslangic_ = std::make_unique<Baslangic>(static_cast<BaslangicHizmetleri&>(*this),
                                           BaslangicYollari{yl.VD, yl.ORTAK, yl.DB_YOLU, core::gunluk_yolu(), yl.AG_UZERINDE, yl.YEDEK_KLASOR},
                                           *this, zamanlama_);
  const BaslangicDurumu d = baslangic_->baslat();
  if (d.sonuc == BaslangicSonucu::Hazir) {
    // İlk ekran 100 ms sonra gelir: o bekleyişte zemin kurulur (logo ve Tk'nin ilk fotoğrafının
    // renk tablosu, X'e yüzlerce gidiş dönüş), kart gelince yalnızca görünür; ardından kartın
    // yazı tipleri birer birer açılır.
    y_.after_idle([this] {
      try {
        if (!kapaniyor_) T::kutu_bicemleri_yoksa(tk::Widget::kok(y_));
      } catch (const std::exception& e) {
        core::hata_yaz("acilis", "Kutu biçemleri kurulamadı", e);
      }
      try {
        if (!kapaniyor_) ana_->acilis_zemini_hazirla();
      } catch (const std::exception& e) {
        core::hata_yaz("acilis", "Açılış zemini önceden kurulamadı", e);
      }
      if (kapaniyor_) return;
      // Giriş kartı da zeminin üstünde görünmeden kurulur; zamanlayıcı onu yalnızca gösterir.
      try {
        baslangic_->ilk_ekrani_hazirla();
      } catch (const std::exception& e) {
        core::hata_yaz("acilis", "Giriş kartı önceden kurulamadı", e);
      }
      if (kapaniyor_) return;
      std::vector<shell::AcilacakYazi> yazilar;
      for (auto& [tanim, harfler] : users::giris_karti_yazilari(y_)) yazilar.push_back({tanim, harfler});
      shell::yazilari_bosta_ac(y_, std::move(yazilar), "giris_karti_yazilari", 0);
    }, ".");
    if (tek_) zamanlama_.sonra(600, [this] { cagri_izle(); });
  }
  return d;
}

void Morvadelin::cagri_izle() {
  if (kapaniyor_) return;
  try {
    if (tek_ && tek_->isaret_geldi_mi()) one_cagir();
  } catch (const std::exception& e) {
    core::hata_yaz("tek_ornek", "Öne çağrı işlenemedi", e);
  }
  try {
    zamanlama_.sonra(400, [this] { cagri_izle(); });
  } catch (...) {
    tk::sessiz_gecis_say();
    // Kapanırken zamanlayıcı kurulamaz: izleme orada biter.
  }
}

void Morvadelin::one_cagir() {
  // Girişten sonra (oturumun durumu var) ana ekran; öncesinde açılış ekranları öne gelir.
  if (oturum_->durum() && !oturum_->durum()->empty()) {
    ana_->ana_ekran_ac();
    return;
  }
  if (ana_->ae_pencere_hazir()) {
    const tk::Widget kok = tk::Widget::kok(y_);
    kok.yasiyorsa([&] {
      if (kok.wm_state() == "iconic") kok.wm_deiconify();
      kok.lift();
      kok.focus_force();
    });
  }
  for (const auto& c : y_.cagir({"winfo", "children", "."}).metinler()) {
    const tk::Widget w(y_, c);
    w.yasiyorsa([&] {
      if (w.winfo_toplevel().yol() != c || !w.winfo_ismapped()) return;
      w.wm_deiconify();
      w.lift();
      w.focus_force();
    });
  }
}

void Morvadelin::destroy() {
  // Kapanış işleri (yedek bölümünün kapanış yedeği) kök pencereden önce bir kez çalışır; hataları
  // günlüğe yazılır, kapanışı durdurmaz. Yedek beklenirken gelen ikinci kapanış (sinyal, "Programı
  // Kapat") kökü hemen yok eder; ilk çağrının beklemesi bir sonraki geçişte biter.
  if (!kapaniyor_) {
    kapaniyor_ = true;
    // Girişin 50 ms'lik bekleyişi, hatırlatmalar, dönemli denetimler: yedek beklenirken gizlenen ana
    // pencereyi geri getirmesin, yeni pencere açmasın. Duyurunun kendi zamanlayıcısı bundan sonra kurulur.
    y_.kurulu_zamanlayicilari_sustur();
    KapanisDuyurusu duyuru(y_);
    yedekler_.kapanis(duyuru);
  }
  try {
    // İlk çağrının beklemesinde ikinci çağrı kökü çoktan yok etmiş olabilir.
    const tk::Widget kok = tk::Widget::kok(y_);
    kok.yasiyorsa([&] { kok.destroy(); });
  } catch (const std::exception& e) {
    core::hata_yaz("kapanis", "Ana pencere kapatılamadı", e);
  }
}

std::optional<VeriYeri> Morvadelin::veri_yeri_sor() { return veri_yeri_penceresi(ortam_, {}); }

void Morvadelin::yeniden_baslatin() {
  if (kapaniyor_) return;
  try {
    iletiler_.goster({"Yeniden başlatın", "Ortak klasör ayarlandı.\n\nMorvadelin'i kapatıp yeniden açın."});
  } catch (const std::exception& e) {
    // Kutu gösterilemiyorsa (ekran bağlantısı gitti) ileti günlükte kalır.
    core::hata_yaz("acilis", "İleti kutusu gösterilemedi", e);
  }
}

bool Morvadelin::ulasilamadi_bekle(bool tekrar, const std::string& neden) {
  if (kapaniyor_) return false;
  return ulasilamiyor_ekrani_bekle(ortam_, core::yollar().ORTAK, tekrar, neden);
}

void Morvadelin::ulasilamadi(UlasilamadiIslemleri islemler) {
  if (kapaniyor_) return;
  ulasilamiyor_ekrani(ortam_, core::yollar().ORTAK, std::move(islemler));
}

void Morvadelin::durdur(const std::string& mesaj) {
  if (kapaniyor_) return;
  try {
    iletiler_.goster({"Morvadelin — Veritabanı", mesaj, "error"});
  } catch (const std::exception& e) {
    // Kutu gösterilemiyorsa (ekran bağlantısı gitti) ileti günlükte kalır.
    core::hata_yaz("acilis", "İleti kutusu gösterilemedi", e);
  }
}

bool Morvadelin::geri_yukleme_sun(const std::string& mesaj) {
  if (kapaniyor_) return false;
  try {
    const std::string cevap = iletiler_.goster(
        {"Morvadelin — Veritabanı", mesaj + "\n\nYedekten geri yüklensin mi?", "error", "yesno", ".", "no"});
    if (cevap != "yes") return false;
    // Açılışta oturum yok: bozuk dosyanın kullanıcı listesi okunamaz. Geri yükleme şimdiki dosyayı
    // önce saklar; hiçbir şey kaybolmaz.
    auto basarili = std::make_shared<bool>(false);
    geri_yukleme_.basarinca([basarili] { *basarili = true; });
    geri_yukleme_.ac(true, backup::GeriYukleme::Acan::Acilis);
    if (auto p = geri_yukleme_.pencere()) y_.pencere_bekle(p->yol());
    // Pencere kapatılsa da süren geri yükleme bitmeden veritabanına yeniden dokunulmaz.
    while (geri_yukleme_.suruyor() && !kapaniyor_) {
      y_.cagir({"update"});
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    y_.cagir({"update"});
    geri_yukleme_.basarinca({});
    return *basarili && !kapaniyor_;
  } catch (const std::exception& e) {
    core::hata_yaz("acilis", "Geri yükleme önerisi gösterilemedi", e);
    return false;
  }
}

void Morvadelin::ayar_durdur(const std::string& mesaj) {
  if (kapaniyor_) return;
  try {
    iletiler_.goster({"Morvadelin — Ayarlar", mesaj, "error"});
  } catch (const std::exception& e) {
    // Kutu gösterilemiyorsa (ekran bağlantısı gitti) ileti günlükte kalır.
    core::hata_yaz("acilis", "İleti kutusu gösterilemedi", e);
  }
}

void Morvadelin::uyar(const std::string& mesaj) {
  if (kapaniyor_) return;
  try {
    iletiler_.goster({"Morvadelin — Veri klasörü", mesaj, "warning"});
  } catch (const std::exception& e) {
    core::hata_yaz("acilis", "İleti kutusu gösterilemedi", e);
  }
}

void Morvadelin::yasal_onay(std::function<void()> sonra) {
  if (kapaniyor_) return;
  users::yasal_onay_ekrani(ortam_, {}, std::move(sonra));
}

void Morvadelin::giris() {
  if (kapaniyor_) return;
  oturum_->giris_ekrani();
  // Kart görünürken, boşta: ana ekranın yazı tipleri (şifre yazılırken ve denetlenirken açılır);
  // kart çizildikten biraz sonra başlar, dilimler kartın ilk çizimiyle aynı geçişe düşmesin.
  if (!yazilar_acildi_) {
    yazilar_acildi_ = true;
    shell::yazilari_bosta_ac(y_, shell::ilk_ekran_yazilari(y_), "ilk_ekran_yazilari", 30);
    y_.after(30, [this] { y_.after_idle([this] { tk::foto_renklerini_tut(y_); }, "."); }, ".");
    // Ana sayfanın ilk okumasının önbellekleri (aylık sayımlar, ilk on listeleri, akış) kart
    // çizildikten sonra, şifre yazılırken arkada kurulur: büyük veritabanında şifre denetimi ve
    // girişin bekleyişi onlara yetmiyordu, ana sayfa verisi pencere açıldıktan sonra gelip sayfayı
    // yeniden boyatıyordu. Return'deki ısınma bir kez yapılmış olanı yinelemez.
    y_.after(KART_ISINMA_MS, [this] {
      if (kapaniyor_) return;
      try {
        ana_->ana_ekran_isit();
      } catch (...) {
        core::gunluk_yaz("sayfa", "ana ekran önceden ısıtılamadı", core::hata_bilgisi(std::current_exception()));
      }
      // Askı sayfasının sekme sayıları da: geçmiş büyüdükçe ilk sayım uzar, sayfanın ilk açılışı onu beklemesin.
      hold::sekme_sayaclarini_isit();
      // Büyük geçmişte "Tümü"nün dizini de (bu terminalde ilk kez kuruluyorsa arkada sürer).
      hold::aski_dizinini_isit();
      // Notlar da geçmişle çoğalır: notlar sayfasının ilk okuması ve yedek sayfasının sayımları.
      gorevler_->sayfayi_isit();
      yedek_bolumu_->isit();
    }, ".");
  }
}

void Morvadelin::giris_hazirla() {
  if (!kapaniyor_) oturum_->giris_karti_hazirla();
}

void Morvadelin::kurulum() {
  if (kapaniyor_) return;
  kurulum_sihirbazi(
      ortam_, [this](const std::string& kullanici) { hos_geldiniz_ekrani(ortam_, kullanici, [this] { giris(); }); },
      [this] { giris(); });
}

// ---------------------------------------------------------------- açılışın dış dünyası

core::YerelDosyaBilgisi Morvadelin::ayar_denetle() {
  core::YerelDosyaBilgisi a = core::ayar_yerel_denetle();
  // Kurulu pakette veri klasörüne giremeyen hesap çoğunlukla eczanenin grubunda değildir.
  const fs::path& vd = core::yollar().VD;
  if (a.durum == core::YerelDosyaDurumu::Okunamadi && core::paketli_mi() && ::access(vd.c_str(), X_OK) != 0) {
    const std::string neden = grup_disi_nedeni(platform::grup_uyeligi(ECZANE_GRUBU), vd);
    if (!neden.empty()) a.neden = neden;
  }
  return a;
}
bool Morvadelin::paylasimi_yeniden_coz(BaslangicYollari& y) {
  if (!core::paylasimi_yeniden_coz()) return false;
  const auto& yl = core::yollar();
  y.ORTAK = yl.ORTAK;
  y.DB_YOLU = yl.DB_YOLU;
  y.YEDEK_KLASOR = yl.YEDEK_KLASOR;
  y.AG_UZERINDE = yl.AG_UZERINDE;
  return true;
}
void Morvadelin::gecici_temizle(const fs::path& klasor) {
  std::vector<fs::path> klasorler = {klasor};
  // Yedek klasörüyle birlikte bu bilgisayarın ikinci yedek hedefi: kapanışta yarıda kalan kopyalar.
  if (klasor == core::yollar().YEDEK_KLASOR)
    for (const auto& h : yedekler_.yedek_hedefleri())
      if (h.klasor != klasor) klasorler.push_back(h.klasor);
  for (const auto& k : klasorler)
    for (const auto& p : core::eski_gecicileri_sil(k))
      core::gunluk_yaz("acilis", "Yarım kalmış geçici dosya silindi: " + p.string());
}
core::Sozluk Morvadelin::yerel_yukle() { return ayarlar_.yerel_yukle(); }
bool Morvadelin::yerel_guncelle(const std::function<void(core::Sozluk&)>& degistir) {
  return ayarlar_.yerel_guncelle(degistir);
}
bool Morvadelin::dosya_var(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}
bool Morvadelin::klasor_var(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}
std::optional<std::string> Morvadelin::yazilamiyor(const fs::path& klasor, const fs::path& dosya) {
  if (!klasor_var(klasor)) return std::nullopt;
  return data::yazilamama_nedeni(klasor, dosya);
}
std::optional<std::string> Morvadelin::kilitsiz_paylasim(const fs::path& ortak) {
  // İletideki adres kullanıcının yazdığıdır (//ADRES/pay/alt), bağ noktası değil.
  const auto tarif = data::kilitsiz_bag_tarifi(core::ortak_klasor().string(), ortak);
  if (!tarif) return std::nullopt;
  return std::string(data::KILITSIZ_PAYLASIM_METNI) + ".\n\n" + *tarif;
}
data::HazirlikRaporu Morvadelin::db_hazirla() { return data::db_hazirla(); }
std::string Morvadelin::kurulum_durumu() { return users::kurulum_durumu(); }
bool Morvadelin::yasal_onay_yapildi_mi() { return users::yasal_onay_yapildi_mi(); }
void Morvadelin::katalog_yukle() { data::katalog_db_yukle(katalog_, [] { return data::db_baglan(); }); }
void Morvadelin::hastalari_tazele() { rehber_.hastalari_tazele(); }
void Morvadelin::gunluk(std::string_view bolum, std::string_view mesaj, const std::optional<core::Hata>& hata) {
  core::gunluk_yaz(bolum, mesaj, hata);
}

// ---------------------------------------------------------------- hizmetler
// Oturum ana pencereden sonra kurulur: sorular çağrıldıkları anda okur.

bool Morvadelin::yetki_var(std::string_view anahtar) const { return oturum_ && oturum_->yetki_var(anahtar); }
bool Morvadelin::yonetici_mi() const { return oturum_ && oturum_->yonetici_mi(); }
std::string Morvadelin::aktif_personel() const { return oturum_ ? oturum_->aktif_personel() : std::string(); }

void Morvadelin::yonetici_onayi(std::function<void()> is, std::string ad, std::function<void()> iptal) {
  if (oturum_)
    oturum_->yonetici_onayi(std::move(is), std::move(ad), std::move(iptal));
  else if (iptal)
    iptal();
}

void Morvadelin::personel_degistir() {
  if (oturum_) oturum_->personel_degistir();
}

void Morvadelin::ana_ekran_ac() { ana_->ana_ekran_ac(); }
void Morvadelin::ana_ekran_hazirla() { ana_->ana_ekran_hazirla(); }
void Morvadelin::ana_ekran_veriye_basla() { ana_->ana_ekran_veriye_basla(); }
void Morvadelin::ana_ekran_isit() { ana_->ana_ekran_isit(); }
void Morvadelin::ae_yeniden_kur() { ana_->ae_yeniden_kur(); }
void Morvadelin::sayfa_ac(const std::string& anahtar, const ui::KurucuIstegi& istek) {
  ana_->sayfa_ac(anahtar, istek);
}
std::shared_ptr<ui::Pencere> Morvadelin::acilis_penceresi() { return ana_->acilis_penceresi(); }
std::shared_ptr<ui::Pencere> Morvadelin::acilis_karti_hazirla() { return ana_->acilis_karti_hazirla(); }
void Morvadelin::acilis_karti_goster(ui::Pencere& kart) { ana_->acilis_karti_goster(kart); }
std::shared_ptr<ui::Pencere> Morvadelin::ic_pencere() { return ana_->ic_pencere(); }
std::shared_ptr<ui::Pencere> Morvadelin::kendiliginden_pencere() {
  return ui::ikincil_pencere(tk::Widget::kok(y_), ui::PencereTuru::kendiliginden);
}
ui::UstCubukUygulamasi& Morvadelin::ust_cubuk() { return ana_->ust_cubuk(); }

// ---------------------------------------------------------------- yedek bölümünün istedikleri

void Morvadelin::balon_goster(backup::Balon balon) {
  bildirimler_.balon(balon.baslik, balon.alt_yazi, std::move(balon.eylem));
}

ui::BalonOrtami Morvadelin::balon_ortami() {
  return {zamanlama_,
          [this] { return ayarlar_.yukle(); },
          [this](const ui::BalonCizimi& c) {
            // İmzanın logosu çalışma boyunca bir kez yapılır; yapılamazsa imza yalnız kalır.
            if (!balon_logo_) {
              balon_logo_.emplace();
              try {
                const auto sd = core::yollar().SD.empty() ? core::kaynak_klasoru() : core::yollar().SD;
                if (auto yz = shell::logo_yuzeyi(shell::logo_dosyasi(sd), ui::ol(13)))
                  *balon_logo_ = tk::Foto::yuzeyden(y_, yz.get());
              } catch (const std::exception&) {
                balon_logo_->reset();
              }
            }
            return ui::tk_balon_penceresi(y_, c, *balon_logo_);
          },
          // Sessiz okuyucunun son bulduğu gömülü tarayıcı ve yanındakiler.
          [this] {
            if (!okuyucular_) return ui::MedulaPencereleri{};
            const auto& d = okuyucular_->eski().durum();
            return ui::MedulaPencereleri{d.hwnd, d.adaylar};
          },
          [this] {
            const tk::Widget kok = tk::Widget::kok(y_);
            return ui::Alan{0, 0, kok.winfo_screenwidth(), kok.winfo_screenheight()};
          }};
}

// Askı balonunun "düzenle"si askıya koyma diyaloğunu o reçeteyle açar (reçete yoksa askı sayfası);
// sipariş balonununki sipariş sayfasında siparişi seçip düzenleme penceresini açar.
hold::BildirimKancalari Morvadelin::balon_kancalari() {
  return {[this](const std::optional<capture::Recete>& r) {
            if (r)
              askilar_.aski_poset_koy(*r);
            else
              sayfa_ac("aski");
          },
          [this](std::int64_t id) {
            // Sayfa siparişi seçip düzenleme penceresini açar; yeni kurulduysa satırları bekler.
            ui::KurucuIstegi istek;
            istek.duzenle_id = id;
            sayfa_ac("siparis", istek);
            if (!siparis_bolumu_->sayfa()) siparis_islemleri_.sip_duzenle(id, ".");
          },
          [this](const std::string& hasta_adi, std::int64_t haric_id, const std::string& tc) {
            hold::benzerlik_kontrol(y_, {[] { return data::db_baglan(); }, [this] { return ayarlar_.yukle(); }},
                                    hasta_adi, haric_id, tc);
          }};
}
void Morvadelin::hata_kutusu(const std::string& baslik, const std::string& metin) {
  iletiler_.goster({baslik, metin, "error"});
}
void Morvadelin::oto_yedek_kapat() {
  if (oturum_) oturum_->oto_yedek_kapat();
}
std::shared_ptr<std::timed_mutex> Morvadelin::oto_yedek_kilit() const {
  return oturum_ ? oturum_->oto_yedek_kilit() : nullptr;
}

}  // namespace morvadelin::app
