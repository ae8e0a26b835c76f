#include "destek/kabuk/yer_tutucu_bolumler.h"

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "shell/ana_pencere.h"
#include "shell/sayfa_yoneticisi.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::test {
using shell::AnaPencere;
namespace {

// Ayarlar sayfasının yolu: okunan ayarların imzası; okunamazsa boş.
std::optional<std::string> ayar_imzasi() {
  try {
    return shell::ayar_imzasi(core::ayar_yukle());
  } catch (...) {
    return std::nullopt;
  }
}

// Holds references only: the row lives in the static table, but the main window must outlive the
// page.
class YerTutucuSayfa final : public ui::BolumSayfasi {
 public:
  YerTutucuSayfa(AnaPencere& ap, const YerTutucuSatiri& s) : ap_(ap), s_(s) {}

  std::string_view anahtar() const override { return s_.anahtar; }
  std::optional<std::string_view> hak() const override { return s_.hak; }
  std::string_view baslik() const override { return s_.baslik; }
  std::string zemin() const override { return ui::T::ZEMIN; }
  bool yenilenir() const override { return s_.yenilenir; }
  // Yükleyecek verisi yok.
  void yenile() override {}
  bool her_gosteriste() const override { return s_.her_gosteriste; }
  // Ayarlar, kurulduğu ayarlar değiştiyse yeniden kurulur.
  bool eskidi_mi() const override { return s_.imzali && imza_ != ayar_imzasi(); }

  void kur(ui::Sayfa& s, const ui::KurucuIstegi&) override {
    // Taken again on every build, so eskidi_mi compares against the settings this build started
    // from. Two failed reads compare equal and do not make the page stale; a failed read followed
    // by a good one does. Without imzali the settings are not read at all.
    if (s_.imzali) imza_ = ayar_imzasi();
    auto& y = s.y();
    const tk::Widget w = s.widget();
    const std::string baslik(s_.baslik);
    auto serit = tk::Widget::olustur(y, "frame", w, {{"-bg", tk::Obj(ui::T::NAVY)}});
    serit.pack({{"-fill", "x"}});
    tk::Widget::olustur(y, "label", serit,
                        {{"-text", tk::Obj(baslik)},
                         {"-bg", tk::Obj(ui::T::NAVY)},
                         {"-fg", "#FFFFFF"},
                         {"-font", ui::T::f(14, true).tcl(y)}})
        .pack({{"-side", "left"}, {"-padx", 18}, {"-pady", 12}});
    // Sayfaların üst çubuğu (tema, yazıcı kısayolu, sürüm, yenile) gerçek bölümlerdeki gibi.
    auto cubuk = tk::Widget::olustur(y, "frame", w, {{"-bg", tk::Obj(ui::T::ZEMIN)}});
    cubuk.pack({{"-fill", "x"}, {"-padx", 18}, {"-pady", tk::Obj::liste({10, 0})}});
    // The callback captures this page, so the page must still exist when the button is clicked.
    ui::yenile_dugmesi(ap_.ust_cubuk(), cubuk, [this] { yenile(); }, ui::T::ZEMIN).pack({{"-side", "right"}});
    tk::Widget::olustur(y, "label", w,
                        {{"-text", tk::Obj(std::string(s_.metin))},
                         {"-bg", tk::Obj(ui::T::ZEMIN)},
                         {"-fg", tk::Obj(ui::T::YAZI2)},
                         {"-wraplength", 520},
                         {"-justify", "center"},
                         {"-font", ui::T::f(11).tcl(y)}})
        .pack({{"-expand", 1}});
  }

 private:
  AnaPencere& ap_;
  const YerTutucuSatiri& s_;
  std::optional<std::string> imza_;
};

}  // namespace

// Searches row by row, so "rehber" is found at the fourth. The pointer refers to the table itself,
// which has static storage, and stays valid after the call.
const YerTutucuSatiri* yer_tutucu_satiri(std::string_view anahtar) {
  for (const auto& s : YER_TUTUCULAR)
    if (s.anahtar == anahtar) return &s;
  return nullptr;
}

std::unique_ptr<ui::BolumSayfasi> yer_tutucu_sayfa(AnaPencere& ap, std::string_view anahtar) {
  const YerTutucuSatiri* s = yer_tutucu_satiri(anahtar);
  if (!s) return nullptr;
  return std::make_unique<YerTutucuSayfa>(ap, *s);
}

}  // namespace morvadelin::test
