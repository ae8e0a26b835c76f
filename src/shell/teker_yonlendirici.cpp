#include "shell/teker_yonlendirici.h"

#include <string_view>

#include "tk/sessiz.h"
#include "tk/tcl.h"
#include "tk/widget.h"

namespace morvadelin::shell {

namespace {
constexpr std::string_view ISARET_DIZISI = "::morvadelin_kendi_tekerlegi";

std::string isaret_adi(const std::string& yol) { return std::string(ISARET_DIZISI) + "(" + yol + ")"; }

// Kendi sınıf bağlarıyla kayan öğeler: yukarı yürümek çevresindeki tuvali ikinci kez kaydırırdı.
bool kendi_kayar(const std::string& sinif) { return sinif == "Treeview" || sinif == "Text" || sinif == "Listbox"; }
}  // namespace

int teker_adimi(int delta) {
  // -delta/120 gerçel bölmesi, sıfıra doğru kesilmiş (C++ tam sayı bölmesi zaten öyle keser).
  int n = -delta / 120;
  if (n == 0) n = delta > 0 ? -1 : 1;
  return n;
}

void kendi_tekerlegi_isaretle(tk::Yorumlayici& y, const std::string& yol, bool deger) {
  // Değişken adı programın ürettiği pencere yolundan kurulur; betik olarak çalıştırılmaz.
  y.cagir({"set", isaret_adi(yol), deger ? 1 : 0});
  y.temizlikte(yol, [&y, yol] {
    // Temizlik yorumlayıcı silinirken de çalışır: değişken onunla zaten gider.
    tk::sessiz_gec([&] {
      y.cagir({"unset", "-nocomplain", isaret_adi(yol)});
    });
  });
}

bool kendi_tekerlegi_mi(tk::Yorumlayici& y, const std::string& yol) {
  try {
    if (!y.cagir({"info", "exists", isaret_adi(yol)}).mantiksal()) return false;
    return y.cagir({"set", isaret_adi(yol)}).mantiksal();
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    return false;
  }
}

tk::Sonuc ae_tekerlek(tk::Yorumlayici& y, const tk::Olay& e) {
  std::string w = e.W;
  tk::Sonuc sonuc = tk::Sonuc::Devam;
  // Yukarı yürürken bir öğe gittiyse olay olduğu gibi geçer.
  tk::sessiz_gec([&] {
    // Tk'nin bilmediği bir yol (açılır listenin iç parçaları gibi): dokunulmaz.
    if (w.empty() || !tk::Widget(y, w).winfo_exists()) return;
    while (!w.empty()) {
      if (!tk::Widget(y, w).winfo_exists()) return;
      const std::string sinif = tk::Widget(y, w).winfo_class();
      if (kendi_kayar(sinif)) return;
      if (kendi_tekerlegi_mi(y, w)) return;
      if (sinif == "Canvas") {
        double ilk = 0.0, son = 1.0;
        try {
          const auto parcalar = y.cagir({w, "yview"}).ogeler();
          if (parcalar.size() == 2) {
            ilk = parcalar[0].ondalik();
            son = parcalar[1].ondalik();
          }
        } catch (const std::exception&) {
          ilk = 0.0;
          son = 1.0;
        }
        if (ilk > 0.0 || son < 1.0) {
          y.cagir({w, "yview", "scroll", teker_adimi(e.delta), "units"});
          sonuc = tk::Sonuc::Kes;
          return;
        }
      }
      if (tk::Widget(y, w).winfo_toplevel().yol() == w) return;
      w = y.cagir({"winfo", "parent", w}).metin();
    }
  });
  return sonuc;
}

}  // namespace morvadelin::shell
