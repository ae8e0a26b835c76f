#pragma once
// Katalog sayfasının tablosu: her tuşta gösterilen satırlar değişir. Bütün ürünlerin satırları
// yüklemede bir kez (ters sırayla 0. sıraya, Tk 8.6'da "end"e ekleme bütün satırları yürür) kurulur;
// bir tuş yalnızca kökün çocuk listesini tek çağrıyla değiştirir (listede olmayanlar ağaçtan ayrılır).
#include <cstddef>
#include <string_view>
#include <vector>

#include "hold/katalog.h"
#include "tk/tcl.h"
#include "tk/widget.h"

namespace morvadelin::hold {

// Üçüncü kolonda soğuk ürünün yazısı.
inline constexpr std::string_view SOGUK_YAZI = "❄  Soğuk zincir";

class KatalogTablosu {
 public:
  // Tablonun bütün satırlarını siler, listenin her ürününe bir satır kurar (soğuklar "soguk"
  // etiketli; satırın kimliği barkod, boş barkoda Tk kendi kimliğini verir) ve hepsini gösterir.
  void kur(const tk::Widget& tv, const KatalogListesi& liste);
  // Yalnızca seçilenleri, verilen sırayla gösterir; seçim boşalır. kur'dan önce etkisiz.
  void goster(const std::vector<std::size_t>& secim) const;
  // Ürünün satır kimliği (kur'dan sonra).
  const tk::Obj& kimlik(std::size_t i) const { return idler_.at(i); }

 private:
  tk::Widget tv_;
  std::vector<tk::Obj> idler_;
};

}  // namespace morvadelin::hold
