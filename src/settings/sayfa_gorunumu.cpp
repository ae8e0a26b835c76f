/*
 * Works out what the settings page shows from the stored settings, along with small decisions that
 * need no window. The functions keep no state and take everything as arguments. Those reading a
 * setting treat a missing key as normal and return a default or an empty value, and dogru_mu
 * decides what counts as true.
 */
#include "settings/sayfa_gorunumu.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>

#include "core/metin.h"
#include "settings/kurallar.h"

namespace morvadelin::settings {

std::optional<std::size_t> kurulacak_sekme(std::string_view ad) {
  // Kabuk askı yerlerini anahtarıyla ister (menüden, askı penceresinden).
  if (ad == "aski_yerleri") ad = "Askı Yerleri";
  const auto it = std::find(SEKME_ADLARI.begin(), SEKME_ADLARI.end(), ad);
  if (it == SEKME_ADLARI.end()) return std::nullopt;
  // This is a count, not an index: "Yazıcı" sits at index 4, so 5 tabs must be built.
  return static_cast<std::size_t>(it - SEKME_ADLARI.begin()) + 1;
}

std::string alan_metni(const core::Sozluk& ayarlar, const std::string& anahtar, std::string_view varsayilan) {
  const auto it = ayarlar.find(anahtar);
  if (it == ayarlar.end()) return std::string(varsayilan);
  // A stored null also becomes empty text here, but the string "0" is kept because non-empty text
  // is true.
  if (!dogru_mu(*it)) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

std::string ayar_metni(const core::Sozluk& ayarlar, const std::string& anahtar, std::string_view varsayilan) {
  const auto it = ayarlar.find(anahtar);
  if (it == ayarlar.end()) return std::string(varsayilan);
  return it->is_string() ? it->get<std::string>() : it->dump();
}

bool isaret_ayari(const core::Sozluk& ayarlar, const std::string& anahtar, bool varsayilan) {
  const auto it = ayarlar.find(anahtar);
  return it == ayarlar.end() ? varsayilan : dogru_mu(*it);
}

std::string metin_ayari(const core::Sozluk& ayarlar, const std::string& anahtar) {
  const auto it = ayarlar.find(anahtar);
  return it != ayarlar.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string baski_bicimi(const core::Sozluk& ayarlar) {
  const std::string b = core::kirp(metin_ayari(ayarlar, "baski_tercihi"));
  return b.empty() ? std::string("termal") : b;
}

nlohmann::ordered_json saklanan_personel(const core::Sozluk& ayarlar) {
  const auto it = ayarlar.find("kullanicilar");
  // The null value returned for a missing key makes PersonelKopyasi start with an empty list.
  return it != ayarlar.end() ? *it : nlohmann::ordered_json();
}

std::string kaydedilecek_yazici(bool liste_okunuyor, std::string_view saklanan, const std::vector<std::string>& secim,
                                const std::vector<std::string>& yazicilar) {
  // Must precede the selection test: an unfilled list has no selection, and the stored printer
  // would be replaced with an empty name.
  if (liste_okunuyor) return std::string(saklanan);
  if (secim.empty()) return {};
  const std::string& s = secim.front();
  std::size_t i = 0;
  const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), i);
  // The whole text must be a valid index. With three printers "2" picks the last, while "3", "2x"
  // and "-1" give an empty name.
  if (hata != std::errc() || son != s.data() + s.size() || i >= yazicilar.size()) return {};
  return yazicilar[i];
}

DenemeBicimi deneme_bicimi(std::string_view baski, bool duz_yazi) {
  if (baski == "etiket") return DenemeBicimi::Etiket;
  return duz_yazi ? DenemeBicimi::DuzFis : DenemeBicimi::GoruntuFis;
}

int tekerlek_adimi(std::string_view kaydirma_bolgesi, int tuval_yuksekligi, long long donus) {
  const auto bolge = core::bosluklara_bol(kaydirma_bolgesi);
  if (bolge.size() < 4) return 0;
  double alt = 0;
  try {
    alt = std::stod(bolge[3]);
  } catch (const std::exception&) {
    return 0;
  }
  // The fraction is cut off first, so content 600.9 high in a 600 canvas does not scroll.
  if (static_cast<long long>(alt) <= tuval_yuksekligi) return 0;
  return donus > 0 ? -1 : 1;
}

double ekran_dpi(std::optional<double> xft_dpi, double mm_genislik, int piksel_genislik) {
  double dpi = xft_dpi.value_or(0);
  // A zero or negative Xft value counts as unknown. For 2560 pixels over 508 mm, 508 / 25.4 is 20
  // inches, giving 128 dpi.
  if (dpi <= 0 && mm_genislik > 0) dpi = piksel_genislik / (mm_genislik / 25.4);
  return dpi > 0 ? dpi : 96;
}

std::string olcek_metni(double dpi) {
  char olcek[32];
  // For 120 dpi, 120 / 96 * 100 gives "125%".
  std::snprintf(olcek, sizeof olcek, "%.0f%%", dpi / 96.0 * 100.0);
  return olcek;
}

}  // namespace morvadelin::settings
