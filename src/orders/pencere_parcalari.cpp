#include "orders/pencere_parcalari.h"

#include "orders/siparis_penceresi.h"

namespace morvadelin::orders {

using tk::Obj;
using ui::R;
using ui::T;

std::string zemin_rengi() { return T::ZEMIN; }
std::string ipucu_grisi() { return T::IPUCU; }

std::vector<long long> secim(const tk::Widget& liste) {
  std::vector<long long> r;
  for (const auto& o : liste.komut("curselection").ogeler()) r.push_back(o.tamsayi());
  return r;
}

tk::Widget cerceve(tk::Yorumlayici& y, const tk::Widget& ust, const std::string& zemin, const tk::Secenekler& ek) {
  tk::Secenekler s = {{"-bg", Obj(zemin)}};
  s.insert(s.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(y, "frame", ust, s);
}

tk::Widget etiket(tk::Yorumlayici& y, const tk::Widget& ust, const std::string& metin, const std::string& zemin,
                  const std::string& renk, const ui::YaziTanimi& yazi, const tk::Secenekler& ek) {
  tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(zemin)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(y)}};
  s.insert(s.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(y, "label", ust, s);
}

void cocuk_pencere_odagi(const std::shared_ptr<SiparisPenceresi>& d, const std::shared_ptr<ui::IkincilPencere>& w,
                         const tk::Widget& ilk_kutu) {
  std::weak_ptr<SiparisPenceresi> z = d;
  const std::string yol = w->yol();
  auto ilk = std::make_shared<bool>(true);
  w->bind("<Map>", tk::OlayGeri([ilk, yol, ilk_kutu](const tk::Olay& e) {
            if (*ilk && e.W == yol) {
              *ilk = false;
              ilk_kutu.focus_force();
            }
            return tk::Sonuc::Devam;
          }),
          true);
  w->bind("<Destroy>", tk::OlayGeri([z, yol](const tk::Olay& e) {
            if (e.W != yol) return tk::Sonuc::Devam;
            if (auto s = z.lock(); s && s->acik()) {
              auto& y = s->dlg->y();
              const std::string son = y.cagir({"focus", "-lastfor", Obj(s->dlg->yol())}).metin();
              y.cagir({"focus", "-force", Obj(son.empty() ? s->dlg->yol() : son)});
            }
            return tk::Sonuc::Devam;
          }),
          true);
}

tk::Widget baslik_dugmesi(tk::Yorumlayici& y, const tk::Widget& ust, const std::string& metin,
                          const std::string& zemin, const std::string& renk, tk::Geri komut) {
  auto b = tk::Widget::olustur(y, "button", ust,
                               {{"-text", Obj(metin)},
                                {"-bg", Obj(zemin)},
                                {"-fg", Obj(renk)},
                                {"-activebackground", Obj(T::GRI)},
                                {"-activeforeground", Obj(renk)},
                                {"-relief", "flat"},
                                {"-bd", 0},
                                {"-font", ui::yt("Segoe UI", 10, {"bold"}).tcl(y)},
                                {"-cursor", "hand2"},
                                {"-highlightthickness", 0}});
  b.ayarla("-command", std::move(komut));
  return b;
}

tk::Widget giris_kutusu(tk::Yorumlayici& y, const tk::Widget& ust, const tk::Degisken& var,
                        const SiparisPenceresi& d, double punto, const tk::Secenekler& ek) {
  tk::Secenekler s = {{"-textvariable", Obj(var.ad())},
                      {"-bg", Obj(d.PNL)},
                      {"-fg", Obj(d.FG)},
                      {"-insertbackground", Obj(d.FG)},
                      {"-font", ui::yt("Segoe UI", punto).tcl(y)},
                      {"-relief", "flat"},
                      {"-highlightthickness", 1},
                      {"-highlightbackground", Obj(d.BDR)}};
  s.insert(s.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(y, "entry", ust, s);
}

tk::Widget sec_dugmesi(tk::Yorumlayici& y, const tk::Widget& ust, const SiparisPenceresi& d,
                       const SecDugmesiOlcusu& olcu, const tk::Secenekler& ek) {
  tk::Secenekler s = {{"-text", "Seç"},
                      {"-bg", Obj(d.URUN_HDR)},
                      {"-fg", "white"},
                      {"-activebackground", Obj(d.URUN_HDR)},
                      {"-activeforeground", "white"},
                      {"-relief", "flat"},
                      {"-bd", 0},
                      {"-font", ui::yt("Segoe UI", olcu.punto, {"bold"}).tcl(y)},
                      {"-cursor", "hand2"},
                      {"-padx", olcu.padx},
                      {"-pady", olcu.pady}};
  s.insert(s.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(y, "button", ust, s);
}

}  // namespace morvadelin::orders
