#pragma once
// Askı yerleşim listesi: her numaralı askı raf sırasıyla (boşsa da), ardından poşet tutan her özel
// yer; her satırda poşetin kaç gündür beklediği ve hastanın adı. Listenin satırları, bir satırın
// metni, A4 sayfaları (üç sütun) ve 80 mm fiş görüntüsü. 60 gün ve üstü bekleyen satır ters
// basılır: siyah bant üstünde beyaz yazı.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/zaman.h"
#include "data/sqlite.h"
#include "print/gorsel.h"

namespace morvadelin::print {

struct YerlesimSatiri {
  std::string yer_etiket;
  std::string bekleme;  // "{} g", okunamayan zamanda "?", boş askıda boş
  std::string hasta;    // temizlenmiş ad; boş askıda boş
  std::int64_t gun = -1;  // bekleyen gün; okunamayan zamanda ve boş askıda -1
  bool operator==(const YerlesimSatiri&) const = default;
};

// Askıdaki bir poşetin listeye giren alanları, saklandığı gibi.
struct YerlesimPoseti {
  data::Deger hasta_adi, koyma_zamani, aski_yeri, aski_yeri_soguk;
};

inline constexpr std::int64_t TERS_GUN = 60;

// "{yer} - {bekleme} - {hasta}"; boş askıda "{yer} -".
std::string aski_satir_metni(std::string_view yer, std::string_view bekleme, std::string_view hasta);

// Adın basılamayan karakterleri (denetim, biçim, ayraçlar; olağan boşluk dışında) boşluk olur,
// boşluk dizileri teke iner, kenarlar atılır: satırlar birbirine girmesin.
std::string temiz_ad(std::optional<std::string_view> ad);

// Konma zamanından (bekleme, gün): tam 24 saatlik dönemler, aşağı yuvarlanmış (gelecekteki zaman
// eksi verir); okunamayan zaman ("?", -1).
std::pair<std::string, std::int64_t> bekleme(std::optional<std::string_view> koyma_zamani, const core::Zaman& liste);

// Satırlar: disler ve ozeller yerlerin etiketleri, sıralarıyla; poşetler sorgunun sırasıyla. Poşet
// yeri ve soğuk parçasının yeri ayrı ayrı sayılır (bölünmüş poşet iki yerde görünür).
std::vector<YerlesimSatiri> yer_satirlari(const std::vector<std::string>& disler,
                                          const std::vector<std::string>& ozeller,
                                          const std::vector<YerlesimPoseti>& posetler, const core::Zaman& liste);

// Veritabanından: askıdaki poşetler tek sorguyla (okunamazsa poşet yok sayılır), yerler türüne
// göre ayrı bağlantılarla. Bağlantı açılamazsa hata çağırana gider.
std::vector<YerlesimSatiri> aski_liste_yer_satirlari();

// Liste dolu satırlar: bekleme ya da hasta boş değil.
int dolu_sayisi(const std::vector<YerlesimSatiri>& satirlar);

// A4 sayfaları (2480 x 3507, 300 dpi): her sayfada 3 sütun x 63 satır; hiç satır yoksa da bir sayfa.
std::vector<GriGorsel> aski_liste_a4_sayfalar(const std::vector<YerlesimSatiri>& satirlar, std::string_view baslik);

// 80 mm görüntü: 576 piksel genişlik, 106 + 34 x satır yükseklik. Başlık her zaman "ASKI YERLESIM".
GriGorsel aski_liste_80mm_gorsel(const std::vector<YerlesimSatiri>& satirlar, std::string_view baslik);

}  // namespace morvadelin::print
