#pragma once
// İşletim sistemine dair, ekrandan bağımsız küçük işler: yolun başka bilgisayarda olup olmadığı,
// bilgisayar adı, masaüstü klasörü, bir dosyayı ya da bağlantıyı varsayılan programla açmak.
#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace morvadelin::platform {

// Yol başka bir bilgisayarda mı: iki eğik ya da ters eğik çizgiyle başlıyorsa ya da bir ağ dosya
// sisteminde (CIFS, SMB2, NFS, sshfs gibi FUSE ağ bağları) duruyorsa. Var olmayan yol için en yakın
// var olan üst klasöre bakılır: bağlanmamış bir paylaşım noktası da sorulabilsin.
bool uzak_yol_mu(const std::filesystem::path& yol);

// statfs'in verdiği dosya sistemi türü ağ türlerinden biri mi (birim testleri için ayrı).
bool ag_dosya_sistemi_mi(long tur, std::string_view fuse_alt_turu = {});

// /proc/self/mountinfo biçimindeki bağ listesinden yolu tutan (en uzun eşleşen, aynı noktada en son
// bağlanan) bağın FUSE alt türü ("fuse.sshfs" → "sshfs"); FUSE değilse boş.
std::string fuse_alt_turu(std::istream& mountinfo, const std::filesystem::path& yol);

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

// Programın kendi dosyası (/proc/self/exe).
std::filesystem::path calisan_program();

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
