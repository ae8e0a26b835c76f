#include "ui/pencere_diyalogu.h"

#include "ui/ipucu.h"
#include "ui/kart.h"
#include "ui/tema.h"

namespace morvadelin::ui {
namespace {

class PencereDiyalog : public Diyalog {
 public:
  explicit PencereDiyalog(std::shared_ptr<ui::Pencere> p)
      : p_(std::move(p)), kart_(std::dynamic_pointer_cast<ui::IcPencere>(p_)) {}
  tk::Widget govde() const override { return p_->widget(); }
  bool kart_mi() const override { return static_cast<bool>(kart_); }
  void baslik(const std::string& metin) override { p_->title(metin); }
  void arka_plan(const std::string& renk) override { p_->widget().ayarla("-background", renk); }
  void boyutlanmaz() override { p_->resizable(false, false); }
  void ana_pencereye_bagli() override {
    if (kart_) return;
    try {
      // Gizli ya da simge durumundaki ana pencereye bağlı pencere onunla birlikte gizlenirdi: soru
      // hiç görünmezdi. Ana pencere görünürken bağlanır.
      const tk::Widget ana = tk::Widget::kok(p_->y());
      const std::string durum = p_->y().cagir({"wm", "state", ana.yol()}).metin();
      if (durum != "withdrawn" && durum != "iconic") p_->transient(ana);
    } catch (const tk::TclHatasi&) {
    }
  }
  void kapatma_istegi(std::function<void()> fn) override {
    kapatma_ = fn;
    p_->protocol("WM_DELETE_WINDOW", tk::Geri(fn));
    // Ayrı pencerede Escape pencereyi doğrudan kapatırdı: kapatma isteği sayılsın (kartta Escape
    // zaten ana pencerenin işleyicisinden kartın esc'ine gelir).
    if (!kart_)
      p_->bind("<Escape>", [fn = std::move(fn)](const tk::Olay&) {
        fn();
        return tk::Sonuc::Kes;
      }, false);
  }
  void geometri(const std::string& metin) override { p_->geometry(metin); }
  void ortala(int genislik, int yukseklik) override { ui::ekran_orta(*p_, genislik, yukseklik); }
  void yakala() override {
    try {
      p_->grab_set();
    } catch (const tk::TclHatasi&) {
    }
  }
  void odakla() override {
    try {
      p_->focus_force();
    } catch (const tk::TclHatasi&) {
    }
  }
  void tus_bagla(const std::string& dizi, std::function<void()> fn) override {
    p_->bind(dizi, [fn = std::move(fn)](const tk::Olay&) {
      fn();
      return tk::Sonuc::Devam;
    }, true);
  }
  void esc() override {
    if (kart_) return kart_->esc();
    if (kapatma_) {
      auto fn = kapatma_;  // işlev pencereyi kapatıp bu nesneyi bırakabilir
      return fn();
    }
    kapat();
  }
  void kapat() override {
    if (p_->var_mi()) p_->destroy();
  }
  bool acik() const override { return p_->var_mi(); }

 private:
  std::shared_ptr<ui::Pencere> p_;
  std::shared_ptr<ui::IcPencere> kart_;
  std::function<void()> kapatma_;
};

tk::Secenekler zemin() { return {{"-bg", tk::Obj(ui::T::ZEMIN)}}; }

std::shared_ptr<Diyalog> kart(ui::Uygulama& uyg) { return pencere_diyalogu(ui::IcPencere::olustur(uyg, zemin())); }

}  // namespace

std::shared_ptr<Diyalog> pencere_diyalogu(std::shared_ptr<ui::Pencere> pencere) {
  return std::make_shared<PencereDiyalog>(std::move(pencere));
}

bool ana_pencere_onde(ui::Uygulama& uyg) {
  if (!uyg.ic_pencereler.empty()) return true;
  auto& y = uyg.y();
  const std::string odak = y.cagir({"focus"}).metin();
  if (odak.empty()) return false;
  const std::string ana = uyg.ana_ekran_win() ? uyg.ana_ekran_win()->yol() : uyg.kok().yol();
  return y.cagir({"winfo", "toplevel", odak}).metin() == ana;
}

std::shared_ptr<Diyalog> ic_pencere_diyalogu(tk::Yorumlayici& y) {
  ui::Uygulama* uyg = ui::ANA_PENCERE();
  tk::Widget ust = tk::Widget::kok(y);
  bool kart_olur = false;
  if (uyg) {
    // Karar verilirken Tk hatası: ayrı pencere (diyalog yine açılır).
    try {
      if (const auto ana = uyg->ana_ekran_win()) {
        ust = *ana;
        const std::string durum = y.cagir({"wm", "state", ana->yol()}).metin();
        kart_olur = durum != "withdrawn" && durum != "iconic" && ana_pencere_onde(*uyg);
      }
    } catch (const std::exception&) {
      kart_olur = false;
    }
  }
  if (kart_olur) return kart(*uyg);
  return pencere_diyalogu(ui::ikincil_pencere(ust, zemin()));
}

std::shared_ptr<Diyalog> acilis_diyalogu(tk::Yorumlayici& y) {
  ui::Uygulama* uyg = ui::ANA_PENCERE();
  if (!uyg || uyg->ana_ekran_win()) return ic_pencere_diyalogu(y);
  try {
    const std::string durum = y.cagir({"wm", "state", "."}).metin();
    if (durum == "withdrawn" || durum == "iconic") y.cagir({"wm", "deiconify", "."});
  } catch (const tk::TclHatasi&) {
  }
  return kart(*uyg);
}

}  // namespace morvadelin::ui
