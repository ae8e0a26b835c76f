#pragma once
// Kurulu pakette veri klasörü yalnızca eczanenin "morvadelin" grubuna açıktır: klasöre giremeyen
// hesabın ayar dosyası okunamaz. Durdurma kutusu nedeni ve çaresini söyler.
#include <filesystem>
#include <string>

#include "platform/hesap.h"

namespace morvadelin::app {

inline constexpr const char* ECZANE_GRUBU = "morvadelin";

// Üyeliğe göre Türkçe neden; grup yoksa ya da süreç grubun haklarını zaten taşıyorsa boş (sorun
// başkadır, dosyanın kendi nedeni kalır).
std::string grup_disi_nedeni(const platform::GrupUyeligi& u, const std::filesystem::path& veri);

}  // namespace morvadelin::app
