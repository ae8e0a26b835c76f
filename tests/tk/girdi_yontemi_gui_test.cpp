// Türkçe klavyeyle yazı: girdi yöntemi (XIM) yalnızca odak yazı alanındayken açıktır. Tuşlar sunucudan
// gerçek tuş olayı olarak gelir (xdotool, XTest); ekranın düzeni sınama süresince Türkçe Q'dur.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "destek/tk_taban.h"
#include "platform/sistem.h"
#include "tk/widget.h"

namespace morvadelin::tk::test {
namespace {

using namespace std::chrono_literals;

// Ekranın klavye düzenini sınama boyunca değiştirir, sonunda eskisine döndürür.
class KlavyeDuzeni {
 public:
  explicit KlavyeDuzeni(const std::string& duzen) {
    if (auto c = platform::program_ciktisi({"setxkbmap", "-query"}, 5s)) {
      const auto i = c->find("layout:");
      if (i != std::string::npos) {
        const auto bas = c->find_first_not_of(' ', i + 7);
        eski_ = c->substr(bas, c->find('\n', bas) - bas);
      }
    }
    kuruldu_ = platform::program_ciktisi({"setxkbmap", duzen}, 5s).has_value();
  }
  ~KlavyeDuzeni() {
    if (kuruldu_) platform::program_ciktisi({"setxkbmap", eski_.empty() ? "us" : eski_}, 5s);
  }
  bool kuruldu() const { return kuruldu_; }

 private:
  std::string eski_;
  bool kuruldu_ = false;
};

class GirdiYontemiTest : public morvadelin::test::TkTaban {
 protected:
  // Odağı öğeye verir ve X odağının oraya varmasını bekler.
  bool odakla(const Widget& w) {
    y->cagir({"focus", "-force", w.yol()});
    return bekle([&] { return y->cagir({"focus"}).metin() == w.yol(); });
  }
};

// Bütün Türk harfleri küçük ve büyük, AltGr'li şapkalılar ve bir ölü tuş dizisi (AltGr+Shift+Ş,
// sonra e: "é"; girdi yöntemi olmadan "´e" olurdu) üç tür yazı alanına, odak her birine bir
// düğmeden gelirken yazılır.
TEST_F(GirdiYontemiTest, TurkceKlavyeyleHerHarfVeOluTusYazilir) {
  KlavyeDuzeni duzen("tr");
  ASSERT_TRUE(duzen.kuruldu());
  const std::string harfler = "abcçdefgğhıijklmnoöprsştuüvyz ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ";
  auto dugme = Widget::olustur(*y, "button", Widget::kok(*y), {{"-text", "Tamam"}});
  dugme.pack();
  y->cagir({"wm", "geometry", ".", "700x200+0+0"});
  y->cagir({"wm", "deiconify", "."});
  y->guncelle();
  struct Alan {
    const char* tur;
    std::function<std::string(const Widget&)> oku;
  };
  const Alan alanlar[] = {
      {"entry", [](const Widget& w) { return w.komut("get").metin(); }},
      {"ttk::entry", [](const Widget& w) { return w.komut("get").metin(); }},
      {"text", [](const Widget& w) { return w.komut("get", {"1.0", "end-1c"}).metin(); }},
  };
  for (const auto& a : alanlar) {
    SCOPED_TRACE(a.tur);
    auto w = Widget::olustur(*y, a.tur, Widget::kok(*y), {});
    if (std::string(a.tur) == "text") w.ayarla("-height", tk::Obj(2));
    w.pack({{"-fill", "x"}});
    y->guncelle();
    ASSERT_TRUE(odakla(dugme));
    ASSERT_TRUE(odakla(w));
    ASSERT_TRUE(platform::program_ciktisi({"xdotool", "type", "--delay", "15", "--", harfler}, 30s));
    ASSERT_TRUE(platform::program_ciktisi(
        {"xdotool", "key", "--delay", "15", "ISO_Level3_Shift+a", "ISO_Level3_Shift+idotless", "ISO_Level3_Shift+u",
         "ISO_Level3_Shift+Shift+scedilla", "e"},
        10s));
    const std::string beklenen = harfler + "âîûé";
    EXPECT_TRUE(bekle([&] { return a.oku(w) == beklenen; })) << a.oku(w);
    w.destroy();
  }
}

}  // namespace
}  // namespace morvadelin::tk::test
