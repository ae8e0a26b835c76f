// Sol menü sütununun pencere öğeleri (AnaPencere üyeleri); kuralları sol_menu.cpp'dedir.
#include "shell/sol_menu.h"

#include <exception>

#include "shell/ana_pencere.h"
#include "shell/menu_rozetleri.h"
#include "shell/sayfa_yoneticisi.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/saat.h"
#include "ui/ipucu.h"
#include "ui/tema.h"

namespace morvadelin::shell {

// ---------------------------------------------------------------- sütun

namespace {
struct Selam {
  tk::Widget sutun, soz, selam, hm, sn, tarih;
  std::string son_soz;
};

tk::Widget etiket(tk::Yorumlayici& y, const tk::Widget& ust, const tk::Secenekler& kw) {
  tk::Secenekler s = {{"-bg", tk::Obj(AnaPencere::AE_MENU_BG)}, {"-bd", 0}};
  s.insert(s.end(), kw.begin(), kw.end());
  return tk::Widget::olustur(y, "label", ust, s);
}
tk::Widget cerceve(tk::Yorumlayici& y, const tk::Widget& ust, const tk::Secenekler& kw = {}) {
  tk::Secenekler s = {{"-bg", tk::Obj(AnaPencere::AE_MENU_BG)}};
  s.insert(s.end(), kw.begin(), kw.end());
  return tk::Widget::olustur(y, "frame", ust, s);
}
tk::Obj cift(int a, int b) { return tk::Obj::liste({tk::Obj(a), tk::Obj(b)}); }
}  // namespace

void AnaPencere::ae_menu_kur(const tk::Widget& win) {
  auto& y = y_;
  auto m = cerceve(y, win, {{"-width", ui::ol(196)}});
  m.pack({{"-side", "left"}, {"-fill", "y"}});
  y.cagir({"pack", "propagate", m.yol(), 0});
  menu_sutunu_ = m;

  ae_logo_kur(m);

  auto sb = cerceve(y, m);
  sb.pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", cift(4, 12)}});
  auto s = std::make_shared<Selam>();
  s->sutun = m;
  s->soz = etiket(y, sb,
                  {{"-text", ""},
                   {"-fg", "#9FB3C8"},
                   {"-anchor", "center"},
                   {"-justify", "center"},
                   {"-wraplength", ui::ol(164)},
                   {"-font", ui::yt("Segoe UI", 9, {"italic"}).tcl(y)}});
  s->soz.pack({{"-fill", "x"}, {"-pady", cift(0, 10)}});
  s->selam = etiket(y, sb, {{"-fg", "#FACC15"}, {"-anchor", "center"}, {"-font", ui::yt("Segoe UI", 15, {"bold"}).tcl(y)}});
  s->selam.pack({{"-fill", "x"}});
  auto saat = cerceve(y, sb);
  saat.pack({{"-pady", cift(2, 0)}});
  s->hm = etiket(y, saat, {{"-fg", AE_MENU_YAZI}, {"-font", ui::yt("Segoe UI Light", 28).tcl(y)}});
  s->hm.pack({{"-side", "left"}, {"-anchor", "s"}});
  s->sn = etiket(y, saat, {{"-fg", tk::Obj(ui::UygRenk::P_MINT)}, {"-font", ui::yt("Segoe UI Light", 14).tcl(y)}});
  s->sn.pack({{"-side", "left"}, {"-anchor", "s"}, {"-pady", cift(0, 5)}});
  s->tarih = etiket(y, sb, {{"-fg", "#8296AE"}, {"-anchor", "center"}, {"-font", ui::yt("Segoe UI", 9).tcl(y)}});
  s->tarih.pack({{"-fill", "x"}});

  std::weak_ptr<bool> c = canli_;
  auto tik_fn = std::make_shared<std::function<void()>>();
  *tik_fn = [this, s, c, w = std::weak_ptr<std::function<void()>>(tik_fn)] {
    try {
      if (!s->sutun.var_mi()) return;  // sütun gitti: saat de durur
    } catch (...) {
      return;
    }
    const auto simdi = core::duvar_simdi();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(simdi.time_since_epoch()).count();
    // Sonraki vuruş önce kurulur: bu vuruşta bir hata olsa da saat durmaz.
    if (auto f = w.lock())
      y_.after(sonraki_tik_ms(us), [c, f] {
        auto k = c.lock();
        if (k && *k) (*f)();
      });
    try {
      const std::time_t tt = std::chrono::system_clock::to_time_t(simdi);
      std::tm t{};
      localtime_r(&tt, &t);
      s->selam.ayarla("-text", std::string(selamlama(t.tm_hour)));
      const SaatSatirlari st = saat_satirlari(t);
      s->hm.ayarla("-text", st.saat_dakika);
      s->sn.ayarla("-text", st.saniye);
      s->tarih.ayarla("-text", st.tarih);
      const std::string soz(GUNUN_SOZLERI[gunun_sozu_sirasi(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday)]);
      if (soz != s->son_soz) {
        s->soz.ayarla("-text", soz);
        s->son_soz = soz;
      }
    } catch (const std::exception& e) {
      core::hata_yaz("arayuz", "Menü saati güncellenemedi", e);
    }
  };
  // Saatin zinciri sütunla yaşar: işlev sütun yaşadıkça tutulur.
  y.tut(m.yol(), "saat", tik_fn);
  (*tik_fn)();

  if (ae_hizli_dugmeler(m)) {
    cerceve(y, m, {{"-height", ui::ol(12)}}).pack({{"-fill", "x"}});
  } else {
    cerceve(y, m, {{"-height", 1}, {"-bg", AE_MENU_KENAR}}).pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", cift(0, 10)}});
  }

  auto personel = cerceve(y, m);
  personel.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", cift(0, 14)}});
  ae_araclar_kur(m);
  cerceve(y, m, {{"-height", 1}, {"-bg", AE_MENU_KENAR}})
      .pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 12}, {"-pady", cift(0, 10)}});
  auto alt = cerceve(y, m);
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-pady", cift(0, 8)}});

  ae_btn_.clear();
  for (const MenuSatiri& satir : menu_satirlari([this](std::string_view a) { return yetki(a); })) {
    const std::string anahtar(satir.anahtar);
    std::function<void()> komut;
    if (anahtar == "not" || anahtar == "gorev") {
      komut = [this, anahtar] { sayfa_ac("gorevler", KurucuIstegi{anahtar, false}); };
    } else if (anahtar == "ayarlar") {
      komut = [this] { ayarlar_ac(); };
    } else if (anahtar != "ana") {
      komut = [this, anahtar] { sayfa_ac(anahtar); };
    }
    ae_menu_ogesi(satir.alt ? alt : m, anahtar, std::string(satir.ikon), std::string(satir.yazi), komut, satir.alt);
  }

  auto var = [this](const std::string& a) {
    for (const auto& [k, _] : ae_btn_)
      if (k == a) return true;
    return false;
  };
  if (var("gorev")) ae_gorev_rozet_kur();
  if (var("siparis")) ae_gorev_rozet_kur("siparis", "siparis", ui::UygRenk::P_MAVI, "#FFFFFF");

  etiket(y, personel, {{"-text", "●"}, {"-fg", "#22C55E"}, {"-font", ui::yt("Segoe UI", 10).tcl(y)}})
      .pack({{"-side", "left"}, {"-anchor", "n"}, {"-padx", cift(0, 6)}});
  auto sag = cerceve(y, personel);
  sag.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});
  etiket(y, sag,
         {{"-text", tk::Obj(h_.oturum.aktif_personel())},
          {"-fg", AE_MENU_YAZI},
          {"-anchor", "w"},
          {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)}})
      .pack({{"-anchor", "w"}});
  std::string eczane;
  try {
    eczane = core::eczane_adi();
  } catch (...) {
  }
  if (!eczane.empty())
    etiket(y, sag, {{"-text", tk::Obj(eczane)}, {"-fg", "#5A6B84"}, {"-anchor", "w"}, {"-font", ui::yt("Segoe UI", 8).tcl(y)}})
        .pack({{"-anchor", "w"}});
}

void AnaPencere::menu_geri() {
  menu_secili_ = sayfa_simdi_.value_or("ana");
  for (const auto& [a, _] : ae_btn_) ae_boya(a);
}

// ---------------------------------------------------------------- öğeler

void AnaPencere::ae_menu_ogesi(const tk::Widget& m, const std::string& anahtar, const std::string& ikon,
                               const std::string& yazi, std::function<void()> komut, bool kucuk) {
  auto& y = y_;
  auto satir = cerceve(y, m, {{"-cursor", "hand2"}});
  satir.pack({{"-side", "top"}, {"-fill", "x"}, {"-pady", 1}});
  auto serit = cerceve(y, satir, {{"-width", 4}});
  serit.pack({{"-side", "left"}, {"-fill", "y"}});
  auto yer = cerceve(y, satir, {{"-width", 26}, {"-height", kucuk ? 20 : 26}, {"-cursor", "hand2"}});
  yer.pack({{"-side", "left"}, {"-padx", cift(12, 9)}, {"-pady", kucuk ? 4 : 7}});
  y.cagir({"pack", "propagate", yer.yol(), 0});
  tk::Foto foto;
  if (!ikon.empty()) foto = ikonlar_.ikon(ikon);
  tk::Widget resim;
  if (!foto.bos()) {
    resim = etiket(y, yer, {{"-cursor", "hand2"}});
    resim.ayarla("-image", foto);
  } else {
    resim = etiket(y, yer,
                   {{"-text", "⌂"},
                    {"-fg", tk::Obj(ui::UygRenk::P_MINT)},
                    {"-cursor", "hand2"},
                    {"-font", ui::yt("Segoe UI Symbol", 13).tcl(y)}});
  }
  resim.place({{"-relx", 0.5}, {"-rely", 0.5}, {"-anchor", "center"}});
  auto etk = etiket(y, satir,
                    {{"-text", tk::Obj(yazi)},
                     {"-fg", "#9CA3AF"},
                     {"-cursor", "hand2"},
                     {"-anchor", "w"},
                     {"-font", ui::yt("Segoe UI Semibold", kucuk ? 9 : 10).tcl(y)}});
  etk.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});
  MenuOgesi oge{satir, serit, {satir, yer, resim, etk}, etk, std::move(komut)};
  bool degisti = false;
  for (auto& [a, o] : ae_btn_)
    if (a == anahtar) {
      o = oge;
      degisti = true;
    }
  if (!degisti) ae_btn_.emplace_back(anahtar, oge);
  for (const auto& p : oge.parcalar) {
    p.bagla("<Button-1>", [this, anahtar] { tik(anahtar); });
    p.bagla("<Enter>", [this, anahtar] { ae_boya(anahtar, true); });
    p.bagla("<Leave>", [this, anahtar] { ae_boya(anahtar, false); });
  }
}

void AnaPencere::tik(const std::string& anahtar) {
  menu_secili_ = anahtar;
  const int once = boya_sayac_;
  std::function<void()> komut;
  for (const auto& [a, o] : ae_btn_)
    if (a == anahtar) komut = o.komut;
  if (!komut)
    ae_goster("ana");
  else
    menu_calistir(komut);
  // Gösterim menüyü zaten boyadıysa ikinci kez boyanmaz.
  if (boya_sayac_ == once)
    for (const auto& [a, _] : ae_btn_) ae_boya(a);
}

std::vector<std::string> AnaPencere::ae_btn_anahtarlari() const {
  std::vector<std::string> v;
  for (const auto& [a, _] : ae_btn_) v.push_back(a);
  return v;
}

void AnaPencere::ae_boya(const std::string& anahtar, bool ust) {
  const MenuOgesi* oge = nullptr;
  for (const auto& [a, o] : ae_btn_)
    if (a == anahtar) oge = &o;
  if (!oge) return;
  const bool secili = anahtar == menu_secili_;
  const std::string zemin = secili ? AE_MENU_SECILI : (ust ? AE_MENU_UST : AE_MENU_BG);
  try {
    for (const auto& p : oge->parcalar) p.ayarla("-bg", zemin);
    oge->serit.ayarla("-bg", secili ? ui::UygRenk::P_MINT : zemin);
    oge->etiket.ayarla("-fg", (secili || ust) ? "#FFFFFF" : "#9CA3AF");
  } catch (const tk::TclHatasi&) {
  }
  if (auto it = rozetler_.find(anahtar); it != rozetler_.end() && it->second) it->second->zemin_ver(zemin);
}

// ---------------------------------------------------------------- araçlar

void AnaPencere::ae_araclar_kur(const tk::Widget& m) {
  auto dis = cerceve(y_, m);
  dis.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 12}, {"-pady", cift(2, 10)}});
  auto sira = cerceve(y_, dis);
  sira.pack({{"-anchor", "center"}});
  simge(sira, "✉", [this] { eylem(KabukEylemi::BizeYazin); }, "Bize Yazın · Instagram DM", "alt_mesaj");
  simge(sira, "⇄", [this] { h_.oturum.personel_degistir(); }, "Personel Değiştir", "alt_degistir");
  simge(sira, "⏻", [this] { h_.program.kapat(); }, "Programı Kapat", "alt_kapat");
}

tk::Widget AnaPencere::simge(const tk::Widget& satir, const std::string& metin, std::function<void()> komut,
                             const std::string& ipucu, const std::string& ikon) {
  auto& y = y_;
  tk::Foto img, img_acik;
  if (!ikon.empty()) {
    img = ikonlar_.ikon(ikon);
    img_acik = ikonlar_.ikon(ikon + "_acik");
  }
  tk::Widget l;
  if (!img.bos()) {
    l = etiket(y, satir, {{"-cursor", "hand2"}, {"-padx", 9}, {"-pady", 6}});
    l.ayarla("-image", img);
  } else {
    l = etiket(y, satir,
               {{"-text", tk::Obj(metin)},
                {"-fg", "#8296AE"},
                {"-cursor", "hand2"},
                {"-padx", 9},
                {"-font", ui::yt("Segoe UI Symbol", 14).tcl(y)}});
  }
  l.pack({{"-side", "left"}, {"-padx", 6}});
  l.bagla("<Button-1>", std::move(komut));
  try {
    ui::tooltip(l, ipucu);
  } catch (...) {
  }
  l.bagla("<Enter>", [l, img, img_acik] {
    try {
      l.ayarla("-bg", AE_MENU_UST);
      if (!img_acik.bos())
        l.ayarla("-image", img_acik);
      else if (img.bos())
        l.ayarla("-fg", "#E2E8F0");
    } catch (const tk::TclHatasi&) {
    }
  });
  l.bagla("<Leave>", [l, img] {
    try {
      l.ayarla("-bg", AE_MENU_BG);
      if (!img.bos())
        l.ayarla("-image", img);
      else
        l.ayarla("-fg", "#8296AE");
    } catch (const tk::TclHatasi&) {
    }
  });
  return l;
}

}  // namespace morvadelin::shell
