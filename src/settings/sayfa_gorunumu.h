#pragma once
// Ayarlar sayfasının ekransız gösterim kuralları: saklanan ayarlardan kutuların ilk metinleri ve
// işaretleri, adla açılan sekmenin sırası, kaydedilecek yazıcı, deneme baskısının biçimi,
// tekerleğin adımı ve destek dosyasının ekran ölçeği. Sayfanın pencere öğeleri bunları çağırır.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ayar.h"

namespace morvadelin::settings {

// Defterin sekmeleri, sırasıyla.
inline constexpr std::array<std::string_view, 7> SEKME_ADLARI = {"Eczane", "Personel", "Uyarılar", "Askı Yerleri",
                                                                 "Yazıcı", "Sürüm",    "Ortak Klasör"};
// Adı verilen sekmeyi göstermek için defter sırasıyla kaç sekme kurulmuş olmalı. Sekmenin adı
// ya da kabuğun "aski_yerleri" anahtarı; bilinmeyen ad boş.
std::optional<std::size_t> kurulacak_sekme(std::string_view ad);

// Eczane sekmesinin alanındaki metin: ayar yoksa varsayılan, yanlış değer (false, 0, boş) boş
// metin, metin olduğu gibi, öteki değer JSON yazımıyla.
std::string alan_metni(const core::Sozluk& ayarlar, const std::string& anahtar, std::string_view varsayilan = {});
// Süre kutusunun ve saatin metni: ayar yoksa varsayılan, metin olduğu gibi, öteki değer (yanlış
// olsa da) JSON yazımıyla.
std::string ayar_metni(const core::Sozluk& ayarlar, const std::string& anahtar, std::string_view varsayilan);
// İşaret kutusunun ilk hâli: ayar yoksa varsayılan, varsa doğru mu.
bool isaret_ayari(const core::Sozluk& ayarlar, const std::string& anahtar, bool varsayilan = false);
// Metin ayarı (yazıcı adı, ikinci yedek klasörü): metinse kendisi, değilse boş.
std::string metin_ayari(const core::Sozluk& ayarlar, const std::string& anahtar);
// Baskı biçimi: "baski_tercihi" kırpılmış; yoksa, metin değilse ya da boşsa "termal".
std::string baski_bicimi(const core::Sozluk& ayarlar);
// Saklanan personel listesi ("kullanicilar"); yoksa boş JSON.
nlohmann::ordered_json saklanan_personel(const core::Sozluk& ayarlar);

// Kaydedilecek yazıcı. Liste işçiden gelmeden kullanıcı bir şey seçmemiştir: saklanan olduğu
// gibi kalır. Gelince listenin seçili satırı (Tk'nin "curselection" sıraları); seçim yoksa ya da
// sıra listede değilse boş (sistemin varsayılan yazıcısı).
std::string kaydedilecek_yazici(bool liste_okunuyor, std::string_view saklanan, const std::vector<std::string>& secim,
                                const std::vector<std::string>& yazicilar);

// Deneme baskısının biçimi: etiket yazıcısına etiket; fişte düz yazı işaretliyse düz yazı,
// değilse görüntü olarak basılan fiş.
enum class DenemeBicimi { Etiket, DuzFis, GoruntuFis };
DenemeBicimi deneme_bicimi(std::string_view baski, bool duz_yazi);

// Kayan sekmede tekerleğin bir olaylık adımı: içerik (kaydırma bölgesi "x0 y0 x1 y1"in alt
// kenarı) tuvalden uzunsa dönüşün yönüne göre bir birim (yukarı -1, aşağı +1); sığıyorsa ya da
// bölge okunamazsa 0. Dönüşün büyüklüğü değil yönü sayılır.
int tekerlek_adimi(std::string_view kaydirma_bolgesi, int tuval_yuksekligi, long long donus);

// Ekranın çözünürlüğü (dpi): X'in Xft.dpi değeri; yoksa ekranın piksel ve milimetre
// genişliğinden; o da bilinmiyorsa 96.
double ekran_dpi(std::optional<double> xft_dpi, double mm_genislik, int piksel_genislik);
// Destek dosyasının "Ekran ölçeği" satırı: 96 dpi'ye göre tam sayı yüzde ("125%").
std::string olcek_metni(double dpi);

}  // namespace morvadelin::settings
