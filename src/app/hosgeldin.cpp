/*
 * Builds the welcome card in the window supplied by the opening environment: a banner, the
 * suggested steps, a reminder and closing words. The function returns as soon as the widgets are
 * in place, without waiting for the user. Control moves on later through the button, which
 * destroys the window and then calls the continuation.
 */
#include "app/hosgeldin.h"

#include <memory>

#include "ui/diyalog_iskeleti.h"
#include "ui/metin_sigdir.h"

namespace morvadelin::app {

using ui::T;

void hos_geldiniz_ekrani(const ui::AcilisOrtami& o, const std::string& kullanici_adi, std::function<void()> sonra) {
  auto& y = *o.y;
  ui::IskeletAyari ayar;
  ayar.baslik = "Morvadelin — Hoş Geldiniz";
  ayar.genislik = 720;
  ayar.yukseklik = 790;
  // An empty handler: a close request that reaches it neither destroys the window nor calls sonra,
  // so the button remains the way forward.
  ayar.kapat = [] {};
  ayar.govde_yeri = {{"-padx", tk::Obj::liste({22, 0})}, {"-pady", tk::Obj::liste({12, 0})}};
  ayar.alt_yeri = {{"-padx", tk::Obj(22)}, {"-pady", tk::Obj::liste({6, 16})}};
  auto iskelet = ui::DiyalogIskeleti::kur(o.acilis_penceresi(), ayar);
  auto dlg = iskelet.paylasim();
  // The width is fixed but the height may change, so on a low screen the card can be reduced from
  // 790 to as little as 440.
  dlg->resizable(false, true);
  dlg->minsize(600, 440);

  const tk::Widget bant = iskelet.ust();
  etiket(bant, "Morvadelin'e Hoş Geldiniz  💚", T::NAVY, "#FFFFFF", T::f(17, true))
      .pack({{"-pady", tk::Obj::liste({16, 2})}});
  etiket(bant, "Kurulum tamamlandı. Artık hazırsınız.", T::NAVY, T::BANT_YAZI, T::f(9))
      .pack({{"-pady", tk::Obj::liste({0, 14})}});
  // Without a name the whole strip is left out, so the fixed prefix does not appear with nothing
  // after it.
  if (!kullanici_adi.empty()) {
    auto ad = tk::Widget::olustur(y, "frame", bant, {{"-bg", tk::Obj(T::T_SECILI)}});
    ad.pack({{"-fill", "x"}, {"-side", "top"}});
    // Uzun ad kartın genişliğinde "…" ile biter.
    auto ad_etiketi = etiket(ad, "", T::T_SECILI, T::YAZI, T::f(9, true));
    // The label fills the strip's width, so the text needs its own centring inside it.
    ad_etiketi.ayarla("-anchor", "center");
    ad_etiketi.pack({{"-pady", 7}, {"-padx", 12}, {"-fill", "x"}});
    // Supplies the text of the label, which was created empty: the prefix and the name, shortened
    // as needed.
    ui::etikete_sigdir(ad_etiketi, kullanici_adi, "Yönetici kullanıcı adınız:  ");
  }

  // The button belongs to the window, so a strong pointer in its command would let the window keep
  // itself alive.
  std::weak_ptr<ui::Pencere> zayif = dlg;
  T::btn(iskelet.alt(), "Başlayalım  →",
         [zayif, sonra] {
           // Destroying the window can also discard this command and its captures, so the
           // continuation is copied to a local first. It runs after the window is gone, and an
           // empty one is skipped.
           auto s = sonra;
           if (auto d = zayif.lock()) d->destroy();
           if (s) s();
         },
         "birincil", 11)
      .pack({{"-fill", "x"}, {"-ipady", 4}});

  const tk::Widget govde = iskelet.govde();

  // Shared packing for the text blocks: full width and left anchored, with the caller's options
  // appended, which here set the vertical spacing.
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
  // Draws one bordered card per entry, in array order, so a step added to the array appears
  // without changes here. Each card has a row with icon and title, and the description below it.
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
    // The left inset of 44, against 12 for the row above, sets the description in past the icon,
    // roughly under the title.
    etiket(k, a.metin, T::PANEL, T::YAZI2, T::f(9), 590)
        .pack({{"-fill", "x"}, {"-anchor", "w"}, {"-padx", tk::Obj::liste({44, 12})}, {"-pady", tk::Obj::liste({1, 10})}});
  }
  const std::string hatirlatma_zemin = T::SARI_ZEMIN;
  auto hatirlatma = tk::Widget::olustur(y, "frame", govde,
                                        {{"-bg", tk::Obj(hatirlatma_zemin)},
                                         {"-highlightthickness", 1},
                                         {"-highlightbackground", tk::Obj(T::UYARI)},
                                         {"-highlightcolor", tk::Obj(T::UYARI)}});
  hatirlatma.pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({8, 3})}});
  // The background is read back from the frame, so the label keeps matching if the frame's colour
  // is changed.
  etiket(hatirlatma,
         "⚠  Ayarlar'daki tüm ayarları eczanenizin durumuna ve isteğinize göre bir kereliğine gözden geçirmeyi "
         "unutmayın.",
         hatirlatma.al("-bg").metin(), T::YAZI, T::f(10, true), 620)
      .pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  // A frame one pixel high serves as the dividing line before the closing words.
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
