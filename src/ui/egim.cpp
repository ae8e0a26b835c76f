#include "ui/egim.h"

#include <algorithm>
#include <cmath>

#include "core/sayi.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::ui {

namespace {

tk::Obj noktalar(const std::vector<CizimNoktasi>& n) {
  std::vector<tk::Obj> v;
  v.reserve(n.size() * 2);
  for (const auto& [x, y] : n) {
    v.emplace_back(x);
    v.emplace_back(y);
  }
  return tk::Obj::liste(v);
}

}  // namespace

GradyanCizimi gradyan_hesapla(double x1, double y1, double x2, double y2, double r, const std::string& ust,
                              const std::string& alt) {
  GradyanCizimi c;
  const double fark = y2 - y1;
  const int h = std::max(1, static_cast<int>(std::trunc(fark)));
  c.satirlar.reserve(h);
  for (int i = 0; i < h; ++i) {
    const double oran = h > 1 ? static_cast<double>(i) / (h - 1) : 0.0;
    c.satirlar.push_back({y1 + i, renk_karisim(ust, alt, oran)});
  }
  // 0.45: 0.5'lik maske düz şekillerin kavisinden daha geniş görünüyordu.
  const int rho = static_cast<int>(std::max<std::int64_t>(2, core::yuvarla(0.45 * r)));
  c.maske_yaricapi = rho;
  const CizimNoktasi koseler[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  const double acilar[4] = {180, 270, 0, 90};
  for (int k = 0; k < 4; ++k) {
    const auto [kx, ky] = koseler[k];
    const bool sol = kx == x1, ust_kose = ky == y1;
    const double mx = sol ? kx + rho : kx - rho;
    const double my = ust_kose ? ky + rho : ky - rho;
    auto& m = c.maskeler[k];
    m.emplace_back(sol ? kx - 4 : kx + 4, ust_kose ? ky - 4 : ky + 4);
    for (int j = 0; j <= 10; ++j) {
      const double teta = (acilar[k] + 9.0 * j) * M_PI / 180.0;
      m.emplace_back(mx + rho * std::cos(teta), my + rho * std::sin(teta));
    }
  }
  return c;
}

void yuv_gradyan(const tk::Widget& cv, double x1, double y1, double x2, double y2, double r, const std::string& ust,
                 const std::string& alt, const std::string& dis) {
  const std::string maske = dis.empty() ? UygRenk::P_NAVY : dis;
  const GradyanCizimi c = gradyan_hesapla(x1, y1, x2, y2, r, ust, alt);
  for (const auto& s : c.satirlar)
    cv.komut("create", {"line", x1, s.y, x2, s.y, "-width", 1, "-fill", tk::Obj(s.renk)});
  for (const auto& m : c.maskeler)
    cv.komut("create", {"polygon", noktalar(m), "-fill", tk::Obj(maske), "-outline", tk::Obj(maske), "-smooth", 1,
                        "-splinesteps", 8});
}

}  // namespace morvadelin::ui
