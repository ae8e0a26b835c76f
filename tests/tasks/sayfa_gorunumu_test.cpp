// Notlar ve görevler sayfasının yüklü listelerden gösterdikleri, ekransız: sekmede görünenler, aynı
// kimlikli not ile görevin seçimde ayrılması, kart imzası, ayrıntı bölmesinin rozetleri, boş sekme ve
// ipucu yazıları, ok tuşları; eylem düğmelerinin hangi durumda hangi kutuyla durduğu.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/zaman.h"
#include "tasks/sayfa_gorunumu.h"
#include "ui/tema.h"

namespace morvadelin::tasks {
namespace {

using data::Deger;
using ui::T;

// Cuma 7 Mart 2025, 09:30.
constexpr std::chrono::year_month_day CUMA{std::chrono::year{2025}, std::chrono::month{3}, std::chrono::day{7}};
const YerelAn SIMDI = ani(core::Zaman{2025, 3, 7, 9, 30, 0});

Kayit gorev(std::int64_t id, const std::string& baslik, int aktif = 1, const std::string& personel = "") {
  return {{"id", id},         {"baslik", baslik}, {"aciklama", ""},      {"personel", personel},
          {"saat", "09:00"},  {"aktif", aktif},   {"tekrar", "gunluk"},  {"gunler", Deger()}};
}

Kayit notu(std::int64_t id, const std::string& icerik, const std::string& hatirlat = "") {
  return {{"id", id}, {"baslik", ""}, {"icerik", icerik}, {"hatirlat_zaman", hatirlat}};
}

CopKaydi cop(std::int64_t id, const std::string& tur, const std::string& baslik = "x") {
  CopKaydi k;
  k.tur = tur;
  k.id = id;
  k.anahtar = tur + ":" + std::to_string(id);
  k.baslik = baslik;
  return k;
}

Kayitlar ornek_kayitlar() {
  Kayitlar k;
  k.gorevler = {gorev(5, "Kasa sayımı"), gorev(6, "Vitrin", 0)};
  k.notlar = {notu(5, "Depoyu ara"), notu(7, "Kasa anahtarı")};
  k.cop = {cop(5, "not", "Eski not"), cop(5, "gorev", "Eski görev")};
  return k;
}

TEST(SayfaGorunumu, SekmedeGorunenlerVeSecim) {
  const Kayitlar k = ornek_kayitlar();
  struct Ornek {
    const char* sekme;
    std::string arama;
    std::vector<std::string> beklenen;  // tür:kimlik
  };
  const Ornek ornekler[] = {
      {"gorev", "", {"gorev:5", "gorev:6"}},
      {"gorev", "KASA", {"gorev:5"}},
      {"not", "kasa", {"not:7"}},
      {"not", "", {"not:5", "not:7"}},
      {"cop", "eski", {"cop:not:5", "cop:gorev:5"}},
      {"cop", "görev", {"cop:gorev:5"}},
  };
  for (const auto& o : ornekler) {
    std::vector<std::string> r;
    for (const auto& g : gorunenler(k, o.sekme, o.arama, {}, CUMA)) {
      const auto [anahtar, imza] = kart_imzasi(g, {}, SIMDI);
      r.push_back(anahtar.first + ":" + anahtar.second);
    }
    EXPECT_EQ(r, o.beklenen) << o.sekme << " '" << o.arama << "'";
  }

  // Aynı kimlik, üç tür: seçim anahtarın türüyle ayrılır; yüklü listelerde olmayan seçim boş.
  EXPECT_EQ(secili_kayit(k, KartAnahtari{"gorev", "5"}).kayit, &k.gorevler[0]);
  EXPECT_EQ(secili_kayit(k, KartAnahtari{"not", "5"}).kayit, &k.notlar[0]);
  EXPECT_EQ(secili_kayit(k, KartAnahtari{"cop", "gorev:5"}).cop, &k.cop[1]);
  for (const auto& a : {std::optional<KartAnahtari>{}, std::optional<KartAnahtari>{{"gorev", "7"}},
                        std::optional<KartAnahtari>{{"cop", "not:7"}}}) {
    const auto s = secili_kayit(k, a);
    EXPECT_TRUE(!s.kayit && !s.cop);
  }
}

TEST(SayfaGorunumu, KartImzasiIsaretVeHatirlatmayla) {
  const Kayit g = gorev(5, "Kasa");
  const auto [ga, gi] = kart_imzasi({"gorev", &g, nullptr}, {5}, SIMDI);
  EXPECT_EQ(ga, (KartAnahtari{"gorev", "5"}));
  EXPECT_TRUE(gi.yapildi);
  EXPECT_FALSE(gi.etiket.empty());
  EXPECT_NE(gi, kart_imzasi({"gorev", &g, nullptr}, {}, SIMDI).second) << "bugünün işareti kartı yeniden kurar";

  const Kayit n = notu(7, "x", "2025-03-07 09:45");
  const auto once = kart_imzasi({"not", &n, nullptr}, {}, SIMDI).second;
  const auto sonra = kart_imzasi({"not", &n, nullptr}, {}, ani(core::Zaman{2025, 3, 7, 10, 0, 0})).second;
  EXPECT_EQ(once.gecti, false);
  EXPECT_EQ(sonra.gecti, true);
  EXPECT_NE(once, sonra) << "hatırlatması geçen not yeniden kurulur";
}

TEST(SayfaGorunumu, AyrintiRozetleri) {
  const Kayit yapilan = gorev(5, "Kasa");
  const Kayit pasif = gorev(6, "Vitrin", 0, "Ayşe");
  const Kayit gecmis = notu(7, "Ara", "2025-03-07 09:00");
  const Kayit gelecek = notu(8, "Ara", "2025-03-07 10:00");
  CopKaydi silinen = cop(5, "gorev", "Eski");
  silinen.silen = "Mehmet";
  silinen.silinme_tarihi = "2025-03-06 14:05";
  silinen.onizleme = "ayrıntı";
  struct Ornek {
    const char* ad;
    const char* tur;
    SeciliKayit s;
    std::string sag, orta, metin;
    std::vector<Rozet> rozetler;
  };
  const Ornek ornekler[] = {
      {"bugün yapılmış görev",
       "gorev",
       {&yapilan, nullptr},
       "👤 —",
       "AÇIKLAMA",
       "(açıklama yok)",
       {{"SAAT", "09:00", T::YAZI}, {"TEKRAR", gorev_etiket(yapilan), ui::R("#8A6410", "#E8C27A")},
        {"DURUM", "Tamamlandı", T::BASARI}}},
      {"pasif görev",
       "gorev",
       {&pasif, nullptr},
       "👤 Ayşe",
       "AÇIKLAMA",
       "(açıklama yok)",
       {{"SAAT", "09:00", T::YAZI}, {"TEKRAR", gorev_etiket(pasif), ui::R("#8A6410", "#E8C27A")},
        {"DURUM", "Pasif", T::YAZI2}}},
      {"hatırlatması geçmiş not",
       "not",
       {&gecmis, nullptr},
       "",
       "NOT İÇERİĞİ",
       "Ara",
       {{"HATIRLATMA", "07/03/2025 09:00", T::TEHLIKE}}},
      {"hatırlatması gelecek not",
       "not",
       {&gelecek, nullptr},
       "",
       "NOT İÇERİĞİ",
       "Ara",
       {{"HATIRLATMA", "07/03/2025 10:00", T::UYARI}}},
      {"çöpteki görev",
       "cop",
       {nullptr, &silinen},
       "🗑  Silinmiş",
       "İÇERİK",
       "ayrıntı",
       {{"TÜR", "Görev", T::MAVI}, {"SİLEN", "Mehmet", T::YAZI}, {"SİLİNME", "06/03/2025 14:05", T::TEHLIKE}}},
  };
  for (const auto& o : ornekler) {
    const auto d = detay_icerigi(o.tur, o.s, {5}, SIMDI);
    ASSERT_TRUE(d) << o.ad;
    EXPECT_EQ(d->sag, o.sag) << o.ad;
    EXPECT_EQ(d->orta, o.orta) << o.ad;
    EXPECT_EQ(d->metin, o.metin) << o.ad;
    EXPECT_EQ(d->rozetler, o.rozetler) << o.ad;
  }
  EXPECT_FALSE(detay_icerigi("not", {}, {}, SIMDI)) << "bulunmayan seçim bölmeyi boşaltır";
}

TEST(SayfaGorunumu, YazilarVeTuslar) {
  EXPECT_EQ(bos_sekme_yazisi("gorev", false), "Henüz görev yok");
  EXPECT_EQ(bos_sekme_yazisi("cop", false), "Çöp kutusu boş");
  EXPECT_EQ(bos_sekme_yazisi("not", false), "Henüz not yok");
  EXPECT_EQ(bos_sekme_yazisi("cop", true), "Süzgece uyan kayıt yok");
  EXPECT_EQ(arama_ipucu("gorev"), "görev, açıklama veya personel");
  EXPECT_EQ(arama_ipucu("cop"), "silinen kaydın başlığı veya içeriği");
  EXPECT_FALSE(arama_ipucu("x"));
  EXPECT_EQ(sekme_yazisi("🗑 Çöp", 12), "🗑 Çöp  12");
  const std::pair<const char*, std::pair<int, int>> oklar[] = {
      {"Up", {-1, 0}}, {"Down", {1, 0}}, {"Left", {0, -1}}, {"Right", {0, 1}}, {"Return", {0, 0}}};
  for (const auto& [tus, yon] : oklar) EXPECT_EQ(ok_yonu(tus), yon) << tus;
}

TEST(SayfaEylemleri, HangiDurumdaNeDiyerekDurur) {
  const Kayit g = gorev(5, "Kasa");
  const Kayit n = notu(5, "x");
  const CopKaydi cg = cop(5, "gorev");
  const CopKaydi cn = cop(6, "not");
  const Engel secim_yok{"Seçim Yok", "Önce bir kayıt seçin.", "warning"};
  const Engel sessiz{};
  struct Ornek {
    const char* ad;
    Eylem e;
    EylemDurumu d;
    std::optional<Engel> beklenen;
  };
  const Ornek ornekler[] = {
      {"tamamla: görev sekmesi dışında sessiz", Eylem::Tamamla, {"not", "not", {&n, nullptr}}, sessiz},
      {"tamamla: seçimsiz", Eylem::Tamamla, {"gorev", "", {}},
       Engel{"Seçim Yok", "Önce bir görev seçin.", "warning"}},
      {"tamamla: yönetici olmayan da işaretler", Eylem::Tamamla, {"gorev", "gorev", {&g, nullptr}}, std::nullopt},
      {"düzenle: seçimsiz", Eylem::Duzenle, {"not", "", {}}, secim_yok},
      {"düzenle: başka terminalde silinmiş seçim", Eylem::Duzenle, {"not", "not", {}}, secim_yok},
      {"düzenle: çöpteki kayıt", Eylem::Duzenle, {"cop", "cop", {nullptr, &cn}, true, true},
       Engel{"Çöp Kutusu", "Silinmiş kayıt düzenlenemez. Önce Geri Al ile çıkarın.", "info"}},
      {"düzenle: görev yönetici ister", Eylem::Duzenle, {"gorev", "gorev", {&g, nullptr}},
       Engel{"Yetki Yok", "Görev düzenlemek için yönetici girişi gerekiyor.", "warning"}},
      {"düzenle: yönetici görevi düzenler", Eylem::Duzenle, {"gorev", "gorev", {&g, nullptr}, true}, std::nullopt},
      {"düzenle: herkes notu düzenler", Eylem::Duzenle, {"not", "not", {&n, nullptr}}, std::nullopt},
      {"sil: seçimsiz", Eylem::Sil, {"not", "", {}}, secim_yok},
      {"sil: çöpteki kayıt sessiz", Eylem::Sil, {"cop", "cop", {nullptr, &cn}}, sessiz},
      {"sil: görev yönetici ister", Eylem::Sil, {"gorev", "gorev", {&g, nullptr}},
       Engel{"Yetki Yok", "Görev silmek için yönetici girişi gerekiyor.", "warning"}},
      {"sil: herkes notu siler", Eylem::Sil, {"not", "not", {&n, nullptr}}, std::nullopt},
      {"çöp işlemi: seçimsiz", Eylem::CopIslemi, {"cop", "", {}}, secim_yok},
      {"çöp işlemi: çöp sekmesi dışında", Eylem::CopIslemi, {"not", "cop", {nullptr, &cn}}, secim_yok},
      {"çöp işlemi: kapalı çöpte görev", Eylem::CopIslemi, {"cop", "cop", {nullptr, &cg}},
       Engel{"Yetki Yok", "Görev üzerinde işlem için yönetici girişi gerekiyor.", "warning"}},
      {"çöp işlemi: kapalı çöpte not", Eylem::CopIslemi, {"cop", "cop", {nullptr, &cn}}, std::nullopt},
      {"çöp işlemi: şifreyle açılan çöpte görev", Eylem::CopIslemi, {"cop", "cop", {nullptr, &cg}, false, true},
       std::nullopt},
  };
  for (const auto& o : ornekler) EXPECT_EQ(eylem_engeli(o.e, o.d), o.beklenen) << o.ad;
}

TEST(SayfaEylemleri, CopuBosaltmaYetkiyeGore) {
  const std::vector<CopKaydi> karisik = {cop(1, "not"), cop(1, "gorev"), cop(2, "gorev")};
  struct Ornek {
    const char* ad;
    std::vector<CopKaydi> cop;
    bool cop_acik;
    std::vector<std::string> gidecek;
    std::size_t kalan;
    std::optional<Engel> engel;
  };
  const Ornek ornekler[] = {
      {"boş çöp", {}, true, {}, 0, Engel{"Çöp Kutusu", "Çöp kutusu zaten boş.", "info"}},
      {"açık çöp hepsini götürür", karisik, true, {"not:1", "gorev:1", "gorev:2"}, 0, std::nullopt},
      {"kapalı çöp yalnız notları", karisik, false, {"not:1"}, 2, std::nullopt},
      {"kapalı çöpte yalnız görev", {cop(2, "gorev")}, false, {}, 1,
       Engel{"Yetki Yok", "Çöpteki görevleri silmek için yönetici girişi gerekiyor.", "warning"}},
  };
  for (const auto& o : ornekler) {
    const CopBosaltma b = copu_bosaltma(o.cop, o.cop_acik);
    std::vector<std::string> gidecek;
    for (const auto& c : b.gidecek) gidecek.push_back(c.anahtar);
    EXPECT_EQ(gidecek, o.gidecek) << o.ad;
    EXPECT_EQ(b.kalan, o.kalan) << o.ad;
    EXPECT_EQ(b.engel, o.engel) << o.ad;
  }
}

}  // namespace
}  // namespace morvadelin::tasks
