#include "tk/yorumlayici.h"

#include <fcntl.h>
#include <signal.h>
#include <tk.h>
#include <unistd.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

namespace morvadelin::tk {

struct Yorumlayici::KomutVerisi {
  Yorumlayici* y;
  KomutGeri fn;
  std::string ad;
  std::string sahip;
  bool olay_bagi = false;
  bool tek_seferlik = false;
  // Zamanlayıcı komutunun "after" kimliği: komut çalışmadan silinirse (sahibi yok edildi)
  // zamanlayıcı da iptal olur ki Tcl silinmiş bir komutu çağırmasın.
  std::string after_id{};
  // Komut kendi çalışması sırasında silinebilir (düğme kendi penceresini kapatır): o zaman
  // işlev bitene dek yaşatılır.
  int derinlik = 0;
  bool silindi = false;
};

// Arka plandan gönderilen işler burada bekler; Tcl olayına ana iş parçacığı çevirir. İşçi Tcl'nin
// ayırıcısına dokunmaz: Tcl her yeni iş parçacığının ilk ayırışında ona kendi bellek önbelleğini
// kurar ve iş parçacığı bitince geri vermez (her arka plan okuması ayrı iş parçacığıdır: saatte
// onlarca MB birikiyordu).
struct Yorumlayici::OrtakDurum {
  std::mutex m;
  bool canli = true;
  Tcl_ThreadId ana{};
  Yorumlayici* y = nullptr;
  std::deque<std::function<void()>> bekleyen;
};

namespace {

constexpr const char* kTemizlikEtiketi = "MvTemizlik";
constexpr const char* kBagAlanlari = " %W %x %y %X %Y %D %k %s %b %w %h %K %A";

int sinyal_borusu[2] = {-1, -1};

extern "C" void sinyal_isleyici(int no) {
  const int eski = errno;
  unsigned char b = static_cast<unsigned char>(no);
  [[maybe_unused]] ssize_t n = ::write(sinyal_borusu[1], &b, 1);
  errno = eski;
}

// "??" gibi anlamsız alanlar 0 sayılır.
int alan_sayisi(const Obj& o) {
  int v = 0;
  if (Tcl_GetIntFromObj(nullptr, o.get(), &v) == TCL_OK) return v;
  return 0;
}

struct IsOlayi {
  Tcl_Event ev;
  std::function<void()>* fn;
  std::shared_ptr<void>* ortak;
};

KomutGeri tek_sefer(Geri fn) {
  return [f = std::move(fn)](const std::vector<Obj>&) {
    f();
    return Obj();
  };
}

// X11'de Tk tekerleği <Button-4>/<Button-5> olarak verir. Bir kez, her yerde <MouseWheel>'e
// çevrilir (aynı pencere, aynı imleç konumu); sınıfların 4/5 bağları kaldırılır ki kaydırma iki
// kez olmasın. <MouseWheel> bağı olmayan sınıflarda 4/5 davranışı <MouseWheel>'e taşınır.
constexpr const char* kTekerBetigi = R"tcl(
namespace eval ::mv {}
foreach ::mv::sinif {Text Listbox Canvas Scrollbar Spinbox Entry Scale Menu Menubutton
    TtkScrollable Treeview TScrollbar TSpinbox TCombobox TScale TEntry TNotebook TLabelframe
    TFrame TLabel TButton} {
  foreach {::mv::d4 ::mv::d5} {<Button-4> <Button-5> <Shift-Button-4> <Shift-Button-5>} {
    set ::mv::b4 [bind $::mv::sinif $::mv::d4]
    set ::mv::b5 [bind $::mv::sinif $::mv::d5]
    if {$::mv::b4 eq "" && $::mv::b5 eq ""} continue
    set ::mv::teker [string map {Button-4 MouseWheel} $::mv::d4]
    if {[bind $::mv::sinif $::mv::teker] eq ""} {
      bind $::mv::sinif $::mv::teker "if {%D >= 0} {$::mv::b4} else {$::mv::b5}"
    }
    bind $::mv::sinif $::mv::d4 {}
    bind $::mv::sinif $::mv::d5 {}
  }
}
unset -nocomplain ::mv::sinif ::mv::d4 ::mv::d5 ::mv::b4 ::mv::b5 ::mv::teker
bind all <Button-4> {event generate %W <MouseWheel> -delta 120 -x %x -y %y -rootx %X -rooty %Y -state %s}
bind all <Button-5> {event generate %W <MouseWheel> -delta -120 -x %x -y %y -rootx %X -rooty %Y -state %s}
)tcl";

// Ctrl+A eczane bilgisayarında her alanda "tümünü seç"tir (Tk'nin X11 alışkanlığı satır başına
// gider: "2" yazılı alanda Ctrl+A ve "1" sayıyı 21 yapıyordu). Giriş, metin ve seçim kutularının
// sınıf bağları sanal olaydan geçer; tek yerde değiştirilir.
constexpr const char* kTumunuSecBetigi = R"tcl(
event delete <<LineStart>> <Control-Key-a> <Control-Lock-Key-A>
event delete <<SelectLineStart>> <Control-Key-A> <Control-Lock-Key-a>
event add <<SelectAll>> <Control-Key-a> <Control-Lock-Key-A>
)tcl";

// Tk'nin kendi iletişim kutuları (tk_messageBox, dosya seçiciler) Türkçe konuşsun; Tk "tr"
// kataloğu getirmiyor.
constexpr const char* kTurkceKatalog = R"tcl(
package require msgcat
::msgcat::mclocale tr
namespace eval ::tk {
  foreach {::mv::en ::mv::tr} {
    &Abort &Durdur  &Retry "&Yeniden Dene"  &Ignore &Yoksay  &OK &Tamam  &Cancel &İptal
    &Yes &Evet  &No &Hayır  OK Tamam  Cancel İptal  Yes Evet  No Hayır  &Open &Aç  &Save &Kaydet
    "File &name:" "Dosya &adı:"  "Files of type:" "Dosya türü:"  "&Directory:" "&Klasör:"
    "Show &Hidden Files and Directories" "&Gizli dosya ve klasörleri göster"
    "Choose Directory" "Klasör Seç"  Open Aç  "Save As" "Farklı Kaydet"  Error Hata
    "File \"%1\$s\" already exists.\nDo you want to overwrite it?"
    "\"%1\$s\" dosyası zaten var.\nÜzerine yazılsın mı?"
    "Directory \"%1\$s\" does not exist." "\"%1\$s\" klasörü yok."
    "File \"%1\$s\"  does not exist." "\"%1\$s\" dosyası yok."
    "All Files" "Tüm Dosyalar"  "&Selection:" "&Seçim:"  "&Filter" "&Süz"  Details Ayrıntılar
  } { ::msgcat::mcset tr $::mv::en $::mv::tr }
}
unset -nocomplain ::mv::en ::mv::tr
)tcl";

}  // namespace

// Tcl boşta işlerini (yerleşim, çizim, yeni pencerenin eşlenmesi) yalnızca bir turda başka hiçbir
// olay bulunmazsa çalıştırır. Yük altında zamanlayıcılar, X olayları ya da arka planın sonuçları hiç
// kesilmezse yeni pencere saniyelerce 200x200 ve boş kalıyor, odak onun alanına hiç geçmiyordu.
// Bir işaret boşta işi kurulur; kBostaAclik boyunca çalışmadıysa boşta işleri kuyruğa konan bir
// olayla çalıştırılır ("update idletasks" ne yapıyorsa o). Olağan sırada hiçbir şey değişmez:
// boşta işlerinin olaylardan sonra gelmesine dayanan kod (pencere kapanışı, odak) öyle kalır.
namespace {
constexpr auto kBostaAclik = std::chrono::milliseconds(250);
constexpr auto kIsaretAraligi = std::chrono::milliseconds(50);  // "update" döngüsü işaretle bitmez olmasın
struct BostaIzi {
  std::chrono::steady_clock::time_point kuruldu{};
  bool isaret_bekliyor = false;
  bool kuyrukta = false;
};
thread_local BostaIzi bosta_izi;

void bosta_isareti(ClientData) { bosta_izi.isaret_bekliyor = false; }

int bosta_olayi(Tcl_Event*, int bayraklar) {
  // Boşta işlerini istemeyen tur (yalnız pencere olayları) bunu sonraki tura bırakır.
  if (!(bayraklar & TCL_IDLE_EVENTS)) return 0;
  bosta_izi.kuyrukta = false;
  Tcl_DoOneEvent(TCL_IDLE_EVENTS | TCL_DONT_WAIT);
  return 1;
}

void bosta_kaynagi_denetle(ClientData, int bayraklar) {
  if (!(bayraklar & TCL_IDLE_EVENTS)) return;
  const auto simdi = std::chrono::steady_clock::now();
  if (!bosta_izi.isaret_bekliyor) {
    if (simdi - bosta_izi.kuruldu < kIsaretAraligi) return;
    bosta_izi.isaret_bekliyor = true;
    bosta_izi.kuruldu = simdi;
    Tcl_DoWhenIdle(&bosta_isareti, nullptr);
    return;
  }
  if (bosta_izi.kuyrukta || simdi - bosta_izi.kuruldu < kBostaAclik) return;
  auto* e = static_cast<Tcl_Event*>(static_cast<void*>(ckalloc(sizeof(Tcl_Event))));
  e->proc = &bosta_olayi;
  e->nextPtr = nullptr;
  bosta_izi.kuyrukta = true;
  Tcl_QueueEvent(e, TCL_QUEUE_TAIL);
}
}  // namespace

Yorumlayici::Yorumlayici(Ayar ayar) : ortak_(std::make_shared<OrtakDurum>()) {
  tcl_hazirla();
  hata_kancasi_ = [](const std::string& satir) { std::fprintf(stderr, "%s\n", satir.c_str()); };
  interp_ = Tcl_CreateInterp();
  Tcl_Preserve(interp_);
  // Kök pencerenin sınıfı argv0'dan türetilir: "morvadelin" → "Morvadelin".
  std::string ad = ayar.sinif;
  // Yalnızca ASCII: tolower yerel ayara bakar (tr_TR'de 'I' küçülünce 'i' olmaz).
  if (!ad.empty() && ad[0] >= 'A' && ad[0] <= 'Z') ad[0] = static_cast<char>(ad[0] - 'A' + 'a');
  Tcl_SetVar2Ex(interp_, "argv0", nullptr, Obj(ad).get(), TCL_GLOBAL_ONLY);
  Tcl_SetVar2Ex(interp_, "argv", nullptr, Obj().get(), TCL_GLOBAL_ONLY);
  Tcl_SetVar2Ex(interp_, "argc", nullptr, Obj(0).get(), TCL_GLOBAL_ONLY);
  if (Tcl_Init(interp_) != TCL_OK || Tk_Init(interp_) != TCL_OK) {
    std::string mesaj = Obj(Tcl_GetObjResult(interp_)).metin();
    Tcl_Release(interp_);
    Tcl_DeleteInterp(interp_);
    interp_ = nullptr;
    throw TclHatasi("Tk başlatılamadı: " + mesaj, {});
  }
  if (ayar.kok_gizli) cagir({"wm", "withdraw", "."});
  {
    std::lock_guard kilit(ortak_->m);
    ortak_->ana = Tcl_GetCurrentThread();
    ortak_->y = this;
  }
  Tcl_CreateEventSource(&is_kaynagi_kur, &is_kaynagi_denetle, ortak_.get());
  Tcl_CreateEventSource(nullptr, &bosta_kaynagi_denetle, this);
  teker_kurulum();
}

void Yorumlayici::teker_kurulum() {
  betik("namespace eval ::mv {}");
  // Tk uygulamayı ekranın kayıt defterine adıyla yazar; aynı ekrandaki her program "send" ile içimizde
  // komut çalıştırabilirdi. Komut silinince Tk kaydı da siler: dışarıdan gelen istek bizi bulamaz.
  betik("if {[llength [info commands ::send]]} {rename ::send {}}");
  // Ekranın bildirdiği dpi'dan bağımsız olsun: punto → piksel Windows'taki %100 gibi.
  cagir({"tk", "scaling", 96.0 / 72.0});
  // Varsayılan yazı tipi yorumlayıcı boyunca açık tutulur: -font'u verilen her klasik pencere kurulurken
  // önce onu açar, tutan kimse yoksa da her seferinde fontconfig'de baştan arardı (300 kartlık
  // sayfada saniyeler). Olay döngüsünün ilk turunda açılır: fontconfig'in kurulumu (yaklaşık 10 ms)
  // program kurulurken değil, ilk ekranın beklemesinde ödenir; o ana dek yazı tipi açan kendisi açar.
  // Kök pencere yok edilirken (yazı tipi önbelleği silinmeden önce) bırakılır.
  Tk_Window kok = Tk_MainWindow(interp_);
  Tk_CreateEventHandler(
      kok, StructureNotifyMask,
      [](ClientData cd, XEvent* e) {
        auto* self = static_cast<Yorumlayici*>(cd);
        if (e->type != DestroyNotify) return;
        self->kok_gidiyor_ = true;
        if (!self->varsayilan_yazi_) return;
        Tk_FreeFont(self->varsayilan_yazi_);
        self->varsayilan_yazi_ = nullptr;
      },
      this);
  // Boşta işi değil zamanlayıcı: kurulumdaki "update idletasks" onu çalıştırmasın.
  yazi_zamanlayici_ = Tcl_CreateTimerHandler(0, &Yorumlayici::varsayilan_yaziyi_tut, this);
  // Girdi yöntemi (XIM) yalnızca yazı alanına giren odağın ve odak yazı alanındayken tuşların
  // olaylarında açık: Tk olay alan her pencereye bir girdi bağlamı kurar, Xlib de her olayda her
  // bağlamın süzgecini yürütür. Türkçe harfler düz keysym olarak gelir; ölü tuşlar ve birleştirmeler
  // (´ + e → é) girdi yöntemi ister: alanın bağlamı kendi FocusIn'inde kurulur (genel işleyici
  // Tk'nin girdi yönteminden önce çalışır), öteki pencereler bağlam almaz.
  Tk_CreateGenericHandler(&Yorumlayici::odak_girdisi, this);
  cagir({"tk", "useinputmethods", "-displayof", ".", 0});
  girdi_yontemi_ = false;
  // Tk'nin varsayılan arka plan hata penceresi yerine günlüğe yazan işleyici.
  std::string arka = komut_kaydet(KomutGeri([this](const std::vector<Obj>& a) -> Obj {
    std::string mesaj = a.empty() ? std::string() : a[0].metin();
    std::string ayrinti;
    if (a.size() > 1) {
      Tcl_Obj* deger = nullptr;
      Obj anahtar("-errorinfo");
      if (Tcl_DictObjGet(nullptr, a[1].get(), anahtar.get(), &deger) == TCL_OK && deger)
        ayrinti = Obj(deger).metin();
    }
    hata_bildir(ayrinti.empty() ? mesaj : ayrinti);
    return Obj();
  }));
  cagir({"interp", "bgerror", "", arka});
  std::string temiz = komut_kaydet(KomutGeri([this](const std::vector<Obj>& a) { return pencere_temizle(a); }));
  cagir({"bind", kTemizlikEtiketi, "<Destroy>", temiz + " %W"});
  betik(kTekerBetigi);
  betik(kTurkceKatalog);
  betik(kTumunuSecBetigi);
}

namespace {
// Tuş bir harf, rakam ya da işaret mi yazar: Latin-1, eski harf takımları (ğ, ş, ı, İ) ve Unicode
// keysym'leri, tuş takımının rakamları; Ctrl ya da Alt ile basılanlar kısayoldur.
bool yazan_tus(KeySym ks, unsigned int durum) {
  if (durum & (ControlMask | Mod1Mask)) return false;
  if ((ks >= 0x20 && ks <= 0x7e) || (ks >= 0xa0 && ks <= 0xff)) return true;
  if (ks >= 0x100 && ks < 0xfe00) return true;
  if (ks >= 0x1000000) return true;
  return ks >= XK_KP_Multiply && ks <= XK_KP_9;
}
}  // namespace

int Yorumlayici::odak_girdisi(void* cd, XEvent* e) {
  auto* self = static_cast<Yorumlayici*>(cd);
  if (!self->interp_) return 0;
  if ((e->type == KeyPress || e->type == KeyRelease) && self->tus_suzgeci_) {
    char harf[8];
    KeySym ks = NoSymbol;
    XLookupString(&e->xkey, harf, sizeof harf, &ks, nullptr);
    TusOlayi t;
    t.basildi = e->type == KeyPress;
    if (const char* ad = XKeysymToString(ks)) t.keysym = ad;
    t.yazi = yazan_tus(ks, e->xkey.state);
    t.zaman = e->xkey.time;
    t.uretilmis = e->xany.send_event != 0;
    // Olay başka bir komutun içinde (update) işleniyor olabilir: yorumlayıcının sonucu korunur.
    Tcl_InterpState durum = Tcl_SaveInterpState(self->interp_, TCL_OK);
    bool at = false;
    auto suzgec = self->tus_suzgeci_;  // süzgeç kendini değiştirebilir
    self->koru([&] { at = suzgec(t); });
    Tcl_RestoreInterpState(self->interp_, durum);
    if (at) return 1;
  }
  bool istenen = false;
  if (e->type == FocusIn) {
    Tk_Window w = Tk_IdToWindow(e->xany.display, e->xany.window);
    if (!w) return 0;
    const char* sinif = Tk_Class(w);
    const std::string_view s = sinif ? sinif : "";
    self->odak_yazida_ =
        s == "Entry" || s == "TEntry" || s == "Text" || s == "Spinbox" || s == "TSpinbox" || s == "TCombobox";
    istenen = self->odak_yazida_;
  } else if (e->type == KeyPress || e->type == KeyRelease) {
    istenen = self->odak_yazida_;  // Tk tuşu odaktaki pencereye verir
  }
  if (istenen != self->girdi_yontemi_) {
    // Olay başka bir komutun içinde (update) işleniyor olabilir: yorumlayıcının sonucu korunur.
    Tcl_InterpState durum = Tcl_SaveInterpState(self->interp_, TCL_OK);
    Obj v[] = {Obj("tk"), Obj("useinputmethods"), Obj("-displayof"), Obj("."), Obj(istenen ? 1 : 0)};
    Tcl_Obj* o[] = {v[0].get(), v[1].get(), v[2].get(), v[3].get(), v[4].get()};
    if (Tcl_EvalObjv(self->interp_, 5, o, TCL_EVAL_GLOBAL) == TCL_OK) self->girdi_yontemi_ = istenen;
    Tcl_RestoreInterpState(self->interp_, durum);
  }
  return (e->type == ButtonPress || e->type == ButtonRelease) && self->fareyi_suz(e) ? 1 : 0;
}

bool Yorumlayici::fareyi_suz(XEvent* e) {
  if (!fare_suzgeci_) return false;
  FareOlayi f;
  f.basildi = e->type == ButtonPress;
  f.dugme = e->xbutton.button;
  if (f.basildi) {
    Tk_Window w = Tk_IdToWindow(e->xany.display, e->xany.window);
    if (w && Tk_PathName(w)) {
      f.yol = Tk_PathName(w);
      Tk_Window ust = w;
      while (ust && !Tk_IsTopLevel(ust)) ust = Tk_Parent(ust);
      if (ust && Tk_PathName(ust)) f.ust = Tk_PathName(ust);
    }
  }
  // Olay başka bir komutun içinde (update) işleniyor olabilir: yorumlayıcının sonucu korunur.
  Tcl_InterpState durum = Tcl_SaveInterpState(interp_, TCL_OK);
  bool at = false;
  auto suzgec = fare_suzgeci_;  // süzgeç kendini değiştirebilir
  koru([&] { at = suzgec(f); });
  Tcl_RestoreInterpState(interp_, durum);
  return at;
}

void Yorumlayici::varsayilan_yaziyi_tut(ClientData cd) {
  auto* self = static_cast<Yorumlayici*>(cd);
  self->yazi_zamanlayici_ = nullptr;
  if (self->varsayilan_yazi_ || self->kok_gidiyor_ || !self->interp_) return;
  if (Tk_Window kok = Tk_MainWindow(self->interp_))
    self->varsayilan_yazi_ = Tk_GetFont(self->interp_, kok, "TkDefaultFont");
}

Yorumlayici::~Yorumlayici() {
  if (yazi_zamanlayici_) Tcl_DeleteTimerHandler(yazi_zamanlayici_);
  {
    std::lock_guard kilit(ortak_->m);
    ortak_->canli = false;
    ortak_->y = nullptr;
    ortak_->bekleyen.clear();
  }
  Tcl_DeleteEventSource(&is_kaynagi_kur, &is_kaynagi_denetle, ortak_.get());
  Tcl_DeleteEventSource(nullptr, &bosta_kaynagi_denetle, this);
  if (sinyal_fn_ && sinyal_borusu[0] >= 0) Tcl_DeleteFileHandler(sinyal_borusu[0]);
  if (toparlama_) Tcl_DeleteTimerHandler(toparlama_);
  if (!interp_) return;
  Tk_DeleteGenericHandler(&Yorumlayici::odak_girdisi, this);
  // Tutulan fotolar yorumlayıcı yaşarken silinsin.
  auto tutulanlar = std::move(tutulanlar_);
  tutulanlar.clear();
  if (Tk_MainWindow(interp_) != nullptr) {
    Obj kok[] = {Obj("destroy"), Obj(".")};
    Tcl_Obj* v[] = {kok[0].get(), kok[1].get()};
    Tcl_EvalObjv(interp_, 2, v, TCL_EVAL_GLOBAL);
  }
  tutulanlar_.clear();
  *yasiyor_ = false;
  Tcl_DeleteInterp(interp_);
  Tcl_Release(interp_);
  temizlikler_.clear();
}

void Yorumlayici::ana_parcacik_denetimi([[maybe_unused]] const Obj* ilk) const {
#ifndef NDEBUG
  if (std::this_thread::get_id() == ana_parcacik_) return;
  // Tcl yorumlayıcısı iş parçacıkları arasında paylaşılamaz; sessiz bozulma yerine hemen dur.
  std::fprintf(stderr,
               "Yorumlayıcı ana iş parçacığı dışından çağrıldı (%s): arka plandaki iş sonucunu "
               "gonderici() ile göndermeli\n",
               ilk ? ilk->metin().c_str() : "");
  std::abort();
#endif
}

Obj Yorumlayici::cagir(std::initializer_list<Obj> kelimeler) {
  ana_parcacik_denetimi(kelimeler.size() ? kelimeler.begin() : nullptr);
  std::vector<Tcl_Obj*> v;
  v.reserve(kelimeler.size());
  for (const auto& o : kelimeler) v.push_back(o.get());
  if (Tcl_EvalObjv(interp_, static_cast<int>(v.size()), v.data(), TCL_EVAL_GLOBAL) != TCL_OK) hata_firlat();
  return Obj(Tcl_GetObjResult(interp_));
}

Obj Yorumlayici::cagir(const std::vector<Obj>& kelimeler) {
  ana_parcacik_denetimi(kelimeler.empty() ? nullptr : &kelimeler.front());
  std::vector<Tcl_Obj*> v;
  v.reserve(kelimeler.size());
  for (const auto& o : kelimeler) v.push_back(o.get());
  if (Tcl_EvalObjv(interp_, static_cast<int>(v.size()), v.data(), TCL_EVAL_GLOBAL) != TCL_OK) hata_firlat();
  return Obj(Tcl_GetObjResult(interp_));
}

void Yorumlayici::calistir(std::initializer_list<Obj> kelimeler) {
  ana_parcacik_denetimi(kelimeler.size() ? kelimeler.begin() : nullptr);
  Tcl_Obj* kisa[16];
  std::vector<Tcl_Obj*> uzun;
  Tcl_Obj** v = kisa;
  if (kelimeler.size() > std::size(kisa)) {
    uzun.resize(kelimeler.size());
    v = uzun.data();
  }
  std::size_t i = 0;
  for (const auto& o : kelimeler) v[i++] = o.get();
  if (Tcl_EvalObjv(interp_, static_cast<int>(i), v, TCL_EVAL_GLOBAL) != TCL_OK) hata_firlat();
  Tcl_ResetResult(interp_);
}

Obj Yorumlayici::betik(std::string_view sabit_betik) {
  Obj b(sabit_betik);
  ana_parcacik_denetimi(&b);
  if (Tcl_EvalObjEx(interp_, b.get(), TCL_EVAL_GLOBAL) != TCL_OK) hata_firlat();
  return Obj(Tcl_GetObjResult(interp_));
}

void Yorumlayici::hata_firlat() {
  std::string mesaj = Obj(Tcl_GetObjResult(interp_)).metin();
  Tcl_Obj* bilgi = Tcl_GetVar2Ex(interp_, "errorInfo", nullptr, TCL_GLOBAL_ONLY);
  std::string ayrinti = bilgi ? Obj(bilgi).metin() : "";
  Tcl_ResetResult(interp_);
  throw TclHatasi(mesaj, ayrinti);
}

std::string Yorumlayici::yeni_ad(std::string_view on_ek) {
  return "::mv::" + std::string(on_ek) + std::to_string(++sayac_);
}

int Yorumlayici::komut_trampolini(ClientData cd, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  auto* k = static_cast<KomutVerisi*>(cd);
  Yorumlayici* y = k->y;
  std::vector<Obj> argumanlar(objv + 1, objv + objc);
  Obj sonuc;
  bool basarili = false;
  if (k->tek_seferlik) k->after_id.clear();  // zamanlayıcı tüketildi: silinirken iptal gerekmez
  ++k->derinlik;
  y->koru([&] {
    sonuc = k->fn(argumanlar);
    basarili = true;
  });
  --k->derinlik;
  const bool olay_bagi = k->olay_bagi;
  const bool tek = k->tek_seferlik;
  if (k->silindi && k->derinlik == 0) {
    delete k;
    k = nullptr;
  } else if (tek && k->derinlik == 0) {
    std::string ad = k->ad;
    Tcl_DeleteCommand(interp, ad.c_str());
  }
  if (!basarili) {
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  if (olay_bagi) {
    const std::string s = sonuc.metin();
    if (s == "break") return TCL_BREAK;
    if (s == "continue") return TCL_CONTINUE;
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  Tcl_SetObjResult(interp, sonuc.get());
  return TCL_OK;
}

void Yorumlayici::komut_silindi(ClientData cd) {
  auto* k = static_cast<KomutVerisi*>(cd);
  // Çalışmadan silinen zamanlayıcı komutu kendi zamanlayıcısını da götürür. Yorumlayıcı
  // silinirken Tcl'ye betik gönderilmez: zamanlayıcılar onunla zaten gider.
  Tcl_Interp* interp = k->y->interp_;
  if (!k->after_id.empty() && interp && !Tcl_InterpDeleted(interp)) {
    // Silme, sonucu kullanılacak bir komutun ortasında olabilir (destroy içindeki <Destroy>).
    Tcl_InterpState durum = Tcl_SaveInterpState(interp, TCL_OK);
    Obj v[] = {Obj("after"), Obj("cancel"), Obj(k->after_id)};
    Tcl_Obj* ham[] = {v[0].get(), v[1].get(), v[2].get()};
    Tcl_EvalObjv(interp, 3, ham, TCL_EVAL_GLOBAL);
    Tcl_RestoreInterpState(interp, durum);
    k->after_id.clear();
  }
  --k->y->canli_komut_;
  if (!k->sahip.empty()) {
    auto it = k->y->sahipli_.find(k->sahip);
    if (it != k->y->sahipli_.end()) it->second.erase(k->ad);
  }
  if (k->derinlik > 0) {
    k->silindi = true;  // trampolin işlev bitince siler
    return;
  }
  delete k;
}

std::string Yorumlayici::komut_olustur(KomutGeri fn, const std::string& sahip, std::string_view on_ek,
                                      bool olay_bagi, bool tek_seferlik) {
  // Sahip yoksa Tk burada hata verir; komut henüz kurulmadığından sahipsiz kalmaz.
  if (!sahip.empty() && !sahipli_.count(sahip) && !temizlikler_.count(sahip)) temizlik_etiketi_ekle(sahip);
  auto* k = new KomutVerisi{this, std::move(fn), yeni_ad(on_ek), sahip, olay_bagi, tek_seferlik};
  std::string ad = k->ad;
  Tcl_CreateObjCommand(interp_, ad.c_str(), &komut_trampolini, k, &komut_silindi);
  ++canli_komut_;
  if (!sahip.empty()) sahipli_[sahip].insert(ad);
  return ad;
}

std::string Yorumlayici::komut_kaydet(KomutGeri fn, const std::string& sahip) {
  return komut_olustur(std::move(fn), sahip, "k", false, false);
}

std::string Yorumlayici::komut_kaydet(Geri fn, const std::string& sahip) {
  return komut_kaydet(KomutGeri([f = std::move(fn)](const std::vector<Obj>&) {
                        f();
                        return Obj();
                      }),
                      sahip);
}

void Yorumlayici::komut_sil(const std::string& ad) {
  if (interp_ && !ad.empty()) Tcl_DeleteCommand(interp_, ad.c_str());
}

void Yorumlayici::temizlik_etiketi_ekle(const std::string& yol) {
  auto etiketler = cagir({"bindtags", yol}).metinler();
  for (const auto& e : etiketler)
    if (e == kTemizlikEtiketi) return;
  etiketler.emplace_back(kTemizlikEtiketi);
  cagir({"bindtags", yol, Obj::liste(etiketler)});
}

void Yorumlayici::temizlikte(const std::string& yol, Geri fn) {
  if (!sahipli_.count(yol) && !temizlikler_.count(yol)) temizlik_etiketi_ekle(yol);
  temizlikler_[yol].push_back(std::move(fn));
}

void Yorumlayici::tut(const std::string& yol, const std::string& anahtar, std::shared_ptr<void> nesne) {
  auto it = tutulanlar_.find(yol);
  if (it == tutulanlar_.end()) {
    temizlikte(yol, [this, yol] {
      auto eski = tutulanlar_.extract(yol);  // silinirken yeni kayıt gelirse harita bozulmasın
    });
    it = tutulanlar_.emplace(yol, std::unordered_map<std::string, std::shared_ptr<void>>{}).first;
  }
  it->second[anahtar] = std::move(nesne);
}

Obj Yorumlayici::pencere_temizle(const std::vector<Obj>& a) {
  if (a.empty()) return Obj();
  const std::string yol = a[0].metin();
  std::vector<Geri> isler;
  if (auto it = temizlikler_.find(yol); it != temizlikler_.end()) {
    isler = std::move(it->second);
    temizlikler_.erase(it);
  }
  for (auto& is : isler) koru(is);
  if (auto it = sahipli_.find(yol); it != sahipli_.end()) {
    std::unordered_set<std::string> adlar = std::move(it->second);
    sahipli_.erase(it);
    for (const auto& ad : adlar) komut_sil(ad);
  }
  return Obj();
}

BagId Yorumlayici::bagla(const std::string& etiket, const std::string& dizi, OlayGeri fn, bool ekle) {
  const bool yok_etme = dizi == "<Destroy>";
  KomutGeri sarmal = [f = std::move(fn), yok_etme](const std::vector<Obj>& a) -> Obj {
    Olay o;
    if (a.size() >= 13) {
      o.W = a[0].metin();
      o.x = alan_sayisi(a[1]);
      o.y = alan_sayisi(a[2]);
      o.X = alan_sayisi(a[3]);
      o.Y = alan_sayisi(a[4]);
      o.delta = alan_sayisi(a[5]);
      o.keycode = alan_sayisi(a[6]);
      o.state = alan_sayisi(a[7]);
      o.button = alan_sayisi(a[8]);
      o.width = alan_sayisi(a[9]);
      o.height = alan_sayisi(a[10]);
      o.keysym = a[11].metin();
      o.karakter = a[12].metin();
      if (o.keysym == "??") o.keysym.clear();
      if (o.karakter == "??") o.karakter.clear();
    }
    Sonuc s = f(o);
    if (yok_etme) return Obj();
    if (s == Sonuc::Kes) return Obj("break");
    if (s == Sonuc::Atla) return Obj("continue");
    return Obj();
  };
  const std::string sahip = !etiket.empty() && etiket[0] == '.' ? etiket : std::string();
  std::string ad = komut_olustur(std::move(sarmal), sahip, "b", true, false);
  const std::string satir = ad + kBagAlanlari;
  if (!ekle) {
    // Değiştirilen betikteki kendi komutlarımız da gider; yoksa sahipsiz kalırlar.
    std::istringstream eski(cagir({"bind", etiket, dizi}).metin());
    for (std::string s; std::getline(eski, s);) {
      if (s.rfind("::mv::b", 0) == 0) komut_sil(s.substr(0, s.find(' ')));
    }
  }
  cagir({"bind", etiket, dizi, ekle ? "+" + satir : satir});
  return BagId{etiket, dizi, ad};
}

void Yorumlayici::bag_sok(const BagId& bag) {
  if (bag.bos()) return;
  bool var = true;
  if (!bag.etiket.empty() && bag.etiket[0] == '.') var = cagir({"winfo", "exists", bag.etiket}).mantiksal();
  if (var) {
    std::istringstream eski(cagir({"bind", bag.etiket, bag.dizi}).metin());
    std::string yeni;
    const std::string bas = bag.komut + " ";
    for (std::string s; std::getline(eski, s);) {
      if (s.rfind(bas, 0) == 0 || s.empty()) continue;
      if (!yeni.empty()) yeni += '\n';
      yeni += s;
    }
    cagir({"bind", bag.etiket, bag.dizi, yeni});
  }
  komut_sil(bag.komut);
}

Zamanlayici Yorumlayici::zamanla(Obj ne_zaman, Geri fn, const std::string& sahip) {
  std::string ad = komut_olustur(tek_sefer([this, kusak = zamanlayici_kusagi_, f = std::move(fn)] {
                                   if (kusak == zamanlayici_kusagi_) f();
                                 }),
                                 sahip, "z", false, true);
  std::string id = cagir({"after", ne_zaman, ad}).metin();
  // Sahibin <Destroy>'u komutu, komutun silinişi de zamanlayıcıyı götürür.
  Tcl_CmdInfo bilgi;
  if (Tcl_GetCommandInfo(interp_, ad.c_str(), &bilgi)) static_cast<KomutVerisi*>(bilgi.objClientData)->after_id = id;
  return Zamanlayici{id, ad};
}

Zamanlayici Yorumlayici::after(int ms, Geri fn, const std::string& sahip) {
  return zamanla(Obj(ms), std::move(fn), sahip);
}

Zamanlayici Yorumlayici::after_idle(Geri fn, const std::string& sahip) {
  return zamanla(Obj("idle"), std::move(fn), sahip);
}

void Yorumlayici::after_iptal(Zamanlayici& z) {
  if (z.bos()) return;
  komut_sil(z.komut);  // çalışmamışsa silinişi zamanlayıcıyı da iptal eder
  z = Zamanlayici{};
}

// Olay kaynağı (ana iş parçacığında): bekleyen iş varsa döngü beklemez; her iş, gönderildiği sırayla
// kuyruğun sonuna bir olay olur.
void Yorumlayici::is_kaynagi_kur(ClientData cd, int) {
  auto* o = static_cast<OrtakDurum*>(cd);
  std::lock_guard kilit(o->m);
  if (o->bekleyen.empty()) return;
  Tcl_Time hemen{0, 0};
  Tcl_SetMaxBlockTime(&hemen);
}

void Yorumlayici::is_kaynagi_denetle(ClientData cd, int) {
  auto* o = static_cast<OrtakDurum*>(cd);
  std::deque<std::function<void()>> gelen;
  std::shared_ptr<OrtakDurum> ortak;
  {
    std::lock_guard kilit(o->m);
    if (o->bekleyen.empty() || !o->y) return;
    gelen.swap(o->bekleyen);
    ortak = o->y->ortak_;
  }
  for (auto& fn : gelen) {
    auto* e = reinterpret_cast<IsOlayi*>(ckalloc(sizeof(IsOlayi)));
    e->ev.proc = &is_olayi;
    e->ev.nextPtr = nullptr;
    e->fn = new std::function<void()>(std::move(fn));
    e->ortak = new std::shared_ptr<void>(ortak);
    Tcl_QueueEvent(&e->ev, TCL_QUEUE_TAIL);
  }
}

int Yorumlayici::is_olayi(Tcl_Event* ev, int bayraklar) {
  // Sıfır gecikmeli zamanlayıcı gibi: yalnızca zamanlayıcıların da işlendiği turda çalışır
  // ("update idletasks" içinde değil).
  if (!(bayraklar & TCL_TIMER_EVENTS)) return 0;
  auto* o = reinterpret_cast<IsOlayi*>(ev);
  auto ortak = std::static_pointer_cast<OrtakDurum>(*o->ortak);
  Yorumlayici* y = nullptr;
  {
    std::lock_guard kilit(ortak->m);
    if (ortak->canli) y = ortak->y;
  }
  if (y) y->koru(*o->fn);
  delete o->fn;
  delete o->ortak;
  {
    std::lock_guard kilit(ortak->m);
    y = ortak->canli ? ortak->y : nullptr;  // iş yorumlayıcıyı kapatmış olabilir
  }
  if (y) y->bellek_toparla();
  return 1;
}

// Arka plandan gelen sonuçlar (ve bıraktıkları geçici satırlar) çoğu kez büyük okumalardır: yarım
// saniye sonra, arka arkaya gelenler için bir kez, boş sayfalar geri verilir.
namespace {
std::atomic<void (*)()> birakici{nullptr};
}  // namespace

void Yorumlayici::bellek_birakici(void (*birak)()) { birakici = birak; }

void Yorumlayici::bellek_toparla() {
  if (toparlama_ || !birakici.load()) return;
  toparlama_ = Tcl_CreateTimerHandler(
      500,
      [](ClientData cd) {
        static_cast<Yorumlayici*>(cd)->toparlama_ = nullptr;
        if (auto birak = birakici.load()) birak();
      },
      this);
}


void Yorumlayici::Gonderici::operator()(std::function<void()> fn) const {
  if (!ortak_) return;
  std::lock_guard kilit(ortak_->m);
  if (!ortak_->canli) return;
  ortak_->bekleyen.push_back(std::move(fn));
  Tcl_ThreadAlert(ortak_->ana);
}

void Yorumlayici::pencere_bekle(const std::string& yol) { cagir({"tkwait", "window", yol}); }

void Yorumlayici::dongu() {
  while (Tk_GetNumMainWindows() > 0) Tcl_DoOneEvent(0);
}

bool Yorumlayici::bir_olay(bool bekle) { return Tcl_DoOneEvent(bekle ? 0 : TCL_DONT_WAIT) != 0; }

namespace {
using OlaySuzgeci = std::function<Yorumlayici::OlayKarari(XEvent&)>;
Tk_RestrictAction suzgec_koprusu(ClientData cd, XEvent* ev) {
  switch ((*static_cast<const OlaySuzgeci*>(cd))(*ev)) {
    case Yorumlayici::OlayKarari::Isle:
      return TK_PROCESS_EVENT;
    case Yorumlayici::OlayKarari::At:
      return TK_DISCARD_EVENT;
    case Yorumlayici::OlayKarari::Ertele:
      break;
  }
  return TK_DEFER_EVENT;
}
}  // namespace

void Yorumlayici::suzerek_isle(const OlaySuzgeci& suz, int en_cok) {
  Tk_Window ana = Tk_MainWindow(interp_);
  if (!ana) return;
  // Sunucudan gelmiş ama henüz okunmamış olaylar da (açılan pencerenin Expose'u) kuyruğa girsin.
  XEventsQueued(Tk_Display(ana), QueuedAfterReading);
  ClientData eski_veri = nullptr;
  Tk_RestrictProc* eski = Tk_RestrictEvents(&suzgec_koprusu, const_cast<OlaySuzgeci*>(&suz), &eski_veri);
  for (int i = 0; i < en_cok && Tcl_DoOneEvent(TCL_WINDOW_EVENTS | TCL_IDLE_EVENTS | TCL_DONT_WAIT); ++i) {
  }
  Tk_RestrictEvents(eski, eski_veri, &eski_veri);
}

void Yorumlayici::olayi_ver(XEvent& ev) { Tk_HandleEvent(&ev); }

unsigned long Yorumlayici::atom(const char* ad) const {
  Tk_Window ana = Tk_MainWindow(interp_);
  return ana ? Tk_InternAtom(ana, ad) : 0;
}
void Yorumlayici::bosta_isleri() { cagir({"update", "idletasks"}); }
void Yorumlayici::guncelle() { cagir({"update"}); }

void Yorumlayici::sinyal_okundu(ClientData cd, int) {
  auto* y = static_cast<Yorumlayici*>(cd);
  unsigned char tampon[64];
  bool geldi = false;
  while (::read(sinyal_borusu[0], tampon, sizeof tampon) > 0) geldi = true;
  if (geldi && y->sinyal_fn_) y->koru(y->sinyal_fn_);
}

void Yorumlayici::sinyalde(std::initializer_list<int> sinyaller, Geri fn) {
  if (sinyal_borusu[0] < 0 && ::pipe2(sinyal_borusu, O_CLOEXEC | O_NONBLOCK) != 0) return;
  sinyal_fn_ = std::move(fn);
  Tcl_CreateFileHandler(sinyal_borusu[0], TCL_READABLE, &sinyal_okundu, this);
  struct sigaction sa{};
  sa.sa_handler = &sinyal_isleyici;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : sinyaller) sigaction(s, &sa, nullptr);
}

void Yorumlayici::hata_bildir(const std::string& ayrinti) noexcept {
  try {
    const std::string satir = "Yakalanmamış hata: " + ayrinti;
    if (hata_kancasi_) hata_kancasi_(satir);
  } catch (...) {
    std::fprintf(stderr, "Yakalanmamış hata: %s\n", ayrinti.c_str());
  }
}

void Yorumlayici::koru(const std::function<void()>& fn) noexcept {
  try {
    fn();
  } catch (const TclHatasi& e) {
    hata_bildir(e.ayrinti().empty() ? std::string(e.what()) : e.ayrinti());
  } catch (const std::exception& e) {
    hata_bildir(e.what());
  } catch (...) {
    hata_bildir("bilinmeyen istisna");
  }
}

}  // namespace morvadelin::tk
