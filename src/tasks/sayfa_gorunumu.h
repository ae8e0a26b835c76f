#pragma once
// Notlar ve görevler sayfasının yüklü listelerden ne göstereceği, ekransız: sekmede görünen kayıtlar,
// seçili kaydın bulunması, havuzun kart imzası, ayrıntı bölmesinin içeriği, boş sekmenin ve arama
// kutusunun yazıları, ok tuşunun yönü; bir de eylem düğmelerinin hangi durumda ne diyerek durduğu.
// Sayfa bunları çağırır, öğeleri kendisi kurar.
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tasks/kurallar.h"
#include "tasks/sayfa_kurallari.h"

namespace morvadelin::tasks {

// Sekmede görünen bir kayıt: tür ("not", "gorev", "cop") ve listedeki yeri (canlı kayıt ya da çöp).
struct Gorunen {
  std::string tur;
  const Kayit* kayit = nullptr;
  const CopKaydi* cop = nullptr;
};
// Etkin sekmenin arama ve çiplere uyan kayıtları, listedeki sırayla.
std::vector<Gorunen> gorunenler(const Kayitlar& k, std::string_view sekme, std::string_view arama, const Filtre& f,
                                std::chrono::year_month_day bugun);

// Seçili kayıt: canlı not ya da görev, ya da çöp kaydı; yüklü listelerde yoksa ikisi de boş.
struct SeciliKayit {
  const Kayit* kayit = nullptr;
  const CopKaydi* cop = nullptr;
};
SeciliKayit secili_kayit(const Kayitlar& k, const std::optional<KartAnahtari>& secili);

// Havuzun kart imzası: kaydın bütün değerlerinin özeti; görevde bugünün işareti ve tekrar metni,
// notta hatırlatmanın geçip geçmediği de (kayıt aynı kalsa da kart yeniden kurulsun). Kaydın kopyası
// tutulmaz: 285k'lık eczanenin 855 notunda ızgaranın kopyaları ~1,3 MB'tı.
struct KartImzasi {
  std::uint64_t kayit = 0;
  bool cop = false;
  bool yapildi = false;
  std::string etiket;
  std::optional<bool> gecti;
  bool operator==(const KartImzasi&) const = default;
};
// Görünen kaydın kart anahtarı: türü ve kimliği (notun ve görevin id'si, çöpte kaydın anahtarı).
KartAnahtari kart_anahtari(const Gorunen& o);
// Görünen kaydın kart anahtarı ve imzası; yapildi bugün işaretli görevlerin kimlikleri. ozet verilmişse
// kaydın özeti odur (kayit_ozeti'yle aynı, işçide hesaplanmış).
std::pair<KartAnahtari, KartImzasi> kart_imzasi(const Gorunen& o, const std::set<std::int64_t>& yapildi,
                                                YerelAn simdi, std::optional<std::uint64_t> ozet = std::nullopt);

// Ayrıntı bölmesinin içeriği; renkler o anki temadan. Aynı içerik yeniden gelince bölmeye dokunulmaz.
struct Rozet {
  std::string metin, deger, renk;
  bool operator==(const Rozet&) const = default;
};
struct DetayIcerigi {
  std::string tur, baslik, baslik_renk, sag, orta, metin;
  std::vector<Rozet> rozetler;
  bool operator==(const DetayIcerigi&) const = default;
};
// tur seçili anahtarın türü; kayıt bulunmadıysa boş.
std::optional<DetayIcerigi> detay_icerigi(std::string_view tur, const SeciliKayit& s,
                                          const std::set<std::int64_t>& yapildi, YerelAn simdi);

// Kart alanında kayıt yokken görünen yazı.
std::string_view bos_sekme_yazisi(std::string_view sekme, bool suzgec_acik);
// Arama kutusunun ipucu; bilinmeyen sekmede boş.
std::optional<std::string_view> arama_ipucu(std::string_view sekme);
// Sekme düğmesinin yazısı: etiket, iki boşluk, kayıt sayısı.
std::string sekme_yazisi(std::string_view etiket, std::size_t sayi);
// Ok tuşunun satır ve sütun adımı; başka tuşta (0, 0).
std::pair<int, int> ok_yonu(std::string_view keysym);

// --- eylem engelleri ---
// Eylemi durduran uyarı kutusu; başlığı boşsa eylem sessizce yapılmaz.
struct Engel {
  std::string baslik, metin, simge;
  bool sessiz() const { return baslik.empty(); }
  bool operator==(const Engel&) const = default;
};
enum class Eylem { Tamamla, Duzenle, Sil, CopIslemi };
// Eylemin baktığı durum: etkin sekme, seçili anahtarın türü (seçim yoksa boş), seçili kaydın yüklü
// listelerde bulunup bulunmadığı, yönetici girişi ve çöpün açık olması.
struct EylemDurumu {
  std::string sekme, secim_turu;
  SeciliKayit secili;
  bool yonetici = false;
  bool cop_acik = false;
};
// Eylemi durduran şey; eylem yapılabilirse boş.
std::optional<Engel> eylem_engeli(Eylem e, const EylemDurumu& d);

// "Çöpü Boşalt": yetkinin götürebildiği kayıtlar (çöp kapalıyken yalnız notlar) ve kalanların sayısı;
// boş çöp ya da gidecek kaydı olmayan çöp uyarıyla durur.
struct CopBosaltma {
  std::vector<CopKaydi> gidecek;
  std::size_t kalan = 0;
  std::optional<Engel> engel;
};
CopBosaltma copu_bosaltma(const std::vector<CopKaydi>& cop, bool cop_acik);

}  // namespace morvadelin::tasks
