// Ürün kataloğu sayfasında bir tuşun maliyeti, beş yıllık örnek veritabanının kataloğuyla: aramanın
// seçimi ve (DISPLAY varsa) tablonun gösterdiği satırların değişip çizilmesi; bir de yüklemedeki
// listenin tabloya bağlanıp ilk ekranın çizilmesi. Örnek veritabanı
// MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez üretilir (ölçek 1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/baglanti.h"
#include "data/katalog_onbellek.h"
#include "hold/katalog.h"
#include "hold/katalog_tablosu.h"
#include "platform/sistem.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ornek_db.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

// Kullanıcının sırayla yazdıkları: her biri bir tuştan sonraki arama metni.
const std::vector<std::string> TUSLAR = {"", "l", "la", "lan", "lant", "lantus", "lantus ", "lantus 1",
                                         "s", "so", "soğ", "soğu", "soğuk", "8", "86", "869",
                                         "p", "pa", "par", "paro", "parol", "parol 5", "parol 50", "parol 500"};

using bench::ornek_db;

const std::shared_ptr<const hold::KatalogListesi>& liste_ptr() {
  static const std::shared_ptr<const hold::KatalogListesi> l = [] {
    const fs::path db = ornek_db();
    data::KatalogOnbellek o;
    o.yukle([&] { return data::Baglanti::ac(db); });
    auto r = hold::liste_kur(o);
    std::fprintf(stderr, "katalog: %zu ürün (%s)\n", r->boyut(), db.c_str());
    return r;
  }();
  return l;
}
const hold::KatalogListesi& liste() { return *liste_ptr(); }

void BM_KatalogAramaSecimi(benchmark::State& s) {
  const auto& l = liste();
  if (l.boyut() == 0) return s.SkipWithError("katalog boş");
  std::size_t i = 0;
  for (auto _ : s) benchmark::DoNotOptimize(hold::ara(l, TUSLAR[i++ % TUSLAR.size()]));
  s.SetItemsProcessed(static_cast<std::int64_t>(s.iterations()));
  s.SetLabel("tuş başına");
}
BENCHMARK(BM_KatalogAramaSecimi)->Unit(benchmark::kMillisecond);

struct Tablo {
  std::unique_ptr<tk::Yorumlayici> y;
  tk::Widget tv, cubuk;
  hold::KatalogTablosu satirlar;
};

Tablo& tablo() {
  static Tablo t = [] {
    Tablo r;
    r.y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{false, "Morvadelin"});
    r.y->cagir({"wm", "geometry", ".", "900x600+0+0"});
    r.tv = tk::Widget::olustur(*r.y, "ttk::treeview", tk::Widget::kok(*r.y),
                               {{"-columns", tk::Obj::liste({"barkod", "ad", "soguk"})}, {"-show", "headings"}});
    r.cubuk = tk::Widget::olustur(*r.y, "ttk::scrollbar", tk::Widget::kok(*r.y), {{"-orient", "vertical"}});
    r.cubuk.pack({{"-side", "right"}, {"-fill", "y"}});
    r.tv.pack({{"-fill", "both"}, {"-expand", 1}});
    r.satirlar.kur(r.tv, r.cubuk, liste_ptr());
    r.y->guncelle();
    return r;
  }();
  return t;
}

// Sayfanın bir tuşta yaptığı: seçim, tablonun gösterdiği satırların değişmesi ve bekleyen çizim.
void BM_KatalogTusTablo(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  if (liste().boyut() == 0) return s.SkipWithError("katalog boş");
  Tablo& t = tablo();
  std::size_t i = 0;
  for (auto _ : s) {
    t.satirlar.goster(hold::ara(liste(), TUSLAR[i++ % TUSLAR.size()]));
    t.y->guncelle();
  }
  s.SetItemsProcessed(static_cast<std::int64_t>(s.iterations()));
  s.SetLabel("tuş başına");
}
BENCHMARK(BM_KatalogTusTablo)->Unit(benchmark::kMillisecond);

// En kötü tuş: arama boşalınca bütün katalog yeniden listelenir.
void BM_KatalogTumListe(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  if (liste().boyut() == 0) return s.SkipWithError("katalog boş");
  Tablo& t = tablo();
  for (auto _ : s) {
    t.satirlar.goster(hold::ara(liste(), ""));
    t.y->guncelle();
  }
  s.SetLabel(std::to_string(liste().boyut()) + " satır");
}
BENCHMARK(BM_KatalogTumListe)->Unit(benchmark::kMillisecond);

// Yüklemeden sonra (sayfa kurulunca, kayıt ve silmeden sonra) listenin bağlanıp gösterilmesi.
void BM_KatalogSatirKurulusu(benchmark::State& s) {
  if (!std::getenv("DISPLAY")) return s.SkipWithError("DISPLAY yok");
  if (liste().boyut() == 0) return s.SkipWithError("katalog boş");
  Tablo& t = tablo();
  for (auto _ : s) {
    t.satirlar.kur(t.tv, t.cubuk, liste_ptr());
    t.satirlar.goster(hold::ara(liste(), ""));
    t.y->guncelle();
  }
  s.SetLabel(std::to_string(liste().boyut()) + " satır");
}
BENCHMARK(BM_KatalogSatirKurulusu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
