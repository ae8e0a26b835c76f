// Ana sayfa gerçek Tk üzerinde: haklara göre kurulan parçalar, veri damgasıyla tazeleme, kartların ve
// kutuların yazıları, ilk on listelerinin dönemleri ve boyutlanması, ipucu ve imleç kuralı.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "core/metin.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "destek/uctan_uca.h"
#include "home/ana_sayfa.h"
#include "ui/kart.h"
#include "ui/ikon.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::home {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Kabuğun ana sayfaya söyledikleri: öndeki sayfa ve bir pencerenin hangi sayfada durduğu.
struct SahteUyg : ui::Uygulama {
  using ui::Uygulama::Uygulama;
  std::optional<std::string> simdi = "ana";
  std::string ana_yol;
  std::optional<std::string> ae_sayfa_simdi() const override { return simdi; }
  std::optional<std::string> ae_sayfasi(const std::string& yol) const override {
    if (yol == ana_yol || yol.rfind(ana_yol + ".", 0) == 0) return "ana";
    return std::nullopt;
  }
};

// Okumaların gördüğü deyimler (arka plandaki iş parçacığından yazılır).
struct DeyimIzi {
  std::mutex m;
  std::vector<std::string> deyimler;
  int baglanti = 0;
  bool var(std::string_view parca) {
    std::lock_guard k(m);
    for (const auto& d : deyimler)
      if (d.find(parca) != std::string::npos) return true;
    return false;
  }
  void sifirla() {
    std::lock_guard k(m);
    deyimler.clear();
  }
  int baglantilar() {
    std::lock_guard k(m);
    return baglanti;
  }
};

int izle(unsigned, void* ctx, void*, void* x) {
  auto* iz = static_cast<DeyimIzi*>(ctx);
  std::lock_guard k(iz->m);
  iz->deyimler.emplace_back(static_cast<const char*>(x));
  return 0;
}

class AnaSayfaTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    data::db_hazirla();
    ikonlar = std::make_unique<ui::IkonOnbellegi>(*y, [] { return core::yollar().SD; });
    cubuk = std::make_unique<ui::UstCubukUygulamasi>(*y, *ikonlar);
    sahte.sayfalar.cubuk = cubuk.get();
    uyg = std::make_unique<SahteUyg>(*y);
    y->cagir({"wm", "geometry", ".", "1600x960+0+0"});
    y->cagir({"wm", "deiconify", "."});
    bekle([&] { return tk::Widget::kok(*y).winfo_ismapped(); });
    sayfa_kur();
  }
  void TearDown() override {
    sayfa.reset();
    uyg.reset();
    cubuk.reset();
    ikonlar.reset();
    GuiTest::TearDown();
  }
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }

  void sayfa_kur(std::shared_ptr<AnaParcalar> parcalar = nullptr) {
    sayfa = std::make_unique<AnaSayfa>(sahte.hizmetler(), *uyg, std::move(parcalar));
    sayfa->baglan = [this] {
      data::Baglanti con = data::db_baglan();
      sqlite3_trace_v2(con.ham(), SQLITE_TRACE_STMT, izle, &iz);
      std::lock_guard k(iz.m);
      ++iz.baglanti;
      return con;
    };
    sayfa->damga = [this] { return damga; };
    sayfa->bugun = [] { return year_month_day{year(2027), January, day(15)}; };
  }
  // Kök pencereye boy verir ve pencere yöneticisi onu uygulayana dek bekler: yüklü makinede yeni boy
  // `update`ten sonra gelebilir; o arada çizilen kart küçük pencerenin satır sayısıyla kalırdı.
  void boyutlandir(const std::string& geo) {
    y->cagir({"wm", "geometry", ".", tk::Obj(geo)});
    const int w = std::stoi(geo), h = std::stoi(geo.substr(geo.find('x') + 1));
    EXPECT_TRUE(bekle([&] {
      y->guncelle();
      const auto k = tk::Widget::kok(*y);
      return k.winfo_width() == w && k.winfo_height() == h;
    })) << geo;
  }
  void cerceve_kur() {
    if (cerceve.gecerli()) cerceve.yasiyorsa([&] { cerceve.destroy(); });
    cerceve = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-bg", tk::Obj(ui::UygRenk::P_NAVY)}});
    cerceve.pack({{"-fill", "both"}, {"-expand", 1}});
    uyg->ana_yol = cerceve.yol();
  }
  // Çizer ve arka plandaki okumanın yazılmasını bekler.
  void ciz(bool zorla) {
    sayfa->ciz(cerceve, zorla);
    bitir();
  }
  void bitir() {
    // Binlerce askının ilk okuması temizleyicilerle yüklü makinede saniyeler sürer (yük ~40'ta 1234
    // satır ~4 sn): okumanın bitişi beklenir.
    EXPECT_TRUE(bekle([&] {
      sahte.zamanlama.gonderilenleri_calistir();
      return !sayfa->okuyor();
    }, 30000));
    y->guncelle();
    y->cagir({"update"});
  }
  void calistir(data::Sql sql) {
    data::Baglanti con = data::db_baglan();
    con.calistir(sql);
    con.commit();
  }
  std::string parca(std::string_view ad) {
    return bul([&](const std::string& w) { return w.size() > ad.size() + 1 && w.ends_with("." + std::string(ad)); },
               cerceve.yol());
  }
  // İlk on kartının kullanıcının gördüğü satırları (sıra, ad, sayı), yukarıdan aşağı; gizli satırlar yok.
  std::vector<std::array<std::string, 3>> lider_satirlari(const std::string& tur) {
    std::vector<std::array<std::string, 3>> v;
    const std::string cv = sayfa->lider_tuvali(tur);
    if (cv.empty()) return v;
    for (int r = 0; r < 10; ++r) {
      std::array<std::string, 3> satir;
      bool gorunur = false;
      for (int i = 0; i < 3; ++i) {
        const char* tur_etiketi = i == 0 ? "sira" : i == 1 ? "ad" : "sayi";
        for (const auto& id : y->cagir({cv, "find", "withtag", tk::Obj("r" + std::to_string(r) + "&&" + tur_etiketi)}).metinler()) {
          satir[static_cast<size_t>(i)] = y->cagir({cv, "itemcget", tk::Obj(id), "-text"}).metin();
          gorunur = gorunur || y->cagir({cv, "itemcget", tk::Obj(id), "-state"}).metin() != "hidden";
        }
      }
      if (gorunur) v.push_back(satir);
    }
    return v;
  }
  // Kartın görünen bir hücresinde tam olarak bu yazı var mı.
  bool lider_yazisi(const std::string& tur, const std::string& metin) {
    for (const auto& s : lider_satirlari(tur))
      for (const auto& h : s)
        if (h == metin) return true;
    return false;
  }
  // Satırdaki kartların başlıkları, sütun sırasıyla, ve her kartın sol boşluğu.
  std::vector<std::pair<std::string, std::string>> satir(const std::string& yol,
                                                         const std::set<std::string>& basliklar) {
    std::vector<std::pair<std::string, std::string>> v;
    if (yol.empty()) return v;
    const auto cocuklar = tk::Widget(*y, yol).winfo_children();
    std::map<int, std::pair<std::string, std::string>> sutunlar;
    for (const auto& k : cocuklar) {
      std::string b;
      for (const auto& m : kart_yazilari(k.yol()))
        if (b.empty() && basliklar.count(m)) b = m;
      const std::string bilgi = y->cagir({"grid", "info", k.yol()}).metin();
      const int sutun = std::stoi(y->cagir({"dict", "get", tk::Obj(bilgi), "-column"}).metin());
      sutunlar[sutun] = {b,
                         y->cagir({"dict", "get", tk::Obj(bilgi), "-padx"}).metin()};
    }
    for (auto& [_, p] : sutunlar) v.push_back(p);
    return v;
  }

  // Satırda başlığı çizili kart ya da kutu (satırın doğrudan çocuğu olan tuval); yoksa "".
  std::string ozet_karti(const std::string& satir_yolu, const std::string& baslik) {
    for (const auto& k : tk::Widget(*y, satir_yolu).winfo_children()) {
      const auto m = kart_yazilari(k.yol());
      if (std::find(m.begin(), m.end(), baslik) != m.end()) return k.yol();
    }
    return "";
  }
  // Kartın tuvalinde yazısı verilen ilk yazı öğesi.
  std::string kart_ogesi(const std::string& kart, const std::string& metin) {
    return test::tuval_yazisi(*y, kart, metin);
  }

  std::unique_ptr<ui::IkonOnbellegi> ikonlar;
  std::unique_ptr<ui::UstCubukUygulamasi> cubuk;
  std::unique_ptr<SahteUyg> uyg;
  std::unique_ptr<AnaSayfa> sayfa;
  tk::Widget cerceve;
  std::optional<std::int64_t> damga = 100;
  DeyimIzi iz;
};

const std::set<std::string> KART_BASLIKLARI = {"ASKIDAKİLER", "SİPARİŞLER", "NOTLAR", "GÖREVLER"};
const std::set<std::string> KUTU_BASLIKLARI = {"BU AY ASKI", "BU AY SİPARİŞ", "SON 12 AY ASKI", "SON 12 AY SİPARİŞ"};
const char* const SIPARIS_LISTESI = "EN ÇOK SİPARİŞ EDİLEN İLAÇLAR";
const char* const ASKI_LISTESI = "EN ÇOK ASKI YAPILAN HASTALAR";

TEST_F(AnaSayfaTest, HaklarParcalariBelirler) {
  struct Durum {
    const char* ad;
    bool yonetici;
    std::set<std::string> haklar;
    std::vector<std::string> kartlar, kutular, listeler;
    bool arama, akis;
  };
  const Durum durumlar[] = {
      {"yönetici", true, {}, {"ASKIDAKİLER", "SİPARİŞLER", "NOTLAR", "GÖREVLER"},
       {"BU AY ASKI", "BU AY SİPARİŞ", "SON 12 AY ASKI", "SON 12 AY SİPARİŞ"}, {SIPARIS_LISTESI, ASKI_LISTESI}, true, true},
      {"aski", false, {"aski"}, {"ASKIDAKİLER"}, {"BU AY ASKI", "SON 12 AY ASKI"}, {ASKI_LISTESI}, true, true},
      {"siparis", false, {"siparis"}, {"SİPARİŞLER"}, {"BU AY SİPARİŞ", "SON 12 AY SİPARİŞ"}, {SIPARIS_LISTESI}, false, true},
      {"gorevler", false, {"gorevler"}, {"NOTLAR", "GÖREVLER"}, {}, {}, false, true},
      {"hiçbiri", false, {}, {}, {}, {}, false, false},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    sahte.oturum.yonetici = d.yonetici;
    sahte.oturum.haklar = d.haklar;
    cerceve_kur();
    iz.sifirla();
    ciz(false);
    // Kartlar tablonun sırasıyla, ilki boşluksuz, ötekiler 12 px arayla.
    const std::string kartlar = parca("kartlar");
    ASSERT_FALSE(kartlar.empty());  // hakkı olmayana da boş satır kurulur
    const auto k = satir(kartlar, KART_BASLIKLARI);
    ASSERT_EQ(k.size(), d.kartlar.size());
    for (size_t i = 0; i < k.size(); ++i) {
      EXPECT_EQ(k[i].first, d.kartlar[i]);
      EXPECT_EQ(k[i].second, i == 0 ? "0" : "12 0");
    }
    const auto v = satir(parca("veriler"), KUTU_BASLIKLARI);
    ASSERT_EQ(v.size(), d.kutular.size());
    for (size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(v[i].first, d.kutular[i]);
      EXPECT_EQ(v[i].second, i == 0 ? "0" : "12 0");
    }
    // Her kart ve kutu tek pencere (tuval): satırlar pencere bütçesini doldurmasın.
    EXPECT_EQ(test::pencere_sayisi(*y, kartlar), 1 + static_cast<int>(d.kartlar.size()));
    if (!d.kutular.empty()) {
      EXPECT_EQ(test::pencere_sayisi(*y, parca("veriler")), 1 + static_cast<int>(d.kutular.size()));
    }
    EXPECT_EQ(!bul("Label", "GENEL ASKI VERİLERİ", cerceve.yol()).empty(), !d.kutular.empty());
    // Aylar ve listeler yalnızca onları görene okunur: değişim kaydı tamken bellektekiler ilk
    // yenilemede kurulur, sonrakiler yalnızca değişeni okur.
    const bool aylar = iz.var(sorgu::ASKI_AYLIK.metin()) || iz.var(sorgu::SIPARIS_AYLIK.metin()) ||
                       iz.var(sorgu::BELLEK_ASKI.metin()) || iz.var(sorgu::BELLEK_SIPARIS.metin());
    if (&d == &durumlar[0]) {
      EXPECT_TRUE(aylar);
    }
    if (d.kutular.empty() && d.listeler.empty()) {
      EXPECT_FALSE(aylar);
    }
    // Arama sütunu, listeler ve akışın yeri.
    EXPECT_EQ(!parca("arama").empty(), d.arama);
    EXPECT_EQ(!bul([&](const std::string& w) { return sinif(w) == "Entry"; }, cerceve.yol()).empty(), d.arama);
    std::vector<std::string> listeler;
    for (const char* l : {SIPARIS_LISTESI, ASKI_LISTESI})
      if (!bul("Label", l, cerceve.yol()).empty()) listeler.emplace_back(l);
    EXPECT_EQ(listeler, d.listeler);
    EXPECT_EQ(!parca("akis").empty(), d.akis);
    EXPECT_EQ(!bul("Label", "SON 7 GÜN", cerceve.yol()).empty(), d.akis);
  }
}

TEST_F(AnaSayfaTest, DegismeyenDamgaOkumazVeYazmaz) {
  sahte.oturum.yonetici = true;
  cerceve_kur();
  ciz(false);
  EXPECT_EQ(iz.baglantilar(), 1);
  const auto son = sayfa->son_cizim(cerceve);
  ASSERT_TRUE(son);
  const int yazim = sayfa->configure_sayisi();

  // Aynı damga: bağlantı yok, configure yok, yenileme anı da değişmez.
  ciz(false);
  EXPECT_EQ(iz.baglantilar(), 1);
  EXPECT_EQ(sayfa->configure_sayisi(), yazim);
  EXPECT_EQ(sayfa->son_cizim(cerceve), son);

  // "⟳   Yenile" yine okur; veri değişmediyse hiçbir öğeye yazılmaz.
  tikla(bul("Label", "⟳   Yenile", cerceve.yol()));
  bitir();
  EXPECT_EQ(iz.baglantilar(), 2);
  EXPECT_EQ(sayfa->configure_sayisi(), yazim);

  // Okunamayan damga her seferinde tazeler.
  damga.reset();
  ciz(false);
  ciz(false);
  EXPECT_EQ(iz.baglantilar(), 4);

  // Okuma sürerken gelen istekler bitince tek okumada toplanır.
  const int once = sayfa->okuma_sayisi();
  sayfa->ciz(cerceve, true);
  sayfa->ciz(cerceve, true);
  sayfa->ciz(cerceve, true);
  bitir();
  EXPECT_EQ(sayfa->okuma_sayisi(), once + 2);
}

// Başka bir süreç (gerçek sqlite3) bir poşet yazıp kilidi okumanın bekleme süresinden uzun tutar:
// o okuma sayfayı tazelenmiş saymaz. Kilit kalkınca dosya bir daha değişmese de aynı damgayla
// yeniden okunur ve yeni poşet gelir; kilit yokken aynı damga yine okutmaz.
TEST_F(AnaSayfaTest, KilitteKalanOkumaAyniDamgaylaYenidenOkunur) {
  sahte.oturum.yonetici = true;
  // Kilidi 200 ms bekleyen bağlantı (programınki 15 sn).
  sayfa->baglan = [this] {
    data::Baglanti con = data::Baglanti::ac(core::yollar().DB_YOLU, 200);
    std::lock_guard k(iz.m);
    ++iz.baglanti;
    return con;
  };
  calistir("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES ('A','2027-01-10 10:00','askida')");
  cerceve_kur();
  ciz(false);
  const std::string kart = ozet_karti(parca("kartlar"), "ASKIDAKİLER");
  ASSERT_FALSE(kart.empty());
  auto sayi = [&] {
    for (const auto& m : kart_yazilari(kart))
      if (core::rakam_mi(m)) return m;
    return std::string();
  };
  ASSERT_EQ(sayi(), "1");

  test::IkinciTerminal oteki(core::yollar().DB_YOLU);
  ASSERT_TRUE(oteki.calistir("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES "
                             "('B','2027-01-10 11:00','askida');\nBEGIN EXCLUSIVE;",
                             "kilitli"));
  damga = 200;  // yazı dosyanın damgasını ilerletti
  ciz(false);
  EXPECT_EQ(sayi(), "1");  // kilit sürerken son sayı kalır, "0" olmaz
  const int baglanti = iz.baglantilar();
  ASSERT_TRUE(oteki.calistir("COMMIT;", "birakti"));
  ciz(false);  // damga aynı
  EXPECT_EQ(iz.baglantilar(), baglanti + 1);
  EXPECT_EQ(sayi(), "2");
  ciz(false);
  EXPECT_EQ(iz.baglantilar(), baglanti + 1);
}

TEST_F(AnaSayfaTest, KartVeKutuYazilari) {
  sahte.oturum.yonetici = true;
  {
    data::Baglanti con = data::db_baglan();
    std::vector<data::Degerler> satirlar(1234, data::Degerler{"2027-01-10 10:00", "askida"});
    for (int i = 0; i < 5; ++i) satirlar.push_back({"2026-12-03 10:00", "teslim"});
    con.calistir_hepsi("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES ('A', ?, ?)", satirlar);
    con.commit();
  }
  // Dar pencerede yazılar "…" ile kısalır: tam yazılar geniş ekranda sınanır.
  boyutlandir("1920x1080+0+0");
  cerceve_kur();
  ciz(false);
  const std::string kartlar = parca("kartlar"), veriler = parca("veriler");
  // Başlığın kartı ya da kutusu: satırın doğrudan çocuğu.
  auto kutusu = [&](const std::string& baslik, const std::string& kok) { return ozet_karti(kok, baslik); };
  // Kartta görünen yazı ve rengi.
  auto yazi_var = [&](const std::string& kart, const std::string& metin, const char* renk = nullptr) {
    const std::string oge = kart_ogesi(kart, metin);
    return !oge.empty() && test::tuvalde_gorunur(*y, kart, oge) && (!renk || yazi_rengi(kart, metin) == renk);
  };
  const std::string aski = kutusu("ASKIDAKİLER", kartlar);
  EXPECT_TRUE(yazi_var(aski, "1234", ui::UygRenk::P_BEYAZ.c_str()));
  EXPECT_TRUE(yazi_var(aski, "devam eden"));
  EXPECT_TRUE(yazi_var(kutusu("SİPARİŞLER", kartlar), "0", "#4A5B76"));
  EXPECT_TRUE(yazi_var(kutusu("GÖREVLER", kartlar), "bugün görev yok"));
  const std::string bu_ay = kutusu("BU AY ASKI", veriler);
  EXPECT_TRUE(yazi_var(bu_ay, "1.234", ui::UygRenk::P_BEYAZ.c_str()));
  EXPECT_TRUE(yazi_var(bu_ay, "Ocak · geçen ay 5"));
  const std::string yil = kutusu("SON 12 AY ASKI", veriler);
  EXPECT_TRUE(yazi_var(yil, "1.239"));
  EXPECT_TRUE(yazi_var(yil, "aylık ortalama 103"));
  EXPECT_TRUE(yazi_var(kutusu("SON 12 AY SİPARİŞ", veriler), "0", "#4A5B76"));
  // Grafik: on iki çubuk sayının sağında, sonuncusu kutunun renginde.
  const std::string cv = yil;
  ASSERT_FALSE(cv.empty());
  ASSERT_TRUE(bekle([&] { return y->cagir({cv, "find", "withtag", "grafik"}).metin() != ""; }))
      << tk::Widget(*y, cv).winfo_width();
  const auto sayi_kutusu = y->cagir({cv, "bbox", kart_ogesi(cv, "1.239")}).ogeler();
  const auto grafik_kutusu = y->cagir({cv, "bbox", "grafik"}).ogeler();
  ASSERT_EQ(sayi_kutusu.size(), 4u);
  ASSERT_EQ(grafik_kutusu.size(), 4u);
  EXPECT_GT(grafik_kutusu[0].tamsayi(), sayi_kutusu[2].tamsayi());
  EXPECT_LT(grafik_kutusu[2].tamsayi(), tk::Widget(*y, cv).winfo_width());
  const tk::Obj ogeler = y->cagir({cv, "find", "withtag", "grafik"});
  const std::string ogeler_metni = ogeler.metin();
  std::istringstream is(ogeler_metni);
  std::vector<std::string> kimlikler{std::istream_iterator<std::string>(is), {}};
  ASSERT_EQ(kimlikler.size(), 12u);
  EXPECT_EQ(y->cagir({cv, "itemcget", kimlikler.back(), "-fill"}).metin(), ui::UygRenk::P_R_ASKI);
}

TEST_F(AnaSayfaTest, KartYazilariSayfaDarkenDeSigarGenisteSutunlarEsit) {
  sahte.oturum.yonetici = true;
  // "…" ile kısalmış ya da kartın tuvalinden taşan yazılar.
  auto kisalan = [&] {
    std::vector<std::string> v;
    for (const char* satir : {"kartlar", "veriler"})
      for (const auto& k : tk::Widget(*y, parca(satir)).winfo_children())
        for (const auto& m : kart_yazilari(k.yol()))
          if (m.ends_with("…") || !test::tuvalde_gorunur(*y, k.yol(), kart_ogesi(k.yol(), m))) v.push_back(m);
    return v;
  };
  auto genislik = [&](const std::string& yol) { return tk::Widget(*y, yol).winfo_width(); };
  // Tek basamaklı sayılar (dar sayfada alt yazı sayının altında, genişte yanında) ve dört basamaklı
  // sayılar: kartlar en geniş yazılarıyla da sığmalı.
  for (const int askida : {0, 1234}) {
    SCOPED_TRACE(askida);
    if (askida > 0) {
      data::Baglanti con = data::db_baglan();
      std::vector<data::Degerler> satirlar(static_cast<std::size_t>(askida), data::Degerler{"2027-01-10 10:00", "askida"});
      con.calistir_hepsi("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES ('A', ?, ?)", satirlar);
      con.commit();
    }
    // 1088 x 646'nın sayfası (921; sol menü 167 piksel): kartlar ve kutular sığar, arama sütunu
    // daralır. Orada kurulan sayfa 1366 x 768'in sayfasına (1199) genişleyince de yazılarını bütün
    // gösterir.
    y->cagir({"wm", "geometry", ".", "921x646+0+0"});
    cerceve_kur();
    ciz(false);
    EXPECT_TRUE(bekle([&] {
      y->guncelle();
      return kisalan().empty();
    })) << ::testing::PrintToString(kisalan());
    EXPECT_GE(genislik(parca("arama")), 250);
    y->cagir({"wm", "geometry", ".", "1199x768+0+0"});
    EXPECT_TRUE(bekle([&] {
      y->guncelle();
      return kisalan().empty();
    })) << ::testing::PrintToString(kisalan());
    // Arama sütunu daralır ama kullanılır kalır.
    EXPECT_GE(genislik(parca("arama")), 300);
    // Geniş ekranda iki sütun yine eşit.
    y->cagir({"wm", "geometry", ".", "1920x1080+0+0"});
    EXPECT_TRUE(bekle([&] {
      y->guncelle();
      return std::abs(genislik(parca("arama")) + 14 - genislik(y->cagir({"winfo", "parent", parca("kartlar")}).metin())) <= 1;
    })) << genislik(parca("arama"));
    EXPECT_EQ(kisalan(), std::vector<std::string>{});
  }
}

TEST_F(AnaSayfaTest, IlkOnDonemleriVeBoyutlanma) {
  sahte.oturum.yonetici = true;
  calistir(
      "INSERT INTO askiler(hasta_adi, tc_tam, koyma_zamani, durum) VALUES "
      "('ZEYNEP KAYA','1','2027-01-12 10:00','askida'),"
      "('BORA','2','2026-12-20 10:00','askida')");
  cerceve_kur();
  ciz(false);
  EXPECT_TRUE(lider_yazisi("siparis", "Bu dönemde kayıt yok"));  // sipariş kartı boş
  EXPECT_TRUE(lider_yazisi("aski", "1 askı"));
  EXPECT_FALSE(lider_yazisi("aski", "BORA"));  // yedi günün dışında
  // Çizilen satır kullanıcının gördüğü yerde: tuvalin içinde, ekranda.
  {
    const std::string cv = sayfa->lider_tuvali("aski");
    ASSERT_FALSE(cv.empty());
    const std::string ad = test::tuval_yazisi(*y, cv, "ZEYNEP KAYA");
    ASSERT_FALSE(ad.empty());
    EXPECT_TRUE(test::tuvalde_gorunur(*y, cv, ad));
    EXPECT_EQ(y->cagir({cv, "itemcget", tk::Obj(ad), "-fill"}).metin(), ui::UygRenk::P_BEYAZ);
  }

  // Seçili olmayan döneme tık bir kez okur, yalnızca listeleri; seçiliye tık hiç okumaz.
  const int b0 = iz.baglantilar();
  iz.sifirla();
  tikla(bul("Label", "Son ay", cerceve.yol()));
  bitir();
  EXPECT_EQ(iz.baglantilar(), b0 + 1);
  EXPECT_FALSE(iz.var("COUNT(*) FROM notlar"));
  EXPECT_TRUE(lider_yazisi("aski", "BORA"));
  EXPECT_EQ(secenek(bul("Label", "Son ay", cerceve.yol()), "-bg"), ui::UygRenk::P_NAVY2);
  EXPECT_EQ(sayfa->lider_donem(), "ay");
  tikla(bul("Label", "Son ay", cerceve.yol()));
  bitir();
  EXPECT_EQ(iz.baglantilar(), b0 + 1);

  // Boyutlanma: 2 px yok sayılır, 3 px'te satır yeniden sığdırılır, veritabanı okunmaz.
  const std::string baslik = bul("Label", ASKI_LISTESI, cerceve.yol());
  const std::string ic = y->cagir({"winfo", "parent", baslik}).metin();
  auto genislik = [&](int w) {
    y->cagir({"event", "generate", ic, "<Configure>", "-width", w, "-height", 200});
    y->guncelle();
  };
  auto ilk_ad = [&] {
    for (const auto& s : lider_satirlari("aski"))
      if (s[1].starts_with("ZEYNEP")) return s[1];
    return std::string();
  };
  const int w0 = tk::Widget(*y, ic).winfo_width();
  ASSERT_GT(w0, 200);
  EXPECT_EQ(ilk_ad(), "ZEYNEP KAYA");
  EXPECT_FALSE(ilk_ad().ends_with("…"));
  genislik(150);
  const int yazim = sayfa->kart_yazimi();
  // Dar kartta hastanın adı kısalmaz: önce sayının birimi düşer.
  EXPECT_EQ(ilk_ad(), "ZEYNEP KAYA");
  EXPECT_FALSE(lider_yazisi("aski", "1 askı"));
  EXPECT_TRUE(lider_yazisi("aski", "1"));
  genislik(152);
  EXPECT_EQ(sayfa->kart_yazimi(), yazim);
  genislik(153);
  EXPECT_EQ(sayfa->kart_yazimi(), yazim + 1);
  genislik(w0);
  EXPECT_EQ(ilk_ad(), "ZEYNEP KAYA");
  EXPECT_TRUE(lider_yazisi("aski", "1 askı"));
  EXPECT_EQ(iz.baglantilar(), b0 + 1);
}

// Dar kartta sığmayan hasta adı kesilmez, sözcüklerinden alt satıra kayar: satır uzar, alttaki
// satır onun altından başlar (üst üste binmez), sayı satırın ortasında kalır.
TEST_F(AnaSayfaTest, IlkOnUzunAdDarKartaSarilirSatirlarBinmez) {
  sahte.oturum.yonetici = true;
  const std::string uzun = "MUSTAFA KEMAL ABDULLAH YILMAZ";
  {
    data::Baglanti con = data::db_baglan();
    con.calistir("INSERT INTO askiler(hasta_adi, tc_tam, koyma_zamani, durum) VALUES "
                 "(?, '1', '2027-01-12 10:00', 'askida'), (?, '1', '2027-01-13 10:00', 'askida'),"
                 "('AYŞE', '2', '2027-01-12 10:00', 'askida')",
                 {uzun, uzun});
    con.commit();
  }
  auto kutu = [&](const std::string& cv, const std::string& etiket) {
    std::vector<double> v;
    for (const auto& k : y->cagir({cv, "bbox", tk::Obj(etiket)}).metinler()) v.push_back(std::stod(k));
    return v;
  };
  for (const char* boy : {"1920x1080+0+0", "921x646+0+0"}) {
    SCOPED_TRACE(boy);
    const bool dar = std::string(boy).starts_with("921");
    boyutlandir(boy);
    cerceve_kur();
    ciz(false);
    const std::string cv = sayfa->lider_tuvali("aski");
    ASSERT_FALSE(cv.empty());
    const auto ad = kutu(cv, "r0&&ad"), sayi = kutu(cv, "r0&&sayi"), alt = kutu(cv, "r1");
    const double tek = kutu(cv, "r1&&ad").at(3) - kutu(cv, "r1&&ad").at(1);
    EXPECT_EQ(y->cagir({cv, "itemcget", "r0&&ad", "-text"}).metin(), uzun);
    // Geniş kartta tek satır; dar kartta iki satır, alttaki satır adın altından başlar.
    EXPECT_EQ(ad[3] - ad[1] > 1.5 * tek, dar) << ad[3] - ad[1] << " " << tek;
    EXPECT_GE(alt[1], ad[3] - 1);
    EXPECT_NEAR((sayi[1] + sayi[3]) / 2, (ad[1] + ad[3]) / 2, 2);
    EXPECT_LE(ad[2], tk::Widget(*y, cv).winfo_width());
    EXPECT_TRUE(test::tuvalde_gorunur(*y, cv, y->cagir({cv, "find", "withtag", "r0&&ad"}).metin()));
    // Dar kartta sayının birimi düşer.
    EXPECT_EQ(y->cagir({cv, "itemcget", "r0&&sayi", "-text"}).metin(), dar ? "2" : "2 askı");
  }
}

// Sütuna on satır sığmayınca kart sığan satırları gösterir ve altında kaç kaydın daha olduğunu
// yazar; yazıya tık sonraki satırları, sonda baştakileri getirir, tekerlek bir satır kaydırır. Her
// kayıt sırasıyla bir kez görünür; dönem değişince liste baştan gösterilir.
TEST_F(AnaSayfaTest, IlkOnSigmayanSatirlariSoylerVeKaydirilir) {
  sahte.oturum.yonetici = true;
  {
    data::Baglanti con = data::db_baglan();
    for (int i = 1; i <= 12; ++i) {
      const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
      con.calistir("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES (?, '2027-01-14 10:00', 'askida')",
                   {"HASTA " + n});
      con.calistir("INSERT INTO siparisler(id, hasta_adi, tarih, durum) VALUES (?, 'A', '2027-01-14 10:00:00', 'Hazırlanıyor')",
                   {std::to_string(i)});
      con.calistir("INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES (?, ?, '1')",
                   {std::to_string(i), "İLAÇ " + n});
    }
    con.commit();
  }
  // Kartın görünen satırları ("1. HASTA 01") ve altındaki yazı (yoksa boş).
  struct Gorunen {
    std::vector<std::string> satirlar;
    std::string devam;
  };
  auto gorunen = [&](const char* tur) {
    Gorunen g;
    for (const auto& s : lider_satirlari(tur))
      if (!s[0].empty()) g.satirlar.push_back(s[0] + " " + s[1]);
    const std::string cv = sayfa->lider_tuvali(tur);
    for (const auto& id : y->cagir({cv, "find", "withtag", "devam"}).metinler()) {
      g.devam = y->cagir({cv, "itemcget", tk::Obj(id), "-text"}).metin();
      // Yazı kullanıcının gördüğü yerde: son satırın altında, tuvalin içinde.
      EXPECT_TRUE(g.devam.empty() || test::tuvalde_gorunur(*y, cv, id)) << g.devam;
    }
    return g;
  };
  auto sira = [](const char* on_ek, int i) { return std::to_string(i) + ". " + on_ek + (i < 10 ? "0" : "") + std::to_string(i); };
  struct Kart {
    const char* tur;
    const char* on_ek;
  };
  for (const char* boy : {"921x646+0+0", "1199x768+0+0", "1920x1080+0+0"}) {
    SCOPED_TRACE(boy);
    boyutlandir(boy);
    cerceve_kur();
    ciz(false);
    goruntu("ana_sayfa_ilk_on_" + std::string(boy).substr(0, std::string(boy).find('+')));
    for (const Kart& k : {Kart{"siparis", "İLAÇ "}, Kart{"aski", "HASTA "}}) {
      SCOPED_TRACE(k.tur);
      ASSERT_TRUE(bekle([&] { return !gorunen(k.tur).satirlar.empty(); }));
      Gorunen g = gorunen(k.tur);
      const std::string cv = sayfa->lider_tuvali(k.tur);
      const int n = static_cast<int>(g.satirlar.size());
      if (std::string(boy).starts_with("921")) {
        EXPECT_LT(n, 10);
      }
      if (std::string(boy).starts_with("1920")) {
        EXPECT_EQ(n, 10);
      }
      if (n == 10) {
        EXPECT_TRUE(g.devam.empty());
        continue;
      }
      EXPECT_EQ(g.devam, "… " + std::to_string(10 - n) + " kayıt daha");
      // Tekerlek bir satır aşağı; baştayken yukarı bir şey yapmaz.
      const std::string satir0 = cv;
      y->cagir({"event", "generate", satir0, "<MouseWheel>", "-delta", 120});
      EXPECT_EQ(gorunen(k.tur).satirlar.front(), sira(k.on_ek, 1));
      y->cagir({"event", "generate", satir0, "<MouseWheel>", "-delta", -120});
      EXPECT_EQ(gorunen(k.tur).satirlar.front(), sira(k.on_ek, 2));
      y->cagir({"event", "generate", satir0, "<MouseWheel>", "-delta", 120});
      // Yazıya tıkladıkça sonraki satırlar: on kayıt sırasıyla, her biri bir kez.
      std::vector<std::string> gorulen = gorunen(k.tur).satirlar, beklenen;
      for (int i = 1; i <= 10; ++i) beklenen.push_back(sira(k.on_ek, i));
      for (int t = 0; t < 10 && gorunen(k.tur).devam != "↑ Başa dön"; ++t) {
        ASSERT_TRUE(test::tuvalde_gercek_tikla(*y, cv, "devam"));
        y->guncelle();
        for (const auto& s : gorunen(k.tur).satirlar)
          if (std::find(gorulen.begin(), gorulen.end(), s) == gorulen.end()) gorulen.push_back(s);
      }
      EXPECT_EQ(gorulen, beklenen);
      EXPECT_EQ(gorunen(k.tur).satirlar.back(), sira(k.on_ek, 10));
      EXPECT_EQ(static_cast<int>(gorunen(k.tur).satirlar.size()), n);
      // Sonda tık başa döner; tazeleme kaydırılmış kartı olduğu yerde bırakır, dönem değişince baştan.
      ASSERT_TRUE(test::tuvalde_gercek_tikla(*y, cv, "devam"));
      y->guncelle();
      EXPECT_EQ(gorunen(k.tur).satirlar.front(), sira(k.on_ek, 1));
      EXPECT_EQ(gorunen(k.tur).devam, "… " + std::to_string(10 - n) + " kayıt daha");
      y->cagir({"event", "generate", satir0, "<MouseWheel>", "-delta", -120});
      ciz(true);
      EXPECT_EQ(gorunen(k.tur).satirlar.front(), sira(k.on_ek, 2));
    }
    if (sayfa->lider_donem() == "hafta") {
      tikla(bul("Label", "Son ay", cerceve.yol()));
      bitir();
      EXPECT_EQ(gorunen("aski").satirlar.front(), sira("HASTA ", 1));
      tikla(bul("Label", "Son hafta", cerceve.yol()));
      bitir();
    }
  }
}

TEST_F(AnaSayfaTest, IpucuLogoVeImlec) {
  sahte.oturum.yonetici = true;
  cerceve_kur();
  ciz(false);
  const std::string ara = y->cagir({"winfo", "parent", bul([&](const std::string& w) { return sinif(w) == "Entry"; },
                                                                cerceve.yol())}).metin();
  const std::string giris = bul([&](const std::string& w) { return sinif(w) == "Entry"; }, ara);
  const std::string ipucu =
      bul([&](const std::string& w) { return sinif(w) == "Label" && secenek(w, "-text").starts_with("Hasta ilacını"); },
          ara);
  const std::string logo =
      bul([&](const std::string& w) { return sinif(w) == "Label" && !secenek(w, "-image").empty(); }, ara);
  const std::string oyun = bul([&](const std::string& w) { return sinif(w) == "Canvas"; }, ara);
  ASSERT_FALSE(ipucu.empty());
  ASSERT_FALSE(logo.empty());
  ASSERT_FALSE(oyun.empty());
  auto paketli = [&] { return y->cagir({"pack", "slaves", ara}).metin(); };
  const std::string bos_iken = giris + " " + ipucu + " " + oyun + " " + logo;
  EXPECT_EQ(paketli(), bos_iken);

  y->cagir({giris, "insert", "end", "Y"});
  y->guncelle();
  EXPECT_EQ(paketli(), giris);
  y->cagir({giris, "delete", 0, "end"});
  y->guncelle();
  EXPECT_EQ(paketli(), bos_iken);
  sayfa->barkod().ata(tk::Obj("123"));
  EXPECT_EQ(paketli(), giris);
  sayfa->barkod().ata(tk::Obj(""));
  EXPECT_EQ(paketli(), bos_iken);

  // İmleç kuralı: sayfada olmayan (kart, ayrı pencere) bir metin kutusu odağını korur; düğmeden
  // odak kutuya gelir; başka sayfa öndeyken hiçbir şey.
  auto kart_giris = tk::Widget::olustur(*y, "entry", tk::Widget::kok(*y));
  kart_giris.place({{"-x", 0}, {"-y", 0}});
  auto dugme = tk::Widget::olustur(*y, "button", cerceve, {{"-text", "dene"}});
  dugme.place({{"-x", 0}, {"-y", 0}});
  y->guncelle();
  odakla(kart_giris.yol());
  sayfa->arama_odakla();
  EXPECT_EQ(y->cagir({"focus"}).metin(), kart_giris.yol());
  odakla(dugme.yol());
  uyg->simdi = "aski";
  sayfa->arama_odakla();
  EXPECT_EQ(y->cagir({"focus"}).metin(), dugme.yol());
  uyg->simdi = "ana";
  y->cagir({giris, "insert", "end", "AB"});
  y->cagir({giris, "icursor", 0});
  sayfa->arama_odakla();
  y->guncelle();
  EXPECT_EQ(y->cagir({"focus"}).metin(), giris);
  EXPECT_EQ(y->cagir({giris, "index", "insert"}).metin(), "2");
  // Ana pencerede açık kart varken (odak kartın düğmesinde bile) imleç kutuya alınmaz: yazı kartındır.
  {
    auto kart = ui::IcPencere::olustur(*uyg);
    auto kart_dugme = tk::Widget::olustur(*y, "button", kart->widget(), {{"-text", "kaydet"}});
    kart_dugme.pack();
    y->guncelle();
    odakla(kart_dugme.yol());
    sayfa->arama_odakla();
    EXPECT_EQ(y->cagir({"focus"}).metin(), kart_dugme.yol());
    kart->destroy();
  }
  // İleti kutusu ("Ayarlar kaydedildi.", "Yazıcı seçilmemiş") tutmayı tutarken Tamam'ı odakta
  // kalır: Enter kutuyu kapatır, tarama kutusuna gitmez.
  {
    auto kutu = tk::Widget::olustur(*y, "toplevel", tk::Widget::kok(*y));
    auto tamam = tk::Widget::olustur(*y, "button", kutu, {{"-text", "Tamam"}});
    tamam.pack();
    ASSERT_TRUE(bekle([&] { return tamam.winfo_ismapped(); }));
    y->cagir({"grab", "set", kutu.yol()});
    odakla(tamam.yol());
    sayfa->arama_odakla();
    EXPECT_EQ(y->cagir({"focus"}).metin(), tamam.yol());
    kutu.destroy();
  }

  // Çerçeve gidince arama değişkeninde ana sayfanın izi kalmaz.
  cerceve.destroy();
  EXPECT_EQ(sayfa->barkod().iz_sayisi(), 0u);
}

struct BozukOyun : AnaParcalar {
  std::optional<tk::Widget> oyun_kur(const tk::Widget&, const KapsulOrtami&) override {
    throw std::runtime_error("tuval yok");
  }
};

TEST_F(AnaSayfaTest, OyunKurulamazsaSayfaOyunsuzKurulur) {
  sahte.oturum.yonetici = true;
  sayfa_kur(std::make_shared<BozukOyun>());
  cerceve_kur();
  ciz(false);
  EXPECT_FALSE(bul([&](const std::string& w) { return sinif(w) == "Entry"; }, cerceve.yol()).empty());
  EXPECT_FALSE(bul("Label", ASKI_LISTESI, cerceve.yol()).empty());
  std::ifstream f(core::yollar().GUNLUK_YOLU);
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string g = ss.str();
  EXPECT_NE(g.find("[oyun]  Kapsul Kosusu kurulamadi"), std::string::npos) << g;
  EXPECT_NE(g.find("tuval yok"), std::string::npos);
}

// Kapsül Koşusu arama kutusunun altında: bekleme karesi, tıklamayla koşu, aramaya yazınca duraklama,
// tıklamayla aynı yerden devam, başka sayfada duraklama, çarpışmada bitiş; Tab tuvalde durmaz.
TEST_F(AnaSayfaTest, KapsulKosusuAramaKutusununAltinda) {
  sahte.oturum.yonetici = true;
  cerceve_kur();
  ciz(false);
  const std::string cv_yol = bul([&](const std::string& w) { return sinif(w) == "Canvas"; }, parca("arama"));
  ASSERT_FALSE(cv_yol.empty());
  const tk::Widget cv(*y, cv_yol);
  KapsulTahtasi* t = KapsulTahtasi::bul(cv);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(bekle([&] { return cv.winfo_ismapped(); }));
  auto yazilar = [&] {
    std::vector<std::string> v;
    for (const auto& id : cv.komut("find", {"all"}).metinler())
      if (cv.komut("type", {tk::Obj(id)}).metin() == "text")
        v.push_back(cv.komut("itemcget", {tk::Obj(id), "-text"}).metin());
    return v;
  };
  EXPECT_EQ(yazilar(), (std::vector<std::string>{"00000", "Kapsül Koşusu  ·  başlamak için tıklayın"}));
  const std::string giris = bul([&](const std::string& w) { return sinif(w) == "Entry"; }, cerceve.yol());

  // Tab zinciri tuvale hiç uğramaz.
  std::string w = giris;
  for (int i = 0; i < 300; ++i) {
    w = y->cagir({"tk_focusNext", tk::Obj(w)}).metin();
    ASSERT_NE(w, cv_yol);
    if (w == giris || w.empty()) break;
  }

  auto& st = t->motor().st;
  sahte.zamanlama.kurulan.clear();
  tikla(cv_yol);
  EXPECT_EQ(st.durum, OyunDurumu::Oyun);
  EXPECT_TRUE(st.is);
  EXPECT_EQ(st.kare, 0);  // ilk vuruş zamanlayıcıyla gelir
  EXPECT_EQ(sahte.zamanlama.gecikmeler(), std::vector<int>{1});  // imleç arama kutusuna döner
  ASSERT_TRUE(bekle([&] { return st.kare >= 3; }));
  EXPECT_EQ(yazilar().size(), 1u);  // koşarken başlık yok

  // Aramaya yazmak tuvali kaldırır: koşu zamanlayıcısıyla birlikte durur.
  yaz(giris, "Y");
  y->guncelle();
  ASSERT_TRUE(bekle([&] { return st.durum == OyunDurumu::Duraklat; }));
  EXPECT_FALSE(st.is);
  const KapsulDurumu once = st;
  yaz(giris, "");
  ASSERT_TRUE(bekle([&] { return cv.winfo_ismapped(); }));
  EXPECT_EQ(st.kare, once.kare);
  EXPECT_EQ(yazilar().back(), "Durdu  ·  devam için tıklayın");
  tikla(cv_yol);
  EXPECT_EQ(st.durum, OyunDurumu::Oyun);
  EXPECT_EQ(st.puan, once.puan);
  EXPECT_EQ(st.hiz, once.hiz);
  EXPECT_EQ(st.kare, once.kare);
  ASSERT_EQ(st.tas.size(), once.tas.size());
  for (std::size_t i = 0; i < st.tas.size(); ++i) EXPECT_EQ(st.tas[i].x, once.tas[i].x);

  // Başka sayfa öndeyken bir sonraki vuruş duraklatır.
  uyg->simdi = "aski";
  ASSERT_TRUE(bekle([&] { return st.durum == OyunDurumu::Duraklat; }));
  EXPECT_FALSE(st.is);
  uyg->simdi = "ana";

  // Çarpışma koşuyu bitirir.
  tikla(cv_yol);
  st.engel = {{static_cast<double>(t->motor().olcu().KX + 10), 0}};
  ASSERT_TRUE(bekle([&] { return st.durum == OyunDurumu::Bitti; }));
  EXPECT_EQ(yazilar().back(), "Oyun bitti  ·  tekrar için tıklayın");
  EXPECT_FALSE(st.is);
}

TEST_F(AnaSayfaTest, KartTiklamaVeUstundeBoyama) {
  sahte.oturum.yonetici = true;
  cerceve_kur();
  ciz(false);
  const std::string kartlar = parca("kartlar");
  auto kart = [&](const char* baslik) { return ozet_karti(kartlar, baslik); };
  // Kartın her yeri tıklanır: sayı da, üstteki ince şerit de; her tık bir kez açar.
  const std::string not_karti = kart("NOTLAR"), gorev_karti = kart("GÖREVLER");
  ASSERT_TRUE(bekle([&] { return test::tuvalde_gorunur(*y, not_karti, kart_ogesi(not_karti, "0")); }));
  EXPECT_EQ(secenek(not_karti, "-cursor"), "hand2");
  ASSERT_TRUE(test::tuvalde_tikla(*y, not_karti, kart_ogesi(not_karti, "0")));
  y->cagir({"event", "generate", gorev_karti, "<Button-1>", "-x", 2, "-y", 2});
  y->guncelle();
  ASSERT_EQ(sahte.sayfalar.cagrilar, (std::vector<std::string>{"sayfa_ac:gorevler", "sayfa_ac:gorevler"}));
  EXPECT_FALSE(sahte.sayfalar.istekler[0].sekme);
  EXPECT_EQ(sahte.sayfalar.istekler[1].sekme, std::optional<std::string>("gorev"));

  // Üstündeyken kartın bütün zemini boyanır; şerit (kartın en üstündeki dolu çizgi) ve başlık
  // bölüm renginde kalır.
  const std::string aski = kart("ASKIDAKİLER");
  const std::string aski_serit = y->cagir({aski, "find", "closest", 20, 2}).metin();
  EXPECT_EQ(y->cagir({aski, "type", aski_serit}).metin(), "rectangle");
  y->cagir({"event", "generate", aski, "<Enter>"});
  EXPECT_EQ(secenek(aski, "-bg"), ui::UygRenk::P_HOVER);
  EXPECT_EQ(yazi_rengi(aski, "ASKIDAKİLER"), ui::UygRenk::P_R_ASKI);
  EXPECT_EQ(y->cagir({aski, "itemcget", aski_serit, "-fill"}).metin(), ui::UygRenk::P_R_ASKI);
  y->cagir({"event", "generate", aski, "<Leave>"});
  EXPECT_EQ(secenek(aski, "-bg"), ui::UygRenk::P_NAVY2);
}

TEST_F(AnaSayfaTest, YaziDegisYalnizcaDegiseniYazar) {
  auto l = tk::Widget::olustur(*y, "label", tk::Widget::kok(*y), {{"-text", "0"}, {"-fg", "#4A5B76"}});
  EXPECT_FALSE(yazi_degis(l, {}));
  EXPECT_FALSE(yazi_degis(l, {{"-text", 0}, {"-fg", "#4A5B76"}}));  // 0 ile "0" aynı
  // Bilinmeyen seçenek varsa hiçbiri yazılmaz.
  EXPECT_FALSE(yazi_degis(l, {{"-text", "5"}, {"-yok", "x"}}));
  EXPECT_EQ(secenek(l.yol(), "-text"), "0");
  EXPECT_TRUE(yazi_degis(l, {{"-text", "5"}, {"-fg", "#4A5B76"}}));
  EXPECT_EQ(secenek(l.yol(), "-text"), "5");
  l.destroy();
  EXPECT_FALSE(yazi_degis(l, {{"-text", "6"}}));
}

// --- etkinlik akışı ---

class AkisTest : public AnaSayfaTest {
 protected:
  void SetUp() override {
    AnaSayfaTest::SetUp();
    if (!y) return;
    sahte.oturum.yonetici = true;
    sayfa->bugun = [this] { return gun; };
  }
  // Her gün n poşet, 19 Aralık'tan geriye yedi gün.
  void gunler_doldur(int n) {
    auto con = data::db_baglan();
    for (int g = 0; g < 7; ++g)
      for (int i = 0; i < n; ++i)
        con.calistir("INSERT INTO askiler(hasta_adi, koyma_zamani, aski_yeri, kosan_personel, durum) VALUES (?,?,?,?,?)",
                     {"HASTA " + std::to_string(g) + "-" + std::to_string(i),
                      "2026-12-" + std::to_string(19 - g) + " " + std::to_string(10 + i % 10) + ":00",
                      std::to_string(1 + i % 40), "Ayşe Kaya", "askida"});
    con.commit();
  }
  // Kutu kurulup ilk boyutunu alana dek.
  std::shared_ptr<AkisKutusu> kutu_bekle() {
    EXPECT_TRUE(bekle([&] {
      auto k = sayfa->akis_kutusu();
      return k && k->gen() > 0;
    }));
    return sayfa->akis_kutusu();
  }
  int ust(const AkisKutusu& k) { return static_cast<int>(k.tuval().komut("canvasy", {0}).ondalik()); }
  void teker(const AkisKutusu& k, int delta) {
    y->cagir({"event", "generate", k.tuval().yol(), "<MouseWheel>", "-delta", delta});
    y->guncelle();
  }
  void imleci_koy(const AkisKutusu& k) {
    y->cagir({"event", "generate", k.tuval().yol(), "<Motion>", "-warp", 1, "-x", 30, "-y", 30});
    EXPECT_TRUE(bekle([&] { return k.tekerlek_bizde(); }));
  }
  // On iki günlük akış çizilir, imleç kutuya konup tekerlekle aşağı kaydırılır: kutu ve kaydırma yeri.
  void asagi_kaydirilmis_kutu(std::shared_ptr<AkisKutusu>& k, int& yer) {
    gunler_doldur(12);
    cerceve_kur();
    ciz(true);
    k = kutu_bekle();
    ASSERT_TRUE(k);
    imleci_koy(*k);
    teker(*k, -240);
    yer = ust(*k);
    ASSERT_GT(yer, 0);
  }
  year_month_day gun{year(2026), December, day(19)};
};

TEST_F(AkisTest, IlkBoyutTekerlekVeAdimlar) {
  // Olay yokken tek satır ve tekerlek bir şey yapmaz.
  cerceve_kur();
  ciz(true);
  auto bos = kutu_bekle();
  ASSERT_TRUE(bos);
  EXPECT_EQ(bos->gun_sayisi(), 0u);
  const std::string bos_cv = bos->tuval().yol();
  const std::string bos_satir = test::tuval_yazisi(*y, bos_cv, "Son 7 günde işlem yok");
  ASSERT_FALSE(bos_satir.empty());
  EXPECT_TRUE(test::tuvalde_gorunur(*y, bos_cv, bos_satir));
  EXPECT_EQ(y->cagir({bos_cv, "find", "all"}).ogeler().size(), 1u);

  gunler_doldur(12);
  damga = 101;
  ciz(false);
  EXPECT_TRUE(bekle([&] { return !bos->kutu().winfo_exists(); }));
  auto k = kutu_bekle();
  ASSERT_TRUE(k && k != bos);
  ASSERT_EQ(k->gun_sayisi(), 7u);
  y->cagir({"update"});
  // İlk boyut: en az iki gün ve görünen alan + 40 px; bir gün eksiği doldurmazdı (dolum orada durur).
  const int h = k->tuval().winfo_height();
  EXPECT_GE(k->cizilen(), 2);
  EXPECT_LT(k->cizilen(), 7);
  EXPECT_GE(k->icerik_boyu(), h + 40);
  EXPECT_FALSE(test::tuval_yazisi(*y, k->tuval().yol(), "BUGÜN").empty());
  EXPECT_FALSE(test::tuval_yazisi(*y, k->tuval().yol(), "DÜN · 18 ARALIK CUMA").empty());
  EXPECT_TRUE(test::tuval_yazisi(*y, k->tuval().yol(), "13 ARALIK PAZAR").empty());

  imleci_koy(*k);
  // Adımlar: 120 bir birim yukarı, -360 üç aşağı, 60 bir yukarı, -30 bir aşağı (birim 15 px).
  const int birim = ui::po(18);
  const std::pair<int, int> adimlar[] = {{-360, 3}, {120, -1}, {60, -1}, {-30, 1}, {-250, 2}, {200, -1}};
  for (const auto& [delta, n] : adimlar) {
    const int once = ust(*k);
    teker(*k, delta);
    EXPECT_EQ(ust(*k) - once, n * birim) << delta;
  }

  // Button-5 tekerleğin aşağı bir çentiğidir; alt kenar 0.97'yi geçen her olay bir gün ekler.
  int olay = 0;
  while (k->cizilen() < 7 && olay++ < 400) {
    const int c0 = k->cizilen();
    const double bolge = std::stod(core::bosluklara_bol(k->tuval().al("-scrollregion").metin()).at(3));
    y->cagir({"event", "generate", k->tuval().yol(), "<Button-5>"});
    y->guncelle();
    const double alt = (ust(*k) + h) / bolge;
    ASSERT_EQ(k->cizilen(), alt > 0.97 ? c0 + 1 : c0) << alt;
  }
  EXPECT_EQ(k->cizilen(), 7);
  EXPECT_FALSE(test::tuval_yazisi(*y, k->tuval().yol(), "13 ARALIK PAZAR").empty());
  // Hepsi çizilince tekerlek yine kaydırır.
  const int once = ust(*k);
  teker(*k, 120);
  EXPECT_EQ(ust(*k), once - birim);
}

// Yoğun bir hafta (günde 300 poşet): satırlar tuval öğesidir, kutunun pencere sayısı olay sayısıyla
// büyümez; tekerlek en eski günün son satırına, X'in 32.767 piksel sınırının ötesine dek iner.
TEST_F(AkisTest, YogunHaftadaPencereSayisiSabitSonSatiraVarilir) {
  gunler_doldur(300);
  cerceve_kur();
  ciz(true);
  auto k = kutu_bekle();
  ASSERT_TRUE(k);
  y->cagir({"update"});
  const std::string cv = k->tuval().yol();
  imleci_koy(*k);
  auto alt_kesir = [&] { return k->tuval().komut("yview").ogeler().at(1).ondalik(); };
  for (int i = 0; i < 5000 && (k->cizilen() < 7 || alt_kesir() < 1.0); ++i) teker(*k, -1200);
  EXPECT_EQ(k->cizilen(), 7);
  EXPECT_GT(k->icerik_boyu(), 32767);
  EXPECT_LE(morvadelin::test::pencere_sayisi(*y, k->kutu().yol()), 3);
  // En eski gün başlığı çizildi; tuvalin en son çizilen yazısı (o günün son satırı) görünüyor.
  EXPECT_FALSE(test::tuval_yazisi(*y, cv, "13 ARALIK PAZAR").empty());
  const auto yazilar = test::tuval_yazilari(*y, cv, [](const std::string&) { return true; });
  ASSERT_FALSE(yazilar.empty());
  EXPECT_TRUE(test::tuvalde_gorunur(*y, cv, yazilar.back()));
  // Görünenden uzaktaki satırların öğeleri yoktur: bugünün ilk satırı en altta çizili değil.
  EXPECT_TRUE(k->satir_etiketi(0, 0).empty());
  // Tekerlek yukarı: bugünün başlığı ve ilk satırı yeniden çizilir ve görünür.
  for (int i = 0; i < 5000 && k->tuval().komut("yview").ogeler().at(0).ondalik() > 0.0; ++i) teker(*k, 1200);
  EXPECT_TRUE(test::tuvalde_gorunur(*y, cv, test::tuval_yazisi(*y, cv, "BUGÜN")));
  ASSERT_FALSE(k->satir_etiketi(0, 0).empty());
  EXPECT_TRUE(test::tuvalde_gorunur(*y, cv, k->satir_etiketi(0, 0)));
}

// Aynı gündeki değişiklik kutuyu değiştirmez: başka terminalin yeni, değişen ve silinen poşetlerinden
// sonra değişmeyen satırların öğeleri yerinde kalır, kaydırma yeri ve tekerlek bağı durur; tuvaldeki
// yazılar, çizgiler ve yerleri baştan kurulan kutununkiyle aynıdır. Gece yarısı kutu yeniden kurulur.
TEST_F(AkisTest, YenilemeYalnizcaDegisenSatirlariCizerKutuVeKaydirmaKalir) {
  std::shared_ptr<AkisKutusu> k;
  int yer = 0;
  ASSERT_NO_FATAL_FAILURE(asagi_kaydirilmis_kutu(k, yer));

  // Değişmeyen içerik: aynı kutu, aynı kaydırma yeri ve tekerlek bağı.
  ciz(true);
  EXPECT_EQ(sayfa->akis_kutusu(), k);
  EXPECT_EQ(ust(*k), yer);
  EXPECT_TRUE(k->tekerlek_bizde());

  // Tuvaldeki her öğe türü, yazısı ve köşeleriyle, yukarıdan aşağı.
  auto duzen = [&](const AkisKutusu& kutu) {
    const std::string cv = kutu.tuval().yol();
    std::vector<std::pair<std::pair<double, double>, std::string>> r;
    for (const auto& id : y->cagir({cv, "find", "all"}).ogeler()) {
      const auto c = y->cagir({cv, "coords", id}).ogeler();
      const std::string tur = y->cagir({cv, "type", id}).metin();
      std::string d = tur;
      for (const auto& x : c) d += " " + x.metin();
      if (tur == "text") d += " " + y->cagir({cv, "itemcget", id, "-text"}).metin();
      r.push_back({{c.at(1).ondalik(), c.at(0).ondalik()}, d});
    }
    std::sort(r.begin(), r.end());
    std::vector<std::string> m;
    for (auto& [xy, d] : r) m.push_back(std::move(d));
    return m;
  };
  // Bugün ve dünün satırlarının öğeleri (bugün 19 Aralık: 1..12, dün: 13..24 numaralı poşetler).
  // Öğe numaraları tuvalde hiç yeniden verilmez (satır etiketleri verilir): satır öğeleriyle izlenir.
  std::vector<std::vector<std::string>> once;
  for (std::size_t g = 0; g < 2; ++g)
    for (std::size_t i = 0; !k->satir_etiketi(g, i).empty(); ++i)
      once.push_back(y->cagir({k->tuval().yol(), "find", "withtag", k->satir_etiketi(g, i)}).metinler());
  ASSERT_EQ(once.size(), 24u);
  auto satir_var = [&](const std::vector<std::string>& ogeler) {
    for (const auto& id : ogeler)
      if (y->cagir({k->tuval().yol(), "find", "withtag", id}).ogeler().empty()) return false;
    return !ogeler.empty();
  };

  morvadelin::test::IkinciTerminal oteki(core::yollar().DB_YOLU);
  ASSERT_TRUE(oteki.calistir("INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES ('YENİ HASTA','2026-12-19 19:30','askida');\n"
                             "UPDATE askiler SET hasta_adi='DEĞİŞEN HASTA' WHERE id=18;\n"
                             "DELETE FROM askiler WHERE id=4;",
                             "yazildi"));
  ciz(true);
  EXPECT_EQ(sayfa->akis_kutusu(), k);
  EXPECT_TRUE(k->kutu().winfo_exists());
  EXPECT_EQ(ust(*k), yer);
  EXPECT_TRUE(k->tekerlek_bizde());
  const std::string cv = k->tuval().yol();
  EXPECT_FALSE(test::tuval_yazisi(*y, cv, "YENİ HASTA").empty());
  EXPECT_FALSE(test::tuval_yazisi(*y, cv, "DEĞİŞEN HASTA").empty());
  EXPECT_TRUE(test::tuval_yazisi(*y, cv, "HASTA 0-3").empty());
  EXPECT_TRUE(test::tuval_yazisi(*y, cv, "HASTA 1-5").empty());
  // Değişmeyen 22 satırın öğeleri yerinde: silinen ve değişen poşetinkiler gitti.
  int kalan = 0;
  for (const auto& e : once) kalan += satir_var(e) ? 1 : 0;
  EXPECT_EQ(kalan, 22);
  // Tekerlek yukarı: yeni poşet bugünün başında görünür.
  for (int i = 0; i < 50 && ust(*k) > 0; ++i) teker(*k, 120);
  EXPECT_TRUE(test::tuvalde_gorunur(*y, cv, test::tuval_yazisi(*y, cv, "YENİ HASTA")));

  const auto yerinde = duzen(*k);
  cerceve_kur();
  ciz(true);
  auto yeni_k = kutu_bekle();
  ASSERT_TRUE(yeni_k && yeni_k != k);
  y->cagir({"update"});
  const auto bastan = duzen(*yeni_k);
  const std::size_t n = std::min(yerinde.size(), bastan.size());
  ASSERT_GT(n, 40u);
  EXPECT_EQ(std::vector<std::string>(yerinde.begin(), yerinde.begin() + static_cast<std::ptrdiff_t>(n)),
            std::vector<std::string>(bastan.begin(), bastan.begin() + static_cast<std::ptrdiff_t>(n)));

  // Gece yarısı: aynı olaylarla kutu yeniden kurulur; "BUGÜN" artık dünün adıdır.
  gun = year_month_day{year(2026), December, day(20)};
  ciz(true);
  auto gece = sayfa->akis_kutusu();
  ASSERT_TRUE(gece && gece != yeni_k);
  EXPECT_TRUE(bekle([&] { return !yeni_k->kutu().winfo_exists() && gece->gen() > 0; }));
  EXPECT_FALSE(test::tuval_yazisi(*y, gece->tuval().yol(), "DÜN · 19 ARALIK CUMARTESİ").empty());
  EXPECT_EQ(tk::Widget(*y, parca("akis")).winfo_children().size(), 1u);

  // İmleç kutudan çıkınca bağ kalkar; başka bir kutunun bağına eski kutu dokunmaz.
  y->cagir({"event", "generate", cerceve.yol(), "<Motion>", "-warp", 1, "-x", 2, "-y", 2});
  EXPECT_TRUE(bekle([&] { return !gece->tekerlek_bizde(); }));
  y->cagir({"bind", "all", "<MouseWheel>", "baska_bir_bag"});
  gece->kutu().destroy();
  EXPECT_EQ(y->cagir({"bind", "all", "<MouseWheel>"}).metin(), "baska_bir_bag");
  y->cagir({"bind", "all", "<MouseWheel>", ""});
}

// Binlerce yeni satırlık bir tazeleme görünen alanı tek olayda çizmez: satırlar boşta dilim dilim
// çizilir (burada her dilimde bir satır), kaydırma yeri durur. Dilimler sürerken gelen ikinci
// tazeleme kaybolmaz: dilimler bitince görünen alanın her satırı son okumanın satırıdır.
TEST_F(AkisTest, YenilemeDilimDilimCizilirAradaGelenDegisiklikKaybolmaz) {
  std::shared_ptr<AkisKutusu> k;
  int yer = 0;
  ASSERT_NO_FATAL_FAILURE(asagi_kaydirilmis_kutu(k, yer));
  k->dilim_suresi(std::chrono::microseconds(0));
  const std::string cv = k->tuval().yol();
  // Görünen alanla kesişen satırların adları ve kaçının öğesi tuvalde yok.
  auto gorunen = [&](int& cizilmemis) {
    const int u = ust(*k), h = k->tuval().winfo_height();
    std::vector<std::string> adlar;
    cizilmemis = 0;
    k->yerlesenler([&](const AkisOlayi& o, int su, int sa, bool cizili) {
      if (sa < u || su > u + h) return;
      adlar.push_back(o.parca.empty() ? std::string() : o.parca.front().first);
      if (!cizili) ++cizilmemis;
    });
    return adlar;
  };
  auto sonraki_okuma = [&] {
    sayfa->ciz(cerceve, true);
    ASSERT_TRUE(bekle([&] {
      sahte.zamanlama.gonderilenleri_calistir();
      return !sayfa->okuyor();
    }));
  };

  std::string yeni;
  for (int i = 0; i < 40; ++i)
    yeni += "INSERT INTO askiler(hasta_adi, koyma_zamani, durum) VALUES ('YENİ " + std::to_string(i) +
            "','2026-12-19 19:" + std::to_string(10 + i) + "','askida');\n";
  morvadelin::test::IkinciTerminal oteki(core::yollar().DB_YOLU);
  ASSERT_TRUE(oteki.calistir(yeni, "yazildi"));
  sonraki_okuma();
  int cizilmemis = 0;
  auto adlar = gorunen(cizilmemis);
  ASSERT_FALSE(adlar.empty());
  EXPECT_TRUE(k->ciziyor());
  EXPECT_GT(cizilmemis, 0);
  EXPECT_EQ(sayfa->akis_kutusu(), k);
  EXPECT_EQ(ust(*k), yer);

  // Dilimler sürerken görünen yeni bir poşet değişir.
  ASSERT_NE(std::find(adlar.begin(), adlar.end(), "YENİ 37"), adlar.end());
  ASSERT_TRUE(oteki.calistir("UPDATE askiler SET hasta_adi='ARADA DEĞİŞEN' WHERE hasta_adi='YENİ 37';", "degisti"));
  sayfa->ciz(cerceve, true);
  // Okumanın sonucu olay döngüsü dönmeden uygulanır: dilimler hâlâ sürüyor.
  ASSERT_TRUE(k->ciziyor());
  ASSERT_EQ(sahte.zamanlama.gonderileni_bekle(), 1u);
  EXPECT_FALSE(sayfa->okuyor());
  y->cagir({"update"});
  EXPECT_FALSE(k->ciziyor());
  adlar = gorunen(cizilmemis);
  EXPECT_EQ(cizilmemis, 0);
  EXPECT_EQ(std::find(adlar.begin(), adlar.end(), "YENİ 37"), adlar.end());
  EXPECT_NE(std::find(adlar.begin(), adlar.end(), "ARADA DEĞİŞEN"), adlar.end());
  EXPECT_EQ(ust(*k), yer);
  EXPECT_TRUE(test::tuvalde_gorunur(*y, cv, test::tuval_yazisi(*y, cv, "ARADA DEĞİŞEN")));
  EXPECT_TRUE(test::tuval_yazisi(*y, cv, "YENİ 37").empty());
  EXPECT_TRUE(k->tekerlek_bizde());
}

TEST_F(AkisTest, SatirKalemleriVeSigdirma) {
  calistir("INSERT INTO askiler(id, hasta_adi, koyma_zamani, aski_yeri, kosan_personel, durum) VALUES "
           "(1,'ÇOK UZUN BİR HASTA ADI SOYADI İLE BİRLİKTE SIĞMAYACAK KADAR UZUN YAZILMIŞ','2026-12-19 10:00','12',"
           "'Ayşe Kaya','askida'), (2,'ALTI','2026-12-19 09:00','','','askida'), (3,'BEŞ','2026-12-19 08:00','','',"
           "'askida'), (4,'ON','2026-12-19 07:00','','','askida')");
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (2,'A1',1),(2,'A2',1),(2,'A3',1),(2,'A4',1),"
           "(2,'A5','2 kutu'),(2,'A6',1),(3,'B1',3),(3,'B2',1),(3,'B3',1),(3,'B4',1),(3,'B5',1),"
           "(4,'C1',1),(4,'C2',1),(4,'C3',1),(4,'C4',1),(4,'C5',1),(4,'C6',1),(4,'C7',1),(4,'C8',1),(4,'C9',1),"
           "(4,'C10',1)");
  y->cagir({"wm", "geometry", ".", "1100x960+0+0"});
  cerceve_kur();
  ciz(true);
  auto k = kutu_bekle();
  ASSERT_TRUE(k);
  const std::string ic = k->tuval().yol();
  auto yazi = [&](const char* t) { return test::tuval_yazisi(*y, ic, t); };
  EXPECT_FALSE(yazi("   +2 kalem daha").empty());
  EXPECT_FALSE(yazi("   +6 kalem daha").empty());
  EXPECT_EQ(test::tuval_yazilari(*y, ic, [](const std::string& t) { return t.rfind("   +", 0) == 0; }).size(), 2u);
  EXPECT_FALSE(yazi("•  B5").empty());  // beş kalem: hepsi, gizli satırı yok
  EXPECT_TRUE(yazi("•  A5").empty());
  EXPECT_FALSE(yazi("3 adet").empty());
  EXPECT_TRUE(yazi("2 kutu adet").empty());
  EXPECT_FALSE(yazi("#12").empty());
  // Uzun ad "…" ile kısalır, askıya alındı ve yer etiketi bütün kalır; satır kutuya sığar.
  const auto adlar = test::tuval_yazilari(*y, ic, [](const std::string& t) { return t.rfind("ÇOK UZUN", 0) == 0; });
  ASSERT_EQ(adlar.size(), 1u);
  const std::string ad = adlar.front();
  EXPECT_TRUE(y->cagir({ic, "itemcget", ad, "-text"}).metin().ends_with("…"));
  EXPECT_FALSE(yazi("askıya alındı").empty());
  EXPECT_TRUE(test::tuvalde_gorunur(*y, ic, ad));
  // Satırın bütün öğeleri (saat, ikon, cümle, kişi) tuvalin görünen genişliğinde.
  std::string satir_etiketi;
  for (const auto& e : y->cagir({ic, "gettags", ad}).metinler())
    if (e.rfind("satir", 0) == 0) satir_etiketi = e;
  ASSERT_FALSE(satir_etiketi.empty());
  const auto kutu = y->cagir({ic, "bbox", satir_etiketi}).metinler();
  ASSERT_EQ(kutu.size(), 4u);
  EXPECT_GE(std::stoi(kutu[0]), 0);
  EXPECT_LE(std::stoi(kutu[2]) - std::stoi(kutu[0]), k->gen() + 4);
}

TEST_F(AkisTest, IkiTemadaHerTurOlay) {
  calistir("CREATE TABLE IF NOT EXISTS aski_hatirlatma (id INTEGER PRIMARY KEY AUTOINCREMENT, aski_id INTEGER NOT NULL,"
           " gun_esigi INTEGER, gonderim_zamani TEXT)");
  calistir(
      "INSERT INTO askiler(id, hasta_adi, koyma_zamani, aski_yeri, aski_yeri_soguk, kosan_personel, durum, "
      "teslim_zamani, teslim_personel) VALUES "
      "(1,'AYŞE YILMAZ','2026-12-19 10:42','12','','Selin Aydın','askida',NULL,NULL),"
      "(2,'MEHMET ÖZTÜRK','2026-12-19 09:15','','Buzdolabı','Murat Kaya','teslim','2026-12-19 11:05','Gül Şen'),"
      "(3,'FATMA ÇELİK','2026-12-18 16:20','Eczacı Masası','','Selin Aydın','askida',NULL,NULL),"
      "(4,'İBRAHİM KOÇ','2026-11-20 12:00','7','','Selin Aydın','askida',NULL,NULL)");
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (1,'PAROL 500 MG 20 TABLET',2),"
           "(1,'AUGMENTIN BID 1000 MG 14 TABLET',1),(2,'LANTUS SOLOSTAR 100 IU/ML 5 KALEM',1),"
           "(3,'A',1),(3,'B',1),(3,'C',1),(3,'D',1),(3,'E',1),(3,'F',1)");
  calistir("INSERT INTO aski_hatirlatma(aski_id, gun_esigi, gonderim_zamani) VALUES (4,30,'2026-12-19 09:30')");
  calistir("INSERT INTO siparisler(id, hasta_adi, tarih, depo, odeme_durumu, ekleyen, durum) VALUES "
           "(1,'ZEYNEP ARSLAN','2026-12-18 11:00:00','Selçuk Ecza','Ödendi','Murat Kaya','Hazırlanıyor')");
  calistir("INSERT INTO siparis_kalemleri(siparis_id, urun_adi, miktar) VALUES (1,'NEXIUM 40 MG 28 TABLET','1')");
  calistir("INSERT INTO notlar(baslik, icerik, olusturma_tarihi, olusturan, silindi, silinme_tarihi, silen) VALUES "
           "('Depo siparişi','Perşembe','2026-12-18 09:00','Selin Aydın',1,'2026-12-18 17:00','Gül Şen')");
  calistir("INSERT INTO gorevler(id, baslik) VALUES (1,'Soğuk zincir dolabı sıcaklık kaydı')");
  calistir("INSERT INTO gorev_tamamlanan(gorev_id, tarih, personel, zaman) VALUES (1,'2026-12-19','Gül Şen','2026-12-19 08:30')");
  {
    auto con = data::db_baglan();
    con.calistir("INSERT INTO ayarlar(anahtar, deger) VALUES ('saat_notlari', ?)",
           {R"({"2026-12-18 16:00": {"z": "2026-12-18 16:05", "a": 14, "s": 3}, "2026-12-19 09:00": {"z": "2026-12-19 09:00", "a": 12, "s": 2}})"});
    con.commit();
  }
  for (const char* tema : {"acik", "koyu"}) {
    SCOPED_TRACE(tema);
    ortam().tema(tema);
    cerceve_kur();
    ciz(true);
    auto k = kutu_bekle();
    ASSERT_TRUE(k);
    y->cagir({"update"});
    EXPECT_EQ(secenek(k->kutu().yol(), "-bg"), ui::UygRenk::P_NAVY2);
    EXPECT_EQ(secenek(k->tuval().yol(), "-bg"), ui::UygRenk::P_NAVY2);
    const std::string ic = k->tuval().yol();
    auto renk = [&](const char* t) {
      const std::string id = test::tuval_yazisi(*y, ic, t);
      return id.empty() ? std::string() : y->cagir({ic, "itemcget", id, "-fill"}).metin();
    };
    EXPECT_EQ(renk("#12"), ui::UygRenk::P_MINT);
    EXPECT_EQ(renk("Buzdolabı"), std::string(ui::R("#1A73B8", "#6EBEF5")));
    EXPECT_EQ(renk("2 sipariş"), ui::UygRenk::P_R_SIPARIS);
    EXPECT_FALSE(test::tuval_yazisi(*y, ic, "askıda 30. gün").empty());
    EXPECT_FALSE(test::tuval_yazisi(*y, ic, "Selçuk Ecza · Ödendi").empty());
    EXPECT_FALSE(test::tuval_yazisi(*y, ic, "   +2 kalem daha").empty());
    EXPECT_FALSE(test::tuval_yazisi(*y, ic, "2 adet").empty());
    EXPECT_EQ(k->cizilen(), 2);  // iki gün var, ikisi de çizilir
    test::ekran_goruntusu(std::string("ana_sayfa_akis_") + tema);
  }
}

}  // namespace
}  // namespace morvadelin::home
