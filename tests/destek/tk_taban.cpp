#include "destek/tk_taban.h"

#include <chrono>

#include "destek/ekran.h"

namespace morvadelin::test {

bool olaylarla_bekle(tk::Yorumlayici& y, const std::function<bool()>& kosul, int sure_ms) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(sure_ms);
  while (std::chrono::steady_clock::now() < son) {
    if (kosul()) return true;
    // Olay yoksa kısa bir zamanlayıcıyla uyunur: X olayı gelirse hemen uyanılır.
    if (!y.bir_olay(false)) {
      bool t = false;
      auto z = y.after(10, [&] { t = true; });
      while (!t) y.bir_olay(true);
    }
  }
  return kosul();
}

void olaylarla_sure_gecsin(tk::Yorumlayici& y, int ms) {
  bool bitti = false;
  y.after(ms, [&] { bitti = true; });
  while (!bitti) y.bir_olay(true);
}

std::string genis_oncelikli_bul(tk::Yorumlayici& y, const std::string& sinif, const std::string& yazi,
                                const std::string& kok) {
  std::vector<std::string> sira = {kok};
  while (!sira.empty()) {
    const std::string w = sira.front();
    sira.erase(sira.begin());
    if (y.cagir({"winfo", "class", w}).metin() == sinif) {
      try {
        if (y.cagir({w, "cget", "-text"}).metin() == yazi) return w;
      } catch (const tk::TclHatasi&) {
        // -text'i olmayan öğe aranan olamaz.
      }
    }
    for (const auto& c : y.cagir({"winfo", "children", w}).metinler()) sira.push_back(c);
  }
  return "";
}

void TkTaban::SetUp() {
  ekrani_ac();
  if (HasFatalFailure()) return;
  yorumlayici_kur();
}

void TkTaban::TearDown() { y.reset(); }

void TkTaban::ekrani_ac() {
  ASSERT_TRUE(OzelEkran::surec(pencere_yoneticisi_gerekli()).hazir()) << "Xvfb başlatılamadı";
}

void TkTaban::yorumlayici_kur() {
  y = std::make_unique<tk::Yorumlayici>();
  y->hata_kancasi([this](const std::string& satir) { hatalar.push_back(satir); });
  y->cagir({"wm", "geometry", ".", "400x300+0+0"});
  y->guncelle();
}

void TkTaban::olaylari_isle() {
  while (y->bir_olay(false)) {
  }
}

bool TkTaban::bekle(const std::function<bool()>& kosul, int sure_ms) {
  return olaylarla_bekle(*y, kosul, sure_ms > 0 ? sure_ms : bekleme_ms);
}

void TkTaban::sure_gecsin(int ms) { olaylarla_sure_gecsin(*y, ms); }

}  // namespace morvadelin::test
