#pragma once
// Ayar deposunun paylaşılan "ayarlar" tablosu erişimcisi. Uygulama açılışta
// core::ortak_ayar_deposu_kur(std::make_shared<data::VeritabaniAyarDeposu>()) ile bağlar.
#include "core/ayar.h"

namespace morvadelin::data {

// Her çağrı kendi bağlantısını (db_baglan, DB_YOLU) açar ve kapatır.
class VeritabaniAyarDeposu : public core::OrtakAyarDeposu {
 public:
  std::vector<std::pair<std::string, std::string>> hepsini_oku() override;
  void yaz(const std::vector<std::pair<std::string, std::string>>& kayitlar) override;
};

}  // namespace morvadelin::data
