// Hasta adı geçen her liste satırı ve uyarı satırı sayaç ekranında (1088 x 646) ve 1366 x 768'de,
// iki temada kimin olduğunu söyler: ad 34 harfte kesilir, daha fazla değil (yanındaki eylem, yer,
// personel ya da reçete yazısı önce küçülür). Ölçü gösterilen yazıdan alınır (ad_okunmayanlar).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/morvadelin.h"
#include "core/metin.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "destek/gui_test.h"
#include "hold/benzerlik.h"
#include "ui/tema.h"
#include "users/kullanici.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;

// Adlar uzun ve soyadları ortak: benzerlik uyarısı ve ilk on listesi de onları gösterir.
const std::string SERIFE = "Şerife Gülşen Karabacakoğlu Yıldırımoğulları";
const std::string GONUL = "Gönül Özlem Tuğba Karaosmanoğlu";
const std::string SUKRU = "Şükrü Mehmetcan Yıldırımoğulları";
const std::string KEMAL = "Kemalettin Abdurrahman Karaosmanoğlu";

class AdOkunurluguTest : public test::GuiTest, public ::testing::WithParamInterface<test::PencereEkrani> {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
    ortam().depo(std::make_shared<data::VeritabaniAyarDeposu>());
    y->cagir({"tk", "scaling", 96.0 / 72.0});
    ayse = users::kurulum_yoneticisi("ayse", "Ayşe Kaya", "1234");
    ASSERT_TRUE(users::kullanicilar_kaydet({ayse}));
    veri_yaz();
    ortam().tema_bagla(y.get());
    m = std::make_unique<Morvadelin>(*y, nullptr);
    uyg_ortami = std::make_unique<test::GuiOrtam>();
    uyg_ortami->ana_pencere(&m->uyg());
    m->ana().menu_sayimi = [](std::function<void(const ui::MenuSayilari&)> teslim) { teslim({}); };
  }
  void TearDown() override {
    uyg_ortami.reset();
    m.reset();
    GuiTest::TearDown();
  }
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }

  // Her ad için askıda birkaç poşet (yeri uzun yazılı), bir de sipariş.
  static void veri_yaz() {
    auto con = data::db_baglan();
    int no = 0;
    for (const auto& ad : {SERIFE, GONUL, SUKRU, KEMAL}) {
      for (int i = 0; i < 3; ++i)
        con.calistir("INSERT INTO askiler(recete_no, hasta_adi, tc_tam, aski_yeri, aski_yeri_soguk, durum, koyma_zamani) "
                     "VALUES (?, ?, ?, 'BÜYÜK POŞETLER', 'Buzdolabı', 'askida', "
                     "strftime('%Y-%m-%d %H:%M', 'now', 'localtime', '-1 days'))",
                     {"4K7M" + std::to_string(10 + no++), ad, "1234567890" + std::to_string(no % 10)});
      con.calistir(
          "INSERT INTO siparisler(hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, durum, ekleyen, tarih) "
          "VALUES (?, '5321234567', 'Selçuk', 'Ücret Alındı', 'Çıkış Yapılmadı', 'Hazırlanıyor', 'ayse', "
          "datetime('now', 'localtime', '-1 hours'))",
          {ad});
      con.calistir("INSERT INTO siparis_kalemleri(siparis_id, barkod, urun_adi, miktar) VALUES (?, '86990001', "
                   "'NOVORAPID FLEXPEN 100 Ü/ML 3 ML 5 KALEM', 1)",
                   {con.son_satir_no()});
    }
    con.commit();
  }

  // Ana pencere verilen boyda ve temada (koyu tema açıktan geçilerek).
  bool hazirla(const test::PencereEkrani& e) {
    masaustu->ekranlar.clear();
    masaustu->monitor_ekle({0, 0, e.w, e.h}, platform::Dikdortgen{0, 0, e.w, e.h}, true);
    for (const std::string& tema : {std::string("acik"), e.tema}) {
      if (acildi && tema == ui::TEMA()) continue;
      ortam().tema(tema);
      ui::T::varsayilanlar(tk::Widget::kok(*y));
      if (acildi) {
        m->ana().ae_yeniden_kur();
      } else {
        m->oturum().kullaniciyi_ata(ayse);
        m->ana().ana_ekran_ac();
        acildi = true;
      }
    }
    olaylari_isle();
    y->guncelle();
    y->cagir({"wm", "geometry", ".", std::to_string(e.w) + "x" + std::to_string(e.h) + "+0+0"});
    return bekle([&] {
      y->guncelle();
      const tk::Widget k = tk::Widget::kok(*y);
      return k.winfo_width() == e.w && k.winfo_height() == e.h && k.winfo_rootx() == 0 && k.winfo_rooty() == 0;
    }, 60000);
  }

  std::string sayfa(const std::string& anahtar) {
    if (anahtar == "ana") {
      m->ana().ana_ekran_ac();
    } else {
      m->ana().sayfa_ac(anahtar);
    }
    bekle([&] {
      const auto simdi = m->ana().ae_sayfa_simdi();
      return anahtar == "ana" ? (!simdi || *simdi == "ana") : simdi == std::optional<std::string>(anahtar);
    });
    y->guncelle();
    if (anahtar != "ana") {
      const auto s = m->ana().ae_sayfa_hazir(anahtar);
      return s ? s->yol() : std::string();
    }
    return ".";
  }

  // Adlar okununcaya dek (satırlar arkadan okunur, genişliğe göre sığdırılır) bekler; görüntü
  // sınamanın sonunda alınır.
  // Adlar listenin kesimiyle: 34 harf (kart 24 harf, "…" olmadan; 0: adın bütünü).
  void adlar_okunur(const std::string& ne, const std::string& kok, const std::vector<std::string>& adlar,
                    std::size_t kesim = 34) {
    const test::PencereEkrani e = GetParam();
    std::vector<std::string> kesik;
    for (const auto& a : adlar) kesik.push_back(kesim == 34 ? core::kisalt(a, 34) : kesim == 0 ? a : core::dilim(a, 0, kesim));
    std::vector<std::string> okunmayan;
    const bool tamam = bekle([&] {
      olaylari_isle();
      if (!tk::Widget(*y, kok).winfo_exists()) {
        okunmayan = {kok + " kapandı"};
        return true;
      }
      okunmayan = ad_okunmayanlar(kok, kesik);
      return okunmayan.empty();
    }, 20000);
    if (tk::Widget(*y, kok).winfo_exists()) goruntu("ad_okunurlugu_" + ne + "_" + std::to_string(e.w) + "_" + e.tema, kok);
    EXPECT_TRUE(tamam && okunmayan.empty()) << ne << ": " << ::testing::PrintToString(okunmayan);
  }

  users::Kullanici ayse;
  std::unique_ptr<Morvadelin> m;
  std::unique_ptr<test::GuiOrtam> uyg_ortami;
  bool acildi = false;
};

TEST_P(AdOkunurluguTest, HastaAdiGecenSatirlarAdiButunGosterir) {
  ASSERT_TRUE(hazirla(GetParam()));
  // Ana sayfa: son yedi günün akışı (en yeni üç sipariş sayaç ekranında da görünür) ve en çok askı
  // yapılan hastalar.
  adlar_okunur("ana_sayfa", sayfa("ana"), {SERIFE, GONUL, SUKRU});
  // Askı kayıtlarının yerleşim kartları (ad 24 harf).
  adlar_okunur("aski", sayfa("aski"), {SERIFE, GONUL, SUKRU, KEMAL}, 24);
  // Askıdakiler tablosu: ad bütün yazılır, sütun kesmez (tablo genişleyince artan yeri hasta sütunu
  // alır). Ada göre sıralı tablonun ilk satırları sayaç ekranında da görünür.
  {
    const std::string s = sayfa("aski");
    const std::string sekme = bul([&](const std::string& w) {
      return sinif(w) == "Button" && secenek(w, "-text").rfind("Askıdakiler", 0) == 0;
    }, s);
    ASSERT_FALSE(sekme.empty());
    y->cagir({sekme, "invoke"});
    adlar_okunur("aski_tablosu", s, {SERIFE, GONUL, KEMAL});
  }
  // Siparişlerin kartları.
  adlar_okunur("siparis", sayfa("siparis"), {SERIFE, GONUL, SUKRU, KEMAL});
  // Benzerlik uyarısı: aynı soyadlı poşetler satır satır.
  sayfa("ana");
  std::set<std::string> onceki;
  for (const auto& c : y->cagir({"winfo", "children", "."}).metinler()) onceki.insert(c);
  // Uyarı kendi süresinde kapanır: sınama bitene dek açık kalsın.
  hold::benzerlik_kontrol(*y, {[] { return data::db_baglan(); }, [] { return nlohmann::ordered_json{{"sure_soyisim", 120}}; }},
                          "Ayşe Nur Yıldırımoğulları", -1, "");
  std::string uyari;
  ASSERT_TRUE(bekle([&] {
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (!onceki.count(c) && sinif(c) == "Toplevel" && y->cagir({"winfo", "viewable", c}).mantiksal()) uyari = c;
    return !uyari.empty();
  }));
  adlar_okunur("benzerlik", uyari, {SERIFE, SUKRU}, 0);
  EXPECT_EQ(ulasilamayanlar(uyari), std::vector<std::string>{});
  tk::Widget(*y, uyari).destroy();
}

INSTANTIATE_TEST_SUITE_P(SayacEkranlari, AdOkunurluguTest,
                         ::testing::Values(test::PencereEkrani{1088, 646, "acik"}, test::PencereEkrani{1088, 646, "koyu"},
                                           test::PencereEkrani{1366, 768, "acik"}, test::PencereEkrani{1366, 768, "koyu"}),
                         [](const ::testing::TestParamInfo<test::PencereEkrani>& b) {
                           return std::to_string(b.param.w) + "x" + std::to_string(b.param.h) + "_" + b.param.tema;
                         });

}  // namespace
}  // namespace morvadelin::app
