// Doğrudan evrişim döngüsü pixman'ın kendi birleştirmesiyle bayt bayt aynı pikselleri vermeli:
// yumuşak şekiller, menü logosu ve silik logo bu döngüyle küçülür; bir fark ekranda görünürdü.
#include <gtest/gtest.h>

#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

#include "ui/evrisim.h"

namespace morvadelin::ui {
namespace {

// Runs a separable Lanczos downscale twice over the same generated source, once through pixman and
// once through the direct loop, and compares the two results as raw 32-bit words. Each Durum row
// fixes sizes, scale, alpha handling, edge mode and row padding; kaynak_uret builds its input,
// then pixman_ile and dongu_ile scale it. Both sides must convert the scale to fixed point
// identically and start from the same fill value, or they differ for reasons unrelated to the
// loop. A second test checks that rejected input leaves the target untouched.
struct Durum {
  const char* ad;
  int kw, kh;         // kaynak
  int hw, hh;         // hedef
  double sx, sy;      // kaynak/hedef ölçeği
  bool tam_sayi;      // dönüşüm pixman_int_to_fixed ile (yumuşak şekiller)
  bool kaynak_alfali;
  bool hedef_alfali;
  Kenar kenar;
  int bosluk;         // satır sonundaki fazladan piksel (adım genişlikten büyük)
};

// pixman'ın yolu: kodun önceki hâli (pixman_image_composite32, PIXMAN_OP_SRC).
std::vector<std::uint32_t> pixman_ile(const Durum& d, std::vector<std::uint32_t> kaynak) {
  // The fill covers the padding too, so a write past a row's visible width shows up as a differing
  // word.
  std::vector<std::uint32_t> hedef(static_cast<std::size_t>(d.hw + d.bosluk) * d.hh, 0x12345678u);
  const pixman_format_code_t kb = d.kaynak_alfali ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
  const pixman_format_code_t hb = d.hedef_alfali ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
  // Strides are in bytes: 150 pixels plus 14 of padding give 656. The image uses the vector's
  // memory without owning it, so the vector must outlive the unref.
  pixman_image_t* k = pixman_image_create_bits(kb, d.kw, d.kh, kaynak.data(), (d.kw + d.bosluk) * 4);
  pixman_image_t* h = pixman_image_create_bits(hb, d.hw, d.hh, hedef.data(), (d.hw + d.bosluk) * 4);
  pixman_transform_t t;
  const pixman_fixed_t sx = d.tam_sayi ? pixman_int_to_fixed(static_cast<int>(d.sx)) : pixman_double_to_fixed(d.sx);
  const pixman_fixed_t sy = d.tam_sayi ? pixman_int_to_fixed(static_cast<int>(d.sy)) : pixman_double_to_fixed(d.sy);
  // The transform maps target coordinates to source ones, hence source/target: 156 / 39 = 4
  // shrinks four times.
  pixman_transform_init_scale(&t, sx, sy);
  pixman_image_set_transform(k, &t);
  int n = 0;
  // Clamping to one keeps the filter at least a source pixel wide when enlarging: 20/33 would
  // otherwise give about 0.61.
  pixman_fixed_t* p = pixman_filter_create_separable_convolution(
      &n, std::max(pixman_fixed_1, sx), std::max(pixman_fixed_1, sy), PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE,
      PIXMAN_KERNEL_LANCZOS3, PIXMAN_KERNEL_LANCZOS3, 4, 4);
  pixman_image_set_filter(k, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, p, n);
  // pixman_image_set_filter keeps its own copy of the parameters, so the array can be freed before
  // compositing.
  std::free(p);
  pixman_image_set_repeat(k, d.kenar == Kenar::Uzat ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
  pixman_image_composite32(PIXMAN_OP_SRC, k, nullptr, h, 0, 0, 0, 0, 0, 0, d.hw, d.hh);
  pixman_image_unref(k);
  pixman_image_unref(h);
  return hedef;
}

std::vector<std::uint32_t> dongu_ile(const Durum& d, std::vector<std::uint32_t> kaynak) {
  std::vector<std::uint32_t> hedef(static_cast<std::size_t>(d.hw + d.bosluk) * d.hh, 0x12345678u);
  const pixman_fixed_t sx = d.tam_sayi ? pixman_int_to_fixed(static_cast<int>(d.sx)) : pixman_double_to_fixed(d.sx);
  const pixman_fixed_t sy = d.tam_sayi ? pixman_int_to_fixed(static_cast<int>(d.sy)) : pixman_double_to_fixed(d.sy);
  const Piksel32 k{kaynak.data(), d.kw, d.kh, (d.kw + d.bosluk) * 4, d.kaynak_alfali};
  const Piksel32 h{hedef.data(), d.hw, d.hh, (d.hw + d.bosluk) * 4, d.hedef_alfali};
  // On failure the fill value stays in the target, so the pixel comparison fails as well.
  EXPECT_TRUE(lanczos_olcekle(k, h, sx, sy, d.kenar));
  return hedef;
}

// Ön-çarpılmış ARGB: renk kanalı alfayı geçmez; saydam, yarı saydam ve opak bölgeler karışık.
std::vector<std::uint32_t> kaynak_uret(const Durum& d, unsigned tohum) {
  std::mt19937 r(tohum);
  std::vector<std::uint32_t> v(static_cast<std::size_t>(d.kw + d.bosluk) * d.kh);
  for (int y = 0; y < d.kh; ++y)
    for (int x = 0; x < d.kw + d.bosluk; ++x) {
      // Seven column bands shifted by three row bands: at width 150 in the top row, x = 0 is
      // transparent, 22 semi-transparent, 43 opaque. Even a 4x4 source contains all three.
      const unsigned bolge = (x * 7 / std::max(1, d.kw) + y * 3 / std::max(1, d.kh)) % 3;
      const unsigned a = bolge == 0 ? 0u : bolge == 1 ? r() % 256 : 255u;
      // The modulus a + 1 keeps the channel within 0..a, as premultiplied colour requires.
      auto kanal = [&] { return a ? r() % (a + 1) : 0u; };
      // Padding gets pixels as well, so reading past a row's end can change the result. For
      // sources without alpha the top byte still varies and must be ignored.
      v[static_cast<std::size_t>(y) * (d.kw + d.bosluk) + x] = (a << 24) | (kanal() << 16) | (kanal() << 8) | kanal();
    }
  return v;
}

TEST(Evrisim, PixmanIleAyniPikseller) {
  const Durum durumlar[] = {
      // Yumuşak şekiller: opak zemin, 4 kat büyük çizim, kenar uzatılır.
      {"şekil 39x22", 156, 88, 39, 22, 4, 4, true, false, false, Kenar::Uzat, 0},
      {"şekil 27x27", 108, 108, 27, 27, 4, 4, true, false, false, Kenar::Uzat, 3},
      {"şekil 1x1", 4, 4, 1, 1, 4, 4, true, false, false, Kenar::Uzat, 0},
      // Menü logosu: kırpılmış kaynak, kesirli küçültme, saydam kenar.
      {"logo 72", 150, 141, 72, 68, 150.0 / 72, 141.0 / 68, false, true, true, Kenar::Saydam, 14},
      // Silik logo: bire yakın ölçek.
      {"silik 161", 164, 160, 161, 157, 164.0 / 161, 160.0 / 157, false, true, true, Kenar::Saydam, 0},
      // Büyütme: süzgeç en az bir piksel genişliğinde kalır.
      {"büyütme", 20, 11, 33, 30, 20.0 / 33, 11.0 / 30, false, true, false, Kenar::Saydam, 1},
      {"alfalı kaynak, alfasız hedef", 64, 40, 16, 10, 4, 4, true, true, false, Kenar::Uzat, 0},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    for (unsigned tohum : {1u, 7u}) {
      const auto kaynak = kaynak_uret(d, tohum);
      const auto beklenen = pixman_ile(d, kaynak);
      const auto bulunan = dongu_ile(d, kaynak);
      // Must stop here on a mismatch, since the loop indexes both vectors by one size.
      ASSERT_EQ(bulunan.size(), beklenen.size());
      std::size_t fark = 0, ilk = 0;
      for (std::size_t i = 0; i < bulunan.size(); ++i)
        if (bulunan[i] != beklenen[i] && fark++ == 0) ilk = i;
      // The index counts padding: with 27 + 3 pixels per row, 95 means row 3, column 5.
      EXPECT_EQ(fark, 0u) << "ilk fark " << ilk << ": " << std::hex << bulunan[ilk] << " yerine " << beklenen[ilk];
    }
  }
}

TEST(Evrisim, GecersizGirdiYazmaz) {
  std::vector<std::uint32_t> k(16, 0xffffffffu), h(4, 0x12345678u);
  const Piksel32 kaynak{k.data(), 4, 4, 16, true};
  const Piksel32 hedef{h.data(), 2, 2, 8, true};
  // Width 2 on both axes with 0 subsample bits needs 4 header values plus 2 + 2 weights, 8 in all;
  // only 4 are passed.
  const pixman_fixed_t p[4] = {pixman_int_to_fixed(2), pixman_int_to_fixed(2), 0, 0};  // ağırlıklar eksik
  EXPECT_FALSE(evrisimle_olcekle(kaynak, hedef, pixman_fixed_1, pixman_fixed_1, p, 4, Kenar::Uzat));
  EXPECT_FALSE(lanczos_olcekle(kaynak, Piksel32{h.data(), 0, 2, 8, true}, pixman_fixed_1, pixman_fixed_1, Kenar::Uzat));
  // Checked after both calls, so neither the short filter nor the zero-width target may write a
  // pixel.
  EXPECT_EQ(h, std::vector<std::uint32_t>(4, 0x12345678u));
}

}  // namespace
}  // namespace morvadelin::ui
