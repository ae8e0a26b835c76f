// Geri yükleme başka süreçlerle: başka bir terminal geri yükleme sürerken kaydeder, geri yükleyen
// süreç rastgele anlarda öldürülür. Kaydedildiği söylenen hiçbir kayıt kaybolmaz; her ölümden sonraki
// açılış ya geri yüklenen veriyi ya eski veriyi bulur, boş ya da yarım bir veritabanı hiç kalmaz.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "backup/backup_yardim.h"
#include "backup/yedek.h"
#include "core/gecici_dosya.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/yedek_kopya.h"
#include "destek/oldurme.h"

namespace morvadelin::backup::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class GeriYuklemeItTest : public YedekTest {
 protected:
  // Geri yüklemenin ölçülebilir sürmesi için birkaç MB'lık dolgu.
  void doldur(int satir) {
    data::Baglanti con = data::Baglanti::ac(db());
    con.calistir("CREATE TABLE IF NOT EXISTS dolgu(x TEXT)");
    for (int i = 0; i < satir; ++i) con.calistir("INSERT INTO dolgu VALUES (?)", {std::string(1000, 'd')});
    con.commit();
  }
  static std::set<std::string> hasta_adlari(const fs::path& dosya) {
    std::set<std::string> s;
    data::Baglanti con = data::Baglanti::ac(dosya, 30000);
    for (const auto& r : con.calistir("SELECT ad_soyad FROM hastalar")) s.insert(r[0].metin());
    return s;
  }
  static std::vector<std::string> satirlar(const fs::path& dosya) {
    std::vector<std::string> v;
    std::ifstream f(dosya);
    for (std::string s; std::getline(f, s);)
      if (!s.empty()) v.push_back(s);
    return v;
  }
  // Gözlenen koşul gelene dek (en çok 60 sn) kısa aralıklarla yoklar.
  static bool bekle(const std::function<bool()>& kosul) {
    const auto son = std::chrono::steady_clock::now() + 60s;
    while (!kosul()) {
      if (std::chrono::steady_clock::now() > son) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }
};

// Başka bir terminal aralıksız kaydeder; üç kez geri yüklenir. Yazanın "kaydedildi" dediği her kayıt ya
// o anki güvenlik kopyasındadır ya da geri yüklenen veriye sonradan yazılmıştır.
TEST_F(GeriYuklemeItTest, YazanTerminalinKaydettigiHicbirKayitKaybolmaz) {
  doldur(3000);
  const fs::path yedek = data::db_yedek_al(klasor->yol() / "secilen" / "morvadelin_2025-03-14_0930.db");
  const fs::path rapor = klasor->yol() / "kaydedilenler";
  const fs::path dur = klasor->yol() / "dur";
  const pid_t yazan = ::fork();
  ASSERT_GE(yazan, 0);
  if (yazan == 0) {
    std::FILE* f = std::fopen(rapor.c_str(), "a");
    for (int n = 0; !fs::exists(dur); ++n) {
      try {
        data::Baglanti con = data::db_baglan(db());
        con.calistir("INSERT INTO hastalar(ad_soyad) VALUES (?)", {"yazan-" + std::to_string(n)});
        con.commit();
      } catch (const std::exception&) {
        continue;  // kaydedilemedi diye söylenen kayıt beklenmez
      }
      std::fprintf(f, "yazan-%d\n", n);
      std::fflush(f);
    }
    std::fclose(f);
    ::_exit(0);
  }
  std::vector<fs::path> guvenlikler;
  for (int tur = 0; tur < 3; ++tur) {
    const std::size_t once = satirlar(rapor).size();
    ASSERT_TRUE(bekle([&] { return satirlar(rapor).size() >= once + 20; }));
    const GeriYuklemeSonucu s = db_geri_yukle(yedek);
    ASSERT_FALSE(s.guvenlik.empty());
    EXPECT_TRUE(s.bozukluk.empty()) << s.bozukluk;
    guvenlikler.push_back(s.guvenlik);
  }
  // Aynı saniyedeki geri yüklemeler de birbirinin kopyasının üstüne yazmaz.
  EXPECT_EQ(std::set<fs::path>(guvenlikler.begin(), guvenlikler.end()).size(), 3u);
  const std::size_t son = satirlar(rapor).size();
  ASSERT_TRUE(bekle([&] { return satirlar(rapor).size() >= son + 20; }));
  std::ofstream(dur).close();
  int durum = 0;
  ASSERT_EQ(::waitpid(yazan, &durum, 0), yazan);
  ASSERT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);

  std::set<std::string> bulunan = hasta_adlari(db());
  for (const auto& g : guvenlikler) {
    EXPECT_EQ(deger("PRAGMA integrity_check", g).metin(), "ok");
    for (const auto& ad : hasta_adlari(g)) bulunan.insert(ad);
  }
  const auto kaydedilen = satirlar(rapor);
  int eksik = 0;
  for (const auto& ad : kaydedilen)
    if (!bulunan.count(ad)) ++eksik;
  std::printf("yazan terminal: %zu kayıt kaydedildi, 3 geri yükleme, %d kayıp\n", kaydedilen.size(), eksik);
  EXPECT_EQ(eksik, 0);
}

// Geri yükleyen süreç rastgele bir anda öldürülür (her durumda 20 kez): sağlam canlı dosya yerinde
// tek işlemle, kısalmış dosya yanında kurulup tek adımda değiştirilir. Sonraki açılışın hazırlığı ya
// geri yüklenen veriyle açılır ya eski veriyi bulur (kısalmış eski dosyaya hiç yazmadan durur).
TEST_F(GeriYuklemeItTest, OldurulenGeriYuklemeYaEskiYaYeniBirakir) {
  const fs::path yedek = data::db_yedek_al(klasor->yol() / "secilen" / "morvadelin_2025-03-14_0930.db");
  const std::set<std::string> yeni = hasta_adlari(yedek);
  {
    data::Baglanti con = data::Baglanti::ac(db());
    con.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Eski Kayıt')");
    con.commit();
  }
  doldur(4000);
  const std::set<std::string> eski = hasta_adlari(db());
  const std::string saglam = dosya_oku(db());
  std::mt19937 rastgele(20260101);

  struct Durum {
    const char* ad;
    std::string icerik;
  };
  const Durum durumlar[] = {{"sağlam", saglam}, {"kısalmış", saglam.substr(0, saglam.size() / 3)}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    auto hazirla = [&] {
      fs::remove(db().string() + "-journal");
      dosya_yaz(db(), d.icerik);
      fs::remove_all(yedek_klasoru());
    };
    auto geri_yukle = [&] { db_geri_yukle(yedek); };
    // Öldürme anları bütün bir geri yüklemenin süresine yayılır.
    hazirla();
    auto sure = morvadelin::test::bastan_sona_sure(geri_yukle);
    ASSERT_GT(sure.count(), 0);
    int yeni_sayisi = 0, eski_sayisi = 0, bitmeden = 0, kayip = 0, yarim = 0, bos = 0, bos_kopya = 0;
    for (int tur = 0; tur < 20; ++tur) {
      SCOPED_TRACE(tur);
      hazirla();
      if (morvadelin::test::rastgele_anda_oldur(geri_yukle, sure, rastgele)) ++bitmeden;

      // Açılışın ilk işi: ölmüş bu bilgisayar süreçlerinin geçici dosyaları gider.
      core::eski_gecicileri_sil(db().parent_path());
      core::eski_gecicileri_sil(yedek_klasoru());
      for (const auto& ad : adlar(yedek_klasoru())) {
        EXPECT_EQ(ad.find(core::GECICI_EKI), std::string::npos) << ad;
        const fs::path k = yedek_klasoru() / ad;
        if (ad.ends_with("-journal")) continue;
        if (fs::file_size(k) == 0) ++bos_kopya;
        if (ad.ends_with("_geri_yukleme_oncesi.db")) {
          EXPECT_EQ(deger("PRAGMA integrity_check", k).metin(), "ok") << ad;
        }
      }
      const bool aynen = dosya_oku(db()) == d.icerik;
      try {
        data::db_hazirla();
      } catch (const std::exception& e) {
        // Yalnızca dokunulmamış kısalmış dosya reddedilir; o da bayt bayt aynı kalır.
        if (aynen && data::bozuk_veritabani_hatasi(e) && dosya_oku(db()) == d.icerik) {
          ++eski_sayisi;
          continue;
        }
        ADD_FAILURE() << "açılış reddetti: " << e.what();
        ++yarim;
        continue;
      }
      data::Baglanti con = data::Baglanti::ac(db());
      const auto tablolar = con.tek("SELECT COUNT(*) FROM sqlite_master WHERE name='dolgu'");
      const std::string butunluk = con.tek("PRAGMA integrity_check")->degerler()[0].metin();
      con.kapat();
      const auto adlar_ = hasta_adlari(db());
      if (adlar_.empty()) ++bos;
      if (butunluk != "ok") {
        ++yarim;
      } else if (adlar_ == yeni) {
        ++yeni_sayisi;
      } else if (adlar_ == eski && (*tablolar)[0].tam() == 1) {
        ++eski_sayisi;
      } else {
        ++kayip;
      }
    }
    std::printf("%s canlı dosya: 20 öldürme (%d iş bitmeden), %d geri yüklenmiş, %d eski veri; %d kayıp, %d yarım, "
                "%d boş veritabanı, %d boş güvenlik kopyası\n",
                d.ad, bitmeden, yeni_sayisi, eski_sayisi, kayip, yarim, bos, bos_kopya);
    EXPECT_EQ(yeni_sayisi + eski_sayisi, 20);
    EXPECT_EQ(kayip, 0);
    EXPECT_EQ(yarim, 0);
    EXPECT_EQ(bos, 0);
    EXPECT_EQ(bos_kopya, 0);
    EXPECT_GT(bitmeden, 0);
  }
}

}  // namespace
}  // namespace morvadelin::backup::test
