// WhatsApp mesajları: numara, kodlama, bağlantı, ilaç bloğu, teslim metni, rehberden telefon ve
// bağlantının xdg-open'a kabuksuz, tek argüman olarak gitmesi.
#include "messages/whatsapp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gecici.h"
#include "destek/ortam.h"
#include "platform/sahte_acici.h"
#include "core/metin.h"

namespace morvadelin::messages {
namespace {

namespace fs = std::filesystem;

TEST(WaNumara, RakamlarVeUlkeKodu) {
  const std::pair<const char*, const char*> ornekler[] = {
      {"0 (505) 000-11 22", "905050001122"}, {"+90 505 000 11 22", "905050001122"},
      {"5050001122", "905050001122"},       {"905050001122", "905050001122"},
      {"505 000 11 22", "905050001122"},    {"0090 505 000 11 22", "900905050001122"},  // yalnızca ilk "0"
      {"", "90"},                           {"tel yok", "90"},
  };
  for (auto [girdi, beklenen] : ornekler) EXPECT_EQ(wa_numara(girdi), beklenen) << girdi;
}

TEST(YuzdeKodla, UtfBaytlariBuyukHarfOnaltilik) {
  const std::pair<const char*, const char*> ornekler[] = {
      {"ş", "%C5%9F"},   {"İ", "%C4%B0"}, {"ı", "%C4%B1"}, {"\n", "%0A"},          {",", "%2C"},
      {"💚", "%F0%9F%92%9A"}, {"~_.-", "~_.-"}, {"aZ09", "aZ09"}, {" /&?*=", "%20%2F%26%3F%2A%3D"},
      {"ç", "%C3%A7"},
  };
  for (auto [girdi, beklenen] : ornekler) EXPECT_EQ(yuzde_kodla(girdi), beklenen) << girdi;
}

TEST(WaBaglantisi, IkiParametreVeWebAdresi) {
  const std::string b = wa_baglantisi("0532 1234567", "a&text=b phone=1");
  EXPECT_EQ(b, "whatsapp://send?phone=905321234567&text=a%26text%3Db%20phone%3D1");
  EXPECT_EQ(std::count(b.begin(), b.end(), '&'), 1);
  EXPECT_EQ(wa_web_baglantisi(b), "https://wa.me/905321234567?text=a%26text%3Db%20phone%3D1");
  const std::string bos = wa_baglantisi("5321234567", "");
  EXPECT_TRUE(bos.ends_with("&text=")) << bos;
  EXPECT_EQ(wa_web_baglantisi(bos), "https://wa.me/905321234567?text=");
  EXPECT_EQ(wa_web_baglantisi("whatsapp://send?text=x"), "");
}

// Kalemlerin okunuşu: Python'un int()'i gibi; geçersizler sessizce atlanır.
std::vector<Kalem> karisik_liste() {
  return {{"A", 2}, {"B", "1"}, {"C", 0}, {"", 5}, {"D", ""}, {"E"}, {"F", "x"}, {"G", -1}};
}

TEST(WaKalemBlogu, GecerliKalemlerSatirYaDaOzet) {
  const auto k = karisik_liste();
  EXPECT_EQ(wa_ilac_satirlari(k), "• 2 adet  A\n• 1 adet  B");
  EXPECT_EQ(kalem_ozeti(k, " ilacınız"), "*2 kalem, 3 kutu ilacınız*");
  EXPECT_EQ(wa_kalem_blogu(k, " ilacınız", true), "*2 kalem, 3 kutu ilacınız*");
  EXPECT_EQ(wa_kalem_blogu(k, " ilacınız", false), "• 2 adet  A\n• 1 adet  B");
  EXPECT_EQ(wa_kalem_blogu({}, " ilacınız", true), "");
  EXPECT_EQ(wa_kalem_blogu({{"X", 0}}, "", false), "");
  EXPECT_EQ(wa_ilac_satirlari({{"Y", 2.9}, {"Z", " 3 "}}), "• 2 adet  Y\n• 3 adet  Z");
}

TEST(WaKisaAd, KodNoktasiylaKesilir) {
  const std::pair<const char*, const char*> ornekler[] = {
      {"ÇOCUK ŞURUBU 100 ML İĞNE ÜÇ", "ÇOCUK ŞURUBU 100 ML İĞNE..."},
      {"ORNEK ILAC 20 MG/ML 28 - FLAKON", "ORNEK ILAC 20 MG/ML 28..."},
      {"ORNEK ILAC 25 MG /300 MG 28 FILM TABLET", "ORNEK ILAC 25 MG /300 MG..."},
      {"  ABCDEFGHIJ   KLMNOPQRSTUVW ", "ABCDEFGHIJ KLMNOPQRSTUVW"},  // tam 24
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWX..."},
      {"--------------------------", "..."},
      {"   ", ""},
  };
  for (auto [girdi, beklenen] : ornekler) EXPECT_EQ(wa_kisa_ad(girdi), beklenen) << girdi;
  EXPECT_EQ(core::uzunluk(core::dilim(wa_kisa_ad("ÇOCUK ŞURUBU 100 ML İĞNE ÜÇ"), 0, -3)), 24u);
}

TEST(TeslimSaatiSatiri, NobetKapanisYaDaGenel) {
  EXPECT_EQ(teslim_saati_satiri(true, "19:00"), "Bugün nöbetçi eczaneyiz. Eczanemizden teslim alabilirsiniz.");
  EXPECT_EQ(teslim_saati_satiri(false, "   "), "Eczanemize geldiğinizde teslim alabilirsiniz.");
  EXPECT_EQ(teslim_saati_satiri(false, "19:00"), "Saat 19:00'a kadar eczanemizden teslim alabilirsiniz.");
}

TEST(SiparisAlindiMesaji, GizliyseOzetUrununuzle) {
  const std::vector<Kalem> k = {{"KREM", 2}};
  EXPECT_EQ(siparis_alindi_mesaji("Ali", k, "Ücret Alınmadı", "ŞİFA ECZANESİ", true),
            "Merhaba Ali,\n\n*Siparişinizi aldık* ve sürecin takipçisi olacağız. Ürün eczanemize ulaştığında size "
            "bilgi vereceğiz.\n\n📦 Sipariş İçeriği:\n*1 kalem, 2 kutu ürününüz*\n\nÖdeme Durumu: *Ücret "
            "Alınmadı*\n\nİlave siparişleriniz veya başka bir konuda sorularınız varsa, buradan bize "
            "yazabilirsiniz.\n\nBizi tercih ettiğiniz için teşekkür ederiz. ☀️🌿\n📍 ŞİFA ECZANESİ");
  EXPECT_NE(siparis_alindi_mesaji("Ali", k, "", "E", false).find("• 2 adet  KREM\n\nÖdeme"), std::string::npos);
}

TEST(TeslimMesaji, BlokluVeBloksuz) {
  EXPECT_EQ(teslim_mesaji("Ayşe Yılmaz", "• 2 adet  PAROL", "ŞİFA ECZANESİ"),
            "Merhaba Ayşe Yılmaz,\n\nİlaçlarınız Teslim edilmiştir ✅\n• 2 adet  PAROL\n\nSağlıklı günler dileriz. ☀️\n\n"
            "💚 *ŞİFA ECZANESİ*");
  EXPECT_EQ(teslim_mesaji("Ali", "", "ŞİFA ECZANESİ"),
            "Merhaba Ali,\n\nİlaçlarınız Teslim edilmiştir ✅\n\nSağlıklı günler dileriz. ☀️\n\n💚 *ŞİFA ECZANESİ*");
}

class WhatsappDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ortam.yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", k.yol() / "veri")
        .gunluk(k.yol() / "veri" / "morvadelin.log");
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
  }
  test::GeciciKlasor k;
  test::Ortam ortam;  // klasörden önce geri alınır
};

TEST_F(WhatsappDbTest, TelefonYalnizcaKimlikNumarasiyla) {
  {
    data::Baglanti con = data::db_baglan();
    con.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe Yılmaz','11111111110','')");
    con.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe Y.','11111111110','05321112233')");
    con.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Veli Kaya','22222222220','05550000000')");
    con.commit();
  }
  EXPECT_EQ(aski_telefon_ara(" 11111111110 ", "Başka Ad"), "05321112233");
  EXPECT_EQ(aski_telefon_ara("", "Veli Kaya"), "");  // ad aranmaz
  EXPECT_EQ(aski_telefon_ara("33333333330", "Veli Kaya"), "");
  {
    data::Baglanti con = data::db_baglan();
    con.calistir("DROP TABLE hastalar");
    con.commit();
  }
  EXPECT_EQ(aski_telefon_ara("11111111110"), "");  // okuma hatası boş
}

// Sahte açıcıyla: işleyici varsa uygulama yolu, olmazsa ya da açamazsa web adresi; ikisi de
// açamazsa bağlantısız tek bir günlük satırı.
TEST_F(WhatsappDbTest, BaslatUygulamaOlmazsaWebIkisiOlmazsaGunluk) {
  const std::string url = wa_baglantisi("05321112233", "Ayşe PAROL");
  const std::string web = "https://wa.me/905321112233?text=Ay%C5%9Fe%20PAROL";
  struct Ornek {
    const char* ad;
    std::string isleyici;
    std::vector<int> kodlar;
    bool acildi;
    std::vector<std::string> acilanlar;
  } ornekler[] = {
      {"uygulama açtı", "whatsapp.desktop", {0}, true, {url}},
      {"işleyici yok", "", {0}, true, {web}},
      {"uygulama açamadı", "whatsapp.desktop", {4, 0}, true, {url, web}},
      {"ikisi de açamadı", "whatsapp.desktop", {4, 3}, false, {url, web}},
  };
  for (const auto& o : ornekler) {
    core::hata_son_an_bosalt();
    std::filesystem::remove(core::gunluk_yolu());
    platform::SahteAcici acici;
    acici.isleyici("whatsapp", o.isleyici);
    acici.kodlar(o.kodlar);
    EXPECT_EQ(wa_baslat(url), o.acildi) << o.ad;
    EXPECT_EQ(acici.acilanlar(), o.acilanlar) << o.ad;
    const auto satirlar = core::gunluk_son_satirlar();
    if (o.acildi) {
      EXPECT_TRUE(satirlar.empty()) << o.ad;
      continue;
    }
    std::string hepsi;
    for (const auto& s : satirlar) hepsi += s + "\n";
    EXPECT_EQ(std::count(hepsi.begin(), hepsi.end(), '['), 1) << hepsi;
    EXPECT_NE(hepsi.find("[whatsapp]  WhatsApp acilamadi (uygulama ve tarayici yolu)"), std::string::npos) << hepsi;
    EXPECT_NE(hepsi.find("çıkış kodu 3"), std::string::npos) << hepsi;
    EXPECT_EQ(hepsi.find("Ay"), std::string::npos) << hepsi;  // hasta adı ve ilaç günlüğe girmez
    EXPECT_EQ(hepsi.find("wa.me"), std::string::npos) << hepsi;
    EXPECT_EQ(hepsi.find("PAROL"), std::string::npos) << hepsi;
  }
}

// aski_wa_ac arka planda açar ve sonucu bildirir.
TEST_F(WhatsappDbTest, AcSonucuBildirir) {
  platform::SahteAcici acici;
  acici.kodlar({5});
  std::promise<bool> p;
  aski_wa_ac("5321112233", "x", [&](bool acildi) { p.set_value(acildi); });
  auto f = p.get_future();
  ASSERT_EQ(f.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_FALSE(f.get());
  EXPECT_EQ(acici.acilanlar(), std::vector<std::string>{"https://wa.me/905321112233?text=x"});
}

// Sahte xdg-open her çağrıda argüman sayısını ve argümanları bir satıra yazar: bağlantı tek argüman,
// "&" kabuğa gitmez. Sahte xdg-mime whatsapp işleyicisini bildirir ya da bildirmez; işleyici yoksa ya
// da uygulama açamazsa web adresi denenir.
TEST_F(WhatsappDbTest, BaglantiXdgOpenaTekArgumanGiderAcilamazsaWebAdresi) {
  const fs::path kayit = k.yol() / "acilan";
  const fs::path betik = k.yol() / "xdg-open";
  const fs::path mime = k.yol() / "xdg-mime";
  test::OrtamDegiskeni yol("PATH", (k.yol().string() + ":/usr/bin:/bin").c_str());
  const std::string kodlu = "Ali%20%26%20Veli%3B%20%24%28id%29%20%60id%60";
  const std::string uyg = "1 whatsapp://send?phone=905321112233&text=" + kodlu + "\n";
  const std::string web = "1 https://wa.me/905321112233?text=" + kodlu + "\n";
  struct Ornek {
    const char* ad;
    const char* isleyici;
    int whatsapp_kodu;  // xdg-open'ın whatsapp: bağlantısındaki çıkış kodu
    std::string beklenen;
  } ornekler[] = {
      {"uygulama açtı", "whatsapp.desktop", 0, uyg},
      {"uygulama açamadı", "whatsapp.desktop", 4, uyg + web},
      {"işleyici yok", "", 0, web},
  };
  for (const auto& o : ornekler) {
    fs::remove(kayit);
    {
      std::ofstream f(betik);
      f << "#!/bin/sh\nprintf '%s %s\\n' \"$#\" \"$1\" >> \"" << kayit.string() << "\"\n"
        << "case \"$1\" in whatsapp:*) exit " << o.whatsapp_kodu << ";; esac\nexit 0\n";
      std::ofstream m(mime);
      m << "#!/bin/sh\n[ \"$1 $2 $3\" = \"query default x-scheme-handler/whatsapp\" ] && echo '" << o.isleyici
        << "'\nexit 0\n";
    }
    fs::permissions(betik, fs::perms::owner_all);
    fs::permissions(mime, fs::perms::owner_all);
    std::promise<bool> p;
    aski_wa_ac("0532 111 22 33", "Ali & Veli; $(id) `id`", [&](bool acildi) { p.set_value(acildi); });
    auto f = p.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(30)), std::future_status::ready) << o.ad;
    EXPECT_TRUE(f.get()) << o.ad;
    std::ifstream g(kayit);
    std::stringstream okunan;
    okunan << g.rdbuf();
    EXPECT_EQ(okunan.str(), o.beklenen) << o.ad;
  }
}

}  // namespace
}  // namespace morvadelin::messages
