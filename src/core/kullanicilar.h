#pragma once
// Personel hesapları: paylaşılan "kullanicilar" ayarında, oluşturulma sırasıyla bir JSON dizisi.
// Burada yalnızca okuma var; yazanlar bütün sözlüğü ayar_yukle ile alıp ayar_kaydet ile yazar.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvadelin::core {

// Bir kullanıcı kaydı, saklandığı alan adlarıyla. Eksik ya da türü yanlış alan boş/false okunur.
struct Kullanici {
  std::string kullanici;             // giriş adı
  std::string ad;                    // görünen ad
  std::string tuz;                   // 32 küçük onaltılık karakter
  std::string sifre_hash;            // 64 küçük onaltılık karakter
  bool yonetici = false;             // yalnızca JSON true (ya da eski verideki 1)
  std::vector<std::string> yetkiler; // bölüm hakları
  nlohmann::ordered_json ham;        // saklandığı hâli (bilinmeyen alanlar kaybolmasın)
};

// Saklanan bir kaydı okur. "yonetici" yalnızca true ya da 1 ise yöneticidir: "false" ya da "0"
// gibi bir metin kimseyi yönetici yapmaz (hesaplar erişim hakkıdır).
Kullanici kullanici_oku(const nlohmann::ordered_json& kayit);

// ayar_yukle'nin "kullanicilar" dizisi, saklandığı sırayla; dizi değilse boş. Nesne olmayan
// öğeler kullanıcı kaydı değildir, atlanır.
std::vector<Kullanici> kullanicilar_yukle();

}  // namespace morvadelin::core
