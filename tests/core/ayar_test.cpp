#include "core/ayar.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/core_yardim.h"
#include "core/gecici_dosya.h"
#include "core/gunluk.h"
#include "core/hatalar.h"
#include "core/json_yaz.h"
#include "core/yollar.h"

namespace core = morvadelin::core;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class Ayar : public core::test::CekirdekTest {
 protected:
  void SetUp() override {
    CekirdekTest::SetUp();
    db_dosyasi_olustur();
  }
  Json yerel() { return Json::parse(yerel_dosya_oku()); }
};

TEST_F(Ayar, DosyaVeVeritabaniYokkenBosVeDosyaOlusmaz) {
  fs::remove(core::yollar().DB_YOLU);
  EXPECT_EQ(core::ayar_yukle(), Json::object());
  EXPECT_FALSE(fs::exists(core::yollar().AYAR_DOSYA));
  EXPECT_FALSE(fs::exists(core::yollar().DB_YOLU));
  EXPECT_EQ(depo->okuma_sayisi(), 0);  // dosya yokken bağlantı denenmez
  EXPECT_THROW(core::ayar_paylasilan_oku(true), core::DosyaBulunamadi);
}

TEST_F(Ayar, BirlesimSirasiVeGizliAnahtarlar) {
  depo->koy("tema", R"("acik")");
  depo->koy("x", "2");
  depo->koy("oto_yakala", "false");
  depo->koy("saat_notlari", R"({"09": 3})");
  depo->koy("bozuk", "abc");
  depo->koy("liste", R"([1, {"ş": "ğ"}])");
  yerel_dosya_yaz(R"({"tema": "koyu", "x": 1, "y": 5, "veri_yeri_secildi": true})");
  const Json a = core::ayar_yukle();
  EXPECT_EQ(a["tema"], "koyu");  // yerel liste anahtarı tabloyu ezer
  EXPECT_EQ(a["x"], 2);          // liste dışı yerel anahtar yalnızca tabloda yoksa
  EXPECT_EQ(a["y"], 5);
  EXPECT_EQ(a["veri_yeri_secildi"], true);
  EXPECT_FALSE(a.contains("oto_yakala"));
  EXPECT_FALSE(a.contains("saat_notlari"));
  EXPECT_EQ(a["bozuk"], "abc");  // çözülemeyen değer metnin kendisi
  EXPECT_EQ(a["liste"], Json::parse(R"([1, {"ş": "ğ"}])"));
}

TEST_F(Ayar, KullanicilarVeSaatNotlariYerelDosyadanOkunmaz) {
  yerel_dosya_yaz(R"({"kullanicilar": [{"kullanici": "sahte", "yonetici": true}], "saat_notlari": {"09": 1}})");
  const Json a = core::ayar_yukle();
  EXPECT_FALSE(a.contains("kullanicilar"));
  // Dosyada kalmış eski bir sayım anlık görüntüsü, bütün sözlük kaydedilince tablodakini ezmesin.
  EXPECT_FALSE(a.contains("saat_notlari"));
  depo->koy("saat_notlari", R"({"09": 7})");
  EXPECT_TRUE(core::ayar_kaydet(a));
  EXPECT_EQ(depo->tablo()["saat_notlari"], R"({"09": 7})");
}

TEST_F(Ayar, OnbellekUcSaniye) {
  depo->koy("a", "1");
  core::ayar_yukle();
  depo->koy("a", "2");
  ilerlet(std::chrono::milliseconds(2999));
  EXPECT_EQ(core::ayar_yukle()["a"], 1);
  EXPECT_EQ(depo->okuma_sayisi(), 1);
  ilerlet(std::chrono::milliseconds(1));
  EXPECT_EQ(core::ayar_yukle()["a"], 2);
  EXPECT_EQ(depo->okuma_sayisi(), 2);
  core::ayar_onbellek_bosalt();
  core::ayar_yukle();
  EXPECT_EQ(depo->okuma_sayisi(), 3);
}

TEST_F(Ayar, BasarisizOkumaSonIyiKopyayaDuserZamaniYenilemez) {
  depo->koy("a", "1");
  core::ayar_yukle();
  depo->okuma_hatasi = true;
  ilerlet(std::chrono::seconds(5));
  EXPECT_EQ(core::ayar_yukle()["a"], 1);
  EXPECT_EQ(core::ayar_yukle()["a"], 1);
  EXPECT_EQ(depo->okuma_sayisi(), 3);  // her çağrı tabloyu yeniden dener
  EXPECT_THROW(core::ayar_paylasilan_oku(true), std::runtime_error);
  depo->okuma_hatasi = false;
  depo->koy("a", "7");
  EXPECT_EQ(core::ayar_yukle()["a"], 7);
  // Önbellek boşken başarısız okuma boş sözlük verir.
  core::ayar_onbellek_bosalt();
  depo->okuma_hatasi = true;
  EXPECT_EQ(*core::ayar_paylasilan_oku(), Json::object());
}

TEST_F(Ayar, KaydetAnahtarlariDepolarinaAyirir) {
  yerel_dosya_yaz(R"({"tema": "acik", "yazici_adi": "Termal", "ortak_klasor": ""})");
  EXPECT_TRUE(core::ayar_kaydet(Json::parse(R"({"tema": "koyu", "eczane_adi": "DEVA", "n": [1, 2.5]})")));
  EXPECT_EQ(depo->tablo()["eczane_adi"], "\"DEVA\"");
  EXPECT_EQ(depo->tablo()["n"], "[1, 2.5]");
  EXPECT_FALSE(depo->tablo().contains("tema"));
  EXPECT_EQ(yerel(), Json::parse(R"({"tema": "koyu", "yazici_adi": "Termal", "ortak_klasor": ""})"));
  // Saklanan biçim: 2 girinti, CR LF, sonda satır sonu yok, ASCII dışı olduğu gibi.
  EXPECT_TRUE(core::ayar_kaydet(Json::parse(R"({"son_kullanici": "ayşe"})")));
  EXPECT_EQ(yerel_dosya_oku(),
            "{\r\n  \"son_kullanici\": \"ayşe\",\r\n  \"tema\": \"koyu\",\r\n  \"yazici_adi\": \"Termal\",\r\n"
            "  \"ortak_klasor\": \"\"\r\n}");
}

TEST_F(Ayar, UcAnahtarinUcuncusuBasarisizsaHicbiriTablodaKalmazDosyayaParkEdilir) {
  depo->koy("a", "0");
  depo->hatali_deyim = 3;
  yerel_dosya_yaz(R"({"tema": "koyu", "veri_yeri_secildi": true})");
  EXPECT_FALSE(core::ayar_kaydet(Json::parse(R"({"a": 1, "b": "iki", "c": [3], "tema": "acik"})")));
  EXPECT_EQ(depo->tablo(), (std::map<std::string, std::string>{{"a", "0"}}));
  EXPECT_EQ(yerel(), Json::parse(R"({"tema": "acik", "veri_yeri_secildi": true, "a": 1, "b": "iki", "c": [3]})"));
  EXPECT_NE(gunluk_oku().find("[ayar]  Paylaşılan ayarlar yazılamadı\r\nstd::runtime_error: database is locked"),
            std::string::npos);
  // Park edilen değerler tabloda olmayan anahtarlar için görünür.
  const Json a = core::ayar_yukle();
  EXPECT_EQ(a["a"], 0);
  EXPECT_EQ(a["b"], "iki");
  // Sonraki başarılı kayıt yalnızca tabloya yazdığı park anahtarlarını dosyadan düşürür.
  depo->hatali_deyim = 0;
  EXPECT_TRUE(core::ayar_kaydet(Json::parse(R"({"b": "iki"})")));
  EXPECT_EQ(yerel(), Json::parse(R"({"tema": "acik", "veri_yeri_secildi": true, "a": 1, "c": [3]})"));
}

TEST_F(Ayar, ListeDisiYerelAnahtarlarKorunur) {
  yerel_dosya_yaz(R"({"ortak_klasor": "//ANA/p", "veri_yeri_secildi": true, "widget_x": 4})");
  EXPECT_TRUE(core::ayar_kaydet(Json::parse(R"({"eczane_adres": "Merkez"})")));
  EXPECT_EQ(yerel(), Json::parse(R"({"ortak_klasor": "//ANA/p", "widget_x": 4, "veri_yeri_secildi": true})"));
}

TEST_F(Ayar, KullanicilarYereleParkEdilmez) {
  depo->hatali_deyim = 1;
  const Json veri = Json::parse(R"({"kullanicilar": [{"kullanici": "x", "yonetici": true}], "eczane_adi": "A"})");
  EXPECT_FALSE(core::ayar_kaydet(veri));
  const Json y = yerel();
  EXPECT_FALSE(y.contains("kullanicilar"));
  EXPECT_EQ(y["eczane_adi"], "A");
  EXPECT_TRUE(depo->tablo().empty());
}

TEST_F(Ayar, VeritabaniDosyasiYokkenKayitDosyaOlusturmaz) {
  fs::remove(core::yollar().DB_YOLU);
  EXPECT_FALSE(core::ayar_kaydet(Json::parse(R"({"eczane_adi": "A"})")));
  EXPECT_FALSE(fs::exists(core::yollar().DB_YOLU));
  EXPECT_EQ(yerel()["eczane_adi"], "A");
}

TEST_F(Ayar, YazilamayanYerelDosyaFalseVeGunluk) {
  fs::create_directory(core::yollar().AYAR_DOSYA);  // dosyanın yerinde klasör: yeniden adlandırma olmaz
  EXPECT_FALSE(core::ayar_yerel_kaydet(Json::parse(R"({"tema": "koyu"})")));
  EXPECT_FALSE(core::ayar_kaydet(Json::parse(R"({"tema": "koyu"})")));
  EXPECT_NE(gunluk_oku().find("[ayar]  ayarlar.json yazilamadi"), std::string::npos);
  EXPECT_EQ(core::ayar_yerel_yukle(), Json::object());
  // Kalan geçici dosya yok.
  for (const auto& g : fs::directory_iterator(klasor->yol()))
    EXPECT_EQ(g.path().string().find(".yaziliyor"), std::string::npos) << g.path();
}

TEST_F(Ayar, EsZamanliYerelGuncellemelerKaybolmaz) {
  std::vector<std::thread> isler;
  for (int t = 0; t < 8; ++t)
    isler.emplace_back([t] {
      for (int i = 0; i < 25; ++i)
        core::ayar_yerel_guncelle([&](core::Sozluk& d) { d["k" + std::to_string(t)] = i + 1; });
    });
  for (auto& i : isler) i.join();
  const Json y = core::ayar_yerel_yukle();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(y["k" + std::to_string(t)], 25);
}

// Arkada yazım: art arda istenen değerlerden sonuncusu kalır (işler hangi sırayla koşarsa koşsun),
// dosyanın öteki anahtarları korunur; yazılamayan dosyada istek başarısız bildirilir.
TEST_F(Ayar, ArkadaYazimdaSonIstenenKalir) {
  ASSERT_TRUE(core::ayar_yerel_guncelle([](core::Sozluk& d) { d["yazici_adi"] = "Fiş"; }));
  std::atomic<int> basarisiz{0};
  for (int i = 0; i < 40; ++i)
    core::ayar_yerel_arkada_yaz({{"tema", i % 2 ? "koyu" : "acik"}, {"ana_ekran_x", i}}, [&] { ++basarisiz; });
  ASSERT_TRUE(core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(20)));
  const Json y = core::ayar_yerel_yukle();
  EXPECT_EQ(y["tema"], "koyu");
  EXPECT_EQ(y["ana_ekran_x"], 39);
  EXPECT_EQ(y["yazici_adi"], "Fiş");
  EXPECT_EQ(basarisiz, 0);

  fs::remove(core::yollar().AYAR_DOSYA);
  fs::create_directory(core::yollar().AYAR_DOSYA);  // dosyanın yerinde klasör: yeniden adlandırma olmaz
  core::ayar_yerel_arkada_yaz({{"tema", "acik"}}, [&] { ++basarisiz; });
  ASSERT_TRUE(core::ayar_yerel_yazimlari_bekle(std::chrono::seconds(20)));
  EXPECT_EQ(basarisiz, 1);
  EXPECT_NE(gunluk_oku().find("[ayar]  ayarlar.json yazilamadi"), std::string::npos);
}

// Yazarken öldürülen süreç eski ya da yeni dosyayı bırakır, asla bozuk ya da boş bir dosyayı.
TEST_F(Ayar, YazarkenOldurulenSurecDosyayiBozmaz) {
  Json eski = Json::object(), yeni = Json::object();
  eski["ortak_klasor"] = "//ANA/eski";
  yeni["ortak_klasor"] = "//ANA/yeni";
  eski["yedek_klasor_2"] = std::string(200'000, 'e');
  yeni["yedek_klasor_2"] = std::string(300'000, 'y');
  ASSERT_TRUE(core::ayar_yerel_kaydet(eski));
  for (int tur = 0; tur < 12; ++tur) {
    int boru[2];
    ASSERT_EQ(::pipe(boru), 0);
    const pid_t cocuk = ::fork();
    ASSERT_GE(cocuk, 0);
    if (cocuk == 0) {
      ::close(boru[0]);
      const char hazir = 1;
      if (::write(boru[1], &hazir, 1) != 1) ::_exit(2);
      for (int i = 0;; ++i) core::ayar_yerel_kaydet(i % 2 ? eski : yeni);
    }
    ::close(boru[1]);
    char c;
    ASSERT_EQ(::read(boru[0], &c, 1), 1);
    ::close(boru[0]);
    ::usleep(static_cast<useconds_t>(500 + tur * 1700));  // öldürme anı her turda başka yere düşsün
    ::kill(cocuk, SIGKILL);
    int durum = 0;
    ::waitpid(cocuk, &durum, 0);
    const Json okunan = core::ayar_yerel_yukle();
    EXPECT_TRUE(okunan == eski || okunan == yeni) << "tur " << tur << ": " << yerel_dosya_oku().size() << " bayt";
  }
  // Öldürülen yazmaların bıraktığı geçici dosyalar açılış temizliğinin kalıbına uyar; eskiyince gider.
  std::size_t kalan = 0;
  for (const auto& g : fs::directory_iterator(klasor->yol())) {
    const std::string ad = g.path().filename().string();
    if (ad.find(".yaziliyor") == std::string::npos) continue;
    EXPECT_TRUE(core::gecici_dosya_adi_mi(ad)) << ad;
    fs::last_write_time(g.path(), fs::file_time_type::clock::now() - std::chrono::hours(2));
    ++kalan;
  }
  EXPECT_EQ(core::eski_gecicileri_sil(klasor->yol()).size(), kalan);
  EXPECT_TRUE(core::ayar_yerel_yukle() == eski || core::ayar_yerel_yukle() == yeni);
}

// Kayıttan önce başlamış bir okuma, kaydın boşalttığı önbelleğe eski tabloyu geri koymaz:
// kaydeden iş parçacığı hemen ardından kendi yazdığını görür.
TEST_F(Ayar, KayittanOnceBaslamisOkumaOnbellegeEskiyiKoymaz) {
  auto bekleyen = std::make_shared<core::test::BekleyenDepo>();
  bekleyen->koy("eczane_adi", R"("ESKİ")");
  core::ortak_ayar_deposu_kur(bekleyen);
  std::thread okuyucu([] { core::ayar_paylasilan_oku(); });
  bekleyen->okuma_basladi_bekle();
  EXPECT_TRUE(core::ayar_kaydet(Json::parse(R"({"eczane_adi": "YENİ"})")));
  bekleyen->birak();
  okuyucu.join();
  EXPECT_EQ(core::ayar_yukle()["eczane_adi"], "YENİ");
}

namespace {

using Durum = core::YerelDosyaDurumu;

std::string oku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Üç yazma yolunun hepsi: bütün dosyayı yazan, oku-değiştir-yaz ve birleşik kayıt.
void yazmalar_reddedilir(const std::string& ad) {
  EXPECT_FALSE(core::ayar_yerel_kaydet(Json::parse(R"({"tema": "acik"})"))) << ad;
  EXPECT_FALSE(core::ayar_yerel_guncelle([](core::Sozluk& s) { s["tema"] = "acik"; })) << ad;
  EXPECT_FALSE(core::ayar_kaydet(Json::parse(R"({"tema": "acik", "eczane_adi": "A"})"))) << ad;
}

}  // namespace

// Var olup okunamayan ya da çözülemeyen dosya boş sayılıp üzerine yazılmaz; açılış denetimi bozuğu
// kenara alıp saklar, okunamayana dokunmaz; ikisinde de süreç o dosyaya bir daha yazmaz.
TEST_F(Ayar, OkunamayanYaDaBozukDosyaninUzerineYazilmaz) {
  const std::string saglam = R"({"ortak_klasor": "//ANA/veri", "veri_yeri_secildi": true})";
  struct Ornek {
    const char* ad;
    std::function<void(const fs::path&)> kur;
    Durum durum;
  };
  auto yaz = [](std::string icerik) {
    return [icerik](const fs::path& p) { std::ofstream(p, std::ios::binary) << icerik; };
  };
  const Ornek ornekler[] = {
      {"yarım kalmış", yaz("{\r\n  \"ortak_klasor\": \"//ANA/veri\",\r\n  \"te"), Durum::Bozuk},
      {"elle bozulmuş", yaz(R"({"ortak_klasor": "//ANA/veri" "tema": "koyu"})"), Durum::Bozuk},
      {"boş", yaz(""), Durum::Bozuk},
      {"nesne değil", yaz(R"(["//ANA/veri"])"), Durum::Bozuk},
      {"geçersiz UTF-8", yaz("{\"ortak_klasor\": \"//ANA/\xff\"}"), Durum::Bozuk},
      // root'un izinleri aşamadığı okunamama: dosyanın yerinde klasör.
      {"klasör", [](const fs::path& p) { fs::create_directories(p / "alt"); }, Durum::Okunamadi},
      // Karşılaştırma: sağlam ya da hiç olmayan dosyaya yazılır.
      {"sağlam", yaz(saglam), Durum::Tamam},
      {"yok", [](const fs::path&) {}, Durum::Yok},
  };
  int no = 0;
  for (const auto& o : ornekler) {
    // Her örnek kendi veri klasöründe: bir örneğin yazma yasağı ötekini etkilemesin.
    const fs::path vd = klasor->yol() / std::to_string(++no);
    core::yollar_kur(vd, vd);
    core::gunluk_yolu_ayarla(core::yollar().GUNLUK_YOLU);
    core::hata_son_an_bosalt();
    const fs::path yol = core::yollar().AYAR_DOSYA;
    o.kur(yol);
    const std::string once = fs::is_regular_file(yol) ? oku(yol) : "";

    core::YerelDosyaBilgisi okuma;
    EXPECT_EQ(core::ayar_yerel_yukle(&okuma), o.durum == Durum::Tamam ? Json::parse(saglam) : Json::object()) << o.ad;
    EXPECT_EQ(okuma.durum, o.durum) << o.ad;
    if (okuma.sorunlu()) {
      // Açılış denetiminden önce de (program çalışırken bozulan dosya) hiçbir yazma dosyayı değiştirmez.
      EXPECT_NE(oku(vd / "morvadelin.log").find("[ayar]  ayarlar.json okunamadi\r\n"), std::string::npos) << o.ad;
      yazmalar_reddedilir(o.ad);
      EXPECT_NE(oku(vd / "morvadelin.log").find("[ayar]  ayarlar.json yazilamadi"), std::string::npos) << o.ad;
      if (o.durum == Durum::Bozuk) {
        EXPECT_EQ(oku(yol), once) << o.ad;
      }
    }
    const core::YerelDosyaBilgisi d = core::ayar_yerel_denetle();
    EXPECT_EQ(d.durum, o.durum) << o.ad;
    EXPECT_EQ(d.yol, yol);

    if (!d.sorunlu()) {
      EXPECT_TRUE(core::ayar_yerel_guncelle([](core::Sozluk& s) { s["tema"] = "koyu"; })) << o.ad;
      EXPECT_EQ(core::ayar_yerel_yukle()["tema"], "koyu") << o.ad;
      EXPECT_EQ(oku(vd / "morvadelin.log").find("ayarlar.json"), std::string::npos) << o.ad;
      continue;
    }
    const std::string gunluk = oku(vd / "morvadelin.log");

    if (o.durum == Durum::Okunamadi) {
      EXPECT_TRUE(fs::is_directory(yol / "alt")) << o.ad;
      EXPECT_TRUE(d.saklanan.empty());
      EXPECT_EQ(d.neden, "Bu adda bir dosya yok; yerinde bir klasör ya da başka türden bir kayıt var.");
      EXPECT_NE(gunluk.find("[ayar]  ayarlar.json okunamadi, dokunulmadi: " + yol.string()), std::string::npos);
      continue;
    }
    // Bozuk dosya "ayarlar.json.bozuk-<zaman>" adıyla, baytı baytına saklanır.
    EXPECT_TRUE(std::regex_match(d.saklanan.filename().string(),
                                 std::regex(R"(ayarlar\.json\.bozuk-\d{4}-\d{2}-\d{2}_\d{6})")))
        << d.saklanan;
    EXPECT_EQ(d.saklanan.parent_path(), vd);
    EXPECT_EQ(oku(d.saklanan), once) << o.ad;
    EXPECT_FALSE(fs::exists(yol)) << o.ad;
    EXPECT_EQ(d.neden,
              "Dosyanın içeriği bozuk: geçerli bir ayar dosyası değil (yarım kalmış ya da elle değiştirilmiş olabilir).");
    EXPECT_NE(oku(vd / "morvadelin.log").find("[ayar]  ayarlar.json bozuk, kenara alindi: " + d.saklanan.string()),
              std::string::npos);
    // Yerinde dosya kalmadı; yine de bu çalışmada yeni bir dosya doğmaz.
    yazmalar_reddedilir(o.ad);
    EXPECT_FALSE(fs::exists(yol)) << o.ad;
  }
}

TEST_F(Ayar, OkumaIzniOlmayanDosyaDokunulmadanKalir) {
  if (::geteuid() == 0) GTEST_SKIP() << "root okuma izinlerini aşar";
  const std::string icerik = R"({"ortak_klasor": "//ANA/veri"})";
  yerel_dosya_yaz(icerik);
  const fs::path yol = core::yollar().AYAR_DOSYA;
  ::chmod(yol.c_str(), 0);
  core::YerelDosyaBilgisi okuma;
  EXPECT_EQ(core::ayar_yerel_yukle(&okuma), Json::object());
  EXPECT_EQ(okuma.durum, Durum::Okunamadi);
  yazmalar_reddedilir("izin, denetimden önce");
  const core::YerelDosyaBilgisi d = core::ayar_yerel_denetle();
  EXPECT_EQ(d.durum, Durum::Okunamadi);
  EXPECT_EQ(d.neden, "Dosyayı okuma izni yok.");
  EXPECT_TRUE(d.saklanan.empty());
  yazmalar_reddedilir("izin");
  // İzin düzelse de bu çalışmada dosyaya yazılmaz.
  ::chmod(yol.c_str(), 0600);
  yazmalar_reddedilir("izin düzeldi");
  EXPECT_EQ(yerel_dosya_oku(), icerik);
  for (const auto& g : fs::directory_iterator(klasor->yol()))
    EXPECT_EQ(g.path().filename().string().find("ayarlar.json."), std::string::npos) << g.path();
}

namespace {

// Başka bir terminalin tuttuğu yazma kilidi: kilitliyken tablo okuması bekler.
class KilitliDepo : public core::test::SahteDepo {
 public:
  std::vector<std::pair<std::string, std::string>> hepsini_oku() override {
    {
      // Bekleyen bir ana iş parçacığı testi asmasın: kilit en çok 10 sn tutulur.
      std::unique_lock k(m_);
      kosul_.wait_for(k, std::chrono::seconds(10), [this] { return !kilitli_; });
    }
    return core::test::SahteDepo::hepsini_oku();
  }
  void kilitle(bool k) {
    std::lock_guard g(m_);
    kilitli_ = k;
    kosul_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable kosul_;
  bool kilitli_ = false;
};

void arka_okuma_bitsin() {
  while (core::ayar_arka_okuma_suruyor()) std::this_thread::yield();
}

}  // namespace

// Ana iş parçacığı kilitli tabloyu beklemez: eldeki kopya döner, tablo arkada okunur ve bir sonraki
// okuma yenisini görür. Kendi kaydı kilit sürerken de hemen görünür; öteki iş parçacıkları ve
// hatası istenen okuma tabloya gider.
TEST_F(Ayar, AnaIsParcacigiKilitliTabloyuBeklemez) {
  auto d = std::make_shared<KilitliDepo>();
  core::ortak_ayar_deposu_kur(d);
  d->koy("a", "1");
  EXPECT_EQ(core::ayar_yukle()["a"], 1);
  core::ayar_bekletmeyen_is_parcacigi(std::this_thread::get_id());
  struct Geri {
    std::shared_ptr<KilitliDepo> d;
    ~Geri() {
      d->kilitle(false);
      arka_okuma_bitsin();
      core::ayar_bekletmeyen_is_parcacigi({});
    }
  } geri{d};

  d->kilitle(true);
  d->koy("a", "2");
  ilerlet(std::chrono::seconds(5));
  EXPECT_EQ(core::ayar_yukle()["a"], 1);
  EXPECT_TRUE(core::ayar_arka_okuma_suruyor());
  EXPECT_EQ(core::ayar_yukle()["a"], 1);  // ikinci arka okuma başlamaz
  d->kilitle(false);
  arka_okuma_bitsin();
  const int okumalar = d->okuma_sayisi();
  EXPECT_EQ(core::ayar_yukle()["a"], 2);
  EXPECT_EQ(d->okuma_sayisi(), okumalar);

  d->kilitle(true);
  EXPECT_TRUE(core::ayar_kaydet(Json::parse(R"({"b": 5})")));
  EXPECT_EQ(core::ayar_yukle()["b"], 5);
  std::optional<Json> oteki;
  std::thread okuyucu([&] { oteki = core::ayar_yukle(); });
  d->koy("c", "9");
  d->kilitle(false);
  okuyucu.join();
  ASSERT_TRUE(oteki);
  EXPECT_EQ((*oteki)["c"], 9);
  EXPECT_EQ((*core::ayar_paylasilan_oku(true))["c"], 9);
}
