#pragma once
// Tcl değişkeni (textvariable, -variable için) ve yazma izleri. İzler pencere yok olunca ya da
// son tutucu bırakınca kaldırılır; Tcl izleri en yeniden en eskiye doğru çalıştırır.
#include <memory>
#include <string>

#include "tk/tcl.h"
#include "tk/yorumlayici.h"

namespace morvadelin::tk {

class Widget;

class Degisken {
 public:
  Degisken() = default;
  explicit Degisken(Yorumlayici& y, Obj ilk = Obj());

  const std::string& ad() const;
  Obj al() const;
  std::string metin() const { return al().metin(); }
  void ata(Obj deger) const;

  // Her yazmada fn çalışır. Dönen kimlikle tek iz kaldırılır.
  int izle(Geri fn) const;
  void izleme_sil(int kimlik) const;
  size_t iz_sayisi() const;

  // Pencere yok olunca izler kaldırılır; değişken o zamana dek yaşar.
  void pencereye_bagla(const Widget& w) const;

  bool bos() const { return !ic_; }

 private:
  struct Ic;
  std::shared_ptr<Ic> ic_;
};

}  // namespace morvadelin::tk
