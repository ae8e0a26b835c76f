#include "core/metin_havuzu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace core = morvadelin::core;

namespace {

// Parçalar küçük: birkaç yüz metinde onlarca parça açılır, sınırlar sık aşılır.
template <typename H>
struct HavuzTuru : ::testing::Test {
  using Havuz = H;
};
using Turler = ::testing::Types<core::MetinHavuzu<std::uint64_t, 64>, core::MetinHavuzu<std::uint32_t, 64>,
                                core::MetinHavuzu<std::uint64_t>>;
TYPED_TEST_SUITE(HavuzTuru, Turler);

// Boyları 0'dan parçanın birkaç katına dek karışık, içinde çok baytlı harfler: parça sınırına düşen
// bir harfin baytları bölünmemeli.
std::vector<std::string> ornek_metinler(std::size_t n, std::uint32_t tohum) {
  static const std::string_view harfler[] = {"a", "Z", "ı", "İ", "ş", "Ğ", "ü", "Ç", "ö", "€", "𝄞", " "};
  std::mt19937 r(tohum);
  std::vector<std::string> v;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned k = r() % 20;
    const std::size_t boy = k == 0 ? 0 : k == 1 ? 150 + r() % 200 : r() % 30;
    std::string s;
    while (s.size() < boy) s += harfler[r() % std::size(harfler)];
    v.push_back(std::move(s));
  }
  return v;
}

}  // namespace

TYPED_TEST(HavuzTuru, GorunumlerBuyudukceYerindeKalir) {
  typename TestFixture::Havuz h;
  const auto metinler = ornek_metinler(2000, 7);
  std::vector<std::pair<std::uint32_t, std::string_view>> verilen;
  for (std::size_t i = 0; i < metinler.size(); ++i) {
    const auto s = i % 3 ? h.tekil_ekle(metinler[i]) : h.ekle(metinler[i]);
    verilen.emplace_back(s, h[s]);
    ASSERT_EQ(h[s], metinler[i]) << i;
  }
  // Sonradan açılan parçalar öncekilerin yerine dokunmaz: ilk verilen görünüm hâlâ aynı bellekte.
  for (std::size_t i = 0; i < metinler.size(); ++i) {
    const auto [s, g] = verilen[i];
    EXPECT_EQ(g, metinler[i]) << i;
    EXPECT_EQ(h[s].data(), g.data()) << i;
    EXPECT_EQ(h[s].size(), metinler[i].size()) << i;
  }
}

TYPED_TEST(HavuzTuru, AyniMetinBirKezTutulur) {
  typename TestFixture::Havuz h;
  const auto metinler = ornek_metinler(600, 11);
  std::vector<std::uint32_t> ilk;
  for (const auto& m : metinler) ilk.push_back(h.ekle(m));
  const std::size_t boy = h.size();
  // Her metin ikinci kez aynı sırayı alır, havuz büyümez; farklı metinler farklı sırada.
  for (std::size_t i = 0; i < metinler.size(); ++i) {
    EXPECT_EQ(h.ekle(std::string(metinler[i])), ilk[i]) << i;
    for (std::size_t j = 0; j < i; ++j)
      if (metinler[i] != metinler[j]) {
        ASSERT_NE(ilk[i], ilk[j]) << i << " " << j;
      }
  }
  EXPECT_EQ(h.size(), boy);
  // Büyük/küçük ve noktalı/noktasız harf ayrı metindir.
  const std::string_view ayri[] = {"IŞIK", "ışık", "İŞIK", "ISIK", "Işık"};
  std::vector<std::uint32_t> s;
  for (auto m : ayri) s.push_back(h.ekle(m));
  for (std::size_t i = 0; i < s.size(); ++i)
    for (std::size_t j = i + 1; j < s.size(); ++j) EXPECT_NE(s[i], s[j]) << ayri[i] << " " << ayri[j];
  // Dizin bırakılınca sıralar kalır; sonraki ekleme dizini bütün metinlerle yeniden kurar.
  h.dizini_birak();
  for (std::size_t i = 0; i < metinler.size(); ++i) EXPECT_EQ(h.ekle(metinler[i]), ilk[i]) << i;
  EXPECT_EQ(h.size(), boy + std::size(ayri));
}

TYPED_TEST(HavuzTuru, BosMetinSifirdir) {
  typename TestFixture::Havuz h;
  EXPECT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0], "");
  EXPECT_EQ(h.ekle(""), 0u);
  const auto a = h.ekle("a");
  // Tekil boş metin kendi sırasını alır, yine boştur; ardındaki metin bozulmaz.
  const auto b = h.tekil_ekle("");
  const auto c = h.tekil_ekle("bc");
  EXPECT_NE(b, 0u);
  EXPECT_EQ(h[b], "");
  EXPECT_EQ(h[a], "a");
  EXPECT_EQ(h[c], "bc");
  EXPECT_EQ(h.ekle(""), 0u);
}

TYPED_TEST(HavuzTuru, ParcadanUzunMetinKendiParcasinda) {
  typename TestFixture::Havuz h;
  const std::string kisa = "kısa";
  const std::string uzun = std::string(300 * 1024, 'x') + "ğ";
  const std::string tam(64, 'y');  // küçük parçanın tam boyu
  const auto a = h.ekle(kisa);
  const auto b = h.ekle(uzun);
  const auto c = h.ekle("ardından");
  const auto d = h.tekil_ekle(tam);
  const auto e = h.ekle(uzun + "!");
  const auto f = h.ekle("son");
  EXPECT_EQ(h[a], kisa);
  EXPECT_EQ(h[b], uzun);
  EXPECT_EQ(h[c], "ardından");
  EXPECT_EQ(h[d], tam);
  EXPECT_EQ(h[e], uzun + "!");
  EXPECT_EQ(h[f], "son");
  EXPECT_EQ(h.ekle(uzun), b);
}

TYPED_TEST(HavuzTuru, KopyaKendiBasina) {
  typename TestFixture::Havuz h;
  const auto metinler = ornek_metinler(300, 3);
  std::vector<std::uint32_t> s;
  for (const auto& m : metinler) s.push_back(h.ekle(m));
  std::string_view ilk = h[s[5]];
  {
    auto k = h;
    // Kopyaya eklenen aslına gitmez; kopyada aynı metinler aynı sırada, yine tekil.
    const auto yeni = k.ekle("yalnız kopyada");
    for (std::size_t i = 0; i < metinler.size(); ++i) ASSERT_EQ(k[s[i]], metinler[i]) << i;
    EXPECT_EQ(k.ekle(metinler[5]), s[5]);
    EXPECT_EQ(k.size(), h.size() + 1);
    EXPECT_EQ(h.ekle("yalnız kopyada"), yeni);  // aynı yere düşer, ama ayrı bellekte
    EXPECT_NE(h[yeni].data(), k[yeni].data());
    auto t = std::move(k);
    EXPECT_EQ(t[s[7]], metinler[7]);
    EXPECT_EQ(k.size(), 1u);
    EXPECT_EQ(k.ekle("x"), 1u);
  }
  // Kopya gitti; aslının görünümü aynı.
  EXPECT_EQ(ilk, metinler[5]);
  EXPECT_EQ(h[s[5]].data(), ilk.data());
}

TEST(MetinHavuzu, HamBloklarTasinmazMetinleKarismaz) {
  core::MetinHavuzu<std::uint64_t, 64> h;
  struct Blok {
    std::uint32_t yer;
    char* p;
    std::string icerik;
  };
  std::vector<Blok> bloklar;
  for (std::size_t i = 0; i < 200; ++i) {
    const std::string icerik(i % 7 == 0 ? 100 : i % 13, static_cast<char>('a' + i % 26));
    const auto [g, p] = h.blok_ayir(icerik.size());
    std::memcpy(p, icerik.data(), icerik.size());
    bloklar.push_back({g, p, icerik});
  }
  // Kopya aynı genel yerlerde kendi belleğiyle; sonradan yazılanlar yerinde kalır.
  const auto k = h;
  for (const auto& b : bloklar) {
    EXPECT_EQ(h.blok(b.yer), b.p);
    EXPECT_EQ(std::string_view(b.p, b.icerik.size()), b.icerik);
    EXPECT_EQ(std::string_view(k.blok(b.yer), b.icerik.size()), b.icerik);
    if (!b.icerik.empty()) {
      EXPECT_NE(k.blok(b.yer), b.p);
    }
  }
  // Metnin başı önceki metnin bitişidir: araya blok girerse metin blokla okunurdu.
  EXPECT_THROW(h.tekil_ekle("x"), std::logic_error);
  core::MetinHavuzu<std::uint64_t, 64> m;
  m.ekle("x");
  EXPECT_THROW(m.blok_ayir(4), std::logic_error);
}
