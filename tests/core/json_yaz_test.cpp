/*
 * Compares the text from json_yaz with what Python's json module would produce, and checks that
 * json_oku reports bad input as an empty result. A JsonBicim value selects indentation, line ends,
 * key sorting and ASCII output; without it the output is one line in insertion order.
 */
#include "core/json_yaz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace core = morvadelin::core;
using Json = nlohmann::ordered_json;

TEST(JsonYaz, TekSatirPythonAyraclari) {
  const Json d = Json::parse(R"({"a": 1, "b": [1, 2], "c": {}, "d": [], "e": null, "f": true, "ğ": "Şişli"})");
  EXPECT_EQ(core::json_yaz(d), R"({"a": 1, "b": [1, 2], "c": {}, "d": [], "e": null, "f": true, "ğ": "Şişli"})");
  EXPECT_EQ(core::json_yaz(Json("DEVA")), "\"DEVA\"");
}

TEST(JsonYaz, GirintiliVeSirali) {
  const Json d = Json::parse(R"({"z": [1, {"y": []}], "a": {}})");
  EXPECT_EQ(core::json_yaz(d, {.girinti = 2}),
            "{\n  \"z\": [\n    1,\n    {\n      \"y\": []\n    }\n  ],\n  \"a\": {}\n}");
  core::JsonBicim b;
  b.sirala = true;
  // Keys sort by code point, not by the Turkish alphabet: "ç" (U+00E7) comes after "z".
  EXPECT_EQ(core::json_yaz(Json::parse(R"({"b": 1, "ç": 2, "a": 3, "z": 4})"), b), R"({"a": 3, "b": 1, "z": 4, "ç": 2})");
  b = {};
  b.girinti = 2;
  b.satir_sonu = "\r\n";
  EXPECT_EQ(core::json_yaz(Json::parse(R"({"a": [1]})"), b), "{\r\n  \"a\": [\r\n    1\r\n  ]\r\n}");
}

TEST(JsonYaz, KacirmaYalnizcaGerekenler) {
  EXPECT_EQ(core::json_yaz(Json("a\"b\\c\n\t\x01\x7f/é\u2028")), "\"a\\\"b\\\\c\\n\\t\\u0001\x7f/é\u2028\"");
  // A byte that is not valid UTF-8 is replaced instead of making the write fail.
  EXPECT_EQ(core::json_yaz(Json(std::string("a\xff"))), "\"a\uFFFD\"");
}

TEST(JsonYaz, AsciiKipiHerAsciiDisiHarfiKacirir) {
  core::JsonBicim b;
  b.ascii = true;
  // ensure_ascii=True: BMP içi \uXXXX, dışı vekil çifti; ASCII kaçışları aynı kalır; anahtarlar da.
  EXPECT_EQ(core::json_yaz(Json::parse(R"({"ğ": "Şişli\n\"x\"", "a": "é😀"})"), b),
            R"({"\u011f": "\u015ei\u015fli\n\"x\"", "a": "\u00e9\ud83d\ude00"})");
  EXPECT_EQ(core::json_yaz(Json("\x01\x7f"), b), "\"\\u0001\x7f\"");
}

// Plain notation holds from 0.0001 up to 1e15; 0.00001 and 1e16 switch to an exponent of at least
// two digits. Whole values keep ".0", so they read back as floating point.
TEST(JsonYaz, OndalikSayilarPythonReprGibi) {
  const std::pair<double, std::string_view> ornekler[] = {
      {1.0, "1.0"},     {0.1, "0.1"},           {-2.5, "-2.5"},      {1e16, "1e+16"},
      {1e15, "1000000000000000.0"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {1.5e-7, "1.5e-07"},
      {123456.789, "123456.789"}, {0.0, "0.0"}, {1e300, "1e+300"},
      {std::numeric_limits<double>::infinity(), "Infinity"}};
  for (auto [x, beklenen] : ornekler) EXPECT_EQ(core::json_yaz(Json(x)), beklenen) << x;
  EXPECT_EQ(core::json_yaz(Json(std::nan(""))), "NaN");
  EXPECT_EQ(core::json_yaz(Json(-12)), "-12");
  // The largest unsigned 64-bit value would lose digits as a double and turn negative as a signed
  // integer.
  EXPECT_EQ(core::json_yaz(Json(18446744073709551615ull)), "18446744073709551615");
}

TEST(JsonOku, GecersizBosDoner) {
  EXPECT_FALSE(core::json_oku("abc"));
  EXPECT_FALSE(core::json_oku("{\"a\": "));
  EXPECT_EQ(*core::json_oku(" [1, \"ş\"] "), Json::parse(R"([1, "ş"])"));
}
