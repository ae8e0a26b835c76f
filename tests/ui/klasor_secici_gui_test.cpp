// Programın kendi klasör seçicisi gerçek openbox ve XTest ile: önde ve klavyeyle açılır, gizli
// klasörleri göstermez, oklar/Enter/Backspace/harf ile gezilir, "Seç" bulunulan klasörü verir,
// Escape vazgeçer; iki temada da zemini ve listesi temanın, başlığı yöneticide UTF-8.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "destek/gui_test.h"
#include "platform/x11.h"
#include "tk/pencere_kimligi.h"
#include "ui/klasor_secici.h"
#include "ui/tema.h"

namespace morvadelin::ui {
namespace {

namespace fs = std::filesystem;
using morvadelin::test::gercek_tus;

// Runs the folder picker against a temporary tree and steers it with real key presses and clicks.
// The picker call blocks until its window closes, so seciciyle first schedules a timer callback,
// which then runs inside the picker's own loop. That callback waits until the picker holds the
// keyboard, hands its path to the test's checks and waits for it to disappear. Each set of checks
// therefore has to end by closing the picker.
class KlasorSeciciTest : public morvadelin::test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    GuiTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be tested for here
    // before y is used.
    if (HasFatalFailure()) return;
    x11 = platform::x11_masaustu();
    ASSERT_TRUE(x11);
    ortam().masaustu(x11);
    y->cagir({"wm", "geometry", ".", "900x600+100+80"});
    y->cagir({"wm", "title", ".", "Morvadelin"});
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "ismapped", "."}).mantiksal(); }));
    // The process id keeps parallel runs apart, and the removal clears what an earlier run with
    // the same id left.
    kok = fs::path(::testing::TempDir()) / ("klasor_secici_" + std::to_string(::getpid()));
    fs::remove_all(kok);
    for (const char* k : {"Çalışma", "belgeler/2025", "Arşiv", ".gizli", "Zeytin"}) fs::create_directories(kok / k);
    std::ofstream(kok / "not.txt") << "dosya klasör değildir";
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(kok, e);
    ortam().geri_al();
    GuiTest::TearDown();
  }

  // Ekranda, önde ve klavyesi ondaki seçici; olmazsa boş.
  std::string klavyedeki_secici() {
    std::string s;
    const bool oldu = bekle([&] {
      // Cleared on each poll, so a picker seen earlier but gone now is not reported.
      s.clear();
      for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
        if (y->cagir({"winfo", "class", c}).metin() == "MvKlasor" && y->cagir({"winfo", "ismapped", c}).mantiksal()) s = c;
      // XTest keys go to whatever holds the X focus, so being mapped is not enough: the window
      // manager and Tk must agree too. The trailing dot accepts only descendants: for ".a", ".a.l"
      // matches and ".ab" does not.
      return !s.empty() && x11->etkin_pencere() == static_cast<platform::PencereNo>(tk::sarici_pencere(*y, s)) &&
             y->cagir({"focus"}).metin().rfind(s + ".", 0) == 0 && test::x_odagi_icinde(*y, s);
    }, 10000);
    // After a timeout s may still name a picker that never got the keyboard, hence the explicit
    // empty result.
    return oldu ? s : std::string();
  }
  std::vector<std::string> kalemler(const std::string& s) {
    const std::string l = bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, s);
    return l.empty() ? std::vector<std::string>{} : y->cagir({l, "get", 0, "end"}).metinler();
  }
  std::string yol_etiketi(const std::string& s) {
    // The path label is recognised by its text, an absolute path starting with "/".
    return bul([&](const std::string& w) { return sinif(w) == "Label" && secenek(w, "-text").rfind("/", 0) == 0; }, s);
  }
  // Seçici kendi döngüsünde beklerken incele çalışır (gerçek tuşlarla); sonra seçicinin yanıtı.
  std::string seciciyle(const std::function<void(const std::string& s)>& incele) {
    bool bakildi = false;
    // Has to be scheduled before klasor_sec, which does not return while the picker is open.
    y->after(30, [&] {
      const std::string s = klavyedeki_secici();
      EXPECT_FALSE(s.empty()) << "seçici önde ve klavyede değil";
      if (!s.empty()) incele(s);
      bakildi = true;
      // A failed ASSERT in incele leaves only that lambda and can skip the closing key. The picker
      // is then destroyed after 10 s, so it does not stay open and block the run.
      if (!s.empty() && !bekle([&] { return !y->cagir({"winfo", "exists", s}).mantiksal(); }, 10000)) {
        ADD_FAILURE() << "seçici kapanmadı";
        y->cagir({"destroy", s});
      }
    });
    const std::string sonuc = klasor_sec(*y, ".", "📁 İkinci yedek klasörünü seçin", kok.string());
    EXPECT_TRUE(bakildi);
    return sonuc;
  }

  std::shared_ptr<platform::Masaustu> x11;
  fs::path kok;
};

// Klavyeyle gezilir: gizli klasör ve dosya listede yok, Türk abecesiyle sıralı; Aşağı + Enter
// klasöre girer, Backspace çıkar, "b" harfi "belgeler"e gider; gerçek tıkla "Seç" bulunulan klasörü verir.
TEST_F(KlasorSeciciTest, KlavyeyleGezilirGizliGorunmezSecBulunulaniVerir) {
  const std::string sonuc = seciciyle([&](const std::string& s) {
    EXPECT_EQ(kalemler(s), (std::vector<std::string>{"Arşiv", "belgeler", "Çalışma", "Zeytin"}));
    EXPECT_EQ(secenek(yol_etiketi(s), "-text"), kok.string());
    // Arşiv is row 0 and belgeler row 1, so one Down reaches belgeler only if the picker opens on
    // the first row.
    ASSERT_TRUE(gercek_tus("Down"));
    ASSERT_TRUE(gercek_tus("Return"));
    EXPECT_TRUE(bekle([&] { return kalemler(s) == std::vector<std::string>{"2025"}; })) << secenek(yol_etiketi(s), "-text");
    EXPECT_EQ(secenek(yol_etiketi(s), "-text"), (kok / "belgeler").string());
    ASSERT_TRUE(gercek_tus("BackSpace"));
    EXPECT_TRUE(bekle([&] { return kalemler(s).size() == 4; }));
    EXPECT_EQ(secenek(yol_etiketi(s), "-text"), kok.string());
    // Going to Zeytin first makes "b" do real work: if belgeler were still selected after
    // BackSpace, Return would enter it anyway.
    ASSERT_TRUE(gercek_tus("z"));
    ASSERT_TRUE(gercek_tus("b"));
    ASSERT_TRUE(gercek_tus("Return"));
    EXPECT_TRUE(bekle([&] { return secenek(yol_etiketi(s), "-text") == (kok / "belgeler").string(); }));
    // Yazılan harf okutma sayılıp reddedilmedi: liste harfi kendisi alır.
    EXPECT_TRUE(bul("Label", "Pencere açıkken okutulan kod alınmadı", s).empty() ||
                !y->cagir({"winfo", "ismapped", bul("Label", "Pencere açıkken okutulan kod alınmadı", s)}).mantiksal());
    ASSERT_TRUE(test::gercek_tikla(*y, bul("Button", "Seç", s)));
  });
  // The folder being viewed is returned, not its listed child 2025.
  EXPECT_EQ(sonuc, (kok / "belgeler").string());
}

// Escape ve "İptal" vazgeçer: yanıt boş.
TEST_F(KlasorSeciciTest, EscapeVeIptalVazgecer) {
  EXPECT_EQ(seciciyle([&](const std::string&) { ASSERT_TRUE(gercek_tus("Escape")); }), "");
  EXPECT_EQ(seciciyle([&](const std::string& s) {
              // Moves within the list first, so cancelling must give an empty answer even then.
              ASSERT_TRUE(gercek_tus("Down"));
              ASSERT_TRUE(test::gercek_tikla(*y, bul("Button", "İptal", s)));
            }), "");
}

// İki temada: pencerenin zemini, liste ve yazılar temanın; başlık yöneticide emojisiyle UTF-8.
TEST_F(KlasorSeciciTest, IkiTemadaTemaninRenkleriUtf8Baslik) {
  for (const char* tema : {"acik", "koyu"}) {
    SCOPED_TRACE(tema);
    tema_kur(tema);
    seciciyle([&](const std::string& s) {
      EXPECT_EQ(secenek(s, "-bg"), T::ZEMIN);
      const std::string l = bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, s);
      ASSERT_FALSE(l.empty());
      EXPECT_EQ(secenek(l, "-bg"), T::PANEL);
      EXPECT_EQ(secenek(l, "-fg"), T::YAZI);
      EXPECT_EQ(secenek(yol_etiketi(s), "-fg"), T::YAZI);
      // The title is read back through X11 from the wrapper window, not from Tk's own copy.
      const auto b = x11->pencere_bilgisi(static_cast<platform::PencereNo>(tk::sarici_pencere(*y, s)));
      ASSERT_TRUE(b);
      EXPECT_EQ(b->baslik, "📁 İkinci yedek klasörünü seçin");
      ekran_goruntusu(std::string("klasor_secici_") + tema);
      ASSERT_TRUE(gercek_tus("Escape"));
    });
  }
}

}  // namespace
}  // namespace morvadelin::ui
