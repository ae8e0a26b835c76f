#pragma once
// Paylaşılan klasörün kurulumuna yardım: sunulan klasörün yazılabilirlik denemesi ve diğer
// terminallerin yazabileceği ağ adresleri (//ADRES/paylasim/alt), bu bilgisayarın Samba
// paylaşımlarından. Hiçbiri durum tutmaz; her iş parçacığından çağrılabilir.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvadelin::data {

// Ağ paylaşımını adım adım anlatan rehberin adresi; kuruluma göre değişir, yerleşik değeri yok.
inline constexpr std::string_view AG_TARIFI_ADRESI = "";

struct KlasorSonucu {
  bool ok = false;
  std::string mesaj;
};

// Klasör var mı ve içine yazılabiliyor mu (küçük bir deneme dosyası yazılıp silinir). Mesaj
// kullanıcıya olduğu gibi gösterilir; `tarif` rehberin adresidir, boşsa iletilerde onun satırı
// yoktur. //ADRES/pay/alt paylaşımın bu bilgisayarda bağlandığı klasörde denenir; bağlı değilse
// hiçbir şeye dokunulmaz, ileti önce bağlamayı söyler. Kilitleri öteki bilgisayarlara ulaşmayan
// klasöre de dokunulmaz: ileti nedenini ve doğru bağlamayı söyler. Hiç atmaz.
KlasorSonucu ortak_klasor_dene(std::optional<std::string_view> yol, std::string_view tarif = AG_TARIFI_ADRESI);

// Klasöre küçük bir deneme dosyası yazılıp silinir (adı bu sürecin imini taşır: aynı anda açılan
// iki terminal birbirinin denemesini silmez); olmazsa sistemin açıklaması. `dosya` verilmişse ve varsa
// yazılabilirliği de sorulur (dosya açılmaz). Yazılabiliyorsa nullopt. Hiç atmaz.
std::optional<std::string> yazilamama_nedeni(const std::filesystem::path& klasor,
                                             const std::filesystem::path& dosya = {});

// Kilitleri öteki bilgisayarlara ulaşmayan paylaşımın nedeni; ardına klasör ya da doğru bağlama tarifi gelir.
inline constexpr std::string_view KILITSIZ_PAYLASIM_METNI =
    "Bu paylaşım dosya kilitlerini diğer bilgisayarlara taşımıyor; veritabanı bozulur";

// Klasörün vardığı yer kilitleri öteki bilgisayarlara taşımıyorsa (FUSE bağı: sshfs, masaüstünün
// "Sunucuya Bağlan"ı; nobrl'li CIFS; kilitsiz NFS) paylaşımı doğru bağlamanın tarifi: bu
// kullanıcının uid ve gid'iyle mount.cifs komutu ve /etc/fstab satırı. Taşıyorsa ya da klasör
// bu bilgisayardaysa nullopt. `yazilan` kullanıcının yazdığı (//ADRES/pay/alt ya da klasör yolu),
// `klasor` vardığı yer. Klasöre hiç yazmaz. Hiç atmaz.
std::optional<std::string> kilitsiz_bag_tarifi(std::string_view yazilan, const std::filesystem::path& klasor);

// Bu bilgisayarın yerel IPv4 adresleri: varsayılan yolun arayüzününkiler önce; 127. ve 169.254.
// ile başlayanlar atılır. Hiç atmaz.
std::vector<std::string> yerel_ipler();

struct Paylasim {
  std::string ad;
  std::string yol;
  friend bool operator==(const Paylasim&, const Paylasim&) = default;
};

// Samba paylaşımları: "net usershare info" ve "testparm -s" (her biri en çok 10 sn). Yazıcı ve "$"
// ile biten gizli paylaşımlar atlanır. Samba yoksa boş. Hiç atmaz.
std::vector<Paylasim> paylasimlar();

// net usershare / testparm çıktısını okur ("[ad]" bölümleri, "path = ..." satırları).
std::vector<Paylasim> paylasim_ciktisini_oku(std::string_view cikti);

// Varsayılan yolun arayüzü (/proc/net/route'un 00000000 hedefli satırı); yoksa boş.
std::string varsayilan_arayuz();

// (arayüz, adres) listesinden yerel_ipler sırası.
std::vector<std::string> ipleri_sirala(const std::vector<std::pair<std::string, std::string>>& adresler,
                                       const std::string& varsayilan);

struct PaylasimAdresleri {
  std::vector<std::string> adaylar;
  bool paylasim_var = false;
};

// Veri klasörüne (boşsa VD) ulaşan adresler: en yakın paylaşım önce, her paylaşımda her yerel adres.
PaylasimAdresleri paylasim_adresleri(const std::filesystem::path& veri_klasoru = {});
// Aynısı, paylaşımlar ve adresler verilerek.
PaylasimAdresleri paylasim_adresleri(const std::filesystem::path& veri_klasoru,
                                     const std::vector<Paylasim>& paylasim_listesi,
                                     const std::vector<std::string>& ipler);

}  // namespace morvadelin::data
