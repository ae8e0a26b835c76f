#pragma once
// Eczanenin ilk açılışta okuyup onayladığı yasal metinler: KVKK aydınlatma metni, kullanım ve lisans
// sözleşmesi, gizlilik ve veri güvenliği politikası. Yalnızca metin ve sağlayıcı bilgisi tutar,
// hiçbir şeye bağlı değildir; onay kaydı ayarlarla birlikte yasal.h'de yaşar.
//
// Metin biçimi: "## " ile başlayan satır başlıktır (görüntüleyici kalın gösterir, işareti atar);
// paragraflar bir boş satırla ayrılır; liste öğesi dört boşluk ve "- " ile başlar; yalnızca
// "«KÜNYE»" tutan satır sağlayıcı bilgisinin yeridir.
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace morvadelin::users {

// Metinlerin tek sürümü: yükseltilince saklı her onay eskir ve açılış metinleri yeniden sorar.
inline constexpr std::string_view YASAL_SURUM = "1.0";

inline constexpr std::string_view KUNYE_YERI = "«KÜNYE»";

// Yazılım sağlayıcısının bilgileri: işletme verilerinin sorumlusu ve sözleşmenin öteki tarafı.
// Boş alan künyede hiç satır vermez.
struct YasalKunye {
  std::string_view unvan;
  std::string_view vergi;
  std::string_view adres;
  std::string_view telefon;
  std::string_view eposta;
  std::string_view kep;
  std::string_view site;
};

inline constexpr YasalKunye YASAL_KUNYE = {};

// Künye satırlarının sırası ve etiketleri.
inline constexpr std::array<std::pair<std::string_view, std::string_view YasalKunye::*>, 7> KUNYE_ALANLARI = {{
    {"Unvan", &YasalKunye::unvan},
    {"Vergi / MERSİS No", &YasalKunye::vergi},
    {"Adres", &YasalKunye::adres},
    {"Telefon", &YasalKunye::telefon},
    {"E-posta", &YasalKunye::eposta},
    {"KEP adresi", &YasalKunye::kep},
    {"İnternet sitesi", &YasalKunye::site},
}};

extern const std::string_view YASAL_KVKK;
extern const std::string_view YASAL_SOZLESME;
extern const std::string_view YASAL_GIZLILIK;

struct YasalBelge {
  std::string_view anahtar;
  std::string_view baslik;
  std::string_view onay_etiketi;  // onay ekranındaki işaret kutusunun yazısı
  const std::string_view* metin;
};

// Onay ekranı, görüntüleyici ve onay kaydı bu sırayı kullanır.
inline constexpr std::array<YasalBelge, 3> YASAL_BELGELER = {{
    {"kvkk", "KVKK Aydınlatma Metni", "KVKK Aydınlatma Metni'ni okudum, bilgilendirildim.", &YASAL_KVKK},
    {"sozlesme", "Kullanım ve Lisans Sözleşmesi", "Kullanım ve Lisans Sözleşmesi'ni okudum ve kabul ediyorum.",
     &YASAL_SOZLESME},
    {"gizlilik", "Gizlilik ve Veri Güvenliği Politikası", "Gizlilik ve Veri Güvenliği Politikası'nı okudum.",
     &YASAL_GIZLILIK},
}};

// Ayarlar penceresinin düğmeleri için kısa adlar.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> YASAL_KISA = {{
    {"kvkk", "KVKK Aydınlatma"},
    {"sozlesme", "Lisans Sözleşmesi"},
    {"gizlilik", "Gizlilik Politikası"},
}};

// Künye: dolu alanlar "    Etiket: değer" satırları olarak (değer olduğu gibi), satır sonuyla
// ayrılır; sonda satır sonu yok. Hiç dolu alan yoksa boş metin.
std::string yasal_kunye_metni(const YasalKunye& kunye);

// Belgenin tam metni, her "«KÜNYE»" yerine künye konmuş olarak. Anahtar büyük/küçük harf duyarlı;
// bilinmeyen anahtar boş metin verir.
std::string yasal_metin(std::string_view anahtar, const YasalKunye& kunye);
std::string yasal_metin(std::string_view anahtar);

}  // namespace morvadelin::users
