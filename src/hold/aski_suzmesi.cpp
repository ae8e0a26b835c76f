// Askı listelerinin arama süzmesi: süzgece uyan satırların sırası (aski_modeli.h'deki bildirimler).
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/esikler.h"
#include "core/parcalar.h"
#include "hold/aski_modeli.h"

namespace morvadelin::hold {

Uyanlar::Uyanlar(std::vector<std::uint32_t> v, std::size_t toplam) : n_(v.size()) {
  if (v.size() != toplam) {
    v_ = std::move(v);
    hepsi_ = false;
  }
}

std::optional<std::size_t> Uyanlar::sirasi(std::uint32_t k) const {
  if (hepsi_) return k < n_ ? std::optional<std::size_t>(k) : std::nullopt;
  const auto u = std::lower_bound(v_.begin(), v_.end(), k);
  if (u == v_.end() || *u != k) return std::nullopt;
  return static_cast<std::size_t>(u - v_.begin());
}

Uyanlar uyanlari_bul(const std::vector<AskiSatiri>& tum, const Uyanlar* aday, const std::string& q, const Suzgec& f) {
  // Süzgeç kapalıyken her satır uyar: yüz binlerce satırlık liste kurulup bırakılmaz.
  if (!suzgec_acik(q, f)) return Uyanlar::hepsi(tum.size());
  const std::size_t n = aday ? aday->size() : tum.size();
  // Arama anahtarları satırda tutulmaz, her satırda kurulur: çok satırda parçalar ayrı işçilerde.
  // İşçi başına dört parça: yüklü makinede geç başlayan işçinin payını çağıranla öteki işçiler paylaşır.
  const std::size_t parca = q.empty() || n < core::esik::PARALEL_KURMA_SATIRI ? 1 : 4 * core::isci_sayisi();
  std::vector<std::vector<std::uint32_t>> parcalar(parca);
  core::parcalarda(parca, [&](std::size_t k) {
    auto& p = parcalar[k];
    const std::size_t bas = n * k / parca, son = n * (k + 1) / parca;
    p.reserve(son - bas);
    // Aynı adlı satırlar adın sonucunu paylaşır (her parçanın kendi belleği).
    AramaBellegi bellek;
    constexpr std::size_t ILERI = 16;  // ilaç listesi bu kadar satır önce istenir
    for (std::size_t j = bas; j < son; ++j) {
      if (!q.empty() && j + ILERI < son) {
        const AskiSatiri& o = tum[aday ? (*aday)[j + ILERI] : j + ILERI];
        o.havuz->ilaclari_iste(o.ilac);
      }
      const std::size_t i = aday ? (*aday)[j] : j;
      if (satir_uyar(tum[i], q, f, bellek)) p.push_back(static_cast<std::uint32_t>(i));
    }
  });
  std::vector<std::uint32_t> uyan = std::move(parcalar[0]);
  for (std::size_t k = 1; k < parca; ++k) uyan.insert(uyan.end(), parcalar[k].begin(), parcalar[k].end());
  return Uyanlar(std::move(uyan), tum.size());
}

}  // namespace morvadelin::hold
