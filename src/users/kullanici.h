#pragma once
// Personel hesapları: paylaşılan "kullanicilar" listesi (okuması core/kullanicilar.h'de), şifre
// özetleri, ada göre arama, kurulumun yapılıp yapılmadığı ve açılıştaki üç yollu karar.
// Listeyi yazan iki yer var (ilk kurulum, ayarların personel sekmesi); kayıt kuralları burada
// tek yerde durur ki ikisi aynı biçimi yazsın.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/kullanicilar.h"

namespace morvadelin::users {

using core::Kullanici;

// Bölüm hakları, personel sekmesindeki işaret kutularının sırası ve yazısıyla. Ayarlar penceresinin
// anahtarı yok: yalnızca yöneticiye açık.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 6> YETKILER = {{
    {"aski", "Askı Sistemi"},
    {"siparis", "Siparişler"},
    {"rehber", "Hasta Rehberi"},
    {"katalog", "Ürün Kataloğu"},
    {"gorevler", "Notlar ve Görevler"},
    {"yedek", "Veritabanı Yedek"},
}};

inline constexpr int SIFRE_TEKRAR = 200000;

// PBKDF2-HMAC-SHA256, 200.000 tur, 32 bayt. Tuz olarak saklanan 32 karakterlik onaltılık metnin
// kendi baytları girer (arkasındaki 16 rastgele bayt değil): eski kayıtlar böyle üretildi.
// Boş tuz yerine yeni bir tuz çekilir. Dönen: (tuz, 64 küçük onaltılık karakterlik özet).
std::pair<std::string, std::string> sifre_hash(std::string_view sifre, std::string_view tuz = {});

// PBKDF2-HMAC-SHA256'nın ilk 32 baytı; sifre_hash bununla hesaplar.
std::array<unsigned char, 32> pbkdf2_sha256(std::string_view sifre, std::string_view tuz, int tekrar);

// Yazılan şifre kaydınkiyle aynı mı (sabit sürede karşılaştırma). Tuzu ya da özeti olmayan kayıt
// hiçbir şifreyle doğrulanmaz.
bool sifre_dogru(std::string_view sifre, std::string_view tuz, std::string_view beklenen);

// 16 rastgele bayt, 32 küçük onaltılık karakter olarak (işletim sisteminin güvenli kaynağından).
std::string yeni_tuz();

// Giriş adı norm anahtarıyla eşleşen ilk kayıt (liste saklandığı sırayla taranır).
std::optional<Kullanici> kullanici_bul(std::string_view kullanici_adi);
std::optional<Kullanici> kullanici_bul(const std::vector<Kullanici>& liste, std::string_view kullanici_adi);

// En az bir kayıt yönetici mi.
bool kurulum_yapildi_mi();

// Açılış kararı: "tamam" (giriş), "yok" (kurulum sihirbazı) ya da "ulasilamadi" (ana bilgisayara
// ulaşılamıyor). Paylaşılan tablo taze okunur; okunamazsa kurulum yapılmamış sayılmaz: yavaş bir
// ağdaki terminal yeni kurulum sanılıp sihirbaza düşmesin.
std::string kurulum_durumu();

// Bilgisayarın adı (COMPUTERNAME, yoksa ağ adı), kenar boşluksuz, en çok 60 karakter; yoksa "".
std::string makine_adi();

// Saklanan biçim: "kullanici", "ad", "tuz", "sifre_hash", "yonetici", "yetkiler" bu sırayla;
// kaydın bilinmeyen öteki alanları arkalarında korunur.
nlohmann::ordered_json kullanici_kaydi(const Kullanici& k);

// Listeyi paylaşılan ayara yazar: yalnızca "kullanicilar" anahtarı gider, öteki ayarlar geri
// yazılmaz. ayar_kaydet'in sonucu.
bool kullanicilar_kaydet(const std::vector<Kullanici>& liste);

// Yazma kuralları. Yetkiler hep YETKILER sırasıyla.
// İlk kurulumun tek yöneticisi: bütün haklar.
Kullanici kurulum_yoneticisi(std::string kullanici, std::string ad, std::string_view sifre);
// Personel sekmesinden eklenen: yönetici değil, "yedek" dışındaki beş hak.
Kullanici yeni_personel(std::string kullanici, std::string ad, std::string_view sifre);
// Hakları kaydetmek: yöneticiye altı hak, ötekine yalnızca işaretlenenler.
void yetkileri_ata(Kullanici& k, bool yonetici, const std::vector<std::string>& isaretli);
// Şifre değişince tuz da yenilenir.
void sifre_degistir(Kullanici& k, std::string_view yeni_sifre);

}  // namespace morvadelin::users
