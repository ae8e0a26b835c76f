#pragma once
// Yalnızca sıralı kimlikleri tutan gösterimin satırları: "Tümü" ve "Teslim Edilenler" bütün
// satırları bellekte tutmaz (aski_dizini.h), tablo bir satırı isteyince o satır ve çevresi
// paylaşılan dosyadan kimlikle tek okumayla gelir. Kimlikler dizinin yanıtıyla paylaşılır (kopyası
// yok). Yalnızca ana iş parçacığında.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/zaman.h"
#include "data/sqlite.h"
#include "hold/aski_listesi.h"
#include "hold/kimlikler.h"

namespace morvadelin::hold {

class KimlikliSatirlar {
 public:
  // baglan: satırları okuyacak bağlantı (her okumada yeni); simdi: bekleme günlerinin anı.
  KimlikliSatirlar(std::shared_ptr<const Kimlikler> idler, std::function<data::Baglanti()> baglan,
                   const core::Zaman& simdi);

  std::size_t sayi() const { return idler_->size(); }
  std::int64_t id(std::size_t sira) const { return (*idler_)[sira]; }
  // sira'daki poşetin satırı; poşet artık yoksa nullptr. Önbellekte değilse sira'dan önceki ve
  // sonraki birkaç satırla birlikte okunur (kaydırmanın her adımı ayrı okuma olmasın).
  const AskiSatiri* satir(std::size_t sira);
  // Kimliğin gösterimdeki yeri (doğrusal arama: yalnızca seçim ve kimlikle gitme için).
  std::optional<std::size_t> sirasi(std::int64_t id) const;
  // Değişen poşetlerin satırları bir sonraki istekte yeniden okunur.
  void unut(std::span<const std::int64_t> degisen);
  // Önbellekteki satır sayısı (ölçüm ve sınama için).
  std::size_t onbellekte() const { return onbellek_.size(); }
  // Bir okumada istenenden önce ve sonra gelen satırlar; önbellek bundan çoğunu tutmaz.
  static constexpr std::size_t ONCE = 16, SONRA = 64, ONBELLEK = 1024;

 private:
  void oku(std::size_t sira);

  std::shared_ptr<const Kimlikler> idler_;
  std::function<data::Baglanti()> baglan_;
  core::Zaman simdi_;
  // Okunan satırlar; yok: poşet okunduğunda yoktu (silinmiş).
  std::unordered_map<std::int64_t, std::optional<AskiSatiri>> onbellek_;
};

}  // namespace morvadelin::hold
