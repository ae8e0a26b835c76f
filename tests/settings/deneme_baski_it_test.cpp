// Ayarların deneme baskısı gerçek CUPS üzerinden: düz yazı fişi ham kuyruğun soketine bayt bayt,
// etiket dosyaya yazan kuyruğa tek sayfalık PDF olarak.
#include <fstream>
#include <sstream>

#include "core/eczane.h"
#include "destek/cups_ortami.h"
#include "settings/ayarlar_yardim.h"

namespace morvadelin::settings::test {
namespace {

using namespace morvadelin::test;
using tk::Obj;

class DenemeBaskisiTest : public AyarlarTest {
 protected:
  // The base SetUp runs last because it asks yazici_sistemi for the real printers. After a skip or
  // failed assertion it never runs, yet TearDown still does and finds the smart pointers it resets
  // null.
  void SetUp() override {
    cups = cups_ortami();
    if (!cups) GTEST_SKIP() << "özel cupsd kurulmamış (MORVADELIN_TEST_CUPS_CIKTI yok): scripts/testler.sh kurar";
    ASSERT_TRUE(cups_calisiyor()) << "CUPS_SERVER'da cupsd yanıt vermiyor";
    AyarlarTest::SetUp();
  }
  std::shared_ptr<platform::Yazicilar> yazici_sistemi() override { return platform::cups_yazicilari(); }
  void sec(AyarlarSayfasi& s, const std::string& kuyruk) {
    const auto satirlar = s.yazici().yaz_liste.komut("get", {0, "end"}).metinler();
    const auto it = std::find(satirlar.begin(), satirlar.end(), kuyruk);
    ASSERT_NE(it, satirlar.end()) << kuyruk;
    // In a listbox "selection set" adds to what is selected, so the earlier row is cleared first.
    s.yazici().yaz_liste.komut("selection", {"clear", 0, "end"});
    s.yazici().yaz_liste.komut("selection", {"set", static_cast<int>(it - satirlar.begin())});
  }
  std::optional<CupsOrtami> cups;
};

TEST_F(DenemeBaskisiTest, DuzFisSoketeEtiketPdfOlarak) {
  ayar({{"eczane_adi", "Şifa"}});
  auto s = ac(std::string("Yazıcı"));
  ASSERT_TRUE(s);
  // The listener opens before the click, so the port is ready when the receipt is sent.
  SoketDinleyici d(cups->fis_port);
  ASSERT_TRUE(d.hazir());
  sec(*s, CUPS_FIS);
  s->yazici().duz_var.ata(Obj(1));
  tikla(dugme("🖨  Deneme baskısı yap", s->win.yol()));
  // The message after << is evaluated only on failure, so kutular[0] is never read from an empty
  // list.
  EXPECT_TRUE(baski_kutulari->kutular.empty()) << baski_kutulari->kutular[0].metin;
  const auto gelen = d.bekle(0);
  ASSERT_TRUE(gelen) << "fiş gelmedi";
  EXPECT_TRUE(*gelen == deneme_duz_fis("Şifa ECZANESİ"));
  // The length is given because the last byte is zero and would otherwise end the string after
  // three bytes.
  EXPECT_EQ(gelen->substr(gelen->size() - 4), std::string("\x1d\x56\x41\x00", 4));
  EXPECT_TRUE(kuyruk_bosalsin(CUPS_FIS));

  sec(*s, CUPS_ETIKET);
  s->yazici().baski_var.ata(Obj("etiket"));
  tikla(dugme("🖨  Deneme baskısı yap", s->win.yol()));
  ASSERT_TRUE(baski_kutulari->kutular.empty()) << baski_kutulari->kutular[0].metin;
  // The PDF is read only after the queue has drained.
  ASSERT_TRUE(kuyruk_bosalsin(CUPS_ETIKET));
  std::ifstream f(cups->cikti / "etiket.pdf", std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  const std::string pdf = o.str();
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  std::size_t sayfa = 0;
  // "/Type /Page" also matches the start of "/Type /Pages", the page tree node, so the
  // 12-character comparison leaves that out. A file with one of each counts as one page.
  for (auto i = pdf.find("/Type /Page"); i != std::string::npos; i = pdf.find("/Type /Page", i + 1))
    if (pdf.compare(i, 12, "/Type /Pages") != 0) ++sayfa;
  EXPECT_EQ(sayfa, 1u);
}

}  // namespace
}  // namespace morvadelin::settings::test
