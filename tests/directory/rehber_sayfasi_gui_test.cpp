// Rehber sayfası gerçek Tk üzerinde: ilk 500 satır ve sayı, süzgeç, boş rehber, okuma hatası, aynı
// anda tek okuma, kargo fişi önizlemesi (Enter açılıştaki baytları basar, Escape hiçbir şey), sağ tık
// menüsü ve personelin onaylı silmesi.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/baglanti.h"
#include "destek/ikinci_terminal.h"
#include "destek/kapili_isler.h"
#include "directory/rehber_gui_yardim.h"
#include "directory/rehber_sayfasi.h"
#include "ui/sayfa.h"
#include "ui/tema.h"

namespace morvadelin::directory::test {
namespace {

class RehberSayfasiGuiTest : public RehberGuiTest {
 protected:
  void SetUp() override {
    RehberGuiTest::SetUp();
    if (HasFatalFailure()) return;
    sahte.oturum.yonetici = true;
    rehber = std::make_unique<Rehber>([this] { return baglan(); }, std::make_shared<data::KatalogOnbellek>());
  }
  void TearDown() override {
    arka.bitir();
    sayfa.reset();
    s.reset();
    if (y) y->cagir({"destroy", "."});
    GuiTest::TearDown();
    rehber.reset();
  }
  data::Baglanti baglan() {
    if (bozuk) throw std::runtime_error("no such table: hastalar");
    return data::db_baglan(db());
  }
  void hastalar_ekle(int n, const std::string& onek = "HASTA") {
    auto c = data::db_baglan(db());
    for (int i = 0; i < n; ++i)
      c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1, adres) VALUES (?, ?, ?, ?)",
                 {onek + " " + std::to_string(1000 + i), std::to_string(10000000000LL + i), "5320000000", "Adres"});
    c.commit();
  }
  void ac() {
    s = sayfa_kabugu("rehber", "Rehber");
    RehberSayfasiBaglari b;
    b.rehber = rehber.get();
    b.fis_yazdir = [this](const std::string&, const std::string& baytlar) { basilan.push_back(baytlar); };
    b.gonderen = [] { return Gonderen{"DENEME ECZANESİ", "", "", ""}; };
    b.is_baslat = arka.baslatici();
    sayfa = RehberSayfasi::kur(*s, sahte.hizmetler(), b);
  }
  // Sayfa, kabuğun kurduğu gibi bölümüyle (yenileme, arkada kalma, öne gelme bölümden gelir).
  std::unique_ptr<RehberBolumu> bolumle_ac() {
    RehberSayfasiBaglari b;
    b.rehber = rehber.get();
    b.is_baslat = arka.baslatici();
    auto bolum = std::make_unique<RehberBolumu>(sahte.hizmetler(), b);
    s = sayfa_kabugu("rehber", "Rehber");
    bolum->kur(*s, {});
    sayfa = bolum->sayfa();
    return bolum;
  }
  int satir_sayisi() { return static_cast<int>(sayfa->tablo().komut("children", {""}).metinler().size()); }
  std::string durum() { return sayfa->durum().al("-text").metin(); }
  std::string durum_rengi() { return sayfa->durum().al("-fg").metin(); }
  bool okundu(int n) {
    return bekle([&] { return sayfa->okuma_sayisi() >= n && !sayfa->okuma_suruyor(); });
  }
  // Arama arka planda biter: durum satırı beklenen yazıya gelir ve okuma kalmaz.
  bool aranir(const std::string& durum_yazisi) {
    return bekle([&] { return durum() == durum_yazisi && !sayfa->okuma_suruyor(); });
  }
  void sec(int sira) {
    const auto c = sayfa->tablo().komut("children", {""}).metinler();
    sayfa->tablo().komut("selection", {"set", tk::Obj::liste({tk::Obj(c.at(static_cast<std::size_t>(sira)))})});
  }

  std::unique_ptr<Rehber> rehber;
  std::shared_ptr<ui::Sayfa> s;
  std::shared_ptr<RehberSayfasi> sayfa;
  std::vector<std::string> basilan;
  bool bozuk = false;
  // Arka plan okumaları: kapı kapalıyken bekler, açılınca iş parçacığında koşar.
  morvadelin::test::KapiliIsler arka;
};

TEST_F(RehberSayfasiGuiTest, IlkBesYuzSatirAramaVeTekOkuma) {
  hastalar_ekle(700);
  hastalar_ekle(3, "AHMET");
  ac();
  ASSERT_TRUE(okundu(1));
  EXPECT_EQ(satir_sayisi(), 500);
  EXPECT_EQ(durum(), "703 kayıt");
  // Görünmeyen kolon satırda durur ama gösterilmez.
  EXPECT_EQ(sayfa->tablo().al("-displaycolumns").metin(), "ad_soyad tc_tam telefon1 cari_grup_adi diger2 adres");

  // Arama veritabanında, arka planda: sonucu gelene dek tablo ve sayı yerinde kalır. Okuma sürerken
  // yazılan harfler süreni bıraktırır ve yalnızca bir okuma daha ister; yalnızca boşluk arama değildir.
  arka.kapat();
  const int once = arka.baslayan();
  yaz(sayfa->arama(), "a");
  EXPECT_EQ(arka.baslayan(), once + 1);
  yaz(sayfa->arama(), "ah");
  yaz(sayfa->arama(), "ahm");
  EXPECT_EQ(durum(), "703 kayıt");
  EXPECT_EQ(satir_sayisi(), 500);
  EXPECT_EQ(arka.baslayan(), once + 1);
  arka.ac();
  ASSERT_TRUE(aranir("3 kayıt (filtreli)"));
  EXPECT_EQ(arka.baslayan(), once + 2);
  EXPECT_EQ(satir_sayisi(), 3);
  yaz(sayfa->transfer(), "   ");
  olaylari_isle();
  EXPECT_EQ(arka.baslayan(), once + 2);
  EXPECT_FALSE(sayfa->okuma_suruyor());

  // 500'den çok eşleşen: tablo ad sırasıyla ilk 500'ü gösterir, sayı bütün eşleşenleri.
  yaz(sayfa->arama(), "hasta");
  ASSERT_TRUE(aranir("700 kayıt (filtreli)"));
  EXPECT_EQ(satir_sayisi(), 500);
  EXPECT_EQ(sayfa->tablo().komut("item", {sayfa->tablo().komut("children", {""}).metinler().front(), "-values"})
                .metinler()
                .front(),
            "HASTA 1000");
  // Bellekte rehberin yalnız başı durur.
  EXPECT_LE(rehber->hastalar()->size(), REHBER_EN_COK_SATIR);

  // Arama sürerken silinen arama: baş hemen görünür, geç biten arama onu ezmez.
  yaz(sayfa->arama(), "ahm");
  ASSERT_TRUE(aranir("3 kayıt (filtreli)"));
  arka.kapat();
  const int okuma = sayfa->okuma_sayisi();
  y->cagir({sayfa->arama().yol(), "insert", "end", "e"});
  y->cagir({sayfa->arama().yol(), "delete", 0, "end"});
  EXPECT_EQ(durum(), "703 kayıt");
  EXPECT_EQ(satir_sayisi(), 500);
  arka.ac();
  ASSERT_TRUE(okundu(okuma + 2));
  arka.bitir();
  olaylari_isle();
  EXPECT_EQ(durum(), "703 kayıt");
  EXPECT_EQ(satir_sayisi(), 500);

  // Diyaloğun istediği yenileme bütün listeyi gösterir, kutular metnini tutar.
  yaz(sayfa->arama(), "ahm");
  ASSERT_TRUE(aranir("3 kayıt (filtreli)"));
  sayfa->liste_yukle();
  EXPECT_EQ(durum(), "703 kayıt");
  EXPECT_EQ(sayfa->arama().komut("get").metin(), "ahm");
}

// Önbellekte rehber varken yeniden açılan sayfa, arka plan işleri hiç koşmadan eldeki başın 500
// satırını ve bütün sayıyı gösterir; okuma aynı başı getirince satırlar yeniden kurulmaz: seçim
// yerinde kalır, arama bütün rehberde arar.
TEST_F(RehberSayfasiGuiTest, OnbellektekiBasOkumaBeklenmedenGorunur) {
  hastalar_ekle(700);
  hastalar_ekle(2, "AHMET");
  ac();
  ASSERT_TRUE(okundu(1));
  arka.bitir();
  y->cagir({"destroy", s->widget().yol()});
  sayfa.reset();
  s.reset();
  arka.kapat();
  ac();
  EXPECT_EQ(satir_sayisi(), 500);
  EXPECT_EQ(durum(), "702 kayıt");
  sec(3);
  const auto secim = sayfa->tablo().komut("selection").metinler();
  ASSERT_EQ(secim.size(), 1u);
  arka.ac();
  ASSERT_TRUE(okundu(1));
  arka.bitir();
  olaylari_isle();
  EXPECT_EQ(sayfa->tablo().komut("selection").metinler(), secim);
  EXPECT_EQ(durum(), "702 kayıt");
  yaz(sayfa->arama(), "ahmet");
  ASSERT_TRUE(aranir("2 kayıt (filtreli)"));
  EXPECT_EQ(satir_sayisi(), 2);
}

// Uygulamanın açılışta okuduğu rehber başı: sayfa ilk açılışta işleri koşmadan ilk 500 satırı ve bütün
// sayıyı gösterir; okuma aynı başı bulunca satırlar yeniden kurulmaz (seçim yerinde kalır), bellekte
// yine yalnız baş durur, arama bütün rehberde arar.
TEST_F(RehberSayfasiGuiTest, AcilistaOkunanBasIlkEkraniDoldururOkumaYenidenCizmez) {
  hastalar_ekle(700);
  hastalar_ekle(3, "AHMET");
  rehber->hastalari_tazele();
  ASSERT_TRUE(bekle([&] { return rehber->hastalar()->toplam() == 703; }));
  EXPECT_EQ(rehber->hastalar()->size(), REHBER_EN_COK_SATIR);
  arka.kapat();
  ac();
  EXPECT_EQ(satir_sayisi(), 500);
  EXPECT_EQ(durum(), "703 kayıt");
  sec(3);
  const auto secim = sayfa->tablo().komut("selection").metinler();
  ASSERT_EQ(secim.size(), 1u);
  arka.ac();
  ASSERT_TRUE(okundu(1));
  arka.bitir();
  olaylari_isle();
  EXPECT_EQ(rehber->hastalar()->size(), REHBER_EN_COK_SATIR);
  EXPECT_EQ(sayfa->tablo().komut("selection").metinler(), secim);
  EXPECT_EQ(durum(), "703 kayıt");
  yaz(sayfa->arama(), "ahmet");
  ASSERT_TRUE(aranir("3 kayıt (filtreli)"));
  EXPECT_EQ(satir_sayisi(), 3);
}

// Başka bir süreç (gerçek sqlite3) veritabanını BEGIN EXCLUSIVE ile tutarken sayfa yeniden açılır:
// önbellekteki baş kilidi beklemeden görünür; kilitte bekleyen okumanın ardından yazılan arama,
// tablo son satırlarıyla dururken sıraya girer; kilit bırakılınca arama o arada yazılan hastayı da bulur.
TEST_F(RehberSayfasiGuiTest, KilitteOkumaBeklerkenOnbellektekilerGorunurSonucGelir) {
  hastalar_ekle(700);
  hastalar_ekle(2, "AHMET");
  ac();
  ASSERT_TRUE(okundu(1));
  arka.bitir();
  y->cagir({"destroy", s->widget().yol()});
  sayfa.reset();
  s.reset();
  morvadelin::test::IkinciTerminal oteki(db());
  ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;\nINSERT INTO hastalar(ad_soyad) VALUES ('AHMET KİLİTTE');", "kilitli"));
  ac();
  EXPECT_EQ(durum(), "702 kayıt");
  EXPECT_EQ(satir_sayisi(), 500);
  EXPECT_TRUE(sayfa->okuma_suruyor());
  yaz(sayfa->arama(), "ahmet");
  olaylari_isle();
  EXPECT_EQ(durum(), "702 kayıt");
  EXPECT_EQ(satir_sayisi(), 500);
  EXPECT_TRUE(sayfa->okuma_suruyor());
  ASSERT_TRUE(oteki.calistir("COMMIT;", "yazildi"));
  ASSERT_TRUE(bekle([&] { return sayfa->okuma_sayisi() >= 2 && !sayfa->okuma_suruyor(); }, 20000));
  EXPECT_EQ(durum(), "3 kayıt (filtreli)");
  EXPECT_EQ(satir_sayisi(), 3);
}

TEST_F(RehberSayfasiGuiTest, BosRehberVeOkumaHatasi) {
  arka.kapat();
  ac();
  EXPECT_EQ(durum(), "Yükleniyor...");
  arka.ac();
  ASSERT_TRUE(okundu(1));
  EXPECT_EQ(durum(), "0 kayıt");

  hastalar_ekle(2);
  sayfa->liste_yukle();
  ASSERT_TRUE(okundu(2));
  EXPECT_EQ(satir_sayisi(), 2);
  bozuk = true;
  sayfa->liste_yukle();
  ASSERT_TRUE(okundu(3));
  EXPECT_EQ(durum(), "no such table: hastalar");
  EXPECT_EQ(durum_rengi(), "#DC5363");
  EXPECT_EQ(satir_sayisi(), 2);
}

// Boş rehberle kurulmuş sayfa, poşetlerle hastalar eklendikten sonra yeniden gösterilince eski
// "0 kayıt"ta kalmaz: bölüm yöneticinin yenilemesini kabul eder ve yazılan süzgeçle yeniden okur.
TEST_F(RehberSayfasiGuiTest, SonradanEklenenHastalarYenidenGosterisesGelir) {
  const auto bolum = bolumle_ac();
  ASSERT_TRUE(okundu(1));
  EXPECT_EQ(durum(), "0 kayıt");
  hastalar_ekle(3);
  ASSERT_TRUE(bolum->yenilenir());
  bolum->yenile();
  ASSERT_TRUE(okundu(2));
  EXPECT_EQ(durum(), "3 kayıt");
  EXPECT_EQ(satir_sayisi(), 3);
}

// Yeniden gösterilen sayfa (bölümün yenilemesi) yazılı aramayı tablodan yineler: başka terminalin
// o arada eklediği hasta bulunur, kutunun yazısı yerinde kalır.
TEST_F(RehberSayfasiGuiTest, YenilenenSayfaAramayiYineler) {
  hastalar_ekle(700);
  hastalar_ekle(3, "AHMET");
  const auto bolum = bolumle_ac();
  ASSERT_TRUE(okundu(1));
  yaz(sayfa->arama(), "ahm");
  ASSERT_TRUE(aranir("3 kayıt (filtreli)"));
  morvadelin::test::IkinciTerminal oteki(db());
  ASSERT_TRUE(oteki.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('AHMET ÖTEKİ');", "yazildi"));
  bolum->yenile();
  ASSERT_TRUE(aranir("4 kayıt (filtreli)"));
  EXPECT_EQ(satir_sayisi(), 4);
  EXPECT_EQ(sayfa->arama().komut("get").metin(), "ahm");
}

TEST_F(RehberSayfasiGuiTest, KargoFisiOnizlemesiEnterBasarEscapeBasmaz) {
  auto c = data::db_baglan(db());
  c.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1, adres) VALUES "
             "('Ali Veli', '12345678901', '5321112233', 'Moda Cad. 5'), ('Adressiz', '2', '', ' - ')");
  c.commit();
  ac();
  ASSERT_TRUE(okundu(1));
  sayfa->kargo_fisi();
  ASSERT_FALSE(kutular().empty());
  EXPECT_EQ(kutular().back().baslik, "Seçim Yok");

  sec(0);  // ORDER BY ad_soyad: "Adressiz" önce
  sayfa->kargo_fisi();
  EXPECT_EQ(kutular().back().baslik, "Adres Yok");
  EXPECT_EQ(kutular().back().metin, "'Adressiz' için adres bilgisi girilmemiş.");

  sec(1);
  for (const char* tus : {"<Escape>", "<Return>"}) {
    sayfa->kargo_fisi();
    std::string pen;
    ASSERT_TRUE(bekle([&] {
      pen = bul([&](const std::string& w) {
        return sinif(w) == "Toplevel" && y->cagir({"wm", "title", w}).metin() == "🚚  Kargo Fişi — Önizleme";
      });
      return !pen.empty() && y->cagir({"winfo", "ismapped", pen}).metin() == "1";
    }));
    const auto etiket = bul([&](const std::string& w) { return sinif(w) == "Label"; }, pen);
    const std::string onizleme = secenek(etiket, "-text");
    EXPECT_NE(onizleme.find("ALI VELI"), std::string::npos);
    EXPECT_EQ(onizleme.find("12345678901"), std::string::npos);
    y->cagir({"event", "generate", pen, tus});
    olaylari_isle();
    EXPECT_EQ(y->cagir({"winfo", "exists", pen}).metin(), "0") << tus;
  }
  ASSERT_EQ(basilan.size(), 1u);
  EXPECT_EQ(basilan[0], kargo_fisi({"DENEME ECZANESİ", "", "", ""}, "Ali Veli", "5321112233", "Moda Cad. 5").baytlar);
  EXPECT_EQ(basilan[0].find("12345678901"), std::string::npos);
}

TEST_F(RehberSayfasiGuiTest, SagTikVePersonelinOnayliSilmesi) {
  hastalar_ekle(2);
  ac();
  ASSERT_TRUE(okundu(1));
  olaylari_isle();
  // Satırların altında sağ tık: menü açılmaz, seçim değişmez.
  sec(0);
  sayfa->sag_tik(700, 100, 100);
  EXPECT_EQ(y->cagir({"winfo", "ismapped", sayfa->menu().yol()}).metin(), "0");
  const auto c = sayfa->tablo().komut("children", {""}).metinler();
  EXPECT_EQ(sayfa->tablo().komut("selection").metinler(), std::vector<std::string>{c[0]});
  const auto bbox = sayfa->tablo().komut("bbox", {c[1]}).metinler();
  ASSERT_EQ(bbox.size(), 4u);
  sayfa->sag_tik(std::stoi(bbox[1]) + 2, 100, 100);
  EXPECT_EQ(sayfa->tablo().komut("selection").metinler(), std::vector<std::string>{c[1]});
  sayfa->menu().komut("unpost");

  // Personel: onay beklenirken liste yeniden yüklenir ve seçim gider (aynı satırlar yeniden çizilmez,
  // seçimi eczacı kaldırır); onaydan sonra basılan kayıt silinir.
  sahte.oturum.yonetici = false;
  tikla(dugme("🗑  Sil"));
  ASSERT_TRUE(sahte.oturum.bekleyen_onay);
  EXPECT_EQ(sahte.oturum.onay_adlari.back(), "Rehberden hasta silme");
  sayfa->liste_yukle();
  sayfa->tablo().komut("selection", {"set", tk::Obj::liste({})});
  EXPECT_TRUE(sayfa->tablo().komut("selection").metinler().empty());
  sonraki_cevap("yes");
  sahte.oturum.bekleyen_onay();
  EXPECT_EQ(durum(), "Kayıt silindi.");
  EXPECT_EQ(durum_rengi(), "#16A878");
  // Silmenin başlattığı yeniden yükleme sonucu ezmez; yeni arama sayıyı yazar.
  ASSERT_TRUE(bekle([&] { return sayfa->tablo().komut("children", {""}).metinler() == std::vector<std::string>{c[0]}; }));
  olaylari_isle();
  EXPECT_EQ(durum(), "Kayıt silindi.");
  // Başka terminalin değişikliğiyle gelen yenileme de ezmez; kullanıcının kendi araması ezer.
  const int okuma = sayfa->okuma_sayisi();
  sayfa->tazele();
  ASSERT_TRUE(okundu(okuma + 1));
  olaylari_isle();
  EXPECT_EQ(durum(), "Kayıt silindi.");
  sayfa->filtrele();
  ASSERT_TRUE(bekle([&] { return durum() == "1 kayıt"; }));
}

// Tablo okunduktan sonra başka terminal (ayrı süreç) hastanın WhatsApp numarasını değiştirdi: bu
// sayfanın eski satırıyla "Sil" kaydı götürmez, kutu neyin değiştiğini söyler ve yeniden yüklemeyi
// önerir; Evet tabloyu güncel satırla yeniden okur, oradan silme geçer.
TEST_F(RehberSayfasiGuiTest, BaskaTerminalinDegistirdigiKayitEskiSatirlaSilinmez) {
  hastalar_ekle(2);
  ac();
  ASSERT_TRUE(okundu(1));
  olaylari_isle();
  sec(0);
  const std::string satir = sayfa->tablo().komut("selection").metinler().at(0);
  {
    morvadelin::test::IkinciTerminal t(db());
    ASSERT_TRUE(t.calistir("UPDATE hastalar SET telefon1='5329998877' WHERE id=" + satir + ";\n.print tamam\n", "tamam"));
  }
  const int okuma = sayfa->okuma_sayisi();
  sonraki_cevap("yes");  // silinsin mi
  sonraki_cevap("yes");  // güncel hâli yüklensin mi
  tikla(dugme("🗑  Sil"));
  ASSERT_EQ(sahte.iletiler.kutular.size(), 2u);
  EXPECT_EQ(sahte.iletiler.kutular[1].baslik, "Kayıt Değişti");
  EXPECT_EQ(sahte.iletiler.kutular[1].metin,
            "Bu kayıt siz düzenlerken başka bir yerde değişti (Whatsapp No); hiçbir şey silinmedi.\n\n"
            "Kaydın güncel hâli yüklensin mi?");
  EXPECT_EQ(durum(), "Kayıt değişmiş, silinmedi.");
  {
    auto c = data::db_baglan(db());
    EXPECT_EQ(c.tek("SELECT telefon1 FROM hastalar WHERE id=?", {std::stoll(satir)})->degerler(),
              data::Degerler{"5329998877"});
  }
  // Evet: tablo yeniden okunur, satır güncel numarayı gösterir; silme şimdi geçer.
  ASSERT_TRUE(okundu(okuma + 1));
  ASSERT_TRUE(bekle([&] {
    const auto d = sayfa->tablo().komut("item", {satir, "-values"}).metinler();
    return d.size() > 2 && d[2] == "5329998877";
  }));
  sayfa->tablo().komut("selection", {"set", tk::Obj::liste({tk::Obj(satir)})});
  sonraki_cevap("yes");
  tikla(dugme("🗑  Sil"));
  EXPECT_EQ(sahte.iletiler.kutular.size(), 3u);
  EXPECT_EQ(durum(), "Kayıt silindi.");
  auto c = data::db_baglan(db());
  EXPECT_FALSE(c.tek("SELECT 1 FROM hastalar WHERE id=?", {std::stoll(satir)}));
}

}  // namespace
}  // namespace morvadelin::directory::test
