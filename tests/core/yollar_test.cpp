#include "core/yollar.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/core_yardim.h"
#include "destek/sahte_baglar.h"
#include "platform/sistem.h"

namespace core = morvadelin::core;
namespace fs = std::filesystem;
using core::test::GeciciKlasor;

TEST(Yollar, GelistirmeDuzeniTekKlasor) {
  GeciciKlasor k;
  core::yollar_kur(k.yol(), k.yol());
  const auto& y = core::yollar();
  EXPECT_EQ(y.SD, y.VD);
  EXPECT_EQ(y.AYAR_DOSYA, k.yol() / "ayarlar.json");
  EXPECT_EQ(y.GUNLUK_YOLU, k.yol() / "morvadelin.log");
  EXPECT_EQ(y.ORTAK, k.yol());
  EXPECT_EQ(y.DB_YOLU, k.yol() / "morvadelin.db");
  EXPECT_EQ(y.YEDEK_KLASOR, k.yol() / "yedek");
  EXPECT_FALSE(y.AG_UZERINDE);
  EXPECT_FALSE(fs::exists(y.YEDEK_KLASOR));  // yalnızca veri klasörü oluşturulur
}

TEST(Yollar, KuruluDuzendeVeriKardesKlasor) {
  GeciciKlasor k;
  const fs::path program = k.yol() / "Morvadelin" / "program";
  const fs::path veri = k.yol() / "Morvadelin" / "veri";
  core::yollar_kur(program, veri);
  EXPECT_TRUE(fs::is_directory(veri));
  EXPECT_EQ(core::yollar().SD, program);
  EXPECT_EQ(core::yollar().DB_YOLU, veri / "morvadelin.db");
  // Bu derleme paketli değil: program ve veri, çalışan programın klasöründe.
  // Çalışan programa göre: geliştirmede program klasörünün kendisi, pakette kardeşi "veri".
  const fs::path exe_klasoru = morvadelin::platform::calisan_program().parent_path();
  EXPECT_EQ(core::kaynak_klasoru(), exe_klasoru);
  EXPECT_EQ(core::veri_klasoru(), core::paketli_mi() ? exe_klasoru.parent_path() / "veri" : exe_klasoru);
}

TEST(Yollar, OrtakKlasorAyarDosyasindan) {
  struct O {
    std::string icerik;
    std::optional<std::string> ortak;  // boş: veri klasörü
    bool ag;
  };
  const O ornekler[] = {{"", std::nullopt, false},
                        {"{bozuk", std::nullopt, false},
                        {"[1, 2]", std::nullopt, false},
                        {R"({"tema": "koyu"})", std::nullopt, false},
                        {R"({"ortak_klasor": ""})", std::nullopt, false},
                        {R"({"ortak_klasor": "  \t "})", std::nullopt, false},
                        {R"({"ortak_klasor": 5})", std::nullopt, false},
                        {R"({"ortak_klasor": null})", std::nullopt, false},
                        // Bağlı olmayan paylaşım: adres olduğu gibi kalır, hiçbir yere varmadığından uzak değil.
                        {R"({"ortak_klasor": "  //ECZANE-ANA/morvadelin  "})", "//ECZANE-ANA/morvadelin", false},
                        {R"({"ortak_klasor": "\\\\ANA\\paylasim"})", "\\\\ANA\\paylasim", false},
                        {R"({"ortak_klasor": "/olmayan/klasor"})", "/olmayan/klasor", false}};
  morvadelin::test::SahteBaglar baglar;  // makinenin kendi bağları karışmasın
  for (const auto& o : ornekler) {
    GeciciKlasor k;
    std::ofstream(k.yol() / "ayarlar.json") << o.icerik;
    core::yollar_kur(k.yol(), k.yol());
    const fs::path beklenen = o.ortak ? fs::path(*o.ortak) : k.yol();
    EXPECT_EQ(core::yollar().ORTAK, beklenen) << o.icerik;
    EXPECT_EQ(core::yollar().DB_YOLU, beklenen / "morvadelin.db") << o.icerik;
    EXPECT_EQ(core::yollar().AG_UZERINDE, o.ag) << o.icerik;
    EXPECT_FALSE(fs::exists(beklenen / "morvadelin.db"));
  }
}

TEST(Yollar, PaylasimAdresiBaglandigiKlasore) {
  GeciciKlasor k;
  const fs::path nokta = fs::canonical(k.yol()) / "mnt" / "ana";
  std::ofstream(k.yol() / "ayarlar.json") << R"({"ortak_klasor": " //10.1.1.1/Veri/alt "})";
  {
    morvadelin::test::SahteBaglar baglar;
    baglar.cifs("//10.1.1.1/veri", nokta);
    core::yollar_kur(k.yol(), k.yol());
    EXPECT_EQ(core::yollar().ORTAK, nokta / "alt");
    EXPECT_EQ(core::yollar().DB_YOLU, nokta / "alt" / "morvadelin.db");
    EXPECT_EQ(core::yollar().YEDEK_KLASOR, nokta / "alt" / "yedek");
    EXPECT_TRUE(core::yollar().AG_UZERINDE);
    EXPECT_EQ(core::ortak_klasor(), fs::path("//10.1.1.1/Veri/alt"));  // ayardaki metin
    EXPECT_TRUE(core::veri_uzakta_mi());
  }
  morvadelin::test::SahteBaglar bagsiz;
  core::yollar_kur(k.yol(), k.yol());
  EXPECT_EQ(core::yollar().ORTAK, fs::path("//10.1.1.1/Veri/alt"));
  EXPECT_FALSE(core::yollar().AG_UZERINDE);
  EXPECT_FALSE(core::veri_uzakta_mi());
  EXPECT_FALSE(fs::exists(nokta / "alt"));
}

// Ulaşılamadı ekranı açıkken bağlanan paylaşım: "Tekrar Dene" yeni bağa gider; bağ yoksa ya da ortak
// klasör adres değilse hiçbir şey değişmez.
TEST(Yollar, SonradanBaglananPaylasimYenidenCozulur) {
  GeciciKlasor k;
  const fs::path nokta = fs::canonical(k.yol()) / "mnt" / "ana";
  std::ofstream(k.yol() / "ayarlar.json") << R"({"ortak_klasor": "//ANA/veri/alt"})";
  {
    morvadelin::test::SahteBaglar bagsiz;
    core::yollar_kur(k.yol(), k.yol());
    EXPECT_FALSE(core::paylasimi_yeniden_coz());
    EXPECT_EQ(core::yollar().ORTAK, fs::path("//ANA/veri/alt"));
  }
  morvadelin::test::SahteBaglar baglar;
  baglar.cifs("//ana/VERI", nokta);
  EXPECT_TRUE(core::paylasimi_yeniden_coz());
  EXPECT_EQ(core::yollar().ORTAK, nokta / "alt");
  EXPECT_EQ(core::yollar().DB_YOLU, nokta / "alt" / "morvadelin.db");
  EXPECT_EQ(core::yollar().YEDEK_KLASOR, nokta / "alt" / "yedek");
  EXPECT_TRUE(core::yollar().AG_UZERINDE);
  EXPECT_EQ(core::yollar().VD, fs::absolute(k.yol()));
  EXPECT_FALSE(core::paylasimi_yeniden_coz());  // artık adres değil: ikinci kez dokunulmaz
  EXPECT_EQ(core::yollar().ORTAK, nokta / "alt");
}

TEST(Yollar, SonradanDegisenAyarYalnizcaCagrilariEtkiler) {
  GeciciKlasor k;
  morvadelin::test::SahteBaglar baglar;
  baglar.cifs("//ANA/paylasim", k.yol() / "mnt");
  core::yollar_kur(k.yol(), k.yol());
  std::ofstream(k.yol() / "ayarlar.json") << R"({"ortak_klasor": "//ANA/paylasim"})";
  EXPECT_EQ(core::ortak_klasor(), fs::path("//ANA/paylasim"));
  EXPECT_TRUE(core::veri_uzakta_mi());
  EXPECT_EQ(core::yollar().ORTAK, k.yol());
  EXPECT_EQ(core::yollar().DB_YOLU, k.yol() / "morvadelin.db");
  EXPECT_FALSE(core::yollar().AG_UZERINDE);
}
