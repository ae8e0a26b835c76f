#pragma once
// Güncelleme sunucusuyla konuşan taraf, pencere takımı olmadan: denetim, paket indirme ve kurulum
// isteği. Denetimler ve güncelleme penceresi yalnızca bu arayüzü görür (testler sonuç verir).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace morvadelin::update {

// Sunucunun yanıtı olduğu gibi (surum, notlar, zorunlu, ozet, dosya_adi, boyut, indirme).
using Kunye = nlohmann::ordered_json;

// Denetimin durumu: "yeni", "guncel", "yok" ya da "hata"; künye yalnızca "yeni" ile.
struct DenetimSonucu {
  std::string durum;
  std::optional<Kunye> kunye;
};

// Kurulum isteğinin sonucu. Basladi: kurucu programın kapanışından sonra çalışacak; Baslatilamadi:
// paket değil (klasörü açıldı) ya da açılamadı; Dogrulanamadi: paket doğrulandığı andan beri
// değişmiş ya da imzası artık geçmiyor, silindi.
enum class Kurulum { Basladi, Baslatilamadi, Dogrulanamadi };

// Kapanıştan sonraki kurulum başarısız kaldıysa yeniden açılan programın söyleyeceği durum.
inline constexpr const char* NOT_KURULAMADI = "kurulamadi";        // kurucu sıfırdan farklı kodla bitti
inline constexpr const char* NOT_IZIN_YOK = "izin_yok";            // pkexec'te izin verilmedi
inline constexpr const char* NOT_DOGRULANAMADI = "dogrulanamadi";  // paket son anda tutmadı, silindi

// İlerleme: gelen bayt ve beklenen toplam (bilinmiyorsa 0). İndirme iş parçacığında çağrılır.
using IlerlemeFn = std::function<void(long long inen, long long toplam)>;

class GuncellemeIstemcisi {
 public:
  virtual ~GuncellemeIstemcisi() = default;
  // Ağ işi: arka plan iş parçacığında çağrılır. Yanıt nesne değilse ya da surum metin değilse atar.
  virtual DenetimSonucu denetle_ayrinti(bool gun_sinirla = false) = 0;
  // Yalnızca yeni sürümün künyesi; hatası geçer.
  std::optional<Kunye> sor(bool gun_sinirla = true) {
    auto s = denetle_ayrinti(gun_sinirla);
    if (s.durum == "yeni") return std::move(s.kunye);
    return std::nullopt;
  }
  // Paketi indirir ve doğrular; doğrulanmış paketin yolu ya da boş. Her durumda sonuçla döner.
  virtual std::optional<std::filesystem::path> indir(const Kunye& kunye, IlerlemeFn ilerleme = {}) = 0;
  // Olay döngüsünde: paket kurulacaksa (kapanıştan sonra) Basladi; paket değilse klasörünü açar.
  virtual Kurulum kur(const std::filesystem::path& yol) = 0;
  // Programın kendi kapanışından sonra: bekleyen kurulum varsa çalıştırır, sonucu ne olursa olsun
  // programı yeniden açar (yoksa hiçbir şey).
  virtual void bekleyen_kurulumu_calistir() {}
  // Önceki çalışmanın kurulumu başarısız kaldıysa onun durumu (NOT_*), bir kez: okununca silinir.
  virtual std::optional<std::string> kurulum_notu() { return std::nullopt; }
};

// "Boş değer": yok, null, false, 0, boş metin, boş liste ya da boş nesne.
bool bos_mu(const nlohmann::ordered_json* j);

// dosya_adi'nın son parçası (Windows yolu gibi okunur: son "/" ya da "\" sonrası, sürücü öneki
// atılmış); boş, "." ya da ".." ise boş.
std::string dosya_adi_parcasi(std::string_view dosya_adi);

}  // namespace morvadelin::update
