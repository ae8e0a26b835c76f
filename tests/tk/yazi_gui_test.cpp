// Programın yazısında emoji: simge yazısında da bulunan harfler de renkli emojiden, metin yazısında
// bulunanlar metin yazısından çizilir (gerçek Tk ve fontconfig üzerinde).
#include <string>

#include "destek/tk_taban.h"
#include "tk/stil.h"

namespace morvadelin::tk::test {
namespace {

using YaziTest = morvadelin::test::TkTaban;

TEST_F(YaziTest, EmojiRenkliYazidanMetinHarfleriKendiYazisindan) {
  auto genislik = [&](const std::string& aile, const char* harf) {
    return y->cagir({"font", "measure", Obj::liste({Obj(aile), Obj(10), Obj("bold")}), Obj(harf)}).tamsayi();
  };
  const std::string aile = aile_coz(*y, "Segoe UI");
  // 🌙 yalnızca renkli emojide var: bütün renkli emojiler onun genişliğindedir.
  const long long emoji = genislik(aile, "🌙");
  ASSERT_GT(emoji, 0);
  for (const char* h : {"🔒", "🖨", "🗑", "🔍", "📦", "🕐", "🛍"}) EXPECT_EQ(genislik(aile, h), emoji) << h;
  // Metin yazısının kendi harfleri yerinde kalır.
  for (const char* h : {"⚠", "✓", "❄"}) EXPECT_EQ(genislik(aile, h), genislik("DejaVu Sans", h)) << h;
}

}  // namespace
}  // namespace morvadelin::tk::test
