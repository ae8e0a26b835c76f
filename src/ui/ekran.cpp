/*
 * Works out which rectangle of the desktop a window may occupy and fits window sizes and positions
 * into it. State lives in three module-level variables filled through the setter functions; while
 * no desktop is set, the area queries return empty. calisma_alani is the central query: it tries
 * the caller's point, or a point derived from the main window or its saved position, and falls
 * back to the primary monitor. The other half is plain arithmetic on text and numbers:
 * geometri_oku parses "wm geometry" strings, and the two clamping functions shrink first and shift
 * afterwards.
 */
#include "ui/ekran.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include <nlohmann/json.hpp>

#include "core/metin.h"
#include "core/sayi.h"
#include "tk/sessiz.h"
#include "ui/uygulama.h"

namespace morvadelin::ui {

namespace {

std::shared_ptr<platform::Masaustu> etkin_masaustu;
std::function<core::Sozluk()> ayar_okuyucu;
// Not owned. The object must stay alive while it is set here, because turetilmis_nokta tests only
// for null before using it.
Uygulama* ana_pencere = nullptr;

// Turns position plus size into exclusive right and bottom edges: x 1920 with w 1280 gives sag
// 3200. An empty rectangle becomes no area, which lets callers fall back.
std::optional<Alan> alana_cevir(const platform::Dikdortgen& d) {
  if (d.bos()) return std::nullopt;
  return Alan{d.x, d.y, d.x + d.w, d.y + d.h};
}

// Kayıtlı değer tam sayıya: sayı (kesirli olan kesilir) ya da rakam metni; başka değer hata.
std::optional<long long> ayar_sayisi(const core::Sozluk& s, const char* anahtar) {
  auto it = s.find(anahtar);
  // Missing and null both mean "not saved" and give an empty result, unlike a value of the wrong
  // kind, which throws and ends the whole lookup in turetilmis_nokta.
  if (it == s.end() || it->is_null()) return std::nullopt;
  if (it->is_number_integer()) return it->get<long long>();
  // The cast cuts towards zero: 12.9 becomes 12 and -12.9 becomes -12.
  if (it->is_number_float()) return static_cast<long long>(it->get<double>());
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_string()) {
    if (auto v = core::tamsayi_oku(it->get<std::string>())) return *v;
  }
  throw std::invalid_argument("konum sayı değil");
}

// Ana pencerenin sol üst köşesinden türetilen nokta; türetilemezse boş.
std::optional<Nokta> turetilmis_nokta() {
  if (!ana_pencere) return std::nullopt;
  try {
    auto win = ana_pencere->ana_ekran_win();
    bool kullanilir = false;
    if (win) {
      try {
        // An iconified or unmapped window has no useful place on screen, so the saved position is
        // used instead. The inner try gives a failed query the same outcome; without it the outer
        // catch would skip the settings.
        kullanilir = win->var_mi() && tk::Widget(win->y(), win->yol()).winfo_ismapped() &&
                     tk::Widget(win->y(), win->yol()).wm_state() != "iconic";
      } catch (const std::exception&) {
        kullanilir = false;
      }
    }
    if (kullanilir) {
      // "wm geometry" dış çerçevenin sol üst köşesini verir.
      const auto g = geometri_oku(tk::Widget(win->y(), win->yol()).wm_geometry());
      // A visible window with unreadable geometry ends the search here; the saved position is not
      // consulted.
      if (!g || !g->boy || !g->konum) return std::nullopt;
      // The point is moved 10 px inwards, so a window whose frame starts slightly off its monitor
      // still maps to it: -8,-8 becomes 2,2.
      return Nokta{static_cast<int>(g->konum->first + 10), static_cast<int>(g->konum->second + 10)};
    }
    const core::Sozluk s = ayar_okuyucu ? ayar_okuyucu() : core::ayar_yukle();
    auto x = ayar_sayisi(s, "ana_ekran_x");
    auto y = ayar_sayisi(s, "ana_ekran_y");
    // Coordinates are taken as a pair. If either one is missing, both are replaced, so an x is
    // never combined with a y from the other key set.
    if (!x || !y) {
      x = ayar_sayisi(s, "widget_x");
      y = ayar_sayisi(s, "widget_y");
    }
    if (x && y) return Nokta{static_cast<int>(*x + 10), static_cast<int>(*y + 10)};
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Konum sorulamıyorsa (ana pencere gitmiş, ayarlar okunamıyor) nokta yok: birincil monitör.
  }
  return std::nullopt;
}

}  // namespace

Uygulama* ANA_PENCERE() { return ana_pencere; }
void ana_pencere_kur(Uygulama* uyg) { ana_pencere = uyg; }

void masaustu_kur(std::shared_ptr<platform::Masaustu> m) { etkin_masaustu = std::move(m); }
platform::Masaustu* masaustu() { return etkin_masaustu.get(); }
void ayar_okuyucu_kur(std::function<core::Sozluk()> okuyucu) { ayar_okuyucu = std::move(okuyucu); }

std::optional<Alan> ana_ekran_alani() {
  if (!etkin_masaustu) return std::nullopt;
  try {
    return alana_cevir(etkin_masaustu->birincil_monitor().calisma);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<Alan> noktanin_alani(Nokta n) {
  if (!etkin_masaustu) return std::nullopt;
  try {
    // Containment is tested on the full monitor, but the work area is returned, so a point lying
    // on the taskbar still finds its monitor.
    for (const auto& m : etkin_masaustu->monitorler())
      if (m.alan.icerir(n.x, n.y)) return alana_cevir(m.calisma);
  } catch (const std::exception&) {
    // Monitörler okunamazsa alan yok; bu işlevler hiç fırlatmaz.
  }
  return std::nullopt;
}

std::optional<Alan> calisma_alani(std::optional<Nokta> nokta) {
  if (!etkin_masaustu) return std::nullopt;
  try {
    if (nokta) {
      // Çağıranın noktası hiçbir monitörde değilse (kablosu çekilmiş ikinci ekran) birincil alan.
      if (auto a = noktanin_alani(*nokta)) return a;
      return ana_ekran_alani();
    }
    // A derived point is matched through nokta_monitoru instead of the strict containment test
    // used for a caller's point.
    if (auto n = turetilmis_nokta()) {
      const auto ms = etkin_masaustu->monitorler();
      if (const platform::Monitor* m = platform::nokta_monitoru(ms, n->x, n->y))
        if (auto a = alana_cevir(m->calisma)) return a;
    }
  } catch (const std::exception&) {
    // Monitörler okunamazsa birincil alan; bu işlevler hiç fırlatmaz.
  }
  return ana_ekran_alani();
}

std::optional<Geometri> geometri_oku(std::string_view metin) {
  std::string_view s = metin;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
  // Baştaki rakamlar (eksi işaretiyle, izin verildiyse); sığmayan ya da rakamsız: boş.
  auto sayi = [&s](bool eksi_olur) -> std::optional<long long> {
    // With eksi_olur a leading minus is skipped for the digit scan but remains in the text
    // from_chars converts.
    std::size_t i = eksi_olur && !s.empty() && s.front() == '-' ? 1 : 0;
    const std::size_t bas = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == bas) return std::nullopt;
    long long v = 0;
    const auto [son, hata] = std::from_chars(s.data(), s.data() + i, v);
    // Too many digits for 64 bits end here. s is shortened only after success, so the caller
    // continues right behind the number.
    if (hata != std::errc() || son != s.data() + i) return std::nullopt;
    s.remove_prefix(i);
    return v;
  };
  Geometri g;
  // A leading sign means there is no size part. For "300x200+-5+10" this block takes 300 and 200
  // and leaves "+-5+10" for the next one.
  if (!s.empty() && s.front() != '+' && s.front() != '-') {
    const auto w = sayi(false);
    if (!w || s.empty() || s.front() != 'x') return std::nullopt;
    s.remove_prefix(1);
    const auto h = sayi(false);
    if (!h) return std::nullopt;
    g.boy = std::pair{*w, *h};
  }
  if (!s.empty()) {
    // Only '+' may introduce a coordinate, which rejects offsets from the right or bottom edge
    // such as "300x200-5-5".
    if (s.front() != '+') return std::nullopt;
    s.remove_prefix(1);
    const auto x = sayi(true);
    if (!x || s.empty() || s.front() != '+') return std::nullopt;
    s.remove_prefix(1);
    const auto y = sayi(true);
    if (!y || !s.empty()) return std::nullopt;
    g.konum = std::pair{*x, *y};
  }
  // Blank input passes both blocks untouched and is refused here, so a returned Geometri has at
  // least one part.
  if (!g.boy && !g.konum) return std::nullopt;
  return g;
}

CerceveliYer alana_kenetle(CerceveliYer yer, const CercevePayi& pay, const Alan& alan) {
  const long long yatay = pay.sol + pay.sag, dikey = pay.ust + pay.alt;
  // Size comes before position, since the shift below uses the shortened size. In an area 1000
  // wide with 8 px frames on both sides, gen 1200 becomes 984, and x 50 then becomes 0.
  yer.gen = std::min<long long>(yer.gen, std::max<long long>(200, alan.genislik() - yatay));
  yer.boy = std::min<long long>(yer.boy, std::max<long long>(150, alan.yukseklik() - dikey));
  // The outer max wins when the frame is larger than the area, keeping the top left corner
  // visible.
  yer.x = std::max<long long>(alan.sol, std::min<long long>(yer.x, alan.sag - yer.gen - yatay));
  yer.y = std::max<long long>(alan.ust, std::min<long long>(yer.y, alan.alt - yer.boy - dikey));
  return yer;
}

std::string geometri_kenetle(std::string_view tanim,
                             const std::function<std::optional<Alan>(const std::optional<Nokta>&)>& alan_bul,
                             int ekran_w, int ekran_h, bool eslenmis, const std::optional<Alan>& ana_alan) {
  try {
    const auto g = geometri_oku(tanim);
    // Text without a size, including a bare "+X+Y", is returned unchanged.
    if (!g || !g->boy) return std::string(tanim);
    const std::optional<long long> w = g->boy->first, h = g->boy->second;
    std::optional<Nokta> konum;
    std::optional<long long> X, Y;
    if (g->konum) {
      X = g->konum->first;
      Y = g->konum->second;
      konum = Nokta{static_cast<int>(*X), static_cast<int>(*Y)};
    }
    const std::optional<Alan> alan = alan_bul(konum);
    long long sol = 0, ust = 0, ekw = ekran_w, ekh = ekran_h;
    if (alan) {
      sol = alan->sol;
      ust = alan->ust;
      ekw = alan->genislik();
      ekh = alan->yukseklik();
    }
    // In a 1920 x 1080 area a request of 3000x2000 becomes 1912x1040. Requests already below the
    // limit keep their size.
    long long gw = std::min<long long>(*w, std::max<long long>(200, ekw - 8));
    long long gh = std::min<long long>(*h, std::max<long long>(150, ekh - 40));
    // The plus signs are fixed, so a negative coordinate comes out as "+-5", a form geometri_oku
    // reads back.
    auto metin = [](long long a, long long b, long long x, long long y) {
      return std::to_string(a) + "x" + std::to_string(b) + "+" + std::to_string(x) + "+" + std::to_string(y);
    };
    if (konum) {
      const long long x = std::max(sol, std::min(*X, sol + ekw - gw));
      const long long y = std::max(ust, std::min(*Y, ust + ekh - gh));
      return metin(gw, gh, x, y);
    }
    // With sol 1920, ekw 1280 and gw 400 the free width is 880, so x becomes 1920 + 440 = 2360.
    if (alan && !eslenmis && !(ana_alan && *alan == *ana_alan)) {
      return metin(gw, gh, sol + core::taban_bol(static_cast<std::int64_t>(ekw - gw), std::int64_t{2}), ust + core::taban_bol(static_cast<std::int64_t>(ekh - gh), std::int64_t{2}));
    }
    // A size without a position leaves the window's placement alone.
    return std::to_string(gw) + "x" + std::to_string(gh);
  } catch (const std::exception&) {
    // An exception, for instance from alan_bul, yields the original text, so the caller still gets
    // a string to apply.
    return std::string(tanim);
  }
}

}  // namespace morvadelin::ui
