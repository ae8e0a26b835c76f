// Askı hatırlatması: liste (takvim günü yaşı, eşik, sıra, renkler), gönderim durumu eşiğe bağlı,
// gönderim kaydı arka planda, hatırlatma metinleri ve dizin.
#include "messages/hatirlatma.h"

#include <gtest/gtest.h>

#include <future>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gecici.h"
#include "destek/ortam.h"

namespace morvadelin::messages {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr year_month_day BUGUN{year(2026), month(6), day(30)};

std::string gun_once(int gun, const char* saat = "08:15") {
  const year_month_day t{sys_days(BUGUN) - days(gun)};
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02u-%02u %s", static_cast<int>(t.year()), static_cast<unsigned>(t.month()),
                static_cast<unsigned>(t.day()), saat);
  return b;
}

class HatirlatmaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ortam.yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", k.yol() / "veri")
        .gunluk(k.yol() / "veri" / "morvadelin.log");
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
    ortam.depo(std::make_shared<data::VeritabaniAyarDeposu>());
    hatirlatma_tablosu_kur();
  }
  std::int64_t poset(const std::string& ad, const std::string& recete, const std::string& koyma,
                     std::vector<std::pair<std::string, int>> kalemler = {}, const std::string& durum = "askida",
                     const std::string& telefon = "05321112233") {
    data::Baglanti con = data::db_baglan();
    con.calistir("INSERT INTO askiler(hasta_adi, recete_no, koyma_zamani, durum, telefon) VALUES (?,?,?,?,?)",
                 {ad, recete, koyma, durum, telefon});
    const auto id = con.tek("SELECT last_insert_rowid()")->operator[](0).tam();
    for (const auto& [ilac, adet] : kalemler)
      con.calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?,?,?)", {id, ilac, adet});
    con.commit();
    return id;
  }
  test::GeciciKlasor k;
  test::Ortam ortam;  // klasörden önce geri alınır
};

TEST(GunHesapla, TakvimGunuSaatBakilmaz) {
  EXPECT_EQ(gun_hesapla(gun_once(10, "23:59"), BUGUN), 10);
  EXPECT_EQ(gun_hesapla(gun_once(1, "23:59"), BUGUN), 1);
  EXPECT_EQ(gun_hesapla("20/06/2026 09:00", BUGUN), 10);
  EXPECT_EQ(gun_hesapla("", BUGUN), 0);
  EXPECT_EQ(gun_hesapla("bozuk", BUGUN), 0);
  EXPECT_EQ(gun_hesapla("2026-07-02 10:00", BUGUN), -2);
}

TEST(YasRengi, Esikler) {
  const std::pair<int, const char*> ornekler[] = {{29, ""}, {30, "#8A6410"}, {59, "#8A6410"}, {60, "#DC5363"}};
  for (auto [gun, renk] : ornekler) EXPECT_EQ(yas_rengi(gun), renk) << gun;
}

TEST_F(HatirlatmaTest, EsikListesiArtanYasla) {
  poset("Dokuz", "R9", gun_once(9));
  const auto on = poset("On", "R10", gun_once(10, "23:50"), {{"PAROL", 2}, {"SIFIR", 0}, {"LANTUS", 1}});
  const auto otuz = poset("Otuz", "R30", gun_once(30));
  const auto altmis = poset("Altmis", "R61", gun_once(61));
  poset("Bos", "RB", "");
  poset("Teslim", "RT", gun_once(90), {}, "teslim");

  auto l = hatirlatma_listesi(10, BUGUN);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].id, on);
  EXPECT_EQ(l[1].id, otuz);
  EXPECT_EQ(l[2].id, altmis);
  EXPECT_EQ(l[0].gun, 10);
  EXPECT_EQ(l[2].gun, 61);
  EXPECT_EQ(l[0].ozet, "PAROL x2, LANTUS x1");
  EXPECT_EQ(l[1].ozet, "");
  EXPECT_EQ(yas_rengi(l[0].gun), "");
  EXPECT_EQ(yas_rengi(l[1].gun), "#8A6410");
  EXPECT_EQ(yas_rengi(l[2].gun), "#DC5363");

  l = hatirlatma_listesi(30, BUGUN);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].id, otuz);
  EXPECT_TRUE(hatirlatma_listesi(1000, BUGUN).empty());
}

// Liste askıdaki poşetleri askıdakilerin kısmi dizininden, kalemlerini kalem dizininden okur: tablo taranmaz.
TEST_F(HatirlatmaTest, ListeDizinlerdenOkunur) {
  data::Baglanti con = data::db_baglan();
  std::string plan;
  for (const auto& s : con.calistir(data::Sql("EXPLAIN QUERY PLAN ") + HATIRLATMA_LISTESI)) plan += s[3].metin() + "\n";
  EXPECT_NE(plan.find("SEARCH a USING INDEX idx_aski_askida (durum=?)"), std::string::npos) << plan;
  EXPECT_NE(plan.find("SEARCH k USING INDEX idx_aski_kalem_aski (aski_id=?)"), std::string::npos) << plan;
}

TEST_F(HatirlatmaTest, EsitYaslarSakliMetinSirasinda) {
  const auto b = poset("B", "R2", gun_once(12, "10:00"));
  const auto a = poset("A", "R1", gun_once(12, "09:00"));
  const auto l = hatirlatma_listesi(10, BUGUN);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].id, a);
  EXPECT_EQ(l[1].id, b);
}

TEST_F(HatirlatmaTest, GonderimEsigeBagliEnYeniSatir) {
  const auto id = poset("On", "R10", gun_once(45));
  std::promise<bool> p;
  hatirlatma_kaydet(id, 10, "2026-06-30 09:31", [&](bool y) { p.set_value(y); });
  auto f = p.get_future();
  ASSERT_EQ(f.wait_for(seconds(20)), std::future_status::ready);
  EXPECT_TRUE(f.get());
  EXPECT_EQ(gonderildi_mi(id, 10), "2026-06-30 09:31");
  EXPECT_EQ(gonderildi_mi(id, 30), std::nullopt);
  hatirlatma_yaz(id, 10, "2026-06-30 09:40");
  EXPECT_EQ(gonderildi_mi(id, 10), "2026-06-30 09:40");
  data::Baglanti con = data::db_baglan();
  EXPECT_EQ(con.tek("SELECT COUNT(*) FROM aski_hatirlatma WHERE aski_id=? AND gun_esigi=10", {id})->operator[](0).tam(),
            2);
  // Kartın gönderim durumu dizinden okunur, tablo taranmaz.
  std::string plan;
  for (const auto& s : con.calistir("EXPLAIN QUERY PLAN SELECT gonderim_zamani FROM aski_hatirlatma WHERE aski_id=? "
                                    "AND gun_esigi=? ORDER BY id DESC LIMIT 1",
                                    {id, 10}))
    plan += s[3].metin() + "\n";
  EXPECT_NE(plan.find("idx_aski_hat_aski_esik"), std::string::npos) << plan;
}

TEST_F(HatirlatmaTest, TabloYoksaGonderilmemis) {
  const auto id = poset("On", "R10", gun_once(45));
  data::Baglanti con = data::db_baglan();
  con.calistir("DROP TABLE aski_hatirlatma");
  con.commit();
  EXPECT_EQ(gonderildi_mi(id, 10), std::nullopt);
  std::promise<bool> p;
  hatirlatma_kaydet(id, 10, "x", [&](bool y) { p.set_value(y); });
  auto f = p.get_future();
  ASSERT_EQ(f.wait_for(seconds(20)), std::future_status::ready);
  EXPECT_FALSE(f.get());
}

TEST(HatirlatmaMesaji, SiparisVeRecete) {
  EXPECT_EQ(hatirlatma_mesaji(true, "Ali", 12, "• 1 adet  KREM", "Ücret Alındı", "18.30", "ŞİFA ECZANESİ"),
            "Merhaba *Ali*,\n\nSiparişiniz *12 gün önce* hazırlanmış olup, *12 gündür* eczanemizde teslim alınmayı "
            "beklemektedir. Gözden kaçmış olabileceğini düşünerek size hatırlatma yapmak istedik.\n\n*📦 Teslim "
            "Alınmayı Bekleyen Ürününüz*\n• 1 adet  KREM\n\n*💳 Ödeme Durumu:* Ücret Alındı\n\nUygun olduğunuzda "
            "ürününüzü eczanemizden teslim alabilirsiniz. Eczanemiz bugün *18.30*'a kadar hizmet vermektedir.\n\n"
            "Sağlıklı günler diler, sizi eczanemizde görmekten memnuniyet duyarız.\n\n💚 *ŞİFA ECZANESİ*");
  EXPECT_EQ(hatirlatma_mesaji(false, "Ayşe", 45, "", "", "19:00", "ŞİFA ECZANESİ"),
            "Merhaba *Ayşe*,\n\nReçetenize ait eksik ilaçlarınız *45 gün önce* temin edilmiş olup, *45 gündür* "
            "eczanemizde teslim alınmayı beklemektedir. Gözden kaçmış olabileceğini düşünerek size hatırlatma yapmak "
            "istedik.\n\nUygun olduğunuzda eczanemize uğrayarak ilaçlarınızı teslim alabilirsiniz.\n\nSorularınız "
            "olması halinde bizimle iletişime geçmekten memnuniyet duyarız.\n\nSağlıklı günler dileriz.\n\n💚 "
            "*ŞİFA ECZANESİ*");
}

TEST_F(HatirlatmaTest, MetinVeritabanindan) {
  {
    data::Baglanti con = data::db_baglan();
    con.calistir("INSERT INTO siparisler(id, hasta_adi, odeme_durumu) VALUES (12, 'Ali', '  Ücret Alınmadı ')");
    con.commit();
  }
  const auto sip = poset("Ali", "sip-12", gun_once(12), {{"KREM", 2}});
  const auto silinmis = poset("Veli", "SIP-99", gun_once(12));
  const auto rec = poset("Ayşe", "R1", gun_once(30), {{"PAROL", 1}});

  std::string m = hatirlatma_metni(sip, "Ali", 12, "sip-12", "E");
  EXPECT_NE(m.find("*📦 Teslim Alınmayı Bekleyen Ürününüz*\n• 2 adet  KREM\n\n*💳 Ödeme Durumu:* Ücret Alınmadı\n\n"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("bugün *18.30*'a"), std::string::npos) << m;
  m = hatirlatma_metni(silinmis, "Veli", 12, "SIP-99", "E");
  EXPECT_EQ(m.find("Ödeme"), std::string::npos) << m;
  EXPECT_NE(m.find("istedik.\n\nUygun olduğunuzda"), std::string::npos) << m;

  core::ayar_kaydet(core::Sozluk{{"kapanis_saati", "19:00"}, {"wa_ilac_gizle", true}});
  core::ayar_onbellek_bosalt();
  m = hatirlatma_metni(sip, "Ali", 12, "sip-12", "E");
  EXPECT_NE(m.find("bugün *19:00*'a"), std::string::npos) << m;
  EXPECT_NE(m.find("*1 kalem, 2 kutu ürününüz*"), std::string::npos) << m;
  m = hatirlatma_metni(rec, "Ayşe", 30, "R1", "E");
  EXPECT_NE(m.find("*Teslim alınmayı bekleyen ilaçlarınız:*\n*1 kalem, 1 kutu*\n\n"), std::string::npos) << m;
  EXPECT_EQ(m.find("19:00"), std::string::npos) << m;
}

}  // namespace
}  // namespace morvadelin::messages
