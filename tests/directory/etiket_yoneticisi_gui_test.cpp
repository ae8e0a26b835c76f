// Etiket yöneticileri gerçek Tk üzerinde: etiket tanımlama (kenar boşluksuz, Enter ve tuş takımı
// Enter'ı), seçim ve taşıma (tek yenileme), arama kutusunda metin seçmenin liste seçimini silmemesi,
// etiket seçilmeden aramanın hiçbir şey okumaması, yazılamayan etiketin açık kalan penceresi, cari
// gruptan yola ekleme ve grup silme.
#include <gtest/gtest.h>

#include "data/baglanti.h"
#include "directory/etiket_yoneticisi.h"
#include "directory/rehber_gui_yardim.h"
#include "ui/kart.h"
#include "ui/tema.h"

namespace morvadelin::directory::test {
namespace {

class EtiketYoneticisiGuiTest : public RehberGuiTest {
 protected:
  void SetUp() override {
    RehberGuiTest::SetUp();
    if (HasFatalFailure()) return;
    sahte.sayfalar.ic = [this] { return ui::IcPencere::olustur(*uyg, {{"-bg", tk::Obj(ui::T::ZEMIN)}}); };
  }
  void TearDown() override {
    if (y) y->cagir({"destroy", "."});
    GuiTest::TearDown();
  }
  Baglayici baglan() {
    return [this] {
      ++baglanti;
      return data::db_baglan(db());
    };
  }
  void calistir(data::Sql sql, const data::Degerler& d = {}) {
    auto c = data::db_baglan(db());
    c.calistir(sql, d);
    c.commit();
  }
  std::string kart() {
    std::string son;
    for (const auto& k : uyg->ic_pencereler)
      if (k->var_mi()) son = k->yol();
    return son;
  }
  std::string ilk(const char* sinif_adi, const std::string& kok) {
    return bul([&](const std::string& w) { return sinif(w) == sinif_adi; }, kok);
  }
  std::vector<std::string> liste(const std::string& lb) {
    return tk::Widget(*y, lb).komut("get", {0, "end"}).metinler();
  }
  std::vector<std::string> tablo_adlari(const std::string& tv) {
    std::vector<std::string> r;
    const tk::Widget t(*y, tv);
    for (const auto& id : t.komut("children", {""}).metinler()) r.push_back(t.komut("set", {id, "ad"}).metin());
    return r;
  }
  void etiket_tanimla(const std::string& pencere, const std::string& ad, const char* tus_adi = "<Return>") {
    tikla(dugme("➕ Yeni", pencere));
    const auto yeni = kart();
    ASSERT_NE(yeni, pencere);
    const auto giris = ilk("Entry", yeni);
    yaz(giris, ad);
    tus(giris, tus_adi);
    olaylari_isle();
  }

  int baglanti = 0;
};

TEST_F(EtiketYoneticisiGuiTest, YolTanimlaSecTasiVeSeciminKorunmasi) {
  calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Ali'), ('Veli'), ('Zeki')");
  int yenileme = 0;
  transfer_yolu_ac(sahte.hizmetler(), baglan(), [&] { ++yenileme; });
  const auto pen = kart();
  ASSERT_FALSE(pen.empty());
  const auto lb = ilk("Listbox", pen);
  std::vector<std::string> tablolar = hepsini_bul([&](const std::string& w) { return sinif(w) == "Treeview"; }, pen);
  ASSERT_EQ(tablolar.size(), 2u);
  const auto ust = tablolar[0], alt = tablolar[1];

  // Etiket seçilmeden arama veritabanına gitmez.
  const auto arama = ilk("Entry", pen);
  const int once = baglanti;
  yaz(arama, "al");
  EXPECT_EQ(baglanti, once);
  EXPECT_TRUE(tablo_adlari(alt).empty());
  yaz(arama, "");

  etiket_tanimla(pen, "  Kuzey  ");
  etiket_tanimla(pen, "kuzey", "<KP_Enter>");  // tuş takımının Enter'ı da kaydeder
  EXPECT_EQ(liste(lb), (std::vector<std::string>{"Kuzey", "kuzey"}));
  EXPECT_EQ(kart(), pen);  // küçük pencere kapandı

  tk::Widget(*y, lb).komut("selection", {"set", 0});
  y->cagir({"event", "generate", lb, "<<ListboxSelect>>"});
  olaylari_isle();
  EXPECT_EQ(tablo_adlari(alt), (std::vector<std::string>{"Ali", "Veli", "Zeki"}));
  // Arama kutusunda metin seçmek (X'in PRIMARY seçimi) etiket listesinin seçimini silmez.
  yaz(arama, "li");
  tk::Widget(*y, arama).komut("selection", {"range", 0, "end"});
  olaylari_isle();
  EXPECT_EQ(tk::Widget(*y, lb).komut("curselection").metinler(), std::vector<std::string>{"0"});
  EXPECT_EQ(tablo_adlari(alt), (std::vector<std::string>{"Ali", "Veli"}));

  // İki satır tek tıkla: ikisi de yolda, yenileme bir kez, arama sonrası ötekiler süzgeçsiz.
  const tk::Widget a(*y, alt);
  a.komut("selection", {"set", a.komut("children", {""})});
  tikla(dugme("⬇  Gruba Ekle", pen));
  EXPECT_EQ(tablo_adlari(ust), (std::vector<std::string>{"Ali", "Veli"}));
  EXPECT_EQ(tablo_adlari(alt), (std::vector<std::string>{"Zeki"}));
  EXPECT_EQ(yenileme, 1);
  EXPECT_EQ(tk::Widget(*y, ust).komut("heading", {"ad", "-text"}).metin(), "Gruptaki hastalar (2)");

  // Başlangıçta boş "Sil": seçim yoksa hiçbir şey sormaz.
  tk::Widget(*y, lb).komut("selection", {"clear", 0, "end"});
  tikla(dugme("🗑 Sil", pen));
  EXPECT_TRUE(kutular().empty());
}

TEST_F(EtiketYoneticisiGuiTest, CariGruptanYolaEklemeVeUyarilar) {
  calistir("INSERT INTO hastalar(ad_soyad, diger2, cari_grup_adi) VALUES ('A', 'Başka', 'G'), ('B', 'R', 'G'), "
           "('C', NULL, 'G'), ('D', NULL, NULL)");
  int yenileme = 0;
  transfer_yolu_ac(sahte.hizmetler(), baglan(), [&] { ++yenileme; });
  const auto pen = kart();
  tikla(dugme("👥  Cari Gruptan Ekle", pen));
  ASSERT_FALSE(kutular().empty());
  EXPECT_EQ(kutular().back().baslik, "Etiket Seçin");
  EXPECT_EQ(kutular().back().metin, "Önce sol taraftan bir etiket seçin.");

  const auto lb = ilk("Listbox", pen);
  const auto etiketler = liste(lb);
  const auto r = std::find(etiketler.begin(), etiketler.end(), "R") - etiketler.begin();
  tk::Widget(*y, lb).komut("selection", {"set", static_cast<int>(r)});
  y->cagir({"event", "generate", lb, "<<ListboxSelect>>"});
  olaylari_isle();
  tikla(dugme("👥  Cari Gruptan Ekle", pen));
  const auto secici = kart();
  ASSERT_NE(secici, pen);
  const auto lb2 = ilk("Listbox", secici);
  EXPECT_EQ(liste(lb2), std::vector<std::string>{"G"});
  tikla(dugme("✓  Bu Grubu Ekle", secici));  // seçim yok: açık kalır
  EXPECT_EQ(kart(), secici);
  tk::Widget(*y, lb2).komut("selection", {"set", 0});
  tikla(dugme("✓  Bu Grubu Ekle", secici));
  EXPECT_EQ(kutular().back().baslik, "Tamamlandı");
  EXPECT_EQ(kutular().back().metin, "'G' grubundan\n3 hasta 'R' etiketine eklendi.");
  EXPECT_EQ(yenileme, 1);
  const auto tablolar = hepsini_bul([&](const std::string& w) { return sinif(w) == "Treeview"; }, pen);
  EXPECT_EQ(tablo_adlari(tablolar[0]), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(EtiketYoneticisiGuiTest, GrupTanimlaYazilamazsaAcikKalirSil) {
  cari_grup_ac(sahte.hizmetler(), baglan(), {});
  const auto pen = kart();
  const auto lb = ilk("Listbox", pen);
  etiket_tanimla(pen, "Okul");
  EXPECT_EQ(liste(lb), std::vector<std::string>{"Okul"});

  // Yazılamayan ad: "Hata" kutusu, pencere yazılanla açık.
  calistir("CREATE TRIGGER dur BEFORE INSERT ON cari_gruplar BEGIN SELECT RAISE(ABORT, 'yazilamadi'); END");
  tikla(dugme("➕ Yeni", pen));
  const auto yeni = kart();
  const auto giris = ilk("Entry", yeni);
  yaz(giris, "Spor");
  tus(giris, "<Return>");
  olaylari_isle();
  ASSERT_FALSE(kutular().empty());
  EXPECT_EQ(kutular().back().baslik, "Hata");
  EXPECT_NE(kutular().back().metin.find("yazilamadi"), std::string::npos);
  EXPECT_EQ(kart(), yeni);
  EXPECT_EQ(tk::Widget(*y, giris).komut("get").metin(), "Spor");
  y->cagir({"destroy", yeni});

  tk::Widget(*y, lb).komut("selection", {"set", 0});
  sonraki_cevap("yes");
  tikla(dugme("🗑 Sil", pen));
  EXPECT_EQ(kutular().back().baslik, "Grup Sil");
  EXPECT_EQ(kutular().back().metin, "'Okul' grubu listeden silinsin mi?\n(Hastalardaki Cari Grup değeri silinmez)");
  EXPECT_TRUE(liste(lb).empty());
}

}  // namespace
}  // namespace morvadelin::directory::test
