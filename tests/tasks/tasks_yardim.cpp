/*
 * Builds a self-contained world for task tests: construction prepares a database and log in a
 * temporary folder, and kur then creates the section object, whose callbacks read the world's
 * current fields. The helpers that insert or read rows open their own connection to the same
 * database file, so what they commit is visible to the object under test, and a lock taken here
 * competes with it for real.
 */
#include "tasks/tasks_yardim.h"

#include <fstream>
#include <stdexcept>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/goc.h"

namespace morvadelin::tasks::test {

namespace fs = std::filesystem;

// The paths must be set before db_hazirla, which takes no argument, and before DB_YOLU is read.
GorevDunyasi::GorevDunyasi() : klasor(std::make_unique<morvadelin::test::GeciciKlasor>()) {
  fs::create_directories(klasor->yol() / "veri");
  core::yollar_kur(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor->yol() / "veri");
  core::gunluk_yolu_ayarla(klasor->yol() / "veri" / "morvadelin.log");
  core::hata_son_an_bosalt();
  data::db_hazirla();
  db = core::yollar().DB_YOLU;
  personel = "Ayşe";
  haklar = {"gorevler"};
  saat(2025, 3, 7, 9, 0);
}

GorevDunyasi::~GorevDunyasi() {
  g.reset();
  kilit_.reset();
}

void GorevDunyasi::kur(tk::Yorumlayici* y) {
  GorevKaynaklari k;
  // These lambdas capture this, so changing an or kullanicilar after kur takes effect at the next
  // call, while ayni_parcacikta is copied here.
  k.baglan = [this] { return baglan(); };
  k.saat = [this] { return an; };
  k.kullanicilar = [this] { return kullanicilar; };
  k.ayni_parcacikta = ayni_parcacikta;
  g = std::make_unique<Gorevler>(h.hizmetler(), y, std::move(k));
  g->rozet_bagla([this] { ++rozet; });
  g->saat_notu_bagla([this] {
    ++saat_notu;
    if (saat_notu_atar) throw std::runtime_error("saat notu bozuk");
  });
  g->sayfa_bagla([this] { ++sayfa; });
}

void GorevDunyasi::yollari_kur(morvadelin::test::Ortam& ortam) const {
  ortam.yollar(fs::path(MORVADELIN_KAYNAK_DIR) / "resources", klasor->yol() / "veri")
      .gunluk(klasor->yol() / "veri" / "morvadelin.log");
}

void GorevDunyasi::saat(int yil, int ay, int gun, int sa, int dk, int sn, int ms) {
  an = ani(core::Zaman{yil, ay, gun, sa, dk, sn}) + std::chrono::milliseconds(ms);
}

data::Baglanti GorevDunyasi::baglan() const { return data::Baglanti::ac(db, kilit_bekleme_ms); }

void GorevDunyasi::kilitle(bool okumaya_da) {
  kilit_.emplace(data::Baglanti::ac(db));
  if (okumaya_da)
    kilit_->calistir("BEGIN EXCLUSIVE");
  else
    kilit_->calistir("BEGIN IMMEDIATE");
}

void GorevDunyasi::kilit_birak() { kilit_.reset(); }

data::Deger GorevDunyasi::deger(data::Sql sql, const data::Degerler& p) const {
  auto con = data::Baglanti::ac(db);
  auto s = con.tek(sql, p);
  // No row gives a default Deger; otherwise just the first column is returned.
  return s ? (*s)[0] : data::Deger();
}

std::int64_t GorevDunyasi::gorev_ekle(const std::string& baslik, const std::string& kisi, const std::string& tekrar,
                                      const std::string& sa) {
  auto con = data::Baglanti::ac(db);
  con.calistir("INSERT INTO gorevler(baslik, personel, tekrar, saat, aktif) VALUES (?,?,?,?,1)",
               {baslik, kisi, tekrar, sa});
  const auto id = con.son_satir_no();
  con.commit();
  return id;
}

std::int64_t GorevDunyasi::not_ekle(const std::string& icerik, const std::string& hz, const std::string& baslik,
                                    const std::string& renk) {
  auto con = data::Baglanti::ac(db);
  con.calistir("INSERT INTO notlar(baslik, icerik, renk, hatirlat_zaman) VALUES (?,?,?,?)",
               {baslik.empty() ? data::Deger() : data::Deger(baslik), icerik, renk, hz});
  const auto id = con.son_satir_no();
  con.commit();
  return id;
}

std::vector<std::string> GorevDunyasi::gunluk() const {
  std::vector<std::string> r;
  std::ifstream f(core::gunluk_yolu());
  for (std::string s; std::getline(f, s);) r.push_back(s);
  return r;
}

void GorevDunyasi::sifirlari_calistir() {
  // The index stays put after an erase because the next job slides into slot i: with delays 0,
  // 500, 0 the first and third run and 500 remains.
  for (std::size_t i = 0; i < zamanlama.kurulan.size();) {
    if (zamanlama.kurulan[i].ms != 0) {
      ++i;
      continue;
    }
    // The job leaves the vector before it runs, since it may add to kurulan and move the elements;
    // a 0 ms job it appends runs in this same pass.
    auto fn = std::move(zamanlama.kurulan[i].fn);
    zamanlama.kurulan.erase(zamanlama.kurulan.begin() + static_cast<std::ptrdiff_t>(i));
    fn();
  }
}

}  // namespace morvadelin::tasks::test
