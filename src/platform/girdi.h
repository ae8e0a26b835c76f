#pragma once
// Klavye ve fare olayları, gönderildikleri an odağı ve imleci tutan pencereye gider; hangi pencere
// olduğunu çağıran denetler. Gerçeği x11.h'de (XTest), testlerin sahtesi sahte.h'de.
#include <string_view>

namespace morvadelin::platform {

class Girdi {
 public:
  virtual ~Girdi() = default;

  // Ctrl basılıyken harfleri sırayla basıp bırakır, sonra Ctrl'yi bırakır ("a": Ctrl+A). Harfler
  // küçük harfin tuşuyla gider (Shift'siz). Bir harfin tuşu yoksa hiçbir olay gönderilmez: false.
  virtual bool ctrl_ile(std::string_view harfler) = 0;
  // İmlecin bulunduğu yerde bir sol tık; imleç kımıldamaz.
  virtual bool tikla() = 0;
};

}  // namespace morvadelin::platform
