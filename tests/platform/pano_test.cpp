#include "platform/pano.h"

#include <gtest/gtest.h>

namespace morvadelin::platform {
namespace {

TEST(PanoMetni, BaytSirasiIsaretiVeGecersizDiziler) {
  // Beklenenler Python'un bytes.decode(..., "replace") sonuçlarıdır.
  const struct {
    std::string baytlar, metin;
  } ornekler[] = {
      {"<p>Şeker</p>", "<p>Şeker</p>"},
      {"\xEF\xBB\xBF" "abc", "abc"},
      {std::string("\xFF\xFE" "A\0\x5F\x01", 6), "Aş"},                       // UTF-16 LE
      {std::string("\xFE\xFF\0A\xD8\x3D\xDE\0", 8), "A\U0001F600"},           // UTF-16 BE, vekil çifti
      {std::string("\xFF\xFE" "A\0\0\xD8" "B\0", 8), "A\uFFFD" "B"},          // eşsiz yüksek vekil
      {std::string("\xFF\xFE" "A\0\0\xDC", 6), "A\uFFFD"},                    // eşsiz düşük vekil
      {std::string("\xFF\xFE" "A\0B", 5), "A\uFFFD"},                         // yarım kalan bayt
      {"a\xE2\x82" "b\xFF\xC0\xAF" "c\xED\xA0\x80" "d\xF0\x9F\x98",
       "a\uFFFD" "b\uFFFD\uFFFD\uFFFD" "c\uFFFD\uFFFD\uFFFD" "d\uFFFD"},
      {std::string("x\0y", 3), std::string("x\0y", 3)},                       // NUL metnin parçası
  };
  for (const auto& o : ornekler) EXPECT_EQ(pano_metni(o.baytlar), o.metin) << o.baytlar;
}

}  // namespace
}  // namespace morvadelin::platform
