#include "capture/bildirimler.h"

namespace morvadelin::capture {

std::string teslim_balonu_basligi(const std::string& hasta) { return hasta + " teslim edildi"; }

std::string teslim_balonu_alti(const std::string& yer) {
  return yer.empty() ? "geri almak için tıklayın" : yer + " boşaldı  ·  geri almak için tıklayın";
}

std::string geri_alma_sorusu(const std::string& hasta, const std::string& recete_no) {
  return hasta + " — " + recete_no + "\nTeslim işlemini geri almak istediğinize emin misiniz?";
}

}  // namespace morvadelin::capture
