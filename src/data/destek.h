#pragma once
// Destek dosyası: masaüstüne tek bir ZIP (bilgi.txt ve günlüğün iki kuşağı). İçine yazılan her
// metinde uzun rakam dizileri "#" ile örtülür: kimlik ve telefon numaraları eczaneden çıkmasın.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvadelin::data {

// Değeri bilgi.txt'de açıkça yazılan ayarlar; diğerleri yalnızca "(dolu)" ya da "(boş)".
inline constexpr std::string_view DESTEK_ACIK_AYARLAR[] = {
    "baski_tercihi", "fis_duz_yazi",  "yedek_aksam_hatirlat", "yedek_saati",
    "kapanis_saati", "nobetci_eczane", "wa_ilac_gizle",       "sure_balon",
    "sure_soyisim",  "azami_balon",    "guncelleme_son_bakis"};

// Örtme: 10 ya da daha çok ardışık rakam (Unicode ondalık rakam sınıfı) ve boşluk, tire, nokta ya
// da parantezle birleşmiş, toplamı 10 rakamı bulan rakam grupları ("0 (505) 000 11 22") rakam
// rakam "#" olur. Tarih ("2026-05-13", "13.05.2026") ve saat ("14:30") grupları birleştirmez.
// Uzunluk ve rakam dışı her karakter korunur.
std::string destek_maskele(std::string_view metin);

// Kullanıcının masaüstü klasörü.
std::filesystem::path masaustu();

using EkBilgi = std::vector<std::pair<std::string, std::string>>;

// bilgi.txt'nin metni (örtülmemiş hâli; testler ve dosya için).
std::string destek_bilgi_metni(const EkBilgi& ek_bilgi = {});

// "Morvadelin_destek_<%Y-%m-%d_%H%M>.zip" dosyasını `hedef_klasor`e (boşsa masaüstüne) yazar ve
// tam yolunu döndürür. Önce ".yaziliyor" adına yazılır; klasör oluşturulamaz, arşiv yazılamaz ya
// da yerine konamazsa geçici dosya silinir ve hata atılır.
std::filesystem::path destek_dosyasi_olustur(const std::filesystem::path& hedef_klasor = {},
                                             const EkBilgi& ek_bilgi = {});

}  // namespace morvadelin::data
