#pragma once
// Metni piksel genişliğine göre ölçüp kesmek: sayfalardaki uzun metinler pencereyi genişletmesin.
// Karakter sayısıyla kesmek işe yaramıyordu: "İIIIIIII" ile "MMMMMMMM" aynı uzunlukta ama
// genişlikleri iki katı farklı.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tk/stil.h"
#include "tk/widget.h"
#include "ui/tema.h"

namespace morvadelin::ui {

// Ölçülebilir yazı tipleri: her tanım için bir kez yapılır ve program boyunca yaşar (her yenilemede
// yeni yazı tipi yapmak Tk'nin içinde birikiyordu).
class OzetOlcer {
 public:
  explicit OzetOlcer(tk::Yorumlayici& y) : y_(&y) {}

  // Aile birinci öğe, punto ikinci, ağırlık üçüncü öğe ya da "normal". Hatayı çağırana bırakır.
  const tk::YaziTipi& font(const YaziTanimi& tanim);
  // Piksel genişlik; ölçülemezse karakter başına 7 piksel. Hiç atmaz.
  int olc(std::optional<std::string_view> metin, const YaziTanimi& tanim);
  // Boşlukları sadeleştirip piksel genişliğine sığdırır (bkz. ozet_sigdir).
  std::string sigdir(std::optional<std::string_view> metin, const YaziTanimi& tanim, std::optional<int> piksel);

 private:
  tk::Yorumlayici* y_;
  std::map<YaziTanimi, tk::YaziTipi> fontlar_;
};

// Sığdırmanın kendisi, ölçüm dışarıdan: boşluk dizileri tek boşluk olur, kenarlar atılır. Ölçüsü
// olmayan (boş ya da sıfır/eksi) sütuna metin bütün verilir. Sığmazsa sondan birer karakter atılır,
// kalanın sonundaki boşluk da atılıp "…" eklenir; tek karakter ve "…" bile sığmıyorsa boş metin.
std::string ozet_sigdir(std::optional<std::string_view> metin, std::optional<int> piksel,
                        const std::function<int(const std::string&)>& olc);

// Tek satırlık, uzun olabilecek yazı (kişi adı, eczane adı): etiket kendi genişliğine, iç boşlukları
// düşülerek ve kendi yazı tipiyle ölçülerek sığdırılır; sığmayan metin "…" ile biter (ozet_sigdir),
// on_ek olduğu gibi kalır. Genişlik değiştikçe tam metinden yeniden sığdırılır. Etiketin genişliği
// yazısından gelmemeli (pack -fill x ya da sabit genişlikli üst), yoksa uzun metin onu genişletir.
void etikete_sigdir(const tk::Widget& etiket, std::string metin, std::string on_ek = {});

// Bir pencerenin bütün alt pencereleri, derinlik öncelikli; her pencere kendi altlarından hemen önce.
std::vector<tk::Widget> kart_alt(const tk::Widget& w);

// Tam addan ilk ad, Türkçe harf kurallarıyla: "KIZIL ELMA" → "Kızıl", "İNCİ" → "İnci".
std::string ilk_ad(std::optional<std::string_view> ad);

}  // namespace morvadelin::ui
