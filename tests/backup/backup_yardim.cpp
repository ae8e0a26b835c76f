#include "backup/backup_yardim.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/saat.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/goc.h"
#include "data/sema_gunlugu.h"

namespace morvadelin::backup::test {

namespace fs = std::filesystem;

void SahteHizmetler::sonra(int ms, std::function<void()> fn) {
  std::lock_guard k(m_);
  kurulan_.emplace_back(ms, std::move(fn));
}

void SahteHizmetler::gonder(std::function<void()> fn) {
  std::lock_guard k(m_);
  gonderilen_.push_back(std::move(fn));
}

void SahteHizmetler::isle() {
  for (;;) {
    std::vector<std::function<void()>> v;
    {
      std::lock_guard k(m_);
      v.swap(gonderilen_);
    }
    if (v.empty()) return;
    for (auto& fn : v) fn();
  }
}

std::vector<std::pair<int, std::function<void()>>> SahteHizmetler::kurulanlar() {
  std::lock_guard k(m_);
  return kurulan_;
}

void YedekTest::SetUp() {
  klasor = std::make_unique<morvadelin::test::GeciciKlasor>();
  fs::create_directories(veri());
  ortam.yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", veri());
  ortam.gunluk(veri() / "morvadelin.log");
  ortam.depo(std::make_shared<data::VeritabaniAyarDeposu>());
  data::program_surumu_kur("9.9.9");
  data::db_hazirla();
  data::Baglanti con = data::Baglanti::ac(db());
  con.calistir("INSERT INTO hastalar(ad_soyad) VALUES ('Zeynep Çelik'), ('Ömer Şahin')");
  con.commit();
}

void YedekTest::TearDown() {
  for (auto& t : isler)
    if (t.joinable()) t.join();
  ortam.geri_al();
  klasor.reset();
}

fs::path YedekTest::db() const { return core::yollar().DB_YOLU; }
fs::path YedekTest::yedek_klasoru() const { return core::yollar().YEDEK_KLASOR; }
std::string YedekTest::gunluk() const { return dosya_oku(veri() / "morvadelin.log"); }

void YedekTest::ikinci_hedef(const fs::path& yol) const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["yedek_klasor_2"] = yol.string();
  dosya_yaz(veri() / "ayarlar.json", j.dump());
}

void YedekTest::saat(const core::Zaman& z) {
  std::tm t{};
  t.tm_year = z.yil - 1900;
  t.tm_mon = z.ay - 1;
  t.tm_mday = z.gun;
  t.tm_hour = z.saat;
  t.tm_min = z.dakika;
  t.tm_sec = z.saniye;
  t.tm_isdst = -1;
  const auto an = std::chrono::system_clock::from_time_t(std::mktime(&t));
  ortam.saat({}, [an] { return an; });
}

data::Deger YedekTest::deger(data::Sql sql, const fs::path& dosya) {
  data::Baglanti con = data::Baglanti::ac(dosya.empty() ? db() : dosya);
  auto r = con.tek(sql);
  return r ? (*r)[0] : data::Deger();
}

YedekAyari YedekTest::ayar() {
  YedekAyari a;
  a.is_baslat = [this](std::function<void()> fn) { isler.emplace_back(std::move(fn)); };
  return a;
}

LogFn YedekTest::satir_topla() {
  return [this](const std::string& m, const std::string& r) { satirlar.emplace_back(m, r); };
}

std::vector<std::string> adlar(const fs::path& klasor) {
  std::vector<std::string> v;
  std::error_code ec;
  for (const auto& g : fs::directory_iterator(klasor, ec)) v.push_back(g.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

std::string dosya_oku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void dosya_yaz(const fs::path& yol, const std::string& icerik) {
  std::ofstream f(yol, std::ios::binary | std::ios::trunc);
  f << icerik;
}

void dizini_boz(const fs::path& db) {
  int kok = 0, sayfa = 0;
  {
    data::Baglanti con = data::Baglanti::ac(db);
    con.betik_calistir(
        "CREATE TABLE t(a TEXT); CREATE INDEX t_a ON t(a); "
        "INSERT INTO t VALUES ('bozulacak-deger-1'), ('bozulacak-deger-2');");
    kok = static_cast<int>(con.tek("SELECT rootpage FROM sqlite_master WHERE name = 't_a'")->degerler()[0].tam());
    sayfa = static_cast<int>(con.tek("PRAGMA page_size")->degerler()[0].tam());
  }
  std::string d = dosya_oku(db);
  const std::size_t bas = static_cast<std::size_t>(kok - 1) * static_cast<std::size_t>(sayfa);
  const std::size_t yer = d.find("bozulacak-deger-1", bas);
  ASSERT_NE(yer, std::string::npos);
  ASSERT_LT(yer, bas + static_cast<std::size_t>(sayfa));
  d[yer] = 'X';
  dosya_yaz(db, d);
}

OkumaKilidi::OkumaKilidi(const fs::path& db) {
  int boru[2];
  if (::pipe(boru) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    ::close(boru[0]);
    try {
      data::Baglanti con = data::Baglanti::ac(db, 60000);
      con.elle_kip(true);
      con.calistir("BEGIN");
      (void)con.tek("SELECT COUNT(*) FROM sqlite_master");
      (void)!::write(boru[1], "h", 1);
      for (;;) ::pause();
    } catch (...) {
    }
    ::_exit(1);
  }
  ::close(boru[1]);
  char c;
  const bool hazir = ::read(boru[0], &c, 1) == 1;
  ::close(boru[0]);
  if (!hazir) throw std::runtime_error("ikinci süreç hazırlanamadı");
}

OkumaKilidi::~OkumaKilidi() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int durum = 0;
  ::waitpid(pid_, &durum, 0);
}

}  // namespace morvadelin::backup::test
