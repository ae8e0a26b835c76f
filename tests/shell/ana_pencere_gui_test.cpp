// Ana pencere kabuğu gerçek Tk üzerinde (kendi Xvfb'si ve openbox): yer ve boy, kapatma kutusu,
// haklara göre menü, rozetler, tema geçişi, ayarlar kapısı, tekerlek yönlendiricisi ve başka bir
// süreçten gelen veritabanı değişikliği.

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/ana_pencere.h"
#include "shell/menu_rozetleri.h"
#include "destek/kabuk/yer_tutucu_bolumler.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "destek/sahte_hizmetler.h"
#include "destek/uctan_uca.h"
#include "platform/sahte.h"
#include "ui/bolum_sayfasi.h"
#include "ui/ekran.h"
#include "ui/kart.h"
#include "ui/sayfa.h"
#include "ui/tema.h"

namespace morvadelin::shell {
namespace {

using tk::Obj;

// Bir bölüm sayfası, uygulamanın bölüm tablosundaki bir satır gibi: kuruluşları, öne gelişleri ve
// veri yüklemelerini sayar; hakkı, kancaları ve eskimesi testin elinde.
struct DenemeBolum : ui::BolumSayfasi {
  DenemeBolum(std::string a, std::optional<std::string> h, std::string b)
      : anahtar_(std::move(a)), hak_(std::move(h)), baslik_(std::move(b)) {}
  std::string_view anahtar() const override { return anahtar_; }
  std::optional<std::string_view> hak() const override {
    if (!hak_) return std::nullopt;
    return std::string_view(*hak_);
  }
  std::string_view baslik() const override { return baslik_; }
  void kur(ui::Sayfa& s, const KurucuIstegi& istek) override {
    kurulus_sekmeleri.push_back(istek.sekme);
    sayfalar.push_back(s.yol());
    // Kurarken öne getirmek etkisiz: sayfa bitiş adımında bir kez öne gelir.
    s.lift();
    kurarken_simdi.push_back(ui_simdi ? ui_simdi() : std::nullopt);
  }
  void one_geldi(ui::Sayfa&, const KurucuIstegi& istek) override { one_gelis_sekmeleri.push_back(istek.sekme); }
  void geride_kaldi() override { ++geride; }
  bool yenilenir() const override { return yenilenir_; }
  void yenile() override {
    ++yenileme;
    if (yenile_firlat) throw std::runtime_error("okunamadı");
  }
  bool her_gosteriste() const override { return her_gosteriste_; }
  bool eskidi_mi() const override { return eskidi; }
  std::optional<std::string> sekme() const override { return ondeki_sekme; }
  std::optional<std::string> kaydedilmemis() const override { return kaydedilmemis_; }

  std::string anahtar_;
  std::optional<std::string> ondeki_sekme, kaydedilmemis_;
  std::optional<std::string> hak_;
  std::string baslik_;
  bool yenilenir_ = false, her_gosteriste_ = false, eskidi = false, yenile_firlat = false;
  int yenileme = 0, geride = 0;
  std::vector<std::optional<std::string>> kurulus_sekmeleri, one_gelis_sekmeleri;
  std::vector<std::string> sayfalar;
  std::vector<std::optional<std::string>> kurarken_simdi;
  std::function<std::optional<std::string>()> ui_simdi;
};

// Ana sayfa bölümünün yerine: çizimleri sayar, son yenilemenin anını test verir.
struct DenemeAnaSayfa : ui::AnaSayfa {
  void ciz(const tk::Widget& c, bool zorla) override {
    cizimler.push_back(zorla);
    cerceveler.push_back(c.yol());
  }
  void arama_odakla() override {}
  std::optional<std::chrono::steady_clock::time_point> son_cizim(const tk::Widget&) const override { return son; }
  std::vector<bool> cizimler;
  std::vector<std::string> cerceveler;
  std::optional<std::chrono::steady_clock::time_point> son;
};

class AnaPencereTest : public test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }

  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    masaustu->ekranlar.clear();
    masaustu->monitor_ekle({0, 0, 1920, 1080}, platform::Dikdortgen{0, 0, 1920, 1040}, true);
    y->cagir({"wm", "withdraw", "."});
    db = klasor->yol() / "morvadelin.db";
    ASSERT_TRUE(morvadelin::test::baska_surecte_dokun(db, 1000));

    personel = "Ayşe";
    ap = std::make_unique<AnaPencere>(*y, sahte.hizmetler());
    ap->menu_sayimi = [this](std::function<void(const ui::MenuSayilari&)> teslim) {
      ++sayim;
      teslim(sayilar);
    };
    for (const auto& s : test::YER_TUTUCULAR) ap->bolum_ekle(test::yer_tutucu_sayfa(*ap, s.anahtar));
    ap_ortami = std::make_unique<test::GuiOrtam>();
    ap_ortami->ana_pencere(ap.get());
  }
  void TearDown() override {
    ap_ortami.reset();
    ap.reset();  // açık kalmış kartlar onunla gider (yorumlayıcı hâlâ yaşıyor)
    GuiTest::TearDown();
  }

  std::string cagir(std::initializer_list<Obj> k) { return y->cagir(k).metin(); }
  // Uygulamanın tablosundaki gibi tek satır: aynı anahtarın yer tutucusunun yerini alır.
  DenemeBolum& bolum(std::string a, std::optional<std::string> hak, std::string baslik) {
    auto b = std::make_unique<DenemeBolum>(std::move(a), std::move(hak), std::move(baslik));
    auto& r = *b;
    r.ui_simdi = [this] { return ap->ae_sayfa_simdi(); };
    ap->bolum_ekle(std::move(b));
    return r;
  }
  bool onde(const std::string& a) {
    return bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>(a); });
  }
  std::vector<std::string> menu() { return ap->ae_btn_anahtarlari(); }
  const MenuOgesi& oge(const std::string& a) {
    for (const auto& [k, o] : ap->ae_btn())
      if (k == a) return o;
    throw std::out_of_range(a);
  }
  // Eşlenmemiş pencereye üretilen olay bağlara ulaşmaz: öğe (ve bütün ustaları) görünür olana dek
  // olaylar işlenir. Yük altında pencere yöneticisi ana pencereyi geç eşleyebilir.
  void menu_tikla(const std::string& a) {
    const std::string yol = oge(a).etiket.yol();
    y->guncelle();
    bekle([&] { return y->cagir({"winfo", "viewable", yol}).mantiksal(); });
    y->cagir({"event", "generate", yol, "<Button-1>"});
  }
  std::string rozet_yazisi(const std::string& a) {
    const auto& cv = ap->ae_rozetler().at(a)->tuval();
    for (const auto& id : y->cagir({cv.yol(), "find", "all"}).metinler())
      if (cagir({cv.yol(), "type", id}) == "text") return cagir({cv.yol(), "itemcget", id, "-text"});
    return "";
  }
  bool rozet_gorunur(const std::string& a) {
    return y->cagir({"winfo", "ismapped", ap->ae_rozetler().at(a)->tuval().yol()}).mantiksal();
  }

  std::filesystem::path db;
  std::unique_ptr<AnaPencere> ap;
  std::unique_ptr<test::GuiOrtam> ap_ortami;  // ana pencere: ap'den önce geri alınır
  std::set<std::string>& haklar = sahte.oturum.haklar;
  bool& yonetici = sahte.oturum.yonetici;
  std::vector<std::string>& onay_adlari = sahte.oturum.onay_adlari;
  std::function<void()>& bekleyen_onay = sahte.oturum.bekleyen_onay;
  std::function<void()>& bekleyen_iptal = sahte.oturum.bekleyen_iptal;
  std::string& personel = sahte.oturum.personel;
  ui::MenuSayilari sayilar;
  int sayim = 0;
};

TEST_F(AnaPencereTest, CalismaAlanindaYerlesirVeKapatmaKutusuKucultur) {
  ap->ana_ekran_ac();
  // Büyütme sıfır gecikmeli zamanlayıcıda: ondan önce geri dönüş boyu ve yeri.
  EXPECT_EQ(cagir({"wm", "minsize", "."}), "765 476");
  EXPECT_EQ(cagir({"wm", "title", "."}), "Morvadelin");
  EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("ana"));
  ASSERT_TRUE(bekle([&] { return y->cagir({"wm", "attributes", ".", "-zoomed"}).mantiksal(); }));
  y->guncelle();
  // Kapatma kutusu: pencere yöneticisinin silme isteği pencereyi küçültür, süreç sürer.
  const std::string komut = cagir({"wm", "protocol", ".", "WM_DELETE_WINDOW"});
  y->cagir({"uplevel", "#0", komut});
  EXPECT_TRUE(bekle([&] { return cagir({"wm", "state", "."}) == "iconic"; }));
  EXPECT_TRUE(cagir({"winfo", "exists", "."}) == "1");
  // Ana ekran yeniden istenince geri gelir.
  ap->ana_ekran_ac();
  EXPECT_TRUE(bekle([&] { return cagir({"wm", "state", "."}) == "normal"; }));
}

TEST_F(AnaPencereTest, YerIlkKurulumdaVerilir) {
  ap->ae_pencere_ayarla();
  // Pencere takımının geometri metni büyütmeden önce: 1920x1040 alanda ortada, üçte bir aşağıda.
  EXPECT_EQ(cagir({"wm", "geometry", "."}), "1088x646+416+131");
}

TEST_F(AnaPencereTest, MenuHaklariIzler) {
  const struct {
    std::set<std::string> haklar;
    bool yonetici;
    std::vector<std::string> ogeler;
    std::vector<std::string> rozetler;
  } durumlar[] = {
      {{}, false, {"ana", "ayarlar"}, {}},
      {{"gorevler", "yedek"}, false, {"ana", "not", "gorev", "yedek", "ayarlar"}, {"gorev"}},
      {{}, true, {"ana", "aski", "siparis", "not", "gorev", "rehber", "katalog", "yedek", "ayarlar"}, {"gorev", "siparis"}},
  };
  ap->ana_ekran_ac();
  for (const auto& d : durumlar) {
    haklar = d.haklar;
    yonetici = d.yonetici;
    ap->ae_yeniden_kur();
    EXPECT_EQ(menu(), d.ogeler);
    std::vector<std::string> canli;
    for (const auto& [a, r] : ap->ae_rozetler())
      if (r->canli()) canli.push_back(a);
    std::sort(canli.begin(), canli.end());
    auto beklenen = d.rozetler;
    std::sort(beklenen.begin(), beklenen.end());
    EXPECT_EQ(canli, beklenen);
    // Alt gruptakiler küçük satırlar: ikon kutusu 20 px, üstünde ve altında 4 px (olağanı 26 ve 7).
    y->guncelle();
    EXPECT_EQ(y->cagir({"winfo", "reqheight", oge("ayarlar").satir.yol()}).tamsayi(), 28);
    EXPECT_EQ(y->cagir({"winfo", "reqheight", oge("ana").satir.yol()}).tamsayi(), 40);
  }
  // Eski iskeletten bir şey kalmaz: kökte tek iskelet (açılış zemini de kaldırıldı).
  EXPECT_TRUE(bekle([&] {
    int n = 0;
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (cagir({"winfo", "class", c}) == "Frame") ++n;
    return n == 1;
  }));
}

TEST_F(AnaPencereTest, RozetYuzdeDoksanDokuzArtiSifirdaGizli) {
  yonetici = true;
  sayilar.gorevler = 100;
  sayilar.siparis = 3;
  ap->ana_ekran_ac();
  y->guncelle();
  EXPECT_EQ(rozet_yazisi("gorev"), "99+");
  EXPECT_TRUE(rozet_gorunur("gorev"));
  EXPECT_EQ(rozet_yazisi("siparis"), "3");
  sayilar.gorevler = 0;
  ap->ae_gorev_rozet_tazele();
  y->guncelle();
  EXPECT_FALSE(rozet_gorunur("gorev"));
  EXPECT_EQ(rozet_yazisi("gorev"), "");
  // Aynı sayı ikinci kez gelirse yeniden çizilmez.
  const int once = ap->ae_rozetler().at("siparis")->cizim_sayisi();
  ap->ae_gorev_rozet_tazele();
  EXPECT_EQ(ap->ae_rozetler().at("siparis")->cizim_sayisi(), once);
  // Rozetin zemini öğenin boyanışını izler.
  menu_tikla("siparis");
  EXPECT_EQ(ap->ae_rozetler().at("siparis")->zemin(), AnaPencere::AE_MENU_SECILI);
}

// Öğenin yüzü (şerit, ikon, yazı) durumuna göre boyanır: seçili öğenin şeridi nane yeşili, imlecin
// üstündeki açık zeminli, ötekiler sütunun zemininde gri yazılı; satırın zemini tuvalinkini izler.
TEST_F(AnaPencereTest, MenuOgesiDurumunaGoreBoyanir) {
  yonetici = true;
  ap->ana_ekran_ac();
  menu_tikla("siparis");
  ASSERT_TRUE(onde("siparis"));
  const std::string tuval = oge("aski").etiket.yol();
  y->cagir({"event", "generate", tuval, "<Enter>"});
  const std::string bg = AnaPencere::AE_MENU_BG, ust = AnaPencere::AE_MENU_UST, secili = AnaPencere::AE_MENU_SECILI;
  const struct {
    std::string oge, zemin, serit, yazi;
  } durumlar[] = {
      {"siparis", secili, ui::UygRenk::P_MINT, "#FFFFFF"},
      {"aski", ust, ust, "#FFFFFF"},
      {"rehber", bg, bg, "#9CA3AF"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.oge);
    const std::string cv = oge(d.oge).etiket.yol();
    EXPECT_EQ(cagir({cv, "cget", "-bg"}), d.zemin);
    EXPECT_EQ(cagir({oge(d.oge).satir.yol(), "cget", "-bg"}), d.zemin);
    EXPECT_EQ(cagir({cv, "itemcget", "serit", "-fill"}), d.serit);
    EXPECT_EQ(cagir({cv, "itemcget", "yazi", "-fill"}), d.yazi);
  }
  // İkonu bulunmayan öğede (sınamanın klasöründe ikon yok) ikonun yerinde "⌂".
  EXPECT_EQ(kart_yazilari(oge("siparis").satir.yol()), (std::vector<std::string>{"⌂", "Siparişler"}));
  y->cagir({"event", "generate", tuval, "<Leave>"});
  EXPECT_EQ(cagir({tuval, "cget", "-bg"}), bg);
}

TEST_F(AnaPencereTest, RozetSayimiHataVerseDeDonguSurer) {
  yonetici = true;
  ap->rozet_tazele_ms = 100;
  bool hata = true;
  ap->menu_sayimi = [&](std::function<void(const ui::MenuSayilari&)> teslim) {
    ++sayim;
    if (hata) throw std::runtime_error("kilitli");
    ui::MenuSayilari s;
    s.gorevler = 4;
    teslim(s);
  };
  ap->ana_ekran_ac();
  EXPECT_TRUE(bekle([&] { return sayim >= 4; }));
  bool yazildi = false;
  for (const auto& satir : core::gunluk_son_satirlar()) yazildi |= satir.find("[gorev]  rozet tazelenemedi") != std::string::npos;
  EXPECT_TRUE(yazildi);
  hata = false;
  EXPECT_TRUE(bekle([&] { return rozet_yazisi("gorev") == "4"; }));
}

// Geçiş öndeki sayfayı yeni iskelette kurar; eski iskelet sonraki olaylarda gider. Arkada kalan ana
// sayfa geçişte çizilmez, gösterildiğinde yeni çerçevesinde çizilir; ana sayfa öndeyse hemen.
TEST_F(AnaPencereTest, TemaGecisiSayfayiKorurKartAcikkenReddedilir) {
  auto a = std::make_unique<DenemeAnaSayfa>();
  DenemeAnaSayfa& ana = *a;
  ap->ana_sayfa_bagla(std::move(a));
  haklar = {"siparis"};
  ap->ana_ekran_ac();
  menu_tikla("siparis");
  ASSERT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("siparis"); }));
  EXPECT_EQ(cagir({"wm", "title", "."}), "Morvadelin — Siparişler");
  const std::string eski_kok = ap->ae_kok()->yol();
  ana.cerceveler.clear();
  ap->tema_degistir();
  EXPECT_EQ(ui::TEMA(), "koyu");
  ASSERT_TRUE(core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(10)));
  EXPECT_EQ(core::ayar_yerel_yukle().value("tema", ""), "koyu");
  EXPECT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("siparis"); }));
  EXPECT_NE(ap->ae_kok()->yol(), eski_kok);
  EXPECT_TRUE(bekle([&] { return cagir({"winfo", "exists", eski_kok}) == "0"; }));
  EXPECT_EQ(ap->ae_menu_secili(), std::optional<std::string>("siparis"));
  EXPECT_TRUE(ana.cerceveler.empty());
  ap->ae_goster("ana");
  ASSERT_EQ(ana.cerceveler.size(), 1u);
  EXPECT_EQ(ana.cerceveler[0].rfind(ap->ae_kok()->yol() + ".", 0), 0u) << ana.cerceveler[0];
  ana.cerceveler.clear();
  ap->tema_degistir();
  EXPECT_EQ(ui::TEMA(), "acik");
  ASSERT_EQ(ana.cerceveler.size(), 1u);
  EXPECT_EQ(ana.cerceveler[0].rfind(ap->ae_kok()->yol() + ".", 0), 0u) << ana.cerceveler[0];
  menu_tikla("siparis");
  ASSERT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("siparis"); }));
  ap->tema_degistir();
  EXPECT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("siparis"); }));
  // Kart açıkken geçiş hiçbir şey yapmaz.
  auto kart = ui::IcPencere::olustur(*ap, {{"-bg", Obj(ui::T::ZEMIN)}});
  const std::string kok = ap->ae_kok()->yol();
  ap->tema_degistir();
  EXPECT_EQ(ui::TEMA(), "koyu");
  EXPECT_EQ(ap->ae_kok()->yol(), kok);
  kart->destroy();
  ap->tema_degistir();
  EXPECT_EQ(ui::TEMA(), "acik");
  ASSERT_TRUE(core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(10)));
  EXPECT_EQ(core::ayar_yerel_yukle().value("tema", ""), "acik");
}

// Öndeki sayfada kaydedilmemiş değişiklik varken üç çıkış önce sorar (varsayılan "Hayır"): menüde
// başka sayfaya gerçek tık, gerçek Escape ve sayfayı yeniden kuran tema geçişi. "Hayır" sayfayı,
// menü seçimini ve temayı yerinde bırakır; "Evet" geçer.
TEST_F(AnaPencereTest, KaydedilmemisDegisiklikSayfadanCikmadanOnceSorulur) {
  auto& rehber = bolum("rehber", "rehber", "Rehber");
  bolum("yedek", "yedek", "Veritabanı Yedek");
  haklar = {"rehber", "yedek"};
  ap->ana_ekran_ac();
  const std::string DEGISIKLIK = "● Personel değişikliği kaydedilmedi: Kaydet'e basın.";
  auto rehberde = [&] {
    rehber.kaydedilmemis_.reset();
    if (ui::TEMA() != "acik") ap->tema_degistir();
    ap->sayfa_ac("rehber");
    ASSERT_TRUE(onde("rehber"));
    olaylari_isle();
    rehber.kaydedilmemis_ = DEGISIKLIK;
  };
  struct Cikis {
    const char* ad;
    std::function<void()> git;
    std::function<bool()> gitti;
  };
  const Cikis cikislar[] = {
      {"menüden Yedek", [&] { EXPECT_TRUE(morvadelin::test::gercek_tikla(*y, oge("yedek").etiket.yol())); },
       [&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("yedek"); }},
      {"Escape",
       [&] {
         ASSERT_TRUE(odak_alana_dek(tk::Widget::kok(*y)));
         EXPECT_TRUE(morvadelin::test::gercek_tus("Escape"));
       },
       [&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("ana"); }},
      {"tema", [&] { ap->tema_degistir(); }, [&] { return ui::TEMA() == "koyu"; }},
  };
  auto& kutular = sahte.iletiler.kutular;
  for (const auto& c : cikislar) {
    SCOPED_TRACE(c.ad);
    rehberde();
    const std::size_t once = kutular.size();
    sahte.iletiler.cevaplar = {"no"};
    c.git();
    ASSERT_TRUE(bekle([&] { return kutular.size() == once + 1; }));
    EXPECT_EQ(kutular.back().baslik, "Kaydedilmemiş Değişiklik");
    EXPECT_EQ(kutular.back().varsayilan, "no");
    EXPECT_EQ(kutular.back().metin.rfind(DEGISIKLIK, 0), 0u) << kutular.back().metin;
    olaylari_isle();
    EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("rehber"));
    EXPECT_EQ(ap->ae_menu_secili(), std::optional<std::string>("rehber"));
    EXPECT_EQ(ui::TEMA(), "acik");
    sahte.iletiler.cevaplar = {"yes"};
    c.git();
    EXPECT_TRUE(bekle(c.gitti));
    EXPECT_EQ(kutular.size(), once + 2);
  }
  // Değişiklik yoksa sorulmaz.
  rehberde();
  rehber.kaydedilmemis_.reset();
  const std::size_t once = kutular.size();
  EXPECT_TRUE(morvadelin::test::gercek_tikla(*y, oge("yedek").etiket.yol()));
  EXPECT_TRUE(onde("yedek"));
  EXPECT_EQ(kutular.size(), once);
  if (ui::TEMA() != "acik") ap->tema_degistir();
}

TEST_F(AnaPencereTest, AyarlarPersonelIcinHerAcilistaOnayIster) {
  ap->ana_ekran_ac();
  // Giriş ayarlar sayfasını kurmaz: girişin kurduğu zamanlayıcılar çalıştıktan sonra da.
  zamanlayicilari_one_al();
  EXPECT_EQ(ap->ae_sayfa_hazir("ayarlar"), nullptr);
  menu_tikla("ayarlar");
  ASSERT_EQ(onay_adlari, std::vector<std::string>{"Ayarlar"});
  EXPECT_EQ(ap->ae_menu_secili(), std::optional<std::string>("ayarlar"));
  olaylari_isle();
  EXPECT_EQ(ap->ae_sayfa_hazir("ayarlar"), nullptr);
  bekleyen_iptal();  // onaysız kapandı: seçim gösterilen sayfaya döner
  EXPECT_EQ(ap->ae_menu_secili(), std::optional<std::string>("ana"));
  // Üst çubuğun yolu da aynı kapıdan geçer; onay gelince sayfa açılır.
  ap->ayarlar_ac();
  ASSERT_EQ(onay_adlari.size(), 2u);
  bekleyen_onay();
  EXPECT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("ayarlar"); }));
  // Tema geçişi ayarları yeniden açarken de onay ister.
  ap->tema_degistir();
  EXPECT_EQ(onay_adlari.size(), 3u);
  EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("ana"));
}

// Üst çubuğun yazıcı kısayolu: onay bir kez sorulur, ayarlar istenen sekmeyle açılır; onayın
// dışından gelen açılış yine kapıdan geçer. Tema anahtarı ana pencereyi yeniden kurar.
TEST_F(AnaPencereTest, UstCubukAnaPencereyeBaglidir) {
  auto& ayarlar = bolum("ayarlar", std::nullopt, "Ayarlar");
  const auto& sekmeler = ayarlar.kurulus_sekmeleri;
  ap->ana_ekran_ac();
  auto& cubuk = ap->ust_cubuk();
  EXPECT_EQ(cubuk.versiyon(), "1.22.0");
  EXPECT_FALSE(cubuk.yonetici_mi());
  cubuk.yonetici_onayi([&] { cubuk.ayarlar_ac(std::string("Yazıcı")); }, "Ayarlar", {});
  ASSERT_EQ(onay_adlari, std::vector<std::string>{"Ayarlar"});
  EXPECT_TRUE(sekmeler.empty());
  bekleyen_onay();
  EXPECT_EQ(onay_adlari.size(), 1u);
  ASSERT_EQ(sekmeler, (std::vector<std::optional<std::string>>{std::string("Yazıcı")}));
  EXPECT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("ayarlar"); }));
  cubuk.ayarlar_ac(std::nullopt);
  EXPECT_EQ(onay_adlari.size(), 2u);
  EXPECT_EQ(sekmeler.size(), 1u);

  ap->ae_goster("ana");
  const std::string eski_kok = ap->ae_kok()->yol();
  cubuk.tema_degistir();
  EXPECT_EQ(ui::TEMA(), "koyu");
  EXPECT_NE(ap->ae_kok()->yol(), eski_kok);
}

TEST_F(AnaPencereTest, YoneticiAyarlariOnaysizAcar) {
  yonetici = true;
  ap->ana_ekran_ac();
  menu_tikla("ayarlar");
  EXPECT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("ayarlar"); }));
  EXPECT_TRUE(onay_adlari.empty() || onay_adlari == std::vector<std::string>{"Ayarlar"});
}

TEST_F(AnaPencereTest, TekerlekKaydirilabilirTuvaliKaydirirTabloyuAtlar) {
  ap->ana_ekran_ac();
  auto s = ap->ae_sayfa("rehber", "Rehber");
  auto cv = tk::Widget::olustur(*y, "canvas", s->widget(), {{"-height", 200}, {"-yscrollincrement", 10}});
  cv.pack({{"-fill", "both"}, {"-expand", 1}});
  auto ic = tk::Widget::olustur(*y, "frame", cv, {{"-height", 3000}, {"-width", 300}});
  y->cagir({cv.yol(), "create", "window", 0, 0, "-anchor", "nw", "-window", ic.yol()});
  y->cagir({cv.yol(), "configure", "-scrollregion", Obj::liste({Obj(0), Obj(0), Obj(300), Obj(3000)})});
  auto satir = tk::Widget::olustur(*y, "frame", ic, {{"-height", 40}, {"-width", 300}});
  satir.pack();
  auto tablo = tk::Widget::olustur(*y, "ttk::treeview", ic, {{"-height", 3}});
  tablo.pack();
  ASSERT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("rehber"); }));
  y->guncelle();
  auto ilk = [&] { return y->cagir({cv.yol(), "yview"}).ogeler()[0].ondalik(); };
  ASSERT_DOUBLE_EQ(ilk(), 0.0);
  y->cagir({"event", "generate", satir.yol(), "<MouseWheel>", "-delta", -240});
  y->guncelle();
  const double bir = ilk();
  EXPECT_GT(bir, 0.0);
  y->cagir({"event", "generate", tablo.yol(), "<MouseWheel>", "-delta", -240});
  y->guncelle();
  EXPECT_DOUBLE_EQ(ilk(), bir);
  y->cagir({"event", "generate", satir.yol(), "<MouseWheel>", "-delta", 30});  // en az bir adım yukarı
  y->guncelle();
  EXPECT_LT(ilk(), bir);
}

TEST_F(AnaPencereTest, BaskaSurecinYazmasiOndekiSayfayiTazelerTutmaVarkenBekler) {
  ap->oto_yenile_ms = 150;
  auto& siparis = bolum("siparis", "siparis", "Siparişler");
  siparis.yenilenir_ = true;
  const int& yenileme = siparis.yenileme;
  haklar = {"siparis"};
  ap->ana_ekran_ac();
  menu_tikla("siparis");
  ASSERT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("siparis"); }));
  y->guncelle();
  const int sayim_once = sayim;
  ASSERT_TRUE(morvadelin::test::baska_surecte_dokun(db, 20));
  // İki vuruş daha: ikisi de damgaya bakmış olur.
  auto iki_vurus_gecsin = [&] {
    const std::size_t n = ap->ae_vurus_sayisi();
    return bekle([&] { return ap->ae_vurus_sayisi() >= n + 2; });
  };
  ASSERT_TRUE(bekle([&] { return yenileme == 1; }));
  EXPECT_GT(sayim, sayim_once);
  ASSERT_TRUE(iki_vurus_gecsin());
  EXPECT_EQ(yenileme, 1);  // değişmeyen damga yeniden yükletmez

  // Tutma varken (kart girdiyi almış) tazeleme bekler, kart kapanınca bir kez gelir.
  auto kart = ui::IcPencere::olustur(*ap, {{"-bg", Obj(ui::T::ZEMIN)}});
  kart->geometry("300x200");
  kart->grab_set();
  ASSERT_TRUE(bekle([&] { return !cagir({"grab", "current"}).empty(); }));
  ASSERT_TRUE(morvadelin::test::baska_surecte_dokun(db, 40));
  ASSERT_TRUE(iki_vurus_gecsin());  // değişen damgayı gören vuruşlar tutma yüzünden atlar
  EXPECT_EQ(yenileme, 1);
  kart->destroy();
  EXPECT_TRUE(bekle([&] { return yenileme == 2; }));
  ASSERT_TRUE(iki_vurus_gecsin());
  EXPECT_EQ(yenileme, 2);
}

// Ana sayfa öndeyken dosya değişmese de her vuruş sayfayı zorlamadan çizer: sayfa kendi damgasına
// bakar, kilitte kalan son okumasını yineler. Rozetler yalnızca dosya değişince yeniden sayılır.
TEST_F(AnaPencereTest, DegismeyenDosyadaAnaSayfaKendiDamgasinaBakar) {
  ap->oto_yenile_ms = 150;
  auto a = std::make_unique<DenemeAnaSayfa>();
  DenemeAnaSayfa& ana = *a;
  ana.son = std::chrono::steady_clock::now();  // odak olayları çizdirmesin
  ap->ana_sayfa_bagla(std::move(a));
  yonetici = true;
  ap->ana_ekran_ac();
  ASSERT_TRUE(onde("ana"));
  y->guncelle();
  const int sayim_once = sayim;
  ana.cizimler.clear();
  ASSERT_TRUE(bekle([&] { return ana.cizimler.size() >= 2; }));
  EXPECT_EQ(ana.cizimler, std::vector<bool>(ana.cizimler.size(), false));
  EXPECT_EQ(sayim, sayim_once);
}

// Odak ana pencereye dönünce ana sayfa yalnızca son yenilemesi 15 sn'den eskiyse (kararlı saatle)
// ya da hiç yenilenmemişse zorlamadan çizilir.
TEST_F(AnaPencereTest, OdakDonuncaEskiyenAnaSayfaCizilir) {
  auto a = std::make_unique<DenemeAnaSayfa>();
  DenemeAnaSayfa& ana = *a;
  ap->ana_sayfa_bagla(std::move(a));
  yonetici = true;
  ap->ana_ekran_ac();
  ASSERT_TRUE(onde("ana"));
  const auto simdi = std::chrono::steady_clock::now();
  // Pencere yöneticisinin kendi odak olayları gelip geçsin; o sırada ana sayfa tazedir.
  ana.son = simdi;
  bekle([&] { return !cagir({"focus"}).empty(); });
  y->guncelle();
  const std::pair<std::optional<std::chrono::steady_clock::time_point>, bool> durumlar[] = {
      {std::nullopt, true}, {simdi, false}, {simdi - std::chrono::seconds(10), false},
      {simdi - std::chrono::seconds(16), true}};
  for (const auto& [son, cizer] : durumlar) {
    ana.son = son;
    ana.cizimler.clear();
    y->cagir({"event", "generate", ".", "<FocusIn>"});
    y->guncelle();
    EXPECT_EQ(ana.cizimler, cizer ? std::vector<bool>{false} : std::vector<bool>{});
  }
}

// Ana pencere, yorumlayıcı yaşarken kart ve sayfa açıkken yok edilebilir: kartlar ve sayfalar
// onunla gider, sonradan ölü nesneye dokunmaz (AddressSanitizer altında).
TEST_F(AnaPencereTest, KartAcikkenYokEdilirseKartlarIleGider) {
  haklar = {"siparis"};
  ap->ana_ekran_ac();
  menu_tikla("siparis");
  ASSERT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("siparis"); }));
  auto kart = ui::IcPencere::olustur(*ap, {{"-bg", Obj(ui::T::ZEMIN)}});
  auto ikinci = ui::IcPencere::olustur(*ap, {{"-bg", Obj(ui::T::ZEMIN)}});
  const std::string yol = kart->widget().yol();
  y->guncelle();
  ap_ortami.reset();
  ap.reset();
  EXPECT_EQ(cagir({"winfo", "exists", yol}), "0");
  olaylari_isle();
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
  // Kartı tutan biri (giriş kartının durumu gibi) yorumlayıcıdan da uzun yaşar.
  y.reset();
}

TEST_F(AnaPencereTest, AcilisKartiZeminiPaylasirVeIskeletKaldirir) {
  // Açılışın bekleyişinde önceden kurulan zemin pencereyi göstermez; kart aynı zemini kullanır.
  ap->acilis_zemini_hazirla();
  ASSERT_TRUE(ap->acilis_zemin());
  const std::string zemin = ap->acilis_zemin()->yol();
  olaylari_isle();
  EXPECT_EQ(cagir({"wm", "state", "."}), "withdrawn");
  EXPECT_FALSE(ap->ae_pencere_hazir());
  auto k1 = ap->acilis_penceresi();
  EXPECT_EQ(ap->acilis_zemin()->yol(), zemin);
  EXPECT_TRUE(ap->ae_pencere_hazir());
  k1->destroy();
  auto k2 = ap->acilis_penceresi();
  EXPECT_EQ(ap->acilis_zemin()->yol(), zemin);
  EXPECT_NE(dynamic_cast<ui::IcPencere*>(k2.get()), nullptr);
  k2->destroy();
  ap->ana_ekran_ac();
  EXPECT_FALSE(ap->acilis_zemin());
  EXPECT_TRUE(bekle([&] { return cagir({"winfo", "exists", zemin}) == "0"; }));
  // Geç kalan hazırlık ana ekranın üstüne zemin sermez.
  ap->acilis_zemini_hazirla();
  EXPECT_FALSE(ap->acilis_zemin());
  // Ana ekran varken pencere küçültülmüşse iletişim ayrı pencere olur.
  y->cagir({"wm", "iconify", "."});
  ASSERT_TRUE(bekle([&] { return cagir({"wm", "state", "."}) == "iconic"; }));
  auto p = ap->ic_pencere();
  EXPECT_EQ(dynamic_cast<ui::IcPencere*>(p.get()), nullptr);
  p->destroy();
}

// Bir bölüm bir sınıf ve bir satırdır: ilk açılış görünen sayfanın arkasında kurar (kurarken öne
// getirmek etkisiz), ikincisi yalnızca öne getirip isteği verir; veri yalnızca damga değiştiyse,
// her gösterişte isteyen bölümde her seferinde yüklenir; başarısız yükleme bir kez yazılır.
TEST_F(AnaPencereTest, BolumBirKezKurulurIkinciAcilistaOneGelir) {
  auto& rehber = bolum("rehber", "rehber", "Rehber");
  rehber.yenilenir_ = true;
  auto& yedek = bolum("yedek", "yedek", "Veritabanı Yedek");
  yedek.yenilenir_ = yedek.her_gosteriste_ = true;
  haklar = {"rehber", "yedek"};
  ap->ana_ekran_ac();

  ap->sayfa_ac("rehber", {std::string("Kargo"), false});
  EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("ana"));
  ASSERT_TRUE(onde("rehber"));
  EXPECT_EQ(rehber.kurarken_simdi, (std::vector<std::optional<std::string>>{std::string("ana")}));
  EXPECT_EQ(rehber.kurulus_sekmeleri, (std::vector<std::optional<std::string>>{std::string("Kargo")}));
  EXPECT_EQ(cagir({"wm", "title", "."}), "Morvadelin — Rehber");
  EXPECT_EQ(rehber.yenileme, 0);  // kuruluşun damgası: veri yeni okundu
  EXPECT_EQ(rehber.geride, 0);

  // Öndeki sayfa yerini başkasına bırakınca bölümü bir kez duyar; yeniden gösterilmesi duyurmaz.
  ap->ae_goster("rehber");
  ap->ae_goster("ana");
  EXPECT_EQ(rehber.geride, 1);
  ap->sayfa_ac("rehber", {std::string("Gruplar"), false});
  EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("rehber"));
  EXPECT_EQ(rehber.sayfalar.size(), 1u);
  EXPECT_EQ(ap->ae_sayfa_hazir("rehber")->yol(), rehber.sayfalar[0]);
  EXPECT_EQ(rehber.one_gelis_sekmeleri, (std::vector<std::optional<std::string>>{std::string("Gruplar")}));
  EXPECT_EQ(rehber.yenileme, 0);

  ap->ae_goster("ana");
  ASSERT_TRUE(morvadelin::test::baska_surecte_dokun(db, 30));
  rehber.yenile_firlat = true;
  ap->sayfa_ac("rehber");
  EXPECT_EQ(rehber.yenileme, 1);
  ap->ae_goster("ana");
  ap->sayfa_ac("rehber");
  EXPECT_EQ(rehber.yenileme, 1);  // damga yazılmıştı: veritabanı yeniden değişene dek denenmez
  int yazilan = 0;
  for (const auto& satir : core::gunluk_son_satirlar()) yazilan += satir.find("[sayfa]  veri tazelenemedi") != std::string::npos;
  EXPECT_EQ(yazilan, 1);

  for (int i = 1; i <= 3; ++i) {
    ap->sayfa_ac("yedek");
    ASSERT_TRUE(onde("yedek"));
    EXPECT_EQ(yedek.yenileme, i);
    ap->ae_goster("ana");
    EXPECT_EQ(yedek.geride, i);
  }
  EXPECT_EQ(yedek.sayfalar.size(), 1u);
  EXPECT_EQ(rehber.geride, 4);  // yedek ilk kez rehberin önüne geçti
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Eskiyen sayfa öne getirilmez, yeniden kurulur: eskisi yenisi öne gelene dek görünür kalır, sonra
// gider; öndeki sayfa ana sayfaya düşmez. Ayarların yer tutucusu kurulduğu ayarlar değişince eskir.
TEST_F(AnaPencereTest, EskiyenBolumYenidenKurulurEskisiYenisiOneGelinceGider) {
  auto& katalog = bolum("katalog", "katalog", "Ürün Kataloğu");
  haklar = {"katalog"};
  ap->ana_ekran_ac();
  ap->sayfa_ac("katalog");
  ASSERT_TRUE(onde("katalog"));
  const std::string eski = katalog.sayfalar.back();
  katalog.eskidi = true;
  ap->sayfa_ac("katalog");
  ASSERT_EQ(katalog.sayfalar.size(), 2u);
  EXPECT_EQ(cagir({"winfo", "exists", eski}), "1");
  ASSERT_TRUE(bekle([&] { return cagir({"winfo", "exists", eski}) == "0"; }));
  EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("katalog"));
  EXPECT_EQ(ap->ae_sayfa_hazir("katalog")->yol(), katalog.sayfalar.back());
  katalog.eskidi = false;
  ap->sayfa_ac("katalog");
  EXPECT_EQ(katalog.sayfalar.size(), 2u);
  EXPECT_EQ(katalog.one_gelis_sekmeleri.size(), 1u);

  yonetici = true;
  ap->sayfa_ac("ayarlar");
  ASSERT_TRUE(onde("ayarlar"));
  const std::string ayarlar = ap->ae_sayfa_hazir("ayarlar")->yol();
  ap->ae_goster("ana");
  ap->sayfa_ac("ayarlar");
  EXPECT_EQ(ap->ae_sayfa_hazir("ayarlar")->yol(), ayarlar);
  core::ayar_yerel_guncelle([](core::Sozluk& s) { s["yazici_adi"] = "Kasa Yazıcısı"; });
  ap->ae_goster("ana");
  ap->sayfa_ac("ayarlar");
  ASSERT_TRUE(bekle([&] { return cagir({"winfo", "exists", ayarlar}) == "0"; }));
  ASSERT_NE(ap->ae_sayfa_hazir("ayarlar"), nullptr);
  EXPECT_NE(ap->ae_sayfa_hazir("ayarlar")->yol(), ayarlar);
}

// Giriş hiçbir bölümü kurmaz, yönetici için de: her sayfa ilk açılışında bir kez kurulur, sonraki
// açılış yalnızca öne getirir; tema geçişi yalnızca öndeki sayfayı yeniden kurar.
TEST_F(AnaPencereTest, SayfaIlkAcilistaKurulurGirisKurmaz) {
  auto& rehber = bolum("rehber", "rehber", "Rehber");
  auto& katalog = bolum("katalog", "katalog", "Ürün Kataloğu");
  haklar = {"rehber", "katalog"};
  yonetici = true;
  ap->ana_ekran_ac();
  zamanlayicilari_one_al();  // sayfaları birer birer kuran bir zincir olsaydı burada biterdi
  EXPECT_TRUE(rehber.sayfalar.empty());
  EXPECT_TRUE(katalog.sayfalar.empty());
  for (const auto& a : {"aski", "siparis", "gorevler", "rehber", "katalog", "yedek", "ayarlar"})
    EXPECT_EQ(ap->ae_sayfa_hazir(a), nullptr) << a;
  EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("ana"));
  menu_tikla("katalog");
  ASSERT_TRUE(onde("katalog"));
  EXPECT_EQ(katalog.sayfalar.size(), 1u);
  ap->ae_goster("ana");
  menu_tikla("katalog");
  ASSERT_TRUE(onde("katalog"));
  EXPECT_EQ(katalog.sayfalar.size(), 1u);
  EXPECT_EQ(katalog.one_gelis_sekmeleri.size(), 1u);
  ap->tema_degistir();
  ASSERT_TRUE(onde("katalog"));
  olaylari_isle();
  EXPECT_EQ(katalog.sayfalar.size(), 2u);
  EXPECT_TRUE(rehber.sayfalar.empty());
  ap->tema_degistir();
  // Yeniden kurulan sayfa kullanıcının öndeki sekmesiyle açılır (askı sayfası "Yerleşim"e dönmez).
  ASSERT_TRUE(onde("katalog"));
  katalog.ondeki_sekme = "askida";
  ap->tema_degistir();
  ASSERT_TRUE(onde("katalog"));
  EXPECT_EQ(katalog.kurulus_sekmeleri.back(), std::optional<std::string>("askida"));
  ap->tema_degistir();
}

// Sol menü gerçek logo ve ikonlarla (derlemenin program klasörü), olağan boyda, en küçük boyda ve
// büyük pencerede, iki temada.
class MenuYerlesimTest : public AnaPencereTest {
 protected:
  std::filesystem::path program_klasoru() const override { return MORVADELIN_BIN_DIR; }
  void SetUp() override {
    AnaPencereTest::SetUp();
    if (!ap) return;
    y->cagir({"tk", "scaling", 96.0 / 72.0});  // program gibi: yazılar gerçek boylarında
    // İkonlar da derlemenin program klasöründen (öntanımlısı test programının klasörü).
    ap->ikonlar() = ui::IkonOnbellegi(*y, [] { return std::filesystem::path(MORVADELIN_BIN_DIR); });
  }

  // Büyütmeyi kaldırıp pencereye iç boyutu verir; pencere yöneticisi geç uygulayabilir.
  void boyut_ver(int w, int h) {
    y->cagir({"wm", "attributes", ".", "-zoomed", 0});
    for (int deneme = 0; deneme < 5; ++deneme) {
      y->cagir({"wm", "geometry", ".", std::to_string(w) + "x" + std::to_string(h)});
      if (bekle([&] {
            y->guncelle();
            return y->cagir({"winfo", "width", "."}).tamsayi() == w && y->cagir({"winfo", "height", "."}).tamsayi() == h &&
                   ap->menu_sutunu() && y->cagir({"winfo", "height", ap->menu_sutunu()->yol()}).tamsayi() == h;
          }, 1500))
        break;
    }
    olaylari_isle();
    y->guncelle();
  }
  long long sayi(const char* ne, const std::string& w) { return y->cagir({"winfo", ne, w}).tamsayi(); }
  // Öğe eşlenmiş, istediği boyda ve menü sütununun içinde mi; değilse nedeni.
  std::string sutunda_tam(const std::string& w) {
    const std::string m = ap->menu_sutunu()->yol();
    if (!y->cagir({"winfo", "ismapped", w}).mantiksal()) return w + " görünmüyor";
    if (sayi("height", w) < sayi("reqheight", w)) return w + " ezilmiş";
    if (sayi("rooty", w) < sayi("rooty", m) || sayi("rooty", w) + sayi("height", w) > sayi("rooty", m) + sayi("height", m))
      return w + " sütunun dışında";
    if (sayi("rootx", w) < sayi("rootx", m) || sayi("rootx", w) + sayi("width", w) > sayi("rootx", m) + sayi("width", m))
      return w + " sütundan taşıyor";
    return "";
  }
  // Araç satırının simgeleri: iç boşluğu 9 piksel olan etiketler.
  std::vector<std::string> araclari_bul(const std::string& kok) {
    return hepsini_bul([&](const std::string& c) { return sinif(c) == "Label" && secenek(c, "-padx") == "9"; }, kok);
  }
  // Hızlı düğmeler: yazısı açık gri (#CBD5E1) çizilmiş tuvaller, ızgara sırasıyla.
  std::vector<std::string> hizli_dugmeler(const std::string& kok) {
    return hepsini_bul(
        [&](const std::string& c) {
          if (sinif(c) != "Canvas") return false;
          for (const auto& id : y->cagir({c, "find", "all"}).metinler())
            if (cagir({c, "type", id}) == "text" && cagir({c, "itemcget", id, "-fill"}) == "#CBD5E1") return true;
          return false;
        },
        kok);
  }
  bool ikon_gorunur(const std::string& tuval) {
    return !cagir({tuval, "find", "withtag", "ikon"}).empty() && cagir({tuval, "itemcget", "ikon", "-state"}) != "hidden" &&
           test::tuvalde_gorunur(*y, tuval, "ikon");
  }
  std::vector<std::string> etiketler(const std::string& kok, const std::string& renk) {
    return hepsini_bul(
        [&](const std::string& c) { return sinif(c) == "Label" && secenek(c, "-foreground") == renk; }, kok);
  }
};

// Her menü öğesi, araç ve hızlı düğme olağan ve en küçük boyda görünür: yer daralınca süsler,
// hızlı düğmelerin ikonları ve personel satırı çekilir. Pencere yeniden büyüyünce her şey eski
// sırasıyla geri gelir. Uzun personel adı sütunda "…" ile biter.
TEST_F(MenuYerlesimTest, MenuOgeleriHerBoydaGorunurSuslerYolVerir) {
  personel = "Eczacı Ayşe Yılmaz Uzunsoyadlıoğulları";
  const struct {
    bool yonetici;
    std::vector<std::string> ogeler;
  } kisiler[] = {
      {true, {"ana", "aski", "siparis", "not", "gorev", "rehber", "katalog", "yedek", "ayarlar"}},
      {false, {"ana", "ayarlar"}},  // hızlı düğmesiz: yerlerinde ayraç çizgisi
  };
  ap->ana_ekran_ac();
  ASSERT_TRUE(bekle([&] { return y->cagir({"wm", "attributes", ".", "-zoomed"}).mantiksal(); }));
  for (const char* tema : {"acik", "koyu"}) {
    if (ui::TEMA() != tema) ap->tema_degistir();
    for (const auto& kisi : kisiler) {
      yonetici = kisi.yonetici;
      ap->ae_yeniden_kur();
      ASSERT_EQ(menu(), kisi.ogeler);
      const std::string m = ap->menu_sutunu()->yol();
      boyut_ver(1600, 950);
      const auto buyukte = y->cagir({"pack", "slaves", m}).metinler();
      const auto soz = etiketler(m, "#9FB3C8");
      ASSERT_EQ(soz.size(), 1u);
      EXPECT_EQ(sutunda_tam(soz[0]), "") << "büyük pencerede günün sözü de görünür";
      for (auto [w, h] : {std::pair{1088, 646}, std::pair{765, 476}}) {
        SCOPED_TRACE(std::string(tema) + " " + std::to_string(w) + "x" + std::to_string(h) +
                     (kisi.yonetici ? " yönetici" : " personel"));
        boyut_ver(w, h);
        for (const auto& [a, o] : ap->ae_btn()) EXPECT_EQ(sutunda_tam(o.satir.yol()), "") << a;
        // Araçlar ("Programı Kapat" dahil) her boyda.
        const auto araclar = araclari_bul(m);
        ASSERT_EQ(araclar.size(), 3u);
        for (const auto& a : araclar) EXPECT_EQ(sutunda_tam(a), "");
        // Hızlı düğmelerin yazısı her boyda görünür; ikonları olağan boyda var, küçükte çekilir.
        const auto hizli = hizli_dugmeler(m);
        EXPECT_EQ(hizli.size(), kisi.yonetici ? 4u : 0u);
        for (const auto& d : hizli) {
          EXPECT_EQ(sutunda_tam(d), "") << d;
          EXPECT_TRUE(test::tuvalde_gorunur(*y, d, "yazi")) << d;
          EXPECT_EQ(ikon_gorunur(d), w == 1088) << d;
        }
        if (w == 1088) {
          // Olağan boyda saat ve personel satırı da sığar; ad "…" ile biter ve sütundan taşmaz.
          bool saat = false, kisaltilmis = false;
          for (const auto& e : etiketler(m, AnaPencere::AE_MENU_YAZI)) {
            const std::string metin = cagir({e, "cget", "-text"});
            if (metin.size() == 5 && metin[2] == ':') saat = sutunda_tam(e).empty();
            if (metin.rfind("Eczacı Ayşe", 0) != 0) continue;
            kisaltilmis = metin.size() > 3 && metin.substr(metin.size() - 3) == "…";
            EXPECT_EQ(sutunda_tam(e), "");
          }
          EXPECT_TRUE(saat);
          EXPECT_TRUE(kisaltilmis);
        }
        test::ekran_goruntusu(std::string("menu_") + tema + "_" + std::to_string(w) + "x" + std::to_string(h) +
                              (kisi.yonetici ? "_yonetici" : "_personel"));
      }
      boyut_ver(1600, 950);
      EXPECT_EQ(y->cagir({"pack", "slaves", m}).metinler(), buyukte) << "bloklar eski yerlerine dönmedi";
      for (const auto& d : hizli_dugmeler(m)) EXPECT_TRUE(ikon_gorunur(d)) << d << " ikonu geri gelmedi";
      EXPECT_EQ(sutunda_tam(soz[0]), "");
    }
  }
}

// Hızlı düğme tek tuval: kenarı, zemini ve yazısı çizilir; imleç üstüne gelince zemini koyulaşır,
// yazısı beyazlaşır, çıkınca döner. Düğmenin neresine gerçek tık gelirse (yazısı, ikonu) kendi
// eylemi bir kez çalışır.
TEST_F(MenuYerlesimTest, HizliDugmeUstundeBoyanirTiklanincaEyleminiYapar) {
  yonetici = true;
  std::vector<std::string> yapilan;
  ap->eylem_bagla(KabukEylemi::AskiyaAl, [&] { yapilan.push_back("askiya_al"); });
  ap->eylem_bagla(KabukEylemi::SiparisAl, [&] { yapilan.push_back("siparis_al"); });
  ap->eylem_bagla(KabukEylemi::HizliNot, [&] { yapilan.push_back("hizli_not"); });
  ap->ana_ekran_ac();
  boyut_ver(1088, 646);
  const std::string m = ap->menu_sutunu()->yol();
  const auto hizli = hizli_dugmeler(m);
  ASSERT_EQ(hizli.size(), 4u);
  const std::string zemin = "#13213A", yazi = "#CBD5E1";
  const struct {
    std::string yazi, oge, eylem;  // eylem boş: askılar sayfası açılır
  } dugmeler[] = {
      {"Askıya Al", "yazi", "askiya_al"},
      {"Yeni Sipariş", "ikon", "siparis_al"},
      {"Yeni Not", "yazi", "hizli_not"},
      {"Manuel Askı", "ikon", ""},
  };
  for (const auto& d : dugmeler) {
    SCOPED_TRACE(d.yazi);
    std::string tv;
    for (const auto& c : hizli)
      if (!test::tuval_yazisi(*y, c, d.yazi).empty()) tv = c;
    ASSERT_FALSE(tv.empty());
    EXPECT_EQ(cagir({tv, "cget", "-cursor"}), "hand2");
    EXPECT_EQ(cagir({tv, "cget", "-highlightthickness"}), "1");
    EXPECT_EQ(cagir({tv, "cget", "-highlightbackground"}), AnaPencere::AE_MENU_KENAR);
    EXPECT_EQ(cagir({tv, "cget", "-bg"}), zemin);
    EXPECT_EQ(cagir({tv, "itemcget", "yazi", "-fill"}), yazi);
    yapilan.clear();
    ASSERT_TRUE(test::tuvalde_gercek_tikla(*y, tv, d.oge));
    if (d.eylem.empty()) {
      EXPECT_TRUE(onde("aski"));
    } else {
      ASSERT_TRUE(bekle([&] { return !yapilan.empty(); }));
      EXPECT_EQ(yapilan, std::vector<std::string>{d.eylem});
    }
    // İmleç hâlâ üstünde.
    EXPECT_EQ(cagir({tv, "cget", "-bg"}), AnaPencere::AE_MENU_SECILI);
    EXPECT_EQ(cagir({tv, "itemcget", "yazi", "-fill"}), "#FFFFFF");
    y->cagir({"event", "generate", m, "<Motion>", "-warp", 1, "-x", 500, "-y", 5});
    EXPECT_TRUE(bekle([&] { return cagir({tv, "cget", "-bg"}) == zemin; }));
    EXPECT_EQ(cagir({tv, "itemcget", "yazi", "-fill"}), yazi);
  }
}

}  // namespace
}  // namespace morvadelin::shell
