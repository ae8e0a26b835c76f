#include "messages/whatsapp.h"

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "data/baglanti.h"
#include "platform/sistem.h"

namespace morvadelin::messages {

namespace {

// Programın kendi yazdığı bir bayrak: Python'un doğruluk kuralı olduğu gibi.
bool dogru_mu(const core::Sozluk& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return v.get<std::int64_t>() != 0;
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string()) return !v.get<std::string>().empty();
  if (v.is_array() || v.is_object()) return !v.empty();
  return false;
}

}  // namespace

std::string aski_telefon_ara(std::string_view tc, std::string_view hasta) {
  (void)hasta;
  const std::string t = core::kirp(tc);
  if (t.empty()) return {};
  try {
    data::Baglanti con = data::db_baglan();
    const auto s = con.tek(
        "SELECT telefon1 FROM hastalar WHERE tc_tam=? AND telefon1 IS NOT NULL AND telefon1 != ''", {t});
    return s ? (*s)[0].metin() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

std::string wa_kalem_blogu(const std::vector<Kalem>& kalemler, std::string_view sonek, bool gizle) {
  if (gizle) {
    std::int64_t kutu = 0;
    for (const auto& k : kalemler) kutu += k.second;
    return "*" + std::to_string(kalemler.size()) + " kalem, " + std::to_string(kutu) + " kutu" + std::string(sonek) +
           "*";
  }
  std::string r;
  for (const auto& [ad, adet] : kalemler) {
    if (!r.empty()) r += "\n";
    r += "• " + std::to_string(adet) + " adet  " + core::kisalt(ad, 24);
  }
  return r;
}

std::string wa_kalem_blogu(const std::vector<Kalem>& kalemler, std::string_view sonek) {
  bool gizle = false;
  try {
    const core::Sozluk a = core::ayar_yukle();
    if (auto it = a.find("wa_ilac_gizle"); it != a.end()) gizle = dogru_mu(*it);
  } catch (const std::exception&) {
  }
  return wa_kalem_blogu(kalemler, sonek, gizle);
}

std::string teslim_mesaji(std::string_view hasta_adi, std::string_view ilac_satirlari, std::string_view eczane_adi) {
  std::string m = "Merhaba " + std::string(hasta_adi) + ",\n\nİlaçlarınız Teslim edilmiştir ✅\n";
  m += ilac_satirlari.empty() ? std::string("\n") : std::string(ilac_satirlari) + "\n\n";
  m += "Sağlıklı günler dileriz. ☀️\n\n";
  m += "💚 *" + std::string(eczane_adi) + "*";
  return m;
}

std::string teslim_mesaji(std::string_view hasta_adi, std::string_view ilac_satirlari) {
  return teslim_mesaji(hasta_adi, ilac_satirlari, core::eczane_adi());
}

std::string wa_numara(std::string_view tel_raw) {
  std::string n;
  for (char c : tel_raw)
    if (c >= '0' && c <= '9') n.push_back(c);
  if (n.starts_with('0'))
    n = "90" + n.substr(1);
  else if (!n.starts_with("90"))
    n = "90" + n;
  return n;
}

std::string yuzde_kodla(std::string_view metin) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(metin.size() * 3);
  for (unsigned char c : metin) {
    const bool acik = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '.' || c == '-' || c == '~';
    if (acik) {
      r.push_back(static_cast<char>(c));
    } else {
      r.push_back('%');
      r.push_back(HEX[c >> 4]);
      r.push_back(HEX[c & 0xF]);
    }
  }
  return r;
}

std::string wa_baglantisi(std::string_view tel_raw, std::string_view mesaj) {
  return "whatsapp://send?phone=" + wa_numara(tel_raw) + "&text=" + yuzde_kodla(mesaj);
}

std::string wa_web_baglantisi(std::string_view tel_raw, std::string_view mesaj) {
  return "https://wa.me/" + wa_numara(tel_raw) + "?text=" + yuzde_kodla(mesaj);
}

void aski_wa_ac(std::string_view tel_raw, std::string_view mesaj) {
  // WhatsApp uygulaması kurulu değilse xdg-open "whatsapp:" bağlantısını açamaz: web adresi denenir.
  // Sonuçlar bekleyen iş parçacığında gelir; orada yalnızca açma ve günlük var.
  const std::string web = wa_web_baglantisi(tel_raw, mesaj);
  try {
    platform::varsayilanla_ac(wa_baglantisi(tel_raw, mesaj), [web](bool acildi) {
      if (acildi) return;
      platform::varsayilanla_ac(web, [](bool acildi) {
        if (!acildi) core::hata_yaz("whatsapp", "WhatsApp acilamadi");
      });
    });
  } catch (const std::exception& e) {
    core::hata_yaz("whatsapp", "WhatsApp acilamadi", e);
  }
}

}  // namespace morvadelin::messages
