#pragma once
// Liste yazıcı seçicisi: yerleşim listesinin hangi yazıcıda basılacağını soran küçük kipli pencere
// ve A4 liste basımı. Her basımda sorar (tek yazıcı olsa da); bu çalışmada son seçilen, türüne
// göre ayrı hatırlanır ve ön seçilir.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/gorsel.h"
#include "print/yazdirma.h"
#include "tk/widget.h"

namespace morvadelin::print {

inline constexpr const char* SON_FIS_YAZICI = "_son_fis_yazici";
inline constexpr const char* SON_A4_YAZICI = "_son_a4_yazici";

// Pencereyi açar ve hemen döner; seçilen ad, pencere kapandıktan sonra on_sec'e bir kez verilir.
// Vazgeçilirse ya da yazıcı yoksa on_sec çağrılmaz. Açılan pencereyi verir (yoksa boş).
std::optional<tk::Widget> liste_yazici_sectir(const tk::Widget& ust, Yazdirma& yazdirma,
                                              std::function<void(const std::string&)> on_sec,
                                              const std::string& son_secim = SON_FIS_YAZICI);

// A4 sayfalarını seçilen yazıcıda tek belge olarak basar; sayfa yoksa söyler, seçici açılmaz.
void a4_yazdir(const tk::Widget& ust, Yazdirma& yazdirma, std::vector<GriGorsel> sayfalar);

}  // namespace morvadelin::print
