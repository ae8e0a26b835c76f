// Ortak klasör gerçek bir sshfs bağında (testin kendi sshd'si, iki terminalin ana bilgisayarın
// klasörünü bağlaması gibi iki bağ): kuralın önlediği bozulma bu bağda gerçekten olur; ilk açılışın
// veri yeri kartı klasörü reddeder ve içine hiçbir şey yazmaz; klasörü ayarlı terminal açılışta
// ulaşılamadı ekranını nedeniyle açar ve oradaki veritabanını okumak için bile açmaz.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/morvadelin.h"
#include "app/veri_yeri.h"
#include "core/ayar.h"
#include "core/yollar.h"
#include "destek/gui_test.h"
#include "destek/oldurme.h"
#include "destek/sshfs_sunucusu.h"
#include "platform/sistem.h"
#include "ui/kart.h"
#include "ui/tema.h"
#include "ui/uygulama.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;
using tk::Obj;

constexpr std::string_view KILITSIZ =
    "Bu paylaşım dosya kilitlerini diğer bilgisayarlara taşımıyor; veritabanı bozulur";

std::string dosya(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Kendi kapısında bekleyen SQLite bağlantısı (sqlite3 C arayüzü: programın katmanı değil, yalnızca
// dosya sisteminin kilitleri sınanır).
struct Baglanti {
  sqlite3* db = nullptr;
  explicit Baglanti(const fs::path& yol, int bekleme_ms) {
    sqlite3_open_v2(yol.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_busy_timeout(db, bekleme_ms);
  }
  ~Baglanti() { sqlite3_close(db); }
  int calistir(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
  std::string hata() const { return sqlite3_errmsg(db); }
};

class SshfsPaylasimTest : public test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    sunucu = std::make_unique<test::SshfsSunucusu>();
    if (!sunucu->eksik().empty()) GTEST_SKIP() << "!!! FUSE YOK (" << sunucu->eksik() << "): gerçek sshfs sınaması ATLANDI";
    ASSERT_EQ(sunucu->hata(), "");
    for (const char* ad : {"terminal_1", "terminal_2"}) {
      auto n = sunucu->bagla(ad);
      ASSERT_TRUE(n) << sunucu->hata();
      baglar.push_back(*n);
    }
  }
  void TearDown() override {
    if (uyg) uyg->destroy();
    if (y) olaylari_isle();
    uyg.reset();
    sunucu.reset();  // bağlar çözülür, sshd durur: test düşse de
    GuiTest::TearDown();
  }
  std::unique_ptr<test::SshfsSunucusu> sunucu;
  std::vector<fs::path> baglar;
  std::unique_ptr<Morvadelin> uyg;
};

// Kuralın dayanağı gerçek bağda: bir terminalin bağlantısı BEGIN EXCLUSIVE tutarken öteki bağdan
// gelen yazma beklemeden geçer (kilit sunucuya ulaşmaz). Aynı bağdaki ikinci bağlantı ise bekletilir:
// sınama kilidi görebiliyor. Platform kuralı bu bağı kilitleri taşımayan sayar.
TEST_F(SshfsPaylasimTest, KilitlerOburBagaUlasmaz) {
  const auto bag = platform::klasorun_bagi(baglar[0]);
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->tur, "fuse.sshfs");
  EXPECT_EQ(bag->kilit, platform::KilitDurumu::Ulasmaz);

  Baglanti a(baglar[0] / "ortak.db", 0);
  ASSERT_EQ(a.calistir("CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);"), SQLITE_OK) << a.hata();
  Baglanti ayni_bag(baglar[0] / "ortak.db", 300);
  EXPECT_EQ(ayni_bag.calistir("BEGIN EXCLUSIVE;"), SQLITE_BUSY) << "aynı bağda kilit görülmedi: sınama geçersiz";
  Baglanti obur(baglar[1] / "ortak.db", 3000);
  const int kod = obur.calistir("BEGIN EXCLUSIVE; INSERT INTO t VALUES (2); COMMIT;");
  EXPECT_EQ(kod, SQLITE_OK)
      << "öteki bağın yazması ilk bağın kilidinde bekletildi (" << obur.hata()
      << "): bu dosya sisteminde kilitler bağlar arasında taşınıyor, kural bu tür için gevşetilebilir";
  // İlk bağlantının kaydı artık bozuk bir dosyaya yazılır; sonucu ne olursa olsun kayıt güvende değildir.
  a.calistir("COMMIT;");
}

// İlk açılışın veri yeri kartında sshfs klasörü: "Devam" (gerçek tık) kırmızı satırda nedeni ve
// doğru bağlanışı söyler, kart açık kalır, ayar dosyasına ortak klasör yazılmaz, sunucuda hiçbir dosya
// açılmaz ya da oluşmaz.
TEST_F(SshfsPaylasimTest, VeriYeriKartiReddeder) {
  y->cagir({"tk", "scaling", 96.0 / 72.0});
  ortam().tema_bagla(y.get());
  auto ana = std::make_unique<ui::Uygulama>(*y);
  auto ana_ortami = std::make_unique<test::GuiOrtam>();
  ana_ortami->ana_pencere(ana.get());
  sahte.sayfalar.acilis = [&] {
    return std::shared_ptr<ui::Pencere>(ui::IcPencere::olustur(*ana, {{"-bg", Obj(ui::T::ZEMIN)}}));
  };
  auto hizmetler = std::make_unique<ui::Hizmetler>(sahte.hizmetler());
  const ui::AcilisOrtami o{y.get(), hizmetler.get()};
  ui::T::varsayilanlar(tk::Widget::kok(*y));
  y->cagir({"wm", "geometry", ".", "1088x646+0+0"});
  y->cagir({".", "configure", "-bg", Obj(ui::UygRenk::P_NAVY)});
  y->guncelle();
  fs::create_directories(sunucu->pay() / "veri");
  (void)sunucu->acilanlar();
  const fs::path ayar_dosyasi = core::yollar().AYAR_DOSYA;
  const std::string once = dosya(ayar_dosyasi);
  const std::string yol = (baglar[0] / "veri").string();

  std::string ileti, renk;
  bool acik_kaldi = false;
  y->after(0, [&] {
    const std::string kart = ana->ic_pencereler.back()->yol();
    auto ilk = [&](const std::string& sinif, std::string_view bas) {
      return bul([&](const std::string& w) {
        return y->cagir({"winfo", "class", w}).metin() == sinif &&
               y->cagir({w, "cget", "-text"}).metin().starts_with(bas);
      }, kart);
    };
    y->cagir({ilk("Radiobutton", "Başka bir bilgisayarda"), "invoke"});
    y->cagir({ilk("Entry", ""), "insert", 0, Obj(yol)});
    y->guncelle();
    EXPECT_TRUE(test::gercek_tikla(*y, ilk("Button", "Devam")));
    EXPECT_TRUE(bekle([&] { return !ilk("Label", KILITSIZ).empty(); }));
    const std::string etiket = ilk("Label", KILITSIZ);
    if (!etiket.empty()) {
      ileti = y->cagir({etiket, "cget", "-text"}).metin();
      renk = y->cagir({etiket, "cget", "-fg"}).metin();
    }
    acik_kaldi = !ana->ic_pencereler.empty();
    ekran_goruntusu("veri_yeri_sshfs");
    ana->ic_pencereler.back()->destroy();
  });
  EXPECT_EQ(veri_yeri_penceresi(o, VeriYeriHizmetleri{}), std::nullopt);
  EXPECT_TRUE(acik_kaldi);
  EXPECT_TRUE(ileti.starts_with(std::string(KILITSIZ) + ":\n" + yol + "\n\n")) << ileti;
  EXPECT_NE(ileti.find("sudo mount.cifs //127.0.0.1/PAYLASIM /mnt/morvadelin -o username=KULLANICI,uid=" +
                       std::to_string(::getuid()) + ",gid=" + std::to_string(::getgid())),
            std::string::npos)
      << ileti;
  EXPECT_EQ(renk, ui::T::TEHLIKE);
  EXPECT_EQ(dosya(ayar_dosyasi), once);
  EXPECT_EQ(sunucu->acilanlar(), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_empty(sunucu->pay() / "veri"));
  ana_ortami.reset();
  hizmetler.reset();
}

// Ortak klasörü sshfs bağında olan terminal açılırken: ana bilgisayardaki veritabanı (öteki
// terminallerin kullandığı) sshfs'ten hiç açılmaz; ulaşılamadı ekranı nedenini ve doğru bağlanışı
// söyler, "Programı Kapat" (gerçek tık) programı 0 ile bitirir, kapanışı da dosyaya dokunmaz; dosya
// bayt bayt aynı kalır.
TEST_F(SshfsPaylasimTest, AcilistaUlasilamadiEkraniVeritabaniAcilmaz) {
  const fs::path sunucudaki = sunucu->pay() / "morvadelin.db";
  {
    Baglanti kur(sunucudaki, 0);  // ana bilgisayar kendi diskinde kurmuş
    ASSERT_EQ(kur.calistir("CREATE TABLE askiler(id INTEGER PRIMARY KEY); INSERT INTO askiler VALUES (7);"), SQLITE_OK);
  }
  const std::string db_once = dosya(sunucudaki);
  ASSERT_TRUE(core::ayar_yerel_kaydet({{"ortak_klasor", baglar[0].string()}, {"veri_yeri_secildi", true}}));
  ortam().yollar(program_klasoru(), core::yollar().VD);
  ASSERT_EQ(core::yollar().DB_YOLU, baglar[0] / "morvadelin.db");
  (void)sunucu->acilanlar();

  std::vector<std::string> yazilar_;
  std::string kapat;
  std::function<void()> yokla = [&] {
    kapat = bul([&](const std::string& w) {
      return y->cagir({"winfo", "class", w}).metin() == "Button" &&
             y->cagir({w, "cget", "-text"}).metin() == "Programı Kapat" &&
             y->cagir({"winfo", "viewable", w}).metin() == "1";
    });
    if (kapat.empty()) {
      y->after(50, [&] { yokla(); });
      return;
    }
    y->guncelle();
    yazilar_ = yazilar("Label", ".", Sira::derinlik);
    ekran_goruntusu("ulasilamadi_sshfs");
    EXPECT_TRUE(test::gercek_tikla(*y, kapat));
  };
  y->after(0, [&] { yokla(); });
  uyg = std::make_unique<Morvadelin>(*y, nullptr);
  const auto d = uyg->kur();
  EXPECT_EQ(d.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(d.cikis_kodu, 0);
  // Programın ana işlevi gibi: kapanış işleri (kapanış yedeği) de veritabanına dokunmamalı.
  uyg->destroy();
  olaylari_isle();
  ASSERT_FALSE(kapat.empty()) << "ulaşılamadı ekranı açılmadı";
  auto var = [&](std::string_view bas) {
    return std::any_of(yazilar_.begin(), yazilar_.end(), [&](const std::string& s) { return s.starts_with(bas); });
  };
  EXPECT_TRUE(var("Kayıtların durduğu klasöre şu an ulaşılamıyor."));
  EXPECT_TRUE(var(baglar[0].string()));
  EXPECT_TRUE(var(std::string(KILITSIZ) + ".\n\n")) << ::testing::PrintToString(yazilar_);
  EXPECT_FALSE(var("Ana bilgisayarın açık olduğundan"));  // Dosya Yöneticisi'nin bağı da kilitsizdir
  EXPECT_EQ(sunucu->acilanlar(), std::vector<std::string>{});
  EXPECT_EQ(dosya(sunucudaki), db_once);
  for (const char* ek : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(sunucu->pay() / ("morvadelin.db" + std::string(ek))));
}


// Ana bilgisayar yazarken öldürüldü: sunucudaki dosyanın yanında sıcak bir geri alma günlüğü var ve
// paylaşılan ayarlar tablosu dolu. sshfs bağındaki terminal açılırken ulaşılamadı ekranını çizer (yalnız
// yerel ayar dosyasını okur): dosya sshfs'ten hiç açılmaz, günlük geri sarılmaz; sunucu tarafında
// (inotify) hiçbir dosya açılmaz, dosya da günlük de bayt bayt aynı kalır. Ana bilgisayar kendi
// açılışında günlüğü kendisi geri sarar.
TEST_F(SshfsPaylasimTest, SicakGunlukluDosyaUlasilamadiEkranindaAcilmaz) {
  const fs::path sunucudaki = sunucu->pay() / "morvadelin.db";
  {
    Baglanti kur(sunucudaki, 0);
    ASSERT_EQ(kur.calistir("CREATE TABLE askiler(id INTEGER PRIMARY KEY); INSERT INTO askiler VALUES (7);"
                           "CREATE TABLE ayarlar(anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL);"
                           "INSERT INTO ayarlar VALUES ('eczane_adi', '\"Deneme Eczanesi\"'), ('tema', '\"koyu\"');"),
              SQLITE_OK);
  }
  // Yazarken ölen ana bilgisayar: önbellek taşınca sayfalar dosyaya yazılır, günlük diskte kalır.
  const pid_t p = test::cocukta_baslat([&] {
    sqlite3* db = nullptr;
    sqlite3_open_v2(sunucudaki.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db,
                 "PRAGMA cache_size=2; BEGIN; CREATE TABLE yuk(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i + 1 FROM n WHERE i < 300) INSERT INTO yuk SELECT randomblob(3000) FROM n;"
                 "UPDATE askiler SET id = 8;",
                 nullptr, nullptr, nullptr);
    ::_exit(0);  // commit yok, kapanış yok: günlük sıcak kalır
  });
  int durum = 0;
  ASSERT_EQ(::waitpid(p, &durum, 0), p);
  const fs::path gunluk = sunucudaki.string() + "-journal";
  ASSERT_TRUE(fs::exists(gunluk)) << "sıcak günlük kurulamadı";
  const std::string db_once = dosya(sunucudaki), gunluk_once = dosya(gunluk);
  ASSERT_GT(gunluk_once.size(), 512u);
  ASSERT_TRUE(core::ayar_yerel_kaydet({{"ortak_klasor", baglar[0].string()}, {"veri_yeri_secildi", true}}));
  ortam().yollar(program_klasoru(), core::yollar().VD);
  (void)sunucu->acilanlar();

  std::string kapat;
  std::function<void()> yokla = [&] {
    kapat = bul([&](const std::string& w) {
      return y->cagir({"winfo", "class", w}).metin() == "Button" &&
             y->cagir({w, "cget", "-text"}).metin() == "Programı Kapat" &&
             y->cagir({"winfo", "viewable", w}).metin() == "1";
    });
    if (kapat.empty()) {
      y->after(50, [&] { yokla(); });
      return;
    }
    y->guncelle();
    ekran_goruntusu("ulasilamadi_sshfs_sicak_gunluk");
    EXPECT_TRUE(test::gercek_tikla(*y, kapat));
  };
  y->after(0, [&] { yokla(); });
  uyg = std::make_unique<Morvadelin>(*y, nullptr);
  const auto d = uyg->kur();
  EXPECT_EQ(d.sonuc, BaslangicSonucu::Kapat);
  uyg->destroy();
  olaylari_isle();
  ASSERT_FALSE(kapat.empty()) << "ulaşılamadı ekranı açılmadı";
  EXPECT_EQ(sunucu->acilanlar(), std::vector<std::string>{});
  EXPECT_EQ(dosya(sunucudaki), db_once);
  ASSERT_TRUE(fs::exists(gunluk)) << "günlük sshfs üzerinden geri sarıldı";
  EXPECT_EQ(dosya(gunluk), gunluk_once);
  // Ana bilgisayar kendi diskinde açınca günlük geri sarılır: öldürülen yazı hiç olmamış olur.
  Baglanti ana(sunucudaki, 0);
  ASSERT_EQ(ana.calistir("SELECT 1 FROM askiler WHERE id = 7;"), SQLITE_OK) << ana.hata();
  EXPECT_FALSE(fs::exists(gunluk));
}

}  // namespace
}  // namespace morvadelin::app
