#include "backup/durum.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "core/gunluk.h"
#include "core/json_yaz.h"
#include "core/kalici_dosya.h"
#include "core/metin.h"
#include "core/yollar.h"

namespace morvadelin::backup {

namespace fs = std::filesystem;

namespace {

// Yalnızca "YYYY-AA-GG" ve geçerli bir gün.
std::optional<std::chrono::sys_days> iso_gun(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  int parca[3] = {0, 0, 0};
  const std::size_t bas[3] = {0, 5, 8}, uzun[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < uzun[i]; ++j) {
      const char c = s[bas[i] + j];
      if (c < '0' || c > '9') return std::nullopt;
      parca[i] = parca[i] * 10 + (c - '0');
    }
  }
  const std::chrono::year_month_day g{std::chrono::year(parca[0]), std::chrono::month(parca[1]),
                                      std::chrono::day(parca[2])};
  if (!g.ok()) return std::nullopt;
  return std::chrono::sys_days(g);
}

std::string bugun(const core::Zaman& z) { return core::zaman_yaz(z, "%Y-%m-%d"); }

}  // namespace

fs::path oto_yedek_durum_yolu() { return core::yollar().VD / OTO_YEDEK_DURUM; }

std::string durum_metni(const Durum& d, std::string_view anahtar) {
  const auto it = d.find(anahtar);
  if (it == d.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return core::json_yaz(*it);
}

Durum oto_yedek_durum() {
  std::ifstream f(oto_yedek_durum_yolu(), std::ios::binary);
  if (!f) return Durum::object();
  std::ostringstream s;
  s << f.rdbuf();
  auto d = core::json_oku(s.str());
  if (!d || !d->is_object()) return Durum::object();
  return std::move(*d);
}

void oto_yedek_durum_yaz(const Durum& d) {
  const fs::path yol = oto_yedek_durum_yolu();
  try {
    // Kesinti yarım dosya bırakmasın: okunamayan durum dosyası son yedeğin saatini unutturur.
    core::kalici_yaz(yol, core::json_yaz(d));
  } catch (const std::exception& e) {
    core::gunluk_yaz("oto_yedek", "Durum dosyası yazılamadı", e);
  }
}

bool oto_yedek_bugun_alindi() {
  const Durum d = oto_yedek_durum();
  const auto it = d.find("son_gun");
  return it != d.end() && it->is_string() && it->get<std::string>() == bugun(core::Zaman::simdi());
}

std::string oto_yedek_ozet() { return oto_yedek_ozet(oto_yedek_durum(), core::Zaman::simdi(), core::yollar().AG_UZERINDE); }

std::string oto_yedek_ozet(const Durum& d, const core::Zaman& simdi, bool ag_uzerinde) {
  const std::string gun = durum_metni(d, "son_gun");
  const std::string saat = durum_metni(d, "son_saat");
  if (gun.empty())
    return ag_uzerinde ? "veritabanının durduğu bilgisayarda alınır" : "henüz alınmadı (açılıştan ~10 dk sonra alınır)";
  std::string s;
  if (gun == bugun(simdi)) {
    s = "bugün " + saat;
  } else if (auto g = iso_gun(gun)) {
    const std::chrono::year_month_day t(*g);
    core::Zaman z;
    z.yil = static_cast<int>(t.year());
    z.ay = static_cast<int>(static_cast<unsigned>(t.month()));
    z.gun = static_cast<int>(static_cast<unsigned>(t.day()));
    s = core::zaman_yaz(z, "%d.%m.%Y") + " " + saat;
  } else {
    s = gun + " " + saat;
  }
  return s + (durum_metni(d, "son_tam") == gun ? " ✓" : " (bazı hedeflere yazılamadı)");
}

std::optional<Gecikme> oto_yedek_gecikme(const Durum& d, const core::Zaman& simdi) {
  std::string baz = durum_metni(d, "son_tam");
  if (baz.empty()) baz = durum_metni(d, "ilk");
  const auto g = iso_gun(baz);
  if (!g) return std::nullopt;
  const auto bu_gun = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(simdi.an().time_since_epoch()));
  const int gecen = static_cast<int>((bu_gun - *g).count());
  if (gecen < OTO_YEDEK_UYARI_GUN || durum_metni(d, "uyari_gun") == bugun(simdi)) return std::nullopt;
  const std::string hata = durum_metni(d, "hata");
  return Gecikme{gecen, core::dilim(hata.substr(0, hata.find(';')), 0, 120)};
}

void son_yedek_isaretle(const std::string& damga) {
  try {
    core::kalici_yaz(core::yollar().VD / SON_YEDEK_ISARETI, damga);
  } catch (...) {
    // İşaret yalnızca sürüm sekmesinde gösterilir: yazılamaması yedeği başarısız kılmaz.
  }
}

}  // namespace morvadelin::backup
