#include "core/gecici_dosya.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <optional>

#include "platform/sistem.h"

namespace morvadelin::core {
namespace fs = std::filesystem;

namespace {

std::atomic<unsigned long> sira{0};

// Yerel ayardan bağımsız ASCII sınıflaması: tr_TR altında da aynı ad çıksın.
bool ad_karakteri(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool bastan_esit_harf_farksiz(std::string_view ad, std::string_view onek) {
  if (ad.size() < onek.size()) return false;
  for (std::size_t i = 0; i < onek.size(); ++i) {
    char c = ad[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != onek[i]) return false;
  }
  return true;
}

std::string bilgisayar_imi() {
  std::string ad;
  for (char c : platform::bilgisayar_adi()) {
    if (ad.size() >= 40) break;
    ad += ad_karakteri(c) ? c : '_';
  }
  if (ad.empty()) ad = "bilgisayar";
  return ad;
}

struct SurecImi {
  std::string_view bilgisayar;
  pid_t pid = 0;
};

// "<hedef>.<bilgisayar>-<pid>-<sıra>.yaziliyor" (ardında SQLite'ın "-journal"ı olabilir) adındaki im;
// hedef boşsa, bilgisayar adı gecici_yol'un üretemeyeceği bir bayt taşıyorsa ya da sayılar sayı
// değilse yok.
std::optional<SurecImi> imi_coz(std::string_view ad) {
  if (ad.ends_with("-journal")) ad.remove_suffix(std::string_view("-journal").size());
  if (!ad.ends_with(GECICI_EKI)) return std::nullopt;
  ad.remove_suffix(GECICI_EKI.size());
  const auto nokta = ad.rfind('.');
  if (nokta == std::string_view::npos || nokta == 0) return std::nullopt;
  std::string_view im = ad.substr(nokta + 1);
  const auto sira_tire = im.rfind('-');
  if (sira_tire == std::string_view::npos) return std::nullopt;
  const std::string_view sira = im.substr(sira_tire + 1);
  im = im.substr(0, sira_tire);
  const auto pid_tire = im.rfind('-');
  if (pid_tire == std::string_view::npos || pid_tire == 0) return std::nullopt;
  const std::string_view bilgisayar = im.substr(0, pid_tire), pid_metni = im.substr(pid_tire + 1);
  for (char c : bilgisayar)
    if (!ad_karakteri(c) && c != '_') return std::nullopt;
  long pid = 0, s = 0;
  const auto p = std::from_chars(pid_metni.data(), pid_metni.data() + pid_metni.size(), pid);
  const auto q = std::from_chars(sira.data(), sira.data() + sira.size(), s);
  if (p.ec != std::errc{} || p.ptr != pid_metni.data() + pid_metni.size() || q.ec != std::errc{} ||
      q.ptr != sira.data() + sira.size() || sira.empty() || pid <= 0 || pid > 0x7FFFFFFF)
    return std::nullopt;
  return SurecImi{bilgisayar, static_cast<pid_t>(pid)};
}

// Addaki im bu bilgisayarınsa pid'i; eski biçimde ya da başka bilgisayarınsa yok.
std::optional<pid_t> bu_bilgisayarin_pidi(std::string_view ad, const std::string& bilgisayar) {
  const auto im = imi_coz(ad);
  if (!im || im->bilgisayar != bilgisayar) return std::nullopt;
  return im->pid;
}

// Süreç yoksa false; başka kullanıcının süreci (EPERM) yaşıyor sayılır.
bool surec_yasiyor(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::string surec_imi() { return bilgisayar_imi() + "-" + std::to_string(::getpid()); }

fs::path gecici_yol(const fs::path& hedef) {
  fs::path yol = hedef;
  yol += "." + surec_imi() + "-" + std::to_string(sira++) + std::string(GECICI_EKI);
  return yol;
}

bool gecici_dosya_adi_mi(std::string_view ad) {
  if (imi_coz(ad)) return true;
  // Eski sürümlerin imsiz adları yalnızca bu iki kökte.
  if (!ad.starts_with("ayarlar.json.") && !bastan_esit_harf_farksiz(ad, "morvadelin")) return false;
  if (ad.ends_with("-journal")) ad.remove_suffix(std::string_view("-journal").size());
  return ad.ends_with(GECICI_EKI) && ad.size() > GECICI_EKI.size();
}

std::vector<fs::path> eski_gecicileri_sil(const fs::path& klasor, std::chrono::seconds yas) {
  std::vector<fs::path> silinen;
  std::error_code ec;
  fs::directory_iterator it(klasor, ec);
  if (ec) return silinen;
  const auto sinir = fs::file_time_type::clock::now() - yas;
  const std::string bilgisayar = bilgisayar_imi();
  for (const fs::directory_iterator son; it != son; it.increment(ec)) {
    if (ec) break;
    std::error_code e;
    if (!fs::is_regular_file(it->symlink_status(e)) || e) continue;
    const std::string ad = it->path().filename().string();
    if (!gecici_dosya_adi_mi(ad)) continue;
    const auto zaman = fs::last_write_time(it->path(), e);
    if (e) continue;
    // Bu bilgisayarda ölmüş sürecin dosyasını kimse bitirmeyecek: beklemeden silinir. Başka
    // bilgisayarın süreci buradan görülmez; onunki saat kuralıyla gider.
    const auto pid = bu_bilgisayarin_pidi(ad, bilgisayar);
    const bool olmus = pid && !surec_yasiyor(*pid);
    if (zaman >= sinir && !olmus) continue;
    if (fs::remove(it->path(), e) && !e) silinen.push_back(it->path());
  }
  return silinen;
}

}  // namespace morvadelin::core
