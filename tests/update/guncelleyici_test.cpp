// Güncelleme protokolü: sürüm sırası, testin kendi HTTPS sunucusuna karşı denetim, paketin indirilip
// doğrulanması ve kapanıştan sonraki kurulum.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <sstream>

#include "core/gunluk.h"
#include "core/metin.h"
#include "destek/gecici.h"
#include "destek/ortam.h"
#include "update/guncelleyici.h"
#include "update/surum.h"
#include "update/update_yardim.h"

namespace morvadelin::update::test {
namespace {

namespace fs = std::filesystem;
using morvadelin::test::GeciciKlasor;

// The digits of a part are joined into one number and other characters are dropped, so "1.3b2"
// gives {1, 32, 0} and not {1, 3, 2}. Short keys are filled with zeros up to three parts, but a
// fourth part is kept even when it is zero. A missing version and an empty one give the same key.
TEST(SurumSirala, ParcalarinRakamlariSayiOlurUceTamamlanirDordeKesilir) {
  struct Ornek {
    std::optional<std::string> metin;
    std::vector<long long> anahtar;
  };
  const Ornek ornekler[] = {
      {"1.2", {1, 2, 0}},       {"1.2.3.4.5", {1, 2, 3, 4}}, {"", {0, 0, 0}},   {std::nullopt, {0, 0, 0}},
      {"v1.3", {1, 3, 0}},      {"1.3b2", {1, 32, 0}},       {"1.02", {1, 2, 0}}, {"1.2.3.0", {1, 2, 3, 0}},
      {"..", {0, 0, 0}},
  };
  for (const auto& o : ornekler) EXPECT_EQ(surum_sirala(o.metin), o.anahtar) << o.metin.value_or("<yok>");
}

TEST(SurumSirala, SayilarKarsilastirilirKisaAnahtarKucuktur) {
  struct Ornek {
    const char *sunucu, *program;
    bool yeni;
  };
  const Ornek ornekler[] = {
      {"1.10.2", "1.9.0", true}, {"1.9.0", "1.10.2", false}, {"1.2.3.0", "1.2.3", true},
      {"1.2.3", "1.2.3.0", false}, {"1.2.3", "1.2.3", false}, {"1.02", "1.2", false},
  };
  for (const auto& o : ornekler) EXPECT_EQ(surum_yeni_mi(o.sunucu, o.program), o.yeni) << o.sunucu << " / " << o.program;
}

// The backslash and the drive colon count as separators on every platform, so "D:y.deb" gives
// "y.deb". A last part of "." or ".." comes back empty, which indir treats like a künye with no
// file name.
TEST(DosyaAdi, SonParcaKalirBosNoktaVeIkiNoktaBosSayilir) {
  const std::pair<const char*, const char*> ornekler[] = {
      {"C:\\a\\b/x.deb", "x.deb"}, {"x.deb", "x.deb"}, {"D:y.deb", "y.deb"}, {"a/b/", ""},
      {"..", ""},                  {"a\\.", ""},       {"../..", ""},        {"", ""},
  };
  for (const auto& [g, b] : ornekler) EXPECT_EQ(dosya_adi_parcasi(g), b) << g;
}

// Bütün ağ testleri tek sunucu sürecini paylaşır.
class Protokol : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The server is given this folder's path, so the folder has to exist first; the teardown
    // deletes the two in the opposite order.
    sunucu_klasoru = new GeciciKlasor;
    sunucu = new HttpsSunucusu(sunucu_klasoru->yol());
  }
  static void TearDownTestSuite() {
    delete sunucu;
    delete sunucu_klasoru;
  }
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test goes on to use a server
    // that did not start.
    ASSERT_TRUE(sunucu->hazir()) << "openssl ya da python3 ile test sunucusu kurulamadı";
    ortam.gunluk(klasor.yol() / "morvadelin.log");
    // The server outlives the single test, so requests recorded by an earlier test would spoil the
    // exact lists and counts checked later. Files served earlier are not cleared here, which is
    // why tests put their answers under paths of their own.
    sunucu->istekleri_sil();
    ayar = core::Sozluk::object();
    ayar["guncelleme_sunucu"] = sunucu->adres();
  }

  // The callbacks capture the fixture and read its fields when they are called. A test can
  // therefore change imza_gecerli, anahtar or kurulu after the Guncelleyici has been built, but
  // the plain values, such as the folder and the time limit, must be set before that.
  GuncelleyiciAyari ayari() {
    GuncelleyiciAyari a;
    a.program_surumu = "1.5.0";
    a.varsayilan_adres = "";
    a.klasor = klasor.yol() / "veri" / "guncelleme";
    a.ayar_yukle = [this] { return ayar; };
    // Given keys are merged into the current settings and the others stay, so a test can see what
    // the updater saved by looking at ayar.
    a.ayar_kaydet = [this](const core::Sozluk& s) {
      for (const auto& [k, v] : s.items()) ayar[k] = v;
      return true;
    };
    a.bugun = [] { return std::string("2026-12-26"); };
    // The test server's certificate is signed by its own authority; this file makes it acceptable,
    // while the address from yabanci_adres() must still be refused.
    a.ca_dosyasi = sunucu->ca().string();
    a.imza_dogrula = [this](const fs::path& p) {
      imza_sorulan.push_back(p);
      return imza_gecerli;
    };
    // No installer is started: the command line is recorded and the exit code and error text
    // chosen by the test are returned.
    a.calistir = [this](const std::vector<std::string>& argv) {
      calisan.push_back(argv);
      return KurucuSonucu{kurucu_kodu, kurucu_hatasi};
    };
    a.paket_kimligi = [this](const fs::path& p) {
      kimligi_sorulan.push_back(p);
      return paketin_kimligi;
    };
    a.kurulu_surum = [this] { return kurulu; };
    a.anahtar_var = [this] { return anahtar; };
    // Unlike a restart that succeeds, this returns to its caller, so the tests also pass through
    // the steps that follow a reopening that did not happen.
    a.yeniden_baslat = [this] { ++yeniden; };
    return a;
  }

  // The log is read from disk again on each call and only the updater's lines are kept, without
  // their prefix. The list is empty if there is no such line, so back() needs a line to be there
  // already.
  std::vector<std::string> gunluk() const {
    std::vector<std::string> v;
    std::ifstream f(klasor.yol() / "morvadelin.log");
    for (std::string s; std::getline(f, s);) {
      if (!s.empty() && s.back() == '\r') s.pop_back();
      const auto i = s.find("[guncelleme]  ");
      // 14 is the length of the marker searched for above: twelve characters for the bracketed
      // word and two spaces.
      if (i != std::string::npos) v.push_back(s.substr(i + 14));
    }
    return v;
  }

  // Sunucuda bir paket ve onu anlatan künye.
  Kunye paket(const std::string& yol, const std::string& icerik) {
    sunucu->dosya(yol, icerik);
    Kunye k = Kunye::object();
    k["surum"] = "2.0.0";
    // The digest is computed from the very bytes being served, so the künye is valid as returned.
    // Tests that need a failure break one field afterwards.
    k["ozet"] = sha256(icerik);
    k["dosya_adi"] = "morvadelin_2.0.0_amd64.deb";
    k["boyut"] = static_cast<long long>(icerik.size());
    k["indirme"] = sunucu->adres() + "/" + yol;
    return k;
  }

  // GoogleTest builds a new fixture object for each test, so the ordinary members below start from
  // their defaults each time. The server pointers are static because they have to survive between
  // tests.
  static inline GeciciKlasor* sunucu_klasoru = nullptr;
  static inline HttpsSunucusu* sunucu = nullptr;
  GeciciKlasor klasor;
  morvadelin::test::Ortam ortam;
  core::Sozluk ayar;
  bool imza_gecerli = true;
  bool anahtar = true;
  std::vector<fs::path> imza_sorulan;
  std::vector<std::vector<std::string>> calisan;
  int yeniden = 0;
  int kurucu_kodu = 0;
  std::string kurucu_hatasi;
  std::vector<fs::path> kimligi_sorulan;
  // These defaults agree with the name and version that paket() announces, so the identity check
  // and the check after installation pass unless a test changes them.
  std::optional<PaketKimligi> paketin_kimligi = PaketKimligi{"morvadelin", "2.0.0"};
  std::optional<std::string> kurulu = "2.0.0";
};

std::string surum_json(const std::string& surum, bool ozetli = true) {
  Kunye k = {{"surum", surum}, {"notlar", "Düzeltmeler"}, {"zorunlu", false}, {"dosya_adi", "m.deb"}, {"boyut", 10}};
  // This is not the digest of any served file. It is enough for the version check, which needs a
  // digest to be present; nothing is downloaded with these künyes.
  if (ozetli) k["ozet"] = std::string(64, 'a');
  return k.dump();
}

TEST_F(Protokol, DenetiminSonuclari) {
  struct Ornek {
    const char* ad;
    std::string site;                                  // sunucu adresine eklenen yol
    std::vector<std::pair<std::string, std::string>> dosyalar;
    std::string durum;
    std::string gunluk_basi;  // boşsa hiç satır yok
  };
  const std::string bom = "\xEF\xBB\xBF" + surum_json("9.0.0");
  // The program version is 1.5.0, so "1.10.0" is newer because 10 is compared with 5 as a number,
  // and "1.5" is equal after zero filling. The rows depend on their order: both redirect rows
  // point at the answer published by the first row, and only the one reached over https may yield
  // "yeni".
  const Ornek ornekler[] = {
      {"daha yeni sürüm", "/a", {{"a/api/surum", surum_json("1.10.0")}}, "yeni", ""},
      {"aynı sürüm", "/b", {{"b/api/surum", surum_json("1.5")}}, "guncel", ""},
      {"daha eski sürüm", "/c", {{"c/api/surum", surum_json("1.4.9")}}, "guncel", ""},
      {"özetsiz yeni sürüm", "/d", {{"d/api/surum", surum_json("9.0.0", false)}}, "guncel",
       "Surum kunyesinde ozet yok — yok sayildi"},
      {"özetsiz eski sürüm", "/e", {{"e/api/surum", surum_json("1.0.0", false)}}, "guncel",
       "Surum kunyesinde ozet yok — yok sayildi"},
      {"sürümsüz yanıt", "/f", {{"f/api/surum", "{\"ozet\": \"ab\"}"}}, "guncel", ""},
      {"404", "/yok", {}, "hata", "Sunucuya bakilamadi: "},
      {"500", "/g", {{"g/api/surum", surum_json("9.0.0")}, {"g/api/surum.durum", "500"}}, "hata",
       "Sunucuya bakilamadi: HTTP 500"},
      {"hata sayfası", "/h", {{"h/api/surum", "<html><body>Bakımda</body></html>"}}, "hata", "Sunucuya bakilamadi: "},
      {"bayt sırası işareti", "/i", {{"i/api/surum", bom}}, "hata", "Sunucuya bakilamadi: "},
      {"geçersiz UTF-8", "/j", {{"j/api/surum", "{\"surum\": \"9.0\xff\"}"}}, "hata", "Sunucuya bakilamadi: "},
      {"http'ye yönlendirme", "/k",
       {{"k/api/surum", surum_json("9.0.0")}, {"k/api/surum.yonlendir", sunucu->duz_adres() + "/a/api/surum"}}, "hata",
       "Sunucuya bakilamadi: "},
      {"https'e yönlendirme", "/l", {{"l/api/surum.yonlendir", sunucu->adres() + "/a/api/surum"}}, "yeni", ""},
  };
  for (const auto& o : ornekler) {
    for (const auto& [yol, icerik] : o.dosyalar) sunucu->dosya(yol, icerik);
    // The log keeps growing through the rows, so each row is judged by the lines added since this
    // count.
    const auto once = gunluk().size();
    ayar["guncelleme_sunucu"] = sunucu->adres() + o.site;
    Guncelleyici g(ayari());
    const DenetimSonucu s = g.denetle_ayrinti();
    EXPECT_EQ(s.durum, o.durum) << o.ad;
    // A künye accompanies the result only when there is something newer to offer.
    EXPECT_EQ(s.kunye.has_value(), o.durum == "yeni") << o.ad;
    const auto satirlar = gunluk();
    if (o.gunluk_basi.empty()) {
      EXPECT_EQ(satirlar.size(), once) << o.ad;
    } else {
      ASSERT_EQ(satirlar.size(), once + 1) << o.ad;
      // rfind with position 0 is a prefix test: the end of the line may hold a detail that differs
      // between systems, such as the network library's text.
      EXPECT_EQ(satirlar.back().rfind(o.gunluk_basi, 0), 0u) << o.ad << ": " << satirlar.back();
    }
  }
}

TEST_F(Protokol, YeniSurumunKunyesiOlduguGibiIndirmesiBossaBosMetin) {
  Kunye yanit = Kunye::parse(surum_json("2.0.0"));
  // A field the updater does not know, to show that the server's künye is passed on whole and not
  // rebuilt from known fields.
  yanit["ek_alan"] = {1, 2};
  sunucu->dosya("m/api/surum", yanit.dump());
  ayar["guncelleme_sunucu"] = sunucu->adres() + "/m";
  Guncelleyici g(ayari());
  const auto k = g.sor(false);
  ASSERT_TRUE(k);
  EXPECT_EQ((*k)["ek_alan"], yanit["ek_alan"]);
  EXPECT_EQ((*k)["notlar"], "Düzeltmeler");
  // The answer had no download address; callers still find the key, holding an empty text.
  EXPECT_EQ((*k)["indirme"], "");
}

TEST_F(Protokol, SertifikaAdresVeAyarSinirlari) {
  sunucu->dosya("api/surum", surum_json("9.0.0"));
  sunucu->dosya("alt/yol/api/surum", surum_json("9.0.0"));
  struct Ornek {
    const char* ad;
    std::optional<std::string> ayar_degeri;  // yok: anahtar yok
    std::string varsayilan;
    std::string durum;
    std::vector<std::string> istekler;
  };
  // An empty setting and one made of spaces differ: "" falls back to the built-in address, while "
  // " counts as a chosen value, is empty after trimming and ends in "yok" with no request.
  // Trailing slashes are dropped before "/api/surum" is added, so "///" does not lead to a doubled
  // slash in the request.
  const Ornek ornekler[] = {
      {"test yetkilisinin imzalamadığı sertifika", sunucu->yabanci_adres(), "", "hata", {}},
      {"düz http adresi", sunucu->duz_adres(), "", "hata", {}},
      {"sondaki eğik çizgiler", sunucu->adres() + "///", "", "yeni", {"/api/surum"}},
      {"kendi yolu olan adres", "  " + sunucu->adres() + "/alt/yol/ ", "", "yeni", {"/alt/yol/api/surum"}},
      {"boşluklardan ayar", "   ", sunucu->adres(), "yok", {}},
      {"boş ayar yerleşik adrese gider", "", sunucu->adres(), "yeni", {"/api/surum"}},
      {"ayar yok, yerleşik adres de yok", std::nullopt, "", "yok", {}},
  };
  for (const auto& o : ornekler) {
    // The request list is compared exactly, so it must hold this row's requests alone.
    sunucu->istekleri_sil();
    ayar = core::Sozluk::object();
    // With no value the key is left out altogether, which is a separate case from an empty text.
    if (o.ayar_degeri) ayar["guncelleme_sunucu"] = *o.ayar_degeri;
    auto a = ayari();
    a.varsayilan_adres = o.varsayilan;
    Guncelleyici g(a);
    EXPECT_EQ(g.denetle_ayrinti().durum, o.durum) << o.ad;
    EXPECT_EQ(sunucu->istekler(), o.istekler) << o.ad;
  }
}

// Text that is not JSON ends in "hata", as the HTML page in DenetiminSonuclari does. These bodies
// are valid JSON of the wrong shape, and they raise an exception instead, so a caller has to be
// ready for both.
TEST_F(Protokol, NesneOlmayanYanitVeMetinOlmayanDegerlerAtar) {
  const std::pair<const char*, std::string> ornekler[] = {
      {"n", "[1, 2]"}, {"o", "{\"surum\": 3, \"ozet\": \"ab\"}"}, {"p", "\"metin\""}};
  for (const auto& [yol, govde] : ornekler) {
    sunucu->dosya(std::string(yol) + "/api/surum", govde);
    ayar["guncelleme_sunucu"] = sunucu->adres() + "/" + yol;
    Guncelleyici g(ayari());
    EXPECT_ANY_THROW(g.denetle_ayrinti()) << govde;
  }
  // The same holds for the setting itself: a number where text is expected throws and is not taken
  // as unset.
  ayar["guncelleme_sunucu"] = 42;
  Guncelleyici g(ayari());
  EXPECT_ANY_THROW(g.sor(false));
}

TEST_F(Protokol, GunSiniriGunuIstektenOnceKullanir) {
  ayar["guncelleme_sunucu"] = sunucu->adres() + "/yok";  // 404: başarısız istek de günü kullanır
  Guncelleyici g(ayari());
  EXPECT_EQ(g.denetle_ayrinti(true).durum, "hata");
  // The date is already saved although the request failed. The second limited call finds today's
  // date and answers "guncel" without asking, so the request count stays at 1.
  EXPECT_EQ(ayar["guncelleme_son_bakis"], "2026-12-26");
  EXPECT_EQ(g.denetle_ayrinti(true).durum, "guncel");
  EXPECT_EQ(sunucu->istekler().size(), 1u);
  // Sınırsız denetim her seferinde sorar.
  EXPECT_EQ(g.denetle_ayrinti(false).durum, "hata");
  EXPECT_EQ(sunucu->istekler().size(), 2u);
}

// ---------------------------------------------------------------- indirme

TEST_F(Protokol, IndirmeOzetiKucukHarfeCevrilirBoslukluOzetHicTutmaz) {
  // 700000 bytes in pieces of 262144 take at least three reads, so the digest has to be carried
  // across pieces.
  const std::string icerik(700000, 'x');  // birkaç parça
  struct Ornek {
    const char* ad;
    std::function<std::string(const std::string&)> ozet;
    bool inmeli;
  };
  const Ornek ornekler[] = {
      {"büyük harfli özet", [](const std::string& o) { return core::buyuk_harf(o); }, true},
      {"boşluklu özet", [](const std::string& o) { return " " + o + " "; }, false},
      {"başka dosyanın özeti", [](const std::string&) { return sha256("baska"); }, false},
  };
  for (const auto& o : ornekler) {
    Kunye k = paket("paket/a.deb", icerik);
    k["ozet"] = o.ozet(k["ozet"].get<std::string>());
    Guncelleyici g(ayari());
    std::vector<std::pair<long long, long long>> ilerleme;
    const auto yol = g.indir(k, [&](long long i, long long t) { ilerleme.emplace_back(i, t); });
    const fs::path hedef = klasor.yol() / "veri" / "guncelleme" / "morvadelin_2.0.0_amd64.deb";
    EXPECT_EQ(yol.has_value(), o.inmeli) << o.ad;
    EXPECT_EQ(fs::exists(hedef), o.inmeli) << o.ad;
    EXPECT_FALSE(fs::exists(hedef.string() + ".iniyor")) << o.ad;
    ASSERT_FALSE(ilerleme.empty()) << o.ad;
    // This is checked for rejected rows too: the digest can be compared only once all bytes are
    // in, so progress reaches the full size even when the file is then deleted.
    EXPECT_EQ(ilerleme.back(), std::make_pair(static_cast<long long>(icerik.size()), static_cast<long long>(icerik.size())));
    for (const auto& [i, t] : ilerleme) EXPECT_LE(i, t);
    if (o.inmeli) {
      EXPECT_EQ(*yol, hedef);
      EXPECT_EQ(gunluk().back(), "Surum 2.0.0 indirildi ve dogrulandi");
      // All rows use the same target name. A file left here would make the following rows look as
      // if they had been downloaded.
      fs::remove(hedef);
    } else {
      EXPECT_EQ(gunluk().back(), "Inen dosyanin ozeti TUTMADI — silindi") << o.ad;
    }
  }
}

TEST_F(Protokol, YaridaKesilenIndirmeGeciciDosyaBirakmaz) {
  Kunye k = paket("paket/kes.deb", std::string(400000, 'k'));
  // The empty file with the extra ".kes" ending is a sign to the test server to cut the connection
  // while it sends this package.
  sunucu->dosya("paket/kes.deb.kes", "");
  const fs::path klasor_g = klasor.yol() / "veri" / "guncelleme";
  fs::create_directories(klasor_g);
  // Önceki denemeden kalan geçici dosya boşaltılıp yeniden yazılır, sonra silinir.
  std::ofstream(klasor_g / "morvadelin_2.0.0_amd64.deb.iniyor") << "eski";
  Guncelleyici g(ayari());
  EXPECT_FALSE(g.indir(k));
  // An empty folder covers three things at once: the stale temporary file, the new partial one and
  // the final name.
  EXPECT_TRUE(fs::is_empty(klasor_g));
  ASSERT_FALSE(gunluk().empty());
  EXPECT_EQ(gunluk().back(), "Indirme basarisiz");
}

TEST_F(Protokol, IndirmeAdresVeAdSinirlari) {
  const std::string icerik = "paket-icerigi";
  struct Ornek {
    const char* ad;
    std::function<void(Kunye&)> degistir;
    std::optional<std::string> dosya;  // inen dosyanın adı; yoksa inmemeli
    std::optional<std::string> gunluk_son;  // yoksa satır yok ve klasör hiç açılmaz
  };
  // There are two kinds of refusal. Without a usable name, digest or address the künye is dropped
  // before the folder is created and nothing is logged. With an address that cannot be fetched the
  // attempt is made and logged as failed. "..\\.." belongs to the first kind, since its last part
  // is ".." and counts as empty.
  const Ornek ornekler[] = {
      {"yollu dosya adı", [](Kunye& k) { k["dosya_adi"] = "C:\\a\\b/x.deb"; }, "x.deb", "Surum 2.0.0 indirildi ve dogrulandi"},
      {"iki nokta", [](Kunye& k) { k["dosya_adi"] = "..\\.."; }, std::nullopt, std::nullopt},
      {"adsız", [](Kunye& k) { k.erase("dosya_adi"); }, std::nullopt, std::nullopt},
      {"özetsiz", [](Kunye& k) { k["ozet"] = ""; }, std::nullopt, std::nullopt},
      {"adressiz", [](Kunye& k) { k["indirme"] = ""; }, std::nullopt, std::nullopt},
      {"düz http adresi", [this](Kunye& k) { k["indirme"] = sunucu->duz_adres() + "/paket/b.deb"; }, std::nullopt,
       "Indirme basarisiz"},
      {"şemasız adres", [](Kunye& k) { k["indirme"] = "/paket/b.deb"; }, std::nullopt, "Indirme basarisiz"},
      {"404", [this](Kunye& k) { k["indirme"] = sunucu->adres() + "/paket/yok.deb"; }, std::nullopt, "Indirme basarisiz"},
  };
  for (const auto& o : ornekler) {
    GeciciKlasor kk;
    Kunye k = paket("paket/b.deb", icerik);
    o.degistir(k);
    auto a = ayari();
    // The subfolder is deliberately not created, so its absence later proves that the updater
    // stopped before touching the disk.
    a.klasor = kk.yol() / "g";
    Guncelleyici g(a);
    const auto once = gunluk().size();
    const auto yol = g.indir(k);
    EXPECT_EQ(yol.has_value(), o.dosya.has_value()) << o.ad;
    if (o.dosya) {
      EXPECT_EQ(*yol, kk.yol() / "g" / *o.dosya) << o.ad;
    }
    if (o.gunluk_son) {
      EXPECT_EQ(gunluk().back(), *o.gunluk_son) << o.ad;
    } else {
      EXPECT_EQ(gunluk().size(), once) << o.ad;
      EXPECT_FALSE(fs::exists(kk.yol() / "g")) << o.ad;
    }
  }
}

TEST_F(Protokol, IlerlemeninHatasiIndirmeyiDurdurmazBoyutsuzToplamSifir) {
  Kunye k = paket("paket/c.deb", std::string(600000, 'c'));
  k.erase("boyut");
  Guncelleyici g(ayari());
  std::vector<std::pair<long long, long long>> gorulen;
  const auto yol = g.indir(k, [&](long long i, long long t) {
    gorulen.emplace_back(i, t);
    // The progress callback belongs to the window; an exception from it must not cost the user the
    // package, so the updater has to swallow it on every piece.
    throw std::runtime_error("ilerleme bozuk");
  });
  ASSERT_TRUE(yol);
  // 600000 / 262144 is about 2.3, so at least three calls are needed.
  ASSERT_GE(gorulen.size(), 3u);  // 256 KiB'lik parçalar
  for (std::size_t i = 0; i < gorulen.size(); ++i) {
    EXPECT_EQ(gorulen[i].second, 0);
    // The callback receives the running total, so the difference from the previous call is the
    // size of one piece; the first call is measured from zero.
    EXPECT_LE(gorulen[i].first - (i ? gorulen[i - 1].first : 0), PARCA);
  }
  EXPECT_EQ(gorulen.back().first, 600000);
}

TEST_F(Protokol, ImzasizPaketSilinirDebOlmayanHicIndirilmez) {
  const std::string icerik = "imzasiz";
  Kunye k = paket("paket/d.deb", icerik);
  imza_gecerli = false;
  Guncelleyici g(ayari());
  EXPECT_FALSE(g.indir(k));
  ASSERT_EQ(imza_sorulan.size(), 1u);
  EXPECT_EQ(imza_sorulan[0].extension(), ".iniyor");  // yerine konmadan önce
  EXPECT_TRUE(fs::is_empty(klasor.yol() / "veri" / "guncelleme"));
  EXPECT_EQ(gunluk().back(), "Paketin imzasi dogrulanamadi — silindi");
  EXPECT_EQ(g.son_indirme_hatasi(), IndirmeHatasi::Imza);

  // Özeti tutan ama paket olmayan dosya (ör. çalıştırılabilir bir betik) indirilmez, kurulmaz.
  imza_gecerli = true;
  // From here on the request list must stay empty: the name alone is enough to refuse, before the
  // server is asked.
  sunucu->istekleri_sil();
  // The last name contains ".deb" but does not end with it, so looking for the text anywhere in
  // the name would wrongly accept it.
  for (const char* ad : {"notlar.zip", "morvadelin_2.0.0.run", "morvadelin.deb.sh"}) {
    k = paket("paket/e.run", "#!/bin/sh\necho kuruldu\n");
    k["dosya_adi"] = ad;
    EXPECT_FALSE(g.indir(k)) << ad;
    EXPECT_EQ(g.son_indirme_hatasi(), IndirmeHatasi::PaketDegil) << ad;
    EXPECT_EQ(gunluk().back(), "Sunulan dosya .deb paketi degil — indirilmedi") << ad;
  }
  EXPECT_TRUE(sunucu->istekler().empty());
  // Still the single question from the first download, so none of the refused names got as far as
  // the signature check.
  EXPECT_EQ(imza_sorulan.size(), 1u);
  EXPECT_TRUE(fs::is_empty(klasor.yol() / "veri" / "guncelleme"));
  // Elle konmuş bir dosya da kurulmaz.
  const fs::path elle = klasor.yol() / "veri" / "guncelleme" / "notlar.zip";
  std::ofstream(elle) << "x";
  EXPECT_EQ(g.kur(elle), Kurulum::Baslatilamadi);
  EXPECT_FALSE(g.bekleyen_kurulum());
}

// İnen paketin adı ve sürümü sununun değilse hiçbir şey kurulmaz: dosya silinir, neden ayrıntısıyla.
// Sahte kimliklerin yanında gerçek dpkg-deb'in okuduğu gerçek paketler.
TEST_F(Protokol, AdiYaDaSurumuSunulanOlmayanPaketReddedilir) {
  const struct {
    const char* ad;
    std::optional<PaketKimligi> kimlik;
    bool kabul;
    std::string ayrinti;
  } ornekler[] = {
      {"sunulan paket", PaketKimligi{"morvadelin", "2.0.0"}, true, ""},
      {"eski sürüm", PaketKimligi{"morvadelin", "1.5.0"}, false,
       "Sunucu Morvadelin 2.0.0 sürümünü sundu; inen paket: \"morvadelin\", sürüm 1.5.0."},
      {"başka paket", PaketKimligi{"morvadelin-eklenti", "2.0.0"}, false,
       "Sunucu Morvadelin 2.0.0 sürümünü sundu; inen paket: \"morvadelin-eklenti\", sürüm 2.0.0."},
      {"okunamayan paket", std::nullopt, false,
       "Sunucu Morvadelin 2.0.0 sürümünü sundu; inen paket: adı ve sürümü okunamadı."},
  };
  // The signature stub accepts by default, so each row reaches the identity check, and only the
  // identity decides the outcome.
  for (const auto& o : ornekler) {
    GeciciKlasor kk;
    auto a = ayari();
    a.klasor = kk.yol() / "g";
    Guncelleyici g(a);
    paketin_kimligi = o.kimlik;
    // Exactly one question per row is expected below, so the earlier ones are cleared.
    kimligi_sorulan.clear();
    const auto yol = g.indir(paket("paket/k.deb", "paket"));
    EXPECT_EQ(yol.has_value(), o.kabul) << o.ad;
    // İmzası geçen dosyanın kimliğine yerine konmadan bakılır.
    ASSERT_EQ(kimligi_sorulan.size(), 1u) << o.ad;
    EXPECT_EQ(kimligi_sorulan[0].extension(), ".iniyor") << o.ad;
    if (o.kabul) continue;
    EXPECT_EQ(g.son_indirme_hatasi(), IndirmeHatasi::BaskaPaket) << o.ad;
    EXPECT_EQ(g.son_indirme_ayrintisi(), o.ayrinti) << o.ad;
    EXPECT_TRUE(fs::is_empty(kk.yol() / "g")) << o.ad;
    EXPECT_EQ(gunluk().back().rfind("Inen paket sunulan surum degil", 0), 0u) << gunluk().back();
  }

  // Gerçek paketler, gerçek dpkg-deb.
  const struct {
    const char* ad;
    const char* surum;
    bool kabul;
  } gercekler[] = {{"morvadelin", "2.0.0", true}, {"morvadelin", "1.9.9", false}, {"morvadelin-deneme", "2.0.0", false}};
  for (const auto& o : gercekler) {
    GeciciKlasor kk;
    ASSERT_TRUE(deb_yap(kk.yol() / "p.deb", o.surum, o.ad));
    auto a = ayari();
    a.klasor = kk.yol() / "g";
    // An empty function takes the stub away, so name and version are read from the package itself.
    a.paket_kimligi = {};
    Guncelleyici g(a);
    // paket() announces 2.0.0 whatever the content is, and its digest matches the content. A real
    // 1.9.9 package therefore passes the digest check and fails only on its version.
    const auto yol = g.indir(paket("paket/gercek.deb", dosya_oku(kk.yol() / "p.deb")));
    EXPECT_EQ(yol.has_value(), o.kabul) << o.ad << " " << o.surum;
    if (!o.kabul) {
      EXPECT_EQ(g.son_indirme_hatasi(), IndirmeHatasi::BaskaPaket) << o.ad << " " << o.surum;
    }
  }
  // Paket olmayan dosyayı dpkg-deb okuyamaz.
  auto a = ayari();
  a.paket_kimligi = {};
  Guncelleyici g(a);
  EXPECT_FALSE(g.indir(paket("paket/bozuk.deb", "paket degil")));
  EXPECT_EQ(g.son_indirme_hatasi(), IndirmeHatasi::BaskaPaket);
}

// Sunucuya gitmeden bilinen kurulamama nedeni: pencere ile indirme aynı şeyi söyler.
TEST_F(Protokol, KurulamamaNedeniIndirmeninkiyleAyni) {
  // The row with a .run name and no key fixes the order of the checks: the file type is reported
  // before the missing key. Case and folders in the name do not matter, so
  // "C:\\indir\\MORVADELIN_2.0.0_AMD64.DEB" is accepted.
  const struct {
    const char* dosya_adi;
    bool anahtar;
    IndirmeHatasi neden;
  } ornekler[] = {
      {"morvadelin_2.0.0_amd64.deb", true, IndirmeHatasi::Yok},
      {"C:\\indir\\MORVADELIN_2.0.0_AMD64.DEB", true, IndirmeHatasi::Yok},
      {"morvadelin_2.0.0_amd64.deb", false, IndirmeHatasi::AnahtarYok},
      {"morvadelin_2.0.0.run", true, IndirmeHatasi::PaketDegil},
      {"morvadelin_2.0.0.run", false, IndirmeHatasi::PaketDegil},
      {"kurulum.deb.exe", true, IndirmeHatasi::PaketDegil},
  };
  for (const auto& o : ornekler) {
    anahtar = o.anahtar;
    Guncelleyici g(ayari());
    Kunye k = paket("paket/n.deb", "x");
    k["dosya_adi"] = o.dosya_adi;
    EXPECT_EQ(g.kurulamama_nedeni(k), o.neden) << o.dosya_adi;
    // For an installable künye there is no reason to compare, and indir would go on to a real
    // download.
    if (o.neden == IndirmeHatasi::Yok) continue;
    sunucu->istekleri_sil();
    EXPECT_FALSE(g.indir(k));
    EXPECT_EQ(g.son_indirme_hatasi(), o.neden) << o.dosya_adi;
    EXPECT_TRUE(sunucu->istekler().empty()) << o.dosya_adi;
  }
}

// İndirilmeyen paketin nedeni adıyla; hiçbir durumda klasörde dosya kalmaz. Önceden bilinen
// nedenlerde (paket değil, anahtar yok, yer yok) sunucuya hiç gidilmez.
TEST_F(Protokol, IndirilmeyenPaketinNedeniAdiylaKlasordeDosyaKalmaz) {
  const std::string icerik(400000, 'n');
  struct Ornek {
    const char* ad;
    std::function<void(Kunye&)> degistir;
    IndirmeHatasi neden;
    bool istek;
  };
  // istek tells whether "/paket/n.deb" was asked of the main server, not whether any network
  // traffic took place. The server error row asks for another path and the certificate row goes to
  // another address, so both have false. 1LL << 55 is 32 PiB, more than the free space of a test
  // machine.
  const Ornek ornekler[] = {
      {"paket olmayan ad", [](Kunye& k) { k["dosya_adi"] = "morvadelin_2.0.0_amd64.run"; }, IndirmeHatasi::PaketDegil,
       false},
      {"anahtarsız derleme", [this](Kunye&) { anahtar = false; }, IndirmeHatasi::AnahtarYok, false},
      {"dolu disk (boyut boş yerden büyük)", [](Kunye& k) { k["boyut"] = 1LL << 55; }, IndirmeHatasi::DiskDolu, false},
      {"durmuş sunucu", [this](Kunye&) { sunucu->dosya("paket/n.deb.dur", ""); }, IndirmeHatasi::Durdu, true},
      {"yarıda kesilen bağlantı", [this](Kunye&) { sunucu->dosya("paket/n.deb.kes", ""); }, IndirmeHatasi::Kesildi,
       true},
      {"tanınmayan sertifika", [this](Kunye& k) { k["indirme"] = sunucu->yabanci_adres() + "/paket/n.deb"; },
       IndirmeHatasi::Sertifika, false},
      {"sunucu hatası", [this](Kunye& k) { k["indirme"] = sunucu->adres() + "/paket/yok.deb"; },
       IndirmeHatasi::Sunucu, false},
      {"özeti tutmayan", [](Kunye& k) { k["ozet"] = sha256("baska"); }, IndirmeHatasi::Ozet, true},
      {"imzasız", [this](Kunye&) { imza_gecerli = false; }, IndirmeHatasi::Imza, true},
  };
  for (const auto& o : ornekler) {
    GeciciKlasor kk;
    // Marker files from an earlier row stay in the server's folder; a remaining ".dur" would stall
    // each later download of the same package.
    for (const char* ek : {".dur", ".kes"}) fs::remove(sunucu_klasoru->yol() / "site" / (std::string("paket/n.deb") + ek));
    anahtar = true;
    imza_gecerli = true;
    Kunye k = paket("paket/n.deb", icerik);
    // This runs after the flags and the package have been reset, because some rows change the
    // flags or the server and not the künye.
    o.degistir(k);
    auto a = ayari();
    a.klasor = kk.yol() / "g";
    // The stalled row has to wait until the limit expires, so two seconds keep the test short.
    a.indirme_asimi = 2;
    Guncelleyici g(a);
    sunucu->istekleri_sil();
    EXPECT_FALSE(g.indir(k)) << o.ad;
    EXPECT_EQ(g.son_indirme_hatasi(), o.neden) << o.ad;
    std::error_code ec;
    // Early refusals may leave the folder uncreated, and is_empty throws on a missing path, so
    // existence is checked first.
    EXPECT_TRUE(!fs::exists(kk.yol() / "g") || fs::is_empty(kk.yol() / "g")) << o.ad;
    const auto istekler = sunucu->istekler();
    EXPECT_EQ(std::find(istekler.begin(), istekler.end(), "/paket/n.deb") != istekler.end(), o.istek) << o.ad;
  }
}

// Durmuş bir indirme (süre sınırı varsayılan 30 sn) yeni denemeyi bekletmez: yenisi başlayınca
// eskisi bırakır, yenisi iner.
TEST_F(Protokol, DurmusIndirmeYeniDenemeyiBekletmez) {
  Kunye durmus = paket("paket/dur.deb", std::string(400000, 'd'));
  sunucu->dosya("paket/dur.deb.dur", "");
  Kunye iyi = paket("paket/iyi.deb", std::string(1000, 'i'));
  // A second name gives the two downloads separate temporary files, so a leftover of the first can
  // be recognised at the end.
  iyi["dosya_adi"] = "morvadelin_2.0.1_amd64.deb";
  auto a = ayari();
  EXPECT_EQ(a.indirme_asimi, 30);
  Guncelleyici g(a);
  std::promise<void> basladi;
  // The async policy is required: a deferred task would start only at get(), and the wait for
  // basladi before it would never end.
  auto ilk = std::async(std::launch::async, [&] {
    bool bir_kez = false;
    const auto yol = g.indir(durmus, [&](long long, long long) {
      // Progress can be reported many times, but a promise accepts one value; a second set_value
      // would throw.
      if (!std::exchange(bir_kez, true)) basladi.set_value();
    });
    return std::make_pair(yol.has_value(), g.son_indirme_hatasi());
  });
  // İlk indirme veri almaya başladı, sonra sustu.
  basladi.get_future().wait();
  const auto yol = g.indir(iyi);
  ASSERT_TRUE(yol);
  EXPECT_EQ(yol->filename(), "morvadelin_2.0.1_amd64.deb");
  const auto [indi, neden] = ilk.get();
  EXPECT_FALSE(indi);
  // Süre sınırına kadar beklenseydi neden "durdu" olurdu.
  EXPECT_EQ(neden, IndirmeHatasi::Genel);
  EXPECT_FALSE(fs::exists(klasor.yol() / "veri" / "guncelleme" / "morvadelin_2.0.0_amd64.deb.iniyor"));
}

// ---------------------------------------------------------------- kurulum

// pkexec'in gerçek iletileri (polkit 122): izin sorulamadı, reddedildi; 126 pencerenin kapatılması.
const std::string ARACI_YOK =
    "Error creating textual authentication agent: Error opening current controlling terminal for the process "
    "(`/dev/tty'): No such device or address\n";
const std::string REDDEDILDI = "Error executing command as another user: Not authorized\n\nThis incident has been reported.\n";
const std::string POLKIT_YOK =
    "Error getting authority: Error initializing authority: Could not connect: No such file or directory\n";

TEST(KurucuBitisi, PkexecinSonuclariAyriAyri) {
  // The exit code is looked at first, and the text matters only for 127, which pkexec uses both
  // for a refusal and for being unable to ask. A 127 whose text matches neither is an ordinary
  // failure.
  const struct {
    int kod;
    std::string hata;
    KurucuBitisi bitis;
  } ornekler[] = {
      {0, "", KurucuBitisi::Tamam},
      {126, "", KurucuBitisi::Iptal},
      {127, REDDEDILDI, KurucuBitisi::Reddedildi},
      {127, ARACI_YOK, KurucuBitisi::AraciYok},
      {127, "Error executing command as another user: No authentication agent found.\n", KurucuBitisi::AraciYok},
      {127, POLKIT_YOK, KurucuBitisi::AraciYok},
      // İzin alındı, program çalıştırılamadı: sorulmuş ve verilmiş iznin ardından başarısızlık.
      {127, "Cannot run program /usr/bin/apt-get: No such file or directory\n", KurucuBitisi::Basarisiz},
      {100, "E: Sub-process /usr/bin/dpkg returned an error code (1)\n", KurucuBitisi::Basarisiz},
      // apt-get'in iletisinde "Not authorized" geçse de 127 olmayan kod başarısızlıktır.
      {100, "Not authorized", KurucuBitisi::Basarisiz},
      {-1, "", KurucuBitisi::Basarisiz},
  };
  for (const auto& o : ornekler)
    EXPECT_EQ(kurucu_bitisi({o.kod, o.hata}), o.bitis) << o.kod << " " << o.hata;
}

TEST_F(Protokol, KurulumKapanistaPkexecIleSonraHerDurumdaYenidenAcilir) {
  const std::string icerik = "deb-paketi";
  struct Ornek {
    const char* ad;
    bool kayittan_once_boz, kayittan_sonra_boz;
    int kod;                      // kurucunun çıkış kodu
    std::string hata;             // kurucunun standart hatası
    Kurulum kayit;
    bool calisir;                 // kurucu çağrıldı mı
    std::optional<std::string> not_;  // yeniden açılan programın söyleyeceği
    std::optional<std::string> kurulan = "2.0.0";  // kurucudan sonra paket veritabanındaki sürüm
  };
  // Exit code 0 is not taken as proof: the installed version is read afterwards and must equal the
  // offered one, otherwise NOT_SURUM_TUTMADI is left. The last two rows change the file before and
  // after kur(), because the package is verified at both moments.
  const Ornek ornekler[] = {
      {"değişmeyen paket kurulur", false, false, 0, "", Kurulum::Basladi, true, std::nullopt},
      {"pkexec penceresi kapatıldı", false, false, 126, "", Kurulum::Basladi, true, NOT_IPTAL},
      {"pkexec yetki vermedi", false, false, 127, REDDEDILDI, Kurulum::Basladi, true, NOT_IZIN_YOK},
      {"polkit aracısı yok", false, false, 127, ARACI_YOK, Kurulum::Basladi, true, NOT_ARACI_YOK},
      {"apt-get başarısız", false, false, 100, "", Kurulum::Basladi, true, NOT_KURULAMADI},
      {"pkexec başlatılamadı", false, false, -1, "", Kurulum::Basladi, true, NOT_KURULAMADI},
      {"kurucu 0 ile bitti, eski sürüm kurulu", false, false, 0, "", Kurulum::Basladi, true, NOT_SURUM_TUTMADI, "1.5.0"},
      {"kurucu 0 ile bitti, paket kurulu değil", false, false, 0, "", Kurulum::Basladi, true, NOT_SURUM_TUTMADI,
       std::nullopt},
      {"doğrulamadan sonra değişen paket", true, false, 0, "", Kurulum::Dogrulanamadi, false, std::nullopt},
      {"kayıttan sonra, kullanılmadan önce değişen paket", false, true, 0, "", Kurulum::Basladi, false,
       NOT_DOGRULANAMADI},
  };
  for (const auto& o : ornekler) {
    GeciciKlasor kk;
    auto a = ayari();
    a.klasor = kk.yol() / "g";
    Guncelleyici g(a);
    calisan.clear();
    yeniden = 0;
    kurucu_kodu = o.kod;
    kurucu_hatasi = o.hata;
    kurulu = o.kurulan;
    const auto yol = g.indir(paket("paket/e.deb", icerik));
    ASSERT_TRUE(yol) << o.ad;
    // One added byte is enough to break the digest recorded in the künye, while the path and name
    // stay the same.
    auto boz = [&] { std::ofstream(*yol, std::ios::app) << "!"; };
    if (o.kayittan_once_boz) boz();
    EXPECT_EQ(g.kur(*yol), o.kayit) << o.ad;
    // Kayıt kurucuyu çalıştırmaz: o kapanıştan sonra.
    EXPECT_TRUE(calisan.empty()) << o.ad;
    if (o.kayittan_sonra_boz) boz();
    int bekleyis = 0;
    std::vector<bool> acilamadi;
    // The first callback has to run the given work and hand back its exit code, since that code
    // decides the note. The second is told whether the installation succeeded.
    KurulumEkrani ekran{[&](const std::function<int()>& is) {
                          ++bekleyis;
                          return is();
                        },
                        [&](bool kuruldu) { acilamadi.push_back(kuruldu); }};
    g.bekleyen_kurulumu_calistir(ekran);
    // Kurucu bekleme penceresinin içinde çalışır; yeniden açılış dönerse (başaramadı) kutu, kurulduysa
    // bunu da söyleyerek.
    EXPECT_EQ(bekleyis, o.calisir ? 1 : 0) << o.ad;
    if (o.kayit == Kurulum::Basladi) {
      // One call is expected, with true only if the installer ran and left no note. A package
      // changed after registration gives false here although its installer never started.
      EXPECT_EQ(acilamadi, std::vector<bool>{o.calisir && !o.not_}) << o.ad;
    } else {
      EXPECT_TRUE(acilamadi.empty()) << o.ad;
    }
    if (o.calisir) {
      ASSERT_EQ(calisan.size(), 1u) << o.ad;
      // The command is a list of separate arguments with full program paths, so no shell takes
      // part. "--yes" is there because nobody can answer apt-get's questions, and "--no-remove"
      // makes it stop if other packages would have to be removed.
      EXPECT_EQ(calisan[0], (std::vector<std::string>{"/usr/bin/pkexec", "/usr/bin/apt-get", "install", "--yes",
                                                      "--no-remove", yol->string()}));
    } else {
      EXPECT_TRUE(calisan.empty()) << o.ad;
    }
    // Kapanmış program, kurulum olsa da olmasa da yeniden açılır; kayda hiç geçmeyen paket kapatmaz.
    EXPECT_EQ(yeniden, o.kayit == Kurulum::Basladi ? 1 : 0) << o.ad;
    // Değişen paket silinir; doğrulanmış paket klasörde kalır.
    EXPECT_EQ(fs::exists(*yol), !o.kayittan_once_boz && !o.kayittan_sonra_boz) << o.ad;
    EXPECT_FALSE(g.bekleyen_kurulum()) << o.ad;
    const auto n = g.kurulum_notu();
    EXPECT_EQ(n ? std::optional<std::string>(n->durum) : std::nullopt, o.not_) << o.ad;
    if (n) {
      // Not, kutunun söyleyeceklerini taşır: sunulan ve kurulu sürüm, kod, yöneticinin kuracağı paket.
      EXPECT_EQ(n->sunulan, "2.0.0") << o.ad;
      EXPECT_EQ(n->kod, o.kod) << o.ad;
      EXPECT_EQ(n->paket, yol->string()) << o.ad;
      // The installed version is filled in only for the version mismatch; if the package is not
      // installed at all it is empty there as well.
      EXPECT_EQ(n->kurulu, o.not_ == NOT_SURUM_TUTMADI ? o.kurulan.value_or("") : "") << o.ad;
    }
    EXPECT_EQ(g.kurulum_notu(), std::nullopt) << o.ad << ": not bir kez okunur";
    // İkinci çağrı bir şey yapmaz.
    g.bekleyen_kurulumu_calistir();
    EXPECT_LE(calisan.size(), 1u);
    EXPECT_LE(yeniden, 1);
  }
}

TEST_F(Protokol, IndirilmemisDosyaKurulmaz) {
  const fs::path yol = klasor.yol() / "elle.deb";
  std::ofstream(yol) << "elle konmus";
  Guncelleyici g(ayari());
  // The .deb ending alone is not enough: kur() accepts a file that this updater downloaded and
  // verified. Nothing is registered, so the call after it has no work to do.
  EXPECT_EQ(g.kur(yol), Kurulum::Baslatilamadi);
  g.bekleyen_kurulumu_calistir();
  EXPECT_TRUE(calisan.empty());
  EXPECT_TRUE(fs::exists(yol));  // bu programın indirmediği dosyaya dokunulmaz
}

}  // namespace
}  // namespace morvadelin::update::test
