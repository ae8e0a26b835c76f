// Görev ve not hatırlatma pencereleri gerçek Tk üzerinde, sahte zamanlayıcı ve testin saatiyle:
// boy, üstte durma, düğmelerin yazdıkları ve açtıkları, ertelemenin yeniden açtığı pencere,
// kilitli veritabanında pencerenin açık kalması, not metninin kesilmesi, silme hakkı. İstenirse
// (MORVADELIN_TEST_CIKTI) iki pencerenin iki temadaki görüntüsü de yazılır.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/metin.h"
#include "destek/gui_test.h"
#include "platform/sahte.h"
#include "tasks/tasks_yardim.h"
#include "ui/ekran.h"
#include "ui/kart.h"
#include "ui/pencere.h"
#include "ui/uygulama.h"
#include "ui/tema.h"

namespace morvadelin::tasks {
namespace {

using tk::Obj;

// Opens the task and note reminder windows on a real Tk interpreter and checks what the user sees
// and what each button leaves behind. The tests hand a record straight to gorev_hatirlat_popup or
// not_hatirlat_popup, find the window by its title, then press its buttons and compare the
// database, the counters in d and the fake timer. Postponing goes through that timer, so a test
// runs the recorded entry itself instead of waiting. Answers to message boxes must be queued
// before the press that asks for them. Most presses use invoke; where a grab or overlapping
// windows matter, a real click is sent.
class HatirlatmaTest : public test::GorevGuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    GorevGuiTest::SetUp();
    // The base SetUp can leave y empty; d is then not set up, since kur needs the interpreter.
    if (!y) return;
    d.kur(y.get());
    // One minute past the 09:00 of the test tasks; this is the time expected in the stored mark.
    d.saat(2025, 3, 7, 9, 1);
  }

  std::string cagir(std::initializer_list<Obj> k) { return y->cagir(k).metin(); }
  // Başlığı verilen açık ikincil pencereler.
  std::vector<std::string> pencereler(const std::string& baslik) {
    std::vector<std::string> r;
    // The class is tested first because wm title raises an error for a widget that is not a
    // toplevel.
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (cagir({"winfo", "class", c}) == "Toplevel" && cagir({"wm", "title", c}) == baslik) r.push_back(c);
    return r;
  }
  std::string pencere(const std::string& baslik) {
    // Pending events run first so that a window just asked for is there to be found. If none is,
    // the caller gets an empty path and should stop on it.
    olaylari_isle();
    const auto p = pencereler(baslik);
    EXPECT_EQ(p.size(), 1u) << baslik;
    return p.empty() ? std::string() : p.front();
  }
  void bas(const std::string& ust, const std::string& yazi) {
    const std::string b = bul("Button", yazi, ust);
    // A failed ASSERT leaves this helper but not the test that called it, so the test's later
    // checks still run.
    ASSERT_FALSE(b.empty()) << yazi;
    // invoke runs the button's command without the mouse: it ignores grabs and covering windows,
    // and does nothing on a disabled button.
    y->cagir({b, "invoke"});
    olaylari_isle();
  }
  // Pencere yöneticisi çerçevesini oturtana dek bekler; boyu verir.
  std::string boy(const std::string& w) {
    // The result of the wait is dropped; a window that never appears shows up as a wrong size in
    // the caller.
    bekle([&] { return y->cagir({"winfo", "ismapped", w}).mantiksal(); }, 3000);
    y->guncelle();
    return cagir({"winfo", "width", w}) + "x" + cagir({"winfo", "height", w});
  }
  // Queued ahead of time because the box is answered while the button's command is still running.
  void cevap(const std::string& c) { d.h.iletiler.cevaplar.push_back(c); }
  // Öğenin pencere içindeki sağ ve alt kenarı pencerenin içinde mi (yazı kırpılmasın).
  bool icinde(const std::string& w, const std::string& pen) {
    // Both positions are screen coordinates; their difference is the place inside the window.
    const int x = std::stoi(cagir({"winfo", "rootx", w})) - std::stoi(cagir({"winfo", "rootx", pen}));
    const int yy = std::stoi(cagir({"winfo", "rooty", w})) - std::stoi(cagir({"winfo", "rooty", pen}));
    // A button at x 300 and 150 wide ends at 450 and fits a width of 460. The last comparison with
    // reqwidth catches one that lies inside but was squeezed below the width its text needs.
    return x >= 0 && yy >= 0 && x + std::stoi(cagir({"winfo", "width", w})) <= std::stoi(cagir({"winfo", "width", pen})) &&
           yy + std::stoi(cagir({"winfo", "height", w})) <= std::stoi(cagir({"winfo", "height", pen})) &&
           std::stoi(cagir({"winfo", "width", w})) >= std::stoi(cagir({"winfo", "reqwidth", w}));
  }
  data::GorevKaydi gorev(std::int64_t id, const std::string& baslik, const std::string& aciklama = "") {
    // An empty description becomes an empty Deger, not an empty string, and the window then has no
    // label for it.
    return {{"id", id},         {"baslik", baslik}, {"aciklama", aciklama.empty() ? data::Deger() : data::Deger(aciklama)},
            {"personel", "Ayşe"}, {"tekrar", "gunluk"}, {"saat", "09:00"}};
  }

};

TEST_F(HatirlatmaTest, GorevPenceresiYaptimBugununSatiriniYazarVeKapanir) {
  const auto id = d.gorev_ekle("Raf düzeni", "Ayşe", "gunluk", "09:00");
  d.g->gorev_hatirlat_popup(gorev(id, "Raf düzeni", "Son kullanma tarihlerine bak"));
  const std::string w = pencere("⏰ Görev Zamanı");
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(boy(w), "460x260");
  // Kendiliğinden açılan pencere en üstte durmaz: açık diyaloğu örtmesin.
  EXPECT_EQ(cagir({"wm", "attributes", w, "-topmost"}), "0");
  EXPECT_EQ(ui::pencere_turu(*y, w), ui::PencereTuru::kendiliginden);
  EXPECT_EQ(cagir({"wm", "resizable", w}), "0 0");
  // The window takes no grab, so the rest of the program stays usable while it is open.
  EXPECT_EQ(cagir({"grab", "current"}), "");
  EXPECT_EQ(yazilar("Label", w, Sira::derinlik),
            (std::vector<std::string>{"⏰  GÖREV ZAMANI", "09:00", "Raf düzeni", "Son kullanma tarihlerine bak"}));
  for (const char* b : {"✓  Yaptım", "⏱  5 dk sonra hatırlat", "🕐  1 saat sonra hatırlat"})
    EXPECT_TRUE(icinde(bul("Button", b, w), w)) << b;

  bas(w, "✓  Yaptım");
  EXPECT_FALSE(y->cagir({"winfo", "exists", w}).mantiksal());
  // The day, the person and the minute come from d, not from the record handed to the window.
  EXPECT_EQ(d.deger("SELECT tarih || ' ' || personel || ' ' || zaman FROM gorev_tamamlanan WHERE gorev_id=?", {id}).metin(),
            "2025-03-07 Ayşe 2025-03-07 09:01");
  EXPECT_TRUE(d.g->gorev_yapildi().contains(id));
  EXPECT_EQ(d.rozet, 1);
  EXPECT_EQ(d.sayfa, 1);
  // front() is evaluated only when the check fails, so it is not called on an empty list.
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Ana pencerede tutan bir kart (teslim kartı gibi) açıkken hatırlatma gelir: tutmayı almaz, kartın
// düğmesi gerçek tıkla çalışır; hatırlatmaya tık kartı kilitlemez ve görevi bitirmez. Kart kapanınca
// hatırlatmanın "Yaptım"ı gerçek tıkla çalışır.
TEST_F(HatirlatmaTest, KartAcikkenGelenHatirlatmaKartiKilitlemezKarttanSonraYanitlanir) {
  y->cagir({"wm", "geometry", ".", "700x500+0+0"});
  ui::Uygulama uyg(*y);
  auto kart = ui::IcPencere::olustur(uyg);
  kart->geometry("360x200");
  int basildi = 0;
  const tk::Widget dugme = tk::Widget::olustur(*y, "button", kart->widget(), {{"-text", "Teslim Et"}});
  dugme.ayarla("-command", tk::Geri([&basildi] { ++basildi; }));
  dugme.pack({{"-pady", 40}});
  kart->grab_set();
  ASSERT_TRUE(morvadelin::test::olaylarla_bekle(*y, [&] { return dugme.winfo_ismapped(); }));
  // If the card did not hold the grab, the clicks below would prove nothing.
  ASSERT_EQ(cagir({"grab", "current"}), kart->yol());

  const auto id = d.gorev_ekle("Raf düzeni", "Ayşe", "gunluk", "09:00");
  d.g->gorev_hatirlat_popup(gorev(id, "Raf düzeni"));
  const std::string w = pencere("⏰ Görev Zamanı");
  ASSERT_FALSE(w.empty());
  const std::string yaptim = bul("Button", "✓  Yaptım", w);
  // A real click needs the button on screen; being created is not enough.
  ASSERT_TRUE(morvadelin::test::olaylarla_bekle(*y, [&] { return cagir({"winfo", "viewable", yaptim}) == "1"; }));
  EXPECT_EQ(cagir({"grab", "current"}), kart->yol());
  // invoke would pass around the grab, so only a real click can show that the card keeps the
  // input.
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, yaptim));
  olaylari_isle();
  EXPECT_FALSE(d.g->gorev_yapildi().contains(id)) << "kart açıkken hatırlatmanın düğmesi çalıştı";
  EXPECT_EQ(cagir({"grab", "current"}), kart->yol());
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, dugme.yol()));
  EXPECT_TRUE(morvadelin::test::olaylarla_bekle(*y, [&] { return basildi == 1; }));
  // Destroying the card ends its grab, and the same button that was dead before must now work.
  kart->destroy();
  olaylari_isle();
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, yaptim));
  EXPECT_TRUE(morvadelin::test::olaylarla_bekle(*y, [&] { return pencereler("⏰ Görev Zamanı").empty(); }));
  EXPECT_TRUE(d.g->gorev_yapildi().contains(id));
}

// Aynı dakikada gelen iki görevin hatırlatması üst üste binmez: ikincisi birincisinden kayık ve
// önünde açılır; ikisinin de "Yaptım"ı gerçek tıkla çalışır.
TEST_F(HatirlatmaTest, AyniDakikaninIkiHatirlatmasiUstUsteBinmez) {
  const auto a = d.gorev_ekle("Raf düzeni", "Ayşe", "gunluk", "09:00");
  const auto b = d.gorev_ekle("Kasa sayımı", "Ayşe", "gunluk", "09:00");
  d.g->gorev_hatirlat_popup(gorev(a, "Raf düzeni"));
  d.g->gorev_hatirlat_popup(gorev(b, "Kasa sayımı"));
  olaylari_isle();
  // Tk lists children in stacking order, lowest first, so p[1] is the window in front.
  const auto p = pencereler("⏰ Görev Zamanı");
  ASSERT_EQ(p.size(), 2u);
  for (const auto& w : p) boy(w);
  const int dx = std::stoi(cagir({"winfo", "rootx", p[1]})) - std::stoi(cagir({"winfo", "rootx", p[0]}));
  const int dy = std::stoi(cagir({"winfo", "rooty", p[1]})) - std::stoi(cagir({"winfo", "rooty", p[0]}));
  // The smaller shift has to reach 20 pixels: 30 across and 10 down would give 10 and fail.
  EXPECT_GE(std::min(std::abs(dx), std::abs(dy)), 20) << dx << "," << dy;
  ekran_goruntusu("hatirlatma_ayni_dakika");
  // Goes from the front window to the back one, as the front may cover the other's button. The
  // test before the decrement lets the unsigned index reach 0 without wrapping inside the loop.
  for (std::size_t i = p.size(); i-- > 0;) {
    const std::string yaptim = bul("Button", "✓  Yaptım", p[i]);
    ASSERT_TRUE(morvadelin::test::olaylarla_bekle(*y, [&] { return cagir({"winfo", "viewable", yaptim}) == "1"; }));
    ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, yaptim));
    // The front window must be gone before the next click, or it could catch it.
    EXPECT_TRUE(morvadelin::test::olaylarla_bekle(*y, [&] { return !tk::Widget(*y, p[i]).winfo_exists(); }));
  }
  EXPECT_TRUE(d.g->gorev_yapildi().contains(a));
  EXPECT_TRUE(d.g->gorev_yapildi().contains(b));
}

TEST_F(HatirlatmaTest, ErtelemeAyniPencereyiYenidenAcar) {
  const auto id = d.gorev_ekle("Kasa", "Ayşe", "gunluk", "09:00");
  // Long enough to wrap, which would push the buttons out if the window's size did not hold.
  const auto g = gorev(id, "Kasa sayımı çok uzun bir başlık olabilir, pencerenin boyu yine de değişmemeli ve "
                           "düğmeler altta kalmalı");
  d.g->gorev_hatirlat_popup(g);
  std::string w = pencere("⏰ Görev Zamanı");
  bas(w, "⏱  5 dk sonra hatırlat");
  EXPECT_TRUE(pencereler("⏰ Görev Zamanı").empty());
  // 5 × 60 × 1000 ms; the window has already closed and the timer is what remains of it.
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{300000}));
  // Bu arada başka yerde yapıldı işaretlendi: erteleme yine açar, aynı yazılarla.
  ASSERT_TRUE(d.g->gorev_tamamla_yaz(id, true).ok);
  // Running the entry also removes it, so the next comparison sees just the one-hour delay.
  d.zamanlama.ilkini_calistir();
  w = pencere("⏰ Görev Zamanı");
  ASSERT_FALSE(w.empty());
  // Three labels instead of four, because this record has no description.
  EXPECT_EQ(yazilar("Label", w, Sira::derinlik), (std::vector<std::string>{"⏰  GÖREV ZAMANI", "09:00", g.at("baslik").metin()}));
  EXPECT_EQ(boy(w), "460x260");
  EXPECT_TRUE(icinde(bul("Button", "✓  Yaptım", w), w));
  bas(w, "🕐  1 saat sonra hatırlat");
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{3600000}));
  d.zamanlama.ilkini_calistir();
  // Eczacı pencereye tıklayınca klavye onundur; Escape yazmaz, kurmaz.
  w = pencere("⏰ Görev Zamanı");
  ASSERT_TRUE(morvadelin::test::olaylarla_bekle(*y, [&] { return cagir({"winfo", "viewable", w}) == "1"; }));
  ASSERT_TRUE(soru_yanit_alsin(w));
  y->cagir({"event", "generate", w, "<ButtonPress-1>", "-x", 5, "-y", 5});
  y->cagir({"event", "generate", w, "<ButtonRelease-1>", "-x", 5, "-y", 5});
  // The focus may sit on the window or on a child; comparing the start of the path accepts both.
  ASSERT_TRUE(morvadelin::test::olaylarla_bekle(*y, [&] { return cagir({"focus"}).rfind(w, 0) == 0; }));
  y->cagir({"event", "generate", w, "<Escape>"});
  olaylari_isle();
  EXPECT_TRUE(pencereler("⏰ Görev Zamanı").empty());
  EXPECT_TRUE(d.zamanlama.kurulan.empty());
  // The one count comes from the mark made directly above; Escape added none.
  EXPECT_EQ(d.rozet, 1);
}

TEST_F(HatirlatmaTest, YazilamayanYaptimPencereyiVeIsaretiBirakir) {
  const auto id = d.gorev_ekle("Kasa", "Ayşe", "gunluk", "09:00");
  d.g->gorev_hatirlat_popup(gorev(id, "Kasa"));
  const std::string w = pencere("⏰ Görev Zamanı");
  d.kilitle();
  bas(w, "✓  Yaptım");
  // Released before the checks so the table can be read and the second press can write.
  d.kilit_birak();
  EXPECT_TRUE(y->cagir({"winfo", "exists", w}).mantiksal());
  const auto k = d.kutular();
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(k[0][0], "Kaydedilemedi");
  // The box belongs to the reminder, whose path is its third field.
  EXPECT_EQ(k[0][2], w);
  // Unlike a plain gorev_tamamla_yaz call, a failed press leaves no mark in memory.
  EXPECT_FALSE(d.g->gorev_yapildi().contains(id));
  EXPECT_EQ(d.rozet, 0);
  EXPECT_EQ(d.sayfa, 0);
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM gorev_tamamlanan").tam(), 0);
  // Kilit kalkınca aynı düğme yazar.
  bas(w, "✓  Yaptım");
  EXPECT_FALSE(y->cagir({"winfo", "exists", w}).mantiksal());
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM gorev_tamamlanan").tam(), 1);
}

TEST_F(HatirlatmaTest, NotPenceresiMetniKeserVeRenginiAlir) {
  std::string uzun;
  // Alternates a one-byte and a two-byte letter. The first 400 characters take 600 bytes, so a cut
  // made by bytes would give another length.
  for (int i = 0; i < 401; ++i) uzun += (i % 2 ? "ğ" : "n");
  d.g->not_hatirlat_popup({5, "", uzun, "mor", "07/03/2025 10:00"});
  const std::string w = pencere("📌 Not Hatırlatması");
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(boy(w), "480x300");
  EXPECT_EQ(cagir({"wm", "attributes", w, "-topmost"}), "0");
  const auto l = yazilar("Label", w, Sira::derinlik);
  ASSERT_EQ(l.size(), 3u);  // şerit, saat, not (başlıksız)
  // The stored text has one space between date and time, the label two.
  EXPECT_EQ(l[1], "07/03/2025  10:00");
  EXPECT_EQ(core::utf32(l[2]).size(), 400u);
  // The shown text is a plain prefix of the note, with nothing added at the cut.
  EXPECT_EQ(uzun.rfind(l[2], 0), 0u);
  // Tanınmayan renk sarının renklerini alır.
  const ui::NotRenk* sari = ui::not_rengi(*ui::UygRenk::NOT_RENKLERI, "sari");
  ASSERT_NE(sari, nullptr);
  bool sari_kagit = false;
  // A std::function, because the lambda has to call itself to reach the nested frames.
  std::function<void(const std::string&)> gez = [&](const std::string& ust) {
    for (const auto& c : y->cagir({"winfo", "children", ust}).metinler()) {
      // Finds the paper by its text, so the check does not depend on where the label sits. The
      // flag is written on a match alone and later widgets cannot reset it.
      if (cagir({"winfo", "class", c}) == "Label" && cagir({c, "cget", "-text"}) == l[2])
        sari_kagit = cagir({c, "cget", "-bg"}) == sari->zemin && cagir({c, "cget", "-fg"}) == sari->yazi;
      gez(c);
    }
  };
  gez(w);
  EXPECT_TRUE(sari_kagit);
  for (const char* b : {"✓  Tamam", "⏱  5 dk sonra", "🕐  1 saat sonra", "🗑  Notu sil"})
    EXPECT_TRUE(icinde(bul("Button", b, w), w)) << b;
  bas(w, "⏱  5 dk sonra");
  EXPECT_EQ(d.zamanlama.gecikmeler(), (std::vector<int>{300000}));
  d.zamanlama.ilkini_calistir();
  // The postponed window shows the same labels, the cut text included.
  EXPECT_EQ(yazilar("Label", pencere("📌 Not Hatırlatması"), Sira::derinlik), l);
  bas(pencere("📌 Not Hatırlatması"), "✓  Tamam");
  EXPECT_TRUE(pencereler("📌 Not Hatırlatması").empty());
  EXPECT_TRUE(d.zamanlama.kurulan.empty());
}

TEST_F(HatirlatmaTest, NotuSilSorarCopeAtarVeKilitteAcikKalir) {
  // The seconds are there to be dropped: the row must say 10:01.
  d.saat(2025, 3, 7, 10, 1, 42);
  const auto nid = d.not_ekle("Depoyu ara", "2025-03-07 10:00", "Depo");
  const NotHatirlatma n{nid, "Depo", "Depoyu ara", "mavi", "2025-03-07 10:00"};
  d.g->not_hatirlat_popup(n);
  std::string w = pencere("📌 Not Hatırlatması");
  cevap("no");
  bas(w, "🗑  Notu sil");
  ASSERT_EQ(d.kutular().size(), 1u);
  EXPECT_EQ(d.kutular()[0], (std::vector<std::string>{"Notu Sil", "Bu not silinsin mi?", w}));
  EXPECT_TRUE(y->cagir({"winfo", "exists", w}).mantiksal());
  // IFNULL turns a column that was never set into 0, so tam() gets a number.
  EXPECT_EQ(d.deger("SELECT IFNULL(silindi,0) FROM notlar WHERE id=?", {nid}).tam(), 0);

  d.kilitle();
  cevap("yes");
  bas(w, "🗑  Notu sil");
  d.kilit_birak();
  // The two questions and then the error: the failed deletion adds two boxes to the first one.
  ASSERT_EQ(d.kutular().size(), 3u);
  EXPECT_EQ(d.kutular()[2][0], "Silme Hatası");
  EXPECT_EQ(d.kutular()[2][2], w);
  EXPECT_TRUE(y->cagir({"winfo", "exists", w}).mantiksal());
  EXPECT_EQ(d.deger("SELECT IFNULL(silindi,0) FROM notlar WHERE id=?", {nid}).tam(), 0);

  cevap("yes");
  bas(w, "🗑  Notu sil");
  EXPECT_FALSE(y->cagir({"winfo", "exists", w}).mantiksal());
  // Joining with || gives NULL if one part is NULL, so this also proves that flag, time and person
  // were stored together.
  EXPECT_EQ(d.deger("SELECT silindi || ' ' || silinme_tarihi || ' ' || silen FROM notlar WHERE id=?", {nid}).metin(),
            "1 2025-03-07 10:01 Ayşe");
  EXPECT_EQ(d.sayfa, 1);
}

TEST_F(HatirlatmaTest, BaskasininCopeAttigiNotunKimVeNeZamaniKalir) {
  const auto nid = d.not_ekle("Depoyu ara", "2025-03-07 10:00");
  {
    auto con = d.baglan();
    // The note is already deleted by someone else when the window opens.
    con.calistir("UPDATE notlar SET silindi=1, silinme_tarihi='2025-03-07 09:59', silen='Mehmet' WHERE id=?", {nid});
    con.commit();
  }
  d.g->not_hatirlat_popup({nid, {}, "Depoyu ara", {}, "2025-03-07 10:00"});
  const std::string w = pencere("📌 Not Hatırlatması");
  cevap("yes");
  bas(w, "🗑  Notu sil");
  EXPECT_FALSE(y->cagir({"winfo", "exists", w}).mantiksal());
  EXPECT_EQ(d.deger("SELECT silinme_tarihi || ' ' || silen FROM notlar WHERE id=?", {nid}).metin(),
            "2025-03-07 09:59 Mehmet");
  // Nothing new was recorded, but the press counts as done: the window closes and the page is
  // refreshed.
  EXPECT_EQ(d.sayfa, 1);
}

TEST_F(HatirlatmaTest, SilmeYalnizGorevlerHakkiylaAmaHatirlatmaHerkese) {
  // Cleared before the window opens, so the button is built without the right.
  d.haklar.clear();
  const auto nid = d.not_ekle("Depoyu ara", "2025-03-07 10:00");
  d.g->not_hatirlat_popup({nid, {}, "Depoyu ara", {}, "2025-03-07 10:00"});
  const std::string w = pencere("📌 Not Hatırlatması");
  const std::string sil = bul("Button", "🗑  Notu sil", w);
  EXPECT_EQ(cagir({sil, "cget", "-state"}), "disabled");
  y->cagir({sil, "invoke"});
  y->cagir({sil, "configure", "-state", "normal"});  // durum zorlansa da eylem hakkı yeniden sorar
  y->cagir({sil, "invoke"});
  olaylari_isle();
  // No question was asked either: the right is checked before the user is bothered.
  EXPECT_TRUE(d.kutular().empty());
  EXPECT_EQ(d.deger("SELECT IFNULL(silindi,0) FROM notlar WHERE id=?", {nid}).tam(), 0);
  // Hakkı olan biri giriş yapınca düğme açılır.
  d.haklar = {"gorevler"};
  // <Enter> is the pointer moving onto the button, not the key; that is when its state is worked
  // out again.
  y->cagir({"event", "generate", sil, "<Enter>"});
  olaylari_isle();
  EXPECT_NE(cagir({sil, "cget", "-state"}), "disabled");
  d.haklar.clear();
  y->cagir({"event", "generate", sil, "<Enter>"});
  olaylari_isle();
  EXPECT_EQ(cagir({sil, "cget", "-state"}), "disabled");
}

TEST_F(HatirlatmaTest, IkiTemadaPencereler) {
  for (const char* tema : {"acik", "koyu"}) {
    // Set before the windows open, since the colours are checked right after they are built.
    ui::tema_uygula(tema);
    for (const std::string ad : {"gorev", "not"}) {
      if (ad == "gorev")
        d.g->gorev_hatirlat_popup(gorev(1, "Raf düzeni", "Son kullanma tarihlerine bak, eksikleri depoya yaz"));
      else
        d.g->not_hatirlat_popup({2, "Depo", "Eczacı kalfası öğlen depoyu arayıp eksik listesini okuyacak.", "yesil",
                                 "2025-03-07 10:00"});
      const std::string w = pencere(ad == "gorev" ? "⏰ Görev Zamanı" : "📌 Not Hatırlatması");
      // Called for its wait; the size itself is not compared here.
      boy(w);
      EXPECT_EQ(cagir({w, "cget", "-bg"}), ui::R("#F1F5F9", "#1E293B")) << tema;
      for (const auto& b : yazilar("Button", w, Sira::derinlik)) EXPECT_TRUE(icinde(bul("Button", b, w), w)) << tema << " " << b;
      goruntu("hatirlatma_" + ad + "_" + tema, w, true);
      // pencere() expects exactly one window with a title, so each must go before the next theme
      // opens its own.
      y->cagir({"destroy", w});
    }
  }
}

}  // namespace
}  // namespace morvadelin::tasks
