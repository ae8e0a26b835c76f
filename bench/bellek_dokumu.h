#pragma once
// Ölçümün bellek dökümü (uzun koşu ve pencere bütçesi): MORVADELIN_BELLEK_DOKUM=<klasör> verilirse
// o anın smaps'i, malloc_info'su ve Tcl'in kendi ayırıcısının durumu (iş parçacığı ve ortak
// önbellekler, kova başına toplam ve boş blok) oraya <ne>.* adlarıyla yazılır. İki anın farkı
// büyüyenin nerede durduğunu gösterir; rakamlar bundan etkilenmez. Dönen: klasör (verilmediyse yok),
// çağıranın kendi dökümleri için.
#include <malloc.h>
#include <tcl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace morvadelin::bench {

inline std::optional<std::filesystem::path> bellek_dokumu(const std::string& ne) {
  const char* k = std::getenv("MORVADELIN_BELLEK_DOKUM");
  if (!k || !*k) return std::nullopt;
  const std::filesystem::path d(k);
  std::filesystem::create_directories(d);
  {
    std::ifstream g("/proc/self/smaps");
    std::ofstream o(d / (ne + ".smaps"));
    o << g.rdbuf();
  }
  if (FILE* f = std::fopen((d / (ne + ".malloc.xml")).c_str(), "w")) {
    malloc_info(0, f);
    std::fclose(f);
  }
  Tcl_DString ds;
  Tcl_DStringInit(&ds);
  Tcl_GetMemoryInfo(&ds);
  std::ofstream(d / (ne + ".tcl_bellek")) << Tcl_DStringValue(&ds);
  Tcl_DStringFree(&ds);
  return d;
}

}  // namespace morvadelin::bench
