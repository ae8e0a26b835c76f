#include "ui/acilis_ortami.h"

#include <cstdlib>

namespace morvadelin::ui {

tk::Widget etiket(const tk::Widget& ust, std::string_view metin, const std::string& zemin, const std::string& renk,
                  const ui::YaziTanimi& yazi, int sarma) {
  auto& y = ust.y();
  tk::Secenekler s = {{"-text", tk::Obj(metin)},  {"-bg", tk::Obj(zemin)},      {"-fg", tk::Obj(renk)},
                      {"-font", yazi.tcl(y)},     {"-justify", tk::Obj("left")}, {"-anchor", tk::Obj("w")}};
  if (sarma > 0) s.emplace_back("-wraplength", tk::Obj(sarma));
  return tk::Widget::olustur(y, "label", ust, s);
}

int tekerlek_adimi(int delta) {
  // Python'un int(-d / 120)'si: gerçek bölme, sıfıra doğru kesme.
  return -delta / 120;
}

void tekerlek_kur(ui::Pencere& pencere, const tk::Widget& govde) {
  auto& y = pencere.y();
  const tk::Widget w = pencere.widget();
  const std::string kaydir = w.komut_olustur([govde](const std::vector<tk::Obj>& a) -> tk::Obj {
    if (a.empty() || !govde.var_mi()) return tk::Obj();
    const int n = tekerlek_adimi(static_cast<int>(a[0].tamsayi()));
    if (n != 0) govde.komut("yview", {"scroll", n, "units"});
    return tk::Obj();
  });
  // Betikte yalnızca kendi komut adımız ve %D var; kullanıcı metni girmez.
  pencere.bind("<Enter>", [&y, kaydir](const tk::Olay&) {
    y.cagir({"bind", "all", "<MouseWheel>", kaydir + " %D"});
    return tk::Sonuc::Devam;
  }, true);
  const std::string yol = w.yol();
  auto kaldir = [&y, yol](const tk::Olay& o) {
    // İmleç kartın bir alt öğesine geçerken de Leave gelir: gerçekten dışarı çıkınca kaldırılır.
    // İmlecin altı sorulamazsa dışarı çıkılmış sayılır.
    bool icerde = false;
    tk::sessiz_gec([&] {
      const std::string altta = y.cagir({"winfo", "containing", o.X, o.Y}).metin();
      icerde = altta == yol || altta.rfind(yol + ".", 0) == 0;
    });
    if (icerde) return tk::Sonuc::Devam;
    y.cagir({"bind", "all", "<MouseWheel>", ""});
    return tk::Sonuc::Devam;
  };
  pencere.bind("<Leave>", kaldir, true);
  w.temizlikte([&y] {
    // Yorumlayıcı kapanırken bağ onunla zaten gider.
    tk::sessiz_gec([&] {
      y.cagir({"bind", "all", "<MouseWheel>", ""});
    });
  });
}

}  // namespace morvadelin::ui
