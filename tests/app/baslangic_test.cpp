// Açılış denetleyicisinin karar tablosu, sahte ekranlar, zamanlayıcı ve hizmetlerle.
#include "app/baslangic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "destek/sahte_zamanlama.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;

using test::SahteZamanlama;

// Ekranlar çağrıldıkları sırayla olay listesine yazar; bekleyenlerin cevapları önceden konur.
struct SahteEkranlar : AcilisEkranlari {
  std::vector<std::string> olaylar;
  std::optional<VeriYeri> veri_yeri_cevabi = VeriYeri::Bu;
  std::function<void()> veri_yeri_yan_etkisi;
  std::deque<bool> ulasilamadi_cevaplari;
  std::vector<bool> ulasilamadi_tekrar_argumanlari;
  std::function<void()> onay_sonra;
  std::optional<UlasilamadiIslemleri> ulasilamadi_islemleri;
  std::string durdurma;

  std::optional<VeriYeri> veri_yeri_sor() override {
    olaylar.push_back("veri_yeri");
    if (veri_yeri_yan_etkisi) veri_yeri_yan_etkisi();
    return veri_yeri_cevabi;
  }
  void yeniden_baslatin() override { olaylar.push_back("yeniden_baslatin"); }
  bool ulasilamadi_bekle(bool tekrar) override {
    olaylar.push_back("ulasilamadi_bekle");
    ulasilamadi_tekrar_argumanlari.push_back(tekrar);
    if (ulasilamadi_cevaplari.empty()) return false;
    bool c = ulasilamadi_cevaplari.front();
    ulasilamadi_cevaplari.pop_front();
    return c;
  }
  void ulasilamadi(UlasilamadiIslemleri i) override {
    olaylar.push_back("ulasilamadi");
    ulasilamadi_islemleri = std::move(i);
  }
  void durdur(const std::string& mesaj) override {
    olaylar.push_back("durdur");
    durdurma = mesaj;
  }
  void yasal_onay(std::function<void()> sonra) override {
    olaylar.push_back("yasal_onay");
    onay_sonra = std::move(sonra);
  }
  void giris() override { olaylar.push_back("giris"); }
  void kurulum() override { olaylar.push_back("kurulum"); }
};

// Bir bilgisayarın durumu: yerel ayarlar, var olan dosya ve klasörler, veritabanının davranışı.
struct Dunya : BaslangicHizmetleri {
  core::Sozluk yerel = core::Sozluk::object();
  std::set<fs::path> dosyalar, klasorler;
  std::function<data::HazirlikRaporu()> hazirla = [] { return data::HazirlikRaporu{}; };
  int hazirlik_sayisi = 0;
  std::deque<std::string> durumlar{"tamam"};
  bool onay = true;
  int katalog = 0, hastalar = 0, kapat = 0;
  std::vector<std::string> gunlukler;
  std::function<bool(const fs::path&)> klasor_denetimi;  // boşsa klasorler

  core::Sozluk yerel_yukle() override { return yerel; }
  bool yerel_guncelle(const std::function<void(core::Sozluk&)>& fn) override {
    fn(yerel);
    return true;
  }
  bool dosya_var(const fs::path& p) override { return dosyalar.count(p) > 0; }
  bool klasor_var(const fs::path& p) override { return klasor_denetimi ? klasor_denetimi(p) : klasorler.count(p) > 0; }
  data::HazirlikRaporu db_hazirla() override {
    ++hazirlik_sayisi;
    return hazirla();
  }
  std::string kurulum_durumu() override {
    std::string d = durumlar.front();
    if (durumlar.size() > 1) durumlar.pop_front();
    return d;
  }
  bool yasal_onay_yapildi_mi() override { return onay; }
  void katalog_yukle() override { ++katalog; }
  void hastalari_tazele() override { ++hastalar; }
  void gunluk(std::string_view b, std::string_view m, const std::optional<core::Hata>&) override {
    gunlukler.push_back(std::string(b) + "|" + std::string(m));
  }
  void programi_kapat() override { ++kapat; }
};

const fs::path VD = "/eczane/veri";
const fs::path PAY = "/mnt/ana/veri";

BaslangicYollari yerel_yollar() { return {VD, VD, VD / "morvadelin.db", VD / "morvadelin.log", false}; }
BaslangicYollari ag_yollari() { return {VD, PAY, PAY / "morvadelin.db", VD / "morvadelin.log", true}; }

struct Kurgu {
  Dunya d;
  SahteEkranlar e;
  SahteZamanlama z;
  std::unique_ptr<Baslangic> b;
  BaslangicDurumu calistir(BaslangicYollari yollar) {
    b = std::make_unique<Baslangic>(d, std::move(yollar), e, z);
    return b->baslat();
  }
};

TEST(VeriYeri, SecimYokVeritabaniYokSorulur) {
  Kurgu k;
  auto s = k.calistir(yerel_yollar());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Hazir);
  ASSERT_FALSE(k.e.olaylar.empty());
  EXPECT_EQ(k.e.olaylar.front(), "veri_yeri");
  // "bu": aynı çalışmada hazırlık sürer.
  EXPECT_EQ(k.d.hazirlik_sayisi, 1);
}

TEST(VeriYeri, BayrakVeyaVeritabaniVarsaSorulmaz) {
  {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    k.calistir(yerel_yollar());
    EXPECT_TRUE(k.e.olaylar.empty());
  }
  {
    Kurgu k;
    k.d.dosyalar.insert(VD / "morvadelin.db");
    k.calistir(yerel_yollar());
    EXPECT_TRUE(k.e.olaylar.empty());
    EXPECT_EQ(k.d.yerel["veri_yeri_secildi"], true);  // yerleşmiş sayılıp yazıldı
  }
  {
    Kurgu k;  // yalnızca doğru sayılan değer yerleştirir
    k.d.yerel["veri_yeri_secildi"] = "";
    k.calistir(yerel_yollar());
    EXPECT_EQ(k.e.olaylar.front(), "veri_yeri");
  }
}

TEST(VeriYeri, OrtakSecilinceHicbirSeyHazirlanmaz) {
  Kurgu k;
  k.e.veri_yeri_cevabi = VeriYeri::Ortak;
  auto s = k.calistir(yerel_yollar());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::YenidenBaslat);
  EXPECT_EQ(k.e.olaylar, (std::vector<std::string>{"veri_yeri", "yeniden_baslatin"}));
  EXPECT_EQ(k.d.hazirlik_sayisi, 0);
  EXPECT_EQ(k.d.katalog + k.d.hastalar, 0);
  EXPECT_TRUE(k.z.kurulan.empty());
}

TEST(VeriYeri, SoruAcikkenProgramKapanirsaCikis0) {
  Kurgu k;
  k.e.veri_yeri_cevabi = std::nullopt;
  auto s = k.calistir(yerel_yollar());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(s.cikis_kodu, 0);
  EXPECT_EQ(k.d.hazirlik_sayisi, 0);
}

TEST(Hazirlik, GocHatasiDurdururCikis1AgdaBile) {
  for (auto yollar : {yerel_yollar(), ag_yollari()}) {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    k.d.klasorler.insert(PAY);
    k.d.hazirla = []() -> data::HazirlikRaporu { throw data::GocHatasi("Veritabanı daha yeni (sürüm 9)"); };
    auto s = k.calistir(yollar);
    EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
    EXPECT_EQ(s.cikis_kodu, 1);
    EXPECT_EQ(k.e.olaylar, std::vector<std::string>{"durdur"});
    EXPECT_NE(k.e.durdurma.find("Veritabanı daha yeni (sürüm 9)"), std::string::npos);
    EXPECT_TRUE(k.e.durdurma.ends_with("Günlük: /eczane/veri/morvadelin.log")) << k.e.durdurma;
    EXPECT_EQ(k.d.katalog + k.d.hastalar, 0);
    EXPECT_TRUE(k.z.kurulan.empty());
  }
}

TEST(Hazirlik, BuBilgisayardakiBaskaHataDaDurdurur) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.d.hazirla = []() -> data::HazirlikRaporu { throw std::runtime_error("disk I/O error"); };
  auto s = k.calistir(yerel_yollar());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(s.cikis_kodu, 1);
  EXPECT_EQ(k.e.olaylar, std::vector<std::string>{"durdur"});
  EXPECT_NE(k.e.durdurma.find("disk I/O error"), std::string::npos);
}

TEST(Hazirlik, UzakKlasorYokkenUlasilamadiTekrarDeneHazirlar) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.e.ulasilamadi_cevaplari = {true, true};
  // İkinci tekrar denemesinden önce paylaşım geri gelir.
  // Klasör ilk iki denemede yok; üçüncüde var.
  int sayac = 0;
  k.d.klasor_denetimi = [&](const fs::path&) { return ++sayac >= 3; };
  k.b = std::make_unique<Baslangic>(k.d, ag_yollari(), k.e, k.z);
  auto s = k.b->baslat();
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Hazir);
  EXPECT_EQ(k.e.ulasilamadi_tekrar_argumanlari, (std::vector<bool>{false, true}));
  EXPECT_EQ(k.d.hazirlik_sayisi, 1);  // klasör yokken db_hazirla hiç çağrılmadı
  EXPECT_EQ(k.d.katalog, 1);
  EXPECT_EQ(k.d.hastalar, 1);
  EXPECT_EQ(std::count(k.d.gunlukler.begin(), k.d.gunlukler.end(), "acilis|Ortak klasore ulasilamadi"), 2);
  k.z.hepsini_calistir();
  EXPECT_EQ(k.e.olaylar.back(), "giris");
}

TEST(Hazirlik, UlasilamadiKapatCikis0HicbirSeyBaslamaz) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.d.klasorler.insert(PAY);
  k.d.hazirla = []() -> data::HazirlikRaporu { throw std::runtime_error("unable to open database file"); };
  k.e.ulasilamadi_cevaplari = {false};
  auto s = k.calistir(ag_yollari());
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(s.cikis_kodu, 0);
  EXPECT_EQ(k.d.katalog + k.d.hastalar, 0);
  EXPECT_TRUE(k.z.kurulan.empty());
}

TEST(Hazirlik, BaglanmamisPaylasimdaVeritabaniKurulmaz) {
  // Ortak klasör ayarlı, yerel dosya sisteminde ve içinde veritabanı yok: boş bağlama noktası.
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.e.ulasilamadi_cevaplari = {true, false};
  auto s = k.calistir({VD, PAY, PAY / "morvadelin.db", VD / "morvadelin.log", false});
  EXPECT_EQ(s.sonuc, BaslangicSonucu::Kapat);
  EXPECT_EQ(s.cikis_kodu, 0);
  EXPECT_EQ(k.d.hazirlik_sayisi, 0);
  EXPECT_EQ(k.e.olaylar, (std::vector<std::string>{"ulasilamadi_bekle", "ulasilamadi_bekle"}));
}

TEST(Hazirlik, SemaSatiriYalnizcaGocUygulandiysa) {
  for (bool uygulandi : {true, false}) {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    k.d.hazirla = [uygulandi] {
      data::HazirlikRaporu r;
      r.onceki = 5;
      r.surum = 7;
      if (uygulandi) r.uygulanan = {6, 7};
      return r;
    };
    k.calistir(yerel_yollar());
    const bool var = std::count(k.d.gunlukler.begin(), k.d.gunlukler.end(), "acilis|Şema sürümü 5 → 7") == 1;
    EXPECT_EQ(var, uygulandi);
  }
}

// Kurulum durumu ve onay: 100 ms sonra hangi ekranlar hangi sırayla.
TEST(IlkEkran, KararTablosu) {
  struct Ornek {
    std::string durum;
    bool onay;
    std::vector<std::string> beklenen;
  };
  const Ornek ornekler[] = {
      {"tamam", true, {"giris"}},
      {"yok", true, {"kurulum"}},
      {"tamam", false, {"yasal_onay", "giris"}},
      {"yok", false, {"yasal_onay", "kurulum"}},
      // Ayarlar okunamıyorken onay sorulmaz: önce ulaşılamadı ekranı.
      {"ulasilamadi", false, {"ulasilamadi"}},
      {"ulasilamadi", true, {"ulasilamadi"}},
  };
  for (const auto& o : ornekler) {
    Kurgu k;
    k.d.yerel["veri_yeri_secildi"] = true;
    k.d.durumlar = {o.durum};
    k.d.onay = o.onay;
    k.calistir(yerel_yollar());
    ASSERT_EQ(k.z.kurulan.size(), 1u);
    EXPECT_EQ(k.z.kurulan[0].ms, 100);
    EXPECT_TRUE(k.e.olaylar.empty()) << "ilk ekran zamanlayıcıdan önce açılmamalı";
    k.z.hepsini_calistir();
    if (k.e.onay_sonra) {
      // Onay kaydedilene dek sıradaki ekran açılmaz.
      EXPECT_EQ(k.e.olaylar.back(), "yasal_onay");
      k.e.onay_sonra();
    }
    EXPECT_EQ(k.e.olaylar, o.beklenen) << o.durum << " onay=" << o.onay;
  }
}

TEST(IlkEkran, UlasilamadiTekrarDeneOnaydanSonraEkranAcarVeYukleyicileriYeniler) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.d.durumlar = {"ulasilamadi", "ulasilamadi", "yok"};
  k.d.onay = false;
  k.calistir(yerel_yollar());
  k.z.hepsini_calistir();
  ASSERT_TRUE(k.e.ulasilamadi_islemleri);
  auto islem = *k.e.ulasilamadi_islemleri;
  EXPECT_EQ(islem.dene(), "ulasilamadi");  // ekran açık kalır
  const std::string d = islem.dene();
  EXPECT_EQ(d, "yok");
  islem.ilerle(d);
  EXPECT_EQ(k.d.katalog, 2);
  EXPECT_EQ(k.d.hastalar, 2);
  ASSERT_EQ(k.e.olaylar.back(), "yasal_onay");
  k.e.onay_sonra();
  EXPECT_EQ(k.e.olaylar.back(), "kurulum");
}

TEST(IlkEkran, KurulumaDevamOnayIsterYenilemeBaslatmaz) {
  Kurgu k;
  k.d.yerel["veri_yeri_secildi"] = true;
  k.d.durumlar = {"ulasilamadi"};
  k.d.onay = true;
  k.calistir(yerel_yollar());
  k.z.hepsini_calistir();
  ASSERT_TRUE(k.e.ulasilamadi_islemleri);
  k.e.ulasilamadi_islemleri->kuruluma_devam();
  EXPECT_EQ(k.e.olaylar.back(), "kurulum");
  EXPECT_EQ(k.d.katalog, 1);
  k.e.ulasilamadi_islemleri->kapat();
  EXPECT_EQ(k.d.kapat, 1);
}

TEST(BaslangicMetin, DurdurmaKutusu) {
  EXPECT_EQ(durdurma_metni("X", "/v/morvadelin.log"),
            "Veritabanı güncellenemedi, program güvenli şekilde durduruldu. Verilerinize DOKUNULMADI.\n\nX\n\n"
            "Lütfen destek hattını arayın.\nGünlük: /v/morvadelin.log");
}

TEST(BaslangicMetin, BayrakDogrulugu) {
  using J = nlohmann::ordered_json;
  EXPECT_TRUE(bayrak_dogru(J(true)));
  EXPECT_TRUE(bayrak_dogru(J(1)));
  EXPECT_TRUE(bayrak_dogru(J("x")));
  for (const J& j : {J(false), J(0), J(""), J::array(), J::object(), J(nullptr)}) EXPECT_FALSE(bayrak_dogru(j)) << j;
}

}  // namespace
}  // namespace morvadelin::app
