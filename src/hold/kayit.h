#pragma once
// Askı sayfasının tek poşet üzerindeki işlerinin ekransız parçaları: seçili kaydın okunması, ayrıntı
// şeridinin modeli (ad, numara satırı, rozetler, ilaç kutuları), teslimin ve silmenin yazımı, hazır
// mesajının metni. Her işlem kendi kısa bağlantısını açar ve kapatır; şerit yalnızca modeli çizer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/zaman.h"
#include "data/sqlite.h"
#include "messages/whatsapp.h"

namespace morvadelin::hold {

// Seçili satırın poşeti, veritabanında şimdi olduğu gibi (NULL metin boş).
struct SeciliKayit {
  std::int64_t id = 0;
  std::string hasta_adi, recete_no, telefon, durum, aski_yeri, aski_yeri_soguk;
};

// Tablo öğesinin kimliği (poşetin id'si) verilen kaydı okur. Kimlik yoksa ya da sayı değilse, sorgu
// başarısızsa ya da satır yoksa boş; veritabanı açılamazsa hata çağırana gider.
std::optional<SeciliKayit> sec_kayit(const std::optional<std::string>& iid);
// Aynısı, her hata çağırana gider.
std::optional<SeciliKayit> kayit_oku(std::int64_t id);

// Değer var mı: NULL, boş metin ve sayı 0 yok sayılır.
bool var_mi(const data::Deger& d);
// Kutu sayısı: kenar boşlukları atılmış metin, işaretli ya da işaretsiz tam sayıysa o; başka her şey
// ("2.0", harf, boş) 0.
std::int64_t kutu_sayisi(const data::Deger& d);
// Boşluk dizileri teke iner, uçlar kırpılır; n karakterden uzunsa ilk n-1 karakter ve "…".
std::string detay_kisa(const data::Deger& d, std::size_t n = 30);

// Şeridin okuduğu her şey: poşet satırı (DETAY_KOLONLARI sırasıyla), kalemleri (ad, poşetteki,
// reçetedeki) ve sipariş poşetiyse siparişin satırı (ekleyen).
inline constexpr std::size_t DETAY_KOLON_SAYISI = 12;
struct DetayVerisi {
  std::vector<data::Deger> aski;  // hasta_adi, recete_no, telefon, koyma_zamani, kosan_personel, not_,
                                  // teslim_kime, teslim_notu, durum, aski_yeri, aski_yeri_soguk, uzaktan_recete
  std::vector<std::vector<data::Deger>> kalemler;
  std::optional<data::Deger> siparis_ekleyen;  // sipariş satırı bulunduysa
};
// Poşet yoksa boş; okuma hatası çağırana gider (sipariş okuması hariç: o yalnızca yok sayılır).
std::optional<DetayVerisi> detay_oku(std::int64_t id);

struct Rozet {
  std::string anahtar, deger, renk;
  bool gorunur = false;
  bool operator==(const Rozet&) const = default;
};
struct IlacKutusuModeli {
  std::string baslik, renk;
  std::vector<std::string> satirlar;
  std::string bos_yazi;
  bool operator==(const IlacKutusuModeli&) const = default;
};
struct DetayModeli {
  std::string ad;
  std::string numara;
  // Sekiz rozet, şeride yazılma sırasıyla; görünmeyenler gorunur=false.
  std::vector<Rozet> rozetler;
  bool siparis = false;  // tek kutu: sol kutu iki sütunu kaplar, sağ kutu gizli
  IlacKutusuModeli sol, sag;
  bool operator==(const DetayModeli&) const = default;
};
// Rozet başlıkları, anahtar sırasıyla.
const std::vector<std::pair<std::string, std::string>>& rozet_tanimlari();
// Şeridin temaya bağlı renkleri: kural temayı okumaz, çağıran verir.
struct DetayRenkleri {
  std::string yazi, yazi2, mavi, uyari, tehlike;
  std::string soluk;  // reçete kutusunun başlığı
};
// Modeli kurar; bekleme günleri simdi'ye göre tam 24 saatlik dilimlerle (aşağı yuvarlanmış).
DetayModeli detay_kur(const DetayVerisi& v, const core::Zaman& simdi, const DetayRenkleri& renk);
// Aynısı, o anki temanın renkleriyle (kayit_temasi.cpp).
DetayModeli detay_kur(const DetayVerisi& v, const core::Zaman& simdi);

// Düz teslim: yalnızca hâlâ askıdaki poşet yazılır (başka terminalin teslimi ezilmez).
enum class TeslimYazimi { Yazildi, ZatenTeslim, Yok };
TeslimYazimi teslim_isaretle(std::int64_t id, std::string_view personel, std::string_view zaman);

// Sorular: ad, reçete no varsa "\nReçete: " ve no, sonra son.
std::string kayit_sorusu(std::string_view hasta, std::string_view recete_no, std::string_view son);
inline constexpr std::string_view TESLIM_SORU_SONU = "\n\nKayıt teslim edildi olarak işaretlensin mi?";
inline constexpr std::string_view YENIDEN_SORU_SONU =
    "\n\nKayıt yeniden askıya alınacak; teslim bilgileri (zaman, personel, kime) silinir. Devam edilsin mi?";

// Hazır mesajının kalemleri: kutusu 0'dan büyük olanlar (ad, kutu).
std::vector<messages::Kalem> hazir_kalemleri(std::int64_t aski_id);
// Hazır mesajı: "Merhaba <hasta>," açılış satırı, kalem bloğu, saat satırı, selam ve eczane adı.
std::string hazir_mesaji(std::string_view hasta, bool manuel, std::string_view kalem_blogu, std::string_view saat_satiri,
                         std::string_view eczane);

// Silme sorusunun adı: kayıt yoksa "?".
std::string silinecek_ad(std::int64_t id);

}  // namespace morvadelin::hold
