/*
 * Runs SQL over SQLite: text is compiled, parameters are bound, a transaction is opened when a
 * data-changing statement needs one, and rows come back as Deger values. That transaction stays
 * open for the caller to commit; kapat rolls back one still open. A connection and its prepared
 * statements share one Cekirdek, so a statement that outlives kapat is refused. Baglanti::ac opens
 * files through a wrapped file layer whose sleep lets the thread's KilitGozcusu show lock waits,
 * and BeklemeBekcisi ends that display when the outermost operation finishes.
 */
#include "data/sqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "core/ascii.h"

namespace morvadelin::data {

// Shared by the connection and its prepared statements, so the handle closes when the last of them
// lets go. The commit and rollback hooks hold its raw address, which does not change when a
// Baglanti is moved.
struct Baglanti::Cekirdek {
  sqlite3* db = nullptr;
  // When true, gerekirse_basla opens no transaction: the caller issues BEGIN, or each statement
  // commits on its own.
  bool elle = false;
  bool kapandi = false;
  // Şema sürümü denetimi: sınır (eksi: kapalı), bu işlemde denetlendi mi, son görülen veri ve şema sürümü.
  int sema_siniri = -1;
  bool islem_denetlendi = false;
  bool denetimde = false;
  // While this is -1 the next check reads user_version instead of relying on the cached sema.
  std::int64_t veri_surumu = -1;
  std::int64_t sema = 0;
  ~Cekirdek() {
    // close_v2: açık kalmış hazır deyim varsa son deyim bitince kapanır; açık işlem atılır.
    if (db) sqlite3_close_v2(db);
  }
};

// Extended codes carry the basic code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xFF gives 5, SQLITE_BUSY. An empty result means there is no sentence for the code, and
// sqlite_hata_metni then returns the original text alone.
std::string_view sqlite_hata_cumlesi(int kod) {
  switch (kod & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "Veritabanı şu an meşgul ya da kilitli: başka bir bilgisayar ona yazıyor olabilir. Biraz sonra "
             "yeniden deneyin.";
    case SQLITE_CORRUPT:
      return "Veritabanı dosyası bozuk. Yedek sayfasından sağlam bir yedeğe geri dönebilirsiniz.";
    case SQLITE_NOTADB:
      return "Dosya bir veritabanı değil ya da ilk sayfası bozuk. Yedek sayfasından sağlam bir yedeğe geri "
             "dönebilirsiniz.";
    case SQLITE_FULL:
      return "Disk dolu: veritabanına yazılamadı. Diskte yer açıp yeniden deneyin.";
    case SQLITE_READONLY:
      return "Veritabanına yazılamıyor: dosya salt okunur ya da bu bilgisayarın yazma izni yok.";
    case SQLITE_CANTOPEN:
      return "Veritabanı dosyası açılamadı: klasör yok, erişim izni yok ya da paylaşım bağlı değil.";
    default:
      return {};
  }
}

std::string eski_program_metni(int kayit, int program) {
  return "Bu bilgisayardaki Morvadelin ESKİ.\n\nKayıtlar sürüm " + std::to_string(kayit) +
         " ile açılmış, bu program sürüm " + std::to_string(program) +
         " tanıyor.\n\nBaşka bir bilgisayarda güncelleme yapılmış olmalı. Bu bilgisayarı da "
         "güncelleyin; o zamana kadar buradan işlem yapmayın.";
}

// SQLITE_ABORT has no sentence in sqlite_hata_cumlesi and is not one of the codes mesgul looks
// for, so this error is not presented as a lock or disk problem.
SemaDahaYeni::SemaDahaYeni(int kayit, int program)
    : VeritabaniHatasi(SQLITE_ABORT, eski_program_metni(kayit, program)) {}

std::string sqlite_hata_metni(int kod, const std::string& ozgun) {
  const std::string_view cumle = sqlite_hata_cumlesi(kod);
  if (cumle.empty()) return ozgun;
  return std::string(cumle) + "\nAyrıntı: " + ozgun;
}

namespace {

// Kilit beklemesinin gösterilişi. SQLite'ın bekleyicisi her denemeden sonra dosya katmanının
// uykusunu çağırır; bu katmanın bağlantıları o uykuyu saran bir dosya katmanıyla açılır. Böylece
// bekleme süresi ("PRAGMA busy_timeout" dahil) SQLite'ın kalır, gösterme tek yerde olur.
struct BeklemeDurumu {
  KilitGozcusu* gozcu = nullptr;
  int derinlik = 0;      // bu katmanın iç içe işlemleri: bekleme en dıştaki bitince biter
  bool bekliyor = false;  // bu işlemde uyku başladı
  bool gosterildi = false;
  bool gozcude = false;   // gözcünün içinden açılan iş yeniden göstermesin
  std::chrono::steady_clock::time_point ilk_uyku;
};
// Per thread: a watcher sees only the waits of the thread it was installed on, and no lock is
// needed to read this state.
thread_local BeklemeDurumu bekleme;

sqlite3_vfs* asil_vfs = nullptr;

// Gösterilirken uyku kısa dilimlerle: pencere saniyede ~50 kez boyanır.
constexpr auto BOYAMA_ARALIGI = std::chrono::milliseconds(20);

// Runs inside SQLite's sleep callback and inside a destructor, neither of which an exception may
// cross, so whatever the watcher throws is swallowed.
void gozcuyu_cagir(void (KilitGozcusu::*f)()) {
  bekleme.gozcude = true;
  try {
    (bekleme.gozcu->*f)();
  } catch (...) {
    // Gösterme başarısızsa bekleme yine sürer.
  }
  bekleme.gozcude = false;
}

// One lock wait can span several sleeps, so the threshold counts from the first of them
// (ilk_uyku), not from this call. Once the wait is shown, a 100 ms sleep becomes about five 20 ms
// slices with bekleniyor called between them. Until then the rest is slept in one piece, so the
// threshold is tested only at the start and end of a sleep.
int gozculu_uyku(sqlite3_vfs*, int mikro) {
  auto& b = bekleme;
  // Plain sleep when there is nobody to notify, when the call did not come through this layer's
  // guarded operations, or when the watcher itself is doing database work.
  if (!b.gozcu || b.derinlik == 0 || b.gozcude) return asil_vfs->xSleep(asil_vfs, mikro);
  using namespace std::chrono;
  const auto simdi = steady_clock::now();
  if (!b.bekliyor) {
    b.bekliyor = true;
    b.ilk_uyku = simdi;
  }
  const auto son = simdi + microseconds(mikro);
  for (auto t = simdi;; t = steady_clock::now()) {
    if (!b.gosterildi && t - b.ilk_uyku >= KILIT_GOSTERME_ESIGI) {
      b.gosterildi = true;
      gozcuyu_cagir(&KilitGozcusu::basladi);
    }
    if (b.gosterildi) gozcuyu_cagir(&KilitGozcusu::bekleniyor);
    t = steady_clock::now();
    if (t >= son) break;
    const auto dilim = b.gosterildi ? std::min<steady_clock::duration>(son - t, BOYAMA_ARALIGI) : son - t;
    // A remainder below one microsecond truncates to 0, so at least 1 is requested.
    asil_vfs->xSleep(asil_vfs, static_cast<int>(std::max<long long>(1, duration_cast<microseconds>(dilim).count())));
  }
  return mikro;
}

sqlite3_vfs sarmal;
std::once_flag sarmal_kuruldu;

// Sarmalın altındaki dosya katmanını `alt`a çevirir: adı ve uykusu bu katmanın kalır.
void sarmali_kur(sqlite3_vfs* alt) {
  // The original layer is kept because gozculu_uyku does its real sleeping through it; the other
  // functions are copied into the wrapper unchanged.
  asil_vfs = alt;
  sarmal = *alt;
  sarmal.pNext = nullptr;
  sarmal.zName = "morvadelin";
  sarmal.xSleep = &gozculu_uyku;
}

const char* vfs_adi() {
  std::call_once(sarmal_kuruldu, [] {
    // Bellek sayacı her ayırmada SQLite'ın tek kilidini alır: işçilerin paralel okumaları sırayla
    // bekleşiyordu. Sayaç okunmuyor; SQLite başlamadan kapatılır (başlamışsa hiçbir şey değişmez).
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // sqlite3_vfs_find initialises SQLite, so the sqlite3_config call has to come before it.
    sarmali_kur(sqlite3_vfs_find(nullptr));
    // The 0 leaves SQLite's default layer in place: only connections that ask for this name get
    // the watched sleep.
    sqlite3_vfs_register(&sarmal, 0);
  });
  return sarmal.zName;
}

// Bu katmanın her işlemi boyunca: en dıştaki biterken gösterilen bekleme kapanır (kilit alındı ya da
// süre doldu); sonraki işlemin beklemesi sıfırdan sayılır.
struct BeklemeBekcisi {
  BeklemeBekcisi() { ++bekleme.derinlik; }
  ~BeklemeBekcisi() {
    if (--bekleme.derinlik > 0) return;
    // Decided before the marks are cleared, and they are cleared before bitti runs, so database
    // work started by the watcher there finds a fresh state.
    const bool goster = bekleme.gosterildi && bekleme.gozcu && !bekleme.gozcude;
    bekleme.bekliyor = bekleme.gosterildi = false;
    if (goster) gozcuyu_cagir(&KilitGozcusu::bitti);
  }
  BeklemeBekcisi(const BeklemeBekcisi&) = delete;
  BeklemeBekcisi& operator=(const BeklemeBekcisi&) = delete;
};

// The message is copied at once, since the next SQLite call on the connection may replace it. If
// the connection reports no extended code, the caller's kod is used.
[[noreturn]] void hata_at(sqlite3* db, int kod) {
  std::string mesaj = db ? sqlite3_errmsg(db) : sqlite3_errstr(kod);
  const int genis = db ? sqlite3_extended_errcode(db) : kod;
  throw VeritabaniHatasi(genis ? genis : kod, mesaj);
}

// Boşlukları ve SQL yorumlarını atlar.
std::string_view bosluk_atla(std::string_view s) {
  for (;;) {
    std::size_t i = 0;
    while (i < s.size() && core::ascii::bosluk_mu(s[i])) ++i;
    s.remove_prefix(i);
    if (s.starts_with("--")) {
      const auto son = s.find('\n');
      s = son == std::string_view::npos ? std::string_view{} : s.substr(son + 1);
    } else if (s.starts_with("/*")) {
      // The search starts after the two opening characters, so the star of the opening mark cannot
      // also serve as the closing one. An unclosed comment swallows the rest of the text.
      const auto son = s.find("*/", 2);
      s = son == std::string_view::npos ? std::string_view{} : s.substr(son + 2);
    } else {
      return s;
    }
  }
}

std::string ilk_kelime(std::string_view s) {
  s = bosluk_atla(s);
  std::string k;
  for (char c : s) {
    if (!core::ascii::harf_mi(c)) break;
    k.push_back(core::ascii::buyuk(c));
  }
  return k;
}

// Kendiliğinden işlem açtıran deyimler: Python'un sqlite3 modülüyle aynı dört anahtar kelime; WITH ile
// başlayıp yazan deyim de sayılır.
bool veri_degistirir_mi(std::string_view sql, sqlite3_stmt* s) {
  const std::string k = ilk_kelime(sql);
  if (k == "INSERT" || k == "UPDATE" || k == "DELETE" || k == "REPLACE") return true;
  // The keyword alone cannot decide here: WITH ... SELECT is read-only and needs no transaction,
  // while WITH ... INSERT does.
  return k == "WITH" && !sqlite3_stmt_readonly(s);
}

// Returns a statement the caller must finalize. With tek_deyim, only blanks, comments or
// semicolons directly following may remain: "DELETE FROM t; -- x" passes, "DELETE FROM t; DROP
// TABLE t" is refused before anything runs.
sqlite3_stmt* derle(sqlite3* db, std::string_view sql, bool tek_deyim) {
  sqlite3_stmt* s = nullptr;
  const char* kuyruk = nullptr;
  const int kod = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s, &kuyruk);
  if (kod != SQLITE_OK) hata_at(db, kod);
  // SQLite reports success with a null statement for text that holds only blanks or comments.
  if (!s) throw VeritabaniHatasi(SQLITE_MISUSE, "boş SQL deyimi");
  if (tek_deyim) {
    const std::string_view kalan(kuyruk, sql.data() + sql.size() - kuyruk);
    const std::string_view k = bosluk_atla(kalan);
    if (!k.empty() && k.find_first_not_of(';') != std::string_view::npos) {
      sqlite3_finalize(s);
      throw VeritabaniHatasi(SQLITE_MISUSE, "tek seferde yalnızca bir deyim çalıştırılabilir");
    }
  }
  return s;
}

// The count is checked first because SQLite would treat an unbound parameter as NULL without
// complaint. SQLite numbers parameters from 1, the vector from 0.
void bagla(sqlite3* db, sqlite3_stmt* s, const Degerler& p) {
  const int beklenen = sqlite3_bind_parameter_count(s);
  if (beklenen != static_cast<int>(p.size())) {
    throw VeritabaniHatasi(SQLITE_RANGE, "parametre sayısı yanlış: " + std::to_string(beklenen) +
                                             " beklenirken " + std::to_string(p.size()) + " verildi");
  }
  for (int i = 0; i < beklenen; ++i) {
    const Deger& d = p[static_cast<std::size_t>(i)];
    int kod = SQLITE_OK;
    switch (d.tur()) {
      case Deger::Tur::Bos:
        kod = sqlite3_bind_null(s, i + 1);
        break;
      case Deger::Tur::Tam:
        kod = sqlite3_bind_int64(s, i + 1, d.tam());
        break;
      case Deger::Tur::Ondalik:
        kod = sqlite3_bind_double(s, i + 1, d.ondalik());
        break;
      case Deger::Tur::Metin: {
        const std::string m = d.metin();
        // SQLITE_TRANSIENT makes SQLite take its own copy; m is gone at the end of this case, long
        // before the statement is stepped. The explicit length keeps embedded zero bytes.
        kod = sqlite3_bind_text64(s, i + 1, m.data(), m.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
      case Deger::Tur::Ikili: {
        const auto* b = d.ikili();
        kod = sqlite3_bind_blob64(s, i + 1, b->data(), b->size(), SQLITE_TRANSIENT);
        break;
      }
    }
    if (kod != SQLITE_OK) hata_at(db, kod);
  }
}

Deger sutun_degeri(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return Deger(static_cast<std::int64_t>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
      return Deger(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
      // The text is fetched before its byte count, so the count belongs to the UTF-8 form just
      // returned.
      const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
      return Deger(std::string(m, static_cast<std::size_t>(sqlite3_column_bytes(s, i))));
    }
    case SQLITE_BLOB: {
      const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(s, i));
      const auto uz = static_cast<std::size_t>(sqlite3_column_bytes(s, i));
      return Deger(Deger::Blob(b, b + uz));
    }
    default:
      return Deger();
  }
}

// Collects the whole result in memory; her_satir is the way to walk large results row by row. The
// statement is reset on success and on failure, so it can be run again and holds no read lock.
std::vector<Satir> adimla(sqlite3* db, sqlite3_stmt* s) {
  std::vector<Satir> satirlar;
  const int n = sqlite3_column_count(s);
  for (;;) {
    const int kod = sqlite3_step(s);
    if (kod == SQLITE_DONE) break;
    if (kod != SQLITE_ROW) {
      sqlite3_reset(s);
      hata_at(db, kod);
    }
    std::vector<Deger> d;
    d.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) d.push_back(sutun_degeri(s, i));
    satirlar.emplace_back(std::move(d));
  }
  sqlite3_reset(s);
  return satirlar;
}

void duz_calistir(sqlite3* db, const char* sql) {
  char* hata = nullptr;
  const int kod = sqlite3_exec(db, sql, nullptr, nullptr, &hata);
  if (kod != SQLITE_OK) {
    // The text is copied before sqlite3_free releases it.
    std::string m = hata ? hata : sqlite3_errstr(kod);
    sqlite3_free(hata);
    throw VeritabaniHatasi(sqlite3_extended_errcode(db), m);
  }
}

// Finalizes on every way out, exceptions included. It must not be copied, or the same statement
// would be finalized twice.
struct DeyimBekcisi {
  sqlite3_stmt* s;
  ~DeyimBekcisi() { sqlite3_finalize(s); }
};

// Gate for every use of the handle: a moved-from or closed connection, or a statement whose
// connection was closed, gets an exception here.
sqlite3* acik_db(const std::shared_ptr<Baglanti::Cekirdek>& c) {
  if (!c || !c->db || c->kapandi) throw VeritabaniHatasi(SQLITE_MISUSE, "bağlantı kapalı");
  return c->db;
}

std::int64_t pragma_tam(sqlite3* db, const char* sql) {
  DeyimBekcisi b{derle(db, sql, true)};
  const int kod = sqlite3_step(b.s);
  if (kod != SQLITE_ROW) hata_at(db, kod);
  return sqlite3_column_int64(b.s, 0);
}

// Bir işlemin ilk yazan deyiminden önce: daha yeni bir programın göç ettiği veritabanına eski
// program yazmaz (eczaneler bilgisayarları birer birer günceller; sürüm yalnız açılışta denetleniyordu).
void sema_denetle(Baglanti::Cekirdek& c) {
  if (c.sema_siniri < 0 || c.denetimde) return;
  // Outside a transaction an old mark means nothing, so it is dropped and the version is asked
  // again.
  if (sqlite3_get_autocommit(c.db)) c.islem_denetlendi = false;
  if (c.islem_denetlendi) return;
  c.denetimde = true;
  try {
    const std::int64_t v = pragma_tam(c.db, "PRAGMA data_version");
    if (v != c.veri_surumu) {
      c.sema = pragma_tam(c.db, "PRAGMA user_version");
      c.veri_surumu = v;
    }
  } catch (...) {
    c.denetimde = false;
    throw;
  }
  c.denetimde = false;
  // An equal version is accepted: with a limit of 12, a file at 12 is written to and one at 13
  // throws.
  if (c.sema > c.sema_siniri) throw SemaDahaYeni(static_cast<int>(c.sema), c.sema_siniri);
  // İşlem açıksa bitene dek yeniden sorulmaz (commit ve geri alma kancaları işareti siler).
  if (!sqlite3_get_autocommit(c.db)) c.islem_denetlendi = true;
}

// Veri değiştiren deyimden önce, işlem yoksa ve elle kip kapalıysa BEGIN.
void gerekirse_basla(Baglanti::Cekirdek& c, bool veri_degistirir) {
  // The check comes before BEGIN, so a refused write does not leave a fresh transaction open.
  if (veri_degistirir) sema_denetle(c);
  if (veri_degistirir && !c.elle && sqlite3_get_autocommit(c.db)) {
    duz_calistir(c.db, "BEGIN");
    c.islem_denetlendi = true;
  }
}

// Şema değiştiren deyimler de (CREATE, ALTER, DROP) yazımdır; PRAGMA'lar bağlantının ayarıdır.
bool yazar_deyim(std::string_view sql, sqlite3_stmt* s, bool veri_degistirir) {
  if (veri_degistirir) return true;
  if (sqlite3_stmt_readonly(s)) return false;
  return ilk_kelime(sql) != "PRAGMA";
}

// Returning 0 lets the commit go on; any other value would make SQLite turn it into a rollback.
int islem_bitti(void* c) {
  static_cast<Baglanti::Cekirdek*>(c)->islem_denetlendi = false;
  return 0;
}
void islem_geri_alindi(void* c) { static_cast<Baglanti::Cekirdek*>(c)->islem_denetlendi = false; }

std::vector<Satir> tek_calistir(const std::shared_ptr<Baglanti::Cekirdek>& c, std::string_view sql,
                                const Degerler& p) {
  BeklemeBekcisi bekci;
  sqlite3* db = acik_db(c);
  DeyimBekcisi b{derle(db, sql, true)};
  // Compiling and binding precede gerekirse_basla, so a syntax error or a wrong parameter count
  // opens no transaction.
  bagla(db, b.s, p);
  const bool vd = veri_degistirir_mi(sql, b.s);
  // Schema statements are checked here but get no automatic BEGIN; data-changing ones are checked
  // inside gerekirse_basla.
  if (!vd && yazar_deyim(sql, b.s, vd)) sema_denetle(*c);
  gerekirse_basla(*c, vd);
  return adimla(db, b.s);
}

}  // namespace

// Returns the thread's previous watcher so that the caller can put it back. The pointer is not
// owned: it must stay valid while installed, and null turns the display off.
KilitGozcusu* kilit_gozcusu_kur(KilitGozcusu* g) { return std::exchange(bekleme.gozcu, g); }

void alt_dosya_katmani(sqlite3_vfs* alt) {
  // Forces the one-time registration first; otherwise a later first open would run it and
  // overwrite the layer chosen here.
  vfs_adi();
  sarmali_kur(alt ? alt : sqlite3_vfs_find("unix"));
}

SqlMetni SqlMetni::sayi(long long n) {
  SqlMetni m;
  m.metin_ = std::to_string(n);
  return m;
}

// The mask lets extended forms count too, such as SQLITE_BUSY_SNAPSHOT.
bool VeritabaniHatasi::mesgul() const {
  const int temel = kod_ & 0xff;
  return temel == SQLITE_BUSY || temel == SQLITE_LOCKED;
}

// Lenient conversion that never throws: 2.9 gives 2, "12abc" gives 12, "abc", NULL and blobs give
// 0.
std::int64_t Deger::tam() const {
  switch (tur()) {
    case Tur::Tam:
      return std::get<std::int64_t>(v_);
    case Tur::Ondalik:
      return static_cast<std::int64_t>(std::get<double>(v_));
    case Tur::Metin: {
      const auto& m = std::get<std::string>(v_);
      return std::strtoll(m.c_str(), nullptr, 10);
    }
    default:
      return 0;
  }
}

double Deger::ondalik() const {
  switch (tur()) {
    case Tur::Tam:
      return static_cast<double>(std::get<std::int64_t>(v_));
    case Tur::Ondalik:
      return std::get<double>(v_);
    case Tur::Metin: {
      // strtod gibi baştaki boşluğu ve sayı önekini okur, ama yerel ayara bakmadan (ayraç hep nokta).
      std::string_view m = std::get<std::string>(v_);
      while (!m.empty() && core::ascii::bosluk_mu(m.front())) m.remove_prefix(1);
      // from_chars does not accept a leading plus, so it is removed by hand; "+-5" is then
      // rejected, or it would be read as -5.
      if (m.starts_with('+')) {
        m.remove_prefix(1);
        if (m.starts_with('-')) return 0.0;
      }
      double d = 0.0;
      const auto [son, ec] = std::from_chars(m.data(), m.data() + m.size(), d);
      // Text after the number is ignored, so "3.5kg" gives 3.5 and "1,5" gives 1. No number, or
      // one out of range, gives 0.
      return ec == std::errc{} ? d : 0.0;
    }
    default:
      return 0.0;
  }
}

std::string Deger::metin() const {
  switch (tur()) {
    case Tur::Tam:
      return std::to_string(std::get<std::int64_t>(v_));
    case Tur::Ondalik: {
      char t[32];
      // Writes the shortest text that reads back as the same double, independent of locale: 0.1
      // becomes "0.1" and 5.0 becomes "5". Such text is at most 24 characters, so 32 is enough.
      auto [son, ec] = std::to_chars(t, t + sizeof t, std::get<double>(v_));
      return ec == std::errc{} ? std::string(t, son) : std::string();
    }
    case Tur::Metin:
      return std::get<std::string>(v_);
    case Tur::Ikili: {
      const auto& b = std::get<Blob>(v_);
      return std::string(b.begin(), b.end());
    }
    default:
      return {};
  }
}

// Keeps NULL apart from an empty string, which metin alone cannot do.
std::optional<std::string> Deger::metin_ya() const {
  if (bos()) return std::nullopt;
  return metin();
}

namespace {

// SQLite yeni dosyayı 0644 ile kurar: eczanenin öteki hesapları (veri klasörünün grubu) yazamazdı.
// Dosya önce programın izniyle (0666, umask'ten geçer) kurulur; SQLite'ın günlük dosyaları onun
// iznini alır. Var olan dosyaya dokunulmaz.
void izniyle_kur(const std::filesystem::path& yol) {
  const std::string& s = yol.native();
  if (s.empty() || s == ":memory:" || s.rfind("file:", 0) == 0) return;
  // With umask 002 the new file gets 0664. O_EXCL makes the call fail on an existing file, and
  // failures are ignored here because sqlite3_open_v2 then meets and reports any real problem.
  const int fd = ::open(s.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd >= 0) ::close(fd);
}

}  // namespace

// With tek_is_parcacigi SQLite drops the connection's own mutex, so the caller must keep two
// threads from using it at the same time.
Baglanti Baglanti::ac(const std::filesystem::path& yol, int bekleme_ms, bool tek_is_parcacigi) {
  izniyle_kur(yol);
  sqlite3* db = nullptr;
  const int bayrak = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (tek_is_parcacigi ? SQLITE_OPEN_NOMUTEX : 0);
  const int kod = sqlite3_open_v2(yol.c_str(), &db, bayrak, vfs_adi());
  // SQLite can hand back a handle even when opening fails; giving it to the core first means it is
  // closed when the throw below unwinds.
  auto c = std::make_shared<Cekirdek>();
  c->db = db;
  if (kod != SQLITE_OK) {
    std::string m = db ? sqlite3_errmsg(db) : sqlite3_errstr(kod);
    throw VeritabaniHatasi(kod, m + ": " + yol.string());
  }
  sqlite3_extended_result_codes(db, 1);
  // This timeout drives the retries whose sleeps reach gozculu_uyku.
  sqlite3_busy_timeout(db, bekleme_ms);
  return Baglanti(std::move(c));
}

// A moved-from connection has no core, so its destructor does nothing.
Baglanti::Baglanti(Baglanti&&) noexcept = default;
Baglanti& Baglanti::operator=(Baglanti&&) noexcept = default;
Baglanti::~Baglanti() { kapat(); }

std::vector<Satir> Baglanti::calistir(Sql sql, const Degerler& p) { return tek_calistir(c_, sql.metin(), p); }

// The view points into SQLite's own memory and holds only until the next step, so a callback that
// keeps the text must copy it. On a number column the call converts the value, so ask tur first.
std::optional<std::string_view> Baglanti::SatirGorunumu::metin(int i) const {
  if (sqlite3_column_type(s_, i) == SQLITE_NULL) return std::nullopt;
  const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
  return std::string_view(m ? m : "", static_cast<std::size_t>(sqlite3_column_bytes(s_, i)));
}

std::int64_t Baglanti::SatirGorunumu::tam(int i) const { return sqlite3_column_int64(s_, i); }

double Baglanti::SatirGorunumu::ondalik(int i) const { return sqlite3_column_double(s_, i); }

Deger::Tur Baglanti::SatirGorunumu::tur(int i) const {
  switch (sqlite3_column_type(s_, i)) {
    case SQLITE_INTEGER: return Deger::Tur::Tam;
    case SQLITE_FLOAT: return Deger::Tur::Ondalik;
    case SQLITE_TEXT: return Deger::Tur::Metin;
    case SQLITE_BLOB: return Deger::Tur::Ikili;
    default: return Deger::Tur::Bos;
  }
}

Deger Baglanti::SatirGorunumu::deger(int i) const { return sutun_degeri(s_, i); }

void Baglanti::her_satir(Sql sql, const Degerler& p, const std::function<void(const SatirGorunumu&)>& f) {
  her_satir(SqlMetni(sql), p, f);
}

// Rows are handed over while the statement is still running, so nothing is collected. If f throws,
// the guard finalizes the statement, but a transaction opened here stays open for the caller.
void Baglanti::her_satir(const SqlMetni& sql, const Degerler& p, const std::function<void(const SatirGorunumu&)>& f) {
  BeklemeBekcisi bekci;
  sqlite3* db = acik_db(c_);
  DeyimBekcisi b{derle(db, sql.metin(), true)};
  bagla(db, b.s, p);
  const bool vd = veri_degistirir_mi(sql.metin(), b.s);
  if (!vd && yazar_deyim(sql.metin(), b.s, vd)) sema_denetle(*c_);
  gerekirse_basla(*c_, vd);
  const SatirGorunumu g(b.s);
  for (;;) {
    const int kod = sqlite3_step(b.s);
    if (kod == SQLITE_DONE) break;
    if (kod != SQLITE_ROW) {
      sqlite3_reset(b.s);
      hata_at(db, kod);
    }
    f(g);
  }
  sqlite3_reset(b.s);
}
std::vector<Satir> Baglanti::calistir(const SqlMetni& sql, const Degerler& p) {
  return tek_calistir(c_, sql.metin(), p);
}

std::optional<Satir> Baglanti::tek(Sql sql, const Degerler& p) {
  // All rows are read before the first is returned, so a writing statement with RETURNING still
  // runs to its end.
  auto r = calistir(sql, p);
  if (r.empty()) return std::nullopt;
  return std::move(r.front());
}
std::optional<Satir> Baglanti::tek(const SqlMetni& sql, const Degerler& p) {
  auto r = calistir(sql, p);
  if (r.empty()) return std::nullopt;
  return std::move(r.front());
}

// Compiles once and runs per record. If a record fails, the earlier ones remain in the open
// transaction until the caller commits or rolls back. An empty list only compiles the statement
// and opens no transaction.
void Baglanti::calistir_hepsi(Sql sql, const std::vector<Degerler>& kayitlar) {
  BeklemeBekcisi bekci;
  sqlite3* db = acik_db(c_);
  DeyimBekcisi b{derle(db, sql.metin(), true)};
  const bool yazar = veri_degistirir_mi(sql.metin(), b.s);
  const bool sema_yazar = !yazar && yazar_deyim(sql.metin(), b.s, yazar);
  for (const auto& k : kayitlar) {
    bagla(db, b.s, k);
    if (sema_yazar) sema_denetle(*c_);
    gerekirse_basla(*c_, yazar);
    adimla(db, b.s);
    sqlite3_clear_bindings(b.s);
  }
}

void Baglanti::betik_calistir(std::string_view betik) {
  BeklemeBekcisi bekci;
  sqlite3* db = acik_db(c_);
  // Pending work is committed first, as Python's executescript does, so it can no longer be rolled
  // back if the script fails.
  if (!sqlite3_get_autocommit(db)) duz_calistir(db, "COMMIT");
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  const std::string metin(betik);
  duz_calistir(db, metin.c_str());
}

Ifade Baglanti::hazirla(Sql sql) {
  BeklemeBekcisi bekci;
  sqlite3* db = acik_db(c_);
  sqlite3_stmt* s = derle(db, sql.metin(), true);
  // Decided once here, because the Ifade is not given the SQL text.
  const bool yazar = veri_degistirir_mi(sql.metin(), s);
  return Ifade(c_, s, yazar);
}

void Baglanti::commit() {
  BeklemeBekcisi bekci;
  sqlite3* db = acik_db(c_);
  // COMMIT without an open transaction is an error in SQLite, so the call is then a no-op. If it
  // fails because the file is busy, the transaction stays open and commit can be retried.
  if (!sqlite3_get_autocommit(db)) duz_calistir(db, "COMMIT");
}

void Baglanti::rollback() {
  BeklemeBekcisi bekci;
  sqlite3* db = acik_db(c_);
  // SQLite may already have rolled back by itself after some errors, such as a full disk; the test
  // keeps that from raising a second error.
  if (!sqlite3_get_autocommit(db)) duz_calistir(db, "ROLLBACK");
}

void Baglanti::kapat() {
  if (!c_) return;
  if (c_->db && !c_->kapandi && !sqlite3_get_autocommit(c_->db)) {
    char* hata = nullptr;
    // Called directly instead of through duz_calistir, which throws: the destructor also comes
    // through here, so a failed rollback is ignored.
    sqlite3_exec(c_->db, "ROLLBACK", nullptr, nullptr, &hata);
    sqlite3_free(hata);
  }
  // Hazır deyimler çekirdeği paylaşıyorsa dosya onlar bitince kapanır; o zamana dek kullanılamaz.
  c_->kapandi = true;
  c_.reset();
}

void Baglanti::elle_kip(bool acik) { acik_db(c_), c_->elle = acik; }
void Baglanti::sema_siniri(int en_cok) {
  sqlite3* db = acik_db(c_);
  c_->sema_siniri = en_cok;
  c_->veri_surumu = -1;
  // A negative limit removes both hooks along with the check.
  sqlite3_commit_hook(db, en_cok < 0 ? nullptr : &islem_bitti, c_.get());
  sqlite3_rollback_hook(db, en_cok < 0 ? nullptr : &islem_geri_alindi, c_.get());
}
bool Baglanti::islem_acik() const { return !sqlite3_get_autocommit(acik_db(c_)); }
std::int64_t Baglanti::son_satir_no() const { return sqlite3_last_insert_rowid(acik_db(c_)); }
int Baglanti::degisen_satir() const { return sqlite3_changes(acik_db(c_)); }
sqlite3* Baglanti::ham() const { return acik_db(c_); }

bool Baglanti::dosya_tasindi() const {
  int tasindi = 0;
  // Dosya yoksa (bellek içi veritabanı) sürücü bilmez der: taşınmamış sayılır.
  if (sqlite3_file_control(acik_db(c_), "main", SQLITE_FCNTL_HAS_MOVED, &tasindi) != SQLITE_OK) return false;
  return tasindi != 0;
}

std::vector<Satir> Ifade::calistir(const Degerler& p) {
  BeklemeBekcisi bekci;
  sqlite3* db = acik_db(c_);
  bagla(db, s_, p);
  // Runs on each call, because the caller may have committed since the last one.
  gerekirse_basla(*c_, veri_degistirir_);
  auto r = adimla(db, s_);
  // Resetting a statement keeps its bound values, so they are cleared to release SQLite's copies
  // of texts and blobs.
  sqlite3_clear_bindings(s_);
  return r;
}

Ifade::Ifade(Ifade&& o) noexcept : c_(std::move(o.c_)), s_(o.s_), veri_degistirir_(o.veri_degistirir_) {
  // Cleared so that the moved-from object does not finalize the same statement again.
  o.s_ = nullptr;
}

Ifade::~Ifade() {
  if (s_) sqlite3_finalize(s_);
}

// Runs the work so that its failure undoes only its own changes. On success the transaction stays
// open and the caller commits. The work must not commit or roll back itself, as that removes the
// savepoint and RELEASE then fails.
void kayit_noktasinda(Baglanti& con, Ad ad, const std::function<void()>& is) {
  // Without an outer transaction, releasing the outermost savepoint would itself commit.
  if (!con.islem_acik()) con.calistir("BEGIN");
  con.calistir("SAVEPOINT " + ad);
  try {
    is();
    con.calistir("RELEASE " + ad);
  } catch (...) {
    try {
      con.calistir("ROLLBACK TO " + ad);
      // ROLLBACK TO undoes the changes but leaves the savepoint in place, so it still has to be
      // released.
      con.calistir("RELEASE " + ad);
    } catch (const std::exception&) {
      // Geri alınamazsa işlem bağlantıyla gider; asıl hata yukarı gider.
    }
    throw;
  }
}

}  // namespace morvadelin::data
