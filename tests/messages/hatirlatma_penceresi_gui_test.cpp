// Askı hatırlatma penceresi gerçek Tk üzerinde: eşiğe göre kartlar ve yaş renkleri, gönderimin
// yalnızca sohbet açılınca kaydedilmesi ve kartın değişmesi, eşiğe bağlı gönderim durumu, teslimin
// yalnızca yapıldıysa işaretlenmesi, tekerleğin pencereye bağlı olması.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "messages/hatirlatma_penceresi.h"
#include "platform/sahte_acici.h"
#include "platform/x11.h"
#include "tk/yorumlayici.h"
#include "ui/ekran.h"
#include "ui/okutma_reddi.h"
#include "ui/tema.h"

namespace morvadelin::messages {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using tk::Obj;

std::string gun_once(int gun) {
  const year_month_day t{sys_days(core::Zaman::simdi().takvim()) - days(gun)};
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02u-%02u 10:00", static_cast<int>(t.year()), static_cast<unsigned>(t.month()),
                static_cast<unsigned>(t.day()));
  return b;
}

class HatirlatmaPenceresiTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    // Sohbet bağlantıları ayrı süreçle açılır, kayıt arkada yazılır: yüklü makinede uzun beklenir.
    bekleme_ms = 20000;
    y->cagir({"tk", "scaling", 96.0 / 72.0});
    ortam().yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor->yol() / "veri")
        .gunluk(klasor->yol() / "veri" / "morvadelin.log");
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
    acici.isleyici("whatsapp", "whatsapp.desktop");
  }
  void TearDown() override {
    EXPECT_EQ(hatalar, std::vector<std::string>{});
    GuiTest::TearDown();
  }
  std::int64_t poset(const std::string& ad, const std::string& recete, int gun, const std::string& telefon = "0532 111 22 33") {
    data::Baglanti con = data::db_baglan();
    con.calistir("INSERT INTO askiler(hasta_adi, recete_no, koyma_zamani, durum, telefon) VALUES (?,?,?,'askida',?)",
                 {ad, recete.empty() ? data::Deger() : data::Deger(recete), gun_once(gun), telefon});
    const auto id = con.tek("SELECT last_insert_rowid()")->operator[](0).tam();
    con.calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'PAROL', 2)", {id});
    con.commit();
    return id;
  }
  std::int64_t satir_sayisi(std::int64_t id, int esik) {
    data::Baglanti con = data::db_baglan();
    return con.tek("SELECT COUNT(*) FROM aski_hatirlatma WHERE aski_id=? AND gun_esigi=?", {id, esik})
        ->operator[](0)
        .tam();
  }
  std::shared_ptr<HatirlatmaPenceresi> ac(int esik) {
    return aski_hatirlatma_penceresi(*y, sahte.hizmetler(), teslim, esik);
  }
  // Öğenin altındaki bütün label'ların (yazı, renk) çiftleri, ağaç sırasıyla.
  std::vector<std::pair<std::string, std::string>> etiketler(const std::string& kok) {
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& c : y->cagir({"winfo", "children", kok}).metinler()) {
      if (y->cagir({"winfo", "class", c}).metin() == "Label")
        r.emplace_back(y->cagir({c, "cget", "-text"}).metin(), y->cagir({c, "cget", "-fg"}).metin());
      for (auto& e : etiketler(c)) r.push_back(std::move(e));
    }
    return r;
  }
  // Kart tuvaline çizilmiş düğmenin (zemin, yazı) renkleri: yazısının ve altındaki kutunun dolgusu.
  // Kartta o yazılı düğme yoksa boş.
  std::pair<std::string, std::string> dugme_renkleri(const tk::Widget& kart, const std::string& metin) {
    const std::string o = test::tuval_yazisi(*y, kart.yol(), metin);
    if (o.empty()) return {};
    const auto b = kart.komut("bbox", {Obj(o)}).ogeler();
    const auto x = (b[0].tamsayi() + b[2].tamsayi()) / 2, yy = (b[1].tamsayi() + b[3].tamsayi()) / 2;
    std::string zemin;
    for (const auto& a : kart.komut("find", {"overlapping", x, yy, x, yy}).metinler())
      if (kart.komut("type", {Obj(a)}).metin() == "rectangle") zemin = kart.komut("itemcget", {Obj(a), "-fill"}).metin();
    return {zemin, kart.komut("itemcget", {Obj(o), "-fill"}).metin()};
  }
  bool dugme_var(const tk::Widget& kart, const std::string& metin) {
    return !test::tuval_yazisi(*y, kart.yol(), metin).empty();
  }
  // Kapalı düz düğmenin yazı rengi (temanın seçeneği).
  std::string kapali_yazi() {
    auto b = ui::duz_dugme(tk::Widget::kok(*y), "x", ui::T::ZEMIN, "white", ui::yt("Segoe UI", 9), 1, 1, {});
    const std::string r = b.al("-disabledforeground").metin();
    b.destroy();
    return r;
  }
  // Karttaki düğmeye tik sayısı kadar gerçek tık (ilk beklemeden sonra), bırakışlar Tk'ye varana dek
  // beklenir. ilk_birakista ilk bırakışın işi bitince (sonraki olaydan önce) çağrılır.
  bool dugmeye_tikla(const tk::Widget& kart, const std::string& metin, int tik = 1,
                     const std::function<void()>& ilk_birakista = {}) {
    if (!soru_yanit_alsin(kart.yol())) return false;
    const std::string o = test::tuval_yazisi(*y, kart.yol(), metin);
    if (o.empty()) return false;
    auto varan = std::make_shared<int>(0);
    const int k = ui::fare_isleyici_ekle(*y, [varan](const tk::Yorumlayici::FareOlayi& f) -> std::optional<bool> {
      if (f.dugme == 1 && !f.basildi) ++*varan;
      return std::nullopt;
    });
    bool tamam = test::tuvalde_gercek_tikla(*y, kart.yol(), o);
    const auto girdi = platform::x11_girdi();
    for (int i = 1; tamam && i < tik; ++i) tamam = girdi && girdi->tikla();
    bool ilk = false;
    tamam = tamam && bekle([&] {
      if (*varan > 0 && !ilk && ilk_birakista) ilk_birakista();
      ilk = *varan > 0;
      return *varan >= tik;
    });
    ui::fare_isleyici_cikar(*y, k);
    return tamam;
  }
  std::size_t pencere_sayisi(const std::string& kok) {
    std::size_t n = 1;
    for (const auto& c : y->cagir({"winfo", "children", kok}).metinler()) n += pencere_sayisi(c);
    return n;
  }
  // Kart tuvalinin bir sütunundaki ("sol", "sag") yazılar (yazı, renk), kuruluş sırasıyla.
  std::vector<std::pair<std::string, std::string>> yazilar(const tk::Widget& kart, const char* sutun) {
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& o : kart.komut("find", {"withtag", sutun}).metinler())
      if (kart.komut("type", {Obj(o)}).metin() == "text")
        r.emplace_back(kart.komut("itemcget", {Obj(o), "-text"}).metin(), kart.komut("itemcget", {Obj(o), "-fill"}).metin());
    return r;
  }
  std::string durum_yazisi(const std::shared_ptr<HatirlatmaPenceresi>& d, std::int64_t id) {
    return d->kartlar.at(id).komut("itemcget", {Obj(d->kart_widgets.at(id).second), "-text"}).metin();
  }

  platform::SahteAcici acici;
  TeslimIstegi teslim = [this](const std::string& recete, std::function<void(bool)> sonuc) {
    teslim_istekleri.push_back(recete);
    sonuc(sahte.iletiler.goster({"Teslim Onayı", recete, "question", "yesno"}) == "yes");
  };
  std::vector<std::string> teslim_istekleri;
};

TEST_F(HatirlatmaPenceresiTest, EsikKartlariGonderimVeTeslim) {
  poset("Dokuz", "R9", 9);
  const auto on = poset("On", "R10", 10);
  const auto otuz = poset("Otuz", "R30", 30);
  const auto altmis = poset("Altmis", "sip-61", 61, "");

  auto d = ac(10);
  ASSERT_TRUE(d);
  y->guncelle();
  EXPECT_EQ(d->win->title(), "📅  10+ Gün Askıda — Hatırlatma");
  ASSERT_EQ(d->kayitlar.size(), 3u);
  EXPECT_EQ(d->kayitlar[0].id, on);
  EXPECT_EQ(d->kayitlar[1].id, otuz);
  EXPECT_EQ(d->kayitlar[2].id, altmis);
  const auto ust = etiketler(d->win->yol());
  ASSERT_GE(ust.size(), 2u);
  EXPECT_EQ(ust[1].first, "3 hasta bulundu");
  // Yaş satırları ve renkleri; telefonsuz poşette düğme yok, uyarı var.
  const auto yas = [&](std::int64_t id) { return yazilar(d->kartlar.at(id), "sol").at(1); };
  EXPECT_EQ(yas(on).first.rfind("10 gündür askıda (reçete)  •  ", 0), 0u) << yas(on).first;
  EXPECT_EQ(yas(on).second, ui::T::YAZI2);
  EXPECT_EQ(yas(otuz).second, "#8A6410");
  EXPECT_EQ(yas(altmis).second, "#DC5363");
  EXPECT_EQ(yas(altmis).first.rfind("61 gündür askıda (sipariş)", 0), 0u);
  EXPECT_EQ(yazilar(d->kartlar.at(altmis), "sol").at(0).first, "📦 Altmis");
  EXPECT_EQ(yazilar(d->kartlar.at(altmis), "sol").back().first, "⚠  Telefon yok");
  EXPECT_FALSE(dugme_var(d->kartlar.at(altmis), "📱  WA Mesaj At"));
  const tk::Widget kart = d->kartlar.at(otuz);
  const std::string wa = "📱  WA Mesaj At";
  // Açık zeminde okunur yazı.
  EXPECT_EQ(dugme_renkleri(kart, wa), std::pair(ui::T::ZEMIN, ui::T::YAZI));
  EXPECT_EQ(durum_yazisi(d, otuz), "");
  goruntu("hatirlatma_kartlari", d->win->yol());

  // Sohbet açılamazsa gönderilmiş sayılmaz.
  acici.kodlar({4, 4});
  const std::size_t denenen = acici.acilanlar().size();
  // Çift tık: düğme basıştan işin sonuna dek kapalı (soluk yazı), ikinci basış ikinci sohbet açmaz.
  std::pair<std::string, std::string> gonderirken;
  ASSERT_TRUE(dugmeye_tikla(kart, wa, 2, [&] { gonderirken = dugme_renkleri(kart, wa); }));
  EXPECT_EQ(gonderirken, std::pair(ui::T::ZEMIN, kapali_yazi()));
  // İki açıcı (uygulama, tarayıcı) da düşene dek beklenir: kodlar erken değişirse ikincisi açılır.
  ASSERT_TRUE(bekle([&] { return acici.acilanlar().size() >= denenen + 2; }));
  ASSERT_TRUE(bekle([&] { return dugme_renkleri(kart, wa).second == ui::T::YAZI; }));
  olaylari_isle();
  EXPECT_EQ(acici.acilanlar().size(), denenen + 2);
  EXPECT_TRUE(dugme_var(kart, wa));
  EXPECT_EQ(satir_sayisi(otuz, 10), 0);

  // Açılınca: bir satır (eşik 10), düğme ve durum gönderilmiş hâlde.
  acici.kodlar({0});
  ASSERT_TRUE(dugmeye_tikla(kart, wa));
  ASSERT_TRUE(bekle([&] { return dugme_var(kart, "🔄  Tekrar Gönder"); }));
  EXPECT_FALSE(dugme_var(kart, wa));
  EXPECT_EQ(dugme_renkleri(kart, "🔄  Tekrar Gönder"), std::pair(std::string("#16A878"), std::string("white")));
  EXPECT_EQ(durum_yazisi(d, otuz).rfind("Gönderildi: ", 0), 0u);
  ASSERT_TRUE(bekle([&] { return satir_sayisi(otuz, 10) == 1; }));
  EXPECT_EQ(satir_sayisi(otuz, 30), 0);
  const std::string son = acici.acilanlar().back();
  EXPECT_EQ(son.rfind("whatsapp://send?phone=905321112233&text=Merhaba%20%2AOtuz%2A", 0), 0u) << son;

  // Aynı poşet 30 günlük pencerede gönderilmemiş, 10 günlük yeni pencerede gönderilmiş görünür.
  auto d30 = ac(30);
  ASSERT_TRUE(d30);
  y->guncelle();
  ASSERT_EQ(d30->kayitlar.size(), 2u);
  EXPECT_TRUE(dugme_var(d30->kartlar.at(otuz), wa));
  EXPECT_EQ(durum_yazisi(d30, otuz), "");
  auto d10 = ac(10);
  y->guncelle();
  EXPECT_TRUE(dugme_var(d10->kartlar.at(otuz), "🔄  Tekrar Gönder"));
  d30->win->destroy();
  d10->win->destroy();
  olaylari_isle();

  // Teslim: "Hayır" kartı olduğu gibi bırakır, "Evet" işaretler.
  sahte.iletiler.cevaplar = {"no"};
  ASSERT_TRUE(dugmeye_tikla(d->kartlar.at(on), "✅  Teslim Edildi"));
  EXPECT_EQ(teslim_istekleri, std::vector<std::string>{"R10"});
  EXPECT_TRUE(dugme_var(d->kartlar.at(on), "✅  Teslim Edildi"));
  EXPECT_EQ(d->kartlar.at(on).al("-highlightbackground").metin(), ui::T::KENAR);
  sahte.iletiler.cevaplar = {"yes"};
  ASSERT_TRUE(dugmeye_tikla(d->kartlar.at(on), "✅  Teslim Edildi"));
  EXPECT_EQ(teslim_istekleri.size(), 2u);
  const auto sag = yazilar(d->kartlar.at(on), "sag");
  ASSERT_EQ(sag.size(), 1u);
  EXPECT_EQ(sag[0].first, "✅ Teslim edildi");
  EXPECT_EQ(d->kartlar.at(on).al("-highlightbackground").metin(), "#16A878");
}

// Liste açıldıktan sonra başka terminal (ayrı süreç) poşeti teslim etti: "WA Mesaj At"a gerçek tık
// hastaya "ilaçlarınız bekliyor" açmaz, kayıt yazılmaz, kutu nedenini söyler; poşet yeniden askıya
// dönünce gönderim geçer.
TEST_F(HatirlatmaPenceresiTest, TeslimEdilmisPosetineMesajGitmez) {
  const auto id = poset("Otuz", "R30", 30);
  auto d = ac(10);
  ASSERT_TRUE(d);
  const tk::Widget kart = d->kartlar.at(id);
  auto oteki = [&](const std::string& sql) {
    morvadelin::test::IkinciTerminal t(core::yollar().DB_YOLU);
    ASSERT_TRUE(t.calistir(sql + "\n.print tamam\n", "tamam")) << sql;
  };
  oteki("UPDATE askiler SET durum='teslim', teslim_zamani='2026-12-29 11:00' WHERE id=" + std::to_string(id) + ";");
  const std::size_t acilan = acici.acilanlar().size();
  ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", kart.yol()}).mantiksal(); }));
  ASSERT_TRUE(dugmeye_tikla(kart, "📱  WA Mesaj At"));
  ASSERT_TRUE(bekle([&] { return sahte.iletiler.kutular.size() == 1; }));
  EXPECT_EQ(sahte.iletiler.kutular[0].baslik, "Gönderilmedi");
  EXPECT_EQ(sahte.iletiler.kutular[0].metin, std::string(ASKIDA_DEGIL_METNI));
  EXPECT_EQ(sahte.iletiler.kutular[0].simge, "warning");
  EXPECT_EQ(sahte.iletiler.kutular[0].ust, d->win->yol());
  EXPECT_EQ(acici.acilanlar().size(), acilan);
  EXPECT_TRUE(dugme_var(kart, "📱  WA Mesaj At"));
  EXPECT_EQ(satir_sayisi(id, 10), 0);
  // Yeniden askıda: aynı düğme gönderir.
  oteki("UPDATE askiler SET durum='askida', teslim_zamani=NULL WHERE id=" + std::to_string(id) + ";");
  acici.kodlar({0});
  ASSERT_TRUE(dugmeye_tikla(kart, "📱  WA Mesaj At"));
  ASSERT_TRUE(bekle([&] { return dugme_var(kart, "🔄  Tekrar Gönder"); }));
  ASSERT_TRUE(bekle([&] { return satir_sayisi(id, 10) == 1; }));
  EXPECT_EQ(sahte.iletiler.kutular.size(), 1u);
}

TEST_F(HatirlatmaPenceresiTest, KayitYoksaYalnizcaKapat) {
  poset("Dokuz", "R9", 9);
  auto d = ac(10);
  ASSERT_TRUE(d);
  const auto e = etiketler(d->win->yol());
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].first, "Bu eşiği geçen kayıt yok.");
  EXPECT_FALSE(d->canvas.gecerli());
}

TEST_F(HatirlatmaPenceresiTest, RecetesizTeslimUyarir) {
  const auto id = poset("Ali", "", 20);
  auto d = ac(10);
  ASSERT_TRUE(dugmeye_tikla(d->kartlar.at(id), "✅  Teslim Edildi"));
  ASSERT_EQ(sahte.iletiler.kutular.size(), 1u);
  EXPECT_EQ(sahte.iletiler.kutular[0],
            (ui::IletiKutusu{"Reçete No Yok", "'Ali' kaydında reçete no yok.\nAskı Kayıtları'ndan teslim edin.",
                             "warning", "ok", d->win->yol()}));
  EXPECT_TRUE(teslim_istekleri.empty());
}

// Tekerlek her pencerenin kendi tuvalinde: biri kapanınca öteki kayar; 120 ve 240 tek birim.
TEST_F(HatirlatmaPenceresiTest, KapananPencereOtekininTekerleginiSokmez) {
  for (int i = 0; i < 20; ++i) poset("Hasta " + std::to_string(i), "R" + std::to_string(i), 40 + i);
  auto a = ac(10);
  auto b = ac(30);
  y->guncelle();
  a->win->destroy();
  olaylari_isle();
  // Sanal listenin boyu kaydıkça ölçülür: adım kesirle değil pikselle karşılaştırılır.
  const auto ust = [&] { return y->cagir({b->canvas.yol(), "canvasy", 0}).ondalik(); };
  const double once = ust();
  const auto kart = b->kartlar.begin()->second;
  y->cagir({"event", "generate", kart.yol(), "<MouseWheel>", "-delta", "-240"});
  olaylari_isle();
  const double bir = ust();
  EXPECT_NE(bir, once);
  y->cagir({"event", "generate", b->canvas.yol(), "<MouseWheel>", "-delta", "-120"});
  olaylari_isle();
  EXPECT_NEAR(bir - once, ust() - bir, 0.5);
}

// Tekerlek hatırlatma penceresinde biter: arkadaki sayfanın "all" bağına (raf panosunu kaydıran)
// ulaşmaz, ne kartın üstünde ne tuvalin boşluğunda.
TEST_F(HatirlatmaPenceresiTest, TekerlekArkadakiSayfayaGecmez) {
  for (int i = 0; i < 20; ++i) poset("Hasta " + std::to_string(i), "R" + std::to_string(i), 40 + i);
  int arkada = 0;
  const auto bag = y->bagla("all", "<MouseWheel>", [&](const tk::Olay&) {
    ++arkada;
    return tk::Sonuc::Devam;
  });
  auto d = ac(10);
  y->guncelle();
  const auto ust = [&] { return y->cagir({d->canvas.yol(), "canvasy", 0}).ondalik(); };
  const auto kart = d->kartlar.begin()->second;
  for (const std::string& w : {kart.yol(), d->canvas.yol()}) {
    const double once = ust();
    y->cagir({"event", "generate", w, "<MouseWheel>", "-delta", "-120"});
    olaylari_isle();
    EXPECT_GT(ust(), once) << w;
  }
  EXPECT_EQ(arkada, 0);
  y->bag_sok(bag);
}

// Uzun listede en eski poşetin kartı (sonuncu) tekerlekle, kaydırma çubuğuyla ve End tuşuyla
// görünür olur ve teslim edilir; pencere sayısı poşet sayısıyla büyümez.
TEST_F(HatirlatmaPenceresiTest, UzunListedeEnEskiKartaUlasilirVeTeslimEdilir) {
  struct Durum {
    int poset;
    bool tekerlek;
  };
  for (const Durum& c : {Durum{600, true}, Durum{5000, false}}) {
    SCOPED_TRACE(c.poset);
    {
      data::Baglanti con = data::db_baglan();
      con.calistir("DELETE FROM askiler");
      for (int i = 0; i < c.poset; ++i)
        con.calistir("INSERT INTO askiler(hasta_adi, recete_no, koyma_zamani, durum, telefon) VALUES (?,?,?,'askida',?)",
                     {"Hasta " + std::to_string(i), "R" + std::to_string(i), gun_once(11 + i), "0532 111 22 33"});
      con.commit();
    }
    auto d = ac(10);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->kayitlar.size(), static_cast<std::size_t>(c.poset));
    const std::int64_t en_eski = d->kayitlar.back().id;
    EXPECT_EQ(d->kayitlar.back().recete_no, "R" + std::to_string(c.poset - 1));
    const std::string tuval = d->canvas.yol();
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", tuval}).mantiksal(); }));
    // Kart eşlenmiş, tuvalin görünen alanının ve ekranın içinde mi.
    auto gorunur = [&](std::int64_t id) {
      y->guncelle();
      auto it = d->kartlar.find(id);
      if (it == d->kartlar.end()) return false;
      const std::string k = it->second.yol();
      if (!y->cagir({"winfo", "viewable", k}).mantiksal()) return false;
      auto sayi = [&](const char* ne, const std::string& w) { return y->cagir({"winfo", ne, w}).tamsayi(); };
      const auto ust = sayi("rooty", k), alt = ust + sayi("height", k);
      return ust >= sayi("rooty", tuval) && alt <= sayi("rooty", tuval) + sayi("height", tuval) && ust >= 0 &&
             alt <= sayi("screenheight", k);
    };
    const std::string pencere = d->win->yol();
    auto basa = [&] {
      y->cagir({"focus", "-force", pencere});
      y->cagir({"event", "generate", pencere, "<Key-Home>"});
      y->guncelle();
      ASSERT_FALSE(gorunur(en_eski));
    };
    // Klavye: pencerenin ilk beklemesinden sonra.
    ASSERT_TRUE(soru_yanit_alsin(pencere));
    basa();
    y->cagir({"event", "generate", pencere, "<Key-End>"});
    EXPECT_TRUE(gorunur(en_eski)) << "End";
    // Kaydırma çubuğu: tutamağı sona sürüklemenin komutu.
    basa();
    const std::string cubuk_komutu = d->liste->cubuk().al("-command").metin();
    y->cagir({cubuk_komutu, "moveto", 1.0});
    EXPECT_TRUE(gorunur(en_eski)) << "çubuk";
    EXPECT_EQ(y->cagir({d->liste->cubuk().yol(), "get"}).metinler().at(1), "1.0");
    if (c.tekerlek) {
      basa();
      for (int i = 0; i < 20000 && !gorunur(en_eski); ++i)
        y->cagir({"event", "generate", tuval, "<MouseWheel>", "-delta", "-120"});
      EXPECT_TRUE(gorunur(en_eski)) << "tekerlek";
    }
    EXPECT_LT(y->cagir({"winfo", "children", tuval}).metinler().size(), 40u);
    // Pencerenin bütün X pencereleri (her Tk öğesi biri, üst düzeyin sarmalayıcısı bir daha): liste
    // ne kadar uzun olursa olsun ellinin altında.
    EXPECT_LE(pencere_sayisi(pencere) + 1, 50u);
    // Kartın düğmeleri de tuvalin öğeleri: kart tek pencere (satırıyla iki).
    for (const auto& [id, kart] : d->kartlar) EXPECT_TRUE(y->cagir({"winfo", "children", kart.yol()}).metinler().empty());
    // Teslim.
    ASSERT_TRUE(gorunur(en_eski));
    sahte.iletiler.cevaplar = {"yes"};
    ASSERT_TRUE(dugmeye_tikla(d->kartlar.at(en_eski), "✅  Teslim Edildi"));
    EXPECT_EQ(teslim_istekleri.back(), "R" + std::to_string(c.poset - 1));
    ASSERT_TRUE(gorunur(en_eski));
    const auto sag = yazilar(d->kartlar.at(en_eski), "sag");
    ASSERT_EQ(sag.size(), 1u);
    EXPECT_EQ(sag[0].first, "✅ Teslim edildi");
    EXPECT_EQ(d->kartlar.at(en_eski).al("-highlightbackground").metin(), "#16A878");
    // Baştan sona yeniden gelince teslim işareti kalır.
    basa();
    y->cagir({"event", "generate", pencere, "<Key-End>"});
    ASSERT_TRUE(gorunur(en_eski));
    EXPECT_EQ(yazilar(d->kartlar.at(en_eski), "sag").at(0).first, "✅ Teslim edildi");
    d->win->destroy();
  }
}

// Tab kartların düğmelerinde dolaşır (kart tek durak, içinde iki düğme); odak alan düğmenin mavi
// halkası görünür ve kartı görünen alana kayar: odak ekran dışındaki kartta kalmaz. Geri Tab kartın
// içinde geri gider; boşluk halkalı düğmeye basar.
TEST_F(HatirlatmaPenceresiTest, TablaGelinenKartGorunurOlur) {
  for (int i = 0; i < 12; ++i) poset("Hasta " + std::to_string(i), "R" + std::to_string(i), 11 + i);
  auto d = ac(10);
  ASSERT_TRUE(d);
  const std::string tuval = d->canvas.yol(), pencere = d->win->yol();
  ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", tuval}).mantiksal(); }));
  // Tuşlar pencerenin ilk beklemesinden sonra.
  ASSERT_TRUE(soru_yanit_alsin(pencere));
  auto sayi = [&](const char* ne, const std::string& w) { return y->cagir({"winfo", ne, w}).tamsayi(); };
  // Odaktaki kartın halkasının ekrandaki üst ve alt kenarı ve çevrelediği düğmenin yazısı; halka yoksa boş.
  struct Halka {
    long long ust, alt;
    std::string dugme;
  };
  auto halka = [&](const std::string& kart) -> std::optional<Halka> {
    const tk::Widget k(*y, kart);
    std::vector<long long> xs, ys;
    std::string dugme;
    for (const auto& o : k.komut("find", {"all"}).metinler()) {
      if (k.komut("type", {Obj(o)}).metin() != "rectangle" || k.komut("itemcget", {Obj(o), "-fill"}).metin() != ui::T::MAVI)
        continue;
      const auto b = k.komut("bbox", {Obj(o)}).ogeler();
      xs.insert(xs.end(), {b[0].tamsayi(), b[2].tamsayi()});
      ys.insert(ys.end(), {b[1].tamsayi(), b[3].tamsayi()});
    }
    if (ys.empty()) return std::nullopt;
    const auto [sol, sag] = std::minmax_element(xs.begin(), xs.end());
    const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
    for (const auto& o : k.komut("find", {"enclosed", *sol, *lo, *sag, *hi}).metinler())
      if (k.komut("type", {Obj(o)}).metin() == "text") dugme = k.komut("itemcget", {Obj(o), "-text"}).metin();
    return Halka{sayi("rooty", kart) + *lo, sayi("rooty", kart) + *hi, dugme};
  };
  auto gorunur = [&](const Halka& h) {
    return h.ust >= sayi("rooty", tuval) && h.alt <= sayi("rooty", tuval) + sayi("height", tuval);
  };
  std::string w = pencere;
  int gezilen = 0, asagida = 0;
  std::set<std::string> gorulen;
  for (int i = 0; i < 80 && asagida < 3; ++i) {
    w = y->cagir({"tk_focusNext", w}).metin();
    if (w.empty() || !gorulen.insert(w).second) break;
    if (w.rfind(tuval + ".", 0) != 0) continue;  // kartların dışı (Kapat)
    // Kart görünen alanın altındaysa Tab onu göstermeli.
    const bool disarida = sayi("rooty", w) + sayi("height", w) > sayi("rooty", tuval) + sayi("height", tuval);
    y->cagir({"focus", "-force", w});
    y->guncelle();
    y->guncelle();
    ++gezilen;
    if (disarida) ++asagida;
    const auto ilk = halka(w);
    ASSERT_TRUE(ilk) << w;
    EXPECT_EQ(ilk->dugme, "📱  WA Mesaj At") << w;
    EXPECT_TRUE(gorunur(*ilk)) << w;
    // Kartın içinde Tab ikinci düğmeye geçer, odak kartta kalır; geri Tab ilkine döner.
    y->cagir({"event", "generate", w, "<Tab>"});
    y->guncelle();
    ASSERT_EQ(y->cagir({"focus"}).metin(), w);
    const auto ikinci = halka(w);
    ASSERT_TRUE(ikinci) << w;
    EXPECT_EQ(ikinci->dugme, "✅  Teslim Edildi") << w;
    EXPECT_GT(ikinci->ust, ilk->ust) << w;
    EXPECT_TRUE(gorunur(*ikinci)) << w;
    y->cagir({"event", "generate", w, "<Shift-Tab>"});
    y->guncelle();
    EXPECT_EQ(y->cagir({"focus"}).metin(), w);
    EXPECT_EQ(halka(w)->dugme, "📱  WA Mesaj At") << w;
  }
  EXPECT_GT(gezilen, 4);
  EXPECT_GT(asagida, 0) << "Tab görünen alanın altındaki karta hiç gelmedi";
  // İkinci düğmeden Tab sonraki karta geçer; halka önceki kartta kalmaz. Oradan geri Tab önceki kartın
  // son düğmesine döner.
  const std::string kart = y->cagir({"focus"}).metin();
  y->cagir({"event", "generate", kart, "<Tab>"});
  y->cagir({"event", "generate", kart, "<Tab>"});
  y->guncelle();
  const std::string sonraki = y->cagir({"focus"}).metin();
  ASSERT_NE(sonraki, kart);
  EXPECT_FALSE(halka(kart));
  y->cagir({"event", "generate", sonraki, "<Shift-Tab>"});
  y->guncelle();
  ASSERT_EQ(y->cagir({"focus"}).metin(), kart);
  EXPECT_EQ(halka(kart)->dugme, "✅  Teslim Edildi");
  // Boşluk: odaktaki "Teslim Edildi"ye basar (teslim sorulur, "Hayır"la bir şey değişmez).
  sahte.iletiler.cevaplar = {"no"};
  y->cagir({"event", "generate", kart, "<Key-space>"});
  y->guncelle();
  EXPECT_EQ(teslim_istekleri.size(), 1u);
  d->win->destroy();
}

}  // namespace
}  // namespace morvadelin::messages
