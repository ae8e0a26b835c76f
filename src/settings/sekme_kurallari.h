#pragma once
// Askı Yerleri, Sürüm ve Ortak Klasör sekmelerinin ve ayar özetinin ekransız kuralları: diş sayısının
// okunması ve uygulanması, yer özeti, sürüm raporu ve geçmiş kutusu, ağ adreslerinin sırası, ortak
// klasör yolunun temizlenmesi. Sayfanın pencere öğeleri bunları çağırır.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sema_gunlugu.h"

namespace morvadelin::settings {

inline constexpr int EN_COK_DIS = 300;

// Kutudaki metin tam sayıysa (çevre boşluk ve bir işaret olabilir) 0..300'e kırpılmış hâli;
// değilse (boş, harf, kesir) boş: "Uygula" hiçbir şey yapmaz.
std::optional<int> dis_hedefi(std::string_view metin);

struct DisSonucu {
  enum class Durum { Tamam, Dolu, Hata };
  Durum durum = Durum::Tamam;
  std::vector<std::string> dolu;  // silinecekler arasındaki dolu dişler, diş sırasıyla
  std::string hata;
};

// Numaralı diş sayısını hedefe getirir. Doluluk denetimi ve yazma tek bağlantıda, tek
// "BEGIN IMMEDIATE" işleminde: başka terminal arada silinecek dişe poşet asamaz; doluluk
// okunamazsa hiçbir şey silinmez (Hata). Büyürken N+1..hedef etiketleri eklenir (var olan
// atlanır); küçülürken ilk `hedef` dişten sonrakiler, hiçbiri dolu değilse, silinir.
DisSonucu dis_uygula(int hedef);

// "Dolu diş var" kutusunun metni.
std::string dolu_dis_metni(const std::vector<std::string>& dolu);

// "N diş  ·  D dolu  ·  B boş", özel yer varsa "   |   K özel yer".
std::string yer_ozeti(int dis, int dolu, int ozel);

// Sürüm raporunun yedi satırı (son satırdan sonra satır sonu yok).
struct SurumBilgisi {
  std::string program;
  int sema = -1;
  std::string boyut;     // "12.3 MB" ya da "—"
  std::string son_yedek;
  std::string oto_yedek;
  std::size_t hedef_sayisi = 1;
  std::string veri_klasoru;
};
std::string surum_raporu(const SurumBilgisi& b);
inline constexpr std::string_view SEMA_UYARISI =
    "⚠️ Veritabanı şeması bu programla uyuşmuyor. Programı kapatıp yeniden açın; düzelmezse destek hattını arayın.";

// Veritabanının şema sürümü: dosya yoksa ya da açılamaz/okunamazsa -1 (bakmak için veritabanı
// oluşturulmaz: bağlı olmayan paylaşımın boş klasöründe dosya bırakılmasın).
int sema_surumu_oku(const std::filesystem::path& db);
// Dosyanın boyu "{:.1f} MB"; okunamazsa "—".
std::string db_boyutu(const std::filesystem::path& db);
// "db_yedek_son.txt"nin içeriği kırpılmış, "_" iki boşluk; okunamazsa "— hiç alınmamış —".
std::string son_yedek_metni(const std::filesystem::path& isaret);

// Geçmiş kutusunun metni: göç satırları (en yeni önce) ve günlüğün son satırları.
std::string gecmis_metni(const std::vector<data::SemaGunlukSatiri>& satirlar,
                         const std::vector<std::string>& gunluk);

// Ortak klasör sekmesinin adres satırları: bilgisayar adlı biçimler önce (adres "/" ile bölününce
// üçüncü parça bilgisayardır), sonra adreslerin kendileri; hiçbiri iki kez değil.
std::vector<std::string> adres_satirlari(const std::vector<std::string>& adresler, std::string_view makine);
// Adres okunamayınca tek satır: "//IP/<paylaşım-adı>/<veri klasörünün adı>".
inline constexpr std::string_view YER_TUTUCU_IP = "192.168.1.x";
std::string yedek_adres(const std::vector<std::string>& ipler, const std::filesystem::path& veri_klasoru);
// Adres bulunamayınca ipucu: paylaşım varsa IP'yi elle yazdırır, yoksa tarife yollar.
std::string adres_ipucu(bool paylasim_var, std::string_view tarif);

// Ayar özetinin adresleri: adres_satirlari'ndan yalnızca paylaşım kökü olanlar (iki parça:
// bilgisayar ve paylaşım); hiç yoksa hepsi.
std::vector<std::string> ozet_adresleri(const std::vector<std::string>& adresler, std::string_view makine);

// "Sına ve kaydet"in yolu: çevre boşluklar atılır, sondaki "/"ler kökten başka bir şey kaldıkça
// atılır ("/" kendisi kalır). Ters bölü Linux'ta adın parçasıdır, dokunulmaz.
std::string ortak_yol_temizle(std::string_view yol);

}  // namespace morvadelin::settings
