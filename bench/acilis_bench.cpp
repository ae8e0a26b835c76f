// Açılış ve giriş, örnek veritabanının (yaklaşık 100.000 poşet) bir kopyasında, her ölçüm yeni bir
// süreçte (bu programın kendisi, main.cpp'nin kurduğu gibi):
// - soğuk açılış: sürecin başlatılmasından giriş kartının ilk çizimine; taban: çıplak C++ Tk (clam
//   teması, bir treeview, bir düğme) aynı ölçüyle, ilk çizimine.
// - giriş: giriş kartında Return'den menülü ana pencerenin çizimine; taban: aynı kaydın şifre
//   denetimi (kullanıcı listesinin okunması ve PBKDF2) yeni bir süreçte, programınki gibi ilk kez.
// Her turda önce taban, hemen ardından program ölçülür: paylaşılan makinenin hızı turdan tura
// değişir, taban ile ölçülen yan yana kalır. Tabanlar sayaçlarda (ms) yazılır. Açılışın 100 ms'lik
// ve girişin 50 ms'lik zamanlayıcıları da sayaçlardadır; süreler zamanlayıcılar dahildir.
// "Çizildi": bekleyen boşta işler bitti, sunucunun o ana dek ürettiği olaylar (pencere öne
// gelince açılan yerlerin Expose'ları) işlendi ve sunucu çizim isteklerini bitirdi. Ekran ister
// (DISPLAY).
// Örnek veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez üretilir.
// BM_Dis*: aynı iki yol süreç dışından, kullanıcının gördüğü gibi (dis_gozlemci.h): açılışta sürecin
// başlatılmasından kartın (tabanda pencerenin) alanındaki ilk boyamaya; girişte gerçek Return
// tuşundan ana pencerenin son boyamasına. İkisi ayrıştığında dışarıdaki ölçü geçerlidir.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tcl.h>
#include <tk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/morvadelin.h"
#include "core/arka_is.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/ayar_deposu.h"
#include "data/goc.h"
#include "platform/sistem.h"
#include "platform/x11.h"
#include "shell/menu_rozetleri.h"
#include "tasks/gorevler.h"
#include "tk/widget.h"
#include "ui/ekran.h"
#include "users/giris.h"
#include "users/kullanici.h"
#include "users/yasal.h"
#include "bellek_dokumu.h"
#include "cizim.h"
#include "dis_gozlemci.h"
#include "olculen_surec.h"
#include "gercek_giris.h"
#include "ornek_db.h"


namespace {

namespace fs = std::filesystem;
using namespace morvadelin;
using Saat = std::chrono::steady_clock;


long long simdi_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Saat::now().time_since_epoch()).count();
}

fs::path veri_klasoru() { return fs::temp_directory_path() / ("morvadelin_acilis_bench_" + std::to_string(::getpid())); }

void veri_kur(const fs::path& veri) {
  core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
  core::gunluk_yolu_ayarla(veri / "morvadelin.log");
  core::ortak_ayar_deposu_kur(std::make_shared<data::VeritabaniAyarDeposu>());
}

int hata(int kod, const char* neden) {
  std::fprintf(stderr, "ölçülen süreç: %s\n", neden);
  return kod;
}

// Pencere ve alanı ölçene: "pencere <id>", "alan <ad> x y g y".
void alan_bildir(Tcl_Interp* ip, const char* ad, const std::string& w) {
  const std::string betik = "list [winfo id .] [winfo rootx " + w + "] [winfo rooty " + w + "] [winfo width " + w +
                            "] [winfo height " + w + "]";
  if (Tcl_Eval(ip, betik.c_str()) != TCL_OK) return;
  unsigned long id = 0;
  int x = 0, yy = 0, g = 0, h = 0;
  if (std::sscanf(Tcl_GetStringResult(ip), "%li %d %d %d %d", &id, &x, &yy, &g, &h) != 5) return;
  std::printf("pencere %lu\nalan %s %d %d %d %d\n", id, ad, x, yy, g, h);
}

// Dışarıdan ölçülen süreç sonuna dek olayları işler (dışarıdaki yoklamaları yanıtlar); ölçen öldürür.
[[noreturn]] void olaylari_isle() {
  std::fflush(stdout);
  for (;;) Tcl_DoOneEvent(0);
}

// Menünün saati: saniyeyi (":07") gösteren etiketin çerçevesi, saat ve dakikayla ("saat" alanı). Her
// saniye yalnızca o boyanır.
void saati_bildir(Tcl_Interp* ip) {
  if (Tcl_Eval(ip,
               "proc saat_bul {w} {\n"
               "  if {[winfo class $w] eq \"Label\" && [winfo viewable $w] &&\n"
               "      [regexp {^:[0-9][0-9]$} [$w cget -text]]} { return [winfo parent $w] }\n"
               "  foreach c [winfo children $w] { set r [saat_bul $c]; if {$r ne {}} { return $r } }\n"
               "  return {}\n"
               "}\n"
               "saat_bul .") == TCL_OK) {
    const std::string saat = Tcl_GetStringResult(ip);
    if (!saat.empty()) alan_bildir(ip, "saat", saat);
  }
}

// Çocuk süreç: main.cpp'nin kurduğu uygulama; giriş kartı çizilince zamanı yazar. giris_de ise
// kartta şifreyi yazıp Return'e basar, ana pencere çizilince Return'den geçen süreyi de yazar.
// dis: kart çizilince kartın alanını bildirir ("tamam"); giris_de ise şifreyi yazar, kutuyu odaklar,
// "tamam" der ve Return'ü dışarıdan bekler; ana pencere çizilince "yuklendi". Sonra olayları işler.
int uygulama_sureci(const fs::path& veri, bool giris_de, bool dis = false) {
  veri_kur(veri);
  core::ayar_bekletmeyen_is_parcacigi(std::this_thread::get_id());
  tk::Yorumlayici y(tk::Yorumlayici::Ayar{true});
  ui::masaustu_kur(std::shared_ptr<platform::Masaustu>(platform::x11_masaustu()));
  app::Morvadelin uyg(y, nullptr);
  if (uyg.kur().sonuc != app::BaslangicSonucu::Hazir) return hata(2, "açılış hazır değil");
  const auto sinir = Saat::now() + std::chrono::seconds(60);
  // Kart yalnızca bekleyen olaylar bitince aranır: arama ölçülen yolu uzatmasın.
  std::string kutu;
  for (;;) {
    while (y.bir_olay(false)) {
    }
    if (!(kutu = bench::sifre_kutusu(y)).empty()) break;
    if (Saat::now() > sinir) return hata(3, "giriş kartı gelmedi");
    y.bir_olay(true);
  }
  bench::cizim_bitene_dek(y.ham());
  std::printf("kart %lld\n", simdi_ns());
  if (dis) {
    // Kart: şifre kutusunun ana pencerenin doğrudan çocuğu olan atası.
    std::string kart = kutu;
    for (std::string ust; (ust = y.cagir({"winfo", "parent", kart}).metin()) != "." && !ust.empty();) kart = ust;
    alan_bildir(y.ham(), "kart", kart);
    if (!giris_de) {
      std::printf("tamam\n");
      olaylari_isle();
    }
    bench::sifre_yaz(y, kutu);
    y.cagir({"focus", "-force", kutu});
    y.guncelle();
    alan_bildir(y.ham(), "ana", ".");
    std::printf("tamam\n");
    std::fflush(stdout);
    while (uyg.ana().ae_sayfa_simdi() != std::optional<std::string>("ana") ||
           !y.cagir({"winfo", "viewable", "."}).mantiksal()) {
      if (Saat::now() > sinir + std::chrono::minutes(5)) return hata(5, "ana pencere gelmedi");
      y.bir_olay(true);
    }
    bench::cizim_bitene_dek(y.ham());
    std::printf("yuklendi\n");
    // Menünün saati: ölçen, ana pencere çizildikten sonra onun kendi boyamalarını saymaz.
    saati_bildir(y.ham());
    olaylari_isle();
  }
  if (giris_de) {
    bench::sifre_yaz(y, kutu);
    const auto bas = Saat::now();
    bench::giris_tusu(y, kutu);
    while (uyg.ana().ae_sayfa_simdi() != std::optional<std::string>("ana") ||
           !y.cagir({"winfo", "viewable", "."}).mantiksal()) {
      if (Saat::now() > sinir) return hata(5, "ana pencere gelmedi");
      y.bir_olay(true);
    }
    bench::cizim_bitene_dek(y.ham());
    std::printf("giris %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(Saat::now() - bas).count()));
  }
  std::fflush(stdout);
  std::_Exit(0);
}

// Sayfaların ölçülen süreci: kartta şifre ve Return (ölçülmez), ana pencere çizilince ana pencerenin
// ve sol menünün her öğesinin yazısının alanını bildirir ("tamam"). "tema" gelince öndeki sayfanın
// görünen tema anahtarının alanını bildirir. Sonra olayları işler; ölçen öldürür.
// Sekme düğmesine basılınca kurulan bekçi: basıştan sonra başlayan arka işler (sekmenin okuması ve
// ardındaki işler) bitince bir kez "yuklendi" yazar. Satırların gelişi artık ekranda görünmeyebilir
// (ilk ekran aynı görünüm): dışarıdan yalnızca bellek ya da boyama beklemek okumanın ortasında bitiyordu.
struct YuklemeBekcisi {
  bool gordu = false;
  static void vur(ClientData cd) {
    auto& b = *static_cast<YuklemeBekcisi*>(cd);
    auto& sayac = core::ayrinti::arka_sayaci();
    std::size_t suren = 0;
    {
      std::lock_guard k(sayac.m);
      suren = sayac.suren;
    }
    if (suren > 0) b.gordu = true;
    if (b.gordu && suren == 0) {
      std::printf("yuklendi\n");
      std::fflush(stdout);
      return;
    }
    Tcl_CreateTimerHandler(5, vur, cd);
  }
};

int sayfalar_sureci(const fs::path& veri) {
  veri_kur(veri);
  core::ayar_bekletmeyen_is_parcacigi(std::this_thread::get_id());
  tk::Yorumlayici y(tk::Yorumlayici::Ayar{true});
  ui::masaustu_kur(std::shared_ptr<platform::Masaustu>(platform::x11_masaustu()));
  app::Morvadelin uyg(y, nullptr);
  if (uyg.kur().sonuc != app::BaslangicSonucu::Hazir) return hata(2, "açılış hazır değil");
  const auto sinir = Saat::now() + std::chrono::seconds(120);
  std::string kutu;
  while ((kutu = bench::sifre_kutusu(y)).empty()) {
    if (Saat::now() > sinir) return hata(3, "giriş kartı gelmedi");
    y.bir_olay(true);
  }
  bench::sifre_yaz(y, kutu);
  bench::giris_tusu(y, kutu);
  while (uyg.ana().ae_sayfa_simdi() != std::optional<std::string>("ana") ||
         !y.cagir({"winfo", "viewable", "."}).mantiksal()) {
    if (Saat::now() > sinir) return hata(5, "ana pencere gelmedi");
    y.bir_olay(true);
  }
  bench::cizim_bitene_dek(y.ham());
  alan_bildir(y.ham(), "ana", ".");
  for (const auto& [anahtar, oge] : uyg.ana().ae_btn()) alan_bildir(y.ham(), ("menu_" + anahtar).c_str(), oge.etiket.yol());
  saati_bildir(y.ham());
  // Tema anahtarı: "☾" ya da "☀" yazılı, görünen tuval.
  y.cagir({"eval",
           "proc tema_bul {w} {\n"
           "  if {[winfo class $w] eq \"Canvas\" && [winfo viewable $w]} {\n"
           "    foreach i [$w find all] {\n"
           "      if {[$w type $i] eq \"text\" && [$w itemcget $i -text] in {\u263E \u2600}} { return $w }\n"
           "    }\n"
           "  }\n"
           "  foreach c [winfo children $w] { set r [tema_bul $c]; if {$r ne {}} { return $r } }\n"
           "  return {}\n"
           "}"});
  // Yazısı verilen metinle başlayan, görünen düğme (askı sayfasının sekmeleri).
  y.cagir({"eval",
           "proc dugme_bul {w bas} {\n"
           "  if {[winfo class $w] eq \"Button\" && [winfo viewable $w] &&\n"
           "      [string first $bas [$w cget -text]] == 0} { return $w }\n"
           "  foreach c [winfo children $w] { set r [dugme_bul $c $bas]; if {$r ne {}} { return $r } }\n"
           "  return {}\n"
           "}"});
  static YuklemeBekcisi bekci;
  Tcl_CreateObjCommand(
      y.ham(), "yukleme_bekle",
      [](ClientData, Tcl_Interp*, int, Tcl_Obj* const*) {
        bekci.gordu = false;
        YuklemeBekcisi::vur(&bekci);
        return TCL_OK;
      },
      nullptr, nullptr);
  std::printf("tamam\n");
  std::fflush(stdout);
  static std::string tampon;
  static Tcl_Interp* ip = y.ham();
  static app::Morvadelin* program = &uyg;
  Tcl_CreateFileHandler(0, TCL_READABLE, [](ClientData, int) {
    char b[256];
    const ssize_t n = ::read(0, b, sizeof b);
    if (n <= 0) std::_Exit(0);
    tampon.append(b, static_cast<std::size_t>(n));
    for (std::size_t son; (son = tampon.find('\n')) != std::string::npos;) {
      const std::string satir = tampon.substr(0, son);
      tampon.erase(0, son + 1);
      if (satir == "tema" && Tcl_Eval(ip, "tema_bul .") == TCL_OK) {
        const std::string w = Tcl_GetStringResult(ip);
        if (!w.empty()) alan_bildir(ip, "tema", w);
      }
      // Günün hatırlatmaları, kimse kapatmazken: 10 ve 30 günlük askı listeleri, bir görev ve bir not.
      if (satir == "hatirlatmalar") {
        program->aski_hatirlatma_penceresi(10);
        program->aski_hatirlatma_penceresi(30);
        program->gorevler().gorev_hatirlat_popup(
            {{"id", data::Deger(std::int64_t{1})}, {"saat", data::Deger("09:00")}, {"baslik", data::Deger("Stok sayımı")}});
        tasks::NotHatirlatma n;
        n.id = 1;
        n.baslik = "Depo";
        n.icerik = "Eczane deposu aranacak.";
        n.hatirlat_zaman = "2026-12-29 09:00";
        program->gorevler().not_hatirlat_popup(n);
        // Programın kendi pencereleri: hatırlatmaların en kalabalığının Tk öğeleri ve sarmalayıcısı
        // (pencere yöneticisinin çerçevesi sayılmaz).
        Tcl_Eval(ip,
                 "update\n"
                 "proc say_ {w} { set n 1; foreach c [winfo children $w] { incr n [say_ $c] }; return $n }\n"
                 "set r 0\n"
                 "foreach t [winfo children .] {\n"
                 "  if {[winfo toplevel $t] ne $t} continue\n"
                 "  set b [wm title $t]\n"
                 "  if {[string match {*Hatırlat*} $b] || [string match {*Görev Zamanı*} $b]} {\n"
                 "    set r [expr {max($r, [say_ $t] + 1)}]\n"
                 "  }\n"
                 "}\n"
                 "set r");
        std::printf("hatirlatma_kendi_pencere %s\n", Tcl_GetStringResult(ip));
      }
      // "pencereler": X penceresi olan Tk öğeleri, ilk üç (MORVADELIN_PENCERE_DERINLIK) düzeyin yollarına (yolun ilk yazısıyla) ve
      // sınıflarına göre sayılmış, standart hataya: hangi sayfa ne kadar pencere tutuyor. Pencereyi
      // yaratmadan bakar (winfo id yaratırdı).
      if (satir == "pencereler") {
        Tcl_Eval(ip, "proc hepsi_ {w} { set r [list $w]; foreach c [winfo children $w] { lappend r {*}[hepsi_ $c] }; return $r }\n"
                     "hepsi_ .");
        Tcl_Obj* l = Tcl_GetObjResult(ip);
        Tcl_IncrRefCount(l);
        int n = 0;
        Tcl_Obj** ogeler = nullptr;
        Tcl_ListObjGetElements(ip, l, &n, &ogeler);
        std::map<std::string, int> toplam;
        const Tk_Window ana = Tk_MainWindow(ip);
        const char* dz = std::getenv("MORVADELIN_PENCERE_DERINLIK");
        const int derinlik = dz ? std::max(1, std::atoi(dz)) : 3;
        // MORVADELIN_PENCERE_LISTESI: pencereli bütün öğeler (sınıf ve yol) o dosyaya.
        const char* ld = std::getenv("MORVADELIN_PENCERE_LISTESI");
        std::FILE* liste = ld ? std::fopen(ld, "w") : nullptr;
        for (int i = 0; i < n; ++i) {
          const std::string yol = Tcl_GetString(ogeler[i]);
          const Tk_Window w = Tk_NameToWindow(ip, yol.c_str(), ana);
          if (!w || Tk_WindowId(w) == 0) continue;
          std::size_t k = 0;
          for (int d = 0; d < derinlik && k != std::string::npos; ++d) k = yol.find('.', k + 1);
          ++toplam[k == std::string::npos ? yol : yol.substr(0, k)];
          ++toplam["sinif " + std::string(Tk_Class(w))];
          if (liste) std::fprintf(liste, "%s %s\n", Tk_Class(w), yol.c_str());
        }
        if (liste) std::fclose(liste);
        Tcl_DecrRefCount(l);
        Tcl_Eval(ip, "proc yazi_ {w} { if {![catch {$w cget -text} t] && $t ne {}} { return $t }\n"
                     "  foreach c [winfo children $w] { set r [yazi_ $c]; if {$r ne {}} { return $r } }; return {} }");
        int hepsi = 0;
        for (const auto& [y, s] : toplam) {
          const bool sinif = y.rfind("sinif ", 0) == 0;
          if (!sinif) hepsi += s;
          if (s < 5) continue;
          if (!sinif) Tcl_Eval(ip, ("yazi_ " + y).c_str());
          std::fprintf(stderr, "pencere %5d %s  %.40s\n", s, y.c_str(), sinif ? "" : Tcl_GetStringResult(ip));
        }
        std::fprintf(stderr, "pencere %5d toplam\n", hepsi);
      }
      // Odaktaki öğe (ana sayfada tarama kutusu).
      if (satir == "odak" && Tcl_Eval(ip, "focus") == TCL_OK) {
        const std::string w = Tcl_GetStringResult(ip);
        if (!w.empty()) alan_bildir(ip, "odak", w);
      }
      // Menü rozetlerinin tuvalleri: nabızları (iki saniyede bir) sayfanın boyaması sayılmaz.
      if (satir == "rozetler")
        for (const auto& [anahtar, r] : program->ana().ae_rozetler())
          if (r && r->tuval().winfo_exists()) alan_bildir(ip, ("rozet_" + anahtar).c_str(), r->tuval().yol());
      // "bellek AD": yığının durumu (KB): kullanılan, alanlardaki boş ve ayrı eşlenen bloklar;
      // MORVADELIN_BELLEK_DOKUM var olan bir klasörse o anın dökümü de oraya (AD.*).
      if (satir.rfind("bellek ", 0) == 0) {
        const struct mallinfo2 mi = mallinfo2();
        std::printf("yigin_kullanilan_kb %zu\nyigin_bos_kb %zu\nyigin_esli_kb %zu\n", mi.uordblks / 1024,
                    mi.fordblks / 1024, mi.hblkhd / 1024);
        std::error_code ec;
        if (const char* d = std::getenv("MORVADELIN_BELLEK_DOKUM"); d && fs::is_directory(d, ec))
          bench::bellek_dokumu(satir.substr(7));
      }
      // "sekme YAZI": askı sayfasının o yazılı sekme düğmesi.
      if (satir.rfind("sekme ", 0) == 0) {
        Tcl_Obj* k = Tcl_NewListObj(0, nullptr);
        Tcl_ListObjAppendElement(ip, k, Tcl_NewStringObj("dugme_bul", -1));
        Tcl_ListObjAppendElement(ip, k, Tcl_NewStringObj(".", -1));
        Tcl_ListObjAppendElement(ip, k, Tcl_NewStringObj(satir.c_str() + 6, -1));
        Tcl_IncrRefCount(k);
        if (Tcl_EvalObjEx(ip, k, TCL_EVAL_DIRECT) == TCL_OK) {
          const std::string w = Tcl_GetStringResult(ip);
          if (!w.empty()) {
            alan_bildir(ip, "sekme", w);
            // Basışta (komut çalışmadan önce) bekçi kurulur.
            Tcl_Eval(ip, ("bind " + w + " <ButtonPress-1> {+yukleme_bekle}").c_str());
          }
        }
        Tcl_DecrRefCount(k);
      }
      std::printf("tamam\n");
      std::fflush(stdout);
    }
  }, nullptr);
  olaylari_isle();
}

// Taban: girişin şifre denetimi, kartın yaptığı gibi (kullanıcı listesi okunur, PBKDF2), bu sürecin
// ilk denetimi (program da kartta ilk kez denetler); süresini yazar.
int sifre_sureci(const fs::path& veri) {
  veri_kur(veri);
  const auto bas = Saat::now();
  const auto k = users::giris_dene(bench::kOlcumKullanici, bench::kOlcumSifre, {});
  const auto gecen = std::chrono::duration_cast<std::chrono::nanoseconds>(Saat::now() - bas).count();
  if (!k) return hata(2, "şifre doğrulanmadı");
  std::printf("sifre %lld\n", static_cast<long long>(gecen));
  std::fflush(stdout);
  std::_Exit(0);
}

// Taban: çıplak Tk, clam teması, bir treeview ve bir düğme; pencere çizilince zamanı yazar. dis:
// pencerenin alanını bildirir, sonra olayları işler.
int taban_sureci(bool dis = false) {
  Tcl_FindExecutable(nullptr);
  Tcl_Interp* ip = Tcl_CreateInterp();
  if (Tcl_Init(ip) != TCL_OK || Tk_Init(ip) != TCL_OK) return 2;
  const char* betik =
      "wm title . taban; wm geometry . 600x400+0+0\n"
      "ttk::style theme use clam\n"
      "ttk::treeview .t -columns {a b c}\n"
      "ttk::button .b -text Tamam\n"
      "pack .t -fill both -expand 1\n"
      "pack .b\n";
  if (Tcl_Eval(ip, betik) != TCL_OK) return 3;
  // Programınkiyle aynı ölçü: bekleyen olaylar bitince bakılır, sonra boşta işleri.
  const auto sinir = Saat::now() + std::chrono::seconds(60);
  for (;;) {
    while (Tcl_DoOneEvent(TCL_DONT_WAIT)) {
    }
    if (Tcl_Eval(ip, "winfo ismapped .") == TCL_OK && std::string(Tcl_GetStringResult(ip)) == "1") break;
    if (Saat::now() > sinir) return 4;
    Tcl_DoOneEvent(0);
  }
  bench::cizim_bitene_dek(ip);
  std::printf("kart %lld\n", simdi_ns());
  if (dis) {
    alan_bildir(ip, "kart", ".");
    std::printf("tamam\n");
    olaylari_isle();
  }
  std::fflush(stdout);
  std::_Exit(0);
}

// Kendini bir kipte başlatır; çıktısının satırlarını "ad değer" olarak verir.
struct Sonuc {
  long long baslangic = 0;
  std::optional<long long> kart, giris, sifre;
};
Sonuc surec(const std::vector<std::string>& arg) {
  static std::string kendisi = fs::read_symlink("/proc/self/exe").string();
  int boru[2];
  Sonuc s;
  if (::pipe(boru) != 0) return s;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, boru[1], 1);
  posix_spawn_file_actions_addclose(&fa, boru[0]);
  std::vector<std::string> kopya = arg;
  std::vector<char*> argv{kendisi.data()};
  for (auto& a : kopya) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  s.baslangic = simdi_ns();
  const int r = posix_spawn(&pid, kendisi.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(boru[1]);
  std::string cikti;
  char tampon[256];
  for (ssize_t n; r == 0 && (n = ::read(boru[0], tampon, sizeof tampon)) > 0;) cikti.append(tampon, static_cast<std::size_t>(n));
  ::close(boru[0]);
  if (r == 0) {
    int st = 0;
    ::waitpid(pid, &st, 0);
  }
  char ad[16];
  long long deger = 0;
  for (std::size_t i = 0; i < cikti.size();) {
    const std::size_t son = cikti.find('\n', i);
    const std::string satir = cikti.substr(i, son == std::string::npos ? std::string::npos : son - i);
    if (std::sscanf(satir.c_str(), "%15s %lld", ad, &deger) == 2) {
      if (std::string(ad) == "kart") s.kart = deger;
      if (std::string(ad) == "giris") s.giris = deger;
      if (std::string(ad) == "sifre") s.sifre = deger;
    }
    if (son == std::string::npos) break;
    i = son + 1;
  }
  return s;
}

// Ölçümlerin veri klasörü: örnek veritabanının kopyası, bir yönetici hesabıyla ve yasal onayı
// kayıtlı (çalışan bir eczane gibi: ilk ekran giriş kartı); bir kez açılıp göçleri uygulanmış (ilk
// açılışın göçü ölçüme girmesin).
const fs::path& ortam() {
  static const fs::path veri = [] {
    const fs::path v = veri_klasoru();
    fs::create_directories(v);
    fs::copy_file(bench::ornek_db(), v / "morvadelin.db", fs::copy_options::overwrite_existing);
    veri_kur(v);
    if (!bench::giris_verisi_kur()) std::fprintf(stderr, "yasal onay kaydedilemedi\n");
    surec({"--acilis", v.string()});  // ısınma: dosya önbelleği, yazı tipi önbelleği
    return v;
  }();
  return veri;
}

bool ekran_yok(benchmark::State& s) {
  if (std::getenv("DISPLAY")) return false;
  s.SkipWithError("DISPLAY yok");
  return true;
}

// Bir turun süreleri (ms): taban ve program.
struct Tur {
  double taban = 0, olculen = 0;
};
Tur ortalama(const std::vector<Tur>& turlar) {
  Tur o;
  for (const auto& t : turlar) {
    o.taban += t.taban;
    o.olculen += t.olculen;
  }
  const double n = static_cast<double>(std::max<std::size_t>(1, turlar.size()));
  return {o.taban / n, o.olculen / n};
}

void BM_SogukAcilis(benchmark::State& st) {
  if (ekran_yok(st)) return;
  const fs::path& veri = ortam();
  std::vector<Tur> turlar;
  for (auto _ : st) {
    const Sonuc t = surec({"--taban"});
    const Sonuc s = surec({"--acilis", veri.string()});
    if (!t.kart || !s.kart) {
      st.SkipWithError(!t.kart ? "taban penceresi çizilmedi" : "giriş kartı çizilmedi");
      return;
    }
    turlar.push_back({static_cast<double>(*t.kart - t.baslangic) / 1e6, static_cast<double>(*s.kart - s.baslangic) / 1e6});
    st.SetIterationTime(turlar.back().olculen / 1e3);
  }
  // Hedef: (süre − zamanlayıcı) / taban ≤ 1,15.
  const Tur o = ortalama(turlar);
  st.counters["taban_ms"] = o.taban;
  st.counters["zamanlayici_ms"] = 100;
  st.counters["oran"] = (o.olculen - 100) / std::max(1e-9, o.taban);
  st.SetLabel("süreç başlangıcı → giriş kartı çizildi (100 ms zamanlayıcı dahil); taban: çıplak Tk, clam, treeview, düğme");
}
BENCHMARK(BM_SogukAcilis)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Giris(benchmark::State& st) {
  if (ekran_yok(st)) return;
  const fs::path& veri = ortam();
  std::vector<Tur> turlar;
  for (auto _ : st) {
    const Sonuc t = surec({"--sifre", veri.string()});
    const Sonuc s = surec({"--giris", veri.string()});
    if (!t.sifre || !s.giris) {
      st.SkipWithError(!t.sifre ? "şifre doğrulanmadı" : "ana pencere çizilmedi");
      return;
    }
    turlar.push_back({static_cast<double>(*t.sifre) / 1e6, static_cast<double>(*s.giris) / 1e6});
    st.SetIterationTime(turlar.back().olculen / 1e3);
  }
  // Programın kendi işi: süre − (şifre denetimi + zamanlayıcı); hedef ≤ 50 ms.
  const Tur o = ortalama(turlar);
  st.counters["taban_ms"] = o.taban;
  st.counters["zamanlayici_ms"] = 50;
  st.counters["kendi_isi_ms"] = o.olculen - o.taban - 50;
  st.SetLabel("Return → ana pencere çizildi (50 ms zamanlayıcı dahil); taban: şifre denetimi (PBKDF2), yeni süreçte");
}
BENCHMARK(BM_Giris)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);


std::string kendisi() { return platform::calisan_program().string(); }

// Sürecin başlatılmasından bildirdiği "kart" alanının ilk boyamasına (ms); olmadıysa boş.
std::optional<double> ilk_boyama(const std::vector<std::string>& argv) {
  auto& g = bench::dis_gozlemci();
  // Önceki sürecin kapanan penceresinin boyamaları (altındaki kökün yeniden boyanması) ölçüme girmesin.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  g.sifirla();
  const auto bas = bench::DisGozlemci::Saat::now();
  bench::Cocuk c(argv);
  if (!c.bekle()) return std::nullopt;
  const auto alan = c.alan("kart");
  if (!alan) return std::nullopt;
  const auto ilk = g.ilk_boyama(bas, *alan);
  if (!ilk) return std::nullopt;
  return std::chrono::duration<double, std::milli>(*ilk - bas).count();
}

// Soğuk açılış dışarıdan: süreç başlatılır başlatılmaz (exec) kartın alanındaki ilk boyamaya; taban
// çıplak Tk'nin penceresi. Her turda önce taban, hemen ardından program.
void BM_DisSogukAcilis(benchmark::State& st) {
  if (bench::dis_olcum_yok(st)) return;
  const fs::path& veri = ortam();
  std::vector<Tur> turlar;
  for (auto _ : st) {
    const auto t = ilk_boyama({kendisi(), "--dis-taban"});
    const auto s = ilk_boyama({kendisi(), "--dis-acilis", veri.string()});
    if (!t || !s) return st.SkipWithError(!t ? "taban penceresi boyanmadı" : "giriş kartı boyanmadı");
    turlar.push_back({*t, *s});
    st.SetIterationTime(*s / 1e3);
  }
  const Tur o = ortalama(turlar);
  st.counters["taban_ms"] = o.taban;
  st.counters["zamanlayici_ms"] = 100;
  st.counters["oran"] = (o.olculen - 100) / std::max(1e-9, o.taban);
  st.SetLabel("exec → kartın ilk boyaması (dışarıdan, 100 ms zamanlayıcı dahil); taban: çıplak Tk'nin penceresi");
}
BENCHMARK(BM_DisSogukAcilis)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Sıralanmış değerlerin ortancası.
double ortanca(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Dışarıdan girişin tur sayısı: satır beş girişin ortalamasıdır; seyrek yavaş girişleri görmek için
// MORVADELIN_GIRIS_TUR ile daha çok tur.
int giris_tur_sayisi() {
  const char* e = std::getenv("MORVADELIN_GIRIS_TUR");
  const int n = e ? std::atoi(e) : 0;
  return n > 0 ? n : 5;
}

// Giriş dışarıdan: kartta gerçek Return'den ana pencerenin son boyamasına (program ana pencereyi
// çizdiğini söyledikten sonra da yatışana dek); taban şifre denetimi, yeni süreçte. Ortalamanın
// yanında her girişin kendi işinin (kendi tabanıyla) ortancası ve en büyüğü: tek yavaş giriş
// ortalamayı taşırır.
void BM_DisGiris(benchmark::State& st) {
  if (bench::dis_olcum_yok(st)) return;
  const fs::path& veri = ortam();
  auto& g = bench::dis_gozlemci();
  std::vector<Tur> turlar;
  double en_uzun = 0;
  for (auto _ : st) {
    const Sonuc t = surec({"--sifre", veri.string()});
    bench::Cocuk c({kendisi(), "--dis-giris", veri.string()});
    if (!t.sifre || !c.bekle() || !c.alan("ana")) return st.SkipWithError("şifre ya da kart gelmedi");
    g.hedef(c.pencere());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    g.sifirla();
    c.yuklendi_sifirla();
    const auto bas = g.tus(XK_Return);
    // Saatin vuruşu (ana pencere çizildikten sonra yalnızca saatin içindeki boyama) girişin işi değildir.
    const auto saatin_vurusu = [&](const bench::DisGozlemci::Boyama& b) {
      const auto yuklendi = c.yuklendi();
      const auto saat = c.alan("saat");
      return yuklendi && saat && b.an >= *yuklendi && saat->icerir(b.x, b.y, b.gen, b.yuk);
    };
    const auto y = g.yatisana_dek(bas, *c.alan("ana"), std::chrono::milliseconds(300), std::chrono::minutes(2),
                                  [&] { return c.yuklendi(); }, saatin_vurusu);
    g.hedef(0);
    if (std::getenv("MORVADELIN_DURAKLAMA_DOKUM")) {
      std::fprintf(stderr, "Return %lld µs, son boyama %.1f ms, taban %.1f ms, kendi işi %.1f ms\n",
                   static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(bas.time_since_epoch()).count()),
                   y.son_boyama_ms, static_cast<double>(*t.sifre) / 1e6,
                   y.son_boyama_ms - static_cast<double>(*t.sifre) / 1e6 - 50);
      g.uzun_duraklamalari_dok(bas);
    }
    // MORVADELIN_BOYAMA_DOKUM=1: Return'den sonraki boyamalar standart hataya (son boyamayı kimin yaptığı).
    if (std::getenv("MORVADELIN_BOYAMA_DOKUM") && c.alan("saat"))
      std::fprintf(stderr, "saat %dx%d+%d+%d\n", c.alan("saat")->gen, c.alan("saat")->yuk, c.alan("saat")->x, c.alan("saat")->y);
    if (std::getenv("MORVADELIN_BOYAMA_DOKUM"))
      for (const auto& b : g.boyamalar(bas))
        std::fprintf(stderr, "%.1f ms %dx%d+%d+%d\n", std::chrono::duration<double, std::milli>(b.an - bas).count(), b.gen,
                     b.yuk, b.x, b.y);
    if (!y.oldu) return st.SkipWithError("ana pencere yatışmadı");
    turlar.push_back({static_cast<double>(*t.sifre) / 1e6, y.son_boyama_ms});
    en_uzun = std::max(en_uzun, y.en_uzun_ms);
    st.SetIterationTime(y.son_boyama_ms / 1e3);
  }
  const Tur o = ortalama(turlar);
  st.counters["taban_ms"] = o.taban;
  st.counters["zamanlayici_ms"] = 50;
  st.counters["kendi_isi_ms"] = o.olculen - o.taban - 50;
  std::vector<double> kendi;
  for (const auto& t : turlar) kendi.push_back(t.olculen - t.taban - 50);
  st.counters["kendi_isi_ortanca_ms"] = ortanca(kendi);
  st.counters["kendi_isi_en_cok_ms"] = kendi.empty() ? 0 : *std::max_element(kendi.begin(), kendi.end());
  st.counters["duraklama_ms"] = en_uzun;
  st.SetLabel("gerçek Return → ana pencerenin son boyaması (dışarıdan, 50 ms zamanlayıcı dahil); taban: şifre denetimi");
}
BENCHMARK(BM_DisGiris)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(giris_tur_sayisi());

// Ekrandaki bütün pencereler, kök dahil: kendi bağlantısıyla, özyineli.
long pencere_say() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return -1;
  std::function<long(Window)> say = [&](Window w) {
    Window kok = 0, ust = 0, *cocuklar = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &kok, &ust, &cocuklar, &n)) return 1L;
    long t = 1;
    for (unsigned i = 0; i < n; ++i) t += say(cocuklar[i]);
    if (cocuklar) XFree(cocuklar);
    return t;
  };
  const long n = say(DefaultRootWindow(d));
  XCloseDisplay(d);
  return n;
}

// Her sayfada kendiliğinden boyananlar: rozetlerin nabzı (iki saniyede bir sekiz kare) ve menünün
// saati (her saniye). Açılışın ya da sekmenin son boyaması sayılmazlar; rozetler bildirilmezse boş.
std::function<bool(const bench::DisGozlemci::Boyama&)> kendiliginden_boyananlar(bench::Cocuk& c) {
  if (!c.komut("rozetler")) return {};
  std::vector<bench::Dikdortgen> alanlar;
  for (const auto& ad : c.alan_adlari())
    if (ad.rfind("rozet_", 0) == 0) alanlar.push_back(*c.alan(ad));
  if (const auto saat = c.alan("saat")) alanlar.push_back(*saat);
  return [alanlar](const bench::DisGozlemci::Boyama& b) {
    for (const auto& r : alanlar)
      if (r.icerir(b.x, b.y, b.gen, b.yuk)) return true;
    return false;
  };
}

// Turların sayaçlarından en kötüsü alınanlar: duraklamalar, bellek tepeleri, pencere sayıları.
bool en_kotu_sayac(std::string_view ad) {
  for (const std::string_view p : {"duraklama", "tepe", "pencere", "en_uzun", "en_cok"})
    if (ad.find(p) != std::string_view::npos) return true;
  return false;
}

// Sol menünün her öğesinin ilk açılışı dışarıdan, eczacının yaptığı gibi: öğenin yazısına gerçek tık,
// tıktan ana pencerenin son boyamasına ve en uzun duraklama (_NET_WM_PING); her açılıştan sonra
// programın VmRSS'i ve X pencereleri (programın açtıkları: ekrandakiler eksi programdan öncekiler).
// Menünün sırasıyla, "Ana Sayfa" en sonda (her sayfa açıldıktan sonra), arkada kalan sayfaların
// bırakma süresinden sonra bir kez daha RSS (durulunca); sonra askı sayfası öndeyken tema anahtarına
// gerçek tık; en sonda "Tümü" ve "Teslim Edilenler" sekmelerine (tık → son boyama, RSS ve tepesi).
// Tabanlar: girişten sonraki RSS ve pencereler.
void BM_DisSayfalar(benchmark::State& st) {
  if (bench::dis_olcum_yok(st)) return;
  const fs::path& veri = ortam();
  auto& g = bench::dis_gozlemci();
  // Her tur yeni bir süreç: ilk açılışlar her turda gerçekten ilk. Tek turun 40-80 ms'lik açılışı
  // ±20 ms oynuyordu, iki boyutun oranı gürültüydü; sayaçlar turların ortancası, duraklama, tepe ve
  // pencere sayıları en kötüsü.
  std::map<std::string, std::vector<double>> turlar;
  for (auto _ : st) {
    benchmark::UserCounters tur;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long bos = pencere_say();
    bench::Cocuk c({kendisi(), "--dis-sayfalar", veri.string()});
    if (!c.bekle() || !c.alan("ana")) return st.SkipWithError("ana pencere gelmedi");
    const auto ana = *c.alan("ana");
    std::this_thread::sleep_for(std::chrono::seconds(2));  // girişin ardından gelen okumalar
    tur["rss_giristen_sonra_mb"] = c.vmrss_mb();
    tur["pencere_giristen_sonra"] = static_cast<double>(pencere_say() - bos);
    // Günün hatırlatmaları açılır ve tur boyunca açık kalır: her sayfadan sonraki pencereler onları da sayar.
    {
      const long once = pencere_say();
      if (!c.komut("hatirlatmalar")) return st.SkipWithError("hatırlatmalar açılmadı");
      std::this_thread::sleep_for(std::chrono::seconds(2));
      tur["pencere_hatirlatmalar"] = static_cast<double>(pencere_say() - once);
      tur["hatirlatma_kendi_pencere_en_cok"] = static_cast<double>(c.sayi("hatirlatma_kendi_pencere").value_or(-1));
      tur["rss_hatirlatmalarla_mb"] = c.vmrss_mb();
    }
    // Açılacak öğeler menünün sırasıyla, "Ana Sayfa" en sonda.
    std::vector<std::string> ogeler;
    for (const auto& ad : c.alan_adlari())
      if (ad.rfind("menu_", 0) == 0 && ad != "menu_ana") ogeler.push_back(ad.substr(5));
    ogeler.push_back("ana");
    double en_uzun = 0, en_uzun_sure = 0;
    // Rozetlerin nabzı her sayfada sürer (iki saniyede bir sekiz kare): açılışın son boyaması sayılmaz.
    const auto rozetin = kendiliginden_boyananlar(c);
    if (!rozetin) return st.SkipWithError("rozetler bildirilmedi");
    auto tikla = [&](const bench::Dikdortgen& d) {
      const auto bas = bench::olcerek_tikla(g, c, d);
      const auto y = g.yatisana_dek(bas, ana, std::chrono::milliseconds(500), std::chrono::minutes(1), {}, rozetin);
      // MORVADELIN_DURAKLAMA_DOKUM=1: tıktan sonraki 15 ms'den uzun duraklamalar standart hataya.
      if (std::getenv("MORVADELIN_DURAKLAMA_DOKUM")) g.uzun_duraklamalari_dok(bas);
      // MORVADELIN_BOYAMA_DOKUM=1: tıktan sonraki boyamalar standart hataya (son boyamayı kimin yaptığı).
      if (std::getenv("MORVADELIN_BOYAMA_DOKUM"))
        for (const auto& b : g.boyamalar(bas))
          std::fprintf(stderr, "  %.1f ms %dx%d+%d+%d\n", std::chrono::duration<double, std::milli>(b.an - bas).count(),
                       b.gen, b.yuk, b.x, b.y);
      g.hedef(0);
      return y;
    };
    for (const auto& a : ogeler) {
      if (std::getenv("MORVADELIN_BOYAMA_DOKUM")) std::fprintf(stderr, "%s:\n", a.c_str());
      const auto y = tikla(*c.alan("menu_" + a));
      if (!y.oldu) std::fprintf(stderr, "yatışmadı: %s\n", a.c_str());
      tur[a + "_ms"] = y.son_boyama_ms;
      tur[a + "_duraklama_ms"] = y.en_uzun_ms;
      tur[a + "_rss_mb"] = c.vmrss_mb();
      // MORVADELIN_BELLEK_DOKUM ayarlıysa: her açılıştan sonra RSS'in anonim/dosya/paylaşılan bölümleri.
      if (std::getenv("MORVADELIN_BELLEK_DOKUM"))
        std::fprintf(stderr, "%-8s VmRSS %.1f  anon %.1f  dosya %.1f  paylaşılan %.1f  tepe %.1f MB\n", a.c_str(),
                     c.vmrss_mb(), c.durum("RssAnon"), c.durum("RssFile"), c.durum("RssShmem"), c.durum("VmHWM"));
      tur[a + "_pencere"] = static_cast<double>(pencere_say() - bos);
      if (a != "ana") {
        en_uzun = std::max(en_uzun, y.en_uzun_ms);
        en_uzun_sure = std::max(en_uzun_sure, y.son_boyama_ms);
      }
    }
    tur["acilis_en_uzun_duraklama_ms"] = en_uzun;
    tur["acilis_en_uzun_ms"] = en_uzun_sure;
    tur["rss_her_sayfadan_sonra_mb"] = c.vmrss_mb();
    // MORVADELIN_BELLEK_DOKUM=/yol: her sayfadan sonraki eşlemeler (smaps) o dosyaya.
    if (const char* d = std::getenv("MORVADELIN_BELLEK_DOKUM"); d && *d == '/')
      std::ofstream(d) << std::ifstream("/proc/" + std::to_string(c.pid()) + "/smaps").rdbuf();
    tur["rss_tepe_mb"] = c.durum("VmHWM");
    tur["pencere_her_sayfadan_sonra"] = static_cast<double>(pencere_say() - bos);
    // MORVADELIN_PENCERE_DOKUM=1: her sayfadan sonra programın pencereleri, yollarına göre.
    if (std::getenv("MORVADELIN_PENCERE_DOKUM")) c.komut("pencereler");
    // Durulunca: arkada kalan sayfaların bırakma dilimleri ve geri vermeleri bittikten sonra (6 sn), ana
    // sayfa önde, kullanıcı bir şey yapmazken.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    tur["rss_durulunca_mb"] = c.vmrss_mb();
    tur["rss_tepe_durulunca_mb"] = c.durum("VmHWM");
    // Tema geçişi askı sayfası öndeyken.
    tikla(*c.alan("menu_aski"));
    if (!c.komut("tema") || !c.alan("tema")) return st.SkipWithError("tema anahtarı bulunamadı");
    const auto t = tikla(*c.alan("tema"));
    tur["tema_ms"] = t.son_boyama_ms;
    tur["tema_duraklama_ms"] = t.en_uzun_ms;
    // Yığının kullanılanı ve boşu (KB → MB) bir sekmeden önce ve sonra: RSS'in ne kadarı yaşayan nesneler.
    const auto yigin = [&](const std::string& ad) {
      if (!c.komut("bellek " + ad)) return;
      for (const char* k : {"yigin_kullanilan", "yigin_bos", "yigin_esli"})
        tur[std::string(k) + "_" + ad + "_mb"] = static_cast<double>(c.sayi(std::string(k) + "_kb").value_or(0)) / 1024;
    };
    tur["rss_sekmelerden_once_mb"] = c.vmrss_mb();
    yigin("once");
    // Bütün sayfalar açıldıktan sonra, gerçek programda: "Tümü" ve "Teslim Edilenler" sekmesine gerçek
    // tık, pencerenin son boyamasına; yüklüyken VmRSS ve tepesi.
    const std::pair<const char*, const char*> sekmeler[] = {{"Tümü", "tumu"}, {"Teslim Edilenler", "teslim"}};
    for (const auto& [yazi, ad] : sekmeler) {
      if (!c.komut(std::string("sekme ") + yazi) || !c.alan("sekme")) return st.SkipWithError("sekme düğmesi bulunamadı");
      // Satırlar işçide okunur: ilk yatışma ilk ekrandır. Bellek durulana dek (satırlar geldi,
      // bırakmalar bitti) beklenir, son boyama tıktan beri bütün boyamalardan yeniden bulunur.
      const auto bas = bench::olcerek_tikla(g, c, *c.alan("sekme"), [&] { c.yuklendi_sifirla(); });
      const auto ilk = g.yatisana_dek(bas, ana, std::chrono::milliseconds(500), std::chrono::minutes(1), {}, rozetin);
      // Okuma ve ardındaki işler bitene dek (program "yuklendi" der); sonra bellek durulana dek.
      for (int i = 0; i < 3000 && !c.yuklendi(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (!c.yuklendi()) std::fprintf(stderr, "yüklenmedi: %s\n", ad);
      double onceki = c.vmrss_mb();
      for (int sabit = 0, i = 0; sabit < 10 && i < 600; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const double r = c.vmrss_mb();
        sabit = std::abs(r - onceki) < 0.2 ? sabit + 1 : 0;
        onceki = r;
      }
      const auto s = g.yatisana_dek(bas, ana, std::chrono::milliseconds(500), std::chrono::minutes(1),
                                    [&] { return c.yuklendi(); }, rozetin);
      g.hedef(0);
      // MORVADELIN_DURAKLAMA_DOKUM=1: tıktan sonraki 15 ms'den uzun duraklamalar (satırların geldiği anın yanında).
      if (std::getenv("MORVADELIN_DURAKLAMA_DOKUM")) {
        std::fprintf(stderr, "%s yüklendi %.1f ms\n", ad,
                     c.yuklendi() ? std::chrono::duration<double, std::milli>(*c.yuklendi() - bas).count() : -1.0);
        g.uzun_duraklamalari_dok(bas);
      }
      // MORVADELIN_BOYAMA_DOKUM=1: tıktan sonraki boyamalar standart hataya (son boyamayı kimin yaptığı).
      if (std::getenv("MORVADELIN_BOYAMA_DOKUM"))
        for (const auto& b : g.boyamalar(bas))
          std::fprintf(stderr, "%s %.1f ms %dx%d+%d+%d\n", ad, std::chrono::duration<double, std::milli>(b.an - bas).count(),
                       b.gen, b.yuk, b.x, b.y);
      tur[std::string("sekme_") + ad + "_yuklendi_ms"] =
          c.yuklendi() ? std::chrono::duration<double, std::milli>(*c.yuklendi() - bas).count() : -1;
      tur[std::string("sekme_") + ad + "_ilk_ms"] = ilk.son_boyama_ms;
      tur[std::string("sekme_") + ad + "_ms"] = s.son_boyama_ms;
      tur[std::string("sekme_") + ad + "_duraklama_ms"] = s.en_uzun_ms;
      tur[std::string("rss_") + ad + "_mb"] = c.vmrss_mb();
      tur[std::string("rss_tepe_") + ad + "_mb"] = c.durum("VmHWM");
      yigin(ad);
    }
    st.SetIterationTime(en_uzun_sure / 1e3);
    for (const auto& [ad, s] : tur) turlar[ad].push_back(s.value);
  }
  for (auto& [ad, v] : turlar) st.counters[ad] = en_kotu_sayac(ad) ? *std::max_element(v.begin(), v.end()) : ortanca(v);
  st.SetLabel("menü öğesine gerçek tık → ana pencerenin son boyaması (dışarıdan); RSS ve pencereler her açılıştan sonra");
}
BENCHMARK(BM_DisSayfalar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Tarama kutusu "Tümü"nün satırları okunurken, gerçek programda: askı sayfasında "Tümü"ye gerçek tık,
// hemen ardından "Ana Sayfa"ya tık ve tarama kutusuna gerçek tuşlarla aramalar (yazılır, sonucu
// beklenir, silinir) okuma ve ardındaki işler bitene dek; tıktan yatışmaya en uzun duraklama
// (_NET_WM_PING). Taban: aynı iki tık, aramasız (satırların gelişi ve sayfa geçişi tek başına).
// Her turda önce taban, sonra aramalı tur.
void BM_DisTaramaTumuSirasinda(benchmark::State& st) {
  if (bench::dis_olcum_yok(st)) return;
  const fs::path& veri = ortam();
  auto& g = bench::dis_gozlemci();
  bench::Cocuk c({kendisi(), "--dis-sayfalar", veri.string()});
  if (!c.bekle() || !c.alan("ana")) return st.SkipWithError("ana pencere gelmedi");
  const auto ana = *c.alan("ana");
  std::this_thread::sleep_for(std::chrono::seconds(2));  // girişin ardından gelen okumalar
  if (!c.komut("odak") || !c.alan("odak")) return st.SkipWithError("tarama kutusu odakta değil");
  const auto kutu = *c.alan("odak");
  const auto rozetin = kendiliginden_boyananlar(c);
  if (!rozetin) return st.SkipWithError("rozetler bildirilmedi");
  const auto tikla_yatis = [&](const bench::Dikdortgen& d) {
    const auto bas = bench::olcerek_tikla(g, c, d);
    g.yatisana_dek(bas, ana, std::chrono::milliseconds(500), std::chrono::minutes(1), {}, rozetin);
    g.hedef(0);
  };
  // Aranan metinler ve tuşları: ilaç adı ve barkodun başı.
  const std::vector<std::vector<KeySym>> aramalar = {{XK_p, XK_a, XK_r, XK_o, XK_l}, {XK_8, XK_6, XK_9, XK_0}};
  double en_uzun = 0, taban_en_uzun = 0, yuklendi = 0, arama = 0;
  int tur = 0;
  for (auto _ : st) {
    for (const bool aramali : {false, true}) {
      tikla_yatis(*c.alan("menu_aski"));
      // Her tur "Tümü"yü yeniden okusun: önce "Askıdakiler".
      if (!c.komut("sekme Askıdakiler") || !c.alan("sekme")) return st.SkipWithError("Askıdakiler sekmesi yok");
      tikla_yatis(*c.alan("sekme"));
      if (!c.komut("sekme Tümü") || !c.alan("sekme")) return st.SkipWithError("Tümü sekmesi yok");
      const auto bas = bench::olcerek_tikla(g, c, *c.alan("sekme"), [&] { c.yuklendi_sifirla(); });
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      const auto [ax, ay] = c.alan("menu_ana")->orta();
      g.tikla(ax, ay);
      int n = 0;
      if (aramali) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto [kx, ky] = kutu.orta();
        g.tikla(kx, ky);
        // Okuma bitene dek (en çok bir dakika) arama üstüne arama; en az bir tane.
        for (std::size_t i = 0; (n == 0 || !c.yuklendi()) && Saat::now() - bas < std::chrono::minutes(1); ++i, ++n) {
          const auto& tuslar = aramalar[i % aramalar.size()];
          for (const KeySym k : tuslar) {
            g.tus(k);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(350));  // duraklama, okuma, sonuç satırları
          for (std::size_t j = 0; j < tuslar.size(); ++j) {
            g.tus(XK_BackSpace);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
      }
      for (int i = 0; i < 3000 && !c.yuklendi(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const auto y = g.yatisana_dek(bas, ana, std::chrono::milliseconds(500), std::chrono::minutes(1),
                                    [&] { return c.yuklendi(); }, rozetin);
      if (std::getenv("MORVADELIN_DURAKLAMA_DOKUM")) {
        std::fprintf(stderr, "%s: yüklendi %.1f ms, %d arama\n", aramali ? "aramalı" : "taban",
                     c.yuklendi() ? std::chrono::duration<double, std::milli>(*c.yuklendi() - bas).count() : -1.0, n);
        g.uzun_duraklamalari_dok(bas);
      }
      g.hedef(0);
      if (!y.oldu || !c.yuklendi()) return st.SkipWithError("yatışmadı");
      if (aramali) {
        en_uzun = std::max(en_uzun, y.en_uzun_ms);
        yuklendi += std::chrono::duration<double, std::milli>(*c.yuklendi() - bas).count();
        arama += n;
        st.SetIterationTime(y.en_uzun_ms / 1e3);
      } else {
        taban_en_uzun = std::max(taban_en_uzun, y.en_uzun_ms);
      }
    }
    ++tur;
  }
  st.counters["duraklama_ms"] = en_uzun;
  st.counters["taban_duraklama_ms"] = taban_en_uzun;
  st.counters["yuklendi_ms"] = yuklendi / std::max(1, tur);
  st.counters["arama"] = arama / std::max(1, tur);
  st.SetLabel("\"Tümü\" okunurken ana sayfada tarama: en uzun duraklama (dışarıdan); taban aramasız");
}
BENCHMARK(BM_DisTaramaTumuSirasinda)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--dis-sayfalar") return sayfalar_sureci(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--dis-acilis") return uygulama_sureci(argv[2], false, true);
  if (argc == 3 && std::string(argv[1]) == "--dis-giris") return uygulama_sureci(argv[2], true, true);
  if (argc == 2 && std::string(argv[1]) == "--dis-taban") return taban_sureci(true);
  if (argc == 3 && std::string(argv[1]) == "--acilis") return uygulama_sureci(argv[2], false);
  if (argc == 3 && std::string(argv[1]) == "--giris") return uygulama_sureci(argv[2], true);
  if (argc == 2 && std::string(argv[1]) == "--taban") return taban_sureci();
  if (argc == 3 && std::string(argv[1]) == "--sifre") return sifre_sureci(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(veri_klasoru(), ec);
  std::_Exit(0);
}
