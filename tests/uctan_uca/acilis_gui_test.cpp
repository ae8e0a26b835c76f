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

// Ekranın kurulmasını beklemenin dışarıdan görülen bir işareti yok: kısa bir süre tanınır.
void bekle(std::chrono::milliseconds ms = 900ms) { std::this_thread::sleep_for(ms); }

std::optional<nlohmann::ordered_json> kullanicilar(const fs::path& db) {
  if (!fs::exists(db)) return std::nullopt;
  data::Baglanti con = data::db_baglan(db);
  auto s = con.tek("SELECT deger FROM ayarlar WHERE anahtar = ?", {"kullanicilar"});
  if (!s) return std::nullopt;
  return core::ayar_degeri_coz(s->degerler()[0].metin());
}

std::string xdotool(const std::vector<std::string>& arg) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), arg.begin(), arg.end());
  return platform::program_ciktisi(argv, 5s).value_or("");
}

// Pencerenin iç alanının boyu (pencere yöneticisinin çerçevesi hariç).
std::optional<std::pair<int, int>> pencere_alani(const std::string& pencere) {
  const auto c = platform::program_ciktisi({"xdotool", "getwindowgeometry", "--shell", pencere}, 5s);
  if (!c) return std::nullopt;
  int g = -1, y = -1;
  std::istringstream s(*c);
  for (std::string satir; std::getline(s, satir);) {
    if (satir.rfind("WIDTH=", 0) == 0) g = std::stoi(satir.substr(6));
    if (satir.rfind("HEIGHT=", 0) == 0) y = std::stoi(satir.substr(7));
  }
  if (g <= 0 || y <= 0) return std::nullopt;
  return std::pair{g, y};
}

// Sihirbazın alanları, odak sırasıyla.
enum Alan { EczaneAdi, Gln, Cep, Sabit, EczaciAd, Kullanici, Sifre, Sifre2 };

class Sihirbaz {
 public:
  explicit Sihirbaz(CalisanProgram& p) : p_(p) {}
  void yaz(Alan a, const std::string& metin) {
    git(a);
    p_.tus("ctrl+slash");
    p_.tus("BackSpace");
    if (!metin.empty()) p_.yaz(metin);
  }
  void tamamla() {
    p_.tus("Return");
    bekle(400ms);
  }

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
  int simdi_ = EczaneAdi;  // açılışta odak ilk alanda
};

TEST(Acilis, IlkAcilistanGiriseKadar) {
  OzelEkran ekran(/*pencere_yoneticisi=*/true, 1920, 1080);
  ASSERT_TRUE(ekran.hazir()) << "Xvfb başlatılamadı";
  CalisanProgram program;
  const fs::path db = program.klasor() / "program" / "morvadelin.db";
  auto pencere = program.pencere_bekle("^Morvadelin", 20s);
  ASSERT_TRUE(pencere) << program.cikti();
  bekle();
  EXPECT_FALSE(fs::exists(db)) << "veri yeri seçilmeden veritabanı kurulmamalı";
  program.ekran_goruntusu("acilis_1_veri_yeri");

  // "Bu bilgisayarda" seçili gelir; odak kartta, ilk Tab "Devam"a gider.
  program.tus("Tab");
  program.tus("space");
  bekle(1500ms);
  EXPECT_TRUE(fs::exists(db));
  program.ekran_goruntusu("acilis_2_onay");

  // Hiçbir kutu işaretsizken devam: uyarı çıkar, ilerlenmez.
  program.tus("Tab");
  program.tus("space");
  bekle(300ms);
  program.ekran_goruntusu("acilis_3_onay_uyari");
  // Her belgede "Görüntüle"den sonra işaret kutusu gelir.
  for (int i = 0; i < 3; ++i) {
    program.tus("Tab");
    program.tus("Tab");
    program.tus("space");
  }
  for (int i = 0; i < 6; ++i) program.tus("shift+Tab");
  program.tus("space");
  bekle(1200ms);
  program.ekran_goruntusu("acilis_4_sihirbaz");

  Sihirbaz s(program);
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
  s.tamamla();
  bekle(1500ms);
  program.ekran_goruntusu("acilis_12_hos_geldiniz");
  const auto liste = kullanicilar(db);
  ASSERT_TRUE(liste && liste->is_array()) << program.cikti();
  ASSERT_EQ(liste->size(), 1u);
  const auto k = core::kullanici_oku((*liste)[0]);
  EXPECT_EQ(k.kullanici, "ayse");
  EXPECT_EQ(k.ad, "Ayse Yilmaz");
  EXPECT_TRUE(k.yonetici);
  EXPECT_TRUE(users::sifre_dogru("gizli1", k.tuz, k.sifre_hash));

  program.tus("Tab");
  program.tus("space");
  bekle(1200ms);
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
  bekle();
  program.ekran_goruntusu("acilis_14_ana_pencere");

  // Girişin kurduğu not denetimi: hatırlatma penceresi üstte açılır, not işaretlenir; "✓  Tamam"
  // (düğme satırının solunda) kapatır.
  const std::string not_basligi = "Not Hat.+rlatmas";
  const auto not_penceresi = program.pencere_bekle(not_basligi, 60s);
  ASSERT_TRUE(not_penceresi) << "not hatırlatması açılmadı\n" << program.cikti();
  bekle();
  program.ekran_goruntusu("acilis_14b_not_hatirlatmasi");
  {
    data::Baglanti con = data::db_baglan(db);
    EXPECT_EQ(con.tek("SELECT hatirlatildi FROM notlar WHERE baslik='Depo'")->operator[](0).tam(), 1);
  }
  program.tikla(*not_penceresi, 60, 267);
  bool kapandi = false;
  for (int i = 0; i < 100 && !kapandi; ++i) {
    kapandi = xdotool({"search", "--onlyvisible", "--pid", std::to_string(program.pid()), "--name", not_basligi}).empty();
    if (!kapandi) bekle(50ms);
  }
  EXPECT_TRUE(kapandi) << "Tamam not hatırlatmasını kapatmadı";

  // Üst çubuğun tema anahtarı (askı sayfasında sekme satırının sağ ucunda): koyu tema yerel ayara
  // yazılır, sayfa yerinde kalır.
  const fs::path yerel_dosya = program.klasor() / "program" / "ayarlar.json";
  auto tema = [&] {
    std::ifstream f(yerel_dosya);
    const auto yerel = nlohmann::ordered_json::parse(f, nullptr, false);
    return yerel.is_object() ? yerel.value("tema", "") : std::string();
  };
  program.tikla(*pencere, genislik - 320, 30);
  for (int i = 0; i < 300 && tema() != "koyu"; ++i) bekle(50ms);
  EXPECT_EQ(tema(), "koyu");
  EXPECT_TRUE(program.pencere_bekle(aski, 6s)) << "tema geçişi sayfayı korumadı";
  bekle();
  program.ekran_goruntusu("acilis_15_koyu_tema");

  // "Programı Kapat": ipucu çerçevesiz görünür; tıklayınca süreç kendiliğinden, 0 ile biter.
  xdotool({"mousemove", "--window", *pencere, "112", std::to_string(yukseklik - 68)});
  bekle(600ms);
  program.ekran_goruntusu("acilis_16_kapat_ipucu");
  program.tikla(*pencere, 112, yukseklik - 68);
  for (int i = 0; i < 200 && program.calisiyor_mu(); ++i) bekle(50ms);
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
  bekle();
  xdotool({"windowminimize", "--sync", *pencere});
  bekle(300ms);

  const pid_t ikinci = ilk.yanina_baslat();
  EXPECT_EQ(bitmesini_bekle(ikinci, 20s), std::optional<int>(0));
  bekle(800ms);
  const std::string etkin = xdotool({"getactivewindow"});
  EXPECT_EQ(std::stoul(etkin.empty() ? "0" : etkin), std::stoul(*pencere)) << "ilk pencere öne alınmadı";
  EXPECT_TRUE(ilk.calisiyor_mu());

  // Kilit çekirdekte: süreç nasıl ölürse ölsün bırakılır.
  ::kill(ilk.pid(), SIGKILL);
  for (int i = 0; i < 100 && ilk.calisiyor_mu(); ++i) bekle(50ms);
  const pid_t yeni = ilk.yanina_baslat();
  EXPECT_FALSE(bitmesini_bekle(yeni, 4s)) << "yeni başlangıç ikinci başlangıç sanılıp çıktı";
  ::kill(yeni, SIGTERM);
  EXPECT_EQ(bitmesini_bekle(yeni, 10s), std::optional<int>(0));
}

}  // namespace
}  // namespace morvadelin::test
