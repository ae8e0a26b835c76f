#include "shell/menu_rozetleri.h"

#include <cmath>
#include <exception>

#include "shell/ana_pencere.h"
#include "core/gunluk.h"
#include "core/sayi.h"
#include "tk/sessiz.h"
#include "ui/sekiller.h"
#include "ui/tema.h"

namespace morvadelin::shell {

int rozet_sayisi(std::optional<long long> n) {
  if (!n || *n <= 0) return 0;
  return *n > 1000000 ? 1000000 : static_cast<int>(*n);
}

std::string rozet_metni(int n) {
  if (n <= 0) return {};
  if (n >= 100) return "99+";
  return std::to_string(n);
}

RozetOlcu rozet_olcu(int metin_genisligi) {
  RozetOlcu o;
  o.H = ui::ol(20);
  o.w0 = std::max<double>(o.H, metin_genisligi + ui::ol(12));
  o.CW = static_cast<int>(o.w0 * 1.2) + 2;
  o.CH = static_cast<int>(o.H * 1.2) + 2;
  return o;
}

std::shared_ptr<Rozet> Rozet::olustur(AnaPencere& ap, const std::string& anahtar, const std::string& sayi_anahtar,
                                      const std::string& renk, const std::string& yazi_renk) {
  const MenuOgesi* oge = nullptr;
  for (const auto& [a, o] : ap.ae_btn())
    if (a == anahtar) oge = &o;
  if (!oge) throw std::out_of_range("menü öğesi yok: " + anahtar);
  auto& y = ap.y();
  std::shared_ptr<Rozet> r(new Rozet());
  r->ap_ = &ap;
  r->anahtar_ = anahtar;
  r->sayi_anahtar_ = sayi_anahtar;
  r->renk_ = renk.empty() ? AnaPencere::ROZET_RENK : renk;
  r->yazi_renk_ = yazi_renk.empty() ? AnaPencere::ROZET_YAZI : yazi_renk;
  r->satir_ = oge->satir;
  r->yazi_ = ui::YaziTanimi{"Segoe UI", ui::po(8), {"bold"}}.tcl(y);
  r->zemin_ = AnaPencere::AE_MENU_BG;
  const RozetOlcu o = rozet_olcu(0);
  r->cv_ = tk::Widget::olustur(y, "canvas", oge->satir,
                               {{"-highlightthickness", 0},
                                {"-bd", 0},
                                {"-cursor", "hand2"},
                                {"-bg", tk::Obj(r->zemin_)},
                                {"-height", o.CH},
                                {"-width", o.CW}});
  y.tut(r->cv_.yol(), "rozet", r);
  const tk::Widget etiket = oge->etiket;
  AnaPencere* app = &ap;
  r->cv_.bagla("<Button-1>", [&y, etiket] {
    etiket.yasiyorsa([&] { y.cagir({"event", "generate", etiket.yol(), "<Button-1>"}); });
  });
  r->cv_.bagla("<Enter>", [app, anahtar] { app->ae_boya(anahtar, true); });
  r->cv_.bagla("<Leave>", [app, anahtar] { app->ae_boya(anahtar); });
  return r;
}

bool Rozet::canli() const {
  try {
    return cv_.gecerli() && cv_.var_mi();
  } catch (...) {
    tk::sessiz_gecis_say();
    return false;
  }
}

void Rozet::ayarla(std::optional<long long> n) {
  const int v = rozet_sayisi(n);
  if (v == sayi_) return;
  sayi_ = v;
  cv_.yasiyorsa([&] {
    if (v > 0 && !yerlesik_) {
      cv_.pack({{"-side", "right"}, {"-padx", tk::Obj::liste({tk::Obj(4), tk::Obj(12)})}});
      yerlesik_ = true;
    } else if (v == 0 && yerlesik_) {
      cv_.pack_forget();
      yerlesik_ = false;
    }
  });
  ciz();
}

void Rozet::zemin_ver(const std::string& z) {
  if (z == zemin_) return;
  zemin_ = z;
  cv_.yasiyorsa([&] { cv_.ayarla("-bg", z); });
  ciz();
}

void Rozet::ciz() {
  auto& y = cv_.y();
  if (!cv_.yasiyorsa([&] { cv_.komut("delete", {"all"}); })) return;
  ++cizim_;
  if (sayi_ <= 0) return;
  cv_.yasiyorsa([&] {
    const std::string metin = rozet_metni(sayi_);
    const int mg = static_cast<int>(y.cagir({"font", "measure", yazi_, metin}).tamsayi());
    const RozetOlcu o = rozet_olcu(mg);
    if (cv_.al("-width").tamsayi() != o.CW) cv_.ayarla("-width", o.CW);
    const double k = olcek_;
    const double w = o.w0 * k, h = o.H * k;
    const double x1 = (o.CW - w) / 2, y1 = (o.CH - h) / 2;
    const std::string renk = renk_;
    const std::string anahtar = "rozet|" + renk + "|" + core::ondalik_yaz(k, 2) + "|" + core::ondalik_yaz(w, 1);
    auto foto = ui::yumusak_gorsel(y, anahtar, o.CW, o.CH, zemin_, [=](cairo_t* d, int s) {
      const double r = h * s / 2;
      const double ax = x1 * s, ay = y1 * s, bx = (x1 + w) * s - 1, by = (y1 + h) * s - 1;
      auto rgb = ui::renk_coz(renk);
      if (!rgb) return;
      cairo_set_source_rgb(d, rgb->r, rgb->g, rgb->b);
      cairo_new_path(d);
      cairo_arc(d, ax + r, ay + r, r, M_PI, 1.5 * M_PI);
      cairo_arc(d, bx - r, ay + r, r, 1.5 * M_PI, 2 * M_PI);
      cairo_arc(d, bx - r, by - r, r, 0, 0.5 * M_PI);
      cairo_arc(d, ax + r, by - r, r, 0.5 * M_PI, M_PI);
      cairo_close_path(d);
      cairo_fill(d);
    });
    if (foto) {
      auto id = y.cagir({cv_.yol(), "create", "image", 0, 0, "-anchor", "nw", "-image", foto->ad()});
      (void)id;
      y.tut(cv_.yol(), "rozet_gorsel", std::make_shared<tk::Foto>(*foto));
    } else {
      const tk::Obj r(renk_);
      y.cagir({cv_.yol(), "create", "oval", x1, y1, x1 + h, y1 + h, "-fill", r, "-outline", r});
      y.cagir({cv_.yol(), "create", "oval", x1 + w - h, y1, x1 + w, y1 + h, "-fill", r, "-outline", r});
      y.cagir({cv_.yol(), "create", "rectangle", x1 + h / 2, y1, x1 + w - h / 2, y1 + h, "-fill", r, "-outline", r});
    }
    y.cagir({cv_.yol(), "create", "text", o.CW / 2.0, o.CH / 2.0, "-text", metin, "-fill", yazi_renk_, "-font", yazi_});
  });
}

void Rozet::nabiz(std::size_t i) {
  if (!canli()) return;
  std::weak_ptr<Rozet> z = weak_from_this();
  if (sayi_ > 0 && i < NABIZ.size()) {
    olcek_ = NABIZ[i];
    ciz();
    cv_.after(50, [z, i] {
      if (auto r = z.lock()) r->nabiz(i + 1);
    });
  } else {
    olcek_ = 1.0;
    cv_.after(2000, [z] {
      if (auto r = z.lock()) r->nabiz(0);
    });
  }
}

void Rozet::tazeleme_dongusu() {
  std::weak_ptr<Rozet> z = weak_from_this();
  // Tuvalin zamanlayıcısı: rozet yok olunca döngü kendiliğinden biter.
  cv_.after(ap_->rozet_tazele_ms, [z] {
    auto r = z.lock();
    if (!r) return;
    // Sayım başarısız olsa da döngü kurulmaya devam eder.
    r->tazeleme_dongusu();
    try {
      r->ap_->ae_gorev_rozet_tazele();
    } catch (const std::exception& e) {
      core::hata_yaz("rozet", "Görev rozeti tazelenemedi", e);
    }
  });
}

// ---------------------------------------------------------------- AnaPencere

void AnaPencere::ae_gorev_rozet_kur(const std::string& anahtar, const std::string& sayi_anahtar,
                                    const std::string& renk, const std::string& yazi_renk) {
  auto r = Rozet::olustur(*this, anahtar, sayi_anahtar, renk, yazi_renk);
  rozetler_[anahtar] = r;
  r->nabiz(0);
  ae_gorev_rozet_tazele();
  r->tazeleme_dongusu();
}

void AnaPencere::ae_gorev_rozet_tazele() {
  // Giriş denetlenirken kurulan ekranın sayıları kişi belli olunca sayılır.
  if (veri_ertele_) return;
  try {
    std::vector<std::weak_ptr<Rozet>> canlilar;
    for (const auto& [_, r] : rozetler_)
      if (r && r->canli()) canlilar.push_back(r);
    if (canlilar.empty()) return;
    auto teslim = [canlilar](const ui::MenuSayilari& s) {
      try {
        for (const auto& z : canlilar) {
          auto r = z.lock();
          if (!r || !r->canli()) continue;
          const std::string& a = r->sayi_anahtar();
          long long n = 0;
          if (a == "aski") n = s.aski;
          else if (a == "siparis") n = s.siparis;
          else if (a == "gorevler") n = s.gorevler;
          else if (a == "notlar") n = s.notlar;
          r->ayarla(n);
        }
      } catch (const std::exception& e) {
        core::gunluk_yaz("gorev", "rozet tazelenemedi", e);
      }
    };
    if (menu_sayimi) {
      menu_sayimi(teslim);
      return;
    }
    if (!sayaci_) sayaci_ = std::make_unique<ui::MenuSayaci>(y_);
    ui::MenuSayimGirdisi g;
    g.yonetici = yonetici();
    g.aktif_personel = h_.oturum.aktif_personel();
    if (gorev_isaretleri_) g.gorev_yapildi = gorev_isaretleri_();
    sayaci_->say(std::move(g), teslim);
  } catch (const std::exception& e) {
    core::gunluk_yaz("gorev", "rozet tazelenemedi", e);
  } catch (...) {
    core::gunluk_yaz("gorev", "rozet tazelenemedi", core::hata_bilgisi(std::current_exception()));
  }
}

}  // namespace morvadelin::shell
