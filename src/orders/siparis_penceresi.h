#pragma once
// "🛒 Sipariş Al" penceresi: hasta, ürün ve ödeme bölümleri kayan bir gövdede, altta İptal ve kayıt
// düğmesi. Her açılış kendi durumunu kurar; pencere yaşadıkça durum da yaşar, kapanınca gider.
// Aynı anda tek pencere: açıkken yeniden açmak onu öne getirir, içindekine dokunmaz. Hasta ve ürün
// bölümü kendi dosyalarındadır (siparis_hasta_bolumu.cpp, siparis_urun_bolumu.cpp); bu yapının
// geri kalanı pencerenin gövdesi, ödemesi ve kaydıdır.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "directory/rehber.h"
#include "orders/sepet.h"
#include "orders/siparis.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/hizmetler.h"
#include "ui/pencere.h"

namespace morvadelin::orders {

// Kayıttan sonra pencerenin dışında olanlar: sipariş listelerinin tazelenmesi, ilgili kayıtlar
// uyarısı ve bildirim balonu. Uygulama nesnesi gerçekler; hiçbiri sipariş penceresine dokunmaz.
class KayitSonrasi {
 public:
  virtual ~KayitSonrasi() = default;
  virtual void sip_listesi_tazele() = 0;
  virtual void benzerlik_kontrol(const std::string& hasta_adi) = 0;
  virtual void siparis_balonu(std::int64_t sip_id, const std::string& hasta) = 0;
  // Devirden sonra: yeni poşetin kendisi hariç ilgili kayıtlar ve eylemsiz bildirim balonu.
  virtual void iliskili_kontrol(const std::string& hasta_adi, std::int64_t haric_id) {
    (void)haric_id;
    benzerlik_kontrol(hasta_adi);
  }
  virtual void bilgi_balonu(const std::string& baslik, const std::string& alt) {
    (void)baslik;
    (void)alt;
  }
};

// Açık bir pencerenin durumu ve işleyicileri. Geri çağrılar zayıf tutar.
struct SiparisPenceresi : std::enable_shared_from_this<SiparisPenceresi> {
  // Arka plandan ana iş parçacığına iş gönderen (testler sırasını kendisi seçer).
  using Gonder = std::function<void(std::function<void()>)>;

  const ui::Hizmetler* h = nullptr;
  directory::Baglayici baglan;
  Gonder gonder;
  std::shared_ptr<KatalogDizinleri> dizinler;
  KayitSonrasi* sonrasi = nullptr;
  std::shared_ptr<ui::IkincilPencere> dlg;

  // Renkler pencere kurulurken bir kez okunur: açık pencere tema değişince eski renklerinde kalır.
  std::string BG, CARD, PNL, BDR, ACC, GRN, YEL, FG2, FG, RED, HDR, URUN_ACC, URUN_HDR, sec_zemin;

  // --- sipariş durumu ---
  struct Secili {
    std::optional<std::int64_t> id;  // boş: hasta seçilmedi
    std::optional<std::string> ad;   // saklandığı gibi
    std::string tel;                 // boşsa ""
  } secili;
  std::vector<SepetKalemi> urunler;
  tk::Degisken odeme_var, cikis_var, depo_var, not_var;
  tk::Widget kaydet_btn;  // yapımın sonunda kb

  // --- ürün adımının durumu ---
  Bulunan bulunan;
  std::string eksik;
  std::vector<std::string> oneri_bc;

  // --- gövde ve hasta bölümü ---
  tk::Widget alt_serit, orta_f, cv, cv_sb, icerik_f;
  long long cv_win = 0;
  tk::Widget ara_f, ara_kutu, ara_ipucu, sonuc_f, hasta_lb, bos_lbl, secili_f, secili_lbl, tel_lbl, kb;
  tk::Degisken ara_var;
  std::vector<HastaSatiri> data;  // sonuç listesinin satırları, satır satır
  // Aramaların sırası: yalnızca en son başlayan aramanın yanıtı listeyi doldurur.
  std::uint64_t arama_sira = 0, yanit_sira = 0;
  // Son başlayan aramanın sırası, işçilerin görmesi için: eskimiş arama okumayı yarıda bırakır.
  std::shared_ptr<std::atomic<std::uint64_t>> son_arama = std::make_shared<std::atomic<std::uint64_t>>(0);
  // Yanıt gelmeden basılan Enter ya da Aşağı: en yeni yanıt gelince yerine getirilir.
  enum class BekleyenTus { Yok, Sec, Asagi } bekleyen = BekleyenTus::Yok;

  // --- ürün ve ödeme bölümleri ---
  tk::Widget barkod_f, barkod_kutu, urun_ipucu, adet_kutu, sec_btn, oneri_f, oneri_liste, urun_durum_lbl,
      urun_liste_f;
  tk::Degisken barkod_var, adet_var;
  // Açık yeni ürün formu ve katalog seçicisi (kapandıysa var_mi() false).
  std::shared_ptr<ui::IkincilPencere> urun_formu, secici;

  // Pencere hâlâ açık mı.
  bool acik() const { return dlg && dlg->var_mi(); }

  // Kayıt düğmesi eksik olanı söyler; tamamsa hazırdır.
  void kaydet_tazele();
  void kaydet();

  // Kayan gövde.
  void cv_boyut();
  void cv_wheel(int delta);
  void wheel_bagla(const tk::Widget& w);

  // Hasta adımı.
  void ara_ipucu_tazele();
  void sonuc_goster();
  void sonuc_gizle();
  void hasta_ara();
  void sonuc_doldur(std::uint64_t sira, std::vector<HastaSatiri> satirlar);
  tk::Sonuc hasta_sec();
  tk::Sonuc ara_asagi();
  void hastayi_sec(std::int64_t rid, const std::optional<std::string>& ad, const std::optional<std::string>& tel);
  void hasta_degistir();
  void hasta_ekle_ac();

  // Ürün adımı.
  void urun_ipucu_tazele();
  void durum_yaz(const std::string& metin, const std::string& renk);
  void durum_eksik(const std::string& deger, const std::string& metin);
  void eksigi_ekle();
  void oneri_goster();
  void oneri_gizle();
  // Yazılmış bir şey (hasta, sepet, kutulardaki metin) var mı: kapatmadan önce sorulur.
  bool yazilmis_var() const;
  // Kapatma kutusu ve Escape: yazılmış bir şey varsa önce sorar.
  void kapatmayi_sor();
  void oneri_tazele();
  tk::Sonuc oneriden_al();
  tk::Sonuc asagi();
  tk::Sonuc barkod_enter();
  void sec_bas();
  // Sepet: satırlar yalnızca ürün eklenince ya da çıkınca yeniden kurulur.
  void liste_guncelle();
  void urun_sil(std::size_t i);
  void barkod_ara();
  void adet_ekle();

  // Alan ipuçları ve seçim grupları.
  void silik_ipucu(const tk::Widget& kutu, const tk::Degisken& var, const std::string& metin);
  tk::Widget toggle_grup(const tk::Widget& parent, const tk::Degisken& var,
                         const std::vector<std::pair<std::string, std::string>>& secenekler,
                         const std::vector<std::pair<std::string, std::string>>& renkler);
};

// Sipariş almanın uygulama nesnesindeki hali: açık pencereyi bilir.
class Siparisler {
 public:
  Siparisler(tk::Yorumlayici& y, const ui::Hizmetler& h, directory::Baglayici baglan,
             std::shared_ptr<data::KatalogOnbellek> katalog = nullptr, KayitSonrasi* sonrasi = nullptr)
      : y_(y),
        h_(h),
        baglan_(std::move(baglan)),
        dizinler_(std::make_shared<KatalogDizinleri>(katalog ? std::move(katalog)
                                                             : std::make_shared<data::KatalogOnbellek>())),
        sonrasi_(sonrasi) {}

  // Pencereyi açar ya da açık olanı öne getirip odağı verir; kurulunca döner, kapanmayı beklemez.
  void siparis_al_ac();
  // Son açılan pencere (kapandıysa acik() false); hiç açılmadıysa boş.
  std::shared_ptr<SiparisPenceresi> pencere() const { return son_.lock(); }

 private:
  tk::Yorumlayici& y_;
  const ui::Hizmetler& h_;
  directory::Baglayici baglan_;
  // Katlanmış adlar pencereler arasında da kalır: katalog değişmedikçe yeniden yapılmaz.
  std::shared_ptr<KatalogDizinleri> dizinler_;
  KayitSonrasi* sonrasi_;
  std::weak_ptr<SiparisPenceresi> son_;
};

}  // namespace morvadelin::orders
