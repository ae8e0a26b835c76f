#include "data/katalog_onbellek.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <ostream>
#include <thread>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "platform/bellek.h"

namespace morvadelin::data {

Katalog::Katalog(std::initializer_list<Cift> ciftler) { kur(ciftler.begin(), ciftler.end()); }

Katalog::Katalog(const std::vector<Cift>& ciftler) { kur(ciftler.data(), ciftler.data() + ciftler.size()); }

void Katalog::kur(const Cift* bas, const Cift* son) {
  const auto n = static_cast<std::size_t>(son - bas);
  std::vector<std::uint32_t> sira(n);
  std::iota(sira.begin(), sira.end(), 0u);
  // Kararlı: aynı barkodun sonuncusu grubun sonunda kalır, o alınır.
  std::stable_sort(sira.begin(), sira.end(), [&](std::uint32_t a, std::uint32_t b) { return bas[a].first < bas[b].first; });
  std::size_t adet = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (i + 1 == n || bas[sira[i]].first != bas[sira[i + 1]].first) ++adet;
  girdiler_.clear();
  alan_ = {};
  girdiler_.reserve(adet);
  for (std::size_t i = 0; i < n; ++i)
    if (i + 1 == n || bas[sira[i]].first != bas[sira[i + 1]].first)
      girdiler_.push_back(yaz(bas[sira[i]].first, bas[sira[i]].second));
}

Katalog::Girdi Katalog::yaz(std::string_view barkod, std::string_view ad) {
  // Havuz dolarsa std::length_error.
  const auto [yer, p] = alan_.blok_ayir(barkod.size() + ad.size());
  std::memcpy(p, barkod.data(), barkod.size());
  std::memcpy(p + barkod.size(), ad.data(), ad.size());
  return {yer, static_cast<std::uint32_t>(barkod.size()), static_cast<std::uint32_t>(ad.size())};
}

std::string_view Katalog::barkod(std::size_t i) const {
  const Girdi& g = girdiler_[i];
  return {alan_.blok(g.bas), g.barkod_uz};
}

std::string_view Katalog::ad(std::size_t i) const {
  const Girdi& g = girdiler_[i];
  return {alan_.blok(g.bas) + g.barkod_uz, g.ad_uz};
}

std::pair<std::size_t, bool> Katalog::ara(std::string_view barkod) const {
  std::size_t alt = 0, ust = girdiler_.size();
  while (alt < ust) {
    const std::size_t orta = alt + (ust - alt) / 2;
    if (this->barkod(orta) < barkod)
      alt = orta + 1;
    else
      ust = orta;
  }
  return {alt, alt < girdiler_.size() && this->barkod(alt) == barkod};
}

const Katalog::Girdi* Katalog::yer(std::string_view barkod) const {
  const auto [i, var] = ara(barkod);
  return var ? &girdiler_[i] : nullptr;
}

std::optional<std::string_view> Katalog::bul(std::string_view barkod) const {
  const auto [i, var] = ara(barkod);
  if (!var) return std::nullopt;
  return ad(i);
}

std::optional<std::size_t> Katalog::sira(std::string_view barkod) const {
  const auto [i, var] = ara(barkod);
  if (!var) return std::nullopt;
  return i;
}

void Katalog::ata(std::string_view barkod, std::string_view ad) {
  const auto [i, var] = ara(barkod);
  if (var && this->ad(i) == ad) return;
  // Eski metin alanda kalır (yerinde değişiklikler azdır; sonraki yükleme alanı yeniden kurar).
  const Girdi g = yaz(barkod, ad);
  if (var)
    girdiler_[i] = g;
  else
    girdiler_.insert(girdiler_.begin() + static_cast<std::ptrdiff_t>(i), g);
}

void Katalog::sil(std::string_view barkod) {
  const auto [i, var] = ara(barkod);
  if (var) girdiler_.erase(girdiler_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool Katalog::operator==(const Katalog& o) const {
  if (size() != o.size()) return false;
  for (std::size_t i = 0; i < size(); ++i)
    if (barkod(i) != o.barkod(i) || ad(i) != o.ad(i)) return false;
  return true;
}

std::ostream& operator<<(std::ostream& o, const Katalog& k) {
  o << "{";
  for (std::size_t i = 0; i < k.size(); ++i) o << (i ? ", " : "") << k.barkod(i) << ": " << k.ad(i);
  return o << "}";
}

std::shared_ptr<const Katalog> KatalogOnbellek::katalog() const {
  std::lock_guard k(m_);
  return katalog_;
}

std::shared_ptr<const SogukBarkodlar> KatalogOnbellek::soguk() const {
  std::lock_guard k(m_);
  return soguk_;
}

void KatalogOnbellek::ekle(const std::string& barkod, const std::string& ad) {
  std::lock_guard k(m_);
  auto yeni = std::make_shared<Katalog>(*katalog_);
  yeni->ata(barkod, ad);
  katalog_ = std::move(yeni);
  if (yukleniyor_) bekleyen_.push_back([barkod, ad](Katalog& kt, SogukBarkodlar&) { kt.ata(barkod, ad); });
}

void KatalogOnbellek::soguk_ayarla(const std::string& barkod, bool soguk) {
  std::lock_guard k(m_);
  auto yeni = std::make_shared<SogukBarkodlar>(*soguk_);
  if (soguk)
    yeni->insert(barkod);
  else
    yeni->erase(barkod);
  soguk_ = std::move(yeni);
  if (yukleniyor_)
    bekleyen_.push_back([barkod, soguk](Katalog&, SogukBarkodlar& s) {
      if (soguk)
        s.insert(barkod);
      else
        s.erase(barkod);
    });
}

void KatalogOnbellek::sil(const std::string& barkod) {
  std::lock_guard k(m_);
  if (katalog_->count(barkod)) {
    auto yeni = std::make_shared<Katalog>(*katalog_);
    yeni->sil(barkod);
    katalog_ = std::move(yeni);
  }
  if (soguk_->count(barkod)) {
    auto yeni = std::make_shared<SogukBarkodlar>(*soguk_);
    yeni->erase(barkod);
    soguk_ = std::move(yeni);
  }
  if (yukleniyor_)
    bekleyen_.push_back([barkod](Katalog& kt, SogukBarkodlar& s) {
      kt.sil(barkod);
      s.erase(barkod);
    });
}

void KatalogOnbellek::yukle(const std::function<data::Baglanti()>& baglan) {
  {
    std::lock_guard k(m_);
    ++yukleniyor_;
  }
  try {
    std::vector<data::Satir> satirlar;
    {
      data::Baglanti con = baglan();
      satirlar = con.calistir("SELECT barkod, urun_adi, COALESCE(soguk_zincir,0) FROM urun_katalogu");
    }
    auto sg = std::make_shared<SogukBarkodlar>();
    std::vector<std::pair<std::string, std::string>> metinler;
    metinler.reserve(satirlar.size());
    for (const auto& s : satirlar) {
      std::string barkod = s[0].metin();
      if (!barkod.empty() && s[2].tam() != 0) sg->insert(barkod);
      std::string ad = s[1].metin();
      if (!barkod.empty() && !ad.empty()) metinler.emplace_back(std::move(barkod), std::move(ad));
    }
    satirlar = {};
    std::vector<Katalog::Cift> ciftler(metinler.begin(), metinler.end());
    auto kt = std::make_shared<Katalog>(ciftler);
    std::lock_guard k(m_);
    // Sorgu sürerken yerinde yapılan eklemeler yüklemenin sonucunda kaybolmasın.
    for (const auto& fn : bekleyen_) fn(*kt, *sg);
    katalog_ = std::move(kt);
    soguk_ = std::move(sg);
    if (--yukleniyor_ == 0) bekleyen_.clear();
  } catch (const std::exception& e) {
    core::hata_yaz("katalog", "Urun katalogu yuklenemedi", e);
    std::lock_guard k(m_);
    if (--yukleniyor_ == 0) bekleyen_.clear();
  }
  // Okumanın geçici satırları bırakıldı.
  platform::bos_bellegi_birak();
}

void katalog_db_yukle(std::shared_ptr<KatalogOnbellek> onbellek, std::function<data::Baglanti()> baglan) {
  core::arkada_calistir([onbellek = std::move(onbellek), baglan = std::move(baglan)] { onbellek->yukle(baglan); });
}

}  // namespace morvadelin::data
