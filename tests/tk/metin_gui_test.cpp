// Tcl sınırından geçen metin. Tcl 8.6 içeride NUL'u C0 80, U+FFFF üstünü vekil çifti olarak tutar:
// Tk'ye giden her metin ve Tk'den okunan her metin UTF-8 olarak aynı kalmalı, Tk'nin kendi metin
// işlemleri de (string toupper, pano) çökmemeli.
#include <string>
#include <vector>

#include "destek/tk_taban.h"
#include "tk/degisken.h"

namespace morvadelin::tk::test {
namespace {

using TkTest = morvadelin::test::TkTaban;

using namespace std::string_literals;

struct Ornek {
  const char* ad;
  std::string metin;
  std::string buyuk;  // string toupper'ın vermesi gereken
};

const std::vector<Ornek>& ornekler() {
  static const std::vector<Ornek> o = {
      {"NUL", "a\0b"s, "A\0B"s},
      {"gülen yüz", "😀", "😀"},
      {"yeşil kalp", "💚", "💚"},
      {"onay ve VS16", "✅\uFE0F", "✅\uFE0F"},
      {"Türkçe harfler", "çğıöşüİ", "ÇĞIÖŞÜİ"},
      {"karışık", "a😀ç\0💚 İş"s, "A😀Ç\0💚 İŞ"s},
  };
  return o;
}

TEST_F(TkTest, MetinGirisKutusundanAyniDoner) {
  auto giris = Widget::olustur(*y, "entry", Widget::kok(*y));
  giris.pack();
  for (const auto& o : ornekler()) {
    SCOPED_TRACE(o.ad);
    giris.komut("delete", {0, "end"});
    giris.komut("insert", {0, o.metin});
    EXPECT_EQ(giris.komut("get").metin(), o.metin);
  }
  y->guncelle();  // çizim de çökmesin
  EXPECT_TRUE(hatalar.empty());
}

TEST_F(TkTest, MetinEtikettenAyniDoner) {
  auto etiket = Widget::olustur(*y, "ttk::label", Widget::kok(*y));
  etiket.pack();
  for (const auto& o : ornekler()) {
    SCOPED_TRACE(o.ad);
    etiket.ayarla("-text", Obj(o.metin));
    y->guncelle();
    EXPECT_EQ(etiket.al("-text").metin(), o.metin);
  }
}

TEST_F(TkTest, StringToupperCokmezBuyukHaliVerir) {
  for (const auto& o : ornekler()) {
    SCOPED_TRACE(o.ad);
    EXPECT_EQ(y->cagir({"string", "toupper", o.metin}).metin(), o.buyuk);
  }
}

TEST_F(TkTest, MetinPanodanAyniDoner) {
  for (const auto& o : ornekler()) {
    SCOPED_TRACE(o.ad);
    y->cagir({"clipboard", "clear"});
    y->cagir({"clipboard", "append", "--", o.metin});
    EXPECT_EQ(y->cagir({"clipboard", "get"}).metin(), o.metin);
  }
}

TEST_F(TkTest, MetinDegiskenGeriCagriVeHataIletisindenAyniDoner) {
  auto kok = Widget::kok(*y);
  Degisken d(*y);
  auto giris = Widget::olustur(*y, "entry", kok, {{"-textvariable", Obj(d.ad())}});
  std::string gelen;
  // %P Tk'nin kendi yerine koyduğu alan: yeni değer betiğe Tcl'in iç biçimiyle girer.
  const std::string dogrula = giris.komut_olustur([&](const std::vector<Obj>& a) {
    gelen = a.empty() ? std::string() : a[0].metin();
    return Obj(true);
  });
  giris.ayarla({{"-validate", Obj("key")}, {"-validatecommand", Obj(dogrula + " %P")}});
  const std::string yanki = y->komut_kaydet(KomutGeri([](const std::vector<Obj>& a) { return a.at(0); }));
  for (const auto& o : ornekler()) {
    SCOPED_TRACE(o.ad);
    d.ata(Obj(o.metin));
    EXPECT_EQ(giris.komut("get").metin(), o.metin);
    giris.komut("delete", {0, "end"});
    giris.komut("insert", {0, o.metin});
    EXPECT_EQ(gelen, o.metin);
    EXPECT_EQ(d.metin(), o.metin);
    EXPECT_EQ(y->cagir({yanki, o.metin}).metin(), o.metin);
    try {
      y->cagir({"error", o.metin});
      ADD_FAILURE() << "hata bekleniyordu";
    } catch (const TclHatasi& e) {
      EXPECT_EQ(e.ayrinti().substr(0, o.metin.size()), o.metin);
      EXPECT_EQ(std::string(e.what()), o.metin.substr(0, o.metin.find('\0')));  // what() C metni
    }
  }
  EXPECT_TRUE(hatalar.empty());
}

}  // namespace
}  // namespace morvadelin::tk::test
