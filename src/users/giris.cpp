#include "users/giris.h"

#include "core/ayar.h"
#include "core/metin.h"
#include "core/sayi.h"

namespace morvadelin::users {

std::vector<GirisSecenegi> giris_secenekleri(const std::vector<Kullanici>& liste) {
  std::vector<GirisSecenegi> secenekler;
  std::map<std::string, int> tekrar;
  for (const auto& k : liste) {
    std::string kullanici = core::kirp(k.kullanici);
    if (kullanici.empty()) continue;
    std::string etiket = core::kirp(k.ad);
    if (etiket.empty()) etiket = kullanici;
    ++tekrar[etiket];
    secenekler.push_back({std::move(etiket), std::move(kullanici)});
  }
  for (auto& s : secenekler)
    if (tekrar[s.etiket] > 1) s.etiket += " (" + s.kullanici + ")";
  return secenekler;
}

std::map<std::string, std::string> giris_eslemesi(const std::vector<GirisSecenegi>& secenekler) {
  std::map<std::string, std::string> esle;
  for (const auto& s : secenekler) esle[s.etiket] = s.kullanici;
  return esle;
}

std::string varsayilan_etiket(const std::vector<GirisSecenegi>& secenekler, std::string_view son_kullanici) {
  if (secenekler.empty()) return {};
  const std::string anahtar = core::norm(core::kirp(son_kullanici));
  for (const auto& s : secenekler)
    if (core::norm(s.kullanici) == anahtar) return s.etiket;
  return secenekler.front().etiket;
}

std::string giris_adi(std::string_view kadi, const std::map<std::string, std::string>& esle) {
  const std::string metin = core::kirp(kadi);
  const auto it = esle.find(metin);
  return it != esle.end() ? it->second : metin;
}

std::optional<Kullanici> giris_dene(std::string_view kadi, std::string_view sifre,
                                    const std::map<std::string, std::string>& esle) {
  auto k = kullanici_bul(giris_adi(kadi, esle));
  if (!k || !sifre_dogru(sifre, k->tuz, k->sifre_hash)) return std::nullopt;
  return k;
}

std::string personel_adi(const Kullanici& k) { return !k.ad.empty() ? k.ad : k.kullanici; }

void son_kullaniciyi_hatirla(const Kullanici& k) {
  try {
    core::ayar_yerel_arkada_yaz({{"son_kullanici", k.kullanici}});
  } catch (...) {
    // Hatırlanamaması girişi durdurmaz.
  }
}

std::string giris_geometrisi(const std::optional<Alan>& calisma_alani, int ekran_genislik, int ekran_yukseklik,
                             int yukseklik) {
  const Alan a = calisma_alani.value_or(Alan{0, 0, ekran_genislik, ekran_yukseklik});
  const auto x = a.sol + core::taban_bol(std::int64_t{a.sag - a.sol - GIRIS_GENISLIK}, std::int64_t{2});
  const auto y = a.ust + core::taban_bol(std::int64_t{a.alt - a.ust - yukseklik}, std::int64_t{2});
  std::string s = std::to_string(GIRIS_GENISLIK) + "x" + std::to_string(yukseklik);
  // Eksi konum "+-5" yazılır: Tk'de "-5" sağ kenardan sayılırdı.
  s += "+" + std::to_string(x) + "+" + std::to_string(y);
  return s;
}

}  // namespace morvadelin::users
