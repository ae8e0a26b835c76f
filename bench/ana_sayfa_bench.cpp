// Ana sayfanın bir yenilemesinin okumaları beş yıllık örnek veritabanında: dört sayı, on iki aylık iki
// sayım, iki ilk on listesi ve etkinlik akışı, tek bağlantıyla (arka planda yapılır; pencere onları
// beklemez); üç dönemin her biri için, sessiz dosyada ve başka bir terminalin poşet kaydından hemen
// sonra. Aylar, listeler ve akışın poşet ve sipariş olayları değişim kaydıyla bellekten gelir: bir
// poşet kaydının buna eklediği pay, kaydın ilk kurulumu ve bellektekilerin baştan kurulması da
// ölçülür. Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez
// üretilir; yazan ölçümler onun geçici bir kopyasında çalışır.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <malloc.h>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/zaman.h"
#include "data/baglanti.h"
#include "data/degisim_kaydi.h"
#include "home/akis.h"
#include "home/ana_veri.h"
#include "platform/sistem.h"
#include "ornek_db.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;

using bench::ornek_db;

// Sorgu planları bir kez, göz için.
void planlari_yaz(const fs::path& db) {
  static bool yazildi = false;
  if (yazildi) return;
  yazildi = true;
  auto con = data::Baglanti::ac(db);
  const data::Degerler aralik{"2026-01", "2026-01\xff"}, sinir{"2026-01-01"};
  const std::pair<data::Sql, const data::Degerler*> deyimler[] = {
      {home::sorgu::ASKI_AYLIK, &aralik},  {home::sorgu::SIPARIS_AYLIK, &aralik},
      {home::sorgu::LIDER_SIPARIS, &sinir}, {home::sorgu::LIDER_ASKI, &sinir},
      {home::sorgu::LIDER_ASKI_ADLA, &sinir}};
  for (const auto& [sql, p] : deyimler) {
    std::fprintf(stderr, "%.60s…\n", std::string(sql.metin()).c_str());
    for (const auto& r : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + data::SqlMetni(sql), *p))
      std::fprintf(stderr, "    %s\n", r[3].metin().c_str());
  }
}

home::OkumaIstegi tam_istek(int donem, std::size_t& olay, std::chrono::year_month_day bugun) {
  home::OkumaIstegi istek;
  istek.sayilar = true;
  istek.istatistik = true;
  istek.listeler = {"siparis", "aski"};
  istek.donem = std::string(home::LIDER_DONEMLER[static_cast<size_t>(donem)].anahtar);
  istek.sayim.yonetici = true;
  istek.akis = [&olay, bugun](data::Baglanti& con) -> std::function<void()> {
    olay = home::akis_oku(con, {true, true, true}, bugun).olaylar.size();
    return [] {};
  };
  return istek;
}

// Örnek veritabanının geçici kopyası (yazan ölçümler için); ölçüm bitince silinir.
struct Kopya {
  fs::path yol;
  explicit Kopya(const char* ad) : yol(fs::temp_directory_path() / (std::string(ad) + "_" + std::to_string(::getpid()) + ".db")) {
    fs::copy_file(ornek_db(), yol, fs::copy_options::overwrite_existing);
  }
  ~Kopya() {
    std::error_code ec;
    fs::remove(yol, ec);
    fs::remove(fs::path(yol.string() + "-journal"), ec);
  }
};

// Tezgâhın bir poşet kaydı: poşet ve üç kalemi, tek işlemde.
std::int64_t poset_kaydet(data::Baglanti& con, int n) {
  const std::string zaman = core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d %H:%M");
  con.calistir("INSERT INTO askiler(recete_no, tc_tam, hasta_adi, kosan_personel, koyma_zamani, durum, aski_yeri) "
               "VALUES (?,?,?,?,?,'askida','7')",
               {"OLC-" + std::to_string(::getpid()) + "-" + std::to_string(n), "12345678901", "Ölçüm Hastası",
                "Ayşe Yılmaz", zaman});
  const std::int64_t id = con.son_satir_no();
  for (int k = 0; k < 3; ++k)
    con.calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod, miktar) VALUES (?,?,?,1)",
                 {id, "PAROL 500 MG " + std::to_string(k), "869" + std::to_string(k)});
  con.commit();
  return id;
}

void BM_AnaSayfaOkumalari(benchmark::State& s) {
  const fs::path db = ornek_db();
  planlari_yaz(db);
  home::OkumaIstegi istek;
  istek.sayilar = true;
  istek.istatistik = true;
  istek.listeler = {"siparis", "aski"};
  istek.donem = std::string(home::LIDER_DONEMLER[static_cast<size_t>(s.range(0))].anahtar);
  istek.sayim.yonetici = true;
  const auto bugun = core::Zaman::simdi().takvim();
  std::size_t olay = 0;
  istek.akis = [&](data::Baglanti& con) -> std::function<void()> {
    olay = home::akis_oku(con, {true, true, true}, bugun).olaylar.size();
    return [] {};
  };
  // Program gibi açık tutulan bağlantıyla (ana_oku'nun kendi veritabanı yolu).
  home::AnaOkuyucu okuyucu([&] { return data::Baglanti::ac(db); });
  for (auto _ : s) {
    auto r = okuyucu.oku(istek, bugun);
    benchmark::DoNotOptimize(r);
  }
  s.SetLabel(std::string("dönem ") + std::string(istek.donem) + ", akışta " + std::to_string(olay) + " olay");
}
BENCHMARK(BM_AnaSayfaOkumalari)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Her yenilemeden önce başka bir bağlantı (başka terminal) bir poşet kaydeder ve bir öncekini siler
// (dosyanın boyu ve akışın olayları turdan tura aynı kalsın): sayfanın önbelleği düşer, değişim
// kaydında yeni satırlar vardır.
void BM_AnaSayfaYazidanSonra(benchmark::State& s) {
  static Kopya kopya("ana_sayfa_yazi");
  const auto bugun = core::Zaman::simdi().takvim();
  std::size_t olay = 0;
  const home::OkumaIstegi istek = tam_istek(static_cast<int>(s.range(0)), olay, bugun);
  auto baska = data::Baglanti::ac(kopya.yol);
  static int n = 0;
  std::int64_t onceki = 0;
  home::AnaOkuyucu okuyucu([&] { return data::Baglanti::ac(kopya.yol); });
  okuyucu.oku(istek, bugun);
  for (auto _ : s) {
    s.PauseTiming();
    const std::int64_t yeni = poset_kaydet(baska, ++n);
    if (onceki) {
      baska.calistir("DELETE FROM aski_kalemler WHERE aski_id = ?", {onceki});
      baska.calistir("DELETE FROM askiler WHERE id = ?", {onceki});
      baska.commit();
    }
    onceki = yeni;
    s.ResumeTiming();
    auto r = okuyucu.oku(istek, bugun);
    benchmark::DoNotOptimize(r);
  }
  s.SetLabel(std::string("dönem ") + istek.donem + ", akışta " + std::to_string(olay) + " olay");
}
BENCHMARK(BM_AnaSayfaYazidanSonra)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Ayrılmış yığın belleği (glibc): bellektekilerin tuttuğu, bırakılıp yeniden kullanılan sayfalardan bağımsız.
double yigin_mb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Bellektekilerin baştan kurulması (açılıştan sonraki ilk yenileme, gün dönümü, geri yükleme): gün
// her turda değişir. "bellek_mb": kurulumdan sonra bellekte kalan (sonuçlar ve bağlantı gittikten sonra);
// "sayim_mb" aylar ve listeler, "akis_mb" akış, her biri ayrı bir günün kurulumunda.
void BM_AnaSayfaBastanKurulum(benchmark::State& s) {
  const fs::path db = ornek_db();
  // Ayrı bir gün: önceki ölçümlerin bellektekileri bırakılır, yenisi kurulurken ölçülür.
  auto kalan = [&](int geri, bool sayim, bool akis) {
    const auto gun = std::chrono::year_month_day{std::chrono::sys_days(core::Zaman::simdi().takvim()) - std::chrono::days(geri)};
    std::size_t olay = 0;
    home::OkumaIstegi istek = tam_istek(2, olay, gun);
    if (!sayim) {
      istek.istatistik = false;
      istek.listeler.clear();
    }
    if (!akis) istek.akis = nullptr;
    home::ana_oku(tam_istek(2, olay, gun), [] { return data::Baglanti::ac(":memory:"); }, gun);
    const double once = yigin_mb();
    home::ana_oku(istek, [&] { return data::Baglanti::ac(db); }, gun);
    return yigin_mb() - once;
  };
  s.counters["sayim_mb"] = kalan(4, true, false);
  s.counters["akis_mb"] = kalan(3, false, true);
  s.counters["bellek_mb"] = kalan(2, true, true);
  const auto bugun = core::Zaman::simdi().takvim();
  std::size_t olay = 0;
  int i = 0;
  for (auto _ : s) {
    const auto gun = (++i % 2) ? bugun : std::chrono::year_month_day{std::chrono::sys_days(bugun) - std::chrono::days(1)};
    const home::OkumaIstegi istek = tam_istek(2, olay, gun);
    auto r = home::ana_oku(istek, [&] { return data::Baglanti::ac(db); }, gun);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_AnaSayfaBastanKurulum)->Unit(benchmark::kMillisecond);

// Bir poşet kaydının süresi: tetikleyicisiz (0) ve değişim kaydıyla (1), aynı dosyanın kopyalarında.
void BM_PosetKaydi(benchmark::State& s) {
  static Kopya kayitli("poset_kaydi_kayitli"), kayitsiz("poset_kaydi_kayitsiz");
  static bool hazir = [] {
    auto con = data::Baglanti::ac(kayitsiz.yol);
    for (const auto& t : data::DEGISIM_TETIKLEYICILERI) con.calistir("DROP TRIGGER IF EXISTS " + t.ad);
    return true;
  }();
  (void)hazir;
  auto con = data::Baglanti::ac(s.range(0) ? kayitli.yol : kayitsiz.yol);
  con.calistir("PRAGMA synchronous=NORMAL");
  static int n = 100000;
  for (auto _ : s) benchmark::DoNotOptimize(poset_kaydet(con, ++n));
  s.SetLabel(s.range(0) ? "değişim kaydıyla" : "tetikleyicisiz");
}
BENCHMARK(BM_PosetKaydi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Kaydın ilk kurulumu yüz bin poşetlik, kaydı olmayan bir dosyada (programın o dosyadaki ilk açılışı).
void BM_KayitKurulumu(benchmark::State& s) {
  static Kopya kopya("kayit_kurulumu");
  for (auto _ : s) {
    s.PauseTiming();
    {
      auto con = data::Baglanti::ac(kopya.yol);
      con.calistir("DROP TABLE IF EXISTS degisim_kaydi");
      for (const auto& t : data::DEGISIM_TETIKLEYICILERI) con.calistir("DROP TRIGGER IF EXISTS " + t.ad);
    }
    s.ResumeTiming();
    auto con = data::Baglanti::ac(kopya.yol);
    data::degisim_kaydini_kur(con);
    con.commit();
  }
}
BENCHMARK(BM_KayitKurulumu)->Unit(benchmark::kMillisecond)->Iterations(5);

// Önbelleksiz deyimlerle "yil" yenilemesinin parçaları tek tek (bağlantı açık): değişim kaydı yokken
// ya da tutmadığında okunan yol.
void BM_AnaSayfaParcasi(benchmark::State& s) {
  auto con = data::Baglanti::ac(ornek_db());
  const auto bugun = core::Zaman::simdi().takvim();
  const std::string sinir = home::lider_siniri(bugun, home::donem_gunu("yil"));
  const char* adlar[] = {"dört sayı", "on iki ay", "ilk on: sipariş, yıl", "ilk on: askı, yıl", "akış"};
  const auto parca = s.range(0);
  for (auto _ : s) {
    switch (parca) {
      case 0: {
        ui::MenuSayimGirdisi g;
        g.yonetici = true;
        benchmark::DoNotOptimize(ui::menu_sayilari(con, g));
        break;
      }
      case 1:
        benchmark::DoNotOptimize(home::ana_istatistik(con, static_cast<int>(bugun.year()),
                                                       static_cast<int>(static_cast<unsigned>(bugun.month()))));
        break;
      case 2: benchmark::DoNotOptimize(home::ana_lider_veri(con, "siparis", sinir)); break;
      case 3: benchmark::DoNotOptimize(home::ana_lider_veri(con, "aski", sinir)); break;
      default: benchmark::DoNotOptimize(home::akis_veri_deyimlerle(con, {true, true, true}, bugun)); break;
    }
  }
  s.SetLabel(adlar[parca]);
}
BENCHMARK(BM_AnaSayfaParcasi)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
