#pragma once
// Pano (X'in CLIPBOARD seçimi): okuma, yedekleme ve geri yükleme, değişim sayacı. Gerçeği x11.h'de
// (kendi bağlantısı ve iş parçacığıyla), testlerin sahtesi sahte.h'de. Her işlem her iş
// parçacığından çağrılabilir; bekleyen bir sahip süresini doldurunca işlem boş ya da false döner.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::platform {

// Panonun bir biçimi: seçim hedefi ("UTF8_STRING", "text/html", "image/png"), sahibinin verdiği
// tür ve bit genişliği, ham baytlar (32 bitlik öğeler 4 bayt, makinenin bayt sırasıyla).
struct PanoBicimi {
  std::string hedef;
  std::string tur;
  int bit = 8;
  std::string veri;
  bool operator==(const PanoBicimi&) const = default;
};

// Panonun yedeği: sahibinin verdiği sırayla okunabilen bütün biçimler.
using PanoYedegi = std::vector<PanoBicimi>;

class Pano {
 public:
  virtual ~Pano() = default;

  // Panodaki okunabilen her biçim (sahiplik ve dönüşüm hedefleri hariç). Pano boşsa, sahibi
  // cevap vermiyorsa ya da hiçbir biçim okunamazsa boş.
  virtual PanoYedegi yedekle() = 0;
  // Panoyu sahiplenip yedeği sunar: yapıştıran program yedekteki baytları alır. Boş yedekte
  // panoya dokunmadan false; sahiplik alınamazsa false.
  virtual bool geri_yukle(const PanoYedegi& yedek) = 0;
  // Panoyu boşaltır: sahibi kalmaz, yapıştıracak bir şey yoktur.
  virtual bool bosalt() = 0;
  // Tek bir hedefin verisi; pano boşsa, hedef yoksa ya da okunamazsa nullopt.
  virtual std::optional<PanoBicimi> oku(std::string_view hedef) = 0;
  // Panonun her sahiplik duyurusunda (aynı sahibin ikinci kopyası dahil) ve sahibi gidince artan
  // sayaç. Yalnız eşitsizliği anlamlıdır.
  virtual std::uint64_t sira_no() = 0;
  // `sonra` sayacından sonraki bir sahiplik duyurusunda panonun yeni sahibi, `pencere`yi açan
  // programın (aynı X bağlantısının) bir penceresi miydi. Programlar panoyu çoğu kez kendi gizli
  // penceresiyle sahiplenir; pencere yöneticisinin ya da başka bir programın sahiplenmesi sayılmaz
  // (XWayland'in yöneticisi her X penceresine geçişte panoyu kimse kopyalamadan yeniden alır).
  // Yalnız son duyurular tutulur.
  virtual bool sahiplendi_mi(std::uint64_t sonra, std::uint32_t pencere) = 0;

  // "text/html" metin olarak (pano_metni); yoksa boş.
  std::string html();
  // "UTF8_STRING" metin olarak; yoksa boş.
  std::string metin();
};

// Panodan gelen baytlar metne: UTF-16 bayt sırası işaretiyle başlıyorsa (FF FE, FE FF) UTF-16,
// değilse UTF-8 (baştaki EF BB BF atılır). Geçersiz her dizi bir U+FFFD olur, gerisi aynen kalır.
std::string pano_metni(std::string_view baytlar);

}  // namespace morvadelin::platform
