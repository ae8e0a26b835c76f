/*
 * Turns window operations into Tcl commands, built as separate words so that spaces or brackets in
 * a value cannot split or run it. A Widget carries an interpreter pointer and a window path, so
 * copies address the same window, and that window can disappear while they still exist. Creation,
 * configuration and geometry calls let Tk errors reach the caller, whereas winfo_exists and
 * winfo_ismapped turn them into false and count them. An empty Widget may be asked whether it
 * exists or be destroyed; the other calls need a real interpreter.
 */
#include "tk/widget.h"

#include <atomic>
#include <stdexcept>

#include "tk/foto.h"
#include "tk/sessiz.h"

namespace morvadelin::tk {

namespace {
// Shared by all interpreters and window classes, so an automatic name does not repeat within the
// process.
std::atomic<unsigned long> yol_sayaci{0};

// Sınıf adından okunur bir yol parçası: "ttk::button" → "button".
std::string kisa_ad(std::string_view sinif) {
  // Without a colon the whole class name is used. Lowercasing matters because Tk refuses a window
  // name that starts with a capital letter.
  auto p = sinif.rfind(':');
  std::string s(p == std::string_view::npos ? sinif : sinif.substr(p + 1));
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Appends each option name followed by its value, in the given order, as Tk expects them.
void seceneklere_ekle(std::vector<Obj>& v, const Secenekler& secenekler) {
  for (const auto& [ad, deger] : secenekler) {
    v.emplace_back(ad);
    v.push_back(deger);
  }
}

Widget yoluyla_olustur(Yorumlayici& y, std::string_view sinif, const Widget& ust, std::string_view parca,
                       const Secenekler& secenekler) {
  // The root's path is already a dot, so a child is ".button1" and not "..button1"; under ".f" it
  // becomes ".f.button2".
  std::string yol = ust.yol() == "." ? std::string(".") : ust.yol() + ".";
  yol += parca;
  std::vector<Obj> v{Obj(sinif), Obj(yol)};
  seceneklere_ekle(v, secenekler);
  // The Widget is built only after Tk has created the window, so an error here leaves the caller
  // without a handle.
  y.cagir(v);
  return Widget(y, yol);
}

// Goes through tamsayi, so a value Tk writes as "12.0" is also read, as 12.
int tam(const Obj& o) { return static_cast<int>(o.tamsayi()); }
}  // namespace

Widget Widget::olustur(Yorumlayici& y, std::string_view sinif, const Widget& ust, const Secenekler& secenekler) {
  return yoluyla_olustur(y, sinif, ust, kisa_ad(sinif) + std::to_string(++yol_sayaci), secenekler);
}

Widget Widget::olustur(Yorumlayici& y, std::string_view sinif, const Widget& ust, Ad ad, const Secenekler& secenekler) {
  // Noktalı ad başka bir üstün altına yerleşirdi.
  if (ad.deger.empty() || ad.deger.find('.') != std::string_view::npos)
    throw std::invalid_argument("geçersiz pencere adı: " + std::string(ad.deger));
  // The name is used as given, with no counter added, so Tk refuses a second live window of that
  // name under the same parent.
  return yoluyla_olustur(y, sinif, ust, ad.deger, secenekler);
}

Obj Widget::komut(std::string_view alt, std::initializer_list<Obj> argumanlar) const {
  std::vector<Obj> v{Obj(yol_), Obj(alt)};
  v.insert(v.end(), argumanlar.begin(), argumanlar.end());
  return y_->cagir(v);
}

// The first element must be the subcommand; only the window path is put in front of it.
Obj Widget::komut(const std::vector<Obj>& alt_ve_argumanlar) const {
  std::vector<Obj> v{Obj(yol_)};
  v.insert(v.end(), alt_ve_argumanlar.begin(), alt_ve_argumanlar.end());
  return y_->cagir(v);
}

// With no options Tk treats the bare configure as a query; nothing changes and the returned list
// is dropped.
void Widget::ayarla(const Secenekler& secenekler) const {
  std::vector<Obj> v{Obj(yol_), Obj("configure")};
  seceneklere_ekle(v, secenekler);
  y_->cagir(v);
}

void Widget::ayarla(std::string_view secenek, Obj deger) const { komut("configure", {Obj(secenek), deger}); }

void Widget::ayarla(std::string_view secenek, const Foto& foto) const {
  komut("configure", {Obj(secenek), Obj(foto.ad())});
  // Comes after configure, so an option Tk rejects leaves no tie between photo and window.
  foto.pencereye_bagla(*this, std::string(secenek));
}

void Widget::ayarla(std::string_view secenek, Geri fn) const {
  // Tk options hold a command name, not a C++ callable, so the callback is registered first, along
  // with this window's path, and the option receives the resulting name.
  std::string ad = y_->komut_kaydet(std::move(fn), yol_);
  komut("configure", {Obj(secenek), Obj(ad)});
}

Obj Widget::al(std::string_view secenek) const { return komut("cget", {Obj(secenek)}); }

BagId Widget::bagla(const std::string& dizi, OlayGeri fn, bool ekle) const {
  return y_->bagla(yol_, dizi, std::move(fn), ekle);
}

BagId Widget::bagla(const std::string& dizi, Geri fn, bool ekle) const {
  return y_->bagla(
      yol_, dizi,
      [f = std::move(fn)](const Olay&) {
        f();
        // A callback without an event has no say in what follows and always yields Devam; a
        // handler that needs another result must use the OlayGeri overload.
        return Sonuc::Devam;
      },
      ekle);
}

std::string Widget::komut_olustur(KomutGeri fn) const { return y_->komut_kaydet(std::move(fn), yol_); }
void Widget::temizlikte(Geri fn) const { y_->temizlikte(yol_, std::move(fn)); }

void Widget::pack(const Secenekler& secenekler) const {
  std::vector<Obj> v{Obj("pack"), Obj(yol_)};
  seceneklere_ekle(v, secenekler);
  y_->cagir(v);
}

void Widget::grid(const Secenekler& secenekler) const {
  std::vector<Obj> v{Obj("grid"), Obj(yol_)};
  seceneklere_ekle(v, secenekler);
  y_->cagir(v);
}

void Widget::place(const Secenekler& secenekler) const {
  std::vector<Obj> v{Obj("place"), Obj(yol_)};
  seceneklere_ekle(v, secenekler);
  y_->cagir(v);
}

void Widget::pack_forget() const { y_->cagir({"pack", "forget", yol_}); }
void Widget::place_forget() const { y_->cagir({"place", "forget", yol_}); }
// Unlike the two forget calls above, grid remove makes Tk remember the options, so a later plain
// grid puts the window back in its old cell.
void Widget::grid_remove() const { y_->cagir({"grid", "remove", yol_}); }

bool Widget::winfo_exists() const noexcept {
  // A default Widget, such as focus_get may return, is answered here without touching the
  // interpreter.
  if (!y_ || yol_.empty()) return false;
  try {
    return y_->cagir({"winfo", "exists", yol_}).mantiksal();
  } catch (const TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;  // kök yok edildiyse Tk her winfo'ya hata verir: pencere de yoktur
  }
}

bool Widget::winfo_ismapped() const noexcept {
  // Tk raises an error when asked about a missing path. Checking first makes a vanished window an
  // ordinary false instead of a counted error.
  if (!winfo_exists()) return false;
  try {
    return y_->cagir({"winfo", "ismapped", yol_}).mantiksal();
  } catch (const TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;  // yukarıdaki gibi: yalnızca pencere yoksa hata verir
  }
}

Widget Widget::winfo_toplevel() const { return Widget(*y_, y_->cagir({"winfo", "toplevel", yol_}).metin()); }

// The list is a snapshot: children created or destroyed afterwards are not reflected in it.
std::vector<Widget> Widget::winfo_children() const {
  std::vector<Widget> v;
  for (auto& yol : y_->cagir({"winfo", "children", yol_}).metinler()) v.emplace_back(*y_, std::move(yol));
  return v;
}

std::string Widget::winfo_class() const { return y_->cagir({"winfo", "class", yol_}).metin(); }
// Width and height are the current size, which Tk reports as 1 until the window has been laid out;
// the req variants give the size the window asks for.
int Widget::winfo_width() const { return tam(y_->cagir({"winfo", "width", yol_})); }
int Widget::winfo_height() const { return tam(y_->cagir({"winfo", "height", yol_})); }
int Widget::winfo_reqwidth() const { return tam(y_->cagir({"winfo", "reqwidth", yol_})); }
int Widget::winfo_reqheight() const { return tam(y_->cagir({"winfo", "reqheight", yol_})); }
int Widget::winfo_rootx() const { return tam(y_->cagir({"winfo", "rootx", yol_})); }
int Widget::winfo_rooty() const { return tam(y_->cagir({"winfo", "rooty", yol_})); }
int Widget::winfo_screenwidth() const { return tam(y_->cagir({"winfo", "screenwidth", yol_})); }
int Widget::winfo_screenheight() const { return tam(y_->cagir({"winfo", "screenheight", yol_})); }

void Widget::focus_set() const { y_->cagir({"focus", yol_}); }
void Widget::focus_force() const { y_->cagir({"focus", "-force", yol_}); }

Widget Widget::focus_get() const {
  std::string yol = y_->cagir({"focus"}).metin();
  // Tk answers with an empty string when no window of this application has the focus, and the
  // caller then gets an empty Widget.
  return yol.empty() ? Widget() : Widget(*y_, std::move(yol));
}

// Without a reference window it goes above all its siblings; with one, just above that window.
// lower mirrors this downwards.
void Widget::lift(const Widget* ustune) const {
  if (ustune)
    y_->cagir({"raise", yol_, ustune->yol_});
  else
    y_->cagir({"raise", yol_});
}

void Widget::lower(const Widget* altina) const {
  if (altina)
    y_->cagir({"lower", yol_, altina->yol_});
  else
    y_->cagir({"lower", yol_});
}

// The wm calls work only on top-level windows; Tk reports an error for any other path.
std::string Widget::wm_state() const { return y_->cagir({"wm", "state", yol_}).metin(); }
void Widget::wm_deiconify() const { y_->cagir({"wm", "deiconify", yol_}); }
void Widget::wm_withdraw() const { y_->cagir({"wm", "withdraw", yol_}); }
std::string Widget::wm_title() const { return y_->cagir({"wm", "title", yol_}).metin(); }
void Widget::wm_title(std::string_view baslik) const { y_->cagir({"wm", "title", yol_, Obj(baslik)}); }
std::string Widget::wm_geometry() const { return y_->cagir({"wm", "geometry", yol_}).metin(); }
void Widget::wm_geometry(std::string_view tanim) const { y_->cagir({"wm", "geometry", yol_, Obj(tanim)}); }

void Widget::update_idletasks() const { y_->bosta_isleri(); }

void Widget::destroy() const {
  // Tk accepts destroy for a path that no longer exists, so repeating the call is harmless.
  if (y_) y_->cagir({"destroy", yol_});
}

// The window's path goes along with the callback, so the interpreter knows which window the timer
// was set for.
Zamanlayici Widget::after(int ms, Geri fn) const { return y_->after(ms, std::move(fn), yol_); }
Zamanlayici Widget::after_idle(Geri fn) const { return y_->after_idle(std::move(fn), yol_); }
void Widget::after_cancel(Zamanlayici& z) const { y_->after_iptal(z); }

}  // namespace morvadelin::tk
