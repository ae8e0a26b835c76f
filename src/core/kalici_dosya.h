#pragma once
// Programın kendi yazdığı dosyalar elektrik kesintisinden sağ çıksın: içerik geçici ada yazılır,
// diske indirilir (fsync), tek adımda yerine konur ve klasörü de diske indirilir. Kesinti ya eski
// dosyayı ya yenisini bırakır; yarım, boş ya da adı kaybolmuş bir dosya asla.
#include <filesystem>
#include <string_view>

namespace morvadelin::core {

// `icerik`i `hedef`e yazar (geçici ad core::gecici_yol); her hatada geçici dosya silinir, hedef
// dokunulmadan kalır ve hata (std::system_error) çağırana gider.
void kalici_yaz(const std::filesystem::path& hedef, std::string_view icerik);
// `kaynak`ı bayt bayt aynı kuralla `hedef`e kopyalar.
void kalici_kopyala(const std::filesystem::path& kaynak, const std::filesystem::path& hedef);
// Yazılmış geçici dosyayı diske indirir, `hedef`in yerine koyar ve klasörünü indirir. Hata atar;
// geçici dosyayı silmek çağıranındır.
void kalici_yerine_koy(const std::filesystem::path& gecici, const std::filesystem::path& hedef);
// Adı değiştirir ve klasörünü diske indirir: kesintiden sonra dosya ya eski ya yeni adıyla durur.
void kalici_ad_degistir(const std::filesystem::path& eski, const std::filesystem::path& yeni);
// Dosyayı siler ve klasörünü indirir: silinen geri gelmez (örneğin eski bir günlük yeni dosyaya
// geri sarılmasın). Dosya zaten yoksa false; başka her hata atar.
bool kalici_sil(const std::filesystem::path& dosya);
// Dosyayı (içeriğini) ve klasörü (ad değişikliklerini) diske indirir; hata atar.
void dosyayi_indir(const std::filesystem::path& dosya);
void klasoru_indir(const std::filesystem::path& klasor);

}  // namespace morvadelin::core
