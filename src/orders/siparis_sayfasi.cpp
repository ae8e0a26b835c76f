#include "orders/siparis_sayfasi.h"

#include <algorithm>
#include <thread>

#include "core/gunluk.h"
#include "core/metin.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"

namespace morvadelin::orders {

using tk::Obj;
using ui::T;

namespace {

constexpr std::array<const char*, 9> KOLON = {"no",    "hasta", "telefon", "tarih",   "bekleme",
                                              "ucret", "cikis", "depo",    "personel"};
constexpr std::array<const char*, 9> BASLIK = {"No",    "Hasta", "Telefon", "Tarih",   "Bekleme",
                                               "Ücret", "Çıkış", "Depo",    "Personel"};
constexpr std::array<int, 9> GENISLIK = {55, 180, 100, 115, 60, 100, 100, 110, 105};

std::vector<Obj> degerler(const SiparisSatiri& s) {
  return {Obj(s.no),    Obj(s.hasta), Obj(s.telefon), Obj(s.tarih),   Obj(s.bekleme),
          Obj(s.ucret), Obj(s.cikis), Obj(s.depo),    Obj(s.personel)};
}

}  // namespace

core::Zaman SiparisSayfasi::simdi() const { return b_.simdi ? b_.simdi() : core::Zaman::simdi(); }

std::shared_ptr<SiparisSayfasi> SiparisSayfasi::kur(ui::Sayfa& s, const ui::Hizmetler& h, SiparisSayfasiBaglari b) {
  std::shared_ptr<SiparisSayfasi> k(new SiparisSayfasi(h, std::move(b)));
  auto& y = s.y();
  k->w_ = s.widget();
  const tk::Widget& w = k->w_;
  y.tut(w.yol(), "siparisler", k);
  std::weak_ptr<SiparisSayfasi> zayif = k;
  auto cagir = [zayif](auto is) {
    return [zayif, is] {
      if (auto p = zayif.lock()) is(*p);
    };
  };
  auto yazi = [&y](const ui::YaziTanimi& t) { return t.tcl(y); };
  const std::string bg = T::ZEMIN;

  // Başlık: sayı rozeti, yenile ve yeni sipariş.
  auto ust = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(bg)}});
  ust.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({12, 4})}});
  k->sayi_l_ = tk::Widget::olustur(y, "label", ust,
                                   {{"-text", "Hazırlananlar"},
                                    {"-bg", Obj(T::NAVY2)},
                                    {"-fg", "#FFFFFF"},
                                    {"-font", yazi(T::f(10, true))},
                                    {"-padx", 10},
                                    {"-pady", 3}});
  k->sayi_l_.pack({{"-side", "left"}});
  T::btn(ust, "Yeni Sipariş", cagir([](SiparisSayfasi& p) {
           if (p.b_.yeni_siparis) p.b_.yeni_siparis();
         }), "birincil").pack({{"-side", "right"}});
  T::btn(ust, "⟳ Yenile", cagir([](SiparisSayfasi& p) { p.yukle(); }))
      .pack({{"-side", "right"}, {"-padx", Obj::liste({0, 8})}});
  tk::Widget::olustur(y, "label", ust,
                      {{"-text", "Ara"}, {"-bg", Obj(bg)}, {"-fg", Obj(T::YAZI2)}, {"-font", yazi(T::f(9, true))}})
      .pack({{"-side", "left"}, {"-padx", Obj::liste({24, 0})}});
  k->ara_var_ = tk::Degisken(y, Obj(""));
  k->ara_var_.pencereye_bagla(w);
  k->ara_e_ = T::giris(ust, &k->ara_var_, 34, T::f(10));
  k->ara_e_.pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}, {"-ipady", 4}});

  // Çip şeridi.
  auto filtre_f = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(T::GRI)}});
  filtre_f.pack({{"-fill", "x"}, {"-padx", 14}});
  struct Tanim {
    const char *grup, *deger, *etiket;
    const std::string* renk;
    bool ayrac;
  };
  const Tanim tanimlar[] = {{"gun", "1", "1 g+", &T::UYARI, false},          {"gun", "2", "2 g+", &T::UYARI, false},
                            {"gun", "3", "3 g+", &T::TEHLIKE, true},         {"ucret", "1", "Ücret ✓", &T::BASARI, false},
                            {"ucret", "0", "Ücret ✕", &T::TEHLIKE, true},    {"cikis", "1", "Çıkış ✓", &T::BASARI, false},
                            {"cikis", "0", "Çıkış ✕", &T::TEHLIKE, true},    {"tarih", "eski", "Tarih ↑ eski", &T::NAVY2, false},
                            {"tarih", "yeni", "Tarih ↓ yeni", &T::NAVY2, false}};
  bool ilk = true;
  for (const auto& t : tanimlar) {
    Cip c{t.grup, t.deger, t.etiket, *t.renk, {}};
    c.btn = tk::Widget::olustur(y, "button", filtre_f,
                                {{"-text", Obj(t.etiket)},
                                 {"-relief", "flat"},
                                 {"-bd", 0},
                                 {"-font", yazi(T::f(8, true))},
                                 {"-cursor", "hand2"},
                                 {"-padx", 11},
                                 {"-pady", 4}});
    c.btn.ayarla("-command", cagir([g = c.grup, d = c.deger](SiparisSayfasi& p) { p.cip_bas(g, d); }));
    c.btn.pack({{"-side", "left"}, {"-pady", 5}, {"-padx", Obj::liste({ilk ? 10 : 0, 4})}});
    ilk = false;
    if (t.ayrac)
      tk::Widget::olustur(y, "frame", filtre_f,
                          {{"-bg", Obj(ui::R("#CBD5E1", "#2A3B55"))}, {"-width", 1}, {"-height", 18}})
          .pack({{"-side", "left"}, {"-padx", 8}});
    k->cipler_.push_back(std::move(c));
  }
  k->sonuc_l_ = tk::Widget::olustur(
      y, "label", filtre_f, {{"-text", ""}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(T::YAZI2)}, {"-font", yazi(T::f(8))}});
  k->sonuc_l_.pack({{"-side", "left"}, {"-padx", 10}});
  k->cipleri_boya();

  // Eylemler ve ayrıntı paneli alttan.
  auto eylem_f = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(bg)}});
  eylem_f.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({4, 12})}});
  T::btn(eylem_f, "Düzenle", cagir([](SiparisSayfasi& p) { p.duzenle(); })).pack({{"-side", "left"}});
  T::btn(eylem_f, "Sipariş Hazır → Askıya Al", cagir([](SiparisSayfasi& p) { p.hazira_al(); }), "basari")
      .pack({{"-side", "left"}, {"-padx", 8}});
  T::btn(eylem_f, "Sil", cagir([](SiparisSayfasi& p) { p.sil(); }), "tehlike").pack({{"-side", "right"}});

  auto detay_f = tk::Widget::olustur(
      y, "frame", w, {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  detay_f.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({8, 0})}});
  auto d_ust = tk::Widget::olustur(y, "frame", detay_f, {{"-bg", Obj(T::PANEL)}});
  d_ust.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({8, 2})}});
  k->d_hasta_ = tk::Widget::olustur(y, "label", d_ust,
                                    {{"-text", "Bir sipariş seçin"},
                                     {"-bg", Obj(T::PANEL)},
                                     {"-fg", Obj(T::YAZI)},
                                     {"-font", yazi(T::f(11, true))},
                                     {"-anchor", "w"}});
  k->d_hasta_.pack({{"-side", "left"}});
  k->d_rno_ = tk::Widget::olustur(
      y, "label", d_ust, {{"-text", ""}, {"-bg", Obj(T::PANEL)}, {"-fg", Obj(T::YAZI2)}, {"-font", yazi(T::f(9))}});
  k->d_rno_.pack({{"-side", "right"}});
  k->d_urun_ = tk::Widget::olustur(y, "text", detay_f,
                                   {{"-height", 5},
                                    {"-bg", Obj(T::PANEL)},
                                    {"-fg", Obj(T::YAZI)},
                                    {"-relief", "flat"},
                                    {"-font", yazi(T::f(9))},
                                    {"-state", "disabled"}});
  k->d_urun_.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({0, 8})}});

  // Yükleme hatası tablonun üstünde.
  k->hata_l_ = tk::Widget::olustur(
      y, "label", w, {{"-text", ""}, {"-bg", Obj(bg)}, {"-fg", Obj(T::TEHLIKE)}, {"-font", yazi(T::f(10))}});

  // Tablo.
  k->tv_f_ = tk::Widget::olustur(
      y, "frame", w, {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  const tk::Widget& tv_f = k->tv_f_;
  tv_f.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({8, 0})}});
  std::vector<Obj> kolonlar(KOLON.begin(), KOLON.end());
  k->tv_ = tk::Widget::olustur(y, "ttk::treeview", tv_f,
                               {{"-columns", Obj::liste(kolonlar)},
                                {"-show", "headings"},
                                {"-height", 7},
                                {"-style", Obj(T::tablo_stil(w))},
                                {"-selectmode", "browse"}});
  const tk::Widget& tv = k->tv_;
  auto sb = ui::Kaydirma::olustur(tv_f, {{"-orient", "vertical"}, {"-command", Obj(tv.yol() + " yview")}});
  tv.ayarla({{"-yscrollcommand", Obj(sb.yol() + " set")}});
  sb.pack({{"-side", "right"}, {"-fill", "y"}});
  tv.pack({{"-fill", "both"}, {"-expand", 1}});
  for (std::size_t i = 0; i < KOLON.size(); ++i) {
    const bool orta = i == 0 || i == 4;
    tv.komut("column", {Obj(KOLON[i]), "-width", GENISLIK[i], "-minwidth", 50, "-anchor", orta ? "center" : "w"});
    tv.komut("heading", {Obj(KOLON[i]), "-text", Obj(BASLIK[i]), "-anchor", orta ? "center" : "w"});
  }
  T::satir_renkleri(tv);
  T::tekerlek_secim(tv);
  tv.bagla("<<TreeviewSelect>>", cagir([](SiparisSayfasi& p) { p.secim(); }));
  tv.bagla("<Double-1>", cagir([](SiparisSayfasi& p) { p.duzenle(); }));

  k->ara_var_.izle(cagir([](SiparisSayfasi& p) { p.filtrele(); }));
  k->yukle();
  return k;
}

// ---------------------------------------------------------------- yükleme

void SiparisSayfasi::yukle() {
  const int seq = ++yuk_seq_;
  std::weak_ptr<SiparisSayfasi> zayif = weak_from_this();
  // İş parçacığı pencereye dokunmaz; sonucu gönderiyle ana iş parçacığına verir.
  std::thread([zayif, seq, baglan = b_.baglan, &z = h_.zamanlama] {
    try {
      auto con = baglan();
      auto ham = siparisleri_oku(con);
      z.gonder([zayif, seq, ham = std::move(ham)]() mutable {
        if (auto p = zayif.lock()) p->uygula(seq, std::move(ham));
      });
    } catch (const std::exception& e) {
      std::string m = e.what();
      z.gonder([zayif, seq, m] {
        if (auto p = zayif.lock()) p->hata_yaz(seq, m);
      });
    }
  }).detach();
}

void SiparisSayfasi::uygula(int seq, std::vector<HamSiparis> ham) {
  if (seq != yuk_seq_ || !w_.winfo_exists()) return;
  const core::Zaman an = simdi();
  std::vector<SiparisSatiri> yeni;
  yeni.reserve(ham.size());
  for (const auto& h : ham) yeni.push_back(satir_kur(h, an));
  // Hata yazısı tabloyu örttüyse aynı satırlar da yeniden çizilir.
  if (yeni == tum_ && ilk_cizim_ && !hata_gosterildi_) return;
  ilk_cizim_ = true;
  ++uygulanan_;
  if (hata_gosterildi_) {
    hata_l_.pack_forget();
    hata_gosterildi_ = false;
  }
  tum_ = std::move(yeni);
  sayi_l_.ayarla("-text", Obj("Hazırlananlar  " + std::to_string(tum_.size())));
  filtrele();
  if (b_.aski_tazele) {
    try {
      b_.aski_tazele();
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Aski sayfasi tazelenemedi", e);
    }
  }
}

void SiparisSayfasi::hata_yaz(int seq, const std::string& m) {
  if (seq != yuk_seq_ || !w_.winfo_exists()) return;
  hata_l_.ayarla("-text", Obj("Hata: " + m));
  if (!hata_gosterildi_) hata_l_.pack({{"-before", Obj(tv_f_.yol())}, {"-anchor", "w"}, {"-padx", 14}, {"-pady", 14}});
  hata_gosterildi_ = true;
}

// ---------------------------------------------------------------- süzgeç

void SiparisSayfasi::cipleri_boya() {
  auto sayilar = cip_sayilari(tum_);
  for (auto& c : cipler_) {
    std::optional<std::string> deger;
    if (c.grup == "gun" && filtre_.gun) deger = std::to_string(*filtre_.gun);
    if (c.grup == "ucret" && filtre_.ucret) deger = std::to_string(*filtre_.ucret);
    if (c.grup == "cikis" && filtre_.cikis) deger = std::to_string(*filtre_.cikis);
    if (c.grup == "tarih") deger = filtre_.tarih;
    const bool acik = deger == c.deger;
    auto it = sayilar.find({c.grup, c.deger});
    const std::string etiket = it == sayilar.end() ? c.etiket : c.etiket + "  " + std::to_string(it->second);
    c.btn.ayarla({{"-text", Obj(etiket)},
                  {"-bg", Obj(acik ? c.renk : T::PANEL)},
                  {"-fg", Obj(acik ? std::string("#FFFFFF") : T::YAZI2)},
                  {"-activebackground", Obj(T::koyult(acik ? c.renk : T::PANEL, T::BASILI))},
                  {"-activeforeground", Obj(acik ? std::string("#FFFFFF") : T::YAZI)}});
  }
}

void SiparisSayfasi::cip_bas(const std::string& grup, const std::string& deger) {
  auto ac_kapa = [&](std::optional<int>& g) {
    const int v = std::stoi(deger);
    g = g == v ? std::nullopt : std::optional<int>(v);
  };
  if (grup == "gun") ac_kapa(filtre_.gun);
  if (grup == "ucret") ac_kapa(filtre_.ucret);
  if (grup == "cikis") ac_kapa(filtre_.cikis);
  if (grup == "tarih") filtre_.tarih = filtre_.tarih == deger ? std::nullopt : std::optional<std::string>(deger);
  filtrele();
}

void SiparisSayfasi::filtrele() {
  cipleri_boya();
  const std::string q = ara_var_.metin();
  auto sira = kart_sirasi(tum_, q, filtre_);
  std::vector<std::string> iidler;
  for (const auto* s : sira) iidler.push_back(s->iid);
  const auto onceki = secili();
  if (iidler != gosterilen_) {
    tv_.komut("delete", {tv_.komut("children", {""})});
    int i = 0;
    for (const auto* s : sira)
      tv_.komut({"insert", "", "end", "-id", Obj(s->iid), "-values", Obj::liste(degerler(*s)), "-tags",
                 Obj::liste({Obj(i++ % 2 ? "tek" : "cift")})});
    gosterilen_ = std::move(iidler);
  } else {
    for (const auto* s : sira) tv_.komut("item", {Obj(s->iid), "-values", Obj::liste(degerler(*s))});
  }
  if (onceki && std::find(gosterilen_.begin(), gosterilen_.end(), std::to_string(*onceki)) != gosterilen_.end()) {
    tv_.komut("selection", {"set", Obj::liste({Obj(std::to_string(*onceki))})});
  } else {
    d_hasta_.ayarla("-text", Obj("Bir sipariş seçin"));
    d_rno_.ayarla("-text", Obj(""));
  }
  std::string sonuc;
  if (sira.empty())
    sonuc = suzgec_acik(q, filtre_) ? "Süzgece uyan sipariş yok" : "Hazırlanmakta sipariş yok";
  else
    sonuc = std::to_string(sira.size()) + " kayıt";
  // Sınıra varıldıysa daha yeni siparişler bu sayfada yoktur: söylenir.
  if (static_cast<int>(tum_.size()) >= LISTE_SINIRI) sonuc += " (ilk " + std::to_string(LISTE_SINIRI) + " sipariş)";
  sonuc_l_.ayarla("-text", Obj(sonuc));
}

// ---------------------------------------------------------------- seçim ve ayrıntı

std::optional<std::int64_t> SiparisSayfasi::secili() const {
  if (!tv_.winfo_exists()) return std::nullopt;
  auto s = tv_.komut("selection").metinler();
  if (s.empty()) return std::nullopt;
  try {
    return std::stoll(s.front());
  } catch (...) {
    return std::nullopt;
  }
}

void SiparisSayfasi::secim() {
  auto id = secili();
  d_urun_.ayarla("-state", "normal");
  d_urun_.komut("delete", {"1.0", "end"});
  if (!id) {
    d_hasta_.ayarla("-text", Obj("Bir sipariş seçin"));
    d_rno_.ayarla("-text", Obj(""));
    d_urun_.ayarla("-state", "disabled");
    return;
  }
  const std::string iid = std::to_string(*id);
  auto it = std::find_if(tum_.begin(), tum_.end(), [&](const SiparisSatiri& s) { return s.iid == iid; });
  if (it != tum_.end()) d_hasta_.ayarla("-text", Obj(it->hasta));
  try {
    auto con = b_.baglan();
    auto kalemler = siparis_kalemleri(con, *id);
    d_rno_.ayarla("-text", Obj("#" + iid + (it != tum_.end() ? "  ·  " + it->tarih : "")));
    std::string metin;
    for (const auto& k : kalemler) metin += std::to_string(k.adet) + " × " + k.ad + "\n";
    if (kalemler.empty()) metin = "(ürün kaydı yok)";
    if (it != tum_.end() && !it->notu.empty()) metin += "\nNot: " + it->notu;
    d_urun_.komut("insert", {"end", Obj(metin)});
  } catch (const std::exception& e) {
    d_rno_.ayarla("-text", Obj(std::string("Hata: ") + e.what()));
  }
  d_urun_.ayarla("-state", "disabled");
}

bool SiparisSayfasi::secim_var_mi() {
  if (secili()) return true;
  h_.iletiler.goster({"Seçim Yok", "Önce bir sipariş seçin.", "warning", "ok", w_.yol()});
  return false;
}

void SiparisSayfasi::duzenle() {
  if (!secim_var_mi() || !b_.islemler) return;
  b_.islemler->sip_duzenle(*secili(), w_.yol());
}
void SiparisSayfasi::hazira_al() {
  if (!secim_var_mi() || !b_.islemler) return;
  b_.islemler->sip_askiya_al(*secili(), w_.yol());
}
void SiparisSayfasi::sil() {
  if (!secim_var_mi() || !b_.islemler) return;
  b_.islemler->sip_sil_onayla(*secili(), w_.yol());
}

void SiparisSayfasi::hedefe_git(std::int64_t hedef, int deneme, bool duzenle) {
  const std::string iid = std::to_string(hedef);
  if (std::find(gosterilen_.begin(), gosterilen_.end(), iid) == gosterilen_.end()) {
    // Satırlar henüz gelmediyse ya da bir çip gizliyorsa bir süre yeniden denenir.
    if (deneme >= 12) return;
    std::weak_ptr<SiparisSayfasi> zayif = weak_from_this();
    w_.after(250, [zayif, hedef, deneme, duzenle] {
      if (auto p = zayif.lock()) p->hedefe_git(hedef, deneme + 1, duzenle);
    });
    return;
  }
  tv_.komut("selection", {"set", Obj::liste({Obj(iid)})});
  tv_.komut("see", {Obj(iid)});
  secim();
  if (duzenle && b_.islemler) b_.islemler->sip_duzenle(hedef, w_.yol());
}

// ---------------------------------------------------------------- bölüm

std::string SiparisBolumu::zemin() const { return T::ZEMIN; }

void SiparisBolumu::kur(ui::Sayfa& s, const ui::KurucuIstegi&) { sayfa_ = SiparisSayfasi::kur(s, h_, b_); }

void SiparisBolumu::yenile() {
  if (auto p = sayfa_.lock()) p->yukle();
}

}  // namespace morvadelin::orders
