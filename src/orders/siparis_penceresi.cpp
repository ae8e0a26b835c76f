#include "orders/siparis_penceresi.h"

#include <thread>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "orders/pencere_parcalari.h"
#include "orders/urun_pencereleri.h"
#include "messages/whatsapp.h"
#include "directory/kayit_diyalogu.h"
#include "tk/yorumlayici.h"
#include "ui/acilis_ortami.h"
#include "ui/ipucu.h"
#include "ui/renk.h"
#include "ui/tema.h"

namespace morvadelin::orders {

namespace {

using tk::Obj;
using ui::R;
using ui::T;

constexpr const char* BOS_SONUC = "Bu adla kayıtlı hasta yok   ·   ➕ Yeni hasta olarak ekle";
// Son yüksekliğe sepette üç ürünlük pay eklenir (açılışta sepette yalnızca ipucu var).
constexpr int UC_URUN_PAYI = 98;

// Bölüm başlığındaki düz düğme ("➕ Hasta Ekle", "🔎 Ürün Seç" ...).
tk::Widget baslik_dugmesi(tk::Yorumlayici& y, const tk::Widget& ust, const std::string& metin,
                          const std::string& zemin, const std::string& renk, tk::Geri komut) {
  auto b = tk::Widget::olustur(y, "button", ust,
                               {{"-text", Obj(metin)},
                                {"-bg", Obj(zemin)},
                                {"-fg", Obj(renk)},
                                {"-activebackground", Obj(T::GRI)},
                                {"-activeforeground", Obj(renk)},
                                {"-relief", "flat"},
                                {"-bd", 0},
                                {"-font", ui::yt("Segoe UI", 10, {"bold"}).tcl(y)},
                                {"-cursor", "hand2"},
                                {"-highlightthickness", 0}});
  b.ayarla("-command", std::move(komut));
  return b;
}

tk::Widget giris_kutusu(tk::Yorumlayici& y, const tk::Widget& ust, const tk::Degisken& var,
                        const SiparisPenceresi& d, double punto, const tk::Secenekler& ek = {}) {
  tk::Secenekler s = {{"-textvariable", Obj(var.ad())},
                      {"-bg", Obj(d.PNL)},
                      {"-fg", Obj(d.FG)},
                      {"-insertbackground", Obj(d.FG)},
                      {"-font", ui::yt("Segoe UI", punto).tcl(y)},
                      {"-relief", "flat"},
                      {"-highlightthickness", 1},
                      {"-highlightbackground", Obj(d.BDR)}};
  s.insert(s.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(y, "entry", ust, s);
}

void gorunum_ver(const tk::Widget& b, const DugmeGorunumu& g) {
  b.ayarla({{"-bg", Obj(g.zemin)},
            {"-fg", Obj(g.yazi)},
            {"-highlightbackground", Obj(g.kenar)},
            {"-highlightcolor", Obj(g.kenar)},
            {"-activebackground", Obj(g.basili_zemin)},
            {"-activeforeground", Obj(g.basili_yazi)}});
}

// Bölüm iskeleti ve hasta bölümü.
void govdeyi_kur(const std::shared_ptr<SiparisPenceresi>& d);
void hasta_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d);
void urun_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d);
void odeme_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d);
void alt_seridi_kur(const std::shared_ptr<SiparisPenceresi>& d);

// Zayıf tutulan pencerenin işleyicisi: pencere gittiyse hiçbir şey yapmaz.
template <class F>
auto cagir(const std::shared_ptr<SiparisPenceresi>& d, F f) {
  std::weak_ptr<SiparisPenceresi> z = d;
  return [z, f] {
    if (auto s = z.lock(); s && s->acik()) f(*s);
  };
}
template <class F>
tk::OlayGeri olay(const std::shared_ptr<SiparisPenceresi>& d, F f) {
  std::weak_ptr<SiparisPenceresi> z = d;
  return [z, f](const tk::Olay& e) -> tk::Sonuc {
    if (auto s = z.lock(); s && s->acik()) return f(*s, e);
    return tk::Sonuc::Devam;
  };
}

void govdeyi_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  const tk::Widget w = d->dlg->widget();
  d->alt_serit = cerceve(y, w, d->BG);
  d->orta_f = cerceve(y, w, d->BG);
  d->cv = tk::Widget::olustur(y, "canvas", d->orta_f, {{"-bg", Obj(d->BG)}, {"-highlightthickness", 0}});
  d->cv_sb = ui::Kaydirma::olustur(d->orta_f, {{"-orient", Obj("vertical")}, {"-command", Obj(d->cv.yol() + " yview")}});
  d->cv.ayarla("-yscrollcommand", Obj(d->cv_sb.yol() + " set"));
  d->cv.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  d->icerik_f = cerceve(y, d->cv, d->BG);
  d->cv_win = d->cv.komut("create", {"window", 0, 0, "-window", Obj(d->icerik_f.yol()), "-anchor", "nw"}).tamsayi();
  d->cv.bagla("<Configure>", olay(d, [](SiparisPenceresi& s, const tk::Olay& e) {
                s.cv.komut("itemconfigure", {Obj(s.cv_win), "-width", e.width});
                s.cv_boyut();
                return tk::Sonuc::Devam;
              }));
  d->icerik_f.bagla("<Configure>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.cv_boyut(); })));
  d->cv.bagla("<MouseWheel>", olay(d, [](SiparisPenceresi& s, const tk::Olay& e) {
                s.cv_wheel(e.delta);
                return tk::Sonuc::Devam;
              }));
  d->alt_serit.pack({{"-side", "bottom"}, {"-fill", "x"}});
  d->orta_f.pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}});
}

void hasta_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  auto hasta_f = cerceve(y, d->icerik_f, d->CARD, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(d->BDR)}, {"-highlightcolor", Obj(d->BDR)}});
  hasta_f.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({10, 0})}});
  auto hs_hdr = cerceve(y, hasta_f, d->HDR);
  hs_hdr.pack({{"-fill", "x"}});
  cerceve(y, hs_hdr, d->ACC, {{"-width", 3}}).pack({{"-side", "left"}, {"-fill", "y"}});
  etiket(y, hs_hdr, "  ①  HASTA", d->HDR, d->ACC, ui::yt("Segoe UI", 11, {"bold"}), {{"-anchor", "w"}, {"-pady", 7}})
      .pack({{"-side", "left"}});

  d->ara_f = cerceve(y, hasta_f, d->CARD);
  d->ara_f.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", 10}});
  d->ara_var = tk::Degisken(y, Obj(""));
  d->ara_var.pencereye_bagla(d->dlg->widget());
  d->ara_kutu = giris_kutusu(y, d->ara_f, d->ara_var, *d, 14, {{"-highlightcolor", Obj(d->ACC)}});
  d->ara_kutu.pack({{"-fill", "x"}, {"-ipady", 4}});
  d->ara_ipucu = etiket(y, d->ara_f, "hasta adını ya da telefonunu yazın", d->PNL, ipucu_grisi(), ui::yt("Segoe UI", 12));
  d->ara_ipucu.bagla("<Button-1>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.ara_kutu.focus_set(); })));

  d->sonuc_f = cerceve(y, d->icerik_f, d->ACC, {{"-padx", 1}, {"-pady", 1}});
  d->hasta_lb = tk::Widget::olustur(y, "listbox", d->sonuc_f,
                                    {{"-bg", Obj(d->PNL)},
                                     {"-fg", Obj(d->FG)},
                                     {"-font", ui::yt("Segoe UI", 13).tcl(y)},
                                     {"-selectbackground", Obj(d->ACC)},
                                     {"-selectforeground", "white"},
                                     {"-relief", "flat"},
                                     {"-height", 5},
                                     {"-highlightthickness", 0},
                                     {"-activestyle", "none"},
                                     {"-cursor", "hand2"}});
  d->bos_lbl = etiket(y, d->sonuc_f, "", d->PNL, d->ACC, ui::yt("Segoe UI", 12),
                      {{"-anchor", "w"}, {"-padx", 10}, {"-pady", 8}, {"-cursor", "hand2"}});

  d->sec_zemin = ui::renk_karisim(d->CARD, d->GRN, 0.16);
  d->secili_f = cerceve(y, hasta_f, d->sec_zemin, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(d->GRN)}, {"-highlightcolor", Obj(d->GRN)}});
  d->secili_lbl = etiket(y, d->secili_f, "", d->sec_zemin, d->GRN, ui::yt("Segoe UI", 14, {"bold"}),
                         {{"-anchor", "w"}, {"-padx", 10}, {"-pady", 8}});
  d->secili_lbl.pack({{"-side", "left"}});
  auto degistir = tk::Widget::olustur(y, "button", d->secili_f,
                                      {{"-text", "Değiştir"},
                                       {"-bg", Obj(d->PNL)},
                                       {"-fg", Obj(d->FG)},
                                       {"-relief", "flat"},
                                       {"-bd", 0},
                                       {"-activebackground", Obj(T::GRI)},
                                       {"-activeforeground", Obj(d->FG)},
                                       {"-highlightthickness", 1},
                                       {"-highlightbackground", Obj(d->BDR)},
                                       {"-font", ui::yt("Segoe UI", 11).tcl(y)},
                                       {"-cursor", "hand2"},
                                       {"-padx", 12},
                                       {"-pady", 3}});
  degistir.ayarla("-command", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.hasta_degistir(); })));
  degistir.pack({{"-side", "right"}, {"-padx", 8}});
  d->tel_lbl = etiket(y, d->secili_f, "", d->sec_zemin, d->GRN, ui::yt("Segoe UI", 12), {{"-padx", 6}});
  d->tel_lbl.pack({{"-side", "right"}});

  // Tcl izleri en yeniden eskiye çalıştırır: arama ve ipucu tek izde, bu sırayla.
  d->ara_var.izle(cagir(d, [](SiparisPenceresi& s) {
    s.hasta_ara();
    s.ara_ipucu_tazele();
  }));
  d->ara_ipucu_tazele();
  d->hasta_lb.bagla("<ButtonRelease-1>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.hasta_sec(); }));
  d->hasta_lb.bagla("<Return>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.hasta_sec(); }));
  // Escape yalnızca listeyi gizler: pencereye ulaşsa yazılan sipariş de giderdi.
  d->hasta_lb.bagla("<Escape>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) {
                      s.sonuc_gizle();
                      s.ara_kutu.focus_set();
                      return tk::Sonuc::Kes;
                    }));
  d->hasta_lb.bagla("<MouseWheel>", olay(d, [](SiparisPenceresi& s, const tk::Olay& e) {
                      s.hasta_lb.komut("yview", {"scroll", ui::tekerlek_adimi(e.delta), "units"});
                      return tk::Sonuc::Kes;
                    }),
                    false);
  d->ara_kutu.bagla("<Return>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.hasta_sec(); }));
  d->ara_kutu.bagla("<Down>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.ara_asagi(); }));
  // Açık listeyi gizleyen Escape orada durur; gizlenecek liste yoksa pencere her pencere gibi kapanır.
  d->ara_kutu.bagla("<Escape>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) {
                      const bool acikti = s.sonuc_f.winfo_ismapped();
                      s.sonuc_gizle();
                      return acikti ? tk::Sonuc::Kes : tk::Sonuc::Devam;
                    }));
  d->bos_lbl.bagla("<Button-1>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.hasta_ekle_ac(); })));
  d->ara_kutu.focus_set();
  baslik_dugmesi(y, hs_hdr, "➕ Hasta Ekle", d->HDR, d->ACC, cagir(d, [](SiparisPenceresi& s) { s.hasta_ekle_ac(); }))
      .pack({{"-side", "right"}, {"-padx", 8}});
}

void urun_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  d->URUN_HDR = T::BASARI;
  auto urun_f = cerceve(y, d->icerik_f, d->CARD, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(d->BDR)}, {"-highlightcolor", Obj(d->BDR)}});
  urun_f.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({8, 0})}});
  auto urun_hdr_f = cerceve(y, urun_f, d->HDR);
  urun_hdr_f.pack({{"-fill", "x"}});
  cerceve(y, urun_hdr_f, d->URUN_ACC, {{"-width", 3}}).pack({{"-side", "left"}, {"-fill", "y"}});
  etiket(y, urun_hdr_f, "  ②  ÜRÜN", d->HDR, d->URUN_ACC, ui::yt("Segoe UI", 11, {"bold"}),
         {{"-anchor", "w"}, {"-pady", 7}})
      .pack({{"-side", "left"}});
  d->barkod_f = cerceve(y, urun_f, d->CARD);
  d->barkod_f.pack({{"-fill", "x"}, {"-padx", 8}, {"-pady", Obj::liste({8, 2})}});
  etiket(y, d->barkod_f, "Ürün:", d->CARD, d->FG2, ui::yt("Segoe UI", 11)).pack({{"-side", "left"}});
  d->barkod_var = tk::Degisken(y, Obj(""));
  d->barkod_var.pencereye_bagla(d->dlg->widget());
  d->barkod_kutu = giris_kutusu(y, d->barkod_f, d->barkod_var, *d, 14,
                                {{"-highlightcolor", Obj(d->URUN_HDR)}, {"-width", 14}});
  d->barkod_kutu.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({6, 8})}});
  d->urun_ipucu = etiket(y, d->barkod_f, "barkod okutun ya da ad yazın", d->PNL, ipucu_grisi(), ui::yt("Segoe UI", 11));
  d->urun_ipucu.bagla("<Button-1>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.barkod_kutu.focus_set(); })));

  etiket(y, d->barkod_f, "Adet:", d->CARD, d->FG2, ui::yt("Segoe UI", 11)).pack({{"-side", "left"}});
  d->adet_var = tk::Degisken(y, Obj("1"));
  d->adet_kutu = giris_kutusu(y, d->barkod_f, d->adet_var, *d, 14,
                              {{"-highlightcolor", Obj(d->URUN_HDR)}, {"-width", 4}, {"-justify", "center"}});
  d->adet_kutu.pack({{"-side", "left"}, {"-padx", Obj::liste({4, 0})}});
  d->sec_btn = tk::Widget::olustur(y, "button", d->barkod_f,
                                   {{"-text", "Seç"},
                                    {"-bg", Obj(d->URUN_HDR)},
                                    {"-fg", "white"},
                                    {"-activebackground", Obj(d->URUN_HDR)},
                                    {"-activeforeground", "white"},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-font", ui::yt("Segoe UI", 11, {"bold"}).tcl(y)},
                                    {"-cursor", "hand2"},
                                    {"-padx", 14},
                                    {"-pady", 3},
                                    {"-highlightthickness", 0}});
  d->sec_btn.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
  d->oneri_f = cerceve(y, d->icerik_f, d->CARD);
  d->oneri_liste = tk::Widget::olustur(y, "listbox", d->oneri_f,
                                       {{"-bg", Obj(d->PNL)},
                                        {"-fg", Obj(d->FG)},
                                        {"-relief", "flat"},
                                        {"-bd", 0},
                                        {"-font", ui::yt("Segoe UI", 11).tcl(y)},
                                        {"-height", 5},
                                        {"-highlightthickness", 1},
                                        {"-highlightbackground", Obj(d->BDR)},
                                        {"-highlightcolor", Obj(d->URUN_HDR)},
                                        {"-selectbackground", Obj(d->URUN_HDR)},
                                        {"-selectforeground", "white"},
                                        {"-activestyle", "none"}});
  d->oneri_liste.pack({{"-fill", "x"}, {"-padx", 8}, {"-pady", Obj::liste({2, 0})}});
  d->urun_durum_lbl = etiket(y, d->barkod_f, "", d->CARD, d->FG2, ui::yt("Segoe UI", 10, {"italic"}),
                             {{"-anchor", "w"}, {"-justify", "left"}});
  d->urun_durum_lbl.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});

  baslik_dugmesi(y, urun_hdr_f, "➕ Ürün Ekle", d->HDR, d->URUN_ACC,
                 [z = std::weak_ptr<SiparisPenceresi>(d)] {
                   if (auto s = z.lock(); s && s->acik()) yeni_urun_penceresi(s);
                 })
      .pack({{"-side", "right"}, {"-padx", 8}});
  baslik_dugmesi(y, urun_hdr_f, "🔎 Ürün Seç", d->HDR, d->URUN_ACC, [z = std::weak_ptr<SiparisPenceresi>(d)] {
                  if (auto s = z.lock(); s && s->acik()) urun_secici(s);
                })
      .pack({{"-side", "right"}});
  d->urun_liste_f = cerceve(y, urun_f, d->CARD);
  d->urun_liste_f.pack({{"-fill", "x"}, {"-padx", 8}, {"-pady", Obj::liste({2, 8})}});

  d->oneri_liste.bagla("<Double-Button-1>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.oneriden_al(); }));
  d->oneri_liste.bagla("<Return>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.oneriden_al(); }));
  // Escape yalnızca öneriyi gizler: pencereye ulaşsa yazılan sipariş de giderdi.
  d->oneri_liste.bagla("<Escape>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) {
                         s.oneri_gizle();
                         s.barkod_kutu.focus_set();
                         return tk::Sonuc::Kes;
                       }));
  d->urun_durum_lbl.bagla("<Button-1>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.eksigi_ekle(); })));
  d->sec_btn.ayarla("-command", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.sec_bas(); })));
  d->barkod_kutu.bagla("<Return>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.barkod_enter(); }));
  d->barkod_kutu.bagla("<Down>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) { return s.asagi(); }));
  // Escape önce açık öneriyi kapatır; öneri yoksa pencerenin kapatma isteğine gider.
  d->barkod_kutu.bagla("<Escape>", olay(d, [](SiparisPenceresi& s, const tk::Olay&) {
                         const bool acikti = !s.oneri_bc.empty() || s.oneri_f.winfo_ismapped();
                         s.oneri_gizle();
                         return acikti ? tk::Sonuc::Kes : tk::Sonuc::Devam;
                       }));
  d->adet_kutu.bagla("<Return>", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.adet_ekle(); })));
  d->barkod_var.izle(cagir(d, [](SiparisPenceresi& s) {
    s.oneri_tazele();
    s.urun_ipucu_tazele();
  }));
  d->urun_ipucu_tazele();
  d->liste_guncelle();
}

void odeme_bolumunu_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  auto secim_f = cerceve(y, d->icerik_f, d->BG);
  secim_f.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({12, 0})}});
  etiket(y, secim_f, "③  ÖDEME VE ÇIKIŞ", d->BG, d->FG2, ui::yt("Segoe UI", 11, {"bold"}), {{"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 6})}});
  auto satir = [&](const std::string& baslik, Obj pady) {
    auto r = cerceve(y, secim_f, d->BG);
    r.pack({{"-fill", "x"}, {"-pady", pady}});
    etiket(y, r, baslik, d->BG, d->FG, ui::yt("Segoe UI", 11, {"bold"}), {{"-width", 9}, {"-anchor", "w"}})
        .pack({{"-side", "left"}});
    return r;
  };
  auto odeme_row = satir("💰 Ödeme:", Obj::liste({0, 6}));
  d->toggle_grup(odeme_row, d->odeme_var,
                 {{std::string(UCRET_ALINDI), "✅  Ücret Alındı"}, {std::string(UCRET_ALINMADI), "❌  Ücret Alınmadı"}},
                 {{std::string(UCRET_ALINDI), T::MINT}, {std::string(UCRET_ALINMADI), R("#B7791F", "#F5B83D")}})
      .pack({{"-side", "left"}});
  auto cikis_row = satir("🚪 Çıkış:", Obj::liste({0, 6}));
  d->toggle_grup(cikis_row, d->cikis_var,
                 {{std::string(CIKIS_YAPILDI), "✅  Çıkış Yapıldı"}, {std::string(CIKIS_YAPILMADI), "⏳  Çıkış Yapılmadı"}},
                 {{std::string(CIKIS_YAPILDI), T::MINT}, {std::string(CIKIS_YAPILMADI), R("#5B6B82", "#9FB2D0")}})
      .pack({{"-side", "left"}});
  etiket(y, secim_f, "Eczane otomasyon programından ürün çıkışı yapıldı mı?", d->BG, d->FG2, ui::yt("Segoe UI", 10),
         {{"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-padx", Obj::liste({70, 0})}, {"-pady", Obj::liste({0, 6})}});
  auto depo_row = satir("🏭 Depo:", Obj::liste({0, 6}));
  auto depo_e = giris_kutusu(y, depo_row, d->depo_var, *d, 12);
  depo_e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 3}});
  d->silik_ipucu(depo_e, d->depo_var, "isteğe bağlı — ürün hangi depodan gelecek");
  auto not_row = satir("📝 Not:", Obj::liste({0, 2}));
  d->not_var = tk::Degisken(y, Obj(""));
  d->not_var.pencereye_bagla(d->dlg->widget());
  auto not_e = giris_kutusu(y, not_row, d->not_var, *d, 12);
  not_e.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-ipady", 3}});
  d->silik_ipucu(not_e, d->not_var, "isteğe bağlı");
}

void alt_seridi_kur(const std::shared_ptr<SiparisPenceresi>& d) {
  auto& y = d->dlg->y();
  cerceve(y, d->alt_serit, d->BDR, {{"-height", 1}}).pack({{"-fill", "x"}});
  auto btn_f = cerceve(y, d->alt_serit, d->BG);
  btn_f.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", 10}});
  auto iptal = tk::Widget::olustur(y, "button", btn_f,
                                   {{"-text", "İptal"},
                                    {"-bg", Obj(d->PNL)},
                                    {"-fg", Obj(d->FG2)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-font", ui::yt("Segoe UI", 12).tcl(y)},
                                    {"-cursor", "hand2"},
                                    {"-highlightthickness", 1},
                                    {"-highlightbackground", Obj(d->BDR)},
                                    {"-padx", 20},
                                    {"-pady", 8}});
  iptal.ayarla("-command", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.dlg->destroy(); })));
  iptal.pack({{"-side", "left"}});
  d->kb = tk::Widget::olustur(y, "button", btn_f,
                              {{"-text", Obj(std::string(KAYIT_HAZIR))},
                               {"-bg", Obj(d->ACC)},
                               {"-fg", "white"},
                               {"-relief", "flat"},
                               {"-bd", 0},
                               {"-font", ui::yt("Segoe UI", 12, {"bold"}).tcl(y)},
                               {"-cursor", "hand2"},
                               {"-activebackground", Obj(T::koyult(d->ACC))},
                               {"-activeforeground", "white"},
                               {"-disabledforeground", Obj(d->FG2)},
                               {"-padx", 20},
                               {"-pady", 8},
                               {"-highlightthickness", 1},
                               {"-highlightbackground", Obj(d->BG)},
                               {"-highlightcolor", Obj(d->FG)}});
  d->kb.ayarla("-command", tk::Geri(cagir(d, [](SiparisPenceresi& s) { s.kaydet(); })));
  d->kb.pack({{"-side", "right"}});
  d->kb.bagla("<Return>", tk::Geri(cagir(d, [](SiparisPenceresi& s) {
                if (s.kb.al("-state").metin() == "normal") s.kaydet();
              })));
}

}  // namespace

void SiparisPenceresi::kaydet_tazele() {
  if (!kaydet_btn.gecerli()) return;
  const KayitDugmesi k = kayit_dugmesi(secili.id.has_value(), secili.tel, urunler.empty());
  // Düğme pencereyle birlikte gitmiş: tazelenecek bir şey yok.
  tk::sessiz_gec([&] {
    kaydet_btn.ayarla({{"-text", Obj(k.metin)},
                       {"-state", k.hazir ? "normal" : "disabled"},
                       {"-bg", Obj(k.hazir ? ACC : PNL)},
                       {"-cursor", k.hazir ? "hand2" : "arrow"}});
  });
}

void SiparisPenceresi::kaydet() {
  const std::string ad = secili.ad.value_or("");
  if (const auto engel = kayit_engeli(secili.id.has_value(), ad, secili.tel, urunler.empty())) {
    h->iletiler.goster({engel->baslik, engel->metin, "warning", "ok", dlg->yol()});
    return;
  }
  YeniSiparis s;
  s.hasta_id = *secili.id;
  s.hasta_adi = secili.ad;
  s.telefon = secili.tel;
  s.depo = depo_var.metin();
  s.notlar = not_var.metin();
  s.odeme = odeme_var.metin();
  s.cikis = cikis_var.metin();
  s.ekleyen = h->oturum.aktif_personel();
  s.kalemler = urunler;
  std::int64_t sip_id = 0;
  try {
    data::Baglanti con = baglan();
    sip_id = siparis_yaz(con, s);
  } catch (const std::exception& e) {
    // Commit olmadı: hiçbir şey yazılmadı, pencere her şeyiyle açık kalır, yeniden kaydedilebilir.
    h->iletiler.goster({"Hata", e.what(), "error", "ok", dlg->yol()});
    return;
  }
  // Sipariş yazıldı: pencere bundan sonra ne olursa olsun kapanır. Açık kalsaydı ikinci bir kayıt
  // aynı siparişi yeniden yazardı; sonraki adımların hataları yalnızca günlüğe.
  auto adim = [](const char* ne, const std::function<void()>& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      core::hata_yaz("siparis", std::string("Siparis kaydedildi, sonraki adim basarisiz: ") + ne, e);
    }
  };
  adim("whatsapp", [&] {
    std::vector<messages::Kalem> kalemler;
    for (const auto& k : urunler) kalemler.push_back({k.ad, k.adet});
    messages::aski_wa_ac(secili.tel, messages::siparis_alindi_mesaji(ad, kalemler, odeme_var.metin()));
  });
  auto tut = shared_from_this();
  adim("pencere", [&] { dlg->destroy(); });
  KayitSonrasi* so = sonrasi;
  if (!so) return;
  adim("liste", [&] { so->sip_listesi_tazele(); });
  adim("zamanlayici", [&] {
    h->zamanlama.sonra(300, [so, ad] { so->benzerlik_kontrol(ad); });
    h->zamanlama.sonra(400, [so, sip_id, ad] { so->siparis_balonu(sip_id, ad); });
  });
}

void SiparisPenceresi::cv_boyut() {
  cv.ayarla("-scrollregion", cv.komut("bbox", {"all"}));
  bool gerekli = false;
  try {
    gerekli = icerik_f.winfo_reqheight() > cv.winfo_height() + 2;
  } catch (const tk::TclHatasi&) {
    gerekli = false;
  }
  const bool gorunur = cv_sb.winfo_ismapped() || !cv_sb.y().cagir({"winfo", "manager", cv_sb.yol()}).metin().empty();
  if (gerekli && !gorunur)
    cv_sb.pack({{"-side", "right"}, {"-fill", "y"}});
  else if (!gerekli && gorunur)
    cv_sb.pack_forget();
}

void SiparisPenceresi::cv_wheel(int delta) { cv.komut("yview", {"scroll", ui::tekerlek_adimi(delta), "units"}); }

void SiparisPenceresi::wheel_bagla(const tk::Widget& w) {
  // Hasta listesi kendi tekerleğini tutar: yalnızca listeyi kaydırır, gövdeyi oynatmaz.
  if (w == hasta_lb) return;
  std::weak_ptr<SiparisPenceresi> z = weak_from_this();
  w.bagla("<MouseWheel>", tk::OlayGeri([z](const tk::Olay& e) {
            if (auto s = z.lock(); s && s->acik()) s->cv_wheel(e.delta);
            return tk::Sonuc::Devam;
          }),
          false);
  for (const auto& c : w.winfo_children()) wheel_bagla(c);
}

void SiparisPenceresi::ara_ipucu_tazele() {
  // Pencere yok edilirken: ipucu da gidiyor.
  tk::sessiz_gec([&] {
    if (!ara_var.metin().empty())
      ara_ipucu.place_forget();
    else
      ara_ipucu.place({{"-in", Obj(ara_kutu.yol())}, {"-x", 6}, {"-rely", 0.5}, {"-anchor", "w"}});
  });
}

void SiparisPenceresi::sonuc_goster() {
  // Pencere yok edilirken: gösterilecek yer kalmadı.
  tk::sessiz_gec([&] {
    sonuc_f.place({{"-in", Obj(ara_kutu.yol())},
                   {"-x", 0},
                   {"-rely", 1.0},
                   {"-y", 2},
                   {"-relwidth", 1.0},
                   {"-anchor", "nw"}});
    sonuc_f.lift();
  });
}

void SiparisPenceresi::sonuc_gizle() {
  // Pencere yok edilirken: kutu zaten gidiyor.
  tk::sessiz_gec([&] {
    sonuc_f.place_forget();
  });
}

void SiparisPenceresi::hasta_ara() {
  const std::string metin = ara_var.metin();
  hasta_lb.komut("delete", {0, "end"});
  data.clear();
  const std::uint64_t sira = ++arama_sira;
  son_arama->store(sira);
  bekleyen = BekleyenTus::Yok;
  if (!aranir_mi(metin)) {
    yanit_sira = sira;
    sonuc_gizle();
    return;
  }
  // Sorgu arka planda: nadir bir ad bütün rehberi tarasa da pencere donmaz. Bir hata eşleşme yok
  // sayılır; kullanıcı "hasta yok" satırını görür.
  std::weak_ptr<SiparisPenceresi> z = weak_from_this();
  // Hızlı yazışta her tuşun işçisi bütün rehberi okumasın: yenisi başlayınca eskisi bırakır.
  core::arkada_calistir([z, metin, sira, son = son_arama, baglan = baglan, gonder = gonder] {
    std::vector<HastaSatiri> satirlar;
    try {
      data::Baglanti con = baglan();
      satirlar = orders::hasta_ara(con, metin, [&] { return son->load() != sira; });
    } catch (const std::exception&) {
      satirlar.clear();
    }
    gonder([z, sira, satirlar = std::move(satirlar)]() mutable {
      if (auto s = z.lock(); s && s->acik()) s->sonuc_doldur(sira, std::move(satirlar));
    });
  });
}

void SiparisPenceresi::sonuc_doldur(std::uint64_t sira, std::vector<HastaSatiri> satirlar) {
  // Daha yeni bir arama başladıysa bu yanıt eskidir.
  if (sira != arama_sira) return;
  yanit_sira = sira;
  data = std::move(satirlar);
  hasta_lb.komut("delete", {0, "end"});
  if (!data.empty()) {
    bos_lbl.pack_forget();
    for (const auto& s : data) hasta_lb.komut("insert", {"end", Obj(sonuc_satiri(s))});
    hasta_lb.ayarla("-height", Obj(static_cast<int>(std::min<std::size_t>(data.size(), 6))));
    hasta_lb.pack({{"-fill", "both"}, {"-expand", 1}});
    hasta_lb.komut("selection", {"set", 0});
  } else {
    hasta_lb.pack_forget();
    bos_lbl.ayarla("-text", Obj(BOS_SONUC));
    bos_lbl.pack({{"-fill", "x"}});
  }
  sonuc_goster();
  const BekleyenTus tus = bekleyen;
  bekleyen = BekleyenTus::Yok;
  if (tus == BekleyenTus::Sec)
    hasta_sec();
  else if (tus == BekleyenTus::Asagi)
    ara_asagi();
}

tk::Sonuc SiparisPenceresi::hasta_sec() {
  // Yanıtı gelmemiş aramanın ilk satırı gelince alınır: adı yazıp hemen Enter'a basan kaybetmesin.
  if (yanit_sira != arama_sira) {
    bekleyen = BekleyenTus::Sec;
    return tk::Sonuc::Kes;
  }
  const auto i = alinacak_satir(secim(hasta_lb), data.size());
  if (!i) return tk::Sonuc::Kes;
  const HastaSatiri s = data[*i];
  hastayi_sec(s.id, s.ad, s.tel);
  return tk::Sonuc::Kes;
}

tk::Sonuc SiparisPenceresi::ara_asagi() {
  if (yanit_sira != arama_sira) {
    bekleyen = BekleyenTus::Asagi;
    return tk::Sonuc::Kes;
  }
  if (!data.empty()) {
    hasta_lb.focus_set();
    hasta_lb.komut("selection", {"clear", 0, "end"});
    hasta_lb.komut("selection", {"set", 0});
    hasta_lb.komut("activate", {0});
  }
  return tk::Sonuc::Kes;
}

void SiparisPenceresi::hastayi_sec(std::int64_t rid, const std::optional<std::string>& ad,
                                   const std::optional<std::string>& tel) {
  secili.id = rid;
  secili.ad = ad;
  secili.tel = tel.value_or("");
  secili_lbl.ayarla("-text", Obj(secili_ad_metni(ad)));
  tel_lbl.ayarla({{"-text", Obj(telefon_metni(secili.tel))}, {"-fg", Obj(secili.tel.empty() ? RED : GRN)}});
  sonuc_gizle();
  ara_f.pack_forget();
  secili_f.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", 10}});
  kaydet_tazele();
  barkod_kutu.focus_set();
}

void SiparisPenceresi::hasta_degistir() {
  secili = {};
  secili_f.pack_forget();
  ara_f.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", 10}});
  ara_var.ata(Obj(""));
  ara_kutu.focus_set();
  kaydet_tazele();
}

void SiparisPenceresi::hasta_ekle_ac() {
  std::weak_ptr<SiparisPenceresi> z = weak_from_this();
  auto yenile = [z] {
    if (auto s = z.lock(); s && s->acik()) s->hasta_ara();
  };
  auto eklendi = [z, baglan = baglan](std::int64_t yeni_id) {
    std::optional<HastaSatiri> satir;
    try {
      data::Baglanti con = baglan();
      satir = hasta_oku(con, yeni_id);
    } catch (const std::exception&) {
      satir.reset();
    }
    auto s = z.lock();
    if (!s || !s->acik()) return;
    if (satir)
      s->hastayi_sec(satir->id, satir->ad, satir->tel);
    else
      s->hasta_ara();
  };
  directory::rehber_kayit_duzenle(*h, baglan, std::nullopt, yenile, eklendi);
}

void SiparisPenceresi::urun_ipucu_tazele() {
  // Pencere yok edilirken: ipucu da gidiyor.
  tk::sessiz_gec([&] {
    if (!barkod_var.metin().empty())
      urun_ipucu.place_forget();
    else
      urun_ipucu.place({{"-in", Obj(barkod_kutu.yol())}, {"-x", 4}, {"-rely", 0.5}, {"-anchor", "w"}});
  });
}

void SiparisPenceresi::durum_yaz(const std::string& metin, const std::string& renk) {
  eksik.clear();
  urun_durum_lbl.ayarla({{"-text", Obj(metin)},
                         {"-fg", Obj(renk)},
                         {"-cursor", ""},
                         {"-font", ui::yt("Segoe UI", 10, {"italic"}).tcl(urun_durum_lbl.y())}});
}

void SiparisPenceresi::durum_eksik(const std::string& deger, const std::string& metin) {
  eksik = deger;
  urun_durum_lbl.ayarla({{"-text", Obj(metin)},
                         {"-fg", Obj(RED)},
                         {"-cursor", "hand2"},
                         {"-font", ui::yt("Segoe UI", 10, {"bold", "underline"}).tcl(urun_durum_lbl.y())}});
}

void SiparisPenceresi::eksigi_ekle() {
  if (eksik.empty()) return;
  const UrunFormu f = eksik_urun_formu(eksik);
  yeni_urun_penceresi(shared_from_this(), f.barkod, f.ad);
}

void SiparisPenceresi::oneri_goster() {
  // Pencere yok edilirken: gösterilecek yer kalmadı.
  tk::sessiz_gec([&] {
    // Liste düzenin dışında, satırın hemen altında yüzer: sepet yerinden oynamaz.
    oneri_f.place({{"-in", Obj(barkod_f.yol())},
                   {"-x", 0},
                   {"-rely", 1.0},
                   {"-y", 2},
                   {"-anchor", "nw"},
                   {"-relwidth", 1.0}});
    oneri_f.lift();
  });
}

void SiparisPenceresi::oneri_gizle() {
  oneri_bc.clear();
  // Pencere yok edilirken: kutu zaten gidiyor.
  tk::sessiz_gec([&] {
    oneri_liste.komut("delete", {0, "end"});
    oneri_f.place_forget();
  });
}

void SiparisPenceresi::oneri_tazele() {
  const std::string metin = barkod_var.metin();
  const auto dizin = dizinler->al();
  const auto r = dizin->oneriler(metin);
  if (r.tur == KatalogDizini::Oneriler::Tur::Gizle) {
    oneri_gizle();
    return;
  }
  if (r.tur == KatalogDizini::Oneriler::Tur::Yok) {
    oneri_gizle();
    durum_eksik(core::kirp(metin), "⚠ Katalogda yok — EKLE");
    return;
  }
  oneri_bc.clear();
  oneri_liste.komut("delete", {0, "end"});
  std::vector<Obj> ekle = {Obj("insert"), Obj("end")};
  for (const auto* g : r.satirlar) {
    ekle.emplace_back("  " + *g->ad);
    oneri_bc.push_back(*g->barkod);
  }
  oneri_liste.komut(ekle);
  const int n = static_cast<int>(r.satirlar.size());
  oneri_liste.ayarla("-height", Obj(std::min(n, 6)));
  oneri_goster();
  durum_yaz(std::to_string(n) + " sonuç", FG2);
}

bool SiparisPenceresi::yazilmis_var() const {
  std::vector<std::string> kutular;
  for (const auto* v : {&ara_var, &barkod_var, &depo_var, &not_var})
    if (!v->bos()) kutular.push_back(v->metin());
  return orders::yazilmis_var(secili.id.has_value(), !urunler.empty(), kutular);
}

void SiparisPenceresi::kapatmayi_sor() {
  if (!acik()) return;
  if (yazilmis_var() &&
      h->iletiler.goster({"🛒 Sipariş Al", "Sipariş kaydedilmedi; seçilen hasta ve sepet silinecek.\n\nPencere kapatılsın mı?",
                          "question", "yesno", dlg->yol(), "no"}) != "yes")
    return;
  if (acik()) dlg->destroy();
}

tk::Sonuc SiparisPenceresi::oneriden_al() {
  const auto i = alinacak_satir(secim(oneri_liste), oneri_bc.size());
  if (!i) return tk::Sonuc::Kes;
  const std::string bc = oneri_bc[*i];
  oneri_gizle();
  barkod_var.ata(Obj(bc));
  barkod_ara();
  return tk::Sonuc::Kes;
}

tk::Sonuc SiparisPenceresi::asagi() {
  if (!oneri_bc.empty()) {
    oneri_liste.focus_set();
    oneri_liste.komut("selection", {"clear", 0, "end"});
    oneri_liste.komut("selection", {"set", 0});
    oneri_liste.komut("activate", {0});
  }
  return tk::Sonuc::Kes;
}

tk::Sonuc SiparisPenceresi::barkod_enter() {
  switch (enter_adimi(!oneri_bc.empty(), barkod_var.metin())) {
    case UrunAdimi::Oneriden:
      return oneriden_al();
    case UrunAdimi::KaydaGec:
      // Boş kutuda Enter siparişi bitirir: kayıt düğmesi hazırsa klavye ona geçer.
      if (kaydet_btn.gecerli() && kaydet_btn.al("-state").metin() == "normal") kaydet_btn.focus_set();
      return tk::Sonuc::Kes;
    case UrunAdimi::AdetEkle:
    case UrunAdimi::Ara:
      break;
  }
  barkod_ara();
  return tk::Sonuc::Devam;
}

void SiparisPenceresi::sec_bas() {
  switch (sec_adimi(!bulunan.bc.empty(), !oneri_bc.empty())) {
    case UrunAdimi::AdetEkle:
      adet_ekle();
      return;
    case UrunAdimi::Oneriden:
      oneriden_al();
      return;
    case UrunAdimi::KaydaGec:
    case UrunAdimi::Ara:
      barkod_ara();
      return;
  }
}

void SiparisPenceresi::barkod_ara() {
  const auto katalog = dizinler->onbellek().katalog();
  const BarkodSonucu r = barkod_bul(barkod_var.metin(), *katalog, urunler);
  switch (r.tur) {
    case BarkodSonucu::Tur::Bos:
      return;
    case BarkodSonucu::Tur::Yok:
      durum_eksik(r.bc, "⚠ Katalogda yok — EKLE");
      break;
    case BarkodSonucu::Tur::Zaten:
      durum_yaz("ℹ Zaten listede", YEL);
      break;
    case BarkodSonucu::Tur::Bulundu:
      bulunan = {r.bc, r.ad};
      adet_ekle();
      return;
  }
  barkod_var.ata(Obj(""));
  barkod_kutu.focus_set();
}

void SiparisPenceresi::adet_ekle() {
  if (bulunan.bc.empty()) {
    barkod_kutu.focus_set();
    return;
  }
  const auto n = eklenecek_adet(adet_var.metin());
  if (!n) {
    // Ürün bekler: adet düzeltilince Enter ya da Seç onu yeniden aramadan ekler.
    durum_yaz("⚠ Geçersiz adet", RED);
    adet_kutu.focus_set();
    return;
  }
  urunler.push_back({bulunan.bc, bulunan.ad, *n});
  liste_guncelle();
  durum_yaz(eklendi_metni(bulunan.ad, *n), GRN);
  bulunan = {};
  barkod_var.ata(Obj(""));
  adet_var.ata(Obj("1"));
  barkod_kutu.focus_set();
}

void SiparisPenceresi::urun_sil(std::size_t i) {
  if (i >= urunler.size()) return;
  urunler.erase(urunler.begin() + static_cast<std::ptrdiff_t>(i));
  liste_guncelle();
}

// Satırlar sepetten her seferinde yeniden kurulur; yalnızca ekleme ve çıkarma çağırır. Adet
// düzeltmeleri kutuyu yerinde değiştirir: imleç, odak ve kaydırma yerinde kalır.
void SiparisPenceresi::liste_guncelle() {
  auto& y = urun_liste_f.y();
  for (const auto& c : urun_liste_f.winfo_children()) c.destroy();
  kaydet_tazele();
  if (urunler.empty()) {
    etiket(y, urun_liste_f, "Barkod okutun ya da ilaç adını yazıp Enter'a basın — ürün buraya eklenir.", CARD,
           ipucu_grisi(), ui::yt("Segoe UI", 10, {"italic"}))
        .pack({{"-anchor", "w"}});
    return;
  }
  std::weak_ptr<SiparisPenceresi> z = weak_from_this();
  for (std::size_t i = 0; i < urunler.size(); ++i) {
    const SepetKalemi& k = urunler[i];
    auto satir = cerceve(y, urun_liste_f, PNL, {{"-highlightthickness", 1}, {"-highlightbackground", Obj(BDR)}, {"-highlightcolor", Obj(BDR)}});
    satir.pack({{"-fill", "x"}, {"-pady", 2}});
    auto sil = tk::Widget::olustur(y, "button", satir,
                                   {{"-text", "✕"},
                                    {"-bg", Obj(PNL)},
                                    {"-fg", Obj(RED)},
                                    {"-activebackground", Obj(T::GRI)},
                                    {"-activeforeground", Obj(RED)},
                                    {"-font", ui::yt("Segoe UI", 13, {"bold"}).tcl(y)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-cursor", "hand2"},
                                    {"-highlightthickness", 0}});
    sil.ayarla("-command", tk::Geri([z, i] {
                 if (auto s = z.lock(); s && s->acik()) s->urun_sil(i);
               }));
    sil.pack({{"-side", "right"}, {"-padx", Obj::liste({4, 8})}});
    etiket(y, satir, k.ad, PNL, FG, ui::yt("Segoe UI", 12), {{"-anchor", "w"}})
        .pack({{"-side", "left"}, {"-padx", 8}, {"-pady", 5}});
    auto sag = cerceve(y, satir, PNL);
    sag.pack({{"-side", "right"}, {"-padx", Obj::liste({0, 6})}});
    etiket(y, sag, "adet", PNL, FG2, ui::yt("Segoe UI", 10)).pack({{"-side", "right"}, {"-padx", Obj::liste({4, 2})}});
    tk::Degisken v(y, Obj(std::to_string(k.adet)));
    // Satır gidince izi de gider: değişken eski satırın işleyicisini yaşatmaz.
    v.pencereye_bagla(satir);
    const std::string vad = v.ad();
    auto kutu_degeri = [&y, vad] { return y.cagir({"set", Obj(vad)}).metin(); };
    auto kutuya = [&y, vad](int n) { y.cagir({"set", Obj(vad), Obj(std::to_string(n))}); };
    v.izle([z, i, kutu_degeri] {
      auto s = z.lock();
      if (!s || !s->acik()) return;
      const auto n = satir_adedi(kutu_degeri());
      if (n && i < s->urunler.size()) s->urunler[i].adet = *n;
    });
    auto adim = [z, i, kutuya](int d) {
      auto s = z.lock();
      if (!s || !s->acik() || i >= s->urunler.size()) return;
      kutuya(adet_adimi(s->urunler[i].adet, d));
    };
    auto dugme = [&](const char* yazi, const std::string& renk, int d) {
      auto b = tk::Widget::olustur(y, "button", sag,
                                   {{"-text", yazi},
                                    {"-bg", Obj(PNL)},
                                    {"-fg", Obj(renk)},
                                    {"-activebackground", Obj(PNL)},
                                    {"-activeforeground", Obj(renk)},
                                    {"-font", ui::yt("Segoe UI", 15, {"bold"}).tcl(y)},
                                    {"-relief", "flat"},
                                    {"-bd", 0},
                                    {"-cursor", "hand2"},
                                    {"-padx", 6},
                                    {"-highlightthickness", 0}});
      b.ayarla("-command", tk::Geri([adim, d] { adim(d); }));
      b.pack({{"-side", "right"}});
    };
    dugme("+", GRN, 1);
    auto kutu = tk::Widget::olustur(y, "entry", sag,
                                    {{"-textvariable", Obj(vad)},
                                     {"-bg", Obj(R("#FFFFFF", "#1D304D"))},
                                     {"-fg", Obj(ACC)},
                                     {"-insertbackground", Obj(FG)},
                                     {"-highlightthickness", 1},
                                     {"-highlightbackground", Obj(BDR)},
                                     {"-highlightcolor", Obj(GRN)},
                                     {"-font", ui::yt("Segoe UI", 13, {"bold"}).tcl(y)},
                                     {"-width", 3},
                                     {"-justify", "center"},
                                     {"-relief", "flat"},
                                     {"-bd", 0}});
    kutu.bagla("<FocusOut>", tk::Geri([z, i, kutuya] {
                 auto s = z.lock();
                 if (s && s->acik() && i < s->urunler.size()) kutuya(s->urunler[i].adet);
               }));
    kutu.bagla("<Return>", tk::OlayGeri([z](const tk::Olay&) {
                 if (auto s = z.lock(); s && s->acik()) s->barkod_kutu.focus_set();
                 return tk::Sonuc::Kes;
               }));
    kutu.pack({{"-side", "right"}, {"-ipady", 1}});
    dugme("−", RED, -1);
  }
  wheel_bagla(urun_liste_f);
}

void SiparisPenceresi::silik_ipucu(const tk::Widget& kutu, const tk::Degisken& var, const std::string& metin) {
  auto& y = kutu.y();
  const tk::Widget ust(y, y.cagir({"winfo", "parent", kutu.yol()}).metin());
  auto lbl = etiket(y, ust, metin, PNL, R("#6B7A90", "#7F8DA3"), ui::yt("Segoe UI", 10, {"italic"}));
  lbl.bagla("<Button-1>", tk::Geri([kutu] { kutu.focus_set(); }));
  auto tazele = [lbl, kutu, var] {
    // Pencere yok edilirken: ipucu da gidiyor.
    tk::sessiz_gec([&] {
      if (!var.metin().empty())
        lbl.place_forget();
      else
        lbl.place({{"-in", Obj(kutu.yol())}, {"-x", 6}, {"-rely", 0.5}, {"-anchor", "w"}});
    });
  };
  var.izle(tazele);
  tazele();
}

tk::Widget SiparisPenceresi::toggle_grup(const tk::Widget& parent, const tk::Degisken& var,
                                         const std::vector<std::pair<std::string, std::string>>& secenekler,
                                         const std::vector<std::pair<std::string, std::string>>& renkler) {
  auto& y = parent.y();
  auto f = cerceve(y, parent, BG);
  auto btns = std::make_shared<std::vector<std::pair<std::string, tk::Widget>>>();
  const DugmeGorunumu soluk = secilmemis_gorunum(CARD, FG, FG2, BDR, PNL);
  auto sec = [btns, var, renkler, soluk, kart = CARD](const std::string& val) {
    var.ata(Obj(val));
    for (const auto& [deger, b] : *btns) {
      std::string vurgu;
      for (const auto& [d, c] : renkler)
        if (d == deger) vurgu = c;
      gorunum_ver(b, deger == val ? secili_gorunum(kart, vurgu) : soluk);
    }
  };
  for (const auto& [deger, yazi] : secenekler) {
    auto b = tk::Widget::olustur(y, "button", f,
                                 {{"-text", Obj(yazi)},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-font", ui::yt("Segoe UI", 11, {"bold"}).tcl(y)},
                                  {"-cursor", "hand2"},
                                  {"-highlightthickness", 1},
                                  {"-padx", 12},
                                  {"-pady", 7},
                                  {"-bg", Obj(CARD)},
                                  {"-fg", Obj(FG2)},
                                  {"-highlightbackground", Obj(BDR)}});
    b.ayarla("-command", tk::Geri([sec, deger = deger] { sec(deger); }));
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 4})}});
    btns->emplace_back(deger, b);
  }
  sec(var.metin());
  return f;
}

void Siparisler::siparis_al_ac() {
  if (auto d = son_.lock(); d && d->acik()) {
    d->dlg->lift();
    d->dlg->focus_force();
    return;
  }
  auto d = std::make_shared<SiparisPenceresi>();
  d->h = &h_;
  d->baglan = baglan_;
  d->dizinler = dizinler_;
  d->sonrasi = sonrasi_;
  d->gonder = y_.gonderici();
  d->dlg = ui::ikincil_pencere(tk::Widget::kok(y_), {{"-bg", Obj(zemin_rengi())}});
  son_ = d;
  auto& dlg = *d->dlg;
  y_.tut(dlg.yol(), "siparis_penceresi", d);
  dlg.title("🛒 Sipariş Al");
  // Uygulama penceresinin üstünde durur: X11'de bunu pencere yöneticisine bağlılık söyler.
  dlg.ana_pencereye_bagla();
  dlg.resizable(false, false);
  dlg.geometry(ekran_konum(600, 600, ui::calisma_alani()));

  d->BG = T::ZEMIN;
  d->CARD = T::PANEL;
  d->PNL = T::GRI;
  d->BDR = T::KENAR;
  d->ACC = T::MAVI;
  d->GRN = T::BASARI;
  d->YEL = T::UYARI;
  d->FG = T::YAZI;
  d->FG2 = T::YAZI2;
  d->RED = T::TEHLIKE;
  d->HDR = T::T_BASLIK;
  d->URUN_ACC = T::MINT;
  d->odeme_var = tk::Degisken(y_, Obj(std::string(UCRET_ALINMADI)));
  d->cikis_var = tk::Degisken(y_, Obj(std::string(CIKIS_YAPILMADI)));
  d->depo_var = tk::Degisken(y_, Obj(""));
  for (const auto* v : {&d->odeme_var, &d->cikis_var, &d->depo_var}) v->pencereye_bagla(dlg.widget());

  // Yazılmış sipariş sorulmadan gitmesin: kapatma kutusu ve Escape (içeride açık liste yoksa) sorar.
  dlg.kapatma_istegi(cagir(d, [](SiparisPenceresi& s) { s.kapatmayi_sor(); }));
  govdeyi_kur(d);
  hasta_bolumunu_kur(d);
  urun_bolumunu_kur(d);
  odeme_bolumunu_kur(d);
  alt_seridi_kur(d);

  d->kaydet_btn = d->kb;
  d->kaydet_tazele();
  d->wheel_bagla(d->icerik_f);
  dlg.update_idletasks();
  const int ideal_y = d->icerik_f.winfo_reqheight() + d->alt_serit.winfo_reqheight() + UC_URUN_PAYI + 6;
  dlg.geometry(ekran_konum(600, ideal_y, ui::calisma_alani()));
  d->cv_boyut();
  // Pencere yöneticisi yeni pencereye klavyeyi her zaman vermez: ilk eşlenişte arama kutusuna alınır.
  auto ilk = std::make_shared<bool>(true);
  dlg.bind("<Map>", olay(d, [ilk](SiparisPenceresi& s, const tk::Olay& e) {
             if (*ilk && e.W == s.dlg->yol()) {
               *ilk = false;
               s.ara_kutu.focus_force();
             }
             return tk::Sonuc::Devam;
           }),
           true);
  ui::tl_goster(d->dlg);
  dlg.grab_set();
}

}  // namespace morvadelin::orders
