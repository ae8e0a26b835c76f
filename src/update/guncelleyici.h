#pragma once
// Güncelleme sunucusunun gerçek istemcisi (libcurl, yalnızca HTTPS, sertifika ve ana makine adı
// denetimi açık). Yalnızca .deb paketi indirilir, o da programın yayıncı anahtarı varsa: paket
// 256 KiB'lik parçalarla ".iniyor" geçici dosyasına akarken SHA-256 özeti hesaplanır; özet tutmazsa
// ya da paketin kendi imzası doğrulanamazsa dosya silinir. İndirme klasörü kullanıcının önbellek
// klasörüdür: veritabanının yanı (belki ortak klasör) paket yeri değildir.
// Kurulum istenince yalnızca kaydedilir: programın kendi kapanışından (ve onun yedeğinden) sonra
// pkexec ile apt-get çalışır, ardından program kendini yeniden açar.
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/ayar.h"
#include "platform/sistem.h"
#include "update/istemci.h"

namespace morvadelin::update {

inline constexpr int GUNCELLEME_ZAMAN_ASIMI = 15;
// Bu kadar saniye hiç bayt gelmezse indirme bırakılır.
inline constexpr int GUNCELLEME_INDIRME_ASIMI = 30;
inline constexpr long long PARCA = 262144;

// Derlemenin verdiği yerleşik sunucu adresi (boşsa yerleşik adres yok).
std::string yerlesik_adres();

// Kurucunun bitişi: çıkış kodu (başlatılamadıysa -1) ve standart hatası (pkexec izin alamayınca
// nedenini oraya yazar).
using KurucuSonucu = platform::CalismaSonucu;

// Paket dosyasının kendi adı ve sürümü (control alanları).
struct PaketKimligi {
  std::string ad, surum;
  bool operator==(const PaketKimligi&) const = default;
};

// Kurucunun nasıl bittiği: yönetici izninin dört sonucu ayrı ayrı.
enum class KurucuBitisi {
  Tamam,        // izin verildi, apt-get 0 ile bitti
  Iptal,        // yönetici parolası penceresi kapatıldı (pkexec 126)
  Reddedildi,   // izin verilmedi: parola tutmadı ya da hesabın yetkisi yok
  AraciYok,     // izni soracak kimse yok: oturumda polkit aracısı (ya da polkit) çalışmıyor
  Basarisiz,    // izin alındı ama kurucu başarısız, ya da pkexec başlatılamadı
};
KurucuBitisi kurucu_bitisi(const KurucuSonucu& s);

// Kurulacak paketin adı: indirilen paket bu adı taşımalı, kurulumdan sonra bu adın sürümüne bakılır.
inline constexpr const char* PAKET_ADI = "morvadelin";

// Dışarıya giden adımlar: her biri testte sahtesiyle değiştirilir; boş olan gerçeğini kullanır.
struct GuncelleyiciAyari {
  std::string program_surumu;                            // boşsa core::VERSIYON
  std::optional<std::string> varsayilan_adres;           // yoksa yerlesik_adres()
  std::filesystem::path klasor;                          // boşsa guncelleme_klasoru() (ilk kullanımda)
  std::function<core::Sozluk()> ayar_yukle;              // boşsa core::ayar_yukle
  std::function<bool(const core::Sozluk&)> ayar_kaydet;  // boşsa core::ayar_kaydet
  std::function<std::string()> bugun;                    // yerel tarih "%Y-%m-%d"
  std::string ca_dosyasi;                                // boşsa sistemin sertifika deposu
  int denetim_asimi = GUNCELLEME_ZAMAN_ASIMI;
  int indirme_asimi = GUNCELLEME_INDIRME_ASIMI;
  // Paketin kendi imzası (debsig-verify, programla kurulan anahtar ve ilkeyle).
  std::function<bool(const std::filesystem::path&)> imza_dogrula;
  // Program yayıncı anahtarıyla mı derlenmiş (boşsa imza_klasoru_var_mi()).
  std::function<bool()> anahtar_var;
  // Kurucunun argüman dizisi, kabuksuz, kendi oturumunda (uçbirimi yok: pkexec parolayı programı
  // başlatan uçbirimde sormaz): çıkış kodu ve standart hatası. Boşsa sistem tablosunun
  // program_calistir'ı.
  std::function<KurucuSonucu(const std::vector<std::string>&)> calistir;
  // İndirilen paketin adı ve sürümü (dpkg-deb); okunamazsa boş.
  std::function<std::optional<PaketKimligi>(const std::filesystem::path&)> paket_kimligi;
  // Kurulu paketin sürümü (dpkg-query, PAKET_ADI); kurulu değilse ya da okunamazsa boş.
  std::function<std::optional<std::string>()> kurulu_surum;
  // Programın kendi dosyasını yeniden çalıştırır (sistem tablosunun yerine_calistir'ı); dönerse
  // başaramamıştır.
  std::function<void()> yeniden_baslat;
};

// pkexec'in izin alınamadığında verdiği çıkış kodları: pencere kapatıldı; yetki yok ya da sorulamadı
// (hangisi olduğunu standart hatası söyler).
inline constexpr int PKEXEC_IPTAL = 126;
inline constexpr int PKEXEC_YETKISIZ = 127;

// Paketlerin indirildiği klasör: $XDG_CACHE_HOME/morvadelin/guncelleme (yoksa ~/.cache/...).
std::filesystem::path guncelleme_klasoru();
// Program klasöründe yayıncının anahtarı ve ilkesi var mı (imza/policies altında bir kimlik).
bool imza_klasoru_var_mi();

// Kapanıştan sonra çalışacak kurucunun argüman dizisi.
std::vector<std::string> kurucu_argumanlari(const std::filesystem::path& paket);

class Guncelleyici final : public GuncellemeIstemcisi {
 public:
  explicit Guncelleyici(GuncelleyiciAyari ayar = {});

  // Ayardaki guncelleme_sunucu (boşsa yerleşik adres), iki ucundaki boşluk atılmış; boşsa sunucu
  // yok. Ayar metin değilse atar.
  std::string guncelleme_sunucu_adresi() const;

  DenetimSonucu denetle_ayrinti(bool gun_sinirla = false) override;
  std::optional<std::filesystem::path> indir(const Kunye& kunye, IlerlemeFn ilerleme = {}) override;
  Kurulum kur(const std::filesystem::path& yol) override;
  IndirmeHatasi son_indirme_hatasi() const override;
  std::string son_indirme_ayrintisi() const override;
  bool kurabilir_mi() const override { return ayar_.anahtar_var(); }
  bool kuramaz_ilk_kez(const std::string& surum) override;
  void bekleyen_kurulumu_calistir(const KurulumEkrani& ekran = {}) override;
  std::optional<KurulumNotu> kurulum_notu() override;

  std::optional<std::filesystem::path> bekleyen_kurulum() const;
  std::filesystem::path klasor() const;

 private:
  // Dosyanın şimdiki özeti doğrulandığı andakiyle aynı ve imzası geçerli mi.
  bool hala_dogru(const std::filesystem::path& yol);
  // Doğrulaması bozulan paket silinir ve unutulur.
  void reddet(const std::filesystem::path& yol);
  void not_yaz(const KurulumNotu& n);
  std::filesystem::path not_dosyasi() const { return klasor() / "kurulum_sonucu"; }

  GuncelleyiciAyari ayar_;
  mutable std::mutex kilit_;
  // İndirilip doğrulanmış paketlerin özetleri ve sürümleri.
  struct Dogrulanan {
    std::string ozet, surum;
  };
  std::map<std::filesystem::path, Dogrulanan> dogrulanan_;
  std::optional<std::filesystem::path> bekleyen_;
  // Aynı geçici dosyaya iki indirme aynı anda yazmasın: indirmeler sırayla.
  std::mutex indirme_kilidi_;
  // Her indirme bir numara alır; yenisi başlayınca eskisi (durmuş bağlantı) hemen bırakır.
  std::atomic<unsigned> indirme_no_{0};
};

// Dosyanın SHA-256 özeti, küçük harf onaltılık; okunamazsa boş.
std::string dosya_ozeti(const std::filesystem::path& yol);

}  // namespace morvadelin::update
