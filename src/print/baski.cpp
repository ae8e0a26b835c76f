#include "print/baski.h"

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "core/eczane.h"
#include "core/metin.h"
#include "data/baglanti.h"
#include "print/duz_fis.h"
#include "print/escpos.h"
#include "print/etiket.h"
#include "print/fis.h"

namespace morvadelin::print {

namespace {

bool dogru_mu(const nlohmann::ordered_json& v) {
  if (v.is_null()) return false;
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  if (v.is_string()) return !v.get<std::string>().empty();
  return !v.empty();  // dizi ve nesne
}

Icerik raster_ya_bos(const std::optional<GriGorsel>& g) {
  if (!g) return Baytlar{};
  return Baytlar{escpos_raster(*g)};
}

Icerik gorsel_ya_yok(std::optional<GriGorsel> g) {
  if (!g) return std::monostate{};
  return std::move(*g);
}

}  // namespace

std::string baski_tercihi() {
  const core::Sozluk ayar = core::ayar_yukle();
  auto it = ayar.find("baski_tercihi");
  // Varsayılan yalnızca yok ya da boş değerin yerine geçer, kırpmadan önce: boşluklardan oluşan
  // değer boş metin olur.
  if (it == ayar.end() || !it->is_string() || it->get<std::string>().empty()) return "termal";
  return core::kirp(it->get<std::string>());
}

bool fis_duz_yazi() {
  const core::Sozluk ayar = core::ayar_yukle();
  auto it = ayar.find("fis_duz_yazi");
  return it != ayar.end() && dogru_mu(*it);
}

bool etiket_mi() { return baski_tercihi() == "etiket"; }

std::optional<GriGorsel> aski_etiket(std::int64_t aski_id, std::optional<bool> soguk) {
  const auto a = aski_fis_verisi(aski_id, soguk);
  if (!a) return std::nullopt;
  return etiket_ciz(*a);
}

std::optional<GriGorsel> aski_fis_gorsel(std::int64_t aski_id, std::optional<bool> soguk) {
  const auto a = aski_fis_verisi(aski_id, soguk);
  if (!a) return std::nullopt;
  return fis_ciz_80mm(*a);
}

Icerik aski_fis_metni(std::int64_t aski_id, std::optional<bool> soguk) {
  if (etiket_mi()) return gorsel_ya_yok(aski_etiket(aski_id, soguk));
  if (!fis_duz_yazi()) return raster_ya_bos(aski_fis_gorsel(aski_id, soguk));
  std::optional<AskiKaydi> k;
  {
    data::Baglanti con = data::db_baglan();
    k = aski_kaydi_oku(con, aski_id, soguk);
  }
  if (!k) return Baytlar{};
  return Baytlar{aski_duz_fis(*k, soguk, core::eczane_adi())};
}

std::optional<GriGorsel> siparis_etiket(std::int64_t aski_id, std::int64_t sip_id, const std::string& odeme,
                                        const std::string& cikis, const std::string& notu) {
  const auto a = siparis_fis_verisi(aski_id, sip_id, odeme, cikis, notu);
  if (!a) return std::nullopt;
  return etiket_ciz(*a);
}

std::optional<GriGorsel> siparis_fis_gorsel(std::int64_t aski_id, std::int64_t sip_id, const std::string& odeme,
                                            const std::string& cikis, const std::string& notu) {
  const auto a = siparis_fis_verisi(aski_id, sip_id, odeme, cikis, notu);
  if (!a) return std::nullopt;
  return fis_ciz_80mm(*a);
}

Icerik siparis_hazir_fis_metni(std::int64_t aski_id, std::int64_t sip_id, const std::string& odeme,
                               const std::string& cikis, const std::string& notu) {
  if (etiket_mi()) return gorsel_ya_yok(siparis_etiket(aski_id, sip_id, odeme, cikis, notu));
  if (!fis_duz_yazi()) return raster_ya_bos(siparis_fis_gorsel(aski_id, sip_id, odeme, cikis, notu));
  std::optional<SiparisKaydi> k;
  {
    data::Baglanti con = data::db_baglan();
    k = siparis_kaydi_oku(con, aski_id);
  }
  if (!k) return Baytlar{};
  return Baytlar{siparis_duz_fis(*k, sip_id, odeme, cikis, notu, core::eczane_adi())};
}

}  // namespace morvadelin::print
