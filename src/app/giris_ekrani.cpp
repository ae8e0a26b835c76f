// Giriş kartının pencere öğeleri. Karar giris.h'de; burada yalnızca kurulum ve bağlar.
#include <map>
#include <memory>

#include "app/giris.h"
#include "app/gorunum.h"
#include "app/oturum.h"
#include "core/ayar.h"
#include "core/eczane.h"
#include "tk/degisken.h"
#include "tk/yorumlayici.h"

namespace morvadelin::app {
namespace {

using gorunum::Renk;

// Kartın durumu; geri çağrılar paylaşır, kart yok olunca bırakılır.
struct GirisKarti {
  // Not owned: the session must outlive the card, because giris() calls back into it.
  Oturum* oturum = nullptr;
  std::shared_ptr<Diyalog> d;
  bool degistir = false;
  tk::Degisken kadi_var, sifre_var, durum_var;
  // Links the option labels to users. giris_dene() needs it because in the chooser kadi_var holds
  // a label.
  std::map<std::string, std::string> esle;
  // Only one of kadi_giris and secim is filled in, depending on whether there are users to list.
  // The final focus call relies on the other staying invalid.
  tk::Widget govde, kadi_giris, sifre_giris, secim;

  // A failed attempt keeps the card open and the name in place, clearing only the password. On
  // success the session gets its user first, the name is remembered, the card closes, and
  // giris_sonrasi() runs last, so the follow-up starts with the user set and the card dismissed.
  void giris() {
    const auto k = giris_dene(kadi_var.metin(), sifre_var.metin(), esle);
    if (!k) {
      durum_var.ata(std::string(GIRIS_HATA));
      sifre_var.ata("");
      return;
    }
    oturum->kullaniciyi_ata(*k);
    son_kullaniciyi_hatirla(*k);
    d->kapat();
    oturum->giris_sonrasi(degistir);
  }
};

tk::Widget etiket(const tk::Widget& ust, const std::string& metin) {
  auto l = tk::Widget::olustur(ust.y(), "label", ust,
                               {{"-text", metin},
                                {"-background", Renk::ZEMIN},
                                {"-foreground", Renk::YAZI2},
                                {"-font", gorunum::f(ust.y(), 9, true)}});
  l.pack({{"-anchor", "w"}});
  return l;
}

}  // namespace

void Oturum::giris_ekrani(bool degistir) {
  auto& y = *y_;
  auto kart = std::make_shared<GirisKarti>();
  kart->oturum = this;
  kart->degistir = degistir;
  // The host may supply the window, for example an in-window card. Without a provider a toplevel
  // under the root is used, and the code below sees only the Diyalog interface.
  kart->d = k_.acilis_penceresi ? k_.acilis_penceresi() : AyriPencere::olustur(y, tk::Widget::kok(y));
  auto& d = *kart->d;
  d.baslik("Morvadelin — Giriş");
  d.arka_plan(Renk::ZEMIN);
  d.boyutlanmaz();
  // İlk girişte kart girişsiz kapatılamaz.
  if (!degistir) d.kapatma_istegi([] {});
  y.bosta_isleri();

  const int ekran_g = static_cast<int>(y.cagir({"winfo", "screenwidth", "."}).tamsayi());
  const int ekran_y = static_cast<int>(y.cagir({"winfo", "screenheight", "."}).tamsayi());
  // With no work area callback nullopt is passed, leaving the screen size as the only measure.
  d.geometri(giris_geometrisi(k_.calisma_alani ? k_.calisma_alani() : std::nullopt, ekran_g, ekran_y));
  d.yakala();
  d.odakla();

  const tk::Widget pencere = d.govde();
  auto bant = tk::Widget::olustur(y, "frame", pencere, {{"-background", Renk::NAVY}});
  bant.pack({{"-fill", "x"}});
  tk::Widget::olustur(y, "label", bant,
                      {{"-text", "Morvadelin"},
                       {"-background", Renk::NAVY},
                       {"-foreground", "#FFFFFF"},
                       {"-font", gorunum::f(y, 17, true)}})
      .pack({{"-pady", tk::Obj::liste({16, 2})}});
  std::string eczane = core::eczane_adi();
  if (eczane.empty()) eczane = " ";  // bant boyunu korusun
  tk::Widget::olustur(y, "label", bant,
                      {{"-text", eczane},
                       {"-background", Renk::NAVY},
                       {"-foreground", "#93A7C4"},
                       {"-font", gorunum::f(y, 9)}})
      .pack({{"-pady", tk::Obj::liste({0, 14})}});
  tk::Widget::olustur(y, "frame", pencere, {{"-background", Renk::MINT}, {"-height", 3}}).pack({{"-fill", "x"}});

  auto govde = tk::Widget::olustur(y, "frame", pencere, {{"-background", Renk::ZEMIN}});
  govde.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 32}, {"-pady", tk::Obj::liste({20, 0})}});
  kart->govde = govde;

  // Created before the widgets, since those refer to them by name through -textvariable.
  kart->kadi_var = tk::Degisken(y, "");
  kart->sifre_var = tk::Degisken(y, "");
  kart->durum_var = tk::Degisken(y, "");

  // Packs a caption and an entry below it, and returns the entry so that it can receive focus
  // later. It captures by reference, so it must not outlive this function.
  auto kutu = [&](const std::string& baslik, const tk::Degisken& var, bool gizli) {
    etiket(govde, baslik);
    auto e = gorunum::giris(govde, var, 12, gizli);
    e.pack({{"-fill", "x"}, {"-ipady", 6}, {"-pady", tk::Obj::liste({3, 12})}});
    return e;
  };

  const auto secenekler = giris_secenekleri(core::kullanicilar_yukle());
  kart->esle = giris_eslemesi(secenekler);
  // With no users to list, the name is typed freely; otherwise it is picked from a menu.
  if (secenekler.empty()) {
    kart->kadi_giris = kutu("Kullanıcı Adı", kart->kadi_var, false);
  } else {
    etiket(govde, "Kullanıcı");
    const core::Sozluk ayarlar = core::ayar_yukle();
    const auto it = ayarlar.find("son_kullanici");
    // A missing setting or one that is not text gives an empty name, so an odd value in the
    // settings does not stop the login card from opening.
    const std::string son = it != ayarlar.end() && it->is_string() ? it->get<std::string>() : std::string();
    // Assigned before the chooser is built, because secim() takes its first caption from the
    // variable and does not choose a default itself.
    kart->kadi_var.ata(varsayilan_etiket(secenekler, son));
    std::vector<std::string> etiketler;
    for (const auto& s : secenekler) etiketler.push_back(s.etiket);
    kart->secim = gorunum::secim(govde, kart->kadi_var, etiketler);
    kart->secim.pack({{"-fill", "x"}, {"-ipady", 4}, {"-pady", tk::Obj::liste({3, 12})}});
  }
  kart->sifre_giris = kutu("Şifre", kart->sifre_var, true);

  auto durum = tk::Widget::olustur(y, "label", govde,
                                   {{"-textvariable", kart->durum_var.ad()},
                                    {"-background", Renk::ZEMIN},
                                    {"-foreground", Renk::TEHLIKE},
                                    {"-font", gorunum::f(y, 9, true)},
                                    {"-wraplength", 300},
                                    {"-justify", "left"}});
  kart->durum_var.pencereye_bagla(durum);
  durum.pack({{"-anchor", "w"}});

  std::weak_ptr<GirisKarti> zayif = kart;
  gorunum::btn(govde, "Giriş", [kart] { kart->giris(); }, "birincil", 11)
      .pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({10, 0})}});
  // Offered only when switching users. It calls kapat() directly, so it does not pass through the
  // close request handler.
  if (degistir)
    gorunum::btn(govde, "Vazgeç", [zayif] {
      if (auto k = zayif.lock()) k->d->kapat();
    }).pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({8, 0})}});
  // The lock holds the card for the whole call, so giris() can still read its members after
  // d->kapat() has released the other references.
  d.tus_bagla("<Return>", [zayif] {
    if (auto k = zayif.lock()) k->giris();
  });

  // Kart, içerik yok olana dek yaşar.
  govde.temizlikte([kart]() mutable { kart.reset(); });
  // When the user comes from the chooser there is no name entry, so typing starts at the password.
  y.cagir({"focus", (kart->kadi_giris.gecerli() ? kart->kadi_giris : kart->sifre_giris).yol()});
}

}  // namespace morvadelin::app
