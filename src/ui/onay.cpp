/*
 * Builds a small yes/no question window, and guards a window's cancel path so that typed work is
 * not dropped silently. The question is driven by callbacks: both buttons, Escape and the close
 * request share one closing function, and the yes button runs its command after it. The guard
 * compares two traces of the window's input fields, one taken at opening and one when cancelling,
 * and asks when they differ. Its state lives in a shared block held by the callbacks.
 */
#include "ui/onay.h"

#include <memory>

#include "tk/widget.h"
#include "ui/ipucu.h"
#include "ui/kart.h"
#include "ui/okutma_reddi.h"
#include "ui/pencere.h"
#include "ui/soru_beklemesi.h"
#include "ui/tema.h"

namespace morvadelin::ui {

void onay_sor(SayfaHizmeti& sayfalar, IletiHizmeti& iletiler, const std::string& baslik, const std::string& soru,
              const std::string& evet_yazi, const std::string& hayir_yazi, std::function<void()> evet_komut,
              int yukseklik) {
  const std::string navy = UygRenk::P_NAVY, vurgu = UygRenk::P_VURGU, gri = UygRenk::P_GRI,
                    navy2 = UygRenk::P_NAVY2, beyaz = UygRenk::P_BEYAZ;
  std::shared_ptr<Pencere> dlg = sayfalar.ic_pencere();
  dlg->title(baslik);
  dlg->arka_plan(navy);
  dlg->resizable(false, false);
  dlg->attributes({"-topmost", 1});
  ekran_orta(*dlg, 420, yukseklik);
  dlg->grab_set();
  auto& y = dlg->y();
  const tk::Widget w = dlg->widget();
  tk::Widget::olustur(y, "label", w,
                      {{"-text", tk::Obj(baslik)}, {"-bg", tk::Obj(navy)}, {"-fg", tk::Obj(vurgu)},
                       {"-font", yt("Segoe UI", 12, {"bold"}).tcl(y)}})
      .pack({{"-pady", tk::Obj::liste({20, 4})}});
  tk::Widget::olustur(y, "label", w,
                      {{"-text", tk::Obj(soru)}, {"-bg", tk::Obj(navy)}, {"-fg", tk::Obj(gri)},
                       {"-font", yt("Segoe UI", 9).tcl(y)}, {"-wraplength", 360}, {"-justify", "center"}})
      .pack({{"-pady", tk::Obj::liste({0, 16})}});
  const tk::Widget satir = tk::Widget::olustur(y, "frame", w, {{"-bg", tk::Obj(navy)}});
  satir.pack();
  // The window stores this callback as its close handler, so a shared_ptr captured here would keep
  // the window alive through itself.
  std::weak_ptr<Pencere> zayif = dlg;
  auto kapat = [zayif] {
    if (auto d = zayif.lock(); d && d->var_mi()) d->destroy();
  };
  // Kept as a bare pointer: the message service must outlive the window and the command.
  IletiHizmeti* ileti = &iletiler;
  duz_dugme(satir, evet_yazi, vurgu, "#1A1200", yt("Segoe UI", 10, {"bold"}), 18, 8,
            [kapat, ileti, komut = std::move(evet_komut)] {
              // Önce pencere gider (tutma bırakılır), sonra komut; hatası soru kapanmışken gösterilir.
              kapat();
              try {
                // An empty command is allowed; the yes button then just closes the window.
                if (komut) komut();
              } catch (const std::exception& e) {
                ileti->goster({"Hata", e.what(), "error"});
              }
            })
      .pack({{"-side", "left"}, {"-padx", tk::Obj::liste({0, 10})}});
  duz_dugme(satir, hayir_yazi, navy2, beyaz, yt("Segoe UI", 10), 18, 8, kapat).pack({{"-side", "left"}});
  dlg->kapatma_istegi(kapat);
  dlg->tus_bagla("<Escape>", kapat);
  // Hiçbir düğme varsayılan değil: yalın Enter teslimi geri almaz, askıyı düzenlemeye açmaz.
  dlg->tahminsiz_enter();
  soru_beklemesi(*dlg);
}

std::string yazilanlar(tk::Yorumlayici& y, const std::string& kok) {
  std::string iz;
  std::vector<std::string> is{kok};
  while (!is.empty()) {
    const std::string p = is.back();
    is.pop_back();
    const auto cocuklar = y.cagir({"winfo", "children", p}).metinler();
    // Children are pushed in reverse because the stack pops from the back: for children a, b it
    // pushes b, a and visits a first.
    for (auto it = cocuklar.rbegin(); it != cocuklar.rend(); ++it) is.push_back(*it);
    const std::string sinif = y.cagir({"winfo", "class", p}).metin();
    if (sinif == "Text") {
      // Tk keeps a newline at the end of a Text widget; end-1c leaves it out.
      iz += y.cagir({p, "get", "1.0", "end-1c"}).metin();
    } else if (sinif == "Entry" || sinif == "TEntry" || sinif == "Spinbox" || sinif == "TSpinbox" ||
               sinif == "TCombobox") {
      iz += y.cagir({p, "get"}).metin();
    } else {
      continue;
    }
    // Closing each field with a separator keeps moved text visible: "ab" and "" give ab|| while
    // "a" and "b" give a|b| (| is the separator).
    iz += '\x1f';
  }
  return iz;
}

tk::Geri sorarak_vazgec(IletiHizmeti& iletiler, const std::shared_ptr<Pencere>& pencere, tk::Geri vazgec) {
  struct Durum {
    std::string ilk;
    bool soruyor = false;
  };
  auto d = std::make_shared<Durum>();
  auto& y = pencere->y();
  const std::string yol = pencere->yol();
  // This first trace is the baseline until the deferred one replaces it.
  d->ilk = yazilanlar(y, yol);
  // Kurucunun doldurduğu alanlar yazılmış sayılmaz: iz kurucu döndükten sonra (ilk tuştan önce)
  // yeniden alınır.
  ilk_tustan_once(y, yol, [d, &y, yol] { d->ilk = yazilanlar(y, yol); });
  std::weak_ptr<Pencere> zayif = pencere;
  IletiHizmeti* ileti = &iletiler;
  tk::Geri sor = [d, zayif, ileti, vazgec = std::move(vazgec)] {
    auto p = zayif.lock();
    // While the question is open, a second Escape or close request returns here instead of asking
    // again.
    if (!p || !p->var_mi() || d->soruyor) return;
    // Text typed and then restored gives the same trace, so no question appears.
    if (yazilanlar(p->y(), p->yol()) != d->ilk) {
      d->soruyor = true;
      const std::string baslik = p->title();
      const std::string cevap =
          ileti->goster({baslik.empty() ? std::string("Kaydedilmedi") : baslik,
                         std::string(YAZILANLAR_SORUSU), "question", "yesno",
                         p->yol(), "no"});
      d->soruyor = false;
      if (cevap != "yes") return;
    }
    vazgec();
  };
  // The handler and the returned function are copies sharing d, so the guard holds across both.
  pencere->kapatma_istegi(sor);
  return sor;
}

}  // namespace morvadelin::ui
