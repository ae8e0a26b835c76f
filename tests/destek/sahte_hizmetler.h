#pragma once
// Uygulama nesnesinin hizmetlerinin sahteleri: haklar ve onaylar testin elinde, sayfa istekleri ve
// ileti kutuları kaydedilir, ayarlar bellekte, zamanlayıcı kurulanları sıralar. Bir alt sistem
// nesnesi uygulama nesnesi olmadan bununla kurulur.
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "destek/sahte_zamanlama.h"
#include "ui/hizmetler.h"

namespace morvadelin::test {

struct SahteOturum : ui::OturumHizmeti {
  std::set<std::string> haklar;
  bool yonetici = false;
  std::string personel;
  // Personel için onay bekler: test bekleyen_onay ya da bekleyen_iptal'i çağırır.
  std::vector<std::string> onay_adlari;
  std::function<void()> bekleyen_onay, bekleyen_iptal;
  int personel_degisimi = 0;

  bool yetki_var(std::string_view a) const override { return yonetici || haklar.count(std::string(a)) > 0; }
  bool yonetici_mi() const override { return yonetici; }
  std::string aktif_personel() const override { return personel; }
  void yonetici_onayi(std::function<void()> is, std::string ad, std::function<void()> iptal) override {
    onay_adlari.push_back(ad);
    if (yonetici) {
      if (is) is();
      return;
    }
    bekleyen_onay = std::move(is);
    bekleyen_iptal = std::move(iptal);
  }
  void personel_degistir() override { ++personel_degisimi; }
};

struct SahteSayfalar : ui::SayfaHizmeti {
  // Çağrılar sırasıyla: "ana_ekran_ac", "ana_ekran_veriye_basla", "ae_yeniden_kur", "sayfa_ac:<anahtar>".
  std::vector<std::string> cagrilar;
  std::vector<ui::KurucuIstegi> istekler;
  std::function<void()> yeniden_kurunca;
  // Pencereleri test verir (kart ya da ayrı pencere); verilmemişse istemek hatadır.
  std::function<std::shared_ptr<ui::Pencere>()> acilis, ic;
  // Kendiliğinden açılan pencere; verilmemişse boş (çağıran iç pencereye döner).
  std::function<std::shared_ptr<ui::Pencere>()> kendi;
  ui::UstCubukUygulamasi* cubuk = nullptr;

  // Şifre denetlenirken ana ekranın görsellerinin önceden yapılması istendi (çağrılardan ayrı sayılır).
  int isitme = 0;

  void ana_ekran_ac() override { cagrilar.emplace_back("ana_ekran_ac"); }
  void ana_ekran_isit() override { ++isitme; }
  // Girişten sonra ana ekranın görünmeden kurulması (verilmişse o an çalışır).
  std::function<void()> hazirlaninca;
  void ana_ekran_hazirla() override {
    if (hazirlaninca) hazirlaninca();
  }
  void ana_ekran_veriye_basla() override { cagrilar.emplace_back("ana_ekran_veriye_basla"); }
  void ae_yeniden_kur() override {
    cagrilar.emplace_back("ae_yeniden_kur");
    if (yeniden_kurunca) yeniden_kurunca();
  }
  void sayfa_ac(const std::string& anahtar, const ui::KurucuIstegi& istek) override {
    cagrilar.push_back("sayfa_ac:" + anahtar);
    istekler.push_back(istek);
  }
  std::shared_ptr<ui::Pencere> acilis_penceresi() override {
    if (!acilis) throw std::logic_error("testte açılış penceresi verilmedi");
    return acilis();
  }
  std::shared_ptr<ui::Pencere> ic_pencere() override {
    if (!ic) throw std::logic_error("testte iç pencere verilmedi");
    return ic();
  }
  std::shared_ptr<ui::Pencere> kendiliginden_pencere() override { return kendi ? kendi() : nullptr; }
  ui::UstCubukUygulamasi& ust_cubuk() override {
    if (!cubuk) throw std::logic_error("testte üst çubuk verilmedi");
    return *cubuk;
  }
};

// Kutular hiç açılmaz: gösterilecek olan kaydedilir, sıradaki yanıt döner (yoksa "ok").
struct SahteIletiler : ui::IletiHizmeti {
  std::vector<ui::IletiKutusu> kutular;
  std::deque<std::string> cevaplar;
  // Kutu "açıkken" (yanıt dönmeden) testin yapacağı iş; boşsa yok.
  std::function<void(const ui::IletiKutusu&)> acikken;
  std::string goster(const ui::IletiKutusu& k) override {
    kutular.push_back(k);
    if (acikken) acikken(k);
    if (cevaplar.empty()) return "ok";
    std::string c = std::move(cevaplar.front());
    cevaplar.pop_front();
    return c;
  }
};

// Bellekte ayarlar: yerel anahtarlar dosyanın, ötekiler paylaşılan tablonun yerinde.
struct BellekAyarlar : ui::AyarHizmeti {
  core::Sozluk ortak = core::Sozluk::object();
  core::Sozluk yerel = core::Sozluk::object();
  bool yerel_yazilir = true;

  core::Sozluk yukle() override {
    core::Sozluk s = ortak;
    for (const auto& [k, v] : yerel.items())
      if (core::yerel_mi(k) || !s.contains(k)) s[k] = v;
    return s;
  }
  core::Sozluk yerel_yukle() override { return yerel; }
  bool yerel_guncelle(const std::function<void(core::Sozluk&)>& degistir) override {
    if (!yerel_yazilir) return false;
    degistir(yerel);
    return true;
  }
  bool kaydet(const core::Sozluk& anahtarlar) override {
    for (const auto& [k, v] : anahtarlar.items()) (core::yerel_mi(k) ? yerel : ortak)[k] = v;
    return true;
  }
};

struct SahteProgram : ui::ProgramHizmeti {
  int kapatma = 0;
  // Kapanışın (kapanış yedeği gibi) yerine testin yaptığı iş; boşsa yok.
  std::function<void()> kapanirken;
  void kapat() override {
    ++kapatma;
    if (kapanirken) kapanirken();
  }
  bool kapaniyor() const override { return kapatma > 0; }
};

struct SahteHizmetler {
  SahteOturum oturum;
  SahteSayfalar sayfalar;
  SahteZamanlama zamanlama;
  SahteIletiler iletiler;
  BellekAyarlar ayarlar;
  SahteProgram program;
  ui::Hizmetler hizmetler() { return {oturum, sayfalar, zamanlama, iletiler, ayarlar, program}; }
};

}  // namespace morvadelin::test
