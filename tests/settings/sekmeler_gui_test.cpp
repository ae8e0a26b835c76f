// Askı Yerleri, Sürüm ve Ortak Klasör sekmeleri ve ayar özeti gerçek Tk üzerinde, gerçek veritabanı
// ve ayar dosyasıyla; ağ adresleri sahte (adres işçisi istenince bekletilir).
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/ayar.h"
#include "core/metin.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"
#include "destek/sahte_baglar.h"
#include "destek/sshfs_sunucusu.h"
#include "settings/ayar_ozeti.h"
#include "settings/ayarlar_yardim.h"
#include "settings/sekme_kurallari.h"
#include "ui/tema.h"

namespace morvadelin::settings::test {
namespace {

namespace fs = std::filesystem;
using tk::Obj;

// Used to compare the settings file before and after an action. A file that cannot be opened gives
// an empty text, not an error.
std::string dosya(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::size_t kac_kez(const std::string& metin, const std::string& parca) {
  std::size_t n = 0;
  for (auto i = metin.find(parca); i != std::string::npos; i = metin.find(parca, i + 1)) ++n;
  return n;
}

std::string metin(const tk::Widget& w) { return w.al("-text").metin(); }

// Adres satırlarının kutularındaki metinler, sırasıyla.
std::vector<std::string> adres_satirlari(const AyarlarSayfasi& s) {
  // Each address row is a Frame holding an Entry. The "Hesaplanıyor…" label stands directly in the
  // list, so it is passed over and the result is empty while addresses are being worked out.
  std::vector<std::string> r;
  for (const auto& satir : s.ortak().ag_liste_f.winfo_children()) {
    if (satir.winfo_class() != "Frame") continue;
    for (const auto& c : satir.winfo_children())
      if (c.winfo_class() == "Entry") r.push_back(c.komut("get").metin());
  }
  return r;
}

class SekmelerTest : public AyarlarTest {};

TEST_F(SekmelerTest, SurumRaporuGecmisVeVeritabaniYokken) {
  {
    // The block closes this connection before the page opens and reads the same database.
    data::Baglanti con = data::db_baglan();
    data::sema_gunluk_yaz(con, 7, "Deneme göçü", "hata", "disk dolu");
  }
  auto s = ac("Sürüm");
  ASSERT_TRUE(s);
  const auto satirlar = core::bol(metin(s->surum().ozet5), "\n");
  ASSERT_EQ(satirlar.size(), 7u);
  EXPECT_EQ(satirlar[1], "Veritabanı şeması   : 7   (bu sürüm 7 bekliyor)");
  EXPECT_EQ(satirlar[3], "Son yedek           : — hiç alınmamış —");
  EXPECT_EQ(satirlar[5], "Yedek hedefi sayısı : 1");
  EXPECT_EQ(satirlar[6], "Veri klasörü        : " + core::yollar().VD.string());
  EXPECT_EQ(metin(s->surum().uyari5), "");
  // The search is limited to this tab's root because the Ortak Klasör tab has a button with the
  // same text.
  const std::string yenile = dugme("🔄  Yenile", s->surum().kok.yol());
  // Two refreshes in a row show that the box is emptied before it is filled: each heading must
  // still occur once.
  tikla(yenile);
  tikla(yenile);
  const std::string kutu = s->surum().metin5.komut("get", {"1.0", "end"}).metin();
  EXPECT_EQ(kac_kez(kutu, "── VERİTABANI GÜNCELLEME GEÇMİŞİ ──"), 1u);
  EXPECT_EQ(kac_kez(kutu, "── SON OLAYLAR (morvadelin.log) ──"), 1u);
  EXPECT_EQ(kac_kez(kutu, "  şema 7  (program 9.9.9)  Deneme göçü\n    disk dolu\n"), 1u) << kutu;
  EXPECT_NE(kutu.find("✗ "), std::string::npos);
  // A disabled Tk text box ignores inserts from code as well as typing, so every refresh has to
  // enable it, write, and disable it again.
  EXPECT_EQ(s->surum().metin5.al("-state").metin(), "disabled");

  // Veritabanı dosyası yokken: -1, uyarı ve bakmak dosya bırakmaz.
  const fs::path db = core::yollar().DB_YOLU;
  // The page stays open while the file disappears, so the refresh has to cope with a database that
  // existed a moment ago.
  ASSERT_TRUE(fs::remove(db));
  tikla(yenile);
  const auto yok = core::bol(metin(s->surum().ozet5), "\n");
  ASSERT_EQ(yok.size(), 7u);
  EXPECT_EQ(yok[1], "Veritabanı şeması   : -1   (bu sürüm 7 bekliyor)");
  EXPECT_EQ(yok[2], "Veritabanı          : —");
  EXPECT_EQ(metin(s->surum().uyari5), SEMA_UYARISI);
  EXPECT_NE(s->surum().metin5.komut("get", {"1.0", "end"}).metin().find("GEÇMİŞİ ──\n  (kayıt yok)\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(db));
  // front() is evaluated only when the check fails, that is, when the list has at least one entry.
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(SekmelerTest, DestekDosyasiMasaustuneYazilir) {
  const fs::path ayar_k = klasor->yol() / "xdg";
  const fs::path masa = klasor->yol() / "Masaüstüm";
  fs::create_directories(ayar_k);
  fs::create_directories(masa);
  // The desktop folder is looked up in user-dirs.dirs under XDG_CONFIG_HOME, so the test never
  // touches the real desktop. The stream closes with the statement, before the page reads it.
  std::ofstream(ayar_k / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"" << masa.string() << "\"\n";
  const char* eski = std::getenv("XDG_CONFIG_HOME");
  // setenv may invalidate the pointer from getenv, so the value is copied now. Later the old
  // pointer is only compared with null.
  const std::string eski_deger = eski ? eski : "";
  ::setenv("XDG_CONFIG_HOME", ayar_k.c_str(), 1);
  auto s = ac("Sürüm");
  ASSERT_TRUE(s);
  tikla(dugme("🧰  Destek dosyası oluştur", s->surum().kok.yol()));
  // Restored before the checks that follow, because a failing ASSERT leaves the test at once and
  // the changed variable would reach later tests. An unset variable is removed again, not set to
  // an empty text.
  if (eski)
    ::setenv("XDG_CONFIG_HOME", eski_deger.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0].baslik, "Destek dosyası hazır");
  EXPECT_EQ(kutular()[0].ust, s->win.yol());
  std::vector<fs::path> ziplar;
  for (const auto& g : fs::directory_iterator(masa)) ziplar.push_back(g.path());
  ASSERT_EQ(ziplar.size(), 1u);
  const std::string ad = ziplar[0].filename().string();
  EXPECT_TRUE(ad.starts_with("Morvadelin_destek_") && ad.ends_with(".zip")) << ad;
  // The message names only the file, not its full path.
  EXPECT_EQ(kutular()[0].metin, "Masaüstüne kaydedildi:\n\n" + ad +
                                    "\n\nBu dosyayı WhatsApp ya da e-postayla bize gönderin. İçinde hasta adı, "
                                    "telefon ya da ilaç bilgisi yoktur.");
}

TEST_F(SekmelerTest, AnaBilgisayardaAdreslerAdlaOnceVeTekKopya) {
  // The pair is the address list and whether the folder is shared. Holding the worker with tut
  // makes the "Hesaplanıyor…" state last long enough to be checked.
  ag->sonuc = {{"//10.0.0.5/Morvadelin", "//192.168.1.20/Morvadelin"}, true};
  ag->tut = true;
  auto s = ac("Ortak Klasör");
  ASSERT_TRUE(s);
  EXPECT_EQ(metin(s->ortak().yer_lbl), "Kayıtlar BU BİLGİSAYARDA");
  EXPECT_EQ(s->ortak().yer_lbl.al("-fg").metin(), ui::T::BASARI);
  EXPECT_EQ(s->ortak().yer_yol_var.metin(), core::yollar().DB_YOLU.string());
  EXPECT_EQ(metin(s->ortak().durum7), "Yedek bu bilgisayarda alınır.");
  // winfo manager returns "pack" for a widget that has been placed and an empty text for one that
  // has not; the terminal test below relies on the empty answer.
  EXPECT_EQ(y->cagir({"winfo", "manager", s->ortak().ag_kutu.yol()}).metin(), "pack");
  // Adresler gelene dek yalnızca "Hesaplanıyor…".
  ASSERT_EQ(s->ortak().ag_liste_f.winfo_children().size(), 1u);
  EXPECT_EQ(metin(s->ortak().ag_liste_f.winfo_children()[0]), "Hesaplanıyor…");
  // Yenile iki kez, iki işçi birden: satırlar bir kez.
  const std::string yenile = dugme("🔄  Yenile", s->ortak().kok.yol());
  tikla(yenile);
  tikla(yenile);
  ag->birak();
  const std::vector<std::string> beklenen = {"//ECZANE-PC/Morvadelin", "//10.0.0.5/Morvadelin",
                                             "//192.168.1.20/Morvadelin"};
  EXPECT_TRUE(bekle([&] { return adres_satirlari(*s) == beklenen; })) << adres_satirlari(*s).size();
  // bekle stops at the first moment the list is right. These extra rounds of the event loop give a
  // late second result the chance to add its rows again, which the next check would catch.
  for (int i = 0; i < 20; ++i) y->guncelle();
  EXPECT_EQ(adres_satirlari(*s), beklenen);
  EXPECT_EQ(metin(s->ortak().ag_ipucu), "");

  // Paylaşılmayan klasör: tek yedek satırı ve tarifli ipucu.
  ag->sonuc = {{}, false};
  s->ag.tarif = "https://ornek.test/ag";
  tikla(yenile);
  EXPECT_TRUE(bekle([&] { return adres_satirlari(*s).size() == 1; }));
  // With nothing shared, the row is built from the bare IP and the name of the data folder, with a
  // placeholder for the share name.
  EXPECT_EQ(adres_satirlari(*s), std::vector<std::string>{yedek_adres({"10.0.0.5"}, core::yollar().VD)});
  EXPECT_EQ(metin(s->ortak().ag_ipucu),
            "Bu klasör henüz ağda paylaşılmıyor. Morvadelin paylaşımı sizin yerinize açmaz.\nAdım adım tarif: "
            "https://ornek.test/ag");
  // Bir satırın Kopyala'sı panoya o satırı koyar.
  const std::string kopyala = dugme("Kopyala", s->ortak().ag_liste_f.yol());
  // Only one row is left by now, so the "Kopyala" button found here can only belong to that row.
  tikla(kopyala);
  EXPECT_EQ(y->cagir({"clipboard", "get"}).metin(), yedek_adres({"10.0.0.5"}, core::yollar().VD));
  EXPECT_EQ(y->cagir({kopyala, "cget", "-text"}).metin(), "Kopyalandı");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Ayarlı ortak klasör ağdaysa: başlık mavi, adres kutusu yok; kullanılan klasörün denemesi arka
// planda, yanıt gelene dek durum satırı boş.
TEST_F(SekmelerTest, TerminaldeDenemeArkaPlandaAdresKutusuYok) {
  morvadelin::test::SahteBaglar baglar;
  const fs::path nokta = klasor->yol() / "ag";
  baglar.cifs("//10.0.0.5/Morvadelin", nokta);
  // Saved before the page opens, because the heading and the address box are settled while it is
  // being built.
  ASSERT_TRUE(core::ayar_yerel_kaydet({{"ortak_klasor", nokta.string()}}));
  // Holds back the answer of the folder trial, so the empty status line can be seen before birak
  // lets it through.
  ag->dene_tut = true;
  auto s = ac("Ortak Klasör");
  ASSERT_TRUE(s);
  EXPECT_EQ(metin(s->ortak().yer_lbl), "Kayıtlar BAŞKA BİLGİSAYARDA");
  EXPECT_EQ(s->ortak().yer_lbl.al("-fg").metin(), ui::T::MAVI);
  EXPECT_EQ(y->cagir({"winfo", "manager", s->ortak().ag_kutu.yol()}).metin(), "");
  EXPECT_EQ(s->ortak().ortak_var.metin(), nokta.string());
  EXPECT_EQ(metin(s->ortak().durum7), "");
  ag->birak();
  // Denenen, açılıştan beri kullanılan klasördür (bu çalışmada yerel veri klasörü).
  EXPECT_TRUE(bekle([&] { return !metin(s->ortak().durum7).empty(); }));
  EXPECT_EQ(metin(s->ortak().durum7), "Klasör kullanılabilir. Mevcut veritabanı bulundu.");
  EXPECT_EQ(s->ortak().durum7.al("-fg").metin(), ui::T::BASARI);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(SekmelerTest, SinaVeKaydetDenemeVeYazmaHatasindaSaklamaz) {
  auto s = ac("Ortak Klasör");
  ASSERT_TRUE(s);
  const fs::path ayar_dosyasi = core::yollar().AYAR_DOSYA;
  // The bytes are kept so that a refused folder can be shown to change nothing in the settings
  // file, not even its formatting.
  const std::string once = dosya(ayar_dosyasi);
  const std::string kaydet = dugme("Sına ve kaydet", s->ortak().kok.yol());
  // İçine yazılamayan klasör (kök de yazamaz): kırmızı ileti, kutu yok, dosya aynı.
  s->ortak().ortak_var.ata(Obj("/proc"));
  tikla(kaydet);
  EXPECT_TRUE(metin(s->ortak().durum7).starts_with("Klasöre YAZILAMIYOR:\n/proc")) << metin(s->ortak().durum7);
  EXPECT_EQ(s->ortak().durum7.al("-fg").metin(), ui::T::TEHLIKE);
  EXPECT_TRUE(kutular().empty());
  EXPECT_EQ(dosya(ayar_dosyasi), once);
  // The refused path stays in the box so the user can correct it.
  EXPECT_EQ(s->ortak().ortak_var.metin(), "/proc");

  // Kullanılabilir klasör, sonunda bölülerle: bölüsüz saklanır, yeniden başlatma istenir.
  const fs::path ortak = klasor->yol() / "ortak";
  fs::create_directories(ortak);
  // Blanks and slashes are cleaned before both the trial and the saving: the stored value and the
  // box end up as the same path without them.
  s->ortak().ortak_var.ata(Obj("  " + ortak.string() + "//  "));
  tikla(kaydet);
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0].baslik, "Yeniden başlatın");
  EXPECT_EQ(kutular()[0].metin, "Kayıtların yeri değişti.\n\nMorvadelin'i kapatıp yeniden açın.");
  EXPECT_EQ(kutular()[0].ust, s->win.yol());
  const auto yerel = core::ayar_yerel_yukle();
  ASSERT_TRUE(yerel.contains("ortak_klasor"));
  EXPECT_EQ(yerel["ortak_klasor"], ortak.string());
  EXPECT_EQ(s->ortak().ortak_var.metin(), ortak.string());
  // The heading still says this computer, because the new folder lies on a local disk: it follows
  // where the folder is, not whether one is set.
  EXPECT_EQ(metin(s->ortak().yer_lbl), "Kayıtlar BU BİLGİSAYARDA");
  // Yol kutusu açılıştaki veritabanını göstermeye devam eder.
  EXPECT_EQ(s->ortak().yer_yol_var.metin(), core::yollar().DB_YOLU.string());

  // Ayar dosyası yazılamıyorsa: kırmızı satır, yeniden başlatma kutusu yok.
  fs::remove(ayar_dosyasi);
  // A folder in the file's place makes the write fail even for root, whom read-only permission
  // bits would not stop.
  fs::create_directories(ayar_dosyasi);
  s->ortak().ortak_var.ata(Obj(""));
  tikla(kaydet);
  // Still the one box from the earlier save, so the failed write did not ask for a restart.
  EXPECT_EQ(kutular().size(), 1u);
  EXPECT_TRUE(metin(s->ortak().durum7).starts_with("Ayar dosyası yazılamadı")) << metin(s->ortak().durum7);
  EXPECT_EQ(s->ortak().durum7.al("-fg").metin(), ui::T::TEHLIKE);
  fs::remove_all(ayar_dosyasi);
}

// Gerçek bir sshfs bağı (testin kendi sshd'si): "Sına ve kaydet" onu reddeder, nedeni ve doğru
// bağlanışı kırmızı satırda söyler; ayar dosyası aynı kalır, yeniden başlatma istenmez, sunucudaki
// klasörde hiçbir dosya açılmaz ya da oluşmaz (deneme dosyası da).
TEST_F(SekmelerTest, SshfsKlasoruReddedilirHicbirSeyYazilmaz) {
  morvadelin::test::SshfsSunucusu sunucu;
  // A machine without FUSE skips the test. Once the tools are there, a server that does not start
  // is a real failure, which the next check reports.
  if (!sunucu.eksik().empty()) GTEST_SKIP() << "!!! FUSE YOK (" << sunucu.eksik() << "): gerçek sshfs sınaması ATLANDI";
  ASSERT_EQ(sunucu.hata(), "");
  const auto nokta = sunucu.bagla("ana_bilgisayar");
  ASSERT_TRUE(nokta) << sunucu.hata();
  // Created on the server's side, not through the mount, so the setup itself does not use the
  // connection under test.
  fs::create_directories(sunucu.pay() / "veri");
  (void)sunucu.acilanlar();
  auto s = ac("Ortak Klasör");
  ASSERT_TRUE(s);
  const fs::path ayar_dosyasi = core::yollar().AYAR_DOSYA;
  const std::string once = dosya(ayar_dosyasi);
  // The chosen path lies below the mount point, so the check has to find the mount that holds a
  // folder, not just compare it with mount points.
  const std::string klasor_yolu = (*nokta / "veri").string();
  s->ortak().ortak_var.ata(Obj(klasor_yolu));
  const std::string kaydet = dugme("Sına ve kaydet", s->ortak().kok.yol());
  // This is a real mouse click that arrives through the event loop, so the message has to be
  // waited for.
  ASSERT_TRUE(morvadelin::test::gercek_tikla(*y, kaydet));
  EXPECT_TRUE(bekle([&] { return metin(s->ortak().durum7).starts_with("Bu paylaşım"); })) << metin(s->ortak().durum7);
  const std::string ileti = metin(s->ortak().durum7);
  EXPECT_TRUE(ileti.starts_with("Bu paylaşım dosya kilitlerini diğer bilgisayarlara taşımıyor; veritabanı bozulur:\n" +
                                klasor_yolu + "\n\n"))
      << ileti;
  // The suggested command carries the user's own uid and gid. Without them a cifs mount belongs to
  // root and the program could not write to it.
  EXPECT_NE(ileti.find("\nsudo mount.cifs //127.0.0.1/PAYLASIM /mnt/morvadelin -o username=KULLANICI,uid=" +
                       std::to_string(::getuid()) + ",gid=" + std::to_string(::getgid()) + "\n"),
            std::string::npos)
      << ileti;
  EXPECT_EQ(s->ortak().durum7.al("-fg").metin(), ui::T::TEHLIKE);
  EXPECT_TRUE(kutular().empty());
  EXPECT_EQ(dosya(ayar_dosyasi), once);
  goruntu("ayarlar_ortak_klasor_sshfs", s->win.yol());
  // The earlier discarded call took whatever the setup had opened. This list also catches a trial
  // file that was created and deleted again, which the empty folder check alone would miss.
  EXPECT_EQ(sunucu.acilanlar(), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_empty(sunucu.pay() / "veri"));
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

TEST_F(SekmelerTest, AskiYerleriOzetDolulukVeOzelYer) {
  {
    data::Baglanti con = data::db_baglan();
    // Two hooks and one special place. Only the hooks count as full in the summary, 40 - 2 = 38
    // empty, though Buzdolabı holds a bag too.
    for (const char* yer : {"33", "38", "Buzdolabı"})
      con.calistir("INSERT INTO askiler(hasta_adi, durum, aski_yeri) VALUES ('Ayşe', 'askida', ?)", {yer});
    con.commit();
  }
  // Opened by key instead of title; the tab found must be the same, and the cursor must land in
  // the special place box.
  auto s = ac("aski_yerleri");
  ASSERT_TRUE(s);
  EXPECT_EQ(secili_sekme(*s), "Askı Yerleri");
  EXPECT_TRUE(bekle([&] { return s->yerler().ozel_giris.focus_get() == s->yerler().ozel_giris; }));
  EXPECT_EQ(metin(s->yerler().ozet_lbl), "40 diş  ·  2 dolu  ·  38 boş   |   8 özel yer");
  EXPECT_EQ(s->yerler().dis_var.metin(), "40");
  ASSERT_EQ(s->yerler().ozel_liste.komut("get", {0}).metin(), "Buzdolabı");
  EXPECT_EQ(s->yerler().ozel_liste.komut("itemcget", {0, "-foreground"}).metin(), ui::T::YAZI2);
  // An empty itemcget answer means the row has no colour of its own and uses the list's default.
  EXPECT_EQ(s->yerler().ozel_liste.komut("itemcget", {1, "-foreground"}).metin(), "");
  const std::string uygula = dugme("Uygula", s->yerler().kok.yol());
  // Kesir yok sayılır: kutu yok, yazı kalır.
  s->yerler().dis_var.ata(Obj("12.5"));
  tikla(uygula);
  EXPECT_TRUE(kutular().empty());
  EXPECT_EQ(s->yerler().dis_var.metin(), "12.5");
  // Dolu dişler silinmez; kutu sayfaya bağlı.
  s->yerler().dis_var.ata(Obj("30"));
  // Shrinking to 30 would remove 31 to 40, where 33 and 38 hold bags. The refused number stays in
  // the box.
  tikla(uygula);
  ASSERT_EQ(kutular().size(), 1u);
  EXPECT_EQ(kutular()[0].baslik, "Dolu diş var");
  EXPECT_NE(kutular()[0].metin.find("\n\n33, 38\n\n"), std::string::npos);
  EXPECT_EQ(kutular()[0].ust, s->win.yol());
  EXPECT_EQ(s->yerler().dis_var.metin(), "30");
  // Büyütme sayfayı tazeler.
  s->yerler().dis_var.ata(Obj(" 45 "));
  tikla(uygula);
  EXPECT_EQ(metin(s->yerler().ozet_lbl), "45 diş  ·  2 dolu  ·  43 boş   |   8 özel yer");
  // The box is rewritten from the database, so the blanks typed around 45 are gone.
  EXPECT_EQ(s->yerler().dis_var.metin(), "45");
  // Özel yer: Enter ekler, kutu boşalır; reddedilen ad kutuda kalır.
  yaz(s->yerler().ozel_giris, "Soğuk  Oda ");
  // Inner double blanks shrink to one and the trailing one is dropped: "Soğuk  Oda " is stored as
  // "Soğuk Oda", at the end of the list.
  y->cagir({"event", "generate", s->yerler().ozel_giris.yol(), "<Return>"});
  y->guncelle();
  EXPECT_EQ(s->yerler().ozel_var.metin(), "");
  EXPECT_EQ(s->yerler().ozel_liste.komut("get", {"end"}).metin(), "Soğuk Oda");
  // "12" is already the label of a hook, and bags refer to places by label.
  yaz(s->yerler().ozel_giris, "12");
  tikla(dugme("+ Ekle", s->yerler().kok.yol()));
  // Earlier boxes stay recorded, so the newest is read with back().
  EXPECT_EQ(kutular().back().baslik, "Olmaz");
  EXPECT_EQ(s->yerler().ozel_var.metin(), "12");
  // Buzdolabı silinemez.
  s->yerler().ozel_liste.komut("selection", {"set", 0});
  tikla(dugme("Sil", s->yerler().kok.yol()));
  EXPECT_EQ(kutular().back().baslik, "Silinemez");
  EXPECT_EQ(s->yerler().ozel_liste.komut("get", {0}).metin(), "Buzdolabı");
  // Yazma hatası hata kutusudur, sekmeye bağlı; yer listede kalır.
  {
    data::Baglanti con = data::db_baglan();
    // The trigger makes every delete on this table fail with a known text, which gives a write
    // error without touching file permissions. That text must reach the user unchanged.
    con.betik_calistir("CREATE TRIGGER yer_yok BEFORE DELETE ON aski_yerleri BEGIN SELECT RAISE(ABORT, 'salt okunur'); END;");
    con.commit();
  }
  // Tk's "selection set" adds to what is already selected. Without clearing, Buzdolabı at index 0
  // would still be selected and be refused first.
  s->yerler().ozel_liste.komut("selection", {"clear", 0, "end"});
  s->yerler().ozel_liste.komut("selection", {"set", "end"});
  tikla(dugme("Sil", s->yerler().kok.yol()));
  EXPECT_EQ(kutular().back().baslik, "Hata");
  EXPECT_EQ(kutular().back().metin, "salt okunur");
  EXPECT_EQ(kutular().back().simge, "error");
  EXPECT_EQ(kutular().back().ust, s->win.yol());
  EXPECT_EQ(s->yerler().ozel_liste.komut("get", {"end"}).metin(), "Soğuk Oda");
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

class OzetTest : public AyarlarTest {
 protected:
  void SetUp() override {
    AyarlarTest::SetUp();
    // A return in the base SetUp does not stop this one, so it must check whether there is an
    // interpreter to build widgets in.
    if (!y) return;
    ust = tk::Widget::olustur(*y, "toplevel", tk::Widget::kok(*y));
    y->cagir({"wm", "geometry", ust.yol(), "400x300+300+100"});
    btn = tk::Widget::olustur(*y, "button", ust, {{"-text", "i"}});
    btn.pack({{"-side", "right"}, {"-anchor", "n"}});
    // Runs the pending layout, because the position checks need the button's real place on the
    // screen.
    y->guncelle();
    ozet = std::make_unique<AyarOzeti>(*y, depo_ayarlari, ag->kaynak());
  }
  // Eşlenmemiş pencereye tıklama gitmez: önce bekleyen çizimler.
  std::vector<std::string> kopyala(const AyarOzeti::Acilis& a) {
    y->guncelle();
    y->cagir({"event", "generate", a.kp.yol(), "<ButtonPress-1>"});
    y->guncelle();
    return core::bol(y->cagir({"clipboard", "get"}).metin(), "\n");
  }
  tk::Widget ust, btn;
  std::unique_ptr<AyarOzeti> ozet;
};

TEST_F(OzetTest, AcKapatEscapeVeTumunuKopyala) {
  ag->sonuc = {{"//10.0.0.5/Morvadelin", "//192.168.1.20/Morvadelin", "//10.0.0.5/Morvadelin/veri"}, true};
  ag->tut = true;
  ozet->ac_kapat(btn);
  // acik() hands over the open popup's widgets, or nothing when it is closed. The copy kept here
  // stays usable after closing, and is used below to check that its window is really gone.
  auto a = ozet->acik();
  ASSERT_TRUE(a);
  y->guncelle();
  // An overrideredirect window is neither framed nor moved by a window manager, so its place can
  // be checked to the pixel.
  EXPECT_EQ(y->cagir({"wm", "overrideredirect", a->bal.yol()}).metin(), "1");
  EXPECT_EQ(a->adres_lbl.komut("get", {"1.0", "end-1c"}).metin(), "Hesaplanıyor…");
  // Sağ kenarı düğmenin sağ kenarıyla, 4 piksel altında.
  EXPECT_EQ(a->bal.winfo_rootx() + a->bal.winfo_width(), btn.winfo_rootx() + btn.winfo_width());
  EXPECT_EQ(a->bal.winfo_rooty(), btn.winfo_rooty() + btn.winfo_height() + 4);
  // Four lines only: while the addresses are still being worked out, the copy leaves them out, and
  // "Hesaplanıyor…" is not copied either.
  const std::vector<std::string> dort = {"Kapanış saati: —", "Yazıcı: seçilmedi",
                                         "Program sürümü: " + std::string(core::VERSIYON), "Kayıtlar: bu bilgisayarda"};
  EXPECT_EQ(kopyala(*a), dort);
  EXPECT_EQ(a->kp.al("-text").metin(), "✓  Kopyalandı");
  ag->birak();
  // Existence is asked first, since reading from a destroyed widget would raise a Tcl error inside
  // the wait.
  EXPECT_TRUE(bekle([&] { return a->adres_lbl.winfo_exists() && a->adres_lbl.komut("get", {"1.0", "end-1c"}).metin() != "Hesaplanıyor…"; }));
  // Kök paylaşımlar seçilir: alt klasörlü adres gösterilmez.
  EXPECT_EQ(a->adres_lbl.komut("get", {"1.0", "end-1c"}).metin(),
            "//ECZANE-PC/Morvadelin\n//10.0.0.5/Morvadelin\n//192.168.1.20/Morvadelin");
  auto bes = dort;
  // The addresses the popup shows on separate lines become one line here, parted by two spaces.
  bes.push_back(
      "Yan bilgisayarlara girilecek adres: //ECZANE-PC/Morvadelin  //10.0.0.5/Morvadelin  //192.168.1.20/Morvadelin");
  EXPECT_EQ(kopyala(*a), bes);

  // İkinci tıklama kapatır, üçüncüsü yeniden açar; Escape kapatır.
  ozet->ac_kapat(btn);
  EXPECT_FALSE(ozet->acik());
  EXPECT_FALSE(a->bal.winfo_exists());
  ozet->ac_kapat(btn);
  auto b = ozet->acik();
  ASSERT_TRUE(b);
  // Each opening builds a new window with a new path, so widgets from an earlier opening must not
  // be reused.
  EXPECT_NE(b->bal.yol(), a->bal.yol());
  y->cagir({"event", "generate", b->bal.yol(), "<KeyPress-Escape>"});
  y->guncelle();
  EXPECT_FALSE(ozet->acik());
  EXPECT_FALSE(b->bal.winfo_exists());

  // Odak başka pencereye geçince kapanır.
  ayar({{"kapanis_saati", " 19:00 "}, {"yazici_adi", "fis-80"}});
  // The same object now shows settings changed after it was built, so they are read at each
  // opening. The closing time loses its blanks.
  ozet->ac_kapat(btn);
  auto c = ozet->acik();
  ASSERT_TRUE(c);
  const auto satirlar = kopyala(*c);
  ASSERT_GE(satirlar.size(), 2u);
  EXPECT_EQ(satirlar[0], "Kapanış saati: 19:00");
  EXPECT_EQ(satirlar[1], "Yazıcı: fis-80");
  y->guncelle();
  // focus_force takes the focus even when the window system has not given it to this application;
  // leaving the popup is what closes it.
  btn.focus_force();
  EXPECT_TRUE(bekle([&] { return !c->bal.winfo_exists(); }));
  EXPECT_FALSE(ozet->acik());
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Pencere yöneticisi altında: özet klavyeyi zorla alır; Escape ile kapanınca klavye, altındaki
// sayfanın listesine döner ve ok tuşları yine ona gider.
class OzetOdakTest : public OzetTest {
 protected:
  // Focus moving between windows is settled with the window manager, so this class asks the
  // fixture for one, while the other summary tests run with the default.
  bool pencere_yoneticisi_gerekli() const override { return true; }
};

TEST_F(OzetOdakTest, EscapeIleKapananOzetKlavyeyiListeyeGeriVerir) {
  int asagi = 0;
  const tk::Widget liste = asagi_sayan_liste(ust, asagi);
  auto odak = [&] { return y->cagir({"focus"}).metin(); };
  // The list must really hold the keyboard before the popup opens, or its return afterwards would
  // prove nothing.
  ASSERT_TRUE(odak_alana_dek(liste));
  ozet->ac_kapat(btn);
  auto a = ozet->acik();
  ASSERT_TRUE(a);
  // Wait until the popup has the keyboard; an Escape sent earlier would leave nothing to give
  // back.
  ASSERT_TRUE(bekle([&] { return odak() == a->bal.yol(); }));
  y->cagir({"event", "generate", a->bal.yol(), "<KeyPress-Escape>"});
  y->guncelle();
  ASSERT_FALSE(ozet->acik());
  EXPECT_TRUE(bekle([&] { return odak() == liste.yol(); }));
  // Tuş olayı odaktaki öğeye gider: odak kimsede kalsaydı hiçbir yere ulaşmazdı.
  y->cagir({"event", "generate", ust.yol(), "<KeyPress-Down>"});
  y->guncelle();
  // Exactly one press counted: the event was sent to the window, and Tk passed it on to the widget
  // with the focus.
  EXPECT_EQ(asagi, 1);
  EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// Üst çubuğun ⓘ düğmesi kabuğun eylemine gider; uygulama eylemi özete bağlar.
TEST_F(OzetTest, UstCubukDugmesiKabukEylemiyleAcarKapatir) {
  // The action reads ozet_btn when it runs, not when it is bound, so replacing the button on the
  // next line still takes effect.
  ap->eylem_bagla(shell::KabukEylemi::AyarOzeti, [this] { ozet->ac_kapat(ap->ust_cubuk().ozet_btn); });
  ap->ust_cubuk().ozet_btn = btn;
  ap->ust_cubuk().ayar_ozeti_ac();
  auto a = ozet->acik();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->btn, btn);
  // The same path closes the popup, because the action calls ac_kapat, which switches between the
  // two states.
  ap->ust_cubuk().ayar_ozeti_ac();
  EXPECT_FALSE(ozet->acik());
}

// Üç sekme ve özet iki temada (göz için): görüntüler test çıktı klasörüne.
TEST_F(SekmelerTest, SekmelerinVeOzetinGoruntusu) {
  ag->sonuc = {{"//10.0.0.5/Morvadelin", "//192.168.1.20/Morvadelin"}, true};
  // The root window must be on the screen, or there would be nothing to capture.
  y->cagir({"wm", "deiconify", "."});
  for (const char* tema : {"acik", "koyu"}) {
    auto s = temada_ac(tema);
    ASSERT_TRUE(s);
    for (const char* sekme : {"Askı Yerleri", "Sürüm", "Ortak Klasör"}) {
      s->sekme_sec(sekme);
      y->guncelle();
      // Three rows are the machine name and the two IPs. Waiting for them keeps "Hesaplanıyor…"
      // out of the picture.
      if (std::string(sekme) == "Ortak Klasör") bekle([&] { return adres_satirlari(*s).size() == 3; });
      ekran_goruntusu(std::string("ayarlar_") + tema + "_" + sekme);
    }
    // Declared after the page and so destroyed before it, since the popup is placed by a widget of
    // that page.
    AyarOzeti oz(*y, depo_ayarlari, ag->kaynak());
    oz.ac_kapat(s->dugme_serit);
    auto a = oz.acik();
    ASSERT_TRUE(a);
    bekle([&] { return a->adres_lbl.winfo_exists() && a->adres_lbl.komut("get", {"1.0", "end-1c"}).metin() != "Hesaplanıyor…"; });
    ekran_goruntusu(std::string("ozet_") + tema);
    // The second call closes the popup, so the next theme starts without the old one on the
    // screen.
    oz.ac_kapat(s->dugme_serit);
  }
}

}  // namespace
}  // namespace morvadelin::settings::test
