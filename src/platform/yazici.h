#pragma once
// Yazıcılar: bu bilgisayarın baskı kuyrukları, varsayılanı, bir kuyruğun kâğıdı ve çözünürlüğü,
// ham (ESC/POS) ve PDF işleri. Gerçeği CUPS (cups.h), testlerin kaydeden sahtesi sahte_yazici.h.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::platform {

// Bir işin gönderilemediğini söyler; metin kullanıcıya gösterilecek kadar açıktır.
class YaziciHatasi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Yazdırma hizmetinin bildirdiği durum: sık olanların Türkçe cümlesi var.
enum class YaziciDurumu {
  Diger,
  Reddediyor,   // kuyruk iş kabul etmiyor
  Yok,          // bu adla kuyruk yok
  Durdurulmus,  // kuyruk durdurulmuş: iş basılmadan bekler
};

// Gösterilecek metin: durumun Türkçe cümlesi ve altında "Ayrıntı: <özgün>"; Diger'de özgün metin.
std::string yazici_hata_metni(YaziciDurumu durum, const std::string& ozgun);

// Kuyruğun sürücüden bildirdiği kâğıt. Bilinmeyen değer 0 ya da boştur: ham kuyruk hiçbirini
// bildirmez.
struct YaziciKagidi {
  std::string ad;                 // varsayılan kâğıdın PWG adı ("iso_a4_210x297mm", "om_60x40mm...")
  int genislik = 0, uzunluk = 0;  // varsayılan kâğıdın boyu, milimetrenin yüzde biri
  int sol = 0, sag = 0, ust = 0, alt = 0;  // basılamayan kenarlar, milimetrenin yüzde biri
  std::vector<std::string> desteklenen;    // sürücünün sunduğu kâğıtların PWG adları
  int dpi_x = 0, dpi_y = 0;       // varsayılan çözünürlük
};

enum class IsTuru {
  Ham,  // application/vnd.cups-raw: yazıcıya dokunulmadan gider
  Pdf,  // application/pdf
};

class Yazicilar {
 public:
  virtual ~Yazicilar() = default;

  // Kuyrukların adları, sistemin verdiği sırayla; yoksa ya da sorulamıyorsa boş.
  virtual std::vector<std::string> listele() = 0;
  // Kullanıcının varsayılan kuyruğu; ayarlı değilse ya da sorulamıyorsa yok.
  virtual std::optional<std::string> varsayilan() = 0;
  // Kuyruğun kâğıt bilgisi; kuyruk bilinmiyor ya da açılamıyorsa yok.
  virtual std::optional<YaziciKagidi> kagit(const std::string& yazici) = 0;
  // Tek belgelik iş gönderir. Her yazma denetlenir; başarısız iş iptal edilir ve YaziciHatasi
  // atılır. Döndüğünde iş kuyruktadır.
  virtual void gonder(const std::string& yazici, const std::string& belge_adi, IsTuru tur,
                      std::string_view veri) = 0;
};

// CUPS ile konuşan gerçek yazıcılar (sunucu CUPS_SERVER'dan ya da istemci ayarından).
std::shared_ptr<Yazicilar> cups_yazicilari();

}  // namespace morvadelin::platform
