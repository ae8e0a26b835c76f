#include "home/akis_kutusu.h"

#include <algorithm>

#include "core/metin.h"

namespace morvadelin::home {

namespace {

using tk::Obj;
using tk::Widget;
using Renk = ui::UygRenk;

Obj cift(int a, int b) { return Obj::liste({Obj(a), Obj(b)}); }

struct TurBicimi {
  const ui::YaziTanimi* yazi;
  std::string renk;
  bool esnek;
};

}  // namespace

std::shared_ptr<AkisKutusu> AkisKutusu::kur(const tk::Widget& parent, const std::vector<AkisOlayi>& olaylar,
                                            AkisAraclari araclar) {
  std::shared_ptr<AkisKutusu> k(new AkisKutusu());
  auto& y = parent.y();
  k->y_ = &y;
  k->a_ = std::move(araclar);
  k->navy2_ = Renk::P_NAVY2;
  k->kutu_ = Widget::olustur(y, "frame", parent,
                             {{"-bg", Obj(k->navy2_)},
                              {"-highlightthickness", 1},
                              {"-highlightbackground", Obj(Renk::P_KENAR)},
                              {"-highlightcolor", Obj(Renk::P_KENAR)}});
  k->cv_ = Widget::olustur(y, "canvas", k->kutu_,
                           {{"-bg", Obj(k->navy2_)},
                            {"-highlightthickness", 0},
                            {"-bd", 0},
                            {"-width", ui::po(250)},
                            {"-height", ui::po(150)}});
  // Ana pencerenin yönlendiricisi bu tuvalde durur; tekerleği kutunun kendi bağı işler.
  if (k->a_.tekerlek_isaretle) k->a_.tekerlek_isaretle(k->cv_.yol());
  k->cv_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", cift(8, 4)}, {"-pady", 6}});
  k->ic_ = Widget::olustur(y, "frame", k->cv_, {{"-bg", Obj(k->navy2_)}});
  k->pen_ = k->cv_.komut("create", {"window", 0, 0, "-window", Obj(k->ic_.yol()), "-anchor", "nw"}).metin();
  k->gunler_ = gunlere_bol(olaylar);
  k->gri2_ = ui::R("#7A889C", "#5A6B84");
  k->f8_ = ui::yt("Segoe UI", 9);
  k->f9_ = ui::yt("Segoe UI", 11);
  k->f9b_ = ui::yt("Segoe UI", 11, {"bold"});
  k->fk_ = ui::yt("Segoe UI", 10);
  // Her etiket önce varsayılan yazı tipiyle kurulur, sonra kendi yazı tipini alır: varsayılanı kullanan
  // hiçbir öğe yoksa Tk onu her etikette yeniden açar ve bırakırdı (fontconfig; yüzlerce satırlık bir
  // günde saniyeler). Gösterilmeyen bir etiket onu kutu yaşadıkça tutar.
  Widget::olustur(y, "label", k->ic_);
  // Etiketin yazısına eklediği genişlik (iç boşluk, kenar), kutu başına bir kez ölçülür.
  try {
    auto deneme = Widget::olustur(y, "label", k->ic_, {{"-text", "M"}, {"-font", k->yazi_adi(k->f9_)}});
    k->fazla_ = std::max(0, deneme.winfo_reqwidth() - k->a_.olcer->olc("M", k->f9_));
    deneme.destroy();
  } catch (...) {
    k->fazla_ = 4;
  }
  // Bağlar kutunun durumunu paylaşır; komutlar öğeleriyle birlikte silinir, durum onlarla gider.
  k->cv_.bagla("<Configure>", [k](const tk::Olay& e) {
    k->boyut(e.width);
    return tk::Sonuc::Devam;
  });
  k->teker_betigi_ = k->cv_.komut_olustur([k](const std::vector<Obj>& a) -> Obj {
    if (!a.empty()) k->tekerlek(static_cast<int>(a[0].tamsayi()));
    return Obj();
  }) + " %D";
  k->kutu_.bagla("<Enter>", [k](const tk::Olay&) {
    k->gir();
    return tk::Sonuc::Devam;
  });
  k->kutu_.bagla("<Leave>", [k](const tk::Olay& e) {
    if (!k->icinde(e.X, e.Y)) k->birak();
    return tk::Sonuc::Devam;
  });
  const std::string yol = k->kutu_.yol();
  k->kutu_.bagla("<Destroy>", [k, yol](const tk::Olay& e) {
    if (e.W == yol) k->birak();
    return tk::Sonuc::Devam;
  });
  k->cv_.ayarla("-yscrollincrement", Obj(ui::po(18)));
  return k;
}

bool AkisKutusu::sonraki_gun() {
  if (cizilen_ >= static_cast<int>(gunler_.size())) return false;
  const auto& [gun, ogeler] = gunler_[static_cast<std::size_t>(cizilen_)];
  gun_ciz(gun, ogeler);
  ++cizilen_;
  // Bekleyen yerleşim işi yapılır ki iç çerçevenin istenen boyu yeni satırları da saysın.
  y_->cagir({"update", "idletasks"});
  cv_.ayarla("-scrollregion", Obj::liste({Obj(0), Obj(0), Obj(cv_.winfo_width()), Obj(ic_.winfo_reqheight())}));
  return true;
}

void AkisKutusu::doldur() {
  while (cizilen_ < static_cast<int>(gunler_.size()) &&
         (cizilen_ < 2 || ic_.winfo_reqheight() < cv_.winfo_height() + 40)) {
    sonraki_gun();
  }
}

void AkisKutusu::boyut(int genislik) {
  cv_.komut("itemconfigure", {Obj(pen_), "-width", genislik});
  if (gen_ != 0 || genislik <= 1) return;
  gen_ = genislik;
  if (gunler_.empty()) {
    etiket(ic_, "Son " + std::to_string(AKIS_GUN) + " günde işlem yok", f8_, gri2_).pack({{"-anchor", "w"}});
  }
  doldur();
}

void AkisKutusu::tekerlek(int delta) {
  if (ic_.winfo_reqheight() <= cv_.winfo_height()) return;
  // -delta/120 gerçel bölmesi sıfıra doğru kesilir; küçük adım da tekerleğin yönünde bir birim.
  int n = -delta / 120;
  if (n == 0) n = delta > 0 ? -1 : 1;
  cv_.komut("yview", {"scroll", n, "units"});
  const auto gorunum = cv_.komut("yview").ogeler();
  if (gorunum.size() == 2 && gorunum[1].ondalik() > 0.97) sonraki_gun();
}

void AkisKutusu::gir() { y_->cagir({"bind", "all", "<MouseWheel>", Obj(teker_betigi_)}); }

bool AkisKutusu::tekerlek_bizde() const {
  try {
    return core::kirp(y_->cagir({"bind", "all", "<MouseWheel>"}).metin()) == teker_betigi_;
  } catch (const tk::TclHatasi&) {
    return false;
  }
}

void AkisKutusu::birak() {
  // Yalnızca bağ hâlâ bu kutununsa: yenilemeden sonra gelen kutunun bağını eski kutu kaldırmasın.
  if (tekerlek_bizde()) y_->cagir({"bind", "all", "<MouseWheel>", ""});
}

bool AkisKutusu::icinde(int x, int y) const {
  try {
    std::string w = y_->cagir({"winfo", "containing", x, y}).metin();
    while (!w.empty()) {
      if (w == kutu_.yol()) return true;
      w = y_->cagir({"winfo", "parent", w}).metin();
    }
  } catch (const tk::TclHatasi&) {
    // Sorulamayan nokta: dışarıda sayılır.
  }
  return false;
}

// Etiketler ölçerin adlı yazı tiplerini kullanır: her etikete yazı tanımı vermek Tk'yi her seferinde
// fontconfig'e sordururdu (yüzlerce satırlık bir günde saniyeler).
tk::Obj AkisKutusu::yazi_adi(const ui::YaziTanimi& yazi) {
  try {
    return Obj(a_.olcer->font(yazi).ad());
  } catch (const tk::TclHatasi&) {
    return yazi.tcl(*y_);
  }
}

tk::Widget AkisKutusu::etiket(const tk::Widget& ust, const std::string& metin, const ui::YaziTanimi& yazi,
                              const std::string& renk, const tk::Secenekler& ek) {
  tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(navy2_)}, {"-fg", Obj(renk)}, {"-font", yazi_adi(yazi)}};
  s.insert(s.end(), ek.begin(), ek.end());
  return Widget::olustur(*y_, "label", ust, s);
}

void AkisKutusu::gun_ciz(std::chrono::year_month_day gun, const std::vector<AkisOlayi>& ogeler) {
  auto bas = Widget::olustur(*y_, "frame", ic_, {{"-bg", Obj(navy2_)}});
  bas.pack({{"-fill", "x"}, {"-pady", cift(cizilen_ == 0 ? 0 : 8, 3)}});
  etiket(bas, gun_basligi(gun, a_.bugun), ui::yt("Segoe UI", 8, {"bold"}), gri2_).pack({{"-side", "left"}});
  Widget::olustur(*y_, "frame", bas, {{"-bg", Obj(Renk::P_KENAR)}, {"-height", 1}})
      .pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", cift(8, 4)}});
  for (const auto& o : ogeler) satir_ciz(o);
}

void AkisKutusu::satir_ciz(const AkisOlayi& o) {
  ui::OzetOlcer& olc = *a_.olcer;
  auto tur = [&](const std::string& t) -> TurBicimi {
    if (t == "ad") return {&f9b_, Renk::P_BEYAZ, true};
    if (t == "metin") return {&f9_, Renk::P_BEYAZ, true};
    if (t == "soluk") return {&f9_, gri2_, true};
    if (t == "ek") return {&f9b_, Renk::P_MINT, false};
    if (t == "ek_buz") return {&f9b_, ui::R("#1A73B8", "#6EBEF5"), false};
    if (t == "ek_sip") return {&f9b_, Renk::P_R_SIPARIS, false};
    return {&f9_, ui::R("#5B6B82", "#8296AE"), false};  // "fiil"
  };
  auto sat = Widget::olustur(*y_, "frame", ic_, {{"-bg", Obj(navy2_)}});
  sat.pack({{"-fill", "x"}, {"-pady", o.kalem.empty() ? cift(1, 1) : cift(1, 5)}});
  etiket(sat, core::zaman_yaz(o.dt, "%H:%M"), f8_, gri2_, {{"-width", 5}, {"-anchor", "w"}})
      .pack({{"-side", "left"}, {"-anchor", "n"}, {"-pady", cift(2, 0)}});
  int ik_g = 0;
  const tk::Foto img = a_.ikon ? a_.ikon(o.ikon) : tk::Foto();
  if (!img.bos()) {
    auto l = Widget::olustur(*y_, "label", sat, {{"-bg", Obj(navy2_)}});
    l.ayarla("-image", img);
    l.pack({{"-side", "left"}, {"-anchor", "n"}, {"-padx", cift(4, 7)}, {"-pady", cift(1, 0)}});
    ik_g = img.genislik() + 11;
  }
  int kim_g = 0;
  if (!o.kim.empty()) {
    etiket(sat, o.kim, f8_, gri2_).pack({{"-side", "right"}, {"-anchor", "n"}, {"-padx", cift(6, 4)}, {"-pady", cift(2, 0)}});
    kim_g = olc.olc(o.kim, f8_) + 10 + fazla_;
  }
  auto govde = Widget::olustur(*y_, "frame", sat, {{"-bg", Obj(navy2_)}});
  govde.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});
  auto ust = Widget::olustur(*y_, "frame", govde, {{"-bg", Obj(navy2_)}});
  ust.pack({{"-fill", "x"}});
  const int bas_payi = gen_ - olc.olc("00:00", f8_) - fazla_ - 4 - ik_g - kim_g;
  int pay = bas_payi;
  for (const auto& [metin, t] : o.parca) {
    const TurBicimi b = tur(t);
    if (!b.esnek) pay -= olc.olc(metin, *b.yazi) + 4 + fazla_;
  }
  for (const auto& [metin, t] : o.parca) {
    const TurBicimi b = tur(t);
    std::string m = metin;
    if (b.esnek && gen_ > 0) m = olc.sigdir(m, *b.yazi, std::max(30, pay - fazla_));
    etiket(ust, m, *b.yazi, b.renk).pack({{"-side", "left"}, {"-padx", cift(0, 4)}});
  }
  const std::size_t gor = gorunen_kalem(o.kalem.size());
  const std::string kalem_rengi = ui::R("#5B6B82", "#AFC0D6");
  for (std::size_t i = 0; i < gor; ++i) {
    std::string ad = o.kalem[i].first, miktar = o.kalem[i].second;
    auto kf = Widget::olustur(*y_, "frame", govde, {{"-bg", Obj(navy2_)}});
    kf.pack({{"-fill", "x"}});
    if (core::rakam_mi(miktar)) miktar += " adet";
    const int m_g = miktar.empty() ? 0 : olc.olc(miktar, fk_) + 10 + fazla_;
    if (gen_ > 0) ad = olc.sigdir(ad, fk_, std::max(40, bas_payi - m_g - 14));
    etiket(kf, "•  " + ad, fk_, kalem_rengi).pack({{"-side", "left"}});
    if (!miktar.empty()) etiket(kf, miktar, fk_, kalem_rengi).pack({{"-side", "left"}, {"-padx", cift(8, 0)}});
  }
  if (gor < o.kalem.size())
    etiket(govde, "   +" + std::to_string(o.kalem.size() - gor) + " kalem daha", f8_, gri2_, {{"-anchor", "w"}})
        .pack({{"-fill", "x"}});
  if (!o.alt.empty()) etiket(govde, o.alt, f8_, gri2_, {{"-anchor", "w"}}).pack({{"-fill", "x"}});
}

}  // namespace morvadelin::home
