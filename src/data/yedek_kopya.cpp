#include "data/yedek_kopya.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "core/gecici_dosya.h"
#include "core/hatalar.h"
#include "core/yollar.h"
#include "data/sqlite.h"

namespace morvadelin::data {

namespace fs = std::filesystem;

namespace {

constexpr int PARCA_SAYFA = 64;
constexpr auto PARCALI_SINIR = std::chrono::seconds(120);

void kopyala(Baglanti& kaynak, Baglanti& hedef, bool parcali) {
  sqlite3_backup* y = sqlite3_backup_init(hedef.ham(), "main", kaynak.ham(), "main");
  if (!y) throw VeritabaniHatasi(sqlite3_extended_errcode(hedef.ham()), sqlite3_errmsg(hedef.ham()));
  // Süre sınırı bir süre ölçümüdür: duvar saati değişse de iki dakika iki dakika kalsın.
  const auto son_an = std::chrono::steady_clock::now() + PARCALI_SINIR;
  int kod;
  for (;;) {
    kod = sqlite3_backup_step(y, parcali ? PARCA_SAYFA : -1);
    if (kod == SQLITE_DONE) break;
    const bool mesgul = kod == SQLITE_BUSY || kod == SQLITE_LOCKED;
    if (kod != SQLITE_OK && !mesgul) break;
    if (parcali) {
      if (std::chrono::steady_clock::now() > son_an) {
        sqlite3_backup_finish(y);
        throw YedekZamanAsimi("Parçalı yedek 2 dakikada bitmedi (veritabanına aralıksız yazılıyor)");
      }
      if (mesgul) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else if (mesgul) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
  sqlite3_backup_finish(y);
  if (kod != SQLITE_DONE) throw VeritabaniHatasi(kod, sqlite3_errstr(kod));
}

}  // namespace

fs::path db_yedek_al(const fs::path& hedef_yol, const fs::path& kaynak_yol, bool parcali) {
  const fs::path kaynak = kaynak_yol.empty() ? core::yollar().DB_YOLU : kaynak_yol;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(kaynak, ec))) {
    throw core::DosyaBulunamadi("Veritabanı bulunamadı: " + kaynak.string());
  }
  const fs::path klasor = hedef_yol.has_parent_path() ? hedef_yol.parent_path() : fs::path(".");
  fs::create_directories(klasor);

  const fs::path gecici = core::gecici_yol(hedef_yol);
  try {
    // Kaynağı SQLite açsın: bağlantı dosya yoksa yaratmasın diye yukarıda yoklandı.
    Baglanti k = Baglanti::ac(kaynak, 30000);
    Baglanti h = Baglanti::ac(gecici);
    kopyala(k, h, parcali);
    h.kapat();
    k.kapat();
    fs::rename(gecici, hedef_yol);
  } catch (...) {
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
