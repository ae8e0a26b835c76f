/*
 * Decides which directory rows match the two search texts, and turns a patient's details into a
 * cargo slip. A table search registers a temporary SQL function, which SQLite calls for the rows
 * it scans; that function passes the columns to the same matcher that ram_filtrele uses on a list
 * already in memory. Matches are counted inside the callback while SQLite keeps just the first
 * rows in order, so the result carries both the rows and the full total. The slip is written twice
 * from the same inputs, as printer bytes and as preview lines, and the two have to stay in step.
 */
#include "directory/rehber_listesi.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

#include "core/esikler.h"
#include "core/metin.h"
#include "data/sqlite.h"
#include "print/escpos.h"

namespace morvadelin::directory {

namespace {

// A NULL column is searched as empty text: it adds nothing to the search line except its
// separator.
std::string_view ya_bos(Hasta::Alan s) { return s.value_or(std::string_view{}); }

// s'nin katlanmışı k'ya (k'nın belleği satırdan satıra kullanılır).
void katla(std::string_view s, std::string& k) {
  // k still holds the previous row's folded text, which must go before the new text is added; its
  // capacity stays.
  k.clear();
  core::ara_norm_ekle(s, k);
}

// all_of is true for an empty range, so emptiness is tested separately. Only ASCII 0-9 count;
// "0532 1" is not all digits because of the space.
bool rakamlar(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// f_ is declared before rakamli_ in the class, so it is already folded when rakamlar reads it.
// Changing the member order would make the test read an unbuilt string.
RehberEslesmesi::RehberEslesmesi(std::string_view filtre, std::string_view transfer)
    : f_(core::ara_norm(filtre)), t_(core::ara_norm(transfer)), rakamli_(rakamlar(f_)) {}

// Both texts must match when both are given. The transfer text is looked at only after the first
// one has passed.
bool RehberEslesmesi::uyar(Hasta::Alan ad_soyad, Hasta::Alan tc_tam, Hasta::Alan telefon1, Hasta::Alan telefon2,
                           Hasta::Alan cari_grup_adi, Hasta::Alan diger2) const {
  // This order defines the search line. With TC "12" and first phone "55" it contains "12 55", so
  // the search "2 5" matches across the two fields.
  const std::array<std::string_view, 5> alanlar = {ya_bos(ad_soyad), ya_bos(tc_tam), ya_bos(telefon1),
                                                   ya_bos(telefon2), ya_bos(cari_grup_adi)};
  if (!f_.empty()) {
    bool uydu = false;
    if (rakamli_) {
      // Yalnız rakamlı arama (TC, telefon) katlamadan: katlama rakamlara dokunmaz, rakam da üretmez;
      // boşluksuz olduğundan iki alanın arasına da düşemez.
      for (const auto a : alanlar)
        if (a.find(f_) != std::string_view::npos) uydu = true;
    } else {
      // Alanlar kısa yoldan doğrudan satırın katlanmışına (kısa yol harf harf katlar: bütün satırınkiyle
      // aynı); biri kısa yoldan katlanamazsa bütün satır genel yoldan, ara_norm'un kuralıyla.
      std::size_t n = alanlar.size() - 1;
      // ara_norm_hizli gets a bare pointer and no size, so the room is set aside first: the field
      // bytes plus four separators. Fields of 10, 11, 0, 0 and 4 bytes give 29.
      for (const auto a : alanlar) n += a.size();
      katli_.resize(n);
      char* o = katli_.data();
      for (std::size_t i = 0; o && i < alanlar.size(); ++i) {
        if (i) *o++ = ' ';
        o = core::ara_norm_hizli(alanlar[i], o);
      }
      if (o) {
        // Cut back to what was really written; otherwise bytes left from an earlier row could be
        // found as a match.
        katli_.resize(static_cast<std::size_t>(o - katli_.data()));
      } else {
        // Joined in the same order and with the same separators as the quick path, so a row's
        // result does not depend on the path taken.
        satir_.assign(alanlar[0]);
        for (std::size_t i = 1; i < alanlar.size(); ++i) {
          satir_ += ' ';
          satir_ += alanlar[i];
        }
        katla(satir_, katli_);
      }
      uydu = katli_.find(f_) != std::string::npos;
    }
    if (!uydu) return false;
  }
  if (t_.empty()) return true;
  // Overwrites the folded search line; the result of the first search is already known by now.
  katla(ya_bos(diger2), katli_);
  return katli_.find(t_) != std::string::npos;
}

namespace {

// Arama SQLite'ın içinde süzülür: satır başına sütun okumak (her biri bağlantının kilidini alıp
// bırakıyor) on yıllık eczanede aramanın üçte birini yiyordu. İşlev yalnız bu deyim boyunca kayıtlıdır.
struct AramaIslevi {
  // Both pointers are borrowed from rehberde_ara's stack frame, so the SQL function must not
  // outlive that call.
  const RehberEslesmesi* es = nullptr;
  const std::function<bool()>* vazgecildi = nullptr;
  std::size_t eslesen = 0, okunan = 0;
  bool birakildi = false;
  // The views passed to the matcher point into these strings, one per argument, so they have to
  // last until it returns.
  std::array<std::string, 6> yer;  // ondalık sütunların metni
};

void rehber_uyar(sqlite3_context* c, int n, sqlite3_value** v) {
  auto& is = *static_cast<AramaIslevi*>(sqlite3_user_data(c));
  // Rows are counted only when a callback was given, and the callback is asked once per
  // VAZGECME_BAKIS_SATIRI rows, not on every row.
  if (*is.vazgecildi && ++is.okunan % core::esik::VAZGECME_BAKIS_SATIRI == 0 && (*is.vazgecildi)()) {
    is.birakildi = true;
    // An SQL error is the way to stop the scan from inside a function; birakildi lets rehberde_ara
    // tell this stop from a real database error.
    sqlite3_result_error(c, "arama bırakıldı", -1);
    return;
  }
  std::array<Hasta::Alan, 6> a;
  for (int i = 0; i < n && i < 6; ++i) {
    const auto k = static_cast<std::size_t>(i);
    switch (sqlite3_value_type(v[i])) {
      case SQLITE_NULL: break;
      // Ondalık sütun, genel değerin yazdığı gibi (tabloda görünen metin).
      case SQLITE_FLOAT: a[k] = is.yer[k] = data::Deger(sqlite3_value_double(v[i])).metin(); break;
      default: {
        // The text is fetched before its length, because fetching it may convert the value and
        // change the byte count.
        const auto* m = reinterpret_cast<const char*>(sqlite3_value_text(v[i]));
        a[k] = std::string_view(m ? m : "", static_cast<std::size_t>(sqlite3_value_bytes(v[i])));
      }
    }
  }
  // These positions follow the argument list in rehberde_ara's SELECT; diger2 is the last one.
  const bool uydu = is.es->uyar(a[0], a[1], a[2], a[3], a[4], a[5]);
  if (uydu) ++is.eslesen;
  sqlite3_result_int(c, uydu ? 1 : 0);
}

}  // namespace

std::optional<Hastalar> rehberde_ara(data::Baglanti& con, std::string_view filtre, std::string_view transfer,
                                     std::size_t en_cok, const std::function<bool()>& vazgecildi) {
  const RehberEslesmesi es(filtre, transfer);
  // No earlier list is passed, so there is nothing the result could be found equal to, and the
  // rows come back.
  if (es.bos()) return hastalari_oku(con, nullptr, en_cok);
  AramaIslevi is;
  is.es = &es;
  is.vazgecildi = &vazgecildi;
  sqlite3* db = con.ham();
  if (sqlite3_create_function_v2(db, "morvadelin_rehber_uyar", 6, SQLITE_UTF8 | SQLITE_DIRECTONLY, &is, rehber_uyar,
                                 nullptr, nullptr, nullptr) != SQLITE_OK)
    throw data::VeritabaniHatasi(sqlite3_errcode(db), sqlite3_errmsg(db));
  // SQLite keeps the address of is, a local variable. kaldir is declared after it and so is
  // destroyed first, which removes the function on return and on exception alike.
  struct Kaldir {
    sqlite3* db;
    ~Kaldir() {
      sqlite3_create_function_v2(db, "morvadelin_rehber_uyar", 6, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                 nullptr);
    }
  } kaldir{db};
  Hastalar r;
  r.reserve(std::min<std::size_t>(en_cok, 1024));
  try {
    // Tablo kendi sırasıyla taranır (ad dizininden okumak sayfaları rastgele okuyup birkaç kat yavaştı);
    // SQLite sınırlı sıralamada yalnız ilk en_cok eşleşeni tutar.
    con.her_satir("SELECT id, ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2 FROM hastalar "
                  "NOT INDEXED WHERE morvadelin_rehber_uyar(ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, "
                  "diger2) ORDER BY ad_soyad, id LIMIT ?",
                  // LIMIT 0 taramazdı: eşleşenler yine sayılsın diye en az bir satır istenir.
                  {data::Deger(static_cast<std::int64_t>(std::max<std::size_t>(en_cok, 1)))},
                  [&](const data::Baglanti::SatirGorunumu& s) {
                    // With en_cok 0 the one row requested by LIMIT is dropped here, but the
                    // matches were still counted.
                    if (r.size() >= en_cok) return;
                    std::array<std::string, 8> yer;
                    auto a = [&](int k) { return satir_alani(s, k, yer[static_cast<std::size_t>(k)]); };
                    // In this SELECT adres comes before diger2, unlike in the function's argument
                    // list.
                    r.ekle(s.tam(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7));
                  });
  } catch (const data::VeritabaniHatasi&) {
    if (is.birakildi) return std::nullopt;
    throw;
  }
  // Sorting without an index has to see the whole table before LIMIT applies, so eslesen is
  // complete. 1,200 matches with en_cok 500 give 500 rows and eksik 700.
  r.eksik = is.eslesen - r.size();
  return r;
}

// eksik stays 0 in the result: toplam() counts matches among the rows held in liste, not those it
// had left out.
Hastalar ram_filtrele(const Hastalar& liste, std::string_view filtre, std::string_view transfer) {
  const RehberEslesmesi es(filtre, transfer);
  Hastalar r;
  for (const Hasta& h : liste)
    if (es.uyar(h)) r.ekle(h);
  return r;
}

std::string durum_metni(std::size_t sayi, std::string_view filtre, std::string_view transfer) {
  std::string m = std::to_string(sayi) + " kayıt";
  if (!filtre.empty() || !transfer.empty()) m += " (filtreli)";
  return m;
}

std::vector<std::string> sar(std::string_view s, std::size_t w) {
  std::vector<std::string> satirlar;
  std::string satir;
  for (const auto& soz : core::bosluklara_bol(s)) {
    // kirp removes the leading space when satir is still empty. With w 10, "ATATURK CAD NO 5"
    // becomes "ATATURK" and "CAD NO 5", since "ATATURK CAD" is 11 long.
    const std::string deneme = core::kirp(satir + " " + soz);
    if (core::uzunluk(deneme) <= w) {
      satir = deneme;
    } else {
      // satir is empty when the very first word is too long; without the test the result would
      // begin with a blank line.
      if (!satir.empty()) satirlar.push_back(satir);
      satir = soz;
    }
  }
  if (!satir.empty()) satirlar.push_back(satir);
  return satirlar;
}

bool adres_yok(std::string_view adres) {
  const std::string a = core::kirp(adres);
  return a.empty() || a == "-";
}

KargoFisi kargo_fisi(const Gonderen& g, std::string_view ad, std::string_view tel, std::string_view adres) {
  constexpr std::size_t W = 42;
  namespace esc = print::esc;
  const std::string star = std::string(W, '=') + "\n", dash = std::string(W, '-') + "\n";
  const std::string ust_ad = core::buyuk_harf(ad);
  // 21 is half of W: a name up to that length is centred in 21 columns in the DBL1 mode, a longer
  // one is printed bold.
  const bool kisa = core::uzunluk(ad) <= 21;
  const std::string tel_kirp = core::kirp(tel);
  // Blank or "-" leaves the phone section out of both the bytes and the preview.
  const bool telefon = !tel.empty() && !tel_kirp.empty() && tel_kirp != "-";
  const auto adres_satirlari = sar(adres, 40);

  std::string b;
  // The views may point at temporary strings; those live until the end of the calling statement,
  // by which time they have been copied into b.
  auto ekle = [&](std::initializer_list<std::string_view> parcalar) {
    for (auto p : parcalar) b += p;
  };
  ekle({esc::INIT, esc::CENTER, star, esc::DBL1, "KARGO FISI", esc::NL, esc::NRM, star, esc::NL, esc::LEFT});
  ekle({esc::BOLD1, "GONDEREN:", esc::NL, esc::BOLD0});
  ekle({esc::BOLD1, print::enc(g.eczane_adi), esc::NL, esc::BOLD0});
  if (!g.eczaci_adi.empty()) ekle({print::enc("Ecz. " + g.eczaci_adi), esc::NL});
  if (!g.eczane_adres.empty()) ekle({print::enc(g.eczane_adres), esc::NL});
  if (!g.eczane_tel.empty()) ekle({print::enc("Tel: " + g.eczane_tel), esc::NL});
  ekle({esc::NL, esc::CENTER, star, esc::LEFT, "ALICI:", esc::NL});
  if (kisa)
    ekle({esc::DBL1, esc::CENTER, print::enc(core::ortala(ust_ad, 21)), esc::NL, esc::NRM});
  else
    ekle({esc::BOLD1, print::enc(ust_ad), esc::NL, esc::BOLD0});
  ekle({esc::NL});
  if (telefon) ekle({esc::LEFT, "TELEFON:", esc::NL, esc::BOLD1, print::enc(tel), esc::NL, esc::BOLD0, esc::NL});
  ekle({esc::LEFT, "TESLIMAT ADRESI:", esc::NL, esc::BOLD1});
  for (const auto& s : adres_satirlari) ekle({print::enc(s), esc::NL});
  // The literal is split after \x1b because d is a hex digit and would otherwise be read as part
  // of the escape.
  ekle({esc::BOLD0, esc::NL, esc::CENTER, dash, print::enc(g.eczane_adi), esc::NL, "\x1b" "d\x05", esc::CUT});

  // Repeats the sections above as plain text, without printer commands or enc, so a section added
  // there must be added here too.
  std::vector<std::string> on = {std::string(W, '='), core::ortala("KARGO FISI", W), std::string(W, '='), "",
                                 "GONDEREN:", g.eczane_adi};
  if (!g.eczaci_adi.empty()) on.push_back("Ecz. " + g.eczaci_adi);
  if (!g.eczane_adres.empty()) on.push_back(g.eczane_adres);
  if (!g.eczane_tel.empty()) on.push_back("Tel: " + g.eczane_tel);
  on.insert(on.end(), {"", std::string(W, '='), "ALICI:", kisa ? core::ortala(ust_ad, W) : ust_ad, ""});
  if (telefon) on.insert(on.end(), {"TELEFON:", std::string(tel), ""});
  on.push_back("TESLIMAT ADRESI:");
  on.insert(on.end(), adres_satirlari.begin(), adres_satirlari.end());
  on.insert(on.end(), {"", std::string(W, '-'), core::ortala(g.eczane_adi, W)});
  return {std::move(b), std::move(on)};
}

}  // namespace morvadelin::directory
