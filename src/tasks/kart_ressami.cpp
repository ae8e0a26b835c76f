#include "tasks/kart_ressami.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ui/tema.h"

namespace morvadelin::tasks {

using tk::Obj;
using ui::T;

namespace {

// Görev tablosunun sütunları: başlık, ölçeklenmeden önceki en küçük en, esneme ağırlığı.
struct Sutun {
  const char* baslik;
  int en;
  int agirlik;
};
constexpr Sutun GS[] = {{"", 34, 0},         {"SAAT", 70, 0},     {"GÖREV", 200, 1},
                        {"TEKRAR", 150, 0},  {"PERSONEL", 170, 0}, {"DURUM", 96, 0}};

// Gövde yazısı alt satırın üstündeki yeri aşarsa etiket gibi kesilir: taşan satırların üstü kartın
// zeminiyle örtülür, alt satırın yazıları ("alt") örtünün üstüne alınır.
void tasani_ort(const tk::Widget& cv, int alt, int en, int boy, const std::string& zemin) {
  const auto b = cv.komut("bbox", {"govde"}).ogeler();
  if (b.size() != 4 || b[3].tamsayi() <= alt) return;
  cv.komut("create", {"rectangle", 1, alt, en - 1, boy - 1, "-fill", Obj(zemin), "-outline", ""});
  if (!cv.komut("find", {"withtag", "alt"}).metinler().empty()) cv.komut("raise", {"alt"});
}

// Tuval genişledikçe artan yer "GÖREV" sütununa (x[2]..x[3]) gider: "sag" etiketli üç sütun sağ
// kenarla kayar; tuval en küçük eninden dar olunca yerlerinde kalır.
void sag_sutunlari_kaydir(const tk::Widget& k, const int (&x)[7]) {
  auto sag_x = std::make_shared<int>(x[3]);
  const int sag_en = x[6] - x[3], en_az = x[3];
  k.bagla("<Configure>", tk::OlayGeri([k, sag_x, sag_en, en_az](const tk::Olay& e) {
            const int yeni = std::max(en_az, e.width - 1 - sag_en);
            if (yeni != *sag_x) k.komut("move", {"sag", yeni - *sag_x, 0});
            *sag_x = yeni;
            return tk::Sonuc::Devam;
          }));
}

}  // namespace

// Kartlar tek bir tuvaldir: eskiden çerçeve ve etiketlerdi, öğeler aynı yerlerine çizilir. Kenar
// tuvalin vurgu halkasıdır (seçimde 2 piksel, kartın boyu aynı kalır).
tk::Widget KartRessami::govde(const tk::Widget& parent, const std::string& zemin, const std::string& kenar, int en,
                               int boy) {
  return tk::Widget::olustur(parent.y(), "canvas", parent,
                             {{"-bg", Obj(zemin)},
                              {"-bd", 0},
                              {"-highlightthickness", 1},
                              {"-highlightbackground", Obj(kenar)},
                              {"-highlightcolor", Obj(kenar)},
                              {"-width", (en ? en : KART_EN) - 2},
                              {"-height", boy - 2}});
}

tk::Widget KartRessami::not_karti(const tk::Widget& parent, const Kayit& n, YerelAn simdi) {
  const auto* renkler = ui::UygRenk::NOT_RENKLERI;
  const std::string anahtar = kolon_metni(n, "renk");
  const ui::NotRenk* r = renkler ? ui::not_rengi(*renkler, anahtar.empty() ? "sari" : anahtar) : nullptr;
  if (!r && renkler) r = ui::not_rengi(*renkler, "sari");
  const ui::NotRenk renk = r ? *r : ui::NotRenk{"#FBF1D0", "#C9A227", "#A66A00"};
  auto k = govde(parent, renk.zemin, renk.kenar, NOT_EN, NOT_BOY);
  if (!yazi_) yazi_.emplace(k.y());
  ui::TuvalYazisi& yz = *yazi_;
  constexpr int P = ui::ETIKET_PAYI;
  const ui::YaziTanimi f10 = T::f(10), f12b = T::f(12, true), f7b = T::f(7, true), f8b = T::f(8, true), f8 = T::f(8),
                       f9 = T::f(9);
  const int sol = 1 + 12, sag = NOT_EN - 1 - 12;
  // Üst satır: iğne ve başlık solda, hatırlatma çipi sağda; hepsi satırın ortasında.
  const bool sabit = dogru_mu(kolon(n, "sabit"));
  const std::string hz = kolon_metni(n, "hatirlat_zaman");
  const int ust = 1 + 8;
  const int igne_h = yz.satir(f10) + 2 * P, baslik_h = yz.satir(f12b) + 2 * P, cip_h = yz.satir(f7b) + 2 * P + 2 + 2;
  const int ust_h = std::max({sabit ? igne_h : 0, baslik_h, hz.empty() ? 0 : cip_h});
  int x = sol;
  if (sabit) {
    yz.yaz(k, x, ust + (ust_h - igne_h) / 2, "📌", f10, renk.yazi);
    x += yz.olc(f10, "📌") + 2 * P;
  }
  yz.yaz(k, x, ust + (ust_h - baslik_h) / 2, not_baslik_yazisi(n), f12b, renk.yazi);
  if (!hz.empty()) {
    const auto z = not_zamani_coz(hz);
    const bool gecti = z && ani(*z) < simdi;
    const std::string cip_bg = T::PANEL;
    const std::string yazi = not_hatirlatma_yazisi(hz);
    const int cw = yz.olc(f7b, yazi) + 2 * P + 8 + 2;
    const int cx = sag - cw, cy = ust + (ust_h - cip_h) / 2;
    yz.kutu(k, cx, cy, cx + cw - 1, cy + cip_h - 1, cip_bg, gecti ? T::TEHLIKE : renk.kenar);
    yz.yaz(k, cx + 1 + 4, cy + 1 + 1, yazi, f7b, gecti ? T::TEHLIKE : T::YAZI2);
  }
  // Alt satır alta yaslanır; gövde aradaki yeri doldurur.
  const int alt_h = std::max(yz.satir(f8b), yz.satir(f8)) + 2 * P;
  const int alt = NOT_BOY - 1 - 7 - alt_h;
  yz.yaz(k, sol, alt + (alt_h - yz.satir(f8b) - 2 * P) / 2, not_olusturan_yazisi(n), f8b, renk.yazi, 0, Obj("alt"));
  if (const auto t = not_tarih_yazisi(n))
    yz.yaz(k, sag - yz.olc(f8, *t) - 2 * P, alt + (alt_h - yz.satir(f8) - 2 * P) / 2, *t, f8, renk.yazi, 0, Obj("alt"));
  yz.yaz(k, sol, ust + ust_h + 6, not_govde_yazisi(n), f9, renk.yazi, NOT_EN - 26, Obj("govde"));
  tasani_ort(k, alt, NOT_EN, NOT_BOY, renk.zemin);
  return k;
}

// Başlık da tek tuvaldir: eskiden ızgaralı bir çerçevede altı etiketti. Sütunlar ızgaranınki gibi:
// her biri en küçük eninde, artan yer "GÖREV" sütununun (sağdaki sütunlar sağ kenarla kayar).
tk::Widget KartRessami::gorev_basligi(const tk::Widget& parent) {
  auto& y = parent.y();
  const std::string& kuyu = r_.kuyu;
  if (!yazi_) yazi_.emplace(y);
  ui::TuvalYazisi& yz = *yazi_;
  const ui::YaziTanimi f8b = T::f(8, true);
  constexpr int P = ui::ETIKET_PAYI, PADX = 4, UST = 4, ALT = 2;
  int x[7] = {1};
  for (int i = 0; i < 6; ++i) x[i + 1] = x[i] + std::max(ui::ol(GS[i].en), yz.olc(f8b, GS[i].baslik) + 2 * P + 2 * PADX);
  const int boy = UST + yz.satir(f8b) + 2 * P + ALT;
  auto k = tk::Widget::olustur(y, "canvas", parent,
                               {{"-bg", Obj(kuyu)},
                                {"-bd", 0},
                                {"-highlightthickness", 1},
                                {"-highlightbackground", Obj(kuyu)},
                                {"-highlightcolor", Obj(kuyu)},
                                {"-width", x[6] - 1},
                                {"-height", boy}});
  for (int i = 0; i < 6; ++i)
    yz.yaz(k, x[i] + PADX, 1 + UST, GS[i].baslik, f8b, T::YAZI2, 0, Obj(i >= 3 ? "sag" : "sol"));
  sag_sutunlari_kaydir(k, x);
  return k;
}

// Görev satırı da tek tuvaldir: eskiden sütunları ızgaralı bir çerçeve, düğme ve etiketlerdi. Sütunlar
// aynı kurala uyar: her sütun en az kendi genişliğinde ya da içeriği kadar, artan yer "GÖREV"
// sütununun; hücrenin içeriği dikeyde ortalı. Tamamlama düğmesi bir yazı öğesidir ("dugme").
tk::Widget KartRessami::gorev_satiri(const tk::Widget& parent, const Kayit& g, bool yapildi, bool bugun_var,
                                     std::function<void()> tamamla) {
  auto& y = parent.y();
  const bool aktif = dogru_mu(kolon(g, "aktif"));
  const bool soluk = yapildi || !aktif;
  const std::string soluk_zemin = ui::T::SOLUK_KART;
  const std::string kenar = yapildi ? T::BASARI : aktif ? r_.kenar : T::KENAR;
  const std::string zemin = aktif ? T::PANEL : soluk_zemin;
  if (!yazi_) yazi_.emplace(y);
  ui::TuvalYazisi& yz = *yazi_;
  constexpr int P = ui::ETIKET_PAYI;
  const ui::YaziTanimi f14 = T::f(14), f14b = T::f(14, true), f9 = T::f(9), f9b = T::f(9, true);
  // Bugün yapılmış görevin başlığı üstü çizili.
  const ui::YaziTanimi baslik_yazi{T::aile(), ui::po(11), yapildi ? std::vector<std::string>{"bold", "overstrike"}
                                                                  : std::vector<std::string>{"bold"}};
  // Düğmenin boyu, aynı seçenekli bir Tk düğmesinin istediği: bir kez ölçülür.
  if (!dugme_boyu_) {
    auto b = tk::Widget::olustur(y, "button", parent,
                                 {{"-text", "○"}, {"-font", T::f(14).tcl(y)}, {"-relief", "flat"}, {"-bd", 0},
                                  {"-highlightthickness", 0}, {"-padx", 0}, {"-width", 2}});
    dugme_boyu_ = std::pair(b.winfo_reqwidth(), b.winfo_reqheight());
    b.destroy();
  }
  const auto [bw, bh] = *dugme_boyu_;
  const std::string amber = ui::T::GOREV_AMBER;
  const GorevDurumu d = gorev_durumu(yapildi, aktif, bugun_var);
  const std::string d_renk = d == GorevDurumu::Yapildi ? T::BASARI : d == GorevDurumu::Bekliyor ? amber : T::YAZI2;
  const std::string saat = gorev_saat_yazisi(g), baslik = gorev_baslik_yazisi(g);
  const auto aciklama = gorev_aciklama_yazisi(g);
  const std::string sagdakiler[3] = {gorev_tekrar_yazisi(gorev_etiket(g)), gorev_personel_yazisi(g),
                                     std::string(gorev_durum_yazisi(d))};
  const std::string sag_renk[3] = {amber, T::YAZI2, d_renk};
  // Hücrelerin istediği genişlik (yan boşluklar dahil) ve yükseklik (dikey boşluklar dahil).
  const int orta_h = yz.satir(baslik_yazi) + 2 * P + (aciklama ? yz.satir(f9) + 2 * P : 0);
  int gen[6] = {bw + 8, yz.olc(f14b, saat) + 2 * P + 8,
                std::max(yz.olc(baslik_yazi, baslik), aciklama ? yz.olc(f9, *aciklama) : 0) + 2 * P + 8, 0, 0, 0};
  for (int i = 0; i < 3; ++i) gen[3 + i] = yz.olc(f9b, sagdakiler[i]) + 2 * P + 8;
  const int boy = std::max({bh + 8, yz.satir(f14b) + 2 * P, orta_h + 14, yz.satir(f9b) + 2 * P});
  int x[7] = {1};
  for (int i = 0; i < 6; ++i) x[i + 1] = x[i] + std::max(ui::ol(GS[i].en), gen[i]);
  auto k = tk::Widget::olustur(y, "canvas", parent,
                               {{"-bg", Obj(zemin)},
                                {"-bd", 0},
                                {"-highlightthickness", 1},
                                {"-highlightbackground", Obj(kenar)},
                                {"-highlightcolor", Obj(kenar)},
                                {"-width", x[6] - 1},
                                {"-height", boy}});
  auto orta = [&](int h, int pady) { return 1 + pady + (boy - 2 * pady - h) / 2; };
  const int by = orta(bh, 4);
  k.komut("create", {"text", x[0] + 4 + (bw - yz.olc(f14, yapildi ? "●" : "○")) / 2, by + (bh - yz.satir(f14)) / 2,
                     "-text", yapildi ? "●" : "○", "-font", yz.font(f14), "-fill", Obj(yapildi ? T::BASARI : T::YAZI2),
                     "-anchor", "nw", "-tags", "dugme"});
  yz.yaz(k, x[1] + 4, orta(yz.satir(f14b) + 2 * P, 0), saat, f14b, soluk ? T::YAZI2 : T::YAZI);
  const int oy = orta(orta_h, 7);
  const int bas_h = yz.yaz(k, x[2] + 4, oy, baslik, baslik_yazi, soluk ? T::YAZI2 : T::YAZI);
  if (aciklama) yz.yaz(k, x[2] + 4, oy + bas_h, *aciklama, f9, T::YAZI2);
  for (int i = 0; i < 3; ++i)
    yz.yaz(k, x[3 + i] + 4, orta(yz.satir(f9b) + 2 * P, 0), sagdakiler[i], f9b, sag_renk[i], 0, Obj("sag"));
  // Satır genişledikçe artan yer "GÖREV" sütununa gider: sağdaki sütunlar sağ kenarla kayar.
  sag_sutunlari_kaydir(k, x);
  // Düğmeye basılıp bırakılınca, imleç hâlâ üstündeyse çalışır (Tk düğmesi gibi). Bağ tuvalin
  // kendisinde, öğede değil: öğe bağı tuvale kendi bağ tablosunu (~16 KB) kurdurur, her görev
  // satırında bir tane. Basışta tuvalin "current" öğesi basılan öğedir.
  auto basildi = std::make_shared<bool>(false);
  k.bagla("<ButtonPress-1>", tk::OlayGeri([k, basildi](const tk::Olay&) {
            const auto etiketler = k.komut("gettags", {"current"}).metinler();
            *basildi = std::find(etiketler.begin(), etiketler.end(), "dugme") != etiketler.end();
            return tk::Sonuc::Devam;
          }));
  k.bagla("<ButtonRelease-1>", tk::OlayGeri([tamamla = std::move(tamamla), k, basildi](const tk::Olay& e) {
            if (!std::exchange(*basildi, false)) return tk::Sonuc::Devam;
            const auto ustteki = k.komut("find", {"overlapping", e.x, e.y, e.x, e.y}).metinler();
            const auto dugme = k.komut("find", {"withtag", "dugme"}).metinler();
            if (tamamla && !dugme.empty() && std::find(ustteki.begin(), ustteki.end(), dugme.front()) != ustteki.end())
              tamamla();
            return tk::Sonuc::Devam;
          }));
  return k;
}

tk::Widget KartRessami::cop_karti(const tk::Widget& parent, const CopKaydi& c) {
  const std::string zemin = T::T_ALT;
  const std::string kenar = T::KENAR;
  auto k = govde(parent, zemin, kenar);
  if (!yazi_) yazi_.emplace(k.y());
  ui::TuvalYazisi& yz = *yazi_;
  constexpr int P = ui::ETIKET_PAYI;
  const ui::YaziTanimi f7b = T::f(7, true), f7 = T::f(7), f9 = T::f(9), f9b = T::f(9, true), f8 = T::f(8);
  const int sol = 1 + 10, sag = KART_EN - 1 - 10;
  // Üst satır: tür rozeti (kenarlı, içinde 6/1 boşluklu etiket) solda, çöp işareti sağda.
  const int ust = 1 + 6;
  const std::string tur = c.tur == "not" ? "NOT" : "GÖREV";
  const int rw = yz.olc(f7b, tur) + 2 * P + 12 + 2, rh = yz.satir(f7b) + 2 * P + 2 + 2;
  const int cop_h = yz.satir(f9) + 2 * P;
  const int ust_h = std::max(rh, cop_h);
  const int ry = ust + (ust_h - rh) / 2;
  yz.kutu(k, sol, ry, sol + rw - 1, ry + rh - 1, T::GRI, r_.kenar);
  yz.yaz(k, sol + 1 + 6, ry + 1 + 1, tur, f7b, T::YAZI2);
  // Renkli emoji yazı rengine bakmaz; tek renkli yedek yazı tipine düşen işaret koyu zeminde kaybolmasın.
  yz.yaz(k, sag - yz.olc(f9, "🗑") - 2 * P, ust + (ust_h - cop_h) / 2, "🗑", f9, T::YAZI2);
  int yy = ust + ust_h + 4;
  yy += yz.yaz(k, sol, yy, cop_baslik_yazisi(c), f9b, T::YAZI);
  const int alt_h = std::max(yz.satir(f7b), yz.satir(f7)) + 2 * P;
  const int alt = KART_BOY - 1 - 6 - alt_h;
  yz.yaz(k, sol, alt + (alt_h - yz.satir(f7b) - 2 * P) / 2, cop_silen_yazisi(c), f7b, T::YAZI2, 0, Obj("alt"));
  if (const auto z = cop_zaman_yazisi(c))
    yz.yaz(k, sag - yz.olc(f7, *z) - 2 * P, alt + (alt_h - yz.satir(f7) - 2 * P) / 2, *z, f7, T::YAZI2, 0, Obj("alt"));
  yz.yaz(k, sol, yy, cop_onizleme_yazisi(c), f8, T::YAZI2, KART_EN - 22, Obj("govde"));
  tasani_ort(k, alt, KART_EN, KART_BOY, zemin);
  return k;
}

}  // namespace morvadelin::tasks
