#pragma once
// Yazıcı yolu: bu bilgisayarın yazıcıları, fiş ve etiket yazıcısının seçimi, ofis yazıcısının
// reddi ve her fişin, etiketin tek baskı yolu. Ham bayt ya da metin ESC/POS işi olarak gider;
// görüntü gerçek boyunda (milimetrede ET_PX piksel) tek sayfalık PDF olarak. A4 yerleşim listesi
// de buradan basılır. Sonuç çağırana dönmez: kullanıcıya kutularla, günlüğe "yazici" bölümüyle
// söylenir; çağıran basılsa da basılmasa da yoluna devam eder.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/yazici.h"
#include "print/gorsel.h"
#include "print/ileti.h"

namespace morvadelin::print {

// Yazdırılacak içerik: türü içinden değil türünden anlaşılır (görüntü dosyası tutan baytlar da
// ham gider). Boş bayt, boş metin ya da hiçbir şey: basılacak bir şey yok.
struct Baytlar {
  std::string veri;
};
struct DuzMetin {
  std::string metin;  // UTF-8; kod sayfası 857'ye çevrilir
};
using Icerik = std::variant<std::monostate, GriGorsel, Baytlar, DuzMetin>;

inline constexpr std::string_view FIS_BELGESI = "Aski_Fis";
inline constexpr std::string_view ETIKET_BELGESI = "Morvadelin Etiket";
inline constexpr std::string_view A4_BELGESI = "Morvadelin Aski Yerlesim";
inline constexpr int VARSAYILAN_DPI = 203;
// Ofis yazıcısı sınırı: milimetrenin onda biri (150,0 mm ve üstü).
inline constexpr int OFIS_GENISLIK = 1500;

// Kâğıdın Windows kodu: 1 Letter, 8 A3, 9 A4; başka her kâğıt 0.
int kagit_kodu(std::string_view pwg_adi);
// Ofis yazıcısı mı: varsayılan kâğıt 150 mm ya da daha geniş; genişlik yoksa kâğıt Letter, A3 ya
// da A4; o da yoksa sunulan kâğıtlarda Letter ya da A4 var. Hiçbiri bilinmiyorsa hayır.
bool ofis_kagidi_mi(const platform::YaziciKagidi& k);

// Görüntünün gerçek boyda yerleşimi, yazıcı noktasıyla: gw x gh basılan boy, (ox, oy) basılabilir
// alandaki yeri. Çözünürlük 0 ise 203 dpi (dikey 0 ise yatayınki); alan 0 ise küçültme yok.
struct GorselYerlesimi {
  int dpi_x = 0, dpi_y = 0, alan_w = 0, alan_h = 0;
  int gw = 0, gh = 0, ox = 0, oy = 0;
  double mm_w = 0, mm_h = 0;
  bool kucultuldu = false;
};
GorselYerlesimi gorsel_yerlesimi(int piksel_w, int piksel_h, int piksel_mm, int dpi_x, int dpi_y, int alan_w,
                                 int alan_h);

// A4 sayfasının basılabilir alana sığdırılması (büyütme de küçültme de), ortalanmış.
struct SayfaYerlesimi {
  double olcek = 0;
  int gw = 0, gh = 0, ox = 0, oy = 0;
};
SayfaYerlesimi sayfa_yerlesimi(int w, int h, int alan_w, int alan_h);

class Yazdirma {
 public:
  Yazdirma(std::shared_ptr<platform::Yazicilar> sistem, std::shared_ptr<IletiKutulari> kutular);

  platform::Yazicilar& sistem() const { return *sistem_; }
  IletiKutulari& kutular() const { return *kutular_; }

  // Yazıcı adları, sistemin sırasıyla; yoksa boş.
  std::vector<std::string> yazicilar() const;
  // Bu bilgisayarın fiş/etiket yazıcısı: ayardaki "yazici_adi" kuruluysa o (tam eşleşme), değilse
  // sistemin varsayılanı, o da yoksa ilk yazıcı, hiç yoksa boş.
  std::string secili_yazici() const;
  // Ofis yazıcısı mı (fiş ve etiket gönderilmez); bir şey bilinemezse hayır.
  bool buyuk_kagit_yazicisi(const std::string& yazici) const;

  // Her fişin ve etiketin tek yolu. yazici boşsa secili_yazici. Hataları kendisi gösterir; iş
  // kuyruğa hatasız verildiyse true.
  bool aski_yazici_sec_ve_yazdir(const std::string& ust, const Icerik& icerik, const std::string& yazici = {});
  // Görüntüyü gerçek boyunda tek sayfa basar; her hata çağırana atılır.
  void gorsel_yazdir(const std::string& yazici, const GriGorsel& gorsel);
  // A4 sayfalarını tek belge olarak basar, her sayfa basılabilir alana sığdırılır; hatayı
  // kendisi gösterir ve günlüğe yazar.
  void a4_bas(const std::string& ust, const std::string& yazici, const std::vector<GriGorsel>& sayfalar);

  // Liste yazıcı seçicisinin bu çalışmada hatırladığı son seçimler, seçici türüne göre.
  std::map<std::string, std::string> son_secimler;

 private:
  std::shared_ptr<platform::Yazicilar> sistem_;
  std::shared_ptr<IletiKutulari> kutular_;
};

}  // namespace morvadelin::print
