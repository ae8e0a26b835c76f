/*
 * Builds the recent activity feed: bags hung and delivered, reminders, orders, notes, tasks and
 * hourly counts, newest first, with a signature for telling whether the feed changed. akis_oku is
 * the main entry; it opens a read transaction if needed and tries the process-wide cache, which
 * holds bag and order events in sorted order and is patched from the change log. The remaining
 * sources are read each time and merged in. If the cache cannot be used, akis_veri_deyimlerle
 * reads every permitted source by statement, so both paths must build and order events alike. The
 * last functions split the feed into days and prepare headings.
 */
#include "home/akis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/json_yaz.h"
#include "core/metin.h"
#include "data/degisim_kaydi.h"
#include "data/gorev_kurali.h"
#include "ui/metin_sigdir.h"

namespace morvadelin::home {

namespace {

using namespace std::chrono;
using Json = nlohmann::ordered_json;

// Callers cannot tell a failed read from a source without events; both give an empty list, and the
// other sources still fill the feed.
std::vector<data::Satir> oku(data::Baglanti& con, data::Sql sql, const std::string& sinir) {
  try {
    return con.calistir(sql, {sinir});
  } catch (...) {
    // Eksik tablo (hatırlatma tablosu ilk hatırlatmaya dek yoktur) ya da bozuk sorgu: o kaynak boş.
    return {};
  }
}

using KalemTablosu = std::unordered_map<std::int64_t, std::vector<AkisKalemi>>;

// Groups item rows by the record id in column 0, keeping the query's order within each record.
// Rows whose name is blank after tidying are dropped.
KalemTablosu kalemler(data::Baglanti& con, data::Sql sql, const std::string& sinir) {
  KalemTablosu m;
  for (const auto& r : oku(con, sql, sinir)) {
    std::string ad = tek_satir(r[1]);
    if (ad.empty()) continue;
    m[r[0].tam()].emplace_back(std::move(ad), tek_satir(r[2]));
  }
  return m;
}

AkisParcasi ad_parcasi(const data::Deger& d) {
  const std::string ad = d.metin();
  return {ad.empty() ? "—" : ad, "ad"};
}

std::string tire(std::string s) { return s.empty() ? "—" : s; }

// Python'un int() dönüşümü: tam sayı olduğu gibi, ondalık sıfıra doğru kesilir, tam sayı yazan metin
// okunur; öteki her şey (null, sayı olmayan metin) o kaydı atlatan hatadır.
std::int64_t tam_sayi(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_unsigned()) return static_cast<std::int64_t>(v.get<std::uint64_t>());
  if (v.is_number_float()) {
    const double x = v.get<double>();
    if (!std::isfinite(x)) throw std::invalid_argument("sayi degil");
    // Cuts toward zero: 3.9 becomes 3 and -3.9 becomes -3.
    return static_cast<std::int64_t>(std::trunc(x));
  }
  if (v.is_string()) {
    const std::string s = core::kirp(v.get<std::string>());
    std::size_t i = 0;
    const std::string rakamlar = !s.empty() && (s[0] == '+' || s[0] == '-') ? s.substr(1) : s;
    // Digits are checked by hand because stoll alone would read "12abc" as 12. With this check "
    // +12 " gives 12, while "1.5" and a lone "-" throw. A number too long for 64 bits passes here
    // and makes stoll throw instead.
    if (rakamlar.empty() || !std::all_of(rakamlar.begin(), rakamlar.end(), [](char c) { return c >= '0' && c <= '9'; }))
      throw std::invalid_argument("sayi degil");
    return std::stoll(s, &i);
  }
  throw std::invalid_argument("sayi degil");
}

// Null, false, zero and an empty array or object count as not filled in.
bool dolu_mu(const Json& v) {
  if (v.is_null()) return false;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string() || v.is_array() || v.is_object()) return !v.empty();
  return true;
}

}  // namespace

std::string akis_siniri(year_month_day bugun) {
  // Today is one of the AKIS_GUN days, hence the minus one: a window of 7 days seen on the 10th
  // starts on the 4th. The result is written year first, so it can be compared as text with stored
  // times.
  const year_month_day s{sys_days(bugun) - days(AKIS_GUN - 1)};
  return core::zaman_yaz(core::Zaman{static_cast<int>(s.year()), static_cast<int>(static_cast<unsigned>(s.month())),
                                     static_cast<int>(static_cast<unsigned>(s.day()))},
                         "%Y-%m-%d");
}

// The normal place wins and the cold one is shown when the normal one is blank. A label that
// core::rakam_mi accepts, such as 12, is shown as "#12"; other labels stay as they are. With both
// blank there is no chip at all.
std::optional<AkisParcasi> yer_parcasi(std::optional<std::string_view> yer, std::optional<std::string_view> soguk) {
  const std::string y = core::kirp(yer.value_or(""));
  const std::string s = core::kirp(soguk.value_or(""));
  if (!y.empty()) return AkisParcasi{core::rakam_mi(y) ? "#" + y : y, "ek"};
  if (!s.empty()) return AkisParcasi{s, "ek_buz"};
  return std::nullopt;
}

// Null and numeric zero give an empty string, so callers can treat them as no value. A zero stored
// as text is not caught by the switch and stays "0".
std::string tek_satir(const data::Deger& d) {
  switch (d.tur()) {
    case data::Deger::Tur::Bos: return "";
    case data::Deger::Tur::Tam:
      if (d.tam() == 0) return "";
      break;
    case data::Deger::Tur::Ondalik:
      if (d.ondalik() == 0.0) return "";
      break;
    default: break;
  }
  return core::bosluklari_sadele(d.metin());
}

namespace {

namespace q = akis_sorgu;

// Olayları toplar: zamanı okunamayan olay düşer; işi yapanlar birkaç kişidir, ilk adları bir kez çıkarılır.
class Toplayici {
 public:
  // Builds an event without storing it, because the cache code uses the same builders but keeps
  // the events in its own list. ekle does both steps for the sources that need nothing more.
  std::optional<AkisOlayi> olay(const data::Deger& zaman, std::string ikon, std::vector<AkisParcasi> parca,
                                const data::Deger& kim = {}, std::string alt = {}, std::vector<AkisKalemi> kalem = {}) {
    const auto dt = core::zaman_coz(zaman.metin_ya());
    if (!dt) return std::nullopt;
    return AkisOlayi{*dt, std::move(ikon), std::move(parca), ilk_ad(kim), std::move(alt), std::move(kalem)};
  }
  void koy(std::optional<AkisOlayi> o) {
    if (o) olaylar.push_back(std::move(*o));
  }
  template <typename... A>
  void ekle(const data::Deger& zaman, A&&... a) {
    koy(olay(zaman, std::forward<A>(a)...));
  }
  std::vector<AkisOlayi> olaylar;

 private:
  std::string ilk_ad(const data::Deger& kim) {
    // Values that are not text skip the table, whose keys are the full names as text.
    if (kim.tur() != data::Deger::Tur::Metin) return ui::ilk_ad(kim.metin_ya());
    std::string ad = kim.metin();
    auto it = ilk_adlar_.find(ad);
    if (it == ilk_adlar_.end()) it = ilk_adlar_.emplace(ad, ui::ilk_ad(ad)).first;
    return it->second;
  }
  std::unordered_map<std::string, std::string> ilk_adlar_;
};

// Poşetin askıya alınma olayı: ASKI deyiminin satırı ve poşetin kalemleri.
std::optional<AkisOlayi> aski_olayi(Toplayici& t, const data::Satir& r, std::vector<AkisKalemi> kalem) {
  // yer_parcasi returns its own strings, so views into these cell texts need to last no longer
  // than the call.
  const auto yer = yer_parcasi(r[3].metin(), r[4].metin());
  std::vector<AkisParcasi> p{ad_parcasi(r[1]), {"askıya alındı", "fiil"}};
  if (yer) p.push_back(*yer);
  // The icon follows the cold column alone, not the chip. A bag with place 12 and a cold place
  // shows "#12" but gets the cold icon.
  const bool soguk = !core::kirp(r[4].metin()).empty();
  return t.olay(r[2], soguk ? "akis_soguk" : "akis_aski", std::move(p), r[5], {}, std::move(kalem));
}

// Teslim olayı: TESLIM deyiminin satırı (baştaki kimlik sütunu atlanarak: k kaydırır).
std::optional<AkisOlayi> teslim_olayi(Toplayici& t, const data::Satir& r, std::size_t k) {
  // With k 0 the name is in column 0 and the time in column 1, as TESLIM returns them.
  // TESLIM_HEPSI and TESLIM_TEK put the id first and are read with k 1.
  const auto yer = yer_parcasi(r[k + 3].metin(), r[k + 4].metin());
  std::vector<AkisParcasi> p{ad_parcasi(r[k]), {"teslim edildi", "fiil"}};
  if (yer) p.push_back(*yer);
  return t.olay(r[k + 1], "akis_teslim", std::move(p), r[k + 2]);
}

std::optional<AkisOlayi> siparis_olayi(Toplayici& t, const data::Satir& r, std::vector<AkisKalemi> kalem) {
  std::string alt;
  // Joins the two details with a dot and skips a blank one, so a single detail stands without a
  // separator.
  for (const std::string& s : {tek_satir(r[3]), tek_satir(r[4])}) {
    if (s.empty()) continue;
    if (!alt.empty()) alt += " · ";
    alt += s;
  }
  return t.olay(r[2], "akis_siparis", {ad_parcasi(r[1]), {"sipariş alındı", "fiil"}}, r[5], std::move(alt),
                std::move(kalem));
}

std::vector<AkisKalemi> kalemi_al(KalemTablosu& m, std::int64_t id) {
  auto it = m.find(id);
  // The items are moved out of the table, so each id should be asked for once; an id without items
  // gives an empty list.
  return it == m.end() ? std::vector<AkisKalemi>{} : std::move(it->second);
}

void hatirlatma_olayi(Toplayici& t, const data::Deger& ad, const data::Deger& zaman, const data::Deger& esik_d) {
  const std::string esik = tek_satir(esik_d);
  // A threshold of 3 gives "askıda 3. gün" as the lower line; null or zero gives none. Reminders
  // carry no person.
  t.ekle(zaman, "akis_hatirlatma", std::vector<AkisParcasi>{ad_parcasi(ad), {"hatırlatma gönderildi", "fiil"}},
         data::Deger{}, esik.empty() ? "" : "askıda " + esik + ". gün");
}

void hatirlatmalar(Toplayici& t, data::Baglanti& con, const std::string& sinir) {
  for (const auto& r : oku(con, q::HATIRLATMA, sinir)) hatirlatma_olayi(t, r[0], r[1], r[2]);
}

// Hatırlatılan poşetlerin adları kimliğe göre (poşeti olmayan kimlik boş: birleşim o satırı atar).
using PosetAdlari = std::unordered_map<std::int64_t, std::optional<data::Deger>>;

// hatirlatmalar'ın aynısı; poşet adları bellekten, bilinmeyen kimlikte tek aramayla. Birleşim her
// yenilemede her hatırlatma için poşet tablosunda rastgele bir sayfa okuyordu. Yalnızca bu okumada
// geçen kimlikler tutulur.
void hatirlatmalar_bellekle(Toplayici& t, data::Baglanti& con, const std::string& sinir, PosetAdlari& adlar) {
  // Filled with the ids met in this read and swapped in at the end, so names of bags that have
  // left the window do not pile up.
  PosetAdlari kalan;
  for (const auto& r : oku(con, q::HATIRLATMA_KIMLIKLE, sinir)) {
    // Tam sayı olmayan kimlik hiçbir poşetin kimliğine eşit değildir.
    if (r[0].tur() != data::Deger::Tur::Tam) continue;
    const std::int64_t id = r[0].tam();
    auto it = adlar.find(id);
    if (it == adlar.end()) {
      std::optional<data::Deger> ad;
      // A bag that is not found is stored as an empty value too, so later refreshes do not search
      // for it again. The entry goes when the change log names that id.
      if (const auto a = con.tek(q::POSET_ADI, {id})) ad = (*a)[0];
      it = adlar.emplace(id, std::move(ad)).first;
    }
    // Several reminders may belong to one bag; emplace leaves the first entry in place for the
    // repeats.
    kalan.emplace(id, it->second);
    if (it->second) hatirlatma_olayi(t, *it->second, r[1], r[2]);
  }
  adlar.swap(kalan);
}

// Adds four sources one after another. Their order here decides which comes first when times are
// equal, so moving a loop changes the feed.
void not_ve_gorevler(Toplayici& t, data::Baglanti& con, const std::string& sinir) {
  // Başlık yalnızca boşluksa da dolu sayılır (içerik yerine geçmez): "—" olur.
  auto not_basligi = [](const data::Satir& r) { return tire(r[0].metin().empty() ? tek_satir(r[1]) : tek_satir(r[0])); };
  using P = std::vector<AkisParcasi>;
  for (const auto& r : oku(con, q::NOT_EKLENDI, sinir))
    t.ekle(r[2], "akis_not", P{{"Not eklendi:", "fiil"}, {not_basligi(r), "metin"}}, r[3]);
  for (const auto& r : oku(con, q::NOT_SILINDI, sinir))
    t.ekle(r[2], "akis_silindi", P{{"Not silindi:", "fiil"}, {not_basligi(r), "soluk"}}, r[3]);
  for (const auto& r : oku(con, q::GOREV_YAPILDI, sinir))
    t.ekle(r[1], "akis_gorev", P{{"Görev yapıldı:", "fiil"}, {tire(tek_satir(r[0])), "metin"}}, r[2]);
  for (const auto& r : oku(con, q::GOREV_SILINDI, sinir))
    t.ekle(r[1], "akis_silindi", P{{"Görev silindi:", "fiil"}, {tire(tek_satir(r[0])), "soluk"}}, r[2]);
}

void saat_notlari(Toplayici& t, data::Baglanti& con, const AkisHaklari& haklar, const std::string& sinir) {
  Json notlar = Json::object();
  try {
    if (auto r = con.tek(q::SAAT_NOTLARI)) {
      auto j = core::json_oku((*r)[0].metin());
      notlar = j ? *j : Json::object();
    }
  } catch (...) {
    notlar = Json::object();
  }
  // Valid JSON with another root, such as an array, is treated as having no entries.
  if (!notlar.is_object()) return;
  for (const auto& [anahtar, v] : notlar.items()) {
    try {
      if (!v.is_object()) continue;
      std::string z = anahtar;
      // The key of an entry is its time unless the entry has its own filled-in "z" field. A value
      // there that is not a string is taken as its JSON text.
      if (auto it = v.find("z"); it != v.end() && dolu_mu(*it)) z = it->is_string() ? it->get<std::string>() : it->dump();
      // The first ten characters are the day in the same year-first form as sinir, so comparing
      // text compares days. The boundary day itself stays in.
      if (z.substr(0, 10) < sinir) continue;
      std::vector<AkisParcasi> p{{"Şu an", "fiil"}};
      auto sayi = [&](const char* ad) {
        auto it = v.find(ad);
        // A missing count is 0, but an unreadable one throws and drops the entire entry, so no
        // half-built line is shown.
        return it == v.end() ? std::int64_t{0} : tam_sayi(*it);
      };
      if (haklar.aski) p.emplace_back(std::to_string(sayi("a")) + " askı", "ek");
      if (haklar.siparis) {
        // The dot is needed when the bag count was added before it. With both rights the line
        // reads "Şu an 5 askı · 3 sipariş var", with orders alone "Şu an 3 sipariş var".
        if (p.size() > 1) p.emplace_back("·", "fiil");
        p.emplace_back(std::to_string(sayi("s")) + " sipariş", "ek_sip");
      }
      p.emplace_back("var", "fiil");
      t.ekle(data::Deger(z), "akis_saat", std::move(p));
    } catch (...) {
      // Bozuk tek kayıt: yalnızca o atlanır.
    }
  }
}

// Olayların kendileri değil sıra numaraları sıralanır (olay taşımak birkaç metin ve dizi taşır);
// eşit zamanlılar toplanma sırasında kalır.
std::vector<AkisOlayi> sirala(std::vector<AkisOlayi>& olaylar) {
  std::vector<std::uint32_t> sira(olaylar.size());
  for (std::uint32_t i = 0; i < sira.size(); ++i) sira[i] = i;
  std::stable_sort(sira.begin(), sira.end(), [&](std::uint32_t a, std::uint32_t b) { return olaylar[a].dt > olaylar[b].dt; });
  std::vector<AkisOlayi> sirali;
  sirali.reserve(olaylar.size());
  // Moves the events out, so the list passed in must not be used for its contents afterwards.
  for (std::uint32_t i : sira) sirali.push_back(std::move(olaylar[i]));
  return sirali;
}

}  // namespace

// Reads the permitted sources without the cache. The reading order is bags hung, deliveries,
// reminders, orders, then the rest; sirala keeps it for equal times, so it must match the Kaynak
// values or the two paths would order the same events differently.
std::vector<AkisOlayi> akis_veri_deyimlerle(data::Baglanti& con, const AkisHaklari& haklar, year_month_day bugun) {
  const std::string sinir = akis_siniri(bugun);
  Toplayici t;
  if (haklar.aski) {
    auto a_kalem = kalemler(con, q::ASKI_KALEM, sinir);
    // Kalemler poşetin olayına taşınır: kimlik birincil anahtardır, ikinci bir satırda gelmez.
    for (const auto& r : oku(con, q::ASKI, sinir)) t.koy(aski_olayi(t, r, kalemi_al(a_kalem, r[0].tam())));
    for (const auto& r : oku(con, q::TESLIM, sinir)) t.koy(teslim_olayi(t, r, 0));
    hatirlatmalar(t, con, sinir);
  }
  if (haklar.siparis) {
    auto s_kalem = kalemler(con, q::SIPARIS_KALEM, sinir);
    for (const auto& r : oku(con, q::SIPARIS, sinir)) t.koy(siparis_olayi(t, r, kalemi_al(s_kalem, r[0].tam())));
  }
  if (haklar.gorevler) not_ve_gorevler(t, con, sinir);
  if (haklar.aski || haklar.siparis) saat_notlari(t, con, haklar, sinir);
  return sirala(t.olaylar);
}

namespace {

// Olayın alanlarının 64 bitlik özeti: her alan boyuyla birlikte (önce uzunluk, sonra baytlar) FNV-1a'ya
// katılır, ayraç içeren iki farklı olay aynı girdiyi vermez. Önbellekteki olayın özeti bir kez hesaplanır.
class Ozet {
 public:
  void bayt(unsigned char c) {
    h_ ^= c;
    h_ *= 1099511628211ULL;
  }
  // Feeds eight bytes, lowest first, by shifting, so the digest does not depend on the machine's
  // byte order.
  void sayi(std::uint64_t n) {
    for (int i = 0; i < 8; ++i) bayt(static_cast<unsigned char>(n >> (8 * i)));
  }
  void kat(std::string_view m) {
    // The length goes in first: "ab" and "c" enter as 2ab1c, while "a" and "bc" enter as 1a2bc.
    sayi(m.size());
    for (unsigned char c : m) bayt(c);
  }
  std::uint64_t deger() const { return h_; }

 private:
  // Start value of 64-bit FNV-1a; the multiplier in bayt belongs to the same algorithm.
  std::uint64_t h_ = 14695981039346656037ULL;
};

// Every field of the event that should count as a visible change has to be added here. A field
// left out could change without the signature noticing.
std::uint64_t olay_ozeti(const AkisOlayi& o) {
  Ozet h;
  // Zamanın alanları sayı olarak (her olayda metnini yazmak özetin pahalı kısmıydı).
  for (const int v : {o.dt.yil, o.dt.ay, o.dt.gun, o.dt.saat, o.dt.dakika, o.dt.saniye}) h.sayi(static_cast<std::uint64_t>(v));
  h.kat(o.ikon);
  // The number of parts goes before the parts, so a text cannot slide from the end of this list
  // into the fields after it. The item list below does the same.
  h.sayi(o.parca.size());
  for (const auto& [m, t] : o.parca) {
    h.kat(m);
    h.kat(t);
  }
  h.kat(o.kim);
  h.kat(o.alt);
  h.sayi(o.kalem.size());
  for (const auto& [a, m] : o.kalem) {
    h.kat(a);
    h.kat(m);
  }
  return h.deger();
}

// The caller passes a function that hands over the event digests one by one, so stored digests and
// freshly computed ones share this code. The digests enter in list order, so a changed order
// changes the signature. The day is part of the text because headings such as "BUGÜN" shift at
// midnight even when the events stay the same.
template <typename Ozetler>
std::string imza_yaz(year_month_day bugun, std::size_t n, Ozetler&& ozetler) {
  Ozet h;
  h.sayi(n);
  ozetler([&h](std::uint64_t o) { h.sayi(o); });
  // Sixteen hex digits and the closing null.
  char ozet[17];
  std::snprintf(ozet, sizeof ozet, "%016llx", static_cast<unsigned long long>(h.deger()));
  return core::zaman_yaz(core::Zaman{static_cast<int>(bugun.year()), static_cast<int>(static_cast<unsigned>(bugun.month())),
                                     static_cast<int>(static_cast<unsigned>(bugun.day()))},
                         "%Y-%m-%d") +
         "|" + ozet;
}

// Kaynakların toplanma sırası: eşit zamanlı olaylar deyimlerle okumada bu sırayla gelir.
enum Kaynak : std::uint8_t { K_ASKI = 0, K_TESLIM = 1, K_HATIRLATMA = 2, K_SIPARIS = 3, K_DIGER = 4 };

// Sıralı akışın bir olayı. Poşet ve sipariş kaynaklarının deyimleri zaman dizininden okur: eşit
// zamanlılar zaman metnine, sonra kimliğe göre gelir; öteki kaynaklarda kimlik okuma sırasıdır.
struct Girdi {
  AkisOlayiP olay;
  // Kept beside the event so the signature of a refresh needs no rehashing of unchanged events.
  std::uint64_t ozet = 0;
  // The time as stored in the record, used to break ties when two texts parse to the same dt.
  std::string zaman;
  std::int64_t id = 0;
  Kaynak kaynak = K_ASKI;
};

// Sorts newest first, then by source, stored time text and id, the last three ascending. Sorting,
// insertion and merging all use this one order; if they differed, patched events would land in the
// wrong place.
bool once(const Girdi& a, const Girdi& b) {
  if (a.olay->dt != b.olay->dt) return a.olay->dt > b.olay->dt;
  if (a.kaynak != b.kaynak) return a.kaynak < b.kaynak;
  if (a.zaman != b.zaman) return a.zaman < b.zaman;
  return a.id < b.id;
}

Girdi girdi(AkisOlayi o, Kaynak k, std::int64_t id, std::string zaman = {}) {
  Girdi g;
  // The digest must be taken before the event is moved into the shared pointer on the next line.
  g.ozet = olay_ozeti(o);
  g.olay = std::make_shared<const AkisOlayi>(std::move(o));
  g.zaman = std::move(zaman);
  g.id = id;
  g.kaynak = k;
  return g;
}

// Pencerenin poşet ve sipariş olayları sıralı olarak bellekte; değişim kaydının bildirdiği
// kayıtlar düşer, pencerenin süzgeciyle tek tek yeniden okunur ve sıradaki yerlerine konur. Gün
// dönünce ya da kayıt tutmayınca baştan.
struct AkisOnbellegi {
  // Held by akis_onbellekten for the whole refresh; the helpers that change the cache rely on it
  // and do not lock.
  std::mutex m;
  data::DegisimIzleyici izleyici;
  // The window start the events were read with. Another value means the day has turned and the
  // list must be rebuilt.
  std::string sinir;
  bool kurulu = false;
  std::vector<Girdi> sirali;
  PosetAdlari hatirlatma_adlari;  // değişen poşetlerinki değişim kaydıyla düşer

  // Gives the memory back instead of just clearing, and marks the cache as not built so that the
  // next usable read fills it from the start.
  void bosalt() {
    kurulu = false;
    sirali.clear();
    sirali.shrink_to_fit();
    PosetAdlari().swap(hatirlatma_adlari);
  }
  // Needs sirali to be sorted already. std::move(g) is just a cast here, so the search still sees
  // the full value whichever argument is evaluated first.
  void koy(Girdi g) { sirali.insert(std::upper_bound(sirali.begin(), sirali.end(), g, once), std::move(g)); }
};

// Süreç bitene dek yaşar: kapanışta süren bir yenilemenin işçisi yıkılmış nesneye dokunmasın.
AkisOnbellegi& akis_onbellegi() {
  // Created on first use and not deleted; C++ guarantees that threads arriving together create it
  // once.
  static auto* o = new AkisOnbellegi;
  return *o;
}

// Counterpart of kalemler for a single record. Both must drop and tidy names the same way, or an
// event would look different after being patched.
std::vector<AkisKalemi> tek_kalemler(data::Baglanti& con, data::Sql sql, std::int64_t id) {
  KalemTablosu m;
  try {
    for (const auto& r : con.calistir(sql, {id})) {
      std::string ad = tek_satir(r[1]);
      if (ad.empty()) continue;
      m[r[0].tam()].emplace_back(std::move(ad), tek_satir(r[2]));
    }
  } catch (...) {
    // Kalemler okunamazsa olay kalemsiz (deyimle okumadaki gibi).
    return {};
  }
  return kalemi_al(m, id);
}

// Loads all bag and order events whatever the rights of the current reader, since the cache is
// shared. The rights are applied later, during the merge.
void bastan_kur(AkisOnbellegi& o, data::Baglanti& con, const std::string& sinir) {
  o.bosalt();
  Toplayici t;
  auto koy = [&](std::optional<AkisOlayi> e, Kaynak k, const data::Satir& r) {
    // Relies on all three statements giving the id in column 0 and the time in column 2, which is
    // why deliveries are read here with TESLIM_HEPSI.
    if (e) o.sirali.push_back(girdi(std::move(*e), k, r[0].tam(), r[2].metin()));
  };
  auto a_kalem = kalemler(con, q::ASKI_KALEM, sinir);
  for (const auto& r : oku(con, q::ASKI, sinir)) koy(aski_olayi(t, r, kalemi_al(a_kalem, r[0].tam())), K_ASKI, r);
  for (const auto& r : oku(con, q::TESLIM_HEPSI, sinir)) koy(teslim_olayi(t, r, 1), K_TESLIM, r);
  auto s_kalem = kalemler(con, q::SIPARIS_KALEM, sinir);
  for (const auto& r : oku(con, q::SIPARIS, sinir))
    koy(siparis_olayi(t, r, kalemi_al(s_kalem, r[0].tam())), K_SIPARIS, r);
  std::sort(o.sirali.begin(), o.sirali.end(), once);
  o.sinir = sinir;
  // Set last, so a rebuild broken off by an exception is not taken for a finished one.
  o.kurulu = true;
}

// Değişen kayıtların olayları düşer; pencerede kalanlar yeniden okunup yerlerine konur.
void degisenleri_koy(AkisOnbellegi& o, data::Baglanti& con, const data::Degisimler& d) {
  const std::unordered_set<std::int64_t> aski(d.askilar.begin(), d.askilar.end());
  const std::unordered_set<std::int64_t> siparis(d.siparisler.begin(), d.siparisler.end());
  if (aski.empty() && siparis.empty()) return;
  // A bag can have two events, hung and delivered, under the same id; both go and are read again
  // below. Bag and order ids are separate number series, so the source is checked first.
  std::erase_if(o.sirali, [&](const Girdi& g) {
    return g.kaynak == K_SIPARIS ? siparis.contains(g.id) : aski.contains(g.id);
  });
  Toplayici t;
  // The first value is a placeholder for the id, which tek fills in for each query; the second is
  // the window start.
  const data::Degerler p{std::int64_t{0}, o.sinir};
  auto tek = [&](data::Sql sql, std::int64_t id) {
    data::Degerler pp = p;
    pp[0] = data::Deger(id);
    return con.tek(sql, pp);
  };
  auto koy = [&](std::optional<AkisOlayi> e, Kaynak k, const data::Satir& r) {
    if (e) o.koy(girdi(std::move(*e), k, r[0].tam(), r[2].metin()));
  };
  for (std::int64_t id : aski) {
    // No row means the record is gone or outside the window, and its event simply stays removed.
    // The sets have no fixed order, which does no harm because koy finds the position by once.
    if (const auto r = tek(q::ASKI_TEK, id)) koy(aski_olayi(t, *r, tek_kalemler(con, q::ASKI_KALEM_TEK, id)), K_ASKI, *r);
    if (const auto r = tek(q::TESLIM_TEK, id)) koy(teslim_olayi(t, *r, 1), K_TESLIM, *r);
  }
  for (std::int64_t id : siparis)
    if (const auto r = tek(q::SIPARIS_TEK, id))
      koy(siparis_olayi(t, *r, tek_kalemler(con, q::SIPARIS_KALEM_TEK, id)), K_SIPARIS, *r);
}

// Önbellekte olmayan kaynakların (hatırlatma, not, görev, saat) olayları, kendi sıralarıyla.
std::vector<Girdi> oteki_kaynaklar(data::Baglanti& con, const AkisHaklari& haklar, const std::string& sinir,
                                   PosetAdlari& adlar) {
  Toplayici t;
  std::size_t hatirlatma = 0;
  if (haklar.aski) {
    hatirlatmalar_bellekle(t, con, sinir, adlar);
    // The reminders come first in the list, so this count marks where they end. Without the bag
    // right it stays 0 and everything falls under K_DIGER.
    hatirlatma = t.olaylar.size();
  }
  if (haklar.gorevler) not_ve_gorevler(t, con, sinir);
  if (haklar.aski || haklar.siparis) saat_notlari(t, con, haklar, sinir);
  std::vector<Girdi> v;
  v.reserve(t.olaylar.size());
  // These sources use the reading index as id, so events with equal times keep the order in which
  // they were read.
  for (std::size_t i = 0; i < t.olaylar.size(); ++i)
    v.push_back(girdi(std::move(t.olaylar[i]), i < hatirlatma ? K_HATIRLATMA : K_DIGER, static_cast<std::int64_t>(i)));
  std::sort(v.begin(), v.end(), once);
  return v;
}

std::optional<AkisOkumasi> akis_onbellekten(data::Baglanti& con, const AkisHaklari& haklar, year_month_day bugun) {
  AkisOnbellegi& o = akis_onbellegi();
  std::lock_guard kilit(o.m);
  const std::string sinir = akis_siniri(bugun);
  try {
    // Brings the change tracker up to date inside the read transaction. Without a result there is
    // no telling what changed, so the cache is emptied and the caller reads by statement.
    const auto d = o.izleyici.esitle(con);
    if (!d) {
      o.bosalt();
      return std::nullopt;
    }
    if (d->bastan || !o.kurulu || o.sinir != sinir) {
      bastan_kur(o, con, sinir);
    } else {
      degisenleri_koy(o, con, *d);
      // The bag may have been renamed, removed or newly created, so its stored name, or the note
      // that it does not exist, must be looked up again.
      for (std::int64_t id : d->askilar) o.hatirlatma_adlari.erase(id);
    }
    const std::vector<Girdi> oteki = oteki_kaynaklar(con, haklar, sinir, o.hatirlatma_adlari);
    // Sıralı iki dizinin birleşmesi; hakkı olmayanın kaynağı atlanır.
    auto gorunur = [&](const Girdi& g) { return g.kaynak == K_SIPARIS ? haklar.siparis : haklar.aski; };
    AkisOkumasi sonuc;
    sonuc.olaylar.reserve(o.sirali.size() + oteki.size());
    std::vector<std::uint64_t> ozetler;
    ozetler.reserve(sonuc.olaylar.capacity());
    auto ekle = [&](const Girdi& g) {
      // Adds the shared pointer, not a copy; the event stays alive for the reader even if the
      // cache drops it later.
      sonuc.olaylar.push_back(g.olay);
      ozetler.push_back(g.ozet);
    };
    std::size_t j = 0;
    for (const Girdi& g : o.sirali) {
      if (!gorunur(g)) continue;
      // Puts in the other events that come before g. Cached times 12 and 9 with others at 10 and 8
      // give 12, 10, 9, 8.
      for (; j < oteki.size() && once(oteki[j], g); ++j) ekle(oteki[j]);
      ekle(g);
    }
    for (; j < oteki.size(); ++j) ekle(oteki[j]);
    // Uses the stored digests in output order. akis_imzasi computes the same value from the events
    // themselves, so switching between the two paths does not change the signature of an equal
    // feed.
    sonuc.imza = imza_yaz(bugun, ozetler.size(), [&](auto f) {
      for (std::uint64_t z : ozetler) f(z);
    });
    return sonuc;
  } catch (...) {
    // Önbelleğin bir okuması başarısız: deyimlerle okunur, önbellek bir sonrakinde baştan kurulur.
    o.bosalt();
    o.izleyici.unut();
    return std::nullopt;
  }
}

}  // namespace

// Turns owned events into shared read-only ones, so lists from either path have the same type.
AkisListesi akis_paylas(std::vector<AkisOlayi> olaylar) {
  AkisListesi v;
  v.reserve(olaylar.size());
  for (auto& o : olaylar) v.push_back(std::make_shared<const AkisOlayi>(std::move(o)));
  return v;
}

AkisOkumasi akis_oku(data::Baglanti& con, const AkisHaklari& haklar, year_month_day bugun) {
  // Kayıt ve olaylar aynı anı görsün: açık işlem yoksa okuma işlemi açılır.
  const bool islem = !con.islem_acik();
  // A transaction already opened by the caller is used as it is and is not ended here.
  if (islem) {
    try {
      con.calistir("BEGIN");
    } catch (...) {
      // Without a transaction the change log and the rows could come from different moments and
      // leave stale events in the cache, so the cache is passed over for this read.
      auto v = akis_paylas(akis_veri_deyimlerle(con, haklar, bugun));
      std::string imza = akis_imzasi(bugun, v);
      return {std::move(v), std::move(imza)};
    }
  }
  std::optional<AkisOkumasi> o = akis_onbellekten(con, haklar, bugun);
  if (!o) {
    auto v = akis_paylas(akis_veri_deyimlerle(con, haklar, bugun));
    std::string imza = akis_imzasi(bugun, v);
    o = AkisOkumasi{std::move(v), std::move(imza)};
  }
  if (islem) {
    try {
      con.commit();
    } catch (...) {
      // Yalnızca okundu: bitirilemeyen işlem bağlantıyla kapanır.
    }
  }
  return std::move(*o);
}

std::vector<AkisOlayi> akis_veri(data::Baglanti& con, const AkisHaklari& haklar, year_month_day bugun) {
  std::vector<AkisOlayi> v;
  // Copies each event because the originals may be shared with the cache. The loop keeps the whole
  // temporary result alive while it runs.
  for (const auto& o : akis_oku(con, haklar, bugun).olaylar) v.push_back(*o);
  return v;
}

// Compares each event with the last group alone, so the list must be sorted by time. Events from
// days 5, 5, 4 give two groups; the order 5, 4, 5 would give day 5 twice.
std::vector<AkisGunu> gunlere_bol(const AkisListesi& olaylar) {
  std::vector<AkisGunu> gunler;
  for (const auto& o : olaylar) {
    const year_month_day g = o->dt.takvim();
    if (gunler.empty() || gunler.back().first != g) gunler.emplace_back(g, AkisListesi{});
    gunler.back().second.push_back(o);
  }
  return gunler;
}

std::string gun_basligi(year_month_day gun, year_month_day bugun) {
  if (gun == bugun) return "BUGÜN";
  const weekday wd{sys_days(gun)};
  // c_encoding counts Sunday as 0. Adding 6 modulo 7 turns Monday from 1 into 0 and Sunday from 0
  // into 6, the index order of TR_GUNLER.
  const unsigned pzt = (wd.c_encoding() + 6) % 7;  // Pazartesi 0
  std::string metin = std::to_string(static_cast<unsigned>(gun.day())) + " " +
                      std::string(data::TR_AYLAR[static_cast<unsigned>(gun.month()) - 1]) + " " +
                      std::string(data::TR_GUNLER[pzt]);
  if (sys_days(bugun) - sys_days(gun) == days(1)) metin = "DÜN · " + metin;
  // Noktalı i noktasını korusun diye önce "İ" olur; sonra dilden bağımsız büyük harf (ı → I).
  std::string ara;
  // Going byte by byte is fine in UTF-8: the bytes of multi-byte letters are all above the ASCII
  // range, so none can be mistaken for 'i'. "Nisan" becomes "NİSAN".
  for (char c : metin) {
    if (c == 'i')
      ara += "İ";
    else
      ara += c;
  }
  return core::buyuk_harf(ara);
}

// One item over the limit is still shown. With a limit of 3, counts of 3, 4 and 5 show 3, 4 and 3
// items, so whenever something is hidden it is at least two items.
std::size_t gorunen_kalem(std::size_t kalem_sayisi) {
  if (kalem_sayisi == AKIS_KALEM_AZAMI + 1) return kalem_sayisi;
  return std::min<std::size_t>(kalem_sayisi, AKIS_KALEM_AZAMI);
}

// Hashes every event anew. It gives the same text as the overload for shared lists when the
// events, their order and the day are the same.
std::string akis_imzasi(year_month_day bugun, const std::vector<AkisOlayi>& olaylar) {
  return imza_yaz(bugun, olaylar.size(), [&](auto f) {
    for (const auto& o : olaylar) f(olay_ozeti(o));
  });
}

std::string akis_imzasi(year_month_day bugun, const AkisListesi& olaylar) {
  return imza_yaz(bugun, olaylar.size(), [&](auto f) {
    for (const auto& o : olaylar) f(olay_ozeti(*o));
  });
}

}  // namespace morvadelin::home
