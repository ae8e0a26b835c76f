// Programın girişi. Şimdilik Tk'yi başlatıp ana pencereyi gösterir; açılış adımları kendi
// denetleyicisiyle buraya bağlanacak.
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "tk/widget.h"
#include "tk/yorumlayici.h"

using namespace morvadelin;

int main() {
  try {
    tk::Yorumlayici y;
    auto kok = tk::Widget::kok(y);
    y.cagir({"wm", "title", ".", "Morvadelin"});
    y.cagir({"wm", "geometry", ".", "1100x700"});
    y.cagir({"wm", "minsize", ".", 800, 560});
    auto etiket = tk::Widget::olustur(y, "ttk::label", kok,
                                      {{"-text", tk::Obj("Morvadelin")}, {"-font", tk::Obj("TkHeadingFont")}});
    etiket.pack({{"-expand", tk::Obj(1)}});
    // Oturum kapanırken (SIGTERM, SIGHUP) program "Programı Kapat" gibi düzenli kapanır.
    y.sinyalde({SIGTERM, SIGHUP, SIGINT}, [&y] { y.cagir({"destroy", "."}); });
    y.dongu();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Morvadelin başlatılamadı: %s\n", e.what());
    std::fflush(stderr);
    _exit(1);
  }
  std::fflush(nullptr);
  // Arka plan iş parçacıkları kapanıştan sonra çalışmasın: süreç burada biter.
  _exit(0);
}
