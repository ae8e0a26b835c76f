#pragma once
// Veri yeri penceresi: hasta kayıtlarının bu bilgisayarda mı, ana bilgisayarın paylaşılan
// klasöründe mi duracağı. Yalnızca bu bilgisayarın ayar dosyasına yazar; veritabanına dokunmaz.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/acilis_ortami.h"
#include "app/baslangic.h"
#include "core/ayar.h"
#include "core/yollar.h"
#include "data/ortak_klasor.h"

namespace morvadelin::app {

// Yazılan yol: kenar boşlukları, sonra sondaki bütün "\" ve "/" atılır.
std::string klasor_yolu_kirp(std::string_view yol);

struct VeriYeriKaydi {
  bool ok = false;
  std::string mesaj;  // ok değilse kırmızı durum satırı
};

// Kaydın dokunduğu dış dünya; testler değiştirir, kendiliğinden gerçekleridir.
struct VeriYeriHizmetleri {
  std::function<data::KlasorSonucu(std::string_view)> klasor_dene = [](std::string_view p) {
    return data::ortak_klasor_dene(p);
  };
  std::function<bool(const std::function<void(core::Sozluk&)>&)> yerel_guncelle =
      [](const std::function<void(core::Sozluk&)>& fn) { return core::ayar_yerel_guncelle(fn); };
  std::string ayar_dosyasi = core::yollar().AYAR_DOSYA.string();  // yazılamazsa iletide adı geçer
};

// "Devam": "ortak" ise yol denenir; geçerse (ya da "bu") yalnızca ortak_klasor ve veri_yeri_secildi
// değişir. Dosya yazılamazsa ok=false: kart açık kalır, kullanıcıya söylenir.
VeriYeriKaydi veri_yeri_kaydet(VeriYeri secim, std::string_view yazilan, const VeriYeriHizmetleri& h);

// Kartı kurar, cevaplanana dek bekler (iç içe bekleme). Program bu arada kapanırsa nullopt.
std::optional<VeriYeri> veri_yeri_penceresi(const ui::AcilisOrtami& o, const VeriYeriHizmetleri& h);

}  // namespace morvadelin::app
