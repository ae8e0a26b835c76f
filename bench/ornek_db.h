#pragma once
// Ölçümlerin örnek veritabanı (beş yıllık bir eczane büyüklüğünde): MORVADELIN_ORNEK_DB ile verilir;
// verilmezse derleme klasöründe bir kez üretilir. Kullanan hedef MORVADELIN_BENCH_KLASOR ve
// MORVADELIN_VERI_URET'i tanımlar.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/sistem.h"

namespace morvadelin::bench {

inline std::filesystem::path ornek_db() {
  if (const char* e = std::getenv("MORVADELIN_ORNEK_DB"); e && *e) return e;
  const std::filesystem::path yol = std::filesystem::path(MORVADELIN_BENCH_KLASOR) / "ornek_100k.db";
  if (!std::filesystem::exists(yol)) {
    std::fprintf(stderr, "örnek veritabanı üretiliyor: %s\n", yol.c_str());
    if (!platform::program_ciktisi({MORVADELIN_VERI_URET, yol.string()}, std::chrono::minutes(20)))
      std::fprintf(stderr, "örnek veritabanı üretilemedi\n");
  }
  return yol;
}

}  // namespace morvadelin::bench
