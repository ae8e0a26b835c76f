#pragma once
// Katalog sayfasının tablosu: her tuşta gösterilen satırlar değişir. Treeview'da yalnızca görünen
// satırlar durur (ui::SanalTablo); bütün ürünler listede kalır, bir tuş yalnızca gösterilenlerin
// sırasını değiştirir. Satırın kimliği barkoddur; barkodu boş ya da önceki bir ürünle aynı olan
// ürüne barkod olamayacak bir kimlik verilir.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hold/katalog.h"
#include "tk/tcl.h"
#include "tk/widget.h"
#include "ui/sanal_tablo.h"

namespace morvadelin::hold {

// Üçüncü kolonda soğuk ürünün yazısı.
inline constexpr std::string_view SOGUK_YAZI = "❄  Soğuk zincir";

class KatalogTablosu {
 public:
  // Listeyi tabloya bağlar (cubuk tablonun dikey çubuğu); gösterilecekler goster ile verilir.
  void kur(const tk::Widget& tv, const tk::Widget& cubuk, std::shared_ptr<const KatalogListesi> liste);
  // Yalnızca seçilenleri, verilen sırayla gösterir; seçim boşalır, görünümün üst satırı yerinde
  // kalır (sona sığmıyorsa kayar). kur'dan önce etkisiz.
  void goster(std::vector<std::size_t> secim);
  // Ürünün satır kimliği (kur'dan sonra).
  std::string kimlik(std::size_t i) const;
  // Seçili satırın ürünü (tabloda tıklanan da).
  std::optional<std::size_t> secili();
  // Ürün gösteriliyorsa seçilir ve görünür kılınır; gösterilmiyorsa false.
  bool sec_ve_gor(std::size_t i);

 private:
  std::optional<std::size_t> urun(const std::string& id) const;

  tk::Widget tv_;
  std::shared_ptr<ui::SanalTablo> sanal_;
  std::shared_ptr<const KatalogListesi> liste_;
  std::vector<std::uint32_t> barkod_sirasi_;  // barkoda göre sıralı ürünler (ikili arama)
  std::vector<std::uint8_t> kendi_kimligi_;   // barkodu kimlik olamayan ürünler
  std::vector<std::size_t> sira_;             // gösterilen ürünler
  std::vector<std::uint32_t> konum_;          // ürünün gösterimdeki yeri, yoksa -1
};

}  // namespace morvadelin::hold
