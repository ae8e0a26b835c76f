#include "app/pencere_diyalogu.h"

#include "ui/kart.h"

namespace morvadelin::app {
namespace {

class PencereDiyalog : public Diyalog {
 public:
  explicit PencereDiyalog(std::shared_ptr<ui::Pencere> p) : p_(std::move(p)) {}
  tk::Widget govde() const override { return p_->widget(); }
  void baslik(const std::string& metin) override { p_->title(metin); }
  void arka_plan(const std::string& renk) override { p_->widget().ayarla("-background", renk); }
  void boyutlanmaz() override { p_->resizable(false, false); }
  void kapatma_istegi(std::function<void()> fn) override {
    kapatma_ = fn;
    p_->protocol("WM_DELETE_WINDOW", std::move(fn));
  }
  void geometri(const std::string& metin) override { p_->geometry(metin); }
  void yakala() override { p_->grab_set(); }
  void odakla() override { p_->focus_force(); }
  void tus_bagla(const std::string& dizi, std::function<void()> fn) override {
    p_->bind(dizi, [fn = std::move(fn)](const tk::Olay&) {
      fn();
      return tk::Sonuc::Devam;
    }, true);
  }
  void esc() override {
    if (auto kart = std::dynamic_pointer_cast<ui::IcPencere>(p_)) return kart->esc();
    if (kapatma_) return kapatma_();
    kapat();
  }
  void kapat() override {
    if (p_->var_mi()) p_->destroy();
  }
  bool acik() const override { return p_->var_mi(); }

 private:
  std::shared_ptr<ui::Pencere> p_;
  std::function<void()> kapatma_;
};

}  // namespace

std::shared_ptr<Diyalog> pencere_diyalogu(std::shared_ptr<ui::Pencere> pencere) {
  return std::make_shared<PencereDiyalog>(std::move(pencere));
}

}  // namespace morvadelin::app
