// Yazı tipi ailesi eşlemesi: kurulu ailelere göre, ekransız.
#include <gtest/gtest.h>

#include "tk/stil.h"

namespace morvadelin::tk {
namespace {

TEST(AileSec, KuruluAilelereGore) {
  const std::vector<std::string> tam = {"Noto Sans", "Noto Sans Light", "DejaVu Sans", "DejaVu Serif",
                                        "Liberation Sans"};
  const std::vector<std::string> yalniz_dejavu = {"DejaVu Sans", "DejaVu Serif"};
  struct Durum {
    const char* aile;
    const std::vector<std::string>* kurulu;
    const char* beklenen;
  };
  const Durum durumlar[] = {
      {"Segoe UI", &tam, "Noto Sans"},
      {"Tahoma", &tam, "Noto Sans"},
      {"Segoe UI", &yalniz_dejavu, "DejaVu Sans"},
      {"Segoe UI Light", &tam, "Noto Sans Light"},
      {"Segoe UI Semibold", &tam, "Noto Sans"},
      {"Segoe UI Symbol", &tam, "DejaVu Sans"},
      {"Arial", &tam, "Liberation Sans"},
      {"Arial", &yalniz_dejavu, "DejaVu Sans"},
      {"Georgia", &tam, "DejaVu Serif"},
      {"Noto Sans", &tam, "Noto Sans"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(aile_sec(d.aile, *d.kurulu), d.beklenen) << d.aile;
}

}  // namespace
}  // namespace morvadelin::tk
