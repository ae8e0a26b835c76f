// Açılışın giriş kartı bütün programla: ilk ekranı bekleyen boşlukta gizli pencerede kurulur,
// zamanlayıcı onu gösterir.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "app/morvadelin.h"
#include "app/girisli_uygulama.h"
#include "app/program_testi.h"
#include "destek/kapili_isler.h"
#include "home/ana_sayfa.h"
#include "shell/sol_menu.h"
#include "users/yetki.h"
#include "core/gunluk.h"
#include "shell/ana_pencere.h"
#include "ui/kart.h"
#include "users/kullanici.h"
#include "users/yasal.h"
#include "ui/tema.h"

namespace morvadelin::app {
namespace {

// Ana ekranı öne almadan önce verilen işi bir kez çalıştıran program.
class BekletenProgram : public Morvadelin {
 public:
  using Morvadelin::Morvadelin;
  std::function<void()> acmadan_once;
  void ana_ekran_ac() override {
    if (auto f = std::exchange(acmadan_once, nullptr)) f();
    Morvadelin::ana_ekran_ac();
  }
};

class GirisKartiAcilisTest : public test::ProgramTesti<Morvadelin> {
 protected:
  // Onayı kayıtlı, tek yöneticili bir eczane: ilk ekran giriş kartıdır.
  // Giriş kartının şifre kutusu (yazısı gizlenen alan); yoksa "".
  std::string sifre_kutusu(const std::string& kart) {
    return bul([&](const std::string& w) { return sinif(w) == "Entry" && secenek(w, "-show") == "•"; }, kart);
  }

  void onayli_eczaneyi_ac(const std::string& sifre = "sifre-1234") {
    // Duvar saati bugünün 18:01'inden akar: akşamın yedek sayfası vakti. Sınamanın öne aldığı
    // zamanlayıcılar o saatte de sayfayı öne getirmez (saatli açılışlar öğlen saatinde).
    const auto simdi = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(simdi);
    std::tm yerel{};
    localtime_r(&t, &yerel);
    yerel.tm_hour = 18;
    yerel.tm_min = 1;
    yerel.tm_sec = 0;
    const auto kayma = std::chrono::system_clock::from_time_t(std::mktime(&yerel)) - simdi;
    ortam().saat({}, [kayma] { return std::chrono::system_clock::now() + kayma; });
    veritabani_hazirla();
    users::kullanicilar_kaydet({users::kurulum_yoneticisi("ecz", "Ecz. Selin", sifre)});
    ASSERT_TRUE(users::yasal_onay_kaydet());
    uyg = std::make_unique<BekletenProgram>(*y, nullptr);
    test::saatli_acilislari_oglene_al(*uyg);
    ASSERT_EQ(uyg->kur().sonuc, BaslangicSonucu::Hazir);
  }
  std::string gorunur(const std::string& w) { return y->cagir({"winfo", "viewable", w}).metin(); }
  void yanlis_sonra_dogru(bool baska);
};

// Bekleyişte kurulan kart zamanlayıcıdan önce görünmez (ana pencere hâlâ gizli); zamanlayıcıyla
// aynı kart görünür, ikinci bir kart kurulmaz, tutma kartta, odak şifre kutusunda, kart bütünüyle
// pencerenin içinde ve Enter girişi yapar.
TEST_F(GirisKartiAcilisTest, BekleyisteKurulanKartZamanlayicidaGorunurVeGirisYapar) {
  ASSERT_NO_FATAL_FAILURE(onayli_eczaneyi_ac());
  // Yalnızca boşta işleri: 100 ms'lik zamanlayıcı henüz çalışmadı.
  y->bosta_isleri();
  auto& ana = uyg->ana();
  ASSERT_EQ(ana.ic_pencereler.size(), 1u);
  const std::string kart = ana.ic_pencereler.back()->yol();
  const std::string sifre = sifre_kutusu(kart);
  ASSERT_FALSE(sifre.empty());
  EXPECT_EQ(y->cagir({"wm", "state", "."}).metin(), "withdrawn");
  EXPECT_EQ(gorunur(sifre), "0");

  ASSERT_TRUE(bekle([&] { return gorunur(sifre) == "1"; }, 20000));
  ASSERT_EQ(ana.ic_pencereler.size(), 1u);
  EXPECT_EQ(ana.ic_pencereler.back()->yol(), kart);
  EXPECT_EQ(y->cagir({"grab", "current", "."}).metin(), kart);
  // Pencere yöneticisi odağı ne zaman verirse versin klavye şifre kutusuna gider.
  EXPECT_EQ(y->cagir({"focus", "-lastfor", "."}).metin(), sifre);
  EXPECT_TRUE(ulasilamayanlar(kart).empty()) << ulasilamayanlar(kart).front();

  yaz(sifre, "sifre-1234");
  tus(sifre, "<Return>");
  ASSERT_TRUE(bekle([&] { return ana.ae_sayfa_simdi() == std::optional<std::string>("ana"); }, 30000));
  EXPECT_EQ(uyg->oturum().aktif_personel(), "Ecz. Selin");
  EXPECT_TRUE(ana.ic_pencereler.empty());
}

// Gerçek Return'den sonra ana pencere görünür görünmez (tarama kutusu ekrana gelince) gerçek tuşlarla
// yazılan tarama kutusuna gider; kutu odaklı hâliyle (çerçevesi vurgulu) görünür, girişin sonraki
// odaklamalarından sonra da yazı ve imleç (sonda) yerinde.
TEST_F(GirisKartiAcilisTest, GiristenHemenSonraYazilanTaramaKutusunaGider) {
  ASSERT_NO_FATAL_FAILURE(onayli_eczaneyi_ac());
  auto& ana = uyg->ana();
  ASSERT_TRUE(bekle([&] { return !ana.ic_pencereler.empty() && gorunur(ana.ic_pencereler.back()->yol()) == "1"; }, 20000));
  const std::string kart = ana.ic_pencereler.back()->yol();
  const std::string sifre = sifre_kutusu(kart);
  ASSERT_FALSE(sifre.empty());
  yaz(sifre, "sifre-1234");
  ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == sifre && test::x_odagi_icinde(*y, "."); }, 20000));
  ASSERT_TRUE(test::gercek_tus("Return"));

  std::string kutu;
  ASSERT_TRUE(bekle(
      [&] {
        if (ana.ae_sayfa_simdi() != std::optional<std::string>("ana")) return false;
        kutu = bul([&](const std::string& w) { return sinif(w) == "Entry" && gorunur(w) == "1"; });
        return !kutu.empty();
      },
      30000));
  ASSERT_TRUE(test::gercek_yaz("Kaya"));
  ASSERT_TRUE(bekle([&] { return y->cagir({kutu, "get"}).metin() == "Kaya"; }, 10000))
      << "yazılan: " << y->cagir({kutu, "get"}).metin();
  EXPECT_EQ(y->cagir({"focus"}).metin(), kutu);
  EXPECT_EQ(secenek(y->cagir({"winfo", "parent", kutu}).metin(), "-highlightbackground"), ui::UygRenk::P_MINT);
  // Girişin ardından bekleyen işler ve zamanlayıcılar (ısınma, tuş kilidinin açılışı) bitince de
  // klavye ve yazı kutuda.
  ardi_bitsin();
  EXPECT_EQ(y->cagir({"focus"}).metin(), kutu);
  EXPECT_EQ(y->cagir({kutu, "get"}).metin(), "Kaya");
  EXPECT_EQ(y->cagir({kutu, "index", "insert"}).metin(), "4");
}

// Kart görününce, şifre yazılmadan, ana ekran arkada kişisiz kurulur (yerleşimi ve gizli eşlemesi
// dahil); klavye kartta kalır: gerçek tuşlarla yazılan şifre şifre kutusuna gider, arkadaki tarama
// kutusuna değil. Return'den sonra aynı ekran öne alınır (yeniden kurulmaz).
TEST_F(GirisKartiAcilisTest, KartGorununceAnaEkranArkadaKurulurYazilanSifreKartta) {
  ASSERT_NO_FATAL_FAILURE(onayli_eczaneyi_ac("gizli1234"));
  auto& ana = uyg->ana();
  ASSERT_TRUE(bekle([&] { return !ana.ic_pencereler.empty() && gorunur(ana.ic_pencereler.back()->yol()) == "1"; }, 20000));
  const std::string kart = ana.ic_pencereler.back()->yol();
  const std::string sifre = sifre_kutusu(kart);
  ASSERT_FALSE(sifre.empty());
  std::string iskelet;
  ASSERT_TRUE(bekle(
      [&] {
        const auto k = ana.ae_kok();
        if (!k || y->cagir({"winfo", "ismapped", k->yol()}).metin() != "1") return false;
        iskelet = k->yol();
        return true;
      },
      20000))
      << "ana ekran kart açıkken kurulmadı";
  EXPECT_TRUE(uyg->oturum().aktif_personel().empty());
  ASSERT_TRUE(bekle([&] { return y->cagir({"focus", "-lastfor", "."}).metin() == sifre && test::x_odagi_icinde(*y, "."); },
                    20000))
      << "odak: " << y->cagir({"focus", "-lastfor", "."}).metin();
  ASSERT_TRUE(test::gercek_yaz("gizli1234"));
  ASSERT_TRUE(bekle([&] { return y->cagir({sifre, "get"}).metin() == "gizli1234"; }, 10000))
      << "şifre kutusunda: " << y->cagir({sifre, "get"}).metin();
  // Arkadaki ekranın hiçbir yazı alanına tuş düşmedi.
  const std::string dolu = bul(
      [&](const std::string& w) { return sinif(w) == "Entry" && !y->cagir({w, "get"}).metin().empty(); }, iskelet);
  EXPECT_TRUE(dolu.empty()) << dolu << ": " << y->cagir({dolu, "get"}).metin();

  ASSERT_TRUE(test::gercek_tus("Return"));
  ASSERT_TRUE(bekle([&] { return ana.ae_sayfa_simdi() == std::optional<std::string>("ana") && ana.ic_pencereler.empty(); },
                    30000));
  EXPECT_EQ(uyg->oturum().aktif_personel(), "Ecz. Selin");
  ASSERT_TRUE(ana.ae_kok());
  EXPECT_EQ(ana.ae_kok()->yol(), iskelet);
}

// Yüklü makinede gerçek tuşlarla, 40 ms arayla yazılan giriş: şifre, Return, hemen ardından (kart
// donmuş sanılıp) şifre yeniden ve Return, birkaç tuş daha. Ana iş parçacığı her 80 ms'nin 60'ında
// meşgul (tuşlar yığılarak işlenir); ikinci tur kart kapanıp ana ekran kurulurken yazılır. Giriş
// olur; denetim ve ana ekran gelene dek yazılan hiçbir tuş bir öğeye varmaz: tarama kutusu ve ana
// pencerenin bütün yazı alanları boş, hiçbir yazıda ve günlükte şifre yok. Ana ekran görününce
// yazılan kutuya gider.
TEST_F(GirisKartiAcilisTest, DenetimVeAnaEkranBeklenirkenYazilanHicbirAlanaDusmez) {
  const std::string parola = "gizli1234";
  ASSERT_NO_FATAL_FAILURE(onayli_eczaneyi_ac(parola));
  auto& ana = uyg->ana();
  ASSERT_TRUE(bekle([&] { return !ana.ic_pencereler.empty() && gorunur(ana.ic_pencereler.back()->yol()) == "1"; }, 20000));
  const std::string kart = ana.ic_pencereler.back()->yol();
  const std::string sifre = sifre_kutusu(kart);
  ASSERT_FALSE(sifre.empty());
  ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == sifre && test::x_odagi_icinde(*y, "."); }, 20000));

  // Denetim olumlu, kart kapandı: ana ekran öne alınmadan ana iş parçacığı yazan ikinci turu bitirene
  // dek meşgul (yükte kurulum sürer); o arada yazılanlar kuyrukta bekler, ekran gelince işlenir.
  std::atomic<bool> kapandi{false}, yazildi{false};
  static_cast<BekletenProgram&>(*uyg).acmadan_once = [&] {
    kapandi = true;
    for (int i = 0; i < 2000 && !yazildi; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  auto yuk = std::make_shared<std::atomic<bool>>(true);
  auto mesgul = std::make_shared<std::function<void()>>();
  *mesgul = [this, yuk, z = std::weak_ptr<std::function<void()>>(mesgul)] {
    if (!*yuk) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    y->after(20, [z] {
      if (auto f = z.lock()) (*f)();
    });
  };
  y->after(0, [z = std::weak_ptr<std::function<void()>>(mesgul)] {
    if (auto f = z.lock()) (*f)();
  });
  std::thread yazan([&] {
    auto teker = [](const std::string& metin) {
      for (char c : metin) {
        test::gercek_yaz(std::string(1, c));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
    };
    teker(parola);
    test::gercek_tus("Return");
    // Kart donmuş sanılıp yeniden yazılır; ardından birkaç tuş daha.
    teker(parola.substr(0, 3));
    for (int i = 0; i < 4000 && !kapandi; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    teker(parola);
    test::gercek_tus("Return");
    teker("ab12");
    yazildi = true;
  });
  const bool girdi = bekle([&] { return ana.ae_sayfa_simdi() == std::optional<std::string>("ana"); }, 60000);
  yazan.join();
  ASSERT_TRUE(girdi);
  EXPECT_TRUE(kapandi);
  EXPECT_EQ(uyg->oturum().aktif_personel(), "Ecz. Selin");

  std::string kutu;
  ASSERT_TRUE(bekle(
      [&] {
        kutu = bul([&](const std::string& w) { return sinif(w) == "Entry" && gorunur(w) == "1"; });
        return !kutu.empty() && y->cagir({"focus"}).metin() == kutu && test::x_odagi_icinde(*y, ".");
      },
      30000));
  // Görünen ekrana yazılan geçer; sırayla işlendiği için o gelince öncekilerin hepsi işlenmiştir.
  ASSERT_TRUE(test::gercek_yaz("Q7"));
  const bool geldi = bekle([&] { return y->cagir({kutu, "get"}).metin() == "Q7"; }, 20000);
  *yuk = false;
  ASSERT_TRUE(geldi) << "tarama kutusu: " << y->cagir({kutu, "get"}).metin();
  for (const auto& w : agac()) {
    const std::string s = sinif(w);
    if ((s == "Entry" || s == "TEntry") && w != kutu) {
      EXPECT_EQ(y->cagir({w, "get"}).metin(), "") << w;
    }
  }
  for (const auto& yazi : kart_yazilari(".")) EXPECT_EQ(yazi.find(parola), std::string::npos) << yazi;
  for (const auto& yazi : kart_yazilari(".")) EXPECT_EQ(yazi.find("Askıda böyle bir kod yok"), std::string::npos) << yazi;
  std::ifstream gunluk(core::gunluk_yolu());
  std::stringstream ic;
  ic << gunluk.rdbuf();
  EXPECT_EQ(ic.str().find(parola), std::string::npos) << ic.str();
  EXPECT_EQ(ic.str().find("gizli"), std::string::npos);
}

// Şifre denetlenirken ana ekranın öğeleri görünmeden kurulur ama hiçbir veri okunmaz: yanlış şifrede
// ana sayfa okumaz, rozetler sayılmaz, menüde kimsenin adı yok. Ardından başka (daha az haklı) kişi
// girer: ekran onun menüsüyle ve adıyla gelir, öncekinin adı hiçbir yazıda yok; okuma ve sayım
// girişten sonra başlar. Aynı kişi doğru şifreyle girerse önceden kurulan ekran yeniden kurulmadan açılır.
// baska: doğru şifreyle giren personel (yalnız askı hakkı), değilse yanlış yazan yönetici.
void GirisKartiAcilisTest::yanlis_sonra_dogru(bool baska) {
  veritabani_hazirla();
  auto kasa = users::yeni_personel("kasa", "Kasa Ali", "kasa-5678");
  kasa.yetkiler = {"aski"};
  users::kullanicilar_kaydet({users::kurulum_yoneticisi("ecz", "Ecz. Selin", "sifre-1234"), kasa});
  ASSERT_TRUE(users::yasal_onay_kaydet());
  uyg = std::make_unique<BekletenProgram>(*y, nullptr);
  test::saatli_acilislari_oglene_al(*uyg);
  ASSERT_EQ(uyg->kur().sonuc, BaslangicSonucu::Hazir);
  auto& ana = uyg->ana();
  auto* sayfa = dynamic_cast<home::AnaSayfa*>(ana.ana_sayfa());
  ASSERT_NE(sayfa, nullptr);
  int sayim = 0;
  ana.menu_sayimi = [&](std::function<void(const ui::MenuSayilari&)>) { ++sayim; };
  test::KapiliIsler arka;
  uyg->oturum().is_baslat = arka.baslatici();
  ASSERT_TRUE(bekle([&] { return !ana.ic_pencereler.empty() && gorunur(ana.ic_pencereler.back()->yol()) == "1"; }, 20000));
  const std::string kart = ana.ic_pencereler.back()->yol();
  const std::string secim = bul([&](const std::string& w) { return sinif(w) == "Menubutton"; }, kart);
  ASSERT_FALSE(secim.empty());
  y->cagir({secenek(secim, "-menu"), "invoke", 0});
  ASSERT_EQ(secenek(secim, "-text"), "Ecz. Selin   ▾");
  const std::string sifre = sifre_kutusu(kart);

  // Denetim kapıda beklerken ana ekran kişisiz kurulur; sonuç yanlış.
  arka.kapat();
  yaz(sifre, "yanlis");
  tus(sifre, "<Return>");
  ASSERT_TRUE(bekle([&] { return ana.ae_kok().has_value(); }, 20000));
  const std::string hazir = ana.ae_kok()->yol();
  arka.ac();
  const std::string durum = bul([&](const std::string& w) { return sinif(w) == "Label" && secenek(w, "-textvariable") != ""; }, kart);
  ASSERT_TRUE(bekle([&] { return y->cagir({"set", secenek(durum, "-textvariable")}).metin() == users::GIRIS_HATA; }, 20000));
  olaylari_isle();
  EXPECT_FALSE(uyg->oturum().aktif_kullanici());
  EXPECT_EQ(sayfa->okuma_sayisi(), 0);
  EXPECT_EQ(sayim, 0);
  for (const auto& yazi : kart_yazilari(ana.ae_kok()->yol())) EXPECT_EQ(yazi.find("Ecz. Selin"), std::string::npos) << yazi;

  if (baska) y->cagir({secenek(secim, "-menu"), "invoke", 1});
  yaz(sifre, baska ? "kasa-5678" : "sifre-1234");
  tus(sifre, "<Return>");
  ASSERT_TRUE(bekle([&] { return ana.ae_sayfa_simdi() == std::optional<std::string>("ana") && ana.ic_pencereler.empty(); }, 30000));
  EXPECT_EQ(uyg->oturum().aktif_personel(), baska ? "Kasa Ali" : "Ecz. Selin");
  EXPECT_GE(sayfa->okuma_sayisi(), 1);
  // Personelin menüsünde rozetli öğe yok.
  if (!baska) {
    EXPECT_GE(sayim, 1);
  }
  const std::optional<users::Kullanici> giren(baska ? kasa : *uyg->oturum().aktif_kullanici());
  std::vector<std::string> beklenen;
  for (const auto& m : shell::menu_satirlari([&](std::string_view a) { return users::yetki_var(giren, a); }))
    beklenen.emplace_back(m.anahtar);
  EXPECT_EQ(ana.ae_btn_anahtarlari(), beklenen);
  // Önceden kurulan ekran yalnızca hakları yeten kişiye: başkası için yeniden kurulur.
  EXPECT_EQ(ana.ae_kok()->yol() == hazir, !baska);
  const auto yazilar = kart_yazilari(ana.ae_kok()->yol());
  EXPECT_NE(std::find(yazilar.begin(), yazilar.end(), baska ? "Kasa Ali" : "Ecz. Selin"), yazilar.end());
  if (baska) {
    for (const auto& yazi : yazilar) EXPECT_EQ(yazi.find("Ecz. Selin"), std::string::npos) << yazi;
  }
  arka.bitir();
}

TEST_F(GirisKartiAcilisTest, YanlisSifreVeriOkutmazAyniKisiHazirEkraniAlir) { yanlis_sonra_dogru(false); }
TEST_F(GirisKartiAcilisTest, YanlisSifreVeriOkutmazBaskaKisiKendiEkraniniGorur) { yanlis_sonra_dogru(true); }

// Yüklü makinede olay döngüsüne ilk dönüş 100 ms'den sonra olabilir: zamanlayıcı boşta işlerinden
// önce çalışır ve kartı olağan yolla kurar. Ardından gelen boşta işi ikinci bir kart kurmamalı.
TEST_F(GirisKartiAcilisTest, ZamanlayiciBostaIslerindenOnceCalisincaTekKartKalir) {
  ASSERT_NO_FATAL_FAILURE(onayli_eczaneyi_ac());
  // Bekleme bir gözlem için değil: zamanlayıcının süresinin boşta işlerinden önce dolması için.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  auto& ana = uyg->ana();
  ASSERT_TRUE(bekle([&] { return !ana.ic_pencereler.empty() && gorunur(ana.ic_pencereler.back()->yol()) == "1"; }, 20000));
  olaylari_isle();
  ASSERT_EQ(ana.ic_pencereler.size(), 1u);
  const std::string kart = ana.ic_pencereler.back()->yol();
  EXPECT_EQ(y->cagir({"grab", "current", "."}).metin(), kart);
  const std::string sifre = sifre_kutusu(kart);
  ASSERT_FALSE(sifre.empty());
  EXPECT_EQ(gorunur(sifre), "1");
  yaz(sifre, "sifre-1234");
  tus(sifre, "<Return>");
  ASSERT_TRUE(bekle([&] { return ana.ae_sayfa_simdi() == std::optional<std::string>("ana"); }, 30000));
  EXPECT_TRUE(ana.ic_pencereler.empty());
}

}  // namespace
}  // namespace morvadelin::app
