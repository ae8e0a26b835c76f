/*
 * Lets a benchmark build a real page with no login, dialog or second window behind it. The ui
 * service interfaces are filled by stubs that answer at once. Just two of them hold anything, both
 * supplied by the benchmark: Sayfalar borrows a top bar, and Uyg keeps the name of the page under
 * test.
 */
#pragma once
// Ölçülen sayfaların hizmetleri: herkes yetkili yönetici, kutular "ok" der, sayfa açılmaz; ana
// pencerenin öndeki sayfası ölçülen sayfadır.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tk/yorumlayici.h"
#include "ui/hizmetler.h"
#include "ui/pencere.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::bench {

struct Oturum : ui::OturumHizmeti {
  bool yetki_var(std::string_view) const override { return true; }
  bool yonetici_mi() const override { return true; }
  std::string aktif_personel() const override { return "Ölçüm"; }
  // Runs the action before returning and drops the other two arguments, so waiting for approval
  // never enters a measurement.
  void yonetici_onayi(std::function<void()> is, std::string, std::function<void()>) override { is(); }
  void personel_degistir() override {}
};
struct Sayfalar : ui::SayfaHizmeti {
  // Not owned: set it before anything calls ust_cubuk, which dereferences it, and keep the bar
  // alive as long.
  ui::UstCubukUygulamasi* cubuk = nullptr;
  void ana_ekran_ac() override {}
  void ae_yeniden_kur() override {}
  void sayfa_ac(const std::string&, const ui::KurucuIstegi&) override {}
  std::shared_ptr<ui::Pencere> acilis_penceresi() override { return nullptr; }
  std::shared_ptr<ui::Pencere> ic_pencere() override { return nullptr; }
  ui::UstCubukUygulamasi& ust_cubuk() override { return *cubuk; }
};
struct Iletiler : ui::IletiHizmeti {
  std::string goster(const ui::IletiKutusu&) override { return "ok"; }
};
struct Program : ui::ProgramHizmeti {
  void kapat() override {}
  bool kapaniyor() const override { return false; }
};
struct Uyg : ui::Uygulama {
  Uyg(tk::Yorumlayici& y, std::string sayfa) : Uygulama(y), sayfa_(std::move(sayfa)) {}
  std::optional<std::string> ae_sayfa_simdi() const override { return sayfa_; }
  std::string sayfa_;
};

}  // namespace morvadelin::bench
