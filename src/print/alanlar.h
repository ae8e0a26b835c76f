#pragma once
// Baskı alanları: bir etiketin ya da grafik fişin gösterdiği her şey tek kayıttan çizilir; ikisi
// hep aynı veriyi gösterir. Askıdaki poşetin ve siparişten asılan poşetin kaydı burada kurulur.
// Veritabanından okunan satır düz bir yapıdır (AskiKaydi, SiparisKaydi): poşeti kaydeden ve
// siparişi teslim eden bölümler de onu doldurup verebilir.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::print {

// Bir ilaç satırı: ad, poşetteki kutu, reçetedeki kutu.
struct Kalem {
  std::string ad;
  std::int64_t torba = 0;
  std::int64_t recete = 0;
  bool operator==(const Kalem&) const = default;
};

// Baskı alan kaydı. Boş metin "yok" demektir.
struct FisVerisi {
  std::string baslik;  // hastanın adı, saklandığı gibi
  std::string yer;     // askı yeri etiketi
  std::vector<Kalem> kalemler;
  std::string tutar;   // "{} TL"
  std::string odeme;   // "Ücret Alındı" / "Ücret Alınmadı"
  std::string qr;      // QR verisi: reçete numarası
  std::string not_;
  bool soguk = false;  // bölünmüş poşetin buzdolabı parçası
  std::string serit;   // bölünmüş poşetin parça şeridi
  bool uzaktan = false;  // poşet bütün reçeteyi tutuyor: tek sayı
  std::string eczane;
  std::string etiket_alt, alt, alt2;
  bool operator==(const FisVerisi&) const = default;
};

inline constexpr std::string_view AYRAC = " · ";

// Saklanan değerler olduğu gibi (NULL, sayı ya da metin).
struct AskiKalemi {
  data::Deger ilac_adi, miktar, recete_miktari;
};
struct AskiKaydi {
  data::Deger hasta_adi, recete_no, koyma_zamani, hasta_payi, not_, uzaktan_recete, aski_yeri, aski_yeri_soguk,
      ucret_alindi;
  std::vector<AskiKalemi> kalemler;  // istenen parçanınkiler, kaydedildikleri sırayla
};

// Poşetin satırı ve kalemleri; soguk verilirse yalnızca o parçanın (soğuk işaretli ya da
// işaretsiz; NULL işaretsiz sayılır) kalemleri. Satır yoksa yok; veritabanı hatası çağırana gider.
std::optional<AskiKaydi> aski_kaydi_oku(data::Baglanti& con, std::int64_t aski_id, std::optional<bool> soguk);

// Sayı kuralı: metne çevrilip kırpılır, virgül noktaya döner, ondalık okunup sıfıra doğru kesilir;
// okunamayan, sonsuz ya da sığmayan değer 0.
std::int64_t say(const data::Deger& v);
// Kalem poşette var mı: kutu sayısı metin olarak boş ya da tam "0" değilse.
bool kalem_var_mi(const data::Deger& miktar);

// Askıdaki poşetin kaydı. soguk: yok bütün poşet, false normal parça, true buzdolabı parçası.
// İstenen parçada poşette olan kalem yoksa yok.
std::optional<FisVerisi> aski_fis_verisi(const AskiKaydi& k, std::optional<bool> soguk, const std::string& eczane);
// Veritabanından okuyarak (kendi bağlantısı) ve eczanenin adıyla; poşet yoksa yok.
std::optional<FisVerisi> aski_fis_verisi(std::int64_t aski_id, std::optional<bool> soguk);

// Siparişten asılan poşet.
struct SiparisKalemi {
  data::Deger ilac_adi, miktar;
};
struct SiparisKaydi {
  data::Deger hasta_adi, koyma_zamani, aski_yeri;
  std::vector<SiparisKalemi> kalemler;
};
std::optional<SiparisKaydi> siparis_kaydi_oku(data::Baglanti& con, std::int64_t aski_id);

// Siparişin hazır kaydı: ücret yok, QR "SIP-{sip_id}", şerit "Sipariş", tek sayı (uzaktan).
FisVerisi siparis_fis_verisi(const SiparisKaydi& k, std::int64_t sip_id, const std::string& odeme,
                             const std::string& cikis, const std::string& notu, const std::string& eczane);
std::optional<FisVerisi> siparis_fis_verisi(std::int64_t aski_id, std::int64_t sip_id, const std::string& odeme,
                                            const std::string& cikis, const std::string& notu);

}  // namespace morvadelin::print
