#include "hold/katalog_tablosu.h"

#include <algorithm>
#include <charconv>

namespace morvadelin::hold {

namespace {

using tk::Obj;

constexpr std::uint32_t YOK = static_cast<std::uint32_t>(-1);
// Barkodu kimlik olamayan ürünün kimliğinin öneki: barkodda bulunmayan bir denetim karakteri.
constexpr char KENDI = '\x1f';

}  // namespace

void KatalogTablosu::kur(const tk::Widget& tv, const tk::Widget& cubuk, std::shared_ptr<const KatalogListesi> liste) {
  if (!sanal_ || !(tv_ == tv)) {
    if (sanal_) sanal_->kapat();
    tv_ = tv;
    sanal_ = ui::SanalTablo::kur(tv, cubuk, nullptr);
  }
  liste_ = std::move(liste);
  const KatalogListesi& u = *liste_;
  barkod_sirasi_.resize(u.boyut());
  for (std::size_t i = 0; i < u.boyut(); ++i) barkod_sirasi_[i] = static_cast<std::uint32_t>(i);
  std::stable_sort(barkod_sirasi_.begin(), barkod_sirasi_.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return u.barkod(a) < u.barkod(b); });
  kendi_kimligi_.assign(u.boyut(), 0);
  for (std::size_t k = 0; k < barkod_sirasi_.size(); ++k) {
    const std::uint32_t i = barkod_sirasi_[k];
    if (u.barkod(i).empty() || u.barkod(i).front() == KENDI || (k > 0 && u.barkod(barkod_sirasi_[k - 1]) == u.barkod(i)))
      kendi_kimligi_[i] = 1;
  }
  sira_.clear();
  konum_.assign(u.boyut(), YOK);
}

std::string KatalogTablosu::kimlik(std::size_t i) const {
  return kendi_kimligi_.at(i) ? std::string(1, KENDI) + std::to_string(i) : std::string(liste_->barkod(i));
}

std::optional<std::size_t> KatalogTablosu::urun(const std::string& id) const {
  if (!liste_) return std::nullopt;
  const KatalogListesi& u = *liste_;
  if (!id.empty() && id.front() == KENDI) {
    std::size_t i = 0;
    const auto [son, hata] = std::from_chars(id.data() + 1, id.data() + id.size(), i);
    if (hata != std::errc() || son != id.data() + id.size() || i >= u.boyut() || !kendi_kimligi_[i]) return std::nullopt;
    return i;
  }
  auto it = std::lower_bound(barkod_sirasi_.begin(), barkod_sirasi_.end(), id,
                             [&](std::uint32_t a, const std::string& b) { return u.barkod(a) < b; });
  for (; it != barkod_sirasi_.end() && u.barkod(*it) == id; ++it)
    if (!kendi_kimligi_[*it]) return *it;
  return std::nullopt;
}

void KatalogTablosu::goster(std::vector<std::size_t> secim) {
  if (!sanal_ || !liste_) return;  // ilk yükleme bitmeden yazılan arama: gösterilecek satır yok
  for (std::size_t i : sira_) konum_[i] = YOK;
  sira_ = std::move(secim);
  for (std::size_t k = 0; k < sira_.size(); ++k) konum_[sira_[k]] = static_cast<std::uint32_t>(k);
  const Obj soguk_etiket = Obj::liste({Obj("soguk")});
  const Obj etiketsiz = Obj::liste(std::vector<Obj>{});
  sanal_->doldur(
      sira_.size(),
      [this, soguk_etiket, etiketsiz](std::size_t k) {
        const std::size_t i = sira_[k];
        const KatalogListesi& u = *liste_;
        return ui::SanalTablo::Satir{Obj(kimlik(i)),
                                     Obj::liste({Obj(u.barkod(i)), Obj(u.ad(i)), Obj(u.soguk(i) ? SOGUK_YAZI : "")}),
                                     u.soguk(i) ? soguk_etiket : etiketsiz};
      },
      [this](const std::string& id) -> std::optional<std::size_t> {
        const auto i = urun(id);
        if (!i || konum_[*i] == YOK) return std::nullopt;
        return konum_[*i];
      },
      false);
  sanal_->secimi_bosalt();
}

std::optional<std::size_t> KatalogTablosu::secili() {
  if (!sanal_ || !sanal_->etkin()) return std::nullopt;
  const auto s = sanal_->secim();
  if (!s) return std::nullopt;
  return urun(*s);
}

bool KatalogTablosu::sec_ve_gor(std::size_t i) {
  if (!sanal_ || !sanal_->etkin() || i >= konum_.size() || konum_[i] == YOK) return false;
  if (!sanal_->sec(kimlik(i), false)) return false;
  sanal_->gor(konum_[i]);
  return true;
}

}  // namespace morvadelin::hold
