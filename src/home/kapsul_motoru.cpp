/*
 * Runs the rules of the runner game: tikla starts, resumes or jumps, and tik advances the world by
 * one step, draws it and sets the next one-shot timer. All state sits in st, which the draw
 * callback reads, so a step finishes its changes before ciz. While a round runs, st.is holds the
 * pending timer; pause and game over leave it empty, which stops the loop. Positions and speeds
 * are in pixels, made from design units with o_.u, so play feels alike at each scale.
 */
#include "home/kapsul_motoru.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace morvadelin::home {

namespace {
int kes(double v) { return static_cast<int>(v); }
}  // namespace

// Each size is truncated to whole pixels on its own, while u() keeps fractions. At sc 1.25, H is
// 187 (from 187.5) and YER is 187 - 32 = 155.
KapsulOlcu KapsulOlcu::hesapla(double sc) {
  KapsulOlcu o;
  o.sc = sc;
  o.W = kes(KO_W * sc);
  o.H = kes(KO_H * sc);
  o.YER = o.H - kes(26 * sc);
  o.KX = kes(46 * sc);
  o.KW = kes(40 * sc);
  o.KH = kes(30 * sc);
  o.VB = kes(18 * sc);
  return o;
}

namespace {
// Built on first use and shared by every kapsul_zari and by the seeding function, so reseeding
// also affects dice handed out earlier.
std::mt19937& uretec() {
  static std::mt19937 u{std::random_device{}()};
  return u;
}
}  // namespace

KapsulZari kapsul_zari() {
  return [] {
    const double r = std::generate_canonical<double, 53>(uretec());
    // Bazı kütüphaneler yuvarlamayla 1.0 verebilir: aralık [0, 1) kalsın.
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);
  };
}

void kapsul_zarini_tohumla(std::uint32_t tohum) { uretec().seed(tohum); }

int kapsul_rekoru(const nlohmann::ordered_json& yerel) {
  try {
    if (!yerel.is_object()) return 0;
    auto it = yerel.find("kapsul_rekor");
    if (it == yerel.end()) return 0;
    const auto& v = *it;
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer()) {
      const auto n = v.get<std::int64_t>();
      if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min()) return 0;
      return static_cast<int>(n);
    }
    if (v.is_number()) {
      const double d = std::trunc(v.get<double>());
      if (!std::isfinite(d) || d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min()) return 0;
      return static_cast<int>(d);
    }
    if (v.is_string()) {
      // Yalnızca tam sayı yazısı: kenar boşlukları ve bir işaret olabilir; "4.2" geçmez.
      std::string s = v.get<std::string>();
      auto bas = s.find_first_not_of(" \t\r\n"), son = s.find_last_not_of(" \t\r\n");
      if (bas == std::string::npos) return 0;
      s = s.substr(bas, son - bas + 1);
      std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
      // Nine digits at most keep std::stoi within int: " +42 " gives 42, while a lone sign or ten
      // digits give 0.
      if (i == s.size() || s.size() - i > 9) return 0;
      for (std::size_t j = i; j < s.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(s[j]))) return 0;
      return std::stoi(s);
    }
  } catch (...) {
    // Okunamayan değer sıfır sayılır: rekor tablosu bozuk ayarla da açılır.
  }
  return 0;
}

std::string puan_yazisi(double n) {
  char b[32];
  std::snprintf(b, sizeof b, "%05lld", static_cast<long long>(std::trunc(n)));
  return b;
}

KapsulMotoru::KapsulMotoru(KapsulOlcu olcu, std::vector<EngelTuru> engeller, std::vector<OdulTuru> oduller,
                           KapsulZari zar, KapsulSaati& saat, Baglar baglar, int rekor)
    : o_(olcu),
      engeller_(std::move(engeller)),
      oduller_(std::move(oduller)),
      zar_(std::move(zar)),
      saat_(saat),
      b_(std::move(baglar)) {
  // The record is set here because sifirla leaves rekor, durum and is untouched; zar_ must already
  // be in place, since sifirla draws the stones.
  st.rekor = rekor;
  sifirla();
}

double KapsulMotoru::cek() {
  const double r = zar_();
  return std::clamp(r, 0.0, std::nextafter(1.0, 0.0));
}

// n must be at least 1. With n = 3 a draw of 0.7 gives 2; cek stays below 1, so the result stays
// below n.
int KapsulMotoru::sec(int n) { return std::min(n - 1, static_cast<int>(cek() * n)); }

void KapsulMotoru::sifirla() {
  st.y = 0.0;
  st.vy = 0.0;
  st.hiz = o_.u(5.2);
  st.puan = 0.0;
  st.engel = {};
  st.vit = {};
  st.yazi = {};
  st.kare = 0;
  st.bosluk = o_.u(260);
  std::vector<Tas> tas;
  for (int i = 0; i < 14; ++i) {
    const double x = tekduze(0, o_.W);
    tas.push_back({x, 1 + sec(3)});
  }
  st.tas = std::move(tas);
}

// The boxes are shrunk so that a graze does not count. At scale 1 the runner spans 50 to 83, and a
// 26-pixel obstacle hits while its x is between 28 and 79 and the runner is less than 20 above the
// ground.
bool KapsulMotoru::carpti(const Engel& e) const {
  const auto& t = engeller_.at(static_cast<std::size_t>(e.tur));
  const double pay = o_.u(4);
  const double kx1 = o_.KX + o_.u(4), kx2 = o_.KX + o_.KW - o_.u(3);
  const double ky2 = o_.YER + st.y - o_.u(2), ky1 = o_.YER - o_.KH + st.y + o_.u(5);
  const double ex1 = e.x + pay, ex2 = e.x + t.w - pay, ey1 = o_.YER - t.h + pay;
  return kx1 < ex2 && kx2 > ex1 && ky2 > ey1 && ky1 < o_.YER;
}

void KapsulMotoru::tik() {
  // The timer that called this has fired, so its number is dropped first; otherwise baslat_dongu
  // would take the loop as still running after a pause.
  st.is.reset();
  if (st.durum != OyunDurumu::Oyun) return;
  if (!b_.gorunur || !b_.gorunur()) {
    st.durum = OyunDurumu::Duraklat;
    ciz();
    return;
  }
  ++st.kare;
  // One speed serves the whole step; the increase further down counts from the next one.
  const double hiz = st.hiz;
  // In design units a jump starts at -11.2 and gains 0.85 a step: it peaks about 68 up at step 13
  // and lands at step 26, where y is set back to exactly 0.
  if (st.y < 0 || st.vy < 0) {
    st.vy += o_.u(0.85);
    st.y += st.vy;
    if (st.y >= 0) {
      st.y = 0.0;
      st.vy = 0.0;
    }
  }
  for (auto& t : st.tas) {
    t.x -= hiz;
    if (t.x < -o_.u(6)) t.x += o_.W + o_.u(12);
  }
  std::vector<Engel> engel;
  for (auto e : st.engel) {
    e.x -= hiz;
    if (e.x > -o_.u(40)) engel.push_back(e);
  }
  st.engel = std::move(engel);

  st.bosluk -= hiz;
  if (st.bosluk <= 0) {
    const int tur = sec(static_cast<int>(engeller_.size()));
    st.engel.push_back({o_.W + o_.u(4), tur});
    // The draw comes before the speed test, so it is used up at each spawn and the sequence of a
    // seeded die does not depend on speed. The second obstacle is one of the first two types and
    // overlaps the first by 2 units.
    if (cek() < 0.22 && hiz > o_.u(6.5))
      st.engel.push_back({o_.W + o_.u(4) + engeller_[static_cast<std::size_t>(tur)].w - o_.u(2), sec(2)});
    st.bosluk = tekduze(o_.u(230), o_.u(420)) + hiz * o_.u(12);
    if (cek() < 0.35 && !oduller_.empty()) {
      int toplam = 0;
      for (const auto& d : oduller_) toplam += d.agirlik;
      // Weighted choice: with weights 5, 4, 1 and r = 7.3, the first leaves 2.3, which is below 4,
      // so index 1 wins. The last index stands if rounding lets r pass them all.
      double r = cek() * toplam;
      int ot = static_cast<int>(oduller_.size()) - 1;
      for (std::size_t i = 0; i < oduller_.size(); ++i) {
        if (r < oduller_[i].agirlik) {
          ot = static_cast<int>(i);
          break;
        }
        r -= oduller_[i].agirlik;
      }
      static constexpr int YUKSEKLIK[] = {58, 72, 84};
      const int h = YUKSEKLIK[sec(3)];
      st.vit.push_back({o_.W + st.bosluk / 2.0, o_.YER - o_.u(h), ot});
    }
  }

  const double kx1 = o_.KX, kx2 = o_.KX + o_.KW, ky1 = o_.YER - o_.KH + st.y, ky2 = o_.YER + st.y;
  std::vector<Odul> kalan;
  for (auto v : st.vit) {
    v.x -= hiz;
    if (kx1 < v.x + o_.VB && kx2 > v.x && ky1 < v.y + o_.VB && ky2 > v.y) {
      const auto& d = oduller_.at(static_cast<std::size_t>(v.tur));
      st.puan += d.puan;
      st.yazi.push_back({v.x + o_.VB / 2.0, v.y, "+" + std::to_string(d.puan), 24, d.renk});
    } else if (v.x > -o_.VB) {
      kalan.push_back(v);
    }
  }
  st.vit = std::move(kalan);

  std::vector<PuanYazisi> yazi;
  for (auto& t : st.yazi) {
    t.y -= o_.u(0.8);
    t.kalan -= 1;
    if (t.kalan > 0) yazi.push_back(std::move(t));
  }
  st.yazi = std::move(yazi);

  // Dividing by sc makes the score independent of scale: 0.26 points a step at the starting speed.
  st.puan += hiz / o_.sc * 0.05;
  st.hiz = std::min(o_.u(11.5), st.hiz + o_.u(0.0018));

  for (const auto& e : st.engel) {
    if (!carpti(e)) continue;
    st.durum = OyunDurumu::Bitti;
    // Whole points are compared, so 120.9 does not beat a record of 120.
    const double tam = std::trunc(st.puan);
    if (tam > st.rekor) {
      st.rekor = static_cast<int>(std::min<double>(tam, std::numeric_limits<int>::max()));
      try {
        if (b_.rekor_yaz) b_.rekor_yaz(st.rekor);
      } catch (...) {
        // Yazılamayan rekor bu tahtada kalır.
      }
    }
    ciz();
    return;
  }
  ciz();
  st.is = saat_.kur(KapsulOlcu::KO_TIK, [this] { tik(); });
}

void KapsulMotoru::baslat_dongu() {
  // A second timer beside a pending one would run the game at double speed.
  if (!st.is) st.is = saat_.kur(KapsulOlcu::KO_TIK, [this] { tik(); });
}

void KapsulMotoru::tikla() {
  switch (st.durum) {
    case OyunDurumu::Bekle:
    case OyunDurumu::Bitti:
      sifirla();
      st.durum = OyunDurumu::Oyun;
      baslat_dongu();
      break;
    case OyunDurumu::Duraklat:
      st.durum = OyunDurumu::Oyun;
      baslat_dongu();
      break;
    case OyunDurumu::Oyun:
      // Jumps start from the ground only; the tiny negative y makes ciz show the airborne pose
      // even before the next step.
      if (st.y >= 0 && st.vy == 0) {
        st.vy = -o_.u(11.2);
        st.y = -0.01;
      }
      break;
  }
  if (b_.imleci_geri_ver) b_.imleci_geri_ver();
}

void KapsulMotoru::gizlendi() {
  if (st.durum != OyunDurumu::Oyun) return;
  st.durum = OyunDurumu::Duraklat;
  if (st.is) {
    try {
      saat_.iptal(*st.is);
    } catch (...) {
      // İptal edilemeyen zamanlayıcı da unutulur: vuruş durumu görür ve durur.
    }
    st.is.reset();
  }
  ciz();
}

}  // namespace morvadelin::home
