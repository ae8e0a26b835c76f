// Notlar ve görevler sayfasının ekransız kuralları: kart ve ayrıntı metinlerinin kesimleri (kod
// noktasıyla, Türkçe harflerle), sütun sayısı, ok tuşlarıyla gezinti, tekerlek ve görünürlük kesri;
// gerçek şemalı veritabanında dört sorgunun sırası ve yükleme imzasının ne zaman değiştiği.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "core/metin.h"
#include "tasks/sayfa_kurallari.h"
#include "tasks/tasks_yardim.h"
#include "ui/kart_havuzu.h"

namespace morvadelin::tasks {
namespace {

using data::Deger;
using ui::gorunur_kesir;

// Her rolün kendi rengi: bir çip yanlış rolü alırsa rengi başkasınınkidir.
const CipPaleti PALET{.mavi = "#000001",
                      .basari = "#000002",
                      .uyari = "#000003",
                      .lacivert = "#000004",
                      .yazi = "#000005",
                      .yazi2 = "#000006",
                      .panel = "#FFFFFF"};

// n kod noktası: "ş" iki bayttır, bayt sayan bir kesim yarım harf bırakır.
std::string harfler(std::size_t n, const char* harf = "ş") {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += harf;
  return s;
}

CopKaydi cop(const std::string& baslik, const std::string& silen = "", const std::string& zaman = "") {
  CopKaydi k;
  k.tur = "not";
  k.baslik = baslik;
  if (!silen.empty()) k.silen = silen;
  if (!zaman.empty()) k.silinme_tarihi = zaman;
  return k;
}

TEST(SayfaMetinleri, KesimlerKodNoktasiyla) {
  struct Ornek {
    const char* ad;
    std::string gercek, beklenen;
  };
  const Ornek ornekler[] = {
      {"not başlığı 28 bütün", not_baslik_yazisi({{"baslik", harfler(28)}}), harfler(28)},
      {"not başlığı 29: 27 ve …", not_baslik_yazisi({{"baslik", harfler(29)}}), harfler(27) + "…"},
      {"kesimin sonundaki boşluk atılır", not_baslik_yazisi({{"baslik", harfler(26) + " " + harfler(5)}}),
       harfler(26) + "…"},
      {"boşluk ve satır sonu tek boşluk", not_baslik_yazisi({{"baslik", "  Raf\n\tsayımı   yap "}}), "Raf sayımı yap"},
      {"boş başlık", not_baslik_yazisi({{"baslik", " \n "}}), "Not"},
      {"NULL başlık", not_baslik_yazisi({{"baslik", Deger()}}), "Not"},
      {"not gövdesi 230 bütün", not_govde_yazisi({{"icerik", harfler(230)}}), harfler(230)},
      {"not gövdesi 231: 229 ve …", not_govde_yazisi({{"icerik", harfler(231)}}), harfler(229) + "…"},
      {"oluşturan 25: 20, … yok", not_olusturan_yazisi({{"olusturan", harfler(25)}}), harfler(20)},
      {"oluşturan yok", not_olusturan_yazisi({}), "—"},
      {"çöp başlığı 30: 22, … yok", cop_baslik_yazisi(cop(harfler(30))), harfler(22)},
      {"çöp başlığı boşluk", cop_baslik_yazisi(cop("  \n")), "(başlıksız)"},
      {"çöp başlığı satır sonlu", cop_baslik_yazisi(cop("Sipariş\nver")), "Sipariş ver"},
      {"silen 20: 12", cop_silen_yazisi(cop("x", harfler(20))), harfler(12)},
      {"silen yok", cop_silen_yazisi(cop("x")), "—"},
      {"görev başlığı 70 bütün", gorev_baslik_yazisi({{"baslik", harfler(70)}}), harfler(70)},
      {"görev başlığı 71: 69 ve …", gorev_baslik_yazisi({{"baslik", harfler(71)}}), harfler(69) + "…"},
      {"görev başlığı yok", gorev_baslik_yazisi({}), "?"},
      {"tekrar 20 bütün", gorev_tekrar_yazisi(harfler(20)), harfler(20)},
      {"tekrar 21: 19 ve …", gorev_tekrar_yazisi(harfler(21)), harfler(19) + "…"},
      {"tekrarın 19. harfi boşluk da kalır", gorev_tekrar_yazisi(harfler(18) + " " + harfler(2)),
       harfler(18) + " …"},
      {"tekrar boş", gorev_tekrar_yazisi(""), "—"},
      {"personel 30: 22", gorev_personel_yazisi({{"personel", harfler(30)}}), "👤 " + harfler(22)},
      {"personel yok", gorev_personel_yazisi({{"personel", Deger()}}), "👤 —"},
      {"saat yok", gorev_saat_yazisi({{"saat", ""}}), "--:--"},
      {"ayrıntı not başlığı 34", detay_not_basligi({{"baslik", harfler(40)}}), harfler(34)},
      {"ayrıntı görev başlığı yok", detay_gorev_basligi({}), "—"},
      {"ayrıntı çöp başlığı yok", detay_cop_basligi(cop("")), "(başlıksız)"},
  };
  for (const auto& o : ornekler) EXPECT_EQ(o.gercek, o.beklenen) << o.ad;
  EXPECT_EQ(gorev_aciklama_yazisi({{"aciklama", ""}}), std::nullopt);
  EXPECT_EQ(gorev_aciklama_yazisi({{"aciklama", harfler(111)}}), harfler(109) + "…");
}

TEST(SayfaMetinleri, Zamanlar) {
  const std::pair<const char*, std::optional<std::string>> cop_zamanlari[] = {
      {"2025-03-07 14:05", "07/03 14:05"},
      {"2025-03-07 14:05:59", "07/03 14:05"},
      {"2025-03-07", "2025-03-07"},
      {"07/03/2025 14:05", "07/03/2025 "},
      {"", std::nullopt},
  };
  for (const auto& [saklanan, beklenen] : cop_zamanlari)
    EXPECT_EQ(cop_zaman_yazisi(cop("x", "", saklanan)), beklenen) << saklanan;

  const std::pair<const char*, std::string> silinmeler[] = {
      {"2025-03-07 14:05:59", "07/03/2025 14:05"}, {"07/03/2025 14:05:59", "07/03/2025 14:05"}};
  for (const auto& [saklanan, beklenen] : silinmeler) EXPECT_EQ(detay_silinme_yazisi(saklanan), beklenen) << saklanan;

  const std::pair<const char*, std::optional<std::string>> tarihler[] = {
      {"2025-03-07 14:05", "07/03"}, {"07/03/2025 14:05", "07/03/2025"}, {"", std::nullopt}};
  for (const auto& [saklanan, beklenen] : tarihler)
    EXPECT_EQ(not_tarih_yazisi({{"olusturma_tarihi", saklanan}}), beklenen) << saklanan;

  EXPECT_EQ(not_hatirlatma_yazisi("2025-03-07 14:05"), "07/03 14:05");
  EXPECT_EQ(not_hatirlatma_yazisi("yarın öğleden sonra"), "yarın öğled");
  EXPECT_EQ(detay_hatirlatma_yazisi("yarın"), "yarın");

  const std::pair<Kayit, std::string> saglar[] = {
      {{{"olusturan", "Ayşe"}, {"olusturma_tarihi", "2025-03-07 14:05"}}, "Ayşe    07/03/2025 14:05"},
      {{{"olusturan", "Ayşe"}}, "Ayşe"},
      {{{"olusturma_tarihi", "2025-03-07 14:05"}}, "07/03/2025 14:05"},
      {{}, ""}};
  for (const auto& [n, beklenen] : saglar) EXPECT_EQ(detay_not_sag(n), beklenen) << beklenen;
}

TEST(SayfaMetinleri, GorevDurumu) {
  struct Ornek {
    bool yapildi, aktif, bugun;
    std::string_view beklenen;
  };
  const Ornek ornekler[] = {{true, false, false, "✓ Yapıldı"},
                            {false, false, true, "Pasif"},
                            {false, true, true, "Bekliyor"},
                            {false, true, false, "Bugün yok"}};
  for (const auto& o : ornekler)
    EXPECT_EQ(gorev_durum_yazisi(gorev_durumu(o.yapildi, o.aktif, o.bugun)), o.beklenen) << o.beklenen;
  const std::pair<Deger, bool> aktifler[] = {{Deger(), false}, {Deger(0), false}, {Deger(1), true}, {Deger(""), false}};
  for (const auto& [d, beklenen] : aktifler) EXPECT_EQ(dogru_mu(&d), beklenen) << d.metin();
  EXPECT_FALSE(dogru_mu(nullptr));
}

TEST(Izgara, SutunSayisi) {
  struct Ornek {
    const char* sekme;
    int genislik, onceki, beklenen;
  };
  const Ornek ornekler[] = {{"not", 663, 5, 1},  {"not", 664, 5, 2},  {"not", 993, 5, 2},  {"not", 994, 5, 3},
                            {"cop", 396, 5, 2},  {"cop", 592, 5, 3},  {"cop", 984, 5, 5},  {"cop", 100, 5, 1},
                            {"not", 1, 5, 5},    {"cop", 0, 3, 3},    {"gorev", 2000, 5, 1}, {"not", 3, 5, 1}};
  for (const auto& o : ornekler)
    EXPECT_EQ(kart_sutun_sayisi(o.sekme, o.genislik, o.onceki), o.beklenen) << o.sekme << " " << o.genislik;

  const std::pair<int, int> tekerlekler[] = {{120, -1}, {-120, 1}, {240, -2}, {60, 0}, {-60, 0}};
  for (auto [delta, adim] : tekerlekler) EXPECT_EQ(tekerlek_adimi(delta), adim) << delta;

  // Kart üstte taşıyor: üstü 6 piksel içeride; altta taşıyor: altı 6 piksel yukarıda; görünüyor: yok.
  EXPECT_EQ(gorunur_kesir(100, 50, 1000, 120, 200), 94.0 / 1000);
  EXPECT_EQ(gorunur_kesir(300, 50, 1000, 120, 200), 156.0 / 1000);
  EXPECT_EQ(gorunur_kesir(150, 50, 1000, 120, 200), std::nullopt);
  EXPECT_EQ(gorunur_kesir(2, 50, 0, 10, 200), 0.0);
}

TEST(Izgara, OkTuslariylaGezinti) {
  // Üç sütunda beş kart: (0,0) (0,1) (0,2) / (1,0) (1,1).
  std::vector<KartAnahtari> sira;
  KartKonumu konum;
  for (int i = 0; i < 5; ++i) {
    sira.push_back({"not", std::to_string(i)});
    konum[sira.back()] = {i / 3, i % 3};
  }
  auto k = [&](int i) { return std::optional<KartAnahtari>(sira[static_cast<std::size_t>(i)]); };
  struct Ornek {
    const char* ad;
    std::optional<KartAnahtari> secili;
    int dr, dc;
    std::optional<KartAnahtari> beklenen;
  };
  const Ornek ornekler[] = {
      {"aşağı kısa satırda en yakın sütun", k(2), 1, 0, k(4)},
      {"aşağı aynı sütun", k(0), 1, 0, k(3)},
      {"son satırdan aşağı yok", k(3), 1, 0, std::nullopt},
      {"yukarı", k(4), -1, 0, k(1)},
      {"ilk satırdan yukarı yok", k(1), -1, 0, std::nullopt},
      {"satır sonundan sağa sonraki satır", k(2), 0, 1, k(3)},
      {"son karttan sağa yok", k(4), 0, 1, std::nullopt},
      {"ilk karttan sola yok", k(0), 0, -1, std::nullopt},
      {"satır başından sola önceki satırın sonu", k(3), 0, -1, k(2)},
      {"seçim yoksa ilk kart", std::nullopt, 1, 0, k(0)},
      {"gösterilmeyen seçim ilk karta", KartAnahtari{"not", "99"}, 0, 1, k(0)},
  };
  for (const auto& o : ornekler) EXPECT_EQ(kart_git(sira, konum, o.secili, o.dr, o.dc), o.beklenen) << o.ad;
  // İki sütunda eşit uzaklık: soldaki kazanır.
  KartKonumu iki = {{{"c", "a"}, {0, 1}}, {{"c", "b"}, {1, 0}}, {{"c", "c"}, {1, 2}}};
  EXPECT_EQ(kart_git({{"c", "a"}, {"c", "b"}, {"c", "c"}}, iki, KartAnahtari{"c", "a"}, 1, 0), (KartAnahtari{"c", "b"}));
  EXPECT_EQ(kart_git({}, {}, std::nullopt, 1, 0), std::nullopt);
}

// Gerçek şemalı veritabanı ve testin saati.
class SayfaYuklemesi : public ::testing::Test {
 protected:
  void SetUp() override { d.kur(); }
  void calistir(data::Sql sql, const data::Degerler& p = {}) {
    auto con = d.baglan();
    con.calistir(sql, p);
    con.commit();
  }
  Kayitlar oku() {
    Kayitlar k;
    auto con = d.baglan();
    kayitlari_oku(con, k);
    return k;
  }
  YuklemeImzasi imza() {
    d.g->gorev_tamamlananlari_yukle();
    return yukleme_imzasi(oku(), d.g->gorev_yapildi(), d.an);
  }
  test::GorevDunyasi d;
};

TEST_F(SayfaYuklemesi, SiralarVeCopKayitlari) {
  calistir("INSERT INTO notlar(id, baslik, icerik, sabit) VALUES (1,'eski sabit','a',1),(2,'düz','b',0),(3,'yeni sabit','c',1)");
  calistir("INSERT INTO gorevler(id, baslik, saat, personel, aktif) VALUES (1,'öğle','12:00','Ali',1),"
           "(2,'saatsiz',NULL,'Ali',1),(3,'sabah','09:00','Zeynep',0),(4,'sabah2','09:00','Ayşe',1)");
  // Eş zamanda silinmiş not ve görev aynı kimlikle; zamansız bir görev; boş içerikli not.
  calistir("INSERT INTO notlar(id, baslik, icerik, renk, silindi, silinme_tarihi, silen) VALUES "
           "(7,'silinmiş not','',NULL,1,'2025-03-07 10:00','Ayşe'),(8,'daha yeni','x','mavi',1,'2025-03-07 11:00',NULL)");
  calistir("INSERT INTO gorevler(id, baslik, aciklama, personel, silindi, silinme_tarihi) VALUES "
           "(7,'silinmiş görev',NULL,'Ali',1,'2025-03-07 10:00'),(9,'zamansız','açıklama','Ali',1,NULL)");
  const Kayitlar k = oku();

  std::vector<std::string> notlar, gorevler, copler;
  for (const auto& n : k.notlar) notlar.push_back(kolon_metni(n, "baslik"));
  for (const auto& g : k.gorevler) gorevler.push_back(kolon_metni(g, "baslik"));
  for (const auto& c : k.cop) copler.push_back(c.anahtar);
  EXPECT_EQ(notlar, (std::vector<std::string>{"yeni sabit", "eski sabit", "düz"}));
  EXPECT_EQ(gorevler, (std::vector<std::string>{"saatsiz", "sabah2", "sabah", "öğle"}));
  EXPECT_EQ(copler, (std::vector<std::string>{"not:8", "not:7", "gorev:7", "gorev:9"}));
  ASSERT_EQ(k.gorevler.size(), 4u);
  EXPECT_EQ(k.gorevler[0].size(), SAYFA_GOREV_KOLONLARI.size());
  EXPECT_EQ(k.notlar[0].size(), NOT_KOLONLARI.size());
  EXPECT_EQ(k.cop[1].onizleme, "");
  EXPECT_TRUE(k.cop[1].renk.bos());
  EXPECT_EQ(k.cop[0].renk, Deger("mavi"));
  EXPECT_EQ(k.cop[2].personel, Deger("Ali"));
  EXPECT_EQ(k.cop[3].onizleme, "açıklama");
}

TEST_F(SayfaYuklemesi, ImzaNeZamanDegisir) {
  const auto nid = d.not_ekle("ilaç siparişi", "2025-03-07 09:30");
  const auto gid = d.gorev_ekle("Kasa", "Ayşe", "gunluk", "10:00");
  d.saat(2025, 3, 7, 9, 29, 59);
  const auto ilk = imza();
  EXPECT_EQ(imza(), ilk) << "değişmeyen veritabanı";
  ASSERT_EQ(ilk.gecti.size(), 1u);
  EXPECT_EQ(ilk.gecti[0], false);

  // Hatırlatma zamanına eşit an geçmiş sayılmaz; bir saniye sonrası sayılır.
  d.saat(2025, 3, 7, 9, 30, 0);
  EXPECT_EQ(imza(), ilk);
  d.saat(2025, 3, 7, 9, 30, 1);
  const auto gecti = imza();
  EXPECT_NE(gecti, ilk);
  EXPECT_EQ(gecti.gecti[0], true);

  // Gece yarısı: satırlar aynı, gün değişti.
  d.saat(2025, 3, 7, 23, 59, 59);
  const auto aksam = imza();
  d.saat(2025, 3, 8, 0, 0, 0);
  EXPECT_NE(imza(), aksam);

  // Başka bir bilgisayar bugünün işaretini koyar: satırlar aynı, işaret farklı.
  const auto once = imza();
  calistir("INSERT INTO gorev_tamamlanan (gorev_id, tarih, personel, zaman) VALUES (?,?,?,?)",
           {gid, "2025-03-08", "Ali", "2025-03-08 00:00"});
  const auto sonra = imza();
  EXPECT_NE(sonra, once);
  EXPECT_EQ(sonra.yapildi, std::vector<std::int64_t>{gid});

  // Tek bir değer (başka bilgisayarın yeniden adlandırması) da değiştirir.
  calistir("UPDATE notlar SET baslik='yeni ad' WHERE id=?", {nid});
  EXPECT_NE(imza(), sonra);
}

// Listelerin özeti ekrandakini değiştiren her farkı görür: tek değer, tür ("1" metni ile 1), NULL ile
// boş metin, iki alanın kayan sınırı, kayıtların sırası, kaydın hangi listede olduğu, çöpün alanı.
TEST(KayitlarOzeti, HerFarkiGorurAyniDegerlerAyniOzet) {
  Kayitlar taban;
  taban.gorevler = {{{"id", Deger(1)}, {"baslik", Deger("ab")}, {"aciklama", Deger("c")}},
                    {{"id", Deger(2)}, {"baslik", Deger("Kasa")}}};
  taban.notlar = {{{"id", Deger(5)}, {"baslik", Deger("ilaç")}, {"renk", Deger()}}};
  taban.cop = {CopKaydi{"not", "not:7", 7, Deger("eski"), "", Deger("mavi"), Deger(), Deger("2025-03-07 10:00"),
                        Deger("Ayşe")}};
  const std::pair<const char*, std::function<void(Kayitlar&)>> degisiklikler[] = {
      {"tek değer", [](Kayitlar& k) { k.gorevler[1]["baslik"] = Deger("Kasa "); }},
      {"tür", [](Kayitlar& k) { k.gorevler[0]["id"] = Deger("1"); }},
      {"NULL ile boş metin", [](Kayitlar& k) { k.notlar[0]["renk"] = Deger(""); }},
      {"kayan sınır",
       [](Kayitlar& k) {
         k.gorevler[0]["baslik"] = Deger("a");
         k.gorevler[0]["aciklama"] = Deger("bc");
       }},
      {"kayıtların sırası", [](Kayitlar& k) { std::swap(k.gorevler[0], k.gorevler[1]); }},
      {"listesi", [](Kayitlar& k) {
         k.notlar.push_back(k.gorevler.back());
         k.gorevler.pop_back();
       }},
      {"eklenen kolon", [](Kayitlar& k) { k.notlar[0]["sabit"] = Deger(0); }},
      {"çöpün sileni", [](Kayitlar& k) { k.cop[0].silen = Deger(); }},
      {"çöpün önizlemesi", [](Kayitlar& k) { k.cop[0].onizleme = "x"; }},
  };
  const Kayitlar kopya = taban;
  EXPECT_EQ(kayitlar_ozeti(kopya), kayitlar_ozeti(taban));
  for (const auto& [ne, degistir] : degisiklikler) {
    Kayitlar k = taban;
    degistir(k);
    EXPECT_NE(kayitlar_ozeti(k), kayitlar_ozeti(taban)) << ne;
  }
}

TEST(NotGecti, UcDurum) {
  const auto an = ani(core::Zaman{2025, 3, 7, 9, 30, 0});
  const std::pair<Kayit, std::optional<bool>> ornekler[] = {
      {{{"hatirlat_zaman", ""}}, std::nullopt},
      {{{"hatirlat_zaman", Deger()}}, std::nullopt},
      {{}, std::nullopt},
      {{{"hatirlat_zaman", "okunmaz"}}, false},
      {{{"hatirlat_zaman", "2025-03-07 09:30"}}, false},
      {{{"hatirlat_zaman", "2025-03-07 09:29"}}, true},
      {{{"hatirlat_zaman", "07/03/2025 09:29"}}, true},
  };
  Kayitlar k;
  for (const auto& [n, beklenen] : ornekler) {
    EXPECT_EQ(not_gecti(n, an), beklenen) << kolon_metni(n, "hatirlat_zaman");
    k.notlar.push_back(n);
  }
  // İşçinin ayrıştırdığı anlar aynı sonucu verir: sayfa çizerken notları yeniden ayrıştırmaz.
  const KayitOzetleri o = kayit_ozetleri(k);
  ASSERT_EQ(o.hatirlatma.size(), k.notlar.size());
  for (std::size_t i = 0; i < k.notlar.size(); ++i)
    EXPECT_EQ(not_gecti(o.hatirlatma[i], an), ornekler[i].second) << kolon_metni(k.notlar[i], "hatirlat_zaman");
  EXPECT_EQ(yukleme_imzasi(o, {}, an), yukleme_imzasi(k, {}, an));
  EXPECT_EQ(o.hatirlatmali, 4);  // okunamayan zaman da hatırlatmalı sayılır
}

}  // namespace
}  // namespace morvadelin::tasks

namespace morvadelin::tasks {
namespace {

using data::Deger;

// Cuma 7 Mart 2025.
constexpr std::chrono::year_month_day CUMA{std::chrono::year{2025}, std::chrono::month{3}, std::chrono::day{7}};

Kayit gorev(const std::string& baslik, const std::string& aciklama, const std::string& personel,
            const std::string& saat, int aktif = 1, const std::string& tekrar = "gunluk") {
  return {{"id", 1},          {"baslik", baslik}, {"aciklama", aciklama}, {"personel", personel},
          {"saat", saat},     {"aktif", aktif},   {"tekrar", tekrar},     {"gunler", Deger()}};
}

TEST(SayfaArama, UcKuralAramaVeCipler) {
  Filtre bos;
  Filtre bugun;
  bugun.durum = "bugun";
  Filtre pasif;
  pasif.durum = "pasif";
  Filtre ayse;
  ayse.personel = "Ayşe";
  struct Ornek {
    const char* ad;
    Kayit g;
    std::string arama;
    Filtre f;
    bool beklenen;
  };
  const Ornek gorevler[] = {
      {"saat metin olarak aranır", gorev("Kasa", "", "Ali", "09:30"), "09:30", bos, true},
      {"başka saat bulunmaz", gorev("Kasa", "", "Ali", "10:00"), "09:30", bos, false},
      {"boşluklu terim başlıkla açıklamayı birleştirir", gorev("Vitrin temizliği", "Camlar ve raflar.", "", "09:00"),
       "  temizliği CAMLAR ", bos, true},
      {"ı ile yazılan terim büyük I'yı bulmaz", gorev("IRMAK ECZA", "", "", ""), "ırmak", bos, false},
      {"ı ile yazılan terim ı'yı bulur", gorev("Irmak ecza ırmak", "", "", ""), "ırmak", bos, true},
      {"i ve sonraki harf İ ile yazılmışı bulmaz", gorev("İLAÇ SAY", "", "", ""), "ila", bos, false},
      {"İ yazılan terim aynısını bulur", gorev("İLAÇ SAY", "", "", ""), "İLAÇ", bos, true},
      {"personel alanı aranır", gorev("Kasa", "", "Zeynep", ""), "zey", bos, true},
      {"yalnız boşluk hiçbir şeyi daraltmaz", gorev("", "", "", ""), "   ", bos, true},
      {"bugün: etkin ve bugün düşen", gorev("Kasa", "", "", "", 1), "", bugun, true},
      {"bugün: pasif görev dışarıda", gorev("Kasa", "", "", "", 0), "", bugun, false},
      {"bugün: Pazartesi görevi dışarıda", gorev("Kasa", "", "", "", 1, "haftalik"), "", bugun, false},
      {"pasif çipi pasif görevi tutar", gorev("Kasa", "", "", "", 0), "", pasif, true},
      {"pasif çipi etkin görevi atar", gorev("Kasa", "", "", "", 1), "", pasif, false},
      {"personel çipi tam eşitlik", gorev("Kasa", "", "Ayşe", ""), "", ayse, true},
      {"personel çipi personelsiz görevi atar", gorev("Kasa", "", "", ""), "", ayse, false},
      {"personel çipi büyük küçük harf ayırır", gorev("Kasa", "", "AYŞE", ""), "", ayse, false},
  };
  for (const auto& o : gorevler) EXPECT_EQ(gorev_uyar(o.g, arama_terimi(o.arama), o.f, CUMA), o.beklenen) << o.ad;

  // Bugün yapılmış görev "📅 Bugün"de kalır: kural işarete bakmaz.
  Filtre sari;
  sari.renk = "sari";
  Filtre hatirlatmali;
  hatirlatmali.ozel = "hatirlatmali";
  Filtre sabit;
  sabit.ozel = "sabit";
  struct NotOrnek {
    const char* ad;
    Kayit n;
    std::string arama;
    Filtre f;
    bool beklenen;
  };
  const NotOrnek notlar[] = {
      {"renksiz not Sarı'da", {{"icerik", "x"}, {"renk", Deger()}}, "", sari, true},
      {"boş renk Sarı'da", {{"icerik", "x"}, {"renk", ""}}, "", sari, true},
      {"tanınmayan renk Sarı'da değil", {{"icerik", "x"}, {"renk", "mor"}}, "", sari, false},
      {"geçmiş hatırlatma da hatırlatmalı", {{"icerik", "x"}, {"hatirlat_zaman", "2020-01-01 08:00"}}, "", hatirlatmali,
       true},
      {"hatırlatmasız not dışarıda", {{"icerik", "x"}, {"hatirlat_zaman", ""}}, "", hatirlatmali, false},
      {"sabit çipi", {{"icerik", "x"}, {"sabit", 1}}, "", sabit, true},
      {"sabit olmayan", {{"icerik", "x"}, {"sabit", 0}}, "", sabit, false},
      {"oluşturan aranır", {{"icerik", "x"}, {"olusturan", "Mehmet"}}, "mehmet", {}, true},
  };
  for (const auto& o : notlar) EXPECT_EQ(not_uyar(o.n, arama_terimi(o.arama), o.f), o.beklenen) << o.ad;

  CopKaydi c;
  c.tur = "gorev";
  c.baslik = "Eski iş";
  c.silen = "Mehmet";
  EXPECT_TRUE(cop_uyar(c, arama_terimi("MEHMET"), {})) << "silenin adıyla bulunur";
  Filtre notlar_f;
  notlar_f.tur = "not";
  EXPECT_FALSE(cop_uyar(c, "", notlar_f));

  EXPECT_FALSE(suzgec_acik("  ", bos));
  EXPECT_TRUE(suzgec_acik(" a", bos));
  EXPECT_TRUE(suzgec_acik("", sabit));
}

TEST(SayfaCipleri, TanimSayilarVeRenkler) {
  Kayitlar k;
  for (const char* p : {"Zeynep", "Çiğdem", "ali", "Ali", "", "Ayşe", "Ali"})
    k.gorevler.push_back(gorev("g", "", p, "", std::string(p) == "Ayşe" ? 0 : 1));
  const CipTanimi t = cip_tanimi("gorev", k, PALET);
  std::vector<std::string> etiketler;
  for (const auto& c : t.cipler) etiketler.push_back(c.etiket);
  // Kod noktası sırası: büyük harfler önce, "Ç" "Z"den ve küçük harflerden sonra; iki yazılış iki çip.
  EXPECT_EQ(etiketler, (std::vector<std::string>{"Ali", "Ayşe", "Zeynep", "ali", "Çiğdem", "📅 Bugün", "Pasif"}));
  EXPECT_EQ(t.ayrac, (std::set<CipAnahtari>{{"personel", "Çiğdem"}}));
  const auto sayi = cip_sayilari("gorev", t.cipler, k, kayit_ozetleri(k), CUMA);
  EXPECT_EQ(sayi.at({"personel", "Ali"}), 2);
  EXPECT_EQ(sayi.at({"personel", "ali"}), 1);
  EXPECT_EQ(sayi.at({"durum", "bugun"}), 6);  // Ayşe'ninki pasif
  EXPECT_EQ(sayi.at({"durum", "pasif"}), 1);

  const CipTanimi bos = cip_tanimi("gorev", {}, PALET);
  ASSERT_EQ(bos.cipler.size(), 2u);
  EXPECT_EQ(bos.cipler.front().deger, "bugun");
  EXPECT_TRUE(bos.ayrac.empty());
  EXPECT_EQ(cip_sayilari("gorev", bos.cipler, {}, {}, CUMA).at({"durum", "pasif"}), 0);

  Kayitlar n;
  n.notlar = {{{"renk", Deger()}},
              {{"renk", "sari"}, {"hatirlat_zaman", ""}},
              {{"renk", "mor"}, {"hatirlat_zaman", "okunmaz"}},
              {{"renk", "mavi"}, {"sabit", 1}, {"hatirlat_zaman", "2025-03-07 09:29"}}};
  const CipTanimi nt = cip_tanimi("not", n, PALET);
  const auto ns = cip_sayilari("not", nt.cipler, n, kayit_ozetleri(n), CUMA);
  EXPECT_EQ(ns.at({"renk", "sari"}), 2);
  EXPECT_EQ(ns.at({"renk", "mavi"}), 1);
  EXPECT_EQ(ns.at({"ozel", "sabit"}), 1);
  EXPECT_EQ(ns.at({"ozel", "hatirlatmali"}), 2);
  EXPECT_EQ(nt.ayrac, (std::set<CipAnahtari>{{"renk", "pembe"}}));

  EXPECT_EQ(cip_yazisi("Pasif", 0), "Pasif  0");
  EXPECT_EQ(cip_yazisi("Pasif", std::nullopt), "Pasif");

  // Kapalı çip paletin paneli, basılıyken #FFFFFF × 0.72; "Sarı" açıkken ve basılıyken.
  ASSERT_EQ(nt.cipler.front().etiket, "Sarı");
  EXPECT_EQ(cip_renkleri(false, nt.cipler.front().renk, PALET), (CipRenkleri{"#FFFFFF", "#000006", "#B7B7B7", "#000005"}));
  EXPECT_EQ(cip_renkleri(true, nt.cipler.front().renk, PALET),
            (CipRenkleri{"#C9A227", "#FFFFFF", "#90741C", "#FFFFFF"}));
}

TEST(SayfaCipleri, HerCipKendiRolununRengini) {
  Kayitlar k;
  k.gorevler.push_back(gorev("g", "", "Ali", "", 1));
  const struct {
    const char* sekme;
    std::vector<std::pair<std::string, std::string>> renkler;  // değer → renk
  } ornekler[] = {
      {"gorev", {{"Ali", "#000001"}, {"bugun", "#000002"}, {"pasif", "#000006"}}},
      {"cop", {{"not", "#000001"}, {"gorev", "#000004"}}},
      {"not",
       {{"sari", "#C9A227"},
        {"yesil", "#000002"},
        {"mavi", "#000001"},
        {"pembe", "#C2557A"},
        {"hatirlatmali", "#000003"},
        {"sabit", "#000004"}}},
  };
  for (const auto& o : ornekler) {
    std::vector<std::pair<std::string, std::string>> gelen;
    for (const auto& c : cip_tanimi(o.sekme, k, PALET).cipler) gelen.emplace_back(c.deger, c.renk);
    EXPECT_EQ(gelen, o.renkler) << o.sekme;
  }
}

TEST(SayfaOnaylari, KisaAdVeSorular) {
  const std::string uzun = harfler(80, "ğ");
  struct Ornek {
    const char* ad;
    std::string gercek, beklenen;
  };
  CopKaydi bos_cop;
  const Ornek ornekler[] = {
      {"80 harflik başlık bütün", kayit_adi(Kayit{{"baslik", uzun}, {"icerik", "x"}}), uzun},
      {"başlıksız iki satır tek satırda", kayit_adi(Kayit{{"baslik", Deger()}, {"icerik", "  Süt\n\talınacak \n"}}),
       "Süt alınacak…"},
      {"başlıksız uzun metin 30 harf", kayit_adi(Kayit{{"icerik", harfler(40)}}), harfler(30) + "…"},
      {"hiçbir şey", kayit_adi(Kayit{}), "…"},
      {"çöp kaydının önizlemesi", [] {
         CopKaydi c;
         c.onizleme = "Eski duyuru";
         return kayit_adi(c);
       }(), "Eski duyuru…"},
      {"boş çöp kaydı", kayit_adi(bos_cop), "…"},
      {"taşıma sorusu", cope_tasi_sorusu("Market listesi"),
       "\"Market listesi\" çöp kutusuna taşınsın mı?\n\nÇöp kutusundan geri alabilirsiniz."},
      {"kalıcı silme sorusu", kalici_sil_sorusu("…"), "\"…\" KALICI olarak silinsin mi?\n\nBu işlem geri alınamaz."},
      {"boşaltma, kalan yok", copu_bosalt_sorusu(5, 0),
       "Çöp kutusundaki 5 kayıt KALICI olarak silinsin mi?\n\nBu işlem geri alınamaz."},
      {"boşaltma, görevler kalır", copu_bosalt_sorusu(3, 2),
       "Çöp kutusundaki 3 kayıt KALICI olarak silinsin mi?\n\nBu işlem geri alınamaz.\n\n"
       "(2 görev yetkiniz olmadığı için çöpte kalacak.)"},
  };
  for (const auto& o : ornekler) EXPECT_EQ(o.gercek, o.beklenen) << o.ad;
}

}  // namespace
}  // namespace morvadelin::tasks
