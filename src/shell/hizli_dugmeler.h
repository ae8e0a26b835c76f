#pragma once
// Saatin altındaki dört büyük düğme (iki sütunlu ızgara): reçeteyi askıya al, yeni sipariş, elle
// askı, yeni not. Düğme yalnızca kişinin gereken bölüm hakkı varsa çizilir. Çizimi AnaPencere'nin
// üyesidir (ana_pencere.h: ae_hizli_dugmeler).
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "tk/widget.h"

namespace morvadelin::shell {

enum class HizliEylem { AskiyaAl, YeniSiparis, ManuelAski, YeniNot };

struct HizliDugme {
  std::string_view yazi;
  std::string_view ikon;
  std::string_view yetki;
  HizliEylem eylem;
};

inline constexpr std::array<HizliDugme, 4> HIZLI_DUGMELER = {{
    {"Askıya Al", "kart_aski", "aski", HizliEylem::AskiyaAl},
    {"Yeni Sipariş", "eylem_siparis", "siparis", HizliEylem::YeniSiparis},
    {"Manuel Askı", "eylem_aski", "aski", HizliEylem::ManuelAski},
    {"Yeni Not", "eylem_not", "gorevler", HizliEylem::YeniNot},
}};

// Hakların izin verdikleri, tablo sırasıyla.
std::vector<HizliDugme> hizli_dugmeler(const std::function<bool(std::string_view)>& yetki_var);

// n. düğmenin ızgaradaki yeri ve dış boşlukları (sol, sağ, üst, alt): komşular 6 px arayla, dış
// kenarlar çerçeveyle bir hizada.
struct IzgaraYeri {
  int satir, sutun;
  int sol, sag, ust, alt;
  bool operator==(const IzgaraYeri&) const = default;
};
IzgaraYeri izgara_yeri(int n);

// Kurulan düğme: tek tuval, ızgaradaki satırı, ikonun hücrede aldığı boy (ikonsuzsa 0) ve ikonu
// gizleyip geri koyan (yazı hücrenin üstüne yaklaşır; ikonsuzda boş).
struct HizliHucre {
  tk::Widget tuval;
  int satir = 0;
  int ikon_payi = 0;
  std::function<void(bool gorunur)> ikon_goster;
};

}  // namespace morvadelin::shell
