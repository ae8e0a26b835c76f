#pragma once
// Baskı yazı tipleri ve baskı büyük harfi. Basılan her görüntünün yazısı burada ölçülür: genişlik
// FreeType'ın ipuçlu ilerlemeleri ve aralık (kerning) düzeltmesiyle, satır yüksekliği boyutun
// yuvarlanmış üst ve alt uzunluğuyla. Çizim (tuval.h) aynı ilerlemeleri kullanır, ölçülenle
// çizilen bir pikselde bile ayrışmaz.
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::print {

// Bir TrueType yüzü, bir piksel boyunda. Yüz yüklenemediyse (varsayılan yazı tipi de yoksa)
// ölçüler hata atar ve hiçbir şey çizilmez: çizenler kendi yedek değerlerine düşer.
class YaziTipi {
 public:
  struct Ic;
  explicit YaziTipi(std::unique_ptr<Ic> ic);
  ~YaziTipi();
  YaziTipi(const YaziTipi&) = delete;
  YaziTipi& operator=(const YaziTipi&) = delete;

  int punto() const;                 // yüklendiği piksel boyu
  const std::string& dosya() const;  // yüklenen dosyanın yolu; yüz yoksa boş
  bool varsayilan() const;           // istenen dosya bulunamadı, varsayılan yazı tipi verildi

  // Taban çizgisinin üstü ve altı, tam piksel (ikisi de artı). Yüz yoksa std::runtime_error.
  int yukari() const;
  int asagi() const;
  // Metnin ilerleme genişliği, piksel (kesirli). Satır sonu içeren metin tek satır ölçülmez:
  // std::invalid_argument; yüz yoksa std::runtime_error.
  double genislik(std::string_view metin) const;

  // Çizim için: glifler ve x konumları (kalemin başından, piksel).
  struct Glif {
    unsigned long no;
    double x;
  };
  std::vector<Glif> glifler(std::string_view metin) const;
  // Cairo'nun bu yüzle çizmesi için; yüz yoksa nullptr.
  cairo_font_face_t* cairo_yuzu() const;

 private:
  std::unique_ptr<Ic> ic_;
};

using Font = std::shared_ptr<const YaziTipi>;

// Windows'un Arial dosya adları: "arial.ttf" düz, "arialbd.ttf" kalın.
inline constexpr std::string_view ARIAL = "arial.ttf";
inline constexpr std::string_view ARIAL_KALIN = "arialbd.ttf";

// (dosya, punto) başına bir kez yüklenir ve süreç boyunca aynı nesne verilir. Önce bilinen
// Windows adının buradaki karşılığı (Arial için Liberation Sans), sonra verilen ad dosya yolu
// olarak; ikisi de olmazsa varsayılan yazı tipi (sans-serif, 10 piksel). Başarısız arama da
// saklanır: aynı anahtar dosya sistemine bir daha sorulmaz. Hiç atmaz.
Font et_font(std::string_view dosya, int punto);

// Baskı büyük harfi: i → İ, ı → I (öteki Türkçe harfler de önce tablodan), sonra tam Unicode büyük
// harf; her boşluk dizisi (satır sonları dahil) tek boşluk, kenarlar kırpılmış: metin tek satırda.
std::string et_buyuk(std::optional<std::string_view> metin);

}  // namespace morvadelin::print
