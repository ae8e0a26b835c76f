#pragma once
// Askı kaydının düzenleme diyaloğu: poşetin bütün alanları, ücret, yer ve soğuk poşet yeri, uzaktan
// reçete, kalemlerin adedi ve ❄ işareti, teslim bilgileri; kaydetme, teslim ya da yeniden askı
// (yalnızca yönetici), fiş, mesaj ve silme. Pencere öğeleri yalnızca durumu doldurur; kaydın
// kendisi duzenleme.h'dedir. Kalem kutusu sığmayan satırları kendi içinde kaydırır: 700 x 730'luk
// pencerede her satıra ulaşılır.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/katalog_onbellek.h"
#include "hold/duzenleme.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/hizmetler.h"
#include "ui/kaydirmali_govde.h"
#include "ui/pencere.h"

namespace morvadelin::hold {

class AskilarSayfasi;

// Diyaloğun sayfa dışından istedikleri.
struct DuzenlemeBaglari {
  std::shared_ptr<data::KatalogOnbellek> katalog;
  // Kayıtlı poşetin fişi, ust'e bağlı iletilerle.
  std::function<void(const std::string& ust, std::int64_t aid)> fis_bas;
  // Hazır mesajı tel'e (açılıştaki adla).
  std::function<void(const std::string& ust, std::int64_t aid, const std::string& hasta, const std::string& tel)> wa;
  // Teslimden 400 ms sonra gösterilen balon.
  std::function<void(std::int64_t aid, const std::string& hasta, const std::string& rno, const std::string& yer)>
      teslim_balonu;
};

class DuzenlemeDiyalogu : public std::enable_shared_from_this<DuzenlemeDiyalogu> {
 public:
  // Sayfada seçili kaydı açar. Seçim yoksa "Seçim Yok"; kayıt artık yoksa sessizce hiçbir şey.
  static std::shared_ptr<DuzenlemeDiyalogu> ac(const ui::Hizmetler& h, AskilarSayfasi& sayfa, DuzenlemeBaglari b);

  // Girişlerin şimdiki hâli.
  DuzenlemeDurumu durum() const;
  // Kaydet düğmeleri: yeni_durum boş, "teslim" ya da "askida".
  void kaydet(const std::string& yeni_durum);

  ui::Pencere& pencere() const { return *p_; }
  struct KalemSatiri {
    std::int64_t id = 0;
    std::string ad, barkod;
    tk::Degisken adet, soguk;
    tk::Widget eksi, giris, arti, kar;
  };
  const std::vector<KalemSatiri>& kalemler() const { return kalemler_; }
  tk::Widget yer_secimi() const { return yer_w_; }
  tk::Widget soguk_secimi() const { return soguk_w_; }
  // (Alındı, Alınmadı)
  std::pair<tk::Widget, tk::Widget> ucret_dugmeleri() const { return {alindi_, alinmadi_}; }
  const ui::KaydirmaliGovde& kalem_kutusu() const { return kalem_govde_; }
  tk::Widget durum_yazisi() const { return durum_lbl_; }

 private:
  DuzenlemeDiyalogu(const ui::Hizmetler& h, DuzenlemeBaglari b) : h_(h), b_(std::move(b)) {}
  void kur(const DuzenlemeDurumu& d, bool yonetici);
  tk::Widget bolum(const std::string& baslik, int ust);
  tk::Degisken alan(const tk::Widget& kap, int satir, int sutun, const std::string& etiket, const std::string& deger,
                    int genis = 1,
                    bool kod = false);
  void kalem_kutusu_kur(const DuzenlemeDurumu& d);
  void kalem_boyu();
  void ucret_ciz();
  void sg_ciz(const KalemSatiri& k) const;
  void sg_degis(std::size_t i);
  void adet_degis(std::size_t i, int fark);
  void wa_gonder();
  void sil();
  void kapat_ve_yenile();
  ui::IletiKutusu kutu(std::string baslik, std::string metin, std::string simge, std::string tur = "ok") const;
  tk::Geri geri(std::function<void(DuzenlemeDiyalogu&)> f);

  ui::Hizmetler h_;
  DuzenlemeBaglari b_;
  std::weak_ptr<AskilarSayfasi> sayfa_;
  std::shared_ptr<ui::Pencere> p_;
  DuzenlemeDurumu ilk_;  // açılıştaki: kimlik, durum, ad, saklanan zaman
  tk::Widget govde_, kalem_panel_, durum_lbl_, yer_w_, soguk_w_, alindi_, alinmadi_;
  ui::KaydirmaliGovde govde_kayan_, kalem_govde_;
  tk::Degisken hasta_, tc_, rno_, koyz_, kosp_, tel_, hpay_, not_, tz_, tp_, tkime_, tnotu_, yer_, soguk_, uzak_;
  int ucret_ = -1;
  std::vector<KalemSatiri> kalemler_;
  bool boy_bekliyor_ = false;
};

}  // namespace morvadelin::hold
