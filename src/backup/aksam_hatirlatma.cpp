#include "backup/aksam_hatirlatma.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/kalici_dosya.h"
#include "core/metin.h"
#include "core/yollar.h"

namespace morvadelin::backup {

namespace fs = std::filesystem;

namespace {

std::optional<int> tam_sayi(std::string_view s) {
  const std::string p = core::kirp(s);
  if (p.empty()) return std::nullopt;
  const char* bas = p.data();
  if (*bas == '+') ++bas;  // Python int() gibi baştaki "+" geçer
  int v = 0;
  auto [son, hata] = std::from_chars(bas, p.data() + p.size(), v);
  if (hata != std::errc() || son != p.data() + p.size() || bas == p.data() + p.size()) return std::nullopt;
  return v;
}

std::string isaret_oku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  if (!f) return {};
  std::ostringstream o;
  o << f.rdbuf();
  return core::kirp(o.str());
}

}  // namespace

int yedek_saati_dakika(const core::Sozluk& ayarlar) {
  auto it = ayarlar.find("yedek_saati");
  std::string metin = "18:00";
  if (it != ayarlar.end()) {
    if (!it->is_string()) return YEDEK_HATIRLAT_VARSAYILAN_DK;
    metin = it->get<std::string>();
  }
  for (auto& c : metin)
    if (c == '.') c = ':';
  const auto ayrac = metin.find(':');
  if (ayrac == std::string::npos || metin.find(':', ayrac + 1) != std::string::npos) return YEDEK_HATIRLAT_VARSAYILAN_DK;
  const auto sa = tam_sayi(std::string_view(metin).substr(0, ayrac));
  const auto dk = tam_sayi(std::string_view(metin).substr(ayrac + 1));
  if (!sa || !dk) return YEDEK_HATIRLAT_VARSAYILAN_DK;
  return *sa * 60 + *dk;
}

fs::path AksamHatirlatma::isaret() const {
  return b_.isaret.empty() ? core::yollar().VD / YEDEK_HATIRLAT_ISARETI : b_.isaret;
}

void AksamHatirlatma::tik() {
  if (!b_.oturum.yonetici_mi()) return;
  if (b_.ag_uzerinde ? b_.ag_uzerinde() : core::yollar().AG_UZERINDE) return;
  const core::Sozluk ayarlar = b_.ayarlar.yukle();
  const auto acik = ayarlar.find("yedek_aksam_hatirlat");
  // Kapalıyken vuruşlar boşta sürer: açılınca bir dakika içinde tutar.
  bool kapali = false;
  if (acik != ayarlar.end()) {
    const auto& v = *acik;
    kapali = v.is_null() || (v.is_boolean() && !v.get<bool>()) || (v.is_number() && v.get<double>() == 0) ||
             (v.is_string() && v.get<std::string>().empty());
  }
  if (!kapali) {
    const core::Zaman z = b_.simdi ? b_.simdi() : core::Zaman::simdi();
    const std::string bugun = core::zaman_yaz(z, "%Y-%m-%d");
    const int simdi_dk = z.saat * 60 + z.dakika;
    const int hedef = yedek_saati_dakika(ayarlar);
    if (hedef <= simdi_dk && simdi_dk < hedef + YEDEK_HATIRLAT_PENCERE_DK && isaret_oku(isaret()) != bugun) {
      // İşaret sayfadan önce yazılır; yazılamazsa yalnızca aynı beş dakikada yeniden açılabilir.
      try {
        core::kalici_yaz(isaret(), bugun);
      } catch (...) {
        // Yukarıda dendiği gibi: işaretsiz de sayfa açılır.
      }
      if (b_.sayfa_ac) b_.sayfa_ac();
    }
  }
  b_.zamanlama.sonra(YEDEK_HATIRLAT_ARALIK_MS, [this] { tik(); });
}

}  // namespace morvadelin::backup
