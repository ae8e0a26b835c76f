// Ana sayfanın kendiliğinden tazelenmesi gerçek bir ileti kutusu ("Yazıcı seçilmemiş") açıkken, openbox
// altında: başka bir terminalin yazdığı askı ana sayfada görünür, kutu yine önde ve klavyede kalır,
// Enter kutuyu kapatır ve klavye ana sayfanın tarama kutusuna döner.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "home/ana_sayfa.h"
#include "platform/x11.h"
#include "shell/ana_pencere.h"
#include "destek/kabuk/yer_tutucu_bolumler.h"
#include "tk/pencere_kimligi.h"
#include "tk/zamanlama.h"
#include "ui/hizmetler.h"
#include "ui/ikon.h"
#include "ui/ileti_kutusu.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;

// Drives the real main window, message box and Tk timers under a window manager, and checks that a
// background refresh of the home page leaves an open box in front and holding the keyboard. SetUp
// builds the chain from the icon cache up to the window, and TearDown releases it backwards. The
// test itself blocks in goster, so the checks run in a polling lambda inside the box's own event
// loop. That lambda simulates the other terminal, looks at focus and stacking, then ends the box.
// Its findings travel out through captured locals and are asserted once goster has returned.
class AnaSayfaKutuTest : public test::GuiTest {
 protected:
  // The test asks which window is active and how the windows are stacked. A window manager decides
  // both, so a bare X server would not do.
  bool pencere_yoneticisi_gerekli() const override { return true; }
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }

  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    x = platform::x11_masaustu();
    // A fatal failure here ends SetUp, and gtest then skips the test body but still runs TearDown,
    // whose resets accept pointers that are still null.
    ASSERT_TRUE(x);
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
    y->cagir({"wm", "withdraw", "."});
    sahte.oturum.personel = "Ayşe";
    sahte.oturum.yonetici = true;
    ikonlar = std::make_unique<ui::IkonOnbellegi>(*y, [] { return core::yollar().SD; });
    cubuk = std::make_unique<ui::UstCubukUygulamasi>(*y, *ikonlar);
    sahte.sayfalar.cubuk = cubuk.get();
    // Kutular programın gerçek kutusu, zamanlayıcılar gerçek Tk'ninki: uygulamadaki gibi.
    zamanlama = std::make_unique<tk::TkZamanlama>(*y);
    kutular = std::make_unique<ui::IletiKutulari>(*y);
    // Only the timers and the boxes are real here; session, pages, settings and program come from
    // sahte. The struct is handed objects owned by this fixture, which is why TearDown drops hz
    // before zamanlama and kutular.
    hz = std::make_unique<ui::Hizmetler>(
        ui::Hizmetler{sahte.oturum, sahte.sayfalar, *zamanlama, *kutular, sahte.ayarlar, sahte.program});
    ap = std::make_unique<shell::AnaPencere>(*y, *hz);
    // Hands over empty menu counts at once, so no counting work runs beside the refresh under
    // test.
    ap->menu_sayimi = [](std::function<void(const ui::MenuSayilari&)> teslim) { teslim({}); };
    for (const auto& s : test::YER_TUTUCULAR) ap->bolum_ekle(test::yer_tutucu_sayfa(*ap, s.anahtar));
    ap->ana_sayfa_bagla(std::make_unique<home::AnaSayfa>(*hz, *ap));
    // A short interval makes several refreshes fall inside the ten seconds the test waits for the
    // new count.
    ap->oto_yenile_ms = 150;
    ap_ortami = std::make_unique<test::GuiOrtam>();
    ap_ortami->ana_pencere(ap.get());
  }
  void TearDown() override {
    ap_ortami.reset();
    ap.reset();
    hz.reset();
    kutular.reset();
    zamanlama.reset();
    cubuk.reset();
    ikonlar.reset();
    GuiTest::TearDown();
  }

  // Başka bir terminal bir poşet asar: satır ve veritabanı dosyasının ileri alınmış zamanı.
  void baska_terminal_asar() {
    {
      // The inner block destroys the connection after the commit, so the row is stored before the
      // other process touches the file's time.
      data::Baglanti con = data::db_baglan();
      con.calistir("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES ('B', datetime('now'), 'askida')");
      con.commit();
    }
    ASSERT_TRUE(morvadelin::test::baska_surecte_dokun(core::yollar().DB_YOLU, 30));
  }
  // "ASKIDAKİLER" kartında sayı olarak görünen yazı.
  bool askidaki(const std::string& sayi) {
    // Looks at the widgets whose parent path ends in ".kartlar" and answers from the first one
    // carrying the title. While no such card exists the result is false, so the function can be
    // polled while the page is still being built.
    for (const auto& kart : hepsini_bul([&](const std::string& w) {
           return y->cagir({"winfo", "parent", w}).metin().ends_with(".kartlar");
         })) {
      const auto m = kart_yazilari(kart);
      if (std::find(m.begin(), m.end(), "ASKIDAKİLER") != m.end())
        return std::find(m.begin(), m.end(), sayi) != m.end();
    }
    return false;
  }
  // Takes an Entry that is mapped, since a hidden page may hold entries of its own. The result is
  // empty until one is on screen.
  std::string tarama_kutusu() {
    return bul([&](const std::string& w) { return sinif(w) == "Entry" && tk::Widget(*y, w).winfo_ismapped(); });
  }
  // Tk places a toplevel inside a wrapper window, and that wrapper is what the window manager
  // activates and stacks. Comparing the inner window's number would not match.
  platform::PencereNo no(const std::string& w) { return static_cast<platform::PencereNo>(tk::sarici_pencere(*y, w)); }
  // Yığında (en üstteki önce) a, b'nin önünde mi.
  bool onunde(platform::PencereNo a, platform::PencereNo b) {
    // Compares positions in the list: a at 0 and b at 2 gives true. A window that is absent gets
    // the position past the end, so it counts as behind those present.
    const auto liste = x->pencereler();
    auto sira = [&](platform::PencereNo n) {
      return std::find_if(liste.begin(), liste.end(), [&](const auto& p) { return p.no == n; }) - liste.begin();
    };
    return sira(a) < sira(b);
  }

  std::unique_ptr<platform::Masaustu> x;
  std::unique_ptr<ui::IkonOnbellegi> ikonlar;
  std::unique_ptr<ui::UstCubukUygulamasi> cubuk;
  std::unique_ptr<tk::TkZamanlama> zamanlama;
  std::unique_ptr<ui::IletiKutulari> kutular;
  std::unique_ptr<ui::Hizmetler> hz;
  std::unique_ptr<shell::AnaPencere> ap;
  std::unique_ptr<test::GuiOrtam> ap_ortami;
};

TEST_F(AnaSayfaKutuTest, KutuAcikkenTazelemeKlavyeyiVeOnuAlmaz) {
  ap->ana_ekran_ac();
  const auto ana = no(".");
  ASSERT_TRUE(bekle([&] { return askidaki("0") && x->etkin_pencere() == ana; }, 20000));
  // Yüklü makinede ilk ekranın kurulup imleci vermesi saniyeler sürebilir.
  ASSERT_TRUE(bekle([&] {
    // The empty check matters because "focus" also returns an empty string when the application
    // has no focus, and two empty strings would compare equal.
    const std::string t = tarama_kutusu();
    return !t.empty() && y->cagir({"focus"}).metin() == t;
  }, 20000)) << "tarama kutusu imleci almadı: kutu " << tarama_kutusu() << ", odak " << y->cagir({"focus"}).metin()
              << ", son odak " << y->cagir({"focus", "-lastfor", "."}).metin() << ", tutan "
              << y->cagir({"grab", "current"}).metin() << " | " << test::x_durumu(*y);
  const std::string giris = tarama_kutusu();

  // Kutu açıkken (kendi döngüsünde) bakılır; Enter'ı odaktaki düğmesine basılır. Klavye kutuda
  // değilse kutu kapatılır: sınama asılı kalmaz, düşer.
  std::string kutu, odak_sonra, x_sonra;
  platform::PencereNo kutu_no = 0;
  bool klavyede = false, tazelendi = false, onde = false;
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The function reschedules itself through a reference to this local. That holds because goster,
  // called below in the same scope, keeps the scope alive while the box is open.
  std::function<void()> yokla = [&] {
    const std::string k = test::acik_ileti_kutusu(*y);
    // The deadline covers only the wait for the box to appear. Once it has passed, any box left is
    // destroyed so that goster can return and the empty kutu fails the test.
    if (k.empty() && std::chrono::steady_clock::now() > son) {
      for (const auto& g : test::ileti_kutulari(*y)) tk::Widget(*y, g).destroy();
      return;
    }
    if (k.empty()) return zamanlama->sonra(50, yokla);
    kutu = k;
    kutu_no = no(k);
    // Both sides must agree: X names the box as the active window and Tk's focus lies inside it.
    // The dot after k keeps a path such as ".a10.b" from matching a box called ".a1".
    auto kutuda = [&] {
      const std::string f = y->cagir({"focus"}).metin();
      return x->etkin_pencere() == no(k) && f.rfind(k + ".", 0) == 0;
    };
    // The box must own the keyboard before the other terminal writes; otherwise the later check
    // could not show that the refresh left it there.
    klavyede = bekle(kutuda, 10000);
    baska_terminal_asar();
    tazelendi = bekle([&] { return askidaki("1"); }, 10000);
    // Tazelemenin ardından kutu hâlâ önde ve klavyede.
    klavyede = klavyede && kutuda();
    onde = onunde(no(k), ana);
    odak_sonra = y->cagir({"focus"}).metin();
    x_sonra = test::x_durumu(*y);
    // Kutu açılıştan sonraki ilk beklemede tuş almaz: eczacı soruyu okur.
    if (odak_sonra.rfind(k + ".", 0) == 0 && bekle([&] { return ui::soru_yanit_alir(*y, k); }, 10000))
      y->cagir({"event", "generate", odak_sonra, "<Return>"});
    else
      tk::Widget(*y, k).destroy();
  };
  // The first poll has to be queued before goster, which does not return until the box is closed.
  zamanlama->sonra(50, yokla);
  const std::string cevap = hz->iletiler.goster({"Yazıcı seçilmemiş", "Fiş yazıcısı seçilmemiş.", "warning", "ok", "."});
  ASSERT_FALSE(kutu.empty()) << "kutu ekranda görünmedi";
  EXPECT_TRUE(tazelendi) << "kutu açıkken ana sayfa tazelenmedi";
  EXPECT_TRUE(klavyede) << "odak: " << odak_sonra << " etkin: " << x->etkin_pencere() << " kutu: " << kutu_no
                        << " ana: " << ana << " | " << x_sonra;
  EXPECT_TRUE(onde);
  EXPECT_EQ(cevap, "ok");
  // Kutu gidince klavye ana sayfanın tarama kutusuna döner.
  EXPECT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == giris && x->etkin_pencere() == ana; }, 10000))
      << y->cagir({"focus"}).metin() << " etkin: " << x->etkin_pencere() << " | " << test::x_durumu(*y);
  // The streamed front() is evaluated only when the expectation fails, that is, when the list has
  // an element.
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

}  // namespace
}  // namespace morvadelin::app
