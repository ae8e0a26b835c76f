// Görev ve not kurallarının tabloları, sabit bir saatle: tekrarın düştüğü günler ve metni, budama
// sınırı, iki denetimin pencereleri, saklı hatırlatma saatinin okunuşu.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/metin.h"
#include "tasks/kurallar.h"

namespace morvadelin::tasks {
namespace {

using namespace std::chrono;
using data::Deger;
using data::GorevKaydi;

// Ayın bütün günleri (ay sonu takvimden: artık yıl year::is_leap ile).
std::vector<year_month_day> ayin_gunleri(year y, month m) {
  std::vector<year_month_day> r;
  const unsigned son = static_cast<unsigned>(year_month_day_last(y / m / last).day());
  for (unsigned d = 1; d <= son; ++d) r.push_back(y / m / day(d));
  return r;
}

int dusen_gun_sayisi(const GorevKaydi& g, year y, month m) {
  int n = 0;
  for (auto d : ayin_gunleri(y, m)) n += data::gorev_bugun_var_mi(g, d);
  return n;
}

TEST(GorevTekrari, DustuguGunler) {
  ASSERT_TRUE(year(2028).is_leap());
  ASSERT_EQ(data::haftanin_gunu(2025y / March / 4), 1);  // Salı
  struct Ornek {
    const char* ad;
    GorevKaydi g;
    year_month_day gun;
    bool beklenen;
  };
  const GorevKaydi sali = {{"tekrar", "haftalik"}, {"gunler", "[\"Salı\"]"}};
  const Ornek ornekler[] = {
      {"Salı", sali, 2025y / March / 4, true},
      {"Salı çarşamba değil", sali, 2025y / March / 5, false},
      {"Sali noktasız değil", {{"tekrar", "haftalik"}, {"gunler", "[\"Sali\"]"}}, 2025y / March / 4, false},
      {"salı küçük harf değil", {{"tekrar", "haftalik"}, {"gunler", "[\"salı\"]"}}, 2025y / March / 4, false},
      {"SALI", {{"tekrar", "haftalik"}, {"gunler", "[\"SALI\"]"}}, 2025y / March / 4, false},
      {"metin olmayan öğe", {{"tekrar", "haftalik"}, {"gunler", "[\"Salı\", 3]"}}, 2025y / March / 4, false},
      {"dizi olmayan JSON", {{"tekrar", "haftalik"}, {"gunler", "{\"Salı\": 1}"}}, 2025y / March / 4, false},
      {"tek metin JSON", {{"tekrar", "haftalik"}, {"gunler", "\"Salı\""}}, 2025y / March / 4, false},
      {"JSON değil", {{"tekrar", "haftalik"}, {"gunler", "Salı"}}, 2025y / March / 4, false},
      {"ay 31 ocakta", {{"tekrar", "aylik"}, {"ay_gunu", 31}}, 2025y / January / 31, true},
      {"ay 29 artık şubatta", {{"tekrar", "aylik"}, {"ay_gunu", 29}}, 2028y / February / 29, true},
      {"ondalık gün", {{"tekrar", "aylik"}, {"ay_gunu", 4.0}}, 2025y / March / 4, false},
      {"metin gün", {{"tekrar", "aylik"}, {"ay_gunu", "4"}}, 2025y / March / 4, false},
      {"yıllık 29 şubat", {{"tekrar", "yillik"}, {"ay", 2}, {"yil_gun", 29}}, 2028y / February / 29, true},
      {"yıllık metin ay", {{"tekrar", "yillik"}, {"ay", "3"}, {"yil_gun", 4}}, 2025y / March / 4, false},
      {"bir seferlik bugün", {{"tekrar", "bir_seferlik"}, {"tarih", "2025-03-07"}}, 2025y / March / 7, true},
      {"gün önde tarih", {{"tekrar", "bir_seferlik"}, {"tarih", "07/03/2025"}}, 2025y / March / 7, false},
      {"boş tarih", {{"tekrar", "bir_seferlik"}, {"tarih", Deger()}}, 2025y / March / 7, false},
      {"tekrar anahtarı yok", {}, 2025y / March / 7, true},
      {"tanınmayan kod", {{"tekrar", "her_zaman"}}, 2025y / March / 7, false},
  };
  for (const auto& o : ornekler) EXPECT_EQ(data::gorev_bugun_var_mi(o.g, o.gun), o.beklenen) << o.ad;

  // Kısa ayın sonuna taşınmaz: 31 nisanda hiç, 29 artık olmayan şubatta hiç düşmez.
  const GorevKaydi otuz_bir = {{"tekrar", "aylik"}, {"ay_gunu", 31}};
  EXPECT_EQ(dusen_gun_sayisi(otuz_bir, 2025y, January), 1);
  EXPECT_EQ(dusen_gun_sayisi(otuz_bir, 2025y, March), 1);
  for (month m : {February, April, June, September, November})
    EXPECT_EQ(dusen_gun_sayisi(otuz_bir, 2025y, m), 0) << static_cast<unsigned>(m);
  EXPECT_EQ(dusen_gun_sayisi({{"tekrar", "aylik"}, {"ay_gunu", 29}}, 2025y, February), 0);
  const GorevKaydi yirmi_dokuz_subat = {{"tekrar", "yillik"}, {"ay", 2}, {"yil_gun", 29}};
  const GorevKaydi ay_on_uc = {{"tekrar", "yillik"}, {"ay", 13}, {"yil_gun", 5}};
  for (unsigned m = 1; m <= 12; ++m) {
    EXPECT_EQ(dusen_gun_sayisi(yirmi_dokuz_subat, 2025y, month(m)), 0);
    EXPECT_EQ(dusen_gun_sayisi(ay_on_uc, 2028y, month(m)), 0);
  }
  // Pazartesi ve çarşamba: bir haftanın yalnız o iki günü.
  const GorevKaydi pzt_crs = {{"tekrar", "haftalik"}, {"gunler", "[\"Pazartesi\", \"Çarşamba\"]"}};
  std::vector<int> dusen;
  for (unsigned d = 3; d <= 9; ++d)  // 3-9 Mart 2025, pazartesiden pazara
    if (data::gorev_bugun_var_mi(pzt_crs, 2025y / March / day(d))) dusen.push_back(static_cast<int>(d));
  EXPECT_EQ(dusen, (std::vector<int>{3, 5}));
}

TEST(GorevTekrari, Metni) {
  struct Ornek {
    GorevKaydi g;
    const char* beklenen;
  };
  const Ornek ornekler[] = {
      {{}, "Her Gün"},
      {{{"tekrar", "gunluk"}}, "Her Gün"},
      {{{"tekrar", "bir_seferlik"}, {"tarih", "2025-03-07"}}, "07/03/2025"},
      {{{"tekrar", "bir_seferlik"}, {"tarih", "07/03/2025"}}, "07/03/2025"},
      {{{"tekrar", "bir_seferlik"}, {"tarih", " yarın "}}, "yarın"},
      {{{"tekrar", "bir_seferlik"}, {"tarih", Deger()}}, ""},
      {{{"tekrar", "haftalik"}, {"gunler", "[\"Pazartesi\", \"Çarşamba\"]"}}, "Pazartesi, Çarşamba"},
      {{{"tekrar", "haftalik"}, {"gunler", "[]"}}, ""},
      {{{"tekrar", "haftalik"}, {"gunler", Deger()}}, ""},
      {{{"tekrar", "haftalik"}, {"gunler", "Pazartesi"}}, "Haftada"},
      {{{"tekrar", "haftalik"}, {"gunler", "{\"Pazartesi\": 1}"}}, "Haftada"},
      {{{"tekrar", "haftalik"}, {"gunler", "[\"Cuma\", null]"}}, "Haftada"},
      {{{"tekrar", "aylik"}, {"ay_gunu", 15}}, "Her ayın 15."},
      {{{"tekrar", "aylik"}, {"ay_gunu", Deger()}}, "Her ayın ?."},
      {{{"tekrar", "yillik"}, {"ay", 2}, {"yil_gun", 29}}, "29 Şubat"},
      {{{"tekrar", "yillik"}, {"ay", 13}, {"yil_gun", 5}}, "5 13"},
      {{{"tekrar", "yillik"}, {"ay", Deger()}, {"yil_gun", Deger()}}, "1 Ocak"},
      {{{"tekrar", "her_zaman"}}, ""},
  };
  for (const auto& o : ornekler) EXPECT_EQ(gorev_etiket(o.g), o.beklenen) << o.beklenen;
}

TEST(GorevKurallari, GunAnahtariVeBudamaSiniri) {
  EXPECT_EQ(gun_anahtari(2025y / March / 7), "2025-03-07");
  EXPECT_EQ(budama_siniri(core::Zaman{2025, 3, 7, 10, 0, 0}), "2024-12-07");
  EXPECT_EQ(budama_siniri(core::Zaman{2025, 3, 7, 0, 0, 0}, 7), "2025-02-28");
  EXPECT_EQ(budama_siniri(core::Zaman{2028, 3, 7, 0, 0, 0}, 7), "2028-02-29");
}

TEST(GorevKurallari, SaatinOkunusu) {
  struct Ornek {
    Deger saat;
    std::optional<int> dk;
  };
  const Ornek ornekler[] = {
      {"09:00", 540}, {"9:5", 545}, {" 9 : 05 ", 545}, {"23:59", 1439}, {"9", std::nullopt},
      {"09:00:00", std::nullopt}, {"", std::nullopt}, {Deger(), std::nullopt}, {"a:b", std::nullopt},
      {"99999999999999:00", std::nullopt},
  };
  for (const auto& o : ornekler) EXPECT_EQ(gorev_dakikasi(&o.saat), o.dk) << o.saat.metin();
}

TEST(GorevDenetimi, DakikaPenceresi) {
  const GorevKaydi g = {{"id", 1}, {"tekrar", "gunluk"}, {"saat", "09:00"}};
  auto hatirlatir = [](const GorevKaydi& gorev, int sa, int dk, int sn) {
    return !hatirlatilacak_gorevler({gorev}, {}, {}, core::Zaman{2025, 3, 7, sa, dk, sn}).empty();
  };
  EXPECT_FALSE(hatirlatir(g, 8, 59, 59));
  EXPECT_TRUE(hatirlatir(g, 9, 0, 30));
  EXPECT_TRUE(hatirlatir(g, 9, 10, 59));
  EXPECT_FALSE(hatirlatir(g, 9, 11, 0));
  // Gece yarısını aşmaz: 23:55'in görevi ertesi gün 00:02'de hatırlatılmaz.
  const GorevKaydi gece = {{"id", 2}, {"tekrar", "gunluk"}, {"saat", "23:55"}};
  EXPECT_TRUE(hatirlatir(gece, 23, 59, 59));
  EXPECT_FALSE(hatirlatir(gece, 0, 2, 0));
  // "9" ve "09:00:00" hiç; "9:5" 09:05'ten itibaren.
  for (const char* s : {"9", "09:00:00"})
    for (int dk = 0; dk <= 10; ++dk) EXPECT_FALSE(hatirlatir({{"id", 3}, {"saat", s}}, 9, dk, 0)) << s;
  const GorevKaydi dokuz_bes = {{"id", 4}, {"saat", "9:5"}};
  EXPECT_FALSE(hatirlatir(dokuz_bes, 9, 4, 59));
  EXPECT_TRUE(hatirlatir(dokuz_bes, 9, 5, 0));

  // Gösterilmiş, yapılmış ya da bugün düşmeyen görev elenir; sıra korunur.
  const std::vector<GorevKaydi> hepsi = {
      {{"id", 10}, {"saat", "09:00"}},
      {{"id", 11}, {"saat", "09:00"}},
      {{"id", 12}, {"saat", "09:00"}},
      {{"id", 13}, {"saat", "09:00"}, {"tekrar", "bir_seferlik"}, {"tarih", "2025-03-08"}},
      {{"id", 14}, {"saat", "09:05"}},
  };
  std::vector<std::int64_t> kalan;
  for (const auto& k : hatirlatilacak_gorevler(hepsi, {10}, {11}, core::Zaman{2025, 3, 7, 9, 6, 0}))
    kalan.push_back(k.at("id").tam());
  EXPECT_EQ(kalan, (std::vector<std::int64_t>{12, 14}));
}

TEST(NotSaati, Okunusu) {
  EXPECT_EQ(not_zamani_coz("2026-09-02 14:30"), not_zamani_coz("02/09/2026 14:30"));
  EXPECT_EQ(not_zamani_coz("2026-09-02 14:30"), (core::Zaman{2026, 9, 2, 14, 30, 0}));
  EXPECT_EQ(not_zamani_coz("2026-09-02"), (core::Zaman{2026, 9, 2, 0, 0, 0}));
  EXPECT_EQ(not_zamani_coz("2026-09-02 14:30:45"), (core::Zaman{2026, 9, 2, 14, 30, 45}));
  EXPECT_EQ(not_zamani_coz("2026-09-02 14:30 sonra"), (core::Zaman{2026, 9, 2, 14, 30, 0}));
  for (const char* bos : {"", "31/02/2026 10:00", "yarın sabah"}) EXPECT_FALSE(not_zamani_coz(bos)) << bos;
  EXPECT_FALSE(not_zamani_coz(std::nullopt));

  EXPECT_EQ(not_zaman_metni("2026-09-02 14:30"), "02/09/2026  14:30");
  EXPECT_EQ(not_zaman_metni("02/09/2026 14:30"), "02/09/2026  14:30");
  EXPECT_EQ(not_zaman_metni(" yarın "), " yarın ");
  EXPECT_EQ(not_zaman_metni(std::nullopt), "");
}

TEST(NotSaati, MetinKodNoktasiylaKesilir) {
  std::string uzun;
  for (int i = 0; i < 401; ++i) uzun += (i % 2 ? "ş" : "a");
  const std::string kesik = not_metni(uzun);
  EXPECT_EQ(core::utf32(kesik).size(), 400u);
  EXPECT_EQ(uzun.rfind(kesik, 0), 0u);
  EXPECT_EQ(not_metni(std::nullopt), "");
}

TEST(NotDenetimi, SaniyePenceresiVeGosterimCifti) {
  const NotHatirlatma n{7, "Başlık", "metin", "sari", "2025-03-07 10:00"};
  const NotHatirlatma gun_onde{8, {}, "metin", {}, "07/03/2025 10:00"};
  auto an = [](int sa, int dk, int sn, int ms = 0) {
    return ani(core::Zaman{2025, 3, 7, sa, dk, sn}) + milliseconds(ms);
  };
  auto hatirlatir = [](const NotHatirlatma& x, YerelAn a, const std::set<NotGosterimi>& g = {}) {
    return !hatirlatilacak_notlar({x}, g, a).empty();
  };
  for (const auto& x : {n, gun_onde}) {
    EXPECT_FALSE(hatirlatir(x, an(9, 59, 59, 999)));
    EXPECT_TRUE(hatirlatir(x, an(10, 0, 0)));
    EXPECT_TRUE(hatirlatir(x, an(10, 10, 0)));
    EXPECT_FALSE(hatirlatir(x, an(10, 10, 0, 500)));
    EXPECT_FALSE(hatirlatir(x, an(10, 10, 1)));
  }
  // Gece yarısını aşar: 23:58'in notu ertesi gün 00:05'te.
  const NotHatirlatma gece{9, {}, "x", {}, "2025-03-07 23:58"};
  EXPECT_TRUE(hatirlatir(gece, ani(core::Zaman{2025, 3, 8, 0, 5, 0})));
  // Aynı saatle gösterilmiş not yeniden çıkmaz; saati taşınmışsa yeni saatiyle çıkar.
  const std::set<NotGosterimi> gosterilen = {{7, "2025-03-07 10:00"}};
  EXPECT_FALSE(hatirlatir(n, an(10, 1, 0), gosterilen));
  NotHatirlatma tasinan = n;
  tasinan.hatirlat_zaman = "2025-03-07 10:05";
  EXPECT_FALSE(hatirlatir(tasinan, an(10, 4, 59), gosterilen));
  EXPECT_TRUE(hatirlatir(tasinan, an(10, 5, 0), gosterilen));
  // Okunamayan saat hiç çıkmaz.
  EXPECT_FALSE(hatirlatir({10, {}, "x", {}, "31/02/2025 10:00"}, an(10, 0, 0)));
}

}  // namespace
}  // namespace morvadelin::tasks
