#include "ui/metin_sigdir.h"

#include <algorithm>

#include "core/metin.h"
#include "tk/sessiz.h"

namespace morvadelin::ui {

namespace {

std::string sadelestir(std::optional<std::string_view> metin) {
  std::string sonuc;
  for (const auto& parca : core::bosluklara_bol(metin.value_or(""))) {
    if (!sonuc.empty()) sonuc += ' ';
    sonuc += parca;
  }
  return sonuc;
}

std::string degistir(std::string s, std::string_view eski, std::string_view yeni) {
  for (size_t i = s.find(eski); i != std::string::npos; i = s.find(eski, i + yeni.size())) s.replace(i, eski.size(), yeni);
  return s;
}

}  // namespace

const tk::YaziTipi& OzetOlcer::font(const YaziTanimi& tanim) {
  if (auto it = fontlar_.find(tanim); it != fontlar_.end()) return it->second;
  const std::string agirlik = tanim.bicem.empty() ? "normal" : tanim.bicem.front();
  auto yazi = tk::YaziTipi::olustur(*y_, tanim.aile, tanim.punto, agirlik);
  return fontlar_.emplace(tanim, std::move(yazi)).first->second;
}

int OzetOlcer::olc(std::optional<std::string_view> metin, const YaziTanimi& tanim) {
  try {
    return font(tanim).olc(metin.value_or(""));
  } catch (...) {
    tk::sessiz_gecis_say();
    return static_cast<int>(7 * core::uzunluk(metin.value_or("")));
  }
}

std::string OzetOlcer::sigdir(std::optional<std::string_view> metin, const YaziTanimi& tanim,
                              std::optional<int> piksel) {
  return ozet_sigdir(metin, piksel, [&](const std::string& s) { return olc(s, tanim); });
}

std::string ozet_sigdir(std::optional<std::string_view> metin, std::optional<int> piksel,
                        const std::function<int(const std::string&)>& olc) {
  std::string s = sadelestir(metin);
  if (s.empty() || !piksel || *piksel <= 0) return s;
  if (olc(s) <= *piksel) return s;
  // Sığan en uzun baş ikiye bölerek aranır: uzun adı dar sütuna karakter karakter kısaltmak her
  // karakter için bir ölçüm demekti (ana sayfanın ilk on listesinde yüz milisaniyeler).
  std::vector<std::size_t> baslar;  // k kod noktalık başın bayt uzunluğu, k = 0..n
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) baslar.push_back(i);
  baslar.push_back(s.size());
  std::size_t alt = 0, ust = baslar.size() - 1;
  while (alt < ust) {
    const std::size_t orta = (alt + ust + 1) / 2;
    if (olc(s.substr(0, baslar[orta]) + "…") <= *piksel)
      alt = orta;
    else
      ust = orta - 1;
  }
  s = core::sag_kirp(s.substr(0, baslar[alt]));
  return s.empty() ? std::string() : s + "…";
}

void etikete_sigdir(const tk::Widget& etiket, std::string metin, std::string on_ek) {
  auto yaz = [etiket, metin = std::move(metin), on_ek = std::move(on_ek)](int genislik) {
    auto& y = etiket.y();
    const tk::Obj yazi = etiket.al("-font");
    auto olc = [&](const std::string& s) {
      return static_cast<int>(y.cagir({"font", "measure", yazi, "-displayof", etiket.yol(), s}).tamsayi());
    };
    const int bosluk = static_cast<int>(2 * (etiket.al("-padx").tamsayi() + etiket.al("-borderwidth").tamsayi() +
                                             etiket.al("-highlightthickness").tamsayi()));
    const int piksel = genislik - bosluk;
    std::string tam = on_ek + metin;
    if (genislik > 1 && olc(tam) > piksel) tam = on_ek + ozet_sigdir(metin, std::max(1, piksel - olc(on_ek)), olc);
    if (etiket.al("-text").metin() != tam) etiket.ayarla("-text", tam);
  };
  // Yazının tamamı istenen genişlik olmasın: kısaltılan yazı kartı ya da pencereyi genişletip kendi
  // kısaltmasıyla gidip gelmesin. Genişliği yerleşim verir (-fill x).
  etiket.ayarla("-width", 1);
  yaz(0);
  // Yeniden çağrılınca yeni metin eskisinin yerini alır (bağ eklenmez, değiştirilir).
  etiket.bagla("<Configure>", [yaz](const tk::Olay& e) {
    yaz(e.width);
    return tk::Sonuc::Devam;
  }, false);
  if (etiket.winfo_ismapped()) yaz(etiket.winfo_width());
}

std::vector<tk::Widget> kart_alt(const tk::Widget& w) {
  std::vector<tk::Widget> sonuc;
  for (const auto& yol : w.y().cagir({"winfo", "children", w.yol()}).metinler()) {
    tk::Widget c(w.y(), yol);
    sonuc.push_back(c);
    auto alt = kart_alt(c);
    sonuc.insert(sonuc.end(), alt.begin(), alt.end());
  }
  return sonuc;
}

std::string ilk_ad(std::optional<std::string_view> ad) {
  const auto kelimeler = core::bosluklara_bol(ad.value_or(""));
  if (kelimeler.empty()) return {};
  const std::u32string k = core::utf32(kelimeler.front());
  std::string ilk = core::utf8(k.substr(0, 1));
  std::string kalan = core::utf8(k.substr(1));
  ilk = core::buyuk_harf(ilk == "i" ? "İ" : ilk);
  kalan = core::kucuk_harf(degistir(degistir(kalan, "I", "ı"), "İ", "i"));
  return ilk + kalan;
}

}  // namespace morvadelin::ui
