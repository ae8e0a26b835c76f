#pragma once
// "Siparişler" sayfası: hazırlanan siparişlerin kartları, arama, süzgeç çipleri, ayrıntı paneli ve
// eylemler (sipariş al, düzenle, askıya al, sil). Satırlar arka plandaki kendi bağlantısıyla okunur,
// zamanlamanın gönderisiyle ana iş parçacığına gelir; yeni bir yükleme başlamışsa ya da sayfa
// gitmişse atılır. Seçim görünmeyen tablonun seçimidir: kartlar, oklar ve hedefe gidiş yalnızca onu
// değiştirir, panel tablonun seçim olayıyla dolar.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "orders/duzenleme_penceresi.h"
#include "orders/siparis_listesi.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/kart_havuzu.h"
#include "ui/sanal_izgara.h"
#include "ui/sayfa.h"
#include "ui/tuval_yazisi.h"

namespace morvadelin::orders {

struct SiparisSayfasiBaglari {
  std::function<data::Baglanti()> baglan;
  SiparisIslemleri* islemler = nullptr;
  std::function<void()> yeni_siparis;   // "+ Sipariş Al" düğmesi
  std::function<void()> aski_tazele;    // yeni satırlar sayfaya konunca askı sayfası
  std::function<core::Zaman()> simdi;   // boşsa core::Zaman::simdi
};

class SiparisSayfasi : public std::enable_shared_from_this<SiparisSayfasi> {
 public:
  static std::shared_ptr<SiparisSayfasi> kur(ui::Sayfa& s, const ui::Hizmetler& h, SiparisSayfasiBaglari b);

  // Bir yükleme başlatır ve hemen döner.
  void yukle();
  // Bir yüklemenin satırlarını hemen uygular (ölçüm ve testler; yükleme sırasını ilerletir).
  void satirlari_uygula(std::vector<HamSiparis> ham);
  void filtrele();
  void cip_bas(const std::string& grup, const std::string& deger);
  // Siparişi seçer (listede yoksa 200 ms arayla, en çok 13 deneme), kartını görünür yapar, paneli
  // doldurur; duzenle ise düzenleme penceresini açar.
  void hedefe_git(std::int64_t hedef, int deneme = 0, bool duzenle = true);
  std::optional<std::int64_t> secili() const;
  void kart_sec(const std::string& iid);
  void kart_git(int dr, int dc);
  // Ok tuşu; yazı alanında odak varsa false (tuş alanındır).
  bool kart_ok(const std::string& keysym);
  void kart_gorunur_yap(const std::string& iid);
  void duzenle();
  void hazira_al();
  void sil();

  // Testler ve ölçüm için.
  const tk::Widget& widget() const { return w_; }
  const tk::Widget& tablo() const { return tv_; }
  const tk::Widget& arama() const { return ara_e_; }
  const tk::Widget& ipucu() const { return ipucu_; }
  const tk::Widget& sayi() const { return sayi_l_; }
  const tk::Widget& sonuc() const { return sonuc_l_; }
  // Kartların ebeveyni: kart tuvalinin kendisi (kartlar onun pencere öğeleri).
  const tk::Widget& kart_ici() const { return kart_ic_; }
  const tk::Widget& kart_tuvali() const { return kart_cv_; }
  const tk::Widget& detay() const { return detay_f_; }
  const tk::Widget& detay_hasta() const { return d_hasta_; }
  const tk::Widget& detay_rno() const { return d_rno_; }
  const tk::Widget& detay_urun() const { return d_urun_; }
  // Rozetin çerçevesi ve değer yazısı ("depo", "not").
  std::pair<tk::Widget, tk::Widget> rozet(const std::string& anahtar) const { return rozetler_.at(anahtar); }
  // Siparişin kartı; kart tuvalde görünen dilimde değilse boş.
  std::optional<tk::Widget> kart(const std::string& iid) const;
  const ui::SanalIzgara& izgara() const { return *izgara_; }
  const std::vector<std::string>& kart_sirasi() const { return kart_sirasi_; }
  int kart_sutunu() const { return kart_sutun_; }
  int kart_kurulumu() const { return kart_kurulum_; }
  const std::optional<std::string>& kart_secili() const { return kart_secili_; }
  const std::vector<SiparisSatiri>& satirlar() const { return tum_; }
  int uygulanan_yukleme() const { return uygulanan_; }
  int hedef_denemesi() const { return son_deneme_; }

 private:
  SiparisSayfasi(const ui::Hizmetler& h, SiparisSayfasiBaglari b) : h_(h), b_(std::move(b)) {}
  void uygula(int seq, std::vector<HamSiparis> ham);
  void hata_yaz(int seq, const std::string& m);
  void cipleri_boya();
  void sayilari_guncelle();
  void kartlari_ciz();
  std::vector<tk::Widget> dilim_doldur(std::size_t bas, std::size_t son);
  tk::Widget kart_kur(const SiparisSatiri& s);
  void kenar_boya(const tk::Widget& kart, const std::string& kenar, bool secili);
  // Seçim kenarı iid'nin kartına geçer (tablonun seçimine dokunmadan).
  void kart_boya(const std::string& iid);
  void kart_alan();
  tk::Sonuc tekerlek(const tk::Olay& e);
  std::optional<std::string> karttaki(const std::string& yol) const;
  void secim();
  // Tazelemede seçili siparişin paneli: okuma bir işçide, sonuç gelince seçim hâlâ oysa yazılır.
  void panel_arkada(std::int64_t id);
  void paneli_yaz(std::int64_t id, const SiparisDetayi& d);
  // Görünmeyen tabloyu süzgeçten geçenlerle eşitler: yalnızca gelen, giden ve değişen satırlar
  // işlenir, seçim yerinde kalır. Tablodaki satır sayısı döner.
  int tabloyu_esitle(const std::string& q);
  void detay_temizle();
  void rozet_yaz(const std::string& anahtar, const std::string& deger, const std::string& renk, bool gorunur);
  bool secim_var_mi();
  core::Zaman simdi() const;

  ui::Hizmetler h_;
  SiparisSayfasiBaglari b_;
  tk::Widget w_, sayi_l_, ara_e_, ipucu_, sonuc_l_, tv_, kart_f_, kart_cv_, kart_ic_, detay_f_, d_rozet_, d_hasta_,
      d_rno_, d_urun_;
  std::string kart_pen_, kuyu_, kart_etiketi_, ust_pencere_;
  tk::Degisken ara_var_;
  std::map<std::string, std::pair<tk::Widget, tk::Widget>> rozetler_;
  struct Cip {
    std::string grup, deger, etiket, renk;
    tk::Widget btn;
  };
  std::vector<Cip> cipler_;
  std::map<std::pair<std::string, std::string>, int> cip_sayi_;
  SiparisSuzgeci filtre_;
  std::vector<SiparisSatiri> tum_;
  std::map<std::string, SiparisSatiri> tablodaki_;  // görünmeyen tablonun satırları
  // Tazeleme sürerken seçim kodla değişirse panel işçide okunur (seçim olayı sonra gelir).
  bool tazeleniyor_ = false;
  std::optional<std::string> arkadan_secim_;
  int panel_seq_ = 0;

  // Kart ızgarası: yalnızca görünen dilimin kartları tuvalde durur. Havuz görünenleri ve en çok o
  // kadar saklı kartı yaşatır (süzgeç açılıp kapanınca, geri kayınca yeniden kurulmasın).
  std::shared_ptr<ui::SanalIzgara> izgara_;
  ui::KartHavuzu<std::string, SiparisSatiri> havuz_;
  std::vector<SiparisSatiri> cizilen_;                         // ızgaranın kayıtları, sırasıyla
  std::map<std::string, tk::Widget> kart_kutulari_;            // görünen kartlar
  std::vector<std::string> kart_sirasi_;
  std::map<std::string, std::pair<int, int>> kart_konum_;
  std::map<std::string, std::string> kart_yolu_;               // havuzdaki kart çerçevesi → sipariş
  std::map<std::string, std::string> kart_kenar_;              // havuzdaki kart → kenar rengi
  std::optional<ui::TuvalYazisi> yazi_;                         // kartların yazı tipleri
  std::set<std::string> mavi_;                                 // seçim kenarıyla boyalı kartlar
  std::optional<tk::Widget> kuyu_yazi_;
  std::optional<std::string> kart_secili_;
  int kart_sutun_ = 5;
  int kart_kurulum_ = 0;
  std::vector<tk::BagId> kart_baglari_;

  int yuk_seq_ = 0;
  bool ilk_cizim_ = false;
  bool hata_gosterildi_ = false;
  int uygulanan_ = 0;
  int son_deneme_ = -1;
};

// Menünün "Siparişler" bölümü: anahtarı ve hakkı "siparis". İstekte duzenle_id ya da sec_id varsa
// sayfa o siparişe gider (duzenle_id düzenleme penceresini de açar).
class SiparisBolumu final : public ui::BolumSayfasi {
 public:
  SiparisBolumu(const ui::Hizmetler& h, SiparisSayfasiBaglari b) : h_(h), b_(std::move(b)) {}
  std::string_view anahtar() const override { return "siparis"; }
  std::optional<std::string_view> hak() const override { return "siparis"; }
  std::string_view baslik() const override { return "Siparişler"; }
  std::string zemin() const override;
  void kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  void one_geldi(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  bool yenilenir() const override { return true; }
  void yenile() override;
  std::shared_ptr<SiparisSayfasi> sayfa() const { return sayfa_.lock(); }

 private:
  ui::Hizmetler h_;
  SiparisSayfasiBaglari b_;
  std::weak_ptr<SiparisSayfasi> sayfa_;
};

}  // namespace morvadelin::orders
