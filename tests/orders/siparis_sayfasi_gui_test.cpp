// "Siparişler" sayfası gerçek Tk üzerinde: arka planda yükleme ve üst üste binen yüklemeler, aynı
// satırlarda dokunulmayan sayfa ve tek kartı yeniden kurulan değişiklik, sınır, arama ve çipler, boş
// liste yazıları, kart kenarları ve içeriği, fare ve ok tuşları, ayrıntı paneli, siparişe gidiş ve
// eylemler.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <thread>

#include "core/zaman.h"
#include "data/baglanti.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "destek/uctan_uca.h"
#include "orders/siparis_sayfasi.h"
#include "orders/siparis_yardim.h"
#include "orders/duzenleme_penceresi.h"
#include "ui/ikon.h"
#include "ui/kart.h"
#include "ui/pencere.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::orders {
namespace {

using tk::Obj;

class SiparisSayfasiTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    test::veri_kur(klasor->yol());
    sayfa_ortami_kur("siparis");
    h = std::make_unique<ui::Hizmetler>(sahte.hizmetler());
    baglar.baglan = [this] {
      if (kilitli) throw std::runtime_error("database is locked");
      return data::db_baglan();
    };
    baglar.aski_tazele = [this] { ++aski_tazelendi; };
    baglar.yeni_siparis = [this] { ++yeni_siparis; };
    // Eylemler gerçek işlemlere gider; düzenleme penceresi ayrı bir pencere olur.
    sahte.sayfalar.ic = [this]() -> std::shared_ptr<ui::Pencere> {
      auto w = ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen);
      ui::tl_goster(w);
      return w;
    };
    IslemBaglari ib;
    ib.baglan = [] { return data::db_baglan(); };
    islemler = std::make_unique<SiparisIslemleri>(*y, *h, std::move(ib));
    baglar.islemler = islemler.get();
  }
  void TearDown() override {
    sayfa.reset();
    s.reset();
    if (y) y->cagir({"destroy", "."});
    islemler.reset();
    sayfa_ortami_sok();
    test::veri_sok();
    GuiTest::TearDown();
  }
  void ac() {
    s = sayfa_kabugu("siparis", "Siparişler");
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
  // Kuyudaki yazı (boş liste, yükleme hatası): tuvaldeki tek etiket; saklı kartlar tuvaldir.
  std::string kuyu_yazisi_oku() {
    std::string r;
    int n = 0;
    for (const auto& c : sayfa->kart_ici().winfo_children())
      if (c.winfo_class() == "Label" && y->cagir({"winfo", "manager", c.yol()}).metin() == "canvas") r = yazi(c), ++n;
    return n == 1 ? r : std::string();
  }
  int ogeler(const tk::Widget& w) {
    int n = 1;
    for (const auto& c : w.winfo_children()) n += ogeler(c);
    return n;
  }
  void ara(const std::string& m) {
    sayfa->arama().komut("delete", {0, "end"});
    sayfa->arama().komut("insert", {0, Obj(m)});
  }
  std::string kart_yolu(std::int64_t id) {
    auto k = sayfa->kart(std::to_string(id));
    return k ? k->yol() : std::string();
  }
  // Kartın tuvaldeki yeri (pencere öğesinin köşesi, tuvalin koordinatıyla).
  std::pair<int, int> yer(const std::string& w) {
    y->cagir({"update", "idletasks"});
    const auto& cv = sayfa->kart_tuvali();
    return {static_cast<int>(y->cagir({"winfo", "x", w}).tamsayi() + cv.komut("canvasx", {0}).ondalik()),
            static_cast<int>(y->cagir({"winfo", "y", w}).tamsayi() + cv.komut("canvasy", {0}).ondalik())};
  }
  // Kartta görünen yazılar, çizim sırasıyla.
  std::vector<std::string> etiketler(std::int64_t id) { return kart_yazilari(kart_yolu(id)); }
  // Başlığı verilen açık ayrı pencereler.
  int pencere_sayisi(const std::string& baslik) {
    return static_cast<int>(hepsini_bul([&](const std::string& w) {
                              return sinif(w) == "Toplevel" && y->cagir({"wm", "title", w}).metin() == baslik;
                            }).size());
  }
  std::string duzenleme_basligi(std::int64_t id) { return "Sipariş #" + std::to_string(id) + " — Düzenle"; }
  // Kartın tamamı tuvalin görünen dilimi içinde mi: kart tuvalin pencere öğesidir, yeri tuvalin
  // penceresine göredir ve tuval çizilince yerine gelir.
  bool gorunur(const std::string& kart) {
    if (kart.empty()) return false;
    y->cagir({"update", "idletasks"});
    if (!tk::Widget(*y, kart).winfo_ismapped()) return false;
    const int ust = static_cast<int>(y->cagir({"winfo", "y", kart}).tamsayi());
    const int alt = ust + tk::Widget(*y, kart).winfo_height();
    return ust >= 0 && alt <= sayfa->kart_tuvali().winfo_height();
  }
  double yview() { return std::stod(sayfa->kart_tuvali().komut("yview").metinler().at(0)); }
  // Veritabanına n sipariş; numaraları.
  std::vector<std::int64_t> siparisler(int n) {
    std::vector<std::int64_t> r;
    for (int i = 0; i < n; ++i) r.push_back(test::siparis_ekle("Hasta " + std::to_string(i + 1), std::nullopt, {}));
    return r;
  }

  std::unique_ptr<ui::Hizmetler> h;
  SiparisSayfasiBaglari baglar;
  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<SiparisSayfasi> sayfa;
  std::unique_ptr<SiparisIslemleri> islemler;
  int gelen = 0, aski_tazelendi = 0, yeni_siparis = 0;
  std::atomic<bool> kilitli = false;
};

TEST_F(SiparisSayfasiTest, AyniSatirlarDokunulmazDegisenYenidenCizilir) {
  if (!y) GTEST_SKIP();
  const auto a = test::siparis_ekle("Ayşe", "5551112233", {{std::nullopt, "Parol", 2}});
  const auto b = test::siparis_ekle("Mehmet", std::nullopt, {}, "Ücret Alınmadı");
  const auto c = test::siparis_ekle("Zeynep", std::nullopt, {});
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  EXPECT_EQ(satirlar(), (std::vector<std::string>{std::to_string(a), std::to_string(b), std::to_string(c)}));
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

  // Bir siparişin ücreti değişince yalnızca onun kartı yeniden kurulur ve ızgaradaki yerinde kalır;
  // ötekiler aynı öğeler, aynı yerlerde.
  ASSERT_TRUE(bekle([&] { return sayfa->kart_sutunu() > 2; }));
  y->guncelle();
  std::map<std::int64_t, std::pair<std::string, std::pair<int, int>>> onceki;
  for (auto id : {a, b, c}) onceki[id] = {kart_yolu(id), yer(kart_yolu(id))};
  const int kurulum = sayfa->kart_kurulumu();
  auto con = data::db_baglan();
  con.calistir("UPDATE siparisler SET odeme_durumu=? WHERE id=?", {std::string("Ücret Alındı"), b});
  con.commit();
  sayfa->yukle();
  ASSERT_TRUE(sonuc_gelsin(3));
  EXPECT_EQ(sayfa->uygulanan_yukleme(), uygulanan + 1);
  EXPECT_EQ(aski_tazelendi, 2);
  EXPECT_EQ(sayfa->tablo().komut("set", {Obj(std::to_string(b)), "ucret"}).metin(), "Ücret Alındı");
  EXPECT_EQ(sayfa->secili(), b);
  EXPECT_EQ(sayfa->kart_kurulumu(), kurulum + 1);
  for (auto id : {a, c}) {
    EXPECT_EQ(kart_yolu(id), onceki[id].first) << id;
    EXPECT_EQ(yer(kart_yolu(id)), onceki[id].second) << id;
  }
  EXPECT_NE(kart_yolu(b), onceki[b].first);
  EXPECT_EQ(yer(kart_yolu(b)), onceki[b].second);
  EXPECT_FALSE(y->cagir({"winfo", "exists", onceki[b].first}).mantiksal());
  const auto yazilar = etiketler(b);
  EXPECT_NE(std::find(yazilar.begin(), yazilar.end(), "ÜCRET ALINDI"), yazilar.end());
  // Yeni kart seçimin vurgusunu taşır.
  EXPECT_EQ(tk::Widget(*y, kart_yolu(b)).al("-highlightthickness").metin(), "2");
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
  // Yalnızca yüklemelerin bağlantıları sayılır: panelin ana iş parçacığındaki okuması beklerse sayfa
  // kilitlenir.
  baglar.baglan = [bekleyen, sira, eski, ana = std::this_thread::get_id()] {
    if (std::this_thread::get_id() == ana) return data::db_baglan();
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
  auto kuyu_yazisi = [&] { return kuyu_yazisi_oku(); };
  EXPECT_EQ(kuyu_yazisi(), "Hazırlanmakta sipariş yok");
  EXPECT_EQ(yazi(sayfa->sonuc()), "");
  // Tarih çipi süzgeç sayılmaz: liste boşken de "Hazırlanmakta", sonuç yazısı boş.
  sayfa->cip_bas("tarih", "eski");
  EXPECT_EQ(kuyu_yazisi(), "Hazırlanmakta sipariş yok");
  EXPECT_EQ(yazi(sayfa->sonuc()), "");
  sayfa->cip_bas("tarih", "eski");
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
  // Yalnızca tarih çipi: kartların hepsi kalır, yazı sayı eklemeden sınırı söyler.
  sayfa->cip_bas("tarih", "yeni");
  EXPECT_EQ(sayfa->kart_sirasi().size(), 300u);
  EXPECT_EQ(yazi(sayfa->sonuc()), "ilk 300 sipariş");
  sayfa->cip_bas("tarih", "yeni");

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
  auto kuyu_yazisi = [&] { return kuyu_yazisi_oku(); };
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


// Bekleme günü kartın kenarını ve gün rozetini boyar (3'ten uyarı, 7'den tehlike, gelecekteki saat
// olağan); seçim hangi kartta olursa olsun yalnızca o kart 2 piksel mavidir, ötekiler kendi renklerinde.
TEST_F(SiparisSayfasiTest, KenarlarBeklemeGununeVeSecimeGore) {
  if (!y) GTEST_SKIP();
  using ui::T;
  baglar.simdi = [] { return core::Zaman{2026, 12, 10, 10, 0, 0}; };
  struct Durum {
    const char* tarih;
    const char* rozet;
    const std::string* kenar;
    const std::string* gun_rengi;
  };
  const Durum durumlar[] = {{"2026-12-10 10:01:00", "-1 g", &T::KENAR, &T::YAZI2},
                            {"2026-12-08 10:00:00", "2 g", &T::KENAR, &T::YAZI2},
                            {"2026-12-07 10:00:00", "3 g", &T::UYARI, &T::UYARI},
                            {"2026-12-04 10:00:00", "6 g", &T::UYARI, &T::UYARI},
                            {"2026-12-03 10:00:00", "7 g", &T::TEHLIKE, &T::TEHLIKE}};
  std::vector<std::int64_t> idler;
  for (const auto& d : durumlar) {
    idler.push_back(test::siparis_ekle("Hasta", std::nullopt, {}));
    auto con = data::db_baglan();
    con.calistir("UPDATE siparisler SET tarih=? WHERE id=?", {std::string(d.tarih), idler.back()});
    con.commit();
  }
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  for (std::size_t i = 0; i < idler.size(); ++i) {
    EXPECT_EQ(yazi_rengi(kart_yolu(idler[i]), durumlar[i].rozet), *durumlar[i].gun_rengi) << durumlar[i].rozet;
  }
  for (std::size_t secilen = 0; secilen < idler.size(); ++secilen) {
    sayfa->kart_sec(std::to_string(idler[secilen]));
    EXPECT_EQ(sayfa->secili(), idler[secilen]);
    for (std::size_t i = 0; i < idler.size(); ++i) {
      const std::string k = kart_yolu(idler[i]);
      const bool bu = i == secilen;
      EXPECT_EQ(secenek(k, "-highlightbackground"), bu ? T::MAVI : *durumlar[i].kenar)
          << durumlar[i].rozet << " seçili: " << durumlar[secilen].rozet;
      EXPECT_EQ(secenek(k, "-highlightthickness"), bu ? "2" : "1") << durumlar[i].rozet;
    }
  }
}

// Kartın etiketleri, kuruluş sırasıyla: numara, gün, ad (34 karakter tam, 35 kesik), tarih, ücret ve
// çıkış rozetleri, ilk iki kalem (54/55 ve 36/37 karakter) ve kalan kalemlerin sayısı; eksik alanlar.
TEST_F(SiparisSayfasiTest, KartIcerigiEtiketlerde) {
  if (!y) GTEST_SKIP();
  baglar.simdi = [] { return core::Zaman{2026, 12, 10, 10, 0, 0}; };
  // bas'ı "ş" ile n karaktere uzatır (iki baytlık harf: uzunluk bayt değil karakter sayılmalı).
  auto uzat = [](std::string bas, int n) {
    int k = 0;
    for (unsigned char c : bas) k += (c & 0xC0) != 0x80;
    for (; k < n; ++k) bas += "ş";
    return bas;
  };
  const std::string tarih = tarih_yaz("2026-12-01 10:00:00");
  struct Durum {
    std::optional<std::string> hasta, odeme, cikis;
    std::vector<std::string> kalemler;
    std::vector<std::string> beklenen;  // numara ve gün rozeti başta eklenir
  };
  const Durum durumlar[] = {
      {uzat("Ayşe Gül ", 34), "Ücret Alındı", "Çıkış Yapıldı", {uzat("Parol ", 54), uzat("Majezik ", 36)},
       {uzat("Ayşe Gül ", 34), tarih, "ÜCRET ALINDI", "ÇIKIŞ YAPILDI", uzat("Parol ", 54), uzat("Majezik ", 36)}},
      {uzat("Ayşe Gül ", 35), "Ücret Alınmadı", "Çıkış Yapılmadı",
       {uzat("Parol ", 55), uzat("Majezik ", 37), "Augmentin"},
       {uzat("Ayşe Gül ", 33) + "…", tarih, "ÜCRET ALINMADI", "ÇIKIŞ YAPILMADI", uzat("Parol ", 53) + "…",
        uzat("Majezik ", 35) + "…", "+1 ürün daha"}},
      {"  Ali \n  Veli\t", std::nullopt, std::nullopt, {}, {"Ali Veli", tarih, "ÜCRET —", "Ürün girilmemiş"}},
  };
  std::vector<std::int64_t> idler;
  for (const auto& d : durumlar) {
    std::vector<test::TestKalemi> k;
    for (const auto& ad : d.kalemler) k.push_back({std::nullopt, ad, 1});
    idler.push_back(test::siparis_ekle("", std::nullopt, k));
    auto con = data::db_baglan();
    con.calistir("UPDATE siparisler SET hasta_adi=?, odeme_durumu=?, cikis_durumu=? WHERE id=?",
                 {d.hasta, d.odeme, d.cikis, idler.back()});
    con.commit();
  }
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  for (std::size_t i = 0; i < idler.size(); ++i) {
    std::vector<std::string> beklenen = {"#" + std::to_string(idler[i]), "9 g"};
    beklenen.insert(beklenen.end(), durumlar[i].beklenen.begin(), durumlar[i].beklenen.end());
    EXPECT_EQ(etiketler(idler[i]), beklenen) << i;
  }
}

// Karta tık siparişi görünmeyen tabloda seçer ve paneli doldurur; çift tık
// düzenleme penceresini açar; tekerlek kartın üstünde de kuyuyu boş yerindeki gibi kaydırır.
TEST_F(SiparisSayfasiTest, FareKartiSecerCiftTikDuzenlerTekerlekKaydirir) {
  if (!y) GTEST_SKIP();
  const auto idler = siparisler(30);
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  ASSERT_TRUE(bekle([&] { return sayfa->kart_sutunu() > 2 && sayfa->kart_tuvali().winfo_ismapped(); }));
  const auto b = idler[2];
  ASSERT_NE(sayfa->secili(), b);
  tikla(kart_yolu(b));
  EXPECT_EQ(sayfa->secili(), b);
  EXPECT_TRUE(bekle([&] { return yazi(sayfa->detay_hasta()) == "Hasta 3"; }));
  EXPECT_EQ(secenek(kart_yolu(b), "-highlightthickness"), "2");
  EXPECT_EQ(pencere_sayisi(duzenleme_basligi(b)), 0);

  sayfa->kart_tuvali().komut("yview", {"moveto", 0});
  y->cagir({"event", "generate", kart_yolu(b), "<MouseWheel>", "-delta", -120});
  const double kartta = yview();
  EXPECT_GT(kartta, 0.0);
  sayfa->kart_tuvali().komut("yview", {"moveto", 0});
  y->cagir({"event", "generate", sayfa->kart_tuvali().yol(), "<MouseWheel>", "-delta", -120});
  EXPECT_EQ(yview(), kartta);
  sayfa->kart_tuvali().komut("yview", {"moveto", 0});

  // Çift tık: aynı yerde ardışık iki tık.
  const auto c = idler[3];
  const std::string no = kart_yolu(c);
  tikla(no);
  tikla(no);
  EXPECT_EQ(sayfa->secili(), c);
  EXPECT_TRUE(bekle([&] { return pencere_sayisi(duzenleme_basligi(c)) == 1; }));
  EXPECT_EQ(pencere_sayisi(duzenleme_basligi(b)), 0);
}

// Sınırdaki 300 sipariş dar sayfada (iki sütun: ızgara X'in 32.767 pikselinden uzun): kaydırma
// çubuğunun sonu en eski siparişin kartını gösterir, kart tıklanınca seçilir; tekerlek ve oklar
// geri götürür. Tuvalde yalnızca görünen alana sığan kadar kart penceresi vardır.
TEST_F(SiparisSayfasiTest, UzunIzgaradaSonKartaUlasilirKartlarGorunenKadar) {
  if (!y) GTEST_SKIP();
  siparisler(300);
  ac();
  s->widget().place({{"-relwidth", 0}, {"-width", 420}});
  ASSERT_TRUE(sonuc_gelsin(1));
  ASSERT_TRUE(bekle([&] { return sayfa->kart_sutunu() == 2 && sayfa->kart_tuvali().winfo_ismapped(); }));
  olaylari_isle();  // sütun sayısının yeniden çizimi boşta
  ASSERT_EQ(sayfa->kart_sirasi().size(), 300u);
  EXPECT_GT(sayfa->izgara().toplam_boy(), 32767);
  const auto kartlar = [&] { return sayfa->kart_ici().winfo_children().size(); };
  const std::string cubuk = y->cagir({"winfo", "parent", sayfa->kart_tuvali().yol()}).metin() + ".";
  std::string sb;
  for (const auto& c : tk::Widget(*y, cubuk.substr(0, cubuk.size() - 1)).winfo_children())
    if (c.winfo_class() == "TScrollbar") sb = c.yol();
  ASSERT_FALSE(sb.empty());
  y->cagir({"uplevel", "#0", Obj(y->cagir({sb, "cget", "-command"}).metin() + " moveto 1")});
  const std::string son = sayfa->kart_sirasi().back();
  ASSERT_TRUE(bekle([&] { return gorunur(kart_yolu(std::stoll(son))); }));
  EXPECT_EQ(y->cagir({sb, "get"}).metinler().at(1), "1.0");
  EXPECT_LT(kartlar(), 60u);
  tikla(kart_yolu(std::stoll(son)));
  EXPECT_EQ(sayfa->secili(), std::stoll(son));
  EXPECT_EQ(secenek(kart_yolu(std::stoll(son)), "-highlightthickness"), "2");
  const double sonda = yview();
  y->cagir({"event", "generate", sayfa->kart_tuvali().yol(), "<MouseWheel>", "-delta", 120});
  EXPECT_LT(yview(), sonda);
  for (int i = 0; i < 149; ++i) sayfa->kart_git(-1, 0);
  EXPECT_EQ(sayfa->kart_secili(), sayfa->kart_sirasi()[1]);
  EXPECT_TRUE(gorunur(kart_yolu(std::stoll(sayfa->kart_sirasi()[1]))));
  EXPECT_EQ(secenek(kart_yolu(std::stoll(sayfa->kart_sirasi()[1])), "-highlightthickness"), "2");
  EXPECT_LT(kartlar(), 60u);
}

// Dört sütunlu ızgarada on kart: oklar en yakın sütuna gider, uçlarda durur; arama kutusunda,
// başka sayfa öndeyken ve pencere içi kart açıkken kartlara dokunmaz.
TEST_F(SiparisSayfasiTest, OkTuslariKartlarArasindaVeSustuklariYerler) {
  if (!y) GTEST_SKIP();
  y->cagir({"wm", "geometry", ".", "850x760+0+0"});
  const auto idler = siparisler(10);
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  ASSERT_TRUE(bekle([&] { return sayfa->kart_sutunu() == 4 && sayfa->kart_tuvali().winfo_ismapped(); }))
      << sayfa->kart_sutunu();
  ASSERT_EQ(sayfa->kart_sirasi().size(), 10u);
  const std::string tuval = sayfa->kart_tuvali().yol();
  auto id = [&](int sira) { return idler[sira - 1]; };
  // Sıralar: 1-4, 5-8, 9-10.
  struct Adim {
    int bas;
    const char* tus;
    int hedef;
  };
  const Adim adimlar[] = {{8, "<Down>", 10}, {7, "<Down>", 10}, {5, "<Down>", 9},  {9, "<Down>", 9},
                          {10, "<Right>", 10}, {1, "<Left>", 1}, {4, "<Right>", 5}, {5, "<Left>", 4},
                          {2, "<Up>", 2},    {10, "<Up>", 6},  {6, "<Up>", 2}};
  for (const auto& a : adimlar) {
    sayfa->kart_sec(std::to_string(id(a.bas)));
    tus(tuval, a.tus);
    EXPECT_EQ(sayfa->secili(), id(a.hedef)) << a.bas << " " << a.tus;
  }

  // Arama kutusunda oklar imleci gezdirir.
  sayfa->kart_sec(std::to_string(id(1)));
  const std::string kutu = sayfa->arama().yol();
  yaz(kutu, "Hasta");
  ASSERT_EQ(sayfa->kart_sirasi().size(), 10u);
  sayfa->kart_sec(std::to_string(id(1)));
  y->cagir({kutu, "icursor", "end"});
  tus(kutu, "<Left>");
  EXPECT_EQ(y->cagir({kutu, "index", "insert"}).metin(), "4");
  tus(kutu, "<Right>");
  tus(kutu, "<Down>");
  EXPECT_EQ(y->cagir({kutu, "index", "insert"}).metin(), "5");
  EXPECT_EQ(sayfa->secili(), id(1));
  // Aramadan sonra karta tıklayan klavyeyi kartlara alır: gerçek tık ve gerçek oklar kartları gezdirir.
  ASSERT_TRUE(odak_alana_dek(tk::Widget(*y, kutu)));
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, kart_yolu(id(2))));
  ASSERT_TRUE(bekle([&] { return sayfa->secili() == id(2); }));
  ASSERT_TRUE(morvadelin::test::gercek_tus("Right"));
  EXPECT_TRUE(bekle([&] { return sayfa->secili() == id(3); }));
  ASSERT_TRUE(morvadelin::test::gercek_tus("Down"));
  EXPECT_TRUE(bekle([&] { return sayfa->secili() == id(7); }));
  EXPECT_EQ(y->cagir({kutu, "get"}).metin(), "Hasta");
  sayfa->kart_sec(std::to_string(id(1)));

  // Başka sayfa önde.
  uyg->simdi = "ana";
  tus(tuval, "<Right>");
  EXPECT_EQ(sayfa->secili(), id(1));
  uyg->simdi = "siparis";
  // Pencere içi kart açık; kapanınca oklar yine kartlarındır.
  auto kart = ui::IcPencere::olustur(*uyg, {{"-bg", Obj(ui::T::ZEMIN)}});
  ASSERT_FALSE(uyg->ic_pencereler.empty());
  tus(tuval, "<Right>");
  EXPECT_EQ(sayfa->secili(), id(1));
  kart->destroy();
  ASSERT_TRUE(bekle([&] { return uyg->ic_pencereler.empty(); }));
  tus(tuval, "<Right>");
  EXPECT_EQ(sayfa->secili(), id(2));
}

// Sütun sayısı değişmişken (yeniden çizim boşta bekliyor) ok ile gidilen kart yeni yerleşimde
// ölçülür ve görünür olur; çizimin sildiği eski kart kaydı kullanılmaz.
TEST_F(SiparisSayfasiTest, SutunSayisiDegisirkenGidilenKartYeniYerindeGorunur) {
  if (!y) GTEST_SKIP();
  const auto idler = siparisler(30);
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  ASSERT_TRUE(bekle([&] { return sayfa->kart_sutunu() > 4 && sayfa->kart_tuvali().winfo_ismapped(); }));
  y->guncelle();
  const int sutun = sayfa->kart_sutunu();
  sayfa->kart_sec(std::to_string(idler[0]));
  // Sayfa daralır; yerleşim ve onun kuracağı yeniden çizim ancak boşta işlenir.
  s->widget().place({{"-relwidth", 0}, {"-width", 420}});
  sayfa->kart_git(1, 0);  // eski yerleşimde bir alt satır
  const auto hedef = idler[sutun];
  EXPECT_EQ(sayfa->secili(), hedef);
  EXPECT_EQ(sayfa->kart_sutunu(), 2);
  EXPECT_TRUE(gorunur(kart_yolu(hedef)));
  EXPECT_GT(yview(), 0.0);
}

// Hiç kurulmamış sayfa bir siparişin düzenlemesi için açılır: hedef ilk deneme (250 ms) ile ilk
// yüklemenin teslimi gelmeden seçilmez; sonra seçilir, kartı görünür olur, panel dolar, düzenleme
// penceresi bir kez açılır. Teslim ilk denemeden önce de sonra da gelse aynı.
TEST_F(SiparisSayfasiTest, YeniSayfaIlkYuklemedenSonraSipariseGider) {
  if (!y) GTEST_SKIP();
  const auto idler = siparisler(30);
  const auto n = idler.back();
  for (bool gec : {false, true}) {
    SCOPED_TRACE(gec ? "teslim ilk denemeden sonra" : "teslim erken");
    s = sayfa_kabugu("siparis", "Siparişler");
    SiparisBolumu bolum(*h, baglar);
    ui::KurucuIstegi istek;
    istek.duzenle_id = n;
    bolum.kur(*s, istek);
    sayfa = bolum.sayfa();
    ASSERT_TRUE(sayfa);
    EXPECT_EQ(sayfa->secili(), std::nullopt);
    EXPECT_EQ(sayfa->hedef_denemesi(), -1);
    // Teslimi zamanlamanın gönderisi getirir: test çalıştırmadıkça satırlar sayfaya gelmez.
    if (gec) {
      ASSERT_TRUE(bekle([&] { return sayfa->hedef_denemesi() >= 1; }));
      EXPECT_EQ(sayfa->secili(), std::nullopt);
    }
    ASSERT_TRUE(sonuc_gelsin(1));
    const int teslimde = sayfa->hedef_denemesi();
    EXPECT_EQ(sayfa->secili(), idler.front());  // çizim ilk kartı seçer; hedef sonraki denemede
    ASSERT_TRUE(bekle([&] { return pencere_sayisi(duzenleme_basligi(n)) > 0; }));
    EXPECT_EQ(sayfa->secili(), n);
    EXPECT_EQ(sayfa->hedef_denemesi(), teslimde + 1);
    EXPECT_TRUE(gorunur(kart_yolu(n)));
    EXPECT_GT(yview(), 0.0);
    EXPECT_EQ(yazi(sayfa->detay_hasta()), "Hasta 30");
    olaylari_isle();
    EXPECT_EQ(pencere_sayisi(duzenleme_basligi(n)), 1);
    EXPECT_TRUE(kutular().empty());

    for (const auto& w : hepsini_bul([&](const std::string& w) { return sinif(w) == "Toplevel"; }))
      y->cagir({"destroy", w});
    s->widget().destroy();
    sayfa.reset();
    s.reset();
    gelen = 0;
    sahte.zamanlama.gonderilenleri_calistir();
  }
}

// Çipin gizlediği siparişe gidiş 13 denemede (0-12) sessizce biter: seçim ve pencere yok. 11.
// denemeden sonra bir deneme daha kurulur, 12.'den sonra kurulmaz.
TEST_F(SiparisSayfasiTest, CipinGizledigiSipariseGidisOnUcDenemedeBiter) {
  if (!y) GTEST_SKIP();
  const auto a = test::siparis_ekle("Ayşe", std::nullopt, {});
  const auto b = test::siparis_ekle("Mehmet", std::nullopt, {}, "Ücret Alınmadı");
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  sayfa->cip_bas("ucret", "1");
  ASSERT_EQ(satirlar(), std::vector<std::string>{std::to_string(a)});
  sayfa->hedefe_git(b, 0, true);
  EXPECT_TRUE(bekle([&] { return sayfa->hedef_denemesi() == 12; }, 10000));
  EXPECT_EQ(sayfa->secili(), a);
  EXPECT_EQ(pencere_sayisi(duzenleme_basligi(b)), 0);
  EXPECT_TRUE(kutular().empty());
  auto bekleyen = [&] { return y->cagir({"after", "info"}).metinler().size(); };
  for (const auto& [deneme, yeni] : {std::pair{11, std::size_t{1}}, std::pair{12, std::size_t{0}}}) {
    const auto once = bekleyen();
    sayfa->hedefe_git(b, deneme, true);
    EXPECT_EQ(bekleyen(), once + yeni) << deneme;
  }
}

// Kurulu sayfa öne gelirken: sec_id yalnızca seçer ve paneli doldurur, duzenle_id düzenlemeyi de açar.
TEST_F(SiparisSayfasiTest, OneGelenSayfaSecIdIleYalnizcaSecer) {
  if (!y) GTEST_SKIP();
  const auto a = test::siparis_ekle("Ayşe", std::nullopt, {});
  const auto b = test::siparis_ekle("Mehmet", std::nullopt, {});
  s = sayfa_kabugu("siparis", "Siparişler");
  SiparisBolumu bolum(*h, baglar);
  bolum.kur(*s, {});
  sayfa = bolum.sayfa();
  ASSERT_TRUE(sonuc_gelsin(1));
  EXPECT_EQ(sayfa->secili(), a);
  ui::KurucuIstegi istek;
  istek.sec_id = b;
  bolum.one_geldi(*s, istek);
  EXPECT_EQ(sayfa->secili(), b);
  EXPECT_EQ(yazi(sayfa->detay_hasta()), "Mehmet");
  ASSERT_TRUE(sonuc_gelsin(2));  // yeniden yükleme aynı satırları getirir
  EXPECT_EQ(sayfa->secili(), b);
  EXPECT_EQ(pencere_sayisi(duzenleme_basligi(b)), 0);

  istek = {};
  istek.duzenle_id = a;
  istek.sec_id = b;  // ikisi birden: duzenle_id kazanır
  bolum.one_geldi(*s, istek);
  EXPECT_EQ(sayfa->secili(), a);
  EXPECT_EQ(pencere_sayisi(duzenleme_basligi(a)), 1);
  EXPECT_EQ(pencere_sayisi(duzenleme_basligi(b)), 0);
}

// "+ Sipariş Al" seçimsiz de sipariş alır; "Sil" personel için önce "Sipariş silme" onayını ister ve
// onaylanana dek silmez; onaydan sonra silmenin kendi sorusu seçili siparişi siler. Yönetici için
// soru doğrudan gelir.
TEST_F(SiparisSayfasiTest, DugmelerSiparisAlVeYoneticiOnayliSil) {
  if (!y) GTEST_SKIP();
  const auto a = test::siparis_ekle("Ayşe", std::nullopt, {});
  const auto b = test::siparis_ekle("Mehmet", std::nullopt, {});
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  auto var = [](std::int64_t id) {
    auto con = data::db_baglan();
    return con.tek("SELECT COUNT(*) FROM siparisler WHERE id=?", {id})->operator[](0).tam() == 1;
  };
  tikla(dugme("+ Sipariş Al"));
  EXPECT_EQ(yeni_siparis, 1);

  sayfa->kart_sec(std::to_string(b));
  tikla(dugme("Sil"));
  EXPECT_EQ(sahte.oturum.onay_adlari, std::vector<std::string>{"Sipariş silme"});
  EXPECT_TRUE(kutular().empty());
  EXPECT_TRUE(var(b));
  ASSERT_TRUE(sahte.oturum.bekleyen_onay);
  sayfa->kart_sec(std::to_string(a));  // onay beklerken seçim değişse de onaylanan b'dir
  sonraki_cevap("yes");
  sahte.oturum.bekleyen_onay();
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0].baslik, "Sil");
  EXPECT_NE(kutular()[0].metin.find("#" + std::to_string(b)), std::string::npos);
  EXPECT_FALSE(var(b));
  EXPECT_TRUE(var(a));

  sahte.oturum.yonetici = true;
  sonraki_cevap("no");
  tikla(dugme("Sil"));
  EXPECT_EQ(sahte.oturum.onay_adlari.size(), 2u);
  ASSERT_EQ(kutular().size(), 2u);
  EXPECT_NE(kutular()[1].metin.find("#" + std::to_string(a)), std::string::npos);
  EXPECT_TRUE(var(a));
}

// İpucu boş kutuda görünür, tek boşlukla gizlenir ama boşluk süzmez; "✕" kutuyu boşaltır, ipucu döner.
TEST_F(SiparisSayfasiTest, AramaIpucuVeTemizle) {
  if (!y) GTEST_SKIP();
  test::siparis_ekle("Ayşe", std::nullopt, {});
  test::siparis_ekle("Mehmet", std::nullopt, {});
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  auto ipucu_yerinde = [&] { return y->cagir({"winfo", "manager", sayfa->ipucu().yol()}).metin() == "place"; };
  EXPECT_TRUE(ipucu_yerinde());
  EXPECT_EQ(yazi(sayfa->ipucu()), "hasta, ürün, telefon veya sipariş no");
  ara(" ");
  EXPECT_FALSE(ipucu_yerinde());
  EXPECT_EQ(sayfa->kart_sirasi().size(), 2u);
  EXPECT_EQ(yazi(sayfa->sonuc()), "");
  ara("meh");
  EXPECT_EQ(sayfa->kart_sirasi().size(), 1u);
  EXPECT_EQ(yazi(sayfa->sonuc()), "1 kayıt");
  tikla(dugme("✕", sayfa->widget().yol()));
  EXPECT_TRUE(bekle([&] { return sayfa->arama().komut("get").metin().empty(); }));
  EXPECT_TRUE(ipucu_yerinde());
  EXPECT_EQ(sayfa->kart_sirasi().size(), 2u);
}

// Başka terminal görünen iki siparişi (biri seçili) değiştirip yenisini ekleyince tazeleme yalnızca
// ikisinin kartını yeniden kurar, yenisini ekler: görünen öteki kartlar aynı öğeler, kuyunun kaydırma
// yeri ve seçim yerinde; görünmeyen tablonun değişmeyen satırları yeniden eklenmez; panel seçili
// siparişin yeni adını gösterir. Kilit sürerken sayfa eski haliyle kalır, bırakılınca gelir.
TEST_F(SiparisSayfasiTest, BaskaTerminalinDegisikligindeYalnizDegisenKartlarKurulurSecimVeKaydirmaKalir) {
  if (!y) GTEST_SKIP();
  const auto idler = siparisler(40);
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  ASSERT_TRUE(bekle([&] { return sayfa->kart_sutunu() > 2; }));
  y->guncelle();
  sayfa->kart_tuvali().komut("yview", {"moveto", 0.4});
  y->guncelle();
  const auto [bas, son] = sayfa->izgara().dilim();
  ASSERT_GT(son, bas + 2);
  // Kaydırma yeri: görünen alanın üstünün tuvaldeki yeri.
  auto gorunen_ust = [&] { return sayfa->kart_tuvali().komut("canvasy", {0}).ondalik(); };
  const double gorunum = gorunen_ust();
  ASSERT_GT(gorunum, 0.0);
  // Seçilen ve değişen: tamamı görünen ilk iki kart.
  std::vector<std::string> tam;
  for (std::size_t i = bas; i < son; ++i)
    if (gorunur(sayfa->kart(sayfa->kart_sirasi()[i])->yol())) tam.push_back(sayfa->kart_sirasi()[i]);
  ASSERT_GE(tam.size(), 2u);
  const std::string secilen = tam[0], degisen = tam[1];
  sayfa->kart_sec(secilen);
  const std::string secilen_ad = sayfa->tablo().komut("set", {Obj(secilen), "hasta"}).metin();
  ASSERT_TRUE(bekle([&] { return yazi(sayfa->detay_hasta()) == secilen_ad; }));
  y->guncelle();
  std::map<std::string, std::string> once;
  for (std::size_t i = bas; i < son; ++i) once[sayfa->kart_sirasi()[i]] = sayfa->kart(sayfa->kart_sirasi()[i])->yol();
  sayfa->tablo().komut("tag", {"add", "isaret", Obj::liste(satirlar())});

  morvadelin::test::IkinciTerminal oteki(test::db_yolu());
  ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;\n"
                             "UPDATE siparisler SET hasta_adi='Değişen Hasta' WHERE id=" + degisen + ";\n"
                             "UPDATE siparisler SET hasta_adi='Seçilenin Yeni Adı' WHERE id=" + secilen + ";\n"
                             "INSERT INTO siparisler(hasta_adi, tarih, durum) VALUES ('Yeni Gelen', '2026-12-01 10:00:00', 'Hazırlanıyor');",
                             "kilitli"));
  sayfa->yukle();
  y->guncelle();
  ASSERT_TRUE(sayfa->kart(degisen));
  EXPECT_EQ(sayfa->kart(degisen)->yol(), once[degisen]);
  ASSERT_TRUE(oteki.calistir("COMMIT;", "yazildi"));
  ASSERT_TRUE(sonuc_gelsin(2));
  y->guncelle();
  EXPECT_EQ(kuyu_yazisi_oku(), "");

  EXPECT_EQ(satirlar().size(), 41u);
  EXPECT_EQ(sayfa->kart_sirasi().back(), satirlar().back());
  EXPECT_EQ(gorunen_ust(), gorunum);
  EXPECT_EQ(sayfa->secili(), std::stoll(secilen));
  EXPECT_EQ(sayfa->kart_secili(), secilen);
  ASSERT_TRUE(sayfa->kart(secilen));
  EXPECT_EQ(sayfa->kart(secilen)->al("-highlightthickness").metin(), "2");
  for (const auto& [iid, yol] : once) {
    const bool kuruldu = iid == degisen || iid == secilen;
    ASSERT_TRUE(sayfa->kart(iid)) << iid;
    EXPECT_EQ(sayfa->kart(iid)->yol() != yol, kuruldu) << iid;
  }
  const auto yeni = etiketler(std::stoll(degisen));
  EXPECT_NE(std::find(yeni.begin(), yeni.end(), "Değişen Hasta"), yeni.end());
  EXPECT_TRUE(gorunur(kart_yolu(std::stoll(degisen))));
  EXPECT_TRUE(y->cagir({"winfo", "viewable", kart_yolu(std::stoll(degisen))}).mantiksal());
  for (const auto& iid : satirlar()) {
    const auto e = sayfa->tablo().komut("item", {iid, "-tags"}).metinler();
    EXPECT_EQ(std::find(e.begin(), e.end(), "isaret") != e.end(), iid != satirlar().back()) << iid;
  }
  EXPECT_EQ(sayfa->tablo().komut("set", {Obj(degisen), "hasta"}).metin(), "Değişen Hasta");
  EXPECT_TRUE(bekle([&] { return yazi(sayfa->detay_hasta()) == "Seçilenin Yeni Adı"; }));
}

// Süzgecin gizlediği kartlar saklanır: arama silinince yeniden kurulmaz, tek mavi kenar kalır (gizlenen
// seçili kart vurgusunu bırakır). Listeden çıkan siparişin saklı kartı ise gider.
TEST_F(SiparisSayfasiTest, SuzgecinGizledigiKartlarSaklanirSecimTekKalir) {
  if (!y) GTEST_SKIP();
  const auto a = test::siparis_ekle("Ayşe", std::nullopt, {});
  const auto b = test::siparis_ekle("Mehmet", std::nullopt, {});
  const auto c = test::siparis_ekle("Mert", std::nullopt, {});
  ac();
  ASSERT_TRUE(sonuc_gelsin(1));
  const std::string ia = std::to_string(a), ib = std::to_string(b), ic = std::to_string(c);
  sayfa->kart_sec(ia);
  const std::string yol_a = sayfa->kart(ia)->yol();
  const int kurulan = sayfa->kart_kurulumu();
  auto maviler = [&] {
    int n = 0;
    for (const auto& w : sayfa->kart_ici().winfo_children())
      if (w.winfo_class() == "Canvas" && w.al("-highlightthickness").metin() == "2") ++n;
    return n;
  };
  ara("me");  // seçili Ayşe gizlenir: ilk görünen kart seçilir
  EXPECT_EQ(sayfa->kart_sirasi(), (std::vector<std::string>{ib, ic}));
  EXPECT_EQ(sayfa->secili(), b);
  EXPECT_EQ(maviler(), 1);
  ara("");
  EXPECT_EQ(sayfa->kart_sirasi(), (std::vector<std::string>{ia, ib, ic}));
  EXPECT_EQ(sayfa->kart_kurulumu(), kurulan);
  EXPECT_EQ(sayfa->kart(ia)->yol(), yol_a);
  EXPECT_EQ(sayfa->secili(), b);  // yeni seçim kalır
  EXPECT_EQ(maviler(), 1);
  EXPECT_EQ(sayfa->kart(ia)->al("-highlightthickness").metin(), "1");

  ara("ayş");
  {
    auto con = data::db_baglan();
    con.calistir("UPDATE siparisler SET durum='Eczanede Hazır' WHERE id=?", {b});
    con.commit();
  }
  sayfa->yukle();
  ASSERT_TRUE(sonuc_gelsin(2));
  EXPECT_TRUE(y->cagir({"winfo", "exists", yol_a}).mantiksal());
  int cerceve = 0;
  for (const auto& w : sayfa->kart_ici().winfo_children()) cerceve += w.winfo_class() == "Canvas";
  EXPECT_EQ(cerceve, 2);  // Ayşe görünür, Mert saklı; Mehmet'in kartı gitti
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
