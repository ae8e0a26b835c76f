#include "core/gecici_dosya.h"

#include <unistd.h>

#include <atomic>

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

}  // namespace

std::string surec_imi() {
  std::string ad;
  for (char c : platform::bilgisayar_adi()) {
    if (ad.size() >= 40) break;
    ad += ad_karakteri(c) ? c : '_';
  }
  if (ad.empty()) ad = "bilgisayar";
  return ad + "-" + std::to_string(::getpid());
}

fs::path gecici_yol(const fs::path& hedef) {
  fs::path yol = hedef;
  yol += "." + surec_imi() + "-" + std::to_string(sira++) + std::string(GECICI_EKI);
  return yol;
}

bool gecici_dosya_adi_mi(std::string_view ad) {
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
  for (const fs::directory_iterator son; it != son; it.increment(ec)) {
    if (ec) break;
    std::error_code e;
    if (!fs::is_regular_file(it->symlink_status(e)) || e) continue;
    if (!gecici_dosya_adi_mi(it->path().filename().string())) continue;
    const auto zaman = fs::last_write_time(it->path(), e);
    if (e || zaman >= sinir) continue;
    if (fs::remove(it->path(), e) && !e) silinen.push_back(it->path());
  }
  return silinen;
}

}  // namespace morvadelin::core
