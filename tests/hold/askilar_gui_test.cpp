// Askı kayıtları sayfası gerçek Tk üzerinde: sekme sayıları ve personelin korumalı sekmesi, Türkçe
// büyük harfli adların aranması, okunamayan sekmede önceki sekmenin kalması, raf panosunun kart
// havuzu ve bölünmüş poşetin iki kartı, ok tuşlarının vurguyu taşıyıp görünür kılması, doluluk
// şeridi, silmenin yönetici onayı, tekerleğin yalnızca sayfanın üstünde kaydırması; iki temada görüntü.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "core/arka_is.h"
#include "core/esikler.h"
#include "core/metin.h"
#include "data/baglanti.h"
#include "destek/gecici.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "hold/aski_dizini.h"
#include "hold/askilar_sayfasi.h"
#include "hold/hold_gui_yardim.h"
#include "ui/ikon.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::hold::test {
namespace {

struct KayitliEylemler : AskiEylemleri {
  std::vector<std::string> cagrilar;
  void duzenle(AskilarSayfasi& s) override { cagrilar.push_back("duzenle:" + s.secili().value_or("")); }
  void teslim_wa_hizli(AskilarSayfasi&, std::function<void()> bitti) override {
    cagrilar.emplace_back("teslim_wa");
    if (bitti) bitti();
  }
  void manuel_kayit_ekle(AskilarSayfasi&) override { cagrilar.emplace_back("manuel"); }
  void liste_yazdir(AskilarSayfasi&) override { cagrilar.emplace_back("liste"); }
  void fis_bas(AskilarSayfasi&) override { cagrilar.emplace_back("fis"); }
  void whatsapp(AskilarSayfasi&) override { cagrilar.emplace_back("wa"); }
  void teslim(AskilarSayfasi&) override { cagrilar.emplace_back("teslim"); }
  void yeniden_aski(AskilarSayfasi&) override { cagrilar.emplace_back("yeniden"); }
  void hatirlatma(int gun, const std::string&) override { cagrilar.push_back("hatirlatma:" + std::to_string(gun)); }
};

using morvadelin::test::IkinciTerminal;

class AskilarGuiTest : public HoldGuiTest {
 protected:
  void SetUp() override {
    HoldGuiTest::SetUp();
    if (!y) return;
    sayfa_ortami_kur("aski");
  }
  void TearDown() override {
    sayfa.reset();
    if (y) y->cagir({"destroy", "."});
    HoldGuiTest::TearDown();
  }
  void ac(const ui::KurucuIstegi& istek = {}) {
    kur(istek);
    ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000));
    y->guncelle();
  }
  // Yalnızca kurar: ilk yüklemenin satırları işçiden sonra gelir.
  void kur(const ui::KurucuIstegi& istek = {}) {
    s = sayfa_kabugu("aski", "Askı Kayıtları");
    sayfa = AskilarSayfasi::kur(*s, *h, eylemler, istek);
  }
  std::vector<std::string> satirlar() { return sayfa->tablo().komut("children", {""}).metinler(); }
  // ust'te 900x400, "Tümü" kolonlarıyla sayfasız bir askı tablosu.
  std::shared_ptr<AskiTablosu> tumu_tablosu(const tk::Widget& ust) {
    ust.wm_geometry("900x400+0+0");
    auto cerceve = tk::Widget::olustur(*y, "frame", ust);
    cerceve.pack({{"-fill", "both"}, {"-expand", 1}});
    auto tablo = AskiTablosu::kur(cerceve, {[](const std::string&) {}, [] {}, {}});
    tablo->kolonlar(sekme_kolonlari("tumu"));
    return tablo;
  }
  // i = ilk..son için reçete "R<i>", yer "<i>", hasta "Hasta <i>" olan poşetler; kimlikleri sırayla.
  std::vector<std::int64_t> numarali_posetler(int ilk, int son) {
    std::vector<std::int64_t> idler;
    for (int i = ilk; i <= son; ++i)
      idler.push_back(
          poset({.recete_no = "R" + std::to_string(i), .yer = std::to_string(i), .hasta = "Hasta " + std::to_string(i)}));
    return idler;
  }
  // n teslim edilmiş poşet: reçete "T<i>", hasta "Hasta <i>" (ad_modu verilirse "Hasta <i % ad_modu>"),
  // hepsi aynı askı ve teslim anında.
  void teslim_posetleri(int n, int ad_modu = 0) {
    calistir("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)\n"
             "INSERT INTO askiler(recete_no, hasta_adi, durum, koyma_zamani, teslim_zamani)\n"
             "SELECT 'T' || i, 'Hasta ' || CASE WHEN ? = 0 THEN i ELSE i % ? END, 'teslim', '2024-01-02 10:00:00',\n"
             "  '2024-02-03 11:00:00' FROM n",
             {std::int64_t{n}, std::int64_t{ad_modu}, std::int64_t{ad_modu}});
  }
  // Ortak dosyadan baştan kurulmuş dizin (yol boşsa geçici veritabanında).
  static std::shared_ptr<AskiDizini> kurulu_dizin(const std::filesystem::path& yol = {}) {
    auto d = std::make_shared<AskiDizini>(yol);
    auto con = data::db_baglan();
    d->esitle(con);
    return d;
  }
  // Tablonun satırlarından birinin değerleri arasında ad var mı.
  bool satirda(const std::string& ad) {
    for (const auto& iid : satirlar())
      for (const auto& d : sayfa->tablo().komut("item", {iid, "-values"}).metinler())
        if (d == ad) return true;
    return false;
  }
  // Tabloyu ortasına kaydırır; görünen üst kenarı verir (başta değil).
  std::string ortaya_kaydir() {
    sayfa->tablo().komut("yview", {"moveto", 0.5});
    y->guncelle();
    return sayfa->tablo().komut("yview").ogeler().at(0).metin();
  }
  // Sekme tıklamasının, seçimin ve şeridin okumaları işçidedir: sonuçları gelene dek beklenir.
  void okumayi_bekle() {
    ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000));
    y->guncelle();
  }
  void sekme(const char* a) {
    sayfa->sekme_dugmeleri().at(a).komut("invoke");
    okumayi_bekle();
  }
  bool gorunur(const tk::Widget& w) { return y->cagir({"winfo", "viewable", w.yol()}).mantiksal(); }
  std::string sekme_yazisi(const char* a) { return sayfa->sekme_dugmeleri().at(a).al("-text").metin(); }
  void ara(const std::string& metin) {
    sayfa->arama().komut("delete", {0, "end"});
    sayfa->arama().komut("insert", {0, metin});
  }
  std::vector<std::string> serit_yazilari() {
    std::vector<std::string> r;
    std::function<void(const tk::Widget&)> gez = [&](const tk::Widget& w) {
      for (const auto& c : w.winfo_children()) {
        if (c.winfo_class() == "Label") r.push_back(c.al("-text").metin());
        gez(c);
      }
    };
    gez(sayfa->doluluk_seridi());
    return r;
  }

  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<AskilarSayfasi> sayfa;
  KayitliEylemler eylemler;
};

TEST_F(AskilarGuiTest, SekmeSayilariVePersonelinKorumaliSekmesi) {
  poset({.recete_no = "A1", .yer = "1"});
  poset({.recete_no = "A2", .yer = "2"});
  for (const char* r : {"T1", "T2", "T3"}) poset({.recete_no = r, .durum = "teslim"});
  ac({std::string("teslim"), false});
  // Personel: dışarıdan istenen korumalı sekme şifresiz raf panosuna döner.
  EXPECT_EQ(sayfa->aktif_sekme(), "yerlesim");
  EXPECT_EQ(sekme_yazisi("yerlesim"), "Yerleşim");
  EXPECT_EQ(sekme_yazisi("askida"), "Askıdakiler  2");
  EXPECT_EQ(sekme_yazisi("teslim"), "Teslim Edilenler  3");
  EXPECT_EQ(sekme_yazisi("tumu"), "Tümü  5");

  sayfa->sekme_dugmeleri().at("tumu").komut("invoke");
  ASSERT_EQ(oturum.onay_adlari, std::vector<std::string>{"Tümü"});
  EXPECT_EQ(sayfa->aktif_sekme(), "yerlesim");  // onaylanana dek sekme aynı
  oturum.bekleyen_onay();
  EXPECT_EQ(sayfa->aktif_sekme(), "tumu");
  okumayi_bekle();
  EXPECT_EQ(satirlar().size(), 5u);
  EXPECT_EQ(sayfa->tablo().al("-displaycolumns").metinler().size(), 8u);
  EXPECT_EQ(sayfa->sekme_dugmeleri().at("tumu").al("-bg").metin(), ui::T::MAVI);
  // Onay hatırlanmaz: ikinci tıklama yeniden sorar.
  sayfa->sekme_dugmeleri().at("teslim").komut("invoke");
  EXPECT_EQ(oturum.onay_adlari.size(), 2u);
}

// Sekme değişince görünen sütunlar tablonun genişliğini doldurur: "Tümü"nün sekiz sütunundan
// altıya dönünce sağda boşluk kalmaz, sekize geçince taşıp yatay kaydırma istemez.
TEST_F(AskilarGuiTest, SekmeDegisinceSutunlarTabloyuDoldurur) {
  poset({.recete_no = "A1", .yer = "1"});
  poset({.recete_no = "T1", .durum = "teslim"});
  ac({std::string("askida"), false});
  auto toplam = [&] {
    y->guncelle();
    long long t = 0;
    for (const auto& k : sayfa->tablo().al("-displaycolumns").metinler())
      t += sayfa->tablo().komut("column", {tk::Obj(k), "-width"}).tamsayi();
    return t;
  };
  const long long ilk = toplam();
  ASSERT_GT(ilk, 100);
  sayfa->sekme_dugmeleri().at("tumu").komut("invoke");
  oturum.bekleyen_onay();
  okumayi_bekle();
  ASSERT_EQ(sayfa->aktif_sekme(), "tumu");
  EXPECT_NEAR(toplam(), ilk, 2);
  sekme("askida");
  ASSERT_EQ(sayfa->aktif_sekme(), "askida");
  EXPECT_NEAR(toplam(), ilk, 2);
  sayfa->sekme_dugmeleri().at("teslim").komut("invoke");
  oturum.bekleyen_onay();
  okumayi_bekle();
  ASSERT_EQ(sayfa->aktif_sekme(), "teslim");
  EXPECT_NEAR(toplam(), ilk, 2);
  // Tablo raf panosunun arkasında gizliyken değişen sütunlar da doldurur.
  sayfa->sekme_dugmeleri().at("tumu").komut("invoke");
  oturum.bekleyen_onay();
  sekme("yerlesim");
  ASSERT_EQ(sayfa->aktif_sekme(), "yerlesim");
  sekme("askida");
  ASSERT_EQ(sayfa->aktif_sekme(), "askida");
  EXPECT_NEAR(toplam(), ilk, 2);
}

// "Tümü"nün ilk ekranı: bütün satırların gösteriminin ilk satırları (ötesi boş), sayısı bütün
// satırlarınki; ardından gelen bütün satırlar aynı görünümü tabloyu yeniden kurmadan verir, görünüm
// kaydırıldıysa yerinde kalır. Okuma arasında değişen satır tabloyu yeniden kurar ve yenisini gösterir.
// İlk ekranda süzme, eldeki (önceki) satırlara döner.
TEST_F(AskilarGuiTest, IlkEkranArdindanGelenSatirlarlaAyni) {
  numarali_posetler(1, 130);
  auto ust = tk::Widget::olustur(*y, "toplevel", tk::Widget::kok(*y));
  auto tablo = tumu_tablosu(ust);
  tablo->sanal_esigi(50);
  y->guncelle();
  const auto simdi = core::Zaman::simdi();
  auto con = data::Baglanti::ac(db());
  auto ilk_ekran = [&] {
    con.calistir("BEGIN");
    auto i = ilk_ekran_oku(con, simdi, Siralama{}, 40);
    con.rollback();
    return std::move(i.value());
  };
  auto ilk_satir = [&] { return tablo->tv().komut("children", {""}).metinler().at(0); };
  const HazirAskilar tam = askilari_oku(con, "tumu", simdi, Siralama{});
  tablo->devral(tam, Siralama{});
  tablo->suz("", {});
  const auto beklenen = tablo->gosterilen_satirlar();
  ASSERT_EQ(beklenen.size(), 130u);

  tablo->bosalt();
  tablo->onizle(ilk_ekran());
  y->guncelle();
  ASSERT_TRUE(tablo->sanal_mi());
  const auto ilk = tablo->gosterilen_satirlar();
  ASSERT_EQ(ilk.size(), beklenen.size());
  for (std::size_t i = 0; i < ilk.size(); ++i) {
    if (i < 40)
      EXPECT_EQ(ilk[i], beklenen[i]) << i;
    else
      EXPECT_EQ(ilk[i], "~" + std::to_string(i) + "||#") << i;
  }
  // Tablodaki ilk öğeye bir işaret: öğe yeniden kurulursa işaret gider.
  tablo->tv().komut("tag", {"add", "isaret", ilk_satir()});
  tablo->devral(tam, Siralama{});
  tablo->suz("", {});
  y->guncelle();
  EXPECT_EQ(tablo->gosterilen_satirlar(), beklenen);
  EXPECT_TRUE(tablo->tv().komut("tag", {"has", "isaret", ilk_satir()}).mantiksal());
  EXPECT_EQ(ilk_satir(), beklenen[0].substr(0, beklenen[0].find('|')));

  // Kaydırılmış ilk ekran: bütün satırlar gelince görünüm yerinde, satırları dolu.
  tablo->bosalt();
  tablo->onizle(ilk_ekran());
  y->guncelle();
  tablo->ustune(0.5);
  y->guncelle();
  const double ustu = tablo->ustu();
  ASSERT_GT(ustu, 0.3);
  EXPECT_EQ(ilk_satir().rfind("~", 0), 0u);  // okunmamış satırlar boş
  tablo->devral(tam, Siralama{});
  tablo->suz("", {});
  y->guncelle();
  EXPECT_DOUBLE_EQ(tablo->ustu(), ustu);
  EXPECT_NE(ilk_satir().rfind("~", 0), 0u);

  // İlk ekrandan sonra değişen satır: tablo yeniden kurulur, yeni değeri görünür.
  tablo->bosalt();
  tablo->onizle(ilk_ekran());
  y->guncelle();
  tablo->tv().komut("tag", {"add", "isaret", ilk_satir()});
  calistir("UPDATE askiler SET aski_yeri = 'YENİ' WHERE hasta_adi = 'Hasta 1'");
  const HazirAskilar yeni = askilari_oku(con, "tumu", simdi, Siralama{});
  tablo->devral(yeni, Siralama{});
  tablo->suz("", {});
  y->guncelle();
  const auto degisen = tablo->gosterilen_satirlar();
  ASSERT_EQ(degisen.size(), beklenen.size());
  EXPECT_NE(degisen[0], beklenen[0]);
  EXPECT_NE(degisen[0].find("YENİ"), std::string::npos) << degisen[0];
  EXPECT_FALSE(tablo->tv().komut("tag", {"has", "isaret", ilk_satir()}).mantiksal());

  // İlk ekranda arama: ilk ekran gider, eldeki satırlar süzülür.
  tablo->bosalt();
  tablo->onizle(ilk_ekran());
  EXPECT_EQ(tablo->suz(core::ara_norm("hasta 12"), {}), 11u);  // 12, 120..129
  EXPECT_FALSE(tablo->onizlemede());
  ust.destroy();
}

// Sekme değişiminde önceki sekmenin seçimi: ilk ekrandan sonra gelen bütün satırlar tabloya hiçbir
// şey yazdırmaz (Tk her ekleme, silme, "selection set" ve "focus"ta bütün tabloyu yeniden çizer; eski
// seçim geri konurken tablo ikinci kez boyanıyordu), ilk ekranın dilimi uzarken satırları silinmez.
// Seçili poşet ilk ekrandaysa ilk ekranla seçilir; yeni sekmede olamayan poşetin şeridi tıklamayla
// boşalır, satırları beklemez.
TEST_F(AskilarGuiTest, SekmeDegisinceIlkEkrandanSonraTabloYazilmaz) {
  oturum.yonetici = true;
  y->cagir({"wm", "geometry", ".", "1100x700+0+0"});
  // Adlar sıralı: "Hasta 0001" ilk ekranın başında, "Hasta 1800" sonunda; üçte biri teslim edilmiş.
  calistir("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1800)\n"
           "INSERT INTO askiler(recete_no, hasta_adi, durum, koyma_zamani, teslim_zamani, teslim_personel)\n"
           "SELECT 'R' || i, printf('Hasta %04d', i), CASE WHEN i % 3 = 0 THEN 'teslim' ELSE 'askida' END,\n"
           "  '2024-01-02 10:00:00', CASE WHEN i % 3 = 0 THEN '2024-02-03 11:00:00' END,\n"
           "  CASE WHEN i % 3 = 0 THEN 'Ali' END\n"
           "FROM n");
  auto kimlik = [&](const char* ad) {
    return std::to_string(tek_deger("SELECT id FROM askiler WHERE hasta_adi = ?", {ad}).tam());
  };
  // Tablonun değişen komutları, sırayla (sorgular değil).
  y->betik("proc ::tablo_izi {cmd op} { lappend ::tablo_yazilari [lrange $cmd 1 end] }");
  auto yazilari_izle = [&] {
    y->betik("set ::tablo_yazilari {}");
    y->cagir({"trace", "add", "execution", sayfa->tablo().yol(), "enter", "::tablo_izi"});
  };
  auto yazilar = [&] {
    y->cagir({"trace", "remove", "execution", sayfa->tablo().yol(), "enter", "::tablo_izi"});
    std::vector<std::string> r;
    for (const auto& k : y->cagir({"set", "::tablo_yazilari"}).ogeler()) {
      const auto o = k.metinler();
      const std::string ne = o.empty() ? "" : o[0];
      const bool sorgu = ne == "children" || ne == "exists" || ne == "bbox" || ne == "cget" || ne == "identify" ||
                         ne == "index" || ne == "parent" || ne == "next" || ne == "prev" || ne == "instate" ||
                         (ne == "selection" && o.size() == 1) || (ne == "focus" && o.size() == 1) ||
                         (ne == "yview" && o.size() == 1) || (ne == "xview" && o.size() == 1) ||
                         ((ne == "item" || ne == "column" || ne == "heading") && o.size() <= 3) ||
                         (ne == "tag" && o.size() >= 2 && (o[1] == "has" || (o[1] == "configure" && o.size() <= 4)));
      if (!sorgu) r.push_back(k.metin());
    }
    return r;
  };
  // Son eklemeden sonraki yazılar.
  auto ilk_ekrandan_sonrasi = [&](const std::vector<std::string>& v) {
    std::size_t son = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i].rfind("insert ", 0) == 0) son = i + 1;
    EXPECT_GT(son, 0u);
    std::vector<std::string> sonra(v.begin() + static_cast<std::ptrdiff_t>(son), v.end());
    return sonra;
  };
  auto tikla = [&](const char* sekme_adi) {
    sayfa->sekme_dugmeleri().at(sekme_adi).komut("invoke");
    if (oturum.bekleyen_onay) oturum.bekleyen_onay();
  };

  struct Durum {
    const char* sekme;
    const char* secilen;  // önceki sekmede seçili poşetin adı
    bool ilk_ekranda;     // seçili poşet yeni sekmenin ilk ekranının görünen satırlarında
    bool seritte_kalir;   // poşet yeni sekmede de var: şeridi kalır
  };
  const Durum durumlar[] = {
      {"tumu", "Hasta 1799", false, true},
      {"tumu", "Hasta 0001", true, true},
      {"teslim", "Hasta 0002", false, false},
  };
  ac({std::string("askida"), false});
  for (const auto& d : durumlar) {
    SCOPED_TRACE(std::string(d.sekme) + " / " + d.secilen);
    if (sayfa->aktif_sekme() != "askida") sekme("askida");
    ASSERT_TRUE(sayfa->sanal_mi());
    const std::string secilen = kimlik(d.secilen);
    ASSERT_TRUE(sayfa->tablo_sec(secilen, false));
    okumayi_bekle();
    ASSERT_EQ(sayfa->detay_ad().al("-text").metin(), d.secilen);

    tikla(d.sekme);
    ASSERT_EQ(sayfa->aktif_sekme(), d.sekme);
    // Tıklamanın kendi işi bitti, satırlar işçide: şerit şimdiden doğru.
    EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), d.seritte_kalir ? d.secilen : "Listeden bir kayıt seçin");
    yazilari_izle();
    okumayi_bekle();
    ASSERT_TRUE(sayfa->sanal_mi());
    const auto izlenen = yazilar();
    // Görünen sayısı ilk yerleşimde öğrenilince dilim uzar: tablodaki satırlar silinip yeniden eklenmez.
    EXPECT_EQ(std::count_if(izlenen.begin(), izlenen.end(), [](const std::string& k) { return k.rfind("delete", 0) == 0; }), 0)
        << ::testing::PrintToString(izlenen);
    // Son eklemeden sonra yalnızca görünümün başa alınması (ilk ekranın seçimi uzayan dilimden önce de
    // gelebilir); seçim ve odak yalnızca ilk ekrandaki poşet için, bir kez.
    const std::string secim_yazisi = "selection set " + secilen;
    for (const auto& k : ilk_ekrandan_sonrasi(izlenen))
      EXPECT_TRUE(k == "yview moveto 0" || (d.ilk_ekranda && k == secim_yazisi)) << k;
    std::vector<std::string> secimler;
    for (const auto& k : izlenen)
      if (k.rfind("selection", 0) == 0 || k.rfind("focus", 0) == 0) secimler.push_back(k);
    EXPECT_EQ(secimler, d.ilk_ekranda ? std::vector<std::string>{secim_yazisi} : std::vector<std::string>{});
    EXPECT_EQ(sayfa->secili(), d.seritte_kalir ? std::optional<std::string>(secilen) : std::nullopt);
    EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), d.seritte_kalir ? d.secilen : "Listeden bir kayıt seçin");
  }
}

// Çok satırda arama parçalara bölünür, parçaları sırası gelen alır: gösterilenler, sıraları ve aynı
// adlıların sırası satırları tek tek süzenle aynı; önceki sonucun içinde daralan arama da.
TEST_F(AskilarGuiTest, CokSatirdaParcaliAramaTekTekSuzmeyleAyni) {
  calistir("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 21000)\n"
           "INSERT INTO askiler(recete_no, hasta_adi, durum, koyma_zamani, teslim_zamani, teslim_personel)\n"
           "SELECT 'R' || i, 'Hasta ' || (i % 331), CASE WHEN i % 5 = 0 THEN 'teslim' ELSE 'askida' END,\n"
           "  '2026-01-02 10:00:00', CASE WHEN i % 5 = 0 THEN '2026-02-03 11:00:00' END, 'Ali'\n"
           "FROM n");
  auto ust = tk::Widget::olustur(*y, "toplevel", tk::Widget::kok(*y));
  auto tablo = tumu_tablosu(ust);
  auto con = data::Baglanti::ac(db());
  tablo->devral(askilari_oku(con, "tumu", core::Zaman::simdi(), Siralama{}), Siralama{});
  ASSERT_EQ(tablo->satirlar().size(), 21000u);
  for (const char* metin : {"hasta", "hasta 1", "hasta 12", "r2", "xyz"}) {
    const std::string q = core::ara_norm(metin);
    std::vector<std::string> beklenen;
    for (const auto& s : tablo->satirlar())
      if (satir_uyar(s, q, {})) beklenen.push_back(s.iid());
    EXPECT_EQ(tablo->suz(q, {}), beklenen.size()) << metin;
    std::vector<std::string> gosterilen;
    for (const auto& r : tablo->gosterilen_satirlar()) gosterilen.push_back(r.substr(0, r.find('|')));
    EXPECT_EQ(gosterilen, beklenen) << metin;
  }
  ust.destroy();
}

// Çok satırda başlık tıklamasının sırası işçide hesaplanır: sıra gelene dek tablo ve başlık eskisi gibi
// kalır; sürerken gelen ikinci tıklama ilkini geçersiz kılar. İkinci iş önce biter, ilki sonra: yalnızca
// sonuncu tıklamanın sırası (ters) ve başlığının oku görünür.
TEST_F(AskilarGuiTest, BaslikSiralamasiIscideSonTiklamaninSirasiGelinceGorunur) {
  // Yerler okuma sırasından başka sırada: iki yönün sırası da satırları gerçekten taşır.
  std::vector<std::pair<std::string, std::string>> yer_id;
  for (int i = 1; i <= 40; ++i) {
    const std::string yer = std::to_string(i * 17 % 41);
    yer_id.emplace_back(yer, std::to_string(poset({.recete_no = "R" + std::to_string(i), .yer = yer, .hasta = "Hasta"})));
  }
  kur();
  okumayi_bekle();
  std::vector<std::function<void()>> isler;
  sayfa->siralama_arkada(1, [&](std::function<void()> is) { isler.push_back(std::move(is)); });
  auto gosterilen = [&] {
    std::vector<std::string> r;
    for (const auto& g : sayfa->gosterilen_satirlar()) r.push_back(g.substr(0, g.find('|')));
    return r;
  };
  auto baslik_yazisi = [&] { return sayfa->tablo().komut("heading", {"aski_yeri", "-text"}).metin(); };
  auto tikla = [&] {
    y->cagir({"uplevel", "#0", sayfa->tablo().komut("heading", {"aski_yeri", "-command"})});
    y->guncelle();
  };
  const auto once = gosterilen();
  const std::string ilk_baslik = baslik_yazisi();
  ASSERT_EQ(once.size(), 40u);
  tikla();
  tikla();
  ASSERT_EQ(isler.size(), 2u);
  EXPECT_TRUE(sayfa->siralaniyor());
  EXPECT_EQ(gosterilen(), once);
  EXPECT_EQ(baslik_yazisi(), ilk_baslik);
  std::thread(isler[1]).join();
  std::thread(isler[0]).join();
  ASSERT_TRUE(bekle([&] { return !sayfa->siralaniyor(); }, 5000));
  y->guncelle();
  // Yerler metin olarak, ters yönde.
  std::sort(yer_id.begin(), yer_id.end(), std::greater<>());
  std::vector<std::string> beklenen;
  for (const auto& [yer, id] : yer_id) beklenen.push_back(id);
  EXPECT_EQ(gosterilen(), beklenen);
  EXPECT_EQ(baslik_yazisi(), hold::baslik_yazisi("aski_yeri", Siralama{"aski_yeri", false}));
}

// Yerinde tazelemede satır sayısı aynı kalsa da yerler değişebilir (biri gitti, en öne biri geldi,
// adlar değişti): yalnızca görünenleri tutan tabloda her kayıt yeni yerinde bulunur, seçilen kayıttan
// aşağı ok gösterimde onun altındakine gider.
TEST_F(AskilarGuiTest, YerindeTazelemedeYeriDegisenSatirdanOkAltinakineGider) {
  numarali_posetler(1, 60);
  auto ust = tk::Widget::olustur(*y, "toplevel", tk::Widget::kok(*y));
  auto tablo = tumu_tablosu(ust);
  tablo->sanal_esigi(20);
  const auto simdi = core::Zaman::simdi();
  auto con = data::Baglanti::ac(db());
  tablo->devral(askilari_oku(con, "tumu", simdi, Siralama{}), Siralama{});
  tablo->suz("", {});
  y->guncelle();
  ASSERT_TRUE(tablo->sanal_mi());
  calistir("DELETE FROM askiler WHERE hasta_adi = 'Hasta 39'");
  poset({.recete_no = "R0", .yer = "0", .hasta = "Aaa Önde"});
  calistir("UPDATE askiler SET hasta_adi = 'Hasta ' || (1000 - id) WHERE id % 3 = 0");
  HazirAskilar yeni = askilari_oku(con, "tumu", simdi, Siralama{});
  ASSERT_TRUE(tablo->yerinde(yeni, Siralama{}, "", {}));
  y->guncelle();
  std::vector<std::string> gosterilen;
  for (const auto& r : tablo->gosterilen_satirlar()) gosterilen.push_back(r.substr(0, r.find('|')));
  ASSERT_EQ(gosterilen.size(), 60u);
  y->cagir({"focus", "-force", tablo->tv().yol()});
  for (std::size_t i = 0; i + 1 < gosterilen.size(); ++i) {
    ASSERT_TRUE(tablo->sec(gosterilen[i], true)) << i;
    y->cagir({"event", "generate", tablo->tv().yol(), "<KeyPress-Down>"});
    y->guncelle();
    EXPECT_EQ(tablo->secili(), gosterilen[i + 1]) << i;
  }
  ust.destroy();
}

// Yeniden yüklemede seçili satır listede kaldıysa seçili kalır ve şeridi yeniden okunur (yeri başka
// yerde değişti); listeden düştüyse (başka yerde teslim edildi) şerit boşalır, eylemlerin seçimi yok.
TEST_F(AskilarGuiTest, YenidenYuklemedeSecimKalirYaDaSeritBosalir) {
  const auto a = poset({.recete_no = "A1", .yer = "1", .hasta = "Ayşe Yılmaz"});
  poset({.recete_no = "B1", .yer = "2", .hasta = "Veli Can"});
  ac({std::string("askida"), false});
  auto serit = [&] {
    std::vector<std::string> r;
    std::function<void(const tk::Widget&)> gez = [&](const tk::Widget& w) {
      for (const auto& c : w.winfo_children()) {
        if (c.winfo_class() == "Label" && c.winfo_ismapped()) r.push_back(c.al("-text").metin());
        gez(c);
      }
    };
    gez(sayfa->detay());
    return r;
  };
  auto var = [&](const std::string& t) {
    const auto r = serit();
    return std::find(r.begin(), r.end(), t) != r.end();
  };
  sayfa->tablo().komut("selection", {"set", tk::Obj::liste({tk::Obj(std::to_string(a))})});
  y->guncelle();
  okumayi_bekle();
  ASSERT_EQ(sayfa->detay_ad().al("-text").metin(), "Ayşe Yılmaz");
  ASSERT_TRUE(var("1"));

  calistir("UPDATE askiler SET aski_yeri='7' WHERE id=?", {a});
  sayfa->yukle();
  okumayi_bekle();
  EXPECT_EQ(sayfa->secili(), std::to_string(a));
  EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Ayşe Yılmaz");
  EXPECT_TRUE(var("7"));
  EXPECT_FALSE(var("1"));

  calistir("UPDATE askiler SET durum='teslim' WHERE id=?", {a});
  sayfa->yukle();
  okumayi_bekle();
  EXPECT_EQ(sayfa->secili(), std::nullopt);
  EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Listeden bir kayıt seçin");
  EXPECT_FALSE(var("7"));
}

TEST_F(AskilarGuiTest, BuyukHarfliAdlarAranir) {
  poset({.recete_no = "R1", .yer = "1", .hasta = "EMİNE YILMAZ"});
  poset({.recete_no = "R2", .yer = "2", .hasta = "IŞIK KAYA"});
  poset({.recete_no = "R3", .yer = "3", .hasta = "Ali Veli", .ucret_alindi = 0});
  ac({std::string("askida"), false});
  ASSERT_EQ(satirlar().size(), 3u);
  const std::pair<const char*, std::size_t> aramalar[] = {{"emine", 1}, {"ışık", 1}, {"Işık", 1},
                                                          {"yılmaz", 1}, {"a", 3},   {"zzz", 0}};
  for (auto [metin, n] : aramalar) {
    ara(metin);
    EXPECT_EQ(satirlar().size(), n) << metin;
  }
  EXPECT_EQ(sayfa->cip_sonucu(), "0 kayıt");
  ara("");
  EXPECT_EQ(sayfa->cip_sonucu(), "");
  // Satır renkleri gösterim sırasıyla; ödenmemiş satır kendi tek/çift etiketini alır.
  const auto ilk = satirlar();
  EXPECT_EQ(sayfa->satir(ilk[0])->metin(0), "Ali Veli");
  EXPECT_EQ(sayfa->tablo().komut("item", {ilk[0], "-tags"}).metin(), "odenmedi_cift");
  EXPECT_EQ(sayfa->tablo().komut("item", {ilk[1], "-tags"}).metin(), "tek");
  EXPECT_EQ(sayfa->tablo().komut("item", {ilk[2], "-tags"}).metin(), "cift");
  sayfa->cip("ucret", "0");
  EXPECT_EQ(satirlar().size(), 1u);
  EXPECT_EQ(sayfa->tablo().komut("item", {satirlar()[0], "-tags"}).metin(), "odenmedi_cift");
  EXPECT_EQ(sayfa->tablo().komut("item", {satirlar()[0], "-tags"}).metin(), "odenmedi_cift");
  EXPECT_EQ(sayfa->cip_yazisi("ucret", "0"), "Ücret ✕  1");
  EXPECT_EQ(sayfa->cip_yazisi("gun", "60"), "60 g+  0");
  EXPECT_EQ(sayfa->cip_yazisi("dolu", "1"), "✅ Sadece dolu");
}

TEST_F(AskilarGuiTest, OkunamayanSekmeOncekiSekmeyiKorur) {
  oturum.yonetici = true;
  poset({.recete_no = "R1", .yer = "1"});
  ac({std::string("askida"), false});
  ASSERT_EQ(satirlar().size(), 1u);
  EXPECT_FALSE(gorunur(sayfa->yukleniyor_yazisi()));
  calistir("ALTER TABLE askiler RENAME TO askiler_eski");
  // Okuma işçide düşer (günlüğe yazılır): ekran önceki sekmeye, kendi satırlarıyla döner. Başka
  // poşetlerin sekmesi ("Tümü") okunurken tablo boş ve "Yükleniyor..." der.
  for (const char* sekme : {"yerlesim", "tumu"}) {
    sayfa->tab_ac(sekme);
    if (std::string(sekme) == "tumu") {
      // Yalnızca boşta işler: işçinin (hemen düşen) sonucu henüz işlenmez.
      y->cagir({"update", "idletasks"});
      EXPECT_TRUE(satirlar().empty());
      EXPECT_TRUE(gorunur(sayfa->yukleniyor_yazisi()));
    }
    okumayi_bekle();
    EXPECT_EQ(sayfa->aktif_sekme(), "askida") << sekme;
    EXPECT_EQ(satirlar().size(), 1u) << sekme;
    EXPECT_FALSE(gorunur(sayfa->yukleniyor_yazisi())) << sekme;
    EXPECT_EQ(sayfa->sekme_dugmeleri().at("askida").al("-bg").metin(), ui::T::MAVI);
    EXPECT_EQ(sayfa->sekme_dugmeleri().at(sekme).al("-bg").metin(), ui::T::GRI);
    EXPECT_TRUE(sayfa->tablo().winfo_ismapped());
  }
}

// Başka poşetlerin sekmesine geçilince eldeki çok satır okuma sürerken bellekte kalmaz (iki okuma
// birlikte sürecin tepesiydi); yeni sekmenin satırları gelince dolar. Yeni sekme okunamazsa ekran
// önceki sekmeye döner ve onun satırları yeniden okunur; o da okunamazsa tablo boş kalır,
// "Yükleniyor..." demez, sonraki tazeleme satırları getirir.
TEST_F(AskilarGuiTest, CokSatirliSekmedenGecinceSatirlarBirakilirOkunamazsaOncekiYenidenOkunur) {
  oturum.yonetici = true;
  poset({.recete_no = "A1", .yer = "1"});
  teslim_posetleri(5300, 97);
  ac({std::string("tumu"), false});
  ASSERT_EQ(sayfa->satirlar().size(), 5301u);
  sayfa->tab_ac("teslim");
  EXPECT_TRUE(sayfa->satirlar().empty());
  // Yalnızca boşta işler: işçinin sonucu henüz işlenmez.
  y->cagir({"update", "idletasks"});
  EXPECT_TRUE(gorunur(sayfa->yukleniyor_yazisi()));
  okumayi_bekle();
  ASSERT_EQ(sayfa->aktif_sekme(), "teslim");
  EXPECT_EQ(sayfa->satirlar().size(), 5300u);
  EXPECT_EQ(sayfa->gosterilen_sayisi(), 5300u);
  EXPECT_FALSE(gorunur(sayfa->yukleniyor_yazisi()));

  // Okunamayan sekme: ekran önceki sekmeye döner, onun satırları yeniden okunur; o da okunamaz:
  // tablo boş, "Yükleniyor..." yok, çipler yalın. Dosya düzelince tazeleme satırları getirir.
  calistir("ALTER TABLE askiler RENAME TO askiler_eski");
  sayfa->tab_ac("askida");
  EXPECT_TRUE(sayfa->satirlar().empty());
  okumayi_bekle();
  EXPECT_EQ(sayfa->aktif_sekme(), "teslim");
  EXPECT_EQ(sayfa->sekme_dugmeleri().at("teslim").al("-bg").metin(), ui::T::MAVI);
  EXPECT_TRUE(sayfa->satirlar().empty());
  EXPECT_EQ(sayfa->gosterilen_sayisi(), 0u);
  EXPECT_FALSE(gorunur(sayfa->yukleniyor_yazisi()));
  EXPECT_EQ(sayfa->cip_yazisi("gun", "10"), "10 g+");
  calistir("ALTER TABLE askiler_eski RENAME TO askiler");
  sayfa->yenile_arkada();
  okumayi_bekle();
  EXPECT_EQ(sayfa->aktif_sekme(), "teslim");
  EXPECT_EQ(sayfa->gosterilen_sayisi(), 5300u);
  EXPECT_EQ(sayfa->cip_yazisi("gun", "10"), "10 g+  5300");
}

// Karta sığmayan uzun ad 24 harfinden fazlasını yitirmez: ikinci satıra kayar, kartın içinde ve
// ücret çipinin üstünde kalır; sığan ad olduğu gibi, tek satırda.
TEST_F(AskilarGuiTest, PanoKartindaSigmayanAdAltSatiraKayar) {
  const auto uzun = poset({.recete_no = "R1", .yer = "1", .hasta = "ÇAĞLAYANGİL KÜÇÜKMEHMETOĞLU"});
  const auto kisa = poset({.recete_no = "R2", .yer = "2", .hasta = "Ali Kaya"});
  ac();
  ASSERT_EQ(sayfa->aktif_sekme(), "yerlesim");
  y->guncelle();
  const std::string cv = sayfa->kart_tuvali().yol();
  auto oge = [&](std::int64_t id, const char* rol) {
    return sayfa->kart_kutulari().at(std::to_string(id)).front() + "&&" + rol;
  };
  auto kutu = [&](const std::string& o) {
    std::vector<long long> v;
    for (const auto& b : y->cagir({cv, "bbox", o}).ogeler()) v.push_back(b.tamsayi());
    return v;
  };
  EXPECT_EQ(y->cagir({cv, "itemcget", oge(uzun, "ad"), "-text"}).metin(), "ÇAĞLAYANGİL KÜÇÜKMEHMETO");
  const auto ad = kutu(oge(uzun, "ad")), kenar = kutu(oge(uzun, "kenar")), cip = kutu(oge(uzun, "cip"));
  const auto kisa_ad = kutu(oge(kisa, "ad"));
  ASSERT_EQ(ad.size(), 4u);
  ASSERT_EQ(kenar.size(), 4u);
  ASSERT_EQ(cip.size(), 4u);
  ASSERT_EQ(kisa_ad.size(), 4u);
  EXPECT_LE(ad[2], kenar[2]);
  EXPECT_LE(ad[3], cip[1]);
  EXPECT_GT(ad[3] - ad[1], kisa_ad[3] - kisa_ad[1]);  // iki satır
  EXPECT_EQ(y->cagir({cv, "itemcget", oge(kisa, "ad"), "-text"}).metin(), "Ali Kaya");
}

TEST_F(AskilarGuiTest, PanoKartlariYenidenKullanirBolunmusPosetIkiYerde) {
  const auto bolunmus = poset({.recete_no = "R1", .yer = "1", .soguk = "Buzdolabı", .hasta = "Ayşe Kaya"});
  const auto tek = poset({.recete_no = "R2", .yer = "2", .hasta = "Mehmet Demir"});
  ac();
  ASSERT_EQ(sayfa->aktif_sekme(), "yerlesim");
  const std::string b = std::to_string(bolunmus);
  ASSERT_EQ(sayfa->kart_kutulari().at(b).size(), 2u);
  EXPECT_EQ(sayfa->kart_kutulari().at(std::to_string(tek)).size(), 1u);
  EXPECT_EQ(sayfa->pano().sira.front(), b);  // özel yerler önce: buzdolabındaki kartı

  const std::string cv = sayfa->kart_tuvali().yol();
  auto ogeler = [&] { return y->cagir({cv, "find", "all"}).metinler(); };
  const auto once = ogeler();
  const int kurulum = sayfa->kart_kurulumu(), yerlestirme = sayfa->yerlestirme();
  sayfa->kartlari_ciz();
  sayfa->kartlari_ciz();
  EXPECT_EQ(ogeler(), once);
  EXPECT_EQ(sayfa->kart_kurulumu(), kurulum);
  EXPECT_EQ(sayfa->yerlestirme(), yerlestirme);

  // Bir karta tık (adının üstüne) kaydı seçer: tablonun seçimi ve iki kartın ikisi de vurgulu.
  auto oge = [&](const std::string& kart, const char* rol) { return kart + "&&" + rol; };
  auto kenar = [&](const std::string& kart) {
    return y->cagir({cv, "itemcget", oge(kart, "kenar"), "-width"}).ondalik();
  };
  const std::string k = sayfa->kart_kutulari().at(std::to_string(tek)).front();
  y->guncelle();
  ASSERT_TRUE(morvadelin::test::tuvalde_tikla(*y, cv, oge(k, "ad")));
  y->guncelle();
  EXPECT_EQ(sayfa->secili(), std::to_string(tek));
  EXPECT_EQ(kenar(k), 2.0);
  EXPECT_EQ(sayfa->kart_kutulari().at(std::to_string(tek)).size(), 1u);
  for (const auto& kart : std::vector<std::string>(sayfa->kart_kutulari().at(b))) EXPECT_EQ(kenar(kart), 1.0);
  EXPECT_EQ(tk::Widget(*y, cv).al("-cursor").metin(), "hand2");  // imleç bir poşet kartının üstünde
  sayfa->kart_sec(b);
  for (const auto& kart : std::vector<std::string>(sayfa->kart_kutulari().at(b))) {
    EXPECT_EQ(kenar(kart), 2.0);
    EXPECT_EQ(y->cagir({cv, "itemcget", oge(kart, "zemin"), "-fill"}).metin(), ui::R("#D2E6FA", "#1F4A6E"));
    // Ücret çipi seçili kartta da gri kalır.
    EXPECT_EQ(y->cagir({cv, "itemcget", oge(kart, "cip"), "-fill"}).metin(), ui::T::GRI);
  }
  EXPECT_EQ(kenar(k), 1.0);
  // Çift tık seçer ve düzenlemeyi açar.
  ASSERT_TRUE(morvadelin::test::tuvalde_tikla(*y, cv, oge(k, "tutar"), true));
  y->guncelle();
  EXPECT_EQ(sayfa->secili(), std::to_string(tek));
  ASSERT_FALSE(eylemler.cagrilar.empty());
  EXPECT_EQ(eylemler.cagrilar.back(), "duzenle:" + std::to_string(tek));
  // Değişen poşetin kartı yeniden kurulur, ötekiler yerinde kalır.
  calistir("UPDATE askiler SET hasta_adi='Ayşe Kaya Demir' WHERE id=?", {bolunmus});
  sayfa->yukle();
  okumayi_bekle();
  EXPECT_EQ(sayfa->kart_kurulumu(), kurulum + 2);
  EXPECT_EQ(sayfa->kart_kutulari().at(std::to_string(tek)).front(), k);
  goruntu("aski_yerlesim_acik");
}

// Başka bir terminal veritabanını kilitliyken terminaller arası tazeleme ve "Yenile" düğmesi olay
// döngüsünü bekletmez: tablo eskisiyle kalır; kilit kalkınca değişen satır gelir, seçim ve kaydırma
// yerinde kalır.
TEST_F(AskilarGuiTest, ArkadanTazelemeKilidiBeklemezSecimVeKaydirmaKalir) {
  y->cagir({"wm", "geometry", ".", "900x500+0+0"});
  const std::vector<std::int64_t> idler = numarali_posetler(1, 80);
  ui::KurucuIstegi istek;
  istek.sekme = "askida";
  ac(istek);
  auto& tv = sayfa->tablo();
  ASSERT_EQ(satirlar().size(), 80u);
  const std::string secilen = std::to_string(idler[60]);
  tv.komut("selection", {"set", secilen});
  // Seçimin ayrıntı şeridi işçide okunur: okuma sürerken sqlite3'ün BEGIN EXCLUSIVE'i beklemeden
  // "database is locked" ile düşer, değişiklik kilitsiz yazılırdı.
  y->guncelle();
  okumayi_bekle();
  ASSERT_EQ(sayfa->detay_ad().al("-text").metin(), "Hasta 61");
  const std::string ust = ortaya_kaydir();
  ASSERT_NE(ust, "0.0");
  const std::string yenile = bul("Label", "⟳   Yenile", sayfa->widget().yol());
  ASSERT_FALSE(yenile.empty());

  // Önce terminaller arası tazeleme, sonra "Yenile" düğmesi: ikisi de kilitte beklemez. Değişen satır
  // Türk abecesiyle sıralanır: Ç, H'den önce (bayt sırasında sonda olurdu), Ü sonra.
  for (const char* ad : {"Çağrı Hasta", "Ülkü Hasta"}) {
    SCOPED_TRACE(ad);
    IkinciTerminal oteki(db());
    ASSERT_TRUE(oteki.calistir(std::string("BEGIN EXCLUSIVE;\nUPDATE askiler SET hasta_adi='") + ad + "' WHERE id=" +
                                   std::to_string(idler[3]) + ";",
                               "kilitli"));
    int tik = 0;
    y->after(5, [&] { ++tik; });
    const bool ilk = std::string(ad) == "Çağrı Hasta";
    if (ilk)
      sayfa->yenile_arkada();
    else
      y->cagir({"event", "generate", yenile, "<ButtonPress-1>"});
    EXPECT_TRUE(bekle([&] { return tik > 0; }, 5000));  // olay döngüsü kilitte dönüyor
    EXPECT_TRUE(sayfa->okunuyor());
    EXPECT_FALSE(satirda(ad));
    ASSERT_TRUE(oteki.calistir("COMMIT;", "yazildi"));
    EXPECT_TRUE(bekle([&] { return satirda(ad); }, 20000));
    okumayi_bekle();
    EXPECT_EQ(tv.komut("selection").metinler(), std::vector<std::string>{secilen});
    EXPECT_EQ(tv.komut("yview").ogeler().at(0).metin(), ust);
    ASSERT_EQ(satirlar().size(), 80u);
    EXPECT_EQ(ilk ? satirlar().front() : satirlar().back(), std::to_string(idler[3]));
  }
}

// Parçalı okunacak kadar büyük "Tümü"de yazmadan sonraki yeniden yükleme ana iş parçacığında okumaz:
// yukle hemen döner, tablo o an eski satırlarını gösterir; arkadaki okuma gelince değişen satır
// görünür, seçim yerinde kalır. Küçük sekmede yeniden yükleme eskisi gibi hemen görünür.
TEST_F(AskilarGuiTest, BuyukTumuYazmadanSonraArkadaOkunurSecimYerinde) {
  oturum.yonetici = true;  // "Tümü" yöneticinin sekmesi
  const auto n = static_cast<std::int64_t>(core::esik::PARCALI_OKUMA_POSETI);
  calistir("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?)\n"
           "INSERT INTO askiler(recete_no, hasta_adi, durum, aski_yeri) SELECT 'R' || i, 'Hasta ' || i, 'teslim', ''"
           " FROM s",
           {n});
  const std::string ilk = std::to_string(tek_deger("SELECT min(id) FROM askiler").tam());
  const std::string son = std::to_string(tek_deger("SELECT max(id) FROM askiler").tam());
  ac({std::string("tumu"), false});
  ASSERT_EQ(sayfa->satirlar().size(), static_cast<std::size_t>(n));
  ASSERT_TRUE(sayfa->tablo_sec(son, false));
  for (const char* ad : {"Yeni Ad", "Daha Yeni Ad"}) {
    SCOPED_TRACE(ad);
    calistir("UPDATE askiler SET hasta_adi=? WHERE id=?", {std::string(ad), std::stoll(ilk)});
    sayfa->yukle();
    EXPECT_TRUE(sayfa->okunuyor());
    EXPECT_NE(sayfa->satir(ilk)->metin(0), ad);
    okumayi_bekle();
    ASSERT_NE(sayfa->satir(ilk), nullptr);
    EXPECT_EQ(sayfa->satir(ilk)->metin(0), ad);
    EXPECT_EQ(sayfa->secili(), std::optional<std::string>(son));
  }
  sekme("askida");
  const auto id = poset({.recete_no = "K1", .yer = "1", .hasta = "Küçük Sekme"});
  sayfa->yukle();
  EXPECT_NE(sayfa->satir(std::to_string(id)), nullptr);
}

// Başka terminal kilidi tutarken sayfa kapanır: ayrıntı şeridinin ve yenilemenin işçileri kilitte
// bekler. Sayfa hemen gider, işçiler ona dokunmaz; kapanış onları bekler, kilit bırakılınca biterler
// (beklenmeseler testin yolları ve günlüğü onlardan önce yıkılırdı).
TEST_F(AskilarGuiTest, KapanirkenKilitteBekleyenIsleriSayfadanSonraBiterKapanisBekler) {
  std::vector<std::int64_t> idler;
  for (int i = 1; i <= 3; ++i)
    idler.push_back(poset({.recete_no = "R" + std::to_string(i), .yer = std::to_string(i)}));
  ac({std::string("askida"), false});
  ASSERT_TRUE(core::arka_isleri_bekle(std::chrono::seconds(20)));
  {
    IkinciTerminal oteki(db());
    ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;", "kilitli"));
    sayfa->tablo().komut("selection", {"set", std::to_string(idler[1])});
    y->guncelle();
    sayfa->yenile_arkada();
    ASSERT_TRUE(sayfa->okunuyor());
    std::weak_ptr<AskilarSayfasi> zayif = sayfa;
    const tk::Widget w = s->widget();
    sayfa.reset();
    s.reset();
    w.destroy();
    y->guncelle();
    EXPECT_TRUE(zayif.expired());
    EXPECT_FALSE(core::arka_isleri_bekle(std::chrono::milliseconds(100)));  // kilitteler
    ASSERT_TRUE(oteki.calistir("COMMIT;", "birakti"));
  }
  EXPECT_TRUE(core::arka_isleri_bekle(std::chrono::seconds(20)));
  olaylari_isle();
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Sayfanın ilk yüklemesi işçide: başka terminal kilidi tutarken sayfa beklemeden kurulur, istenen
// sekme seçili görünür, satırları kilit bırakılınca gelir. Satırlar gelmeden yazılan arama onlara da
// uygulanır.
TEST_F(AskilarGuiTest, IlkYuklemeKilitteBeklemezSatirlarGelinceDolarAramaUygulanir) {
  const char* adlar[] = {"Ayşe Yılmaz", "Mehmet Kaya", "Ayşe Demir", "Fatma Şahin", "Ali Çelik", "Zeynep Ayşegül"};
  std::vector<std::int64_t> idler;
  for (int i = 0; i < 6; ++i)
    idler.push_back(poset({.recete_no = "R" + std::to_string(i), .yer = std::to_string(i + 1), .hasta = adlar[i]}));
  poset({.recete_no = "T1", .durum = "teslim", .hasta = "Ayşe Teslim"});
  IkinciTerminal oteki(db());
  ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;\nUPDATE askiler SET hasta_adi='Ayşe Kilitte' WHERE id=" +
                                 std::to_string(idler[1]) + ";",
                             "kilitli"));
  kur({std::string("askida"), false});
  y->guncelle();
  EXPECT_TRUE(sayfa->okunuyor());
  EXPECT_EQ(sayfa->aktif_sekme(), "askida");
  EXPECT_EQ(sayfa->sekme_dugmeleri().at("askida").al("-bg").metin(), ui::T::MAVI);
  EXPECT_TRUE(gorunur(sayfa->tablo()));
  EXPECT_TRUE(satirlar().empty());
  ara("ayşe");
  ASSERT_TRUE(oteki.calistir("COMMIT;", "yazildi"));
  ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000));
  y->guncelle();
  std::vector<std::string> gorunen;
  for (const auto& iid : satirlar()) gorunen.emplace_back(sayfa->satir(iid)->metin(0));
  std::sort(gorunen.begin(), gorunen.end());
  EXPECT_EQ(gorunen, (std::vector<std::string>{"Ayşe Demir", "Ayşe Kilitte", "Ayşe Yılmaz", "Zeynep Ayşegül"}));
  EXPECT_EQ(sekme_yazisi("askida"), "Askıdakiler  6");
  EXPECT_EQ(sekme_yazisi("tumu"), "Tümü  7");
}

// Başka bir süreç (gerçek sqlite3) BEGIN EXCLUSIVE tutarken satır seçimi (ayrıntı şeridi), sekme
// tıklaması ve doluluk şeridi sayfayı bekletmez: seçim ve tıklanan sekme hemen görünür, iki şerit
// eskisiyle kalır, olay döngüsü çalışır; tablo önceki sekmenin satırlarını göstermez, boştur ve
// "Yükleniyor..." der. Kilit kalkınca satırlar, sekme sayıları, doluluk şeridi ve seçili poşetin
// şeridi yeni değerleriyle gelir, seçim yerine döner.
TEST_F(AskilarGuiTest, KilitteSeritlerVeSekmeTiklamasiBeklemez) {
  oturum.yonetici = true;
  const auto a = poset({.recete_no = "A1", .yer = "3", .hasta = "Ayşe Yılmaz"});
  poset({.recete_no = "B1", .yer = "4", .hasta = "Veli Can"});
  poset({.recete_no = "T1", .durum = "teslim", .hasta = "Teslim Hasta"});
  ac({std::string("tumu"), false});
  ASSERT_EQ(satirlar().size(), 3u);
  const auto ilk_serit = serit_yazilari();
  ASSERT_FALSE(ilk_serit.empty());
  const std::string secilen = std::to_string(a);

  IkinciTerminal oteki(db());
  ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;\nUPDATE askiler SET hasta_adi='Ayşe Kilitte', aski_yeri='Buzdolabı' "
                             "WHERE id=" + secilen + ";\nUPDATE askiler SET durum='teslim' WHERE recete_no='B1';",
                             "kilitli"));
  sayfa->tablo().komut("selection", {"set", secilen});
  y->guncelle();
  EXPECT_EQ(sayfa->secili(), secilen);
  EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Listeden bir kayıt seçin");
  sayfa->sekme_dugmeleri().at("askida").komut("invoke");
  y->guncelle();
  EXPECT_EQ(sayfa->aktif_sekme(), "askida");
  EXPECT_EQ(sayfa->sekme_dugmeleri().at("askida").al("-bg").metin(), ui::T::MAVI);
  EXPECT_TRUE(gorunur(sayfa->doluluk_seridi()));
  EXPECT_TRUE(satirlar().empty());
  EXPECT_TRUE(gorunur(sayfa->yukleniyor_yazisi()));
  EXPECT_EQ(serit_yazilari(), ilk_serit);
  EXPECT_EQ(sekme_yazisi("askida"), "Askıdakiler  2");
  // Sayfa beklemiyor: kilit sürerken zamanlayıcılar işler, okumalar sürüyor.
  bool isledi = false;
  sayfa->widget().after(20, [&] { isledi = true; });
  EXPECT_TRUE(bekle([&] { return isledi; }, 5000));
  EXPECT_TRUE(sayfa->okunuyor());
  EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Listeden bir kayıt seçin");

  ASSERT_TRUE(oteki.calistir("COMMIT;", "yazildi"));
  okumayi_bekle();
  EXPECT_EQ(satirlar(), std::vector<std::string>{secilen});
  EXPECT_FALSE(gorunur(sayfa->yukleniyor_yazisi()));
  EXPECT_EQ(sekme_yazisi("askida"), "Askıdakiler  1");
  EXPECT_EQ(sekme_yazisi("teslim"), "Teslim Edilenler  2");
  const auto serit = serit_yazilari();
  EXPECT_NE(serit, ilk_serit);
  EXPECT_EQ(std::vector<std::string>(serit.begin(), serit.begin() + std::min<std::size_t>(2, serit.size())),
            (std::vector<std::string>{"DOLU ASKILAR", "1 poşet"}));
  EXPECT_EQ(sayfa->secili(), secilen);
  EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Ayşe Kilitte");
}

// Çipler yalnızca gösterilen sekmenin sayılarını gösterir: başka poşetlerin sekmesine geçilince,
// satırları okunurken (başka terminal kilidi tutuyor) yalın adlar; satırlar gelince o sekmenin kendi
// sayıları. Okunamayan sekmeden dönülünce yine eldeki satırlarınkiler.
TEST_F(AskilarGuiTest, CiplerBaskaSekmeninSayilariniGostermez) {
  oturum.yonetici = true;
  poset({.recete_no = "A1", .yer = "1", .hasta = "Ayşe Yılmaz", .ucret_alindi = 0});
  poset({.recete_no = "A2", .yer = "2", .hasta = "Veli Can", .ucret_alindi = 1});
  for (int i = 0; i < 3; ++i)
    poset({.recete_no = "T" + std::to_string(i), .durum = "teslim", .hasta = "Teslim Hasta", .ucret_alindi = 1});
  ac({std::string("tumu"), false});
  ASSERT_EQ(satirlar().size(), 5u);
  ASSERT_EQ(sayfa->cip_yazisi("ucret", "1"), "Ücret ✓  4");
  ASSERT_TRUE(core::arka_isleri_bekle(std::chrono::seconds(20)));
  struct Durum {
    const char* sekme;
    std::string ucret0, ucret1;
  };
  const Durum durumlar[] = {{"askida", "Ücret ✕  1", "Ücret ✓  1"}, {"tumu", "Ücret ✕  1", "Ücret ✓  4"},
                            {"teslim", "Ücret ✕  0", "Ücret ✓  3"}};
  for (const auto& d : durumlar) {
    IkinciTerminal oteki(db());
    ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;", "kilitli"));
    sayfa->sekme_dugmeleri().at(d.sekme).komut("invoke");
    y->guncelle();
    EXPECT_TRUE(sayfa->okunuyor()) << d.sekme;
    EXPECT_EQ(sayfa->cip_yazisi("ucret", "0"), "Ücret ✕") << d.sekme;
    EXPECT_EQ(sayfa->cip_yazisi("ucret", "1"), "Ücret ✓") << d.sekme;
    EXPECT_EQ(sayfa->cip_yazisi("gun", "10"), "10 g+") << d.sekme;
    if (std::string(d.sekme) == "teslim") goruntu("aski_cipler_okunurken");
    ASSERT_TRUE(oteki.calistir("COMMIT;", "bitti"));
    okumayi_bekle();
    EXPECT_EQ(sayfa->cip_yazisi("ucret", "0"), d.ucret0) << d.sekme;
    EXPECT_EQ(sayfa->cip_yazisi("ucret", "1"), d.ucret1) << d.sekme;
    ASSERT_TRUE(core::arka_isleri_bekle(std::chrono::seconds(20)));
  }
  calistir("ALTER TABLE askiler RENAME TO askiler_eski");
  sayfa->tab_ac("askida");
  okumayi_bekle();
  EXPECT_EQ(sayfa->aktif_sekme(), "teslim");
  EXPECT_EQ(sayfa->cip_yazisi("ucret", "1"), "Ücret ✓  3");
}

// Kayıt eylemlerinden sonraki yenileme (yukle ve sekme sayıları) başka terminal kilidi tutarken
// beklemez: çağrı hemen döner, satırlar eskisiyle kalır; kilit kalkınca değişen satır gelir, seçim ve
// kaydırma yerinde kalır.
TEST_F(AskilarGuiTest, YazimdanSonrakiYenilemeKilitteBeklemez) {
  y->cagir({"wm", "geometry", ".", "900x500+0+0"});
  const std::vector<std::int64_t> idler = numarali_posetler(1, 60);
  ac({std::string("askida"), false});
  auto& tv = sayfa->tablo();
  const std::string secilen = std::to_string(idler[40]);
  tv.komut("selection", {"set", secilen});
  y->guncelle();
  okumayi_bekle();
  const std::string ust = ortaya_kaydir();
  ASSERT_NE(ust, "0.0");
  // sqlite3 kilidi beklemeden alır: sayfanın okumaları bitmiş olmalı.
  ASSERT_TRUE(core::arka_isleri_bekle(std::chrono::seconds(20)));
  IkinciTerminal oteki(db());
  ASSERT_TRUE(oteki.calistir(
      "BEGIN EXCLUSIVE;\nUPDATE askiler SET hasta_adi='Ayşe Kilitte' WHERE id=" + std::to_string(idler[2]) + ";",
      "kilitli"));
  sayfa->yukle();  // kayıt eylemlerinin işi bitince çağırdığı
  EXPECT_TRUE(sayfa->okunuyor());
  EXPECT_FALSE(satirda("Ayşe Kilitte"));
  EXPECT_EQ(sekme_yazisi("askida"), "Askıdakiler  60");
  ASSERT_TRUE(oteki.calistir("COMMIT;", "yazildi"));
  okumayi_bekle();
  EXPECT_TRUE(satirda("Ayşe Kilitte"));
  EXPECT_EQ(satirlar().size(), 60u);
  EXPECT_EQ(tv.komut("selection").metinler(), std::vector<std::string>{secilen});
  EXPECT_EQ(tv.komut("yview").ogeler().at(0).metin(), ust);
}

// İlk yüklemenin satırları gelmeden başka sekmeye tıklanırsa tıklanan sekme kalır: geç gelen ilk
// okuma (raf panosu) tablonun yerine panoyu geri getirmez.
TEST_F(AskilarGuiTest, IlkSatirlarGelmedenSekmeTiklanirsaTiklananKalir) {
  poset({.recete_no = "A1", .yer = "1", .hasta = "Bir Hasta"});
  poset({.recete_no = "A2", .yer = "2", .hasta = "Iki Hasta"});
  kur();
  EXPECT_EQ(sayfa->aktif_sekme(), "yerlesim");
  sayfa->sekme_dugmeleri().at("askida").komut("invoke");
  ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000));
  y->guncelle();
  EXPECT_EQ(sayfa->aktif_sekme(), "askida");
  EXPECT_EQ(satirlar().size(), 2u);
  EXPECT_TRUE(gorunur(sayfa->tablo()));
  EXPECT_FALSE(gorunur(sayfa->kart_tuvali()));
}

// Tazeleme yalnızca değişeni işler: değişmeyen satırların öğeleri yerinde kalır (teste konan işaret
// etiketi durur); adı değişip sırası kayan, teslim edilen, silinen ve yeni gelen poşetlerden sonra,
// sekme gidip gelince de tablo (sıra, değerler, tek/çift etiketleri) baştan kurulanla aynıdır.
TEST_F(AskilarGuiTest, TazelemeYalnizDegisenSatirlariIslerTabloBastanKurulanlaAyni) {
  std::vector<std::int64_t> idler = numarali_posetler(10, 49);
  for (int i = 0; i < 3; ++i) poset({.recete_no = "T" + std::to_string(i), .durum = "teslim", .hasta = "Teslim Hasta"});
  const ui::KurucuIstegi askida{std::string("askida"), false};
  ac(askida);
  sayfa->tablo().komut("tag", {"add", "isaret", tk::Obj::liste(satirlar())});
  calistir("UPDATE askiler SET hasta_adi='Aaa Başa Geçen' WHERE id=?", {idler[20]});
  calistir("UPDATE askiler SET durum='teslim' WHERE id=?", {idler[3]});
  calistir("DELETE FROM askiler WHERE id=?", {idler[7]});
  const auto yeni = poset({.recete_no = "YENI", .yer = "60", .hasta = "Hasta 15 Yeni"});
  const int once = sayfa->yukleme_sayisi();
  sayfa->yenile_arkada();
  ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() > once; }, 20000));
  auto etiketler = [&](const std::string& iid) { return sayfa->tablo().komut("item", {iid, "-tags"}).metinler(); };
  auto durum = [&] {
    std::vector<std::string> r;
    for (const auto& iid : satirlar()) {
      std::string satir = iid;
      for (const auto& d : sayfa->tablo().komut("item", {iid, "-values"}).metinler()) satir += "|" + d;
      for (const auto& e : etiketler(iid))
        if (e != "isaret") satir += "|#" + e;
      r.push_back(satir);
    }
    return r;
  };
  const std::set<std::string> degisen = {std::to_string(idler[20]), std::to_string(yeni)};
  for (const auto& iid : satirlar()) {
    if (degisen.count(iid)) continue;
    const auto e = etiketler(iid);
    EXPECT_NE(std::find(e.begin(), e.end(), "isaret"), e.end()) << iid << " yeniden kuruldu";
  }
  // Değişmeyen satırlar da yeni okumanın havuzundan: eski okumanın havuzu birkaç satır için yaşamaz.
  std::set<const void*> havuzlar;
  for (const auto& iid : satirlar()) havuzlar.insert(sayfa->satir(iid)->havuz.get());
  EXPECT_EQ(havuzlar.size(), 1u);
  const auto tazelenen = durum();
  ASSERT_EQ(tazelenen.size(), 39u);
  EXPECT_EQ(tazelenen.front().rfind(std::to_string(idler[20]) + "|Aaa Başa Geçen|", 0), 0u) << tazelenen.front();
  sayfa->tab_ac("yerlesim");
  okumayi_bekle();
  sayfa->tab_ac("askida");
  okumayi_bekle();
  EXPECT_EQ(durum(), tazelenen);

  const tk::Widget eski = s->widget();
  sayfa.reset();
  s.reset();
  if (eski.winfo_exists()) eski.destroy();
  ac(askida);
  EXPECT_EQ(durum(), tazelenen);
}

// Yüzlerce poşetlik "Askıdakiler" de sanal çizilir: treeview yalnızca görünen satırları tutar. Başka
// terminalin kaydettiği, teslim ettiği ve adını değiştirdiği poşetlerden sonra yerinde tazelenen
// tablo, tam doldurulmuş (sanal olmayan) baştan kurulmuş bir sayfayla aynı satırları aynı sırayla
// gösterir; görünen satırlar da o sıranın başıdır.
TEST_F(AskilarGuiTest, YuzlerceSatirSanalTazelenirTamTabloylaAyni) {
  y->cagir({"wm", "geometry", ".", "1100x700+0+0"});
  calistir("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)\n"
           "INSERT INTO askiler(recete_no, hasta_adi, durum, koyma_zamani, aski_yeri, ucret_alindi)\n"
           "SELECT 'R' || i, 'Hasta ' || (i % 53), 'askida', '2024-03-01 10:00:00', CAST(i % 40 + 1 AS TEXT), i % 2 FROM n");
  const ui::KurucuIstegi askida{std::string("askida"), false};
  ac(askida);
  ASSERT_EQ(sayfa->gosterilen_sayisi(), 600u);
  EXPECT_TRUE(sayfa->sanal_mi());
  EXPECT_LT(satirlar().size(), 100u);
  calistir("UPDATE askiler SET hasta_adi='Aaa Başa Geçen' WHERE recete_no='R300'");
  calistir("UPDATE askiler SET durum='teslim' WHERE recete_no='R5'");
  poset({.recete_no = "YENI", .yer = "7", .hasta = "Yeni Gelen"});
  const int once = sayfa->yukleme_sayisi();
  sayfa->yenile_arkada();
  ASSERT_TRUE(bekle([&] { return sayfa->yukleme_sayisi() > once; }, 20000));
  ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000));
  y->guncelle();
  EXPECT_TRUE(sayfa->sanal_mi());
  EXPECT_LT(satirlar().size(), 100u);
  const auto tazelenen = sayfa->gosterilen_satirlar();
  ASSERT_EQ(tazelenen.size(), 600u);
  // Kullanıcının gördüğü: treeview'da çizilen satırlar tazelenen sıranın başı.
  std::vector<std::string> gorunen;
  for (const auto& iid : satirlar())
    if (!sayfa->tablo().komut("bbox", {iid}).metin().empty())
      gorunen.push_back(iid + "|" + sayfa->tablo().komut("item", {iid, "-values"}).metin());
  ASSERT_FALSE(gorunen.empty());
  for (std::size_t i = 0; i < gorunen.size(); ++i)
    EXPECT_EQ(tazelenen[i].substr(0, tazelenen[i].rfind("|#")), gorunen[i]) << i;
  // Aynı sekme, eşiksiz (bütün satırlar treeview'da) baştan kurulan ikinci sayfada.
  auto s2 = ui::Sayfa::olustur(tk::Widget::kok(*y), *uyg, "aski2", "Askı Kayıtları", {{"-bg", tk::Obj(ui::T::ZEMIN)}});
  auto p2 = AskilarSayfasi::kur(*s2, *h, eylemler, askida);
  p2->sanal_esigi(static_cast<std::size_t>(-1));
  ASSERT_TRUE(bekle([&] { return !p2->okunuyor(); }, 20000));
  p2->yukle("askida");  // eşik ilk okumadan sonra kondu
  ASSERT_TRUE(bekle([&] { return !p2->okunuyor(); }, 20000));
  y->guncelle();
  EXPECT_FALSE(p2->sanal_mi());
  EXPECT_EQ(p2->gosterilen_satirlar(), tazelenen);
  const tk::Widget w = s2->widget();
  p2.reset();
  s2.reset();
  if (w.winfo_exists()) w.destroy();
}

// Çok satırlı tablo yalnızca görünen satırları tutar, sekme değişince yüz binlerce öğe silinmez:
// "Tümü" → "Askıdakiler" → "Tümü", arada başka terminal yazdıktan ve aramayla da; her adımda
// gösterilen satırlar (sıra, değerler, etiketler ve renkleri, sütunlar, başlıklar) aynı sekmede
// baştan kurulan sayfanınkiyle aynı, seçim kalan poşette kalır, klavye tabloda kalır.
TEST_F(AskilarGuiTest, BuyukTabloSekmeDegisinceSilinmezBastanKurulanlaAyni) {
  oturum.yonetici = true;
  y->cagir({"wm", "geometry", ".", "1100x700+0+0"});
  std::vector<std::int64_t> askida;
  for (int i = 0; i < 30; ++i)
    askida.push_back(poset({.recete_no = "A" + std::to_string(i), .yer = std::to_string(i + 1),
                            .hasta = "Askıda Hasta " + std::to_string(i % 7), .ucret_alindi = i % 3 == 0 ? 0 : 1}));
  calistir("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5300)\n"
           "INSERT INTO askiler(recete_no, hasta_adi, durum, koyma_zamani, teslim_zamani, teslim_personel)\n"
           "SELECT 'T' || i, 'Teslim Hasta ' || (i % 97), 'teslim', '2024-01-02 10:00:00', '2024-02-03 11:00:00', 'Ali'\n"
           "FROM n");
  auto durum = [&](const AskilarSayfasi& p) {
    const tk::Widget& tv = p.tablo();
    std::vector<std::string> r = {"sütunlar|" + tv.al("-displaycolumns").metin()};
    for (auto k : TUM_KOL) r.push_back("başlık|" + tv.komut("heading", {tk::Obj(k), "-text"}).metin());
    for (const char* e : {"cift", "tek", "teslim", "odenmedi_tek", "odenmedi_cift"})
      r.push_back(std::string("renk|") + e + "|" + tv.komut("tag", {"configure", e, "-background"}).metin() + "|" +
                  tv.komut("tag", {"configure", e, "-foreground"}).metin());
    for (const auto& satir : p.gosterilen_satirlar()) r.push_back(satir);
    return r;
  };
  // Aynı sekmede ve aynı aramayla baştan kurulan ikinci bir sayfa.
  auto bastan = [&](const std::string& sekme, const std::string& arama) {
    auto s2 = ui::Sayfa::olustur(tk::Widget::kok(*y), *uyg, "aski2", "Askı Kayıtları", {{"-bg", tk::Obj(ui::T::ZEMIN)}});
    auto p2 = AskilarSayfasi::kur(*s2, *h, eylemler, {sekme, false});
    p2->arama().komut("insert", {0, arama});
    EXPECT_TRUE(bekle([&] { return !p2->okunuyor(); }, 20000));
    y->guncelle();
    auto r = durum(*p2);
    const tk::Widget w = s2->widget();
    p2.reset();
    s2.reset();
    if (w.winfo_exists()) w.destroy();
    return r;
  };
  // Kullanıcının gördüğü: tablo görünür, penceresinin ve ekranın içinde, ilk satırı çizili.
  auto gorunur = [&](const tk::Widget& tv) {
    y->guncelle();
    if (!tv.winfo_exists() || !y->cagir({"winfo", "viewable", tv.yol()}).mantiksal()) return false;
    auto sayi = [&](const char* ne, const std::string& w) { return y->cagir({"winfo", ne, w}).tamsayi(); };
    const long long x = sayi("rootx", tv.yol()), yy = sayi("rooty", tv.yol());
    const long long px = sayi("rootx", "."), py = sayi("rooty", ".");
    if (x < px || yy < py || x + sayi("width", tv.yol()) > px + sayi("width", ".") ||
        yy + sayi("height", tv.yol()) > py + sayi("height", ".") ||
        x + sayi("width", tv.yol()) > sayi("screenwidth", ".") || yy + sayi("height", tv.yol()) > sayi("screenheight", "."))
      return false;
    const auto ilk = tv.komut("children", {""}).metinler();
    return ilk.empty() || !tv.komut("bbox", {ilk.front()}).metin().empty();
  };

  ac({std::string("tumu"), false});
  ASSERT_EQ(sayfa->gosterilen_sayisi(), 5330u);
  EXPECT_TRUE(sayfa->sanal_mi());
  EXPECT_LT(satirlar().size(), 200u);
  const tk::Widget tumu_tablosu = sayfa->tablo();
  const std::string secilen = std::to_string(askida[4]);
  ASSERT_TRUE(sayfa->tablo_sec(secilen, false));
  sayfa->tablo().focus_set();
  okumayi_bekle();

  sekme("askida");
  ASSERT_EQ(sayfa->aktif_sekme(), "askida");
  EXPECT_EQ(sayfa->tablo().yol(), tumu_tablosu.yol());
  EXPECT_FALSE(sayfa->sanal_mi());
  EXPECT_TRUE(gorunur(sayfa->tablo()));
  EXPECT_EQ(y->cagir({"focus", "-lastfor", "."}).metin(), sayfa->tablo().yol());
  EXPECT_EQ(sayfa->tablo().komut("selection").metinler(), std::vector<std::string>{secilen});
  EXPECT_EQ(sayfa->detay_numara().al("-text").metin().find("A4") != std::string::npos, true)
      << sayfa->detay_numara().al("-text").metin();
  const auto askida_durumu = durum(*sayfa);
  EXPECT_EQ(askida_durumu, bastan("askida", ""));

  // Başka terminal: seçili poşeti teslim eder, bir adı değiştirir, yeni bir poşet koyar.
  IkinciTerminal oteki(db());
  ASSERT_TRUE(oteki.calistir("UPDATE askiler SET durum='teslim', teslim_zamani='2024-03-01 09:00:00' WHERE id=" + secilen +
                                 ";\nUPDATE askiler SET hasta_adi='Aaa Öne Geçen' WHERE recete_no='T77';\n"
                                 "INSERT INTO askiler(recete_no, hasta_adi, durum, koyma_zamani) VALUES "
                                 "('YENI', 'Yeni Gelen', 'askida', '2024-05-05 12:00:00');",
                             "yazildi"));
  sekme("tumu");
  ASSERT_EQ(sayfa->aktif_sekme(), "tumu");
  EXPECT_TRUE(gorunur(sayfa->tablo()));
  EXPECT_EQ(sayfa->gosterilen_sayisi(), 5331u);
  EXPECT_TRUE(sayfa->sanal_mi());
  EXPECT_EQ(durum(*sayfa), bastan("tumu", ""));
  EXPECT_EQ(satirlar().front(), std::to_string(deger("SELECT id FROM askiler WHERE recete_no='T77'").tam()));
  // Teslim edilen poşet "Tümü"nde de var: seçili kalır.
  EXPECT_EQ(sayfa->secili(), secilen);

  // Az satır bırakan arama tabloyu tam doldurur; silinince yine yalnızca görünenler.
  ara("teslim hasta 17");
  EXPECT_FALSE(sayfa->sanal_mi());
  EXPECT_TRUE(gorunur(sayfa->tablo()));
  EXPECT_EQ(durum(*sayfa), bastan("tumu", "teslim hasta 17"));
  ara("");
  EXPECT_TRUE(sayfa->sanal_mi());
  EXPECT_EQ(durum(*sayfa), bastan("tumu", ""));

  ASSERT_TRUE(sayfa->tablo_sec(secilen, false));
  okumayi_bekle();
  ASSERT_NE(sayfa->detay_ad().al("-text").metin(), "Listeden bir kayıt seçin");
  sekme("askida");
  EXPECT_TRUE(gorunur(sayfa->tablo()));
  EXPECT_EQ(durum(*sayfa), bastan("askida", ""));
  // Teslim edilen poşet artık listede yok: seçim ve ayrıntı şeridi boş.
  EXPECT_TRUE(sayfa->tablo().komut("selection").metinler().empty());
  EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Listeden bir kayıt seçin");
}

// Yalnızca görünen satırları tutan tablo, aynı veriyle tam doldurulmuş tabloyla kullanıcıya aynı
// şeyi gösterir: 9.000 poşetlik "Tümü"nde tekerlek, ok tuşları, Prior/Next, kaydırma çubuğu,
// sayfanın tekerleği, satıra tık, başlıkla sıralama ve arama (çok ve az satır bırakan) adım adım
// aynı görünen satırları (kimlik, değerler, etiketler, yerleri), çubuğun yerini, seçimi, başlıkları
// ve ayrıntı şeridini verir; tablo yalnızca birkaç düzine öğe tutar.
TEST_F(AskilarGuiTest, SanalTabloTamTabloylaAyniGorunur) {
  oturum.yonetici = true;
  y->cagir({"wm", "geometry", ".", "1100x700+0+0"});
  calistir("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000)\n"
           "INSERT INTO askiler(recete_no, hasta_adi, durum, koyma_zamani, teslim_zamani, teslim_personel, aski_yeri,\n"
           "  ucret_alindi, hasta_payi)\n"
           "SELECT 'R' || i, CASE WHEN i % 10 = 0 THEN 'Kemal Usta ' || (i % 7) ELSE 'Hasta ' || (i % 97) END,\n"
           "  CASE WHEN i % 4 = 0 THEN 'teslim' ELSE 'askida' END,\n"
           "  strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || (i % 90) || ' days'),\n"
           "  CASE WHEN i % 4 = 0 THEN '2024-02-03 11:00:00' END, CASE WHEN i % 4 = 0 THEN 'Ali' END,\n"
           "  CAST(i % 300 AS TEXT), CASE i % 3 WHEN 0 THEN 0 WHEN 1 THEN 1 END, CAST(i % 50 AS TEXT)\n"
           "FROM n");
  // Kullanıcının gördüğü: çizilen (kutusu olan) satırlar yerleriyle, çubuk, seçim, başlıklar, şerit.
  auto durum = [&](AskilarSayfasi& p) {
    EXPECT_TRUE(bekle([&] { return !p.okunuyor(); }, 20000));
    y->guncelle();
    const tk::Widget& tv = p.tablo();
    std::vector<std::string> r = {"çubuk|" + p.kaydirma_cubugu().komut("get").metin()};
    const auto secim = tv.komut("selection").metinler();
    for (const auto& iid : tv.komut("children", {""}).metinler()) {
      const std::string kutu = tv.komut("bbox", {iid}).metin();
      if (!kutu.empty())
        r.push_back(iid + "|" + tv.komut("item", {iid, "-values"}).metin() + "|#" +
                    tv.komut("item", {iid, "-tags"}).metin() + "|" + kutu +
                    (std::find(secim.begin(), secim.end(), iid) != secim.end() ? "|seçili" : ""));
    }
    r.push_back("seçim|" + p.secili().value_or("-"));
    r.push_back("başlık|" + tv.komut("heading", {"hasta_adi", "-text"}).metin() + "|" +
                tv.komut("heading", {"aski_yeri", "-text"}).metin());
    r.push_back("şerit|" + p.detay_ad().al("-text").metin() + "|" + p.detay_numara().al("-text").metin());
    r.push_back("sonuç|" + p.cip_sonucu() + "|" + std::to_string(p.gosterilen_sayisi()));
    return r;
  };
  auto adimlar = [&](bool sanal) {
    s = sayfa_kabugu("aski", "Askı Kayıtları");
    sayfa = AskilarSayfasi::kur(*s, *h, eylemler, {std::string("tumu"), false});
    if (!sanal) sayfa->sanal_esigi(static_cast<std::size_t>(-1));
    EXPECT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 30000));
    if (!sanal) sayfa->yukle("askida"), sayfa->yukle("tumu");  // eşik ilk okumadan sonra kondu
    EXPECT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 30000));
    y->guncelle();
    EXPECT_EQ(sayfa->sanal_mi(), sanal);
    EXPECT_TRUE(gorunur(sayfa->tablo()));
    // Dört haneli sekme sayıları geldikten sonra sekme satırındaki hiçbir öğe sıkışıp kırpılmaz.
    const std::string sekme_satiri = y->cagir({"winfo", "parent", sayfa->sekme_dugmeleri().at("tumu").yol()}).metin();
    for (const auto& w : y->cagir({"pack", "slaves", sekme_satiri}).metinler())
      EXPECT_GE(y->cagir({"winfo", "width", w}).tamsayi(), y->cagir({"winfo", "reqwidth", w}).tamsayi()) << w;
    if (sanal) {
      EXPECT_LT(satirlar().size(), 100u);
    }
    std::vector<std::vector<std::string>> r;
    auto kaydet = [&] { r.push_back(durum(*sayfa)); };
    auto olay = [&](const tk::Widget& w, std::vector<tk::Obj> a) {
      a.insert(a.begin(), {tk::Obj("event"), tk::Obj("generate"), tk::Obj(w.yol())});
      y->cagir(a);
      y->guncelle();
    };
    auto tus = [&](const char* k, int kez = 1) {
      y->cagir({"focus", "-force", sayfa->tablo().yol()});
      for (int i = 0; i < kez; ++i) olay(sayfa->tablo(), {tk::Obj(std::string("<KeyPress-") + k + ">")});
    };
    auto teker = [&](int delta, int kez = 1) {
      y->cagir({"focus", "-force", sayfa->tablo().yol()});
      for (int i = 0; i < kez; ++i) olay(sayfa->tablo(), {"<MouseWheel>", "-delta", delta});
    };
    auto cubuk = [&](const std::string& arg) {
      y->cagir({"uplevel", "#0", sayfa->kaydirma_cubugu().al("-command").metin() + " " + arg});
      y->guncelle();
    };
    auto baslik = [&](const char* kol) {
      y->cagir({"uplevel", "#0", sayfa->tablo().komut("heading", {kol, "-command"})});
      y->guncelle();
    };
    auto tikla = [&](std::size_t kacinci) {
      std::vector<std::string> gorunen;
      for (const auto& iid : sayfa->tablo().komut("children", {""}).metinler())
        if (!sayfa->tablo().komut("bbox", {iid}).metin().empty()) gorunen.push_back(iid);
      ASSERT_GT(gorunen.size(), kacinci);
      const auto k = sayfa->tablo().komut("bbox", {gorunen[kacinci]}).ogeler();
      const int x = static_cast<int>(k[0].tamsayi()) + 20, yy = static_cast<int>(k[1].tamsayi()) + 5;
      olay(sayfa->tablo(), {"<ButtonPress-1>", "-x", x, "-y", yy});
      olay(sayfa->tablo(), {"<ButtonRelease-1>", "-x", x, "-y", yy});
    };
    kaydet();
    teker(-120, 3);
    kaydet();
    tus("Down", 25);
    kaydet();
    tus("Next", 2);
    tus("Prior");
    kaydet();
    cubuk("moveto 0.5");
    kaydet();
    tus("Up");  // odak görünenden uzakta: görünüm ona döner
    kaydet();
    cubuk("scroll 3 units");
    cubuk("scroll -1 pages");
    kaydet();
    // Sayfanın tekerleği: imleç tablonun dışında (arama kutusunda) tabloyu üç birim kaydırır.
    y->cagir({"focus", "-force", sayfa->arama().yol()});
    olay(sayfa->arama(), {"<MouseWheel>", "-delta", -360});
    kaydet();
    tikla(3);
    kaydet();
    cubuk("moveto 1.0");
    tus("Home");
    tus("End");
    kaydet();
    tus("Down", 2);
    kaydet();
    cubuk("moveto 0.999");
    tikla(0);
    tus("Down", 40);
    kaydet();
    baslik("aski_yeri");
    kaydet();
    teker(120, 2);
    kaydet();
    baslik("aski_yeri");
    tus("Next", 3);
    kaydet();
    // Panodaki kart gibi: görünen bir satır tıklanmışken görünenden uzak bir satır odakla seçilir; ok
    // tuşu ondan yürür, görünüm ona gider.
    tikla(2);
    if (sanal) {
      EXPECT_FALSE(sayfa->tablo().komut("exists", {"4500"}).mantiksal()) << "satır görünenden uzakta olmalı";
    }
    EXPECT_TRUE(sayfa->tablo_sec("4500", true));
    y->guncelle();
    tus("Down");
    kaydet();
    ara("hasta");  // 8.100 satır kalır
    kaydet();
    tus("Down", 3);
    teker(-120);
    kaydet();
    ara("kemal");  // 900 satır
    kaydet();
    tus("Down", 2);
    kaydet();
    ara("");
    cubuk("moveto 0.3");
    kaydet();
    baslik("hasta_adi");
    teker(-120, 2);
    kaydet();
    const auto cagrilar = eylemler.cagrilar;
    const tk::Widget w = s->widget();
    sayfa.reset();
    s.reset();
    if (w.winfo_exists()) w.destroy();
    y->guncelle();
    return r;
  };
  const auto sanal = adimlar(true);
  const auto tam = adimlar(false);
  ASSERT_EQ(sanal.size(), tam.size());
  for (std::size_t i = 0; i < sanal.size(); ++i) EXPECT_EQ(sanal[i], tam[i]) << "adım " << i;
  // Adımlar bir şey gösterdi: seçim ve kaydırma gerçekten değişti.
  EXPECT_NE(sanal[1], sanal[0]);
  EXPECT_NE(sanal[4].front(), sanal[3].front());
}

TEST_F(AskilarGuiTest, OkTuslariVurguyuTasirVeGorunurKilar) {
  y->cagir({"wm", "geometry", ".", "900x640+0+0"});
  numarali_posetler(1, 30);
  ac();
  y->guncelle();
  ASSERT_TRUE(bekle([&] { return sayfa->kart_sutun() == kart_sutun_sayisi(sayfa->kart_tuvali().winfo_width(), 5); }));
  y->guncelle();
  const int sutun = sayfa->kart_sutun();
  ASSERT_GE(sutun, 2);
  const std::string ilk = sayfa->pano().sira.front();
  ASSERT_EQ(sayfa->kart_secili(), ilk);
  y->cagir({"focus", "-force", sayfa->widget().yol()});
  y->guncelle();
  auto tus = [&](const char* ad) {
    y->cagir({"event", "generate", sayfa->widget().yol(), std::string("<KeyPress-") + ad + ">"});
    y->guncelle();
  };
  tus("Right");
  EXPECT_EQ(sayfa->kart_secili(), sayfa->pano().sira[1]);
  tus("Left");
  EXPECT_EQ(sayfa->kart_secili(), ilk);
  tus("Left");
  EXPECT_EQ(sayfa->kart_secili(), ilk);  // ilk kartta sol bir şey yapmaz
  for (int i = 0; i < 8; ++i) tus("Down");
  const std::string secili = *sayfa->kart_secili();
  EXPECT_EQ(sayfa->pano().konum.at(secili).second, 0);
  EXPECT_EQ(sayfa->secili(), secili);  // tablonun seçimi panoyu izler
  // Seçilen kart görünür alanda: tuval aşağı kaydı ve kartın tamamı görünüyor.
  const std::string kart = sayfa->kart_kutulari().at(secili).front();
  const double ust = sayfa->kart_tuvali().komut("canvasy", {0}).ondalik();
  EXPECT_GT(ust, 0.0);
  EXPECT_TRUE(morvadelin::test::tuvalde_gorunur(*y, sayfa->kart_tuvali().yol(), kart + "&&zemin"));
  // Arama kutusundaki oklar metnin imlecinindir.
  y->cagir({"focus", "-force", sayfa->arama().yol()});
  y->guncelle();
  y->cagir({"event", "generate", sayfa->arama().yol(), "<KeyPress-Up>"});
  y->guncelle();
  EXPECT_EQ(sayfa->kart_secili(), secili);
}

// Panoda seçili poşet başka terminalde (ayrı süreç) teslim edilince seçim başka bir poşete geçmez:
// seçim boş, şerit "Listeden bir kayıt seçin"; eylemler eczacının seçmediği hastaya dönmez.
TEST_F(AskilarGuiTest, PanodaSeciliPosetGidinceSecimBosKalir) {
  y->cagir({"wm", "geometry", ".", "900x640+0+0"});
  const std::vector<std::int64_t> idler = numarali_posetler(1, 6);
  ac();
  ASSERT_EQ(sayfa->aktif_sekme(), "yerlesim");
  const std::string secilen = std::to_string(idler[2]);
  const std::string kart = sayfa->kart_kutulari().at(secilen).front();
  ASSERT_TRUE(morvadelin::test::tuvalde_tikla(*y, sayfa->kart_tuvali().yol(), kart + "&&zemin"));
  okumayi_bekle();
  ASSERT_EQ(sayfa->kart_secili(), secilen);
  ASSERT_TRUE(bekle([&] { return sayfa->detay_ad().al("-text").metin() == "Hasta 3"; }))
      << sayfa->detay_ad().al("-text").metin();
  {
    IkinciTerminal oteki(db());
    ASSERT_TRUE(oteki.calistir("UPDATE askiler SET durum='teslim' WHERE id=" + secilen + ";", "teslim"));
  }
  sayfa->yenile_arkada();
  ASSERT_TRUE(bekle([&] { return !sayfa->pano().konum.count(secilen); }, 20000));
  okumayi_bekle();
  zamanlayicilari_one_al();
  EXPECT_EQ(sayfa->secili(), std::nullopt);
  EXPECT_TRUE(sayfa->tablo().komut("selection").metinler().empty());
  EXPECT_EQ(sayfa->detay_ad().al("-text").metin(), "Listeden bir kayıt seçin");
  for (const auto& [iid, kutular] : sayfa->kart_kutulari())
    for (const auto& k : kutular)
      EXPECT_NE(sayfa->kart_tuvali().komut("itemcget", {tk::Obj(k + "&&zemin"), "-fill"}).metin(), "#D2E6FA") << iid;
  goruntu("aski_pano_secim_gitti");
}

// Binlerce kartlık pano: kartlar tuval öğesidir, pencere sayısı kart sayısıyla büyümez; X'in
// 32.767 piksel sınırının ötesindeki son karta oklarla varılır, görünür ve tıkla seçilir.
TEST_F(AskilarGuiTest, BinlerceKartPencereSayisiSabitSonKartaVarilir) {
  y->cagir({"wm", "geometry", ".", "1000x700+0+0"});
  yerleri_kur(40, {"Buzdolabı", "Eczacı Masası"});
  {
    auto con = data::db_baglan();
    for (int i = 0; i < 1500; ++i)
      con.calistir("INSERT INTO askiler(recete_no, hasta_adi, koyma_zamani, aski_yeri, aski_yeri_soguk, durum, hasta_payi,"
                   " ucret_alindi) VALUES (?,?,datetime('now','localtime',?),?,?,'askida',?,?)",
                   {"R" + std::to_string(i), "Hasta " + std::to_string(i), "-" + std::to_string(i % 90) + " days",
                    i % 7 == 0 ? std::string("Eczacı Masası") : std::to_string(i % 40 + 1),
                    i % 11 == 0 ? data::Deger(std::string("Buzdolabı")) : data::Deger(), "12,50", i % 2});
    con.commit();
  }
  ac();
  const std::string cv = sayfa->kart_tuvali().yol();
  ASSERT_TRUE(bekle([&] { return sayfa->kart_sutun() == kart_sutun_sayisi(sayfa->kart_tuvali().winfo_width(), 5); }));
  y->guncelle();
  ASSERT_EQ(sayfa->pano().sira.size(), 1500u);
  // Panonun bütün pencereleri: çerçeve, tuval, kaydırma çubuğu ve iki bölüm başlığı (düğmesiyle).
  EXPECT_LT(morvadelin::test::pencere_sayisi(*y, sayfa->kart_tuvali().yol()), 20);
  const auto bolge = sayfa->kart_tuvali().al("-scrollregion").ogeler();
  ASSERT_EQ(bolge.size(), 4u);
  EXPECT_GT(bolge[3].ondalik(), 32767.0);

  y->cagir({"focus", "-force", sayfa->widget().yol()});
  y->guncelle();
  const std::string son = sayfa->pano().sira.back();
  for (int i = 0; i < 2000 && sayfa->kart_secili() != son; ++i) {
    y->cagir({"event", "generate", sayfa->widget().yol(), i % 2 ? "<KeyPress-Down>" : "<KeyPress-Right>"});
    y->guncelle();
  }
  ASSERT_EQ(sayfa->kart_secili(), son);
  EXPECT_EQ(sayfa->secili(), son);
  const std::string kart = sayfa->kart_kutulari().at(son).front();
  EXPECT_TRUE(morvadelin::test::tuvalde_gorunur(*y, cv, kart + "&&zemin"));
  EXPECT_EQ(y->cagir({cv, "itemcget", kart + "&&kenar", "-outline"}).metin(), ui::T::MAVI);
  // Son kartın bir öncekine tık: seçim ve vurgu ona geçer, son kart eski rengine döner.
  const std::string onceki_iid = sayfa->pano().sira[sayfa->pano().sira.size() - 2];
  const std::string onceki = sayfa->kart_kutulari().at(onceki_iid).front();
  ASSERT_TRUE(morvadelin::test::tuvalde_tikla(*y, cv, onceki + "&&ad"));
  y->guncelle();
  EXPECT_EQ(sayfa->secili(), onceki_iid);
  EXPECT_EQ(y->cagir({cv, "itemcget", onceki + "&&kenar", "-outline"}).metin(), ui::T::MAVI);
  EXPECT_NE(y->cagir({cv, "itemcget", kart + "&&kenar", "-outline"}).metin(), ui::T::MAVI);
  goruntu("aski_yerlesim_son_kart");
  // Görünenden uzaktaki kartların öğeleri yoktur; görünüm döndükçe çizilirler.
  const std::string ilk_iid = sayfa->pano().sira.front();
  EXPECT_FALSE(sayfa->kart_kutulari().count(ilk_iid));
  // Tekerlek ve Home gibi: tuval en üste döner, ilk başlık ve ilk kart yine görünür.
  sayfa->kart_tuvali().komut("yview", {"moveto", 0});
  y->guncelle();
  ASSERT_TRUE(sayfa->kart_kutulari().count(ilk_iid));
  EXPECT_TRUE(morvadelin::test::tuvalde_gorunur(*y, cv, sayfa->kart_kutulari().at(ilk_iid).front() + "&&zemin"));
  EXPECT_FALSE(sayfa->kart_kutulari().count(son));
  bool baslik_gorunur = false;
  for (const auto& t : yazilar("Label", cv))
    if (t.rfind("ÖZEL ASKI YERLERİ · ", 0) == 0)
      baslik_gorunur = y->cagir({"winfo", "viewable", oge("Label", t, cv).yol()}).mantiksal();
  EXPECT_TRUE(baslik_gorunur);
}

TEST_F(AskilarGuiTest, DolulukSeridiVeSilmeninOnayi) {
  const auto a = poset({.recete_no = "R1", .yer = "7", .soguk = "Buzdolabı"});
  ac({std::string("askida"), false});
  EXPECT_TRUE(sayfa->doluluk_seridi().winfo_ismapped());
  EXPECT_EQ(serit_yazilari(), (std::vector<std::string>{"DOLU ASKILAR", "2 poşet", "BUZDOLABI", "1", "7"}));

  // Personel: Delete tuşu silmeden önce yöneticiyi sorar; onay gelmeden kayıt yerinde.
  sayfa->tablo().komut("selection", {"set", tk::Obj::liste({tk::Obj(std::to_string(a))})});
  y->cagir({"focus", "-force", sayfa->tablo().yol()});
  y->guncelle();
  y->cagir({"event", "generate", sayfa->tablo().yol(), "<KeyPress-Delete>"});
  y->guncelle();
  ASSERT_EQ(oturum.onay_adlari, std::vector<std::string>{"Askı kaydı silme"});
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler").tam(), 1);
  iletiler.cevaplar.push_back("yes");
  oturum.bekleyen_onay();
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler").tam(), 0);
  okumayi_bekle();
  EXPECT_TRUE(satirlar().empty());
  EXPECT_EQ(serit_yazilari(), std::vector<std::string>{"Askıda poşet yok"});
  // Seçimsiz "Sil" düğmesi uyarır.
  sayfa->sil_dugmesi();
  ASSERT_FALSE(iletiler.kutular.empty());
  EXPECT_EQ(iletiler.kutular.back().baslik, "Seçim Yok");
}

TEST_F(AskilarGuiTest, TekerlekYalnizcaSayfaninUstundeKaydirir) {
  for (int i = 1; i <= 60; ++i) poset({.recete_no = "R" + std::to_string(i), .yer = std::to_string(i % 40 + 1)});
  ac({std::string("askida"), false});
  ASSERT_EQ(satirlar().size(), 60u);
  auto ust = [&] { return sayfa->tablo().komut("yview").ogeler().at(0).ondalik(); };
  // Sayfanın dışında (örn. öndeki başka sayfanın öğesi) tekerlek bu tabloyu kaydırmaz.
  const tk::Widget dis = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y));
  y->cagir({"event", "generate", dis.yol(), "<MouseWheel>", "-delta", -360});
  y->guncelle();
  EXPECT_EQ(ust(), 0.0);
  // Sayfanın ayrıntı şeridinin üstünde: tablo üç birim aşağı.
  const std::string serit = sayfa->widget().yol();
  y->cagir({"event", "generate", serit, "<MouseWheel>", "-delta", -360});
  y->guncelle();
  EXPECT_GT(ust(), 0.0);
}

// Büyük geçmişte "Tümü" ve "Teslim Edilenler" dizinden gösterilir: satırlar bellekte değil, görünenler
// kimlikle okunur. Kullanıcının gördüğü her adımda bellekteki okumanınkiyle aynıdır: sıra (başlık
// zincirinde eşitler önceki sırada), arama, çipler ve sayıları, başka terminalin yazısından sonra
// tazeleme ve seçimin korunması. Dizin henüz kurulmamışsa sekme bellekteki okumayla açılır.
TEST_F(AskilarGuiTest, DizindenGosterilenSekmeBellektekiyleAyni) {
  oturum.yonetici = true;
  poset({.recete_no = "A1", .yer = "1", .hasta = "EMİNE YILMAZ"});
  poset({.recete_no = "A2", .yer = "2", .hasta = "Işık Kaya", .ucret_alindi = 0});
  calistir("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200)\n"
           "INSERT INTO askiler(recete_no, hasta_adi, kosan_personel, durum, koyma_zamani, teslim_zamani, ucret_alindi)\n"
           "SELECT 'T' || i, CASE i % 7 WHEN 0 THEN 'İSMAİL ' || (i % 13) ELSE 'Hasta ' || (i % 41) END, 'P' || (i % 5),\n"
           "CASE WHEN i % 9 = 0 THEN 'askida' ELSE 'teslim' END,\n"
           "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || (i % 90) || ' days'),\n"
           "'2024-02-03 11:00:00', i % 3 = 0 FROM n");
  // Öteki terminalin eklediği poşetin zamanı bir kez alınır: iki geçiş dakika sınırının iki yanına
  // düşse de aynı satırı görür.
  const std::string kirk_gun_once = data::db_baglan()
                                        .tek("SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-40 days')")
                                        ->degerler()[0]
                                        .metin();
  // Bir geçişin her adımında görülen: sekme, gösterilen satırlar, seçim, çip yazıları ve sonuç.
  auto gecis = [&](std::shared_ptr<AskiDizini> dizin) {
    std::vector<std::string> gorulen;
    kur();
    okumayi_bekle();
    if (dizin) sayfa->dizin_kullan(dizin, 1);
    auto bitince = [&](const std::string& adim) {
      ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor() && !sayfa->siralaniyor(); }, 20000)) << adim;
      y->guncelle();
      std::string g = adim + " " + sayfa->aktif_sekme() + " secim=" + sayfa->secili().value_or("-") + " sonuc=" +
                      sayfa->cip_sonucu();
      for (const char* c : {"10", "30", "60"}) g += " [" + sayfa->cip_yazisi("gun", c) + "]";
      for (const char* c : {"1", "0"}) g += " [" + sayfa->cip_yazisi("ucret", c) + "]";
      gorulen.push_back(g);
      for (const auto& r : sayfa->gosterilen_satirlar()) gorulen.push_back(r);
      // Dizinden gösterilende satırlar bellekte tutulmaz.
      if (dizin) {
        EXPECT_TRUE(sayfa->dizinden()) << adim;
        EXPECT_TRUE(sayfa->satirlar().empty()) << adim;
      }
    };
    auto tikla = [&](const char* kolon) {
      y->cagir({"uplevel", "#0", sayfa->tablo().komut("heading", {kolon, "-command"})});
    };
    sayfa->sekme_dugmesi("tumu");
    bitince("tumu");
    tikla("hasta_adi");
    bitince("ad");
    tikla("kosan_personel");
    bitince("personel, adlar sırada");
    ara("ismail");
    bitince("ara");
    sayfa->cip("gun", "30");
    bitince("30 g+");
    sayfa->cip("ucret", "0");
    bitince("ücret");
    ara("");
    sayfa->cip("gun", "30");
    sayfa->cip("ucret", "0");
    bitince("süzgeç kalktı");
    // Eşitsiz sıra: tazelemede değişen poşet yerini yalnızca kendi değeriyle bulur (eşitler arasında
    // dizin önceki sırayı korur, bellekteki okuma kimlik sırasına döner).
    tikla("recete_no");
    bitince("reçete");
    sayfa->sekme_dugmesi("teslim");
    bitince("teslim");
    // Ortadaki bir satır seçili; başka terminal biri teslim eder, biri siler, biri ekler.
    const auto ortadaki = sayfa->gosterilen_satirlar().at(400);
    const std::string secilen = ortadaki.substr(0, ortadaki.find('|'));
    EXPECT_TRUE(sayfa->tablo_sec(secilen, false));
    calistir("CREATE TABLE yedek AS SELECT * FROM askiler WHERE recete_no IN ('T9', 'T10')");
    {
      // Başka terminal: ayrı bir süreç (değişimi dosyanın kaydı taşır).
      IkinciTerminal oteki(db());
      EXPECT_TRUE(oteki.calistir(
          "UPDATE askiler SET durum = 'teslim', hasta_adi = 'Yeni Ad' WHERE recete_no = 'T9';\n"
          "DELETE FROM askiler WHERE recete_no = 'T10';\n"
          "INSERT INTO askiler(id, recete_no, hasta_adi, durum, koyma_zamani) VALUES (5000, 'T9999', 'Hasta 3', "
          "'teslim', '" + kirk_gun_once + "');",
          "yazildi"));
    }
    sayfa->yenile_arkada();
    bitince("tazeleme");
    EXPECT_EQ(sayfa->secili(), secilen);
    sayfa.reset();
    // Öteki geçiş aynı poşetlerle başlar.
    calistir("DELETE FROM askiler WHERE recete_no IN ('T9', 'T10', 'T9999')");
    calistir("INSERT INTO askiler SELECT * FROM yedek");
    calistir("DROP TABLE yedek");
    return gorulen;
  };
  // Kurulmamış dizin beklenmez: sekme bellekteki okumayla açılır.
  auto kurulmamis = std::make_shared<AskiDizini>();
  kur();
  okumayi_bekle();
  sayfa->dizin_kullan(kurulmamis, 1);
  sekme("tumu");
  EXPECT_FALSE(sayfa->dizinden());
  EXPECT_EQ(sayfa->satirlar().size(), 1202u);
  sayfa.reset();

  const auto bellekte = gecis(nullptr);
  auto dizin = kurulu_dizin();
  const auto dizinden = gecis(dizin);
  ASSERT_EQ(dizinden.size(), bellekte.size());
  for (std::size_t i = 0; i < bellekte.size(); ++i) ASSERT_EQ(dizinden[i], bellekte[i]) << i;
}

// Terminalin ilk günü: dizin kurulurken "Tümü"ne geçilirse ilk ekran hemen gelir, bütün sıra kuruluş
// bitince; geçmişin satırları bu arada da bellekte kurulmaz. Kuruluş bitince gösterim ilk ekranın
// yerinde kalır, tablo dizinden gösterilir.
TEST_F(AskilarGuiTest, DizinKurulurkenIlkEkranGelirSonraDizinden) {
  oturum.yonetici = true;
  teslim_posetleri(3000, 97);
  kur();
  okumayi_bekle();
  auto dizin = std::make_shared<AskiDizini>();
  sayfa->dizin_kullan(dizin, 1);
  // Kuruluş ilk öbeğinden sonra bekler: sekme o arada açılır.
  std::mutex m;
  std::condition_variable cv;
  bool bekliyor = false, birak = false;
  dizin->obek_sonrasi([&] {
    std::unique_lock k(m);
    bekliyor = true;
    cv.notify_all();
    cv.wait(k, [&] { return birak; });
  });
  std::thread kurucu([&] {
    auto con = data::db_baglan();
    dizin->esitle(con);
  });
  {
    std::unique_lock k(m);
    cv.wait(k, [&] { return bekliyor; });
  }
  ASSERT_TRUE(dizin->kuruluyor());
  sayfa->sekme_dugmesi("tumu");
  ASSERT_TRUE(bekle([&] { return sayfa->gosterilen_sayisi() == 3000u; }, 20000));
  y->guncelle();
  EXPECT_TRUE(sayfa->okunuyor());
  EXPECT_FALSE(sayfa->dizinden());
  EXPECT_TRUE(sayfa->satirlar().empty());
  EXPECT_EQ(sayfa->cip_yazisi("gun", "60"), "60 g+  3000");
  const auto ilk = sayfa->gosterilen_satirlar().front();
  ASSERT_NE(ilk.find("Hasta 0"), std::string::npos) << ilk;
  {
    std::lock_guard k(m);
    birak = true;
  }
  cv.notify_all();
  kurucu.join();
  okumayi_bekle();
  EXPECT_TRUE(sayfa->dizinden());
  EXPECT_TRUE(sayfa->satirlar().empty());
  EXPECT_EQ(sayfa->gosterilen_sayisi(), 3000u);
  EXPECT_EQ(sayfa->gosterilen_satirlar().front(), ilk);
  EXPECT_EQ(sayfa->cip_yazisi("gun", "60"), "60 g+  3000");
  EXPECT_FALSE(gorunur(sayfa->yukleniyor_yazisi()));
}

// Dizinden gösterilen sekmede görünen satırlar kaydırınca dosyadan okunur: başka terminal o an
// kaydediyorsa (dosya kilitli) satırlar boş görünür, kilit kalkınca kaydırılmasa da dolar.
TEST_F(AskilarGuiTest, DizindenGosterilenSatirlarKilitKalkincaGelir) {
  oturum.yonetici = true;
  teslim_posetleri(3000);
  kur();
  okumayi_bekle();
  auto dizin = kurulu_dizin();
  sayfa->dizin_kullan(dizin, 1);
  sekme("tumu");
  ASSERT_TRUE(sayfa->dizinden());
  // Tablodaki (görünen) satırlardan değeri boş olanlar.
  auto bos_satir = [&] {
    int n = 0;
    for (const auto& iid : satirlar())
      if (sayfa->tablo().komut("item", {iid, "-values"}).metinler().empty()) ++n;
    return n;
  };
  ASSERT_EQ(bos_satir(), 0);
  IkinciTerminal oteki(db());
  ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;", "kilitli"));
  y->cagir({"uplevel", "#0", sayfa->kaydirma_cubugu().al("-command").metin() + " moveto 0.5"});
  y->guncelle();
  ASSERT_FALSE(satirlar().empty());
  EXPECT_EQ(bos_satir(), static_cast<int>(satirlar().size()));
  ASSERT_TRUE(oteki.calistir("COMMIT;", "acik"));
  EXPECT_TRUE(bekle([&] { return bos_satir() == 0; }, 5000));
  EXPECT_GT(sayfa->tablo().komut("item", {satirlar().front(), "-values"}).metinler().size(), 1u);
  goruntu("aski_tumu_dizinden");
}

// Dizin yanıt veremezse (dosyası bozuldu) "Tümü" bellekteki okumayla açılır: satırlar ve çipler
// yine gelir, hata günlüğe yazılır.
TEST_F(AskilarGuiTest, DizinYanitVeremezseBellektekiOkumaylaAcilir) {
  oturum.yonetici = true;
  teslim_posetleri(1500);
  morvadelin::test::GeciciKlasor klasor;
  const auto yol = klasor.yol() / "aski_dizini.db";
  auto dizin = kurulu_dizin(yol);
  ASSERT_TRUE(dizin->hazir());
  // Başka bir bağlantı dizinin sıralama tablosunu kaldırır: dizin "hazır" görünür ama soruları atar.
  {
    auto d = data::Baglanti::ac(yol);
    d.calistir("DROP TABLE k");
    d.commit();
  }
  kur();
  okumayi_bekle();
  sayfa->dizin_kullan(dizin, 1);
  sekme("tumu");
  EXPECT_FALSE(sayfa->dizinden());
  EXPECT_EQ(sayfa->satirlar().size(), 1500u);
  EXPECT_EQ(sayfa->gosterilen_sayisi(), 1500u);
  EXPECT_EQ(sayfa->cip_yazisi("gun", "60"), "60 g+  1500");
  EXPECT_FALSE(gorunur(sayfa->yukleniyor_yazisi()));
}

TEST_F(AskilarGuiTest, IkiTemadaGoruntuler) {
  poset({.recete_no = "R1", .yer = "1", .soguk = "Buzdolabı", .hasta = "Emine Yıldız", .ucret_alindi = 1,
         .hasta_payi = "42,50"});
  poset({.recete_no = "R2", .yer = "3", .hasta = "Mehmet Öztürk", .ucret_alindi = 0});
  poset({.recete_no = "R3", .yer = "Eczacı Masası", .hasta = "Zeynep Şahin"});
  calistir("UPDATE askiler SET koyma_zamani=datetime('now','localtime','-45 days') WHERE recete_no='R2'");
  calistir("UPDATE askiler SET koyma_zamani=datetime('now','localtime','-3 days') WHERE recete_no<>'R2'");
  for (const char* tema : {"acik", "koyu"}) {
    ui::tema_uygula(tema);
    ac();
    y->guncelle();
    goruntu(std::string("aski_yerlesim_") + tema);
    sayfa->tab_ac("askida");
    okumayi_bekle();
    goruntu(std::string("aski_askida_") + tema);
    EXPECT_EQ(sayfa->satirlar().size(), 3u);
    s->destroy();
    sayfa.reset();
  }
}

}  // namespace
}  // namespace morvadelin::hold::test
