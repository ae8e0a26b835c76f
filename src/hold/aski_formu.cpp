/*
 * Turns what is typed or read into a bag form into checked values, and finds the bag already
 * stored for a prescription. The functions keep no state between calls, and only mevcut_aski opens
 * a database connection. Bad input does not throw out of the number parsers: each falls back to a
 * fixed result such as 0, 1, false or an empty string. eksik_adim takes the collected values and
 * names the first step still blocking the form.
 */
#include "hold/aski_formu.h"

#include <charconv>
#include <limits>

#include "core/gunluk.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "data/baglanti.h"

namespace morvadelin::hold {

namespace {

bool ascii_rakam(char c) { return c >= '0' && c <= '9'; }

// The whole trimmed text must be a number, so "2.5x" gives nothing. from_chars rejects a leading
// plus, hence its removal; it does accept "nan" and "inf", which callers have to handle.
std::optional<double> ondalik(std::string_view s) {
  const std::string t = core::kirp(s);
  if (t.empty()) return std::nullopt;
  std::string_view v = t;
  if (v[0] == '+') v.remove_prefix(1);
  double d = 0;
  const auto [p, hata] = std::from_chars(v.data(), v.data() + v.size(), d);
  if (hata != std::errc() || p != v.data() + v.size()) return std::nullopt;
  return d;
}

int sinirla(long long n) {
  if (n > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (n < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(n);
}

}  // namespace

// Stored items are keyed through this function, so a lookup in kalemler must build its key the
// same way or differences in case and outer spaces will miss.
std::string kalem_anahtari(std::string_view ad) { return core::buyuk_harf(core::kirp(ad)); }

// An open bag wins over a delivered one, and within each state the highest id wins. An empty
// result means no prescription number, no match or a failed read.
MevcutAski mevcut_aski(std::string_view recete_no) {
  MevcutAski m;
  if (recete_no.empty()) return m;
  try {
    data::Baglanti con = data::db_baglan();
    try {
      auto s = con.tek("SELECT id, koyma_zamani, not_ FROM askiler WHERE recete_no=? AND durum='askida' "
                       "ORDER BY id DESC LIMIT 1",
                       {recete_no});
      std::string teslim;
      if (!s) {
        s = con.tek("SELECT id, koyma_zamani, not_, teslim_zamani FROM askiler WHERE recete_no=? AND durum='teslim' "
                    "ORDER BY id DESC LIMIT 1",
                    {recete_no});
        if (s) {
          teslim = (*s)[3].metin();
          // The dash keeps the field non-empty, so a delivered bag without a time still differs
          // from an open one, whose field stays empty.
          if (teslim.empty()) teslim = "—";
        }
      }
      if (!s) return m;
      m.mod.id = (*s)[0].tam();
      m.mod.koyma = (*s)[1].metin();
      m.mod.teslim = teslim;
      m.not_ = (*s)[2].bos() ? std::string() : (*s)[2].metin();
      for (const auto& k : con.calistir("SELECT ilac_adi, miktar FROM aski_kalemler WHERE aski_id=?", {*m.mod.id})) {
        const std::string ad = k[0].metin();
        if (ad.empty()) continue;
        int miktar = 0;
        if (!k[1].bos()) {
          if (k[1].tur() == data::Deger::Tur::Tam) {
            miktar = sinirla(k[1].tam());
          } else {
            const auto n = core::ascii_tamsayi_oku(k[1].metin());
            if (!n) return m;  // okunamayan miktar: o ana dek okunanlar kalır
            miktar = sinirla(*n);
          }
        }
        // Names that reduce to the same key share one entry: the row read last replaces the
        // quantity, nothing is summed.
        m.kalemler[kalem_anahtari(ad)] = miktar;
      }
    } catch (const std::exception& e) {
      // Kalemler okunamazsa poşetin kendisi yine tanınır; eksik kalemler form açılınca görünür.
      core::hata_yaz("aski", "Reçetenin önceki kalemleri okunamadı", e);
    }
  } catch (const std::exception& e) {
    // Okunamayan önceki kayıt yok sayılır: form yeni poşet gibi açılır.
    core::hata_yaz("aski", "Reçetenin önceki kaydı okunamadı", e);
  }
  return m;
}

int adet_oku(std::string_view metin) {
  if (auto n = core::ascii_tamsayi_oku(metin)) return sinirla(*n);
  if (auto d = ondalik(metin)) {
    // Converting NaN or an out-of-range double to int is undefined, so these become 0. The limits
    // are exclusive because the cast truncates: 2147483647.9 still fits.
    if (*d != *d || *d >= 2147483648.0 || *d <= -2147483649.0) return 0;
    return static_cast<int>(*d);
  }
  return 0;
}

int recete_kutusu(std::string_view kutu) {
  const auto n = core::ascii_tamsayi_oku(kutu);
  if (!n || *n > std::numeric_limits<int>::max() || *n < std::numeric_limits<int>::min()) return 1;
  return static_cast<int>(*n);
}

// Empty text passes so that the field can be cleared while typing. With maks 20, "20" passes and
// "21" fails at its second digit.
bool adet_dogrula(std::string_view onerilen, int maks) {
  if (onerilen.empty()) return true;
  long long n = 0;
  for (char c : onerilen) {
    if (!ascii_rakam(c)) return false;
    n = n * 10 + (c - '0');
    if (n > maks) return false;  // taşmadan önce reddedilir
  }
  return n <= maks;
}

std::string pay_bicim(std::string_view ham) {
  std::string s;
  for (char c : ham)
    if (ascii_rakam(c) || c == '.' || c == ',') s += c;
  if (s.empty()) return {};
  // With a comma present, dots are only grouping: "1.234,5" becomes 1234.5 and ends as "1.234,50".
  // A second comma leaves two dots, so parsing stops early and the result is empty.
  if (s.find(',') != std::string::npos) {
    std::string t;
    for (char c : s)
      if (c != '.') t += c == ',' ? '.' : c;
    s = t;
  } else {
    const auto ilk = s.find('.');
    const bool tek_nokta = ilk != std::string::npos && s.find('.', ilk + 1) == std::string::npos;
    const std::size_t ardi = ilk == std::string::npos ? 0 : s.size() - ilk - 1;
    // Without a comma, a single dot is decimal only before one or two digits: "12.5" gives
    // "12,50", but "1.234" gives "1.234,00".
    if (!(tek_nokta && (ardi == 1 || ardi == 2))) {
      std::string t;
      for (char c : s)
        if (c != '.') t += c;
      s = t;
    }
  }
  double d = 0;
  const auto [p, hata] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (hata != std::errc() || p != s.data() + s.size() || s == ".") return {};
  // to_chars kesin ondalık açılımdan yuvarlar (yarım çifte), yerel ayardan bağımsızdır.
  char tampon[400];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, d, std::chars_format::fixed, 2);
  if (r.ec != std::errc()) return {};
  const std::string yazi(tampon, r.ptr);
  const auto nokta = yazi.find('.');
  const std::string tam = yazi.substr(0, nokta), kesir = yazi.substr(nokta + 1);
  std::string gruplu;
  for (std::size_t i = 0; i < tam.size(); ++i) {
    // A dot goes in wherever the digits left are a multiple of three: 1234567 gets them at i=1 and
    // i=4.
    if (i > 0 && (tam.size() - i) % 3 == 0) gruplu += '.';
    gruplu += tam[i];
  }
  return gruplu + "," + kesir;
}

std::string tel_temizle(std::string_view ham) {
  std::string r;
  for (char c : ham)
    if (ascii_rakam(c)) r += c;
  // Drops the whole leading run of 0s and 9s, covering both the 0 and 90 prefixes; a number made
  // only of those digits becomes empty.
  const auto bas = r.find_first_not_of("09");
  return bas == std::string::npos ? std::string() : r.substr(bas);
}

std::string tc_gor(std::string_view tc) {
  // Works on code points so a multi-byte character is never split. Eleven characters show two,
  // seven dots, then two; four or fewer are returned unmasked.
  const std::u32string s = core::utf32(core::kirp(tc));
  if (s.size() > 4) return core::utf8(s.substr(0, 2)) + [&] {
    std::string b;
    for (std::size_t i = 4; i < s.size(); ++i) b += "•";
    return b;
  }() + core::utf8(s.substr(s.size() - 2));
  if (s.empty()) return "(boş)";
  return core::utf8(s);
}

std::string gorunen_ad(const capture::IlacSatiri& il, const data::Katalog& katalog) {
  std::string ad = core::kirp(il.ad);
  if (!ad.empty()) return ad;
  const auto k = katalog.bul(il.barkod);
  if (k && !k->empty()) return std::string(*k);
  return il.barkod;
}

// The order of the checks is the order of the steps on the form; a pair of empty strings means
// nothing is missing.
EksikAdim eksik_adim(std::string_view telefon, bool uzaktan, const std::vector<int>& adetler, int ucret,
                     int okunamayan) {
  const std::size_t n = core::uzunluk(core::kirp(telefon));
  if (n == 0) return {"tel", "①  Telefonu yazın"};
  if (n < 10) return {"tel", "①  Telefon: " + std::to_string(10 - n) + " hane eksik"};
  // Okunamayan barkod askıya da kataloğa da gitmez: önce düzeltilir.
  if (okunamayan > 0) return {"ilac", "②  Barkodu okunamayan ilacı düzeltin"};
  // A remote entry may have no quantity above zero, but it still needs the phone, readable
  // barcodes and the fee choice.
  if (!uzaktan) {
    bool var = false;
    for (int a : adetler) var = var || a > 0;
    if (!var) return {"ilac", "②  En az bir ilaç seçin"};
  }
  if (ucret != 0 && ucret != 1) return {"ucret", "③  Ücret durumunu seçin"};
  return {"", ""};
}

}  // namespace morvadelin::hold
