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
#include "settings/sekme_parcalari.h"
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
    const auto ne = bekleyen();
    std::string metin = ne.value_or("");
    if (ne && uzakta_degisti) metin = std::string(UZAKTA_DEGISTI);
    if (kaydedilmedi_l.al("-text").metin() != metin) kaydedilmedi_l.ayarla("-text", Obj(metin));
  });
}

void AyarlarSayfasi::izle(const tk::Degisken& v) {
  izlenen.emplace_back(v, v.metin());
  std::weak_ptr<AyarlarSayfasi> z = weak_from_this();
  v.izle([z] {
    if (auto k = z.lock()) k->kaydedilmedi_goster();
  });
}

SayfaDegerleri AyarlarSayfasi::degerler(bool ilk) const {
  auto metin = [&](const tk::Degisken& v) {
    if (ilk)
      for (const auto& [d, m] : izlenen)
        if (d.ad() == v.ad()) return m;
    return v.metin();
  };
  auto isaret = [&](const tk::Degisken& v) { return core::tamsayi_oku(metin(v)).value_or(0) != 0; };
  SayfaDegerleri d;
  for (const auto& [a, v] : gvd) d.alanlar.emplace_back(a, metin(v));
  d.nobetci = isaret(nobetci_var);
  d.wa_gizle = isaret(wa_gizle_var);
  d.aksam_yedek = isaret(aksam_yedek_var);
  for (const auto& [a, satir] : sure_gvd) d.sureler.emplace_back(a, std::make_pair(metin(satir.first), satir.second));
  d.baski = metin(baski_var);
  d.yazici = ilk ? yazici_ilk : yazici_secili();
  d.duz = isaret(duz_var);
  return d;
}

bool AyarlarSayfasi::personel_bekliyor() const {
  if (!personel) return false;
  if (personel->degisti()) return true;
  // Seçili kaydın işaretleri forma yazılmadan önce de değişiklik sayılır.
  if (yonetici_var.bos() || form_ilk.empty()) return false;
  std::vector<std::string> simdi{yonetici_var.metin()};
  for (const auto& [a, v] : yetki_vars) simdi.push_back(v.metin());
  return simdi != form_ilk;
}

std::optional<std::string> AyarlarSayfasi::bekleyen() const {
  if (eskidi) return std::nullopt;
  const bool kisi = personel_bekliyor();
  bool alan = std::any_of(izlenen.begin(), izlenen.end(), [](const auto& p) { return p.first.metin() != p.second; });
  if (!alan && yaz_liste.gecerli() && yaz_liste.winfo_exists()) alan = yazici_secili() != yazici_ilk;
  if (kisi && alan) return std::string(AYAR_PERSONEL_KAYDEDILMEDI);
  if (kisi) return std::string(PERSONEL_KAYDEDILMEDI);
  if (alan) return std::string(AYAR_KAYDEDILMEDI);
  return std::nullopt;
}

void AyarlarSayfasi::uzak_degisiklik_bak() {
  if (!uzakta_degisti && bekleyen() && imza != ayar_imzasi(h.ayarlar)) uzakta_degisti = true;
  kaydedilmedi_goster();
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
    core::Sozluk ay = kayit_sozlugu(degerler(false));
    // Sayfa açıkken başka bilgisayarın değiştirdiği ve burada dokunulmamış ayar onunki kalır.
    ay = baskasininkini_koru(ay, kayit_sozlugu(degerler(true)), ayarlar, h.ayarlar.yukle());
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
  if (k->eskidi) return true;
  if (k->imza == ayar_imzasi(h_.ayarlar)) return false;
  // Başka yerde değişti: kaydedilmemiş yazılanlar varsa sayfa kalır (one_geldi söyler), yoksa yeniden kurulur.
  return !k->bekleyen();
}

}  // namespace morvadelin::settings
