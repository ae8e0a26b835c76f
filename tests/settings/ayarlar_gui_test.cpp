// Ayarlar sayfası gerçek Tk üzerinde, gerçek veritabanı ve ayar deposuyla: rakam sınırı, kaydetmenin
// reddi ve yazdıkları, vazgeç, personel ekleme ve silme engelleri, başka sürecin değiştirdiği ayarla
// yeniden kurulma, sekme seçimi, tekerlek ve deneme baskısı.
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "core/ayar.h"
#include "core/kullanicilar.h"
#include "core/metin.h"
#include "core/yollar.h"
#include "destek/ikinci_terminal.h"
#include "settings/ayarlar_yardim.h"
#include "ui/tema.h"
#include "users/giris.h"
#include "users/kullanici.h"

extern char** environ;

namespace morvadelin::settings::test {
namespace {

using tk::Obj;

std::string dosya(const std::filesystem::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST_F(AyarlarTest, RakamSiniriYazilaniDenetlerSaklananiDegil) {
  ayar({{"eczane_gln", "86800010000135"}, {"eczane_cep", "05a5"}});
  auto s = ac();
  ASSERT_TRUE(s);
  EXPECT_EQ(secili_sekme(*s), "Eczane");
  const tk::Widget gln = alan(*s, "eczane_gln");
  // Saklanan 14 hane olduğu gibi görünür; yazmak reddedilir, bir hane silmek kabul edilir.
  EXPECT_EQ(gln.komut("get").metin(), "86800010000135");
  gln.komut("insert", {"end", "1"});
  EXPECT_EQ(gln.komut("get").metin(), "86800010000135");
  gln.komut("delete", {13});
  EXPECT_EQ(gln.komut("get").metin(), "8680001000013");
  gln.komut("insert", {"end", "9"});  // on dördüncü hane
  EXPECT_EQ(gln.komut("get").metin(), "8680001000013");
  gln.komut("insert", {"end", "a"});
  EXPECT_EQ(gln.komut("get").metin(), "8680001000013");
  gln.komut("delete", {0, "end"});
  EXPECT_EQ(gln.komut("get").metin(), "");
  // Harfli saklanan değerde rakam silmek reddedilir (sonuçta harf kalır), harfi silmek kabul.
  const tk::Widget cep = alan(*s, "eczane_cep");
  cep.komut("delete", {0});
  EXPECT_EQ(cep.komut("get").metin(), "05a5");
  cep.komut("delete", {2});
  EXPECT_EQ(cep.komut("get").metin(), "055");
  // Kapanış saati anahtarı yokken varsayılanı gösterir.
  EXPECT_EQ(alan(*s, "kapanis_saati").komut("get").metin(), "18:30");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(AyarlarTest, KaydetmeninReddiHicbirSeyYazmaz) {
  const auto once = tablo("kullanicilar");
  ASSERT_TRUE(once);
  auto s = ac();
  ASSERT_TRUE(s);
  // Tek yönetici (ilk satır, seçili) işaretini kaldırıp başkasını seçmeden kaydetmek.
  ASSERT_EQ(s->personel().personel->secili, std::optional<std::size_t>(0));
  s->personel().yonetici_var.ata(Obj(0));
  tikla(dugme("💾  Kaydet", s->win.yol()));
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0].baslik, "Kaydedilemedi");
  EXPECT_EQ(kutular()[0].metin, "En az bir yönetici olmalı.");
  EXPECT_EQ(kutular()[0].ust, s->win.yol());
  EXPECT_FALSE(tablo("eczane_adres"));
  EXPECT_EQ(tablo("kullanicilar"), once);
  // GLN ve telefon denetimleri de yazmadan durur.
  s->personel().yonetici_var.ata(Obj(1));
  yaz(alan(*s, "eczane_gln"), "868000100001");
  tikla(dugme("💾  Kaydet", s->win.yol()));
  ASSERT_EQ(kutular().size(), 2u);
  EXPECT_EQ(kutular()[1].metin, "GLN 13 haneli olmalı (12 hane girdiniz).");
  EXPECT_FALSE(tablo("eczane_adres"));
  EXPECT_TRUE(sahte.sayfalar.cagrilar.empty());
}

TEST_F(AyarlarTest, GecerliKayitYazarMenuyuKurarSayfaYenidenKurulur) {
  // Sayfanın göstermediği, başka terminalin bu arada değiştireceği anahtar.
  ayar({{"ozel_anahtar", "eski"}});
  auto s = ac();
  ASSERT_TRUE(s);
  const std::string eski_yol = s->win.yol();
  const std::pair<const char*, const char*> alanlar[] = {
      {"eczane_adi", " Deva "}, {"eczane_mahalle", "Mah"}, {"eczane_cadde", "Cad"}, {"eczane_kapi_no", "5"},
      {"eczane_ilce", "İlçe"},  {"eczane_il", "İl"},      {"eczane_cep", "5051112233"}};
  for (auto [a, m] : alanlar) yaz(alan(*s, a), m);
  // Yazıcı listesi sekmesi görünmeden okunmaz: o zamana dek seçim saklanan yazıcıdır (burada boş,
  // yani sistemin varsayılanı). Sekme açılınca liste gelir ve sistemin varsayılanı seçilir; ötekini
  // seçip kaydediyoruz.
  EXPECT_TRUE(s->yazici().yaz_liste.komut("get", {0, "end"}).metinler().empty());
  EXPECT_EQ(s->yazici().yazici_secili(), "");
  s->sekme_sec("Yazıcı");
  ASSERT_TRUE(bekle([&] { return s->yazici().yazici_secili() == "etiket-60x40"; }));
  s->yazici().yaz_liste.komut("selection", {"clear", 0, "end"});
  s->yazici().yaz_liste.komut("selection", {"set", 0});
  s->uyarilar().sure_gvd[0].second.first.ata(Obj(" 45 "));
  ayar({{"ozel_anahtar", "yeni"}});
  tikla(dugme("💾  Kaydet", s->win.yol()));
  ASSERT_TRUE(bekle([&] { return !kutular().empty(); }));
  EXPECT_EQ(kutular().back().baslik, "Kaydedildi");
  EXPECT_EQ(kutular().back().metin, "Ayarlar kaydedildi.");
  EXPECT_EQ(kutular().back().ust, ".");
  EXPECT_EQ(tablo("eczane_adres"), "\"Mah Cad 5, İlçe/İl\"");
  EXPECT_EQ(tablo("eczane_adi"), "\"Deva\"");
  EXPECT_EQ(tablo("sure_balon"), "45");
  EXPECT_EQ(tablo("ozel_anahtar"), "\"yeni\"");  // sayfanın yazmadığı anahtar başkasınınki kalır
  EXPECT_FALSE(tablo("yazici_adi"));
  const auto yerel = nlohmann::json::parse(dosya(core::yollar().VD / "ayarlar.json"));
  EXPECT_EQ(yerel["yazici_adi"], "fis-80");
  EXPECT_EQ(yerel["baski_tercihi"], "termal");
  // Menü ve sayfalar yeniden kuruldu: eski ayarlar sayfası gitti, ana sayfa önde.
  EXPECT_EQ(std::count(sahte.sayfalar.cagrilar.begin(), sahte.sayfalar.cagrilar.end(), "ae_yeniden_kur"), 1);
  // Eski iskelet gizli kalır, sonraki olaylarda parça parça yok edilir.
  EXPECT_TRUE(bekle([&] { return !tk::Widget(*y, eski_yol).winfo_exists(); }));
  EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("ana"));
  // Bir sonraki açılış kaydedileni gösterir.
  auto yeni = ac();
  ASSERT_TRUE(yeni);
  EXPECT_EQ(alan(*yeni, "eczane_adi").komut("get").metin(), "Deva");
  EXPECT_EQ(yeni->yazici().yazici_secili(), "fis-80");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(AyarlarTest, VazgecSayfayiSaklananlardanYenidenKurar) {
  ayar({{"eczane_adi", "Deva"}});
  auto s = ac();
  ASSERT_TRUE(s);
  const std::string eski_yol = s->win.yol();
  yaz(alan(*s, "eczane_adi"), "Değişti");
  s->eczane().nobetci_var.ata(Obj(1));
  tikla(dugme("Vazgeç", s->win.yol()));
  EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("ana"));
  // 300 ms sonra arkada yeni sayfa kurulur; öndeki ana sayfa kalır.
  ASSERT_TRUE(bekle([&] {
    auto h = ap->ae_sayfa_hazir("ayarlar");
    return h && h->yol() != eski_yol;
  }));
  EXPECT_EQ(ap->ae_sayfa_simdi(), std::optional<std::string>("ana"));
  auto yeni = bolum->sayfa();
  ASSERT_TRUE(yeni);
  EXPECT_EQ(alan(*yeni, "eczane_adi").komut("get").metin(), "Deva");
  EXPECT_EQ(yeni->eczane().nobetci_var.metin(), "0");
  EXPECT_EQ(tablo("eczane_adi"), "\"Deva\"");
  EXPECT_FALSE(tablo("nobetci_eczane"));
}

TEST_F(AyarlarTest, EklenenPersonelKaydedilinceSifresiyleGirer) {
  auto s = ac();
  ASSERT_TRUE(s);
  s->sekme_sec("Personel");
  EXPECT_EQ(secenek(s->kaydedilmedi_l.yol(), "-text"), "");
  EXPECT_EQ(bolum->kaydedilmemis(), std::nullopt);
  tikla(dugme("+ Yeni", s->win.yol()));
  std::string d;
  ASSERT_TRUE(bekle([&] { return !(d = dugme("Ekle")).empty(); })) << (hatalar.empty() ? "" : hatalar.front());
  const std::string kok = tk::Widget(*y, d).winfo_toplevel().yol();
  auto girisler = hepsini_bul([&](const std::string& w) { return sinif(w) == "Entry" && w.rfind(kok, 0) == 0; }, kok);
  ASSERT_GE(girisler.size(), 4u);
  const std::size_t n = girisler.size();
  // Kullanıcı adı var olanla katlanınca aynı: uyarı satırı, liste değişmez.
  yaz(girisler[n - 4], "Veli Can");
  yaz(girisler[n - 3], " ALİ ");
  yaz(girisler[n - 2], "gizli9");
  yaz(girisler[n - 1], "gizli9");
  tikla(d);
  EXPECT_EQ(s->personel().personel->boyut(), 2u);
  EXPECT_FALSE(bul([&](const std::string& w) {
                 if (sinif(w) != "Label" || secenek(w, "-textvariable").empty()) return false;
                 return y->cagir({"set", secenek(w, "-textvariable")}).metin() == "Bu kullanıcı adı zaten var.";
               }).empty());
  yaz(girisler[n - 3], "veli");
  tikla(d);
  ASSERT_EQ(s->personel().personel->boyut(), 3u);
  EXPECT_EQ(s->personel().liste.komut("get", {2}).metin(), "Veli Can");
  EXPECT_EQ(s->personel().liste.komut("curselection").metin(), "2");
  // Eklenen personel Kaydet'i bekler ve bu düğme şeridinde görünür; sayfayı yeniden kuran tema
  // geçişi önce sorar (varsayılan "Hayır"), "Hayır" eklenen personeli sayfada bırakır.
  olaylari_isle();
  EXPECT_TRUE(s->kaydedilmedi_l.winfo_ismapped());
  EXPECT_EQ(secenek(s->kaydedilmedi_l.yol(), "-text"), std::string(PERSONEL_KAYDEDILMEDI));
  goruntu("ayarlar_personel_kaydedilmedi");
  const std::string tema = ui::TEMA();
  const std::size_t kutu_sayisi = kutular().size();
  sonraki_cevap("no");
  ap->tema_degistir();
  ASSERT_EQ(kutular().size(), kutu_sayisi + 1);
  EXPECT_EQ(kutular().back().baslik, "Kaydedilmemiş Değişiklik");
  EXPECT_EQ(kutular().back().varsayilan, "no");
  EXPECT_EQ(ui::TEMA(), tema);
  EXPECT_EQ(bolum->sayfa(), s);
  EXPECT_EQ(s->personel().personel->boyut(), 3u);
  tikla(dugme("💾  Kaydet", s->win.yol()));
  ASSERT_TRUE(bekle([&] { return kutular().size() > kutu_sayisi + 1; }));
  EXPECT_EQ(kutular().back().baslik, "Kaydedildi");
  // Düz şifre saklanan hiçbir yerde yok; giriş saklanan özetle olur.
  EXPECT_EQ(tablo("kullanicilar")->find("gizli9"), std::string::npos);
  EXPECT_EQ(dosya(core::yollar().VD / "ayarlar.json").find("gizli9"), std::string::npos);
  EXPECT_EQ(dosya(core::yollar().VD / "morvadelin.log").find("gizli9"), std::string::npos);
  core::ayar_onbellek_bosalt();
  const auto k = users::giris_dene("veli", "gizli9", {});
  ASSERT_TRUE(k);
  EXPECT_EQ(k->ad, "Veli Can");
  EXPECT_FALSE(users::giris_dene("veli", "yanlis", {}));
}

// Personel listesi yalnızca sayfa değiştirdiyse yazılır; sayfa açıkken başka bilgisayar listeyi
// değiştirdiyse (yeni şifre, silinen hesap) kaydetme onu ezmez, söyler.
TEST_F(AyarlarTest, BaskaBilgisayarinPersonelDegisikligiEzilmez) {
  auto s = ac();
  ASSERT_TRUE(s);
  auto baskasi = core::kullanicilar_yukle();
  ASSERT_EQ(baskasi.size(), 2u);
  users::sifre_degistir(baskasi[1], "baska1");
  ASSERT_TRUE(users::kullanicilar_kaydet(baskasi));
  core::ayar_onbellek_bosalt();
  const auto saklanan = tablo("kullanicilar");
  // Sayfa listeye dokunmadı: kaydetme listeyi yazmaz, başkasının şifresi kalır.
  tikla(dugme("💾  Kaydet", s->win.yol()));
  ASSERT_TRUE(bekle([&] { return !kutular().empty(); }));
  EXPECT_EQ(kutular().back().baslik, "Kaydedildi");
  EXPECT_EQ(tablo("kullanicilar"), saklanan);
  // Bu kez sayfa da değiştirdi (Ali'nin hakkı): ret, hiçbir şey yazılmaz.
  auto yeni = ac();
  ASSERT_TRUE(yeni);
  users::sifre_degistir(baskasi[1], "baska2");
  ASSERT_TRUE(users::kullanicilar_kaydet(baskasi));
  core::ayar_onbellek_bosalt();
  const auto ikinci = tablo("kullanicilar");
  yeni->personel().liste.komut("selection", {"clear", 0, "end"});
  yeni->personel().liste.komut("selection", {"set", 1});
  yeni->personel().secim_degisti();
  yeni->personel().yetki_vars[0].second.ata(Obj(0));
  yaz(alan(*yeni, "eczane_adi"), "Yazılmamalı");
  const std::size_t once = kutular().size();
  tikla(dugme("💾  Kaydet", yeni->win.yol()));
  ASSERT_EQ(kutular().size(), once + 1);
  EXPECT_EQ(kutular().back().baslik, "Kaydedilemedi");
  EXPECT_EQ(kutular().back().metin, std::string(PERSONEL_CAKISMASI));
  EXPECT_EQ(tablo("kullanicilar"), ikinci);
  EXPECT_NE(tablo("eczane_adi"), "\"Yazılmamalı\"");
  EXPECT_TRUE(users::giris_dene("ali", "baska2", {}));
}

TEST_F(AyarlarTest, KendiHesabiVeSonYoneticiSilinemez) {
  auto s = ac();
  ASSERT_TRUE(s);
  s->sekme_sec("Personel");
  // Kendi hesabı (ilk satır, yönetici Ayşe).
  tikla(dugme("Sil", s->win.yol()));
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0].baslik, "Silinemez");
  EXPECT_EQ(kutular()[0].metin, "Kendi hesabınızı silemezsiniz.");
  // Başka biri giriş yapmış olsaydı: tek yönetici yine silinemez.
  oturum->kullaniciyi_ata(s->personel().personel->kayit(1));
  tikla(dugme("Sil", s->win.yol()));
  ASSERT_EQ(kutular().size(), 2u);
  EXPECT_EQ(kutular()[1].metin,
            "En az bir yönetici kalmalı. Bunu silerseniz programa girecek yetkili kimse kalmaz.");
  // Yönetici olmayan silinir: soru sorulur, hayır derse liste aynı kalır.
  oturum->kullaniciyi_ata(s->personel().personel->kayit(0));
  s->personel().liste.komut("selection", {"clear", 0, "end"});
  s->personel().liste.komut("selection", {"set", 1});
  s->personel().secim_degisti();
  sonraki_cevap("no");
  tikla(dugme("Sil", s->win.yol()));
  ASSERT_EQ(kutular().size(), 3u);
  EXPECT_EQ(kutular()[2].metin, "Ali Veli silinsin mi?");
  EXPECT_EQ(s->personel().personel->boyut(), 2u);
  sonraki_cevap("yes");
  tikla(dugme("Sil", s->win.yol()));
  EXPECT_EQ(s->personel().personel->boyut(), 1u);
  EXPECT_EQ(s->personel().liste.komut("curselection").metin(), "0");
  // Kaydedilmedikçe saklanan liste aynı.
  EXPECT_NE(tablo("kullanicilar")->find("\"ali\""), std::string::npos);
}

// Başka bir süreç (terminal) paylaşılan tabloya bir anahtar yazar (sqlite3 ile); süreç başarıyla bittiyse true.
bool baska_surec_yazar(const std::string& anahtar, const std::string& json_deger) {
  const std::string db = core::yollar().DB_YOLU.string();
  const std::string sql = "INSERT INTO ayarlar(anahtar, deger) VALUES ('" + anahtar + "', '" + json_deger +
                          "') ON CONFLICT(anahtar) DO UPDATE SET deger=excluded.deger";
  const char* arg[] = {"/usr/bin/sqlite3", db.c_str(), sql.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, arg[0], nullptr, nullptr, const_cast<char**>(arg), environ) != 0) return false;
  int durum = 0;
  waitpid(pid, &durum, 0);
  core::ayar_onbellek_bosalt();  // paylaşılan tablonun 3 sn'lik önbelleği beklenmesin
  return durum == 0;
}

TEST_F(AyarlarTest, BaskaSurecinDegistirdigiAyarSayfayiYenidenKurdurur) {
  auto s = ac();
  ASSERT_TRUE(s);
  const std::string yol = s->win.yol();
  const std::string once = alan(*s, "eczane_adi").komut("get").metin();
  yaz(alan(*s, "eczane_adi"), "kaydedilmemiş");
  // Değişiklik yoksa aynı sayfa, kaydedilmemiş yazıyla.
  ap->ana_ekran_ac();
  EXPECT_EQ(ac()->win.yol(), yol);
  EXPECT_EQ(alan(*bolum->sayfa(), "eczane_adi").komut("get").metin(), "kaydedilmemiş");
  // Yazılan geri alındı: kaydedilmemiş bir şey kalmadı, başka terminalin değişikliği sayfayı yeniden kurar.
  yaz(alan(*s, "eczane_adi"), once);
  EXPECT_EQ(bolum->kaydedilmemis(), std::nullopt);
  ASSERT_TRUE(baska_surec_yazar("eczane_adi", "\"Şifa\""));
  ap->ana_ekran_ac();
  auto yeni = ac();
  ASSERT_TRUE(yeni);
  EXPECT_NE(yeni->win.yol(), yol);
  EXPECT_EQ(alan(*yeni, "eczane_adi").komut("get").metin(), "Şifa");
  EXPECT_TRUE(bekle([&] { return !tk::Widget(*y, yol).winfo_exists(); }));
}

// Pencere yöneticili ekranda, ana pencere görünürken (gerçek tuşlar ve listenin kendi olayları).
class AyarlarKlavyeTest : public AyarlarTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void goster() {
    y->cagir({"wm", "geometry", ".", "1366x768+0+0"});
    y->cagir({"wm", "deiconify", "."});
    ASSERT_TRUE(bekle([&] {
      y->guncelle();
      return tk::Widget::kok(*y).winfo_ismapped();
    }, 10000));
  }
};

// Kaydet'i bekleyen her türden alan kaydedilmemiş sayılır ve şeritte söylenir; geri alınınca satır gider.
TEST_F(AyarlarKlavyeTest, KaydetiBekleyenHerAlanSayilirGeriAlininceSatirGider) {
  goster();
  auto s = ac();
  ASSERT_TRUE(s);
  s->sekme_sec("Yazıcı");
  ASSERT_TRUE(bekle([&] { return s->yazici().yazici_secili() == "etiket-60x40"; }));
  EXPECT_EQ(bolum->kaydedilmemis(), std::nullopt);
  EXPECT_EQ(secenek(s->kaydedilmedi_l.yol(), "-text"), "");
  // İşaret kutusu düğmesinin kendi komutuyla (sekmesi önde olmayabilir): her çağrıda tersine döner.
  auto isaret = [&](const std::string& w) { return [this, w](bool) { y->cagir({Obj(w), "invoke"}); }; };
  auto ters = [&](tk::Degisken v) {
    return [v](bool) { v.ata(Obj(v.metin() == "1" ? 0 : 1)); };
  };
  auto degisken = [&](tk::Degisken v, std::string yeni) {
    const std::string eski = v.metin();
    return [v, yeni, eski](bool degistir) { v.ata(Obj(degistir ? yeni : eski)); };
  };
  auto checkbutton = [&](const tk::Degisken& v) {
    return bul([&](const std::string& w) {
      return (sinif(w) == "Checkbutton" || sinif(w) == "Radiobutton") && secenek(w, "-variable") == v.ad();
    });
  };
  auto yazici = [&](bool degistir) {
    s->yazici().yaz_liste.komut("selection", {"clear", 0, "end"});
    s->yazici().yaz_liste.komut("selection", {"set", degistir ? 0 : 1});
  };
  struct Durum {
    const char* ad;
    std::function<void(bool)> degistir;  // true: değiştir, false: geri al
    std::string_view satir;
  };
  const Durum durumlar[] = {
      {"eczane adı", degisken(s->eczane().gvd[0].second, "Deva"), AYAR_KAYDEDILMEDI},
      {"süre", degisken(s->uyarilar().sure_gvd[1].second.first, "60"), AYAR_KAYDEDILMEDI},
      {"nöbetçi işareti", isaret(checkbutton(s->eczane().nobetci_var)), AYAR_KAYDEDILMEDI},
      {"akşam yedeği işareti", isaret(checkbutton(s->uyarilar().aksam_yedek_var)), AYAR_KAYDEDILMEDI},
      {"baskı biçimi", degisken(s->yazici().baski_var, "etiket"), AYAR_KAYDEDILMEDI},
      {"düz yazı fişi", isaret(checkbutton(s->yazici().duz_var)), AYAR_KAYDEDILMEDI},
      {"personelin hakkı", ters(s->personel().yetki_vars[0].second), PERSONEL_KAYDEDILMEDI},
      {"yönetici işareti", ters(s->personel().yonetici_var), PERSONEL_KAYDEDILMEDI},
  };
  for (const auto& d : durumlar) {
    d.degistir(true);
    EXPECT_EQ(bolum->kaydedilmemis(), std::optional<std::string>(std::string(d.satir))) << d.ad;
    EXPECT_TRUE(bekle([&] { return secenek(s->kaydedilmedi_l.yol(), "-text") == d.satir; })) << d.ad;
    d.degistir(false);
    EXPECT_EQ(bolum->kaydedilmemis(), std::nullopt) << d.ad;
    EXPECT_TRUE(bekle([&] { return secenek(s->kaydedilmedi_l.yol(), "-text").empty(); })) << d.ad;
  }
  // Yazıcı seçimi de sorulur (şeridi listenin kendi seçim olayı tazeler).
  yazici(true);
  EXPECT_EQ(bolum->kaydedilmemis(), std::optional<std::string>(std::string(AYAR_KAYDEDILMEDI)));
  yazici(false);
  EXPECT_EQ(bolum->kaydedilmemis(), std::nullopt);
  // İkisi birden.
  s->eczane().gvd[0].second.ata(Obj("Deva"));
  ters(s->personel().yetki_vars[0].second)(true);
  EXPECT_EQ(secenek(s->kaydedilmedi_l.yol(), "-text"), std::string(AYAR_PERSONEL_KAYDEDILMEDI));
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Gerçek tuşlarla yazılan alan Kaydet'i bekler: şerit söyler, tema geçişi sorar (varsayılan "Hayır")
// ve "Hayır" yazılanı bırakır. Başka bir terminal bu arada ayarları değiştirince sayfa yeniden kurulmaz,
// yazılan durur ve bu söylenir; Kaydet yazılanı yazar, başkasının değiştirdiği ötekini ezmez.
TEST_F(AyarlarKlavyeTest, YazilanAlanKaybolmazTemaSorarBaskaTerminalSilmez) {
  ayar({{"eczane_adi", "Deva"}});
  goster();
  auto s = ac();
  ASSERT_TRUE(s);
  const std::string yol = s->win.yol();
  EXPECT_EQ(bolum->kaydedilmemis(), std::nullopt);
  const tk::Widget e = alan(*s, "eczaci_adi");
  ASSERT_TRUE(bekle([&] { return e.winfo_ismapped(); }));
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, e.yol()));
  ASSERT_TRUE(bekle([&] {
    return y->cagir({"focus"}).metin() == e.yol() && morvadelin::test::x_odagi_icinde(*y, ".");
  }, 10000)) << morvadelin::test::x_durumu(*y);
  ASSERT_TRUE(morvadelin::test::gercek_yaz("Ayse"));
  ASSERT_TRUE(bekle([&] { return e.komut("get").metin() == "Ayse"; })) << e.komut("get").metin();
  EXPECT_EQ(bolum->kaydedilmemis(), std::optional<std::string>(std::string(AYAR_KAYDEDILMEDI)));
  EXPECT_TRUE(s->kaydedilmedi_l.winfo_ismapped());
  EXPECT_EQ(secenek(s->kaydedilmedi_l.yol(), "-text"), std::string(AYAR_KAYDEDILMEDI));
  goruntu("ayarlar_alan_kaydedilmedi");
  const std::string tema = ui::TEMA();
  const std::size_t kutu_sayisi = kutular().size();
  sonraki_cevap("no");
  ap->tema_degistir();
  ASSERT_EQ(kutular().size(), kutu_sayisi + 1);
  EXPECT_EQ(kutular().back().baslik, "Kaydedilmemiş Değişiklik");
  EXPECT_EQ(kutular().back().varsayilan, "no");
  EXPECT_EQ(ui::TEMA(), tema);
  EXPECT_EQ(bolum->sayfa(), s);
  EXPECT_EQ(e.komut("get").metin(), "Ayse");

  // Başka terminal eczanenin adını değiştirdi: yeniden açılan sayfa aynı sayfa, yazılan yerinde.
  ASSERT_TRUE(baska_surec_yazar("eczane_adi", "\"Şifa\""));
  ap->ana_ekran_ac();
  auto ayni = ac();
  ASSERT_EQ(ayni, s);
  EXPECT_EQ(s->win.yol(), yol);
  EXPECT_EQ(e.komut("get").metin(), "Ayse");
  EXPECT_EQ(secenek(s->kaydedilmedi_l.yol(), "-text"), std::string(UZAKTA_DEGISTI));
  goruntu("ayarlar_uzakta_degisti");
  tikla(dugme("💾  Kaydet", s->win.yol()));
  ASSERT_TRUE(bekle([&] { return kutular().size() > kutu_sayisi + 1; }));
  EXPECT_EQ(kutular().back().baslik, "Kaydedildi");
  EXPECT_EQ(tablo("eczaci_adi"), "\"Ayse\"");
  EXPECT_EQ(tablo("eczane_adi"), "\"Şifa\"");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(AyarlarTest, YaziciSekmesiUstCubuktanAcilir) {
  // Yeni sayfa: gösterildikten sonra sekme seçilir.
  ap->ust_cubuk().ayarlar_ac(std::string("Yazıcı"));
  ASSERT_TRUE(bekle([&] { return ap->ae_sayfa_simdi() == std::optional<std::string>("ayarlar"); }));
  auto s = bolum->sayfa();
  ASSERT_TRUE(bekle([&] { return secili_sekme(*s) == "Yazıcı"; }));
  // Kurulu sayfada hemen; sekme adı olmayan istek sekmeyi değiştirmez.
  s->sekme_sec("Uyarılar");
  ap->ana_ekran_ac();
  ap->ust_cubuk().ayarlar_ac(std::string("Yazıcı"));
  EXPECT_EQ(bolum->sayfa(), s);
  EXPECT_EQ(secili_sekme(*s), "Yazıcı");
  s->sekme_ac("Yok Böyle");
  EXPECT_EQ(secili_sekme(*s), "Yazıcı");
  s->sekme_ac("aski_yerleri");
  EXPECT_EQ(secili_sekme(*s), "Askı Yerleri");
}

TEST_F(AyarlarTest, TekerlekYalnizcaTasanKayanSekmeyiBirBirimKaydirir) {
  y->cagir({"wm", "deiconify", "."});
  y->cagir({"wm", "geometry", ".", "900x420+0+0"});
  auto s = ac();
  ASSERT_TRUE(s);
  y->guncelle();
  const tk::Widget tuval = s->tekerlekli.front();  // Eczane
  ASSERT_TRUE(bekle([&] { return tuval.winfo_ismapped(); }));
  y->cagir({"event", "generate", s->win.yol(), "<Enter>"});
  const std::string bag = y->cagir({"bind", "all", "<MouseWheel>"}).metin();
  ASSERT_FALSE(bag.empty());
  // Görünümün üst kenarı, tuval pikseliyle.
  auto ust = [&] { return tuval.komut("canvasy", {0}).ondalik(); };
  const std::string icteki = alan(*s, "eczane_gln").yol();
  ASSERT_GT(std::stod(core::bosluklara_bol(tuval.al("-scrollregion").metin())[3]), tuval.winfo_height());
  y->cagir({"event", "generate", icteki, "<MouseWheel>", "-delta", -120});
  const double bir = ust();
  EXPECT_GT(bir, 0.0);
  y->cagir({"event", "generate", icteki, "<MouseWheel>", "-delta", -480});  // yalnızca yön sayılır
  EXPECT_NEAR(ust(), 2 * bir, 1.0);
  y->cagir({"event", "generate", icteki, "<MouseWheel>", "-delta", 30});
  EXPECT_NEAR(ust(), bir, 1.0);
  // Personel listesinde (kayan sekme değil) tekerlek sayfanın işi değil.
  s->sekme_sec("Personel");
  y->guncelle();
  y->cagir({"event", "generate", s->personel().liste.yol(), "<MouseWheel>", "-delta", -120});
  EXPECT_NEAR(ust(), bir, 1.0);
  // İmleç sayfadan menüye geçince bağ kalkar (başkasınınki de olsa).
  y->cagir({"event", "generate", s->win.yol(), "<Leave>", "-rootx", 2, "-rooty", 2});
  EXPECT_TRUE(y->cagir({"bind", "all", "<MouseWheel>"}).metin().empty());
  // Sayfa yok olunca uygulama çapındaki bağ kalkar.
  y->cagir({"event", "generate", s->win.yol(), "<Enter>"});
  ASSERT_FALSE(y->cagir({"bind", "all", "<MouseWheel>"}).metin().empty());
  ap->ae_yeniden_kur();
  EXPECT_TRUE(bekle([&] { return y->cagir({"bind", "all", "<MouseWheel>"}).metin().empty(); }));
}

TEST_F(AyarlarTest, DenemeBaskisiEkrandakiSecimlerle) {
  ayar({{"eczane_adi", "Deva"}});
  auto s = ac(std::string("Yazıcı"));
  ASSERT_TRUE(s);
  s->yazici().yaz_liste.komut("selection", {"clear", 0, "end"});
  s->yazici().yaz_liste.komut("selection", {"set", 0});
  s->yazici().duz_var.ata(Obj(1));
  tikla(dugme("🖨  Deneme baskısı yap", s->win.yol()));
  ASSERT_EQ(sahte_yazicilar->isler.size(), 1u);
  EXPECT_EQ(sahte_yazicilar->isler[0].yazici, "fis-80");
  EXPECT_EQ(sahte_yazicilar->isler[0].veri, deneme_duz_fis("Deva ECZANESİ"));
  // Etiket seçiliyken düz yazı kutusu etkisiz: görüntü PDF olarak gider.
  s->yazici().baski_var.ata(Obj("etiket"));
  tikla(dugme("🖨  Deneme baskısı yap", s->win.yol()));
  ASSERT_EQ(sahte_yazicilar->isler.size(), 2u);
  EXPECT_EQ(sahte_yazicilar->isler[1].tur, platform::IsTuru::Pdf);
  // Gönderilemeyen iş: baskı yolunun "Yazıcı Hatası" kutusu; ayarlar değişmez.
  sahte_yazicilar->acma_hatasi = "kuyruk kapalı";
  tikla(dugme("🖨  Deneme baskısı yap", s->win.yol()));
  ASSERT_EQ(baski_kutulari->kutular.size(), 1u);
  EXPECT_EQ(baski_kutulari->kutular[0].baslik, "Yazıcı Hatası");
  EXPECT_FALSE(tablo("baski_tercihi"));
  // Yazıcı hiç yoksa: tek satır, seçilse de yazıcı değil; deneme uyarır.
  sahte_yazicilar->kuyruklar.clear();
  sahte_yazicilar->varsayilan_kuyruk.reset();
  tikla(dugme("↻ Yenile", s->win.yol()));
  EXPECT_TRUE(bekle([&] {
    return s->yazici().yaz_liste.komut("get", {0, "end"}).metinler() == std::vector<std::string>{"— yazıcı bulunamadı —"};
  }));
  s->yazici().yaz_liste.komut("selection", {"set", 0});
  EXPECT_EQ(s->yazici().yazici_secili(), "");
  tikla(dugme("🖨  Deneme baskısı yap", s->win.yol()));
  ASSERT_FALSE(kutular().empty());
  EXPECT_EQ(kutular().back().baslik, "Yazıcı yok");
  EXPECT_EQ(kutular().back().metin, "Önce bir yazıcı seçin.");
}

// Yazıcı listesi yazdırma sisteminden işçide okunur: okuma sürerken sayfa bütün sekmeleriyle kurulur
// ve gösterilir, liste boştur ("bulunamadı" demez); o arada kaydetmek saklanan yazıcıyı korur. Yanıt
// gelince liste dolar ve saklanan yazıcı seçilir.
TEST_F(AyarlarTest, YaziciListesiGelmedenSayfaKurulurKaydetSaklananYaziciyiKorur) {
  ayar({{"yazici_adi", "fis-80"}});
  y->cagir({"wm", "deiconify", "."});
  y->cagir({"wm", "geometry", ".", "1088x646+0+0"});
  isler.kapat();
  auto s = ac(std::string("Yazıcı"));
  ASSERT_TRUE(s);
  ASSERT_TRUE(bekle([&] { return secili_sekme(*s) == "Yazıcı" && y->cagir({"winfo", "viewable", s->yazici().yaz_liste.yol()}).mantiksal(); }));
  EXPECT_EQ(s->defter.komut("tabs").metinler().size(), 7u);
  EXPECT_EQ(isler.bekleyen(), 3u);  // yazıcı listesi, askı yerleri, sürüm raporu
  EXPECT_TRUE(s->yazici().yaz_liste.komut("get", {0, "end"}).metinler().empty());
  EXPECT_EQ(s->yazici().yazici_secili(), "fis-80");
  isler.ac();
  ASSERT_TRUE(bekle([&] {
    return s->yazici().yaz_liste.komut("get", {0, "end"}).metinler() == std::vector<std::string>{"fis-80", "etiket-60x40"};
  }));
  EXPECT_EQ(s->yazici().yaz_liste.komut("curselection").metinler(), std::vector<std::string>{"0"});
  // Yenilenirken başka satır seçilip kaydedilse de yanıt gelmeden seçim sayılmaz.
  isler.kapat();
  tikla(dugme("↻ Yenile", s->win.yol()));
  s->yazici().yaz_liste.komut("selection", {"clear", 0, "end"});
  s->yazici().yaz_liste.komut("selection", {"set", 1});
  tikla(dugme("💾  Kaydet", s->win.yol()));
  const core::Sozluk saklanan = core::ayar_yukle();
  ASSERT_TRUE(saklanan.contains("yazici_adi"));
  EXPECT_EQ(saklanan.at("yazici_adi"), "fis-80");
  isler.ac();
}

// Başka bir süreç (gerçek sqlite3) veritabanını BEGIN EXCLUSIVE ile tutarken Ayarlar açılır: yedi
// sekme kurulur ve gösterilir; askı yerlerinin özeti ve sürüm raporu işçide kilidi bekler. Kilit
// bırakılınca ikisi de gelir (o arada yazılan poşetin dolu dişi sayılır).
TEST_F(AyarlarTest, KilitteSayfaBeklemezYerlerVeSurumGelince) {
  (void)core::ayar_yukle();  // ayarların önbelleği dolu: ana iş parçacığı kilitte onu okur
  core::ayar_bekletmeyen_is_parcacigi(std::this_thread::get_id());
  y->cagir({"wm", "deiconify", "."});
  y->cagir({"wm", "geometry", ".", "1088x646+0+0"});
  morvadelin::test::IkinciTerminal oteki(core::yollar().DB_YOLU);
  ASSERT_TRUE(oteki.calistir("BEGIN EXCLUSIVE;\nINSERT INTO askiler(hasta_adi, durum, aski_yeri) VALUES "
                             "('Kilitte', 'askida', '33');",
                             "kilitli"));
  ap->ayarlar_ac(std::string("aski_yerleri"));
  std::shared_ptr<AyarlarSayfasi> s;
  ASSERT_TRUE(bekle([&] {
    s = bolum->sayfa();
    return ap->ae_sayfa_simdi() == std::optional<std::string>("ayarlar") && s &&
           s->defter.komut("tabs").metinler().size() == 7u;
  }));
  ASSERT_TRUE(bekle([&] {
    return secili_sekme(*s) == "Askı Yerleri" && y->cagir({"winfo", "viewable", s->yerler().ozel_liste.yol()}).mantiksal();
  }));
  EXPECT_TRUE(s->arkada_okuyor());
  EXPECT_EQ(s->yerler().ozet_lbl.al("-text").metin(), "");
  EXPECT_EQ(s->surum().ozet5.al("-text").metin(), "");
  ASSERT_TRUE(oteki.calistir("COMMIT;", "yazildi"));
  ASSERT_TRUE(bekle([&] { return !s->arkada_okuyor(); }, 20000));
  EXPECT_EQ(s->yerler().ozet_lbl.al("-text").metin(), "40 diş  ·  1 dolu  ·  39 boş   |   8 özel yer");
  EXPECT_EQ(s->yerler().ozel_liste.komut("get", {0}).metin(), "Buzdolabı");
  EXPECT_EQ(core::bol(s->surum().ozet5.al("-text").metin(), "\n").size(), 7u);
  core::ayar_bekletmeyen_is_parcacigi({});
}

// Dört sekme iki temada (göz için): görüntüler test çıktı klasörüne.
TEST_F(AyarlarTest, SekmelerinGoruntusu) {
  ayar({{"eczane_adi", "Deva"}, {"eczane_il", "İzmir"}, {"kapanis_saati", "19:00"}});
  y->cagir({"wm", "deiconify", "."});
  for (const char* tema : {"acik", "koyu"}) {
    auto s = temada_ac(tema);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->BG, ui::T::ZEMIN);
    for (const char* sekme : {"Eczane", "Personel", "Uyarılar", "Yazıcı"}) {
      s->sekme_sec(sekme);
      y->guncelle();
      ekran_goruntusu(std::string("ayarlar_") + tema + "_" + sekme);
    }
  }
}

}  // namespace
}  // namespace morvadelin::settings::test
