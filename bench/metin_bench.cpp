// Canlı aramanın sıcak yolu: her tuşta binlerce hasta adı anahtara çevrilir.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/metin.h"

namespace {

// Times ara_norm and norm separately over one shared list of 25,000 names, so their figures
// compare directly. The list is built on the first call to adlar and then reused, and each
// iteration walks all of it.
const std::vector<std::string>& adlar() {
  static const std::vector<std::string> a = [] {
    const char* ilk[] = {"AYŞE", "Mehmet", "İSMAİL", "şükrü", "Gülizar", "ÖMER", "Çağla", "Ilgın", "Emre", "Zeynep"};
    const char* son[] = {"YILMAZ", "Kaya", "DEMİR", "Çelik", "ŞAHİN", "Öztürk", "Aydın", "Arslan", "Doğan", "Kılıç"};
    std::vector<std::string> v;
    // The indexes cycle through 100 distinct pairs, each repeated 250 times. For example, i = 37
    // takes ilk[7] and son[3], giving "Ilgın Çelik".
    for (int i = 0; i < 25000; ++i) v.push_back(std::string(ilk[i % 10]) + " " + son[(i / 10) % 10]);
    return v;
  }();
  return a;
}

void BM_AraNorm25000Ad(benchmark::State& s) {
  for (auto _ : s)
    for (const auto& ad : adlar()) benchmark::DoNotOptimize(morvadelin::core::ara_norm(ad));
  s.SetItemsProcessed(s.iterations() * static_cast<int64_t>(adlar().size()));
}
BENCHMARK(BM_AraNorm25000Ad)->Unit(benchmark::kMillisecond);

void BM_Norm25000Ad(benchmark::State& s) {
  for (auto _ : s)
    for (const auto& ad : adlar()) benchmark::DoNotOptimize(morvadelin::core::norm(ad));
  s.SetItemsProcessed(s.iterations() * static_cast<int64_t>(adlar().size()));
}
BENCHMARK(BM_Norm25000Ad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
