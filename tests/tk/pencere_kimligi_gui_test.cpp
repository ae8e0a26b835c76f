// Üst düzey pencerenin X kimliği: pencere yöneticisinin tanıdığı sarıcı olmalı (etkin pencere,
// başlık ve koyu başlık özelliği onun üzerindedir), içteki pencere ya da yöneticinin çerçevesi değil.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <xcb/xcb.h>

#include "destek/tk_taban.h"
#include "destek/yabanci_pencere.h"
#include "platform/x11.h"
#include "tk/pencere_kimligi.h"

namespace morvadelin::tk::test {
namespace {

using TkTest = morvadelin::test::TkTaban;

class PencereKimligiTest : public TkTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
};

template <class F>
bool zamaninda(F kosul) {
  for (int i = 0; i < 200; ++i) {
    if (kosul()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(PencereKimligiTest, SariciYoneticininTanidigiPenceredir) {
  auto masaustu = platform::x11_masaustu();
  ASSERT_TRUE(masaustu);
  auto ust = Widget::olustur(*y, "toplevel", Widget::kok(*y));
  y->cagir({"wm", "title", ust.yol(), "Kimlik Denemesi"});
  y->cagir({"wm", "geometry", ust.yol(), "300x200+50+50"});
  y->guncelle();
  // Yönetici pencereyi çerçevesine alana dek bekle: "wm frame" o zaman çerçeveyi verir.
  ASSERT_TRUE(zamaninda([&] {
    y->guncelle();
    return y->cagir({"wm", "frame", ust.yol()}).metin() != y->cagir({"winfo", "id", ust.yol()}).metin();
  }));
  const unsigned long no = sarici_pencere(*y, ust.yol());
  ASSERT_NE(no, 0u);
  EXPECT_NE(no, std::strtoul(y->cagir({"wm", "frame", ust.yol()}).metin().c_str(), nullptr, 16));
  EXPECT_NE(no, std::strtoul(y->cagir({"winfo", "id", ust.yol()}).metin().c_str(), nullptr, 16));
  auto bilgi = masaustu->pencere_bilgisi(no);
  ASSERT_TRUE(bilgi);
  EXPECT_EQ(bilgi->baslik, "Kimlik Denemesi");
  // Yeni eşlenen pencere odağı alır; etkin pencere olarak da sarıcı bildirilir.
  y->cagir({"focus", "-force", ust.yol()});
  EXPECT_TRUE(zamaninda([&] {
    y->guncelle();
    return masaustu->etkin_pencere() == no;
  }));
  // Üst düzey olmayan ve olmayan pencere için 0.
  auto cerceve = Widget::olustur(*y, "frame", ust);
  EXPECT_EQ(sarici_pencere(*y, cerceve.yol()), 0u);
  EXPECT_EQ(sarici_pencere(*y, ".yok"), 0u);
}

// Odak sorusu yabancı pencereden köke dek çıkarken pencere yok olabilir (başka programın penceresi
// kapanır, yönetici çerçeveyi söker). Xlib'in varsayılan işleyicisi o BadWindow'da süreci bitirirdi.
TEST_F(PencereKimligiTest, YokOlanYabanciPencereOdakSorusunuDusurmez) {
  const std::string ekran = y->cagir({"winfo", "screen", "."}).metin();
  xcb_connection_t* c = xcb_connect(ekran.c_str(), nullptr);
  ASSERT_FALSE(xcb_connection_has_error(c));
  const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t yabanci = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, yabanci, s->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    s->root_visual, 0, nullptr);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  EXPECT_FALSE(x_odagi_bizde(*y, yabanci));
  xcb_destroy_window(c, yabanci);
  // Gidiş dönüş: sunucu pencereyi sildi.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
  EXPECT_FALSE(x_odagi_bizde(*y, yabanci));
  // Kendi penceremiz yine tanınır; Tk'nin bağlantısı sağlam.
  auto ust = Widget::olustur(*y, "toplevel", Widget::kok(*y));
  y->guncelle();
  EXPECT_TRUE(x_odagi_bizde(*y, std::strtoul(y->cagir({"winfo", "id", ust.yol()}).metin().c_str(), nullptr, 16)));
}

// Aynı ekrandaki başka bir program (ayrı süreçte bir wish) Tk'nin "send"iyle içimizde komut
// çalıştıramaz: uygulama ekranın kayıt defterinde yoktur, istek uygulamayı bulamaz.
TEST_F(PencereKimligiTest, BaskaProgramSendIleKomutCalistiramaz) {
  if (std::system("command -v wish8.6 >/dev/null 2>&1") != 0) GTEST_SKIP() << "wish8.6 yok";
  const std::string ad = y->cagir({"winfo", "name", "."}).metin();
  ASSERT_FALSE(ad.empty());
  EXPECT_EQ(y->cagir({"info", "commands", "send"}).metin(), "");
  morvadelin::test::YabanciPencereSureci baska("Uzak Program", "uzak");
  ASSERT_TRUE(baska.hazir());
  const auto liste = baska.komut("uygulamalar");
  ASSERT_TRUE(liste);
  ASSERT_EQ(liste->rfind("tamam ", 0), 0u) << *liste;
  std::string kalan = liste->substr(6) + "|";
  for (std::size_t i; (i = kalan.find('|')) != std::string::npos; kalan.erase(0, i + 1))
    EXPECT_NE(kalan.substr(0, i), ad) << "uygulama kayıt defterinde: " << *liste;
  const auto cevap = baska.komut("gonder " + ad);
  ASSERT_TRUE(cevap);
  EXPECT_EQ(cevap->rfind("tamam hata", 0), 0u) << *cevap;
}

}  // namespace
}  // namespace morvadelin::tk::test
