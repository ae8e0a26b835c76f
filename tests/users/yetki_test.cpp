// Haklar, yönetici şifresi ve günlük hatırlatma saati (sahte zamanlayıcıyla).
#include <filesystem>
#include <fstream>

#include "users/users_yardim.h"
#include "users/hatirlatma_saati.h"
#include "users/yetki.h"

namespace morvadelin::users::test {
namespace {

using nlohmann::ordered_json;

TEST(Yetki, Haklar) {
  Kullanici personel;
  personel.yetkiler = {"aski", "siparis"};
  Kullanici yonetici;
  yonetici.yonetici = true;
  const struct {
    std::optional<Kullanici> kim;
    const char* anahtar;
    bool var;
  } ornekler[] = {
      {personel, "aski", true},       {personel, "rehber", false}, {personel, "Aski", false},
      {yonetici, "rehber", true},     {yonetici, "yedek", true},   {std::nullopt, "aski", false},
  };
  for (const auto& o : ornekler) EXPECT_EQ(yetki_var(o.kim, o.anahtar), o.var) << o.anahtar;
  EXPECT_FALSE(yonetici_mi(std::nullopt));
  EXPECT_FALSE(yonetici_mi(personel));
}

using YoneticiSifresi = UygulamaTest;

TEST_F(YoneticiSifresi, HerhangiBirYoneticiGecerPersonelGecmez) {
  auto ozetsiz = kayit("bos", "Boş", "", true);
  ozetsiz.erase("sifre_hash");
  kullanicilari_koy(ordered_json::array(
      {kayit("kasa", "Kasa", "personel"), kayit("a", "A", "birinci", true), kayit("b", "B", "ikinci ", true), ozetsiz}));
  EXPECT_TRUE(yonetici_sifresi_dogru("birinci"));
  EXPECT_TRUE(yonetici_sifresi_dogru("ikinci "));
  EXPECT_FALSE(yonetici_sifresi_dogru("ikinci"));  // kırpılmaz
  EXPECT_FALSE(yonetici_sifresi_dogru("personel"));
  EXPECT_FALSE(yonetici_sifresi_dogru(""));  // özeti olmayan yönetici geçmez
}

class Hatirlatma : public UygulamaTest {
 protected:
  void SetUp() override {
    UygulamaTest::SetUp();
    saat.zamanlama = &zamanlama;
    saat.yonetici_mi = [this] { return yonetici; };
    saat.pencere_ac = [this](int esik) {
      acilan.push_back(esik);
      if (pencere_hatasi) throw std::runtime_error("pencere açılamadı");
    };
    saat.simdi = [this] { return an; };
    isaret = klasor() / "hat_gosterildi.txt";
  }
  // Saati vurdurur; kurulan sonraki vuruşu ve 30 günlük pencereyi ayırır.
  void vur() {
    zamanlama.kurulan.clear();
    saat.tik();
  }
  std::string isaret_icerigi() {
    std::ifstream f(isaret, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  HatirlatmaSaati saat;
  core::Zaman an{2024, 5, 6, 9, 29, 0};
  bool yonetici = true;
  bool pencere_hatasi = false;
  std::vector<int> acilan;
  std::filesystem::path isaret;
};

TEST_F(Hatirlatma, GundeBirKezOnSonraOtuz) {
  std::ofstream(isaret) << "2024-05-05\n";
  vur();
  EXPECT_TRUE(acilan.empty());
  EXPECT_EQ(zamanlama.gecikmeler(), std::vector<int>{60000});

  an.dakika = 30;
  vur();
  EXPECT_EQ(acilan, std::vector<int>{10});
  EXPECT_EQ(isaret_icerigi(), "2024-05-06");  // satır sonu yok
  ASSERT_EQ(zamanlama.gecikmeler(), (std::vector<int>{60000, 3000}));
  zamanlama.kurulan[1].fn();
  EXPECT_EQ(acilan, (std::vector<int>{10, 30}));

  an.dakika = 31;
  vur();
  EXPECT_EQ(acilan.size(), 2u);
  EXPECT_EQ(zamanlama.gecikmeler(), std::vector<int>{60000});
}

TEST_F(Hatirlatma, PencereDisindaVePersonelkenAcilmaz) {
  const struct {
    int saat, dakika;
    bool yonetici;
  } ornekler[] = {{9, 35, true}, {10, 30, true}, {21, 30, true}, {9, 32, false}};
  for (const auto& o : ornekler) {
    an.saat = o.saat;
    an.dakika = o.dakika;
    yonetici = o.yonetici;
    vur();
    EXPECT_TRUE(acilan.empty()) << o.saat << ":" << o.dakika;
    EXPECT_EQ(zamanlama.gecikmeler(), std::vector<int>{60000});
  }
  EXPECT_FALSE(std::filesystem::exists(isaret));
}

TEST_F(Hatirlatma, HataliVurusSaatiDurdurmaz) {
  an.dakika = 33;
  pencere_hatasi = true;
  zamanlama.kurulan.clear();
  EXPECT_THROW(saat.tik(), std::runtime_error);
  EXPECT_EQ(zamanlama.gecikmeler(), std::vector<int>{60000});
  // Ertesi gün saat hâlâ vuruyor.
  pencere_hatasi = false;
  an.gun = 7;
  an.dakika = 30;
  zamanlama.ilkini_calistir();
  EXPECT_EQ(acilan, (std::vector<int>{10, 10}));
}

TEST_F(Hatirlatma, IsaretYazilamazsaHerVurustaAcilir) {
  std::filesystem::create_directory(isaret);  // dosya olarak açılamaz
  for (int d = 30; d < 35; ++d) {
    an.dakika = d;
    vur();
  }
  EXPECT_EQ(acilan, (std::vector<int>(5, 10)));
}

TEST(HatirlatmaVakti, Sinirlar) {
  EXPECT_FALSE(hatirlatma_vakti_mi({2024, 1, 1, 9, 29, 59}));
  EXPECT_TRUE(hatirlatma_vakti_mi({2024, 1, 1, 9, 30, 0}));
  EXPECT_TRUE(hatirlatma_vakti_mi({2024, 1, 1, 9, 34, 59}));
  EXPECT_FALSE(hatirlatma_vakti_mi({2024, 1, 1, 9, 35, 0}));
}

}  // namespace
}  // namespace morvadelin::users::test
