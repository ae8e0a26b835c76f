#include "data/katalog_onbellek.h"

#include <thread>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "platform/bellek.h"

namespace morvadelin::data {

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
  (*yeni)[barkod] = ad;
  katalog_ = std::move(yeni);
  if (yukleniyor_) bekleyen_.push_back([barkod, ad](Katalog& kt, SogukBarkodlar&) { kt[barkod] = ad; });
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
    yeni->erase(barkod);
    katalog_ = std::move(yeni);
  }
  if (soguk_->count(barkod)) {
    auto yeni = std::make_shared<SogukBarkodlar>(*soguk_);
    yeni->erase(barkod);
    soguk_ = std::move(yeni);
  }
  if (yukleniyor_)
    bekleyen_.push_back([barkod](Katalog& kt, SogukBarkodlar& s) {
      kt.erase(barkod);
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
    auto kt = std::make_shared<Katalog>();
    auto sg = std::make_shared<SogukBarkodlar>();
    for (const auto& s : satirlar) {
      const std::string barkod = s[0].metin();
      const std::string ad = s[1].metin();
      if (!barkod.empty() && !ad.empty()) (*kt)[barkod] = ad;
      if (!barkod.empty() && s[2].tam() != 0) sg->insert(barkod);
    }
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
