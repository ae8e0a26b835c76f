// Sipariş alma penceresi gerçek Tk üzerinde: açılış boyu ve yeri, tek pencere, kapanınca boş
// açılış, arka planda hasta araması (en kısa metin, Türkçe harfler, satır sayısı, yalnızca en yeni
// yanıt), klavyeyle seçim, telefonsuz hasta, Değiştir, kayıt penceresinden eklenen hasta, Escape'in
// yalnızca listeyi gizlemesi, tekerleğin liste ile gövdeyi ayırması, kaydırma çubuğunun eşiği.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <regex>

#include "core/gunluk.h"
#include "core/metin.h"
#include "data/baglanti.h"
#include "destek/gui_test.h"
#include "destek/uctan_uca.h"
#include "platform/sahte_acici.h"
#include "platform/sistem.h"
#include "messages/whatsapp.h"
#include "orders/siparis_penceresi.h"
#include "orders/siparis_yardim.h"
#include "ui/pencere.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::orders {
namespace {

using tk::Obj;

// Fixture for the order window. SetUp builds the services and a Siparisler object on a temporary
// database, and ac() opens the window and stores nothing itself, so each test assigns the result
// to p. Helpers such as ara() and satirlar() read p and must not run before that assignment.
class SiparisPenceresiTest : public morvadelin::test::GuiTest {
 protected:
  // The base SetUp comes first because db() needs klasor and the lambdas below need y, both
  // inherited. The schema has to exist before a window opens a connection.
  void SetUp() override {
    GuiTest::SetUp();
    test::sema_kur(db());
    h = std::make_unique<ui::Hizmetler>(sahte.hizmetler());
    // This page function returns a real, mapped secondary window instead of a stub, so code that
    // asks for the page gets a live Tk window. It captures this, so it must not be called after
    // the fixture is gone.
    sahte.sayfalar.ic = [this]() -> std::shared_ptr<ui::Pencere> {
      auto w = ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen);
      ui::tl_goster(w);
      return w;
    };
    // The connection function owns what it captures. Its p is the database path, not the fixture's
    // window pointer, and kisa is a shared pointer, so a call from a background job touches no
    // fixture member. The flag is read at each opening, so switching it changes connections opened
    // afterwards and leaves open ones alone. The value is in milliseconds.
    siparisler = std::make_unique<Siparisler>(
        *y, *h,
        [p = db(), kisa = kisa_bekleme] {
          data::Baglanti con = data::db_baglan(p);
          // Kilit testinde meşgul bekleme kısa: hata 15 saniye beklemeden gelsin.
          if (*kisa) con.calistir("PRAGMA busy_timeout = 50");
          return con;
        },
        onbellek, &sonrasi);
  }
  // Order matters here. The window pointer is dropped before the base tears down Tk, siparisler
  // goes after that, and h goes last because siparisler was constructed with a reference to *h.
  void TearDown() override {
    // Comparing with an empty list, rather than testing empty(), makes a failure print the
    // collected messages.
    EXPECT_EQ(hatalar, std::vector<std::string>{});
    p.reset();
    GuiTest::TearDown();
    siparisler.reset();
    h.reset();
  }

  // Both the window's connections and the checks open this one file, so a check on its own
  // connection sees what was really committed.
  std::filesystem::path db() const { return klasor->yol() / "morvadelin.db"; }
  // A phone may be nullopt or an empty string, and the two reach hasta_ekle as different values.
  // The commit is needed because the search runs on another connection, which cannot see
  // uncommitted rows.
  void hastalar(const std::vector<std::pair<std::string, std::optional<std::string>>>& satirlar) {
    data::Baglanti con = data::db_baglan(db());
    for (const auto& [ad, tel] : satirlar) test::hasta_ekle(con, ad, tel);
    con.commit();
  }
  // Pencereyi açar ve görünene dek bekler; yanıtlar her zamanki göndericiden, sayılarak gelir.
  std::shared_ptr<SiparisPenceresi> ac() {
    // Call this only when no order window is open. On an open one siparis_al_ac() keeps the same
    // window, and gonder would be wrapped a second time, so every reply would be counted twice.
    siparisler->siparis_al_ac();
    auto s = siparisler->pencere();
    EXPECT_TRUE(s);
    // EXPECT_TRUE does not stop the function, so the null pointer is returned here and the
    // caller's ASSERT_TRUE(p) ends the test.
    if (!s) return s;
    // Arka plan işi fikstürden uzun yaşayabilir: sayaç ve tutulanlar paylaşılan bir yerde.
    s->gonder = [t = teslim, gercek = s->gonder](std::function<void()> fn) {
      std::lock_guard k(t->kilit);
      if (t->tut) {
        t->tutulan.push_back(std::move(fn));
        return;
      }
      // The count rises when the reply runs, not when it is sent. Replies that a test takes out of
      // tutulan and runs by hand are therefore not counted.
      gercek([t, fn = std::move(fn)] {
        ++t->yanit;
        fn();
      });
    };
    EXPECT_TRUE(bekle([&] { return s->dlg->widget().winfo_ismapped(); }));
    return s;
  }
  // Arama kutusuna yazar ve (arama başladıysa) yanıtını bekler.
  void ara(const std::string& metin) {
    // Text too short to search leaves arama_sira equal to yanit_sira, so the wait ends at once.
    // For a started search it ends when the newest reply has been handled. The ASSERT leaves only
    // this helper, so the calling test goes on after a timeout.
    yaz(p->ara_kutu, metin);
    ASSERT_TRUE(bekle([&] { return p->yanit_sira == p->arama_sira; })) << metin;
  }
  std::vector<std::string> satirlar() { return y->cagir({p->hasta_lb.yol(), "get", 0, "end"}).metinler(); }
  bool gorunur(const tk::Widget& w) { return w.winfo_ismapped(); }
  // Asks whether a geometry manager holds the widget, and both pack and place count. The answer
  // changes as soon as the code packs or forgets the widget, while gorunur() changes after Tk has
  // done the mapping. That is why checks with gorunur() usually wait and these do not.
  bool paketli(const tk::Widget& w) { return !y->cagir({"winfo", "manager", w.yol()}).metin().empty(); }
  std::string odak() { return y->cagir({"focus"}).metin(); }
  // Splits a Tk geometry string: "600x700+500+130" gives {"600", "700", "500", "130"}. The
  // position may be negative, as in "+-5". Text that does not match gives an empty list, so
  // callers must check the size before indexing.
  std::vector<std::string> yerlesim(const std::string& geo) {
    std::smatch m;
    static const std::regex d(R"((\d+)x(\d+)\+(-?\d+)\+(-?\d+))");
    if (!std::regex_match(geo, m, d)) return {};
    return {m[1], m[2], m[3], m[4]};
  }
  // Returns the two yview fractions, the top and bottom of the visible part between 0 and 1.
  // Element 0 grows when the view scrolls down, which is what the wheel test compares.
  std::vector<double> gorunum(const tk::Widget& w) {
    std::vector<double> v;
    for (const auto& o : w.komut("yview").ogeler()) v.push_back(o.ondalik());
    return v;
  }

  // Ekranın görüntüsü (yalnızca göz için) test çıktı klasörüne.
  void goruntu(const std::string& ad) {
    // Pending layout and drawing must finish first, or the picture would show the state before the
    // last change.
    y->guncelle();
    morvadelin::test::ekran_goruntusu(ad);
  }

  // Kayıttan sonrakiler: çağrıları sırasıyla yazar; istenirse liste tazelemesi hata atar.
  struct KayitKaydi : KayitSonrasi {
    std::vector<std::string> cagrilar;
    bool liste_hatasi = false;
    // The call is recorded before the throw, so a failed refresh still leaves "liste" in cagrilar
    // and a test can tell "called and failed" from "not called".
    void sip_listesi_tazele() override {
      cagrilar.push_back("liste");
      if (liste_hatasi) throw std::runtime_error("liste tazelenemedi");
    }
    void benzerlik_kontrol(const std::string& ad) override { cagrilar.push_back("benzerlik " + ad); }
    void siparis_balonu(std::int64_t id, const std::string& ad) override {
      cagrilar.push_back("balon " + std::to_string(id) + " " + ad + " için sipariş açıldı");
    }
  } sonrasi;
  // Shared because the connection function holds its own copy. Tests switch it on after they have
  // taken a write lock, and it stays on for the rest of that test.
  std::shared_ptr<bool> kisa_bekleme = std::make_shared<bool>(false);
  // The window looks products up here and not in the table alone, so a test that adds products has
  // to fill both.
  std::shared_ptr<data::KatalogOnbellek> onbellek = std::make_shared<data::KatalogOnbellek>();
  std::unique_ptr<ui::Hizmetler> h;
  // Declared after h, onbellek and sonrasi, which its constructor receives, so even without
  // TearDown it would be destroyed before them.
  std::unique_ptr<Siparisler> siparisler;
  std::shared_ptr<SiparisPenceresi> p;
  // Yanıtların sayısı; tut doluyken yanıtlar çalışmadan tutulur.
  struct Teslim {
    // Held by the replacement gonder while it reads tut and appends to tutulan, since the sender
    // may be called from a background job.
    std::mutex kilit;
    bool tut = false;
    int yanit = 0;
    std::deque<std::function<void()>> tutulan;
  };
  std::shared_ptr<Teslim> teslim = std::make_shared<Teslim>();
  // These four are short names for fields of *teslim. They must be declared after it, since
  // members are initialised in declaration order, and teslim must not be pointed at another object
  // or they would refer to the old one.
  int& yanit = teslim->yanit;
  bool& tut = teslim->tut;
  std::mutex& kilit = teslim->kilit;
  std::deque<std::function<void()>>& tutulan = teslim->tutulan;
};

TEST_F(SiparisPenceresiTest, AcilisTekPencereVeKapanincaBosAcilis) {
  p = ac();
  ASSERT_TRUE(p);
  const tk::Widget w = p->dlg->widget();
  y->guncelle();
  // 600 genişlik; boy gövdenin ve alt şeridin istediği artı üç ürünlük pay; çalışma alanında ortada.
  const auto g = yerlesim(w.wm_geometry());
  // ASSERT, because the lines below index g[0] to g[3].
  ASSERT_EQ(g.size(), 4u) << w.wm_geometry();
  // The expected height is computed from the live widgets, since font metrics differ between
  // machines. With a height of 700, the top would be (960 - 700) / 2 = 130. The fixed left edge of
  // 500 follows from a 1600 wide area: (1600 - 600) / 2.
  const int boy = p->icerik_f.winfo_reqheight() + p->alt_serit.winfo_reqheight() + 104;
  EXPECT_EQ(g[0], "600");
  EXPECT_EQ(std::stoi(g[1]), boy);
  EXPECT_EQ(g[2], "500");
  EXPECT_EQ(std::stoi(g[3]), (960 - boy) / 2);
  EXPECT_EQ(w.winfo_width(), 600);
  EXPECT_EQ(odak(), p->ara_kutu.yol());
  EXPECT_TRUE(bekle([&] { return y->cagir({"grab", "current"}).metin() == w.yol(); }));
  EXPECT_EQ(p->kb.al("-text").metin(), "①  Önce hasta seçin");
  EXPECT_EQ(p->kb.al("-state").metin(), "disabled");

  // İkinci açılış aynı pencereyi öne getirir; yazılan durur.
  p->depo_var.ata(Obj("Selçuk"));
  yaz(p->ara_kutu, "xyz");
  siparisler->siparis_al_ac();
  EXPECT_EQ(siparisler->pencere(), p);
  EXPECT_EQ(p->depo_var.metin(), "Selçuk");
  EXPECT_EQ(p->ara_var.metin(), "xyz");
  // Counting the top-level windows by title catches a second window that siparisler->pencere()
  // would not reveal.
  EXPECT_EQ(hepsini_bul([&](const std::string& yol) {
              return sinif(yol) == "Toplevel" && tk::Widget(*y, yol).wm_title() == "🛒 Sipariş Al";
            }).size(),
            1u);

  // Kapanınca yeni açılış boş başlar (yazılmış arama ve depo önce sorulur).
  sonraki_cevap("yes");
  tikla(dugme("İptal", w.yol()));
  ASSERT_TRUE(bekle([&] { return !p->acik(); }));
  EXPECT_EQ(kutular().size(), 1u);
  // Keeping the old object alive means the new one cannot be given the same address, so p != eski
  // really proves a new window.
  auto eski = p;
  p = ac();
  ASSERT_TRUE(p && p != eski);
  EXPECT_EQ(p->odeme_var.metin(), "Ücret Alınmadı");
  EXPECT_EQ(p->cikis_var.metin(), "Çıkış Yapılmadı");
  EXPECT_EQ(p->adet_var.metin(), "1");
  EXPECT_EQ(p->depo_var.metin(), "");
  EXPECT_EQ(p->not_var.metin(), "");
  EXPECT_EQ(p->ara_var.metin(), "");
  EXPECT_FALSE(p->secili.id);
  EXPECT_TRUE(p->urunler.empty());
  ASSERT_TRUE(bekle([&] { return gorunur(p->ara_ipucu) && gorunur(p->urun_ipucu); }));
  for (const char* ipucu : {"isteğe bağlı — ürün hangi depodan gelecek", "isteğe bağlı"})
    EXPECT_TRUE(gorunur(tk::Widget(*y, bul("Label", ipucu, p->dlg->yol())))) << ipucu;
  // Seçili düğmeler kart renginin vurguya doğru tonunda, ötekiler kart renginde.
  const std::pair<const char*, std::string> zeminler[] = {
      {"❌  Ücret Alınmadı", ui::renk_karisim(ui::T::PANEL, "#B7791F", 0.22)},
      {"✅  Ücret Alındı", ui::T::PANEL},
      {"⏳  Çıkış Yapılmadı", ui::renk_karisim(ui::T::PANEL, "#5B6B82", 0.22)},
      {"✅  Çıkış Yapıldı", ui::T::PANEL}};
  // The expected colours are mixed here from the current panel colour. An unselected button must
  // have the plain panel colour, so a selection that fails to clear the other button is caught.
  for (const auto& [yazi, zemin] : zeminler)
    EXPECT_EQ(secenek(dugme(yazi, p->dlg->yol()), "-bg"), zemin) << yazi;
  tikla(dugme("✅  Ücret Alındı", p->dlg->yol()));
  EXPECT_EQ(p->odeme_var.metin(), "Ücret Alındı");
  // Written as literal values, unlike the table above. A change in the mixing formula or the panel
  // colour would move the table's expectations along with it, but it shows up here.
  EXPECT_EQ(secenek(dugme("✅  Ücret Alındı", p->dlg->yol()), "-bg"), "#CAE9E4");
  EXPECT_EQ(secenek(dugme("✅  Ücret Alındı", p->dlg->yol()), "-activebackground"), "#B2DFD7");
  EXPECT_EQ(secenek(dugme("❌  Ücret Alınmadı", p->dlg->yol()), "-bg"), ui::T::PANEL);
  // Seçim kayıt düğmesine dokunmaz.
  EXPECT_EQ(p->kb.al("-text").metin(), "①  Önce hasta seçin");
  // İpucu değişkenin değerine bağlı: yazınca gider, silinince döner; metin değişkene hiç girmez.
  const tk::Widget depo_ipucu(*y, bul("Label", "isteğe bağlı — ürün hangi depodan gelecek", p->dlg->yol()));
  // A single space already counts as a value and removes the hint, so the rule is "not empty"
  // rather than "not blank".
  p->depo_var.ata(Obj(" "));
  EXPECT_FALSE(paketli(depo_ipucu));
  p->depo_var.ata(Obj(""));
  EXPECT_TRUE(paketli(depo_ipucu));
}

TEST_F(SiparisPenceresiTest, AramaEnKisaMetinTurkceHarflerVeSatirSayisi) {
  // Four spellings of one name, with dotted and dotless i in both cases. The search for "ali" has
  // to find all four, while "Gül" has to stay out.
  hastalar({{"ALI", "5051"}, {"Ali", "5052"}, {"ali", "5053"}, {"ALİ", "5054"}, {"Gül", "5055"}});
  p = ac();
  ASSERT_TRUE(p);
  yaz(p->ara_kutu, "a");
  // Equal counters mean no search is under way. The event loop is then run once more, so a reply
  // that was sent by mistake would be counted before yanit is checked.
  EXPECT_EQ(p->yanit_sira, p->arama_sira);  // sorgu başlamadı
  olaylari_isle();
  EXPECT_EQ(yanit, 0);
  EXPECT_FALSE(gorunur(p->sonuc_f));
  ara("al");
  EXPECT_EQ(yanit, 1);
  EXPECT_TRUE(bekle([&] { return gorunur(p->sonuc_f); }));
  // Hasta seçicinin araması: noktalı ve noktasız i bir sayılır, Türkçe harfler katlanır, Türk abecesi
  // sırası (ı, i'den önce).
  hastalar({{"İsmail Kaya", "5061"}, {"ISMAIL DEMİR", "5062"}, {"Iğdır Kargo", "5063"}, {"Ayşe ŞİMŞEK", "5064"},
            {"gülşen öz", "5065"}, {"GÜLŞEN ATA", "5066"}});
  const std::pair<const char*, std::vector<std::string>> aramalar[] = {
      {"ali", {"  ALI    ·    5051", "  Ali    ·    5052", "  ali    ·    5053", "  ALİ    ·    5054"}},
      {"gül", {"  Gül    ·    5055", "  GÜLŞEN ATA    ·    5066", "  gülşen öz    ·    5065"}},
      {"ismail", {"  ISMAIL DEMİR    ·    5062", "  İsmail Kaya    ·    5061"}},
      {"ığdır", {"  Iğdır Kargo    ·    5063"}},
      {"ŞİMŞEK", {"  Ayşe ŞİMŞEK    ·    5064"}},
      {"gülşen", {"  GÜLŞEN ATA    ·    5066", "  gülşen öz    ·    5065"}},
  };
  for (const auto& [metin, beklenen] : aramalar) {
    ara(metin);
    EXPECT_EQ(satirlar(), beklenen) << metin;
  }
  ara("zeynep");
  EXPECT_TRUE(satirlar().empty());
  // An empty result still shows the box, with this label offering to add the customer. That sets
  // it apart from text too short to search, where the box is hidden.
  EXPECT_EQ(p->bos_lbl.al("-text").metin(), "Bu adla kayıtlı hasta yok   ·   ➕ Yeni hasta olarak ekle");
  EXPECT_TRUE(bekle([&] { return gorunur(p->bos_lbl); }));
  // Bire inen metin kutuyu gizler.
  yaz(p->ara_kutu, "g");
  EXPECT_TRUE(bekle([&] { return !gorunur(p->sonuc_f); }));

  std::vector<std::pair<std::string, std::optional<std::string>>> on;
  // Ten names, "ÇOK 0" to "ÇOK 9". The list holds ten rows but shows six, and "çok 1" matches
  // exactly one. An eleventh, "ÇOK 10", would match as well and break the height check of 1.
  for (int i = 0; i < 10; ++i) on.push_back({"ÇOK " + std::to_string(i), "53" + std::to_string(i)});
  hastalar(on);
  ara("çok");
  EXPECT_EQ(satirlar().size(), 10u);
  EXPECT_EQ(p->hasta_lb.al("-height").tamsayi(), 6);
  ara("çok 1");
  EXPECT_EQ(p->hasta_lb.al("-height").tamsayi(), 1);
}

TEST_F(SiparisPenceresiTest, YalnizcaEnYeniYanitListeyiDoldurur) {
  hastalar({{"ALI AL", "5051"}, {"ALIYE AL", "5052"}, {"ALMILA", "5053"}});
  p = ac();
  ASSERT_TRUE(p);
  {
    // From here on replies are held back, so the test decides their order instead of depending on
    // thread timing.
    std::lock_guard k(kilit);
    tut = true;
  }
  // Waits for an exact number of held replies. Each text is typed only after the previous reply is
  // in the queue, which ties an index to a text: 0 is the first "al", 1 is "aliye", 2 the second
  // "al" and 3 "almila".
  auto tutulani_bekle = [&](std::size_t n) {
    return bekle([&] {
      std::lock_guard k(kilit);
      return tutulan.size() == n;
    });
  };
  auto calistir = [&](std::size_t i) {
    // The function is copied under the lock and run after it is released. The mutex is not
    // recursive, so a reply that sent something through gonder while the lock was held would block
    // itself.
    std::function<void()> fn;
    {
      std::lock_guard k(kilit);
      fn = tutulan[i];
    }
    fn();
  };
  // Eski yanıt yenisinden önce gelse de listeyi doldurmaz.
  yaz(p->ara_kutu, "al");
  ASSERT_TRUE(tutulani_bekle(1));
  yaz(p->ara_kutu, "aliye");
  ASSERT_TRUE(tutulani_bekle(2));
  // Reply 0 belongs to "al", which matches all three customers. The list staying empty shows that
  // it was dropped because a newer search had been started.
  calistir(0);
  EXPECT_TRUE(satirlar().empty());
  calistir(1);
  EXPECT_EQ(satirlar(), (std::vector<std::string>{"  ALIYE AL    ·    5052"}));
  // Yenisinden sonra gelen eski yanıt da listeye dokunmaz.
  yaz(p->ara_kutu, "al");
  ASSERT_TRUE(tutulani_bekle(3));
  yaz(p->ara_kutu, "almila");
  ASSERT_TRUE(tutulani_bekle(4));
  // The reverse order: the newest reply fills the list first, then the older one arrives. If it
  // were accepted, three rows would appear instead of one.
  calistir(3);
  calistir(2);
  EXPECT_EQ(satirlar(), (std::vector<std::string>{"  ALMILA    ·    5053"}));

  // Yanıt gelmeden basılan Enter, en yeni yanıtın ilk satırını alır.
  {
    std::lock_guard k(kilit);
    // Drops the four replies already used, so the next wait for a size of 1 can only mean the
    // reply to "almi".
    tutulan.clear();
  }
  yaz(p->ara_kutu, "almi");
  // Enter comes while the reply is still held, so there is no row to take yet. The request has to
  // be remembered and carried out when the reply runs, which is why secili.id is still empty on
  // the next line.
  tus(p->ara_kutu.yol(), "<Return>");
  EXPECT_FALSE(p->secili.id);
  ASSERT_TRUE(bekle([&] {
    std::lock_guard k(kilit);
    return tutulan.size() == 1;
  }));
  // Iterates over a copy, so a reply that adds to tutulan while running cannot invalidate the
  // loop.
  for (auto& fn : std::vector<std::function<void()>>(tutulan.begin(), tutulan.end())) fn();
  EXPECT_EQ(p->secili.ad, "ALMILA");
}

TEST_F(SiparisPenceresiTest, KlavyeyleSecimTelefonsuzHastaVeDegistir) {
  // One name has a double space and a trailing space. The record keeps it unchanged in secili.ad,
  // but the label shows "AYŞE NUR". The two customers without a phone, one null and one empty,
  // must give the same warning.
  hastalar({{"AYŞE  NUR ", "5051112233"}, {"AYTEN", std::nullopt}, {"AYLA", ""}});
  p = ac();
  ASSERT_TRUE(p);
  struct Ornek {
    std::vector<const char*> tuslar;
    const char* ad;
    const char* secili_metin;
    const char* tel_metin;
    std::string tel_renk;
    const char* kb_metin;
  };
  // The first Down moves from the box into the list with row 0 active, and later ones move a row.
  // Two Downs and Enter therefore take row 1, "AYŞE  NUR ", and three take row 2. Enter straight
  // from the box takes row 0.
  const Ornek ornekler[] = {
      // Sıra Türk abecesiyle: AYLA, AYŞE, AYTEN (Ş, T'den önce gelir).
      {{"<Return>"}, "AYLA", "✓  AYLA", "⚠ telefon yok", ui::T::TEHLIKE, "Hastanın telefonu yok — Rehber'den ekleyin"},
      {{"<Down>", "<Down>", "<Return>"}, "AYŞE  NUR ", "✓  AYŞE NUR", "📞 5051112233", ui::T::BASARI,
       "②  Ürün ekleyin"},
      {{"<Down>", "<Down>", "<Down>", "<Return>"}, "AYTEN", "✓  AYTEN", "⚠ telefon yok", ui::T::TEHLIKE,
       "Hastanın telefonu yok — Rehber'den ekleyin"},
  };
  for (const auto& o : ornekler) {
    ara("ay");
    ASSERT_EQ(satirlar().size(), 3u);
    for (const char* t : o.tuslar) {
      // The target is looked up again for each key, because the first Down moves the focus from
      // the search box to the list.
      const std::string hedef = odak() == p->hasta_lb.yol() ? p->hasta_lb.yol() : p->ara_kutu.yol();
      tus(hedef, t);
    }
    EXPECT_EQ(p->secili.ad, o.ad);
    EXPECT_EQ(p->secili_lbl.al("-text").metin(), o.secili_metin);
    EXPECT_EQ(p->tel_lbl.al("-text").metin(), o.tel_metin);
    EXPECT_EQ(p->tel_lbl.al("-fg").metin(), o.tel_renk);
    EXPECT_EQ(p->kb.al("-text").metin(), o.kb_metin);
    // Still disabled even for a customer with a phone, because the basket is empty.
    EXPECT_EQ(p->kb.al("-state").metin(), "disabled");
    EXPECT_TRUE(paketli(p->secili_f));
    EXPECT_FALSE(paketli(p->ara_f));
    EXPECT_TRUE(bekle([&] { return odak() == p->barkod_kutu.yol(); }));
    // Değiştir: arama kutusu boş, ipucuyla ve odakla geri gelir; düğme yine hasta ister.
    tikla(dugme("Değiştir", p->dlg->yol()));
    // These checks also prepare the next round: ara() needs the search box back, with no customer
    // selected.
    EXPECT_FALSE(p->secili.id);
    EXPECT_EQ(p->ara_var.metin(), "");
    EXPECT_TRUE(paketli(p->ara_f));
    EXPECT_FALSE(paketli(p->secili_f));
    EXPECT_TRUE(paketli(p->ara_ipucu));
    EXPECT_FALSE(paketli(p->sonuc_f));
    EXPECT_TRUE(bekle([&] { return odak() == p->ara_kutu.yol(); }));
    EXPECT_EQ(p->kb.al("-text").metin(), "①  Önce hasta seçin");
  }
}

TEST_F(SiparisPenceresiTest, KayitPenceresindenEklenenHastaHemenSecilir) {
  hastalar({{"ESKI HASTA", "5050000000"}});
  p = ac();
  ASSERT_TRUE(p);
  ara("eski");
  tus(p->ara_kutu.yol(), "<Return>");
  ASSERT_EQ(p->secili.ad, "ESKI HASTA");
  // Başlıktaki düğme hasta seçiliyken de açar; yeni hasta eskisinin yerine geçer.
  tikla(dugme("➕ Hasta Ekle", p->dlg->yol()));
  std::string kayit;
  // The window is found by its title and must also be mapped, since it exists for a moment before
  // it can take input.
  ASSERT_TRUE(bekle([&] {
    kayit = bul([&](const std::string& yol) {
      return sinif(yol) == "Toplevel" && tk::Widget(*y, yol).wm_title() == "Yeni Kayıt";
    });
    return !kayit.empty() && tk::Widget(*y, kayit).winfo_ismapped();
  }));
  const auto girisler = hepsini_bul([&](const std::string& yol) { return sinif(yol) == "Entry"; }, kayit);
  // Only the first box, the name, is filled in. Leaving the phone empty is what leads to the
  // "telefon yok" label further down.
  ASSERT_GE(girisler.size(), 3u);
  yaz(girisler[0], "YENİ  HASTA");
  tikla(dugme("💾  Kaydet", kayit));
  // The name keeps its double space in the selection, while the label below shows one space.
  ASSERT_TRUE(bekle([&] { return p->secili.ad == std::optional<std::string>("YENİ  HASTA"); }));
  EXPECT_FALSE(tk::Widget(*y, kayit).winfo_exists());
  // Kayıt penceresi kapanınca tutma sipariş penceresine döner.
  EXPECT_TRUE(bekle([&] { return y->cagir({"grab", "current"}).metin() == p->dlg->yol(); }));
  EXPECT_EQ(p->secili_lbl.al("-text").metin(), "✓  YENİ HASTA");
  EXPECT_EQ(p->tel_lbl.al("-text").metin(), "⚠ telefon yok");
  EXPECT_EQ(p->kb.al("-text").metin(), "Hastanın telefonu yok — Rehber'den ekleyin");

  // Eşleşme yokken "hasta yok" satırına tıklamak da kayıt penceresini açar.
  tikla(dugme("Değiştir", p->dlg->yol()));
  ara("qqq");
  ASSERT_TRUE(bekle([&] { return gorunur(p->bos_lbl); }));
  tikla(p->bos_lbl);
  EXPECT_TRUE(bekle([&] {
    return !bul([&](const std::string& yol) {
              return sinif(yol) == "Toplevel" && tk::Widget(*y, yol).wm_title() == "Yeni Kayıt";
            }).empty();
  }));
}

TEST_F(SiparisPenceresiTest, EscapeYalnizcaListeyiGizler) {
  hastalar({{"ALI", "5051"}, {"ALIM", "5052"}});
  p = ac();
  ASSERT_TRUE(p);
  const tk::Widget w = p->dlg->widget();
  // Sonuç listesinde: liste gizlenir, odak kutuya döner, pencere açık kalır.
  ara("ali");
  tus(p->ara_kutu.yol(), "<Down>");
  ASSERT_TRUE(bekle([&] { return odak() == p->hasta_lb.yol(); }));
  tus(p->hasta_lb.yol(), "<Escape>");
  EXPECT_TRUE(w.winfo_exists());
  EXPECT_FALSE(paketli(p->sonuc_f));
  EXPECT_TRUE(bekle([&] { return odak() == p->ara_kutu.yol(); }));
  // Arama kutusunda açık liste varken: liste gizlenir, pencere açık kalır.
  ara("alim");
  ASSERT_TRUE(paketli(p->sonuc_f));
  tus(p->ara_kutu.yol(), "<Escape>");
  EXPECT_TRUE(w.winfo_exists());
  EXPECT_FALSE(paketli(p->sonuc_f));
  // Öneri listesinde: liste gizlenir, odak ürün kutusuna, pencere açık kalır.
  p->oneri_f.place({{"-in", Obj(p->barkod_f.yol())}, {"-x", 0}, {"-rely", 1.0}});
  y->guncelle();
  tus(p->oneri_liste.yol(), "<Escape>");
  EXPECT_TRUE(w.winfo_exists());
  EXPECT_FALSE(paketli(p->oneri_f));
  EXPECT_TRUE(bekle([&] { return odak() == p->barkod_kutu.yol(); }));
  // Gizlenecek liste yokken Escape pencerenin kapatma isteğidir: yazılmış arama varken önce sorar.
  EXPECT_TRUE(kutular().empty());
  sonraki_cevap("yes");
  tus(p->ara_kutu.yol(), "<Escape>");
  EXPECT_TRUE(bekle([&] { return !w.winfo_exists(); }));
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0].tur, "yesno");
}

// "İptal" de pencerenin kapatma isteğidir: gerçek tıkla, yazılmış bir not varken sorar ("Hayır"
// varsayılan); "Hayır" pencereyi ve yazılanı bırakır, "Evet" kapatır.
TEST_F(SiparisPenceresiTest, IptalYazilmisNotuSormadanAtmaz) {
  p = ac();
  ASSERT_TRUE(p);
  const tk::Widget w = p->dlg->widget();
  // The note box is recognised by the variable it is bound to, so neither its position nor the
  // number of other boxes matters.
  const std::string not_kutu = bul(
      [&](const std::string& yol) {
        return sinif(yol) == "Entry" && secenek(yol, "-textvariable") == p->not_var.ad();
      },
      w.yol());
  ASSERT_FALSE(not_kutu.empty());
  yaz(not_kutu, "acil");
  ASSERT_EQ(p->not_var.metin(), "acil");
  const std::string iptal = dugme("İptal", w.yol());
  sonraki_cevap("no");
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, iptal));
  // Waits for either outcome, a question or a destroyed window. If the window closed without
  // asking, the wait ends at once and the next line reports it clearly instead of running into a
  // timeout.
  ASSERT_TRUE(bekle([&] { return kutular().size() == 1u || !w.winfo_exists(); }));
  ASSERT_TRUE(w.winfo_exists()) << "İptal yazılmış notu sormadan attı";
  EXPECT_EQ(kutular()[0].tur, "yesno");
  EXPECT_EQ(kutular()[0].varsayilan, "no");
  // Runs the remaining events, so a close that was only queued would still happen before the
  // window is checked.
  olaylari_isle();
  EXPECT_TRUE(w.winfo_exists());
  EXPECT_EQ(p->not_var.metin(), "acil");
  sonraki_cevap("yes");
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, iptal));
  EXPECT_TRUE(bekle([&] { return !w.winfo_exists(); }));
  EXPECT_EQ(kutular().size(), 2u);
}

TEST_F(SiparisPenceresiTest, TekerlekListeyleGovdeyiAyirir) {
  // Kısa çalışma alanı: gövde sığmaz ve kayar.
  masaustu->ekranlar.clear();
  masaustu->monitor_ekle({0, 0, 1600, 420}, platform::Dikdortgen{0, 0, 1600, 420}, true);
  std::vector<std::pair<std::string, std::optional<std::string>>> on;
  // Numbers 10 to 21 have two digits each, so text order is also number order. Twelve rows are
  // twice the six that the list shows, so it has something to scroll.
  for (int i = 0; i < 12; ++i) on.push_back({"VELI " + std::to_string(10 + i), "53" + std::to_string(i)});
  hastalar(on);
  p = ac();
  ASSERT_TRUE(p);
  y->guncelle();
  ASSERT_TRUE(bekle([&] { return paketli(p->cv_sb); }))
      << "gövde kaymıyor: " << p->dlg->widget().wm_geometry() << " " << p->icerik_f.winfo_reqheight() << " "
      << p->cv.winfo_height();
  ara("veli");
  ASSERT_TRUE(bekle([&] { return gorunur(p->hasta_lb); }));
  // Both positions are taken just before the wheel event. The list must move and the body must
  // not, so an event that is handled twice is caught.
  const auto govde_once = gorunum(p->cv);
  const auto liste_once = gorunum(p->hasta_lb);
  y->cagir({"event", "generate", p->hasta_lb.yol(), "<MouseWheel>", "-delta", -120});
  y->guncelle();
  EXPECT_EQ(gorunum(p->cv), govde_once);
  EXPECT_GT(gorunum(p->hasta_lb)[0], liste_once[0]);
  // Gövdedeki bir etiketin üstünde gövde kayar; 120'den küçük adım kaydırmaz.
  const tk::Widget baslik(*y, bul("Label", "③  ÖDEME VE ÇIKIŞ", p->dlg->yol()));
  // Half a wheel step, -60, must leave the body where it is. The full step that follows moves it,
  // which shows that the label does pass the wheel on to the body.
  y->cagir({"event", "generate", baslik.yol(), "<MouseWheel>", "-delta", -60});
  y->guncelle();
  EXPECT_EQ(gorunum(p->cv), govde_once);
  y->cagir({"event", "generate", baslik.yol(), "<MouseWheel>", "-delta", -120});
  y->guncelle();
  EXPECT_GT(gorunum(p->cv)[0], govde_once[0]);
}

TEST_F(SiparisPenceresiTest, CubukIkiPikseldenFazlasindaGorunur) {
  p = ac();
  ASSERT_TRUE(p);
  y->guncelle();
  ASSERT_FALSE(paketli(p->cv_sb));
  // Gövdenin sonuna boyu ayarlanan bir dolgu: içerik tuvalden 2 ve 3 piksel uzun.
  auto dolgu = tk::Widget::olustur(*y, "frame", p->icerik_f, {{"-height", 1}, {"-bg", Obj(p->BG)}});
  dolgu.pack({{"-fill", "x"}});
  y->guncelle();
  const int tuval = p->cv.winfo_height();
  // Makes the content exactly fazla pixels taller than the canvas. With a canvas of 700 and 689
  // pixels without the filler, fazla = 2 gives a filler of 700 + 2 - 689 = 13 and a content height
  // of 702. The two ASSERTs check that the layout followed, and that the canvas did not change.
  auto boyla = [&](int fazla) {
    const int simdiki = p->icerik_f.winfo_reqheight() - dolgu.winfo_reqheight();
    dolgu.ayarla("-height", Obj(tuval + fazla - simdiki));
    y->guncelle();
    ASSERT_EQ(p->icerik_f.winfo_reqheight(), tuval + fazla);
    ASSERT_EQ(p->cv.winfo_height(), tuval);
  };
  boyla(2);
  EXPECT_FALSE(paketli(p->cv_sb));
  boyla(3);
  EXPECT_TRUE(paketli(p->cv_sb));
  // Going back to 2 shows that the limit is the same in both directions and the bar does not stay
  // once shown.
  boyla(2);
  EXPECT_FALSE(paketli(p->cv_sb));
}

// İki temada: hiçbir yazı kırpılmaz; açık pencere tema değişince açıldığı renklerde kalır.
TEST_F(SiparisPenceresiTest, IkiTemadaYazilarSigarVeRenklerKalir) {
  ortam().tema_bagla(y.get());
  hastalar({{"MEHMET ALI YILMAZ", "5321234567"}});
  for (const char* tema : {"acik", "koyu"}) {
    // The theme must be set before the window opens, because the window takes its colours at that
    // moment.
    ui::tema_uygula(tema);
    p = ac();
    ASSERT_TRUE(p);
    ara("mehmet");
    goruntu(std::string("siparis_arama_") + tema);
    tus(p->ara_kutu.yol(), "<Return>");
    ASSERT_TRUE(p->secili.id);
    y->guncelle();
    // A label or button narrower than the width it asks for would have its text cut off. Unmapped
    // widgets are skipped, since they have not been given a real size.
    for (const auto& yol : hepsini_bul([&](const std::string& w) {
           return (sinif(w) == "Label" || sinif(w) == "Button") && tk::Widget(*y, w).winfo_ismapped();
         }, p->dlg->yol())) {
      const tk::Widget w(*y, yol);
      EXPECT_GE(w.winfo_width(), w.winfo_reqwidth()) << tema << ": " << w.al("-text").metin();
    }
    goruntu(std::string("siparis_secili_") + tema);
    // The card colour is copied before the theme changes. The expectation below is mixed from this
    // copy, because ui::T::PANEL then already belongs to the other theme.
    const std::string kart = p->CARD;
    EXPECT_EQ(kart, ui::T::PANEL);
    ui::tema_uygula(std::string(tema) == "acik" ? "koyu" : "acik");
    EXPECT_EQ(p->secili_lbl.al("-bg").metin(), ui::renk_karisim(kart, p->GRN, 0.16));
    EXPECT_EQ(p->CARD, kart);
    sonraki_cevap("yes");
    tikla(dugme("İptal", p->dlg->yol()));
    ASSERT_TRUE(bekle([&] { return !p->acik(); }));
  }
}


// --- ürün adımı, sepet, öneriler, yeni ürün formu, katalog seçicisi ve kayıt ---

class UrunAdimiTest : public SiparisPenceresiTest {
 protected:
  // Writes each product to both the table and the cache. The window finds products through the
  // cache, while saving from the new product form changes the table too, so the two must start out
  // equal.
  void katalog(const std::vector<std::pair<std::string, std::string>>& urunler) {
    data::Baglanti con = data::db_baglan(db());
    for (const auto& [bc, ad] : urunler) {
      con.calistir("INSERT INTO urun_katalogu(barkod, urun_adi) VALUES (?, ?)", {bc, ad});
      onbellek->ekle(bc, ad);
    }
    con.commit();
  }
  std::string durum() { return p->urun_durum_lbl.al("-text").metin(); }
  std::string durum_rengi() { return p->urun_durum_lbl.al("-fg").metin(); }
  void urun(const std::string& metin) {
    yaz(p->barkod_kutu, metin);
    tus(p->barkod_kutu.yol(), "<Return>");
  }
  // One quantity box per basket row, so the index matches the index in p->urunler. The returned
  // paths also serve as identity: equal paths before and after mean that the rows were not
  // rebuilt.
  std::vector<std::string> satir_kutulari() {
    return hepsini_bul([&](const std::string& w) { return sinif(w) == "Entry"; }, p->urun_liste_f.yol());
  }
  std::vector<std::string> satir_dugmeleri(const char* yazi) {
    return hepsini_bul([&](const std::string& w) { return sinif(w) == "Button" && secenek(w, "-text") == yazi; },
                       p->urun_liste_f.yol());
  }
  std::string kutu(const std::string& w) { return y->cagir({w, "get"}).metin(); }
  // Appends to what is already there, so the caller has to empty the box first when the whole
  // value matters.
  void kutuya_ekle(const std::string& w, const std::string& metin) { y->cagir({w, "insert", "end", tk::Obj(metin)}); }
  std::vector<std::string> oneri_satirlari() { return p->oneri_liste.komut("get", {0, "end"}).metinler(); }
  std::string tutan() { return y->cagir({"grab", "current"}).metin(); }
  // Waits until a window with this title is mapped. After a timeout it returns an empty string
  // rather than failing, so callers check for that.
  std::string pencere(const std::string& baslik) {
    std::string w;
    bekle([&] {
      w = bul([&](const std::string& yol) {
        return sinif(yol) == "Toplevel" && tk::Widget(*y, yol).wm_title() == baslik &&
               tk::Widget(*y, yol).winfo_ismapped();
      });
      return !w.empty();
    });
    return w;
  }
  std::vector<std::string> girisler(const std::string& kok) {
    return hepsini_bul([&](const std::string& w) { return sinif(w) == "Entry"; }, kok);
  }
  // Counts over a new connection, so only committed rows are included. The table name is passed as
  // data::Ad because SQL cannot bind an identifier as a parameter.
  std::int64_t sayi(data::Ad tablo) {
    data::Baglanti con = data::db_baglan(db());
    return (*con.tek(data::Sql("SELECT COUNT(*) FROM ") + tablo))[0].tam();
  }
  // Adds the customer, searches for the first three letters and takes the first match with Enter.
  // With several customers in the database, that prefix has to put the wanted one on top.
  void hasta_sec(const std::string& ad, const std::string& tel) {
    hastalar({{ad, tel}});
    ara(core::kucuk_harf(ad).substr(0, 3));
    tus(p->ara_kutu.yol(), "<Return>");
    ASSERT_TRUE(p->secili.id);
  }
  // Odaktaki öğeye gerçek tuş olayları (ASCII harf ve rakam).
  void klavye(const std::string& metin) {
    // The focus is read again for each event, because a key may move it. Unlike setting the whole
    // text, this triggers the window's handling after every character, as real typing does. A
    // space has to be sent by its key name.
    for (char c : metin) {
      const std::string sym = c == ' ' ? "space" : std::string(1, c);
      y->cagir({"event", "generate", odak(), "<KeyPress>", "-keysym", tk::Obj(sym)});
      y->cagir({"event", "generate", odak(), "<KeyRelease>", "-keysym", tk::Obj(sym)});
      y->guncelle();
    }
    olaylari_isle();
  }
  void enter() {
    y->cagir({"event", "generate", odak(), "<KeyPress>", "-keysym", "Return"});
    y->guncelle();
    olaylari_isle();
  }
};

// Sepet doluyken Escape yazılanı sormadan atmaz: önce açık öneriyi kapatır, sonra kapatma kutusu
// gibi sorar; "Hayır" pencereyi ve sepeti bırakır. Boş pencere sormadan kapanır.
TEST_F(UrunAdimiTest, EscapeOnceOneriyiKapatirSonraSepetVarkenSorar) {
  katalog({{"8690001", "PAROL 500 MG TABLET 20"}, {"8690002", "PAROL 250 MG"}});
  p = ac();
  ASSERT_TRUE(p);
  const tk::Widget w = p->dlg->widget();
  urun("8690001");
  // A filled basket is the precondition for the questions below. Without it the window would close
  // on Escape, as the last part of the test shows.
  ASSERT_EQ(p->urunler.size(), 1u);
  yaz(p->barkod_kutu, "PAROL");
  ASSERT_TRUE(bekle([&] { return gorunur(p->oneri_f); }));
  tus(p->barkod_kutu.yol(), "<Escape>");
  EXPECT_FALSE(paketli(p->oneri_f));
  EXPECT_TRUE(w.winfo_exists());
  // The first Escape is used up by the suggestion list and does not reach the close request, so no
  // box has appeared.
  EXPECT_TRUE(kutular().empty());
  // İkinci Escape ve kapatma kutusu sorar; "Hayır" hiçbir şeyi atmaz.
  sonraki_cevap("no");
  tus(p->barkod_kutu.yol(), "<Escape>");
  sonraki_cevap("no");
  // Asks Tk for the script registered for WM_DELETE_WINDOW and runs it, which is what happens when
  // the window manager's close button is pressed.
  y->cagir({"eval", y->cagir({"wm", "protocol", w.yol(), "WM_DELETE_WINDOW"})});
  y->guncelle();
  ASSERT_EQ(kutular().size(), 2u);
  for (const auto& k : kutular()) {
    EXPECT_EQ(k.tur, "yesno");
    EXPECT_EQ(k.varsayilan, "no");
  }
  EXPECT_TRUE(w.winfo_exists());
  EXPECT_EQ(p->urunler.size(), 1u);
  sonraki_cevap("yes");
  tus(p->barkod_kutu.yol(), "<Escape>");
  EXPECT_TRUE(bekle([&] { return !w.winfo_exists(); }));
  // Boş pencere sorulmadan kapanır.
  p = ac();
  ASSERT_TRUE(p);
  const tk::Widget bos = p->dlg->widget();
  tus(p->ara_kutu.yol(), "<Escape>");
  EXPECT_TRUE(bekle([&] { return !bos.winfo_exists(); }));
  // The total covers the whole test: two "no" answers, one "yes", and none for the empty window.
  EXPECT_EQ(kutular().size(), 3u);
}

TEST_F(UrunAdimiTest, EklemeAdetKurallariVeDurumSatiri) {
  katalog({{"8690001", "PAROL 500 MG TABLET 20"}, {"8690002", "ARVELES"}});
  p = ac();
  ASSERT_TRUE(p);
  // Boş sepet yalnızca ipucunu gösterir.
  const auto bos = y->cagir({"winfo", "children", p->urun_liste_f.yol()}).metinler();
  ASSERT_EQ(bos.size(), 1u);
  EXPECT_EQ(secenek(bos[0], "-text"), "Barkod okutun ya da ilaç adını yazıp Enter'a basın — ürün buraya eklenir.");

  // Spaces around the quantity and the barcode are ignored: " 3 " gives 3 and "  8690001 " finds
  // its product.
  yaz(p->adet_kutu, " 3 ");
  urun("  8690001 ");
  ASSERT_EQ(p->urunler, (std::vector<SepetKalemi>{{"8690001", "PAROL 500 MG TABLET 20", 3}}));
  // The status line shortens a long name to its first 15 characters and an ellipsis. The basket
  // keeps the full name, as the line above checks.
  EXPECT_EQ(durum(), "✓ PAROL 500 MG TA… ×3");
  EXPECT_EQ(durum_rengi(), p->GRN);
  EXPECT_EQ(p->barkod_var.metin(), "");
  EXPECT_EQ(p->adet_var.metin(), "1");
  EXPECT_EQ(odak(), p->barkod_kutu.yol());

  // Geçersiz adet: ürün bekler, odak adet kutusunda; düzeltilen adetle Enter onu aramadan ekler.
  for (const char* adet : {"0", "-2", "2.5", "abc", ""}) {
    yaz(p->adet_kutu, adet);
    urun("8690002");
    EXPECT_EQ(durum(), "⚠ Geçersiz adet") << adet;
    EXPECT_EQ(durum_rengi(), p->RED) << adet;
    EXPECT_EQ(p->urunler.size(), 1u) << adet;
    EXPECT_EQ(p->bulunan, (Bulunan{"8690002", "ARVELES"})) << adet;
    EXPECT_EQ(p->adet_var.metin(), adet);
    EXPECT_EQ(odak(), p->adet_kutu.yol()) << adet;
  }
  onbellek->sil("8690002");  // yeniden aranmadığının kanıtı: katalogda artık yok
  yaz(p->adet_kutu, "2");
  tus(p->adet_kutu.yol(), "<Return>");
  ASSERT_EQ(p->urunler.size(), 2u);
  EXPECT_EQ(p->urunler[1], (SepetKalemi{"8690002", "ARVELES", 2}));
  EXPECT_EQ(p->bulunan, Bulunan{});

  // Sepetteki barkod: adet değişmez, kutu boşalır.
  urun("8690001");
  // A repeated barcode does not add to the quantity: the line keeps 3 and does not become 4.
  EXPECT_EQ(durum(), "ℹ Zaten listede");
  EXPECT_EQ(durum_rengi(), p->YEL);
  EXPECT_EQ(p->urunler[0].adet, 3);
  EXPECT_EQ(p->barkod_var.metin(), "");
  EXPECT_EQ(p->urun_durum_lbl.al("-cursor").metin(), "");

  // Katalogda olmayan: tıklanan uyarı, değer formun barkod kutusuna gider.
  urun(" 869 ");
  EXPECT_EQ(durum(), "⚠ Katalogda yok — EKLE");
  EXPECT_EQ(p->urun_durum_lbl.al("-cursor").metin(), "hand2");
  EXPECT_EQ(p->barkod_var.metin(), "");
  tikla(p->urun_durum_lbl);
  const std::string form = pencere("Yeni Ürün Ekle");
  ASSERT_FALSE(form.empty());
  const auto g = girisler(form);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(kutu(g[0]), "869");
  EXPECT_EQ(kutu(g[1]), "");
  tikla(dugme("İptal", form));
  // The form held the grab. Waiting until the order window has it again avoids checking in the
  // middle of the close.
  ASSERT_TRUE(bekle([&] { return tutan() == p->dlg->yol(); }));
  // Kapanan form uyarıyı yerinde bırakır: yeniden tıklanınca aynı değerle açılır.
  EXPECT_EQ(durum(), "⚠ Katalogda yok — EKLE");
  EXPECT_EQ(p->eksik, "869");
}

TEST_F(UrunAdimiTest, SatirdaAdetDuzeltmeAdimlarVeCikarma) {
  katalog({{"8690001", "PAROL"}, {"8690002", "ARVELES"}});
  p = ac();
  ASSERT_TRUE(p);
  // The customer is chosen first, so that the save button's text depends on the basket alone in
  // the rest of the test.
  hasta_sec("ALI VELI", "5321112233");
  yaz(p->adet_kutu, "1500");
  urun("8690001");
  urun("8690002");
  ASSERT_EQ(p->urunler.size(), 2u);
  EXPECT_EQ(p->urunler[0].adet, 1500);  // eklerken üst sınır yok
  EXPECT_EQ(p->kb.al("-text").metin(), "💾  Sipariş Kaydet + WhatsApp Bildir");
  auto k = satir_kutulari();
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(kutu(k[0]), "1500");
  const auto satirlar_once = k;

  // The rows build on each other. "1500" passes through 1, 15 and 150 and stops at 999. "abc"
  // cannot be read and leaves the 999 from the row before it. "0" is stored as 1 at once, but the
  // box shows 0 until the focus leaves.
  struct Adim {
    const char* yazilan;  // kutu boşaltılıp bu yazılır, karakter karakter
    std::vector<int> ara_degerler;
    const char* kutuda;   // odak gitmeden önce
    const char* sonra;    // odak gidince
    int saklanan;
  } adimlar[] = {
      {"12", {1, 12}, "12", "12", 12},
      {"0", {1}, "0", "1", 1},
      {"1500", {1, 15, 150, 999}, "1500", "999", 999},
      {"abc", {999, 999, 999}, "abc", "999", 999},
  };
  for (const auto& a : adimlar) {
    odakla(k[0]);
    y->cagir({k[0], "delete", 0, "end"});
    std::vector<int> gorulen;
    for (char c : std::string(a.yazilan)) {
      kutuya_ekle(k[0], std::string(1, c));
      gorulen.push_back(p->urunler[0].adet);
    }
    EXPECT_EQ(gorulen, a.ara_degerler) << a.yazilan;
    EXPECT_EQ(kutu(k[0]), a.kutuda) << a.yazilan;
    odakla(p->barkod_kutu.yol());
    EXPECT_EQ(kutu(k[0]), a.sonra) << a.yazilan;
    EXPECT_EQ(p->urunler[0].adet, a.saklanan) << a.yazilan;
    EXPECT_EQ(p->urunler[1].adet, 1) << a.yazilan;
  }
  // Adımlar sınırda durur ve yalnızca kendi satırını değiştirir; satırlar yeniden kurulmaz.
  const auto arti = satir_dugmeleri("+"), eksi = satir_dugmeleri("−");
  ASSERT_EQ(arti.size(), 2u);
  ASSERT_EQ(eksi.size(), 2u);
  // Plus at 999 and minus at 1 change nothing. Afterwards two plus clicks take the second row from
  // 1 to 3, and one minus takes the first from 999 to 998.
  tikla(arti[0]);
  tikla(eksi[1]);
  EXPECT_EQ(p->urunler[0].adet, 999);
  EXPECT_EQ(p->urunler[1].adet, 1);
  tikla(arti[1]);
  tikla(arti[1]);
  tikla(eksi[0]);
  EXPECT_EQ(p->urunler[0].adet, 998);
  EXPECT_EQ(p->urunler[1].adet, 3);
  EXPECT_EQ(kutu(k[1]), "3");
  // The same widget paths as at the start, so editing and stepping have not rebuilt the rows. A
  // rebuild would take the focus away while someone types.
  EXPECT_EQ(satir_kutulari(), satirlar_once);
  // Satırda Enter odağı ürün kutusuna verir.
  tus(k[1], "<Return>");
  EXPECT_EQ(odak(), p->barkod_kutu.yol());

  // Çıkarma: ilk satır gider; sonuncusu da gidince ipucu ve düğmenin eksik metni döner.
  tikla(satir_dugmeleri("✕")[0]);
  ASSERT_EQ(p->urunler, (std::vector<SepetKalemi>{{"8690002", "ARVELES", 3}}));
  ASSERT_EQ(satir_kutulari().size(), 1u);
  // Row 0 is now the second product and still has its own quantity, so removal did not shift
  // values between rows.
  EXPECT_EQ(kutu(satir_kutulari()[0]), "3");
  tikla(satir_dugmeleri("✕")[0]);
  EXPECT_TRUE(p->urunler.empty());
  EXPECT_TRUE(satir_kutulari().empty());
  EXPECT_EQ(p->kb.al("-text").metin(), "②  Ürün ekleyin");
  EXPECT_EQ(p->kb.al("-state").metin(), "disabled");
  tikla(dugme("Değiştir", p->dlg->yol()));
  urun("8690001");
  // With a product but no customer, the button asks for the customer. The missing customer is
  // named before anything else.
  EXPECT_EQ(p->kb.al("-text").metin(), "①  Önce hasta seçin");
}

TEST_F(UrunAdimiTest, AdOnerileriVeKlavye) {
  std::vector<std::pair<std::string, std::string>> urunler = {
      {"111", "APARTIN"}, {"222", "PARDEX"}, {"333", "VITAMIN 123"}};
  for (int i = 1; i <= 9; ++i) urunler.push_back({"90" + std::to_string(i), "KREM " + std::to_string(i)});
  katalog(urunler);
  p = ac();
  ASSERT_TRUE(p);
  y->guncelle();
  // The basket position and window geometry are noted before any suggestion appears, so that the
  // check below can show that the list floats above them.
  const int sepet_y = p->urun_liste_f.winfo_rooty();
  const std::string geo = p->dlg->widget().wm_geometry();

  // None of these opens the list: "pa" is too short, the spaces around it do not count towards its
  // length, and "123" is all digits and is not searched as a name, although "VITAMIN 123" contains
  // it.
  for (const char* kisa : {"pa", "123", "  pa  "}) {
    yaz(p->barkod_kutu, kisa);
    EXPECT_TRUE(p->oneri_bc.empty()) << kisa;
    EXPECT_FALSE(paketli(p->oneri_f)) << kisa;
  }
  yaz(p->barkod_kutu, "par");
  ASSERT_TRUE(bekle([&] { return gorunur(p->oneri_liste); }));
  // PARDEX comes first because its name begins with "par". APARTIN only contains it, although it
  // would be first alphabetically.
  EXPECT_EQ(oneri_satirlari(), (std::vector<std::string>{"  PARDEX", "  APARTIN"}));
  EXPECT_EQ(p->oneri_bc, (std::vector<std::string>{"222", "111"}));
  EXPECT_EQ(durum(), "2 sonuç");
  EXPECT_EQ(durum_rengi(), p->FG2);
  // No row is marked, yet the Enter below takes the first one.
  EXPECT_TRUE(p->oneri_liste.komut("curselection").ogeler().empty());
  // Liste yüzer: pencere ve sepet yerinden oynamaz.
  y->guncelle();
  EXPECT_EQ(p->urun_liste_f.winfo_rooty(), sepet_y);
  EXPECT_EQ(p->dlg->widget().wm_geometry(), geo);
  tus(p->barkod_kutu.yol(), "<Return>");
  ASSERT_EQ(p->urunler, (std::vector<SepetKalemi>{{"222", "PARDEX", 1}}));
  EXPECT_FALSE(paketli(p->oneri_f));
  EXPECT_TRUE(p->oneri_bc.empty());

  // Dokuz eşleşme: sekiz satır, altısı görünür; Aşağı listeye girer, üçüncü satır alınır.
  yaz(p->barkod_kutu, "krem");
  // Nine names match, the list keeps eight and shows six. The status line counts the eight kept
  // rows, not the nine matches.
  ASSERT_EQ(oneri_satirlari().size(), 8u);
  EXPECT_EQ(durum(), "8 sonuç");
  EXPECT_EQ(p->oneri_liste.al("-height").tamsayi(), 6);
  // This Down activates row 0. The two that follow reach row 2, which is "KREM 3".
  tus(p->barkod_kutu.yol(), "<Down>");
  EXPECT_EQ(odak(), p->oneri_liste.yol());
  tus(p->oneri_liste.yol(), "<Down>");
  tus(p->oneri_liste.yol(), "<Down>");
  tus(p->oneri_liste.yol(), "<Return>");
  ASSERT_EQ(p->urunler.size(), 2u);
  EXPECT_EQ(p->urunler[1].ad, "KREM 3");

  // Hiçbir ad tutmaz: liste gizli, uyarı yazılan metinle; kutu metni tutar.
  yaz(p->barkod_kutu, " zzz ");
  EXPECT_FALSE(paketli(p->oneri_f));
  EXPECT_EQ(durum(), "⚠ Katalogda yok — EKLE");
  // The missing text is kept without spaces, while the box still shows what was typed. As it is
  // not a number, the form puts it in the name box, whereas "869" in the earlier test went to the
  // barcode box.
  EXPECT_EQ(p->eksik, "zzz");
  EXPECT_EQ(p->barkod_var.metin(), " zzz ");
  tikla(p->urun_durum_lbl);
  const std::string form = pencere("Yeni Ürün Ekle");
  ASSERT_FALSE(form.empty());
  EXPECT_EQ(kutu(girisler(form)[0]), "");
  EXPECT_EQ(kutu(girisler(form)[1]), "zzz");
  tikla(dugme("İptal", form));
  ASSERT_TRUE(bekle([&] { return tutan() == p->dlg->yol(); }));

  // Seç: adedini bekleyen ürün, gösterilen önerilerden önce gelir.
  yaz(p->adet_kutu, "x");
  urun("905");
  ASSERT_EQ(p->bulunan.bc, "905");
  yaz(p->barkod_kutu, "krem");
  ASSERT_FALSE(p->oneri_bc.empty());
  yaz(p->adet_kutu, "4");
  tikla(p->sec_btn);
  EXPECT_EQ(p->urunler.back(), (SepetKalemi{"905", "KREM 5", 4}));
  // Boş ürün kutusunda Enter: sipariş hazır değilse odak yerinde kalır.
  yaz(p->barkod_kutu, "");
  tus(p->barkod_kutu.yol(), "<Return>");
  EXPECT_EQ(odak(), p->barkod_kutu.yol());
  tus(p->barkod_kutu.yol(), "<Down>");
  EXPECT_EQ(odak(), p->barkod_kutu.yol());
}

TEST_F(UrunAdimiTest, YeniUrunFormuBarkodsuzVeKataloga) {
  {
    data::Baglanti con = data::db_baglan(db());
    // The extra column stands for data that the form does not know about. Replacing the whole row
    // on save would reset it to the default 0, so the check for 1 later shows that only the name
    // was updated.
    con.calistir("ALTER TABLE urun_katalogu ADD COLUMN soguk_zincir INTEGER DEFAULT 0");
    con.calistir("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES ('8690009', 'ESKI AD', 1)");
    con.commit();
    onbellek->ekle("8690009", "ESKI AD");
  }
  p = ac();
  ASSERT_TRUE(p);
  auto formu_ac = [&] {
    tikla(dugme("➕ Ürün Ekle", p->dlg->yol()));
    const std::string f = pencere("Yeni Ürün Ekle");
    // EXPECT and not ASSERT, because the lambda returns a value and a fatal assertion can only be
    // used where the return type is void.
    EXPECT_FALSE(f.empty());
    EXPECT_TRUE(bekle([&] { return tutan() == f; }));
    return f;
  };
  auto doldur_kaydet = [&](const std::string& f, const std::string& bc, const std::string& ad) {
    const auto g = girisler(f);
    ASSERT_EQ(g.size(), 2u);
    yaz(g[0], bc);
    yaz(g[1], ad);
    tikla(dugme("💾  Kaydet", f));
  };
  auto kapandi = [&](const std::string& f) {
    return bekle([&] { return !tk::Widget(*y, f).winfo_exists() && tutan() == p->dlg->yol(); });
  };

  // Boş ad: uyarı, form açık kalır.
  std::string f = formu_ac();
  goruntu("siparis_yeni_urun");
  // Not satırı ve düğmeler kesilmez.
  for (const auto& yol : hepsini_bul([&](const std::string& w) { return sinif(w) == "Label" || sinif(w) == "Button"; }, f)) {
    const tk::Widget w(*y, yol);
    EXPECT_GE(w.winfo_width(), w.winfo_reqwidth()) << w.al("-text").metin();
    EXPECT_GE(w.winfo_rootx(), tk::Widget(*y, f).winfo_rootx()) << w.al("-text").metin();
  }
  EXPECT_EQ(kutu(girisler(f)[0]), "");
  EXPECT_EQ(kutu(girisler(f)[1]), "");
  doldur_kaydet(f, "123", "   ");
  ASSERT_FALSE(kutular().empty());
  EXPECT_EQ(kutular().back(), (ui::IletiKutusu{"Eksik", "Ürün adını yazın.", "warning", "ok", f}));
  EXPECT_TRUE(tk::Widget(*y, f).winfo_exists());
  // Barkodsuz: yalnızca sepete, okunamayan adet 1; ikinci kez aynı ad "zaten listede".
  yaz(p->adet_kutu, "abc");
  doldur_kaydet(f, "  ", "  KREM  ");
  ASSERT_TRUE(kapandi(f));
  EXPECT_EQ(p->urunler, (std::vector<SepetKalemi>{{"", "KREM", 1}}));
  EXPECT_EQ(durum(), "✓ KREM ×1");
  EXPECT_EQ(p->adet_var.metin(), "1");
  EXPECT_TRUE(bekle([&] { return odak() == p->barkod_kutu.yol(); }));
  yaz(p->adet_kutu, "7");
  f = formu_ac();
  doldur_kaydet(f, "", "KREM");
  ASSERT_TRUE(kapandi(f));
  EXPECT_EQ(durum(), "ℹ Zaten listede");
  EXPECT_EQ(p->urunler.size(), 1u);
  f = formu_ac();
  // Names without a barcode are compared exactly, so "krem" is a new line beside "KREM". Its
  // quantity of 1 also shows that the 7 typed earlier was cleared by the "already listed" result.
  doldur_kaydet(f, "", "krem");
  ASSERT_TRUE(kapandi(f));
  EXPECT_EQ(p->urunler.back(), (SepetKalemi{"", "krem", 1}));
  EXPECT_EQ(sayi("urun_katalogu"), 1);

  // Barkodlu: katalog yazılamazsa "Hata", form açık, hiçbir şey değişmez; sonra ikinci deneme.
  data::Baglanti kilit = data::db_baglan(db());
  kilit.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('X')");
  *kisa_bekleme = true;
  f = formu_ac();
  yaz(p->adet_kutu, "2");
  doldur_kaydet(f, " 8690009 ", "YENI AD");
  ASSERT_FALSE(kutular().empty());
  EXPECT_EQ(kutular().back().baslik, "Hata");
  EXPECT_NE(kutular().back().metin.find("locked"), std::string::npos) << kutular().back().metin;
  EXPECT_TRUE(tk::Widget(*y, f).winfo_exists());
  // The cache must still have the old name. If it were changed before the table was written, the
  // window would show a name that was not stored.
  EXPECT_EQ(onbellek->katalog()->bul("8690009"), "ESKI AD");
  EXPECT_EQ(p->urunler.size(), 2u);
  // Releases the lock and also discards the helper row. The form is still open with its values, so
  // the second click saves the same input.
  kilit.rollback();
  tikla(dugme("💾  Kaydet", f));
  ASSERT_TRUE(kapandi(f));
  // Ad değişir, soğuk zincir işareti kalır; ürün sıradan bir barkod gibi sepete girer.
  {
    data::Baglanti con = data::db_baglan(db());
    const auto r = con.tek("SELECT urun_adi, soguk_zincir FROM urun_katalogu WHERE barkod = '8690009'");
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)[0].metin(), "YENI AD");
    EXPECT_EQ((*r)[1].tam(), 1);
  }
  EXPECT_EQ(onbellek->katalog()->bul("8690009"), "YENI AD");
  EXPECT_EQ(p->urunler.back(), (SepetKalemi{"8690009", "YENI AD", 2}));
  EXPECT_EQ(durum(), "✓ YENI AD ×2");
  EXPECT_EQ(p->barkod_var.metin(), "");
  // Aynı barkod yeniden: katalogda ad değişir, sepetteki kalem eski adını korur.
  f = formu_ac();
  doldur_kaydet(f, "8690009", "EN YENI AD");
  ASSERT_TRUE(kapandi(f));
  EXPECT_EQ(durum(), "ℹ Zaten listede");
  EXPECT_EQ(p->urunler.back().ad, "YENI AD");
  EXPECT_EQ(onbellek->katalog()->bul("8690009"), "EN YENI AD");
}

TEST_F(UrunAdimiTest, KatalogSecicisiSuzerSecerVeTutmayiGeriVerir) {
  katalog({{"8690001", "PAROL"}, {"1230869", "ZINCO"}, {"5550001", "AĞRI KESİCİ"}, {"5550002", "MAJEZIK"}});
  p = ac();
  ASSERT_TRUE(p);
  auto ac_secici = [&] {
    tikla(dugme("🔎 Ürün Seç", p->dlg->yol()));
    const std::string s = pencere("Ürün Seç");
    EXPECT_FALSE(s.empty());
    EXPECT_TRUE(bekle([&] { return tutan() == s; }));
    return s;
  };
  auto liste = [&](const std::string& s) {
    return y->cagir({bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, s), "get", 0, "end"}).metinler();
  };
  auto sayac = [&](const std::string& s) {
    // The counter has no name to look up, so it is found as the label whose text contains " ürün".
    return secenek(bul([&](const std::string& w) {
                     return sinif(w) == "Label" && secenek(w, "-text").find(" ürün") != std::string::npos;
                   }, s),
                   "-text");
  };
  std::string s = ac_secici();
  // This local path hides the fixture's ara() function for the rest of the test, so the picker's
  // box is filled with yaz() instead.
  const std::string ara = girisler(s).at(0);
  EXPECT_TRUE(bekle([&] { return odak() == ara; }));
  EXPECT_EQ(liste(s), (std::vector<std::string>{"  AĞRI KESİCİ", "  MAJEZIK", "  PAROL", "  ZINCO"}));
  EXPECT_EQ(sayac(s), "4 ürün");
  goruntu("siparis_secici");
  const std::string lb = bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, s);
  EXPECT_EQ(y->cagir({lb, "curselection"}).metin(), "0");
  // "869" starts one barcode and ends the other, 1230869, so the picker matches it anywhere in the
  // code. The main product box needs the full barcode instead.
  yaz(ara, "869");
  EXPECT_EQ(liste(s), (std::vector<std::string>{"  PAROL", "  ZINCO"}));
  EXPECT_EQ(sayac(s), "2 ürün");
  yaz(ara, "agri");
  EXPECT_EQ(liste(s), (std::vector<std::string>{"  AĞRI KESİCİ"}));
  yaz(ara, "qq");
  EXPECT_EQ(sayac(s), "0 ürün");
  // With no rows, neither Enter nor the button may close the picker or add a product.
  tus(ara, "<Return>");
  tikla(dugme("Seç", s));
  EXPECT_TRUE(tk::Widget(*y, s).winfo_exists());
  // Enter ilk satırı alır: seçici kapanır, ürün sepete girer, tutma sipariş penceresine döner.
  yaz(ara, "zin");
  tus(ara, "<Return>");
  ASSERT_TRUE(bekle([&] { return !tk::Widget(*y, s).winfo_exists() && tutan() == p->dlg->yol(); }));
  EXPECT_EQ(p->urunler, (std::vector<SepetKalemi>{{"1230869", "ZINCO", 1}}));
  // Aşağı listeye girer; listede Enter seçili satırı alır.
  s = ac_secici();
  tus(girisler(s).at(0), "<Down>");
  const std::string lb2 = bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, s);
  EXPECT_EQ(odak(), lb2);
  tus(lb2, "<Down>");
  tus(lb2, "<Return>");
  ASSERT_TRUE(bekle([&] { return tutan() == p->dlg->yol(); }));
  EXPECT_EQ(p->urunler.back().ad, "MAJEZIK");
  // Sepetteki ürün seçilirse "zaten listede"; Escape ve Vazgeç hiçbir şeyi değiştirmez.
  s = ac_secici();
  yaz(girisler(s).at(0), "zinco");
  tikla(dugme("Seç", s));
  ASSERT_TRUE(bekle([&] { return tutan() == p->dlg->yol(); }));
  EXPECT_EQ(durum(), "ℹ Zaten listede");
  // Seçici kapandıktan sonra arkadaki pencereye (gerçek X) tıklamak bir şey yapmaz: tutma sipariş
  // penceresinde. Ardından sipariş penceresine bir tık: o işlendiyse öncekisi de işlenmiştir.
  int arkadaki = 0, siparisteki = 0;
  auto arka = tk::Widget::olustur(*y, "button", tk::Widget::kok(*y), {{"-text", "arkadaki"}});
  arka.ayarla("-command", tk::Geri([&] { ++arkadaki; }));
  arka.pack({});
  ASSERT_TRUE(bekle([&] { return arka.winfo_ismapped(); }));
  // The last argument adds this handler beside the window's own bindings instead of replacing
  // them, and Devam lets the event go on. A binding on a top-level window also receives clicks on
  // the widgets inside it.
  p->dlg->bind("<ButtonRelease-1>", tk::OlayGeri([&](const tk::Olay&) {
                 ++siparisteki;
                 return tk::Sonuc::Devam;
               }),
               true);
  // İşaretçi sonra yerine döner: pencere yöneticisiz ekranda klavye işaretçinin altındaki pencereye gider.
  struct IsaretciYeri {
    // The destructor puts the pointer back, so this also happens when an ASSERT leaves the test
    // early. With an empty x, because the position could not be read, nothing is moved.
    std::string x, y;
    ~IsaretciYeri() {
      if (!x.empty()) platform::program_ciktisi({"xdotool", "mousemove", x, y}, std::chrono::seconds(5));
    }
  } isaretci;
  if (const auto yer = platform::program_ciktisi({"xdotool", "getmouselocation"}, std::chrono::seconds(5))) {
    std::smatch m;
    static const std::regex d(R"(x:(\d+) y:(\d+))");
    if (std::regex_search(*yer, m, d)) isaretci = {m[1], m[2]};
  }
  auto gercek_tik = [&](const tk::Widget& w) {
    // Positions have to be up to date before they are turned into screen coordinates. The click
    // lands 8 pixels inside the widget's top left corner.
    y->guncelle();
    platform::program_ciktisi({"xdotool", "mousemove", std::to_string(w.winfo_rootx() + 8),
                               std::to_string(w.winfo_rooty() + 8), "click", "1"},
                              std::chrono::seconds(5));
  };
  const tk::Widget baslik(*y, bul("Label", "  ①  HASTA", p->dlg->yol()));
  auto arkaya_tikla = [&] {
    // The counter keeps growing over several calls, so it is compared with its value before this
    // pair of clicks and not with a fixed number.
    const int once = siparisteki;
    gercek_tik(arka);
    gercek_tik(baslik);
    ASSERT_TRUE(bekle([&] { return siparisteki > once; }));
  };
  arkaya_tikla();
  EXPECT_EQ(arkadaki, 0);
  for (const char* kapat : {"<Escape>", "Vazgeç"}) {
    s = ac_secici();
    yaz(girisler(s).at(0), "parol");
    if (std::string(kapat) == "Vazgeç")
      tikla(dugme("Vazgeç", s));
    else
      tus(girisler(s).at(0), kapat);
    ASSERT_TRUE(bekle([&] { return !tk::Widget(*y, s).winfo_exists() && tutan() == p->dlg->yol(); })) << kapat;
    EXPECT_EQ(p->urunler.size(), 2u) << kapat;
    EXPECT_TRUE(p->acik()) << kapat;
    arkaya_tikla();
    EXPECT_EQ(arkadaki, 0) << kapat;
  }
  // Sınamanın kendisi: tutma kalkınca aynı tık düğmeye ulaşır.
  y->cagir({"grab", "release", p->dlg->yol()});
  gercek_tik(arka);
  EXPECT_TRUE(bekle([&] { return arkadaki == 1; }));
}

TEST_F(UrunAdimiTest, KilitliVeritabaniVeKayittanSonrakiHata) {
  katalog({{"8690001", "PAROL"}});
  platform::SahteAcici acici;
  acici.isleyici("whatsapp", "whatsapp.desktop");
  sahte.oturum.personel = "Ayşe Yılmaz";
  p = ac();
  ASSERT_TRUE(p);
  hasta_sec("ALI VELI", "5321112233");
  urun("8690001");
  ASSERT_EQ(p->kb.al("-state").metin(), "normal");

  // Kilit meşgul beklemesinden uzun sürer: "Hata", hiçbir şey yazılmaz, pencere her şeyiyle açık.
  data::Baglanti kilit = data::db_baglan(db());
  // The insert is left uncommitted, so this connection holds the write lock and the order cannot
  // be written. This kilit is the local connection, not the fixture's mutex.
  kilit.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('X')");
  *kisa_bekleme = true;
  tikla(p->kb);
  ASSERT_FALSE(kutular().empty());
  EXPECT_EQ(kutular().back().baslik, "Hata");
  EXPECT_EQ(kutular().back().simge, "error");
  EXPECT_EQ(kutular().back().ust, p->dlg->yol());
  EXPECT_NE(kutular().back().metin.find("locked"), std::string::npos) << kutular().back().metin;
  EXPECT_TRUE(p->acik());
  EXPECT_EQ(p->urunler.size(), 1u);
  // A failed save must leave no trace outside the window either: no list refresh, no scheduled
  // notice and no opened link.
  EXPECT_TRUE(sonrasi.cagrilar.empty());
  EXPECT_TRUE(acici.acilanlar().empty());
  kilit.rollback();
  EXPECT_EQ(sayi("siparisler"), 0);
  // Sonraki kayıt siparişi bir kez yazar ve pencere kapanır: ikinci bir kayıt yapılamaz.
  tikla(p->kb);
  EXPECT_FALSE(p->acik());
  EXPECT_EQ(sayi("siparisler"), 1);
  EXPECT_EQ(sayi("siparis_kalemleri"), 1);
  // Only the list refresh has run so far. The similarity check and the balloon wait with delays of
  // 300 and 400 in the fake scheduler, until hepsini_calistir() runs them in that order.
  EXPECT_EQ(sonrasi.cagrilar, std::vector<std::string>{"liste"});
  EXPECT_EQ(sahte.zamanlama.gecikmeler(), (std::vector<int>{300, 400}));
  sahte.zamanlama.hepsini_calistir();
  EXPECT_EQ(sonrasi.cagrilar, (std::vector<std::string>{"liste", "benzerlik ALI VELI", "balon 1 ALI VELI için sipariş açıldı"}));
  ASSERT_TRUE(bekle([&] { return acici.acilanlar().size() == 1; }));
  {
    data::Baglanti con = data::db_baglan(db());
    EXPECT_EQ((*con.tek("SELECT ekleyen FROM siparisler"))[0].metin(), "Ayşe Yılmaz");
  }

  // Commit'ten sonraki hata pencereyi açık bırakmaz: sipariş bir kez, hata günlükte.
  sonrasi.cagrilar.clear();
  sonrasi.liste_hatasi = true;
  p = ac();
  ASSERT_TRUE(p);
  // The customer from the first part is still in the database, so a search is enough here.
  ara("ali");
  tus(p->ara_kutu.yol(), "<Return>");
  urun("8690001");
  tikla(p->kb);
  EXPECT_FALSE(p->acik());
  // The order count rises although the refresh throws, because the throw comes after the commit.
  // Keeping the window open would invite a second save of the same order.
  EXPECT_EQ(sayi("siparisler"), 2);
  EXPECT_EQ(sonrasi.cagrilar, std::vector<std::string>{"liste"});
  std::string gunluk;
  for (const auto& s : core::gunluk_son_satirlar()) gunluk += s + "\n";
  EXPECT_NE(gunluk.find("[siparis]"), std::string::npos) << gunluk;
  EXPECT_NE(gunluk.find("liste tazelenemedi"), std::string::npos) << gunluk;
  // The one box is from the locked save at the start. The later error goes to the log and shows no
  // box to the user.
  EXPECT_TRUE(kutular().back().baslik == "Hata" && kutular().size() == 1) << kutular().back().baslik;
}

// Yalnızca klavyeyle bütün sipariş, iki temada: hasta, Enter, barkod, Enter, "par", Enter, boş
// kutuda Enter, kayıt düğmesinde Enter.
TEST_F(UrunAdimiTest, KlavyeIleButunSiparis) {
  ortam().tema_bagla(y.get());
  katalog({{"8690003", "ZINCO"}, {"8690001", "PAROL"}, {"8690002", "PARDEX"}});
  hastalar({{"ALI VELI", "5321112233"}});
  // Serves both as the number of orders and as the id of the newest one, since ids start at 1 and
  // no order is deleted.
  int beklenen = 0;
  for (const char* tema : {"acik", "koyu"}) {
    ui::tema_uygula(tema);
    // A new one in each round, so the list of opened links starts empty and the wait for a size of
    // 1 means this round's link.
    platform::SahteAcici acici;
    acici.isleyici("whatsapp", "whatsapp.desktop");
    sonrasi.cagrilar.clear();
    sahte.zamanlama.kurulan.clear();
    p = ac();
    ASSERT_TRUE(p);
    // klavye() sends keys to whatever has the focus, so typing before the search box has it would
    // lose letters.
    ASSERT_TRUE(bekle([&] { return odak() == p->ara_kutu.yol(); }));
    klavye("ali");
    enter();
    ASSERT_TRUE(bekle([&] { return p->secili.id.has_value(); })) << tema;
    ASSERT_TRUE(bekle([&] { return odak() == p->barkod_kutu.yol(); }));
    klavye("8690003");
    enter();
    // Both PARDEX and PAROL begin with "par". PARDEX is first alphabetically, so the Enter below
    // takes it.
    klavye("par");
    goruntu(std::string("siparis_oneri_") + tema);
    enter();
    ASSERT_EQ(p->urunler, (std::vector<SepetKalemi>{{"8690003", "ZINCO", 1}, {"8690002", "PARDEX", 1}})) << tema;
    goruntu(std::string("siparis_sepet_") + tema);
    // With a customer and products present, Enter in the empty product box moves the focus to the
    // save button instead of leaving it in place. The next Enter then saves.
    enter();
    ASSERT_EQ(odak(), p->kb.yol()) << tema;
    enter();
    ASSERT_TRUE(bekle([&] { return !p->acik(); })) << tema;
    ++beklenen;
    EXPECT_EQ(sayi("siparisler"), beklenen);
    data::Baglanti con = data::db_baglan(db());
    // Ordering by id gives the order of insertion, so this also checks that the lines are stored
    // in basket order.
    const auto k = con.calistir("SELECT urun_adi FROM siparis_kalemleri WHERE siparis_id = ? ORDER BY id",
                                {static_cast<std::int64_t>(beklenen)});
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0][0].metin(), "ZINCO");
    EXPECT_EQ(k[1][0].metin(), "PARDEX");
    ASSERT_TRUE(bekle([&] { return acici.acilanlar().size() == 1; })) << tema;
    const std::string link = acici.acilanlar()[0];
    // The stored number 5321112233 gets the prefix 90 in the link. Finding the text at position 0
    // means that the link starts with it.
    EXPECT_EQ(link.rfind("whatsapp://send?phone=905321112233&text=", 0), 0u) << link;
    EXPECT_NE(link.find(messages::yuzde_kodla("Ödeme Durumu: *Ücret Alınmadı*")), std::string::npos) << link;
    sahte.zamanlama.hepsini_calistir();
    EXPECT_EQ(sonrasi.cagrilar.back(),
              "balon " + std::to_string(beklenen) + " ALI VELI için sipariş açıldı");
  }
}

}  // namespace
}  // namespace morvadelin::orders
