// Giriş kartı ve yönetici izni kartı gerçek Tk üzerinde, pencere takımının kartında ve ayrı
// penceresinde (her test süreci kendi Xvfb'sinde).
#include <atomic>
#include <chrono>
#include <thread>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "users/users_yardim.h"
#include "users/oturum.h"
#include "users/onay_ekrani.h"
#include "core/ayar.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "destek/gui_test.h"
#include "destek/kapili_isler.h"
#include "destek/uctan_uca.h"
#include "destek/yerlesim.h"
#include "platform/sahte.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/ekran.h"
#include "ui/kart.h"
#include "ui/tema.h"
#include "ui/uygulama.h"

namespace morvadelin::users::test {
namespace {

using nlohmann::ordered_json;
using ui::T;

// Ana pencere kabuğunun yerine: ana ekranın kurulup kurulmadığı elle seçilir.
struct DenemeUygulama : ui::Uygulama {
  using Uygulama::Uygulama;
  bool ana_ekran = false;
  std::optional<tk::Widget> ana_ekran_win() const override {
    if (ana_ekran) return kok();
    return std::nullopt;
  }
};

class KartTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    y->cagir({"wm", "geometry", ".", "900x700+0+0"});
    depo_kur();
    uyg = std::make_unique<DenemeUygulama>(*y);
    ortam().ana_pencere(uyg.get());
    // Ana pencerenin Escape'i gibi: üstteki kartın esc'i.
    y->bagla(".", "<Escape>", [this](const tk::Olay&) { return ui::kart_esc(*uyg).value_or(tk::Sonuc::Devam); });
    sahte.sayfalar.yeniden_kurunca = [this] {
      ++yeniden_kurma;
      y->cagir({"wm", "title", ".", "Morvadelin — " + oturum->aktif_personel()});
    };
    // Pencereleri test tabanının kuralıyla: ana ekran ve odak testin elinde.
    sahte.sayfalar.acilis = [this] { return morvadelin::test::acilis_penceresi_sec(*y, uyg.get()); };
    sahte.sayfalar.ic = [this] { return morvadelin::test::ic_pencere_sec(*y, uyg.get()); };
    oturum = std::make_unique<Oturum>(sahte.hizmetler(), y.get());
    oturum->is_baslat = arka.baslatici();
    kullanicilari_koy(ordered_json::array({kayit("kasa1", "Kasa", "k1"), kayit("kasa2", "Kasa", "k2"),
                                           kayit("ecz", "Eczacı Ayşe", "yonetici sifre", true),
                                           kayit("ecz2", "Eczacı Can", "ikinci yonetici", true)}));
    y->guncelle();
  }
  void TearDown() override {
    arka.bitir();
    oturum.reset();
    // Yorumlayıcı önce: açık kalmış bir kart yok edilirken uygulamanın kart yığınından çıkar.
    y.reset();
    ortam().geri_al();
    uyg.reset();
    GuiTest::TearDown();
  }
  void kullanicilari_koy(const ordered_json& dizi) { test::kullanicilari_koy(*depo, dizi); }
  SahteZamanlama& zamanlama = sahte.zamanlama;
  void isle() {
    y->guncelle();
    olaylari_isle();
  }
  std::string gunluk() const { return dosya_oku(core::gunluk_yolu()); }
  std::string sifre_kutusu() {
    return bul([&](const std::string& w) { return sinif(w) == "Entry" && secenek(w, "-show") == "•"; });
  }
  std::string secim_kutusu() {
    return bul([&](const std::string& w) { return sinif(w) == "Menubutton"; });
  }
  std::string icerik(const std::string& kutu) { return y->cagir({kutu, "get"}).metin(); }
  std::vector<std::string> toplevels() {
    std::vector<std::string> v;
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (sinif(c) == "Toplevel" && c != baska_yol) v.push_back(c);
    return v;
  }
  // Öğe üstteki kartın içinde tam görünüyor mu (sabit boy yazıyı ya da düğmeyi kesmesin).
  bool kartta_tam(const std::string& w) {
    const std::string kart = uyg->ic_pencereler.back()->yol();
    auto sayi = [&](const char* s, const std::string& p) { return y->cagir({"winfo", s, p}).tamsayi(); };
    return sayi("rooty", w) + sayi("height", w) <= sayi("rooty", kart) + sayi("height", kart) &&
           sayi("height", w) >= sayi("reqheight", w);
  }
  size_t kartlar() const { return uyg->ic_pencereler.size(); }
  bool etiket_var(const std::string& metin) {
    return !bul([&](const std::string& w) { return sinif(w) == "Label" && secenek(w, "-text") == metin; }).empty();
  }
  std::string giris_durumu() {
    const std::string durum = bul([&](const std::string& w) {
      return sinif(w) == "Label" && y->cagir({w, "cget", "-textvariable"}).metin() != "";
    });
    return y->cagir({"set", secenek(durum, "-textvariable")}).metin();
  }
  // Programın başka bir penceresi öne geçer: ana pencere artık önde değildir.
  void baska_pencere_one() {
    if (baska_yol.empty()) {
      baska_yol = ".baska";
      y->cagir({"toplevel", baska_yol});
      y->cagir({"wm", "geometry", baska_yol, "200x100+1000+100"});
    }
    odakla(baska_yol);
  }
  // Ana ekran kurulmuş, ana pencere önde.
  void ana_ekran_onde() {
    uyg->ana_ekran = true;
    odakla(".");
  }

  // Şifre denetimi işçide: deneme sonucu beklenir (ileti çıkar ya da kart kapanır).
  void hatali_bekle() { ASSERT_TRUE(bekle([&] { return giris_durumu() == GIRIS_HATA; })); }
  void kapanmasini_bekle() { ASSERT_TRUE(bekle([&] { return kartlar() == 0u && toplevels().empty(); })); }
  // İlk girişin doğru şifresinden sonra: ana ekranı öne alan 50 ms'lik zamanlayıcı kurulana dek ve
  // çalışana dek kart ekranda kalır (pencere boş zemin göstermez); zamanlayıcı çalışınca kapanır.
  // Zamanlayıcı listede kalır (testler kurulanları sayar).
  void ana_ekran_gelsin() {
    ASSERT_TRUE(bekle([&] { return oturum->aktif_kullanici() && !zamanlama.kurulan.empty(); }));
    // Bekleyiş şifrenin doğrulandığı andan sayılır: sonuç geç okunduysa kalanı.
    ASSERT_LE(zamanlama.kurulan.front().ms, 50);
    ASSERT_GE(zamanlama.kurulan.front().ms, 0);
    isle();
    ASSERT_EQ(kartlar(), 1u);
    EXPECT_TRUE(y->cagir({"winfo", "ismapped", uyg->ic_pencereler.back()->yol()}).mantiksal());
    auto ac = zamanlama.kurulan.front().fn;
    ac();
    kapanmasini_bekle();
  }

  // Karttaki kişi seçilir, şifresi yazılıp Enter'a basılır; denetim kapıda beklerken kapanış başlar,
  // sonra denetim biter ve sonucu gönderilir.
  void kapanista_denetlenir(int kisi, const std::string& sifre) {
    arka.kapat();
    y->cagir({secenek(secim_kutusu(), "-menu"), "invoke", kisi});
    yaz(sifre_kutusu(), sifre);
    tus(sifre_kutusu(), "<Return>");
    ASSERT_EQ(arka.bekleyen(), 1u);
    sahte.program.kapat();
    arka.bitir();
    isle();
  }

  // Girişin kurduğu zamanlayıcılar, ana ekranı öne alan ilki (ana_ekran_gelsin denetler) dışında.
  std::vector<int> donemli_gecikmeler() const {
    auto v = sahte.zamanlama.gecikmeler();
    if (!v.empty()) v.erase(v.begin());
    return v;
  }

  morvadelin::test::KapiliIsler arka;
  std::unique_ptr<DenemeUygulama> uyg;
  std::unique_ptr<Oturum> oturum;
  int yeniden_kurma = 0;
  std::string baska_yol;
};

TEST_F(KartTest, IlkGirisKartiYanlisiReddederDogruylaKisiyiKaydeder) {
  core::ayar_yerel_kaydet({{"son_kullanici", "KASA2"}});
  // Ana ekran yokken başka pencere önde olsa da açılış ekranı ana pencerede karttır.
  baska_pencere_one();
  oturum->giris_ekrani(false);
  isle();
  ASSERT_EQ(kartlar(), 1u);
  EXPECT_TRUE(toplevels().empty());
  auto kart = uyg->ic_pencereler.back();
  EXPECT_EQ(kart->title(), "Morvadelin — Giriş");
  EXPECT_EQ(kart->boyut(), (std::pair<int, int>{380, 350}));
  EXPECT_EQ(y->cagir({"winfo", "ismapped", kart->yol()}).mantiksal(), true);

  const std::string secim = secim_kutusu();
  ASSERT_FALSE(secim.empty());
  const std::string menu = secenek(secim, "-menu");
  std::vector<std::string> etiketler;
  for (int i = 0; i <= y->cagir({menu, "index", "end"}).tamsayi(); ++i)
    etiketler.push_back(y->cagir({menu, "entrycget", i, "-label"}).metin());
  EXPECT_EQ(etiketler, (std::vector<std::string>{"Kasa (kasa1)", "Kasa (kasa2)", "Eczacı Ayşe", "Eczacı Can"}));
  EXPECT_EQ(secenek(secim, "-text"), "Kasa (kasa2)   ▾");  // son kullanıcı seçili
  const std::string sifre = sifre_kutusu();
  EXPECT_EQ(y->cagir({"focus"}).metin(), sifre);

  // Ana ekran kurulurken (denetim sürerken görünmeden ya da girişten sonra) kart ekrandadır.
  std::optional<bool> kurulurken_kart_gorunur;
  sahte.sayfalar.hazirlaninca = [&] { kurulurken_kart_gorunur = kart->var_mi() && kart->widget().winfo_ismapped(); };
  // Yanlış şifre: ileti, kutu boş, kart açık, seçim yerinde, hiçbir şey öne alınmaz.
  yaz(sifre, "k1");
  y->cagir({dugme("Giriş"), "invoke"});
  hatali_bekle();
  EXPECT_EQ(giris_durumu(), "❌ Kullanıcı adı veya şifre hatalı");
  EXPECT_EQ(icerik(sifre), "");
  EXPECT_EQ(secenek(secim, "-text"), "Kasa (kasa2)   ▾");
  EXPECT_EQ(kartlar(), 1u);
  EXPECT_FALSE(oturum->aktif_kullanici());
  EXPECT_TRUE(zamanlama.kurulan.empty());

  // İlk girişte Escape (ana pencerenin işleyicisinden) kartı kapatmaz.
  tus(sifre, "<Escape>");
  EXPECT_EQ(kartlar(), 1u);
  EXPECT_TRUE(y->cagir({"winfo", "exists", sifre}).mantiksal());

  // Doğru şifre Enter ile: Enter ana pencereye bağlı, odak kartın kutusunda. Kart ana ekran öne
  // alınana dek ekrandadır (pencere boş zemin göstermez), sonra kapanır.
  yaz(sifre, "k2");
  tus(sifre, "<Return>");
  // Kart ana ekranı beklerken "Giriş" yeni bir deneme başlatmaz.
  ASSERT_TRUE(bekle([&] { return oturum->aktif_kullanici().has_value(); }));
  y->cagir({dugme("Giriş"), "invoke"});
  isle();
  EXPECT_EQ(arka.baslayan(), 2);
  ana_ekran_gelsin();
  EXPECT_EQ(kurulurken_kart_gorunur, std::optional<bool>(true));
  sahte.sayfalar.hazirlaninca = nullptr;
  EXPECT_FALSE(y->cagir({"winfo", "exists", kart->yol()}).mantiksal());
  ASSERT_TRUE(oturum->aktif_kullanici());
  EXPECT_EQ(oturum->aktif_kullanici()->kullanici, "kasa2");
  EXPECT_EQ(oturum->aktif_personel(), "Kasa");
  ASSERT_TRUE(core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(10)));
  EXPECT_EQ(core::ayar_yerel_yukle().value("son_kullanici", ""), "kasa2");
  EXPECT_EQ(donemli_gecikmeler(), (std::vector<int>{40000, 800, 4000, 5000, 30000, 35000, 60000, 75000, 600000}));
  EXPECT_EQ(yeniden_kurma, 0);
  // Kartın Enter bağı ana pencereden söküldü: bir daha Enter deneme yapmaz.
  y->cagir({"event", "generate", ".", "<Return>"});
  isle();
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(KartTest, KullaniciYoksaAdYazilir) {
  kullanicilari_koy(ordered_json::array({kayit("  ", "Görünmez", "x")}));
  oturum->giris_ekrani(false);
  isle();
  EXPECT_TRUE(secim_kutusu().empty());
  EXPECT_TRUE(etiket_var("Kullanıcı Adı"));
  const std::string odak = y->cagir({"focus"}).metin();
  EXPECT_EQ(sinif(odak), "Entry");
  EXPECT_NE(odak, sifre_kutusu());
  // Yazılan ad kırpılır; bilinmeyen ad aynı iletiyi verir.
  yaz(odak, "  kimse ");
  yaz(sifre_kutusu(), "x");
  y->cagir({dugme("Giriş"), "invoke"});
  hatali_bekle();
  EXPECT_EQ(icerik(odak), "  kimse ");
  EXPECT_EQ(kartlar(), 1u);
}

// Şifre işçide denetlenirken kart açık kalır, ileti yoktur ve Enter ya da "Giriş" ikinci bir deneme
// başlatmaz; o arada ana ekranın görselleri bir kez önceden yapılır; sonuç gelince giriş bir kez
// tamamlanır. Personel değişiminde denetim sürerken "Vazgeç": gelen sonuç atılır, kişi, menü ve son
// kullanıcı değişmez.
TEST_F(KartTest, DenetimSurerkenIkinciDenemeYokVazgecSonucuAtar) {
  oturum->giris_ekrani(false);
  isle();
  arka.kapat();
  const std::string sifre = sifre_kutusu();
  yaz(sifre, "k1");
  tus(sifre, "<Return>");
  tus(sifre, "<Return>");
  y->cagir({dugme("Giriş"), "invoke"});
  isle();
  EXPECT_EQ(arka.baslayan(), 1);
  EXPECT_EQ(kartlar(), 1u);
  EXPECT_EQ(giris_durumu(), "");
  EXPECT_FALSE(oturum->aktif_kullanici());
  EXPECT_EQ(sahte.sayfalar.isitme, 1);
  arka.ac();
  ana_ekran_gelsin();
  EXPECT_EQ(sahte.sayfalar.isitme, 1);
  ASSERT_TRUE(oturum->aktif_kullanici());
  EXPECT_EQ(oturum->aktif_kullanici()->kullanici, "kasa1");
  EXPECT_EQ(donemli_gecikmeler(), (std::vector<int>{40000, 800, 4000, 5000, 30000, 35000, 60000, 75000, 600000}));

  ana_ekran_onde();
  oturum->personel_degistir();
  isle();
  ASSERT_EQ(kartlar(), 1u);
  arka.kapat();
  y->cagir({secenek(secim_kutusu(), "-menu"), "invoke", 2});
  yaz(sifre_kutusu(), "yonetici sifre");
  tus(sifre_kutusu(), "<Return>");
  y->cagir({dugme("Vazgeç"), "invoke"});
  isle();
  EXPECT_EQ(kartlar(), 0u);
  arka.bitir();  // denetim biter, sonucu gönderilir
  isle();
  EXPECT_EQ(oturum->aktif_personel(), "Kasa");
  EXPECT_FALSE(oturum->yonetici_mi());
  EXPECT_EQ(yeniden_kurma, 0);
  ASSERT_TRUE(core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(10)));
  EXPECT_EQ(core::ayar_yerel_yukle().value("son_kullanici", ""), "kasa1");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Şifre denetlenirken kapanış başlarsa (oturum kapanıyor, "Programı Kapat") geç gelen sonuç işlenmez:
// ilk girişte ana ekran öne alınmaz, dönemli işler kurulmaz; personel değişiminde ekran yeniden
// kurulmaz. Kapanış yedeği beklenirken gizlenen ana pencere böyle geri gelirdi.
TEST_F(KartTest, KapanisBasladiktanSonraGelenIlkGirisIslenmez) {
  oturum->giris_ekrani(false);
  isle();
  kapanista_denetlenir(0, "k1");
  EXPECT_TRUE(zamanlama.kurulan.empty());
  EXPECT_FALSE(oturum->oto_yedek_acik());
  EXPECT_FALSE(oturum->durum());
  EXPECT_EQ(yeniden_kurma, 0);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(KartTest, KapanisBasladiktanSonraGelenPersonelDegisimiIslenmez) {
  oturum->giris_ekrani(false);
  isle();
  y->cagir({secenek(secim_kutusu(), "-menu"), "invoke", 0});
  yaz(sifre_kutusu(), "k1");
  tus(sifre_kutusu(), "<Return>");
  ana_ekran_gelsin();
  ana_ekran_onde();
  oturum->personel_degistir();
  isle();
  ASSERT_EQ(kartlar(), 1u);
  kapanista_denetlenir(1, "k2");
  EXPECT_EQ(yeniden_kurma, 0);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Şifre denetlenirken ana ekran kişisiz görünmeden kurulur: kimse atanmamış, ad boş, her hak
// sorusuna "evet"; kurulumdan sonra ve yanlış şifrede kimsenin hakkı yoktur, hiçbir şey okunmaz ya da
// öne alınmaz. Doğru şifreden sonra kurulumun sorduğu hakların hepsini taşıyan kişi o ekranı verisiyle
// alır; birini taşımayan kişi için ekran onun haklarıyla yeniden kurulur.
TEST_F(KartTest, DenetimSurerkenAnaEkranKisisizKurulurGirenKisiyeGoreAcilir) {
  struct Durum {
    const char* ad;
    std::vector<std::string> sorulan;  // kurulumun sorduğu haklar ("" yöneticilik)
    std::vector<std::string> cagrilar;
  };
  const Durum durumlar[] = {
      {"hakları yeten kişi", {"aski", "siparis"}, {"ana_ekran_veriye_basla", "ana_ekran_ac"}},
      {"yönetici olmayan kişi", {"", "aski"}, {"ae_yeniden_kur", "ana_ekran_ac"}},
      {"hakkı eksik kişi", {"aski", "gorevler"}, {"ae_yeniden_kur", "ana_ekran_ac"}},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    oturum = std::make_unique<Oturum>(sahte.hizmetler(), y.get());
    oturum->is_baslat = arka.baslatici();
    sahte.sayfalar.cagrilar.clear();
    zamanlama.kurulan.clear();
    oturum->giris_ekrani(false);
    isle();
    struct Kurulum {
      bool yonetici, hak, atanmis;
      std::string ad;
      bool operator==(const Kurulum&) const = default;
    };
    std::vector<Kurulum> kurulumlar;
    sahte.sayfalar.hazirlaninca = [&] {
      bool hepsi = true;
      for (const auto& h : d.sorulan) hepsi = (h.empty() ? oturum->yonetici_mi() : oturum->yetki_var(h)) && hepsi;
      kurulumlar.push_back({hepsi, oturum->yetki_var("aski"), oturum->aktif_kullanici().has_value(),
                            oturum->aktif_personel()});
    };
    arka.kapat();
    y->cagir({secenek(secim_kutusu(), "-menu"), "invoke", 2});  // Eczacı Ayşe (yönetici)
    yaz(sifre_kutusu(), "yanlış");
    tus(sifre_kutusu(), "<Return>");
    isle();
    EXPECT_EQ(kurulumlar, (std::vector<Kurulum>{{true, true, false, ""}}));
    EXPECT_FALSE(oturum->yonetici_mi());
    EXPECT_FALSE(oturum->yetki_var("aski"));
    EXPECT_EQ(oturum->aktif_personel(), "");
    arka.ac();
    hatali_bekle();
    EXPECT_FALSE(oturum->aktif_kullanici());
    EXPECT_FALSE(oturum->yonetici_mi());
    EXPECT_TRUE(zamanlama.kurulan.empty());
    EXPECT_TRUE(sahte.sayfalar.cagrilar.empty());

    std::optional<bool> yeniden_yonetici;
    sahte.sayfalar.yeniden_kurunca = [&] { yeniden_yonetici = oturum->yonetici_mi(); };
    y->cagir({secenek(secim_kutusu(), "-menu"), "invoke", 0});  // Kasa (kasa1): aski, siparis
    yaz(sifre_kutusu(), "k1");
    tus(sifre_kutusu(), "<Return>");
    ana_ekran_gelsin();
    EXPECT_EQ(kurulumlar.size(), 1u);
    EXPECT_EQ(oturum->aktif_kullanici()->kullanici, "kasa1");
    EXPECT_EQ(oturum->aktif_personel(), "Kasa");
    EXPECT_EQ(sahte.sayfalar.cagrilar, d.cagrilar);
    EXPECT_EQ(yeniden_yonetici, d.cagrilar.front() == "ae_yeniden_kur" ? std::optional<bool>(false) : std::nullopt);
    sahte.sayfalar.hazirlaninca = nullptr;
    sahte.sayfalar.yeniden_kurunca = nullptr;
  }
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Açılışta önceden açılan yazılar kartın kullandıklarının hepsidir ve kartın başka bir yüzden
// gelen harflerini de taşır: yeni bir yazı ya da harf kart kurulurken yine fontconfig'e sorulurdu.
TEST_F(KartTest, OnceAcilanYazilarKartinKullandiklari) {
  oturum->giris_ekrani(false);
  isle();
  ASSERT_EQ(kartlar(), 1u);
  std::map<std::string, std::string> once;
  for (const auto& [tanim, harfler] : giris_karti_yazilari(*y)) once[tanim] += harfler;
  const std::string kart = uyg->ic_pencereler.back()->yol();
  std::set<std::string> kullanilan;
  for (const auto& w : agac(kart)) {
    std::string yazi;
    try {
      yazi = secenek(w, "-font");
    } catch (const tk::TclHatasi&) {
      continue;  // yazısı olmayan öğe (çerçeve)
    }
    kullanilan.insert(yazi);
    EXPECT_TRUE(once.count(yazi)) << w << " önceden açılmayan yazıyla: " << yazi;
  }
  EXPECT_GE(kullanilan.size(), 5u);
  const std::string secim = secim_kutusu(), sifre = sifre_kutusu();
  ASSERT_FALSE(secim.empty());
  ASSERT_FALSE(sifre.empty());
  ASSERT_NE(secenek(secim, "-text").find("▾"), std::string::npos);
  EXPECT_NE(once[secenek(secim, "-font")].find("▾"), std::string::npos);
  EXPECT_NE(once[secenek(sifre, "-font")].find(secenek(sifre, "-show")), std::string::npos);
}

// Renkler kurulduğu andaki temadan: açık paletin bir kopyası koyu temada yanlış görünürdü.
TEST_F(KartTest, KartlarTemaninRenkleriyle) {
  for (const char* tema : {"acik", "koyu"}) {
    SCOPED_TRACE(tema);
    ortam().tema(tema);
    oturum->giris_ekrani(false);
    isle();
    ASSERT_EQ(kartlar(), 1u);
    const std::string kart = uyg->ic_pencereler.back()->yol();
    EXPECT_EQ(secenek(kart, "-background"), T::ZEMIN);
    const std::string secim = secim_kutusu();
    EXPECT_EQ(secenek(secim, "-background"), T::PANEL);
    EXPECT_EQ(secenek(secim, "-foreground"), T::YAZI);
    EXPECT_EQ(secenek(secim, "-activebackground"), T::T_SECILI);
    EXPECT_EQ(secenek(secenek(secim, "-menu"), "-activebackground"), T::MAVI);
    EXPECT_EQ(secenek(sifre_kutusu(), "-background"), T::PANEL);
    EXPECT_EQ(secenek(sifre_kutusu(), "-highlightcolor"), T::MAVI);
    EXPECT_EQ(secenek(dugme("Giriş"), "-background"), T::btn_rengi("birincil").zemin);
    uyg->ic_pencereler.back()->destroy();

    ana_ekran_onde();
    oturum->kullaniciyi_ata(*kullanici_bul("kasa1"));
    oturum->yonetici_onayi([] {});
    isle();
    ASSERT_EQ(kartlar(), 1u);
    const std::string izin = uyg->ic_pencereler.back()->yol();
    EXPECT_EQ(secenek(izin, "-background"), T::ZEMIN);
    EXPECT_EQ(secenek(sifre_kutusu(), "-background"), T::PANEL);
    EXPECT_EQ(secenek(dugme("Tamam"), "-background"), T::btn_rengi("birincil").zemin);
    EXPECT_EQ(secenek(dugme("Vazgeç"), "-background"), T::btn_rengi("notr").zemin);
    const std::string serit = y->cagir({"pack", "slaves", izin}).metinler().front();
    EXPECT_EQ(secenek(serit, "-background"), T::NAVY);  // kartın kendi başlık şeridi eklenmez
    EXPECT_EQ(y->cagir({"pack", "slaves", izin}).metinler().size(), 2u);
    uyg->ic_pencereler.back()->destroy();
    uyg->ana_ekran = false;
    isle();
  }
}

TEST_F(KartTest, PersonelDegisimiKartiOndeyseKartDegilseAyriPencere) {
  oturum->giris_ekrani(false);
  isle();
  yaz(sifre_kutusu(), "k1");
  y->cagir({dugme("Giriş"), "invoke"});
  // Ana ekran öne alınır (50 ms): kart o an kapanır, girişin tuş kilidi açılır, sonraki tuşlar
  // kartlara gider.
  ana_ekran_gelsin();
  const size_t kurulan = zamanlama.kurulan.size();

  // Vazgeç: hiçbir şey değişmez.
  ana_ekran_onde();
  oturum->personel_degistir();
  isle();
  ASSERT_EQ(kartlar(), 1u);
  EXPECT_TRUE(kartta_tam(dugme("Vazgeç")));
  y->cagir({dugme("Vazgeç"), "invoke"});
  isle();
  EXPECT_EQ(kartlar(), 0u);
  EXPECT_EQ(oturum->aktif_personel(), "Kasa");
  EXPECT_EQ(yeniden_kurma, 0);

  // Escape ana pencerenin işleyicisinden kartı kapatır.
  odakla(".");
  oturum->personel_degistir();
  isle();
  ASSERT_EQ(kartlar(), 1u);
  tus(sifre_kutusu(), "<Escape>");
  EXPECT_EQ(kartlar(), 0u);

  // Ana pencere önde değilse ayrı pencere; Escape onu da kapatır.
  baska_pencere_one();
  oturum->personel_degistir();
  isle();
  EXPECT_EQ(kartlar(), 0u);
  ASSERT_EQ(toplevels().size(), 1u);
  EXPECT_EQ(y->cagir({"wm", "title", toplevels()[0]}).metin(), "Morvadelin — Giriş");
  tus(sifre_kutusu(), "<Escape>");
  EXPECT_TRUE(toplevels().empty());
  EXPECT_EQ(oturum->aktif_personel(), "Kasa");
  ASSERT_TRUE(core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(10)));
  EXPECT_EQ(core::ayar_yerel_yukle().value("son_kullanici", ""), "kasa1");

  // Ayrı pencerede doğru giriş de olur.
  baska_pencere_one();
  oturum->personel_degistir();
  isle();
  ASSERT_EQ(toplevels().size(), 1u);
  y->cagir({secenek(secim_kutusu(), "-menu"), "invoke", 1});
  yaz(sifre_kutusu(), "k2");
  tus(sifre_kutusu(), "<Return>");
  kapanmasini_bekle();
  EXPECT_EQ(oturum->aktif_kullanici()->kullanici, "kasa2");
  EXPECT_EQ(yeniden_kurma, 1);

  // Kartta yöneticiye geçiş: menü ve sayfalar yeniden, zamanlayıcı yok.
  ana_ekran_onde();
  oturum->personel_degistir();
  isle();
  ASSERT_EQ(kartlar(), 1u);
  const std::string secim = secim_kutusu();
  y->cagir({secenek(secim, "-menu"), "invoke", 2});
  EXPECT_EQ(secenek(secim, "-text"), "Eczacı Ayşe   ▾");
  yaz(sifre_kutusu(), "yonetici sifre");
  y->cagir({dugme("Giriş"), "invoke"});
  kapanmasini_bekle();
  EXPECT_EQ(oturum->aktif_personel(), "Eczacı Ayşe");
  EXPECT_TRUE(oturum->yonetici_mi());
  EXPECT_EQ(yeniden_kurma, 2);
  EXPECT_EQ(zamanlama.kurulan.size(), kurulan);
  EXPECT_TRUE(y->cagir({"winfo", "exists", "."}).mantiksal());
  EXPECT_EQ(y->cagir({"wm", "title", "."}).metin(), "Morvadelin — Eczacı Ayşe");
  ASSERT_TRUE(core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(10)));
  EXPECT_EQ(core::ayar_yerel_yukle().value("son_kullanici", ""), "ecz");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(KartTest, YoneticiIzniHerYoneticiyiKabulEderPersoneliAsla) {
  oturum->kullaniciyi_ata(*kullanici_bul("kasa1"));
  ana_ekran_onde();
  int is = 0, iptal = 0;
  auto ac = [&](const std::string& ad) {
    oturum->yonetici_onayi([&] { ++is; }, ad, [&] { ++iptal; });
    isle();
  };
  ac("Sipariş silme");
  ASSERT_EQ(kartlar(), 1u);
  EXPECT_TRUE(toplevels().empty());
  EXPECT_EQ(uyg->ic_pencereler.back()->boyut().first, 380);
  EXPECT_GE(uyg->ic_pencereler.back()->boyut().second, 230);
  for (const char* d : {"Tamam", "Vazgeç"}) EXPECT_TRUE(kartta_tam(dugme(d))) << d;
  EXPECT_TRUE(etiket_var("Bu işlemi yalnız yönetici yapabilir.\n(Sipariş silme)"));
  // Odak 50 ms sonra şifre kutusuna.
  EXPECT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == sifre_kutusu(); }));
  const std::string sifre = sifre_kutusu();
  const std::string durum = bul([&](const std::string& w) {
    return sinif(w) == "Label" && secenek(w, "-foreground") == T::TEHLIKE;
  });

  // Personelin kendi şifresi, boş ve yanlış şifre: kart kalır, kutu boşalır.
  for (const char* yanlis : {"k1", "k2", "yanlış", "", " yonetici sifre"}) {
    yaz(sifre, yanlis);
    tus(sifre, "<Return>");
    EXPECT_EQ(icerik(sifre), "") << yanlis;
    EXPECT_EQ(secenek(durum, "-text"), "❌ Şifre hatalı");
    EXPECT_EQ(kartlar(), 1u);
  }
  EXPECT_EQ(is, 0);
  // İkinci yöneticinin şifresi de onaylar; iş kart gittikten sonra çalışır.
  yaz(sifre, "ikinci yonetici");
  y->cagir({dugme("Tamam"), "invoke"});
  EXPECT_EQ(kartlar(), 0u);
  EXPECT_EQ(is, 0);
  isle();
  EXPECT_EQ(is, 1);
  EXPECT_EQ(iptal, 0);
  EXPECT_EQ(oturum->aktif_personel(), "Kasa");  // kişi değişmedi
  EXPECT_NE(gunluk().find("[yetki]  Yonetici sifresiyle izin: Sipariş silme"), std::string::npos);

  // İzin hatırlanmaz: sıradaki iş yine sorar; ilk yöneticinin şifresi de geçer.
  ac("");
  ASSERT_EQ(kartlar(), 1u);
  EXPECT_TRUE(etiket_var("Bu işlemi yalnız yönetici yapabilir."));
  yaz(sifre_kutusu(), "yonetici sifre");
  tus(sifre_kutusu(), "<Return>");
  EXPECT_EQ(is, 2);
  EXPECT_NE(gunluk().find("Yonetici sifresiyle izin: islem"), std::string::npos);

  // Onaysız kapanışlar (Vazgeç, Escape) iptali bir kez çalıştırır.
  ac("");
  y->cagir({dugme("Vazgeç"), "invoke"});
  isle();
  ac("");
  tus(sifre_kutusu(), "<Escape>");
  EXPECT_EQ(kartlar(), 0u);
  EXPECT_EQ(iptal, 2);
  EXPECT_EQ(is, 2);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(KartTest, YoneticiIzniAnaPencereOndeDegilseAyriPencere) {
  oturum->kullaniciyi_ata(*kullanici_bul("kasa1"));
  int is = 0, iptal = 0;

  // Ana ekran henüz yok: ayrı pencere, ana pencereye bağlı; Escape kapatır, iptal bir kez.
  oturum->yonetici_onayi([&] { ++is; }, "Ayarlar", [&] { ++iptal; });
  isle();
  EXPECT_EQ(kartlar(), 0u);
  ASSERT_EQ(toplevels().size(), 1u);
  const std::string win = toplevels()[0];
  EXPECT_EQ(y->cagir({"wm", "title", win}).metin(), "Yönetici izni");
  EXPECT_EQ(y->cagir({"wm", "transient", win}).metin(), ".");
  tus(sifre_kutusu(), "<Escape>");
  EXPECT_TRUE(toplevels().empty());
  EXPECT_EQ(iptal, 1);

  // Ana ekran var ama başka pencere önde: yine ayrı pencere; onay orada da olur.
  uyg->ana_ekran = true;
  baska_pencere_one();
  oturum->yonetici_onayi([&] { ++is; }, "Ayarlar", [&] { ++iptal; });
  isle();
  EXPECT_EQ(kartlar(), 0u);
  ASSERT_EQ(toplevels().size(), 1u);
  yaz(sifre_kutusu(), "k1");
  tus(sifre_kutusu(), "<Return>");
  EXPECT_EQ(toplevels().size(), 1u);
  yaz(sifre_kutusu(), "yonetici sifre");
  tus(sifre_kutusu(), "<Return>");
  EXPECT_TRUE(toplevels().empty());
  EXPECT_EQ(is, 1);
  EXPECT_EQ(iptal, 1);

  // Kart açıkken karttan açılan da kart olur, odak başka yerde olsa bile.
  auto alttaki = ui::IcPencere::olustur(*uyg, {{"-bg", tk::Obj(T::ZEMIN)}});
  baska_pencere_one();
  oturum->yonetici_onayi([&] { ++is; }, "", [&] { ++iptal; });
  isle();
  EXPECT_EQ(kartlar(), 2u);
  EXPECT_TRUE(toplevels().empty());
  uyg->ic_pencereler.back()->destroy();
  isle();
  EXPECT_EQ(iptal, 2);
  alttaki->destroy();

  // Simge durumundaki ana pencere kart almaz.
  odakla(".");
  y->cagir({"wm", "withdraw", "."});
  isle();
  oturum->yonetici_onayi([&] { ++is; }, "", [&] { ++iptal; });
  isle();
  EXPECT_EQ(kartlar(), 0u);
  ASSERT_EQ(toplevels().size(), 1u);
  // Gizli ana pencereye bağlanmaz: bağlansaydı onunla birlikte gizli kalırdı.
  EXPECT_EQ(y->cagir({"wm", "transient", toplevels()[0]}).metin(), "");
  EXPECT_EQ(y->cagir({"wm", "state", toplevels()[0]}).metin(), "normal");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Kasiyerin açtığı yönetici izni kartına yönetici gerçek tuşlarla yazar, Enter'a basar; kart
// donmuş sanılıp şifre yeniden, Enter ve birkaç tuş daha yazılır (iş açılırken ana iş parçacığı
// meşgul, tuşlar kuyrukta bekler). Kartın arkasındaki tarama kutusuna hiçbiri düşmez, iş bir kez
// çalışır, ikinci kart açılmaz; sonra yazılan kutuya gider.
TEST_F(KartTest, YoneticiIzniOnaylanincaArdindanYazilanArkadakiSayfayaDusmez) {
  oturum->kullaniciyi_ata(*kullanici_bul("kasa1"));
  ana_ekran_onde();
  const tk::Widget tarama = tk::Widget::olustur(*y, "entry", tk::Widget::kok(*y));
  tarama.pack({{"-pady", 20}});
  odakla(tarama.yol());
  ASSERT_TRUE(bekle([&] {
    return y->cagir({"focus"}).metin() == tarama.yol() && morvadelin::test::x_odagi_icinde(*y, ".");
  }, 20000));
  std::atomic<bool> yazildi{false};
  int is = 0;
  oturum->yonetici_onayi([&] {
    ++is;
    // İşin penceresi kurulurken ana iş parçacığı meşgul: yazılanlar kuyrukta bekler.
    for (int i = 0; i < 4000 && !yazildi; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }, "Ayarlar", {});
  isle();
  ASSERT_EQ(kartlar(), 1u);
  const std::string sifre = sifre_kutusu();
  ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == sifre && morvadelin::test::x_odagi_icinde(*y, "."); },
                    20000));
  std::thread yazan([&] {
    auto teker = [](const std::string& metin) {
      for (char c : metin) {
        if (c == ' ')
          morvadelin::test::gercek_tus("space");
        else
          morvadelin::test::gercek_yaz(std::string(1, c));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
    };
    teker("yonetici sifre");
    morvadelin::test::gercek_tus("Return");
    teker("yonetici sifre");
    morvadelin::test::gercek_tus("Return");
    teker("ab12");
    yazildi = true;
  });
  const bool calisti = bekle([&] { return is == 1 && yazildi; }, 60000);
  yazan.join();
  ASSERT_TRUE(calisti) << "is: " << is;
  ASSERT_TRUE(bekle([&] {
    return y->cagir({"focus"}).metin() == tarama.yol() && morvadelin::test::x_odagi_icinde(*y, ".");
  }, 20000));
  // Sırayla işlenir: bu geldiyse öncekilerin hepsi işlenmiştir.
  ASSERT_TRUE(morvadelin::test::gercek_yaz("Q7"));
  const bool geldi = bekle([&] { return icerik(tarama.yol()) == "Q7"; }, 20000);
  EXPECT_TRUE(geldi) << "tarama kutusu: " << icerik(tarama.yol());
  EXPECT_EQ(is, 1);
  EXPECT_EQ(kartlar(), 0u);
  EXPECT_TRUE(toplevels().empty());
  EXPECT_EQ(gunluk().find("yonetici sifre"), std::string::npos);
}

// Personel değişimi kartı ve yasal onay kartı, olağan (1088x646) ve en küçük (765x476) ana
// pencerede, iki temada: hatalı denemeden sonra da "Vazgeç" dahil her şey kartın içinde, uzun eczane
// adı "…" ile biter; onay uyarısı iki satıra sarılınca dipnot da düğme de yerinde. Görüntüler test
// çıktısına düşer.
TEST_F(KartTest, KartlarOlaganVeEnKucukBoydaButun) {
  y->cagir({"tk", "scaling", 96.0 / 72.0});  // program gibi: punto pikselleri Windows'taki gibi
  depo->koy("eczane_adi", core::ayar_degeri_kodla("Merkez Mahallesi Cumhuriyet Caddesi Şifa ve Sağlık Hizmetleri Uzun Adlı Eczanesi"));
  core::eczane_adi_onbellek_bosalt();
  oturum->giris_ekrani(false);
  isle();
  yaz(sifre_kutusu(), "k1");
  y->cagir({dugme("Giriş"), "invoke"});
  ana_ekran_gelsin();
  // Onay kartı için ayrı sahte hizmetler: açılış kartı doğrudan ana pencerede.
  morvadelin::test::SahteHizmetler kart_sahte;
  kart_sahte.sayfalar.acilis = [&] {
    return std::shared_ptr<ui::Pencere>(ui::IcPencere::olustur(*uyg, {{"-bg", tk::Obj(T::ZEMIN)}}));
  };
  const ui::Hizmetler kart_hizmetleri = kart_sahte.hizmetler();
  const ui::AcilisOrtami o{y.get(), &kart_hizmetleri};
  for (const char* tema : {"acik", "koyu"})
    for (auto [w, h] : {std::pair{1088, 646}, std::pair{765, 476}}) {
      const std::string ad = std::string(tema) + "_" + std::to_string(w) + "x" + std::to_string(h);
      SCOPED_TRACE(ad);
      ortam().tema(tema);
      ui::T::varsayilanlar(tk::Widget::kok(*y));
      ui::T::tablo_stil(tk::Widget::kok(*y));  // temalı kaydırma çubuğu, programdaki gibi
      y->cagir({"wm", "geometry", ".", std::to_string(w) + "x" + std::to_string(h) + "+0+0"});
      y->cagir({".", "configure", "-bg", tk::Obj(ui::UygRenk::P_NAVY)});
      ana_ekran_onde();

      oturum->personel_degistir();
      isle();
      ASSERT_EQ(kartlar(), 1u);
      yaz(sifre_kutusu(), "yanlış");
      y->cagir({dugme("Giriş"), "invoke"});
      hatali_bekle();
      const std::string kart = uyg->ic_pencereler.back()->yol();
      EXPECT_EQ(morvadelin::test::kesilen_ogeler(*y, kart), std::vector<std::string>{});
      EXPECT_TRUE(kartta_tam(dugme("Vazgeç")));
      const std::string eczane = bul([&](const std::string& w) {
        return sinif(w) == "Label" && secenek(w, "-text").rfind("Merkez Mahallesi", 0) == 0;
      });
      ASSERT_FALSE(eczane.empty());
      EXPECT_NE(secenek(eczane, "-text").find("…"), std::string::npos);
      morvadelin::test::ekran_goruntusu("personel_degisimi_" + ad);
      y->cagir({dugme("Vazgeç"), "invoke"});
      isle();

      yasal_onay_ekrani(o, OnayHizmetleri{[] { return true; }, [] { return std::string("/ortak"); }}, [] {});
      isle();
      y->cagir({dugme("Okudum, devam et  →"), "invoke"});
      isle();
      const std::string onay = uyg->ic_pencereler.back()->yol();
      EXPECT_TRUE(etiket_var("Bu metinlere daha sonra Ayarlar › Sürüm ekranından da ulaşabilirsiniz."));
      EXPECT_EQ(morvadelin::test::kesilen_ogeler(*y, onay), std::vector<std::string>{});
      morvadelin::test::ekran_goruntusu("yasal_onay_" + ad);
      uyg->ic_pencereler.back()->destroy();
      isle();
    }
}

}  // namespace
}  // namespace morvadelin::users::test
