/*
 * Turns stored task and note values into labels, day keys, reminder decisions and the traces used
 * by conditional writes. The clock is read in yerel_simdi alone; the reminder filters work on the
 * moment they are given and change nothing, so the caller must record what was shown. Database
 * rows are taken apart by position, which ties each SELECT list to the indexes or name table that
 * reads it. For traces, a row is first turned back into a record and then goes through not_izi or
 * gorev_izi, the same functions that accept a record already in hand.
 */
#include "tasks/kurallar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/metin.h"
#include "core/saat.h"
#include "core/sayi.h"
#include "data/sema_bilgisi.h"

namespace morvadelin::tasks {

namespace {

using namespace std::chrono;

// The pointer refers into g's own map, so it must not outlive g. A null pointer means the key is
// absent, which differs from a key that holds a NULL value.
const data::Deger* alan(const data::GorevKaydi& g, const std::string& ad) {
  auto it = g.find(ad);
  return it == g.end() ? nullptr : &it->second;
}

// Joins absent, NULL and "" into one case. The pointer is tested first, and the text is looked at
// only when the type is Metin.
bool bos(const data::Deger* d) { return !d || d->bos() || (d->tur() == data::Deger::Tur::Metin && d->metin().empty()); }

}  // namespace

YerelAn yerel_simdi() {
  const system_clock::time_point t = core::duvar_simdi();
  // std::tm has no fraction, so the whole seconds go through localtime_r and the remainder is
  // added back at the end: for 12:00:05.250 the last line restores 250 ms.
  const auto sn = floor<seconds>(t);
  const std::time_t tt = system_clock::to_time_t(sn);
  std::tm y{};
  localtime_r(&tt, &y);
  // tm_year counts from 1900 and tm_mon from 0. A leap second can give tm_sec 60, which is held at
  // 59.
  const core::Zaman z{y.tm_year + 1900, y.tm_mon + 1, y.tm_mday, y.tm_hour, y.tm_min, std::min(y.tm_sec, 59)};
  return ani(z) + duration_cast<milliseconds>(t - sn);
}

core::Zaman zamani(YerelAn an) { return core::Zaman::an_dan(floor<seconds>(an)); }

YerelAn ani(const core::Zaman& z) { return time_point_cast<milliseconds>(z.an()); }

// Zero padding makes text order equal date order for four-digit years: "2024-09-30" sorts before
// "2024-10-01".
std::string gun_anahtari(year_month_day gun) {
  char t[24];
  std::snprintf(t, sizeof t, "%04d-%02u-%02u", static_cast<int>(gun.year()), static_cast<unsigned>(gun.month()),
                static_cast<unsigned>(gun.day()));
  return t;
}

std::string gun_anahtari(const core::Zaman& z) { return gun_anahtari(z.takvim()); }

std::string budama_siniri(const core::Zaman& simdi, int gun_sayisi) {
  // The days are taken from the time point, not from the day field, so month and year ends work
  // out: 10 March 2025 minus 90 days gives "2024-12-10".
  return gun_anahtari(core::Zaman::an_dan(simdi.an() - days{gun_sayisi}));
}

std::string gorev_etiket(const data::GorevKaydi& g) {
  const data::Deger* tekrar_d = alan(g, "tekrar");
  const std::string tekrar = tekrar_d ? data::gorev_tekrari(*tekrar_d) : "gunluk";
  if (tekrar == "bir_seferlik") {
    const data::Deger* t = alan(g, "tarih");
    return bos(t) ? std::string() : core::tarih_goster(t->metin(), "");
  }
  if (tekrar == "gunluk") return "Her Gün";
  if (tekrar == "haftalik") {
    const auto liste = data::gun_listesi(alan(g, "gunler"));
    if (!liste) return "Haftada";
    std::string r;
    for (const auto& ad : *liste) r += (r.empty() ? "" : ", ") + ad;
    return r;
  }
  if (tekrar == "aylik") {
    const data::Deger* d = alan(g, "ay_gunu");
    return "Her ayın " + (bos(d) ? std::string("?") : d->metin()) + ".";
  }
  if (tekrar == "yillik") {
    const data::Deger* gun = alan(g, "yil_gun");
    const data::Deger* ay = alan(g, "ay");
    const std::string gun_metni = bos(gun) ? "1" : gun->metin();
    std::string ay_metni;
    if (bos(ay)) {
      // Month numbers start at 1 and the table at 0, so 3 reads index 2. The range test must come
      // before the lookup; 13 falls through and is shown as its own text.
      ay_metni = data::TR_AYLAR[0];
    } else if (const auto a = data::tam_deger(ay); a && *a >= 1 && *a <= 12) {
      ay_metni = data::TR_AYLAR[static_cast<std::size_t>(*a - 1)];
    } else {
      ay_metni = ay->metin();
    }
    return gun_metni + " " + ay_metni;
  }
  return "";
}

// Hours and minutes are not held to 23 and 59: "8:75" gives 555, the same as "9:15".
std::optional<int> gorev_dakikasi(const data::Deger* saat) {
  if (bos(saat)) return std::nullopt;
  const auto parcalar = core::bol(saat->metin(), ":");
  if (parcalar.size() != 2) return std::nullopt;
  const auto s = core::tamsayi_oku(parcalar[0]);
  const auto d = core::tamsayi_oku(parcalar[1]);
  // Günün içine hiç düşemeyecek kadar büyük sayılar taşmasın: o görev zaten hiç hatırlatılmaz.
  constexpr std::int64_t SINIR = 1'000'000;
  // Tested before the multiplication: at the limit the result is 61,000,000, which fits an int.
  if (!s || !d || *s > SINIR || *s < -SINIR || *d > SINIR || *d < -SINIR) return std::nullopt;
  return static_cast<int>(*s * 60 + *d);
}

std::vector<data::GorevKaydi> hatirlatilacak_gorevler(const std::vector<data::GorevKaydi>& gorevler,
                                                      const std::set<std::int64_t>& gosterilen,
                                                      const std::set<std::int64_t>& yapildi, const core::Zaman& simdi) {
  std::vector<data::GorevKaydi> r;
  const int simdi_dk = simdi.saat * 60 + simdi.dakika;
  const year_month_day bugun = simdi.takvim();
  for (const auto& g : gorevler) {
    const data::Deger* id_d = alan(g, "id");
    if (!id_d) continue;
    const std::int64_t id = id_d->tam();
    if (gosterilen.contains(id) || yapildi.contains(id)) continue;
    if (!data::gorev_bugun_var_mi(g, bugun)) continue;
    const auto dk = gorev_dakikasi(alan(g, "saat"));
    if (!dk) continue;
    // At 09:05 (545) a task set for "08:58" (538) gives 7 and is kept, while "08:54" gives 11 and
    // is dropped. A later time gives a negative difference. Both ends of the window count.
    const int fark = simdi_dk - *dk;
    if (fark >= 0 && fark <= GOREV_PENCERESI_DK) r.push_back(g);
  }
  return r;
}

// The row must hold id, baslik, icerik, renk and hatirlat_zaman in this order. The last four share
// one type, so swapped columns would still compile.
NotHatirlatma not_hatirlatma(const data::Satir& s) {
  return NotHatirlatma{s[0].tam(), s[1].metin_ya(), s[2].metin_ya(), s[3].metin_ya(), s[4].metin_ya()};
}

// Indexes follow NOT_KOLONLARI. Columns after the ninth are ignored, which lets not_satiri append
// the trash mark.
NotKaydi not_kaydi(const data::Satir& s) {
  NotKaydi n;
  n.id = s[0].tam();
  n.baslik = s[1].metin_ya();
  n.icerik = s[2].metin();
  n.renk = s[3].metin();
  n.sabit = s[4].tam();
  n.hatirlat_zaman = s[5].metin_ya();
  n.hatirlatildi = s[6].tam();
  n.olusturan = s[7].metin_ya();
  n.olusturma_tarihi = s[8].metin_ya();
  return n;
}

// Value order matches NOT_IZ_ADLARI, so a change here needs the same change there.
data::Degerler not_izi(const NotKaydi& n, bool silindi) {
  return {data::Deger(n.baslik), n.icerik, n.renk, n.sabit, data::Deger(n.hatirlat_zaman), silindi ? 1 : 0};
}

namespace {

// The trash mark sits at index 9, after the columns not_kaydi reads; NULL there counts as not
// deleted.
std::optional<data::Satir> not_satiri(data::Baglanti& con, std::int64_t id) {
  return con.tek(
      "SELECT id, baslik, icerik, renk, sabit, hatirlat_zaman, hatirlatildi, olusturan, olusturma_tarihi, "
      "IFNULL(silindi,0) FROM notlar WHERE id=?",
      {id});
}

}  // namespace

data::IzOkuyucu not_iz_okuyucu(std::int64_t id) {
  // id is captured by value, so the reader can run after this function has returned. A missing row
  // gives no trace at all, whereas a trashed note gives one ending in 1.
  return [id](data::Baglanti& con) -> std::optional<data::Degerler> {
    auto s = not_satiri(con, id);
    if (!s) return std::nullopt;
    return not_izi(not_kaydi(*s), (*s)[9].tam() != 0);
  };
}

std::optional<NotKaydi> not_oku(data::Baglanti& con, std::int64_t id) {
  auto s = not_satiri(con, id);
  if (!s) return std::nullopt;
  return not_kaydi(*s);
}

std::optional<data::GorevKaydi> gorev_oku(data::Baglanti& con, std::int64_t id) {
  auto s = con.tek(
      "SELECT id, baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat, aktif FROM gorevler "
      "WHERE id=?",
      {id});
  if (!s) return std::nullopt;
  // The names pair with the SELECT columns by index, so both lists must change together.
  constexpr std::array<std::string_view, 12> kolonlar = {"id",      "baslik", "aciklama", "personel",
                                                         "tekrar",  "gunler", "ay_gunu",  "ay",
                                                         "yil_gun", "tarih",  "saat",     "aktif"};
  data::GorevKaydi g;
  for (std::size_t i = 0; i < kolonlar.size(); ++i) g.emplace(std::string(kolonlar[i]), (*s)[i]);
  return g;
}

namespace {

// This order is shared by gorev_izi, the SELECT in gorev_iz_okuyucu and the first eleven entries
// of GOREV_IZ_ADLARI.
constexpr std::array<std::string_view, 11> GOREV_IZ_KOLONLARI = {
    "baslik", "aciklama", "personel", "tekrar", "gunler", "ay_gunu", "ay", "yil_gun", "tarih", "saat", "aktif"};

}  // namespace

data::Degerler gorev_izi(const data::GorevKaydi& g, bool silindi) {
  data::Degerler d;
  for (const auto k : GOREV_IZ_KOLONLARI) {
    const auto it = g.find(std::string(k));
    // An absent key still takes its place; skipping it would shift the later values away from
    // their names.
    d.push_back(it == g.end() ? data::Deger() : it->second);
  }
  d.emplace_back(silindi ? 1 : 0);
  return d;
}

data::IzOkuyucu gorev_iz_okuyucu(std::int64_t id) {
  return [id](data::Baglanti& con) -> std::optional<data::Degerler> {
    auto s = con.tek(
        "SELECT baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat, aktif, "
        "IFNULL(silindi,0) FROM gorevler WHERE id=?",
        {id});
    if (!s) return std::nullopt;
    data::GorevKaydi g;
    for (std::size_t i = 0; i < GOREV_IZ_KOLONLARI.size(); ++i) g.emplace(std::string(GOREV_IZ_KOLONLARI[i]), (*s)[i]);
    return gorev_izi(g, (*s)[11].tam() != 0);
  };
}

std::optional<core::Zaman> not_zamani_coz(std::optional<std::string_view> metin) { return core::zaman_coz(metin); }

std::string not_zaman_metni(const std::optional<std::string>& hz) {
  if (!hz || hz->empty()) return "";
  if (const auto z = not_zamani_coz(*hz)) return core::zaman_yaz(*z, "%d/%m/%Y  %H:%M");
  return *hz;
}

std::string not_metni(const std::optional<std::string>& icerik) {
  return icerik ? core::dilim(*icerik, 0, NOT_METNI_EN_COK) : std::string();
}

std::vector<NotHatirlatma> hatirlatilacak_notlar(const std::vector<NotHatirlatma>& notlar,
                                                 const std::set<NotGosterimi>& gosterilen, YerelAn simdi) {
  std::vector<NotHatirlatma> r;
  for (const auto& n : notlar) {
    // The NULL test must come first because the lookup dereferences the text. The stored text
    // itself is compared, so the same moment written in another form counts as not yet shown.
    if (!n.hatirlat_zaman || gosterilen.contains({n.id, *n.hatirlat_zaman})) continue;
    const auto z = not_zamani_coz(*n.hatirlat_zaman);
    if (!z) continue;
    // Full dates are subtracted: a note due at 23:55:00 is still kept at 00:04:59.500 the next day
    // (599.5 s), but not at 00:05:00.001.
    const auto gecen = simdi - ani(*z);
    if (gecen >= milliseconds::zero() && gecen <= NOT_PENCERESI) r.push_back(n);
  }
  return r;
}

}  // namespace morvadelin::tasks
