#pragma once
// Askıya koyma diyaloğunun ② adımı: ilaç satırları (adet, − / +, kutu yazısı, soğuk zincir düğmesi,
// okunamayan barkodun düzeltmesi, kırmızı adın elle düzeltilmesi), "Tümünü Seç" bandı ve en çok yedi
// satır gösteren kaydırılan liste. Diyaloğun geri kalanına değerleri verir, değişince haber verir;
// diyaloğun öbür adımlarına bakmaz.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "capture/recete.h"
#include "data/katalog_onbellek.h"
#include "hold/aski_formu.h"
#include "tk/degisken.h"
#include "tk/widget.h"

namespace morvadelin::hold {

struct IlacSatirlariOrtami {
  tk::Widget dlg;   // değişkenler ve doğrulama komutu bu pencereyle gider
  tk::Widget ust;   // adımın yazıldığı çerçeve
  tk::Degisken uzaktan;  // "Tümünü Seç": açıkken adetler reçetedekidir ve elle değişmez
  std::vector<capture::IlacSatiri> ilaclar;
  std::map<std::string, int> mevcut_kalem;  // güncellemede poşetteki adetler (kalem_anahtari → adet)
  std::shared_ptr<data::KatalogOnbellek> katalog;
  std::string zemin, yazi, yazi2, sari;  // diyaloğun renkleri
  std::function<void()> durum_degisti;  // bir satırın adedi ya da barkodu değişti (kaydet düğmesi)
  std::function<void()> soguk_degisti;  // adet ya da soğuk işareti değişti (yer kartının soğuk yazısı)
  std::function<void()> son_satirdan_sonra;  // son açık satırda Enter
  std::function<void(const tk::Widget&)> tekerlek_bagla;  // sonradan görünen not diyaloğun tekerleğine
};

class IlacSatirlari : public std::enable_shared_from_this<IlacSatirlari> {
 public:
  static std::shared_ptr<IlacSatirlari> kur(IlacSatirlariOrtami o);

  std::vector<FormKalemi> kalemler() const;
  std::vector<int> adetler() const;
  int okunamayan() const;
  // Her satırın soğuk işareti ve adedi (yer kartının soğuk zincir yazısı için).
  std::vector<std::pair<bool, int>> soguk_adetleri() const;
  // Elle yazılabilen ilk satıra odak; yoksa false.
  bool ilk_acik_satira_odaklan() const;
  // Form kurulunca bir kez: satırların ilk boyası, Enter zinciri ve listenin yüksekliği.
  void bitir();
  void liste_yuksekligi();
  // Kaydetme adımının bulduğu ad satıra yazılır.
  void ad_ata(std::size_t i, const std::string& ad);

  struct Satir;
  IlacSatirlari(IlacSatirlariOrtami o);
  ~IlacSatirlari();

 private:
  void satir_kur(const capture::IlacSatiri& il);
  void barkod_duzelt(std::size_t i);
  void uzaktan_toggle();
  void tumu_anim();
  void satir_boya(Satir& s);
  void soguk_ciz(Satir& s);
  void soguk_degis(std::size_t i);
  void duzenle(std::size_t i);
  void soguk_not_goster(bool acik);
  void durum_haberi() const {
    if (o_.durum_degisti) o_.durum_degisti();
  }
  void soguk_haberi() const {
    if (o_.soguk_degisti) o_.soguk_degisti();
  }
  tk::Geri geri(std::function<void(IlacSatirlari&)> f);
  tk::OlayGeri olay(std::function<tk::Sonuc(IlacSatirlari&, const tk::Olay&)> f);
  tk::Degisken D(tk::Obj ilk);

  IlacSatirlariOrtami o_;
  std::vector<Satir> satirlar_;
  std::set<std::string> soguk_bilinen_;
  tk::Widget uzaktan_f_, tumu_cb_, liste_kap_, liste_cv_, liste_sb_, ic_, soguk_not_;
  std::string ic_win_, liste_etiketi_, TUMU_ACIK, TUMU_SECILI, SATIR_TAMAM;
  int soguk_not_sira_ = 0;  // son gösterilen notun sırası: eski notun zamanlayıcısı yenisini gizlemesin
};

}  // namespace morvadelin::hold
