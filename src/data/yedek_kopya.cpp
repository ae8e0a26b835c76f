/*
 * Copies a live SQLite database in two ways: page by page through the SQLite backup API between
 * two connections, or byte by byte through the source connection's own file handle. db_yedek_al
 * builds on the first: it opens source and temporary target, runs cevrimici_kopyala, closes both,
 * then renames the result over the target. KopyaAyari supplies limits, clock and sleep, so waiting
 * loops use simdi and uyu instead of calling the clock directly. Failures leave as exceptions,
 * after the backup handle or file descriptor in use has been released.
 */
#include "data/yedek_kopya.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include "core/gecici_dosya.h"
#include "core/kalici_dosya.h"
#include "core/hatalar.h"
#include "core/saat.h"
#include "core/yollar.h"
#include "data/sqlite.h"
#include "platform/sistem.h"

namespace morvadelin::data {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Pages per step in piecewise mode; with 4096-byte pages one step moves 256 KiB.
constexpr int PARCA_SAYFA = 64;
// Slept only after a busy step in piecewise mode; successful steps follow each other without a
// pause.
constexpr milliseconds PARCA_ARASI{50};
constexpr milliseconds TAM_YENIDEN{250};
// Başka bir bağlantının her yazısı parçalı kopyayı baştan başlatır. Bu kadar baştan başlamadan sonra
// kalan tek adımda, kaynağın okuma kilidinde kopyalanır: yazan terminal o adım boyunca bekler ama
// kopya hep biter.
constexpr int BASTAN_SINIRI = 3;
// Kaynağın açılıştaki kilit beklemesi; sınır daha kısaysa o (tek adım sınırdan uzun beklemesin).
constexpr milliseconds KAYNAK_BEKLEME{30000};

std::chrono::steady_clock::time_point simdi(const KopyaAyari& a) { return a.simdi ? a.simdi() : core::sabit_simdi(); }

void uyu(const KopyaAyari& a, milliseconds ms) {
  if (a.uyu)
    a.uyu(ms);
  else
    std::this_thread::sleep_for(ms);
}

}  // namespace

// Rounds to the nearest second with a floor of one: 1499 ms gives 1, 1500 ms gives 2, and 200 ms
// rounds to 0 but is raised to 1.
long long sinir_saniye(milliseconds sinir) { return std::max<long long>(1, (sinir.count() + 500) / 1000); }

void cevrimici_kopyala(Baglanti& kaynak, Baglanti& hedef, bool parcali, const KopyaAyari& ayar,
                       const std::string& mesgul_mesaji, const std::function<void()>& kilitliyken) {
  // A failed init reports its error on the target connection, which is why code and text are read
  // from there.
  sqlite3_backup* y = sqlite3_backup_init(hedef.ham(), "main", kaynak.ham(), "main");
  if (!y) throw VeritabaniHatasi(sqlite3_extended_errcode(hedef.ham()), sqlite3_errmsg(hedef.ham()));
  // Süre sınırı bir süre ölçümüdür: duvar saati değişse de iki dakika iki dakika kalsın.
  const auto son_an = simdi(ayar) + (parcali ? ayar.parcali_sinir : ayar.tam_sinir);
  int kod;
  // The deadline is already running here, so waiting for the lock and the time spent in the
  // callback both count against the copy.
  if (kilitliyken && !parcali) {
    // Sıfır sayfalık adım yalnızca hedefin yazma kilidini alır; kilit kopya bitene dek tutulur.
    for (;;) {
      kod = sqlite3_backup_step(y, 0);
      if (kod != SQLITE_BUSY && kod != SQLITE_LOCKED) break;
      if (simdi(ayar) >= son_an) {
        sqlite3_backup_finish(y);
        throw YedekMesgul(mesgul_mesaji);
      }
      uyu(ayar, TAM_YENIDEN);
    }
    if (kod != SQLITE_OK && kod != SQLITE_DONE) {
      sqlite3_backup_finish(y);
      throw VeritabaniHatasi(kod, sqlite3_errstr(kod));
    }
    // The callback may throw; finishing the backup first gives up the target's write lock before
    // the error travels on.
    try {
      kilitliyken();
    } catch (...) {
      sqlite3_backup_finish(y);
      throw;
    }
  }
  bool tek_adim = !parcali;
  int bastan = 0;
  // -1 means no count yet, so the first successful step can't be taken for a restart.
  int onceki_kalan = -1;
  for (;;) {
    // A negative page count copies everything left in one step.
    kod = sqlite3_backup_step(y, tek_adim ? -1 : PARCA_SAYFA);
    if (kod == SQLITE_DONE) break;
    const bool mesgul = kod == SQLITE_BUSY || kod == SQLITE_LOCKED;
    // Hard errors leave the loop and are thrown below, after the handle is finished.
    if (kod != SQLITE_OK && !mesgul) break;
    if (parcali) {
      // Checked after every unfinished step, even a successful one, whereas the single-step branch
      // checks its limit only when busy.
      if (simdi(ayar) > son_an) {
        sqlite3_backup_finish(y);
        throw YedekZamanAsimi("Parçalı yedek 2 dakikada bitmedi (veritabanına aralıksız yazılıyor)");
      }
      if (!tek_adim && kod == SQLITE_OK) {
        // Kalan sayfa sayısı azalmadıysa kopya baştan başladı.
        const int kalan = sqlite3_backup_remaining(y);
        // With 1000 pages the count goes 936, 872; if another connection then writes, the next
        // step reports 936 again, and 936 >= 872 counts one restart.
        if (onceki_kalan >= 0 && kalan >= onceki_kalan) ++bastan;
        onceki_kalan = kalan;
        if (bastan >= BASTAN_SINIRI) tek_adim = true;
        if (ayar.parca_sonrasi) ayar.parca_sonrasi();
      }
      if (mesgul) uyu(ayar, PARCA_ARASI);
    } else if (mesgul) {
      if (simdi(ayar) >= son_an) {
        sqlite3_backup_finish(y);
        throw YedekMesgul(mesgul_mesaji);
      }
      uyu(ayar, TAM_YENIDEN);
    }
  }
  // Finishing frees the handle and rolls back an incomplete copy, so each exit path must do it
  // exactly once.
  sqlite3_backup_finish(y);
  if (kod != SQLITE_DONE) throw VeritabaniHatasi(kod, sqlite3_errstr(kod));
}

std::uintmax_t dosyasini_kopyala(Baglanti& con, const fs::path& hedef) {
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(con.ham(), "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
    throw std::runtime_error("Veritabanı dosyasına ulaşılamadı");
  sqlite3_int64 boy = 0;
  if (f->pMethods->xFileSize(f, &boy) != SQLITE_OK) throw std::runtime_error("Veritabanı dosyasının boyu okunamadı");
  // Dosya çağrıları sistem tablosundan: kesinti sınaması bu kopyanın da altına girer.
  const auto& os = platform::sistem();
  const int fd = os.dosya_ac(hedef.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "Kopya yazılamadı: " + hedef.string());
  try {
    std::vector<char> tampon(1 << 20);
    // The size is read once, before the loop. A 2.5 MiB file takes reads of 1 MiB, 1 MiB and 0.5
    // MiB.
    for (sqlite3_int64 konum = 0; konum < boy;) {
      const int n = static_cast<int>(std::min<sqlite3_int64>(static_cast<sqlite3_int64>(tampon.size()), boy - konum));
      const int kod = f->pMethods->xRead(f, tampon.data(), n, konum);
      if (kod != SQLITE_OK) throw VeritabaniHatasi(kod, "Veritabanı dosyası okunamadı");
      // A write may accept fewer bytes than asked, so the rest is retried from where it stopped;
      // EINTR just repeats the call.
      for (int yazilan = 0; yazilan < n;) {
        const long w = os.dosya_yaz(fd, tampon.data() + yazilan, static_cast<std::size_t>(n - yazilan));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) throw std::system_error(errno, std::generic_category(), "Kopya yazılamadı: " + hedef.string());
        yazilan += static_cast<int>(w);
      }
      konum += n;
    }
    if (os.diske_indir(fd) != 0)
      throw std::system_error(errno, std::generic_category(), "Kopya diske yazılamadı: " + hedef.string());
  } catch (...) {
    os.dosya_kapat(fd);
    throw;
  }
  // Kept outside the try block so a failing close isn't followed by a second close of the same
  // descriptor.
  if (os.dosya_kapat(fd) != 0) throw std::system_error(errno, std::generic_category(), "Kopya yazılamadı: " + hedef.string());
  return static_cast<std::uintmax_t>(boy);
}

fs::path db_yedek_al(const fs::path& hedef_yol, const fs::path& kaynak_yol, bool parcali, const KopyaAyari& ayar) {
  const fs::path kaynak = kaynak_yol.empty() ? core::yollar().DB_YOLU : kaynak_yol;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(kaynak, ec))) {
    throw core::DosyaBulunamadi("Veritabanı bulunamadı: " + kaynak.string());
  }
  const fs::path klasor = hedef_yol.has_parent_path() ? hedef_yol.parent_path() : fs::path(".");
  fs::create_directories(klasor);

  const milliseconds sinir = parcali ? ayar.parcali_sinir : ayar.tam_sinir;
  const std::string mesgul = "Veritabanı " + std::to_string(sinir_saniye(sinir)) +
                             " sn boyunca meşgul ya da kilitli kaldı, yedek alınamadı (başka bir bilgisayar "
                             "veritabanını kilitli tutuyor olabilir)";
  const fs::path gecici = core::gecici_yol(hedef_yol);
  try {
    // Kaynağı SQLite açsın: bağlantı dosya yoksa yaratmasın diye yukarıda yoklandı.
    Baglanti k = Baglanti::ac(kaynak, static_cast<int>(std::min(KAYNAK_BEKLEME, sinir).count()));
    Baglanti h = Baglanti::ac(gecici);
    h.calistir("PRAGMA synchronous=EXTRA");
    cevrimici_kopyala(k, h, parcali, ayar, mesgul);
    // Both connections are closed before the rename, so nothing still holds the temporary file
    // open under its old name.
    h.kapat();
    k.kapat();
    // Kopya SQLite'ın commit'iyle diske indi; adı da kalıcı olsun.
    core::kalici_yerine_koy(gecici, hedef_yol);
  } catch (...) {
    // The connections are already destroyed by unwinding here. Removal errors go into this unused
    // code so they can't replace the original exception.
    std::error_code yok;
    fs::remove(gecici, yok);
    fs::path gunce = gecici;
    gunce += "-journal";
    fs::remove(gunce, yok);
    throw;
  }
  return hedef_yol;
}

}  // namespace morvadelin::data
