#include "platform/masaustu.h"

#include <algorithm>
#include <limits>

namespace morvadelin::platform {

Dikdortgen kesisim(const Dikdortgen& a, const Dikdortgen& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

const Monitor* nokta_monitoru(const std::vector<Monitor>& monitorler, int x, int y) {
  const Monitor* en_yakin = nullptr;
  long long en_kisa = std::numeric_limits<long long>::max();
  for (const auto& m : monitorler) {
    if (m.alan.icerir(x, y)) return &m;
    // Noktadan dikdörtgenin en yakın pikseline uzaklığın karesi.
    const long long dx = std::max({0LL, static_cast<long long>(m.alan.x) - x,
                                   static_cast<long long>(x) - (m.alan.x + m.alan.w - 1)});
    const long long dy = std::max({0LL, static_cast<long long>(m.alan.y) - y,
                                   static_cast<long long>(y) - (m.alan.y + m.alan.h - 1)});
    const long long d = dx * dx + dy * dy;
    if (d < en_kisa) {
      en_kisa = d;
      en_yakin = &m;
    }
  }
  return en_yakin;
}

namespace {
// [a0, a1) ile [b0, b1) kesişiyor mu.
bool aralik_kesisir(long long a0, long long a1, long long b0, long long b1) {
  return std::max(a0, b0) < std::min(a1, b1);
}
}  // namespace

Dikdortgen seritlerle_calisma_alani(const Dikdortgen& m, const std::vector<Serit>& seritler,
                                    int ekran_w, int ekran_h) {
  long long sol = m.x, ust = m.y, sag = static_cast<long long>(m.x) + m.w,
            alt = static_cast<long long>(m.y) + m.h;
  const long long mx0 = m.x, mx1 = sag, my0 = m.y, my1 = alt;
  for (const auto& s : seritler) {
    if (s.sol > 0 && aralik_kesisir(mx0, mx1, 0, s.sol) &&
        aralik_kesisir(my0, my1, s.sol_bas, static_cast<long long>(s.sol_son) + 1))
      sol = std::max<long long>(sol, s.sol);
    if (s.sag > 0 && aralik_kesisir(mx0, mx1, static_cast<long long>(ekran_w) - s.sag, ekran_w) &&
        aralik_kesisir(my0, my1, s.sag_bas, static_cast<long long>(s.sag_son) + 1))
      sag = std::min<long long>(sag, static_cast<long long>(ekran_w) - s.sag);
    if (s.ust > 0 && aralik_kesisir(my0, my1, 0, s.ust) &&
        aralik_kesisir(mx0, mx1, s.ust_bas, static_cast<long long>(s.ust_son) + 1))
      ust = std::max<long long>(ust, s.ust);
    if (s.alt > 0 && aralik_kesisir(my0, my1, static_cast<long long>(ekran_h) - s.alt, ekran_h) &&
        aralik_kesisir(mx0, mx1, s.alt_bas, static_cast<long long>(s.alt_son) + 1))
      alt = std::min<long long>(alt, static_cast<long long>(ekran_h) - s.alt);
  }
  // Monitörü bütünüyle kaplayan bozuk bir şerit pencereleri sıfır alana sıkıştırmasın.
  if (sag <= sol || alt <= ust) return m;
  return {static_cast<int>(sol), static_cast<int>(ust), static_cast<int>(sag - sol),
          static_cast<int>(alt - ust)};
}

Dikdortgen calisma_alani_sec(const Dikdortgen& monitor, bool pencere_yoneticisi_var,
                             const std::vector<Serit>& seritler,
                             const std::optional<Dikdortgen>& net_workarea, int ekran_w,
                             int ekran_h) {
  // Pencere yöneticisi yokken kalan _NET_WORKAREA ölmüş bir yöneticiden artakalmış olabilir.
  if (!pencere_yoneticisi_var) return monitor;
  if (!seritler.empty()) return seritlerle_calisma_alani(monitor, seritler, ekran_w, ekran_h);
  if (net_workarea) {
    Dikdortgen k = kesisim(monitor, *net_workarea);
    if (!k.bos()) return k;
  }
  return monitor;
}

Monitor Masaustu::birincil_monitor() {
  const auto ms = monitorler();
  for (const auto& m : ms)
    if (m.birincil) return m;
  return ms.empty() ? Monitor{} : ms.front();
}

std::optional<PencereDurumu> Masaustu::pencere_durumu(PencereNo pencere) {
  auto b = pencere_bilgisi(pencere);
  if (!b) return std::nullopt;
  return PencereDurumu{b->no, b->gorunur, b->alan, b->pid, b->baslik};
}

bool Masaustu::ustte_tasi(PencereNo, int, int) { return false; }
std::optional<std::pair<int, int>> Masaustu::kok_konumu(PencereNo) { return std::nullopt; }
bool Masaustu::koseleri_kes(PencereNo, int, int, int) { return false; }
bool Masaustu::baslik_yaz(PencereNo, std::string_view) { return false; }

}  // namespace morvadelin::platform
