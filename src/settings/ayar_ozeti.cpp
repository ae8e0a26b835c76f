#include "settings/ayar_ozeti.h"

#include <algorithm>
#include <thread>

#include "core/arka_is.h"
#include "core/metin.h"
#include "core/surum.h"
#include "core/yollar.h"
#include "settings/sekme_kurallari.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"
#include "ui/ekran.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::settings {

using tk::Obj;
using ui::R;
using ui::yt;

namespace {

// Açık temanın zemini: koyu yazı (#1B2A41), gri etiket, kenar, düğme ve seçim renkleri bunun üstünde
// ayrı ayrı seçilsin diye beyaza yakın, sayfa zemininden (#EEF2F7) açık bir ton.
constexpr const char* ACIK_ZEMIN = "#F8FAFD";

std::string ayar_metni(const core::Sozluk& a, const char* anahtar) {
  const auto it = a.find(anahtar);
  if (it == a.end() || !it->is_string()) return {};
  return core::kirp(it->get<std::string>());
}

// Seçilebilir salt okunur metin: etiket gibi görünür, seçim ve Ctrl+C çalışır.
tk::Widget secilir(const std::shared_ptr<AyarOzeti::Acilis>& a, const tk::Widget& ust, const std::string& metin,
                   const ui::YaziTanimi& yazi, const std::string& renk) {
  auto& y = ust.y();
  const auto satirlar = core::bol(metin, "\n");
  std::size_t en_uzun = 0;
  for (const auto& s : satirlar) en_uzun = std::max(en_uzun, core::uzunluk(s));
  auto t = tk::Widget::olustur(y, "text", ust,
                               {{"-bg", Obj(a->BG)},
                                {"-fg", Obj(renk)},
                                {"-font", yazi.tcl(y)},
                                {"-bd", 0},
                                {"-highlightthickness", 0},
                                {"-relief", "flat"},
                                {"-wrap", "none"},
                                {"-height", static_cast<int>(std::max<std::size_t>(1, satirlar.size()))},
                                {"-width", static_cast<int>(en_uzun + 2)},
                                {"-cursor", "xterm"},
                                {"-selectbackground", Obj(ui::T::SECIM_MAVISI)},
                                {"-selectforeground", "white"},
                                {"-inactiveselectbackground", Obj(ui::T::SECIM_MAVISI)},
                                {"-insertwidth", 0},
                                {"-padx", 0},
                                {"-pady", 0}});
  t.komut("insert", {"1.0", Obj(metin)});
  t.ayarla("-state", "disabled");
  // Tıklama seçimi başlatır, odağı da verir: Ctrl+C seçimi buradan kopyalar.
  t.bagla("<ButtonPress-1>", [t](const tk::Olay&) {
    t.focus_set();
    return tk::Sonuc::Devam;
  });
  return t;
}

void satir(const std::shared_ptr<AyarOzeti::Acilis>& a, const std::string& bas, const std::string& deger) {
  auto& y = a->tablo.y();
  tk::Widget::olustur(y, "label", a->tablo,
                      {{"-text", Obj(bas)}, {"-bg", Obj(a->BG)}, {"-fg", Obj(a->FG2)}, {"-font", yt("Segoe UI", 9).tcl(y)}})
      .grid({{"-row", a->satir_no}, {"-column", 0}, {"-sticky", "w"}, {"-padx", Obj::liste({0, 16})}, {"-pady", 1}});
  secilir(a, a->tablo, deger, yt("Segoe UI", 9, {"bold"}), a->FG)
      .grid({{"-row", a->satir_no}, {"-column", 1}, {"-sticky", "w"}, {"-pady", 1}});
  a->kopya.push_back(bas + ": " + deger);
  ++a->satir_no;
}

}  // namespace

std::string AyarOzeti::kopya_metni(const std::vector<std::string>& satirlar) {
  std::string m;
  for (const auto& s : satirlar) {
    if (s.empty()) continue;
    m += (m.empty() ? "" : "\n") + s;
  }
  return m;
}

std::shared_ptr<AyarOzeti::Acilis> AyarOzeti::acik() const {
  auto a = ozet_balon_->lock();
  return a && a->bal.winfo_exists() ? a : nullptr;
}

void AyarOzeti::ac_kapat(const tk::Widget& btn) {
  if (auto a = acik()) {
    kapat(a, ozet_balon_.get());
    return;
  }
  ac(btn);
}

void AyarOzeti::kapat(const std::shared_ptr<Acilis>& a, std::weak_ptr<Acilis>* kayit) {
  a->bal.destroy();
  // Arada açılmış daha yeni bir özet varsa o kalır.
  if (kayit && kayit->lock() == a) kayit->reset();
}

void AyarOzeti::ac(const tk::Widget& btn) {
  auto& y = y_;
  auto a = std::make_shared<Acilis>();
  a->btn = btn;
  a->BG = R(ACIK_ZEMIN, "#1B2A44");
  a->FG = ui::T::YAZI_YUMUSAK;
  a->FG2 = ui::T::OZET_YAZI2;
  const std::string kenar = ui::T::OZET_KENAR;
  const std::string kp_bg = ui::T::OZET_KOPYALA;
  const std::string kp_tamam = ui::T::OZET_KOPYALANDI;

  a->bal = tk::Widget::olustur(y, "toplevel", tk::Widget::kok(y), {{"-bg", Obj(a->BG)}});
  y.cagir({"wm", "withdraw", a->bal.yol()});
  y.cagir({"wm", "overrideredirect", a->bal.yol(), 1});
  // En üstte tutulamazsa da özet gösterilir.
  tk::sessiz_gec([&] {
    y.cagir({"wm", "attributes", a->bal.yol(), "-topmost", 1});
  });
  y.tut(a->bal.yol(), "ayar_ozeti", a);
  *ozet_balon_ = a;

  auto dis = tk::Widget::olustur(y, "frame", a->bal,
                                 {{"-bg", Obj(a->BG)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(kenar)},
                                  {"-highlightcolor", Obj(kenar)}});
  dis.pack({{"-fill", "both"}, {"-expand", 1}});
  auto ic = tk::Widget::olustur(y, "frame", dis, {{"-bg", Obj(a->BG)}});
  ic.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", 12}});
  auto ipucu = [&](const std::string& metin, const tk::Secenekler& paket) {
    tk::Widget::olustur(y, "label", ic,
                        {{"-text", Obj(metin)}, {"-bg", Obj(a->BG)}, {"-fg", Obj(a->FG2)}, {"-font", yt("Segoe UI", 8).tcl(y)},
                         {"-justify", "left"}})
        .pack(paket);
  };
  ipucu("Bilgilerinizi yönetici girişi ile Ayarlar'dan değiştirebilirsiniz.", {{"-anchor", "w"}, {"-pady", Obj::liste({0, 8})}});
  a->tablo = tk::Widget::olustur(y, "frame", ic, {{"-bg", Obj(a->BG)}});
  a->tablo.pack({{"-anchor", "w"}, {"-fill", "x"}});

  const core::Sozluk ayar = ayarlar_.yukle();
  const std::string kapanis = ayar_metni(ayar, "kapanis_saati");
  const std::string yazici = ayar_metni(ayar, "yazici_adi");
  const bool uzak = core::veri_uzakta_mi();
  satir(a, "Kapanış saati", kapanis.empty() ? "—" : kapanis);
  satir(a, "Yazıcı", yazici.empty() ? "seçilmedi" : yazici);
  satir(a, "Program sürümü", std::string(core::VERSIYON));
  satir(a, "Kayıtlar", uzak ? "ana bilgisayarda" : "bu bilgisayarda");

  const tk::Secenekler baslik_paketi = {{"-anchor", "w"}, {"-pady", Obj::liste({10, 2})}};
  if (uzak) {
    const std::string ortak = core::yollar().ORTAK.string();
    const std::string deger = ortak.empty() ? "—" : ortak;
    ipucu("Ortak klasör:", baslik_paketi);
    secilir(a, ic, deger, yt("Consolas", 9), a->FG).pack({{"-anchor", "w"}});
    a->kopya.push_back("Ortak klasör: " + deger);
  } else {
    ipucu("Yan bilgisayarlara girilecek adres:", baslik_paketi);
    a->adres_kap = tk::Widget::olustur(y, "frame", ic, {{"-bg", Obj(a->BG)}});
    a->adres_kap.pack({{"-anchor", "w"}});
    a->adres_lbl = secilir(a, a->adres_kap, "Hesaplanıyor…", yt("Consolas", 9), a->FG);
    a->adres_lbl.pack({{"-anchor", "w"}});
    a->adres_sira = a->kopya.size();
    a->kopya.emplace_back();
    std::weak_ptr<Acilis> z = a;
    const auto zam = y.gonderici();
    auto bul = ag.adresler;
    auto makine = ag.makine;
    core::arkada_calistir([z, zam, bul, makine] {
      std::vector<std::string> secilen;
      try {
        const auto r = bul ? bul() : data::PaylasimAdresleri{};
        secilen = ozet_adresleri(r.adaylar, makine ? makine() : std::string());
      } catch (const std::exception&) {
        secilen.clear();
      }
      zam([z, secilen] {
        auto a = z.lock();
        if (!a || !a->adres_lbl.winfo_exists()) return;
        std::string metin;
        for (const auto& s : secilen) metin += (metin.empty() ? "" : "\n") + s;
        if (secilen.empty()) metin = "Veri klasörü ağda paylaşılmıyor.";
        a->adres_lbl.destroy();
        a->adres_lbl = secilir(a, a->adres_kap, metin, yt("Consolas", 9), a->FG);
        a->adres_lbl.pack({{"-anchor", "w"}});
        std::string tek;
        for (const auto& s : core::bol(metin, "\n")) tek += (tek.empty() ? "" : "  ") + s;
        a->kopya[a->adres_sira] = "Yan bilgisayarlara girilecek adres: " + tek;
        yerlestir(a);
      });
    });
  }

  a->kp = tk::Widget::olustur(y, "label", ic,
                              {{"-text", "⧉  Tümünü kopyala"},
                               {"-bg", Obj(kp_bg)},
                               {"-fg", Obj(a->FG)},
                               {"-font", yt("Segoe UI", 9, {"bold"}).tcl(y)},
                               {"-cursor", "hand2"},
                               {"-padx", 10},
                               {"-pady", 4}});
  a->kp.pack({{"-anchor", "e"}, {"-pady", Obj::liste({12, 0})}});
  std::weak_ptr<Acilis> z = a;
  a->kp.bagla("<ButtonPress-1>", [z, kp_bg, kp_tamam](const tk::Olay&) {
    auto a = z.lock();
    if (!a) return tk::Sonuc::Devam;
    try {
      auto& y = a->bal.y();
      y.cagir({"clipboard", "clear", "-displayof", Obj(a->bal.yol())});
      y.cagir({"clipboard", "append", "-displayof", Obj(a->bal.yol()), "--", Obj(kopya_metni(a->kopya))});
      a->kp.ayarla({{"-text", "✓  Kopyalandı"}, {"-bg", Obj(kp_tamam)}});
      const tk::Widget kp = a->kp;
      kp.after(1500, [kp, kp_bg] { kp.yasiyorsa([&] { kp.ayarla({{"-text", "⧉  Tümünü kopyala"}, {"-bg", Obj(kp_bg)}}); }); });
    } catch (const std::exception&) {
      tk::sessiz_gecis_say();
      // Pano kullanılamıyorsa düğme olduğu gibi kalır.
    }
    return tk::Sonuc::Devam;
  });

  yerlestir(a);
  y.cagir({"wm", "deiconify", a->bal.yol()});
  auto kayit = ozet_balon_;
  auto kapat_fn = [z, kayit] {
    if (auto a = z.lock()) kapat(a, kayit.get());
  };
  // Pencerenin adı her alt öğenin bağ etiketlerinde: Escape ve odak kaybı her yerden buraya gelir.
  a->bal.bagla("<Escape>", [kapat_fn](const tk::Olay&) {
    kapat_fn();
    return tk::Sonuc::Kes;
  });
  a->bal.bagla("<FocusOut>", [z, kapat_fn](const tk::Olay&) {
    auto a = z.lock();
    if (!a) return tk::Sonuc::Devam;
    a->bal.after(150, [z, kapat_fn] {
      auto a = z.lock();
      if (!a || !a->bal.winfo_exists()) return;
      bool icinde = false;
      try {
        const std::string odak = a->bal.y().cagir({"focus"}).metin();
        icinde = odak == a->bal.yol() || odak.rfind(a->bal.yol() + ".", 0) == 0;
      } catch (const tk::TclHatasi&) {
        tk::sessiz_gecis_say();
        icinde = false;
      }
      if (!icinde) kapat_fn();
    });
    return tk::Sonuc::Devam;
  });
  ui::odagi_geri_ver(a->bal);
  a->bal.focus_force();
}

void AyarOzeti::yerlestir(const std::shared_ptr<Acilis>& a) {
  if (!a->bal.winfo_exists()) return;
  a->bal.update_idletasks();
  const int w = a->bal.winfo_reqwidth(), h = a->bal.winfo_reqheight();
  int x = 0, yk = 0;
  if (a->btn.winfo_exists()) {
    x = a->btn.winfo_rootx() + a->btn.winfo_width() - w;
    yk = a->btn.winfo_rooty() + a->btn.winfo_height() + 4;
  }
  const auto alan = ui::calisma_alani();
  const int sol = alan ? alan->sol : 0;
  if (alan && yk + h > alan->alt && a->btn.winfo_exists()) yk = a->btn.winfo_rooty() - h - 4;
  a->bal.wm_geometry("+" + std::to_string(std::max(x, sol)) + "+" + std::to_string(yk));
}

}  // namespace morvadelin::settings
