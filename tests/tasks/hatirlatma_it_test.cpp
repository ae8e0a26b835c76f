// İki program süreci aynı veritabanı dosyasında, her biri kendi sahte zamanlayıcısı ve saatiyle (iki
// terminal gibi): ikisi de notu bir kez hatırlatır ve işaretler; birinde taşınan saat ötekinde de
// yeni saatinde çıkar; aynı görevin iki işareti tek satırdır; kilitli veritabanında işaret burada
// görünür, sonraki yükleme geri alır.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tasks/tasks_yardim.h"

namespace morvadelin::tasks {
namespace {

namespace fs = std::filesystem;
using test::GorevDunyasi;

// Çocuk süreçte çalışır, dönmez: satır satır komut okur, her birine tek satır yanıt yazar.
[[noreturn]] void terminal_rolu(int oku, int yaz, const fs::path& db) {
  morvadelin::test::SahteHizmetler h;
  auto& zamanlama = h.zamanlama;
  std::string& kisi = h.oturum.personel;
  kisi = "Ayşe";
  YerelAn an{};
  GorevKaynaklari k;
  k.baglan = [&] { return data::Baglanti::ac(db, 200); };
  k.saat = [&] { return an; };
  k.ayni_parcacikta = true;
  auto g = std::make_unique<Gorevler>(h.hizmetler(), nullptr, k);
  FILE* girdi = ::fdopen(oku, "r");
  char satir[512];
  while (girdi && std::fgets(satir, sizeof satir, girdi)) {
    std::istringstream s(satir);
    std::string komut, cevap;
    s >> komut;
    try {
      if (komut == "saat") {
        core::Zaman z;
        s >> z.yil >> z.ay >> z.gun >> z.saat >> z.dakika >> z.saniye;
        an = ani(z);
      } else if (komut == "not") {
        // Bu vuruşta açılacak hatırlatmalar: gösterilenlere yeni giren notlar.
        const auto once = g->not_popup_gosterildi();
        g->not_kontrol();
        for (const auto& c : g->not_popup_gosterildi())
          if (!once.contains(c)) cevap += std::to_string(c.first) + " ";
        zamanlama.kurulan.clear();
      } else if (komut == "tasi") {
        // Not düzenleyicisinin kaydı gibi: yeni saat, işaret sıfır, bu bilgisayarda unutulur.
        std::int64_t nid;
        std::string tarih, saat;
        s >> nid >> tarih >> saat;
        auto con = data::Baglanti::ac(db);
        con.calistir("UPDATE notlar SET hatirlat_zaman=?, hatirlatildi=0 WHERE id=?", {tarih + " " + saat, nid});
        con.commit();
        g->not_gosterildi_unut(nid);
      } else if (komut == "yap") {
        std::int64_t gid;
        s >> gid >> kisi;
        cevap = g->gorev_tamamla_yaz(gid, true).ok ? "ok" : "hata";
      } else if (komut == "yukle") {
        cevap = g->gorev_tamamlananlari_yukle() ? "ok" : "hata";
      } else if (komut == "yapildi") {
        for (auto id : g->gorev_yapildi()) cevap += std::to_string(id) + " ";
      } else if (komut == "son") {
        break;
      }
    } catch (const std::exception& e) {
      cevap = std::string("istisna ") + e.what();
    }
    cevap += "\n";
    if (::write(yaz, cevap.data(), cevap.size()) != static_cast<ssize_t>(cevap.size())) break;
  }
  g.reset();
  ::_exit(0);
}

class Terminal {
 public:
  explicit Terminal(const fs::path& db) {
    int gidis[2], donus[2];
    if (::pipe(gidis) != 0 || ::pipe(donus) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(gidis[1]);
      ::close(donus[0]);
      terminal_rolu(gidis[0], donus[1], db);
    }
    ::close(gidis[0]);
    ::close(donus[1]);
    yaz_ = gidis[1];
    oku_ = donus[0];
  }
  ~Terminal() {
    sor("son");
    ::close(yaz_);
    ::close(oku_);
    int durum = 0;
    ::waitpid(pid_, &durum, 0);
  }
  // Komutu gönderir, yanıt satırını (sondaki boşluk ve satır sonu atılmış) bekler.
  std::string sor(const std::string& komut) {
    const std::string s = komut + "\n";
    if (::write(yaz_, s.data(), s.size()) != static_cast<ssize_t>(s.size())) return "yazilamadi";
    std::string cevap;
    char c;
    pollfd p{oku_, POLLIN, 0};
    while (::poll(&p, 1, 30000) > 0 && ::read(oku_, &c, 1) == 1 && c != '\n') cevap += c;
    while (!cevap.empty() && cevap.back() == ' ') cevap.pop_back();
    return cevap;
  }

 private:
  pid_t pid_ = -1;
  int yaz_ = -1, oku_ = -1;
};

TEST(IkiTerminal, NotlarVeIsaretlerBilgisayarlarArasinda) {
  GorevDunyasi d;
  const std::string nid = std::to_string(d.not_ekle("Kasa sayımı", "2025-03-07 10:00"));
  const std::string gid = std::to_string(d.gorev_ekle("Raf", "Ayşe", "gunluk", "09:00"));
  const std::string gid2 = std::to_string(d.gorev_ekle("Vitrin", "Ayşe", "gunluk", "09:00"));
  Terminal a(d.db), b(d.db);
  auto hatirlatildi = [&] { return d.deger("SELECT hatirlatildi FROM notlar WHERE id=?", {nid}).tam(); };
  auto hatirlatildi_sifirla = [&] {
    auto con = d.baglan();
    con.calistir("UPDATE notlar SET hatirlatildi=0");
    con.commit();
  };

  // İkisi de hatırlatır ve ikisi de işaretler (aradaki sıfırlama ikincinin de yazdığını gösterir).
  a.sor("saat 2025 3 7 10 1 0");
  b.sor("saat 2025 3 7 10 1 30");
  EXPECT_EQ(a.sor("not"), nid);
  EXPECT_EQ(hatirlatildi(), 1);
  hatirlatildi_sifirla();
  EXPECT_EQ(b.sor("not"), nid);
  EXPECT_EQ(hatirlatildi(), 1);
  // Her biri bir kez.
  a.sor("saat 2025 3 7 10 2 0");
  b.sor("saat 2025 3 7 10 2 30");
  EXPECT_EQ(a.sor("not"), "");
  EXPECT_EQ(b.sor("not"), "");

  // Birinde taşınan saat: ikisi de yeni saatinde yeniden hatırlatır, öncesinde değil.
  a.sor("tasi " + nid + " 2025-03-07 10:30");
  a.sor("saat 2025 3 7 10 29 59");
  b.sor("saat 2025 3 7 10 29 59");
  EXPECT_EQ(a.sor("not"), "");
  EXPECT_EQ(b.sor("not"), "");
  a.sor("saat 2025 3 7 10 30 0");
  b.sor("saat 2025 3 7 10 31 0");
  EXPECT_EQ(a.sor("not"), nid);
  EXPECT_EQ(b.sor("not"), nid);

  // Aynı görevin iki terminaldeki işareti: tek satır, ikinci kişiyle.
  a.sor("saat 2025 3 7 9 5 0");
  b.sor("saat 2025 3 7 9 6 0");
  EXPECT_EQ(a.sor("yap " + gid + " Ayşe"), "ok");
  EXPECT_EQ(b.sor("yap " + gid + " Mehmet"), "ok");
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM gorev_tamamlanan").tam(), 1);
  EXPECT_EQ(d.deger("SELECT personel || ' ' || zaman FROM gorev_tamamlanan").metin(), "Mehmet 2025-03-07 09:06");

  // Kilitliyken işaret burada görünür; kilit kalkınca sonraki yükleme tablodakini getirir.
  d.kilitle();
  EXPECT_EQ(a.sor("yap " + gid2 + " Ayşe"), "hata");
  EXPECT_EQ(a.sor("yapildi"), gid + " " + gid2);
  d.kilit_birak();
  EXPECT_EQ(a.sor("yukle"), "ok");
  EXPECT_EQ(a.sor("yapildi"), gid);
  EXPECT_EQ(d.deger("SELECT COUNT(*) FROM gorev_tamamlanan WHERE gorev_id=?", {gid2}).tam(), 0);
}

}  // namespace
}  // namespace morvadelin::tasks
