#include "core/zaman.h"

#include <gtest/gtest.h>

#include "core/desen.h"

namespace core = morvadelin::core;

TEST(ZamanCoz, KaliplarVeSinirlar) {
  using Z = core::Zaman;
  const std::pair<std::optional<std::string_view>, std::optional<Z>> ornekler[] = {
      {"2024-03-05 14:07", Z{2024, 3, 5, 14, 7, 0}},
      {"2024-03-05 14:07:59", Z{2024, 3, 5, 14, 7, 59}},
      {"2024-03-05", Z{2024, 3, 5, 0, 0, 0}},
      {"05/03/2024 14:07", Z{2024, 3, 5, 14, 7, 0}},
      {"05/03/2024 14:07:09", Z{2024, 3, 5, 14, 7, 9}},
      {"05/03/2024", Z{2024, 3, 5, 0, 0, 0}},
      {"5/3/2024 9:07", Z{2024, 3, 5, 9, 7, 0}},
      {"2024-03-05   14:07", Z{2024, 3, 5, 14, 7, 0}},
      {" \t2024-03-05\u00a014:07\u3000", Z{2024, 3, 5, 14, 7, 0}},
      {"2024-03-05 14:07:59.123456", Z{2024, 3, 5, 14, 7, 0}},  // 26 karakter: ilk 16
      {"05/03/2024 14:07 öğlen", Z{2024, 3, 5, 14, 7, 0}},
      {"2024-03-05T14:07", std::nullopt},     // tam 16 karakter: yeniden deneme yok
      {"2024-03-05T14:07:59", std::nullopt},  // ilk 16'sında T var
      {"29/02/2024", Z{2024, 2, 29, 0, 0, 0}},
      {"31/04/2024", std::nullopt},
      {"29/02/2023", std::nullopt},
      {"2024-03-05 24:00", std::nullopt},
      {"2024-03-05 14:60", std::nullopt},
      {"2024-03-05 14:07:60", Z{2024, 3, 5, 14, 7, 0}},  // saniye kalıbı düşer, ilk 16 okunur
      {"2024-13-05", std::nullopt},
      {"2024-00-05", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"05/03/24", std::nullopt},
      {"2024-03-05 14:07 ", Z{2024, 3, 5, 14, 7, 0}},
      {"yarın", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {std::nullopt, std::nullopt}};
  for (const auto& [metin, beklenen] : ornekler) EXPECT_EQ(core::zaman_coz(metin), beklenen) << metin.value_or("<yok>");
}

TEST(ZamanBicimleri, GosterVeVeritabani) {
  struct O {
    std::optional<std::string_view> metin;
    std::string_view zaman_goster, tarih_goster, tarih_dbye;
  };
  const O ornekler[] = {
      {"2024-03-05 14:07", "05/03/2024 14:07", "05/03/2024", "2024-03-05"},
      {"05/03/2024", "05/03/2024 00:00", "05/03/2024", "2024-03-05"},
      {"  yarın ", "yarın", "yarın", ""},
      {"2024-03-05T14:07", "2024-03-05T14:07", "2024-03-05T14:07", ""},
      {"", "—", "", ""},
      {"   ", "—", "", ""},
      {std::nullopt, "—", "", ""}};
  for (const auto& o : ornekler) {
    const std::string ad(o.metin.value_or("<yok>"));
    EXPECT_EQ(core::zaman_goster(o.metin), o.zaman_goster) << ad;
    EXPECT_EQ(core::tarih_goster(o.metin), o.tarih_goster) << ad;
    EXPECT_EQ(core::tarih_dbye(o.metin), o.tarih_dbye) << ad;
  }
  EXPECT_EQ(core::zaman_goster("", "-"), "-");
  EXPECT_EQ(core::zaman_dbye("2024-03-05 14:07:59"), "2024-03-05 14:07");
  EXPECT_EQ(core::zaman_dbye("05/03/2024"), "2024-03-05 00:00");
}

TEST(ZamanBicimleri, OkunamayanZamanSimdiOlur) {
  const core::Desen db(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}\Z)");
  for (auto metin : {std::optional<std::string_view>{}, std::optional<std::string_view>{"yarın"}}) {
    const std::string z = core::zaman_dbye(metin);
    EXPECT_TRUE(db.eslestir(z)) << z;
    EXPECT_TRUE(core::zaman_coz(z));
  }
  EXPECT_TRUE(db.eslestir(core::zaman_simdi()));
}

TEST(Zaman, SiralamaVeTakvimDonusumu) {
  const auto a = *core::zaman_coz("05/03/2024 14:07");
  const auto b = *core::zaman_coz("2024-03-05 14:08");
  EXPECT_LT(a, b);
  const auto gun_sonra = core::Zaman::an_dan(a.an() + std::chrono::days(30));
  EXPECT_EQ(core::zaman_yaz(gun_sonra, core::ZAMAN_DB), "2024-04-04 14:07");
}
