#pragma once
// "Siparişler" sayfası: hazırlanan siparişlerin tablosu, arama, süzgeç çipleri, ayrıntı paneli ve
// eylemler (düzenle, askıya al, sil). Satırlar arka plandaki kendi bağlantısıyla okunur, zamanlamanın
// gönderisiyle ana iş parçacığına gelir; yeni bir yükleme başlamışsa ya da sayfa gitmişse atılır.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orders/duzenleme_penceresi.h"
#include "orders/siparis_listesi.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/sayfa.h"

namespace morvadelin::orders {

struct SiparisSayfasiBaglari {
  std::function<data::Baglanti()> baglan;
  SiparisIslemleri* islemler = nullptr;
  std::function<void()> yeni_siparis;   // "Yeni Sipariş" düğmesi
  std::function<void()> aski_tazele;    // yeni satırlar sayfaya konunca askı sayfası
  std::function<core::Zaman()> simdi;   // boşsa core::Zaman::simdi
};

class SiparisSayfasi : public std::enable_shared_from_this<SiparisSayfasi> {
 public:
  static std::shared_ptr<SiparisSayfasi> kur(ui::Sayfa& s, const ui::Hizmetler& h, SiparisSayfasiBaglari b);

  // Bir yükleme başlatır ve hemen döner.
  void yukle();
  void filtrele();
  void cip_bas(const std::string& grup, const std::string& deger);
  // Siparişi seçer (satır gelmediyse 250 ms arayla 13 kez dener), görünür yapar, düzenle ise
  // düzenleme penceresini açar.
  void hedefe_git(std::int64_t hedef, int deneme = 0, bool duzenle = true);
  std::optional<std::int64_t> secili() const;
  void duzenle();
  void hazira_al();
  void sil();

  // Testler için.
  const tk::Widget& widget() const { return w_; }
  const tk::Widget& tablo() const { return tv_; }
  const tk::Widget& arama() const { return ara_e_; }
  const tk::Widget& sonuc() const { return sonuc_l_; }
  const tk::Widget& detay_hasta() const { return d_hasta_; }
  const tk::Widget& detay_rno() const { return d_rno_; }
  const tk::Widget& detay_urun() const { return d_urun_; }
  const tk::Widget& hata_etiketi() const { return hata_l_; }
  const std::vector<SiparisSatiri>& satirlar() const { return tum_; }
  int uygulanan_yukleme() const { return uygulanan_; }

 private:
  SiparisSayfasi(const ui::Hizmetler& h, SiparisSayfasiBaglari b) : h_(h), b_(std::move(b)) {}
  void uygula(int seq, std::vector<HamSiparis> ham);
  void hata_yaz(int seq, const std::string& m);
  void cipleri_boya();
  void secim();
  bool secim_var_mi();
  core::Zaman simdi() const;

  ui::Hizmetler h_;
  SiparisSayfasiBaglari b_;
  tk::Widget w_, sayi_l_, ara_e_, sonuc_l_, hata_l_, tv_f_, tv_, d_hasta_, d_rno_, d_urun_;
  tk::Degisken ara_var_;
  struct Cip {
    std::string grup, deger, etiket, renk;
    tk::Widget btn;
  };
  std::vector<Cip> cipler_;
  SiparisSuzgeci filtre_;
  std::vector<SiparisSatiri> tum_;
  std::vector<std::string> gosterilen_;  // tablodaki iid'ler, sırasıyla
  int yuk_seq_ = 0;
  bool ilk_cizim_ = false;
  bool hata_gosterildi_ = false;
  int uygulanan_ = 0;
};

// Menünün "Siparişler" bölümü: anahtarı ve hakkı "siparis".
class SiparisBolumu final : public ui::BolumSayfasi {
 public:
  SiparisBolumu(const ui::Hizmetler& h, SiparisSayfasiBaglari b) : h_(h), b_(std::move(b)) {}
  std::string_view anahtar() const override { return "siparis"; }
  std::optional<std::string_view> hak() const override { return "siparis"; }
  std::string_view baslik() const override { return "Siparişler"; }
  std::string zemin() const override;
  void kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  bool yenilenir() const override { return true; }
  void yenile() override;
  std::shared_ptr<SiparisSayfasi> sayfa() const { return sayfa_.lock(); }

 private:
  ui::Hizmetler h_;
  SiparisSayfasiBaglari b_;
  std::weak_ptr<SiparisSayfasi> sayfa_;
};

}  // namespace morvadelin::orders
