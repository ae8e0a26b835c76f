// Tarama kutusu gerçek Tk üzerinde, sahte teslimle: canlı aramanın satırları ve fazlası, ok tuşları ve
// Enter'la teslim, ilaç barkodunun iki yanıtı, barkodun ardına okutulan kodun eski listeden bir şey
// teslim etmemesi, yakın kayıt şeridi ve önceki teslimler, iki çizimin izleri, ad olduğu gibi,
// ulaşılamayan veritabanı ve yalnızca en yeni okumanın çizilmesi.
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/gui_test.h"
#include "home/tarama_kutusu.h"
#include "ui/ikon.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::home {
namespace {

using tk::Obj;

class TaramaKutusuTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    data::db_hazirla();
    y->cagir({"wm", "geometry", ".", "900x900+0+0"});
    y->cagir({"wm", "deiconify", "."});
    bekle([&] { return tk::Widget::kok(*y).winfo_ismapped(); });
    // İmleç pencerenin dışına: önceki bir sınamanın bıraktığı yerde düşen satır <Enter> alıp seçilirdi
    // (Enter ilkini seçmek yerine imlecin altındakini teslim ederdi).
    y->cagir({"event", "generate", ".", "<Motion>", "-warp", "1", "-x", 1300, "-y", 300});
    y->guncelle();
    TaramaBaglari b;
    b.baglan = [this] {
      if (bozuk) throw std::runtime_error("disk yok");
      {
        std::unique_lock k(m);
        if (kapali && cagri++ == 0) {
          ++bekleyen;
          cv.notify_all();
          cv.wait(k, [&] { return !kapali; });
        }
      }
      return data::db_baglan();
    };
    b.teslim = [this](const std::string& kod, hold::DurumSatiri&) { teslimler.push_back(kod); };
    kutu = std::make_unique<TaramaKutusu>(*y, b);
    kutu->arama_degiskenleri();
    ciz();
  }
  void TearDown() override {
    {
      std::lock_guard k(m);
      kapali = false;
    }
    cv.notify_all();
    kutu.reset();
    GuiTest::TearDown();
  }
  std::filesystem::path program_klasoru() const override {
    return std::filesystem::path(MORVADELIN_KAYNAK_DIR) / "resources";
  }
  void ciz() {
    if (cerceve.gecerli()) cerceve.yasiyorsa([&] { cerceve.destroy(); });
    cerceve = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-bg", Obj(ui::UygRenk::P_NAVY)}});
    cerceve.pack({{"-fill", "both"}, {"-expand", 1}});
    giris = kutu->arama_ciz(cerceve, true).yol();
    y->guncelle();
  }
  void calistir(data::Sql sql, const data::Degerler& p = {}) {
    auto con = data::db_baglan();
    con.calistir(sql, p);
    con.commit();
  }
  void poset(int id, const std::string& kod, const std::string& ad, const std::string& tc = "",
             const std::string& yer = "", const std::string& durum = "askida") {
    calistir("INSERT INTO askiler(id, recete_no, hasta_adi, tc_tam, aski_yeri, durum) VALUES (?,?,?,?,?,?)",
             {id, kod, ad, tc, yer, durum});
  }
  // Kutuya yazılmış gibi (değişkenin izleri çalışır) ve listenin çizilmesini bekler.
  void ara(std::string_view metin, std::size_t satir) {
    y->cagir({giris, "delete", 0, "end"});
    y->cagir({giris, "insert", "end", Obj(metin)});
    EXPECT_TRUE(bekle([&] { return !kutu->arama_suruyor() && kutu->satirlar().size() == satir; })) << metin;
  }
  std::string alt() { return kutu->alt_var().metin(); }
  bool etiket(std::string_view yazi) { return !bul("Label", yazi, cerceve.yol()).empty(); }

  std::unique_ptr<TaramaKutusu> kutu;
  tk::Widget cerceve;
  std::string giris;
  std::vector<std::string> teslimler;
  std::atomic<bool> bozuk{false};
  std::mutex m;
  std::condition_variable cv;
  bool kapali = false;
  int bekleyen = 0, cagri = 0;
};

TEST_F(TaramaKutusuTest, AltiSatirFazlasiVeKlavyeyleTeslim) {
  for (int i = 1; i <= 7; ++i) poset(i, "K" + std::to_string(i), "ALİ KAYA " + std::to_string(i), "", std::to_string(i));
  ara("kaya", 6);
  EXPECT_TRUE(etiket("… 1 kayıt daha — aramayı daraltın"));
  // Birkaç satır, seçim yok: ilki seçilir ve söylenir; ikinci Enter onu teslim eder.
  tus(giris, "<Return>");
  EXPECT_EQ(kutu->sec_idx(), 0);
  EXPECT_EQ(alt(), OK_TUSLARI);
  tus(giris, "<KP_Enter>");
  ASSERT_EQ(teslimler, (std::vector<std::string>{"K7"}));
  EXPECT_EQ(y->cagir({giris, "get"}).metin(), "");
  EXPECT_TRUE(kutu->sonuclar().empty());
  EXPECT_EQ(alt(), "");

  ara("kaya", 6);
  tus(giris, "<Down>");
  tus(giris, "<Down>");
  EXPECT_EQ(secenek(kutu->satirlar()[1].yol(), "-highlightbackground"), ui::UygRenk::P_MINT);
  tus(giris, "<Return>");
  EXPECT_EQ(teslimler.back(), "K6");

  // Escape kutuyu, listeyi ve durum satırını boşaltır.
  ara("kaya", 6);
  tus(giris, "<Up>");
  EXPECT_EQ(kutu->sec_idx(), 5);
  tus(giris, "<Escape>");
  EXPECT_TRUE(kutu->satirlar().empty());
  EXPECT_EQ(y->cagir({giris, "get"}).metin(), "");
  EXPECT_EQ(y->cagir({"winfo", "manager", kutu->sonuc_f()->yol()}).metin(), "");
}

// Uzun satırlar pencerenin dibini geçmez: sığmayanlar "… N kayıt daha"ya katılır, o satır ve
// gösterilen her satır pencerenin içindedir; oklar yalnızca gösterilenleri gezer.
TEST_F(TaramaKutusuTest, UzunSatirlarPencereyiTasirmaz) {
  y->cagir({"wm", "geometry", ".", "900x560"});
  ASSERT_TRUE(bekle([&] {
    y->guncelle();
    return tk::Widget::kok(*y).winfo_height() == 560;
  }));
  for (int i = 1; i <= 7; ++i) {
    poset(i, "K" + std::to_string(i), "ALİ KAYA " + std::to_string(i), "", std::to_string(i));
    for (const char* ilac : {"PAROL 500 MG", "AUGMENTIN 1000 MG", "NUROFEN COLD", "MAJEZIK"})
      calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, ?, 1)", {i, ilac});
  }
  y->cagir({giris, "delete", 0, "end"});
  y->cagir({giris, "insert", "end", "kaya"});
  ASSERT_TRUE(bekle([&] { return !kutu->arama_suruyor() && !kutu->satirlar().empty(); }));
  const std::size_t n = kutu->satirlar().size();
  ASSERT_LT(n, 6u);
  EXPECT_EQ(kutu->sonuclar().size(), n);
  const std::string kalan = bul("Label", "… " + std::to_string(7 - n) + " kayıt daha — aramayı daraltın", cerceve.yol());
  ASSERT_FALSE(kalan.empty());
  // Düşüş bitince: her şey görünür ve pencerenin içinde.
  auto dipte = [&](const std::string& w) {
    return y->cagir({"winfo", "viewable", w}).mantiksal() &&
           y->cagir({"winfo", "rooty", w}).tamsayi() + y->cagir({"winfo", "height", w}).tamsayi() <=
               y->cagir({"winfo", "rooty", "."}).tamsayi() + y->cagir({"winfo", "height", "."}).tamsayi();
  };
  EXPECT_TRUE(bekle([&] {
    y->guncelle();
    if (!dipte(kalan)) return false;
    // Satır düşerken dış çerçevesi onu keser: dış çerçeve satırın boyuna varınca düşüş bitmiştir.
    for (const auto& st : kutu->satirlar()) {
      const std::string dis = y->cagir({"winfo", "parent", st.yol()}).metin();
      if (!dipte(dis) || y->cagir({"winfo", "height", dis}).tamsayi() < st.winfo_reqheight()) return false;
    }
    return true;
  }));
  tus(giris, "<Up>");
  EXPECT_EQ(kutu->sec_idx(), static_cast<int>(n) - 1);
}

TEST_F(TaramaKutusuTest, IlacBarkoduVeArdinaOkutulanKod) {
  poset(1, "R1", "AYŞE TEK", "", "Buzdolabı");
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod) VALUES (1,'PAROL','8699123456789')");
  y->cagir({giris, "insert", "end", "8699123456789"});
  tus(giris, "<Return>");
  ASSERT_TRUE(bekle([&] { return alt() == ILAC_VAR; }));
  EXPECT_EQ(kutu->satirlar().size(), 1u);
  EXPECT_EQ(y->cagir({giris, "get"}).metin(), "8699123456789");
  EXPECT_TRUE(teslimler.empty());

  // Okuyucu barkodun ardına bir poşet kodu yazar ve hemen Enter'a basar: eski liste teslim edilmez.
  odakla(giris);
  y->cagir({giris, "insert", "end", "R9"});
  y->cagir({"event", "generate", giris, "<Return>"});
  ASSERT_EQ(teslimler, (std::vector<std::string>{"8699123456789R9"}));

  y->cagir({giris, "insert", "end", "8690000000000"});
  tus(giris, "<Return>");
  ASSERT_TRUE(bekle([&] { return alt() == ILAC_YOK; }));
  EXPECT_EQ(secenek(kutu->alt_lbl()->yol(), "-fg"), ui::WARNING);
  EXPECT_EQ(y->cagir({giris, "get"}).metin(), "8690000000000");
  EXPECT_TRUE(kutu->satirlar().empty());
  // Durum satırı kutunun altında, listenin üstünde.
  ara("ayse", 1);
  kutu->durum_yaz("bir ileti");
  const auto sira = y->cagir({"pack", "slaves", y->cagir({"winfo", "parent", kutu->alt_lbl()->yol()}).metin()}).metin();
  EXPECT_LT(sira.find(kutu->alt_lbl()->yol()), sira.find(kutu->sonuc_f()->yol()));
  EXPECT_EQ(secenek(kutu->alt_lbl()->yol(), "-fg"), ui::UygRenk::P_GRI);
}

TEST_F(TaramaKutusuTest, YakinKayitSeridiVeOncekiTeslimler) {
  poset(1, "A1", "AYŞE DEMİR", "111", "12");
  poset(2, "B1", "MEHMET DEMİR", "", "Buzdolabı");
  poset(3, "T1", "AYŞE DEMİR", "111", "", "teslim");
  poset(4, "T2", "AYŞE DEMİR", "111", "", "teslim");
  ara("ayse", 1);
  const std::string st = kutu->satirlar()[0].yol();
  const std::string serit =
      bul([&](const std::string& w) { return sinif(w) == "Frame" && secenek(w, "-bg") == UYARI_SERIT; }, st);
  ASSERT_FALSE(serit.empty());
  EXPECT_TRUE(etiket("⚠  Dikkat · Teslim Et  ›"));
  EXPECT_TRUE(etiket("⚠  Aynı soyisim:  MEHMET DEMİR  · Buzdolabı"));
  EXPECT_TRUE(etiket("·  daha önce 2 kez daha askı teslim edildi"));
  const std::string uyari = bul("Label", "⚠  Aynı soyisim:  MEHMET DEMİR  · Buzdolabı", st);
  const std::string ad = bul("Label", "AYŞE DEMİR", st);
  // Vurgu satırın zeminini değiştirir, anlamlı renklere dokunmaz.
  kutu->sec_vurgula(0);
  EXPECT_EQ(secenek(ad, "-bg"), ui::UygRenk::P_HOVER);
  EXPECT_EQ(secenek(serit, "-bg"), UYARI_SERIT);
  EXPECT_EQ(secenek(uyari, "-bg"), ui::UygRenk::UYARI_ZEMIN);

  // Yakını olmayan satır: şeritsiz, düz eylem yazısı; yeri sayı olmayan satır küçük yazıyla.
  poset(5, "Z1", "ZEKİ", "", "7");
  ara("zeki", 1);
  EXPECT_TRUE(etiket("Teslim Et  ›"));
  EXPECT_FALSE(etiket("⚠  Dikkat · Teslim Et  ›"));
  EXPECT_FALSE(etiket("·  daha önce 2 kez daha askı teslim edildi"));
  // Satıra tıklamak teslimin yoludur (basışta liste gider).
  const std::string zeki = bul("Label", "ZEKİ", cerceve.yol());
  ASSERT_TRUE(bekle([&] { return tk::Widget(*y, zeki).winfo_ismapped(); }));
  y->cagir({"event", "generate", zeki, "<ButtonPress-1>", "-x", 5, "-y", 5});
  EXPECT_EQ(teslimler, (std::vector<std::string>{"Z1"}));
}

TEST_F(TaramaKutusuTest, IkiCizimAdOlduguGibiVeIkinciGiris) {
  ciz();
  EXPECT_EQ(kutu->barkod_var().iz_sayisi(), 2u);
  const std::string ad = "[exit 3]{x $y \"q";
  poset(1, "Q1", ad);
  ara("exit", 1);
  EXPECT_TRUE(etiket(ad));
  // İkinci giriş: metin kalır, liste ve başvurular boşalır; yeni çizim metni hemen gösterir.
  kutu->arama_degiskenleri();
  EXPECT_TRUE(kutu->sonuclar().empty());
  EXPECT_FALSE(kutu->entry());
  EXPECT_EQ(kutu->barkod_var().metin(), "exit");
  ciz();
  EXPECT_EQ(y->cagir({giris, "get"}).metin(), "exit");
  EXPECT_TRUE(etiket("✕"));
  EXPECT_EQ(kutu->barkod_var().iz_sayisi(), 2u);
}

// Kutu okumalar arasında bağlantısını ve kayıtlarını saklar: başka bir terminalde teslim edilen
// poşet sonraki aramada yoktur, yeni poşet vardır; yerine başka dosya konan veritabanı okunur.
TEST_F(TaramaKutusuTest, BaskaTerminalinYazmasiSonrakiAramadaGorunur) {
  poset(1, "A1", "ALİ KAYA");
  poset(2, "A2", "VELİ KAYA");
  ara("kaya", 2);
  calistir("UPDATE askiler SET durum='teslim' WHERE id=1");
  ara("kaya", 1);
  ASSERT_EQ(kutu->sonuclar().size(), 1u);
  EXPECT_EQ(kutu->sonuclar()[0].kod, "A2");
  poset(3, "A3", "AYŞE KAYA");
  ara("kaya", 2);
  EXPECT_EQ(kutu->sonuclar()[0].kod, "A3");

  const auto db = core::yollar().DB_YOLU;
  const auto yeni = db.parent_path() / "yeni.db";
  {
    auto con = data::db_baglan();
    con.calistir("VACUUM INTO ?", {yeni.string()});
  }
  {
    auto con = data::db_baglan(yeni);
    con.calistir("UPDATE askiler SET durum='teslim' WHERE id=3");
    con.commit();
  }
  std::filesystem::rename(yeni, db);
  ara("kaya", 1);
  ASSERT_EQ(kutu->sonuclar().size(), 1u);
  EXPECT_EQ(kutu->sonuclar()[0].kod, "A2");
}

TEST_F(TaramaKutusuTest, UlasilamayanVeritabaniUyariYazar) {
  bozuk = true;
  y->cagir({giris, "insert", "end", "ali"});
  ASSERT_TRUE(bekle([&] { return alt() == ULASILAMADI; }));
  EXPECT_EQ(secenek(kutu->alt_lbl()->yol(), "-fg"), ui::WARNING);
  EXPECT_TRUE(bekle([&] { return kutu->alt_lbl()->winfo_ismapped(); }));
  std::ifstream f(core::yollar().GUNLUK_YOLU);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_NE(ss.str().find("[arama]"), std::string::npos) << ss.str();
  EXPECT_NE(ss.str().find("disk yok"), std::string::npos);
}

TEST_F(TaramaKutusuTest, YalnizcaEnYeniOkumaCizilir) {
  poset(1, "A1", "ALİ TAN");
  poset(2, "V1", "VELİ TAN");
  {
    std::lock_guard k(m);
    kapali = true;
  }
  y->cagir({giris, "insert", "end", "ali"});
  // İlk okuma bağlantıda bekler; kutu o sırada "veli"ye döner, onun okuması geçer ve çizilir.
  ASSERT_TRUE(bekle([&] {
    std::lock_guard k(m);
    return bekleyen == 1;
  }));
  y->cagir({giris, "delete", 0, "end"});
  y->cagir({giris, "insert", "end", "veli"});
  ASSERT_TRUE(bekle([&] { return kutu->yanit_sayisi() == 1; }));
  ASSERT_EQ(kutu->sonuclar().size(), 1u);
  // Eski okuma sonra gelir: çizilmez.
  {
    std::lock_guard k(m);
    kapali = false;
  }
  cv.notify_all();
  ASSERT_TRUE(bekle([&] { return kutu->yanit_sayisi() == 2; }));
  ASSERT_EQ(kutu->sonuclar().size(), 1u);
  EXPECT_EQ(kutu->sonuclar()[0].kod, "V1");
}

// Ana sayfa kutunun değişkenini kullanır: yardım yazısı kutunun metniyle gider ve gelir, sayfanın
// izi kutunun iki izinin yanında durur ve sayfayla gider.
TEST_F(TaramaKutusuTest, AnaSayfaKutununDegiskeniyle) {
  ui::IkonOnbellegi ikonlar(*y, [] { return core::yollar().SD; });
  ui::UstCubukUygulamasi cubuk(*y, ikonlar);
  sahte.sayfalar.cubuk = &cubuk;
  sahte.oturum.yonetici = true;
  ui::Uygulama uyg(*y);
  auto sayfa = std::make_unique<AnaSayfa>(sahte.hizmetler(), uyg, std::make_shared<TaramaliParcalar>(*kutu));
  EXPECT_EQ(sayfa->barkod().ad(), kutu->barkod_var().ad());
  auto c = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-bg", Obj(ui::UygRenk::P_NAVY)}});
  cerceve.destroy();
  c.pack({{"-fill", "both"}, {"-expand", 1}});
  sayfa->ciz(c, false);
  ASSERT_TRUE(bekle([&] {
    sahte.zamanlama.gonderilenleri_calistir();
    return !sayfa->okuyor();
  }));
  y->guncelle();
  const std::string yardim = bul(
      [&](const std::string& w) { return sinif(w) == "Label" && secenek(w, "-text").starts_with("Hasta ilacını"); },
      c.yol());
  ASSERT_FALSE(yardim.empty());
  EXPECT_EQ(kutu->barkod_var().iz_sayisi(), 3u);
  const std::string ara = y->cagir({"winfo", "parent", yardim}).metin();
  kutu->barkod_var().ata(Obj("AB"));
  EXPECT_EQ(y->cagir({"pack", "slaves", ara}).metin().find(yardim), std::string::npos);
  kutu->arama_sifirla();
  EXPECT_NE(y->cagir({"pack", "slaves", ara}).metin().find(yardim), std::string::npos);
  c.destroy();
  EXPECT_EQ(kutu->barkod_var().iz_sayisi(), 2u);
  sayfa.reset();
}

// Kutu yeniden kurulurken bir kartın yazı alanı imleci tutuyorsa (açık not kartı) kutu imleci almaz;
// tutmuyorsa kurulunca imleç kutudadır.
TEST_F(TaramaKutusuTest, KurulanKutuKartinYaziAlanindanImleciAlmaz) {
  if (!y) GTEST_SKIP();
  y->cagir({"wm", "deiconify", "."});
  // Kutu odağı yalnızca klavye bu programdayken alır (focus, -force değil): klavye önce ana
  // pencereye verilir. Yoksa X odağı bir önceki testin penceresinde kalmışken kutu hiç odak almazdı.
  ASSERT_TRUE(bekle([&] {
    y->cagir({"focus", "-force", "."});
    return !y->cagir({"focus"}).metin().empty();
  }));
  auto kart = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y));
  kart.place({{"-x", 10}, {"-y", 10}});
  auto metin = tk::Widget::olustur(*y, "text", kart, {{"-height", 2}});
  metin.pack();
  ciz();
  EXPECT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == giris; }));
  metin.focus_force();
  // Kutu yeniden kuruldu; kurulunca 60 ms sonra denenen odak (zamanlayıcısı beklenmeden çalışır)
  // kartın metnini almaz.
  ciz();
  zamanlayicilari_one_al();
  EXPECT_EQ(y->cagir({"focus"}).metin(), metin.yol());
}

}  // namespace
}  // namespace morvadelin::home
