#include "capture/pano_kopyasi.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "core/metin.h"
#include "platform/sahte.h"
#include "recete_ornekleri.h"

namespace morvadelin::capture {
namespace {

using namespace std::chrono_literals;
using platform::PanoBicimi;
using platform::PanoYedegi;

constexpr platform::PencereNo kHedef = 100, kBaska = 200;

PanoYedegi kullanici_metni() { return {{"UTF8_STRING", "UTF8_STRING", 8, "TC 12345678901 ☎ 0532"}}; }
PanoYedegi sayfa_panosu(const std::string& html) { return {{"text/html", "UTF8_STRING", 8, html}}; }

// Sahte masaüstünde bir Medula penceresi (önde, imleç üstünde); Ctrl+C'de sayfayı panoya kendisi koyar.
class PanoKopyasi : public ::testing::Test {
 protected:
  void SetUp() override {
    sayfa = test::dosya("tirnakli.html");
    masaustu.pencere_ekle({kHedef, "MEDULA Eczane", "Eczanem", "eczanem", true, 4242, {0, 0, 800, 600}, {"normal"}},
                          true);
    masaustu.pencere_ekle({kBaska, "Not Defteri", "Gedit", "gedit", true, 4343, {900, 0, 300, 300}, {"normal"}});
    masaustu.etkin = kHedef;
    masaustu.imlec_yeri = platform::Imlec{400, 300, kHedef};
    pano.kopyala(kullanici_metni());
    girdi.olunca = [this](const std::string& olay) {
      if (olay == "ctrl+c" && kopyalar) pano.kopyala(sayfa_panosu(sayfa), kHedef);
    };
  }

  KopyaSonucu yakala(platform::PencereNo hedef = kHedef) {
    YakalamaOrtami o{masaustu, pano, girdi, [this](std::chrono::milliseconds ms) { uykular.push_back(ms); },
                     [] { return std::string("2025-03-14 09:26"); }};
    return sayfayi_kopyala(o, hedef);
  }

  std::size_t uyku_sayisi(std::chrono::milliseconds ms) const {
    return static_cast<std::size_t>(std::count(uykular.begin(), uykular.end(), ms));
  }

  std::string sayfa;
  bool kopyalar = true;
  platform::SahteMasaustu masaustu;
  platform::SahtePano pano;
  platform::SahteGirdi girdi;
  std::vector<std::chrono::milliseconds> uykular;
};

TEST_F(PanoKopyasi, SayfaOkunurKullanicininPanosuGeriGelir) {
  const auto s = yakala();
  ASSERT_TRUE(s.tamam) << s.mesaj;
  EXPECT_EQ(s.mesaj, "");
  EXPECT_EQ(s.recete.tc, "10000000146");
  EXPECT_EQ(s.recete.ilaclar.size(), 3u);
  EXPECT_EQ(s.recete.recete_zamani, "2025-03-14 09:26");
  // Sayfaya tıklanmaz: imlecin altındaki düğmeye ikinci kez basılmasın.
  EXPECT_EQ(girdi.olaylar, (std::vector<std::string>{"ctrl+a", "ctrl+c"}));
  EXPECT_EQ(uykular, (std::vector<std::chrono::milliseconds>{30ms, 30ms}));  // kopya ilk yoklamada görüldü
  EXPECT_EQ(pano.icerik_al(), kullanici_metni());
  EXPECT_EQ(pano.cagrilar(), (std::vector<std::string>{"yedekle", "oku:text/html", "oku:UTF8_STRING", "geri_yukle"}));
}

TEST_F(PanoKopyasi, YedekYoksaSayfaPanodaKalmaz) {
  // Boş pano da, yedeklenemeyen pano da okumadan sonra boşaltılır.
  pano.kopyala({});
  ASSERT_TRUE(yakala().tamam);
  EXPECT_TRUE(pano.icerik_al().empty());
  EXPECT_EQ(pano.cagrilar().back(), "bosalt");

  class YedeklenemeyenPano : public platform::SahtePano {
   public:
    PanoYedegi yedekle() override { return {}; }
  } yedeksiz;
  yedeksiz.kopyala(kullanici_metni());
  YakalamaOrtami o{masaustu, yedeksiz, girdi, [](auto) {}, {}};
  girdi.olunca = [&](const std::string& olay) {
    if (olay == "ctrl+c") yedeksiz.kopyala(sayfa_panosu(sayfa));
  };
  ASSERT_TRUE(sayfayi_kopyala(o, kHedef).tamam);
  EXPECT_TRUE(yedeksiz.icerik_al().empty());
}

// Kopya geldikten sonra okuma ya da geri koyma fırlatırsa hata yukarı gider, ama sayfa (hasta
// verisi) panoda kalmaz: yedek varsa kullanıcının panosu geri gelir, yoksa ya da konamazsa boşalır.
TEST_F(PanoKopyasi, OkumaFirlatsaDaSayfaPanodaKalmaz) {
  class FirlatanPano : public platform::SahtePano {
   public:
    std::string firlatan;  // "oku:text/html", "oku:UTF8_STRING", "geri_yukle"
    bool sayfa_geldi = false;
    std::optional<PanoBicimi> oku(std::string_view hedef) override {
      if (sayfa_geldi && firlatan == "oku:" + std::string(hedef)) throw std::runtime_error("pano sahibi gitti");
      return SahtePano::oku(hedef);
    }
    bool geri_yukle(const PanoYedegi& yedek) override {
      if (firlatan == "geri_yukle") throw std::runtime_error("sahiplik alınamadı");
      return SahtePano::geri_yukle(yedek);
    }
  };
  const struct {
    const char* firlatan;
    bool yedek_var;
    bool kullanicinin_panosu;  // sonunda kullanıcının metni mi, boş pano mu
    bool yakalama_firlatir;
  } ornekler[] = {
      {"oku:text/html", true, true, true},
      {"oku:UTF8_STRING", true, true, true},
      {"oku:text/html", false, false, true},
      // Geri konamayan yedek: pano boşaltılır, okunan sayfa yine reçete olur.
      {"geri_yukle", true, false, false},
  };
  for (const auto& ornek : ornekler) {
    FirlatanPano fp;
    fp.firlatan = ornek.firlatan;
    if (ornek.yedek_var) fp.kopyala(kullanici_metni());
    girdi.olunca = [&](const std::string& olay) {
      if (olay != "ctrl+c") return;
      fp.kopyala(sayfa_panosu(sayfa));
      fp.sayfa_geldi = true;
    };
    YakalamaOrtami o{masaustu, fp, girdi, [](auto) {}, {}};
    const std::string ne = std::string(ornek.firlatan) + (ornek.yedek_var ? ", yedekli" : ", yedeksiz");
    if (ornek.yakalama_firlatir)
      EXPECT_THROW(sayfayi_kopyala(o, kHedef), std::runtime_error) << ne;
    else
      EXPECT_TRUE(sayfayi_kopyala(o, kHedef).tamam) << ne;
    EXPECT_EQ(fp.icerik_al(), ornek.kullanicinin_panosu ? kullanici_metni() : PanoYedegi{}) << ne;
    EXPECT_EQ(fp.cagrilar().back(), ornek.kullanicinin_panosu ? "geri_yukle" : "bosalt") << ne;
  }
}

TEST_F(PanoKopyasi, KopyaGorunmezseKullanicininPanosuGeriKonurTekIleti) {
  kopyalar = false;
  const auto s = yakala();
  EXPECT_FALSE(s.tamam);
  EXPECT_EQ(s.mesaj, KOPYALANAMADI);
  EXPECT_EQ(uyku_sayisi(50ms), 40u);  // 40 yoklama, her birinden sonra 50 ms
  EXPECT_EQ(pano.icerik_al(), kullanici_metni());
  EXPECT_EQ(pano.cagrilar(), (std::vector<std::string>{"yedekle", "geri_yukle"}));
}

// Ctrl+C'den sonraki sahiplik duyurusu: kopya yalnızca hedefin programı panoyu alınca ya da pano
// yeni bir içerik taşıyınca gelmiştir. XWayland'in yöneticisi her X penceresine geçişte panoyu aynı
// içerikle yeniden alır: o duyuru kopya sayılıp boş ya da eski bir pano okunmamalı.
TEST_F(PanoKopyasi, KopyayiYalnizHedefinSahiplenmesiYaDaYeniIcerikGetirir) {
  // Hedefin programının gizli panosu (aynı istemci), pencere yöneticisi ve bir pano yöneticisi.
  constexpr std::uint32_t kHedefinPanosu = kHedef + 7, kYonetici = 0x00400001, kPanoYoneticisi = 0x00600001;
  const struct {
    const char* ne;
    bool yedek_sayfa;  // kullanıcının panosunda zaten bu sayfa vardı
    std::vector<std::pair<std::uint32_t, bool>> duyurular;  // sahip, sayfayı mı koyar
    std::string_view mesaj;                                  // boş: reçete alınır
  } ornekler[] = {
      {"yönetici aynı içerikle alır", false, {{kYonetici, false}}, KOPYALANAMADI},
      {"yönetici iki kez alır", false, {{kYonetici, false}, {kYonetici, false}}, KOPYALANAMADI},
      {"önce yönetici, sonra hedef kopyalar", false, {{kYonetici, false}, {kHedefinPanosu, true}}, ""},
      {"hedef panoda zaten olan sayfayı kopyalar", true, {{kHedefinPanosu, true}}, ""},
      {"başkası aynı sayfayı yeniden sunar", true, {{kYonetici, true}}, KOPYALANAMADI},
      {"pano yöneticisi kopyayı hemen devralır", false, {{kPanoYoneticisi, true}}, ""},
  };
  for (const auto& o : ornekler) {
    platform::SahtePano p;
    p.kopyala(o.yedek_sayfa ? sayfa_panosu(sayfa) : kullanici_metni(), kYonetici);
    girdi.olunca = [&](const std::string& olay) {
      if (olay != "ctrl+c") return;
      for (const auto& [sahip, sayfa_mi] : o.duyurular) {
        if (sayfa_mi)
          p.kopyala(sayfa_panosu(sayfa), sahip);
        else
          p.sahiplen(sahip);
      }
    };
    YakalamaOrtami ortam{masaustu, p, girdi, [](std::chrono::milliseconds) {}, {}};
    const auto s = sayfayi_kopyala(ortam, kHedef);
    EXPECT_EQ(s.tamam, o.mesaj.empty()) << o.ne << ": " << s.mesaj;
    EXPECT_EQ(s.mesaj, o.mesaj) << o.ne;
  }
}

// Klavye düzeninde harfin tuşu yoksa tuş gitmez ve ileti nedenini söyler; pano kullanıcınındır.
TEST_F(PanoKopyasi, HarfinTusuYoksaGonderilmezNedeniSoylenir) {
  const struct {
    std::string olmayan;
    std::vector<std::string> olaylar;
    std::string mesaj;
  } ornekler[] = {
      {"a", {}, tus_yok_iletisi('a')},
      {"c", {"ctrl+a"}, tus_yok_iletisi('c')},
  };
  for (const auto& o : ornekler) {
    platform::SahtePano p;
    p.kopyala(kullanici_metni());
    platform::SahteGirdi g;
    g.olmayan_harfler = o.olmayan;
    g.olunca = [&](const std::string& olay) {
      if (olay == "ctrl+c") p.kopyala(sayfa_panosu(sayfa));
    };
    YakalamaOrtami ortam{masaustu, p, g, [](std::chrono::milliseconds) {}, {}};
    const auto s = sayfayi_kopyala(ortam, kHedef);
    EXPECT_FALSE(s.tamam) << o.olmayan;
    EXPECT_EQ(s.mesaj, o.mesaj);
    EXPECT_EQ(g.olaylar, o.olaylar);
    EXPECT_EQ(p.icerik_al(), kullanici_metni());
    EXPECT_EQ(p.cagrilar(), (std::vector<std::string>{"yedekle"})) << o.olmayan;
  }
  EXPECT_EQ(tus_yok_iletisi('c'),
            "Etkin klavye düzeninde C harfi yok; sayfaya Ctrl+C gönderilmedi. Klavyeyi Türkçe Q, Türkçe F ya da "
            "İngilizce düzene alıp yeniden deneyin.");
}

TEST_F(PanoKopyasi, KirkinciYoklamadaGorulenKopyaSayilirSonrakiSayilmaz) {
  for (const auto& [uyku, tamam] : {std::pair{39, true}, std::pair{40, false}}) {
    kopyalar = false;
    uykular.clear();
    int n = 0;
    // n'inci 50 ms'lik uykunun içinde kopya olur: 39'uncusunda olanı 40. okuma görür.
    YakalamaOrtami o{masaustu, pano, girdi,
                     [&, uyku = uyku](std::chrono::milliseconds ms) {
                       if (ms == 50ms && ++n == uyku) pano.kopyala(sayfa_panosu(sayfa));
                     },
                     {}};
    EXPECT_EQ(sayfayi_kopyala(o, kHedef).tamam, tamam) << uyku;
  }
}

TEST_F(PanoKopyasi, KisaSayfaVeIlacsizSayfa) {
  const struct {
    std::string sayfa;
    std::string_view mesaj;
  } ornekler[] = {
      {"", SAYFA_OKUNAMADI},
      {std::string(499, 'x'), SAYFA_OKUNAMADI},
      // Karakter sayılır, bayt değil: 499 "ş" 998 bayttır ama yine kısadır.
      {[] { std::string s; for (int i = 0; i < 499; ++i) s += "ş"; return s; }(), SAYFA_OKUNAMADI},
      {std::string(500, 'x'), ILAC_BULUNAMADI},
  };
  for (const auto& o : ornekler) {
    sayfa = o.sayfa;
    pano.kopyala(kullanici_metni());
    const auto s = yakala();
    EXPECT_FALSE(s.tamam);
    EXPECT_EQ(s.mesaj, o.mesaj) << core::uzunluk(o.sayfa);
    EXPECT_EQ(pano.icerik_al(), kullanici_metni());  // ileti gelmeden pano geri konmuş
  }
}

TEST_F(PanoKopyasi, UcbirimeMasaustuneRihtimaTusGitmez) {
  const struct {
    std::string sinif, ornek;
    std::vector<std::string> turler;
  } ornekler[] = {
      {"XTerm", "xterm", {"normal"}},
      {"Gnome-terminal", "gnome-terminal-server", {"normal"}},
      {"st-256color", "st-256color", {"normal"}},
      {"URxvt", "urxvt", {}},
      {"Alacritty", "Alacritty", {}},
      {"kitty", "kitty", {}},
      {"Nautilus", "nautilus", {"desktop"}},
      {"Xfce4-panel", "xfce4-panel", {"dock"}},
      {"Dunst", "dunst", {"notification", "utility"}},
      {"Eczanem", "eczanem", {"utility", "dock"}},
  };
  for (const auto& o : ornekler) {
    platform::YabanciPencere p{kHedef, "Medula", o.sinif, o.ornek, true, 4242, {0, 0, 800, 600}, o.turler};
    masaustu.yabancilar = {p};
    EXPECT_TRUE(tus_gonderilmez(p)) << o.sinif;
    const auto s = yakala();
    EXPECT_FALSE(s.tamam) << o.sinif;
    EXPECT_EQ(s.mesaj, SAYFA_OKUNAMADI) << o.sinif;
  }
  EXPECT_TRUE(girdi.olaylar.empty());
  EXPECT_TRUE(pano.cagrilar().empty());  // pano da hiç açılmadı
  // Adında "st" geçen ama uçbirim olmayanlar engellenmez.
  for (const std::string ad : {"Steam", "stellarium", "Eczanem", "kittycat"})
    EXPECT_FALSE(tus_gonderilmez({kHedef, "", ad, ad, true, 0, {}, {"normal"}})) << ad;
}

TEST_F(PanoKopyasi, TuslarYalnizDenetlenenPencereye) {
  // Hedef öne gelmedi: hiçbir şey gönderilmez, pano açılmaz.
  masaustu.etkin = kBaska;
  EXPECT_EQ(yakala().mesaj, SAYFA_OKUNAMADI);
  EXPECT_EQ(uyku_sayisi(50ms), 10u);
  EXPECT_TRUE(girdi.olaylar.empty());

  // Kapanmış pencere ve bu programın kendi penceresi.
  EXPECT_EQ(yakala(999).mesaj, SAYFA_OKUNAMADI);
  masaustu.yabancilar[1].pid = ::getpid();
  masaustu.etkin = kHedef;
  EXPECT_EQ(yakala(kHedef).mesaj, SAYFA_OKUNAMADI);
  masaustu.yabancilar[1].pid = 4242;
  EXPECT_TRUE(girdi.olaylar.empty());

  // Ctrl+A'dan sonra kullanıcı başka pencereye geçti: Ctrl+C ona gitmez, pano olduğu gibi kalır.
  girdi.olunca = [&](const std::string& olay) {
    if (olay == "ctrl+a") masaustu.etkin = kBaska;
  };
  EXPECT_EQ(yakala().mesaj, SAYFA_OKUNAMADI);
  EXPECT_EQ(girdi.olaylar, (std::vector<std::string>{"ctrl+a"}));
  EXPECT_EQ(pano.icerik_al(), kullanici_metni());
}

TEST_F(PanoKopyasi, GercekTarayicilarinPanolariylaIletiler) {
  // Chromium ve Firefox ESR'ın gerçek kopyaları: iletinin adı gerçek nedeni söylemeli.
  const auto pano_dosyasi = [](const std::string& ad) {
    PanoYedegi p{{"UTF8_STRING", "UTF8_STRING", 8, test::dosya("tarayici/" + ad + ".txt")}};
    if (const std::string h = test::dosya("tarayici/" + ad + ".html"); !h.empty())
      p.insert(p.begin(), {"text/html", "text/html", 8, h});
    return p;
  };
  const struct {
    const char* ne;
    PanoYedegi kopya;
    std::string_view mesaj;  // boş: başarılı
  } ornekler[] = {
      {"chromium, kaydedilmiş sayfa", pano_dosyasi("tirnakli.chromium"), ""},
      {"firefox, kaydedilmiş sayfa", pano_dosyasi("tirnakli.firefox-esr"), ""},
      {"chromium, kutulara yazılmış", pano_dosyasi("yazilmis.chromium"), KAYDEDILMEMIS},
      // Firefox'un düz metni kutuları göstermez: fark anlaşılamaz, yeni bir şey söylenmez.
      {"firefox, kutulara yazılmış", pano_dosyasi("yazilmis.firefox-esr"), ""},
      {"chromium, reçete çerçevede", pano_dosyasi("cerceve.chromium"), CERCEVEDE},
      {"firefox, reçete çerçevede", pano_dosyasi("cerceve.firefox-esr"), CERCEVEDE},
      // Odak bir yazı kutusundaydı: Ctrl+A yalnız onu seçti, panoya HTML gelmedi.
      {"yalnız metin", {{"UTF8_STRING", "UTF8_STRING", 8, "12345"}}, YALNIZ_METIN},
      {"hiçbir şey", {{"UTF8_STRING", "UTF8_STRING", 8, "  "}}, SAYFA_OKUNAMADI},
  };
  for (const auto& o : ornekler) {
    pano.kopyala(kullanici_metni());
    girdi.olunca = [&](const std::string& olay) {
      if (olay == "ctrl+c") pano.kopyala(o.kopya);
    };
    const auto s = yakala();
    EXPECT_EQ(s.tamam, o.mesaj.empty()) << o.ne;
    EXPECT_EQ(s.mesaj, o.mesaj) << o.ne;
    EXPECT_EQ(pano.icerik_al(), kullanici_metni()) << o.ne;
  }
}

TEST_F(PanoKopyasi, AyniAndaIkinciYakalamaBeklemedenMesgul) {
  std::mutex m;
  std::condition_variable k;
  bool basladi = false, birak = false;
  // İlk yakalama Ctrl+A'da, test bırakana dek bekler.
  girdi.olunca = [&](const std::string& olay) {
    if (olay == "ctrl+c") pano.kopyala(sayfa_panosu(sayfa));
    if (olay != "ctrl+a") return;
    std::unique_lock l(m);
    basladi = true;
    k.notify_all();
    k.wait(l, [&] { return birak; });
  };
  auto ilk = std::async(std::launch::async, [&] { return yakala(); });
  {
    std::unique_lock l(m);
    k.wait(l, [&] { return basladi; });
  }
  platform::SahteMasaustu m2;
  m2.pencere_ekle({kHedef, "MEDULA", "Eczanem", "eczanem", true, 4242, {0, 0, 800, 600}, {}}, true);
  platform::SahtePano p2;
  platform::SahteGirdi g2;
  YakalamaOrtami o2{m2, p2, g2, [](auto) {}, {}};
  const auto ikinci = sayfayi_kopyala(o2, kHedef);
  EXPECT_TRUE(ikinci.mesgul);
  EXPECT_FALSE(ikinci.tamam);
  EXPECT_EQ(ikinci.mesaj, "");
  EXPECT_TRUE(g2.olaylar.empty());
  EXPECT_TRUE(p2.cagrilar().empty());
  {
    std::lock_guard l(m);
    birak = true;
  }
  k.notify_all();
  EXPECT_TRUE(ilk.get().tamam);
  // Kilit bırakıldı: sonraki yakalama çalışır.
  g2.olunca = [&](const std::string& olay) {
    if (olay == "ctrl+c") p2.kopyala(sayfa_panosu(sayfa));
  };
  EXPECT_TRUE(sayfayi_kopyala(o2, kHedef).tamam);
}

}  // namespace
}  // namespace morvadelin::capture
