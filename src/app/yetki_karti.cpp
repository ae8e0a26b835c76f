// Yönetici izni kartı: personel yönetici işine uzanınca bir yöneticinin şifresini bir kez sorar.
// Giriş yapan kişi değişmez, izin hatırlanmaz.
#include <memory>

#include "app/gorunum.h"
#include "app/oturum.h"
#include "app/yetki.h"
#include "core/gunluk.h"
#include "tk/degisken.h"
#include "tk/yorumlayici.h"

namespace morvadelin::app {
namespace {

using gorunum::Renk;

struct IzinKarti {
  std::shared_ptr<Diyalog> d;
  tk::Degisken sifre_var;
  tk::Widget durum;
  std::string ad;
  std::function<void()> is_, iptal;
  bool tamam = false;
};

}  // namespace

void Oturum::yonetici_onayi(std::function<void()> is_, std::string ad, std::function<void()> iptal) {
  if (yonetici_mi()) {
    is_();
    return;
  }
  auto& y = *y_;
  auto kart = std::make_shared<IzinKarti>();
  kart->ad = std::move(ad);
  kart->is_ = std::move(is_);
  kart->iptal = std::move(iptal);
  kart->d = k_.ic_pencere ? k_.ic_pencere() : AyriPencere::olustur(y, tk::Widget::kok(y));
  auto& d = *kart->d;
  d.baslik("Yönetici izni");
  d.arka_plan(Renk::ZEMIN);
  d.boyutlanmaz();

  const tk::Widget pencere = d.govde();
  gorunum::baslik_serit(pencere, "YÖNETİCİ İZNİ");
  auto govde = tk::Widget::olustur(y, "frame", pencere, {{"-background", Renk::ZEMIN}});
  govde.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 20}, {"-pady", tk::Obj::liste({4, 16})}});

  std::string ilk = "Bu işlemi yalnız yönetici yapabilir.";
  if (!kart->ad.empty()) ilk += "\n(" + kart->ad + ")";
  tk::Widget::olustur(y, "label", govde,
                      {{"-text", ilk},
                       {"-background", Renk::ZEMIN},
                       {"-foreground", Renk::YAZI},
                       {"-font", gorunum::f(y, 10, true)},
                       {"-justify", "left"},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}});
  tk::Widget::olustur(y, "label", govde,
                      {{"-text", "Devam etmek için yönetici şifresini girin."},
                       {"-background", Renk::ZEMIN},
                       {"-foreground", Renk::YAZI2},
                       {"-font", gorunum::f(y, 9)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({2, 10})}});
  kart->sifre_var = tk::Degisken(y, "");
  auto giris = gorunum::giris(govde, kart->sifre_var, 12, true);
  giris.pack({{"-fill", "x"}, {"-ipady", 6}});
  kart->durum = tk::Widget::olustur(y, "label", govde,
                                    {{"-text", ""},
                                     {"-background", Renk::ZEMIN},
                                     {"-foreground", Renk::TEHLIKE},
                                     {"-font", gorunum::f(y, 9, true)},
                                     {"-anchor", "w"}});
  kart->durum.pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({6, 0})}});
  auto satir = tk::Widget::olustur(y, "frame", govde, {{"-background", Renk::ZEMIN}});
  satir.pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({12, 0})}});

  std::weak_ptr<IzinKarti> zayif = kart;
  auto tamam = [zayif, &y] {
    auto k = zayif.lock();
    if (!k) return;
    // Yazıldığı gibi (kırpılmadan); liste her denemede yeniden okunur.
    if (!yonetici_sifresi_dogru(k->sifre_var.metin())) {
      k->sifre_var.ata("");
      k->durum.ayarla("-text", "❌ Şifre hatalı");
      return;
    }
    k->tamam = true;
    core::gunluk_yaz("yetki", "Yonetici sifresiyle izin: " + (k->ad.empty() ? std::string("islem") : k->ad));
    auto is_ = k->is_;
    k->d->kapat();
    y.after(0, [is_] {
      if (is_) is_();
    });
  };
  gorunum::btn(satir, "Vazgeç", [zayif] {
    if (auto k = zayif.lock()) k->d->kapat();
  }, "notr").pack({{"-side", "right"}});
  gorunum::btn(satir, "Tamam", tamam, "birincil").pack({{"-side", "right"}, {"-padx", tk::Obj::liste({0, 8})}});
  giris.bagla("<Return>", tk::Geri(tamam));

  // Onaysız her kapanış iptali bir kez, kart gittikten sonra çalıştırır.
  pencere.bagla("<Destroy>", tk::OlayGeri([kart, yol = pencere.yol(), &y](const tk::Olay& o) {
                  if (o.W == yol && !kart->tamam && kart->iptal) y.after(0, kart->iptal);
                  return tk::Sonuc::Devam;
                }));
  d.geometri("380x230");
  d.yakala();
  y.after(50, [zayif, yol = giris.yol(), &y] {
    if (!zayif.lock()) return;
    try {
      y.cagir({"focus", "-force", yol});
    } catch (const tk::TclHatasi&) {
    }
  });
}

}  // namespace morvadelin::app
