// Sipariş penceresinin ürün adımı, 50.000 ürünlük bir katalogla: bir tuştaki ad önerisi tazelemesi,
// katalog seçicisinin bir süzülüp doldurulması (DISPLAY varsa liste kutusuyla) ve bir katalog
// görüntüsünün arama dizininin kuruluşu (görüntü başına bir kez).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "orders/sepet.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"

namespace {

using namespace morvadelin;

constexpr int URUN = 50000;

// Türkçe harfli, ilaç adına benzer adlar; barkodlar 869 ile başlayan 13 hane.
std::shared_ptr<const data::Katalog> katalog() {
  // Built on first use and then shared; the fixed seed gives the same names on each run, so
  // timings stay comparable.
  static const std::shared_ptr<const data::Katalog> k = [] {
    const std::vector<std::string> heceler = {"PA", "RO", "L", "AR", "VE", "LES", "ZİN", "CO", "MA", "JE",
                                              "ZİK", "AĞ", "RI", "KE", "Sİ", "Cİ", "ŞU", "RUP", "ÇÖ", "ÜL"};
    const std::vector<std::string> ekler = {" 500 MG 20 TABLET", " 100 ML ŞURUP", " KREM 30 G", " 1 G FLAKON", ""};
    std::mt19937 r(34);
    auto m = std::make_shared<data::Katalog>();
    // The barcode comes from i, so it is unique even when two names coincide, and the codes run
    // from 8691000000000 to 8691000049999. The keys "869" and "8691" are therefore prefixes of
    // every barcode.
    for (int i = 0; static_cast<int>(m->size()) < URUN; ++i) {
      std::string ad;
      // Two to four syllables: a remainder of 0 gives 2, a remainder of 2 gives 4.
      const int n = 2 + static_cast<int>(r() % 3);
      for (int j = 0; j < n; ++j) ad += heceler[r() % heceler.size()];
      ad += ekler[r() % ekler.size()];
      m->ata("869" + std::to_string(1000000000 + i), ad);
    }
    return m;
  }();
  return k;
}

const orders::KatalogDizini& dizin() {
  static const orders::KatalogDizini d(katalog());
  return d;
}

// Kullanıcının sırayla yazdıkları: her biri bir tuştan sonraki metin.
const std::vector<std::string> TUSLAR = {"p", "pa", "par", "paro", "parol", "parol ", "parol 5", "ağ", "ağr",
                                         "ağrı", "ağrı k", "şur", "şuru", "şurup", "zin", "zinc", "zinco",
                                         "869", "8691", "krem", "krem 3", "xqz"};

void BM_SiparisOneriTazele(benchmark::State& s) {
  const auto& d = dizin();
  std::size_t i = 0;
  // Cycles through the 22 texts, so the reported time is an average over short, long and unmatched
  // input rather than the cost of one key.
  for (auto _ : s) benchmark::DoNotOptimize(d.oneriler(TUSLAR[i++ % TUSLAR.size()]));
  s.SetItemsProcessed(static_cast<std::int64_t>(s.iterations()));
  s.SetLabel("tuş başına, " + std::to_string(d.boyut()) + " ürün");
}
BENCHMARK(BM_SiparisOneriTazele)->Unit(benchmark::kMicrosecond);

// Member order matters: lb is destroyed before y, so the widget never outlives its interpreter.
struct Liste {
  std::unique_ptr<tk::Yorumlayici> y;
  tk::Widget lb;
};

Liste& liste() {
  static Liste l = [] {
    Liste r;
    r.y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{false, "Morvadelin"});
    r.lb = tk::Widget::olustur(*r.y, "listbox", tk::Widget::kok(*r.y), {{"-height", 20}});
    r.lb.pack({{"-fill", "both"}, {"-expand", 1}});
    r.y->guncelle();
    return r;
  }();
  return l;
}

// Seçicinin bir tuşu: süzgeç, listenin boşaltılıp tek çağrıyla doldurulması, ilk satırın seçimi.
void secici_doldur(Liste& l, const std::string& metin) {
  const auto satirlar = dizin().secici(metin);
  l.lb.komut("delete", {0, "end"});
  std::vector<tk::Obj> ekle;
  // Two extra slots hold the command words: 50,000 rows make one call of 50,002 words instead of
  // 50,000 separate calls.
  ekle.reserve(satirlar.size() + 2);
  ekle.emplace_back("insert");
  ekle.emplace_back("end");
  std::vector<std::string> bc;
  bc.reserve(satirlar.size());
  for (const auto* g : satirlar) {
    ekle.emplace_back("  " + std::string(g->ad));
    bc.emplace_back(g->barkod);
  }
  // With no match the list just stays empty, as there is no row 0 to select.
  if (!satirlar.empty()) {
    l.lb.komut(ekle);
    l.lb.komut("selection", {"set", 0});
  }
  // Handles pending redraws inside the timed step, so drawing is counted along with filtering and
  // filling.
  l.y->guncelle();
}

void BM_SiparisSeciciDoldur(benchmark::State& s) {
  // Must come before liste(), whose interpreter needs a screen.
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  Liste& l = liste();
  const std::string metin = s.range(0) == 0 ? "" : "par";
  for (auto _ : s) secici_doldur(l, metin);
  // Filters once more to count the rows, but after the loop, so it is not timed.
  s.SetLabel(std::string(metin.empty() ? "açılış, bütün katalog" : "\"par\"") + ", " +
             std::to_string(dizin().secici(metin).size()) + " satır");
}
BENCHMARK(BM_SiparisSeciciDoldur)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SiparisDizinKurulusu(benchmark::State& s) {
  const auto k = katalog();
  // Each pass builds and destroys a whole index, so both are timed; the catalog is created before
  // the loop and is not.
  for (auto _ : s) benchmark::DoNotOptimize(orders::KatalogDizini(k));
  s.SetLabel("katalog görüntüsü başına, " + std::to_string(k->size()) + " ürün");
}
BENCHMARK(BM_SiparisDizinKurulusu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
