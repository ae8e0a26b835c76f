#include "capture/bildirimler.h"

#include <memory>

#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/ekran.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::capture {

std::string teslim_balonu_basligi(const std::string& hasta) { return hasta + " teslim edildi"; }

std::string teslim_balonu_alti(const std::string& yer) {
  return yer.empty() ? "geri almak için tıklayın" : yer + " boşaldı  ·  geri almak için tıklayın";
}

std::string geri_alma_sorusu(const std::string& hasta, const std::string& recete_no) {
  return hasta + " — " + recete_no + "\nTeslim işlemini geri almak istediğinize emin misiniz?";
}

void VekilBildirimler::balon(const std::string& baslik, const std::string& alt, std::function<void()> tiklaninca) {
  auto p = ui::ikincil_pencere(tk::Widget::kok(y_), {{"-bg", tk::Obj(ui::T::NAVY)}});
  // Eşlenmiş pencerede overrideredirect sonradan işlemez: içerik kurulana dek geri çekilir.
  p->withdraw();
  p->overrideredirect(true);
  p->attributes({"-topmost", 1});
  p->title("Morvadelin bildirim");
  const tk::Widget w = p->widget();
  const auto yazi = [&](const std::string& m, const ui::YaziTanimi& f, const std::string& renk) {
    auto l = tk::Widget::olustur(y_, "label", w,
                                 {{"-text", tk::Obj(m)}, {"-bg", tk::Obj(ui::T::NAVY)}, {"-fg", tk::Obj(renk)},
                                  {"-font", f.tcl(y_)}, {"-anchor", "w"}});
    l.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", 2}});
    return l;
  };
  std::vector<tk::Widget> parcalar = {w, yazi(baslik, ui::T::f(11, true), "#FFFFFF"), yazi(alt, ui::T::f(9), "#C7D6E8")};
  if (tiklaninca) {
    for (const auto& parca : parcalar) parca.ayarla("-cursor", "hand2");
    // Yalnızca üst pencereye bağlanır: etiketlerin tıklaması da bağ etiketleri yoluyla buraya gelir.
    w.bagla("<Button-1>", [w, fn = std::move(tiklaninca)] {
      w.destroy();
      fn();
    });
  }
  p->update_idletasks();
  const int gw = std::max(320, w.winfo_reqwidth()), gh = w.winfo_reqheight() + 16;
  const auto alan = ui::calisma_alani();
  const int sag = alan ? alan->sag : w.winfo_screenwidth(), alt_ = alan ? alan->alt : w.winfo_screenheight();
  p->geometry(std::to_string(gw) + "x" + std::to_string(gh) + "+" + std::to_string(sag - gw - 16) + "+" +
              std::to_string(alt_ - gh - 16));
  p->deiconify();
  w.after(8000, [w] { w.destroy(); });
}

void VekilBildirimler::teslim_balonu(std::int64_t, const std::string& hasta, const std::string& recete_no,
                                     const std::string& yer, std::function<void()> geri_al) {
  ui::IletiHizmeti* iletiler = &iletiler_;
  balon(teslim_balonu_basligi(hasta), teslim_balonu_alti(yer), [iletiler, hasta, recete_no, geri_al] {
    if (iletiler->goster({"Teslimi Geri Al", geri_alma_sorusu(hasta, recete_no), "question", "yesno"}) == "yes" &&
        geri_al)
      geri_al();
  });
}

void VekilBildirimler::bilgi_balonu(const std::string& baslik, const std::string& alt) { balon(baslik, alt, {}); }

}  // namespace morvadelin::capture
