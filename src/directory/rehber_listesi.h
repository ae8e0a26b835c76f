#pragma once
// Rehber sayfasının ekransız kuralları: bellekteki rehberin iki kutuyla süzülmesi, durum satırının
// metni ve kargo fişinin yazıcı baytlarıyla önizleme satırları. Sayfa bunları yalnızca çizer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/metin.h"
#include "directory/rehber.h"

namespace morvadelin::directory {

inline constexpr std::size_t REHBER_EN_COK_SATIR = 500;

// Bir rehber anlık görüntüsünün süzgeci: ad, TC, iki telefon ve cari grup tek boşlukla bir arama
// satırıdır (adres aranmaz); transfer yolu ayrı. Katlama öteki hasta aramalarınınki (core::ara_norm):
// "ibrahim", "IBRAHIM" ve "dogan" İBRAHİM'i ve DOĞAN'ı bulur; dilden bağımsız küçültme "İ"yi "i" +
// U+0307 yapıyor, eczacı hastayı bulamayıp ikinci kayıt açıyordu. Satırlar her süzmede katlanır,
// katlanmışları tutulmaz: on yıllık eczanenin 250.000 hastasında ~13 MB'tı.
class RehberSuzgeci {
 public:
  explicit RehberSuzgeci(std::shared_ptr<const Hastalar> liste);
  const std::shared_ptr<const Hastalar>& liste() const { return liste_; }
  // İki metin de kırpılmadan katlanır; boş metin süzmez. Sıra korunur.
  std::vector<const Hasta*> suz(std::string_view filtre, std::string_view transfer) const;

 private:
  std::shared_ptr<const Hastalar> liste_;
};

// Tek seferlik süzme (aynı kural): testler ve ölçüm için.
Hastalar ram_filtrele(const Hastalar& liste, std::string_view filtre, std::string_view transfer);

// "700 kayıt", süzgeç metinlerinden biri doluysa sonuna " (filtreli)".
std::string durum_metni(std::size_t sayi, std::string_view filtre, std::string_view transfer);

// Kargo fişinin gönderen bilgileri (boş olabilir).
struct Gonderen {
  std::string eczane_adi, eczaci_adi, eczane_adres, eczane_tel;
};
// Yazıcı baytları (kod sayfası 857, 42 sütun) ve önizleme satırları; TC hiçbirinde yoktur.
struct KargoFisi {
  std::string baytlar;
  std::vector<std::string> onizleme;
};
KargoFisi kargo_fisi(const Gonderen& g, std::string_view ad, std::string_view tel, std::string_view adres);
// Sözcük kaydırma: boşluk dizilerinde böler; w'den uzun sözcük kendi satırında bölünmeden kalır.
std::vector<std::string> sar(std::string_view s, std::size_t w = 40);
// Kargo fişi için adres yok sayılır mı: boş, yalnızca boşluk ya da tek "-".
bool adres_yok(std::string_view adres);

}  // namespace morvadelin::directory
