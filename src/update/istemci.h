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
// dosya bu programca indirilip doğrulanmadı; Dogrulanamadi: paket doğrulandığı andan beri
// değişmiş ya da imzası artık geçmiyor, silindi.
enum class Kurulum { Basladi, Baslatilamadi, Dogrulanamadi };

// Kapanıştan sonraki kurulum başarısız kaldıysa yeniden açılan programın söyleyeceği durum.
inline constexpr const char* NOT_KURULAMADI = "kurulamadi";        // kurucu sıfırdan farklı kodla bitti
inline constexpr const char* NOT_IZIN_YOK = "izin_yok";            // yönetici izni verilmedi (reddedildi)
inline constexpr const char* NOT_IPTAL = "iptal";                  // yönetici parolası penceresi kapatıldı
inline constexpr const char* NOT_ARACI_YOK = "araci_yok";          // izni soracak polkit aracısı yok
inline constexpr const char* NOT_SURUM_TUTMADI = "surum_tutmadi";  // kurucu bitti, kurulu sürüm sunulan değil
inline constexpr const char* NOT_DOGRULANAMADI = "dogrulanamadi";  // paket son anda tutmadı, silindi

// Yeniden açılan programın okuduğu kurulum notu: durum (NOT_*) ve söylenecek ayrıntılar.
struct KurulumNotu {
  std::string durum;
  std::string sunulan;  // kurulması istenen sürüm
  std::string kurulu;   // kurucudan sonra paket veritabanındaki sürüm; okunamadıysa boş
  std::string paket;    // indirilmiş paketin yolu (yönetici elle kurabilsin)
  int kod = 0;          // kurucunun çıkış kodu
  bool operator==(const KurulumNotu&) const = default;
};

// İndirmenin neden olmadığı: eczacıya söylenen kutu bunu adıyla anar.
enum class IndirmeHatasi {
  Yok,
  Genel,        // adı konamayan hata (günlükte ayrıntısı)
  PaketDegil,   // sunulan dosya .deb değil: hiç indirilmez
  AnahtarYok,   // program yayıncı anahtarı olmadan derlenmiş: hiçbir paket kurulamaz
  DiskDolu,     // indirme klasöründe yer yok (önceden ya da yazarken)
  Sertifika,    // sunucunun sertifikası doğrulanamadı
  Durdu,        // bağlantı açık ama veri gelmiyor
  Kesildi,      // bağlantı yarıda koptu
  Baglanamadi,  // sunucuya ulaşılamadı
  Sunucu,       // sunucu dosyayı vermedi (HTTP hatası)
  Ozet,         // inen dosyanın özeti künyedekini tutmadı
  Imza,         // paketin yayıncı imzası doğrulanamadı
  BaskaPaket,   // paketin adı ya da sürümü sunulanınki değil
};

// Kapanıştan sonraki kurulumun ekranı (ana pencere artık yok): kurucu çalışırken bekleme penceresi
// ve programın yeniden açılamadığını söyleyen kutu. Boş olanlar hiçbir şey göstermez.
struct KurulumEkrani {
  // is'i arka planda çalıştırır, bitene dek pencereyi gösterir, is'in sonucunu verir.
  std::function<int(const std::function<int()>& is)> bekle;
  // Program yeniden açılamadı; kuruldu: yeni sürüm kuruldu.
  std::function<void(bool kuruldu)> acilamadi;
};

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
  // Bu iş parçacığındaki son başarısız indirmenin nedeni (indir'in hemen ardından okunur).
  virtual IndirmeHatasi son_indirme_hatasi() const { return IndirmeHatasi::Genel; }
  // O nedenin eczacıya söylenecek ayrıntısı (BaskaPaket: paketin ve sununun adı, sürümü); yoksa boş.
  virtual std::string son_indirme_ayrintisi() const { return {}; }
  // Sunulan dosya bu kopyaca kurulabilir mi: kurulamazsa nedeni (PaketDegil, AnahtarYok), indir'in
  // sunucuya hiç gitmeden verdiği nedenle aynı. Pencere kurulamayan sunuyu "İndir ve Kur" ile
  // göstermez.
  IndirmeHatasi kurulamama_nedeni(const Kunye& kunye) const;
  // Bu kopya paket kurabilir mi: yayıncı anahtarıyla derlenmiş mi.
  virtual bool kurabilir_mi() const { return true; }
  // Kuramayan kopya, arka plan denetiminde bir sürümü yalnızca bir kez söyler: bu sürüm için ilk
  // kez soruluyorsa true ve kaydeder.
  virtual bool kuramaz_ilk_kez(const std::string& /*surum*/) { return true; }
  // Olay döngüsünde: doğrulanmış paket kurulacaksa (kapanıştan sonra) Basladi.
  virtual Kurulum kur(const std::filesystem::path& yol) = 0;
  // Programın kendi kapanışından sonra: bekleyen kurulum varsa çalıştırır, sonucu ne olursa olsun
  // programı yeniden açar (yoksa hiçbir şey).
  virtual void bekleyen_kurulumu_calistir(const KurulumEkrani& /*ekran*/ = {}) {}
  // Önceki çalışmanın kurulumu başarısız kaldıysa onun notu, bir kez: okununca silinir.
  virtual std::optional<KurulumNotu> kurulum_notu() { return std::nullopt; }
};

// "Boş değer": yok, null, false, 0, boş metin, boş liste ya da boş nesne.
bool bos_mu(const nlohmann::ordered_json* j);

// Künyenin dosya_adi'nın son parçası ".deb" ile mi bitiyor (harf büyüklüğüne bakılmaz).
bool deb_sunusu_mu(const Kunye& kunye);

// dosya_adi'nın son parçası (Windows yolu gibi okunur: son "/" ya da "\" sonrası, sürücü öneki
// atılmış); boş, "." ya da ".." ise boş.
std::string dosya_adi_parcasi(std::string_view dosya_adi);

}  // namespace morvadelin::update
