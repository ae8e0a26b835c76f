#pragma once
// Klavye ve fare olayları, gönderildikleri an odağı ve imleci tutan pencereye gider; hangi pencere
// olduğunu çağıran denetler. Gerçeği x11.h'de (XTest), testlerin sahtesi sahte.h'de.
#include <string_view>

namespace morvadelin::platform {

// Bir tuş dizisinin sonucu; gönderilmediyse neden.
struct TusSonucu {
  enum class Durum {
    gonderildi,
    harf_yok,  // etkin klavye düzeninde harfin (Shift'siz, Ctrl'yle de aynı kalan) tuşu yok
    ctrl_yok,  // Ctrl değiştiricisini veren tuş yok
    hata,      // sunucu olayları geri çevirdi
  };
  Durum durum = Durum::gonderildi;
  char harf = 0;  // harf_yok ise tuşu bulunamayan harf (küçük)
  explicit operator bool() const { return durum == Durum::gonderildi; }
};

class Girdi {
 public:
  virtual ~Girdi() = default;

  // Ctrl basılıyken harfleri sırayla basıp bırakır, sonra Ctrl'yi bırakır ("a": Ctrl+A). Harfler
  // küçük harfin tuşuyla gider (Shift'siz). Tuşlar o anki klavye düzeninden bulunur (düzen
  // değişmiş, ikinci bir klavye takılmış olabilir); bir harfin tuşu şimdi o harfi vermiyorsa hiçbir
  // olay gönderilmez ve sonuç nedenini söyler.
  virtual TusSonucu ctrl_ile(std::string_view harfler) = 0;
  // İmlecin bulunduğu yerde bir sol tık; imleç kımıldamaz.
  virtual bool tikla() = 0;
};

}  // namespace morvadelin::platform
