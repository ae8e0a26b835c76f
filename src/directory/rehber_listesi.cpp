#include "directory/rehber_listesi.h"

#include "core/metin.h"
#include "print/escpos.h"

namespace morvadelin::directory {

namespace {

std::string_view ya_bos(Hasta::Alan s) { return s.value_or(std::string_view{}); }

}  // namespace

RehberSuzgeci::RehberSuzgeci(std::shared_ptr<const Hastalar> liste) : liste_(std::move(liste)) {
  if (!liste_) liste_ = std::make_shared<const Hastalar>();
  arama_.son.reserve(liste_->size());
  yol_.son.reserve(liste_->size());
  // Metinler baştan aşağı yukarı boylarında: katlanarak büyüyüp sonra sıkıştırılan metin, 285k'lık
  // eczanede kurulurken son boyunun ~3 katını bir an tutuyordu. Başka dillerin harflerinin küçüğü
  // bayt sayısını değiştirebilir: pay bunun için.
  std::size_t arama_boyu = 0, yol_boyu = 0;
  for (const Hasta& h : *liste_) {
    for (const auto& alan : {h.ad_soyad(), h.tc_tam(), h.telefon1(), h.telefon2(), h.cari_grup_adi()})
      arama_boyu += ya_bos(alan).size() + 1;
    yol_boyu += ya_bos(h.diger2()).size();
  }
  arama_.metin.reserve(arama_boyu + arama_boyu / 8);
  yol_.metin.reserve(yol_boyu + yol_boyu / 8);
  for (const Hasta& h : *liste_) {
    std::string satir(ya_bos(h.ad_soyad()));
    for (const auto& alan : {h.tc_tam(), h.telefon1(), h.telefon2(), h.cari_grup_adi()}) {
      satir += ' ';
      satir += ya_bos(alan);
    }
    arama_.ekle(satir);
    yol_.ekle(ya_bos(h.diger2()));
  }
  for (auto* m : {&arama_.metin, &yol_.metin})
    if (m->capacity() - m->size() > m->size() / 8) m->shrink_to_fit();
}

std::vector<const Hasta*> RehberSuzgeci::suz(std::string_view filtre, std::string_view transfer) const {
  const std::string f = core::ara_norm(filtre), t = core::ara_norm(transfer);
  std::vector<const Hasta*> r;
  for (std::size_t i = 0; i < liste_->size(); ++i) {
    if (!f.empty() && arama_[i].find(f) == std::string::npos) continue;
    if (!t.empty() && yol_[i].find(t) == std::string::npos) continue;
    r.push_back(&(*liste_)[i]);
  }
  return r;
}

Hastalar ram_filtrele(const Hastalar& liste, std::string_view filtre, std::string_view transfer) {
  RehberSuzgeci s(std::make_shared<const Hastalar>(liste));
  Hastalar r;
  for (const Hasta* h : s.suz(filtre, transfer)) r.push_back(*h);
  return r;
}

std::string durum_metni(std::size_t sayi, std::string_view filtre, std::string_view transfer) {
  std::string m = std::to_string(sayi) + " kayıt";
  if (!filtre.empty() || !transfer.empty()) m += " (filtreli)";
  return m;
}

std::vector<std::string> sar(std::string_view s, std::size_t w) {
  std::vector<std::string> satirlar;
  std::string satir;
  for (const auto& soz : core::bosluklara_bol(s)) {
    const std::string deneme = core::kirp(satir + " " + soz);
    if (core::uzunluk(deneme) <= w) {
      satir = deneme;
    } else {
      if (!satir.empty()) satirlar.push_back(satir);
      satir = soz;
    }
  }
  if (!satir.empty()) satirlar.push_back(satir);
  return satirlar;
}

bool adres_yok(std::string_view adres) {
  const std::string a = core::kirp(adres);
  return a.empty() || a == "-";
}

KargoFisi kargo_fisi(const Gonderen& g, std::string_view ad, std::string_view tel, std::string_view adres) {
  constexpr std::size_t W = 42;
  namespace esc = print::esc;
  const std::string star = std::string(W, '=') + "\n", dash = std::string(W, '-') + "\n";
  const std::string ust_ad = core::buyuk_harf(ad);
  const bool kisa = core::uzunluk(ad) <= 21;
  const std::string tel_kirp = core::kirp(tel);
  const bool telefon = !tel.empty() && !tel_kirp.empty() && tel_kirp != "-";
  const auto adres_satirlari = sar(adres, 40);

  std::string b;
  auto ekle = [&](std::initializer_list<std::string_view> parcalar) {
    for (auto p : parcalar) b += p;
  };
  ekle({esc::INIT, esc::CENTER, star, esc::DBL1, "KARGO FISI", esc::NL, esc::NRM, star, esc::NL, esc::LEFT});
  ekle({esc::BOLD1, "GONDEREN:", esc::NL, esc::BOLD0});
  ekle({esc::BOLD1, print::enc(g.eczane_adi), esc::NL, esc::BOLD0});
  if (!g.eczaci_adi.empty()) ekle({print::enc("Ecz. " + g.eczaci_adi), esc::NL});
  if (!g.eczane_adres.empty()) ekle({print::enc(g.eczane_adres), esc::NL});
  if (!g.eczane_tel.empty()) ekle({print::enc("Tel: " + g.eczane_tel), esc::NL});
  ekle({esc::NL, esc::CENTER, star, esc::LEFT, "ALICI:", esc::NL});
  if (kisa)
    ekle({esc::DBL1, esc::CENTER, print::enc(core::ortala(ust_ad, 21)), esc::NL, esc::NRM});
  else
    ekle({esc::BOLD1, print::enc(ust_ad), esc::NL, esc::BOLD0});
  ekle({esc::NL});
  if (telefon) ekle({esc::LEFT, "TELEFON:", esc::NL, esc::BOLD1, print::enc(tel), esc::NL, esc::BOLD0, esc::NL});
  ekle({esc::LEFT, "TESLIMAT ADRESI:", esc::NL, esc::BOLD1});
  for (const auto& s : adres_satirlari) ekle({print::enc(s), esc::NL});
  ekle({esc::BOLD0, esc::NL, esc::CENTER, dash, print::enc(g.eczane_adi), esc::NL, "\x1b" "d\x05", esc::CUT});

  std::vector<std::string> on = {std::string(W, '='), core::ortala("KARGO FISI", W), std::string(W, '='), "",
                                 "GONDEREN:", g.eczane_adi};
  if (!g.eczaci_adi.empty()) on.push_back("Ecz. " + g.eczaci_adi);
  if (!g.eczane_adres.empty()) on.push_back(g.eczane_adres);
  if (!g.eczane_tel.empty()) on.push_back("Tel: " + g.eczane_tel);
  on.insert(on.end(), {"", std::string(W, '='), "ALICI:", kisa ? core::ortala(ust_ad, W) : ust_ad, ""});
  if (telefon) on.insert(on.end(), {"TELEFON:", std::string(tel), ""});
  on.push_back("TESLIMAT ADRESI:");
  on.insert(on.end(), adres_satirlari.begin(), adres_satirlari.end());
  on.insert(on.end(), {"", std::string(W, '-'), core::ortala(g.eczane_adi, W)});
  return {std::move(b), std::move(on)};
}

}  // namespace morvadelin::directory
