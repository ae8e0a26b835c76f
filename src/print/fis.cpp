#include "print/fis.h"

#include <algorithm>

#include "core/metin.h"
#include "core/sayi.h"
#include "print/cizim.h"
#include "print/olculer.h"
#include "print/qr.h"

namespace morvadelin::print {

namespace {

// Listede genişliği sınırı aşmayan ilk yazı tipi; hiçbiri değilse sonuncusu.
Font sigan(const Cizim& c, std::string_view t, const std::vector<Font>& liste, int sinir) {
  for (const auto& f : liste)
    if (c.gen(t, *f) <= sinir) return f;
  return liste.back();
}

int yarim(int v) { return static_cast<int>(core::taban_bol(std::int64_t{v}, std::int64_t{2})); }

std::string sayi_ya_cizgi(std::int64_t n) { return n == 0 ? "-" : std::to_string(n); }

}  // namespace

GriGorsel fis_ciz_80mm(const FisVerisi& a) {
  constexpr int W = FIS_W, KEN = FIS_KEN, ic = W - 2 * KEN, sag = W - KEN, SUT_R = 60;
  const Font F_NOT = FB(24), F_ODEME = FB(21), F_SERIT = FB(20), F_BASLIK = FB(16), F_ALT = FN(17), F_ECZ = FB(20);
  const std::vector<Font> F_YER = {FB(34), FB(28), FB(23), FB(19)};
  const std::vector<Font> F_ISIM = {FB(38), FB(32), FB(27), FB(22)};
  const std::vector<Font> F_TUTAR = {FB(36), FB(30), FB(25)};

  // Tuval içerik kadar uzar: sabit bir boyun altına düşen satır kaybolmasın.
  Tuval d(W, 2400, true);
  Cizim c(d, FIS_CIZIMI);
  int y = KEN;
  const bool uzaktan = a.uzaktan;
  const int SUT_A = uzaktan ? 0 : 48;

  if (const std::string notu = et_buyuk(core::kirp(a.not_)); !notu.empty()) {
    const auto satirlar = c.sar(notu, *F_NOT, ic - 16);
    const int adim = c.yuk(*F_NOT) + 1;
    const int h = 8 + static_cast<int>(satirlar.size()) * adim + 8;
    d.dikdortgen(0, y - 6, W, y - 6 + h, 0);
    for (size_t i = 0; i < satirlar.size(); ++i) c.orta(satirlar[i], *F_NOT, y + 2 + static_cast<int>(i) * adim, 255);
    y = y - 6 + h + 8;
  }

  const std::string yer = core::kirp(a.yer);
  int kutu_g = 0, kutu_h = 0;
  if (!yer.empty()) {
    const Font fy = sigan(c, yer, F_YER, 190);
    const int g = c.gen(yer, *fy);
    kutu_g = std::min(g + 20, 210);
    const int kx = W - KEN - kutu_g;
    kutu_h = c.yuk(*fy) + 4;
    d.dikdortgen(kx, y, sag, y + kutu_h, 0);
    d.yazi(kx + yarim(kutu_g - g), y + 2, yer, *fy, 255);
    kutu_g += 10;
  }

  const std::string isim = et_buyuk(a.baslik);
  const int isim_sinir = ic - kutu_g;
  const Font f_isim = sigan(c, isim, F_ISIM, isim_sinir);
  d.yazi(KEN, y, c.kisalt(isim, *f_isim, isim_sinir), *f_isim, 0);
  y += std::max(c.yuk(*f_isim), yer.empty() ? 0 : kutu_h + 4) + 2;
  d.yatay_cizgi(KEN, sag, y, 3, 0);
  y += 8;

  const std::string tutar = core::kirp(a.tutar);
  const std::string odeme = et_buyuk(core::kirp(a.odeme));
  const int od_gen = odeme.empty() ? 0 : c.gen(odeme, *F_ODEME) + 16;
  int tx = KEN, satir_h = 0;
  if (!tutar.empty()) {
    const Font ft = sigan(c, tutar, F_TUTAR, ic - od_gen - 12);
    d.yazi(KEN, y, tutar, *ft, 0);
    tx = KEN + c.gen(tutar, *ft) + 12;
    satir_h = c.yuk(*ft);
  }
  if (!odeme.empty()) {
    const int h = c.rozet(std::min(tx, W - KEN - od_gen), y + std::max(0, yarim(satir_h - c.yuk(*F_ODEME))), odeme,
                          *F_ODEME)
                      .second;
    satir_h = std::max(satir_h, h);
  }
  if (!tutar.empty() || !odeme.empty()) {
    y += satir_h + 6;
    d.yatay_cizgi(KEN, sag, y, 2, 0);
    y += 8;
  }

  if (const std::string serit = et_buyuk(core::kirp(a.serit)); !serit.empty()) {
    const int h = c.yuk(*F_SERIT) + 6;
    d.dikdortgen(0, y, W, y + h, 0);
    c.orta(serit, *F_SERIT, y + 3, 255);
    y += h + 8;
  }

  d.yazi(KEN, y, "İLAÇ", *F_BASLIK, 0);
  d.yazi(sag - SUT_A - c.gen("REÇETE", *F_BASLIK), y, "REÇETE", *F_BASLIK, 0);
  if (!uzaktan) d.yazi(sag - c.gen("ASKI", *F_BASLIK), y, "ASKI", *F_BASLIK, 0);
  y += c.yuk(*F_BASLIK) + 3;
  d.yatay_cizgi(KEN, sag, y, 2, 0);
  y += 6;

  // Bütün adların sığdığı ilk boy; hiçbirinde sığmıyorsa en küçüğü ve uzun ad kısaltılır.
  const int ad_gen = ic - SUT_R - SUT_A - 12;
  int punto = FIS_ILAC_PUNTO[2];
  for (int p : FIS_ILAC_PUNTO)
    if (!c.genis_ad_var(a.kalemler, p, ad_gen)) {
      punto = p;
      break;
    }
  const Font f_ilac = FN(punto), f_adet = FB(punto);
  for (const auto& k : a.kalemler) {
    d.yazi(KEN, y, c.kisalt(et_buyuk(k.ad), *f_ilac, ad_gen), *f_ilac, 0);
    const std::string r = sayi_ya_cizgi(k.recete);
    d.yazi(sag - SUT_A - c.gen(r, *f_adet), y, r, *f_adet, 0);
    if (!uzaktan) {
      const std::string t = sayi_ya_cizgi(k.torba);
      d.yazi(sag - c.gen(t, *f_adet), y, t, *f_adet, 0);
    }
    y += FIS_SATIR;
  }
  y += 2;
  d.yatay_cizgi(KEN, sag, y, 2, 0);
  y += 8;

  int qr_g = 0;
  if (const std::string qr = core::kirp(a.qr); !qr.empty()) {
    const GriGorsel kod = qr_gorsel(qr);
    const int s = kod.genislik();
    const int kat = std::max(1, FIS_QR / s);
    qr_g = s * kat;
    d.yapistir(en_yakin_olcekle(kod, qr_g, qr_g), W - KEN - qr_g, y);
  }
  const int bilgi_gen = qr_g ? ic - (qr_g + 12) : ic;
  int by = y + 2;
  for (const std::string* t : {&a.alt, &a.alt2}) {
    if (t->empty()) continue;
    d.yazi(KEN, by, c.kisalt(*t, *F_ALT, bilgi_gen), *F_ALT, 0);
    by += c.yuk(*F_ALT) + 3;
  }
  y = std::max(by, y + qr_g) + 8;

  y += c.orta("Acil Şifalar Dileriz  ♥  " + et_buyuk(a.eczane), *F_ECZ, y);
  y += KEN;
  return kirp(d.gorsel(), W, std::max(y, FIS_H));
}

}  // namespace morvadelin::print
