// Çevrim içi yedek kopyası: geçici adla yazılır, tamamlanınca yerine konur; hata hedefi bozmaz.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/gecici_dosya.h"
#include "core/hatalar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/veri_yardim.h"
#include "data/yedek_kopya.h"

namespace morvadelin::data::test {
namespace {

namespace fs = std::filesystem;

class YedekKopyaTest : public VeriTest {
 protected:
  void SetUp() override {
    VeriTest::SetUp();
    db_hazirla();
    betik_uygula(db(), "INSERT INTO hastalar(ad_soyad) VALUES ('Zeynep Çelik'), ('Ömer Şahin')");
  }
  static bool yaziliyor_kaldi_mi(const fs::path& klasor) {
    for (const auto& g : fs::directory_iterator(klasor)) {
      if (g.path().string().find(".yaziliyor") != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(YedekKopyaTest, KaynakYoksaBulunamadiVeHicbirSeyOlusmaz) {
  const fs::path yok = klasor->yol() / "yok.db";
  const fs::path hedef = klasor->yol() / "yeni" / "k.db";
  try {
    db_yedek_al(hedef, yok);
    FAIL();
  } catch (const core::DosyaBulunamadi& e) {
    EXPECT_EQ(std::string(e.what()), "Veritabanı bulunamadı: " + yok.string());
  }
  EXPECT_FALSE(fs::exists(hedef.parent_path()));
}

TEST_F(YedekKopyaTest, TamVeParcaliKopyaTutarli) {
  for (bool parcali : {false, true}) {
    const fs::path hedef = klasor->yol() / "a" / "b" / (parcali ? "p.db" : "t.db");
    EXPECT_EQ(db_yedek_al(hedef, {}, parcali), hedef);
    EXPECT_EQ(deger("PRAGMA integrity_check", hedef).metin(), "ok");
    EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar", hedef).tam(), 2);
    EXPECT_EQ(deger("PRAGMA user_version", hedef).tam(), 7);
    EXPECT_FALSE(yaziliyor_kaldi_mi(hedef.parent_path()));
  }
}

TEST_F(YedekKopyaTest, VarOlanHedefYalnizcaTamKopyaylaDegisir) {
  const fs::path hedef = klasor->yol() / "yedek.db";
  db_yedek_al(hedef);
  betik_uygula(db(), "INSERT INTO hastalar(ad_soyad) VALUES ('Can Demir')");
  db_yedek_al(hedef);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar", hedef).tam(), 3);

  // Veritabanı olmayan kaynak: kopya başarısız, eski hedef olduğu gibi, geçici dosya yok.
  const fs::path bozuk = klasor->yol() / "bozuk.db";
  std::ofstream(bozuk) << std::string(8192, 'x');
  EXPECT_THROW(db_yedek_al(hedef, bozuk), VeritabaniHatasi);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar", hedef).tam(), 3);
  EXPECT_FALSE(yaziliyor_kaldi_mi(klasor->yol()));
}

// Veritabanına başka bir süreçten hiç durmadan yazar ya da bir yazma kilidini tutar; yok edilince
// öldürülür. Kurucu süreç hazır olunca (ilk yazı ya da kilit) döner.
class BaskaSurec {
 public:
  BaskaSurec(const fs::path& db, bool yazar) {
    int boru[2];
    if (::pipe(boru) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::close(boru[0]);
      try {
        Baglanti con = Baglanti::ac(db, 60000);
        con.elle_kip(true);
        if (!yazar) {
          con.calistir("BEGIN EXCLUSIVE");
          (void)!::write(boru[1], "h", 1);
          for (;;) ::pause();
        }
        // Yazar kilidi kopyanın iki adımı arasında kapar: SQLite'ın bekleyişi giderek uzayan
        // uykularla bekler, o sırada kopya kilidi bırakıp yeniden alarak biterdi.
        sqlite3_busy_handler(con.ham(), [](void*, int) { ::usleep(100); return 1; }, nullptr);
        con.calistir("CREATE TABLE IF NOT EXISTS yazar(n INTEGER)");
        for (long long n = 0;; ++n) {
          con.calistir("BEGIN IMMEDIATE");
          con.calistir("INSERT INTO yazar(n) VALUES (?)", {n});
          con.calistir("COMMIT");
          if (n == 0) (void)!::write(boru[1], "h", 1);
        }
      } catch (...) {
      }
      ::_exit(1);
    }
    ::close(boru[1]);
    char c;
    const bool hazir = ::read(boru[0], &c, 1) == 1;
    ::close(boru[0]);
    if (!hazir) throw std::runtime_error("ikinci süreç hazırlanamadı");
  }
  ~BaskaSurec() {
    ::kill(pid_, SIGKILL);
    int durum = 0;
    ::waitpid(pid_, &durum, 0);
  }
  BaskaSurec(const BaskaSurec&) = delete;
  BaskaSurec& operator=(const BaskaSurec&) = delete;

 private:
  pid_t pid_ = -1;
};

// Parçalı kopya çok adımlı olmalı: veritabanı on bine yakın sayfaya büyütülür.
void buyut(const fs::path& db) {
  Baglanti con = Baglanti::ac(db);
  std::vector<Degerler> satirlar;
  for (int i = 0; i < 20000; ++i) satirlar.push_back({"Hasta " + std::to_string(i) + std::string(400, 'x')});
  con.calistir_hepsi("INSERT INTO hastalar(ad_soyad) VALUES (?)", satirlar);
  con.commit();
  // Küçük sayfa: aynı veri daha çok adımda kopyalanır, yazısız bir aralıkta bitmesi olmaz.
  con.calistir("PRAGMA page_size=1024");
  con.calistir("VACUUM");
}

// Başka bir süreç aralıksız yazarken parçalı kopya her yazıda baştan başlar: birkaç denemeden sonra
// kalanı tek adımda kopyalanır ve kopya tutarlı biter.
TEST_F(YedekKopyaTest, AraliksizYazilirkenParcaliKopyaTekAdimlaBiter) {
  buyut(db());
  const fs::path hedef = klasor->yol() / "yedek" / "morvadelin_2025-03-14_0930_oto.db";
  fs::create_directories(hedef.parent_path());
  std::ofstream(hedef) << "eski";
  BaskaSurec yazar(db(), true);
  KopyaAyari a;
  a.parcali_sinir = std::chrono::seconds(60);
  EXPECT_EQ(db_yedek_al(hedef, {}, true, a), hedef);
  EXPECT_EQ(deger("PRAGMA integrity_check", hedef).metin(), "ok");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar", hedef).tam(), 20002);
  EXPECT_FALSE(yaziliyor_kaldi_mi(hedef.parent_path()));
}

// Her parçadan sonra başka bir bağlantı yazar: kopya her adımda baştan başlar. Sınırlı sayıda
// baştan başlamadan sonra kopya biter; kilit bırakılmazsa parçalı kopya sınırda bırakılır, var olan
// hedef dokunulmadan kalır.
TEST_F(YedekKopyaTest, HerParcadaYazilsaDaKopyaBiterKilitKalkmazsaSinirdaBirakilir) {
  buyut(db());
  const fs::path hedef = klasor->yol() / "yedek" / "p.db";
  fs::create_directories(hedef.parent_path());
  Baglanti yazan = Baglanti::ac(db());
  int parca = 0;
  auto an = std::chrono::steady_clock::time_point{};
  KopyaAyari a;
  a.parcali_sinir = std::chrono::seconds(60);
  a.simdi = [&] { return an += std::chrono::milliseconds(100); };
  a.uyu = [](std::chrono::milliseconds) {};
  a.parca_sonrasi = [&] {
    ++parca;
    yazan.calistir("INSERT INTO hastalar(ad_soyad) VALUES (?)", {"Yazan " + std::to_string(parca)});
    yazan.commit();
  };
  EXPECT_EQ(db_yedek_al(hedef, {}, true, a), hedef);
  EXPECT_EQ(deger("PRAGMA integrity_check", hedef).metin(), "ok");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM hastalar", hedef).tam(), 20002 + parca);

  std::ofstream(hedef) << "eski";
  BaskaSurec kilit(db(), false);
  KopyaAyari b;
  b.parcali_sinir = std::chrono::seconds(1);
  try {
    db_yedek_al(hedef, {}, true, b);
    FAIL();
  } catch (const YedekZamanAsimi& e) {
    EXPECT_EQ(std::string(e.what()), "Parçalı yedek 2 dakikada bitmedi (veritabanına aralıksız yazılıyor)");
  }
  EXPECT_FALSE(yaziliyor_kaldi_mi(hedef.parent_path()));
  std::ifstream f(hedef);
  std::string icerik;
  f >> icerik;
  EXPECT_EQ(icerik, "eski");
}

// Asılı kalmış bir terminal yazma kilidini bırakmıyor: tek adımlı kopya sınırı dolunca açık bir
// hatayla vazgeçer (yoksa açılıştaki göç hiçbir pencere açılmadan sonsuza dek beklerdi).
TEST_F(YedekKopyaTest, KilitBirakilmazsaTamKopyaSinirdaVazgecer) {
  const fs::path hedef = klasor->yol() / "yedek" / "k.db";
  BaskaSurec kilit(db(), false);
  KopyaAyari a;
  a.tam_sinir = std::chrono::seconds(1);
  try {
    db_yedek_al(hedef, {}, false, a);
    FAIL();
  } catch (const YedekMesgul& e) {
    EXPECT_EQ(std::string(e.what()),
              "Veritabanı 1 sn boyunca meşgul ya da kilitli kaldı, yedek alınamadı (başka bir bilgisayar "
              "veritabanını kilitli tutuyor olabilir)");
  }
  EXPECT_FALSE(fs::exists(hedef));
  EXPECT_FALSE(yaziliyor_kaldi_mi(hedef.parent_path()));
}

// Kopya sürerken öldürülen süreç geçici dosyasını bırakır: adı o bilgisayarı ve süreci taşır,
// hedefin adında yarım dosya yoktur ve açılış temizliği eskiyince onu tanıyıp siler.
TEST_F(YedekKopyaTest, OldurulenKopyaninGeciciDosyasiTemizlikteGider) {
  const fs::path klasor = yedek_klasoru();
  const fs::path hedef = klasor / "morvadelin_2026-05-13_143000_KASA-1_goc_oncesi.db";
  // Kaynak kilitliyken kopya geçici dosyayı açmış, okumayı bekler.
  Baglanti kilit = Baglanti::ac(db());
  kilit.calistir("BEGIN EXCLUSIVE");
  const pid_t cocuk = ::fork();
  ASSERT_GE(cocuk, 0);
  if (cocuk == 0) {
    try {
      db_yedek_al(hedef);
    } catch (...) {
    }
    ::_exit(0);
  }
  auto kalanlar = [&] {
    std::vector<fs::path> v;
    std::error_code ec;
    for (const auto& g : fs::directory_iterator(klasor, ec))
      if (g.path().filename().string().starts_with(hedef.filename().string() + ".")) v.push_back(g.path());
    return v;
  };
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (kalanlar().empty() && std::chrono::steady_clock::now() < son)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::kill(cocuk, SIGKILL);
  int durum = 0;
  ::waitpid(cocuk, &durum, 0);
  kilit.rollback();

  const auto kalan = kalanlar();
  ASSERT_FALSE(kalan.empty());
  EXPECT_FALSE(fs::exists(hedef));
  const std::string im = core::surec_imi();
  const std::string cocugun_imi = im.substr(0, im.rfind('-')) + "-" + std::to_string(cocuk);
  for (const auto& p : kalan) {
    EXPECT_TRUE(p.filename().string().starts_with(hedef.filename().string() + "." + cocugun_imi + "-")) << p;
    EXPECT_TRUE(core::gecici_dosya_adi_mi(p.filename().string())) << p;
  }
  // Taze ama bu bilgisayarın ölmüş sürecinin: saat dolmadan silinir.
  EXPECT_EQ(core::eski_gecicileri_sil(klasor).size(), kalan.size());
  EXPECT_TRUE(kalanlar().empty());
}

}  // namespace
}  // namespace morvadelin::data::test
