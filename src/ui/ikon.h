#pragma once
// Programın küçük resimleri: program klasöründeki "ikonlar" klasöründe ad + ".png". Her ad bir kez
// okunur ve bellekten verilir; dosyası olmayan ad da (boş foto olarak) akılda tutulur, diske bir
// daha bakılmaz. Fotoları önbellek tutar: Tk, hiçbir şeyin tutmadığı resmi bırakır ve yerinde boşluk
// kalırdı.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "tk/foto.h"

namespace morvadelin::ui {

inline constexpr const char* IKON_KLASOR = "ikonlar";

class IkonOnbellegi {
 public:
  // kaynak: programla gelen salt okunur dosyaların klasörü (varsayılan core::kaynak_klasoru).
  explicit IkonOnbellegi(tk::Yorumlayici& y, std::function<std::filesystem::path()> kaynak = {});

  // Adın fotosu; dosya yoksa, düzgün bir dosya değilse ya da çözülemiyorsa boş foto. Aynı ad hep
  // aynı fotoyu verir. Yalnızca ana iş parçacığı.
  tk::Foto ikon(const std::string& ad);

  size_t boyut() const { return onbellek_.size(); }

 private:
  tk::Yorumlayici* y_;
  std::function<std::filesystem::path()> kaynak_;
  std::map<std::string, tk::Foto> onbellek_;
};

}  // namespace morvadelin::ui
