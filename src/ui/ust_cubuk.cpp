/*
 * Builds the strip of switches, icons and buttons on the top bar and carries their clicks to the
 * application object. yenile_dugmesi packs the controls from left to right and keeps their shared
 * state in one Serit, which the frame's cleanup hook holds for as long as the frame exists. Many
 * bindings hold that state weakly, while the timers of the refresh animation hold it strongly. The
 * application is kept as a plain pointer, so it has to outlive the strip; delayed work that may
 * run later checks omur() first. Settings are the source of truth for the auto capture switch: a
 * click writes them, then the registered switches are repainted from them.
 */
#include "ui/ust_cubuk.h"

#include <nlohmann/json.hpp>

#include "core/gunluk.h"
#include "core/metin.h"
#include "tk/sessiz.h"
#include "ui/cizim_kopru.h"
#include "ui/sekiller.h"
#include "ui/renk.h"
#include "ui/tema.h"
#include "ui/yuvarlak_dugme.h"

namespace morvadelin::ui {

namespace {

tk::Obj aralik(int sol, int sag) { return tk::Obj::liste({tk::Obj(sol), tk::Obj(sag)}); }

// The right gap comes first and the left gap second: sola(w, 0, 7) leaves 7 pixels on the left
// only.
void sola(const tk::Widget& w, int sag_bosluk = 0, int sol_bosluk = 0) {
  w.pack({{"-side", "left"}, {"-padx", aralik(sol_bosluk, sag_bosluk)}});
}

// Python'daki bool(deger): boş, sıfır, null ve false yanlış.
bool dogru_mu(const nlohmann::ordered_json& j) {
  if (j.is_null()) return false;
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number()) return j.get<double>() != 0.0;
  // Only the length counts, so the strings "0" and "false" are true.
  if (j.is_string()) return !j.get<std::string>().empty();
  return !j.empty();
}

std::string ayar_metni(const core::Sozluk& ayar, const char* anahtar, const std::string& varsayilan) {
  auto it = ayar.find(anahtar);
  // A missing key, a value of another type and an empty string all take the default. The emptiness
  // test runs before kirp, so a string of blanks does not.
  if (it == ayar.end() || !it->is_string() || it->get<std::string>().empty()) return core::kirp(varsayilan);
  return core::kirp(it->get<std::string>());
}

// State shared by the strip's callbacks. The colours are copied once while the strip is built, so
// hover effects that use them keep the theme of that moment until the strip is built again.
struct Serit {
  UstCubukUygulamasi* app = nullptr;
  std::function<void()> komut;
  std::string bg, GRI, ACIK, O_YAZI, yek;
  tk::Widget kume, o_yazi, yz, b;
  Anahtar o_sw, t_sw;
  std::shared_ptr<SurumKapsulu> kap;
  tk::Foto yim, yim_acik;
  // True from the click until the button shows its normal text again; clicks in between are
  // ignored.
  bool donuyor = false;
};

void guvenli_ipucu(const tk::Widget& w, const IpucuMetni& metin) {
  // ipucusuz da şerit kurulur
  tk::sessiz_gec([&] {
    ipucu_ekle(w, metin);
  });
}

// Draws frame i and schedules the next one. Steps 0 to 7 take 8 x 55 = 440 ms, then the done text
// stays for 900 ms, so the button accepts a new click about 1.3 seconds after the animation
// starts. A destroyed button ends the chain.
void don(const std::shared_ptr<Serit>& s, int i) {
  try {
    if (!s->b.var_mi()) return;
    if (i < 8) {
      s->b.ayarla("-text", tk::Obj(std::string(KARELER[i]) + "   Yenile"));
      s->b.y().after(55, [s, i] { don(s, i + 1); });
      return;
    }
    s->b.ayarla("-text", tk::Obj("✓   Yenilendi"));
    s->b.y().after(900, [s] {
      // Cleared outside the widget check, so the flag falls even when the button has gone in the
      // meantime.
      s->donuyor = false;
      s->b.yasiyorsa([&] { s->b.ayarla("-text", tk::Obj("⟳   Yenile")); });
    });
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    s->donuyor = false;
  }
}

void yenile(const std::shared_ptr<Serit>& s) {
  if (s->donuyor) return;
  // Set before the command runs: if the command lets Tk process events, a second click returns at
  // the check above instead of starting it again.
  s->donuyor = true;
  try {
    if (s->komut) s->komut();
  } catch (...) {
    // Komut hata verse de düğme ölü kalmasın; hata yakalanmamış hata raporuna gider.
    s->donuyor = false;
    throw;
  }
  // Reached only after the command has returned without an error, so the animation follows the
  // work and does not run alongside it.
  don(s, 0);
}

// Does not take a Leave event as proof that the pointer has gone. While the window under the
// pointer is still this label, it looks again every 250 ms, and only then puts the normal picture
// back.
void yz_cik(const std::shared_ptr<Serit>& s) {
  try {
    auto& y = s->yz.y();
    const auto xy = y.cagir({"winfo", "pointerxy", s->yz.yol()}).ogeler();
    // When no window of this application lies under the pointer, Tk returns an empty name, which
    // counts as having left.
    const std::string altta = y.cagir({"winfo", "containing", xy.at(0), xy.at(1)}).metin();
    if (altta == s->yz.yol()) {
      y.after(250, [s] { yz_cik(s); });
      return;
    }
    s->yz.ayarla("-image", s->yim);
  } catch (...) {
    tk::sessiz_gecis_say();
    // Etiket yok olmuşsa (Tk) ya da imlecin yeri okunamadıysa (at) resim olduğu gibi kalır.
  }
}

void yazici_ayar(const std::shared_ptr<Serit>& s) {
  UstCubukUygulamasi* app = s->app;
  // The first callback runs on approval, the second on refusal. Refusal sets the menu selection
  // back to the current page, or "ana" if there is none, and repaints each menu button so the
  // highlight agrees with it.
  app->yonetici_onayi(
      [app] {
        app->ae_menu_secili = "ayarlar";
        app->ayarlar_ac(std::string("Yazıcı"));
      },
      "Ayarlar",
      [app] {
        app->ae_menu_secili = app->ae_sayfa_simdi().value_or("ana");
        for (const auto& k : app->ae_btn_anahtarlari()) app->ae_boya(k);
      });
}

tk::Widget kucuk(const std::shared_ptr<Serit>& s, const std::string& metin, std::function<void()> komut2,
                 const IpucuMetni& ipucu, const YaziTanimi& font) {
  auto& y = s->kume.y();
  auto l = tk::Widget::olustur(y, "label", s->kume,
                               {{"-text", tk::Obj(metin)}, {"-bg", tk::Obj(s->bg)}, {"-fg", tk::Obj(s->GRI)},
                                {"-cursor", "hand2"}, {"-font", font.tcl(y)}, {"-padx", 6}, {"-pady", 4}});
  sola(l);
  l.bagla("<ButtonPress-1>", [komut2] { komut2(); });
  l.bagla("<Enter>", [l, c = s->ACIK] { l.ayarla("-fg", tk::Obj(c)); });
  l.bagla("<Leave>", [l, c = s->GRI] { l.ayarla("-fg", tk::Obj(c)); });
  guvenli_ipucu(l, ipucu);
  return l;
}

}  // namespace

// --- sürüm kapsülü ---

std::shared_ptr<SurumKapsulu> SurumKapsulu::olustur(const tk::Widget& master, const std::string& bg,
                                                    const std::string& surum, const std::string& isaret,
                                                    std::function<void(SurumKapsulu&)> komut) {
  auto k = std::make_shared<SurumKapsulu>();
  k->bg_ = bg;
  k->surum_ = surum;
  k->isaret_ = isaret;
  k->komut_ = std::move(komut);
  // The width of 10 is temporary; ciz() below measures the text and sets the real size.
  k->cv_ = tk::Widget::olustur(master.y(), "canvas", master,
                               {{"-height", ol(26)}, {"-width", 10}, {"-bg", tk::Obj(bg)}, {"-highlightthickness", 0},
                                {"-bd", 0}, {"-cursor", "hand2"}});
  k->ciz();
  // Kapsülün ömrü tuvalin bağlarına bağlıdır.
  k->cv_.bagla("<ButtonRelease-1>", [k] {
    if (k->komut_) k->komut_(*k);
  });
  return k;
}

// The word is added only while the pointer is over the capsule and the mark is the update symbol,
// so during a check, when the mark is "…", hovering changes the colours but not the text.
std::string SurumKapsulu::gosterilen() const {
  if (ust_ && isaret_ == GNCL_SIMGE) return surum_ + "   " + isaret_ + " Güncelle";
  return surum_ + "   " + isaret_;
}

void SurumKapsulu::ustunde(bool v) {
  ust_ = v;
  ciz();
}

// May be called after the canvas is gone: the mark is stored and ciz() returns without drawing.
void SurumKapsulu::isaret_ayarla(const std::string& isaret) {
  isaret_ = isaret;
  ciz();
}

// Rebuilds the whole capsule from the current text, hover state and palette. The width follows the
// text, so hovering can make the capsule wider.
void SurumKapsulu::ciz() {
  if (!cv_.var_mi()) return;
  auto& y = cv_.y();
  const YaziTanimi yazi = yt("Segoe UI", 9);
  const std::string metin = gosterilen();
  // Example: ol(26) is 22, so a text 80 pixels wide gives a capsule of 102, and the centred text
  // runs from 11 to 91, clear of both round ends.
  const int tw = static_cast<int>(y.cagir({"font", "measure", yazi.tcl(y), tk::Obj(metin)}).tamsayi());
  // Uçlarda yarım yükseklik boşluk: yarım daire başlıklar yazıya değmesin.
  const int H = ol(26), W = tw + H;
  // Renkler her çizimde paletten: tema değişimi bir sonraki çizimde görünür.
  const std::string ken = ust_ ? T::MAVI : T::KENAR;
  const std::string yaz = ust_ ? T::MAVI : T::YAZI2;
  const std::string& zem = bg_;
  cv_.ayarla({{"-width", W}, {"-height", H}});
  cv_.komut("delete", {"all"});
  // Tuvalin kendi ovalleri kenar yumuşatmasız çizilir: küçük hap basamaklı görünürdü.
  tk::Foto im = yumusak_resim(y, "kapsul|" + ken, W, H, zem, [&](cairo_t* c, int k) {
    // The full pill is painted in the border colour, then one inset by a pixel in the background
    // colour, which leaves a one pixel ring.
    hap_ciz(c, k, 0, 0, W, H, ken);
    hap_ciz(c, k, 1, 1, W - 1, H - 1, zem);
  });
  if (!im.bos()) {
    cv_.komut("create", {"image", 0, 0, "-anchor", "nw", "-image", tk::Obj(im.ad())});
    // im is a local variable; tying it to the canvas keeps the picture available to the item after
    // this function returns.
    im.pencereye_bagla(cv_, "_im");
  } else {
    // Without a smoothed picture the same ring is built from plain items: two circles and a
    // rectangle per pass. With H = 22 and W = 102, pass 0 has circles at 0 to 22 and 80 to 102,
    // pass 1 at 1 to 21 and 81 to 101.
    for (const auto& [k, renk] : {std::pair{0, ken}, std::pair{1, zem}}) {
      cv_.komut("create", {"oval", k, k, H - k, H - k, "-fill", tk::Obj(renk), "-outline", tk::Obj(renk)});
      cv_.komut("create", {"oval", W - H + k, k, W - k, H - k, "-fill", tk::Obj(renk), "-outline", tk::Obj(renk)});
      cv_.komut("create",
                {"rectangle", H / 2, k, W - H / 2, H - k, "-fill", tk::Obj(renk), "-outline", tk::Obj(renk)});
    }
  }
  // Created last so that it lies above the pill; dividing by 2.0 keeps the exact centre for odd
  // sizes.
  cv_.komut("create", {"text", W / 2.0, H / 2.0, "-text", tk::Obj(metin), "-fill", tk::Obj(yaz), "-font",
                       yazi.tcl(y), "-tags", "yazi"});
}

// --- uygulama hizmetlerinin en az davranışları ---

core::Sozluk UstCubukUygulamasi::ayar_yukle() { return core::ayar_yukle(); }

// A missing key or settings that cannot be read count as on. A stored null, 0 or empty string
// counts as off.
bool UstCubukUygulamasi::oto_acik_mi() {
  try {
    const core::Sozluk ayar = ayar_yukle();
    auto it = ayar.find("oto_yakala");
    return it == ayar.end() ? true : dogru_mu(*it);
  } catch (...) {
    return true;
  }
}

// The write has to come before the repaint, because oto_etiket_boya reads the setting again. If
// the write fails, the switches go back to the stored state rather than the one just clicked.
void UstCubukUygulamasi::oto_ayar_degistir(bool yeni) {
  try {
    core::ayar_yerel_guncelle([yeni](core::Sozluk& s) { s["oto_yakala"] = yeni; });
  } catch (...) {
    // yazılamayan ayar anahtarı durdurmaz
  }
  if (!yeni) oto_balonlarini_kapat();
  oto_etiket_boya();
}

void UstCubukUygulamasi::oto_etiket_boya() {
  const bool acik = oto_acik_mi();
  // An entry is kept only when its update got through to the end, so pairs whose switch is gone or
  // whose update raised a Tk error are dropped. A pair whose label alone is gone stays.
  std::vector<OtoEtiket> kalan;
  for (auto& e : oto_etiketler) {
    // Ölmüş çift düşer.
    tk::sessiz_gec([&] {
      if (!e.anahtar.gecerli() || !e.anahtar.tuval().var_mi()) return;
      e.anahtar.ayarla(acik);
      if (e.yazi.var_mi()) e.yazi.ayarla("-text", tk::Obj(acik ? "Oto Yakalama" : "Oto Yakalama kapalı"));
      kalan.push_back(e);
    });
  }
  oto_etiketler = std::move(kalan);
}

// With these answers tema_degistir is not held back, and a refused printer request selects "ana"
// and repaints no menu button.
bool UstCubukUygulamasi::ic_pencere_acik() { return false; }
std::optional<std::string> UstCubukUygulamasi::ae_sayfa_simdi() { return std::nullopt; }
std::vector<std::string> UstCubukUygulamasi::ae_btn_anahtarlari() { return {}; }
void UstCubukUygulamasi::ae_boya(const std::string&, bool) {}

void UstCubukUygulamasi::tema_degistir() {
  if (ic_pencere_acik()) return;
  try {
    const std::string yeni = TEMA() == "koyu" ? "acik" : "koyu";
    // If saving reports false, this is logged and the theme still changes for the running program.
    // If saving throws, tema_uygula is skipped and the old theme stays.
    if (!core::ayar_yerel_guncelle([&](core::Sozluk& s) { s["tema"] = yeni; }))
      core::gunluk_yaz("arayuz", "tema kaydedilemedi");
    tema_uygula(yeni);
  } catch (const std::exception& e) {
    core::gunluk_yaz("arayuz", "tema degistirilemedi", e);
  }
}

void UstCubukUygulamasi::yonetici_onayi(std::function<void()> is, const std::string& /*ad*/,
                                        std::function<void()> iptal) {
  // Decides at once, before returning: exactly one side is considered, and an empty callback is
  // simply not called.
  if (yonetici_mi()) {
    if (is) is();
  } else if (iptal) {
    iptal();
  }
}

void UstCubukUygulamasi::guncellemeyi_denetle() {
  // An installed check takes over completely: neither gncl_calisiyor nor the capsule's mark is
  // touched here.
  if (guncelleme_denetimi) {
    guncelleme_denetimi();
    return;
  }
  // Güncelleme bölümü bağlanmamış şerit (testler): denetim hemen "yok" biter.
  if (gncl_calisiyor) return;
  gncl_calisiyor = true;
  if (auto k = gncl_btn.lock()) k->isaret_ayarla("…");
  // The work waits until Tk is idle, by which time the application or the capsule may be gone. The
  // omur() token guards this, and the weak gncl_btn guards the capsule.
  y.after_idle([this, o = omur()] {
    if (o.expired()) return;
    gncl_calisiyor = false;
    if (auto k = gncl_btn.lock()) k->isaret_ayarla(GNCL_SIMGE);
  });
}

// The system printer is asked for only when the settings name none. If that call returns "PDF",
// the first line ends in "sistem varsayılanı: PDF"; if it throws, returns nothing or is not given,
// it ends in "yok".
std::string yazici_ipucu_metni(const core::Sozluk& ayar, const std::function<std::string()>& secili_yazici) {
  const std::string ad = ayar_metni(ayar, "yazici_adi", "");
  std::string ilk;
  if (!ad.empty()) {
    ilk = "Yazıcı: " + ad;
  } else {
    std::string v;
    try {
      v = secili_yazici ? secili_yazici() : "";
    } catch (...) {
      v.clear();
    }
    ilk = "Yazıcı seçilmedi — sistem varsayılanı: " + (v.empty() ? std::string("yok") : v);
  }
  const std::string bicim = ayar_metni(ayar, "baski_tercihi", "termal");
  // Any value other than "etiket" is shown as the thermal receipt.
  const std::string ikinci = bicim == "etiket" ? "Kâğıt: 60 x 40 mm etiket" : "Kâğıt: 80 mm termal fiş";
  return ilk + "\n" + ikinci + "\nTıklayın: Ayarlar › Yazıcı";
}

// --- şerit ---

tk::Widget yenile_dugmesi(UstCubukUygulamasi& app, const tk::Widget& parent, std::function<void()> komut,
                          const std::string& bg) {
  auto& y = parent.y();
  auto s = std::make_shared<Serit>();
  s->app = &app;
  s->komut = std::move(komut);
  s->bg = bg;
  s->kume = tk::Widget::olustur(y, "frame", parent, {{"-bg", tk::Obj(bg)}});
  s->GRI = T::GRI_YAZI;
  s->ACIK = T::YAZI_YUMUSAK;
  s->O_YAZI = T::DURUM_GRISI;

  // 1. oto yakalama
  auto grup = tk::Widget::olustur(y, "frame", s->kume, {{"-bg", tk::Obj(bg)}, {"-cursor", "hand2"}});
  sola(grup, 14);
  // The callback only reports the new state; saving it and repainting the registered pairs happen
  // in oto_ayar_degistir.
  s->o_sw = Anahtar::olustur(grup, bg, app.oto_acik_mi(), T::BASARI, T::TEHLIKE, "", "",
                             [a = &app](bool yeni) { a->oto_ayar_degistir(yeni); });
  sola(s->o_sw.tuval());
  s->o_yazi = tk::Widget::olustur(y, "label", grup,
                                  {{"-text", "Oto Yakalama"}, {"-bg", tk::Obj(bg)}, {"-fg", tk::Obj(s->O_YAZI)},
                                   {"-cursor", "hand2"}, {"-font", yt("Segoe UI", 10).tcl(y)}});
  sola(s->o_yazi, 0, 7);
  guvenli_ipucu(s->o_yazi, std::string("Tıklayınca açılır / kapanır"));
  app.oto_etiketler.push_back({s->o_sw, s->o_yazi});
  // A click on the text goes through the switch's own tik(), so text and switch share one path.
  s->o_yazi.bagla("<ButtonRelease-1>", [s] { s->o_sw.tik(); });
  s->o_yazi.bagla("<Enter>", [s] {
    s->o_yazi.ayarla("-fg", tk::Obj(s->ACIK));
    s->o_sw.ust(true);
  });
  s->o_yazi.bagla("<Leave>", [s] {
    s->o_yazi.ayarla("-fg", tk::Obj(s->O_YAZI));
    s->o_sw.ust(false);
  });
  // Has to follow the registration above: the label is created with the text for "on", and this
  // call corrects it when the setting is off.
  app.oto_etiket_boya();

  // 2. tema anahtarı
  std::weak_ptr<Serit> zs = s;
  // Serit owns this switch, so a strong pointer in its callback would make the two keep each other
  // alive; hence the weak one.
  s->t_sw = Anahtar::olustur(s->kume, bg, TEMA() == "koyu", "#2A4A7A", "#F5C451", "☾", "☀", [zs](bool) {
    auto k = zs.lock();
    if (!k) return;
    if (k->app->ic_pencere_acik()) {
      // The theme cannot change while an inner window is open, so the switch is put back to the
      // theme really in force.
      k->t_sw.ayarla(TEMA() == "koyu");
      return;
    }
    UstCubukUygulamasi* a = k->app;
    // The delay lets the click handler finish before the theme changes, since the change may lead
    // to the screen, and this switch with it, being rebuilt. Only the application is captured,
    // guarded by its omur() token.
    k->kume.y().after(10, [a, o = a->omur()] {
      if (!o.expired()) a->tema_degistir();
    });
  });
  sola(s->t_sw.tuval(), 12);
  s->t_sw.tuval().yasiyorsa([&] {
    ipucu_ekle(s->t_sw.tuval(), std::string("Açık / koyu tema"));
    s->t_sw.tuval().bagla("<Enter>", [zs] {
      if (auto k = zs.lock()) k->t_sw.ust(true);
    });
    s->t_sw.tuval().bagla("<Leave>", [zs] {
      if (auto k = zs.lock()) k->t_sw.ust(false);
    });
  });

  // 3. ayraç
  auto ayrac = tk::Widget::olustur(y, "frame", s->kume,
                                   {{"-width", 1}, {"-height", ol(22)}, {"-bg", tk::Obj(T::KENAR)}});
  sola(ayrac, 8);

  // 4. yazıcı
  s->yek = TEMA() == "koyu" ? "" : "_koyu";
  // The suffix names the icon's own tone, not the theme: the light theme loads "yazici_koyu" and
  // "yazici_koyu_acik", the dark one "yazici" and "yazici_acik".
  s->yim = app.ikonlar.ikon("yazici" + s->yek);
  s->yim_acik = app.ikonlar.ikon("yazici" + s->yek + "_acik");
  // Handed over as a function instead of finished text, so the tooltip can reflect a printer
  // chosen after the strip was built.
  std::function<std::string()> ipucu_fn = [a = &app] {
    return yazici_ipucu_metni(a->ayar_yukle(), [a] { return a->secili_yazici(); });
  };
  // If the icon could not be loaded, a character label from kucuk() takes its place with the same
  // click and tooltip.
  if (s->yim.bos()) {
    auto l = kucuk(s, "🖨", [zs] {
      if (auto k = zs.lock()) yazici_ayar(k);
    }, ipucu_fn, yt("Segoe UI Symbol", 15));
    l.ayarla("-fg", tk::Obj(ui::T::YAZICI_SIMGESI));
    s->yz = l;
  } else {
    s->yz = tk::Widget::olustur(y, "label", s->kume,
                                {{"-bg", tk::Obj(bg)}, {"-cursor", "hand2"}, {"-padx", 6}, {"-pady", 4}});
    s->yz.ayarla("-image", s->yim);
    sola(s->yz);
    s->yz.bagla("<ButtonPress-1>", [zs] {
      if (auto k = zs.lock()) yazici_ayar(k);
    });
    guvenli_ipucu(s->yz, ipucu_fn);
    // Enter and Leave are bound together or not at all: without the highlighted picture there is
    // nothing to switch back from.
    if (!s->yim_acik.bos()) {
      s->yz.bagla("<Enter>", [zs] {
        if (auto k = zs.lock()) k->yz.ayarla("-image", k->yim_acik);
      });
      s->yz.bagla("<Leave>", [zs] {
        if (auto k = zs.lock()) yz_cik(k);
      });
    }
  }

  // 5. özet düğmesi
  auto ozet = yuvarlak_dugme(
      s->kume, bg, "i",
      [a = &app](const tk::Widget& d) {
        // Stored before the summary opens, so that ayar_ozeti_ac can already find the button it
        // belongs to.
        a->ozet_btn = d;
        a->ayar_ozeti_ac();
      },
      IpucuMetni(std::string("Ayarların özeti")), yt("Georgia", 12, {"bold", "italic"}));
  sola(ozet, 0, 6);

  // 6. sürüm kapsülü
  s->kap = SurumKapsulu::olustur(s->kume, bg, "v" + app.versiyon(), GNCL_SIMGE, [a = &app](SurumKapsulu& k) {
    // A click during a running check is ignored, so checks do not overlap.
    if (a->gncl_calisiyor) return;
    // Kapsül kendi tuvalinin bağlarında yaşar; zayıf tutucu onun ömrünü uzatmaz.
    a->gncl_btn = k.shared_from_this();
    a->guncellemeyi_denetle();
  });
  sola(s->kap->tuval(), 0, 10);
  guvenli_ipucu(s->kap->tuval(), std::string("Güncellemeyi denetle"));
  s->kap->tuval().bagla("<Enter>", [zs] {
    if (auto k = zs.lock()) k->kap->ustunde(true);
  });
  s->kap->tuval().bagla("<Leave>", [zs] {
    if (auto k = zs.lock()) k->kap->ustunde(false);
  });

  // 7. yenile
  const std::string b_zemin = T::CUBUK_DUGMESI;
  // A label acting as a button. Both highlight colours are the same, so the one pixel border looks
  // alike with and without focus.
  s->b = tk::Widget::olustur(
      y, "label", s->kume,
      {{"-text", "⟳   Yenile"}, {"-bg", tk::Obj(b_zemin)}, {"-fg", tk::Obj(T::YAZI_YUMUSAK)},
       {"-font", yt("Segoe UI", 11, {"bold"}).tcl(y)}, {"-cursor", "hand2"}, {"-padx", 20}, {"-pady", 7},
       {"-highlightthickness", 1}, {"-highlightbackground", tk::Obj(T::SECIM_MAVISI)},
       {"-highlightcolor", tk::Obj(T::SECIM_MAVISI)}, {"-bd", 0}});
  sola(s->b, 0, 12);
  s->b.bagla("<ButtonPress-1>", [s] { yenile(s); });
  // Unlike the copied text colours, these two are read from the palette at each event.
  s->b.bagla("<Enter>", [zs] {
    if (auto k = zs.lock()) k->b.ayarla("-bg", tk::Obj(ui::T::CUBUK_DUGMESI_USTUNDE));
  });
  s->b.bagla("<Leave>", [zs] {
    if (auto k = zs.lock()) k->b.ayarla("-bg", tk::Obj(T::CUBUK_DUGMESI));
  });
  // Şeridin durumu çerçeveyle yaşar.
  s->kume.temizlikte([s] {});
  return s->kume;
}

}  // namespace morvadelin::ui
