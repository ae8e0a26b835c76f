#include "home/akis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "core/json_yaz.h"
#include "core/metin.h"
#include "data/degisim_kaydi.h"
#include "data/gorev_kurali.h"
#include "ui/metin_sigdir.h"

namespace morvadelin::home {

namespace {

using namespace std::chrono;
using Json = nlohmann::ordered_json;

std::vector<data::Satir> oku(data::Baglanti& con, data::Sql sql, const std::string& sinir) {
  try {
    return con.calistir(sql, {sinir});
  } catch (...) {
    // Eksik tablo (hatırlatma tablosu ilk hatırlatmaya dek yoktur) ya da bozuk sorgu: o kaynak boş.
    return {};
  }
}

using KalemTablosu = std::unordered_map<std::int64_t, std::vector<AkisKalemi>>;

KalemTablosu kalemler(data::Baglanti& con, data::Sql sql, const std::string& sinir) {
  KalemTablosu m;
  for (const auto& r : oku(con, sql, sinir)) {
    std::string ad = tek_satir(r[1]);
    if (ad.empty()) continue;
    m[r[0].tam()].emplace_back(std::move(ad), tek_satir(r[2]));
  }
  return m;
}

AkisParcasi ad_parcasi(const data::Deger& d) {
  const std::string ad = d.metin();
  return {ad.empty() ? "—" : ad, "ad"};
}

std::string tire(std::string s) { return s.empty() ? "—" : s; }

// Python'un int() dönüşümü: tam sayı olduğu gibi, ondalık sıfıra doğru kesilir, tam sayı yazan metin
// okunur; öteki her şey (null, sayı olmayan metin) o kaydı atlatan hatadır.
std::int64_t tam_sayi(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_unsigned()) return static_cast<std::int64_t>(v.get<std::uint64_t>());
  if (v.is_number_float()) {
    const double x = v.get<double>();
    if (!std::isfinite(x)) throw std::invalid_argument("sayi degil");
    return static_cast<std::int64_t>(std::trunc(x));
  }
  if (v.is_string()) {
    const std::string s = core::kirp(v.get<std::string>());
    std::size_t i = 0;
    const std::string rakamlar = !s.empty() && (s[0] == '+' || s[0] == '-') ? s.substr(1) : s;
    if (rakamlar.empty() || !std::all_of(rakamlar.begin(), rakamlar.end(), [](char c) { return c >= '0' && c <= '9'; }))
      throw std::invalid_argument("sayi degil");
    return std::stoll(s, &i);
  }
  throw std::invalid_argument("sayi degil");
}

bool dolu_mu(const Json& v) {
  if (v.is_null()) return false;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string() || v.is_array() || v.is_object()) return !v.empty();
  return true;
}

}  // namespace

std::string akis_siniri(year_month_day bugun) {
  const year_month_day s{sys_days(bugun) - days(AKIS_GUN - 1)};
  return core::zaman_yaz(core::Zaman{static_cast<int>(s.year()), static_cast<int>(static_cast<unsigned>(s.month())),
                                     static_cast<int>(static_cast<unsigned>(s.day()))},
                         "%Y-%m-%d");
}

std::optional<AkisParcasi> yer_parcasi(std::optional<std::string_view> yer, std::optional<std::string_view> soguk) {
  const std::string y = core::kirp(yer.value_or(""));
  const std::string s = core::kirp(soguk.value_or(""));
  if (!y.empty()) return AkisParcasi{core::rakam_mi(y) ? "#" + y : y, "ek"};
  if (!s.empty()) return AkisParcasi{s, "ek_buz"};
  return std::nullopt;
}

std::string tek_satir(const data::Deger& d) {
  switch (d.tur()) {
    case data::Deger::Tur::Bos: return "";
    case data::Deger::Tur::Tam:
      if (d.tam() == 0) return "";
      break;
    case data::Deger::Tur::Ondalik:
      if (d.ondalik() == 0.0) return "";
      break;
    default: break;
  }
  return core::bosluklari_sadele(d.metin());
}

namespace {

namespace q = akis_sorgu;

// Olayları toplar: zamanı okunamayan olay düşer; işi yapanlar birkaç kişidir, ilk adları bir kez çıkarılır.
class Toplayici {
 public:
  std::optional<AkisOlayi> olay(const data::Deger& zaman, std::string ikon, std::vector<AkisParcasi> parca,
                                const data::Deger& kim = {}, std::string alt = {}, std::vector<AkisKalemi> kalem = {}) {
    const auto dt = core::zaman_coz(zaman.metin_ya());
    if (!dt) return std::nullopt;
    return AkisOlayi{*dt, std::move(ikon), std::move(parca), ilk_ad(kim), std::move(alt), std::move(kalem)};
  }
  void koy(std::optional<AkisOlayi> o) {
    if (o) olaylar.push_back(std::move(*o));
  }
  template <typename... A>
  void ekle(const data::Deger& zaman, A&&... a) {
    koy(olay(zaman, std::forward<A>(a)...));
  }
  std::vector<AkisOlayi> olaylar;

 private:
  std::string ilk_ad(const data::Deger& kim) {
    if (kim.tur() != data::Deger::Tur::Metin) return ui::ilk_ad(kim.metin_ya());
    std::string ad = kim.metin();
    auto it = ilk_adlar_.find(ad);
    if (it == ilk_adlar_.end()) it = ilk_adlar_.emplace(ad, ui::ilk_ad(ad)).first;
    return it->second;
  }
  std::unordered_map<std::string, std::string> ilk_adlar_;
};

// Poşetin askıya alınma olayı: ASKI deyiminin satırı ve poşetin kalemleri.
std::optional<AkisOlayi> aski_olayi(Toplayici& t, const data::Satir& r, std::vector<AkisKalemi> kalem) {
  const auto yer = yer_parcasi(r[3].metin(), r[4].metin());
  std::vector<AkisParcasi> p{ad_parcasi(r[1]), {"askıya alındı", "fiil"}};
  if (yer) p.push_back(*yer);
  const bool soguk = !core::kirp(r[4].metin()).empty();
  return t.olay(r[2], soguk ? "akis_soguk" : "akis_aski", std::move(p), r[5], {}, std::move(kalem));
}

// Teslim olayı: TESLIM deyiminin satırı (baştaki kimlik sütunu atlanarak: k kaydırır).
std::optional<AkisOlayi> teslim_olayi(Toplayici& t, const data::Satir& r, std::size_t k) {
  const auto yer = yer_parcasi(r[k + 3].metin(), r[k + 4].metin());
  std::vector<AkisParcasi> p{ad_parcasi(r[k]), {"teslim edildi", "fiil"}};
  if (yer) p.push_back(*yer);
  return t.olay(r[k + 1], "akis_teslim", std::move(p), r[k + 2]);
}

std::optional<AkisOlayi> siparis_olayi(Toplayici& t, const data::Satir& r, std::vector<AkisKalemi> kalem) {
  std::string alt;
  for (const std::string& s : {tek_satir(r[3]), tek_satir(r[4])}) {
    if (s.empty()) continue;
    if (!alt.empty()) alt += " · ";
    alt += s;
  }
  return t.olay(r[2], "akis_siparis", {ad_parcasi(r[1]), {"sipariş alındı", "fiil"}}, r[5], std::move(alt),
                std::move(kalem));
}

std::vector<AkisKalemi> kalemi_al(KalemTablosu& m, std::int64_t id) {
  auto it = m.find(id);
  return it == m.end() ? std::vector<AkisKalemi>{} : std::move(it->second);
}

void hatirlatmalar(Toplayici& t, data::Baglanti& con, const std::string& sinir) {
  for (const auto& r : oku(con, q::HATIRLATMA, sinir)) {
    const std::string esik = tek_satir(r[2]);
    t.ekle(r[1], "akis_hatirlatma", std::vector<AkisParcasi>{ad_parcasi(r[0]), {"hatırlatma gönderildi", "fiil"}},
           data::Deger{}, esik.empty() ? "" : "askıda " + esik + ". gün");
  }
}

void not_ve_gorevler(Toplayici& t, data::Baglanti& con, const std::string& sinir) {
  // Başlık yalnızca boşluksa da dolu sayılır (içerik yerine geçmez): "—" olur.
  auto not_basligi = [](const data::Satir& r) { return tire(r[0].metin().empty() ? tek_satir(r[1]) : tek_satir(r[0])); };
  using P = std::vector<AkisParcasi>;
  for (const auto& r : oku(con, q::NOT_EKLENDI, sinir))
    t.ekle(r[2], "akis_not", P{{"Not eklendi:", "fiil"}, {not_basligi(r), "metin"}}, r[3]);
  for (const auto& r : oku(con, q::NOT_SILINDI, sinir))
    t.ekle(r[2], "akis_silindi", P{{"Not silindi:", "fiil"}, {not_basligi(r), "soluk"}}, r[3]);
  for (const auto& r : oku(con, q::GOREV_YAPILDI, sinir))
    t.ekle(r[1], "akis_gorev", P{{"Görev yapıldı:", "fiil"}, {tire(tek_satir(r[0])), "metin"}}, r[2]);
  for (const auto& r : oku(con, q::GOREV_SILINDI, sinir))
    t.ekle(r[1], "akis_silindi", P{{"Görev silindi:", "fiil"}, {tire(tek_satir(r[0])), "soluk"}}, r[2]);
}

void saat_notlari(Toplayici& t, data::Baglanti& con, const AkisHaklari& haklar, const std::string& sinir) {
  Json notlar = Json::object();
  try {
    if (auto r = con.tek(q::SAAT_NOTLARI)) {
      auto j = core::json_oku((*r)[0].metin());
      notlar = j ? *j : Json::object();
    }
  } catch (...) {
    notlar = Json::object();
  }
  if (!notlar.is_object()) return;
  for (const auto& [anahtar, v] : notlar.items()) {
    try {
      if (!v.is_object()) continue;
      std::string z = anahtar;
      if (auto it = v.find("z"); it != v.end() && dolu_mu(*it)) z = it->is_string() ? it->get<std::string>() : it->dump();
      if (z.substr(0, 10) < sinir) continue;
      std::vector<AkisParcasi> p{{"Şu an", "fiil"}};
      auto sayi = [&](const char* ad) {
        auto it = v.find(ad);
        return it == v.end() ? std::int64_t{0} : tam_sayi(*it);
      };
      if (haklar.aski) p.emplace_back(std::to_string(sayi("a")) + " askı", "ek");
      if (haklar.siparis) {
        if (p.size() > 1) p.emplace_back("·", "fiil");
        p.emplace_back(std::to_string(sayi("s")) + " sipariş", "ek_sip");
      }
      p.emplace_back("var", "fiil");
      t.ekle(data::Deger(z), "akis_saat", std::move(p));
    } catch (...) {
      // Bozuk tek kayıt: yalnızca o atlanır.
    }
  }
}

// Olayların kendileri değil sıra numaraları sıralanır (olay taşımak birkaç metin ve dizi taşır);
// eşit zamanlılar toplanma sırasında kalır.
std::vector<AkisOlayi> sirala(std::vector<AkisOlayi>& olaylar) {
  std::vector<std::uint32_t> sira(olaylar.size());
  for (std::uint32_t i = 0; i < sira.size(); ++i) sira[i] = i;
  std::stable_sort(sira.begin(), sira.end(), [&](std::uint32_t a, std::uint32_t b) { return olaylar[a].dt > olaylar[b].dt; });
  std::vector<AkisOlayi> sirali;
  sirali.reserve(olaylar.size());
  for (std::uint32_t i : sira) sirali.push_back(std::move(olaylar[i]));
  return sirali;
}

}  // namespace

std::vector<AkisOlayi> akis_veri_deyimlerle(data::Baglanti& con, const AkisHaklari& haklar, year_month_day bugun) {
  const std::string sinir = akis_siniri(bugun);
  Toplayici t;
  if (haklar.aski) {
    auto a_kalem = kalemler(con, q::ASKI_KALEM, sinir);
    // Kalemler poşetin olayına taşınır: kimlik birincil anahtardır, ikinci bir satırda gelmez.
    for (const auto& r : oku(con, q::ASKI, sinir)) t.koy(aski_olayi(t, r, kalemi_al(a_kalem, r[0].tam())));
    for (const auto& r : oku(con, q::TESLIM, sinir)) t.koy(teslim_olayi(t, r, 0));
    hatirlatmalar(t, con, sinir);
  }
  if (haklar.siparis) {
    auto s_kalem = kalemler(con, q::SIPARIS_KALEM, sinir);
    for (const auto& r : oku(con, q::SIPARIS, sinir)) t.koy(siparis_olayi(t, r, kalemi_al(s_kalem, r[0].tam())));
  }
  if (haklar.gorevler) not_ve_gorevler(t, con, sinir);
  if (haklar.aski || haklar.siparis) saat_notlari(t, con, haklar, sinir);
  return sirala(t.olaylar);
}

namespace {


// Kaydın olayı (zamanı okunamayan kayıt olaysız) ve son görüldüğü okuma.
struct OlayKaydi {
  std::optional<AkisOlayi> olay;
  std::uint64_t okuma = 0;
};
using OlayTablosu = std::unordered_map<std::int64_t, OlayKaydi>;

// Pencerenin poşet ve sipariş olayları kimlikleriyle bellekte; değişim kaydının bildirdiği kayıtlar
// düşer ve bir sonraki okumada tek tek yeniden kurulur. Gün dönünce ya da kayıt tutmayınca baştan.
struct AkisOnbellegi {
  std::mutex m;
  data::DegisimIzleyici izleyici;
  std::string sinir;
  bool kurulu = false;
  std::uint64_t okuma = 0;
  OlayTablosu aski, teslim, siparis;

  void bosalt() {
    kurulu = false;
    aski.clear();
    teslim.clear();
    siparis.clear();
  }
};

// Süreç bitene dek yaşar: kapanışta süren bir yenilemenin işçisi yıkılmış nesneye dokunmasın.
AkisOnbellegi& akis_onbellegi() {
  static auto* o = new AkisOnbellegi;
  return *o;
}

std::vector<std::int64_t> kimlikler(data::Baglanti& con, data::Sql sql, const std::string& sinir) {
  std::vector<std::int64_t> v;
  con.her_satir(sql, {sinir}, [&](const data::Baglanti::SatirGorunumu& r) { v.push_back(r.tam(0)); });
  return v;
}

std::vector<AkisKalemi> tek_kalemler(data::Baglanti& con, data::Sql sql, std::int64_t id) {
  KalemTablosu m;
  try {
    for (const auto& r : con.calistir(sql, {id})) {
      std::string ad = tek_satir(r[1]);
      if (ad.empty()) continue;
      m[r[0].tam()].emplace_back(std::move(ad), tek_satir(r[2]));
    }
  } catch (...) {
    // Kalemler okunamazsa olay kalemsiz (deyimle okumadaki gibi).
    return {};
  }
  return kalemi_al(m, id);
}

void bastan_kur(AkisOnbellegi& o, data::Baglanti& con, const std::string& sinir) {
  o.bosalt();
  Toplayici t;
  auto a_kalem = kalemler(con, q::ASKI_KALEM, sinir);
  for (const auto& r : oku(con, q::ASKI, sinir))
    o.aski[r[0].tam()].olay = aski_olayi(t, r, kalemi_al(a_kalem, r[0].tam()));
  for (const auto& r : oku(con, q::TESLIM_HEPSI, sinir)) o.teslim[r[0].tam()].olay = teslim_olayi(t, r, 1);
  auto s_kalem = kalemler(con, q::SIPARIS_KALEM, sinir);
  for (const auto& r : oku(con, q::SIPARIS, sinir))
    o.siparis[r[0].tam()].olay = siparis_olayi(t, r, kalemi_al(s_kalem, r[0].tam()));
  o.sinir = sinir;
  o.kurulu = true;
}

// Kaynağın kimlik listesinin olayları sırayla: bellekte olmayan kayıt okunur; listede olmayanlar bellekten düşer.
template <typename Kur>
void kaynak(Toplayici& t, OlayTablosu& tablo, std::uint64_t okuma, const std::vector<std::int64_t>& ids, Kur&& kur) {
  for (std::int64_t id : ids) {
    auto [it, yeni] = tablo.try_emplace(id);
    if (yeni) it->second.olay = kur(id);
    it->second.okuma = okuma;
    if (it->second.olay) t.olaylar.push_back(*it->second.olay);
  }
  if (tablo.size() > ids.size()) std::erase_if(tablo, [okuma](const auto& k) { return k.second.okuma != okuma; });
}

std::optional<std::vector<AkisOlayi>> akis_onbellekten(data::Baglanti& con, const AkisHaklari& haklar,
                                                       year_month_day bugun) {
  AkisOnbellegi& o = akis_onbellegi();
  std::lock_guard kilit(o.m);
  const std::string sinir = akis_siniri(bugun);
  try {
    const auto d = o.izleyici.esitle(con);
    if (!d) {
      o.bosalt();
      return std::nullopt;
    }
    if (d->bastan || !o.kurulu || o.sinir != sinir) {
      bastan_kur(o, con, sinir);
    } else {
      for (std::int64_t id : d->askilar) {
        o.aski.erase(id);
        o.teslim.erase(id);
      }
      for (std::int64_t id : d->siparisler) o.siparis.erase(id);
    }
    Toplayici t;
    const std::uint64_t okuma = ++o.okuma;
    if (haklar.aski) {
      kaynak(t, o.aski, okuma, kimlikler(con, q::ASKI_KIMLIK, sinir), [&](std::int64_t id) -> std::optional<AkisOlayi> {
        const auto r = con.tek(q::ASKI_TEK, {id});
        return r ? aski_olayi(t, *r, tek_kalemler(con, q::ASKI_KALEM_TEK, id)) : std::nullopt;
      });
      kaynak(t, o.teslim, okuma, kimlikler(con, q::TESLIM_KIMLIK, sinir), [&](std::int64_t id) -> std::optional<AkisOlayi> {
        const auto r = con.tek(q::TESLIM_TEK, {id});
        return r ? teslim_olayi(t, *r, 1) : std::nullopt;
      });
      hatirlatmalar(t, con, sinir);
    }
    if (haklar.siparis) {
      kaynak(t, o.siparis, okuma, kimlikler(con, q::SIPARIS_KIMLIK, sinir), [&](std::int64_t id) -> std::optional<AkisOlayi> {
        const auto r = con.tek(q::SIPARIS_TEK, {id});
        return r ? siparis_olayi(t, *r, tek_kalemler(con, q::SIPARIS_KALEM_TEK, id)) : std::nullopt;
      });
    }
    if (haklar.gorevler) not_ve_gorevler(t, con, sinir);
    if (haklar.aski || haklar.siparis) saat_notlari(t, con, haklar, sinir);
    return sirala(t.olaylar);
  } catch (...) {
    // Önbelleğin bir okuması başarısız: deyimlerle okunur, önbellek bir sonrakinde baştan kurulur.
    o.bosalt();
    o.izleyici.unut();
    return std::nullopt;
  }
}

}  // namespace

std::vector<AkisOlayi> akis_veri(data::Baglanti& con, const AkisHaklari& haklar, year_month_day bugun) {
  // Kayıt ve olaylar aynı anı görsün: açık işlem yoksa okuma işlemi açılır.
  const bool islem = !con.islem_acik();
  if (islem) {
    try {
      con.calistir("BEGIN");
    } catch (...) {
      return akis_veri_deyimlerle(con, haklar, bugun);
    }
  }
  auto o = akis_onbellekten(con, haklar, bugun);
  std::vector<AkisOlayi> sonuc = o ? std::move(*o) : akis_veri_deyimlerle(con, haklar, bugun);
  if (islem) {
    try {
      con.commit();
    } catch (...) {
      // Yalnızca okundu: bitirilemeyen işlem bağlantıyla kapanır.
    }
  }
  return sonuc;
}

std::vector<AkisGunu> gunlere_bol(const std::vector<AkisOlayi>& olaylar) {
  std::vector<AkisGunu> gunler;
  for (const auto& o : olaylar) {
    const year_month_day g = o.dt.takvim();
    if (gunler.empty() || gunler.back().first != g) gunler.emplace_back(g, std::vector<AkisOlayi>{});
    gunler.back().second.push_back(o);
  }
  return gunler;
}

std::string gun_basligi(year_month_day gun, year_month_day bugun) {
  if (gun == bugun) return "BUGÜN";
  const weekday wd{sys_days(gun)};
  const unsigned pzt = (wd.c_encoding() + 6) % 7;  // Pazartesi 0
  std::string metin = std::to_string(static_cast<unsigned>(gun.day())) + " " +
                      std::string(data::TR_AYLAR[static_cast<unsigned>(gun.month()) - 1]) + " " +
                      std::string(data::TR_GUNLER[pzt]);
  if (sys_days(bugun) - sys_days(gun) == days(1)) metin = "DÜN · " + metin;
  // Noktalı i noktasını korusun diye önce "İ" olur; sonra dilden bağımsız büyük harf (ı → I).
  std::string ara;
  for (char c : metin) {
    if (c == 'i')
      ara += "İ";
    else
      ara += c;
  }
  return core::buyuk_harf(ara);
}

std::size_t gorunen_kalem(std::size_t kalem_sayisi) {
  if (kalem_sayisi == AKIS_KALEM_AZAMI + 1) return kalem_sayisi;
  return std::min<std::size_t>(kalem_sayisi, AKIS_KALEM_AZAMI);
}

std::string akis_imzasi(year_month_day bugun, const std::vector<AkisOlayi>& olaylar) {
  // Her alan boyuyla birlikte (önce uzunluk, sonra baytlar) 64 bitlik FNV-1a özetine katılır: ayraç
  // içeren iki farklı olay dizisi aynı girdiyi vermez. Bellekte binlerce olayın metni yerine 16 hane
  // kalır, her tazelemede olaylardan JSON kurulmaz.
  std::uint64_t h = 14695981039346656037ULL;
  auto bayt = [&h](unsigned char c) {
    h ^= c;
    h *= 1099511628211ULL;
  };
  auto sayi = [&bayt](std::uint64_t n) {
    for (int i = 0; i < 8; ++i) bayt(static_cast<unsigned char>(n >> (8 * i)));
  };
  auto kat = [&](std::string_view m) {
    sayi(m.size());
    for (unsigned char c : m) bayt(c);
  };
  sayi(olaylar.size());
  for (const auto& o : olaylar) {
    kat(core::zaman_yaz(o.dt, "%Y-%m-%d %H:%M:%S"));
    kat(o.ikon);
    sayi(o.parca.size());
    for (const auto& [m, t] : o.parca) {
      kat(m);
      kat(t);
    }
    kat(o.kim);
    kat(o.alt);
    sayi(o.kalem.size());
    for (const auto& [a, m] : o.kalem) {
      kat(a);
      kat(m);
    }
  }
  char ozet[17];
  std::snprintf(ozet, sizeof ozet, "%016llx", static_cast<unsigned long long>(h));
  return core::zaman_yaz(core::Zaman{static_cast<int>(bugun.year()), static_cast<int>(static_cast<unsigned>(bugun.month())),
                                     static_cast<int>(static_cast<unsigned>(bugun.day()))},
                         "%Y-%m-%d") +
         "|" + ozet;
}

}  // namespace morvadelin::home
