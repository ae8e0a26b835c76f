// Başka bir terminal (ayrı süreçte sqlite3) veritabanının yazma kilidini 5 sn tutarken bütün programda
// yazış, gerçek openbox ve XTest ile. Pencere yöneticisinin yoklaması bekleme boyunca yanıtlanır.
// "Yeni Not"un Kaydet'i beklerken yazılan tuşlar, okutulan kod ve ikinci tık ikinci kaydı açmaz,
// arkadaki sayfaya düşmez, görünür satırla reddedilir. Teslim beklerken sarı satır hemen görünür ve
// pencere tuş alır: aynı poşetin ikinci okutması ve "Teslim Et" tıkı ikinci kez yazmaz, başka poşetin
// okutması sonra yazılır.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/girisli_uygulama.h"
#include "app/morvadelin.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/gecici.h"
#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "destek/yoklayici.h"
#include "hold/askilar.h"
#include "platform/x11.h"
#include "tk/pencere_kimligi.h"
#include "ui/adimli_bekleme.h"
#include "ui/kart.h"
#include "ui/kilit_beklemesi.h"
#include "ui/onay.h"
#include "ui/tema.h"
#include "users/kullanici.h"

namespace morvadelin::app {
namespace {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;
using namespace std::chrono_literals;

class KilitliYazisTest : public test::GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  fs::path program_klasoru() const override { return fs::path(MORVADELIN_KAYNAK_DIR) / "resources"; }
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    // WhatsApp sohbeti sahte xdg-open'a: açılan her bağlantı bir satır.
    acilan = klasor->yol() / "acilan";
    const fs::path betik = klasor->yol() / "xdg-open";
    {
      std::ofstream f(betik);
      f << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << acilan.string() << "'\n";
    }
    fs::permissions(betik, fs::perms::owner_all);
    yol = std::make_unique<test::OrtamDegiskeni>("PATH", (klasor->yol().string() + ":/usr/bin:/bin").c_str());
    data::program_surumu_kur("9.9.9");
    data::db_hazirla();
    ortam().depo(std::make_shared<data::VeritabaniAyarDeposu>());
    y->cagir({"tk", "scaling", 96.0 / 72.0});
    const auto ayse = users::kurulum_yoneticisi("ayse", "Ayşe Kaya", "1234");
    ASSERT_TRUE(users::kullanicilar_kaydet({ayse}));
    ortam().tema_bagla(y.get());
    m = std::make_unique<Morvadelin>(*y, nullptr);
    test::saatli_acilislari_oglene_al(*m);
    uyg_ortami = std::make_unique<test::GuiOrtam>();
    uyg_ortami->ana_pencere(&m->uyg());
    m->ana().menu_sayimi = [](std::function<void(const ui::MenuSayilari&)> teslim) { teslim({}); };
    ortam().tema("acik");
    ui::T::varsayilanlar(tk::Widget::kok(*y));
    m->oturum().kullaniciyi_ata(ayse);
    m->ana().ana_ekran_ac();
    y->cagir({"wm", "geometry", ".", "1366x768+0+0"});
    y->cagir({"wm", "deiconify", "."});
    bekle([&] {
      y->guncelle();
      return tk::Widget::kok(*y).winfo_ismapped() && tk::Widget::kok(*y).winfo_width() == 1366;
    });
    olaylari_isle();
  }
  void TearDown() override {
    uyg_ortami.reset();
    if (m) m->destroy();
    olaylari_isle();
    m.reset();
    yol.reset();
    GuiTest::TearDown();
  }

  std::int64_t poset(const std::string& kod, const std::string& hasta, const std::string& telefon) {
    auto con = data::db_baglan();
    con.calistir("INSERT INTO askiler(recete_no, hasta_adi, telefon, koyma_zamani, durum, aski_yeri) "
                 "VALUES (?, ?, ?, '2026-12-28 09:00', 'askida', '7')",
                 {kod, hasta, telefon});
    const auto id = con.son_satir_no();
    con.commit();
    return id;
  }
  std::string tek(data::Sql sql, const data::Degerler& p = {}) {
    auto con = data::db_baglan();
    const auto s = con.tek(sql, p);
    return s ? (*s)[0].metin() : std::string();
  }
  std::vector<std::string> acilanlar() {
    std::vector<std::string> v;
    std::ifstream f(acilan);
    for (std::string s; std::getline(f, s);) v.push_back(s);
    return v;
  }
  // Yazısı metin olan ilk öğe (düğme ya da etiket); yoksa boş.
  std::string yazili(const std::string& metin, const std::string& kok = ".") {
    return bul(
        [&](const std::string& w) {
          const std::string s = sinif(w);
          return (s == "Button" || s == "Label" || s == "TButton") && secenek(w, "-text") == metin &&
                 y->cagir({"winfo", "viewable", w}).mantiksal();
        },
        kok);
  }

  std::unique_ptr<Morvadelin> m;
  std::unique_ptr<test::GuiOrtam> uyg_ortami;
  std::unique_ptr<test::OrtamDegiskeni> yol;
  fs::path acilan;
};

// Yoklamalar: gönderilip yanıtlananların gönderiliş anları.
struct Yoklamalar {
  explicit Yoklamalar(tk::Yorumlayici& y) : p(tk::sarici_pencere(y, ".")) {}
  void adim() {
    p.yanitlari_oku([&](Saat::time_point t) { yanitlanan.push_back(t); });
    p.yokla();
  }
  // Beklemenin başından en az sonra kadar geçtikten sonra gönderilmiş bir yoklama yanıtlandı mı.
  bool yanitlandi(Saat::time_point bas, Saat::duration sonra) const {
    for (auto t : yanitlanan)
      if (t >= bas + sonra) return true;
    return false;
  }
  test::Yoklayici p;
  std::vector<Saat::time_point> yanitlanan;
};

TEST_F(KilitliYazisTest, NotKaydederkenYoklamaYanitlanirTuslarVeOkutmaSoylenerekAtilirNotBirKezYazilir) {
  const auto id = poset("3K7M2PQ", "Ayşe Yılmaz", "05321112233");
  m->ana().sayfa_ac("gorevler");
  ASSERT_TRUE(bekle([&] { return !yazili("+ Yeni Not").empty(); }, 20000));
  ASSERT_TRUE(test::gercek_tikla(*y, yazili("+ Yeni Not")));
  ASSERT_TRUE(bekle([&] { return !m->uyg().ic_pencereler.empty() && !yazili("💾  Kaydet").empty(); }));
  const std::string kart = m->uyg().ic_pencereler.back()->yol();
  const std::string metin = bul([&](const std::string& w) { return sinif(w) == "Text"; }, kart);
  ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == metin; })) << y->cagir({"focus"}).metin();
  ASSERT_TRUE(test::gercek_yaz("Recete42"));
  ASSERT_TRUE(bekle([&] { return y->cagir({metin, "get", "1.0", "end-1c"}).metin() == "Recete42"; }));
  const std::string kaydet = yazili("💾  Kaydet", kart);

  test::AdimliBekleme g(*y);
  test::IkinciTerminal oteki(core::yollar().DB_YOLU);
  ASSERT_TRUE(oteki.calistir("BEGIN IMMEDIATE;", "kilitli"));
  Yoklamalar yoklama(*y);
  const auto girdi = platform::x11_girdi();
  ASSERT_TRUE(girdi);
  bool yazildi = false, birakildi = false;
  // Sarı satır görününce: okuyucu bir kod ve Enter yollar, Kaydet'e yeniden tıklanır (imleç orada).
  // Öteki terminal kilidi 5 sn tutar ve ancak beklemenin dördüncü saniyesinden sonra gönderilen bir
  // yoklama yanıtlandıktan sonra bırakır: yanıtlanmazsa bekleme süre dolana dek sürer, test düşer.
  g.adim = [&] {
    yoklama.adim();
    if (!yazildi && !g.ic.satir().empty() && y->cagir({"winfo", "viewable", g.ic.satir()}).mantiksal()) {
      // Bekleyen pencere Tcl'e dokunmadan çekilir: sarı satır ve kum saati (göz için).
      test::ekran_goruntusu("kilitli_not_bekliyor");
      yazildi = test::gercek_okut("3K7M2PQ") && girdi->tikla();
      ASSERT_TRUE(yazildi);
    }
    if (yazildi && !birakildi && Saat::now() - g.basladi_an >= 5s && yoklama.yanitlandi(g.basladi_an, 4s)) {
      birakildi = true;
      EXPECT_TRUE(oteki.calistir("COMMIT;", "birakti"));
    }
  };
  ASSERT_TRUE(test::gercek_tikla(*y, kaydet));
  ASSERT_TRUE(bekle([&] { return birakildi && g.ic.satir().empty(); }, 30000))
      << "bekleme bitmedi; yoklama yanıtı: " << yoklama.yanitlanan.size();
  g.adim = nullptr;
  EXPECT_TRUE(yoklama.yanitlandi(g.basladi_an, 0s));

  // Not bir kez, bekleme başlamadan yazılanla kaydedildi; kart kapandı.
  ASSERT_TRUE(bekle([&] { return !tk::Widget(*y, kart).winfo_exists(); }));
  EXPECT_EQ(tek("SELECT COUNT(*) || '|' || group_concat(icerik) FROM notlar"), "1|Recete42");
  // Okutma kartla gitti: kendi satırıyla söylenir, arkadaki sayfaya düşmez, poşet askıda kalır.
  ASSERT_TRUE(bekle([&] {
    return tk::Widget(*y, ".kilit_sonrasi").winfo_exists() && y->cagir({"winfo", "viewable", ".kilit_sonrasi"}).mantiksal();
  }));
  EXPECT_EQ(y->cagir({".kilit_sonrasi", "cget", "-text"}).metin(), ui::KILIT_SONRASI_OKUTMA);
  ekran_goruntusu("kilitli_not_okutma_reddi");
  olaylari_isle();
  EXPECT_EQ(ui::yazilanlar(*y, ".").find("3K7M2PQ"), std::string::npos);
  EXPECT_EQ(tek("SELECT durum FROM askiler WHERE id=?", {id}), "askida");
  EXPECT_TRUE(test::acik_ileti_kutusu(*y).empty());
  EXPECT_EQ(tek("SELECT COUNT(*) FROM notlar"), "1");
}

TEST_F(KilitliYazisTest, TeslimBeklerkenPencereTusAlirAyniPosetIkinciKezYazilmazBaskasiSonraYazilir) {
  poset("3K7M2PQ", "Ayşe Yılmaz", "05321112233");
  poset("5R8T1WX", "Mehmet Kaya", "05321114455");
  m->ana().ana_ekran_ac();
  // Ana sayfanın tarama kutusu odakta.
  std::string kutu;
  ASSERT_TRUE(bekle([&] {
    kutu = y->cagir({"focus"}).metin();
    return !kutu.empty() && sinif(kutu) == "Entry" && y->cagir({"winfo", "toplevel", kutu}).metin() == ".";
  }, 20000)) << y->cagir({"focus"}).metin();

  test::IkinciTerminal oteki(core::yollar().DB_YOLU);
  ASSERT_TRUE(oteki.calistir("BEGIN IMMEDIATE;", "kilitli"));
  const auto bas = Saat::now();
  Yoklamalar yoklama(*y);
  auto yoklayarak = [&](const std::function<bool()>& kosul, int ms = 10000) {
    return bekle([&] {
      yoklama.adim();
      return kosul();
    }, ms);
  };
  auto satirda = [&](const std::string& yazi) { return !yazili(yazi).empty(); };
  const std::string suruyor = std::string(hold::TESLIM_SURUYOR) + "3K7M2PQ";

  // Hastanın adıyla bulunan satırın "Teslim Et"i: teslim kilidi bekler, pencere tuş almayı sürdürür.
  // Satır düşerek gelir: tık, satır yerine oturunca (kaydırma bitince) gider. Tıkı satır işler:
  // kutuyu boşaltır.
  std::string teslim_et;
  auto satira_tikla = [&] {
    EXPECT_TRUE(test::gercek_yaz("Ayse"));
    EXPECT_TRUE(yoklayarak([&] {
      teslim_et = yazili("Teslim Et  ›");
      if (teslim_et.empty() || y->cagir({kutu, "get"}).metin() != "Ayse") return false;
      const std::string satir = y->cagir({"winfo", "parent", y->cagir({"winfo", "parent", teslim_et}).metin()}).metin();
      return y->cagir({"winfo", "manager", satir}).metin() == "pack";
    }));
    EXPECT_TRUE(test::gercek_tikla(*y, teslim_et));
    const bool islendi =
        yoklayarak([&] { return y->cagir({kutu, "get"}).metin().empty() && yazili("Teslim Et  ›").empty(); });
    // İmleç silinen satırın üstünde durur: sunucu silmeyi işlemeden ürettiği tuşlar o pencerenin adını
    // taşır ve Tk onları atar. Kişinin sonraki okutması silmeden sonra gelir; test de onu bekler.
    y->guncelle();
    return islendi;
  };
  ASSERT_TRUE(satira_tikla());
  EXPECT_FALSE(satirda(suruyor));
  // Yazış kilidi bekliyor: sarı satır ikinci denemeyi beklemeden görünür.
  ASSERT_TRUE(yoklayarak([&] { return satirda(ui::TESLIM_BEKLEME_SATIRI); })) << ui::yazilanlar(*y, ".");
  goruntu("kilitli_teslim_bekliyor");
  // Aynı poşetin okutması ikinci kez yazmaz, sürdüğünü söyler.
  ASSERT_TRUE(test::gercek_okut("3K7M2PQ"));
  ASSERT_TRUE(yoklayarak([&] { return satirda(suruyor); })) << ui::yazilanlar(*y, ".");
  goruntu("kilitli_teslim_suruyor");
  // Satıra ikinci tık da: tık satırı siler (satır da gizlenir), satır yeniden sürdüğünü söyler.
  ASSERT_TRUE(satira_tikla());
  EXPECT_TRUE(yoklayarak([&] { return satirda(suruyor); }));
  // Başka poşetin okutması pencereye ulaşır, o da kilidi bekler.
  ASSERT_TRUE(test::gercek_okut("5R8T1WX"));
  ASSERT_TRUE(yoklayarak([&] { return Saat::now() - bas >= 5s && yoklama.yanitlandi(bas, 4s); }, 30000));
  EXPECT_EQ(tek("SELECT COUNT(*) FROM askiler WHERE durum='teslim'"), "0");
  EXPECT_TRUE(acilanlar().empty());

  ASSERT_TRUE(oteki.calistir("COMMIT;", "birakti"));
  ASSERT_TRUE(yoklayarak([&] { return acilanlar().size() >= 2; }, 30000)) << acilanlar().size();
  // İki yazış da bitti: bekleme satırı kalktı.
  EXPECT_TRUE(yoklayarak([&] { return !satirda(ui::TESLIM_BEKLEME_SATIRI); }));
  EXPECT_EQ(tek("SELECT group_concat(recete_no || '=' || durum, ',') FROM (SELECT * FROM askiler ORDER BY id)"),
            "3K7M2PQ=teslim,5R8T1WX=teslim");
  // Her hastaya bir mesaj; teslim edilmiş diyaloğu (ikinci yazımın izi) açılmadı.
  ardi_bitsin();
  // İki yazım kilit bırakılınca yarışır: sıra belli değil.
  auto a = acilanlar();
  ASSERT_EQ(a.size(), 2u);
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a[0].rfind("https://wa.me/905321112233?", 0), 0u) << a[0];
  EXPECT_EQ(a[1].rfind("https://wa.me/905321114455?", 0), 0u) << a[1];
  EXPECT_EQ(baslikli_pencere("Bu Reçete Teslim Edilmiş"), "");
  EXPECT_TRUE(test::acik_ileti_kutusu(*y).empty());
}

}  // namespace
}  // namespace morvadelin::app
