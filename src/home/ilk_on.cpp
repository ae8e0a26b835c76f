#include "home/ilk_on.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/metin.h"
#include "tk/sessiz.h"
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

struct IlkOnBolumu::Kart {
  std::string tur;
  Widget kart, ic, baslik;
  std::vector<std::array<Widget, 3>> satirlar;
  std::vector<Widget> satir_cerceveleri;
  int gorunen = LIDER_SATIR;  // yerleşik satır sayısı: alçak pencerede baştakiler
  // Alçak pencerede satırların altında "… N kayıt daha"; tık ve tekerlek görünenleri kaydırır.
  Widget devam;
  int kaydirma = 0;
  LiderListesi veri;
  int gen = 0;
  bool yazildi = false;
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
  for (int r = 0; r < LIDER_SATIR; ++r) {
    auto sat = yeni("frame", k->ic, {{"-bg", Obj(N2)}});
    sat.pack({{"-fill", "x"}});
    auto sira = yeni("label", sat,
                     {{"-text", ""},
                      {"-bg", Obj(N2)},
                      {"-fg", Obj(Renk::P_GRI)},
                      {"-width", 3},
                      {"-anchor", "w"},
                      {"-font", yazi(y, 9)}});
    sira.pack({{"-side", "left"}});
    auto sayi = yeni("label", sat,
                     {{"-text", ""}, {"-bg", Obj(N2)}, {"-fg", Obj(Renk::P_GRI)}, {"-anchor", "e"}, {"-font", yazi(y, 9)}});
    sayi.pack({{"-side", "right"}});
    auto ad = yeni("label", sat,
                   {{"-text", ""},
                    {"-bg", Obj(N2)},
                    {"-fg", Obj(Renk::P_BEYAZ)},
                    {"-anchor", "w"},
                    {"-font", yazi(y, 10, {"bold"})}});
    ad.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});
    k->satirlar.push_back({sira, ad, sayi});
    k->satir_cerceveleri.push_back(sat);
  }
  k->devam = yeni("label", k->ic,
                  {{"-text", ""},
                   {"-bg", Obj(N2)},
                   {"-fg", Obj(Renk::P_GRI)},
                   {"-anchor", "w"},
                   {"-cursor", "hand2"},
                   {"-font", yazi(y, 9)}});
  std::weak_ptr<IlkOnBolumu> bz = ben_;
  std::weak_ptr<Kart> kz = k;
  k->devam.bagla("<Button-1>", [bz, kz](const tk::Olay&) {
    auto kk = kz.lock();
    auto b = bz.lock();
    if (!kk || !b) return tk::Sonuc::Devam;
    const int m = static_cast<int>(kk->veri.size());
    if (kk->gorunen >= m) return tk::Sonuc::Devam;
    // Sonraki sayfa; sondaysa başa döner.
    kk->kaydirma = kk->kaydirma + kk->gorunen < m ? std::min(kk->kaydirma + kk->gorunen, m - kk->gorunen) : 0;
    b->yaz(*kk);
    return tk::Sonuc::Kes;
  });
  // Kartın her öğesi tek bir bağ etiketiyle tekerleği alır.
  const std::string etiket = "LiderKarti" + kart.yol();
  auto bag_etiketi_ekle = [&y, &etiket](const std::string& w) {
    auto etiketler = y.cagir({"bindtags", w}).ogeler();
    etiketler.insert(etiketler.begin(), Obj(etiket));
    y.cagir({"bindtags", w, Obj::liste(etiketler)});
  };
  for (const std::string& w : {kart.yol(), k->ic.yol(), k->baslik.yol(), k->devam.yol()}) bag_etiketi_ekle(w);
  for (size_t r = 0; r < k->satir_cerceveleri.size(); ++r) {
    bag_etiketi_ekle(k->satir_cerceveleri[r].yol());
    for (const auto& l : k->satirlar[r]) bag_etiketi_ekle(l.yol());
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
    if (kartlar_.empty() || kartlar_.front()->satir_cerceveleri.empty()) return;
    const auto& kk = kartlar_;
    yer_bas_ = bas;
    yer_boy_ = yukseklik;
    // Satırın boyu en uzun satırınki: alt satıra kayan ad satırı uzatır, kartlar sütunu aşmasın.
    long long satir_boy = 1;
    for (const auto& k : kk)
      for (const auto& sat : k->satir_cerceveleri) satir_boy = std::max<long long>(satir_boy, sat.winfo_reqheight());
    // Kartların satırsız boyu (şerit, başlık, iç boşluk, kenar) ve aralarındaki boşluk.
    long long sabit = bas.winfo_reqheight() + 6 + static_cast<long long>(kk.size() - 1) * ui::ol(12);
    for (const auto& k : kk) sabit += 2 + 3 + 2 * ui::ol(8) + k->baslik.winfo_reqheight() + ui::ol(4);
    const long long kart_sayisi = static_cast<long long>(kk.size());
    long long n = (yukseklik - sabit) / (satir_boy * kart_sayisi);
    // On satır sığmıyorsa "… N kayıt daha" satırına yer ayrılır (kaç kayıt olursa olsun: yazı
    // gelip gidince satırlar oynamasın).
    if (n < LIDER_SATIR)
      n = std::clamp<long long>(
          (yukseklik - sabit - kart_sayisi * kk.front()->devam.winfo_reqheight()) / (satir_boy * kart_sayisi), 1,
          LIDER_SATIR - 1);
    n = std::min<long long>(n, LIDER_SATIR);
    for (const auto& k : kk) {
      if (k->gorunen == n) continue;
      k->gorunen = static_cast<int>(n);
      // Yazı son satırın hemen altında: satırlar yerleşince en sona konur.
      k->devam.pack_forget();
      yaz(*k);
      for (size_t r = 0; r < k->satir_cerceveleri.size(); ++r) {
        const Widget& sat = k->satir_cerceveleri[r];
        if (static_cast<long long>(r) < n)
          sat.pack({{"-fill", "x"}});
        else
          sat.pack_forget();
      }
      if (n < LIDER_SATIR) k->devam.pack({{"-fill", "x"}});
    }
  });
}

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
  int gen = k.gen;
  if (gen == 0) {
    try {
      gen = k.ic.winfo_width();
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      gen = 0;
    }
  }
  int sayi_gen = 70, sira_gen = 24;
  try {
    sayi_gen = olcer_.olc("999 " + birim, SAYI_YAZISI);
    sira_gen = k.satirlar.at(0)[0].winfo_reqwidth();
  } catch (...) {
    sayi_gen = 70;
    sira_gen = 24;
  }
  const int ad_gen = lider_ad_genisligi(gen, sayi_gen, sira_gen);
  const int m = static_cast<int>(k.veri.size());
  k.kaydirma = std::clamp(k.kaydirma, 0, std::max(0, m - k.gorunen));
  // Hastanın adı 34 harfinde kesilir; dar kartta önce sayıların birimi düşer (kartın başlığı neyin
  // sayıldığını söyler), birimsiz de sığmayan ad sözcüklerinden alt satıra kayar.
  const bool hasta = k.tur == "aski";
  bool birimsiz = false;
  for (size_t i = 0; hasta && gen > 0 && i < k.satirlar.size(); ++i) {
    const size_t j = i + static_cast<size_t>(k.kaydirma);
    if (j < k.veri.size() && olcer_.olc(core::kisalt(k.veri[j].ad, 34), sigdir) > ad_gen) birimsiz = true;
  }
  int gen_ad = ad_gen;
  if (birimsiz) {
    int en_genis = 0;
    for (const auto& v : k.veri) en_genis = std::max(en_genis, olcer_.olc(std::to_string(v.sayi), SAYI_YAZISI));
    gen_ad = lider_ad_genisligi(gen, en_genis, sira_gen);
  }
  auto& s = *sayac_;
  for (size_t i = 0; i < k.satirlar.size(); ++i) {
    const auto& [sira, ad, sayi] = k.satirlar[i];
    const size_t j = i + static_cast<size_t>(k.kaydirma);
    if (j < k.veri.size()) {
      const auto& v = k.veri[j];
      s.degis(sira, {{"-text", Obj(std::to_string(j + 1) + ".")}});
      std::string sayi_yazisi = std::to_string(v.sayi) + (birimsiz ? "" : " " + birim);
      std::string ad_yazisi;
      int sar = 0;
      if (hasta) {
        ad_yazisi = core::kisalt(v.ad, 34);
        // Henüz ölçülmemiş (ya da sözcük sığmayacak kadar dar) kartta sarılmaz, sığdırılır.
        if (gen > 0 && olcer_.olc(ad_yazisi, sigdir) > gen_ad) {
          if (gen_ad >= 80)
            sar = gen_ad;
          else
            ad_yazisi = olcer_.sigdir(ad_yazisi, sigdir, gen_ad);
        }
      } else {
        ad_yazisi = olcer_.sigdir(v.ad, sigdir, ad_gen);
      }
      s.degis(ad, {{"-text", Obj(ad_yazisi)},
                   {"-wraplength", Obj(sar)},
                   {"-justify", "left"},
                   {"-fg", Obj(Renk::P_BEYAZ)},
                   {"-font", yazi(y_, 10, {"bold"})}});
      s.degis(sayi, {{"-text", Obj(sayi_yazisi)}});
    } else if (i == 0) {
      s.degis(sira, {{"-text", ""}});
      s.degis(ad, {{"-text", "Bu dönemde kayıt yok"}, {"-wraplength", 0}, {"-fg", Obj(Renk::P_GRI)}, {"-font", yazi(y_, 10)}});
      s.degis(sayi, {{"-text", ""}});
    } else {
      s.degis(sira, {{"-text", ""}});
      s.degis(ad, {{"-text", ""}, {"-wraplength", 0}});
      s.degis(sayi, {{"-text", ""}});
    }
  }
  // Görünmeyen kayıtlar: altta kalanların sayısı, sona gelindiyse başa dönüş.
  std::string devam;
  if (k.gorunen < m) {
    const int alt = m - k.kaydirma - k.gorunen;
    devam = alt > 0 ? "… " + std::to_string(alt) + " kayıt daha" : "↑ Başa dön";
  }
  s.degis(k.devam, {{"-text", Obj(devam)}});
}

}  // namespace morvadelin::home
