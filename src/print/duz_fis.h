#pragma once
// ESC/POS metin fişleri: raster komutunu tanımayan fiş yazıcısının yedeği. 48 sütun (çift enli
// yazıda 24), metinler kod sayfası 857'de; ad ve not gibi her metin parçası kodlayıcıdan geçer,
// içindeki denetim karakteri yazıcı komutu olamaz.
#include <cstdint>
#include <optional>
#include <string>

#include "print/alanlar.h"

namespace morvadelin::print {

// Askıdaki poşetin metin fişi; kalemler istenen parçanınkiler. Parçada poşete konmuş kalem yoksa boş.
std::string aski_duz_fis(const AskiKaydi& k, std::optional<bool> soguk, const std::string& eczane);

// Siparişten asılan poşetin metin fişi.
std::string siparis_duz_fis(const SiparisKaydi& k, std::int64_t sip_id, const std::string& odeme,
                            const std::string& cikis, const std::string& notu, const std::string& eczane);

}  // namespace morvadelin::print
