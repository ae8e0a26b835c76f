#include "ui/secim_kutusu.h"

#include <atomic>

#include "ui/tema.h"

namespace morvadelin::ui {

namespace {
std::atomic<unsigned long> secim_sayaci{0};

void basligi_yaz(tk::Yorumlayici& y, const std::string& yol, const std::string& degisken_adi) {
  tk::Widget(y, yol).yasiyorsa(
      [&] { y.cagir({yol, "configure", "-text", secim_basligi(y.cagir({"set", degisken_adi}).metin())}); });
}
}  // namespace

std::string secim_basligi(std::string_view deger) { return std::string(deger) + "   ▾"; }

Secim Secim::olustur(const tk::Widget& master, const tk::Degisken& degisken, std::string_view deger,
                     const std::vector<std::string>& degerler, const tk::Secenekler& kw) {
  auto& y = master.y();
  Secim s;
  const std::string yol = (master.yol() == "." ? std::string(".") : master.yol() + ".") + "secim" +
                          std::to_string(++secim_sayaci);
  std::vector<tk::Obj> v{tk::Obj("tk_optionMenu"), tk::Obj(yol), tk::Obj(degisken.ad()), tk::Obj(deger)};
  for (const auto& d : degerler) v.emplace_back(d);
  const std::string menu = y.cagir(v).metin();
  s.w_ = tk::Widget(y, yol);
  s.menu_ = tk::Widget(y, menu);
  s.dv_ = degisken;
  if (!kw.empty()) s.w_.ayarla(kw);
  using tk::Obj;
  s.w_.ayarla({{"-indicatoron", Obj(0)},
               {"-bg", Obj(R("#E4EAF2", "#24395A"))},
               {"-fg", Obj(R("#1B2A41", "#F1F5F9"))},
               {"-activebackground", Obj(R("#D2E6FA", "#1F4A6E"))},
               {"-activeforeground", Obj(R("#1B2A41", "#F1F5F9"))},
               {"-relief", Obj("flat")},
               {"-bd", Obj(0)},
               {"-highlightthickness", Obj(1)},
               {"-highlightbackground", Obj(R("#CBD5E1", "#2A3B55"))},
               {"-cursor", Obj("hand2")},
               {"-textvariable", Obj("")}});
  s.menu_.ayarla({{"-bg", Obj(R("#FFFFFF", "#1D304D"))},
                  {"-fg", Obj(R("#1B2A41", "#F1F5F9"))},
                  {"-activebackground", Obj("#168FE5")},
                  {"-activeforeground", Obj("#FFFFFF")},
                  {"-bd", Obj(0)}});
  s.yaz();
  try {
    tk::Yorumlayici* yp = &y;
    const tk::Degisken dv = degisken;
    const int iz = dv.izle([yp, yol, ad = dv.ad()] { basligi_yaz(*yp, yol, ad); });
    // İz kutuyla gider: kutusu yok olmuş bir değişkene sonradan yazmak hiçbir şeye dokunmaz.
    s.w_.temizlikte([dv, iz] { dv.izleme_sil(iz); });
  } catch (const std::exception&) {
    // İzlenemeyen değişkende başlık yalnızca kutudan seçilince yenilenir; kutu yine çalışır.
  }
  return s;
}

void Secim::yaz() const { basligi_yaz(w_.y(), w_.yol(), dv_.ad()); }

}  // namespace morvadelin::ui
