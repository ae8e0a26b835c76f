#include "print/qr.h"

#include <qrencode.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>

namespace morvadelin::print {

GriGorsel qr_gorsel(std::string_view veri) {
  const std::string v(veri);
  struct Sil {
    void operator()(QRcode* q) const { QRcode_free(q); }
  };
  // Büyük/küçük harf korunur; kütüphane metni sayı, harf-rakam ve bayt kesimlerine kendisi böler.
  std::unique_ptr<QRcode, Sil> q(QRcode_encodeString(v.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
  if (!q) {
    if (errno == ERANGE) throw std::length_error("QR verisi çok uzun");
    throw std::runtime_error("QR kodu üretilemedi");
  }
  const int n = q->width;
  GriGorsel g(n + 2, n + 2);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (q->data[y * n + x] & 1) g.koy(x + 1, y + 1, 0);
  return g;
}

}  // namespace morvadelin::print
