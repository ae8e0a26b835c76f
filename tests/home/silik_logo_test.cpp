// Soluk logonun piksel kuralı, boyu ve dosyadan yapılan yüzeyi: saydamlığı yok, zemin rengi
// logonun dışında olduğu gibi.
#include <gtest/gtest.h>

#include "destek/gecici.h"
#include "home/silik_logo.h"
#include "ui/tema.h"

namespace morvadelin::home {
namespace {

namespace fs = std::filesystem;

TEST(SilikLogo, PikselKurali) {
  const Rgb zemin{0xEE, 0xF2, 0xF7};
  // Tam saydam piksel zeminin kendisi; 11 alfanın örtücülüğü kesilince 0.
  EXPECT_EQ(silik_piksel(zemin, 0, 0, 0, 0), zemin);
  EXPECT_EQ(silik_piksel(zemin, 0, 0, 0, 11), zemin);
  // 255 alfa → maske 22; siyah L = 0: (0·22 + 238·233 + 127) / 255 = 217.
  EXPECT_EQ(silik_piksel(zemin, 0, 0, 0, 255).r, 217);
  // Gri L = (299 R + 587 G + 114 B) / 1000 kesilir: saf kırmızı 76, üç kanalda aynı.
  const Rgb k = silik_piksel(Rgb{0, 0, 0}, 255, 0, 0, 255);
  EXPECT_EQ(k.r, (76 * 22 + 127) / 255);
  EXPECT_EQ(k.r, k.g);
  EXPECT_EQ(k.g, k.b);
  EXPECT_EQ(renk_coz("#14233A"), (Rgb{0x14, 0x23, 0x3A}));
  EXPECT_FALSE(renk_coz("navy"));
}

TEST(SilikLogo, BoyOraniKorur) {
  EXPECT_EQ(silik_boy(164, 164, 162), (std::pair{162, 162}));
  EXPECT_EQ(silik_boy(400, 100, 162), (std::pair{162, 40}));
  EXPECT_EQ(silik_boy(1000, 1, 162), (std::pair{162, 1}));
}

TEST(SilikLogo, DosyadanOpakYuzey) {
  const fs::path logo = fs::path(MORVADELIN_KAYNAK_DIR) / "resources" / SILIK_LOGO_DOSYA;
  const Rgb zemin{0x14, 0x23, 0x3A};
  auto s = silik_logo_yuzeyi(logo, zemin);
  ASSERT_TRUE(s);
  const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
  EXPECT_EQ(std::max(w, h), ui::ol(SILIK_LOGO_PX));
  EXPECT_EQ(cairo_image_surface_get_format(s.get()), CAIRO_FORMAT_RGB24);
  // Kırpılmış logonun köşesi saydamdı: zemin rengi.
  const auto* d = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s.get()));
  EXPECT_EQ(d[0] & 0xFFFFFFu, 0x14233Au);
  // Logonun kendisi zemine göre çok az farklı: örtücülük %9.
  int en_cok = 0;
  for (int i = 0; i < w * h; ++i) en_cok = std::max(en_cok, std::abs(int((d[i] >> 16) & 0xFF) - 0x14));
  EXPECT_GT(en_cok, 0);
  EXPECT_LE(en_cok, 23);

  test::GeciciKlasor k;
  EXPECT_FALSE(silik_logo_yuzeyi(k.yol() / "yok.png", zemin));
}

TEST(SilikLogo, GenisLogoKirpilirVeOraniKalir) {
  test::GeciciKlasor k;
  // 300x100 saydam yüzeyin ortasında 200x20 opak şerit.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 100);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  cairo_rectangle(cr, 50, 40, 200, 20);
  cairo_fill(cr);
  cairo_destroy(cr);
  const fs::path yol = k.yol() / "genis.png";
  cairo_surface_write_to_png(s, yol.c_str());
  cairo_surface_destroy(s);
  auto y = silik_logo_yuzeyi(yol, Rgb{0xEE, 0xF2, 0xF7});
  ASSERT_TRUE(y);
  EXPECT_EQ(cairo_image_surface_get_width(y.get()), 162);
  EXPECT_EQ(cairo_image_surface_get_height(y.get()), 16);
}

}  // namespace
}  // namespace morvadelin::home
