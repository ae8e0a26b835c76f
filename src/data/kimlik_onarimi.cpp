#include "data/kimlik_onarimi.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>

#include "core/gunluk.h"
#include "data/baglanti.h"

namespace morvadelin::data {

namespace {

// SQL metnini belirteçlere ayırır: dizgi, tırnaklı ad ve yorumların içindeki virgül, ayraç ve
// anahtar kelime sayılmasın. Harf sınıfları yalnızca ASCII: Türkçe yerel ayarda 'i' büyüyünce 'I'
// olmaz.
enum class Tur { Kelime, Ad, Dizgi, Isaret };

struct Belirtec {
  Tur tur;
  std::size_t bas, son;
};

bool bosluk(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool kelime_harfi(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c >= 0x80;
}
char buyuk(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Kapanmamış tırnakta boş.
std::optional<std::vector<Belirtec>> belirtecler(std::string_view s) {
  std::vector<Belirtec> r;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (bosluk(c)) {
      ++i;
    } else if (s.substr(i, 2) == "--") {
      const auto n = s.find('\n', i);
      i = n == std::string_view::npos ? s.size() : n + 1;
    } else if (s.substr(i, 2) == "/*") {
      const auto n = s.find("*/", i + 2);
      i = n == std::string_view::npos ? s.size() : n + 2;
    } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char kapanis = c == '[' ? ']' : static_cast<char>(c);
      std::size_t j = i + 1;
      for (;;) {
        j = s.find(kapanis, j);
        if (j == std::string_view::npos) return std::nullopt;
        if (kapanis != ']' && j + 1 < s.size() && s[j + 1] == kapanis) {
          j += 2;  // iki tırnak: tırnağın kendisi
          continue;
        }
        break;
      }
      r.push_back({c == '\'' ? Tur::Dizgi : Tur::Ad, i, j + 1});
      i = j + 1;
    } else if (kelime_harfi(c)) {
      std::size_t j = i;
      while (j < s.size() && kelime_harfi(static_cast<unsigned char>(s[j]))) ++j;
      r.push_back({Tur::Kelime, i, j});
      i = j;
    } else {
      r.push_back({Tur::Isaret, i, i + 1});
      ++i;
    }
  }
  return r;
}

bool anahtar_mi(std::string_view s, const Belirtec& b, std::string_view kelime) {
  if (b.tur != Tur::Kelime || b.son - b.bas != kelime.size()) return false;
  for (std::size_t i = 0; i < kelime.size(); ++i) {
    if (buyuk(s[b.bas + i]) != kelime[i]) return false;
  }
  return true;
}

constexpr std::string_view KISIT_BASLARI[] = {"CONSTRAINT", "PRIMARY", "NOT",        "NULL",      "UNIQUE", "CHECK",
                                              "DEFAULT",    "COLLATE", "REFERENCES", "GENERATED", "AS"};
constexpr std::string_view TABLO_KISITLARI[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};

// Katmanın Sql türüne giremeyen tek metin: veritabanının kendi sqlite_master'ındaki (ya da ondan
// yalnızca bir anahtar kelime eklenerek türetilmiş) şema tanımı. Değer taşımaz, bağlanacak bir şey
// yoktur; yalnızca tek bir CREATE deyimi çalışır.
void sema_metni_calistir(Baglanti& con, const std::string& sql) {
  const auto b = belirtecler(sql);
  if (!b || b->empty() || !anahtar_mi(sql, b->front(), "CREATE")) {
    throw VeritabaniHatasi(SQLITE_MISUSE, "şema metni CREATE deyimi değil");
  }
  sqlite3* db = con.ham();
  sqlite3_stmt* s = nullptr;
  const char* kuyruk = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &s, &kuyruk) != SQLITE_OK) {
    throw VeritabaniHatasi(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
  }
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> bekci(s, sqlite3_finalize);
  const auto kalan = belirtecler(kuyruk);
  const bool tek = kalan && std::all_of(kalan->begin(), kalan->end(), [&](const Belirtec& k) {
                     return k.tur == Tur::Isaret && kuyruk[k.bas] == ';';
                   });
  if (!s || !tek) throw VeritabaniHatasi(SQLITE_MISUSE, "şema metni tek bir deyim değil");
  if (sqlite3_step(s) != SQLITE_DONE) throw VeritabaniHatasi(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

// Tablonun kolonları, yabancı anahtarları ve kısıtlardan doğan dizinleri, adlardan bağımsız.
std::vector<std::string> yapi(Baglanti& con, const std::string& tablo) {
  std::vector<std::string> r;
  auto ekle = [&r](const std::vector<Satir>& satirlar, std::string_view tur) {
    for (const auto& s : satirlar) {
      std::string m(tur);
      for (const auto& d : s.degerler()) m += "|" + std::to_string(static_cast<int>(d.tur())) + ":" + d.metin();
      r.push_back(std::move(m));
    }
  };
  ekle(con.calistir("SELECT cid, name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?) "
                    "ORDER BY cid",
                    {tablo}),
       "kolon");
  ekle(con.calistir("SELECT id, seq, \"table\", \"from\", \"to\", on_update, on_delete, \"match\" "
                    "FROM pragma_foreign_key_list(?) ORDER BY id, seq",
                    {tablo}),
       "dis");
  ekle(con.calistir("SELECT i.\"unique\", i.origin, i.partial, (SELECT group_concat(name, ',') FROM "
                    "(SELECT name FROM pragma_index_info(i.name) ORDER BY seqno)) AS k "
                    "FROM pragma_index_list(?) AS i WHERE i.origin <> 'c' ORDER BY k, i.origin",
                    {tablo}),
       "dizin");
  return r;
}

std::set<std::string> dis_anahtar_ihlalleri(Baglanti& con) {
  std::set<std::string> r;
  for (const auto& s : con.calistir("PRAGMA foreign_key_check")) {
    r.insert(s[0].metin() + " " + s[1].metin() + " -> " + s[2].metin() + " #" + s[3].metin());
  }
  return r;
}

// Bir tablonun numarasını kendi kolonunda tutan çocuklar: silinmiş bir satırın çocuğu (gönderilmiş
// hatırlatma, hastası silinmiş sipariş ...) kalabilir; yeni satır o numarayı almasın.
struct Cocuk {
  Ad ata, tablo, kolon;
};
constexpr Cocuk COCUKLAR[] = {
    {"askiler", "aski_kalemler", "aski_id"},       {"askiler", "aski_hatirlatma", "aski_id"},
    {"siparisler", "siparis_kalemleri", "siparis_id"}, {"hastalar", "siparisler", "hasta_id"},
    {"gorevler", "gorev_tamamlanan", "gorev_id"},
};

// sqlite_sequence'a yazılacak değer: verilmiş en büyük numara.
std::int64_t son_numara(Baglanti& con, Ad tablo) {
  std::int64_t n = con.tek("SELECT COALESCE(MAX(rowid), 0) FROM " + tablo)->operator[](0).tam();
  for (const auto& c : COCUKLAR) {
    if (!(c.ata == tablo) || !kolonlar(con, c.tablo).count(std::string(c.kolon.metin()))) continue;
    n = std::max(n, con.tek("SELECT COALESCE(MAX(" + c.kolon + Sql("), 0) FROM ") + c.tablo + Sql(" WHERE typeof(") +
                            c.kolon + Sql(")='integer'"))
                        ->operator[](0)
                        .tam());
  }
  // Siparişten yapılan poşetin reçete numarası "SIP-<sipariş no>": yeni sipariş hiçbirine denk gelmesin.
  // 18 haneden uzunu programın yazdığı bir numara değildir; sayacı taşırırdı.
  if (tablo == Ad("siparisler") && kolonlar(con, "askiler").count("recete_no")) {
    n = std::max(n, con.tek("SELECT COALESCE(MAX(CAST(substr(recete_no, 5) AS INTEGER)), 0) FROM askiler "
                            "WHERE recete_no GLOB 'SIP-[0-9]*' AND substr(recete_no, 5) NOT GLOB '*[^0-9]*' "
                            "AND length(recete_no) <= 22")
                        ->operator[](0)
                        .tam());
  }
  return n;
}

}  // namespace

std::optional<KimlikTanimi> kimlik_tanimi(std::string_view sql, std::string_view yeni_ad) {
  const auto bo = belirtecler(sql);
  if (!bo) return std::nullopt;
  const auto& b = *bo;
  auto kelime = [&](std::size_t i, std::string_view k) { return i < b.size() && anahtar_mi(sql, b[i], k); };
  auto isaret = [&](std::size_t i, char c) { return i < b.size() && b[i].tur == Tur::Isaret && sql[b[i].bas] == c; };
  auto ad_mi = [&](std::size_t i) { return i < b.size() && b[i].tur != Tur::Isaret; };
  auto biri = [&](std::size_t i, const auto& liste) {
    return std::any_of(std::begin(liste), std::end(liste), [&](std::string_view k) { return kelime(i, k); });
  };

  if (!kelime(0, "CREATE") || !kelime(1, "TABLE")) return std::nullopt;
  std::size_t i = 2;
  if (kelime(i, "IF")) {
    if (!kelime(i + 1, "NOT") || !kelime(i + 2, "EXISTS")) return std::nullopt;
    i += 3;
  }
  if (!ad_mi(i)) return std::nullopt;
  ++i;
  if (isaret(i, '.')) {
    if (!ad_mi(i + 1)) return std::nullopt;
    i += 2;
  }
  if (!isaret(i, '(')) return std::nullopt;  // CREATE TABLE ... AS SELECT
  const std::size_t acilis = i;

  // Üst düzeydeki virgüllerle ayrılan kalemler: kolonlar ve tablo kısıtları.
  std::vector<std::pair<std::size_t, std::size_t>> kalemler;
  std::size_t kalem_bas = i + 1, kapanis = 0;
  int derinlik = 0;
  for (std::size_t j = i; j < b.size() && !kapanis; ++j) {
    if (isaret(j, '(')) {
      ++derinlik;
    } else if (isaret(j, ')')) {
      if (--derinlik == 0) kalemler.emplace_back(kalem_bas, kapanis = j);
    } else if (derinlik == 1 && isaret(j, ',')) {
      kalemler.emplace_back(kalem_bas, j);
      kalem_bas = j + 1;
    }
  }
  if (!kapanis) return std::nullopt;
  for (std::size_t j = kapanis + 1; j < b.size(); ++j) {
    if (kelime(j, "WITHOUT")) return std::nullopt;  // rowid yok: AUTOINCREMENT olamaz
  }

  int pk_kolonu = 0;
  bool tablo_pk = false, artan = false;
  std::size_t ekleme = 0;
  for (const auto& [bas, son] : kalemler) {
    if (bas >= son) return std::nullopt;
    if (biri(bas, TABLO_KISITLARI)) {
      tablo_pk = tablo_pk || kelime(bas, "PRIMARY") || (kelime(bas, "CONSTRAINT") && kelime(bas + 2, "PRIMARY"));
      continue;
    }
    std::size_t j = bas + 1, tip_bas = j;
    while (j < son && b[j].tur == Tur::Kelime && !biri(j, KISIT_BASLARI)) ++j;
    const bool tamsayi = j == tip_bas + 1 && kelime(tip_bas, "INTEGER") && !isaret(j, '(');
    int d = 0;
    for (; j < son; ++j) {
      if (isaret(j, '(')) ++d;
      if (isaret(j, ')')) --d;
      if (d != 0 || !kelime(j, "PRIMARY") || !kelime(j + 1, "KEY")) continue;
      // Yalnızca tam "INTEGER" tipli birincil anahtar rowid'dir; DESC'li olanı değildir.
      ++pk_kolonu;
      if (!tamsayi) return std::nullopt;
      std::size_t m = j + 2;
      if (kelime(m, "DESC")) return std::nullopt;
      if (kelime(m, "ASC")) ++m;
      if (kelime(m, "ON") && kelime(m + 1, "CONFLICT") && m + 2 < son) m += 3;
      if (m > son) return std::nullopt;
      artan = m < son && kelime(m, "AUTOINCREMENT");
      ekleme = b[m - 1].son;
      break;
    }
  }
  if (pk_kolonu != 1 || tablo_pk) return std::nullopt;

  KimlikTanimi t;
  t.artan = artan;
  if (!artan) {
    std::string ad;
    for (char c : yeni_ad) ad += c == '"' ? std::string("\"\"") : std::string(1, c);
    const std::size_t p = b[acilis].bas;
    t.yeni_sql = "CREATE TABLE \"" + ad + "\" " + std::string(sql.substr(p, ekleme - p)) + " AUTOINCREMENT" +
                 std::string(sql.substr(ekleme));
  }
  return t;
}

namespace {

SqlMetni gecici_ad(Ad tablo) { return tablo + Sql("_kimlik_yeni"); }

}  // namespace

std::vector<Ad> kimlik_onarimi_gereken(Baglanti& con) {
  std::vector<Ad> r;
  for (Ad t : ARTAN_KIMLIKLI_TABLOLAR) {
    const auto s = con.tek("SELECT sql FROM sqlite_master WHERE type='table' AND name=?", {t.metin()});
    if (!s) continue;
    const auto k = kimlik_tanimi((*s)[0].metin(), gecici_ad(t).metin());
    if (!k) {
      core::gunluk_yaz("goc", "Kimlik onarımı atlandı, tablo tanımı çözülemedi: " + std::string(t.metin()));
    } else if (!k->artan) {
      r.push_back(t);
    }
  }
  return r;
}

std::vector<std::string> kimlikleri_onar(Baglanti& con, const std::vector<Ad>& tablolar, const KimlikAdimi& adim) {
  if (tablolar.empty()) return {};
  // PRAGMA foreign_keys işlem içinde etkisizdir; açık bir işlem de bu işin parçası olmamalı.
  if (con.islem_acik()) throw std::logic_error("kimlik onarımı açık bir işlemin içinde başlatılamaz");
  auto bildir = [&](const std::string& a) {
    if (adim) adim(con, a);
  };

  // Eski ayarlar, hangi yoldan çıkılırsa çıkılsın işlem bittikten sonra geri gelir.
  struct Donus {
    Baglanti& con;
    bool yabanci, eski_ad;
    ~Donus() {
      try {
        con.rollback();
      } catch (const std::exception&) {
        // Yıkıcıdan hata çıkamaz; geri alınamayan işlemi bağlantının kapanışı geri alır.
      }
      try {
        con.calistir(yabanci ? Sql("PRAGMA foreign_keys=ON") : Sql("PRAGMA foreign_keys=OFF"));
        con.calistir(eski_ad ? Sql("PRAGMA legacy_alter_table=ON") : Sql("PRAGMA legacy_alter_table=OFF"));
      } catch (const std::exception&) {
        // Yıkıcıdan hata çıkamaz; bu ayarlar bağlantıya özgüdür, yeni bağlantı öntanımlısıyla açılır.
      }
    }
  } donus{con, con.tek("PRAGMA foreign_keys")->operator[](0).tam() != 0,
          con.tek("PRAGMA legacy_alter_table")->operator[](0).tam() != 0};

  // Yabancı anahtarlar açıkken eski tabloyu silmek çocuk satırlara dokunurdu (ON DELETE CASCADE
  // onları silerdi).
  con.calistir("PRAGMA foreign_keys=OFF");
  // Eski tablo silinmişken ona başvuran bir görünüm ya da başka tablonun tetikleyicisi varsa yeni ad
  // kuralı şemayı tutarsız bulup adlandırmayı reddeder; eski kural yalnızca adı değiştirir.
  con.calistir("PRAGMA legacy_alter_table=ON");
  // Yazma kilidi baştan: başka bir terminal arada yazamaz, aynı onarımı yapan ikinci terminal bekler.
  con.calistir("BEGIN IMMEDIATE");
  bildir("basladi");
  const auto oncesi = dis_anahtar_ihlalleri(con);

  std::vector<std::string> kurulan;
  for (Ad t : tablolar) {
    const std::string ad(t.metin());
    const SqlMetni yeni = gecici_ad(t);
    const auto s = con.tek("SELECT sql FROM sqlite_master WHERE type='table' AND name=?", {ad});
    if (!s) continue;
    const auto tanim = kimlik_tanimi((*s)[0].metin(), yeni.metin());
    if (!tanim) throw std::runtime_error(ad + " tablosunun tanımı çözülemedi");
    if (tanim->artan) continue;  // bu arada başka bir terminal kurdu
    if (con.tek("SELECT 1 FROM sqlite_master WHERE name=?", {yeni.metin()})) {
      throw std::runtime_error(std::string(yeni.metin()) + " adı kullanımda");
    }
    std::vector<std::string> ekler;
    for (const auto& e : con.calistir("SELECT sql FROM sqlite_master WHERE tbl_name=? AND type IN ('index','trigger') "
                                      "AND sql IS NOT NULL ORDER BY type, rowid",
                                      {ad})) {
      ekler.push_back(e[0].metin());
    }

    sema_metni_calistir(con, tanim->yeni_sql);
    if (yapi(con, std::string(yeni.metin())) != yapi(con, ad)) {
      throw std::runtime_error(ad + ": yeni tablonun kolon ya da kısıtları eskisini tutmuyor");
    }
    bildir(ad + " kuruldu");
    // Kolonlar aynı tanımdan, aynı sırada (yukarıda karşılaştırıldı): satırlar numaralarıyla geçer.
    con.calistir("INSERT INTO " + yeni + Sql(" SELECT * FROM ") + t);
    bildir(ad + " kopyalandi");
    con.calistir("DROP TABLE " + t);
    bildir(ad + " silindi");
    con.calistir("ALTER TABLE " + yeni + Sql(" RENAME TO ") + t);
    bildir(ad + " adlandirildi");
    for (const auto& e : ekler) sema_metni_calistir(con, e);
    const std::int64_t n = son_numara(con, t);
    con.calistir("DELETE FROM sqlite_sequence WHERE name=?", {ad});
    con.calistir("INSERT INTO sqlite_sequence(name, seq) VALUES (?,?)", {ad, n});
    bildir(ad + " numaralandi");
    kurulan.push_back(ad);
  }

  for (const auto& i : dis_anahtar_ihlalleri(con)) {
    if (!oncesi.count(i)) throw std::runtime_error("yabancı anahtar denetimi yeni bir ihlal gösterdi: " + i);
  }
  bildir("denetlendi");
  con.commit();
  return kurulan;
}

}  // namespace morvadelin::data
