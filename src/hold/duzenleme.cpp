/*
 * Loads a hanging record into the dialog's state, turns the edited state into column values, and
 * writes or deletes the record on condition that nobody changed it meanwhile. duzenleme_oku keeps
 * a fingerprint of the row and its items in okunan; duzenleme_hazirla passes it on, and
 * duzenleme_yaz and duzenleme_sil compare it with a fresh reading before touching anything.
 * satiri_oku serves both the opening and the comparison, so the two fingerprints have the same
 * layout. Its column positions are used by number, so the SELECT and its readers must change
 * together.
 */
#include "hold/duzenleme.h"

#include <algorithm>

#include "core/metin.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "data/kosullu_yazim.h"
#include "hold/kayit.h"
#include "hold/yer.h"

namespace morvadelin::hold {

namespace {

// Boş metin NULL yazılır.
data::Deger ya_da_null(const std::string& s) { return s.empty() ? data::Deger() : data::Deger(s); }

std::string yer_metni(const std::string& s) {
  const std::string t = core::kirp(s);
  return t == SECIM_YOK ? std::string() : t;
}

// Kırpılmış metin işaretli ya da işaretsiz onluk tam sayıysa o.
std::optional<std::int64_t> adet_tam(const std::string& metin) {
  // " +3 " gives 3 and "-2" gives -2; an empty text, a lone sign or "3.5" gives nothing.
  const std::string t = core::kirp(metin);
  std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (std::size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return std::nullopt;
  // The text is all digits by now, so what can still fail is a number too large for 64 bits; that
  // counts as not a number.
  try {
    return std::stoll(t);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

struct Okunus {
  data::Satir satir;
  std::vector<data::Satir> kalemler;
  // Diyaloğun gösterdiği ve yazdığı her şey: satırın kolonları, kalemlerin kimliği, adedi, soğuğu.
  data::Degerler iz() const {
    // Seventeen row values, then three per item: a record with two items gives 23. Item name,
    // barcode and prescribed amount stay out, so a change to those does not block saving.
    data::Degerler r = satir.degerler();
    for (const auto& k : kalemler) r.insert(r.end(), {k[0], k[3], k[5]});
    return r;
  }
};

// ORDER BY id keeps the items in the same order on each reading; otherwise an untouched record
// could look changed. COALESCE makes a NULL cold flag equal to 0 in the fingerprint.
std::optional<Okunus> satiri_oku(data::Baglanti& con, std::int64_t aid) {
  auto s = con.tek(
      "SELECT hasta_adi, recete_no, durum, not_, koyma_zamani, teslim_zamani, teslim_personel, kosan_personel, "
      "teslim_kime, teslim_notu, telefon, tc_tam, hasta_payi, aski_yeri, aski_yeri_soguk, ucret_alindi, "
      "uzaktan_recete FROM askiler WHERE id=?",
      {aid});
  if (!s) return std::nullopt;
  return Okunus{std::move(*s),
                con.calistir("SELECT id, ilac_adi, barkod, miktar, recete_miktari, COALESCE(soguk,0) FROM aski_kalemler "
                             "WHERE aski_id=? ORDER BY id",
                             {aid})};
}

}  // namespace

const char* const DEGISTI_METNI =
    "Bu kayıt siz düzenlerken başka bir yerde değişti; hiçbir şey kaydedilmedi.\n\n"
    "Pencereyi kapatıp kaydı yeniden açın: güncel hâli görünür.";

std::optional<DuzenlemeDurumu> duzenleme_oku(std::int64_t aid) {
  data::Baglanti con = data::db_baglan();
  // Satır ve kalemleri tek okuma işleminde: iz, gösterilenle aynı anın kaydıdır.
  con.calistir("BEGIN");
  auto o = satiri_oku(con, aid);
  // Nothing was written; this just ends the read transaction.
  con.rollback();
  con.kapat();
  if (!o) return std::nullopt;
  const auto& kalemler = o->kalemler;
  const auto& r = o->satir;
  auto alan = [&](std::size_t i) { return var_mi(r[i]) ? r[i].metin() : std::string(); };
  DuzenlemeDurumu d;
  d.aid = aid;
  d.okunan = o->iz();
  // The stored name is kept apart from the editable one: duzenleme_hazirla falls back to it when
  // the name field is left blank.
  d.hasta = r[0].metin();
  d.hasta_adi = alan(0);
  d.recete_no = alan(1);
  d.durum = r[2].metin();
  d.not_ = alan(3);
  d.koyma_kayitli = r[4];
  // Both get the same text, so equality later means that the field was not touched.
  d.koyma = d.koyma_ilk = r[4].bos() ? std::string() : core::zaman_goster(r[4].metin(), "");
  d.teslim_zamani = alan(5);
  d.teslim_personel = alan(6);
  d.kosan = alan(7);
  d.teslim_kime = alan(8);
  d.teslim_notu = alan(9);
  d.telefon = alan(10);
  d.tc = alan(11);
  d.pay = alan(12);
  d.yer = var_mi(r[13]) ? r[13].metin() : std::string(SECIM_YOK);
  d.soguk_yer = var_mi(r[14]) ? r[14].metin() : std::string(SECIM_YOK);
  // NULL or another value leaves ucret at -1, which duzenleme_hazirla writes as NULL.
  if (r[15].tur() == data::Deger::Tur::Tam && (r[15].tam() == 0 || r[15].tam() == 1))
    d.ucret = static_cast<int>(r[15].tam());
  d.uzaktan = var_mi(r[16]);
  for (const auto& k : kalemler)
    d.kalemler.push_back({k[0].tam(), k[1].metin(), k[2].metin(), std::to_string(kutu_sayisi(k[3])),
                          k[4].bos() ? 0 : k[4].tam(), k[5].tam() != 0});
  return d;
}

// With {"1", "2"} to choose from and "7" saved, the result is {"—", "1", "2", "7"}. The dialog
// relies on "—" coming first.
std::vector<std::string> yer_secenekleri(const std::vector<std::string>& secilebilir, const std::string& kayitli) {
  std::vector<std::string> r{std::string(SECIM_YOK)};
  r.insert(r.end(), secilebilir.begin(), secilebilir.end());
  if (!kayitli.empty() && kayitli != SECIM_YOK && std::find(r.begin(), r.end(), kayitli) == r.end())
    r.push_back(kayitli);
  return r;
}

DuzenlemeYazimi duzenleme_hazirla(const DuzenlemeDurumu& d, const std::string& yeni_durum, const std::string& simdi,
                                  const std::string& personel, const std::function<std::string()>& buzdolabi) {
  DuzenlemeYazimi w;
  w.aid = d.aid;
  w.okunan = d.okunan;
  bool soguk_kalem = false;
  for (const auto& k : d.kalemler) {
    const auto n = adet_tam(k.adet);
    if (!n) throw AdetHatasi("'" + (k.ad.empty() ? k.barkod : k.ad) + "' ilacının adedi tam sayı değil: \"" +
                             core::kirp(k.adet) + "\"");
    w.kalemler.push_back({k.id, *n, k.soguk ? 1 : 0});
    // A cold item with count 0 is not in the pouch, so it does not ask for a cold place.
    soguk_kalem = soguk_kalem || (k.soguk && *n > 0);
  }
  w.durum = yeni_durum.empty() ? d.durum : yeni_durum;
  w.yer = yer_metni(d.yer);
  // Without a cold item the cold place is cleared, even if one is chosen in the dialog.
  // buzdolabi() runs only when a cold item has no place, and after every count has passed the
  // check above.
  w.soguk_yer = soguk_kalem ? yer_metni(d.soguk_yer) : std::string();
  if (soguk_kalem && w.soguk_yer.empty()) w.soguk_yer = buzdolabi();

  const std::string ad = core::kirp(d.hasta_adi);
  // Dokunulmamış askı zamanı saklandığı gibi kalır (okunamayan metin de); değişen alan çevrilir.
  data::Deger koyma;
  if (d.koyma == d.koyma_ilk)
    koyma = d.koyma_kayitli;
  else if (const std::string t = core::kirp(d.koyma); !t.empty())
    koyma = core::zaman_dbye(t);
  std::string tz = core::kirp(d.teslim_zamani), tp = core::kirp(d.teslim_personel);
  // Teslim eden ve zamanı yazılmamış teslim, teslim tarihli okuyuculardan düşerdi.
  if (yeni_durum == "teslim") {
    if (tz.empty()) tz = simdi;
    if (tp.empty()) tp = personel;
  }
  // The order must match both enum Kolon and the SET list in duzenleme_yaz; the values are bound
  // by position, so a swap would put them in the wrong columns.
  w.kolonlar = {ad.empty() ? data::Deger(d.hasta) : data::Deger(ad),
                ya_da_null(core::kirp(d.recete_no)),
                ya_da_null(core::kirp(d.tc)),
                ya_da_null(core::kirp(d.telefon)),
                ya_da_null(core::kirp(d.pay)),
                koyma,
                ya_da_null(core::kirp(d.kosan)),
                ya_da_null(core::kirp(d.not_)),
                data::Deger(w.durum),
                ya_da_null(tz),
                ya_da_null(tp),
                ya_da_null(core::kirp(d.teslim_kime)),
                ya_da_null(core::kirp(d.teslim_notu)),
                ya_da_null(w.yer),
                ya_da_null(w.soguk_yer),
                (d.ucret == 0 || d.ucret == 1) ? data::Deger(d.ucret) : data::Deger(),
                data::Deger(d.uzaktan ? 1 : 0)};
  return w;
}

namespace {

// Koşullu yazımın izi: satırın kolonları, kalemlerin kimliği, adedi, soğuğu.
data::IzOkuyucu iz_okuyucu(std::int64_t aid) {
  return [aid](data::Baglanti& con) -> std::optional<data::Degerler> {
    // Runs on the connection passed in, so the comparison sees the record in the same transaction
    // as the write.
    auto o = satiri_oku(con, aid);
    if (!o) return std::nullopt;
    return o->iz();
  };
}

}  // namespace

DuzenlemeSonucu duzenleme_yaz(const DuzenlemeYazimi& w) {
  data::Baglanti con = data::db_baglan();
  DuzenlemeSonucu r;
  // Açılıştan beri başka terminal teslim ettiyse, ücreti ya da yeri değiştirdiyse ya da sildiyse hiçbir
  // şey yazılmaz: diyaloğun eski okunuşu onun yaptığını geri almasın.
  const auto k = data::kosullu_yaz(con, iz_okuyucu(w.aid), w.okunan, [&](data::Baglanti& c) {
    // Diş denetimi yazımla aynı kilidin altında: arada başka terminal o dişe poşet asamaz.
    if (!w.yer.empty()) {
      // Only places of type 'dis' are limited to one pouch. The pouch's own hold is left out of
      // the count, so saving it in the tooth it already has passes.
      const bool dis = c.tek("SELECT 1 FROM aski_yerleri WHERE tur='dis' AND etiket=?", {w.yer}).has_value();
      if (dis && dolu_yerler_haric(c, w.aid).count(w.yer)) {
        r.dolu_dis = w.yer;
        return false;
      }
    }
    data::Degerler p = w.kolonlar;
    // The id fills the last placeholder, after the seventeen columns.
    p.emplace_back(w.aid);
    c.calistir(
        "UPDATE askiler SET hasta_adi=?, recete_no=?, tc_tam=?, telefon=?, hasta_payi=?, koyma_zamani=?, "
        "kosan_personel=?, not_=?, durum=?, teslim_zamani=?, teslim_personel=?, teslim_kime=?, teslim_notu=?, "
        "aski_yeri=?, aski_yeri_soguk=?, ucret_alindi=?, uzaktan_recete=? WHERE id=?",
        p);
    // Items are updated by id, not added or removed; a count of 0 stays as a row.
    for (const auto& kl : w.kalemler)
      c.calistir("UPDATE aski_kalemler SET miktar=?, soguk=? WHERE id=?", {kl.miktar, kl.soguk, kl.id});
    return true;
  });
  // If all three stay false, the tooth check refused the write and dolu_dis names the tooth.
  r.yazildi = k.yazildi();
  r.degisti = k.durum == data::KosulluSonuc::Durum::Degisti;
  r.silinmis = k.durum == data::KosulluSonuc::Durum::Silinmis;
  return r;
}

const char* const SILME_DEGISTI_METNI =
    "Bu kayıt siz bakarken başka bir yerde değişti (teslim edilmiş ya da düzenlenmiş olabilir); hiçbir şey "
    "silinmedi.\n\nKaydı yeniden açıp güncel hâline bakın.";

SilmeSonucu duzenleme_sil(std::int64_t aid, const data::Degerler& okunan) {
  data::Baglanti con = data::db_baglan();
  // Teslim kaydı (kim aldı, ne zaman, kime) başka terminalde yazıldıysa silme onu da götürürdü.
  const auto k = data::kosullu_yaz(con, iz_okuyucu(aid), okunan, [&](data::Baglanti& c) {
    // Items go before their record, so no item row points to a missing one at any step.
    c.calistir("DELETE FROM aski_kalemler WHERE aski_id=?", {aid});
    c.calistir("DELETE FROM askiler WHERE id=?", {aid});
    return true;
  });
  switch (k.durum) {
    case data::KosulluSonuc::Durum::Yazildi: return SilmeSonucu::Silindi;
    case data::KosulluSonuc::Durum::Silinmis: return SilmeSonucu::Silinmis;
    // Whatever is neither written nor already gone is reported as changed, so the caller does not
    // take it for a deletion.
    default: return SilmeSonucu::Degisti;
  }
}

std::string dis_dolu_metni(const std::string& dis) {
  return dis + " numaralı dişte başka bir poşet var.\nBoş bir diş seçin.";
}

}  // namespace morvadelin::hold
