// Kapsül Koşusu tahtası gerçek Tk üzerinde: tuvalin ve görüntülerin ölçüleri, önbellek ve tema,
// boyayıcısı atan figür, karenin öğeleri, görünürlük ve bu bilgisayarın ayar dosyasındaki rekor.
#include <fstream>
#include <map>
#include <sstream>

#include "core/yollar.h"
#include "destek/gui_test.h"
#include "home/kapsul_oyunu.h"
#include "ui/sekiller.h"
#include "ui/tema.h"

namespace morvadelin::home {
namespace {

// Compares coordinates with a small tolerance. The size check comes first and leaves the helper on
// a mismatch, so the loop cannot read past the shorter list.
void yakin(const std::vector<double>& a, const std::vector<double>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-6) << i;
}

class KapsulTahtasiTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The base class may have no interpreter to offer, and nothing below works without one.
    if (!y) return;
    // Boyayıcı çağrılarını anahtarın türüyle sayan, asıl önbelleğe giden çizici.
    ortam().yumusak_gorsel([this](tk::Yorumlayici& yy, const std::string& anahtar, int w, int h,
                                  const std::string& zemin, const ui::Boyayici& ciz) -> tk::Foto {
      // Keys have the form name|details, and the part before the first bar names the figure.
      const std::string ad = anahtar.substr(0, anahtar.find('|'));
      // Logged for every request, even one the cache answers, whereas boyama grows only when a
      // painter really runs.
      zeminler[ad].push_back(zemin);
      if (bos_resim) return {};
      auto sayan = [&, ad](cairo_t* c, int k) {
        // Counted before the throw, so a failed attempt shows up in the totals too.
        ++boyama[ad];
        if (ad == atan) throw std::runtime_error("boyayıcı bozuk");
        ciz(c, k);
      };
      // A missing result becomes an empty photo, which is how a board sees a figure that could not
      // be painted.
      return ui::yumusak_gorsel(yy, anahtar, w, h, zemin, sayan).value_or(tk::Foto());
    });
    y->cagir({"wm", "geometry", ".", "600x300+0+0"});
    y->cagir({"wm", "deiconify", "."});
    // Later checks depend on real widths and visibility, which Tk settles only once the window is
    // mapped.
    bekle([&] { return tk::Widget::kok(*y).winfo_ismapped(); });
  }
  void TearDown() override {
    // Releases the fixture's hold on the boards before the base class does its own teardown.
    tahtalar.clear();
    GuiTest::TearDown();
  }
  // figurler: engel ve ödül görüntüleri de hemen (programda tahtanın zamanlayıcısında gelirler).
  KapsulTahtasi& kur(std::optional<double> sc = 0.85, bool figurler = true) {
    // The board is given pointers to fixture members and callbacks that capture the fixture, so it
    // must not outlive the test.
    KapsulOrtami o;
    o.ayar = &ayarlar;
    o.zamanlama = &sahte.zamanlama;
    o.sayfa_simdi = [this] { return sayfa; };
    o.arama_odakla = [this] { ++odak; };
    auto t = KapsulTahtasi::kur(tk::Widget::kok(*y), o, sc);
    t->cv().pack();
    if (figurler) t->figurleri_hazirla();
    // Keeps the board alive after the reference is returned. When the vector grows it moves the
    // shared pointers and not the boards, so references from earlier calls stay valid.
    tahtalar.push_back(t);
    return *t;
  }
  int toplam_boyama() const {
    int n = 0;
    for (const auto& [ad, k] : boyama) n += k;
    return n;
  }
  // Tuvaldeki öğeler: tür ve başlıca seçenek.
  std::vector<std::string> ogeler(const tk::Widget& cv, const std::string& tur) {
    std::vector<std::string> v;
    // Tk lists canvas items from the bottom of the stack to the top. Index 0 is therefore the
    // lowest item of a type and back() the topmost, and the tests below rely on that.
    for (const auto& id : cv.komut("find", {"all"}).metinler())
      if (cv.komut("type", {tk::Obj(id)}).metin() == tur) v.push_back(id);
    return v;
  }
  std::string cget(const tk::Widget& cv, const std::string& id, const char* s) {
    return cv.komut("itemcget", {tk::Obj(id), s}).metin();
  }
  std::vector<double> coords(const tk::Widget& cv, const std::string& id) {
    std::vector<double> v;
    for (const auto& o : cv.komut("coords", {tk::Obj(id)}).ogeler()) v.push_back(o.ondalik());
    return v;
  }
  std::vector<std::string> yazilar(const tk::Widget& cv) {
    std::vector<std::string> v;
    for (const auto& id : ogeler(cv, "text")) v.push_back(cget(cv, id, "-text"));
    return v;
  }

  ui::DepoAyarlari ayarlar;
  std::optional<std::string> sayfa = "ana";
  int odak = 0;
  bool bos_resim = false;
  std::string atan;
  std::map<std::string, int> boyama;
  std::map<std::string, std::vector<std::string>> zeminler;
  std::vector<std::shared_ptr<KapsulTahtasi>> tahtalar;
};

TEST_F(KapsulTahtasiTest, TuvalVeGoruntuOlculeri) {
  auto& t = kur();
  const auto& cv = t.cv();
  EXPECT_EQ(cv.al("-width").tamsayi(), 425);
  EXPECT_EQ(cv.al("-height").tamsayi(), 127);
  EXPECT_EQ(cv.al("-bg").metin(), "#EEF2F7");
  EXPECT_EQ(cv.al("-takefocus").metin(), "0");
  EXPECT_EQ(cv.al("-cursor").metin(), "hand2");
  EXPECT_EQ(cv.al("-highlightthickness").tamsayi(), 0);
  auto boy = [](const tk::Foto& f) { return std::pair{f.genislik(), f.yukseklik()}; };
  using P = std::pair<int, int>;
  // Image sizes are the scaled figure sizes with the fraction dropped: 26 * 0.85 = 22.1 gives 22,
  // and 33 * 0.85 = 28.05 gives 28.
  EXPECT_EQ(boy(t.engel_resimleri()[0]), P(22, 22));
  EXPECT_EQ(boy(t.engel_resimleri()[1]), P(17, 28));
  EXPECT_EQ(boy(t.engel_resimleri()[2]), P(20, 28));
  for (const auto& f : t.odul_resimleri()) EXPECT_EQ(boy(f), P(15, 15));
  for (const auto& f : t.kapsul_resimleri()) EXPECT_EQ(boy(f), P(34, 25));
  // Dokuz figür, her biri bir kez; anahtarlar tahtanın rengini taşır.
  EXPECT_EQ(toplam_boyama(), 9);
  EXPECT_EQ(boyama["ko_kapsul"], 3);
  EXPECT_EQ(zeminler["ko_mikrop"], std::vector<std::string>{"#EEF2F7"});

  // Bekleme karesi: yer çizgisi ve 14 çakıl, sağ üstte 00000, duran oyuncu, başlık.
  EXPECT_EQ(yazilar(cv), (std::vector<std::string>{"00000", "Kapsül Koşusu  ·  başlamak için tıklayın"}));
  const auto metin = ogeler(cv, "text");
  EXPECT_EQ(cget(cv, metin[0], "-anchor"), "ne");
  // The text is anchored at its top right corner, so this point, (419.9, 10.2), is where the score
  // ends and not where it starts.
  yakin(coords(cv, metin[0]), {425 - 6 * 0.85, 12 * 0.85});
  yakin(coords(cv, metin[1]), {212.5, 48 * 0.85});
  EXPECT_EQ(ogeler(cv, "line").size(), 15u);
  const auto resim = ogeler(cv, "image");
  ASSERT_EQ(resim.size(), 1u);
  EXPECT_EQ(cget(cv, resim[0], "-image"), t.kapsul_resimleri()[0].ad());
  // The image is placed by its top left corner: ground 105 minus height 25 gives 80.
  yakin(coords(cv, resim[0]), {39, 105 - 25});
}

// Bekleme karesi yalnızca kapsülü ister: engel ve ödül figürleri kurulumda boyanmaz (girişin ana
// ekranı kurduğu olay kısalır), tuvalin zamanlayıcısında gelir; ondan önce oyunun ilk engelli karesi
// onları o an yapar.
TEST_F(KapsulTahtasiTest, EngelVeOdulFigurleriSonradanGelir) {
  auto& t = kur(0.85, false);
  EXPECT_EQ(toplam_boyama(), 3);
  EXPECT_TRUE(t.engel_resimleri()[0].bos());
  // Waiting runs the event loop, which lets the board's own timer fire and paint the other six
  // figures.
  EXPECT_TRUE(bekle([&] { return toplam_boyama() == 9; }));
  EXPECT_FALSE(t.engel_resimleri()[0].bos());
  EXPECT_FALSE(t.odul_resimleri()[2].bos());

  // Başka ölçekte yeni tahta: zamanlayıcıdan önce gelen engelli kare figürleri hemen yapar.
  auto& k = kur(1.0, false);
  // The new scale shares no images with the first board, so its three capsule poses are added to
  // the nine.
  EXPECT_EQ(toplam_boyama(), 12);
  k.motor().st.engel = {{100, 0}};
  k.ciz();
  // One obstacle on the frame is enough to make all six remaining figures, not just the one it
  // needs.
  EXPECT_EQ(toplam_boyama(), 18);
  const auto resim = ogeler(k.cv(), "image");
  // The obstacle lies below the player, so it comes first.
  ASSERT_EQ(resim.size(), 2u);
  EXPECT_EQ(cget(k.cv(), resim[0], "-image"), k.engel_resimleri()[0].ad());
  EXPECT_TRUE(ogeler(k.cv(), "oval").empty());
}

TEST_F(KapsulTahtasiTest, AyniTemadaIkinciTahtaBoyamazTemaDegisinceYeniZemin) {
  auto& a = kur();
  ASSERT_EQ(toplam_boyama(), 9);
  auto& b = kur();
  EXPECT_EQ(toplam_boyama(), 9);
  // The same image name means that both boards show one shared image, not two equal copies.
  EXPECT_EQ(b.kapsul_resimleri()[1].ad(), a.kapsul_resimleri()[1].ad());
  // Başka ölçek başka görüntü.
  kur(1.0);
  EXPECT_EQ(toplam_boyama(), 18);

  ortam().tema("koyu");
  auto& k = kur();
  // The theme's background is part of what identifies an image, so the nine figures are painted
  // again for the dark one.
  EXPECT_EQ(toplam_boyama(), 27);
  EXPECT_EQ(k.cv().al("-bg").metin(), "#14233A");
  EXPECT_EQ(zeminler["ko_yildiz"].back(), "#14233A");
  EXPECT_NE(k.engel_resimleri()[0].ad(), a.engel_resimleri()[0].ad());
  // Önceki tahta kurulduğu renklerde kalır.
  EXPECT_EQ(a.cv().al("-bg").metin(), "#EEF2F7");
  EXPECT_EQ(k.palet().MINT, "#16C7A7");
}

TEST_F(KapsulTahtasiTest, BoyayicisiAtanFigurDuzSekilKalanlarResim) {
  atan = "ko_virus";
  auto& t = kur();
  EXPECT_TRUE(t.engel_resimleri()[2].bos());
  EXPECT_FALSE(t.engel_resimleri()[0].bos());
  EXPECT_FALSE(t.engel_resimleri()[1].bos());
  auto& st = t.motor().st;
  st.engel = {{100, 0}, {200, 1}, {300, 2}};
  t.ciz();
  const auto& cv = t.cv();
  const auto oval = ogeler(cv, "oval");
  ASSERT_EQ(oval.size(), 1u);
  EXPECT_EQ(cget(cv, oval[0], "-fill"), "#B9A3E3");
  // The fallback fills the box that the image would have taken: 20 wide, 28 high and standing on
  // the ground line at 105.
  yakin(coords(cv, oval[0]), {300, 105 - 28, 320, 105});
  EXPECT_EQ(ogeler(cv, "image").size(), 3u);  // iki engel ve oyuncu
  // Hiçbir şey saklanmadı: sonraki tahta yeniden dener.
  atan.clear();
  auto& u = kur();
  EXPECT_FALSE(u.engel_resimleri()[2].bos());
  // The failed attempt and the new one make two, while the microbe was painted once and came from
  // the cache the second time.
  EXPECT_EQ(boyama["ko_virus"], 2);
  EXPECT_EQ(boyama["ko_mikrop"], 1);
}

TEST_F(KapsulTahtasiTest, ResimsizTahtaDuzSekillerleOynanir) {
  bos_resim = true;
  auto& t = kur();
  auto& st = t.motor().st;
  st.vit = {{50, 20, 1}};
  st.engel = {{200, 0}};
  t.ciz();
  const auto& cv = t.cv();
  EXPECT_TRUE(ogeler(cv, "image").empty());
  const auto oval = ogeler(cv, "oval");
  ASSERT_EQ(oval.size(), 2u);  // engel ve oyuncu
  // The plain player is lower than its box: the oval runs from 84.25 to 97.85 within a box that
  // starts at 80.
  yakin(coords(cv, oval[1]), {39, 80 + 5 * 0.85, 73, 80 + 21 * 0.85});
  EXPECT_EQ(cget(cv, oval[1], "-fill"), "#0E9A82");
  EXPECT_EQ(cget(cv, oval[1], "-outline"), "#9AA8BA");
  const auto kare = ogeler(cv, "rectangle");
  ASSERT_EQ(kare.size(), 1u);
  yakin(coords(cv, kare[0]), {50, 20, 65, 35});
  EXPECT_EQ(cget(cv, kare[0], "-fill"), "#0E9A82");
  tikla(cv);
  EXPECT_EQ(st.durum, OyunDurumu::Oyun);
  // The game has to keep ticking without images, so the test waits for the loop to produce two
  // frames.
  EXPECT_TRUE(bekle([&] { return st.kare >= 2; }));
}

TEST_F(KapsulTahtasiTest, KareninSkoruDuruslariVeBasligi) {
  auto& t = kur();
  auto& st = t.motor().st;
  const auto& cv = t.cv();
  auto oyuncu = [&] { return cget(cv, ogeler(cv, "image").back(), "-image"); };
  // State is set by hand and drawn with ciz(), so no tick can change the numbers between the
  // steps.
  st.rekor = 120;
  st.puan = 42.5;
  st.durum = OyunDurumu::Oyun;
  st.kare = 5;
  t.ciz();
  // The score drops its fraction, and the record appears beside it once it is above zero; the idle
  // board with no record shows 00000 alone.
  EXPECT_EQ(yazilar(cv), std::vector<std::string>{"REKOR 00120   00042"});
  EXPECT_EQ(oyuncu(), t.kapsul_resimleri()[1].ad());
  // On the ground during a run the frame number selects the pose: frame 5 uses image 1 and frame 8
  // uses image 0.
  st.kare = 8;
  t.ciz();
  EXPECT_EQ(oyuncu(), t.kapsul_resimleri()[0].ad());
  // Being off the ground decides the pose even after the game is over, and the image moves up with
  // y, from 80 to 70.
  st.y = -10;
  st.durum = OyunDurumu::Bitti;
  st.yazi = {{60, 30, "+15", 20, "#0E9A82"}};
  t.ciz();
  EXPECT_EQ(oyuncu(), t.kapsul_resimleri()[2].ad());
  // The order also fixes the layers: score first, then popups, then the title on top.
  EXPECT_EQ(yazilar(cv),
            (std::vector<std::string>{"REKOR 00120   00042", "+15", "Oyun bitti  ·  tekrar için tıklayın"}));
  yakin(coords(cv, ogeler(cv, "image").back()), {39, 80 - 10});
  st.y = 0;
  st.durum = OyunDurumu::Duraklat;
  t.ciz();
  EXPECT_EQ(oyuncu(), t.kapsul_resimleri()[0].ad());
  EXPECT_EQ(yazilar(cv).back(), "Durdu  ·  devam için tıklayın");
}

// Arama sütunu tahtadan dar (1088 x 646'da 277 piksel): tuval kırpılır; skor ve durum yazısı
// görünen genişliğin içinde kalır, sütun genişleyince yeniden sağa gider.
TEST_F(KapsulTahtasiTest, DarSutundaSkorVeBaslikGorunur) {
  auto& t = kur();
  const auto& cv = t.cv();
  // A record makes the score text longer, which is the harder case for the narrow width.
  t.motor().st.rekor = 120;
  auto yazi_kutusu = [&](const std::string& id) {
    std::vector<double> v;
    for (const auto& o : cv.komut("bbox", {tk::Obj(id)}).ogeler()) v.push_back(o.ondalik());
    return v;
  };
  for (const int gen : {277, 600}) {
    SCOPED_TRACE(gen);
    // The test does not call ciz() after resizing, so the board itself has to notice the new width
    // and redraw.
    y->cagir({"wm", "geometry", ".", std::to_string(gen) + "x300"});
    // The canvas never grows beyond the 425 it asks for. At 277 the score ends at 271.9 and the
    // title is centred on 138.5.
    const int beklenen = std::min(gen, 425);
    ASSERT_TRUE(bekle([&] {
      y->guncelle();
      return cv.winfo_width() == beklenen;
    }));
    const auto metin = ogeler(cv, "text");
    ASSERT_EQ(metin.size(), 2u);
    yakin(coords(cv, metin[0]), {beklenen - 6 * 0.85, 12 * 0.85});
    const auto skor = yazi_kutusu(metin[0]), baslik = yazi_kutusu(metin[1]);
    EXPECT_GE(skor[0], 0);
    EXPECT_LE(skor[2], beklenen);
    EXPECT_GE(baslik[0], 0);
    EXPECT_LE(baslik[2], beklenen);
    yakin(coords(cv, metin[1]), {beklenen / 2.0, 48 * 0.85});
  }
}

TEST_F(KapsulTahtasiTest, GorunurlukSayfayaVeEslenmeyeBagli) {
  auto& t = kur();
  ASSERT_TRUE(bekle([&] { return t.cv().winfo_ismapped(); }));
  EXPECT_TRUE(t.gorunur());
  sayfa = "aski";
  EXPECT_FALSE(t.gorunur());
  // No current page at all counts as not visible, just like a different page.
  sayfa.reset();
  EXPECT_FALSE(t.gorunur());
  sayfa = "ana";
  y->cagir({"wm", "withdraw", "."});
  // Withdrawing the window leaves the canvas itself mapped inside it. Only "winfo viewable" takes
  // the parents into account, so that is what the test waits on.
  ASSERT_TRUE(bekle([&] { return !y->cagir({"winfo", "viewable", t.cv().yol()}).mantiksal(); }));
  EXPECT_FALSE(t.gorunur());
}

TEST_F(KapsulTahtasiTest, RekorBuBilgisayarinAyarDosyasinda) {
  const auto dosya = core::yollar().AYAR_DOSYA;
  auto yaz = [&](const std::string& icerik) {
    std::ofstream(dosya, std::ios::binary) << icerik;
  };
  auto oku = [&] {
    std::ifstream f(dosya, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  };
  struct Satir {
    std::optional<std::string> icerik;
    int rekor;
  };
  for (const Satir& s : {Satir{R"({"kapsul_rekor": 37.9})", 37}, Satir{R"({"kapsul_rekor": "42"})", 42},
                         Satir{R"({"kapsul_rekor": "4.2"})", 0}, Satir{R"({"son_kullanici": "ayse"})", 0},
                         Satir{"{bozuk", 0}, Satir{std::nullopt, 0}}) {
    SCOPED_TRACE(s.icerik.value_or("(dosya yok)"));
    // Removed before each row, so the row without content really runs with no file and the others
    // do not see the previous one.
    std::filesystem::remove(dosya);
    if (s.icerik) yaz(*s.icerik);
    auto& t = kur();
    EXPECT_EQ(t.motor().st.rekor, s.rekor);
    t.cv().destroy();
  }

  // Rekora eşit biten koşu hiçbir şey yazmaz; geçen koşu yazar, öteki anahtarlar kalır.
  yaz(R"({"son_kullanici": "ayse", "kapsul_rekor": 42})");
  auto bitir = [&](double puan) {
    auto& t = kur();
    auto& st = t.motor().st;
    tikla(t.cv());
    // Set after the click, because starting a run resets the score to zero.
    st.puan = puan;
    // Placed on top of the player, who starts at x 39 and is 34 wide, so the first tick ends the
    // run.
    st.engel = {{45, 0}};
    EXPECT_TRUE(bekle([&] { return st.durum == OyunDurumu::Bitti; }));
    // Copied before the widget is destroyed, so the result does not depend on the board
    // afterwards.
    const int rekor = st.rekor;
    t.cv().destroy();
    return rekor;
  };
  const std::string once = oku();
  // The last tick adds 0.26, giving 42.96, which still counts as 42 and only equals the stored
  // record.
  EXPECT_EQ(bitir(42.7), 42);
  // Compares the whole text, so even rewriting the same values in another layout would fail.
  EXPECT_EQ(oku(), once);
  EXPECT_EQ(bitir(57.1), 57);
  const auto j = nlohmann::json::parse(oku());
  EXPECT_EQ(j["kapsul_rekor"], 57);
  EXPECT_EQ(j["son_kullanici"], "ayse");
  // A new board reads the file again, which shows that the record survives beyond the board that
  // set it.
  EXPECT_EQ(kur().motor().st.rekor, 57);
}

}  // namespace
}  // namespace morvadelin::home
