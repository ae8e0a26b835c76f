// Ayarlar sayfasının ekransız gösterim kuralları: saklanan ayarlardan kutuların ilk hâli, adla
// açılan sekme, kaydedilecek yazıcı, deneme baskısının biçimi, tekerlek ve ekran ölçeği.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/sayfa_gorunumu.h"

namespace morvadelin::settings {
namespace {

// An unknown or empty name gives nullopt, so the caller can tell "no such tab" from a real index.
// The Askı Yerleri tab answers both to its title and to the key aski_yerleri; both give 4.
TEST(KurulacakSekme, AdinSirasiVeAskiYerleriAnahtari) {
  const std::pair<std::string_view, std::optional<std::size_t>> ornekler[] = {
      {"Eczane", 1},         {"Personel", 2}, {"Askı Yerleri", 4}, {"aski_yerleri", 4},
      {"Ortak Klasör", 7},   {"Yazıcı", 5},   {"yazıcı", std::nullopt},  // ad büyük küçük harfiyle
      {"", std::nullopt},    {"Yedek", std::nullopt},
  };
  for (const auto& [ad, beklenen] : ornekler) EXPECT_EQ(kurulacak_sekme(ad), beklenen) << ad;
}

// Saklanan ayarlardan sayfanın kutularına giden ilk değerler: her okuyucu aynı küçük sözlükle.
TEST(IlkDegerler, SaklananAyardanKutununIlkHali) {
  // The stored types vary: a number under eczane_gln, false under eczane_il, a list under
  // fis_duz_yazi. Keys read below but absent here (kapanis_saati, sure_yok, yok) take the default
  // path.
  const core::Sozluk ayarlar = nlohmann::ordered_json::parse(R"({
    "eczane_adi": "Şifa Eczanesi", "eczane_gln": 8680001000013, "eczaci_adi": "", "eczane_il": false,
    "sure_balon": "45", "sure_soyisim": 0, "azami_balon": 3.5, "yedek_saati": "19:15",
    "nobetci_eczane": 1, "wa_ilac_gizle": "", "yedek_aksam_hatirlat": false, "fis_duz_yazi": [1],
    "yazici_adi": "  Termal-1 ", "yedek_klasor_2": 7, "baski_tercihi": "  etiket "
  })");
  // Readers with different signatures and defaults are wrapped into one function type, so a single
  // table can compare every result as text.
  struct Ornek {
    const char* ne;
    std::function<std::string(const core::Sozluk&)> oku;
    std::string beklenen;
  };
  // The returned reader outlives this call. It captures the pointer and the view by value, and
  // both refer to string literals, so nothing dangles when the table is walked later.
  const auto alan = [](const char* a, std::string_view v = {}) {
    return [a, v](const core::Sozluk& s) { return alan_metni(s, a, v); };
  };
  // ayar_metni and alan_metni treat non-text values differently: here a stored 0 is written as
  // "0", while alan_metni turns a stored false into an empty text. In neither case does the
  // default step in, because the key exists.
  const auto metin = [](const char* a, std::string_view v) {
    return [a, v](const core::Sozluk& s) { return ayar_metni(s, a, v); };
  };
  // The flag becomes "1" or "0" to fit the text table. A number 1 and a non-empty list count as
  // true, an empty text as false, and the default is used only when the key is missing.
  const auto isaret = [](const char* a, bool v) {
    return [a, v](const core::Sozluk& s) { return std::string(isaret_ayari(s, a, v) ? "1" : "0"); };
  };
  const Ornek ornekler[] = {
      {"alan: metin", alan("eczane_adi"), "Şifa Eczanesi"},
      {"alan: sayı onluk", alan("eczane_gln"), "8680001000013"},
      {"alan: boş metin", alan("eczaci_adi", "x"), ""},
      {"alan: yanlış değer boş", alan("eczane_il", "x"), ""},
      {"alan: yoksa varsayılan", alan("kapanis_saati", "18:30"), "18:30"},
      {"süre: metin", metin("sure_balon", "30"), "45"},
      {"süre: sıfır yazılır", metin("sure_soyisim", "15"), "0"},
      {"süre: kesir yazılır", metin("azami_balon", "5"), "3.5"},
      {"süre: yoksa varsayılan", metin("sure_yok", "30"), "30"},
      {"saat", metin("yedek_saati", "18:00"), "19:15"},
      {"işaret: sayı", isaret("nobetci_eczane", false), "1"},
      {"işaret: boş metin", isaret("wa_ilac_gizle", true), "0"},
      {"işaret: saklanan yanlış varsayılanı ezer", isaret("yedek_aksam_hatirlat", true), "0"},
      {"işaret: dizi doğru", isaret("fis_duz_yazi", false), "1"},
      {"işaret: yoksa varsayılan", isaret("yok", true), "1"},
      {"metin ayarı kırpılmaz", [](const core::Sozluk& s) { return metin_ayari(s, "yazici_adi"); }, "  Termal-1 "},
      {"metin olmayan ayar boş", [](const core::Sozluk& s) { return metin_ayari(s, "yedek_klasor_2"); }, ""},
      {"baskı biçimi kırpılır", [](const core::Sozluk& s) { return baski_bicimi(s); }, "etiket"},
  };
  for (const auto& o : ornekler) EXPECT_EQ(o.oku(ayarlar), o.beklenen) << o.ne;

  // Three ways to end up with "termal": the key is missing, the text is blank once trimmed, or the
  // value is not text.
  for (const char* baski : {R"({})", R"({"baski_tercihi": "   "})", R"({"baski_tercihi": 2})"})
    EXPECT_EQ(baski_bicimi(nlohmann::ordered_json::parse(baski)), "termal") << baski;
}

TEST(SaklananPersonel, ListeOlduguGibiYoksaBos) {
  // zz sits between kullanici and ad, so a dictionary that sorted its keys would print another
  // text; comparing the dumps catches that.
  const auto liste = nlohmann::ordered_json::parse(R"([{"kullanici": "ali", "zz": 1, "ad": "Ali"}])");
  core::Sozluk s;
  s["kullanicilar"] = liste;
  EXPECT_EQ(saklanan_personel(s).dump(), liste.dump());  // alan sırası korunur
  // Without a stored list the result is null, not an empty array.
  EXPECT_TRUE(saklanan_personel(core::Sozluk::object()).is_null());
}

TEST(KaydedilecekYazici, ListeGelmedenSaklananGelinceSecim) {
  const std::vector<std::string> yazicilar = {"Termal", "Etiket", "Ofis"};
  struct Ornek {
    bool okunuyor;
    // secim holds row indexes as text, counted from 0 in liste: {"1"} picks "Etiket".
    std::vector<std::string> secim, liste;
    std::string beklenen;
  };
  // With three printers, index "3" is one past the end and "x" is no number; both give an empty
  // name instead of an error. The saved name is returned only while the list is still being read.
  const Ornek ornekler[] = {
      {true, {"2"}, yazicilar, "Saklı"},  // okunurken seçim sayılmaz
      {true, {}, {}, "Saklı"},
      {false, {"1"}, yazicilar, "Etiket"},
      {false, {}, yazicilar, ""},             // seçim yok: sistemin varsayılanı
      {false, {"0"}, {}, ""},                 // "— yazıcı bulunamadı —" satırı yazıcı değil
      {false, {"3"}, yazicilar, ""},
      {false, {"x"}, yazicilar, ""},
      {false, {"2", "0"}, yazicilar, "Ofis"},  // tek seçimli liste: ilki
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(kaydedilecek_yazici(o.okunuyor, "Saklı", o.secim, o.liste), o.beklenen)
        << o.okunuyor << " " << (o.secim.empty() ? "-" : o.secim.front());
}

TEST(DenemeBicimi, EtiketDuzYaziyiYokSayar) {
  struct Ornek {
    std::string_view baski;
    bool duz;
    DenemeBicimi beklenen;
  };
  // "etiket" decides alone. For other values the plain text flag chooses between DuzFis and
  // GoruntuFis, and an empty value behaves like "termal".
  const Ornek ornekler[] = {
      {"etiket", true, DenemeBicimi::Etiket},      {"etiket", false, DenemeBicimi::Etiket},
      {"termal", true, DenemeBicimi::DuzFis},      {"termal", false, DenemeBicimi::GoruntuFis},
      {"", false, DenemeBicimi::GoruntuFis},
  };
  for (const auto& o : ornekler) EXPECT_EQ(deneme_bicimi(o.baski, o.duz), o.beklenen) << o.baski << o.duz;
}

TEST(TekerlekAdimi, YalnizcaTasanIcerikYonuneGoreBirBirim) {
  struct Ornek {
    std::string_view bolge;
    int yukseklik;
    long long donus;
    int beklenen;
  };
  // The content height comes from the last number of the region: 900 against a height of 400
  // overflows, so a positive turn gives -1 and a negative one 1, whatever its size. An excess of
  // 0.7 pixels does not scroll, 1.5 does. A region that is empty, short or not numeric gives 0.
  const Ornek ornekler[] = {
      {"0 0 600 900", 400, 120, -1},  {"0 0 600 900", 400, -120, 1}, {"0 0 600 900", 400, -1, 1},
      {"0 0 600 900", 400, 960, -1},  // büyük dönüş de bir birim
      {"0 0 600 400", 400, 120, 0},   // tam sığan kaymaz
      {"0 0 600 300.7", 300, 120, 0}, {"0 0 600 401.5", 400, 120, -1},
      {"", 400, 120, 0},              {"0 0 600", 400, 120, 0}, {"0 0 600 abc", 400, 120, 0},
  };
  for (const auto& o : ornekler) EXPECT_EQ(tekerlek_adimi(o.bolge, o.yukseklik, o.donus), o.beklenen) << o.bolge;
}

TEST(EkranOlcegi, XftOnceSonraMilimetreSonra96) {
  struct Ornek {
    std::optional<double> xft;
    double mm;
    int piksel;
    std::string olcek;
  };
  // The scale is dpi over 96: 144 / 96 = 150%. A width of 406.4 mm is 16 inches, so 1920 / 16 =
  // 120 dpi and 125%. A zero width in millimetres cannot be divided by, hence the fixed 96.
  const Ornek ornekler[] = {
      {120.0, 508, 1920, "125%"},         // Xft.dpi önce
      {std::nullopt, 508, 1920, "100%"},  // 1920 px / 20 inç = 96
      {0.0, 406.4, 1920, "125%"},         // sıfır Xft yok sayılır: 120 dpi
      {std::nullopt, 0, 1920, "100%"},    // milimetre bilinmiyor: 96
      {144.0, 0, 0, "150%"},
  };
  for (const auto& o : ornekler) EXPECT_EQ(olcek_metni(ekran_dpi(o.xft, o.mm, o.piksel)), o.olcek) << o.mm;
}

}  // namespace
}  // namespace morvadelin::settings
