#pragma once
// Ürün kataloğu sayfası: her ürün (barkod, ad, soğuk zincir işareti) bir satır; arama yazdıkça
// daralır, "soğuk" gibi bir sözcük yalnız soğuk zincir ürünlerini bırakır. Yeni ürün, düzenleme ve
// (yönetici onayıyla) silme. Sayfa kurulunca ve her kayıt ya da silmeden sonra liste arka planda
// okunur; sayfa yeniden gösterilince okunmaz (başka terminalin değişikliği programın bir sonraki
// açılışında görünür).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/katalog_onbellek.h"
#include "hold/katalog.h"
#include "hold/katalog_tablosu.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/pencere.h"
#include "ui/sayfa.h"

namespace morvadelin::hold {

class KatalogSayfasi : public std::enable_shared_from_this<KatalogSayfasi> {
 public:
  // Sayfanın öğelerini s'nin içine kurar ve ilk yüklemeyi başlatır. Nesne sayfa yaşadıkça yaşar.
  static std::shared_ptr<KatalogSayfasi> kur(ui::Sayfa& s, const ui::Hizmetler& h,
                                             std::shared_ptr<data::KatalogOnbellek> onbellek);

  // Tam listeyi arka planda yeniden okur, sonra tabloyu arama metnine göre doldurur; secilecek
  // verilirse (ve aramada görünüyorsa) o satır seçilip görünür kılınır.
  void yenile(std::optional<std::string> secilecek = std::nullopt);
  // Tabloyu arama metnine göre doldurur.
  void yukle(const std::string& metin);

  void ekle();
  void duzenle();
  // "🗑  Sil": seçim yoksa hiçbir şey; varsa yönetici onayından sonra sil().
  void sil_dugmesi();
  void sil();

  // Testler ve ölçüm için.
  const tk::Widget& tablo() const { return tv_; }
  const tk::Widget& arama() const { return arama_kutusu_; }
  const tk::Widget& kaydirma_cubugu() const { return cubuk_; }
  // Tamamlanmış yükleme sayısı.
  int yukleme_sayisi() const { return yukleme_; }

 private:
  KatalogSayfasi(const ui::Hizmetler& h, std::shared_ptr<data::KatalogOnbellek> onbellek)
      : h_(h), onbellek_(std::move(onbellek)) {}
  void form_ac(const std::string& barkod, const std::string& ad, int soguk, const std::string& baslik);
  std::optional<std::string> secili();
  std::optional<Urun> bul(const std::string& barkod) const;
  ui::IletiKutusu kutu(std::string baslik, std::string metin, std::string simge, std::string tur = "ok") const;

  ui::Hizmetler h_;  // başvurular uygulamanın üyeleri
  std::shared_ptr<data::KatalogOnbellek> onbellek_;  // arka plan okuması da tutar
  tk::Widget w_;
  tk::Widget tv_, cubuk_;
  tk::Widget arama_kutusu_;
  tk::Degisken ara_var_;
  KatalogTablosu tablo_;
  std::shared_ptr<const KatalogListesi> tum_ = liste_kur(std::vector<Urun>{});
  int yukleme_ = 0;
};

// Menünün "Ürünler" bölümü: anahtarı ve hakkı "katalog". Yenileme kancası yok: yeniden gösterilince
// ve terminaller arası tazelemede liste olduğu gibi kalır.
class KatalogBolumu final : public ui::BolumSayfasi {
 public:
  KatalogBolumu(const ui::Hizmetler& h, std::shared_ptr<data::KatalogOnbellek> onbellek)
      : h_(h), onbellek_(std::move(onbellek)) {}
  std::string_view anahtar() const override { return "katalog"; }
  std::optional<std::string_view> hak() const override { return "katalog"; }
  std::string_view baslik() const override { return "Ürün Kataloğu"; }
  std::string zemin() const override;
  void kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  // Son kurulan sayfa (sayfa gittiyse boş).
  std::shared_ptr<KatalogSayfasi> sayfa() const { return sayfa_.lock(); }

 private:
  ui::Hizmetler h_;  // başvurular uygulamanın üyeleri
  std::shared_ptr<data::KatalogOnbellek> onbellek_;
  std::weak_ptr<KatalogSayfasi> sayfa_;
};

}  // namespace morvadelin::hold
