/*
 * Reads and writes the place labels of hung bags in the askiler and aski_yerleri tables. Occupancy
 * is worked out afresh from askiler rows whose durum is 'askida', counting both the normal and the
 * cold place column, and nothing is kept in memory between calls. The overloads without a
 * connection open their own and turn a failed query into an empty result, while those taking one
 * let the error through. The writers build on each other: yer_yerlestir falls back to yer_ata, and
 * askiya_geri_al runs the same checks inside the transaction it opens itself.
 */
#include "hold/yer.h"

#include "core/metin.h"
#include "data/baglanti.h"

namespace morvadelin::hold {

namespace {

// Collects the first column into a set, so the query must put the label there. Lookups against
// this set are exact, byte for byte, unlike the folded comparison in ozel_yer_mi.
std::set<std::string> ilk_kolon(const std::vector<data::Satir>& satirlar) {
  std::set<std::string> r;
  for (const auto& s : satirlar) r.insert(s[0].metin());
  return r;
}

std::set<std::string> dolu_yerler(data::Baglanti& con) {
  return ilk_kolon(con.calistir(
      "SELECT aski_yeri FROM askiler WHERE durum='askida' AND aski_yeri IS NOT NULL AND aski_yeri <> '' "
      "UNION SELECT aski_yeri_soguk FROM askiler WHERE durum='askida' AND aski_yeri_soguk IS NOT NULL "
      "AND aski_yeri_soguk <> ''"));
}

// İşlem içindeki hatada geri alır (geri almanın kendi hatası yutulur).
void geri_al(data::Baglanti& con) noexcept {
  try {
    con.rollback();
  } catch (const std::exception&) {
    // Bağlantı kapanınca işlem zaten geri alınır; asıl hata çağırana gider.
  }
}

}  // namespace

std::vector<Yer> yerler(data::Baglanti& con, std::string_view tur) {
  std::vector<data::Satir> satirlar;
  // The type is bound as a parameter in the first query. In the second, (tur='ozel') evaluates to
  // 0 or 1, which puts special places after the rest before sira is looked at.
  if (!tur.empty())
    satirlar = con.calistir("SELECT etiket, tur FROM aski_yerleri WHERE tur=? ORDER BY sira, id", {tur});
  else
    satirlar = con.calistir("SELECT etiket, tur FROM aski_yerleri ORDER BY (tur='ozel'), sira, id");
  std::vector<Yer> r;
  r.reserve(satirlar.size());
  for (const auto& s : satirlar) r.push_back({s[0].metin(), s[1].metin()});
  return r;
}

std::vector<Yer> yerler(std::string_view tur) {
  // Opened outside the try, so a failed connection reaches the caller while a failed query does
  // not.
  data::Baglanti con = data::db_baglan();
  try {
    return yerler(con, tur);
  } catch (const std::exception&) {
    return {};
  }
}

std::set<std::string> dolu_yerler() {
  data::Baglanti con = data::db_baglan();
  try {
    return dolu_yerler(con);
  } catch (const std::exception&) {
    return {};
  }
}

std::set<std::string> dolu_yerler_haric(data::Baglanti& con, std::int64_t aski_id) {
  return ilk_kolon(con.calistir(
      "SELECT aski_yeri FROM askiler WHERE durum='askida' AND aski_yeri IS NOT NULL AND aski_yeri <> '' "
      "AND id <> ? UNION SELECT aski_yeri_soguk FROM askiler WHERE durum='askida' AND aski_yeri_soguk IS NOT "
      "NULL AND aski_yeri_soguk <> '' AND id <> ?",
      {aski_id, aski_id}));
}

std::set<std::string> dolu_yerler_haric(std::int64_t aski_id) {
  data::Baglanti con = data::db_baglan();
  try {
    return dolu_yerler_haric(con, aski_id);
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<std::string> secilebilir_yerler(std::optional<std::int64_t> aski_id) {
  // An id of 0 is treated like no id, so nobody's place is left out of the taken set.
  const std::set<std::string> dolu =
      aski_id && *aski_id != 0 ? dolu_yerler_haric(*aski_id) : dolu_yerler();
  std::vector<std::string> r;
  // With teeth 1, 2, 3 and another bag on 2, the list is 1, 3 and then the special places. Each
  // helper reads through its own connection, so the list is a suggestion; yer_yerlestir checks the
  // choice again when writing.
  for (const auto& y : yerler("dis"))
    if (!dolu.count(y.etiket)) r.push_back(y.etiket);
  for (const auto& y : yerler("ozel")) r.push_back(y.etiket);
  return r;
}

std::string kaydin_yeri(std::int64_t aski_id) {
  data::Baglanti con = data::db_baglan();
  try {
    const auto s = con.tek("SELECT aski_yeri FROM askiler WHERE id=?", {aski_id});
    // A missing record and a failed query both come back as an empty string.
    return s ? (*s)[0].metin() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

bool ozel_yer_mi(data::Baglanti& con, std::string_view etiket) {
  const std::string k = core::norm(etiket);
  // A blank label must stop here, or it would match a place whose own label folds to nothing.
  if (k.empty()) return false;
  for (const auto& y : yerler(con, "ozel"))
    if (core::norm(y.etiket) == k) return true;
  return false;
}

std::string yer_ata(data::Baglanti& con, std::int64_t aski_id) {
  std::set<std::string> dolu = dolu_yerler(con);
  // Kendi şimdiki yeri de dolu sayılır: yeniden atanan poşet kendi dişini geri almaz.
  if (auto s = con.tek("SELECT aski_yeri FROM askiler WHERE id=?", {aski_id}); s && !(*s)[0].bos())
    dolu.insert((*s)[0].metin());
  // Teeth are tried in sira order and the first free one is written. If the bag sits on 1 and
  // others hold 2 and 4, it gets 3.
  for (const auto& s : con.calistir("SELECT etiket FROM aski_yerleri WHERE tur='dis' ORDER BY sira, id")) {
    std::string etiket = s[0].metin();
    if (dolu.count(etiket)) continue;
    con.calistir("UPDATE askiler SET aski_yeri=? WHERE id=?", {etiket, aski_id});
    return etiket;
  }
  return {};
}

std::string yer_yerlestir(data::Baglanti& con, std::int64_t aski_id, std::string_view secim) {
  const std::string s = core::kirp(secim);
  if (s.empty() || s == SECIM_YOK) return yer_ata(con, aski_id);
  // Özel yer istediği kadar poşet alır; diş yalnızca başka askıdaki poşette değilse.
  if (ozel_yer_mi(con, s) || !dolu_yerler_haric(con, aski_id).count(s)) {
    con.calistir("UPDATE askiler SET aski_yeri=? WHERE id=?", {s, aski_id});
    return s;
  }
  return yer_ata(con, aski_id);
}

GeriAlmaSonucu askiya_geri_al(std::int64_t aski_id) {
  data::Baglanti con = data::db_baglan();
  try {
    con.calistir("BEGIN IMMEDIATE");
    GeriAlmaSonucu r;
    std::string soguk;
    // Yalnızca hâlâ teslim edilmiş poşet döner: arada yeniden askıya alınmışsa (başka terminal,
    // başka yer) o yerleşim ezilmez.
    auto s = con.tek("SELECT aski_yeri, aski_yeri_soguk FROM askiler WHERE id=? AND durum='teslim'", {aski_id});
    if (!s) {
      con.rollback();
      r.durum = GeriAlmaSonucu::Durum::Degismedi;
      return r;
    }
    r.eski = (*s)[0].metin();
    soguk = (*s)[1].metin();
    con.calistir(
        "UPDATE askiler SET durum='askida', teslim_personel=NULL, teslim_zamani=NULL, teslim_kime=NULL, "
        "teslim_notu=NULL WHERE id=?",
        {aski_id});
    // Read after the bag has become 'askida' again, so its own row must be left out, or its old
    // tooth would look taken by itself.
    const std::set<std::string> dolu = dolu_yerler_haric(con, aski_id);
    // Özel yer istediği kadar poşet alır; diş yalnızca başka askıdaki poşet tutmuyorsa kalır.
    auto kalabilir = [&](const std::string& etiket) { return !dolu.count(etiket) || ozel_yer_mi(con, etiket); };
    if (!soguk.empty() && !kalabilir(soguk))
      con.calistir("UPDATE askiler SET aski_yeri_soguk=NULL WHERE id=?", {aski_id});
    if (!r.eski.empty() && kalabilir(r.eski)) {
      r.durum = GeriAlmaSonucu::Durum::Eski;
      r.yer = r.eski;
    } else {
      r.yer = yer_ata(con, aski_id);
      if (r.yer.empty()) {
        r.durum = GeriAlmaSonucu::Durum::Yok;
        // yer_ata wrote nothing, so the row still carries the old label that another bag holds; it
        // has to be cleared here.
        if (!r.eski.empty()) con.calistir("UPDATE askiler SET aski_yeri=NULL WHERE id=?", {aski_id});
      } else {
        // For example, the old tooth 5 is held by another bag and 6 is the first free one: yer
        // becomes 6 and eski stays 5.
        r.durum = GeriAlmaSonucu::Durum::Yeni;
      }
    }
    con.commit();
    return r;
  } catch (...) {
    // The rollback comes first and cannot replace the error being rethrown.
    geri_al(con);
    throw;
  }
}

}  // namespace morvadelin::hold
