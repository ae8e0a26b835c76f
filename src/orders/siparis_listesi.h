#pragma once
// Hazırlanan siparişler sayfasının ekransız yarısı: bir yüklemenin satırları (on dört alanlı kayıt),
// türetilen alanlar (ekran tarihi, bekleme günü, ücret/çıkış durumu), arama ve çip süzgeci, kart
// sırası, sütun sayısı ve kartlar arası ok gezintisi. Tk sayfası (siparis_sayfasi) bunları çağırır.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/zaman.h"
#include "data/sqlite.h"

namespace morvadelin::orders {

// Bir yüklemede en çok bu kadar sipariş okunur (en küçük numaralılar).
inline constexpr int LISTE_SINIRI = 300;

// Bir siparişin satır kaydı; ilk dokuzu tablonun sütunları, kalanı kartların, aramanın ve çiplerin.
struct SiparisSatiri {
  std::string iid;  // sipariş numarası, onlu metin
  std::string no, hasta, telefon, tarih, bekleme, ucret, cikis, depo, personel;
  std::optional<int> gun, ucret_d, cikis_d;
  std::string notu, urunler;
  bool operator==(const SiparisSatiri&) const = default;
};

// Sorgunun bir satırı, saklandığı gibi (NULL boş).
struct HamSiparis {
  std::int64_t id = 0;
  std::optional<std::string> hasta, telefon, tarih, odeme, cikis, depo, ekleyen, notu, urunler;
};

std::string tarih_yaz(std::optional<std::string_view> tarih);
// Duvar saatleri arasında geçen tam 24 saatler, aşağı yuvarlanmış; okunamayan metin boş.
std::optional<int> bekleme_gun(std::optional<std::string_view> tarih, const core::Zaman& simdi);
// Dilden bağımsız küçük harfle: önce olumsuz sözcükler (0), sonra olumlu (1), yoksa boş.
std::optional<int> durum_sayi(std::optional<std::string_view> metin, const std::vector<std::string_view>& olumlu,
                              const std::vector<std::string_view>& olumsuz);
SiparisSatiri satir_kur(const HamSiparis& h, const core::Zaman& simdi);

// "Hazırlanıyor" siparişlerinden en küçük numaralı LISTE_SINIRI tanesi, numara sırasıyla.
std::vector<HamSiparis> siparisleri_oku(data::Baglanti& con);

// Çip grupları; boş: grup kapalı. tarih "eski" ya da "yeni".
struct SiparisSuzgeci {
  std::optional<int> gun{}, ucret{}, cikis{};
  std::optional<std::string> tarih{};
  bool operator==(const SiparisSuzgeci&) const = default;
};
// Arama ya da gün, ücret, çıkış çipi açık mı (tarih sırası sayılmaz).
bool suzgec_acik(std::string_view arama, const SiparisSuzgeci& f);
bool satir_uyar(const SiparisSatiri& s, std::string_view arama, const SiparisSuzgeci& f);
// Aramaya ve çiplere uyanlar, kartların sırasıyla (tarih çipi açıksa bekleme gününe göre, kararlı).
std::vector<const SiparisSatiri*> kart_sirasi(const std::vector<SiparisSatiri>& satirlar, std::string_view arama,
                                              const SiparisSuzgeci& f);

// Bütün satırlar üzerinden çip sayıları: (grup, değer) → sayı.
std::map<std::pair<std::string, std::string>, int> cip_sayilari(const std::vector<SiparisSatiri>& satirlar);

// Kartın görünen içeriği (kart, satır kaydından). Kenar: 3 günden uyarı, 7 günden tehlike.
enum class Kenar { Olagan, Uyari, Tehlike };
Kenar kenar_seviyesi(std::optional<int> gun);
struct KartIcerigi {
  std::string no, ad, tarih;
  std::optional<int> gun;
  Kenar kenar = Kenar::Olagan;
  std::string ucret;        // "ÜCRET ALINDI" / "ÜCRET ALINMADI" / "ÜCRET —"
  std::optional<int> ucret_d;
  std::string cikis;        // boş: çıkış rozeti yok
  std::optional<int> cikis_d;
  std::vector<std::string> kalemler;  // en çok iki satır, kesilmiş
  int fazla = 0;                       // ikinciden sonraki ürün sayısı
};
KartIcerigi kart_icerigi(const SiparisSatiri& s);
// Boşluk dizileri tek boşluk, kenarlar atılmış.
std::string tek_satir(std::string_view s);

// Ayrıntı paneli: seçilen sipariş veritabanından her seçimde yeniden okunur.
struct SiparisDetayi {
  std::optional<std::string> hasta_adi, telefon, depo, odeme, cikis, ekleyen, tarih, notlar;
  std::vector<std::pair<std::string, std::string>> kalemler;  // (ürün adı, miktar metni), saklandığı sırayla
};
// Sipariş yoksa boş.
std::optional<SiparisDetayi> detay_oku(data::Baglanti& con, std::int64_t id);
// Tek satır, en çok uzunluk karakter: kesilirse ilk uzunluk-1 karakter ve "…".
std::string kisa(std::optional<std::string_view> metin, std::size_t uzunluk = 34);
struct PanelMetni {
  std::string hasta, rno;
  std::optional<std::string> depo, notu;  // boş: rozet gizli
  std::string urunler;
};
PanelMetni panel_metni(std::int64_t id, const SiparisDetayi& d);

inline constexpr int KART_EN = 162;
inline constexpr int KART_BOY = 288;
// Tuval genişliğine sığan kart sütunu; tuval henüz yerleşmediyse (<=1) önceki sayı.
int kart_sutun_sayisi(int genislik, int onceki);

// Ok tuşu: sira kart sırası, sutun sütun sayısı, secili seçili kart. Satır değişince hedef satır
// kısaysa onun son kartına gidilir. Seçim yoksa ilk kart; gidilecek yer yoksa boş.
std::optional<std::string> kart_git(const std::vector<std::string>& sira, int sutun,
                                    const std::optional<std::string>& secili, int dr, int dc);

}  // namespace morvadelin::orders
