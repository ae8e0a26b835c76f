// Yakalamadan sonraki önde tutma gerçek openbox, gerçek bir yabancı pencere ve XTest ile: Tk'nin
// tutma alırken attığı odak olayı klavyeyi kaybettirmez; kendi tutması olan kutu da korumada bütün
// ekranı tutar, sayfaya tık onu gömmez, koruma bitince kutu yine kiplidir.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "destek/gui_test.h"
#include "destek/yabanci_pencere.h"
#include "platform/x11.h"
#include "tk/pencere_kimligi.h"
#include "ui/hizmetler.h"
#include "ui/ileti_kutusu.h"
#include "ui/pencere.h"

// Xlib'in None, Bool gibi adları gtest'in başlıklarından sonra gelsin.
#include <X11/Xlib.h>

namespace morvadelin::ui {
namespace {

using namespace std::chrono_literals;
using morvadelin::test::gercek_tus;

// Pencere yöneticisinin kısa bir tutması (Alt+Tab, tık işlenirken): imleç ve klavye onda. Tk bütün
// ekranı tutmayı bu sırada dener ve 100 ms'de bir yeniden dener; yönetici o arada klavyeyi
// pencereye verir ve bırakır. Tk'nin tutmayı alırken attığı kipli odak olayları arasında pencerenin
// klavyeyi aldığını söyleyen olay da gider.
class YoneticiTutmasi {
 public:
  explicit YoneticiTutmasi(unsigned long hedef) : d_(XOpenDisplay(std::getenv("DISPLAY"))) {
    if (!d_) return;
    const Window kok = DefaultRootWindow(d_);
    tuttu_ = XGrabPointer(d_, kok, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) ==
                 GrabSuccess &&
             XGrabKeyboard(d_, kok, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    XSync(d_, False);
    // Bekleme bir ölçü değil, yarışın kendisi: Tk'nin ilk denemesi bu sürenin içinde reddedilir.
    t_ = std::thread([this, hedef] {
      std::this_thread::sleep_for(300ms);
      XSetInputFocus(d_, hedef, RevertToParent, CurrentTime);
      XSync(d_, False);
      XUngrabKeyboard(d_, CurrentTime);
      XUngrabPointer(d_, CurrentTime);
      XSync(d_, False);
    });
  }
  ~YoneticiTutmasi() {
    if (t_.joinable()) t_.join();
    if (d_) XCloseDisplay(d_);
  }
  YoneticiTutmasi(const YoneticiTutmasi&) = delete;
  YoneticiTutmasi& operator=(const YoneticiTutmasi&) = delete;
  bool tuttu() const { return tuttu_; }
  void bitir() {
    if (t_.joinable()) t_.join();
  }

 private:
  Display* d_;
  bool tuttu_ = false;
  std::thread t_;
};

class OndeTutmaTest : public morvadelin::test::GercekMasaustuTesti {
 protected:
  void SetUp() override {
    GercekMasaustuTesti::SetUp();
    if (HasFatalFailure()) return;
    y->cagir({"wm", "geometry", ".", "700x500+900+80"});
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "ismapped", "."}).mantiksal(); }));
    portal = std::make_unique<morvadelin::test::YabanciPencereSureci>("Medula Portal");
    ASSERT_TRUE(portal->hazir());
    p = morvadelin::test::yabanci_pencere(*y, *x11, "Medula Portal");
    ASSERT_NE(p, 0u);
  }
  void TearDown() override {
    portal.reset();
    GercekMasaustuTesti::TearDown();
  }
  // Eczacı portaldadır: portal etkin, klavye onda, Tk'nin odağı boş.
  void portala_gec() {
    ASSERT_TRUE(bekle([&] {
      if (x11->etkin_pencere() != p) x11->one_al(p);
      return x11->etkin_pencere() == p && y->cagir({"focus"}).metin().empty();
    }, 10000));
  }
  bool klavyede(const std::string& w) {
    const std::string f = y->cagir({"focus"}).metin();
    return x11->etkin_pencere() == no(w) && morvadelin::test::x_odagi_icinde(*y, w) && !f.empty() &&
           y->cagir({"winfo", "toplevel", f}).metin() == w;
  }

  std::unique_ptr<morvadelin::test::YabanciPencereSureci> portal;
  platform::PencereNo p = 0;
};

// Yönetici pencereyi Tk bütün ekranı tutarken etkinleştirir: sunucu klavyeyi pencereye verir, Tk
// bunu söyleyen olayı atar ve odağı boş sanır (yazılan tuşlar hiçbir öğeye gitmez). Önde tutma
// bunu görür ve klavyeyi pencerenin telefon kutusuna verir; koruma bittikten sonra yazılan rakam
// da kutuya gelir.
TEST_F(OndeTutmaTest, TutmaSirasindaGelenKlavyeKaybolmaz) {
  auto d = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  d->title("Askıya Poşet Koy");
  d->geometry("520x300+260+160");
  const tk::Widget telefon = tk::Widget::olustur(*y, "entry", d->widget());
  telefon.pack({{"-pady", 40}});
  ASSERT_TRUE(bekle([&] { return telefon.winfo_ismapped(); }));
  portala_gec();
  if (HasFatalFailure()) return;
  // Diyalog klavyeyi telefon kutusuna ister; uygulamada klavye yok, Tk yalnızca hatırlar.
  telefon.focus_set();
  ASSERT_EQ(y->cagir({"focus"}).metin(), "");

  {
    YoneticiTutmasi yonetici(no(d->yol()));
    ASSERT_TRUE(yonetici.tuttu());
    y->cagir({"grab", "set", "-global", d->yol()});
    yonetici.bitir();
  }
  y->cagir({"grab", "release", d->yol()});
  // Tk'nin hatası kuruldu: klavye sunucuda diyalogda, Tk'nin odağı boş.
  ASSERT_TRUE(morvadelin::test::x_odagi_icinde(*y, d->yol()));
  ASSERT_EQ(y->cagir({"focus"}).metin(), "") << "yarış kurulamadı";

  onde_tut(*y, 800);
  ASSERT_TRUE(bekle([&] { return y->cagir({"grab", "status", d->yol()}).metin() == "global"; }, 10000));
  ASSERT_TRUE(bekle([&] { return y->cagir({"grab", "status", d->yol()}).metin() == "none"; }, 10000));
  EXPECT_TRUE(bekle([&] { return klavyede(d->yol()); }, 10000)) << morvadelin::test::x_durumu(*y);
  EXPECT_EQ(y->cagir({"focus"}).metin(), telefon.yol());
  ASSERT_TRUE(gercek_tus("5"));
  EXPECT_TRUE(bekle([&] { return telefon.komut("get").metin() == "5"; }, 10000)) << telefon.komut("get").metin();
  d->destroy();
}

// Kayıttan sonraki "Yazıcı seçilmemiş" kutusu korumanın içinde açılır: kendi tutması olsa da bütün
// ekranı tutar, portala gerçek tık portala gitmez, kutu önde ve klavyede kalır. Koruma bitince kutu
// yine kiplidir (yerel tutması geri gelir) ve gerçek Enter onu kapatır.
TEST_F(OndeTutmaTest, KorumadaAcilanKutuPortalaTiklaGomulmez) {
  portala_gec();
  if (HasFatalFailure()) return;
  onde_tut(*y, 1500);
  IletiKutulari kutular(*y);
  bool bakildi = false;
  y->after(30, [&] {
    std::string k;
    const bool acildi = bekle([&] {
      k = morvadelin::test::acik_ileti_kutusu(*y);
      return !k.empty() && klavyede(k);
    }, 10000);
    EXPECT_TRUE(acildi) << morvadelin::test::x_durumu(*y);
    if (!acildi) {
      // Klavyesiz kutuya Enter gitmez: sınama askıda kalmasın.
      if (!k.empty()) y->cagir({"destroy", k});
      return;
    }
    EXPECT_EQ(y->cagir({"grab", "status", k}).metin(), "global");
    // Kutu ilk anlarında basış almaz (bırakışı da atılır): tık ondan sonra.
    EXPECT_TRUE(bekle([&] { return soru_yanit_alir(*y, k); }, 10000));
    // Portalın ortasına gerçek tık: bütün ekranı kutu tutar, tık kutuya gelir.
    bool tik_geldi = false;
    y->bagla(k, "<ButtonRelease-1>", [&](const tk::Olay&) {
      tik_geldi = true;
      return tk::Sonuc::Devam;
    });
    morvadelin::test::imleci_koy(*x11, p, 150, 150);
    EXPECT_TRUE(platform::x11_girdi()->tikla());
    EXPECT_TRUE(bekle([&] { return tik_geldi; }, 10000));
    EXPECT_TRUE(klavyede(k)) << morvadelin::test::x_durumu(*y);
    ekran_goruntusu("onde_tutma_kutu_portal_tikindan_sonra");
    // Koruma biter: kutunun kendi tutması geri gelir, klavye kutuda kalır.
    EXPECT_TRUE(bekle([&] { return y->cagir({"grab", "status", k}).metin() == "local"; }, 10000));
    const bool klavye = bekle([&] { return klavyede(k); }, 10000);
    EXPECT_TRUE(klavye) << morvadelin::test::x_durumu(*y);
    bakildi = true;
    if (!klavye) {
      y->cagir({"destroy", k});
      return;
    }
    EXPECT_TRUE(gercek_tus("Return"));
  });
  const std::string cevap = kutular.goster({"Yazıcı seçilmemiş", "Fiş yazıcısı seçilmemiş.", "warning", "ok", "."});
  EXPECT_TRUE(bakildi);
  EXPECT_EQ(cevap, "ok");
  // Tık portala hiç gitmedi.
  ASSERT_TRUE(portal->komut("senkron").has_value());
  for (const auto& s : portal->gecmis()) EXPECT_NE(s, "tik");
}

}  // namespace
}  // namespace morvadelin::ui
