/*
 * Turns plain values into what the order window shows or decides: geometry text, button colours,
 * row and phone labels, whether a search may start and which list row a key press takes. Two
 * functions also read patients through a connection the caller supplies. Nothing here keeps state
 * between calls, so results depend only on the arguments and the database.
 */
#include "orders/siparis.h"

#include <algorithm>

#include "core/metin.h"
#include "core/sayi.h"
#include "hold/manuel.h"
#include "ui/renk_hesabi.h"

namespace morvadelin::orders {

namespace {

// Column order must match the SELECT in hasta_oku: id, name, phone.
HastaSatiri satirdan(const data::Satir& s) { return {s[0].tam(), s[1].metin_ya(), s[2].metin_ya()}; }

}  // namespace

std::string ekran_konum(int w, int h, const std::optional<ui::Alan>& alan) {
  if (!alan) return std::to_string(w) + "x" + std::to_string(h);
  const int aw = alan->sag - alan->sol, ah = alan->alt - alan->ust;
  // Size is clipped before centring. For 800x1200 in an area 1920 wide and 1040 high, with its
  // left edge at -1920 and its top at 0, the size becomes 800x1040 and x is -1920 + 560, giving
  // "800x1040+-1360+0".
  w = std::min(w, aw);
  h = std::min(h, ah);
  const int x = std::max(alan->sol, alan->sol + static_cast<int>(core::taban_bol(aw - w, 2)));
  const int y = std::max(alan->ust, alan->ust + static_cast<int>(core::taban_bol(ah - h, 2)));
  return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

DugmeGorunumu secili_gorunum(std::string_view kart, std::string_view vurgu) {
  const std::string c(vurgu);
  return {ui::renk_karisim(kart, vurgu, 0.22), c, c, ui::renk_karisim(kart, vurgu, 0.32), c};
}

DugmeGorunumu secilmemis_gorunum(std::string_view kart, std::string_view yazi, std::string_view yazi2,
                                 std::string_view kenar, std::string_view panel) {
  return {std::string(kart), std::string(yazi2), std::string(kenar), std::string(panel), std::string(yazi)};
}

bool aranir_mi(std::string_view metin) { return core::uzunluk(core::kirp(metin)) >= ARAMA_EN_AZ; }

std::string telefon_metni(std::string_view tel) {
  return tel.empty() ? std::string("⚠ telefon yok") : "📞 " + std::string(tel);
}

std::optional<std::size_t> alinacak_satir(const std::vector<long long>& secim, std::size_t boyut) {
  if (boyut == 0) return std::nullopt;
  if (secim.empty()) return 0;
  // Only the first index counts. With three rows, {1, 2} gives 1, an empty selection gives 0 and
  // {5} gives nothing, so a returned index can be used on the list directly.
  if (secim.front() < 0 || static_cast<std::size_t>(secim.front()) >= boyut) return std::nullopt;
  return static_cast<std::size_t>(secim.front());
}

bool yazilmis_var(bool hasta_secili, bool sepet_dolu, const std::vector<std::string>& kutular) {
  if (hasta_secili || sepet_dolu) return true;
  return std::any_of(kutular.begin(), kutular.end(), [](const std::string& m) { return !core::kirp(m).empty(); });
}

std::vector<HastaSatiri> hasta_ara(data::Baglanti& con, std::string_view metin,
                                   const std::function<bool()>& vazgecildi) {
  if (!aranir_mi(metin)) return {};
  std::vector<HastaSatiri> sonuc;
  for (auto& b : hold::hasta_bul(con, metin, ARAMA_SINIRI, vazgecildi))
    sonuc.push_back({b.id, std::move(b.ad), std::move(b.tel)});
  return sonuc;
}

std::optional<HastaSatiri> hasta_oku(data::Baglanti& con, std::int64_t id) {
  auto s = con.tek("SELECT id, ad_soyad, telefon1 FROM hastalar WHERE id = ?", {id});
  if (!s) return std::nullopt;
  return satirdan(*s);
}

std::string sonuc_satiri(const HastaSatiri& s) {
  // A NULL phone and an empty one read the same.
  const std::string tel = s.tel && !s.tel->empty() ? *s.tel : std::string("telefon yok");
  return "  " + s.ad.value_or("") + "    ·    " + tel;
}

std::string secili_ad_metni(const std::optional<std::string>& ad) {
  std::string m = "✓  ";
  if (!ad) return m;
  const auto parcalar = core::bosluklara_bol(*ad);
  // The space goes before each piece except the first, so none trails.
  for (std::size_t i = 0; i < parcalar.size(); ++i) m += (i ? " " : "") + parcalar[i];
  return m;
}

}  // namespace morvadelin::orders
