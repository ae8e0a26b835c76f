#include "shell/ana_pencere.h"

#include <cmath>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "shell/menu_rozetleri.h"
#include "shell/sayfa_yoneticisi.h"
#include "shell/teker_yonlendirici.h"
#include "shell/ust_cubuk_baglantisi.h"
#include "core/gunluk.h"
#include "core/saat.h"
#include "core/sayi.h"
#include "tk/pencere_kimligi.h"
#include "tk/sessiz.h"
#include "tk/stil.h"
#include "ui/ipucu.h"
#include "ui/kart.h"
#include "ui/metin_sigdir.h"
#include "ui/tema.h"

namespace morvadelin::shell {

int tercih_genislik() { return ui::ol(1280); }
int tercih_yukseklik() { return ui::ol(760); }
int en_kucuk_genislik() { return ui::ol(900); }
int en_kucuk_yukseklik() { return ui::ol(560); }

namespace {
// Hazırlanan iskeletin yeri: X'in 16 bitlik koordinatlarında, en geniş ekranda da görünen alanın
// solunda.
constexpr int GIZLI_X = -32000;

std::optional<std::int64_t> ayar_tamsayi(const core::Sozluk& s, const char* ad) {
  auto it = s.find(ad);
  if (it == s.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (it->is_number_float()) {
    const double d = it->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(d));
  }
  if (it->is_string()) return core::tamsayi_oku(it->get<std::string>());
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  return std::nullopt;
}
// Ayarda var olan anahtar mı (değeri ne olursa olsun): biri eksikse eski çifte geçilir.
bool var_mi(const core::Sozluk& s, const char* ad) { return s.is_object() && s.contains(ad); }
}  // namespace

std::optional<ui::Nokta> kayitli_nokta(const core::Sozluk& s) {
  try {
    const char* ax = "ana_ekran_x";
    const char* ay = "ana_ekran_y";
    if (!var_mi(s, ax) || !var_mi(s, ay)) {
      ax = "widget_x";
      ay = "widget_y";
      if (!var_mi(s, ax) || !var_mi(s, ay)) return std::nullopt;
    }
    auto x = ayar_tamsayi(s, ax), y = ayar_tamsayi(s, ay);
    if (!x || !y) return std::nullopt;
    return ui::Nokta{static_cast<int>(*x + 10), static_cast<int>(*y + 10)};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> yerlesim_geometrisi(const std::optional<ui::Alan>& alan) {
  if (!alan) return std::nullopt;
  const int aw = alan->genislik(), ah = alan->yukseklik();
  const int w = std::min(tercih_genislik(), aw), h = std::min(tercih_yukseklik(), ah);
  const auto x = alan->sol + core::taban_bol(static_cast<std::int64_t>(aw - w), std::int64_t{2});
  const auto y = alan->ust + core::taban_bol(static_cast<std::int64_t>(ah - h), std::int64_t{3});
  return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

struct AnaPencere::Canli {};

AnaPencere::AnaPencere(tk::Yorumlayici& y, const ui::Hizmetler& h) : ui::Uygulama(y), y_(y), h_(h), ikonlar_(y) {
  ust_cubuk_ = std::make_unique<AnaPencereUstCubugu>(*this);
}

ui::UstCubukUygulamasi& AnaPencere::ust_cubuk() { return *ust_cubuk_; }

AnaPencere::~AnaPencere() {
  canli_.bitir();
  // Kartlar ve sayfalar yok edilirken bu nesnenin yığınına ve sayfa kaydına dokunur: yorumlayıcıya
  // bırakılırlarsa ölü nesneye dokunurlardı. Nesne yaşarken yok edilirler.
  try {
    auto kartlar = ic_pencereler;
    for (auto it = kartlar.rbegin(); it != kartlar.rend(); ++it)
      if ((*it)->var_mi()) (*it)->destroy();
    for (const auto& w : {ae_kok_, acilis_zemin_})
      if (w && w->var_mi()) w->yok_et();
    for (const auto& w : yikilacak_)
      if (w.var_mi()) w.yok_et();
  } catch (...) {
    tk::sessiz_gecis_say();
    // Yıkıcıdan hata çıkamaz: kalan pencereler yorumlayıcıyla gider.
  }
  ic_pencereler.clear();
  if (ui::ANA_PENCERE() == this) ui::ana_pencere_kur(nullptr);
}

void AnaPencere::sonra(int ms, std::function<void()> fn) {
  auto c = canli_.zayif();
  y_.after(ms, [c, fn = std::move(fn)] {
    if (!c.expired()) fn();
  });
}

bool AnaPencere::yetki(std::string_view anahtar) const { return h_.oturum.yetki_var(anahtar); }
bool AnaPencere::yonetici() const { return h_.oturum.yonetici_mi(); }

void AnaPencere::ana_sayfa_bagla(std::unique_ptr<ui::AnaSayfa> sayfa) { ana_sayfa_ = std::move(sayfa); }
void AnaPencere::eylem_bagla(KabukEylemi e, std::function<void()> fn) { eylemler_[e] = std::move(fn); }
void AnaPencere::gorev_isaretleri_bagla(std::function<std::set<std::int64_t>()> fn) {
  gorev_isaretleri_ = std::move(fn);
}

void AnaPencere::eylem(KabukEylemi e) {
  if (auto it = eylemler_.find(e); it != eylemler_.end() && it->second) it->second();
}

void AnaPencere::ana_sayfa_ciz(bool zorla) {
  if (!ana_sayfa_ || !ana_cerceve_.gecerli()) return;
  if (veri_ertele_)
    ana_sayfa_->kur(ana_cerceve_);
  else
    ana_sayfa_->ciz(ana_cerceve_, zorla);
}

void AnaPencere::ana_arama_odakla() {
  if (ana_sayfa_) ana_sayfa_->arama_odakla();
}

bool AnaPencere::pencere_gizle(tk::Yorumlayici& y, const std::string& yol, bool gizli) {
  try {
    return ui::tl_gizle(y, ui::pencere_no(y, yol), gizli);
  } catch (...) {
    tk::sessiz_gecis_say();
    return false;
  }
}

void AnaPencere::ae_pencere_onayarla() {
  if (onayarli_) return;
  onayarli_ = true;
  const tk::Widget kok = tk::Widget::kok(y_);
  ana_ekran_win_ = kok;
  y_.bagla(".", "<MouseWheel>", [this](const tk::Olay& e) { return ae_tekerlek(y_, e); }, true);
  try {
    ui::T::tablo_stil(kok);
  } catch (const std::exception& e) {
    core::hata_yaz("ana_pencere", "Tablo biçemi kurulamadı", e);
  }
  ui::koyu_baslik(y_, ".");
  tk::Widget::kok(y_).wm_title("Morvadelin");
  kok.ayarla("-bg", ui::UygRenk::P_NAVY);
  y_.cagir({"wm", "resizable", ".", 1, 1});
  // Escape bağı öncekinin yerini alır; kartlar kendi bağlarını bunun arkasına ekler.
  y_.bagla(".", "<Escape>", [this](const tk::Olay&) { return esc(); }, false);
  yerlestir();
  y_.cagir({"wm", "minsize", ".", en_kucuk_genislik(), en_kucuk_yukseklik()});
}

void AnaPencere::ae_pencere_ayarla() {
  ae_pencere_onayarla();
  const tk::Widget kok = tk::Widget::kok(y_);
  gizli_ = pencere_gizle(y_, ".", true);
  if (gizli_) sonra(3000, [this] { ae_ortaya_cikar(); });
  tk::Widget::kok(y_).yasiyorsa([&] {
    y_.bosta_isleri();
    tk::Widget::kok(y_).wm_deiconify();
    y_.bosta_isleri();
  });
  ui::tam_ekran(kok);
  y_.cagir({"wm", "protocol", ".", "WM_DELETE_WINDOW", y_.komut_kaydet(tk::Geri([this] {
                                                           // Pencere yöneticisi simge durumunu
                                                           // reddederse pencere açık kalır.
                                                           tk::sessiz_gec([&] {
                                                             y_.cagir({"wm", "iconify", "."});
                                                           });
                                                         }))});
  y_.bagla(".", "<Configure>", [this](const tk::Olay& e) {
    konum(e);
    return tk::Sonuc::Devam;
  });
  y_.bagla(".", "<FocusIn>", [this](const tk::Olay& e) {
    odak(e);
    return tk::Sonuc::Devam;
  });
  y_.bagla(".", "<Unmap>", [this](const tk::Olay& e) {
    kuculdu(e);
    return tk::Sonuc::Devam;
  });
  y_.bagla(".", "<Map>", [this](const tk::Olay& e) {
    geri_geldi(e);
    return tk::Sonuc::Devam;
  });
  damga_izi_.son = ae_db_damga();
  sonra(oto_yenile_ms, [this] { ae_oto_yenile(); });
}

void AnaPencere::yerlestir() {
  std::optional<ui::Alan> alan;
  try {
    if (auto n = kayitli_nokta(core::ayar_yukle())) alan = ui::calisma_alani(*n);
  } catch (...) {
    alan.reset();
  }
  if (!alan || alan->genislik() <= 0 || alan->yukseklik() <= 0) alan = ui::calisma_alani();
  if (auto g = yerlesim_geometrisi(alan)) tk::Widget::kok(y_).wm_geometry(*g);
}

void AnaPencere::konum(const tk::Olay& e) {
  if (e.W != ".") return;
  y_.after_iptal(konum_is_);
  auto c = canli_.zayif();
  konum_is_ = y_.after(1500, [this, c] {
    if (!c.expired()) konum_yaz();
  });
}

void AnaPencere::konum_yaz() {
  konum_is_ = {};
  tk::Widget::kok(y_).yasiyorsa([&] {
    if (tk::Widget::kok(y_).wm_state() == "iconic") return;
    const auto x = tk::Widget::kok(y_).winfo_rootx();
    const auto yy = tk::Widget::kok(y_).winfo_rooty();
    const core::Sozluk yerel = core::ayar_yerel_yukle();
    if (yerel.contains("ana_ekran_x") && yerel.contains("ana_ekran_y") && yerel["ana_ekran_x"] == x &&
        yerel["ana_ekran_y"] == yy)
      return;
    // Arkada: dosyanın diske inmesi yüklü diskte yüzlerce ms sürer, pencere sürüklenirken donmasın.
    core::ayar_yerel_arkada_yaz({{"ana_ekran_x", x}, {"ana_ekran_y", yy}});
  });
}

tk::Sonuc AnaPencere::esc() {
  if (auto s = ui::kart_esc(*this)) return *s;
  // Ana sayfa dışında (ya da öndeki sayfa yokken) Escape ana sayfaya döner; sayfanın kaydedilmemiş
  // değişikliği varsa önce sorulur.
  if (sayfa_simdi_ != std::optional<std::string>("ana")) {
    if (!degisiklik_birakilsin("ana")) return tk::Sonuc::Kes;
    ae_goster("ana");
  }
  return tk::Sonuc::Devam;
}

void AnaPencere::odak(const tk::Olay& e) {
  if (e.W != "." || sayfa_simdi_ != std::optional<std::string>("ana")) return;
  // Son yenilemenin yaşı kararlı saatle: duvar saati geri alınsa da yenileme kaybolmaz.
  const auto son = ana_sayfa_ && ana_cerceve_.gecerli() ? ana_sayfa_->son_cizim(ana_cerceve_) : std::nullopt;
  if (!son || std::chrono::steady_clock::now() - *son > std::chrono::seconds(AE_TAZE_SN)) ana_sayfa_ciz(false);
  sonra(30, [this] { ana_arama_odakla(); });
}

void AnaPencere::kuculdu(const tk::Olay& e) {
  if (e.W != ".") return;
  tk::Widget::kok(y_).yasiyorsa([&] {
    if (tk::Widget::kok(y_).wm_state() == "iconic" && !gizli_) gizli_ = pencere_gizle(y_, ".", true);
  });
}

void AnaPencere::geri_geldi(const tk::Olay& e) {
  if (e.W != "." || !gizli_) return;
  sonra(150, [this] { ae_ortaya_cikar(); });
  sonra(3000, [this] { ae_ortaya_cikar(); });
}

void AnaPencere::ae_ortaya_cikar() {
  if (!gizli_) return;
  gizli_ = false;
  tk::Widget::kok(y_).yasiyorsa([&] { y_.bosta_isleri(); });
  pencere_gizle(y_, ".", false);
}

AnaPencere& AnaPencere::ae_pencere() {
  if (ae_kok_) {
    const tk::Widget kok = tk::Widget::kok(y_);
    kok.yasiyorsa([&] {
      const std::string d = kok.wm_state();
      if (d == "withdrawn" || d == "iconic") kok.wm_deiconify();
      kok.lift();
      kok.focus_force();
    });
    return *this;
  }
  if (!pencere_hazir_) {
    pencere_hazir_ = true;
    ae_pencere_ayarla();
  }
  ae_iskelet_kur();
  return *this;
}

void AnaPencere::ana_ekran_hazirla() {
  if (ae_kok_ || !pencere_hazir_ || !acilis_zemin_) return;
  const tk::Widget zemin = *acilis_zemin_;
  if (!zemin.var_mi()) return;
  // Zemin iskeletin kurulumunda kaldırılmasın: iskelet onun altına iner, ana sayfa orada kurulur ve
  // verisini okur; ana pencerede görünen hâlâ zemindir.
  acilis_zemin_.reset();
  hazir_zemin_ = zemin;
  // Kişi henüz belli değil: öğeler kurulur, veri (ana sayfa, rozetler, ad) girişten sonra.
  veri_ertele_ = true;
  const tk::Widget iskelet = ae_iskelet_kur();
  y_.cagir({"lower", iskelet.yol(), zemin.yol()});
  // İskelet zeminin altında eşlenmez: orada çiziliyor, zemin kalkınca ikinci kez çiziliyordu. Yerleşimi
  // burada, eşlenmeden: aşağıda aynı boyutta eşlenir, her pencere yalnızca Expose'ta bir kez çizilir
  // (eşlenirken yerleşseydi önce boyut değişikliğinde, sonra Expose'ta iki kez).
  y_.cagir({"place", "forget", iskelet.yol()});
  ana_sayfa_ciz(false);
  // Kalanı (yazılar, yerleşim, gizli eşleme) sonraki boşlukta: arada pencere yöneticisine yanıt
  // verilir (şifre denetlenirken kurulurken kart donmuş görünmesin). Öne alınırken hâlâ bekliyorsa
  // ana_ekran_ac önce onu bitirir.
  hazirlik_sonu_bekliyor_ = true;
  auto c = canli_.zayif();
  y_.after_idle([this, c] {
    if (!c.expired()) ana_ekran_hazirligini_bitir();
  });
}

void AnaPencere::ana_ekran_hazirligini_bitir() {
  if (!hazirlik_sonu_bekliyor_) return;
  hazirlik_sonu_bekliyor_ = false;
  if (!ae_kok_ || !ae_kok_->var_mi()) return;
  const tk::Widget iskelet = *ae_kok_;
  tk::gizlice_kapla(y_, iskelet.yol());
  iskelet_yazilarini_isit(iskelet);
  // Yerleşim şimdi biter, eşlenmeden: bekleyişin boşta işlerine sıra gelmeyince (kurulum ve veri 50
  // ms'yi doldurunca) ağaç eşlendikten sonra yerleşiyor, her pencere görünmeyen yerde boşuna çiziliyordu.
  y_.bosta_isleri();
  // Sonra aynı boyutta, pencerenin görünen alanının dışında eşlenir (o da şimdi): Tk ağacı kat kat
  // eşler, sunucu görünmeyen pencerelere bir şey boyamaz. Öne alınınca yalnızca yeri değişir: sunucu
  // ağacın görünen yerlerini bir kez açar (her kat eşlendikçe alttakinin zeminini yeniden boyamaz),
  // tarama kutusu da imleci bekleyişte alıp ilk çiziminde odaklı çizilir.
  iskelet.place({{"-x", GIZLI_X}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
  y_.bosta_isleri();
}

namespace {
// Bir pencere ağacındaki yazıların (yazı tipi, yazı rengi) çiftleri ve metinleri, düz liste.
// Klasik pencerelerin kendi seçenekleri, ttk pencerelerinin biçemi, tuvallerin yazı öğeleri.
constexpr const char* kYaziCiftleri = R"tcl(
proc ::mv_yazi_ciftleri {kok} {
  set ciftler [dict create]
  set yigin [list $kok]
  while {[llength $yigin]} {
    set w [lindex $yigin end]
    set yigin [lreplace $yigin end end]
    set sinif [winfo class $w]
    set bulunan {}
    switch -- $sinif {
      Label - Button - Checkbutton - Radiobutton - Menubutton - Message - Entry {
        catch {lappend bulunan [$w cget -font] [$w cget -foreground] [$w cget -text]}
      }
      Canvas {
        foreach i [$w find withtag all] {
          if {[$w type $i] eq "text"} {
            catch {lappend bulunan [$w itemcget $i -font] [$w itemcget $i -fill] [$w itemcget $i -text]}
          }
        }
      }
      TLabel - TButton - TCheckbutton - TRadiobutton - TEntry - TCombobox - TMenubutton {
        catch {
          set b [$w cget -style]
          if {$b eq ""} { set b $sinif }
          set f [ttk::style lookup $b -font]
          if {$f eq ""} { set f TkDefaultFont }
          set m ""
          catch {set m [$w cget -text]}
          lappend bulunan $f [ttk::style lookup $b -foreground] $m
        }
      }
    }
    # Aynı çiftin metinleri birleşir (harflerin resimleri de kurulsun), bir sınıra dek.
    foreach {f r m} $bulunan {
      set a [list $f $r]
      if {![dict exists $ciftler $a]} {
        dict set ciftler $a $m
      } elseif {[string length [dict get $ciftler $a]] < 200} {
        dict append ciftler $a " " $m
      }
    }
    lappend yigin {*}[winfo children $w]
  }
  set sonuc {}
  dict for {c m} $ciftler { lappend sonuc {*}$c $m }
  return $sonuc
}
)tcl";
}  // namespace

void AnaPencere::iskelet_yazilarini_isit(const tk::Widget& iskelet) {
  std::vector<tk::YaziOrnegi> ornekler;
  try {
    if (y_.cagir({"info", "procs", "::mv_yazi_ciftleri"}).metin().empty()) y_.cagir({"eval", kYaziCiftleri});
    const auto ogeler = y_.cagir({"::mv_yazi_ciftleri", iskelet.yol()}).ogeler();
    for (std::size_t i = 0; i + 2 < ogeler.size(); i += 3)
      ornekler.push_back({ogeler[i].metin(), ogeler[i + 1].metin(), ogeler[i + 2].metin()});
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;  // ısınmadan da çizilir
  }
  tk::yazilari_isit(y_, ornekler);
}

void AnaPencere::ana_ekran_isit() {
  ae_logo_gorsel(AE_MENU_BG);
  if (ana_sayfa_) ana_sayfa_->isit();
}

void AnaPencere::ana_ekran_veriye_basla() {
  if (!veri_ertele_) return;
  veri_ertele_ = false;
  if (personel_etiketi_)
    personel_etiketi_->yasiyorsa([&] { ui::etikete_sigdir(*personel_etiketi_, h_.oturum.aktif_personel()); });
  ae_gorev_rozet_tazele();
  ana_sayfa_ciz(false);
}

void AnaPencere::ana_ekran_ac() {
  ana_ekran_veriye_basla();
  if (hazir_zemin_ && ae_kok_) {
    // Hazırlanmış iskelet: kurulum bitti, yalnızca öne alınır.
    const tk::Widget zemin = *hazir_zemin_;
    hazir_zemin_.reset();
    ana_ekran_hazirligini_bitir();
    ae_kok_->yasiyorsa([&] {
      // Bekleyişte ana iş parçacığı boşa çıkmadıysa (kurulum ve veri 50 ms'yi doldurdu) yerleşim ve
      // eşleme henüz yapılmadı: önce görünmeden biter. Yoksa ağaç görünürken kat kat yerleşiyor, menü
      // kayıp her kat yeniden çiziliyordu.
      y_.bosta_isleri();
      iskelet_yerlestir(*ae_kok_);
      ae_kok_->lift();
    });
    // Ana ekranın altında kalan açılış kartı (giriş) şimdi kapanır: ekran onu örttü, arada boş zemin
    // görünmez; kart açıkken tarama kutusu imleci almazdı.
    if (auto kart = std::exchange(acilis_karti_, {}).lock(); kart && kart->var_mi()) {
      try {
        kart->kapat();
      } catch (const tk::TclHatasi&) {
        tk::sessiz_gecis_say();  // zaten gitmiş kart ekranı durdurmaz
      }
    }
    auto c = canli_.zayif();
    y_.after_idle([c, zemin] {
      if (!c.expired()) zemin.yasiyorsa([&] { zemin.destroy(); });
    });
  } else {
    hazir_zemin_.reset();
    ae_pencere();
  }
  ae_goster("ana");
  // İmleç tarama kutusuna hemen: ekran göründükten sonra yazılan ilk harfler de oraya gider.
  ana_arama_odakla();
  if (gizli_) sonra(150, [this] { ae_ortaya_cikar(); });
}

}  // namespace morvadelin::shell
