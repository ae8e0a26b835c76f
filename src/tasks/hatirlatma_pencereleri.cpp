// Görev ve not hatırlatma pencereleri. Boyları ve yerleşimleri ölçeklenmez (küçük, sabit
// pencereler); renkler pencere kurulurken temadan bir kez okunur.
#include <memory>
#include <string>

#include "core/gunluk.h"
#include "tasks/gorevler.h"
#include "tk/widget.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/soru_beklemesi.h"
#include "ui/tema.h"

namespace morvadelin::tasks {

namespace {

using tk::Obj;
using ui::R;

// Both values are in minutes; sonra_hatirla multiplies them by 60000 for the timer, so 5 becomes
// 300000 ms and 60 becomes 3600000 ms.
constexpr int ERTELE_KISA_DK = 5;
constexpr int ERTELE_UZUN_DK = 60;

// The returned pointer points into g, so it is valid only while that record lives and keeps the
// entry. Null means the record has no such column.
const data::Deger* alan(const data::GorevKaydi& g, const std::string& ad) {
  auto it = g.find(ad);
  return it == g.end() ? nullptr : &it->second;
}

// A missing column becomes an empty string, so callers need a single emptiness test for a field
// that is absent and one that holds no text.
std::string metni(const data::Deger* d) { return d ? d->metin() : std::string(); }

// Sabit boylu, yeniden boyutlanmayan, kendiliğinden açılan ikincil pencere: eczacının yazdığı yerden
// klavyeyi almaz, açık bir diyaloğu örtmez.
std::shared_ptr<ui::IkincilPencere> hatirlatma_penceresi(tk::Yorumlayici& y, const std::string& baslik,
                                                         const std::string& zemin, int w, int h) {
  auto win = ui::ikincil_pencere(tk::Widget::kok(y), ui::PencereTuru::kendiliginden, {{"-bg", Obj(zemin)}});
  win->title(baslik);
  win->resizable(false, false);
  ui::ekran_orta(*win, w, h);
  // Belirirken başka yere niyetlenmiş tık "Yaptım"a ya da "Notu sil"e düşmez.
  ui::soru_beklemesi(*win);
  return win;
}

tk::Widget etiket(const tk::Widget& ust, const std::string& metin, const std::string& zemin, const std::string& renk,
                  const ui::YaziTanimi& yazi, const tk::Secenekler& ek = {}) {
  tk::Secenekler s = {{"-text", Obj(metin)},
                      {"-bg", Obj(zemin)},
                      {"-fg", Obj(renk)},
                      {"-font", yazi.tcl(ust.y())}};
  // Extra options go after the four base ones; when an option is given twice, Tk keeps the last
  // value, so ek can override a base setting.
  s.insert(s.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(ust.y(), "label", ust, s);
}


// İki pencerenin ortak iskeleti: başlık şeridi, altta düğme satırı, aradaki gövde.
struct Iskelet {
  // Both frames are children of the reminder window and are destroyed with it.
  tk::Widget govde, dugmeler;
};

// The body is packed last and is the only part that expands, so it gets whatever height the strip
// and the button row leave. The caller fills the two returned frames.
Iskelet iskelet(ui::Pencere& win, const std::string& serit_metni, const std::string& zemin) {
  const tk::Widget w = win.widget();
  etiket(w, serit_metni, ui::T::HATIRLATMA_SERIDI, ui::T::HATIRLATMA_SERIT_YAZI, ui::yt("Segoe UI", 11, {"bold"}),
         {{"-pady", 10}})
      .pack({{"-side", "top"}, {"-fill", "x"}});
  // Düğme satırı gövdeden önce yerleşir: uzun bir başlık onu pencerenin dışına itmesin.
  auto dugmeler = tk::Widget::olustur(w.y(), "frame", w, {{"-bg", Obj(zemin)}});
  dugmeler.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 20}, {"-pady", Obj::liste({0, 16})}});
  auto govde = tk::Widget::olustur(w.y(), "frame", w, {{"-bg", Obj(zemin)}});
  govde.pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", 20}, {"-pady", 14}});
  return {govde, dugmeler};
}

}  // namespace

// The window and its buttons outlive this call, so nothing in the handlers refers to g: "Yaptım"
// keeps only the id, and the snooze buttons keep a copy of the whole record.
void Gorevler::gorev_hatirlat_popup(const data::GorevKaydi& g) {
  // Postponed reminders come back through this same function, so the interpreter is checked again
  // when their timer fires; without one, no window is opened.
  if (!y_) return;
  auto& y = *y_;
  const std::int64_t gid = alan(g, "id") ? alan(g, "id")->tam() : 0;
  const std::string zemin = ui::T::HATIRLATMA_ZEMIN;
  auto win = hatirlatma_penceresi(y, "⏰ Görev Zamanı", zemin, 460, 260);
  const Iskelet s = iskelet(*win, "⏰  GÖREV ZAMANI", zemin);

  etiket(s.govde, metni(alan(g, "saat")), zemin, ui::T::HATIRLATMA_SAATI, ui::yt("Segoe UI", 12, {"bold"}))
      .pack({{"-anchor", "w"}});
  etiket(s.govde, metni(alan(g, "baslik")), ui::T::HATIRLATMA_BASLIGI, "#FFFFFF", ui::yt("Segoe UI", 14, {"bold"}),
         {{"-wraplength", 400}, {"-justify", "left"}})
      .pack({{"-anchor", "w"}, {"-pady", Obj::liste({4, 0})}});
  if (const std::string aciklama = metni(alan(g, "aciklama")); !aciklama.empty())
    etiket(s.govde, aciklama, zemin, ui::T::HATIRLATMA_ACIKLAMA, ui::yt("Segoe UI", 10),
           {{"-wraplength", 400}, {"-justify", "left"}})
        .pack({{"-anchor", "w"}, {"-pady", Obj::liste({6, 0})}});

  // The handlers are stored in the window's own buttons. A shared pointer there would make the
  // window keep itself alive, so they hold a weak one and lock it on each click.
  std::weak_ptr<ui::IkincilPencere> zayif = win;
  auto yapildi = [this, zayif, gid] {
    auto w = zayif.lock();
    // Two separate conditions: the C++ object may be gone, or it may still exist while its Tk
    // window has already been destroyed.
    if (!w || !w->var_mi()) return;
    // Yazılamayan işaret başarı gibi gösterilmez: işaret, rozet ve pencere olduğu gibi kalır.
    const Sonuc s = gorev_tamamla_yaz(gid, true, false);
    if (!s.ok) {
      h_.iletiler.goster({"Kaydedilemedi", s.mesaj, "error", "ok", w->yol()});
      return;
    }
    // Reached only after the mark was written. The window closes first, then the page reloads and
    // picks up the new state.
    w->destroy();
    sayfa_yukle();
  };
  // Closes the window and queues this same popup with the copied record. When it returns it shows
  // the text as it was at the moment of postponing, because the record is not read again here.
  auto sonra_hatirla = [this, zayif, g](int dk) {
    if (auto w = zayif.lock()) w->destroy();
    h_.zamanlama.sonra(dk * 60000, [this, g] { gorev_hatirlat_popup(g); });
  };
  const std::string duz = ui::T::PANEL;
  const std::string duz_yazi = ui::T::YAZI;
  ui::duz_dugme(s.dugmeler, "✓  Yaptım", "#16A878", "white", ui::yt("Segoe UI", 11, {"bold"}), 18, 8, yapildi)
      .pack({{"-side", "left"}});
  ui::duz_dugme(s.dugmeler, "⏱  5 dk sonra hatırlat", duz, duz_yazi, ui::yt("Segoe UI", 9), 14, 8,
                [sonra_hatirla] { sonra_hatirla(ERTELE_KISA_DK); })
      .pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
  ui::duz_dugme(s.dugmeler, "🕐  1 saat sonra hatırlat", duz, duz_yazi, ui::yt("Segoe UI", 9), 14, 8,
                [sonra_hatirla] { sonra_hatirla(ERTELE_UZUN_DK); })
      .pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
}

void Gorevler::not_hatirlat_popup(const NotHatirlatma& n) {
  if (!y_) return;
  auto& y = *y_;
  // The colour is chosen in three steps: the note's own colour, then "sari", then the fixed
  // triple. A note without a colour is looked up as an empty string; if that finds nothing, "sari"
  // is tried, and the triple is used when the table is absent or has no "sari" either.
  const ui::NotRenkleri* tablo = ui::UygRenk::NOT_RENKLERI;
  const ui::NotRenk* renk = tablo ? ui::not_rengi(*tablo, n.renk.value_or("")) : nullptr;
  if (!renk && tablo) renk = ui::not_rengi(*tablo, "sari");
  const ui::NotRenk sayfa = renk ? *renk : ui::NotRenk{"#FBF1D0", "#C9A227", "#A66A00"};

  const std::string zemin = ui::T::HATIRLATMA_ZEMIN;
  auto win = hatirlatma_penceresi(y, "📌 Not Hatırlatması", zemin, 480, 300);
  const Iskelet s = iskelet(*win, "📌  NOT HATIRLATMASI", zemin);

  etiket(s.govde, not_zaman_metni(n.hatirlat_zaman), zemin, ui::T::HATIRLATMA_SAATI,
         ui::yt("Segoe UI", 12, {"bold"}))
      .pack({{"-anchor", "w"}});
  // The title is optional; a missing and an empty one are treated alike, and the paper frame then
  // follows directly below the time.
  if (n.baslik && !n.baslik->empty())
    etiket(s.govde, *n.baslik, ui::T::HATIRLATMA_BASLIGI, "#FFFFFF", ui::yt("Segoe UI", 14, {"bold"}),
           {{"-wraplength", 420}, {"-justify", "left"}})
        .pack({{"-anchor", "w"}, {"-pady", Obj::liste({4, 0})}});
  // The highlight ring serves as the paper's edge. Its focused and unfocused colours are the same,
  // so the edge does not change with keyboard focus.
  auto kagit = tk::Widget::olustur(y, "frame", s.govde,
                                   {{"-bg", Obj(sayfa.zemin)},
                                    {"-highlightthickness", 1},
                                    {"-highlightbackground", Obj(sayfa.kenar)},
                                    {"-highlightcolor", Obj(sayfa.kenar)}});
  kagit.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({8, 0})}});
  // Metin Tk'ye gitmeden kesilir: çok uzun bir not pencereyi yormasın.
  etiket(kagit, not_metni(n.icerik), sayfa.zemin, sayfa.yazi, ui::yt("Segoe UI", 10),
         {{"-anchor", "nw"}, {"-wraplength", 410}, {"-justify", "left"}, {"-padx", 10}, {"-pady", 8}})
      .pack({{"-fill", "both"}, {"-expand", 1}});

  std::weak_ptr<ui::IkincilPencere> zayif = win;
  auto sonra_hatirla = [this, zayif, n](int dk) {
    if (auto w = zayif.lock()) w->destroy();
    h_.zamanlama.sonra(dk * 60000, [this, n] { not_hatirlat_popup(n); });
  };
  const std::int64_t nid = n.id;
  // The right is asked again at the click, because the button's state is refreshed only when the
  // pointer enters it and the logged-in person may change while it rests there. Any answer other
  // than "yes" leaves the note alone.
  auto notu_sil = [this, zayif, nid] {
    auto w = zayif.lock();
    if (!w || !w->var_mi() || !h_.oturum.yetki_var("gorevler")) return;
    if (h_.iletiler.goster({"Notu Sil", "Bu not silinsin mi?", "question", "yesno", w->yol(), "no"}) != "yes") return;
    try {
      const std::string kisi = h_.oturum.aktif_personel();
      // The row is kept and only marked as deleted. A NULL silindi counts as 0. If another
      // terminal marked the note first, the WHERE clause matches no row, its date and name stay,
      // and this window still closes as after a normal deletion.
      auto con = baglan();
      // Başka bilgisayarın çöpe attığı notun kim ve ne zaman bilgisi ezilmez.
      con.calistir("UPDATE notlar SET silindi=1, silinme_tarihi=?, silen=? WHERE id=? AND IFNULL(silindi,0)=0",
                   {core::zaman_yaz(zamani(simdi()), core::ZAMAN_DB),
                    kisi.empty() ? data::Deger() : data::Deger(kisi), nid});
      con.commit();
    } catch (const std::exception& e) {
      // The window can disappear while the question is on screen, so it is checked again before it
      // becomes the parent of the error box. On failure it stays open and the deletion can be
      // tried again.
      if (w->var_mi()) h_.iletiler.goster({"Silme Hatası", e.what(), "error", "ok", w->yol()});
      return;
    }
    w->destroy();
    try {
      sayfa_yukle();
    } catch (const std::exception& e) {
      // Not silindi; sayfanın tazelenememesi kaydı geri almaz, yalnızca günlüğe yazılır.
      core::hata_yaz("gorev", "Notlar sayfasi tazelenemedi", e);
    }
  };

  const std::string duz = ui::T::PANEL;
  const std::string duz_yazi = ui::T::YAZI;
  ui::duz_dugme(s.dugmeler, "✓  Tamam", "#16A878", "white", ui::yt("Segoe UI", 11, {"bold"}), 18, 8,
                [zayif] {
          if (auto w = zayif.lock()) w->destroy();
        })
      .pack({{"-side", "left"}});
  ui::duz_dugme(s.dugmeler, "⏱  5 dk sonra", duz, duz_yazi, ui::yt("Segoe UI", 9), 14, 8,
                [sonra_hatirla] { sonra_hatirla(ERTELE_KISA_DK); })
      .pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
  ui::duz_dugme(s.dugmeler, "🕐  1 saat sonra", duz, duz_yazi, ui::yt("Segoe UI", 9), 14, 8,
                [sonra_hatirla] { sonra_hatirla(ERTELE_UZUN_DK); })
      .pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
  auto sil = ui::duz_dugme(s.dugmeler, "🗑  Notu sil", "#DC5363", "white", ui::yt("Segoe UI", 9), 14, 8, notu_sil);
  sil.pack({{"-side", "right"}});
  // Silme yalnızca "gorevler" hakkı olan biri giriş yapmışken: hak, düğmeye her yaklaşıldığında
  // yeniden sorulur (pencere açıkken personel değişmiş olabilir).
  auto hak_durumu = [this, sil] {
    sil.yasiyorsa([&] { sil.ayarla("-state", Obj(h_.oturum.yetki_var("gorevler") ? "normal" : "disabled")); });
  };
  // This first call sets the state the window opens with; the <Enter> binding repeats it later.
  // The check inside the lambda covers a button that no longer exists.
  hak_durumu();
  sil.bagla("<Enter>", hak_durumu);
}

}  // namespace morvadelin::tasks
