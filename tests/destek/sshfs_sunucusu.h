#pragma once
// Gerçek sshfs bağları: testin kendi sshd'si (yalnızca 127.0.0.1'de, kendi kapısında, atılacak sunucu
// ve kullanıcı anahtarlarıyla, kendi yapılandırmasıyla; makinenin sshd'sine ve ~/.ssh'a dokunmaz) ve
// sunucudaki karalama klasörünün sshfs ile bağlanmış kopyaları, iki terminalin ana bilgisayarın
// klasörünü bağlaması gibi. Yıkıcı bağları çözer ve sshd'yi durdurur (test düşse de); test süreci
// çökerse sshd ölümünü duyup kapanır, sshfs'in bağı da auto_unmount ile kendiliğinden çözülür.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "destek/gecici.h"

namespace morvadelin::test {

class SshfsSunucusu {
 public:
  SshfsSunucusu();
  ~SshfsSunucusu();
  SshfsSunucusu(const SshfsSunucusu&) = delete;
  SshfsSunucusu& operator=(const SshfsSunucusu&) = delete;

  // Makinede FUSE aygıtı yoksa "/dev/fuse": test bunu yüksek sesle söyleyip atlar.
  const std::string& eksik() const { return eksik_; }
  // Kurulamadıysa (araç eksik, anahtar, sshd başlamadı) neden ve sshd'nin günlüğü; doluysa test düşer.
  const std::string& hata() const { return hata_; }

  // Sunucudaki karalama klasörü (bağların gösterdiği yer).
  const std::filesystem::path& pay() const { return pay_; }
  // Payı yeni bir sshfs bağıyla bağlar: bağ noktası; bağlanamazsa nullopt (neden hata()'da).
  std::optional<std::filesystem::path> bagla(const std::string& ad);

  // Sunucu tarafında, önceki çağrıdan beri açılan, oluşturulan ya da yazılan dosyaların (ve oluşturulan
  // klasörlerin) adları, pay'ın ve bir önceki çağrıda var olan alt klasörlerinin içinde ("veri/deneme"),
  // inotify'la: sshfs üzerinden yapılan her open sunucuda sftp'nin open'ıdır. Klasör okumaları sayılmaz.
  std::vector<std::string> acilanlar();

 private:
  bool sshd_baslat();
  bool izle(const std::filesystem::path& klasor, const std::string& onek);
  std::string sshd_gunlugu() const;

  GeciciKlasor klasor_;
  std::filesystem::path pay_;
  std::string eksik_, hata_;
  int kapi_ = 0;
  pid_t sshd_ = -1;
  int izleme_ = -1;
  std::map<int, std::string> izlenen_;  // inotify izi -> pay'a göre önek
  std::vector<std::filesystem::path> baglar_;
};

}  // namespace morvadelin::test
