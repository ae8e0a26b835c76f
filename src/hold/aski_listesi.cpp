/*
 * Packs database records into compact rows, turns them back into display text, searches and
 * filters them, and counts the tabs. satir_kur writes pool indexes, packed times and flag bits;
 * alan decodes them, and the search key is built from alan. A query must first pass through sorgu,
 * because rows are folded before they are compared. SekmeSayaci keeps its counts between reads:
 * oku takes the lock and opens a transaction if none is open, then either recounts with kur or
 * corrects the counts with guncelle.
 */
#include "hold/aski_listesi.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
#include <thread>
#include <unordered_map>
#include <variant>
#include <limits>
#include <tuple>
#include <exception>
#include <stdexcept>

#include <sqlite3.h>

#include "core/esikler.h"
#include "core/metin.h"
#include "data/baglanti.h"

namespace morvadelin::hold {

namespace {

// Kolonların yeri adlarıyla; satir_kur alanları bu sırayla yazar, sıranın KOLONLAR'la aynı olduğunu
// derleyici sınar (bir kolon eklenir ya da yeri değişirse değerler başka başlığın altına kaymaz).
constexpr std::size_t K_HASTA = kolon_yeri("hasta_adi"), K_YER = kolon_yeri("aski_yeri"),
                      K_RECETE = kolon_yeri("recete_no"), K_ILAC = kolon_yeri("ilaclar"), K_TEL = kolon_yeri("telefon"),
                      K_KOYMA = kolon_yeri("koyma_zamani"), K_BEKLEME = kolon_yeri("bekleme"),
                      K_UCRET = kolon_yeri("ucret"), K_TUTAR = kolon_yeri("tutar"), K_KOSAN = kolon_yeri("kosan_personel"),
                      K_NOT = kolon_yeri("not_"), K_TZAMAN = kolon_yeri("teslim_zamani"),
                      K_TPERSONEL = kolon_yeri("teslim_personel"), K_TKIME = kolon_yeri("teslim_kime"),
                      K_TNOT = kolon_yeri("teslim_notu"), K_DURUM = kolon_yeri("durum");
static_assert(K_HASTA == 0 && K_YER == 1 && K_RECETE == 2 && K_ILAC == 3 && K_TEL == 4 && K_KOYMA == 5 &&
                  K_BEKLEME == 6 && K_UCRET == 7 && K_TUTAR == 8 && K_KOSAN == 9 && K_NOT == 10 && K_TZAMAN == 11 &&
                  K_TPERSONEL == 12 && K_TKIME == 13 && K_TNOT == 14 && K_DURUM == 15 && KOLONLAR.size() == 16,
              "satir_kur kolonları bu sırayla yazar: sırası değişen kolonun yazılışı da değişmeli");


}  // namespace

bool sola_yasli(std::string_view kolon) {
  return kolon == "hasta_adi" || kolon == "ilaclar" || kolon == "not_" || kolon == "teslim_notu";
}

// Returns -1 for an unknown name, which operator[] turns into empty text.
int kolon_no(std::string_view kolon) {
  for (std::size_t i = 0; i < TUM_KOL.size(); ++i)
    if (TUM_KOL[i] == kolon) return static_cast<int>(i);
  return -1;
}

std::vector<std::string_view> sekme_kolonlari(std::string_view sekme) {
  if (sekme == "teslim") return {"hasta_adi", "teslim_zamani", "teslim_personel", "teslim_kime"};
  if (sekme == "tumu")
    return {"hasta_adi", "aski_yeri", "koyma_zamani", "bekleme", "ucret", "tutar", "teslim_zamani", "durum"};
  // Any other key gets these columns, including an unknown one.
  return {"hasta_adi", "aski_yeri", "koyma_zamani", "bekleme", "ucret", "tutar"};
}

std::optional<std::string_view> sifreli_sekme(std::string_view sekme) {
  if (sekme == "teslim") return "Teslim Edilenler";
  if (sekme == "tumu") return "Tümü";
  return std::nullopt;
}

// An unknown key and a locked tab asked for by a non-manager both fall back to "yerlesim": "tumu"
// opens for a manager and becomes "yerlesim" for anyone else.
std::string sekme_ac_anahtari(std::string_view istenen, bool yonetici) {
  const bool sekme = std::find(SEKMELER.begin(), SEKMELER.end(), istenen) != SEKMELER.end();
  if (!sekme || (sifreli_sekme(istenen) && !yonetici)) return "yerlesim";
  return std::string(istenen);
}

namespace {

// Zamanın satırdaki kodu: alanlar bit bit; okunamayan ya da 1900-2155 dışındaki zaman ekran
// metniyle havuzda.
std::uint32_t zaman_kodu(const core::Zaman& z) {
  // Minutes take bits 0-5, hours 6-10, day 11-15, month 16-19 and the year minus 1900 bits 20-27.
  // The year 2024 is stored as 124. alan unpacks with the same shifts, so both must change
  // together.
  return static_cast<std::uint32_t>(z.yil - 1900) << 20 | static_cast<std::uint32_t>(z.ay) << 16 |
         static_cast<std::uint32_t>(z.gun) << 11 | static_cast<std::uint32_t>(z.saat) << 6 |
         static_cast<std::uint32_t>(z.dakika);
}
bool kodlanir(const core::Zaman& z) {
  // The limits are the widths of the bit fields, not the calendar; a larger value would spill into
  // the neighbouring field.
  return z.yil >= 1900 && z.yil < 1900 + 256 && z.ay >= 0 && z.ay < 16 && z.gun >= 0 && z.gun < 32 && z.saat >= 0 &&
         z.saat < 32 && z.dakika >= 0 && z.dakika < 64;
}

// "%02d/%02d/%04d %02d:%02d", snprintf'siz (alanlar bu hanelere sığar).
void zaman_yaz16(int gun, int ay, int yil, int saat, int dakika, char* b) {
  // Fills the digits from right to left with leading zeros, so 7 in two places becomes "07".
  // Exactly 16 characters are written, with no terminator.
  auto hane = [](int v, int n, char* p) {
    for (int k = n - 1; k >= 0; --k, v /= 10) p[k] = static_cast<char>('0' + v % 10);
  };
  hane(gun, 2, b);
  b[2] = '/';
  hane(ay, 2, b + 3);
  b[5] = '/';
  hane(yil, 4, b + 6);
  b[10] = ' ';
  hane(saat, 2, b + 11);
  b[13] = ':';
  hane(dakika, 2, b + 14);
}

// Değerin metni Deger::metin gibi: NULL boş, sayılar ondalık yazılır (sayi'ya, 32 bayt).
std::string_view ham_metni(const HamDeger& d, char* sayi) {
  // Numbers are written into sayi and returned as a view of it, so the next number written to the
  // same buffer overwrites the text. A failed conversion gives empty text.
  std::to_chars_result c{sayi, std::errc()};
  switch (d.tur) {
    case data::Deger::Tur::Metin:
    case data::Deger::Tur::Ikili: return d.metin;
    case data::Deger::Tur::Tam: c = std::to_chars(sayi, sayi + 32, d.tam); break;
    case data::Deger::Tur::Ondalik: c = std::to_chars(sayi, sayi + 32, d.ondalik); break;
    case data::Deger::Tur::Bos: return {};
  }
  return c.ec == std::errc() ? std::string_view(sayi, static_cast<std::size_t>(c.ptr - sayi)) : std::string_view();
}

// Tam gün, eksi sonsuza doğru (Python timedelta.days): bir günden az ileride -1. Okunan yıllar
// (0-9999) günleri 32 bite sığdırır.
int gun_farki(const core::Zaman& z, const core::Zaman& simdi) {
  const auto fark = (simdi.an() - z.an()).count();
  // Plain division would round toward zero. One second ahead gives -((1 + 86399) / 86400) = -1,
  // and 86401 seconds ahead gives -2.
  return static_cast<int>(fark >= 0 ? fark / 86400 : -((-fark + 86399) / 86400));
}

}  // namespace

namespace {

// Okunan askı zamanı; okunamayan ya da boşsa yok.
std::optional<core::Zaman> koyma_zamani(const HamDeger& koyma) {
  char sayi[32];
  std::optional<std::string_view> metin;
  // NULL reaches the parser as "no value" rather than as empty text.
  if (koyma.tur != data::Deger::Tur::Bos) metin = ham_metni(koyma, sayi);
  return core::zaman_coz(metin);
}

}  // namespace

// Uses the same parsing and day rule as satir_kur, so chips counted from raw cells agree with
// those counted from rows.
std::optional<int> bekleme_gunu(const HamDeger& koyma, const core::Zaman& simdi) {
  const auto z = koyma_zamani(koyma);
  if (!z) return std::nullopt;
  return gun_farki(*z, simdi);
}

std::optional<std::int64_t> koyma_ani(const HamDeger& koyma) {
  const auto z = koyma_zamani(koyma);
  if (!z) return std::nullopt;
  return z->an().time_since_epoch().count();
}

std::optional<std::int64_t> ucret_degeri(const HamDeger& ucret) {
  // Only an integer cell counts as a fee; the text "1" or the decimal 1.0 gives no value, just as
  // in satir_kur.
  if (ucret.tur != data::Deger::Tur::Tam) return std::nullopt;
  return ucret.tam;
}

// The day groups are cumulative: 35 days raises gun10 and gun30 but not gun60. An absent fee
// raises neither fee counter.
void cip_say(CipSayilari& c, std::optional<int> gun, std::optional<std::int64_t> ucret) {
  if (gun) {
    c.gun10 += *gun >= 10;
    c.gun30 += *gun >= 30;
    c.gun60 += *gun >= 60;
  }
  c.ucret1 += ucret == 1;
  c.ucret0 += ucret == 0;
}

// The result may view the pool, a literal or t. It is therefore valid only while the row's pool
// lives and until t is changed.
std::string_view AskiSatiri::alan(std::size_t i, std::string& t) const {
  const AskiHavuzu& h = *havuz;
  auto zaman = [&](std::uint32_t k) -> std::string_view {
    // The flag must be tested first: with it set, the remaining bits are a pool index and not date
    // fields.
    if (k & ZAMAN_METIN) return h[k & ~ZAMAN_METIN];
    t.resize(16);
    zaman_yaz16(static_cast<int>(k >> 11 & 31), static_cast<int>(k >> 16 & 15), static_cast<int>(k >> 20) + 1900,
                static_cast<int>(k >> 6 & 31), static_cast<int>(k & 63), t.data());
    return t;
  };
  switch (i) {
    case kolon_yeri("hasta_adi"): return h[m[M_HASTA]];
    case kolon_yeri("aski_yeri"): {
      const std::string_view y = yer(), s = yer_soguk();
      // Two places are shown as "A + B", a single one alone, and none as a dash.
      if (!y.empty() && !s.empty()) {
        t.assign(y).append(" + ").append(s);
        return t;
      }
      if (!y.empty() || !s.empty()) return y.empty() ? s : y;
      return "—";
    }
    case kolon_yeri("recete_no"): return recete(t);
    case kolon_yeri("ilaclar"): {
      auto l = h.ilaclar(ilac);
      const std::uint32_t n = l.sayi();
      // A single name is returned straight from the pool, without copying into t.
      if (n == 1) return l.sonraki();
      t.clear();
      for (std::uint32_t k = 0; k < n; ++k) {
        if (k > 0) t.append(" / ");
        t.append(l.sonraki());
      }
      return t;
    }
    case kolon_yeri("telefon"): return h[m[M_TEL]];
    case kolon_yeri("koyma_zamani"): return zaman(koyma);
    case kolon_yeri("bekleme"):
      if (!(bayrak & GUN_VAR)) return "?";
      t = std::to_string(gun_);
      t.append(" g");
      return t;
    case kolon_yeri("ucret"): {
      const auto u = ucret();
      // A fee other than 0 or 1 is shown as the same dash as an absent one.
      return !u ? "—" : *u == 1 ? "✓  Ücret Alındı" : *u == 0 ? "✕  Ücret Alınmadı" : "—";
    }
    case kolon_yeri("tutar"): {
      const std::string_view v = h[m[M_TUTAR]];
      if (v.empty()) return "—";
      t.assign(v).append(" TL");
      return t;
    }
    case kolon_yeri("kosan_personel"): return ek_metni(E_KOSAN);
    case kolon_yeri("not_"): return ek_metni(E_NOT);
    case kolon_yeri("teslim_zamani"): return zaman(tzaman);
    case kolon_yeri("teslim_personel"): return ek_metni(E_TPERSONEL);
    case kolon_yeri("teslim_kime"): return ek_metni(E_TKIME);
    case kolon_yeri("teslim_notu"): return ek_metni(E_TNOT);
    case kolon_yeri("durum"): return askida() ? "Askıda" : "Teslim";
    // These indexes give the stored text without the dash, the joining or the " TL" that the
    // display columns add.
    case YER_HAM: return yer();
    case SOGUK_HAM: return yer_soguk();
    case TUTAR_HAM: return h[m[M_TUTAR]];
    default: return {};
  }
}

std::string_view AskiSatiri::recete(std::string& t) const {
  if (!(bayrak & RECETE_HAVUZDA)) {
    // A number that fills the whole array has no zero byte after it, so the end of the array
    // serves as the limit.
    t.assign(recete_.data(), std::find(recete_.begin(), recete_.end(), '\0') - recete_.begin());
    return t;
  }
  std::uint32_t i;
  std::memcpy(&i, recete_.data(), sizeof i);
  return (*havuz)[i];
}

// 0 and 1 live in the flag bits; any other integer is parsed back from the text that satir_kur
// stored.
std::optional<std::int64_t> AskiSatiri::ucret() const {
  if (!(bayrak & UCRET_VAR)) return std::nullopt;
  if (!(bayrak & UCRET_METIN)) return bayrak & UCRET_BIR ? 1 : 0;
  const std::string_view v = ek_metni(E_UCRET);
  std::int64_t u = 0;
  std::from_chars(v.data(), v.data() + v.size(), u);
  return u;
}

// The order sets the priority: delivered, then 60 days, then 30, then unpaid. An unpaid bag
// waiting 45 days gets 2, not 4.
std::uint8_t AskiSatiri::etiket_no() const {
  if (bayrak & TESLIM) return 3;
  if (bayrak & GUN_VAR) {
    if (gun_ >= 60) return 1;
    if (gun_ >= 30) return 2;
  }
  return ucret() == 0 ? 4 : 0;
}

std::string AskiSatiri::operator[](std::string_view kolon) const {
  const int i = kolon_no(kolon);
  return i < 0 ? std::string() : metin(static_cast<std::size_t>(i));
}

SekmeSayilari sekme_sayilari(data::Baglanti& con) {
  SekmeSayilari n;
  if (const auto a = con.tek("SELECT COUNT(*) FROM askiler WHERE durum='askida'")) n.askida = (*a)[0].tam();
  if (const auto t = con.tek("SELECT COUNT(*) FROM askiler WHERE durum='teslim'")) n.teslim = (*t)[0].tam();
  // Taking the difference puts rows with a NULL or unfamiliar status here: 10 in all, 6 waiting
  // and 3 delivered leave 1.
  if (const auto h = con.tek("SELECT COUNT(*) FROM askiler")) n.diger = (*h)[0].tam() - n.askida - n.teslim;
  return n;
}

namespace {

// Durumları bitlerde tutulan en büyük kimlik: ötesinde (elle verilmiş dev kimlik) her değişimde sayılır.
constexpr std::int64_t BITLI_KIMLIK_SINIRI = std::int64_t{1} << 26;

}  // namespace

// Counts everything into local variables first, so a failing query leaves the members as they
// were.
void SekmeSayaci::kur(data::Baglanti& con) {
  std::vector<bool> askida, teslim, diger;
  SekmeSayilari n;
  bool sigdi = true;
  const auto topla = [&](data::Sql sql, std::vector<bool>& bitler, long long& sayi) {
    con.her_satir(sql, {}, [&](const data::Baglanti::SatirGorunumu& r) {
      ++sayi;
      const std::int64_t id = r.tam(0);
      // The row has already been counted, so the totals stay right; only the bit tracking is given
      // up. From then on oku makes a full recount whenever a bag changes.
      if (id < 0 || id >= BITLI_KIMLIK_SINIRI) {
        sigdi = false;
        return;
      }
      const auto i = static_cast<std::size_t>(id);
      if (i >= bitler.size()) bitler.resize(std::max(i + 1, bitler.size() * 3 / 2));
      bitler[i] = true;
    });
  };
  topla("SELECT id FROM askiler WHERE durum='askida'", askida, n.askida);
  topla("SELECT id FROM askiler WHERE durum='teslim'", teslim, n.teslim);
  // Öteki durumlar aralıklarla: durum dizini varsa yalnız onların satırları dolaşılır (NULL, sayı ve
  // ikili değer de bu aralıklardan birine düşer).
  topla("SELECT id FROM askiler WHERE durum IS NULL OR durum < 'askida' OR (durum > 'askida' AND durum < 'teslim') "
        "OR durum > 'teslim'",
        diger, n.diger);
  son_ = n;
  bitli_ = sigdi;
  for (auto* v : {&askida, &teslim, &diger}) {
    // Incomplete bit sets must not be used for later corrections, so they are emptied.
    if (!sigdi) v->clear();
    v->shrink_to_fit();
  }
  askida_ = std::move(askida);
  teslim_ = std::move(teslim);
  diger_ = std::move(diger);
}

void SekmeSayaci::unut() {
  son_.reset();
  bitli_ = false;
  std::vector<bool>().swap(askida_);
  std::vector<bool>().swap(teslim_);
  std::vector<bool>().swap(diger_);
}

// Needs counts and bits that describe the same earlier state. Each id's old bits are subtracted
// and its present status added: a bag going from waiting to delivered changes askida by -1 and
// teslim by +1. A deleted row matches no status and is just subtracted. A repeated id adds 0 the
// second time, because its bits are already current.
void SekmeSayaci::guncelle(data::Baglanti& con, const std::vector<std::int64_t>& kimlikler) {
  const auto bit = [](const std::vector<bool>& v, std::size_t i) { return i < v.size() && v[i]; };
  const auto koy = [](std::vector<bool>& v, std::size_t i, bool b) {
    if (i >= v.size()) {
      // Positions past the end already read as false, so clearing one needs no growth.
      if (!b) return;
      v.resize(std::max(i + 1, v.size() * 3 / 2));
    }
    v[i] = b;
  };
  for (const std::int64_t id : kimlikler) {
    if (id < 0 || id >= BITLI_KIMLIK_SINIRI) {
      // kur recounts the whole table, which covers the remaining ids too.
      kur(con);
      return;
    }
    const auto i = static_cast<std::size_t>(id);
    // Satır var mı ve durumu: metin olmayan durum (NULL, sayı) "başka"dır.
    const auto r = con.tek("SELECT durum = 'askida', durum = 'teslim' FROM askiler WHERE id=?", {id});
    const bool a = r && !(*r)[0].bos() && (*r)[0].tam() != 0, t = r && !(*r)[1].bos() && (*r)[1].tam() != 0;
    const bool d = r && !a && !t;
    son_->askida += static_cast<long long>(a) - static_cast<long long>(bit(askida_, i));
    son_->teslim += static_cast<long long>(t) - static_cast<long long>(bit(teslim_, i));
    son_->diger += static_cast<long long>(d) - static_cast<long long>(bit(diger_, i));
    // The bits are overwritten only after the differences above have read their old values.
    koy(askida_, i, a);
    koy(teslim_, i, t);
    koy(diger_, i, d);
  }
}

SekmeSayilari SekmeSayaci::oku(data::Baglanti& con) {
  std::lock_guard k(m_);
  // Kayıt ve sayım aynı anın verisi: araya giren yazı ya kayıtta görünür ya sayıma girer.
  const bool islem = !con.islem_acik();
  if (islem) con.calistir("BEGIN");
  try {
    const auto d = izleyici_.esitle(con);
    // A first read, a restarted change record or a missing one forces a full count. If no bag has
    // changed, the kept numbers are returned without counting.
    if (!d || d->bastan || !son_) {
      kur(con);
    } else if (!d->askilar.empty()) {
      if (bitli_)
        guncelle(con, d->askilar);
      else
        kur(con);
    }
    // Copied before unut, which empties son_.
    const SekmeSayilari r = *son_;
    if (!d) unut();  // kayıt yok: sonraki okumada yine sayılır
    if (islem) con.commit();
    return r;
  } catch (...) {
    // The change tracker may already have moved past changes that were not counted, so its
    // position and the counts are dropped together and the next read counts afresh.
    izleyici_.unut();
    unut();
    // A transaction that was already open on entry is left for its owner to end.
    if (islem) con.rollback();
    throw;
  }
}

std::shared_ptr<SekmeSayaci> ortak_sekme_sayaci() {
  // Süreç bitene dek yaşar: kapanışta süren bir okumanın işçisi yıkılmış nesneye dokunmasın.
  static auto* s = new std::shared_ptr<SekmeSayaci>(std::make_shared<SekmeSayaci>());
  return *s;
}

// The worker opens its own connection and counts through oku, so a tab opened meanwhile waits for
// the lock and then finds the counts kept.
void sekme_sayaclarini_isit() {
  try {
    core::arkada_calistir([sayac = ortak_sekme_sayaci()] {
      try {
        auto con = data::db_baglan();
        (void)sayac->oku(con);
      } catch (...) {
        // Isınmadan da açılır: ilk açılış kendisi sayar.
      }
    });
  } catch (...) {
    // İşçi başlatılamadı: ilk açılış kendisi sayar.
  }
}

// Text and binary cells are viewed, not copied, so r must outlive the result. Cells that r does
// not have keep their default value.
HamAski ham_aski(const data::Satir& r) {
  HamAski h;
  for (std::size_t i = 0; i < h.size() && i < r.size(); ++i) {
    const data::Deger& d = r[i];
    HamDeger& x = h[i];
    x.tur = d.tur();
    x.tam = d.tam();
    if (x.tur == data::Deger::Tur::Ondalik) x.ondalik = d.ondalik();
    if (const auto* m = d.metin_isaretcisi()) x.metin = *m;
    if (const auto* b = d.ikili()) x.metin = std::string_view(reinterpret_cast<const char*>(b->data()), b->size());
  }
  return h;
}

AskiSatiri satir_kur(const data::Satir& r, const core::Zaman& simdi) { return satir_kur(ham_aski(r), simdi); }

AskiSatiri satir_kur(const HamAski& r, const core::Zaman& simdi) {
  // This lone row gets a pool of its own, finished right after the row is built.
  const HavuzBagi h = HavuzBagi::yeni();
  AskiSatiri s = satir_kur(r, simdi, h);
  h->bitir();
  return s;
}

// Adds to the given pool, so the pool must still be under construction and used by this thread
// alone.
AskiSatiri satir_kur(const HamAski& r, const core::Zaman& simdi, const HavuzBagi& havuz) {
  AskiSatiri s;
  s.havuz = havuz;
  AskiHavuzu& hv = *havuz;
  s.id = r[ham::ID].tam;
  // The buffer is shared by all cells, so each number's text has to be used or put into the pool
  // before the next number is read.
  thread_local char sayi[32];  // son okunan sayının metni
  auto gor = [](const HamDeger& d) { return ham_metni(d, sayi); };
  // Python'un "değer ya da varsayılan" okuması: NULL ve boş metin boştur.
  auto ya = [&](const HamDeger& d, std::string_view yoksa) {
    const std::string_view v = gor(d);
    return hv.ekle(v.empty() ? yoksa : v);
  };
  // zaman_goster'in "-" boşuyla aynısı, okunmuş zamanla.
  auto zaman = [&](const HamDeger& d, std::uint32_t& kod) -> std::optional<core::Zaman> {
    std::optional<std::string_view> metin;
    if (d.tur != data::Deger::Tur::Bos) metin = gor(d);
    const auto z = core::zaman_coz(metin);
    // Three forms are possible: packed bits, formatted text for a readable time that does not fit
    // them (the year 1899, say), and the trimmed original for an unreadable one.
    if (z && kodlanir(*z)) {
      kod = zaman_kodu(*z);
    } else if (z) {
      char b[16];
      zaman_yaz16(z->gun, z->ay, z->yil, z->saat, z->dakika, b);
      kod = AskiSatiri::ZAMAN_METIN | hv.ekle(std::string_view(b, 16));
    } else {
      const std::string k = metin ? core::kirp(*metin) : std::string();
      kod = AskiSatiri::ZAMAN_METIN | hv.ekle(k.empty() ? std::string_view("-") : std::string_view(k));
    }
    return z;
  };
  s.m[AskiSatiri::M_HASTA] = hv.ekle(gor(r[ham::HASTA]));
  {
    const std::string_view v = gor(r[ham::RECETE]);
    // A zero byte inside the number would end it early when read back, so such a number goes to
    // the pool even if it is short.
    if (!v.empty() && v.size() <= s.recete_.size() && v.find('\0') == std::string_view::npos) {
      std::memcpy(s.recete_.data(), v.data(), v.size());
    } else {
      // "-" repeats across rows and goes through the lookup; a real number is added without one.
      const std::uint32_t i = v.empty() ? hv.ekle("-") : hv.tekil_ekle(v);
      std::memcpy(s.recete_.data(), &i, sizeof i);
      s.bayrak |= AskiSatiri::RECETE_HAVUZDA;
    }
  }
  s.ilac = hv.ilaclar_ekle(gor(r[ham::ILACLAR]).empty() ? std::string_view("-") : gor(r[ham::ILACLAR]));
  s.m[AskiSatiri::M_TEL] = ya(r[ham::TELEFON], "-");
  // The waiting days are fixed at simdi and do not advance with the clock. GUN_VAR distinguishes a
  // real 0 from an unknown time.
  if (const auto z = zaman(r[ham::KOYMA], s.koyma)) {
    s.gun_ = gun_farki(*z, simdi);
    s.bayrak |= AskiSatiri::GUN_VAR;
  }
  std::array<std::uint32_t, AskiHavuzu::EK> ek{};
  const HamDeger& u = r[ham::UCRET];
  // Fee 0 sets UCRET_VAR alone, 1 adds UCRET_BIR, and 5 adds UCRET_METIN with "5" kept in the
  // group of eight.
  if (u.tur == data::Deger::Tur::Tam) {
    s.bayrak |= AskiSatiri::UCRET_VAR;
    if (u.tam == 1) {
      s.bayrak |= AskiSatiri::UCRET_BIR;
    } else if (u.tam != 0) {
      ek[AskiSatiri::E_UCRET] = hv.ekle(gor(u));
      s.bayrak |= AskiSatiri::UCRET_METIN;
    }
  }
  s.m[AskiSatiri::M_TUTAR] = hv.ekle(gor(r[ham::TUTAR]));
  ek[AskiSatiri::E_KOSAN] = ya(r[ham::KOSAN], "-");
  ek[AskiSatiri::E_NOT] = hv.ekle(gor(r[ham::NOT]));
  zaman(r[ham::TZAMAN], s.tzaman);
  ek[AskiSatiri::E_TPERSONEL] = ya(r[ham::TPERSONEL], "-");
  ek[AskiSatiri::E_TKIME] = hv.ekle(gor(r[ham::TKIME]));
  ek[AskiSatiri::E_TNOT] = hv.ekle(gor(r[ham::TNOT]));
  const bool teslim = gor(r[ham::DURUM]) == "teslim";
  if (gor(r[ham::DURUM]) == "askida") s.bayrak |= AskiSatiri::ASKIDA;
  if (teslim) s.bayrak |= AskiSatiri::TESLIM;
  ek[AskiSatiri::E_YER] = hv.ekle(gor(r[ham::YER]));
  ek[AskiSatiri::E_SOGUK] = hv.ekle(gor(r[ham::SOGUK]));
  // Stored last, once its fields are filled, because equal groups are shared between rows. An
  // unused fee field stays 0, the empty text.
  s.ek = hv.ek_ekle(ek);

  return s;
}

std::string sorgu(std::string_view ara_metni) { return core::ara_norm(core::kirp(ara_metni)); }

bool suzgec_acik(const std::string& q, const Suzgec& f) { return !q.empty() || f.gun || f.ucret; }

// dolu and tarih count here but not in suzgec_acik: satir_uyar does not test them, so they drop no
// row by themselves.
bool bos_gizle(const std::string& q, const Suzgec& f) { return suzgec_acik(q, f) || f.dolu || f.tarih; }

namespace {

// This order is both the order of the joined key and the order of the search, which stops at the
// first hit.
constexpr std::size_t ARANAN[] = {K_HASTA, K_ILAC, K_RECETE, K_KOYMA, K_TZAMAN};

}  // namespace

void AskiSatiri::ara(std::string& hedef) const {
  // One buffer per field, since all five views are held at once and any of them may point into its
  // buffer.
  thread_local std::array<std::string, std::size(ARANAN)> tampon;
  std::array<std::string_view, std::size(ARANAN)> v;
  // Starts with the four spaces that separate the five fields.
  std::size_t toplam = std::size(ARANAN) - 1;
  for (std::size_t k = 0; k < v.size(); ++k) toplam += (v[k] = alan(ARANAN[k], tampon[k])).size();
  // Sized by the unfolded text, which relies on the fast folding writing no more bytes than it
  // reads; the surplus is cut off afterwards.
  hedef.resize(toplam);
  char* o = hedef.data();
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k) *o++ = ' ';
    o = core::ara_norm_hizli(v[k], o);
    if (!o) break;
  }
  if (o) {
    hedef.resize(static_cast<std::size_t>(o - hedef.data()));
    return;
  }
  // Türkçe dışı bir harf bütün birleşik metni genel yola götürür (tek tek katlanan alanlarınkinden
  // başka sonuç verebilir).
  std::string birlesik;
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (k) birlesik.push_back(' ');
    birlesik.append(v[k]);
  }
  hedef.clear();
  core::ara_norm_ekle(birlesik, hedef);
}

std::string AskiSatiri::ara() const {
  std::string r;
  ara(r);
  return r;
}

namespace {

// Boşluksuz sorgu ancak tek bir alanın içinde bulunur (alanlar boşlukla birleşir): alanlar sırayla
// katlanıp aranır, ilk bulunanda durulur; yüz binlerce satırın çoğu ilk alanda (adda) biter. Bellek
// verilirse adın ve ilaç adlarının sonucu ondan okunur, yoksa bulunup ona yazılır.
bool arama_uyar(const AskiSatiri& s, const std::string& q, AramaBellegi* b) {
  if (q.find(' ') == std::string::npos) {
    thread_local std::string alan, tampon;
    // Kodlu zamanın metni yalnız rakam, '/', ':' ve boşluk: başka harfli sorgu onda bulunmaz.
    const bool zamanda_olabilir = q.find_first_not_of("0123456789/:") == std::string::npos;
    // Metnin sonucu: 1 yok, 2 var, 3 sık yoldan katlanamaz.
    auto bak = [&](std::string_view v) -> std::uint8_t {
      alan.resize(v.size());
      const char* o = core::ara_norm_hizli(v, alan.data());
      if (!o) return 3;
      return std::string_view(alan.data(), static_cast<std::size_t>(o - alan.data())).find(q) != std::string_view::npos ? 2 : 1;
    };
    bool hizli = true;
    for (std::size_t i : ARANAN) {
      // A packed time is skipped without being formatted when the query holds a character it
      // cannot contain.
      if ((i == K_KOYMA || i == K_TZAMAN) && !zamanda_olabilir &&
          !((i == K_KOYMA ? s.koyma : s.tzaman) & AskiSatiri::ZAMAN_METIN))
        continue;
      if (i == K_ILAC) {
        // " / " ile birleşik adlar: boşluksuz sorgu bir adın içinde ya da ayırıcının '/'sidir; adlardan
        // biri katlanamazsa birleşik metin de katlanamaz (genel yol).
        auto l = s.havuz->ilaclar(s.ilac);
        const std::uint32_t n = l.sayi();
        std::uint8_t sonuc = q == "/" && n >= 2 ? 2 : 1;
        for (std::uint32_t k = 0; k < n; ++k) {
          const std::uint32_t no = l.sonraki_no();
          std::uint8_t* not_ = b ? &b->ilac(s, no) : nullptr;
          // 0 in the memory means "not looked at yet", so a name shared by thousands of rows is
          // folded once per query.
          const std::uint8_t c = not_ && *not_ ? *not_ : bak(s.havuz->ilac_adi(no));
          if (not_) *not_ = c;
          // The larger code wins: a name that cannot be folded (3) overrides a hit (2), because
          // the row must then be decided on the whole joined key.
          sonuc = std::max(sonuc, c);
        }
        if (sonuc == 3) {
          hizli = false;
          break;
        }
        if (sonuc == 2) return true;
        continue;
      }
      std::uint8_t* not_ = i == K_HASTA && b ? &b->ad(s) : nullptr;
      const std::uint8_t c = not_ && *not_ ? *not_ : bak(s.alan(i, tampon));
      if (not_) *not_ = c;
      if (c == 3) {
        hizli = false;
        break;
      }
      if (c == 2) return true;
    }
    // Every field was searched or ruled out, so the full key need not be built.
    if (hizli) return false;
  }
  thread_local std::string anahtar;
  s.ara(anahtar);
  return anahtar.find(q) != std::string::npos;
}

}  // namespace

// The codes belong to one pool and one query. A change of pool clears them here, but a change of
// query is not noticed, so a new query needs a fresh memory. The reference holds until the vector
// next grows or is cleared.
std::uint8_t& AramaBellegi::ad(const AskiSatiri& s) {
  if (s.havuz.get() != havuz_) {
    havuz_ = s.havuz.get();
    ad_.clear();
    ilac_.clear();
  }
  const std::uint32_t i = s.m[AskiSatiri::M_HASTA];
  if (ad_.size() <= i) ad_.resize(std::max<std::size_t>(i + 1, ad_.size() * 2), 0);
  return ad_[i];
}

// Indexed by the drug name number, not the text index, which is why it has its own vector beside
// ad_.
std::uint8_t& AramaBellegi::ilac(const AskiSatiri& s, std::uint32_t no) {
  if (s.havuz.get() != havuz_) {
    havuz_ = s.havuz.get();
    ad_.clear();
    ilac_.clear();
  }
  if (ilac_.size() <= no) ilac_.resize(std::max<std::size_t>(std::size_t{no} + 1, ilac_.size() * 2), 0);
  return ilac_[no];
}

bool satir_uyar(const AskiSatiri& s, const std::string& q, const Suzgec& f) {
  // The cheap number tests run before the text search. A row with no known time fails every day
  // filter.
  if (f.gun && !(s.gun() && *s.gun() >= *f.gun)) return false;
  // An absent fee is not 0, so the unpaid filter leaves such rows out.
  if (f.ucret && s.ucret() != f.ucret) return false;
  return q.empty() || arama_uyar(s, q, nullptr);
}

bool satir_uyar(const AskiSatiri& s, const std::string& q, const Suzgec& f, AramaBellegi& b) {
  if (f.gun && !(s.gun() && *s.gun() >= *f.gun)) return false;
  if (f.ucret && s.ucret() != f.ucret) return false;
  return q.empty() || arama_uyar(s, q, &b);
}

std::string tarih_kolonu(std::string_view sekme) { return sekme == "teslim" ? "teslim_zamani" : "koyma_zamani"; }

// Pressing the active chip switches it off, and another value in the same group replaces it: with
// gun at 10, pressing "30" gives 30, and pressing it again gives none. For "gun" and "ucret" deger
// must start with a number, or the conversion throws.
void cip_bas(Suzgec& f, Siralama& s, std::string_view grup, const std::string& deger, std::string_view sekme) {
  if (grup == "gun") {
    const int g = std::stoi(deger);
    f.gun = f.gun == g ? std::nullopt : std::optional<int>(g);
  } else if (grup == "ucret") {
    const std::int64_t u = std::stoll(deger);
    f.ucret = f.ucret == u ? std::nullopt : std::optional<std::int64_t>(u);
  } else if (grup == "dolu") {
    f.dolu = !f.dolu;
  } else if (grup == "tarih") {
    f.tarih = f.tarih == deger ? std::nullopt : std::optional<std::string>(deger);
    // A date chip also takes over the sorting: yon is true for "eski" and false for any other
    // value. Switching it off returns to hasta_adi with yon true.
    if (f.tarih) {
      s.kolon = tarih_kolonu(sekme);
      s.yon = *f.tarih == "eski";
    } else {
      s.kolon = "hasta_adi";
      s.yon = true;
    }
  }
}

CipSayilari cip_sayilari(const std::vector<AskiSatiri>& satirlar) {
  CipSayilari c;
  for (const auto& s : satirlar) cip_say(c, s.gun(), s.ucret());
  return c;
}

// Only "odenmedi" and "normal" depend on the row's parity: row 3 gives "tek" and row 4 "cift".
// Other labels come back as a view of the caller's text.
std::string_view gorunen_etiket(std::string_view etiket, std::size_t sira) {
  const bool tek = sira % 2 == 1;
  if (etiket == "odenmedi") return tek ? "odenmedi_tek" : "odenmedi_cift";
  if (etiket == "normal") return tek ? "tek" : "cift";
  return etiket;
}

std::optional<std::int64_t> kayit_no(std::string_view iid) {
  std::int64_t n = 0;
  const auto [son, hata] = std::from_chars(iid.data(), iid.data() + iid.size(), n);
  // The whole text must be a number that fits: "12" gives 12, while "", "12a" and an overflowing
  // value give nothing.
  if (iid.empty() || hata != std::errc() || son != iid.data() + iid.size()) return std::nullopt;
  return n;
}

// Only the status entry varies; any status other than "teslim" offers the delivery action.
std::vector<SagMenuGirdisi> sag_menu(std::string_view durum) {
  using E = SagMenuEylemi;
  const SagMenuGirdisi ayrac{E::Ayrac, ""};
  return {{E::Duzenle, "✏️   Düzenle"},
          ayrac,
          {E::FisBas, "🖨   Fiş Bas"},
          {E::WhatsApp, "💬   WhatsApp"},
          ayrac,
          durum == "teslim" ? SagMenuGirdisi{E::YenidenAski, "🔄   Yeniden Askıya Al"}
                            : SagMenuGirdisi{E::Teslim, "✅   Teslim Edildi Yap"},
          ayrac,
          {E::Sil, "🗑   Sil"}};
}

}  // namespace morvadelin::hold
