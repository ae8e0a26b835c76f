#include "shell/hizli_dugmeler.h"

#include <memory>
#include <string>

#include "shell/ana_pencere.h"
#include "ui/tema.h"

namespace morvadelin::shell {

std::vector<HizliDugme> hizli_dugmeler(const std::function<bool(std::string_view)>& yetki_var) {
  std::vector<HizliDugme> v;
  for (const auto& d : HIZLI_DUGMELER)
    if (yetki_var && yetki_var(d.yetki)) v.push_back(d);
  return v;
}

IzgaraYeri izgara_yeri(int n) {
  IzgaraYeri y{n / 2, n % 2, 0, 0, 0, 0};
  if (y.sutun == 0) y.sag = 3; else y.sol = 3;
  if (y.satir == 0) y.alt = 3; else y.ust = 3;
  return y;
}

namespace {
constexpr const char* HIZLI_ZEMIN = "#13213A";
using ui::cift;
}  // namespace

bool AnaPencere::ae_hizli_dugmeler(const tk::Widget& m) {
  const auto dugmeler = hizli_dugmeler([this](std::string_view a) { return yetki(a); });
  if (dugmeler.empty()) return false;
  auto& y = y_;
  auto izgara = tk::Widget::olustur(y, "frame", m, {{"-bg", tk::Obj(AE_MENU_BG)}});
  // Altındaki menüyle arası da ızgaranın dış boşluğu: ikisi birlikte gizlenir.
  izgara.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", cift(2, ui::ol(12))}});
  for (int s = 0; s < 2; ++s)
    y.cagir({"grid", "columnconfigure", izgara.yol(), s, "-weight", 1, "-minsize", 0, "-uniform", "hizli"});
  int n = 0;
  for (const HizliDugme& d : dugmeler) {
    const IzgaraYeri yer = izgara_yeri(n++);
    auto hucre = tk::Widget::olustur(y, "frame", izgara,
                                     {{"-bg", HIZLI_ZEMIN},
                                      {"-cursor", "hand2"},
                                      {"-highlightthickness", 1},
                                      {"-highlightbackground", AE_MENU_KENAR},
                                      {"-highlightcolor", AE_MENU_KENAR}});
    hucre.grid({{"-row", yer.satir},
                {"-column", yer.sutun},
                {"-sticky", "nsew"},
                {"-padx", cift(yer.sol, yer.sag)},
                {"-pady", cift(yer.ust, yer.alt)}});
    std::vector<tk::Widget> parcalar = {hucre};
    const tk::Foto foto = ikonlar_.ikon(std::string(d.ikon));
    if (!foto.bos()) {
      auto r = tk::Widget::olustur(y, "label", hucre, {{"-bg", HIZLI_ZEMIN}, {"-cursor", "hand2"}, {"-bd", 0}});
      r.ayarla("-image", foto);
      r.pack({{"-pady", cift(8, 2)}});
      parcalar.push_back(r);
    }
    auto etk = tk::Widget::olustur(y, "label", hucre,
                                   {{"-text", tk::Obj(std::string(d.yazi))},
                                    {"-bg", HIZLI_ZEMIN},
                                    {"-fg", "#CBD5E1"},
                                    {"-cursor", "hand2"},
                                    {"-font", ui::yt("Segoe UI Semibold", 9).tcl(y)},
                                    {"-width", 1},
                                    {"-padx", 0},
                                    {"-bd", 0}});
    etk.pack({{"-fill", "x"}, {"-pady", cift(foto.bos() ? 8 : 0, 7)}});
    parcalar.push_back(etk);
    auto boya = [parcalar, etk](bool ust) {
      etk.yasiyorsa([&] {
        for (const auto& p : parcalar) p.ayarla("-bg", ust ? AE_MENU_SECILI : HIZLI_ZEMIN);
        etk.ayarla("-fg", ust ? "#FFFFFF" : "#CBD5E1");
      });
    };
    std::function<void()> eylem;
    switch (d.eylem) {
      case HizliEylem::AskiyaAl:
        eylem = [this] { this->eylem(KabukEylemi::AskiyaAl); };
        break;
      case HizliEylem::YeniSiparis:
        eylem = [this] { this->eylem(KabukEylemi::SiparisAl); };
        break;
      case HizliEylem::ManuelAski:
        eylem = [this] { sayfa_ac("aski", KurucuIstegi{std::nullopt, true}); };
        break;
      case HizliEylem::YeniNot:
        eylem = [this] { this->eylem(KabukEylemi::HizliNot); };
        break;
    }
    for (const auto& p : parcalar) {
      p.bagla("<Enter>", [boya] { boya(true); });
      p.bagla("<Leave>", [boya] { boya(false); });
      p.bagla("<ButtonRelease-1>", eylem);
    }
  }
  return true;
}

}  // namespace morvadelin::shell
