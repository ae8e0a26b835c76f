// Klasör seçicinin listesi: yalnızca gizli olmayan klasörler, Türk abecesiyle (c < ç, ı < i, s < ş;
// aynı harfte küçük önce).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/klasor_secici.h"

namespace morvadelin::ui {
namespace {

namespace fs = std::filesystem;

TEST(AltKlasorler, TurkAbecesiyleSiraliGizlisizDosyasiz) {
  const fs::path kok = fs::path(::testing::TempDir()) / ("alt_klasorler_" + std::to_string(::getpid()));
  fs::remove_all(kok);
  for (const char* k : {"Zeytin", "şube", "Su", "İlaç", "ilaç", "Işık", "ılık", "çanta", "Canta", "Ödeme", "Oda",
                        ".gizli", "Üç", "Uzak"})
    fs::create_directories(kok / k);
  std::ofstream(kok / "Ayna.txt") << "dosya klasör değildir";
  std::error_code hata;
  EXPECT_EQ(alt_klasorler(kok, hata), (std::vector<std::string>{"Canta", "çanta", "ılık", "Işık", "ilaç", "İlaç", "Oda",
                                                                "Ödeme", "Su", "şube", "Uzak", "Üç", "Zeytin"}));
  EXPECT_FALSE(hata);
  EXPECT_TRUE(alt_klasorler(kok / "yok", hata).empty());
  EXPECT_TRUE(hata);
  fs::remove_all(kok);
}

}  // namespace
}  // namespace morvadelin::ui
