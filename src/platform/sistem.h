#pragma once
// İşletim sistemine dair, ekrandan bağımsız küçük işler: yolun başka bilgisayarda olup olmadığı,
// bilgisayar adı, masaüstü klasörü, bir dosyayı ya da bağlantıyı varsayılan programla açmak.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::platform {

// Kabuksuz çalıştırılan programın bitişi: çıkış kodu (başlatılamadıysa ya da bir sinyalle bittiyse
// -1) ve standart hatasına yazdıkları.
struct CalismaSonucu {
  int kod = -1;
  std::string hata;
};

// İşletim sistemine giden ve testte başka türlü kılınması gereken çağrılar tek tabloda durur.
// Gerçekleri sistem.cpp'dedir; bir test bir satırı kendi işleviyle değiştirir, kapsam bitince eski
// satır geri gelir. Başka hiçbir yerde "test kipinde şunu yap" dalı yoktur.
struct SistemCagrilari {
  // Bu sürecin bağ listesi (/proc/self/mountinfo metni); okunamazsa boş.
  std::function<std::string()> bag_listesi;
  // statfs'in verdiği dosya sistemi türü (f_type); statfs başarısızsa nullopt.
  std::function<std::optional<long>(const std::filesystem::path& yol)> dosya_sistemi_turu;
  // Bağlantı açıcı: şemanın (ör. "whatsapp") kayıtlı işleyicisi (xdg-mime query default
  // x-scheme-handler/<şema>), yoksa boş.
  std::function<std::string(const std::string& sema)> sema_isleyicisi;
  // Hedefi xdg-open'a tek argüman olarak verir (kabuksuz) ve bitişini bekler: çıkış kodu; 0 açtı.
  // Başlatılamadıysa -1; süre dolduğunda hâlâ çalışıyorsa açtığı programa devretmiş sayılır (0).
  // Her iş parçacığından çağrılabilir.
  std::function<int(const std::string& hedef)> xdg_ac;
  // Programı kabuksuz başlatır (argv[0] tam yol; PATH aranmaz) ve bitişini süresiz bekler: çıkış
  // kodu ve standart hatası (ilk 64 KB'ı; fazlası okunup atılır). Program kendi oturumunda, denetleyen
  // uçbirimi olmadan çalışır (pkexec parolayı programı başlatan uçbirimde sormasın). Girdisi
  // /dev/null, standart çıktısı bizimki.
  std::function<CalismaSonucu(const std::vector<std::string>& argv)> program_calistir;
  // Bu süreci argv'deki programla değiştirir (execv, ortam aynı); dönerse başaramamıştır.
  std::function<void(const std::vector<std::string>& argv)> yerine_calistir;
  // Programın kendi dosyalarını kalıcı yazan çağrılar (core/kalici_dosya): open, write, read,
  // fsync, close, rename, unlink gibi; dönüşleri ve errno'ları onlarınki. Sınama, elektrik kesintisini
  // bunların altına girip diske inmemiş olanı ayırarak kurar.
  std::function<int(const char* yol, int bayrak, unsigned kip)> dosya_ac;
  std::function<long(int fd, const void* veri, std::size_t boy)> dosya_yaz;
  std::function<long(int fd, void* tampon, std::size_t boy)> dosya_oku;
  std::function<int(int fd)> diske_indir;
  std::function<int(int fd)> dosya_kapat;
  std::function<int(const char* eski, const char* yeni)> ad_degistir;
  std::function<int(const char* yol)> dosya_sil;
};

// Süreç çapındaki tablo; yalnızca ana iş parçacığı yazar (testler kurarken).
const SistemCagrilari& sistem();

// Yalnızca testler: kapsam boyunca bir ya da birkaç satırın yerine sahtesi.
class SistemDegisikligi {
 public:
  explicit SistemDegisikligi(const std::function<void(SistemCagrilari&)>& degistir);
  ~SistemDegisikligi();  // kurulduğu andaki tablo geri gelir
  SistemDegisikligi(const SistemDegisikligi&) = delete;
  SistemDegisikligi& operator=(const SistemDegisikligi&) = delete;

 private:
  SistemCagrilari eski_;
};

// Başka bilgisayarın paylaşımı, //ADRES/pay/alt biçiminde (mount.cifs'in aldığı biçim). Linux böyle
// bir yolu kendiliğinden açmaz ("/ADRES/pay/alt" diye okur): paylaşım bu bilgisayarda bağlandığı
// klasör üzerinden kullanılır.
struct PaylasimAdresi {
  std::string sunucu;            // "10.1.1.1", "ECZANE-ANA"
  std::string pay;               // paylaşımın adı
  std::vector<std::string> alt;  // paylaşımın içindeki klasörler
  std::string paylasim() const { return "//" + sunucu + "/" + pay; }
};

// Yol iki eğik ya da ters eğik çizgiyle mi başlıyor: öyleyse yerel yol değil, paylaşım adresidir.
bool paylasim_adresi_mi(std::string_view yol);

// Adresi parçalar ("\" de ayraç sayılır). Paylaşım adresi değilse, sunucu ya da pay eksikse ya da
// ".." içeriyorsa (paylaşımın dışına çıkardı) nullopt.
std::optional<PaylasimAdresi> paylasim_adresi_coz(std::string_view yol);

// Paylaşımın bu bilgisayarda bağlandığı yerdeki klasör, mountinfo biçimindeki bağ listesinden:
// kaynağı //ADRES/pay olan bir cifs (smb3) bağı ya da gvfs'in smb-share:server=ADRES,share=pay
// klasörü, ardına alt klasörler. Kilitleri taşıyan bağ (nobrl'siz cifs) taşımayanı geçer; gvfs
// klasörü yalnızca kilitleri taşımadığı söylenip reddedilsin diye bulunur. Adres ve pay harf
// büyüklüğüne bakılmadan (yalnızca ASCII) karşılaştırılır. Bağlı değilse nullopt.
std::optional<std::filesystem::path> paylasim_bag_yolu(const PaylasimAdresi& adres, std::string_view mountinfo);

// gvfs'in paylaşım klasörünün adından ("smb-share:server=ADRES,share=pay[,prefix=/alt]") paylaşım;
// öyle bir ad değilse nullopt.
std::optional<PaylasimAdresi> gvfs_paylasim_adresi(std::string_view klasor_adi);

// Yolun bu bilgisayarda açılacak hâli: paylaşım adresi bağlandığı klasöre çevrilir (bağlı değilse
// ya da adres eksikse nullopt); başka her yol olduğu gibi döner.
std::optional<std::filesystem::path> yerel_yol(std::string_view yol);

// Yol başka bir bilgisayarda mı: çevrildiği yer bir ağ dosya sisteminde (CIFS, SMB2, NFS, sshfs gibi
// FUSE ağ bağları) duruyorsa. Yazılışına değil vardığı yere bakılır: bağlı olmayan paylaşım adresi
// hiçbir yere varmaz, uzak sayılmaz. Var olmayan yol için en yakın var olan üst klasöre bakılır:
// bağlanmamış bir paylaşım noktası da sorulabilsin.
bool uzak_yol_mu(const std::filesystem::path& yol);

// statfs'in verdiği dosya sistemi türü ağ türlerinden biri mi (birim testleri için ayrı).
bool ag_dosya_sistemi_mi(long tur, std::string_view fuse_alt_turu = {});

// /proc/self/mountinfo biçimindeki bağ listesinden yolu tutan (en uzun eşleşen, aynı noktada en son
// bağlanan) bağın FUSE alt türü ("fuse.sshfs" → "sshfs"); FUSE değilse boş.
std::string fuse_alt_turu(std::istream& mountinfo, const std::filesystem::path& yol);

// Klasörün dosya kilitleri: SQLite terminalleri bayt aralığı kilitleriyle ayırır; kilit öteki
// bilgisayarlara ulaşmıyorsa iki terminal aynı anda yazar ve dosya bozulur.
enum class KilitDurumu {
  Yerel,    // bu bilgisayarın kendi diski: kilitler burada, başka bilgisayar dosyayı açmaz
  Ulasir,   // çekirdeğin CIFS/SMB bağı (nobrl olmadan) ya da kilit yöneticili NFS
  Ulasmaz,  // her FUSE bağı (sshfs, gvfs, smbnetfs, davfs, rclone...), nobrl'li CIFS, kilitsiz NFS
};

// Klasörü tutan bağ: mountinfo satırının alanları ve kilit durumu.
struct BagBilgisi {
  std::string nokta;   // bağ noktası
  std::string tur;     // "cifs", "nfs4", "fuse.sshfs", "ext4"
  std::string kaynak;  // "//10.1.1.1/veri", "kul@ana:/srv/veri", "/dev/sda1"
  KilitDurumu kilit = KilitDurumu::Yerel;
};

// Türün ve seçeneklerin (bağınkiler ve süper bloğunkiler virgülle) kilit durumu.
KilitDurumu kilit_durumu(std::string_view tur, std::string_view secenekler);

// mountinfo biçimindeki listede yolu tutan bağ: noktası yolun en uzun öneki olan, eşitlikte listede
// sonra gelen (sonra bağlanan öncekini örter). Bind bağı asıl bağın türünü ve seçeneklerini taşır.
// Yol mutlak ve çözülmüş olmalı; eşleşen satır yoksa nullopt.
std::optional<BagBilgisi> yolun_bagi(std::string_view mountinfo, const std::filesystem::path& yol);

// Klasörün vardığı yerdeki bağ, bu sürecin bağ listesinden: yol mutlak yapılır, var olmayan kısmı
// atılıp (en yakın var olan üst klasör) sembolik bağları çözülür. Paylaşım adresi verilmez: önce
// yerel_yol ile bağlandığı klasöre çevrilir. Bağ listesi okunamazsa nullopt.
std::optional<BagBilgisi> klasorun_bagi(const std::filesystem::path& yol);

// COMPUTERNAME ortam değişkeni, yoksa gethostname; ikisi de yoksa boş.
std::string bilgisayar_adi();

// xdg-user-dir DESKTOP; olmazsa ~/Desktop.
std::filesystem::path masaustu_klasoru();

// Dosya, klasör ya da bağlantıyı varsayılan programla açar (xdg-open, kabuksuz). xdg-open hiçbir şey
// açamayınca sıfırdan farklı kodla biter: bitişi ayrı bir iş parçacığında sinir kadar beklenir ve
// sonuc tam bir kez çağrılır. Başlatılamadıysa (boş hedef, xdg-open yok) hemen, çağıranın iş
// parçacığında false; bitti ise kodu 0 mı; sinirda hâlâ çalışıyorsa açtığı programa devretmiş
// sayılır (true). sonuc bekleyen iş parçacığından çağrılır: arayüze dönecekse oraya göndermeli.
void varsayilanla_ac(const std::string& hedef, std::function<void(bool acildi)> sonuc,
                     std::chrono::milliseconds sinir = std::chrono::seconds(10));

// Programın kendi dosyası: /proc/self/exe'nin ilk çağrıdaki (açılıştaki) hedefi, sonra hep o.
std::filesystem::path calisan_program();

// xdg-open'ın (ve açtığı programın) standart çıktısı ve hatası programın standart hatasına gitmez:
// bağlantıları "<bağlantı>" yapılmış tek satır olarak buraya verilir (bağlantıda hastanın adı ve
// ilaçları olabilir). Kurulmadıysa çıktı atılır. Okuyan iş parçacığından çağrılır; uygulama açılışta
// günlüğe bağlar.
void cocuk_ciktisi_kancasi(std::function<void(const std::string& program, const std::string& metin)> fn);

// Çıktı metninin günlüğe giden biçimi: her satırda "://" ya da `gizli` taşıyan sözcükten satır
// sonuna dek "<bağlantı>" olur; boş olmayan satırlar kırpılıp "; " ile tek satırda.
std::string cocuk_ciktisi_temizle(std::string_view metin, std::string_view gizli);

}  // namespace morvadelin::platform

#include <chrono>
#include <optional>
#include <vector>

namespace morvadelin::platform {

// Bir programı kabuksuz başlatıp standart çıktısını okur. Süre dolarsa süreç öldürülür ve boş
// döner; program bulunamaz ya da sıfırdan farklı kodla biterse de boş döner.
// argv[0] '/' içeriyorsa o yol, içermiyorsa PATH'te aranır.
std::optional<std::string> program_ciktisi(const std::vector<std::string>& argv,
                                           std::chrono::milliseconds sinir);

}  // namespace morvadelin::platform
