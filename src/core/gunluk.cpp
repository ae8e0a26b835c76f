#include "core/gunluk.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <typeinfo>

#include "core/metin.h"
#include "core/saat.h"
#include "core/yollar.h"

namespace morvadelin::core {
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kTasimaSiniri = 1'000'000;
constexpr auto kTekrarAraligi = std::chrono::seconds(60);
constexpr std::size_t kAnahtarSiniri = 500;
constexpr std::int64_t kHataMetniKarakter = 80;

std::mutex gunluk_kilidi;  // boyut denetimi + taşıma + ekleme tek adım

std::mutex yol_kilidi;
std::optional<fs::path> ozel_yol;

std::mutex hata_kilidi;  // tekrar tablosu günlük kilidinden ayrı: gunluk_yaz onu da alır
std::map<std::array<std::string, 4>, std::chrono::steady_clock::time_point> hata_son_an;

std::string zaman_damgasi() {
  const std::time_t t = std::chrono::system_clock::to_time_t(duvar_simdi());
  std::tm yerel{};
  localtime_r(&t, &yerel);
  char tampon[32];
  std::strftime(tampon, sizeof tampon, "%Y-%m-%d %H:%M:%S", &yerel);
  return tampon;
}

// Metin kipindeki bir dosya gibi: her "\n" diskte CR LF olur.
std::string crlf(std::string_view s) {
  std::string c;
  c.reserve(s.size() + s.size() / 16);
  for (const char ch : s) {
    if (ch == '\n') c.push_back('\r');
    c.push_back(ch);
  }
  return c;
}

bool hepsini_yaz(int fd, const std::string& veri) {
  std::size_t yazilan = 0;
  while (yazilan < veri.size()) {
    const ssize_t n = ::write(fd, veri.data() + yazilan, veri.size() - yazilan);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    yazilan += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Hata hata_bilgisi(const std::exception& e) {
  const char* ham = typeid(e).name();
  int durum = 0;
  std::unique_ptr<char, void (*)(void*)> cozulmus(abi::__cxa_demangle(ham, nullptr, nullptr, &durum), std::free);
  return Hata{durum == 0 && cozulmus ? std::string(cozulmus.get()) : std::string(ham), e.what()};
}

Hata hata_bilgisi(std::exception_ptr e) {
  if (!e) return Hata{"bilinmeyen", ""};
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return hata_bilgisi(x);
  } catch (...) {
    return Hata{"bilinmeyen", ""};
  }
}

std::vector<std::string> tb_metni(const Hata& hata) { return {hata.tur + ": " + hata.metin + "\n"}; }

fs::path gunluk_yolu() {
  std::lock_guard kilit(yol_kilidi);
  return ozel_yol ? *ozel_yol : yollar().GUNLUK_YOLU;
}

void gunluk_yolu_ayarla(fs::path yol) {
  std::lock_guard kilit(yol_kilidi);
  ozel_yol = std::move(yol);
}

void gunluk_yaz(std::string_view bolum, std::string_view mesaj, const std::optional<Hata>& hata) {
  try {
    std::string kayit = zaman_damgasi() + "  [" + std::string(bolum) + "]  " + std::string(mesaj);
    if (hata) {
      std::string aciklama;
      for (const auto& parca : tb_metni(*hata)) aciklama += parca;
      kayit += "\n" + sag_kirp(aciklama);
    }
    kayit += "\n";
    const std::string disk = crlf(kayit);
    const fs::path yol = gunluk_yolu();
    if (yol.empty()) return;

    std::lock_guard kilit(gunluk_kilidi);
    {
      std::error_code ec;
      const auto boy = fs::file_size(yol, ec);
      if (!ec && boy > kTasimaSiniri) {
        fs::path eski = yol;
        eski += ".1";
        fs::remove(eski, ec);
        ec.clear();
        fs::rename(yol, eski, ec);  // olmazsa kayıt yine eklenir, taşıma sonra denenir
      }
    }
    const int fd = ::open(yol.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    hepsini_yaz(fd, disk);
    ::close(fd);
  } catch (...) {
    // Günlük hiçbir zaman çağıranı durdurmaz.
  }
}

void gunluk_yaz(std::string_view bolum, std::string_view mesaj, const std::exception& hata) {
  gunluk_yaz(bolum, mesaj, std::optional<Hata>(hata_bilgisi(hata)));
}

void hata_yaz(std::string_view bolum, std::string_view mesaj, const std::optional<Hata>& hata) {
  try {
    std::array<std::string, 4> anahtar{std::string(bolum), std::string(mesaj), hata ? hata->tur : "",
                                       hata ? dilim(hata->metin, 0, kHataMetniKarakter) : ""};
    const auto simdi = sabit_simdi();
    {
      std::lock_guard kilit(hata_kilidi);
      const auto it = hata_son_an.find(anahtar);
      if (it != hata_son_an.end() && simdi - it->second < kTekrarAraligi) return;
      if (hata_son_an.size() > kAnahtarSiniri) hata_son_an.clear();
      hata_son_an[anahtar] = simdi;  // yazılamasa da 60 sn boyunca yazılmış sayılır
    }
    gunluk_yaz(bolum, mesaj, hata);
  } catch (...) {
    // Hata yazmak hata çıkarmaz: günlük yazılamasa da program sürer.
  }
}

void hata_yaz(std::string_view bolum, std::string_view mesaj, const std::exception& hata) {
  hata_yaz(bolum, mesaj, std::optional<Hata>(hata_bilgisi(hata)));
}

std::vector<std::string> gunluk_son_satirlar(std::size_t adet) {
  try {
    std::ifstream f(gunluk_yolu(), std::ios::binary);
    if (!f) return {};
    std::ostringstream ham;
    ham << f.rdbuf();
    const std::string metin = utf8(utf32(ham.str()));
    std::vector<std::string> satirlar;
    std::string satir;
    for (std::size_t i = 0; i < metin.size(); ++i) {
      const char c = metin[i];
      if (c == '\r' || c == '\n') {
        satirlar.push_back(std::move(satir));
        satir.clear();
        if (c == '\r' && i + 1 < metin.size() && metin[i + 1] == '\n') ++i;
      } else {
        satir.push_back(c);
      }
    }
    if (!satir.empty()) satirlar.push_back(std::move(satir));
    if (satirlar.size() > adet) satirlar.erase(satirlar.begin(), satirlar.end() - static_cast<std::ptrdiff_t>(adet));
    return satirlar;
  } catch (...) {
    return {};
  }
}

void hata_son_an_bosalt() {
  std::lock_guard kilit(hata_kilidi);
  hata_son_an.clear();
}

}  // namespace morvadelin::core
