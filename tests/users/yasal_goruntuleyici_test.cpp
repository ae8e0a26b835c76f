// Yasal metin görüntüleyicisinin metin kuralları, dışa yazma, onay uyarısı ve tekerlek adımı.
#include "users/yasal_goruntuleyici.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "ui/acilis_ortami.h"
#include "users/onay_ekrani.h"
#include "users/yasal_metinler.h"
#include "destek/uctan_uca.h"

namespace morvadelin::users {
namespace {

namespace fs = std::filesystem;

TEST(YasalGoruntuleyici, SatirlarVeBasliklar) {
  EXPECT_EQ(satirlara_bol("a\r\nb\rc\nd\n"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(satirlara_bol("a\v\fb\u2028c\u0085"), (std::vector<std::string>{"a", "", "b", "c"}));
  EXPECT_EQ(satirlara_bol("\n\n"), (std::vector<std::string>{"", ""}));
  const auto s = metin_satirlari("## Başlık\n## \n##x\n# y\n ## z\nmetin ## içinde");
  ASSERT_EQ(s.size(), 6u);
  EXPECT_TRUE(s[0].baslik);
  EXPECT_EQ(s[0].metin, "Başlık");
  EXPECT_TRUE(s[1].baslik);
  EXPECT_EQ(s[1].metin, "");
  for (size_t i = 2; i < 6; ++i) EXPECT_FALSE(s[i].baslik) << i;
  EXPECT_EQ(s[4].metin, " ## z");
  EXPECT_EQ(yasal_baslik("kvkk"), "KVKK Aydınlatma Metni");
  EXPECT_EQ(yasal_baslik("KVKK"), "Yasal metin");
}

TEST(YasalGoruntuleyici, DisaAktarim) {
  EXPECT_EQ(disa_aktarim_metni("## Baş\nsatır ## iç\n"), "Baş\r\nsatır iç\r\n");
  test::GeciciKlasor k;
  const fs::path yol = yasal_metni_disa_aktar("kvkk", k.yol());
  EXPECT_EQ(yol, k.yol() / "Morvadelin_kvkk.txt");
  std::ifstream f(yol, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_EQ(ss.str(), disa_aktarim_metni(yasal_metin("kvkk")));
  EXPECT_EQ(ss.str().find("## "), std::string::npos);
  EXPECT_NE(ss.str().rfind("\xEF\xBB\xBF", 0), 0u);  // BOM yok
  EXPECT_EQ(fs::status(yol).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // Aynı adda bir bağ izlenmez: başkasının dosyasının üstüne yazılamaz.
  const fs::path hedef = k.yol() / "baska.txt";
  { std::ofstream(hedef) << "dokunma"; }
  fs::remove(yol);
  fs::create_symlink(hedef, yol);
  EXPECT_THROW(yasal_metni_disa_aktar("kvkk", k.yol()), std::runtime_error);
  std::ifstream h(hedef);
  std::string icerik;
  std::getline(h, icerik);
  EXPECT_EQ(icerik, "dokunma");
}

TEST(OnayEkrani, EksikUyarisi) {
  EXPECT_EQ(onay_eksik_uyarisi({false, false, false}),
            "Devam etmek için işaretlenmesi gereken: KVKK Aydınlatma Metni, Kullanım ve Lisans Sözleşmesi, "
            "Gizlilik ve Veri Güvenliği Politikası");
  EXPECT_EQ(onay_eksik_uyarisi({true, false, false}),
            "Devam etmek için işaretlenmesi gereken: Kullanım ve Lisans Sözleşmesi, Gizlilik ve Veri Güvenliği "
            "Politikası");
  EXPECT_EQ(onay_eksik_uyarisi({true, true, true}), "");
}

TEST(Tekerlek, Adim) {
  const std::pair<int, int> ornekler[] = {{120, -1}, {-120, 1}, {360, -3}, {240, -2}, {60, 0}, {-100, 0}, {-250, 2}};
  for (auto [delta, n] : ornekler) EXPECT_EQ(ui::tekerlek_adimi(delta), n) << delta;
}

}  // namespace
}  // namespace morvadelin::users
