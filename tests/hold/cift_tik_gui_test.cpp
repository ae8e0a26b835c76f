// Askı sayfasının soru zincirleri gerçek ileti kutuları, openbox ve XTest ile: zincirin "Evet"ine
// çift tık (iki gerçek tık, 120 ms arayla) işi bir kez yapar. "Teslim Et + WhatsApp"ın onayından
// sonra hemen açılan ücret sorusu ikinci tıkla yanıtlanmaz, görülmeden hiçbir şey teslim edilmez;
// ücretsiz teslim bir kez yazılır, tek mesaj açılır; silme bir kez siler, ikinci tık başka soru açmaz.
// Teslim ve silme düğmesi işi bitene dek kapalıdır.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "core/saat.h"

#include "destek/gui_test.h"
#include "destek/ikinci_terminal.h"
#include "hold/bildirimler.h"
#include "hold/hold_gui_yardim.h"
#include "platform/sahte_yazici.h"
#include "platform/x11.h"
#include "ui/balon.h"
#include "ui/hizmetler.h"
#include "ui/ileti_kutusu.h"
#include "ui/sayfa.h"
#include "ui/tema.h"

namespace morvadelin::hold::test {
namespace {

using morvadelin::test::gercek_tus;
using morvadelin::test::ileti_kutulari;

class CiftTikTest : public AskiSayfasiGuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    AskiSayfasiGuiTest::SetUp();
    if (!y) return;
    y->cagir({"wm", "title", ".", "Morvadelin"});
    sayfa_ortami_kur("aski");
    kutular = std::make_unique<ui::IletiKutulari>(*y);
    hk = std::make_unique<ui::Hizmetler>(ui::Hizmetler{oturum, sayfalar, *zamanlama, *kutular, ayarlar, program});
    eylemleri_kur(*hk, std::make_shared<platform::SahteYazicilar>());
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "ismapped", "."}).mantiksal(); }));
  }
  void TearDown() override {
    if (tiklayici.joinable()) tiklayici.join();
    core::saat_degistir({}, {});
    AskiSayfasiGuiTest::TearDown();
  }
  void ac(const std::string& sekme) { sayfayi_kur(*hk, sekme); }
  void sec(std::int64_t id) {
    sayfa->tablo().komut("selection", {"set", tk::Obj::liste({tk::Obj(std::to_string(id))})});
    y->guncelle();
    ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor(); }, 20000));
    y->guncelle();
  }
  tk::Widget dugme(const std::string& yazi) { return oge("Button", yazi, sayfa->widget().yol()); }
  // Başlığı verilen, ekranda olan ileti kutusunun kökü; yoksa boş.
  std::string kutu(const std::string& baslik) {
    for (const auto& k : ileti_kutulari(*y))
      if (y->cagir({"winfo", "ismapped", k}).mantiksal() && y->cagir({"wm", "title", k}).metin() == baslik) return k;
    for (const auto& k : y->cagir({"winfo", "children", "."}).metinler())
      if (y->cagir({"winfo", "toplevel", k}).metin() == k && y->cagir({"winfo", "ismapped", k}).mantiksal() &&
          y->cagir({"wm", "title", k}).metin() == baslik)
        return k;
    return {};
  }
  std::string durum_(std::int64_t id) {
    return deger("SELECT durum FROM askiler WHERE id=?", {id}).metin();
  }

  // Düğmeye basılınca açılan "baslik" kutusunun "Evet"ine gerçek çift tık. sonraki verilirse o kutu
  // (zincirin ikinci sorusu) açılınca ikinci tıkın işlenmesi beklenir, kutu hâlâ açık mı bakılır ve
  // gerçek Escape ile kapatılır. Basılan düğme kutu açıkken kapalı mı, kaydedilir.
  struct Sonuc {
    bool birinci = false, ikinci_acildi = false, ikinci_acik_kaldi = false, dugme_kapaliydi = false;
  };
  Sonuc cift_tikla(const tk::Widget& basilan, const std::string& baslik, const std::optional<std::string>& sonraki) {
    return cift_tikla([&] { basilan.komut("invoke"); }, &basilan, baslik, "Evet", sonraki);
  }
  // Aynısı, zinciri baslat başlatır (düğme olmayabilir); soru ileti kutusu da onay penceresi de olabilir.
  Sonuc cift_tikla(const std::function<void()>& baslat, const tk::Widget* basilan, const std::string& baslik,
                   const std::string& evet_yazi, const std::optional<std::string>& sonraki) {
    Sonuc r;
    std::atomic<bool> bitti{false};
    y->after(30, [&] {
      std::string k;
      auto yanit_alir = [&] {
        if (y->cagir({"winfo", "class", k}).metin() == "MvIleti") return ui::soru_yanit_alir(*y, k);
        // Onay penceresinin de ilk beklemesi var: çift tık ondan sonra.
        return y->cagir({"winfo", "ismapped", k}).mantiksal() && morvadelin::test::x_odagi_icinde(*y, k) &&
               ui::soru_yanit_alir(*y, k);
      };
      if (!bekle([&] { return !(k = kutu(baslik)).empty() && yanit_alir(); }, 20000)) {
        ADD_FAILURE() << "'" << baslik << "' açılmadı";
        bitti = true;
        return;
      }
      r.birinci = true;
      r.dugme_kapaliydi = basilan && basilan->al("-state").metin() == "disabled";
      const std::string evet = bul("Button", evet_yazi, k);
      // Yönetici pencereyi eşledikten sonra da taşıyabilir: imleç gerçekten düğmenin üstüne gelene dek.
      const bool ustunde = bekle(
          [&] {
            y->cagir({"event", "generate", evet, "<Motion>", "-warp", 1, "-x", 12, "-y", 8});
            y->guncelle();
            const auto xy = y->cagir({"winfo", "pointerxy", "."}).ogeler();
            return xy.size() == 2 && y->cagir({"winfo", "containing", xy[0], xy[1]}).metin() == evet;
          },
          20000);
      if (!ustunde) ADD_FAILURE() << "imleç '" << evet_yazi << "' üstüne gelmedi";
      // İkinci tık birincinin işlenmesini beklemez: kullanıcının elinden çıkmıştır.
      tiklayici = std::thread([&bitti] {
        auto girdi = platform::x11_girdi();
        girdi->tikla();
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        girdi->tikla();
        bitti = true;
      });
    });
    // Yoklayıcı bu işlevin sonuna dek yaşar; zamanlayıcılar onu zayıf tutar.
    auto yokla = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> zy = yokla;
    auto sonra_yokla = [this, zy] {
      y->after(20, [zy] {
        if (auto f = zy.lock()) (*f)();
      });
    };
    if (sonraki) {
      *yokla = [&, sonra_yokla] {
        const std::string k2 = kutu(*sonraki);
        if (k2.empty()) {
          sonra_yokla();
          return;
        }
        r.ikinci_acildi = true;
        // İki tık da sunucudan çıktı; gidiş dönüşten sonra olayları işlenir.
        bekle([&] { return bitti.load(); }, 20000);
        y->cagir({"winfo", "pointerxy", "."});
        for (int i = 0; i < 3; ++i) y->guncelle();
        r.ikinci_acik_kaldi = y->cagir({"winfo", "exists", k2}).mantiksal();
        if (!r.ikinci_acik_kaldi) return;
        morvadelin::test::ekran_goruntusu("aski_cift_tik_ucret_sorusu");
        EXPECT_TRUE(bekle([&] { return ui::soru_yanit_alir(*y, k2); }, 10000));
        EXPECT_TRUE(bekle([&] { return morvadelin::test::x_odagi_icinde(*y, k2); }, 10000));
        EXPECT_TRUE(gercek_tus("Escape"));
        if (!bekle([&] { return !y->cagir({"winfo", "exists", k2}).mantiksal(); }, 10000)) {
          ADD_FAILURE() << "Escape ikinci kutuyu kapatmadı";
          y->cagir({"destroy", k2});
        }
      };
      sonra_yokla();
    }
    baslat();
    // Soru kendi döngüsünde beklemiyorsa (onay penceresi) tıklar burada beklenir.
    bekle([&] { return bitti.load(); }, 40000);
    if (tiklayici.joinable()) tiklayici.join();
    // İkinci tık (kutu kapandıktan sonra) altındaki sayfaya düştüyse onun da işi bitsin.
    y->cagir({"winfo", "pointerxy", "."});
    for (int i = 0; i < 3; ++i) y->guncelle();
    return r;
  }

  // İkinci tık nereye düşer: birinci tıkın yerine (yeni kutunun ilk beklemesi bitmiş olsa da orada
  // onun düğmesi olmamalı) ya da yeni kutunun "Evet"ine, kutunun ilk beklemesi içinde.
  enum class Ikinci { yerinde, evetinde };
  struct IkinciSonuc {
    bool acildi = false, acik_kaldi = false, beklemede = false, sonra_yanit_aldi = false;
    std::string imlecin_alti;  // ikinci tıktan hemen önce imlecin altındaki öğe ve sınıfı
  };
  // Kutunun beklemesi tekdüze saatle ölçülür; sınama saati birinci tıktan önce tutar (yükte geç
  // işlenen ikinci tık da kutunun ilk 300 ms'sine düşer) ya da yeni kutu ekrana gelince ileri alır.
  using TutulanSaat = morvadelin::test::TutulanSaat;
  // İmleci öğenin üstüne götürür; yönetici pencereyi taşısa da gerçekten üstüne gelene dek.
  bool imleci_getir(const std::string& w) {
    return bekle(
        [&] {
          y->cagir({"event", "generate", w, "<Motion>", "-warp", 1, "-x", 12, "-y", 8});
          y->guncelle();
          const auto xy = y->cagir({"winfo", "pointerxy", "."}).ogeler();
          return xy.size() == 2 && y->cagir({"winfo", "containing", xy[0], xy[1]}).metin() == w;
        },
        20000);
  }
  // baslat zinciri açar (soru kendi döngüsünde bekler); ilk, birinci tıkın hedefini verir (hazır
  // değilse boş: önceki kutunun "Evet"i ya da sayfanın düğmesi). Birinci tık gerçek; zincirin
  // "sonraki" kutusu ekrana gelince ikinci gerçek tık nereye'ye düşer. Kutu açık kaldıysa saat
  // bırakılır, beklemesi geçince gerçek Escape onu kapatır.
  IkinciSonuc ikinci_tik(const std::function<void()>& baslat, const std::function<std::string()>& ilk,
                         const std::string& sonraki, Ikinci nereye) {
    TutulanSaat saat;
    core::saat_degistir([&saat] { return saat.simdi(); });
    IkinciSonuc r;
    int adim = 0;
    auto yokla = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> zy = yokla;
    auto sonra = [this, zy] {
      y->after(20, [zy] {
        if (auto f = zy.lock()) (*f)();
      });
    };
    *yokla = [&, sonra] {
      if (adim == 0) {
        const std::string hedef = ilk();
        if (hedef.empty()) return sonra();
        adim = 1;
        if (!imleci_getir(hedef)) {
          ADD_FAILURE() << "imleç birinci tıkın hedefine gelmedi: " << hedef;
          adim = 2;
          return;
        }
        saat.tut();
        EXPECT_TRUE(platform::x11_girdi()->tikla());
        return sonra();
      }
      std::string k2 = kutu(sonraki);
      if (k2.empty() || !ui::soru_ekranda(*y, k2)) return sonra();
      r.acildi = true;
      adim = 2;
      if (nereye == Ikinci::yerinde) {
        saat.ilerlet(std::chrono::milliseconds(10 * ui::SORU_ILK_BEKLEME_MS));
      } else if (!imleci_getir(bul("Button", "Evet", k2))) {
        ADD_FAILURE() << "imleç '" << sonraki << "' kutusunun Evet'ine gelmedi";
      }
      r.beklemede = !ui::soru_yanit_alir(*y, k2);
      const auto xy = y->cagir({"winfo", "pointerxy", "."}).ogeler();
      const std::string alti = y->cagir({"winfo", "containing", xy.at(0), xy.at(1)}).metin();
      r.imlecin_alti = alti.empty() ? std::string() : alti + " " + sinif(alti);
      EXPECT_TRUE(gercek_tik_varsin()) << "ikinci tık Tk'ye varmadı";
      r.acik_kaldi = y->cagir({"winfo", "exists", k2}).mantiksal();
      if (!r.acik_kaldi) return;
      ekran_goruntusu(nereye == Ikinci::yerinde ? "aski_ikinci_tik_yerinde" : "aski_ikinci_tik_evetinde");
      saat.birak();
      r.sonra_yanit_aldi = bekle([&] { return ui::soru_yanit_alir(*y, k2); }, 10000);
      EXPECT_TRUE(bekle([&] { return morvadelin::test::x_odagi_icinde(*y, k2); }, 10000));
      EXPECT_TRUE(gercek_tus("Escape"));
      if (!bekle([&] { return !y->cagir({"winfo", "exists", k2}).mantiksal(); }, 10000)) {
        ADD_FAILURE() << "Escape kutuyu kapatmadı";
        y->cagir({"destroy", k2});
      }
    };
    sonra();
    if (baslat) baslat();
    EXPECT_TRUE(bekle([&] { return adim == 2 && ileti_kutulari(*y).empty(); }, 40000)) << "zincir bitmedi";
    core::saat_degistir({}, {});
    y->cagir({"winfo", "pointerxy", "."});
    for (int i = 0; i < 3; ++i) y->guncelle();
    return r;
  }
  // Ekrandaki, yanıt alan kutunun "Evet"i; yoksa boş.
  std::string evet_hazir(const std::string& baslik) {
    const std::string k = kutu(baslik);
    return !k.empty() && ui::soru_yanit_alir(*y, k) ? bul("Button", "Evet", k) : std::string();
  }

  std::unique_ptr<ui::IletiKutulari> kutular;
  std::unique_ptr<ui::Hizmetler> hk;
  std::thread tiklayici;
};

// Ücreti alınmamış poşet: onayın "Evet"ine çift tık ücret sorusunu yanıtlamaz; soru açık kalır,
// Escape ile vazgeçilir, poşet askıda kalır, mesaj açılmaz. Düğme soru boyunca kapalı, sonra açık.
TEST_F(CiftTikTest, TeslimOnayindaCiftTikUcretSorusunuYanitlamaz) {
  const auto a = poset({.recete_no = "QR7", .yer = "3", .hasta = "Ayşe Yılmaz", .telefon = "05321112233",
                        .ucret_alindi = 0, .hasta_payi = "231,57"});
  ac("askida");
  sec(a);
  const tk::Widget teslim = dugme("Teslim Et + WhatsApp");
  ASSERT_TRUE(teslim.gecerli());
  const Sonuc r = cift_tikla(teslim, "Teslim Et + WhatsApp", std::string("Teslim Onayı"));
  EXPECT_TRUE(r.birinci);
  EXPECT_TRUE(r.dugme_kapaliydi);
  EXPECT_TRUE(r.ikinci_acildi);
  EXPECT_TRUE(r.ikinci_acik_kaldi) << "ücret sorusu ikinci tıkla yanıtlandı";
  EXPECT_EQ(durum_(a), "askida");
  EXPECT_TRUE(acilanlar().empty());
  EXPECT_TRUE(bekle([&] { return teslim.al("-state").metin() == "normal"; }));
  EXPECT_TRUE(kutular->kutular().empty());
}

// Onayı yanıtlayan tıktan sonra hemen açılan ücret sorusu: ikinci gerçek tık onun ilk beklemesi
// içinde "Evet"ine düşse de yanıt sayılmaz; bekleme bitmiş olsa da birinci tıkın yerinde ücret
// sorusunun düğmesi yoktur. İki durumda da soru açık kalır, poşet askıda, mesaj açılmaz; soru
// beklemesinden sonra gerçek tuşla yanıt alır.
TEST_F(CiftTikTest, UcretSorusunaIkinciTikYanitSayilmaz) {
  for (const Ikinci nereye : {Ikinci::evetinde, Ikinci::yerinde}) {
    SCOPED_TRACE(nereye == Ikinci::evetinde ? "ikinci tık ücret sorusunun Evet'inde" : "ikinci tık birincinin yerinde");
    const auto a = poset({.recete_no = nereye == Ikinci::evetinde ? "QE1" : "QE2", .yer = "3", .hasta = "Ayşe Yılmaz",
                          .telefon = "05321112233", .ucret_alindi = 0, .hasta_payi = "231,57"});
    ac("askida");
    sec(a);
    const tk::Widget teslim = dugme("Teslim Et + WhatsApp");
    ASSERT_TRUE(teslim.gecerli());
    const std::size_t acilan_once = acilanlar().size();
    const IkinciSonuc r = ikinci_tik([&] { teslim.komut("invoke"); }, [&] { return evet_hazir("Teslim Et + WhatsApp"); },
                                     "Teslim Onayı", nereye);
    EXPECT_TRUE(r.acildi);
    EXPECT_EQ(r.beklemede, nereye == Ikinci::evetinde);
    // Evet'indeyse imleç onun düğmesinde; yerindeyse imlecin altında ücret sorusunun düğmesi yok.
    EXPECT_EQ(r.imlecin_alti.ends_with(" Button"), nereye == Ikinci::evetinde) << r.imlecin_alti;
    EXPECT_TRUE(r.acik_kaldi) << "ücret sorusu ikinci tıkla yanıtlandı";
    EXPECT_TRUE(r.sonra_yanit_aldi);
    EXPECT_EQ(durum_(a), "askida");
    EXPECT_EQ(acilanlar().size(), acilan_once);
    EXPECT_TRUE(bekle([&] { return teslim.al("-state").metin() == "normal"; }));
  }
}

// Sayfanın "Sil"ine çift tık, ikincisi açılan "Kaydı Sil" sorusunun "Evet"ine, sorunun ilk
// beklemesi içinde: yanıt sayılmaz, kayıt silinmez; soru açık kalır, Escape'le vazgeçilir.
TEST_F(CiftTikTest, SilmeSorusununIlkBeklemesindekiTikSilmez) {
  oturum.yonetici = true;
  const auto a = poset({.recete_no = "S7", .yer = "1", .hasta = "Ayşe Yılmaz"});
  ac("askida");
  sec(a);
  const tk::Widget sil = dugme("Sil");
  ASSERT_TRUE(sil.gecerli());
  const IkinciSonuc r = ikinci_tik({}, [&] { return sil.yol(); }, "Kaydı Sil", Ikinci::evetinde);
  EXPECT_TRUE(r.acildi);
  EXPECT_TRUE(r.beklemede);
  EXPECT_TRUE(r.imlecin_alti.ends_with(" Button")) << r.imlecin_alti;
  EXPECT_TRUE(r.acik_kaldi) << "silme sorusu ilk beklemesinde yanıtlandı";
  EXPECT_TRUE(r.sonra_yanit_aldi);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE id=?", {a}).tam(), 1);
  EXPECT_TRUE(bekle([&] { return sil.al("-state").metin() == "normal"; }));
}

// Ücretsiz poşet: ikinci soru yok; çift tık teslimi bir kez yazar, tek mesaj açılır. Başka terminal
// kilidi tutarken yazım bekler: düğme o sürece kapalı, basılsa da ikinci teslim açılmaz.
TEST_F(CiftTikTest, UcretsizTeslimdeCiftTikBirKezTeslimEder) {
  const auto a = poset({.recete_no = "QR8", .yer = "4", .hasta = "Ali Veli", .telefon = "05321112244"});
  ac("askida");
  sec(a);
  const tk::Widget teslim = dugme("Teslim Et + WhatsApp");
  morvadelin::test::IkinciTerminal oteki(db_yolu());
  ASSERT_TRUE(oteki.calistir("BEGIN IMMEDIATE;", "kilitli"));
  const Sonuc r = cift_tikla(teslim, "Teslim Et + WhatsApp", std::nullopt);
  EXPECT_TRUE(r.birinci);
  EXPECT_TRUE(r.dugme_kapaliydi);
  // Yazım kilidi bekliyor: düğme kapalı, basış bir şey açmaz.
  EXPECT_EQ(teslim.al("-state").metin(), "disabled");
  teslim.komut("invoke");
  y->guncelle();
  EXPECT_TRUE(ileti_kutulari(*y).empty());
  EXPECT_EQ(durum_(a), "askida");
  ASSERT_TRUE(oteki.calistir("COMMIT;", "birakti"));
  ASSERT_TRUE(bekle([&] { return durum_(a) == "teslim" && acilanlar().size() == 1; }, 20000));
  EXPECT_TRUE(bekle([&] { return teslim.al("-state").metin() == "normal"; }));
  ardi_bitsin();
  EXPECT_EQ(acilanlar().size(), 1u);
  EXPECT_EQ(bildirimler.teslim.size(), 1u);
  EXPECT_TRUE(ileti_kutulari(*y).empty());
}

// Silme sorusunun "Evet"ine çift tık: kayıt bir kez silinir, ikinci tık ne bir soru ne bir "Seçim
// Yok" açar; öteki kayıt yerinde.
TEST_F(CiftTikTest, SilmeSorusundaCiftTikBirKezSiler) {
  oturum.yonetici = true;
  const auto a = poset({.recete_no = "S1", .yer = "1", .hasta = "Ayşe Yılmaz"});
  const auto b = poset({.recete_no = "S2", .yer = "2", .hasta = "Ali Veli"});
  ac("askida");
  sec(a);
  const tk::Widget sil = dugme("Sil");
  const Sonuc r = cift_tikla(sil, "Kaydı Sil", std::nullopt);
  EXPECT_TRUE(r.birinci);
  EXPECT_TRUE(r.dugme_kapaliydi);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE id=?", {a}).tam(), 0);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler WHERE id=?", {b}).tam(), 1);
  EXPECT_TRUE(ileti_kutulari(*y).empty());
  EXPECT_EQ(sil.al("-state").metin(), "normal");
}

// Teslim balonunun geri alma sorusu: "Evet, yeniden askıya al"a çift tık teslimi bir kez geri alır,
// ikinci tık ne yeni bir soru açar ne başka bir şey geri alır.
TEST_F(CiftTikTest, TeslimiGeriAlSorusundaCiftTikBirKezGeriAlir) {
  const auto a = poset({.recete_no = "G1", .yer = "3", .durum = "teslim", .hasta = "Ayşe Yılmaz"});
  const auto b = poset({.recete_no = "G2", .yer = "4", .durum = "teslim", .hasta = "Ali Veli"});
  sayfalar.ic = [this] { return ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen); };
  ui::Balonlar balonlar(ui::BalonOrtami{*zamanlama, [this] { return ayarlar.yukle(); },
                                        [this](const ui::BalonCizimi& c) { return ui::tk_balon_penceresi(*y, c); }, {},
                                        [] { return ui::Alan{0, 0, 1600, 1000}; }});
  Bildirimler gercek(balonlar, sayfalar, *kutular, BildirimKancalari{});
  gercek.teslim_balonu(a, "Ayşe Yılmaz", "G1", "3", [&] { askilar->teslim_geri_al(a, "Ayşe Yılmaz"); });
  ASSERT_EQ(balonlar.liste().size(), 1u);
  const auto k = balonlar.liste().back();
  const Sonuc r =
      cift_tikla([&] { balonlar.calistir(k); }, nullptr, "Teslimi Geri Al", "Evet, yeniden askıya al", std::nullopt);
  EXPECT_TRUE(r.birinci);
  EXPECT_EQ(durum_(a), "askida");
  EXPECT_EQ(durum_(b), "teslim");
  EXPECT_EQ(bildirimler.bilgi.size(), 1u);
  EXPECT_TRUE(kutu("Teslimi Geri Al").empty());
  EXPECT_TRUE(ileti_kutulari(*y).empty());
  while (!balonlar.liste().empty()) balonlar.kapat(balonlar.liste().front());
}

// Teslim edilmiş kaydı yeniden askıya alma sorusu: "Evet"e çift tık kaydı bir kez alır, ikinci tık
// ("Zaten Askıda" gibi) bir kutu açmaz; öteki teslim edilmiş kayıt yerinde.
TEST_F(CiftTikTest, YenidenAskiyaAlmaSorusundaCiftTikBirKezAlir) {
  oturum.yonetici = true;
  const auto a = poset({.recete_no = "R1", .yer = "2", .durum = "teslim", .hasta = "Ali Veli"});
  const auto b = poset({.recete_no = "R2", .yer = "5", .durum = "teslim", .hasta = "Gül Ak"});
  ac("teslim");
  ASSERT_TRUE(bekle([&] { return !sayfa->okunuyor() && sayfa->tablo().komut("exists", {std::to_string(a)}).mantiksal(); },
                    20000));
  sec(a);
  const Sonuc r = cift_tikla([&] { eylemler->yeniden_aski(*sayfa); }, nullptr, "Yeniden Askıya Al", "Evet", std::nullopt);
  EXPECT_TRUE(r.birinci);
  EXPECT_EQ(durum_(a), "askida");
  EXPECT_EQ(durum_(b), "teslim");
  EXPECT_TRUE(ileti_kutulari(*y).empty());
}

}  // namespace
}  // namespace morvadelin::hold::test
