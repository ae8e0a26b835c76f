/*
 * Numbers, checks and saves hold records entered by hand, and searches patients. The next number
 * comes from manuel_son_no, which both the preview and the save use; the preview reserves nothing,
 * so the two can differ, and numara_degisti_metni words that case. manuel_yaz does not call the
 * form checks itself: manuel_eksik and manuel_adet_hatasi have to be run before it.
 */
#include "hold/manuel.h"

#include <algorithm>
#include <limits>

#include "core/esikler.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "hold/aski_listesi.h"

namespace morvadelin::hold {

namespace {

// Lets an empty phone or note be stored as NULL instead of as empty text.
data::Deger bos_null(const std::string& s) { return s.empty() ? data::Deger() : data::Deger(s); }

std::optional<std::int64_t> rakamlar(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::int64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    // Tested before multiplying, so n itself cannot overflow. With n at 922337203685477580, a next
    // digit of 7 still fits exactly, while 8 lowers the limit to 922337203685477579 and the text
    // is refused.
    if (n > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

// One sign at most: " -3 " gives -3 and "+5" gives 5, while "-" and "+-3" give nothing, because
// rakamlar accepts neither empty text nor a sign.
std::optional<std::int64_t> tam_sayi(std::string_view s) {
  const std::string t = core::kirp(s);
  std::string_view v = t;
  bool eksi = false;
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
    eksi = v[0] == '-';
    v.remove_prefix(1);
  }
  auto n = rakamlar(v);
  if (!n) return std::nullopt;
  return eksi ? -*n : *n;
}

std::int64_t sayac_degeri(std::string_view deger) {
  std::string t = core::kirp(deger);
  // v only looks into t, so t has to stay alive and unchanged while the quotes are stripped.
  std::string_view v = t;
  while (!v.empty() && v.front() == '"') v.remove_prefix(1);
  while (!v.empty() && v.back() == '"') v.remove_suffix(1);
  return tam_sayi(v).value_or(0);
}

// "M-07" gives 7 and "M-" gives nothing. The prefix itself is not checked; manuel_son_no relies on
// its query to bring only manual codes.
std::optional<std::int64_t> kod_numarasi(std::string_view kod) {
  if (kod.size() < 2) return std::nullopt;
  return rakamlar(kod.substr(2));
}

// 7 becomes "M-07", 123 becomes "M-123": padding adds digits but does not cut them.
std::string manuel_kod(std::int64_t n) {
  std::string s = std::to_string(n);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return "M-" + s;
}

// With the counter at 12 and the highest stored code M-09 the result is 12, so a number whose
// record was deleted is not handed out again. Codes without a plain number after the prefix are
// skipped.
std::int64_t manuel_son_no(data::Baglanti& con) {
  std::int64_t r = 0;
  if (auto s = con.tek("SELECT deger FROM ayarlar WHERE anahtar=?", {MANUEL_SAYAC}); s && !(*s)[0].bos())
    r = sayac_degeri((*s)[0].metin());
  for (const auto& s : con.calistir(MANUEL_KODLAR))
    if (!s[0].bos())
      if (auto n = kod_numarasi(s[0].metin())) r = std::max(r, *n);
  return r;
}

std::string yeni_manuel_kod() {
  try {
    data::Baglanti con = data::db_baglan();
    return manuel_kod(manuel_son_no(con) + 1);
  } catch (const std::exception&) {
    return manuel_kod(1);
  }
}

namespace {
// Vazgeçilen aramanın okuması burada kesilir; hasta_bul dışına çıkmaz.
struct AramaBirakildi {};
}  // namespace

// Names are compared in normalised form, phones against the trimmed text as typed. The limit is
// applied after sorting, so the caller gets the first names of the alphabet and not the first rows
// read.
std::vector<HastaBulgusu> hasta_bul(data::Baglanti& con, std::string_view metin, std::size_t sinir,
                                    const std::function<bool()>& vazgecildi) {
  const std::string t = core::kirp(metin);
  const std::string k = core::ara_norm(t);
  struct Aday {
    std::string anahtar;
    HastaBulgusu bulgu;
  };
  std::vector<Aday> adaylar;
  auto yok_ya_da = [](std::optional<std::string_view> d) {
    return d ? std::optional<std::string>(std::string(*d)) : std::nullopt;
  };
  std::size_t okunan = 0;
  try {
    // Satırlar bellekte toplanmaz: her tuşta yüz bin hastanın kopyası yapılmasın, yalnız uyanlar kalsın.
    con.her_satir("SELECT id, ad_soyad, telefon1, tc_tam FROM hastalar WHERE ad_soyad IS NOT NULL "
                  "OR telefon1 IS NOT NULL",
                  {}, [&](const data::Baglanti::SatirGorunumu& s) {
                    // The counter moves only when a callback was given, and the callback is asked
                    // once per VAZGECME_BAKIS_SATIRI rows to keep the scan cheap. Throwing is what
                    // ends the row loop; the matches gathered so far are dropped.
                    if (vazgecildi && ++okunan % core::esik::VAZGECME_BAKIS_SATIRI == 0 && vazgecildi())
                      throw AramaBirakildi{};
                    const auto ad = s.metin(1);
                    const auto tel = s.metin(2);
                    const bool uyar = (ad && core::ara_norm(*ad).find(k) != std::string::npos) ||
                                      (tel && tel->find(t) != std::string::npos);
                    if (uyar)
                      adaylar.push_back({tr_key(ad.value_or("")), {s.tam(0), yok_ya_da(ad), yok_ya_da(tel), yok_ya_da(s.metin(3))}});
                  });
  } catch (const AramaBirakildi&) {
    return {};
  }
  // The sort key was built once per match, not in each comparison. Stability keeps patients with
  // equal keys in the order they were read.
  std::stable_sort(adaylar.begin(), adaylar.end(), [](const Aday& a, const Aday& b) { return a.anahtar < b.anahtar; });
  std::vector<HastaBulgusu> r;
  for (std::size_t i = 0; i < adaylar.size() && i < sinir; ++i) r.push_back(std::move(adaylar[i].bulgu));
  return r;
}

std::vector<HastaSatiri> hasta_ara(data::Baglanti& con, std::string_view metin) {
  std::vector<HastaSatiri> r;
  for (auto& b : hasta_bul(con, metin, 200)) r.push_back({std::move(b.ad), std::move(b.tel), std::move(b.tc)});
  return r;
}

std::optional<std::string> manuel_eksik(const ManuelForm& f) {
  if (core::kirp(f.hasta).empty()) return "Hasta adı zorunludur.";
  const std::string yer = core::kirp(f.yer);
  // A dash in the place field counts as no choice.
  if (yer.empty() || yer == "—") return "Askı yeri seçmelisiniz.";
  return std::nullopt;
}

std::optional<AdetUyarisi> manuel_adet_hatasi(const ManuelForm& f) {
  for (std::size_t i = 0; i < f.kalemler.size(); ++i) {
    const auto& k = f.kalemler[i];
    const std::string ad = core::kirp(k.ad), adet = core::kirp(k.adet);
    // Nameless lines are passed over because manuel_yaz does not store them, and a blank quantity
    // is allowed.
    if (ad.empty() || adet.empty() || tam_sayi(adet)) continue;
    // The index counts from 0 and the text from 1: a bad third line returns 2 and says "3.".
    return AdetUyarisi{i, std::to_string(i + 1) + ". satırdaki '" + ad + "' ilacının adedi sayı değil: \"" + adet +
                              "\"\n\nAdedi yalnız rakamla yazın (örneğin 3)."};
  }
  return std::nullopt;
}

std::optional<std::string> numara_degisti_metni(std::string_view gosterilen, std::string_view verilen) {
  const std::string g = core::kirp(gosterilen);
  if (g == verilen) return std::nullopt;
  return g + " numarasını bu arada başka bir poşet aldı.\nBu poşet " + std::string(verilen) +
         " numarasıyla kaydedildi; fişinde ve mesajında bu numara yazar.";
}

// Place check, number, counter and items belong to one transaction, and their order matters.
// Leaving before the commit must leave no trace of the record.
ManuelYazim manuel_yaz(const ManuelForm& f, std::string personel) {
  if (personel.empty()) personel = "Manuel";
  const std::string hasta = core::kirp(f.hasta);
  const std::string tel = core::kirp(f.telefon);
  const std::string not_ = core::kirp(f.not_);
  const std::string zaman = core::zaman_dbye(f.zaman);
  // Yer seçimin gösterdiği gibi yazılır; denetim kırpılmışıyla.
  const std::string yer = f.yer;
  ManuelYazim r;
  data::Baglanti con = data::db_baglan();
  // Takes the write lock before the first read, so no other terminal can fill the chosen place
  // between the check below and the insert.
  con.calistir("BEGIN IMMEDIATE");
  // Açılışta boş görünen diş arada başka poşete verildiyse iki poşet aynı dişte kalmasın.
  if (con.tek("SELECT 1 FROM aski_yerleri WHERE etiket=? AND tur='dis'", {core::kirp(yer)}) &&
      con.tek("SELECT 1 FROM askiler WHERE durum='askida' AND (aski_yeri=? OR aski_yeri_soguk=?) LIMIT 1",
              {core::kirp(yer), core::kirp(yer)})) {
    con.rollback();
    r.durum = ManuelYazim::Durum::DisDolu;
    return r;
  }
  std::int64_t sayac = 0;
  if (auto s = con.tek("SELECT deger FROM ayarlar WHERE anahtar=?", {MANUEL_SAYAC}); s && !(*s)[0].bos())
    sayac = sayac_degeri((*s)[0].metin());
  std::int64_t no = manuel_son_no(con) + 1;
  bool yazildi = false;
  // break skips the increment, so no still holds the number that went in: if M-13 is taken and
  // M-14 succeeds, it stays 14 for the code and the counter below.
  for (int deneme = 0; deneme < 20; ++deneme, ++no) {
    try {
      con.calistir(
          "INSERT INTO askiler (hasta_adi, recete_no, kosan_personel, koyma_zamani, telefon, not_, aski_yeri, tc_tam, "
          "durum) VALUES (?,?,?,?,?,?,?,?,'askida')",
          {hasta, manuel_kod(no), personel, zaman, bos_null(tel), bos_null(not_), yer,
           f.tc ? data::Deger(*f.tc) : data::Deger()});
      yazildi = true;
      break;
    } catch (const data::VeritabaniHatasi& e) {
      // Only a uniqueness error means the number is taken and the next one is worth trying. SQLite
      // undoes just the failed insert, so the transaction stays open for another attempt.
      if (core::buyuk_harf(e.what()).find("UNIQUE") == std::string::npos) throw;
    }
  }
  if (!yazildi) {
    con.rollback();
    r.durum = ManuelYazim::Durum::NumaraYok;
    return r;
  }
  // Must be read before the item inserts, which change the last row id.
  r.aski_id = con.son_satir_no();
  r.recete_no = manuel_kod(no);
  try {
    // Taking the larger value keeps the stored counter from ever going down.
    con.calistir(
        "INSERT INTO ayarlar(anahtar, deger) VALUES (?,?) ON CONFLICT(anahtar) DO UPDATE SET deger=excluded.deger",
        {MANUEL_SAYAC, std::to_string(std::max(sayac, no))});
  } catch (const std::exception& e) {
    // Sayaçsız kalan numara silinince geri dönebilirdi: kayıt da yapılmaz.
    core::hata_yaz("aski", "Manuel recete sayaci yazilamadi", e);
    throw;
  }
  for (const auto& k : f.kalemler) {
    const std::string ad = core::kirp(k.ad);
    if (ad.empty()) continue;
    // A quantity that tam_sayi cannot read is passed as an empty optional, not as 0.
    con.calistir("INSERT INTO aski_kalemler (aski_id, ilac_adi, miktar, recete_miktari) VALUES (?,?,?,?)",
                 {r.aski_id, ad, tam_sayi(k.adet), tam_sayi(k.recete)});
  }
  con.commit();
  return r;
}

}  // namespace morvadelin::hold
