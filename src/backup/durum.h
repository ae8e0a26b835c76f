#pragma once
// Otomatik yedeğin bu bilgisayardaki kaydı (veri klasöründe oto_yedek_durum.json): ilk çalışmanın
// günü, son iyi kopyanın günü ve saati, bütün hedeflere yazılan son gün, son çalışmanın hataları ve
// gecikme uyarısının son günü. Anahtarlar kayda ilk girdikleri sırada kalır; dosya tek satır
// (", " ve ": "), ASCII dışı harfler olduğu gibi. Okuyucular kilit tutmaz: yazma ".tmp" üzerinden
// tek adımda yerine konur, okuyan ya bütün eskiyi ya bütün yeniyi görür.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/zaman.h"

namespace morvadelin::backup {

inline constexpr std::string_view OTO_YEDEK_DURUM = "oto_yedek_durum.json";
// Bu kadar gün bütün hedeflere yazılamayınca günde bir uyarı.
inline constexpr int OTO_YEDEK_UYARI_GUN = 3;
// Son elle ya da otomatik yedeğin damgası ("%Y-%m-%d_%H%M"), veri klasöründe.
inline constexpr std::string_view SON_YEDEK_ISARETI = "db_yedek_son.txt";

using Durum = nlohmann::ordered_json;

std::filesystem::path oto_yedek_durum_yolu();

// Kayıt; dosya yoksa, okunamazsa, JSON değilse ya da nesne değilse boş nesne. Her çağrıda diskten.
Durum oto_yedek_durum();
// Bütün kaydı yazar; yazılamazsa "oto_yedek" bölümüne "Durum dosyası yazılamadı" yazar, eski dosya
// yerinde kalır. Hiç atmaz.
void oto_yedek_durum_yaz(const Durum& d);
// Kaydın son_gun'ü bugün mü (yerel saat).
bool oto_yedek_bugun_alindi();

// Ekrandaki tek satır: "bugün 10:42 ✓", "14.03.2025 09:30 (bazı hedeflere yazılamadı)"; hiç
// alınmamışsa veritabanının nerede durduğuna göre bir açıklama.
std::string oto_yedek_ozet();
std::string oto_yedek_ozet(const Durum& d, const core::Zaman& simdi, bool ag_uzerinde);

// Gecikme uyarısı gerekiyorsa kaç gündür ve balonun alt yazısı (ilk hatanın ilk 120 karakteri;
// hata yoksa boş). Gerekmiyorsa boş: başvuru günü okunamıyor, gün sayısı eşiğin altında ya da
// bugün zaten uyarıldı.
struct Gecikme {
  int gecen = 0;
  std::string alt;
};
std::optional<Gecikme> oto_yedek_gecikme(const Durum& d, const core::Zaman& simdi);

// Kaydın bir anahtarının metni: yoksa ya da null ise boş, metin değilse JSON yazımı.
std::string durum_metni(const Durum& d, std::string_view anahtar);

// Son yedek işaretini yazar (hata yutulur).
void son_yedek_isaretle(const std::string& damga);

}  // namespace morvadelin::backup
