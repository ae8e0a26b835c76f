#pragma once
// Ürün kataloğunun bellekteki kopyası: barkoddan ürün adına eşleme ve soğuk zincir barkodları.
// Açılışta arka planda bir kez doldurulur; formlar her tuşta veritabanına gitmesin diye. Okuyan
// her zaman bütün bir anlık görüntü alır (yarım dolu bir tablo görmez); yerinde eklemeler kilit
// altında yeni bir kopyaya yapılır ve yükleme sürerken yapılanlar yüklemenin sonucuna da işlenir.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_set>
#include <vector>

#include "core/metin_havuzu.h"
#include "data/sqlite.h"

namespace morvadelin::data {

// Barkoddan ürün adına: barkoda göre sıralı tek dizi, bütün metinler havuzun parçalarında art arda. On yıllık
// bir eczanenin 40.000 ürünü karma tabloda ~5 MB'tı (ürün başına iki std::string, düğüm, kova); burada
// ürün başına 12 bayt ve metinlerin kendisi. Barkod ikili aramayla bulunur. Değer gibi kopyalanır;
// önbellek her değişiklikte yeni bir kopya yayımlar.
class Katalog {
 public:
  using Cift = std::pair<std::string_view, std::string_view>;  // barkod, ad

  Katalog() = default;
  // Aynı barkod birden çok kez geçerse sonraki kazanır.
  Katalog(std::initializer_list<Cift> ciftler);
  explicit Katalog(const std::vector<Cift>& ciftler);

  std::size_t size() const { return girdiler_.size(); }
  bool empty() const { return girdiler_.empty(); }
  std::size_t count(std::string_view barkod) const { return yer(barkod) ? 1 : 0; }
  // Barkodun adı; yoksa nullopt. Görünüm bu kopya yaşadıkça geçerlidir.
  std::optional<std::string_view> bul(std::string_view barkod) const;
  // Barkodun sırası; yoksa nullopt.
  std::optional<std::size_t> sira(std::string_view barkod) const;
  // Barkoda göre sırayla i. ürün.
  std::string_view barkod(std::size_t i) const;
  std::string_view ad(std::size_t i) const;

  // Ekler ya da adını değiştirir; siler (yoksa bir şey olmaz).
  void ata(std::string_view barkod, std::string_view ad);
  void sil(std::string_view barkod);

  class const_iterator {
   public:
    using value_type = Cift;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    const_iterator(const Katalog* k, std::size_t i) : k_(k), i_(i) {}
    Cift operator*() const { return {k_->barkod(i_), k_->ad(i_)}; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      auto e = *this;
      ++i_;
      return e;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const Katalog* k_ = nullptr;
    std::size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, girdiler_.size()}; }

  bool operator==(const Katalog& o) const;

 private:
  struct Girdi {
    std::uint32_t bas;  // havuzda barkodun başı; ad hemen ardından
    std::uint32_t barkod_uz;
    std::uint32_t ad_uz;
  };
  // Barkodun sırası ya da girileceği yer (ikincisi: bulundu mu).
  std::pair<std::size_t, bool> ara(std::string_view barkod) const;
  const Girdi* yer(std::string_view barkod) const;
  Girdi yaz(std::string_view barkod, std::string_view ad);
  void kur(const Cift* bas, const Cift* son);

  std::vector<Girdi> girdiler_;
  core::MetinHavuzu<> alan_;  // ham bloklar: barkod ve ad art arda
};

// gtest çıktısı için: "{barkod: ad, ...}".
std::ostream& operator<<(std::ostream& o, const Katalog& k);

using SogukBarkodlar = std::unordered_set<std::string>;

class KatalogOnbellek {
 public:
  std::shared_ptr<const Katalog> katalog() const;
  std::shared_ptr<const SogukBarkodlar> soguk() const;

  // Yerinde değişiklikler (ürün eklendi, soğuk işareti değişti).
  void ekle(const std::string& barkod, const std::string& ad);
  void soguk_ayarla(const std::string& barkod, bool soguk);
  // Ürün katalogdan silindi: iki önbellekten de çıkar (yoksa bir şey olmaz).
  void sil(const std::string& barkod);

  // Tablonun tamamını okuyup iki önbelleği değiştirir (katalog önce). Hata "katalog" bölümüne
  // bir kez yazılır, önbellekler olduğu gibi kalır. Hiç atmaz.
  void yukle(const std::function<data::Baglanti()>& baglan);

 private:
  mutable std::mutex m_;
  std::shared_ptr<const Katalog> katalog_ = std::make_shared<Katalog>();
  std::shared_ptr<const SogukBarkodlar> soguk_ = std::make_shared<SogukBarkodlar>();
  int yukleniyor_ = 0;
  std::vector<std::function<void(Katalog&, SogukBarkodlar&)>> bekleyen_;  // yükleme sırasındakiler
};

// Yükleyiciyi bir arka plan iş parçacığında başlatır (beklenmez).
void katalog_db_yukle(std::shared_ptr<KatalogOnbellek> onbellek, std::function<data::Baglanti()> baglan);

}  // namespace morvadelin::data
