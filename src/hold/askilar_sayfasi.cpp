#include "hold/askilar_sayfasi.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <array>
#include <chrono>
#include <set>
#include <thread>
#include <map>
#include <unordered_map>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "data/baglanti.h"
#include "hold/duzenleme.h"
#include "hold/kayit.h"
#include "platform/bellek.h"
#include "tk/yorumlayici.h"
#include "ui/metin_sigdir.h"
#include "ui/arama_kutusu.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::hold {

namespace {
bool not_rozeti(const std::string& anahtar) { return anahtar == "aski_notu" || anahtar == "teslim_notu"; }
}  // namespace


using tk::Obj;
using ui::T;

namespace {

struct CipTanimi {
  const char* grup;
  const char* deger;
  const char* etiket;
  const std::string* renk;
  bool ayrac;
};

}  // namespace

// ---------------------------------------------------------------- kuruluş

ui::IletiKutusu AskilarSayfasi::kutu(std::string baslik, std::string metin, std::string simge, std::string tur) const {
  return {std::move(baslik), std::move(metin), std::move(simge), std::move(tur), w_.yol()};
}

std::shared_ptr<AskilarSayfasi> AskilarSayfasi::kur(ui::Sayfa& s, const ui::Hizmetler& h, AskiEylemleri& eylemler,
                                                    const ui::KurucuIstegi& istek) {
  std::shared_ptr<AskilarSayfasi> k(new AskilarSayfasi(h, eylemler));
  auto& y = s.y();
  k->w_ = s.widget();
  const tk::Widget& w = k->w_;
  y.tut(w.yol(), "askilar", k);
  std::weak_ptr<AskilarSayfasi> zayif = k;
  auto cagir = [zayif](auto is) {
    return [zayif, is] {
      if (auto k = zayif.lock()) is(*k);
    };
  };
  using ui::T;
  k->is_eczaci_ = h.oturum.yonetici_mi();
  k->rbg_ = T::ZEMIN;
  const std::string& rbg = k->rbg_;
  auto yazi = [&y](const ui::YaziTanimi& t) { return t.tcl(y); };

  // Sekme satırı.
  k->tab_f_ = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(rbg)}});
  k->tab_f_.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({12, 2})}});
  const std::pair<const char*, const char*> sekmeler[] = {
      {"Yerleşim", "yerlesim"}, {"Askıdakiler", "askida"}, {"Teslim Edilenler", "teslim"}, {"Tümü", "tumu"}};
  for (auto [etiket, anahtar] : sekmeler) {
    auto b = tk::Widget::olustur(y, "button", k->tab_f_,
                                 {{"-text", etiket},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-font", yazi(T::f(9, true))},
                                  {"-cursor", "hand2"},
                                  {"-padx", 16},
                                  {"-pady", 6},
                                  {"-bg", Obj(T::GRI)},
                                  {"-fg", Obj(T::YAZI2)}});
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 3})}});
    k->sekme_ogeleri_.push_back({b, {{"-side", "left"}, {"-padx", Obj::liste({0, 3})}}, 3});
    std::string a = anahtar;
    b.ayarla("-command", cagir([a](AskilarSayfasi& p) { p.sekme_dugmesi(a); }));
    k->tab_btns_[a] = b;
    k->tab_etiket_[a] = etiket;
  }
  k->kume_ = ui::yenile_dugmesi(h.sayfalar.ust_cubuk(), k->tab_f_, cagir([](AskilarSayfasi& p) { p.yenile_arkada(); }), rbg);
  k->kume_.pack({{"-side", "right"}, {"-padx", Obj::liste({0, 4})}});
  // Dar sayfada sekme satırının ikinci satırı (sekmelerden sonra kalan düğmeler buraya iner).
  k->tab2_f_ = tk::Widget::olustur(y, "frame", k->tab_f_, {{"-bg", Obj(rbg)}});

  // Arama kutusu ve üstündeki ipucu.
  k->ara_var_ = tk::Degisken(y, Obj(""));
  k->ara_var_.pencereye_bagla(w);
  // Kutu sekme satırında kalan yeri alır; orada yer kalmayan dar pencerede çip satırının sağına geçer
  // (iki satır da sayfanın çocuğu: kutu ikisine de yerleşebilir).
  auto ara = ui::arama_kutusu(w, k->ara_var_, rbg, 14, "hasta, ilaç, tarih veya reçete no");
  k->ara_f_ = ara.cerceve;
  k->son_sekme_ = k->tab_btns_["tumu"];
  k->ara_e_ = ara.giris;
  k->ipucu_ = ara.ipucu;

  // Ayraç ve çip satırı.
  tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(T::KENAR)}, {"-height", 1}})
      .pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({6, 0})}});
  k->filtre_f_ = tk::Widget::olustur(y, "frame", w,
                                     {{"-bg", Obj(T::GRI)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  k->filtre_f_.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 2})}});
  const CipTanimi cipler[] = {{"gun", "10", "10 g+", &T::UYARI, false},
                              {"gun", "30", "30 g+", &T::UYARI, false},
                              {"gun", "60", "60 g+", &T::TEHLIKE, true},
                              {"ucret", "1", "Ücret ✓", &T::BASARI, false},
                              {"ucret", "0", "Ücret ✕", &T::TEHLIKE, true},
                              {"dolu", "1", "✅ Sadece dolu", &T::MAVI, true},
                              {"tarih", "eski", "Tarih ↑ eski", &T::NAVY2, false},
                              {"tarih", "yeni", "Tarih ↓ yeni", &T::NAVY2, false}};
  bool ilk = true;
  for (const auto& c : cipler) {
    auto b = tk::Widget::olustur(y, "button", k->filtre_f_,
                                 {{"-text", c.etiket},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-font", yazi(T::f(8, true))},
                                  {"-cursor", "hand2"},
                                  {"-padx", 11},
                                  {"-pady", 4}});
    const tk::Secenekler paket = {{"-side", "left"}, {"-pady", 5}, {"-padx", ilk ? Obj::liste({10, 4}) : Obj::liste({0, 4})}};
    b.pack(paket);
    k->cip_ogeleri_.push_back({b, paket, ilk ? 14 : 4});
    ilk = false;
    std::string g = c.grup, d = c.deger;
    b.ayarla("-command", cagir([g, d](AskilarSayfasi& p) { p.cip(g, d); }));
    k->cipler_.push_back({g, d, c.etiket, *c.renk, b});
    if (c.ayrac) {
      auto a = tk::Widget::olustur(y, "frame", k->filtre_f_,
                                   {{"-width", 1}, {"-height", 18}, {"-bg", Obj(ui::R("#CBD5E1", "#2A3B55"))}});
      a.pack({{"-side", "left"}, {"-padx", 8}});
      k->cip_ogeleri_.push_back({a, {{"-side", "left"}, {"-padx", 8}}, 16});
    }
  }
  k->cip_sonuc_ = tk::Widget::olustur(y, "label", k->filtre_f_,
                                      {{"-text", ""}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(T::YAZI2)}, {"-font", yazi(T::f(8))}});
  k->cip_sonuc_.pack({{"-side", "left"}, {"-padx", 10}});
  k->cip_ogeleri_.push_back({k->cip_sonuc_, {{"-side", "left"}, {"-padx", 10}}, 20});
  k->filtre2_f_ = tk::Widget::olustur(y, "frame", k->filtre_f_, {{"-bg", Obj(T::GRI)}});
  k->cipleri_boya();
  k->arama_yerlestir();
  k->tab_f_.bagla("<Configure>", cagir([](AskilarSayfasi& p) { p.arama_yerlestir(); }));
  k->filtre_f_.bagla("<Configure>", cagir([](AskilarSayfasi& p) { p.arama_yerlestir(); }));

  // Doluluk şeridi (yalnız askıdakiler sekmesinde görünür).
  k->renk_f_ = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(rbg)}});

  // Tablo.
  k->tv_f_ = tk::Widget::olustur(y, "frame", w,
                                 {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  k->tv_f_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({0, 8})}});
  k->tv_ = k->tablo_kur();
  const tk::Widget& tv = k->tv_;
  k->sb_y_ = tk::Widget::olustur(y, "ttk::scrollbar", k->tv_f_, {{"-orient", "vertical"}});
  k->sb_x_ = tk::Widget::olustur(y, "ttk::scrollbar", k->tv_f_, {{"-orient", "horizontal"}});
  k->kaydirma_bagla();
  k->sb_y_.pack({{"-side", "right"}, {"-fill", "y"}});
  k->sb_x_.pack({{"-side", "bottom"}, {"-fill", "x"}});
  tv.pack({{"-fill", "both"}, {"-expand", 1}});
  k->yukleniyor_ = tk::Widget::olustur(y, "label", k->tv_f_,
                                       {{"-text", "Yükleniyor..."},
                                        {"-bg", Obj(T::PANEL)},
                                        {"-fg", Obj(T::YAZI2)},
                                        {"-font", yazi(T::f(10, true))},
                                        {"-padx", 16},
                                        {"-pady", 8}});

  // Raf panosu: tuval, kaydırma çubuğu, içteki ızgara çerçevesi.
  {
    RafPanosuTuvali::Baglar b;
    b.hazir = [zayif] {
      auto p = zayif.lock();
      return p && p->son_imza_.has_value();
    };
    b.yeniden_ciz = [zayif] {
      if (auto p = zayif.lock()) p->kartlari_ciz();
    };
    b.sec = [zayif](const std::string& iid) {
      if (auto p = zayif.lock()) p->kart_sec(iid);
    };
    b.tikla = [zayif](const std::string& iid, bool cift) {
      auto p = zayif.lock();
      if (!p) return;
      p->kart_sec(iid);
      if (cift) p->eylemler_.duzenle(*p);
    };
    b.yer_ayari = [zayif] {
      // Yerlerin ayarı ayarlar sayfasındadır; personele ayarların yönetici kapısı sorulur.
      auto p = zayif.lock();
      if (!p) return;
      ui::KurucuIstegi istek;
      istek.sekme = "aski_yerleri";
      p->h_.sayfalar.sayfa_ac("ayarlar", istek);
    };
    k->pano_ = RafPanosuTuvali::kur(w, std::move(b));
  }

  // Ayrıntı şeridi: ad ve numara satırı, rozetler, iki ilaç kutusu. Yalnızca gösterir; her seçimde
  // poşeti veritabanından yeniden okur.
  k->detay_f_ = tk::Widget::olustur(y, "frame", w,
                                    {{"-bg", Obj(T::PANEL)},
                                     {"-highlightthickness", 1},
                                     {"-highlightbackground", Obj(T::KENAR)},
                                     {"-highlightcolor", Obj(T::KENAR)},
                                     {"-height", 120}});
  y.cagir({"pack", "propagate", k->detay_f_.yol(), 0});
  k->detay_f_.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({0, 4})}});
  k->d_rozet_ = tk::Widget::olustur(y, "frame", k->detay_f_, {{"-bg", Obj(T::PANEL)}});
  k->d_rozet_.pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", Obj::liste({8, 4})}});
  k->d_hasta_ = tk::Widget::olustur(y, "label", k->d_rozet_,
                                    {{"-text", "Listeden bir kayıt seçin"},
                                     {"-bg", Obj(T::PANEL)},
                                     {"-fg", Obj(ui::R("#5B6B82", "#8296AE"))},
                                     {"-font", yazi(ui::yt("Segoe UI", 12, {"bold"}))},
                                     {"-anchor", "w"}});
  k->d_hasta_.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 12})}});
  k->d_rno_ = tk::Widget::olustur(y, "label", k->d_rozet_,
                                  {{"-text", ""},
                                   {"-bg", Obj(T::PANEL)},
                                   {"-fg", Obj(T::YAZI)},
                                   {"-font", yazi(ui::yt("Segoe UI", 10, {"bold"}))},
                                   {"-anchor", "e"}});
  k->d_rno_.pack({{"-side", "right"}});
  for (const auto& [anahtar, etiket] : rozet_tanimlari()) {
    auto f = tk::Widget::olustur(y, "frame", k->d_rozet_,
                                 {{"-bg", Obj(T::GRI)},
                                  {"-highlightthickness", 1},
                                  {"-highlightbackground", Obj(T::KENAR)},
                                  {"-highlightcolor", Obj(T::KENAR)}});
    tk::Widget::olustur(y, "label", f,
                        {{"-text", Obj(etiket)},
                         {"-bg", Obj(T::GRI)},
                         {"-fg", Obj(T::YAZI2)},
                         {"-font", yazi(ui::yt("Segoe UI", 7, {"bold"}))}})
        .pack({{"-side", "left"}, {"-padx", Obj::liste({7, 4})}, {"-pady", 3}});
    auto d = tk::Widget::olustur(y, "label", f,
                                 {{"-text", "—"},
                                  {"-bg", Obj(T::GRI)},
                                  {"-fg", Obj(T::YAZI)},
                                  {"-font", yazi(ui::yt("Segoe UI", 9, {"bold"}))},
                                  {"-anchor", "w"}});
    // Notlar uzun olabilir: şeridin kalanını alır, sığmayan not "…" ile biter (ortası gösterilmez).
    if (not_rozeti(anahtar))
      d.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({0, 8})}, {"-pady", 3}});
    else
      d.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}, {"-pady", 3}});
    k->rozetler_[anahtar] = {f, d};
  }
  k->d_orta_ = tk::Widget::olustur(y, "frame", k->detay_f_, {{"-bg", Obj(T::PANEL)}});
  k->d_orta_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 12}, {"-pady", 2}});
  y.cagir({"grid", "columnconfigure", k->d_orta_.yol(), 0, "-weight", 1});
  y.cagir({"grid", "columnconfigure", k->d_orta_.yol(), 1, "-weight", 1});
  k->sol_ = k->ilac_kutusu(0, ui::R("#5B6B82", "#8296AE"));
  k->sag_ = k->ilac_kutusu(1, "#168FE5");
  k->tablo_secim_bagla(tv);

  // Ok tuşları sayfanın bağıyla: yalnızca sayfa öndeyken ve üstünde kart yokken.
  for (const char* ok : {"Up", "Down", "Left", "Right"}) {
    s.bind(std::string("<") + ok + ">", [zayif](const tk::Olay& e) {
      auto p = zayif.lock();
      return p && p->kart_ok(e.keysym) ? tk::Sonuc::Kes : tk::Sonuc::Devam;
    });
  }
  k->ara_var_.izle(cagir([](AskilarSayfasi& p) { p.filtrele(); }));

  // İlk sekme hemen görünür; satırları ve sayıları işçide okunur: kurulan sayfa başka terminalin
  // kilidini ya da yüz bin satırın okunmasını beklemeden çizilir.
  {
    const std::string ilk = sekme_ac_anahtari(istek.sekme && !istek.sekme->empty() ? *istek.sekme : "yerlesim",
                                              k->is_eczaci_);
    k->sekmeyi_goster(ilk);
    if (ilk != "yerlesim") k->yukleniyor_goster();
    k->yukle_arkada(ilk);
  }

  // Tablonun çift tıklaması, Delete tuşu, sağ tık menüsü ve tekerlek.
  k->tablo_gec_bagla(tv);
  if (istek.manuel)
    w.after(150, cagir([](AskilarSayfasi& p) { p.eylemler_.manuel_kayit_ekle(p); }));
  // Tekerlek bu sayfayı yalnızca imleç sayfanın üstündeyken kaydırır: öndeki başka sayfanın ya da
  // kartın altındaki olay buraya gelmez.
  k->teker_bagi_ = y.bagla("all", "<MouseWheel>", [zayif](const tk::Olay& e) {
    auto p = zayif.lock();
    return p ? p->tekerlek(e) : tk::Sonuc::Devam;
  });
  w.temizlikte([&y, bag = k->teker_bagi_] { ui::bag_sok(y, bag); });
  k->sag_menu_ = tk::Widget::olustur(y, "menu", w,
                                     {{"-tearoff", 0},
                                      {"-bg", Obj(T::PANEL)},
                                      {"-fg", Obj(T::YAZI)},
                                      {"-activebackground", Obj(T::MAVI)},
                                      {"-activeforeground", "#FFFFFF"},
                                      {"-font", yazi(ui::yt("Segoe UI", 9))}});

  // Eylem şeridi ve ayrıntı şeridinin son yeri (eylem şeridinin hemen üstü).
  auto alt = tk::Widget::olustur(y, "frame", w,
                                 {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  // Paketleme sırasında en önde: dar pencerede eylem şeridi ve ayrıntı şeridi isteklerini alır,
  // sekmelerin tablosu ya da panosu kalanı (sonra paketlenen önce daralır).
  alt.pack({{"-fill", "x"}, {"-side", "bottom"}, {"-before", Obj(k->tab_f_.yol())}});
  k->alt_f_ = alt;
  k->alt2_f_ = tk::Widget::olustur(y, "frame", alt, {{"-bg", Obj(T::PANEL)}});
  auto btn_f = tk::Widget::olustur(y, "frame", alt, {{"-bg", Obj(T::PANEL)}});
  btn_f.pack({{"-side", "left"}, {"-padx", 14}, {"-pady", 10}});
  k->btn_f_ = btn_f;
  auto dugme = [&](const tk::Widget& ust, const char* metin, const char* tur, tk::Geri komut, bool bosluk = true) {
    T::btn(ust, metin, std::move(komut), tur).pack({{"-side", "left"}, {"-padx", bosluk ? Obj::liste({0, 8}) : Obj(0)}});
  };
  dugme(btn_f, "Teslim Et + WhatsApp", "basari", cagir([](AskilarSayfasi& p) { p.eylemler_.teslim_wa_hizli(p); }));
  dugme(btn_f, "Düzenle", "navy", cagir([](AskilarSayfasi& p) { p.eylemler_.duzenle(p); }));
  dugme(btn_f, "+ Manuel Kayıt", "birincil", cagir([](AskilarSayfasi& p) { p.eylemler_.manuel_kayit_ekle(p); }));
  if (k->is_eczaci_)
    dugme(btn_f, "Listeyi Yazdır", "notr", cagir([](AskilarSayfasi& p) { p.eylemler_.liste_yazdir(p); }));
  dugme(btn_f, "Sil", "tehlike", cagir([](AskilarSayfasi& p) { p.sil_dugmesi(); }));
  auto hat_f = tk::Widget::olustur(y, "frame", alt, {{"-bg", Obj(T::PANEL)}});
  hat_f.pack({{"-side", "right"}, {"-padx", 14}, {"-pady", 10}});
  k->hat_f_ = hat_f;
  dugme(hat_f, "10 Gün Geçenler", "uyari", cagir([](AskilarSayfasi& p) { p.eylemler_.hatirlatma(10, p.w_.yol()); }));
  dugme(hat_f, "30 Gün Geçenler", "tehlike", cagir([](AskilarSayfasi& p) { p.eylemler_.hatirlatma(30, p.w_.yol()); }),
        false);
  // Yeniden paketlemek sırasını korur: önce çıkarılır ki eylem şeridinin üstüne gelsin.
  k->detay_f_.pack_forget();
  k->detay_f_.pack({{"-fill", "x"}, {"-side", "bottom"}, {"-padx", 10}, {"-pady", Obj::liste({0, 4})},
                    {"-after", Obj(alt.yol())}});
  alt.bagla("<Configure>", cagir([](AskilarSayfasi& p) { p.arama_yerlestir(); }));
  k->arama_yerlestir();
  return k;
}

// ---------------------------------------------------------------- yükleme

namespace {

// Öğeleri sırasıyla kap'a dizer; kabın genişliğine sığmayan ilk öğe ve ardından gelenler alt satıra
// (kabın çocuğu; öğeler -in ile ona paketlenir) iner. Alt satır kabın ilk paketlenenidir: kabın
// altında bütün genişliği alır. İnen yoksa gizlenir. Dönen: ilk satırda kalan öğe sayısı.
template <typename Oge>
std::size_t satira_diz(const tk::Widget& kap, const tk::Widget& alt, const std::vector<Oge>& ogeler, long long gen) {
  auto& y = kap.y();
  std::vector<long long> genislikler;
  for (const auto& o : ogeler) genislikler.push_back(o.w.winfo_reqwidth() + o.bosluk);
  const std::size_t ilk = ilk_satira_sigan(genislikler, gen);
  if (ilk < ogeler.size()) {
    const auto sira = y.cagir({"pack", "slaves", kap.yol()}).metinler();
    if (y.cagir({"winfo", "manager", alt.yol()}).metin().empty() && !sira.empty())
      alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-before", Obj(sira.front())}});
    // Alt satır öğelerinden sonra kuruldu: üstlerini örtmesin.
    y.cagir({"lower", alt.yol()});
  } else {
    alt.pack_forget();
  }
  for (std::size_t i = 0; i < ogeler.size(); ++i) {
    tk::Secenekler p = ogeler[i].paket;
    p.emplace_back("-in", Obj(i < ilk ? kap.yol() : alt.yol()));
    ogeler[i].w.pack(p);
  }
  return ilk;
}

}  // namespace

// Tablo: kolonlar, başlıklar ve komutları, satır etiketlerinin renkleri. Büyük bir tablonun yerine
// boş bir yenisi konabilsin diye ayrı kurulur (tabloyu_bosalt).
tk::Widget AskilarSayfasi::tablo_kur() {
  auto& y = w_.y();
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  std::vector<Obj> kolonlar(TUM_KOL.begin(), TUM_KOL.end());
  auto tv = tk::Widget::olustur(y, "ttk::treeview", tv_f_,
                                {{"-columns", Obj::liste(kolonlar)},
                                 {"-show", "headings"},
                                 {"-height", 7},
                                 {"-style", Obj(T::tablo_stil(w_))},
                                 {"-selectmode", "browse"}});
  for (std::size_t i = 0; i < TUM_KOL.size(); ++i) {
    const std::string kol(TUM_KOL[i]);
    const char* hiza = sola_yasli(kol) ? "w" : "center";
    tv.komut("column", {kol, "-width", GENISLIK[i], "-minwidth", 40, "-anchor", hiza});
    tv.komut("heading", {kol, "-text", Obj(BASLIK[i]), "-anchor", hiza});
    tv.komut("heading", {kol, "-command", Obj(tv.komut_olustur([zayif, kol](const std::vector<Obj>&) {
                           if (auto p = zayif.lock()) p->baslik(kol);
                           return Obj();
                         }))});
  }
  T::satir_renkleri(tv);
  const std::string yesil_zemin = ui::R("#DDF3EC", "#123D35"), yesil = ui::R("#0E8A6E", "#5EE0B5"),
                    kirmizi = ui::R("#C0392B", "#F28B98");
  tv.komut("tag", {"configure", "normal", "-background", Obj(T::PANEL), "-foreground", Obj(T::YAZI)});
  tv.komut("tag", {"configure", "teslim", "-background", Obj(yesil_zemin), "-foreground", Obj(yesil)});
  tv.komut("tag", {"configure", "odenmedi_tek", "-background", Obj(T::T_SATIR), "-foreground", Obj(kirmizi)});
  tv.komut("tag", {"configure", "odenmedi_cift", "-background", Obj(T::T_ALT), "-foreground", Obj(kirmizi)});
  return tv;
}

void AskilarSayfasi::kaydirma_bagla() {
  sb_y_.ayarla("-command", Obj(tv_.yol() + " yview"));
  sb_x_.ayarla("-command", Obj(tv_.yol() + " xview"));
  tv_.ayarla({{"-yscrollcommand", Obj(sb_y_.yol() + " set")}, {"-xscrollcommand", Obj(sb_x_.yol() + " set")}});
}

void AskilarSayfasi::tablo_secim_bagla(const tk::Widget& tv) {
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  tv.bagla("<<TreeviewSelect>>", [zayif] {
    auto p = zayif.lock();
    if (!p) return;
    // Yalnızca görünenleri tutan tabloda dilim yenilenince de olay gelir: seçim değişmediyse şerit kalır.
    if (p->sanal_mi() && !p->sanal_->secim_olayi()) return;
    p->detay_goster();
  });
  T::tekerlek_secim(tv);
}

void AskilarSayfasi::tablo_gec_bagla(const tk::Widget& tv) {
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  tv.bagla("<Double-1>", [zayif] {
    if (auto p = zayif.lock()) p->eylemler_.duzenle(*p);
  });
  tv.bagla("<Delete>", [zayif] {
    if (auto p = zayif.lock()) p->sil();
  });
  tv.bagla("<Button-3>", [zayif](const tk::Olay& e) {
    if (auto p = zayif.lock()) p->sag_tik(e);
    return tk::Sonuc::Devam;
  });
}

void AskilarSayfasi::arama_yerlestir() {
  try {
    if (!alt_f_.gecerli()) return;  // kuruluş bitmedi
    auto& y = w_.y();
    const long long gen = tk::Widget(y, tab_f_.yol()).winfo_width();
    if (gen <= 1) return;
    long long sekmeler = 0;
    for (const auto& o : sekme_ogeleri_) sekmeler += o.w.winfo_reqwidth() + o.bosluk;
    const long long kume = kume_.winfo_reqwidth() + 4;
    // Kutunun en az genişliği: yazı, 14 harflik giriş, "✕" ve soldaki 24 piksel.
    const long long ara = 24 + tk::Widget(y, ara_f_.yol()).winfo_reqwidth();
    const bool ustte_simdi = !y.cagir({"winfo", "manager", ara_f_.yol()}).metin().empty() &&
                             y.cagir({"pack", "info", ara_f_.yol()}).ogeler()[1].metin() == tab_f_.yol();
    // Geri dönüş için pay: pencere içeriğine göre boylanıyorsa kutunun yeri genişliği değiştirir; pay
    // olmasa iki yer arasında gidip gelinirdi.
    const bool ustte = gen >= sekmeler + kume + ara + (ustte_simdi ? 0 : 40);
    const long long cubuk = alt_f_.winfo_width();
    const long long bar = btn_f_.winfo_reqwidth() + hat_f_.winfo_reqwidth() + 56;
    const long long cip_gen = tk::Widget(y, filtre_f_.yol()).winfo_width() - 2;
    // Çiplerin ve sekmelerin yazısı (sayıları) değişince de yeniden dizilir: kutu zaten alt satırdayken
    // büyüyen sekme sayıları yenileme kümesini satırın sağından taşırıyordu.
    long long cipler = 0;
    for (const auto& o : cip_ogeleri_) cipler += o.w.winfo_reqwidth();
    const std::string imza = std::to_string(gen) + "/" + std::to_string(cip_gen) + "/" + std::to_string(ustte) + "/" +
                             std::to_string(cubuk) + "/" + std::to_string(bar > cubuk) + "/" + std::to_string(cipler) +
                             "/" + std::to_string(sekmeler + kume);
    if (imza == yerlesim_imzasi_) return;
    yerlesim_imzasi_ = imza;

    // Sekme satırı: sekmeler, sığarsa kutu, sağda yenileme kümesi; küme sığmazsa alt satırda.
    std::vector<SatirOgesi> sekme = sekme_ogeleri_;
    if (ustte)
      sekme.push_back({ara_f_,
                       {{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({24, 0})}, {"-pady", 0}},
                       24});
    sekme.push_back({kume_, {{"-side", "right"}, {"-padx", Obj::liste({0, 4})}}, 4});
    // Kutunun genişliği esner: satıra sığma hesabında en az genişliğiyle sayılır.
    satira_diz(tab_f_, tab2_f_, sekme, gen);

    // Çip satırı: sığmayan çipler ve (sekme satırında yer yoksa) kutu alt satıra iner.
    std::vector<SatirOgesi> cip = cip_ogeleri_;
    if (!ustte) cip.push_back({ara_f_, {{"-side", "right"}, {"-padx", 10}, {"-pady", 4}}, 20});
    if (cip_gen > 1) satira_diz(filtre_f_, filtre2_f_, cip, cip_gen);
    ara_f_.lift();

    // Eylem şeridi: hatırlatma düğmeleri sığmazsa kayıt düğmelerinin altına, sağa iner.
    if (cubuk > 1) {
      std::vector<SatirOgesi> serit = {{btn_f_, {{"-side", "left"}, {"-padx", 14}, {"-pady", 10}}, 28},
                                       {hat_f_, {{"-side", "right"}, {"-padx", 14}, {"-pady", 10}}, 28}};
      if (bar > cubuk) serit.back().paket = {{"-side", "right"}, {"-padx", 14}, {"-pady", Obj::liste({0, 10})}};
      satira_diz(alt_f_, alt2_f_, serit, bar > cubuk ? btn_f_.winfo_reqwidth() + 28 : cubuk);
    }
  } catch (const tk::TclHatasi&) {
    // Sayfa yok edilirken: yerleştirecek bir şey kalmadı.
  }
}

void AskilarSayfasi::yukle(const std::optional<std::string>& sekme) {
  const std::string tab = sekme && !sekme->empty() ? *sekme : (aktif_tab_.empty() ? "askida" : aktif_tab_);
  // Arkada süren bir okumanın sonucu bundan eskidir: gelince atılır.
  ++okuma_no_;
  // Önce okunur: okunamayan sekmeye geçilmez, ekranda önceki sekme kendi satırlarıyla kalır.
  HazirAskilar okunan;
  std::vector<Yer> yer_listesi;
  try {
    // Yerler de aynı beklemeyen bağlantıdan: iki okuma arasında kilidi alan terminal ana iş
    // parçacığını bekletmesin, yer listesi de sessizce boş gelmesin.
    auto con = data::db_baglan_beklemeden();
    okunan = askilari_oku(con, tab, core::Zaman::simdi(), siralama_icin(tab));
    yer_listesi = hold::yerler(con);
  } catch (const data::VeritabaniHatasi& e) {
    if (!e.mesgul()) throw;
    // Başka terminal kilidi tutuyor: okuma işçide kilidi bekler, gelince seçim ve kaydırma korunur.
    yukle_arkada(tab, true);
    return;
  }
  okunanla_yukle(tab, std::move(okunan), std::move(yer_listesi));
}

// Görünen sütunlar değişince tablonun doldurduğu genişlik yeni sütunlara temel genişlikleri oranında
// dağıtılır: Tk sütunları yalnızca tablo boyutlanınca gerer, sekizden altıya dönünce sağda boşluk kalırdı.
void AskilarSayfasi::kolonlari_degistir(const std::vector<Obj>& gorunen) {
  const auto onceki = tv_.al("-displaycolumns").metinler();
  std::vector<std::string> yeni;
  for (const auto& k : gorunen) yeni.push_back(k.metin());
  if (onceki == yeni) return;
  // Önceki sütunların genişlikleri tablo gizliyken de kalır: toplamları tablonun doldurduğu genişliktir.
  long long dolu = 0;
  for (const auto& k : onceki)
    if (k != "#all") dolu += tv_.komut("column", {Obj(k), "-width"}).tamsayi();
  tv_.ayarla("-displaycolumns", Obj::liste(gorunen));
  if (dolu <= 0) return;
  auto temel = [](const std::string& k) {
    for (std::size_t i = 0; i < TUM_KOL.size(); ++i)
      if (TUM_KOL[i] == k) return static_cast<long long>(GENISLIK[i]);
    return 100LL;
  };
  long long toplam = 0;
  for (const auto& k : yeni) toplam += temel(k);
  long long kalan = dolu;
  for (std::size_t i = 0; i < yeni.size(); ++i) {
    const long long g = i + 1 == yeni.size() ? kalan : temel(yeni[i]) * dolu / std::max(1LL, toplam);
    tv_.komut("column", {Obj(yeni[i]), "-width", Obj(std::max(40LL, g))});
    kalan -= g;
  }
}

void AskilarSayfasi::sekmeyi_goster(const std::string& tab) {
  aktif_tab_ = tab;
  sekmeleri_boya();
  std::vector<Obj> gorunen;
  for (auto k : sekme_kolonlari(tab)) gorunen.emplace_back(k);
  kolonlari_degistir(gorunen);
  if (tab == "yerlesim") {
    tv_f_.pack_forget();
    pano_->cerceve().pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({0, 8})}});
  } else {
    pano_->cerceve().pack_forget();
    if (!tv_f_.winfo_ismapped())
      tv_f_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({0, 8})}});
  }
  if (tab == "askida")
    renk_f_.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 4})}, {"-before", Obj(tv_f_.yol())}});
  else
    renk_f_.pack_forget();
}

void AskilarSayfasi::okunanla_yukle(const std::string& tab, HazirAskilar hazir, std::vector<Yer> yerler) {
  sekmeyi_goster(tab);
  const bool bostu = yukleniyor_acik_;
  yukleniyor_kaldir();
  Imza imza{tab, std::move(hazir.ozet), std::move(yerler), core::zaman_yaz(hazir.simdi, "%Y-%m-%d")};
  if (son_imza_ && son_imza_->sekme == imza.sekme && son_imza_->gun == imza.gun && son_imza_->yerler == imza.yerler &&
      son_imza_->ozet == imza.ozet) {
    // Aynı satırlar: tablo boşaltılmışsa eldeki satırlarla yeniden dolar.
    if (bostu) filtrele();
    return;
  }
  if (filtre_.tarih) sort_.kolon = tarih_kolonu(tab);
  if (!bostu && yerinde_guncelle(imza, hazir)) return;
  // Önceki yüklemenin belleği tıklamayı bekletmesin: tablo çizildikten sonra dilim dilim bırakılır
  // (Tcl nesneleri yalnızca ana iş parçacığında bırakılabilir).
  if (auto s = secili()) yuklemede_secim_ = s;  // tablo boşalmadan: filtrele yerine koyar
  konum_.clear();  // yalnızca görünenleri tutan tablo yeni satırlarla dolana dek hiçbir kaydı bulmaz
  auto eski = std::make_shared<Birakilacak>();
  eski->imza = std::move(son_imza_);
  eski->satirlar = std::move(tum_);
  eski->degerler = std::move(degerler_);
  eski->idler = std::move(idler_);
  eski->buyuk = eski->satirlar.size() >= BUYUK_TABLO;
  son_imza_ = std::move(imza);
  yerler_ = son_imza_->yerler;
  tabloyu_bosalt();
  sonra_birak(eski);
  // Satırlar işçide kuruldu ve sıralandı: burada yalnızca devralınır. Tcl nesneleri satır
  // gösterilince kurulur.
  tum_ = std::move(hazir.satirlar);
  degerler_.assign(tum_.size(), std::nullopt);
  idler_.assign(tum_.size(), std::nullopt);
  deger_kurucu_.temizle();
  ++yukleme_;
  // Okuma sürerken sıralama değiştiyse (başlık tıklandı) satırlar burada yeniden sıralanır.
  if (!(hazir.siralama == sort_)) hold::sirala(tum_, sort_);
  sirala_sonrasi();
  // Veri değişti: yerinde kalan seçimin şeridi yeniden okunur (geri alınan teslimin yeni yeri).
  if (secili()) detay_goster();
  doluluk_yaz();
  cip_sayi_ = cip_sayilari(tum_);
  cip_sayili_ = true;
  cipleri_boya();
}

bool AskilarSayfasi::yerinde_guncelle(Imza& imza, HazirAskilar& hazir) {
  const bool sanal_idi = sanal_mi();
  if (!son_imza_ || son_imza_->gun != imza.gun || !onceki_ || (!gosterilen_ && !sanal_idi) ||
      tum_.size() != son_imza_->ozet.idler.size() || degerler_.size() != tum_.size())
    return false;
  const auto& eski = son_imza_->ozet;
  const auto& yeni = imza.ozet;
  const std::size_t n = yeni.idler.size(), en = eski.idler.size();
  // Aşağıdaki iki eşik, satırlar karşılaştırılmadan bilinebiliyorsa (küçük sekmeden büyüğüne ya da
  // büyüğünden küçüğüne geçiş) yüz bin satır yürünmez.
  if (n > 2 * en + 128 || en > 3 * n + 256) return false;
  // İki okuma da id sırasıyla: yeni her satırın eski karşılığı (yoksa YOK) ve aynı kalıp kalmadığı.
  constexpr std::size_t YOK = static_cast<std::size_t>(-1);
  std::vector<std::size_t> karsilik(n, YOK);
  std::vector<char> ayni(n, 0);
  std::size_t degisen = 0, kalan = 0;
  for (std::size_t i = 0, j = 0; i < n; ++i) {
    const std::int64_t id = yeni.idler[i];
    while (j < en && eski.idler[j] < id) ++j;
    if (j < en && eski.idler[j] == id) {
      karsilik[i] = j;
      ayni[i] = eski.ozetler[j] == yeni.ozetler[i];
    }
    if (ayni[i]) ++kalan; else ++degisen;
  }
  // Çoğu satır değiştiyse ya da gittiyse (başka sekmeye geçiş) baştan doldurmak daha ucuz: Tk
  // tablonun bütününü sırasıyla tek seferde, parça parça silmekten çok daha hızlı siler.
  if (degisen > 64 && degisen * 2 > n) return false;
  if (en - kalan > 256 && (en - kalan) > 2 * kalan) return false;

  auto& y = tv_.y();
  Tcl_Interp* ip = y.ham();
  const Obj yol(tv_.yol());
  std::optional<std::string> onceki_secim = secili();
  // Eski satırın (okuma sırası) tablodaki yeri; tabloda değilse YOK.
  std::vector<std::size_t> eski_gosterim(en, YOK), eski_yer(en);
  for (std::size_t k = 0; k < tum_.size(); ++k) eski_yer[tum_[k].no] = k;
  for (std::size_t s = 0; s < onceki_->uyan.size(); ++s) eski_gosterim[tum_[onceki_->uyan[s]].no] = s;
  const std::vector<std::size_t> eski_uyan = onceki_->uyan;  // eski tum_ içindeki yerler
  std::vector<std::size_t> yeni_karsilik(en, YOK);  // eski okuma sırası → aynı kalan yeni satır
  for (std::size_t i = 0; i < n; ++i)
    if (ayni[i]) yeni_karsilik[karsilik[i]] = i;

  // Yeni satırlar işçinin sırasıyla; aynı kalanların yerine eski satır (Tcl nesneleriyle) geçer.
  std::vector<AskiSatiri> yeni_tum(n);
  std::vector<std::optional<Obj>> yeni_degerler(n), yeni_idler(n);
  for (std::size_t k = 0; k < n; ++k) {
    AskiSatiri& h = hazir.satirlar[k];
    const std::size_t i = h.no;
    if (ayni[i]) {
      const std::size_t e = karsilik[i];
      yeni_tum[k] = std::move(tum_[eski_yer[e]]);
      yeni_degerler[i] = degerler_[e];
      yeni_idler[i] = idler_[e];
    } else {
      yeni_tum[k] = std::move(h);
    }
    yeni_tum[k].no = i;
  }
  // Eski satırların belleği tablo çizildikten sonra bırakılır (Tcl nesneleri ana iş parçacığında).
  auto birak = std::make_shared<Birakilacak>();
  birak->imza = std::move(son_imza_);
  birak->satirlar = std::move(tum_);
  birak->degerler = std::move(degerler_);
  birak->idler = std::move(idler_);
  birak->buyuk = birak->satirlar.size() >= BUYUK_TABLO;
  sonra_birak(birak);
  son_imza_ = std::move(imza);
  yerler_ = son_imza_->yerler;
  tum_ = std::move(yeni_tum);
  degerler_ = std::move(yeni_degerler);
  idler_ = std::move(yeni_idler);
  ++yukleme_;
  // İşçinin sırası geçerlidir (aynı kalan satırlar aynı değerlerdedir); okuma sürerken sıralama
  // değiştiyse burada yeniden sıralanır.
  if (!(hazir.siralama == sort_)) hold::sirala(tum_, sort_);
  basliklari_guncelle();
  const std::string q = sorgu_metni();
  std::vector<std::size_t> uyan;
  uyan.reserve(tum_.size());
  for (std::size_t i = 0; i < tum_.size(); ++i)
    if (satir_uyar(tum_[i], q, filtre_)) uyan.push_back(i);
  // Çok satırlı gösterim: tablo yalnızca görünenleri tutar, görünümün üstü yerinde kalır.
  if (sanal_idi || uyan.size() > sanal_esigi_) {
    if (uyan.size() > sanal_esigi_) {
      tabloyu_bosalt();
      sanal_goster(uyan, !sanal_idi);
    } else {
      sanal_->kapat();
      kaydirma_bagla();
      tabloya_ekle(uyan);
    }
    yerinde_bitir(q, std::move(uyan), onceki_secim);
    return true;
  }
  std::vector<char> gosterilecek(n, 0);
  for (std::size_t i : uyan) gosterilecek[tum_[i].no] = 1;

  auto cagir = [&](std::initializer_list<Tcl_Obj*> v) {
    std::vector<Tcl_Obj*> a(v);
    if (Tcl_EvalObjv(ip, static_cast<int>(a.size()), a.data(), TCL_EVAL_GLOBAL) != TCL_OK)
      y.cagir({"error", Obj(Tcl_GetObjResult(ip))});
  };
  const Obj sil("delete"), ekle("insert"), kok(""), sifir(0), id("-id"), degerler("-values"), etiketler("-tags"),
      cocuklar("children"), etiket("tag"), kaldir("remove"), koy("add");
  // Giden, değişen ve artık uymayan satırlar gösterim sırasıyla tek çağrıda silinir.
  std::vector<Tcl_Obj*> silinen;
  for (std::size_t k : eski_uyan) {
    const std::size_t e = birak->satirlar[k].no;
    const std::size_t i = yeni_karsilik[e];
    if (i == YOK || !gosterilecek[i]) silinen.push_back(birak->idler[e]->get());
  }
  if (!silinen.empty()) {
    const Obj liste(Tcl_NewListObj(static_cast<int>(silinen.size()), silinen.data()));
    cagir({yol.get(), sil.get(), liste.get()});
  }
  // Yeni öğeler başa eklenir (Tk 8.6'da başa ekleme kardeş yürümez), sonra bütün sıra tek çağrıyla
  // kurulur. Kalan öğelerden yalnızca sırası tek/çift değişenlerin etiketi değişir.
  std::map<std::string_view, Obj> etiket_obj;
  auto etiket_listesi = [&](std::string_view e) -> const Obj& {
    auto it = etiket_obj.find(e);
    if (it == etiket_obj.end()) it = etiket_obj.emplace(e, Obj::liste({Obj(e)})).first;
    return it->second;
  };
  std::map<std::pair<std::string_view, std::string_view>, std::vector<Tcl_Obj*>> yeniden_etiket;
  std::vector<Tcl_Obj*> sira(uyan.size());
  for (std::size_t s = 0; s < uyan.size(); ++s) {
    const AskiSatiri& r = tum_[uyan[s]];
    const std::string_view istenen = gorunen_etiket(r.etiket, s);
    sira[s] = id_nesnesi(r).get();
    const std::size_t e = karsilik[r.no];
    const std::size_t eski_s = ayni[r.no] ? eski_gosterim[e] : YOK;
    if (eski_s == YOK) {
      cagir({yol.get(), ekle.get(), kok.get(), sifir.get(), id.get(), id_nesnesi(r).get(), degerler.get(),
             deger_nesnesi(r).get(), etiketler.get(), etiket_listesi(istenen).get()});
      continue;
    }
    const std::string_view simdiki = gorunen_etiket(r.etiket, eski_s);
    if (simdiki != istenen) yeniden_etiket[{simdiki, istenen}].push_back(sira[s]);
  }
  const Obj yeni_liste(Tcl_NewListObj(static_cast<int>(sira.size()), sira.data()));
  cagir({yol.get(), cocuklar.get(), kok.get(), yeni_liste.get()});
  for (const auto& [degisim, ogeler] : yeniden_etiket) {
    const Obj liste(Tcl_NewListObj(static_cast<int>(ogeler.size()), ogeler.data()));
    const Obj eski_e(degisim.first), yeni_e(degisim.second);
    cagir({yol.get(), etiket.get(), kaldir.get(), eski_e.get(), liste.get()});
    cagir({yol.get(), etiket.get(), koy.get(), yeni_e.get(), liste.get()});
  }
  gosterilen_ = yeni_liste;
  yerinde_bitir(q, std::move(uyan), onceki_secim);
  return true;
}

namespace {

// Tablo çizildikten sonra, olaylar arasında: zamanlayıcı boşta işi kurar, dilim o boşta çalışır
// (bekleyen çizim önce gelir, zincir olay döngüsünü tıkamaz).
void sonra_bosta(const tk::Widget& w, int ms, std::function<void()> is) {
  w.after(ms, [w, is = std::move(is)] { w.after_idle(is); });
}

}  // namespace

void AskilarSayfasi::sonra_birak(std::shared_ptr<Birakilacak> b) {
  sonra_bosta(w_, 150, [b, w = w_] { birakma_adimi(b, w); });
}

void AskilarSayfasi::birakma_adimi(const std::shared_ptr<Birakilacak>& b, const tk::Widget& w) {
  auto kes = [](auto& v) {
    constexpr std::size_t DILIM = 10000;
    v.erase(v.end() - static_cast<std::ptrdiff_t>(std::min(DILIM, v.size())), v.end());
  };
  kes(b->satirlar);
  kes(b->degerler);
  kes(b->idler);
  if (!b->satirlar.empty() || !b->degerler.empty() || !b->idler.empty()) {
    sonra_bosta(w, 10, [b, w] { birakma_adimi(b, w); });
    return;
  }
  b->imza.reset();
  // Büyük bir yüklemenin boşalan sayfaları sisteme geri verilir (glibc kendiliğinden vermez); bu
  // birkaç milisaniye sürer, işçide.
  if (b->buyuk) core::arkada_calistir([] { platform::bos_bellegi_birak(); });
}

void AskilarSayfasi::yenile_arkada() { yukle_arkada(aktif_tab_.empty() ? "askida" : aktif_tab_); }

void AskilarSayfasi::sekmeye_gec(const std::string& tab) {
  // Sekmenin düğmesi, sütunları ve yerleşimi hemen; satırları, yerler, doluluk ve sekme sayıları bir
  // işçide okunur, gelince sırayla uygulanır: başka terminalin kilidi tıklamayı bekletmez.
  sekmeyi_goster(tab);
  // Tablo başka sekmenin satırlarını göstermez: okunan satırlar bu sekmenin değilse tablo boşalır
  // ve okunduğunu söyler; yerleşim ile askıdakiler aynı poşetlerdir.
  auto ayni_satirlar = [](const std::string& a, const std::string& b) {
    auto askida = [](const std::string& t) { return t == "askida" || t == "yerlesim"; };
    return a == b || (askida(a) && askida(b));
  };
  if (son_imza_ && ayni_satirlar(son_imza_->sekme, tab)) {
    if (yukleniyor_acik_) {
      yukleniyor_kaldir();
      filtrele();
    }
  } else if (tab != "yerlesim") {
    yukleniyor_goster();
  }
  yukle_arkada(tab, false);
}

void AskilarSayfasi::yukleniyor_goster() {
  if (!yukleniyor_acik_) {
    if (auto s = secili()) yuklemede_secim_ = s;
    if (sanal_mi()) {
      sanal_->kapat();
      kaydirma_bagla();
    }
    tabloyu_bosalt();
    onceki_.reset();
    konum_.clear();
    cip_sonuc_.ayarla("-text", "");
    yukleniyor_acik_ = true;
  }
  yukleniyor_.place({{"-in", Obj(tv_.yol())}, {"-relx", 0.5}, {"-rely", 0.5}, {"-anchor", "center"}});
  w_.y().cagir({"raise", yukleniyor_.yol()});
}

void AskilarSayfasi::yukleniyor_kaldir() {
  if (!yukleniyor_acik_) return;
  yukleniyor_acik_ = false;
  yukleniyor_.place_forget();
}

void AskilarSayfasi::yukle_arkada(const std::string& tab, bool koru) {
  const std::uint64_t no = ++okuma_no_;
  ++arkada_suren_;
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  auto gonder = w_.y().gonderici();
  // Satırlar da işçide kurulur ve sıralanır: ana iş parçacığı yalnızca hazır modeli devralır.
  core::arkada_calistir([zayif, gonder, tab, no, koru, sira = siralama_icin(tab)] {
    struct Okunan {
      HazirAskilar satirlar;
      std::vector<Yer> yerler;
      SekmeSayilari sayilar;
      std::optional<std::vector<std::pair<std::string, std::string>>> doluluk;
    };
    auto o = std::make_shared<Okunan>();
    try {
      {
        auto con = data::db_baglan();
        o->satirlar = askilari_oku(con, tab, core::Zaman::simdi(), sira);
        o->yerler = hold::yerler();
        o->sayilar = sekme_sayilari(con);
        try {
          o->doluluk = doluluk_oku(con);
        } catch (const std::exception&) {
          // Şerit okunamazsa gösterdiğini korur; satırlar yine gelir.
        }
      }
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Aski sayfasi yenilenemedi", e);
      gonder([zayif, no, koru] {
        auto p = zayif.lock();
        if (!p) return;
        --p->arkada_suren_;
        // Okunamayan sekmeye geçilmez: ekran gösterdiği satırların sekmesine döner.
        if (!koru && p->okuma_no_ == no && p->son_imza_ && p->son_imza_->sekme != p->aktif_tab_ &&
            p->w_.winfo_exists()) {
          p->sekmeyi_goster(p->son_imza_->sekme);
          if (p->yukleniyor_acik_) {
            p->yukleniyor_kaldir();
            p->filtrele();
          }
        }
      });
      return;
    }
    gonder([zayif, o, tab, no, koru] {
      auto p = zayif.lock();
      if (p) --p->arkada_suren_;
      // Arada başka bir yükleme ya da sekme değişimi olduysa bu okuma eskidir.
      if (!p || p->okuma_no_ != no || !p->w_.winfo_exists()) return;
      auto uygula = [&] {
        p->okunan_doluluk_ = std::move(o->doluluk);
        p->okunanla_yukle(tab, std::move(o->satirlar), std::move(o->yerler));
        p->okunan_doluluk_.reset();
        p->sayilari_yaz(o->sayilar);
      };
      // Pano sonraki olayda çizilir (sayfanın ilk açılışı, sekme tıklaması, tazeleme).
      p->pano_ertele_ = true;
      try {
        if (koru)
          p->koruyarak(uygula);
        else
          uygula();
      } catch (...) {
        p->pano_ertele_ = false;
        throw;
      }
      p->pano_ertele_ = false;
    });
  });
}

void AskilarSayfasi::koruyarak(const std::function<void()>& yukleyici) {
  std::optional<std::string> secim;
  double ust = 0.0;
  try {
    secim = secili();
    ust = tablo_ustu();
  } catch (const std::exception&) {
    secim.reset();
    ust = 0.0;
  }
  yukleyici();
  try {
    if (secim && tabloda(*secim)) tablo_sec(*secim, false);
    tablo_ustune(ust);
  } catch (const std::exception&) {
    // Seçim geri gelemezse yenileme yine tamamdır.
  }
}

void AskilarSayfasi::tab_ac(const std::string& anahtar) { sekmeye_gec(sekme_ac_anahtari(anahtar, is_eczaci_)); }

void AskilarSayfasi::sekme_dugmesi(const std::string& anahtar) {
  const auto ad = sifreli_sekme(anahtar);
  if (!ad) {
    sekmeye_gec(anahtar);
    return;
  }
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  h_.oturum.yonetici_onayi(
      [zayif, anahtar] {
        auto p = zayif.lock();
        if (!p || !p->w_.winfo_exists()) return;
        p->sekmeye_gec(anahtar);
      },
      std::string(*ad), {});
}

void AskilarSayfasi::sayilari_yaz(const SekmeSayilari& n) {
  const std::pair<const char*, long long> sayilar[] = {
      {"askida", n.askida}, {"teslim", n.teslim}, {"tumu", n.askida + n.teslim}};
  for (auto [anahtar, n] : sayilar)
    if (auto it = tab_btns_.find(anahtar); it != tab_btns_.end())
      it->second.ayarla("-text", Obj(tab_etiket_[anahtar] + "  " + std::to_string(n)));
  // Sayılar sekme düğmelerini genişletir: arama kutusu sekme satırına sığmıyorsa çip satırına iner.
  arama_yerlestir();
}

void AskilarSayfasi::sekmeleri_boya() {
  for (const auto& [anahtar, b] : tab_btns_) {
    const bool etkin = anahtar == aktif_tab_;
    b.ayarla({{"-bg", Obj(etkin ? ui::T::MAVI : ui::T::GRI)}, {"-fg", Obj(etkin ? std::string("#FFFFFF") : ui::T::YAZI2)}});
  }
}

// ---------------------------------------------------------------- arama, çipler, sıralama

std::string AskilarSayfasi::sorgu_metni() const { return sorgu(ara_var_.metin()); }

std::string AskilarSayfasi::cip_yazisi(const std::string& grup, const std::string& deger) const {
  for (const auto& c : cipler_)
    if (c.grup == grup && c.deger == deger) return c.btn.al("-text").metin();
  return "";
}

std::string AskilarSayfasi::cip_sonucu() const { return cip_sonuc_.al("-text").metin(); }

void AskilarSayfasi::cipleri_boya() {
  for (const auto& c : cipler_) {
    std::optional<int> n;
    if (cip_sayili_) {
      if (c.grup == "gun")
        n = c.deger == "10" ? cip_sayi_.gun10 : c.deger == "30" ? cip_sayi_.gun30 : cip_sayi_.gun60;
      else if (c.grup == "ucret")
        n = c.deger == "1" ? cip_sayi_.ucret1 : cip_sayi_.ucret0;
    }
    bool etkin = false;
    if (c.grup == "gun") etkin = filtre_.gun && std::to_string(*filtre_.gun) == c.deger;
    if (c.grup == "ucret") etkin = filtre_.ucret && std::to_string(*filtre_.ucret) == c.deger;
    if (c.grup == "dolu") etkin = filtre_.dolu;
    if (c.grup == "tarih") etkin = filtre_.tarih == c.deger;
    const std::string zemin = etkin ? c.renk : ui::T::PANEL;
    c.btn.ayarla({{"-text", Obj(n ? c.etiket + "  " + std::to_string(*n) : c.etiket)},
                  {"-bg", Obj(zemin)},
                  {"-fg", Obj(etkin ? std::string("#FFFFFF") : ui::T::YAZI2)},
                  {"-activebackground", Obj(ui::T::koyult(zemin, ui::T::BASILI))},
                  {"-activeforeground", Obj(etkin ? std::string("#FFFFFF") : ui::T::YAZI)}});
  }
  arama_yerlestir();
}

void AskilarSayfasi::cip(const std::string& grup, const std::string& deger) {
  cip_bas(filtre_, sort_, grup, deger, aktif_tab_);
  cipleri_boya();
  if (grup == "tarih")
    sirala();
  else
    filtrele();
}

void AskilarSayfasi::baslik(const std::string& kolon) {
  baslik_tik(sort_, kolon);
  sirala();
}

void AskilarSayfasi::basliklari_guncelle() {
  for (auto k : TUM_KOL) tv_.komut("heading", {Obj(k), "-text", Obj(baslik_yazisi(k, sort_))});
}

void AskilarSayfasi::sirala() {
  hold::sirala(tum_, sort_);
  sirala_sonrasi();
}

void AskilarSayfasi::sirala_sonrasi() {
  onceki_.reset();  // satırların yeri değişti
  basliklari_guncelle();
  filtrele();
}

Siralama AskilarSayfasi::siralama_icin(const std::string& tab) const {
  Siralama s = sort_;
  if (filtre_.tarih) s.kolon = tarih_kolonu(tab);
  return s;
}

namespace {

// Yerinden alınmış tablo: öğeleri dilim dilim silinir, sonra kendisi yok edilir. Her dilim bir
// zamanlayıcıdır: arada olaylar işlenir, yüz bin satır tek seferde silinmez.
struct EmekliTablo {
  tk::Widget tv;
  Obj ogeler;
  int bas = 0;
};

void emekli_tablo_adimi(const std::shared_ptr<EmekliTablo>& e) {
  constexpr int DILIM = 10000;
  if (!e->tv.winfo_exists()) return;
  Tcl_Interp* ip = e->tv.y().ham();
  int n = 0;
  Tcl_Obj** v = nullptr;
  if (Tcl_ListObjGetElements(nullptr, e->ogeler.get(), &n, &v) == TCL_OK && e->bas < n) {
    const int k = std::min(DILIM, n - e->bas);
    const Obj yol(e->tv.yol()), sil("delete"), liste(Tcl_NewListObj(k, v + e->bas));
    e->bas += k;
    Tcl_Obj* c[] = {yol.get(), sil.get(), liste.get()};
    if (Tcl_EvalObjv(ip, 3, c, TCL_EVAL_GLOBAL) != TCL_OK) Tcl_ResetResult(ip);
    if (e->bas < n) {
      sonra_bosta(e->tv, 10, [e] { emekli_tablo_adimi(e); });
      return;
    }
  }
  e->tv.destroy();
}

}  // namespace

void AskilarSayfasi::tabloyu_bosalt() {
  // Yalnızca görünenleri tutan tablonun birkaç satırını kendisi değiştirir.
  if (sanal_mi()) return;
  auto& y = tv_.y();
  const Obj yol(tv_.yol());
  // Çok satırlı tablo silinmez, yerine boş bir yenisi konur: Tk yüz bin öğeyi silerken tıklama
  // bekliyordu. Eskisi görünmez olur, öğeleri sonra dilim dilim gider.
  int gosterilen = 0;
  if (gosterilen_ && Tcl_ListObjLength(nullptr, gosterilen_->get(), &gosterilen) == TCL_OK &&
      gosterilen > BUYUK_TABLO) {
    tabloyu_degistir();
    return;
  }
  // Eklenenlerin kimlik listesi hazırdır: yüz bin satırda "children"ın kurduğu liste tıklamayı
  // bekletir. Başka yoldan kalan ya da gitmiş satır olursa sonraki adım tamamlar.
  if (gosterilen_) {
    const Obj sil("delete"), liste = std::move(*gosterilen_);
    gosterilen_.reset();
    Tcl_Obj* v[] = {yol.get(), sil.get(), liste.get()};
    if (Tcl_EvalObjv(y.ham(), 3, v, TCL_EVAL_GLOBAL) != TCL_OK) Tcl_ResetResult(y.ham());
  }
  const Obj kalan = y.cagir({yol, "children", ""});
  int n = 0;
  if (Tcl_ListObjLength(nullptr, kalan.get(), &n) == TCL_OK && n > 0) y.cagir({yol, "delete", kalan});
}

void AskilarSayfasi::tabloyu_degistir() {
  auto& y = tv_.y();
  tk::Widget eski = tv_;
  // Klavye tablodaydıysa yenisine geçer (uygulama o an odakta olmasa da pencerenin son odağı).
  const bool odakta = y.cagir({"focus", "-lastfor", eski.yol()}).metin() == eski.yol();
  tk::Widget yeni = tablo_kur();
  // Görünen kolonlar, genişlikleri ve başlıkların yazısı eskisindeki gibi.
  yeni.ayarla("-displaycolumns", eski.al("-displaycolumns"));
  for (auto k : TUM_KOL) {
    yeni.komut("column", {Obj(k), "-width", eski.komut("column", {Obj(k), "-width"})});
    yeni.komut("heading", {Obj(k), "-text", eski.komut("heading", {Obj(k), "-text"})});
  }
  tablo_secim_bagla(yeni);
  tablo_gec_bagla(yeni);
  yeni.pack({{"-fill", "both"}, {"-expand", 1}, {"-before", Obj(eski.yol())}});
  eski.pack_forget();
  // Eskisine artık hiçbir bağ ulaşmaz (silinen seçili öğenin olayı ayrıntı şeridine gitmez); yalnızca
  // bağlayıcının yok olunca komutları temizleyen etiketi kalır.
  std::vector<Obj> kalan_etiket;
  for (const auto& e : y.cagir({"bindtags", eski.yol()}).metinler())
    if (e.rfind("Mv", 0) == 0) kalan_etiket.emplace_back(e);
  y.cagir({"bindtags", eski.yol(), Obj::liste(kalan_etiket)});
  eski.ayarla({{"-yscrollcommand", ""}, {"-xscrollcommand", ""}});
  tv_ = yeni;
  sanal_.reset();  // eski tablonundu
  kaydirma_bagla();
  if (odakta) tv_.focus_set();
  auto e = std::make_shared<EmekliTablo>(EmekliTablo{eski, gosterilen_ ? std::move(*gosterilen_) : Obj()});
  gosterilen_.reset();
  sonra_bosta(eski, 150, [e] { emekli_tablo_adimi(e); });
}

void AskilarSayfasi::filtrele() {
  std::optional<std::string> onceki_secim = secili();
  if (!onceki_secim) onceki_secim = yuklemede_secim_;
  yuklemede_secim_.reset();
  const std::string q = sorgu_metni();
  std::vector<std::size_t> uyan;
  // Önceki aramayı içeren arama (bir harf daha) yalnızca önceki sonucun içinde arar: satırlar,
  // sıraları ve çipler aynıyken uyan her satır önceki aramaya da uymuştu.
  const bool daralir = onceki_ && onceki_->f.gun == filtre_.gun && onceki_->f.ucret == filtre_.ucret &&
                       q.find(onceki_->q) != std::string::npos;
  if (daralir) {
    for (std::size_t i : onceki_->uyan)
      if (satir_uyar(tum_[i], q, filtre_)) uyan.push_back(i);
  } else {
    uyan.reserve(tum_.size());
    for (std::size_t i = 0; i < tum_.size(); ++i)
      if (satir_uyar(tum_[i], q, filtre_)) uyan.push_back(i);
  }
  tabloyu_bosalt();
  if (uyan.size() > sanal_esigi_) {
    // Çok satır: tablo yalnızca görünenleri tutar (baştan doldurulmuş gibi, görünüm başta).
    sanal_goster(uyan, true);
  } else {
    if (sanal_mi()) {
      sanal_->kapat();
      kaydirma_bagla();
    }
    tabloya_ekle(uyan);
  }
  gosterim_sonrasi(q, std::move(uyan), onceki_secim);
}

void AskilarSayfasi::tabloya_ekle(const std::vector<std::size_t>& uyan) {
  auto& y = tv_.y();
  const Obj yol(tv_.yol());  // boşaltma tabloyu yenisiyle değiştirmiş olabilir
  // Tk 8.6'da "end"e ekleme bütün kardeşleri yürür: satırlar sondan başa 0. sıraya eklenir.
  static const std::array<std::string_view, 7> ETIKETLER = {"cift", "tek", "odenmedi_tek", "odenmedi_cift",
                                                             "teslim", "sari", "kirmizi"};
  std::map<std::string_view, Obj> etiket_obj;
  for (auto e : ETIKETLER) etiket_obj.emplace(e, Obj::liste({Obj(e)}));
  const Obj ekle("insert"), kok(""), sifir(0), id("-id"), degerler("-values"), etiketler("-tags");
  Tcl_Interp* ip = y.ham();
  // Tablonun komutu doğrudan çağrılır: satır başına komut çözümü ve yorumlayıcı döngüsü olmaz.
  // Komut bir betikle değiştirilmişse (sarılmışsa) olağan yoldan.
  Tcl_CmdInfo bilgi{};
  const bool dogrudan = Tcl_GetCommandInfo(ip, Tcl_GetString(yol.get()), &bilgi) && bilgi.isNativeObjectProc == 1 &&
                        bilgi.objProc != nullptr;
  for (std::size_t i = uyan.size(); i-- > 0;) {
    const AskiSatiri& s = tum_[uyan[i]];
    Tcl_Obj* v[] = {yol.get(),          ekle.get(),      kok.get(),
                    sifir.get(),        id.get(),        id_nesnesi(s).get(),
                    degerler.get(),     deger_nesnesi(s).get(), etiketler.get(),
                    etiket_obj.at(gorunen_etiket(s.etiket, i)).get()};
    // Satır başına tek çağrı, hazır nesnelerle: bağlayıcının sözcük listesi de kurulmaz.
    const int sonuc = dogrudan ? bilgi.objProc(bilgi.objClientData, ip, 10, v) : Tcl_EvalObjv(ip, 10, v, TCL_EVAL_GLOBAL);
    if (sonuc != TCL_OK) y.cagir({"error", Obj(Tcl_GetObjResult(ip))});
  }
  Tcl_ResetResult(ip);
  std::vector<Tcl_Obj*> eklenen(uyan.size());
  for (std::size_t i = 0; i < uyan.size(); ++i) eklenen[i] = id_nesnesi(tum_[uyan[i]]).get();
  gosterilen_ = Obj(Tcl_NewListObj(static_cast<int>(eklenen.size()), eklenen.data()));
}

const Obj& AskilarSayfasi::deger_nesnesi(const AskiSatiri& s) {
  auto& d = degerler_[s.no];
  if (!d) d = deger_kurucu_.degerler(s);
  return *d;
}

const Obj& AskilarSayfasi::id_nesnesi(const AskiSatiri& s) {
  auto& d = idler_[s.no];
  if (!d) d = Obj(s.iid);
  return *d;
}

ui::SanalTablo& AskilarSayfasi::sanal() {
  if (!sanal_) {
    std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
    sanal_ = ui::SanalTablo::kur(tv_, sb_y_, [zayif] {
      if (auto p = zayif.lock()) p->detay_goster();
    });
  }
  return *sanal_;
}

std::optional<std::size_t> AskilarSayfasi::gosterim_yeri(const std::string& iid) const {
  if (!son_imza_ || iid.empty() || iid.size() > 18 ||
      !std::all_of(iid.begin(), iid.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // Okunan satırlar id sırasıyla: kaydın yükleme sırası (AskiSatiri::no) ikili aramayla bulunur.
  const std::int64_t id = std::stoll(iid);
  const auto& v = son_imza_->ozet.idler;
  const auto it = std::lower_bound(v.begin(), v.end(), id);
  if (it == v.end() || *it != id) return std::nullopt;
  const auto no = static_cast<std::size_t>(it - v.begin());
  if (no >= konum_.size() || konum_[no] == static_cast<std::size_t>(-1)) return std::nullopt;
  return konum_[no];
}

void AskilarSayfasi::sanal_goster(const std::vector<std::size_t>& uyan, bool bastan) {
  sanal_sira_ = uyan;
  konum_.assign(tum_.size(), static_cast<std::size_t>(-1));
  for (std::size_t i = 0; i < uyan.size(); ++i) konum_[tum_[uyan[i]].no] = i;
  sanal().doldur(
      uyan.size(),
      [this](std::size_t sira) {
        const AskiSatiri& s = tum_[sanal_sira_[sira]];
        return ui::SanalTablo::Satir{id_nesnesi(s), deger_nesnesi(s),
                                     Obj::liste({Obj(gorunen_etiket(s.etiket, sira))})};
      },
      [this](const std::string& iid) { return gosterim_yeri(iid); }, bastan);
  gosterilen_.reset();
}

std::vector<std::string> AskilarSayfasi::gosterilen_satirlar() const {
  std::vector<std::string> r;
  if (sanal_mi()) {
    for (std::size_t i = 0; i < sanal_->sayi(); ++i) {
      const auto s = sanal_->satir(i);
      r.push_back(s.id.metin() + "|" + s.degerler.metin() + "|#" + s.etiketler.metin());
    }
    return r;
  }
  for (const auto& iid : tv_.komut("children", {""}).metinler())
    r.push_back(iid + "|" + tv_.komut("item", {iid, "-values"}).metin() + "|#" + tv_.komut("item", {iid, "-tags"}).metin());
  return r;
}

bool AskilarSayfasi::tabloda(const std::string& iid) const {
  if (sanal_mi()) return sanal_->var(iid);
  return tv_.komut("exists", {iid}).mantiksal();
}

bool AskilarSayfasi::tablo_sec(const std::string& iid, bool odakla) {
  if (sanal_mi()) {
    if (!sanal_->sec(iid, odakla)) return false;
    // Tam tabloda seçimin olayı şeridi yeniler; burada olay seçimi değişmemiş bulur.
    detay_goster();
    return true;
  }
  try {
    tv_.komut("selection", {"set", Obj::liste({Obj(iid)})});
    if (odakla) tv_.komut("focus", {iid});
  } catch (const tk::TclHatasi&) {
    return false;
  }
  return true;
}

double AskilarSayfasi::tablo_ustu() const {
  if (sanal_mi()) return sanal_->gorunum().first;
  const auto v = tv_.komut("yview").ogeler();
  return v.empty() ? 0.0 : v[0].ondalik();
}

void AskilarSayfasi::tablo_ustune(double kesir) {
  if (sanal_mi())
    sanal_->moveto(kesir);
  else
    tv_.komut("yview", {"moveto", kesir});
}

// Yerinde tazelemenin iki yolunun ortak sonu: gösterim, seçili poşetin şeridi, doluluk ve çip sayıları.
void AskilarSayfasi::yerinde_bitir(const std::string& q, std::vector<std::size_t> uyan,
                                   const std::optional<std::string>& onceki_secim) {
  gosterim_sonrasi(q, std::move(uyan), onceki_secim);
  if (secili()) detay_goster();
  doluluk_yaz();
  cip_sayi_ = cip_sayilari(tum_);
  cip_sayili_ = true;
  cipleri_boya();
}

void AskilarSayfasi::gosterim_sonrasi(const std::string& q, std::vector<std::size_t> uyan,
                                      const std::optional<std::string>& onceki_secim) {
  cip_sonuc_.ayarla("-text", Obj(suzgec_acik(q, filtre_) ? std::to_string(uyan.size()) + " kayıt" : std::string()));
  onceki_ = OncekiArama{q, filtre_, std::move(uyan)};
  // Seçili satır listede kaldıysa seçili kalır; kalmadıysa ayrıntı şeridi boşalır: şerit ve eylemler
  // artık seçili olmayan (başka sekmenin, silinmiş) poşeti göstermesin.
  if (onceki_secim) {
    if (!tabloda(*onceki_secim) || !tablo_sec(*onceki_secim, false)) detay_temizle();
  }
  if ((aktif_tab_.empty() ? "askida" : aktif_tab_) == "yerlesim") {
    if (pano_ertele_)
      pano_sonra_ciz();
    else
      kartlari_ciz();
  }
}

void AskilarSayfasi::pano_sonra_ciz() {
  if (pano_bekliyor_) return;
  pano_bekliyor_ = true;
  // Çizilene dek okuma sürüyor sayılır: bekleyenler panoyu dolu bulur.
  ++arkada_suren_;
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  w_.after(0, [zayif] {
    auto p = zayif.lock();
    if (!p) return;
    --p->arkada_suren_;
    // Arada çizildiyse (arama) yeniden çizilmez. Arada başka sekmeye geçildiyse de çizilir: aynı
    // satırlarla yerleşime dönüş yeniden çizmez. Başka sekmenin satırları geldiyse çizilmez.
    if (!p->pano_bekliyor_ || !p->w_.winfo_exists()) return;
    p->pano_bekliyor_ = false;
    if (p->son_imza_ && p->son_imza_->sekme == "yerlesim") p->kartlari_ciz();
  });
}

// ---------------------------------------------------------------- doluluk şeridi

void AskilarSayfasi::doluluk_yaz() {
  const std::uint64_t no = ++doluluk_no_;
  if (okunan_doluluk_) {
    doluluk_ciz(*okunan_doluluk_);
    return;
  }
  // Yüklemeyle okunmadıysa (kayıt eylemlerinden sonraki yükleme) işçide: gelince, arada yenisi
  // istenmediyse çizilir; okunamazsa şerit gösterdiğini korur.
  ++arkada_suren_;
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  auto gonder = w_.y().gonderici();
  core::arkada_calistir([zayif, gonder, no] {
    auto okunan = std::make_shared<std::optional<std::vector<std::pair<std::string, std::string>>>>();
    try {
      auto con = data::db_baglan();
      *okunan = doluluk_oku(con);
    } catch (const std::exception&) {
      okunan->reset();
    }
    gonder([zayif, okunan, no] {
      auto p = zayif.lock();
      if (!p) return;
      --p->arkada_suren_;
      if (*okunan && p->doluluk_no_ == no && p->w_.winfo_exists()) p->doluluk_ciz(**okunan);
    });
  });
}

void AskilarSayfasi::doluluk_ciz(const std::vector<std::pair<std::string, std::string>>& okunan) {
  const Doluluk d = doluluk_hesapla(okunan);
  if (doluluk_son_ == d.imza && !renk_f_.winfo_children().empty()) return;
  doluluk_son_ = d.imza;
  for (const auto& c : renk_f_.winfo_children()) c.destroy();
  auto& y = renk_f_.y();
  using ui::T;
  if (d.poset == 0) {
    tk::Widget::olustur(y, "label", renk_f_,
                        {{"-text", "Askıda poşet yok"}, {"-bg", Obj(rbg_)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(9).tcl(y)}})
        .pack({{"-side", "left"}});
    return;
  }
  auto cip = [&](const std::string& etiket, const std::string& deger, const std::string& renk) {
    auto f = tk::Widget::olustur(y, "frame", renk_f_,
                                 {{"-bg", Obj(T::GRI)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
    f.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
    tk::Widget::olustur(y, "label", f,
                        {{"-text", Obj(etiket)}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(7, true).tcl(y)}})
        .pack({{"-side", "left"}, {"-padx", Obj::liste({7, 4})}, {"-pady", 2}});
    tk::Widget::olustur(y, "label", f,
                        {{"-text", Obj(deger)},
                         {"-bg", Obj(T::GRI)},
                         {"-fg", Obj(renk.empty() ? T::YAZI : renk)},
                         {"-font", T::f(9, true).tcl(y)}})
        .pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}, {"-pady", 2}});
  };
  cip("DOLU ASKILAR", std::to_string(d.poset) + " poşet", T::MAVI);
  for (const auto& [ad, n] : d.ozeller) cip(ad, std::to_string(n), "");
  if (!d.disler.empty())
    tk::Widget::olustur(y, "label", renk_f_,
                        {{"-text", Obj(d.disler)},
                         {"-bg", Obj(rbg_)},
                         {"-fg", Obj(T::YAZI)},
                         {"-font", T::f(9, true).tcl(y)},
                         {"-anchor", "w"},
                         {"-justify", "left"},
                         {"-wraplength", 760}})
        .pack({{"-side", "left"}});
}

// ---------------------------------------------------------------- raf panosu

void AskilarSayfasi::kartlari_ciz() {
  pano_bekliyor_ = false;
  pano_->ciz(tum_, yerler_, sorgu_metni(), filtre_);
}

void AskilarSayfasi::kart_sec(const std::string& iid) {
  if (!tablo_sec(iid, true)) return;  // tabloda yok: pano olduğu gibi
  pano_->vurgula(iid);
}

bool AskilarSayfasi::kart_ok(const std::string& keysym) { return pano_->kart_ok(keysym); }

// ---------------------------------------------------------------- ayrıntı, silme, tekerlek

std::optional<std::string> AskilarSayfasi::secili() const {
  if (sanal_mi()) return sanal_->secim();
  const auto s = tv_.komut("selection").metinler();
  if (s.empty()) return std::nullopt;
  return s.front();
}

const AskiSatiri* AskilarSayfasi::satir(const std::string& iid) const {
  for (const auto& s : tum_)
    if (s.iid == iid) return &s;
  return nullptr;
}

std::array<tk::Widget, 3> AskilarSayfasi::ilac_kutusu(int sutun, const std::string& renk) {
  auto& y = w_.y();
  using ui::T;
  auto f = tk::Widget::olustur(y, "frame", d_orta_, {{"-bg", Obj(T::PANEL)}});
  f.grid({{"-row", 0},
          {"-column", sutun},
          {"-sticky", "nsew"},
          {"-padx", sutun == 0 ? Obj::liste({0, 8}) : Obj::liste({8, 0})}});
  auto bl = tk::Widget::olustur(y, "label", f,
                                {{"-text", ""},
                                 {"-bg", Obj(T::PANEL)},
                                 {"-fg", Obj(renk)},
                                 {"-font", ui::yt("Segoe UI", 8, {"bold"}).tcl(y)},
                                 {"-anchor", "w"}});
  bl.pack({{"-fill", "x"}});
  auto ic = tk::Widget::olustur(y, "frame", f,
                                {{"-bg", Obj(T::ZEMIN)},
                                 {"-highlightthickness", 1},
                                 {"-highlightbackground", Obj(T::KENAR)},
                                 {"-highlightcolor", Obj(T::KENAR)}});
  ic.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", Obj::liste({2, 0})}});
  auto txt = tk::Widget::olustur(y, "text", ic,
                                 {{"-bg", Obj(T::ZEMIN)},
                                  {"-fg", Obj(T::YAZI)},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-highlightthickness", 0},
                                  {"-font", ui::yt("Segoe UI", 9).tcl(y)},
                                  {"-height", 3},
                                  {"-wrap", "none"},
                                  {"-state", "disabled"},
                                  {"-cursor", "arrow"}});
  auto sb = tk::Widget::olustur(y, "ttk::scrollbar", ic, {{"-orient", "vertical"}, {"-command", Obj(txt.yol() + " yview")}});
  txt.ayarla("-yscrollcommand", Obj(sb.yol() + " set"));
  sb.pack({{"-side", "right"}, {"-fill", "y"}});
  txt.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 6}, {"-pady", 4}});
  return {f, bl, txt};
}

void AskilarSayfasi::kutuya_yaz(const tk::Widget& kutu, const std::vector<std::string>& satirlar,
                                const std::string& bos_yazi) {
  kutu.ayarla("-state", "normal");
  kutu.komut("delete", {"1.0", "end"});
  std::string metin;
  for (const auto& s : satirlar) metin += (metin.empty() ? "" : "\n") + s;
  if (satirlar.empty()) {
    kutu.komut("insert", {"1.0", Obj(bos_yazi), "bos"});
    kutu.komut("tag", {"configure", "bos", "-foreground", Obj(ui::R("#5B6B82", "#8296AE"))});
  } else {
    kutu.komut("insert", {"1.0", Obj(metin)});
  }
  kutu.ayarla("-state", "disabled");
}

void AskilarSayfasi::detay_temizle() {
  d_hasta_.ayarla({{"-text", "Listeden bir kayıt seçin"}, {"-fg", Obj(ui::R("#5B6B82", "#8296AE"))}});
  d_rno_.ayarla("-text", "");
  for (const auto& [anahtar, r] : rozetler_) r.first.pack_forget();
  for (const auto* k : {&sol_, &sag_}) {
    (*k)[1].ayarla("-text", "");
    kutuya_yaz((*k)[2], {}, "");
  }
}

void AskilarSayfasi::detay_goster() {
  const auto iid = secili();
  if (!iid) return;
  const auto numara = kayit_no(*iid);
  if (!numara) return;
  const std::int64_t id = *numara;
  // Poşet bir işçide okunur (başka terminalin kilidi seçimi bekletmez); okuma sürerken yeni seçim
  // gelirse işçi bitince yalnızca en sonuncuyu okur. Okunamayan (kilitli, silinmiş) poşette şerit son
  // gösterdiğinde kalır; kutu açılmaz.
  auto is = detay_isi_;
  const std::uint64_t no = ++detay_no_;
  std::lock_guard<std::mutex> k(is->m);
  is->bekleyen = {no, id, *iid};
  if (is->calisiyor) return;
  is->calisiyor = true;
  ++arkada_suren_;
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  auto gonder = w_.y().gonderici();
  core::arkada_calistir([is, zayif, gonder] {
    for (;;) {
      DetayIsi::Istek istek;
      {
        std::lock_guard<std::mutex> k(is->m);
        if (!is->bekleyen) {
          is->calisiyor = false;
          break;
        }
        istek = std::move(*is->bekleyen);
        is->bekleyen.reset();
      }
      auto v = std::make_shared<std::optional<DetayVerisi>>();
      try {
        *v = detay_oku(istek.id);
      } catch (const std::exception&) {
        v->reset();
      }
      gonder([zayif, v, istek] {
        auto p = zayif.lock();
        // Arada başka bir seçim istendiyse ya da seçim değiştiyse bu okuma eskidir.
        if (!p || !*v || p->detay_no_ != istek.no || !p->w_.winfo_exists() || p->secili() != istek.iid) return;
        p->detay_ciz(**v);
      });
    }
    gonder([zayif] {
      if (auto p = zayif.lock()) --p->arkada_suren_;
    });
  });
}

void AskilarSayfasi::detay_ciz(const DetayVerisi& v) {
  const DetayModeli m = detay_kur(v, core::Zaman::simdi());
  d_hasta_.ayarla({{"-text", Obj(m.ad)}, {"-fg", Obj(ui::T::YAZI)}});
  d_rno_.ayarla("-text", Obj(m.numara));
  for (const auto& [anahtar, r] : rozetler_) r.first.pack_forget();
  for (const auto& r : m.rozetler) {
    if (!r.gorunur) continue;
    const auto& [f, d] = rozetler_.at(r.anahtar);
    if (not_rozeti(r.anahtar)) {
      d.ayarla("-fg", Obj(r.renk));
      ui::etikete_sigdir(d, r.deger);
      f.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({0, 8})}});
    } else {
      d.ayarla({{"-text", Obj(r.deger)}, {"-fg", Obj(r.renk)}});
      f.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
    }
  }
  if (m.siparis) {
    sag_[0].grid_remove();
    sol_[0].grid({{"-row", 0}, {"-column", 0}, {"-columnspan", 2}, {"-sticky", "nsew"}, {"-padx", 0}});
  } else {
    sag_[0].grid();
    sol_[0].grid({{"-row", 0}, {"-column", 0}, {"-columnspan", 1}, {"-sticky", "nsew"}, {"-padx", Obj::liste({0, 8})}});
    sag_[1].ayarla({{"-text", Obj(m.sag.baslik)}, {"-fg", Obj(m.sag.renk)}});
    kutuya_yaz(sag_[2], m.sag.satirlar, m.sag.bos_yazi);
  }
  sol_[1].ayarla({{"-text", Obj(m.sol.baslik)}, {"-fg", Obj(m.sol.renk)}});
  kutuya_yaz(sol_[2], m.sol.satirlar, m.sol.bos_yazi);
}

void AskilarSayfasi::sag_tik(const tk::Olay& e) {
  const std::string iid = tv_.komut("identify", {"row", e.x, e.y}).metin();
  if (iid.empty()) return;
  // Seçim menüden önce: menü açılmasa da tıklanan satır seçili kalır, şerit onu gösterir.
  tv_.komut("selection", {"set", Obj::liste({Obj(iid)})});
  tv_.komut("focus", {iid});
  const auto k = sec_kayit(iid);
  if (!k) return;
  sag_menu_.komut("delete", {0, "end"});
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  auto ekle = [&](std::string_view metin, std::function<void(AskilarSayfasi&)> is) {
    sag_menu_.komut("add", {"command", "-label", Obj(std::string(metin)), "-command",
                            Obj(sag_menu_.komut_olustur([zayif, is = std::move(is)](const std::vector<Obj>&) {
                              if (auto p = zayif.lock()) is(*p);
                              return Obj();
                            }))});
  };
  using Is = void (AskiEylemleri::*)(AskilarSayfasi&);
  static constexpr std::pair<SagMenuEylemi, Is> ISLER[] = {{SagMenuEylemi::Duzenle, &AskiEylemleri::duzenle},
                                                           {SagMenuEylemi::FisBas, &AskiEylemleri::fis_bas},
                                                           {SagMenuEylemi::WhatsApp, &AskiEylemleri::whatsapp},
                                                           {SagMenuEylemi::YenidenAski, &AskiEylemleri::yeniden_aski},
                                                           {SagMenuEylemi::Teslim, &AskiEylemleri::teslim}};
  for (const auto& g : hold::sag_menu(k->durum)) {
    if (g.eylem == SagMenuEylemi::Ayrac) {
      sag_menu_.komut("add", {"separator"});
    } else if (g.eylem == SagMenuEylemi::Sil) {
      ekle(g.etiket, [](AskilarSayfasi& p) { p.sil(); });
    } else {
      for (const auto& [eylem, is] : ISLER)
        if (eylem == g.eylem) ekle(g.etiket, [is = is](AskilarSayfasi& p) { (p.eylemler_.*is)(p); });
    }
  }
  // X11'de tk_popup menüyü açık bırakıp hemen döner ve menü kapanınca kendi tuttuğu yakalamayı
  // bırakır; açılamadığında yakalama burada bırakılır ki pencere tıklanamaz kalmasın.
  try {
    w_.y().cagir({"tk_popup", sag_menu_.yol(), e.X, e.Y});
  } catch (...) {
    w_.y().cagir({"grab", "release", sag_menu_.yol()});
    throw;
  }
}

void AskilarSayfasi::sil_dugmesi() {
  if (!secili()) {
    h_.iletiler.goster(kutu("Seçim Yok", "Önce silinecek askıyı seçin.", "warning"));
    return;
  }
  sil();
}

void AskilarSayfasi::sil() {
  if (!secili()) return;
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  // Onay silmenin kendisindedir: hangi yoldan gelinirse gelinsin yöneticisiz silme olmaz.
  h_.oturum.yonetici_onayi(
      [zayif] {
        if (auto p = zayif.lock(); p && p->w_.winfo_exists()) p->sil_onayli();
      },
      "Askı kaydı silme", {});
}

void AskilarSayfasi::sil_onayli() {
  const auto iid = secili();
  const auto numara = iid ? kayit_no(*iid) : std::nullopt;
  if (!numara) return;
  const std::int64_t id = *numara;
  // Silinecek olan satırın gösterdiği kayıttır: sorudan önce okunur, silme ancak o hâldeyken yapılır.
  std::optional<DuzenlemeDurumu> gorunen;
  try {
    gorunen = duzenleme_oku(id);
  } catch (const std::exception& e) {
    h_.iletiler.goster(kutu("Hata", e.what(), "error"));
    return;
  }
  const AskiSatiri* gosterilen = satir(*iid);
  if (!gorunen || (gosterilen && gosterilen->askida() != (gorunen->durum != "teslim"))) {
    h_.iletiler.goster(kutu("Askı Değişti", gorunen ? SILME_DEGISTI_METNI : SILINMIS_METNI, "warning"));
    yukle();
    return;
  }
  auto soru = kutu("Kaydı Sil", "'" + silinecek_ad(id) + "' kaydı kalıcı olarak silinsin mi?", "question", "yesno");
  soru.varsayilan = "no";  // geri dönüşü yok: Enter silmesin
  if (h_.iletiler.goster(soru) != "yes") return;
  SilmeSonucu r;
  try {
    r = duzenleme_sil(id, gorunen->okunan);
  } catch (const std::exception& e) {
    // Commit edilmeyen silme hiçbir şey kaldırmaz; kullanıcı "Evet"ten sonra nedenini görür.
    h_.iletiler.goster(kutu("Hata", e.what(), "error"));
    return;
  }
  if (r == SilmeSonucu::Degisti) h_.iletiler.goster(kutu("Askı Değişti", SILME_DEGISTI_METNI, "warning"));
  yukle();
}

tk::Sonuc AskilarSayfasi::tekerlek(const tk::Olay& e) {
  // Yalnızca imleç bu sayfanın üstündeyken: Tk olayı imlecin altındaki öğeye verir, o da ancak öndeki
  // sayfanın (ya da üstündeki kartın) öğesidir.
  const std::string& yol = w_.yol();
  if (e.W.size() < yol.size() || e.W.compare(0, yol.size(), yol) != 0 ||
      (e.W.size() > yol.size() && e.W[yol.size()] != '.'))
    return tk::Sonuc::Devam;
  const int adim = tekerlek_adimi(e.delta);
  if (adim == 0) return tk::Sonuc::Devam;
  if ((aktif_tab_.empty() ? "askida" : aktif_tab_) == "yerlesim")
    pano_->tuval().komut("yview", {"scroll", adim, "units"});
  else if (sanal_mi())
    sanal_->kaydir(adim, false);
  else
    tv_.komut("yview", {"scroll", adim, "units"});
  return tk::Sonuc::Devam;
}

// ---------------------------------------------------------------- bölüm

std::string AskilarBolumu::zemin() const { return ui::T::ZEMIN; }

std::optional<std::string> AskilarBolumu::sekme() const {
  auto p = sayfa_.lock();
  if (!p || p->aktif_sekme().empty()) return std::nullopt;
  return p->aktif_sekme();
}

void AskilarBolumu::kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) {
  sayfa_ = AskilarSayfasi::kur(s, h_, eylemler_, istek);
}

void AskilarBolumu::one_geldi(ui::Sayfa&, const ui::KurucuIstegi& istek) {
  auto p = sayfa_.lock();
  if (!p) return;
  if (istek.manuel) {
    try {
      eylemler_.manuel_kayit_ekle(*p);
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Manuel Aski penceresi acilamadi", e);
    }
    return;
  }
  if (istek.sekme && !istek.sekme->empty()) {
    try {
      p->tab_ac(*istek.sekme);
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Aski sekmesine gecilemedi", e);
    }
  }
}

void AskilarBolumu::yenile() {
  if (auto p = sayfa_.lock()) p->yenile_arkada();
}

}  // namespace morvadelin::hold
