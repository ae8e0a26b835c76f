// Askıya poşet koyma diyaloğu: yakalanan bir reçeteden dört adımlı form (hasta ve telefon, ilaçlar,
// ücret, yer ve not), yeni / güncelleme / yeniden askı kipleriyle. Diyalog açılışta kendi reçete
// kaydını alır; iki diyalog yan yana açık olabilir, her birinin durumu kendinedir.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/gunluk.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "hold/aski_diyalogu.h"

#include "ui/okutma_reddi.h"
#include "hold/askilar.h"
#include "hold/aski_formu.h"
#include "hold/aski_formu_gorunumu.h"
#include "hold/ilac_satirlari.h"
#include "hold/yer.h"
#include "messages/whatsapp.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/onay.h"
#include "ui/gorunus.h"
#include "ui/ipucu.h"
#include "ui/kaydirmali_govde.h"
#include "ui/pencere.h"
#include "ui/renk.h"
#include "ui/secim_kutusu.h"
#include "ui/tema.h"

namespace morvadelin::hold {

namespace {

using tk::Obj;
using tk::Widget;

}  // namespace

void AskiDiyalogu::ac() {
  RBG = ui::T::ZEMIN;
  RPNL = ui::T::PANEL;
  RFG = ui::T::YAZI;
  RFG2 = ui::T::YAZI2;
  p = ui::ikincil_pencere(Widget::kok(y), ui::PencereTuru::istenen, {{"-bg", Obj(RBG)}});
  dlg = p->widget();
  // Kutu sayılarına ve dolu alanlara okutulan kod alınmaz (okunamayan barkodun alanı alır).
  ui::okutmaya_kapat(dlg);
  yer_var = D("");
  ucret_var = D(-1);
  p->title("Askıya Poşet Koy");
  // Ana pencereye bağlı: ekranı kaplayan ana pencereye tık diyaloğu altına gömmez.
  p->ana_pencereye_bagla();
  p->resizable(false, false);
  ui::ekran_orta(*p, 620, 180);
  ui::gorunus_isi([&] {
    p->attributes({"-topmost", 1});
    ui::kullaniciya_getir(*p);
    // "En üstte" kalkınca yönetici ana pencereye bağlı diyaloğu onun hemen üstüne indirir (Medula'nın
    // altına): diyalog yeniden öne alınır, yerinde kalır.
    dlg.after(1500, [dlg = dlg] {
      dlg.yasiyorsa([&] {
        dlg.y().cagir({"wm", "attributes", dlg.yol(), "-topmost", 0});
        dlg.y().cagir({"raise", dlg.yol()});
      });
    });
  });
  bekle_lbl = W("label", dlg,
                {{"-text", "⏳  Eczanem'de reçeteyi açın...\nReçete yakalandığı an burası dolacak."},
                 {"-bg", Obj(RBG)},
                 {"-fg", Obj(ui::T::ACIKLAMA)},
                 {"-font", F("Segoe UI", 12)},
                 {"-justify", "center"}});
  bekle_lbl.pack({{"-pady", Obj::liste({10, 6})}});
  orta_f = W("frame", dlg, {{"-bg", Obj(RBG)}});
  govde_cv = W("canvas", orta_f, {{"-bg", Obj(RBG)}, {"-highlightthickness", 0}});
  govde_sb = ui::Kaydirma::olustur(orta_f, {{"-orient", "vertical"}});
  govde_sb.ayarla("-command", Obj::liste({govde_cv.yol(), "yview"}));
  govde_cv.ayarla("-yscrollcommand", Obj::liste({govde_sb.yol(), "set"}));
  govde_cv.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  icerik_f = W("frame", govde_cv, {{"-bg", Obj(RBG)}});
  icerik_win = govde_cv.komut("create", {"window", 16, 0, "-window", icerik_f.yol(), "-anchor", "nw"}).metin();
  alt_serit = W("frame", dlg, {{"-bg", Obj(RBG)}});
  govde_cv.bagla("<Configure>", olay([](AskiDiyalogu& d, const tk::Olay& e) {
                   d.govde_cv.komut("itemconfigure", {d.icerik_win, "-width", std::max(1, e.width - 32)});
                   d.govde_boyut();
                   return tk::Sonuc::Devam;
                 }));
  icerik_f.bagla("<Configure>", geri([](AskiDiyalogu& d) { d.govde_boyut(); }));
  // Tab'la gelinen öğe gövdenin görünen yerine kayar: sığmayan formda odak görünmeyen alanda kalmaz.
  dlg.bagla("<FocusIn>", olay([](AskiDiyalogu& d, const tk::Olay& e) {
              if (e.W.rfind(d.icerik_f.yol() + ".", 0) == 0 && d.y.cagir({"focus"}).metin() == e.W)
                ui::tuvalde_goster(d.govde_cv, d.icerik_f, Widget(d.y, e.W));
              return tk::Sonuc::Devam;
            }),
            true);
  govde_cv.bagla("<MouseWheel>", olay([](AskiDiyalogu& d, const tk::Olay& e) {
                   d.govde_wheel(e.delta);
                   return tk::Sonuc::Devam;
                 }),
                 false);
  not_var = D("");
  uzaktan_var = D(0);
  serit_f = W("frame", dlg, {{"-bg", ASKI_AMBER}});
  serit_lbl = W("label", serit_f,
                {{"-text", ""},
                 {"-bg", ASKI_AMBER},
                 {"-fg", Obj(ui::T::YAZI)},
                 {"-font", F("Segoe UI", 12, {"bold"})},
                 {"-wraplength", 560},
                 {"-justify", "center"},
                 {"-pady", 7}});
  serit_lbl.pack({{"-fill", "x"}});
  alt_serit.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-pady", Obj::liste({0, 10})}});
  orta_f.pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}});
  ui::tl_goster(p);
  // Kayıt açılışta verildi; form ilk yoklamada (500 ms) bir kez kurulur.
  dlg.after(500, geri([](AskiDiyalogu& d) { d.doldur(); }));
}

void AskiDiyalogu::govde_boyut() {
  ui::gorunus_isi([&] {
    const Obj kutu = govde_cv.komut("bbox", {"all"});
    govde_cv.ayarla("-scrollregion", kutu);
  });
  bool gerek = false;
  try {
    gerek = icerik_f.winfo_reqheight() > govde_cv.winfo_height() + 2;
  } catch (const std::exception&) {
    gerek = false;
  }
  if (gerek && !govde_sb_acik) {
    govde_sb.pack({{"-side", "right"}, {"-fill", "y"}, {"-before", govde_cv.yol()}});
    govde_sb_acik = true;
  } else if (!gerek && govde_sb_acik) {
    govde_sb.pack_forget();
    govde_sb_acik = false;
  }
}

void AskiDiyalogu::wheel_bagla(const Widget& w) {
  w.bagla("<MouseWheel>", olay([](AskiDiyalogu& d, const tk::Olay& e) {
            d.govde_wheel(e.delta);
            return tk::Sonuc::Devam;
          }),
          false);
  for (const auto& c : w.winfo_children()) wheel_bagla(c);
}

void AskiDiyalogu::doldur() {
  if (!dlg.winfo_exists()) return;
  const std::string hasta = recete.hasta, rno = recete.recete_no;
  telefon = messages::aski_telefon_ara(recete.tc, hasta);
  kaynak = telefon.empty() ? "" : "tc";
  for (const auto& c : icerik_f.winfo_children()) c.destroy();
  for (const auto& c : alt_serit.winfo_children()) c.destroy();
  ilaclar.reset();
  mod = {};
  mevcut_kalem.clear();
  if (!rno.empty()) {
    MevcutAski m = mevcut_aski(rno);
    mod = m.mod;
    mevcut_kalem = std::move(m.kalemler);
    // Adetler gibi not da poşetten: kaydedilen, eczacının gördüğüdür (boş form notu silerdi).
    if (mod.id) not_var.ata(Obj(m.not_));
  }
  if (auto k = kip_bildirimi(mod, recete)) {
    serit_lbl.ayarla("-text", Obj(k->serit));
    serit_f.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({0, 6})}, {"-before", orta_f.yol()}});
    dlg.after(60, geri([k = std::move(*k)](AskiDiyalogu& d) {
                d.h.iletiler.goster({k.baslik, k.metin, k.simge, "ok", d.dlg.yol()});
              }));
  } else {
    serit_f.pack_forget();
  }
  adim1();
  adim2();
  adim3();
  adim4();
  dugmeler();
}

EksikAdim AskiDiyalogu::eksik() const {
  return eksik_adim(tel_var.metin(), adet_oku(uzaktan_var.metin()) != 0,
                    ilaclar ? ilaclar->adetler() : std::vector<int>{}, adet_oku(ucret_var.metin()),
                    ilaclar ? ilaclar->okunamayan() : 0);
}

void AskiDiyalogu::kaydet_tazele() {
  if (!kaydet_btn.gecerli()) return;
  ui::gorunus_isi([&] {
    if (!kaydet_btn.winfo_exists()) return;
    const KaydetDugmesi k = kaydet_dugmesi(eksik(), mod.id.has_value());
    kaydet_btn.ayarla({{"-text", Obj(k.metin)},
                       {"-state", k.etkin ? "normal" : "disabled"},
                       {"-bg", Obj(dugme_zemini(k.zemin))},
                       {"-cursor", k.etkin ? "hand2" : "arrow"}});
  });
}

void AskiDiyalogu::sonraki_adim(bool ilac_gec) {
  const EksikAdim e = eksik();
  ui::gorunus_isi([&] {
    if (e.adim == "tel") {
      tel_entry.focus_set();
      parla(SARI);
    } else if (e.adim == "ilac") {
      if (!ilac_gec && ilaclar) ilaclar->ilk_acik_satira_odaklan();
    } else if (e.adim == "ucret") {
      if (u_btn.empty()) return;
      u_btn.front().second.focus_set();
      const std::string k = ui::renk_karisim(RPNL, SARI, 0.5);
      for (const auto& [v, b] : u_btn) gecis(b, k, ui::T::GRI, 600);
    } else if (kaydet_btn.gecerli()) {
      kaydet_btn.focus_set();
    }
  });
}

void AskiDiyalogu::soguk_ozet() {
  std::vector<std::pair<bool, int>> ss;
  try {
    if (ilaclar) ss = ilaclar->soguk_adetleri();
  } catch (const std::exception&) {
    ss.clear();
  }
  if (soguk_lbl.gecerli()) soguk_lbl.ayarla("-text", Obj(soguk_ozeti(ss)));
}

void AskiDiyalogu::adim2() {
  ilaclar = IlacSatirlari::kur({
      .dlg = dlg,
      .ust = icerik_f,
      .uzaktan = uzaktan_var,
      .ilaclar = recete.ilaclar,
      .mevcut_kalem = mevcut_kalem,
      .katalog = katalog,
      .zemin = RBG,
      .yazi = RFG,
      .yazi2 = RFG2,
      .sari = SARI,
      .durum_degisti = geri([](AskiDiyalogu& d) { d.kaydet_tazele(); }),
      .soguk_degisti = geri([](AskiDiyalogu& d) { d.soguk_ozet(); }),
      .son_satirdan_sonra = geri([](AskiDiyalogu& d) { d.sonraki_adim(true); }),
      .tekerlek_bagla = [w = weak_from_this()](const Widget& n) {
        if (auto d = w.lock()) d->wheel_bagla(n);
      },
  });
}

void AskiDiyalogu::adim3() {
  using ui::T;
  ucret_var.ata(-1);
  auto kart = W("frame", icerik_f, {{"-bg", Obj(RPNL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  kart.pack({{"-fill", "x"}, {"-pady", Obj::liste({10, 0})}});
  auto sol = W("frame", kart, {{"-bg", Obj(RPNL)}});
  sol.pack({{"-side", "left"}, {"-padx", Obj::liste({14, 0})}, {"-pady", 10}});
  W("label", sol,
    {{"-text", "③  ÜCRET  ·  HASTA PAYI"}, {"-bg", Obj(RPNL)}, {"-fg", Obj(T::MAVI)}, {"-font", F("Segoe UI", 10, {"bold"})}})
      .pack({{"-anchor", "w"}});
  pay_medula = core::kirp(recete.hasta_pay);
  pay_dokunuldu = false;
  pay_var = D(Obj(pay_medula.empty() ? std::string("0,00") : pay_medula));
  pay_satir = W("frame", sol, {{"-bg", Obj(RPNL)}});
  pay_satir.pack({{"-anchor", "w"}});
  pay_lbl = W("label", pay_satir,
              {{"-bg", Obj(RPNL)}, {"-fg", Obj(RFG)}, {"-cursor", "hand2"}, {"-font", F("Segoe UI", 22, {"bold"})}});
  pay_lbl.pack({{"-side", "left"}});
  pay_kalem = W("button", pay_satir,
                {{"-text", "değiştir"},
                 {"-bg", Obj(T::GRI)},
                 {"-fg", Obj(T::MAVI)},
                 {"-relief", "flat"},
                 {"-bd", 0},
                 {"-highlightthickness", 1},
                 {"-highlightbackground", Obj(T::KENAR)},
                 {"-font", F("Segoe UI", 11, {"bold"})},
                 {"-cursor", "hand2"},
                 {"-padx", 10},
                 {"-pady", 4}});
  pay_kalem.pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
  pay_alt = W("label", sol, {{"-text", ""}, {"-bg", Obj(RPNL)}, {"-fg", Obj(RFG2)}, {"-font", F("Segoe UI", 10)}});
  pay_alt.pack({{"-anchor", "w"}});
  pay_lbl.bagla("<Button-1>", geri([](AskiDiyalogu& d) { d.pay_duzenle(); }));
  pay_kalem.ayarla("-command", geri([](AskiDiyalogu& d) { d.pay_duzenle(); }));
  ui::tooltip(pay_kalem, "Tutarı elle düzelt — hastanın başka borcu varsa");
  pay_ciz();
  auto sag = W("frame", kart, {{"-bg", Obj(RPNL)}});
  sag.pack({{"-side", "right"}, {"-padx", 14}, {"-pady", 10}});
  u_btn.clear();
  for (const auto& [deger, yazi] : {std::pair<int, const char*>{1, "✅  Ücret Alındı"}, {0, "❌  Ücret Alınmadı"}}) {
    auto b = W("button", sag,
               {{"-text", yazi},
                {"-relief", "flat"},
                {"-bd", 0},
                {"-font", F("Segoe UI", 12, {"bold"})},
                {"-cursor", "hand2"},
                {"-padx", 14},
                {"-pady", 7},
                {"-highlightthickness", 2},
                {"-highlightcolor", Obj(ui::T::ODAK_RENGI)}});
    const int v = deger;
    b.ayarla("-command", geri([v](AskiDiyalogu& d) { d.ucret_sec(v); }));
    b.bagla("<Return>", olay([v](AskiDiyalogu& d, const tk::Olay&) {
              d.ucret_sec(v);
              d.sonraki_adim();
              return tk::Sonuc::Kes;
            }));
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
    u_btn.emplace_back(v, b);
  }
  ucret_ciz();
}

void AskiDiyalogu::pay_ciz() {
  const PayGorunumu g = pay_gorunumu(pay_var.metin(), pay_medula);
  pay_lbl.ayarla({{"-text", Obj(g.yazi)}, {"-fg", Obj(g.degisti ? ASKI_AMBER : RFG)}});
  pay_alt.ayarla("-text", Obj(g.alt));
}

void AskiDiyalogu::pay_duzenle() {
  if (pay_duzenleme_bitir) return;
  const std::string onceki = pay_var.metin();
  pay_lbl.pack_forget();
  pay_kalem.pack_forget();
  auto ent = W("entry", pay_satir,
               {{"-textvariable", Obj(pay_var.ad())},
                {"-width", 9},
                {"-justify", "right"},
                {"-bg", Obj(ui::T::SARI_ZEMIN)},
                {"-fg", Obj(ui::T::YAZI)},
                {"-insertbackground", Obj(ui::T::YAZI)},
                {"-font", F("Segoe UI", 20, {"bold"})},
                {"-relief", "flat"},
                {"-bd", 0},
                {"-highlightthickness", 1},
                {"-highlightbackground", Obj(ui::T::KENAR)},
                {"-highlightcolor", Obj(ui::T::MAVI)}});
  ent.pack({{"-side", "left"}, {"-ipady", 2}});
  ent.focus_set();
  ent.komut("selection", {"range", 0, "end"});
  auto tamam = W("button", pay_satir,
                 {{"-text", "✓  Tamam"},
                  {"-bg", Obj(ui::T::BASARI)},
                  {"-fg", "#FFFFFF"},
                  {"-relief", "flat"},
                  {"-bd", 0},
                  {"-font", F("Segoe UI", 12, {"bold"})},
                  {"-cursor", "hand2"},
                  {"-padx", 12},
                  {"-pady", 5}});
  tamam.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
  pay_duzenleme_bitir = [w = weak_from_this(), onceki, ent, tamam] {
    auto d = w.lock();
    if (!d || !d->pay_duzenleme_bitir) return;
    d->pay_duzenleme_bitir = nullptr;
    const PayDuzeltmesi p = pay_duzeltmesi(d->pay_var.metin(), d->pay_medula, onceki);
    d->pay_var.ata(Obj(p.yeni));
    if (p.dokunuldu) d->pay_dokunuldu = true;
    d->pay_ciz();
    d->dlg.after_idle([w, ent, tamam] {
      ent.destroy();
      tamam.destroy();
      if (auto d = w.lock()) {
        d->pay_lbl.pack({{"-side", "left"}});
        d->pay_kalem.pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
      }
    });
  };
  auto bitti = geri([](AskiDiyalogu& d) { d.pay_bitir(); });
  tamam.ayarla("-command", bitti);
  ent.bagla("<Return>", bitti);
  ent.bagla("<FocusOut>", bitti);
  ent.bagla("<Escape>", olay([onceki](AskiDiyalogu& d, const tk::Olay&) {
              d.pay_var.ata(Obj(onceki));
              d.pay_bitir();
              return tk::Sonuc::Kes;
            }));
}

void AskiDiyalogu::ucret_ciz() {
  using ui::T;
  const int u = adet_oku(ucret_var.metin());
  for (const auto& [v, b] : u_btn) {
    const std::string c = v == 1 ? T::MINT : ui::T::AMBER;
    if (u == v) {
      b.ayarla({{"-bg", Obj(ui::renk_karisim(RPNL, c, 0.22))},
                {"-fg", Obj(c)},
                {"-highlightbackground", Obj(c)},
                {"-activebackground", Obj(ui::renk_karisim(RPNL, c, 0.32))},
                {"-activeforeground", Obj(c)}});
    } else {
      b.ayarla({{"-bg", Obj(T::GRI)},
                {"-fg", Obj(RFG2)},
                {"-highlightbackground", Obj(T::KENAR)},
                {"-activebackground", Obj(T::KENAR)},
                {"-activeforeground", Obj(RFG)}});
    }
  }
}

void AskiDiyalogu::ucret_sec(int d) {
  const int onceki = adet_oku(ucret_var.metin());
  ucret_var.ata(d);
  ucret_ciz();
  if (onceki != d) {
    const std::string c = d == 1 ? ui::T::MINT : ui::T::AMBER;
    for (const auto& [v, b] : u_btn)
      if (v == d) gecis(b, ui::renk_karisim(RPNL, c, 0.6), ui::renk_karisim(RPNL, c, 0.22), 300);
  }
  kaydet_tazele();
}

void AskiDiyalogu::adim4() {
  using ui::T;
  const std::vector<std::string> bos_yerler = secilebilir_yerler(mod.id);
  const std::string mevcut = mod.id ? kaydin_yeri(*mod.id) : std::string();
  yer_var.ata(Obj(ilk_yer(mevcut, bos_yerler)));
  auto kart = W("frame", icerik_f, {{"-bg", Obj(RPNL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  kart.pack({{"-fill", "x"}, {"-pady", Obj::liste({10, 0})}});
  auto sol = W("frame", kart, {{"-bg", Obj(RPNL)}});
  sol.pack({{"-side", "left"}, {"-padx", Obj::liste({14, 0})}, {"-pady", 10}});
  W("label", sol, {{"-text", "④  ASKI YERİ"}, {"-bg", Obj(RPNL)}, {"-fg", Obj(T::MAVI)}, {"-font", F("Segoe UI", 10, {"bold"})}})
      .pack({{"-anchor", "w"}});
  W("label", sol,
    {{"-textvariable", Obj(yer_var.ad())}, {"-bg", Obj(RPNL)}, {"-fg", Obj(T::MAVI)}, {"-font", F("Segoe UI", 28, {"bold"})}})
      .pack({{"-anchor", "w"}});
  auto sag = W("frame", kart, {{"-bg", Obj(RPNL)}});
  sag.pack({{"-side", "left"}, {"-padx", 14}, {"-pady", 10}});
  soguk_lbl = W("label", kart,
                {{"-text", ""},
                 {"-bg", Obj(RPNL)},
                 {"-fg", Obj(T::MAVI)},
                 {"-font", F("Segoe UI", 12, {"bold"})},
                 {"-justify", "right"}});
  if (!bos_yerler.empty()) {
    W("label", sag, {{"-text", "değiştir"}, {"-bg", Obj(RPNL)}, {"-fg", Obj(RFG2)}, {"-font", F("Segoe UI", 10)}})
        .pack({{"-anchor", "w"}});
    const std::vector<std::string> kalan(bos_yerler.begin() + 1, bos_yerler.end());
    ui::Secim ym = ui::Secim::olustur(sag, yer_var, bos_yerler.front(), kalan);
    ym.widget().ayarla({{"-bg", Obj(T::GRI)},
                        {"-fg", Obj(RFG)},
                        {"-activebackground", Obj(T::T_SECILI)},
                        {"-activeforeground", Obj(RFG)},
                        {"-relief", "flat"},
                        {"-bd", 0},
                        {"-highlightthickness", 1},
                        {"-highlightbackground", Obj(T::KENAR)},
                        {"-font", F("Segoe UI", 13, {"bold"})},
                        {"-width", 10},
                        {"-anchor", "w"},
                        {"-cursor", "hand2"}});
    ym.menu().ayarla({{"-bg", Obj(RPNL)},
                      {"-fg", Obj(RFG)},
                      {"-activebackground", Obj(T::MAVI)},
                      {"-activeforeground", "#FFFFFF"},
                      {"-bd", 0},
                      {"-font", F("Segoe UI", 13)}});
    ym.widget().pack({{"-anchor", "w"}});
  } else {
    W("label", sag,
      {{"-text", "Boş yer yok —\nAyarlar › Askı Yerleri"},
       {"-bg", Obj(RPNL)},
       {"-fg", Obj(T::TEHLIKE)},
       {"-justify", "left"},
       {"-font", F("Segoe UI", 11, {"bold"})}})
        .pack({{"-anchor", "w"}});
  }
  soguk_lbl.pack({{"-side", "right"}, {"-padx", 14}});
  soguk_ozet();
  auto not_f = W("frame", icerik_f, {{"-bg", Obj(RBG)}});
  not_f.pack({{"-fill", "x"}, {"-pady", Obj::liste({6, 0})}});
  W("label", not_f, {{"-text", "Askı Notu:"}, {"-bg", Obj(RBG)}, {"-fg", Obj(RFG2)}, {"-font", F("Segoe UI", 11)}})
      .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 6})}});
  not_e = W("entry", not_f,
            {{"-textvariable", Obj(not_var.ad())},
             {"-bg", Obj(RPNL)},
             {"-fg", Obj(RFG)},
             {"-insertbackground", Obj(RFG)},
             {"-relief", "flat"},
             {"-bd", 0},
             {"-highlightthickness", 1},
             {"-highlightbackground", Obj(T::KENAR)},
             {"-highlightcolor", Obj(T::MAVI)},
             {"-font", F("Segoe UI", 11)}});
  not_e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 4}});
  not_ipucu = W("label", not_f,
                {{"-text", "isteğe bağlı"},
                 {"-bg", Obj(RPNL)},
                 {"-fg", Obj(ui::T::EGIK_IPUCU)},
                 {"-font", F("Segoe UI", 10, {"italic"})}});
  not_ipucu.bagla("<Button-1>", geri([](AskiDiyalogu& d) { d.not_e.focus_set(); }));
  not_var.izle(geri([](AskiDiyalogu& d) { d.not_ipucu_tazele(); }));
  not_ipucu_tazele();
}

void AskiDiyalogu::not_ipucu_tazele() {
  ui::gorunus_isi([&] {
    if (!not_var.metin().empty()) {
      not_ipucu.place_forget();
    } else {
      not_ipucu.place({{"-in", Obj(not_e.yol())}, {"-x", 6}, {"-rely", 0.5}, {"-anchor", "w"}});
    }
  });
}

void AskiDiyalogu::dugmeler() {
  using ui::T;
  auto btn_f = W("frame", alt_serit, {{"-bg", Obj(RBG)}});
  btn_f.pack({{"-pady", Obj::liste({10, 0})}});
  // Doldurulan form sorulmadan atılmaz: İptal, Escape ve kapatma kutusu (iz form dolunca alınır).
  auto iptal = ui::duz_dugme(btn_f, "İptal", T::IPTAL_ZEMIN, "white", ui::yt("Segoe UI", 11), 12, 5,
                             ui::sorarak_vazgec(h.iletiler, p, [dlg = dlg] { dlg.yasiyorsa([&] { dlg.destroy(); }); }),
                             1.0);
  iptal.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 10})}});
  const KaydetDugmesi ilk = kaydet_dugmesi({}, mod.id.has_value());
  const std::string zemin = dugme_zemini(ilk.zemin);
  kaydet_btn = ui::duz_dugme(btn_f, ilk.metin, zemin, "#FFFFFF", ui::yt("Segoe UI", 12, {"bold"}), 16, 7,
                             geri([](AskiDiyalogu& d) { d.kaydet(); }), 0.88,
                             {{"-disabledforeground", Obj(RFG2)},
                              {"-highlightthickness", 2},
                              {"-highlightbackground", Obj(RBG)},
                              {"-highlightcolor", Obj(T::ODAK_RENGI)}});
  kaydet_btn.pack({{"-side", "left"}});
  kaydet_btn.bagla("<Return>", geri([](AskiDiyalogu& d) {
                     if (d.kaydet_btn.al("-state").metin() == "normal") d.kaydet();
                   }));
  tel_entry.bagla("<Return>", olay([](AskiDiyalogu& d, const tk::Olay&) {
                    d.sonraki_adim();
                    return tk::Sonuc::Kes;
                  }));
  ilaclar->bitir();
  tel_degisti();
  kaydet_tazele();
  if (!td.tamam) tel_entry.focus_set();
  bekle_lbl.pack_forget();
  dlg.update_idletasks();
  ilaclar->liste_yuksekligi();

  // Kip şeridi de boya katılır: güncelleme ve yeniden askıda form şerit yüzünden kaymasın.
  int yeni_y = icerik_f.winfo_reqheight() + alt_serit.winfo_reqheight() + 24;
  if (y.cagir({"winfo", "manager", serit_f.yol()}).metin() == "pack") yeni_y += serit_f.winfo_reqheight() + 6;
  ui::ekran_orta(*p, 620, yeni_y);
  wheel_bagla(icerik_f);
  dlg.update_idletasks();
  govde_boyut();
  govde_cv.komut("yview", {"moveto", 0});
}

FormDegerleri AskiDiyalogu::degerler() const {
  FormDegerleri f;
  if (ilaclar) f.kalemler = ilaclar->kalemler();
  f.uzaktan = adet_oku(uzaktan_var.metin()) != 0;
  f.ucret = adet_oku(ucret_var.metin());
  f.telefon = core::kirp(tel_var.metin());
  f.hasta = recete.hasta;
  f.tc = recete.tc;
  f.recete_no = recete.recete_no;
  f.not_ = not_var.metin();
  f.yer = yer_var.metin();
  f.mod = mod;
  f.pay = pay_var.metin();
  f.pay_medula = pay_medula;
  f.pay_dokunuldu = pay_dokunuldu;
  f.recete_zamani = recete.recete_zamani;
  return f;
}

void AskiDiyalogu::kaydet() {
  // Açık tutar düzenlemesi önce biter: yazılan tutar sessizce Medula'nınkiyle değişmesin.
  pay_bitir();
  KaydetIstegi istek;
  istek.degerler = degerler();
  istek.ust = dlg.yol();
  istek.kapat = [dlg = dlg] { dlg.yasiyorsa([&] { dlg.destroy(); }); };
  istek.recete = recete;
  istek.ad_ata = [w = weak_from_this()](std::size_t i, const std::string& ad) {
    auto d = w.lock();
    if (d && d->ilaclar && d->dlg.winfo_exists()) d->ilaclar->ad_ata(i, ad);
  };
  istek.telefon_iste = [w = weak_from_this()] {
    auto d = w.lock();
    if (!d || !d->tel_entry.winfo_exists()) return;
    d->tel_var.ata(Obj(""));
    d->tel_entry.ayarla("-bg", Obj(ui::T::KIRMIZI_ZEMIN));
    d->tel_entry.focus_set();
  };
  istek.yeniden = [w = weak_from_this()] {
    if (auto d = w.lock(); d && d->dlg.winfo_exists()) d->kaydet();
  };
  istek.yeniden_doldur = [w = weak_from_this()] {
    if (auto d = w.lock(); d && d->dlg.winfo_exists()) d->doldur();
  };
  istek.kaydedildi = [w = weak_from_this()](std::int64_t id, const std::string& koyma) {
    auto d = w.lock();
    if (!d) return;
    d->mod = {id, koyma, ""};
    d->kaydet_tazele();
  };
  if (kaydet_kancasi) kaydet_kancasi(istek);
}

void Askilar::aski_poset_koy(const capture::Recete& recete) {
  auto d = std::make_shared<AskiDiyalogu>(y_, h_);
  d->recete = recete;
  d->katalog = katalog_;
  d->kaydet_kancasi = kaydet_kancasi_;
  d->ac();
  // Diyalog penceresi yaşadıkça durumu da yaşar.
  y_.tut(d->dlg.yol(), "aski_poset_koy", d);
}

void Askilar::kaydet_kancasi(KaydetKancasi k) { kaydet_kancasi_ = std::move(k); }

}  // namespace morvadelin::hold
