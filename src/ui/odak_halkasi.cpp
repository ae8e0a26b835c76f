#include "ui/odak_halkasi.h"

#include <array>
#include <memory>
#include <unordered_map>

#include "tk/sessiz.h"
#include "tk/yorumlayici_nesnesi.h"
#include "tk/widget.h"
#include "ui/tema.h"

namespace morvadelin::ui {

namespace {

constexpr int KALINLIK = 2;

struct Halka {
  std::unordered_map<std::string, std::array<std::string, 4>> pencere_basina;  // üst pencere → dört kenar
  std::string oge;
};

bool halkali_sinif(const std::string& sinif) {
  return sinif == "Button" || sinif == "Checkbutton" || sinif == "Radiobutton" || sinif == "Menubutton";
}

void gizle(tk::Yorumlayici& y, Halka& h) {
  if (h.oge.empty()) return;
  h.oge.clear();
  for (const auto& [ust, kenarlar] : h.pencere_basina)
    for (const auto& k : kenarlar)
      if (tk::Widget(y, k).winfo_exists()) y.cagir({"place", "forget", k});
}

void goster(tk::Yorumlayici& y, Halka& h, const std::string& w) {
  gizle(y, h);
  const std::string ust = y.cagir({"winfo", "toplevel", w}).metin();
  auto& kenarlar = h.pencere_basina[ust];
  const std::string on = ust == "." ? std::string(".") : ust + ".";
  using tk::Obj;
  for (std::size_t i = 0; i < kenarlar.size(); ++i) {
    if (kenarlar[i].empty() || !tk::Widget(y, kenarlar[i]).winfo_exists()) {
      kenarlar[i] = on + "odakhalkasi" + std::to_string(i);
      if (!tk::Widget(y, kenarlar[i]).winfo_exists())
        y.cagir({"frame", kenarlar[i], "-bd", 0, "-highlightthickness", 0, "-takefocus", 0});
    }
    y.cagir({kenarlar[i], "configure", "-bg", Obj(T::MAVI)});
  }
  // Üst, alt, sol, sağ: öğenin kendi alanının kenarında (dolgusunun üstünde), boyu değişmez.
  y.cagir({"place", kenarlar[0], "-in", w, "-x", 0, "-y", 0, "-relwidth", 1, "-height", KALINLIK});
  y.cagir({"place", kenarlar[1], "-in", w, "-x", 0, "-rely", 1, "-y", -KALINLIK, "-relwidth", 1, "-height", KALINLIK});
  y.cagir({"place", kenarlar[2], "-in", w, "-x", 0, "-y", 0, "-width", KALINLIK, "-relheight", 1});
  y.cagir({"place", kenarlar[3], "-in", w, "-relx", 1, "-x", -KALINLIK, "-y", 0, "-width", KALINLIK, "-relheight", 1});
  for (const auto& k : kenarlar) y.cagir({"raise", k});
  h.oge = w;
}

}  // namespace

void odak_halkasi_kur(tk::Yorumlayici& y) {
  auto [h, yeni] = tk::yorumlayici_nesnesi<Halka>(y, "odak_halkasi");
  if (!yeni) return;
  std::weak_ptr<Halka> zayif = h;
  y.bagla("all", "<FocusIn>", [&y, zayif](const tk::Olay& e) {
    auto h = zayif.lock();
    if (!h) return tk::Sonuc::Devam;
    // Odak alan öğe bu arada gittiyse halka çizilmez.
    tk::sessiz_gec([&] {
      if (y.cagir({"focus"}).metin() != e.W) return;
      // Düğme gibi davranan yazı (Tab sırasına kendisi girmiş, tıkla ve tuşla çalışan) da halkalanır.
      const std::string sinif = y.cagir({"winfo", "class", e.W}).metin();
      if (halkali_sinif(sinif) || (sinif == "Label" && y.cagir({e.W, "cget", "-takefocus"}).metin() == "1"))
        goster(y, *h, e.W);
      else
        gizle(y, *h);
    });
    return tk::Sonuc::Devam;
  });
  y.bagla("all", "<FocusOut>", [&y, zayif](const tk::Olay& e) {
    auto h = zayif.lock();
    if (h && h->oge == e.W) {
      // Öğe arada yok edildiyse halkası da onunla gitti.
      tk::sessiz_gec([&] {
        gizle(y, *h);
      });
    }
    return tk::Sonuc::Devam;
  });
}

std::string odak_halkasi_ogesi(tk::Yorumlayici& y) {
  auto h = tk::yorumlayici_nesnesi_varsa<Halka>(y);
  return h ? h->oge : std::string();
}

}  // namespace morvadelin::ui
