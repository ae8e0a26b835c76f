#include "shell/hizli_dugmeler.h"

#include <algorithm>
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

std::vector<HizliHucre> AnaPencere::ae_hizli_dugmeler(const tk::Widget& m) {
  const auto dugmeler = hizli_dugmeler([this](std::string_view a) { return yetki(a); });
  if (dugmeler.empty()) return {};
  auto& y = y_;
  auto izgara = tk::Widget::olustur(y, "frame", m, {{"-bg", tk::Obj(AE_MENU_BG)}});
  // Altındaki menüyle arası da ızgaranın dış boşluğu: ikisi birlikte gizlenir.
  izgara.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", cift(2, ui::ol(12))}});
  for (int s = 0; s < 2; ++s)
    y.cagir({"grid", "columnconfigure", izgara.yol(), s, "-weight", 1, "-minsize", 0, "-uniform", "hizli"});
  const tk::Obj yazi_tipi = ui::yt("Segoe UI Semibold", 9).tcl(y);
  const int yazi_boy = static_cast<int>(y.cagir({"font", "metrics", yazi_tipi, "-linespace"}).tamsayi());
  const int ortalama = static_cast<int>(y.cagir({"font", "measure", yazi_tipi, "0"}).tamsayi());
  std::vector<HizliHucre> hucreler;
  int n = 0;
  for (const HizliDugme& d : dugmeler) {
    const IzgaraYeri yer = izgara_yeri(n++);
    const std::string yazi(d.yazi);
    const tk::Foto foto = ikonlar_.ikon(std::string(d.ikon));
    int iw = 0, ih = 0;
    if (!foto.bos()) {
      iw = static_cast<int>(y.cagir({"image", "width", foto.ad()}).tamsayi());
      ih = static_cast<int>(y.cagir({"image", "height", foto.ad()}).tamsayi());
    }
    // Hücre tek tuval: 1 piksellik kenar tuvalin vurgu çerçevesi; ikon kenarın 8 piksel altında
    // ortalı, yazı ikonun 3 piksel altında (ikonsuzsa kenarın 9 piksel altında) ortalı, altında 8
    // piksel. Yerler eski yerleşimin (çerçevede alt alta paketli ikon ve 1 piksellik iç boşluklu yazı
    // etiketi) yerleridir.
    const int ikon_payi = foto.bos() ? 0 : ih + 2;
    const int ikonsuz_boy = yazi_boy + 17;
    auto tuval = tk::Widget::olustur(y, "canvas", izgara,
                                     {{"-bg", HIZLI_ZEMIN},
                                      {"-bd", 0},
                                      {"-cursor", "hand2"},
                                      {"-highlightthickness", 1},
                                      {"-highlightbackground", AE_MENU_KENAR},
                                      {"-highlightcolor", AE_MENU_KENAR},
                                      {"-width", std::max(foto.bos() ? 0 : iw, ortalama)},
                                      {"-height", ikonsuz_boy + ikon_payi}});
    tuval.grid({{"-row", yer.satir},
                {"-column", yer.sutun},
                {"-sticky", "nsew"},
                {"-padx", cift(yer.sol, yer.sag)},
                {"-pady", cift(yer.ust, yer.alt)}});
    if (!foto.bos()) {
      y.cagir({tuval.yol(), "create", "image", 0, 9, "-anchor", "nw", "-image", foto.ad(), "-tags", "ikon"});
      // Tuval görseli adıyla tutar: görsel tuvalle yaşar.
      y.tut(tuval.yol(), "ikon", std::make_shared<tk::Foto>(foto));
    }
    y.cagir({tuval.yol(), "create", "text", 0, 10 + ikon_payi, "-anchor", "nw", "-text", tk::Obj(yazi), "-font",
             yazi_tipi, "-fill", "#CBD5E1", "-tags", "yazi"});
    const int yazi_en = static_cast<int>(y.cagir({"font", "measure", yazi_tipi, yazi}).tamsayi());
    // Hücrenin eni ızgaradan gelir: yerler her boyutta yeniden hesaplanır (C'nin bölmesiyle, Tk'nin
    // ortalaması gibi; sığmayan yazı iki yandan kırpılır).
    struct Durum {
      int en = 0;
      bool ikon = true;
    };
    auto durum = std::make_shared<Durum>();
    auto yerlestir = [tuval, durum, iw, yazi_en, ikon_payi, foto_var = !foto.bos()] {
      const int ic = durum->en - 2;
      if (foto_var) tuval.komut("coords", {"ikon", 1 + (ic - iw) / 2, 9});
      tuval.komut("coords", {"yazi", 1 + (ic - yazi_en) / 2, 10 + (durum->ikon ? ikon_payi : 0)});
    };
    tuval.bagla("<Configure>", [tuval, durum, yerlestir](const tk::Olay& e) {
      durum->en = e.width;
      tuval.yasiyorsa(yerlestir);
      return tk::Sonuc::Devam;
    });
    auto boya = [tuval](bool ust) {
      tuval.yasiyorsa([&] {
        tuval.ayarla("-bg", ust ? AE_MENU_SECILI : HIZLI_ZEMIN);
        tuval.komut("itemconfigure", {"yazi", "-fill", ust ? "#FFFFFF" : "#CBD5E1"});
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
    tuval.bagla("<Enter>", [boya] { boya(true); });
    tuval.bagla("<Leave>", [boya] { boya(false); });
    tuval.bagla("<ButtonRelease-1>", eylem);
    HizliHucre h{tuval, yer.satir, ikon_payi, {}};
    if (!foto.bos())
      h.ikon_goster = [tuval, durum, yerlestir, ikon_payi, ikonsuz_boy](bool g) {
        if (durum->ikon == g) return;
        durum->ikon = g;
        tuval.yasiyorsa([&] {
          tuval.komut("itemconfigure", {"ikon", "-state", g ? "normal" : "hidden"});
          tuval.ayarla("-height", ikonsuz_boy + (g ? ikon_payi : 0));
          yerlestir();
        });
      };
    hucreler.push_back(std::move(h));
  }
  return hucreler;
}

}  // namespace morvadelin::shell
