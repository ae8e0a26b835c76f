#include "ui/evrisim.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace morvadelin::ui {

namespace {

int tamsayi(pixman_fixed_t f) { return pixman_fixed_to_int(f); }

struct Sutun {
  int x1;  // ilk örnek sütunu (satır için ilk örnek satırı)
  int evre;
};

// a, r, g, b: dört kanal birlikte toplanır (derleyicinin yöney türü).
typedef int Dortlu __attribute__((vector_size(16)));

}  // namespace

bool evrisimle_olcekle(const Piksel32& kaynak, const Piksel32& hedef, pixman_fixed_t sx, pixman_fixed_t sy,
                       const pixman_fixed_t* p, int n, Kenar kenar) {
  if (!p || n < 4 || !kaynak.veri || !hedef.veri || kaynak.genislik <= 0 || kaynak.yukseklik <= 0 ||
      hedef.genislik <= 0 || hedef.yukseklik <= 0)
    return false;
  const int cw = tamsayi(p[0]), ch = tamsayi(p[1]);
  const int xb = tamsayi(p[2]), yb = tamsayi(p[3]);
  if (cw <= 0 || ch <= 0 || xb < 0 || yb < 0 || xb > 16 || yb > 16 ||
      n != 4 + (1 << xb) * cw + (1 << yb) * ch)
    return false;
  const pixman_fixed_t* x_par = p + 4;
  const pixman_fixed_t* y_par = p + 4 + (1 << xb) * cw;
  const int x_kay = 16 - xb, y_kay = 16 - yb;
  const int x_off = ((cw << 16) - pixman_fixed_1) >> 1;
  const int y_off = ((ch << 16) - pixman_fixed_1) >> 1;
  // Evreye yuvarlama ve ilk örnek: pixman'ın kendi hesabı (konum evrenin ortasına çekilir).
  auto yerles = [](pixman_fixed_t v, int kay, int off, int& evre) {
    const pixman_fixed_t u = ((v >> kay) << kay) + ((1 << kay) >> 1);
    evre = (u & 0xffff) >> kay;
    return pixman_fixed_to_int(u - pixman_fixed_e - off);
  };

  pixman_transform_t t;
  pixman_transform_init_scale(&t, sx, sy);
  const pixman_fixed_t ux = t.matrix[0][0];
  const int W = kaynak.genislik, H = kaynak.yukseklik;

  // Sütunların evresi satırdan bağımsızdır (dönüşüm yalnızca ölçek).
  std::vector<Sutun> sutunlar(static_cast<std::size_t>(hedef.genislik));
  {
    pixman_vector_t v{{pixman_fixed_1 / 2, pixman_fixed_1 / 2, pixman_fixed_1}};
    if (!pixman_transform_point_3d(&t, &v)) return false;
    pixman_fixed_t vx = v.vector[0];
    for (auto& s : sutunlar) {
      s.x1 = yerles(vx, x_kay, x_off, s.evre);
      vx += ux;
    }
  }
  std::vector<Sutun> satir_yeri(static_cast<std::size_t>(hedef.yukseklik));
  for (int dy = 0; dy < hedef.yukseklik; ++dy) {
    pixman_vector_t v{{pixman_fixed_1 / 2, pixman_int_to_fixed(dy) + pixman_fixed_1 / 2, pixman_fixed_1}};
    if (!pixman_transform_point_3d(&t, &v)) return false;
    auto& s = satir_yeri[static_cast<std::size_t>(dy)];
    s.x1 = yerles(v.vector[1], y_kay, y_off, s.evre);
  }

  // Kaynak, örneklerin düştüğü her yeri kapsayacak kadar kenar payıyla dört kanallı tamsayıya açılır:
  // kenar kipi (uzatma ya da saydam) payın içinde çözülür, döngüde sınama kalmaz.
  auto [sol_en, sag_en] = std::minmax_element(sutunlar.begin(), sutunlar.end(),
                                              [](const Sutun& a, const Sutun& b) { return a.x1 < b.x1; });
  auto [ust_en, alt_en] = std::minmax_element(satir_yeri.begin(), satir_yeri.end(),
                                              [](const Sutun& a, const Sutun& b) { return a.x1 < b.x1; });
  const int sol = std::max(0, -sol_en->x1), sag = std::max(0, sag_en->x1 + cw - W);
  const int ust = std::max(0, -ust_en->x1), alt = std::max(0, alt_en->x1 + ch - H);
  const int PW = W + sol + sag, PH = H + ust + alt;
  std::vector<Dortlu> acik(static_cast<std::size_t>(PW) * PH);
  const std::uint32_t maske = kaynak.alfali ? 0u : 0xff000000u;
  for (int yy = 0; yy < PH; ++yy) {
    int ky = yy - ust;
    if (kenar == Kenar::Uzat) ky = std::clamp(ky, 0, H - 1);
    Dortlu* hedef_satir = acik.data() + static_cast<std::size_t>(yy) * PW;
    if (ky < 0 || ky >= H) continue;  // saydam kenar: sıfır
    const auto* ks = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(kaynak.veri) +
                                                            static_cast<std::ptrdiff_t>(kaynak.adim) * ky);
    for (int xx = 0; xx < PW; ++xx) {
      int kx = xx - sol;
      if (kenar == Kenar::Uzat) kx = std::clamp(kx, 0, W - 1);
      if (kx < 0 || kx >= W) continue;
      const std::uint32_t q = ks[kx] | maske;
      hedef_satir[xx] = Dortlu{static_cast<int>(q >> 24), static_cast<int>((q >> 16) & 0xff),
                               static_cast<int>((q >> 8) & 0xff), static_cast<int>(q & 0xff)};
    }
  }

  // (x evresi, y evresi) başına örnek ağırlıkları: f = round(fx·fy), pixman'daki gibi örnek başına;
  // fy'si sıfır satırlar atlanır (katkıları sıfırdır).
  const int evre_x = 1 << xb, evre_y = 1 << yb;
  struct Tablo {
    std::vector<int> f;
    std::vector<int> satirlar;  // fy'si sıfır olmayan satırlar
  };
  std::vector<std::unique_ptr<Tablo>> tablolar(static_cast<std::size_t>(evre_x) * evre_y);
  auto tablo = [&](int px, int py) -> const Tablo& {
    auto& t = tablolar[static_cast<std::size_t>(py) * evre_x + px];
    if (!t) {
      t = std::make_unique<Tablo>();
      t->f.resize(static_cast<std::size_t>(cw) * ch);
      const pixman_fixed_t* fxs = x_par + px * cw;
      const pixman_fixed_t* fys = y_par + py * ch;
      for (int i = 0; i < ch; ++i) {
        if (fys[i]) t->satirlar.push_back(i);
        for (int j = 0; j < cw; ++j)
          t->f[static_cast<std::size_t>(i) * cw + j] =
              fxs[j] && fys[i] ? static_cast<int>((static_cast<std::int64_t>(fxs[j]) * fys[i] + 0x8000) >> 16) : 0;
      }
    }
    return *t;
  };

  auto kanal = [](int toplam) { return static_cast<std::uint32_t>(std::clamp((toplam + 0x8000) >> 16, 0, 0xff)); };
  for (int dy = 0; dy < hedef.yukseklik; ++dy) {
    const Sutun& sy_ = satir_yeri[static_cast<std::size_t>(dy)];
    auto* cikis = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(hedef.veri) +
                                                   static_cast<std::ptrdiff_t>(hedef.adim) * dy);
    for (int dx = 0; dx < hedef.genislik; ++dx) {
      const Sutun& s = sutunlar[static_cast<std::size_t>(dx)];
      const Tablo& tb = tablo(s.evre, sy_.evre);
      Dortlu top{0, 0, 0, 0};
      for (const int i : tb.satirlar) {
        const int* fi = tb.f.data() + static_cast<std::size_t>(i) * cw;
        const Dortlu* px = acik.data() + static_cast<std::size_t>(sy_.x1 + ust + i) * PW + (s.x1 + sol);
        for (int j = 0; j < cw; ++j) top += fi[j] * px[j];
      }
      // Alfasız hedefe de pixman hesaplanan alfayı yazar (okuyan onu yok sayar).
      cikis[dx] = (kanal(top[0]) << 24) | (kanal(top[1]) << 16) | (kanal(top[2]) << 8) | kanal(top[3]);
    }
  }
  return true;
}

bool lanczos_olcekle(const Piksel32& kaynak, const Piksel32& hedef, pixman_fixed_t sx, pixman_fixed_t sy, Kenar kenar) {
  int n = 0;
  pixman_fixed_t* p = pixman_filter_create_separable_convolution(
      &n, std::max(pixman_fixed_1, sx), std::max(pixman_fixed_1, sy), PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE,
      PIXMAN_KERNEL_LANCZOS3, PIXMAN_KERNEL_LANCZOS3, 4, 4);
  const bool tamam = p && evrisimle_olcekle(kaynak, hedef, sx, sy, p, n, kenar);
  std::free(p);
  return tamam;
}

}  // namespace morvadelin::ui
