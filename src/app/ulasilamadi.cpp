#include "app/ulasilamadi.h"

#include <memory>

#include "core/zaman.h"
#include "ui/diyalog_iskeleti.h"

namespace morvadelin::app {

using ui::T;

std::string hala_ulasilamiyor_metni() {
  return "Hâlâ ulaşılamıyor (" + core::zaman_yaz(core::Zaman::simdi(), "%H:%M:%S") + ").";
}

namespace {

struct UlasilamadiKarti {
  std::shared_ptr<ui::Pencere> win;
  tk::Widget durum;
  bool tekrar = false;
};

// Kartı kurar; düğmelerin işlemleri sonradan bağlanır.
std::shared_ptr<UlasilamadiKarti> kart_kur(const ui::AcilisOrtami& o, const std::filesystem::path& ortak, bool tekrar,
                                           bool acilis, const std::string& neden, tk::Geri tekrar_fn,
                                           tk::Geri kapat_fn, tk::Geri kurulum_fn) {
  auto& y = *o.y;
  auto k = std::make_shared<UlasilamadiKarti>();
  ui::IskeletAyari ayar;
  ayar.baslik = "Morvadelin — Bağlantı";
  ayar.genislik = 520;
  ayar.yukseklik = 320;
  ayar.serit = "Ana bilgisayara ulaşılamıyor";
  ayar.kapat = kapat_fn;
  auto iskelet = ui::DiyalogIskeleti::kur(o.acilis_penceresi(), ayar);
  k->win = iskelet.paylasim();
  const tk::Widget alt = iskelet.alt();
  const tk::Widget govde = iskelet.govde();
  etiket(govde,
         "Kayıtların durduğu klasöre şu an ulaşılamıyor. Verileriniz silinmedi; bu bilgisayar onlara erişemiyor.",
         T::ZEMIN, T::YAZI, T::f(10), 470)
      .pack({{"-anchor", "w"}});
  etiket(govde, ortak.string(), T::ZEMIN, T::YAZI2, T::f(9), 470).pack({{"-anchor", "w"}, {"-pady", tk::Obj::liste({8, 0})}});
  // Kilitleri taşımayan bağda "klasörü Dosya Yöneticisi'nde açın" öğüdü yanlış yola (gvfs) götürür.
  etiket(govde,
         neden.empty() ? "Ana bilgisayarın açık olduğundan ve bu klasörün Dosya Yöneticisi'nde açıldığından emin "
                         "olup Tekrar Dene'ye basın."
                       : neden,
         T::ZEMIN, neden.empty() ? T::YAZI2 : T::YAZI, T::f(9), 470)
      .pack({{"-anchor", "w"}, {"-pady", tk::Obj::liste({8, 0})}});
  k->durum = etiket(govde, tekrar ? hala_ulasilamiyor_metni() : "", T::ZEMIN, T::TEHLIKE, T::f(9), 470);
  k->durum.pack({{"-anchor", "w"}, {"-pady", tk::Obj::liste({8, 0})}});

  auto dugmeler = tk::Widget::olustur(y, "frame", alt, {{"-bg", tk::Obj(T::ZEMIN)}});
  dugmeler.pack({{"-fill", "x"}});
  T::btn(dugmeler, "Tekrar Dene", std::move(tekrar_fn), "birincil").pack({{"-side", "right"}});
  T::btn(dugmeler, "Programı Kapat", kapat_fn).pack({{"-side", "right"}, {"-padx", tk::Obj::liste({0, 8})}});
  if (!acilis) T::btn(dugmeler, "Kuruluma Devam Et", std::move(kurulum_fn)).pack({{"-side", "left"}});
  return k;
}

}  // namespace

bool ulasilamiyor_ekrani_bekle(const ui::AcilisOrtami& o, const std::filesystem::path& ortak, bool tekrar,
                               const std::string& neden) {
  auto sonuc = std::make_shared<bool>(false);
  std::weak_ptr<ui::Pencere> zayif;
  auto kapat = [&zayif] {
    if (auto w = zayif.lock()) w->destroy();
  };
  auto k = kart_kur(
      o, ortak, tekrar, true, neden,
      [sonuc, &zayif] {
        *sonuc = true;
        if (auto w = zayif.lock()) w->destroy();
      },
      kapat, {});
  zayif = k->win;
  const std::string yol = k->win->yol();
  k.reset();
  o.y->pencere_bekle(yol);
  if (o.kapaniyor()) return false;
  return *sonuc;
}

void ulasilamiyor_ekrani(const ui::AcilisOrtami& o, const std::filesystem::path& ortak, UlasilamadiIslemleri islemler) {
  auto is = std::make_shared<UlasilamadiIslemleri>(std::move(islemler));
  auto zayif = std::make_shared<std::weak_ptr<UlasilamadiKarti>>();
  tk::Yorumlayici* y = o.y;
  auto k = kart_kur(
      o, ortak, false, false, {},
      [is, zayif, y] {
        auto k = zayif->lock();
        if (!k) return;
        k->durum.ayarla({{"-text", tk::Obj("Deneniyor…")}, {"-fg", tk::Obj(T::YAZI2)}});
        y->bosta_isleri();
        const std::string durum = is->dene();
        if (durum == "ulasilamadi") {
          k->durum.ayarla({{"-text", tk::Obj(hala_ulasilamiyor_metni())}, {"-fg", tk::Obj(T::TEHLIKE)}});
          return;
        }
        auto devam = is;
        k->win->destroy();
        devam->ilerle(durum);
      },
      [is] { is->kapat(); },
      [is, zayif, y] {
        auto k = zayif->lock();
        if (!k) return;
        k->durum.ayarla({{"-text", tk::Obj("Deneniyor…")}, {"-fg", tk::Obj(T::YAZI2)}});
        y->bosta_isleri();
        if (is->kurulum_acilabilir && !is->kurulum_acilabilir()) {
          k->durum.ayarla({{"-text", tk::Obj(hala_ulasilamiyor_metni())}, {"-fg", tk::Obj(T::TEHLIKE)}});
          return;
        }
        auto devam = is;
        k->win->destroy();
        devam->kuruluma_devam();
      });
  *zayif = k;
  // Kart yaşadıkça durumu da yaşar.
  k->win->widget().temizlikte([k]() mutable { k.reset(); });
}

}  // namespace morvadelin::app
