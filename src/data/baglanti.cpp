#include "data/baglanti.h"

#include <algorithm>

#include "core/hatalar.h"
#include "core/yollar.h"
#include "platform/sistem.h"

namespace morvadelin::data {

namespace {

Baglanti baglan(const std::filesystem::path& yol, bool bekler) {
  const std::filesystem::path dosya = yol.empty() ? core::yollar().DB_YOLU : yol;
  // Bağlı olmayan paylaşımın adresi yerel yol diye açılmaz: Linux "//ADRES/pay" yolunu "/ADRES/pay"
  // okur, orada başka bir veritabanı bulur ya da yenisini kurardı.
  if (platform::paylasim_adresi_mi(dosya.native()))
    throw core::DosyaBulunamadi("Paylaşım bu bilgisayara bağlı değil: " + dosya.parent_path().string());
  // Açılıştaki 30 sn'lik bekleme hemen ardından 15000 ms ile değiştirilir; geçerli olan budur.
  Baglanti con = Baglanti::ac(dosya, bekler ? 30000 : 0);
  if (bekler) con.calistir("PRAGMA busy_timeout=15000");
  if (core::yollar().AG_UZERINDE) {
    con.calistir("PRAGMA synchronous=FULL");
  } else {
    con.calistir("PRAGMA synchronous=NORMAL");
  }
  con.calistir("PRAGMA foreign_keys=ON");
  return con;
}

}  // namespace

Baglanti db_baglan(const std::filesystem::path& yol) { return baglan(yol, true); }

Baglanti db_baglan_beklemeden(const std::filesystem::path& yol) { return baglan(yol, false); }

std::set<std::string> kolonlar(Baglanti& con, Ad tablo) {
  std::set<std::string> k;
  try {
    for (const auto& s : con.calistir("PRAGMA table_info(" + tablo + Sql(")"))) k.insert(s[1].metin());
  } catch (const std::exception&) {
    return {};
  }
  return k;
}

void kolon_ekle(Baglanti& con, Ad tablo, Ad kolon, Sql tanim) {
  const auto k = kolonlar(con, tablo);
  if (k.empty() || k.count(std::string(kolon.metin()))) return;
  con.calistir("ALTER TABLE " + tablo + Sql(" ADD COLUMN ") + kolon + Sql(" ") + tanim);
}

std::vector<std::string> temel_sema_eksik(Baglanti& con) {
  std::vector<std::string> adlar;
  try {
    for (const auto& s : con.calistir("SELECT name FROM sqlite_master WHERE type='table'")) {
      adlar.push_back(s[0].metin());
    }
  } catch (const std::exception&) {
    std::vector<std::string> hepsi;
    for (Ad t : TEMEL_TABLOLAR) hepsi.emplace_back(t.metin());
    return hepsi;
  }
  std::vector<std::string> eksik;
  for (Ad t : TEMEL_TABLOLAR) {
    if (std::find(adlar.begin(), adlar.end(), t.metin()) == adlar.end()) eksik.emplace_back(t.metin());
  }
  return eksik;
}

}  // namespace morvadelin::data
