#pragma once
// Özel yerlerin eklenmesi ve silinmesi. Özel yerin adı sayı olamaz (sayılar dişlerindir), var olan
// bir yerin adını (katlanmış hâliyle) tekrar edemez; buzdolabı yeri tektir ve silinemez, çünkü soğuk
// zincir akışı ona dayanır. Üstünde poşet olan yer de silinemez. Reddin ve yazma hatasının kutusu
// sonuçla döner; pencereyi çağıran açar.
#include <optional>
#include <string>
#include <string_view>

namespace morvadelin::hold {

// Kullanıcıya gösterilecek kutu: uyarı (ret) ya da hata (yazılamadı).
struct Kutu {
  enum class Tur { Uyari, Hata };
  Tur tur = Tur::Uyari;
  std::string baslik;
  std::string metin;
  bool operator==(const Kutu&) const = default;
};

struct YerIslemi {
  bool tamam = false;
  std::optional<Kutu> kutu;  // tamam değilse ve kullanıcıya söylenecekse
};

// Adı temizler (boşluk dizileri teke, kenarlar atılır), denetler, ekler.
YerIslemi ozel_yer_ekle(std::string_view ad);
// Etiketi (tam metin) siler: korunan ya da dolu yer reddedilir. Doluluk denetimi ve silme tek
// "BEGIN IMMEDIATE" işleminde: başka terminal arada o yere poşet asamaz.
YerIslemi ozel_yer_sil(std::string_view ad);

}  // namespace morvadelin::hold
