/*
 * Gathers program, system, database, settings and schema log facts into one text and packs it with
 * the log files into a ZIP. A failure while reading the database, the backup folder, the settings
 * or the schema log becomes a line of that text instead of stopping the report. Masking is applied
 * by the archive writer, not by the function that builds the text, so each new entry has to be
 * passed through it there. The archive is written under a temporary name and takes its final name
 * only after it has closed without error.
 */
#include "data/destek.h"

#include <sqlite3.h>
#include <sys/utsname.h>
#include <unicode/uchar.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "core/gecici_dosya.h"
#include "core/gunluk.h"
#include "core/json_yaz.h"
#include "core/kalici_dosya.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "data/sema_gunlugu.h"
#include "platform/sistem.h"

namespace morvadelin::data {

namespace fs = std::filesystem;

namespace {

bool rakam(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER; }

// Rakam gruplarını birbirine bağlayan karakterler: boşluk, tire, nokta, parantez.
bool baglayici(char32_t c) {
  // A character outside this list ends a digit group; comma, slash and colon do, so the numbers on
  // either side are counted separately.
  switch (c) {
    case U' ':
    case U'\t':
    case U'\u00A0':
    case U'-':
    case U'\u2010':
    case U'\u2011':
    case U'\u2012':
    case U'\u2013':
    case U'\u2014':
    case U'\u2212':
    case U'.':
    case U'(':
    case U')':
    case U'[':
    case U']':
    case U'{':
    case U'}':
      return true;
    default:
      return false;
  }
}

// A run of consecutive digits, given as indexes into the UTF-32 text, where one character is one
// index.
struct Dizi {
  std::size_t bas, son;  // [bas, son)
  bool tarih = false;    // tarih ya da saat parçası: gruplara katılmaz
};

std::size_t uz(const Dizi& d) { return d.son - d.bas; }

// d[i]'den başlayan üç dizi, aynı tek ayraçla bitişik ve uzunlukları verilen sırada mı.
bool uclu_mu(const std::u32string& m, const std::vector<Dizi>& d, std::size_t i, std::size_t a, std::size_t b,
             std::size_t c, std::u32string_view ayraclar) {
  if (i + 2 >= d.size() || uz(d[i]) != a || uz(d[i + 1]) != b || uz(d[i + 2]) != c) return false;
  // Exactly one character may stand between the runs, which also guarantees that the two separator
  // reads below stay inside the text.
  if (d[i + 1].bas != d[i].son + 1 || d[i + 2].bas != d[i + 1].son + 1) return false;
  const char32_t x = m[d[i].son], y = m[d[i + 1].son];
  // Both separators must be the same: 2026-05-13 passes, 2026-05.13 does not.
  return x == y && ayraclar.find(x) != std::u32string_view::npos;
}

// Checks only that a colon and a two-digit run follow run i; the length of run i itself is left to
// the caller. 9:05 fits, 9:5 does not.
bool iki_nokta_ile(const std::u32string& m, const std::vector<Dizi>& d, std::size_t i) {
  return i + 1 < d.size() && d[i + 1].bas == d[i].son + 1 && m[d[i].son] == U':' && uz(d[i + 1]) == 2;
}

// Python'un repr(str) biçimi.
std::string py_metin(std::string_view s) {
  const std::u32string u = core::utf32(s);
  // Double quotes are used only when the text has a single quote and no double one; with both
  // present, single quotes enclose it and the inner ones are escaped.
  const bool tek = u.find(U'\'') != std::u32string::npos && u.find(U'"') == std::u32string::npos;
  const char32_t tirnak = tek ? U'"' : U'\'';
  std::string r(1, static_cast<char>(tirnak));
  for (char32_t c : u) {
    if (c == U'\\' || c == tirnak) {
      r += '\\';
      r += static_cast<char>(c);
    } else if (c == U'\n') {
      r += "\\n";
    } else if (c == U'\r') {
      r += "\\r";
    } else if (c == U'\t') {
      r += "\\t";
    } else {
      const int tur = u_charType(static_cast<UChar32>(c));
      // Of the space separators only the ordinary space is printed as it is; a no-break space
      // comes out as \xa0.
      const bool yazilamaz = tur == U_CONTROL_CHAR || tur == U_FORMAT_CHAR || tur == U_SURROGATE ||
                             tur == U_PRIVATE_USE_CHAR || tur == U_UNASSIGNED || tur == U_LINE_SEPARATOR ||
                             tur == U_PARAGRAPH_SEPARATOR || (tur == U_SPACE_SEPARATOR && c != U' ');
      if (!yazilamaz) {
        core::utf8_ekle(r, c);
      } else {
        char t[16];
        // The escape has 2, 4 or 8 hex digits depending on the code point; the longest, ten
        // characters and the terminator, fits the 16-byte buffer.
        if (c < 0x100) {
          std::snprintf(t, sizeof t, "\\x%02x", static_cast<unsigned>(c));
        } else if (c < 0x10000) {
          std::snprintf(t, sizeof t, "\\u%04x", static_cast<unsigned>(c));
        } else {
          std::snprintf(t, sizeof t, "\\U%08x", static_cast<unsigned>(c));
        }
        r += t;
      }
    }
  }
  r += static_cast<char>(tirnak);
  return r;
}

// Python'un repr'i: ayarın değeri sözlükte nasıl duruyorsa öyle.
std::string py_repr(const nlohmann::ordered_json& d) {
  switch (d.type()) {
    case nlohmann::json::value_t::null:
      return "None";
    case nlohmann::json::value_t::boolean:
      return d.get<bool>() ? "True" : "False";
    case nlohmann::json::value_t::string:
      return py_metin(d.get_ref<const std::string&>());
    case nlohmann::json::value_t::array: {
      std::string r = "[";
      bool ilk = true;
      for (const auto& o : d) {
        r += (ilk ? "" : ", ") + py_repr(o);
        ilk = false;
      }
      return r + "]";
    }
    case nlohmann::json::value_t::object: {
      std::string r = "{";
      bool ilk = true;
      for (const auto& [k, v] : d.items()) {
        r += (ilk ? "" : ", ") + py_metin(k) + ": " + py_repr(v);
        ilk = false;
      }
      return r + "}";
    }
    default:
      // Numbers end up here and keep their JSON spelling.
      return core::json_yaz(d);
  }
}

// Numbers and booleans never count as empty, so a setting of 0 or false is reported as "(dolu)".
bool bos_deger(const nlohmann::ordered_json& d) {
  if (d.is_null()) return true;
  if (d.is_string()) return d.get_ref<const std::string&>().empty();
  if (d.is_array() || d.is_object()) return d.empty();
  return false;
}

// Hatanın türünün kısa adı (ad alanı olmadan), iletisi değil.
std::string tur_adi(const std::exception& e) {
  // Cuts at the last "::", so a::b::Hata gives Hata.
  std::string t = core::hata_bilgisi(e).tur;
  const auto i = t.rfind("::");
  return i == std::string::npos ? t : t.substr(i + 2);
}

std::string etiket(std::string_view ad) { return core::sola_yasla(ad, 15) + ": "; }

std::string deger_metni(const Deger& d) { return d.bos() ? "None" : d.metin(); }

std::string sistem_tanimi() {
  utsname u{};
  if (uname(&u) != 0) return "bilinmiyor";
  // The host name that uname also fills in is left out.
  return std::string(u.sysname) + " " + u.release + " " + u.version;
}

// Günlük dosyasının metni: geçersiz baytlar U+FFFD, her satır sonu "\n". Okunamazsa boş.
std::optional<std::string> gunluk_metni(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream s;
  s << f.rdbuf();
  if (f.bad()) return std::nullopt;
  const std::u32string u = core::utf32(s.str());
  std::u32string duz;
  duz.reserve(u.size());
  for (std::size_t i = 0; i < u.size(); ++i) {
    // A CR LF pair and a lone CR each become one LF; without the skip a pair would give two line
    // ends.
    if (u[i] == U'\r') {
      duz.push_back(U'\n');
      if (i + 1 < u.size() && u[i + 1] == U'\n') ++i;
    } else {
      duz.push_back(u[i]);
    }
  }
  return core::utf8(duz);
}

struct ZipKapat {
  void operator()(zip_t* z) const {
    // Discarding drops the pending entries without writing them, which is what an exception before
    // a successful zip_close needs.
    if (z) zip_discard(z);
  }
};

[[noreturn]] void zip_hatasi(zip_t* z, const std::string& ne) {
  throw std::runtime_error(ne + ": " + zip_strerror(z));
}

// Ownership moves in steps: the buffer is ours until the source exists, the source owns it until
// the entry is added, and then the archive owns both. Each failure branch therefore frees a
// different thing, and the last one frees nothing. The buffer comes from malloc because libzip
// releases it with free; asking for at least one byte keeps an empty text from looking like a
// failed allocation.
void zip_ekle(zip_t* z, const std::string& ad, std::string icerik) {
  // libzip arabelleği zip_close'a dek okur: kopyası onun olsun (freep=1).
  void* tampon = std::malloc(icerik.size() ? icerik.size() : 1);
  if (!tampon) throw std::bad_alloc();
  std::copy(icerik.begin(), icerik.end(), static_cast<char*>(tampon));
  zip_source_t* kaynak = zip_source_buffer(z, tampon, icerik.size(), 1);
  if (!kaynak) {
    std::free(tampon);
    zip_hatasi(z, "arşive eklenemedi");
  }
  const zip_int64_t i = zip_file_add(z, ad.c_str(), kaynak, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (i < 0) {
    zip_source_free(kaynak);
    zip_hatasi(z, "arşive eklenemedi");
  }
  if (zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 0) != 0) {
    zip_hatasi(z, "sıkıştırma seçilemedi");
  }
}

}  // namespace

// Works in three passes: collect the digit runs, mark those that belong to dates or times, then
// join the remaining neighbours into groups and mask the groups that are long enough. Marking must
// come first, because dash, dot and space also join groups and a date would otherwise add its
// digits to a number beside it.
std::string destek_maskele(std::string_view metin) {
  std::u32string m = core::utf32(metin);
  std::vector<Dizi> d;
  for (std::size_t i = 0; i < m.size();) {
    if (!rakam(m[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < m.size() && rakam(m[j])) ++j;
    d.push_back({i, j});
    i = j;
  }
  // Tarih ve saat dizileri ayraçlarıyla bir bütündür; telefon gibi birleştirilmez.
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (uclu_mu(m, d, i, 4, 2, 2, U"-./") || uclu_mu(m, d, i, 2, 2, 4, U"-./")) {
      d[i].tarih = d[i + 1].tarih = d[i + 2].tarih = true;
      // Together with the loop's own step this moves past all three runs of the date.
      i += 2;
    } else if ((uz(d[i]) == 1 || uz(d[i]) == 2) && iki_nokta_ile(m, d, i)) {
      d[i].tarih = d[i + 1].tarih = true;
      ++i;
      // i now stands on the minutes, so the same test finds optional seconds: 14:30:05 marks three
      // runs, 14:30 two.
      if (iki_nokta_ile(m, d, i)) d[++i].tarih = true;
    }
  }
  // Only digits are counted and overwritten. "0 (505) 000 11 22" has 1+3+3+2+2 = 11 digits and
  // becomes "# (###) ### ## ##"; a group of 9 stays readable.
  auto ort = [&](std::size_t a, std::size_t b) {  // d[a..b] grubunun rakamları
    std::size_t toplam = 0;
    for (std::size_t k = a; k <= b; ++k) toplam += uz(d[k]);
    if (toplam < 10) return;
    for (std::size_t k = a; k <= b; ++k) std::fill(m.begin() + d[k].bas, m.begin() + d[k].son, U'#');
  };
  std::size_t bas = 0;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d[i].tarih) {
      // No open group is lost by this reset: a run followed by a date run counts as unconnected,
      // so its group was already closed in the previous turn.
      bas = i + 1;
      continue;
    }
    const bool sonraki_bagli = [&] {
      if (i + 1 >= d.size() || d[i + 1].tarih) return false;
      const std::size_t ara = d[i + 1].bas - d[i].son;
      // The gap is at least one character, as touching digits form one run, and at most three,
      // which covers ") " and " - ".
      if (ara > 3) return false;
      for (std::size_t k = d[i].son; k < d[i + 1].bas; ++k) {
        if (!baglayici(m[k])) return false;
      }
      return true;
    }();
    // The last run has no successor and is always unconnected, so the final group is closed here
    // and nothing remains to be done after the loop.
    if (!sonraki_bagli) {
      ort(bas, i);
      bas = i + 1;
    }
  }
  return core::utf8(m);
}

fs::path masaustu() { return platform::masaustu_klasoru(); }

std::string destek_bilgi_metni(const EkBilgi& ek_bilgi) {
  const auto& y = core::yollar();
  std::vector<std::string> s;
  s.push_back(etiket("Program sürümü") + program_surumu());
  s.push_back(etiket("Oluşturulma") + core::zaman_yaz(core::Zaman::simdi(), "%d.%m.%Y %H:%M:%S"));
  s.push_back(etiket("Linux") + sistem_tanimi());
  s.push_back(etiket("Derleyici") + "g++ " + __VERSION__ + ", SQLite " + sqlite3_libversion());
  s.push_back(etiket("Veri ağda mı") + (y.AG_UZERINDE ? "evet" : "hayır"));
  try {
    // file_size throws when the file is missing, so no connection is attempted then. If the size
    // is read but the connection fails, the size line stays and a second line with the same label
    // reports the error type.
    const auto boyut = fs::file_size(y.DB_YOLU);
    s.push_back(etiket("Veritabanı") + core::ondalik_yaz(static_cast<double>(boyut) / 1048576.0, 1) + " MB");
    Baglanti con = db_baglan();
    const auto r = con.tek("PRAGMA user_version");
    s.push_back(etiket("Şema sürümü") + (r ? (*r)[0].metin() : std::string("None")));
  } catch (const std::exception& e) {
    s.push_back(etiket("Veritabanı") + "okunamadı (" + tur_adi(e) + ")");
  }
  try {
    std::size_t n = 0;
    for (const auto& g : fs::directory_iterator(y.YEDEK_KLASOR)) {
      // Copies ending in "_goc_oncesi.db" are counted too, while their ".suruyor" marks are not.
      if (g.path().filename().string().ends_with(".db")) ++n;
    }
    s.push_back(etiket("Yedek sayısı") + std::to_string(n));
  } catch (const std::exception&) {
    s.push_back(etiket("Yedek sayısı") + "klasör okunamadı");
  }
  for (const auto& [ad, deger] : ek_bilgi) s.push_back(etiket(ad) + deger);

  s.emplace_back();
  s.emplace_back("── AYARLAR (kişisel olmayanlar) ──");
  try {
    const core::Sozluk ayar = core::ayar_yukle();
    std::vector<std::string> anahtarlar;
    for (const auto& [k, v] : ayar.items()) anahtarlar.push_back(k);
    // Sorting makes the order of the lines independent of how the settings are stored.
    std::sort(anahtarlar.begin(), anahtarlar.end());
    for (const auto& k : anahtarlar) {
      const auto& v = ayar.at(k);
      // This is a list of permitted keys: a newly added setting shows only whether it is filled
      // until its name is put in DESTEK_ACIK_AYARLAR.
      const bool acik = std::find(std::begin(DESTEK_ACIK_AYARLAR), std::end(DESTEK_ACIK_AYARLAR), k) !=
                        std::end(DESTEK_ACIK_AYARLAR);
      if (acik) {
        s.push_back(k + " = " + py_repr(v));
      } else if (k == "kullanicilar") {
        // Personel listesi hiçbir biçimde dosyaya girmez; yalnızca sayısı.
        const std::size_t n = (v.is_array() || v.is_object()) ? v.size() : 0;
        s.push_back("kullanicilar = " + std::to_string(n) + " kişi");
      } else {
        s.push_back(k + " = " + (bos_deger(v) ? "(boş)" : "(dolu)"));
      }
    }
  } catch (const std::exception& e) {
    s.push_back("(ayarlar okunamadı: " + tur_adi(e) + ")");
  }

  s.emplace_back();
  s.emplace_back("── ŞEMA GÜNLÜĞÜ ──");
  try {
    for (const auto& r : sema_gunlugu_oku()) {
      s.push_back(deger_metni(r.zaman) + "  şema " + deger_metni(r.surum) + "  " + deger_metni(r.sonuc) +
                  "  (program " + deger_metni(r.program) + ")");
    }
  } catch (const std::exception&) {
    s.emplace_back("(okunamadı)");
  }

  std::string metin;
  // The line break goes before every line except the first, so the text has none at its end.
  for (std::size_t i = 0; i < s.size(); ++i) metin += (i ? "\n" : "") + s[i];
  return metin;
}

fs::path destek_dosyasi_olustur(const fs::path& hedef_klasor, const EkBilgi& ek_bilgi) {
  const fs::path klasor = hedef_klasor.empty() ? masaustu() : hedef_klasor;
  fs::create_directories(klasor);
  // The name is precise to the minute, so two archives made in the same folder within one minute
  // share it.
  const fs::path yol = klasor / ("Morvadelin_destek_" + core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d_%H%M") + ".zip");
  // Built before the temporary file exists, so an exception here leaves nothing to clean up.
  const std::string bilgi = destek_maskele(destek_bilgi_metni(ek_bilgi));

  const fs::path gecici = core::gecici_yol(yol);
  try {
    int hata = 0;
    std::unique_ptr<zip_t, ZipKapat> z(zip_open(gecici.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &hata));
    if (!z) {
      zip_error_t e;
      // When zip_open fails there is no archive handle to ask, so the message has to be made from
      // the returned code.
      zip_error_init_with_code(&e, hata);
      const std::string m = zip_error_strerror(&e);
      zip_error_fini(&e);
      throw std::runtime_error("arşiv oluşturulamadı: " + m);
    }
    zip_ekle(z.get(), "bilgi.txt", bilgi);
    const fs::path gunluk = core::gunluk_yolu();
    fs::path eski = gunluk;
    // Appended to the whole name, not swapped for the extension. A generation that cannot be
    // opened is skipped and the archive is still made.
    eski += ".1";
    for (const fs::path& g : {gunluk, eski}) {
      if (auto metin = gunluk_metni(g)) zip_ekle(z.get(), g.filename().string(), destek_maskele(*metin));
    }
    if (zip_close(z.get()) != 0) zip_hatasi(z.get(), "arşiv yazılamadı");
    // A successful zip_close has already freed the handle, so the deleter must not touch it. After
    // a failed close the handle is still valid: the error text is read from it and the deleter
    // then discards it.
    z.release();
    // Arşiv diske inmeden adını alırsa kesintiden sonra masaüstünde boş bir zip kalırdı.
    core::kalici_yerine_koy(gecici, yol);
  } catch (...) {
    // The error code overload keeps a failed delete from replacing the exception being passed on.
    // The archive handle has already been released by the time this runs.
    std::error_code ec;
    fs::remove(gecici, ec);
    throw;
  }
  // Only the file name is logged, not the folder it was written to.
  core::gunluk_yaz("destek", "Destek dosyasi olusturuldu: " + yol.filename().string());
  return yol;
}

}  // namespace morvadelin::data
