#pragma once
// Süreç çapındaki hizmetlerin kapsamlı kurulumu: her kurulum geri alınışını kaydeder, kapsam
// bitince (ya da geri_al ile) ters sırayla geri alınır. Testler bu ayarlayıcıları elle sökmez.
// Çekirdek kısmı yalnızca başlıktır; pencere takımının hizmetleri destek/gui_test.h'deki
// GuiOrtam'dadır.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/arka_is.h"
#include "core/ayar.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/saat.h"
#include "core/yollar.h"

namespace morvadelin::test {

class Ortam {
 public:
  Ortam() = default;
  virtual ~Ortam() { geri_al(); }
  Ortam(const Ortam&) = delete;
  Ortam& operator=(const Ortam&) = delete;

  // Kurulmuş bir şeyin geri alınışı; ters sırayla çalışır.
  void geri_alinca(std::function<void()> geri) { geri_alinacak_.push_back(std::move(geri)); }
  // Önce testin ayrılmış arka plan işleri biter: hiçbiri geri alınan yollara, günlüğe, ayarlara
  // dokunmaz, sonraki teste ya da süreç sonuna taşmaz.
  void geri_al() {
    if (!geri_alinacak_.empty() && !core::arka_isleri_bekle(std::chrono::seconds(30)))
      ADD_FAILURE() << "Arka plan işi testten uzun sürdü";
    while (!geri_alinacak_.empty()) {
      auto geri = std::move(geri_alinacak_.back());
      geri_alinacak_.pop_back();
      geri();
    }
  }

  // Yollar geri alınamaz (bir sonraki test yeniden kurar); ayar önbelleği eski yolları tutmasın.
  Ortam& yollar(const std::filesystem::path& program, const std::filesystem::path& veri) {
    core::yollar_kur(program, veri);
    core::ayar_onbellek_bosalt();
    geri_alinca([] { core::ayar_onbellek_bosalt(); });
    return *this;
  }
  Ortam& gunluk(std::filesystem::path yol) {
    auto eski = core::gunluk_yolu();
    core::gunluk_yolu_ayarla(std::move(yol));
    core::hata_son_an_bosalt();
    geri_alinca([eski = std::move(eski)] {
      core::gunluk_yolu_ayarla(eski);
      core::hata_son_an_bosalt();
    });
    return *this;
  }
  Ortam& depo(std::shared_ptr<core::OrtakAyarDeposu> d) {
    core::ortak_ayar_deposu_kur(std::move(d));
    core::ayar_onbellek_bosalt();
    core::eczane_adi_onbellek_bosalt();
    geri_alinca([] {
      core::ortak_ayar_deposu_kur(nullptr);
      core::ayar_onbellek_bosalt();
      core::eczane_adi_onbellek_bosalt();
    });
    return *this;
  }
  Ortam& saat(std::function<std::chrono::steady_clock::time_point()> sabit,
              std::function<std::chrono::system_clock::time_point()> duvar = {}) {
    core::saat_degistir(std::move(sabit), std::move(duvar));
    geri_alinca([] { core::saat_degistir({}, {}); });
    return *this;
  }

 private:
  std::vector<std::function<void()>> geri_alinacak_;
};

}  // namespace morvadelin::test
