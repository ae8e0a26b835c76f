#include "home/sayim_onbellegi.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/metin.h"
#include "core/metin_havuzu.h"
#include "data/degisim_kaydi.h"

namespace morvadelin::home {

namespace kural {

std::string sade(std::string_view d) { return core::bosluklari_sadele(d); }

std::string_view bosluksuz(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view ascii_buyuk(std::string_view s, std::string& c) {
  c.assign(s);
  for (char& h : c)
    if (h >= 'a' && h <= 'z') h = static_cast<char>(h - 'a' + 'A');
  return c;
}

}  // namespace kural

namespace {

using kural::ascii_buyuk;
using kural::bosluksuz;
using kural::sade;

// Aylık sayımlar ve ilk on listeleri bellekte, her değişimde güncel: pencerenin her poşeti ve siparişi
// için hangi dönemlerde ve hangi ayda olduğu (SQLite'ın kendi karşılaştırmasıyla, deyimlerin
// sınırlarıyla), grubu ve adı; ayların sayıları, grupların dönem başına sayıları ve her dönemin ilk onu.
// Değişim kaydının bildirdiği kayıtlar tek tek yeniden okunur, eski payları düşülür, yenisi eklenir;
// gün dönünce ya da kayıt tutmayınca baştan kurulur. Okuma yalnızca gösterdiğini kurar.

constexpr std::uint32_t GRUPSUZ = 0xFFFFFFFFu;

// Bellekteki satırlara sığmayan değer (32 bitten büyük kimlik, 2^24'ten çok hasta): o gün deyimlerle okunur.
struct Sigmaz {};

// Kimliğe göre yer tutan sık dizi, kimlik sırasıyla; yeni kayıtların kimliği çoğunlukla en büyüğüdür
// (sona eklenir). Kimlikler 32 bit: eczanenin kayıtları birden artar.
template <typename T>
class SikTablo {
 public:
  void koy(std::int64_t id64, T t) {
    const std::uint32_t id = sigan(id64);
    auto it = std::lower_bound(kimlik_.begin(), kimlik_.end(), id);
    const auto i = static_cast<std::size_t>(it - kimlik_.begin());
    if (it != kimlik_.end() && *it == id) {
      satir_[i] = std::move(t);
      return;
    }
    kimlik_.insert(it, id);
    satir_.insert(satir_.begin() + static_cast<std::ptrdiff_t>(i), std::move(t));
  }
  T* bul(std::int64_t id64) {
    if (!sigar(id64)) return nullptr;
    const auto id = static_cast<std::uint32_t>(id64);
    auto it = std::lower_bound(kimlik_.begin(), kimlik_.end(), id);
    return it != kimlik_.end() && *it == id ? &satir_[static_cast<std::size_t>(it - kimlik_.begin())] : nullptr;
  }
  void sil(std::int64_t id64) {
    if (!sigar(id64)) return;
    const auto id = static_cast<std::uint32_t>(id64);
    auto it = std::lower_bound(kimlik_.begin(), kimlik_.end(), id);
    if (it == kimlik_.end() || *it != id) return;
    satir_.erase(satir_.begin() + (it - kimlik_.begin()));
    kimlik_.erase(it);
  }
  // Baştan kurulum: satırlar deyimin sırasıyla gelir, bir kez kimliğe göre dizilir.
  void toplu(std::vector<std::pair<std::int64_t, T>> v) {
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    bosalt();
    kimlik_.reserve(v.size());
    satir_.reserve(v.size());
    for (auto& [id64, t] : v) {
      const std::uint32_t id = sigan(id64);
      if (!kimlik_.empty() && kimlik_.back() == id) continue;
      kimlik_.push_back(id);
      satir_.push_back(std::move(t));
    }
  }
  void bosalt() {
    std::vector<T>().swap(satir_);
    std::vector<std::uint32_t>().swap(kimlik_);
  }
  const std::vector<T>& satirlar() const { return satir_; }
  std::vector<T>& satirlar() { return satir_; }

 private:
  static bool sigar(std::int64_t id) { return id >= 0 && id <= std::int64_t{0xFFFFFFFF}; }
  static std::uint32_t sigan(std::int64_t id) {
    if (!sigar(id)) throw Sigmaz{};
    return static_cast<std::uint32_t>(id);
  }
  std::vector<std::uint32_t> kimlik_;
  std::vector<T> satir_;
};

// Metinlere kimlik verir; aynı metin aynı kimliği alır (boş olmayan metin 1'den başlar). Dizin
// sürekli tutulur, yuvası 32 bit: on binlerce kısa ad için düğümlü tablo her birine ayrı bellek
// ayırırdı.
using Havuz = core::MetinHavuzu<std::uint32_t, 64 * 1024>;

// Bir ilk on listesinin grupları (hasta ya da ürün): dönem başına kaç birimde (poşet ya da sipariş)
// geçtikleri ve adları, her dönemin ilk onu. Grubun dönemdeki adı o dönemin birimlerindeki adların
// bayt sırasıyla en büyüğüdür; grupların çoğunun tek adı vardır, ikinci ad görülene dek ad başına
// sayı tutulmaz.
class Lider {
 public:
  explicit Lider(const Havuz& adlar) : adlar_(adlar) {}

  std::uint32_t grup(std::string_view anahtar) {
    // Anahtar boş değildir: grubun sırası anahtarın kimliğinden bir eksik.
    const std::uint32_t g = anahtarlar_.ekle(anahtar) - 1;
    if (g == gruplar_.size()) gruplar_.emplace_back();
    return g;
  }
  // Bir birimin g'ye payı: birimdeki tekrarsız adlar (en az bir) ve dönem bitleri; fark +1 ekler,
  // -1 aynı payı düşer.
  void say(std::uint32_t g, const std::uint32_t* ad, std::size_t ad_sayisi, std::uint8_t donem, int fark) {
    Grup& gr = gruplar_[g];
    if (!cok(gr) && ad_sayisi == 1 && (gr.ad == GRUPSUZ || gr.ad == ad[0])) {
      gr.ad = ad[0];
    } else {
      if (!cok(gr)) {
        // İkinci ad: şimdiye dek her birim tek adı taşıdı, onun sayıları grubunkilerdir (listenin sonunda kalır).
        std::uint32_t bas = BITTI;
        if (gr.ad != GRUPSUZ) {
          ekler_.push_back({gr.ad, BITTI, gr.sayi});
          bas = static_cast<std::uint32_t>(ekler_.size() - 1);
        }
        gr.ad = COK | bas;
      }
      for (std::size_t i = 0; i < ad_sayisi; ++i) {
        std::uint32_t e = ilk_ek(gr);
        while (e != BITTI && ekler_[e].ad != ad[i]) e = ekler_[e].sonraki;
        if (e == BITTI) {
          ekler_.push_back({ad[i], ilk_ek(gr), {}});
          e = static_cast<std::uint32_t>(ekler_.size() - 1);
          gr.ad = COK | e;
        }
        for (std::size_t p = 0; p < 3; ++p)
          if (donem & (1u << p)) ekler_[e].sayi[p] += static_cast<std::uint32_t>(fark);
      }
    }
    for (std::size_t p = 0; p < 3; ++p)
      if (donem & (1u << p)) gr.sayi[p] += static_cast<std::uint32_t>(fark);
    for (std::size_t p = 0; p < 3; ++p)
      if (donem & (1u << p)) guncelle(g, p);
  }

  // Grubun ilk adı: tek adlıda adı, çok adlıda ikinci ad görülmeden önceki (listenin sonu).
  std::uint32_t asil(std::uint32_t g) const {
    const Grup& gr = gruplar_[g];
    if (!cok(gr)) return gr.ad;
    std::uint32_t e = ilk_ek(gr);
    if (e == BITTI) return GRUPSUZ;
    while (ekler_[e].sonraki != BITTI) e = ekler_[e].sonraki;
    return ekler_[e].ad;
  }

  LiderListesi ilk_on(std::size_t p) {
    if (bayat_[p]) yeniden(p);
    LiderListesi l;
    for (const Sira& s : ilk_[p]) l.push_back({sade(adlar_[s.ad]), s.sayi});
    return l;
  }

  void bosalt() {
    anahtarlar_ = {};
    std::vector<Grup>().swap(gruplar_);
    std::vector<Ek>().swap(ekler_);
    for (auto& l : ilk_) l.clear();
    bayat_.fill(true);
  }
  void sikistir() {
    anahtarlar_.sikistir();
    gruplar_.shrink_to_fit();
    ekler_.shrink_to_fit();
  }

 private:
  // Çok adlı grubun ad alanı: en üst bit ve ekler_'deki ilk girdisi (BITTI: girdisi yok).
  static constexpr std::uint32_t COK = 0x80000000u, BITTI = 0x7FFFFFFFu;
  struct Grup {
    std::uint32_t ad = GRUPSUZ;  // tek adı (GRUPSUZ: henüz yok) ya da COK | ilk girdi
    std::array<std::uint32_t, 3> sayi{};
  };
  static bool cok(const Grup& gr) { return gr.ad != GRUPSUZ && (gr.ad & COK) != 0; }
  static std::uint32_t ilk_ek(const Grup& gr) { return gr.ad & ~COK; }
  struct Ek {
    std::uint32_t ad, sonraki;  // sonraki: BITTI ya da ekler_'de
    std::array<std::uint32_t, 3> sayi;
  };
  struct Sira {
    std::uint32_t grup, sayi, ad;
  };

  std::uint32_t donem_adi(const Grup& gr, std::size_t p) const {
    if (!cok(gr)) return gr.ad;
    std::uint32_t en = GRUPSUZ;
    for (std::uint32_t e = ilk_ek(gr); e != BITTI; e = ekler_[e].sonraki)
      if (ekler_[e].sayi[p] != 0 && (en == GRUPSUZ || adlar_[ekler_[e].ad] > adlar_[en])) en = ekler_[e].ad;
    return en;
  }
  // Sayı büyükten, eşitse ad küçükten.
  bool once(const Sira& a, const Sira& b) const {
    return a.sayi != b.sayi ? a.sayi > b.sayi : adlar_[a.ad] < adlar_[b.ad];
  }
  // Yalnızca g değişti: listedeyse yeri yenilenir, dışındaysa onuncuyu geçerse girer. Dolu listede
  // gerileyen grubun yerine dışarıdan biri geçebilir: liste okunurken baştan seçilir.
  void guncelle(std::uint32_t g, std::size_t p) {
    if (bayat_[p]) return;
    auto& l = ilk_[p];
    const Grup& gr = gruplar_[g];
    const Sira yeni{g, gr.sayi[p], gr.sayi[p] != 0 ? donem_adi(gr, p) : GRUPSUZ};
    const auto it = std::find_if(l.begin(), l.end(), [g](const Sira& s) { return s.grup == g; });
    if (it != l.end()) {
      const Sira eski = *it;
      const bool dolu = l.size() == LIDER_SATIR;
      l.erase(it);
      if (dolu && (yeni.sayi == 0 || once(eski, yeni))) {
        bayat_[p] = true;
        return;
      }
    } else if (yeni.sayi != 0 && l.size() == LIDER_SATIR && !once(yeni, l.back())) {
      return;
    }
    if (yeni.sayi == 0) return;
    l.insert(std::upper_bound(l.begin(), l.end(), yeni, [this](const Sira& a, const Sira& b) { return once(a, b); }), yeni);
    if (l.size() > LIDER_SATIR) l.pop_back();
  }
  // Bütün gruplardan: önce sayısı onuncununkinden az olanlar elenir, adlar yalnızca kalanlar için bulunur.
  void yeniden(std::size_t p) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> v;  // sayı, grup
    for (std::uint32_t g = 0; g < gruplar_.size(); ++g)
      if (gruplar_[g].sayi[p] != 0) v.emplace_back(gruplar_[g].sayi[p], g);
    if (v.size() > LIDER_SATIR) {
      const auto n = v.begin() + (LIDER_SATIR - 1);
      std::nth_element(v.begin(), n, v.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      const std::uint32_t esik = n->first;
      std::erase_if(v, [esik](const auto& x) { return x.first < esik; });
    }
    std::vector<Sira> s;
    s.reserve(v.size());
    for (const auto& [sayi, g] : v) s.push_back({g, sayi, donem_adi(gruplar_[g], p)});
    const std::size_t n = std::min<std::size_t>(s.size(), LIDER_SATIR);
    std::partial_sort(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), s.end(),
                      [this](const Sira& a, const Sira& b) { return once(a, b); });
    s.resize(n);
    ilk_[p] = std::move(s);
    bayat_[p] = false;
  }

  const Havuz& adlar_;
  Havuz anahtarlar_;  // grubun kimliği anahtarının kimliğidir
  std::vector<Grup> gruplar_;
  std::vector<Ek> ekler_;
  std::array<std::vector<Sira>, 3> ilk_;
  std::array<bool, 3> bayat_{true, true, true};
};

struct Sayimlar {
  // Poşetin adı satırda tutulmaz: grubunun ilk adından başkaysa ozel_ad'da (hastaların çoğunun
  // bütün poşetlerinde adı aynıdır).
  // Dört bayt: 285k'da ~57.000 poşet.
  static constexpr std::uint32_t POSET_GRUPSUZ = 0xFFFFFF;
  struct Aski {
    std::uint32_t grup : 24 = POSET_GRUPSUZ;  // listede sayılmayan (adı boş) poşet
    std::uint32_t donem : 3 = 0;  // bit i: LIDER_DONEMLER[i]'nin penceresinde
    std::int32_t ay : 5 = -1;
    friend bool operator==(const Aski&, const Aski&) = default;
  };
  struct AdliAski {
    Aski satir;
    std::uint32_t ad = GRUPSUZ;
  };
  // Kalemler siparişte değil ortak dizide art arda: sipariş başına ayrı bir dizi (başlığı ve ayrı
  // bellek parçası) 285k'da on iki bin siparişte ~0,7 MB'tı.
  struct Siparis {
    std::uint8_t donem = 0;
    std::int8_t ay = -1;
    std::uint32_t kalem_bas = 0, kalem_boy = 0;  // kalemler'deki yeri
  };
  using Kalem = std::pair<std::uint32_t, std::uint32_t>;  // grup ve kırpılmış adın kimliği

  std::mutex m;
  data::DegisimIzleyici izleyici;
  std::optional<std::chrono::year_month_day> bugun, sigmaz_gun;
  data::Degerler sinirlar;  // ?1-?28
  SikTablo<Aski> aski;
  SikTablo<std::uint32_t> ozel_ad;
  SikTablo<Siparis> siparis;
  std::vector<Kalem> kalemler;
  std::size_t olu_kalem = 0;  // yeniden okunan ya da silinen siparişlerden kalan, hiçbir siparişin olmayan
  Havuz adlar;
  Lider aski_lider{adlar}, siparis_lider{adlar};
  std::array<std::int64_t, 12> aski_ay{}, siparis_ay{};
  std::vector<Kalem> gecici;  // bir siparişin sıralı kalemleri (siparis_payi)

  void bosalt() {
    bugun.reset();
    aski.bosalt();
    ozel_ad.bosalt();
    siparis.bosalt();
    std::vector<Kalem>().swap(kalemler);
    olu_kalem = 0;
    adlar = {};
    aski_lider.bosalt();
    siparis_lider.bosalt();
    aski_ay.fill(0);
    siparis_ay.fill(0);
  }
  // Yalnız bellekte tutulan dönemlerin bitleri.
  static std::uint8_t donemler(const data::Baglanti::SatirGorunumu& r, int ilk) {
    std::uint8_t d = 0;
    for (int i = 0; i < static_cast<int>(sayim_onbellegi::BELLEKTEKI_DONEM); ++i)
      if (r.tam(ilk + i) != 0) d = static_cast<std::uint8_t>(d | (1u << i));
    return d;
  }
  static std::int8_t ay_no(const data::Baglanti::SatirGorunumu& r, int i) {
    return r.metin(i) ? static_cast<std::int8_t>(r.tam(i)) : std::int8_t{-1};
  }
  // aski_lideri'nin satır kuralı: adı olmayan ya da kırpılınca boş kalan poşet sayılmaz.
  AdliAski aski_satiri(const data::Baglanti::SatirGorunumu& r) {
    AdliAski a;
    a.satir.donem = donemler(r, 3);
    a.satir.ay = ay_no(r, 6);
    // Yalnız aylık sayıma giren poşetin grubu yok.
    if (a.satir.donem == 0) return a;
    const auto ad = r.metin(2);
    if (!ad) return a;
    const std::string_view kirpik = bosluksuz(*ad);
    if (kirpik.empty()) return a;
    const std::string_view tc = bosluksuz(r.metin(1).value_or(""));
    std::string buyuk;
    const std::uint32_t g = aski_lider.grup(tc.empty() ? ascii_buyuk(kirpik, buyuk) : tc);
    if (g >= POSET_GRUPSUZ) throw Sigmaz{};
    a.satir.grup = g & POSET_GRUPSUZ;
    a.ad = adlar.ekle(*ad);
    return a;
  }
  // Listede sayılan poşet (dönemde ve gruplu): adı ancak onlar için gerekir.
  static bool listede(const Aski& a) { return a.grup != POSET_GRUPSUZ && a.donem != 0; }
  // siparis_lideri'nin kalem kuralı.
  void kalem_ekle(Siparis& s, std::optional<std::string_view> urun) {
    if (!urun) return;
    const std::string_view ad = bosluksuz(*urun);
    if (ad.empty()) return;
    std::string buyuk;
    const Kalem k(siparis_lider.grup(ascii_buyuk(ad, buyuk)), adlar.ekle(ad));
    if (s.kalem_boy != 0 && s.kalem_bas + s.kalem_boy != kalemler.size()) {
      // Kalemleri art arda gelmeyen sipariş: eskileri sona taşınır, yerleri ölü kalır.
      for (std::uint32_t i = 0; i < s.kalem_boy; ++i) {
        const Kalem e = kalemler[s.kalem_bas + i];
        kalemler.push_back(e);
      }
      olu_kalem += s.kalem_boy;
      s.kalem_bas = static_cast<std::uint32_t>(kalemler.size() - s.kalem_boy);
    }
    if (s.kalem_boy == 0) s.kalem_bas = static_cast<std::uint32_t>(kalemler.size());
    kalemler.push_back(k);
    ++s.kalem_boy;
  }
  // Ölü kalemler canlılardan çoksa dizi siparişlerin sırasıyla yeniden kurulur.
  void kalemleri_sikistir() {
    if (olu_kalem * 2 <= kalemler.size()) return;
    std::vector<Kalem> yeni;
    yeni.reserve(kalemler.size() - olu_kalem);
    for (Siparis& sp : siparis.satirlar()) {
      const auto bas = static_cast<std::uint32_t>(yeni.size());
      yeni.insert(yeni.end(), kalemler.begin() + sp.kalem_bas, kalemler.begin() + sp.kalem_bas + sp.kalem_boy);
      sp.kalem_bas = bas;
    }
    kalemler.swap(yeni);
    olu_kalem = 0;
  }

  // Bir poşetin ve bir siparişin sayımlara payı: fark +1 ekler, -1 düşer.
  void aski_payi(const Aski& a, std::uint32_t ad, int fark) {
    if (a.ay >= 0) aski_ay[static_cast<std::size_t>(a.ay)] += fark;
    if (listede(a)) aski_lider.say(a.grup, &ad, 1, static_cast<std::uint8_t>(a.donem), fark);
  }
  // Eklenen poşetin adı grubunun ilk adından başkaysa saklanır (ilk ad, grup bir kez sayıldıktan sonra değişmez).
  bool ozel_mi(const AdliAski& a) const { return listede(a.satir) && a.ad != aski_lider.asil(a.satir.grup); }
  std::uint32_t aski_adi(std::int64_t id, const Aski& a) {
    if (!listede(a)) return GRUPSUZ;
    if (const std::uint32_t* o = ozel_ad.bul(id)) return *o;
    return aski_lider.asil(a.grup);
  }
  // Sipariş bir ürünü bir kez sayar; grubun adları siparişteki bütün yazılışlarından.
  void siparis_payi(const Siparis& s, int fark) {
    if (s.ay >= 0) siparis_ay[static_cast<std::size_t>(s.ay)] += fark;
    if (s.donem == 0 || s.kalem_boy == 0) return;
    gecici.assign(kalemler.begin() + s.kalem_bas, kalemler.begin() + s.kalem_bas + s.kalem_boy);
    std::sort(gecici.begin(), gecici.end());
    gecici.erase(std::unique(gecici.begin(), gecici.end()), gecici.end());
    std::vector<std::uint32_t> ad;
    for (std::size_t i = 0; i < gecici.size();) {
      const std::uint32_t g = gecici[i].first;
      ad.clear();
      for (; i < gecici.size() && gecici[i].first == g; ++i) ad.push_back(gecici[i].second);
      siparis_lider.say(g, ad.data(), ad.size(), s.donem, fark);
    }
  }

  void kur(data::Baglanti& con, std::chrono::year_month_day gun) {
    bosalt();
    sinirlar.clear();
    for (const auto& d : LIDER_DONEMLER) sinirlar.emplace_back(lider_siniri(gun, d.gun));
    const auto aylar = ay_anahtarlari(static_cast<int>(gun.year()), static_cast<int>(static_cast<unsigned>(gun.month())));
    for (std::size_t i = 0; i < aylar.size(); ++i) {
      sinirlar.emplace_back(i == 0 ? aylar[0] + "-01" : aylar[i]);
      sinirlar.emplace_back(aylar[i] + '\xff');
    }
    sinirlar.emplace_back(std::min(lider_siniri(gun, LIDER_DONEMLER.back().gun), aylar[0] + "-01"));
    // Listeler okunurken baştan seçilir: paylar satır gelirken eklenir.
    std::vector<std::pair<std::int64_t, Aski>> a;
    std::vector<std::pair<std::int64_t, std::uint32_t>> ozel;
    con.her_satir(sorgu::BELLEK_ASKI, sinirlar, [&](const data::Baglanti::SatirGorunumu& r) {
      const AdliAski x = aski_satiri(r);
      aski_payi(x.satir, x.ad, +1);
      if (ozel_mi(x)) ozel.emplace_back(r.tam(0), x.ad);
      a.emplace_back(r.tam(0), x.satir);
    });
    aski.toplu(std::move(a));
    ozel_ad.toplu(std::move(ozel));
    std::vector<std::pair<std::int64_t, Siparis>> sp;
    con.her_satir(sorgu::BELLEK_SIPARIS, sinirlar, [&](const data::Baglanti::SatirGorunumu& r) {
      Siparis s;
      s.donem = donemler(r, 1);
      s.ay = ay_no(r, 4);
      sp.emplace_back(r.tam(0), std::move(s));
    });
    siparis.toplu(std::move(sp));
    con.her_satir(sorgu::BELLEK_SIPARIS_KALEM, {sinirlar[sayim_onbellegi::BELLEKTEKI_DONEM - 1]}, [&](const data::Baglanti::SatirGorunumu& r) {
      if (Siparis* s = siparis.bul(r.tam(0))) kalem_ekle(*s, r.metin(1));
    });
    kalemleri_sikistir();
    kalemler.shrink_to_fit();
    for (const Siparis& x : siparis.satirlar()) siparis_payi(x, +1);
    adlar.sikistir();
    aski_lider.sikistir();
    siparis_lider.sikistir();
    std::vector<Kalem>().swap(gecici);
    bugun = gun;
  }

  void aski_oku(data::Baglanti& con, std::int64_t id) {
    data::Degerler p = sinirlar;
    p.emplace_back(id);
    std::optional<AdliAski> yeni;
    con.her_satir(sorgu::BELLEK_ASKI_TEK, p, [&](const data::Baglanti::SatirGorunumu& r) { yeni = aski_satiri(r); });
    const Aski* eski = aski.bul(id);
    const std::uint32_t eski_ad = eski ? aski_adi(id, *eski) : GRUPSUZ;
    // Örneğin teslim: sayımlar değişmez.
    if (eski && yeni && *eski == yeni->satir && (!listede(*eski) || eski_ad == yeni->ad)) return;
    if (eski) {
      aski_payi(*eski, eski_ad, -1);
      ozel_ad.sil(id);
    }
    if (yeni) {
      aski_payi(yeni->satir, yeni->ad, +1);
      aski.koy(id, yeni->satir);
      if (ozel_mi(*yeni)) ozel_ad.koy(id, yeni->ad);
    } else {
      aski.sil(id);
    }
  }

  void siparis_oku(data::Baglanti& con, std::int64_t id) {
    data::Degerler p = sinirlar;
    p.emplace_back(id);
    std::optional<Siparis> s;
    con.her_satir(sorgu::BELLEK_SIPARIS_TEK, p, [&](const data::Baglanti::SatirGorunumu& r) {
      s.emplace();
      s->donem = donemler(r, 1);
      s->ay = ay_no(r, 4);
    });
    if (s && s->donem != 0)
      con.her_satir(sorgu::BELLEK_SIPARIS_KALEM_TEK, {id},
                    [&](const data::Baglanti::SatirGorunumu& r) { kalem_ekle(*s, r.metin(0)); });
    const Siparis* eski = siparis.bul(id);
    const auto kalemleri = [this](const Siparis& x) {
      return std::vector<Kalem>(kalemler.begin() + x.kalem_bas, kalemler.begin() + x.kalem_bas + x.kalem_boy);
    };
    const bool ayni = eski && s && eski->donem == s->donem && eski->ay == s->ay && kalemleri(*eski) == kalemleri(*s);
    if (!ayni) {
      if (eski) siparis_payi(*eski, -1);
      if (s) siparis_payi(*s, +1);
    }
    // Eski kalemlerin yeri ölü kalır.
    if (eski) olu_kalem += eski->kalem_boy;
    if (s)
      siparis.koy(id, std::move(*s));
    else
      siparis.sil(id);
    kalemleri_sikistir();
  }

  // Okuma işleminin içinde: bellektekileri dosyayla eşitler; kullanılamazsa false (deyimlerle okunur).
  bool esitle(data::Baglanti& con, std::chrono::year_month_day gun) {
    if (sigmaz_gun == gun) return false;
    try {
      const auto d = izleyici.esitle(con);
      if (!d) {
        bosalt();
        return false;
      }
      if (d->bastan || bugun != gun) {
        kur(con, gun);
        return true;
      }
      for (std::int64_t id : d->askilar) aski_oku(con, id);
      for (std::int64_t id : d->siparisler) siparis_oku(con, id);
      return true;
    } catch (const Sigmaz&) {
      // Her yenilemede baştan kurulmasın: gün dönene dek deyimlerle.
      bosalt();
      izleyici.unut();
      sigmaz_gun = gun;
      return false;
    } catch (...) {
      // Örneğin kimlik sütunu olmayan eski şema: deyimlerle okunur, bir sonrakinde baştan denenir.
      bosalt();
      izleyici.unut();
      return false;
    }
  }

  Istatistik istatistik(int yil, int ay_) const {
    Istatistik s;
    s.aylar = ay_anahtarlari(yil, ay_);
    s.aski = aski_ay;
    s.siparis = siparis_ay;
    return s;
  }

  std::optional<LiderListesi> lider(std::string_view tur, std::size_t donem) {
    if (donem >= sayim_onbellegi::BELLEKTEKI_DONEM) return std::nullopt;
    return (tur == "siparis" ? siparis_lider : aski_lider).ilk_on(donem);
  }
};

// Süreç bitene dek yaşar: kapanışta süren bir yenilemenin işçisi yıkılmış nesneye dokunmasın.
Sayimlar& sayimlar() {
  static auto* o = new Sayimlar;
  return *o;
}

}  // namespace

namespace sayim_onbellegi {

std::mutex& kilit() { return sayimlar().m; }
bool esitle(data::Baglanti& con, std::chrono::year_month_day gun) { return sayimlar().esitle(con, gun); }
Istatistik istatistik(int yil, int ay) { return sayimlar().istatistik(yil, ay); }
std::optional<LiderListesi> lider(std::string_view tur, std::size_t donem) { return sayimlar().lider(tur, donem); }

}  // namespace sayim_onbellegi

}  // namespace morvadelin::home
