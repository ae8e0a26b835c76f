/*
 * Keeps the light and dark colour palettes, writes the chosen one into shared static colour
 * members, and builds Tk buttons, entries, title strips and ttk styles from them. tema_uygula
 * switches the palette without touching widgets already on screen: creation functions read the
 * colours when they run, so the order is theme first, then varsayilanlar and tablo_stil, then
 * widgets. Sizes and fonts pass through po and ol, which apply the scale factor and refuse values
 * that do not fit an int. The theme name, the font family and the interpreter used to look it up
 * are process-wide state in this unit, with no locking around them.
 */
#include "ui/tema.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>

#include "core/desen.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "tk/degisken.h"
#include "tk/sessiz.h"
#include "tk/stil.h"
#include "ui/odak_halkasi.h"
#include "ui/renk_hesabi.h"

namespace morvadelin::ui {

namespace {

// Holds either "acik" or "koyu", since tema_uygula turns every other name into "acik" before
// storing it.
std::string tema_yuvasi = "acik";
// Not owned. While it is null, T::aile settles on its default family without asking Tk.
tk::Yorumlayici* aile_yorumlayicisi = nullptr;
// Filled by the first T::aile call and not cleared afterwards, so a later theme switch or
// tema_baglan call does not change the family.
std::optional<std::string> secili_aile;

// Reads the palette members at the moment of the call, so the table goes stale when they change.
// That is why tema_uygula calls this again after rewriting them.
std::vector<std::pair<std::string, BtnRenk>> btn_kur() {
  return {{"birincil", {T::MAVI, "#FFFFFF"}}, {"basari", {T::BASARI, "#FFFFFF"}},
          {"navy", {T::NAVY2, "#FFFFFF"}},    {"tehlike", {T::TEHLIKE, "#FFFFFF"}},
          {"uyari", {T::UYARI, "#FFFFFF"}},   {"notr", {T::GRI, T::YAZI}}};
}

// Değiştirilen renk sabitleri: sahibin üyesi, açık değer, koyu değer.
struct Satir {
  // Points at a static member, so the address stays valid for the whole run. The row is const, but
  // the string it points to is not, and tema_uygula writes through it.
  std::string* hedef;
  const char* acik;
  const char* koyu;
};

// A colour follows the theme only if it has a row here or is derived in tema_uygula. T::NAVY has
// no row, so the strip made by T::baslik_serit keeps its background when the theme switches. A new
// themed colour needs both values in one row.
const std::vector<Satir>& tema_sabitleri() {
  static const std::vector<Satir> satirlar = {
      {&T::NAVY2, "#2C4468", "#24395A"},
      {&T::ZEMIN, "#EEF2F7", "#14233A"},
      {&T::PANEL, "#FFFFFF", "#1D304D"},
      {&T::GRI, "#E4EAF2", "#24395A"},
      {&T::KENAR, "#CBD5E1", "#2A3B55"},
      {&T::YAZI, "#1B2A41", "#F1F5F9"},
      {&T::YAZI2, "#5B6B82", "#8296AE"},
      {&T::MAVI, "#1580D0", "#168FE5"},
      {&T::MINT, "#0E9A82", "#16C7A7"},
      {&T::BASARI, "#15936A", "#16A878"},
      {&T::UYARI, "#C98A0E", "#D99A18"},
      {&T::TEHLIKE, "#D24A5C", "#DC5363"},
      {&T::T_BASLIK, "#E4EAF2", "#16253D"},
      {&T::T_SATIR, "#FFFFFF", "#1D304D"},
      {&T::T_ALT, "#F5F8FC", "#1A2C47"},
      {&T::T_SECILI, "#D2E6FA", "#1F4A6E"},
      {&T::ISARET, "#FFFFFF", "#2A3B55"},
      {&T::IPTAL_ZEMIN, "#2C4468", "#1D304D"},
      {&T::LACIVERT_DUGME, "#2C4468", "#14233A"},
      {&T::SARI_ZEMIN, "#FDF3DC", "#3A2F14"},
      {&T::SARI_YAZI, "#A66A00", "#F5C451"},
      {&T::KIRMIZI_ZEMIN, "#FBE3E6", "#4A1F28"},
      {&T::KIRMIZI_YAZI, "#C0392B", "#F28B98"},
      {&T::YESIL_ZEMIN, "#DDF3EC", "#123D35"},
      {&T::YESIL_YAZI, "#0E8A6E", "#5EE0B5"},
      {&T::SECIM_MAVISI, "#AFC2DA", "#2F5583"},
      {&T::AMBER, "#B7791F", "#F5B83D"},
      {&T::SONUK, "#7A889C", "#5A6B84"},
      {&T::BILGI_MAVISI, "#1A73B8", "#8FB8E8"},
      {&T::IPUCU, "#6B7A90", "#A3AFBF"},
      {&T::GRI_YAZI, "#6B7A90", "#6B7D98"},
      {&T::YAZI_YUMUSAK, "#1B2A41", "#E2E8F0"},
      {&T::KUYU, "#E6ECF3", "#112036"},
      {&T::ACIKLAMA, "#33445C", "#C7D6E8"},
      {&T::YAZI_PARLAK, "#1B2A41", "#FFFFFF"},
      {&T::DURUM_GRISI, "#5B6B82", "#9FB2D0"},
      {&T::CUBUK_DUGMESI, "#E4EAF2", "#1E3A5F"},
      {&T::KILIT_ZEMIN, "#FFF4CE", "#4A3B12"},
      {&T::KILIT_YAZI, "#5A4300", "#F5DFA0"},
      {&T::SERIT_YAZI2, "#5B6B82", "#93A7C4"},
      {&T::BANT_YAZI, "#B8C7DA", "#C7D6E8"},
      {&T::HATIRLATMA_ZEMIN, "#F1F5F9", "#1E293B"},
      {&T::HATIRLATMA_SAATI, "#A66A00", "#FCD34D"},
      {&T::HATIRLATMA_BASLIGI, "#2C4468", "#1E293B"},
      {&T::EGIK_IPUCU, "#6B7A90", "#7F8DA3"},
      {&T::SOGUK_MAVI, "#1A73B8", "#5CC8E0"},
      {&T::IPUCU2, "#5B6B82", "#94A3B8"},
      {&T::FLAS_YESIL, "#0E8A6E", "#3DD9A0"},
      {&T::ODAK_RENGI, "#1580D0", "#FFFFFF"},
      {&T::DUGME_YAZISI, "#FFFFFF", "#F1F5F9"},
      {&T::SALT_OKUNUR_YAZI, "#5B6B82", "#9CA3AF"},
      {&T::ALAN_IPUCU, "#6B7A90", "#8A94A6"},
      {&T::TELEFON_TAMAM, "#D7F2E6", "#164A3A"},
      {&T::TUMU_SECILI, "#CDEFE2", "#155E52"},
      {&T::SATIR_TAMAM, "#D7F2E6", "#15453B"},
      {&T::SATIR_TAMAM_PARLAMA, "#8EE0C0", "#3DD9A0"},
      {&T::BOS_RAF_KARTI, "#F3F6FA", "#182A44"},
      {&T::AKIS_SOGUK, "#1A73B8", "#6EBEF5"},
      {&T::AKIS_KALEM, "#5B6B82", "#AFC0D6"},
      {&T::ARAMA_IPUCU, "#7A889C", "#4E6080"},
      {&T::GRAFIK_ZEMIN, "#E4EAF2", "#2C3E5C"},
      {&T::TARAMA_GECMISI, "#9AA6B6", "#5F7290"},
      {&T::TARAMA_SATIRI, "#5B6B82", "#8FA3BD"},
      {&T::HATIRLATMA_KAPAT, "#94A3B8", "#64748B"},
      {&T::OZET_YAZI2, "#6B7A90", "#8A9AB5"},
      {&T::OZET_KENAR, "#B8C4D4", "#3A4B68"},
      {&T::OZET_KOPYALA, "#E4EAF2", "#24385A"},
      {&T::OZET_KOPYALANDI, "#D7F2E6", "#2E7D57"},
      {&T::HATIRLATMA_SERIDI, "#FDF3DC", "#8A6410"},
      {&T::HATIRLATMA_SERIT_YAZI, "#A66A00", "#FDE68A"},
      {&T::HATIRLATMA_ACIKLAMA, "#7A889C", "#A8A29E"},
      {&T::SOLUK_KART, "#F4F6F9", "#16263F"},
      {&T::GOREV_AMBER, "#A66A00", "#E8C27A"},
      {&T::TEKRAR_ROZETI, "#8A6410", "#E8C27A"},
      {&T::KILIT_HATA_ZEMIN, "#FDE7E9", "#4A1F24"},
      {&T::KILIT_HATA_YAZI, "#8A1C24", "#F5B7BD"},
      {&T::YAZICI_SIMGESI, "#33445C", "#F8FAFC"},
      {&T::CUBUK_DUGMESI_USTUNDE, "#D5DEEA", "#274B78"},
      {&T::YUVARLAK_ZEMIN, "#E1E8F1", "#1A2C47"},
      {&T::YUVARLAK_USTUNDE, "#D2E6FA", "#24395A"},
      {&T::YUVARLAK_YAZI, "#33445C", "#AFC0D6"},
      {&T::ZORUNLU_GUNCELLEME, "#96313E", "#F28B98"},
      {&KartRenk::GOLGE, "#B9C5D5", "#0A1322"},
      {&KartRenk::KENAR, "#9FB0C6", "#3B5478"},
      {&UygRenk::P_NAVY, "#EEF2F7", "#14233A"},
      {&UygRenk::P_NAVY2, "#FFFFFF", "#1D304D"},
      {&UygRenk::P_HOVER, "#DCE4EE", "#203653"},
      {&UygRenk::P_KENAR, "#CBD5E1", "#2A3B55"},
      {&UygRenk::P_MINT, "#0E9A82", "#16C7A7"},
      {&UygRenk::P_VURGU, "#C27C00", "#FFB020"},
      {&UygRenk::P_BEYAZ, "#1B2A41", "#F8FAFC"},
      {&UygRenk::P_GRI, "#6B7A90", "#AAB7C7"},
      {&UygRenk::P_SOLUK, "#4A5B76", "#6B7D99"},
      {&UygRenk::P_BOS_HANE, "#3A4B68", "#6B7D99"},
      {&UygRenk::UYARI_ZEMIN, "#FDF3DC", "#3D2C08"},
      {&UygRenk::UYARI_YAZI, "#B7791F", "#FBBF24"},
  };
  return satirlar;
}

const BalonTema BALON_ACIK = {
    {"#FFFFFF", "#EAF1FA", "#5B6B82", "#DCE4EE", "#F59E0B", "#C27C00", "#1B2A41", "#B8C6D8"},
    {"#FFFFFF", "#EAF1FA", "#5B6B82", "#DCE4EE", "#16C7A7", "#0E8A6E", "#1B2A41", "#B8C6D8"}};
// Must keep the same field order as BALON_ACIK, because callers reach either table through the one
// pointer UygRenk::BALON_TEMA. Here the last field of both groups is empty, so a reader has to
// check it before use.
const BalonTema BALON_KOYU = {
    {"#22385C", "#162741", "#D3DEEC", "#2C4468", "#F59E0B", "#FBBF24", "#FFFFFF", std::nullopt},
    {"#22385C", "#162741", "#D3DEEC", "#2C4468", "#16C7A7", "#5EEAD4", "#FFFFFF", std::nullopt}};

const NotRenkleri NOT_ACIK = {{"sari", {"#FBF1D0", "#C9A227", "#A66A00"}},
                              {"yesil", {"#DDF3EC", "#3FAE7A", "#0E8A6E"}},
                              {"mavi", {"#E3EEF9", "#4A90D9", "#1A73B8"}},
                              {"pembe", {"#FBE3EA", "#C2557A", "#B03A68"}}};
// Has the same four keys as NOT_ACIK, so a note stored under a key finds its colours in both
// themes. A key added to only one table would make not_rengi return null in the other theme.
const NotRenkleri NOT_KOYU = {{"sari", {"#3A3216", "#C9A227", "#F5D776"}},
                              {"yesil", {"#163A2A", "#3FAE7A", "#8BE3B6"}},
                              {"mavi", {"#17324F", "#4A90D9", "#A3CBF5"}},
                              {"pembe", {"#3D1F2C", "#C2557A", "#F2A6C0"}}};

// Tk'ye giden seçenek adı "-bg" biçiminde; kullanıcının verdiği "bg" de kabul edilir.
std::string secenek_adi(std::string_view ad) {
  // The empty test has to come first, because reading ad[0] of an empty view is undefined. "bg"
  // becomes "-bg", while "-bg" and "" come back unchanged.
  return ad.empty() || ad[0] == '-' ? std::string(ad) : "-" + std::string(ad);
}

// Throws when a caller passes an option that the builder sets itself. The comparison is on the
// exact name after the hyphen is added, so the forbidden list must carry both spellings of an
// option, such as "-bg" and "-background".
void yineleme_denetle(const tk::Secenekler& kw, std::initializer_list<std::string_view> yasak, const char* kim) {
  for (const auto& [ad, deger] : kw) {
    const std::string a = secenek_adi(ad);
    for (auto y : yasak)
      if (a == y) throw std::invalid_argument(std::string(kim) + ": " + a + " seçeneği zaten veriliyor");
  }
}

// Düz düğmeler X11'de etkin renklerini imleç üstündeyken gösterir; basılı tonu yalnızca tuş
// basılıyken görünsün diye sınıf bağları basışta basılı tona geçer, bırakınca eski etkin renge döner.
constexpr const char* kBasiliBetigi = R"tcl(
namespace eval ::mv {}
proc ::mv::basildi {w} {
  if {[catch {$w cget -activebackground} eski]} return
  if {![info exists ::mv::basili_eski($w)]} { set ::mv::basili_eski($w) $eski }
  if {[info exists ::mv::basili_renk($w)]} {
    set renk $::mv::basili_renk($w)
  } elseif {[catch {::mv::koyult [$w cget -background] 0.72} renk]} {
    return
  }
  if {![catch {$w configure -activebackground $renk}]} { set ::mv::basili_konan($w) $renk }
}
proc ::mv::birakildi {w} {
  if {![info exists ::mv::basili_eski($w)]} return
  # Komut rengi kendisi değiştirdiyse (seçilen sekme) eski renk geri yazılmaz.
  if {[info exists ::mv::basili_konan($w)] && ![catch {$w cget -activebackground} simdi] &&
      $simdi eq $::mv::basili_konan($w)} {
    catch {$w configure -activebackground $::mv::basili_eski($w)}
  }
  unset -nocomplain ::mv::basili_eski($w) ::mv::basili_konan($w)
}
foreach ::mv::s {Button Checkbutton Radiobutton} {
  bind $::mv::s <ButtonPress-1> {+::mv::basildi %W}
  bind $::mv::s <ButtonRelease-1> {+::mv::birakildi %W}
  bind $::mv::s <Destroy> {+unset -nocomplain ::mv::basili_eski(%W) ::mv::basili_renk(%W) ::mv::basili_konan(%W)}
}
unset ::mv::s
)tcl";

// Installs the press bindings once per interpreter. The guard matters because the script appends
// with "+", so a second run would make each press and release fire twice. On a press the script
// first looks for a colour in ::mv::basili_renk, which T::btn fills, and otherwise calls back into
// T::koyult to darken the current background by 0.72.
void basili_kur(tk::Yorumlayici& y) {
  if (y.cagir({"info", "commands", "::mv::basildi"}).metin() == "::mv::basildi") return;
  const std::string ad = y.komut_kaydet(tk::KomutGeri([](const std::vector<tk::Obj>& a) -> tk::Obj {
    if (a.size() < 2) return tk::Obj("");
    return tk::Obj(T::koyult(a[0].metin(), a[1].ondalik()));
  }));
  // The command is registered under a generated name, while the script calls it by a fixed one.
  // The rename comes before the script so that the command exists by the time a binding can fire.
  y.cagir({"rename", ad, "::mv::koyult"});
  y.betik(kBasiliBetigi);
}

// In a ttk padding list of two numbers the first is left and right, the second top and bottom:
// dolgu(8, 7) gives 8 at the sides and 7 above and below.
tk::Obj dolgu(int a, int b) { return tk::Obj::liste({tk::Obj(a), tk::Obj(b)}); }

}  // namespace

std::vector<std::pair<std::string, BtnRenk>> T::BTN = btn_kur();
// Starts on the light table to agree with the initial "acik" in tema_yuvasi, so colours are usable
// before the first tema_uygula call.
const BalonTema* UygRenk::BALON_TEMA = &BALON_ACIK;
const NotRenkleri* UygRenk::NOT_RENKLERI = &NOT_ACIK;
const std::vector<std::string_view> Kaydirma::GECERLI = {"-cursor", "-command", "-takefocus", "-orient", "-style"};

namespace {

// Ölçeklenmiş değer int'e sığmıyorsa kesilip eksi bir boyut olmasın: adım hatayla düşer.
int sigdir(double deger, double girdi) {
  // Written as a negated range test so that NaN is caught too: each comparison with NaN is false,
  // and the negation sends it to the throw. Casting an out-of-range double to int would be
  // undefined behaviour.
  if (!(deger >= std::numeric_limits<int>::min() && deger <= std::numeric_limits<int>::max())) {
    char t[32];
    const auto [son, ec] = std::to_chars(t, t + sizeof t, girdi);
    // The message quotes the caller's unscaled number rather than the scaled one, so it can be
    // matched with the value in the calling code.
    throw std::out_of_range("Ölçeklenen boyut sığmıyor: " + std::string(t, ec == std::errc{} ? son : t));
  }
  return static_cast<int>(deger);
}

}  // namespace

// Turns a design point size into a scaled one, rounding halves up and never going below
// PUNTO_TABAN. With a scale of 1.25, 10 gives 12.5 and becomes 13, while 9 gives 11.25 and becomes
// 11, provided the floor is lower.
int po(double punto) {
  // Without this line NaN would pass unnoticed: std::max(floor, NaN) returns its first argument,
  // so a broken size would come out as PUNTO_TABAN instead of an exception.
  if (!std::isfinite(punto)) return sigdir(punto, punto);
  return std::max(PUNTO_TABAN, sigdir(std::max<double>(PUNTO_TABAN, std::floor(punto * OLCEK + 0.5)), punto));
}

int ol(double px) {
  // As in po, NaN has to be stopped before std::max, which would quietly turn it into 1.
  if (!std::isfinite(px)) return sigdir(px, px);
  // Yarımlar çifte: varsayılan yuvarlama kipinde nearbyint.
  return sigdir(std::max(1.0, std::nearbyint(px * OLCEK)), px);
}

// Scales only the width and height of a Tk geometry string and carries the rest over as written,
// so a window position is not moved. With a scale of 1.25, "800x600+40+20" becomes
// "1000x750+40+20". Text without a leading size, such as "+40+20", is returned unchanged.
std::string boyut_olcekle(std::string_view tanim) {
  // Static, so the pattern is compiled once and then shared by later calls.
  static const core::Desen kalip(R"(^\s*(\d+)x(\d+)(.*)$)");
  auto m = kalip.eslestir(tanim);
  if (!m) return std::string(tanim);
  // Ölçeklenemeyen boyut (64 bite ya da ölçeklenince int'e sığmayan) pencereyi düşürmesin: metin aynen.
  auto w = core::tamsayi_oku(m->grup(1));
  auto h = core::tamsayi_oku(m->grup(2));
  if (!w || !h) return std::string(tanim);
  try {
    return std::to_string(ol(static_cast<double>(*w))) + "x" + std::to_string(ol(static_cast<double>(*h))) +
           m->grup(3);
  } catch (const std::out_of_range&) {
    return std::string(tanim);
  }
}

// Produces the Tk font list: family, size, then styles. Building it as a list keeps a family with
// a space, such as "Segoe UI", as one element; plain joined text would make Tk read "UI" as the
// size.
tk::Obj YaziTanimi::tcl(tk::Yorumlayici& y) const {
  std::vector<tk::Obj> v{tk::Obj(tk::aile_coz(y, aile)), tk::Obj(punto)};
  for (const auto& b : bicem) v.emplace_back(b);
  return tk::Obj::liste(v);
}

// The size is scaled here, so callers pass the unscaled design size. Passing a value that already
// went through po would scale it twice.
YaziTanimi yt(std::string_view aile, double punto, std::initializer_list<std::string_view> kalan) {
  YaziTanimi t{std::string(aile), po(punto), {}};
  for (auto k : kalan) t.bicem.emplace_back(k);
  return t;
}

tk::Obj yazi(tk::Yorumlayici& y, double punto, std::initializer_list<std::string_view> bicem) {
  return yt("Segoe UI", punto, bicem).tcl(y);
}

// Returns a reference to the live slot, so a stored reference changes with the next tema_uygula.
// Code that wants to notice a switch must keep a copy, as kutu_bicemi_temasi does.
const std::string& TEMA() { return tema_yuvasi; }

// One pass both looks for the name and remembers the "notr" entry, so an unknown name gets the
// neutral colours instead of an error. The last fallback covers a BTN table from which "notr" has
// been removed.
BtnRenk T::btn_rengi(std::string_view tur) {
  const BtnRenk* notr = nullptr;
  for (const auto& [ad, renk] : BTN) {
    if (ad == tur) return renk;
    if (ad == "notr") notr = &renk;
  }
  return notr ? *notr : BtnRenk{GRI, YAZI};
}

// Preference follows the candidate order, not the order of the installed list, and case is
// ignored. For {"arial", "TAHOMA"} the result is "Tahoma", in the candidate's spelling. An empty
// list gives "Segoe UI".
std::string T::aile_sec(const std::vector<std::string>& kurulu) {
  std::vector<std::string> katli;
  katli.reserve(kurulu.size());
  for (const auto& k : kurulu) katli.push_back(core::kucuk_harf(k));
  for (const char* aday : {"Segoe UI", "Tahoma", "Arial"}) {
    const std::string k = core::kucuk_harf(aday);
    for (const auto& a : katli)
      if (a == k) return aday;
  }
  return "Segoe UI";
}

const std::string& T::aile() {
  if (secili_aile) return *secili_aile;
  // The default is stored before Tk is asked. If the query throws, this value stays, and later
  // calls return it at once instead of repeating the failing query.
  secili_aile = "Segoe UI";
  if (aile_yorumlayicisi) {
    try {
      *secili_aile = aile_sec(aile_yorumlayicisi->cagir({"font", "families"}).metinler());
    } catch (const std::exception&) {
      tk::sessiz_gecis_say();
      // Aileler sorulamazsa (ekran bağlantısı gitmiş) önceki seçim kalır.
    }
  }
  return *secili_aile;
}

// Differs from yazi in using the family found on this machine rather than a fixed name. The size
// goes through po here, so the caller gives it unscaled.
YaziTanimi T::f(double boy, bool kalin) {
  YaziTanimi t{aile(), po(boy), {}};
  if (kalin) t.bicem.emplace_back("bold");
  return t;
}

// The ui:: qualifier is required: inside T the bare name would find this same method, and the call
// would recurse without end.
std::string T::koyult(std::string_view renk, double oran) { return ui::koyult(renk, oran); }

// Fills Tk's option database, which a widget consults only while it is being created. It therefore
// has to run after tema_uygula and before the widgets it is meant for; existing widgets keep their
// colours.
void T::varsayilanlar(const tk::Widget& kok, bool kutular) {
  auto& y = kok.y();
  basili_kur(y);
  // Etkin renk X11'de imleç üstündeyken görünür: orada 0.94 tonu, basılıyken sınıf bağı 0.72'ye geçer.
  for (const char* sinif : {"Button", "Checkbutton", "Radiobutton"}) {
    const std::string s = std::string("*") + sinif;
    tk::secenek_ekle(y, s + ".background", tk::Obj(PANEL));
    tk::secenek_ekle(y, s + ".foreground", tk::Obj(YAZI));
    tk::secenek_ekle(y, s + ".activeBackground", tk::Obj(koyult(PANEL, 0.94)));
    tk::secenek_ekle(y, s + ".activeForeground", tk::Obj(YAZI));
    tk::secenek_ekle(y, s + ".highlightBackground", tk::Obj(KENAR));
    // Tk'nin kapalı yazısı (#A3A3A3) koyu panelde açık yazıdan pek ayrılmıyordu: kapalı kutu
    // koyu temada panelin soluk tonundadır.
    tk::secenek_ekle(y, s + ".disabledForeground", tk::Obj(R("#A3A3A3", "#5A6B84")));
  }
  // İşaret ve seçim kutularının iç rengi tek yerde: koyu temada kutu zeminden ayrılır.
  for (const char* sinif : {"*Checkbutton.selectColor", "*Radiobutton.selectColor"})
    tk::secenek_ekle(y, sinif, tk::Obj(ISARET));
  tk::secenek_ekle(y, "*Button.relief", tk::Obj("flat"));
  tk::secenek_ekle(y, "*Button.overRelief", tk::Obj("flat"));
  odak_halkasi_kur(y);
  // With kutular false the dialog styles are left out, and T::kutu_bicemleri_yoksa can install
  // them later when a dialog is about to open.
  if (kutular) kutu_bicemleri(kok);
}

namespace {
// Kutu biçeminin kurulduğu yorumlayıcı ve tema: tema değişince yeniden kurulur.
std::shared_ptr<const std::atomic<bool>> kutu_bicemi_yorumlayici;  // yorumlayıcının canlılık işareti
// A copy of the theme name at the time the dialog styles were set, compared with TEMA() to detect
// a switch.
std::string kutu_bicemi_temasi;
}  // namespace

void T::kutu_bicemleri(const tk::Widget& kok) {
  auto& y = kok.y();
  // Tk'nin ileti kutusu ve klasör seçicisi yalın ttk çerçeve, etiket ve düğmeleriyle kurulur (program
  // bunları başka yerde kullanmaz): temanın renkleri ve yazısı onlara verilir.
  // ttk kurulu değilse kutular Tk'nin kendi renkleriyle açılır.
  tk::sessiz_gec([&] {
    const std::string ust = koyult(PANEL, 0.94);
    y.cagir({"ttk::style", "configure", "TFrame", "-background", tk::Obj(ZEMIN)});
    y.cagir({"ttk::style", "configure", "TLabel", "-background", tk::Obj(ZEMIN), "-foreground", tk::Obj(YAZI),
             "-font", f(10).tcl(y)});
    y.cagir({"ttk::style", "configure", "TButton", "-background", tk::Obj(PANEL), "-foreground", tk::Obj(YAZI),
             "-bordercolor", tk::Obj(KENAR), "-lightcolor", tk::Obj(PANEL), "-darkcolor", tk::Obj(PANEL),
             "-font", f(10, true).tcl(y)});
    // In a ttk state map the first match wins. A pressed button is normally also active because
    // the pointer is over it, so "pressed" has to be listed first or its tone would not appear.
    y.cagir({"ttk::style", "map", "TButton", "-background",
             tk::Obj::liste({tk::Obj("pressed"), tk::Obj(koyult(PANEL, BASILI)), tk::Obj("active"), tk::Obj(ust)})});
    // Tk's own message box script adds its fonts at the widgetDefault level. The higher
    // userDefault level lets these values win, whichever of the two is added first.
    y.cagir({"option", "add", "*Dialog.msg.font", f(10.5, true).tcl(y), "userDefault"});
    y.cagir({"option", "add", "*Dialog.dtl.font", f(10).tcl(y), "userDefault"});
    y.cagir({"option", "add", "*Dialog.background", tk::Obj(ZEMIN), "userDefault"});
  });
  // Recorded outside the guarded block, so an interpreter without ttk is also marked as done and
  // is not tried again before each dialog.
  kutu_bicemi_yorumlayici = y.yasiyor();
  kutu_bicemi_temasi = TEMA();
}

void T::kutu_bicemleri_yoksa(const tk::Widget& kok) {
  // Compares the identity of the liveness flag, not its value. Because the saved shared_ptr keeps
  // the old flag allocated, a new interpreter cannot receive the same address and be mistaken for
  // the earlier one.
  if (kutu_bicemi_yorumlayici != kok.y().yasiyor() || kutu_bicemi_temasi != TEMA()) kutu_bicemleri(kok);
}

// The pressed tone of this button comes from the class bindings, which darken its background by
// 0.72, as no entry is made in ::mv::basili_renk. Those bindings exist once varsayilanlar or
// T::btn has run for the interpreter.
tk::Widget duz_dugme(const tk::Widget& ust, const std::string& metin, const std::string& zemin,
                     const std::string& yazi_renk, const YaziTanimi& yazi, int padx, int pady, tk::Geri komut,
                     double ustunde_orani, const tk::Secenekler& ek) {
  auto b = tk::Widget::olustur(ust.y(), "button", ust,
                               {{"-text", tk::Obj(metin)},
                                {"-bg", tk::Obj(zemin)},
                                {"-fg", tk::Obj(yazi_renk)},
                                {"-activebackground", tk::Obj(T::koyult(zemin, ustunde_orani))},
                                {"-activeforeground", tk::Obj(yazi_renk)},
                                {"-font", yazi.tcl(ust.y())},
                                {"-relief", "flat"},
                                {"-borderwidth", 0},
                                {"-highlightthickness", 0},
                                {"-padx", padx},
                                {"-pady", pady},
                                {"-cursor", "hand2"}});
  // Applied after creation, so the caller may override the defaults above. T::btn instead rejects
  // options that it sets itself.
  if (!ek.empty()) b.ayarla(ek);
  if (komut) b.ayarla("-command", std::move(komut));
  return b;
}

// The button does not remember its enabled colour, so the caller must pass the same zemin each
// time. It is ignored while disabling, when T::GRI is used instead.
void dugme_etkin(const tk::Widget& b, bool etkin, const std::string& zemin) {
  const std::string z = etkin ? zemin : T::GRI;
  b.ayarla({{"-state", etkin ? "normal" : "disabled"},
            {"-bg", tk::Obj(z)},
            {"-activebackground", tk::Obj(T::koyult(z, 0.94))},
            {"-disabledforeground", tk::Obj(T::YAZI2)}});
}

tk::Widget T::btn(const tk::Widget& ust, std::string_view metin, tk::Geri komut, std::string_view tur, double boy,
                  const tk::Secenekler& kw) {
  // Runs before anything is created, so a rejected option leaves no half-built button behind.
  yineleme_denetle(kw,
                   {"-text", "-command", "-bg", "-background", "-fg", "-foreground", "-activebackground",
                    "-activeforeground", "-relief", "-bd", "-borderwidth", "-font", "-cursor", "-padx", "-pady"},
                   "T.btn");
  auto& y = ust.y();
  // Needed here even if varsayilanlar was not called: it also creates the ::mv namespace, without
  // which setting ::mv::basili_renk below would fail.
  basili_kur(y);
  const BtnRenk renk = btn_rengi(tur);
  const std::string ustunde = koyult(renk.zemin, 0.94);
  const std::string basili = koyult(renk.zemin, BASILI);
  tk::Secenekler s = {{"-text", tk::Obj(metin)},
                      {"-bg", tk::Obj(renk.zemin)},
                      {"-fg", tk::Obj(renk.yazi)},
                      {"-activebackground", tk::Obj(ustunde)},
                      {"-activeforeground", tk::Obj(renk.yazi)},
                      {"-relief", tk::Obj("flat")},
                      {"-bd", tk::Obj(0)},
                      {"-font", f(boy, true).tcl(y)},
                      {"-cursor", tk::Obj("hand2")},
                      {"-padx", tk::Obj(14)},
                      {"-pady", tk::Obj(7)}};
  for (const auto& [ad, deger] : kw) s.emplace_back(secenek_adi(ad), deger);
  auto b = tk::Widget::olustur(y, "button", ust, s);
  if (komut) b.ayarla("-command", std::move(komut));
  // At the moment of a press the pointer is over the button and -bg already holds the hover tone.
  // Storing the tone worked out from the resting colour keeps the script from darkening twice. The
  // class binding for Destroy removes the entry.
  y.cagir({"set", "::mv::basili_renk(" + b.yol() + ")", basili});
  // Set after kw has been applied, so for "notr" these two values win over the same options given
  // by the caller.
  if (tur == "notr") b.ayarla({{"-highlightthickness", tk::Obj(1)}, {"-highlightbackground", tk::Obj(KENAR)}});
  const std::string yol = b.yol();
  // The handlers hold the widget path and the colours as they were at creation. A button that
  // outlives a theme switch would return to its old colours on the next pointer move, so buttons
  // have to be rebuilt after tema_uygula.
  b.bagla("<Enter>", [&y, yol, ustunde] { y.cagir({yol, "configure", "-bg", ustunde}); }, false);
  b.bagla("<Leave>", [&y, yol, zemin = renk.zemin] { y.cagir({yol, "configure", "-bg", zemin}); }, false);
  return b;
}

tk::Widget T::giris(const tk::Widget& ust, const tk::Degisken* degisken, int genislik,
                    const std::optional<YaziTanimi>& yazi, const tk::Secenekler& kw) {
  std::vector<std::string_view> yasak = {"-textvariable", "-bg", "-background", "-fg", "-foreground",
                                         "-insertbackground", "-font", "-relief", "-bd", "-borderwidth",
                                         "-highlightthickness", "-highlightbackground", "-highlightcolor"};
  // With genislik 0 no width is set here, and the caller may supply "-width" through kw. Otherwise
  // giving both would be a conflict and is rejected.
  if (genislik) yasak.push_back("-width");
  for (const auto& [ad, deger] : kw)
    for (auto a : yasak)
      if (secenek_adi(ad) == a) throw std::invalid_argument("T.giris: " + std::string(a) + " seçeneği zaten veriliyor");
  auto& y = ust.y();
  // A font without a family counts as not given, and the entry falls back to the 10 point default.
  const YaziTanimi yt_ = yazi && !yazi->aile.empty() ? *yazi : f(10);
  tk::Secenekler s;
  if (degisken && !degisken->bos()) s.emplace_back("-textvariable", tk::Obj(degisken->ad()));
  // The visible border is Tk's one pixel focus highlight, since the relief is flat and the border
  // width 0. This makes the frame change from KENAR to MAVI on focus without a binding.
  s.insert(s.end(), {{"-bg", tk::Obj(PANEL)},
                     {"-fg", tk::Obj(YAZI)},
                     {"-insertbackground", tk::Obj(YAZI)},
                     {"-font", yt_.tcl(y)},
                     {"-relief", tk::Obj("flat")},
                     {"-bd", tk::Obj(0)},
                     {"-highlightthickness", tk::Obj(1)},
                     {"-highlightbackground", tk::Obj(KENAR)},
                     {"-highlightcolor", tk::Obj(MAVI)}});
  if (genislik) s.emplace_back("-width", tk::Obj(genislik));
  for (const auto& [ad, deger] : kw) s.emplace_back(secenek_adi(ad), deger);
  auto g = tk::Widget::olustur(y, "entry", ust, s);
  if (degisken && !degisken->bos()) degisken->pencereye_bagla(g);
  return g;
}

// Collects all settings in one StilKumesi and hands them over in a single step at the end, so
// nothing reaches Tk before uygula. The returned name is what a Treeview takes as its -style.
std::string T::tablo_stil(const tk::Widget& pencere) {
  auto& y = pencere.y();
  using tk::Obj;
  // Her sayfa kurulurken çağrılır: değerler değişmediyse (aynı tema) ttk pencereleri yeniden çizilmez.
  tk::StilKumesi k;
  // clam temasız bir Tk'de ttk'nın kendi varsayılanı kalır; renkler yine aşağıda verilir.
  k.tema("clam");
  // The dotted name makes ttk fall back to "Treeview" for options missing here, so the border
  // colours set for the plain style further down apply to this one too.
  k.ayarla("VX.Treeview",
           {{"-background", Obj(T_SATIR)},
            {"-fieldbackground", Obj(T_SATIR)},
            {"-foreground", Obj(YAZI)},
            {"-font", f(10).tcl(y)},
            {"-rowheight", Obj(27)},
            {"-borderwidth", Obj(0)},
            {"-relief", Obj("flat")}});
  k.ayarla("VX.Treeview.Heading",
           {{"-background", Obj(T_BASLIK)},
            {"-foreground", Obj(YAZI)},
            {"-font", f(9, true).tcl(y)},
            {"-relief", Obj("flat")},
            {"-padding", dolgu(8, 7)},
            {"-borderwidth", Obj(0)}});
  k.esle("VX.Treeview.Heading", "-background", {{"active", Obj(GRI)}});
  k.esle("VX.Treeview", "-background", {{"selected", Obj(MAVI)}});
  k.esle("VX.Treeview", "-foreground", {{"selected", Obj("#FFFFFF")}});

  k.ayarla("TScrollbar",
           {{"-background", Obj(GRI)},
            {"-troughcolor", Obj(ZEMIN)},
            {"-bordercolor", Obj(ZEMIN)},
            {"-lightcolor", Obj(GRI)},
            {"-darkcolor", Obj(GRI)},
            {"-arrowcolor", Obj(YAZI2)},
            {"-borderwidth", Obj(0)},
            {"-gripcount", Obj(0)}});
  k.esle("TScrollbar", "-background", {{"active", Obj(KENAR)}, {"pressed", Obj(KENAR)}});

  // The selection colours equal the field colours on purpose of appearance: text that ttk selects
  // after a choice does not show up as a highlighted block.
  k.ayarla("TCombobox",
           {{"-fieldbackground", Obj(PANEL)},
            {"-background", Obj(GRI)},
            {"-foreground", Obj(YAZI)},
            {"-bordercolor", Obj(KENAR)},
            {"-lightcolor", Obj(PANEL)},
            {"-darkcolor", Obj(PANEL)},
            {"-arrowcolor", Obj(YAZI2)},
            {"-selectbackground", Obj(PANEL)},
            {"-selectforeground", Obj(YAZI)},
            {"-insertcolor", Obj(YAZI)}});
  // The clam theme has its own map for the readonly state, and a map wins over a configured value.
  // Without this line a readonly box would not take the PANEL colour.
  k.esle("TCombobox", "-fieldbackground", {{"readonly", Obj(PANEL)}});
  // The first matching state wins, so "active" must precede "readonly"; otherwise a readonly box
  // would show no hover tone.
  k.esle("TCombobox", "-background", {{"active", Obj(KENAR)}, {"readonly", Obj(GRI)}});
  k.esle("TCombobox", "-foreground", {{"readonly", Obj(YAZI)}});
  k.esle("TCombobox", "-bordercolor", {{"focus", Obj(MAVI)}});
  k.esle("TCombobox", "-lightcolor", {{"focus", Obj(PANEL)}});
  k.esle("TCombobox", "-darkcolor", {{"focus", Obj(PANEL)}});
  // The drop-down list of a ttk combobox is a classic Tk Listbox, which ignores ttk styles. Its
  // colours can come only through the option database.
  k.secenek("*TCombobox*Listbox.background", Obj(PANEL));
  k.secenek("*TCombobox*Listbox.foreground", Obj(YAZI));
  k.secenek("*TCombobox*Listbox.selectBackground", Obj(MAVI));
  k.secenek("*TCombobox*Listbox.selectForeground", Obj("#FFFFFF"));

  k.ayarla("TSeparator", {{"-background", Obj(KENAR)}});

  k.ayarla("Treeview",
           {{"-background", Obj(T_SATIR)},
            {"-fieldbackground", Obj(T_SATIR)},
            {"-foreground", Obj(YAZI)},
            {"-borderwidth", Obj(0)},
            {"-bordercolor", Obj(KENAR)},
            {"-lightcolor", Obj(KENAR)},
            {"-darkcolor", Obj(KENAR)}});
  k.ayarla("Treeview.Heading",
           {{"-background", Obj(T_BASLIK)},
            {"-foreground", Obj(YAZI)},
            {"-relief", Obj("flat")},
            {"-borderwidth", Obj(0)},
            {"-lightcolor", Obj(KENAR)},
            {"-darkcolor", Obj(KENAR)},
            {"-bordercolor", Obj(KENAR)}});
  k.esle("Treeview.Heading", "-background", {{"active", Obj(GRI)}});
  k.esle("Treeview", "-background", {{"selected", Obj(MAVI)}});
  k.esle("Treeview", "-foreground", {{"selected", Obj("#FFFFFF")}});

  // These are classic widgets outside ttk, so they also take their colours from the option
  // database, and only when created after this call.
  for (const char* sinif : {"Entry", "Text", "Listbox", "Spinbox"}) {
    const std::string s = std::string("*") + sinif;
    k.secenek(s + ".background", Obj(PANEL));
    k.secenek(s + ".foreground", Obj(YAZI));
    k.secenek(s + ".insertBackground", Obj(YAZI));
    k.secenek(s + ".selectBackground", Obj(MAVI));
    k.secenek(s + ".selectForeground", Obj("#FFFFFF"));
  }
  for (const char* sinif : {"Listbox", "Text"}) {
    const std::string s = std::string("*") + sinif;
    k.secenek(s + ".highlightBackground", Obj(KENAR));
    k.secenek(s + ".highlightColor", Obj(MAVI));
  }
  k.secenek("*Entry.disabledBackground", Obj(GRI));
  k.secenek("*Entry.disabledForeground", Obj(YAZI));
  k.secenek("*Entry.readonlyBackground", Obj(PANEL));

  k.ayarla("TNotebook",
           {{"-background", Obj(ZEMIN)},
            {"-borderwidth", Obj(0)},
            {"-bordercolor", Obj(KENAR)},
            {"-lightcolor", Obj(ZEMIN)},
            {"-darkcolor", Obj(ZEMIN)}});
  k.ayarla("TNotebook.Tab",
           {{"-background", Obj(GRI)},
            {"-foreground", Obj(YAZI2)},
            {"-font", f(9, true).tcl(y)},
            {"-padding", dolgu(14, 7)},
            {"-borderwidth", Obj(0)},
            {"-bordercolor", Obj(KENAR)},
            {"-lightcolor", Obj(GRI)},
            {"-darkcolor", Obj(GRI)}});
  k.esle("TNotebook.Tab", "-background", {{"selected", Obj(PANEL)}});
  k.esle("TNotebook.Tab", "-foreground", {{"selected", Obj(YAZI)}});
  k.uygula(y, "tablo");
  return "VX.Treeview";
}

// Makes the wheel move the selection by one row per event instead of scrolling; the size of delta
// is ignored and only its sign counts.
tk::BagId T::tekerlek_secim(const tk::Widget& tv) {
  auto& y = tv.y();
  const std::string yol = tv.yol();
  return tv.bagla(
      "<MouseWheel>",
      [&y, yol](const tk::Olay& o) {
        // Asks for the children of the root item only, so nested rows are not wheel targets.
        const auto satirlar = y.cagir({yol, "children", ""}).metinler();
        if (satirlar.empty()) return tk::Sonuc::Kes;
        const auto secili = y.cagir({yol, "selection"}).metinler();
        // With nothing selected the first row is chosen, whichever way the wheel turns.
        std::size_t hedef = 0;
        if (!secili.empty()) {
          // Stays 0 when the selected item is not a top-level row, so the movement is then counted
          // from the first row.
          std::int64_t i = 0;
          for (std::size_t k = 0; k < satirlar.size(); ++k)
            if (satirlar[k] == secili.front()) i = static_cast<std::int64_t>(k);
          std::int64_t j = o.delta > 0 ? i - 1 : i + 1;
          // Signed arithmetic is needed because moving up from row 0 gives -1. With five rows, up
          // from 0 yields -1 and is held at 0, while down from 4 yields 5 and is held at 4.
          j = std::clamp<std::int64_t>(j, 0, static_cast<std::int64_t>(satirlar.size()) - 1);
          hedef = static_cast<std::size_t>(j);
        }
        // The command expects a list of items, so the id is wrapped in one; an id containing a
        // space would otherwise be read as several rows.
        y.cagir({yol, "selection", "set", tk::Obj::liste({tk::Obj(satirlar[hedef])})});
        // The focus item moves along with the selection so that the arrow keys continue from the
        // same row.
        y.cagir({yol, "focus", satirlar[hedef]});
        y.cagir({yol, "see", satirlar[hedef]});
        // Stops the event here, so the Treeview's own wheel binding does not scroll as well.
        return tk::Sonuc::Kes;
      },
      false);
}

// Defines tags on this one widget; a row takes a colour only if it is inserted with the matching
// tag name. The colours are fixed at the call, so it must be repeated after a theme switch. "cift"
// and "tek" set no text colour and leave it to the style.
void T::satir_renkleri(const tk::Widget& tv) {
  using tk::Obj;
  tv.komut("tag", {"configure", "cift", "-background", Obj(T_ALT)});
  tv.komut("tag", {"configure", "tek", "-background", Obj(T_SATIR)});
  tv.komut("tag", {"configure", "sari", "-background", T::SARI_ZEMIN, "-foreground", T::SARI_YAZI});
  tv.komut("tag",
           {"configure", "kirmizi", "-background", T::KIRMIZI_ZEMIN, "-foreground", T::KIRMIZI_YAZI});
  tv.komut("tag",
           {"configure", "yesil", "-background", T::YESIL_ZEMIN, "-foreground", T::YESIL_YAZI});
}

// The strip is already packed when it is returned, so its position depends on when this is called.
// The other direct children of pencere must also use pack, because Tk refuses to mix it with grid
// in one parent.
tk::Widget T::baslik_serit(const tk::Widget& pencere, std::string_view metin, std::string_view sag_metin) {
  auto& y = pencere.y();
  using tk::Obj;
  auto serit = tk::Widget::olustur(y, "frame", pencere, {{"-bg", Obj(NAVY)}});
  serit.pack({{"-fill", Obj("x")}});
  auto baslik = tk::Widget::olustur(
      y, "label", serit, {{"-text", Obj(metin)}, {"-bg", Obj(NAVY)}, {"-fg", Obj("#FFFFFF")}, {"-font", f(12, true).tcl(y)}});
  baslik.pack({{"-side", Obj("left")}, {"-padx", Obj(16)}, {"-pady", Obj(11)}});
  if (!sag_metin.empty()) {
    auto sag = tk::Widget::olustur(y, "label", serit,
                                   {{"-text", Obj(sag_metin)},
                                    {"-bg", Obj(NAVY)},
                                    {"-fg", Obj(T::SERIT_YAZI2)},
                                    {"-font", f(9).tcl(y)}});
    sag.pack({{"-side", Obj("right")}, {"-padx", Obj(16)}});
  }
  return serit;
}

namespace {
// Drops options outside the accepted list without an error. A classic option such as "bg" becomes
// "-bg" and is left out, since ttk::scrollbar would reject it and fail to be created.
tk::Secenekler kaydirma_suz(const tk::Secenekler& kw) {
  tk::Secenekler kalan;
  for (const auto& [ad, deger] : kw) {
    const std::string a = secenek_adi(ad);
    for (auto g : Kaydirma::GECERLI)
      if (a == g) kalan.emplace_back(a, deger);
  }
  return kalan;
}
}  // namespace

tk::Widget Kaydirma::olustur(const tk::Widget& ust, const tk::Secenekler& kw) {
  return tk::Widget::olustur(ust.y(), "ttk::scrollbar", ust, kaydirma_suz(kw));
}


// The result points into the given table and is valid only while that table lives. An unknown key
// gives null, which the caller must check.
const NotRenk* not_rengi(const NotRenkleri& renkler, std::string_view anahtar) {
  for (const auto& [ad, renk] : renkler)
    if (ad == anahtar) return &renk;
  return nullptr;
}

void tema_uygula(std::string_view ad) {
  // Stored before anything else because the selections below, R and koyu_mu, depend on the current
  // theme.
  tema_yuvasi = ad == "koyu" ? "koyu" : "acik";
  for (const auto& s : tema_sabitleri()) *s.hedef = R(s.acik, s.koyu);
  // The button table and the derived colours below take their values from the palette, so they
  // must follow the loop; earlier they would pick up the previous theme.
  T::BTN = btn_kur();
  UygRenk::P_R_ASKI = UygRenk::P_MINT;
  UygRenk::P_R_NOT = UygRenk::P_VURGU;
  UygRenk::BALON_TEMA = koyu_mu() ? &BALON_KOYU : &BALON_ACIK;
  UygRenk::NOT_RENKLERI = koyu_mu() ? &NOT_KOYU : &NOT_ACIK;
  // These are the namespace-level names, separate from the T members, so they have to be assigned
  // again at each switch.
  BG = T::ZEMIN;
  PANEL = T::PANEL;
  BORDER = T::KENAR;
  ACCENT = T::MAVI;
  SUCCESS = T::BASARI;
  WARNING = T::UYARI;
  ERROR = T::TEHLIKE;
  FG = T::YAZI;
  FG2 = T::YAZI2;
}

// Call it before the first T::aile, because the family is looked up only once. The pointer is not
// owned, so pass null before the interpreter is destroyed if that lookup may still be pending.
void tema_baglan(tk::Yorumlayici* y) { aile_yorumlayicisi = y; }

}  // namespace morvadelin::ui
