#pragma once
// Ana sayfanın tarama kutusunun durum satırı, kutu gelene dek vekiliyle: yazılan son mesajı ve rengini
// tutar (boş mesaj satırı gizler).
#include <string>

#include "hold/askilar.h"

namespace morvadelin::home {

class VekilTaramaDurumu final : public hold::DurumSatiri {
 public:
  void durum_yaz(const std::string& mesaj, const std::string& renk = {}) override;
  const std::string& mesaj() const { return mesaj_; }
  const std::string& renk() const { return renk_; }
  bool gorunur() const { return !mesaj_.empty(); }

 private:
  std::string mesaj_;
  std::string renk_;
};

}  // namespace morvadelin::home
