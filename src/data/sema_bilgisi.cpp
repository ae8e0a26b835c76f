/*
 * Trims a repeat code and turns NULL, empty or blank values into 'gunluk'.
 */
#include "data/sema_bilgisi.h"

#include "core/metin.h"

namespace morvadelin::data {

std::string gorev_tekrari(const Deger& tekrar) {
  const std::string t = core::kirp(tekrar.metin());
  return t.empty() ? "gunluk" : t;
}

}  // namespace morvadelin::data
