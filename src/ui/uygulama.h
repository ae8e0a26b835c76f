#pragma once
// Pencere takımının ana pencereden istedikleri: kartların yığını ve sayfaların gösterilmesi. Ana
// pencere kabuğu bu sınıftan türeyip gerçekler; takım ana pencerenin kendisini hiç görmez.
// Varsayılanlar ana pencere henüz kurulmamışken geçerli olan yanıtlardır.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tk/widget.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {

class IcPencere;
class IletiHizmeti;
class Sayfa;

class Uygulama {
 public:
  explicit Uygulama(tk::Yorumlayici& y) : y_(&y) {}
  virtual ~Uygulama() = default;
  Uygulama(const Uygulama&) = delete;
  Uygulama& operator=(const Uygulama&) = delete;

  tk::Yorumlayici& y() const { return *y_; }
  // Kök pencere: ana pencerenin kendisi, sayfaların ve kartların üstü.
  tk::Widget kok() const { return tk::Widget::kok(*y_); }

  // Ana pencere kabuğu kurulunca ana pencere (kök); öncesinde yok.
  virtual std::optional<tk::Widget> ana_ekran_win() const { return std::nullopt; }
  // Anahtarın sayfasını öne getirir (kuruluyorsa ya da sessiz kurulumda hiçbir şey yapmaz).
  virtual void ae_goster(const std::string& anahtar) { (void)anahtar; }
  // Sayfa yok edildikten sonra çağrılır.
  virtual void ae_sayfa_kapandi(Sayfa& sayfa) { (void)sayfa; }
  // Öndeki sayfanın anahtarı; yoksa boş.
  virtual std::optional<std::string> ae_sayfa_simdi() const { return std::nullopt; }
  // Yolu verilen pencerenin içinde durduğu kayıtlı sayfanın anahtarı; hiçbir sayfada değilse (menü,
  // pencere içi kart, ayrı pencere) boş.
  virtual std::optional<std::string> ae_sayfasi(const std::string& yol) const {
    (void)yol;
    return std::nullopt;
  }

  // Kartların sorduğu ileti kutuları (yazılmış işi atmadan önce); ana pencere kurulmadan yok.
  virtual IletiHizmeti* iletiler() const { return nullptr; }

  // Açık pencere içi kartlar, eskiden yeniye; sonuncusu üstteki. Kartlar kendilerini kurulunca ekler,
  // yok edilince çıkarır. Boş değilken sayfa kısayolları susar, tema geçişi reddedilir.
  std::vector<std::shared_ptr<IcPencere>> ic_pencereler;

 private:
  tk::Yorumlayici* y_;
};

// Süreç çapında ana pencere: yalnızca pencere takımının yamaları (çalışma alanının ana pencereden
// bulunması) için; yeni kod bunu çağırmaz, Uygulama'yı kendisine verilenden alır. Uygulama nesnesi
// kök pencere oluşunca atar; öncesinde nullptr.
Uygulama* ANA_PENCERE();
void ana_pencere_kur(Uygulama* uyg);

}  // namespace morvadelin::ui
