#pragma once
// Renk hesabı: "#RRGGBB" renklerinin karışımı ve koyulaştırılması. Tk'siz: ekransız kurallar da
// (sipariş düğmeleri, görev çipleri) bunları çağırır.
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvadelin::ui {

// "#RRGGBB" dışındaki bir renk (ad, üç haneli kısa biçim, boş metin) için atılır.
class RenkHatasi : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// a'dan b'ye t oranında karışım; t kırpılmaz (çağıranlar 0..1 verir). Baştaki "#" eksik ya da
// fazla olabilir, harf büyüklüğü fark etmez; çıktı hep büyük harflidir. Kanal değeri Python'un
// round'u ile (yarım çifte) yuvarlanır: #000000 ile #FDFDFD'nin ortası #7E7E7E.
std::string renk_karisim(std::string_view a, std::string_view b, double t);

// Basılı durumun koyulaştırma oranı.
inline constexpr double BASILI_ORANI = 0.72;

// Her kanal oranla çarpılıp kesilir; "#RRGGBB" dışındaki metin olduğu gibi döner.
std::string koyult(std::string_view renk, double oran = 0.88);

}  // namespace morvadelin::ui
