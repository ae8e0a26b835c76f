#include "settings/ayarlar_sayfasi.h"

#include <algorithm>
#include <sstream>

#include "core/arka_is.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "print/escpos.h"
#include "print/etiket.h"
#include "print/fis.h"
#include "shell/sayfa_yoneticisi.h"
#include "shell/teker_yonlendirici.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/tema.h"
#include "users/kullanici.h"

namespace morvadelin::settings {

namespace {

using tk::Obj;
using ui::R;
using ui::T;
using ui::yt;

bool isaretli(const tk::Degisken& d) { return core::tamsayi_oku(d.metin()).value_or(0) != 0; }

}  // namespace

std::optional<std::string> ayar_imzasi(ui::AyarHizmeti& ayarlar) {
  try {
    return shell::ayar_imzasi(ayarlar.yukle());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

ui::IletiKutusu AyarlarSayfasi::kutu(std::string baslik, std::string metin, std::string simge) const {
  return {std::move(baslik), std::move(metin), std::move(simge), "ok", win.yol()};
}

// ---------------------------------------------------------------- çerçeve

void AyarlarSayfasi::kur(ui::Sayfa& s) {
  auto& y = s.y();
  BG = T::ZEMIN;
  PNL = T::PANEL;
  FG = T::YAZI;
  FG2 = T::YAZI2;
  ACC = T::MAVI;
  GRN = T::BASARI;
  RED = T::TEHLIKE;
  sayfa = s.shared_from_this();
  win = s.widget();
  ayarlar = h.ayarlar.yukle();
  personel_ilk = saklanan_personel(ayarlar);
  personel = std::make_unique<PersonelKopyasi>(personel_ilk);

  // Düğme şeridi defterden önce: sayfa küçülünce defter kısalır, şerit yerinde kalır.
  dugme_serit = tk::Widget::olustur(y, "frame", win, {{"-bg", Obj(BG)}});
  dugme_serit.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 10}, {"-pady", 10}});
  T::tablo_stil(win);
  defter = tk::Widget::olustur(y, "ttk::notebook", win);
  defter.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 10}, {"-pady", Obj::liste({10, 0})}});
  tekerlek_kur();

  // Yedi sekme defter sırasıyla kurulur: ilki hemen, ötekiler boşta birer dilimde (bütün sayfayı tek
  // olayda kurmak olay döngüsünü bekletiyordu). Seçilmek istenen ya da kaydedilecek sekme beklemez.
  kurucular = {&AyarlarSayfasi::eczane_sekmesi,   &AyarlarSayfasi::personel_sekmesi, &AyarlarSayfasi::uyarilar_sekmesi,
               &AyarlarSayfasi::yerler_sekmesi,   &AyarlarSayfasi::yazici_sekmesi,   &AyarlarSayfasi::surum_sekmesi,
               &AyarlarSayfasi::ortak_sekmesi};
  sekmeleri_kur(1);
  sonraki_dilim();

  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  auto cagir = [z](void (AyarlarSayfasi::*is)()) {
    return [z, is] {
      if (auto k = z.lock()) ((*k).*is)();
    };
  };
  auto vazgec_b = tk::Widget::olustur(y, "button", dugme_serit,
                                      {{"-text", "Vazgeç"},
                                       {"-bg", Obj(PNL)},
                                       {"-fg", Obj(FG2)},
                                       {"-activebackground", Obj(T::koyult(PNL, 0.94))},
                                       {"-activeforeground", Obj(FG2)},
                                       {"-relief", "flat"},
                                       {"-bd", 0},
                                       {"-highlightthickness", 0},
                                       {"-font", yt("Segoe UI", 9).tcl(y)},
                                       {"-cursor", "hand2"},
                                       {"-padx", 14},
                                       {"-pady", 7}});
  vazgec_b.ayarla("-command", cagir(&AyarlarSayfasi::vazgec));
  vazgec_b.pack({{"-side", "right"}});
  auto kaydet_b = tk::Widget::olustur(y, "button", dugme_serit,
                                      {{"-text", "💾  Kaydet"},
                                       {"-bg", Obj(GRN)},
                                       {"-fg", "#FFFFFF"},
                                       {"-activebackground", Obj(T::koyult(GRN, 0.94))},
                                       {"-activeforeground", "#FFFFFF"},
                                       {"-relief", "flat"},
                                       {"-bd", 0},
                                       {"-highlightthickness", 0},
                                       {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                                       {"-cursor", "hand2"},
                                       {"-padx", 18},
                                       {"-pady", 7}});
  kaydet_b.ayarla("-command", cagir(&AyarlarSayfasi::kaydet));
  kaydet_b.pack({{"-side", "right"}, {"-padx", Obj::liste({0, 8})}});
  kaydedilmedi_l = tk::Widget::olustur(y, "label", dugme_serit,
                                       {{"-text", ""},
                                        {"-bg", Obj(BG)},
                                        {"-fg", Obj(T::UYARI)},
                                        {"-font", yt("Segoe UI", 9, {"bold"}).tcl(y)}});
  kaydedilmedi_l.pack({{"-side", "right"}, {"-padx", Obj::liste({0, 12})}});
}

void AyarlarSayfasi::kaydedilmedi_goster() {
  kaydedilmedi_l.yasiyorsa([&] {
    kaydedilmedi_l.ayarla("-text", Obj(personel && personel->degisti() ? std::string(PERSONEL_KAYDEDILMEDI) : ""));
  });
}

void AyarlarSayfasi::sekmeleri_kur(std::size_t kac) {
  while (kurulan < kac && kurulan < kurucular.size()) (this->*kurucular[kurulan++])();
}

void AyarlarSayfasi::sonraki_dilim() {
  if (kurulan >= kurucular.size()) return;
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  win.after_idle([z] {
    auto k = z.lock();
    if (!k || !k->win.winfo_exists()) return;
    k->sekmeleri_kur(k->kurulan + 1);
    k->sonraki_dilim();
  });
}

void AyarlarSayfasi::sekme_sec(const std::string& ad) {
  // Adı verilen sekme henüz kurulmadıysa sırası gelmeden kurulur.
  if (const auto kac = kurulacak_sekme(ad)) sekmeleri_kur(*kac);
  try {
    for (const auto& sekme : defter.komut("tabs").metinler()) {
      if (defter.komut("tab", {Obj(sekme), "-text"}).metin() == ad) {
        defter.komut("select", {Obj(sekme)});
        return;
      }
    }
  } catch (const tk::TclHatasi&) {
    // Defter artık yoksa seçilecek sekme de yok.
  }
}

void AyarlarSayfasi::sekme_ac(const std::string& ad) {
  // "aski_yerleri" anahtarı askı yerleri sekmesini açar; özel yer kutusunun odağı o sekmeyle gelir.
  if (ad == "aski_yerleri") {
    sekmeleri_kur(*kurulacak_sekme(ad));
    win.yasiyorsa([&] { defter.komut("select", {Obj(s4.yol())}); });
    std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
    win.after(50, [z] {
      if (auto k = z.lock()) k->ozel_giris.yasiyorsa([&] { k->ozel_giris.focus_set(); });
    });
    return;
  }
  sekme_sec(ad);
}

// Kayan sekme gövdesi: tuval, içindeki çerçeve ve her zaman görünen çubuk. İçerik tuvalin
// genişliğini alır; yana hiç kaymaz.
tk::Widget AyarlarSayfasi::kaydirilabilir(const std::string& baslik) {
  auto& y = win.y();
  auto dis = tk::Widget::olustur(y, "frame", defter, {{"-bg", Obj(BG)}});
  defter.komut("add", {Obj(dis.yol()), "-text", Obj(baslik)});
  auto tuval = tk::Widget::olustur(y, "canvas", dis, {{"-bg", Obj(BG)}, {"-highlightthickness", 0}, {"-bd", 0}});
  auto cubuk = ui::Kaydirma::olustur(dis, {{"-orient", "vertical"}, {"-command", Obj(tuval.yol() + " yview")}});
  tuval.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  cubuk.pack({{"-side", "right"}, {"-fill", "y"}});
  tuval.ayarla("-yscrollcommand", Obj(cubuk.yol() + " set"));
  auto ic = tk::Widget::olustur(y, "frame", tuval, {{"-bg", Obj(BG)}});
  const std::string kutu =
      tuval.komut("create", {"window", 0, 0, "-window", Obj(ic.yol()), "-anchor", "nw"}).metin();
  auto olcu = [tuval, kutu](const tk::Olay&) {
    tuval.yasiyorsa([&] {
      tuval.ayarla("-scrollregion", tuval.komut("bbox", {"all"}));
      tuval.komut("itemconfigure", {Obj(kutu), "-width", tuval.winfo_width()});
    });
    return tk::Sonuc::Devam;
  };
  ic.bagla("<Configure>", olcu);
  tuval.bagla("<Configure>", olcu);
  // Ana pencerenin tekerlek yönlendiricisi burada durur: bu tuvali sayfanın kendi kuralı kaydırır.
  shell::kendi_tekerlegi_isaretle(y, tuval.yol());
  tekerlekli.push_back(tuval);
  return ic;
}

// İmleç sayfanın üstündeyken uygulama çapındaki tekerlek bağı sayfanındır; yalnızca kayan
// sekmelerin tuvalleri kayar, tek olay bir birim (dönüşün büyüklüğü değil yönü sayılır).
void AyarlarSayfasi::tekerlek_kur() {
  auto& y = win.y();
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  const std::string komut = win.komut_olustur([z, &y](const std::vector<Obj>& a) -> Obj {
    auto k = z.lock();
    if (!k || a.size() < 2) return Obj("");
    std::string w = a[0].metin();
    const long long delta = a[1].tamsayi();
    try {
      while (!w.empty()) {
        for (const auto& t : k->tekerlekli) {
          if (t.yol() != w) continue;
          if (const int adim = tekerlek_adimi(t.al("-scrollregion").metin(), t.winfo_height(), delta))
            t.komut("yview", {"scroll", adim, "units"});
          return Obj("break");
        }
        if (w == ".") break;
        w = y.cagir({"winfo", "parent", w}).metin();
      }
    } catch (const tk::TclHatasi&) {
      // Tk'nin bilmediği bir yol (açılır listenin iç parçası): olay olduğu gibi geçer.
    }
    return Obj("");
  });
  // Betikte yalnızca kendi komutumuz ve %W %D var; kullanıcı metni girmez.
  const std::string betik = "if {[" + komut + " %W %D] eq \"break\"} break";
  auto sayfa_s = sayfa.lock();
  sayfa_s->bind("<Enter>", [&y, betik](const tk::Olay&) {
    y.cagir({"bind", "all", "<MouseWheel>", Obj(betik)});
    return tk::Sonuc::Devam;
  });
  const std::string yol = win.yol();
  sayfa_s->bind("<Leave>", [&y, yol](const tk::Olay& o) {
    // Sayfanın bir alt öğesine geçerken de Leave gelir: gerçekten dışarı çıkınca kaldırılır.
    try {
      const std::string altta = y.cagir({"winfo", "containing", o.X, o.Y}).metin();
      if (altta == yol || altta.rfind(yol + ".", 0) == 0) return tk::Sonuc::Devam;
    } catch (const tk::TclHatasi&) {
      // İmlecin altı sorulamazsa dışarı çıkılmış sayılır.
    }
    y.cagir({"bind", "all", "<MouseWheel>", ""});
    return tk::Sonuc::Devam;
  });
  win.temizlikte([&y] {
    try {
      y.cagir({"bind", "all", "<MouseWheel>", ""});
    } catch (const tk::TclHatasi&) {
      // Yorumlayıcı kapanırken bağ onunla zaten gider.
    }
  });
}

// ---------------------------------------------------------------- Eczane

void AyarlarSayfasi::eczane_sekmesi() {
  auto& y = win.y();
  s1 = kaydirilabilir("Eczane");
  s1.y().cagir({"grid", "columnconfigure", s1.yol(), 1, "-weight", 1});
  s1.y().cagir({"grid", "columnconfigure", s1.yol(), 3, "-weight", 1});
  auto not_etiketi = [&](const std::string& metin) {
    return tk::Widget::olustur(y, "label", s1,
                               {{"-text", Obj(metin)},
                                {"-bg", Obj(BG)},
                                {"-fg", Obj(FG2)},
                                {"-font", yt("Segoe UI", 8).tcl(y)}});
  };
  auto alan = [&](const std::string& etiket, const std::string& anahtar, int satir, int sutun, bool genis,
                  std::size_t rakam, const std::string& varsayilan) {
    tk::Widget::olustur(y, "label", s1,
                        {{"-text", Obj(etiket)}, {"-bg", Obj(BG)}, {"-fg", Obj(FG2)}, {"-font", yt("Segoe UI", 9).tcl(y)}})
        .grid({{"-row", satir}, {"-column", sutun}, {"-sticky", "e"}, {"-padx", Obj::liste({10, 6})}, {"-pady", 3}});
    tk::Degisken v(y, Obj(alan_metni(ayarlar, anahtar, varsayilan)));
    auto e = tk::Widget::olustur(y, "entry", s1,
                                 {{"-textvariable", Obj(v.ad())},
                                  {"-bg", Obj(T::PANEL)},
                                  {"-fg", Obj(FG)},
                                  {"-insertbackground", Obj(FG)},
                                  {"-font", yt("Segoe UI", 10).tcl(y)},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-highlightthickness", 1},
                                  {"-highlightbackground", Obj(R("#CBD5E1", "#2A3B55"))},
                                  {"-highlightcolor", Obj(ACC)}});
    if (rakam) {
      const std::string vc = win.komut_olustur([rakam](const std::vector<Obj>& a) -> Obj {
        return Obj(a.empty() ? true : kontrol(a[0].metin(), rakam));
      });
      e.ayarla({{"-validate", "key"}, {"-validatecommand", Obj::liste({Obj(vc), Obj("%P")})}});
    }
    e.grid({{"-row", satir},
            {"-column", sutun + 1},
            {"-columnspan", genis ? 3 : 1},
            {"-sticky", "ew"},
            {"-ipady", 3},
            {"-pady", 3},
            {"-padx", Obj::liste({0, 10})}});
    gvd.emplace_back(anahtar, v);
    alan_kutulari.emplace_back(anahtar, e);
    return e;
  };
  auto isaret = [&](const std::string& metin, tk::Degisken& v) {
    return tk::Widget::olustur(y, "checkbutton", s1,
                               {{"-text", Obj(metin)},
                                {"-variable", Obj(v.ad())},
                                {"-onvalue", 1},
                                {"-offvalue", 0},
                                {"-bg", Obj(BG)},
                                {"-fg", Obj(FG)},
                                {"-activebackground", Obj(BG)},
                                {"-activeforeground", Obj(FG)},
                                {"-highlightthickness", 0},
                                {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                                {"-cursor", "hand2"}});
  };
  auto ayrac = [&](int satir) {
    tk::Widget::olustur(y, "ttk::separator", s1, {{"-orient", "horizontal"}})
        .grid({{"-row", satir}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "ew"}, {"-pady", 10}});
  };
  int r = 0;
  not_etiketi("Bu bilgiler fişlerde ve hastaya giden mesajlarda kullanılır.")
      .grid({{"-row", r}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "w"}, {"-padx", 10}, {"-pady", Obj::liste({10, 6})}});
  alan("Eczane Adı", "eczane_adi", ++r, 0, true, 0, "");
  alan("GLN No", "eczane_gln", ++r, 0, true, 13, "");
  alan("Sorumlu Eczacı", "eczaci_adi", ++r, 0, true, 0, "");
  not_etiketi("Kargo fişinde 'Ecz. ...' olarak yazılır.")
      .grid({{"-row", ++r}, {"-column", 1}, {"-columnspan", 3}, {"-sticky", "w"}, {"-pady", Obj::liste({0, 4})}});
  alan("İl", "eczane_il", ++r, 0, false, 0, "");
  alan("İlçe", "eczane_ilce", r, 2, false, 0, "");
  alan("Mahalle / Köy", "eczane_mahalle", ++r, 0, true, 0, "");
  alan("Cadde / Sokak", "eczane_cadde", ++r, 0, true, 0, "");
  alan("Kapı No", "eczane_kapi_no", ++r, 0, false, 0, "");
  alan("Cep Telefonu", "eczane_cep", ++r, 0, false, 10, "");
  alan("Sabit Hat", "eczane_sabit", r, 2, false, 10, "");
  not_etiketi("Telefonlar başında 0 olmadan 10 hane.")
      .grid({{"-row", ++r}, {"-column", 1}, {"-columnspan", 3}, {"-sticky", "w"}});
  ayrac(++r);
  alan("Kapanış Saati", "kapanis_saati", ++r, 0, false, 0, "18:30");
  nobetci_var = tk::Degisken(y, Obj(isaret_ayari(ayarlar, "nobetci_eczane") ? 1 : 0));
  wa_gizle_var = tk::Degisken(y, Obj(isaret_ayari(ayarlar, "wa_ilac_gizle") ? 1 : 0));
  isaret("🌙  Bugün Nöbetçi Eczaneyiz", nobetci_var)
      .grid({{"-row", ++r}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "w"}, {"-padx", 10}, {"-pady", Obj::liste({4, 10})}});
  ayrac(++r);
  isaret("🔒  WhatsApp mesajlarında ilaç isimlerini gizle", wa_gizle_var)
      .grid({{"-row", ++r}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "w"}, {"-padx", 10}, {"-pady", Obj::liste({4, 0})}});
  tk::Widget::olustur(y, "label", s1,
                      {{"-text", Obj("Açıkken mesajda ilaç adı yazmaz, yerine “2 kalem, 3 kutu ilacınız” yazar. Sipariş "
                                     "mesajlarındaki ürün adları da gizlenir.\nAyar bütün bilgisayarlar için geçerlidir.")},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-justify", "left"},
                       {"-anchor", "w"},
                       {"-font", yt("Segoe UI", 8).tcl(y)}})
      .grid({{"-row", ++r}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "w"}, {"-padx", 32}, {"-pady", Obj::liste({0, 10})}});
}

// ---------------------------------------------------------------- Personel

void AyarlarSayfasi::personel_sekmesi() {
  auto& y = win.y();
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  auto cagir = [z](void (AyarlarSayfasi::*is)()) {
    return [z, is] {
      if (auto k = z.lock()) ((*k).*is)();
    };
  };
  s2 = tk::Widget::olustur(y, "frame", defter, {{"-bg", Obj(BG)}});
  defter.komut("add", {Obj(s2.yol()), "-text", "Personel"});
  auto sol_f = tk::Widget::olustur(y, "frame", s2, {{"-bg", Obj(BG)}});
  sol_f.pack({{"-side", "left"}, {"-fill", "both"}, {"-padx", Obj::liste({10, 6})}, {"-pady", 10}});
  tk::Widget::olustur(y, "label", sol_f,
                      {{"-text", "PERSONEL"}, {"-bg", Obj(BG)}, {"-fg", Obj(FG2)}, {"-font", yt("Segoe UI", 8, {"bold"}).tcl(y)}})
      .pack({{"-anchor", "w"}});
  liste = tk::Widget::olustur(y, "listbox", sol_f,
                              {{"-bg", Obj(T::PANEL)},
                               {"-fg", Obj(FG)},
                               {"-relief", "flat"},
                               {"-bd", 0},
                               {"-highlightthickness", 1},
                               {"-highlightbackground", Obj(T::KENAR)},
                               {"-font", yt("Segoe UI", 10).tcl(y)},
                               {"-width", 24},
                               {"-height", 14},
                               {"-selectbackground", Obj(ACC)},
                               {"-selectforeground", "#FFFFFF"},
                               {"-activestyle", "none"},
                               {"-exportselection", 0}});
  liste.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({4, 6})}});
  auto sag_f = tk::Widget::olustur(y, "frame", s2, {{"-bg", Obj(BG)}});
  sag_f.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", Obj::liste({6, 10})}, {"-pady", 10}});
  secili_lbl = tk::Widget::olustur(y, "label", sag_f,
                                   {{"-text", ""},
                                    {"-bg", Obj(BG)},
                                    {"-fg", Obj(FG)},
                                    {"-font", yt("Segoe UI", 11, {"bold"}).tcl(y)},
                                    {"-anchor", "w"}});
  secili_lbl.pack({{"-fill", "x"}});
  yonetici_var = tk::Degisken(y, Obj(0));
  auto kutu_secenekleri = [&](const std::string& metin, const tk::Degisken& v, const std::string& renk,
                              const ui::YaziTanimi& yazi) -> tk::Secenekler {
    return {{"-text", Obj(metin)},
            {"-variable", Obj(v.ad())},
            {"-onvalue", 1},
            {"-offvalue", 0},
            {"-bg", Obj(BG)},
            {"-fg", Obj(renk)},
            {"-activebackground", Obj(BG)},
            {"-activeforeground", Obj(renk)},
            {"-highlightthickness", 0},
            {"-font", yazi.tcl(y)},
            {"-cursor", "hand2"},
            {"-anchor", "w"}};
  };
  yon_chk = tk::Widget::olustur(y, "checkbutton", sag_f,
                                kutu_secenekleri("Yönetici  (her şeye erişir, personel tanımlar)", yonetici_var, GRN,
                                                 yt("Segoe UI", 9, {"bold"})));
  yon_chk.pack({{"-fill", "x"}, {"-pady", Obj::liste({6, 2})}});
  tk::Widget::olustur(y, "label", sag_f,
                      {{"-text", "ERİŞEBİLECEĞİ BÖLÜMLER"},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-font", yt("Segoe UI", 8, {"bold"}).tcl(y)}})
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({8, 2})}});
  for (const auto& [anahtar, etiket] : users::YETKILER) {
    tk::Degisken v(y, Obj(0));
    auto k = tk::Widget::olustur(y, "checkbutton", sag_f,
                                 kutu_secenekleri(std::string(etiket), v, FG, yt("Segoe UI", 9)));
    k.pack({{"-fill", "x"}});
    yetki_vars.emplace_back(std::string(anahtar), v);
    yetki_kutulari.push_back(k);
  }
  liste.bagla("<<ListboxSelect>>", cagir(&AyarlarSayfasi::secim_degisti));
  yon_chk.ayarla("-command", cagir(&AyarlarSayfasi::yetki_kutulari_durum));
  auto btn_f = tk::Widget::olustur(y, "frame", sol_f, {{"-bg", Obj(BG)}});
  btn_f.pack({{"-fill", "x"}});
  const std::pair<const char*, std::pair<std::string, std::string>> dugmeler[] = {
      {"+ Yeni", {GRN, R("#1B2A41", "#F1F5F9")}}, {"Şifre", {ACC, "white"}}, {"Sil", {RED, R("#1B2A41", "#F1F5F9")}}};
  void (AyarlarSayfasi::*isler[])() = {&AyarlarSayfasi::yeni_personel, &AyarlarSayfasi::sifre_degistir,
                                       &AyarlarSayfasi::personel_sil};
  for (int i = 0; i < 3; ++i) {
    const auto& [metin, renk] = dugmeler[i];
    ui::duz_dugme(btn_f, metin, renk.first, renk.second, yt("Segoe UI", 9, {"bold"}), 8, 5, cagir(isler[i]))
        .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 4})}});
  }
  liste_doldur(0);
}

void AyarlarSayfasi::yetki_kutulari_durum() {
  const bool yon = isaretli(yonetici_var);
  for (const auto& k : yetki_kutulari) k.ayarla("-state", yon ? "disabled" : "normal");
}

void AyarlarSayfasi::formu_belege_yaz() {
  std::vector<std::string> isaretler;
  for (const auto& [anahtar, v] : yetki_vars)
    if (isaretli(v)) isaretler.push_back(anahtar);
  personel->formu_belege_yaz(isaretli(yonetici_var), isaretler);
}

void AyarlarSayfasi::liste_doldur(std::size_t sec) {
  liste.komut("delete", {0, "end"});
  for (const auto& k : personel->liste()) liste.komut("insert", {"end", Obj(PersonelKopyasi::satir_metni(k))});
  kaydedilmedi_goster();
  if (personel->boyut() == 0) return;
  const std::size_t satir = std::min(sec, personel->boyut() - 1);
  liste.komut("selection", {"clear", 0, "end"});
  liste.komut("selection", {"set", static_cast<int>(satir)});
  secim_degisti();
}

void AyarlarSayfasi::secim_degisti() {
  const auto sec = liste.komut("curselection").metinler();
  if (sec.empty()) return;
  const std::size_t i = static_cast<std::size_t>(std::stoul(sec.front()));
  if (i >= personel->boyut()) return;
  if (personel->secili && *personel->secili != i) formu_belege_yaz();
  personel->secili = i;
  const auto& k = personel->kayit(i);
  secili_lbl.ayarla("-text", Obj(PersonelKopyasi::baslik_metni(k)));
  yonetici_var.ata(Obj(k.yonetici ? 1 : 0));
  for (const auto& [anahtar, v] : yetki_vars)
    v.ata(Obj(std::find(k.yetkiler.begin(), k.yetkiler.end(), anahtar) != k.yetkiler.end() ? 1 : 0));
  yetki_kutulari_durum();
}

namespace {

// Küçük personel diyaloğunun bir alanı: üstte yazı, altta tek satır giriş.
// Yazı rengi girişin kendisinden (T.YAZI, sayfanın FG'si).
tk::Widget diyalog_alani(const tk::Widget& ust, const std::string& etiket, const tk::Degisken& v, bool gizli,
                         const std::string& bg, const std::string& fg2, int ust_bosluk) {
  auto& y = ust.y();
  tk::Widget::olustur(y, "label", ust,
                      {{"-text", Obj(etiket)}, {"-bg", Obj(bg)}, {"-fg", Obj(fg2)}, {"-font", yt("Segoe UI", 9).tcl(y)}})
      .pack({{"-anchor", "w"}, {"-padx", 24}, {"-pady", Obj::liste({ust_bosluk, 0})}});
  tk::Secenekler s;
  if (gizli) s.emplace_back("-show", Obj("•"));
  auto e = T::giris(ust, &v, 0, yt("Segoe UI", 10), s);
  e.pack({{"-fill", "x"}, {"-padx", 24}, {"-ipady", 3}});
  return e;
}

}  // namespace

void AyarlarSayfasi::yeni_personel() {
  formu_belege_yaz();
  auto& y = win.y();
  auto p = h.sayfalar.ic_pencere();
  const tk::Widget d = p->widget();
  d.ayarla("-bg", Obj(BG));
  p->title("Yeni Personel");
  p->resizable(false, false);
  ui::ekran_orta(*p, 360, 300);
  struct Alanlar {
    tk::Degisken ad, kullanici, sifre, sifre2, uyari;
  };
  auto v = std::make_shared<Alanlar>(Alanlar{tk::Degisken(y, Obj("")), tk::Degisken(y, Obj("")),
                                             tk::Degisken(y, Obj("")), tk::Degisken(y, Obj("")),
                                             tk::Degisken(y, Obj(""))});
  y.tut(d.yol(), "yeni_personel", v);
  auto ilk = diyalog_alani(d, "Adı Soyadı", v->ad, false, BG, FG2, 8);
  diyalog_alani(d, "Kullanıcı Adı", v->kullanici, false, BG, FG2, 8);
  diyalog_alani(d, "Şifre", v->sifre, true, BG, FG2, 8);
  diyalog_alani(d, "Şifre (tekrar)", v->sifre2, true, BG, FG2, 8);
  tk::Widget::olustur(y, "label", d,
                      {{"-textvariable", Obj(v->uyari.ad())},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(RED)},
                       {"-wraplength", 300},
                       {"-font", yt("Segoe UI", 9, {"bold"}).tcl(y)}})
      .pack({{"-padx", 24}, {"-pady", Obj::liste({6, 0})}});
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  std::weak_ptr<ui::Pencere> zp = p;
  auto ekle = [z, zp, v] {
    auto k = z.lock();
    auto p = zp.lock();
    if (!k || !p) return;
    const std::string ad = v->ad.metin(), kullanici = v->kullanici.metin();
    const std::string sifre = v->sifre.metin(), sifre2 = v->sifre2.metin();
    if (auto hata = k->personel->yeni_hatasi(ad, kullanici, sifre, sifre2)) {
      v->uyari.ata(Obj(*hata));
      return;
    }
    const std::size_t i = k->personel->ekle(ad, kullanici, sifre);
    p->destroy();
    k->liste_doldur(i);
  };
  ui::duz_dugme(d, "Ekle", GRN, "#FFFFFF", yt("Segoe UI", 10, {"bold"}), 14, 6, ekle)
      .pack({{"-fill", "x"}, {"-padx", 24}, {"-pady", Obj::liste({8, 12})}});
  p->bind("<Return>", [ekle](const tk::Olay&) {
    ekle();
    return tk::Sonuc::Devam;
  });
  p->grab_set();
  ilk.focus_set();
}

void AyarlarSayfasi::sifre_degistir() {
  if (!personel->secili || *personel->secili >= personel->boyut()) return;
  const std::size_t i = *personel->secili;
  auto& y = win.y();
  auto p = h.sayfalar.ic_pencere();
  const tk::Widget d = p->widget();
  d.ayarla("-bg", Obj(BG));
  p->title("Şifre Değiştir");
  p->resizable(false, false);
  ui::ekran_orta(*p, 340, 210);
  struct Alanlar {
    tk::Degisken v1, v2, uyari;
  };
  auto v = std::make_shared<Alanlar>(
      Alanlar{tk::Degisken(y, Obj("")), tk::Degisken(y, Obj("")), tk::Degisken(y, Obj(""))});
  y.tut(d.yol(), "sifre_degistir", v);
  tk::Widget::olustur(y, "label", d,
                      {{"-text", Obj(personel->kayit(i).ad)},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG)},
                       {"-font", yt("Segoe UI", 11, {"bold"}).tcl(y)}})
      .pack({{"-pady", Obj::liste({14, 6})}});
  auto ilk = diyalog_alani(d, "Yeni Şifre", v->v1, true, BG, FG2, 0);
  diyalog_alani(d, "Tekrar", v->v2, true, BG, FG2, 0);
  tk::Widget::olustur(y, "label", d,
                      {{"-textvariable", Obj(v->uyari.ad())},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(RED)},
                       {"-wraplength", 300},
                       {"-font", yt("Segoe UI", 9, {"bold"}).tcl(y)}})
      .pack({{"-padx", 24}, {"-pady", Obj::liste({6, 0})}});
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  std::weak_ptr<ui::Pencere> zp = p;
  // Kayıt sırası diyalog açıkken değişemez: kipli tutma listeyi ve düğmeleri kapatır.
  auto uygula = [z, zp, v, i] {
    auto k = z.lock();
    auto p = zp.lock();
    if (!k || !p) return;
    if (auto hata = PersonelKopyasi::sifre_hatasi(v->v1.metin(), v->v2.metin())) {
      v->uyari.ata(Obj(*hata));
      return;
    }
    if (i < k->personel->boyut()) k->personel->sifre_degistir(i, v->v1.metin());
    p->destroy();
  };
  ui::duz_dugme(d, "Değiştir", ACC, "white", yt("Segoe UI", 10, {"bold"}), 14, 6, uygula)
      .pack({{"-fill", "x"}, {"-padx", 24}, {"-pady", Obj::liste({8, 12})}});
  p->bind("<Return>", [uygula](const tk::Olay&) {
    uygula();
    return tk::Sonuc::Devam;
  });
  p->grab_set();
  ilk.focus_set();
}

void AyarlarSayfasi::personel_sil() {
  if (!personel->secili || *personel->secili >= personel->boyut()) return;
  const std::size_t i = *personel->secili;
  const auto& aktif = oturum.aktif_kullanici();
  if (auto engel = personel->sil_engeli(i, aktif ? aktif->kullanici : std::string())) {
    h.iletiler.goster(kutu("Silinemez", *engel, "warning"));
    return;
  }
  ui::IletiKutusu soru{"Personel Sil", personel->kayit(i).ad + " silinsin mi?", "question", "yesno", win.yol(), "no"};
  if (h.iletiler.goster(soru) != "yes") return;
  liste_doldur(personel->sil(i));
}

// ---------------------------------------------------------------- Uyarılar

void AyarlarSayfasi::uyarilar_sekmesi() {
  auto& y = win.y();
  s3 = tk::Widget::olustur(y, "frame", defter, {{"-bg", Obj(BG)}});
  defter.komut("add", {Obj(s3.yol()), "-text", "Uyarılar"});
  tk::Widget::olustur(y, "label", s3,
                      {{"-text", "Ekranda beliren uyarıların ne kadar kalacağını buradan ayarlayın."},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-justify", "left"},
                       {"-font", yt("Segoe UI", 9).tcl(y)}})
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({14, 10})}});
  for (const auto& sr : SURE_SATIRLARI) {
    const std::string anahtar(sr.anahtar);
    auto kap = tk::Widget::olustur(y, "frame", s3, {{"-bg", Obj(BG)}});
    kap.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 10})}});
    auto ust_f = tk::Widget::olustur(y, "frame", kap, {{"-bg", Obj(BG)}});
    ust_f.pack({{"-fill", "x"}});
    tk::Widget::olustur(y, "label", ust_f,
                        {{"-text", Obj(std::string(sr.etiket))},
                         {"-bg", Obj(BG)},
                         {"-fg", Obj(FG)},
                         {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                         {"-width", 30},
                         {"-anchor", "w"}})
        .pack({{"-side", "left"}});
    const std::string ilk = ayar_metni(ayarlar, anahtar, std::to_string(sr.varsayilan));
    tk::Degisken v(y, Obj(ilk));
    auto sb = tk::Widget::olustur(y, "spinbox", ust_f,
                                  {{"-from", sr.alt},
                                   {"-to", sr.ust},
                                   {"-increment", 1},
                                   {"-textvariable", Obj(v.ad())},
                                   {"-width", 6},
                                   {"-bg", Obj(R("#FFFFFF", "#1D304D"))},
                                   {"-buttonbackground", Obj(R("#FFFFFF", "#1D304D"))},
                                   {"-fg", Obj(FG)},
                                   {"-insertbackground", Obj(FG)},
                                   {"-font", yt("Segoe UI", 10).tcl(y)},
                                   {"-relief", "flat"},
                                   {"-justify", "center"},
                                   {"-highlightthickness", 1},
                                   {"-highlightbackground", Obj(R("#CBD5E1", "#2A3B55"))},
                                   {"-highlightcolor", Obj(ACC)}});
    // Tk kutuyu kurarken -from değerini yazar: saklanan metin sonra geri konur.
    v.ata(Obj(ilk));
    sb.pack({{"-side", "left"}});
    tk::Widget::olustur(y, "label", ust_f,
                        {{"-text", Obj("  (varsayılan " + std::to_string(sr.varsayilan) + ")")},
                         {"-bg", Obj(BG)},
                         {"-fg", Obj(FG2)},
                         {"-font", yt("Segoe UI", 8).tcl(y)}})
        .pack({{"-side", "left"}});
    tk::Widget::olustur(y, "label", kap,
                        {{"-text", Obj(std::string(sr.aciklama))},
                         {"-bg", Obj(BG)},
                         {"-fg", Obj(FG2)},
                         {"-font", yt("Segoe UI", 8).tcl(y)},
                         {"-justify", "left"},
                         {"-wraplength", 560}})
        .pack({{"-anchor", "w"}, {"-pady", Obj::liste({2, 0})}});
    sure_gvd.emplace_back(anahtar, std::make_pair(v, sr.varsayilan));
    sure_kutulari.push_back(sb);
  }
  aksam_yedek_var = tk::Degisken(y, Obj(isaret_ayari(ayarlar, "yedek_aksam_hatirlat", true) ? 1 : 0));
  const std::string saat_metni = ayar_metni(ayarlar, "yedek_saati", "18:00");
  tk::Widget::olustur(y, "checkbutton", s3,
                      {{"-text", Obj("💾  Akşam yedek penceresini aç  (saat " + saat_metni + ")")},
                       {"-variable", Obj(aksam_yedek_var.ad())},
                       {"-onvalue", 1},
                       {"-offvalue", 0},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG)},
                       {"-activebackground", Obj(BG)},
                       {"-activeforeground", Obj(FG)},
                       {"-highlightthickness", 0},
                       {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                       {"-cursor", "hand2"}})
      .pack({{"-anchor", "w"}, {"-padx", 10}, {"-pady", Obj::liste({6, 0})}});
  tk::Widget::olustur(y, "label", s3,
                      {{"-text", "Yedek her gün kendiliğinden alınıyor. Bu kutu açıkken ayrıca akşam yedek penceresi de "
                                 "açılır (yalnız veritabanının durduğu bilgisayarda)."},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-font", yt("Segoe UI", 8).tcl(y)},
                       {"-justify", "left"},
                       {"-wraplength", 560}})
      .pack({{"-anchor", "w"}, {"-padx", 32}, {"-pady", Obj::liste({0, 4})}});
  auto alt_f = tk::Widget::olustur(y, "frame", s3, {{"-bg", Obj(BG)}});
  alt_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({14, 0})}});
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  ui::duz_dugme(alt_f, "↺  Varsayılan Değerlere Dön", PNL, FG, yt("Segoe UI", 9, {"bold"}), 14, 6,
                [z] {
                  if (auto k = z.lock()) k->varsayilana_don();
                })
      .pack({{"-side", "left"}});
  tk::Widget::olustur(y, "label", alt_f,
                      {{"-text", "  Değişiklikler Kaydet'e basınca geçerli olur."},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-font", yt("Segoe UI", 8).tcl(y)}})
      .pack({{"-side", "left"}});
}

void AyarlarSayfasi::varsayilana_don() {
  for (const auto& [anahtar, satir] : sure_gvd) satir.first.ata(Obj(std::to_string(satir.second)));
}

// ---------------------------------------------------------------- Yazıcı

void AyarlarSayfasi::yazici_sekmesi() {
  auto& y = win.y();
  s_yaz = kaydirilabilir("Yazıcı");
  auto etiket = [&](const std::string& metin, const std::string& renk, const ui::YaziTanimi& yazi, int sarma = 0) {
    tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(BG)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(y)},
                        {"-justify", "left"}};
    if (sarma) s.emplace_back("-wraplength", Obj(sarma));
    return tk::Widget::olustur(y, "label", s_yaz, s);
  };
  etiket("Bu bilgisayarın yazıcısı ve baskı biçimi. Ayar yalnız BU BİLGİSAYAR için geçerlidir — diğer kasalar kendi "
         "yazıcılarını seçer.",
         FG2, T::f(9), 580)
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({14, 10})}});
  etiket("Yazıcı", FG, T::f(10, true)).pack({{"-anchor", "w"}, {"-padx", 14}});
  auto yaz_f = tk::Widget::olustur(y, "frame", s_yaz, {{"-bg", Obj(BG)}});
  yaz_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({4, 2})}});
  yaz_liste = tk::Widget::olustur(y, "listbox", yaz_f,
                                  {{"-bg", Obj(T::PANEL)},
                                   {"-fg", Obj(FG)},
                                   {"-relief", "flat"},
                                   {"-bd", 0},
                                   {"-font", T::f(10).tcl(y)},
                                   {"-height", 6},
                                   {"-width", 46},
                                   {"-highlightthickness", 1},
                                   {"-highlightbackground", Obj(T::KENAR)},
                                   {"-selectbackground", Obj(ACC)},
                                   {"-selectforeground", "#FFFFFF"},
                                   {"-activestyle", "none"},
                                   {"-exportselection", 0}});
  yaz_liste.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  auto yaz_sag = tk::Widget::olustur(y, "frame", yaz_f, {{"-bg", Obj(BG)}});
  yaz_sag.pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}, {"-anchor", "n"}});
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  T::btn(yaz_sag, "↻ Yenile", [z] {
    if (auto k = z.lock()) k->yazici_tazele();
  }).pack({{"-anchor", "w"}});
  // Linux'ta Windows'un varsayılan yazıcısı yok: CUPS'un varsayılan kuyruğu.
  etiket("Seçmezseniz sistemin varsayılan yazıcısı kullanılır.", FG2, T::f(8))
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({2, 14})}});
  etiket("Baskı biçimi", FG, T::f(10, true)).pack({{"-anchor", "w"}, {"-padx", 14}});
  baski_var = tk::Degisken(y, Obj(baski_bicimi(ayarlar)));
  const std::pair<const char*, std::pair<const char*, const char*>> bicimler[] = {
      {"termal", {"🧾  80 mm termal fiş yazıcısı", "Uzun fiş; ilaç listesi, tutar, QR ve otomatik kesim."}},
      {"etiket",
       {"🏷️  60 x 40 mm barkod etiket yazıcısı",
        "Poşetin üstüne yapışan küçük etiket. Aynı bilgiler sığdırılmış: hasta, poşet yeri, ilaçlar (askı/reçete "
        "adediyle), tutar, ödeme durumu ve QR."}}};
  for (const auto& [deger, metin] : bicimler) {
    tk::Widget::olustur(y, "radiobutton", s_yaz,
                        {{"-text", Obj(metin.first)},
                         {"-value", Obj(deger)},
                         {"-variable", Obj(baski_var.ad())},
                         {"-bg", Obj(BG)},
                         {"-fg", Obj(FG)},
                         {"-activebackground", Obj(BG)},
                         {"-activeforeground", Obj(FG)},
                         {"-highlightthickness", 0},
                         {"-font", yt("Segoe UI", 10, {"bold"}).tcl(y)},
                         {"-cursor", "hand2"},
                         {"-anchor", "w"}})
        .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({6, 0})}});
    etiket(metin.second, FG2, T::f(8), 540).pack({{"-anchor", "w"}, {"-padx", 44}, {"-pady", Obj::liste({0, 2})}});
  }
  duz_var = tk::Degisken(y, Obj(isaret_ayari(ayarlar, "fis_duz_yazi") ? 1 : 0));
  tk::Widget::olustur(y, "checkbutton", s_yaz,
                      {{"-text", "Fişi düz yazı olarak bas (eski biçim)"},
                       {"-variable", Obj(duz_var.ad())},
                       {"-onvalue", 1},
                       {"-offvalue", 0},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-activebackground", Obj(BG)},
                       {"-activeforeground", Obj(FG)},
                       {"-highlightthickness", 0},
                       {"-font", T::f(9).tcl(y)},
                       {"-cursor", "hand2"},
                       {"-anchor", "w"}})
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({10, 0})}});
  etiket("Yeni fiş tasarımı görüntü olarak basılıyor; Türkçe harfler bu sayede düzgün çıkıyor. Yazıcınız görüntü "
         "basmıyorsa bunu işaretleyin, eski yazı fişine döner. 60x40 etikette bu seçeneğin etkisi yoktur.",
         FG2, T::f(8), 540)
      .pack({{"-anchor", "w"}, {"-padx", 38}, {"-pady", Obj::liste({0, 4})}});
  auto db_f = tk::Widget::olustur(y, "frame", s_yaz, {{"-bg", Obj(BG)}});
  db_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({14, 6})}});
  T::btn(db_f, "🖨  Deneme baskısı yap", [z] {
    if (auto k = z.lock()) k->deneme_bas();
  }, "birincil").pack({{"-side", "left"}});
  tk::Widget::olustur(y, "label", db_f,
                      {{"-text", "  Seçili yazıcıya örnek bir fiş/etiket basar."},
                       {"-bg", Obj(BG)},
                       {"-fg", Obj(FG2)},
                       {"-font", T::f(8).tcl(y)}})
      .pack({{"-side", "left"}});
  etiket("Etiket yazıcısı kullanıyorsanız kâğıt boyunu bir kez yazıcının kendi ayarlarından 60 x 40 mm yapın "
         "(masaüstünün Ayarlar › Yazıcılar bölümünde yazıcının seçenekleri). Program o alanı kenardan kenara doldurur.",
         FG2, T::f(8), 580)
      .pack({{"-anchor", "w"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  // Liste sekme ilk görününce okunur: yazdırma sisteminin kitaplıkları (birkaç MB) yalnızca yazıcıya
  // bakan için yüklenir. O zamana dek kaydetmek saklanan yazıcıyı korur.
  yazici_beklenir();
  const std::string bolme = y.cagir({"winfo", "parent", y.cagir({"winfo", "parent", s_yaz.yol()})}).metin();
  defter.bagla("<<NotebookTabChanged>>", [z, bolme] {
    auto k = z.lock();
    if (!k || k->yazici_sira) return;
    k->defter.yasiyorsa([&] {
      if (k->defter.komut("select").metin() == bolme) k->yazici_tazele();
    });
  });
}

// Yazıcı listesi yazdırma sisteminden (CUPS) okunur; bu okuma saniyeler sürebilir: işçide. Yanıt
// gelene dek liste boştur; arada yeniden istenmişse eski yanıt atılır. İlk okuma sekme ilk
// seçildiğinde, sonrakiler "Yenile" ile.
const std::string& AyarlarSayfasi::yazici_beklenir() {
  yazici_okunuyor = true;
  saklanan_yazici = core::kirp(metin_ayari(ayarlar, "yazici_adi"));
  return saklanan_yazici;
}

void AyarlarSayfasi::yazici_tazele() {
  const std::uint64_t sira = ++yazici_sira;
  std::string hedef = yazici_beklenir();
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  const auto gonder = win.y().gonderici();
  auto is = [z, gonder, yz = yazdirma, sira, hedef]() mutable {
    std::vector<std::string> liste;
    if (yz) {
      liste = yz->yazicilar();
      if (hedef.empty() && !liste.empty()) hedef = yz->secili_yazici();
    }
    gonder([z, sira, liste = std::move(liste), hedef] {
      auto k = z.lock();
      if (!k || k->yazici_sira != sira) return;
      k->yaz_liste.yasiyorsa([&] { k->yazicilari_goster(liste, hedef); });
    });
  };
  core::arkada_calistir(is_baslat, std::move(is));
}

void AyarlarSayfasi::yazicilari_goster(const std::vector<std::string>& liste, const std::string& hedef) {
  yazici_okunuyor = false;
  yazicilar = liste;
  yaz_liste.komut("delete", {0, "end"});
  if (yazicilar.empty()) {
    yaz_liste.komut("insert", {"end", "— yazıcı bulunamadı —"});
    return;
  }
  for (std::size_t i = 0; i < yazicilar.size(); ++i) {
    yaz_liste.komut("insert", {"end", Obj(yazicilar[i])});
    if (yazicilar[i] == hedef) {
      yaz_liste.komut("selection", {"set", static_cast<int>(i)});
      yaz_liste.komut("see", {static_cast<int>(i)});
    }
  }
}

std::string AyarlarSayfasi::yazici_secili() const {
  return kaydedilecek_yazici(yazici_okunuyor, saklanan_yazici, yaz_liste.komut("curselection").metinler(), yazicilar);
}

void AyarlarSayfasi::deneme_bas() {
  std::string yazici = yazici_secili();
  if (yazici.empty()) yazici = yazdirma->secili_yazici();
  if (yazici.empty()) {
    h.iletiler.goster(kutu("Yazıcı yok", "Önce bir yazıcı seçin.", "warning"));
    return;
  }
  print::Icerik icerik;
  try {
    const std::string eczane = core::eczane_adi();
    switch (deneme_bicimi(baski_var.metin(), isaretli(duz_var))) {
      case DenemeBicimi::Etiket:
        icerik = print::etiket_ciz(deneme_etiket_kaydi(eczane));
        break;
      case DenemeBicimi::DuzFis:
        icerik = print::Baytlar{deneme_duz_fis(eczane)};
        break;
      case DenemeBicimi::GoruntuFis:
        icerik = print::Baytlar{print::escpos_raster(print::fis_ciz_80mm(deneme_fis_kaydi(eczane)))};
        break;
    }
  } catch (const std::exception& e) {
    // Örnek çizilemediyse de kullanıcı tıklamasının sonucunu görsün.
    core::gunluk_yaz("yazici", "Deneme baskisi hazirlanamadi (" + yazici + ")", e);
    h.iletiler.goster(kutu("Yazıcı Hatası", std::string(e.what()) + "\n\nYazıcı: " + yazici, "error"));
    return;
  }
  yazdirma->aski_yazici_sec_ve_yazdir(win.yol(), icerik, yazici);
}

// ---------------------------------------------------------------- Kaydet / Vazgeç

void AyarlarSayfasi::kaydet() {
  // Kaydet her sekmenin değerlerini okur: kurulmamış sekme kalmasın.
  sekmeleri_kur(kurucular.size());
  formu_belege_yaz();
  auto alan = [&](const char* anahtar) {
    for (const auto& [a, v] : gvd)
      if (a == anahtar) return v.metin();
    return std::string();
  };
  if (auto hata = kayit_hatasi(personel->yonetici_var(), alan("eczane_gln"), alan("eczane_cep"), alan("eczane_sabit"))) {
    h.iletiler.goster(kutu("Kaydedilemedi", *hata, "error"));
    return;
  }
  try {
    SayfaDegerleri d;
    for (const auto& [a, v] : gvd) d.alanlar.emplace_back(a, v.metin());
    d.nobetci = isaretli(nobetci_var);
    d.wa_gizle = isaretli(wa_gizle_var);
    d.aksam_yedek = isaretli(aksam_yedek_var);
    for (const auto& [a, satir] : sure_gvd) d.sureler.emplace_back(a, std::make_pair(satir.first.metin(), satir.second));
    d.baski = baski_var.metin();
    d.yazici = yazici_secili();
    d.duz = isaretli(duz_var);
    core::Sozluk ay = kayit_sozlugu(d);
    // Liste yalnızca bu sayfa değiştirdiyse yazılır; o arada başka bilgisayar değiştirdiyse onun
    // yeni şifresi ya da sildiği hesap geri dönmesin.
    if (personel->degisti()) {
      if (saklanan_personel(h.ayarlar.yukle()) != personel_ilk) {
        h.iletiler.goster(kutu("Kaydedilemedi", std::string(PERSONEL_CAKISMASI), "error"));
        return;
      }
      ay["kullanicilar"] = personel->kayitlar();
    }
    if (!h.ayarlar.kaydet(ay)) throw std::runtime_error("Ayar dosyası yazılamadı");
    core::eczane_adi_onbellek_bosalt();
    if (const auto& aktif = oturum.aktif_kullanici()) {
      const PersonelKopyasi saklanan(saklanan_personel(h.ayarlar.yukle()));
      if (auto kendi = users::kullanici_bul(saklanan.liste(), aktif->kullanici)) oturum.kullaniciyi_ata(*kendi);
    }
    eskidi = true;
  } catch (const std::exception& e) {
    h.iletiler.goster(kutu("Hata", e.what(), "error"));
    return;
  }
  // Ana pencere bu sayfayla birlikte yeniden kurulur: düğmenin komutu dönünce, sayfanın dışında.
  ui::Hizmetler hz = h;
  users::Oturum* o = &oturum;
  h.zamanlama.gonder([hz, o] {
    o->baslik_yenile();
    ui::IletiKutusu k{"Kaydedildi", "Ayarlar kaydedildi.", "info", "ok", "."};
    hz.iletiler.goster(k);
  });
}

void AyarlarSayfasi::vazgec() {
  eskidi = true;
  if (auto s = sayfa.lock()) s->kapat();
  if (arkada_kur) arkada_kur();
}

// ---------------------------------------------------------------- bölüm

std::string AyarlarBolumu::zemin() const { return T::ZEMIN; }

void AyarlarBolumu::kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) {
  auto k = std::make_shared<AyarlarSayfasi>(h_, oturum_, yazdirma_, arkada_kur_);
  k->ag = ag;
  k->is_baslat = is_baslat;
  k->imza = ayar_imzasi(h_.ayarlar);
  s.y().tut(s.widget().yol(), "ayarlar", k);
  sayfa_ = k;
  k->kur(s);
  if (istek.sekme && !istek.sekme->empty()) {
    std::weak_ptr<AyarlarSayfasi> z = k;
    const std::string sekme = *istek.sekme;
    k->win.after(1, [z, sekme] {
      if (auto k = z.lock()) k->sekme_ac(sekme);
    });
  }
}

void AyarlarBolumu::one_geldi(ui::Sayfa&, const ui::KurucuIstegi& istek) {
  auto k = sayfa_.lock();
  if (k && istek.sekme && !istek.sekme->empty()) k->sekme_ac(*istek.sekme);
}

std::optional<std::string> AyarlarBolumu::kaydedilmemis() const {
  auto k = sayfa_.lock();
  if (!k || k->eskidi || !k->personel || !k->personel->degisti()) return std::nullopt;
  return std::string(PERSONEL_KAYDEDILMEDI);
}

bool AyarlarBolumu::eskidi_mi() const {
  auto k = sayfa_.lock();
  if (!k) return false;
  return k->eskidi || k->imza != ayar_imzasi(h_.ayarlar);
}

}  // namespace morvadelin::settings
