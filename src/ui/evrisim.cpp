#include "ui/evrisim.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  const std::uint32_t maske = kaynak.alfali ? 0u : 0xff000000u;
  // Paylı kaynağın bir satırı: her piksel yaz(xx, q) ile verilir; saydam kenarda yazılmaz (sıfır kalır).
  auto satir_ac = [&](int yy, auto&& yaz) {
    int ky = yy - ust;
    if (kenar == Kenar::Uzat) ky = std::clamp(ky, 0, H - 1);
    if (ky < 0 || ky >= H) return;  // saydam kenar: sıfır
    const auto* ks = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(kaynak.veri) +
                                                            static_cast<std::ptrdiff_t>(kaynak.adim) * ky);
    for (int xx = 0; xx < PW; ++xx) {
      int kx = xx - sol;
      if (kenar == Kenar::Uzat) kx = std::clamp(kx, 0, W - 1);
      if (kx < 0 || kx >= W) continue;
      yaz(xx, ks[kx] | maske);
    }
  };

  // (x evresi, y evresi) başına örnek ağırlıkları: f = round(fx·fy), pixman'daki gibi örnek başına;
  // fy'si sıfır satırlar atlanır (katkıları sıfırdır).
  const int evre_x = 1 << xb, evre_y = 1 << yb;
  // Her kanal ayrı düzlemde, 16 bitlik: sekiz örnek bir çarp-topla komutuyla toplanır. Toplanan
  // tamsayılar aynı, yalnızca sıraları başka: sonuç bayt bayt aynı kalır. Küçültmede ağırlıklar 16
  // bite sığar; büyütmede (ağırlık 1'e yakın) her ağırlık iki parçada (ust·256 + alt) toplanır.
  bool duzlemli = false, bolunmus = false;
  const int seki_gen = (cw + 7) / 8 * 8;
#if defined(__SSE2__)
  {
    std::int64_t mx = 0, my = 0;
    for (int k = 0; k < evre_x * cw; ++k) mx = std::max<std::int64_t>(mx, std::abs(x_par[k]));
    for (int k = 0; k < evre_y * ch; ++k) my = std::max<std::int64_t>(my, std::abs(y_par[k]));
    const std::int64_t en_buyuk = ((mx * my + 0x8000) >> 16) + 1;
    bolunmus = en_buyuk > 32767;
    duzlemli = (en_buyuk >> 8) < 32767;
  }
#endif
  struct Tablo {
    std::vector<int> f;
    std::vector<int> satirlar;  // fy'si sıfır olmayan satırlar
    // Düzlem yolu: satırlar sırasıyla, her satır seki_gen uzunluğunda; bolunmus ise f = ust·256 + alt.
    std::vector<std::int16_t> f_ust, f_alt;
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
    if (duzlemli && t->f_ust.empty())
      for (const int i : t->satirlar)
        for (int j = 0; j < seki_gen; ++j) {
          const int f = j < cw ? t->f[static_cast<std::size_t>(i) * cw + j] : 0;
          t->f_ust.push_back(static_cast<std::int16_t>(bolunmus ? f >> 8 : f));
          if (bolunmus) t->f_alt.push_back(static_cast<std::int16_t>(f - ((f >> 8) << 8)));
        }
    return *t;
  };

  auto kanal = [](int toplam) { return static_cast<std::uint32_t>(std::clamp((toplam + 0x8000) >> 16, 0, 0xff)); };
  // Hedefin her pikseli: satırın ve sütunun ilk örneği, evrelerinin tablosu; piksel(sy, s, tablo)
  // değeri yazılır.
  auto her_piksel = [&](auto&& piksel) {
    for (int dy = 0; dy < hedef.yukseklik; ++dy) {
      const Sutun& sy_ = satir_yeri[static_cast<std::size_t>(dy)];
      auto* cikis = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(hedef.veri) +
                                                     static_cast<std::ptrdiff_t>(hedef.adim) * dy);
      for (int dx = 0; dx < hedef.genislik; ++dx) {
        const Sutun& s = sutunlar[static_cast<std::size_t>(dx)];
        cikis[dx] = piksel(sy_, s, tablo(s.evre, sy_.evre));
      }
    }
  };
#if defined(__SSE2__)
  if (duzlemli) {
    // Dört kanal dört düzlemde, 16 bitlik; satır sonunda sekizlik okumaya yetecek sıfır pay.
    const int DW = PW + seki_gen;
    std::vector<std::int16_t> duzlem(static_cast<std::size_t>(4) * DW * PH, 0);
    const std::size_t duzlem_boyu = static_cast<std::size_t>(DW) * PH;
    for (int yy = 0; yy < PH; ++yy) {
      std::int16_t* d = duzlem.data() + static_cast<std::size_t>(yy) * DW;
      satir_ac(yy, [&](int xx, std::uint32_t q) {
        d[xx] = static_cast<std::int16_t>(q >> 24);
        d[duzlem_boyu + xx] = static_cast<std::int16_t>((q >> 16) & 0xff);
        d[2 * duzlem_boyu + xx] = static_cast<std::int16_t>((q >> 8) & 0xff);
        d[3 * duzlem_boyu + xx] = static_cast<std::int16_t>(q & 0xff);
      });
    }
    const int sekiz = seki_gen / 8;
    // Bölünmüş ağırlık sınaması döngünün dışında: iki ayrı döngü derlenir.
    auto olcekle = [&](auto bolunmus_c) {
      constexpr bool BOL = decltype(bolunmus_c)::value;
      her_piksel([&](const Sutun& sy_, const Sutun& s, const Tablo& tb) {
        __m128i top[4], top_alt[4];
        for (int k = 0; k < 4; ++k) top[k] = top_alt[k] = _mm_setzero_si128();
        const std::int16_t* w = tb.f_ust.data();
        const std::int16_t* wa = tb.f_alt.data();
        for (const int i : tb.satirlar) {
          const std::int16_t* kay = duzlem.data() + static_cast<std::size_t>(sy_.x1 + ust + i) * DW + (s.x1 + sol);
          for (int j = 0; j < sekiz; ++j) {
            const __m128i wj = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8 * j));
            for (int k = 0; k < 4; ++k) {
              const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kay + k * duzlem_boyu + 8 * j));
              top[k] = _mm_add_epi32(top[k], _mm_madd_epi16(px, wj));
              if constexpr (BOL)
                top_alt[k] = _mm_add_epi32(
                    top_alt[k], _mm_madd_epi16(px, _mm_loadu_si128(reinterpret_cast<const __m128i*>(wa + 8 * j))));
            }
          }
          w += seki_gen;
          if constexpr (BOL) wa += seki_gen;
        }
        std::uint32_t piksel = 0;
        for (int k = 0; k < 4; ++k) {
          alignas(16) int t4[4];
          _mm_store_si128(reinterpret_cast<__m128i*>(t4), top[k]);
          int toplam = t4[0] + t4[1] + t4[2] + t4[3];
          if constexpr (BOL) {
            alignas(16) int a4[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(a4), top_alt[k]);
            toplam = toplam * 256 + (a4[0] + a4[1] + a4[2] + a4[3]);
          }
          piksel = (piksel << 8) | kanal(toplam);
        }
        return piksel;
      });
    };
    if (bolunmus)
      olcekle(std::true_type{});
    else
      olcekle(std::false_type{});
    return true;
  }
#endif
  // Genel yol: kaynak kenar payıyla dört kanallı tamsayıya açılır.
  std::vector<Dortlu> acik(static_cast<std::size_t>(PW) * PH);
  for (int yy = 0; yy < PH; ++yy) {
    Dortlu* hedef_satir = acik.data() + static_cast<std::size_t>(yy) * PW;
    satir_ac(yy, [&](int xx, std::uint32_t q) {
      hedef_satir[xx] = Dortlu{static_cast<int>(q >> 24), static_cast<int>((q >> 16) & 0xff),
                               static_cast<int>((q >> 8) & 0xff), static_cast<int>(q & 0xff)};
    });
  }
  her_piksel([&](const Sutun& sy_, const Sutun& s, const Tablo& tb) {
    Dortlu top{0, 0, 0, 0};
    for (const int i : tb.satirlar) {
      const int* fi = tb.f.data() + static_cast<std::size_t>(i) * cw;
      const Dortlu* px = acik.data() + static_cast<std::size_t>(sy_.x1 + ust + i) * PW + (s.x1 + sol);
      for (int j = 0; j < cw; ++j) top += fi[j] * px[j];
    }
    // Alfasız hedefe de pixman hesaplanan alfayı yazar (okuyan onu yok sayar).
    return (kanal(top[0]) << 24) | (kanal(top[1]) << 16) | (kanal(top[2]) << 8) | kanal(top[3]);
  });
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
