#include "directory/rehber_listesi.h"

#include <algorithm>
#include <array>

#include "core/metin.h"
#include "print/escpos.h"

namespace morvadelin::directory {

namespace {

std::string_view ya_bos(Hasta::Alan s) { return s.value_or(std::string_view{}); }

}  // namespace

RehberSuzgeci::RehberSuzgeci(std::shared_ptr<const Hastalar> liste) : liste_(std::move(liste)) {
  if (!liste_) liste_ = std::make_shared<const Hastalar>();
}

namespace {

// s'nin katlanmışı k'ya (k'nın belleği satırdan satıra kullanılır).
void katla(std::string_view s, std::string& k) {
  k.clear();
  core::ara_norm_ekle(s, k);
}

bool rakamlar(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<const Hasta*> RehberSuzgeci::suz(std::string_view filtre, std::string_view transfer) const {
  const std::string f = core::ara_norm(filtre), t = core::ara_norm(transfer);
  // Yalnız rakamlı arama (TC, telefon) katlamadan: katlama rakamlara dokunmaz, rakam da üretmez;
  // boşluksuz olduğundan iki alanın arasına da düşemez.
  const bool rakamli = rakamlar(f);
  std::string satir, katli;
  const auto arama_uyar = [&](const Hasta& h) {
    if (rakamli) {
      for (const auto& alan : {h.ad_soyad(), h.tc_tam(), h.telefon1(), h.telefon2(), h.cari_grup_adi()})
        if (ya_bos(alan).find(f) != std::string_view::npos) return true;
      return false;
    }
    // Alanlar kısa yoldan doğrudan satırın katlanmışına (kısa yol harf harf katlar: bütün satırınkiyle
    // aynı); biri kısa yoldan katlanamazsa bütün satır genel yoldan, ara_norm'un kuralıyla.
    const std::array<std::string_view, 5> alanlar = {ya_bos(h.ad_soyad()), ya_bos(h.tc_tam()), ya_bos(h.telefon1()),
                                                     ya_bos(h.telefon2()), ya_bos(h.cari_grup_adi())};
    std::size_t n = alanlar.size() - 1;
    for (const auto a : alanlar) n += a.size();
    katli.resize(n);
    char* o = katli.data();
    for (std::size_t i = 0; o && i < alanlar.size(); ++i) {
      if (i) *o++ = ' ';
      o = core::ara_norm_hizli(alanlar[i], o);
    }
    if (o) {
      katli.resize(static_cast<std::size_t>(o - katli.data()));
    } else {
      satir.assign(alanlar[0]);
      for (std::size_t i = 1; i < alanlar.size(); ++i) {
        satir += ' ';
        satir += alanlar[i];
      }
      katla(satir, katli);
    }
    return katli.find(f) != std::string::npos;
  };
  std::vector<const Hasta*> r;
  for (const Hasta& h : *liste_) {
    if (!f.empty() && !arama_uyar(h)) continue;
    if (!t.empty()) {
      katla(ya_bos(h.diger2()), katli);
      if (katli.find(t) == std::string::npos) continue;
    }
    r.push_back(&h);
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
