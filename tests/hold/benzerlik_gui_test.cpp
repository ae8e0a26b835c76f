// Yakın kayıt uyarı penceresi gerçek Tk'de: boyu, en üstte durması, satırları, geri sayımı ve
// kendiliğinden kapanması; "Tamam"; bir şey bulunmayınca ve veritabanı açılamayınca pencere yok.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/gunluk.h"
#include "hold/benzerlik.h"
#include "hold_gui_yardim.h"

namespace morvadelin::hold {
namespace {

constexpr const char* BASLIK = "⚠  Benzerlik Uyarısı";

class BenzerlikGuiTest : public test::HoldGuiTest {
 protected:
  void SetUp() override {
    HoldGuiTest::SetUp();
    test::PosetTanimi p;
    p.hasta = "Ali YILMAZ";
    p.tc = "T2";
    p.recete_no = "R2";
    p.yer = "12";
    poset(p);
  }
  BenzerlikOrtami ortam(nlohmann::ordered_json ayar = nlohmann::ordered_json::object()) {
    return {[this] { return data::Baglanti::ac(db()); }, [ayar] { return ayar; }};
  }
};

TEST_F(BenzerlikGuiTest, PencereSatirlarGeriSayimVeKapanis) {
  benzerlik_kontrol(*y, ortam({{"sure_soyisim", 3}}), "Ayşe YILMAZ", -1, "T1");
  const std::string w = baslikli_pencere(BASLIK);
  ASSERT_FALSE(w.empty());
  y->guncelle();
  // Bir bölüm, bir satır: 430 x 218 (en üstte durmayı pencere yöneticisi uygular; burada yok).
  EXPECT_EQ(y->cagir({"wm", "geometry", w}).metin().rfind("430x218+", 0), 0u) << y->cagir({"wm", "geometry", w}).metin();
  EXPECT_EQ(yazilar("Label", w),
            (std::vector<std::string>{"⚠  BENZERLİK UYARISI",
                                      "'Ayşe YILMAZ' işlemi yapıldı.\nAskıda ilgili başka kayıt(lar) var:",
                                      "Aynı soyisim", "    👤  Ali YILMAZ  —  R2  —  Yer: 12",
                                      "Kontrol et — birlikte teslim/sevk edilebilir.",
                                      "Bu uyarı 5 sn sonra kapanacaktır."}));
  goruntu("benzerlik_uyarisi", w);
  // 3 saniye ayarı 5'e kenetlenir; sayaç iner ve pencere kendiliğinden kapanır.
  EXPECT_TRUE(bekle([&] { return bul("Label", "Bu uyarı 4 sn sonra kapanacaktır.", w).gecerli(); }, 10000));
  EXPECT_TRUE(bekle([&] { return baslikli_pencere(BASLIK).empty(); }, 15000));
}

TEST_F(BenzerlikGuiTest, TamamKapatirBulunmayincaVeHatadaPencereYok) {
  benzerlik_kontrol(*y, ortam(), "Ayşe YILMAZ");
  const std::string w = baslikli_pencere(BASLIK);
  ASSERT_FALSE(w.empty());
  auto tamam = bul("Button", "Tamam", w);
  ASSERT_TRUE(tamam.gecerli());
  y->cagir({tamam.yol(), "invoke"});
  EXPECT_TRUE(baslikli_pencere(BASLIK).empty());

  const auto once = core::gunluk_son_satirlar(200).size();
  benzerlik_kontrol(*y, ortam(), "Mehmet KARA");
  EXPECT_TRUE(baslikli_pencere(BASLIK).empty());
  EXPECT_EQ(core::gunluk_son_satirlar(200).size(), once);  // bulunmadı: günlük satırı da yok

  BenzerlikOrtami bozuk{[]() -> data::Baglanti { throw data::VeritabaniHatasi(14, "açılamadı"); }, {}};
  benzerlik_kontrol(*y, bozuk, "Ayşe YILMAZ");
  EXPECT_TRUE(baslikli_pencere(BASLIK).empty());
  const auto satirlar = core::gunluk_son_satirlar(200);
  ASSERT_FALSE(satirlar.empty());
  bool yazildi = false;
  for (const auto& s : satirlar) yazildi |= s.find("[benzerlik]  Kontrol yapılamadı") != std::string::npos;
  EXPECT_TRUE(yazildi);
}

}  // namespace
}  // namespace morvadelin::hold
