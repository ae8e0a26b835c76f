// Yedek kopyası sürerken başka bir süreçte yazan terminalin en uzun beklemesi: 200 MB'lık bir
// veritabanının tek adımlı (elle yedek, göç, güvenlik kopyası) ve 64 sayfalık adımlarla (otomatik
// yedek) kopyası. Yazar ya aralıksız ya da seyrek (200 ms'de bir) yazar; her yazı kendi işleminde
// (BEGIN IMMEDIATE ... COMMIT) ve işlemin süresi yazarın o yazı için beklediği süredir. Parçalı
// kopyanın sınırı 20 sn: her yazı kopyayı baştan başlatır, üç kez baştan başlayınca kalan tek adımda
// kopyalanır (yazarın en uzun beklemesi o adımdır).
//
// BM_ElleYedek: yedek sayfasındaki "Yedek Al"ın bütünü (tek adımlı kopya, kopyanın bütünlük denetimi,
// tutma, ardından canlı veritabanının denetimi) örnek veritabanında (MORVADELIN_ORNEK_DB; verilmezse
// derleme klasörünün 100k'sı); yanında tabanları: aynı dosyanın cp + fsync'i ve SQLite'ın kendi
// "PRAGMA integrity_check"i ile "PRAGMA quick_check"i. Geçmiş büyüdükçe sürenin nereye gittiği.
//   yedek_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "backup/yedekler.h"
#include "core/gunluk.h"
#include "core/kalici_dosya.h"
#include "core/yollar.h"
#include "data/sqlite.h"
#include "data/yedek_kopya.h"
#include "ornek_db.h"

namespace {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;
using namespace morvadelin;

constexpr int SAYFA = 51200;  // 4 KB'lık 51200 kayıt: ~200 MB

struct Klasor {
  fs::path yol;
  Klasor() {
    std::string s = (fs::temp_directory_path() / "yedek_bench_XXXXXX").string();
    if (!::mkdtemp(s.data())) std::abort();
    yol = s;
  }
  ~Klasor() {
    std::error_code ec;
    fs::remove_all(yol, ec);
  }
};

const fs::path& veritabani() {
  static Klasor k;
  static const fs::path db = [] {
    const fs::path p = k.yol / "morvadelin.db";
    data::Baglanti con = data::Baglanti::ac(p);
    con.calistir("CREATE TABLE dolgu(id INTEGER PRIMARY KEY, b BLOB)");
    con.calistir("CREATE TABLE yazar(n INTEGER, zaman TEXT)");
    con.calistir(
        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 51200) "
        "INSERT INTO dolgu(b) SELECT randomblob(4000) FROM s");
    con.commit();
    return p;
  }();
  return db;
}

struct Olcum {
  double en_uzun_ms = 0, ortanca_ms = 0;
  long yazi = 0;
};

// Yazan ikinci süreç: durdurulana dek yazar, sonra beklemelerinin özetini borudan yollar.
class Yazar {
 public:
  Yazar(const fs::path& db, int aralik_ms) {
    if (::pipe(dur_) != 0 || ::pipe(sonuc_) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) calis(db, aralik_ms);
    ::close(dur_[0]);
    ::close(sonuc_[1]);
    char c;
    if (::read(sonuc_[0], &c, 1) != 1) std::abort();  // ilk yazı yapıldı
  }
  Olcum bitir() {
    (void)!::write(dur_[1], "d", 1);
    Olcum o;
    if (::read(sonuc_[0], &o, sizeof o) != static_cast<ssize_t>(sizeof o)) std::abort();
    int durum = 0;
    ::waitpid(pid_, &durum, 0);
    ::close(dur_[1]);
    ::close(sonuc_[0]);
    return o;
  }

 private:
  [[noreturn]] void calis(const fs::path& db, int aralik_ms) {
    ::close(dur_[1]);
    ::close(sonuc_[0]);
    // Programın kendi bağlantısı gibi: 15 sn kilit beklemesi, yerel klasörde synchronous NORMAL.
    data::Baglanti con = data::Baglanti::ac(db, 15000);
    con.calistir("PRAGMA synchronous=NORMAL");
    con.elle_kip(true);
    std::vector<double> sureler;
    for (long n = 0;; ++n) {
      const auto t0 = Saat::now();
      con.calistir("BEGIN IMMEDIATE");
      con.calistir("INSERT INTO yazar(n, zaman) VALUES (?, datetime('now'))", {n});
      con.calistir("COMMIT");
      sureler.push_back(std::chrono::duration<double, std::milli>(Saat::now() - t0).count());
      if (n == 0) (void)!::write(sonuc_[1], "h", 1);
      pollfd p{dur_[0], POLLIN, 0};
      if (::poll(&p, 1, aralik_ms) > 0) break;
    }
    Olcum o;
    o.yazi = static_cast<long>(sureler.size());
    o.en_uzun_ms = *std::max_element(sureler.begin(), sureler.end());
    std::nth_element(sureler.begin(), sureler.begin() + sureler.size() / 2, sureler.end());
    o.ortanca_ms = sureler[sureler.size() / 2];
    (void)!::write(sonuc_[1], &o, sizeof o);
    ::_exit(0);
  }
  pid_t pid_ = -1;
  int dur_[2]{}, sonuc_[2]{};
};

void kopya_olc(benchmark::State& s, bool parcali) {
  const fs::path& db = veritabani();
  const int aralik = static_cast<int>(s.range(0));
  data::KopyaAyari a;
  a.parcali_sinir = std::chrono::seconds(20);  // aralıksız yazıda bitmez; ölçüm sınırda kesilir
  double en_uzun = 0, ortanca = 0, yazi = 0, biten = 0;
  for (auto _ : s) {
    const fs::path hedef = db.parent_path() / (parcali ? "parcali.db" : "tam.db");
    std::optional<Yazar> yazar;
    if (aralik >= 0) yazar.emplace(db, aralik);
    const auto t0 = Saat::now();
    try {
      data::db_yedek_al(hedef, db, parcali, a);
      ++biten;
    } catch (const data::YedekZamanAsimi&) {
    }
    s.SetIterationTime(std::chrono::duration<double>(Saat::now() - t0).count());
    if (yazar) {
      const Olcum o = yazar->bitir();
      en_uzun = std::max(en_uzun, o.en_uzun_ms);
      ortanca = std::max(ortanca, o.ortanca_ms);
      yazi += static_cast<double>(o.yazi);
    }
    std::error_code ec;
    fs::remove(hedef, ec);
  }
  // Bütün turların en uzun beklemesi; biten: sınırdan önce biten kopya sayısı.
  s.counters["yazar_en_uzun_ms"] = en_uzun;
  s.counters["yazar_ortanca_ms"] = ortanca;
  s.counters["yazi"] = yazi;
  s.counters["biten"] = biten;
  s.counters["MB"] = static_cast<double>(fs::file_size(db)) / 1048576.0;
}

void BM_TamKopya(benchmark::State& s) { kopya_olc(s, false); }
void BM_ParcaliKopya(benchmark::State& s) { kopya_olc(s, true); }

// Argüman: yazarın iki yazı arasındaki beklemesi (ms); 0 aralıksız, -1 yazar yok (kopyanın kendi hızı).
BENCHMARK(BM_TamKopya)->Arg(-1)->Arg(0)->Arg(200)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParcaliKopya)->Arg(-1)->Arg(0)->Arg(200)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Yedek işlerinin ekrana gönderdikleri ölçümde yok sayılır; bozukluk kutusu sayılır.
class SessizHizmetler : public backup::YedekHizmetleri {
 public:
  void sonra(int, std::function<void()>) override {}
  void gonder(std::function<void()> fn) override { fn(); }
  void balon_goster(backup::Balon) override {}
  void hata_kutusu(const std::string&, const std::string&) override { ++kutu; }
  bool yetki_var(std::string_view) const override { return true; }
  void yedek_sayfasi_ac() override {}
  bool oto_yedek_acik() const override { return false; }
  void oto_yedek_kapat() override {}
  std::shared_ptr<std::timed_mutex> oto_yedek_kilit() const override { return nullptr; }
  int kutu = 0;
};

double saniye(Saat::time_point t0) { return std::chrono::duration<double>(Saat::now() - t0).count(); }

std::string ilk_satir(const fs::path& db, bool tam) {
  data::Baglanti con = data::Baglanti::ac(db, 30000);
  const auto r = tam ? con.tek("PRAGMA integrity_check") : con.tek("PRAGMA quick_check");
  return r && r->size() > 0 ? (*r)[0].metin() : std::string("?");
}

void BM_ElleYedek(benchmark::State& s) {
  static Klasor k;
  const fs::path veri = k.yol / "veri";
  core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
  core::gunluk_yolu_ayarla(veri / "morvadelin.log");
  const fs::path canli = core::yollar().DB_YOLU;
  core::kalici_kopyala(bench::ornek_db(), canli);
  const double mb = static_cast<double>(fs::file_size(canli)) / 1048576.0;
  SessizHizmetler h;
  backup::Yedekler y(h);
  double yedek = 0, canli_denetim = 0, cp = 0, denetim = 0, hizli = 0;
  for (auto _ : s) {
    auto t0 = Saat::now();
    const auto sonuc = y.db_yedek_calistir();
    const double calisma = saniye(t0);
    t0 = Saat::now();
    y.db_butunluk_kontrol();
    const double denetim_s = saniye(t0);
    yedek += calisma;
    canli_denetim += denetim_s;
    if (sonuc.basarili != 1 || h.kutu != 0) s.SkipWithError("yedek alınamadı ya da bozuk");
    s.SetIterationTime(calisma + denetim_s);

    const fs::path kopya = k.yol / "taban.db";
    t0 = Saat::now();
    core::kalici_kopyala(canli, kopya);
    cp += saniye(t0);
    t0 = Saat::now();
    if (ilk_satir(kopya, true) != "ok") s.SkipWithError("taban denetimi ok değil");
    denetim += saniye(t0);
    t0 = Saat::now();
    (void)ilk_satir(kopya, false);
    hizli += saniye(t0);
    fs::remove(kopya);
  }
  const double n = static_cast<double>(s.iterations());
  s.counters["MB"] = mb;
  s.counters["calisma_s"] = yedek / n;
  s.counters["canli_denetim_s"] = canli_denetim / n;
  s.counters["yedek_al_s"] = (yedek + canli_denetim) / n;
  s.counters["taban_cp_fsync_s"] = cp / n;
  s.counters["taban_integrity_s"] = denetim / n;
  s.counters["taban_quick_s"] = hizli / n;
  s.counters["yedek_al_MB_s"] = mb / ((yedek + canli_denetim) / n);
  s.counters["oran_tabana"] = ((yedek + canli_denetim) / n) / ((cp + denetim) / n);
}

}  // namespace

BENCHMARK(BM_ElleYedek)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
