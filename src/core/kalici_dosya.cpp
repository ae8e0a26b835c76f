/*
 * Writes, copies, renames and deletes files so that each change is flushed to disk in a fixed
 * order. kalici_yaz and kalici_kopyala only supply the step that fills a temporary file;
 * gecici_ile surrounds it with open, flush, close, rename and directory flush. kalici_yerine_koy
 * does the flush and rename for a file that is already written. System calls go through the
 * platform table, and failures become std::system_error carrying the errno value and a path.
 */
#include "core/kalici_dosya.h"

#include <fcntl.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "core/gecici_dosya.h"
#include "platform/sistem.h"

namespace morvadelin::core {

namespace fs = std::filesystem;

namespace {

// Dosya çağrıları sistem tablosundan: sınama elektrik kesintisini onların altına girip kurar.
const platform::SistemCagrilari& os() { return platform::sistem(); }

[[noreturn]] void sistem_hatasi(int e, const std::string& ne) { throw std::system_error(e, std::generic_category(), ne); }

// One call may write fewer bytes than asked: if 4 of 10 are written, the next round starts at
// offset 4 with 6 left. A result of 0 is reported as ENOSPC, otherwise the loop could spin
// forever.
void hepsini_yaz(int fd, const char* veri, std::size_t boy, const fs::path& yol) {
  for (std::size_t yazilan = 0; yazilan < boy;) {
    const long n = os().dosya_yaz(fd, veri + yazilan, boy - yazilan);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) sistem_hatasi(n < 0 ? errno : ENOSPC, "yazılamadı: " + yol.string());
    yazilan += static_cast<std::size_t>(n);
  }
}

void indir(const fs::path& yol, int bayrak) {
  const int fd = os().dosya_ac(yol.c_str(), bayrak | O_CLOEXEC, 0);
  if (fd < 0) sistem_hatasi(errno, "açılamadı: " + yol.string());
  if (os().diske_indir(fd) != 0) {
    // Closing may overwrite errno, so the code of the failed flush is saved first.
    const int e = errno;
    os().dosya_kapat(fd);
    sistem_hatasi(e, "diske yazılamadı: " + yol.string());
  }
  os().dosya_kapat(fd);
}

// A bare name such as "a.json" has no parent path; its directory is the current one.
fs::path klasoru(const fs::path& yol) { return yol.has_parent_path() ? yol.parent_path() : fs::path("."); }

// Geçici dosyayı açar, `doldur` ile yazar, diske indirip kapatır, yerine koyar; hatada siler.
template <typename F>
void gecici_ile(const fs::path& hedef, F&& doldur) {
  const fs::path gecici = gecici_yol(hedef);
  // O_EXCL makes the open fail if the name already exists, so another writer's file is never
  // truncated.
  const int fd = os().dosya_ac(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) sistem_hatasi(errno, "açılamadı: " + gecici.string());
  try {
    doldur(fd, gecici);
    // The flush must precede the rename; otherwise a power cut could leave the target name on a
    // file whose content never reached the disk.
    if (os().diske_indir(fd) != 0) sistem_hatasi(errno, "diske yazılamadı: " + gecici.string());
  } catch (...) {
    os().dosya_kapat(fd);
    os().dosya_sil(gecici.c_str());
    throw;
  }
  // close bir kez: başarısız olsa da tanıtıcı serbesttir.
  if (os().dosya_kapat(fd) != 0) {
    const int e = errno;
    os().dosya_sil(gecici.c_str());
    sistem_hatasi(e, "yazılamadı: " + gecici.string());
  }
  if (os().ad_degistir(gecici.c_str(), hedef.c_str()) != 0) {
    const int e = errno;
    os().dosya_sil(gecici.c_str());
    sistem_hatasi(e, "yerine konamadı: " + hedef.string());
  }
  // The rename is a change to the directory, so it is flushed separately and last.
  klasoru_indir(klasoru(hedef));
}

}  // namespace

void dosyayi_indir(const fs::path& dosya) { indir(dosya, O_RDONLY); }

void klasoru_indir(const fs::path& klasor) { indir(klasor.empty() ? fs::path(".") : klasor, O_RDONLY | O_DIRECTORY); }

void kalici_yaz(const fs::path& hedef, std::string_view icerik) {
  gecici_ile(hedef, [&](int fd, const fs::path& g) { hepsini_yaz(fd, icerik.data(), icerik.size(), g); });
}

void kalici_kopyala(const fs::path& kaynak, const fs::path& hedef) {
  gecici_ile(hedef, [&](int fd, const fs::path& g) {
    // The source is opened inside the callback, so if it is missing gecici_ile removes the
    // temporary file. This callback closes only k; fd belongs to gecici_ile.
    const int k = os().dosya_ac(kaynak.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (k < 0) sistem_hatasi(errno, "açılamadı: " + kaynak.string());
    std::vector<char> tampon(1 << 20);
    try {
      for (;;) {
        const long n = os().dosya_oku(k, tampon.data(), tampon.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) sistem_hatasi(errno, "okunamadı: " + kaynak.string());
        if (n == 0) break;
        hepsini_yaz(fd, tampon.data(), static_cast<std::size_t>(n), g);
      }
    } catch (...) {
      os().dosya_kapat(k);
      throw;
    }
    os().dosya_kapat(k);
  });
}

void kalici_yerine_koy(const fs::path& gecici, const fs::path& hedef) {
  dosyayi_indir(gecici);
  if (os().ad_degistir(gecici.c_str(), hedef.c_str()) != 0) sistem_hatasi(errno, "yerine konamadı: " + hedef.string());
  klasoru_indir(klasoru(hedef));
}

void kalici_ad_degistir(const fs::path& eski, const fs::path& yeni) {
  if (os().ad_degistir(eski.c_str(), yeni.c_str()) != 0) sistem_hatasi(errno, "adı değiştirilemedi: " + eski.string());
  klasoru_indir(klasoru(yeni));
}

bool kalici_sil(const fs::path& dosya) {
  if (os().dosya_sil(dosya.c_str()) != 0) {
    // A missing file changes nothing in the directory, so no flush is needed.
    if (errno == ENOENT) return false;
    sistem_hatasi(errno, "silinemedi: " + dosya.string());
  }
  klasoru_indir(klasoru(dosya));
  return true;
}

}  // namespace morvadelin::core
