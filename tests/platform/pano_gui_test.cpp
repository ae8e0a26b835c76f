// X11 panosu, XTest ve masaüstü, gerçek bir X sunucusunda ve ayrı süreçteki yabancı pencerelerle
// (wish). Her test süreci kendi Xvfb'sini ve openbox'ını açar.
// gtest, Xlib'in None/Bool gibi makrolarından önce gelmeli.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "destek/ekran.h"
#include "destek/gecici.h"
#include "destek/yabanci_pencere.h"
#include "platform/x11.h"

namespace morvadelin::platform {
namespace {

using Saat = std::chrono::steady_clock;
using test::YabanciPencereSureci;

bool bekle(const std::function<bool()>& kosul, std::chrono::seconds sure = std::chrono::seconds(20)) {
  return morvadelin::test::yokla(kosul, sure);
}

// Türkçe harfli, birkaç yüz KB'lık metin.
std::string uzun_metin(std::size_t en_az, std::string_view tohum) {
  std::string s;
  for (int i = 0; s.size() < en_az; ++i) s += std::string(tohum) + " " + std::to_string(i) + " ğüşıöç İĞÜŞÖÇ\n";
  return s;
}

class PanoX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(morvadelin::test::OzelEkran::surec(true).hazir()) << "Xvfb başlatılamadı";
    if (std::system("command -v wish8.6 >/dev/null 2>&1") != 0) GTEST_SKIP() << "wish8.6 yok";
    masaustu = x11_masaustu();
    pano = x11_pano();
    girdi = x11_girdi();
    ASSERT_NE(masaustu, nullptr);
    ASSERT_NE(pano, nullptr);
    ASSERT_NE(girdi, nullptr);
  }

  // Başlığıyla bilinen pencere; gelmezse 0.
  PencereNo pencere_bul(const std::string& baslik) {
    PencereNo no = 0;
    bekle([&] {
      for (const auto& p : masaustu->pencereler())
        if (p.baslik == baslik) no = p.no;
      return no != 0;
    });
    return no;
  }

  std::string dosyaya(const std::string& ad, const std::string& icerik) {
    const auto yol = klasor.yol() / ad;
    std::ofstream(yol, std::ios::binary) << icerik;
    return yol.string();
  }

  morvadelin::test::GeciciKlasor klasor;
  std::unique_ptr<Masaustu> masaustu;
  std::unique_ptr<Pano> pano;
  std::unique_ptr<Girdi> girdi;
};

TEST_F(PanoX11, BuyukSayfaButunGelirSayacHerKopyadaArtar) {
  YabanciPencereSureci medula("MEDULA Eczane");
  ASSERT_TRUE(medula.hazir());
  // 300 KB'tan büyük sayfa: sahibi parça parça (INCR) gönderir.
  const std::string sayfa = "<html><body>" + uzun_metin(300'000, "<p>Reçete") + "</body></html>";
  ASSERT_TRUE(medula.komut("sayfa " + dosyaya("sayfa.html", sayfa)));

  const auto ilk = pano->sira_no();
  ASSERT_TRUE(medula.komut("kopyala"));
  ASSERT_TRUE(bekle([&] { return pano->sira_no() != ilk; }));
  const std::string okunan = pano->html();
  EXPECT_EQ(okunan.size(), sayfa.size());
  EXPECT_TRUE(okunan == sayfa);

  // Aynı sahibin ikinci kopyası da sayacı ilerletir.
  const auto ikinci = pano->sira_no();
  ASSERT_TRUE(medula.komut("kopyala"));
  EXPECT_TRUE(bekle([&] { return pano->sira_no() != ikinci; }));

  // Sahibi giderse pano boşalır: bu da bir değişimdir.
  const auto ucuncu = pano->sira_no();
  medula.kapat();
  EXPECT_TRUE(bekle([&] { return pano->sira_no() != ucuncu; }));
  EXPECT_EQ(pano->html(), "");
  EXPECT_TRUE(pano->yedekle().empty());
}

TEST_F(PanoX11, YedekGeriYuklenirYabanciOkuyucuAyniBaytlariAlir) {
  YabanciPencereSureci kullanici("Not Defteri", "gedit");
  YabanciPencereSureci medula("MEDULA Eczane");
  ASSERT_TRUE(kullanici.hazir());
  ASSERT_TRUE(medula.hazir());
  // Kullanıcının kopyası büyük ve Türkçe: hem okurken hem sunarken parça parça gider.
  const std::string metin = uzun_metin(400'000, "TC 10000000146 tel 0532 000 00 00");
  const auto once = pano->sira_no();
  ASSERT_EQ(kullanici.komut("koy " + test::onaltilik(metin)), "tamam");
  ASSERT_TRUE(bekle([&] { return pano->sira_no() != once; }));

  const PanoYedegi yedek = pano->yedekle();
  const auto utf8 = std::find_if(yedek.begin(), yedek.end(), [](const PanoBicimi& b) { return b.hedef == "UTF8_STRING"; });
  ASSERT_NE(utf8, yedek.end());
  EXPECT_TRUE(utf8->veri == metin);
  for (const auto& b : yedek) EXPECT_NE(b.hedef, "TARGETS");

  // Medula sayfası panoya gelir, sonra yedek geri konur: başka bir program aynı baytları okur.
  ASSERT_TRUE(medula.komut("sayfa " + dosyaya("s.html", "<p>MEDULA</p>")));
  ASSERT_TRUE(medula.komut("kopyala"));
  ASSERT_TRUE(bekle([&] { return pano->html() == "<p>MEDULA</p>"; }));
  ASSERT_TRUE(pano->geri_yukle(yedek));
  EXPECT_EQ(kullanici.komut("oku UTF8_STRING", std::chrono::seconds(60)), "veri " + test::onaltilik(metin));
  EXPECT_EQ(medula.komut("oku text/html"), "yok");
  EXPECT_TRUE(pano->metin() == metin);

  // Boşaltılan panoda yapıştıracak bir şey kalmaz.
  ASSERT_TRUE(pano->bosalt());
  EXPECT_EQ(kullanici.komut("oku UTF8_STRING"), "yok");
  EXPECT_FALSE(pano->geri_yukle({}));
}

TEST_F(PanoX11, BicimlerVeUtf16SayfaBaskaSahiptenOkunur) {
  // Başka bir programın panosu: resim ve UTF-16 sayfa; ikisi de aynen saklanır.
  auto sahip = x11_pano();
  ASSERT_NE(sahip, nullptr);
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("<\0p\0>\0\x5F\x01\0\0", 10);  // "<p>ş\0"
  const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  const PanoYedegi verilen = {{"text/html", "text/html", 8, utf16}, {"image/png", "image/png", 8, png},
                              {"UTF8_STRING", "UTF8_STRING", 8, "düz"}};
  const auto once = pano->sira_no();
  ASSERT_TRUE(sahip->geri_yukle(verilen));
  ASSERT_TRUE(bekle([&] { return pano->sira_no() != once; }));
  EXPECT_EQ(pano->html(), std::string("<p>ş\0", 6));
  EXPECT_EQ(pano->yedekle(), verilen);
}

TEST_F(PanoX11, OkurkenKapananAliciServisiDurdurmaz) {
  // Panoyu biz tutarken bir program dönüşüm isteyip penceresini kapatır (büyük veride parça
  // parça aktarımın ortasında da): yazdığımız özellik BadWindow döner, süreç sürer.
  ASSERT_TRUE(pano->geri_yukle({{"UTF8_STRING", "UTF8_STRING", 8, uzun_metin(600'000, "büyük")},
                                {"text/plain", "UTF8_STRING", 8, "küçük"}}));
  xcb_connection_t* c = xcb_connect(std::getenv("DISPLAY"), nullptr);
  ASSERT_FALSE(xcb_connection_has_error(c));
  const xcb_window_t kok = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  auto atom = [&](const char* ad) {
    auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(ad), ad), nullptr);
    const xcb_atom_t a = r->atom;
    std::free(r);
    return a;
  };
  const xcb_atom_t pano_atomu = atom("CLIPBOARD"), ozellik = atom("DENEME");
  for (const char* hedef : {"text/plain", "UTF8_STRING", "UTF8_STRING"}) {
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t maske = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, kok, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &maske);
    xcb_convert_selection(c, w, pano_atomu, atom(hedef), ozellik, XCB_CURRENT_TIME);
    xcb_destroy_window(c, w);
    xcb_flush(c);
  }
  xcb_disconnect(c);
  // Servis sonraki isteklere cevap verir (istekler sırayla işlenir: öncekiler geçildi).
  auto okuyucu = x11_pano();
  EXPECT_EQ(okuyucu->oku("text/plain").value_or(PanoBicimi{}).veri, "küçük");
  EXPECT_EQ(okuyucu->metin().size(), uzun_metin(600'000, "büyük").size());
}

// Panoyu alan, hangi programın (X bağlantısının) penceresiyse onun sayılır: Tk panoyu kendi gizli
// penceresiyle alır, sorulan ise programın ana penceresidir.
TEST_F(PanoX11, SahiplenmeAlaninProgramininPencereleriyleEslesir) {
  YabanciPencereSureci medula("MEDULA Sahip"), defter("Not Defteri Sahip", "gedit");
  ASSERT_TRUE(medula.hazir() && defter.hazir());
  const PencereNo m = pencere_bul("MEDULA Sahip"), d = pencere_bul("Not Defteri Sahip");
  ASSERT_NE(m, 0u);
  ASSERT_NE(d, 0u);
  const auto once = pano->sira_no();
  ASSERT_EQ(defter.komut("koy " + morvadelin::test::onaltilik("defterin metni")), "tamam");
  ASSERT_TRUE(bekle([&] { return pano->sira_no() != once; }));
  EXPECT_TRUE(pano->sahiplendi_mi(once, d));
  EXPECT_FALSE(pano->sahiplendi_mi(once, m));
  const auto ikinci = pano->sira_no();
  EXPECT_FALSE(pano->sahiplendi_mi(ikinci, d));  // sonraki duyuru yok
  ASSERT_TRUE(medula.komut("kopyala"));
  // Kopya önce panoyu boşaltır, sonra alır: iki duyuru; sahiplenme ikincisiyle gelir.
  EXPECT_TRUE(bekle([&] { return pano->sahiplendi_mi(ikinci, m); }));
  EXPECT_FALSE(pano->sahiplendi_mi(ikinci, d));
  EXPECT_TRUE(pano->sahiplendi_mi(once, d));  // eski duyuru da tutulur
  // Bizim geri koymamız hiçbir yabancı programın sahiplenmesi değildir.
  const auto ucuncu = pano->sira_no();
  ASSERT_TRUE(pano->geri_yukle({{"UTF8_STRING", "UTF8_STRING", 8, "yedek"}}));
  ASSERT_TRUE(bekle([&] { return pano->sira_no() != ucuncu; }));
  EXPECT_FALSE(pano->sahiplendi_mi(ucuncu, m));
  EXPECT_FALSE(pano->sahiplendi_mi(ucuncu, d));
}

TEST_F(PanoX11, XTestTuslariVeTikOdaktakiPencereye) {
  YabanciPencereSureci medula("MEDULA Tuş");
  ASSERT_TRUE(medula.hazir());
  const PencereNo w = pencere_bul("MEDULA Tuş");
  ASSERT_NE(w, 0u);
  ASSERT_TRUE(bekle([&] {
    masaustu->one_al(w);
    return masaustu->etkin_pencere() == w;
  }));
  ASSERT_TRUE(girdi->ctrl_ile("a"));
  EXPECT_TRUE(medula.satir_bekle("hepsi"));
  ASSERT_TRUE(girdi->ctrl_ile("C"));  // büyük harf de küçük harfin tuşuyla, Shift'siz gider
  EXPECT_TRUE(medula.satir_bekle("kopyalandi"));

  // İmleç pencerenin üstünde: imleç altındaki istemci odur, tık ona gider.
  const auto bilgi = masaustu->pencere_bilgisi(w);
  ASSERT_TRUE(bilgi);
  EXPECT_EQ(bilgi->alan.w, 500);
  EXPECT_EQ(bilgi->alan.h, 400);
  EXPECT_EQ(bilgi->pid, medula.pid());  // Tk _NET_WM_PID yazmaz: süreç X sunucusundan
  EXPECT_EQ(bilgi->sinif_ornegi, "eczanem");
  xcb_connection_t* c = xcb_connect(std::getenv("DISPLAY"), nullptr);
  const xcb_window_t kok = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_warp_pointer(c, XCB_NONE, kok, 0, 0, 0, 0, static_cast<int16_t>(bilgi->alan.x + 100),
                   static_cast<int16_t>(bilgi->alan.y + 100));
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
  const auto i = masaustu->imlec();
  ASSERT_TRUE(i);
  EXPECT_EQ(i->pencere, w);
  EXPECT_EQ(i->x, bilgi->alan.x + 100);
  ASSERT_TRUE(girdi->tikla());
  EXPECT_TRUE(medula.satir_bekle("tik"));
}

TEST_F(PanoX11, OkunurkenKapananPencerelerBirSeyBozmaz) {
  YabanciPencereSureci calkalayan("Çalkalayan");
  ASSERT_TRUE(calkalayan.hazir());
  const PencereNo sabit = pencere_bul("Çalkalayan");
  ASSERT_NE(sabit, 0u);
  // Yabancı süreç üst pencereleri açıp kapatırken liste, alt pencereler, bilgi, odak ve imleç okunur.
  std::atomic<bool> bitti = false;
  std::thread t([&] {
    calkalayan.komut("pencereler 400", std::chrono::seconds(120));
    bitti = true;
  });
  int tur = 0;
  while (!bitti) {
    for (const auto& p : masaustu->pencereler()) {
      masaustu->alt_pencereler(p.no);
      masaustu->pencere_bilgisi(p.no);
    }
    masaustu->etkin_pencere();
    masaustu->imlec();
    ++tur;
  }
  t.join();
  EXPECT_GT(tur, 0);
  // Sabit pencere ve altları hâlâ okunur.
  EXPECT_TRUE(masaustu->pencere_bilgisi(sabit));
  EXPECT_FALSE(masaustu->alt_pencereler(sabit).empty());
}

}  // namespace
}  // namespace morvadelin::platform
