#include "core/kalici_dosya.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "core/gecici_dosya.h"

namespace morvadelin::core {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void sistem_hatasi(int e, const std::string& ne) { throw std::system_error(e, std::generic_category(), ne); }

void hepsini_yaz(int fd, const char* veri, std::size_t boy, const fs::path& yol) {
  for (std::size_t yazilan = 0; yazilan < boy;) {
    const ssize_t n = ::write(fd, veri + yazilan, boy - yazilan);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) sistem_hatasi(n < 0 ? errno : ENOSPC, "yazılamadı: " + yol.string());
    yazilan += static_cast<std::size_t>(n);
  }
}

void indir(const fs::path& yol, int bayrak) {
  const int fd = ::open(yol.c_str(), bayrak | O_CLOEXEC);
  if (fd < 0) sistem_hatasi(errno, "açılamadı: " + yol.string());
  if (::fsync(fd) != 0) {
    const int e = errno;
    ::close(fd);
    sistem_hatasi(e, "diske yazılamadı: " + yol.string());
  }
  ::close(fd);
}

// Geçici dosyayı açar, `doldur` ile yazar, diske indirip kapatır, yerine koyar; hatada siler.
template <typename F>
void gecici_ile(const fs::path& hedef, F&& doldur) {
  const fs::path gecici = gecici_yol(hedef);
  const int fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) sistem_hatasi(errno, "açılamadı: " + gecici.string());
  try {
    doldur(fd, gecici);
    if (::fsync(fd) != 0) sistem_hatasi(errno, "diske yazılamadı: " + gecici.string());
  } catch (...) {
    ::close(fd);
    ::unlink(gecici.c_str());
    throw;
  }
  // close bir kez: başarısız olsa da tanıtıcı serbesttir.
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(gecici.c_str());
    sistem_hatasi(e, "yazılamadı: " + gecici.string());
  }
  if (::rename(gecici.c_str(), hedef.c_str()) != 0) {
    const int e = errno;
    ::unlink(gecici.c_str());
    sistem_hatasi(e, "yerine konamadı: " + hedef.string());
  }
  klasoru_indir(hedef.has_parent_path() ? hedef.parent_path() : fs::path("."));
}

}  // namespace

void dosyayi_indir(const fs::path& dosya) { indir(dosya, O_RDONLY); }

void klasoru_indir(const fs::path& klasor) { indir(klasor.empty() ? fs::path(".") : klasor, O_RDONLY | O_DIRECTORY); }

void kalici_yaz(const fs::path& hedef, std::string_view icerik) {
  gecici_ile(hedef, [&](int fd, const fs::path& g) { hepsini_yaz(fd, icerik.data(), icerik.size(), g); });
}

void kalici_kopyala(const fs::path& kaynak, const fs::path& hedef) {
  gecici_ile(hedef, [&](int fd, const fs::path& g) {
    const int k = ::open(kaynak.c_str(), O_RDONLY | O_CLOEXEC);
    if (k < 0) sistem_hatasi(errno, "açılamadı: " + kaynak.string());
    std::vector<char> tampon(1 << 20);
    try {
      for (;;) {
        const ssize_t n = ::read(k, tampon.data(), tampon.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) sistem_hatasi(errno, "okunamadı: " + kaynak.string());
        if (n == 0) break;
        hepsini_yaz(fd, tampon.data(), static_cast<std::size_t>(n), g);
      }
    } catch (...) {
      ::close(k);
      throw;
    }
    ::close(k);
  });
}

void kalici_yerine_koy(const fs::path& gecici, const fs::path& hedef) {
  dosyayi_indir(gecici);
  if (::rename(gecici.c_str(), hedef.c_str()) != 0) sistem_hatasi(errno, "yerine konamadı: " + hedef.string());
  klasoru_indir(hedef.has_parent_path() ? hedef.parent_path() : fs::path("."));
}

}  // namespace morvadelin::core
