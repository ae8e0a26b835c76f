// Programın kendi ileti kutusu gerçek openbox ve XTest ile: temanın renkleri, yöneticiye UTF-8 giden
// başlık, varsayılan düğmede klavye, okutmanın Enter'ı yanıt sayılmaz; yabancı bir pencere klavyeyi tutarken de önde ve klavyede;
// birlikte açılan kutular ve pencereler üst üste binmez.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "destek/gui_test.h"
#include "destek/yabanci_pencere.h"
#include "platform/x11.h"
#include "tk/pencere_kimligi.h"
#include "ui/hizmetler.h"
#include "ui/ileti_kutusu.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::ui {
namespace {

using morvadelin::test::acik_ileti_kutusu;
using morvadelin::test::gercek_tus;

class IletiKutusuTest : public morvadelin::test::GercekMasaustuTesti {
 protected:
  void SetUp() override {
    GercekMasaustuTesti::SetUp();
    if (HasFatalFailure()) return;
    y->cagir({"wm", "geometry", ".", "900x600+100+80"});
    y->cagir({"wm", "title", ".", "Morvadelin"});
    ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "ismapped", "."}).mantiksal(); }));
  }
  bool onunde(platform::PencereNo a, platform::PencereNo b) {
    const auto liste = x11->pencereler();
    auto sira = [&](platform::PencereNo n) {
      return std::find_if(liste.begin(), liste.end(), [&](const auto& p) { return p.no == n; }) - liste.begin();
    };
    return sira(a) < sira(b);
  }
  // Kutu ekranda, önde ve klavyesi ondayken (yönetici etkinleştirdi) odaktaki öğe; olmazsa boş.
  std::string klavyedeki_kutu(std::string& odak) {
    std::string k;
    const bool oldu = bekle([&] {
      k = acik_ileti_kutusu(*y);
      odak = y->cagir({"focus"}).metin();
      return !k.empty() && x11->etkin_pencere() == no(k) && odak.rfind(k + ".", 0) == 0;
    }, 10000);
    return oldu ? k : std::string();
  }
  // Kutu kendi döngüsünde beklerken incele çalışır; sonra gerçek Enter basılır.
  std::string kutuyla(const IletiKutusu& kutu, const std::function<void(const std::string& kok, const std::string& odak)>& incele) {
    IletiKutulari k(*y);
    bool bakildi = false;
    y->after(30, [&] {
      std::string odak;
      const std::string kok = klavyedeki_kutu(odak);
      EXPECT_FALSE(kok.empty()) << "kutu önde ve klavyede değil; etkin: " << x11->etkin_pencere();
      // Açılıştan sonraki ilk bekleme geçmeden basılan tuş yanıt sayılmaz: eczacı soruyu okur.
      if (!kok.empty()) {
        EXPECT_TRUE(bekle([&] { return soru_yanit_alir(*y, kok); }, 10000));
      }
      if (!kok.empty()) incele(kok, odak);
      bakildi = true;
      EXPECT_TRUE(gercek_tus("Return"));
      // Enter kutuyu kapatmadıysa sınama asılı kalmasın: düşsün ve kutu kapatılsın.
      if (!kok.empty() && !bekle([&] { return !y->cagir({"winfo", "exists", kok}).mantiksal(); }, 10000)) {
        ADD_FAILURE() << "gerçek Enter kutuyu kapatmadı";
        y->cagir({"destroy", kok});
      }
      if (kok.empty()) {
        const std::string k2 = acik_ileti_kutusu(*y);
        if (!k2.empty()) y->cagir({"destroy", k2});
      }
    });
    const std::string cevap = k.goster(kutu);
    EXPECT_TRUE(bakildi);
    return cevap;
  }
};

// İki temada: kutunun zemini ve yazısı temanın, başlık yöneticide emojisiyle UTF-8; silme sorusunda
// odak "Hayır"da ve Enter ona basar.
TEST_F(IletiKutusuTest, TemaliUtf8BaslikliVarsayilanDugmedeKlavye) {
  for (const char* tema : {"acik", "koyu"}) {
    SCOPED_TRACE(tema);
    tema_kur(tema);
    const std::string cevap = kutuyla({"🗑 Sipariş Sil", "#12 numaralı sipariş silinsin mi?", "question", "yesno", ".", "no"},
                                      [&](const std::string& kok, const std::string& odak) {
      EXPECT_EQ(y->cagir({odak, "cget", "-text"}).metin(), "Hayır");
      EXPECT_EQ(secenek(kok, "-bg"), T::ZEMIN);
      const std::string metin = bul("Label", "#12 numaralı sipariş silinsin mi?", kok);
      ASSERT_FALSE(metin.empty());
      EXPECT_EQ(secenek(metin, "-fg"), T::YAZI);
      const auto b = x11->pencere_bilgisi(no(kok));
      ASSERT_TRUE(b);
      EXPECT_EQ(b->baslik, "🗑 Sipariş Sil");
      ekran_goruntusu(std::string("ileti_kutusu_") + tema);
    });
    EXPECT_EQ(cevap, "no");
  }
}

// Pencere yöneticisi odağı kutunun düğmesine değil kendisine verirse de gerçek Enter varsayılan
// düğmeye basar (önceden boşa gidiyor, kutu açık kalıyordu).
TEST_F(IletiKutusuTest, OdakKutununKendisindeykenEnterVarsayilanaBasar) {
  const std::string cevap = kutuyla({"Kaydedilmemiş Değişiklik", "Kapatılsın mı?", "question", "yesno", ".", "no"},
                                    [&](const std::string& kok, const std::string&) {
    y->cagir({"focus", "-force", kok});
    EXPECT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == kok; }));
  });
  EXPECT_EQ(cevap, "no");
}

// Kutu açıkken okutulan kod (harfler ve Enter) soruyu yanıtlamaz, kutuda reddi görünür: başka
// poşetin okutması bu poşetin teslimini onaylıyordu. Sonraki Enter yine odaktaki düğmeye basar.
TEST_F(IletiKutusuTest, OkutmaninEnteriSoruyuYanitlamazReddiGorunur) {
  const std::string cevap = kutuyla({"Teslim Onayı", "Ahmet Korkmaz\n\nTeslim edilsin mi?", "question", "yesno", ".", "yes"},
                                    [&](const std::string& kok, const std::string& odak) {
    EXPECT_EQ(y->cagir({odak, "cget", "-text"}).metin(), "Evet");
    ASSERT_TRUE(morvadelin::test::gercek_okut("ZT73DNS"));
    // Sağ ok Enter'dan sonra gelir: odak "Hayır"a geçtiyse Enter işlenmiştir.
    ASSERT_TRUE(gercek_tus("Right"));
    ASSERT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() != odak; }, 10000));
    EXPECT_TRUE(y->cagir({"winfo", "exists", kok}).mantiksal());
    const std::string satir = bul("Label", std::string(KUTU_ACIKKEN_OKUTMA), kok);
    ASSERT_FALSE(satir.empty());
    EXPECT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", satir}).mantiksal(); })) << secenek(satir, "-text");
    // Satır sorunun ve düğmelerin üstüne binmez: kendi satırındadır, kutu onun kadar uzar.
    y->guncelle();
    auto alt = [&](const std::string& w) {
      return y->cagir({"winfo", "rooty", w}).tamsayi() + y->cagir({"winfo", "height", w}).tamsayi();
    };
    const long long satir_ust = y->cagir({"winfo", "rooty", satir}).tamsayi();
    const std::string soru = bul("Label", "Ahmet Korkmaz\n\nTeslim edilsin mi?", kok);
    ASSERT_FALSE(soru.empty());
    EXPECT_GE(satir_ust, alt(soru));
    EXPECT_GE(satir_ust, alt(odak)) << "satır düğmenin üstünde";
    EXPECT_LE(alt(satir), y->cagir({"winfo", "rooty", kok}).tamsayi() + y->cagir({"winfo", "height", kok}).tamsayi());
    ekran_goruntusu("ileti_kutusu_okutma_reddi");
  });
  EXPECT_EQ(cevap, "no");
}

// Yakalamadan sonra portal (yabancı tarayıcı penceresi) öndeyken ve klavye ondayken açılan kutu
// portalın önünde ve klavyededir; Enter'ı kutuya gider, portala değil.
TEST_F(IletiKutusuTest, YabanciPencereKlavyedeykenKutuOndeVeKlavyede) {
  morvadelin::test::YabanciPencereSureci portal("Medula Portal");
  ASSERT_TRUE(portal.hazir());
  const auto p = morvadelin::test::yabanci_pencere(*y, *x11, "Medula Portal");
  ASSERT_NE(p, 0u);
  ASSERT_TRUE(bekle([&] {
    if (x11->etkin_pencere() != p) x11->one_al(p);
    return x11->etkin_pencere() == p;
  }, 10000));
  const std::string cevap = kutuyla({"Yazıcı seçilmemiş", "Fiş yazıcısı seçilmemiş.", "warning", "ok", "."},
                                    [&](const std::string& kok, const std::string&) {
    EXPECT_TRUE(onunde(no(kok), p));
    ekran_goruntusu("ileti_kutusu_portalin_onunde");
  });
  EXPECT_EQ(cevap, "ok");
}

// Ana pencerenin üstündeki ayrı pencere (tutmalı ya da tutmasız) açıkken ana pencere adına istenen
// kutu o pencerenin çocuğu olarak önünde ve klavyede açılır; kapanınca klavye pencerenin alanına döner.
TEST_F(IletiKutusuTest, PencereninUstundeIstenenKutuOndeVeKlavyede) {
  for (const bool tutmali : {false, true}) {
    SCOPED_TRACE(tutmali ? "tutmalı" : "tutmasız");
    auto d = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
    d->title("Askıya Poşet Koy");
    d->geometry("520x360+260+160");
    const tk::Widget alan = tk::Widget::olustur(*y, "entry", d->widget());
    alan.pack({{"-pady", 40}});
    ASSERT_TRUE(bekle([&] { return alan.winfo_ismapped(); }));
    if (tutmali) d->grab_set();
    ASSERT_TRUE(odak_alana_dek(alan));
    const std::string cevap =
        kutuyla({"Yazıcı seçilmemiş", "Fiş yazıcısı seçilmemiş.", "warning", "ok", "."}, [&](const std::string& kok, const std::string&) {
          EXPECT_EQ(y->cagir({"winfo", "parent", kok}).metin(), d->yol());
          EXPECT_TRUE(onunde(no(kok), no(d->yol())));
          if (tutmali) ekran_goruntusu("ileti_kutusu_pencerenin_onunde");
        });
    EXPECT_EQ(cevap, "ok");
    EXPECT_TRUE(bekle([&] { return y->cagir({"focus"}).metin() == alan.yol(); })) << y->cagir({"focus"}).metin();
    d->destroy();
    olaylari_isle();
  }
}

// Kısa iletili kutu başlığını kısaltmaz: openbox'un başlık yazısıyla (8 punto kalın sans) ölçülen
// başlık, simgesi ve düğmeleri kutunun genişliğine sığar.
TEST_F(IletiKutusuTest, DarKutununBasligiKisalmaz) {
  for (const char* baslik : {"Kaydedilmemiş Değişiklik", "Yazıcı seçilmemiş", "Geri yükleme sürüyor",
                             "🗑 Sipariş Sil — onay gerekiyor"}) {
    SCOPED_TRACE(baslik);
    kutuyla({baslik, "Tamam.", "info", "ok", "."}, [&](const std::string& kok, const std::string&) {
      const long long yazi =
          y->cagir({"font", "measure", tk::Obj::liste({"sans", 8, "bold"}), tk::Obj(std::string(baslik))}).tamsayi();
      // Simge, küçültme ve kapatma düğmeleri ve kenarlar en az 90 piksel.
      EXPECT_GE(tk::Widget(*y, kok).winfo_width(), yazi + 90) << tk::Widget(*y, kok).winfo_width();
      if (std::string(baslik) == "Kaydedilmemiş Değişiklik") ekran_goruntusu("ileti_kutusu_dar_baslik");
    });
  }
}

// Biri açıkken gelen ikinci kutu birincinin üstüne binmez, önde ve klavyededir; kapanınca klavye
// birinciye döner. Aynı anda ortalanan iki pencere (aynı dakikanın iki hatırlatması) de kayıktır.
TEST_F(IletiKutusuTest, BirlikteAcilanlarUstUsteBinmez) {
  // İkisi de aynı anda, ekrandaki yerinden okunur: birincinin yeri ikinci açılmadan okununca
  // pencere yöneticisi onu henüz yerleştirmemiş olabiliyor (yüklü makinede ikisi aynı çıkıyordu).
  const auto kok_konumu = [&](const std::string& k) {
    return std::to_string(y->cagir({"winfo", "rootx", k}).tamsayi()) + "," +
           std::to_string(y->cagir({"winfo", "rooty", k}).tamsayi());
  };
  std::string birinci_konum, ikinci_konum;
  const std::string cevap = kutuyla({"Hatırlatma", "Birinci", "info", "ok", "."}, [&](const std::string& kok, const std::string&) {
    const std::string ikinci = kutuyla({"Hatırlatma", "İkinci", "info", "ok", "."}, [&](const std::string& k2, const std::string&) {
      EXPECT_NE(k2, kok);
      birinci_konum = kok_konumu(kok);
      ikinci_konum = kok_konumu(k2);
      const int dx = static_cast<int>(y->cagir({"winfo", "rootx", k2}).tamsayi() - y->cagir({"winfo", "rootx", kok}).tamsayi());
      const int dy = static_cast<int>(y->cagir({"winfo", "rooty", k2}).tamsayi() - y->cagir({"winfo", "rooty", kok}).tamsayi());
      EXPECT_GE(std::max(std::abs(dx), std::abs(dy)), 20) << dx << "," << dy;
      EXPECT_TRUE(onunde(no(k2), no(kok)));
      ekran_goruntusu("ileti_kutusu_ikisi_birlikte");
    });
    EXPECT_EQ(ikinci, "ok");
    std::string odak;
    EXPECT_EQ(klavyedeki_kutu(odak), kok);
  });
  EXPECT_EQ(cevap, "ok");
  EXPECT_NE(birinci_konum, ikinci_konum);

  auto a = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  auto b = ikincil_pencere(tk::Widget::kok(*y), PencereTuru::istenen);
  ekran_orta(*a, 380, 240);
  ekran_orta(*b, 380, 240);
  ASSERT_TRUE(bekle([&] { return a->widget().winfo_ismapped() && b->widget().winfo_ismapped(); }));
  olaylari_isle();
  EXPECT_GE(std::abs(a->widget().winfo_rootx() - b->widget().winfo_rootx()), 20);
  EXPECT_GE(std::abs(a->widget().winfo_rooty() - b->widget().winfo_rooty()), 20);
  a->destroy();
  b->destroy();
}

// Kutuyu yanıtlayan çift tık (iki gerçek tık, 120 ms arayla) ve 150 ms arayla iki gerçek Enter: ilki
// birinci soruyu yanıtlar, ikincisi hemen aynı yerde açılan ikinci soruyu yanıtlamaz. İkinci kutu
// açık kalır, hiçbir düğmesi imlecin altında değildir; eczacının sonraki tuşu onu yanıtlar.
TEST_F(IletiKutusuTest, CiftTikVeCiftEnterIkinciSoruyuYanitlamaz) {
  for (const bool fare : {true, false}) {
    SCOPED_TRACE(fare ? "çift tık" : "çift Enter");
    IletiKutulari k(*y);
    std::thread t;
    y->after(30, [&] {
      std::string odak;
      const std::string kok = klavyedeki_kutu(odak);
      ASSERT_FALSE(kok.empty());
      ASSERT_TRUE(bekle([&] { return soru_yanit_alir(*y, kok); }, 10000));
      if (fare) {
        const std::string evet = bul("Button", "Evet", kok);
        y->cagir({"event", "generate", evet, "<Motion>", "-warp", 1, "-x", 10, "-y", 8});
        y->guncelle();
      }
      // İkinci basış birincinin işlenmesini beklemez: kullanıcının elinden çıkmıştır.
      t = std::thread([fare] {
        auto girdi = platform::x11_girdi();
        for (int i = 0; i < 2; ++i) {
          if (fare) girdi->tikla(); else gercek_tus("Return");
          if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(fare ? 120 : 150));
        }
      });
    });
    const std::string birinci =
        k.goster({"Teslim Onayı", "Ahmet Korkmaz\n\nOnaylıyor musunuz?", "question", "yesno", ".", "yes"});
    EXPECT_EQ(birinci, "yes");
    std::string ikinci_kok, imlecin_alti;
    y->after(30, [&] {
      if (t.joinable()) t.join();
      std::string odak;
      ikinci_kok = klavyedeki_kutu(odak);
      // İkinci basışın işlenmesine fırsat: kutu hâlâ açık olmalı.
      for (int i = 0; i < 20; ++i) {
        y->guncelle();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
      if (ikinci_kok.empty() || !y->cagir({"winfo", "exists", ikinci_kok}).mantiksal()) return;
      const auto xy = y->cagir({"winfo", "pointerxy", "."}).ogeler();
      const std::string alti = y->cagir({"winfo", "containing", xy[0], xy[1]}).metin();
      imlecin_alti = alti.empty() ? std::string() : alti + " " + sinif(alti);
      ekran_goruntusu(fare ? "ileti_kutusu_cift_tik" : "ileti_kutusu_cift_enter");
      EXPECT_TRUE(gercek_tus("Escape"));
      if (!bekle([&] { return !y->cagir({"winfo", "exists", ikinci_kok}).mantiksal(); }, 10000))
        y->cagir({"destroy", ikinci_kok});
    });
    const std::string ikinci = k.goster(
        {"Teslim Onayı", "ÜCRET ALINMADI\nTahsil edilecek: 231,57 TL\n\nTeslim edilsin mi?", "question", "yesno", ".", "yes"});
    if (t.joinable()) t.join();
    EXPECT_FALSE(ikinci_kok.empty()) << "ikinci kutu ikinci basışla kapandı";
    EXPECT_EQ(ikinci, "no");
    if (fare) {
      EXPECT_FALSE(imlecin_alti.ends_with(" Button")) << imlecin_alti;
    }
  }
}

// Bir kutuyu yanıtlayan gerçek tıktan sonra açılan kutu o tıkın yerine düğme koymaz: aynı soru
// aynı yerde açılsa ikincinin düğmesi imlecin altında olurdu. İkinci kutunun ilk beklemesi geçtikten
// sonra aynı yere ikinci gerçek tık da onu yanıtlamaz; kutu ekranın içinde kalır (ekranın altında
// imlecin üstüne açılır). Kutu açık kalır, Escape "Hayır" der.
TEST_F(IletiKutusuTest, ArdindakiKutuTiklananYereDugmeKoymaz) {
  const long long eh = tk::Widget::kok(*y).winfo_screenheight();
  const long long ew = tk::Widget::kok(*y).winfo_screenwidth();
  struct Satir {
    const char* ad;
    std::string ana;
    const char* basilan;
  } satirlar[] = {
      {"ortada, Evet", "900x600+100+80", "Evet"},
      {"ortada, Hayır", "900x600+100+80", "Hayır"},
      {"ekranın altında", "900x240+100+" + std::to_string(eh - 280), "Evet"},
  };
  const IletiKutusu soru{"Teslim Onayı", "Ahmet Korkmaz\n\nOnaylıyor musunuz?", "question", "yesno", ".", "yes"};
  auto imlec_ustunde = [&](const std::string& w) {
    return bekle([&] {
      y->cagir({"event", "generate", w, "<Motion>", "-warp", 1, "-x", 10, "-y", 8});
      y->guncelle();
      const auto xy = y->cagir({"winfo", "pointerxy", "."}).ogeler();
      return xy.size() == 2 && y->cagir({"winfo", "containing", xy[0], xy[1]}).metin() == w;
    }, 10000);
  };
  auto kapat = [&](const std::string& kok) {
    if (!kok.empty() && y->cagir({"winfo", "exists", kok}).mantiksal()) y->cagir({"destroy", kok});
  };
  for (const auto& satir : satirlar) {
    SCOPED_TRACE(satir.ad);
    y->cagir({"wm", "geometry", ".", tk::Obj(satir.ana)});
    const std::string boy = satir.ana.substr(0, satir.ana.find('+'));
    ASSERT_TRUE(bekle([&] {
      const tk::Widget kok = tk::Widget::kok(*y);
      return std::to_string(kok.winfo_width()) + "x" + std::to_string(kok.winfo_height()) == boy;
    }, 10000)) << y->cagir({"wm", "geometry", "."}).metin();
    IletiKutulari k(*y);
    y->after(30, [&] {
      std::string odak;
      const std::string kok = klavyedeki_kutu(odak);
      const bool hazir = !kok.empty() && bekle([&] { return soru_yanit_alir(*y, kok); }, 10000) &&
                         imlec_ustunde(bul("Button", satir.basilan, kok));
      if (!hazir || !gercek_tik_varsin()) {
        ADD_FAILURE() << "birinci kutu tıklanamadı: " << kok;
        kapat(kok.empty() ? acik_ileti_kutusu(*y) : kok);
      }
    });
    EXPECT_EQ(k.goster(soru), std::string(satir.basilan) == "Evet" ? "yes" : "no");

    std::string ikinci_kok, imlecin_alti;
    bool acik_kaldi = false;
    y->after(30, [&] {
      std::string odak;
      ikinci_kok = klavyedeki_kutu(odak);
      if (ikinci_kok.empty() || !bekle([&] { return soru_yanit_alir(*y, ikinci_kok); }, 10000)) {
        ADD_FAILURE() << "ikinci kutu yanıt almadı";
        kapat(ikinci_kok.empty() ? acik_ileti_kutusu(*y) : ikinci_kok);
        return;
      }
      const auto xy = y->cagir({"winfo", "pointerxy", "."}).ogeler();
      const std::string alti = y->cagir({"winfo", "containing", xy.at(0), xy.at(1)}).metin();
      imlecin_alti = alti.empty() ? std::string() : alti + " " + sinif(alti);
      const tk::Widget w(*y, ikinci_kok);
      EXPECT_GE(w.winfo_rooty(), 0);
      EXPECT_LE(w.winfo_rooty() + w.winfo_height(), eh) << "kutu ekranın altından taştı";
      EXPECT_LE(w.winfo_rootx() + w.winfo_width(), ew);
      EXPECT_TRUE(gercek_tik_varsin());
      acik_kaldi = y->cagir({"winfo", "exists", ikinci_kok}).mantiksal();
      if (!acik_kaldi) return;
      if (std::string(satir.ad) == "ortada, Evet") ekran_goruntusu("ileti_kutusu_ardindaki_kutu");
      EXPECT_TRUE(gercek_tus("Escape"));
      if (!bekle([&] { return !y->cagir({"winfo", "exists", ikinci_kok}).mantiksal(); }, 10000)) kapat(ikinci_kok);
    });
    const std::string ikinci = k.goster(soru);
    EXPECT_TRUE(acik_kaldi) << "ikinci kutu birincinin yerindeki tıkla yanıtlandı";
    EXPECT_EQ(ikinci, "no");
    EXPECT_FALSE(imlecin_alti.ends_with(" Button")) << imlecin_alti;
  }
}

}  // namespace
}  // namespace morvadelin::ui
