// Derlenmiş programın sürüm damgasını değiştirir (paketleme, başka sürüm numarasıyla aynı program):
//   surum_damgala <program> <yeni sürüm>
// Damga "MORVADELIN_SURUM=" ile başlayan sabit boylu dizidir (cmake/surum.h.in); tam bir tane olmalı.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {
constexpr std::string_view ONEK = "MORVADELIN_SURUM=";
constexpr std::size_t BOY = 48;  // cmake/surum.h.in SURUM_DAMGA_BOYU
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "kullanım: surum_damgala <program> <yeni sürüm>\n");
    return 2;
  }
  const std::string yeni = argv[2];
  if (yeni.empty() || ONEK.size() + yeni.size() >= BOY || yeni.find_first_not_of("0123456789.") != std::string::npos) {
    std::fprintf(stderr, "surum_damgala: sürüm rakam ve noktadır, en çok %zu hane: %s\n", BOY - ONEK.size() - 1,
                 yeni.c_str());
    return 2;
  }
  std::string icerik;
  {
    std::ifstream f(argv[1], std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "surum_damgala: okunamadı: %s\n", argv[1]);
      return 1;
    }
    icerik.assign(std::istreambuf_iterator<char>(f), {});
  }
  std::size_t yer = std::string::npos, adet = 0;
  for (auto i = icerik.find(ONEK); i != std::string::npos; i = icerik.find(ONEK, i + 1)) {
    // Damga: önek, en az bir rakam ya da nokta, dizinin sonuna dek sıfır. Önek başka bir yazının
    // içinde de geçebilir.
    if (i + BOY > icerik.size()) continue;
    std::size_t j = i + ONEK.size();
    while (j < i + BOY && ((icerik[j] >= '0' && icerik[j] <= '9') || icerik[j] == '.')) ++j;
    if (j == i + ONEK.size()) continue;
    bool sifir = true;
    for (std::size_t k = j; k < i + BOY; ++k) sifir = sifir && icerik[k] == '\0';
    if (!sifir) continue;
    yer = i;
    ++adet;
  }
  if (adet != 1) {
    std::fprintf(stderr, "surum_damgala: %zu damga bulundu, bir olmalı\n", adet);
    return 1;
  }
  std::string damga(ONEK);
  damga += yeni;
  damga.resize(BOY, '\0');
  icerik.replace(yer, BOY, damga);
  std::ofstream f(argv[1], std::ios::binary | std::ios::trunc);
  f.write(icerik.data(), static_cast<std::streamsize>(icerik.size()));
  f.close();
  if (!f) {
    std::fprintf(stderr, "surum_damgala: yazılamadı: %s\n", argv[1]);
    return 1;
  }
  return 0;
}
