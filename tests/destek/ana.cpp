// Testlerin ortak girişi. Temizleyicilerin varsayılanları burada: elle çalıştırılan bir test de
// Tcl/Tk'nin süreç sonuna dek tuttuğu belleği sızıntı saymasın.
#include <gtest/gtest.h>

extern "C" const char* __lsan_default_options() {
  return "suppressions=" MORVADELIN_LSAN_SUPP ":print_suppressions=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
