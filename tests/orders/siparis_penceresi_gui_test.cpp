// Sipariş alma penceresi gerçek Tk üzerinde: açılış boyu ve yeri, tek pencere, kapanınca boş
// açılış, arka planda hasta araması (en kısa metin, Türkçe harfler, satır sayısı, yalnızca en yeni
// yanıt), klavyeyle seçim, telefonsuz hasta, Değiştir, kayıt penceresinden eklenen hasta, Escape'in
// yalnızca listeyi gizlemesi, tekerleğin liste ile gövdeyi ayırması, kaydırma çubuğunun eşiği.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <regex>

#include "data/baglanti.h"
#include "destek/gui_test.h"
#include "destek/uctan_uca.h"
#include "orders/siparis_penceresi.h"
#include "orders/siparis_yardim.h"
#include "ui/pencere.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::orders {
namespace {

using tk::Obj;

class SiparisPenceresiTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    test::sema_kur(db());
    h = std::make_unique<ui::Hizmetler>(sahte.hizmetler());
    sahte.sayfalar.ic = [this]() -> std::shared_ptr<ui::Pencere> {
      auto w = ui::ikincil_pencere(tk::Widget::kok(*y));
      ui::tl_goster(w);
      return w;
    };
    siparisler = std::make_unique<Siparisler>(*y, *h, [p = db()] { return data::db_baglan(p); });
  }
  void TearDown() override {
    EXPECT_EQ(hatalar, std::vector<std::string>{});
    p.reset();
    GuiTest::TearDown();
    siparisler.reset();
    h.reset();
  }

  std::filesystem::path db() const { return klasor->yol() / "morvadelin.db"; }
  void hastalar(const std::vector<std::pair<std::string, std::optional<std::string>>>& satirlar) {
    data::Baglanti con = data::db_baglan(db());
    for (const auto& [ad, tel] : satirlar) test::hasta_ekle(con, ad, tel);
    con.commit();
  }
  // Pencereyi açar ve görünene dek bekler; yanıtlar her zamanki göndericiden, sayılarak gelir.
  std::shared_ptr<SiparisPenceresi> ac() {
    siparisler->siparis_al_ac();
    auto s = siparisler->pencere();
    EXPECT_TRUE(s);
    if (!s) return s;
    // Arka plan işi fikstürden uzun yaşayabilir: sayaç ve tutulanlar paylaşılan bir yerde.
    s->gonder = [t = teslim, gercek = s->gonder](std::function<void()> fn) {
      std::lock_guard k(t->kilit);
      if (t->tut) {
        t->tutulan.push_back(std::move(fn));
        return;
      }
      gercek([t, fn = std::move(fn)] {
        ++t->yanit;
        fn();
      });
    };
    EXPECT_TRUE(bekle([&] { return s->dlg->widget().winfo_ismapped(); }));
    return s;
  }
  // Arama kutusuna yazar ve (arama başladıysa) yanıtını bekler.
  void ara(const std::string& metin) {
    yaz(p->ara_kutu, metin);
    ASSERT_TRUE(bekle([&] { return p->yanit_sira == p->arama_sira; })) << metin;
  }
  std::vector<std::string> satirlar() { return y->cagir({p->hasta_lb.yol(), "get", 0, "end"}).metinler(); }
  bool gorunur(const tk::Widget& w) { return w.winfo_ismapped(); }
  bool paketli(const tk::Widget& w) { return !y->cagir({"winfo", "manager", w.yol()}).metin().empty(); }
  std::string odak() { return y->cagir({"focus"}).metin(); }
  std::vector<std::string> yerlesim(const std::string& geo) {
    std::smatch m;
    static const std::regex d(R"((\d+)x(\d+)\+(-?\d+)\+(-?\d+))");
    if (!std::regex_match(geo, m, d)) return {};
    return {m[1], m[2], m[3], m[4]};
  }
  std::vector<double> gorunum(const tk::Widget& w) {
    std::vector<double> v;
    for (const auto& o : w.komut("yview").ogeler()) v.push_back(o.ondalik());
    return v;
  }

  // Ekranın görüntüsü (yalnızca göz için) test çıktı klasörüne.
  void goruntu(const std::string& ad) {
    y->guncelle();
    morvadelin::test::ekran_goruntusu(ad);
  }

  std::unique_ptr<ui::Hizmetler> h;
  std::unique_ptr<Siparisler> siparisler;
  std::shared_ptr<SiparisPenceresi> p;
  // Yanıtların sayısı; tut doluyken yanıtlar çalışmadan tutulur.
  struct Teslim {
    std::mutex kilit;
    bool tut = false;
    int yanit = 0;
    std::deque<std::function<void()>> tutulan;
  };
  std::shared_ptr<Teslim> teslim = std::make_shared<Teslim>();
  int& yanit = teslim->yanit;
  bool& tut = teslim->tut;
  std::mutex& kilit = teslim->kilit;
  std::deque<std::function<void()>>& tutulan = teslim->tutulan;
};

TEST_F(SiparisPenceresiTest, AcilisTekPencereVeKapanincaBosAcilis) {
  p = ac();
  ASSERT_TRUE(p);
  const tk::Widget w = p->dlg->widget();
  y->guncelle();
  // 600 genişlik; boy gövdenin ve alt şeridin istediği artı üç ürünlük pay; çalışma alanında ortada.
  const auto g = yerlesim(w.wm_geometry());
  ASSERT_EQ(g.size(), 4u) << w.wm_geometry();
  const int boy = p->icerik_f.winfo_reqheight() + p->alt_serit.winfo_reqheight() + 104;
  EXPECT_EQ(g[0], "600");
  EXPECT_EQ(std::stoi(g[1]), boy);
  EXPECT_EQ(g[2], "500");
  EXPECT_EQ(std::stoi(g[3]), (960 - boy) / 2);
  EXPECT_EQ(w.winfo_width(), 600);
  EXPECT_EQ(odak(), p->ara_kutu.yol());
  EXPECT_TRUE(bekle([&] { return y->cagir({"grab", "current"}).metin() == w.yol(); }));
  EXPECT_EQ(p->kb.al("-text").metin(), "①  Önce hasta seçin");
  EXPECT_EQ(p->kb.al("-state").metin(), "disabled");

  // İkinci açılış aynı pencereyi öne getirir; yazılan durur.
  p->depo_var.ata(Obj("Selçuk"));
  yaz(p->ara_kutu, "xyz");
  siparisler->siparis_al_ac();
  EXPECT_EQ(siparisler->pencere(), p);
  EXPECT_EQ(p->depo_var.metin(), "Selçuk");
  EXPECT_EQ(p->ara_var.metin(), "xyz");
  EXPECT_EQ(hepsini_bul([&](const std::string& yol) {
              return sinif(yol) == "Toplevel" && tk::Widget(*y, yol).wm_title() == "🛒 Sipariş Al";
            }).size(),
            1u);

  // Kapanınca yeni açılış boş başlar.
  tikla(dugme("İptal", w.yol()));
  ASSERT_TRUE(bekle([&] { return !p->acik(); }));
  auto eski = p;
  p = ac();
  ASSERT_TRUE(p && p != eski);
  EXPECT_EQ(p->odeme_var.metin(), "Ücret Alınmadı");
  EXPECT_EQ(p->cikis_var.metin(), "Çıkış Yapılmadı");
  EXPECT_EQ(p->adet_var.metin(), "1");
  EXPECT_EQ(p->depo_var.metin(), "");
  EXPECT_EQ(p->not_var.metin(), "");
  EXPECT_EQ(p->ara_var.metin(), "");
  EXPECT_FALSE(p->secili.id);
  EXPECT_TRUE(p->urunler.empty());
  ASSERT_TRUE(bekle([&] { return gorunur(p->ara_ipucu) && gorunur(p->urun_ipucu); }));
  for (const char* ipucu : {"isteğe bağlı — ürün hangi depodan gelecek", "isteğe bağlı"})
    EXPECT_TRUE(gorunur(tk::Widget(*y, bul("Label", ipucu, p->dlg->yol())))) << ipucu;
  // Seçili düğmeler kart renginin vurguya doğru tonunda, ötekiler kart renginde.
  const std::pair<const char*, std::string> zeminler[] = {
      {"❌  Ücret Alınmadı", ui::renk_karisim(ui::T::PANEL, "#B7791F", 0.22)},
      {"✅  Ücret Alındı", ui::T::PANEL},
      {"⏳  Çıkış Yapılmadı", ui::renk_karisim(ui::T::PANEL, "#5B6B82", 0.22)},
      {"✅  Çıkış Yapıldı", ui::T::PANEL}};
  for (const auto& [yazi, zemin] : zeminler)
    EXPECT_EQ(secenek(dugme(yazi, p->dlg->yol()), "-bg"), zemin) << yazi;
  tikla(dugme("✅  Ücret Alındı", p->dlg->yol()));
  EXPECT_EQ(p->odeme_var.metin(), "Ücret Alındı");
  EXPECT_EQ(secenek(dugme("✅  Ücret Alındı", p->dlg->yol()), "-bg"), "#CAE9E4");
  EXPECT_EQ(secenek(dugme("✅  Ücret Alındı", p->dlg->yol()), "-activebackground"), "#B2DFD7");
  EXPECT_EQ(secenek(dugme("❌  Ücret Alınmadı", p->dlg->yol()), "-bg"), ui::T::PANEL);
  // Seçim kayıt düğmesine dokunmaz.
  EXPECT_EQ(p->kb.al("-text").metin(), "①  Önce hasta seçin");
  // İpucu değişkenin değerine bağlı: yazınca gider, silinince döner; metin değişkene hiç girmez.
  const tk::Widget depo_ipucu(*y, bul("Label", "isteğe bağlı — ürün hangi depodan gelecek", p->dlg->yol()));
  p->depo_var.ata(Obj(" "));
  EXPECT_FALSE(paketli(depo_ipucu));
  p->depo_var.ata(Obj(""));
  EXPECT_TRUE(paketli(depo_ipucu));
}

TEST_F(SiparisPenceresiTest, AramaEnKisaMetinTurkceHarflerVeSatirSayisi) {
  hastalar({{"ALI", "5051"}, {"Ali", "5052"}, {"ali", "5053"}, {"ALİ", "5054"}, {"Gül", "5055"}});
  p = ac();
  ASSERT_TRUE(p);
  yaz(p->ara_kutu, "a");
  EXPECT_EQ(p->yanit_sira, p->arama_sira);  // sorgu başlamadı
  olaylari_isle();
  EXPECT_EQ(yanit, 0);
  EXPECT_FALSE(gorunur(p->sonuc_f));
  ara("al");
  EXPECT_EQ(yanit, 1);
  EXPECT_TRUE(bekle([&] { return gorunur(p->sonuc_f); }));
  ara("ali");
  EXPECT_EQ(satirlar(), (std::vector<std::string>{"  ALI    ·    5051", "  Ali    ·    5052", "  ali    ·    5053"}));
  ara("gül");
  EXPECT_TRUE(satirlar().empty());
  EXPECT_EQ(p->bos_lbl.al("-text").metin(), "Bu adla kayıtlı hasta yok   ·   ➕ Yeni hasta olarak ekle");
  EXPECT_TRUE(bekle([&] { return gorunur(p->bos_lbl); }));
  // Bire inen metin kutuyu gizler.
  yaz(p->ara_kutu, "g");
  EXPECT_TRUE(bekle([&] { return !gorunur(p->sonuc_f); }));

  std::vector<std::pair<std::string, std::optional<std::string>>> on;
  for (int i = 0; i < 10; ++i) on.push_back({"ÇOK " + std::to_string(i), "53" + std::to_string(i)});
  hastalar(on);
  ara("çok");
  EXPECT_EQ(satirlar().size(), 10u);
  EXPECT_EQ(p->hasta_lb.al("-height").tamsayi(), 6);
  ara("çok 1");
  EXPECT_EQ(p->hasta_lb.al("-height").tamsayi(), 1);
}

TEST_F(SiparisPenceresiTest, YalnizcaEnYeniYanitListeyiDoldurur) {
  hastalar({{"ALI AL", "5051"}, {"ALIYE AL", "5052"}, {"ALMILA", "5053"}});
  p = ac();
  ASSERT_TRUE(p);
  {
    std::lock_guard k(kilit);
    tut = true;
  }
  auto tutulani_bekle = [&](std::size_t n) {
    return bekle([&] {
      std::lock_guard k(kilit);
      return tutulan.size() == n;
    });
  };
  auto calistir = [&](std::size_t i) {
    std::function<void()> fn;
    {
      std::lock_guard k(kilit);
      fn = tutulan[i];
    }
    fn();
  };
  // Eski yanıt yenisinden önce gelse de listeyi doldurmaz.
  yaz(p->ara_kutu, "al");
  ASSERT_TRUE(tutulani_bekle(1));
  yaz(p->ara_kutu, "aliye");
  ASSERT_TRUE(tutulani_bekle(2));
  calistir(0);
  EXPECT_TRUE(satirlar().empty());
  calistir(1);
  EXPECT_EQ(satirlar(), (std::vector<std::string>{"  ALIYE AL    ·    5052"}));
  // Yenisinden sonra gelen eski yanıt da listeye dokunmaz.
  yaz(p->ara_kutu, "al");
  ASSERT_TRUE(tutulani_bekle(3));
  yaz(p->ara_kutu, "almila");
  ASSERT_TRUE(tutulani_bekle(4));
  calistir(3);
  calistir(2);
  EXPECT_EQ(satirlar(), (std::vector<std::string>{"  ALMILA    ·    5053"}));

  // Yanıt gelmeden basılan Enter, en yeni yanıtın ilk satırını alır.
  {
    std::lock_guard k(kilit);
    tutulan.clear();
  }
  yaz(p->ara_kutu, "almi");
  tus(p->ara_kutu.yol(), "<Return>");
  EXPECT_FALSE(p->secili.id);
  ASSERT_TRUE(bekle([&] {
    std::lock_guard k(kilit);
    return tutulan.size() == 1;
  }));
  for (auto& fn : std::vector<std::function<void()>>(tutulan.begin(), tutulan.end())) fn();
  EXPECT_EQ(p->secili.ad, "ALMILA");
}

TEST_F(SiparisPenceresiTest, KlavyeyleSecimTelefonsuzHastaVeDegistir) {
  hastalar({{"AYŞE  NUR ", "5051112233"}, {"AYTEN", std::nullopt}, {"AYLA", ""}});
  p = ac();
  ASSERT_TRUE(p);
  struct Ornek {
    std::vector<const char*> tuslar;
    const char* ad;
    const char* secili_metin;
    const char* tel_metin;
    std::string tel_renk;
    const char* kb_metin;
  };
  const Ornek ornekler[] = {
      // Sıra ada göre: AYLA, AYTEN, AYŞE (Ş, T'den sonra gelir).
      {{"<Return>"}, "AYLA", "✓  AYLA", "⚠ telefon yok", ui::T::TEHLIKE, "Hastanın telefonu yok — Rehber'den ekleyin"},
      {{"<Down>", "<Down>", "<Return>"}, "AYTEN", "✓  AYTEN", "⚠ telefon yok", ui::T::TEHLIKE,
       "Hastanın telefonu yok — Rehber'den ekleyin"},
      {{"<Down>", "<Down>", "<Down>", "<Return>"}, "AYŞE  NUR ", "✓  AYŞE NUR", "📞 5051112233", ui::T::BASARI,
       "②  Ürün ekleyin"},
  };
  for (const auto& o : ornekler) {
    ara("ay");
    ASSERT_EQ(satirlar().size(), 3u);
    for (const char* t : o.tuslar) {
      const std::string hedef = odak() == p->hasta_lb.yol() ? p->hasta_lb.yol() : p->ara_kutu.yol();
      tus(hedef, t);
    }
    EXPECT_EQ(p->secili.ad, o.ad);
    EXPECT_EQ(p->secili_lbl.al("-text").metin(), o.secili_metin);
    EXPECT_EQ(p->tel_lbl.al("-text").metin(), o.tel_metin);
    EXPECT_EQ(p->tel_lbl.al("-fg").metin(), o.tel_renk);
    EXPECT_EQ(p->kb.al("-text").metin(), o.kb_metin);
    EXPECT_EQ(p->kb.al("-state").metin(), "disabled");
    EXPECT_TRUE(paketli(p->secili_f));
    EXPECT_FALSE(paketli(p->ara_f));
    EXPECT_TRUE(bekle([&] { return odak() == p->barkod_kutu.yol(); }));
    // Değiştir: arama kutusu boş, ipucuyla ve odakla geri gelir; düğme yine hasta ister.
    tikla(dugme("Değiştir", p->dlg->yol()));
    EXPECT_FALSE(p->secili.id);
    EXPECT_EQ(p->ara_var.metin(), "");
    EXPECT_TRUE(paketli(p->ara_f));
    EXPECT_FALSE(paketli(p->secili_f));
    EXPECT_TRUE(paketli(p->ara_ipucu));
    EXPECT_FALSE(paketli(p->sonuc_f));
    EXPECT_TRUE(bekle([&] { return odak() == p->ara_kutu.yol(); }));
    EXPECT_EQ(p->kb.al("-text").metin(), "①  Önce hasta seçin");
  }
}

TEST_F(SiparisPenceresiTest, KayitPenceresindenEklenenHastaHemenSecilir) {
  hastalar({{"ESKI HASTA", "5050000000"}});
  p = ac();
  ASSERT_TRUE(p);
  ara("eski");
  tus(p->ara_kutu.yol(), "<Return>");
  ASSERT_EQ(p->secili.ad, "ESKI HASTA");
  // Başlıktaki düğme hasta seçiliyken de açar; yeni hasta eskisinin yerine geçer.
  tikla(dugme("➕ Hasta Ekle", p->dlg->yol()));
  std::string kayit;
  ASSERT_TRUE(bekle([&] {
    kayit = bul([&](const std::string& yol) {
      return sinif(yol) == "Toplevel" && tk::Widget(*y, yol).wm_title() == "Yeni Kayıt";
    });
    return !kayit.empty() && tk::Widget(*y, kayit).winfo_ismapped();
  }));
  const auto girisler = hepsini_bul([&](const std::string& yol) { return sinif(yol) == "Entry"; }, kayit);
  ASSERT_GE(girisler.size(), 3u);
  yaz(girisler[0], "YENİ  HASTA");
  tikla(dugme("💾  Kaydet", kayit));
  ASSERT_TRUE(bekle([&] { return p->secili.ad == std::optional<std::string>("YENİ  HASTA"); }));
  EXPECT_FALSE(tk::Widget(*y, kayit).winfo_exists());
  // Kayıt penceresi kapanınca tutma sipariş penceresine döner.
  EXPECT_TRUE(bekle([&] { return y->cagir({"grab", "current"}).metin() == p->dlg->yol(); }));
  EXPECT_EQ(p->secili_lbl.al("-text").metin(), "✓  YENİ HASTA");
  EXPECT_EQ(p->tel_lbl.al("-text").metin(), "⚠ telefon yok");
  EXPECT_EQ(p->kb.al("-text").metin(), "Hastanın telefonu yok — Rehber'den ekleyin");

  // Eşleşme yokken "hasta yok" satırına tıklamak da kayıt penceresini açar.
  tikla(dugme("Değiştir", p->dlg->yol()));
  ara("qqq");
  ASSERT_TRUE(bekle([&] { return gorunur(p->bos_lbl); }));
  tikla(p->bos_lbl);
  EXPECT_TRUE(bekle([&] {
    return !bul([&](const std::string& yol) {
              return sinif(yol) == "Toplevel" && tk::Widget(*y, yol).wm_title() == "Yeni Kayıt";
            }).empty();
  }));
}

TEST_F(SiparisPenceresiTest, EscapeYalnizcaListeyiGizler) {
  hastalar({{"ALI", "5051"}, {"ALIM", "5052"}});
  p = ac();
  ASSERT_TRUE(p);
  const tk::Widget w = p->dlg->widget();
  // Sonuç listesinde: liste gizlenir, odak kutuya döner, pencere açık kalır.
  ara("ali");
  tus(p->ara_kutu.yol(), "<Down>");
  ASSERT_TRUE(bekle([&] { return odak() == p->hasta_lb.yol(); }));
  tus(p->hasta_lb.yol(), "<Escape>");
  EXPECT_TRUE(w.winfo_exists());
  EXPECT_FALSE(paketli(p->sonuc_f));
  EXPECT_TRUE(bekle([&] { return odak() == p->ara_kutu.yol(); }));
  // Arama kutusunda açık liste varken: liste gizlenir, pencere açık kalır.
  ara("alim");
  ASSERT_TRUE(paketli(p->sonuc_f));
  tus(p->ara_kutu.yol(), "<Escape>");
  EXPECT_TRUE(w.winfo_exists());
  EXPECT_FALSE(paketli(p->sonuc_f));
  // Öneri listesinde: liste gizlenir, odak ürün kutusuna, pencere açık kalır.
  p->oneri_f.place({{"-in", Obj(p->barkod_f.yol())}, {"-x", 0}, {"-rely", 1.0}});
  y->guncelle();
  tus(p->oneri_liste.yol(), "<Escape>");
  EXPECT_TRUE(w.winfo_exists());
  EXPECT_FALSE(paketli(p->oneri_f));
  EXPECT_TRUE(bekle([&] { return odak() == p->barkod_kutu.yol(); }));
  // Gizlenecek liste yokken Escape her ikincil pencerede olduğu gibi pencereyi kapatır.
  tus(p->ara_kutu.yol(), "<Escape>");
  EXPECT_TRUE(bekle([&] { return !w.winfo_exists(); }));
}

TEST_F(SiparisPenceresiTest, TekerlekListeyleGovdeyiAyirir) {
  // Kısa çalışma alanı: gövde sığmaz ve kayar.
  masaustu->ekranlar.clear();
  masaustu->monitor_ekle({0, 0, 1600, 420}, platform::Dikdortgen{0, 0, 1600, 420}, true);
  std::vector<std::pair<std::string, std::optional<std::string>>> on;
  for (int i = 0; i < 12; ++i) on.push_back({"VELI " + std::to_string(10 + i), "53" + std::to_string(i)});
  hastalar(on);
  p = ac();
  ASSERT_TRUE(p);
  y->guncelle();
  ASSERT_TRUE(bekle([&] { return paketli(p->cv_sb); }))
      << "gövde kaymıyor: " << p->dlg->widget().wm_geometry() << " " << p->icerik_f.winfo_reqheight() << " "
      << p->cv.winfo_height();
  ara("veli");
  ASSERT_TRUE(bekle([&] { return gorunur(p->hasta_lb); }));
  const auto govde_once = gorunum(p->cv);
  const auto liste_once = gorunum(p->hasta_lb);
  y->cagir({"event", "generate", p->hasta_lb.yol(), "<MouseWheel>", "-delta", -120});
  y->guncelle();
  EXPECT_EQ(gorunum(p->cv), govde_once);
  EXPECT_GT(gorunum(p->hasta_lb)[0], liste_once[0]);
  // Gövdedeki bir etiketin üstünde gövde kayar; 120'den küçük adım kaydırmaz.
  const tk::Widget baslik(*y, bul("Label", "③  ÖDEME VE ÇIKIŞ", p->dlg->yol()));
  y->cagir({"event", "generate", baslik.yol(), "<MouseWheel>", "-delta", -60});
  y->guncelle();
  EXPECT_EQ(gorunum(p->cv), govde_once);
  y->cagir({"event", "generate", baslik.yol(), "<MouseWheel>", "-delta", -120});
  y->guncelle();
  EXPECT_GT(gorunum(p->cv)[0], govde_once[0]);
}

TEST_F(SiparisPenceresiTest, CubukIkiPikseldenFazlasindaGorunur) {
  p = ac();
  ASSERT_TRUE(p);
  y->guncelle();
  ASSERT_FALSE(paketli(p->cv_sb));
  // Gövdenin sonuna boyu ayarlanan bir dolgu: içerik tuvalden 2 ve 3 piksel uzun.
  auto dolgu = tk::Widget::olustur(*y, "frame", p->icerik_f, {{"-height", 1}, {"-bg", Obj(p->BG)}});
  dolgu.pack({{"-fill", "x"}});
  y->guncelle();
  const int tuval = p->cv.winfo_height();
  auto boyla = [&](int fazla) {
    const int simdiki = p->icerik_f.winfo_reqheight() - dolgu.winfo_reqheight();
    dolgu.ayarla("-height", Obj(tuval + fazla - simdiki));
    y->guncelle();
    ASSERT_EQ(p->icerik_f.winfo_reqheight(), tuval + fazla);
    ASSERT_EQ(p->cv.winfo_height(), tuval);
  };
  boyla(2);
  EXPECT_FALSE(paketli(p->cv_sb));
  boyla(3);
  EXPECT_TRUE(paketli(p->cv_sb));
  boyla(2);
  EXPECT_FALSE(paketli(p->cv_sb));
}

// İki temada: hiçbir yazı kırpılmaz; açık pencere tema değişince açıldığı renklerde kalır.
TEST_F(SiparisPenceresiTest, IkiTemadaYazilarSigarVeRenklerKalir) {
  ortam().tema_bagla(y.get());
  hastalar({{"MEHMET ALI YILMAZ", "5321234567"}});
  for (const char* tema : {"acik", "koyu"}) {
    ui::tema_uygula(tema);
    p = ac();
    ASSERT_TRUE(p);
    ara("mehmet");
    goruntu(std::string("siparis_arama_") + tema);
    tus(p->ara_kutu.yol(), "<Return>");
    ASSERT_TRUE(p->secili.id);
    y->guncelle();
    for (const auto& yol : hepsini_bul([&](const std::string& w) {
           return (sinif(w) == "Label" || sinif(w) == "Button") && tk::Widget(*y, w).winfo_ismapped();
         }, p->dlg->yol())) {
      const tk::Widget w(*y, yol);
      EXPECT_GE(w.winfo_width(), w.winfo_reqwidth()) << tema << ": " << w.al("-text").metin();
    }
    goruntu(std::string("siparis_secili_") + tema);
    const std::string kart = p->CARD;
    EXPECT_EQ(kart, ui::T::PANEL);
    ui::tema_uygula(std::string(tema) == "acik" ? "koyu" : "acik");
    EXPECT_EQ(p->secili_lbl.al("-bg").metin(), ui::renk_karisim(kart, p->GRN, 0.16));
    EXPECT_EQ(p->CARD, kart);
    tikla(dugme("İptal", p->dlg->yol()));
    ASSERT_TRUE(bekle([&] { return !p->acik(); }));
  }
}

}  // namespace
}  // namespace morvadelin::orders
