#pragma once
// Ürün kataloğunun bellekteki kopyası: barkoddan ürün adına eşleme ve soğuk zincir barkodları.
// Açılışta arka planda bir kez doldurulur; formlar her tuşta veritabanına gitmesin diye. Okuyan
// her zaman bütün bir anlık görüntü alır (yarım dolu bir tablo görmez); yerinde eklemeler kilit
// altında yeni bir kopyaya yapılır ve yükleme sürerken yapılanlar yüklemenin sonucuna da işlenir.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::data {

using Katalog = std::unordered_map<std::string, std::string>;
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
