#include "print/yerlesim.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <map>

#include "core/metin.h"
#include "core/sayi.h"
#include "data/baglanti.h"
#include "print/cizim.h"
#include "print/olculer.h"

namespace morvadelin::print {

namespace {

bool basilabilir_mi(char32_t c) {
  if (c == U' ') return true;
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR:
      return false;
    default:
      return true;
  }
}

// Yerlerin etiketleri türüne göre, sıralarıyla. Sorgu hatası o türden yer yok demektir.
std::vector<std::string> yerler(const char* tur) {
  data::Baglanti con = data::db_baglan();
  std::vector<std::string> r;
  try {
    for (const auto& s : con.calistir("SELECT etiket, tur FROM aski_yerleri WHERE tur=? ORDER BY sira, id", {tur}))
      r.push_back(s[0].metin());
  } catch (const std::exception&) {
    r.clear();
  }
  return r;
}

std::string simdi_metni() { return core::zaman_yaz(core::Zaman::simdi(), core::ZAMAN_EKRAN); }

int taban(int a, int b) { return static_cast<int>(core::taban_bol(std::int64_t{a}, std::int64_t{b})); }

}  // namespace

std::string aski_satir_metni(std::string_view yer, std::string_view bekleme, std::string_view hasta) {
  if (!bekleme.empty() || !hasta.empty())
    return std::string(yer) + " - " + std::string(bekleme) + " - " + std::string(hasta);
  return std::string(yer) + " -";
}

std::string temiz_ad(std::optional<std::string_view> ad) {
  if (!ad) return {};
  std::u32string u = core::utf32(*ad);
  for (char32_t& c : u)
    if (!basilabilir_mi(c)) c = U' ';
  std::string r;
  for (const auto& p : core::bosluklara_bol(core::utf8(u))) {
    if (!r.empty()) r += ' ';
    r += p;
  }
  return r;
}

std::pair<std::string, std::int64_t> bekleme(std::optional<std::string_view> koyma_zamani, const core::Zaman& liste) {
  const auto z = core::zaman_coz(koyma_zamani);
  if (!z) return {"?", -1};
  const auto fark = (liste.an() - z->an()).count();
  const std::int64_t gun = core::taban_bol(static_cast<std::int64_t>(fark), std::int64_t{86400});
  return {std::to_string(gun) + " g", gun};
}

std::vector<YerlesimSatiri> yer_satirlari(const std::vector<std::string>& disler,
                                          const std::vector<std::string>& ozeller,
                                          const std::vector<YerlesimPoseti>& posetler, const core::Zaman& liste) {
  struct Poset {
    std::string bekleme, hasta;
    std::int64_t gun;
  };
  std::map<std::string, std::vector<Poset>> yer_map;
  for (const auto& p : posetler) {
    auto [bek, gun] = bekleme(p.koyma_zamani.metin_ya(), liste);
    const std::string hasta = temiz_ad(p.hasta_adi.metin_ya());
    // Etiketler saklandığı gibi karşılaştırılır: kırpılmaz, harf büyüklüğü katlanmaz.
    for (const data::Deger* yer : {&p.aski_yeri, &p.aski_yeri_soguk}) {
      if (yer->bos() || yer->metin().empty()) continue;
      yer_map[yer->metin()].push_back({bek, hasta, gun});
    }
  }
  std::vector<YerlesimSatiri> r;
  for (const auto& e : disler) {
    auto it = yer_map.find(e);
    if (it == yer_map.end()) {
      r.push_back({e, "", "", -1});
      continue;
    }
    for (const auto& p : it->second) r.push_back({e, p.bekleme, p.hasta, p.gun});
  }
  for (const auto& e : ozeller)
    if (auto it = yer_map.find(e); it != yer_map.end())
      for (const auto& p : it->second) r.push_back({e, p.bekleme, p.hasta, p.gun});
  return r;
}

std::vector<YerlesimSatiri> aski_liste_yer_satirlari() {
  std::vector<YerlesimPoseti> posetler;
  {
    data::Baglanti con = data::db_baglan();
    try {
      for (const auto& s : con.calistir(
               "SELECT hasta_adi, koyma_zamani, aski_yeri, aski_yeri_soguk FROM askiler WHERE durum='askida'"))
        posetler.push_back({s[0], s[1], s[2], s[3]});
    } catch (const std::exception&) {
      // Okunamayan poşetler yok sayılır: askılar boş listelenir.
      posetler.clear();
    }
  }
  const core::Zaman liste = core::Zaman::simdi();
  const auto disler = yerler("dis");
  const auto ozeller = yerler("ozel");
  return yer_satirlari(disler, ozeller, posetler, liste);
}

int dolu_sayisi(const std::vector<YerlesimSatiri>& satirlar) {
  return static_cast<int>(std::count_if(satirlar.begin(), satirlar.end(),
                                        [](const YerlesimSatiri& s) { return !s.bekleme.empty() || !s.hasta.empty(); }));
}

std::vector<GriGorsel> aski_liste_a4_sayfalar(const std::vector<YerlesimSatiri>& satirlar, std::string_view baslik) {
  constexpr int W = A4_W, H = A4_H, KEN = A4_KEN, SUT = 3, SUT_W = (W - 2 * KEN) / SUT, IC = 12;
  constexpr int metin_w = SUT_W - 2 * IC, SATIR_Y = 50, BAS_H = 116, ust_y = KEN + BAS_H, FONT_PX = 37;
  constexpr int satir_kap = std::max(1, (H - KEN - ust_y) / SATIR_Y), sayfa_kap = satir_kap * SUT;
  const int n = static_cast<int>(satirlar.size());
  const int toplam = std::max(1, (n + sayfa_kap - 1) / sayfa_kap);
  const Font f_bas = FB(44), f_alt = FN(24), f_sat = FN(FONT_PX);
  const int dolu = dolu_sayisi(satirlar);
  const std::string bl = baslik.empty() ? "ASKI YERLESIM" : "ASKI YERLESIM — " + std::string(baslik);

  std::vector<GriGorsel> sayfalar;
  for (int sno = 0; sno < toplam; ++sno) {
    Tuval d(W, H);
    Cizim c(d, {9, 0, 0});
    d.yazi(taban(W - c.gen(bl, *f_bas), 2), KEN, bl, *f_bas, 0);
    const std::string alt = simdi_metni() + "   •   " + std::to_string(dolu) + " dolu / " + std::to_string(n) +
                            " yer   •   Sayfa " + std::to_string(sno + 1) + "/" + std::to_string(toplam);
    d.yazi(taban(W - c.gen(alt, *f_alt), 2), KEN + 54, alt, *f_alt, 0);
    d.yatay_cizgi(KEN, W - KEN, ust_y - 14, 3, 0);
    const int bas = sno * sayfa_kap, son = std::min(n, (sno + 1) * sayfa_kap);
    for (int i = 0; i < son - bas; ++i) {
      const YerlesimSatiri& s = satirlar[static_cast<size_t>(bas + i)];
      // Satırlar önce birinci sütunda aşağı iner, sonra ikinciye geçer.
      const int sut = i / satir_kap, sat = i % satir_kap;
      const int col_x = KEN + sut * SUT_W, x0 = col_x + IC, y0 = ust_y + sat * SATIR_Y;
      const std::string metin = c.kisalt(aski_satir_metni(s.yer_etiket, s.bekleme, s.hasta), *f_sat, metin_w);
      if (s.gun >= TERS_GUN) {
        d.dikdortgen(col_x + 2, y0 - 6, col_x + SUT_W - 10, y0 + FONT_PX + 6, 0);
        d.yazi(x0, y0, metin, *f_sat, 255);
      } else {
        d.yazi(x0, y0, metin, *f_sat, 0);
      }
    }
    sayfalar.push_back(std::move(d.gorsel()));
  }
  return sayfalar;
}

GriGorsel aski_liste_80mm_gorsel(const std::vector<YerlesimSatiri>& satirlar, std::string_view baslik) {
  (void)baslik;  // fişte başlık hep aynı
  constexpr int W = FIS_W, KEN = FIS_KEN, SATIR_Y = 34, FONT_PX = 24, metin_w = W - 2 * KEN;
  const int n = static_cast<int>(satirlar.size());
  const Font f_bas = FB(28), f_alt = FN(18), f_sat = FN(24);
  // Tuval bütün satırları tutacak boyda bir kez ayrılır, sonda kesilir.
  Tuval d(W, 2 * KEN + 130 + SATIR_Y * n);
  Cizim c(d, {8, 0, 0});
  const std::string bas = "ASKI YERLESIM";
  d.yazi(taban(W - c.gen(bas, *f_bas), 2), KEN, bas, *f_bas, 0);
  const std::string tarih = simdi_metni();
  d.yazi(taban(W - c.gen(tarih, *f_alt), 2), KEN + 40, tarih, *f_alt, 0);
  d.yatay_cizgi(KEN, W - KEN, KEN + 68, 2, 0);
  int y = KEN + 78;
  for (const auto& s : satirlar) {
    const std::string metin = c.kisalt(aski_satir_metni(s.yer_etiket, s.bekleme, s.hasta), *f_sat, metin_w);
    if (s.gun >= TERS_GUN) {
      d.dikdortgen(KEN - 4, y - 4, W - KEN + 4, y + FONT_PX + 4, 0);
      d.yazi(KEN, y, metin, *f_sat, 255);
    } else {
      d.yazi(KEN, y, metin, *f_sat, 0);
    }
    y += SATIR_Y;
  }
  return kirp(d.gorsel(), W, std::min(d.yukseklik(), y + KEN));
}

}  // namespace morvadelin::print
