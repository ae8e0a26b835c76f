#include "hold/raf_panosu_tuvali.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "core/metin.h"
#include "tk/sessiz.h"
#include "ui/tema.h"

namespace morvadelin::hold {

using tk::Obj;

std::shared_ptr<RafPanosuTuvali> RafPanosuTuvali::kur(const tk::Widget& ust, Baglar baglar) {
  std::shared_ptr<RafPanosuTuvali> k(new RafPanosuTuvali(std::move(baglar)));
  auto& y = ust.y();
  using ui::T;
  k->kuyu_ = ui::T::KUYU;
  k->kart_bos_ = ui::T::BOS_RAF_KARTI;
  k->secili_zemin_ = ui::T::T_SECILI;
  std::weak_ptr<RafPanosuTuvali> zayif = k;
  // Raf panosu: tuval, kaydırma çubuğu, içteki ızgara çerçevesi.
  k->kart_f_ = tk::Widget::olustur(y, "frame", ust,
                                   {{"-bg", Obj(k->kuyu_)},
                                    {"-highlightthickness", 1},
                                    {"-highlightbackground", Obj(T::KENAR)},
                                    {"-height", 300}});
  y.cagir({"pack", "propagate", k->kart_f_.yol(), 0});
  auto kart_sb = tk::Widget::olustur(y, "ttk::scrollbar", k->kart_f_, {{"-orient", "vertical"}});
  k->kart_cv_ = tk::Widget::olustur(y, "canvas", k->kart_f_, {{"-bg", Obj(k->kuyu_)}, {"-highlightthickness", 0}, {"-bd", 0}});
  kart_sb.ayarla("-command", Obj(k->kart_cv_.yol() + " yview"));
  // Kaydırma çubuğu her görünüm değişikliğinde güncellenir: yeni görünüme yaklaşan kartlar o an çizilir.
  k->kart_cv_.ayarla("-yscrollcommand", Obj(k->kart_cv_.komut_olustur([zayif, sb = kart_sb.yol()](const std::vector<Obj>& a) -> Obj {
    auto p = zayif.lock();
    if (!p || a.size() < 2) return Obj();
    p->kart_cv_.y().cagir({Obj(sb), "set", a[0], a[1]});
    p->gorunur_ciz();
    return Obj();
  })));
  kart_sb.pack({{"-side", "right"}, {"-fill", "y"}});
  k->kart_cv_.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  k->kart_cv_.bagla("<Configure>", [zayif] {
    if (auto p = zayif.lock()) p->kart_alan();
  });
  // Kartlar tuval öğesidir: tık, çift tık ve el imleci "dolu" etiketli öğelerde; kayıt, öğenin
  // "kayit<iid>" etiketinden okunur.
  {
    const tk::Widget& cv = k->kart_cv_;
    const std::string tik = cv.komut_olustur([zayif](const std::vector<Obj>& a) -> Obj {
      auto p = zayif.lock();
      if (!p || a.empty()) return Obj();
      std::string iid;
      for (const auto& e : p->kart_cv_.komut("gettags", {"current"}).metinler())
        if (auto it = p->etiketin_kaydi_.find(e); it != p->etiketin_kaydi_.end()) iid = it->second;
      if (iid.empty()) return Obj();
      p->b_.tikla(iid, a[0].metin() == "2");
      return Obj();
    });
    cv.komut("bind", {"dolu", "<Button-1>", Obj(tik + " 1")});
    cv.komut("bind", {"dolu", "<Double-1>", Obj(tik + " 2")});
    cv.komut("bind", {"dolu", "<Enter>", Obj(cv.yol() + " configure -cursor hand2")});
    cv.komut("bind", {"dolu", "<Leave>", Obj(cv.yol() + " configure -cursor {}")});
  }
  return k;
}

void RafPanosuTuvali::kart_alan() {
  // İlk yüklemenin satırları gelmeden pano çizilmez: boş yerler bir an "BOŞ" görünmesin.
  if (!kart_f_.winfo_ismapped() || !b_.hazir()) return;
  const int n = kart_sutun_sayisi(kart_cv_.winfo_width(), kart_sutun_);
  if (n == kart_sutun_ || cizim_bekliyor_) return;
  kart_sutun_ = n;
  cizim_bekliyor_ = true;
  std::weak_ptr<RafPanosuTuvali> zayif = weak_from_this();
  kart_f_.after_idle([zayif] {
    if (auto p = zayif.lock()) {
      p->cizim_bekliyor_ = false;
      p->b_.yeniden_ciz();
    }
  });
}

const RafPanosuTuvali::Yazi& RafPanosuTuvali::yazi_tipi(int punto, bool kalin) {
  const int anahtar = punto * 2 + (kalin ? 1 : 0);
  auto it = yazilar_.find(anahtar);
  if (it != yazilar_.end()) return it->second;
  auto& y = kart_cv_.y();
  Yazi yz{ui::T::f(punto, kalin).tcl(y), 15};
  // Ölçülemeyen yazı tipi: kaba bir satır boyu.
  tk::sessiz_gec([&] {
    yz.satir = static_cast<int>(y.cagir({"font", "metrics", yz.tcl, "-linespace"}).tamsayi());
  });
  return yazilar_.emplace(anahtar, std::move(yz)).first->second;
}

int RafPanosuTuvali::olc(const Yazi& yz, const std::string& metin) {
  try {
    return static_cast<int>(kart_cv_.y().cagir({"font", "measure", yz.tcl, Obj(metin)}).tamsayi());
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return 7 * static_cast<int>(metin.size());
  }
}

tk::Widget RafPanosuTuvali::baslik_kur(const PanoOgesi& o) {
  auto& y = kart_cv_.y();
  using ui::T;
  auto f = tk::Widget::olustur(y, "frame", kart_cv_, {{"-bg", Obj(kuyu_)}, {"-bd", 0}});
  auto l = tk::Widget::olustur(y, "label", f,
                               {{"-text", Obj(o.metin + " · " + std::to_string(o.adet))},
                                {"-bg", Obj(kuyu_)},
                                {"-fg", Obj(T::YAZI)},
                                {"-font", T::f(9, true).tcl(y)}});
  l.pack({{"-side", "left"}, {"-pady", 4}});
  int boy = l.winfo_reqheight() + 8;
  if (!o.ipucu.empty()) {
    auto i = tk::Widget::olustur(y, "label", f,
                                 {{"-text", Obj(o.ipucu)}, {"-bg", Obj(kuyu_)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(8).tcl(y)}});
    i.pack({{"-side", "left"}, {"-padx", Obj::liste({10, 0})}});
    boy = std::max(boy, i.winfo_reqheight());
  }
  if (o.dugme) {
    auto b = T::btn(f, "Özel askı yeri ekle / çıkar", b_.yer_ayari, "birincil", 8);
    b.pack({{"-side", "right"}});
    boy = std::max(boy, b.winfo_reqheight());
  }
  baslik_boyu_[f.yol()] = boy;
  return f;
}

// Kart eskiden çerçeve ve etiketlerdi; tuvalde aynı yerlerine çizilir: 186x100, 1 piksel kenar,
// üstte yer etiketi, altında ad, dipte ücret çipi ve tutar. Etiketin yazıya eklediği 2 piksel
// (kenar ve iç boşluk) her yazıda korunur.
RafPanosuTuvali::CizilenKart RafPanosuTuvali::kart_ciz(const KartVerisi& v, const std::string& etiket, int x0, int y0) {
  ++kart_kurulum_;
  using ui::T;
  const tk::Widget& cv = kart_cv_;
  const KartVerisi* k = v.dolu ? &v : nullptr;
  CizilenKart c;
  c.etiket = etiket;
  c.iid = v.iid;
  c.x = x0;
  c.y = y0;
  c.kenar = T::KENAR;
  if (k && k->gun) c.kenar = *k->gun >= 60 ? T::TEHLIKE : *k->gun >= 30 ? T::UYARI : T::KENAR;
  c.zemin = k ? T::PANEL : kart_bos_;
  const std::string gri = ui::T::SONUK;
  const std::vector<Obj> etiketler = k ? std::vector<Obj>{Obj(etiket), Obj("dolu")}
                                         : std::vector<Obj>{Obj(etiket), Obj("bos")};
  auto ekle = [&](const Obj& rol, std::vector<Obj> v) {
    std::vector<Obj> e = etiketler;
    e.push_back(rol);
    v.insert(v.begin(), Obj("create"));
    v.emplace_back("-tags");
    v.push_back(Obj::liste(e));
    c.idler.push_back(cv.komut(v).metin());
    return c.idler.back();
  };
  c.zemin_id = ekle(Obj("zemin"), {Obj("rectangle"), Obj(x0), Obj(y0), Obj(x0 + KART_EN), Obj(y0 + 100), Obj("-fill"),
                                   Obj(c.zemin), Obj("-outline"), Obj("")});
  const bool dis = core::rakam_mi(v.yer) &&
                   std::all_of(v.yer.begin(), v.yer.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  const Yazi& fy = yazi_tipi(dis ? 17 : 11, true);
  const int ust_y = y0 + 1 + 5;  // kenar, üst boşluk
  const int sol = x0 + 1 + 10;   // kenar, yan boşluk
  ekle(Obj("yer"), {Obj("text"), Obj(sol + 2), Obj(ust_y + 2), Obj("-text"), Obj(v.yer), Obj("-font"), fy.tcl,
                    Obj("-fill"), Obj(k ? T::YAZI : gri), Obj("-anchor"), Obj("nw")});
  const int ust_alt = ust_y + fy.satir + 4;
  if (!k) {
    const Yazi& fb = yazi_tipi(8, true);
    ekle(Obj("bos_yazi"), {Obj("text"), Obj(x0 + KART_EN / 2), Obj((ust_alt + y0 + 99) / 2), Obj("-text"), Obj("BOŞ"),
                           Obj("-font"), fb.tcl, Obj("-fill"), Obj(gri), Obj("-anchor"), Obj("center")});
  } else {
    std::string ad = k->ad.empty() ? "?" : k->ad;
    {
      const auto sozcukler = core::bosluklara_bol(ad);
      std::string birlesik;
      for (const auto& sz : sozcukler) birlesik += (birlesik.empty() ? "" : " ") + sz;
      ad = core::dilim(birlesik, 0, 24);
    }
    // 24 harfinden fazlasını yitirmez: kartın genişliğine sığmayan ad sözcüklerinden ikinci satıra
    // kayar (yer ile ücret çipinin arasında iki satırlık yer var).
    const Yazi& f9 = yazi_tipi(9, true);
    const int ad_gen = KART_EN - 2 - 20 - 4;
    ekle(Obj("ad"), {Obj("text"), Obj(sol + 2), Obj(ust_alt + 1 + 2), Obj("-text"), Obj(ad), Obj("-font"), f9.tcl,
                     Obj("-fill"), Obj(T::YAZI), Obj("-anchor"), Obj("nw"), Obj("-width"),
                     Obj(olc(f9, ad) > ad_gen ? ad_gen : 0)});
    const char* ucret = k->ucret == 1 ? "ÜCRET ALINDI" : k->ucret == 0 ? "ALINMADI" : "—";
    const std::string ucret_renk = k->ucret == 1 ? T::BASARI : k->ucret == 0 ? T::TEHLIKE : T::YAZI2;
    const Yazi& f7 = yazi_tipi(7, true);
    const int cip_g = olc(f7, ucret) + 4 + 10 + 2, cip_h = f7.satir + 4 + 2 + 2;
    const int tutar_h = f9.satir + 4;
    const int alt_h = std::max(cip_h, tutar_h);
    const int alt_ust = y0 + 100 - 1 - 6 - alt_h;
    const int cy = alt_ust + (alt_h - cip_h) / 2;
    ekle(Obj("cip"), {Obj("rectangle"), Obj(sol), Obj(cy), Obj(sol + cip_g - 1), Obj(cy + cip_h - 1), Obj("-fill"),
                      Obj(T::GRI), Obj("-outline"), Obj(T::KENAR)});
    ekle(Obj("ucret"), {Obj("text"), Obj(sol + 1 + 5 + 2), Obj(cy + 1 + 1 + 2), Obj("-text"), Obj(ucret), Obj("-font"),
                        f7.tcl, Obj("-fill"), Obj(ucret_renk), Obj("-anchor"), Obj("nw")});
    ekle(Obj("tutar"), {Obj("text"), Obj(x0 + KART_EN - 1 - 10 - 2), Obj(alt_ust + (alt_h - tutar_h) / 2 + 2),
                        Obj("-text"), Obj(k->tutar.empty() ? std::string("—") : k->tutar + " TL"), Obj("-font"), f9.tcl,
                        Obj("-fill"), Obj(k->tutar.empty() ? T::YAZI2 : T::YAZI), Obj("-anchor"), Obj("ne")});
  }
  c.kenar_id = ekle(Obj("kenar"), {Obj("rectangle"), Obj(x0), Obj(y0), Obj(x0 + KART_EN - 1), Obj(y0 + 99),
                                   Obj("-outline"), Obj(c.kenar), Obj("-width"), Obj(1)});
  return c;
}

void RafPanosuTuvali::kart_boya(const CizilenKart& c, bool secili) {
  // Gitmiş öğe atlanır.
  tk::sessiz_gec([&] {
    kart_cv_.komut("itemconfigure", {Obj(c.zemin_id), "-fill", Obj(secili ? secili_zemin_ : c.zemin)});
    kart_cv_.komut("itemconfigure", {Obj(c.kenar_id), "-outline", Obj(secili ? ui::T::MAVI : c.kenar), "-width", secili ? 2 : 1});
    // İki piksellik kenar da kartın içinde kalır (çerçevenin vurgu halkası gibi).
    const int i = secili ? 1 : 0;
    kart_cv_.komut("coords", {Obj(c.kenar_id), c.x + i, c.y + i, c.x + KART_EN - 1, c.y + 99});
  });
}

void RafPanosuTuvali::ciz(const std::vector<AskiSatiri>& satirlar, const std::vector<Yer>& yerler,
                          const std::string& sorgu, const Suzgec& f) {
  const tk::Widget& cv = kart_cv_;
  cv.komut("delete", {"mesaj"});
  havuz_.baslat();
  kart_sutun_ = kart_sutun_sayisi(cv.winfo_width(), kart_sutun_);
  pano_ = pano_kur(satirlar, yerler, sorgu, f, kart_sutun_);
  auto& y = cv.y();
  using ui::T;
  const Yazi& f10 = yazi_tipi(10, false);
  // Önce başlıklar (boyları satırın boyudur), sonra satırların üst kenarları.
  std::map<const PanoOgesi*, tk::Widget> basliklar;
  int son_satir = 0;
  for (const auto& o : pano_.ogeler) son_satir = std::max(son_satir, o.satir);
  std::vector<int> boy(static_cast<std::size_t>(son_satir) + 2, 0);
  for (const auto& o : pano_.ogeler) {
    int h = 0;
    switch (o.tur) {
      case PanoOgesi::Tur::Mesaj: h = f10.satir + 4 + 28; break;
      case PanoOgesi::Tur::Ayrac: h = 1 + 6 + 8; break;
      case PanoOgesi::Tur::Kart: h = 100 + 10; break;
      case PanoOgesi::Tur::Baslik: {
        const std::string imza = std::to_string(o.adet) + "\x1f" + o.ipucu + "\x1f" + (o.dugme ? "1" : "0");
        auto w = havuz_.al("baslik\x1f" + o.metin, imza, [&] { return baslik_kur(o); });
        basliklar.emplace(&o, w);
        h = baslik_boyu_[w.yol()] + 2;
        break;
      }
    }
    auto& b = boy[static_cast<std::size_t>(o.satir)];
    b = std::max(b, h);
  }
  std::vector<int> ust(boy.size(), 0);
  for (std::size_t i = 1; i < boy.size(); ++i) ust[i] = ust[i - 1] + boy[i - 1];
  const int toplam = ust.back() + boy.back();
  const int pitch = KART_EN + 10;
  std::set<int> istenen_ayrac;
  yerlesim_.clear();
  for (const auto& o : pano_.ogeler) {
    const int oy = ust[static_cast<std::size_t>(o.satir)];
    switch (o.tur) {
      case PanoOgesi::Tur::Mesaj:
        cv.komut("create", {"text", 14 + 2, oy + 14 + 2, "-text", Obj(o.metin), "-font", f10.tcl, "-fill",
                            Obj(T::YAZI2), "-anchor", "nw", "-tags", "mesaj"});
        break;
      case PanoOgesi::Tur::Baslik: {
        const tk::Widget& w = basliklar.at(&o);
        const int gen = std::max(1, o.genislik * pitch - 10);
        auto it = baslik_pen_.find(w.yol());
        if (it == baslik_pen_.end()) {
          const std::string id =
              cv.komut("create", {"window", 5, oy + 2, "-window", Obj(w.yol()), "-anchor", "nw", "-width", gen}).metin();
          baslik_pen_[w.yol()] = {id, oy + 2, gen};
          ++yerlestirme_;
        } else if (it->second.y != oy + 2 || it->second.gen != gen) {
          cv.komut("coords", {Obj(it->second.id), 5, oy + 2});
          cv.komut("itemconfigure", {Obj(it->second.id), "-width", gen});
          it->second.y = oy + 2;
          it->second.gen = gen;
          ++yerlestirme_;
        }
        break;
      }
      case PanoOgesi::Tur::Ayrac: {
        // Ayraç da yerinde kalır; yalnızca satırı ya da genişliği değişince taşınır.
        const int gen = std::max(6, o.genislik * pitch - 5);
        auto& a = ayraclar_[o.ayrac_no];
        if (a.id.empty()) {
          a.id = cv.komut("create", {"rectangle", 5, oy + 6, gen, oy + 7, "-fill", Obj(T::KENAR), "-outline", "",
                                     "-tags", "ayrac"})
                     .metin();
          ++yerlestirme_;
        } else if (a.y != oy + 6 || a.gen != gen) {
          cv.komut("coords", {Obj(a.id), 5, oy + 6, gen, oy + 7});
          ++yerlestirme_;
        }
        a.y = oy + 6;
        a.gen = gen;
        istenen_ayrac.insert(o.ayrac_no);
        break;
      }
      case PanoOgesi::Tur::Kart: {
        // Kartın yeri ve çizilecek değerleri; öğeleri yalnızca görünen alanın yakınındayken vardır.
        KartYeri k;
        k.v.yer = o.etiket;
        if (o.kayit) {
          k.v.dolu = true;
          k.v.iid = o.kayit->iid();
          k.v.ad = o.kayit->hasta();
          k.v.tutar = o.kayit->tutar();
          k.v.gun = o.kayit->gun();
          k.v.ucret = o.kayit->ucret();
        }
        k.anahtar = "kart\x1f" + o.etiket + "\x1f" + k.v.iid;
        k.imza = kart_imzasi(o.yer_turu, o.kayit);
        k.x = o.sutun * pitch + 5;
        k.y = oy + 5;
        yerlesim_.push_back(std::move(k));
        break;
      }
    }
  }
  // Kartlar satır satır, soldan sağa: görünen alanın kartları ikili aramayla bulunur.
  std::stable_sort(yerlesim_.begin(), yerlesim_.end(),
                   [](const KartYeri& a, const KartYeri& b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
  for (auto it = ayraclar_.begin(); it != ayraclar_.end();) {
    if (istenen_ayrac.count(it->first)) {
      ++it;
      continue;
    }
    cv.komut("delete", {Obj(it->second.id)});
    it = ayraclar_.erase(it);
  }
  havuz_.bitir();
  for (auto it = baslik_pen_.begin(); it != baslik_pen_.end();) {
    if (tk::Widget(y, it->first).winfo_exists()) {
      ++it;
      continue;
    }
    cv.komut("delete", {Obj(it->second.id)});
    baslik_boyu_.erase(it->first);
    it = baslik_pen_.erase(it);
  }
  cv.ayarla("-scrollregion", Obj::liste({Obj(0), Obj(0), Obj(std::max(cv.winfo_width(), kart_sutun_ * pitch)), Obj(toplam)}));
  // Yerleşim değişti: görünen alan aynı olsa da kartlar yeniden denetlenir.
  cizili_.reset();
  gorunur_ciz();
  if (!pano_.ogeler.empty() && pano_.ogeler.front().tur == PanoOgesi::Tur::Mesaj && yerler.empty()) return;
  kart_alan();
  // Seçili poşet panoda kaldıysa seçili kalır. Gittiyse (başka terminalde teslim edildi, silindi)
  // seçim boş kalır: eylemler eczacının seçmediği bir hastanın poşetine geçmesin. Hiç seçim yokken
  // ilk çizim ilk kartı seçer.
  if (!pano_.sira.empty() && (!kart_secili_ || pano_.konum.count(*kart_secili_)))
    b_.sec(kart_secili_ ? *kart_secili_ : pano_.sira.front());
}

std::string RafPanosuTuvali::yeni_etiket() {
  // Tk etiket adlarını hiç bırakmaz: silinen kartın adı sonraki karta verilir, adlar görünen kart
  // sayısı kadar kalır.
  if (!bos_etiketler_.empty()) {
    std::string e = std::move(bos_etiketler_.back());
    bos_etiketler_.pop_back();
    return e;
  }
  return "kart" + std::to_string(++kart_no_);
}

void RafPanosuTuvali::karti_sil(std::map<std::string, CizilenKart>::iterator it) {
  for (const auto& id : it->second.idler) kart_cv_.komut("delete", {Obj(id)});
  etiketin_kaydi_.erase(it->second.etiket);
  bos_etiketler_.push_back(it->second.etiket);
  kartlar_.erase(it);
}

void RafPanosuTuvali::gorunur_ciz() {
  const tk::Widget& cv = kart_cv_;
  // Çizilenler: görünen alan, bir ekran üstü ve bir ekran altı (tuval yerleşmediyse ilk 800 piksel),
  // bir de seçili kaydın kartları (ok tuşu ve kaydırma onları bulur). Ötekilerin öğeleri silinir.
  int gor_ust = 0, gor_boy = 0;
  try {
    gor_ust = static_cast<int>(cv.komut("canvasy", {0}).ondalik());
    gor_boy = cv.winfo_height();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;  // tuval gitti
  }
  if (gor_boy <= 1) gor_boy = 800;
  const int ust = gor_ust - gor_boy, alt = gor_ust + 2 * gor_boy;
  const auto bas = std::lower_bound(yerlesim_.begin(), yerlesim_.end(), ust - 100,
                                    [](const KartYeri& k, int y) { return k.y < y; });
  const auto son = std::upper_bound(bas, yerlesim_.end(), alt, [](int y, const KartYeri& k) { return y < k.y; });
  const Aralik aralik{static_cast<std::size_t>(bas - yerlesim_.begin()), static_cast<std::size_t>(son - yerlesim_.begin()),
                      kart_secili_.value_or("")};
  if (cizili_ && *cizili_ == aralik) return;
  cizili_ = aralik;
  std::set<std::string> istenen;
  std::vector<const KartYeri*> cizilecek;
  for (auto i = bas; i != son; ++i) cizilecek.push_back(&*i);
  if (kart_secili_)
    for (std::size_t i = 0; i < yerlesim_.size(); ++i)
      if ((i < aralik.bas || i >= aralik.son) && yerlesim_[i].v.iid == *kart_secili_) cizilecek.push_back(&yerlesim_[i]);
  for (const KartYeri* k : cizilecek) istenen.insert(k->anahtar);
  // Önce gidenler: adları yeni kartlara geçer.
  for (auto it = kartlar_.begin(); it != kartlar_.end();) {
    auto sonraki = std::next(it);
    if (!istenen.count(it->first)) {
      if (boyali_ && *boyali_ == it->second.iid && !pano_.konum.count(*boyali_)) boyali_.reset();
      karti_sil(it);
    }
    it = sonraki;
  }
  for (const KartYeri* k : cizilecek) {
    auto it = kartlar_.find(k->anahtar);
    if (it != kartlar_.end() && it->second.imza == k->imza) {
      if (it->second.x != k->x || it->second.y != k->y) {
        // Öğe öğe taşınır: etiketle taşımak tuvalin bütün öğelerini tarardı (binlerce kartta her kart için).
        for (const auto& id : it->second.idler) cv.komut("move", {Obj(id), k->x - it->second.x, k->y - it->second.y});
        it->second.x = k->x;
        it->second.y = k->y;
        ++yerlestirme_;
      }
      continue;
    }
    if (it != kartlar_.end()) karti_sil(it);
    CizilenKart c = kart_ciz(k->v, yeni_etiket(), k->x, k->y);
    c.imza = k->imza;
    ++yerlestirme_;
    etiketin_kaydi_[c.etiket] = c.iid;
    const CizilenKart& yeni = kartlar_.insert_or_assign(k->anahtar, std::move(c)).first->second;
    if (boyali_ && *boyali_ == yeni.iid) kart_boya(yeni, true);
  }
  // Kaydın çizili kartları panodaki sırayla (satır satır, soldan sağa).
  kart_kutulari_.clear();
  std::vector<const CizilenKart*> sirali;
  for (const auto& [a, c] : kartlar_)
    if (!c.iid.empty()) sirali.push_back(&c);
  std::sort(sirali.begin(), sirali.end(),
            [](const CizilenKart* a, const CizilenKart* b) { return std::pair(a->y, a->x) < std::pair(b->y, b->x); });
  for (const auto* c : sirali) kart_kutulari_[c->iid].push_back(c);
}

std::map<std::string, std::vector<std::string>> RafPanosuTuvali::kart_kutulari() const {
  std::map<std::string, std::vector<std::string>> r;
  for (const auto& [iid, kartlar] : kart_kutulari_)
    for (const auto* c : kartlar) r[iid].push_back(c->etiket);
  return r;
}

void RafPanosuTuvali::vurgula(const std::string& iid) {
  // Yalnızca vurgusu değişen kayıtların kartları boyanır: binlerce kartlık panoda ok tuşu iki
  // kaydın öğelerine dokunur. Çizimden kalan kart eski vurgusunu taşır; onu da önceki seçim kapsar.
  // Seçilen kaydın görünenden uzaktaki kartları hemen çizilir.
  kart_secili_ = iid;
  gorunur_ciz();
  if (boyali_ && *boyali_ != iid)
    if (auto it = kart_kutulari_.find(*boyali_); it != kart_kutulari_.end())
      for (const auto* c : it->second) kart_boya(*c, false);
  if (auto it = kart_kutulari_.find(iid); it != kart_kutulari_.end())
    for (const auto* c : it->second) kart_boya(*c, true);
  boyali_ = iid;
}

bool RafPanosuTuvali::kart_ok(const std::string& keysym) {
  if (!kart_f_.winfo_ismapped() || ui::odak_yazi_alaninda(kart_f_.y())) return false;
  int dr = 0, dc = 0;
  if (keysym == "Up") dr = -1;
  if (keysym == "Down") dr = 1;
  if (keysym == "Left") dc = -1;
  if (keysym == "Right") dc = 1;
  if (auto hedef = kart_git(pano_.sira, pano_.konum, kart_secili_, dr, dc)) {
    b_.sec(*hedef);
    kart_gorunur_yap(*hedef);
  }
  return true;
}

void RafPanosuTuvali::kart_gorunur_yap(const std::string& iid) {
  const auto it = kart_kutulari_.find(iid);
  if (it == kart_kutulari_.end() || it->second.empty()) return;
  // Kaydırma bir görünüş işi: tuval bu arada gittiyse kart olduğu yerde kalır.
  tk::sessiz_gec([&] {
    // Tuvalin boyu değişmiş olabilir (pencere yeni boyutlandı): bekleyen yerleşim önce biter.
    kart_cv_.update_idletasks();
    const CizilenKart& c = *it->second.front();
    const auto bolge = kart_cv_.komut("cget", {"-scrollregion"}).ogeler();
    const int yuk = bolge.size() == 4 ? static_cast<int>(bolge[3].ondalik()) : 1;
    const int gor_ust = static_cast<int>(kart_cv_.komut("canvasy", {0}).ondalik());
    if (auto kesir = gorunur_kesir(c.y, 100, yuk, gor_ust, kart_cv_.winfo_height()))
      kart_cv_.komut("yview", {"moveto", *kesir});
  });
}

// ---------------------------------------------------------------- ayrıntı, silme, tekerlek

}  // namespace morvadelin::hold
