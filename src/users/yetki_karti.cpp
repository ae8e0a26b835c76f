// Yönetici izni kartı: personel yönetici işine uzanınca bir yöneticinin şifresini bir kez sorar.
// Giriş yapan kişi değişmez, izin hatırlanmaz.
#include <algorithm>
#include <memory>

#include "users/oturum.h"
#include "ui/pencere.h"
#include "users/yetki.h"
#include "core/gunluk.h"
#include "tk/degisken.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"
#include "ui/tus_kilidi.h"

namespace morvadelin::users {
namespace {

using tk::Obj;
using ui::T;

struct IzinKarti {
  std::shared_ptr<ui::Pencere> d;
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
  kart->d = h_.sayfalar.ic_pencere();
  auto& d = *kart->d;
  d.title("Yönetici izni");
  d.arka_plan(T::ZEMIN);
  d.resizable(false, false);
  d.ana_pencereye_bagla();

  const tk::Widget pencere = d.widget();
  T::baslik_serit(pencere, "YÖNETİCİ İZNİ");
  auto govde = tk::Widget::olustur(y, "frame", pencere, {{"-bg", Obj(T::ZEMIN)}});
  govde.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 20}, {"-pady", Obj::liste({4, 16})}});

  std::string ilk = "Bu işlemi yalnız yönetici yapabilir.";
  if (!kart->ad.empty()) ilk += "\n(" + kart->ad + ")";
  tk::Widget::olustur(y, "label", govde,
                      {{"-text", Obj(ilk)},
                       {"-bg", Obj(T::ZEMIN)},
                       {"-fg", Obj(T::YAZI)},
                       {"-font", T::f(10, true).tcl(y)},
                       {"-justify", "left"},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}});
  tk::Widget::olustur(y, "label", govde,
                      {{"-text", Obj("Devam etmek için yönetici şifresini girin.")},
                       {"-bg", Obj(T::ZEMIN)},
                       {"-fg", Obj(T::YAZI2)},
                       {"-font", T::f(9).tcl(y)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({2, 10})}});
  kart->sifre_var = tk::Degisken(y, "");
  auto giris = T::giris(govde, &kart->sifre_var, 0, T::f(12), {{"-show", Obj("•")}});
  giris.pack({{"-fill", "x"}, {"-ipady", 6}});
  kart->durum = tk::Widget::olustur(y, "label", govde,
                                    {{"-text", Obj("")},
                                     {"-bg", Obj(T::ZEMIN)},
                                     {"-fg", Obj(T::TEHLIKE)},
                                     {"-font", T::f(9, true).tcl(y)},
                                     {"-anchor", "w"}});
  kart->durum.pack({{"-fill", "x"}, {"-pady", Obj::liste({6, 0})}});
  auto satir = tk::Widget::olustur(y, "frame", govde, {{"-bg", Obj(T::ZEMIN)}});
  satir.pack({{"-fill", "x"}, {"-pady", Obj::liste({12, 0})}});

  std::weak_ptr<IzinKarti> zayif = kart;
  auto tamam = [zayif, &y] {
    auto k = zayif.lock();
    if (!k) return;
    // Denetim sürerken ve kart kapanıp iş açılana dek yazılanlar (şifre yeniden, Enter) kartın
    // arkasındaki sayfaya (tarama kutusuna) düşmesin: o arada basılan tuşlar atılır.
    auto kilit = ui::TusKilidi::kur(y);
    // Yazıldığı gibi (kırpılmadan); liste her denemede yeniden okunur.
    if (!yonetici_sifresi_dogru(k->sifre_var.metin())) {
      kilit->kaldir();
      k->sifre_var.ata("");
      k->durum.ayarla("-text", "❌ Şifre hatalı");
      return;
    }
    k->tamam = true;
    core::gunluk_yaz("yetki", "Yonetici sifresiyle izin: " + (k->ad.empty() ? std::string("islem") : k->ad));
    auto is_ = k->is_;
    k->d->kapat();
    y.after(0, [is_, kilit] {
      try {
        if (is_) is_();
      } catch (...) {
        kilit->ac();
        throw;
      }
      kilit->ac();
    });
  };
  T::btn(satir, "Vazgeç", [zayif] {
    if (auto k = zayif.lock()) k->d->kapat();
  }, "notr").pack({{"-side", "right"}});
  T::btn(satir, "Tamam", tamam, "birincil").pack({{"-side", "right"}, {"-padx", Obj::liste({0, 8})}});
  giris.bagla("<Return>", tk::Geri(tamam));

  // Onaysız her kapanış iptali bir kez, kart gittikten sonra çalıştırır.
  pencere.bagla("<Destroy>", tk::OlayGeri([kart, yol = pencere.yol(), &y](const tk::Olay& o) {
                  if (o.W == yol && !kart->tamam && kart->iptal) y.after(0, kart->iptal);
                  return tk::Sonuc::Devam;
                }));
  // 380 x 230; içerik bu bilgisayarın yazı tipleriyle sığmıyorsa düğmeler ezilmesin diye uzar.
  y.bosta_isleri();
  const int istenen = static_cast<int>(tk::Widget(y, pencere.yol()).winfo_reqheight());
  d.ortala(380, std::max(230, istenen));
  d.yakala();
  // Giriş kutusunun zamanlayıcısı: kart bu arada kapanırsa hiç çalışmaz.
  giris.after(50, [giris] { giris.focus_force(); });
}

}  // namespace morvadelin::users
