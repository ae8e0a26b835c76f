/*
 * Serves icons from a map, going to disk only on a miss.
 */
#include "ui/ikon.h"

#include <system_error>

#include "core/yollar.h"

namespace morvadelin::ui {

// An empty kaynak falls back to core::kaynak_klasoru; the function runs on each miss, not here.
IkonOnbellegi::IkonOnbellegi(tk::Yorumlayici& y, std::function<std::filesystem::path()> kaynak)
    : y_(&y), kaynak_(kaynak ? std::move(kaynak) : std::function<std::filesystem::path()>(core::kaynak_klasoru)) {}

tk::Foto IkonOnbellegi::ikon(const std::string& ad) {
  if (auto it = onbellek_.find(ad); it != onbellek_.end()) return it->second;
  tk::Foto sonuc;
  try {
    const auto yol = kaynak_() / IKON_KLASOR / (ad + ".png");
    // With the error_code overload, a failed file check yields false instead of throwing.
    std::error_code hata;
    if (std::filesystem::is_regular_file(yol, hata)) sonuc = tk::Foto::dosyadan(*y_, yol);
  } catch (...) {
    sonuc = tk::Foto();  // ikon yoksa yerine hiçbir şey çizilmez
  }
  onbellek_.emplace(ad, sonuc);
  return sonuc;
}

}  // namespace morvadelin::ui
