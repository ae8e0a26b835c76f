/*
 * Runs a modal folder chooser and returns the chosen path, or an empty string when the window
 * closes without a choice. The subfolders of one folder are read and sorted, then a fill callback
 * puts them in the list and records them in a shared state, which the up, enter and letter
 * handlers work from. That state changes only after a successful read, so list rows and stored
 * names keep the same indexes. The call waits in a nested event loop until the window is
 * destroyed, then takes the result from the shared state.
 */
#include "ui/klasor_secici.h"

#include <dlfcn.h>
#include <unicode/ucol.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/metin.h"
#include "tk/sessiz.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::ui {

namespace fs = std::filesystem;
using tk::Obj;

namespace {

#define MORVADELIN_METIN_(x) #x
// The second macro level lets the argument expand before it is quoted. ICU's headers define
// ucol_open as a macro for the versioned name, so with major version 74 this gives "ucol_open_74";
// quoting directly would give "ucol_open".
#define MORVADELIN_METIN(x) MORVADELIN_METIN_(x)

// ICU'nun harmanlama kütüphanesi yalnızca burada, ilk klasör listesinde yüklenir: programla birlikte
// yüklenince her açılışta ~1 MB'ı bellekte duruyordu. Adlar ICU'nun sürüm ekli adlarıdır.
struct TurkceHarman {
  decltype(&ucol_open) ac = nullptr;
  decltype(&ucol_strcollUTF8) karsilastir = nullptr;
  decltype(&ucol_close) kapat = nullptr;
};

const TurkceHarman& turkce_harman() {
  // The static makes the load happen once, and a failed load is remembered too. The library handle
  // is never closed, because the stored function pointers stay in use.
  static const TurkceHarman h = [] {
    TurkceHarman t;
    void* k = ::dlopen("libicui18n.so." MORVADELIN_METIN(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
    if (!k) return t;
    t.ac = reinterpret_cast<decltype(&ucol_open)>(::dlsym(k, MORVADELIN_METIN(ucol_open)));
    t.karsilastir = reinterpret_cast<decltype(&ucol_strcollUTF8)>(::dlsym(k, MORVADELIN_METIN(ucol_strcollUTF8)));
    t.kapat = reinterpret_cast<decltype(&ucol_close)>(::dlsym(k, MORVADELIN_METIN(ucol_close)));
    // All three functions or none: callers can test ac alone.
    if (!t.ac || !t.karsilastir || !t.kapat) t = {};
    return t;
  }();
  return h;
}

}  // namespace

std::vector<std::string> alt_klasorler(const fs::path& klasor, std::error_code& hata) {
  hata.clear();
  std::vector<std::string> adlar;
  fs::directory_iterator it(klasor, fs::directory_options::skip_permission_denied, hata);
  if (hata) return adlar;
  for (; it != fs::directory_iterator(); it.increment(hata)) {
    if (hata) {
      adlar.clear();
      return adlar;
    }
    const std::string ad = it->path().filename().string();
    if (ad.empty() || ad.front() == '.') continue;
    // A separate error code means an entry that can't be examined is left out without failing the
    // whole listing. Links to folders are followed, so they are listed too.
    std::error_code e;
    if (it->is_directory(e)) adlar.push_back(ad);
  }
  const TurkceHarman& h = turkce_harman();
  UErrorCode durum = U_ZERO_ERROR;
  UCollator* harman = h.ac ? h.ac("tr_TR", &durum) : nullptr;
  // When the library didn't load, durum still says success, so the null test is what leads to the
  // plain sort.
  if (U_SUCCESS(durum) && harman) {
    std::sort(adlar.begin(), adlar.end(), [&](const std::string& a, const std::string& b) {
      UErrorCode d = U_ZERO_ERROR;
      return h.karsilastir(harman, a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
                           &d) == UCOL_LESS;
    });
    h.kapat(harman);
  } else {
    // Byte order is the fallback: names stay sorted, but "Ç" comes after "Z".
    std::sort(adlar.begin(), adlar.end());
  }
  return adlar;
}

namespace {

// Held through a shared_ptr by the handlers and by klasor_sec, which reads sonuc after the window
// is gone. Entry i of adlar is row i of the list.
struct Durum {
  fs::path simdiki;
  std::vector<std::string> adlar;
  std::string sonuc;
};

fs::path ev_klasoru() {
  const char* ev = std::getenv("HOME");
  std::error_code e;
  if (ev && *ev && fs::is_directory(ev, e)) return fs::path(ev);
  return fs::path("/");
}

}  // namespace

std::string klasor_sec(tk::Yorumlayici& y, const std::string& istenen, const std::string& baslik,
                       const std::string& baslangic) {
  const std::string ust = kip_ustu(y, istenen.empty() ? std::string(".") : istenen);
  auto d = std::make_shared<Durum>();
  const std::string zemin = T::ZEMIN;
  auto win = ikincil_pencere(tk::Widget(y, ust), PencereTuru::istenen, {{"-bg", Obj(zemin)}, {"-class", "MvKlasor"}});
  const std::string yol = win->yol();
  win->title(baslik);
  win->resizable(false, false);
  // Tk hides a transient window along with a withdrawn parent, so the tie is made only when the
  // parent is viewable; otherwise the chooser could stay unseen while the program waits for it.
  if (ust != "." || y.cagir({"winfo", "viewable", "."}).mantiksal())
    if (y.cagir({"winfo", "viewable", ust}).mantiksal()) win->transient(tk::Widget(y, ust));
  const tk::Widget kok = win->widget();

  // Üstte: "Yukarı" ve bulunulan klasörün yolu.
  auto ust_satir = tk::Widget::olustur(y, "frame", kok, {{"-bg", Obj(zemin)}});
  ust_satir.pack({{"-side", "top"}, {"-fill", "x"}, {"-padx", 16}, {"-pady", Obj::liste({14, 8})}});
  auto yol_etiketi = tk::Widget::olustur(y, "label", ust_satir,
                                         {{"-bg", Obj(zemin)},
                                          {"-fg", Obj(T::YAZI)},
                                          {"-font", T::f(10, true).tcl(y)},
                                          {"-anchor", "w"},
                                          {"-justify", "left"}});

  // Ortada alt klasörler; altında boş ya da okunamayan klasörün yazısı.
  auto cerceve = tk::Widget::olustur(y, "frame", kok,
                                     {{"-bg", Obj(T::PANEL)},
                                      {"-highlightthickness", 1},
                                      {"-highlightbackground", Obj(T::KENAR)},
                                      {"-highlightcolor", Obj(T::KENAR)}});
  auto liste = tk::Widget::olustur(
      y, "listbox", cerceve,
      {{"-exportselection", 0}, {"-activestyle", "none"}, {"-relief", "flat"}, {"-bd", 0},
       {"-highlightthickness", 2}, {"-highlightbackground", Obj(T::PANEL)}, {"-highlightcolor", Obj(T::MAVI)},
       {"-bg", Obj(T::PANEL)}, {"-fg", Obj(T::YAZI)}, {"-selectbackground", Obj(T::MAVI)},
       {"-selectforeground", "#FFFFFF"}, {"-font", T::f(10).tcl(y)}, {"-height", 12}, {"-width", 48},
       {"-selectmode", "browse"}, {"-takefocus", 1}});
  auto cubuk = Kaydirma::olustur(cerceve, {{"-orient", "vertical"}, {"-command", Obj(liste.yol() + " yview")}});
  liste.ayarla("-yscrollcommand", Obj(cubuk.yol() + " set"));
  cubuk.pack({{"-side", "right"}, {"-fill", "y"}});
  liste.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  auto bilgi = tk::Widget::olustur(y, "label", kok,
                                   {{"-bg", Obj(zemin)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(9).tcl(y)},
                                    {"-anchor", "w"}, {"-text", ""}});

  // Altta: kısayollar, "İptal" ve "Seç".
  auto alt = tk::Widget::olustur(y, "frame", kok, {{"-bg", Obj(T::PANEL)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}});
  // The bottom rows are packed before the expanding list, so in a short window the list loses
  // height first. Being packed after the button row, this line sits above it.
  bilgi.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 16}, {"-pady", Obj::liste({4, 8})}});
  cerceve.pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", 16}});

  // Returns false when the folder can't be read, leaving the list, the path and the state as they
  // were. The start-up code uses that result to try another folder.
  auto doldur = std::make_shared<std::function<bool(const fs::path&)>>();
  *doldur = [d, liste, yol_etiketi, bilgi](const fs::path& hedef) {
    std::error_code hata;
    auto adlar = alt_klasorler(hedef, hata);
    if (hata) {
      bilgi.ayarla("-text", "Bu klasör açılamadı: " + hedef.string());
      bilgi.ayarla("-fg", T::TEHLIKE);
      return false;
    }
    d->simdiki = hedef;
    d->adlar = std::move(adlar);
    yol_etiketi.ayarla("-text", hedef.string());
    liste.komut("delete", {0, "end"});
    for (const auto& a : d->adlar) liste.komut("insert", {"end", Obj(a)});
    if (!d->adlar.empty()) {
      liste.komut("selection", {"set", 0});
      liste.komut("activate", {0});
      liste.komut("see", {0});
    }
    bilgi.ayarla("-fg", T::YAZI2);
    bilgi.ayarla("-text", d->adlar.empty() ? std::string("Bu klasörde alt klasör yok.") : std::string());
    return true;
  };
  auto yukari = [d, doldur] {
    const fs::path ust_klasor = d->simdiki.parent_path();
    // The parent of "/" is "/" itself and that of a single relative name is empty; both end the
    // climb.
    if (!ust_klasor.empty() && ust_klasor != d->simdiki) (*doldur)(ust_klasor);
  };
  auto gir = [d, doldur, liste] {
    const auto secili = liste.komut("curselection").ogeler();
    if (secili.empty()) return;
    const long long i = secili.front().tamsayi();
    if (i < 0 || i >= static_cast<long long>(d->adlar.size())) return;
    (*doldur)(d->simdiki / d->adlar[static_cast<std::size_t>(i)]);
  };
  T::btn(ust_satir, "↑ Yukarı", yukari, "notr", 10, {{"-takefocus", 1}})
      .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 12})}});
  yol_etiketi.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});

  const tk::Widget kapat_kok = kok;
  auto sec = T::btn(alt, "Seç", [d, kapat_kok] {
    // The result is the folder being shown, not the highlighted row: in /home/a with "b"
    // highlighted it is /home/a. It is stored before the window goes, since that ends the wait.
    d->sonuc = d->simdiki.string();
    kapat_kok.yasiyorsa([&] { kapat_kok.destroy(); });
  }, "birincil", 10, {{"-takefocus", 1}});
  auto iptal = T::btn(alt, "İptal", [kapat_kok] { kapat_kok.yasiyorsa([&] { kapat_kok.destroy(); }); }, "notr", 10,
                      {{"-takefocus", 1}});
  sec.pack({{"-side", "right"}, {"-padx", Obj::liste({8, 16})}, {"-pady", 12}});
  iptal.pack({{"-side", "right"}, {"-pady", 12}});
  tk::Widget::olustur(y, "label", alt,
                      {{"-bg", Obj(T::PANEL)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(9).tcl(y)},
                       {"-text", "Enter: klasöre gir   Backspace: yukarı"}})
      .pack({{"-side", "left"}, {"-padx", 16}});
  // Odaktaki düğme görünür bir halkayla belli olur.
  for (const auto& b : {sec, iptal})
    b.ayarla({{"-highlightthickness", Obj(2)}, {"-highlightbackground", Obj(T::PANEL)},
              {"-highlightcolor", Obj(T::YAZI)}});
  win->varsayilan(sec);

  // Liste klavyesi: Enter ve çift tık girer, Backspace çıkar, harf o harfle başlayan klasöre gider.
  for (const char* dizi : {"<Return>", "<KP_Enter>", "<Double-Button-1>"})
    liste.bagla(dizi, [gir](const tk::Olay&) {
      gir();
      // Stopping here keeps an Enter that opens a folder from also reaching the bindings of the
      // surrounding window.
      return tk::Sonuc::Kes;
    }, false);
  win->bind("<BackSpace>", [yukari](const tk::Olay&) {
    yukari();
    return tk::Sonuc::Kes;
  });
  liste.bagla("<KeyPress>", [d, liste](const tk::Olay& o) {
    // Control characters and keys held with Control or Mod1 (usually Alt) pass through. BackSpace
    // arrives as 0x08, so it goes on to the window's binding above.
    if (o.karakter.empty() || static_cast<unsigned char>(o.karakter[0]) < 0x20 || (o.state & 0x0C))
      return tk::Sonuc::Devam;
    const std::string harf = core::kucuk_harf(o.karakter);
    const auto secili = liste.komut("curselection").ogeler();
    const std::size_t n = d->adlar.size();
    // The search starts after the selected row and wraps round, so repeating a letter steps
    // through its matches. With 5 rows and row 3 selected the order is 4, 0, 1, 2, 3. An empty
    // list skips the loop, so there is no division by zero.
    const std::size_t bas = secili.empty() ? 0 : static_cast<std::size_t>(secili.front().tamsayi()) + 1;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (bas + k) % n;
      if (core::kucuk_harf(d->adlar[i]).rfind(harf, 0) == 0) {
        liste.komut("selection", {"clear", 0, "end"});
        liste.komut("selection", {"set", Obj(static_cast<long long>(i))});
        liste.komut("activate", {Obj(static_cast<long long>(i))});
        liste.komut("see", {Obj(static_cast<long long>(i))});
        break;
      }
    }
    return tk::Sonuc::Kes;
  }, false);

  std::error_code e;
  fs::path ilk = baslangic.empty() ? fs::path() : fs::path(baslangic);
  // The fill calls do the work inside the conditions: the given start folder first, then the home
  // folder, then the root, stopping at the first that can be read.
  if (ilk.empty() || !fs::is_directory(ilk, e) || !(*doldur)(ilk))
    if (!(*doldur)(ev_klasoru())) (*doldur)(fs::path("/"));

  ustunde_ortala(*win, tk::Widget(y, ust), 560, 460);
  win->grab_set();
  kullaniciya_getir(*win);
  liste.focus_set();
  try {
    y.cagir({"tkwait", "window", yol});
  } catch (const tk::TclHatasi&) {
    // Seçici açıkken program kapandı: seçim yok. Uygulama yaşıyorsa hata yukarı gider.
    bool yasiyor = false;
    // If the interpreter can't even answer this, yasiyor stays false and the failure counts as a
    // closed program.
    tk::sessiz_gec([&] { yasiyor = y.cagir({"winfo", "exists", "."}).mantiksal(); });
    if (!yasiyor) {
      tk::sessiz_gecis_say();
      return {};
    }
    throw;
  }
  return d->sonuc;
}

}  // namespace morvadelin::ui
