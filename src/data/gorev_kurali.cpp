#include "data/gorev_kurali.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "data/sema_bilgisi.h"

namespace morvadelin::data {

namespace {

const Deger* alan(const GorevKaydi& g, const std::string& ad) {
  auto it = g.find(ad);
  return it == g.end() ? nullptr : &it->second;
}

std::string gun_anahtari(std::chrono::year_month_day g) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d-%02u-%02u", static_cast<int>(g.year()), static_cast<unsigned>(g.month()),
                static_cast<unsigned>(g.day()));
  return t;
}

}  // namespace

GorevKaydi gorev_kaydi(const Satir& satir) {
  GorevKaydi g;
  for (std::size_t i = 0; i < GOREV_KOLONLARI.size() && i < satir.size(); ++i)
    g.emplace(std::string(GOREV_KOLONLARI[i]), satir[i]);
  return g;
}

int haftanin_gunu(std::chrono::year_month_day gun) {
  return static_cast<int>(std::chrono::weekday(std::chrono::sys_days(gun)).iso_encoding()) - 1;
}

std::optional<std::int64_t> tam_deger(const Deger* d) {
  if (!d || d->tur() != Deger::Tur::Tam) return std::nullopt;
  return d->tam();
}

std::optional<std::vector<std::string>> gun_listesi(const Deger* gunler) {
  std::string metin = "[]";
  if (gunler && !gunler->bos()) {
    if (gunler->tur() != Deger::Tur::Metin) return std::nullopt;
    if (!gunler->metin().empty()) metin = gunler->metin();
  }
  const auto j = nlohmann::json::parse(metin, nullptr, false);
  if (j.is_discarded() || !j.is_array()) return std::nullopt;
  std::vector<std::string> r;
  for (const auto& o : j) {
    if (!o.is_string()) return std::nullopt;
    r.push_back(o.get<std::string>());
  }
  return r;
}

bool gorev_bugun_var_mi(const GorevKaydi& g, std::chrono::year_month_day gun) {
  if (!gun.ok()) return false;
  const Deger* tekrar_d = alan(g, "tekrar");
  const std::string tekrar = tekrar_d ? gorev_tekrari(*tekrar_d) : "gunluk";
  if (tekrar == "gunluk") return true;
  if (tekrar == "bir_seferlik") {
    const Deger* t = alan(g, "tarih");
    return t && t->tur() == Deger::Tur::Metin && t->metin() == gun_anahtari(gun);
  }
  if (tekrar == "haftalik") {
    const auto liste = gun_listesi(alan(g, "gunler"));
    if (!liste) return false;
    const std::string_view ad = TR_GUNLER[static_cast<std::size_t>(haftanin_gunu(gun))];
    for (const auto& o : *liste)
      if (o == ad) return true;
    return false;
  }
  const auto gun_no = static_cast<std::int64_t>(static_cast<unsigned>(gun.day()));
  const auto ay_no = static_cast<std::int64_t>(static_cast<unsigned>(gun.month()));
  if (tekrar == "aylik") return tam_deger(alan(g, "ay_gunu")) == gun_no;
  if (tekrar == "yillik") return tam_deger(alan(g, "ay")) == ay_no && tam_deger(alan(g, "yil_gun")) == gun_no;
  return false;
}

}  // namespace morvadelin::data
