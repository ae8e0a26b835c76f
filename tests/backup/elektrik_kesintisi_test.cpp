// Elektrik kesintisi sınaması, SQLite'ın kendi çökme sınamaları gibi: programın bağlantılarının
// altına, diske indirilmemiş (fsync'siz) yazıları ayrı tutan bir dosya katmanı girer. Her kayıttan,
// göç adımından ve geri yüklemeden sonra ve aralarda rastgele anlarda bir "kesinti" kurulur: indirilmiş
// olan kalır, indirilmemiş yazılar ya hiç, ya hepsi, ya rastgele bir kısmı (yırtık sektörler dahil)
// diske geçmiş sayılır, klasörü indirilmemiş silmeler geri gelebilir. Kesintiden kalan dosya açılmalı,
// bütünlük denetiminden geçmeli ve kesintiden önce "kaydedildi" denen her kaydı tutmalı.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "backup/backup_yardim.h"
#include "backup/yedek.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/yedek_kopya.h"

namespace morvadelin::backup::test {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- diske inmeyen yazıları ayıran katman

struct Islem {
  // With kes set, veri stays empty and uygula ignores its byte count.
  bool kes = false;  // xTruncate: konum yeni boy
  sqlite3_int64 konum = 0;
  std::string veri;
};

// kalici with bekleyen replayed over it in order gives what the program sees now; a power cut may
// keep kalici alone or with part of bekleyen. A deleted name has no pending writes, but keeps its
// old content while silme_bekliyor is true.
struct DosyaModeli {
  bool var = false;              // şu an var
  bool kalici_var = false;       // kesintiden sonra da var (oluşturuluşu indirildi)
  bool silme_bekliyor = false;   // silindi ama klasörü indirilmedi: geri gelebilir
  std::string kalici;            // son fsync'teki içerik
  std::vector<Islem> bekleyen;   // son fsync'ten sonraki yazılar
};

// Bir kesintinin anı: o ana dek "kaydedildi" denenler ve dosyaların kesintiden kalan hâli.
struct Beklenen {
  std::set<std::string> olmali;     // kesintiden sonra da bulunması gereken kayıtlar
  std::set<std::string> olmamali;   // bildirilmiş geri yüklemenin kaldırdıkları
  long long en_az_surum = 0;
};
struct Kesinti {
  Beklenen beklenen;
  std::map<std::string, std::string> dosyalar;  // ad → içerik (yoksa yok)
  std::string tur;
};

std::string dosya_oku(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// bayt may be smaller than the recorded data, which is how a torn write is played, but must not
// exceed it. A write past the end fills the gap with zeros: 512 bytes at offset 4096 on an empty
// file give 4608 bytes, the first 4096 of them zero.
void uygula(std::string& icerik, const Islem& i, std::size_t bayt) {
  if (i.kes) {
    icerik.resize(static_cast<std::size_t>(i.konum));
    return;
  }
  const auto k = static_cast<std::size_t>(i.konum);
  if (icerik.size() < k + bayt) icerik.resize(k + bayt, '\0');
  std::memcpy(icerik.data() + k, i.veri.data(), bayt);
}

// Wraps SQLite's "unix" file layer: calls go to the real file first, and successful writes,
// truncations, syncs and deletions are then entered in a per-file model. Power cuts are built from
// that model, so the real files stay untouched. It is a singleton because SQLite's callbacks are
// plain function pointers and reach the state through o().
class KesintiKatmani {
 public:
  static KesintiKatmani& o() {
    static KesintiKatmani k;
    return k;
  }

  sqlite3_vfs* vfs() { return &vfs_; }
  std::filesystem::path izlenen;  // yalnız bu klasördeki dosyalar izlenir
  Beklenen beklenen;              // testin şu ana dek bildirilmiş kayıtları
  std::vector<Kesinti> kesintiler;
  bool kayitta = false;
  double olay_olasiligi = 0.15;   // her yazma/indirme/silmede ara kesinti kurma olasılığı
  // The fixed seed repeats the same sequence of draws in each run of the program. sifirla does not
  // reseed it, so a second test in the same process continues the sequence.
  std::mt19937 rng{20261229};

  // Leaves izlenen, kayitta and the generator as they are. With the models gone, an existing file
  // is read from disk at its next open and counts as durable.
  void sifirla() {
    std::lock_guard k(m_);
    modeller_.clear();
    kesintiler.clear();
    beklenen = {};
  }

  // Bildirilmiş bir adımdan sonra: birkaç farklı kesinti hâli.
  void adim_sonrasi(int kac = 3) {
    // Works whether or not kayitta is set. The lock is taken here because kesinti_kur_ expects it
    // to be held.
    std::lock_guard k(m_);
    for (int i = 0; i < kac; ++i) kesinti_kur_("adım sonrası");
  }

 private:
  KesintiKatmani() {
    alt_ = sqlite3_vfs_find("unix");
    // Copying the whole structure keeps the methods not replaced below, such as path resolution
    // and randomness, working as in the unix layer.
    vfs_ = *alt_;
    vfs_.pNext = nullptr;
    vfs_.zName = "kesinti";
    // SQLite allocates this many bytes for each open file: our Dosya first, the unix layer's own
    // file object right behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(Dosya)) + alt_->szOsFile;
    vfs_.xOpen = &ac;
    vfs_.xDelete = &sil;
    // SQLite uses the shared memory methods from version 2 and xFetch from version 3, so a lower
    // number would hide them from it.
    io_.iVersion = 3;
    io_.xClose = [](sqlite3_file* f) {
      auto* d = reinterpret_cast<Dosya*>(f);
      const int rc = d->alt()->pMethods->xClose(d->alt());
      // SQLite frees the file's memory without running C++ destructors, so the path must be
      // destroyed by hand, after the inner file is closed.
      std::destroy_at(&d->yol);
      return rc;
    };
    io_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 k) { return alt(f)->pMethods->xRead(alt(f), b, n, k); };
    io_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 k) {
      const int rc = alt(f)->pMethods->xWrite(alt(f), b, n, k);
      // The bytes are copied because the buffer is SQLite's and is valid just for this call. A
      // failed write does not enter the model.
      if (rc == SQLITE_OK) o().yazildi(reinterpret_cast<Dosya*>(f)->yol, {false, k, std::string(static_cast<const char*>(b), static_cast<std::size_t>(n))});
      return rc;
    };
    io_.xTruncate = [](sqlite3_file* f, sqlite3_int64 boy) {
      const int rc = alt(f)->pMethods->xTruncate(alt(f), boy);
      if (rc == SQLITE_OK) o().yazildi(reinterpret_cast<Dosya*>(f)->yol, {true, boy, {}});
      return rc;
    };
    io_.xSync = [](sqlite3_file* f, int bayrak) {
      const int rc = alt(f)->pMethods->xSync(alt(f), bayrak);
      if (rc == SQLITE_OK) o().indirildi(reinterpret_cast<Dosya*>(f)->yol);
      return rc;
    };
    io_.xFileSize = [](sqlite3_file* f, sqlite3_int64* b) { return alt(f)->pMethods->xFileSize(alt(f), b); };
    io_.xLock = [](sqlite3_file* f, int l) { return alt(f)->pMethods->xLock(alt(f), l); };
    io_.xUnlock = [](sqlite3_file* f, int l) { return alt(f)->pMethods->xUnlock(alt(f), l); };
    io_.xCheckReservedLock = [](sqlite3_file* f, int* r) { return alt(f)->pMethods->xCheckReservedLock(alt(f), r); };
    io_.xFileControl = [](sqlite3_file* f, int op, void* a) { return alt(f)->pMethods->xFileControl(alt(f), op, a); };
    io_.xSectorSize = [](sqlite3_file* f) { return alt(f)->pMethods->xSectorSize(alt(f)); };
    io_.xDeviceCharacteristics = [](sqlite3_file* f) { return alt(f)->pMethods->xDeviceCharacteristics(alt(f)); };
    // The unix layer opens the shared memory file itself, not through xOpen, so it is absent from
    // the model and from the cut files. SQLite rebuilds that index from the write-ahead log when
    // it opens the database.
    io_.xShmMap = [](sqlite3_file* f, int a, int b, int c, void volatile** d) {
      return alt(f)->pMethods->xShmMap(alt(f), a, b, c, d);
    };
    io_.xShmLock = [](sqlite3_file* f, int a, int b, int c) { return alt(f)->pMethods->xShmLock(alt(f), a, b, c); };
    io_.xShmBarrier = [](sqlite3_file* f) { alt(f)->pMethods->xShmBarrier(alt(f)); };
    io_.xShmUnmap = [](sqlite3_file* f, int a) { return alt(f)->pMethods->xShmUnmap(alt(f), a); };
    io_.xFetch = [](sqlite3_file* f, sqlite3_int64 a, int b, void** c) { return alt(f)->pMethods->xFetch(alt(f), a, b, c); };
    io_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 a, void* b) { return alt(f)->pMethods->xUnfetch(alt(f), a, b); };
  }

  struct Dosya {
    // Must stay the first member: SQLite holds a sqlite3_file pointer, which the callbacks cast
    // back to Dosya.
    sqlite3_file taban;
    std::string yol;
    sqlite3_file* alt() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + sizeof(Dosya)); }
  };
  static sqlite3_file* alt(sqlite3_file* f) { return reinterpret_cast<Dosya*>(f)->alt(); }

  // Compares the direct parent folder, so files in subfolders are not tracked. An empty izlenen
  // turns tracking off.
  bool izleniyor(const std::string& yol) const {
    return !izlenen.empty() && fs::path(yol).parent_path().lexically_normal() == izlenen.lexically_normal();
  }

  static int ac(sqlite3_vfs*, sqlite3_filename ad, sqlite3_file* f, int bayrak, int* cikis) {
    auto& k = o();
    auto* d = reinterpret_cast<Dosya*>(f);
    // SQLite hands over raw memory, so the string has to be constructed in place. The name is null
    // for temporary files.
    std::construct_at(&d->yol, ad ? ad : "");
    std::error_code ec;
    // Has to be asked before xOpen, which may create the file and hide whether it was new.
    const bool vardi = ad && fs::exists(ad, ec);
    const int rc = k.alt_->xOpen(k.alt_, ad, d->alt(), bayrak, cikis);
    if (rc != SQLITE_OK) {
      std::destroy_at(&d->yol);
      // SQLite calls xClose after a failed open if pMethods is set, and that would destroy the
      // path a second time.
      d->taban.pMethods = nullptr;
      return rc;
    }
    d->taban.pMethods = &k.io_;
    if (ad) k.acildi(ad, vardi);
    return rc;
  }
  static int sil(sqlite3_vfs*, const char* ad, int klasoru_indir) {
    auto& k = o();
    const int rc = k.alt_->xDelete(k.alt_, ad, klasoru_indir);
    if (rc == SQLITE_OK) k.silindi(ad, klasoru_indir != 0);
    return rc;
  }

  void acildi(const std::string& yol, bool vardi) {
    if (!izleniyor(yol)) return;
    std::lock_guard k(m_);
    auto it = modeller_.find(yol);
    if (it == modeller_.end()) {
      DosyaModeli m;
      // A file that did not exist before keeps kalici_var false until its first sync, so a cut may
      // lose it altogether.
      m.var = true;
      // İzlenmeden önce yazılmış dosya (sınamanın kurulumu) diske inmiş sayılır.
      if (vardi) {
        m.kalici_var = true;
        m.kalici = dosya_oku(yol);
      }
      modeller_.emplace(yol, std::move(m));
      return;
    }
    DosyaModeli& m = it->second;
    if (!m.var && !vardi) {
      // Silinmiş ad yeniden oluşturuldu: kesintide eski (indirilmiş) içerik ya da yenisinin bir kısmı.
      m.var = true;
      m.silme_bekliyor = false;
      // The pending truncation separates old content from new. If 8 KB of synced content was
      // deleted without a folder sync and 512 bytes were then written, a cut can leave the old 8
      // KB, the 512 new bytes, or the new bytes laid over the old ones.
      m.bekleyen = {Islem{true, 0, {}}};
    }
  }
  void yazildi(const std::string& yol, Islem i) {
    if (!izleniyor(yol)) return;
    std::lock_guard k(m_);
    modeller_[yol].bekleyen.push_back(std::move(i));
    olay_();
  }
  void indirildi(const std::string& yol) {
    if (!izleniyor(yol)) return;
    std::lock_guard k(m_);
    auto& m = modeller_[yol];
    // Pending writes are folded in by order of arrival, since a later one may overwrite an earlier
    // one. The sync is also taken to make the file's name durable.
    for (const auto& i : m.bekleyen) uygula(m.kalici, i, i.veri.size());
    m.bekleyen.clear();
    m.kalici_var = true;
    olay_();
  }
  void silindi(const std::string& yol, bool klasor_indi) {
    if (!izleniyor(yol)) return;
    std::lock_guard k(m_);
    auto& m = modeller_[yol];
    m.var = false;
    m.bekleyen.clear();
    if (klasor_indi) {
      m.kalici_var = false;
      m.kalici.clear();
      m.silme_bekliyor = false;
    } else {
      // A file that was never synced has nothing to come back; one that was keeps its content in
      // kalici for a possible return.
      m.silme_bekliyor = m.kalici_var;
    }
    olay_();
  }

  // Expects m_ to be held, as the mutex is not recursive. With recording off it returns before
  // drawing, so set-up work does not shift the random sequence.
  void olay_() {
    if (!kayitta) return;
    if (std::uniform_real_distribution<double>(0, 1)(rng) < olay_olasiligi) kesinti_kur_("ara an");
  }

  // m_ tutulurken.
  void kesinti_kur_(const std::string& tur) {
    Kesinti k;
    // A copy, so what the test expects later does not change what this cut is judged by.
    k.beklenen = beklenen;
    k.tur = tur;
    // Drawn once per cut, so the files share one kind of damage.
    const int kip = std::uniform_int_distribution<int>(0, 3)(rng);  // 0 hiç, 1 hepsi, 2 kısmı, 3 yırtık
    for (const auto& [yol, m] : modeller_) {
      const std::string ad = fs::path(yol).filename().string();
      std::optional<std::string> icerik;
      if (!m.var) {
        // Klasörü indirilmemiş silme geri gelebilir (geri alma günlüğü gibi).
        if (m.silme_bekliyor && std::bernoulli_distribution(0.5)(rng)) icerik = m.kalici;
      } else {
        // Synced files start from their durable content. One never synced is missing in mode 0 and
        // in about half of the other cases, together with its pending writes.
        if (m.kalici_var)
          icerik = m.kalici;
        else if (kip != 0 && std::bernoulli_distribution(0.5)(rng))
          icerik = std::string();  // oluşturuluşu diske geçmiş olabilir
        if (icerik) {
          for (const auto& i : m.bekleyen) {
            if (kip == 0) break;
            if (kip == 1) {
              uygula(*icerik, i, i.veri.size());
              continue;
            }
            // Mode 2 draws 0 or 1, dropping the write or keeping it whole; mode 3 adds 2, a torn
            // write. Each write is drawn separately, so a later one can survive an earlier one
            // that was lost, as when a disk reorders them.
            const int secim = std::uniform_int_distribution<int>(0, kip == 3 ? 2 : 1)(rng);
            if (secim == 0) continue;
            // A truncation carries no bytes to tear, so it is applied whole.
            if (secim == 1 || i.kes) {
              uygula(*icerik, i, i.veri.size());
              continue;
            }
            // Keeps a leading run of whole sectors. A 4096-byte write has n = 8 and keeps 0 to
            // 4096 bytes in steps of 512; a 24-byte write has n = 1 and keeps 0 or, through the
            // min below, 24.
            const std::size_t sektor = 512, n = (i.veri.size() + sektor - 1) / sektor;
            const std::size_t kalan = std::uniform_int_distribution<std::size_t>(0, n)(rng) * sektor;
            uygula(*icerik, i, std::min(kalan, i.veri.size()));
          }
        }
      }
      if (icerik) k.dosyalar[ad] = std::move(*icerik);
    }
    kesintiler.push_back(std::move(k));
  }

  sqlite3_vfs* alt_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods io_{};
  std::mutex m_;
  std::map<std::string, DosyaModeli> modeller_;
};

// ---------------------------------------------------------------- denetim

struct Sonuc {
  // bozuk and kayip count cuts, not records: three missing names in one cut add one to kayip. A
  // cut counted in bozuk is not checked for records.
  int denenen = 0, kayit_denetlenen = 0, kayip = 0, bozuk = 0;
  std::vector<std::string> ornekler;
};

// Kesintiden kalan dosyaları boş bir klasöre yazar, SQLite'ın kendi katmanıyla açar (sıcak günlük geri
// sarılır) ve bekleneni denetler.
void denetle(const Kesinti& k, const fs::path& klasor, const std::string& db_adi, Sonuc& s) {
  // A journal or log left from the previous cut would be applied to this database, so the folder
  // is emptied first.
  fs::remove_all(klasor);
  fs::create_directories(klasor);
  for (const auto& [ad, icerik] : k.dosyalar) std::ofstream(klasor / ad, std::ios::binary) << icerik;
  ++s.denenen;
  sqlite3* db = nullptr;
  const fs::path yol = klasor / db_adi;
  auto sorun = [&](const std::string& m) {
    if (s.ornekler.size() < 5) s.ornekler.push_back(k.tur + ": " + m);
  };
  // Without the create flag a missing database is an error instead of a new empty one. Write
  // access is needed to roll back a journal, and naming "unix" keeps the check out of the model.
  if (sqlite3_open_v2(yol.c_str(), &db, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK) {
    ++s.bozuk;
    sorun(std::string("açılamadı: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  auto tek = [&](const char* sql) -> std::optional<std::string> {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> r;
    if (sqlite3_step(st) == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(st, 0);
      r = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(st);
    return r;
  };
  // Opening does not yet read the file; recovery from a leftover journal or log happens at this
  // first query.
  const auto butunluk = tek("PRAGMA integrity_check");
  // An empty optional also differs from "ok", so a query that could not run counts as corruption.
  if (butunluk != "ok") {
    ++s.bozuk;
    sorun("bütünlük: " + butunluk.value_or(sqlite3_errmsg(db)));
    sqlite3_close(db);
    return;
  }
  std::set<std::string> adlar;
  sqlite3_stmt* st = nullptr;
  // If the table cannot be read, the set stays empty and each expected name is reported missing.
  if (sqlite3_prepare_v2(db, "SELECT ad_soyad FROM hastalar", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) adlar.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  bool kayip = false;
  for (const auto& a : k.beklenen.olmali) {
    ++s.kayit_denetlenen;
    if (!adlar.count(a)) {
      kayip = true;
      sorun("kayıp: " + a);
    }
  }
  for (const auto& a : k.beklenen.olmamali)
    if (adlar.count(a)) {
      kayip = true;
      sorun("geri yüklemeden önceki kayıt geri geldi: " + a);
    }
  const long long surum = std::stoll(tek("PRAGMA user_version").value_or("0"));
  if (surum < k.beklenen.en_az_surum) {
    kayip = true;
    sorun("şema sürümü " + std::to_string(surum) + " < " + std::to_string(k.beklenen.en_az_surum));
  }
  if (kayip) ++s.kayip;
  sqlite3_close(db);
}

class ElektrikKesintisiTest : public YedekTest {
 protected:
  void SetUp() override {
    YedekTest::SetUp();
    auto& k = KesintiKatmani::o();
    k.sifirla();
    k.izlenen = veri();
    data::alt_dosya_katmani(k.vfs());
  }
  void TearDown() override {
    // The singleton outlives the test, so recording and tracking are switched off before the base
    // class cleans up.
    KesintiKatmani::o().kayitta = false;
    KesintiKatmani::o().izlenen.clear();
    data::alt_dosya_katmani(nullptr);
    YedekTest::TearDown();
  }
  // Programın her kaydı gibi: kendi bağlantısı, tek işlem, commit; döndüyse "kaydedildi".
  static void kaydet(const std::string& ad) {
    data::Baglanti con = data::db_baglan();
    // The long address makes 25 records carry over 37 KB, so the writes spread over more pages
    // than bare names would.
    con.calistir("INSERT INTO hastalar(ad_soyad, adres) VALUES (?, ?)", {ad, std::string(1500, 'a')});
    con.commit();
  }
};

TEST_F(ElektrikKesintisiTest, KaydedilenHerKayitKesintidenSagCikar) {
  auto& k = KesintiKatmani::o();
  // Göç: 4. sürümde bırakılmış eczane yeni programla açılır; her göç adımı kendi işleminde.
  fs::remove(db());
  {
    data::HazirlikSecenekleri s;
    s.goc_sayisi = 4;
    data::db_hazirla(s);
  }
  k.kayitta = true;
  // Set before the upgrade starts: a cut in the middle may leave an intermediate version, but
  // nothing below 4. The floor rises to 7 once the call has returned.
  k.beklenen.en_az_surum = 4;
  const auto rapor = data::db_hazirla();
  ASSERT_EQ(rapor.surum, 7);
  k.beklenen.en_az_surum = 7;
  k.adim_sonrasi();

  int no = 0;
  auto kayitlar = [&](int kac) {
    for (int i = 0; i < kac; ++i) {
      const std::string ad = "Hasta " + std::to_string(++no);
      kaydet(ad);
      // Added after the commit has returned. A cut during the commit may leave the record in or
      // out, and neither counts as a loss.
      k.beklenen.olmali.insert(ad);
      k.adim_sonrasi();
    }
  };
  kayitlar(25);
  // Geri yükleme: alınan yedekten sonra yapılan kayıtlar geri yüklemeyle gider; geri yükleme
  // bildirildikten sonra kesinti onları geri getirmemeli, yedektekileri kaybettirmemeli.
  const fs::path yedek = yedek_klasoru() / "morvadelin_2026-12-29_120000.db";
  data::db_yedek_al(yedek);
  const std::set<std::string> yedektekiler = k.beklenen.olmali;
  kayitlar(5);
  std::set<std::string> gidecekler;
  for (const auto& a : k.beklenen.olmali)
    if (!yedektekiler.count(a)) gidecekler.insert(a);
  // The five names added after the backup, Hasta 26 to 30, are neither required nor forbidden
  // while the restore runs. They become forbidden once it has returned.
  k.beklenen.olmali = yedektekiler;  // geri yükleme sürerken: ya öncesi ya sonrası, yedektekiler ikisinde de
  db_geri_yukle(yedek);
  k.beklenen.olmamali = gidecekler;
  k.adim_sonrasi(6);
  // Numbering goes on from 31, so new names cannot collide with the forbidden ones.
  kayitlar(10);
  k.kayitta = false;

  Sonuc s;
  for (const auto& kes : k.kesintiler) denetle(kes, klasor->yol() / "kesik", "morvadelin.db", s);
  std::cout << "[elektrik kesintisi] denenen kesinti: " << s.denenen << ", denetlenen kayıt: " << s.kayit_denetlenen
            << ", kaybolan: " << s.kayip << ", bozuk: " << s.bozuk << "\n";
  RecordProperty("denenen_kesinti", s.denenen);
  RecordProperty("denetlenen_kayit", s.kayit_denetlenen);
  // The fixed steps give 129 cuts: 3 after the upgrade, 3 for each of 40 records and 6 after the
  // restore. The remaining 21 or more must come from random moments, which shows that those are
  // being recorded too.
  EXPECT_GE(s.denenen, 150);
  EXPECT_EQ(s.bozuk, 0) << ::testing::PrintToString(s.ornekler);
  EXPECT_EQ(s.kayip, 0) << ::testing::PrintToString(s.ornekler);
}

// Sınamanın kendisi hatayı görebiliyor mu: eski ayar (geri alma günlüğü, synchronous=NORMAL; günlüğün
// silinişi klasörü indirmez) aynı kesintilerde kaydedildi denen kayıtları kaybettirir.
TEST_F(ElektrikKesintisiTest, EskiAyarKayitKaybettirir) {
  auto& k = KesintiKatmani::o();
  k.kayitta = true;
  for (int i = 1; i <= 20; ++i) {
    const std::string ad = "Normal " + std::to_string(i);
    data::Baglanti con = data::Baglanti::ac(db());
    con.calistir("PRAGMA synchronous=NORMAL");
    con.calistir("INSERT INTO hastalar(ad_soyad) VALUES (?)", {ad});
    con.commit();
    con.kapat();
    // Each of these records is followed by three cuts. A deleted journal that comes back in one of
    // them is rolled back on opening and takes the latest commit with it, so this name goes
    // missing.
    k.beklenen.olmali.insert(ad);
    k.adim_sonrasi();
  }
  k.kayitta = false;
  Sonuc s;
  for (const auto& kes : k.kesintiler) denetle(kes, klasor->yol() / "kesik", "morvadelin.db", s);
  std::cout << "[elektrik kesintisi, eski ayar] denenen: " << s.denenen << ", kaybolan: " << s.kayip << "\n";
  EXPECT_GT(s.kayip, 0) << "sınama NORMAL'in kaybını görmedi: kesinti modeli işlemiyor";
}

}  // namespace
}  // namespace morvadelin::backup::test
