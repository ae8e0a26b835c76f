// İki durum: tıklamayla yakalamadan sonra askıya poşet koyma diyaloğu gerçek X'te, openbox altında: yakalama
// Medula penceresine (ayrı süreçte bir wish) tıklayıp seçimi kaldırdıktan hemen sonra açılan diyalog
// klavyeyi alır ve "en üstte" kalkınca da Medula'nın önünde kalır; hatırlatma penceresindeki teslimin
// "Teslim Onayı" sorusu o pencerenin üstünde açılır ve yanıtlanır.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <cstdlib>

#include "capture/yakalama.h"
#include "destek/yabanci_pencere.h"
#include "hold/hold_gui_yardim.h"
#include "messages/hatirlatma_penceresi.h"
#include "platform/x11.h"
#include "tk/pencere_kimligi.h"
#include "ui/ekran.h"
#include "ui/pencere.h"

namespace morvadelin::hold::test {
namespace {

using morvadelin::test::YabanciPencereSureci;

class OneGelmeTest : public HoldGuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    HoldGuiTest::SetUp();
    if (!y) return;
    if (std::system("command -v wish8.6 >/dev/null 2>&1") != 0) GTEST_SKIP() << "wish8.6 yok";
    x_masaustu = platform::x11_masaustu();
    pano = platform::x11_pano();
    girdi = platform::x11_girdi();
    ASSERT_TRUE(x_masaustu && pano && girdi);
    // Pencere takımı da gerçek masaüstünü görür: etkinleştirme yöneticiye gider.
    ui::masaustu_kur(platform::x11_masaustu());
    askilar = std::make_unique<Askilar>(*y, *h, bildirimler);
    kopru = std::make_unique<Kopru>(*askilar, durum);
    yakalama = std::make_unique<capture::Yakalama>(
        *y, *h, durum, bildirimler, *kopru,
        capture::YakalamaAraclari{x_masaustu.get(), pano.get(), girdi.get(), {}, {}, 0, {}});
  }
  void TearDown() override {
    yakalama.reset();
    kopru.reset();
    askilar.reset();
    HoldGuiTest::TearDown();
  }

  struct Kopru final : capture::AskiyaKoyma {
    Kopru(Askilar& a, const capture::YakalamaDurumu& d) : askilar(a), durum(d) {}
    void aski_poset_koy() override {
      if (auto r = durum.son_recete.al()) askilar.aski_poset_koy(*r);
    }
    Askilar& askilar;
    const capture::YakalamaDurumu& durum;
  };

  // Yığında (en üstteki önce) a, b'nin önünde mi.
  bool onunde(platform::PencereNo a, platform::PencereNo b) {
    const auto liste = x_masaustu->pencereler();
    auto sira = [&](platform::PencereNo n) {
      return std::find_if(liste.begin(), liste.end(), [&](const auto& p) { return p.no == n; }) - liste.begin();
    };
    return sira(a) < sira(b);
  }
  std::string diyalog() { return baslikli_pencere("Askıya Poşet Koy"); }
  // Her derinlikte (ileti kutusu sahibinin altındadır) başlığı verilen üst pencere; yoksa "".
  std::string baslikli_pencere_derin(const std::string& baslik, const std::string& kok = ".") {
    for (const auto& c : y->cagir({"winfo", "children", kok}).metinler()) {
      if (y->cagir({"winfo", "toplevel", c}).metin() == c && y->cagir({"wm", "title", c}).metin() == baslik) return c;
      if (auto b = baslikli_pencere_derin(baslik, c); !b.empty()) return b;
    }
    return "";
  }

  std::unique_ptr<platform::Masaustu> x_masaustu;
  std::unique_ptr<platform::Pano> pano;
  std::unique_ptr<platform::Girdi> girdi;
  capture::YakalamaDurumu durum;
  std::unique_ptr<Askilar> askilar;
  std::unique_ptr<Kopru> kopru;
  std::unique_ptr<capture::Yakalama> yakalama;
};

TEST_F(OneGelmeTest, YakalamadanSonraDiyalogKlavyeyiAlirVeMedulaninOnundeKalir) {
  YabanciPencereSureci medula("MEDULA Eczane");
  ASSERT_TRUE(medula.hazir());
  ASSERT_TRUE(medula.komut(std::string("sayfa ") + MORVADELIN_KAYNAK_DIR + "/tests/capture/veri/tirnakli.html"));
  const auto hedef = morvadelin::test::yabanci_pencere(*y, *x_masaustu, "MEDULA Eczane");
  ASSERT_NE(hedef, 0u);
  const auto kok = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
  ASSERT_TRUE(bekle([&] {
    x_masaustu->one_al(kok);
    return x_masaustu->etkin_pencere() == kok;
  }, 20000));

  yakalama->medula_yakala();
  ASSERT_TRUE(bekle([&] { return yakalama->istem() && yakalama->istem()->widget().winfo_ismapped(); }));
  // Medula'nın aldığı tıklar; pencere her tıkta kullanıcı zamanını yazar, yönetici son olayı bilir.
  int tik = 0;
  auto tiklar = [&] {
    while (medula.satir_bekle("tik", std::chrono::milliseconds(10))) ++tik;
    return tik;
  };
  // Kullanıcı Medula'ya tıklayarak geçer.
  morvadelin::test::imleci_koy(*x_masaustu, hedef, 450, 350);
  ASSERT_TRUE(girdi->tikla());
  ASSERT_TRUE(bekle([&] { return tiklar() >= 1 && x_masaustu->etkin_pencere() == hedef; }, 20000)) << "tık: " << tik;
  // Geçiş yakalamayı başlatır; yakalama sayfaya tıklamaz (imlecin altındakine ikinci kez basılmaz).
  ASSERT_TRUE(bekle([&] { return !diyalog().empty(); }, 20000)) << yakalama->istem_durumu();
  medula.komut("senkron");
  EXPECT_EQ(tiklar(), 1) << "yakalama Medula'ya tıkladı";
  const std::string d = diyalog();
  const tk::Widget dw(*y, d);
  ASSERT_TRUE(bekle([&] { return dw.winfo_ismapped(); }));
  const auto no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, d));
  auto odakta = [&] {
    const std::string f = y->cagir({"focus"}).metin();
    return x_masaustu->etkin_pencere() == no && (f == d || f.rfind(d + ".", 0) == 0);
  };
  EXPECT_TRUE(bekle(odakta, 10000)) << "etkin: " << x_masaustu->etkin_pencere() << " diyalog: " << no;
  // "En üstte" kalktıktan sonra da önde ve klavyede.
  ASSERT_TRUE(bekle([&] { return y->cagir({"wm", "attributes", d, "-topmost"}).metin() == "0"; }, 10000));
  medula.komut("senkron");
  y->guncelle();
  EXPECT_TRUE(onunde(no, hedef));
  EXPECT_TRUE(odakta());
}

// Soğuk zincirli poşet hatırlatma kartından teslim edilir: soru (gerçek ileti kutusu) ana pencereye
// değil hatırlatma penceresine bağlıdır ve yığında onun üstündedir; "Evet" teslimi yazar.
TEST_F(OneGelmeTest, HatirlatmadakiTeslimSorusuPencereninUstundeAcilir) {
  const auto id = poset({.recete_no = "2R4KX9", .yer = "12", .soguk = "B1", .telefon = "05321112233"});
  calistir("UPDATE askiler SET koyma_zamani='2020-01-06 10:00' WHERE id=?", {id});
  ui::IletiKutulari kutular(*y);
  ui::Hizmetler hz{oturum, sayfalar, *zamanlama, kutular, ayarlar, program};
  Askilar gercek(*y, hz, bildirimler);
  SahteDurum durum_satiri;
  auto hat = messages::aski_hatirlatma_penceresi(
      *y, hz,
      [&](const std::string& rno, std::function<void(bool)> sonuc) {
        gercek.barkod_teslim_dene(rno, durum_satiri, [sonuc](TeslimSonucu s) { sonuc(s == TeslimSonucu::Teslim); });
      },
      7);
  ASSERT_TRUE(hat);
  const std::string w = hat->win->yol();
  const auto w_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, w));
  // Kendiliğinden açılan pencere klavyeyi almaz: eczacı içine tıklayınca etkinleşir.
  ASSERT_TRUE(bekle([&] { return tk::Widget(*y, w).winfo_ismapped(); }, 10000));
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, oge("Label", "1 hasta bulundu", w).yol()));
  ASSERT_TRUE(bekle([&] { return x_masaustu->etkin_pencere() == w_no; }, 10000));
  // Kutu açıkken (iç döngüsünde) bakılır ve yanıtlanır.
  std::string kutu, sahibi;
  bool ustte = false;
  std::function<void()> yokla = [&] {
    const std::string k = baslikli_pencere_derin("Teslim Onayı");
    if (k.empty() || !tk::Widget(*y, k).winfo_ismapped()) return zamanlama->sonra(50, yokla);
    const auto no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, k));
    ustte = bekle([&] { return onunde(no, w_no) && x_masaustu->etkin_pencere() == no; }, 10000);
    kutu = k;
    sahibi = y->cagir({"wm", "transient", k}).metin();
    y->cagir({bul("Button", "Evet", k), "invoke"});
  };
  zamanlama->sonra(50, yokla);
  // Kartın tuvaline çizilmiş "Teslim Edildi"ye gerçek tık.
  const std::string kart = hat->kartlar.begin()->second.yol();
  const std::string teslim_et = morvadelin::test::tuval_yazisi(*y, kart, "✅  Teslim Edildi");
  ASSERT_FALSE(teslim_et.empty());
  ASSERT_TRUE(morvadelin::test::tuvalde_gercek_tikla(*y, kart, teslim_et));
  ASSERT_TRUE(bekle([&] { return !kutu.empty(); }, 10000));
  EXPECT_EQ(sahibi, w);
  EXPECT_TRUE(ustte);
  EXPECT_TRUE(bekle([&] { return deger("SELECT durum FROM askiler WHERE id=?", {id}).metin() != "askida"; }, 10000));
}

// Eczacı bir kartta yazarken günlük hatırlatma kendiliğinden açılır: yönetici klavyeyi ona vermez,
// Tk'nin odağı kartın alanında kalır, kart yığında hatırlatmanın önündedir, hatırlatma da ana
// pencerenin. Gerçek tuşlar (yazı, okutma ve Enter) karta gider; hatırlatmanın hiçbir düğmesine
// basılmaz, kayıt yazılmaz, bağlantı açılmaz. Eczacı hatırlatmaya tıklayınca klavye ona geçer,
// Escape onu kapatır ve klavye kartın alanına döner.
TEST_F(OneGelmeTest, KendiligindenAcilanHatirlatmaKlavyeyiAlmaz) {
  for (int i = 0; i < 3; ++i) {
    const auto id = poset({.recete_no = "R" + std::to_string(i) + "KX9", .hasta = "HASTA " + std::to_string(i),
                           .telefon = "0532111223" + std::to_string(i)});
    calistir("UPDATE askiler SET koyma_zamani='2020-01-06 10:00' WHERE id=?", {id});
  }
  y->cagir({"wm", "geometry", ".", "1000x700+0+0"});
  auto kart = ui::ikincil_pencere(tk::Widget::kok(*y), ui::PencereTuru::istenen);
  kart->title("Hasta Kaydı");
  kart->geometry("420x200+300+200");
  const tk::Widget alan = tk::Widget::olustur(*y, "entry", kart->widget());
  alan.pack({{"-pady", 40}});
  const auto kart_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, kart->yol()));
  const auto kok_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
  ASSERT_TRUE(bekle([&] {
    if (x_masaustu->etkin_pencere() != kart_no) x_masaustu->etkinlestir(kart_no);
    if (y->cagir({"focus"}).metin() != alan.yol()) alan.focus_set();
    return x_masaustu->etkin_pencere() == kart_no && morvadelin::test::x_odagi_icinde(*y, kart->yol()) &&
           y->cagir({"focus"}).metin() == alan.yol();
  }, 20000));
  ASSERT_TRUE(morvadelin::test::gercek_yaz("Ayse"));
  ASSERT_TRUE(bekle([&] { return alan.komut("get", {}).metin() == "Ayse"; }));

  int teslim = 0;
  auto hat = messages::aski_hatirlatma_penceresi(
      *y, *h, [&](const std::string&, std::function<void(bool)>) { ++teslim; }, 7);
  ASSERT_TRUE(hat);
  const std::string w = hat->win->yol();
  ASSERT_TRUE(bekle([&] { return tk::Widget(*y, w).winfo_ismapped(); }, 10000));
  const auto w_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, w));
  EXPECT_EQ(ui::pencere_turu(*y, w), ui::PencereTuru::kendiliginden);
  EXPECT_FALSE(tk::girdi_bayragi(*y, w));
  EXPECT_EQ(tk::kullanici_zamani(*y, w), std::optional<unsigned long>(0));
  EXPECT_EQ(y->cagir({"wm", "transient", w}).metin(), ".");
  EXPECT_EQ(y->cagir({"wm", "attributes", w, "-topmost"}).metin(), "0");
  // Yönetici pencereyi eşledikten sonra da klavyeyi ona vermez.
  for (int i = 0; i < 10; ++i) {
    y->guncelle();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  EXPECT_EQ(x_masaustu->etkin_pencere(), kart_no) << morvadelin::test::x_durumu(*y);
  EXPECT_EQ(y->cagir({"focus"}).metin(), alan.yol());
  EXPECT_EQ(y->cagir({"grab", "current"}).metin(), "");
  y->guncelle();
  EXPECT_TRUE(onunde(kart_no, w_no)) << "hatırlatma açık kartı örttü";
  EXPECT_TRUE(onunde(w_no, kok_no)) << "hatırlatma ana pencerenin altında";

  // Yazı, okuyucunun kodu ve Enter'ler karta gider.
  ASSERT_TRUE(morvadelin::test::gercek_yaz("Acar"));
  ASSERT_TRUE(morvadelin::test::gercek_tus("Return"));
  ASSERT_TRUE(morvadelin::test::gercek_okut("A8C4ZLH"));
  ASSERT_TRUE(morvadelin::test::gercek_tus("Return"));
  ASSERT_TRUE(bekle([&] { return alan.komut("get", {}).metin() == "AyseAcarA8C4ZLH"; }));
  for (int i = 0; i < 10; ++i) {
    y->guncelle();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_hatirlatma", {}).tam(), 0);
  EXPECT_TRUE(acilanlar().empty());
  EXPECT_EQ(teslim, 0);
  EXPECT_TRUE(tk::Widget(*y, w).winfo_exists());

  // Eczacı hatırlatmaya tıklar: klavye ona geçer; Escape onu kapatır, klavye kartın alanına döner.
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, oge("Label", "3 hasta bulundu", w).yol()));
  ASSERT_TRUE(bekle([&] { return x_masaustu->etkin_pencere() == w_no && morvadelin::test::x_odagi_icinde(*y, w); },
                    10000))
      << morvadelin::test::x_durumu(*y);
  EXPECT_TRUE(tk::girdi_bayragi(*y, w));
  // Enter tıklanan pencerede de hiçbir düğmeye basmaz (odak bir düğmede değil).
  ASSERT_TRUE(morvadelin::test::gercek_tus("Return"));
  ASSERT_TRUE(morvadelin::test::gercek_tus("Escape"));
  ASSERT_TRUE(bekle([&] { return !tk::Widget(*y, w).winfo_exists(); }, 10000));
  EXPECT_EQ(deger("SELECT COUNT(*) FROM aski_hatirlatma", {}).tam(), 0);
  EXPECT_TRUE(acilanlar().empty());
  EXPECT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == alan.yol(); }, 10000));
  EXPECT_TRUE(bekle([&] { return x_masaustu->etkin_pencere() == kart_no; }, 10000));
}

// Ana pencere ekranı kaplar; hatırlatma açılır, eczacı ana pencereye tıklar. Hatırlatma ana pencereye
// bağlı olduğundan onun altına gömülmez; kimse tutmayı tutmaz; sonra açılan soru yanıtlanır.
TEST_F(OneGelmeTest, AnaPencereyeTiklayincaHatirlatmaGomulmezVeKimseKilitlenmez) {
  const auto id = poset({.recete_no = "2R4KX9", .telefon = "05321112233"});
  calistir("UPDATE askiler SET koyma_zamani='2020-01-06 10:00' WHERE id=?", {id});
  y->cagir({"wm", "geometry", ".", "1200x900+0+0"});
  tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-width", 1200}, {"-height", 900}}).pack();
  const auto kok_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
  ASSERT_TRUE(bekle([&] {
    x_masaustu->etkinlestir(kok_no);
    return x_masaustu->etkin_pencere() == kok_no;
  }, 20000));
  auto hat = messages::aski_hatirlatma_penceresi(*y, *h, [](const std::string&, std::function<void(bool)>) {}, 7);
  ASSERT_TRUE(hat);
  const std::string w = hat->win->yol();
  ASSERT_TRUE(bekle([&] { return tk::Widget(*y, w).winfo_ismapped(); }, 10000));
  const auto w_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, w));
  // Hatırlatmanın dışında, ana pencerenin sol üstüne tık.
  y->cagir({"event", "generate", ".", "<Motion>", "-warp", 1, "-x", 20, "-y", 20});
  y->guncelle();
  ASSERT_TRUE(girdi->tikla());
  for (int i = 0; i < 10; ++i) {
    y->guncelle();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  EXPECT_EQ(x_masaustu->etkin_pencere(), kok_no);
  EXPECT_TRUE(onunde(w_no, kok_no)) << "hatırlatma ana pencerenin altına gömüldü";
  EXPECT_EQ(y->cagir({"grab", "current"}).metin(), "");
  EXPECT_TRUE(y->cagir({"winfo", "viewable", w}).mantiksal());
}

// Ana pencere ekranı kaplar; askıya poşet koyma diyaloğu açık, "en üstte" süresi geçmiştir. Eczacı
// ana pencereye tıklar: diyalog ana pencereye bağlı olduğundan onun önünde kalır, kimse tutmayı
// tutmaz; diyaloğa tık klavyeyi yine ona verir.
TEST_F(OneGelmeTest, EkraniKaplayanAnaPencereyeTikDiyaloguOrtmez) {
  tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-width", 1200}, {"-height", 900}}).pack();
  y->cagir({"wm", "attributes", ".", "-zoomed", 1});
  const auto kok_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
  ASSERT_TRUE(bekle([&] {
    x_masaustu->etkinlestir(kok_no);
    return x_masaustu->etkin_pencere() == kok_no && y->cagir({"wm", "attributes", ".", "-zoomed"}).mantiksal();
  }, 20000));
  capture::Recete r;
  r.hasta = "Ayşe Yılmaz";
  r.recete_no = "2R4KX9";
  r.ilaclar = {{"8699000000001", "2", "", "", "", "PAROL 500 MG"}};
  askilar->aski_poset_koy(r);
  ASSERT_TRUE(bekle([&] { return !diyalog().empty() && tk::Widget(*y, diyalog()).winfo_ismapped(); }, 20000));
  const std::string d = diyalog();
  const auto d_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, d));
  EXPECT_EQ(y->cagir({"wm", "transient", d}).metin(), ".");
  ASSERT_TRUE(bekle([&] { return y->cagir({"wm", "attributes", d, "-topmost"}).metin() == "0"; }, 10000));
  ASSERT_TRUE(bekle([&] { return x_masaustu->etkin_pencere() == d_no; }, 10000)) << morvadelin::test::x_durumu(*y);

  // Diyaloğun dışında, ana pencerenin sol üstüne gerçek tık; ardından görev çubuğundan olduğu gibi
  // ana pencere etkinleştirilip öne alınır.
  y->cagir({"event", "generate", ".", "<Motion>", "-warp", 1, "-x", 20, "-y", 20});
  y->guncelle();
  ASSERT_TRUE(girdi->tikla());
  ASSERT_TRUE(bekle([&] { return x_masaustu->etkin_pencere() == kok_no; }, 10000)) << morvadelin::test::x_durumu(*y);
  ASSERT_TRUE(x_masaustu->one_al(kok_no));
  // Öne alma isteği yöneticiye gitti; yığını değiştirdiyse görünsün.
  for (int i = 0; i < 10; ++i) {
    y->guncelle();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  EXPECT_TRUE(onunde(d_no, kok_no)) << "diyalog ana pencerenin altına gömüldü";
  EXPECT_TRUE(y->cagir({"winfo", "viewable", d}).mantiksal());
  EXPECT_EQ(y->cagir({"grab", "current"}).metin(), "");

  // Diyaloğa tık: klavye ona döner, önde kalır.
  const std::string etiket = bul([&](const std::string& w) {
    return sinif(w) == "Label" && y->cagir({"winfo", "viewable", w}).mantiksal() &&
           tk::Widget(*y, w).winfo_width() > 40;
  }, d);
  ASSERT_FALSE(etiket.empty());
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, etiket));
  ASSERT_TRUE(bekle([&] { return x_masaustu->etkin_pencere() == d_no; }, 10000)) << morvadelin::test::x_durumu(*y);
  EXPECT_TRUE(onunde(d_no, kok_no));
  tk::Widget(*y, d).destroy();
}

// Telefon kutusu rehberin numarasıyla dolu, imleç numaranın başında. Eczacı gerçek Alt+Tab'la
// (openbox'un pencere geçişi) ana pencereye geçer, yine Alt+Tab'la diyaloğa döner ve yeni numarayı
// yazar: kutu klavyeyi geri alınca eski numara seçilmiştir, kaydedilen yalnız yeni numaradır (eskiyle
// karışıp başka birinin numarası olmaz).
TEST_F(OneGelmeTest, AltTablaDonulenDoluTelefonaYazilanYeniNumaraOlur) {
  calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe Yılmaz', '12345678901', '5359998877')");
  std::vector<FormDegerleri> kayitlar;
  askilar->kaydet_kancasi([&](const KaydetIstegi& k) { kayitlar.push_back(k.degerler); });
  tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-width", 1200}, {"-height", 900}}).pack();
  y->cagir({"wm", "attributes", ".", "-zoomed", 1});
  const auto kok_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
  ASSERT_TRUE(bekle([&] {
    x_masaustu->etkinlestir(kok_no);
    return x_masaustu->etkin_pencere() == kok_no && y->cagir({"wm", "attributes", ".", "-zoomed"}).mantiksal();
  }, 20000));
  capture::Recete r;
  r.hasta = "Ayşe Yılmaz";
  r.tc = "12345678901";
  r.recete_no = "2R4KX9";
  r.ilaclar = {{"8699000000001", "2", "", "", "", "PAROL 500 MG"}};
  askilar->aski_poset_koy(r);
  ASSERT_TRUE(bekle([&] { return !diyalog().empty() && tk::Widget(*y, diyalog()).winfo_ismapped(); }, 20000));
  const std::string d = diyalog();
  const auto d_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, d));
  std::string tel;
  ASSERT_TRUE(bekle([&] {
    tel = bul([&](const std::string& w) {
      return sinif(w) == "Entry" && y->cagir({w, "get"}).metin() == "5359998877";
    }, d);
    return !tel.empty();
  }));
  // "En üstte" süresi bitmiş (o sırada pencerelerimiz ekranı tutar, Alt+Tab yöneticiye gitmez);
  // diyalog etkin. Numara tam olduğundan klavye ilaçlara geçmiştir: eczacı telefon kutusuna tıklar.
  ASSERT_TRUE(bekle([&] { return y->cagir({"wm", "attributes", d, "-topmost"}).metin() == "0"; }, 10000));
  ASSERT_TRUE(bekle([&] { return x_masaustu->etkin_pencere() == d_no; }, 10000)) << morvadelin::test::x_durumu(*y);
  auto kutuda = [&] {
    return x_masaustu->etkin_pencere() == d_no && y->cagir({"focus"}).metin() == tel &&
           morvadelin::test::x_odagi_icinde(*y, d);
  };
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, tel));
  ASSERT_TRUE(bekle(kutuda, 10000)) << morvadelin::test::x_durumu(*y);
  // İmleç numaranın başına (Home): seçim yok.
  ASSERT_TRUE(morvadelin::test::gercek_tus("Home"));
  ASSERT_TRUE(bekle([&] {
    return y->cagir({tel, "index", "insert"}).metin() == "0" && !y->cagir({tel, "selection", "present"}).mantiksal();
  }, 10000));

  ASSERT_TRUE(morvadelin::test::gercek_alt_tab());
  ASSERT_TRUE(bekle([&] { return x_masaustu->etkin_pencere() == kok_no; }, 10000)) << morvadelin::test::x_durumu(*y);
  ASSERT_TRUE(morvadelin::test::gercek_alt_tab());
  ASSERT_TRUE(bekle(kutuda, 10000)) << morvadelin::test::x_durumu(*y);
  // Klavyenin dönüşüyle kuyruğa giren işler (kutunun kendi FocusIn'i) yazmadan önce işlenir.
  y->guncelle();
  ASSERT_TRUE(morvadelin::test::gercek_yaz("5441234567"));
  EXPECT_TRUE(bekle([&] { return y->cagir({tel, "get"}).metin() == "5441234567"; }, 10000))
      << "kutuda: " << y->cagir({tel, "get"}).metin();
  ekran_goruntusu("alt_tab_sonrasi_telefon");

  // Ücret ve adet seçilip kaydedilir: kaydedilen numara yazılan numaradır.
  y->cagir({dugme("+", d), "invoke"});
  y->cagir({dugme("✅  Ücret Alındı", d), "invoke"});
  const std::string kaydet = dugme("🛍  Askıya Koy", d);
  ASSERT_FALSE(kaydet.empty());
  y->cagir({kaydet, "invoke"});
  ASSERT_EQ(kayitlar.size(), 1u);
  EXPECT_EQ(kayitlar[0].telefon, "5441234567");
  if (tk::Widget(*y, d).winfo_exists()) tk::Widget(*y, d).destroy();
}

}  // namespace
}  // namespace morvadelin::hold::test
