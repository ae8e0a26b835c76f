// Açılışın giriş kartı bütün programla: ilk ekranı bekleyen boşlukta gizli pencerede kurulur,
// zamanlayıcı onu gösterir.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/morvadelin.h"
#include "app/program_testi.h"
#include "shell/ana_pencere.h"
#include "ui/kart.h"
#include "users/kullanici.h"
#include "users/yasal.h"
#include "ui/tema.h"

namespace morvadelin::app {
namespace {

class GirisKartiAcilisTest : public test::ProgramTesti<Morvadelin> {
 protected:
  // Onayı kayıtlı, tek yöneticili bir eczane: ilk ekran giriş kartıdır.
  void onayli_eczaneyi_ac() {
    veritabani_hazirla();
    users::kullanicilar_kaydet({users::kurulum_yoneticisi("ecz", "Ecz. Selin", "sifre-1234")});
    ASSERT_TRUE(users::yasal_onay_kaydet());
    uyg = std::make_unique<Morvadelin>(*y, nullptr);
    ASSERT_EQ(uyg->kur().sonuc, BaslangicSonucu::Hazir);
  }
  std::string gorunur(const std::string& w) { return y->cagir({"winfo", "viewable", w}).metin(); }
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
  const std::string sifre =
      bul([&](const std::string& w) { return sinif(w) == "Entry" && secenek(w, "-show") == "•"; }, kart);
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
  const std::string sifre =
      bul([&](const std::string& w) { return sinif(w) == "Entry" && secenek(w, "-show") == "•"; }, kart);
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
  sure_gecsin(300);
  EXPECT_EQ(y->cagir({"focus"}).metin(), kutu);
  EXPECT_EQ(y->cagir({kutu, "get"}).metin(), "Kaya");
  EXPECT_EQ(y->cagir({kutu, "index", "insert"}).metin(), "4");
}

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
  const std::string sifre =
      bul([&](const std::string& w) { return sinif(w) == "Entry" && secenek(w, "-show") == "•"; }, kart);
  ASSERT_FALSE(sifre.empty());
  EXPECT_EQ(gorunur(sifre), "1");
  yaz(sifre, "sifre-1234");
  tus(sifre, "<Return>");
  ASSERT_TRUE(bekle([&] { return ana.ae_sayfa_simdi() == std::optional<std::string>("ana"); }, 30000));
  EXPECT_TRUE(ana.ic_pencereler.empty());
}

}  // namespace
}  // namespace morvadelin::app
