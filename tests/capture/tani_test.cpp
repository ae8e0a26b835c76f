// Tanı raporu sahte pencerelerden, sahte saatten ve sahte ortamdan: altın metin, dosya adı, dosyanın
// yerine konarak yazılması, yazılamayan klasör ve takılan paylaşım.
#include "capture/tani.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "core/gunluk.h"
#include "destek/gecici.h"
#include "destek/ortam.h"
#include "platform/sahte.h"

namespace morvadelin::capture {
namespace {

namespace fs = std::filesystem;

// Only pid 500 counts as elevated; every other pid gets Hayir, pid 0 included. The golden text
// still expects "?" for the window with pid 0, so that mark has to come from tani_metni and not
// from this answer.
struct SahteYukseltme : YukseltmeSorgusu {
  Yukseltme sor(pid_t pid) override { return pid == 500 ? Yukseltme::Evet : Yukseltme::Hayir; }
};

// Raporun saatleri yerel saatle yazılır: test UTC'de çalışır, sonra eski dilime döner.
class UtcDilimi {
 public:
  UtcDilimi() {
    // The value is copied because the pointer from getenv may stop being valid once setenv changes
    // the variable. A null result leaves eski_ empty.
    if (const char* e = std::getenv("TZ")) eski_ = e;
    setenv("TZ", "UTC", 1);
    // The C library keeps its own zone state; tzset makes it take up the changed TZ.
    tzset();
  }
  ~UtcDilimi() {
    // An unset TZ and an empty one are different settings, so the variable is removed only when
    // there was none before. The environment must be put back before tzset reads it.
    if (eski_)
      setenv("TZ", eski_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> eski_;
};

// Binary mode keeps the line endings exact for comparison. A file that can't be opened gives an
// empty string, which fails against the expected text.
std::string oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

platform::YabanciPencere pencere(platform::PencereNo no, std::string baslik, std::string sinif, bool gorunur,
                                 pid_t pid) {
  platform::YabanciPencere p;
  p.no = no;
  p.baslik = std::move(baslik);
  p.sinif = std::move(sinif);
  p.gorunur = gorunur;
  p.pid = pid;
  return p;
}

TEST(TaniRaporu, AltinMetin) {
  UtcDilimi utc;
  platform::SahteMasaustu m;
  m.yabancilar = {
      pencere(0x10, "ECZANEM Otomasyon", "TAnaForm", true, 500),
      pencere(0x20, "Firefox", "firefox", true, 600),  // listelenmez
      pencere(0x30, "Medula Eczane", "Medula", false, 0),
      pencere(0x40, "medula " + std::string(60, 'x'), "X", true, 7),
  };
  // Ten more matching windows push the list past what the report prints.
  for (int i = 1; i <= 10; ++i) m.yabancilar.push_back(pencere(0x100 + i, "Medula " + std::to_string(i), "K", true, 7));
  m.altlar[0x10] = {pencere(0x11, "", "Internet Explorer_Server", true, 500),
                    pencere(0x12, "Medula - 12345678901 AYŞE", "Chrome_WidgetWin_1", false, 500),
                    pencere(0x13, "Araç çubuğu", "TPanel", true, 500)};
  // Yalnızca "medula" ile eşleşen üst pencerenin içine bakılmaz.
  m.altlar[0x30] = {pencere(0x31, "medula iç", "Internet Explorer_Server", true, 0)};

  TaniGirdisi g;
  g.zaman = 1798300800.75;
  g.makine = "TEZGAH-1";
  g.surum = "1.22.0";
  g.personel = "Ayşe";
  g.oto_acik = true;
  g.yetki = false;
  g.kendi_pid = 42;
  g.pencereler = tani_pencereleri(m);
  // Thirteen top windows (all but Firefox) and two children of 0x10 make 15. The "TPanel" child is
  // left out, and so is the child of 0x30. The list isn't shortened at this stage: the cut to 12
  // printed entries happens in tani_metni.
  ASSERT_EQ(g.pencereler.size(), 15u);
  g.edge_aday = std::size_t{3};
  g.ie_aday = 2;
  g.isci = true;
  g.son_tur = TaniSonTur{g.zaman - 5, 2, 4567, true};
  // Ages are cut, not rounded: 90.9 s prints as 90. The clock time comes from the exact value:
  // 16:00:00.75 less 90.9 s is 15:58:29.85, printed as 15:58:29.
  g.okuma_hata = std::pair<double, std::string>{g.zaman - 90.9, "zaman aşımı 1234567890"};
  g.son_balon = g.zaman - 61.2;
  SahteYukseltme yk;

  // Long digit runs are masked one for one, so the 11 digits in the child's title become 11 #
  // signs, while short numbers such as "Medula 7" stay. The long title is cut to 50 characters:
  // "medula " (7) and 43 x.
  std::string beklenen =
      "Morvadelin — oto yakalama tanı raporu\r\n"
      "Zaman      : 26.12.2026 16:00:00 (0 sn önce)\r\n"
      "Makine     : TEZGAH-1\r\n"
      "Sürüm      : 1.22.0  (kaynak)\r\n"
      "Personel   : Ayşe\r\n"
      "Oto açık   : evet\r\n"
      "Askı yetki : HAYIR\r\n"
      "Askı yön.  : hayır\r\n"
      "Pencereler:\r\n"
      "   üst TAnaForm 'ECZANEM Otomasyon' görünür=evet yönetici=EVET\r\n"
      "     iç Internet Explorer_Server '' görünür=evet yönetici=EVET\r\n"
      "     iç Chrome_WidgetWin_1 'Medula - ########### AYŞE' görünür=hayır yönetici=EVET\r\n"
      "   üst Medula 'Medula Eczane' görünür=hayır yönetici=?\r\n"
      "   üst X 'medula " +
      std::string(43, 'x') + "' görünür=evet yönetici=hayır\r\n";
  // Five window lines stand above, so these seven bring the total to 12; "Medula 8" to "Medula 10"
  // must not appear.
  for (int i = 1; i <= 7; ++i) beklenen += "   üst K 'Medula " + std::to_string(i) + "' görünür=evet yönetici=hayır\r\n";
  beklenen +=
      "Edge aday  : 3\r\n"
      "IE aday    : 2\r\n"
      "UIA        : çalışıyor\r\n"
      "Son okuma  : 26.12.2026 15:59:55 (5 sn önce) · aday 2 · 4567 karakter · tetik VAR\r\n"
      "Okuma hata : 26.12.2026 15:58:29 (90 sn önce) · zaman aşımı ##########\r\n"
      "Son tetik  : hiç\r\n"
      "Son balon  : 26.12.2026 15:58:59 (61 sn önce)\r\n";
  EXPECT_EQ(tani_metni(g, yk), beklenen);

  // Pencere yokken, ad yokken, Edge sayımı hata verince ve UIA hatası işçiye baskınken.
  TaniGirdisi bos;
  bos.zaman = g.zaman;
  bos.oto_acik = false;
  // The error text is cut to 100 characters: the opening words take 18 and leave room for 82 e's.
  // The "ş" counts as one although it takes two bytes in UTF-8.
  bos.edge_aday = std::string("erişim reddedildi ") + std::string(120, 'e');
  bos.isci = true;
  bos.uia_hata = "kurulamadı";
  bos.uia_ilk_hata = "tanımlar yok";
  const std::string m2 = tani_metni(bos, yk);
  // The last fragment runs unbroken from "Pencereler" to "Son balon", so it also fixes the order
  // of those lines and that nothing stands between them.
  for (const std::string& parca : std::vector<std::string>{
           "Makine     : ?\r\n", "Personel   : —\r\n", "Oto açık   : HAYIR\r\n",
        "Pencereler:\r\n   (Eczanem / Medula penceresi yok)\r\nEdge aday  : hata erişim reddedildi " +
            std::string(100 - 18, 'e') + "\r\nIE aday    : 0\r\nUIA        : HATA kurulamadı\r\nUIA ilk    : tanımlar yok\r\n"
            "Son tetik  : hiç\r\nSon balon  : hiç\r\n"})
    EXPECT_NE(m2.find(parca), std::string::npos) << parca << "\n" << m2;
  // A missing last read or read error drops its whole line, unlike the trigger and balloon lines,
  // which stay and say "hiç".
  EXPECT_EQ(m2.find("Son okuma"), std::string::npos);
  EXPECT_EQ(m2.find("Okuma hata"), std::string::npos);
}

TEST(TaniRaporu, DosyaAdi) {
  // A missing name falls back to "makine", but an empty one stays empty. Each character outside
  // the kept set becomes one underscore: "ı." gives two, though "ı" is two bytes long.
  struct Ornek {
    std::optional<std::string> ad;
    const char* dosya;
  } ornekler[] = {
      {std::nullopt, "oto_makine.txt"},
      {"KASA-2_a", "oto_KASA-2_a.txt"},
      {"Kasa Bilgisayarı.yerel", "oto_Kasa_Bilgisayar__yerel.txt"},
      {"", "oto_.txt"},
  };
  for (const auto& o : ornekler) EXPECT_EQ(tani_dosya_adi(o.ad), o.dosya);
}

TEST(TaniRaporu, DosyaYerineKonurYazilamayanKlasorSessiz) {
  morvadelin::test::GeciciKlasor k;
  morvadelin::test::Ortam ortam;
  ortam.gunluk(k.yol() / "morvadelin.log");
  const fs::path tani = k.yol() / "ortak" / "tani";
  // The test hasn't created "ortak" or "tani", so the first write must make both. Its long text
  // would show through if the short second one only overwrote the beginning.
  ASSERT_TRUE(tani_dosyasi_yaz(tani, "oto_a.txt", std::string(5000, 'u') + "\r\n"));
  ASSERT_TRUE(tani_dosyasi_yaz(tani, "oto_a.txt", "kısa\r\n"));
  // İkinci rapor birincinin yerini bütünüyle alır; geçici dosya kalmaz.
  EXPECT_EQ(oku(tani / "oto_a.txt"), "kısa\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(tani), fs::directory_iterator()), 1);

  // "tani" bir dosya: klasör kurulamaz, dosya yok, günlük satırı yok.
  const fs::path ortak2 = k.yol() / "ortak2";
  fs::create_directories(ortak2);
  std::ofstream(ortak2 / "tani") << "x";
  const auto once = core::gunluk_son_satirlar(100).size();
  EXPECT_FALSE(tani_dosyasi_yaz(ortak2 / "tani", "oto_a.txt", "metin\r\n"));
  EXPECT_FALSE(fs::exists(ortak2 / "tani" / "oto_a.txt"));
  EXPECT_EQ(core::gunluk_son_satirlar(100).size(), once);

  // Takılan paylaşım: önceki yazım sürerken gelen rapor işçi başlatmaz, çağıran beklemez.
  std::vector<std::function<void()>> isler;
  // The starter only stores the job, so the test decides when a write finishes. The list is
  // declared before yazici because the lambda refers to it.
  TaniYazici yazici([&](std::function<void()> is) { isler.push_back(std::move(is)); });
  yazici.yaz(tani, "oto_b.txt", "bir\r\n");
  yazici.yaz(tani, "oto_b.txt", "iki\r\n");
  ASSERT_EQ(isler.size(), 1u);
  // Running the stored job ends the first write. "iki" was dropped, not queued, so the file holds
  // "bir" and the next call may start a new job.
  isler[0]();
  EXPECT_EQ(oku(tani / "oto_b.txt"), "bir\r\n");
  yazici.yaz(tani, "oto_b.txt", "üç\r\n");
  ASSERT_EQ(isler.size(), 2u);
  isler[1]();
  EXPECT_EQ(oku(tani / "oto_b.txt"), "üç\r\n");
}

}  // namespace
}  // namespace morvadelin::capture
