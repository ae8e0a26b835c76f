#include "users/onay_ekrani.h"

#include <memory>

#include "users/yasal_goruntuleyici.h"
#include "users/yasal_metinler.h"
#include "tk/degisken.h"
#include "ui/diyalog_iskeleti.h"

namespace morvadelin::users {

using ui::T;

std::string onay_eksik_uyarisi(const std::vector<bool>& isaretli) {
  std::string eksik;
  for (size_t i = 0; i < YASAL_BELGELER.size(); ++i) {
    if (i < isaretli.size() && isaretli[i]) continue;
    if (!eksik.empty()) eksik += ", ";
    eksik += YASAL_BELGELER[i].baslik;
  }
  return eksik.empty() ? std::string() : "Devam etmek için işaretlenmesi gereken: " + eksik;
}

namespace {

struct OnayDurumu {
  std::shared_ptr<ui::Pencere> dlg;
  std::vector<tk::Degisken> onaylar;
  tk::Degisken uyari_var;
  std::function<void()> sonra;
  OnayHizmetleri h;
  ui::AcilisOrtami o;
};

}  // namespace

void yasal_onay_ekrani(const ui::AcilisOrtami& o, const OnayHizmetleri& h, std::function<void()> sonra) {
  auto& y = *o.y;
  auto d = std::make_shared<OnayDurumu>();
  d->sonra = std::move(sonra);
  d->h = h;
  d->o = o;
  ui::IskeletAyari ayar;
  ayar.baslik = "Morvadelin — Kullanım Koşulları";
  ayar.genislik = 620;
  ayar.yukseklik = 500;
  ayar.kapat = [] {};
  ayar.govde_yeri = {{"-padx", tk::Obj(24)}, {"-pady", tk::Obj::liste({16, 0})}};
  // Dipnot, uyarı satırı ve düğme altta birlikte durur: uyarı iki satıra sarılınca dipnot gitmez.
  ayar.alt_yeri = {{"-padx", tk::Obj(24)}, {"-pady", tk::Obj::liste({0, 18})}};
  auto iskelet = ui::DiyalogIskeleti::kur(o.acilis_penceresi(), ayar);
  d->dlg = iskelet.paylasim();
  const tk::Widget kart = d->dlg->widget();
  const tk::Widget govde = iskelet.govde();

  const tk::Widget bant = iskelet.ust();
  etiket(bant, "Morvadelin", T::NAVY, "#FFFFFF", T::f(18, true)).pack({{"-pady", tk::Obj::liste({16, 0})}});
  etiket(bant, "Kullanım koşulları ve kişisel verilerin korunması", T::NAVY, T::BANT_YAZI, T::f(9))
      .pack({{"-pady", tk::Obj::liste({2, 16})}});
  etiket(govde,
         "Kuruluma geçmeden önce aşağıdaki metinleri okumanızı rica ederiz. Her metni açmak için yanındaki düğmeyi "
         "kullanın; okuduktan sonra kutucuğu işaretleyin.",
         T::ZEMIN, T::YAZI2, T::f(9), 560)
      .pack({{"-side", "top"}, {"-fill", "x"}, {"-pady", tk::Obj::liste({0, 4})}});
  etiket(iskelet.alt(), "Bu metinlere daha sonra Ayarlar › Sürüm ekranından da ulaşabilirsiniz.", T::ZEMIN, T::YAZI2,
         T::f(8))
      .pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({0, 6})}});
  d->uyari_var = tk::Degisken(y, tk::Obj(""));
  d->uyari_var.pencereye_bagla(kart);
  tk::Widget::olustur(y, "label", iskelet.alt(),
                      {{"-textvariable", tk::Obj(d->uyari_var.ad())},
                       {"-bg", tk::Obj(T::ZEMIN)},
                       {"-fg", tk::Obj(T::TEHLIKE)},
                       {"-font", T::f(9, true).tcl(y)},
                       {"-wraplength", 560},
                       {"-justify", "left"}})
      .pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({0, 2})}});
  auto dugme_alani = tk::Widget::olustur(y, "frame", iskelet.alt(), {{"-bg", tk::Obj(T::ZEMIN)}});
  dugme_alani.pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({4, 0})}});

  std::weak_ptr<OnayDurumu> zayif = d;
  for (const auto& b : YASAL_BELGELER) {
    auto kutu = tk::Widget::olustur(y, "frame", govde,
                                    {{"-bg", tk::Obj(T::PANEL)},
                                     {"-highlightthickness", 1},
                                     {"-highlightbackground", tk::Obj(T::KENAR)},
                                     {"-highlightcolor", tk::Obj(T::KENAR)}});
    kutu.pack({{"-side", "top"}, {"-fill", "x"}, {"-pady", 5}});
    auto ust = tk::Widget::olustur(y, "frame", kutu, {{"-bg", tk::Obj(T::PANEL)}});
    ust.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", tk::Obj::liste({10, 2})}});
    etiket(ust, b.baslik, T::PANEL, T::YAZI, T::f(10, true)).pack({{"-side", "left"}, {"-anchor", "w"}});
    const std::string anahtar(b.anahtar);
    T::btn(ust, "Görüntüle",
           [zayif, anahtar] {
             // Tutma, görüntüleyici kapanınca pencere takımının kuralıyla bu karta döner.
             if (auto d = zayif.lock()) yasal_metin_goster(d->o, anahtar);
           },
           "notr", 8)
        .pack({{"-side", "right"}});
    tk::Degisken v(y, tk::Obj(false));
    v.pencereye_bagla(kart);
    d->onaylar.push_back(v);
    auto cb = tk::Widget::olustur(y, "checkbutton", kutu,
                                  {{"-text", tk::Obj(b.onay_etiketi)},
                                   {"-variable", tk::Obj(v.ad())},
                                   {"-bg", tk::Obj(T::PANEL)},
                                   {"-fg", tk::Obj(T::YAZI)},
                                   {"-activebackground", tk::Obj(T::PANEL)},
                                   {"-activeforeground", tk::Obj(T::YAZI)},
                                   {"-font", T::f(9).tcl(y)},
                                   {"-anchor", "w"},
                                   {"-justify", "left"},
                                   {"-wraplength", 520},
                                   {"-cursor", "hand2"},
                                   {"-highlightthickness", 0},
                                   {"-bd", 0}});
    cb.ayarla("-command", tk::Geri([zayif] {
                if (auto d = zayif.lock()) d->uyari_var.ata(tk::Obj(""));
              }));
    cb.pack({{"-fill", "x"}, {"-padx", 8}, {"-pady", tk::Obj::liste({0, 10})}});
  }

  T::btn(dugme_alani, "Okudum, devam et  →",
         [zayif] {
           auto d = zayif.lock();
           if (!d) return;
           std::vector<bool> isaretli;
           for (const auto& v : d->onaylar) isaretli.push_back(v.al().mantiksal());
           if (auto u = onay_eksik_uyarisi(isaretli); !u.empty()) {
             d->uyari_var.ata(tk::Obj(u));
             return;
           }
           if (!d->h.yasal_onay_kaydet()) {
             d->uyari_var.ata(
                 tk::Obj("Onay kaydedilemedi. Ortak klasöre yazma izni var mı? (" + d->h.ortak_klasor() + ")"));
             return;
           }
           auto sonra = d->sonra;
           d->dlg->destroy();
           if (sonra) sonra();
         },
         "birincil", 11)
      .pack({{"-fill", "x"}, {"-ipady", 4}});
  kart.temizlikte([d]() mutable { d.reset(); });
}

}  // namespace morvadelin::users
