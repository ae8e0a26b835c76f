#include "print/cizim.h"

#include "core/metin.h"
#include "core/sayi.h"

namespace morvadelin::print {

Font FB(int p) { return et_font(ARIAL_KALIN, p); }
Font FN(int p) { return et_font(ARIAL, p); }

int Cizim::gen(std::string_view t, const YaziTipi& f) const {
  try {
    return static_cast<int>(f.genislik(t));
  } catch (const std::exception&) {
    return static_cast<int>(core::uzunluk(t)) * s_.karakter_gen;
  }
}

int Cizim::yuk(const YaziTipi& f) const {
  try {
    return f.yukari() + f.asagi();
  } catch (const std::exception&) {
    return f.punto() + s_.yuk_eki;
  }
}

std::string Cizim::kisalt(std::string_view t, const YaziTipi& f, int maks) const {
  if (gen(t, f) <= maks) return std::string(t);
  std::u32string k = core::utf32(t);
  while (!k.empty() && gen(core::utf8(k) + std::string(UC_NOKTA), f) > maks) k.pop_back();
  return core::utf8(k) + std::string(UC_NOKTA);
}

std::pair<int, Font> Cizim::yaz(int x, int y, std::string_view metin, const std::vector<Font>& fontlar, int maks,
                                std::uint8_t renk) {
  if (metin.empty() || fontlar.empty()) return {0, nullptr};
  for (const auto& f : fontlar) {
    if (gen(metin, *f) <= maks) {
      d_.yazi(x, y, metin, *f, renk);
      return {yuk(*f), f};
    }
  }
  const Font& son = fontlar.back();
  d_.yazi(x, y, kisalt(metin, *son, maks), *son, renk);
  return {yuk(*son), son};
}

std::pair<int, int> Cizim::rozet(int x, int y, std::string_view metin, const YaziTipi& f, int ic) {
  if (ic < 0) ic = s_.rozet_ic;
  const int g = gen(metin, f) + 2 * ic;
  const int h = yuk(f);
  d_.dikdortgen(x, y, x + g, y + h, 0);
  d_.yazi(x + ic, y, metin, f, 255);
  return {g, h};
}

std::vector<std::string> Cizim::sar(std::string_view metin, const YaziTipi& f, int maks) const {
  std::vector<std::string> satirlar;
  std::string satir;
  for (const auto& kelime : core::bosluklara_bol(metin)) {
    const std::string deneme = satir.empty() ? kelime : satir + " " + kelime;
    if (gen(deneme, f) <= maks || satir.empty()) {
      satir = deneme;
    } else {
      satirlar.push_back(satir);
      satir = kelime;
    }
  }
  if (!satir.empty()) satirlar.push_back(satir);
  return satirlar;
}

int Cizim::orta(std::string_view metin, const YaziTipi& f, int yy, std::uint8_t renk) {
  const auto x = core::taban_bol(std::int64_t{d_.genislik() - gen(metin, f)}, std::int64_t{2});
  d_.yazi(static_cast<int>(x), yy, metin, f, renk);
  return yuk(f);
}

bool Cizim::genis_ad_var(const std::vector<Kalem>& kalemler, int punto, int ad_gen) const {
  const Font f = FN(punto);
  for (const auto& k : kalemler)
    if (gen(et_buyuk(k.ad), *f) > ad_gen) return true;
  return false;
}

}  // namespace morvadelin::print
