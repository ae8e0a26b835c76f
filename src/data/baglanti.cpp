#include "data/baglanti.h"

#include <algorithm>
#include <mutex>

#include "core/hatalar.h"
#include "core/yollar.h"
#include "data/goc.h"
#include "platform/sistem.h"

namespace morvadelin::data {

namespace {

struct Kapi {
  std::mutex m;
  std::filesystem::path klasor;
  std::string neden;
};
Kapi& kapi() {
  static auto* k = new Kapi;  // süreç sonuna dek: kapanıştaki işçiler yok edilmiş nesneye dokunmasın
  return *k;
}

// Sondaki "/" ve "." parçaları karşılaştırmayı bozmasın.
std::filesystem::path klasor_bicimi(const std::filesystem::path& p) { return (p / "x").lexically_normal().parent_path(); }

Baglanti baglan(const std::filesystem::path& yol, bool bekler) {
  const std::filesystem::path dosya = yol.empty() ? core::yollar().DB_YOLU : yol;
  {
    auto& k = kapi();
    std::lock_guard kilit(k.m);
    if (!k.klasor.empty() && dosya.lexically_normal().parent_path() == k.klasor)
      throw core::DosyaBulunamadi(k.neden.empty() ? "Ortak klasöre şu an ulaşılamıyor: " + k.klasor.string() : k.neden);
  }
  // Bağlı olmayan paylaşımın adresi yerel yol diye açılmaz: Linux "//ADRES/pay" yolunu "/ADRES/pay"
  // okur, orada başka bir veritabanı bulur ya da yenisini kurardı.
  if (platform::paylasim_adresi_mi(dosya.native()))
    throw core::DosyaBulunamadi("Paylaşım bu bilgisayara bağlı değil: " + dosya.parent_path().string());
  // Açılıştaki 30 sn'lik bekleme hemen ardından 15000 ms ile değiştirilir; geçerli olan budur.
  Baglanti con = Baglanti::ac(dosya, bekler ? 30000 : 0);
  if (bekler) con.calistir("PRAGMA busy_timeout=15000");
  // Geri alma günlüğüyle EXTRA: günlük her commit'te diske indirilir ve silinişinden sonra klasörü de
  // indirilir. NORMAL'de elektrik kesilince "kaydedildi" denen iş geri alınabilir, kötü anda dosya
  // bozulabilirdi. Ağdaki dosyada da aynı (WAL ağ üzerinde çalışmaz, günlük kipi değişmez).
  con.calistir("PRAGMA synchronous=EXTRA");
  con.calistir("PRAGMA foreign_keys=ON");
  // Daha yeni bir programın göç ettiği dosyaya bu program yazmaz.
  con.sema_siniri(SEMA_SURUM);
  return con;
}

}  // namespace

void klasoru_kapat(const std::filesystem::path& klasor, const std::string& neden) {
  auto& k = kapi();
  std::lock_guard kilit(k.m);
  k.klasor = klasor.empty() ? std::filesystem::path() : klasor_bicimi(klasor);
  k.neden = neden;
}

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
