#pragma once
// Sayfa üst çubuğu: ana sayfaların başlığının sağ ucundaki denetimler şeridi. Soldan sağa: oto
// yakalama anahtarı ve yazısı, açık/koyu tema anahtarı, ince ayraç, yazıcı simgesi, "i" özet
// düğmesi, sürüm kapsülü ve büyük "⟳   Yenile" düğmesi.
//
// Şeridin uygulamadan istedikleri (yakalama ayarı, tema değişimi, yönetici onayı, ayarlar sayfası,
// ayar özeti, güncelleme denetimi, yazıcı) UstCubukUygulamasi'nin sanal işlevleridir; burada en az
// davranışlarıyla durur, sahibi olan bölümler kendi gerçeklemeleriyle değiştirir.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/surum.h"
#include "core/ayar.h"
#include "tk/widget.h"
#include "ui/anahtar.h"
#include "ui/ikon.h"

namespace morvadelin::ui {

// Sürüm kapsülü: uçları tam yuvarlak hap, üstünde sürüm ve işaret üç boşluk arayla. Sol düğme
// bırakılınca komut kapsülün kendisiyle çağrılır.
class SurumKapsulu : public std::enable_shared_from_this<SurumKapsulu> {
 public:
  static std::shared_ptr<SurumKapsulu> olustur(const tk::Widget& master, const std::string& bg,
                                               const std::string& surum, const std::string& isaret,
                                               std::function<void(SurumKapsulu&)> komut);
  const tk::Widget& tuval() const { return cv_; }
  // İmleç üstünde görünüşü; "⬇" işaretliyken üstündeki kapsül "⬇ Güncelle" gösterir.
  void ustunde(bool v);
  // configure(text=...): işareti değiştirir.
  void isaret_ayarla(const std::string& isaret);
  const std::string& isaret() const { return isaret_; }
  std::string gosterilen() const;

 private:
  void ciz();
  tk::Widget cv_;
  std::string bg_, surum_, isaret_;
  bool ust_ = false;
  std::function<void(SurumKapsulu&)> komut_;
};

inline constexpr const char* GNCL_SIMGE = "⬇";

// Her şeridin (anahtar, yazı) çifti; oto_etiket_boya hepsini ayara getirir.
struct OtoEtiket {
  Anahtar anahtar;
  tk::Widget yazi;
};

class UstCubukUygulamasi {
 public:
  UstCubukUygulamasi(tk::Yorumlayici& y, IkonOnbellegi& ikonlar) : y(y), ikonlar(ikonlar) {}
  virtual ~UstCubukUygulamasi() = default;

  tk::Yorumlayici& y;
  IkonOnbellegi& ikonlar;

  // Yakalama: bu bilgisayarın "oto_yakala" ayarı (yoksa ya da okunamazsa açık).
  std::vector<OtoEtiket> oto_etiketler;
  virtual bool oto_acik_mi();
  // Ayarı yazar (yazılamazsa geçer), kapatılınca yakalama balonlarını kapatır, sonra boyar.
  virtual void oto_ayar_degistir(bool yeni);
  // Yakalama balonunu kapatır (uygulama nesnesi bağlar; bağlanmamışsa balon yok sayılır).
  std::function<void()> oto_balon_kapat;
  virtual void oto_balonlarini_kapat() {
    if (oto_balon_kapat) oto_balon_kapat();
  }
  // Bütün şeritlerin anahtarlarını ayara kaydırır, yazılarını günceller; ölmüş çiftleri atar.
  void oto_etiket_boya();

  // Pencere içi kart açık mı (açıkken tema değişmez): ana pencerenin kart yığını boş değil mi; ana
  // pencere yoksa hayır.
  virtual bool ic_pencere_acik();

  // Açık/koyu geçişi: kart açıkken hiçbir şey; yoksa karşı temayı yerel "tema" ayarına yazar,
  // uygular (ana pencere kabuğu sayfaları da yeniden kurar).
  virtual void tema_degistir();

  // Ana pencerenin sol menüsü (ana pencere kabuğu kendisinden verir; yoksa menü yok). ae_menu_secili
  // yazıcı kısayolunun yazdığı seçili menü anahtarıdır.
  std::string ae_menu_secili;
  virtual std::optional<std::string> ae_sayfa_simdi();
  virtual std::vector<std::string> ae_btn_anahtarlari();
  virtual void ae_boya(const std::string& anahtar, bool ust = false);

  // Yönetici onayı: yöneticiyse is hemen; değilse şifre kartı (kullanıcılar bölümü) açılana dek
  // onaysız kapanmış sayılır ve iptal çağrılır.
  virtual bool yonetici_mi() { return false; }
  virtual void yonetici_onayi(std::function<void()> is, const std::string& ad, std::function<void()> iptal);

  virtual std::string secili_yazici() { return {}; }
  virtual void ayarlar_ac(const std::optional<std::string>& /*sekme*/) {}

  tk::Widget ozet_btn;
  virtual void ayar_ozeti_ac() {}

  // Elle güncelleme denetimi: sürerken yok sayılır; kapsülde "…" gösterir, bitince işareti geri koyar.
  // Denetimin kendisi güncelleme bölümünündür: uygulama guncelleme_denetimi'ni bağlar.
  bool gncl_calisiyor = false;
  std::weak_ptr<SurumKapsulu> gncl_btn;
  std::function<void()> guncelleme_denetimi;
  virtual void guncellemeyi_denetle();
  virtual std::string versiyon() { return std::string(core::VERSIYON); }

  virtual core::Sozluk ayar_yukle();

  // Zamanlayıcılar nesneyi bununla tutar: nesne gittikten sonra gelen zamanlayıcı hiçbir şey yapmaz.
  std::weak_ptr<const void> omur() const { return omur_; }

 private:
  std::shared_ptr<const int> omur_ = std::make_shared<const int>(0);
};

// Yazıcı ipucunun üç satırı, o anki ayarlardan.
std::string yazici_ipucu_metni(const core::Sozluk& ayar, const std::function<std::string()>& secili_yazici);

// Bir sayfanın üst çubuğu; yerleştirilmemiş çerçeve döner. komut sayfanın yenilemesidir.
tk::Widget yenile_dugmesi(UstCubukUygulamasi& app, const tk::Widget& parent, std::function<void()> komut,
                          const std::string& bg);

// Yenile düğmesinin dönme kareleri (dört çeyrek yay iki kez).
inline constexpr const char* KARELER[8] = {"◜", "◝", "◞", "◟", "◜", "◝", "◞", "◟"};

}  // namespace morvadelin::ui
