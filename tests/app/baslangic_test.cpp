// Açılış denetleyicisinin karar tablosu, sahte ekranlar, zamanlayıcı ve hizmetlerle.
#include "app/baslangic.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "destek/gecici.h"
#include "destek/ortam.h"
#include "destek/sahte_zamanlama.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;

using test::SahteZamanlama;

// Ekranlar çağrıldıkları sırayla olay listesine yazar; bekleyenlerin cevapları önceden konur.
struct SahteEkranlar : AcilisEkranlari {
  // Tests compare this whole list in most cases, so an extra screen or a wrong order fails just as
  // a missing screen does.
  std::vector<std::string> olaylar;
  // The default answer lets start-up go on with this computer's folder. An empty optional stands
  // for the program being closed while the question is still open.
  std::optional<VeriYeri> veri_yeri_cevabi = VeriYeri::Bu;
  std::function<void()> veri_yeri_yan_etkisi;
  // One answer is used up by each wait: true means try again, false means close. An empty queue
  // answers false, so a wait that a test did not plan for ends start-up instead of looping
  // forever.
  std::deque<bool> ulasilamadi_cevaplari;
  std::vector<bool> ulasilamadi_tekrar_argumanlari;
  std::vector<std::string> ulasilamadi_nedenleri;
  // The continuation is stored and not run. A test calls it to play the user's consent, which lets
  // it check that the next screen stays shut until then.
  std::function<void()> onay_sonra;
  std::optional<UlasilamadiIslemleri> ulasilamadi_islemleri;
  std::string durdurma, ayar_durdurma;

  std::optional<VeriYeri> veri_yeri_sor() override {
    olaylar.push_back("veri_yeri");
    if (veri_yeri_yan_etkisi) veri_yeri_yan_etkisi();
    return veri_yeri_cevabi;
  }
  void yeniden_baslatin() override { olaylar.push_back("yeniden_baslatin"); }
  bool ulasilamadi_bekle(bool tekrar, const std::string& neden) override {
    olaylar.push_back("ulasilamadi_bekle");
    ulasilamadi_tekrar_argumanlari.push_back(tekrar);
    ulasilamadi_nedenleri.push_back(neden);
    if (ulasilamadi_cevaplari.empty()) return false;
    bool c = ulasilamadi_cevaplari.front();
    ulasilamadi_cevaplari.pop_front();
    return c;
  }
  void ulasilamadi(UlasilamadiIslemleri i) override {
    olaylar.push_back("ulasilamadi");
    ulasilamadi_islemleri = std::move(i);
  }
  void durdur(const std::string& mesaj) override {
    olaylar.push_back("durdur");
    durdurma = mesaj;
  }
  // Sırayla: true, geri yükleme başarıyla bitti.
  std::deque<bool> geri_yukleme_cevaplari;
  std::function<void()> geri_yukleme_yan_etkisi;
  // The message goes into durdurma, the same field durdur uses, so tests read either box's text
  // from one place. The side effect runs only for a true answer and before the return, so that the
  // next preparation attempt already meets the repaired database. With no answer queued the
  // restore counts as not done.
  bool geri_yukleme_sun(const std::string& mesaj) override {
    olaylar.push_back("geri_yukleme");
    durdurma = mesaj;
    if (geri_yukleme_cevaplari.empty()) return false;
    const bool c = geri_yukleme_cevaplari.front();
    geri_yukleme_cevaplari.pop_front();
    if (c && geri_yukleme_yan_etkisi) geri_yukleme_yan_etkisi();
    return c;
  }
  void ayar_durdur(const std::string& mesaj) override {
    olaylar.push_back("ayar_durdur");
    ayar_durdurma = mesaj;
  }
  std::string uyari;
  void uyar(const std::string& mesaj) override {
    olaylar.push_back("uyar");
    uyari = mesaj;
  }
  void yasal_onay(std::function<void()> sonra) override {
    olaylar.push_back("yasal_onay");
    onay_sonra = std::move(sonra);
  }
  void giris() override { olaylar.push_back("giris"); }
  void giris_hazirla() override { olaylar.push_back("giris_hazirla"); }
  void kurulum() override { olaylar.push_back("kurulum"); }
};

// Bir bilgisayarın durumu: yerel ayarlar, var olan dosya ve klasörler, veritabanının davranışı.
struct Dunya : BaslangicHizmetleri {
  // Starts as an empty object, so the "veri_yeri_secildi" flag is absent and the location question
  // comes up unless a test sets the flag or places a database.
  core::Sozluk yerel = core::Sozluk::object();
  std::set<fs::path> dosyalar, klasorler;
  // Succeeds with an empty report by default. A test replaces it with a function that throws to
  // play a damaged, newer or unreachable database.
  std::function<data::HazirlikRaporu()> hazirla = [] { return data::HazirlikRaporu{}; };
  int hazirlik_sayisi = 0;
  std::deque<std::string> durumlar{"tamam"};
  bool onay = true;
  // The two loader counters are often checked as a sum: neither can go below zero, so a sum of 0
  // proves that neither loader started.
  int katalog = 0, hastalar = 0, kapat = 0, yazma = 0;
  std::vector<std::string> gunlukler;
  core::YerelDosyaBilgisi ayar{core::YerelDosyaDurumu::Tamam, "/eczane/veri/ayarlar.json", "", "", ""};
  std::vector<std::string> sira;  // temizlik ve hazırlık, çağrıldıkları sırayla
  std::vector<std::string> hata_ayrintilari;
  std::function<bool(const fs::path&)> klasor_denetimi;  // boşsa klasorler

  core::YerelDosyaBilgisi ayar_denetle() override { return ayar; }
  void gecici_temizle(const fs::path& k) override { sira.push_back("temizle " + k.string()); }
  core::Sozluk yerel_yukle() override { return yerel; }
  // Applies the change straight to yerel, so later reads see it, and counts the call. The settings
  // file tests use that count to prove that nothing was written.
  bool yerel_guncelle(const std::function<void(core::Sozluk&)>& fn) override {
    ++yazma;
    fn(yerel);
    return true;
  }
  bool dosya_var(const fs::path& p) override { return dosyalar.count(p) > 0; }
  // When klasor_denetimi is set it replaces the fixed set, which allows an answer that changes
  // between calls, such as a share that appears on the third try.
  bool klasor_var(const fs::path& p) override { return klasor_denetimi ? klasor_denetimi(p) : klasorler.count(p) > 0; }
  std::set<fs::path> salt_okunur;  // yazılamayan klasörler ve dosyalar
  std::vector<std::string> yazma_sorulanlar;
  // Logs the folder and, if given, the file as one entry, so a test sees both what was asked and
  // how often. A read-only folder and a read-only file give the same reason text; an empty
  // optional means that writing works.
  std::optional<std::string> yazilamiyor(const fs::path& k, const fs::path& d) override {
    yazma_sorulanlar.push_back(k.string() + (d.empty() ? "" : " " + d.string()));
    if (salt_okunur.count(k) || (!d.empty() && salt_okunur.count(d))) return std::string("Read-only file system");
    return std::nullopt;
  }
  // Kilitleri taşımayan bağdaki klasörler ve her sorulan klasör.
  std::set<fs::path> kilitsizler;
  std::vector<fs::path> kilit_sorulanlar;
  // An empty optional means the folder carries locks. Otherwise the reason contains the path, so a
  // test can tell which folder's reason reached the screen.
  std::optional<std::string> kilitsiz_paylasim(const fs::path& ortak) override {
    kilit_sorulanlar.push_back(ortak);
    if (!kilitsizler.count(ortak)) return std::nullopt;
    return "kilitsiz: " + ortak.string();
  }
  // Counts before calling hazirla, so attempts that throw are counted as well.
  data::HazirlikRaporu db_hazirla() override {
    ++hazirlik_sayisi;
    sira.push_back("hazirla");
    return hazirla();
  }
  // Answers are used up in order, but the last one stays and repeats. With {"ulasilamadi", "yok"}
  // the first call gives "ulasilamadi" and all later ones "yok". The queue must hold at least one
  // entry, since front() is read without a check.
  std::string kurulum_durumu() override {
    std::string d = durumlar.front();
    if (durumlar.size() > 1) durumlar.pop_front();
    return d;
  }
  bool yasal_onay_yapildi_mi() override { return onay; }
  void katalog_yukle() override { ++katalog; }
  void hastalari_tazele() override { ++hastalar; }
  // Message and error detail go to separate lists, so a test can require the technical text in the
  // log while the box shows something else.
  void gunluk(std::string_view b, std::string_view m, const std::optional<core::Hata>& e) override {
    gunlukler.push_back(std::string(b) + "|" + std::string(m));
    if (e) hata_ayrintilari.push_back(e->metin);
  }
  void programi_kapat() override { ++kapat; }
  // Verilirse "Tekrar Dene"den önce yolları değiştirir (paylaşım o arada bağlandı).
  std::function<bool(BaslangicYollari&)> yeniden_coz;
  // Without a function set this returns false and leaves the paths alone, so a retry uses the same
  // folder again.
  bool paylasimi_yeniden_coz(BaslangicYollari& y) override { return yeniden_coz && yeniden_coz(y); }
};

const fs::path VD = "/eczane/veri";
const fs::path PAY = "/mnt/ana/veri";

// The shared folder equals the data folder here, which is how a computer without a shared folder
// is described. The field order is data folder, shared folder, database, log, network flag, backup
// folder.
BaslangicYollari yerel_yollar() { return {VD, VD, VD / "morvadelin.db", VD / "morvadelin.log", false, VD / "yedek"}; }
// Database and backups move to the share, but the log stays in this computer's own folder, so it
// can still be written while the share is away.
BaslangicYollari ag_yollari() { return {VD, PAY, PAY / "morvadelin.db", VD / "morvadelin.log", true, PAY / "yedek"}; }

// Holds one start-up with its fakes. The controller works on d, e and z and is declared last, so
// it is destroyed first. It stays alive after calistir because timers and screen callbacks are run
// later. The state in d and the answers in e have to be set before calistir is called.
struct Kurgu {
  Dunya d;
  SahteEkranlar e;
  SahteZamanlama z;
  std::unique_ptr<Baslangic> b;
  BaslangicDurumu calistir(BaslangicYollari yollar) {
    b = std::make_unique<Baslangic>(d, std::move(yollar), e, z);
    return b->baslat();
  }
};

TEST(VeriYeri, SecimYokVeritabaniYokSorulur) {
  Kurgu k;
  auto s = k.calistir(yerel_yollar());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Hazir);
  ASSERT_FALSE(k.e.olaylar.empty());
  EXPECT_EQ(k.e.olaylar.front(), "veri_yeri");
  // "bu": aynı çalışmada hazırlık sürer.
  EXPECT_EQ(k.d.hazirlik_sayisi, 1);
}

// Either the flag or an existing database settles the location. In the second case the flag is
// also written, so the next start no longer depends on finding the file.
TEST(VeriYeri, BayrakVeyaVeritabaniVarsaSorulmaz) {
  {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    k.calistir(yerel_yollar());
    EXPECT_TRUE(k.e.olaylar.empty());
  }
  {
    Kurgu k;
    k.d.dosyalar.insert(VD / "morvadelin.db");
    k.calistir(yerel_yollar());
    EXPECT_TRUE(k.e.olaylar.empty());
    EXPECT_EQ(k.d.yerel["veri_yeri_secildi"], true);  // yerleşmiş sayılıp yazıldı
  }
  {
    Kurgu k;  // yalnızca doğru sayılan değer yerleştirir
    k.d.yerel["veri_yeri_secildi"] = "";
    k.calistir(yerel_yollar());
    EXPECT_EQ(k.e.olaylar.front(), "veri_yeri");
  }
}

// The paths in hand still point to the local folder, so choosing the shared one must end this run
// before any preparation, loader or timer starts.
TEST(VeriYeri, OrtakSecilinceHicbirSeyHazirlanmaz) {
  Kurgu k;
  k.e.veri_yeri_cevabi = VeriYeri::Ortak;
  auto s = k.calistir(yerel_yollar());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::YenidenBaslat);
  EXPECT_EQ(k.e.olaylar, (std::vector<std::string>{"veri_yeri", "yeniden_baslatin"}));
  EXPECT_EQ(k.d.hazirlik_sayisi, 0);
  EXPECT_EQ(k.d.katalog + k.d.hastalar, 0);
  EXPECT_TRUE(k.z.kurulan.empty());
}

TEST(VeriYeri, SoruAcikkenProgramKapanirsaCikis0) {
  Kurgu k;
  k.e.veri_yeri_cevabi = std::nullopt;
  auto s = k.calistir(yerel_yollar());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
  // Closing at the question is the user's choice and exits with 0; the stops caused by an error
  // exit with 1.
  EXPECT_EQ(s.cikis_kodu, 0);
  EXPECT_EQ(k.d.hazirlik_sayisi, 0);
}

TEST(Hazirlik, GocHatasiDurdururCikis1AgdaBile) {
  for (auto yollar : {yerel_yollar(), ag_yollari()}) {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    // With the share's folder present, the network run gets as far as db_hazirla. Without it,
    // start-up would stop earlier at the unreachable screen and the migration error would never be
    // thrown.
    k.d.klasorler.insert(PAY);
    k.d.hazirla = []() -> data::HazirlikRaporu { throw data::GocHatasi("Veritabanı daha yeni (sürüm 9)"); };
    auto s = k.calistir(yollar);
    EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
    EXPECT_EQ(s.cikis_kodu, 1);
    EXPECT_EQ(k.e.olaylar, std::vector<std::string>{"durdur"});
    EXPECT_NE(k.e.durdurma.find("Veritabanı daha yeni (sürüm 9)"), std::string::npos);
    EXPECT_TRUE(k.e.durdurma.ends_with("Günlük: /eczane/veri/morvadelin.log")) << k.e.durdurma;
    EXPECT_EQ(k.d.katalog + k.d.hastalar, 0);
    EXPECT_TRUE(k.z.kurulan.empty());
  }
}

// The same kind of plain exception leads to the unreachable screen when the database is on the
// network. On this computer there is no connection to wait for, so start-up stops with exit code
// 1.
TEST(Hazirlik, BuBilgisayardakiBaskaHataDaDurdurur) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.d.hazirla = []() -> data::HazirlikRaporu { throw std::runtime_error("disk I/O error"); };
  auto s = k.calistir(yerel_yollar());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(s.cikis_kodu, 1);
  EXPECT_EQ(k.e.olaylar, std::vector<std::string>{"durdur"});
  EXPECT_NE(k.e.durdurma.find("disk I/O error"), std::string::npos);
}

TEST(Hazirlik, BozukVeritabaniTurkceNedenleDurdururAyrintiGunlukte) {
  // SQLite'ın İngilizce metni kutuya çıkmaz: dosyanın bozuk olduğu Türkçe söylenir, ayrıntı günlüğe.
  const std::function<data::HazirlikRaporu()> hatalar[] = {
      []() -> data::HazirlikRaporu { throw data::VeritabaniHatasi(SQLITE_NOTADB, "file is not a database"); },
      []() -> data::HazirlikRaporu { throw data::VeritabaniHatasi(SQLITE_CORRUPT, "database disk image is malformed"); },
      []() -> data::HazirlikRaporu {
        // Here the damage is only the cause inside a migration error. It must still be recognised
        // as a damaged file, otherwise the box would speak of a failed update and offer no
        // restore.
        throw data::GocHatasi("Veritabanı oluşturulamadı: file is not a database",
                              data::VeritabaniHatasi(SQLITE_NOTADB, "file is not a database"));
      },
  };
  // Ortak klasördeki bozuk dosya da ulaşılamadı sayılmaz: tekrar denemek onu düzeltmez.
  for (const auto& yollar : {yerel_yollar(), ag_yollari()}) {
    for (const auto& hata : hatalar) {
      Kurgu k;
      k.d.yerel["veri_yeri_secildi"] = true;
      k.d.klasorler.insert(PAY);
      k.d.hazirla = hata;
      auto s = k.calistir(yollar);
      EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
      EXPECT_EQ(s.cikis_kodu, 1);
      // No restore answer is queued, so the offer is declined and start-up ends after this one
      // screen. The unreachable screen is absent from the list for the network paths too.
      ASSERT_EQ(k.e.olaylar, std::vector<std::string>{"geri_yukleme"});
      EXPECT_EQ(k.e.durdurma, durdurma_metni("Veritabanı dosyası bozuk ya da bir veritabanı değil.\n" +
                                                 yollar.DB_YOLU.string(),
                                             "/eczane/veri/morvadelin.log", DurmaNedeni::Bozuk));
      ASSERT_EQ(k.d.hata_ayrintilari.size(), 1u);
      EXPECT_TRUE(k.d.hata_ayrintilari[0].find("file is not a database") != std::string::npos ||
                  k.d.hata_ayrintilari[0].find("malformed") != std::string::npos)
          << k.d.hata_ayrintilari[0];
    }
  }
}

// Bozuk ya da yabancı dosya yeni eczane kurdurmaz: kutu nedeni söyler ve yedekten geri yüklemeyi
// önerir. Geri yükleme bitince hazırlık yeniden denenir ve giriş açılır; önerilmeyen nedenler (daha
// yeni sürüm, güncellenemedi) yalnız durdurur.
TEST(Hazirlik, BozukVeYabanciDosyadaYedektenGeriYuklemeOnerilir) {
  // The opening words of the box and whether a restore is offered both follow from the kind of
  // error. onerilir is true for the damaged and the foreign file and false for the newer version
  // and the failed migration.
  struct Ornek {
    const char* ad;
    std::function<data::HazirlikRaporu()> hata;
    const char* ilk_cumle;
    bool onerilir;
  };
  const Ornek ornekler[] = {
      {"bozuk", []() -> data::HazirlikRaporu { throw data::VeritabaniHatasi(SQLITE_CORRUPT, "malformed"); },
       "Veritabanı açılamadı: dosya bozuk ya da bir veritabanı değil.", true},
      {"yabancı",
       []() -> data::HazirlikRaporu {
         throw data::GocHatasi("Bu dosya bir Morvadelin veritabanı değil", data::HazirlikHatasi::Yabanci);
       },
       "Veritabanı açılamadı: dosya Morvadelin'in değil.", true},
      {"daha yeni",
       []() -> data::HazirlikRaporu { throw data::GocHatasi("sürüm 99", data::HazirlikHatasi::DahaYeni); },
       "Veritabanı bu programdan daha yeni bir sürümle açılmış", false},
      {"güncellenemedi", []() -> data::HazirlikRaporu { throw data::GocHatasi("Göç 5 uygulanamadı"); },
       "Veritabanı güncellenemedi", false},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    // Runs each case with the restore declined and then completed. For the reasons without an
    // offer the queued answer is never used, so both rounds must end the same way.
    for (bool geri_yuklendi : {false, true}) {
      Kurgu k;
      k.d.yerel["veri_yeri_secildi"] = true;
      // Links the restore to the database: the first preparation throws, the restore's side effect
      // sets this flag, and the second preparation succeeds. That is why the count below is 2
      // after a restore and 1 without it.
      bool onarildi = false;
      k.d.hazirla = [&]() -> data::HazirlikRaporu {
        if (!onarildi) return o.hata();
        return {};
      };
      k.e.geri_yukleme_cevaplari = {geri_yuklendi};
      k.e.geri_yukleme_yan_etkisi = [&] { onarildi = true; };
      auto s = k.calistir(yerel_yollar());
      EXPECT_TRUE(k.e.durdurma.starts_with(o.ilk_cumle)) << k.e.durdurma;
      if (!o.onerilir) {
        EXPECT_EQ(k.e.olaylar, std::vector<std::string>{"durdur"});
        EXPECT_NE(k.e.durdurma.find("Lütfen destek hattını arayın."), std::string::npos);
        EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
        continue;
      }
      EXPECT_NE(k.e.durdurma.find("Sağlam bir yedekten geri yüklenebilir"), std::string::npos);
      ASSERT_FALSE(k.e.olaylar.empty());
      EXPECT_EQ(k.e.olaylar.front(), "geri_yukleme");
      if (geri_yuklendi) {
        EXPECT_EQ(s.sonuc, BaslangicSonucu::Hazir);
        EXPECT_EQ(k.d.hazirlik_sayisi, 2);
      } else {
        EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
        EXPECT_EQ(s.cikis_kodu, 1);
        EXPECT_EQ(k.d.hazirlik_sayisi, 1);
        EXPECT_TRUE(k.z.kurulan.empty());  // ne onay ne sihirbaz
      }
    }
  }
}

TEST(Hazirlik, UzakKlasorYokkenUlasilamadiTekrarDeneHazirlar) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.e.ulasilamadi_cevaplari = {true, true};
  // İkinci tekrar denemesinden önce paylaşım geri gelir.
  // Klasör ilk iki denemede yok; üçüncüde var.
  int sayac = 0;
  // Attempt 1 finds no folder and waits with tekrar false; attempt 2 finds none and waits with
  // tekrar true; attempt 3 finds it and prepares. This gives two waits, two log lines and a single
  // preparation.
  k.d.klasor_denetimi = [&](const fs::path&) { return ++sayac >= 3; };
  k.b = std::make_unique<Baslangic>(k.d, ag_yollari(), k.e, k.z);
  auto s = k.b->baslat();
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Hazir);
  EXPECT_EQ(k.e.ulasilamadi_tekrar_argumanlari, (std::vector<bool>{false, true}));
  EXPECT_EQ(k.d.hazirlik_sayisi, 1);  // klasör yokken db_hazirla hiç çağrılmadı
  EXPECT_EQ(std::count(k.d.gunlukler.begin(), k.d.gunlukler.end(), "acilis|Ortak klasore ulasilamadi"), 2);
  // Okuyucular ilk ekrandan sonra başlar.
  EXPECT_EQ(k.d.katalog + k.d.hastalar, 0);
  ASSERT_EQ(k.z.kurulan.size(), 1u);
  // Runs only the timer for the first screen. It opens the login and sets a new 50 ms timer for
  // the loaders, so their counters are still 0 until that second timer runs.
  k.z.ilkini_calistir();
  EXPECT_EQ(k.e.olaylar.back(), "giris");
  EXPECT_EQ(k.d.katalog + k.d.hastalar, 0);
  ASSERT_EQ(k.z.kurulan.size(), 1u);
  EXPECT_EQ(k.z.kurulan[0].ms, 50);
  k.z.hepsini_calistir();
  EXPECT_EQ(k.d.katalog, 1);
  EXPECT_EQ(k.d.hastalar, 1);
}

// The folder is there but the database cannot be opened, which on the network counts as
// unreachable rather than as a fatal error. Refusing to retry is a normal close, hence exit code
// 0.
TEST(Hazirlik, UlasilamadiKapatCikis0HicbirSeyBaslamaz) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.d.klasorler.insert(PAY);
  k.d.hazirla = []() -> data::HazirlikRaporu { throw std::runtime_error("unable to open database file"); };
  k.e.ulasilamadi_cevaplari = {false};
  auto s = k.calistir(ag_yollari());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(s.cikis_kodu, 0);
  EXPECT_EQ(k.d.katalog + k.d.hastalar, 0);
  EXPECT_TRUE(k.z.kurulan.empty());
}

TEST(Hazirlik, BaglanmamisPaylasimdaVeritabaniKurulmaz) {
  // Ortak klasör ayarlı, yerel dosya sisteminde ve içinde veritabanı yok: boş bağlama noktası.
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.e.ulasilamadi_cevaplari = {true, false};
  // The network flag is false, yet the shared folder differs from the data folder and holds no
  // database. Preparing would create a new, empty one there, so both attempts have to end at the
  // unreachable screen.
  auto s = k.calistir({VD, PAY, PAY / "morvadelin.db", VD / "morvadelin.log", false, PAY / "yedek"});
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(s.cikis_kodu, 0);
  EXPECT_EQ(k.d.hazirlik_sayisi, 0);
  EXPECT_EQ(k.e.olaylar, (std::vector<std::string>{"ulasilamadi_bekle", "ulasilamadi_bekle"}));
}

TEST(Hazirlik, BagliOlmayanPaylasimAdresindekiDosyaSayilmaz) {
  // Bağlı olmayan paylaşımın adresi yollarda adres olarak kalır. Linux onu "/ana/veri/..." diye
  // okur; orada bir dosya bulunsa da bu paylaşımın veritabanı değildir.
  const fs::path adres = "//ana/veri";
  const BaslangicYollari yollar{VD, adres, adres / "morvadelin.db", VD / "morvadelin.log", false, adres / "yedek"};
  {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    // The file exists under exactly the path that start-up would look at, so the test fails if the
    // unresolved address is treated as an ordinary local folder.
    k.d.dosyalar = {adres / "morvadelin.db"};
    auto s = k.calistir(yollar);
    EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
    EXPECT_EQ(k.d.hazirlik_sayisi, 0);
    EXPECT_EQ(k.e.olaylar, (std::vector<std::string>{"ulasilamadi_bekle"}));
  }
  {
    Kurgu k;  // bayrak yok: dosya yerleşmiş saydırmaz, soru gelir
    k.d.dosyalar = {adres / "morvadelin.db"};
    k.e.veri_yeri_cevabi = std::nullopt;
    auto s = k.calistir(yollar);
    EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
    EXPECT_EQ(k.e.olaylar, (std::vector<std::string>{"veri_yeri"}));
    // The flag must not be written on the strength of that file, or the location question would
    // not come up at the next start.
    EXPECT_FALSE(k.d.yerel.contains("veri_yeri_secildi"));
  }
}

// Kilitleri öteki bilgisayarlara taşımayan bağdaki ortak klasör: veritabanı var olsa da hiç
// hazırlanmaz (okumak için bile açılmaz); ekran nedeni söyler, her "Tekrar Dene" bağı yeniden sorar;
// doğru bağlanınca (yeniden çözülen yol) hazırlanır. Ortak klasörü olmayan bilgisayarda programın
// kendi veri klasörü sorulur.
TEST(Hazirlik, KilitleriTasimayanPaylasimdaVeritabaniAcilmaz) {
  const fs::path GVFS = "/run/user/1000/gvfs/smb-share:server=ana,share=veri";
  {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    k.d.klasorler = {PAY};
    k.d.dosyalar = {PAY / "morvadelin.db"};
    k.d.kilitsizler = {PAY};
    // One retry and then close: the lock question is asked at the first attempt and again at the
    // second, which explains the two equal entries in the lists below.
    k.e.ulasilamadi_cevaplari = {true, false};
    const auto s = k.calistir(ag_yollari());
    EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
    EXPECT_EQ(s.cikis_kodu, 0);
    EXPECT_EQ(k.d.hazirlik_sayisi, 0);
    EXPECT_EQ(k.d.kilit_sorulanlar, (std::vector<fs::path>{PAY, PAY}));
    EXPECT_EQ(k.e.ulasilamadi_nedenleri, (std::vector<std::string>{"kilitsiz: " + PAY.string(), "kilitsiz: " + PAY.string()}));
    EXPECT_EQ(k.e.ulasilamadi_tekrar_argumanlari, (std::vector<bool>{false, true}));
    EXPECT_EQ(k.d.sira, (std::vector<std::string>{"temizle " + VD.string()}));  // paylaşımın yedeği taranmaz
  }
  {
    Kurgu k;  // açılışta gvfs'e çevrilmiş adres; kullanıcı çekirdeğin bağını kurup yeniden dener
    k.d.yerel["veri_yeri_secildi"] = true;
    k.d.klasorler = {PAY, GVFS};
    k.d.dosyalar = {PAY / "morvadelin.db", GVFS / "morvadelin.db"};
    k.d.kilitsizler = {GVFS};
    k.e.ulasilamadi_cevaplari = {true};
    // Plays a share that has meanwhile been mounted properly. The retry takes the new paths, so
    // the second lock question is about PAY and no longer about GVFS, and the preparation runs
    // there.
    k.d.yeniden_coz = [&](BaslangicYollari& y) {
      y = ag_yollari();
      return true;
    };
    const auto s = k.calistir({VD, GVFS, GVFS / "morvadelin.db", VD / "morvadelin.log", true, GVFS / "yedek"});
    EXPECT_EQ(s.sonuc, BaslangicSonucu::Hazir);
    EXPECT_EQ(k.d.hazirlik_sayisi, 1);
    EXPECT_EQ(k.d.kilit_sorulanlar, (std::vector<fs::path>{GVFS, PAY}));
  }
  {
    Kurgu k;  // ortak klasör yok, ama programın veri klasörü kilitsiz bir bağda (sshfs'ten çalıştırılmış)
    k.d.yerel["veri_yeri_secildi"] = true;
    // The check is not limited to shared folders: with local paths the shared folder is the data
    // folder itself, so a data folder on such a mount is refused as well.
    k.d.kilitsizler = {VD};
    const auto s = k.calistir(yerel_yollar());
    EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
    EXPECT_EQ(k.d.kilit_sorulanlar, std::vector<fs::path>{VD});
    EXPECT_EQ(k.d.hazirlik_sayisi, 0);  // veritabanı hiç açılmadı
    EXPECT_EQ(k.e.ulasilamadi_nedenleri, std::vector<std::string>{"kilitsiz: " + VD.string()});
  }
  {
    Kurgu k;  // ortak klasör yok, veri klasörü yerel diskte
    k.d.yerel["veri_yeri_secildi"] = true;
    EXPECT_EQ(k.calistir(yerel_yollar()).sonuc, BaslangicSonucu::Hazir);
    EXPECT_EQ(k.d.kilit_sorulanlar, std::vector<fs::path>{VD});
    EXPECT_EQ(k.d.hazirlik_sayisi, 1);
  }
}

TEST(Hazirlik, SemaSatiriYalnizcaGocUygulandiysa) {
  for (bool uygulandi : {true, false}) {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    // The versions go from 5 to 7 in both rounds, and only the list of applied migrations differs.
    // The log line must therefore depend on that list and not on comparing the two numbers.
    k.d.hazirla = [uygulandi] {
      data::HazirlikRaporu r;
      r.onceki = 5;
      r.surum = 7;
      if (uygulandi) r.uygulanan = {6, 7};
      return r;
    };
    k.calistir(yerel_yollar());
    const bool var = std::count(k.d.gunlukler.begin(), k.d.gunlukler.end(), "acilis|Şema sürümü 5 → 7") == 1;
    EXPECT_EQ(var, uygulandi);
  }
}

// Kurulum durumu ve onay: 100 ms sonra hangi ekranlar hangi sırayla. Bekleyişte giriş kartı yalnızca
// zamanlayıcı doğrudan onu açacaksa önceden kurulur (onay ya da sihirbaz öndeyse gizli bir kart açık
// kart sayılır, üstündeki ekranla yığında kalırdı).
TEST(IlkEkran, KararTablosu) {
  // Each row names the set-up state, whether consent is already recorded, and the full list of
  // screens expected in order.
  struct Ornek {
    std::string durum;
    bool onay;
    std::vector<std::string> beklenen;
  };
  const Ornek ornekler[] = {
      {"tamam", true, {"giris_hazirla", "giris"}},
      {"yok", true, {"kurulum"}},
      {"tamam", false, {"yasal_onay", "giris"}},
      {"yok", false, {"yasal_onay", "kurulum"}},
      // Ayarlar okunamıyorken onay sorulmaz: önce ulaşılamadı ekranı.
      {"ulasilamadi", false, {"ulasilamadi"}},
      {"ulasilamadi", true, {"ulasilamadi"}},
  };
  for (const auto& o : ornekler) {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    k.d.durumlar = {o.durum};
    k.d.onay = o.onay;
    k.calistir(yerel_yollar());
    ASSERT_EQ(k.z.kurulan.size(), 1u);
    EXPECT_EQ(k.z.kurulan[0].ms, 100);
    EXPECT_TRUE(k.e.olaylar.empty()) << "ilk ekran zamanlayıcıdan önce açılmamalı";
    // Called while the first screen's timer is still pending, as happens during the wait. In the
    // first row it adds "giris_hazirla" ahead of the login; in the other rows it must leave no
    // trace in the list.
    k.b->ilk_ekrani_hazirla();
    k.z.hepsini_calistir();
    if (k.e.onay_sonra) {
      // Onay kaydedilene dek sıradaki ekran açılmaz.
      EXPECT_EQ(k.e.olaylar.back(), "yasal_onay");
      k.e.onay_sonra();
    }
    EXPECT_EQ(k.e.olaylar, o.beklenen) << o.durum << " onay=" << o.onay;
  }
}

TEST(IlkEkran, UlasilamadiTekrarDeneOnaydanSonraEkranAcarVeYukleyicileriYeniler) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  // The first answer opens the unreachable screen, the second goes to the first retry, and "yok"
  // goes to the second retry, which then leads on to the wizard.
  k.d.durumlar = {"ulasilamadi", "ulasilamadi", "yok"};
  k.d.onay = false;
  k.calistir(yerel_yollar());
  k.z.hepsini_calistir();
  ASSERT_TRUE(k.e.ulasilamadi_islemleri);
  // A copy, so the operations can still be called whatever the fake screens store afterwards.
  auto islem = *k.e.ulasilamadi_islemleri;
  EXPECT_EQ(islem.dene(), "ulasilamadi");  // ekran açık kalır
  const std::string d = islem.dene();
  EXPECT_EQ(d, "yok");
  islem.ilerle(d);
  // One load came from start-up itself and one from ilerle, because what was loaded while the
  // settings were unreadable may be out of date.
  EXPECT_EQ(k.d.katalog, 2);
  EXPECT_EQ(k.d.hastalar, 2);
  ASSERT_EQ(k.e.olaylar.back(), "yasal_onay");
  k.e.onay_sonra();
  EXPECT_EQ(k.e.olaylar.back(), "kurulum");
}

TEST(IlkEkran, KurulumaDevamOnayIsterYenilemeBaslatmaz) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  // A single entry repeats, so the settings stay unreadable for the whole test. Consent is already
  // recorded, and that alone is enough for the wizard to be allowed.
  k.d.durumlar = {"ulasilamadi"};
  k.d.onay = true;
  k.calistir(yerel_yollar());
  k.z.hepsini_calistir();
  ASSERT_TRUE(k.e.ulasilamadi_islemleri);
  // Onay zaten kayıtlı: sınama yok, sihirbaz hemen.
  EXPECT_TRUE(k.e.ulasilamadi_islemleri->kurulum_acilabilir());
  k.e.ulasilamadi_islemleri->kuruluma_devam();
  EXPECT_EQ(k.e.olaylar.back(), "kurulum");
  // Still the one load from start-up: going on to the wizard does not start another, unlike a
  // successful retry.
  EXPECT_EQ(k.d.katalog, 1);
  k.e.ulasilamadi_islemleri->kapat();
  EXPECT_EQ(k.d.kapat, 1);
}

// Var olup okunamayan ya da bozuk ayar dosyası: ilk açılış sorusu yerine durdurma kutusu, dosyanın
// yolu ve nedeniyle; hiçbir şey yazılmaz, veritabanına ve klasörlere dokunulmaz.
TEST(AyarDosyasi, OkunamayanYaDaBozukDosyaDurdurur) {
  using D = core::YerelDosyaDurumu;
  const std::string yol = "/eczane/veri/ayarlar.json";
  const std::string bozuk = "Dosyanın içeriği bozuk: geçerli bir ayar dosyası değil (yarım kalmış ya da elle değiştirilmiş olabilir).";
  const std::string son = "\n\nLütfen destek hattını arayın.\nGünlük: /eczane/veri/morvadelin.log";
  // The last two strings of each sample choose the text. A saved name means the damaged file was
  // set aside, a reason means that setting it aside failed, and two empty strings go with a file
  // that could not be read. The texts are compared whole, so any change in wording has to be made
  // here too.
  const struct {
    core::YerelDosyaBilgisi ayar;
    std::string metin;
  } ornekler[] = {
      {{D::Bozuk, yol, bozuk, yol + ".bozuk-2026-05-13_143000", ""},
       "Ayar dosyası okunamadı: " + yol + "\n\n" + bozuk +
           "\n\nDosya silinmedi, şu adla saklandı:\n" + yol + ".bozuk-2026-05-13_143000" +
           "\n\nProgram yeniden açıldığında bu bilgisayarın ayarları baştan başlar. Kayıtlar başka bir "
           "bilgisayardaysa, sorulduğunda aynı ortak klasörü yeniden seçin." + son},
      {{D::Bozuk, yol, bozuk, "", "klasöre yazma izni yok"},
       "Ayar dosyası okunamadı: " + yol + "\n\n" + bozuk +
           "\n\nDosya kenara alınamadı (klasöre yazma izni yok); olduğu yerde bırakıldı, üzerine hiçbir şey "
           "yazılmadı. Dosya düzeltilmeden ya da kaldırılmadan program açılmaz." + son},
      {{D::Okunamadi, yol, "Dosyayı okuma izni yok.", "", ""},
       "Ayar dosyası okunamadı: " + yol + "\n\nDosyayı okuma izni yok.\n\nDosyaya dokunulmadı, üzerine hiçbir şey "
       "yazılmadı. Sorun giderildikten sonra programı yeniden açın." + son},
  };
  for (const auto& o : ornekler) {
    for (auto yollar : {yerel_yollar(), ag_yollari()}) {
      Kurgu k;
      k.d.ayar = o.ayar;
      // Veritabanı yerinde: denetim olmasa veri yeri işareti sorulmadan yazılırdı.
      k.d.dosyalar.insert(yollar.DB_YOLU);
      k.d.klasorler.insert(PAY);
      auto s = k.calistir(yollar);
      EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
      EXPECT_EQ(s.cikis_kodu, 1);
      EXPECT_EQ(k.e.olaylar, std::vector<std::string>{"ayar_durdur"});
      EXPECT_EQ(k.e.ayar_durdurma, o.metin);
      // Not even the location flag may be written: the settings file's content is unknown, and a
      // write would replace what the user still has in it.
      EXPECT_EQ(k.d.yazma, 0);
      EXPECT_TRUE(k.d.sira.empty());  // ne hazırlık ne temizlik
      EXPECT_EQ(k.d.katalog + k.d.hastalar, 0);
      EXPECT_TRUE(k.z.kurulan.empty());
      EXPECT_EQ(k.d.gunlukler, std::vector<std::string>{"acilis|Ayar dosyası okunamadı — program durdu"});
    }
  }
}

// Gerçek ayar deposuyla: dosya korunur, karar durdurmadır, yerine yeni dosya yazılmaz.
class AyarDosyasiGercek : public ::testing::Test {
 protected:
  void SetUp() override {
    klasor_ = std::make_unique<morvadelin::test::GeciciKlasor>();
    // The paths must be set first, because the log's location on the next line is read from them.
    ortam_.yollar(klasor(), klasor());
    ortam_.gunluk(core::yollar().GUNLUK_YOLU);
    std::ofstream(core::yollar().DB_YOLU) << "";  // veri yeri işaretini yazdıracak veritabanı
  }
  void TearDown() override {
    // The paths and the log are put back before the folder they point into is removed.
    ortam_.geri_al();
    klasor_.reset();
  }
  fs::path klasor() const { return klasor_->yol(); }
  std::string gunluk() const { return oku(core::yollar().GUNLUK_YOLU); }
  struct Sonuc {
    BaslangicDurumu durum;
    SahteEkranlar e;
  };
  // Runs one complete start-up and returns its outcome with the recorded screens. The services,
  // timer and controller are locals that end with this call, so tests built on it look only at
  // recorded values and at files on disk.
  Sonuc baslat() {
    // Gerçek ayar deposu; veritabanı hazırlığı ve sonrası sahte.
    struct GercekAyar : BaslangicHizmetleri {
      core::YerelDosyaBilgisi ayar_denetle() override { return core::ayar_yerel_denetle(); }
      void gecici_temizle(const fs::path&) override {}
      core::Sozluk yerel_yukle() override { return core::ayar_yerel_yukle(); }
      bool yerel_guncelle(const std::function<void(core::Sozluk&)>& fn) override { return core::ayar_yerel_guncelle(fn); }
      bool dosya_var(const fs::path& p) override { return fs::is_regular_file(p); }
      bool klasor_var(const fs::path& p) override { return fs::is_directory(p); }
      // Folders count as writable and as carrying locks, which leaves the settings file as the one
      // thing that can stop this start-up.
      std::optional<std::string> yazilamiyor(const fs::path&, const fs::path&) override { return std::nullopt; }
      std::optional<std::string> kilitsiz_paylasim(const fs::path&) override { return std::nullopt; }
      data::HazirlikRaporu db_hazirla() override { return {}; }
      std::string kurulum_durumu() override { return "tamam"; }
      bool yasal_onay_yapildi_mi() override { return true; }
      void katalog_yukle() override {}
      void hastalari_tazele() override {}
      void gunluk(std::string_view b, std::string_view m, const std::optional<core::Hata>& e) override {
        core::gunluk_yaz(b, m, e);
      }
      void programi_kapat() override {}
      bool paylasimi_yeniden_coz(BaslangicYollari&) override { return false; }
    } h;
    const auto& y = core::yollar();
    Sonuc s;
    SahteZamanlama z;
    Baslangic b(h, {y.VD, y.ORTAK, y.DB_YOLU, y.GUNLUK_YOLU, y.AG_UZERINDE, y.YEDEK_KLASOR}, s.e, z);
    s.durum = b.baslat();
    return s;
  }
  void okunamayan_durdurur(bool izin_yok);
  // Reads in binary mode, so line endings such as \r\n are compared byte for byte.
  static std::string oku(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  std::unique_ptr<morvadelin::test::GeciciKlasor> klasor_;
  morvadelin::test::Ortam ortam_;
};

TEST_F(AyarDosyasiGercek, SozdizimiHatasiKenaraAlinirDurdurulur) {
  const fs::path yol = core::yollar().AYAR_DOSYA;
  // The closing brace is missing, as in a file that was only half written. The valid flag inside
  // must not be used, since the text as a whole does not parse.
  const std::string icerik = "{\r\n  \"ortak_klasor\": \"//ANA/veri\",\r\n  \"veri_yeri_secildi\": true,\r\n";
  std::ofstream(yol, std::ios::binary) << icerik;
  const auto s = baslat();
  EXPECT_EQ(s.durum.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(s.durum.cikis_kodu, 1);
  EXPECT_EQ(s.e.olaylar, std::vector<std::string>{"ayar_durdur"});
  EXPECT_TRUE(s.e.ayar_durdurma.starts_with("Ayar dosyası okunamadı: " + yol.string() + "\n\nDosyanın içeriği bozuk"))
      << s.e.ayar_durdurma;
  fs::path saklanan;
  // The saved name ends in a part that changes from run to run, so the file is looked up by its
  // prefix. Its bytes must equal the original and its path must appear in the box.
  for (const auto& g : fs::directory_iterator(klasor()))
    if (g.path().filename().string().starts_with("ayarlar.json.bozuk-")) saklanan = g.path();
  ASSERT_FALSE(saklanan.empty());
  EXPECT_EQ(oku(saklanan), icerik);
  EXPECT_NE(s.e.ayar_durdurma.find("şu adla saklandı:\n" + saklanan.string() + "\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(yol));  // veri yeri işareti bile yazılmadı
  EXPECT_NE(gunluk().find("[ayar]  ayarlar.json bozuk, kenara alindi: " + saklanan.string()), std::string::npos);
}

// Okunamayan dosya (yerinde klasör, ya da okuma izni yok): durdurulur, dosyaya dokunulmaz.
void AyarDosyasiGercek::okunamayan_durdurur(bool izin_yok) {
  const fs::path ayar = core::yollar().AYAR_DOSYA;
  const std::string icerik = R"({"ortak_klasor": "//ANA/veri", "veri_yeri_secildi": true})";
  if (izin_yok) {
    std::ofstream(ayar, std::ios::binary) << icerik;
    ::chmod(ayar.c_str(), 0);
  } else {
    // A folder with the settings file's name exists but cannot be read as a file. It must not be
    // taken for a missing settings file, which would start the first-run questions.
    fs::create_directory(ayar);
  }
  const auto s = baslat();
  EXPECT_EQ(s.durum.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(s.durum.cikis_kodu, 1);
  EXPECT_EQ(s.e.olaylar, std::vector<std::string>{"ayar_durdur"});
  EXPECT_TRUE(s.e.ayar_durdurma.starts_with("Ayar dosyası okunamadı: " + ayar.string() + "\n\n" +
                                            (izin_yok ? "Dosyayı okuma izni yok." : "Bu adda bir dosya yok")))
      << s.e.ayar_durdurma;
  EXPECT_NE(s.e.ayar_durdurma.find("Dosyaya dokunulmadı"), std::string::npos);
  if (izin_yok) {
    ::chmod(ayar.c_str(), 0600);
    // The permission is given back first, because the comparison has to read the file. Equal
    // content shows that the refused read did not lead to a rewrite.
    EXPECT_EQ(oku(ayar), icerik);
  } else {
    EXPECT_TRUE(fs::is_directory(ayar));
  }
  // Unlike a file with broken content, an unreadable one is not set aside, so no name starting
  // with "ayarlar.json." may appear in the folder.
  for (const auto& g : fs::directory_iterator(klasor()))
    EXPECT_FALSE(g.path().filename().string().starts_with("ayarlar.json.")) << g.path();
  EXPECT_NE(gunluk().find("[ayar]  ayarlar.json okunamadi, dokunulmadi: " + ayar.string()), std::string::npos);
}

TEST_F(AyarDosyasiGercek, YerindeKlasorVarsaDokunulmadanDurdurulur) { okunamayan_durdurur(false); }

TEST_F(AyarDosyasiGercek, OkumaIzniYoksaDokunulmadanDurdurulur) {
  if (::geteuid() == 0) GTEST_SKIP() << "root okuma izinlerini aşar";
  okunamayan_durdurur(true);
}

// Açılışta bağlı olmayan paylaşım ulaşılamadı ekranı açıkken bağlanır: "Tekrar Dene" bağlandığı
// klasörde dener ve açılış sürer; ekran bir daha gelmez.
TEST(Ulasilamadi, TekrarDenemedenOnceBaglananPaylasimKullanilir) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.e.ulasilamadi_cevaplari = {true};
  const fs::path ADRES = "//ANA/veri";
  k.d.klasorler.insert(PAY);
  k.d.dosyalar.insert(PAY / "morvadelin.db");
  // Moves the shared folder, database, backup folder and network flag together. Data folder and
  // log are left alone, as they belong to this computer.
  k.d.yeniden_coz = [&](BaslangicYollari& y) {
    y.ORTAK = PAY;
    y.DB_YOLU = PAY / "morvadelin.db";
    y.YEDEK_KLASOR = PAY / "yedek";
    y.AG_UZERINDE = true;
    return true;
  };
  const auto s = k.calistir({VD, ADRES, ADRES / "morvadelin.db", VD / "morvadelin.log", false, ADRES / "yedek"});
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Hazir);
  EXPECT_EQ(k.d.hazirlik_sayisi, 1);
  EXPECT_EQ(std::count(k.e.olaylar.begin(), k.e.olaylar.end(), "ulasilamadi_bekle"), 1);
  // The backup folder cleaned last is the one on the mounted share, so the new paths are used
  // after the retry as well and not only for the database.
  EXPECT_EQ(k.d.sira.back(), "temizle " + (PAY / "yedek").string());
}

// Yazılamayan klasör açılışta söylenir: kayıtların klasörü (ya da veritabanı dosyası) yazılamıyorsa
// açılış hazırlıktan önce durur; yalnız bu bilgisayarın veri klasörüyse uyarılır, açılış sürer.
TEST(YazilamayanKlasor, AcilistaSoylenir) {
  // salt_okunur is the single path that refuses writing in that case, and metin_basi names the
  // folder the box must show. When the database file is the read-only one, the text still names
  // its folder.
  struct Durum {
    const char* ad;
    bool ag;
    fs::path salt_okunur;
    const char* olay;
    BaslangicSonucu sonuc;
    int hazirlik;
    std::string metin_basi;
  };
  const Durum durumlar[] = {
      {"yerel klasör", false, VD, "durdur", BaslangicSonucu::Kapat, 0, "Kayıtların klasörüne yazılamıyor:\n" + VD.string()},
      {"yerel dosya", false, VD / "morvadelin.db", "durdur", BaslangicSonucu::Kapat, 0,
       "Kayıtların klasörüne yazılamıyor:\n" + VD.string()},
      {"paylaşım", true, PAY, "durdur", BaslangicSonucu::Kapat, 0, "Kayıtların klasörüne yazılamıyor:\n" + PAY.string()},
      {"paylaşımdaki dosya", true, PAY / "morvadelin.db", "durdur", BaslangicSonucu::Kapat, 0,
       "Kayıtların klasörüne yazılamıyor:\n" + PAY.string()},
      {"bu bilgisayarın klasörü", true, VD, "uyar", BaslangicSonucu::Hazir, 1,
       "Bu bilgisayarın veri klasörüne yazılamıyor:\n" + VD.string()},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    k.d.klasorler.insert(PAY);
    // The database exists, so the location question does not come up and the write check is the
    // first thing that can show a box.
    k.d.dosyalar.insert((d.ag ? PAY : VD) / "morvadelin.db");
    k.d.salt_okunur.insert(d.salt_okunur);
    const auto s = k.calistir(d.ag ? ag_yollari() : yerel_yollar());
    EXPECT_EQ(s.sonuc, d.sonuc);
    EXPECT_EQ(k.d.hazirlik_sayisi, d.hazirlik);
    ASSERT_FALSE(k.e.olaylar.empty());
    EXPECT_EQ(k.e.olaylar.front(), d.olay);
    const std::string& metin = d.olay == std::string("uyar") ? k.e.uyari : k.e.durdurma;
    EXPECT_TRUE(metin.starts_with(d.metin_basi)) << metin;
    EXPECT_TRUE(metin.ends_with("\n(Read-only file system)")) << metin;
    // The assurance that the data was not touched belongs to the boxes that stop the program. The
    // warning lets start-up go on to prepare the database, so it must not contain it.
    EXPECT_EQ(metin.find("DOKUNULMADI") != std::string::npos, d.sonuc == BaslangicSonucu::Kapat);
  }
  // Yazılabilen klasörde hiçbir kutu yok.
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.d.dosyalar.insert(VD / "morvadelin.db");
  EXPECT_EQ(k.calistir(yerel_yollar()).sonuc, BaslangicSonucu::Hazir);
  // With local paths the records and this computer's data share one folder, so it is asked about
  // once, together with the database file.
  EXPECT_EQ(k.d.yazma_sorulanlar, (std::vector<std::string>{VD.string() + " " + (VD / "morvadelin.db").string()}));
  EXPECT_TRUE(k.e.olaylar.empty());
}

// Veri klasörü hemen; paylaşımda olabilen yedek klasörü ancak veritabanına ulaşılınca taranır.
TEST(GeciciTemizlik, YedekKlasoruUlasildiktanSonra) {
  const fs::path YEDEK = PAY / "yedek";
  {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    k.e.ulasilamadi_cevaplari = {true};
    int sayac = 0;
    // The first attempt finds no folder and the second one does. The data folder is cleaned before
    // either, while the backup folder's turn comes only after the preparation has succeeded.
    k.d.klasor_denetimi = [&](const fs::path&) { return ++sayac >= 2; };
    k.b = std::make_unique<Baslangic>(k.d, ag_yollari(), k.e, k.z);
    EXPECT_EQ(k.b->baslat().sonuc, BaslangicSonucu::Hazir);
    EXPECT_EQ(k.d.sira, (std::vector<std::string>{"temizle " + VD.string(), "hazirla", "temizle " + YEDEK.string()}));
  }
  {
    Kurgu k;  // hazırlık durdurursa yedek klasörüne hiç bakılmaz
    k.d.yerel["veri_yeri_secildi"] = true;
    k.d.klasorler.insert(PAY);
    k.d.hazirla = []() -> data::HazirlikRaporu { throw data::GocHatasi("x"); };
    k.calistir(ag_yollari());
    EXPECT_EQ(k.d.sira, (std::vector<std::string>{"temizle " + VD.string(), "hazirla"}));
  }
}

TEST(IlkEkran, KurulumaDevamAyarlarOkunamiyorkenOnaySormaz) {
  // Onay ortak ayarlara yazılır: ayarlar hâlâ okunamıyorsa sorulmaz, kart açık kalır.
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  // The first answer opens the unreachable screen, the second makes the first wizard request fail,
  // and "tamam" lets the next one through.
  k.d.durumlar = {"ulasilamadi", "ulasilamadi", "tamam"};
  k.d.onay = false;
  k.calistir(yerel_yollar());
  k.z.hepsini_calistir();
  ASSERT_TRUE(k.e.ulasilamadi_islemleri);
  auto islem = *k.e.ulasilamadi_islemleri;
  EXPECT_FALSE(islem.kurulum_acilabilir());
  EXPECT_EQ(k.e.olaylar, std::vector<std::string>{"ulasilamadi"});
  // Ayarlar okununca: önce onay, sonra (açık istek olduğu için) sihirbaz.
  ASSERT_TRUE(islem.kurulum_acilabilir());
  islem.kuruluma_devam();
  ASSERT_EQ(k.e.olaylar.back(), "yasal_onay");
  k.e.onay_sonra();
  // The state is "tamam" by now, which would normally lead to the login. The wizard still opens,
  // because the user asked for it explicitly and consent only comes in between.
  EXPECT_EQ(k.e.olaylar, (std::vector<std::string>{"ulasilamadi", "yasal_onay", "kurulum"}));
}

TEST(BaslangicMetin, DurdurmaKutusu) {
  // Called without a reason, the function falls back to the text for a failed update. The detail
  // and the log path each get their place in the fixed frame.
  EXPECT_EQ(durdurma_metni("X", "/v/morvadelin.log"),
            "Veritabanı güncellenemedi, program güvenli şekilde durduruldu. Verilerinize DOKUNULMADI.\n\nX\n\n"
            "Lütfen destek hattını arayın.\nGünlük: /v/morvadelin.log");
}

TEST(BaslangicMetin, BayrakDogrulugu) {
  using J = nlohmann::ordered_json;
  EXPECT_TRUE(bayrak_dogru(J(true)));
  EXPECT_TRUE(bayrak_dogru(J(1)));
  EXPECT_TRUE(bayrak_dogru(J("x")));
  // Zero, an empty string, an empty list or object and null all count as not set. The flag can
  // therefore hold any JSON value, and an empty string still brings up the location question.
  for (const J& j : {J(false), J(0), J(""), J::array(), J::object(), J(nullptr)}) EXPECT_FALSE(bayrak_dogru(j)) << j;
}

}  // namespace
}  // namespace morvadelin::app
