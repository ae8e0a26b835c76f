/*
 * Resolves font families to installed ones, keeps named fonts open in Tk, and applies groups of
 * ttk style commands without needless repeats. A new YaziTipi goes through aile_coz, which caches
 * aile_sec's choice for the whole process under a lock, and then holds its font through
 * yaziyi_acik_tut. StilKumesi only records commands and a text signature until uygula runs them.
 * The last applied signature lives in the interpreter, one per key, so two interpreters never
 * share it.
 */
#include "tk/stil.h"

#include <fontconfig/fontconfig.h>
#include <tk.h>

#include <atomic>
#include <map>
#include <mutex>

namespace morvadelin::tk {

namespace {
std::atomic<unsigned long> yazi_sayaci{0};
std::mutex cozum_kilidi;
// The transparent comparator lets aile_coz look up a string_view without building a std::string on
// each hit.
std::map<std::string, std::string, std::less<>> cozumler;

bool kurulu_mu(const std::vector<std::string>& kurulu, std::string_view aile) {
  for (const auto& k : kurulu)
    if (k == aile) return true;
  return false;
}

// Candidate order is preference order. The last resort is returned without checking that it is
// installed, so callers get a name even when the list is empty.
std::string ilk_kurulu(const std::vector<std::string>& kurulu, std::initializer_list<std::string_view> adaylar,
                       std::string_view son_care) {
  for (auto a : adaylar)
    if (kurulu_mu(kurulu, a)) return std::string(a);
  return std::string(son_care);
}
// Adlı yazı tipinin Tk'deki açık hâli. Kök pencere giderken Tk yazı tiplerini bırakır: önce burada
// bırakılır; yorumlayıcı gittikten sonra Tk'ye dokunulmaz.
struct AcikYazi {
  Tk_Window kok = nullptr;
  Tk_Font yazi = nullptr;
  std::shared_ptr<const std::atomic<bool>> yasiyor;

  static void kok_olayi(ClientData cd, XEvent* e) {
    auto* a = static_cast<AcikYazi*>(cd);
    // Structure events on the root also report moves and resizes; only its destruction may release
    // the font.
    if (e->type != DestroyNotify || !a->yazi) return;
    Tk_FreeFont(a->yazi);
    // The holder can outlive the root window. Clearing the pointer keeps the destructor from
    // freeing the font a second time.
    a->yazi = nullptr;
  }
  ~AcikYazi() {
    // A null font means the root's destruction already released it. A false flag means the
    // interpreter is gone, and then neither Tk call below may run.
    if (!yazi || !*yasiyor) return;
    // Tk finds the handler by the same mask, function and data pointer used at registration, so
    // the two calls must stay in step. Left registered, it would point at freed memory.
    Tk_DeleteEventHandler(kok, StructureNotifyMask, &kok_olayi, this);
    Tk_FreeFont(yazi);
  }
};

}  // namespace

// Returns null when there is no main window or Tk cannot resolve the font; the error text is
// cleared so it does not linger as the interpreter's result.
YaziTutucu yaziyi_acik_tut(Yorumlayici& y, const std::string& yazi) {
  Tk_Window kok = Tk_MainWindow(y.ham());
  if (!kok) return nullptr;
  Tk_Font f = Tk_GetFont(y.ham(), kok, yazi.c_str());
  if (!f) {
    Tcl_ResetResult(y.ham());
    return nullptr;
  }
  auto a = std::make_shared<AcikYazi>();
  a->kok = kok;
  a->yazi = f;
  a->yasiyor = y.yasiyor();
  // Tk keeps the raw address, which stays valid because the object is on the heap and its
  // destructor removes the handler. Converting to shared_ptr<void> still keeps the right
  // destructor.
  Tk_CreateEventHandler(kok, StructureNotifyMask, &AcikYazi::kok_olayi, a.get());
  return a;
}

void yazilari_isit(Yorumlayici& y, const std::vector<YaziOrnegi>& ornekler) {
  Tcl_Interp* ip = y.ham();
  Tk_Window kok = Tk_MainWindow(ip);
  if (!kok || ornekler.empty()) return;
  // The root may not have its X window yet, and the pixmap below needs a real window id.
  Tk_MakeWindowExist(kok);
  Display* d = Tk_Display(kok);
  const Pixmap p = Tk_GetPixmap(d, Tk_WindowId(kok), 16, 16, Tk_Depth(kok));
  for (const auto& o : ornekler) {
    if (o.yazi.empty() || o.renk.empty()) continue;
    Tk_Font f = Tk_GetFont(ip, kok, o.yazi.c_str());
    if (!f) {
      Tcl_ResetResult(ip);
      continue;
    }
    XColor* c = Tk_GetColor(ip, kok, o.renk.c_str());
    if (!c) {
      Tcl_ResetResult(ip);
      // The font was already acquired, so this early exit has to give it back.
      Tk_FreeFont(f);
      continue;
    }
    XGCValues gv{};
    gv.foreground = c->pixel;
    gv.font = Tk_FontId(f);
    GC gc = Tk_GetGC(kok, GCForeground | GCFont, &gv);
    // Uzun metnin başı harflerin çoğunu kurar; kesim harfin ortasına düşmez.
    std::string_view m = o.metin.empty() ? std::string_view("Ag") : std::string_view(o.metin);
    if (m.size() > 256) {
      // Byte n is the first one left out. If a two-byte letter occupies bytes 255 and 256, byte
      // 256 is a continuation byte, n drops to 255, and the whole letter is omitted.
      std::size_t n = 256;
      while (n > 0 && (static_cast<unsigned char>(m[n]) & 0xC0) == 0x80) --n;
      m = m.substr(0, n);
    }
    Tk_DrawChars(d, p, gc, f, m.data(), static_cast<int>(m.size()), 0, 12);
    // The GC refers to the colour's pixel and the font's id, so it is released before both.
    Tk_FreeGC(d, gc);
    Tk_FreeColor(c);
    Tk_FreeFont(f);
  }
  Tk_FreePixmap(d, p);
}

// Maps a family by exact, case-sensitive name. With only "Noto Sans" installed, "Segoe UI Light"
// skips the missing light face and gives "Noto Sans".
std::string aile_sec(std::string_view aile, const std::vector<std::string>& kurulu) {
  if (aile == "Segoe UI" || aile == "Tahoma") return ilk_kurulu(kurulu, {"Noto Sans", "DejaVu Sans"}, "DejaVu Sans");
  if (aile == "Segoe UI Light")
    return ilk_kurulu(kurulu, {"Noto Sans Light", "Noto Sans", "DejaVu Sans"}, "DejaVu Sans");
  if (aile == "Segoe UI Semibold")
    return ilk_kurulu(kurulu, {"Noto Sans SemiBold", "Noto Sans", "DejaVu Sans"}, "DejaVu Sans");
  if (aile == "Segoe UI Symbol" || aile == "Segoe UI Emoji") return ilk_kurulu(kurulu, {"DejaVu Sans"}, "DejaVu Sans");
  if (aile == "Arial") return ilk_kurulu(kurulu, {"Liberation Sans", "DejaVu Sans"}, "DejaVu Sans");
  if (aile == "Georgia") return ilk_kurulu(kurulu, {"DejaVu Serif", "Liberation Serif"}, "DejaVu Serif");
  if (aile == "Consolas" || aile == "Courier New")
    return ilk_kurulu(kurulu, {"Liberation Mono", "DejaVu Sans Mono"}, "DejaVu Sans Mono");
  // Names without a mapping pass through unchanged, installed or not.
  return std::string(aile);
}

namespace {
void renkli_emoji_tercih_et() {
  // Yazının kendi yüzlerinden (Noto Sans, DejaVu Sans) sonra, simge yazılarından (Noto Sans
  // Symbols2) önce renkli emoji: 🔒 ve 🖨 gibi iki yazıda da olan harfler ötekiler gibi renkli ve
  // aynı boyda çizilir; metin yazılarında olan harflere (⚠, ✓) dokunulmaz.
  static constexpr const char* kural =
      "<?xml version=\"1.0\"?><fontconfig><match target=\"pattern\"><edit name=\"family\" "
      "mode=\"append_last\" binding=\"weak\"><string>Noto Color Emoji</string></edit></match></fontconfig>";
  FcConfig* c = FcConfigGetCurrent();
  if (c) FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kural), FcFalse);
}
}  // namespace

std::string aile_coz(Yorumlayici& y, std::string_view aile) {
  std::lock_guard kilit(cozum_kilidi);
  if (auto it = cozumler.find(aile); it != cozumler.end()) return it->second;
  static std::vector<std::string> kurulu;
  // An empty answer is not kept as final: the next uncached family asks Tk again. The once_flag
  // still stops the fontconfig rule from being added twice.
  if (kurulu.empty()) {
    // Aile listesi fontconfig'i zaten kurar; kural programın ilk yazısı açılmadan eklenir.
    kurulu = y.cagir({"font", "families"}).metinler();
    static std::once_flag bir_kez;
    std::call_once(bir_kez, renkli_emoji_tercih_et);
  }
  std::string secilen = aile_sec(aile, kurulu);
  cozumler.emplace(std::string(aile), secilen);
  return secilen;
}

YaziTipi YaziTipi::olustur(Yorumlayici& y, std::string_view aile, int boyut, std::string_view agirlik,
                           std::string_view egim) {
  YaziTipi t;
  t.y_ = &y;
  // The process-wide counter gives each font its own Tcl name, such as mvyazi1 and then mvyazi2,
  // even across interpreters.
  t.ad_ = "mvyazi" + std::to_string(++yazi_sayaci);
  y.cagir({"font", "create", t.ad_, "-family", aile_coz(y, aile), "-size", boyut, "-weight", agirlik, "-slant", egim});
  // This may be null without harm to the named font; it is then merely not kept open.
  t.acik_ = yaziyi_acik_tut(y, t.ad_);
  return t;
}

int YaziTipi::olc(std::string_view metin) const {
  return static_cast<int>(y_->cagir({"font", "measure", ad_, Obj(metin)}).tamsayi());
}

int YaziTipi::satir_yuksekligi() const {
  return static_cast<int>(y_->cagir({"font", "metrics", ad_, "-linespace"}).tamsayi());
}

namespace {
// Biçem komutlarının sözcükleri: doğrudan çalıştırılan ve kümeye eklenen aynı komuttur.
std::vector<Obj> ayar_komutu(std::string_view stil, const Secenekler& secenekler) {
  std::vector<Obj> v{Obj("ttk::style"), Obj("configure"), Obj(stil)};
  for (const auto& [a, d] : secenekler) {
    v.emplace_back(a);
    v.push_back(d);
  }
  return v;
}

// States and values alternate in one flat list passed as a single word: {"active pressed", x}
// becomes "{active pressed} x". Order matters, because ttk takes the first state that matches.
std::vector<Obj> esleme_komutu(std::string_view stil, std::string_view secenek, const DurumDegerleri& degerler) {
  std::vector<Obj> liste;
  for (const auto& [durum, deger] : degerler) {
    liste.emplace_back(durum);
    liste.push_back(deger);
  }
  return {Obj("ttk::style"), Obj("map"), Obj(stil), Obj(secenek), Obj::liste(liste)};
}

std::vector<Obj> tema_komutu(std::string_view tema) { return {Obj("ttk::style"), Obj("theme"), Obj("use"), Obj(tema)}; }

std::vector<Obj> secenek_komutu(std::string_view desen, Obj deger, std::string_view oncelik) {
  return {Obj("option"), Obj("add"), Obj(desen), std::move(deger), Obj(oncelik)};
}
}  // namespace

// Runs at once and bypasses any StilKumesi, so no signature records it.
void secenek_ekle(Yorumlayici& y, std::string_view desen, Obj deger, std::string_view oncelik) {
  y.cagir(secenek_komutu(desen, std::move(deger), oncelik));
}

// The words "ab", "c" add "2:ab1:c" while "a", "bc" add "1:a2:bc". Order counts as well: the same
// commands added in another order give a different signature.
void StilKumesi::ekle(std::vector<Obj> sozcukler, bool hata_gec) {
  // Her sözcük uzunluğuyla: iki sözcüğün sınırı kayınca imza da değişir.
  for (const auto& s : sozcukler) {
    const std::string m = s.metin();
    imza_ += std::to_string(m.size());
    imza_ += ':';
    imza_ += m;
  }
  imza_ += '\n';
  komutlar_.push_back({std::move(sozcukler), hata_gec});
}

// A missing theme does not stop the later commands, and the signature is still stored, so an
// unchanged set does not try that theme again.
void StilKumesi::tema(std::string_view ad) { ekle(tema_komutu(ad), true); }

void StilKumesi::ayarla(std::string_view stil, const Secenekler& secenekler) { ekle(ayar_komutu(stil, secenekler)); }

void StilKumesi::esle(std::string_view stil, std::string_view secenek, const DurumDegerleri& degerler) {
  ekle(esleme_komutu(stil, secenek, degerler));
}

void StilKumesi::secenek(std::string_view desen, Obj deger, std::string_view oncelik) {
  ekle(secenek_komutu(desen, std::move(deger), oncelik));
}

bool StilKumesi::uygula(Yorumlayici& y, std::string_view anahtar) const {
  // Son uygulanan imza yorumlayıcının kendisinde durur: yorumlayıcıyla birlikte gider.
  const std::string ad = "morvadelin-stil:" + std::string(anahtar);
  auto* son = static_cast<std::string*>(Tcl_GetAssocData(y.ham(), ad.c_str(), nullptr));
  if (son && *son == imza_) return false;
  // First use of this key in this interpreter. The string now belongs to the interpreter, whose
  // cleanup callback deletes it.
  if (!son) {
    son = new std::string;
    Tcl_SetAssocData(y.ham(), ad.c_str(), [](ClientData d, Tcl_Interp*) { delete static_cast<std::string*>(d); }, son);
  }
  // Yarıda kalan küme sonraki çağrıda baştan uygulanır.
  son->clear();
  for (const auto& k : komutlar_) {
    try {
      y.cagir(k.sozcukler);
    } catch (const TclHatasi&) {
      // Leaving here skips the final store, so the saved signature stays empty.
      if (!k.hata_gec) throw;
    }
  }
  *son = imza_;
  return true;
}

}  // namespace morvadelin::tk
