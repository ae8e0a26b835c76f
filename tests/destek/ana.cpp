// Testlerin ortak girişi. Temizleyicilerin varsayılanları burada: elle çalıştırılan bir test de
// Tcl/Tk'nin süreç sonuna dek tuttuğu belleği sızıntı saymasın.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "core/arka_is.h"

extern "C" const char* __lsan_default_options() {
  return "suppressions=" MORVADELIN_LSAN_SUPP ":print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

int main(int argc, char** argv) {
  // Çıktı satır satır: süresi dolup öldürülen testin o ana dek yazdıkları CTest'in günlüğünde kalsın.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  ::testing::InitGoogleTest(&argc, argv);
  const int sonuc = RUN_ALL_TESTS();
  // Süreç sonlandırıcıları (yollar, günlük) ayrılmış bir iş hâlâ koşarken çalışmasın.
  if (!morvadelin::core::arka_isleri_bekle(std::chrono::seconds(30))) {
    std::fprintf(stderr, "Arka plan işi testlerden uzun sürdü\n");
    return 1;
  }
  return sonuc;
}
