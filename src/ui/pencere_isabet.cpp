#include "ui/pencere_isabet.h"

namespace morvadelin::ui {

bool nokta_icimizde(const std::vector<tk::Widget>& adaylar, int x, int y) {
  for (const auto& w : adaylar) {
    if (!w.gecerli()) continue;
    try {
      auto winfo = [&](const char* alt) { return w.y().cagir({"winfo", alt, w.yol()}).tamsayi(); };
      if (!w.var_mi() || !winfo("ismapped")) continue;
      const long long sol = winfo("rootx"), ust = winfo("rooty");
      const long long gen = winfo("width"), yuk = winfo("height");
      if (sol <= x && x < sol + gen && ust <= y && y < ust + yuk) return true;
    } catch (...) {
      continue;
    }
  }
  return false;
}

void durum_ver(const std::string& yeni, const std::function<void()>& ana_ekran_ac) {
  if (yeni != "kapali") ana_ekran_ac();
}

}  // namespace morvadelin::ui
