#pragma once
// "Tümü" ve "Teslim Edilenler"in bu terminale özel dizini: geçmişin her poşetinin arama metni, çip
// değerleri ve kolonların sıralama anahtarları, programın kendi geçici veritabanında (sayfaları
// işletim sisteminin önbelleğinde ve geçici dosyada, süreçte değil; paylaşılan dosyaya dokunmaz).
// Görünüm yalnızca sıralı kimlikleri tutar, gösterdiği satırları kimlikle okur: on yıllık bir eczanede
// bütün satırları bellekte tutmak sekme başına yüz megabaytı aşıyordu. Paylaşılan dosyanın değişim
// kaydıyla güncel kalır: ilk eşitlemeden sonra yalnızca kaydın andığı poşetler yeniden okunur.
// Her çağrı kendi kilidini alır; işçilerde kullanılır (ana iş parçacığını bekletmesin).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/zaman.h"
#include "data/degisim_kaydi.h"
#include "data/sqlite.h"
#include "hold/aski_listesi.h"
#include "hold/kimlikler.h"

namespace morvadelin::hold {

class AskiDizini {
 public:
  // yol boşsa geçici veritabanı (süreçle biter); değilse bu terminalin dosyası: sonraki açılışta
  // kaldığı yerden eşitlenir, bozuk, eski biçimli ya da yarım kalmış dosya baştan kurulur.
  explicit AskiDizini(std::filesystem::path yol = {});

  // Paylaşılan dosyaya eşitler: ilk çağrıda ya da kayıt güvenilmezse baştan kurar, sonra yalnızca
  // değişen poşetleri yeniden okur. ortak'ta açık işlem varsa her şey onun içinde okunur; yoksa
  // kuruluş öbek öbek kısa işlemlerde (öteki terminallerin yazısı beklemesin), arada yazılanlar
  // değişim kaydından. Baştan kurulduysa true.
  bool esitle(data::Baglanti& ortak);
  // Son eşitleme dizini kurup tamamladı: sorular bütün poşetleri yanıtlar. Kuruluş sürerken ya da
  // dizin tutulamazken false (çağıran bellekteki okumaya döner); kilit almaz.
  bool hazir() const { return hazir_.load(); }
  // Bir eşitleme dizini baştan kuruyor: bitince hazır olur (bekleyen eşitleme kuruluşu bekler).
  bool kuruluyor() const { return kuruluyor_.load(); }
  // Sekme dizinden gösterilebilir: hazır ya da kuruluşu sürüyor (sorular kuruluşu bekler).
  bool kullanilir() const { return hazir() || kuruluyor(); }
  // Sekmenin ("tumu" ya da "teslim") bütün poşetleri s'nin sırasıyla. Eşitler onceki verilirse onun
  // sırasında (bellekteki kararlı sıralama gibi: başlığa tıklanınca önceki sıra eşitlerde kalır),
  // verilmezse kimlik (okuma) sırasında. Bekleme günleri simdi'ye göre.
  Kimlikler sira(std::string_view sekme, const Siralama& s, const core::Zaman& simdi, const Kimlikler& onceki = {});
  // Aramaya ve çiplere uyan poşetler, artan kimlikle (satir_uyar'ınkiler); süzgeç kapalıysa yok:
  // görünüm sırasını bir kez tutar, her tuşta yalnızca uyanları sorar.
  std::optional<std::vector<std::int64_t>> uyanlar(std::string_view sekme, const std::string& sorgu, const Suzgec& f,
                                                   const core::Zaman& simdi);
  // İkisi birlikte: uyanlar sira'nın sırasıyla.
  Kimlikler sirala(std::string_view sekme, const std::string& sorgu, const Suzgec& f, const Siralama& s,
                   const core::Zaman& simdi);
  // Sekmenin bütün poşetlerinin çip sayıları (cip_sayilari'nınkiler).
  CipSayilari cipler(std::string_view sekme, const core::Zaman& simdi);
  std::size_t sayi(std::string_view sekme);
  // Dizinin geçici veritabanının boyu (bayt).
  std::int64_t boyu();
  // Sınama için: kendi işlemleriyle kurulurken her okuma öbeğinin işlemi bittikten sonra çağrılır.
  void obek_sonrasi(std::function<void()> f) { obek_sonrasi_ = std::move(f); }

 private:
  // obek_islemleri: her okuma öbeği kendi işleminde (çağıranın işlemi yokken).
  void kur(data::Baglanti& ortak, bool obek_islemleri);
  void guncelle(data::Baglanti& ortak, const std::vector<std::int64_t>& idler);
  // Dosyayı açar; biçimi bu sürümünki değilse ya da okunamıyorsa silip boş kurar.
  void ac();
  // İzleyicinin yeri dizinle aynı işlemde saklanır (açık işlemin içinde çağrılır).
  void konumu_sakla();
  // is dizinin tek işleminde, izleyicinin yeriyle birlikte; atarsa geri alınır, dizin baştan kurulacaktır.
  void dizin_islemi(const std::function<void()>& is);

  std::filesystem::path yol_;
  std::int64_t saklanan_son_ = -1;

  std::mutex m_;
  data::Baglanti d_;
  data::DegisimIzleyici izleyici_;
  bool kurulu_ = false;
  std::atomic<bool> hazir_{false}, kuruluyor_{false};
  std::function<void()> obek_sonrasi_;
};

// sira'dakilerden uyan'da (artan kimlik) olanlar, sira'nın sırasıyla: sıra bir kez sorulur, her
// aramada yalnızca uyanlar.
Kimlikler sirada_uyanlar(const Kimlikler& sira, const std::vector<std::int64_t>& uyan);

// Geçmişi bu kadar poşetten büyük olan dosyada "Tümü" ve "Teslim Edilenler" dizinden gösterilir:
// altında bütün satırlar bellekte bir megabayt kadardır, dizinin kuruluşu ve dosyası değmez. 10k
// poşette bellekteki okumanın son boyaması yalın tablonunkiyle başa baştı (48,9 / 47,7 ms); dizinin
// kuruluşu orada ~0,2 s, dosyası ~5 MB.
inline constexpr std::size_t DIZIN_POSETI = 5'000;
// Programın dizini (süreç boyunca tek, veri klasöründe); ısıtılmadıysa boş.
std::shared_ptr<AskiDizini> ortak_aski_dizini();
// Geçmiş DIZIN_POSETI'nden büyükse ya da dizinin dosyası zaten varsa ortak dizini bir işçide
// kurar ya da eşitler (girişte: ilk "Tümü" kuruluşu beklemesin). Hiç atmaz.
void aski_dizinini_isit();

}  // namespace morvadelin::hold
