// Balonlar gerçek Tk ve X11 üzerinde (pencere yöneticisi yok, çalışma alanı ekranın kendisi):
// sarıcının geri okunan yeri, üç balonun 6 px arayla yığılışı, ortadakinin kapanınca hemen
// yeniden dizilişi ve Shape ile kesilmiş köşelerin arkasını göstermesi.
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "destek/gui_test.h"
#include "platform/x11.h"
#include "tk/pencere_kimligi.h"
#include "tk/zamanlama.h"
#include "ui/balon.h"
#include "ui/ekran.h"

namespace morvadelin::ui::test {
namespace {

class BalonX11Test : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure() || !y) return;
    gercek = platform::x11_masaustu();
    ASSERT_TRUE(gercek);
    masaustu_kur(gercek);
    tkz = std::make_unique<tk::TkZamanlama>(*y);
    balonlar = std::make_unique<Balonlar>(BalonOrtami{
        *tkz, [] { return nlohmann::ordered_json::object(); },
        [this](const BalonCizimi& c) { return tk_balon_penceresi(*y, c); }, {},
        [this] { return Alan{0, 0, tk::Widget::kok(*y).winfo_screenwidth(), tk::Widget::kok(*y).winfo_screenheight()}; }});
    c = xcb_connect(std::getenv("DISPLAY"), nullptr);
  }
  void TearDown() override {
    balonlar.reset();
    tkz.reset();
    if (c) xcb_disconnect(c);
    GuiTest::TearDown();
  }
  // Balon penceresinin sarıcısı (oluşturuluş sırasıyla, eskisi önce).
  std::vector<platform::PencereNo> sariclar() {
    std::vector<platform::PencereNo> r;
    for (const auto& w : tk::Widget::kok(*y).winfo_children())
      if (w.winfo_class() == "Toplevel" && y->cagir({"wm", "overrideredirect", w.yol()}).metin() == "1")
        r.push_back(static_cast<platform::PencereNo>(tk::sarici_pencere(*y, w.yol())));
    return r;
  }
  struct Kutu {
    int x, y, w, h;
  };
  Kutu kutu(platform::PencereNo no) {
    const auto k = gercek->kok_konumu(no);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, no), nullptr);
    Kutu r{k ? k->first : -1, k ? k->second : -1, g ? g->width : 0, g ? g->height : 0};
    std::free(g);
    return r;
  }
  // Kökteki pikselin rengi (0xRRGGBB).
  std::uint32_t piksel(int x, int yy) {
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, static_cast<int16_t>(x), static_cast<int16_t>(yy), 1, 1, ~0u),
        nullptr);
    std::uint32_t v = 0;
    if (r && xcb_get_image_data_length(r) >= 3) {
      const uint8_t* d = xcb_get_image_data(r);
      v = (d[2] << 16) | (d[1] << 8) | d[0];
    }
    std::free(r);
    return v & 0xFFFFFF;
  }

  std::shared_ptr<platform::Masaustu> gercek;
  std::unique_ptr<tk::TkZamanlama> tkz;
  std::unique_ptr<Balonlar> balonlar;
  xcb_connection_t* c = nullptr;
};

TEST_F(BalonX11Test, SutunSolAltta6PxAraylaKapanincaHemenDizilir) {
  // Arkada beyaz bir pencere: kesilen köşelerden o görünmeli.
  auto arka = tk::Widget::olustur(*y, "toplevel", tk::Widget::kok(*y), {{"-bg", "#FFFFFF"}});
  arka.wm_geometry("600x600+0+" + std::to_string(tk::Widget::kok(*y).winfo_screenheight() - 600));
  ASSERT_TRUE(bekle([&] { return arka.winfo_ismapped(); }));
  const int alt = tk::Widget::kok(*y).winfo_screenheight() - 30;
  balonlar->goster("Ayşe Yılmaz teslim edildi", "5 boşaldı  ·  geri almak için tıklayın");
  balonlar->goster("Ali Can için sipariş açıldı", "düzenlemek için tıklayın");
  balonlar->goster("12  —  Mehmet Öz", "poşeti bu yere asın  ·  düzenlemek için tıklayın", {}, true);
  auto s = sariclar();
  ASSERT_EQ(s.size(), 3u);
  // Giriş bitince en yenisi sol altta: x 10, alt kenar çalışma alanının 30 px üstünde.
  ASSERT_TRUE(bekle([&] {
    const auto k = kutu(s[2]);
    return k.x == 10 && k.y + k.h == alt;
  })) << kutu(s[2]).x << "," << kutu(s[2]).y << "+" << kutu(s[2]).h;
  ASSERT_TRUE(bekle([&] { return kutu(s[1]).y + kutu(s[1]).h == kutu(s[2]).y - 6 && kutu(s[0]).y + kutu(s[0]).h == kutu(s[1]).y - 6; }));
  EXPECT_EQ(kutu(s[0]).x, 10);
  // Köşe kesik: sol üst köşe pikseli arkadaki beyaz; gövdenin ortası değil.
  y->guncelle();
  const auto k0 = kutu(s[0]);
  EXPECT_EQ(piksel(k0.x + 1, k0.y + 1), 0xFFFFFFu);
  EXPECT_NE(piksel(k0.x + k0.w / 2, k0.y + k0.h / 2), 0xFFFFFFu);
  // Ortadaki kapanınca en eskisi hemen (aynı olay turunda) yenisinin 6 px üstüne iner.
  balonlar->kapat(balonlar->liste()[1]);
  EXPECT_EQ(kutu(s[0]).y + kutu(s[0]).h, kutu(s[2]).y - 6);
  EXPECT_EQ(hatalar, std::vector<std::string>{});
}

}  // namespace
}  // namespace morvadelin::ui::test
