// Katalog kayıt formu: yeni ürün ya da seçili ürünün düzenlenmesi. Yazılamayan kayıtta form
// girilenlerle açık kalır; tabloda kayıtlı bir barkod (sayfanın listesinde olmasa da, başka
// terminalin eklediği de) sorulmadan üzerine yazılmaz; barkod değişimi tek işlemdir.
#include <memory>

#include "core/metin.h"
#include "core/sayi.h"
#include "hold/katalog_sayfasi.h"
#include "tk/yorumlayici.h"
#include "ui/okutma_reddi.h"
#include "ui/onay.h"
#include "ui/ipucu.h"
#include "ui/tema.h"

namespace morvadelin::hold {

namespace {

using tk::Obj;

struct KatalogFormu {
  std::shared_ptr<ui::Pencere> p;
  tk::Degisken barkod, ad, soguk;
  std::string eski;  // açıldığı barkod; boşsa yeni ürün
  data::Degerler okunan;  // açıldığı ad ve soğuk işareti: düzenleme ancak satır hâlâ böyleyse yazılır
};

std::string kayitli_sorusu(const std::string& barkod, const std::string& kayitli, const std::string& ad) {
  return "Bu barkod zaten kayıtlı:\n\nBarkod: " + barkod + "\nMevcut kayıt: " + kayitli + "\n\nAdı  \"" + ad +
         "\"  olarak değiştirmek istiyor musunuz?";
}

}  // namespace

void KatalogSayfasi::form_ac(const std::string& barkod, const std::string& ad, int soguk, const std::string& baslik) {
  auto& y = w_.y();
  auto f = std::make_shared<KatalogFormu>();
  f->p = h_.sayfalar.ic_pencere();
  f->eski = barkod;
  f->okunan = urun_izi(ad, soguk != 0);
  f->barkod = tk::Degisken(y, Obj(barkod));
  f->ad = tk::Degisken(y, Obj(ad));
  f->soguk = tk::Degisken(y, Obj(soguk ? 1 : 0));
  ui::Pencere& p = *f->p;
  const tk::Widget w = p.widget();
  const std::string zemin = ui::T::ZEMIN;
  w.ayarla("-bg", Obj(zemin));
  p.title(baslik);
  ui::ekran_orta(p, 420, 250);
  p.resizable(false, false);
  y.tut(w.yol(), "katalog_formu", f);
  // Dolu ürün adına okutulan kod yazılmaz; barkod alanı kodu alır.
  ui::okutmaya_kapat(w);

  auto govde = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(zemin)}});
  govde.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 18}, {"-pady", Obj::liste({16, 8})}});
  auto etiket = [&](const std::string& metin, int satir) {
    tk::Widget::olustur(y, "label", govde,
                        {{"-text", Obj(metin)},
                         {"-width", 12},
                         {"-anchor", "w"},
                         {"-bg", Obj(zemin)},
                         {"-fg", Obj(ui::T::YAZI2)},
                         {"-font", ui::yt("Segoe UI", 9).tcl(y)}})
        .grid({{"-row", satir}, {"-column", 0}, {"-sticky", "w"}, {"-pady", 4}});
  };
  etiket("Barkod:", 0);
  auto barkod_kutusu = ui::T::giris(govde, &f->barkod, 30, ui::yt("Segoe UI", 9));
  ui::kod_alani(barkod_kutusu);
  barkod_kutusu.grid({{"-row", 0}, {"-column", 1}, {"-sticky", "w"}, {"-pady", 4}, {"-ipady", 2}});
  etiket("Ürün Adı:", 1);
  ui::T::giris(govde, &f->ad, 34, ui::yt("Segoe UI", 9))
      .grid({{"-row", 1}, {"-column", 1}, {"-sticky", "w"}, {"-pady", 4}, {"-ipady", 2}});
  etiket("", 2);
  const std::string mavi = ui::T::SOGUK_MAVI;
  tk::Widget::olustur(y, "checkbutton", govde,
                      {{"-text", Obj("❄  Soğuk zincir ürünü (buzdolabı)")},
                       {"-variable", Obj(f->soguk.ad())},
                       {"-onvalue", 1},
                       {"-offvalue", 0},
                       {"-bg", Obj(zemin)},
                       {"-fg", Obj(mavi)},
                       {"-activebackground", Obj(zemin)},
                       {"-activeforeground", Obj(mavi)},
                       {"-highlightthickness", 0},
                       {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)}})
      .grid({{"-row", 2}, {"-column", 1}, {"-sticky", "w"}, {"-pady", Obj::liste({6, 2})}});
  tk::Widget::olustur(y, "label", govde,
                      {{"-text", Obj("İşaretlenirse askıya alırken poşet kendiliğinden ikiye bölünür\nve buzdolabı "
                                     "fişi ayrıca basılır.")},
                       {"-justify", "left"},
                       {"-anchor", "w"},
                       {"-bg", Obj(zemin)},
                       {"-fg", Obj(ui::T::IPUCU2)},
                       {"-font", ui::yt("Segoe UI", 8).tcl(y)}})
      .grid({{"-row", 3}, {"-column", 0}, {"-columnspan", 2}, {"-sticky", "w"}, {"-pady", Obj::liste({4, 0})}});

  auto alt = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(zemin)}});
  alt.pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 14})}});
  auto orta = tk::Widget::olustur(y, "frame", alt, {{"-bg", Obj(zemin)}});
  orta.pack();
  std::weak_ptr<KatalogSayfasi> zayif = weak_from_this();
  std::weak_ptr<KatalogFormu> zf = f;
  auto dugme = [&](const std::string& metin, const std::string& bg, bool kalin, tk::Geri komut) {
    auto b = ui::duz_dugme(orta, metin, bg, "white", kalin ? ui::yt("Segoe UI", 9, {"bold"}) : ui::yt("Segoe UI", 9),
                           14, 6, std::move(komut), 0.88);
    b.pack({{"-side", "left"}, {"-padx", 4}});
  };

  // Kaydet: girilenler ancak yazılınca bırakılır.
  dugme("💾  Kaydet", ui::T::LACIVERT_DUGME, true, [zayif, zf] {
    auto k = zayif.lock();
    auto f = zf.lock();
    if (!k || !f) return;
    const std::string ust = f->p->yol();
    auto kutu = [&](std::string baslik, std::string metin, std::string simge, std::string tur = "ok") {
      return ui::IletiKutusu{std::move(baslik), std::move(metin), std::move(simge), std::move(tur), ust};
    };
    const std::string barkod = core::kirp(f->barkod.metin());
    const std::string ad = core::kirp(f->ad.metin());
    if (barkod.empty() || ad.empty()) {
      k->h_.iletiler.goster(kutu("Eksik", "Barkod ve ürün adı zorunludur.", "warning"));
      return;
    }
    if (!core::ascii_rakamlar(barkod)) {
      k->h_.iletiler.goster(kutu(std::string(BARKOD_GECERSIZ), std::string(BARKOD_GECERSIZ_METNI), "warning"));
      return;
    }
    const bool soguk = core::tamsayi_oku(f->soguk.metin()).value_or(0) != 0;
    try {
      // Başka bir ürünün barkoduna yazılacaksa (yeni ürün ya da barkodu değişen düzenleme) önce sorulur;
      // tablonun kendisine bakılır: sayfanın listesi başka terminalin eklediğini bilmez.
      if (f->eski.empty() || f->eski != barkod) {
        if (auto kayitli = kayitli_urun_adi(barkod)) {
          if (k->h_.iletiler.goster(kutu("Barkod Zaten Kayıtlı", kayitli_sorusu(barkod, *kayitli, ad), "question",
                                         "yesno")) != "yes")
            return;
        }
      }
      const auto r = urun_yaz(*k->onbellek_, barkod, ad, soguk, f->eski, f->okunan);
      if (!r.yazildi()) {
        const bool silinmis = r.durum == data::KosulluSonuc::Durum::Silinmis;
        if (k->h_.iletiler.goster(kutu(std::string(data::DEGISTI_BASLIGI),
                                       data::degisti_metni(r, URUN_IZ_ADLARI, "kaydedilmedi", !silinmis), "warning",
                                       silinmis ? "ok" : "yesno")) == "yes" &&
            r.simdi && r.simdi->size() == 2) {
          // Güncel hâli forma: kullanıcı değişikliğini onun üstüne yeniden yapar.
          f->ad.ata(Obj((*r.simdi)[0].metin()));
          f->soguk.ata(Obj(static_cast<int>((*r.simdi)[1].tam())));
          f->okunan = *r.simdi;
        }
        return;
      }
    } catch (const std::exception& e) {
      k->h_.iletiler.goster(kutu("Kayıt Hatası", e.what(), "error"));
      return;
    }
    f->p->destroy();
    k->yenile(barkod);
  });
  // Yazılmış ürün sorulmadan atılmaz: İptal, Escape ve kapatma kutusu.
  dugme("İptal", ui::T::IPTAL_ZEMIN, false, ui::sorarak_vazgec(h_.iletiler, f->p, [zf] {
          if (auto f = zf.lock()) f->p->destroy();
        }));
  p.grab_set();
  barkod_kutusu.focus_set();
}

}  // namespace morvadelin::hold
