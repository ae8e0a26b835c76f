#include "shell/iskelet.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "shell/ana_pencere.h"
#include "shell/sayfa_yoneticisi.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "ui/kart.h"
#include "ui/tema.h"

namespace morvadelin::shell {

std::string karsi_tema(std::string_view simdiki) { return simdiki == "koyu" ? "acik" : "koyu"; }

void AnaPencere::iskelet_yerlestir(const tk::Widget& w) {
  w.place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
}

tk::Widget AnaPencere::ae_iskelet_kur() {
  const std::string& bg = ui::UygRenk::P_NAVY;
  auto kok_cerceve = tk::Widget::olustur(y_, "frame", kok(), {{"-bg", tk::Obj(bg)}});
  iskelet_yerlestir(kok_cerceve);
  ae_kok_ = kok_cerceve;
  sayfa_simdi_.reset();
  menu_secili_ = "ana";
  kurulan_.reset();
  ae_menu_kur(kok_cerceve);
  auto govde = tk::Widget::olustur(y_, "frame", kok_cerceve, {{"-bg", tk::Obj(bg)}});
  govde.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  ae_govde_ = govde;
  ana_cerceve_ = tk::Widget::olustur(y_, "frame", govde, {{"-bg", tk::Obj(bg)}});
  ana_cerceve_.place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
  if (!ana_sayfa_) {
    // Ana sayfa bölümü bağlanana dek orada ne duracağını söyler.
    tk::Widget::olustur(y_, "label", ana_cerceve_,
                        {{"-text", "Ana sayfa burada duracak: özet kartları, aylık istatistikler, yedi günlük "
                                   "etkinlik akışı, ilk on listeleri ve tarama kutusu."},
                         {"-bg", tk::Obj(bg)},
                         {"-fg", tk::Obj(ui::T::YAZI2)},
                         {"-wraplength", 520},
                         {"-justify", "center"},
                         {"-font", ui::T::f(11).tcl(y_)}})
        .place({{"-relx", 0.5}, {"-rely", 0.5}, {"-anchor", "center"}});
  }
  sayfalar_.clear();
  if (acilis_zemin_) {
    const tk::Widget z = *acilis_zemin_;
    acilis_zemin_.reset();
    sonra(0, [z] {
      z.yasiyorsa([&] { z.destroy(); });
    });
  }
  return kok_cerceve;
}

void AnaPencere::ae_yeniden_kur(const std::function<void()>& onde) {
  const std::optional<tk::Widget> eski = ae_kok_;
  ae_kok_.reset();
  // Yeni iskelet şimdiki kişinindir: verisi hemen okunur.
  veri_ertele_ = false;
  const tk::Widget yeni = ae_iskelet_kur();
  if (eski) y_.cagir({"lower", yeni.yol(), eski->yol()});
  // Öndeki sayfa başkasıysa ana sayfa şimdi kurulmaz (görünmeyecek bir sayfa geçişi onlarca ms
  // uzatıyordu): gösterildiğinde ae_goster kurar. Öndeki sayfa kurulmadıysa (onay bekliyor, hata)
  // ana sayfa yine burada kurulur.
  ana_ertele_ = static_cast<bool>(onde);
  ae_goster("ana");
  ana_ertele_ = false;
  auto ana_kaldiysa = [&] {
    if (onde && !kurulan_ && sayfa_simdi_ == std::optional<std::string>("ana")) ana_sayfa_ciz(false);
  };
  try {
    if (onde) onde();
  } catch (...) {
    ana_kaldiysa();
    throw;
  }
  ana_kaldiysa();
  if (!eski) {
    y_.bosta_isleri();
    return;
  }
  // Yeni iskelet şimdi öne alınır; boşta işlerde eşlenip eskisini örter ve bir kez, görünürken
  // çizilir (eskisinin altında çizilip açığa çıkınca ikinci kez çiziliyordu). Kurulum ile çizim ayrı
  // olaylardadır: arada pencere yanıt verir.
  yeni.lift();
  // Sayfanın kurarken açtığı kart (ayarların onayı) yeni iskeletin altında kalmasın.
  for (const auto& k : std::vector<std::shared_ptr<ui::IcPencere>>(ic_pencereler))
    if (k) k->lift();
  yikilacak_.push_back(*eski);
  // Yıkım yeni iskelet eşlendikten sonra başlar (boşta işlerde eşleme önce sıradadır): eskisinin bir
  // parçası gidince altında kalan görünmesin.
  auto c = canli_.zayif();
  y_.after_idle([this, c] {
    if (!c.expired()) parca_parca_yik();
  });
}

// Eski iskeletler sayfa sayfa, her biri kendi olayında yok edilir: yüzlerce pencereyi bir kerede
// yok etmek olay döngüsünü onlarca ms durduruyordu. Gizli oldukları için görünen bir şey değişmez.
void AnaPencere::parca_parca_yik() {
  if (yikim_suruyor_) return;
  yikim_suruyor_ = true;
  sonra(0, [this] {
    yikim_suruyor_ = false;
    while (!yikilacak_.empty() && !yikilacak_.front().var_mi()) yikilacak_.erase(yikilacak_.begin());
    if (yikilacak_.empty()) return;
    const tk::Widget w = yikilacak_.front();
    // Önce gövdedeki sayfalar (her biri bir parça), sonra iskeletin kalanı.
    std::optional<tk::Widget> parca;
    for (const auto& c : y_.cagir({"winfo", "children", w.yol()}).metinler()) {
      for (const auto& s : y_.cagir({"winfo", "children", c}).metinler()) {
        if (y_.cagir({"winfo", "class", s}).metin() != "Frame") continue;
        parca = tk::Widget(y_, s);
        break;
      }
      if (parca) break;
    }
    (parca ? *parca : w).destroy();
    parca_parca_yik();
  });
}

void AnaPencere::tema_degistir() {
  if (!ic_pencereler.empty()) return;
  // Tema öndeki sayfayı yeniden kurar: kaydedilmemiş değişiklik sessizce gitmesin.
  if (!degisiklik_birakilsin(sayfa_simdi_.value_or("ana"), true)) return;
  const std::string yeni = karsi_tema(ui::TEMA());
  try {
    // Yalnızca "tema" değişir, arkada: dosyanın diske inmesi yüklü diskte yüzlerce ms sürüyordu.
    // Yazılamazsa geçiş bu çalışma boyunca sürer.
    core::ayar_yerel_arkada_yaz({{"tema", yeni}}, [] { core::gunluk_yaz("tema", "tema kaydedilemedi"); });
  } catch (const std::exception& e) {
    core::gunluk_yaz("tema", "tema kaydedilemedi", e);
  }
  const std::string onceki = sayfa_simdi_.value_or("ana");
  // Öndeki sayfa yeniden kurulunca kullanıcının bulunduğu sekmede açılır.
  KurucuIstegi istek;
  if (auto* b = bolum(onceki)) istek.sekme = b->sekme();
  const bool gizlendi = pencere_gizle(y_, ".", true);
  try {
    ui::tema_uygula(yeni);
    ui::T::varsayilanlar(kok());
    ui::T::tablo_stil(kok());
    kok().ayarla("-bg", ui::UygRenk::P_NAVY);
    // Öndeki sayfa yeni iskelette, eskisinin altında yeniden kurulur; ayarlar da kendi kapısından geçer.
    std::function<void()> onde;
    if (onceki != "ana" && bolum(onceki)) onde = [&] { sayfa_ac(onceki, istek); };
    ae_yeniden_kur(onde);
  } catch (const std::exception& e) {
    core::gunluk_yaz("tema", "tema degistirilemedi", e);
  }
  if (gizlendi) sonra(150, [this] { pencere_gizle(y_, ".", false); });
}

}  // namespace morvadelin::shell
