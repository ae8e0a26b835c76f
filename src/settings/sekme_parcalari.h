#pragma once
// Ayarlar sekmelerinin ortak küçük parçaları; her sekme kendi dosyasındadır (ayarlar_<sekme>.cpp).
#include "core/sayi.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/tema.h"

namespace morvadelin::settings {

// İşaret kutusunun değişkeni işaretli mi (okunamayan değer işaretsiz).
inline bool isaretli(const tk::Degisken& d) { return core::tamsayi_oku(d.metin()).value_or(0) != 0; }

// Gri kutu: bir piksellik kenarlı çerçeve.
inline tk::Widget gri_kutu(const tk::Widget& ust) {
  using ui::T;
  return tk::Widget::olustur(ust.y(), "frame", ust,
                             {{"-bg", tk::Obj(T::GRI)},
                              {"-highlightthickness", 1},
                              {"-highlightbackground", tk::Obj(T::KENAR)},
                              {"-highlightcolor", tk::Obj(T::KENAR)}});
}

}  // namespace morvadelin::settings
