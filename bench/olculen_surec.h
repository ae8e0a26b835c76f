#pragma once
// Süreç dışından ölçülen program: ayrı bir süreçte başlar, penceresini ve alanlarını çıktısına yazar,
// girdisinden komut alır (dis_gozlemci.h onu dışarıdan izler).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "dis_gozlemci.h"
#include "vurucu.h"

extern char** environ;

namespace morvadelin::bench {

// Süreç dışı ölçümlerin tek gözlemcisi: X bağlantısı ve DAMAGE bir kez kurulur.
inline DisGozlemci& dis_gozlemci() {
  static DisGozlemci g;
  return g;
}

// Ekran, DAMAGE ya da XTest yoksa ölçüm atlanır (nedeni yazılır).
inline bool dis_olcum_yok(benchmark::State& st) {
  if (!std::getenv("DISPLAY")) {
    st.SkipWithError("DISPLAY yok");
    return true;
  }
  if (!dis_gozlemci().hazir()) {
    st.SkipWithError("DAMAGE ya da XTest yok");
    return true;
  }
  return false;
}

// Penceresi ve alanları bildirilen, ölçülen süreç. Satırları: "pencere <id>", "alan <ad> x y g y" (kök
// koordinatlarında), "<ad> <sayı>" (süreç içi bir ölçü), "tamam" (komut bitti), "yuklendi" (sayfa
// satırlarını aldı); girdisine komut satırları yazılır. Çıktısı kendi iş parçacığında okunur.
// Yıkılınca öldürülür.
class Cocuk {
 public:
  using Saat = std::chrono::steady_clock;
  explicit Cocuk(std::vector<std::string> argv) {
    int girdi[2], cikti[2];
    if (::pipe(girdi) != 0 || ::pipe(cikti) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, girdi[0], 0);
    posix_spawn_file_actions_adddup2(&fa, cikti[1], 1);
    posix_spawn_file_actions_addclose(&fa, girdi[1]);
    posix_spawn_file_actions_addclose(&fa, cikti[0]);
    std::vector<char*> a;
    for (auto& x : argv) a.push_back(x.data());
    a.push_back(nullptr);
    if (posix_spawnp(&pid_, a[0], &fa, nullptr, a.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(girdi[0]);
    ::close(cikti[1]);
    yaz_ = girdi[1];
    okuyucu_ = std::thread([this, fd = cikti[0]] { oku(fd); });
  }
  ~Cocuk() {
    if (yaz_ >= 0) ::close(yaz_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (okuyucu_.joinable()) okuyucu_.join();
  }
  Cocuk(const Cocuk&) = delete;
  Cocuk& operator=(const Cocuk&) = delete;

  // Sonraki "tamam"a dek (en çok üç dakika); çıktı biterse yanlış.
  bool bekle() {
    std::unique_lock k(m_);
    const int hedef = tamam_gordu_ + 1;
    cv_.wait_for(k, std::chrono::minutes(3), [&] { return tamam_ >= hedef || bitti_; });
    tamam_gordu_ = tamam_;
    return tamam_ >= hedef;
  }
  bool komut(const std::string& k) {
    const std::string s = k + "\n";
    return ::write(yaz_, s.data(), s.size()) == static_cast<ssize_t>(s.size()) && bekle();
  }
  // Sonraki yüklemenin anı: yuklendi_sifirla'dan sonra "yuklendi" geldiyse.
  void yuklendi_sifirla() {
    std::lock_guard k(m_);
    yuklendi_.reset();
  }
  std::optional<Saat::time_point> yuklendi() const {
    std::lock_guard k(m_);
    return yuklendi_;
  }
  double vmrss_mb() const { return durum("VmRSS"); }
  int pid() const { return pid_; }
  // /proc/<pid>/status'un bir bellek satırı (MB): "VmRSS", "VmHWM" ...
  double durum(const char* ad) const { return durum_mb(ad, "/proc/" + std::to_string(pid_) + "/status"); }

  unsigned long pencere() const {
    std::lock_guard k(m_);
    return pencere_;
  }
  std::optional<Dikdortgen> alan(const std::string& ad) const {
    std::lock_guard k(m_);
    const auto it = alanlar_.find(ad);
    return it == alanlar_.end() ? std::nullopt : std::optional<Dikdortgen>(it->second);
  }
  // Bildirilen alanların adları, ilk bildirildikleri sırayla.
  std::vector<std::string> alan_adlari() const {
    std::lock_guard k(m_);
    return alan_sirasi_;
  }
  std::optional<long long> sayi(const std::string& ad) const {
    std::lock_guard k(m_);
    const auto it = sayilar_.find(ad);
    return it == sayilar_.end() ? std::nullopt : std::optional<long long>(it->second);
  }

 private:
  void oku(int fd) {
    FILE* f = ::fdopen(fd, "r");
    char satir[512];
    while (f && std::fgets(satir, sizeof satir, f)) {
      char ad[64];
      Dikdortgen d;
      unsigned long w = 0;
      long long n = 0;
      std::lock_guard k(m_);
      if (std::sscanf(satir, "pencere %li", &w) == 1) pencere_ = w;
      else if (std::sscanf(satir, "alan %63s %d %d %d %d", ad, &d.x, &d.y, &d.gen, &d.yuk) == 5) {
        if (!alanlar_.count(ad)) alan_sirasi_.emplace_back(ad);
        alanlar_[ad] = d;
      }
      else if (std::string(satir).rfind("yuklendi", 0) == 0) yuklendi_ = Saat::now();
      else if (std::string(satir).rfind("tamam", 0) == 0) ++tamam_;
      else if (std::sscanf(satir, "%63s %lld", ad, &n) == 2) sayilar_[ad] = n;
      cv_.notify_all();
    }
    if (f) std::fclose(f);
    std::lock_guard k(m_);
    bitti_ = true;
    cv_.notify_all();
  }

  pid_t pid_ = -1;
  int yaz_ = -1;
  std::thread okuyucu_;
  mutable std::mutex m_;
  std::condition_variable cv_;
  int tamam_ = 0, tamam_gordu_ = 0;
  bool bitti_ = false;
  std::optional<Saat::time_point> yuklendi_;
  unsigned long pencere_ = 0;
  std::map<std::string, Dikdortgen> alanlar_;
  std::vector<std::string> alan_sirasi_;
  std::map<std::string, long long> sayilar_;
};

// Öğenin ortasına gerçek tık, pencere ölçülürken: gözlemci pencereye bağlanır, önceki işin ardı
// dursun diye 400 ms beklenir, boyama ve duraklama kaydı sıfırlanır; once tıktan hemen önce
// çalışır. Tıkın anı döner.
inline DisGozlemci::Saat::time_point olcerek_tikla(DisGozlemci& g, Cocuk& c, const Dikdortgen& d,
                                                   const std::function<void()>& once = {}) {
  g.hedef(c.pencere());
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  g.sifirla();
  if (once) once();
  const auto [x, y] = d.orta();
  return g.tikla(x, y);
}

}  // namespace morvadelin::bench
