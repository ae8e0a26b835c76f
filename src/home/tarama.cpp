/*
 * Searches the bags on hold for the scan box and decides what a scanned code, Enter and the arrow
 * keys do. arama_oku drives the search: it gets the records fresh or through AramaOnbellegi,
 * filters them by folded words, then asks for near matches and past deliveries for the rows to be
 * shown. On the cached path the order matters: askida_arama_kayitlari first brings the records up
 * to date and drops old group numbers, and only then does arama_oku build its candidates and fill
 * those numbers again. The remaining functions work on their arguments alone, without the
 * database.
 */
#include "home/tarama.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>

#include "core/metin.h"

namespace morvadelin::home {

namespace {

std::string birlestir(const std::vector<std::string>& v, std::string_view ayrac) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) s += ayrac;
    s += v[i];
  }
  return s;
}

}  // namespace

AramaKaydi arama_kaydi(std::int64_t id, const std::string& kod, const std::string& ad, const std::string& yer,
                       const std::string& soguk, const std::string& tc, const std::string& ilac,
                       const std::string& barkod) {
  AramaKaydi k;
  k.id = id;
  k.kod = kod;
  k.ad = ad;
  k.tc = tc;
  std::vector<std::string> yerler;
  for (const auto* p : {&yer, &soguk})
    if (!p->empty()) yerler.push_back(*p);
  k.yer = birlestir(yerler, " + ");
  k.aski_yeri = yer;
  k.ilac = ilac;
  std::string metin;
  metin.reserve(ad.size() + kod.size() + ilac.size() + barkod.size() + 3);
  // The spaces keep the end of one field from running into the start of the next; they are the 3
  // extra bytes reserved above.
  metin.append(ad).append(" ").append(kod).append(" ").append(ilac).append(" ").append(barkod);
  k.arama = core::ara_norm(metin);
  return k;
}

namespace {

// Poşet satırlarından (id, kod, ad, yer, soğuk yer, TC) ve kalem satırlarından (poşet, ilaç, barkod;
// poşet kimliğine göre artan, bir poşetinkiler eklenme sırasıyla) kayıtlar, poşetlerin sırasıyla.
std::vector<AramaKaydi> kayitlari_kur(const std::vector<data::Satir>& poset, const std::vector<data::Satir>& kalem) {
  struct Kalemler {
    std::int64_t id;
    std::string ilac, barkod;
    // Separate flags, not empty strings, decide on the separator: a value that adds no text still
    // counts as the first one.
    bool ilac_var = false, barkod_var = false;
  };
  std::vector<Kalemler> gruplar;
  auto ekle = [](std::string& s, bool& var, const data::Deger& d, std::string_view ayrac) {
    if (d.bos()) return;
    if (var) s += ayrac;
    s += d.metin();
    var = true;
  };
  for (const auto& r : kalem) {
    const std::int64_t id = r[0].tam();
    // A new group opens whenever the id changes, so the rows must arrive in ascending bag order.
    // The binary search below rests on the same order.
    if (gruplar.empty() || gruplar.back().id != id) gruplar.push_back({id, {}, {}});
    ekle(gruplar.back().ilac, gruplar.back().ilac_var, r[1], " · ");
    ekle(gruplar.back().barkod, gruplar.back().barkod_var, r[2], " ");
  }
  // A shared empty string lets both branches of the conditional below pass a reference, with no
  // string copied per bag.
  static const std::string yok;
  std::vector<AramaKaydi> v;
  v.reserve(poset.size());
  for (const auto& r : poset) {
    const std::int64_t id = r[0].tam();
    auto g = std::lower_bound(gruplar.begin(), gruplar.end(), id,
                              [](const Kalemler& k, std::int64_t i) { return k.id < i; });
    // A bag without items lands on the next group: with groups 3 and 7, bag 5 finds 7. The id
    // check keeps it from taking that bag's drugs.
    const bool var = g != gruplar.end() && g->id == id;
    v.push_back(arama_kaydi(id, r[1].metin(), r[2].metin(), r[3].metin(), r[4].metin(), r[5].metin(),
                            var ? g->ilac : yok, var ? g->barkod : yok));
  }
  return v;
}

// Tek poşetin iki okuması: deyimler ASKIDA_ARAMA_SQL ve ASKIDA_KALEM_SQL'in kimlikle daraltılmışı.
constexpr data::Sql TEK_POSET_SQL =
    "SELECT a.id, a.recete_no, a.hasta_adi, a.aski_yeri, a.aski_yeri_soguk, a.tc_tam "
    "FROM askiler a WHERE a.durum = 'askida' AND a.id = ?";
// Does not test durum itself: kayitlari_guncelle runs it only after TEK_POSET_SQL has found the
// bag on hold.
constexpr data::Sql TEK_POSET_KALEM_SQL =
    "SELECT k.aski_id, CAST(k.ilac_adi AS TEXT), CAST(k.barkod AS TEXT) FROM aski_kalemler k "
    "WHERE k.aski_id = ? ORDER BY k.id";

// Kimlikleri (artan, her biri bir kez) verilen poşetlerin kayıtları önbellekte yenilenir: gidenler
// (teslim, silme) çıkar, askıdakiler yeniden okunur; sıra en yenisi önce kalır.
void kayitlari_guncelle(data::Baglanti& con, std::vector<AramaKaydi>& kayitlar, const std::vector<std::int64_t>& idler) {
  // Every named bag is removed first, including those still on hold, so that re-reading cannot
  // leave a bag in the list twice. The binary search needs idler sorted.
  std::erase_if(kayitlar, [&](const AramaKaydi& k) { return std::binary_search(idler.begin(), idler.end(), k.id); });
  std::vector<data::Satir> poset, kalem;
  for (const std::int64_t id : idler) {
    const auto p = con.tek(TEK_POSET_SQL, {id});
    if (!p) continue;
    poset.push_back(*p);
    // Since idler ascends, the item rows collect in the bag order kayitlari_kur expects.
    for (auto& k : con.calistir(TEK_POSET_KALEM_SQL, {id})) kalem.push_back(std::move(k));
  }
  // Removal keeps the order of the rest, so with nothing to add no sort is needed.
  if (poset.empty()) return;
  auto yeni = kayitlari_kur(poset, kalem);
  std::move(yeni.begin(), yeni.end(), std::back_inserter(kayitlar));
  std::stable_sort(kayitlar.begin(), kayitlar.end(), [](const AramaKaydi& a, const AramaKaydi& b) { return a.id > b.id; });
}

}  // namespace

std::vector<AramaKaydi> askida_arama_kayitlari(data::Baglanti& con) {
  // İki sorgu aynı anı görsün: arada başka bir terminalin yazması poşetle kalemlerini ayırmasın.
  const bool islem = !con.islem_acik();
  // A transaction the caller already opened is used as it is, and its commit or rollback stays
  // with the caller. The cached overload below calls in this way.
  if (islem) con.calistir("BEGIN");
  std::vector<data::Satir> poset, kalem;
  try {
    poset = con.calistir(ASKIDA_ARAMA_SQL);
    kalem = con.calistir(ASKIDA_KALEM_SQL);
    if (islem) con.commit();
  } catch (...) {
    if (islem) con.rollback();
    throw;
  }
  return kayitlari_kur(poset, kalem);
}

const std::vector<AramaKaydi>& askida_arama_kayitlari(data::Baglanti& con, AramaOnbellegi& o) {
  // Sürüm kayıtlardan önce okunur: arada yazılan bir şey sürümü yine değiştirir, sonraki arama
  // yeniden okur. Okuma yarıda kalırsa önbellek boş sayılır, izleyici baştan kurdurur.
  const std::int64_t surum = (*con.tek("PRAGMA data_version"))[0].tam();
  if (o.surum == surum) return o.kayitlar;
  // Cleared before any work, so an exception below leaves the cache marked stale and the next call
  // cannot return early with old records.
  o.surum.reset();
  o.grup_numaralari.clear();
  // Değişim kaydı ve poşetler aynı anı görsün.
  const bool islem = !con.islem_acik();
  if (islem) con.calistir("BEGIN");
  try {
    // Three outcomes: no result or bastan rebuilds the whole list, named bags are patched in, and
    // an empty list of bags keeps the records as they are.
    const auto d = o.izleyici.esitle(con);
    if (!d || d->bastan)
      o.kayitlar = askida_arama_kayitlari(con);
    else if (!d->askilar.empty())
      kayitlari_guncelle(con, o.kayitlar, d->askilar);
    if (islem) con.commit();
  } catch (...) {
    // Tracker and records are dropped together, because records left half updated must not be
    // carried on from by a later incremental step.
    o.izleyici.unut();
    o.kayitlar.clear();
    if (islem) con.rollback();
    throw;
  }
  // Reached only after everything above has succeeded, including the commit when the transaction
  // is ours.
  o.surum = surum;
  return o.kayitlar;
}

std::vector<std::string> arama_sozcukleri(std::string_view metin) {
  std::vector<std::string> v;
  for (const auto& s : core::bosluklara_bol(metin)) {
    std::string n = core::ara_norm(s);
    // Compared after folding, so two spellings that fold to the same text count as one word.
    if (std::find(v.begin(), v.end(), n) == v.end()) v.push_back(std::move(n));
  }
  return v;
}

bool eslesir(const AramaKaydi& k, const std::vector<std::string>& sozcukler) {
  // An empty word list would match every record; arama_oku avoids that by returning early on short
  // text.
  return std::all_of(sozcukler.begin(), sozcukler.end(),
                     [&](const std::string& s) { return k.arama.find(s) != std::string::npos; });
}

bool aranir_mi(std::string_view metin) { return core::uzunluk(core::kirp(metin)) >= 2; }

AramaSonucu arama_oku(data::Baglanti& con, std::string_view metin, AramaOnbellegi* onbellek) {
  AramaSonucu s;
  if (!aranir_mi(metin)) return s;
  const auto sozcukler = arama_sozcukleri(core::kirp(metin));
  std::vector<AramaKaydi> taze;
  if (!onbellek) taze = askida_arama_kayitlari(con);
  for (const auto& k : onbellek ? askida_arama_kayitlari(con, *onbellek) : taze) {
    if (!eslesir(k, sozcukler)) continue;
    // Counting goes on past the display limit: with 9 matches, 6 rows are kept and toplam is 9.
    ++s.toplam;
    if (s.kayitlar.size() < static_cast<std::size_t>(ARAMA_AZAMI)) s.kayitlar.push_back(k);
  }
  // Önbellekle yakın kayıtlar bellekteki askıdakilerden (artan kimlikle) aranır.
  std::vector<hold::BenzerlikAdayi> adaylar;
  if (onbellek) {
    adaylar.reserve(onbellek->kayitlar.size());
    // The cache holds the newest first, so walking it backwards gives the ascending ids.
    for (auto k = onbellek->kayitlar.rbegin(); k != onbellek->kayitlar.rend(); ++k)
      adaylar.push_back({k->id, k->ad, k->kod, k->aski_yeri, k->tc});
  }
  // Built at most once per search, and only when a group is missing from the cache. Its views need
  // adaylar to stay unchanged from here on.
  std::optional<std::unordered_set<std::string_view>> aday_numaralari;
  const hold::GrupNumaralari numaralar = [&](std::size_t alan, const std::string& deger) -> const std::vector<std::string>& {
    // The key is the field index plus the group's value. A group with no fitting numbers is stored
    // as an empty list, so it is not asked again. Map entries do not move on insertion, so the
    // returned reference survives later additions.
    auto [it, yeni] = onbellek->grup_numaralari.try_emplace({alan, deger});
    if (yeni) {
      try {
        // Yalnızca askıdaki bir poşetin numarası tutulur (öteki numaralar hiçbir adaya uymaz): grup
        // geçmişle büyür (bir milyon poşette ~6.300 hasta), satırları toplanıp her adayda eşlenirdi.
        if (!aday_numaralari) {
          aday_numaralari.emplace();
          for (const auto& a : adaylar)
            if (!a.tc.empty()) aday_numaralari->insert(a.tc);
        }
        con.her_satir(hold::grup_numaralari_sql(hold::BENZERLIK_ALANLARI[alan]), {deger},
                      [&](const data::Baglanti::SatirGorunumu& r) {
                        const auto n = r.metin(0);
                        if (n && aday_numaralari->count(*n)) it->second.emplace_back(*n);
                      });
      } catch (...) {
        // A half-filled list left in the map would pass for a complete answer at the next lookup.
        onbellek->grup_numaralari.erase(it);
        throw;
      }
    }
    return it->second;
  };
  // Yalnızca gösterilecek satırlar sorulur; birinin hatası ötekileri durdurmaz.
  for (auto& k : s.kayitlar) {
    try {
      k.benzer = onbellek ? hold::benzerlik_bul(con, adaylar, numaralar, k.ad, k.id, k.tc)
                          : hold::benzerlik_bul(con, k.ad, k.id, k.tc);
    } catch (const std::exception&) {
      k.benzer.clear();
    }
    k.gecmis = 0;
    const std::string tc = core::kirp(k.tc);
    // Without a number there is nobody to count for, so gecmis stays 0 and no query runs.
    if (tc.empty()) continue;
    try {
      if (auto r = con.tek(GECMIS_SQL, {tc})) k.gecmis = (*r)[0].tam();
    } catch (const std::exception&) {
      k.gecmis = 0;
    }
  }
  return s;
}

Gonderim gonderim(std::string_view metin) {
  const std::string kod = core::kirp(metin);
  if (kod.empty()) return Gonderim::Yok;
  // Both conditions are needed: 12 digits go to the drug barcode path, while 11 digits, or 12
  // characters with a letter among them, are a bag code.
  if (core::rakam_mi(kod) && core::uzunluk(kod) >= 12) return Gonderim::IlacBarkodu;
  return Gonderim::PosetKodu;
}

EnterKarari enter_karari(int satir_sayisi, int secili, bool liste_taze) {
  if (!liste_taze || satir_sayisi <= 0) return {EnterKarari::Sorgula};
  // A valid selection comes before the row count. With 3 rows and none selected, the first Enter
  // gives IlkiniSec 0; once row 0 is selected, the next gives Teslim 0. A single row is delivered
  // without selecting it, and an out-of-range selection counts as none.
  if (secili >= 0 && secili < satir_sayisi) return {EnterKarari::Teslim, secili};
  if (satir_sayisi == 1) return {EnterKarari::Teslim, 0};
  return {EnterKarari::IlkiniSec, 0};
}

int sec_tasi(int satir_sayisi, int secili, int yon) {
  if (satir_sayisi <= 0) return -1;
  // Needs its own case: with 3 rows, -1 and -1 would add up to -2 and wrap to row 1 instead of the
  // last. Going down from -1 reaches 0 through the sum below.
  if (secili < 0 && yon < 0) return satir_sayisi - 1;
  const int i = (secili + yon) % satir_sayisi;
  // The remainder keeps the sign in C++: from row 0 upwards, -1 % 3 is -1, and adding 3 gives row
  // 2.
  return i < 0 ? i + satir_sayisi : i;
}

std::vector<int> dokum_boylari(int hedef, int kare) {
  std::vector<int> v;
  for (int i = 1; i <= kare; ++i) {
    const double t = static_cast<double>(i) / kare;
    // The steps shrink towards the end: hedef 64 in 4 frames gives 37, 56, 63, 64. In the last
    // frame u is 0, so the height ends exactly on hedef, or on 1 if hedef is smaller.
    const double u = 1.0 - t;
    v.push_back(std::max(1, static_cast<int>(std::nearbyint(hedef * (1.0 - u * u * u)))));
  }
  return v;
}

std::vector<std::string> ilac_satirlari(const AramaKaydi& k) {
  std::vector<std::string> adlar;
  // Splits on the same separator kayitlari_kur joined the names with; the two must change
  // together.
  for (const auto& p : core::bol(k.ilac, " · ")) {
    std::string a = core::kirp(p);
    if (!a.empty()) adlar.push_back(std::move(a));
  }
  // A bag with no drug names still gets one line, its code.
  if (adlar.empty()) return {k.kod};
  std::vector<std::string> v;
  for (std::size_t i = 0; i < adlar.size() && i < 3; ++i) v.push_back(core::kisalt(adlar[i], 80));
  // Five names give three lines and "+2 ilaç daha".
  if (adlar.size() > 3) v.push_back("+" + std::to_string(adlar.size() - 3) + " ilaç daha");
  return v;
}

std::string uyari_satiri(const hold::BenzerBolum& b) {
  std::vector<std::string> parcalar;
  for (std::size_t i = 0; i < b.satirlar.size() && i < 3; ++i) {
    const auto& s = b.satirlar[i];
    const std::string yer = core::kirp(s.yer);
    std::string p = s.hasta;
    // A place made only of digits reads as a number, "  #12"; other text follows a dot, and a
    // blank place adds nothing.
    if (!yer.empty()) p += (core::rakam_mi(yer) ? "  #" : "  · ") + yer;
    parcalar.push_back(std::move(p));
  }
  if (b.satirlar.size() > 3) parcalar.push_back("+" + std::to_string(b.satirlar.size() - 3) + " kişi");
  return "⚠  " + b.baslik + ":  " + birlestir(parcalar, ",   ");
}

std::string gecmis_metni(std::int64_t n) {
  return "·  daha önce " + std::to_string(n) + " kez daha askı teslim edildi";
}

// Prints n as given, so it takes the remainder, not the total: 9 matches with 6 shown means 3.
std::string kalan_metni(std::size_t n) { return "… " + std::to_string(n) + " kayıt daha — aramayı daraltın"; }

bool yer_numara_mi(std::string_view yer) { return core::rakam_mi(core::kirp(yer)); }

}  // namespace morvadelin::home
