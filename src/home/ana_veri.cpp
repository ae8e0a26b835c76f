#include "home/ana_veri.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include <sqlite3.h>

#include "core/metin.h"
#include "core/sayi.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/degisim_kaydi.h"
#include "ui/tema.h"

namespace morvadelin::home {

int donem_gunu(std::string_view anahtar) {
  for (const auto& d : LIDER_DONEMLER)
    if (d.anahtar == anahtar) return d.gun;
  return LIDER_DONEMLER[0].gun;
}

std::string binlik(std::int64_t sayi) {
  const bool eksi = sayi < 0;
  // En küçük sayının tersi taşar: basamaklar işaretsiz değerden alınır.
  std::uint64_t u = eksi ? 0 - static_cast<std::uint64_t>(sayi) : static_cast<std::uint64_t>(sayi);
  std::string b = std::to_string(u), s;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i > 0 && (b.size() - i) % 3 == 0) s += '.';
    s += b[i];
  }
  return eksi ? "-" + s : s;
}

std::string sayi_rengi(std::int64_t sayi) { return sayi == 0 ? ui::UygRenk::P_SOLUK : ui::UygRenk::P_BEYAZ; }

KartDegeri kart_degeri(std::string_view kart, const ui::MenuSayilari& s) {
  if (kart == "aski") return {s.aski, "devam eden"};
  if (kart == "siparis") return {s.siparis, "hazırlanıyor"};
  if (kart == "not") return {s.notlar, "açık not"};
  if (kart == "gorev") return {s.gorevler, s.gorevler != 0 ? "bugün bekliyor" : "bugün görev yok"};
  return {};
}

std::array<std::string, 12> ay_anahtarlari(int yil, int ay) {
  std::array<std::string, 12> a;
  for (int i = 11; i >= 0; --i) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d", yil, ay);
    a[i] = b;
    if (--ay == 0) {
      ay = 12;
      --yil;
    }
  }
  return a;
}

Istatistik ana_istatistik(data::Baglanti& con, int yil, int ay) {
  Istatistik s;
  s.aylar = ay_anahtarlari(yil, ay);
  auto say = [&](data::Sql sql, std::array<std::int64_t, 12>& hedef) {
    try {
      auto ifade = con.hazirla(sql);
      for (std::size_t i = 0; i < s.aylar.size(); ++i) {
        // İlk ayın alt sınırı ayın ilk günüdür (öncekiler gibi "2026-01" tek başına sayılmaz).
        const std::string alt = i == 0 ? s.aylar[0] + "-01" : s.aylar[i];
        const auto r = ifade.calistir({alt, s.aylar[i] + '\xff'});
        hedef[i] = r.empty() ? 0 : r[0][0].tam();
      }
    } catch (...) {
      // Okunamayan sayım sıfır kalır; öteki sorgu yine çalışır.
      hedef.fill(0);
    }
  };
  say(sorgu::ASKI_AYLIK, s.aski);
  say(sorgu::SIPARIS_AYLIK, s.siparis);
  return s;
}

KartDegeri kutu_degeri(std::string_view tur, const std::array<std::int64_t, 12>& seri, std::string_view ay_adi) {
  if (tur == "ay") {
    return {seri[11], std::string(ay_adi) + " · geçen ay " + std::to_string(seri[10])};
  }
  std::int64_t toplam = 0;
  for (auto v : seri) toplam += v;
  return {toplam, "aylık ortalama " + std::to_string(core::yuvarla(static_cast<double>(toplam) / 12.0))};
}

std::vector<Cubuk> cubuklar(const std::vector<std::int64_t>& seri, int w, int h) {
  std::vector<Cubuk> c;
  if (w < 30 || seri.empty()) return c;
  const int n = static_cast<int>(seri.size());
  constexpr double ara = 3;
  const double bw = std::min(14.0, std::max(2.0, (w - ara * (n - 1)) / n));
  const double x0 = w - (bw * n + ara * (n - 1));
  std::int64_t tepe = *std::max_element(seri.begin(), seri.end());
  if (tepe == 0) tepe = 1;
  for (int i = 0; i < n; ++i) {
    const double bh = std::max<double>(
        2, static_cast<double>(core::yuvarla(static_cast<double>(seri[i]) / static_cast<double>(tepe) * (h - 2))));
    const double x = x0 + i * (bw + ara);
    c.push_back({x, h - bh, x + bw, static_cast<double>(h), i == n - 1});
  }
  return c;
}

std::string lider_siniri(std::chrono::year_month_day bugun, int gun) {
  const std::chrono::year_month_day ilk{std::chrono::sys_days(bugun) - std::chrono::days(gun - 1)};
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02u-%02u", static_cast<int>(ilk.year()), static_cast<unsigned>(ilk.month()),
                static_cast<unsigned>(ilk.day()));
  return b;
}

namespace {

// Ad sütunu boşluklarından sadeleşir: Python'un split()/join'i gibi.
std::string sade(std::string_view d) { return core::bosluklari_sadele(d); }

// SQLite'ın TRIM'i gibi: yalnız U+0020.
std::string_view bosluksuz(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// SQLite'ın UPPER'ı gibi: yalnız ASCII harfler; sonuç c'ye (satır başına yeni metin kurulmasın).
std::string_view ascii_buyuk(std::string_view s, std::string& c) {
  c.assign(s);
  for (char& h : c)
    if (h >= 'a' && h <= 'z') h = static_cast<char>(h - 'a' + 'A');
  return c;
}

// Grupların düz tablosu: anahtarlar ve adlar tek bir alanda art arda, yuvalar tek dizide (açık
// adresleme). Yıllık listede on binlerce grup vardır: düğümlü tablo her grup için iki ayrı bellek
// ayırıp dağınık okuyordu.
class Gruplar {
 public:
  struct Grup {
    std::uint64_t ozet = 0;
    std::uint32_t anahtar = 0, anahtar_boy = 0, ad = 0, ad_boy = 0;
    std::int64_t sayi = 0;
    std::int64_t son_siparis = 0;
    bool siparis_var = false;
    bool dolu = false;
  };

  Gruplar() : yuvalar_(1024) {}

  std::string_view metin(std::uint32_t yer, std::uint32_t boy) const { return {alan_.data() + yer, boy}; }
  std::string_view ad(const Grup& g) const { return metin(g.ad, g.ad_boy); }
  // Adı büyükse grubun adı olur (bayt sırasıyla en büyüğü).
  void ad_buyukse(Grup& g, std::string_view ad) {
    if (g.ad_boy != 0 && ad <= this->ad(g)) return;
    if (ad.size() <= g.ad_boy) {
      std::copy(ad.begin(), ad.end(), alan_.begin() + g.ad);
    } else {
      g.ad = static_cast<std::uint32_t>(alan_.size());
      alan_.append(ad);
    }
    g.ad_boy = static_cast<std::uint32_t>(ad.size());
  }

  Grup& bul(std::string_view anahtar) {
    if ((dolu_ + 1) * 2 > yuvalar_.size()) buyut();
    const std::uint64_t ozet = std::hash<std::string_view>{}(anahtar);
    const std::size_t maske = yuvalar_.size() - 1;
    for (std::size_t i = ozet & maske;; i = (i + 1) & maske) {
      Grup& g = yuvalar_[i];
      if (!g.dolu) {
        g.dolu = true;
        g.ozet = ozet;
        g.anahtar = static_cast<std::uint32_t>(alan_.size());
        g.anahtar_boy = static_cast<std::uint32_t>(anahtar.size());
        alan_.append(anahtar);
        ++dolu_;
        return g;
      }
      if (g.ozet == ozet && metin(g.anahtar, g.anahtar_boy) == anahtar) return g;
    }
  }

  // En çok sayılı LIDER_SATIR grup: sayı büyükten, eşitse ad küçükten.
  LiderListesi ilk_on() const;

 private:
  void buyut() {
    std::vector<Grup> eski(yuvalar_.size() * 2);
    eski.swap(yuvalar_);
    const std::size_t maske = yuvalar_.size() - 1;
    for (const Grup& g : eski) {
      if (!g.dolu) continue;
      std::size_t i = g.ozet & maske;
      while (yuvalar_[i].dolu) i = (i + 1) & maske;
      yuvalar_[i] = g;
    }
  }

  std::string alan_;
  std::vector<Grup> yuvalar_;
  std::size_t dolu_ = 0;
};

LiderListesi Gruplar::ilk_on() const {
  std::vector<const Grup*> v;
  v.reserve(dolu_);
  for (const Grup& g : yuvalar_)
    if (g.dolu) v.push_back(&g);
  const auto once = [this](const Grup* a, const Grup* b) {
    return a->sayi != b->sayi ? a->sayi > b->sayi : ad(*a) < ad(*b);
  };
  const std::size_t n = std::min<std::size_t>(v.size(), LIDER_SATIR);
  std::partial_sort(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n), v.end(), once);
  LiderListesi l;
  for (std::size_t i = 0; i < n; ++i) l.push_back({sade(ad(*v[i])), v[i]->sayi});
  return l;
}

LiderListesi siparis_lideri(data::Baglanti& con, data::Sql sql, std::string_view sinir) {
  Gruplar gruplar;
  std::string buyuk;
  con.her_satir(sql, {std::string(sinir)}, [&](const data::Baglanti::SatirGorunumu& r) {
    const auto urun = r.metin(1);
    if (!urun) return;
    const std::string_view ad = bosluksuz(*urun);
    if (ad.empty()) return;
    auto& g = gruplar.bul(ascii_buyuk(ad, buyuk));
    gruplar.ad_buyukse(g, ad);
    // Bir siparişin kalemleri art arda gelir: aynı siparişte ikinci kez geçen ürün sayılmaz.
    const std::int64_t sip = r.tam(0);
    if (!g.siparis_var || g.son_siparis != sip) ++g.sayi;
    g.son_siparis = sip;
    g.siparis_var = true;
  });
  return gruplar.ilk_on();
}

LiderListesi aski_lideri(data::Baglanti& con, data::Sql sql, std::string_view sinir) {
  Gruplar gruplar;
  std::string buyuk;
  con.her_satir(sql, {std::string(sinir)}, [&](const data::Baglanti::SatirGorunumu& r) {
    const auto ad = r.metin(1);
    if (!ad) return;
    const std::string_view kirpik = bosluksuz(*ad);
    if (kirpik.empty()) return;
    const std::string_view tc = bosluksuz(r.metin(0).value_or(""));
    auto& g = gruplar.bul(tc.empty() ? ascii_buyuk(kirpik, buyuk) : tc);
    ++g.sayi;
    gruplar.ad_buyukse(g, *ad);
  });
  return gruplar.ilk_on();
}

// --- bellekteki sayımlar ---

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

// Metinlere kimlik verir; aynı metin aynı kimliği alır. Metinler tek bir alanda art arda (bir metnin
// sonu sonrakinin başıdır, boyu tutulmaz), yuvalar tek dizide (açık adresleme, en çok dörtte üç dolu):
// on binlerce kısa ad için düğümlü tablo her birine ayrı bellek ayırırdı.
class Havuz {
 public:
  std::uint32_t kimlik(std::string_view m) {
    if ((yer_.size() + 1) * 4 > yuva_.size() * 3) buyut();
    const std::size_t maske = yuva_.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(m) & maske;; i = (i + 1) & maske) {
      const std::uint32_t k = yuva_[i];
      if (k == BOS) {
        yuva_[i] = static_cast<std::uint32_t>(yer_.size());
        yer_.push_back(static_cast<std::uint32_t>(alan_.size()));
        alan_.append(m);
        return yuva_[i];
      }
      if (metin(k) == m) return k;
    }
  }
  std::string_view metin(std::uint32_t k) const {
    const std::size_t son = k + 1 < yer_.size() ? yer_[k + 1] : alan_.size();
    return {alan_.data() + yer_[k], son - yer_[k]};
  }
  std::size_t boy() const { return yer_.size(); }
  // Baştan kurulumdan sonra: büyürken iki katına çıkan alan ve yer dizisi taşana dek tutulmaz.
  void sikistir() {
    alan_.shrink_to_fit();
    yer_.shrink_to_fit();
  }
  void bosalt() {
    std::string().swap(alan_);
    std::vector<std::uint32_t>().swap(yer_);
    std::vector<std::uint32_t>().swap(yuva_);
  }

 private:
  static constexpr std::uint32_t BOS = 0xFFFFFFFFu;
  void buyut() {
    yuva_.assign(std::max<std::size_t>(1024, yuva_.size() * 2), BOS);
    const std::size_t maske = yuva_.size() - 1;
    for (std::uint32_t k = 0; k < yer_.size(); ++k) {
      std::size_t i = std::hash<std::string_view>{}(metin(k)) & maske;
      while (yuva_[i] != BOS) i = (i + 1) & maske;
      yuva_[i] = k;
    }
  }
  std::string alan_;
  std::vector<std::uint32_t> yer_;  // alandaki başı
  std::vector<std::uint32_t> yuva_;
};

// Bir ilk on listesinin grupları (hasta ya da ürün): dönem başına kaç birimde (poşet ya da sipariş)
// geçtikleri ve adları, her dönemin ilk onu. Grubun dönemdeki adı o dönemin birimlerindeki adların
// bayt sırasıyla en büyüğüdür; grupların çoğunun tek adı vardır, ikinci ad görülene dek ad başına
// sayı tutulmaz.
class Lider {
 public:
  explicit Lider(const Havuz& adlar) : adlar_(adlar) {}

  std::uint32_t grup(std::string_view anahtar) {
    const std::uint32_t g = anahtarlar_.kimlik(anahtar);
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
    for (const Sira& s : ilk_[p]) l.push_back({sade(adlar_.metin(s.ad)), s.sayi});
    return l;
  }

  void bosalt() {
    anahtarlar_.bosalt();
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
      if (ekler_[e].sayi[p] != 0 && (en == GRUPSUZ || adlar_.metin(ekler_[e].ad) > adlar_.metin(en))) en = ekler_[e].ad;
    return en;
  }
  // Sayı büyükten, eşitse ad küçükten.
  bool once(const Sira& a, const Sira& b) const {
    return a.sayi != b.sayi ? a.sayi > b.sayi : adlar_.metin(a.ad) < adlar_.metin(b.ad);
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

struct SayimOnbellegi {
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
    adlar.bosalt();
    aski_lider.bosalt();
    siparis_lider.bosalt();
    aski_ay.fill(0);
    siparis_ay.fill(0);
  }
  static std::uint8_t donemler(const data::Baglanti::SatirGorunumu& r, int ilk) {
    std::uint8_t d = 0;
    for (int i = 0; i < 3; ++i)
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
    const auto ad = r.metin(2);
    if (!ad) return a;
    const std::string_view kirpik = bosluksuz(*ad);
    if (kirpik.empty()) return a;
    const std::string_view tc = bosluksuz(r.metin(1).value_or(""));
    std::string buyuk;
    const std::uint32_t g = aski_lider.grup(tc.empty() ? ascii_buyuk(kirpik, buyuk) : tc);
    if (g >= POSET_GRUPSUZ) throw Sigmaz{};
    a.satir.grup = g & POSET_GRUPSUZ;
    a.ad = adlar.kimlik(*ad);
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
    const Kalem k(siparis_lider.grup(ascii_buyuk(ad, buyuk)), adlar.kimlik(ad));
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
    con.her_satir(sorgu::BELLEK_SIPARIS_KALEM, {sinirlar.back()}, [&](const data::Baglanti::SatirGorunumu& r) {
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
    if (s)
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

  LiderListesi lider(std::string_view tur, std::size_t donem) {
    return (tur == "siparis" ? siparis_lider : aski_lider).ilk_on(donem);
  }
};

// Süreç bitene dek yaşar: kapanışta süren bir yenilemenin işçisi yıkılmış nesneye dokunmasın.
SayimOnbellegi& sayim_onbellegi() {
  static auto* o = new SayimOnbellegi;
  return *o;
}

std::size_t donem_sirasi(std::string_view anahtar) {
  for (std::size_t i = 0; i < LIDER_DONEMLER.size(); ++i)
    if (LIDER_DONEMLER[i].anahtar == anahtar) return i;
  return 0;
}

}  // namespace

LiderListesi ana_lider_veri(data::Baglanti& con, std::string_view tur, std::string_view sinir) {
  std::vector<data::Sql> deyimler;
  if (tur == "siparis")
    deyimler = {sorgu::LIDER_SIPARIS};
  else
    deyimler = {sorgu::LIDER_ASKI, sorgu::LIDER_ASKI_ADLA};
  for (const data::Sql& sql : deyimler) {
    try {
      return tur == "siparis" ? siparis_lideri(con, sql, sinir) : aski_lideri(con, sql, sinir);
    } catch (...) {
      // Sonraki deyim denenir (hasta listesinde kimlik sütunu olmayan eski şema).
    }
  }
  return {};
}

int lider_ad_genisligi(int kart, int sayi_gen, int sira_gen) {
  return kart > 50 ? kart - sayi_gen - sira_gen - ui::ol(10) : 0;
}

void OkumaIstegi::katil(const OkumaIstegi& s) {
  sayilar = sayilar || s.sayilar;
  istatistik = istatistik || s.istatistik;
  for (const auto& l : s.listeler)
    if (std::find(listeler.begin(), listeler.end(), l) == listeler.end()) listeler.push_back(l);
  donem = s.donem;
  sayim = s.sayim;
  if (s.akis) akis = s.akis;
}

namespace {

// Bir yenilemenin bütün okumaları açık bağlantıyla (con boşsa sıfırlar ve boş listeler). Bütün okumalar
// tek okuma işleminde: sayılar, aylar, listeler ve akış aynı anı görür, deyim başına kilit alınıp
// bırakılmaz. İşlem açılamazsa her deyim kendi işlemiyle okur.
OkumaSonucu oku(const OkumaIstegi& istek, data::Baglanti* con, std::chrono::year_month_day bugun) {
  OkumaSonucu s;
  s.donem = istek.donem;
  if (con) {
    bool islem = false;
    try {
      con->calistir("BEGIN");
      islem = true;
      // Okuma kilidi şimdi alınır: alındıysa işlem boyunca hiçbir deyim kilit beklemez.
      (void)con->tek("SELECT count(*) FROM sqlite_master");
      s.tamam = true;
    } catch (...) {
      // İşlem açılamadıysa her deyim yine kendi kilidiyle okur.
    }
    if (islem && !s.tamam) {
      // Başka terminal kilidi bekleme süresinden uzun tuttu: her deyim yeniden beklemez. Sayılar da
      // kutular, listeler ve akış gibi gösterildiği gibi kalır: sıfır "kayıt yok" diye okunurdu.
      try {
        con->rollback();
      } catch (...) {
        // Bitirilemeyen işlem: açık tutan bağlantıyı atar.
      }
      return s;
    }
  }
  const int yil = static_cast<int>(bugun.year());
  const int ay = static_cast<int>(static_cast<unsigned>(bugun.month()));
  if (istek.sayilar) s.sayilar = con ? ui::menu_sayilari(*con, istek.sayim) : ui::MenuSayilari{};
  if (istek.istatistik || !istek.listeler.empty()) {
    // Aylar ve listeler bellekteki satırlardan; değişim kaydı yoksa ya da tutmuyorsa deyimlerle.
    SayimOnbellegi& o = sayim_onbellegi();
    std::lock_guard kilit(o.m);
    const bool bellekte = con && con->islem_acik() && o.esitle(*con, bugun);
    if (istek.istatistik) {
      if (bellekte) {
        s.istatistik = o.istatistik(yil, ay);
      } else if (con) {
        s.istatistik = ana_istatistik(*con, yil, ay);
      } else {
        s.istatistik.emplace();
        s.istatistik->aylar = ay_anahtarlari(yil, ay);
      }
    }
    const std::string sinir = lider_siniri(bugun, donem_gunu(istek.donem));
    for (const auto& tur : istek.listeler) {
      if (bellekte)
        s.listeler.emplace_back(tur, o.lider(tur, donem_sirasi(istek.donem)));
      else
        s.listeler.emplace_back(tur, con ? ana_lider_veri(*con, tur, sinir) : LiderListesi{});
    }
  }
  if (istek.akis && con) {
    try {
      s.akis = istek.akis(*con);
    } catch (...) {
      s.akis = nullptr;
    }
  }
  if (con && con->islem_acik()) {
    try {
      con->commit();
    } catch (...) {
      // Yalnızca okundu: bitirilemeyen işlem bir sonraki okumada bağlantıyla kapanır.
      try {
        con->rollback();
      } catch (...) {
        // Bağlantı bozuk: açık tutan onu atar.
      }
    }
  }
  return s;
}

}  // namespace

OkumaSonucu ana_oku(const OkumaIstegi& istek, const std::function<data::Baglanti()>& baglan,
                    std::chrono::year_month_day bugun) {
  if (!baglan) {
    // Programın kendi veritabanı: yenilemeler açık tutulan tek bağlantıyla okur.
    // Süreç bitene dek yaşar (kapanışta süren işçi yıkılmış nesneye dokunmasın); yol değişince yenisi.
    static auto* m = new std::mutex;
    static AnaOkuyucu* okuyucu = nullptr;
    static auto* yol = new std::filesystem::path;
    std::lock_guard kilit(*m);
    if (!okuyucu || *yol != core::yollar().DB_YOLU) {
      *yol = core::yollar().DB_YOLU;
      delete okuyucu;
      okuyucu = new AnaOkuyucu([] { return data::db_baglan(); });
    }
    return okuyucu->oku(istek, bugun);
  }
  std::optional<data::Baglanti> con;
  try {
    con.emplace(baglan());
  } catch (...) {
    con.reset();
  }
  OkumaSonucu s = oku(istek, con ? &*con : nullptr, bugun);
  if (con) {
    try {
      con->kapat();
    } catch (...) {
      // Okumalar bitti; kapanışın hatası sonucu değiştirmez.
    }
  }
  return s;
}

OkumaSonucu AnaOkuyucu::oku(const OkumaIstegi& istek, std::chrono::year_month_day bugun) {
  std::lock_guard kilit(m_);
  // Yerine başka dosya konan veritabanını açık bağlantı görmezdi: yeniden açılır.
  try {
    if (con_ && con_->dosya_tasindi()) con_.reset();
  } catch (...) {
    con_.reset();
  }
  if (!con_) {
    try {
      con_.emplace(baglan_());
    } catch (...) {
      con_.reset();
    }
  }
  OkumaSonucu s = home::oku(istek, con_ ? &*con_ : nullptr, bugun);
  // Bitirilemeyen işlemli ya da bozuk bağlantı tutulmaz: sonraki yenileme yenisini açar.
  try {
    if (con_ && con_->islem_acik()) con_.reset();
  } catch (...) {
    con_.reset();
  }
  // Okumalar arasında sayfa önbelleği bırakılır (baştan kurulumun okuduğu megabaytlar kalmasın):
  // sonraki yenilemenin birkaç yüz sayfası işletim sisteminin önbelleğinden gelir, şema çözülmüş kalır.
  if (con_) sqlite3_db_release_memory(con_->ham());
  return s;
}

}  // namespace morvadelin::home
