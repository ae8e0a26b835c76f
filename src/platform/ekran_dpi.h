#pragma once
// Ekranın gerçek çözünürlüğü: masaüstünün X kaynaklarındaki Xft.dpi (Tk'nin ölçeği 96 dpi'ye
// sabitlendiği için Tk'den okunamaz).
#include <optional>
#include <string_view>

namespace morvadelin::platform {

// Kök pencerenin RESOURCE_MANAGER metnindeki "Xft.dpi"; ekran ya da kayıt yoksa boş.
std::optional<double> xft_dpi();
// Aynısı, kaynak metninden ("Xft.dpi:\t120" satırı); geçersiz ya da sıfırdan küçükse boş.
std::optional<double> xft_dpi_oku(std::string_view kaynaklar);

}  // namespace morvadelin::platform
