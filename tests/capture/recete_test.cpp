#include "capture/recete.h"

#include <gtest/gtest.h>

#include "recete_ornekleri.h"

namespace morvadelin::capture {

void PrintTo(const IlacSatiri& s, std::ostream* o) {
  *o << "{" << s.barkod << "|" << s.kutu << "|" << s.gun << "|" << s.doz << "|" << s.periyot << "|" << s.ad << "}";
}

namespace {

using namespace test;

std::vector<std::string> barkodlar(const Recete& r) {
  std::vector<std::string> b;
  for (const auto& s : r.ilaclar) b.push_back(s.barkod);
  return b;
}

TEST(ReceteParse, UcYazilistaAyniKayit) {
  Recete beklenen;
  beklenen.hasta = "AYŞE GÜL IŞIKÇI";
  beklenen.tc = "10000000146";
  beklenen.recete_no = "3K7M2PQ";
  // Satır 1'in kutusu "0": atlanır; satır 3'ün barkodu yok: tek boş satır taramayı bitirmez.
  beklenen.ilaclar = {{"8699546090115", "2", "30", "1", "Haftada", "PAROL 500 MG 30 TABLET"},
                      {"8699809010010", "1", "60", "1", "Günde", "CORASPIN 100 MG ENTERİK TABLET"},
                      {"8699536090218", "3", "7", "0,5", "", "ARVELES 25 MG"}};
  beklenen.net_tutar = "1.234,56";
  beklenen.odeme_tutar = "1.100,00";
  beklenen.hasta_pay = "134,56";
  for (const auto& ad : kYazilislar) {
    const std::string sayfa = dosya(ad);
    ASSERT_FALSE(sayfa.empty()) << ad;
    const Recete r = recete_parse(sayfa);
    EXPECT_EQ(r.hasta, beklenen.hasta) << ad;
    EXPECT_EQ(r.tc, beklenen.tc) << ad;
    EXPECT_EQ(r.recete_no, beklenen.recete_no) << ad;
    EXPECT_EQ(r.ilaclar, beklenen.ilaclar) << ad;
    EXPECT_EQ(r.net_tutar, beklenen.net_tutar) << ad;
    EXPECT_EQ(r.odeme_tutar, beklenen.odeme_tutar) << ad;
    EXPECT_EQ(r.hasta_pay, beklenen.hasta_pay) << ad;
    EXPECT_EQ(r.recete_zamani, "") << ad;
  }
}

TEST(ReceteParse, BosVeReceteOlmayanSayfa) {
  for (const std::string sayfa : {"", "<html><body>Merhaba</body></html>", "<<<>>> name= value= id="}) {
    const Recete r = recete_parse(sayfa);
    Recete bos;
    bos.hasta = "TC: ";
    EXPECT_EQ(r, bos) << sayfa;
  }
}

TEST(ReceteParse, HastaAdi) {
  const struct {
    std::string sayfa, hasta;
  } ornekler[] = {
      {girdi("f:t18", "12345678901"), "TC: 12345678901"},
      {oge("f:t16", "YILMAZ") + girdi("f:t18", "1"), "YILMAZ"},  // başta boşluk yok
      {oge("f:t15", "ALİ") + girdi("f:t18", "1"), "ALİ"},
      {oge("f:t15", "  ALİ  ") + oge("f:t16", " VELİ "), "ALİ VELİ"},
      {"<span id=\"f:t15\"> </span>" + girdi("f:t18", "5"), "TC: 5"},  // yalnız boşluk: boş ad
  };
  for (const auto& o : ornekler) EXPECT_EQ(recete_parse(o.sayfa).hasta, o.hasta) << o.sayfa;
}

TEST(ReceteParse, GirdiDegeriYazilislari) {
  const struct {
    std::string sayfa, tc;
  } ornekler[] = {
      {"<input name=f:t18 value=111>", "111"},
      {"<input name=\"f:t18\" value=\"222\">", "222"},
      {"<input name='f:t18' value='333'>", "333"},
      {"<INPUT NAME=\"f:t18\" VALUE=\"444\">", "444"},
      {"<input value=\"555\" type=text name=\"f:t18\">", "555"},
      {"<INPUT value=666 name=f:t18>", "666"},
      {"<input name=\"f:t18\" value=\"  777 \">", "777"},  // kenar boşluğu atılır
      // Boş tırnaklı değer hemen karar verir: sonraki kalıplar denenmez.
      {"<input name=\"f:t18\" value=\"\"><input value=999 name=f:t18>", ""},
      // Çift tırnaklı değer ilk kesme işaretinde biter.
      {"<input name=\"f:t18\" value=\"O'Brien\">", "O"},
      // Tırnaksız değer "/" ya da ">"de biter.
      {"<input name=f:t18 value=12/34>", "12"},
      // Tırnaklı değer satır sonunu geçemez: ikinci kalıp (tırnaksız) da tutmaz.
      {"<input name=\"f:t18\" value=\"12\n34\">", ""},
      // Ad ile değer arasında ">" olamaz.
      {"<input name=\"f:t18\"><input value=\"888\">", ""},
      // Tek satırda iki girdi, değer önce: değer kendi etiketinden okunur, önceki kutununkinden değil.
      {"<input type=\"text\" value=\"8699546090115\" name=\"f:tbl1:0:t1\"><input type=\"text\" value=\"3\" "
       "name=\"f:t18\">",
       "3"},
      {"<input value='1' name='f:t19'><input type='text' value='42' name='f:t18'>", "42"},
      // Değer önce ama adın önünde başka etiket var: tutmaz, sonraki kalıp da.
      {"<input value=\"5\"><span name=\"f:t18\">", ""},
      // Aynı etikette yinelenen ad: değersiz etiket atlanır, değer sonraki etiketten.
      {"<input name=\"f:t18\" name=\"f:t18\" name=\"f:t18\" type=hidden><input name=\"f:t18\" value=\"21\">", "21"},
      {"<input name=\"f:t18\" name=\"f:t18\" value=\"22\" name=\"f:t18\">", "22"},
      {"<p>name=f:t18 name=f:t18</p><input value=\"23\" name=f:t18>", "23"},
  };
  for (const auto& o : ornekler) EXPECT_EQ(recete_parse(o.sayfa).tc, o.tc) << o.sayfa;
}

TEST(ReceteParse, TekSatirdaDegerOnceGirdilerKendiDegeriniAlir) {
  // Tarayıcının tek satıra yazdığı sayfa: her kutunun değeri kendi etiketinden gelmeli.
  std::string sayfa = "<input type=\"text\" class=\"girdi\" value=\"10000000146\" readonly=\"\" name=\"f:t18\">";
  for (int i = 0; i < 3; ++i) {
    const std::string k = "f:tbl1:" + std::to_string(i);
    sayfa += "<input type=\"text\" value=\"869954609011" + std::to_string(i) + "\" name=\"" + k + ":t1\">";
    sayfa += "<input type=\"text\" value=\"" + std::to_string(i + 1) + "\" name=\"" + k + ":t2\">";
  }
  sayfa += "<input type=\"text\" value=\"\" name=\"f:tbl1:3:t1\"><input type=\"text\" value=\"\" name=\"f:tbl1:4:t1\">";
  sayfa += "<input type=\"text\" value=\"8699546090999\" name=\"f:tbl1:5:t1\">";
  const Recete r = recete_parse(sayfa);
  EXPECT_EQ(r.tc, "10000000146");
  EXPECT_EQ(barkodlar(r), (std::vector<std::string>{"8699546090110", "8699546090111", "8699546090112"}));
  ASSERT_EQ(r.ilaclar.size(), 3u);
  EXPECT_EQ(r.ilaclar[2].kutu, "3");
}

TEST(ReceteParse, KarakterBasvurulari) {
  const std::pair<std::string, std::string> ornekler[] = {
      {"A &amp; B", "A & B"},
      {"&lt;FORT&gt; &quot;X&quot; O&#39;B", "<FORT> \"X\" O'B"},
      {"D&#304;CLOFENAK &#x15E;URUP &#X15e;", "DİCLOFENAK ŞURUP Ş"},
      {"A&nbsp;B", "A\u00a0B"},
      // Tanınmayan, yarım ya da geçersiz başvuru aynen kalır.
      {"&amp &copy; &#; &#x; &#12a; &#0; &#xD800; &#1114112; &#99999999999999999999;",
       "&amp &copy; &#; &#x; &#12a; &#0; &#xD800; &#1114112; &#99999999999999999999;"},
      {"&&amp;amp;", "&&amp;"},  // bir kez çözülür
      {"", ""},
  };
  for (const auto& [girdi_, beklenen] : ornekler) EXPECT_EQ(basvurulari_coz(girdi_), beklenen) << girdi_;

  // Ad, reçete numarası, ilaç adı, girdi değeri ve seçenekte çözülür; &nbsp; ad içinde boşluk olur.
  const Recete r = recete_parse(oge("f:t15", "AYŞE &amp; GÜL") + oge("f:t16", "&nbsp;IŞIK&nbsp;") +
                                oge("f:t13", "3K&#55;") + girdi("f:t18", "1&#48;") +
                                satir(0, "8699546090115", "2", "ECZ&nbsp;&amp;&nbsp;İLAÇ &lt;5&gt;") +
                                "<select name=\"f:tbl1:0:m1\"><option selected>G&#252;nde</option></select>");
  EXPECT_EQ(r.hasta, "AYŞE & GÜL IŞIK");
  EXPECT_EQ(r.recete_no, "3K7");
  EXPECT_EQ(r.tc, "10");
  ASSERT_EQ(r.ilaclar.size(), 1u);
  EXPECT_EQ(r.ilaclar[0].ad, "ECZ & İLAÇ <5>");
  EXPECT_EQ(r.ilaclar[0].periyot, "Günde");
  // Tutarlar çözülmez: yalnız &nbsp; boşluk sayılır.
  EXPECT_EQ(recete_parse("<p>Toplam Tutar&#58; 12,50</p>").net_tutar, "");
}

TEST(ReceteParse, SatirDenetimi) {
  const struct {
    std::string barkod, kutu;
    bool gecerli;
  } ornekler[] = {
      {"8699546090115", "2", true},   {"86995460", "1", true},       {"869954609011", "99", true},
      {"86995460901150", "01", true}, {"8699546090115", "0", false}, {"8699546090115", "00", false},
      {"8699546090115", "100", false}, {"8699546090115", "iki", false}, {"8699546090115", "", false},
      {"8699546090115", " 2", false}, {"8699546090115", "٢", false},  {"869954609011", "1", true},
      {"86995460901", "1", false},    {"869954609011500", "1", false}, {"", "1", false},
      {"8699546O90115", "1", false},  {"٨٦٩٩٥٤٦٠", "1", false},
      // Tek satırlık sayfanın eski okuyuşu: hastanın TC'siyle başlayan yüzlerce karakter.
      {"10000000146\" readonly=\"\" name=\"f:t18\"><input type=\"text\" value=\"8699546090115", "1", false},
  };
  for (const auto& o : ornekler) {
    IlacSatiri s;
    s.barkod = o.barkod;
    s.kutu = o.kutu;
    EXPECT_EQ(satir_gecerli(s), o.gecerli) << o.barkod << " / " << o.kutu;
  }
}

TEST(ReceteParse, IlacSatirlariTaramasi) {
  const struct {
    const char* ne;
    std::string sayfa;
    std::vector<std::string> barkodlar;
  } ornekler[] = {
      {"tek boş satır durdurmaz", satir(0, "A") + satir(1, "B") + satir(3, "D"), {"A", "B", "D"}},
      {"art arda iki boş satır durdurur", satir(0, "A") + satir(3, "D"), {"A"}},
      {"ilk iki satır boş", satir(2, "C"), {}},
      {"kutusu 0 ya da boş olan atlanır ama sayacı sıfırlar",
       satir(0, "A") + satir(1, "B", "0") + satir(3, "D", "") + satir(5, "F"),
       {"A", "F"}},
      {"00 ve sayı olmayan kutu listeye girer", satir(0, "A", "00") + satir(1, "B", "iki"), {"A", "B"}},
      {"on satır, onuncu satır okunmaz",
       [] {
         std::string s;
         for (int i = 0; i <= 10; ++i) s += satir(i, "B" + std::to_string(i));
         return s;
       }(),
       {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9"}},
  };
  for (const auto& o : ornekler) EXPECT_EQ(barkodlar(recete_parse(o.sayfa)), o.barkodlar) << o.ne;

  const Recete r = recete_parse(satir(0, "A", "00") + satir(1, "B", "iki"));
  ASSERT_EQ(r.ilaclar.size(), 2u);
  EXPECT_EQ(r.ilaclar[0].kutu, "00");
  EXPECT_EQ(r.ilaclar[1].kutu, "iki");
}

TEST(ReceteParse, OgeMetni) {
  const struct {
    const char* ne;
    std::string sayfa, recete_no;
  } ornekler[] = {
      {"satırlara bölünmüş metin tek satır", "<SPAN id=f:t13>3K7M\r\n\r\n   \r\n2PQ</SPAN>", "3K7M 2PQ"},
      {"ardından alt etiket", "<span id=\"f:t13\"><b>X</b></span>", ""},
      {"ardından kendi kapanışı", "<span id=\"f:t13\"></span>", ""},
      {"kimliği onunla başlayan ilk öğe kazanır",
       "<span id=\"f:t130\">ONCE</span><span id=\"f:t13\">SONRA</span>", "ONCE"},
      {"tırnaksız ve büyük harfli", "<SPAN ID=f:t13 class=x>ABC</SPAN>", "ABC"},
      {"noktalı büyük İ'li ID (Python re.I'da i ile eş)", "<SPAN İD=f:t13>ABC</SPAN>", "ABC"},
  };
  for (const auto& o : ornekler) EXPECT_EQ(recete_parse(o.sayfa).recete_no, o.recete_no) << o.ne;

  const std::string ad = "<span id=\"f:tbl1:0:t6\">PAROL\n\n\n500 MG\t TB</span>";
  EXPECT_EQ(recete_parse(satir(0, "A") + ad).ilaclar.at(0).ad, "PAROL 500 MG TB");
}

TEST(ReceteParse, SeciliSecenek) {
  const struct {
    const char* ne;
    std::string secim, periyot;
  } ornekler[] = {
      {"seçili yok", "<select name=\"f:tbl1:0:m1\"><option>Günde</option></select>", ""},
      {"kapanış yok", "<select name=\"f:tbl1:0:m1\"><option selected>Günde</option>", ""},
      {"çıplak selected", "<SELECT name=f:tbl1:0:m1><OPTION>A</OPTION><OPTION selected>Haftada</OPTION></SELECT>",
       "Haftada"},
      {"selected=\"selected\", küçük harf kapanış",
       "<select name=\"f:tbl1:0:m1\"><option value=\"1\" selected=\"selected\"> Ayda </option></select>", "Ayda"},
      {"daha uzun sözcük içinde de", "<select name=\"f:tbl1:0:m1\"><option data-unselected=1>X</option></select>",
       "X"},
      {"satır sonlu içerik", "<select name=\"f:tbl1:0:m1\">\n<option>A</option>\n<option SELECTED>B\n</option></select>",
       "B"},
  };
  for (const auto& o : ornekler) {
    const Recete r = recete_parse(satir(0, "A") + o.secim);
    ASSERT_EQ(r.ilaclar.size(), 1u) << o.ne;
    EXPECT_EQ(r.ilaclar[0].periyot, o.periyot) << o.ne;
  }
}

TEST(ReceteParse, Tutarlar) {
  const struct {
    const char* ne;
    std::string sayfa, net, odeme, pay;
  } ornekler[] = {
      {"ayraçsız tutar bulunmaz", "<p>Toplam Tutar: 125</p>", "", "", ""},
      {"binlik ve kuruş bütün", "<p>Toplam Tutar: 1.234,56 Ödenecek Tutar: 12,50</p>", "1.234,56", "12,50", ""},
      {"&nbsp; boşluk sayılır", "<td>Toplam Tutar&nbsp;:&nbsp;99,90</td>", "99,90", "", ""},
      {"ayrı hücrelerde, küçük harfle", "<td>ödenecek tutar</td><td>:</td><td>7,00</td>", "", "7,00", ""},
      {"Ö'süz yazılış bulunmaz", "<td>Odenecek Tutar: 7,00</td>", "", "", ""},
      {"etiket içindeki tutar bulunmaz", "Toplam Tutar: <input value=\"12,34\">", "", "", ""},
      {"önce gelen hasta payı net tutar da olur",
       "Hastanın eczaneye ödemesi gereken toplam tutar: 23,45 ... Toplam Tutar: 100,00", "23,45", "", "23,45"},
      {"beş haneli tam kısım baştan kesilmez", "Toplam Tutar: 12345,67", "", "", ""},
  };
  for (const auto& o : ornekler) {
    const Recete r = recete_parse(o.sayfa);
    EXPECT_EQ(r.net_tutar, o.net) << o.ne;
    EXPECT_EQ(r.odeme_tutar, o.odeme) << o.ne;
    EXPECT_EQ(r.hasta_pay, o.pay) << o.ne;
  }
}

TEST(ReceteParse, IkiMilyonBaytlikTekSatirSayfa) {
  // Sınırlara takılan bir arama alanı sessizce boş bırakırdı: bütün alanlar dolu gelmeli.
  std::string sayfa = dosya("sozde.html");
  std::string dolgu;
  while (dolgu.size() < 2'000'000) dolgu += " <div class=\"satir\"><input name=\"x\" value=\"tutar 12,50\">ara</div>";
  sayfa.insert(sayfa.find("<p>") + 3, dolgu);
  ASSERT_EQ(sayfa.find('\n'), std::string::npos);
  const Recete r = recete_parse(sayfa);
  EXPECT_EQ(r.tc, "10000000146");
  EXPECT_EQ(r.ilaclar.size(), 3u);
  EXPECT_EQ(r.hasta_pay, "134,56");
  EXPECT_EQ(r.recete_no, "3K7M2PQ");
}

TEST(ReceteParse, BirAlanAdiniYirmiBinKezYineleyenSayfa) {
  // Her geçişte çapalı denemeler yapılır: sonuç yinelenmeyen sayfanınkiyle aynı olmalı.
  const std::string asil = dosya("sozde.html");
  std::string yinelenen;
  for (int i = 0; i < 20'000; ++i) yinelenen += "<input name=\"f:t18\" type=\"hidden\">";
  std::string sayfa = asil;
  sayfa.insert(sayfa.find('>') + 1, yinelenen);
  ASSERT_GT(sayfa.size(), 660'000u);
  const Recete r = recete_parse(sayfa);
  EXPECT_EQ(r.tc, "10000000146");
  EXPECT_EQ(r, recete_parse(asil));
}

}  // namespace
}  // namespace morvadelin::capture
