#pragma once
// Programın kilit beklemesi göstergesi, her bekleyişte testin adımıyla: ana iş parçacığı yazışın
// beklemesindeyken test yalnızca buradan bir şey yapabilir (gerçek tuş, yoklama, öteki terminal).
#include <chrono>
#include <functional>

#include "data/sqlite.h"
#include "ui/kilit_beklemesi.h"

namespace morvadelin::test {

struct AdimliBekleme : data::KilitGozcusu {
  explicit AdimliBekleme(tk::Yorumlayici& y) : ic(y) { data::kilit_gozcusu_kur(this); }
  ~AdimliBekleme() override { data::kilit_gozcusu_kur(nullptr); }
  void basladi() override {
    ic.basladi();
    basladi_an = std::chrono::steady_clock::now();
  }
  void bitti() override { ic.bitti(); }
  void bekleniyor() override {
    ic.bekleniyor();
    if (adim) adim();
  }
  ui::KilitBeklemeGostergesi ic;
  std::function<void()> adim;
  std::chrono::steady_clock::time_point basladi_an;
};

}  // namespace morvadelin::test
