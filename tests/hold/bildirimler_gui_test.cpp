// Askı, teslim ve sipariş bildirimleri gerçek Tk üzerinde: metinler, balonun tıklanması, iki
// düğmeli soru (onay, vazgeçme, Escape, fırlatan komut) ve geçici veritabanında teslimin geri alınışı.
#include "hold/bildirimler.h"

#include <gtest/gtest.h>

#include "hold/askilar.h"
#include "hold/hold_gui_yardim.h"
#include "ui/onay.h"
#include "ui/pencere.h"

namespace morvadelin::hold::test {
namespace {

class BildirimlerGuiTest : public HoldGuiTest {
 protected:
  void SetUp() override {
    HoldGuiTest::SetUp();
    // Without y nothing below can be built; the pointers then stay empty and the resets in
    // TearDown do nothing.
    if (!y) return;
    sayfalar.ic = [this] { return ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen); };
    // The balloons are drawn with real Tk but laid out on a fixed 1600x1000 area, so the area does
    // not depend on the screen the test runs on.
    balonlar = std::make_unique<ui::Balonlar>(ui::BalonOrtami{
        *zamanlama, [this] { return ayarlar.yukle(); },
        [this](const ui::BalonCizimi& c) { return ui::tk_balon_penceresi(*y, c); }, {},
        [] { return ui::Alan{0, 0, 1600, 1000}; }});
    // The hooks open no edit window, they record what they were called with: the prescription
    // number, or "-" when no prescription came along, and the order id.
    b = std::make_unique<Bildirimler>(*balonlar, sayfalar, iletiler,
                                      BildirimKancalari{[this](const std::optional<capture::Recete>& r) {
                                                          duzenlenen.push_back(r ? r->recete_no : "-");
                                                        },
                                                        [this](std::int64_t id) { siparisler.push_back(id); }});
    askilar = std::make_unique<Askilar>(*y, *h, *b);
  }
  // askilar is built on *b and b on *balonlar, so they go in reverse, and before the base
  // TearDown; left to the member destructors they would outlive it.
  void TearDown() override {
    askilar.reset();
    b.reset();
    balonlar.reset();
    HoldGuiTest::TearDown();
  }
  // Açık balonların başlık ve alt satırları, eskisi önce.
  std::vector<std::pair<std::string, std::string>> balon_yazilari() {
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler()) {
      if (y->cagir({"winfo", "class", c}).metin() != "Toplevel" ||
          y->cagir({"wm", "overrideredirect", c}).metin() != "1")
        continue;
      const std::string cv = y->cagir({"winfo", "children", c}).metinler().at(0);
      std::vector<std::string> yazilar;
      for (const auto& oge : y->cagir({cv, "find", "all"}).metinler())
        if (y->cagir({cv, "type", oge}).metin() == "text") yazilar.push_back(y->cagir({cv, "itemcget", oge, "-text"}).metin());
      // Texts come in the canvas's own item order, title first. With more than three of them the
      // second is the sub-line; with three or fewer there is none and an empty string is returned.
      r.emplace_back(yazilar.at(0), yazilar.size() > 3 ? yazilar.at(1) : "");
    }
    return r;
  }
  // Son balonun gövdesine (başlığın solundaki boşluğa) tıklar.
  void balona_tikla() {
    // A failed ASSERT ends this helper, not the test that called it, so the test goes on with its
    // next line.
    ASSERT_FALSE(balonlar->liste().empty());
    std::string son;
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (y->cagir({"winfo", "class", c}).metin() == "Toplevel" && y->cagir({"wm", "overrideredirect", c}).metin() == "1")
        son = c;
    const auto cv = y->cagir({"winfo", "children", son}).metinler().at(0);
    // Yerine yeni gelen balon tıkı almaz: girişi bitip yerinde durana dek beklenir.
    ASSERT_TRUE(bekle([&] { return ui::balon_tik_alir(*y, son); }));
    // Press and release are both needed and land on the same point: a click counts when it is also
    // released inside the balloon.
    y->cagir({"event", "generate", cv, "<ButtonPress-1>", "-x", 6, "-y", 40});
    y->cagir({"event", "generate", cv, "<ButtonRelease-1>", "-x", 6, "-y", 40});
  }
  void soruya_bas(const std::string& baslik, const std::string& dugme) {
    ASSERT_TRUE(bekle([&] { return !baslikli_pencere(baslik).empty(); })) << baslik;
    const auto w = baslikli_pencere(baslik);
    auto d = oge("Button", dugme, w);
    ASSERT_TRUE(d.gecerli()) << dugme;
    // invoke runs the button's command directly, so neither pointer position nor focus matters
    // here, unlike the Escape path below.
    d.komut("invoke");
  }
  std::unique_ptr<ui::Balonlar> balonlar;
  std::unique_ptr<Bildirimler> b;
  std::unique_ptr<Askilar> askilar;
  std::vector<std::string> duzenlenen;
  std::vector<std::int64_t> siparisler;
};

TEST(BildirimMetinleri, AskiVeSiparis) {
  struct Ornek {
    std::string yer, soguk;
    BildirimMetni beklenen;
  } ornekler[] = {
      {"12", "Buzdolabı",
       {"12 + Buzdolabı  —  Ayşe Yılmaz",
        "İKİ POŞET: normal ilaçlar 12, soğuk zincir Buzdolabı  ·  düzenlemek için tıklayın"}},
      {"12", "", {"12  —  Ayşe Yılmaz", "poşeti bu yere asın  ·  düzenlemek için tıklayın"}},
      {"", "Buzdolabı",
       {"Ayşe Yılmaz askıya alındı",
        "YER ATANMADI — boş diş yok, poşeti özel bir yere koyun  ·  düzenlemek için tıklayın"}},
  };
  // The place decides first: when it is empty the text says none was assigned, and the Buzdolabı
  // given with it is not mentioned. The two-bag warning needs both a place and a cold place.
  for (const auto& o : ornekler) EXPECT_EQ(aski_alindi_metni("Ayşe Yılmaz", o.yer, o.soguk), o.beklenen) << o.yer;
  EXPECT_EQ(siparis_metni("Ali Can"), (BildirimMetni{"Ali Can için sipariş açıldı", "düzenlemek için tıklayın"}));
}

TEST_F(BildirimlerGuiTest, TeslimBalonuOnaylanincaGeriAlirReddedilinceDegistirmez) {
  // Places 1 to 6 and one named place. With 1 and 2 taken, a bag that hung on 1 goes to 3, the
  // lowest free one; with all six taken it hangs without a place. Buzdolabı is given back even
  // though another bag is there.
  yerleri_kur(6, {"Buzdolabı"});
  struct Ornek {
    const char* ad;
    std::string eski;
    std::vector<std::string> baskalari;
    const char* dugme;  // boş: Escape
    std::string durum, yer;
    std::optional<std::pair<std::string, std::string>> bildirim;
  } ornekler[] = {
      {"eski diş boş", "5", {}, "Evet, yeniden askıya al", "askida", "5",
       std::pair<std::string, std::string>{"Ayşe Yılmaz yeniden askıda", "5 numaraya asın"}},
      {"eski diş dolu", "1", {"1", "2"}, "Evet, yeniden askıya al", "askida", "3",
       std::pair<std::string, std::string>{"Ayşe Yılmaz yeniden askıda", "3 numaraya asın"}},
      {"buzdolabı", "Buzdolabı", {"Buzdolabı"}, "Evet, yeniden askıya al", "askida", "Buzdolabı",
       std::pair<std::string, std::string>{"Ayşe Yılmaz yeniden askıda", "Buzdolabı numaraya asın"}},
      {"boş diş yok", "1", {"1", "2", "3", "4", "5", "6"}, "Evet, yeniden askıya al", "askida", "",
       std::pair<std::string, std::string>{"Ayşe Yılmaz yeniden askıda", "teslim geri alındı — boş diş yok"}},
      {"teslim et", "5", {}, "Teslim et", "teslim", "5", std::nullopt},
      {"escape", "5", {}, "", "teslim", "5", std::nullopt},
  };
  for (const auto& o : ornekler) {
    SCOPED_TRACE(o.ad);
    // Each case starts with an empty table, otherwise bags from the previous one would still
    // occupy places and shift the expected number.
    calistir("DELETE FROM askiler");
    for (const auto& yer : o.baskalari) poset({"B" + yer, yer, std::nullopt, "askida", "Öteki"});
    const auto id = poset({"2A7KX91", o.eski, std::nullopt, "teslim", "Ayşe Yılmaz"});
    // The command runs later, once the question is confirmed, so id is captured by value.
    b->teslim_balonu(id, "Ayşe Yılmaz", "2A7KX91", o.eski, [this, id] { askilar->teslim_geri_al(id, "Ayşe Yılmaz"); });
    y->guncelle();
    ASSERT_EQ(balon_yazilari().back(),
              (std::pair<std::string, std::string>{"Ayşe Yılmaz teslim edildi", o.eski + " boşaldı  ·  geri almak için tıklayın"}));
    balona_tikla();
    EXPECT_TRUE(balonlar->liste().empty());  // tıklanan balon soru açılmadan kapanır
    ASSERT_TRUE(bekle([&] { return !baslikli_pencere("Teslimi Geri Al").empty(); }));
    const auto soru = baslikli_pencere("Teslimi Geri Al");
    EXPECT_EQ(yazilar("Label", soru),
              (std::vector<std::string>{"Teslimi Geri Al",
                                        "Ayşe Yılmaz — 2A7KX91\nTeslim işlemini geri almak istediğinize emin misiniz?"}));
    if (*o.dugme)
      soruya_bas("Teslimi Geri Al", o.dugme);
    else {
      // Tk delivers key events by focus, so the question must be on screen, ready to take an
      // answer and focused before Escape is sent; sent earlier it could be lost.
      ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "ismapped", soru}).metin() == "1"; }));
      ASSERT_TRUE(soru_yanit_alsin(soru));
      y->cagir({"focus", "-force", soru});
      y->guncelle();
      y->cagir({"event", "generate", soru, "<Escape>"});
    }
    ASSERT_TRUE(bekle([&] { return baslikli_pencere("Teslimi Geri Al").empty(); }));
    // In SQL, text joined with NULL is NULL, so COALESCE turns a missing place into ''; the case
    // with all places taken then reads "askida|".
    EXPECT_EQ(deger("SELECT durum || '|' || COALESCE(aski_yeri, '') FROM askiler WHERE id=?", {id}).metin(),
              o.durum + "|" + o.yer);
    if (o.bildirim) {
      ASSERT_EQ(balonlar->liste().size(), 1u);
      EXPECT_EQ(balon_yazilari().back(), *o.bildirim);
      EXPECT_FALSE(balonlar->liste().back()->eylem);  // geri alma bildiriminin eylemi yok
    } else {
      EXPECT_TRUE(balonlar->liste().empty());
    }
    while (!balonlar->liste().empty()) balonlar->kapat(balonlar->liste().front());
  }
  EXPECT_TRUE(iletiler.kutular.empty());
}

TEST_F(BildirimlerGuiTest, AskiVeSiparisBalonlariKancalariOnaylaCalistirir) {
  capture::Recete r;
  r.recete_no = "3B9";
  // Refusing comes first, while duzenlenen is still empty, so any call of the hook would show. The
  // clicked balloon closes, which is why a second one is raised for the accepting answer.
  b->aski_alindi_balonu("Ayşe Yılmaz", r, "12", "Buzdolabı");
  balona_tikla();
  soruya_bas("Askıyı Düzenle", "Yoksay");
  EXPECT_TRUE(duzenlenen.empty());
  b->aski_alindi_balonu("Ayşe Yılmaz", r, "12", "Buzdolabı");
  balona_tikla();
  soruya_bas("Askıyı Düzenle", "Evet, düzenle");
  // "3B9" and not "-" shows that the prescription travelled from the balloon through the question
  // to the hook.
  EXPECT_EQ(duzenlenen, std::vector<std::string>{"3B9"});
  b->siparis_balonu(41, "Ali Can");
  EXPECT_EQ(balon_yazilari().back(),
            (std::pair<std::string, std::string>{"Ali Can için sipariş açıldı", "düzenlemek için tıklayın"}));
  balona_tikla();
  soruya_bas("Siparişi Düzenle", "Evet, düzenle");
  EXPECT_EQ(siparisler, std::vector<std::int64_t>{41});
  EXPECT_TRUE(iletiler.kutular.empty());
}

// Altına yeni kayan balona (kenar çubuğuna basılırken) basılan tık onun sorusunu açmaz; yerinde duran
// balonda içinde basılıp dışında bırakılan tık da açmaz; içinde basılıp bırakılan açar.
TEST_F(BildirimlerGuiTest, YeniGelenBalonaVeDisindaBirakilanTikSoruAcmaz) {
  capture::Recete r;
  r.recete_no = "3B9";
  std::string son, cv;
  auto goster = [&] {
    b->aski_alindi_balonu("Ayşe Yılmaz", r, "12", "Buzdolabı");
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (y->cagir({"winfo", "class", c}).metin() == "Toplevel" && y->cagir({"wm", "overrideredirect", c}).metin() == "1")
        son = c;
    cv = y->cagir({"winfo", "children", son}).metinler().at(0);
  };
  auto tikla = [&](int bx, int by, int bx2, int by2) {
    y->cagir({"event", "generate", cv, "<ButtonPress-1>", "-x", bx, "-y", by});
    y->cagir({"event", "generate", cv, "<ButtonRelease-1>", "-x", bx2, "-y", by2});
    y->guncelle();
  };
  goster();
  tikla(6, 40, 6, 40);
  // Tık bittiğinde balon hâlâ yeni geldiyse basış da yeni gelmişe düştü; yük araya girdiyse sınanamadı.
  if (!ui::balon_tik_alir(*y, son)) {
    EXPECT_TRUE(baslikli_pencere("Askıyı Düzenle").empty());
    ASSERT_EQ(balonlar->liste().size(), 1u);
  } else if (!baslikli_pencere("Askıyı Düzenle").empty()) {
    // The balloon had settled in the meantime, so the click rightly opened the question. It is
    // dismissed and, as the click closed the balloon, a new one is raised for the steps below.
    soruya_bas("Askıyı Düzenle", "Yoksay");
    goster();
  }
  ASSERT_TRUE(bekle([&] { return ui::balon_tik_alir(*y, son); }));
  // Pressed inside and released at x = -30, left of the canvas: no question opens and the balloon
  // stays.
  tikla(6, 40, -30, 40);
  EXPECT_TRUE(baslikli_pencere("Askıyı Düzenle").empty());
  ASSERT_EQ(balonlar->liste().size(), 1u);
  // A release two pixels away from the press still counts, so the two points need not coincide.
  tikla(6, 40, 8, 42);
  soruya_bas("Askıyı Düzenle", "Yoksay");
  EXPECT_TRUE(duzenlenen.empty());
  EXPECT_TRUE(balonlar->liste().empty());
}

// Onaylanan komut fırlatırsa soru kapanmış olarak "Hata" kutusu hatanın kendi metniyle çıkar.
TEST_F(BildirimlerGuiTest, FirlatanKomutHataKutusuGosterir) {
  // Asked directly, without a balloon. The question runs the command itself, so what the command
  // throws has to end in iletiler, with the what() text unchanged.
  ui::onay_sor(sayfalar, iletiler, "Teslimi Geri Al", "soru", "Evet", "Hayır",
               [] { throw std::runtime_error("database is locked"); });
  soruya_bas("Teslimi Geri Al", "Evet");
  EXPECT_TRUE(baslikli_pencere("Teslimi Geri Al").empty());
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Hata");
  EXPECT_EQ(iletiler.kutular[0].metin, "database is locked");
}

}  // namespace
}  // namespace morvadelin::hold::test
