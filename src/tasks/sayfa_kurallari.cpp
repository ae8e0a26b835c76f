/*
 * Reads notes, tasks and trash from the database and derives from them what the page needs: hashes
 * that reveal a change, short texts for cards and details, filter matches, chip counts and card
 * navigation. kayitlari_oku fills the lists, kayit_ozetleri walks them once, and the signatures
 * and note counts reuse that result. Records are maps from column name to value, so most functions
 * go through kolon or kolon_metni, which tolerate missing and NULL columns. The last part moves
 * records to the trash, restores them or deletes them for good, each public call ending in its own
 * commit.
 */
#include "tasks/sayfa_kurallari.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "core/metin.h"
#include "core/zaman.h"
#include "ui/renk_hesabi.h"

namespace morvadelin::tasks {

namespace {

// Yıl önde okunan metin: ortak okuyucu gün önde biçimi de okur, bu kurallar yalnızca yıl öndekini ister.
std::optional<core::Zaman> yil_onde(std::string_view s, bool saatli) {
  // Converted to code points so that index 4 is the fifth character even in non-ASCII text.
  // "2025-01-05" has its dash there, while "05/01/2025" has a digit and is rejected.
  const std::u32string u = core::utf32(s);
  if (u.size() < 5 || u[4] != U'-') return std::nullopt;
  if (saatli != (s.find(':') != std::string_view::npos)) return std::nullopt;
  // Exactly one colon is accepted, so "2025-01-05 09:30:15" fails as it stands. Callers cut the
  // text to 16 characters first, which leaves "2025-01-05 09:30".
  if (saatli && std::count(s.begin(), s.end(), ':') != 1) return std::nullopt;
  return core::zaman_coz(s);
}

std::string deger_metni(const data::Deger& d) { return d.bos() ? std::string() : d.metin(); }

// Relies on the column order id, title, text, colour or person, deletion time, deleter. Both trash
// queries in kayitlari_oku must keep that order, because values are taken by position.
CopKaydi cop_kaydi(const data::Satir& s, const char* tur) {
  CopKaydi k;
  k.tur = tur;
  k.id = s[0].tam();
  // Ids are unique just within their table, so the type goes in front: note 12 becomes "not:12"
  // and task 12 "gorev:12".
  k.anahtar = std::string(tur) + ":" + std::to_string(k.id);
  k.baslik = s[1];
  k.onizleme = deger_metni(s[2]);
  if (k.tur == "not")
    k.renk = s[3];
  else
    k.personel = s[3];
  k.silinme_tarihi = s[4];
  k.silen = s[5];
  return k;
}

// Pairs names with values by position and stops at the shorter of the two. A column added to the
// query in a different place than in the name list would shift the values under wrong names.
Kayit kayit(const data::Satir& s, const auto& kolonlar) {
  Kayit k;
  for (std::size_t i = 0; i < kolonlar.size() && i < s.size(); ++i) k.emplace(std::string(kolonlar[i]), s[i]);
  return k;
}

// Satır toplanmadan doğrudan kayda: notlar geçmişle çoğalır, ara kopyası tutulmaz. Kolonlar ad
// sırasıyla sona eklenir: ağaç anahtar aramadan kurulur.
Kayit not_satiri(const data::Baglanti::SatirGorunumu& s) {
  // Computed once on first use: the column positions sorted by column name. The positions still
  // point at the query's columns, so each name keeps its own value although insertion follows the
  // alphabet.
  static const auto sira = [] {
    std::array<std::size_t, NOT_KOLONLARI.size()> r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = i;
    std::sort(r.begin(), r.end(), [](std::size_t a, std::size_t b) { return NOT_KOLONLARI[a] < NOT_KOLONLARI[b]; });
    return r;
  }();
  Kayit k;
  for (const std::size_t i : sira) k.emplace_hint(k.end(), std::string(NOT_KOLONLARI[i]), s.deger(static_cast<int>(i)));
  return k;
}

}  // namespace

// Appends to the lists without clearing them, so a Kayitlar that is already filled would end up
// with duplicates. A NULL in silindi counts as not deleted, which keeps such rows among the live
// records.
void kayitlari_oku(data::Baglanti& con, Kayitlar& k) {
  for (const auto& s : con.calistir(
           "SELECT id, baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat, aktif "
           "FROM gorevler WHERE IFNULL(silindi,0)=0 ORDER BY saat, personel"))
    k.gorevler.push_back(kayit(s, SAYFA_GOREV_KOLONLARI));
  // Pinned notes come first, then the highest id. Filtering keeps this order, so it is also the
  // order of the cards.
  con.her_satir("SELECT id, baslik, icerik, renk, sabit, hatirlat_zaman, hatirlatildi, olusturan, olusturma_tarihi "
                "FROM notlar WHERE IFNULL(silindi,0)=0 ORDER BY sabit DESC, id DESC",
                {}, [&](const data::Baglanti::SatirGorunumu& s) { k.notlar.push_back(not_satiri(s)); });
  for (const auto& s :
       con.calistir("SELECT id, baslik, icerik, renk, silinme_tarihi, silen FROM notlar WHERE IFNULL(silindi,0)=1"))
    k.cop.push_back(cop_kaydi(s, "not"));
  for (const auto& s : con.calistir(
           "SELECT id, baslik, aciklama, personel, silinme_tarihi, silen FROM gorevler WHERE IFNULL(silindi,0)=1"))
    k.cop.push_back(cop_kaydi(s, "gorev"));
  // Kararlı sıralama: eş zamanda silinenlerde notlar görevlerden önce kalır.
  std::stable_sort(k.cop.begin(), k.cop.end(), [](const CopKaydi& a, const CopKaydi& b) {
    // Compares the times as text, which puts the newest first as long as they begin with the year.
    // A missing time becomes empty text and sorts last.
    return deger_metni(a.silinme_tarihi) > deger_metni(b.silinme_tarihi);
  });
}

namespace {

// A note without a colour counts as "sari", so the yellow chip both counts and finds it.
std::string not_rengi(const Kayit& n) {
  const std::string r = kolon_metni(n, "renk");
  return r.empty() ? "sari" : r;
}

// Keeps two special values apart: no reminder at all, and a reminder text that cannot be parsed.
// Otherwise the result is the raw tick count, which not_gecti compares with the count of simdi.
std::int64_t hatirlatma_ani(const Kayit& n) {
  const std::string hz = kolon_metni(n, "hatirlat_zaman");
  if (hz.empty()) return KayitOzetleri::HATIRLATMA_YOK;
  const auto z = not_zamani_coz(hz);
  return z ? ani(*z).time_since_epoch().count() : KayitOzetleri::HATIRLATMA_OKUNAMAZ;
}

}  // namespace

std::optional<bool> not_gecti(std::int64_t hatirlatma, YerelAn simdi) {
  if (hatirlatma == KayitOzetleri::HATIRLATMA_YOK) return std::nullopt;
  // An unreadable reminder is never past. The comparison is strict, so a reminder due exactly now
  // has not passed yet.
  return hatirlatma != KayitOzetleri::HATIRLATMA_OKUNAMAZ && hatirlatma < simdi.time_since_epoch().count();
}

std::optional<bool> not_gecti(const Kayit& n, YerelAn simdi) { return not_gecti(hatirlatma_ani(n), simdi); }

namespace {

// Değerler türleri ve uzunluklarıyla kısa bir tampona, her kaydın sonunda tampon özete katılır: "1"
// metni ile 1 sayısı ya da iki kolonun sınırı kayan metinler aynı özeti vermez.
struct Ozetci {
  std::string t;
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  void sayi(std::uint64_t u) { t.append(reinterpret_cast<const char*>(&u), sizeof u); }
  // The length goes in front of the text. Without it the pairs "ab", "c" and "a", "bc" would both
  // add the same bytes "abc".
  void metin(std::string_view m) {
    sayi(m.size());
    t.append(m);
  }
  void deger(const data::Deger& d) {
    // The type byte comes first. NULL adds nothing more, while empty text adds a zero length as
    // well, so the two differ.
    t.push_back(static_cast<char>(d.tur()));
    switch (d.tur()) {
      case data::Deger::Tur::Bos: break;
      case data::Deger::Tur::Tam: sayi(static_cast<std::uint64_t>(d.tam())); break;
      case data::Deger::Tur::Ondalik: {
        const double o = d.ondalik();
        std::uint64_t u = 0;
        // The bits of the number are copied as they are, with no rounding through text, so even
        // the smallest change alters the hash.
        std::memcpy(&u, &o, sizeof u);
        sayi(u);
        break;
      }
      case data::Deger::Tur::Metin: metin(*d.metin_isaretcisi()); break;
      case data::Deger::Tur::Ikili: {
        const auto* b = d.ikili();
        metin(std::string_view(reinterpret_cast<const char*>(b->data()), b->size()));
        break;
      }
    }
  }
  // Folds the buffer into the running hash and empties it for the next record. std::hash promises
  // equal results only within one run of the program, so these hashes can be compared in memory
  // but must not be stored.
  void kes() {
    // splitmix64 karıştırması: kayıtların sırası da özete girer.
    std::uint64_t x = (h ^ std::hash<std::string_view>{}(t)) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    h = x ^ (x >> 31);
    t.clear();
  }
};

// The map yields its columns in name order, so equal records give equal bytes however they were
// filled. The column count in front marks where the record's fields begin.
void kayda_kat(Ozetci& o, const Kayit& r) {
  o.sayi(r.size());
  for (const auto& [ad, d] : r) {
    o.metin(ad);
    o.deger(d);
  }
  o.kes();
}

// A field added to CopKaydi has to be added here too, or a change in it would leave the trash
// card's signature the same.
void kayda_kat(Ozetci& o, const CopKaydi& c) {
  o.metin(c.tur);
  o.metin(c.anahtar);
  o.sayi(static_cast<std::uint64_t>(c.id));
  o.deger(c.baslik);
  o.metin(c.onizleme);
  o.deger(c.renk);
  o.deger(c.personel);
  o.deger(c.silinme_tarihi);
  o.deger(c.silen);
  o.kes();
}

}  // namespace

std::uint64_t kayitlar_ozeti(const Kayitlar& k) { return kayit_ozetleri(k).hepsi; }

// Starts from a fresh Ozetci, so the result depends on the record alone and not on its place in
// the list. That makes it usable for a single card's signature.
std::uint64_t kayit_ozeti(const Kayit& k) {
  Ozetci o;
  kayda_kat(o, k);
  return o.h;
}

std::uint64_t kayit_ozeti(const CopKaydi& k) {
  Ozetci o;
  kayda_kat(o, k);
  return o.h;
}

// The vectors run parallel to the lists: notlar[i] and hatirlatma[i] belong to k.notlar[i], and
// cop[i] to k.cop[i]. Filtering or sorting a list afterwards would break that link.
KayitOzetleri kayit_ozetleri(const Kayitlar& k) {
  KayitOzetleri o;
  o.notlar.reserve(k.notlar.size());
  o.hatirlatma.reserve(k.notlar.size());
  for (const auto& n : k.notlar) {
    o.notlar.push_back(kayit_ozeti(n));
    o.hatirlatma.push_back(hatirlatma_ani(n));
    ++o.not_renkleri[not_rengi(n)];
    // The comparison adds 0 or 1. An unreadable reminder is counted too, in line with the filter,
    // which just asks whether the text is non-empty.
    o.hatirlatmali += o.hatirlatma.back() != KayitOzetleri::HATIRLATMA_YOK;
    o.sabit += dogru_mu(kolon(n, "sabit"));
  }
  o.cop.reserve(k.cop.size());
  for (const auto& c : k.cop) o.cop.push_back(kayit_ozeti(c));
  // Listelerin özeti kayıtlarınkinden, sırayla: her not bir kez özetlenir.
  Ozetci z;
  // Each list's length is mixed in before its content, so a record that leaves one list for
  // another does not blend into its neighbour.
  z.sayi(k.gorevler.size());
  z.kes();
  for (const Kayit& r : k.gorevler) kayda_kat(z, r);
  for (const auto* v : {&o.notlar, &o.cop}) {
    z.sayi(v->size());
    for (const std::uint64_t h : *v) z.sayi(h);
    z.kes();
  }
  o.hepsi = z.h;
  return o;
}

YuklemeImzasi yukleme_imzasi(const Kayitlar& k, const std::set<std::int64_t>& yapildi, YerelAn simdi) {
  return yukleme_imzasi(kayit_ozetleri(k), yapildi, simdi);
}

// Two loads match when the records, today's marks, the day and the past state of each reminder are
// equal. The day and the reminders make the signature change with time even if the database does
// not.
YuklemeImzasi yukleme_imzasi(const KayitOzetleri& o, const std::set<std::int64_t>& yapildi, YerelAn simdi) {
  YuklemeImzasi i;
  i.kayitlar = o.hepsi;
  // The set is already sorted, so the same marks give the same vector regardless of the order in
  // which they were made.
  i.yapildi.assign(yapildi.begin(), yapildi.end());
  i.gun = gun_anahtari(zamani(simdi));
  i.gecti.reserve(o.hatirlatma.size());
  for (const std::int64_t h : o.hatirlatma) i.gecti.push_back(not_gecti(h, simdi));
  return i;
}

// Truth is judged by type: NULL, zero and empty text are false. Text is true as soon as it is
// non-empty, so the text "0" is true while the number 0 is false.
bool dogru_mu(const data::Deger* d) {
  if (!d) return false;
  switch (d->tur()) {
    case data::Deger::Tur::Bos: return false;
    case data::Deger::Tur::Tam: return d->tam() != 0;
    case data::Deger::Tur::Ondalik: return d->ondalik() != 0.0;
    case data::Deger::Tur::Metin: return !d->metin().empty();
    case data::Deger::Tur::Ikili: return !d->ikili()->empty();
  }
  return false;
}

// Null means the column is missing; a column holding NULL still returns a pointer, so callers that
// care must also check bos(). The pointer refers into k and lives no longer than it.
const data::Deger* kolon(const Kayit& k, std::string_view ad) {
  const auto it = k.find(std::string(ad));
  return it == k.end() ? nullptr : &it->second;
}

std::string kolon_metni(const Kayit& k, std::string_view ad) {
  const auto* d = kolon(k, ad);
  return d ? deger_metni(*d) : std::string();
}

std::string daralt(std::string_view s) {
  std::string r;
  for (const auto& p : core::bosluklara_bol(s)) {
    if (!r.empty()) r += ' ';
    r += p;
  }
  return r;
}

// The limit includes the ellipsis. With n = 28 a text of 28 characters stays whole, while one of
// 29 keeps at most 27 plus "…"; blanks left at the cut are removed, so it can be shorter.
std::string ucnoktali(std::string_view s, std::size_t n) {
  const std::string d = daralt(s);
  if (core::uzunluk(d) <= n) return d;
  return core::sag_kirp(core::dilim(d, 0, static_cast<std::int64_t>(n) - 1)) + "…";
}

// ---------------------------------------------------------------- not kartı

std::string not_baslik_yazisi(const Kayit& n) {
  const std::string b = ucnoktali(kolon_metni(n, "baslik"), 28);
  return b.empty() ? "Not" : b;
}

std::string not_govde_yazisi(const Kayit& n) { return ucnoktali(kolon_metni(n, "icerik"), 230); }

// A reminder that cannot be parsed is shown by its first 11 characters instead of being hidden, so
// the user still sees that something is stored.
std::string not_hatirlatma_yazisi(std::string_view hz) {
  if (const auto z = not_zamani_coz(hz)) return core::zaman_yaz(*z, "%d/%m %H:%M");
  return core::dilim(hz, 0, 11);
}

std::string not_olusturan_yazisi(const Kayit& n) {
  const std::string o = kolon_metni(n, "olusturan");
  return core::dilim(o.empty() ? "—" : o, 0, 20);
}

std::optional<std::string> not_tarih_yazisi(const Kayit& n) {
  // The first ten characters are the date part: "2025-01-05 09:30" becomes "2025-01-05" and is
  // shown as "05/01". A text that does not start with the year is shown as cut.
  const std::string t = core::dilim(kolon_metni(n, "olusturma_tarihi"), 0, 10);
  if (t.empty()) return std::nullopt;
  if (const auto z = yil_onde(t, false)) return core::zaman_yaz(*z, "%d/%m");
  return t;
}

// ---------------------------------------------------------------- çöp kartı

std::string cop_baslik_yazisi(const CopKaydi& k) {
  const std::string b = daralt(deger_metni(k.baslik));
  return b.empty() ? "(başlıksız)" : core::dilim(b, 0, 22);
}

std::string cop_onizleme_yazisi(const CopKaydi& k) { return core::dilim(daralt(k.onizleme), 0, 60); }

std::string cop_silen_yazisi(const CopKaydi& k) {
  const std::string s = deger_metni(k.silen);
  return core::dilim(s.empty() ? "—" : s, 0, 12);
}

std::optional<std::string> cop_zaman_yazisi(const CopKaydi& k) {
  const std::string t = deger_metni(k.silinme_tarihi);
  if (t.empty()) return std::nullopt;
  // The cut to 16 characters drops the seconds, which yil_onde would otherwise reject for their
  // second colon.
  if (const auto z = yil_onde(core::dilim(t, 0, 16), true)) return core::zaman_yaz(*z, "%d/%m %H:%M");
  return core::dilim(t, 0, 11);
}

// ---------------------------------------------------------------- görev satırı

std::string gorev_saat_yazisi(const Kayit& g) {
  const std::string s = kolon_metni(g, "saat");
  return s.empty() ? "--:--" : s;
}

std::string gorev_baslik_yazisi(const Kayit& g) {
  const std::string b = ucnoktali(kolon_metni(g, "baslik"), 70);
  return b.empty() ? "?" : b;
}

std::optional<std::string> gorev_aciklama_yazisi(const Kayit& g) {
  const std::string a = kolon_metni(g, "aciklama");
  if (a.empty()) return std::nullopt;
  return ucnoktali(a, 110);
}

std::string gorev_tekrar_yazisi(std::string_view etiket) {
  if (etiket.empty()) return "—";
  // A label of 20 characters fits unchanged; one of 21 keeps 19 and gets the ellipsis, which makes
  // 20 again.
  if (core::uzunluk(etiket) > 20) return core::dilim(etiket, 0, 19) + "…";
  return std::string(etiket);
}

std::string gorev_personel_yazisi(const Kayit& g) {
  const std::string p = kolon_metni(g, "personel");
  return "👤 " + (p.empty() ? std::string("—") : core::dilim(p, 0, 22));
}

// The order of the tests sets the priority. A task done today shows as done even if it has since
// been made passive, and bugun_var matters just for active tasks that are not done.
GorevDurumu gorev_durumu(bool yapildi, bool aktif, bool bugun_var) {
  if (yapildi) return GorevDurumu::Yapildi;
  if (!aktif) return GorevDurumu::Pasif;
  return bugun_var ? GorevDurumu::Bekliyor : GorevDurumu::BugunYok;
}

std::string_view gorev_durum_yazisi(GorevDurumu d) {
  switch (d) {
    case GorevDurumu::Yapildi: return "✓ Yapıldı";
    case GorevDurumu::Pasif: return "Pasif";
    case GorevDurumu::Bekliyor: return "Bekliyor";
    case GorevDurumu::BugunYok: return "Bugün yok";
  }
  return "";
}

// ---------------------------------------------------------------- ayrıntı bölmesi

std::string detay_not_basligi(const Kayit& n) {
  const std::string b = core::dilim(daralt(kolon_metni(n, "baslik")), 0, 34);
  return b.empty() ? "Not" : b;
}

std::string detay_gorev_basligi(const Kayit& g) {
  const std::string b = kolon_metni(g, "baslik");
  return core::dilim(daralt(b.empty() ? "—" : b), 0, 34);
}

std::string detay_cop_basligi(const CopKaydi& k) {
  const std::string b = core::dilim(daralt(deger_metni(k.baslik)), 0, 34);
  return b.empty() ? "(başlıksız)" : b;
}

std::string detay_not_sag(const Kayit& n) {
  const std::string kim = kolon_metni(n, "olusturan");
  const auto* ot = kolon(n, "olusturma_tarihi");
  const std::string ne_zaman = ot && !ot->bos() ? core::zaman_goster(ot->metin(), "") : std::string();
  // With one part missing the other stands alone, so the separating blanks appear just between two
  // real texts. With both missing the result is empty.
  if (kim.empty()) return ne_zaman;
  if (ne_zaman.empty()) return kim;
  return kim + "    " + ne_zaman;
}

std::string detay_silinme_yazisi(std::string_view silinme_tarihi) {
  const std::string t = core::dilim(silinme_tarihi, 0, 16);
  if (const auto z = yil_onde(t, true)) return core::zaman_yaz(*z, core::ZAMAN_EKRAN);
  return t;
}

std::string detay_hatirlatma_yazisi(std::string_view hz) {
  if (const auto z = not_zamani_coz(hz)) return core::zaman_yaz(*z, core::ZAMAN_EKRAN);
  return std::string(hz);
}

// ---------------------------------------------------------------- ızgara

int kart_sutun_sayisi(std::string_view sekme, int genislik, int onceki) {
  if (sekme == "gorev") return 1;
  // Tk reports a width of 1 for a widget that has not been laid out yet. Keeping the previous
  // count avoids rebuilding the grid as a single column for a moment.
  if (genislik <= 1) return onceki;
  const int en = sekme == "not" ? NOT_EN : KART_EN;
  // Python'un tam bölmesi eksi sonsuza doğru; dar tuvalde de en az bir sütun.
  const int n = static_cast<int>(std::floor(static_cast<double>(genislik - 4) / (en + 10)));
  return std::max(1, n);
}

// The sign is turned because a positive delta means scrolling up: 120 gives -1 and -240 gives 2.
// Truncation makes movements smaller than 120 yield 0.
int tekerlek_adimi(int delta) { return static_cast<int>(std::trunc(-static_cast<double>(delta) / 120.0)); }

// Finds the card an arrow key leads to. Empty means there is nowhere to go, and the caller then
// keeps the selection. Each key in sira must also be in konum, since the lookups below use at(),
// which throws for an unknown key.
std::optional<KartAnahtari> kart_git(const std::vector<KartAnahtari>& sira, const KartKonumu& konum,
                                     const std::optional<KartAnahtari>& secili, int dr, int dc) {
  if (sira.empty()) return std::nullopt;
  // With no selection, or one that is not on screen, the first arrow key in any direction selects
  // the first card.
  if (!secili || !konum.count(*secili)) return sira.front();
  if (dc != 0) {
    const auto it = std::find(sira.begin(), sira.end(), *secili);
    // Left and right follow display order and not the row, so right from the last card of a row
    // leads to the first of the next. There is no wrapping at either end.
    const auto i = (it - sira.begin()) + dc;
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(sira.size())) return std::nullopt;
    return sira[static_cast<std::size_t>(i)];
  }
  const auto [r0, c0] = konum.at(*secili);
  std::optional<int> hedef;
  for (const auto& a : sira) {
    const int r = konum.at(a).first;
    // Finds the nearest row in the wanted direction: the smallest row below or the largest one
    // above. A dr of 0 takes the upward branch, so (0, 0) should not be passed in.
    if (dr > 0 ? r > r0 : r < r0) hedef = !hedef ? r : dr > 0 ? std::min(*hedef, r) : std::max(*hedef, r);
  }
  if (!hedef) return std::nullopt;
  std::optional<KartAnahtari> en_yakin;
  int fark = 0;
  for (const auto& a : sira) {
    const auto [r, c] = konum.at(a);
    if (r != *hedef) continue;
    // Eşit uzaklıkta gösterim sırasında önce gelen (soldaki) kalır.
    if (!en_yakin || std::abs(c - c0) < fark) {
      en_yakin = a;
      fark = std::abs(c - c0);
    }
  }
  return en_yakin;
}

}  // namespace morvadelin::tasks

// ---------------------------------------------------------------- arama ve çipler

namespace morvadelin::tasks {

namespace {

// Aranan alanın metni: yok, NULL, boş ya da sıfır değer boş metin.
std::string alan_metni(const data::Deger* d) { return dogru_mu(d) ? d->metin() : std::string(); }

// The fields are joined with a blank before the search, so a term may run from the end of one
// field into the next. Just the fields are lowered here; the term must arrive in lower case.
bool terim_var(std::string_view terim, std::initializer_list<std::string> alanlar) {
  if (terim.empty()) return true;
  std::string birlesik;
  bool ilk = true;
  for (const auto& a : alanlar) {
    if (!ilk) birlesik += ' ';
    birlesik += a;
    ilk = false;
  }
  return core::kucuk_harf(birlesik).find(terim) != std::string::npos;
}

bool bugun_duser(const Kayit& g, std::chrono::year_month_day bugun) {
  return dogru_mu(kolon(g, "aktif")) && data::gorev_bugun_var_mi(g, bugun);
}

}  // namespace

std::optional<std::string>* Filtre::grup(std::string_view ad) {
  // Casting const away is allowed because this overload is called on a non-const object. It keeps
  // the list of group names in one place.
  return const_cast<std::optional<std::string>*>(std::as_const(*this).grup(ad));
}

const std::optional<std::string>* Filtre::grup(std::string_view ad) const {
  if (ad == "personel") return &personel;
  if (ad == "durum") return &durum;
  if (ad == "renk") return &renk;
  if (ad == "ozel") return &ozel;
  if (ad == "tur") return &tur;
  return nullptr;
}

std::string arama_terimi(std::string_view metin) { return core::kucuk_harf(core::kirp(metin)); }

bool suzgec_acik(std::string_view arama, const Filtre& f) {
  // A search of blanks alone is not a filter, in line with arama_terimi, which trims it to an
  // empty term that matches everything.
  return !core::kirp(arama).empty() || f.personel || f.durum || f.renk || f.ozel || f.tur;
}

bool gorev_uyar(const Kayit& g, std::string_view terim, const Filtre& f, std::chrono::year_month_day bugun) {
  // Boş terimde alanların metni kurulmaz: her açılışta bütün kayıtlar buradan geçer.
  if (!terim.empty() && !terim_var(terim, {alan_metni(kolon(g, "baslik")), alan_metni(kolon(g, "aciklama")),
                                           alan_metni(kolon(g, "personel")), alan_metni(kolon(g, "saat"))}))
    return false;
  if (f.personel && kolon_metni(g, "personel") != *f.personel) return false;
  // An empty optional is unequal to any text, so an unset filter skips both tests. A passive task
  // never passes "bugun", as bugun_duser checks the active flag first.
  if (f.durum == "bugun") return bugun_duser(g, bugun);
  if (f.durum == "pasif" && dogru_mu(kolon(g, "aktif"))) return false;
  return true;
}

bool not_uyar(const Kayit& n, std::string_view terim, const Filtre& f) {
  if (!terim.empty() && !terim_var(terim, {alan_metni(kolon(n, "baslik")), alan_metni(kolon(n, "icerik")),
                                           alan_metni(kolon(n, "olusturan"))}))
    return false;
  // Compared through not_rengi and not the raw column, so notes without a stored colour are found
  // under "sari".
  if (f.renk && not_rengi(n) != *f.renk) return false;
  if (f.ozel == "hatirlatmali" && kolon_metni(n, "hatirlat_zaman").empty()) return false;
  if (f.ozel == "sabit" && !dogru_mu(kolon(n, "sabit"))) return false;
  return true;
}

bool cop_uyar(const CopKaydi& k, std::string_view terim, const Filtre& f) {
  if (!terim.empty() && !terim_var(terim, {alan_metni(&k.baslik), k.onizleme, alan_metni(&k.silen)})) return false;
  if (f.tur && k.tur != *f.tur) return false;
  return true;
}

CipTanimi cip_tanimi(std::string_view sekme, const Kayitlar& k, const CipPaleti& p) {
  CipTanimi t;
  if (sekme == "gorev") {
    std::vector<std::string> adlar;
    for (const auto& g : k.gorevler) {
      const std::string p = kolon_metni(g, "personel");
      // Each person is taken once and tasks without one are skipped. The linear search suits the
      // short list of names.
      if (!p.empty() && std::find(adlar.begin(), adlar.end(), p) == adlar.end()) adlar.push_back(p);
    }
    // Kod noktası sırası: UTF-8'in bayt sırası onunla aynıdır.
    std::sort(adlar.begin(), adlar.end());
    for (const auto& a : adlar) t.cipler.push_back({"personel", a, a, p.mavi});
    // The separator is tied to the last person chip, so it divides people from the status chips.
    // With no people there is nothing to divide and none is added.
    if (!adlar.empty()) t.ayrac.insert({"personel", adlar.back()});
    t.cipler.push_back({"durum", "bugun", "📅 Bugün", p.basari});
    t.cipler.push_back({"durum", "pasif", "Pasif", p.yazi2});
  } else if (sekme == "cop") {
    t.cipler = {{"tur", "not", "Not", p.mavi}, {"tur", "gorev", "Görev", p.lacivert}};
  } else {
    t.cipler = {{"renk", "sari", "Sarı", "#C9A227"},
                {"renk", "yesil", "Yeşil", p.basari},
                {"renk", "mavi", "Mavi", p.mavi},
                {"renk", "pembe", "Pembe", "#C2557A"},
                {"ozel", "hatirlatmali", "⏰ Hatırlatmalı", p.uyari},
                {"ozel", "sabit", "📌 Sabit", p.lacivert}};
    t.ayrac.insert({"renk", "pembe"});
  }
  return t;
}

std::map<CipAnahtari, int> cip_sayilari(std::string_view sekme, const std::vector<Cip>& cipler, const Kayitlar& k,
                                        const KayitOzetleri& o, std::chrono::year_month_day bugun) {
  std::map<CipAnahtari, int> r;
  // The counts cover the loaded lists as a whole and ignore the search text and the active chips,
  // so they stay the same while the user filters.
  if (sekme != "gorev" && sekme != "cop") {
    // Notların sayıları işçide, yüklemede bir kez sayıldı.
    for (const auto& c : cipler) {
      int n = 0;
      if (c.grup == "renk") {
        const auto it = o.not_renkleri.find(c.deger);
        // A colour that no note uses has no entry in the map and counts as 0; find avoids adding
        // one.
        n = it == o.not_renkleri.end() ? 0 : it->second;
      } else if (c.deger == "hatirlatmali") {
        n = o.hatirlatmali;
      } else if (c.deger == "sabit") {
        n = o.sabit;
      }
      r[{c.grup, c.deger}] = n;
    }
    return r;
  }
  // Tasks and trash are walked once per chip. Tasks are counted here because the "bugun" chip
  // depends on the day passed in, which the precomputed hashes do not know.
  for (const auto& c : cipler) {
    int n = 0;
    if (sekme == "gorev") {
      for (const auto& g : k.gorevler) {
        if (c.grup == "personel")
          n += kolon_metni(g, "personel") == c.deger;
        else if (c.deger == "bugun")
          n += bugun_duser(g, bugun);
        else if (c.deger == "pasif")
          n += !dogru_mu(kolon(g, "aktif"));
      }
    } else {
      for (const auto& x : k.cop) n += x.tur == c.deger;
    }
    r[{c.grup, c.deger}] = n;
  }
  return r;
}

std::string cip_yazisi(const std::string& etiket, std::optional<int> sayi) {
  return sayi ? etiket + "  " + std::to_string(*sayi) : etiket;
}

CipRenkleri cip_renkleri(bool acik, const std::string& renk, const CipPaleti& p) {
  // An active chip is filled with its own colour under white text, an inactive one takes the panel
  // colours. The last two values are the darkened background and its text colour.
  if (acik) return {renk, "#FFFFFF", ui::koyult(renk, ui::BASILI_ORANI), "#FFFFFF"};
  return {p.panel, p.yazi2, ui::koyult(p.panel, ui::BASILI_ORANI), p.yazi};
}

// ---------------------------------------------------------------- kayıt işlemleri

namespace {

std::string kisa_ad(const data::Deger* baslik, const std::string& metin) {
  const std::string b = baslik && !baslik->bos() ? baslik->metin() : std::string();
  if (!b.empty()) return b;
  // A title is used whole, while the substitute is cut to 30 characters and always gets the
  // ellipsis, even when it is shorter. With no text at all just "…" remains.
  return core::dilim(daralt(metin), 0, 30) + "…";
}

bool gorev_mu(std::string_view tur) { return tur == "gorev"; }

}  // namespace

std::string kayit_adi(const Kayit& k) {
  std::string m = kolon_metni(k, "icerik");
  // A record without "icerik" falls back to "onizleme", so both kinds of record get a name from
  // the same function.
  if (m.empty()) m = kolon_metni(k, "onizleme");
  return kisa_ad(kolon(k, "baslik"), m);
}

std::string kayit_adi(const CopKaydi& k) { return kisa_ad(&k.baslik, k.onizleme); }

std::string cope_tasi_sorusu(const std::string& ad) {
  return "\"" + ad + "\" çöp kutusuna taşınsın mı?\n\nÇöp kutusundan geri alabilirsiniz.";
}

std::string kalici_sil_sorusu(const std::string& ad) {
  return "\"" + ad + "\" KALICI olarak silinsin mi?\n\nBu işlem geri alınamaz.";
}

std::string copu_bosalt_sorusu(std::size_t n, std::size_t m) {
  std::string s = "Çöp kutusundaki " + std::to_string(n) + " kayıt KALICI olarak silinsin mi?\n\nBu işlem geri alınamaz.";
  // The second paragraph appears just when some tasks stay behind. n and m correspond to the size
  // of gidecek and to kalan from copu_bosaltma.
  if (m) s += "\n\n(" + std::to_string(m) + " görev yetkiniz olmadığı için çöpte kalacak.)";
  return s;
}

void cope_tasi(data::Baglanti& con, std::string_view tur, std::int64_t id, const std::string& zaman,
               const std::string& silen) {
  // The order follows the question marks of both statements, so one parameter list serves either
  // table. An unknown deleter is stored as NULL.
  const data::Degerler p = {zaman, silen.empty() ? data::Deger() : data::Deger(silen), id};
  if (gorev_mu(tur))
    con.calistir("UPDATE gorevler SET silindi=1, silinme_tarihi=?, silen=? WHERE id=?", p);
  else
    con.calistir("UPDATE notlar SET silindi=1, silinme_tarihi=?, silen=? WHERE id=?", p);
  con.commit();
}

// Clears the deletion time and the deleter along with the flag, so a later deletion starts with no
// old traces. Restoring a record that is already live changes nothing in these columns.
void geri_al(data::Baglanti& con, std::string_view tur, std::int64_t id) {
  if (gorev_mu(tur))
    con.calistir("UPDATE gorevler SET silindi=0, silinme_tarihi=NULL, silen=NULL WHERE id=?", {id});
  else
    con.calistir("UPDATE notlar SET silindi=0, silinme_tarihi=NULL, silen=NULL WHERE id=?", {id});
  con.commit();
}

namespace {

// Does not commit, so callers can group several deletions. Each statement checks again that the
// row is still in the trash, so a record restored from another terminal in the meantime is left in
// place.
void sil_(data::Baglanti& con, std::string_view tur, std::int64_t id) {
  if (gorev_mu(tur)) {
    // İşaretler önce, görev hâlâ çöpteyken: geri alınmış görevin işaretleri kalır.
    con.calistir("DELETE FROM gorev_tamamlanan WHERE gorev_id=? AND EXISTS "
                 "(SELECT 1 FROM gorevler WHERE id=? AND IFNULL(silindi,0)=1)",
                 {id, id});
    con.calistir("DELETE FROM gorevler WHERE id=? AND IFNULL(silindi,0)=1", {id});
  } else {
    con.calistir("DELETE FROM notlar WHERE id=? AND IFNULL(silindi,0)=1", {id});
  }
}

}  // namespace

// Deletes one record; for a task, its marks and the row itself are confirmed by the same commit.
void kalici_sil(data::Baglanti& con, std::string_view tur, std::int64_t id) {
  sil_(con, tur, id);
  con.commit();
}

void copu_bosalt(data::Baglanti& con, const std::vector<CopKaydi>& gidecekler) {
  // One commit follows the whole loop. If a deletion throws, the commit is not reached, so a
  // partly emptied trash is not confirmed here.
  for (const auto& k : gidecekler) sil_(con, k.tur, k.id);
  con.commit();
}

}  // namespace morvadelin::tasks
