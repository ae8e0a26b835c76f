#include "shell/sayfa_yer_tutucu.h"

#include "shell/ana_pencere.h"
#include "shell/sayfa_yoneticisi.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::shell {

std::string_view yer_tutucu_metni(std::string_view anahtar) {
  if (anahtar == "aski")
    return "Askıdaki poşetlerin listesi burada duracak: sekmeler, arama, süzgeçler, raf kartları ve teslim işlemleri.";
  if (anahtar == "siparis") return "Hazırlanan siparişlerin listesi burada duracak: düzenleme, askıya alma ve silme.";
  if (anahtar == "gorevler") return "Notlar ve görevler burada duracak: kartlar, süzgeçler, ayrıntı bölmesi ve çöp kutusu.";
  if (anahtar == "rehber") return "Hasta rehberi burada duracak: kayıtlar, transfer yolları, müşteri grupları ve kargo fişleri.";
  if (anahtar == "katalog") return "Ürün kataloğu burada duracak: barkod, ad ve soğuk zincir işareti.";
  if (anahtar == "yedek") return "Veritabanı yedekleri burada duracak: elle ve otomatik yedek, bütünlük denetimi ve geri yükleme.";
  if (anahtar == "ayarlar")
    return "Ayarlar burada duracak: personel, uyarılar, yerler, yazıcı, sürüm ve paylaşılan klasör sekmeleri.";
  return {};
}

void yer_tutucu_sayfa(AnaPencere& ap, const std::string& anahtar) {
  auto hazir = ap.ae_sayfa_hazir(anahtar);
  // Ayarlar, kurulduğu ayarlar değiştiyse yeniden kurulur.
  if (hazir && anahtar == "ayarlar") {
    const auto* b = ap.sayfa_bilgisi(anahtar);
    if (!b || b->imza != ayar_imzasi()) hazir.reset();
  }
  if (auto s = hazir) {
    s->lift();
    s->focus_force();
    return;
  }
  const KurucuSatiri* satir = kurucu_satiri(anahtar);
  const std::string baslik = satir ? std::string(satir->baslik) : anahtar;
  auto s = ap.ae_sayfa(anahtar, baslik, ui::T::ZEMIN);
  auto& y = s->y();
  const tk::Widget w = s->widget();
  auto serit = tk::Widget::olustur(y, "frame", w, {{"-bg", tk::Obj(ui::T::NAVY)}});
  serit.pack({{"-fill", "x"}});
  tk::Widget::olustur(y, "label", serit,
                      {{"-text", tk::Obj(baslik)},
                       {"-bg", tk::Obj(ui::T::NAVY)},
                       {"-fg", "#FFFFFF"},
                       {"-font", ui::T::f(14, true).tcl(y)}})
      .pack({{"-side", "left"}, {"-padx", 18}, {"-pady", 12}});
  // Sayfaların üst çubuğu (tema, yazıcı kısayolu, sürüm, yenile) bölüm gelmeden de başlıkta durur.
  auto cubuk = tk::Widget::olustur(y, "frame", w, {{"-bg", tk::Obj(ui::T::ZEMIN)}});
  cubuk.pack({{"-fill", "x"}, {"-padx", 18}, {"-pady", tk::Obj::liste({10, 0})}});
  std::weak_ptr<ui::Sayfa> zayif = s;
  ui::yenile_dugmesi(ap.ust_cubuk(), cubuk, [zayif] {
    if (auto k = zayif.lock(); k && k->yenile_fn) k->yenile_fn();
  }, ui::T::ZEMIN).pack({{"-side", "right"}});
  tk::Widget::olustur(y, "label", w,
                      {{"-text", tk::Obj(std::string(yer_tutucu_metni(anahtar)))},
                       {"-bg", tk::Obj(ui::T::ZEMIN)},
                       {"-fg", tk::Obj(ui::T::YAZI2)},
                       {"-wraplength", 520},
                       {"-justify", "center"},
                       {"-font", ui::T::f(11).tcl(y)}})
      .pack({{"-expand", 1}});
  if (anahtar == "aski" || anahtar == "siparis" || anahtar == "gorevler" || anahtar == "yedek") {
    // Bölüm gelince kendi verisini yükler; şimdilik yükleyecek bir şey yok.
    s->yenile_fn = [] {};
  }
  if (anahtar == "yedek")
    if (auto* b = ap.sayfa_bilgisi(anahtar)) b->her_gosteriste = true;
  if (anahtar == "ayarlar")
    if (auto* b = ap.sayfa_bilgisi(anahtar)) b->imza = ayar_imzasi();
}

}  // namespace morvadelin::shell
