/*
 * Runs the frame of the settings page: it builds the tabbed notebook, gathers what the tabs hold
 * and writes it to the settings store in one save. AyarlarBolumu creates the page, takes a
 * signature of the settings and registers the page under its window's path. The page loads a
 * baseline, creates its tab objects at once and builds their widgets in order, from idle slices or
 * on demand. Saving asks the tabs for objections, merges their values with what is stored now,
 * then writes. The flag eskidi, the signature and pending edits decide whether the page counts as
 * outdated.
 */
#include "settings/ayarlar_sayfasi.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <system_error>

#include "core/eczane.h"
#include "platform/sistem.h"
#include "settings/sayfa_gorunumu.h"
#include "shell/sayfa_yoneticisi.h"
#include "shell/teker_yonlendirici.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"
#include "ui/bosta_dilim.h"
#include "ui/ipucu.h"
#include "ui/tema.h"
#include "users/kullanici.h"

namespace morvadelin::settings {

namespace {

using tk::Obj;
using ui::R;
using ui::T;
using ui::yt;
namespace fs = std::filesystem;

}  // namespace

std::optional<std::string> ayar_imzasi(ui::AyarHizmeti& ayarlar) {
  try {
    return shell::ayar_imzasi(ayarlar.yukle());
  } catch (const std::exception&) {
    // No signature on a failed read. It differs from a signature taken earlier, so the failure
    // counts as a change; two failed reads compare equal.
    return std::nullopt;
  }
}

AyarlarSayfasi::AyarlarSayfasi(const ui::Hizmetler& h, users::Oturum& oturum,
                               std::shared_ptr<print::Yazdirma> yazdirma, std::function<void()> arkada_kur)
    : h(h), oturum(oturum), yazdirma(std::move(yazdirma)), arkada_kur(std::move(arkada_kur)) {}

AyarlarSayfasi::~AyarlarSayfasi() = default;

ui::IletiKutusu AyarlarSayfasi::kutu(std::string baslik, std::string metin, std::string simge) const {
  return {std::move(baslik), std::move(metin), std::move(simge), "ok", win.yol()};
}

// ---------------------------------------------------------------- çerçeve (sekmeler ayarlar_<sekme>.cpp'de)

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
  // The baseline must be loaded before the tabs are created: the personnel tab takes it in its
  // constructor, and kaydet later compares against it.
  ayarlar = h.ayarlar.yukle();
  // Defter sırasıyla; adları SEKME_ADLARI'nın sırasıdır.
  auto ekle = [&]<class S>(S*& yer, auto&&... ek) {
    // The vector owns the tab; the typed pointer only borrows it, for the accessors such as
    // yerler(). Only the object exists after this, its widgets come with kur().
    auto p = std::make_unique<S>(*this, ek...);
    yer = p.get();
    sekmeler.push_back(std::move(p));
  };
  ekle(eczane_);
  ekle(personel_, ayarlar);
  ekle(uyarilar_);
  ekle(yerler_);
  ekle(yazici_);
  ekle(surum_);
  ekle(ortak_);
  // Checked in debug builds only. A tab added or moved above needs the same change in
  // SEKME_ADLARI.
  for (std::size_t i = 0; i < sekmeler.size(); ++i) assert(sekmeler[i]->ad() == SEKME_ADLARI[i]);

  // Düğme şeridi defterden önce: sayfa küçülünce defter kısalır, şerit yerinde kalır.
  dugme_serit = tk::Widget::olustur(y, "frame", win, {{"-bg", Obj(BG)}});
  dugme_serit.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 10}, {"-pady", 10}});
  T::tablo_stil(win);
  defter = tk::Widget::olustur(y, "ttk::notebook", win);
  defter.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 10}, {"-pady", Obj::liste({10, 0})}});
  // Needs win and sayfa, both set above. Tabs built later still scroll, because the handler reads
  // tekerlekli when the event arrives.
  tekerlek_kur();

  // Yedi sekme defter sırasıyla kurulur: ilki hemen, ötekiler boşta birer dilimde (bütün sayfayı tek
  // olayda kurmak olay döngüsünü bekletiyordu). Seçilmek istenen ya da kaydedilecek sekme beklemez.
  sekmeleri_kur(1);
  kalanlari_dilimle();

  // Buttons hold the page weakly, so they don't keep it alive. The lock lasts for the whole call,
  // which lets vazgec go on using members after it has closed the page.
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  auto cagir = [z](void (AyarlarSayfasi::*is)()) {
    return [z, is] {
      if (auto k = z.lock()) ((*k).*is)();
    };
  };
  // Packed from the right in this order: Vazgeç ends up outermost, Kaydet to its left, and the
  // notice label left of both.
  auto vazgec_b =
      ui::duz_dugme(dugme_serit, "Vazgeç", PNL, FG2, yt("Segoe UI", 9), 14, 7, cagir(&AyarlarSayfasi::vazgec));
  vazgec_b.pack({{"-side", "right"}});
  auto kaydet_b = ui::duz_dugme(dugme_serit, "💾  Kaydet", GRN, "#FFFFFF", yt("Segoe UI", 10, {"bold"}), 18, 7,
                                cagir(&AyarlarSayfasi::kaydet));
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
    const auto ne = bekleyen();
    std::string metin = ne.value_or("");
    // The remote-change notice replaces the ordinary text only while something is pending; with
    // nothing pending the label is emptied.
    if (ne && uzakta_degisti) metin = std::string(UZAKTA_DEGISTI);
    // The label is touched only when its text really changes, so repeated calls cost no redraw.
    if (kaydedilmedi_l.al("-text").metin() != metin) kaydedilmedi_l.ayarla("-text", Obj(metin));
  });
}

SayfaDegerleri AyarlarSayfasi::degerler(bool ilk) const {
  SayfaDegerleri d;
  for (const auto& sekme : sekmeler) sekme->degerleri_yaz(d, ilk);
  return d;
}

std::optional<std::string> AyarlarSayfasi::bekleyen() const {
  // After a save or a cancel nothing counts as pending, even if the tabs still differ from their
  // initial values.
  if (eskidi) return std::nullopt;
  bool kisi = false, alan = false;
  for (const auto& sekme : sekmeler) {
    const auto b = sekme->bekleyen();
    kisi = kisi || b == AyarSekmesi::Bekleyen::Personel;
    alan = alan || b == AyarSekmesi::Bekleyen::Alan;
  }
  if (kisi && alan) return std::string(AYAR_PERSONEL_KAYDEDILMEDI);
  if (kisi) return std::string(PERSONEL_KAYDEDILMEDI);
  if (alan) return std::string(AYAR_KAYDEDILMEDI);
  return std::nullopt;
}

void AyarlarSayfasi::uzak_degisiklik_bak() {
  // Once set, the flag stays set for this page. The tests run cheapest first: settings are read
  // again only when edits are pending.
  if (!uzakta_degisti && bekleyen() && imza != ayar_imzasi(h.ayarlar)) uzakta_degisti = true;
  kaydedilmedi_goster();
}

void AyarlarSayfasi::sekmeleri_kur(std::size_t kac) {
  while (kurulan < kac && kurulan < sekmeler.size()) sekmeler[kurulan++]->kur();
}

void AyarlarSayfasi::kalanlari_dilimle() {
  if (kurulan >= sekmeler.size()) return;
  // Dilim pencereyle durur; sayfa nesnesi pencereden önce gidebilir: ona ayrıca bakılır.
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  // The return value tells whether tabs remain. With seven tabs and one built, six slices finish
  // the job; if kaydet built the rest meanwhile, the next slice builds nothing and returns false.
  ui::bosta_dilimle(win, [z] {
    auto k = z.lock();
    if (!k) return false;
    k->sekmeleri_kur(k->kurulan + 1);
    return k->kurulan < k->sekmeler.size();
  });
}

void AyarlarSayfasi::sekme_sec(const std::string& ad) {
  // Adı verilen sekme henüz kurulmadıysa sırası gelmeden kurulur.
  if (const auto kac = kurulacak_sekme(ad)) sekmeleri_kur(*kac);
  // Defter artık yoksa seçilecek sekme de yok.
  tk::sessiz_gec([&] {
    // Tabs are matched by their visible label, and the first match wins. An unknown name leaves
    // the selection as it was.
    for (const auto& sekme : defter.komut("tabs").metinler()) {
      if (defter.komut("tab", {Obj(sekme), "-text"}).metin() == ad) {
        defter.komut("select", {Obj(sekme)});
        return;
      }
    }
  });
}

void AyarlarSayfasi::sekme_ac(const std::string& ad) {
  // "aski_yerleri" anahtarı askı yerleri sekmesini açar; özel yer kutusunun odağı o sekmeyle gelir.
  if (ad == "aski_yerleri") {
    // The tab must be built first: its kok frame, used for the selection below, is a notebook page
    // only after that.
    sekmeleri_kur(*kurulacak_sekme(ad));
    win.yasiyorsa([&] { defter.komut("select", {Obj(yerler().kok.yol())}); });
    std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
    win.after(50, [z] {
      if (auto k = z.lock()) k->yerler().ozel_giris.yasiyorsa([&] { k->yerler().ozel_giris.focus_set(); });
    });
    return;
  }
  sekme_sec(ad);
}

tk::Widget AyarlarSayfasi::duz_sekme(const std::string& baslik) {
  auto c = tk::Widget::olustur(win.y(), "frame", defter, {{"-bg", Obj(BG)}});
  // Notebook order is the order of these add calls, which is why sekmeleri_kur builds strictly in
  // sequence and never skips ahead to one tab.
  defter.komut("add", {Obj(c.yol()), "-text", Obj(baslik)});
  return c;
}

// Kayan sekme gövdesi: tuval, içindeki çerçeve ve her zaman görünen çubuk. İçerik tuvalin
// genişliğini alır; yana hiç kaymaz.
tk::Widget AyarlarSayfasi::kaydirilabilir(const std::string& baslik, tk::Widget& dis) {
  auto& y = win.y();
  dis = duz_sekme(baslik);
  auto tuval = tk::Widget::olustur(y, "canvas", dis, {{"-bg", Obj(BG)}, {"-highlightthickness", 0}, {"-bd", 0}});
  auto cubuk = ui::Kaydirma::olustur(dis, {{"-orient", "vertical"}, {"-command", Obj(tuval.yol() + " yview")}});
  tuval.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  cubuk.pack({{"-side", "right"}, {"-fill", "y"}});
  tuval.ayarla("-yscrollcommand", Obj(cubuk.yol() + " set"));
  auto ic = tk::Widget::olustur(y, "frame", tuval, {{"-bg", Obj(BG)}});
  // The canvas returns an item id for the embedded frame; itemconfigure below needs that id, not
  // the widget path.
  const std::string kutu =
      tuval.komut("create", {"window", 0, 0, "-window", Obj(ic.yol()), "-anchor", "nw"}).metin();
  // Bound to both widgets: growing content changes the scroll region, and a resized canvas changes
  // the width the inner frame must take.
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
    // Climbs from the widget under the event through its parents until it meets a registered
    // canvas, so the wheel works over labels and fields inside a tab.
    std::string w = a[0].metin();
    const long long delta = a[1].tamsayi();
    bool kes = false;
    // Tk'nin bilmediği bir yol (açılır listenin iç parçası): olay olduğu gibi geçer.
    tk::sessiz_gec([&] {
      while (!w.empty()) {
        for (const auto& t : k->tekerlekli) {
          if (t.yol() != w) continue;
          if (const int adim = tekerlek_adimi(t.al("-scrollregion").metin(), t.winfo_height(), delta))
            t.komut("yview", {"scroll", adim, "units"});
          // Set even when the step is 0: a canvas that can't scroll still consumes the event, and
          // no other binding moves something else.
          kes = true;
          return;
        }
        if (w == ".") break;
        w = y.cagir({"winfo", "parent", w}).metin();
      }
    });
    return Obj(kes ? "break" : "");
  });
  // Betikte yalnızca kendi komutumuz ve %W %D var; kullanıcı metni girmez.
  const std::string betik = "if {[" + komut + " %W %D] eq \"break\"} break";
  // Enter and Leave switch one application-wide binding on and off, so only the page under the
  // pointer holds it.
  auto sayfa_s = sayfa.lock();
  sayfa_s->bind("<Enter>", [&y, betik](const tk::Olay&) {
    y.cagir({"bind", "all", "<MouseWheel>", Obj(betik)});
    return tk::Sonuc::Devam;
  });
  const std::string yol = win.yol();
  sayfa_s->bind("<Leave>", [&y, yol](const tk::Olay& o) {
    // Sayfanın bir alt öğesine geçerken de Leave gelir: gerçekten dışarı çıkınca kaldırılır.
    bool icerde = false;
    // İmlecin altı sorulamazsa dışarı çıkılmış sayılır.
    tk::sessiz_gec([&] {
      const std::string altta = y.cagir({"winfo", "containing", o.X, o.Y}).metin();
      // The added dot keeps siblings apart: for ".p1", the path ".p1.f" is inside but ".p10" is
      // not.
      icerde = altta == yol || altta.rfind(yol + ".", 0) == 0;
    });
    if (icerde) return tk::Sonuc::Devam;
    y.cagir({"bind", "all", "<MouseWheel>", ""});
    return tk::Sonuc::Devam;
  });
  // A page destroyed with the pointer over it may get no usable Leave, so the binding is also
  // removed on cleanup.
  win.temizlikte([&y] {
    // Yorumlayıcı kapanırken bağ onunla zaten gider.
    tk::sessiz_gec([&] {
      y.cagir({"bind", "all", "<MouseWheel>", ""});
    });
  });
}

void AyarlarSayfasi::klasor_ac(const std::string& yol) {
  std::error_code ec;
  // The error_code overload doesn't throw; a path that can't be queried is reported like a missing
  // one.
  if (!fs::exists(yol, ec)) {
    h.iletiler.goster(kutu("Açılamadı", yol + "\n\n" + std::generic_category().message(ENOENT), "warning"));
    return;
  }
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  // Yorumlayıcının göndericisi: iş parçacığı sayfadan da uygulamadan da uzun yaşasa güvenli.
  const auto zam = win.y().gonderici();
  // The result may arrive on another thread, so the message goes through the sender, and the page
  // is looked up again only there.
  platform::varsayilanla_ac(yol, [z, zam, yol](bool acildi) {
    if (acildi) return;
    zam([z, yol] {
      if (auto k = z.lock())
        k->win.yasiyorsa([&] {
          k->h.iletiler.goster(k->kutu("Açılamadı", yol + "\n\nVarsayılan program bunu açamadı.", "warning"));
        });
    });
  });
}

// ---------------------------------------------------------------- Kaydet / Vazgeç

void AyarlarSayfasi::kaydet() {
  // Kaydet her sekmenin değerlerini okur: kurulmamış sekme kalmasın.
  sekmeleri_kur(sekmeler.size());
  const SayfaDegerleri simdiki = degerler(false);
  // Every tab may object before anything is merged or written. The first objection stops the save
  // and leaves the page and its edits as they are.
  for (const auto& sekme : sekmeler) {
    if (auto hata = sekme->kayit_engeli(simdiki)) {
      h.iletiler.goster(kutu("Kaydedilemedi", *hata, "error"));
      return;
    }
  }
  try {
    core::Sozluk ay = kayit_sozlugu(simdiki);
    // Sayfa açıkken başka bilgisayarın değiştirdiği ve burada dokunulmamış ayar onunki kalır.
    const core::Sozluk simdi_saklanan = h.ayarlar.yukle();
    // Merge of four inputs: values on screen, values at build time, settings at load and settings
    // stored now. If a field was 5 at load, is untouched here and is now 8 in the store, 8 is
    // kept.
    ay = baskasininkini_koru(ay, kayit_sozlugu(degerler(true)), ayarlar, simdi_saklanan);
    for (const auto& sekme : sekmeler) {
      // Runs on the merged dictionary, so what a tab adds isn't overwritten by the merge. A
      // refusal here still comes before the write.
      if (auto hata = sekme->kayda_kat(ay, simdi_saklanan)) {
        h.iletiler.goster(kutu("Kaydedilemedi", *hata, "error"));
        return;
      }
    }
    // A false result is turned into an exception so that it shares the error box below with
    // failures that throw.
    if (!h.ayarlar.kaydet(ay)) throw std::runtime_error("Ayar dosyası yazılamadı");
    core::eczane_adi_onbellek_bosalt();
    // The session gets the signed-in user's record as just stored, so changed rights apply at
    // once. If the user is no longer in the list, the session keeps the old record.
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
  // The queued job captures the services by value and the session by pointer, nothing of the page,
  // which may be gone by then. The session must outlive the queue.
  users::Oturum* o = &oturum;
  h.zamanlama.gonder([hz, o] {
    o->baslik_yenile();
    ui::IletiKutusu k{"Kaydedildi", "Ayarlar kaydedildi.", "info", "ok", "."};
    hz.iletiler.goster(k);
  });
}

void AyarlarSayfasi::vazgec() {
  // Set before closing, so that a query for unsaved changes during the close finds none.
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
  // Taken before the page loads its settings. A change landing between the two reads then shows up
  // as a difference instead of being missed.
  k->imza = ayar_imzasi(h_.ayarlar);
  // This registration keeps the page alive; sayfa_ and the callbacks hold it only weakly.
  s.y().tut(s.widget().yol(), "ayarlar", k);
  sayfa_ = k;
  k->kur(s);
  if (istek.sekme && !istek.sekme->empty()) {
    std::weak_ptr<AyarlarSayfasi> z = k;
    const std::string sekme = *istek.sekme;
    // Delayed until the event loop runs again, so the requested tab opens after the page is set
    // up.
    k->win.after(1, [z, sekme] {
      if (auto k = z.lock()) k->sekme_ac(sekme);
    });
  }
}

void AyarlarBolumu::one_geldi(ui::Sayfa&, const ui::KurucuIstegi& istek) {
  auto k = sayfa_.lock();
  // Checked before the tab switch, so the notice is current when the requested tab appears.
  if (k) k->uzak_degisiklik_bak();
  if (k && istek.sekme && !istek.sekme->empty()) k->sekme_ac(*istek.sekme);
}

std::optional<std::string> AyarlarBolumu::kaydedilmemis() const {
  auto k = sayfa_.lock();
  if (!k) return std::nullopt;
  return k->bekleyen();
}

bool AyarlarBolumu::eskidi_mi() const {
  auto k = sayfa_.lock();
  if (!k) return false;
  // Comes before the signature test: a cancelled page is outdated even though the stored settings
  // never changed.
  if (k->eskidi) return true;
  if (k->imza == ayar_imzasi(h_.ayarlar)) return false;
  // Başka yerde değişti: kaydedilmemiş yazılanlar varsa sayfa kalır (one_geldi söyler), yoksa yeniden kurulur.
  return !k->bekleyen();
}

}  // namespace morvadelin::settings
