// Aynı kalıplar, aynı sayfalarda Python'un re'siyle: her aramanın grupları, grupsuz kalıpların
// değiştirme sonuçları ve Python'la baştan yazılmış ayrıştırıcının kaydı C++ tarafıyla aynı olmalı.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "capture/recete.h"
#include "core/desen.h"
#include "destek/gecici.h"
#include "platform/sistem.h"
#include "recete_ornekleri.h"

namespace morvadelin::capture {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

std::string hepsini_degistir(std::string s, const std::string& eski, const std::string& yeni) {
  for (std::size_t i = s.find(eski); i != std::string::npos; i = s.find(eski, i + yeni.size()))
    s.replace(i, eski.size(), yeni);
  return s;
}

// Üç yazılış, her biri motorların ayrıştığı yerleri yoklayan biçimlerle, ve küçük kenar sayfaları.
std::vector<std::string> derlem() {
  const std::pair<std::string, std::string> donusumler[] = {
      {"\n", "\u0085"},  {"\n", "\u180e"},     {"\n", "\u2028"},    {" ", "\x1c"},
      {"\r\n", "\n"},    {"id=", "İD="},        {"name=", "NAME="}, {"selected", "SELECTED"},
      {"=\"", "='"},     {"</span>", "</SPAN>"}, {"f:t1", "f:t1\u00a0"},
  };
  std::vector<std::string> m;
  for (const auto& ad : test::kYazilislar) {
    const std::string s = test::dosya(ad);
    m.push_back(s);
    for (const auto& [eski, yeni] : donusumler) m.push_back(hepsini_degistir(s, eski, yeni));
  }
  const char* parcalar[] = {
      "<span id=f:t15>A\x1f" "B\u00a0C\u180eD</span>",
      "<input name=f:t18 value=12\u0085" "34>",
      "<input name=\"f:t18\" value=\"a\u2028b\rc\">",
      "<SPAN İD=f:t13>X</SPAN><span ıd=\"f:t16\">Y</span><span Id='f:t15'>Z</span>",
      "<select name=f:tbl1:0:m1><optıon selected>X</optıon></select><input name=f:tbl1:0:t1 value=1>"
      "<input name=f:tbl1:0:t2 value=1>",
      "<select name=f:tbl1:0:m1><OPTION ſelected>Y</OPTION></SELECT>",
      "<p>Toplam Tutar: \u0661\u0662,\u0665\u0660 \u00d6denecek Tutar:\u00a012,5 O\u0308denecek Tutar: 1,1</p>",
      "<p>ÖDENECEK Tutar: 3,00 gereken toplam tutar\u2003:\u200a 4,00</p>",
      "<input value=\"1\" x=\"2\" name=\"f:t18\"><input value='3'name=f:tbl1:0:t1>",
      "<input name=\"f:t18\" value=\"O'Brien\"><input name=\"f:t18\" value=\"\">",
      // Aramanın alanın geçtiği yerlere daraltılması: ">" içeren tırnaklı değer, satırlar, birden çok geçiş.
      "<input value=\"a>b\" name=f:t18>",
      "<x value=\"zz\">\n<input value=\"1\"\n name=\"f:t18\">",
      "<input value=\"1\">\n<p>\"</p> x name=f:t18>",
      "<input name=\"f:t18\"><input name=\"f:t18\" value=\"7\">",
      "<input name=f:t18 data=1><input value=5 name=\"f:t18x\"><input value=6 name=f:t18>",
      "<input value=9 x=\">\" name=f:t18>",
      "<input value=\"1\" \n name=f:tbl1:0:t1><input value=\"2\" name=f:tbl1:0:t2>",
      // Tutmayan geçişin parçasındaki sonraki geçişler atlanır: aynı etikette ya da metinde yinelenen ad.
      "<input name=\"f:t18\" name=\"f:t18\" name='f:t18' type=hidden ><input name=\"f:t18\" value=\"11\">",
      "<input name=\"f:t18\" name=\"f:t18\" value=\"12\" name=\"f:t18\" value=\"13\">",
      "<p>name=f:t18 name=f:t18 value= </p><input name=f:t18 value=14>",
      "<input name=f:t18 name=f:t18 value=\"a\nb\" name=f:t18 value=15>",
      "<span id=\"f:t15\" id=\"f:t15\"></span><span id=\"f:t15\" id='f:t16'>AD</span><span id=f:t16>SOY</span>",
      "<p>id=f:t13 id=f:t13 <b>X</b></p>",
      "<select name=f:tbl1:0:m1 name=f:tbl1:0:m1><option selected>A</option></SELECT>"
      "<select name=f:tbl1:0:m1><option selected>B</option></select>",
      "<p>name=f:tbl1:0:m1 name=f:tbl1:0:m1</p><select name=f:tbl1:0:m1><option selected>C</option></select>"
      "<input name=f:tbl1:0:t1 value=1><input name=f:tbl1:0:t2 value=1>",
      "<select name=f:tbl1:0:m1><option selected>D</option><input name=f:tbl1:0:t1 value=1>"
      "<input name=f:tbl1:0:t2 value=1>",
      "<select name=f:tbl1:0:m1 x </select><option selected>E</option></select><input name=f:tbl1:0:t1 value=1>"
      "<input name=f:tbl1:0:t2 value=1>",
  };
  for (const char* p : parcalar) m.emplace_back(p);
  m.emplace_back("<input name=\"f:t18\" value=\"1\0 2\">", 24);
  // Karakter başvuruları ve tek satırda değeri önce gelen girdiler.
  m.emplace_back("<span id=f:t15>A&amp;B &#304;&#x15e;&#0;&#xD800;&#1114112;&nbsp;C&lt;</span>"
                 "<input value=\"1\" name=\"f:t19\"><input value=\"2&#51;\" name=\"f:t18\">");
  // Düz metin: boş ve kapanmayan etiket, etiket içinde "<", etikete bitişik ya da bölünmüş &nbsp;,
  // karışık boşluk dizileri arasında tutarlar.
  m.emplace_back("<>Toplam Tutar<:<b>1,00</b> <a<b>x&nbsp;<i>&nbsp;</i>&NBSP;&nb<i>sp;&&nbsp;; \t\u00a0\u2003\r\n"
                 "\u3000\u205f\u1680\u180e\u200b \u00d6denecek Tutar\u202f:\u2029 2,00 < gereken toplam tutar: 3,00 <");
  m.emplace_back("<p>gereken toplam tutar" + std::string(5000, ' ') + ":\n\n\t 7,50</p>" + std::string(3, '<'));
  // Gerçek tarayıcıların panoları.
  std::vector<std::filesystem::path> panolar;
  for (const auto& e : std::filesystem::directory_iterator(test::veri_klasoru() / "tarayici"))
    if (e.path().extension() == ".html") panolar.push_back(e.path());
  std::sort(panolar.begin(), panolar.end());
  for (const auto& p : panolar) m.push_back(test::dosya("tarayici/" + p.filename().string()));
  return m;
}

json kayit_json(const Recete& r) {
  json ilaclar = json::array();
  for (const auto& s : r.ilaclar)
    ilaclar.push_back(
        {{"barkod", s.barkod}, {"kutu", s.kutu}, {"gun", s.gun}, {"doz", s.doz}, {"periyot", s.periyot}, {"ad", s.ad}});
  return {{"hasta", r.hasta},         {"tc", r.tc},
          {"recete_no", r.recete_no}, {"ilaclar", ilaclar},
          {"net_tutar", r.net_tutar}, {"odeme_tutar", r.odeme_tutar},
          {"hasta_pay", r.hasta_pay}};
}

// Tutarların düz metni tek geçişte kurulur; kalıplarla kurulanın (etiket, &nbsp;, \s+) aynısı olmalı,
// geçersiz baytlı metinlerde de (geçersiz bayt etiketi böler, boşluk sayılmaz).
TEST(RecetePython, DuzMetinKaliplarlaAyni) {
  const core::Desen etiket("<[^>]+>"), bosluk(R"(\s+)");
  auto kaliplarla = [&](std::string_view html) {
    return bosluk.degistir(hepsini_degistir(etiket.degistir(html, " "), "&nbsp;", " "), " ");
  };
  auto metinler = derlem();
  for (const char* p : {"<a \xff>Toplam Tutar: 1,00", "<p>\xc2</p>\xc2\xa0 \xe2\x80<b>x</b>", "\xed\xa0\x80 <i>\xe3\x80\x80</i>",
                        "<b \xf0\x9f\x98\x80>\xf4\x90\x80\x80 &nbsp;\xc0\xa0<\x80>"})
    metinler.emplace_back(p);
  metinler.push_back(test::dosya(test::kYazilislar[0]) + "\xfe");
  for (std::size_t m = 0; m < metinler.size(); ++m)
    EXPECT_EQ(duz_metin(metinler[m]), kaliplarla(metinler[m])) << "metin " << m << ":\n" << metinler[m].substr(0, 300);
}

TEST(RecetePython, AyniKaliplarAyniGruplar) {
  if (!platform::program_ciktisi({"python3", "-c", "import re"}, 30s)) GTEST_SKIP() << "python3 yok";
  const auto kaliplar = recete_kaliplari();
  const auto metinler = derlem();
  json girdi{{"kaliplar", json::array()}, {"metinler", metinler}};
  for (const auto& k : kaliplar) girdi["kaliplar"].push_back({{"kalip", k.kalip}, {"bayraklar", k.bayraklar}});

  morvadelin::test::GeciciKlasor klasor;
  const auto giris = klasor.yol() / "girdi.json", cikis = klasor.yol() / "cikti.json";
  std::ofstream(giris) << girdi.dump();
  const auto betik = test::veri_klasoru() / "python_re.py";
  ASSERT_TRUE(platform::program_ciktisi({"python3", "-I", betik.string(), giris.string(), cikis.string()}, 300s));
  std::ifstream f(cikis);
  const json python = json::parse(f);

  ASSERT_EQ(python["aramalar"].size(), metinler.size());
  std::vector<core::Desen> desenler;
  for (const auto& k : kaliplar) desenler.emplace_back(k.kalip, k.bayraklar);
  for (std::size_t m = 0; m < metinler.size(); ++m) {
    const std::string& metin = metinler[m];
    std::size_t grupsuz = 0;
    for (std::size_t k = 0; k < desenler.size(); ++k) {
      json bizim = nullptr;
      if (const auto e = desenler[k].ara(metin)) {
        bizim = json::array();
        for (std::size_t g = 0; g <= desenler[k].grup_sayisi(); ++g)
          bizim.push_back(e->katildi(g) ? json(e->grup(g)) : json(nullptr));
      }
      EXPECT_EQ(bizim, python["aramalar"][m][k]) << "metin " << m << ", kalıp " << kaliplar[k].kalip;
      if (desenler[k].grup_sayisi() == 0) {
        EXPECT_EQ(json(desenler[k].degistir(metin, " ")), python["degisimler"][m][grupsuz++])
            << "metin " << m << ", kalıp " << kaliplar[k].kalip;
      }
    }
    EXPECT_EQ(kayit_json(recete_parse(metin)), python["kayitlar"][m]) << "metin " << m << ":\n" << metin.substr(0, 300);
  }
}

}  // namespace
}  // namespace morvadelin::capture
