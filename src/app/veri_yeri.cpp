#include "app/veri_yeri.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/metin.h"
#include "tk/degisken.h"
#include "ui/diyalog_iskeleti.h"

namespace morvadelin::app {

using ui::T;

std::string klasor_yolu_kirp(std::string_view yol) {
  std::string p = core::kirp(yol);
  while (!p.empty() && (p.back() == '\\' || p.back() == '/')) p.pop_back();
  return p;
}

VeriYeriKaydi veri_yeri_kaydet(VeriYeri secim, std::string_view yazilan, const VeriYeriHizmetleri& h) {
  std::string p;
  if (secim == VeriYeri::Ortak) {
    p = klasor_yolu_kirp(yazilan);
    if (p.empty()) return {false, "Klasör yolunu yazın."};
    const auto sonuc = h.klasor_dene(p);
    if (!sonuc.ok) return {false, sonuc.mesaj};
  }
  const bool yazildi = h.yerel_guncelle([&](core::Sozluk& s) {
    if (secim == VeriYeri::Ortak)
      s["ortak_klasor"] = p;
    else
      s.erase("ortak_klasor");
    s["veri_yeri_secildi"] = true;
  });
  // Yazılamayan seçim bir sonraki açılışta kaybolurdu; "ortak"ta program üstelik kapanırdı.
  if (!yazildi)
    return {false, "Seçim kaydedilemedi: " + h.ayar_dosyasi + " yazılamıyor. Klasöre yazma izni var mı?"};
  return {true, {}};
}

namespace {

struct VeriYeriDurumu {
  std::shared_ptr<ui::Pencere> win;
  tk::Degisken secim, yol_var;
  tk::Widget govde, klasor_kutu, durum;
  ui::KaydirmaliGovde kaydirma;
  std::optional<VeriYeri> cevap;
};

}  // namespace

std::optional<VeriYeri> veri_yeri_penceresi(const ui::AcilisOrtami& o, const VeriYeriHizmetleri& h) {
  auto& y = *o.y;
  auto d = std::make_shared<VeriYeriDurumu>();
  ui::IskeletAyari ayar;
  ayar.baslik = "Morvadelin — Kurulum";
  ayar.genislik = 560;
  ayar.yukseklik = 480;
  ayar.serit = "Hasta kayıtları nerede duracak?";
  ayar.kapat = [] {};
  auto iskelet = ui::DiyalogIskeleti::kur(o.acilis_penceresi(), ayar);
  d->win = iskelet.paylasim();
  const tk::Widget kart = d->win->widget();
  const tk::Widget alt = iskelet.alt();
  d->govde = iskelet.govde();
  d->kaydirma = iskelet.kaydirma();

  etiket(d->govde,
         "Eczanede birden fazla bilgisayar varsa hepsi AYNI kayıtları kullanmalı. Bunun için kayıtlar tek bir "
         "bilgisayarda durur, ötekiler ağ üzerinden ona bakar.",
         T::ZEMIN, T::YAZI2, T::f(9), 500)
      .pack({{"-anchor", "w"}, {"-pady", tk::Obj::liste({0, 14})}});

  d->secim = tk::Degisken(y, tk::Obj("bu"));
  d->yol_var = tk::Degisken(y, tk::Obj(""));
  d->secim.pencereye_bagla(kart);
  d->yol_var.pencereye_bagla(kart);

  auto secenek = [&](const char* deger, const char* baslik, const char* aciklama) {
    auto kutu = tk::Widget::olustur(y, "frame", d->govde,
                                    {{"-bg", tk::Obj(T::PANEL)},
                                     {"-highlightthickness", 1},
                                     {"-highlightbackground", tk::Obj(T::KENAR)},
                                     {"-highlightcolor", tk::Obj(T::KENAR)}});
    kutu.pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({0, 10})}});
    auto ic = tk::Widget::olustur(y, "frame", kutu, {{"-bg", tk::Obj(T::PANEL)}});
    ic.pack({{"-fill", "both"}, {"-padx", 12}, {"-pady", 10}});
    tk::Widget::olustur(y, "radiobutton", ic,
                        {{"-variable", tk::Obj(d->secim.ad())},
                         {"-value", tk::Obj(deger)},
                         {"-text", tk::Obj(baslik)},
                         {"-bg", tk::Obj(T::PANEL)},
                         {"-fg", tk::Obj(T::YAZI)},
                         {"-font", T::f(10, true).tcl(y)},
                         {"-activebackground", tk::Obj(T::PANEL)},
                         {"-anchor", "w"}})
        .pack({{"-anchor", "w"}});
    etiket(ic, aciklama, T::PANEL, T::YAZI2, T::f(9), 470).pack({{"-anchor", "w"}, {"-padx", 24}});
  };
  secenek("bu", "Bu bilgisayarda", "Tek bilgisayarla çalışıyorsanız ya da bu, ana bilgisayarsa bunu seçin.");
  secenek("ortak", "Başka bir bilgisayarda (ortak klasör)", "Kayıtlar ana bilgisayarda; bu bilgisayar ona bakacak.");

  d->klasor_kutu = tk::Widget::olustur(y, "frame", d->govde, {{"-bg", tk::Obj(T::ZEMIN)}});
  etiket(d->klasor_kutu, "Ana bilgisayardaki paylaşılan klasörün yolu:", T::ZEMIN, T::YAZI2, T::f(9), 500)
      .pack({{"-anchor", "w"}});
  T::giris(d->klasor_kutu, &d->yol_var).pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({2, 4})}});
  etiket(d->klasor_kutu,
         "Örnek:  //ECZANE-ANA/Morvadelin/veri\nBilgisayar adı çalışmazsa IP yazın: //192.168.1.20/Morvadelin/veri",
         T::ZEMIN, T::YAZI2, T::f(8), 500)
      .pack({{"-anchor", "w"}});
  etiket(d->klasor_kutu,
         "Buraya girilecek adresi ana bilgisayarda Ayarlar › Ortak Klasör altından alabilirsiniz.", T::ZEMIN, T::MAVI,
         T::f(8, true), 500)
      .pack({{"-anchor", "w"}, {"-pady", tk::Obj::liste({4, 0})}});

  d->durum = etiket(d->govde, "", T::ZEMIN, T::TEHLIKE, T::f(9), 500);
  d->durum.pack({{"-anchor", "w"}, {"-pady", tk::Obj::liste({8, 0})}});

  std::weak_ptr<VeriYeriDurumu> zayif = d;
  auto degisti = [zayif] {
    auto d = zayif.lock();
    if (!d || !d->govde.var_mi()) return;
    if (d->secim.metin() == "ortak")
      d->klasor_kutu.pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({4, 0})}});
    else
      tk::Widget(d->klasor_kutu.y(), d->klasor_kutu.yol()).pack_forget();
    d->durum.ayarla("-text", tk::Obj(""));
  };
  d->secim.izle(degisti);

  T::btn(alt, "Devam",
         [zayif, &h] {
           auto d = zayif.lock();
           if (!d) return;
           const VeriYeri secim = d->secim.metin() == "ortak" ? VeriYeri::Ortak : VeriYeri::Bu;
           const auto k = veri_yeri_kaydet(secim, d->yol_var.metin(), h);
           if (!k.ok) {
             d->durum.ayarla({{"-text", tk::Obj(k.mesaj)}, {"-fg", tk::Obj(T::TEHLIKE)}});
             d->kaydirma.goster(d->durum);
             return;
           }
           d->cevap = secim;
           d->win->destroy();
         },
         "birincil")
      .pack({{"-side", "right"}});
  degisti();

  const std::string yol = kart.yol();
  y.pencere_bekle(yol);
  if (o.kapaniyor()) return std::nullopt;
  return d->cevap;
}

}  // namespace morvadelin::app
