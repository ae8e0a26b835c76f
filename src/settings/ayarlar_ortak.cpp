/*
 * Shows where the records are kept, lists the addresses other computers can use, and tests and
 * stores a shared folder path. The widgets are first built with empty texts, then a refresh fills
 * them and can be repeated at any time from its button. The refresh takes one of two paths: local
 * records lead to an address lookup, remote ones to a trial of the folder. Both run on a worker
 * and post their result back, where the page is locked again before a widget is touched. Saving
 * writes the local settings file itself and finishes with the same refresh.
 */
#include "settings/ayarlar_ortak.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/arka_is.h"
#include "core/ayar.h"
#include "core/yollar.h"
#include "data/ortak_klasor.h"
#include "settings/ayarlar_sayfasi.h"
#include "settings/sekme_kurallari.h"
#include "settings/sekme_parcalari.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"
#include "users/kullanici.h"

namespace morvadelin::settings {

namespace fs = std::filesystem;
using tk::Obj;
using ui::T;
using ui::yt;

// The network calls are wrapped in functions, so building this set runs none of them. The
// initialiser is positional and must follow the field order. The tab checks adresler, ipler and
// makine for being empty before calling them, but calls dene directly, so dene must be supplied.
AgKaynaklari AgKaynaklari::gercek() {
  return {[] { return data::paylasim_adresleri(); }, [] { return data::yerel_ipler(); },
          [] { return users::makine_adi(); },
          [](const std::string& yol) { return data::ortak_klasor_dene(yol); }, std::string(data::AG_TARIFI_ADRESI)};
}

namespace {

// Salt okunur yol kutusu: gri zemin, bir piksellik kenar, odakta vurgu.
tk::Widget yol_kutusu(const tk::Widget& ust, const tk::Degisken& v, const std::string& fg, const std::string& acc,
                      const ui::YaziTanimi& yazi, int genislik = 0) {
  auto& y = ust.y();
  // A read-only entry still lets its text be selected, which a disabled one does not. Tk paints
  // this state with -readonlybackground, so the grey has to be given there as well as in -bg.
  tk::Secenekler s = {{"-textvariable", Obj(v.ad())},
                      {"-bg", Obj(T::GRI)},
                      {"-readonlybackground", Obj(T::GRI)},
                      {"-fg", Obj(fg)},
                      {"-font", yazi.tcl(y)},
                      {"-relief", "flat"},
                      {"-bd", 0},
                      {"-highlightthickness", 1},
                      {"-highlightbackground", Obj(T::KENAR)},
                      {"-highlightcolor", Obj(acc)},
                      {"-state", "readonly"}};
  // Zero leaves the width to Tk's default, which suits the boxes that are stretched by their
  // packing; the computer name asks for 22 characters.
  if (genislik) s.emplace_back("-width", Obj(genislik));
  return tk::Widget::olustur(y, "entry", ust, s);
}

// Reads the path from the local settings. A missing key, a value that is not a string and a read
// that throws all give an empty string.
std::string yerel_ortak(ui::AyarHizmeti& ayarlar) {
  try {
    const auto yerel = ayarlar.yerel_yukle();
    const auto it = yerel.find("ortak_klasor");
    if (it != yerel.end() && it->is_string()) return it->get<std::string>();
  } catch (const std::exception&) {
    // Okunamayan dosya ayarsız sayılır.
  }
  return {};
}

}  // namespace

void OrtakSekmesi::kur() {
  auto& y = s_.win.y();
  // The button callbacks capture this as a raw pointer. They lock the page first and hold it
  // during the call, because the tab lives as long as the page does.
  const auto z = zayif();
  const tk::Widget s7 = s_.kaydirilabilir(std::string(ad()), kok);
  auto etiket = [&](const tk::Widget& ust, const std::string& metin, const std::string& bg, const std::string& renk,
                    const ui::YaziTanimi& yazi, int sarma = 0) {
    tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(bg)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(y)},
                        {"-justify", "left"}};
    if (sarma) s.emplace_back("-wraplength", Obj(sarma));
    return tk::Widget::olustur(y, "label", ust, s);
  };
  yer_lbl = tk::Widget::olustur(y, "label", s7,
                                {{"-bg", Obj(s_.BG)}, {"-font", T::f(11, true).tcl(y)}, {"-anchor", "w"}, {"-justify", "left"}});
  yer_lbl.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({14, 2})}});
  auto yol_f = tk::Widget::olustur(y, "frame", s7, {{"-bg", Obj(s_.BG)}});
  yol_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  yer_yol_var = tk::Degisken(y, Obj(""));
  yol_kutusu(yol_f, yer_yol_var, s_.FG2, s_.ACC, yt("Consolas", 9))
      .pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 4}});
  // The button is created with an empty command and gets the real one afterwards, since that
  // command passes the finished button to kopyala to change its caption.
  kopya_btn = T::btn(yol_f, "Kopyala", {}, "notr");
  kopya_btn.ayarla("-command", [z, this] {
    if (auto k = z.lock()) this->kopyala(this->yer_yol_var.metin(), this->kopya_btn);
  });
  kopya_btn.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
  T::btn(yol_f, "Klasörü aç",
         [z, this] {
           // The box shows the path of the database file, so the folder to open is its parent: for
           // /veri/a.db that is /veri.
           if (auto k = z.lock()) k->klasor_ac(fs::path(this->yer_yol_var.metin()).parent_path().string());
         },
         "notr")
      .pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});

  mak_f = tk::Widget::olustur(y, "frame", s7, {{"-bg", Obj(s_.BG)}});
  mak_f.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  etiket(mak_f, "Bu bilgisayarın adı:", s_.BG, s_.FG2, T::f(9)).pack({{"-side", "left"}});
  std::string mak = s_.ag.makine ? s_.ag.makine() : std::string();
  // A missing name function and an empty name both end up as a dash.
  mak_var = tk::Degisken(y, Obj(mak.empty() ? std::string("—") : mak));
  yol_kutusu(mak_f, mak_var, s_.FG, s_.ACC, yt("Consolas", 9, {"bold"}), 22)
      .pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}, {"-ipady", 4}});
  mak_btn = T::btn(mak_f, "Kopyala", {}, "notr");
  mak_btn.ayarla("-command", [z, this] {
    if (auto k = z.lock()) this->kopyala(this->mak_var.metin(), this->mak_btn);
  });
  mak_btn.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});

  // This box is built but not packed here. ortak_tazele packs it when the records are local and
  // takes it away when they are not.
  ag_kutu = gri_kutu(s7);
  auto ag_ic = tk::Widget::olustur(y, "frame", ag_kutu, {{"-bg", Obj(T::GRI)}});
  ag_ic.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  etiket(ag_ic, "Yan bilgisayarlara girilecek adres", T::GRI, s_.FG, T::f(10, true)).pack({{"-anchor", "w"}});
  etiket(ag_ic, "Öteki bilgisayarların kurulumunda / Ortak klasör kutusuna aşağıdaki yolu yazın.", T::GRI, s_.FG2, T::f(8),
         540)
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({0, 8})}});
  ag_liste_f = tk::Widget::olustur(y, "frame", ag_ic, {{"-bg", Obj(T::GRI)}});
  ag_liste_f.pack({{"-fill", "x"}});
  ag_ipucu = etiket(ag_ic, "", T::GRI, s_.FG2, T::f(8), 540);
  ag_ipucu.pack({{"-anchor", "w"}, {"-pady", Obj::liste({6, 0})}});

  auto kutu7 = gri_kutu(s7);
  kutu7.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 10})}});
  auto ic7 = tk::Widget::olustur(y, "frame", kutu7, {{"-bg", Obj(T::GRI)}});
  ic7.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  etiket(ic7, "Ortak klasör yolu", T::GRI, s_.FG, T::f(10, true)).pack({{"-anchor", "w"}});
  etiket(ic7,
         "Boş bırakılırsa kayıtlar bu bilgisayarda durur. Başka bir bilgisayardaki kayıtları kullanmak için paylaşılan "
         "klasörün yolunu yazın.",
         T::GRI, s_.FG2, T::f(8), 540)
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({0, 8})}});
  ortak_var = tk::Degisken(y, Obj(""));
  T::giris(ic7, &ortak_var).pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 4})}});
  // Linux'ta ağ yolu mount.cifs'in biçimiyle yazılır.
  etiket(ic7, "Örnek:  //BILGISAYAR/Morvadelin/veri", T::GRI, s_.FG2, T::f(8)).pack({{"-anchor", "w"}});
  durum7 = etiket(ic7, "", T::GRI, s_.FG2, T::f(9), 540);
  durum7.pack({{"-anchor", "w"}, {"-pady", Obj::liste({8, 0})}});

  auto btn7 = tk::Widget::olustur(y, "frame", s7, {{"-bg", Obj(s_.BG)}});
  btn7.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  ui::duz_dugme(btn7, "🔄  Yenile", s_.PNL, s_.ACC, yt("Segoe UI", 9, {"bold"}), 10, 5, [z, this] {
    if (auto k = z.lock()) this->ortak_tazele();
  }).pack({{"-side", "left"}});
  ui::duz_dugme(btn7, "Sına ve kaydet", s_.PNL, s_.ACC, yt("Segoe UI", 9, {"bold"}), 10, 5, [z, this] {
    if (auto k = z.lock()) this->ortak_kaydet();
  }).pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  tk::Widget::olustur(y, "label", s7,
                      {{"-text",
                        "Kurulum ipuçları: ana bilgisayarda klasör paylaşılırken YAZMA izni verilmeli. Bilgisayar adı "
                        "çalışmazsa IP yazın ve ana bilgisayarın IP'sini sabitleyin. Ana bilgisayar uykuya geçmemeli — "
                        "uyursa öteki bilgisayarlar kayıtlara ulaşamaz."},
                       {"-bg", Obj(s_.BG)},
                       {"-fg", Obj(s_.FG2)},
                       {"-font", T::f(8).tcl(y)},
                       {"-justify", "left"},
                       {"-anchor", "w"},
                       {"-wraplength", 580}})
      .pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 12})}});
  // Must come last: the refresh writes to labels, variables and the address list created above.
  ortak_tazele();
}

void OrtakSekmesi::ortak_tazele() {
  const bool uzak = core::veri_uzakta_mi();
  yer_lbl.ayarla({{"-text", Obj(uzak ? "Kayıtlar BAŞKA BİLGİSAYARDA" : "Kayıtlar BU BİLGİSAYARDA")},
                  {"-fg", Obj(uzak ? T::MAVI : T::BASARI)}});
  yer_yol_var.ata(Obj(core::yollar().DB_YOLU.string()));
  // The entry is reset to the stored path, so text typed but not saved is dropped by a refresh.
  ortak_var.ata(Obj(yerel_ortak(s_.h.ayarlar)));
  // The number goes up before the branch, so a refresh that finds the records local also makes an
  // older trial's reply stale. If trial 5 is still running when a refresh raises the counter to 6,
  // its reply sees 5 against 6 and is ignored.
  const std::uint64_t sira = ++deneme_sira;
  if (!uzak) {
    // Packing with -after puts the box back under the computer name. Without it, a box packed
    // later than the rest would land at the bottom of the tab.
    ag_kutu.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 10})}, {"-after", Obj(mak_f.yol())}});
    ag_adres_yenile();
    durum7.ayarla({{"-text", "Yedek bu bilgisayarda alınır."}, {"-fg", Obj(s_.FG2)}});
    return;
  }
  ag_kutu.pack_forget();
  // Ağdaki klasörün denemesi sunucu kapalıyken dakikalarca sürebilir: arka planda; yanıt gelene
  // dek durum satırı boş.
  durum7.ayarla("-text", "");
  const auto z = zayif();
  // Yorumlayıcının göndericisi: iş parçacığı sayfadan da uygulamadan da uzun yaşasa güvenli.
  const auto zam = s_.win.y().gonderici();
  // The function and the path are copied here on the main thread, so the worker does not read the
  // page or the tab while it runs.
  auto dene = s_.ag.dene;
  const std::string ortak = core::yollar().ORTAK.string();
  core::arkada_calistir([z, this, zam, dene, ortak, sira] {
    data::KlasorSonucu r;
    try {
      r = dene(ortak);
    } catch (const std::exception& e) {
      // An exception becomes a failed result with its text as the message, so the status line is
      // filled either way.
      r = {false, e.what()};
    }
    zam([z, this, r, sira] {
      auto k = z.lock();
      // The order matters: deneme_sira belongs to the tab, so it may be read only once the lock
      // has shown that the page is alive.
      if (!k || sira != this->deneme_sira) return;
      this->durum7.yasiyorsa([&] {
        this->durum7.ayarla({{"-text", Obj(r.mesaj)}, {"-fg", Obj(r.ok ? T::BASARI : T::TEHLIKE)}});
      });
    });
  });
}

// Nothing is written until the trial succeeds, so a failing path leaves the stored one as it was.
// An empty path skips the trial and means that the records stay on this computer.
void OrtakSekmesi::ortak_kaydet() {
  const std::string p = ortak_yol_temizle(ortak_var.metin());
  if (!p.empty()) {
    const data::KlasorSonucu r = s_.ag.dene(p);
    if (!r.ok) {
      durum7.ayarla({{"-text", Obj(r.mesaj)}, {"-fg", Obj(T::TEHLIKE)}});
      return;
    }
  }
  const bool yazildi = s_.h.ayarlar.yerel_guncelle([&](nlohmann::ordered_json& yerel) {
    // An empty choice removes the key instead of storing an empty string; yerel_ortak then returns
    // an empty string because the key is missing.
    if (p.empty())
      yerel.erase("ortak_klasor");
    else
      yerel["ortak_klasor"] = p;
  });
  if (!yazildi) {
    // Yazılamayan seçim için yeniden başlatma istemek kullanıcıyı eski klasörde bırakırdı.
    durum7.ayarla({{"-text", Obj("Ayar dosyası yazılamadı:\n" + core::yollar().AYAR_DOSYA.string())},
                   {"-fg", Obj(T::TEHLIKE)}});
    return;
  }
  core::ayar_onbellek_bosalt();
  s_.h.iletiler.goster(s_.kutu("Yeniden başlatın", "Kayıtların yeri değişti.\n\nMorvadelin'i kapatıp yeniden açın.", "info"));
  // The page can be closed while the message is on screen, so the window is checked before its
  // widgets are refreshed.
  s_.win.yasiyorsa([&] { ortak_tazele(); });
}

void OrtakSekmesi::ag_adres_yenile() {
  auto& y = s_.win.y();
  // The rows are cleared here and again when the reply arrives. Two overlapping lookups therefore
  // cannot leave double rows; the later reply replaces the earlier one.
  for (const auto& c : ag_liste_f.winfo_children()) c.destroy();
  tk::Widget::olustur(y, "label", ag_liste_f,
                      {{"-text", "Hesaplanıyor…"}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(s_.FG2)},
                       {"-font", yt("Consolas", 9).tcl(y)}, {"-anchor", "w"}})
      .pack({{"-anchor", "w"}});
  ag_ipucu.ayarla("-text", "");
  const auto z = zayif();
  // Yorumlayıcının göndericisi: iş parçacığı sayfadan da uygulamadan da uzun yaşasa güvenli.
  const auto zam = s_.win.y().gonderici();
  auto bul = s_.ag.adresler;
  core::arkada_calistir([z, this, zam, bul] {
    data::PaylasimAdresleri r;
    try {
      // With no lookup function, r keeps its empty candidate list. A lookup that throws is reset
      // to the same state, so both cases lead to the fallback address below.
      if (bul) r = bul();
    } catch (const std::exception&) {
      r = {};
    }
    zam([z, this, r] {
      auto k = z.lock();
      if (!k || !this->ag_liste_f.winfo_exists()) return;
      for (const auto& c : this->ag_liste_f.winfo_children()) c.destroy();
      if (!r.adaylar.empty()) {
        for (const auto& a : adres_satirlari(r.adaylar, k->ag.makine ? k->ag.makine() : std::string()))
          this->adres_satir(a);
        this->ag_ipucu.ayarla("-text", "");
      } else {
        // Without candidates a single row is built from this computer's addresses and the data
        // folder, and the hint underneath depends on whether a share was found.
        this->adres_satir(yedek_adres(k->ag.ipler ? k->ag.ipler() : std::vector<std::string>{}, core::yollar().VD));
        this->ag_ipucu.ayarla("-text", Obj(adres_ipucu(r.paylasim_var, k->ag.tarif)));
      }
    });
  });
}

void OrtakSekmesi::adres_satir(const std::string& adres) {
  auto& y = s_.win.y();
  auto satir = tk::Widget::olustur(y, "frame", ag_liste_f, {{"-bg", Obj(T::GRI)}});
  satir.pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 4})}});
  tk::Degisken v(y, Obj(adres));
  auto e = yol_kutusu(satir, v, s_.FG2, s_.ACC, yt("Consolas", 9));
  // The variable is a local here, unlike those in kur, so it is tied to the entry that displays
  // it.
  v.pencereye_bagla(e);
  e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 4}});
  auto b = T::btn(satir, "Kopyala", {}, "notr");
  const auto z = zayif();
  // The address and the button are captured by value because the callback runs long after this
  // function has returned.
  b.ayarla("-command", [z, this, adres, b] {
    if (auto k = z.lock()) this->kopyala(adres, b);
  });
  b.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
}

void OrtakSekmesi::kopyala(const std::string& metin, const tk::Widget& btn) {
  try {
    auto& y = s_.win.y();
    y.cagir({"clipboard", "clear", "-displayof", Obj(s_.win.yol())});
    // The double dash ends the options, so a text that starts with a hyphen is still taken as
    // data.
    y.cagir({"clipboard", "append", "-displayof", Obj(s_.win.yol()), "--", Obj(metin)});
    btn.ayarla("-text", "Kopyalandı");
    // A refresh may destroy an address row within the 1500 ms, so the button is checked again
    // before its caption is restored.
    btn.after(1500, [btn] { btn.yasiyorsa([&] { btn.ayarla("-text", "Kopyala"); }); });
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Pano ya da düğme gittiyse söylenecek bir şey yok.
  }
}

}  // namespace morvadelin::settings
