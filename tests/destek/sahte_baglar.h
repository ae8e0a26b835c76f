#pragma once
// Sahte bağ listesi: testin bağladığı paylaşımlar bağlı görünür, başka hiçbiri (makinenin kendi
// bağları sonuca karışmaz). Ağ türüyle bağlanan klasörün ve altının statfs'i o türü söyler; geri
// kalan yollar gerçek statfs'e gider. Kapsam bitince sistem çağrıları tablosu eski hâline döner.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/sistem.h"

namespace morvadelin::test {

inline constexpr long kCifsTuru = 0xFF534D42L;
inline constexpr long kFuseTuru = 0x65735546L;

class SahteBaglar {
 public:
  SahteBaglar();
  SahteBaglar(const SahteBaglar&) = delete;
  SahteBaglar& operator=(const SahteBaglar&) = delete;

  // `nokta` oluşturulur ve `tur` türünde `kaynak`tan bağlı görünür (mountinfo'daki gibi kaçırılarak);
  // `secenekler` süper bloğun seçenekleridir ("rw,nobrl").
  void bagla(const std::filesystem::path& nokta, const std::string& tur, const std::string& kaynak,
             long f_type, const std::string& kok = "/", const std::string& secenekler = "rw");
  void cifs(const std::string& kaynak, const std::filesystem::path& nokta, const std::string& secenekler = "rw") {
    bagla(nokta, "cifs", kaynak, kCifsTuru, "/", secenekler);
  }
  // gvfs'in kökü; paylaşımlar içinde "smb-share:server=...,share=..." klasörleridir.
  void gvfs_koku(const std::filesystem::path& nokta) { bagla(nokta, "fuse.gvfsd-fuse", "gvfsd-fuse", kFuseTuru); }
  // Ham bir mountinfo satırı.
  void satir(const std::string& satir) { liste_ += satir + "\n"; }
  const std::string& liste() const { return liste_; }

 private:
  std::string liste_;
  std::vector<std::pair<std::filesystem::path, long>> turler_;
  int sira_ = 40;
  platform::SistemDegisikligi degisiklik_;
};

// mountinfo'nun yol kaçışı: boşluk \040, sekme \011, satır sonu \012, ters eğik çizgi \134.
std::string mountinfo_kacir(const std::string& s);

}  // namespace morvadelin::test
