#include "platform/sahte_yazici.h"

#include <algorithm>

namespace morvadelin::platform {

std::optional<YaziciKagidi> SahteYazicilar::kagit(const std::string& yazici) {
  if (std::find(kuyruklar.begin(), kuyruklar.end(), yazici) == kuyruklar.end()) return std::nullopt;
  auto it = kagitlar.find(yazici);
  return it == kagitlar.end() ? YaziciKagidi{} : it->second;
}

void SahteYazicilar::gonder(const std::string& yazici, const std::string& belge_adi, IsTuru tur,
                            std::string_view veri) {
  if (std::find(kuyruklar.begin(), kuyruklar.end(), yazici) == kuyruklar.end())
    throw YaziciHatasi("İş açılamadı: yazıcı yok: " + yazici);
  if (acma_hatasi) throw YaziciHatasi(*acma_hatasi);
  isler.push_back({yazici, belge_adi, tur, std::string(veri), false});
  if (yazma_hatasi) {
    isler.back().iptal = true;
    throw YaziciHatasi(*yazma_hatasi);
  }
}

}  // namespace morvadelin::platform
