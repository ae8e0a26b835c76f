// Programın bütün pencereleri, kartları ve diyalogları tek tabloda (app/pencere_tablosu.h): her biri
// üç ana pencere boyunda ve iki temada açılır; kullanıcının dokunduğu her öğe görünür, penceresinin ve
// ekranın içinde, listeleri en az üç satırlık, satırın adları kesimlerine dek okunur olmalı. Uygulama nesnesi gerçeğidir (bölümler, oturum, veritabanı); pencereler kullanıcının
// bastığı düğmelerden açılır. 1366 x 768 görüntüleri test çıktısına.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/morvadelin.h"
#include "app/pencere_tablosu.h"
#include "capture/recete.h"
#include "core/ayar.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "data/ayar_deposu.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/ekran.h"
#include "destek/gui_test.h"
#include "directory/etiketler.h"
#include "directory/rehber.h"
#include "hold/benzerlik.h"
#include "platform/sahte_yazici.h"
#include "platform/x11.h"
#include "print/ileti.h"
#include "print/onizleme.h"
#include "print/yazici_secici.h"
#include "tk/pencere_kimligi.h"
#include "ui/ileti_kutusu.h"
#include "ui/kart.h"
#include "ui/okutma_reddi.h"
#include "ui/onay.h"
#include "ui/pencere.h"
#include "ui/sayi_sorusu.h"
#include "ui/tema.h"
#include "users/kullanici.h"

// Xlib'in makroları (None, Status, True) yukarıdaki başlıklara karışmasın: en sonda.
#include <X11/Xlib.h>

namespace morvadelin::app {
namespace {

using tk::Obj;

// Sayfalar ana pencerenin gövdesinde üst üste durur; Tab yalnızca öndeki sayfanın öğelerinde (ve yan
// menüde) dolaşır: arkadaki sayfanın düğmesi odak almaz, Boşluk onun seçtiği kayıtta bir iş açmaz.
TEST_F(PencerelerTest, TabYalnizcaOndekiSayfadaDolasir) {
  hazirla("acik", 1366, 768);
  const std::vector<std::string> anahtarlar = {"ana", "aski", "siparis", "gorevler", "rehber", "katalog", "yedek", "ayarlar"};
  // İlk turda sayfalar kurulur; ikinci turda hepsi üst üste dururken sınanır.
  for (const auto& k : anahtarlar) sayfa(k);
  int gezilen = 0;
  for (const auto& k : anahtarlar) {
    SCOPED_TRACE(k);
    const std::string kok = sayfa(k);
    ASSERT_FALSE(kok.empty());
    std::string w = kok;
    std::set<std::string> gorulen;
    int sayfada = 0;
    for (int i = 0; i < 600; ++i) {
      w = y->cagir({"tk_focusNext", w}).metin();
      if (w.empty() || !gorulen.insert(w).second) break;
      const auto s = m->ana().ae_sayfasi(w);
      if (!s) continue;
      ++sayfada;
      EXPECT_EQ(*s, k) << "Tab arkadaki sayfanın öğesine geçti: " << w;
    }
    EXPECT_GT(sayfada, 0) << "Tab öndeki sayfaya hiç girmedi";
    gezilen += sayfada;
  }
  std::cout << "Tab: " << gezilen << " sayfa öğesi gezildi\n";
}

// Her ekran (boy ve tema) kendi sınamasında: altmış pencereyi altı ekranda tek süreçte açmak yüklü
// makinede testin süresini aşıyordu.
class PencereEkraniTest : public PencerelerTest, public ::testing::WithParamInterface<test::PencereEkrani> {};

TEST_P(PencereEkraniTest, HerPencereKullanilir) {
  const std::vector<test::PencereAcici> tablo = pencere_tablosu();
  std::cout << "Pencere tablosu: " << tablo.size() << " pencere\n";
  // Pencereler ancak ana pencere bu boya gelince sınanır (yüklü makinede saniyeler sürebilir).
  pencereleri_sina(
      tablo,
      [&](const std::string& tema, int w, int h) {
        // Koyu tema açık temadan geçilerek: tema geçişinde yeniden kurulan ana ekran sınanır.
        if (tema != "acik") {
          hazirla("acik", w, h, 60000);
          ASSERT_TRUE(boyunda) << "ana pencere " << w << "x" << h << "+0+0 olmadı: "
                               << y->cagir({"wm", "geometry", "."}).metin();
        }
        hazirla(tema, w, h, 60000);
        ASSERT_TRUE(boyunda) << "ana pencere " << w << "x" << h << "+0+0 olmadı: "
                             << y->cagir({"wm", "geometry", "."}).metin();
      },
      "pencere", {GetParam()});
}

INSTANTIATE_TEST_SUITE_P(HerEkran, PencereEkraniTest, ::testing::ValuesIn(test::pencere_ekranlari()),
                         [](const ::testing::TestParamInfo<test::PencereEkrani>& b) {
                           return std::to_string(b.param.w) + "x" + std::to_string(b.param.h) + "_" + b.param.tema;
                         });

// Gerçek tuşlarla (XTest, openbox) programın her kartı: açılınca odak kartın içinde; arkadaki
// sayfanın öğesi odağı kodla alsa da okutulan kod ve Enter arkaya ulaşmaz (kartın alanına düşer ya da
// kartta reddedilir); yazılmış kartta Escape sorar ("Hayır" varsayılan, kart açık kalır).
class KartKlavyesiTest : public PencerelerTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }

  // Açılan her ileti kutusu (programın, kendi döngüsünde) bir kez kaydedilir ve gerçek Enter'la
  // varsayılanı seçilir. Nesne gidince yoklama durur (sınama yarıda düşse de yerellere dokunmaz).
  // a kendi döngüsünde bekleyen bir soru açar (ac soru kapanana dek dönmez): 20 ms'de bir açılan kök
  // bak'a verilir, bak onu sınayıp kapatınca true döner ve yoklama biter; ac dönünce döner. Bekleyen
  // zamanlayıcı ac döndükten sonra da çalışabilir: yalnızca paylaşılan bayrağa bakar, yerellere dokunmaz.
  void kipliyken_sina(const test::PencereAcici& a, const std::function<bool(const std::string& kok)>& bak) {
    const auto dondu = std::make_shared<bool>(false);
    std::function<void()> yokla = [&] {
      if (bak(a.kipli_kok())) return;
      y->after(20, [&, dondu] {
        if (!*dondu) yokla();
      });
    };
    y->after(20, [&, dondu] {
      if (!*dondu) yokla();
    });
    a.ac();
    *dondu = true;
  }

  // birak: sınamanın kendisinin yanıtlayacağı kutu; yoklama ona basmaz.
  struct KutuYoklamasi {
    std::shared_ptr<bool> dur;
    std::shared_ptr<std::string> birakilan;
    KutuYoklamasi(std::shared_ptr<bool> d, std::shared_ptr<std::string> b) : dur(std::move(d)), birakilan(std::move(b)) {}
    KutuYoklamasi(const KutuYoklamasi&) = delete;
    ~KutuYoklamasi() { *dur = true; }
    void birak(const std::string& kok) const { *birakilan = kok; }
  };
  KutuYoklamasi kutulari_yanitla(std::vector<std::string>& sorulanlar) {
    auto dur = std::make_shared<bool>(false);
    auto d = std::make_shared<KutuDurumu>();
    d->birakilan = std::make_shared<std::string>();
    y->after(40, [this, dur, d, s = &sorulanlar] { kutu_yokla(dur, d, *s); });
    return KutuYoklamasi{dur, d->birakilan};
  }

 private:
  struct KutuDurumu {
    std::string basilan;  // her kutuya bir kez basılır: art arda açılan iki kutu arasında yoklama çalışmasa da
    // Kutunun klavyeyi art arda kaç yoklamadır tuttuğu: pencere yöneticisi odağı eşlemeden sonra bir
    // kez daha değiştirebilir, Enter ancak odak kutuda durulunca basılır.
    int odakta = 0;
    std::shared_ptr<std::string> birakilan;
  };
  void kutu_yokla(const std::shared_ptr<bool>& dur, const std::shared_ptr<KutuDurumu>& d,
                  std::vector<std::string>& sorulanlar) {
    if (*dur) return;
    const std::string k = kutu_kok();
    const bool acik = !k.empty() && k != *d->birakilan && tk::Widget(*y, k).winfo_ismapped();
    const bool klavyede = acik && y->cagir({"focus"}).metin().rfind(k, 0) == 0 && test::x_odagi_icinde(*y, k);
    d->odakta = klavyede ? d->odakta + 1 : 0;
    if (acik && k != d->basilan && !klavyede) {
      // Kutu klavyeyi henüz almadıysa verilir: Enter ona gitsin. Tk'nin odağı kutuda olsa da
      // sunucununki (pencere yöneticisi geç verir) henüz değilse Enter başka pencereye düşerdi.
      y->cagir({"focus", "-force", k});
    } else if (acik && k != d->basilan && d->odakta >= 3 && ui::soru_yanit_alir(*y, k)) {
      d->basilan = k;
      const std::string yazi = bul([&](const std::string& w) { return sinif(w) == "Label"; }, k);
      sorulanlar.push_back(y->cagir({"wm", "title", k}).metin() + ": " + (yazi.empty() ? "" : secenek(yazi, "-text")));
      // Asılı kalırsa günlük hangi kutuda kaldığını söylesin.
      std::cerr << "kutu: " << k << " | " << sorulanlar.back() << std::endl;
      test::gercek_tus("Return");
    }
    y->after(40, [this, dur, d, s = &sorulanlar] { kutu_yokla(dur, d, *s); });
  }
};

TEST_F(KartKlavyesiTest, HerKartKlavyeyiTutarOkutmaArkayaUlasmaz) {
  hazirla("acik", 1366, 768);
  std::vector<std::string> sorulanlar;
  const auto yoklama = kutulari_yanitla(sorulanlar);
  const std::string KOD = "8K7M2PX";
  int sinanan = 0, sorulan = 0;
  // Açık kartın sınaması; kendi döngüsünde bekleyen kartta o döngünün içinden çağrılır.
  auto sina_kart = [&](const test::PencereAcici& a, const std::string& kok) {
    auto k = m->uyg().ic_pencereler.back();
    ++sinanan;
    auto odak = [&] { return y->cagir({"focus"}).metin(); };
    // Odak kartın bir öğesinde; basılacak alanı ve düğmesi olmayan kartta (yalnız "Kapat") kartın kendisinde.
    auto kartta = [&] {
      const std::string f = odak();
      return f.rfind(kok + ".", 0) == 0 || (f == kok && k->ilk_alan().empty() && k->varsayilan().empty());
    };
    EXPECT_TRUE(bekle([&] { return k->widget().winfo_ismapped() && kartta(); })) << "odak kartta değil: " << odak();
    // Soru kartı ilk beklemesinde tuş almaz: okutma bekleme geçince.
    if (ui::soru_beklemesi_var(*y, kok)) {
      EXPECT_TRUE(bekle([&] { return ui::soru_yanit_alir(*y, kok); }, 10000));
    }
    // Açılışta klavye ilk alanda; alansız kartta varsayılan düğmede. Not düzenleyicisi metin
    // alanında açılır: yazılan ya da okutulan her şey doğrudan nota düşer.
    if (const std::string ad(a.ad); ad.ends_with("Yeni Not") || ad == "Hızlı Not") {
      EXPECT_EQ(sinif(odak()), "Text") << "not düzenleyicisinde klavye metin alanında değil: " << odak();
    } else if (const std::string ilk = k->ilk_alan(); !ilk.empty()) {
      EXPECT_EQ(odak(), ilk) << "klavye ilk alanda değil";
    } else if (const std::string v = k->varsayilan(); !v.empty()) {
      EXPECT_EQ(odak(), v) << "klavye varsayılan düğmede değil";
    }
    // Arkadaki sayfanın yazıları ve bir okutma kutusu; okutma kutusu odağı kodla alır.
    auto arkadakiler = [&] {
      std::string iz;
      for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
        if (c != kok && sinif(c) != "Toplevel") iz += ui::yazilanlar(*y, c);
      return iz;
    };
    const tk::Widget okutma = tk::Widget::olustur(*y, "entry", tk::Widget::kok(*y));
    okutma.place({{"-x", 0}, {"-y", 0}, {"-width", 120}});
    int teslim = 0;
    okutma.bagla("<Return>", [&](const tk::Olay&) {
      ++teslim;
      return tk::Sonuc::Kes;
    });
    y->guncelle();
    const std::string once = arkadakiler();
    const std::string alan = k->ilk_alan();
    okutma.focus_set();
    sorulanlar.clear();
    ASSERT_TRUE(test::gercek_okut(KOD));
    auto koda_dustu = [&] {
      return !k->var_mi() || k->ret_satiri_gorunur() ||
             (!alan.empty() && tk::Widget(*y, alan).winfo_exists() && ui::yazilanlar(*y, kok).find(KOD) != std::string::npos);
    };
    // Yedi tuş ve Enter gerçek sunucudan geçer: yüklü makinede saniyeler sürebilir.
    EXPECT_TRUE(bekle(koda_dustu, 20000)) << "kod ne kartın alanına düştü ne reddedildi";
    olaylari_isle();
    if (alan.empty() && k->var_mi()) {
      EXPECT_TRUE(k->ret_satiri_gorunur());
      if (a.ad == std::string("Askıya Al (açıklama kartı)")) goruntu("kart_okutma_reddi", kok);
    }
    EXPECT_EQ(okutma.komut("get").metin(), "") << "kod arkadaki okutma kutusuna gitti";
    EXPECT_EQ(teslim, 0) << "Enter arkadaki okutma kutusuna gitti";
    // Enter'ın bastığı varsayılan düğme kartı kapattıysa arkadaki form kartın işiyle değişebilir
    // (yeni etiket seçilir); kart açıksa arkadaki hiçbir yazı değişmez.
    if (k->var_mi()) {
      EXPECT_EQ(arkadakiler(), once) << "arkadaki sayfanın yazıları değişti";
    }
    // Yazılmış kartta Escape sorar; gerçek Enter "Hayır"ı seçer, kart açık kalır. Şifre saklanacak
    // bir iş değildir: şifre kartı sormadan kapanır.
    const bool sifre = !alan.empty() && tk::Widget(*y, alan).winfo_exists() && sinif(alan) == "Entry" &&
                       !secenek(alan, "-show").empty();
    if (!alan.empty() && !sifre && k->var_mi() && ui::yazilanlar(*y, kok).find(KOD) != std::string::npos) {
      sorulanlar.clear();
      if (!kartta()) k->odak_ver();
      ASSERT_TRUE(test::gercek_tus("Escape"));
      EXPECT_TRUE(bekle([&] { return !sorulanlar.empty() || !k->var_mi(); }));
      olaylari_isle();
      EXPECT_TRUE(k->var_mi()) << "yazılmış kart Escape ile sorulmadan kapandı";
      ASSERT_EQ(sorulanlar.size(), 1u);
      EXPECT_NE(sorulanlar.front().find("Yazdıklarınız kaydedilmedi"), std::string::npos) << sorulanlar.front();
      ++sorulan;
    }
    std::cout << "kart: " << a.ad << (alan.empty() ? " | okutma reddedildi" : " | kod kartın alanında")
              << (sorulanlar.empty() ? "" : " | Escape sordu") << "\n";
    okutma.destroy();
  };
  for (const auto& a : pencere_tablosu()) {
    SCOPED_TRACE(a.ad);
    std::cerr << "kart tablosu: " << a.ad << std::endl;
    kalanlari_kapat();
    auto kart_mi = [&](const std::string& kok) {
      return !kok.empty() && !m->uyg().ic_pencereler.empty() && m->uyg().ic_pencereler.back()->yol() == kok;
    };
    if (!a.kipli_kok) {
      const std::string kok = a.ac();
      if (kart_mi(kok)) sina_kart(a, kok);
      continue;
    }
    // Kendi döngüsünde bekleyen kart: açılınca sınanır ve kapatılır ki ac dönebilsin. İleti kutusu
    // satırlarının kutusunu yukarıdaki yoklama yanıtlar.
    kipliyken_sina(a, [&](const std::string& kok) {
      if (!kart_mi(kok) || !tk::Widget(*y, kok).winfo_ismapped()) return false;
      sina_kart(a, kok);
      if (tk::Widget(*y, kok).winfo_exists()) m->uyg().ic_pencereler.back()->destroy();
      return true;
    });
    olaylari_isle();
  }
  EXPECT_GE(sinanan, 15);
  EXPECT_GE(sorulan, 5);
  std::cout << "Kart tablosu: " << sinanan << " kart, " << sorulan << " kartta Escape sordu\n";
}

std::optional<std::array<long long, 4>> cerceve(tk::Yorumlayici& y, const std::string& pencere);

// Programın açabildiği her pencerenin türü, gerçek openbox ve XTest ile, iki ekran boyunda. Eczacı
// ana pencerenin bir alanında yazarken satır açılır: istenen pencere (kart ya da ayrı pencere)
// klavyeyi alır ve kapanınca ana pencereye geri verir; ayrı penceresi sahibine transient, yönetici
// çerçevesiyle çalışma alanının içindedir. Kendiliğinden açılan (hatırlatma, benzerlik uyarısı)
// yöneticiye odak istemediğini söyler, Tk'nin odağı ve yöneticinin etkin penceresi değişmez,
// yazılan tuşlar alana gider.
TEST_F(KartKlavyesiTest, HerPencereninTuruKlavyesineUyar) {
  const std::set<std::string> kendiliginden = {"Askı Hatırlatma", "Benzerlik Uyarısı (30 kayıt)"};
  auto x11 = platform::x11_masaustu();
  ASSERT_TRUE(x11);
  int istenen = 0, kendi = 0, ayrilar = 0;
  for (const auto& [ew, eh] : {std::pair{1366, 768}, std::pair{1088, 646}}) {
  SCOPED_TRACE(std::to_string(ew) + "x" + std::to_string(eh));
  hazirla("acik", ew, eh);
  const auto kok_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
  for (const auto& a : pencere_tablosu()) {
    if (a.kipli_kok) continue;
    SCOPED_TRACE(a.ad);
    kalanlari_kapat();
    const tk::Widget alan = tk::Widget::olustur(*y, "entry", tk::Widget::kok(*y));
    alan.place({{"-x", 0}, {"-y", 0}, {"-width", 160}});
    ASSERT_TRUE(bekle([&] {
      if (x11->etkin_pencere() != kok_no) x11->etkinlestir(kok_no);
      if (y->cagir({"focus"}).metin() != alan.yol()) y->cagir({"focus", "-force", alan.yol()});
      return x11->etkin_pencere() == kok_no && test::x_odagi_icinde(*y, ".") &&
             y->cagir({"focus"}).metin() == alan.yol();
    }, 20000));
    const std::string kok = a.ac();
    if (kok.empty() || !tk::Widget(*y, kok).winfo_exists()) {
      alan.destroy();
      continue;
    }
    const bool kart = !m->uyg().ic_pencereler.empty() && m->uyg().ic_pencereler.back()->yol() == kok;
    const bool ayri = !kart && sinif(kok) == "Toplevel" && !ilk_pencereler.count(kok) &&
                      !y->cagir({"wm", "overrideredirect", kok}).mantiksal();
    if (!kart && !ayri) {  // ana pencerenin sayfası ya da yöneticisiz özet
      alan.destroy();
      continue;
    }
    auto icinde = [&](const std::string& w) { return w == kok || w.rfind(kok + ".", 0) == 0; };
    const ui::PencereTuru beklenen = kendiliginden.count(a.ad) ? ui::PencereTuru::kendiliginden : ui::PencereTuru::istenen;
    EXPECT_EQ(ui::pencere_turu(*y, kok), beklenen);
    if (beklenen == ui::PencereTuru::kendiliginden) {
      ++kendi;
      ASSERT_TRUE(bekle([&] { return tk::Widget(*y, kok).winfo_ismapped(); }));
      for (int i = 0; i < 10; ++i) {
        y->guncelle();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
      EXPECT_FALSE(tk::girdi_bayragi(*y, kok));
      EXPECT_EQ(tk::kullanici_zamani(*y, kok), std::optional<unsigned long>(0));
      EXPECT_EQ(y->cagir({"wm", "attributes", kok, "-topmost"}).metin(), "0");
      EXPECT_EQ(y->cagir({"grab", "current"}).metin(), "");
      // Klavye ana pencerede kalır (satırın açtığı sayfa odağı kendi arama kutusuna vermiş olabilir);
      // yazılan oraya gider.
      const std::string f = y->cagir({"focus"}).metin();
      EXPECT_FALSE(f.empty() || icinde(f)) << "kendiliğinden açılan pencere klavyeyi aldı: " << f;
      EXPECT_TRUE(test::x_odagi_icinde(*y, "."));
      EXPECT_EQ(x11->etkin_pencere(), kok_no);
      if (!f.empty() && sinif(f) == "Entry") {
        const std::string once = tk::Widget(*y, f).komut("get").metin();
        ASSERT_TRUE(test::gercek_yaz("K7"));
        EXPECT_TRUE(bekle([&] { return tk::Widget(*y, f).komut("get").metin() == once + "K7"; }));
      }
    } else {
      ++istenen;
      EXPECT_TRUE(bekle([&] { return icinde(y->cagir({"focus"}).metin()) && (kart || test::x_odagi_icinde(*y, kok)); },
                        10000))
          << "istenen pencere klavyeyi almadı: " << y->cagir({"focus"}).metin();
      std::string sahip;
      if (ayri) {
        ++ayrilar;
        // Sahibine transient: açılırken ekranda olan penceremiz (ana pencere ya da satırın açtığı diyalog).
        sahip = y->cagir({"wm", "transient", kok}).metin();
        EXPECT_TRUE(!sahip.empty() && sahip != kok && tk::Widget(*y, sahip).winfo_exists() &&
                    y->cagir({"winfo", "viewable", sahip}).mantiksal())
            << "sahibine transient değil: '" << sahip << "'";
        // Yönetici çerçevesi (başlık çubuğuyla) çalışma alanının (ekranın w x h'lik sol üstü) içinde.
        std::optional<std::array<long long, 4>> c;
        EXPECT_TRUE(bekle([&] {
          y->guncelle();
          c = cerceve(*y, kok);
          return c && (*c)[0] >= 0 && (*c)[1] >= 0 && (*c)[0] + (*c)[2] <= ew && (*c)[1] + (*c)[3] <= eh;
        }, 5000)) << "çalışma alanının dışında: çerçeve "
                  << (c ? std::to_string((*c)[0]) + "," + std::to_string((*c)[1]) + " " + std::to_string((*c)[2]) + "x" +
                              std::to_string((*c)[3])
                        : std::string("okunamadı"))
                  << ", wm geometry " << y->cagir({"wm", "geometry", kok}).metin();
      }
      // Ana pencereden açılan pencere kapanınca klavye ana pencereye döner (Tk'nin odağı da sunucununki de).
      if (kart || sahip == ".") {
        tk::Widget(*y, kok).destroy();
        EXPECT_TRUE(bekle([&] {
          const std::string f = y->cagir({"focus"}).metin();
          return !f.empty() && y->cagir({"winfo", "toplevel", f}).metin() == "." && test::x_odagi_icinde(*y, ".");
        }, 10000)) << "kapanınca klavye ana pencereye dönmedi: '" << y->cagir({"focus"}).metin() << "'";
      }
    }
    std::cout << "tür: " << a.ad << " | " << (beklenen == ui::PencereTuru::kendiliginden ? "kendiliğinden" : "istenen")
              << (kart ? " (kart)" : "") << "\n";
    kalanlari_kapat();
    alan.destroy();
  }
  }
  EXPECT_GE(istenen, 30);
  EXPECT_GE(ayrilar, 12);
  EXPECT_EQ(kendi, 4);
}

// Teslim eden, devreden, geri alan, mesaj atan ya da silen düğmesi olan her soru penceresi (ileti
// kutusu, onay kartı, devir kartı, teslim edilmiş penceresi, günlük hatırlatma): programın saati
// tutulurken (ilk beklemesi sürer) gerçek Enter, boşluk ve her düğmesine gerçek tık hiçbir şeye
// basmaz; pencere açık, odak yerinde kalır. Saat bırakılıp bekleme geçince istenen pencere gerçek
// Escape'le, kendiliğinden açılan "Kapat"a gerçek tıkla kapanır.
TEST_F(KartKlavyesiTest, SoruPencereleriIlkBeklemesindeYanitVermez) {
  const std::set<std::string> sorular = {"Siparişler › Sipariş Hazır → Askıya Al", "Teslimi Geri Al",
                                         "Askıya Al (açıklama kartı)", "Bu Reçete Teslim Edilmiş", "Askı Hatırlatma",
                                         "İleti kutusu (uyarı, evet/hayır)", "İleti kutusu (hata)"};
  // Devir kartının siparişini bu satır yazar.
  const std::string hazirlik = "Siparişler › Sipariş Düzenle (14 kalem)";
  hazirla("acik", 1366, 768);
  auto x11 = platform::x11_masaustu();
  ASSERT_TRUE(x11);
  test::TutulanSaat saat;
  ortam().saat([&saat] { return saat.simdi(); });
  // Sorunun yanıtladığı iş kutu açarsa (fiş, yazıcı) kutu gerçek Enter'la kapanır: sınama asılı kalmaz.
  std::vector<std::string> sorulanlar;
  const auto yoklama = kutulari_yanitla(sorulanlar);
  std::set<std::string> sinanan;
  auto var = [&](const std::string& w) { return y->cagir({"winfo", "exists", w}).mantiksal(); };
  auto sina = [&](const std::string& ad, const std::string& kok) {
    sinanan.insert(ad);
    // Sınanan kutuyu yoklama yanıtlamaz: saat bırakılınca Enter'ı gerçek Escape'ten önce basardı.
    yoklama.birak(kok);
    EXPECT_TRUE(ui::soru_beklemesi_var(*y, kok)) << "soru penceresinin ilk beklemesi yok";
    // Bekleme pencere ekrana gelince başlar; saat tutulduğundan ne kadar geç sınansa da sürer.
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", kok}).mantiksal(); }, 20000));
    const bool kendi = ui::pencere_turu(*y, kok) == ui::PencereTuru::kendiliginden;
    const std::string ust = y->cagir({"winfo", "toplevel", kok}).metin();
    const auto ust_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, ust));
    auto icinde = [&](const std::string& w) { return w == kok || w.rfind(kok + ".", 0) == 0; };
    auto klavyede = [&] {
      return bekle([&] {
        if (!test::x_odagi_icinde(*y, ust)) x11->etkinlestir(ust_no);
        return icinde(y->cagir({"focus"}).metin()) && test::x_odagi_icinde(*y, ust);
      }, 20000);
    };
    std::string odak;
    if (!kendi) {
      ASSERT_TRUE(klavyede()) << "soru klavyeyi almadı: " << y->cagir({"focus"}).metin();
      odak = y->cagir({"focus"}).metin();
      EXPECT_TRUE(test::gercek_tus("Return"));
      EXPECT_TRUE(test::gercek_tus("space"));
    }
    // Kartın düğmeleri çerçevesinden sonra eşlenebilir.
    std::vector<std::string> dugmeler;
    EXPECT_TRUE(bekle([&] {
      dugmeler = hepsini_bul([&](const std::string& w) {
        return sinif(w) == "Button" && y->cagir({"winfo", "viewable", w}).mantiksal();
      }, kok);
      return !dugmeler.empty();
    }));
    int tiklanan = 0;
    for (const auto& b : dugmeler) {
      if (!var(kok)) break;
      if (var(b) && test::gercek_tikla_hemen(*y, b)) ++tiklanan;
    }
    // Tuşlar ve tıklar Tk'ye varıp işlendi.
    EXPECT_TRUE(girdi_varsin()) << "tuşlar ve tıklar programa varmadı";
    ASSERT_TRUE(var(kok)) << "soru ilk beklemesinde yanıt aldı";
    EXPECT_EQ(tiklanan, static_cast<int>(dugmeler.size()));
    if (!kendi) {
      EXPECT_EQ(y->cagir({"focus"}).metin(), odak) << "odak varsayılanından kaydı";
    }
    if (ad == "Siparişler › Sipariş Hazır → Askıya Al") goruntu("devir_karti_ilk_bekleme", ".");
    saat.birak();
    EXPECT_TRUE(bekle([&] { return ui::soru_yanit_alir(*y, kok); }, 10000));
    if (kendi) {
      EXPECT_TRUE(test::gercek_tikla(*y, bul("Button", "Kapat", kok)));
    } else {
      ASSERT_TRUE(klavyede());
      EXPECT_TRUE(test::gercek_tus("Escape"));
    }
    EXPECT_TRUE(bekle([&] { return !var(kok); }, 10000)) << "bekleme geçince yanıt almadı";
  };
  for (const auto& a : pencere_tablosu()) {
    if (a.ad == hazirlik) {
      a.ac();
      kalanlari_kapat();
    }
    if (!sorular.count(a.ad)) continue;
    SCOPED_TRACE(a.ad);
    std::cerr << "soru tablosu: " << a.ad << std::endl;
    kalanlari_kapat();
    saat.tut();
    if (!a.kipli_kok) {
      const std::string kok = a.ac();
      EXPECT_FALSE(kok.empty()) << "açılmadı";
      if (!kok.empty()) sina(a.ad, kok);
    } else {
      // Kendi döngüsünde bekleyen soru: açılınca sınanır, açık kaldıysa kapatılır ki ac dönebilsin.
      kipliyken_sina(a, [&](const std::string& kok) {
        if (kok.empty() || !tk::Widget(*y, kok).winfo_ismapped()) return false;
        sina(a.ad, kok);
        if (var(kok)) y->cagir({"destroy", kok});
        return true;
      });
    }
    saat.birak();
    kalanlari_kapat();
  }
  EXPECT_EQ(sinanan, sorular);
}

// Düzenleme kartlarında ve not kutularında gerçek okutma (XTest, Enter'la biten hızlı harfler):
// dolu alana ya da adede okutulan kod yazılmaz, alan eski yazısına döner ve kartta görünür bir satır
// çıkar; kodu alan alan (arama, barkod) kodu alır. Alanın imleci başta: kod adın önüne girmez.
TEST_F(KartKlavyesiTest, DuzenlemeKartlarindaDoluAlanaOkutmaYazilmaz) {
  hazirla("acik", 1366, 768);
  const std::string KOD = "A8C4ZLH";
  enum class Bekle { ret, sayi_reti, kabul };
  struct Satir {
    const char* ad;
    // Kartın sınanan alanı; boş yazıdaysa önce bu yazı konur.
    std::function<std::string(const std::string& kok)> alan;
    std::string doldur;
    Bekle bekle;
  };
  auto ilk_alan = [&](const std::string& kok) { return ui::ilk_yazi_alani(*y, kok); };
  auto ilk_sinif = [&](const std::string& s) {
    return [&, s](const std::string& kok) {
      return bul([&](const std::string& w) { return sinif(w) == s && y->cagir({"winfo", "viewable", w}).mantiksal(); }, kok);
    };
  };
  // Adet kutusu: ortalı, dar ve "1" yazılı.
  auto adet = [&](const std::string& kok) {
    return bul([&](const std::string& w) {
      return sinif(w) == "Entry" && secenek(w, "-justify") == "center" && y->cagir({w, "get"}).metin() == "1";
    }, kok);
  };
  auto ikinci_giris = [&](const std::string& kok) {
    const auto v = hepsini_bul([&](const std::string& w) {
      return sinif(w) == "Entry" && y->cagir({"winfo", "viewable", w}).mantiksal();
    }, kok);
    return v.size() > 1 ? v[1] : std::string();
  };
  auto adli = [&](const std::string& ad) {
    return [&, ad](const std::string& kok) { return bul([&](const std::string& w) { return w.ends_with("." + ad); }, kok); };
  };
  const std::vector<Satir> tablo = {
      {"Siparişler › Sipariş Düzenle (14 kalem)", adli("hasta_adi"), "", Bekle::ret},
      {"Siparişler › Sipariş Düzenle (14 kalem)", ilk_sinif("Text"), "Kapıda ödeyecek", Bekle::ret},
      {"Siparişler › Sipariş Düzenle (14 kalem)", adli("barkod"), "", Bekle::kabul},
      {"Siparişler › Sipariş Al", adet, "", Bekle::sayi_reti},
      {"Siparişler › Sipariş Al", ilk_alan, "", Bekle::kabul},
      {"Ürün Kataloğu › Yeni Ürün", ikinci_giris, "Parol 500 mg", Bekle::ret},
      {"Askı Kayıtları › Manuel Kayıt", ilk_alan, "Abdullah Acar", Bekle::ret},
      {"Notlar ve Görevler › Yeni Not", ilk_sinif("Text"), "Kasaya bak", Bekle::ret},
      {"Notlar ve Görevler › Yeni Görev", ilk_alan, "İlaç siparişi", Bekle::ret},
  };
  const auto acicilar = pencere_tablosu();
  for (const auto& satir : tablo) {
    SCOPED_TRACE(std::string(satir.ad));
    kalanlari_kapat();
    const auto a = std::find_if(acicilar.begin(), acicilar.end(), [&](const auto& r) { return r.ad == satir.ad; });
    ASSERT_NE(a, acicilar.end());
    const std::string kok = a->ac();
    ASSERT_FALSE(kok.empty());
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", kok}).mantiksal(); }));
    std::string alan;
    bekle([&] { return !(alan = satir.alan(kok)).empty(); });
    ASSERT_FALSE(alan.empty()) << kok << ": " << ui::yazilanlar(*y, kok);
    const bool metin = sinif(alan) == "Text";
    auto icerik = [&] {
      return metin ? y->cagir({alan, "get", "1.0", "end-1c"}).metin() : y->cagir({alan, "get"}).metin();
    };
    if (!satir.doldur.empty() && icerik().empty()) {
      if (metin)
        y->cagir({alan, "insert", "1.0", satir.doldur});
      else
        y->cagir({alan, "insert", 0, satir.doldur});
    }
    if (metin)
      y->cagir({alan, "mark", "set", "insert", "1.0"});
    else
      y->cagir({alan, "icursor", 0});
    const std::string once = icerik();
    ASSERT_TRUE(bekle([&] {
      if (y->cagir({"focus"}).metin() != alan) y->cagir({"focus", "-force", alan});
      return y->cagir({"focus"}).metin() == alan && test::x_odagi_icinde(*y, y->cagir({"winfo", "toplevel", alan}).metin());
    }, 20000)) << test::x_durumu(*y);
    ASSERT_TRUE(test::gercek_okut(KOD));
    if (satir.bekle == Bekle::kabul) {
      EXPECT_TRUE(bekle([&] { return icerik().find(KOD) != std::string::npos; }, 20000)) << icerik();
    } else {
      const std::string ret(satir.bekle == Bekle::ret ? ui::DOLU_ALANA_OKUTMA : ui::SAYIYA_OKUTMA);
      const bool goruldu = bekle([&] {
        return !bul([&](const std::string& w) {
                  return sinif(w) == "Label" && secenek(w, "-text") == ret && y->cagir({"winfo", "viewable", w}).mantiksal();
                }, kok).empty();
      }, 20000);
      EXPECT_TRUE(goruldu) << "ret satırı görünmedi";
      EXPECT_EQ(icerik(), once);
      EXPECT_EQ(ui::yazilanlar(*y, kok).find(KOD), std::string::npos);
      if (std::string(satir.ad) == "Notlar ve Görevler › Yeni Not") goruntu("not_kutusuna_okutma", kok);
    }
    kalanlari_kapat();
  }
}

// Programın gerçek soru kutuları ve kartlarıyla, openbox ve XTest altında çift tık: sorunun
// düğmesine iki gerçek tık 120 ms arayla (ikincisi birincinin işlenmesini beklemez).
class CiftTikUygulamaTest : public KartKlavyesiTest {
 protected:
  void TearDown() override {
    if (tiklayici.joinable()) tiklayici.join();
    KartKlavyesiTest::TearDown();
  }
  // Devre hazır bir sipariş ("Gül Ak", tek kalem) sipariş sayfasında seçili; devir onun
  // "Sipariş Hazır → Askıya Al" düğmesi.
  void devre_hazir_siparis(std::int64_t& sip, tk::Widget& devir, const std::string& kalem = "Devir kalemi") {
    hazirla("acik", 1366, 768);
    {
      auto con = data::db_baglan();
      con.calistir(
          "INSERT INTO siparisler(hasta_adi, depo, odeme_durumu, cikis_durumu, durum, ekleyen, tarih) "
          "VALUES ('Gül Ak', 'Selçuk', 'Ücret Alındı', 'Çıkış Yapılmadı', 'Hazırlanıyor', 'ayse', '2026-12-01 10:00:00')");
      sip = con.son_satir_no();
      con.calistir("INSERT INTO siparis_kalemleri(siparis_id, barkod, urun_adi, miktar) VALUES (?, '8699', ?, 1)",
                   {sip, kalem});
      con.commit();
    }
    kalanlari_kapat();
    ui::KurucuIstegi istek;
    istek.sec_id = sip;
    m->ana().sayfa_ac("siparis", istek);
    const auto sp = m->ana().ae_sayfa_hazir("siparis");
    ASSERT_TRUE(sp);
    ASSERT_TRUE(bekle([&] { return ui::yazilanlar(*y, sp->yol()).find(kalem) != std::string::npos; }, 20000));
    devir = oge("Button", "Sipariş Hazır → Askıya Al", sp->yol());
    ASSERT_TRUE(devir.gecerli());
  }
  // Yoklamanın 20 ms sonraki turu; yoklama işlevi gidince tur kurulmaz.
  std::function<void()> yirmide_yinele(std::weak_ptr<std::function<void()>> zy) {
    return [this, zy] {
      y->after(20, [zy] {
        if (auto f = zy.lock()) (*f)();
      });
    };
  }
  // Açık "İşlem Onayı" kartlarının en üstteki (yoksa boş); ilk kez görülen her kart acilan'a eklenir.
  std::function<std::string()> devir_karti_izle(std::vector<std::string>& acilan) {
    return [this, &acilan] {
      const auto& k = m->uyg().ic_pencereler;
      std::string yol = !k.empty() && k.back()->title() == "İşlem Onayı" ? k.back()->yol() : baslikli_pencere("İşlem Onayı");
      if (!yol.empty() && std::find(acilan.begin(), acilan.end(), yol) == acilan.end()) acilan.push_back(yol);
      return yol;
    };
  }
  // baslat soruyu açar (soru kapanana dek dönmeyebilir). kok_bul açılan sorunun kökünü verir (yoksa
  // boş); soru yanıt alınca (kutunun ilk beklemesi geçince, kart klavyeyi tutunca) "yazi" düğmesine
  // çift tıklanır. Dönünce iki tık da işlenmiştir; soru açılmadıysa ya da imleç düğmeye gelmediyse false.
  bool cift_tikla(const std::function<void()>& baslat, const std::function<std::string()>& kok_bul,
                  const std::string& yazi) {
    std::atomic<bool> bitti{false};
    bool tiklandi = false;
    y->after(30, [&] {
      std::string k;
      auto x11 = platform::x11_masaustu();
      auto hazir = [&] {
        k = kok_bul();
        if (k.empty() || !y->cagir({"winfo", "ismapped", k}).mantiksal()) return false;
        if (sinif(k) == "MvIleti") return ui::soru_yanit_alir(*y, k);
        // Kart: klavyesi kartta, sunucunun odağı ana penceredeyse (yönetici geç verebilir).
        const std::string ust = y->cagir({"winfo", "toplevel", k}).metin();
        if (!test::x_odagi_icinde(*y, ust) && x11)
          x11->etkinlestir(static_cast<platform::PencereNo>(tk::sarici_pencere(*y, ust)));
        return y->cagir({"focus"}).metin().rfind(k, 0) == 0 && test::x_odagi_icinde(*y, ust) &&
               (!ui::soru_beklemesi_var(*y, k) || ui::soru_yanit_alir(*y, k));
      };
      const std::string b = bekle(hazir, 20000) ? bul("Button", yazi, k) : std::string();
      const bool ustunde = !b.empty() && bekle([&] {
        y->cagir({"event", "generate", b, "<Motion>", "-warp", 1, "-x", 12, "-y", 8});
        y->guncelle();
        const auto xy = y->cagir({"winfo", "pointerxy", "."}).ogeler();
        return xy.size() == 2 && y->cagir({"winfo", "containing", xy[0], xy[1]}).metin() == b;
      }, 20000);
      if (!ustunde) {
        std::cerr << "çift tık: soru '" << k << "' hazır değil ya da imleç üstüne gelmedi; odak "
                  << y->cagir({"focus"}).metin() << std::endl;
        ADD_FAILURE() << "soru açılmadı ya da imleç '" << yazi << "' üstüne gelmedi: " << k;
        // Soru kendi döngüsünde bekliyor: kapanmazsa baslat hiç dönmez.
        if (!k.empty() && y->cagir({"winfo", "exists", k}).mantiksal()) y->cagir({"destroy", k});
        bitti = true;
        return;
      }
      tiklandi = true;
      tiklayici = std::thread([&bitti] {
        auto girdi = platform::x11_girdi();
        girdi->tikla();
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        girdi->tikla();
        bitti = true;
      });
    });
    baslat();
    bekle([&] { return bitti.load(); }, 40000);
    if (tiklayici.joinable()) tiklayici.join();
    // İkinci tık soru kapandıktan sonra altındakine düştüyse onun da işi bitsin (gidiş dönüş).
    y->cagir({"winfo", "pointerxy", "."});
    for (int i = 0; i < 3; ++i) y->guncelle();
    olaylari_isle();
    return tiklandi;
  }
  std::string kutu(const std::string& baslik) {
    for (const auto& k : test::ileti_kutulari(*y))
      if (y->cagir({"wm", "title", k}).metin() == baslik) return k;
    return {};
  }
  std::vector<std::string> acik_kutular() {
    std::vector<std::string> v;
    for (const auto& k : test::ileti_kutulari(*y))
      if (y->cagir({"winfo", "ismapped", k}).mantiksal()) v.push_back(y->cagir({"wm", "title", k}).metin());
    return v;
  }
  std::thread tiklayici;
};

// "Personel Sil" sorusunun "Evet"ine çift tık: seçilen personel bir kez silinir; ikinci tık ne başka
// bir soru açar ne sıradaki personeli siler. "Sil" düğmesi soru açıkken kapalı, sonra açık.
TEST_F(CiftTikUygulamaTest, PersonelSilSorusundaCiftTikBirKezSiler) {
  ASSERT_TRUE(users::kullanicilar_kaydet({ayse, ali, users::yeni_personel("can", "Can Demir", "efgh")}));
  hazirla("acik", 1366, 768);
  const std::string s = ayar_sekmesi("Personel");
  ASSERT_FALSE(s.empty());
  const std::string liste = bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, s);
  ASSERT_FALSE(liste.empty());
  auto satirlar = [&] { return y->cagir({liste, "get", 0, "end"}).metinler(); };
  ASSERT_EQ(satirlar().size(), 3u);
  y->cagir({liste, "selection", "clear", 0, "end"});
  y->cagir({liste, "selection", "set", 1});
  y->cagir({"event", "generate", liste, "<<ListboxSelect>>"});
  ASSERT_NE(satirlar()[1].find("Ali Veli"), std::string::npos);
  // Başka sekmenin "Sil"i değil: görünen.
  const tk::Widget sil(*y, bul([&](const std::string& w) {
    return sinif(w) == "Button" && secenek(w, "-text") == "Sil" && y->cagir({"winfo", "viewable", w}).mantiksal();
  }, s));
  ASSERT_FALSE(sil.yol().empty());
  bool kapaliydi = false;
  ASSERT_TRUE(cift_tikla([&] { sil.komut("invoke"); },
                         [&] {
                           const std::string k = kutu("Personel Sil");
                           if (!k.empty()) kapaliydi = sil.al("-state").metin() == "disabled";
                           return k;
                         },
                         "Evet"));
  EXPECT_TRUE(kapaliydi);
  const auto kalan = satirlar();
  ASSERT_EQ(kalan.size(), 2u);
  EXPECT_EQ(std::count_if(kalan.begin(), kalan.end(), [](const std::string& r) { return r.find("Ali Veli") != std::string::npos; }), 0);
  EXPECT_EQ(std::count_if(kalan.begin(), kalan.end(), [](const std::string& r) { return r.find("Can Demir") != std::string::npos; }), 1);
  EXPECT_TRUE(acik_kutular().empty()) << acik_kutular().front();
  EXPECT_EQ(sil.al("-state").metin(), "normal");
}

// Siparişin "Sipariş Hazır → Askıya Al" kartında "Devam Et"e çift tık: sipariş bir kez askıya
// devredilir (tek poşet), ikinci tık ne yeni bir kart ne "Zaten Askıda" açar.
TEST_F(CiftTikUygulamaTest, SiparisDevrindeCiftTikBirKezDevreder) {
  std::int64_t sip = 0;
  tk::Widget devir;
  ASSERT_NO_FATAL_FAILURE(devre_hazir_siparis(sip, devir));
  // Devirden sonra açılan kutular (fiş, yazıcı) gerçek Enter'la yanıtlanır ve kaydedilir.
  std::vector<std::string> sorulanlar;
  const auto yoklama = kutulari_yanitla(sorulanlar);
  int kartlar = 0;
  std::string son_kart;
  ASSERT_TRUE(cift_tikla([&] { devir.komut("invoke"); },
                         [&] {
                           // Kart (ana pencere öndeyken) ya da ayrı pencere.
                           std::string yol;
                           const auto& k = m->uyg().ic_pencereler;
                           if (!k.empty() && k.back()->title() == "İşlem Onayı") yol = k.back()->yol();
                           if (yol.empty()) yol = baslikli_pencere("İşlem Onayı");
                           if (!yol.empty() && yol != son_kart) ++kartlar, son_kart = yol;
                           return yol;
                         },
                         "Devam Et →"));
  auto sayi = [&](data::Sql sql) {
    auto con = data::db_baglan();
    return con.tek(sql, {"SIP-" + std::to_string(sip)}).value()[0].tam();
  };
  EXPECT_EQ(sayi("SELECT COUNT(*) FROM askiler WHERE recete_no=?"), 1);
  {
    auto con = data::db_baglan();
    EXPECT_EQ(con.tek("SELECT durum FROM siparisler WHERE id=?", {sip}).value()[0].metin(), "Eczanede Hazır");
  }
  EXPECT_EQ(kartlar, 1);
  for (const auto& k : sorulanlar) {
    std::cerr << "devir: sorulan " << k << std::endl;
    EXPECT_EQ(k.find("Zaten Askıda"), std::string::npos) << k;
    EXPECT_EQ(std::count(sorulanlar.begin(), sorulanlar.end(), k), 1) << k;
  }
  EXPECT_TRUE(m->uyg().ic_pencereler.empty()) << m->uyg().ic_pencereler.back()->title();
  EXPECT_TRUE(acik_kutular().empty()) << acik_kutular().front();
}

// Sayfanın kendi "Sipariş Hazır → Askıya Al" düğmesine gerçek çift tık (120 ms arayla): tek "İşlem
// Onayı" kartı açılır, ikinci tık ne ikinci kart açar ne kartı yanıtlar. Düğme kart açıkken kapalıdır;
// kart "Devam Et →"e gerçek tıkla onaylanınca sipariş bir kez devredilir (tek poşet, "Zaten Askıda" yok).
TEST_F(CiftTikUygulamaTest, SiparisDevirDugmesineCiftTikTekKartAcarYanitlamaz) {
  std::int64_t sip = 0;
  tk::Widget devir;
  ASSERT_NO_FATAL_FAILURE(devre_hazir_siparis(sip, devir));
  ASSERT_TRUE(bekle([&] {
    y->cagir({"event", "generate", devir.yol(), "<Motion>", "-warp", 1, "-x", 12, "-y", 8});
    y->guncelle();
    const auto xy = y->cagir({"winfo", "pointerxy", "."}).ogeler();
    return xy.size() == 2 && y->cagir({"winfo", "containing", xy[0], xy[1]}).metin() == devir.yol();
  }, 20000));
  std::vector<std::string> sorulanlar;
  const auto yoklama = kutulari_yanitla(sorulanlar);
  // Kartın yoklaması (kart kendi döngüsünde bekler): açılan kartlar kaydedilir; iki tık da işlenince
  // ilk kart hâlâ açık mı bakılır, "Devam Et →"e gerçek tıkla onaylanır. Fazladan açılan kart (düğme
  // ikinci tıkı aldıysa) kapatılır: sınama düşer, asılı kalmaz.
  std::atomic<bool> gitti{false};
  std::vector<std::string> acilan;
  bool kapaliydi = false, acik_kaldi = false, bakildi = false, bitti = false, tiklandi = false;
  auto yokla = std::make_shared<std::function<void()>>();
  const auto sonra = yirmide_yinele(yokla);
  const auto kart = devir_karti_izle(acilan);
  const auto bas = std::chrono::steady_clock::now();
  *yokla = [&, sonra] {
    std::string k = kart();
    if (!k.empty()) kapaliydi = kapaliydi || devir.al("-state").metin() == "disabled";
    if (!gitti || acilan.empty()) return sonra();
    if (!bakildi) {
      // İki tık da sunucudan çıktı; gidiş dönüşten sonra Tk'deki olayları işlenir.
      y->cagir({"winfo", "pointerxy", "."});
      for (int i = 0; i < 3; ++i) y->guncelle();
      k = kart();
      acik_kaldi = y->cagir({"winfo", "exists", acilan.front()}).mantiksal();
      bakildi = true;
      if (acik_kaldi) goruntu("siparis_devir_cift_tik", ".");
    }
    if (k.empty()) {
      bitti = true;
      return;
    }
    if (k != acilan.front() || std::chrono::steady_clock::now() - bas > std::chrono::seconds(40)) {
      y->cagir({"destroy", k});
    } else if (!tiklandi) {
      tiklandi = true;
      EXPECT_TRUE(test::gercek_tikla(*y, bul("Button", "Devam Et →", k))) << "Devam Et tıklanamadı";
    }
    sonra();
  };
  sonra();
  tiklayici = std::thread([&gitti] {
    auto girdi = platform::x11_girdi();
    girdi->tikla();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    girdi->tikla();
    gitti = true;
  });
  EXPECT_TRUE(bekle([&] { return bitti && m->uyg().ic_pencereler.empty(); }, 60000))
      << "devir bitmedi; açık kartlar " << m->uyg().ic_pencereler.size() << ", yoklama " << (bitti ? "bitti" : "sürüyor");
  tiklayici.join();
  yokla.reset();
  olaylari_isle();
  auto con = data::db_baglan();
  EXPECT_EQ(con.tek("SELECT COUNT(*) FROM askiler WHERE recete_no=?", {"SIP-" + std::to_string(sip)}).value()[0].tam(), 1);
  EXPECT_EQ(con.tek("SELECT durum FROM siparisler WHERE id=?", {sip}).value()[0].metin(), "Eczanede Hazır");
  EXPECT_EQ(acilan.size(), 1u) << "ikinci tık ikinci kart açtı";
  EXPECT_TRUE(acik_kaldi) << "kart ikinci tıkla yanıtlandı";
  EXPECT_TRUE(kapaliydi) << "düğme kart açıkken açıktı";
  for (const auto& k : sorulanlar) EXPECT_EQ(k.find("Zaten Askıda"), std::string::npos) << k;
  EXPECT_TRUE(bekle([&] { return !devir.winfo_exists() || devir.al("-state").metin() == "normal"; }));
  EXPECT_TRUE(acik_kutular().empty()) << acik_kutular().front();
}

// Sayfanın odaktaki "Sipariş Hazır → Askıya Al" düğmesine art arda iki gerçek boşluk: birincisi "İşlem
// Onayı" kartını açar, ikincisi (150 ms sonra ya da kart ekrana gelince) kartın odaktaki "Devam Et
// →"ine varmaz; kart açık kalır, sipariş devredilmez. Programın saati birinci tuştan önce tutulur:
// yükte geç işlenen ikinci tuş da kartın ilk beklemesine düşer. Saat bırakılıp bekleme geçince odak
// hâlâ "Devam Et →"te, gerçek Enter ona basar: sipariş bir kez devredilir.
TEST_F(CiftTikUygulamaTest, SiparisDevirDugmesineIkiBoslukKartiYanitlamaz) {
  test::TutulanSaat saat;
  ortam().saat([&saat] { return saat.simdi(); });
  for (const bool kart_gorununce : {false, true}) {
    SCOPED_TRACE(kart_gorununce ? "ikinci boşluk kart ekrana gelince" : "ikinci boşluk 150 ms sonra");
    std::int64_t sip = 0;
    tk::Widget devir;
    // Her satırın kendi siparişi: sayfa öncekinin ayrıntısını gösterirken düğmeye basılmasın.
    ASSERT_NO_FATAL_FAILURE(devre_hazir_siparis(sip, devir, kart_gorununce ? "Devir kalemi B" : "Devir kalemi A"));
    auto x11 = platform::x11_masaustu();
    ASSERT_TRUE(x11);
    const auto kok_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
    ASSERT_TRUE(bekle([&] {
      if (x11->etkin_pencere() != kok_no) x11->etkinlestir(kok_no);
      if (y->cagir({"focus"}).metin() != devir.yol()) y->cagir({"focus", "-force", devir.yol()});
      return test::x_odagi_icinde(*y, ".") && y->cagir({"focus"}).metin() == devir.yol();
    }, 20000));
    std::vector<std::string> sorulanlar;
    const auto yoklama = kutulari_yanitla(sorulanlar);
    auto devredilen = [&] {
      auto con = data::db_baglan();
      return con.tek("SELECT COUNT(*) FROM askiler WHERE recete_no=?", {"SIP-" + std::to_string(sip)}).value()[0].tam();
    };
    std::atomic<bool> gitti{false};
    std::vector<std::string> acilan;
    bool acik_kaldi = false, bakildi = false, bitti = false, basildi = false;
    std::int64_t kartta_devredilen = -1;
    std::string beklemeden_sonra_odak, devam;
    auto yokla = std::make_shared<std::function<void()>>();
    const auto sonra = yirmide_yinele(yokla);
    const auto kart = devir_karti_izle(acilan);
    const auto bas = std::chrono::steady_clock::now();
    *yokla = [&, sonra] {
      const std::string k = kart();
      // Kart kurulmuş, ekranda ve klavye varsayılanında: ikinci boşluk doğrudan "Devam Et →"e gider.
      if (kart_gorununce && !gitti && !k.empty() && y->cagir({"winfo", "viewable", k}).mantiksal() &&
          y->cagir({"focus"}).metin() == bul("Button", "Devam Et →", k)) {
        EXPECT_TRUE(test::gercek_tus("space"));
        gitti = true;
      }
      if (!gitti || acilan.empty()) return sonra();
      if (!bakildi) {
        // İki boşluk da Tk'ye varıp işlendi.
        EXPECT_TRUE(girdi_varsin()) << "tuşlar programa varmadı";
        bakildi = true;
        acik_kaldi = y->cagir({"winfo", "exists", acilan.front()}).mantiksal();
        kartta_devredilen = devredilen();
        if (acik_kaldi) {
          goruntu(kart_gorununce ? "siparis_devir_iki_bosluk_gorununce" : "siparis_devir_iki_bosluk", ".");
          devam = bul("Button", "Devam Et →", acilan.front());
        }
        saat.birak();
        return sonra();
      }
      if (k.empty()) {
        bitti = true;
        return;
      }
      if (k != acilan.front() || std::chrono::steady_clock::now() - bas > std::chrono::seconds(40)) {
        y->cagir({"destroy", k});
      } else if (!basildi && ui::soru_yanit_alir(*y, k) && test::x_odagi_icinde(*y, ".")) {
        basildi = true;
        beklemeden_sonra_odak = y->cagir({"focus"}).metin();
        EXPECT_TRUE(test::gercek_tus("Return"));
      }
      sonra();
    };
    sonra();
    saat.tut();
    tiklayici = std::thread([&gitti, kart_gorununce] {
      test::gercek_tus("space");
      if (kart_gorununce) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      test::gercek_tus("space");
      gitti = true;
    });
    EXPECT_TRUE(bekle([&] { return bitti && m->uyg().ic_pencereler.empty(); }, 60000))
        << "devir bitmedi; açık kartlar " << m->uyg().ic_pencereler.size();
    tiklayici.join();
    yokla.reset();
    saat.birak();
    olaylari_isle();
    EXPECT_EQ(acilan.size(), 1u) << "ikinci boşluk ikinci kart açtı";
    EXPECT_TRUE(acik_kaldi) << "kart görülmeden ikinci boşlukla yanıtlandı";
    EXPECT_EQ(kartta_devredilen, 0) << "sipariş kart açıkken devredildi";
    EXPECT_TRUE(basildi) << "bekleme geçince kart klavyeyi almadı";
    EXPECT_EQ(beklemeden_sonra_odak, devam) << "varsayılan düğme odağını yitirdi";
    EXPECT_TRUE(bekle([&] { return devredilen() == 1; })) << "bekleme geçince Enter devretmedi";
    {
      auto con = data::db_baglan();
      EXPECT_EQ(con.tek("SELECT durum FROM siparisler WHERE id=?", {sip}).value()[0].metin(), "Eczanede Hazır");
    }
    for (const auto& k : sorulanlar) EXPECT_EQ(k.find("Zaten Askıda"), std::string::npos) << k;
    EXPECT_TRUE(acik_kutular().empty()) << acik_kutular().front();
  }
}

// Tezgâhta bir gün: saat 09:30'a kurulu, günlük askı hatırlatmaları eczacı bir kartta, askıya koyma
// diyaloğunda ve bir soru kutusunda yazıp okuturken açılır (önce 10, 3 sn sonra 30 günlük). Her
// birinde klavye ve yöneticinin etkin penceresi değişmez, yazılan ve okutulan hatırlatmaya gitmez;
// hiçbir hatırlatma kaydı yazılmaz, sohbet açılmaz, poşet teslim edilmez. Sonunda hiçbir şey donmaz:
// menü sayfayı açar, hatırlatmaya tık klavyeyi ona verir, Escape onu kapatır.
class TezgahGunuTest : public CiftTikUygulamaTest {
 protected:
  void SetUp() override {
    CiftTikUygulamaTest::SetUp();
    if (!y) return;
    // Sahte xdg-open: açılan her bağlantı bir satır.
    acilan_dosya = klasor->yol() / "acilan";
    for (const char* ad : {"xdg-open", "xdg-mime"}) {
      const fs::path betik = klasor->yol() / ad;
      std::ofstream f(betik);
      f << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << acilan_dosya.string() << "'\n";
      f.close();
      fs::permissions(betik, fs::perms::owner_all);
    }
    yol = std::make_unique<test::OrtamDegiskeni>("PATH", (klasor->yol().string() + ":/usr/bin:/bin").c_str());
  }
  void TearDown() override {
    yol.reset();
    CiftTikUygulamaTest::TearDown();
  }
  std::vector<std::string> hatirlatmalar() {
    std::vector<std::string> v;
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (sinif(c) == "Toplevel" && y->cagir({"wm", "title", c}).metin().find("Gün Askıda — Hatırlatma") != std::string::npos &&
          y->cagir({"winfo", "ismapped", c}).mantiksal())
        v.push_back(c);
    return v;
  }
  std::int64_t sayi(data::Sql sql) {
    auto con = data::db_baglan();
    return con.tek(sql).value()[0].tam();
  }
  bool acilan_var() { return fs::exists(acilan_dosya) && fs::file_size(acilan_dosya) > 0; }
  // Bugünün işareti silinir, saat 09:30'da bir kez vurur: iki hatırlatma açılana dek beklenir.
  bool vur() {
    fs::remove(klasor->yol() / "hat.txt");
    m->oturum().aski_hatirlatma_zamanlayici();
    return bekle([&] { return hatirlatmalar().size() == 2; }, 30000);
  }
  fs::path acilan_dosya;
  std::unique_ptr<test::OrtamDegiskeni> yol;
};

TEST_F(TezgahGunuTest, HatirlatmalarYazarkenAcilirHicbirSeyGondermezDonmaz) {
  hazirla("acik", 1366, 768);
  {
    auto con = data::db_baglan();
    for (int i = 0; i < 3; ++i)
      con.calistir("INSERT INTO askiler(hasta_adi, recete_no, koyma_zamani, durum, telefon, aski_yeri) "
                   "VALUES (?, ?, '2026-10-01 10:00', 'askida', '05321112233', ?)",
                   {"Hasta " + std::to_string(i), "HT" + std::to_string(i), std::to_string(i + 1)});
    con.commit();
  }
  auto& saat = m->oturum().hatirlatma_saati();
  saat.simdi = [] { return core::Zaman{2026, 12, 29, 9, 30, 5}; };
  saat.isaret_dosyasi = klasor->yol() / "hat.txt";
  auto x11 = platform::x11_masaustu();
  ASSERT_TRUE(x11);
  const auto kok_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
  const std::string KOD = "A8C4ZLH";
  auto hic_gitmedi = [&] {
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM aski_hatirlatma"), 0);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM askiler WHERE durum='askida'"), 3);
    EXPECT_FALSE(acilan_var());
  };
  // Klavye alanda ve sunucunun odağı alanın penceresinde.
  auto klavyede = [&](const std::string& alan) {
    return bekle([&] {
      if (y->cagir({"focus"}).metin() != alan) y->cagir({"focus", "-force", alan});
      return y->cagir({"focus"}).metin() == alan && test::x_odagi_icinde(*y, y->cagir({"winfo", "toplevel", alan}).metin());
    }, 20000);
  };

  // 1) Hasta kaydı kartı: ad yazılırken hatırlatmalar açılır; ardından gelen okutma dolu ada yazılmaz.
  {
    SCOPED_TRACE("kart");
    const std::string s = sayfa("rehber");
    const std::string kart = acilan([&] { bas("➕  Yeni Kayıt", s); });
    ASSERT_FALSE(kart.empty());
    const std::string ad = ui::ilk_yazi_alani(*y, kart);
    ASSERT_TRUE(klavyede(ad));
    ASSERT_TRUE(test::gercek_yaz("Ayse"));
    ASSERT_TRUE(bekle([&] { return y->cagir({ad, "get"}).metin() == "Ayse"; }));
    ASSERT_TRUE(vur());
    // Elle yazılan harfler okuyucununkinden seyrek gelir.
    for (const char* h : {"A", "c", "a", "r"}) {
      ASSERT_TRUE(test::gercek_yaz(h));
      std::this_thread::sleep_for(std::chrono::milliseconds(90));
    }
    ASSERT_TRUE(test::gercek_okut(KOD));
    ASSERT_TRUE(test::gercek_yaz("X"));
    ASSERT_TRUE(bekle([&] { return y->cagir({ad, "get"}).metin() == "AyseAcarX"; }, 20000)) << y->cagir({ad, "get"}).metin();
    EXPECT_EQ(y->cagir({"focus"}).metin(), ad);
    EXPECT_EQ(x11->etkin_pencere(), kok_no);
    for (const auto& h : hatirlatmalar()) EXPECT_EQ(ui::pencere_turu(*y, h), ui::PencereTuru::kendiliginden);
    hic_gitmedi();
    for (const auto& h : hatirlatmalar()) tk::Widget(*y, h).destroy();
    kalanlari_kapat();
  }

  // 2) Askıya koyma diyaloğu: telefon yazılırken açılır; okutma dolu telefona yazılmaz, Enter'i
  // hiçbir düğmeye basmaz; diyalog hatırlatmaların önünde kalır.
  {
    SCOPED_TRACE("diyalog");
    sayfa("ana");
    capture::Recete r;
    r.hasta = "Ayşe Yılmaz";
    r.recete_no = "2R4KX9";
    r.ilaclar = {{"8699000000001", "1", "", "", "", "PAROL 500 MG"}};
    const std::string d = acilan([&] { m->askilar().aski_poset_koy(r); });
    ASSERT_FALSE(d.empty());
    ASSERT_TRUE(bekle([&] { return !dugme("✅  Ücret Alındı", d).empty(); }, 20000));
    const std::string tel = bul([&](const std::string& w) { return sinif(w) == "Entry" && y->cagir({"winfo", "viewable", w}).mantiksal(); }, d);
    ASSERT_FALSE(tel.empty());
    ASSERT_TRUE(klavyede(tel));
    const auto d_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, d));
    ASSERT_TRUE(bekle([&] { return x11->etkin_pencere() == d_no; }, 20000));
    ASSERT_TRUE(test::gercek_yaz("53211"));
    ASSERT_TRUE(vur());
    for (const char* h : {"1", "2", "2", "3", "3"}) {
      ASSERT_TRUE(test::gercek_yaz(h));
      std::this_thread::sleep_for(std::chrono::milliseconds(90));
    }
    ASSERT_TRUE(test::gercek_okut(KOD));
    ASSERT_TRUE(bekle([&] {
      return !bul([&](const std::string& w) { return sinif(w) == "Label" && secenek(w, "-text") == ui::DOLU_ALANA_OKUTMA; }, d).empty();
    }, 20000));
    EXPECT_EQ(y->cagir({tel, "get"}).metin().find(KOD), std::string::npos);
    EXPECT_EQ(y->cagir({"focus"}).metin(), tel);
    EXPECT_EQ(x11->etkin_pencere(), d_no);
    const auto liste = x11->pencereler();
    auto sira = [&](platform::PencereNo n) {
      return std::find_if(liste.begin(), liste.end(), [&](const auto& p) { return p.no == n; }) - liste.begin();
    };
    for (const auto& h : hatirlatmalar())
      EXPECT_LT(sira(d_no), sira(static_cast<platform::PencereNo>(tk::sarici_pencere(*y, h)))) << "hatırlatma diyaloğu örttü";
    EXPECT_TRUE(tk::Widget(*y, d).winfo_exists());
    ekran_goruntusu("tezgah_diyalog_ve_hatirlatmalar");
    hic_gitmedi();
    for (const auto& h : hatirlatmalar()) tk::Widget(*y, h).destroy();
    kalanlari_kapat();
  }

  // 3) Soru kutusu açıkken açılır: kutu klavyede ve önde kalır; eczacının Enter'i kutuyu yanıtlar.
  {
    SCOPED_TRACE("soru");
    sayfa("ana");
    bool acildi = false, onde = false, klavye = false;
    std::string k;
    y->after(30, [&] {
      if (!bekle([&] { return !(k = test::acik_ileti_kutusu(*y)).empty() && ui::soru_yanit_alir(*y, k) &&
                              test::x_odagi_icinde(*y, k); }, 20000))
        return;
      const auto k_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, k));
      acildi = vur();
      klavye = y->cagir({"focus"}).metin().rfind(k, 0) == 0 && x11->etkin_pencere() == k_no;
      const auto liste = x11->pencereler();
      auto sira = [&](platform::PencereNo n) {
        return std::find_if(liste.begin(), liste.end(), [&](const auto& p) { return p.no == n; }) - liste.begin();
      };
      onde = true;
      for (const auto& h : hatirlatmalar())
        onde = onde && sira(k_no) < sira(static_cast<platform::PencereNo>(tk::sarici_pencere(*y, h)));
      test::gercek_tus("Return");
    });
    const std::string cevap = m->iletiler().goster({"Teslim Onayı", "Teslim edilsin mi?", "question", "yesno", ".", "no"});
    EXPECT_TRUE(acildi);
    EXPECT_TRUE(klavye) << test::x_durumu(*y);
    EXPECT_TRUE(onde) << "hatırlatma soruyu örttü";
    EXPECT_EQ(cevap, "no");
    hic_gitmedi();
  }

  // Donan bir şey yok: menü sayfayı açar; hatırlatmaya tık klavyeyi ona verir, Escape kapatır.
  ASSERT_EQ(hatirlatmalar().size(), 2u);
  // Menünün "Rehber" öğesi: tuvale çizilmiş yazısıyla.
  std::string menu;
  for (const auto& [a, o] : m->ana().ae_btn())
    if (a == "rehber" && !test::tuval_yazisi(*y, o.etiket.yol(), "Rehber").empty() &&
        y->cagir({"winfo", "viewable", o.etiket.yol()}).mantiksal())
      menu = o.etiket.yol();
  ASSERT_FALSE(menu.empty());
  ASSERT_TRUE(test::gercek_tikla(*y, menu));
  EXPECT_TRUE(bekle([&] { return m->ana().ae_sayfa_simdi() == std::optional<std::string>("rehber"); }, 20000));
  // İki hatırlatma üst üste binebilir: imlecin gerçekten üstüne geldiği ilk etikete tıklanır.
  std::string h;
  for (const auto& aday : hatirlatmalar()) {
    for (const auto& e : hepsini_bul([&](const std::string& w) {
           return sinif(w) == "Label" && y->cagir({"winfo", "viewable", w}).mantiksal(); }, aday)) {
      y->cagir({"event", "generate", e, "<Motion>", "-warp", 1, "-x", 4, "-y", 4});
      y->guncelle();
      const auto xy = y->cagir({"winfo", "pointerxy", "."}).ogeler();
      if (xy.size() == 2 && y->cagir({"winfo", "containing", xy[0], xy[1]}).metin() == e) {
        h = aday;
        break;
      }
    }
    if (!h.empty()) break;
  }
  ASSERT_FALSE(h.empty()) << "hiçbir hatırlatmanın etiketi görünmüyor";
  ASSERT_TRUE(platform::x11_girdi()->tikla());
  ASSERT_TRUE(bekle([&] { return test::x_odagi_icinde(*y, h); }, 20000)) << test::x_durumu(*y);
  ASSERT_TRUE(test::gercek_tus("Return"));
  ASSERT_TRUE(test::gercek_tus("Escape"));
  EXPECT_TRUE(bekle([&] { return !y->cagir({"winfo", "exists", h}).mantiksal(); }, 20000));
  hic_gitmedi();
  EXPECT_EQ(y->cagir({"grab", "current"}).metin(), "");
}

// Aynı kartlar ayrı pencere biçiminde: ana pencere önde değilken (bildirim balonundan Medula'nın
// yanında açılan "Teslimi Geri Al" gibi) kurucular ayrı pencerede açılır. Gerçek tuşlarla: okutulan
// kod pencerenin alanına düşer ya da görünür bir satırla reddedilir ve onu bitiren Enter hiçbir
// düğmeye basmaz; yazılmış pencerede Escape sorar ("Hayır", pencere açık kalır); alansız pencerede
// alansız onay penceresinde yalın Enter hiçbir düğmeye basmaz, Escape kapatır.
TEST_F(KartKlavyesiTest, AyriPenceredeOkutmaReddedilirEnterVarsayilanaBasar) {
  hazirla("acik", 1366, 768);
  // Başka bir program (Medula) etkin: ana pencere önde değil.
  platform::YabanciPencere medula;
  medula.no = 0x7A0001;
  medula.baslik = "Medula";
  medula.gorunur = true;
  medula.alan = {0, 0, 800, 600};
  masaustu->pencere_ekle(medula, true);
  std::vector<std::string> sorulanlar;
  const auto yoklama = kutulari_yanitla(sorulanlar);
  const std::string KOD = "8K7M2PX";
  int sinanan = 0, reddedilen = 0, sorulan = 0;
  for (const auto& a : pencere_tablosu()) {
    // Kendi döngüsünde bekleyen satırlar (sayı sorusu, ileti kutuları) kartın yığınından bulunur.
    if (a.kipli_kok) continue;
    SCOPED_TRACE(a.ad);
    std::cerr << "ayrı pencere tablosu: " << a.ad << std::endl;
    kalanlari_kapat();
    const std::string kok = a.ac();
    if (kok.empty() || sinif(kok) != "Toplevel" || ilk_pencereler.count(kok) || !m->uyg().ic_pencereler.empty()) continue;
    // Düğmesinin yanında açılan özet (yöneticisiz balon) klavye almaz.
    if (y->cagir({"wm", "overrideredirect", kok}).mantiksal()) continue;
    ++sinanan;
    // Pencere klavyeyi alır (yönetici geç verebilir).
    EXPECT_TRUE(bekle([&] {
      if (!tk::Widget(*y, kok).winfo_exists()) return true;
      if (!test::x_odagi_icinde(*y, kok) || y->cagir({"focus"}).metin().rfind(kok, 0) != 0) {
        const std::string son = y->cagir({"focus", "-lastfor", kok}).metin();
        y->cagir({"focus", "-force", son.empty() ? kok : son});
        return false;
      }
      // Yazı alanı olan pencerede klavye pencerenin kendisinde kalmaz: ilk alana geçer.
      return y->cagir({"focus"}).metin() != kok || ui::ilk_yazi_alani(*y, kok).empty();
    }, 10000)) << "pencere klavyede değil ya da ilk alana geçmedi: " << y->cagir({"focus"}).metin() << " (son odak "
               << y->cagir({"focus", "-lastfor", kok}).metin() << ", ilk alan " << ui::ilk_yazi_alani(*y, kok)
               << ", X odağı içinde " << test::x_odagi_icinde(*y, kok) << ", eşli "
               << y->cagir({"winfo", "ismapped", kok}).metin() << ")";
    const std::string odak = y->cagir({"focus"}).metin();
    const bool alanda = ui::yazi_alani_mi(*y, odak);
    const bool sifre = alanda && sinif(odak) == "Entry" && !secenek(odak, "-show").empty();
    const std::string once = ui::yazilanlar(*y, kok);
    sorulanlar.clear();
    // Soru penceresi ilk beklemesinde tuş almaz: okutma ondan sonra.
    ASSERT_TRUE(soru_yanit_alsin(kok));
    ASSERT_TRUE(test::gercek_okut(KOD));
    const std::string RET = "Pencere açıkken okutulan kod alınmadı";
    auto ret_gorunur = [&] {
      if (!tk::Widget(*y, kok).winfo_exists()) return false;
      const std::string l = bul("Label", RET, kok);
      return !l.empty() && tk::Widget(*y, l).winfo_ismapped();
    };
    auto koda_dustu = [&] {
      // Alan kodun yalnız bir kısmını alabilir (telefon alanı harfleri almaz).
      return !tk::Widget(*y, kok).winfo_exists() || ret_gorunur() || ui::yazilanlar(*y, kok) != once;
    };
    // Yedi tuş ve Enter gerçek sunucudan geçer: yüklü makinede saniyeler sürebilir.
    EXPECT_TRUE(bekle(koda_dustu, 20000)) << "kod ne pencerenin alanına düştü ne reddedildi; odak " << odak;
    olaylari_isle();
    if (!alanda && tk::Widget(*y, kok).winfo_exists()) {
      EXPECT_TRUE(ret_gorunur()) << "odak " << odak;
      ++reddedilen;
      // Ret satırıyla uzayan pencere ekranın dibini geçmez: düğmeleri ekranda kalır, gövdesi kayar.
      EXPECT_TRUE(bekle([&] {
        if (!tk::Widget(*y, kok).winfo_exists()) return true;
        const tk::Widget p(*y, kok);
        return p.winfo_rooty() + p.winfo_height() <= 768;
      }, 3000)) << "ret satırıyla ekranın dibini geçti: " << y->cagir({"wm", "geometry", kok}).metin();
      if (a.ad == std::string("Teslimi Geri Al")) {
        goruntu("ayri_pencere_okutma_reddi", kok, true);
        // Okutmanın Enter'ı hiçbir düğmeye basmadı; yalın Enter de basmaz (onay penceresinin
        // varsayılan düğmesi yoktur, teslimi geri alan düğmeye tahminle basılmaz); Escape kapatır.
        EXPECT_TRUE(tk::Widget(*y, kok).winfo_exists());
        ASSERT_TRUE(test::gercek_tus("Return"));
        olaylari_isle();
        EXPECT_TRUE(tk::Widget(*y, kok).winfo_exists()) << "yalın Enter tahmin edilen düğmeye bastı";
        ASSERT_TRUE(test::gercek_tus("Escape"));
        EXPECT_TRUE(bekle([&] { return !tk::Widget(*y, kok).winfo_exists(); })) << "Escape pencereyi kapatmadı";
      }
    }
    const bool yazildi = alanda && tk::Widget(*y, kok).winfo_exists() && ui::yazilanlar(*y, kok) != once;
    if (yazildi && !sifre) {
      sorulanlar.clear();
      ASSERT_TRUE(test::gercek_tus("Escape"));
      // Alanın kendi Escape'i olabilir (sipariş penceresinin arama kutusu aramayı siler): pencere
      // açık kalır; kapanırsa yalnız sorularak.
      bekle([&] { return !sorulanlar.empty() || !tk::Widget(*y, kok).winfo_exists(); }, 3000);
      olaylari_isle();
      EXPECT_TRUE(tk::Widget(*y, kok).winfo_exists()) << "yazılmış pencere Escape ile sorulmadan kapandı";
      // Soru ortak soru ya da pencerenin kendi kaydedilmedi sorusudur (sipariş penceresi sepeti sayar).
      if (!sorulanlar.empty()) {
        EXPECT_NE(sorulanlar.front().find("kaydedilmedi"), std::string::npos) << sorulanlar.front();
        ++sorulan;
      }
    }
    std::cout << "ayrı pencere: " << a.ad << (alanda ? " | kod pencerenin alanında (" + odak + ")" : " | okutma reddedildi")
              << (sorulanlar.empty() ? "" : " | Escape sordu") << "\n";
  }
  masaustu->etkin = 0;
  EXPECT_GE(sinanan, 5);
  EXPECT_GE(reddedilen, 1);
  std::cout << "Ayrı pencere tablosu: " << sinanan << " pencere, " << reddedilen << " reddetti, " << sorulan
            << " Escape'te sordu\n";
}

// Yakalamanın ardı gerçek nesnelerle: reçetenin poşeti zaten askıda, askıya koyma penceresi
// güncelleme kipinde açılır ve "Mevcut Askı" kutusu kendi döngüsünde beklerken (önde tutma sürerken)
// "Benzerlik Uyarısı" gelir. Uyarı kimsenin istemediği bir penceredir: klavyeyi ve tutmayı almaz,
// kutu önde ve klavyede kalır, gerçek Enter kutuyu yanıtlar; uyarı diyaloğu örtmez (yığında altında),
// kutu kapanınca "Tamam"ı onu kapatır.
TEST_F(KartKlavyesiTest, GuncellemeKutusuAcikkenBenzerlikUyarisiTamamlaKapanir) {
  hazirla("acik", 1366, 768);
  {
    auto con = data::db_baglan();
    for (const auto& [rno, ad, yer] : {std::tuple<std::string, std::string, std::string>{"2R4KY0", "Ayşe Yılmaz", "3"},
                                       std::tuple<std::string, std::string, std::string>{"7Q1ZX9", "Mehmet Yılmaz", "5"}})
      con.calistir("INSERT INTO askiler(recete_no, hasta_adi, aski_yeri, durum, koyma_zamani) VALUES (?, ?, ?, 'askida', "
                   "strftime('%Y-%m-%d %H:%M', 'now', 'localtime', '-2 days'))",
                   {rno, ad, yer});
    con.commit();
  }
  sayfa("ana");
  capture::Recete r;
  r.hasta = "Ayşe Yılmaz";
  r.recete_no = "2R4KY0";
  r.ilaclar.push_back({"8699990000001", "1", "", "", "", "PAROL 500 MG"});
  const std::string BASLIK = "⚠  Benzerlik Uyarısı";
  auto uyari = [&] {
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (sinif(c) == "Toplevel" && y->cagir({"wm", "title", c}).metin() == BASLIK && tk::Widget(*y, c).winfo_ismapped())
        return c;
    return std::string();
  };
  bool bakildi = false, kapandi = false, kutu_kapandi = false;
  std::string kutu_basligi;
  std::function<void(const std::string&)> sina;
  bool dur = false;
  struct Durdur {
    bool& b;
    ~Durdur() { b = true; }
  } durdur{dur};
  std::function<void()> yokla = [&] {
    if (dur) return;
    const std::string k = kutu_kok();
    if (k.empty() || !tk::Widget(*y, k).winfo_ismapped()) {
      y->after(40, yokla);
      return;
    }
    bakildi = true;
    kutu_basligi = y->cagir({"wm", "title", k}).metin();
    sina(k);
    // Sınama yarıda düştüyse kutu kapatılır: kendi döngüsü testi asılı bırakmasın.
    if (tk::Widget(*y, k).winfo_exists()) y->cagir({"destroy", k});
  };
  std::string uyari_yolu;
  bool kutu_klavyede = false, uyari_klavyesiz = false;
  sina = [&](const std::string& k) {
    auto kutuda = [&] { return test::x_odagi_icinde(*y, k) && y->cagir({"focus"}).metin().rfind(k, 0) == 0; };
    ASSERT_TRUE(bekle([&] {
      if (!kutuda()) y->cagir({"focus", "-force", k});
      return kutuda();
    }));
    // Yakalamanın sonrası gibi: kutu açıkken uyarı gelir.
    hold::benzerlik_kontrol(*y, {[] { return data::db_baglan(); }, [] { return nlohmann::ordered_json::object(); }},
                            "Ayşe Yılmaz", -1, "");
    std::string w;
    ASSERT_TRUE(bekle([&] { return !(w = uyari()).empty(); })) << "uyarı açılmadı";
    uyari_yolu = w;
    const std::string tamam = bul("Button", "Tamam", w);
    ASSERT_FALSE(tamam.empty());
    ASSERT_TRUE(bekle([&] { return tk::Widget(*y, tamam).winfo_ismapped(); }));
    // Yönetici eşledikten sonra da klavye kutuda kalır; kimse zorlamadan.
    for (int i = 0; i < 10; ++i) {
      y->guncelle();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    uyari_klavyesiz = ui::pencere_turu(*y, w) == ui::PencereTuru::kendiliginden &&
                      y->cagir({"grab", "current"}).metin() != w && !tk::girdi_bayragi(*y, w);
    kutu_klavyede = kutuda();
    goruntu("benzerlik_guncelleme_kutusunda", ".", true);
    ASSERT_TRUE(bekle([&] { return ui::soru_yanit_alir(*y, k); }, 10000));
    const std::string diyalog = y->cagir({"winfo", "toplevel", y->cagir({"winfo", "parent", k}).metin()}).metin();
    ASSERT_TRUE(test::gercek_tus("Return"));
    kutu_kapandi = bekle([&] { return !tk::Widget(*y, k).winfo_exists(); });
    if (!uyari_yolu.empty() && tk::Widget(*y, uyari_yolu).winfo_exists()) {
      // Uyarı eczacının içinde olduğu diyaloğu örtmez: yığında onun altındadır.
      const auto sira = y->cagir({"wm", "stackorder", "."}).metinler();
      const auto yeri = [&](const std::string& w) { return std::find(sira.begin(), sira.end(), w) - sira.begin(); };
      EXPECT_LT(yeri(uyari_yolu), yeri(diyalog)) << y->cagir({"wm", "stackorder", "."}).metin();
      // Yakalamadan sonraki önde tutma bitince uyarının "Tamam"ı onu kapatır.
      EXPECT_TRUE(bekle([&] { return y->cagir({"grab", "current"}).metin().empty(); }, 10000));
      y->cagir({"wm", "geometry", uyari_yolu, "+0+0"});
      tk::Widget(*y, uyari_yolu).lift();
      const std::string tamam = bul("Button", "Tamam", uyari_yolu);
      y->cagir({tamam, "invoke"});
      kapandi = bekle([&] { return uyari().empty(); }, 3000);
    }
  };
  y->after(40, yokla);
  ui::onde_tut(*y, 2000);
  const std::string d = acilan([&] { m->askilar().aski_poset_koy(r); });
  EXPECT_TRUE(bekle([&] { return bakildi && kutu_kok().empty(); }, 20000));
  dur = true;
  olaylari_isle();
  EXPECT_TRUE(bakildi);
  EXPECT_EQ(kutu_basligi, "Mevcut Askı");
  EXPECT_TRUE(uyari_klavyesiz) << "uyarı klavyeyi ya da tutmayı aldı";
  EXPECT_TRUE(kutu_klavyede) << "uyarı açılınca kutu klavyeyi kaybetti";
  EXPECT_TRUE(kapandi) << "Benzerlik Uyarısı Tamam'la kapanmadı";
  EXPECT_TRUE(kutu_kapandi) << "Mevcut Askı kutusu gerçek Enter'la kapanmadı";
  EXPECT_TRUE(!d.empty() && tk::Widget(*y, d).winfo_exists()) << "askıya koyma penceresi gitti";
  kalanlari_kapat();
}

// Pencere yöneticisinin çerçevesi (başlık çubuğuyla), kök koordinatlarında; okunamazsa boş.
std::optional<std::array<long long, 4>> cerceve(tk::Yorumlayici& y, const std::string& pencere) {
  const Window w = std::strtoul(y.cagir({"wm", "frame", pencere}).metin().c_str(), nullptr, 16);
  Display* d = XOpenDisplay(nullptr);
  if (!d) return std::nullopt;
  Window kok = 0, cocuk = 0;
  int x = 0, yy = 0, kx = 0, ky = 0;
  unsigned gw = 0, gh = 0, kenar = 0, derinlik = 0;
  std::optional<std::array<long long, 4>> r;
  if (XGetGeometry(d, w, &kok, &x, &yy, &gw, &gh, &kenar, &derinlik) &&
      XTranslateCoordinates(d, w, kok, 0, 0, &kx, &ky, &cocuk))
    r = std::array<long long, 4>{kx, ky, static_cast<long long>(gw + 2 * kenar), static_cast<long long>(gh + 2 * kenar)};
  XCloseDisplay(d);
  return r;
}

// Gerçekten 1088 x 646'lık bir ekranda, openbox altında: ana pencere ekranı doldurur; askı sayfasının
// çip satırı (beş haneli sayılarla) hiçbir sekmede sağda kesilmez; on ilaçlı askıya koyma penceresi
// başlık çubuğu ve alt kenarıyla ekranın içindedir. Pencere yöneticisiz denetim çerçeveyi görmez.
class KucukEkranTest : public PencerelerTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override {
    // Sürecin ekranı ilk çağrıda kurulur. Süreç başka bir testle büyük ekranda başladıysa (süzgeçle
    // birlikte seçilmiş testler) bu test kendi sürecinde, kendi küçük ekranıyla yeniden koşar.
    if (!test::OzelEkran::surec(true, 1088, 646).boyunda(1088, 646)) {
      baska_surecte_ = true;
      kendi_surecinde_kos();
      return;
    }
    PencerelerTest::SetUp();
  }
  void TearDown() override {
    if (!baska_surecte_) PencerelerTest::TearDown();
  }
  void kendi_surecinde_kos() {
    const auto* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string suzgec = std::string("--gtest_filter=") + t->test_suite_name() + "." + t->name();
    const char* arg[] = {"/proc/self/exe", suzgec.c_str(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, arg[0], nullptr, nullptr, const_cast<char**>(arg), environ), 0);
    int durum = 0;
    ASSERT_EQ(::waitpid(pid, &durum, 0), pid);
    EXPECT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0) << "kendi sürecindeki koşu geçmedi (çıktısı yukarıda)";
  }
  bool baska_surecte_ = false;
  // Ekranı dolduran ana pencere (yönetici çerçevesiyle birlikte ekranın içinde).
  void ekrani_doldur() {
    y->cagir({"wm", "attributes", ".", "-zoomed", 1});
    ASSERT_TRUE(bekle([&] {
      y->guncelle();
      const auto c = cerceve(*y, ".");
      return c && (*c)[0] >= 0 && (*c)[1] >= 0 && (*c)[0] + (*c)[2] <= 1088 && (*c)[1] + (*c)[3] <= 646 &&
             tk::Widget::kok(*y).winfo_width() > 1000;
    })) << "ana pencere ekranı doldurmadı";
    olaylari_isle();
  }
};

// Büyük harfle yazılmış özel yerler: doluluk şeridi onları olduğu gibi gösterir.
constexpr const char* YERLER[] = {"BANKO ALTI", "BÜYÜK POŞETLER", "ECZACI MASASI", "EKMEK DOLABI", "KASA YANI",
                                  "DEPO RAFI",  "VİTRİN ALTI",    "SOĞUK ODA",     "KAPI ARKASI",  "ÜST DOLAP"};

TEST_F(KucukEkranTest, AskiSayfasiVeOnIlacliPencereEkranaSigar) {
  if (baska_surecte_) return;
  ASSERT_EQ(tk::Widget::kok(*y).winfo_screenwidth(), 1088);
  ASSERT_EQ(tk::Widget::kok(*y).winfo_screenheight(), 646);
  {
    // Beş haneli çip sayıları: 10, 30, 60 günü geçmiş, ücreti alınmış ve alınmamış poşetler.
    auto con = data::db_baglan();
    con.calistir(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 24000) "
        "INSERT INTO askiler(recete_no, hasta_adi, durum, aski_yeri, ucret_alindi, koyma_zamani) "
        "SELECT 'C' || i, 'HASTA ' || i, 'askida', '1', i % 2, "
        "strftime('%Y-%m-%d %H:%M', 'now', 'localtime', '-' || (11 + i % 60) || ' days') FROM n");
    // Doluluk şeridi: on özel yer, dar ekranın bir satırına sığmaz.
    for (const char* yer : YERLER)
      con.calistir("INSERT INTO askiler(recete_no, hasta_adi, durum, aski_yeri) VALUES (?, 'YER HASTASI', 'askida', ?)",
                   {std::string("Y-") + yer, std::string(yer)});
    con.commit();
  }
  for (const std::string tema : {"acik", "koyu"}) {
    SCOPED_TRACE(tema);
    hazirla(tema, 1088, 646);
    ekrani_doldur();
    const std::string s = sayfa("aski");
    ASSERT_FALSE(s.empty());
    for (const char* sekme : {"Yerleşim", "Askıdakiler", "Teslim Edilenler", "Tümü"}) {
      SCOPED_TRACE(sekme);
      bas(sekme, s);
      // Çip sayıları işçide okunur: beş haneli sayı çipe yazılınca denetlenir. Teslim edilen poşet yok:
      // o sekmenin çipleri kendi sayılarını (0) gösterir, askıdakilerinkini değil.
      const bool teslim = std::string(sekme) == "Teslim Edilenler";
      EXPECT_TRUE(bekle([&] {
        return !bul([&](const std::string& w) {
                  if (sinif(w) != "Button") return false;
                  const std::string t = secenek(w, "-text");
                  return teslim ? t == "10 g+  0"
                                : t.rfind("10 g+  ", 0) == 0 && t.size() >= std::string("10 g+  10000").size();
                }, s).empty();
      }, 20000));
      olaylari_isle();
      y->guncelle();
      EXPECT_EQ(ulasilamayanlar(s), std::vector<std::string>{});
      // Her çip ana pencerenin görünen genişliğinde.
      const long long sag = tk::Widget::kok(*y).winfo_rootx() + tk::Widget::kok(*y).winfo_width();
      for (const auto& c : hepsini_bul([&](const std::string& w) {
             return sinif(w) == "Button" && tk::Widget(*y, w).winfo_ismapped() &&
                    (secenek(w, "-text").find(" g+") != std::string::npos || secenek(w, "-text").rfind("Tarih", 0) == 0 ||
                     secenek(w, "-text").rfind("Ücret", 0) == 0);
           }, s)) {
        const tk::Widget b(*y, c);
        EXPECT_LE(b.winfo_rootx() + b.winfo_width(), sag) << secenek(c, "-text") << " sağda kesik";
      }
      // Doluluk şeridinin her yeri görünür: sığmayanlar alt satıra iner, sağda kesilmez.
      if (std::string(sekme) == "Askıdakiler") {
        const auto yer_cipleri = hepsini_bul([&](const std::string& w) {
          return sinif(w) == "Label" && tk::Widget(*y, w).winfo_ismapped() &&
                 std::find(std::begin(YERLER), std::end(YERLER), secenek(w, "-text")) != std::end(YERLER);
        }, s);
        EXPECT_EQ(yer_cipleri.size(), std::size(YERLER));
        for (const auto& c : yer_cipleri) {
          const tk::Widget b(*y, c);
          EXPECT_LE(b.winfo_rootx() + b.winfo_width(), sag) << secenek(c, "-text") << " doluluk şeridinde sağda kesik";
        }
      }
    }
    goruntu("kucuk_ekran_aski_" + tema);
    // On ilaçlı askıya koyma penceresi: çerçevesi (başlık çubuğu) ve içeriği ekranda.
    std::string d;
    for (const auto& a : pencere_tablosu())
      if (a.ad == std::string("Askıya Poşet Koy (10 ilaç)")) d = a.ac();
    ASSERT_FALSE(d.empty());
    ASSERT_EQ(sinif(d), "Toplevel");
    std::optional<std::array<long long, 4>> c;
    std::vector<std::string> sorunlar;
    EXPECT_TRUE(bekle([&] {
      y->guncelle();
      c = cerceve(*y, d);
      sorunlar = ulasilamayanlar(d);
      return c && (*c)[0] >= 0 && (*c)[1] >= 0 && (*c)[0] + (*c)[2] <= 1088 && (*c)[1] + (*c)[3] <= 646 &&
             sorunlar.empty();
    })) << "çerçeve " << (c ? std::to_string((*c)[0]) + "," + std::to_string((*c)[1]) + " " + std::to_string((*c)[2]) +
                                  "x" + std::to_string((*c)[3])
                            : std::string("okunamadı"));
    EXPECT_EQ(sorunlar, std::vector<std::string>{});
    ekran_goruntusu("kucuk_ekran_aski_diyalogu_" + tema);
    kalanlari_kapat();
  }
}

// En küçük ana pencerede (765 x 476) askı sayfası: eylem şeridi ve ayrıntı şeridi isteğini alır, pano
// kalanını; her düğme görünür, yazısı bütün (kırpılmamış), sekmelerin hepsinde iki temada.
// Ana sayfanın arama satırları, sayaç ekranında (1088 x 646) ve 1366 x 768'de, iki temada: tıklanınca
// poşeti teslim eden satır kimin olduğunu hep söyler. Ad 34 harfte kesilir, daha fazla değil (eylem
// yazısı ve yer önce küçülür); gösterilen yazı etiketin içine sığar (yazı tipiyle ölçülür), harfin
// ortasında kesilmez; uyarı satırı ilgili adları bütün gösterir (dar satırda alt satıra kayar).
class AramaSatiriTest : public PencerelerTest, public ::testing::WithParamInterface<test::PencereEkrani> {};

TEST_P(AramaSatiriTest, TiklananSatirKiminOldugunuSoyler) {
  const test::PencereEkrani ekran = GetParam();
  if (ekran.tema != "acik") hazirla("acik", ekran.w, ekran.h, 60000);
  hazirla(ekran.tema, ekran.w, ekran.h, 60000);
  ASSERT_TRUE(boyunda);
  const std::string UZUN_AD = "Şerife Gülşen Karabacakoğlu Yıldırımoğulları";
  const std::string UZUN_ILAC = "NOVORAPID FLEXPEN 100 Ü/ML 3 ML 5 KALEM ENJEKTÖR ÇÖZELTİSİ BÜYÜK BOY";
  const std::string GONUL = "Gönül Özlem Tuğba Karaosmanoğlu";
  const std::string MEHMET = "Mehmet Ali Karaosmanoğlu";
  const std::string KEMAL = "Kemal Yıldırımoğulları";
  const std::string OZEL_YER = "BÜYÜK POŞETLER + Buzdolabı";
  {
    // Ad, yer, soğuk yer, TC, daha önce teslim edilen reçete sayısı.
    struct Poset {
      std::string rno, ad, yer, soguk, tc;
      int gecmis;
    };
    const std::vector<Poset> posetler = {{"4K7M2PQ", UZUN_AD, "12", "", "12345678903", 3},
                                         {"4K7M2PS", KEMAL, "BANKO ALTI", "", "12345678904", 0},
                                         {"4K7M2PT", GONUL, "BÜYÜK POŞETLER", "Buzdolabı", "12345678905", 0},
                                         {"4K7M2PU", MEHMET, "BÜYÜK POŞETLER", "Buzdolabı", "12345678906", 0},
                                         {"4K7M2PR", "Ali Kaya", "7", "", "12345678900", 0}};
    auto con = data::db_baglan();
    for (const auto& p : posetler) {
      con.calistir("INSERT INTO askiler(recete_no, hasta_adi, tc_tam, aski_yeri, aski_yeri_soguk, durum, koyma_zamani) "
                   "VALUES (?, ?, ?, ?, ?, 'askida', strftime('%Y-%m-%d %H:%M', 'now', 'localtime', '-1 days'))",
                   {p.rno, p.ad, p.tc, p.yer, p.soguk.empty() ? data::Deger() : data::Deger(p.soguk)});
      con.calistir("INSERT INTO aski_kalemler(aski_id, barkod, ilac_adi, miktar) VALUES (last_insert_rowid(), "
                   "'8699990000011', ?, 1)",
                   {UZUN_ILAC});
      for (int i = 0; i < p.gecmis; ++i)
        con.calistir("INSERT INTO askiler(recete_no, hasta_adi, tc_tam, aski_yeri, durum, koyma_zamani) VALUES (?, ?, "
                     "?, '', 'teslim', strftime('%Y-%m-%d %H:%M', 'now', 'localtime', '-30 days'))",
                     {p.rno + std::to_string(i), p.ad, p.tc});
    }
    con.commit();
  }
  const std::string s = sayfa("ana");
  ASSERT_FALSE(s.empty());
  std::string kutu;
  ASSERT_TRUE(bekle([&] {
    kutu = y->cagir({"focus"}).metin();
    return !kutu.empty() && sinif(kutu) == "Entry" && y->cagir({"winfo", "toplevel", kutu}).metin() == ".";
  }, 20000)) << y->cagir({"focus"}).metin();

  // Yazının etikette göründüğü genişlik (iç boşluklar düşülerek) ve yazı tipiyle ölçülen genişliği.
  auto ic_genislik = [&](const std::string& l) {
    return tk::Widget(*y, l).winfo_width() -
           2 * (std::stoll(secenek(l, "-padx")) + std::stoll(secenek(l, "-borderwidth")) +
                std::stoll(secenek(l, "-highlightthickness")));
  };
  auto olcu = [&](const std::string& l, const std::string& yazi) {
    return y->cagir({"font", "measure", secenek(l, "-font"), "-displayof", l, yazi}).tamsayi();
  };
  const tk::Widget kok = tk::Widget::kok(*y);
  struct Durum {
    std::string arama, ad;
    std::vector<std::string> uyarida;  // uyarı satırlarında bütün görünmesi gereken adlar
    std::string yer;
  };
  const std::vector<Durum> durumlar = {{"şerife", UZUN_AD, {KEMAL, "BANKO ALTI"}, "12"},
                                       {"gönül", GONUL, {MEHMET, "BÜYÜK POŞETLER"}, OZEL_YER},
                                       {"ali kaya", "Ali Kaya", {}, "7"}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.arama);
    y->cagir({kutu, "delete", 0, "end"});
    y->cagir({kutu, "insert", "end", tk::Obj(d.arama)});
    const std::string beklenen = core::kisalt(d.ad, 34);
    // Satır düşerek gelir ve genişliğine göre sığdırılır: sorun kalmayana dek (en çok 20 sn) beklenir.
    std::vector<std::string> sorunlar;
    std::string st;
    const bool tamam = bekle([&] {
      sorunlar.clear();
      y->guncelle();
      // Eylem yazısı (dar satırda kısalmış biçimleriyle) satırın sağ bloğundadır.
      static const std::set<std::string> EYLEMLER = {"Teslim Et  ›", "›", "⚠  Dikkat · Teslim Et  ›", "⚠  Teslim Et  ›",
                                                     "⚠  ›"};
      std::vector<std::string> satirlar;
      for (const auto& t : hepsini_bul([&](const std::string& w) {
             return sinif(w) == "Label" && EYLEMLER.count(secenek(w, "-text")) && tk::Widget(*y, w).winfo_ismapped();
           }, s)) {
        const std::string r = y->cagir({"winfo", "parent", y->cagir({"winfo", "parent", t}).metin()}).metin();
        const std::string dis = y->cagir({"winfo", "parent", r}).metin();
        // Arama satırı ilacını da yazar (sayfanın kartlarındaki "›" değil).
        const bool ilacli = !bul([&](const std::string& w) {
                               return sinif(w) == "Label" && secenek(w, "-text").rfind("NOVORAPID", 0) == 0;
                             }, r).empty();
        if (ilacli && y->cagir({"winfo", "manager", r}).metin() == "pack" && y->cagir({"pack", "propagate", dis}).mantiksal())
          satirlar.push_back(r);
      }
      if (satirlar.size() != 1) {
        sorunlar.push_back(std::to_string(satirlar.size()) + " satır");
        return false;
      }
      st = satirlar.front();
      const tk::Widget r(*y, st);
      // Satır ana pencerenin görünen alanında.
      if (r.winfo_rootx() + r.winfo_width() > kok.winfo_rootx() + kok.winfo_width() ||
          r.winfo_rooty() + r.winfo_height() > kok.winfo_rooty() + kok.winfo_height())
        sorunlar.push_back("satır pencerenin dışına taşıyor");
      bool ad_var = false, yer_var = false;
      std::string uyari_yazisi;
      for (const auto& l : hepsini_bul([&](const std::string& w) { return sinif(w) == "Label"; }, st)) {
        const std::string yazi = secenek(l, "-text");
        if (yazi.empty() || !tk::Widget(*y, l).winfo_ismapped()) continue;
        const tk::Widget e(*y, l);
        if (e.winfo_rootx() + e.winfo_width() > r.winfo_rootx() + r.winfo_width())
          sorunlar.push_back("satırın dışında: " + yazi);
        if (secenek(l, "-wraplength") != "0") {
          // Sarılan satır: Tk'nin yerleştirdiği yazının boyu etiketin içinde.
          if (e.winfo_reqwidth() > e.winfo_width() || e.winfo_reqheight() > e.winfo_height())
            sorunlar.push_back("sarılan yazı kesik: " + yazi);
          if (yazi.rfind("⚠", 0) == 0) uyari_yazisi += yazi;
          if (yazi == beklenen) ad_var = true;
          if (yazi == d.yer) yer_var = true;
          continue;
        }
        if (olcu(l, yazi) > ic_genislik(l)) sorunlar.push_back("kesilen yazı: " + yazi);
        if (yazi == beklenen) ad_var = true;
        if (yazi == d.yer) yer_var = true;
        if (yazi != UZUN_ILAC && yazi.rfind("NOVORAPID", 0) == 0 && !yazi.ends_with("…"))
          sorunlar.push_back("\"…\" olmadan kısalmış: " + yazi);
      }
      if (!ad_var) sorunlar.push_back("ad bütün görünmüyor (" + beklenen + ")");
      if (!yer_var) sorunlar.push_back("yer görünmüyor (" + d.yer + ")");
      for (const auto& a : d.uyarida)
        if (uyari_yazisi.find(a) == std::string::npos) sorunlar.push_back("uyarıda yok: " + a + " | " + uyari_yazisi);
      return sorunlar.empty();
    }, 20000);
    std::string dosya = "ana_sayfa_arama_" + std::to_string(ekran.w) + "_" + ekran.tema + "_";
    for (unsigned char c : d.arama) dosya.push_back(std::isalnum(c) ? static_cast<char>(c) : '_');
    goruntu(dosya, ".");
    EXPECT_TRUE(tamam) << ::testing::PrintToString(sorunlar);
  }
}

INSTANTIATE_TEST_SUITE_P(SayacEkranlari, AramaSatiriTest,
                         ::testing::Values(test::PencereEkrani{1088, 646, "acik"}, test::PencereEkrani{1088, 646, "koyu"},
                                           test::PencereEkrani{1366, 768, "acik"}, test::PencereEkrani{1366, 768, "koyu"}),
                         [](const ::testing::TestParamInfo<test::PencereEkrani>& b) {
                           return std::to_string(b.param.w) + "x" + std::to_string(b.param.h) + "_" + b.param.tema;
                         });

// Diyalogların listeleri sayaç ekranında da kullanılır: sipariş düzenlemenin "ÜRÜNLER" tablosu ve
// askı düzenlemenin ilaç kutusu en az üç satırını gösterir; yer yetmezse gövde kayar (liste ezilmez,
// kaydırınca bütünüyle görünür), pencere ekrandan uzun olmaz.
class DiyalogListesiTest : public PencerelerTest, public ::testing::WithParamInterface<test::PencereEkrani> {};

TEST_P(DiyalogListesiTest, ListelerEnAzUcSatirGosterir) {
  const test::PencereEkrani ekran = GetParam();
  if (ekran.tema != "acik") hazirla("acik", ekran.w, ekran.h, 60000);
  hazirla(ekran.tema, ekran.w, ekran.h, 60000);
  ASSERT_TRUE(boyunda);
  auto kutu = [&](const std::string& w) {
    const tk::Widget e(*y, w);
    return std::array<long long, 2>{e.winfo_rooty(), e.winfo_rooty() + e.winfo_height()};
  };
  // Öğenin üstlerinden ilk tuval (kaydırılan gövde); yoksa boş.
  auto ustteki_tuval = [&](std::string w) {
    while (!w.empty() && w != ".") {
      w = y->cagir({"winfo", "parent", w}).metin();
      if (sinif(w) == "Canvas") return w;
    }
    return std::string();
  };
  for (const std::string ad : {"Siparişler › Sipariş Düzenle (14 kalem)", "Askı Kayıtları › Düzenle (12 kalem)"}) {
    SCOPED_TRACE(ad);
    std::string d;
    for (const auto& a : pencere_tablosu())
      if (a.ad == ad) d = a.ac();
    ASSERT_FALSE(d.empty());
    int gorunen = 0;
    std::string neden;
    const bool tamam = bekle([&] {
      y->guncelle();
      gorunen = 0;
      neden.clear();
      std::string liste;
      if (const std::string tv = bul([&](const std::string& w) { return sinif(w) == "Treeview"; }, d); !tv.empty()) {
        liste = tv;
        const long long boy = tk::Widget(*y, tv).winfo_height();
        for (const auto& i : y->cagir({tv, "children", ""}).metinler()) {
          const auto b = y->cagir({tv, "bbox", i}).ogeler();
          if (b.size() == 4 && b[1].tamsayi() + b[3].tamsayi() <= boy) ++gorunen;
        }
      } else {
        // İlaç kutusu: her satırın "−" düğmesi kutunun tuvalinde.
        const auto eksiler = hepsini_bul([&](const std::string& w) {
          return sinif(w) == "Button" && secenek(w, "-text") == "\u2212";
        }, d);
        if (eksiler.empty()) {
          neden = "satır yok";
          return false;
        }
        liste = ustteki_tuval(eksiler.front());
        const auto t = kutu(liste);
        for (const auto& e : eksiler) {
          const auto b = kutu(e);
          if (tk::Widget(*y, e).winfo_ismapped() && b[0] >= t[0] && b[1] <= t[1]) ++gorunen;
        }
      }
      // Liste kayan gövdedeyse gövdenin görünen boyuna sığar: kaydırınca bütünüyle görünür.
      if (const std::string govde = ustteki_tuval(liste); !govde.empty()) {
        const auto g = kutu(govde), l = kutu(liste);
        if (l[1] - l[0] > g[1] - g[0]) neden = "liste gövdenin görünen boyundan uzun";
      }
      // Pencere ekranın boyunu aşmaz.
      if (kutu(d)[1] > ekran.h) neden = "pencere ekranın dibini geçiyor";
      return gorunen >= 3 && neden.empty();
    }, 5000);
    goruntu("diyalog_listesi_" + std::to_string(ekran.w) + "_" + ekran.tema + "_" +
                (ad.find("Sipariş") != std::string::npos ? "siparis" : "aski"),
            d);
    EXPECT_TRUE(tamam) << gorunen << " satır görünüyor; " << neden;
    EXPECT_EQ(ulasilamayanlar(d), std::vector<std::string>{});
    kalanlari_kapat();
  }
}

INSTANTIATE_TEST_SUITE_P(SayacEkranlari, DiyalogListesiTest,
                         ::testing::Values(test::PencereEkrani{1088, 646, "acik"}, test::PencereEkrani{1088, 646, "koyu"},
                                           test::PencereEkrani{1366, 768, "acik"}, test::PencereEkrani{1366, 768, "koyu"}),
                         [](const ::testing::TestParamInfo<test::PencereEkrani>& b) {
                           return std::to_string(b.param.w) + "x" + std::to_string(b.param.h) + "_" + b.param.tema;
                         });

TEST_F(PencerelerTest, EnKucukPenceredeAskiSayfasininHerDugmesiOkunur) {
  for (const std::string tema : {"acik", "koyu"}) {
    hazirla(tema, 765, 476);
    const std::string s = sayfa("aski");
    ASSERT_FALSE(s.empty());
    for (const char* sekme : {"Yerleşim", "Askıdakiler", "Teslim Edilenler", "Tümü"}) {
      SCOPED_TRACE(tema + " " + sekme);
      bas(sekme, s);
      olaylari_isle();
      y->guncelle();
      EXPECT_EQ(ulasilamayanlar(s), std::vector<std::string>{});
    }
  }
}

// Okutmayla teslimden hemen sonra aynı soyadlı askıdaki poşetler "Benzerlik Uyarısı"nı açar; eczacı
// uyarıda adı geçen poşeti de okutur (gerçek tuşlar, okuyucu gibi). Uyarı kimsenin istemediği bir
// penceredir: klavyeyi almaz, okutma ana sayfanın tarama kutusuna düşer ve ikinci poşet de teslim
// edilir ("Pencere açıkken okutulan kod alınmadı" yok); etkin pencere ana pencere kalır.
TEST_F(TezgahGunuTest, BenzerlikUyarisiAcikkenOkutulanIlgiliPosetTeslimEdilir) {
  hazirla("acik", 1366, 768);
  {
    auto con = data::db_baglan();
    for (const auto& [rno, ad, yer] : {std::tuple<std::string, std::string, std::string>{"2R4KY0", "Ayşe Yılmaz", "3"},
                                       std::tuple<std::string, std::string, std::string>{"7Q1ZX9", "Mehmet Yılmaz", "5"},
                                       std::tuple<std::string, std::string, std::string>{"3K7M2P", "Ali Yılmaz", "6"}})
      con.calistir("INSERT INTO askiler(recete_no, hasta_adi, aski_yeri, durum, ucret_alindi, telefon, koyma_zamani) "
                   "VALUES (?, ?, ?, 'askida', 1, '05321112233', '2026-12-28 10:00')",
                   {rno, ad, yer});
    con.commit();
  }
  auto x11 = platform::x11_masaustu();
  ASSERT_TRUE(x11);
  const auto kok_no = static_cast<platform::PencereNo>(tk::sarici_pencere(*y, "."));
  sayfa("ana");
  // Ana sayfanın tarama kutusu (görünen ilk giriş alanı) klavyede, sunucunun odağı ana pencerede.
  std::string kutu;
  ASSERT_TRUE(bekle([&] {
    kutu = bul([&](const std::string& w) { return sinif(w) == "Entry" && y->cagir({"winfo", "viewable", w}).mantiksal(); });
    if (kutu.empty()) return false;
    if (y->cagir({"focus"}).metin() != kutu) y->cagir({"focus", "-force", kutu});
    return y->cagir({"focus"}).metin() == kutu && test::x_odagi_icinde(*y, ".") && x11->etkin_pencere() == kok_no;
  }, 20000));
  auto teslimde = [&](const std::string& kod) {
    auto con = data::db_baglan();
    return con.tek("SELECT durum FROM askiler WHERE recete_no=?", {kod}).value()[0].metin() == "teslim";
  };
  const std::string BASLIK = "⚠  Benzerlik Uyarısı";
  auto uyari = [&] {
    for (const auto& c : y->cagir({"winfo", "children", "."}).metinler())
      if (sinif(c) == "Toplevel" && y->cagir({"wm", "title", c}).metin() == BASLIK && tk::Widget(*y, c).winfo_ismapped())
        return c;
    return std::string();
  };
  auto ret_satiri = [&] {
    return !bul([&](const std::string& w) {
              return sinif(w) == "Label" && secenek(w, "-text") == ui::PENCERE_ACIKKEN_OKUTMA;
            }).empty();
  };
  ASSERT_TRUE(test::gercek_okut("2R4KY0"));
  ASSERT_TRUE(bekle([&] { return teslimde("2R4KY0"); }, 20000)) << "ilk okutma teslim edilmedi";
  std::string w;
  ASSERT_TRUE(bekle([&] { return !(w = uyari()).empty(); }, 20000)) << "uyarı açılmadı";
  // Yönetici uyarıyı yönetmeye başladı (çerçevesini yazdı): odağı verecekse vermiştir.
  ASSERT_TRUE(bekle([&] { return tk::cerceve_paylari(*y, w).has_value(); }, 20000));
  y->guncelle();
  EXPECT_EQ(ui::pencere_turu(*y, w), ui::PencereTuru::kendiliginden);
  EXPECT_EQ(y->cagir({"focus"}).metin(), kutu) << "uyarı Tk'nin odağını aldı";
  EXPECT_EQ(x11->etkin_pencere(), kok_no) << "uyarı etkin pencere oldu";

  ASSERT_TRUE(test::gercek_okut("7Q1ZX9"));
  EXPECT_TRUE(bekle([&] { return teslimde("7Q1ZX9"); }, 20000)) << "uyarı açıkken okutulan ilgili poşet teslim edilmedi";
  olaylari_isle();
  EXPECT_FALSE(ret_satiri()) << "okutma uyarının penceresinde reddedildi";
  EXPECT_EQ(x11->etkin_pencere(), kok_no);
  EXPECT_EQ(y->cagir({"focus"}).metin(), kutu);
  EXPECT_FALSE(teslimde("3K7M2P"));
  ekran_goruntusu("benzerlik_uyarisi_ardindan_okutma");
  kalanlari_kapat();
}

}  // namespace
}  // namespace morvadelin::app
