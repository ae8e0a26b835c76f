// Teslim edilmiş diyaloğu: okutulan kodun askıda poşeti yok ama teslim edilmiş bir kaydı var.
// Teslim mesajını yeniden açmayı, kaydı yeniden askıya almayı ya da vazgeçmeyi sunar.
#include <memory>

#include "data/baglanti.h"
#include "hold/askilar.h"
#include "hold/yer.h"
#include "messages/whatsapp.h"
#include "tk/widget.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/soru_beklemesi.h"
#include "ui/tema.h"

namespace morvadelin::hold {

namespace {

using tk::Obj;

// State shared by the button callbacks. It holds its own copies of the code and the record,
// because the callbacks run after the references passed to the dialog function may have ended.
struct TeslimEdilmisDiyalogu {
  std::shared_ptr<ui::IkincilPencere> p;
  std::string recete_no;
  TeslimEdilmis t;
};

}  // namespace

void Askilar::aski_teslim_edilmis_dialog(const std::string& recete_no, const TeslimEdilmis& t) {
  auto d = std::make_shared<TeslimEdilmisDiyalogu>(TeslimEdilmisDiyalogu{nullptr, recete_no, t});
  d->p = ui::ikincil_pencere(tk::Widget::kok(y_), ui::PencereTuru::istenen);
  auto& p = *d->p;
  const std::string zemin = ui::T::SARI_ZEMIN;
  const tk::Widget w = p.widget();
  w.ayarla("-bg", Obj(zemin));
  p.title("Bu Reçete Teslim Edilmiş");
  ui::ekran_orta(p, 440, 300);
  p.resizable(false, false);

  // Captures by reference, which is fine because the helper is called only while this function
  // runs; the button callbacks below capture by value instead.
  auto etiket = [&](const std::string& metin, const std::string& renk, const ui::YaziTanimi& yazi,
                    const tk::Secenekler& paket, bool ortali = false) {
    auto l = tk::Widget::olustur(y_, "label", w,
                                 {{"-text", Obj(metin)},
                                  {"-bg", Obj(zemin)},
                                  {"-fg", Obj(renk)},
                                  {"-font", yazi.tcl(y_)},
                                  {"-justify", ortali ? "center" : "left"}});
    l.pack(paket);
    return l;
  };
  etiket("✅  BU ASKI TESLİM EDİLMİŞ", "#16A878", ui::yt("Segoe UI", 12, {"bold"}),
         {{"-pady", Obj::liste({18, 4})}});
  etiket("👤  " + t.hasta_adi, ui::T::YAZI, ui::yt("Segoe UI", 11, {"bold"}), {});
  etiket(teslim_bilgisi(recete_no, t), ui::T::ACIKLAMA, ui::yt("Segoe UI", 9), {{"-pady", 2}}, true);
  etiket("Ne yapmak istiyorsunuz?", ui::T::SARI_YAZI, ui::yt("Segoe UI", 10, {"bold"}),
         {{"-pady", Obj::liste({10, 8})}});

  auto cerceve = tk::Widget::olustur(y_, "frame", w, {{"-bg", Obj(zemin)}});
  cerceve.pack({{"-fill", "x"}, {"-padx", 20}});
  auto dugme = [&](const std::string& metin, const std::string& bg, const std::string& fg, const ui::YaziTanimi& yazi,
                   int ic, tk::Geri komut, bool alt_bosluk) {
    // The active colours repeat the normal ones, so the button keeps its look under the pointer.
    auto b = tk::Widget::olustur(y_, "button", cerceve,
                                 {{"-text", Obj(metin)},
                                  {"-bg", Obj(bg)},
                                  {"-fg", Obj(fg)},
                                  {"-activebackground", Obj(bg)},
                                  {"-activeforeground", Obj(fg)},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-highlightthickness", 0},
                                  {"-font", yazi.tcl(y_)},
                                  {"-cursor", "hand2"},
                                  {"-pady", ic}});
    b.ayarla("-command", std::move(komut));
    b.pack({{"-fill", "x"}, {"-pady", Obj::liste({0, alt_bosluk ? 6 : 0})}});
    return b;
  };
  // canli tells a callback whether this page still exists, and has to be checked before anything
  // is reached through this.
  auto canli = canli_.zayif();
  // Callbacks hold the state weakly, since a strong pointer would let a button's command keep
  // alive the state that holds the button's own window. The strong reference is handed to y_.tut
  // near the end; without it the state would die when this function returns and each button would
  // do nothing.
  std::weak_ptr<TeslimEdilmisDiyalogu> zayif = d;

  // Teslim mesajını yeniden açar; veritabanına bir şey yazmaz.
  auto yeniden_wa = [this, canli, zayif] {
    // The lock keeps the state alive for the whole callback, so the record can still be read after
    // the window is destroyed below.
    auto d = zayif.lock();
    if (canli.expired() || !d) return;
    d->p->destroy();
    std::string tc, telefon;
    std::vector<messages::Kalem> kalemler;
    // One try covers the connection, the phone and the medicine lines, so a failure in any of them
    // shows the error box and no message is opened with partial data.
    try {
      data::Baglanti con = data::db_baglan();
      // The record in hand carries no phone or identity number, so both are read by id. If the row
      // is gone they stay empty and the search below has only the name to go on.
      if (auto s = con.tek("SELECT tc_tam, telefon FROM askiler WHERE id=?", {d->t.id})) {
        tc = (*s)[0].metin();
        telefon = (*s)[1].metin();
      }
      kalemler = poset_kalemleri(d->t.id);
    } catch (const std::exception& e) {
      h_.iletiler.goster({"Hata", e.what(), "error"});
      return;
    }
    // The number stored on the record wins; the wider search runs only when it is empty, and a
    // second empty result ends with the warning.
    if (telefon.empty()) telefon = messages::aski_telefon_ara(tc, d->t.hasta_adi);
    if (telefon.empty()) {
      h_.iletiler.goster({"Telefon Yok", d->t.hasta_adi + " için telefon numarası bulunamadı.", "warning"});
      return;
    }
    messages::aski_wa_ac(telefon, messages::teslim_mesaji(d->t.hasta_adi,
                                                          messages::wa_kalem_blogu(kalemler, " ilacınız")));
  };

  // Kaydı askıya döndürür; yerine (eski diş boşsa o, değilse yeni diş) tek işlemde karar verilir.
  auto yeniden_aski = [this, canli, zayif] {
    auto d = zayif.lock();
    if (canli.expired() || !d) return;
    // The question and the error box get this path as their parent, since the dialog is still open
    // behind them. The final box comes after the window is destroyed and so passes no parent.
    const std::string ust = d->p->yol();
    if (h_.iletiler.goster({"Yeniden Askıya Al", yeniden_aski_sorusu(d->t.hasta_adi, d->recete_no), "question", "yesno",
                          ust}) != "yes")
      return;
    GeriAlmaSonucu r;
    try {
      r = askiya_geri_al(d->t.id);
    } catch (const std::exception& e) {
      // The dialog stays open after a failure, so the user can try again or choose something else.
      h_.iletiler.goster({"Hata", e.what(), "error", "ok", ust});
      return;
    }
    d->p->destroy();
    if (r.durum == GeriAlmaSonucu::Durum::Degismedi) return;  // arada başka yerden askıya alındı
    h_.iletiler.goster({"Yeniden Askıda", yeniden_askida_metni(d->t.hasta_adi, d->recete_no, r), "info"});
  };

  dugme("📱  Yeniden WhatsApp Teslim Mesajı", "#16A878", "white", ui::yt("Segoe UI", 10, {"bold"}), 8, yeniden_wa, true);
  dugme("🔄  Yeniden Askıya Al", "#D99A18", "white", ui::yt("Segoe UI", 10, {"bold"}), 8, yeniden_aski, true);
  dugme("✕  İptal", ui::T::KENAR, ui::T::YAZI, ui::yt("Segoe UI", 9), 6,
        [zayif] {
          // Cancelling touches only the dialog's own state, so the page's canli is not needed
          // here.
          if (auto d = zayif.lock()) d->p->destroy();
        },
        false);
  // Diyalog penceresi yaşadıkça durumu da yaşar.
  y_.tut(w.yol(), "teslim_edilmis", d);
  // While the grab holds, the application's other windows get no clicks, so the page behind cannot
  // be used until a choice is made.
  p.grab_set();
  // Okutmanın hemen ardından açılır: görülmeden gelen tık ya da tuş mesajı yeniden açmaz.
  ui::soru_beklemesi(p);
}

}  // namespace morvadelin::hold
