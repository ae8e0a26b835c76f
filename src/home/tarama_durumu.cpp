#include "home/tarama_durumu.h"

#include "ui/tema.h"

namespace morvadelin::home {

void VekilTaramaDurumu::durum_yaz(const std::string& mesaj, const std::string& renk) {
  mesaj_ = mesaj;
  // Renk verilmezse gri.
  renk_ = renk.empty() ? ui::T::YAZI2 : renk;
}

}  // namespace morvadelin::home
