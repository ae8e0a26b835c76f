#include "platform/x11_hata.h"

#include <mutex>
#include <unordered_map>

namespace morvadelin::platform::x11 {
namespace {

struct Durum {
  int hata = 0;
};

// İşleyici, kilidi tutan iş parçacığında (kapat içindeki XCloseDisplay) da çağrılabilir.
std::recursive_mutex g_kilit;
std::unordered_map<Display*, Durum>& kayit() {
  static auto* k = new std::unordered_map<Display*, Durum>;  // süreç sonuna dek; yıkım sırası sorunu olmaz
  return *k;
}
XErrorHandler g_onceki = nullptr;
std::once_flag g_kuruldu;

int hata_isleyici(Display* d, XErrorEvent* e) {
  {
    std::lock_guard k(g_kilit);
    auto it = kayit().find(d);
    if (it != kayit().end()) {
      it->second.hata = e->error_code;
      return 0;
    }
  }
  return g_onceki ? g_onceki(d, e) : 0;
}

}  // namespace

void hata_kaydina_al(Display* d) {
  std::call_once(g_kuruldu, [] { g_onceki = XSetErrorHandler(hata_isleyici); });
  std::lock_guard k(g_kilit);
  kayit()[d] = {};
}

void kapat(Display* d) {
  std::lock_guard k(g_kilit);
  XCloseDisplay(d);
  kayit().erase(d);
}

bool hata_oldu(Display* d) {
  XSync(d, False);
  std::lock_guard k(g_kilit);
  auto it = kayit().find(d);
  if (it == kayit().end()) return false;
  const bool oldu = it->second.hata != 0;
  it->second.hata = 0;
  return oldu;
}

}  // namespace morvadelin::platform::x11
