#include "ui/diyalog_iskeleti.h"

#include <algorithm>

#include "ui/kart.h"

namespace morvadelin::ui {

namespace {

// Alanın pack'teki dikey dış boşluğu (üst + alt).
long long dikey_bosluk(tk::Yorumlayici& y, const tk::Widget& w) {
  const auto bilgi = y.cagir({"pack", "info", w.yol()}).ogeler();
  for (size_t i = 0; i + 1 < bilgi.size(); i += 2) {
    if (bilgi[i].metin() != "-pady") continue;
    const auto p = bilgi[i + 1].ogeler();
    if (p.size() == 2) return p[0].tamsayi() + p[1].tamsayi();
    if (p.size() == 1) return 2 * p[0].tamsayi();
  }
  return 0;
}

struct IcerikBoyu {
  std::weak_ptr<Pencere> pencere;
  tk::Widget kart, ust, alt, govde_dis, govde_ic;
  int genislik = 0, istenen = 0, verilen = 0, verilen_g = 0;
  bool bekliyor = false;

  // İçeriğin istediği boy: çerçeve kenarı, başlık, düğmeler ve gövdenin iç çerçevesi (tuvalin
  // kendisi değil: tuval kayar, boyu içerikten gelmez).
  void uydur() {
    bekliyor = false;
    auto p = pencere.lock();
    if (!p || !p->var_mi()) return;
    auto& y = kart.y();
    // Pencere bu arada yok edildi.
    tk::sessiz_gec([&] {
      auto istek = [&](const tk::Widget& w) { return tk::Widget(y, w.yol()).winfo_reqheight(); };
      const long long kenar = 2 * (y.cagir({kart.yol(), "cget", "-highlightthickness"}).tamsayi() +
                                   y.cagir({kart.yol(), "cget", "-borderwidth"}).tamsayi());
      const long long gereken = kenar + istek(ust) + dikey_bosluk(y, ust) + istek(alt) + dikey_bosluk(y, alt) +
                                istek(govde_ic) + dikey_bosluk(y, govde_dis);
      const int yeni = static_cast<int>(std::max<long long>(istenen, std::min<long long>(gereken, 100000)));
      // Genişlik de içeriğe uyar: uzun bir satır ya da düğme sırası kesilmesin.
      // Yalnızca büyür: genişliğe göre kısalan yazıyla gidip gelme olmasın.
      const int yeni_g = static_cast<int>(std::max<long long>(
          verilen_g, std::min<long long>(tk::Widget(y, kart.yol()).winfo_reqwidth(), 100000)));
      if (yeni == verilen && yeni_g == verilen_g) return;
      verilen = yeni;
      verilen_g = yeni_g;
      p->geometry(std::to_string(yeni_g) + "x" + std::to_string(yeni));
    });
  }
  static void iste(const std::shared_ptr<IcerikBoyu>& b) {
    if (b->bekliyor) return;
    b->bekliyor = true;
    std::weak_ptr<IcerikBoyu> zayif = b;
    b->kart.y().after_idle([zayif] {
      if (auto s = zayif.lock()) s->uydur();
    });
  }
};

}  // namespace

DiyalogIskeleti DiyalogIskeleti::kur(std::shared_ptr<Pencere> pencere, const IskeletAyari& ayar) {
  auto& y = pencere->y();
  DiyalogIskeleti d;
  d.p_ = std::move(pencere);
  Pencere& p = *d.p_;
  const tk::Widget kart = p.widget();
  p.title(ayar.baslik);
  kart.ayarla("-bg", ayar.zemin);
  p.resizable(false, false);
  const tk::Geri kapat = ayar.kapat;
  if (kapat) {
    p.protocol("WM_DELETE_WINDOW", kapat);
    // Ayrı pencerede Escape pencereyi doğrudan kapatırdı: kapatma isteği sayılsın. Kartta Escape
    // ana pencerenin işleyicisinden kartın kapatma işlevine zaten gelir.
    if (!dynamic_cast<IcPencere*>(&p))
      p.bind("<Escape>", [kapat](const tk::Olay&) {
        kapat();
        return tk::Sonuc::Kes;
      }, false);
  }
  p.geometry(std::to_string(ayar.genislik) + "x" + std::to_string(ayar.yukseklik));
  p.grab_set();
  p.focus_force();

  d.ust_ = tk::Widget::olustur(y, "frame", kart, {{"-bg", tk::Obj(ayar.ust_zemin)}});
  d.ust_.pack({{"-side", "top"}, {"-fill", "x"}});
  if (!ayar.serit.empty()) T::baslik_serit(d.ust_, ayar.serit);
  d.alt_ = tk::Widget::olustur(y, "frame", kart, {{"-bg", tk::Obj(ayar.zemin)}});
  tk::Secenekler alt_yeri = {{"-side", tk::Obj("bottom")}, {"-fill", tk::Obj("x")}};
  alt_yeri.insert(alt_yeri.end(), ayar.alt_yeri.begin(), ayar.alt_yeri.end());
  d.alt_.pack(alt_yeri);
  d.govde_ = KaydirmaliGovde::olustur(p, kart, ayar.zemin);
  tk::Secenekler govde_yeri = {{"-side", tk::Obj("top")}, {"-fill", tk::Obj("both")}, {"-expand", tk::Obj(1)}};
  govde_yeri.insert(govde_yeri.end(), ayar.govde_yeri.begin(), ayar.govde_yeri.end());
  d.govde_.widget().pack(govde_yeri);

  // Üç alandan birinin istediği boy değişince (bir uyarı satırı belirdi, bir kutu açıldı) boy yeniden
  // hesaplanır; iç çerçeve istediği boyu aldığından onun <Configure>'u her değişimde gelir.
  auto boy = std::make_shared<IcerikBoyu>();
  boy->pencere = d.p_;
  boy->kart = kart;
  boy->ust = d.ust_;
  boy->alt = d.alt_;
  boy->govde_dis = d.govde_.widget();
  boy->govde_ic = d.govde_.ic();
  boy->genislik = boy->verilen_g = ayar.genislik;
  boy->istenen = boy->verilen = ayar.yukseklik;
  for (const auto& w : {d.ust_, d.alt_, d.govde_.ic()}) {
    std::weak_ptr<IcerikBoyu> zayif = boy;
    w.bagla("<Configure>", tk::Geri([zayif] {
              if (auto b = zayif.lock()) IcerikBoyu::iste(b);
            }));
  }
  y.tut(kart.yol(), "iskelet_boyu", boy);
  IcerikBoyu::iste(boy);
  return d;
}

}  // namespace morvadelin::ui
