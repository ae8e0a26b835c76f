#pragma once
// Bir poşetin ne basılacağı: bu bilgisayarın baskı tercihine göre 60 x 40 mm etiket görüntüsü,
// raster ESC/POS olarak 80 mm grafik fiş ya da metin fişi. Dönen içerik olduğu gibi yazıcı yoluna
// verilir; boş bayt ya da hiçbir şey "basılacak bir şey yok" demektir. Hiçbiri hata yakalamaz:
// veritabanı ve çizim hataları isteyene gider.
#include <cstdint>
#include <optional>
#include <string>

#include "print/gorsel.h"
#include "print/yazdirma.h"

namespace morvadelin::print {

// "baski_tercihi" (yerel): yoksa ya da boşsa "termal"; kenar boşlukları atılır, başka değer olduğu gibi.
std::string baski_tercihi();
// "fis_duz_yazi" (yerel): fişler düz metin mi; yok, false, 0, boş değer kapalı.
bool fis_duz_yazi();
// Tercih tam olarak "etiket" mi.
bool etiket_mi();

std::optional<GriGorsel> aski_etiket(std::int64_t aski_id, std::optional<bool> soguk = std::nullopt);
std::optional<GriGorsel> aski_fis_gorsel(std::int64_t aski_id, std::optional<bool> soguk = std::nullopt);
// Askıdaki poşetin çıktısı. soguk: yok bütün poşet, false normal parça, true buzdolabı parçası.
Icerik aski_fis_metni(std::int64_t aski_id, std::optional<bool> soguk = std::nullopt);

std::optional<GriGorsel> siparis_etiket(std::int64_t aski_id, std::int64_t sip_id, const std::string& odeme,
                                        const std::string& cikis, const std::string& notu);
std::optional<GriGorsel> siparis_fis_gorsel(std::int64_t aski_id, std::int64_t sip_id, const std::string& odeme,
                                            const std::string& cikis, const std::string& notu);
// Siparişten asılan poşetin çıktısı.
Icerik siparis_hazir_fis_metni(std::int64_t aski_id, std::int64_t sip_id, const std::string& odeme,
                               const std::string& cikis, const std::string& notu);

}  // namespace morvadelin::print
