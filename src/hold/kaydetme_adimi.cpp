/*
 * Carries one save attempt of the hold form from its checks to its follow-up work, using a
 * snapshot of the form's values. The checks and questions come first, and a stop there ends the
 * attempt before the poşet is written. The write itself is one call to aski_yaz, and what follows
 * can fail step by step without undoing it. A row still named by its barcode leads away into two
 * windows, where the product gets a name in the catalogue and in the form. Button and timer
 * callbacks run after the method that made them has returned, so they hold copies and a weak
 * handle to canli_.
 */
#include "hold/kaydetme_adimi.h"

#include "capture/bildirimler.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "hold/katalog.h"
#include "hold/kaydetme.h"
#include "hold/soguk.h"
#include "hold/yer.h"
#include "messages/whatsapp.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::hold {

namespace {

using tk::Obj;
using tk::Widget;

Obj F(tk::Yorumlayici& y, std::string_view aile, double punto, std::initializer_list<std::string_view> b = {}) {
  return ui::yt(aile, punto, b).tcl(y);
}

// An exception may carry an empty text; the fallback keeps the error box from being blank.
std::string hata_metni(const std::exception& e, const char* yedek) {
  std::string m = e.what();
  return m.empty() ? std::string(yedek) : m;
}

// İki ürün penceresinin "İptal"i: pencereyi kapatır, hiçbir şey yazmaz.
void iptal_dugmesi(const Widget& serit, const Widget& w) {
  // Tk'nin tek piksellik kenarı kalır (öbür ürün düğmeleri gibi).
  ui::duz_dugme(serit, "İptal", ui::T::IPTAL_ZEMIN, "white", ui::yt("Segoe UI", 11), 10, 4,
                [w] { w.yasiyorsa([&] { w.destroy(); }); }, 1.0, {{"-highlightthickness", 1}})
      .pack({{"-side", "left"}});
}

}  // namespace

AskiKaydetme::AskiKaydetme(tk::Yorumlayici& y, const ui::Hizmetler& h, capture::Bildirimler& bildirimler)
    : y_(y), h_(h), bildirimler_(bildirimler) {}

// Ends canli_ before anything else, because delayed callbacks test its weak handle with expired()
// before they touch this object.
AskiKaydetme::~AskiKaydetme() { canli_.bitir(); }

// Gives back the raw answer of the box. Callers continue only on "yes", so whatever else comes
// back counts as a refusal.
std::string AskiKaydetme::sor(const std::string& baslik, const std::string& metin, const std::string& ust) {
  return h_.iletiler.goster({baslik, metin, "question", "yesno", ust});
}

void AskiKaydetme::uyar(const std::string& baslik, const std::string& metin, const std::string& ust) {
  h_.iletiler.goster({baslik, metin, "warning", "ok", ust});
}

// The checks run in a fixed order and the first one that stops ends the attempt, so the user sees
// one problem at a time. Each later step relies on the earlier ones: the messages after the write,
// for example, need a non-empty phone.
void AskiKaydetme::calistir(const KaydetIstegi& istek) {
  const FormDegerleri& f = istek.degerler;
  const std::string& ust = istek.ust;
  bool secili = false;
  // A row counts as selected when its quantity is above 0: quantities 0, 0, 2 pass, 0, 0 do not. A
  // remote prescription may go on with nothing selected.
  for (const auto& k : f.kalemler) secili = secili || k.miktar > 0;
  if (!secili && !f.uzaktan) {
    uyar("Boş Poşet", "En az 1 ilaç seçilmelidir.", ust);
    return;
  }
  // Only 0 and 1 are answers; another value means that the fee has not been marked yet.
  if (f.ucret != 0 && f.ucret != 1) {
    uyar("Ücret Seçilmedi",
         "Ücretin alınıp alınmadığını işaretleyin.\n\nBu bilgi fişe basılıyor ve teslimde hatırlatılıyor.", ust);
    return;
  }
  const std::string& tel = f.telefon;
  // An odd number is only questioned, not refused. Eleven digits with a leading 0 fail the
  // ten-digit rule, and the question then shows 11. An empty number skips this question, since the
  // next check stops it outright.
  if (!tel.empty() && !cep_numarasi_mi(tel) &&
      sor("Telefon",
          "Telefon numarası 10 haneli bir cep numarası değil (" + std::to_string(core::uzunluk(tel)) +
              " hane).\n\nWhatsApp mesajı bu numaraya gidecek. Yine de devam edilsin mi?",
          ust) != "yes")
    return;
  if (tel.empty()) {
    uyar("Telefon Numarası Gerekli",
         f.hasta + " için WhatsApp numarası girilmeden poşet koyulamaz.\n\nLütfen telefon numarasını girin.", ust);
    if (istek.telefon_iste) istek.telefon_iste();
    return;
  }
  // Only the first such row is handled, and the method returns without waiting for the window. If
  // a second row also lacks a name, it is found the next time calistir runs.
  if (const auto satir = barkodlu_satir(f.kalemler)) {
    urun_yok_penceresi(istek, *satir);
    return;
  }
  // An id in the mode means that an existing poşet will be updated or put on hold again, so the
  // user confirms first. A new poşet has no id and is written without a question; kip_sorusu must
  // not be called for it.
  if (f.mod.id) {
    const Soru s = kip_sorusu(f);
    if (sor(s.baslik, s.metin, ust) != "yes") return;
  }
  // Yazış kuralı (ui/kilit_beklemesi.h): sonraki adımlar yazışın sonucuna bağlı, ana iş
  // parçacığında kilit göstergesinin ardında.
  const std::string zaman = core::zaman_simdi();
  Yazim yazim;
  // On an exception aski_yaz leaves nothing behind, so returning here keeps the dialog open with
  // its values and the user can try again.
  try {
    yazim = aski_yaz(f, h_.oturum.aktif_personel(), zaman);
  } catch (const std::exception& e) {
    core::hata_yaz("aski", "Askı kaydedilemedi", e);
    h_.iletiler.goster({"Hata", hata_metni(e, "Askı kaydedilemedi."), "error", "ok", ust});
    return;
  }
  // This outcome arrives as a state, not as an exception: the write found another mode in the
  // database than the form was filled with. No poşet was written, so neither kaydedildi nor
  // sonrasi may run.
  if (yazim.durum == Yazim::Durum::KipDegisti) {
    uyar("Askı Değişti",
         "Bu reçetenin askısı siz formu doldururken başka bir yerde değişti; hiçbir şey kaydedilmedi.\n\n"
         "Form güncel kayıtla yeniden dolduruldu. Kontrol edip yeniden kaydedin.",
         ust);
    if (istek.yeniden_doldur) istek.yeniden_doldur();
    return;
  }
  // Receives the same time text that was given to aski_yaz, so the caller holds the value that was
  // stored. It runs before sonrasi, which may close the dialog.
  if (istek.kaydedildi) istek.kaydedildi(yazim.aski_id, zaman);
  sonrasi(istek, yazim);
}

// Runs only when the poşet is already in the database. That is why its error box begins by saying
// that the poşet was saved: the user should not enter it a second time.
void AskiKaydetme::sonrasi(const KaydetIstegi& istek, const Yazim& yazim) {
  const FormDegerleri& f = istek.degerler;
  const std::int64_t aski_id = yazim.aski_id;
  // A copy, because the parent of the boxes changes below. The adim lambda captures it by
  // reference, so errors after the dialog has closed use the new parent.
  std::string ust = istek.ust;
  // Her adım kendi korumasında: biri başarısızsa söylenir, sıradakiler yine yapılır.
  auto adim = [&](const char* ne, const std::function<void()>& is) {
    try {
      is();
    } catch (const std::exception& e) {
      core::hata_yaz("aski", std::string("Kayıt sonrası adım yapılamadı (") + ne + ") · askı " + std::to_string(aski_id),
                     e);
      try {
        h_.iletiler.goster({"Hata", std::string("Poşet kaydedildi, ancak ") + ne + ":\n\n" + hata_metni(e, "bilinmeyen hata"),
                            "error", "ok", ust});
      } catch (const std::exception&) {
        // Kutu gösterilemezse (pencere gitti) hata yukarıda günlüğe yazıldı; sıradaki adım yapılır.
      }
    }
  };
  adim("rehber güncellenemedi", [&] {
    if (b_.rehbere_isle) b_.rehbere_isle(f.hasta, f.tc, f.telefon);
  });
  // The message is built inside the guard too, so a failure while composing it is reported like a
  // failure to open the chat.
  adim("WhatsApp mesajı açılamadı", [&] {
    const std::string mesaj = poset_mesaji(f.hasta, f.uzaktan, poset_kalem_blogu(f.kalemler),
                                           messages::teslim_saati_satiri(), core::eczane_adi());
    if (b_.wa_ac)
      b_.wa_ac(f.telefon, mesaj);
    else
      messages::aski_wa_ac(f.telefon, mesaj);
  });
  const std::string yer = yazim.yer, soguk_yer = yazim.soguk_yer;
  adim("pencere kapatılamadı", [&] {
    if (istek.kapat) istek.kapat();
  });
  // Diyalog gitti: bundan sonraki kutular ana pencerenin üstünde.
  ust = ".";
  auto canli = canli_.zayif();
  // Copied because istek and yazim are references that may be gone when the timers fire; the timer
  // lambdas take these copies by value.
  const std::string hasta = f.hasta, tc = f.tc;
  adim("benzer kayıt uyarısı kurulamadı", [&] {
    // The delay lets this method finish first. The similarity check is scheduled ahead of the
    // balloon, 300 against 400.
    h_.zamanlama.sonra(300, [this, canli, hasta, aski_id, tc] {
      if (!canli.expired()) bildirimler_.benzerlik_kontrol(hasta, aski_id, tc);
    });
  });
  adim("bildirim kurulamadı", [&] {
    h_.zamanlama.sonra(400, [this, canli, hasta, recete = istek.recete, yer, soguk_yer] {
      if (!canli.expired() && b_.alindi_balonu) b_.alindi_balonu(hasta, recete, yer, soguk_yer);
    });
  });
  // Printing is the last step, so leaving here skips nothing else.
  if (!b_.yazdir) return;
  // A fridge place means that the poşet was split, so two printouts are made: false for the normal
  // part, true for the cold part. Each has its own guard, so a failed normal printout does not
  // hold back the cold one. Without a fridge place, nullopt prints the whole poşet once.
  if (!soguk_yer.empty()) {
    adim("normal poşetin çıktısı hazırlanamadı", [&] { b_.yazdir(ust, aski_id, false); });
    adim("buzdolabı poşetinin çıktısı hazırlanamadı", [&] { b_.yazdir(ust, aski_id, true); });
  } else {
    adim("çıktısı hazırlanamadı", [&] { b_.yazdir(ust, aski_id, std::nullopt); });
  }
}

// satir must be a valid index into the items of this same request, as barkodlu_satir returns it;
// it is used below without a range check.
void AskiKaydetme::urun_yok_penceresi(const KaydetIstegi& istek, std::size_t satir) {
  const std::string bg = ui::T::SARI_ZEMIN;
  auto p = ui::ikincil_pencere(Widget(y_, istek.ust), ui::PencereTuru::istenen, {{"-bg", Obj(bg)}});
  const Widget w = p->widget();
  p->title("⚠  Ürün Katalogda Yok");
  p->resizable(false, false);
  ui::ekran_orta(*p, 420, 230);
  Widget::olustur(y_, "label", w,
                  {{"-text", "⚠  BARKODLU ÜRÜNÜ\nÜRÜNLER KISMINA EKLEYİNİZ"},
                   {"-bg", Obj(bg)},
                   {"-fg", Obj(ui::T::SARI_YAZI)},
                   {"-font", F(y_, "Segoe UI", 15, {"bold"})},
                   {"-justify", "center"}})
      .pack({{"-pady", Obj::liste({18, 6})}});
  Widget::olustur(y_, "label", w,
                  {{"-text", Obj("Barkod: " + istek.degerler.kalemler[satir].barkod)},
                   {"-bg", Obj(bg)},
                   {"-fg", Obj(ui::T::ACIKLAMA)},
                   {"-font", F(y_, "Segoe UI", 11, {"italic"})}})
      .pack({{"-pady", Obj::liste({0, 16})}});
  const Widget serit = Widget::olustur(y_, "frame", w, {{"-bg", Obj(bg)}});
  serit.pack();
  auto canli = canli_.zayif();
  // The window outlives the calistir call that opened it, so the handler owns a copy of the
  // request. It passes the window's path on, which lets mini_ekle build a widget from it again
  // later.
  const Widget ekle = ui::duz_dugme(serit, "📦  Yeni Ürün Ekle", "#16A878", "white",
                                    ui::yt("Segoe UI", 11, {"bold"}), 12, 5,
                                    [this, canli, istek, satir, yol = w.yol()] {
                                      if (!canli.expired()) mini_ekle(istek, satir, yol);
                                    },
                                    0.88, {{"-highlightthickness", 1}});
  ekle.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 10})}});
  iptal_dugmesi(serit, w);
  ui::tl_goster(p);
  // Tk refuses a grab on a window that is not viewable, so the grab comes after the window is
  // shown.
  p->grab_set();
  // Eczacının tıkına gelen pencere: klavye ona geçer (yönetici, bir an önde tutulan diyaloğun
  // altında açılan pencereye odağı vermiyordu; yazılan arkadaki telefon alanına gidiyordu).
  ui::kullaniciya_getir(*p);
}

// Opens on top of the warning window, which stays until a save succeeds. Cancelling here closes
// only this window and leaves the user at the warning.
void AskiKaydetme::mini_ekle(const KaydetIstegi& istek, std::size_t satir, const std::string& uyari_yolu) {
  const std::string bg = ui::T::ZEMIN;
  auto p = ui::ikincil_pencere(Widget(y_, uyari_yolu), ui::PencereTuru::istenen, {{"-bg", Obj(bg)}});
  const Widget w = p->widget();
  p->title("Yeni Ürün Ekle");
  p->resizable(false, false);
  ui::ekran_orta(*p, 420, 180);
  Widget::olustur(y_, "label", w,
                  {{"-text", "Yeni Ürün Ekle"},
                   {"-bg", Obj(bg)},
                   {"-fg", Obj(ui::T::YAZI)},
                   {"-font", F(y_, "Segoe UI", 12, {"bold"})}})
      .pack({{"-pady", Obj::liste({12, 6})}});
  // Builds one labelled entry row and returns its variable, through which the save handler later
  // reads what was typed.
  auto sat = [&](const char* yazi, const std::string& deger, int en) {
    tk::Degisken v(y_, Obj(deger));
    v.pencereye_bagla(w);
    const Widget f = Widget::olustur(y_, "frame", w, {{"-bg", Obj(bg)}});
    f.pack({{"-fill", "x"}, {"-padx", 20}, {"-pady", 4}});
    Widget::olustur(y_, "label", f,
                    {{"-text", yazi},
                     {"-width", 12},
                     {"-anchor", "w"},
                     {"-bg", Obj(bg)},
                     {"-fg", Obj(ui::T::YAZI2)},
                     {"-font", F(y_, "Segoe UI", 11)}})
        .pack({{"-side", "left"}});
    Widget::olustur(y_, "entry", f,
                    {{"-textvariable", Obj(v.ad())},
                     {"-width", en},
                     {"-font", F(y_, "Segoe UI", 11)},
                     {"-relief", "flat"},
                     {"-bd", 0},
                     {"-highlightthickness", 1},
                     {"-highlightbackground", Obj(ui::T::KENAR)},
                     {"-highlightcolor", Obj(ui::T::MAVI)}})
        .pack({{"-side", "left"}, {"-ipady", 3}});
    return v;
  };
  // The barcode is filled in but stays editable, so the save handler validates it again and does
  // not use the value from the request.
  const tk::Degisken bk = sat("Barkod:", istek.degerler.kalemler[satir].barkod, 30);
  const tk::Degisken ad = sat("Ürün Adı:", "", 34);
  const Widget serit = Widget::olustur(y_, "frame", w, {{"-bg", Obj(bg)}});
  serit.pack({{"-pady", 10}});
  const Widget kaydet = ui::duz_dugme(serit, "💾  Kaydet", ui::T::LACIVERT_DUGME, "white",
                                      ui::yt("Segoe UI", 11, {"bold"}), 12, 4, {}, 1.0, {{"-highlightthickness", 1}});
  kaydet.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
  auto canli = canli_.zayif();
  // The command is set only now because it needs the two variables and the window. Everything is
  // captured by value, since the handler runs after mini_ekle has returned.
  kaydet.ayarla("-command", tk::Geri([this, canli, istek, satir, bk, ad, w, uyari_yolu] {
                  if (canli.expired() || !w.winfo_exists()) return;
                  // Trimming comes before the checks, so a name made only of spaces counts as
                  // missing.
                  const std::string barkod = core::kirp(bk.metin()), urun = core::kirp(ad.metin());
                  if (barkod.empty() || urun.empty()) {
                    uyar("Eksik", "Barkod ve ürün adı zorunludur.", w.yol());
                    return;
                  }
                  // Kataloğun beslemesiyle aynı kural: ortak katalog her terminalde görünür.
                  if (!core::ascii_rakamlar(barkod)) {
                    uyar(std::string(BARKOD_GECERSIZ), std::string(BARKOD_GECERSIZ_METNI), w.yol());
                    return;
                  }
                  try {
                    data::Baglanti con = data::db_baglan();
                    // Katalogda başka adla duran ürün sorulmadan yeniden adlandırılmaz.
                    if (auto s = con.tek("SELECT urun_adi FROM urun_katalogu WHERE barkod=?", {barkod})) {
                      const std::string eski = core::kirp((*s)[0].metin());
                      // The question appears only if it would replace a real, different name. A
                      // new barcode, an empty stored name or the same name goes straight to the
                      // write. An answer other than "yes" leaves the window open, so the name can
                      // be corrected.
                      if (!eski.empty() && eski != urun &&
                          sor("Ürün Katalogda Var",
                              "Bu barkod katalogda zaten kayıtlı:\n\n" + eski + "\n\nAdı \"" + urun +
                                  "\" olarak değiştirilsin mi?",
                              w.yol()) != "yes")
                        return;
                    }
                    // One statement covers both cases: a new barcode is inserted, a known one gets
                    // the new name.
                    con.calistir(
                        "INSERT INTO urun_katalogu(barkod, urun_adi) VALUES (?,?) ON CONFLICT(barkod) DO UPDATE SET "
                        "urun_adi=excluded.urun_adi",
                        {barkod, urun});
                    con.commit();
                    // The in-memory catalogue follows the commit; the other way round, a failed
                    // write would leave it with a name that the database lacks.
                    katalog_->ekle(barkod, urun);
                  } catch (const std::exception& e) {
                    h_.iletiler.goster({"Hata", hata_metni(e, "Ürün kaydedilemedi."), "error", "ok", w.yol()});
                    return;
                  }
                  // The form row gets its name first and yeniden comes last, so whatever it starts
                  // no longer finds this row without a name and both windows are already closed.
                  if (istek.ad_ata) istek.ad_ata(satir, urun);
                  w.destroy();
                  const Widget uyari(y_, uyari_yolu);
                  // The warning window may have been closed in the meantime, so it is destroyed
                  // only if it still exists.
                  uyari.yasiyorsa([&] { uyari.destroy(); });
                  if (istek.yeniden) istek.yeniden();
                }));
  iptal_dugmesi(serit, w);
  ui::tl_goster(p);
  p->grab_set();
  // Eczacının tıkına gelen pencere: klavye ona geçer (yönetici, bir an önde tutulan diyaloğun
  // altında açılan pencereye odağı vermiyordu; yazılan arkadaki telefon alanına gidiyordu).
  ui::kullaniciya_getir(*p);
}

}  // namespace morvadelin::hold
