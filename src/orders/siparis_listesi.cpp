/*
 * Reads stored orders and derives what the order page, its cards and its detail panel display.
 * siparisleri_oku fetches raw rows and satir_kur turns one into a row record, measured against a
 * given moment. Searching, ordering, chip counts and card contents work from those records and
 * don't touch the database again. The detail panel takes a separate path: detay_oku reads one
 * order afresh and panel_metni formats it. Apart from constant word lists, nothing is kept between
 * calls, so the caller holds the records and the selection.
 */
#include "orders/siparis_listesi.h"

#include <algorithm>

#include "core/metin.h"
#include "orders/duzenleme.h"

namespace morvadelin::orders {

namespace {

// Null and empty text count as the same absence, and the test comes before every dereference that
// relies on it.
bool bos(const std::optional<std::string>& s) { return !s || s->empty(); }
std::string ya(const std::optional<std::string>& s, std::string_view yerine) {
  return bos(s) ? std::string(yerine) : *s;
}

// Entries must be lower case, because durum_sayi lowercases the text before searching. Both
// spellings are needed: "ALINDI" folds to "alindi", while "Alındı" keeps its dotless letters.
const std::vector<std::string_view> UCRET_OLUMLU = {"alındı", "alindi"};
const std::vector<std::string_view> UCRET_OLUMSUZ = {"alınmadı", "alinmadi"};
const std::vector<std::string_view> CIKIS_OLUMLU = {"yapıldı", "yapildi"};
const std::vector<std::string_view> CIKIS_OLUMSUZ = {"yapılmadı", "yapilmadi"};

}  // namespace

std::string tarih_yaz(std::optional<std::string_view> tarih) { return core::zaman_goster(tarih, "-"); }

std::optional<int> bekleme_gun(std::optional<std::string_view> tarih, const core::Zaman& simdi) {
  auto z = core::zaman_coz(tarih);
  if (!z) return std::nullopt;
  const auto fark = (simdi.an() - z->an()).count();
  constexpr std::int64_t GUN = 24 * 3600;
  // Division truncates toward zero, so the next line corrects negative remainders: -60 seconds
  // gives 0 and then -1, exactly -86400 stays -1, and 90000 gives 1.
  std::int64_t g = fark / GUN;
  if (fark % GUN != 0 && fark < 0) --g;  // aşağı yuvarla: bir dakika ileri -1
  return static_cast<int>(g);
}

std::optional<int> durum_sayi(std::optional<std::string_view> metin, const std::vector<std::string_view>& olumlu,
                              const std::vector<std::string_view>& olumsuz) {
  // Türkçe katlama değil: "I" → "i", böylece büyük harfli "YAPILDI" "yapildi"ye uyar.
  const std::string t = core::kucuk_harf(metin.value_or(""));
  // Words match anywhere in the text, and a text holding both kinds counts as 0 because this loop
  // returns first. Missing text is searched as "" and ends up with no status.
  for (auto k : olumsuz)
    if (t.find(k) != std::string::npos) return 0;
  for (auto k : olumlu)
    if (t.find(k) != std::string::npos) return 1;
  return std::nullopt;
}

// Placeholders go only into the displayed fields; the day count and both statuses are worked out
// from the raw values in h.
SiparisSatiri satir_kur(const HamSiparis& h, const core::Zaman& simdi) {
  SiparisSatiri s;
  s.iid = std::to_string(h.id);
  s.no = "#" + s.iid;
  s.hasta = ya(h.hasta, "?");
  s.telefon = ya(h.telefon, "-");
  s.tarih = tarih_yaz(h.tarih ? std::optional<std::string_view>(*h.tarih) : std::nullopt);
  s.gun = bekleme_gun(h.tarih ? std::optional<std::string_view>(*h.tarih) : std::nullopt, simdi);
  s.bekleme = s.gun ? std::to_string(*s.gun) + " g" : "-";
  s.ucret = ya(h.odeme, "-");
  s.cikis = ya(h.cikis, "-");
  s.depo = ya(h.depo, "-");
  s.personel = ya(h.ekleyen, "-");
  s.ucret_d = durum_sayi(h.odeme ? std::optional<std::string_view>(*h.odeme) : std::nullopt, UCRET_OLUMLU,
                         UCRET_OLUMSUZ);
  s.cikis_d = durum_sayi(h.cikis ? std::optional<std::string_view>(*h.cikis) : std::nullopt, CIKIS_OLUMLU,
                         CIKIS_OLUMSUZ);
  // Left empty instead of "-", so kart_icerigi doesn't list a dash as a product.
  s.notu = h.notu.value_or("");
  s.urunler = h.urunler.value_or("");
  return s;
}

// The indexes s[0] to s[9] follow the SELECT order, so a new column belongs at the end or shifts
// them. Product names arrive joined by newlines, which kart_icerigi splits again; an order without
// items yields NULL there.
std::vector<HamSiparis> siparisleri_oku(data::Baglanti& con) {
  std::vector<HamSiparis> r;
  for (const auto& s : con.calistir(
           "SELECT s.id, s.hasta_adi, s.telefon, s.tarih, s.odeme_durumu, s.cikis_durumu, s.depo, s.ekleyen, "
           "s.notlar, (SELECT GROUP_CONCAT(k.urun_adi, char(10)) FROM siparis_kalemleri k WHERE "
           "k.siparis_id=s.id) FROM siparisler s WHERE s.durum=? ORDER BY s.id ASC LIMIT ?",
           {std::string(HAZIRLANIYOR), static_cast<std::int64_t>(LISTE_SINIRI)})) {
    HamSiparis h;
    h.id = s[0].tam();
    h.hasta = s[1].metin_ya();
    h.telefon = s[2].metin_ya();
    h.tarih = s[3].metin_ya();
    h.odeme = s[4].metin_ya();
    h.cikis = s[5].metin_ya();
    h.depo = s[6].metin_ya();
    h.ekleyen = s[7].metin_ya();
    h.notu = s[8].metin_ya();
    h.urunler = s[9].metin_ya();
    r.push_back(std::move(h));
  }
  return r;
}

Kenar kenar_seviyesi(std::optional<int> gun) {
  if (!gun) return Kenar::Olagan;
  // The higher threshold must be tested first, or 7 days would stop at the warning level. Unknown
  // and negative days stay ordinary.
  if (*gun >= 7) return Kenar::Tehlike;
  if (*gun >= 3) return Kenar::Uyari;
  return Kenar::Olagan;
}

std::string tek_satir(std::string_view s) {
  std::string r;
  for (const auto& p : core::bosluklara_bol(s)) r += (r.empty() ? "" : " ") + p;
  return r;
}

KartIcerigi kart_icerigi(const SiparisSatiri& s) {
  KartIcerigi k;
  k.no = s.no.empty() ? "#?" : s.no;
  // Whitespace is collapsed before cutting, so padding doesn't use up the 34-character limit.
  k.ad = core::kisalt(tek_satir(s.hasta.empty() ? "?" : s.hasta), 34);
  k.tarih = s.tarih;
  k.gun = s.gun;
  k.kenar = kenar_seviyesi(s.gun);
  k.ucret_d = s.ucret_d;
  // An unknown payment still gets a label, whereas an unknown exit leaves its text empty.
  // Comparing an empty optional with 1 or 0 is simply false.
  k.ucret = s.ucret_d == 1 ? "ÜCRET ALINDI" : s.ucret_d == 0 ? "ÜCRET ALINMADI" : "ÜCRET —";
  k.cikis_d = s.cikis_d;
  k.cikis = s.cikis_d == 1 ? "ÇIKIŞ YAPILDI" : s.cikis_d == 0 ? "ÇIKIŞ YAPILMADI" : "";
  std::vector<std::string> urs;
  // Blank lines are dropped before counting, so fazla covers real names only: five products give
  // two lines and fazla 3.
  for (const auto& p : core::bol(s.urunler, "\n")) {
    auto t = tek_satir(p);
    if (!t.empty()) urs.push_back(std::move(t));
  }
  const std::size_t sinir[] = {54, 36};
  for (std::size_t i = 0; i < urs.size() && i < 2; ++i) k.kalemler.push_back(core::kisalt(urs[i], sinir[i]));
  k.fazla = urs.size() > 2 ? static_cast<int>(urs.size()) - 2 : 0;
  return k;
}

// The column order differs from siparisleri_oku: here depo is s[2] and the date s[6]. A missing
// order returns before its items are queried.
std::optional<SiparisDetayi> detay_oku(data::Baglanti& con, std::int64_t id) {
  auto r = con.tek("SELECT hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, ekleyen, tarih, notlar "
                   "FROM siparisler WHERE id=?",
                   {id});
  if (!r) return std::nullopt;
  SiparisDetayi d;
  const auto& s = *r;
  d.hasta_adi = s[0].metin_ya();
  d.telefon = s[1].metin_ya();
  d.depo = s[2].metin_ya();
  d.odeme = s[3].metin_ya();
  d.cikis = s[4].metin_ya();
  d.ekleyen = s[5].metin_ya();
  d.tarih = s[6].metin_ya();
  d.notlar = s[7].metin_ya();
  for (const auto& k : con.calistir("SELECT urun_adi, miktar FROM siparis_kalemleri WHERE siparis_id=?", {id}))
    d.kalemler.emplace_back(k[0].metin_ya().value_or(""), k[1].metin_ya().value_or(""));
  return d;
}

std::string kisa(std::optional<std::string_view> metin, std::size_t uzunluk) {
  const std::string t = tek_satir(metin.value_or(""));
  if (core::uzunluk(t) <= uzunluk) return t;
  // One place is kept for the ellipsis: with a limit of 28, a 29-character text keeps 27. The test
  // for 0 stops the unsigned subtraction from wrapping around.
  return core::dilim(t, 0, static_cast<std::int64_t>(uzunluk > 0 ? uzunluk - 1 : 0)) + "…";
}

PanelMetni panel_metni(std::int64_t id, const SiparisDetayi& d) {
  PanelMetni p;
  p.hasta = kisa(bos(d.hasta_adi) ? std::optional<std::string_view>("—") : std::optional<std::string_view>(*d.hasta_adi), 28);
  std::vector<std::string> parca;
  if (!bos(d.ekleyen)) parca.push_back(*d.ekleyen);
  parca.push_back("#" + std::to_string(id));
  if (!bos(d.telefon)) parca.push_back("☎ " + *d.telefon);
  // The number is in the list even when the other parts are missing, so this line doesn't end up
  // empty.
  for (const auto& x : parca) p.rno += (p.rno.empty() ? "" : "    ") + x;
  if (!bos(d.depo)) p.depo = kisa(*d.depo, 22);
  if (!bos(d.notlar)) p.notu = kisa(*d.notlar, 34);
  for (const auto& [ad, miktar] : d.kalemler) p.urunler += (p.urunler.empty() ? "" : "\n") + miktar + " adet  " + ad;
  if (d.kalemler.empty()) p.urunler = "(ürün kaydı yok)";
  return p;
}

bool suzgec_acik(std::string_view arama, const SiparisSuzgeci& f) {
  // Chips are tested for presence, not value, so a payment chip set to 0 counts as open.
  return !core::kirp(arama).empty() || f.gun || f.ucret || f.cikis;
}

// All open conditions must hold. The search is one substring and isn't split into words.
bool satir_uyar(const SiparisSatiri& s, std::string_view arama, const SiparisSuzgeci& f) {
  const std::string q = core::kucuk_harf(core::kirp(arama));
  if (!q.empty()) {
    const std::string samanlik = core::kucuk_harf(s.hasta + " " + s.telefon + " " + s.no + " " + s.depo + " " +
                                                  s.personel + " " + s.tarih + " " + s.urunler);
    if (samanlik.find(q) == std::string::npos) return false;
  }
  // A row with no known day fails any day chip; likewise an unknown status equals neither 0 nor 1
  // and drops out below.
  if (f.gun && !(s.gun && *s.gun >= *f.gun)) return false;
  if (f.ucret && s.ucret_d != f.ucret) return false;
  if (f.cikis && s.cikis_d != f.cikis) return false;
  return true;
}

// The result points into satirlar, which must outlive it and must not be resized meanwhile.
std::vector<const SiparisSatiri*> kart_sirasi(const std::vector<SiparisSatiri>& satirlar, std::string_view arama,
                                              const SiparisSuzgeci& f) {
  std::vector<const SiparisSatiri*> r;
  for (const auto& s : satirlar)
    if (satir_uyar(s, arama, f)) r.push_back(&s);
  if (f.tarih) {
    const bool eski = *f.tarih == "eski";
    std::stable_sort(r.begin(), r.end(), [eski](const SiparisSatiri* a, const SiparisSatiri* b) {
      // Unknown days sort as -1: after today's orders under "eski", before them otherwise.
      const int ga = a->gun.value_or(-1), gb = b->gun.value_or(-1);
      return eski ? ga > gb : ga < gb;
    });
  }
  return r;
}

std::map<std::pair<std::string, std::string>, int> cip_sayilari(const std::vector<SiparisSatiri>& satirlar) {
  std::map<std::pair<std::string, std::string>, int> r;
  // Seeding with zeros makes every chip key present even when no row matches.
  for (int n : {1, 2, 3}) r[{"gun", std::to_string(n)}] = 0;
  for (const char* v : {"1", "0"}) r[{"ucret", v}] = r[{"cikis", v}] = 0;
  for (const auto& s : satirlar) {
    // Day chips are cumulative, like the test in satir_uyar: a 2-day order counts under 1 and 2,
    // not 3.
    for (int n : {1, 2, 3})
      if (s.gun && *s.gun >= n) ++r[{"gun", std::to_string(n)}];
    if (s.ucret_d) ++r[{"ucret", std::to_string(*s.ucret_d)}];
    if (s.cikis_d) ++r[{"cikis", std::to_string(*s.cikis_d)}];
  }
  return r;
}

int kart_sutun_sayisi(int genislik, int onceki) {
  if (genislik <= 1) return onceki;
  // A column takes 172 pixels: width 1000 gives 996 / 172 = 5, and width 100 gives 0, raised to 1.
  return std::max(1, (genislik - 4) / (KART_EN + 10));
}

std::optional<std::string> kart_git(const std::vector<std::string>& sira, int sutun,
                                    const std::optional<std::string>& secili, int dr, int dc) {
  if (sira.empty()) return std::nullopt;
  sutun = std::max(1, sutun);
  // A selected card that the filter has removed is treated as no selection, so movement restarts
  // at the first card.
  auto it = secili ? std::find(sira.begin(), sira.end(), *secili) : sira.end();
  if (it == sira.end()) return sira.front();
  const int i = static_cast<int>(it - sira.begin());
  const int n = static_cast<int>(sira.size());
  int r = i / sutun, c = i % sutun;
  if (dc != 0) {
    // Sideways moves follow the linear order, so right from a row's end enters the next row. When
    // dc is set, dr is ignored.
    const int j = i + dc;
    if (j < 0 || j >= n) return std::nullopt;
    return sira[j];
  }
  r += dr;
  const int son_satir = (n - 1) / sutun;
  if (r < 0 || r > son_satir) return std::nullopt;
  // With 7 cards in 3 columns, down from index 4 aims at 2 * 3 + 1 = 7 and is clamped to 6.
  const int j = std::min(r * sutun + c, n - 1);
  return sira[j];
}

}  // namespace morvadelin::orders
