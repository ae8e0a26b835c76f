// Yasal metinler ve onay kaydı.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "users/users_yardim.h"
#include "users/yasal.h"
#include "users/yasal_goruntuleyici.h"
#include "users/yasal_metinler.h"
#include "core/ayar.h"
#include "core/yollar.h"

namespace morvadelin::users::test {
namespace {

using nlohmann::ordered_json;

size_t adet(const std::string& metin, std::string_view parca) {
  size_t n = 0;
  for (size_t i = metin.find(parca); i != std::string::npos; i = metin.find(parca, i + parca.size())) ++n;
  return n;
}

TEST(YasalMetin, KunyeYerineKonur) {
  const YasalKunye kunye{"Örnek Yazılım Ltd.", "", "Merkez Mah. 1", "   ", "  destek@ornek.com ", "", ""};
  EXPECT_EQ(yasal_kunye_metni(kunye),
            "    Unvan: Örnek Yazılım Ltd.\n    Adres: Merkez Mah. 1\n    E-posta:   destek@ornek.com ");
  for (const std::string_view anahtar : {"kvkk", "sozlesme"}) {
    const std::string metin = yasal_metin(anahtar, kunye);
    EXPECT_EQ(adet(metin, "«KÜNYE»"), 0u) << anahtar;
    EXPECT_EQ(adet(metin, "\n\n" + yasal_kunye_metni(kunye) + "\n\n"), 1u) << anahtar;
  }
  EXPECT_EQ(yasal_metin("gizlilik", kunye), std::string(YASAL_GIZLILIK));
  EXPECT_EQ(yasal_metin("yok"), "");
  EXPECT_EQ(yasal_metin("KVKK"), "");
}

TEST(YasalMetin, BosKunyeBosSatirBirakir) {
  EXPECT_EQ(yasal_kunye_metni(YasalKunye{}), "");
  const std::string metin = yasal_metin("sozlesme", YasalKunye{});
  EXPECT_NE(metin.find("kabul edildiği anlamına gelir.\n\n\n\n## 1. Sözleşmenin konusu"), std::string::npos);
}

TEST(YasalMetin, BicimVeBasliklar) {
  for (const auto& b : YASAL_BELGELER) {
    const std::string metin = yasal_metin(b.anahtar);
    EXPECT_EQ(metin.rfind("## Morvadelin — " + std::string(b.baslik) + "\n", 0), 0u) << b.anahtar;
  }
  const std::string kvkk(YASAL_KVKK);
  for (int i = 1; i <= 15; ++i) EXPECT_NE(kvkk.find("\n## " + std::to_string(i) + ". "), std::string::npos) << i;
  EXPECT_NE(kvkk.find("Veri sorumlusu künyesi:\n\n«KÜNYE»\n"), std::string::npos);
  EXPECT_EQ(adet(std::string(YASAL_GIZLILIK), "«KÜNYE»"), 0u);
}

using YasalOnay = UygulamaTest;

TEST_F(YasalOnay, KayitGidipGelir) {
  EXPECT_TRUE(yasal_onay_bilgisi().empty());
  EXPECT_FALSE(yasal_onay_yapildi_mi());
  ::setenv("COMPUTERNAME", "KASA1", 1);
  ASSERT_TRUE(yasal_onay_kaydet());
  ::unsetenv("COMPUTERNAME");

  // Kayıt paylaşılan tabloda, anahtar sırasıyla.
  const auto kayit = ordered_json::parse(depo->tablo().at("yasal_onay"));
  std::vector<std::string> anahtarlar;
  for (const auto& [a, d] : kayit.items()) anahtarlar.push_back(a);
  EXPECT_EQ(anahtarlar, (std::vector<std::string>{"surum", "tarih", "makine", "belgeler"}));
  EXPECT_EQ(kayit["surum"], "1.0");
  EXPECT_EQ(kayit["tarih"].get<std::string>().size(), 16u);
  EXPECT_EQ(kayit["makine"], "KASA1");
  EXPECT_EQ(kayit["belgeler"], ordered_json::array({"kvkk", "sozlesme", "gizlilik"}));
  EXPECT_EQ(depo->tablo().size(), 1u);  // başka ayar geri yazılmadı
  EXPECT_TRUE(yasal_onay_yapildi_mi());
  EXPECT_EQ(yasal_onay_bilgisi(), kayit);
  EXPECT_EQ(adet(gunluk(), "[yasal]"), 1u);
  EXPECT_NE(gunluk().find("[yasal]  Metinler onaylandi (surum 1.0)"), std::string::npos);
}

TEST_F(YasalOnay, YalnizcaSurumSayilir) {
  const struct {
    const char* deger;
    bool onayli;
  } ornekler[] = {
      {R"({"surum": "1.0", "belgeler": []})", true},
      {R"({"surum": "1.0"})", true},
      {R"({"surum": "0.9", "belgeler": ["kvkk", "sozlesme", "gizlilik"]})", false},
      {R"({"surum": 1.0})", false},
      {R"({"tarih": "2024-01-01 10:00"})", false},
      {R"("1.0")", false},
      {R"([1])", false},
  };
  for (const auto& o : ornekler) {
    depo->koy("yasal_onay", o.deger);
    core::ayar_onbellek_bosalt();
    EXPECT_EQ(yasal_onay_yapildi_mi(), o.onayli) << o.deger;
  }
  EXPECT_TRUE(yasal_onay_bilgisi().empty());  // nesne olmayan kayıt
}

TEST_F(YasalOnay, VeritabaniYazilamazsaYerelDosyaylaGecer) {
  depo->yazma_hatasi = true;
  EXPECT_TRUE(yasal_onay_kaydet());
  EXPECT_TRUE(yasal_onay_yapildi_mi());
  EXPECT_NE(yerel_dosya().find("yasal_onay"), std::string::npos);
  EXPECT_NE(gunluk().find("Metinler onaylandi"), std::string::npos);
}

TEST_F(YasalOnay, HicbirYereYazilamazsaYanlis) {
  if (::geteuid() == 0) GTEST_SKIP() << "root izinleri aşar";
  depo->yazma_hatasi = true;
  ::chmod(klasor().c_str(), 0500);
  const bool sonuc = yasal_onay_kaydet();
  ::chmod(klasor().c_str(), 0700);
  EXPECT_FALSE(sonuc);
  EXPECT_FALSE(yasal_onay_yapildi_mi());
  EXPECT_NE(gunluk().find("[yasal]  Onay kaydedilemedi"), std::string::npos);
}

TEST_F(YasalOnay, MetinDosyasiBagIzlemez) {
  // Görüntüleyicinin "dışa aktar"ının yolu.
  const auto yol = yasal_metni_disa_aktar("kvkk", klasor());
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  // Görüntüleyicinin dışa aktarımıyla aynı içerik: "## " işaretleri yok, satır sonları CR LF.
  EXPECT_EQ(s.str(), disa_aktarim_metni(yasal_metin("kvkk")));
  EXPECT_EQ(s.str().find("## "), std::string::npos);
  struct stat st{};
  ASSERT_EQ(::stat(yol.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Aynı adda bir bağ varsa hedefine yazılmaz.
  const auto hedef = klasor() / "hedef.txt";
  std::ofstream(hedef) << "dokunulmamalı";
  const auto bag = klasor() / "Morvadelin_sozlesme.txt";
  std::filesystem::create_symlink(hedef, bag);
  EXPECT_THROW(yasal_metni_disa_aktar("sozlesme", klasor()), std::runtime_error);
  std::ifstream h(hedef);
  std::string icerik;
  std::getline(h, icerik);
  EXPECT_EQ(icerik, "dokunulmamalı");
}

}  // namespace
}  // namespace morvadelin::users::test
