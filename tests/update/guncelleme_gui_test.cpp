// Güncellemenin ekran tarafı gerçek Tk üzerinde: kapsülün elle denetimi ve ipucu, arka plan
// denetimi ve yeni sürüm penceresi. Ağ sonucu testin verdiği istemciden; arka plan işleri test
// çalıştırana dek bekler, zamanlayıcılar sahte.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <thread>
#include <chrono>

#include "core/surum.h"
#include "destek/gui_test.h"
#include "tk/pencere_kimligi.h"
#include "ui/ikon.h"
#include "ui/kart.h"
#include "ui/pencere.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"
#include "update/guncelleme.h"

namespace morvadelin::update::test {
namespace {

namespace fs = std::filesystem;
using tk::Obj;
using tk::Widget;
using ui::T;

struct SahteIstemci : GuncellemeIstemcisi {
  std::deque<DenetimSonucu> sonuclar;
  int denetim = 0;
  bool hata_at = false;
  // indir: verilen ilerlemeler çağrılır, sonra sonuç.
  std::vector<std::pair<long long, long long>> ilerlemeler;
  std::optional<fs::path> indirme_sonucu;
  std::function<void()> ilerlemeden_sonra;
  std::vector<Kunye> indirilen;
  Kurulum kurulum = Kurulum::Basladi;
  std::optional<KurulumNotu> not_;
  std::vector<fs::path> kurulan;
  // Bekleyen kurulum çağrıldığında programın kaç kez kapatılmış olduğu.
  std::function<int()> kapatma_sayisi;
  std::vector<int> kurulum_anindaki_kapatma;

  DenetimSonucu denetle_ayrinti(bool) override {
    ++denetim;
    if (hata_at) throw std::runtime_error("yanıt nesne değil");
    if (sonuclar.empty()) return {"guncel", std::nullopt};
    auto s = sonuclar.front();
    sonuclar.pop_front();
    return s;
  }
  std::optional<fs::path> indir(const Kunye& k, IlerlemeFn ilerleme) override {
    indirilen.push_back(k);
    for (const auto& [i, t] : ilerlemeler) ilerleme(i, t);
    if (ilerlemeden_sonra) ilerlemeden_sonra();
    return indirme_sonucu;
  }
  Kurulum kur(const fs::path& yol) override {
    kurulan.push_back(yol);
    return kurulum;
  }
  std::optional<KurulumNotu> kurulum_notu() override { return std::exchange(not_, std::nullopt); }
  void bekleyen_kurulumu_calistir(const KurulumEkrani&) override {
    kurulum_anindaki_kapatma.push_back(kapatma_sayisi());
  }
  IndirmeHatasi neden = IndirmeHatasi::Genel;
  IndirmeHatasi son_indirme_hatasi() const override { return neden; }
  std::string ayrinti;
  std::string son_indirme_ayrintisi() const override { return ayrinti; }
  bool kurabilir = true;
  bool kurabilir_mi() const override { return kurabilir; }
  std::vector<std::string> soylenen;
  bool kuramaz_ilk_kez(const std::string& surum) override {
    if (std::find(soylenen.begin(), soylenen.end(), surum) != soylenen.end()) return false;
    soylenen.push_back(surum);
    return true;
  }
};

Kunye kunye(const std::string& surum, bool zorunlu = false, Kunye ek = Kunye::object()) {
  Kunye k = {{"surum", surum}, {"zorunlu", zorunlu}, {"ozet", std::string(64, 'a')},
             {"dosya_adi", "m.deb"}, {"indirme", "https://ornek/m.deb"}};
  for (const auto& [a, v] : ek.items()) k[a] = v;
  return k;
}

class GuncellemeGuiTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (HasFatalFailure()) return;
    y->cagir({"wm", "geometry", ".", "900x600+0+0"});
    uyg = std::make_unique<ui::Uygulama>(*y);
    ortam().ana_pencere(uyg.get());
    sahte.sayfalar.ic = [this] { return ui::IcPencere::olustur(*uyg, {{"-bg", Obj(T::ZEMIN)}}); };
    istemci = std::make_shared<SahteIstemci>();
    istemci->kapatma_sayisi = [this] { return sahte.program.kapatma; };
    ikonlar = std::make_unique<ui::IkonOnbellegi>(*y);
    cubuk = std::make_unique<ui::UstCubukUygulamasi>(*y, *ikonlar);
    g = std::make_unique<Guncelleme>(sahte.hizmetler(), istemci,
                                     sirali_baslatici());
    cubuk->guncelleme_denetimi = [this] { g->guncellemeyi_denetle(*cubuk); };
    serit = ui::yenile_dugmesi(*cubuk, Widget::kok(*y), [] {}, T::ZEMIN);
    serit.pack({{"-side", "top"}, {"-anchor", "e"}});
    y->cagir({"wm", "deiconify", "."});
    ASSERT_TRUE(bekle([&] { return kapsul().gecerli() && kapsul().winfo_ismapped(); }));
  }
  void TearDown() override {
    g.reset();
    cubuk.reset();
    ikonlar.reset();
    uyg.reset();
    GuiTest::TearDown();
  }

  // Şeridin sürüm kapsülü: yazısı "v" ile başlayan tuval.
  Widget kapsul() {
    for (const auto& w : y->cagir({"winfo", "children", serit.yol()}).metinler()) {
      if (y->cagir({"winfo", "class", w}).metin() != "Canvas") continue;
      const Widget cv(*y, w);
      if (kapsul_yazisi(cv).rfind("v", 0) == 0) return cv;
    }
    return {};
  }
  static std::string kapsul_yazisi(const Widget& cv) {
    for (const auto& o : cv.komut("find", {"all"}).metinler())
      if (cv.komut("type", {Obj(o)}).metin() == "text") return cv.komut("itemcget", {Obj(o), "-text"}).metin();
    return {};
  }
  void kapsula_tikla() {
    y->cagir({"event", "generate", kapsul().yol(), "<ButtonRelease-1>", "-x", 3, "-y", 3});
  }
  std::vector<std::string> kartlar() {
    return hepsini_bul(
        [&](const std::string& w) { return sinif(w) == "Label" && secenek(w, "-text") == "Yeni sürüm hazır"; });
  }
  std::shared_ptr<ui::Pencere> pencere() { return g->gnc_win(); }

  std::unique_ptr<ui::Uygulama> uyg;
  std::shared_ptr<SahteIstemci> istemci;
  std::unique_ptr<ui::IkonOnbellegi> ikonlar;
  std::unique_ptr<ui::UstCubukUygulamasi> cubuk;
  std::unique_ptr<Guncelleme> g;
  Widget serit;
};

TEST_F(GuncellemeGuiTest, IkiHizliTiklamaTekDenetimIsaretVeIpucu) {
  kapsula_tikla();
  kapsula_tikla();
  EXPECT_EQ(sirali_isler.size(), 1u);
  EXPECT_EQ(kapsul_yazisi(kapsul()), "v" + cubuk->versiyon() + "   …");
  isleri_bitir();
  EXPECT_EQ(istemci->denetim, 1);
  EXPECT_FALSE(cubuk->gncl_calisiyor);
  EXPECT_EQ(kapsul_yazisi(kapsul()), "v" + cubuk->versiyon() + "   ⬇");
  const Widget ipucu = g->gncl_yazi();
  ASSERT_TRUE(ipucu.gecerli() && ipucu.var_mi());
  EXPECT_EQ(ipucu.al("-text").metin(), "Güncel ✓");
  EXPECT_EQ(ipucu.al("-bg").metin(), "#2E7D57");
  // Kapsülün altında 4 px, sağ kenarları hizalı.
  const Widget cv = kapsul(), kok = Widget::kok(*y);
  ASSERT_TRUE(bekle([&] { return ipucu.winfo_ismapped(); }));
  EXPECT_EQ(ipucu.winfo_rootx() + ipucu.winfo_width(), cv.winfo_rootx() + cv.winfo_width());
  EXPECT_EQ(ipucu.winfo_rooty(), cv.winfo_rooty() + cv.winfo_height() + 4);
  EXPECT_EQ(ipucu.winfo_toplevel().yol(), kok.yol());
  // 15 sn sonra kapanır.
  ASSERT_TRUE(zamanlayici_calistir(IPUCU_SURE_MS));
  EXPECT_FALSE(ipucu.var_mi());
  EXPECT_FALSE(g->gncl_yazi().gecerli());
}

TEST_F(GuncellemeGuiTest, SonucaGoreIpucuVeYeniIpucuEskisininYerine) {
  struct Ornek {
    const char* ad;
    DenetimSonucu sonuc;
    bool hata_at;
    std::string metin, renk;
  };
  const Ornek ornekler[] = {
      {"güncel", {"guncel", std::nullopt}, false, "Güncel ✓", "#2E7D57"},
      {"sunucu yok", {"yok", std::nullopt}, false, "Bağlanılamadı", "#96313E"},
      {"hata", {"hata", std::nullopt}, false, "Bağlanılamadı", "#96313E"},
      {"künyesiz yeni", {"yeni", std::nullopt}, false, "Bağlanılamadı", "#96313E"},
      {"boş künyeli yeni", {"yeni", Kunye::object()}, false, "Bağlanılamadı", "#96313E"},
      {"denetim atar", {}, true, "Bağlanılamadı", "#96313E"},
  };
  std::vector<Widget> ipuclari;
  for (const auto& o : ornekler) {
    istemci->sonuclar = {o.sonuc};
    istemci->hata_at = o.hata_at;
    kapsula_tikla();
    isleri_bitir();
    const Widget ip = g->gncl_yazi();
    ASSERT_TRUE(ip.gecerli() && ip.var_mi()) << o.ad;
    EXPECT_EQ(ip.al("-text").metin(), o.metin) << o.ad;
    EXPECT_EQ(ip.al("-bg").metin(), o.renk) << o.ad;
    for (const auto& eski : ipuclari) EXPECT_FALSE(eski.var_mi()) << o.ad;  // tek ipucu
    ipuclari.push_back(ip);
    EXPECT_FALSE(pencere()) << o.ad;
  }
  // Eski ipuçlarının geç zamanlayıcıları sonuncuyu kaldırmaz; tıklama kaldırır.
  while (zamanlayici_calistir(IPUCU_SURE_MS) && sahte.zamanlama.kurulan.size() > 1) {
  }
  ASSERT_TRUE(g->gncl_yazi().gecerli() && g->gncl_yazi().var_mi());
  tikla(g->gncl_yazi());
  ASSERT_TRUE(bekle([&] { return !ipuclari.back().var_mi(); }));
  EXPECT_FALSE(g->gncl_yazi().gecerli());
}

TEST_F(GuncellemeGuiTest, YeniSurumTekPencereAcarIkinciSonucYalnizcaOneAlir) {
  istemci->sonuclar = {{"yeni", kunye("2.0.0")}, {"yeni", kunye("3.0.0")}};
  kapsula_tikla();
  isleri_bitir();
  ASSERT_TRUE(pencere());
  const auto ilk = pencere();
  EXPECT_FALSE(g->gncl_yazi().gecerli());  // ipucu yok
  EXPECT_TRUE(bul("Label", "Morvadelin 2.0.0").size());
  // Pencere kartken arkadaki kapsüle tık gitmez: ikinci denetim başlamaz.
  kapsula_tikla();
  isleri_bitir();
  EXPECT_EQ(istemci->denetim, 1);
  // Arka plan denetimi aynı pencereyi öne alır, yenisini açmaz.
  g->guncelleme_zamanlayici();
  isleri_bitir();
  EXPECT_EQ(pencere(), ilk);
  EXPECT_EQ(kartlar().size(), 1u);
  EXPECT_TRUE(bul("Label", "Morvadelin 3.0.0").empty());
  EXPECT_EQ(istemci->denetim, 2);
}

TEST_F(GuncellemeGuiTest, ArkaPlanDenetimiYalnizcaYeniSurumdePencereAcar) {
  for (const DenetimSonucu& s : {DenetimSonucu{"guncel", std::nullopt}, DenetimSonucu{"yok", std::nullopt},
                                 DenetimSonucu{"hata", std::nullopt}}) {
    istemci->sonuclar = {s};
    g->guncelleme_zamanlayici();
    isleri_bitir();
    EXPECT_FALSE(pencere()) << s.durum;
    EXPECT_FALSE(g->gncl_yazi().gecerli()) << s.durum;
  }
  istemci->hata_at = true;
  g->guncelleme_zamanlayici();
  isleri_bitir();
  EXPECT_FALSE(pencere());
  istemci->hata_at = false;
  istemci->sonuclar = {{"yeni", kunye("2.0.0")}};
  g->guncelleme_zamanlayici();
  isleri_bitir();
  EXPECT_TRUE(pencere());
}

// Arka plan denetiminin sunusunu eczacı istemedi: pencere kendiliğinden türde açılır, yazdığı alanın
// klavyesini almaz, tutma ve -topmost yoktur; Enter "İndir ve Kur"a basmaz. Kapsüle tıklanınca açılan
// sunu klavyeyle açılır. Pencere açıkken gelen ikinci arka plan sonucu klavyeyi ondan almaz.
// Odak kuralını pencere yöneticisi uygular: yöneticisiz ekranda imlecin altında eşlenen pencere
// klavyeyi alır.
class GuncellemeYoneticiliTest : public GuncellemeGuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
};

TEST_F(GuncellemeYoneticiliTest, ArkaPlanSunusuKlavyeyiAlmazTiklananAlir) {
  sahte.sayfalar.kendi = [this] { return ui::ikincil_pencere(Widget::kok(*y), ui::PencereTuru::kendiliginden); };
  const Widget alan = Widget::olustur(*y, "entry", Widget::kok(*y));
  alan.pack({{"-side", "top"}});
  ASSERT_TRUE(bekle([&] {
    if (y->cagir({"focus"}).metin() != alan.yol()) y->cagir({"focus", "-force", alan.yol()});
    return alan.winfo_ismapped() && y->cagir({"focus"}).metin() == alan.yol() &&
           morvadelin::test::x_odagi_icinde(*y, ".");
  }, 20000));
  for (int tur = 0; tur < 2; ++tur) {
    istemci->sonuclar = {{"yeni", kunye("2.0.0")}};
    g->guncelleme_zamanlayici();
    isleri_bitir();
    ASSERT_TRUE(pencere() && pencere()->var_mi());
    const std::string k = pencere()->yol();
    EXPECT_FALSE(pencere()->kart_mi());
    EXPECT_EQ(ui::pencere_turu(*y, k), ui::PencereTuru::kendiliginden);
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "ismapped", k}).mantiksal(); }));
    // Yönetici eşlenen pencereyi etkinleştirecek olsaydı bu sürede ederdi.
    for (int i = 0; i < 10; ++i) {
      y->guncelle();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_FALSE(tk::girdi_bayragi(*y, k));
    EXPECT_TRUE(morvadelin::test::x_odagi_icinde(*y, "."));
    EXPECT_EQ(y->cagir({"wm", "attributes", k, "-topmost"}).metin(), "0");
    EXPECT_EQ(y->cagir({"grab", "current"}).metin(), "");
    EXPECT_EQ(y->cagir({"focus"}).metin(), alan.yol()) << tur;
    // Alana gelen Enter ve yazı alanındır: sunu indirilmez.
    y->cagir({"event", "generate", alan.yol(), "<KeyPress-Return>"});
    y->guncelle();
    EXPECT_TRUE(istemci->indirilen.empty());
    if (tur == 1) pencere()->destroy();
  }
  istemci->sonuclar = {{"yeni", kunye("2.0.0")}};
  kapsula_tikla();
  isleri_bitir();
  ASSERT_TRUE(pencere() && pencere()->var_mi());
  EXPECT_TRUE(pencere()->kart_mi());
  EXPECT_EQ(ui::pencere_turu(*y, pencere()->yol()), ui::PencereTuru::istenen);
  const std::string kart = pencere()->yol();
  EXPECT_TRUE(bekle([&] {
    const std::string f = y->cagir({"focus"}).metin();
    return f == kart || f.rfind(kart + ".", 0) == 0;
  })) << y->cagir({"focus"}).metin();
}

// Kapanıştan sonraki kurulum başarısız kaldıysa yeniden açılan program bunu girişten sonra bir kez
// söyler: yönetici izninin her sonucu ve kurulumdan sonra kurulu sürümün sunulan olmadığı ayrı ayrı.
TEST_F(GuncellemeGuiTest, BasarisizKurulumGiristenSonraBirKezSoylenir) {
  const std::string veri =
      "Morvadelin " + std::string(core::VERSIYON) + " sürümüyle açık; verileriniz olduğu gibi duruyor.";
  const std::string yine = " Güncelleme bir sonraki denetimde yeniden sunulacak.";
  const fs::path paket = "/home/eczaci/.cache/morvadelin/guncelleme/morvadelin_2.0.0_amd64.deb";
  const std::pair<KurulumNotu, std::string> ornekler[] = {
      {{NOT_IPTAL, "2.0.0", "", paket, 126},
       "Güncelleme kurulmadı: yönetici parolası penceresi kapatıldı.\n\n" + veri + yine},
      {{NOT_IZIN_YOK, "2.0.0", "", paket, 127},
       "Güncelleme kurulmadı: yönetici izni verilmedi (parola kabul edilmedi ya da bu hesabın güncelleme kurma "
       "yetkisi yok).\n\n" + veri + yine},
      {{NOT_ARACI_YOK, "2.0.0", "", paket, 127},
       "Güncelleme kurulmadı: yönetici izni sorulamadı. Bu oturumda yönetici parolasını soran pencere (polkit kimlik "
       "doğrulama aracısı) çalışmıyor.\n\nGüncellemeyi bir yönetici kurmalı; indirilen paket bu bilgisayarda "
       "duruyor:\n\nsudo apt-get install " + paket.string() +
       "\n\nMorvadelin'in güncellemeleri kendisinin kurabilmesi için masaüstüne bir polkit aracısı kurulabilir (ör. "
       "sudo apt-get install lxpolkit).\n\n" + veri},
      {{NOT_KURULAMADI, "2.0.0", "", paket, 100},
       "Güncelleme kurulamadı: kurucu 100 koduyla bitti.\n\n" + veri + yine},
      {{NOT_SURUM_TUTMADI, "2.0.0", "1.5.0", paket, 0},
       "Güncelleme kurulmadı: kurulum bitti, ama kurulu sürüm 1.5.0 (sunulan 2.0.0).\n\n" + veri + yine},
      {{NOT_SURUM_TUTMADI, "2.0.0", "", paket, 0},
       "Güncelleme kurulmadı: kurulum bitti, ama kurulu sürüm okunamadı (sunulan 2.0.0).\n\n" + veri + yine},
      {{NOT_DOGRULANAMADI, "2.0.0", "", paket, 0},
       "Güncelleme indirilemedi ya da dosya doğrulanamadı.\n\nProgram olduğu gibi çalışmaya devam ediyor. Daha "
       "sonra tekrar denenecek."},
      {{"bilinmeyen", "", "", "", 0}, ""},
  };
  for (const auto& [n, metin] : ornekler) {
    sahte.iletiler.kutular.clear();
    istemci->not_ = n;
    g->guncelleme_zamanlayici();
    g->guncelleme_zamanlayici();
    isleri_bitir();
    if (metin.empty()) {
      EXPECT_TRUE(kutular().empty()) << n.durum;
      continue;
    }
    ASSERT_EQ(kutular().size(), 1u) << n.durum;
    EXPECT_EQ(kutular()[0].baslik, "Güncelleme");
    EXPECT_EQ(kutular()[0].simge, "warning");
    EXPECT_EQ(kutular()[0].metin, metin) << n.durum;
  }
}

TEST_F(GuncellemeGuiTest, PencereninIcerigi) {
  struct Ornek {
    const char* ad;
    Kunye k;
    std::string boyut;
    bool notlu, zorunlu;
  };
  const Ornek ornekler[] = {
      {"notlu, 5 MB", kunye("2.0.0", false, {{"notlar", "  Yeni rapor\nHız  "}, {"boyut", 5242880}}), "Boyut: 5.0 MB", true,
       false},
      {"boşluk notlu, boyutsuz", kunye("2.0.0", false, {{"notlar", "   "}}), "Boyut: 0.0 MB", false, false},
      {"zorunlu", kunye("2.0.0", true, {{"boyut", 1572864}}), "Boyut: 1.5 MB", false, true},
      {"metin olmayan notlar ve boyut", kunye("2.0.0", 1, {{"notlar", 5}, {"boyut", "x"}}), "Boyut: 0.0 MB", false, true},
  };
  for (const auto& o : ornekler) {
    g->guncelleme_penceresi(o.k);
    auto p = pencere();
    ASSERT_TRUE(p) << o.ad;
    const std::string k = p->yol();
    EXPECT_EQ(p->title(), "Yeni Sürüm") << o.ad;
    EXPECT_FALSE(bul("Label", "Morvadelin 2.0.0", k).empty()) << o.ad;
    EXPECT_FALSE(bul("Label", "Şu an kullandığınız sürüm: " + cubuk->versiyon(), k).empty()) << o.ad;
    EXPECT_FALSE(bul("Label", o.boyut, k).empty()) << o.ad;
    EXPECT_EQ(bul("Label", "Yeni rapor\nHız", k).empty(), !o.notlu) << o.ad;
    EXPECT_EQ(bul("Label", "Bu güncelleme önemli bir düzeltme içeriyor; en kısa sürede kurmanız gerekiyor.", k).empty(),
              !o.zorunlu)
        << o.ad;
    EXPECT_FALSE(dugme("İndir ve Kur", k).empty()) << o.ad;
    EXPECT_FALSE(dugme(o.zorunlu ? "Şimdi değil" : "Sonra", k).empty()) << o.ad;
    EXPECT_TRUE(dugme(o.zorunlu ? "Sonra" : "Şimdi değil", k).empty()) << o.ad;
    p->destroy();
  }
}

TEST_F(GuncellemeGuiTest, ErtelemeZorunluYarimSaatSonraDonerNormalDonmez) {
  for (const bool zorunlu : {false, true}) {
    for (const bool kapatma_istegi : {false, true}) {
      sahte.zamanlama.kurulan.clear();
      g->guncelleme_penceresi(kunye("2.0.0", zorunlu));
      auto p = pencere();
      ASSERT_TRUE(p);
      if (kapatma_istegi)
        p->esc();
      else
        tikla(dugme(zorunlu ? "Şimdi değil" : "Sonra", p->yol()));
      ASSERT_TRUE(bekle([&] { return !p->var_mi(); }));
      EXPECT_EQ(sahte.zamanlama.gecikmeler(), zorunlu ? std::vector<int>{1800000} : std::vector<int>{})
          << zorunlu << kapatma_istegi;
      if (zorunlu) {
        ASSERT_TRUE(zamanlayici_calistir(1800000));
        ASSERT_TRUE(pencere());
        EXPECT_FALSE(dugme("Şimdi değil", pencere()->yol()).empty());
        pencere()->destroy();
      }
    }
  }
}

TEST_F(GuncellemeGuiTest, BasarisizIndirmeDugmeleriYenidenAcar) {
  istemci->ilerlemeler = {{379, 1000}};
  istemci->indirme_sonucu = std::nullopt;
  g->guncelleme_penceresi(kunye("2.0.0", false, {{"boyut", 1000}}));
  const std::string k = pencere()->yol();
  const Widget indir(*y, dugme("İndir ve Kur", k)), sonra(*y, dugme("Sonra", k));
  const Widget durum(*y, bul("Label", "Boyut: 0.0 MB", k));
  ASSERT_TRUE(durum.var_mi());
  tikla(indir);
  EXPECT_EQ(indir.al("-state").metin(), "disabled");
  EXPECT_EQ(sonra.al("-state").metin(), "disabled");
  ASSERT_EQ(sirali_isler.size(), 1u);
  sirali_isler.front()();
  sirali_isler.pop_front();
  sahte.zamanlama.gonderilenleri_calistir();
  EXPECT_EQ(durum.al("-text").metin(), "İndirilemedi.");
  EXPECT_EQ(durum.al("-fg").metin(), T::TEHLIKE);
  EXPECT_EQ(indir.al("-state").metin(), "normal");
  EXPECT_EQ(sonra.al("-state").metin(), "normal");
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0].baslik, "Güncelleme");
  EXPECT_EQ(kutular()[0].simge, "error");
  EXPECT_EQ(kutular()[0].metin,
            "Güncelleme indirilemedi ya da dosya doğrulanamadı.\n\nProgram olduğu gibi çalışmaya devam ediyor. Daha "
            "sonra tekrar denenecek.");
  EXPECT_TRUE(pencere() && pencere()->var_mi());
  // İkinci basış yeni bir indirme başlatır.
  tikla(indir);
  EXPECT_EQ(sirali_isler.size(), 1u);
}

TEST_F(GuncellemeGuiTest, IlerlemeYuzdesiSifiraDogruKesilirToplamSifirsaBoyutKalir) {
  const std::tuple<long long, long long, const char*> yazilar[] = {
      {379, 1000, "İndiriliyor…  %37"}, {999, 1000, "İndiriliyor…  %99"}, {5, 3, "İndiriliyor…  %166"},
      {1000, 1000, "İndiriliyor…  %100"}};
  for (const auto& [i, t, m] : yazilar) EXPECT_EQ(indirme_yazisi(i, t), m);
  for (const long long toplam : {1000LL, 0LL}) {
    istemci->ilerlemeler = {{379, toplam}};
    g->guncelleme_penceresi(kunye("2.0.0"));
    const std::string k = pencere()->yol();
    const Widget durum(*y, bul("Label", "Boyut: 0.0 MB", k));
    std::string gorulen;
    // İndirme dönmeden önce: o ana dek gönderilenler (ilerleme) ekrana geçer.
    istemci->ilerlemeden_sonra = [&] {
      sahte.zamanlama.gonderilenleri_calistir();
      gorulen = durum.al("-text").metin();
    };
    tikla(dugme("İndir ve Kur", k));
    isleri_bitir();
    EXPECT_EQ(gorulen, toplam ? "İndiriliyor…  %37" : "Boyut: 0.0 MB");
    pencere()->destroy();
    sahte.iletiler.kutular.clear();
  }
}

TEST_F(GuncellemeGuiTest, IndirilenPaketSoruylaKapanistanSonraKurulur) {
  istemci->indirme_sonucu = fs::path("/tmp/g/m.deb");
  struct Ornek {
    const char* ad;
    std::string cevap;
    Kurulum kurulum;
    std::optional<std::pair<std::string, std::string>> ikinci;  // soru sonrası kutunun simgesi ve metni
    int kapatma;
  };
  // Bu programca doğrulanmamış dosya hiçbir yoldan çalıştırılmaz: indirilemedi kutusu.
  const std::pair<std::string, std::string> acilamadi = {
      "error", "Güncelleme indirilemedi ya da dosya doğrulanamadı.\n\nProgram olduğu gibi çalışmaya devam ediyor. Daha "
               "sonra tekrar denenecek."};
  const std::pair<std::string, std::string> dogrulanamadi = {
      "error", "Güncelleme indirilemedi ya da dosya doğrulanamadı.\n\nPaketin yayıncı imzası doğrulanamadı; dosya "
               "silindi.\n\nProgram olduğu gibi çalışmaya devam ediyor. Daha sonra tekrar denenecek."};
  const Ornek ornekler[] = {
      {"evet, kurulum kaydedildi", "yes", Kurulum::Basladi, std::nullopt, 1},
      {"evet, kurulamayan dosya", "yes", Kurulum::Baslatilamadi, acilamadi, 0},
      {"evet, soru sürerken değişen paket", "yes", Kurulum::Dogrulanamadi, dogrulanamadi, 0},
      {"hayır", "no", Kurulum::Basladi, std::nullopt, 0},
  };
  for (const auto& o : ornekler) {
    sahte.program.kapatma = 0;
    sahte.iletiler.kutular.clear();
    sahte.zamanlama.kurulan.clear();
    istemci->kurulan.clear();
    istemci->kurulum_anindaki_kapatma.clear();
    istemci->kurulum = o.kurulum;
    sonraki_cevap(o.cevap);
    g->guncelleme_penceresi(kunye("2.0.0", true));
    auto p = pencere();
    tikla(dugme("İndir ve Kur", p->yol()));
    isleri_bitir();
    ASSERT_EQ(kutular().size(), o.ikinci ? 2u : 1u) << o.ad;
    EXPECT_EQ(kutular()[0].baslik, "Kurulum");
    EXPECT_EQ(kutular()[0].tur, "yesno");
    EXPECT_EQ(kutular()[0].metin,
              "Güncelleme hazır.\n\nKurulum başlatılsın mı? Morvadelin kapanacak ve kurulum sonrası yeniden "
              "açılacak.\n\nÖnce açık işlerinizi bitirin.");
    if (o.ikinci) {
      EXPECT_EQ(kutular()[1].baslik, "Güncelleme") << o.ad;
      EXPECT_EQ(kutular()[1].simge, o.ikinci->first) << o.ad;
      EXPECT_EQ(kutular()[1].metin, o.ikinci->second) << o.ad;
    }
    EXPECT_FALSE(p->var_mi()) << o.ad;
    EXPECT_EQ(istemci->kurulan.size(), o.cevap == "yes" ? 1u : 0u) << o.ad;
    // Zorunlu olsa da soru kapanışı geri dönüş kurmaz; yalnızca kabul edilen kurulumun 400 ms'si.
    EXPECT_EQ(sahte.zamanlama.gecikmeler(), o.kapatma ? std::vector<int>{400} : std::vector<int>{}) << o.ad;
    EXPECT_TRUE(istemci->kurulum_anindaki_kapatma.empty()) << o.ad;
    if (o.kapatma) {
      ASSERT_TRUE(zamanlayici_calistir(400));
      // Kurucu, programın kapanışı (kapanış yedeği dahil) bittikten sonra.
      EXPECT_EQ(istemci->kurulum_anindaki_kapatma, std::vector<int>{1}) << o.ad;
    }
    EXPECT_EQ(sahte.program.kapatma, o.kapatma) << o.ad;
  }
}

TEST_F(GuncellemeGuiTest, IndirmeSurerkenKapananPencereninSonucuAtilir) {
  istemci->ilerlemeler = {{10, 100}};
  istemci->indirme_sonucu = fs::path("/tmp/g/m.deb");
  g->guncelleme_penceresi(kunye("2.0.0"));
  auto p = pencere();
  tikla(dugme("İndir ve Kur", p->yol()));
  p->esc();
  ASSERT_TRUE(bekle([&] { return !p->var_mi(); }));
  isleri_bitir();
  EXPECT_TRUE(kutular().empty());
  EXPECT_TRUE(istemci->kurulan.empty());
  EXPECT_EQ(istemci->indirilen.size(), 1u);
  EXPECT_TRUE(hatalar.empty());
}


// Sayfa yeniden kurulunca (tema değişimi) tıklanan kapsül gider: işaret geri konmaz, ipucu yok;
// yeni sürüm penceresi yine açılır; yeni kapsüller "⬇" ile başlar.
TEST_F(GuncellemeGuiTest, DenetimSurerkenGidenKapsuleIpucuYokYeniSurumYineAcilir) {
  for (const DenetimSonucu& s : {DenetimSonucu{"guncel", std::nullopt}, DenetimSonucu{"yeni", kunye("2.0.0")}}) {
    istemci->sonuclar = {s};
    kapsula_tikla();
    ASSERT_TRUE(cubuk->gncl_calisiyor);
    serit.destroy();
    serit = ui::yenile_dugmesi(*cubuk, Widget::kok(*y), [] {}, T::ZEMIN);
    serit.pack({{"-side", "top"}, {"-anchor", "e"}});
    ASSERT_TRUE(bekle([&] { return kapsul().gecerli() && kapsul().winfo_ismapped(); }));
    isleri_bitir();
    EXPECT_FALSE(cubuk->gncl_calisiyor) << s.durum;
    EXPECT_FALSE(g->gncl_yazi().gecerli()) << s.durum;
    EXPECT_EQ(kapsul_yazisi(kapsul()), "v" + cubuk->versiyon() + "   ⬇");
    EXPECT_EQ(static_cast<bool>(pencere()), s.durum == "yeni") << s.durum;
    EXPECT_TRUE(hatalar.empty());
  }
}


TEST_F(GuncellemeGuiTest, IndirmeninNedeniKutudaAdiylaSoylenir) {
  const std::string bas = "Güncelleme indirilemedi ya da dosya doğrulanamadı.\n\n";
  const std::string son = "\n\nProgram olduğu gibi çalışmaya devam ediyor. Daha sonra tekrar denenecek.";
  const std::pair<IndirmeHatasi, std::string> ornekler[] = {
      {IndirmeHatasi::DiskDolu, "Diskte yeterli boş yer yok."},
      {IndirmeHatasi::Durdu, "Bağlantı durdu: sunucudan uzun süredir veri gelmiyor."},
      {IndirmeHatasi::Kesildi, "Bağlantı indirmenin ortasında kesildi."},
      {IndirmeHatasi::Sertifika, "Sunucunun güvenlik sertifikası doğrulanamadı."},
      {IndirmeHatasi::Imza, "Paketin yayıncı imzası doğrulanamadı; dosya silindi."},
      {IndirmeHatasi::PaketDegil, "Sunucunun verdiği dosya bir Debian paketi (.deb) değil; indirilmedi."},
      {IndirmeHatasi::BaskaPaket,
       "İnen paket sunulan güncelleme değil; hiçbir şey kurulmadı, dosya silindi. Sunucu Morvadelin 2.0.0 sürümünü "
       "sundu; inen paket: \"morvadelin\", sürüm 1.9.0."},
  };
  for (const auto& [neden, metin] : ornekler) {
    sahte.iletiler.kutular.clear();
    istemci->neden = neden;
    istemci->ayrinti = neden == IndirmeHatasi::BaskaPaket
                           ? "Sunucu Morvadelin 2.0.0 sürümünü sundu; inen paket: \"morvadelin\", sürüm 1.9.0."
                           : "";
    istemci->indirme_sonucu = std::nullopt;
    g->guncelleme_penceresi(kunye("2.0.0"));
    tikla(dugme("İndir ve Kur", pencere()->yol()));
    ASSERT_EQ(sirali_isler.size(), 1u) << metin;
    sirali_isler.front()();
    sirali_isler.pop_front();
    sahte.zamanlama.gonderilenleri_calistir();
    ASSERT_EQ(kutular().size(), 1u) << metin;
    EXPECT_EQ(kutular()[0].metin, bas + metin + son);
    EXPECT_EQ(kutular()[0].simge, "error");
    pencere()->destroy();
  }
}

// Yayıncı anahtarı olmadan derlenmiş kopya: pencere bunu söyler, indirme düğmesi yoktur, hiçbir
// şey indirilmez; arka plan denetimi aynı sürümü bir kez gösterir, elle denetim her zaman.
TEST_F(GuncellemeGuiTest, KuramayanKopyaSoylerIndirmezSurumuArkaPlandaBirKezGosterir) {
  istemci->kurabilir = false;
  const std::string kuramaz =
      "Bu kopya güncelleme kuramaz: yayıncı anahtarı olmadan derlenmiş. Yeni sürümü eczanenizin kurulum paketiyle "
      "kurun.";
  for (int tur = 0; tur < 2; ++tur) {
    istemci->sonuclar.push_back({"yeni", kunye("2.0.0")});
    g->guncelleme_zamanlayici();
    isleri_bitir();
    if (tur == 0) {
      ASSERT_TRUE(pencere() && pencere()->var_mi());
      const std::string k = pencere()->yol();
      const std::string satir = bul("Label", kuramaz, k);
      ASSERT_FALSE(satir.empty());
      ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", satir}).metin() == "1"; }));
      // İndirme düğmesi yerleştirilmez; "Sonra" kalır.
      EXPECT_EQ(y->cagir({"winfo", "ismapped", dugme("İndir ve Kur", k)}).metin(), "0");
      EXPECT_EQ(y->cagir({"winfo", "ismapped", dugme("Sonra", k)}).metin(), "1");
      EXPECT_TRUE(sirali_isler.empty());
      pencere()->destroy();
    } else {
      EXPECT_FALSE(pencere() && pencere()->var_mi()) << "aynı sürüm ikinci kez gösterildi";
    }
  }
  EXPECT_TRUE(istemci->indirilen.empty());
  // Elle denetim sonucu yine gösterir.
  istemci->sonuclar.push_back({"yeni", kunye("2.0.0")});
  kapsula_tikla();
  isleri_bitir();
  EXPECT_TRUE(pencere() && pencere()->var_mi());
}

// .deb olmayan sunu hazırmış gibi gösterilmez: pencere nedenini söyler, "İndir ve Kur" yoktur, hiçbir
// şey indirilmez; sunu her denetimde yeniden gelir.
TEST_F(GuncellemeGuiTest, DebOlmayanSunuNedeniyleGosterilirIndirilmez) {
  const std::string metin =
      "Bu güncelleme buradan kurulamaz: sunucunun sunduğu dosya bir Debian paketi (.deb) değil, indirilmez. Yeni "
      "sürümü eczanenizin kurulum paketiyle kurun.";
  for (const char* ad : {"morvadelin_2.0.0_amd64.run", "kurulum.exe", ""}) {
    for (int tur = 0; tur < 2; ++tur) {
      istemci->sonuclar.push_back({"yeni", kunye("2.0.0", false, {{"dosya_adi", ad}})});
      g->guncelleme_zamanlayici();
      isleri_bitir();
      ASSERT_TRUE(pencere() && pencere()->var_mi()) << ad << " " << tur;
      const std::string k = pencere()->yol();
      const std::string satir = bul("Label", metin, k);
      ASSERT_FALSE(satir.empty()) << ad;
      ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", satir}).metin() == "1"; }));
      EXPECT_EQ(y->cagir({"winfo", "ismapped", dugme("İndir ve Kur", k)}).metin(), "0") << ad;
      EXPECT_EQ(y->cagir({"winfo", "ismapped", dugme("Sonra", k)}).metin(), "1") << ad;
      pencere()->destroy();
    }
  }
  EXPECT_TRUE(istemci->indirilen.empty());
  EXPECT_TRUE(sirali_isler.empty());
}

}  // namespace
}  // namespace morvadelin::update::test
