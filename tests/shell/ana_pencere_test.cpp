// Ana pencere kabuğunun ekransız kuralları: yerleşim, sayfa yöneticisi kararları, menü tabloları,
// rozet metni, tekerlek adımı, ızgara yerleri, veritabanı damgası.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/ana_pencere.h"
#include "shell/capraz_yenileme.h"
#include "shell/hizli_dugmeler.h"
#include "shell/iskelet.h"
#include "shell/kart_konaklari.h"
#include "shell/menu_logosu.h"
#include "shell/menu_rozetleri.h"
#include "shell/sayfa_yoneticisi.h"
#include "shell/sol_menu.h"
#include "shell/teker_yonlendirici.h"
#include "destek/gecici.h"

namespace morvadelin::shell {
namespace {

// Checks the shell's decision rules by calling plain functions with fixed inputs, so no Tk window
// is opened. Layout, menu, badge and wheel tests compare returned values with tables of samples
// taken at the borders of each rule. The stamp and logo tests use real files in a temporary
// folder, and Cairo surfaces drawn in memory. The tests share no state, so their order does not
// matter.
TEST(Yerlesim, CalismaAlanindaOrtaVeUcteBir) {
  const struct {
    std::optional<ui::Alan> alan;
    std::optional<std::string> beklenen;
  } ornekler[] = {
      {ui::Alan{0, 0, 1920, 1040}, "1088x646+416+131"},
      {ui::Alan{1920, 0, 3840, 1080}, "1088x646+2336+144"},
      {ui::Alan{0, 0, 900, 600}, "900x600+0+0"},  // dar alan: boyut alanı doldurur, kenardan başlar
      {ui::Alan{0, 0, 1000, 700}, "1000x646+0+18"},
      {std::nullopt, std::nullopt},
  };
  // The four numbers of an area are its left, top, right and bottom edges, not a width and height.
  // The spare width is halved and the spare height divided by three: (1920-1088)/2 = 416 and
  // (1040-646)/3 = 131. On the second area the left edge is added, 1920+416 = 2336.
  for (const auto& o : ornekler) EXPECT_EQ(yerlesim_geometrisi(o.alan), o.beklenen);
  EXPECT_EQ(en_kucuk_genislik(), 765);
  EXPECT_EQ(en_kucuk_yukseklik(), 476);
}

TEST(Yerlesim, KayitliNoktaEskiCifteDuser) {
  using J = core::Sozluk;
  // Turns the result into a pair, so that gtest can compare it with make_pair and with nullopt in
  // the same way.
  auto nokta = [](const J& j) -> std::optional<std::pair<int, int>> {
    auto n = kayitli_nokta(j);
    if (!n) return std::nullopt;
    return std::make_pair(n->x, n->y);
  };
  // Both coordinates come back 10 larger than they were saved: 100,50 becomes 110,60.
  EXPECT_EQ(nokta(J{{"ana_ekran_x", 100}, {"ana_ekran_y", 50}}), std::make_pair(110, 60));
  // Yalnızca ana_ekran_x: eski widget_x/widget_y çifti kullanılır.
  EXPECT_EQ(nokta(J{{"ana_ekran_x", 100}, {"widget_x", 5}, {"widget_y", 7}}), std::make_pair(15, 17));
  // With both pairs incomplete there is no point at all; ana_ekran_x is not combined with a widget
  // value.
  EXPECT_EQ(nokta(J{{"ana_ekran_x", 100}, {"widget_x", 5}}), std::nullopt);
  // One unreadable coordinate discards the whole point, even though the other is a valid number.
  EXPECT_EQ(nokta(J{{"ana_ekran_x", "abc"}, {"ana_ekran_y", 1}}), std::nullopt);
  // Numbers stored as text are accepted with blanks around them, and negative values survive:
  // -40+10 = -30.
  EXPECT_EQ(nokta(J{{"ana_ekran_x", " 30 "}, {"ana_ekran_y", "-40"}}), std::make_pair(40, -30));
  EXPECT_EQ(nokta(J::object()), std::nullopt);
}

TEST(SayfaYoneticisi, MenuEslemesi) {
  // Two menu keys lead to the same page, while a key without a special mapping, such as "aski", is
  // its own page name.
  EXPECT_EQ(menu_sayfa("not"), "gorevler");
  EXPECT_EQ(menu_sayfa("gorev"), "gorevler");
  EXPECT_EQ(menu_sayfa("aski"), "aski");
}

TEST(SayfaYoneticisi, VeriTazeleKarari) {
  // Equal, readable stamps without the force flag are the one combination here that skips the
  // reload.
  EXPECT_FALSE(veri_tazele_gerekli(5, 5, false));
  EXPECT_TRUE(veri_tazele_gerekli(6, 5, false));
  EXPECT_TRUE(veri_tazele_gerekli(5, 5, true));
  EXPECT_TRUE(veri_tazele_gerekli(std::nullopt, std::nullopt, false));  // okunamayan damga hep yükletir
  EXPECT_TRUE(veri_tazele_gerekli(5, std::nullopt, false));
}

TEST(SayfaYoneticisi, YavasGecisGunlugu) {
  // The limit itself is still quiet: 150.0 ms logs nothing, 151.0 ms does. The text shows whole
  // milliseconds, so 200.4 is written as 200.
  EXPECT_EQ(gecis_gunlugu("aski", 150.0), std::nullopt);
  EXPECT_EQ(gecis_gunlugu("aski", 151.0), "aski gecisi 151 ms");
  EXPECT_EQ(gecis_gunlugu("yedek", 200.4), "yedek gecisi 200 ms");
}

TEST(SayfaYoneticisi, AyarlarYalnizcaYoneticiyeSessizKurulur) {
  // The settings page is represented by an empty optional, since it has no right name to look up.
  // For it the second argument decides; for a named right such as "rehber" the second may be false
  // and the third decides.
  const std::optional<std::string_view> ayarlar, rehber = "rehber";
  EXPECT_TRUE(sessiz_kurulur(ayarlar, true, true));
  EXPECT_FALSE(sessiz_kurulur(ayarlar, false, true));
  EXPECT_TRUE(sessiz_kurulur(rehber, false, true));
  EXPECT_FALSE(sessiz_kurulur(rehber, false, false));
}

TEST(SayfaYoneticisi, AyarImzasiSiradanBagimsiz) {
  // The same content is written in opposite key order on the outer and the inner level, so a
  // signature that depended on writing order would differ.
  core::Sozluk a = {{"b", 1}, {"a", {{"y", 2}, {"x", "İ"}}}};
  core::Sozluk b = {{"a", {{"x", "İ"}, {"y", 2}}}, {"b", 1}};
  EXPECT_EQ(ayar_imzasi(a), ayar_imzasi(b));
  // Guards the other direction: a signature that ignored values would pass the equality check
  // above.
  b["b"] = 2;
  EXPECT_NE(ayar_imzasi(a), ayar_imzasi(b));
}

TEST(SolMenu, HaklaraGoreOgeler) {
  auto anahtarlar = [](std::set<std::string> haklar) {
    std::vector<std::string> v;
    // The menu asks for rights through a callback, here answered from the set. Keys are collected
    // in menu order, so the comparisons below check the order too.
    for (const auto& s : menu_satirlari([&](std::string_view a) { return haklar.count(std::string(a)) > 0; }))
      v.emplace_back(s.anahtar);
    return v;
  };
  EXPECT_EQ(anahtarlar({}), (std::vector<std::string>{"ana", "ayarlar"}));
  // The single right "gorevler" opens two entries, "not" and "gorev". That is why six rights plus
  // the two fixed entries make 9 rows below, not 8.
  EXPECT_EQ(anahtarlar({"gorevler", "yedek"}), (std::vector<std::string>{"ana", "not", "gorev", "yedek", "ayarlar"}));
  EXPECT_EQ(anahtarlar({"aski", "siparis", "rehber", "katalog", "gorevler", "yedek"}).size(), 9u);
}

TEST(SolMenu, SelamSinirlari) {
  // The samples sit on both sides of the borders: 5 to 11 is morning, 12 to 16 day, 17 to 21
  // evening, and 22 to 4 night, which wraps past midnight.
  const std::pair<int, std::string_view> ornekler[] = {{4, "İyi geceler"},  {5, "Günaydın"},     {11, "Günaydın"},
                                                       {12, "İyi günler"},  {16, "İyi günler"},  {17, "İyi akşamlar"},
                                                       {21, "İyi akşamlar"}, {22, "İyi geceler"}, {0, "İyi geceler"}};
  for (auto [saat, selam] : ornekler) EXPECT_EQ(selamlama(saat), selam) << saat;
}

TEST(SolMenu, SaatTarihVeGununSozu) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0. The struct is filled by hand without mktime,
  // so the weekday has to be set to match the date.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 1;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  t.tm_wday = 4;  // Perşembe
  const SaatSatirlari s = saat_satirlari(t);
  // Hour, minute and second are padded to two digits, but the day in the date line is not.
  EXPECT_EQ(s.saat_dakika, "09:05");
  EXPECT_EQ(s.saniye, ":07");
  EXPECT_EQ(s.tarih, "1 Ocak · Perşembe");
  // Day numbers start at 1 on 1 January of year 1, which puts 1 January 1970 at 719163.
  EXPECT_EQ(gun_sirasi(1, 1, 1), 1);
  EXPECT_EQ(gun_sirasi(1970, 1, 1), 719163);
  // The expected values match the day number modulo 60: 1 January 2026 is day 739617 = 12326*60 +
  // 57, and the day before gives 56. Consecutive days therefore move one saying forward, also
  // across a year change.
  EXPECT_EQ(gunun_sozu_sirasi(2026, 1, 1), 57u);
  EXPECT_EQ(gunun_sozu_sirasi(2025, 12, 31), 56u);
  // Fixes sayings at their positions, because inserting or reordering entries would shift which
  // text belongs to which day.
  EXPECT_EQ(GUNUN_SOZLERI[2], "Eczacılık, insanlığın şifa arayışının en eski yol arkadaşlarından biridir.");
  EXPECT_EQ(GUNUN_SOZLERI[16], "Eczane, mahallenin en yakın sağlık kapısıdır.");
  EXPECT_EQ(GUNUN_SOZLERI[40], "Gece yanan eczane ışığı, şehrin güven veren ışıklarından biridir.");
  EXPECT_EQ(GUNUN_SOZLERI[57], "Eczacılık, geçmişin birikimini geleceğin bilimiyle buluşturur.");
  EXPECT_EQ(GUNUN_SOZLERI[59], "Eczacılık, bilginin insan sağlığı için değer kazandığı meslektir.");
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NE(GUNUN_SOZLERI[i].find("” — "), std::string_view::npos) << i;
  // The argument is in microseconds and the result is the wait until the next full second, from 1
  // to 1000 ms. At 5'250'400 there are 749.6 ms left, which gives 750; at 1'999'999 a single
  // microsecond is left and the wait is still 1, not 0.
  EXPECT_EQ(sonraki_tik_ms(0), 1000);
  EXPECT_EQ(sonraki_tik_ms(1'999'999), 1);
  EXPECT_EQ(sonraki_tik_ms(5'250'400), 750);
}

// Kalan yer önemliden (sondan) önemsize paylaşılır: sığmayan atlanır, sonraki küçük blok yine
// sığabilir; kutunun kendi boşluğu kutudan ilk kalan blokla bir kez düşülür.
TEST(SolMenu, GorunenBloklarOnemeGore) {
  // Each pair is a block height and the index of its box in kutu, or -1 for a block outside a box.
  // The heights add up to 286, and the box padding of 16 makes the 302 of the first case.
  const std::vector<MenuBlokPayi> bloklar = {{40, 0}, {30, 0}, {90, -1}, {16, 0}, {50, 0}, {60, -1}};
  const std::vector<int> kutu = {16};
  const struct {
    int yer;
    std::vector<bool> beklenen;
  } durumlar[] = {
      {302, {true, true, true, true, true, true}},      // tam sığar
      {301, {false, true, true, true, true, true}},     // bir piksel eksik: en önemsiz gider
      {126, {false, false, false, false, true, true}},  // 60 + 50 + kutu 16
      {125, {false, true, false, true, false, true}},   // 50'lik saate yetmez; tarih ve selam sığar
      {59, {false, false, false, true, false, false}},
      {0, {false, false, false, false, false, false}},
  };
  // Worked case 125: 60 leaves 65, the 50 block needs 66 with the padding and is skipped, 16+16
  // leaves 33, 90 is skipped, 30 leaves 3, and 40 is skipped.
  for (const auto& d : durumlar) EXPECT_EQ(gorunen_bloklar(d.yer, bloklar, kutu), d.beklenen) << d.yer;
}

TEST(HizliDugmeler, HaklarVeIzgara) {
  auto yazilar = [](std::set<std::string> haklar) {
    std::vector<std::string> v;
    for (const auto& d : hizli_dugmeler([&](std::string_view a) { return haklar.count(std::string(a)) > 0; }))
      v.emplace_back(d.yazi);
    return v;
  };
  // The right "aski" gives two buttons that are not neighbours: the order button stands between
  // them when "siparis" is also granted.
  EXPECT_EQ(yazilar({"aski", "siparis", "gorevler"}),
            (std::vector<std::string>{"Askıya Al", "Yeni Sipariş", "Manuel Askı", "Yeni Not"}));
  EXPECT_EQ(yazilar({"aski", "gorevler"}), (std::vector<std::string>{"Askıya Al", "Manuel Askı", "Yeni Not"}));
  EXPECT_EQ(yazilar({"siparis"}), (std::vector<std::string>{"Yeni Sipariş"}));
  EXPECT_TRUE(yazilar({"rehber"}).empty());
  // The grid has two columns. After row and column come left, right, top and bottom padding; 3
  // pixels go on the inner sides, so neighbours are 6 apart and the outer edge stays flush.
  EXPECT_EQ(izgara_yeri(0), (IzgaraYeri{0, 0, 0, 3, 0, 3}));
  EXPECT_EQ(izgara_yeri(1), (IzgaraYeri{0, 1, 3, 0, 0, 3}));
  EXPECT_EQ(izgara_yeri(2), (IzgaraYeri{1, 0, 0, 3, 3, 0}));
}

TEST(Rozet, MetinVeOlcu) {
  const std::pair<std::optional<long long>, std::string> ornekler[] = {
      {std::nullopt, ""}, {-3, ""}, {0, ""}, {1, "1"}, {99, "99"}, {100, "99+"}, {12345, "99+"}};
  // Missing, negative and zero counts give an empty text, and from 100 on the text stays "99+".
  for (const auto& [n, metin] : ornekler) EXPECT_EQ(rozet_metni(rozet_sayisi(n)), metin);
  // The argument is the text width. The shape is not narrower than it is high: 4+10 = 14 is below
  // 17, so 17 is used, while 20+10 = 30 exceeds it.
  const RozetOlcu dar = rozet_olcu(4);  // tek rakam: daire
  EXPECT_EQ(dar.H, 17);
  EXPECT_DOUBLE_EQ(dar.w0, 17);
  EXPECT_EQ(dar.CH, 22);
  EXPECT_EQ(dar.CW, 22);
  const RozetOlcu genis = rozet_olcu(20);  // "99+": kapsül
  EXPECT_DOUBLE_EQ(genis.w0, 30);
  EXPECT_EQ(genis.CW, 38);
}

TEST(Tekerlek, Adimlar) {
  // A notch is 120 and the sign is reversed, because a positive delta scrolls up. Partial notches
  // are cut off, 180 gives 1, but a small delta such as 30 still moves one step.
  const std::pair<int, int> ornekler[] = {{120, -1}, {-240, 2}, {30, -1}, {-30, 1}, {180, -1}, {-180, 1}, {360, -3}};
  for (auto [delta, adim] : ornekler) EXPECT_EQ(teker_adimi(delta), adim) << delta;
}

TEST(KartKonaklari, KartNeZamanVerilir) {
  // Both flags must be true and the window state must be "normal" or "zoomed".
  EXPECT_TRUE(kart_uygun(true, "normal", true));
  EXPECT_TRUE(kart_uygun(true, "zoomed", true));
  EXPECT_FALSE(kart_uygun(true, "iconic", true));
  EXPECT_FALSE(kart_uygun(true, "withdrawn", true));
  EXPECT_FALSE(kart_uygun(false, "normal", true));
  EXPECT_FALSE(kart_uygun(true, "normal", false));
  EXPECT_EQ(karsi_tema("koyu"), "acik");
  EXPECT_EQ(karsi_tema("acik"), "koyu");
  // An unset theme name is treated like "acik", so its opposite is "koyu".
  EXPECT_EQ(karsi_tema(""), "koyu");
}

TEST(CaprazYenileme, DamgaVeIz) {
  test::GeciciKlasor k;
  const auto db = k.yol() / "morvadelin.db";
  EXPECT_EQ(db_damga(db), std::nullopt);
  std::ofstream(db) << "x";
  // The first entry is the access time and the second the modification time. They differ in
  // nanoseconds, so the check shows that the stamp uses the modification time at full precision.
  struct timespec ts[2] = {{1000, 5}, {1000, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, db.c_str(), ts, 0), 0);
  EXPECT_EQ(db_damga(db), 1000LL * 1000000000LL + 123456789);

  DamgaIzi iz{10};
  EXPECT_FALSE(iz.degisti(10));
  EXPECT_FALSE(iz.degisti(std::nullopt));  // okunamayan dosya eski damgayı korur
  EXPECT_EQ(iz.son, 10);
  // A differing stamp is stored as soon as it is reported, so asking again with 11 returns false.
  EXPECT_TRUE(iz.degisti(11));
  EXPECT_FALSE(iz.degisti(11));
  EXPECT_TRUE(vurus_yapilir(true, "normal", false));
  EXPECT_TRUE(vurus_yapilir(true, "zoomed", false));
  EXPECT_FALSE(vurus_yapilir(true, "iconic", false));
  EXPECT_FALSE(vurus_yapilir(true, "withdrawn", false));
  EXPECT_FALSE(vurus_yapilir(true, "normal", true));
  // The state may be missing when the first flag is false; the answer is then simply no.
  EXPECT_FALSE(vurus_yapilir(false, std::nullopt, false));
}

TEST(MenuLogosu, DosyaSecimiVeBoy) {
  test::GeciciKlasor k;
  // The plain name is returned even though the folder is empty; the "_duz" variant wins once it
  // exists.
  EXPECT_EQ(logo_dosyasi(k.yol()).filename(), "logo_seffaf_164.png");
  std::ofstream(k.yol() / "logo_seffaf_164_duz.png") << "x";
  EXPECT_EQ(logo_dosyasi(k.yol()).filename(), "logo_seffaf_164_duz.png");
  // The longer side is reduced to 72 and the other follows, rounded: 120*72/164 = 52.7 gives 53.
  // An image that already fits is not enlarged.
  EXPECT_EQ(sigan_boy(164, 120, 72), std::make_pair(72, 53));
  EXPECT_EQ(sigan_boy(60, 40, 72), std::make_pair(60, 40));
  EXPECT_EQ(sigan_boy(50, 100, 72), std::make_pair(36, 72));
}

TEST(MenuLogosu, SaydamKenarKirpilir) {
  test::GeciciKlasor k;
  const auto png = k.yol() / "logo.png";
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 164, 120);
  cairo_t* d = cairo_create(s);
  cairo_set_source_rgba(d, 0.1, 0.5, 0.9, 1);
  // The edges lie on whole pixels, so there is no soft border to blur the expected box.
  cairo_rectangle(d, 40, 30, 82, 41);  // görünen kısım 82 x 41
  cairo_fill(d);
  cairo_destroy(d);
  const Kutu kutu = gorunen_kutu(s);
  EXPECT_EQ(kutu.x, 40);
  EXPECT_EQ(kutu.y, 30);
  EXPECT_EQ(kutu.w, 82);
  EXPECT_EQ(kutu.h, 41);
  ASSERT_EQ(cairo_surface_write_to_png(s, png.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
  auto yz = logo_yuzeyi(png, 72);
  ASSERT_TRUE(yz);
  // The visible 82 x 41 part is fitted, giving 72 x 36; fitting the full 164 x 120 image would
  // give a height of 53.
  EXPECT_EQ(cairo_image_surface_get_width(yz.get()), 72);
  EXPECT_EQ(cairo_image_surface_get_height(yz.get()), 36);
  // Tamamen saydam görüntü kırpılmadan küçülür.
  cairo_surface_t* bos = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 164, 120);
  EXPECT_EQ(gorunen_kutu(bos).w, 0);
  ASSERT_EQ(cairo_surface_write_to_png(bos, png.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(bos);
  yz = logo_yuzeyi(png, 72);
  ASSERT_TRUE(yz);
  EXPECT_EQ(cairo_image_surface_get_height(yz.get()), 53);
  EXPECT_EQ(logo_yuzeyi(k.yol() / "yok.png", 72), nullptr);
}

// Logo zeminine bir kez basılır: saydam yer zemin, opak yer logo, yarı saydam kenar ikisinin karışımı;
// sonuçta alfa kalmaz (Tk yarı saydam görüntüyü her çizişte sunucudan okuyarak karıştırır).
TEST(MenuLogosu, ZemineBasilincaSaydamlikKalmaz) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 1);
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards;
  // otherwise drawing could use stale contents.
  cairo_surface_flush(s);
  auto* p = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
  p[0] = 0x00000000u;  // saydam
  p[1] = 0xFFFF0000u;  // opak kırmızı
  p[2] = 0x80800000u;  // yarı saydam kırmızı (ön-çarpılmış)
  cairo_surface_mark_dirty(s);
  auto d = zemine_bas(s, "#0E1A2C");
  ASSERT_TRUE(d);
  EXPECT_EQ(cairo_image_surface_get_format(d.get()), CAIRO_FORMAT_RGB24);
  const auto* q = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(d.get()));
  // The top byte of an RGB24 pixel is unused and undefined, so it is masked out before comparing.
  EXPECT_EQ(q[0] & 0xFFFFFFu, 0x0E1A2Cu);
  EXPECT_EQ(q[1] & 0xFFFFFFu, 0xFF0000u);
  const unsigned r = (q[2] >> 16) & 0xFF, g = (q[2] >> 8) & 0xFF, b = q[2] & 0xFF;
  // Half-transparent red keeps its premultiplied 0x80 and half of the ground is added: 128+7 =
  // 135. The tolerance of 2 absorbs rounding in the blend.
  EXPECT_NEAR(r, 0x80 + 0x0E / 2, 2);
  EXPECT_NEAR(g, 0x1A / 2, 2);
  EXPECT_NEAR(b, 0x2C / 2, 2);
  // A colour that cannot be read yields null, not a surface.
  EXPECT_EQ(zemine_bas(s, "lacivert"), nullptr);
  cairo_surface_destroy(s);
}

}  // namespace
}  // namespace morvadelin::shell
