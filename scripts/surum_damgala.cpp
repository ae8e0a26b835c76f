// Paketlenecek programın kopyasını damgalar: sürüm numarası (başka sürüm numarasıyla aynı program) ve
// kurulu paket işareti (program veriyi paketin klasöründe tutar):
//   surum_damgala <program> <sürüm>
// Sürüm damgası "MORVADELIN_SURUM=" ile başlayan sabit boylu dizidir (cmake/surum.h.in), paket damgası
// "MORVADELIN_PAKETLI=0" (cmake/surum_damgasi.cpp.in); ikisinden de tam bir tane olmalı.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace {
constexpr std::string_view SURUM_ONEKI = "MORVADELIN_SURUM=";
constexpr std::size_t SURUM_BOYU = 48;  // cmake/surum.h.in SURUM_DAMGA_BOYU
constexpr std::string_view PAKET_ONEKI = "MORVADELIN_PAKETLI=";
constexpr std::size_t PAKET_BOYU = 24;  // cmake/surum_damgasi.cpp.in PAKET_DAMGASI

// Damganın yeri: önek, en az bir izinli harf, dizinin sonuna dek sıfır. Önek başka bir yazının
// içinde de geçebilir. Tam bir tane değilse npos; adet bulunanların sayısı.
std::size_t damga_bul(const std::string& icerik, std::string_view onek, std::size_t boy, std::string_view harfler,
                      std::size_t& adet) {
  std::size_t yer = std::string::npos;
  adet = 0;
  for (auto i = icerik.find(onek); i != std::string::npos; i = icerik.find(onek, i + 1)) {
    if (i + boy > icerik.size()) continue;
    std::size_t j = i + onek.size();
    while (j < i + boy && harfler.find(icerik[j]) != std::string_view::npos) ++j;
    if (j == i + onek.size()) continue;
    bool sifir = true;
    for (std::size_t k = j; k < i + boy; ++k) sifir = sifir && icerik[k] == '\0';
    if (!sifir) continue;
    yer = i;
    ++adet;
  }
  return adet == 1 ? yer : std::string::npos;
}

bool bas(std::string& icerik, std::string_view onek, std::size_t boy, std::string_view harfler,
         const std::string& deger) {
  std::size_t adet = 0;
  const std::size_t yer = damga_bul(icerik, onek, boy, harfler, adet);
  if (yer == std::string::npos) {
    std::fprintf(stderr, "surum_damgala: %.*s damgasından %zu bulundu, bir olmalı\n", static_cast<int>(onek.size()),
                 onek.data(), adet);
    return false;
  }
  std::string damga(onek);
  damga += deger;
  damga.resize(boy, '\0');
  icerik.replace(yer, boy, damga);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "kullanım: surum_damgala <program> <yeni sürüm>\n");
    return 2;
  }
  const std::string yeni = argv[2];
  if (yeni.empty() || SURUM_ONEKI.size() + yeni.size() >= SURUM_BOYU ||
      yeni.find_first_not_of("0123456789.") != std::string::npos) {
    std::fprintf(stderr, "surum_damgala: sürüm rakam ve noktadır, en çok %zu hane: %s\n",
                 SURUM_BOYU - SURUM_ONEKI.size() - 1, yeni.c_str());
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
  // Önceden damgalanmış kopya ('1') yeniden damgalanabilir.
  if (!bas(icerik, SURUM_ONEKI, SURUM_BOYU, "0123456789.", yeni) || !bas(icerik, PAKET_ONEKI, PAKET_BOYU, "01", "1"))
    return 1;
  std::ofstream f(argv[1], std::ios::binary | std::ios::trunc);
  f.write(icerik.data(), static_cast<std::streamsize>(icerik.size()));
  f.close();
  if (!f) {
    std::fprintf(stderr, "surum_damgala: yazılamadı: %s\n", argv[1]);
    return 1;
  }
  return 0;
}
