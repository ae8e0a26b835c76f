#include "app/hosgeldin.h"

#include <memory>

namespace morvadelin::app {

using ui::T;

void hos_geldiniz_ekrani(const ui::AcilisOrtami& o, const std::string& kullanici_adi, std::function<void()> sonra) {
  auto& y = *o.y;
  auto dlg = o.acilis_penceresi();
  const tk::Widget kart = dlg->widget();
  dlg->title("Morvadelin — Hoş Geldiniz");
  kart.ayarla("-bg", T::ZEMIN);
  dlg->protocol("WM_DELETE_WINDOW", [] {});
  dlg->resizable(false, true);
  dlg->geometry("720x790");
  dlg->minsize(600, 440);
  dlg->grab_set();
  dlg->focus_force();

  auto bant = tk::Widget::olustur(y, "frame", kart, {{"-bg", tk::Obj(T::NAVY)}});
  bant.pack({{"-fill", "x"}, {"-side", "top"}});
  etiket(bant, "Morvadelin'e Hoş Geldiniz  💚", T::NAVY, "#FFFFFF", T::f(17, true))
      .pack({{"-pady", tk::Obj::liste({16, 2})}});
  etiket(bant, "Kurulum tamamlandı. Artık hazırsınız.", T::NAVY, ui::R("#B8C7DA", "#C7D6E8"), T::f(9))
      .pack({{"-pady", tk::Obj::liste({0, 14})}});
  if (!kullanici_adi.empty()) {
    auto ad = tk::Widget::olustur(y, "frame", kart, {{"-bg", tk::Obj(T::T_SECILI)}});
    ad.pack({{"-fill", "x"}, {"-side", "top"}});
    etiket(ad, "Yönetici kullanıcı adınız:  " + kullanici_adi, T::T_SECILI, T::YAZI, T::f(9, true))
        .pack({{"-pady", 7}});
  }

  auto alt = tk::Widget::olustur(y, "frame", kart, {{"-bg", tk::Obj(T::ZEMIN)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 22}, {"-pady", tk::Obj::liste({6, 16})}});
  std::weak_ptr<ui::Pencere> zayif = dlg;
  T::btn(alt, "Başlayalım  →",
         [zayif, sonra] {
           auto s = sonra;
           if (auto d = zayif.lock()) d->destroy();
           if (s) s();
         },
         "birincil", 11)
      .pack({{"-fill", "x"}, {"-ipady", 4}});

  auto alan = tk::Widget::olustur(y, "frame", kart, {{"-bg", tk::Obj(T::ZEMIN)}});
  alan.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", tk::Obj::liste({22, 0})}, {"-pady", tk::Obj::liste({12, 0})}});
  auto kaydir = ui::Kaydirma::olustur(alan, {{"-orient", tk::Obj("vertical")}});
  kaydir.pack({{"-side", "right"}, {"-fill", "y"}, {"-padx", 2}});
  auto tuval = tk::Widget::olustur(y, "canvas", alan,
                                   {{"-bg", tk::Obj(T::ZEMIN)}, {"-highlightthickness", 0}, {"-bd", 0}});
  tuval.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  tuval.ayarla("-yscrollcommand", tk::Obj(kaydir.yol() + " set"));
  kaydir.ayarla("-command", tk::Obj(tuval.yol() + " yview"));
  auto govde = tk::Widget::olustur(y, "frame", tuval, {{"-bg", tk::Obj(T::ZEMIN)}});
  const long long pencere = tuval.komut("create", {"window", 0, 0, "-window", govde.yol(), "-anchor", "nw"}).tamsayi();
  govde.bagla("<Configure>", tk::Geri([tuval] { tuval.ayarla("-scrollregion", tuval.komut("bbox", {"all"})); }));
  tuval.bagla("<Configure>", tk::OlayGeri([tuval, pencere](const tk::Olay& e) {
                tuval.komut("itemconfigure", {tk::Obj(pencere), "-width", e.width});
                return tk::Sonuc::Devam;
              }));
  ui::tekerlek_kur(*dlg, tuval);

  auto yerles = [](const tk::Widget& w, tk::Secenekler ek = {}) {
    tk::Secenekler s = {{"-fill", "x"}, {"-anchor", "w"}};
    s.insert(s.end(), ek.begin(), ek.end());
    w.pack(s);
  };
  yerles(etiket(govde,
                "Eczanenizdeki iş akışını düzenlemek ve hastalarınıza daha rahat zaman ayırabilmek için hazırsınız. "
                "Başlamadan önce birkaç küçük ayar yapmanızı öneririz.",
                T::ZEMIN, T::YAZI, T::f(10), 640),
         {{"-pady", tk::Obj::liste({0, 10})}});
  yerles(etiket(govde, "ÖNERİLEN ADIMLAR", T::ZEMIN, T::MAVI, T::f(8, true)), {{"-pady", tk::Obj::liste({0, 6})}});
  for (const auto& a : HOS_GELDIN_ADIMLAR) {
    auto k = tk::Widget::olustur(y, "frame", govde,
                                 {{"-bg", tk::Obj(T::PANEL)},
                                  {"-highlightthickness", 1},
                                  {"-highlightbackground", tk::Obj(T::KENAR)},
                                  {"-highlightcolor", tk::Obj(T::KENAR)}});
    k.pack({{"-fill", "x"}, {"-pady", 3}});
    auto satir = tk::Widget::olustur(y, "frame", k, {{"-bg", tk::Obj(T::PANEL)}});
    satir.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", tk::Obj::liste({9, 0})}});
    etiket(satir, a.ikon, T::PANEL, T::YAZI, T::f(12)).pack({{"-side", "left"}, {"-padx", tk::Obj::liste({0, 8})}});
    etiket(satir, a.baslik, T::PANEL, T::YAZI, T::f(10, true)).pack({{"-side", "left"}});
    etiket(k, a.metin, T::PANEL, T::YAZI2, T::f(9), 590)
        .pack({{"-fill", "x"}, {"-anchor", "w"}, {"-padx", tk::Obj::liste({44, 12})}, {"-pady", tk::Obj::liste({1, 10})}});
  }
  const std::string hatirlatma_zemin = ui::R("#FDF3DC", "#3A2F14");
  auto hatirlatma = tk::Widget::olustur(y, "frame", govde,
                                        {{"-bg", tk::Obj(hatirlatma_zemin)},
                                         {"-highlightthickness", 1},
                                         {"-highlightbackground", tk::Obj(T::UYARI)},
                                         {"-highlightcolor", tk::Obj(T::UYARI)}});
  hatirlatma.pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({8, 3})}});
  etiket(hatirlatma,
         "⚠  Ayarlar'daki tüm ayarları eczanenizin durumuna ve isteğinize göre bir kereliğine gözden geçirmeyi "
         "unutmayın.",
         hatirlatma.al("-bg").metin(), T::YAZI, T::f(10, true), 620)
      .pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  tk::Widget::olustur(y, "frame", govde, {{"-bg", tk::Obj(T::KENAR)}, {"-height", 1}})
      .pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({12, 10})}});
  yerles(etiket(govde,
                "“İyi eczacılık, sadece doğru ilacı vermek değil; doğru anda, hastaya daha fazla zaman ve özen "
                "ayırabilmektir.”",
                T::ZEMIN, T::YAZI, ui::yt(T::aile(), 10, {"italic"}), 640),
         {{"-pady", tk::Obj::liste({0, 8})}});
  yerles(etiket(govde,
                "Morvadelin, işlerinizi düzenleyerek size asıl önemli olana — eczacılığa ve hastalarınıza — daha fazla "
                "zaman ayırmanız için tasarlandı. 💚",
                T::ZEMIN, T::YAZI2, T::f(9), 640),
         {{"-pady", tk::Obj::liste({0, 6})}});
}

}  // namespace morvadelin::app
