/*
 * Reads the patient table into a compact shared list, collects the choices for label boxes, and
 * adds patients and products to the database. A refresh takes a sequence number, compares the
 * table with the current list on a background thread, and publishes a new list only if something
 * differs and no later number got there first. Readers hold a shared pointer to an immutable list,
 * so a replacement does not disturb them. Each patient packs seven texts into one block, its own
 * or one from the list's shared area. hastalari_oku and HastaOnbellegi::oku pass database errors
 * on; the other functions that open a connection absorb them.
 */
#include "directory/rehber.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>

#include "core/arka_is.h"
#include "core/metin.h"
#include "platform/bellek.h"

namespace morvadelin::directory {

// Trimming comes before the comparison, so a padded YOK or YENI is caught too: " A12 " gives
// "A12", while "  " gives nullopt.
std::optional<std::string> temiz(std::optional<std::string_view> x) {
  std::string t = core::kirp(x.value_or(""));
  if (t.empty() || t == YOK || t == YENI) return std::nullopt;
  return t;
}

std::vector<std::string> secenekleri_sirala(std::vector<std::string> adlar) {
  // std::string karşılaştırması baytları işaretsiz karşılaştırır; UTF-8'de bu kod noktası sırasıdır.
  std::sort(adlar.begin(), adlar.end());
  // std::unique drops only neighbouring duplicates, so the sort has to come first. This is what
  // merges a label that is both defined and carried by patients.
  adlar.erase(std::unique(adlar.begin(), adlar.end()), adlar.end());
  return adlar;
}

std::vector<std::string> secenekleri_getir(Etiket e, const Baglayici& baglan) {
  const EtiketAdlari a = etiket_adlari(e);
  std::vector<std::string> adlar;
  try {
    data::Baglanti con = baglan();
    // Without the table the SELECT below would throw, and the labels carried by patients would
    // never be collected.
    con.calistir("CREATE TABLE IF NOT EXISTS " + a.tablo +
                 data::Sql(" (id INTEGER PRIMARY KEY AUTOINCREMENT, adi TEXT NOT NULL UNIQUE)"));
    for (const auto& s : con.calistir("SELECT adi FROM " + a.tablo)) {
      std::string ad = s[0].metin();
      if (!ad.empty()) adlar.push_back(std::move(ad));
    }
    // Values in use are offered as well, so a label whose definition was deleted stays selectable
    // while some patient carries it.
    for (const auto& s : con.calistir(data::Sql("SELECT DISTINCT ") + a.sutun + data::Sql(" FROM hastalar WHERE ") +
                                      a.sutun + data::Sql(" IS NOT NULL AND ") + a.sutun + data::Sql(" != ''")))
      adlar.push_back(s[0].metin());
  } catch (const std::exception&) {
    // Sessiz: kutu o ana dek toplananları sunar.
  }
  return secenekleri_sirala(std::move(adlar));
}

bool etiket_ekle(Etiket e, const std::string& ad, const Baglayici& baglan) {
  const EtiketAdlari a = etiket_adlari(e);
  try {
    data::Baglanti con = baglan();
    con.calistir("CREATE TABLE IF NOT EXISTS " + a.tablo +
                 data::Sql(" (id INTEGER PRIMARY KEY AUTOINCREMENT, adi TEXT NOT NULL UNIQUE)"));
    // adi is UNIQUE, so an existing name is skipped silently and still counts as success.
    con.calistir(data::Sql("INSERT OR IGNORE INTO ") + a.tablo + data::Sql("(adi) VALUES (?)"), {ad});
    con.commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Copies the pointer under the lock; the caller's list stays valid even if koy replaces it a
// moment later.
std::shared_ptr<const Hastalar> HastaOnbellegi::hastalar() const {
  std::lock_guard k(m_);
  return liste_;
}

// Accepts only a number above the last accepted one. If refresh 5 finishes before refresh 4, the
// late 4 is refused and cannot bring back older data.
bool HastaOnbellegi::koy(std::uint64_t sira, std::shared_ptr<const Hastalar> liste) {
  // Declared before the lock guard because locals are destroyed in reverse order: the mutex is
  // released first, and freeing a long list does not keep readers waiting.
  std::shared_ptr<const Hastalar> eski;  // kilidin dışında gider
  std::lock_guard k(m_);
  if (sira <= tutulan_) return false;
  tutulan_ = sira;
  eski = std::exchange(liste_, std::move(liste));
  return true;
}

Hasta::Hasta(HastaBloklari& bloklar, std::int64_t id_, Alan ad_soyad, Alan tc_tam, Alan telefon1, Alan telefon2,
             Alan cari_grup_adi, Alan adres, Alan diger2)
    : Hasta(&bloklar, id_, {ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2}) {}

// Texts are joined without separators. If all are short, their lengths go to uz_, with YOK (a
// length mark here, not the label text) for null: lengths 3, null, 2 store 3, YOK, 2 and five
// bytes. One text above EN_UZUN_KISA switches the whole row to a header at the start of the block,
// and uz_ stays zero.
Hasta::Hasta(HastaBloklari* bloklar, std::int64_t id_, const Alanlar& alanlar) : id(id_) {
  std::size_t n = 0;
  bool uzun = false;
  for (const auto& a : alanlar) {
    n += a ? a->size() : 0;
    uzun = uzun || (a && a->size() > EN_UZUN_KISA);
  }
  UzunBas bas{};
  const std::size_t bas_boyu = uzun ? UZUN_BAS : 0;
  if (bas_boyu + n) {
    blok_ = bloklar ? bloklar->blok_ayir(bas_boyu + n).second : new char[bas_boyu + n];
    // Marks the bytes as belonging to the list's area: the destructor must not free them, and
    // moves must copy them.
    if (bloklar) bayrak_ |= ORTAKTA;
  }
  std::size_t k = 0;
  for (std::size_t i = 0; i < ALAN_SAYISI; ++i) {
    const auto& a = alanlar[i];
    if (a) {
      // Boş alanın görünümü boş gösterici olabilir (blok da hiç ayrılmamış olabilir): memcpy'ye verilmez.
      if (!a->empty()) std::memcpy(blok_ + bas_boyu + k, a->data(), a->size());
      k += a->size();
    } else {
      bas.bos |= static_cast<std::uint8_t>(1u << i);
    }
    // Running end offsets: lengths 3, null, 2 give 3, 3, 5. Null and empty both have zero width
    // here, so the bit in bos is what tells them apart.
    bas.son[i] = static_cast<std::uint32_t>(k);
    uz_[i] = uzun ? 0 : (a ? static_cast<std::uint8_t>(a->size()) : YOK);
  }
  if (uzun) {
    bayrak_ |= UZUN;
    // Written once all offsets are known; memcpy also spares the block from having to be aligned
    // for UzunBas.
    std::memcpy(blok_, &bas, UZUN_BAS);
  }
}

// Rehberin satır başına belleği: nesnenin boyu listenin boyunu belirler.
static_assert(sizeof(Hasta) == 24);

Hasta::~Hasta() {
  if (!(bayrak_ & ORTAKTA)) delete[] blok_;
}

// The last end offset is the total text length, to which the header is added. In the short form
// YOK entries count as zero.
std::size_t Hasta::blok_boyu() const {
  if (bayrak_ & UZUN) {
    UzunBas bas;
    std::memcpy(&bas, blok_, UZUN_BAS);
    return UZUN_BAS + bas.son[ALAN_SAYISI - 1];
  }
  std::size_t n = 0;
  for (const auto u : uz_) n += u == YOK ? 0 : u;
  return n;
}

// Overwrites blok_ without freeing it, so the target must have no block of its own left. The
// result always owns its bytes, even when the source lies in a shared area.
void Hasta::kendi_kopyasi(const Hasta& o) {
  id = o.id;
  uz_ = o.uz_;
  bayrak_ = static_cast<std::uint8_t>(o.bayrak_ & ~ORTAKTA);
  blok_ = nullptr;
  if (const std::size_t n = o.blok_boyu()) {
    blok_ = new char[n];
    std::memcpy(blok_, o.blok_, n);
  }
}

void Hasta::sahipsiz_birak() {
  blok_ = nullptr;
  uz_ = {};
  bayrak_ = 0;
}

Hasta::Hasta(const Hasta& o) { kendi_kopyasi(o); }

// Ortak alandaki blok taşınmaz, kopyalanır: taşınan satır listeden uzun yaşayabilir. Liste okunurken
// yer önceden ayrıldığından bu yalnızca listenin dışına çıkan satırlarda olur.
Hasta::Hasta(Hasta&& o) noexcept {
  if (o.bayrak_ & ORTAKTA) {
    kendi_kopyasi(o);
    return;
  }
  id = o.id;
  blok_ = o.blok_;
  uz_ = o.uz_;
  bayrak_ = o.bayrak_;
  o.sahipsiz_birak();
}

Hasta& Hasta::operator=(Hasta&& o) noexcept {
  // Without this check, self-assignment would free the block and then read it.
  if (this == &o) return *this;
  if (!(bayrak_ & ORTAKTA)) delete[] blok_;
  if (o.bayrak_ & ORTAKTA) {
    kendi_kopyasi(o);
    return *this;
  }
  id = o.id;
  blok_ = o.blok_;
  uz_ = o.uz_;
  bayrak_ = o.bayrak_;
  o.sahipsiz_birak();
  return *this;
}

Hasta& Hasta::operator=(const Hasta& o) {
  if (this != &o) *this = Hasta(o);
  // The copy is made first, so a failed allocation leaves the target unchanged. The temporary owns
  // its block, so the move merely takes over the pointer.
  return *this;
}

// Compares through the fields, so it does not matter where a row's bytes are stored.
bool operator==(const Hasta& a, const Hasta& b) {
  if (a.id != b.id) return false;
  for (std::size_t i = 0; i < Hasta::ALAN_SAYISI; ++i)
    if (a.alan(i) != b.alan(i)) return false;
  return true;
}

// A real number is turned into text held in yer, and the returned view points there, so yer must
// outlive the view.
Hasta::Alan satir_alani(const data::Baglanti::SatirGorunumu& s, int k, std::string& yer) {
  if (s.tur(k) != data::Deger::Tur::Ondalik) return s.metin(k);
  return yer = s.deger(k).metin();
}

// nullopt means the table still matches onceki; with a null onceki a list is always returned. i
// counts the leading rows found equal so far.
std::optional<Hastalar> hastalari_oku(data::Baglanti& con, const Hastalar* onceki, std::size_t en_cok) {
  // Satırlar toplanmadan, okundukça bloklarına: 285k'lık bir eczanede bütün satırların önce genel
  // değerlerle kopyalanması sürecin tepesini ~28 MB yükseltiyordu. Eldeki listeyle aynı kalan baş
  // yalnızca karşılaştırılır; liste ilk farkta kurulur: değişmeyen rehberin okunması ikinci bir
  // liste tutmaz (eskisi ve yenisi bir an birlikte bellekteydi).
  Hastalar liste;
  bool farkli = onceki == nullptr;
  std::size_t i = 0, toplam = 0;
  // Baş sınırlıysa yalnız baş okunur; bütün sayı sayımdan (baştan sonrası satır satır okunmaz).
  const bool sinirli = en_cok != static_cast<std::size_t>(-1);
  std::optional<std::size_t> sayim;
  if (const auto n = con.tek("SELECT count(*) FROM hastalar"))
    sayim = static_cast<std::size_t>(std::max<std::int64_t>(0, (*n)[0].tam()));
  const auto kur = [&] {
    farkli = true;
    // Reserves no more than can arrive: a count of 1200 under a limit of 5000 reserves 1200.
    liste.reserve(std::min(en_cok, sayim ? *sayim : en_cok));
    // Aynı kalan baş da yeni listenin ortak alanına kopyalanır (satırın kendi kopyası ayrı ayırmaydı).
    if (onceki)
      for (std::size_t k = 0; k < i; ++k) liste.ekle((*onceki)[k]);
  };
  if (farkli) kur();
  // id breaks ties between equal names; without it their order could vary between readings and
  // look like a change. For SQLite, LIMIT -1 means no limit.
  con.her_satir(
        "SELECT id, ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2 FROM hastalar "
        "ORDER BY ad_soyad, id LIMIT ?",
        {data::Deger(sinirli ? static_cast<std::int64_t>(en_cok) : std::int64_t{-1})},
        [&](const data::Baglanti::SatirGorunumu& s) {
          ++toplam;
          // One buffer per column, because ekle receives all the views at once and a shared buffer
          // would be overwritten.
          std::array<std::string, 8> ondalik;
          auto a = [&](int k) { return satir_alani(s, k, ondalik[static_cast<std::size_t>(k)]); };
          if (!farkli) {
            bool ayni = i < onceki->size() && (*onceki)[i].id == s.tam(0);
            if (ayni) {
              const Hasta& h = (*onceki)[i];
              const std::array<Hasta::Alan, 7> eski = {h.ad_soyad(), h.tc_tam(),         h.telefon1(), h.telefon2(),
                                                       h.cari_grup_adi(), h.adres(), h.diger2()};
              for (int k = 1; ayni && k <= 7; ++k) ayni = eski[static_cast<std::size_t>(k - 1)] == a(k);
            }
            if (ayni) {
              ++i;
              return;
            }
            // If three rows matched and the fourth differs, kur copies those three and the fourth
            // is added below; later rows skip the comparison.
            kur();
          }
          liste.ekle(s.tam(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7));
        });
  // Baş doluysa bütün sayı sayımdandır (okuma arasında yazılan satır bir sonraki tazelemede gelir).
  if (sinirli && toplam >= en_cok && sayim) toplam = std::max(toplam, *sayim);
  // Sondan satır silinmiş ya da baştan sonrası değişmiş.
  if (!farkli && (i != onceki->size() || onceki->toplam() != toplam)) kur();
  if (!farkli) return std::nullopt;
  // Rows in the table but not in the list: with a limit of 2 and 5 rows in the table, 3.
  liste.eksik = toplam - liste.size();
  return liste;
}

std::shared_ptr<const Hastalar> HastaOnbellegi::oku(std::uint64_t sira, data::Baglanti& con) {
  // Holding the pointer keeps the compared list alive even if another thread publishes a new one
  // meanwhile.
  const auto eldeki = hastalar();
  // Değişmediyse eldeki kalır; yalnız baş okunur (sonrası sayılır).
  auto yeni = hastalari_oku(con, eldeki.get(), REHBER_EN_COK_SATIR);
  if (!yeni) return eldeki;
  auto liste = std::make_shared<const Hastalar>(std::move(*yeni));
  // May be refused when a later refresh has already published; the caller still gets the list just
  // read.
  koy(sira, liste);
  return liste;
}

void HastaOnbellegi::yukle(std::uint64_t sira, const Baglayici& baglan) {
  try {
    data::Baglanti con = baglan();
    oku(sira, con);
  } catch (const std::exception&) {
    // Sessiz: önceki liste yerinde kalır.
  }
  // Okumanın geçici satırları ve yerine geçilen eski liste bırakıldı.
  platform::bos_bellegi_birak();
}

bool rehbere_isle(std::optional<std::string_view> ad_soyad, std::optional<std::string_view> tc,
                  std::optional<std::string_view> telefon, const Baglayici& baglan) {
  const std::string ad = core::kirp(ad_soyad.value_or(""));
  const std::string t = core::kirp(tc.value_or(""));
  const std::string tel = core::kirp(telefon.value_or(""));
  if (ad.empty() || t.empty() || tel.empty()) return false;
  try {
    data::Baglanti con = baglan();
    // Takes the write lock before the lookup; otherwise two terminals could both find no row and
    // both insert the same TC.
    con.calistir("BEGIN IMMEDIATE");
    const auto satir = con.tek("SELECT id, telefon1 FROM hastalar WHERE tc_tam = ? LIMIT 1", {t});
    if (!satir) {
      con.calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES (?, ?, ?)", {ad, t, tel});
    } else if (core::kirp((*satir)[1].metin()).empty()) {
      // Only a blank phone is filled in; an existing phone or name is left alone.
      con.calistir("UPDATE hastalar SET telefon1 = ? WHERE id = ?", {tel, (*satir)[0].tam()});
    }
    con.commit();
    // Also true when nothing needed writing.
    return true;
  } catch (const std::exception&) {
    return false;  // commit'siz bağlantı kapanırken yazılanı atar
  }
}

void katalogu_besle(const std::vector<std::pair<std::string, std::string>>& ilaclar,
                    data::KatalogOnbellek& katalog, const Baglayici& baglan) {
  const auto bilinen = katalog.katalog();
  std::vector<data::Degerler> yeni;
  for (const auto& [barkod, ad] : ilaclar) {
    // Sipariş düzenleyicisiyle aynı denetim: rakam olmayan "barkod" ortak kataloğa girmez.
    if (!core::ascii_rakamlar(barkod) || ad.empty() || bilinen->count(barkod)) continue;
    yeni.push_back({barkod, ad});
  }
  if (yeni.empty()) return;
  try {
    data::Baglanti con = baglan();
    con.calistir_hepsi("INSERT OR IGNORE INTO urun_katalogu(barkod, urun_adi) VALUES (?, ?)", yeni);
    con.commit();
  } catch (const std::exception&) {
    return;
  }
  // The in-memory catalogue learns the products only after the commit, so after a failure they
  // still count as unknown and a later call tries them again.
  for (const auto& s : yeni) katalog.ekle(s[0].metin(), s[1].metin());
}

Rehber::Rehber(Baglayici baglan, std::shared_ptr<data::KatalogOnbellek> katalog)
    : baglan_(std::move(baglan)), katalog_(std::move(katalog)) {}

void Rehber::hastalari_tazele() {
  // Sıra iş parçacığı başlamadan alınır: sonra başlatılan tazeleme önce başlayanı hep geçer.
  const std::uint64_t sira = onbellek_->sira_al();
  // The task captures copies rather than this, so it does not depend on the Rehber object still
  // existing.
  core::arkada_calistir([o = onbellek_, b = baglan_, sira] { o->yukle(sira, b); });
}

void Rehber::rehbere_isle(std::optional<std::string_view> ad_soyad, std::optional<std::string_view> tc,
                          std::optional<std::string_view> telefon) {
  // The list is read again only if the write went through; a missing field or a database error
  // starts no refresh.
  if (directory::rehbere_isle(ad_soyad, tc, telefon, baglan_)) hastalari_tazele();
}

void Rehber::katalogu_besle(const std::vector<std::pair<std::string, std::string>>& ilaclar) {
  directory::katalogu_besle(ilaclar, *katalog_, baglan_);
}

}  // namespace morvadelin::directory
