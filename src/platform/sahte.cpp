#include "platform/sahte.h"

#include <algorithm>

namespace morvadelin::platform {

void SahteMasaustu::monitor_ekle(Dikdortgen alan, std::optional<Dikdortgen> calisma, bool birincil) {
  ekranlar.push_back({alan, calisma.value_or(alan), birincil});
}

void SahteMasaustu::pencere_ekle(YabanciPencere p, bool etkin_mi) {
  if (etkin_mi) etkin = p.no;
  yabancilar.insert(yabancilar.begin(), std::move(p));
}

std::vector<Monitor> SahteMasaustu::monitorler() { return ekranlar; }

bool SahteMasaustu::perdele(PencereNo pencere) {
  cagrilar.push_back({"perdele", pencere, false});
  return bilesik;
}

bool SahteMasaustu::perdeyi_kaldir(PencereNo pencere) {
  cagrilar.push_back({"perdeyi_kaldir", pencere, false});
  return bilesik;
}

bool SahteMasaustu::koyu_baslik(PencereNo pencere, bool koyu) {
  cagrilar.push_back({"koyu_baslik", pencere, koyu});
  return pencere != 0;
}

PencereNo SahteMasaustu::etkin_pencere() { return etkin; }

std::vector<YabanciPencere> SahteMasaustu::pencereler() { return yabancilar; }

std::optional<YabanciPencere> SahteMasaustu::pencere_bilgisi(PencereNo pencere) {
  for (const auto& p : yabancilar)
    if (p.no == pencere) return p;
  return std::nullopt;
}

std::vector<YabanciPencere> SahteMasaustu::alt_pencereler(PencereNo ust) {
  auto it = altlar.find(ust);
  return it == altlar.end() ? std::vector<YabanciPencere>{} : it->second;
}

std::optional<Imlec> SahteMasaustu::imlec() { return imlec_yeri; }

bool SahteMasaustu::one_al(PencereNo pencere) {
  cagrilar.push_back({"one_al", pencere, false});
  auto it = std::find_if(yabancilar.begin(), yabancilar.end(),
                         [&](const YabanciPencere& p) { return p.no == pencere; });
  if (it == yabancilar.end()) return false;
  YabanciPencere p = *it;
  p.gorunur = true;
  yabancilar.erase(it);
  yabancilar.insert(yabancilar.begin(), std::move(p));
  etkin = pencere;
  return true;
}

bool SahteMasaustu::etkinlestir(PencereNo pencere) {
  cagrilar.push_back({"etkinlestir", pencere, false});
  return pencere != 0;
}

void SahtePano::kopyala(PanoYedegi yeni, std::uint32_t sahip) {
  std::lock_guard k(kilit_);
  icerik_ = std::move(yeni);
  sahipler_.emplace_back(++sayac_, sahip);
}

void SahtePano::sahiplen(std::uint32_t sahip) {
  std::lock_guard k(kilit_);
  sahipler_.emplace_back(++sayac_, sahip);
}

bool SahtePano::sahiplendi_mi(std::uint64_t sonra, std::uint32_t pencere) {
  std::lock_guard k(kilit_);
  for (const auto& [sira, sahip] : sahipler_)
    if (sira > sonra && sahip != 0 && (sahip & kIstemciMaskesi) == (pencere & kIstemciMaskesi)) return true;
  return false;
}

std::optional<PencereDurumu> SahteMasaustu::pencere_durumu(PencereNo pencere) {
  auto it = durumlar.find(pencere);
  if (it == durumlar.end()) return std::nullopt;
  return it->second;
}

bool SahteMasaustu::ustte_tasi(PencereNo pencere, int x, int y) {
  tasinan[pencere] = {x, y};
  return true;
}

std::optional<std::pair<int, int>> SahteMasaustu::kok_konumu(PencereNo pencere) {
  auto it = tasinan.find(pencere);
  if (it == tasinan.end()) return std::nullopt;
  return std::pair{it->second.first + sapma.first, it->second.second + sapma.second};
}

PanoYedegi SahtePano::icerik_al() {
  std::lock_guard k(kilit_);
  return icerik_;
}

std::vector<std::string> SahtePano::cagrilar() {
  std::lock_guard k(kilit_);
  return cagrilar_;
}

PanoYedegi SahtePano::yedekle() {
  std::lock_guard k(kilit_);
  cagrilar_.push_back("yedekle");
  return icerik_;
}

bool SahtePano::geri_yukle(const PanoYedegi& yedek) {
  std::lock_guard k(kilit_);
  cagrilar_.push_back("geri_yukle");
  if (yedek.empty()) return false;
  icerik_ = yedek;
  ++sayac_;
  return true;
}

bool SahtePano::bosalt() {
  std::lock_guard k(kilit_);
  cagrilar_.push_back("bosalt");
  if (!icerik_.empty()) ++sayac_;
  icerik_.clear();
  return true;
}

std::optional<PanoBicimi> SahtePano::oku(std::string_view hedef) {
  std::lock_guard k(kilit_);
  cagrilar_.push_back("oku:" + std::string(hedef));
  for (const auto& b : icerik_)
    if (b.hedef == hedef) return b;
  return std::nullopt;
}

std::uint64_t SahtePano::sira_no() {
  std::lock_guard k(kilit_);
  return sayac_;
}

TusSonucu SahteGirdi::ctrl_ile(std::string_view harfler) {
  for (char h : harfler)
    if (olmayan_harfler.find(h) != std::string::npos) return {TusSonucu::Durum::harf_yok, h};
  for (char h : harfler) {
    olaylar.push_back(std::string("ctrl+") + h);
    if (olunca) olunca(olaylar.back());
  }
  return {};
}

bool SahteGirdi::tikla() {
  olaylar.push_back("tik");
  if (olunca) olunca("tik");
  return true;
}

}  // namespace morvadelin::platform
