// Ürün kataloğu sayfası ve kayıt formu gerçek Tk üzerinde: soğuk sözcükleriyle arama, kayıtlı
// barkodun sorusu (tabloda olup listede olmayan da), barkod değişimi, yazma hatasında formun
// girilenlerle açık kalması, silme.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "core/yollar.h"
#include "destek/ikinci_terminal.h"
#include "hold/hold_gui_yardim.h"
#include "hold/katalog_sayfasi.h"
#include "ui/kart.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/uygulama.h"

namespace morvadelin::hold::test {
namespace {

// The fixture puts the same five products into the database table and into the cache, so both
// sides agree when a test starts. Tests act through widgets and then compare up to three places:
// the rows of the table widget, the database row and the cache. ac() opens the page and waits for
// its first load; a test that needs the time before that load builds the page itself.
class KatalogGuiTest : public HoldGuiTest {
 protected:
  void SetUp() override {
    HoldGuiTest::SetUp();
    // The base set-up can leave y empty; the page environment and the product data are then
    // skipped, and TearDown makes the same check before it talks to Tk.
    if (!y) return;
    sayfa_ortami_kur(std::nullopt, "1000x640+0+0");
    // The names are picked to tell the cold mark from the cold word: 8690004 has SOĞUK in its name
    // but is not marked, 8690002 is marked without any cold word in its name, and 8690005 is
    // marked and also contains ZİNCİR.
    const std::vector<std::pair<const char*, const char*>> urunler = {
        {"8690001", "AUGMENTIN BID 1000 MG"}, {"8690002", "İNSÜLİN LANTUS"}, {"8690003", "PAROL 500 MG"},
        {"8690004", "SOĞUK ALGINLIĞI ŞURUBU"}, {"8690005", "ÜMRAN AŞI ZİNCİR"}};
    for (auto [b, a] : urunler) {
      // The mark is 1 for 8690002 and 8690005. The cache gets the same two marks below through
      // separate calls, because ekle() takes just barcode and name; change both places together.
      calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES (?,?,?)",
               {b, a, std::string(b) == "8690002" || std::string(b) == "8690005" ? 1 : 0});
      onbellek->ekle(b, a);
    }
    onbellek->soguk_ayarla("8690002", true);
    onbellek->soguk_ayarla("8690005", true);
    oturum.yonetici = true;
    sayfalar.ic = [this] { return ui::IcPencere::olustur(*uyg, {{"-bg", tk::Obj(ui::T::ZEMIN)}}); };
  }
  void TearDown() override {
    // The order matters: the fixture gives up its page object while the widgets still exist, then
    // the root window is destroyed, then the base fixture cleans up.
    sayfa.reset();
    if (y) y->cagir({"destroy", "."});
    HoldGuiTest::TearDown();
  }
  // Returns nothing because gtest's ASSERT_ macros need a void function. The load finishes later
  // than kur() returns, so the load counter is awaited; reading rows earlier could find an empty
  // table.
  void ac() {
    s = sayfa_kabugu("katalog", "Ürün Kataloğu");
    sayfa = KatalogSayfasi::kur(*s, *h, onbellek);
    ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() == 1; }));
  }
  // Gives the barcodes in display order. The rows come from the widget and not from the page's
  // product list, so with a long catalogue this holds just the rows that are currently built.
  std::vector<std::string> satirlar() {
    std::vector<std::string> r;
    // The empty item name is the invisible root of a ttk treeview; its children are the top-level
    // rows.
    for (const auto& id : sayfa->tablo().komut("children", {""}).metinler())
      r.push_back(sayfa->tablo().komut("set", {id, "barkod"}).metin());
    return r;
  }
  // Replaces the whole search text. Tests read the rows right after this call without waiting, so
  // filtering has to be finished by the time the insert returns.
  void ara(const std::string& metin) {
    sayfa->arama().komut("delete", {0, "end"});
    sayfa->arama().komut("insert", {0, metin});
  }
  // Row ids are the barcodes themselves, which is why a barcode can be selected directly. The row
  // must exist in the widget at that moment.
  void sec(const std::string& barkod) { sayfa->tablo().komut("selection", {"set", tk::Obj::liste({barkod})}); }
  // Gives the path of the first inner window that still exists, or an empty string when none does.
  // Tests rely on both answers: non-empty means the form stayed open, empty means it closed.
  std::string form() {
    for (const auto& k : uyg->ic_pencereler)
      if (k->var_mi()) return k->yol();
    return "";
  }
  // Walks the form's widgets breadth first and takes the entries in the order met: index 0 is the
  // barcode, index 1 the name. Moving the fields in the form's layout can swap them here and in
  // form_girisi().
  void form_yaz(const std::string& barkod, const std::string& ad) {
    auto girisler = [&] {
      std::vector<std::string> r;
      std::vector<std::string> sira = {form()};
      while (!sira.empty()) {
        auto w = sira.front();
        sira.erase(sira.begin());
        // "Entry" is the class of the classic Tk entry; a ttk entry reports "TEntry" and would not
        // be collected.
        if (y->cagir({"winfo", "class", w}).metin() == "Entry") r.push_back(w);
        for (const auto& c : y->cagir({"winfo", "children", w}).metinler()) sira.push_back(c);
      }
      return r;
    }();
    // A third entry in the form would make the fixed indexes below doubtful, so the count is
    // checked before anything is typed.
    ASSERT_EQ(girisler.size(), 2u);
    y->cagir({girisler[0], "delete", 0, "end"});
    y->cagir({girisler[0], "insert", 0, barkod});
    y->cagir({girisler[1], "delete", 0, "end"});
    y->cagir({girisler[1], "insert", 0, ad});
  }
  // Same walk as in form_yaz(), but collecting contents: 0 gives the barcode, 1 the name. at()
  // throws for a missing entry, so a changed form fails the test instead of reading out of range.
  std::string form_girisi(int i) {
    std::vector<std::string> r;
    std::vector<std::string> sira = {form()};
    while (!sira.empty()) {
      auto w = sira.front();
      sira.erase(sira.begin());
      if (y->cagir({"winfo", "class", w}).metin() == "Entry") r.push_back(y->cagir({w, "get"}).metin());
      for (const auto& c : y->cagir({"winfo", "children", w}).metinler()) sira.push_back(c);
    }
    return r.at(static_cast<std::size_t>(i));
  }
  // invoke runs the button's command directly, without a mouse event, so its effects can be
  // checked on the next line. The tests that need a real click use gercek_tikla() instead.
  void kaydet() { oge("Button", "💾  Kaydet", form()).komut("invoke"); }
  // Joins name and cold mark, for example "PAROL 500 MG|0", so one comparison covers both columns.
  // Tests expect an empty string when the barcode has no row.
  std::string urun(const char* barkod) {
    return deger("SELECT urun_adi || '|' || soguk_zincir FROM urun_katalogu WHERE barkod=?", {barkod}).metin();
  }

  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<KatalogSayfasi> sayfa;
  // Shared with the page, so a test can change the cache behind the page's back or check what a
  // save did to it. It exists before SetUp, which fills it.
  std::shared_ptr<data::KatalogOnbellek> onbellek = std::make_shared<data::KatalogOnbellek>();
};

TEST_F(KatalogGuiTest, SogukSozcukleriYalnizSogukUrunleriBirakir) {
  ac();
  using V = std::vector<std::string>;
  // Ada göre, kod noktası sırasıyla: "Ü" (U+00DC) "İ"den (U+0130) önce.
  const V hepsi = {"8690001", "8690003", "8690004", "8690005", "8690002"};
  EXPECT_EQ(satirlar(), hepsi);
  // "SOĞUK" gives the two marked products and leaves out 8690004 despite its name. Further words
  // narrow the result: "soğuk lantus" leaves one. Word order does not count: "mg 500" finds "PAROL
  // 500 MG", while "AUGMENTIN BID 1000 MG" has no 500. "insulin" finds "İNSÜLİN", so case and
  // Turkish letters are folded.
  const std::pair<const char*, V> ornekler[] = {
      {"SOĞUK", {"8690005", "8690002"}}, {"zincir", {"8690005", "8690002"}}, {"❄", {"8690005", "8690002"}},
      {"  buzdolabı ", {"8690005", "8690002"}}, {"soğuk lantus", {"8690002"}}, {"İNSÜLİN", {"8690002"}},
      {"insulin", {"8690002"}}, {"mg 500", {"8690003"}}, {"8690004", {"8690004"}}, {"", hepsi},
  };
  for (const auto& [metin, beklenen] : ornekler) {
    ara(metin);
    EXPECT_EQ(satirlar(), beklenen) << metin;
  }
  // Narrowed to a single product, so the first row is certainly the insulin and its columns and
  // tag can be checked.
  ara("lantus ❄");
  const auto ilk = sayfa->tablo().komut("children", {""}).metinler().at(0);
  EXPECT_EQ(sayfa->tablo().komut("item", {ilk, "-values"}).metinler(),
            (V{"8690002", "İNSÜLİN LANTUS", "❄  Soğuk zincir"}));
  EXPECT_EQ(sayfa->tablo().komut("item", {ilk, "-tags"}).metin(), "soguk");
  ara("");
  goruntu("katalog_sayfasi");
  ara("soğuk");
  // Soğuk ürünlerin işareti kalkınca "soğuk" düz sözcüktür: adında geçen ürün kalır.
  onbellek->soguk_ayarla("8690002", false);
  onbellek->soguk_ayarla("8690005", false);
  // The search text stays in the entry across the reload, so the result below also shows that the
  // new list is filtered with it.
  sayfa->yenile();
  // One load came from ac(), the second from yenile(). Waiting on the counter keeps the old rows
  // from being taken for the new ones.
  ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() == 2; }));
  EXPECT_EQ(satirlar(), (V{"8690004"}));
}

// İlk yükleme bitmeden yazılan arama zararsızdır; yükleme bitince o aramayla listelenir.
TEST_F(KatalogGuiTest, YuklemeBitmedenYazilanAramaSonraUygulanir) {
  // ac() is not used here, since it would wait for the load; the search has to be typed directly
  // after kur().
  s = ui::Sayfa::olustur(tk::Widget::kok(*y), *uyg, "katalog", "Ürün Kataloğu", {{"-bg", tk::Obj(ui::T::ZEMIN)}});
  sayfa = KatalogSayfasi::kur(*s, *h, onbellek);
  ara("parol");
  ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() == 1; }));
  EXPECT_EQ(satirlar(), std::vector<std::string>{"8690003"});
}

// Binlerce üründe tabloda yalnızca görünenler durur: çubukla sona inilir, son ürün görünür ve
// tıklanıp düzenlenir; tekerlek, tuşlar ve arama bütün ürünler üzerinden.
TEST_F(KatalogGuiTest, BinlerceUrundeSonUrunGorunurSecilirDuzenlenir) {
  // Must come before ac(), because the page takes its products from the cache at load time. The
  // barcodes run from 869100000 to 869100999 and are not written to the database.
  for (int i = 0; i < 1000; ++i) {
    char barkod[16], ad[32];
    std::snprintf(barkod, sizeof barkod, "8691%05d", i);
    std::snprintf(ad, sizeof ad, "ZZ İLAÇ %05d", i);
    onbellek->ekle(barkod, ad);
  }
  ac();
  const tk::Widget& tv = sayfa->tablo();
  // Lets Tk finish the layout; until the table has its real height, the visibility checks below
  // mean nothing.
  y->guncelle();
  // Puts the table's path in front of the event's own arguments, and then runs the event loop so
  // that the bindings have acted before the next check.
  auto olay = [&](std::initializer_list<tk::Obj> a) {
    std::vector<tk::Obj> v = {"event", "generate", tk::Obj(tv.yol())};
    v.insert(v.end(), a);
    y->cagir(v);
    y->guncelle();
  };
  // Calls the scrollbar's own -command with the arguments Tk appends when the user drags it, at
  // global level as Tk does. "moveto 1.0" therefore takes the same path as a drag to the end.
  auto cubuk = [&](const std::string& arg) {
    y->cagir({"uplevel", "#0", sayfa->kaydirma_cubugu().al("-command").metin() + " " + arg});
    y->guncelle();
  };
  // bbox gives x, y, width and height, or an empty list for a row that is not on view. The row
  // must fit completely: with y 600 and height 24 it ends at 624, which a table 620 high does not
  // show in full.
  auto gorunur = [&](const std::string& id) {
    const auto k = tv.komut("bbox", {id}).ogeler();
    return k.size() == 4 && k[1].tamsayi() >= 0 && k[1].tamsayi() + k[3].tamsayi() <= tv.winfo_height();
  };
  auto secim = [&] { return tv.komut("selection").metinler(); };
  // Ada göre: "ZZ" ürünleri "Ü" ve "İ" ile başlayanlardan önce; sonuncusu soğuk zincirli "İNSÜLİN".
  ASSERT_TRUE(gorunur("8690001"));
  EXPECT_FALSE(tv.komut("exists", {"8690002"}).mantiksal());  // uzaktaki satır tabloda kurulmaz
  cubuk("moveto 1.0");
  ASSERT_TRUE(gorunur("8690002"));
  EXPECT_EQ(tv.komut("item", {"8690002", "-values"}).metinler(),
            (std::vector<std::string>{"8690002", "İNSÜLİN LANTUS", "❄  Soğuk zincir"}));
  EXPECT_EQ(tv.komut("item", {"8690002", "-tags"}).metin(), "soguk");
  // Read again after scrolling, since the row had no position before. The click goes 20 pixels
  // right and 5 down from the row's corner, which keeps it inside the row.
  const auto k = tv.komut("bbox", {"8690002"}).ogeler();
  const int x = static_cast<int>(k[0].tamsayi()) + 20, yy = static_cast<int>(k[1].tamsayi()) + 5;
  olay({"<ButtonPress-1>", "-x", x, "-y", yy});
  olay({"<ButtonRelease-1>", "-x", x, "-y", yy});
  EXPECT_EQ(secim(), std::vector<std::string>{"8690002"});
  goruntu("katalog_binlerce_urun_sonu");
  // Tekerlek yukarı: seçim bir önceki ürüne; iki kez aşağı: listenin sonunda kalır.
  olay({"<MouseWheel>", "-delta", 120});
  EXPECT_EQ(secim(), std::vector<std::string>{"8690005"});
  olay({"<MouseWheel>", "-delta", -120});
  // The first step down leads from 8690005 back to 8690002; this second one finds no further
  // product and must leave the selection alone.
  olay({"<MouseWheel>", "-delta", -120});
  EXPECT_EQ(secim(), std::vector<std::string>{"8690002"});
  // The form has to open with the data of the product at the end of the full list, not with that
  // of a row near the top.
  oge("Button", "✏  Düzenle", s->yol()).komut("invoke");
  ASSERT_NE(form(), "");
  EXPECT_EQ(form_girisi(0), "8690002");
  EXPECT_EQ(form_girisi(1), "İNSÜLİN LANTUS");
  // Başa dönüş ve uzaktaki bir ürünün araması.
  cubuk("moveto 0");
  EXPECT_TRUE(gorunur("8690001"));
  ara("ilaç 00999");
  // After the jump to the start this product was far from view, so finding it shows that the
  // search covers the complete list and not just the built rows.
  EXPECT_EQ(satirlar(), std::vector<std::string>{"869100999"});
  EXPECT_TRUE(gorunur("869100999"));
}

TEST_F(KatalogGuiTest, KayitliBarkodSorulmadanYazilmaz) {
  ac();
  // Başka terminalin eklediği: tabloda var, bu terminalin listesinde yok.
  calistir("INSERT INTO urun_katalogu(barkod, urun_adi) VALUES ('8690099', 'DIĞER TERMİNAL')");
  oge("Button", "➕  Yeni Ürün", s->yol()).komut("invoke");
  ASSERT_NE(form(), "");
  EXPECT_EQ(uyg->ic_pencereler.back()->title(), "Yeni Ürün Ekle");
  goruntu("katalog_formu", form());
  // A name of spaces counts as missing. The single box also shows that this check comes before the
  // question about the registered barcode.
  form_yaz("8690099", "   ");
  kaydet();
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0], (ui::IletiKutusu{"Eksik", "Barkod ve ürün adı zorunludur.", "warning", "ok", form()}));
  form_yaz("8690099", "YENİ AD");
  // Answers are set before saving because the box is answered during the save call itself.
  iletiler.cevaplar = {"no"};
  kaydet();
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[1],
            (ui::IletiKutusu{"Barkod Zaten Kayıtlı",
                         "Bu barkod zaten kayıtlı:\n\nBarkod: 8690099\nMevcut kayıt: DIĞER TERMİNAL\n\nAdı  \"YENİ AD\"  "
                         "olarak değiştirmek istiyor musunuz?",
                         "question", "yesno", form()}));
  ASSERT_NE(form(), "");
  // "No" leaves the form open and the other terminal's record as it was, cold mark included.
  EXPECT_EQ(urun("8690099"), "DIĞER TERMİNAL|0");
  iletiler.cevaplar = {"yes"};
  kaydet();
  EXPECT_EQ(form(), "");
  EXPECT_EQ(urun("8690099"), "YENİ AD|0");
  // Nobody calls yenile() here: the save itself starts the reload, and afterwards the saved
  // product is selected, although this terminal had not listed it before.
  ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() == 2; }));
  EXPECT_EQ(sayfa->tablo().komut("selection").metinler(), std::vector<std::string>{"8690099"});
  EXPECT_EQ(onbellek->katalog()->bul("8690099"), "YENİ AD");
}

// Düzenlemede barkod başka bir ürününkine çevrilirse de sorulur; evet tek işlemde eskisini siler.
TEST_F(KatalogGuiTest, DuzenlemeBarkoduBaskasininkiyseSorulur) {
  ac();
  sayfa->duzenle();
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Seçim Yok");
  EXPECT_EQ(iletiler.kutular[0].metin, "Düzenlemek için bir ürün seçin.");
  sec("8690003");
  sayfa->duzenle();
  ASSERT_NE(form(), "");
  EXPECT_EQ(uyg->ic_pencereler.back()->title(), "Ürünü Düzenle");
  EXPECT_EQ(form_girisi(0), "8690003");
  EXPECT_EQ(form_girisi(1), "PAROL 500 MG");
  // 8690001 belongs to AUGMENTIN, so the edit of PAROL would take over another product's barcode.
  // After "no" both rows must stand unchanged.
  form_yaz("8690001", "PAROL 500 MG");
  iletiler.cevaplar = {"no"};
  kaydet();
  EXPECT_EQ(iletiler.kutular.back().baslik, "Barkod Zaten Kayıtlı");
  EXPECT_NE(iletiler.kutular.back().metin.find("Mevcut kayıt: AUGMENTIN BID 1000 MG"), std::string::npos);
  EXPECT_EQ(urun("8690001"), "AUGMENTIN BID 1000 MG|0");
  EXPECT_EQ(urun("8690003"), "PAROL 500 MG|0");
  form_yaz("8690077", "PAROL 500 MG");  // kimsenin olmayan barkod: sorulmaz
  const auto once = iletiler.kutular.size();
  kaydet();
  EXPECT_EQ(iletiler.kutular.size(), once);
  EXPECT_EQ(form(), "");
  EXPECT_EQ(urun("8690003"), "");
  EXPECT_EQ(urun("8690077"), "PAROL 500 MG|0");
  // Checked without waiting for a reload: the save itself has to take the old barcode out of the
  // cache.
  EXPECT_FALSE(onbellek->katalog()->count("8690003"));
}

// Rakam olmayan barkod ortak kataloğa yazılmaz (yeni üründe de düzenlemede de): form girilenlerle
// açık kalır, ürün değişmez.
TEST_F(KatalogGuiTest, RakamOlmayanBarkodYazilmaz) {
  ac();
  // One example for each way a barcode can fail: a space inside, letters in front, full-width
  // digits that look like numbers but are not 0-9, a letter at the end, and a minus sign.
  const char* bozuklar[] = {"8690 006", "TC 10000000146", "８６９０００６", "869000x", "-8690006"};
  // Both forms go through the same checks. The rows differ in how the form is opened and in which
  // valid barcode finally closes it; ad serves just to name the case in failure messages.
  const struct {
    const char* ad;
    std::function<void()> ac;
    const char* sonra;  // geçerli barkodla kayıttan sonra ürün
  } formlar[] = {
      {"yeni", [&] { oge("Button", "➕  Yeni Ürün", s->yol()).komut("invoke"); }, "8690006"},
      {"düzenleme", [&] {
         sec("8690003");
         sayfa->duzenle();
       }, "8690007"},
  };
  for (const auto& f : formlar) {
    f.ac();
    ASSERT_NE(form(), "") << f.ad;
    for (const char* b : bozuklar) {
      // Cleared on each pass, so a size of 1 means exactly one box from this save. The form is
      // opened once and has to survive all five rejections.
      iletiler.kutular.clear();
      form_yaz(b, "PAROL 500 MG");
      kaydet();
      ASSERT_EQ(iletiler.kutular.size(), 1u) << f.ad << " " << b;
      EXPECT_EQ(iletiler.kutular[0],
                (ui::IletiKutusu{"Barkod Geçersiz",
                                 "Barkod yalnızca rakamlardan oluşur.\n\nBarkodu okutun ya da rakamlarını yazın.",
                                 "warning", "ok", form()}))
          << f.ad << " " << b;
      ASSERT_NE(form(), "") << f.ad << " " << b;
      EXPECT_EQ(form_girisi(0), b);
    }
    // The pattern matches a barcode with any character outside 0-9 at any position, so a count of
    // 0 covers the whole table.
    EXPECT_EQ(deger("SELECT count(*) FROM urun_katalogu WHERE barkod GLOB '*[^0-9]*'").tam(), 0) << f.ad;
    EXPECT_EQ(urun("8690003"), "PAROL 500 MG|0") << f.ad;
    form_yaz(f.sonra, "PAROL 500 MG");
    iletiler.kutular.clear();
    kaydet();
    EXPECT_TRUE(iletiler.kutular.empty()) << f.ad;
    EXPECT_EQ(form(), "") << f.ad;
    EXPECT_EQ(urun(f.sonra), "PAROL 500 MG|0") << f.ad;
    // The next round selects its own row; waiting here keeps a reload still on its way from
    // changing that selection.
    ASSERT_TRUE(bekle([&] { return sayfa->tablo().komut("selection").metinler() == std::vector<std::string>{f.sonra}; }));
  }
  EXPECT_EQ(urun("8690003"), "");  // düzenleme barkodu değiştirdi
}

TEST_F(KatalogGuiTest, YazmaHatasindaFormGirilenlerleAcikKalir) {
  ac();
  sec("8690002");
  sayfa->duzenle();
  form_yaz("8690002", "İNSÜLİN LANTUS SOLOSTAR");
  // The barcode is unchanged, so the save updates the existing row, and the trigger aborts that
  // update. The text given to RAISE has to arrive in the message box.
  yazma_hatasi("CREATE TRIGGER yaz_yok BEFORE UPDATE ON urun_katalogu BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;");
  kaydet();
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Kayıt Hatası");
  EXPECT_EQ(iletiler.kutular[0].metin, "disk dolu");
  ASSERT_NE(form(), "");
  EXPECT_EQ(form_girisi(1), "İNSÜLİN LANTUS SOLOSTAR");
  // The cache may change only after the write has succeeded; otherwise the page would list a name
  // the database does not hold.
  EXPECT_EQ(onbellek->katalog()->bul("8690002"), "İNSÜLİN LANTUS");
  EXPECT_EQ(urun("8690002"), "İNSÜLİN LANTUS|1");
}

TEST_F(KatalogGuiTest, SilmeSecimYoksaHicbirSeyYonetimOnayiVeSoru) {
  ac();
  // With no row selected the button ends before the approval step, so neither an approval nor a
  // question is recorded.
  oge("Button", "🗑  Sil", s->yol()).komut("invoke");
  EXPECT_TRUE(oturum.onay_adlari.empty());
  EXPECT_TRUE(iletiler.kutular.empty());
  sec("8690004");
  iletiler.cevaplar = {"no"};
  oge("Button", "🗑  Sil", s->yol()).komut("invoke");
  // The approval step is passed even by a manager, and it comes before the question, whose "no"
  // then keeps the product.
  EXPECT_EQ(oturum.onay_adlari, std::vector<std::string>{"Katalogdan ürün silme"});
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0], (ui::IletiKutusu{"Sil", "'SOĞUK ALGINLIĞI ŞURUBU'\nsilinsin mi?", "question", "yesno",
                                              s->yol(), "no"}));  // Enter silmez
  EXPECT_EQ(urun("8690004"), "SOĞUK ALGINLIĞI ŞURUBU|0");
  iletiler.cevaplar = {"yes"};
  oge("Button", "🗑  Sil", s->yol()).komut("invoke");
  EXPECT_EQ(urun("8690004"), "");
  ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() == 2; }));
  EXPECT_EQ(satirlar(), (std::vector<std::string>{"8690001", "8690003", "8690005", "8690002"}));
  // Personel: onay verilmezse hiçbir şey.
  oturum.yonetici = false;
  sec("8690001");
  oge("Button", "🗑  Sil", s->yol()).komut("invoke");
  // Still the two boxes from before: a refused approval ends the deletion before the question is
  // asked.
  EXPECT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(urun("8690001"), "AUGMENTIN BID 1000 MG|0");
}

// Ürün formu açıkken başka terminal (ayrı süreç) ürünü soğuk zincirli yaptı: formun adı gerçek
// fareyle "Kaydet"e basılınca yazılmaz (soğuk işareti eski okunuşla geri alınmazdı), kutu neyin
// değiştiğini söyler; Evet formu güncel hâlle doldurur, oradan yapılan düzeltme ikisini de saklar.
TEST_F(KatalogGuiTest, FormAcikkenBaskaTerminalinDegisikligiGeriAlinmaz) {
  ac();
  sec("8690004");
  sayfa->duzenle();
  ASSERT_NE(form(), "");
  {
    morvadelin::test::IkinciTerminal t(core::yollar().DB_YOLU);
    // The word printed after the UPDATE shows that the statement has run, so the change is in the
    // database before this form saves. The block ends the second terminal before the test goes on.
    ASSERT_TRUE(t.calistir("UPDATE urun_katalogu SET soguk_zincir=1 WHERE barkod='8690004';\n.print tamam\n", "tamam"));
  }
  form_yaz("8690004", "SOĞUK ALGINLIĞI ŞURUBU 150 ML");
  iletiler.cevaplar = {"yes"};
  // The path is kept for both clicks. That works because "yes" refills the open form in place
  // instead of opening a new one.
  const std::string kaydet_b = oge("Button", "💾  Kaydet", form()).yol();
  // A real click needs a button that is already on screen; a freshly opened form may not be drawn
  // yet.
  ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", kaydet_b}).mantiksal(); }));
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, kaydet_b));
  ASSERT_TRUE(bekle([&] { return iletiler.kutular.size() == 1; }));
  EXPECT_EQ(iletiler.kutular[0].baslik, "Kayıt Değişti");
  EXPECT_EQ(iletiler.kutular[0].metin,
            "Bu kayıt siz düzenlerken başka bir yerde değişti (soğuk zincir); hiçbir şey kaydedilmedi.\n\n"
            "Kaydın güncel hâli yüklensin mi?");
  // The stored name is unchanged and the mark from the other terminal is still 1, so the refused
  // save wrote neither column.
  EXPECT_EQ(urun("8690004"), "SOĞUK ALGINLIĞI ŞURUBU|1");
  ASSERT_NE(form(), "");
  EXPECT_EQ(form_girisi(1), "SOĞUK ALGINLIĞI ŞURUBU");
  // The refill replaced the typed name and also renewed the state the save compares with. The same
  // correction now passes, without a second box.
  form_yaz("8690004", "SOĞUK ALGINLIĞI ŞURUBU 150 ML");
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, kaydet_b));
  ASSERT_TRUE(bekle([&] { return form().empty(); }));
  EXPECT_EQ(urun("8690004"), "SOĞUK ALGINLIĞI ŞURUBU 150 ML|1");
  EXPECT_EQ(iletiler.kutular.size(), 1u);
}

// Başka terminal (ayrı süreç) ürünü soğuk zincirli yaptı, bu sayfa eski satırı gösteriyor: Sil ürünü
// götürmez, kutu neyin değiştiğini söyler ve yeniden yüklemeyi önerir; Evet'le tablo güncel hâli
// gösterir, yeniden silme geçer.
TEST_F(KatalogGuiTest, BaskaTerminalinDegistirdigiUrunEskiSatirlaSilinmez) {
  ac();
  sec("8690004");
  {
    morvadelin::test::IkinciTerminal t(core::yollar().DB_YOLU);
    ASSERT_TRUE(t.calistir("UPDATE urun_katalogu SET soguk_zincir=1 WHERE barkod='8690004';\n.print tamam\n", "tamam"));
  }
  // Two boxes open within one click: the first answer confirms the deletion, the second accepts
  // the reload.
  iletiler.cevaplar = {"yes", "yes"};
  oge("Button", "🗑  Sil", s->yol()).komut("invoke");
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[1].baslik, "Kayıt Değişti");
  EXPECT_EQ(iletiler.kutular[1].simge, "warning");
  EXPECT_EQ(iletiler.kutular[1].metin,
            "Bu kayıt siz düzenlerken başka bir yerde değişti (soğuk zincir); hiçbir şey silinmedi.\n\n"
            "Kaydın güncel hâli yüklensin mi?");
  EXPECT_EQ(urun("8690004"), "SOĞUK ALGINLIĞI ŞURUBU|1");
  ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() == 2; }));
  // The mark was set by another process, so it can reach this cache only through the reload.
  EXPECT_TRUE(onbellek->soguk()->count("8690004"));
  sec("8690004");
  iletiler.cevaplar = {"yes"};
  oge("Button", "🗑  Sil", s->yol()).komut("invoke");
  EXPECT_EQ(iletiler.kutular.size(), 3u);
  EXPECT_EQ(urun("8690004"), "");
  ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() == 3; }));
  // Öteki terminal sildiyse: söylenir, tablo yenilenir.
  sec("8690003");
  {
    morvadelin::test::IkinciTerminal t(core::yollar().DB_YOLU);
    ASSERT_TRUE(t.calistir("DELETE FROM urun_katalogu WHERE barkod='8690003';\n.print tamam\n", "tamam"));
  }
  iletiler.cevaplar = {"yes", "ok"};
  oge("Button", "🗑  Sil", s->yol()).komut("invoke");
  // Three boxes so far, plus the question and the notice of this attempt; the notice is therefore
  // at index 4.
  ASSERT_EQ(iletiler.kutular.size(), 5u);
  EXPECT_EQ(iletiler.kutular[4].metin, "Bu kayıt siz bakarken başka bir yerden silinmiş; hiçbir şey silinmedi.");
  ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() == 4; }));
  EXPECT_EQ(satirlar(), (std::vector<std::string>{"8690001", "8690005", "8690002"}));
}

}  // namespace
}  // namespace morvadelin::hold::test
