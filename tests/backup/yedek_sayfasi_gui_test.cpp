// Yedek sayfası ve geri yükleme penceresi gerçek Tk üzerinde: veritabanı bilgisinin satırları,
// ikinci hedefin seçilip kaldırılması (yalnızca bu bilgisayarın anahtarı, yazılamazsa kırmızı satır),
// elle yedek ve bütünlük denetimi düğmeleri, geri yüklemenin onayı, sonucu ve tekliği.
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "backup/backup_yardim.h"
#include "backup/geri_yukleme.h"
#include "backup/yedek_sayfasi.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gui_test.h"
#include "destek/kapili_isler.h"
#include "ui/kart.h"
#include "ui/sayfa.h"
#include "ui/tema.h"

namespace morvadelin::backup::test {
namespace {

namespace fs = std::filesystem;

// Fixes the exact text of a list row, so the spacing in the expected strings counts as much as the
// values.
TEST(YedekSayfasiMetin, BinlikVeSatir) {
  // The pairs sit on both sides of each grouping step: 999 stays bare, 1234 gets its first comma,
  // and 1234567 needs two.
  const std::vector<std::pair<std::int64_t, std::string>> sayilar = {
      {0, "0"}, {999, "999"}, {1234, "1,234"}, {12345, "12,345"}, {1234567, "1,234,567"}};
  for (const auto& [n, metin] : sayilar) EXPECT_EQ(binlik(n), metin);

  YedekGirdisi g;
  std::tm tm{};
  // std::tm counts years from 1900 and months from zero, so 126 and 2 below mean March 2026.
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 5;
  tm.tm_hour = 9;
  tm.tm_min = 7;
  // With -1, mktime works out daylight saving itself. It reads the fields as local time, so 09:07
  // in the row holds in whatever time zone the test runs.
  tm.tm_isdst = -1;
  g.mtime = static_cast<double>(std::mktime(&tm));
  // 524288 / 1048576 = 0.5, so the row counts a megabyte as 1024 * 1024 bytes.
  g.boyut = 524288;
  g.hedef_etiketi = "Yerel";
  g.ad = "morvadelin_2026-03-05_0907_oto.db";
  EXPECT_EQ(yedek_satiri(g), "05.03.2026  09:07     0.5 MB   [Yerel]   otomatik yedek");
  // 157286400 / 1048576 = 150.0. The number is padded to eight characters in both rows ("     0.5"
  // and "   150.0"), which keeps the columns after it aligned.
  g.boyut = 157286400;
  // This name carries no date, yet the row still shows 05.03.2026 09:07: the time comes from
  // mtime, while the name decides only the kind of backup at the end of the row.
  g.ad = "morvadelin_x_geri_yukleme_oncesi.db";
  EXPECT_EQ(yedek_satiri(g), "05.03.2026  09:07   150.0 MB   [Yerel]   geri yükleme öncesi");
}

// The size and the counts come from two different files here, which shows that db_bilgisi_oku
// measures the path it is given but counts through the connection its callback opens.
TEST(YedekSayfasiMetin, DbBilgisi) {
  morvadelin::test::GeciciKlasor k;
  const fs::path boy = k.yol() / "boy.bin";
  // 1572864 = 1.5 * 1048576. The temporary stream closes at the end of the statement, so the full
  // size is on disk before it is measured.
  std::ofstream(boy, std::ios::binary) << std::string(1572864, '\0');
  const fs::path db = k.yol() / "sayim.db";
  {
    auto b = data::Baglanti::ac(db);
    b.betik_calistir("CREATE TABLE hastalar(id INTEGER); CREATE TABLE urun_katalogu(id INTEGER);");
    // The recursion starts at 1 and adds a row while n < 1234, so the last value is 1234 and
    // exactly 1234 rows go in, enough to need a comma in the output.
    b.betik_calistir(
        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<1234) "
        "INSERT INTO hastalar SELECT n FROM s;");
    b.betik_calistir(
        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM s WHERE n<999) "
        "INSERT INTO urun_katalogu SELECT n FROM s;");
    // The reader below opens a connection of its own, and that one sees committed rows only.
    b.commit();
  }
  // Askı tablosu yok: yalnızca onun satırı "—".
  const auto bilgi = db_bilgisi_oku(boy, [&] { return data::Baglanti::ac(db); });
  // A missing table is not an error for the whole text: it costs its own line the number, and the
  // other counts are still read.
  EXPECT_FALSE(bilgi.hata);
  EXPECT_EQ(bilgi.metin,
            "Dosya   : morvadelin.db  (1.5 MB)\nHasta   : 1,234\nAskı     : —\nÜrün    : 999");
  // Sayaç verilince askı satırı saymadan, onun okunan bağlantıdaki sayısıyla; atan sayaç yalnız kendi satırını "—" yapar.
  std::string sayacin_dosyasi;
  // The counter replaces the table count, so a number appears even though this database has no
  // such table.
  const auto sayacla = db_bilgisi_oku(boy, [&] { return data::Baglanti::ac(db); }, [&](data::Baglanti& b) {
    // SQLite owns the returned name and keeps it only as long as the connection is open, so it is
    // copied into a string that outlives the call.
    sayacin_dosyasi = sqlite3_db_filename(b.ham(), "main");
    return std::int64_t{1234567};
  });
  EXPECT_EQ(sayacla.metin,
            "Dosya   : morvadelin.db  (1.5 MB)\nHasta   : 1,234\nAskı     : 1,234,567\nÜrün    : 999");
  // SQLite reports an absolute path, so the expected one is made canonical before comparing. A
  // match proves the counter was handed the connection to sayim.db.
  EXPECT_EQ(fs::path(sayacin_dosyasi), fs::canonical(db));
  // The explicit return type is needed because a body that only throws would otherwise be deduced
  // as void.
  const auto atan = db_bilgisi_oku(boy, [&] { return data::Baglanti::ac(db); },
                                   [](data::Baglanti&) -> std::int64_t { throw std::runtime_error("sayılamadı"); });
  EXPECT_EQ(atan.metin, bilgi.metin);
  // Here the measured file itself is missing, and that does fail the whole text even though the
  // database can be opened. rfind from position 0 tests for a prefix, leaving the system's own
  // error wording free.
  const auto yok = db_bilgisi_oku(k.yol() / "yok.db", [&] { return data::Baglanti::ac(db); });
  EXPECT_TRUE(yok.hata);
  EXPECT_EQ(yok.metin.rfind("Bilgi okunamadı: ", 0), 0u) << yok.metin;
}

// Arka plan işleri testin elinde: başlatılanlar iş parçacığında koşar, test bitmeden beklenir.
class YedekSayfasiGuiTest : public morvadelin::test::GuiTest, public YedekHizmetleri {
 protected:
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }
  void SetUp() override {
    GuiTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this one has to stop
    // by itself before it touches the interpreter or the database.
    if (HasFatalFailure()) return;
    ortam().depo(std::make_shared<data::VeritabaniAyarDeposu>());
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
    auto con = data::db_baglan();
    // These two rows are the "Hasta   : 2" that later tests look for; changing their number breaks
    // those expectations.
    con.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Zeynep Çelik'), ('Ömer Şahin')");
    con.commit();
    sayfa_ortami_kur(std::nullopt, "900x900+0+0");
    // An administrator gets the restore window without an approval step; the test of that step
    // turns this off for itself.
    sahte.oturum.yonetici = true;
    sahte.sayfalar.ic = [this] { return ui::IcPencere::olustur(*uyg, {{"-bg", tk::Obj(ui::T::ZEMIN)}}); };
    // The fixture is itself the YedekHizmetleri given to Yedekler, so posted results and error
    // boxes come back through the overrides below, and jobs start through the gate in arka.
    yedekler = std::make_unique<Yedekler>(*this, YedekAyari{.is_baslat = arka.baslatici()});
  }
  void TearDown() override {
    // Jobs are finished first because they may still refer to the page and the windows. The page
    // goes before geri, whose raw pointer it was given, and yedekler goes last because both were
    // set up with access to it.
    arka.bitir();
    sayfa.reset();
    s.reset();
    geri.reset();
    // TearDown also runs after a SetUp that stopped early, when there may be no interpreter to
    // destroy.
    if (y) y->cagir({"destroy", "."});
    GuiTest::TearDown();
    yedekler.reset();
  }
  // YedekHizmetleri: satırlar gerçek yorumlayıcının gönderisiyle ana iş parçacığına.
  void sonra(int, std::function<void()>) override {}
  void gonder(std::function<void()> fn) override { y->gonderici()(std::move(fn)); }
  void balon_goster(Balon) override {}
  // Kept apart from the boxes in kutular(), so a test can check that neither route showed one.
  void hata_kutusu(const std::string& b, const std::string& m) override { kutular_yedek.push_back(b + ": " + m); }
  bool yetki_var(std::string_view) const override { return true; }
  void yedek_sayfasi_ac() override {}
  bool oto_yedek_acik() const override { return false; }
  void oto_yedek_kapat() override {}
  std::shared_ptr<std::timed_mutex> oto_yedek_kilit() const override { return nullptr; }


  // geri is built before the page because the page's bindings take its raw pointer. geri_fn is
  // handed over at construction, so a test that wants another restore function assigns it first
  // and then builds a new GeriYukleme.
  void ac(KlasorSec sec = {}) {
    geri = std::make_unique<GeriYukleme>(
        sahte.hizmetler(), GeriYuklemeBaglari{[this] { return yedekler->yedek_hedefleri(); }, geri_fn, arka.baslatici()});
    s = sayfa_kabugu("yedek", "Veritabanı Yedek");
    YedekSayfasiBaglari b{yedekler.get(), geri.get(), std::move(sec), {}, {}, {}, arka.baslatici(), {}};
    sayfa = YedekSayfasi::kur(*s, sahte.hizmetler(), b);
  }
  std::string metin(const tk::Widget& w) { return w.al("-text").metin(); }
  // A Tk text widget always ends in a newline of its own, so an empty log reads as "\n" and not as
  // an empty string.
  std::string gunluk_metni() { return sayfa->gunluk().komut("get", {"1.0", "end"}).metin(); }
  // Günlükte verilen metni içeren satırın renk etiketleri.
  std::string satir_etiketi(const tk::Widget& txt, const std::string& parca) {
    const auto yer = txt.komut("search", {parca, "1.0"}).metin();
    // "?" separates text that was not found from text that was found but carries no tag, which
    // would give an empty string.
    if (yer.empty()) return "?";
    // Tk returns every tag at that position as one list, so comparing with a single name also
    // demands that no other tag is there.
    return txt.komut("tag", {"names", yer}).metin();
  }

  std::unique_ptr<Yedekler> yedekler;
  std::unique_ptr<GeriYukleme> geri;
  std::function<fs::path(const fs::path&)> geri_fn;
  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<YedekSayfasi> sayfa;
  std::vector<std::string> kutular_yedek;
  // Arka plan okumaları: kapı kapalıyken bekler, açılınca iş parçacığında koşar.
  morvadelin::test::KapiliIsler arka;
};

TEST_F(YedekSayfasiGuiTest, BilgiArkaPlandaGelirIkinciHedefYalnizcaYerelAnahtara) {
  // The gate is closed before the page is built, so its first read has to wait and the "okunuyor"
  // text can be checked without a race.
  arka.kapat();
  std::string secilen = (klasor->yol() / "bulut").string();
  // The chooser captures secilen by reference; emptying the string later makes the same chooser
  // act like a cancelled dialog.
  ac([&](const std::string&, const std::string& baslik) {
    EXPECT_EQ(baslik, "İkinci yedek klasörünü seçin");
    return secilen;
  });
  EXPECT_EQ(metin(sayfa->oto_etiketi()).rfind("Son otomatik yedek:  ", 0), 0u);
  EXPECT_EQ(metin(sayfa->bilgi_etiketi()), "DB bilgisi okunuyor…");
  EXPECT_EQ(metin(sayfa->ikinci_etiketi()), "2.  — seçilmedi —");
  EXPECT_EQ(gunluk_metni(), "\n");
  arka.ac();
  ASSERT_TRUE(bekle([&] { return sayfa->bilgi_sayisi() == 1; }));
  EXPECT_NE(metin(sayfa->bilgi_etiketi()).find("Hasta   : 2"), std::string::npos) << metin(sayfa->bilgi_etiketi());
  EXPECT_EQ(sayfa->bilgi_etiketi().al("-fg").metin(), ui::T::YAZI);

  tikla(dugme("📂  2. yedek yolunu seç"));
  EXPECT_EQ(metin(sayfa->ikinci_etiketi()), "2.  " + secilen);
  EXPECT_NE(gunluk_metni().find("📂 İkinci hedef: " + secilen), std::string::npos);
  EXPECT_EQ(sahte.ayarlar.yerel["yedek_klasor_2"], secilen);
  // contains is used because indexing could create the very key whose absence is being checked.
  EXPECT_FALSE(sahte.ayarlar.ortak.contains("yedek_klasor_2"));

  // Yazılamayan ayar: ekranda eski değer kalır, günlükte kırmızı satır.
  sahte.ayarlar.yerel_yazilir = false;
  tikla(dugme("Kaldır"));
  EXPECT_EQ(metin(sayfa->ikinci_etiketi()), "2.  " + secilen);
  EXPECT_EQ(satir_etiketi(sayfa->gunluk(), "kaldırılamadı"), "kirmizi");
  sahte.ayarlar.yerel_yazilir = true;
  tikla(dugme("Kaldır"));
  EXPECT_EQ(metin(sayfa->ikinci_etiketi()), "2.  — seçilmedi —");
  EXPECT_EQ(sahte.ayarlar.yerel["yedek_klasor_2"], "");

  // Vazgeçilen seçim hiçbir şey değiştirmez; boşluklardan ibaret değer seçilmemiş sayılır.
  secilen = "";
  // Comparing the whole log before and after shows that a cancelled choice writes no line at all,
  // not even a neutral one.
  const auto once = gunluk_metni();
  tikla(dugme("📂  2. yedek yolunu seç"));
  EXPECT_EQ(gunluk_metni(), once);
  // The value is changed behind the page's back, so tazele is needed to make the page read it
  // again.
  sahte.ayarlar.yerel["yedek_klasor_2"] = "   ";
  sayfa->tazele();
  EXPECT_EQ(metin(sayfa->ikinci_etiketi()), "2.  — seçilmedi —");
}

// Giriş kartı açıkken okunan bilgiyle sayfa ilk çiziminde sayıları gösterir ("okunuyor" yok); aynı
// kalan bilginin yeniden okuması etikete dokunmaz, değişeni yazılır.
TEST_F(YedekSayfasiGuiTest, OncedenOkunanBilgiIlkCizimdeAyniKalanEtiketeDokunmaz) {
  geri = std::make_unique<GeriYukleme>(
      sahte.hizmetler(), GeriYuklemeBaglari{[this] { return yedekler->yedek_hedefleri(); }, geri_fn, arka.baslatici()});
  YedekBolumu bolum(sahte.hizmetler(),
                    YedekSayfasiBaglari{yedekler.get(), geri.get(), {}, {}, {}, {}, arka.baslatici(), {}});
  // The reading starts while no page exists yet; its result has to be kept by the section until
  // kur draws one.
  bolum.isit();
  arka.bitir();
  // The warm-up's answer arrives as exactly one posted call, and it must have been delivered
  // before the page is built or the first drawing would have nothing to show.
  ASSERT_EQ(sahte.zamanlama.gonderileni_bekle(), 1u);

  // With the gate closed, the page's own read cannot finish, so numbers seen at the first drawing
  // can only come from the warm-up.
  arka.kapat();
  s = sayfa_kabugu("yedek", "Veritabanı Yedek");
  bolum.kur(*s, {});
  sayfa = bolum.sayfa();
  ASSERT_TRUE(sayfa);
  const std::string ilk = metin(sayfa->bilgi_etiketi());
  EXPECT_NE(ilk.find("Hasta   : 2"), std::string::npos) << ilk;
  EXPECT_EQ(sayfa->bilgi_etiketi().al("-fg").metin(), ui::T::YAZI);
  // Sayfanın kendi okuması aynı bilgiyi getirir: etiket yeniden yazılmaz (testin işareti kalır).
  sayfa->bilgi_etiketi().ayarla("-text", tk::Obj("işaret"));
  arka.ac();
  ASSERT_TRUE(bekle([&] { return sayfa->bilgi_sayisi() == 1; }));
  // The marker survives although it differs from the text just read, so the new information is
  // compared with the last known information and not with what the label shows. The count still
  // rises for a read that changes nothing.
  EXPECT_EQ(metin(sayfa->bilgi_etiketi()), "işaret");

  // Değişen bilgi yazılır; önceden okunan bir kez kullanılmıştı, yeni sayfa yine "okunuyor"la açılır.
  auto con = data::db_baglan();
  con.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Ali Veli')");
  con.commit();
  sayfa->tazele();
  ASSERT_TRUE(bekle([&] { return sayfa->bilgi_sayisi() == 2; }));
  EXPECT_NE(metin(sayfa->bilgi_etiketi()).find("Hasta   : 3"), std::string::npos) << metin(sayfa->bilgi_etiketi());
  arka.kapat();
  auto s2 = sayfa_kabugu("yedek", "Veritabanı Yedek");
  // A second page from the same section starts without numbers, which shows that the first kur
  // used up the warmed result.
  bolum.kur(*s2, {});
  EXPECT_EQ(metin(bolum.sayfa()->bilgi_etiketi()), "DB bilgisi okunuyor…");
  // The read held by the gate has to end before bolum and s2, both local to this test, go out of
  // scope.
  arka.bitir();
}

TEST_F(YedekSayfasiGuiTest, YedekAlVeButunlukDugmeleri) {
  arka.kapat();
  ac();
  // Opening the gate lets the page's first read go, and closing it again holds the next job, so
  // the count of waiting jobs below covers the backup alone.
  arka.ac();
  arka.kapat();
  tikla(sayfa->yedek_dugmesi());
  EXPECT_EQ(metin(sayfa->yedek_dugmesi()), "⏳ Yedekleniyor…");
  EXPECT_EQ(sayfa->yedek_dugmesi().al("-state").metin(), "disabled");
  sayfa->yedekle();  // ikinci tık: kilitli düğme yeni iş başlatmaz
  // One waiting job after two requests: the direct call to yedekle was refused by the state of the
  // button, not merely by Tk ignoring a click.
  EXPECT_EQ(arka.bekleyen(), 1u);
  arka.ac();
  ASSERT_TRUE(bekle([&] { return metin(sayfa->yedek_dugmesi()) == "💾  Yedek Al"; }, 20000));
  EXPECT_NE(gunluk_metni().find("🔍 Bütünlük kontrolü: sağlam (ok)"), std::string::npos) << gunluk_metni();
  EXPECT_EQ(sayfa->yedek_dugmesi().al("-state").metin(), "normal");

  tikla(sayfa->butunluk_dugmesi());
  EXPECT_NE(gunluk_metni().find("🔍 Bütünlük kontrolü başladı (birkaç saniye sürebilir)…"), std::string::npos);
  ASSERT_TRUE(bekle([&] { return metin(sayfa->butunluk_dugmesi()) == "🔍  Bütünlük Kontrol"; }, 20000));
  EXPECT_EQ(satir_etiketi(sayfa->gunluk(), "✅ Veritabanı sağlam (ok)"), "yesil");

  // Bozuk veritabanı: kırmızı satır, kutu yok.
  arka.bitir();
  // The jobs were finished just before, so nothing is still reading the file while it is being
  // damaged.
  dizini_boz(core::yollar().DB_YOLU);
  tikla(sayfa->butunluk_dugmesi());
  ASSERT_TRUE(bekle([&] { return metin(sayfa->butunluk_dugmesi()) == "🔍  Bütünlük Kontrol"; }, 20000));
  EXPECT_EQ(satir_etiketi(sayfa->gunluk(), "⚠️ Sorun: "), "kirmizi") << gunluk_metni();
  EXPECT_TRUE(kutular().empty());
  EXPECT_TRUE(kutular_yedek.empty());
}

// The phases build on each other: the backup made in the second one supplies the list row for all
// later ones. Widgets are looked up again whenever a window is reopened, since the old paths die
// with their window.
TEST_F(YedekSayfasiGuiTest, GeriYuklemeOnayiSonucuVeTekligi) {
  ac();
  // Hiç yedek yok: yer tutucu satır, düğme ve liste kapalı.
  geri->ac();
  auto pen = geri->pencere();
  ASSERT_TRUE(pen);
  const auto liste = bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, pen->yol());
  const auto dugme_geri = dugme("↩️  Geri Yükle", pen->yol());
  EXPECT_EQ(tk::Widget(*y, liste).komut("get", {0}).metin(), "  (hiç yedek bulunamadı)");
  EXPECT_EQ(secenek(dugme_geri, "-state"), "disabled");
  EXPECT_EQ(secenek(liste, "-state"), "disabled");
  pen->destroy();

  // Personel: önce yönetici onayı.
  sahte.oturum.yonetici = false;
  // Makes the file that the list will offer; bitir then waits for the job and olaylari_isle
  // delivers what it posted.
  yedekler->db_yedek_calistir();
  arka.bitir();
  olaylari_isle();
  geri->ac();
  // Without administrator rights ac only asks for approval. The window appears when the stored
  // callback is run below.
  EXPECT_FALSE(geri->pencere());
  EXPECT_EQ(sahte.oturum.onay_adlari.back(), "Yedekten geri yükleme");
  sahte.oturum.bekleyen_onay();
  pen = geri->pencere();
  ASSERT_TRUE(pen);
  const auto liste2 = bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, pen->yol());
  const auto dugme2 = dugme("↩️  Geri Yükle", pen->yol());
  const tk::Widget lb(*y, liste2);
  EXPECT_EQ(lb.komut("size").metin(), "1");

  tikla(dugme2);
  ASSERT_FALSE(kutular().empty());
  EXPECT_EQ(kutular().back().baslik, "Seçim yok");
  EXPECT_EQ(kutular().back().metin, "Lütfen listeden bir yedek seçin.");

  lb.komut("selection", {"set", 0});
  // The answer has to be queued before the click, because the question is asked and answered while
  // the click is being handled.
  sonraki_cevap("no");
  tikla(dugme2);
  EXPECT_EQ(kutular().back().baslik, "Geri yüklensin mi?");
  // The default is "no", so pressing Enter by habit does not replace the live data.
  EXPECT_EQ(kutular().back().varsayilan, "no");
  EXPECT_EQ(secenek(dugme2, "-state"), "normal");

  // Geri yükleme süredururken pencere kapanıp yeniden açılır: ikinci geri yükleme reddedilir.
  std::mutex km;
  std::condition_variable kcv;
  bool birak = false;
  geri_fn = [&](const fs::path& p) {
    std::unique_lock k(km);
    kcv.wait(k, [&] { return birak; });
    return fs::path(p.parent_path() / "morvadelin_x_geri_yukleme_oncesi.db");
  };
  geri = std::make_unique<GeriYukleme>(
      sahte.hizmetler(), GeriYuklemeBaglari{[this] { return yedekler->yedek_hedefleri(); }, geri_fn, arka.baslatici()});
  sahte.oturum.yonetici = true;
  geri->ac();
  pen = geri->pencere();
  auto lb3 = tk::Widget(*y, bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, pen->yol()));
  lb3.komut("selection", {"set", 0});
  sonraki_cevap("yes");
  tikla(dugme("↩️  Geri Yükle", pen->yol()));
  EXPECT_TRUE(geri->suruyor());
  EXPECT_NE(dugme("⏳ Geri yükleniyor…", pen->yol()), "");
  // Only the window goes away; the running state belongs to the GeriYukleme object, which is why
  // the window opened next still refuses a second restore.
  pen->destroy();
  geri->ac();
  pen = geri->pencere();
  ASSERT_TRUE(pen);
  lb3 = tk::Widget(*y, bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, pen->yol()));
  lb3.komut("selection", {"set", 0});
  // Exactly one more box is expected: the refusal comes instead of the confirmation question, so
  // no answer is queued for this click.
  const auto kutu_sayisi = kutular().size();
  tikla(dugme("↩️  Geri Yükle", pen->yol()));
  ASSERT_EQ(kutular().size(), kutu_sayisi + 1);
  EXPECT_EQ(kutular().back().baslik, "Geri yükleme sürüyor");
  {
    // The flag is set under the mutex, since otherwise the worker could test it, miss the
    // notification and sleep on.
    std::lock_guard k(km);
    birak = true;
  }
  kcv.notify_all();
  ASSERT_TRUE(bekle([&] { return !geri->suruyor(); }));
  // suruyor can turn false while events are still queued; handling them now means a stray box
  // would show up in the count below.
  olaylari_isle();
  // Kapanmış pencereye giden sonuç atıldı; yeni pencerede hiçbir kutu ve hata yok.
  EXPECT_EQ(kutular().size(), kutu_sayisi + 1);
  EXPECT_TRUE(hatalar.empty());

  // Bu pencereden başarılı geri yükleme ve başarısız olan.
  const auto dugme4 = dugme("↩️  Geri Yükle", pen->yol());
  sonraki_cevap("yes");
  tikla(dugme4);
  ASSERT_TRUE(bekle([&] { return !kutular().empty() && kutular().back().baslik == "Geri yüklendi"; }));
  // The result box can appear before the controls are unlocked, so the button gets a wait of its
  // own.
  ASSERT_TRUE(bekle([&] { return secenek(dugme4, "-state") == "normal"; }));
  const auto log_w =
      tk::Widget(*y, bul([&](const std::string& w) { return sinif(w) == "Text"; }, pen->yol()));
  const auto log = log_w.komut("get", {"1.0", "end"}).metin();
  EXPECT_NE(log.find("✅ Geri yükleme tamamlandı."), std::string::npos);
  EXPECT_NE(log.find("   morvadelin_x_geri_yukleme_oncesi.db"), std::string::npos);

  // Bozuk yedek: kırmızı satır, hata kutusu, denetimler yeniden açık.
  pen->destroy();
  geri_fn = [](const fs::path&) -> fs::path { throw YedekBozuk("Yedek dosyası bozuk: deneme"); };
  geri = std::make_unique<GeriYukleme>(
      sahte.hizmetler(), GeriYuklemeBaglari{[this] { return yedekler->yedek_hedefleri(); }, geri_fn, arka.baslatici()});
  geri->ac();
  pen = geri->pencere();
  tk::Widget(*y, bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, pen->yol()))
      .komut("selection", {"set", 0});
  const auto dugme5 = dugme("↩️  Geri Yükle", pen->yol());
  sonraki_cevap("yes");
  tikla(dugme5);
  // back() needs no check for emptiness here, because the boxes of the earlier phases are still in
  // the list.
  ASSERT_TRUE(bekle([&] { return kutular().back().baslik == "Geri yüklenemedi"; }));
  EXPECT_EQ(kutular().back().metin, "Yedek dosyası bozuk: deneme");
  ASSERT_TRUE(bekle([&] { return secenek(dugme5, "-state") == "normal"; }));
  const auto log5 = tk::Widget(*y, bul([&](const std::string& w) { return sinif(w) == "Text"; }, pen->yol()));
  EXPECT_EQ(satir_etiketi(log5, "❌ Geri yükleme başarısız: Yedek dosyası bozuk: deneme"), "kirmizi");

  // Kütüphanenin çok satırlı çıktısı kutuyu ekrandan taşırmaz: kutuda ilk satır ve kısa not.
  std::string uzun = "database disk image is malformed";
  // Together with the first line this makes 301 lines, of which the box may show only the first.
  for (int i = 0; i < 300; ++i) uzun += "\nPage " + std::to_string(i) + " is never used";
  geri_fn = [uzun](const fs::path&) -> fs::path { throw std::runtime_error(uzun); };
  pen->destroy();
  geri = std::make_unique<GeriYukleme>(
      sahte.hizmetler(), GeriYuklemeBaglari{[this] { return yedekler->yedek_hedefleri(); }, geri_fn, arka.baslatici()});
  geri->ac();
  pen = geri->pencere();
  tk::Widget(*y, bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, pen->yol()))
      .komut("selection", {"set", 0});
  const auto kutu_sayisi6 = kutular().size();
  sonraki_cevap("yes");
  tikla(dugme("↩️  Geri Yükle", pen->yol()));
  // The previous phase ended with a box of the same title, so the title alone could match too
  // early. The click adds the question and then the result: from 8 boxes it goes to 9 and then 10,
  // and only 10 > 8 + 1 passes.
  ASSERT_TRUE(bekle([&] { return kutular().size() > kutu_sayisi6 + 1 && kutular().back().baslik == "Geri yüklenemedi"; }));
  EXPECT_EQ(kutular().back().metin, "database disk image is malformed\n\nAyrıntı günlüğe yazıldı.");
}

// "Geri yüklendi" kutusunun son cümlesi pencereyi açana göre: açılışta açılan pencere kapanınca program
// geri yüklenen veriyle açılır, "yeniden açın" yalnız programın içinden açılan pencerede doğrudur.
TEST_F(YedekSayfasiGuiTest, GeriYuklendiKutusuPencereyiAcanaGoreSoyler) {
  yedekler->db_yedek_calistir();
  arka.bitir();
  olaylari_isle();
  geri_fn = [](const fs::path& p) { return fs::path(p.parent_path() / "morvadelin_x_geri_yukleme_oncesi.db"); };
  const std::pair<GeriYukleme::Acan, std::string_view> durumlar[] = {
      {GeriYukleme::Acan::Program, "Değişikliklerin her yerde görünmesi için programı kapatıp yeniden açmanız önerilir."},
      {GeriYukleme::Acan::Acilis, "Bu pencereyi kapatınca program geri yüklenen verilerle açılır."}};
  for (const auto& [acan, son] : durumlar) {
    SCOPED_TRACE(son);
    geri = std::make_unique<GeriYukleme>(
        sahte.hizmetler(), GeriYuklemeBaglari{[this] { return yedekler->yedek_hedefleri(); }, geri_fn, arka.baslatici()});
    geri->ac(false, acan);
    auto pen = geri->pencere();
    ASSERT_TRUE(pen);
    tk::Widget(*y, bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, pen->yol()))
        .komut("selection", {"set", 0});
    sonraki_cevap("yes");
    tikla(dugme("↩️  Geri Yükle", pen->yol()));
    // In the second round a result box from the first is already there, but the click puts this
    // round's question after it, so the wait cannot end on the old one.
    ASSERT_TRUE(bekle([&] { return !kutular().empty() && kutular().back().baslik == "Geri yüklendi"; }));
    EXPECT_TRUE(kutular().back().metin.ends_with(son)) << kutular().back().metin;
    // Checks both directions: the advice to reopen must be present for Program and absent for
    // Acilis.
    EXPECT_EQ(kutular().back().metin.find("yeniden aç") != std::string::npos, acan == GeriYukleme::Acan::Program);
    // No job may still be running when the window is destroyed and the next round replaces geri.
    arka.bitir();
    pen->destroy();
  }
}

// Kısalmış canlı veritabanı gerçek geri yüklemeyle: bozuk dosyanın adı ve yeri söylenir, pencerenin
// listesinde az önce ayrılan dosya görünür, sayfanın bilgisi geri yüklenen veriyle tazelenir.
TEST_F(YedekSayfasiGuiTest, BozukCanliGeriYuklenirListeVeBilgiTazelenir) {
  ac();
  ASSERT_TRUE(bekle([&] { return sayfa->bilgi_sayisi() == 1; }));
  yedekler->db_yedek_calistir();
  arka.bitir();
  olaylari_isle();
  {
    auto con = data::db_baglan();
    // This third patient exists only in the live file, so a count of 2 after the restore proves
    // that the data came from the backup.
    con.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Can Demir')");
    con.commit();
  }
  const fs::path canli = core::yollar().DB_YOLU;
  // Keeps the first 12288 bytes, so the SQLite header stays while the later content is gone.
  const std::string kisa = dosya_oku(canli).substr(0, 3 * 4096);
  dosya_yaz(canli, kisa);
  sayfa->tazele();
  ASSERT_TRUE(bekle([&] { return sayfa->bilgi_sayisi() == 2; }));
  // A failed read still counts as a completed one, so the wait above ends, but the old number must
  // not stay on the screen.
  EXPECT_EQ(metin(sayfa->bilgi_etiketi()).find("Hasta   : 2"), std::string::npos) << metin(sayfa->bilgi_etiketi());

  geri->ac();
  auto pen = geri->pencere();
  ASSERT_TRUE(pen);
  const tk::Widget lb(*y, bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, pen->yol()));
  ASSERT_EQ(lb.komut("size").metin(), "1");
  lb.komut("selection", {"set", 0});
  sonraki_cevap("yes");
  const auto dugme_geri = dugme("↩️  Geri Yükle", pen->yol());
  tikla(dugme_geri);
  ASSERT_TRUE(bekle([&] { return !kutular().empty() && kutular().back().baslik == "Geri yüklendi"; }, 20000));
  ASSERT_TRUE(bekle([&] { return secenek(dugme_geri, "-state") == "normal"; }));

  std::string ayrilan;
  for (const auto& ad : adlar(core::yollar().YEDEK_KLASOR))
    if (ad.ends_with(BOZUK_CANLI_EKI)) ayrilan = (core::yollar().YEDEK_KLASOR / ad).string();
  ASSERT_FALSE(ayrilan.empty());
  // Byte equality shows that the damaged file was set aside as it was, with no attempt to repair
  // it on the way.
  EXPECT_EQ(dosya_oku(ayrilan), kisa);
  EXPECT_NE(kutular().back().metin.find("Canlı veritabanı bozuktu ve kopyalanamadı; bozuk dosya olduğu gibi saklandı:\n" +
                                        ayrilan),
            std::string::npos)
      << kutular().back().metin;
  const tk::Widget log(*y, bul([&](const std::string& w) { return sinif(w) == "Text"; }, pen->yol()));
  EXPECT_EQ(satir_etiketi(log, "⚠️ Canlı veritabanı bozuktu; olduğu gibi saklandı:"), "kirmizi");
  EXPECT_NE(log.komut("get", {"1.0", "end"}).metin().find("   " + ayrilan), std::string::npos);

  // Liste yeniden okundu: ayrılan dosya "geri yükleme öncesi" olarak görünür.
  ASSERT_EQ(lb.komut("size").metin(), "2");
  EXPECT_NE(lb.komut("get", {0, "end"}).metin().find("geri yükleme öncesi"), std::string::npos);

  // At least three, not exactly three, since more than one refresh may follow the restore; the
  // text is then waited for separately.
  ASSERT_TRUE(bekle([&] { return sayfa->bilgi_sayisi() >= 3; }));
  ASSERT_TRUE(bekle([&] { return metin(sayfa->bilgi_etiketi()).find("Hasta   : 2") != std::string::npos; }))
      << metin(sayfa->bilgi_etiketi());
  // 0 and not "—": the table exists in the restored database and is empty, so it was really
  // counted.
  EXPECT_NE(metin(sayfa->bilgi_etiketi()).find("Askı     : 0"), std::string::npos) << metin(sayfa->bilgi_etiketi());
  EXPECT_EQ(sayfa->bilgi_etiketi().al("-fg").metin(), ui::T::YAZI);
}

}  // namespace
}  // namespace morvadelin::backup::test
