#pragma once
// Rehber sayfasının ekransız kuralları: rehberin iki kutuyla aranması, durum satırının
// metni ve kargo fişinin yazıcı baytlarıyla önizleme satırları. Sayfa bunları yalnızca çizer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/metin.h"
#include "directory/rehber.h"

namespace morvadelin::directory {

// Rehber aramasının kuralı: ad, TC, iki telefon ve cari grup tek boşlukla bir arama satırıdır (adres
// aranmaz); transfer yolu ayrı. Katlama öteki hasta aramalarınınki (core::ara_norm): "ibrahim",
// "IBRAHIM" ve "dogan" İBRAHİM'i ve DOĞAN'ı bulur; dilden bağımsız küçültme "İ"yi "i" + U+0307
// yapıyor, eczacı hastayı bulamayıp ikinci kayıt açıyordu. Satırlar her aramada katlanır. İki metin de
// kırpılmadan katlanır; boş metin süzmez. Katlama arabelleği nesnede: tek iş parçacığında kullanılır.
class RehberEslesmesi {
 public:
  RehberEslesmesi(std::string_view filtre, std::string_view transfer);
  // İki metin de boş: her satır uyar.
  bool bos() const { return f_.empty() && t_.empty(); }
  bool uyar(Hasta::Alan ad_soyad, Hasta::Alan tc_tam, Hasta::Alan telefon1, Hasta::Alan telefon2,
            Hasta::Alan cari_grup_adi, Hasta::Alan diger2) const;
  bool uyar(const Hasta& h) const {
    return uyar(h.ad_soyad(), h.tc_tam(), h.telefon1(), h.telefon2(), h.cari_grup_adi(), h.diger2());
  }

 private:
  std::string f_, t_;
  bool rakamli_ = false;
  mutable std::string satir_, katli_;
};

// Rehberde arama, tablodan: eşleşen satırlardan rehber sırasıyla (hastalari_oku'nunki: adı boş olan
// önce, sonra ad, eşit adda numara) ilk en_cok tanesi; bütün eşleşen sayısı toplam()'dadır. Bütün
// rehber bellekte tutulmaz (on yıllık eczanenin 250.000 hastası ~23 MB'tı, sayfa en çok 500 satır
// gösterir). Boş arama ad dizininden yalnız başı okur. vazgecildi verilirse ara ara sorulur; doğru derse (daha yeni
// bir arama geldi) okuma bırakılır ve sonuç yoktur. Veritabanı hatası atar.
std::optional<Hastalar> rehberde_ara(data::Baglanti& con, std::string_view filtre, std::string_view transfer,
                                     std::size_t en_cok = REHBER_EN_COK_SATIR,
                                     const std::function<bool()>& vazgecildi = {});

// Eldeki bir listenin aynı kuralla süzülmesi, sırası korunarak: testler ve ölçüm için.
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
