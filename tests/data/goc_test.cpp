// Açılıştaki hazırlık: yeni veritabanı, onarım, eski sürümlerden göç, güvenlik kopyası, hatalar.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "core/gecici_dosya.h"
#include "core/hatalar.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "data/veri_yardim.h"
#include "data/yedek_kopya.h"
#include "destek/sahte_baglar.h"

namespace morvadelin::data::test {
namespace {

namespace fs = std::filesystem;

class GocTest : public VeriTest {
 protected:
  // Verilen sürüme dek göçleri uygulanmış bir veritabanı (o sürümün programı böyle bırakırdı).
  void surumde_kur(int surum) {
    HazirlikSecenekleri s;
    s.goc_sayisi = static_cast<std::size_t>(surum);
    db_hazirla(s);
    ASSERT_EQ(deger("PRAGMA user_version").tam(), surum);
    fs::remove(veri() / "morvadelin.log");
  }
  std::vector<std::string> yer_etiketleri() {
    std::vector<std::string> r;
    Baglanti con = Baglanti::ac(db());
    for (const auto& s : con.calistir("SELECT etiket FROM aski_yerleri ORDER BY id")) r.push_back(s[0].metin());
    return r;
  }
  std::vector<std::string> sema_sonuclari() {
    std::vector<std::string> r;
    for (const auto& s : sema_gunlugu_oku()) r.push_back(s.surum.metin() + ":" + s.sonuc.metin());
    return r;
  }
};

TEST_F(GocTest, YeniVeritabaniSurum7VeBaslangicYerleri) {
  const auto r = db_hazirla();
  EXPECT_TRUE(r.yeni);
  EXPECT_EQ(r.onceki, 0);
  EXPECT_EQ(r.surum, 7);
  EXPECT_EQ(r.uygulanan, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(r.yedek, "");
  EXPECT_EQ(goc_oncesi_sayisi(), 0);
  EXPECT_EQ(deger("PRAGMA user_version").tam(), 7);

  std::vector<std::string> beklenen;
  for (int i = 1; i <= 40; ++i) beklenen.push_back(std::to_string(i));
  for (auto e : {"Buzdolabı", "Eczacı Masası", "Banko Altı", "Çekmece", "1. Kutu", "2. Kutu", "Büyük Poşetler", "Raf"})
    beklenen.push_back(e);
  EXPECT_EQ(yer_etiketleri(), beklenen);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_yerleri WHERE tur='dis' AND sira BETWEEN 1 AND 40").tam(), 40);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_yerleri WHERE tur='ozel' AND sira=1000").tam(), 8);

  const std::string g = gunluk();
  EXPECT_NE(g.find("[sema]  Veritabani sema.sql ile kuruldu."), std::string::npos);
  EXPECT_NE(g.find("Baslangic aski yerleri kuruldu: 40 dis + 8 ozel."), std::string::npos);
  EXPECT_EQ(g.find("Temel tablolar eksik"), std::string::npos);
  EXPECT_EQ(sema_sonuclari(), (std::vector<std::string>{"7:tamam", "6:tamam", "5:tamam", "4:tamam", "3:tamam",
                                                        "2:tamam", "1:tamam"}));
  // Durumu verilmeden eklenen askı askıdadır; silinen satırın numarası yeniden verilmez.
  {
    Baglanti con = db_baglan();
    con.calistir("INSERT INTO askiler(recete_no) VALUES ('A1')");
    con.calistir("INSERT INTO askiler(recete_no) VALUES ('A2')");
    con.calistir("DELETE FROM askiler WHERE recete_no='A2'");
    con.calistir("INSERT INTO siparisler(hasta_adi) VALUES ('x')");
    con.calistir("DELETE FROM siparisler");
    con.commit();
    con.calistir("INSERT INTO askiler(recete_no) VALUES ('A3')");
    con.calistir("INSERT INTO siparisler(hasta_adi) VALUES ('y')");
    EXPECT_EQ(con.tek("SELECT id FROM askiler WHERE recete_no='A3'")->operator[](0).tam(), 3);
    EXPECT_EQ(con.tek("SELECT id FROM siparisler")->operator[](0).tam(), 2);
    EXPECT_EQ(con.tek("SELECT durum FROM askiler WHERE recete_no='A1'")->operator[](0).metin(), "askida");
    EXPECT_THROW(con.calistir("INSERT INTO askiler(recete_no) VALUES ('A1')"), VeritabaniHatasi);
  }
}

TEST_F(GocTest, BaglanmamisPaylasimdaVeritabaniKurulmaz) {
  const fs::path nokta = klasor->yol() / "mnt" / "eczane";
  fs::create_directories(nokta);
  yerel_dosya_yaz("{\"ortak_klasor\": \"" + nokta.string() + "\"}");
  yollari_kur(fs::path(MORVADELIN_KAYNAK_DIR) / "resources");
  ASSERT_FALSE(core::yollar().AG_UZERINDE);
  EXPECT_THROW(db_hazirla(), PaylasimBaglanmamis);
  EXPECT_FALSE(fs::exists(nokta / "morvadelin.db"));
  // Veritabanı oradaysa (paylaşım bağlı) olağan hazırlık.
  betik_uygula(nokta / "morvadelin.db", "PRAGMA user_version = 0");
  EXPECT_EQ(db_hazirla().surum, 7);
}

TEST_F(GocTest, PaylasimAdresiBaglandigiKlasordeKurulur) {
  morvadelin::test::SahteBaglar baglar;
  const fs::path nokta = fs::canonical(klasor->yol()) / "mnt" / "eczane";
  baglar.cifs("//10.1.1.1/veri", nokta);
  fs::create_directories(nokta / "alt");
  yerel_dosya_yaz(R"({"ortak_klasor": "//10.1.1.1/VERI/alt"})");
  yollari_kur(fs::path(MORVADELIN_KAYNAK_DIR) / "resources");
  EXPECT_EQ(core::yollar().ORTAK, nokta / "alt");
  EXPECT_EQ(core::yollar().DB_YOLU, nokta / "alt" / "morvadelin.db");
  ASSERT_TRUE(core::yollar().AG_UZERINDE);  // bağ noktası cifs
  EXPECT_TRUE(db_hazirla().yeni);
  EXPECT_TRUE(fs::is_regular_file(nokta / "alt" / "morvadelin.db"));
}

TEST_F(GocTest, BagliOlmayanPaylasimAdresiAcilmaz) {
  // "//" ile yazılmış yerel klasör: Linux onu "/..." diye okur ve oradaki veritabanını açardı.
  const fs::path yerel = klasor->yol() / "yerel";
  fs::create_directories(yerel);
  betik_uygula(yerel / "morvadelin.db", "CREATE TABLE baska (x)");
  const auto boyut = fs::file_size(yerel / "morvadelin.db");
  morvadelin::test::SahteBaglar baglar;
  const std::string adres = "/" + yerel.string();
  yerel_dosya_yaz(core::Sozluk{{"ortak_klasor", adres}}.dump());
  yollari_kur(fs::path(MORVADELIN_KAYNAK_DIR) / "resources");
  EXPECT_EQ(core::yollar().ORTAK, fs::path(adres));  // ekranlar yazılan adresi gösterir
  EXPECT_FALSE(core::yollar().AG_UZERINDE);
  EXPECT_THROW(db_hazirla(), std::runtime_error);
  EXPECT_THROW(db_baglan(), core::DosyaBulunamadi);
  EXPECT_EQ(fs::file_size(yerel / "morvadelin.db"), boyut);
  EXPECT_EQ(deger("SELECT group_concat(name) FROM sqlite_master", yerel / "morvadelin.db").metin(), "baska");
  EXPECT_FALSE(fs::exists(yerel / "yedek"));
}

TEST_F(GocTest, Surum7DokunulmadanKalir) {
  surumde_kur(7);
  const auto r = db_hazirla();
  EXPECT_FALSE(r.yeni);
  EXPECT_EQ(r.onceki, 7);
  EXPECT_EQ(r.surum, 7);
  EXPECT_TRUE(r.uygulanan.empty());
  EXPECT_EQ(r.yedek, "");
  EXPECT_EQ(goc_oncesi_sayisi(), 0);
  EXPECT_EQ(gunluk().find("sema.sql"), std::string::npos);
}

TEST_F(GocTest, SifirBaytlikDosyaOnarilirVeKopyasiAlinir) {
  std::ofstream(db()).close();
  const auto r = db_hazirla();
  EXPECT_FALSE(r.yeni);
  EXPECT_EQ(r.uygulanan.size(), 7u);
  EXPECT_FALSE(r.yedek.empty());
  EXPECT_TRUE(fs::exists(r.yedek));
  EXPECT_EQ(goc_oncesi_sayisi(), 1);
  const std::string g = gunluk();
  EXPECT_NE(g.find("Temel tablolar eksik, sema.sql yeniden calistiriliyor: askiler, aski_kalemler, hastalar, "
                   "urun_katalogu, siparisler"),
            std::string::npos);
  EXPECT_NE(g.find("Veritabani sema.sql ile onarildi."), std::string::npos);
  EXPECT_NE(g.find("Göç öncesi yedek alındı: " + r.yedek), std::string::npos);
  EXPECT_EQ(yer_etiketleri().size(), 48u);
}

TEST_F(GocTest, TemelTablosuEksikOlanOnarilir) {
  surumde_kur(7);
  betik_uygula(db(), "DROP TABLE siparisler");
  const auto r = db_hazirla();
  EXPECT_TRUE(r.uygulanan.empty());
  EXPECT_EQ(goc_oncesi_sayisi(), 0);  // göç yoksa kopya da yok
  EXPECT_NE(gunluk().find("Temel tablolar eksik, sema.sql yeniden calistiriliyor: siparisler"), std::string::npos);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM sqlite_master WHERE name='siparisler'").tam(), 1);
}

TEST_F(GocTest, EskiVeritabaniGocEdilirTarihlerIsoOlur) {
  betik_uygula(db(), ESKI_SEMA);
  const auto r = db_hazirla();
  EXPECT_EQ(r.onceki, 0);
  EXPECT_EQ(r.uygulanan, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(goc_oncesi_sayisi(), 1);
  // Göç 1'den önce yer tablosu yoktu: yerler bir sonraki açılışta yazılır.
  EXPECT_TRUE(yer_etiketleri().empty());
  EXPECT_EQ(deger("SELECT koyma_zamani FROM askiler WHERE recete_no='2A7KX91'").metin(), "2026-05-13 14:30");
  EXPECT_EQ(deger("SELECT teslim_zamani FROM askiler WHERE recete_no='3B8LY02'").metin(), "2026-05-15 10:05");
  EXPECT_EQ(deger("SELECT tarih FROM gorevler").metin(), "2026-05-13");
  EXPECT_EQ(deger("SELECT olusturma_tarihi FROM gorevler").metin(), "2026-02-01 08:00");
  {
    Baglanti con = db_baglan();
    EXPECT_TRUE(kolonlar(con, "askiler").count("aski_yeri"));
    EXPECT_TRUE(kolonlar(con, "askiler").count("ucret_alindi"));
    EXPECT_TRUE(kolonlar(con, "aski_kalemler").count("soguk"));
    EXPECT_TRUE(kolonlar(con, "gorevler").count("silindi"));
    EXPECT_TRUE(kolonlar(con, "notlar").count("silen"));
    EXPECT_FALSE(kolonlar(con, "gorev_tamamlanan").empty());
    // Göç 2'den önceki askı ücret alınmamış okunur.
    EXPECT_TRUE(con.tek("SELECT ucret_alindi FROM askiler LIMIT 1")->operator[](0).bos());
  }
  const auto ikinci = db_hazirla();
  EXPECT_TRUE(ikinci.uygulanan.empty());
  EXPECT_EQ(yer_etiketleri().size(), 48u);
}

TEST_F(GocTest, Surum4VeSurum5BekleyenleriUygular) {
  const std::pair<int, std::vector<int>> durumlar[] = {{4, {5, 6, 7}}, {5, {6, 7}}};
  for (const auto& [surum, beklenen] : durumlar) {
    fs::remove_all(yedek_klasoru());
    fs::remove(db());
    surumde_kur(surum);
    const auto r = db_hazirla();
    EXPECT_EQ(r.onceki, surum);
    EXPECT_EQ(r.uygulanan, beklenen) << surum;
    EXPECT_EQ(goc_oncesi_sayisi(), 1) << surum;
    EXPECT_EQ(deger("PRAGMA user_version").tam(), 7);
  }
}

// Daha yeni programın dosyasına eski program hiçbir şey yazmaz: değişim kaydı, dizin ya da etiket
// tablosu bile (dosya bayt bayt aynı kalır).
TEST_F(GocTest, DahaYeniSurumReddedilirDosyayaHicDokunulmaz) {
  for (int surum : {8, 99}) {
    SCOPED_TRACE(surum);
    fs::remove(db());
    surumde_kur(7);
    betik_uygula(db(), "DROP TABLE IF EXISTS degisim_kaydi");
    betik_uygula(db(), "PRAGMA user_version = " + std::to_string(surum));
    std::ifstream f(db(), std::ios::binary);
    const std::string once((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    try {
      db_hazirla();
      FAIL();
    } catch (const GocHatasi& e) {
      EXPECT_EQ(e.tur(), HazirlikHatasi::DahaYeni);
      EXPECT_EQ(std::string(e.what()),
                "Bu bilgisayardaki Morvadelin ESKİ.\n\nKayıtlar sürüm " + std::to_string(surum) +
                    " ile açılmış, bu program sürüm 7 tanıyor.\n\nBaşka bir bilgisayarda güncelleme yapılmış olmalı. "
                    "Bu bilgisayarı da güncelleyin; o zamana kadar buradan işlem yapmayın.");
    }
    std::ifstream g(db(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(g)), std::istreambuf_iterator<char>()), once);
    EXPECT_EQ(goc_oncesi_sayisi(), 0);
    EXPECT_NE(gunluk().find("Veritabani surumu " + std::to_string(surum) + " > program 7"), std::string::npos);
  }
}

// Tabloları olan ama temel tablolarından hiçbiri olmayan dosya başka bir programındır: üstüne yeni
// eczane kurulmaz. Bozuk dosyada da onarım diye hiçbir şey yazılmaz.
TEST_F(GocTest, YabanciVeBozukDosyayaYazilmaz) {
  betik_uygula(db(), "CREATE TABLE musteriler(id INTEGER PRIMARY KEY, ad TEXT)");
  auto oku = [&] {
    std::ifstream f(db(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  const std::string yabanci = oku();
  try {
    db_hazirla();
    FAIL();
  } catch (const GocHatasi& e) {
    EXPECT_EQ(e.tur(), HazirlikHatasi::Yabanci);
    EXPECT_EQ(std::string(e.what()), std::string(YABANCI_VERITABANI_METNI) + "\n" + db().string());
  }
  EXPECT_EQ(oku(), yabanci);

  fs::remove(db());
  surumde_kur(7);
  const std::string saglam = oku();
  const std::string kisalmis = saglam.substr(0, saglam.size() / 2);
  {
    std::ofstream(db(), std::ios::binary | std::ios::trunc) << kisalmis;
  }
  try {
    db_hazirla();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_TRUE(bozuk_veritabani_hatasi(e)) << e.what();
  }
  EXPECT_EQ(oku(), kisalmis);
  EXPECT_EQ(goc_oncesi_sayisi(), 0);
}

void hatali_goc(GocBaglami& b) {
  b.con.calistir("CREATE TABLE yarim (x)");
  throw std::runtime_error(std::string(800, 'e'));
}

TEST_F(GocTest, BasarisizGocOncekiSurumuBirakir) {
  surumde_kur(4);
  auto zincir = GOCLER;
  zincir[5].islev = hatali_goc;  // göç 6
  HazirlikSecenekleri s{zincir.data(), zincir.size()};
  std::string yedek;
  try {
    db_hazirla(s);
    FAIL();
  } catch (const GocHatasi& e) {
    const std::string m = e.what();
    EXPECT_TRUE(m.starts_with("Veritabanı güncellemesi 6 uygulanamadı:\n" + std::string(800, 'e') + "\n\nGöç öncesi yedek: "));
    yedek = m.substr(m.find("Göç öncesi yedek: ") + std::string("Göç öncesi yedek: ").size());
  }
  EXPECT_TRUE(fs::exists(yedek));
  EXPECT_EQ(deger("PRAGMA user_version").tam(), 5);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM sqlite_master WHERE name='yarim'").tam(), 0);
  EXPECT_EQ(deger("SELECT length(ayrinti) FROM sema_gunlugu WHERE sonuc='hata' AND surum=6").tam(), 500);
  EXPECT_NE(gunluk().find("Göç 6 BAŞARISIZ — Çöp kutusu (notlar/görevler silindi işareti)"), std::string::npos);

  // Sonraki açılış yeni bir kopya alır ve kalanı uygular.
  fs::remove(yedek);
  const auto r = db_hazirla();
  EXPECT_EQ(r.uygulanan, (std::vector<int>{6, 7}));
  EXPECT_EQ(goc_oncesi_sayisi(), 1);
}

TEST_F(GocTest, BozukDosyaTaninirDokunulmaz) {
  // Veritabanı olmayan dosya, başlığı kesik ve şema sayfası bozuk veritabanı.
  betik_uygula(veri() / "saglam.db", "CREATE TABLE t(x); INSERT INTO t VALUES (1); CREATE TABLE u(y);");
  std::string saglam;
  {
    std::ifstream f(veri() / "saglam.db", std::ios::binary);
    saglam.assign(std::istreambuf_iterator<char>(f), {});
  }
  std::string sema_bozuk = saglam;
  sema_bozuk.replace(100, 40, std::string(40, 'x'));
  const std::pair<std::string, const char*> dosyalar[] = {
      {"merhaba\n", "file is not a database"},
      {saglam.substr(0, 100), "database disk image is malformed"},
      {sema_bozuk, "database disk image is malformed"},
  };
  for (const auto& [icerik, ayrinti] : dosyalar) {
    { std::ofstream(db(), std::ios::binary | std::ios::trunc) << icerik; }
    fs::remove(veri() / "morvadelin.log");
    // Hangi adım düşerse düşsün (bağlantının ilk deyimi, şema betiği) hata bozuk dosya diye tanınır.
    try {
      db_hazirla();
      ADD_FAILURE() << ayrinti;
    } catch (const std::exception& e) {
      EXPECT_TRUE(bozuk_veritabani_hatasi(e)) << e.what();
      EXPECT_NE(std::string(e.what()).find(ayrinti), std::string::npos) << e.what();
    }
    std::ifstream f(db(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), icerik) << ayrinti;
  }
  // Başka hatalar bozuk dosya sayılmaz.
  EXPECT_FALSE(bozuk_veritabani_hatasi(VeritabaniHatasi(SQLITE_BUSY, "database is locked")));
  EXPECT_FALSE(bozuk_veritabani_hatasi(GocHatasi("x")));
  EXPECT_FALSE(bozuk_veritabani_hatasi(std::runtime_error("file is not a database")));
  EXPECT_TRUE(bozuk_veritabani_hatasi(VeritabaniHatasi(SQLITE_CORRUPT_INDEX, "x")));
  // Göçün sarmaladığı neden de tanınır.
  EXPECT_TRUE(bozuk_veritabani_hatasi(GocHatasi("Göç 7", VeritabaniHatasi(SQLITE_CORRUPT, "malformed"))));
  EXPECT_FALSE(bozuk_veritabani_hatasi(GocHatasi("Göç 7", std::runtime_error("x"))));
}

TEST_F(GocTest, SemaBetigiYoksaKurulamadi) {
  const fs::path bos_program = klasor->yol() / "program";
  fs::create_directories(bos_program);
  yollari_kur(bos_program);
  try {
    db_hazirla();
    FAIL();
  } catch (const GocHatasi& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with("Veritabanı oluşturulamadı: ")) << e.what();
  }
  EXPECT_NE(gunluk().find("[sema]  Veritabani KURULAMADI"), std::string::npos);
}

TEST_F(GocTest, YedekAlinamazsaGocIptal) {
  surumde_kur(5);
  std::ofstream(yedek_klasoru()).close();  // klasör yerine dosya: kopya yazılamaz
  EXPECT_THROW(
      {
        try {
          db_hazirla();
        } catch (const GocHatasi& e) {
          EXPECT_TRUE(std::string(e.what()).starts_with("Güncelleme öncesi yedek alınamadı, veritabanına dokunulmadı.\n\n"));
          throw;
        }
      },
      GocHatasi);
  EXPECT_EQ(deger("PRAGMA user_version").tam(), 5);
}

TEST_F(GocTest, Goc7BirKezCevirirIkinciKezDegistirmez) {
  surumde_kur(7);
  betik_uygula(db(), R"(
    INSERT INTO askiler(recete_no, koyma_zamani) VALUES ('a', '13/05/2026 14:30'), ('b', '2026-05-13 14:30'),
      ('c', '13.05.2026'), ('d', '13/05/2026');
    CREATE TABLE aski_hatirlatma (id INTEGER PRIMARY KEY AUTOINCREMENT, aski_id INTEGER NOT NULL,
      gun_esigi INTEGER NOT NULL, gonderim_zamani TEXT NOT NULL);
    INSERT INTO aski_hatirlatma(aski_id, gun_esigi, gonderim_zamani) VALUES (1, 10, '01/03/2026 09:15');)");
  auto calistir = [&] {
    Baglanti con = db_baglan();
    GocBaglami b{con, {}};
    con.calistir("BEGIN");
    goc_7(b);
    con.commit();
    std::vector<std::string> r;
    for (const auto& s : con.calistir("SELECT koyma_zamani FROM askiler ORDER BY recete_no")) r.push_back(s[0].metin());
    r.push_back(con.tek("SELECT gonderim_zamani FROM aski_hatirlatma")->operator[](0).metin());
    return r;
  };
  const std::vector<std::string> beklenen = {"2026-05-13 14:30", "2026-05-13 14:30", "13.05.2026", "2026-05-13",
                                             "2026-03-01 09:15"};
  EXPECT_EQ(calistir(), beklenen);
  EXPECT_EQ(calistir(), beklenen);
}

TEST_F(GocTest, Goc3PaylasilanAyarlariTasir) {
  surumde_kur(2);
  yerel_dosya_yaz(R"({
  "tema": "koyu",
  "eczane_adi": "DEVA ECZANESİ",
  "veri_yeri_secildi": true,
  "kullanicilar": [{"kullanici": "ali"}],
  "yazici_adi": "fis"
})");
  // Tabloda zaten olan anahtar tablonun değerini korur ama dosyadan yine çıkar.
  betik_uygula(db(), R"(CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT NOT NULL);
                        INSERT INTO ayarlar VALUES ('eczane_adi', '"ESKİ AD"');)");
  db_hazirla();
  EXPECT_EQ(deger("SELECT deger FROM ayarlar WHERE anahtar='eczane_adi'").metin(), "\"ESKİ AD\"");
  EXPECT_EQ(deger("SELECT deger FROM ayarlar WHERE anahtar='kullanicilar'").metin(), R"([{"kullanici": "ali"}])");
  EXPECT_EQ(deger("SELECT COUNT(*) FROM ayarlar WHERE anahtar IN ('tema','yazici_adi','veri_yeri_secildi')").tam(), 0);
  const auto dosya = core::ayar_yerel_yukle();
  EXPECT_EQ(dosya.size(), 3u);
  EXPECT_EQ(dosya.at("tema"), "koyu");
  EXPECT_EQ(dosya.at("yazici_adi"), "fis");
  EXPECT_EQ(dosya.at("veri_yeri_secildi"), true);
  EXPECT_NE(gunluk().find("[goc]  2 ayar veritabanina tasindi"), std::string::npos);
}

void tasiyip_dusen_goc(GocBaglami& b) {
  goc_3(b);
  throw std::runtime_error("disk dolu");
}

TEST_F(GocTest, Goc3GeriAlinirsaDosyaDegismez) {
  surumde_kur(2);
  const std::string icerik = R"({"tema": "koyu", "eczane_adi": "DEVA"})";
  yerel_dosya_yaz(icerik);
  auto zincir = GOCLER;
  zincir[2].islev = tasiyip_dusen_goc;
  HazirlikSecenekleri s{zincir.data(), zincir.size()};
  EXPECT_THROW(db_hazirla(s), GocHatasi);
  EXPECT_EQ(yerel_dosya_oku(), icerik);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM sqlite_master WHERE name='ayarlar'").tam(), 0);
}

TEST_F(GocTest, Goc3AyarDosyasiYoksaTabloKurulurDosyaYazilmaz) {
  surumde_kur(2);
  db_hazirla();
  EXPECT_FALSE(fs::exists(veri() / "ayarlar.json"));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM ayarlar").tam(), 0);
}

// Aynı saniyede göç başlatan iki terminal aynı güvenlik kopyası adına yazmaz: ad bilgisayarı ve
// süreci taşır, tanınan biçimi korunur.
// Yarıda kalan güncellemenin kopyası: arada göç işlendiyse güncellemenin başındaki kopya yeniden
// kullanılır; işlenmediyse yenisi alınır ve aynı sürümdeki eskisi silinir. Önceki bir güncellemenin
// bitmiş kopyasına dokunulmaz; güncelleme bitince hiçbir işaret kalmaz.
TEST_F(GocTest, YarimGocunKopyasiYenidenKullanilirYaDaBudanir) {
  struct Durum {
    int bozuk_goc;       // ilk denemede başarısız olan göç
    int kopya_surumu;    // ilk denemenin kopyasındaki sürüm
    bool yeniden_kullanilir;
  };
  const Durum durumlar[] = {{6, 4, true}, {5, 4, false}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.bozuk_goc);
    fs::remove_all(yedek_klasoru());
    fs::remove(db());
    surumde_kur(4);
    fs::create_directories(yedek_klasoru());
    const fs::path eski_guncelleme = yedek_klasoru() / "morvadelin_2025-01-01_090000_x-1_goc_oncesi.db";
    fs::copy_file(db(), eski_guncelleme);
    auto zincir = GOCLER;
    zincir[static_cast<std::size_t>(d.bozuk_goc - 1)].islev = hatali_goc;
    HazirlikSecenekleri s{zincir.data(), zincir.size()};
    EXPECT_THROW(db_hazirla(s), GocHatasi);
    std::string ilk;
    for (const auto& g : fs::directory_iterator(yedek_klasoru()))
      if (g.path() != eski_guncelleme && g.path().extension() == ".db") ilk = g.path().string();
    ASSERT_FALSE(ilk.empty());
    EXPECT_EQ(deger("PRAGMA user_version", ilk).tam(), d.kopya_surumu);

    const auto r = db_hazirla();
    EXPECT_EQ(deger("PRAGMA user_version").tam(), 7);
    EXPECT_EQ(r.yedek == ilk, d.yeniden_kullanilir);
    EXPECT_EQ(fs::exists(ilk), d.yeniden_kullanilir);
    EXPECT_TRUE(fs::exists(r.yedek));
    EXPECT_EQ(deger("PRAGMA user_version", r.yedek).tam(), 4);
    EXPECT_EQ(goc_oncesi_sayisi(), 2);  // bu güncellemenin tek kopyası ve öncekininki
    EXPECT_TRUE(fs::exists(eski_guncelleme));
    for (const auto& g : fs::directory_iterator(yedek_klasoru()))
      EXPECT_NE(g.path().extension(), ".suruyor") << g.path();
  }
}

TEST_F(GocTest, GocOncesiKopyaAdiBilgisayarVeSureciTasir) {
  surumde_kur(5);
  const auto r = db_hazirla();
  const std::string ad = fs::path(r.yedek).filename().string();
  EXPECT_TRUE(std::regex_match(ad, std::regex(R"(morvadelin_\d{4}-\d{2}-\d{2}_\d{6}_(.+)_goc_oncesi\.db)"))) << ad;
  EXPECT_NE(ad.find("_" + core::surec_imi() + "_goc_oncesi.db"), std::string::npos) << ad;
  EXPECT_EQ(fs::path(r.yedek).parent_path(), yedek_klasoru());
  EXPECT_EQ(goc_oncesi_sayisi(), 1);
}


// Boş (0 bayt) ya da temel tabloları eksik dosyanın yanında bu eczanenin yedekleri duruyorsa: dosya
// onarılmaz (yeni eczane kurulmaz), dosyaya dokunulmaz, hata en yeni yedeği adlandırır. Yedek
// sayılmayanlar (yarım kopya, SQLite olmayan dosya) bunu değiştirmez: o zaman ilk açılış onarımı.
TEST_F(GocTest, YedekleriVarkenBosDosyaOnarilmaz) {
  surumde_kur(7);
  betik_uygula(db(), "INSERT INTO askiler(hasta_adi, durum) VALUES ('Ayşe', 'askida')");
  fs::create_directories(yedek_klasoru());
  const fs::path eski = yedek_klasoru() / "morvadelin_2026-12-01_090000.db";
  const fs::path yeni = yedek_klasoru() / "morvadelin_2026-12-28_180000_oto.db";
  fs::copy_file(db(), eski);
  fs::copy_file(db(), yeni);
  fs::last_write_time(eski, fs::file_time_type::clock::now() - std::chrono::hours(48));
  // Yedek sayılmayanlar: SQLite başlığı olmayan, boş, yarım yazılmış.
  std::ofstream(yedek_klasoru() / "morvadelin_2026-12-29_100000.db") << std::string(4096, 'x');
  std::ofstream(yedek_klasoru() / "morvadelin_2026-12-29_110000.db").close();
  // 0 baytlık dosya (senkronsuz kopyadan sonra kesinti) ve tablosu hiç olmayan sağlam bir veritabanı.
  for (bool sifir : {true, false}) {
    fs::remove(db());
    if (sifir)
      std::ofstream(db(), std::ios::binary).close();
    else
      betik_uygula(db(), "CREATE TABLE gecici(x); DROP TABLE gecici;");
    const auto boy = fs::file_size(db());
    try {
      db_hazirla();
      FAIL() << "onarıldı";
    } catch (const GocHatasi& e) {
      EXPECT_EQ(e.tur(), HazirlikHatasi::TablolarEksik);
      EXPECT_EQ(std::string(e.what()), std::string(TABLOLAR_EKSIK_METNI) + "\n" + db().string() +
                                           "\n\nEn yeni yedek: " + yeni.filename().string());
    }
    EXPECT_EQ(fs::file_size(db()), boy);
    EXPECT_EQ(goc_oncesi_sayisi(), 0);
  }
  EXPECT_NE(gunluk().find("yedekler var; onarilmadi"), std::string::npos);
  // Yedek klasöründe gerçek yedek kalmayınca (yarım kalmış ilk açılış) onarım eskisi gibi.
  fs::remove(eski);
  fs::remove(yeni);
  std::ofstream(db(), std::ios::binary | std::ios::trunc).close();
  EXPECT_EQ(db_hazirla().uygulanan.size(), 7u);
  EXPECT_NE(gunluk().find("Veritabani sema.sql ile onarildi."), std::string::npos);
}

// Başka bir programın dosyası (tabloları var, hiçbiri bizim değil) yedekler dururken de yabancıdır.
TEST_F(GocTest, YedekleriVarkenYabanciDosyaYabanciKalir) {
  surumde_kur(7);
  fs::create_directories(yedek_klasoru());
  fs::copy_file(db(), yedek_klasoru() / "morvadelin_2026-12-28_180000.db");
  fs::remove(db());
  betik_uygula(db(), "CREATE TABLE musteriler(id INTEGER PRIMARY KEY, ad TEXT)");
  try {
    db_hazirla();
    FAIL();
  } catch (const GocHatasi& e) {
    EXPECT_EQ(e.tur(), HazirlikHatasi::Yabanci);
  }
}

}  // namespace
}  // namespace morvadelin::data::test
