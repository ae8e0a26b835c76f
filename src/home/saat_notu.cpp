/*
 * Stores one count snapshot per time slot in a shared settings row and keeps the database work off
 * the calling thread. kontrol() turns the current time into a slot and a key, and starts a
 * background job unless that key is done or a job is running. The job's outcome is posted back to
 * bitti(), which alone updates the done set and the running flag. That set begins empty in each
 * process, so the key inside the stored JSON is what prevents duplicates between terminals.
 */
#include "home/saat_notu.h"

#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/arka_is.h"
#include "core/json_yaz.h"
#include "data/baglanti.h"
#include "home/akis.h"

namespace morvadelin::home {

namespace {
using Json = nlohmann::ordered_json;
using namespace std::chrono;
}  // namespace

std::optional<std::string_view> saat_notu_dilimi(const core::Zaman& simdi) {
  const local_seconds an = simdi.an();
  std::optional<std::string_view> dilim;
  for (std::string_view s : SAAT_NOTLARI) {
    const int saat = (s[0] - '0') * 10 + (s[1] - '0');
    const int dakika = (s[3] - '0') * 10 + (s[4] - '0');
    core::Zaman bas = simdi;
    bas.saat = saat;
    bas.dakika = dakika;
    bas.saniye = 0;
    const local_seconds b = bas.an();
    // The end is exclusive: 09:59:59 still gives "09:00", while 10:00:00 gives no slot.
    if (b <= an && an < b + minutes(SAAT_NOTU_GEC_DK)) dilim = s;
  }
  return dilim;
}

std::string saat_notu_anahtari(const core::Zaman& simdi, std::string_view dilim) {
  return core::zaman_yaz(simdi, "%Y-%m-%d") + " " + std::string(dilim);
}

bool saat_notu_yaz(data::Baglanti& con, const core::Zaman& simdi, const std::string& anahtar) {
  con.elle_kip(true);
  // The write lock is taken before the read, so two terminals cannot both find the key absent and
  // both insert it.
  con.calistir("BEGIN IMMEDIATE");
  bool yazdi = false;
  try {
    Json notlar = Json::object();
    if (auto r = con.tek("SELECT deger FROM ayarlar WHERE anahtar=?", {"saat_notlari"})) {
      auto j = core::json_oku((*r)[0].metin());
      if (j && j->is_object()) notlar = std::move(*j);
    }
    if (!notlar.contains(anahtar)) {
      const auto a = con.tek("SELECT COUNT(*) FROM askiler WHERE durum='askida'");
      const auto s = con.tek("SELECT COUNT(*) FROM siparisler WHERE durum='Hazırlanıyor'");
      notlar[anahtar] = Json{{"z", core::zaman_yaz(simdi, core::ZAMAN_DB)},
                             {"a", a ? (*a)[0].tam() : 0},
                             {"s", s ? (*s)[0].tam() : 0}};
      const core::Zaman sinir_an = core::Zaman::an_dan(simdi.an() - days(AKIS_GUN + 1));
      const std::string sinir = core::zaman_yaz(sinir_an, "%Y-%m-%d");
      Json kalan = Json::object();
      // Keys start with a year-first date, so text order is date order. A key from the cutoff day
      // itself stays, because "2026-12-19 09:00" sorts after its own prefix "2026-12-19".
      for (const auto& [k, v] : notlar.items())
        if (k >= sinir) kalan[k] = v;
      core::JsonBicim b;
      b.ascii = true;
      con.calistir(
          "INSERT INTO ayarlar(anahtar, deger) VALUES (?,?) ON CONFLICT(anahtar) DO UPDATE SET deger=excluded.deger",
          {"saat_notlari", core::json_yaz(kalan, b)});
      yazdi = true;
    }
    con.calistir("COMMIT");
  } catch (...) {
    try {
      con.calistir("ROLLBACK");
    } catch (...) {
      // İşlem zaten kapandıysa geri alınacak bir şey yok; asıl hata çağırana gider.
    }
    throw;
  }
  return yazdi;
}

SaatNotu::SaatNotu(tk::Zamanlama& z, std::function<data::Baglanti()> baglan, std::function<core::Zaman()> saat)
    : z_(z), baglan_(std::move(baglan)), saat_(std::move(saat)) {}

SaatNotu::~SaatNotu() { canli_.bitir(); }

void SaatNotu::kontrol() {
  const core::Zaman simdi = saat_ ? saat_() : core::Zaman::simdi();
  const auto dilim = saat_notu_dilimi(simdi);
  if (!dilim) return;
  const std::string anahtar = saat_notu_anahtari(simdi, *dilim);
  // Önceki deneme hâlâ kilit bekliyorsa ikincisi başlamaz; sonucu gelince küme güncellenir.
  if (yazilan_.count(anahtar) || calisiyor_) return;
  calisiyor_ = true;
  // The worker uses only its copies; this is dereferenced later, in the posted callback, once the
  // token shows the object is still alive.
  core::arkada_calistir([this, z = canli_.zayif(), gonder = z_.gonderici(), b = baglan_, simdi, anahtar] {
    std::optional<core::Hata> hata;
    try {
      data::Baglanti con = b ? b() : data::db_baglan();
      saat_notu_yaz(con, simdi, anahtar);
    } catch (...) {
      hata = core::hata_bilgisi(std::current_exception());
    }
    gonder([this, z, anahtar, hata] {
      if (!z.expired()) bitti(anahtar, hata);
    });
  });
}

void SaatNotu::bitti(const std::string& anahtar, std::optional<core::Hata> hata) {
  calisiyor_ = false;
  if (hata) {
    core::gunluk_yaz("saat_notu", "Saatli not yazilamadi", hata);
    return;
  }
  // Reached for a fresh write and for a key already present, since the job ignores that result.
  yazilan_.insert(anahtar);
}

}  // namespace morvadelin::home
