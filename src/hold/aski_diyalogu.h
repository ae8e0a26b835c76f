/*
 * Keeps one dialog's widgets, Tk variables and intermediate values in a single struct, so the
 * steps defined in other source files work on the same fields. The adim methods build the form's
 * steps, and later events come back through callbacks made by geri and olay. Text typed in the
 * phone entry goes through tel_degisti, which repaints the phone step and ends in kaydet_tazele.
 * The small inline methods turn tones into colours and paint shared parts.
 */
#pragma once
// Askıya poşet koyma diyaloğunun durumu ve adımları; yalnızca hold içinden. Diyaloğun kuruluşu,
// ilaç, ücret, yer ve not adımları ile kayıt aski_diyalogu.cpp'de; ① hasta ve telefon adımı
// aski_diyalogu_telefon.cpp'de; ilaç satırları ilac_satirlari.cpp'de.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hold/askilar.h"
#include "hold/aski_formu.h"
#include "hold/aski_formu_gorunumu.h"
#include "hold/ilac_satirlari.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/gorunus.h"
#include "ui/pencere.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::hold {

// Yeniden askı şeridinin ve değişmiş payın rengi.
inline constexpr const char* ASKI_AMBER = "#D99A18";

// Has to be owned by a shared_ptr before a callback is made: otherwise weak_from_this gives an
// empty pointer and the callbacks silently do nothing.
struct AskiDiyalogu : std::enable_shared_from_this<AskiDiyalogu> {
  AskiDiyalogu(tk::Yorumlayici& y, const ui::Hizmetler& h) : y(y), h(h) {}
  using Widget = tk::Widget;
  using Obj = tk::Obj;
  // Held by reference, so the interpreter must outlive the dialog; h next to it is a copy.
  tk::Yorumlayici& y;
  ui::Hizmetler h;
  KaydetKancasi kaydet_kancasi;
  std::shared_ptr<data::KatalogOnbellek> katalog;
  capture::Recete recete;

  std::shared_ptr<ui::IkincilPencere> p;
  Widget dlg, bekle_lbl, orta_f, govde_cv, govde_sb, icerik_f, alt_serit, serit_f, serit_lbl;
  std::string icerik_win;
  bool govde_sb_acik = false;
  std::string RBG, RPNL, RFG, RFG2;
  tk::Degisken yer_var, ucret_var, not_var, uzaktan_var, tel_var, pay_var;
  GuncelMod mod;
  std::map<std::string, int> mevcut_kalem;
  std::shared_ptr<IlacSatirlari> ilaclar;  // ② adımı; form her dolduğunda yenisi

  // ① telefon
  std::string telefon, kaynak, TEL_NORMAL, TEL_TAMAM, SARI;
  Widget bilgi_f, tel_entry, tel_serit, tel_bilgi, tel_kayit_not;
  std::vector<Widget> haneler;
  struct TelDur {
    // Digits drawn in the last pass; tel_degisti compares against them to find which ones changed.
    std::string onceki;
    bool tamam = false;
    bool ic = false;
    std::string not_;
    tk::Zamanlayici not_is;
    // True while a pulse timer is pending, so that a second chain is not started.
    bool nabiz = false;
  } td;
  // ③ ücret
  std::string pay_medula;
  bool pay_dokunuldu = false;
  Widget pay_satir, pay_lbl, pay_kalem, pay_alt;
  std::vector<std::pair<int, Widget>> u_btn;
  std::function<void()> pay_duzenleme_bitir;  // düzenleme açıkken dolu
  // ④ yer ve not
  Widget soguk_lbl, not_e, not_ipucu;
  Widget kaydet_btn;

  // Geri çağrılar diyaloğu zayıf tutar: pencere gidince durum da gider, sonra gelen olay boşa düşer.
  tk::Geri geri(std::function<void(AskiDiyalogu&)> f) {
    // The locked pointer keeps the dialog alive until f returns, even if f closes the window.
    return [w = weak_from_this(), f = std::move(f)] {
      if (auto d = w.lock()) f(*d);
    };
  }
  tk::OlayGeri olay(std::function<tk::Sonuc(AskiDiyalogu&, const tk::Olay&)> f) {
    return [w = weak_from_this(), f = std::move(f)](const tk::Olay& o) {
      if (auto d = w.lock()) return f(*d, o);
      return tk::Sonuc::Devam;
    };
  }
  Widget W(std::string_view sinif, const Widget& ust, const tk::Secenekler& s = {}) {
    return Widget::olustur(y, sinif, ust, s);
  }
  Obj F(std::string_view aile, double punto, std::initializer_list<std::string_view> b = {}) {
    return ui::yt(aile, punto, b).tcl(y);
  }
  // Ties the variable to dlg, so dlg must exist before this is called.
  tk::Degisken D(Obj ilk) {
    tk::Degisken v(y, std::move(ilk));
    v.pencereye_bagla(dlg);
    return v;
  }
  void gecis(const Widget& w, const std::string& bas, const std::string& son, int sure, const std::string& oz = "bg") {
    ui::gorunus_isi([&] {
      ui::renk_gecis(w, bas, son, sure, oz);
    });
  }

  void ac();
  void govde_boyut();
  void govde_wheel(int delta) {
    // Scrolls whole notches: delta 120 gives -1 (up), -240 gives 2 (down), and 60 truncates to 0
    // and is dropped, not saved up.
    const int n = static_cast<int>(std::trunc(-delta / 120.0));
    if (n) govde_cv.komut("yview", {"scroll", n, "units"});
  }
  void wheel_bagla(const Widget& w);
  void doldur();
  void adim1();
  void adim2();
  void satir_kur(const capture::IlacSatiri& il);
  void adim3();
  void adim4();
  void dugmeler();

  // davranışlar
  void tel_degisti();
  static std::string dugme_zemini(DugmeZemini z) {
    return z == DugmeZemini::Gri ? ui::T::GRI : z == DugmeZemini::Amber ? std::string(ASKI_AMBER) : ui::T::BASARI;
  }
  // Reads SARI, which is empty until adim1 fills it.
  std::string renk(Ton t) const {
    return t == Ton::Tamam ? ui::T::MINT : t == Ton::Tehlike ? ui::T::TEHLIKE : SARI;
  }
  void kutu_boya(const std::string& renk, const std::string& metin) {
    tel_serit.ayarla("-bg", Obj(renk));
    tel_bilgi.ayarla({{"-fg", Obj(renk)}, {"-text", Obj(metin)}});
  }
  void tel_not(const std::string& metin);
  void parla(const std::string& renk);
  void nabiz();
  EksikAdim eksik() const;
  void kaydet_tazele();
  void sonraki_adim(bool ilac_gec = false);
  void soguk_ozet();
  void not_ipucu_tazele();
  void pay_ciz();
  void pay_duzenle();
  // Kopyası çağrılır: bitiren işlev üyeyi boşaltırken kendi yakaladıklarını yok etmesin.
  void pay_bitir() {
    // The function is empty when no edit is open, and the call then does nothing.
    if (auto f = pay_duzenleme_bitir) f();
  }
  void ucret_ciz();
  void ucret_sec(int d);
  FormDegerleri degerler() const;
  void kaydet();
};

}  // namespace morvadelin::hold
