// Metin havuzunun üstündeki listelerin sıcak yolları, veritabanısız: kataloğun kuruluşu, barkod
// araması ve değişiklikte kopyası (40.000 ürün); rehber listesinin 71.250 hastasının okunup
// alanlarının taranması. "bellek_mb": kurulmuş listenin tuttuğu bellek (glibc: yığın ve mmap'le
// ayrılan büyük parçalar).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/katalog_onbellek.h"
#include "directory/rehber.h"

namespace {

using namespace morvadelin;

// Measures the product catalogue and the patient list on generated data kept in function statics.
// katalog_kur and rehber_kur build a new list from that data on each call. The two build
// benchmarks time this work and report memory as a heap difference, while the others build one
// list before their timed loop and then search, copy or scan it.
double yigin_mb() {
  const auto m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

const std::vector<std::pair<std::string, std::string>>& urunler() {
  static const auto v = [] {
    // The fixed seed makes every run work on the same products, so results stay comparable.
    std::mt19937 r(5);
    const char* kok[] = {"PAROL", "AUGMENTİN", "ARVELES", "CORASPİN", "DİKLORON", "İBUFEN", "NEXIUM", "GRİPİN"};
    const char* bicim[] = {" 500 MG 20 TABLET", " 1000 MG 14 FİLM TABLET", " 100 ML ŞURUP", " 30 KAPSÜL", " %1 KREM 30 G"};
    std::vector<std::pair<std::string, std::string>> u;
    for (int i = 0; i < 40000; ++i) {
      // The sum lies between 1000000000 and 1899999999, so the barcode is always 13 digits.
      // Repeats are not filtered out.
      std::string b = "869" + std::to_string(1000000000 + r() % 900000000);
      u.emplace_back(std::move(b), std::string(kok[r() % 8]) + " " + std::to_string(i % 97) + bicim[r() % 5]);
    }
    return u;
  }();
  return v;
}

data::Katalog katalog_kur() {
  std::vector<data::Katalog::Cift> c;
  c.reserve(urunler().size());
  for (const auto& [b, a] : urunler()) c.emplace_back(b, a);
  return data::Katalog(c);
}

void BM_KatalogKurulusu(benchmark::State& s) {
  const double once = yigin_mb();
  {
    const auto k = katalog_kur();
    // Read while k is still alive but after katalog_kur has freed its temporary pair vector.
    s.counters["bellek_mb"] = yigin_mb() - once;
  }
  // The timing also covers filling the pair vector and destroying the finished catalogue.
  for (auto _ : s) benchmark::DoNotOptimize(katalog_kur());
}
BENCHMARK(BM_KatalogKurulusu)->Unit(benchmark::kMillisecond);

// Okutulan barkodun adı: her tuşta ve her okutmada.
void BM_KatalogBarkodArama(benchmark::State& s) {
  const auto k = katalog_kur();
  std::size_t bulunan = 0;
  // Every barcode searched for is in the catalogue, so only successful lookups are timed.
  for (auto _ : s)
    for (const auto& [b, a] : urunler()) bulunan += k.bul(b).has_value();
  benchmark::DoNotOptimize(bulunan);
  s.SetItemsProcessed(s.iterations() * static_cast<std::int64_t>(urunler().size()));
}
BENCHMARK(BM_KatalogBarkodArama)->Unit(benchmark::kMillisecond);

// Ürün eklenince önbellek yeni bir kopya yayımlar.
void BM_KatalogKopyaAta(benchmark::State& s) {
  const auto k = katalog_kur();
  int i = 0;
  for (auto _ : s) {
    data::Katalog y(k);
    // Generated barcodes start with 8691 or higher, so this 8690 prefix never matches one. As y is
    // a new copy each time, ata always meets an unknown barcode.
    y.ata("8690000000" + std::to_string(i++ % 1000), "YENİ ÜRÜN");
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_KatalogKopyaAta)->Unit(benchmark::kMillisecond);

const std::vector<std::array<std::string, 7>>& hasta_alanlari() {
  static const auto v = [] {
    std::mt19937 r(9);
    const char* ad[] = {"AYŞE", "Mehmet", "İSMAİL", "Şükrü", "Gülizar", "ÖMER", "Çağla", "Ilgın", "Emre", "Zeynep"};
    const char* soyad[] = {"YILMAZ", "Kaya", "DEMİR", "Çelik", "ŞAHİN", "Öztürk", "Aydın", "Arslan", "Doğan", "Kılıç"};
    std::vector<std::array<std::string, 7>> h;
    // The remainders fix which optional fields are filled: i = 0 fills all four, i = 12 only the
    // second phone and the address, i = 1 none.
    for (int i = 0; i < 71250; ++i)
      h.push_back({std::string(ad[r() % 10]) + " " + soyad[r() % 10], std::to_string(10000000000ull + r()),
                   "5" + std::to_string(300000000 + r() % 99999999), i % 3 ? "" : "5" + std::to_string(400000000 + r() % 9999999),
                   i % 5 ? "" : "Emekli Sandığı", i % 4 ? std::string() : "Atatürk Mah. " + std::to_string(i % 300) + ". Sok. No: 4",
                   i % 7 ? "" : "Kurye"});
    return h;
  }();
  return v;
}

std::unique_ptr<directory::Hastalar> rehber_kur() {
  auto l = std::make_unique<directory::Hastalar>();
  l->reserve(hasta_alanlari().size());
  std::int64_t id = 0;
  // Empty text becomes a default Alan, so a missing field is passed as absent, not as an empty
  // string.
  auto al = [](const std::string& s) { return s.empty() ? directory::Hasta::Alan{} : directory::Hasta::Alan{s}; };
  for (const auto& h : hasta_alanlari())
    l->ekle(++id, al(h[0]), al(h[1]), al(h[2]), al(h[3]), al(h[4]), al(h[5]), al(h[6]));
  return l;
}

void BM_RehberListesiKurulusu(benchmark::State& s) {
  const double once = yigin_mb();
  {
    const auto l = rehber_kur();
    s.counters["bellek_mb"] = yigin_mb() - once;
  }
  for (auto _ : s) benchmark::DoNotOptimize(rehber_kur());
}
BENCHMARK(BM_RehberListesiKurulusu)->Unit(benchmark::kMillisecond);

// Süzgecin bir tuşta okuduğu: her satırın adı, TC'si ve telefonları.
void BM_RehberAlanTaramasi(benchmark::State& s) {
  const auto l = rehber_kur();
  for (auto _ : s) {
    // Absent fields add zero through value_or(""), and the total keeps the reads from being
    // optimised away.
    std::size_t t = 0;
    for (const auto& h : *l) t += h.ad_soyad().value_or("").size() + h.tc_tam().value_or("").size() +
                                 h.telefon1().value_or("").size() + h.telefon2().value_or("").size();
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_RehberAlanTaramasi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
