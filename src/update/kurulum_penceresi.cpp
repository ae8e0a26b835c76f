/*
 * Runs the installation on a worker thread while the calling thread shows a waiting window, and
 * has a separate box for a program that could not reopen. Each window lives in an interpreter of
 * its own, created and destroyed within one call. Worker and window share only an exit code and an
 * atomic flag. Display exceptions are logged and swallowed, so they do not change the
 * installation's result.
 */
#include "update/kurulum_penceresi.h"

#include <atomic>
#include <thread>

#include "core/gunluk.h"
#include "tk/yorumlayici.h"
#include "ui/ileti_kutusu.h"

namespace morvadelin::update {

using tk::Obj;

namespace {

constexpr const char* ZEMIN = "#EEF2F7";
constexpr const char* YAZI = "#1F2A37";

// Kendi yorumlayıcısı: ana yorumlayıcının kök penceresi gitti, onda yeni pencere kurulamaz.
void pencere_kur(tk::Yorumlayici& y) {
  y.cagir({"wm", "title", ".", KURULUYOR_BASLIGI});
  y.cagir({"wm", "resizable", ".", 0, 0});
  y.cagir({".", "configure", "-bg", ZEMIN, "-padx", 28, "-pady", 22});
  // Kurulum yarıda kesilemez: pencerenin kapatma düğmesi bir şey yapmaz.
  y.cagir({"wm", "protocol", ".", "WM_DELETE_WINDOW", "list"});
  y.cagir({"label", ".yazi", "-text", KURULUYOR_METNI, "-bg", ZEMIN, "-fg", YAZI, "-font",
           Obj::liste({Obj("Noto Sans"), Obj(13), Obj("bold")})});
  y.cagir({"label", ".alt", "-text", "Kurulum bitince Morvadelin kendiliğinden yeniden açılacak.", "-bg", ZEMIN,
           "-fg", "#5B6675", "-font", Obj::liste({Obj("Noto Sans"), Obj(10)})});
  y.cagir({"pack", ".yazi", "-anchor", "w"});
  y.cagir({"pack", ".alt", "-anchor", "w", "-pady", Obj::liste({Obj(6), Obj(0)})});
  // Tk works out requested sizes when idle, so the pending layout must run before they are read. A
  // 400 pixel wide window on a 1920 pixel screen then gets x = 760.
  y.cagir({"update", "idletasks"});
  const auto g = y.cagir({"winfo", "reqwidth", "."}).tamsayi();
  const auto h = y.cagir({"winfo", "reqheight", "."}).tamsayi();
  const auto sw = y.cagir({"winfo", "screenwidth", "."}).tamsayi();
  const auto sh = y.cagir({"winfo", "screenheight", "."}).tamsayi();
  y.cagir({"wm", "geometry", ".", "+" + std::to_string((sw - g) / 2) + "+" + std::to_string((sh - h) / 2)});
}

}  // namespace

int kurulum_penceresiyle(const std::function<int()>& is) {
  std::atomic<bool> bitti{false};
  // A plain int is enough: the worker writes it before setting the flag, and it is read only after
  // join.
  int kod = -1;
  std::thread t([&] {
    kod = is();
    bitti = true;
  });
  try {
    tk::Yorumlayici y;
    pencere_kur(y);
    // Kurucunun bitişi yoklanır: iş parçacığı yorumlayıcıya dokunmaz.
    std::function<void()> yokla = [&] {
      if (!bitti) y.after(100, yokla);
    };
    // The repeating timer keeps events coming, so the loop rechecks the flag even when the user
    // does nothing.
    y.after(100, yokla);
    while (!bitti) y.bir_olay(true);
  } catch (const std::exception& e) {
    core::gunluk_yaz("guncelleme", "Kurulum penceresi acilamadi", e);
  }
  // Also reached when the window failed: the wait is then silent, and destroying an unjoined
  // thread would call std::terminate.
  t.join();
  return kod;
}

std::string yeniden_acilamadi_metni(bool kuruldu) {
  if (kuruldu)
    return "Güncelleme kuruldu, ama Morvadelin yeniden açılamadı.\n\nYeni sürüm kurulu; verileriniz olduğu gibi "
           "duruyor. Morvadelin'i uygulama menüsünden yeniden açın.";
  return "Morvadelin yeniden açılamadı.\n\nVerileriniz olduğu gibi duruyor. Morvadelin'i uygulama menüsünden "
         "yeniden açın.";
}

void yeniden_acilamadi_kutusu(bool kuruldu) {
  try {
    // Programın kendi kutusu: temanın renkleri, UTF-8 başlık; kök gizli, kutu ekranın ortasında.
    tk::Yorumlayici y(tk::Yorumlayici::Ayar{true});
    ui::ileti_kutusu_ac(y, {"Güncelleme", yeniden_acilamadi_metni(kuruldu), "warning", "ok", "."});
  } catch (const std::exception& e) {
    core::gunluk_yaz("guncelleme", "Yeniden acilamadi kutusu gosterilemedi", e);
  }
}

KurulumEkrani kurulum_ekrani() { return {kurulum_penceresiyle, yeniden_acilamadi_kutusu}; }

}  // namespace morvadelin::update
