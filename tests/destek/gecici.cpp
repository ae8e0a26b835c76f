#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "destek/gecici.h"

namespace morvadelin::test {

bool yokla(const std::function<bool()>& kosul, std::chrono::milliseconds sure, std::chrono::milliseconds aralik) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (std::chrono::steady_clock::now() < son) {
    if (kosul()) return true;
    std::this_thread::sleep_for(aralik);
  }
  return kosul();
}

GeciciKlasor::GeciciKlasor() {
  const char* tmp = std::getenv("TMPDIR");
  std::string sablon = std::string(tmp && *tmp ? tmp : "/tmp") + "/morvadelin-test-XXXXXX";
  if (!::mkdtemp(sablon.data())) throw std::runtime_error("mkdtemp başarısız");
  yol_ = sablon;
}

GeciciKlasor::GeciciKlasor(const std::string& ad) {
  const char* tmp = std::getenv("TMPDIR");
  yol_ = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ad;
  std::filesystem::remove_all(yol_);
  std::filesystem::create_directory(yol_);
  std::filesystem::permissions(yol_, std::filesystem::perms::owner_all);
}

GeciciKlasor::~GeciciKlasor() {
  std::error_code ec;
  std::filesystem::remove_all(yol_, ec);
}

OrtamDegiskeni::OrtamDegiskeni(const char* ad, const char* deger) : ad_(ad) {
  if (const char* e = std::getenv(ad)) {
    vardi_ = true;
    eski_ = e;
  }
  if (deger)
    ::setenv(ad, deger, 1);
  else
    ::unsetenv(ad);
}

OrtamDegiskeni::~OrtamDegiskeni() {
  if (vardi_)
    ::setenv(ad_.c_str(), eski_.c_str(), 1);
  else
    ::unsetenv(ad_.c_str());
}

YerelAyar::YerelAyar(const char* ad) {
  // Eski değer birleşik biçimde ("LC_CTYPE=...;LC_NUMERIC=...") geri verilebilir.
  if (const char* eski = std::setlocale(LC_ALL, nullptr)) eski_ = eski;
  hazir_ = std::setlocale(LC_ALL, ad) != nullptr;
}

YerelAyar::~YerelAyar() {
  if (!eski_.empty()) std::setlocale(LC_ALL, eski_.c_str());
}

}  // namespace morvadelin::test
