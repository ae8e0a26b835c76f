// Elle askı diyaloğu gerçek Tk üzerinde: üç açılış yolu, yer seçicinin seçenekleri ve ilk seçimi,
// etiket renkleri ve odak süzülmesi, satırlarla büyüyen pencere, hasta seçicinin Türkçe büyük harfi
// ve seçimin TC'si, kaydın fişi ve el yazısıyla hazır mesajı, reddedilen kayıtta açık kalan diyalog;
// iki temada görüntü.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/baglanti.h"
#include "destek/gui_test.h"
#include "hold/askilar.h"
#include "hold/askilar_sayfasi.h"
#include "hold/hold_gui_yardim.h"
#include "hold/kayit_eylemleri.h"
#include "hold/manuel_diyalogu.h"
#include "platform/sahte_yazici.h"
#include "platform/x11.h"
#include "print/ileti.h"
#include "ui/ikon.h"
#include "ui/kart.h"
#include "ui/onay.h"
#include "ui/sayfa.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::hold::test {
namespace {

using ui::T;

const std::string GIRIS = "Emanet geçilmiş ya da askıda beklemesi gereken ilaçlar için. Yalnız gereken alanları doldurun.";

class ManuelGuiTest : public HoldGuiTest {
 protected:
  void SetUp() override {
    HoldGuiTest::SetUp();
    if (!y) return;
    kur();
  }
  void kur() {
    oturum.personel = "Ecz. Selin";
    sayfa_ortami_kur("aski", "1200x860+0+0");
    sayfalar.ic = [this] { return morvadelin::test::ic_pencere_sec(*y, uyg.get()); };
    askilar = std::make_unique<Askilar>(*y, *h, bildirimler);
    yazicilar->kuyruklar = {"Fis"};
    yazicilar->varsayilan_kuyruk = "Fis";
    yazdirma = std::make_unique<print::Yazdirma>(yazicilar, std::make_shared<SessizKutular>());
    eylemler = std::make_unique<KayitEylemleri>(*y, *h, *askilar, bildirimler, durum, *yazdirma);
    bolum = std::make_unique<AskilarBolumu>(*h, *eylemler);
  }
  void sok() {
    sayfa.reset();
    s.reset();
    if (y) y->cagir({"destroy", "."});
    ui::ana_pencere_kur(nullptr);
    bolum.reset();
    eylemler.reset();
    askilar.reset();
    sayfa_ortami_sok();
  }
  void TearDown() override {
    sok();
    HoldGuiTest::TearDown();
  }
  void sayfa_ac(bool manuel = false) {
    s = sayfa_kabugu("aski", "Askı Kayıtları");
    bolum->kur(*s, {std::string("askida"), manuel});
    sayfa = bolum->sayfa();
  }
  std::shared_ptr<ManuelDiyalog> ac() {
    if (!sayfa) sayfa_ac();
    y->guncelle();
    auto d = manuel_kayit_ac(*y, *h, *sayfa, {yazdirma.get(), [this](const std::string& ust, std::int64_t aid,
                                                                      const std::string& hasta, const std::string& tel) {
                                                eylemler->wa_hazir_gonder(ust, aid, hasta, tel, true);
                                              }});
    y->guncelle();
    return d;
  }
  int acik_diyalog() {
    int n = 0;
    for (const auto& t : yazilar("Label", ".")) n += t == GIRIS;
    return n;
  }
  std::string fg(const tk::Widget& w) { return w.al("-fg").metin(); }

  std::unique_ptr<Askilar> askilar;
  std::shared_ptr<platform::SahteYazicilar> yazicilar = std::make_shared<platform::SahteYazicilar>();
  std::unique_ptr<print::Yazdirma> yazdirma;
  SahteDurum durum;
  std::unique_ptr<KayitEylemleri> eylemler;
  std::unique_ptr<AskilarBolumu> bolum;
  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<AskilarSayfasi> sayfa;
};

TEST_F(ManuelGuiTest, UcYolDiyaloguAcar) {
  // Kurulurken istenen diyalog sayfanın zamanlayıcısıyla gelir, kurulum bitmeden değil.
  sayfa_ac(true);
  EXPECT_EQ(acik_diyalog(), 0);
  ASSERT_TRUE(bekle([&] { return acik_diyalog() == 1; }));
  // Kurulu sayfada kanca diyaloğu hemen açar (olay döngüsü dönmeden).
  bolum->one_geldi(*s, {std::nullopt, true});
  EXPECT_EQ(acik_diyalog(), 2);
  // Sayfanın düğmesi: ikinci ve üçüncü diyalog birincinin üstünde, aynı önizlemeyle.
  const tk::Widget dugme = oge("Button", "+ Manuel Kayıt", sayfa->widget().yol());
  ASSERT_TRUE(dugme.winfo_exists());
  dugme.komut("invoke");
  y->guncelle();
  EXPECT_EQ(acik_diyalog(), 3);
  EXPECT_EQ(iletiler.kutular.size(), 0u);
}

TEST_F(ManuelGuiTest, YerSeciciEtiketRenkleriVeOdakSuzulmesi) {
  yerleri_yeniden_kur(3, {"Buzdolabı", "Eczacı Masası"});
  poset({"R1", "1"});
  poset({"R2", "3", std::nullopt, "teslim"});  // teslim edilmiş poşet dişi tutmaz
  auto d = ac();
  EXPECT_EQ(d->yer_secenek, (std::vector<std::string>{"—", "2", "3", "Buzdolabı", "Eczacı Masası"}));
  EXPECT_EQ(d->yer_var.metin(), "2");
  std::vector<std::string> menu;
  for (int i = 0; i <= d->ym_menu.komut("index", {"end"}).tamsayi(); ++i)
    menu.push_back(d->ym_menu.komut("entrycget", {i, "-label"}).metin());
  EXPECT_EQ(menu, d->yer_secenek);
  EXPECT_EQ(d->recete_var.metin(), "M-01");

  // Açılışta: zorunlu boş kırmızı, boş isteğe bağlılar ikincil, dolu başlayanlar tam yazı rengi.
  EXPECT_EQ(fg(d->etiketler.at("Hasta Adı *")), T::TEHLIKE);
  EXPECT_EQ(fg(d->etiketler.at("Telefon")), T::YAZI2);
  EXPECT_EQ(fg(d->etiketler.at("Not")), T::YAZI2);
  EXPECT_EQ(fg(d->etiketler.at("Reçete No")), T::YAZI);
  EXPECT_EQ(fg(d->etiketler.at("Askı Zamanı")), T::YAZI);

  // Yalnız boşluk adı doldurmaz; ilk harf etiketi yazı rengine süzer.
  d->hasta_var.ata(tk::Obj("   "));
  y->guncelle();
  EXPECT_EQ(fg(d->etiketler.at("Hasta Adı *")), T::TEHLIKE);
  d->hasta_var.ata(tk::Obj("  A"));
  EXPECT_TRUE(bekle([&] { return fg(d->etiketler.at("Hasta Adı *")) == T::YAZI; }));

  // Telefon odakta: dolgu GRI'den maviye %10, halka mavi; çıkınca ikisi de yerine döner.
  const tk::Widget tel = d->girisler.at("Telefon");
  EXPECT_EQ(tel.al("-bg").metin(), T::GRI);
  tel.focus_force();
  EXPECT_TRUE(bekle([&] { return tel.al("-bg").metin() == "#CFDFEF" && tel.al("-highlightcolor").metin() == T::MAVI; }));
  d->girisler.at("Not").focus_force();
  EXPECT_TRUE(bekle([&] {
    return tel.al("-bg").metin() == T::GRI && tel.al("-highlightbackground").metin() == T::KENAR &&
           tel.al("-highlightcolor").metin() == T::KENAR;
  }));
  // Salt okunur kutu odakta da değişmez.
  const tk::Widget rno = d->girisler.at("Reçete No");
  const std::string rno_halka = rno.al("-highlightcolor").metin();
  rno.focus_force();
  y->guncelle();
  EXPECT_EQ(rno.al("-highlightcolor").metin(), rno_halka);
}

// Kartın her düğmesi Tab sırasında: "Hasta Seç", satırların "✕"i, "İptal" ve "Kaydet, WhatsApp Gönder,
// Yazdır". Odaktaki "✕"e Enter satırı kaldırır.
TEST_F(ManuelGuiTest, HerDugmeTabSirasindaCarpiEnterleKaldirir) {
  auto d = ac();
  const std::string kok = d->frm->yol();
  ASSERT_TRUE(bekle([&] { return y->cagir({"winfo", "viewable", kok}).mantiksal(); }));
  y->guncelle();
  std::set<std::string> ulasilan;
  std::vector<std::string> carpilar;
  std::string w = kok;
  std::set<std::string> gorulen;
  for (int i = 0; i < 400; ++i) {
    w = y->cagir({"tk_focusNext", w}).metin();
    if (w.empty() || !gorulen.insert(w).second) break;
    if (w.rfind(kok + ".", 0) != 0) continue;
    const std::string sn = sinif(w);
    if (sn != "Button" && sn != "Label") continue;
    const std::string t = secenek(w, "-text");
    ulasilan.insert(t);
    if (t == "✕") carpilar.push_back(w);
  }
  for (const char* b : {"🔎 Hasta Seç", "✕", "İptal", "💾  Kaydet, WhatsApp Gönder, Yazdır"})
    EXPECT_TRUE(ulasilan.count(b)) << "Tab'la ulaşılmayan düğme: " << b;
  EXPECT_EQ(carpilar.size(), d->satirlar.size());
  ASSERT_FALSE(carpilar.empty());
  const std::size_t once = d->satirlar.size();
  const auto ilk = d->satirlar.front();
  ASSERT_EQ(ilk->sil.yol(), carpilar.front());
  y->cagir({"focus", "-force", carpilar.front()});
  y->guncelle();
  y->cagir({"event", "generate", carpilar.front(), "<KeyPress-Return>"});
  y->guncelle();
  EXPECT_EQ(d->satirlar.size(), once - 1);
  EXPECT_FALSE(ilk->f.winfo_exists());
}

TEST_F(ManuelGuiTest, DortIleYediArasiSatirPencereyiBuyutursekizinciKaydirir) {
  auto d = ac();
  ASSERT_EQ(d->satirlar.size(), 3u);
  auto liste_boyu = [&] {
    y->guncelle();
    return static_cast<int>(d->ilac_canvas.al("-height").tamsayi());
  };
  auto pencere_boyu = [&] {
    y->guncelle();
    return d->frm->widget().winfo_height();
  };
  int onceki_liste = liste_boyu(), onceki_pencere = pencere_boyu();
  EXPECT_GT(onceki_liste, 1);
  for (int n = 4; n <= 8; ++n) {
    SCOPED_TRACE(n);
    d->satir_ekle_b.komut("invoke");
    const int l = liste_boyu(), p = pencere_boyu();
    if (n <= 7) {
      EXPECT_GT(l, onceki_liste);
      EXPECT_GT(p, onceki_pencere);
    } else {
      EXPECT_EQ(l, onceki_liste);
      EXPECT_EQ(p, onceki_pencere);
      // Sekizinci satır görünen alanın dışında: liste kayar.
      EXPECT_GT(d->ilac_ic.winfo_reqheight(), l);
    }
    onceki_liste = l;
    onceki_pencere = p;
  }
  // ✕ satırı kaldırır; son satır da kaldırılabilir, liste 1 pikselden kısa olmaz.
  while (!d->satirlar.empty()) {
    auto s0 = d->satirlar.front();
    y->cagir({"event", "generate", s0->sil.yol(), "<Button-1>"});
    y->guncelle();
    EXPECT_FALSE(s0->f.winfo_exists());
  }
  EXPECT_GE(liste_boyu(), 1);
}

TEST_F(ManuelGuiTest, SeciciTurkceBuyukHarfleArarSecimSonrasiHarfTcyiBirakirKayitBasarVeMesajAcar) {
  calistir("INSERT INTO hastalar(ad_soyad, telefon1, tc_tam) VALUES ('ALİ VELİ', '5321112233', ' 11122233344 '), "
           "('Emine Gündüz', '5449998877', '22233344455'), ('AYŞE KAYA', NULL, NULL)");
  auto d = ac();
  d->hasta_var.ata(tk::Obj("ali "));
  d->hasta_sec_b.komut("invoke");
  ASSERT_TRUE(bekle([&] { return d->arama_yaniti > 0; }));
  ASSERT_EQ(d->veri.size(), 1u);
  EXPECT_EQ(d->veri[0][0], "ALİ VELİ");
  EXPECT_EQ(d->liste.komut("get", {0}).metin(), "ALİ VELİ   |   5321112233");
  EXPECT_EQ(d->ara_v.metin(), "ali");
  // Küçük harfle yazılan ad karışık harfle saklananı da bulur (SQLite'ın LIKE'ı bulmazdı).
  d->ara_v.ata(tk::Obj("emine"));
  ASSERT_TRUE(bekle([&] { return d->veri.size() == 1 && d->veri[0][0] == "Emine Gündüz"; }));
  // Boş arama bütün rehberi Türk abecesi sırasıyla verir; telefonsuz satır "telefon yok".
  d->ara_v.ata(tk::Obj(""));
  ASSERT_TRUE(bekle([&] { return d->veri.size() == 3; }));
  EXPECT_EQ(d->liste.komut("get", {1}).metin(), "AYŞE KAYA   |   telefon yok");
  EXPECT_EQ(d->liste.komut("get", {2}).metin(), "Emine Gündüz   |   5449998877");
  d->ara_v.ata(tk::Obj("ali"));
  ASSERT_TRUE(bekle([&] { return d->veri.size() == 1; }));
  // Tuş olayı odağın olduğu kutuya gider: önce odak arama kutusunda olsun.
  d->ara_e.focus_force();
  ASSERT_TRUE(bekle([&] { return d->ara_e.focus_get() == d->ara_e; }));
  y->cagir({"event", "generate", d->ara_e.yol(), "<Return>"});
  y->guncelle();
  EXPECT_EQ(d->hasta_var.metin(), "ALİ VELİ");
  EXPECT_EQ(d->tel_var.metin(), "5321112233");
  EXPECT_EQ(d->secilen_tc, "11122233344");
  EXPECT_FALSE(d->liste.winfo_exists());
  // Odak "Not" kutusuna verildi (pencere o an odakta değilse de pencerenin son odağı odur).
  const std::string not_yolu = d->girisler.at("Not").yol();
  EXPECT_TRUE(bekle([&] {
    return y->cagir({"focus", "-lastfor", d->frm->yol()}).metin() == not_yolu;
  }));

  // Ada elle bir harf: rehberdeki hasta artık o değil, TC bırakılır; telefon kalır.
  d->hasta_var.ata(tk::Obj("ALİ VELİS"));
  EXPECT_FALSE(d->secilen_tc.has_value());
  d->satirlar[0]->ad.ata(tk::Obj("PAROL 500"));
  d->satirlar[0]->mkt.ata(tk::Obj("2"));
  d->kaydet_b.komut("invoke");
  y->guncelle();
  EXPECT_TRUE(iletiler.kutular.empty());
  EXPECT_EQ(deger("SELECT recete_no || '|' || hasta_adi || '|' || ifnull(tc_tam, 'NULL') || '|' || telefon || '|' || "
                  "aski_yeri || '|' || kosan_personel FROM askiler")
                .metin(),
            "M-01|ALİ VELİS|NULL|5321112233|1|Ecz. Selin");
  EXPECT_FALSE(d->frm->var_mi());
  ASSERT_EQ(yazicilar->isler.size(), 1u);
  EXPECT_EQ(yazicilar->isler[0].yazici, "Fis");
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1; }));
  const std::string mesaj = yuzde_coz(acilanlar()[0].substr(0, acilanlar()[0].find('\t')));
  EXPECT_NE(mesaj.find("İlaçlarınız sizin için ayrıldı ve eczanemizde bekliyor. ✅"), std::string::npos) << mesaj;
  EXPECT_NE(mesaj.find("PAROL 500"), std::string::npos) << mesaj;
  // Sayfa yeni poşeti gösterir.
  EXPECT_EQ(sayfa->tablo().komut("children", {""}).metinler().size(), 1u);
}

TEST_F(ManuelGuiTest, SeciciEskiAramaninYanitiniAtar) {
  calistir("INSERT INTO hastalar(ad_soyad, telefon1) VALUES ('ALİ VELİ', '1'), ('AYŞE KAYA', '2')");
  auto d = ac();
  d->hasta_var.ata(tk::Obj("ali"));
  d->hasta_sec_b.komut("invoke");  // "ali" araması işçide
  ++d->arama_sirasi;                // arada yeni bir arama başladı: "ali"nin yanıtı eskidir
  d->ara_v.ata(tk::Obj("ayşe"));
  ASSERT_TRUE(bekle([&] { return d->arama_yaniti > 0; }));
  y->guncelle();
  ASSERT_EQ(d->veri.size(), 1u);
  EXPECT_EQ(d->veri[0][0], "AYŞE KAYA");
  EXPECT_EQ(d->arama_yaniti, 1u);
}

// Arama kutusuna yazılıp hemen basılan Enter (okutulan ad gibi) liste henüz önceki aramayı
// gösterirken de yazılanın yanıtını seçer, önceki listenin ilkini değil; yanıtı boş aramada Enter
// hiçbir hastayı seçmez, seçici açık kalır.
TEST_F(ManuelGuiTest, SeciciEnterYazilaninYanitiniSecer) {
  calistir("INSERT INTO hastalar(ad_soyad, telefon1) VALUES ('ALİ VELİ', '1'), ('AYŞE KAYA', '2')");
  auto d = ac();
  // Seçici açık, liste son aramanın yanıtını gösteriyor, odak arama kutusunda.
  auto seciciyi_ac = [&] {
    d->hasta_sec_b.komut("invoke");
    ASSERT_TRUE(bekle([&] { return d->liste.winfo_exists() && d->yanitli_arama == d->arama_sirasi; }));
    d->ara_e.focus_force();
    ASSERT_TRUE(bekle([&] { return d->ara_e.focus_get() == d->ara_e; }));
    ASSERT_EQ(d->yanitli_arama, d->arama_sirasi);
  };
  seciciyi_ac();
  if (HasFatalFailure()) return;
  ASSERT_EQ(d->veri.size(), 2u);
  // Enter yanıttan önce: liste iki hastayı, ilki (ALİ VELİ) seçili gösteriyor.
  d->ara_v.ata(tk::Obj("ayşe"));
  y->cagir({"event", "generate", d->ara_e.yol(), "<Return>"});
  EXPECT_EQ(d->hasta_var.metin(), "");
  ASSERT_TRUE(bekle([&] { return !d->liste.winfo_exists(); }));
  EXPECT_EQ(d->hasta_var.metin(), "AYŞE KAYA");
  EXPECT_EQ(d->tel_var.metin(), "2");

  seciciyi_ac();
  if (HasFatalFailure()) return;
  d->ara_v.ata(tk::Obj("8K7M2PX"));
  const auto sira = d->arama_sirasi;
  y->cagir({"event", "generate", d->ara_e.yol(), "<Return>"});
  ASSERT_TRUE(bekle([&] { return d->yanitli_arama == sira; }));
  olaylari_isle();
  EXPECT_TRUE(d->veri.empty());
  EXPECT_TRUE(d->liste.winfo_exists());
  EXPECT_EQ(d->hasta_var.metin(), "AYŞE KAYA");
}

TEST_F(ManuelGuiTest, ReddedilenKayitDiyaloguAcikBirakir) {
  auto d = ac();
  struct Durum {
    std::string hasta, yer, baslik, metin, adet = "";
  };
  poset({"R1", "2"});
  d->satirlar[1]->ad.ata(tk::Obj("Parol"));
  const std::vector<Durum> durumlar = {
      {"", "—", "Eksik", "Hasta adı zorunludur."},
      {"Ali", "—", "Eksik", "Askı yeri seçmelisiniz."},
      // Sayı olmayan adet NULL yazılıp mesajdan düşmez: satır söylenir, adet kutusu odak alır.
      {"Ali", "1", "Adet Sayı Değil",
       "2. satırdaki 'Parol' ilacının adedi sayı değil: \"3 kutu\"\n\nAdedi yalnız rakamla yazın (örneğin 3).",
       " 3 kutu"},
      // Açılışta boş görünen diş sonradan doldu: reddedilir, yer listesi yeniden okunur.
      {"Ali", "2", "Diş Dolu", "2 numaralı dişte başka bir poşet var.\nBoş bir diş seçin."},
  };
  for (const auto& k : durumlar) {
    SCOPED_TRACE(k.metin);
    iletiler.kutular.clear();
    d->hasta_var.ata(tk::Obj(k.hasta));
    d->yer_var.ata(tk::Obj(k.yer));
    d->satirlar[1]->mkt.ata(tk::Obj(k.adet));
    d->kaydet_b.komut("invoke");
    y->guncelle();
    if (!k.adet.empty()) {
      EXPECT_EQ(y->cagir({"focus", "-lastfor", d->frm->yol()}).metin(), d->satirlar[1]->mkt_e.yol());
    }
    ASSERT_EQ(iletiler.kutular.size(), 1u);
    EXPECT_EQ(iletiler.kutular[0].baslik, k.baslik);
    EXPECT_EQ(iletiler.kutular[0].metin, k.metin);
    EXPECT_EQ(iletiler.kutular[0].ust, d->frm->yol());
    EXPECT_TRUE(d->frm->var_mi());
  }
  EXPECT_EQ(d->yer_var.metin(), "1");  // ilk boş diş
  EXPECT_EQ(std::count(d->yer_secenek.begin(), d->yer_secenek.end(), "2"), 0);
  EXPECT_EQ(deger("SELECT COUNT(*) FROM askiler").tam(), 1);
  EXPECT_TRUE(yazicilar->isler.empty());
}

// İki terminal aynı numarayı gösterir, öteki önce kaydeder: bu poşet sonraki numarayla kaydedilir
// ve eczacıya hangi numarayı aldığı söylenir.
TEST_F(ManuelGuiTest, GosterilenNumaraAlindiysaVerilenSoylenir) {
  auto d = ac();
  ASSERT_EQ(d->recete_var.metin(), "M-01");
  {
    data::Baglanti oteki = data::Baglanti::ac(db());
    oteki.calistir("INSERT INTO askiler(hasta_adi, recete_no, durum) VALUES ('Öteki', 'M-01', 'teslim')");
    oteki.commit();
  }
  d->hasta_var.ata(tk::Obj("Ali"));
  d->kaydet_b.komut("invoke");
  y->guncelle();
  EXPECT_EQ(deger("SELECT recete_no FROM askiler WHERE hasta_adi='Ali'").metin(), "M-02");
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0],
            (ui::IletiKutusu{"Numara Değişti",
                             "M-01 numarasını bu arada başka bir poşet aldı.\nBu poşet M-02 numarasıyla kaydedildi; "
                             "fişinde ve mesajında bu numara yazar.",
                             "info", "ok", sayfa->widget().yol()}));
}

TEST_F(ManuelGuiTest, KartOlarakAcilincaAltCubukKartinIcindeKalir) {
  // Kartın başlık şeridi kurulumdan sonra eklenir; boy onu da saymazsa kaydet düğmesi kesilir.
  sayfalar.ic = [this] { return ui::IcPencere::olustur(*uyg, {{"-bg", tk::Obj(T::ZEMIN)}}); };
  auto d = ac();
  ASSERT_TRUE(d->frm->kart_mi());
  const tk::Widget kart = d->frm->widget();
  auto alt = [](const tk::Widget& w) { return w.winfo_rooty() + w.winfo_height(); };
  EXPECT_TRUE(bekle([&] {
    y->guncelle();
    return d->kaydet_b.winfo_ismapped() && alt(d->kaydet_b) + 12 <= alt(kart);
  })) << alt(d->kaydet_b) << " / " << alt(kart);
}

// Kart olarak açılan elle askı, gerçek tuş ve tıklarla (openbox): "Hasta Adı" odakta (yazılan oraya
// düşer); uzun yer listesinde uzaktaki kaleme tıklanınca o seçilir ve kayıt o yere yazılır; yazılmış
// kartta "İptal" sorar, "Hayır" varsayılandır ve kartı açık bırakır.
class ManuelGercekGirdiTest : public ManuelGuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
};

TEST_F(ManuelGercekGirdiTest, HastaAdiOdaktaUzakYerTiklanirIptalSorar) {
  sayfalar.ic = [this] { return ui::IcPencere::olustur(*uyg, {{"-bg", tk::Obj(T::ZEMIN)}}); };
  auto d = ac();
  ASSERT_TRUE(d->frm->kart_mi());
  ASSERT_GT(d->yer_secenek.size(), 14u);
  const tk::Widget hasta = d->girisler.at("Hasta Adı *");
  ASSERT_TRUE(bekle([&] { return hasta.winfo_ismapped() && y->cagir({"focus"}).metin() == hasta.yol(); }))
      << y->cagir({"focus"}).metin();
  ASSERT_TRUE(morvadelin::test::gercek_yaz("ALI"));
  ASSERT_TRUE(bekle([&] { return d->hasta_var.metin() == "ALI"; })) << d->hasta_var.metin();
  d->satirlar[0]->ad.ata(tk::Obj("PAROL 500"));

  // Yer: listenin 14. kalemi (ilk görünenlerin dışında), gerçek tıkla.
  const std::string hedef = d->yer_secenek[13];
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, d->ym.yol()));
  std::string liste;
  ASSERT_TRUE(bekle([&] {
    liste = bul([&](const std::string& w) { return sinif(w) == "Listbox" && tk::Widget(*y, w).winfo_ismapped(); });
    return !liste.empty();
  }));
  y->cagir({liste, "see", 13});
  y->guncelle();
  const auto kutu = y->cagir({liste, "bbox", 13}).ogeler();
  ASSERT_EQ(kutu.size(), 4u);
  y->cagir({"event", "generate", liste, "<Motion>", "-warp", 1, "-x", tk::Obj(kutu[0].tamsayi() + 8), "-y",
            tk::Obj(kutu[1].tamsayi() + kutu[3].tamsayi() / 2)});
  y->guncelle();
  const auto girdi = platform::x11_girdi();
  ASSERT_TRUE(girdi && girdi->tikla());
  ASSERT_TRUE(bekle([&] { return !tk::Widget(*y, liste).winfo_exists(); }));
  EXPECT_EQ(d->yer_var.metin(), hedef);
  EXPECT_EQ(d->ym.al("-text").metin().rfind(hedef, 0), 0u) << d->ym.al("-text").metin();
  goruntu("manuel_uzak_yer_secildi", d->frm->yol());

  // Yazılmış kartta İptal sorar; "Hayır" açık bırakır.
  iletiler.cevaplar.push_back("no");
  d->iptal_b.komut("invoke");
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].metin, std::string(ui::YAZILANLAR_SORUSU));
  EXPECT_EQ(iletiler.kutular[0].varsayilan, "no");
  EXPECT_TRUE(d->frm->var_mi());

  d->kaydet_b.komut("invoke");
  y->guncelle();
  EXPECT_EQ(deger("SELECT hasta_adi || '|' || aski_yeri FROM askiler").metin(), "ALI|" + hedef);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(ManuelGuiTest, IkiTemadaGorunum) {
  for (const char* tema : {"acik", "koyu"}) {
    SCOPED_TRACE(tema);
    ui::tema_uygula(tema);
    if (s) s->destroy();
    sayfa_ac();
    auto d = ac();
    d->hasta_var.ata(tk::Obj("AYŞE KAYA"));
    d->tel_var.ata(tk::Obj("5321112233"));
    d->satirlar[0]->ad.ata(tk::Obj("PAROL 500 MG"));
    d->satirlar[0]->mkt.ata(tk::Obj("2"));
    EXPECT_TRUE(bekle([&] { return fg(d->etiketler.at("Hasta Adı *")) == T::YAZI; }));
    EXPECT_EQ(d->IPUCU, tema == std::string("acik") ? "#6B7A90" : "#A3AFBF");
    goruntu(std::string("manuel_aski_") + tema, d->frm->yol());
    d->frm->destroy();
  }
  ui::tema_uygula("acik");
}

}  // namespace
}  // namespace morvadelin::hold::test
