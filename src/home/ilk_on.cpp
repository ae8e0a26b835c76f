#include "home/ilk_on.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/metin.h"
#include "tk/sessiz.h"
#include "ui/tuval_yazisi.h"
#include "ui/tema.h"

namespace morvadelin::home {

namespace {

using tk::Obj;
using tk::Widget;
using Renk = ui::UygRenk;

using ui::cift;
using ui::yazi;

// Listenin ölçtüğü yazılar: sayı sütunu ve sığdırılan ad.
const ui::YaziTanimi SAYI_YAZISI{"Segoe UI", 9, {}};
const ui::YaziTanimi AD_YAZISI{"Segoe UI", 10, {"bold"}};

}  // namespace

bool yazi_degis(const tk::Widget& w, const tk::Secenekler& ayar) {
  if (ayar.empty() || !w.gecerli()) return false;
  try {
    tk::Secenekler farkli;
    for (const auto& [ad, deger] : ayar)
      if (w.al(ad).metin() != deger.metin()) farkli.emplace_back(ad, deger);
    if (farkli.empty()) return false;
    w.ayarla(farkli);
    return true;
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    // Öğe yok ya da seçeneği bilmiyor: o öğe olduğu gibi kalır.
    return false;
  }
}

// Kartın satırları ve altındaki "… N kayıt daha" tek tuvalde: on satırın her biri üç etiketli bir
// çerçeveyken iki kart 90 X penceresi tutuyordu.
struct IlkOnBolumu::Kart {
  std::string tur;
  Widget kart, ic, baslik, tuval;
  int gorunen = LIDER_SATIR;  // yerleşik satır sayısı: alçak pencerede baştakiler
  int kaydirma = 0;
  LiderListesi veri;
  int gen = 0;
  bool yazildi = false;
  // Son çizimin on satırının boyları (görünmeyenler de: sütunun satır boyu en uzun satırınki).
  std::vector<int> boylar;
  std::optional<std::string> cizim;  // son çizimin özeti: aynısı yeniden çizilmez
};

std::shared_ptr<IlkOnBolumu> IlkOnBolumu::kur(tk::Yorumlayici& y, const tk::Widget& parent,
                                              const std::vector<Tanim>& tanimlar, std::shared_ptr<YazimSayaci> sayac,
                                              std::function<void(const std::string&)> donem_secildi) {
  std::shared_ptr<IlkOnBolumu> b(new IlkOnBolumu(y, std::move(sayac)));
  b->ben_ = b;
  const std::string N = Renk::P_NAVY;
  auto bas = Widget::olustur(y, "frame", parent, {{"-bg", Obj(N)}, {"-height", ui::ol(26)}});
  bas.pack({{"-fill", "x"}, {"-pady", cift(0, 6)}});
  y.cagir({"pack", "propagate", bas.yol(), 0});
  auto seg = Widget::olustur(y, "frame", bas, {{"-bg", Obj(N)}});
  seg.pack({{"-side", "left"}, {"-anchor", "s"}});
  auto secildi = std::make_shared<std::function<void(const std::string&)>>(std::move(donem_secildi));
  for (size_t j = 0; j < LIDER_DONEMLER.size(); ++j) {
    const auto& d = LIDER_DONEMLER[j];
    auto dugme = Widget::olustur(y, "label", seg,
                                 {{"-text", Obj(d.yazi)},
                                  {"-cursor", "hand2"},
                                  {"-padx", ui::ol(9)},
                                  {"-pady", ui::ol(2)},
                                  {"-font", yazi(y, 9)},
                                  {"-highlightthickness", 1}});
    dugme.pack({{"-side", "left"}, {"-padx", cift(j == 0 ? 0 : ui::ol(4), 0)}});
    dugme.bagla("<Button-1>", [secildi, a = std::string(d.anahtar)] {
      if (*secildi) (*secildi)(a);
    });
    b->dugmeler_.emplace_back(std::string(d.anahtar), dugme);
  }
  for (size_t i = 0; i < tanimlar.size(); ++i) b->kart_kur(parent, tanimlar[i], i == 0);
  std::weak_ptr<IlkOnBolumu> zayif = b;
  parent.bagla("<Configure>", [zayif, bas, yol = parent.yol()](const tk::Olay& e) {
    auto bb = zayif.lock();
    if (bb && e.W == yol) bb->yerlestir(bas, e.height);
    return tk::Sonuc::Devam;
  });
  // Ölçü yazı tipleri şimdi açılır: listeler veriyle, girişte şifre denetiminden sonra gelir.
  (void)b->olcer_.olc("0", SAYI_YAZISI);
  (void)b->olcer_.olc("0", AD_YAZISI);
  return b;
}

void IlkOnBolumu::kart_kur(const tk::Widget& parent, const Tanim& t, bool ilk) {
  const std::string N2 = Renk::P_NAVY2;
  auto& y = y_;
  auto yeni = [&y](std::string_view sinif, const Widget& ust, const tk::Secenekler& s) {
    return Widget::olustur(y, sinif, ust, s);
  };
  auto kart = yeni("frame", parent,
                   {{"-bg", Obj(N2)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(Renk::P_KENAR)}});
  kart.pack({{"-fill", "both"}, {"-expand", 1}, {"-pady", cift(ilk ? 0 : ui::ol(12), 0)}});
  yeni("frame", kart, {{"-bg", Obj(t.renk)}, {"-height", 3}}).pack({{"-side", "top"}, {"-fill", "x"}});
  auto k = std::make_shared<Kart>();
  k->tur = t.tur;
  k->kart = kart;
  k->ic = yeni("frame", kart, {{"-bg", Obj(N2)}});
  k->ic.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", ui::ol(14)}, {"-pady", cift(ui::ol(8), ui::ol(8))}});
  k->baslik = yeni("label", k->ic,
                   {{"-text", Obj(t.baslik)},
                    {"-bg", Obj(N2)},
                    {"-fg", Obj(t.renk)},
                    {"-anchor", "w"},
                    {"-font", yazi(y, 9, {"bold"})}});
  k->baslik.pack({{"-fill", "x"}, {"-pady", cift(0, ui::ol(4))}});
  // Genişliği kartınki; boyu çizilen satırlarınki (yaz verir).
  k->tuval = yeni("canvas", k->ic,
                  {{"-bg", Obj(N2)}, {"-bd", 0}, {"-highlightthickness", 0}, {"-width", 0}, {"-height", 0}});
  k->tuval.pack({{"-fill", "x"}});
  // El imleci yalnızca "… N kayıt daha" yazısının üstünde (etiketken de öyleydi).
  k->tuval.komut("bind", {"devam", "<Enter>", Obj(k->tuval.yol() + " configure -cursor hand2")});
  k->tuval.komut("bind", {"devam", "<Leave>", Obj(k->tuval.yol() + " configure -cursor {}")});
  std::weak_ptr<IlkOnBolumu> bz = ben_;
  std::weak_ptr<Kart> kz = k;
  // Bağ tuvalin kendisinde: basışta "current" öğesi imlecin altındaki öğedir.
  k->tuval.bagla("<Button-1>", [bz, kz](const tk::Olay&) {
    auto kk = kz.lock();
    auto b = bz.lock();
    if (!kk || !b) return tk::Sonuc::Devam;
    bool devamda = false;
    tk::sessiz_gec([&] {
      for (const auto& e : kk->tuval.komut("gettags", {"current"}).metinler()) devamda = devamda || e == "devam";
    });
    const int m = static_cast<int>(kk->veri.size());
    if (!devamda || kk->gorunen >= m) return tk::Sonuc::Devam;
    // Sonraki sayfa; sondaysa başa döner.
    kk->kaydirma = kk->kaydirma + kk->gorunen < m ? std::min(kk->kaydirma + kk->gorunen, m - kk->gorunen) : 0;
    b->yaz(*kk);
    return tk::Sonuc::Kes;
  });
  // Kartın her öğesi tek bir bağ etiketiyle tekerleği alır.
  const std::string etiket = "LiderKarti" + kart.yol();
  for (const std::string& w : {kart.yol(), k->ic.yol(), k->baslik.yol(), k->tuval.yol()}) {
    auto etiketler = y.cagir({"bindtags", w}).ogeler();
    etiketler.insert(etiketler.begin(), Obj(etiket));
    y.cagir({"bindtags", w, Obj::liste(etiketler)});
  }
  const tk::BagId teker = y.bagla(etiket, "<MouseWheel>", [bz, kz](const tk::Olay& e) {
    auto kk = kz.lock();
    auto b = bz.lock();
    if (!kk || !b || e.delta == 0) return tk::Sonuc::Devam;
    const int ust = std::max(0, static_cast<int>(kk->veri.size()) - kk->gorunen);
    // Küçük adım da tekerleğin yönünde bir satır.
    int n = -e.delta / 120;
    if (n == 0) n = e.delta > 0 ? -1 : 1;
    const int yeni_yer = std::clamp(kk->kaydirma + n, 0, ust);
    if (yeni_yer == kk->kaydirma) return tk::Sonuc::Devam;
    kk->kaydirma = yeni_yer;
    b->yaz(*kk);
    return tk::Sonuc::Kes;
  });
  y.temizlikte(kart.yol(), [&y, teker] {
    // Yorumlayıcı silinirken bağ onunla gider.
    tk::sessiz_gec([&] {
      y.bag_sok(teker);
    });
  });
  k->ic.bagla("<Configure>", [bz, kz](const tk::Olay& e) {
    auto kk = kz.lock();
    auto b = bz.lock();
    if (kk && b && std::abs(e.width - kk->gen) > 2) {
      kk->gen = e.width;
      b->yaz(*kk);
    }
    return tk::Sonuc::Devam;
  });
  kartlar_.push_back(k);
}

// Alçak pencerede (1088 x 646) on satırlık iki kart sütuna sığmaz, ikincisi hiç görünmezdi: her
// kart sütunun taşıyabildiği kadar satırı gösterir, altında kaç kaydın daha olduğunu yazar.
void IlkOnBolumu::yerlestir(const tk::Widget& bas, int yukseklik) {
  // Sayfa yıkılırken gelen olay.
  tk::sessiz_gec([&] {
    if (kartlar_.empty()) return;
    const auto& kk = kartlar_;
    yer_bas_ = bas;
    yer_boy_ = yukseklik;
    // Satırın boyu en uzun satırınki: alt satıra kayan ad satırı uzatır, kartlar sütunu aşmasın.
    long long satir_boy = 1;
    for (const auto& k : kk)
      for (const int b : k->boylar) satir_boy = std::max<long long>(satir_boy, b);
    // Henüz çizilmemiş kart: boş satırın boyu adın yazı tipinden.
    if (kk.front()->boylar.empty())
      satir_boy = std::max<long long>(satir_boy, yazici_.satir(ui::yt("Segoe UI", 10, {"bold"})) + 2 * ui::ETIKET_PAYI);
    // Kartların satırsız boyu (şerit, başlık, iç boşluk, kenar) ve aralarındaki boşluk.
    long long sabit = bas.winfo_reqheight() + 6 + static_cast<long long>(kk.size() - 1) * ui::ol(12);
    for (const auto& k : kk) sabit += 2 + 3 + 2 * ui::ol(8) + k->baslik.winfo_reqheight() + ui::ol(4);
    const long long kart_sayisi = static_cast<long long>(kk.size());
    long long n = (yukseklik - sabit) / (satir_boy * kart_sayisi);
    // On satır sığmıyorsa "… N kayıt daha" satırına yer ayrılır (kaç kayıt olursa olsun: yazı
    // gelip gidince satırlar oynamasın).
    if (n < LIDER_SATIR)
      n = std::clamp<long long>((yukseklik - sabit - kart_sayisi * bos_satir_boyu()) / (satir_boy * kart_sayisi), 1,
                                LIDER_SATIR - 1);
    n = std::min<long long>(n, LIDER_SATIR);
    for (const auto& k : kk) {
      if (k->gorunen == n) continue;
      k->gorunen = static_cast<int>(n);
      yaz(*k);
    }
  });
}

// "… N kayıt daha" satırının boyu: sayı sütununun yazı tipinde tek satır.
int IlkOnBolumu::bos_satir_boyu() { return yazici_.satir(ui::yt("Segoe UI", 9)) + 2 * ui::ETIKET_PAYI; }

std::vector<std::string> IlkOnBolumu::turler() const {
  std::vector<std::string> t;
  for (const auto& k : kartlar_) t.push_back(k->tur);
  return t;
}

void IlkOnBolumu::boya(const std::string& donem) {
  for (const auto& [anahtar, b] : dugmeler_) {
    if (anahtar == donem)
      sayac_->degis(b, {{"-bg", Obj(Renk::P_NAVY2)},
                        {"-fg", Obj(Renk::P_BEYAZ)},
                        {"-highlightbackground", Obj(Renk::P_KENAR)},
                        {"-font", yazi(y_, 9, {"bold"})}});
    else
      sayac_->degis(b, {{"-bg", Obj(Renk::P_NAVY)},
                        {"-fg", Obj(Renk::P_GRI)},
                        {"-highlightbackground", Obj(Renk::P_NAVY)},
                        {"-font", yazi(y_, 9)}});
  }
}

void IlkOnBolumu::basa_don() {
  for (const auto& k : kartlar_) {
    if (k->kaydirma == 0) continue;
    k->kaydirma = 0;
    if (k->yazildi) yaz(*k);
  }
}

void IlkOnBolumu::goster(const std::string& tur, const LiderListesi& liste) {
  bool yazildi = false;
  for (const auto& k : kartlar_) {
    if (k->tur != tur || (liste == k->veri && k->yazildi)) continue;
    k->veri = liste;
    yaz(*k);
    yazildi = true;
  }
  // Satırların boyu değişmiş olabilir (sarılan ad): sığan satır sayısı yeniden hesaplanır.
  if (!yazildi || !yer_bas_) return;
  // Sayfa yıkılıyorsa yerleşim gerekmez.
  tk::sessiz_gec([&] {
    yer_bas_->after_idle([bz = ben_] {
      auto b = bz.lock();
      if (b && b->yer_bas_) b->yerlestir(*b->yer_bas_, b->yer_boy_);
    });
  });
}

void IlkOnBolumu::yaz(Kart& k) {
  k.yazildi = true;
  ++sayac_->kart_yazimi;
  const std::string birim = k.tur == "siparis" ? "sipariş" : "askı";
  const ui::YaziTanimi& sigdir = AD_YAZISI;
  const ui::YaziTanimi f9 = ui::yt("Segoe UI", 9), f10 = ui::yt("Segoe UI", 10), f10b = ui::yt("Segoe UI", 10, {"bold"});
  constexpr int P = ui::ETIKET_PAYI;
  int gen = k.gen;
  if (gen == 0) {
    try {
      gen = k.ic.winfo_width();
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      gen = 0;
    }
  }
  // Sıra sütunu üç rakam genişliğinde (etiketin -width 3'ü gibi).
  const int sira_gen = 3 * yazici_.olc(f9, "0") + 2 * P;
  int sayi_gen = 70;
  try {
    sayi_gen = olcer_.olc("999 " + birim, SAYI_YAZISI);
  } catch (...) {
    sayi_gen = 70;
  }
  const int ad_gen = lider_ad_genisligi(gen, sayi_gen, sira_gen);
  const int m = static_cast<int>(k.veri.size());
  k.kaydirma = std::clamp(k.kaydirma, 0, std::max(0, m - k.gorunen));
  // Hastanın adı 34 harfinde kesilir; dar kartta önce sayıların birimi düşer (kartın başlığı neyin
  // sayıldığını söyler), birimsiz de sığmayan ad sözcüklerinden alt satıra kayar.
  const bool hasta = k.tur == "aski";
  bool birimsiz = false;
  for (int i = 0; hasta && gen > 0 && i < LIDER_SATIR; ++i) {
    const size_t j = static_cast<size_t>(i + k.kaydirma);
    if (j < k.veri.size() && olcer_.olc(core::kisalt(k.veri[j].ad, 34), sigdir) > ad_gen) birimsiz = true;
  }
  int gen_ad = ad_gen;
  if (birimsiz) {
    int en_genis = 0;
    for (const auto& v : k.veri) en_genis = std::max(en_genis, olcer_.olc(std::to_string(v.sayi), SAYI_YAZISI));
    gen_ad = lider_ad_genisligi(gen, en_genis, sira_gen);
  }
  struct Satir {
    std::string sira, ad, sayi;
    bool bos = false;  // "Bu dönemde kayıt yok"
    int sar = 0;
  };
  std::vector<Satir> satirlar(LIDER_SATIR);
  for (int i = 0; i < LIDER_SATIR; ++i) {
    Satir& r = satirlar[static_cast<size_t>(i)];
    const size_t j = static_cast<size_t>(i + k.kaydirma);
    if (j < k.veri.size()) {
      const auto& v = k.veri[j];
      r.sira = std::to_string(j + 1) + ".";
      r.sayi = std::to_string(v.sayi) + (birimsiz ? "" : " " + birim);
      if (hasta) {
        r.ad = core::kisalt(v.ad, 34);
        // Henüz ölçülmemiş (ya da sözcük sığmayacak kadar dar) kartta sarılmaz, sığdırılır.
        if (gen > 0 && olcer_.olc(r.ad, sigdir) > gen_ad) {
          if (gen_ad >= 80)
            r.sar = gen_ad;
          else
            r.ad = olcer_.sigdir(r.ad, sigdir, gen_ad);
        }
      } else {
        r.ad = olcer_.sigdir(v.ad, sigdir, ad_gen);
      }
    } else if (i == 0) {
      r.ad = "Bu dönemde kayıt yok";
      r.bos = true;
    }
  }
  // Görünmeyen kayıtlar: altta kalanların sayısı, sona gelindiyse başa dönüş.
  std::string devam;
  if (k.gorunen < m) {
    const int alt = m - k.kaydirma - k.gorunen;
    devam = alt > 0 ? "… " + std::to_string(alt) + " kayıt daha" : "↑ Başa dön";
  }
  // Aynı görünüm yeniden çizilmez (yazılar, sarma, genişlik, görünen satır sayısı).
  std::string imza = std::to_string(gen) + '\x1f' + std::to_string(k.gorunen) + '\x1f' + devam;
  for (const auto& r : satirlar)
    imza += '\x1e' + r.sira + '\x1f' + r.ad + '\x1f' + r.sayi + '\x1f' + std::to_string(r.sar) + (r.bos ? "b" : "");
  if (k.cizim == imza) return;
  // Sayfa yıkılırken gelen çizim: tuval yoksa bir şey yapılmaz.
  tk::sessiz_gec([&] {
    const Widget& cv = k.tuval;
    cv.komut("delete", {"all"});
    const std::string gri = Renk::P_GRI, beyaz = Renk::P_BEYAZ;
    const int h9 = yazici_.satir(f9) + 2 * P;
    k.boylar.clear();
    int yy = 0;
    for (int i = 0; i < LIDER_SATIR; ++i) {
      const Satir& r = satirlar[static_cast<size_t>(i)];
      const bool gorunur = i < k.gorunen;
      // Adın boyu sarılınca Tk'nin kendi satır bölüşünden; satır en uzun hücresi kadar, hücreler dikeyde ortalı.
      const int ad_h = yazici_.yaz(cv, sira_gen, yy, r.ad, r.bos ? f10 : f10b, r.bos ? gri : beyaz, r.sar,
                                   Obj::liste({Obj("satir"), Obj("r" + std::to_string(i)), Obj("ad")}));
      const int h = std::max(ad_h, h9);
      if (h > ad_h) cv.komut("move", {Obj("r" + std::to_string(i)), 0, (h - ad_h) / 2});
      const int oy = yy + (h - h9) / 2;
      yazici_.yaz(cv, 0, oy, r.sira, f9, gri, 0, Obj::liste({Obj("satir"), Obj("r" + std::to_string(i)), Obj("sira")}));
      const int sayi_w = yazici_.olc(f9, r.sayi) + 2 * P;
      yazici_.yaz(cv, std::max(0, gen - sayi_w), oy, r.sayi, f9, gri, 0,
                  Obj::liste({Obj("satir"), Obj("r" + std::to_string(i)), Obj("sayi")}));
      k.boylar.push_back(h);
      if (gorunur)
        yy += h;
      else
        cv.komut("itemconfigure", {Obj("r" + std::to_string(i)), "-state", "hidden"});
    }
    // "… N kayıt daha" son görünen satırın hemen altında; on satır sığıyorsa yeri de yok.
    if (k.gorunen < LIDER_SATIR) {
      yazici_.yaz(cv, 0, yy, devam, f9, gri, 0, Obj("devam"));
      yy += h9;
    }
    if (cv.al("-height").tamsayi() != yy) cv.ayarla("-height", Obj(yy));
    ++sayac_->configure;
    k.cizim = std::move(imza);
  });
}

std::string IlkOnBolumu::tuval(const std::string& tur) const {
  for (const auto& k : kartlar_)
    if (k->tur == tur) return k->tuval.yol();
  return {};
}

}  // namespace morvadelin::home
