// Sessiz sayfa okuyucuları sahte pencere ağacı, belge ve UI Automation üstünde: kaynak seçimi,
// eski tarayıcının aday kuralları, Edge pencere keşfi, sözde HTML'in ayrıştırıcıdan geçişi ve
// işçinin tempo çizelgesi sahte saatle.
#include "capture/sayfa_okuyucu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "capture/recete.h"
#include "core/gunluk.h"
#include "destek/gecici.h"
#include "destek/ortam.h"

namespace morvadelin::capture {
namespace {

const std::string kTetik(MEDULA_TETIK);
constexpr pid_t kBiz = 100, kEczanem = 200;

// Yazılabilir pencere ağacı: her pencere sınıfı, başlığı, görünürlüğü, süreci, alanı ve altlarıyla.
struct SahteAgac : PencereAgaci {
  struct P {
    P(std::string s = {}, std::string b = {}, bool g = true, pid_t i = kEczanem, std::uint64_t a = 0)
        : sinif(std::move(s)), baslik(std::move(b)), gorunur(g), pid(i), alan(a) {}
    std::string sinif, baslik;
    bool gorunur = true;
    pid_t pid = kEczanem;
    std::uint64_t alan = 0;
    std::vector<PencereNo> altlar;
    bool var = true;
  };
  std::map<PencereNo, P> p;
  std::vector<PencereNo> ustler;
  int ust_sorgu = 0;
  bool ust_hata = false;

  std::vector<PencereNo> ust_pencereler() override {
    ++ust_sorgu;
    if (ust_hata) throw std::runtime_error("EnumWindows");
    return ustler;
  }
  std::vector<PencereNo> alt_pencereler(PencereNo u) override { return p[u].altlar; }
  bool gorunur(PencereNo h) override { return p[h].gorunur; }
  bool var_mi(PencereNo h) override { return p.contains(h) && p[h].var; }
  pid_t pid(PencereNo h) override { return p[h].pid; }
  std::string sinif(PencereNo h) override { return p[h].sinif; }
  std::string baslik(PencereNo h) override { return p[h].baslik; }
  std::uint64_t istemci_alani(PencereNo h) override { return p[h].alan; }

  void ust(PencereNo h, P d) {
    ustler.push_back(h);
    p[h] = std::move(d);
  }
  void alt(PencereNo u, PencereNo h, P d) {
    p[u].altlar.push_back(h);
    p[h] = std::move(d);
  }
};

struct SahteBelge : EskiBelge {
  bool hazir = true;
  int hazirlama = 0;
  std::map<PencereNo, std::string> sayfa;
  std::vector<PencereNo> okunan;
  bool hazirla() override {
    ++hazirlama;
    return hazir;
  }
  std::string govde_html(PencereNo h) override {
    okunan.push_back(h);
    return sayfa[h];
  }
};

std::string medula(const std::string& ek = "") { return "<div id=f:t15>ALİ</div>" + ek; }

TEST(KaynakSecimi, TetikSayfasiOneGecer) {
  struct Satir {
    const char* ad;
    std::string ie, wv;
    PencereNo wv_hwnd;
    std::string beklenen, kaynak;
    PencereNo hwnd;
    bool wv_soruldu;
  };
  const std::string a = medula(" eski"), b = medula(" edge");
  const Satir tablo[] = {
      {"ikisinde de tetik", a + kTetik, b + kTetik, 9, a + kTetik, "ie", 1, false},
      {"yalnız Edge'de tetik", a, b + kTetik, 9, b + kTetik, "wv", 9, true},
      {"ikisinde de tetik yok", a, b, 9, a, "ie", 1, true},
      {"Edge boş", a, "", 9, a, "ie", 1, true},
      {"eski boş, Edge tetiksiz", "", b, 9, b, "wv", 9, true},
      {"eski boş, Edge penceresi 0", "", b, 0, b, "wv", 1, true},
      {"ikisi de boş", "", "", 9, "", "ie", 1, true},
      {"tetik başka harf biçiminde", a, b + "hastanın eczaneye ödemesi gereken toplam tutar", 9, a, "ie", 1, true},
      {"tetik Türkçe harfsiz", a, b + "Hastanin eczaneye odemesi gereken toplam tutar", 9, a, "ie", 1, true},
  };
  for (const auto& s : tablo) {
    OtoDurum oto;
    oto.hwnd = 1;
    bool soruldu = false;
    const auto sonuc = medula_sayfasi(
        oto, [&] { return s.ie; },
        [&] {
          soruldu = true;
          return s.wv;
        },
        [&] { return s.wv_hwnd; });
    EXPECT_EQ(sonuc, s.beklenen) << s.ad;
    EXPECT_EQ(oto.kaynak, s.kaynak) << s.ad;
    EXPECT_EQ(oto.hwnd, s.hwnd) << s.ad;
    EXPECT_EQ(soruldu, s.wv_soruldu) << s.ad;
  }
}

TEST(EskiOkuyucu, UygunSayfa) {
  const std::pair<std::string, bool> tablo[] = {
      {"", false},
      {"<b>medula</b>", true},
      {"MeDuLa", true},
      {"<span id=f:t15>", true},
      {"<SPAN ID=F:T15>", false},  // kimlik yalnız yazıldığı gibi
      {"Medüla", false},
  };
  for (const auto& [sayfa, uygun] : tablo) EXPECT_EQ(medula_uygun(sayfa), uygun) << sayfa;
}

// Eczane programının iki üst penceresi (biri gizli), kendi penceremiz; gömülü tarayıcılarıyla.
class EskiOkuyucuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    agac.ust(1, {"Eczanem", "Eczanem", true, kEczanem});
    agac.alt(1, 11, {"Internet Explorer_Server", "", true, kEczanem, 100});
    agac.alt(1, 12, {"Internet Explorer_Server", "", true, kEczanem, 500});
    agac.alt(1, 13, {"internet explorer_server", "", true, kEczanem, 900});  // harf biçimi farklı
    agac.ust(2, {"Gizli", "", false, kEczanem});
    agac.alt(2, 21, {"Internet Explorer_Server", "", true, kEczanem, 900});
    agac.ust(3, {"Morvadelin", "", true, kBiz});
    agac.alt(3, 31, {"Internet Explorer_Server", "", true, kBiz, 900});
    for (PencereNo h : {11, 12, 13, 21, 31}) belge.sayfa[h] = medula(kTetik);
  }
  SahteAgac agac;
  SahteBelge belge;
  EskiOkuyucu ok{agac, belge, kBiz};
};

TEST_F(EskiOkuyucuTest, KurulamazsaHepBosVeBirKezDenenir) {
  belge.hazir = false;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ok.medula_sayfasi_ie(), "");
    EXPECT_EQ(ok.sayfa_html(11), "");
  }
  EXPECT_EQ(belge.hazirlama, 1);
  EXPECT_EQ(ok.durum().hazir, false);
  EXPECT_EQ(agac.ust_sorgu, 0);
}

TEST_F(EskiOkuyucuTest, TamTaramaKendiVeGizliPencereleriOkumazBuyukAlanOnce) {
  EXPECT_EQ(ok.gomulu_tarayicilar(1), (std::vector<PencereNo>{12, 11}));
  agac.p[11].alan = 500;  // eşit alanda büyük numara önce
  EXPECT_EQ(ok.gomulu_tarayicilar(1), (std::vector<PencereNo>{12, 11}));
  agac.p[11].alan = 100;

  EXPECT_EQ(ok.medula_sayfasi_ie(), medula(kTetik));
  EXPECT_EQ(belge.okunan, (std::vector<PencereNo>{12}));
  EXPECT_EQ(ok.durum().hwnd, 12u);
  EXPECT_EQ(ok.durum().adaylar, (std::vector<PencereNo>{12, 11}));
  EXPECT_EQ(ok.durum().tur, 0);
}

TEST_F(EskiOkuyucuTest, BilinenPencerelerdeTetikAranirTetiksizdeHerBesinciCagridaTarama) {
  belge.sayfa[12] = medula(" liste");
  belge.sayfa[11] = medula(kTetik);
  ok.durum().adaylar = {12, 11};
  EXPECT_EQ(ok.medula_sayfasi_ie(), medula(kTetik));
  EXPECT_EQ(ok.durum().hwnd, 11u);
  EXPECT_EQ(ok.durum().tur, 0);
  EXPECT_EQ(agac.ust_sorgu, 0);

  belge.sayfa[11] = medula(" başka");
  std::vector<int> taramalar;
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(ok.medula_sayfasi_ie(), medula(" liste")) << i;
    taramalar.push_back(agac.ust_sorgu);
  }
  EXPECT_EQ(taramalar, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
}

TEST_F(EskiOkuyucuTest, KapananBilinenPencereAtlanirListedeKalir) {
  ok.durum().adaylar = {99, 12};
  agac.p[99] = {"Internet Explorer_Server", "", true, kEczanem, 1};
  agac.p[99].var = false;
  EXPECT_EQ(ok.medula_sayfasi_ie(), medula(kTetik));
  EXPECT_EQ(belge.okunan, (std::vector<PencereNo>{12}));
  EXPECT_EQ(ok.durum().adaylar, (std::vector<PencereNo>{99, 12}));
}

TEST_F(EskiOkuyucuTest, HicSayfaYoksaHerCagriTararVeEskiDurumKalir) {
  for (auto& [h, s] : belge.sayfa) s = "<p>bos</p>";
  ok.durum().adaylar = {12};
  ok.durum().hwnd = 12;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ok.medula_sayfasi_ie(), "");
  EXPECT_EQ(agac.ust_sorgu, 3);
  EXPECT_EQ(ok.durum().adaylar, (std::vector<PencereNo>{12}));
  EXPECT_EQ(ok.durum().hwnd, 12u);
  agac.ust_hata = true;  // numaralandırma hatası yedeği (burada boş) verir
  EXPECT_EQ(ok.medula_sayfasi_ie(), "");
}

TEST(WebviewAdaylar, OncelikVeSiraKurallari) {
  SahteAgac a;
  const std::string cw = "Chrome_WidgetWin_1";
  a.ust(1, {"Eczanem", "Eczanem"});
  a.alt(1, 40, {cw, "Medula Eczane", false});  // gizli gömülü
  a.alt(1, 30, {cw, "MEDULA ECZANE"});          // görünür gömülü
  a.alt(1, 20, {cw, "meDula"});                 // görünür gömülü
  a.alt(1, 25, {"Chrome_RenderWidgetHostHWND", "Medula"});
  a.alt(1, 26, {cw, std::string(122, 'x') + "medula"});  // 127. karakterden sonra biter
  a.alt(1, 27, {cw, std::string(121, 'x') + "medula"});  // tam 127 karakter
  a.ust(5, {cw, "Medula - Tarayıcı"});                   // tarayıcının kendi penceresi
  a.alt(5, 51, {cw, "Medula"});                          // onun altı aranmaz
  a.ust(6, {"Chrome_WidgetWin_0", "Medula"});
  a.alt(6, 61, {cw, "Medula"});
  a.ust(7, {"Gizli", "", false});
  a.alt(7, 71, {cw, "Medula"});
  a.ust(8, {"Morvadelin", "", true, kBiz});
  a.alt(8, 81, {cw, "Medula"});
  a.ust(3, {cw, "Medula"});  // ikinci tarayıcı penceresi, numarası küçük
  EXPECT_EQ(webview_adaylar(a, kBiz), (std::vector<PencereNo>{20, 27, 30, 40, 3, 5}));
  a.ust_hata = true;
  EXPECT_TRUE(webview_adaylar(a, kBiz).empty());
}

// ---------------------------------------------------------------- sözde HTML

std::optional<UiaOgesi> og(int tur, std::string kimlik, std::string ad, std::string deger = "") {
  return UiaOgesi{tur, std::move(kimlik), std::move(ad), std::move(deger)};
}

// Bir Edge reçete sayfasının öğeleri: etiketler, alanlar, iki ilaç satırı ve tutar satırı.
std::vector<std::optional<UiaOgesi>> recete_ogeleri() {
  return {
      og(UIA_YAZI, "", "Reçete No:"),
      og(UIA_KUME, "", "3KX7Q21"),
      og(UIA_YAZI, "", "Reçete Sahibi Adı/Soy."),
      og(UIA_KUME, "", "AYŞE GÜL"),
      og(UIA_KUME, "", "IŞIKÇI"),
      og(UIA_EDIT, "f:t18", "", "10000000146"),
      og(UIA_EDIT, "f:tbl1:0:t1", "", "8699514090016"),
      og(UIA_EDIT, "f:tbl1:0:t2", "", "2"),
      og(UIA_EDIT, "f:tbl1:0:t4", "", "1"),
      og(UIA_COMBO, "f:tbl1:0:m1", "", "Günde"),
      og(UIA_HUCRE, "", "PAROL 500 MG 20 TABLET"),
      og(UIA_EDIT, "f:tbl1:1:t1", "", "8699536090118"),
      og(UIA_EDIT, "f:tbl1:1:t2", "", "1"),
      og(UIA_HUCRE, "f:tbl1:1:t4", "", ""),
      og(UIA_HUCRE, "", ":"),
      og(UIA_HUCRE, "", "AUGMENTIN BID 1000 MG"),
      og(UIA_YAZI, "", kTetik + ":"),
      og(UIA_YAZI, "", "12,50"),
  };
}

TEST(SozdeHtml, AyristiricidanGecer) {
  const std::string html = sozde_html(recete_ogeleri());
  EXPECT_TRUE(tetik_var(html));
  EXPECT_EQ(html.find('\n'), std::string::npos);
  const Recete r = recete_parse(html);
  EXPECT_EQ(r.hasta, "AYŞE GÜL IŞIKÇI");
  EXPECT_EQ(r.tc, "10000000146");
  EXPECT_EQ(r.recete_no, "3KX7Q21");
  EXPECT_EQ(r.hasta_pay, "12,50");
  ASSERT_EQ(r.ilaclar.size(), 2u);
  EXPECT_EQ(r.ilaclar[0], (IlacSatiri{"8699514090016", "2", "", "1", "Günde", "PAROL 500 MG 20 TABLET"}));
  EXPECT_EQ(r.ilaclar[1].ad, "AUGMENTIN BID 1000 MG");
}

TEST(SozdeHtml, KacisVeSatirSonu) {
  // Tırnaklar "’", köşeli ayraçlar boşluk; değerdeki satır sonu boşluk olur ki değer boş okunmasın.
  const std::vector<std::optional<UiaOgesi>> o = {
      og(UIA_EDIT, "f:t18", "", "10\"00'0<1>"),
      og(UIA_EDIT, "f:tbl1:0:t1", "", "869\n9514"),
      og(UIA_EDIT, "f:tbl1:0:t2", "", "1\r\n"),
      og(UIA_COMBO, "f:tbl1:0:m1", "", ""),
      og(UIA_EDIT, "", "", "kimliksiz"),
      og(UIA_YAZI, "", "a & b\nc"),
  };
  const std::string html = sozde_html(o);
  EXPECT_EQ(html,
            "<body title=\"MEDULA\"><input name=\"f:t18\" value=\"10’00’0 1 \">"
            "<input name=\"f:tbl1:0:t1\" value=\"869 9514\"><input name=\"f:tbl1:0:t2\" value=\"1 \">"
            "<select name=\"f:tbl1:0:m1\"><option selected></option></SELECT><p>a & b\nc</p></body>");
  const Recete r = recete_parse(html);
  EXPECT_EQ(r.tc, "10’00’0 1");
  ASSERT_EQ(r.ilaclar.size(), 1u);
  EXPECT_EQ(r.ilaclar[0].barkod, "869 9514");
  EXPECT_EQ(r.ilaclar[0].periyot, "");
}

TEST(SozdeHtml, EtiketKurallari) {
  struct Satir {
    const char* ad;
    std::vector<std::optional<UiaOgesi>> ogeler;
    std::string parca;  // sayfanın gövdesi (açılış ile paragraf arası)
  };
  const Satir tablo[] = {
      {"tek küme adı: yedi içinde ilk hücre ya da küme",
       {og(UIA_YAZI, "", " Reçete Sahibi Adı/Soy. "), og(UIA_HUCRE, "", " : "), og(UIA_KUME, "", "ALİ"),
        og(UIA_HUCRE, "", "VELİ")},
       "<span id=\"f:t15\">ALİ</span>"},
      {"ikinci küme yedi öğenin ötesinde",
       {og(UIA_YAZI, "", "Reçete Sahibi Adı/Soy."), og(UIA_KUME, "", "A"), og(UIA_YAZI, "", "1"),
        og(UIA_YAZI, "", "2"), og(UIA_YAZI, "", "3"), og(UIA_YAZI, "", "4"), og(UIA_YAZI, "", "5"),
        og(UIA_YAZI, "", "6"), og(UIA_KUME, "", "B")},
       "<span id=\"f:t15\">A</span>"},
      {"sayfanın kendi f:t15'i etiket kuralını durdurur",
       {og(UIA_HUCRE, "f:t15", "X"), og(UIA_YAZI, "", "Reçete Sahibi Adı/Soy."), og(UIA_KUME, "", "A"),
        og(UIA_KUME, "", "B")},
       ""},
      {"iki nokta ile biten numara yazılmaz, sonraki etiket denenmez",
       {og(UIA_YAZI, "", "Reçete No:"), og(UIA_KUME, "", "Tarih:"), og(UIA_YAZI, "", "Reçete No:"),
        og(UIA_KUME, "", "3KX")},
       ""},
      {"numara iki öğe içinde",
       {og(UIA_YAZI, "", "Reçete No:"), og(UIA_YAZI, "", "x"), og(UIA_YAZI, "", "y"), og(UIA_KUME, "", "3KX")},
       ""},
      {"onuncu satırın adı yazılmaz",
       {og(UIA_EDIT, "f:tbl1:10:t4", "", "1"), og(UIA_HUCRE, "", "İLAÇ"), og(UIA_HUCRE, "f:tbl1:9:t4", ""),
        og(UIA_YAZI, "", "a"), og(UIA_HUCRE, "", "DOKUZ")},
       "<input name=\"f:tbl1:10:t4\" value=\"1\"><span id=\"f:tbl1:9:t6\">DOKUZ</span>"},
  };
  for (const auto& s : tablo) {
    std::string html = sozde_html(s.ogeler);
    const std::string bas = "<body title=\"MEDULA\">";
    ASSERT_TRUE(html.starts_with(bas)) << s.ad;
    html = html.substr(bas.size(), html.find("<p>") - bas.size());
    EXPECT_EQ(html, s.parca) << s.ad;
  }
  EXPECT_EQ(sozde_html({}), "<body title=\"MEDULA\"><p></p></body>");
}

TEST(SozdeHtml, UcOkunamayanOgeSayfaVerirDortVermez) {
  auto o = recete_ogeleri();
  for (int i = 0; i < 3; ++i) o.push_back(std::nullopt);
  EXPECT_EQ(recete_parse(sozde_html(o)).hasta, "AYŞE GÜL IŞIKÇI");
  o.insert(o.begin(), std::nullopt);
  EXPECT_EQ(sozde_html(o), "");
}

// ---------------------------------------------------------------- işçi ve tempo

// Her pencerenin yoklaması ve öğeleri test elinde; kaç kez okunduğu sayılır.
struct SahteUia : UiaIstemcisi {
  struct Sayfa {
    bool belge = true, yoklama_hata = false, okuma_hata = false, mesgul = false;
    std::string adres = "https://medula/recete", baslik = "Medula Eczane";
    std::vector<std::optional<UiaOgesi>> ogeler;
  };
  std::map<PencereNo, Sayfa> s;
  std::map<PencereNo, int> okuma;
  std::optional<Yoklama> yokla(PencereNo h) override {
    auto& p = s[h];
    if (p.yoklama_hata) throw std::runtime_error("FindFirst");
    if (!p.belge) return std::nullopt;
    return Yoklama{p.adres, p.baslik, p.mesgul};
  }
  std::vector<std::optional<UiaOgesi>> ogeler(PencereNo h) override {
    ++okuma[h];
    if (s[h].okuma_hata) throw std::runtime_error("FindAllBuildCache");
    return s[h].ogeler;
  }
};

struct SahteKurucu : UiaKurucu {
  bool hata = false;
  int kurulum = 0;
  std::unique_ptr<UiaIstemcisi> kur() override {
    ++kurulum;
    if (hata) throw std::runtime_error("CUIAutomation yok");
    return std::make_unique<SahteUia>();
  }
};

std::vector<std::optional<UiaOgesi>> sayfa(bool tetik, const std::string& ad = "ALİ") {
  std::vector<std::optional<UiaOgesi>> o = {og(UIA_YAZI, "", "Reçete Sahibi Adı/Soy."), og(UIA_KUME, "", ad)};
  if (tetik) o.push_back(og(UIA_YAZI, "", kTetik));
  return o;
}

// Sahte saatler (duvar ve sabit aynı adımla ilerler) ve eczane programının iki gömülü Edge görünümü.
class EdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    agac.ust(1, {"Eczanem", "Eczanem"});
    agac.alt(1, 10, {"Chrome_WidgetWin_1", "Medula Eczane"});
    ua.s[10].ogeler = sayfa(true);
  }
  void ilerle(double sn) { t += sn; }
  // Ana iş parçacığının isteği ve işçinin bir turu; uyunacak süre kadar saat ilerler.
  double tur() {
    ok.webview_sayfasi();
    const double uyku = ok.tur(ua);
    ilerle(uyku);
    return uyku;
  }

  double t = 1000.0;
  SahteAgac agac;
  SahteUia ua;
  SahteKurucu kurucu;
  std::vector<std::function<void()>> baslatilan;
  WebviewOkuyucu ok{agac, kurucu,
                    WvSaatler{[this] { return t + 5e8; }, [this] { return t; }, [this](double sn) { ilerle(sn); }},
                    [this](std::function<void()> fn) { baslatilan.push_back(std::move(fn)); }, kBiz};
};

TEST_F(EdgeTest, IlkIstekBosDonerTekIsciBaslatir) {
  EXPECT_EQ(ok.webview_sayfasi(), "");
  EXPECT_EQ(ok.webview_sayfasi(), "");
  EXPECT_EQ(baslatilan.size(), 1u);
  EXPECT_TRUE(ok.durum().isci());
}

TEST_F(EdgeTest, KurulumHatasi30SnBeklerVeGunlugeYazar) {
  test::GeciciKlasor klasor;
  test::Ortam ortam;
  ortam.gunluk(klasor.yol() / "morvadelin.log");
  kurucu.hata = true;
  ok.webview_sayfasi();
  ASSERT_EQ(baslatilan.size(), 1u);
  baslatilan[0]();  // kurulum başarısız: işçi biter
  EXPECT_FALSE(ok.durum().isci());
  EXPECT_EQ(ok.durum().uia_hata(), "CUIAutomation yok");
  ilerle(30.0);
  ok.webview_sayfasi();
  EXPECT_EQ(baslatilan.size(), 1u);
  ilerle(0.01);
  ok.webview_sayfasi();
  EXPECT_EQ(baslatilan.size(), 2u);
  std::ifstream f(klasor.yol() / "morvadelin.log");
  const std::string gunluk((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(gunluk.find("[medula]  UI Automation hazirlanamadi"), std::string::npos) << gunluk;
}

TEST_F(EdgeTest, KararliSayfaninCizelgesi) {
  // İlk yoklama değişiklik sayılır: 1,5 sn durulmadan çizilmez. Bulunamayan turdan sonra 4 sn uyunur,
  // yayımlayan turdan sonra 1 sn; çizim 2,5 sn içinde yeniden kullanılır.
  std::vector<double> uykular;
  std::vector<int> okumalar;
  for (int i = 0; i < 6; ++i) {
    uykular.push_back(tur());
    okumalar.push_back(ua.okuma[10]);
  }
  EXPECT_EQ(uykular, (std::vector<double>{4.0, 1.0, 1.0, 1.0, 1.0, 1.0}));
  EXPECT_EQ(okumalar, (std::vector<int>{0, 1, 1, 1, 2, 2}));
  EXPECT_TRUE(tetik_var(ok.durum().html()));
  EXPECT_EQ(ok.durum().hwnd(), 10u);
  EXPECT_FALSE(ok.durum().tutuluyor());
  const auto son = ok.durum().son_tur();
  ASSERT_TRUE(son);
  EXPECT_EQ(son->aday, 1u);
  EXPECT_TRUE(son->tetik);
}

TEST_F(EdgeTest, TempoKurallari) {
  // Tek pencerenin okuması, 0,5 sn'lik adımlarla: her adımda dönen sayfa boş mu.
  auto adimlar = [&](int n, double adim = 0.5) {
    std::string iz;
    for (int i = 0; i < n; ++i) {
      iz += ok.tempolu(ua, 10).empty() ? '.' : '#';
      ilerle(adim);
    }
    return iz;
  };
  EXPECT_EQ(adimlar(5), "...##");  // 1,5 sn sonra çizilir
  ua.s[10].adres = "https://medula/kaydet";  // imza değişti
  EXPECT_EQ(adimlar(5), "...##");

  // Meşgul sayfa: 8 sn'yi geçip son meşgul-takılı-değil yoklamadan 1,5 sn sonra, ~9,5 sn'de çizilir.
  ua.s[10].mesgul = true;
  const std::string iz = adimlar(22);
  EXPECT_EQ(iz.find('#'), 19u) << iz;

  ua.s[10].mesgul = false;
  ua.s[10].ogeler.assign(4, std::nullopt);  // çizim boş döner: 1,5 sn sonra yeniden
  ua.s[10].adres = "boş";
  adimlar(3);
  const int once = ua.okuma[10];
  EXPECT_EQ(adimlar(4), "....");
  EXPECT_EQ(ua.okuma[10] - once, 2);

  ua.s[10].ogeler = sayfa(false);
  ua.s[10].okuma_hata = true;  // çizim hatası: 5 sn dinlenme
  ilerle(2.0);
  EXPECT_EQ(ok.tempolu(ua, 10), "");
  EXPECT_TRUE(ok.durum().okuma_hata());
  const double mola = ok.hal().at(10).mola;
  EXPECT_DOUBLE_EQ(mola, t + WV_MOLA);
  ua.s[10].okuma_hata = false;
  ua.s[10].belge = false;  // belgesiz pencere: 3 sn
  ilerle(WV_MOLA);
  EXPECT_EQ(ok.tempolu(ua, 10), "");
  EXPECT_DOUBLE_EQ(ok.hal().at(10).mola, t + 3.0);
  ua.s[10].belge = true;
  ua.s[10].yoklama_hata = true;  // yoklama hatası: 5 sn, okumanın başından
  ilerle(3.0);
  EXPECT_EQ(ok.tempolu(ua, 10), "");
  EXPECT_DOUBLE_EQ(ok.hal().at(10).mola, t + WV_MOLA);
}

TEST_F(EdgeTest, CanliPencerelerinKayitlariSilinmezKapananlarinkiSilinir) {
  for (PencereNo h = 100; h < 142; ++h) {
    agac.p[h] = {};
    ok.tempolu(ua, h);
  }
  ok.tempolu(ua, 10);
  EXPECT_EQ(ok.hal().size(), 43u);
  agac.p[100].var = false;
  ok.tempolu(ua, 10);
  EXPECT_EQ(ok.hal().size(), 42u);
  EXPECT_FALSE(ok.hal().contains(100));
}

TEST_F(EdgeTest, IkiAdaydanTetikliOlanYayimlanir) {
  agac.alt(1, 20, {"Chrome_WidgetWin_1", "Medula Eczane"});
  ua.s[10].ogeler = sayfa(false, "LİSTE");
  ua.s[20].ogeler = sayfa(true);
  tur();
  tur();
  EXPECT_EQ(ok.durum().hwnd(), 20u);
  EXPECT_TRUE(tetik_var(ok.durum().html()));
  ua.s[20].ogeler = sayfa(false, "ÖTEKİ");
  ua.s[20].adres = "x";
  ilerle(4.0);
  tur();  // ikisi de tetiksiz (tutma süresi geçti): aday sırasıyla ilk dolu sayfa
  EXPECT_EQ(ok.durum().hwnd(), 10u);
  EXPECT_EQ(recete_parse(ok.durum().html()).hasta, "LİSTE");
}

TEST_F(EdgeTest, TutmaSureleri) {
  tur();
  tur();  // tetik sayfası yayımlandı
  const double yayim = t - 1.0;
  // Aynı pencerede tetiksiz sayfa: yayımdan 4 sn geçene dek tetik sayfası tutulur.
  ua.s[10].ogeler = sayfa(false, "LİSTE");
  ua.s[10].adres = "liste";
  struct Iz {
    double an;
    bool tetik, tutuluyor;
  };
  std::vector<Iz> iz;
  while (t - yayim < 8) {
    const double an = t - yayim;
    tur();
    iz.push_back({an, tetik_var(ok.durum().html()), ok.durum().tutuluyor()});
  }
  for (const auto& i : iz) {
    if (i.an < 4) {
      EXPECT_TRUE(i.tetik && i.tutuluyor) << i.an;
    } else if (i.an >= 4.5) {
      EXPECT_FALSE(i.tetik || i.tutuluyor) << i.an;
    }
  }

  // Bütün pencereler kaybolur: son sayfa 6 sn tutulur, sonra temizlenir ve 4 sn'de bir bakılır.
  const double son = t - 1.0;
  agac.p[1].altlar.clear();
  std::vector<std::pair<double, double>> uykular;
  while (t - son < 12) {
    const double an = t - son;
    uykular.emplace_back(an, tur());
    if (an < 6) {
      EXPECT_TRUE(ok.durum().tutuluyor()) << an;
      EXPECT_FALSE(ok.durum().html().empty()) << an;
    }
  }
  EXPECT_EQ(uykular.back().second, 4.0);
  EXPECT_EQ(ok.durum().html(), "");
  EXPECT_EQ(ok.durum().hwnd(), 0u);
  EXPECT_FALSE(ok.durum().tutuluyor());
}

TEST_F(EdgeTest, OnBesSnIstekYoksaBosalirVeIlkEtkinTurdaGeriGelir) {
  tur();
  tur();
  ASSERT_FALSE(ok.durum().html().empty());
  ilerle(15.5);
  EXPECT_EQ(ok.tur(ua), 2.0);  // istek yok: boşaltılır, 2 sn uyunur
  EXPECT_EQ(ok.durum().html(), "");
  EXPECT_EQ(ok.durum().hwnd(), 10u);
  EXPECT_EQ(ok.webview_sayfasi(), "");
  tur();  // sayfa değişmemiş: hemen yayımlanır
  EXPECT_TRUE(tetik_var(ok.durum().html()));
}

TEST(LinuxOkuyuculari, YoklugunuBirKezYazarSayfaVermez) {
  test::GeciciKlasor klasor;
  test::Ortam ortam;
  ortam.gunluk(klasor.yol() / "morvadelin.log");
  auto ok = linux_okuyuculari();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ok->medula_sayfasi(), "");
  std::ifstream f(klasor.yol() / "morvadelin.log");
  std::vector<std::string> satirlar;
  for (std::string s; std::getline(f, s);) satirlar.push_back(s);
  ASSERT_EQ(satirlar.size(), 2u);
  EXPECT_NE(satirlar[0].find("Eski tarayıcı belge okuyucusu bu sistemde yok"), std::string::npos);
  EXPECT_NE(satirlar[1].find("UI Automation bu sistemde yok"), std::string::npos);
  EXPECT_EQ(ok->eski().durum().kaynak, "ie");
}

}  // namespace
}  // namespace morvadelin::capture
