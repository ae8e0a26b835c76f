#pragma once
// Sayfa: ana pencerenin sağındaki büyük ekranların çerçevesi. Sayfa kurucuları onu kendi pencereleri
// gibi kullanır: klavye kısayolları ana pencereye bağlanır ve yalnızca sayfa öndeyken ve üstünde kart
// yokken çalışır; sayfa yok olunca (Tcl ne yoldan yok ederse etsin) yalnızca kendi bağları sökülür.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/widget.h"
#include "ui/pencere.h"
#include "ui/uygulama.h"

namespace morvadelin::ui {

// Bir olay dizisini klavye dizisi saymayan adlar.
inline constexpr std::array<std::string_view, 13> KLAVYE_DISI = {
    "Enter", "Leave", "Destroy", "Configure", "Button", "Motion", "MouseWheel",
    "Focus", "Map",   "Visibility", "Expose", "Activate", "Deactivate"};

// Dizi ("<Control-Return>", "<<ListboxSelect>>") klavye dizisi mi: baştaki/sondaki < > atılınca boş
// değil ve KLAVYE_DISI'ndan hiçbirini (büyük/küçük harf ayrımıyla) içermiyor.
bool klavye_dizisi_mi(std::string_view dizi);

// Bağı yalnızca kendi satırıyla söker, aynı olayın öteki bağları kalır; hiç fırlatmaz.
void bag_sok(tk::Yorumlayici& y, const tk::BagId& bag);

class Sayfa : public Pencere, public std::enable_shared_from_this<Sayfa> {
 public:
  // master içinde çerçeve; kw çerçevenin seçenekleri (sayfa yöneticisi -bg verir).
  static std::shared_ptr<Sayfa> olustur(const tk::Widget& master, Uygulama& uyg, std::string anahtar,
                                        std::string baslik, const tk::Secenekler& kw = {});

  tk::Widget widget() const override { return w_; }
  const std::string& anahtar() const { return anahtar_; }
  // Bağlandığı sırayla, ana pencereye koyduğu klavye bağları.
  const std::vector<std::pair<std::string, tk::BagId>>& kok_baglari() const { return kok_baglari_; }

  std::string title(std::optional<std::string> metin = std::nullopt) override;
  // Sayfayı ana pencerede öne getirir (ae_goster).
  void lift() override;
  void deiconify() override { lift(); }
  // Kapat / Vazgeç: ana sayfaya döner; sayfa kurulu kalır.
  void kapat();
  // Klavye dizisi ana pencereye sarmalayıcıyla eklenir (ekle yok sayılır); öteki diziler çerçevenin.
  tk::BagId bind(const std::string& dizi, tk::OlayGeri fn, bool ekle = false) override;
  void destroy() override;

  // Sayfanın yanıtlamadığı pencere çağrıları: etkisiz.
  std::string geometry(std::optional<std::string_view> = std::nullopt) override { return ""; }
  void protocol(std::string_view, tk::Geri) override {}
  std::string state() override { return "normal"; }
  void withdraw() override {}
  void focus_force() override;
  void grab_set() override {}
  std::string wm(std::string_view, const std::vector<tk::Obj>&) override { return ""; }

 private:
  Sayfa() = default;
  void temizle();
  Uygulama* uyg_ = nullptr;
  tk::Widget w_;
  std::string anahtar_;
  std::string baslik_;
  std::vector<std::pair<std::string, tk::BagId>> kok_baglari_;
  bool kapandi_ = false;
};

}  // namespace morvadelin::ui
