// "Siparişler" sayfası gerçek Tk üzerinde: arka planda yükleme ve üst üste binen yüklemeler, aynı
// satırlarda dokunulmayan sayfa, sınır, arama ve çipler, boş liste yazıları, ayrıntı paneli,
// siparişe gidiş ve seçimsiz eylemler.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "data/baglanti.h"
#include "destek/gui_test.h"
#include "destek/uctan_uca.h"
#include "orders/siparis_sayfasi.h"
#include "orders/siparis_yardim.h"
#include "ui/ikon.h"
#include "ui/pencere.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::orders {
namespace {

using tk::Obj;

struct DenemeUygulama : ui::Uygulama {
  using Uygulama::Uygulama;
  std::optional<std::string> ae_sayfa_simdi() const override { return std::string("siparis"); }
};

class SiparisSayfasiTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    test::veri_kur(klasor->yol());
    y->cagir({"wm", "geometry", ".", "1200x760+0+0"});
    uyg = std::make_unique<DenemeUygulama>(*y);
    ui::ana_pencere_kur(uyg.get());
    ikonlar = std::make_unique<ui::IkonOnbellegi>(*y);
    cubuk = std::make_unique<ui::UstCubukUygulamasi>(*y, *ikonlar);
    sahte.sayfalar.cubuk = cubuk.get();
    h = std::make_unique<ui::Hizmetler>(sahte.hizmetler());
    baglar.baglan = [this] {
      if (kilitli) throw std::runtime_error("database is locked");
      return data::db_baglan();
    };
    baglar.aski_tazele = [this] { ++aski_tazelendi; };
  }
  void TearDown() override {
    sayfa.reset();
    s.reset();
    if (y) y->cagir({"destroy", "."});
    ui::ana_pencere_kur(nullptr);
    cubuk.reset();
    ikonlar.reset();
    uyg.reset();
    test::veri_sok();
    GuiTest::TearDown();
  }
  void ac() {
    s = ui::Sayfa::olustur(tk::Widget::kok(*y), *uyg, "siparis", "Siparişler", {{"-bg", Obj(ui::T::ZEMIN)}});
    s->widget().place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
    sayfa = SiparisSayfasi::kur(*s, *h, baglar);
  }
  // Arka plandan n sonuç gelip işlenene dek.
  bool sonuc_gelsin(int n) {
    return bekle([&] {
      gelen += static_cast<int>(sahte.zamanlama.gonderilenleri_calistir());
      return gelen >= n;
    });
  }
  std::vector<std::string> satirlar() { return sayfa->tablo().komut("children", {""}).metinler(); }
  std::string yazi(const tk::Widget& w) { return w.al("-text").metin(); }
  int ogeler(const tk::Widget& w) {
    int n = 1;
    for (const auto& c : w.winfo_children()) n += ogeler(c);
    return n;
  }
  void ara(const std::string& m) {
    sayfa->arama().komut("delete", {0, "end"});
    sayfa->arama().komut("insert", {0, Obj(m)});
  }

  std::unique_ptr<DenemeUygulama> uyg;
  std::unique_ptr<ui::IkonOnbellegi> ikonlar;
  std::unique_ptr<ui::UstCubukUygulamasi> cubuk;
  std::unique_ptr<ui::Hizmetler> h;
  SiparisSayfasiBaglari baglar;
  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<SiparisSayfasi> sayfa;
  int gelen = 0, aski_tazelendi = 0;
  std::atomic<bool> kilitli = false;
};

TEST_F(SiparisSayfasiTest, AyniSatirlarDokunulmazDegisenYenidenCizilir) {
  if (!y) GTEST_SKIP();
  const auto a = test::siparis_ekle("Ayşe", "5551112233", {{std::nullopt, "Parol", 2}});
  const auto b = test::siparis_ekle("Mehmet", std::nullopt, {}, "Ücret Alınmadı");
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  EXPECT_EQ(satirlar(), (std::vector<std::string>{std::to_string(a), std::to_string(b)}));
  EXPECT_EQ(aski_tazelendi, 1);
  y->guncelle();
  sayfa->kart_sec(std::to_string(b));
  y->guncelle();
  const int once = ogeler(sayfa->widget());
  const int uygulanan = sayfa->uygulanan_yukleme();
  sayfa->yukle();
  ASSERT_TRUE(sonuc_gelsin(2));
  EXPECT_EQ(ogeler(sayfa->widget()), once);
  EXPECT_EQ(sayfa->uygulanan_yukleme(), uygulanan);
  EXPECT_EQ(aski_tazelendi, 1);
  EXPECT_EQ(sayfa->secili(), b);

  auto con = data::db_baglan();
  con.calistir("UPDATE siparisler SET odeme_durumu=? WHERE id=?", {std::string("Ücret Alındı"), b});
  con.commit();
  sayfa->yukle();
  ASSERT_TRUE(sonuc_gelsin(3));
  EXPECT_EQ(sayfa->uygulanan_yukleme(), uygulanan + 1);
  EXPECT_EQ(aski_tazelendi, 2);
  EXPECT_EQ(sayfa->tablo().komut("set", {Obj(std::to_string(b)), "ucret"}).metin(), "Ücret Alındı");
  EXPECT_EQ(sayfa->secili(), b);
}

TEST_F(SiparisSayfasiTest, SonraBaslayanYuklemeKazanir) {
  if (!y) GTEST_SKIP();
  const auto a = test::siparis_ekle("Ayşe", std::nullopt, {});
  // İlk yükleme bırakılana dek bekler ve o ana dek yalnızca a'yı gören eski bir kopyayı okur.
  const auto eski = klasor->yol() / "eski.sqlite";
  {
    auto con = data::db_baglan();
    con.calistir("VACUUM INTO ?", {eski.string()});
  }
  const auto b = test::siparis_ekle("Mehmet", std::nullopt, {});
  std::promise<void> birak;
  auto bekleyen = birak.get_future().share();
  auto sira = std::make_shared<std::atomic<int>>(0);
  baglar.baglan = [bekleyen, sira, eski] {
    if (sira->fetch_add(1) == 1) {
      bekleyen.wait();
      return data::db_baglan(eski);
    }
    return data::db_baglan();
  };
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  sayfa->yukle();  // bekler
  ASSERT_TRUE(bekle([&] { return sira->load() >= 2; }));
  sayfa->yukle();
  ASSERT_TRUE(sonuc_gelsin(2));
  birak.set_value();
  ASSERT_TRUE(sonuc_gelsin(3));
  EXPECT_EQ(satirlar(), (std::vector<std::string>{std::to_string(a), std::to_string(b)}));
}

TEST_F(SiparisSayfasiTest, SinirAramaCiplerVeBosYazilar) {
  if (!y) GTEST_SKIP();
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  auto kuyu_yazisi = [&] {
    auto c = sayfa->kart_ici().winfo_children();
    return c.size() == 1 && c[0].winfo_class() == "Label" ? yazi(c[0]) : std::string();
  };
  EXPECT_EQ(kuyu_yazisi(), "Hazırlanmakta sipariş yok");
  EXPECT_EQ(yazi(sayfa->sonuc()), "");
  {
    auto con = data::db_baglan();
    con.calistir("BEGIN");
    for (int i = 0; i < 301; ++i)
      con.calistir("INSERT INTO siparisler(hasta_adi, tarih, odeme_durumu, durum) VALUES (?, ?, ?, ?)",
                   {"Hasta " + std::to_string(i), std::string("2026-01-01 10:00"),
                    std::string(i % 2 ? "Ücret Alındı" : "Ücret Alınmadı"), std::string("Hazırlanıyor")});
    con.calistir("COMMIT");
  }
  sayfa->yukle();
  ASSERT_TRUE(sonuc_gelsin(2));
  auto r = satirlar();
  ASSERT_EQ(r.size(), 300u);
  auto con = data::db_baglan();
  const auto en_buyuk = con.tek("SELECT MAX(id) FROM siparisler")->operator[](0).tam();
  EXPECT_EQ(std::find(r.begin(), r.end(), std::to_string(en_buyuk)), r.end());
  EXPECT_NE(yazi(sayfa->sonuc()).find("ilk 300 sipariş"), std::string::npos);

  ara("Hasta 12");  // 12, 120..129
  EXPECT_EQ(satirlar().size(), 11u);
  sayfa->cip_bas("ucret", "1");  // tek sayılar
  EXPECT_EQ(satirlar().size(), 5u);
  sayfa->cip_bas("ucret", "1");  // ikinci basış kapatır
  EXPECT_EQ(satirlar().size(), 11u);
  ara("yok böyle biri");
  EXPECT_EQ(kuyu_yazisi(), "Süzgece uyan sipariş yok");
  EXPECT_EQ(yazi(sayfa->sonuc()), "0 kayıt  ·  ilk 300 sipariş");
}

TEST_F(SiparisSayfasiTest, AyrintiPaneliVeOkumaHatasi) {
  if (!y) GTEST_SKIP();
  const auto a = test::siparis_ekle("Ayşe", std::nullopt, {});
  const auto b = test::siparis_ekle("Mehmet", std::nullopt, {{std::nullopt, "Parol", 3}});
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  sayfa->tablo().komut("selection", {"set", Obj::liste({Obj(std::to_string(a))})});
  EXPECT_TRUE(bekle([&] { return yazi(sayfa->detay_hasta()) == "Ayşe"; }));
  EXPECT_EQ(sayfa->detay_urun().komut("get", {"1.0", "end-1c"}).metin(), "(ürün kaydı yok)");
  sayfa->tablo().komut("selection", {"set", Obj::liste({Obj(std::to_string(b))})});
  EXPECT_TRUE(bekle([&] { return yazi(sayfa->detay_hasta()) == "Mehmet"; }));
  EXPECT_NE(sayfa->detay_urun().komut("get", {"1.0", "end"}).metin().find("Parol"), std::string::npos);

  // Okunamayan veritabanı: panel hatayı numara satırında gösterir.
  kilitli = true;
  sayfa->tablo().komut("selection", {"set", Obj::liste({Obj(std::to_string(a))})});
  EXPECT_TRUE(bekle([&] { return yazi(sayfa->detay_rno()) == "database is locked"; }));

  // Yükleme hatası kart kuyusunda kırmızı yazıyla görünür; sonraki başarılı yükleme aynı satırlarla da
  // kartları yeniden çizer.
  sayfa->yukle();
  ASSERT_TRUE(sonuc_gelsin(2));
  auto kuyu_yazisi = [&] {
    auto c = sayfa->kart_ici().winfo_children();
    return c.size() == 1 && c[0].winfo_class() == "Label" ? yazi(c[0]) : std::string();
  };
  EXPECT_EQ(kuyu_yazisi(), "Hata: database is locked");
  kilitli = false;
  sayfa->yukle();
  ASSERT_TRUE(sonuc_gelsin(3));
  EXPECT_EQ(sayfa->kart_sirasi().size(), 2u);
  EXPECT_TRUE(sayfa->kart(std::to_string(a)).has_value());
  EXPECT_EQ(kuyu_yazisi(), "");
  EXPECT_EQ(satirlar().size(), 2u);
}

TEST_F(SiparisSayfasiTest, HedefeGidisVeSecimsizEylemler) {
  if (!y) GTEST_SKIP();
  test::siparis_ekle("Ayşe", std::nullopt, {});
  const auto b = test::siparis_ekle("Mehmet", std::nullopt, {});
  ac();
  sayfa->hedefe_git(b, 0, false);
  EXPECT_EQ(sayfa->secili(), std::nullopt);  // satırlar henüz gelmedi
  ASSERT_TRUE(sonuc_gelsin(1));
  EXPECT_TRUE(bekle([&] { return sayfa->secili() == b; }));
  EXPECT_EQ(yazi(sayfa->detay_hasta()), "Mehmet");

  sayfa->tablo().komut("selection", {"set", Obj::liste({})});
  for (auto eylem : {&SiparisSayfasi::duzenle, &SiparisSayfasi::hazira_al, &SiparisSayfasi::sil}) {
    sahte.iletiler.kutular.clear();
    ((*sayfa).*eylem)();
    ASSERT_EQ(kutular().size(), 1u);
    EXPECT_EQ(kutular()[0].baslik, "Seçim Yok");
    EXPECT_EQ(kutular()[0].metin, "Önce bir sipariş seçin.");
  }
}


// Çipler açık, uyarı kenarları ve dolu ayrıntı paneliyle sayfa, iki temada (test-cikti klasörüne).
TEST_F(SiparisSayfasiTest, EkranGoruntuleriIkiTemada) {
  if (!y) GTEST_SKIP();
  const auto a = test::siparis_ekle("Ayşe Gül Işıkçı", "5551112233",
                                    {{std::nullopt, "Parol 500 mg 20 tablet", 2}, {std::nullopt, "Augmentin BID 1000 mg", 1},
                                     {std::nullopt, "Majezik", 1}});
  const auto b = test::siparis_ekle("Mehmet Öztürk", std::nullopt, {{std::nullopt, "Coraspin 100", 3}}, "Ücret Alınmadı");
  const auto c = test::siparis_ekle("Zeynep Kaya Şahin Yıldırım Çelikkanat", "5329998877", {});
  test::siparis_ekle("Ali Veli", std::nullopt, {{std::nullopt, "Nexium 40 mg", 1}});
  {
    auto con = data::db_baglan();
    con.calistir("UPDATE siparisler SET tarih=datetime('now','localtime','-8 days'), depo='Selçuk Ecza', "
                 "notlar='Hasta akşam gelecek', cikis_durumu='Çıkış Yapıldı' WHERE id=?",
                 {a});
    con.calistir("UPDATE siparisler SET tarih=datetime('now','localtime','-4 days') WHERE id=?", {b});
    con.calistir("UPDATE siparisler SET tarih=datetime('now','localtime','-1 days') WHERE id=?", {c});
    con.commit();
  }
  for (const char* tema : {"acik", "koyu"}) {
    ortam().tema(tema);
    if (s) s->widget().destroy();
    sayfa.reset();
    s.reset();
    gelen = 0;
    sahte.zamanlama.gonderilenleri_calistir();
    ac();
    ASSERT_TRUE(sonuc_gelsin(1));
    sayfa->cip_bas("gun", "1");
    sayfa->cip_bas("tarih", "eski");
    ASSERT_TRUE(bekle([&] { return sayfa->kart_tuvali().winfo_width() > 1 && sayfa->kart_sutunu() > 1; }));
    sayfa->kart_sec(std::to_string(a));
    EXPECT_TRUE(bekle([&] { return yazi(sayfa->detay_hasta()) == "Ayşe Gül Işıkçı"; }));
    y->guncelle();
    morvadelin::test::ekran_goruntusu(std::string("siparis_sayfasi_") + tema);
  }
}

}  // namespace
}  // namespace morvadelin::orders
