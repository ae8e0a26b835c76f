#include "tasks/duzenleyici_kurallari.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "core/json_yaz.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "data/gorev_kurali.h"

namespace morvadelin::tasks {

namespace {

using namespace std::chrono;

bool ascii_rakam(char c) { return c >= '0' && c <= '9'; }

// Ayraçla bölünmüş, her parçası verilen hane sınırında yalnız ASCII rakamlardan oluşan metin.
std::optional<std::vector<int>> parcali_sayi(std::string_view s, char ayrac, const std::vector<std::pair<int, int>>& haneler) {
  std::vector<int> r;
  std::size_t i = 0;
  for (std::size_t p = 0; p < haneler.size(); ++p) {
    if (p > 0) {
      if (i >= s.size() || s[i] != ayrac) return std::nullopt;
      ++i;
    }
    const std::size_t bas = i;
    while (i < s.size() && ascii_rakam(s[i])) ++i;
    const int n = static_cast<int>(i - bas);
    if (n < haneler[p].first || n > haneler[p].second) return std::nullopt;
    int v = 0;
    for (std::size_t k = bas; k < i; ++k) v = v * 10 + (s[k] - '0');
    r.push_back(v);
  }
  if (i != s.size()) return std::nullopt;
  return r;
}

std::optional<std::pair<int, int>> saat_oku_kati(std::string_view metin) {
  const std::string s = core::kirp(metin);
  const auto p = parcali_sayi(s, ':', {{1, 2}, {1, 2}});
  if (!p || (*p)[0] > 23 || (*p)[1] > 59) return std::nullopt;
  return std::pair{(*p)[0], (*p)[1]};
}

}  // namespace

std::vector<std::array<int, 7>> ay_izgarasi(int yil, int ay) {
  const year_month ym{year{yil}, month{static_cast<unsigned>(ay)}};
  const sys_days ilk{ym / day{1}};
  const int son = static_cast<int>(static_cast<unsigned>((ym / last).day()));
  const int bas_sutun = data::haftanin_gunu(year_month_day{ilk});
  std::vector<std::array<int, 7>> r;
  std::array<int, 7> hafta{};
  int sutun = bas_sutun;
  for (int g = 1; g <= son; ++g) {
    hafta[static_cast<std::size_t>(sutun)] = g;
    if (++sutun == 7) {
      r.push_back(hafta);
      hafta = {};
      sutun = 0;
    }
  }
  if (sutun != 0) r.push_back(hafta);
  return r;
}

std::pair<int, int> ay_kaydir(int yil, int ay, int delta) {
  ay += delta;
  if (ay < 1) {
    ay = 12;
    --yil;
  } else if (ay > 12) {
    ay = 1;
    ++yil;
  }
  return {yil, ay};
}

std::optional<year_month_day> tarih_oku_kati(std::string_view metin) {
  const std::string s = core::kirp(metin);
  const auto p = parcali_sayi(s, '/', {{1, 2}, {1, 2}, {4, 4}});
  if (!p) return std::nullopt;
  const year_month_day t{year{(*p)[2]}, month{static_cast<unsigned>((*p)[1])}, day{static_cast<unsigned>((*p)[0])}};
  if (!t.ok()) return std::nullopt;
  return t;
}

std::string takvim_metni(int gun, int ay, int yil) {
  char t[32];
  std::snprintf(t, sizeof t, "%02d/%02d/%d", gun, ay, yil);
  return t;
}

std::vector<std::string> saat_listesi(int bas, int son, int adim) {
  std::vector<std::string> r;
  if (adim <= 0) return r;
  for (int dk = bas * 60; dk <= son * 60; dk += adim) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d:%02d", dk / 60, dk % 60);
    r.emplace_back(t);
  }
  return r;
}

std::optional<int> saat_sirasi(std::string_view simdiki, const std::vector<std::string>& liste) {
  const auto sa = core::tamsayi_oku(core::dilim(simdiki, 0, 2));
  const auto dk = core::tamsayi_oku(core::dilim(simdiki, 3, 5));
  if (!sa || !dk) return std::nullopt;
  const std::int64_t hedef = *sa * 60 + *dk;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const int v = std::stoi(liste[i].substr(0, 2)) * 60 + std::stoi(liste[i].substr(3, 2));
    if (v == hedef) return static_cast<int>(i);
  }
  return std::nullopt;
}

double saat_kaydirma_kesri(int sira, int adet) {
  return static_cast<double>(std::max(0, sira - 3)) / static_cast<double>(std::max(1, adet));
}

int tekerlek_birimi(int delta) { return -delta / 120; }

std::pair<int, int> kutu_yeri(int alan_x, int alan_y, int alan_h, int w, int h, const std::array<int, 4>& c) {
  const auto [sol, ust, sag, alt] = c;
  int x = alan_x;
  int y = alan_y + alan_h + 2;
  if (y + h > alt) y = std::max(ust, alan_y - h - 2);
  x = std::max(sol, std::min(x, sag - w));
  return {x, y};
}

bool disarida_mi(int x, int y, int w, int h) { return !(0 <= x && x < w && 0 <= y && y < h); }

std::optional<std::string> hatirlatma_oku(std::string_view tarih, std::string_view saat) {
  const auto t = tarih_oku_kati(tarih);
  const auto s = saat_oku_kati(saat);
  if (!t || !s) return std::nullopt;
  const core::Zaman z{static_cast<int>(t->year()), static_cast<int>(static_cast<unsigned>(t->month())),
                      static_cast<int>(static_cast<unsigned>(t->day())), s->first, s->second, 0};
  return core::zaman_yaz(z, core::ZAMAN_DB);
}

core::Zaman hizli_hedef(const core::Zaman& simdi, int gun, std::optional<int> saat, std::optional<int> dakika) {
  core::Zaman z = core::Zaman::an_dan(simdi.an() + days{gun});
  if (dakika) {
    z = core::Zaman::an_dan(simdi.an() + minutes{*dakika});
  } else if (saat) {
    z.saat = *saat;
    z.dakika = 0;
  }
  z.saniye = 0;
  return z;
}

std::optional<std::string> gorev_saati_oku(std::string_view metin) {
  const auto parcalar = core::bol(core::kirp(metin), ":");
  if (parcalar.size() != 2) return std::nullopt;
  const auto sa = core::tamsayi_oku(parcalar[0]);
  const auto dk = core::tamsayi_oku(parcalar[1]);
  if (!sa || !dk || *sa < 0 || *sa > 23 || *dk < 0 || *dk > 59) return std::nullopt;
  char t[16];
  std::snprintf(t, sizeof t, "%02d:%02d", static_cast<int>(*sa), static_cast<int>(*dk));
  return t;
}

std::int64_t tam_ya_bir(std::string_view metin) { return core::tamsayi_oku(metin).value_or(1); }

std::string gunler_json(const std::vector<std::string>& gunler) {
  nlohmann::ordered_json d = nlohmann::ordered_json::array();
  for (const auto& g : gunler) d.push_back(g);
  return core::json_yaz(d);
}

std::vector<std::string> personel_listesi(const std::vector<core::Kullanici>& kullanicilar) {
  std::vector<std::string> r;
  std::set<std::string> gorulen;
  for (const auto& k : kullanicilar) {
    const std::string ad = !k.ad.empty() ? k.ad : k.kullanici;
    if (ad.empty()) continue;
    if (!gorulen.insert(core::norm(ad)).second) continue;
    r.push_back(ad);
  }
  return r;
}

GorevDenetimi gorev_formu_denetle(const GorevFormu& f) {
  GorevDenetimi d;
  const std::string baslik = core::kirp(f.baslik);
  if (baslik.empty()) {
    d.hata = FormHatasi{"Eksik", "Görev başlığı gerekli."};
    return d;
  }
  const auto saat = gorev_saati_oku(f.saat);
  if (!saat) {
    d.hata = FormHatasi{"Hata", "Saat HH:MM formatında olmalı."};
    return d;
  }
  data::Deger gunler, ay_gunu, ay, yil_gun, tarih;
  if (f.tekrar == "haftalik") {
    if (f.secili_gunler.empty()) {
      d.hata = FormHatasi{"Eksik", "En az bir gün seçin."};
      return d;
    }
    gunler = gunler_json(f.secili_gunler);
  } else if (f.tekrar == "aylik") {
    ay_gunu = tam_ya_bir(f.ay_gunu);
  } else if (f.tekrar == "yillik") {
    ay = tam_ya_bir(f.yil_ay);
    yil_gun = tam_ya_bir(f.yil_gun);
  } else if (f.tekrar == "bir_seferlik") {
    const std::string t = core::kirp(f.tarih);
    if (t.empty()) {
      d.hata = FormHatasi{"Eksik", "Tarih giriniz."};
      return d;
    }
    const std::string db = core::tarih_dbye(t);
    if (db.empty()) {
      d.hata = FormHatasi{"Hatalı", "Tarihi GG/AA/YYYY biçiminde giriniz."};
      return d;
    }
    tarih = db;
  }
  const std::string aciklama = core::kirp(f.aciklama);
  d.degerler.sirali = {baslik,
                       aciklama.empty() ? data::Deger() : data::Deger(aciklama),
                       f.personel,
                       f.tekrar,
                       gunler,
                       ay_gunu,
                       ay,
                       yil_gun,
                       tarih,
                       *saat,
                       f.aktif ? 1 : 0};
  return d;
}

}  // namespace morvadelin::tasks
