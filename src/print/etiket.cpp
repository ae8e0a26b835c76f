#include "print/etiket.h"

#include <algorithm>

#include "core/metin.h"
#include "core/sayi.h"
#include "print/cizim.h"
#include "print/olculer.h"
#include "print/qr.h"

namespace morvadelin::print {

namespace {

int taban(int a, int b) { return static_cast<int>(core::taban_bol(std::int64_t{a}, std::int64_t{b})); }

}  // namespace

GriGorsel etiket_ciz(const FisVerisi& a) {
  constexpr int W = 60 * ET_PX, H = 40 * ET_PX, KEN = ET_KEN, ic_gen = W - 2 * KEN;
  const std::vector<Font> F_ISIM = {FB(42), FB(36), FB(30), FB(25)};
  const std::vector<Font> F_YER = {FB(48), FB(38), FB(28), FB(22)};
  const std::vector<Font> F_TUTAR = {FB(32), FB(26)};
  const std::vector<Font> F_NOT = {FB(24), FB(19)};
  const Font F_ODEME = FB(21), F_ALT = FN(17), F_ROZET = FB(18);

  Tuval d(W, H);
  Cizim c(d, ETIKET_CIZIMI);
  int y = KEN - 6;

  if (const std::string notu = et_buyuk(core::kirp(a.not_)); !notu.empty()) {
    // Bant 19'a inen notta da 24'ün boyunu korur.
    const int h = c.yuk(*F_NOT.front()) + 4;
    d.dikdortgen(0, 0, W, h, 0);
    c.yaz(KEN, 1, notu, F_NOT, ic_gen, 255);
    y = h + 8;
  }

  const std::string yer = core::kirp(a.yer);
  int kutu_g = 0, kutu_h = 0;
  if (!yer.empty()) {
    Font fy = F_YER.back();
    for (const auto& f : F_YER)
      if (c.gen(yer, *f) <= 150) {
        fy = f;
        break;
      }
    const int g = c.gen(yer, *fy);
    kutu_g = std::min(g + 24, 168);
    kutu_h = c.yuk(*fy) + 4;
    const int kx = W - KEN - kutu_g;
    d.dikdortgen(kx, y, W - KEN, y + kutu_h, 0);
    d.yazi(kx + taban(kutu_g - g, 2), y + 2, yer, *fy, 255);
    kutu_g += 12;
  }

  const int isim_h = c.yaz(KEN, y + 2, et_buyuk(a.baslik), F_ISIM, ic_gen - kutu_g, 0).first;
  y += std::max(isim_h, yer.empty() ? 0 : kutu_h + 4);

  if (a.soguk) {
    const int rh = c.rozet(KEN, y - 2, "SOĞUK ZİNCİR", *F_ROZET).second;
    y += rh - 2;
  }

  y += 4;
  d.yatay_cizgi(KEN, W - KEN, y, 3, 0);
  y += 7;

  const int alt_h = c.yuk(*F_TUTAR.front()) + c.yuk(*F_ALT) + 8;
  const int orta_ust = y, orta_alt = H - alt_h - 6, M = orta_alt - orta_ust;

  int qr_x = W, qr_y = orta_alt;
  if (const std::string qr = core::kirp(a.qr); !qr.empty()) {
    const GriGorsel kod = qr_gorsel(qr);
    const int n = kod.genislik();
    const int kat = std::max(1, taban(std::min(M, 132), n));
    qr_x = W - KEN - n * kat;
    qr_y = orta_alt - n * kat;
    d.yapistir(en_yakin_olcekle(kod, n * kat, n * kat), qr_x, qr_y);
  }

  // Kademe: önce adlar sayılarla yan yana sığmalı; ikinci geçişte yalnızca satır sayısı.
  const auto& kalemler = a.kalemler;
  const int adet = static_cast<int>(kalemler.size());
  int punto = 20, satir_h = 24, satir_sayisi = std::max(1, taban(M, 24));
  bool secildi = false;
  for (bool kirpmaya_izin : {false, true}) {
    for (const auto& k : ET_KADEME) {
      const int sayi = std::max(1, taban(M, k.satir_h));
      if (adet > std::min(k.en_cok, sayi)) continue;
      if (!kirpmaya_izin) {
        const int ad_gen = ic_gen - (c.gen("99/99", *FB(k.punto)) + 10);
        if (c.genis_ad_var(kalemler, k.punto, ad_gen)) continue;
      }
      punto = k.punto;
      satir_h = k.satir_h;
      satir_sayisi = sayi;
      secildi = true;
      break;
    }
    if (secildi) break;
  }

  const Font f_adet = FB(punto), f_recete = FN(std::max(12, static_cast<int>(punto * 0.78))), f_ilac = FN(punto);
  const int tasan = adet - satir_sayisi;
  const int gosterilecek = tasan > 0 ? satir_sayisi - 1 : adet;
  const bool uzaktan = a.uzaktan;
  const int adet_g = c.gen("99", *f_adet) + (uzaktan ? 0 : c.gen("/99", *f_recete)) + 12;
  int yy = orta_ust;
  for (int i = 0; i < gosterilecek; ++i) {
    const Kalem& k = kalemler[static_cast<size_t>(i)];
    // QR'ın yanına inen satır ondan 12 piksel önce biter.
    const int sag = yy + satir_h > qr_y ? qr_x - 12 : W - KEN;
    if (uzaktan) {
      const std::int64_t n = k.recete != 0 ? k.recete : k.torba;
      d.yazi(KEN, yy, n != 0 ? std::to_string(n) : "-", *f_adet, 0);
    } else {
      const std::string bas = k.torba != 0 ? std::to_string(k.torba) : "-";
      d.yazi(KEN, yy, bas, *f_adet, 0);
      if (k.recete != 0)
        d.yazi(KEN + c.gen(bas, *f_adet) + 1, yy + taban(satir_h - c.gen("X", *f_recete), 6),
               "/" + std::to_string(k.recete), *f_recete, 0);
    }
    d.yazi(KEN + adet_g, yy, c.kisalt(et_buyuk(k.ad), *f_ilac, sag - KEN - adet_g), *f_ilac, 0);
    yy += satir_h;
  }
  if (tasan > 0) d.yazi(KEN, yy, "+" + std::to_string(tasan + 1) + " kalem daha", *f_adet, 0);

  const int ay = H - alt_h;
  d.yatay_cizgi(KEN, W - KEN, ay - 4, 1, 0);

  const std::string tutar = core::kirp(a.tutar);
  const std::string odeme = et_buyuk(core::kirp(a.odeme));
  int tx = KEN;
  if (!tutar.empty()) {
    const Font ft = c.yaz(KEN, ay, tutar, F_TUTAR, ic_gen / 2, 0).second;
    tx += c.gen(tutar, *ft) + 12;
  }
  if (!odeme.empty()) c.rozet(tx, ay + 5, odeme, *F_ODEME);

  const std::string alt = core::kirp(!a.etiket_alt.empty() ? a.etiket_alt : a.alt);
  c.yaz(KEN, H - c.yuk(*F_ALT) - 2, alt, {F_ALT}, ic_gen, 0);
  return std::move(d.gorsel());
}

}  // namespace morvadelin::print
