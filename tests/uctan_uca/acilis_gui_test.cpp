// İlk açılışın bütün yolu gerçek programla: veri yeri, yasal onay, kurulum sihirbazı (hatalı
// girdiler dahil), hoş geldiniz, giriş; ardından veritabanındaki tek yönetici, yöneticinin girişiyle
// menülü ana pencere, girişin kurduğu not hatırlatması, üst çubuktan koyu tema ve "Programı Kapat"
// ile çıkış kodu 0. Tek örnek: ikinci başlangıç ilkini öne alıp çıkar; ilki SIGKILL ile ölünce yeni
// başlangıç yine ilk başlangıçtır.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "users/kullanici.h"
#include "core/ayar.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "destek/ekran.h"
#include "destek/uctan_uca.h"
#include "platform/sistem.h"

namespace morvadelin::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Bir kartın içindeki ekran değişimleri için cömert süre: yüklü makinede de yeter.
constexpr auto EKRAN_SURESI = 30s;
// Ana pencerenin saati saniyeyi gösterir: bir dakikalık değişimi ~450 piksel. Girişten sonraki adımlar
// (sayfa, not penceresi, tema, ipucu) binlerce pikseli değiştirir.
constexpr long SAATLI_FARK = 1000;
// Bir kartın yerine başkası geldi: on binlerce piksel. "Devam"ın odak çerçevesi ve basılışı da birkaç
// yüz pikseli değiştirir; kart kurulmadan basılan tuşlar eski karta gider.
constexpr long KART_FARKI = 20000;

// Veritabanının ayarlar tablosundaki bir değer; dosya ya da satır yoksa (program o an yazıyorsa da) boş.
std::optional<nlohmann::ordered_json> ayar_satiri(const fs::path& db, const std::string& anahtar) {
  if (!fs::exists(db)) return std::nullopt;
  try {
    data::Baglanti con = data::db_baglan(db);
    auto s = con.tek("SELECT deger FROM ayarlar WHERE anahtar = ?", {anahtar});
    if (!s) return std::nullopt;
    return core::ayar_degeri_coz(s->degerler()[0].metin());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
std::optional<nlohmann::ordered_json> kullanicilar(const fs::path& db) { return ayar_satiri(db, "kullanicilar"); }

// Bu bilgisayarın ayar dosyasındaki bir anahtarın metni; yoksa "".
std::string yerel_ayar(const fs::path& dosya, const std::string& anahtar) {
  std::ifstream f(dosya);
  const auto yerel = nlohmann::ordered_json::parse(f, nullptr, false);
  if (!yerel.is_object()) return "";
  const auto it = yerel.find(anahtar);
  return it != yerel.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string xdotool(const std::vector<std::string>& arg) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), arg.begin(), arg.end());
  return platform::program_ciktisi(argv, 5s).value_or("");
}

// Sihirbazın alanları, odak sırasıyla.
enum Alan { EczaneAdi, Gln, Cep, Sabit, EczaciAd, Kullanici, Sifre, Sifre2 };

class Sihirbaz {
 public:
  explicit Sihirbaz(CalisanProgram& p, std::optional<Goruntu> ekran) : p_(p), ekran_(std::move(ekran)) {}
  void yaz(Alan a, const std::string& metin) {
    git(a);
    p_.tus("ctrl+slash");
    p_.tus("BackSpace");
    if (!metin.empty()) p_.yaz(metin);
  }
  // Yazılanlar çizildikten sonra Return; önce adımın yazdığı iz (varsa), sonra sihirbaz yeni uyarısını
  // (ya da sonraki kartı) çizene dek beklenir.
  void tamamla(const std::function<bool()>& iz = {}) {
    const auto yazilmis = ekran_durulsun(std::nullopt, EKRAN_SURESI);
    ASSERT_TRUE(yazilmis) << "ekran durulmadı";
    p_.tus("Return");
    if (iz) {
      EXPECT_TRUE(kosul_bekle(iz, 20s)) << p_.cikti();
    }
    ekran_ = ekran_durulsun(yazilmis, EKRAN_SURESI);
    ASSERT_TRUE(ekran_) << "Return ekranı değiştirmedi\n" << p_.cikti();
  }
  const std::optional<Goruntu>& ekran() const { return ekran_; }

 private:
  void git(Alan a) {
    while (simdi_ < a) {
      p_.tus("Tab");
      ++simdi_;
    }
    while (simdi_ > a) {
      p_.tus("shift+Tab");
      --simdi_;
    }
  }
  CalisanProgram& p_;
  std::optional<Goruntu> ekran_;
  int simdi_ = EczaneAdi;  // açılışta odak ilk alanda
};

TEST(Acilis, IlkAcilistanGiriseKadar) {
  OzelEkran ekran(/*pencere_yoneticisi=*/true, 1920, 1080);
  ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
  const auto bos_masaustu = goruntu_al();
  ASSERT_TRUE(bos_masaustu) << "ekran görüntüsü alınamadı";
  CalisanProgram program;
  const fs::path db = program.klasor() / "program" / "morvadelin.db";
  auto pencere = program.pencere_bekle("^Morvadelin", 20s);
  ASSERT_TRUE(pencere) << program.cikti();
  auto gorunen = ekran_durulsun(bos_masaustu, EKRAN_SURESI);
  ASSERT_TRUE(gorunen) << "veri yeri kartı çizilmedi";
  EXPECT_FALSE(fs::exists(db)) << "veri yeri seçilmeden veritabanı kurulmamalı";
  program.ekran_goruntusu("acilis_1_veri_yeri");

  // "Bu bilgisayarda" seçili gelir; kart açılınca odak varsayılan düğmesi "Devam"dadır.
  program.tus("space");
  EXPECT_TRUE(kosul_bekle([&] { return fs::exists(db); }, 20s));
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, KART_FARKI);
  ASSERT_TRUE(gorunen) << "onay kartı çizilmedi\n" << program.cikti();
  program.ekran_goruntusu("acilis_2_onay");

  // Hiçbir kutu işaretsizken devam: uyarı çıkar, ilerlenmez. Odak kart açılınca "Okudum, devam et"te.
  program.tus("space");
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI);
  ASSERT_TRUE(gorunen) << "onay uyarısı çizilmedi";
  program.ekran_goruntusu("acilis_3_onay_uyari");
  // Her belgede "Görüntüle"den sonra işaret kutusu gelir.
  for (int i = 0; i < 3; ++i) {
    program.tus("Tab");
    program.tus("Tab");
    program.tus("space");
  }
  for (int i = 0; i < 6; ++i) program.tus("shift+Tab");
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI);  // üç işaret
  ASSERT_TRUE(gorunen) << "onay kutuları işaretlenmedi";
  program.tus("space");
  EXPECT_TRUE(kosul_bekle([&] { return ayar_satiri(db, "yasal_onay").has_value(); }, 20s))
      << "onay kaydı yazılmadı\n" << program.cikti();
  // Sihirbaz onay kartının yerine gelir: "Devam"ın basılışı da ekranı değiştirir, sihirbaz kurulmadan
  // yazılan alanlar eski karta giderdi.
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, KART_FARKI);
  ASSERT_TRUE(gorunen) << "kurulum sihirbazı çizilmedi";
  program.ekran_goruntusu("acilis_4_sihirbaz");

  Sihirbaz s(program, gorunen);
  s.yaz(EczaneAdi, "Deniz");
  s.yaz(Gln, "8680000000017");
  s.yaz(Cep, "0505");  // baştaki 0 rakam kuralından geçer, denetimden geçmez
  s.tamamla();
  program.ekran_goruntusu("acilis_5_cep_hatasi");
  s.yaz(Cep, "5051234567");
  s.yaz(Sabit, "1234567890");
  s.tamamla();
  program.ekran_goruntusu("acilis_6_sabit_hatasi");
  s.yaz(Cep, "");
  s.yaz(Sabit, "");
  s.tamamla();
  program.ekran_goruntusu("acilis_7_telefon_yok");
  s.yaz(Cep, "5a05x1234567");  // harfler reddedilir: 5051234567 kalır
  s.tamamla();
  program.ekran_goruntusu("acilis_8_eczaci_bos");
  s.yaz(EczaciAd, "Ayse Yilmaz");
  s.tamamla();
  program.ekran_goruntusu("acilis_9_kullanici_bos");
  s.yaz(Kullanici, "ayse");
  s.yaz(Sifre, "abc");
  s.yaz(Sifre2, "abc");
  s.tamamla();
  program.ekran_goruntusu("acilis_10_kisa_sifre");
  s.yaz(Sifre, "gizli1");
  s.yaz(Sifre2, "gizli2");
  s.tamamla();
  program.ekran_goruntusu("acilis_11_sifreler_farkli");
  EXPECT_FALSE(kullanicilar(db)) << "hatalı girdide hiçbir hesap yazılmamalı";

  s.yaz(Sifre2, "gizli1");
  // Hesap yazıldıktan sonra hoş geldiniz kartı çizilir.
  s.tamamla([&] { return kullanicilar(db).has_value(); });
  gorunen = s.ekran();
  program.ekran_goruntusu("acilis_12_hos_geldiniz");
  const auto liste = kullanicilar(db);
  ASSERT_TRUE(liste && liste->is_array()) << program.cikti();
  ASSERT_EQ(liste->size(), 1u);
  const auto k = core::kullanici_oku((*liste)[0]);
  EXPECT_EQ(k.kullanici, "ayse");
  EXPECT_EQ(k.ad, "Ayse Yilmaz");
  EXPECT_TRUE(k.yonetici);
  EXPECT_TRUE(users::sifre_dogru("gizli1", k.tuz, k.sifre_hash));

  // Odak kart açılınca "Başlayalım"da.
  program.tus("space");
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, KART_FARKI);
  ASSERT_TRUE(gorunen) << "giriş kartı çizilmedi";
  program.ekran_goruntusu("acilis_13_giris");
  EXPECT_TRUE(program.calisiyor_mu());

  // Saati şimdi gelmiş bir not: girişten 35 sn sonraki ilk not denetimi onu hatırlatır.
  {
    data::Baglanti con = data::db_baglan(db);
    con.calistir("INSERT INTO notlar(baslik, icerik, renk, hatirlat_zaman) VALUES ('Depo', 'Depoyu ara', 'sari', ?)",
                 {core::zaman_simdi()});
    con.commit();
  }

  // Giriş: ana pencere menüsüyle açılır. Sol menü düz piksel boylarıyla kurulur: "Askıdakiler"
  // üstten, araçlar alttan sabit uzaklıkta. Menü görünene dek tıklama boş zemine düşer; sayfanın
  // başlığı gelene dek yinelenir. xdotool başlığı yerel kodlamayla okur: Türkçe harflerin yerinde
  // herhangi bir şey olabilir.
  program.yaz("gizli1");
  program.tus("Return");
  const fs::path yerel_dosya = program.klasor() / "program" / "ayarlar.json";
  EXPECT_TRUE(kosul_bekle([&] { return yerel_ayar(yerel_dosya, "son_kullanici") == "ayse"; }, 30s))
      << "giriş son kullanıcıyı yazmadı\n" << program.cikti();
  const auto alan = pencere_alani(*pencere);
  ASSERT_TRUE(alan);
  const auto [genislik, yukseklik] = *alan;
  const std::string aski = "^Morvadelin .+ Ask.+ Kay.+tlar";
  bool acildi = false;
  for (int i = 0; i < 15 && !acildi; ++i) {
    program.tikla(*pencere, 80, 444);
    acildi = program.pencere_bekle(aski, 2s).has_value();
  }
  ASSERT_TRUE(acildi) << "girişten sonra menüden sayfa açılmadı\n" << program.cikti();
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, SAATLI_FARK);
  ASSERT_TRUE(gorunen) << "askı sayfası durulmadı";
  program.ekran_goruntusu("acilis_14_ana_pencere");

  // Girişin kurduğu not denetimi: hatırlatma penceresi üstte açılır, not işaretlenir; "✓  Tamam"
  // (düğme satırının solunda) kapatır.
  const std::string not_basligi = "Not Hat.+rlatmas";
  const auto not_penceresi = program.pencere_bekle(not_basligi, 60s);
  ASSERT_TRUE(not_penceresi) << "not hatırlatması açılmadı\n" << program.cikti();
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, SAATLI_FARK);
  ASSERT_TRUE(gorunen) << "not hatırlatması çizilmedi";
  program.ekran_goruntusu("acilis_14b_not_hatirlatmasi");
  {
    data::Baglanti con = data::db_baglan(db);
    EXPECT_EQ(con.tek("SELECT hatirlatildi FROM notlar WHERE baslik='Depo'")->operator[](0).tam(), 1);
  }
  program.tikla(*not_penceresi, 60, 267);
  EXPECT_TRUE(program.pencere_gitsin(not_basligi, 10s)) << "Tamam not hatırlatmasını kapatmadı";
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, SAATLI_FARK);
  ASSERT_TRUE(gorunen) << "not hatırlatması ekrandan gitmedi";

  // Üst çubuğun tema anahtarı (askı sayfasında sekme satırının sağ ucunda): koyu tema yerel ayara
  // yazılır, sayfa yerinde kalır.
  auto tema = [&] { return yerel_ayar(yerel_dosya, "tema"); };
  program.tikla(*pencere, genislik - 320, 30);
  kosul_bekle([&] { return tema() == "koyu"; }, 20s);
  EXPECT_EQ(tema(), "koyu");
  EXPECT_TRUE(program.pencere_bekle(aski, 6s)) << "tema geçişi sayfayı korumadı";
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, SAATLI_FARK);
  ASSERT_TRUE(gorunen) << "koyu tema çizilmedi";
  program.ekran_goruntusu("acilis_15_koyu_tema");

  // "Programı Kapat": ipucu çerçevesiz görünür; tıklayınca süreç kendiliğinden, 0 ile biter.
  xdotool({"mousemove", "--window", *pencere, "112", std::to_string(yukseklik - 68)});
  gorunen = ekran_durulsun(gorunen, EKRAN_SURESI, SAATLI_FARK);
  ASSERT_TRUE(gorunen) << "Programı Kapat ipucu göstermedi";
  program.ekran_goruntusu("acilis_16_kapat_ipucu");
  program.tikla(*pencere, 112, yukseklik - 68);
  kosul_bekle([&] { return !program.calisiyor_mu(); }, 10s);
  EXPECT_FALSE(program.calisiyor_mu()) << "Programı Kapat programı bitirmedi";
  EXPECT_EQ(program.bitir(), 0) << program.cikti();
}

// Süreç biterse çıkış kodu; süre dolarsa boş.
std::optional<int> bitmesini_bekle(pid_t pid, std::chrono::milliseconds sure) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (std::chrono::steady_clock::now() < son) {
    int durum = 0;
    if (::waitpid(pid, &durum, WNOHANG) == pid) return WIFEXITED(durum) ? WEXITSTATUS(durum) : 128 + WTERMSIG(durum);
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

TEST(Acilis, IkinciBaslangicIlkiniOneAlirCokusSonrasiYenidenIlk) {
  OzelEkran ekran(/*pencere_yoneticisi=*/true, 1920, 1080);
  ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
  CalisanProgram ilk;
  auto pencere = ilk.pencere_bekle("^Morvadelin", 20s);
  ASSERT_TRUE(pencere) << ilk.cikti();
  ASSERT_TRUE(ekran_durulsun(std::nullopt, EKRAN_SURESI)) << "ilk pencere durulmadı";
  xdotool({"windowminimize", "--sync", *pencere});
  ASSERT_TRUE(ilk.pencere_gitsin("^Morvadelin", 10s)) << "ilk pencere simge durumuna inmedi";

  const pid_t ikinci = ilk.yanina_baslat();
  EXPECT_EQ(bitmesini_bekle(ikinci, 20s), std::optional<int>(0));
  const auto etkin_pencere = [] {
    const std::string e = xdotool({"getactivewindow"});
    return e.empty() ? "0" : e;
  };
  kosul_bekle([&] { return std::stoul(etkin_pencere()) == std::stoul(*pencere); }, 10s);
  const std::string etkin = etkin_pencere();
  EXPECT_EQ(std::stoul(etkin.empty() ? "0" : etkin), std::stoul(*pencere)) << "ilk pencere öne alınmadı";
  EXPECT_TRUE(ilk.calisiyor_mu());

  // Kilit çekirdekte: süreç nasıl ölürse ölsün bırakılır.
  ::kill(ilk.pid(), SIGKILL);
  kosul_bekle([&] { return !ilk.calisiyor_mu(); }, 5s);
  const pid_t yeni = ilk.yanina_baslat();
  EXPECT_FALSE(bitmesini_bekle(yeni, 4s)) << "yeni başlangıç ikinci başlangıç sanılıp çıktı";
  ::kill(yeni, SIGTERM);
  EXPECT_EQ(bitmesini_bekle(yeni, 10s), std::optional<int>(0));
}

}  // namespace
}  // namespace morvadelin::test
