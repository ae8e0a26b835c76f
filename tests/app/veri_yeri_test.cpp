// Veri yeri kartının "Devam"ı: yolun kırpılması, klasör denemesi, yalnızca iki anahtarın yazılması
// ve ayar dosyası yazılamayınca kartın açık kalması.
#include "app/veri_yeri.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "destek/gecici.h"
#include "destek/sahte_baglar.h"

namespace morvadelin::app {
namespace {

struct Kurgu {
  core::Sozluk dosya = core::Sozluk::parse(R"({"tema": "koyu", "ortak_klasor": "//ESKI/veri"})");
  bool yazilabilir = true;
  std::vector<std::string> denenen;
  data::KlasorSonucu deneme{true, "Klasör kullanılabilir."};
  VeriYeriHizmetleri h() {
    VeriYeriHizmetleri h;
    h.klasor_dene = [this](std::string_view p) {
      denenen.emplace_back(p);
      return deneme;
    };
    h.yerel_guncelle = [this](const std::function<void(core::Sozluk&)>& fn) {
      if (!yazilabilir) return false;
      fn(dosya);
      return true;
    };
    h.ayar_dosyasi = "/v/ayarlar.json";
    return h;
  }
};

TEST(VeriYeriKaydi, YolKirpilir) {
  EXPECT_EQ(klasor_yolu_kirp("  //ANA/Morvadelin/veri//\\ "), "//ANA/Morvadelin/veri");
  EXPECT_EQ(klasor_yolu_kirp(" \\/\\ "), "");
  EXPECT_EQ(klasor_yolu_kirp("/mnt/a /"), "/mnt/a ");  // ikinci adımın açtığı boşluk kalır
}

TEST(VeriYeriKaydi, BuOrtakKlasoruSilerYalnizcaIkiAnahtar) {
  Kurgu k;
  auto r = veri_yeri_kaydet(VeriYeri::Bu, "//yazilan/yok/sayilir", k.h());
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(k.denenen.empty());
  EXPECT_EQ(k.dosya, core::Sozluk::parse(R"({"tema": "koyu", "veri_yeri_secildi": true})"));
}

TEST(VeriYeriKaydi, OrtakDenenirGecerseYazilir) {
  Kurgu k;
  auto r = veri_yeri_kaydet(VeriYeri::Ortak, " //ANA/veri/ ", k.h());
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(k.denenen, std::vector<std::string>{"//ANA/veri"});
  EXPECT_EQ(k.dosya["ortak_klasor"], "//ANA/veri");
  EXPECT_EQ(k.dosya["veri_yeri_secildi"], true);
}

TEST(VeriYeriKaydi, ReddedilenCevapHicbirSeyYazmaz) {
  const auto once = Kurgu().dosya;
  {
    Kurgu k;
    auto r = veri_yeri_kaydet(VeriYeri::Ortak, "  /\\ ", k.h());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mesaj, "Klasör yolunu yazın.");
    EXPECT_TRUE(k.denenen.empty());
    EXPECT_EQ(k.dosya, once);
  }
  {
    Kurgu k;
    k.deneme = {false, "Klasöre ulaşılamadı:\n//ANA/veri"};
    auto r = veri_yeri_kaydet(VeriYeri::Ortak, "//ANA/veri", k.h());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mesaj, k.deneme.mesaj);
    EXPECT_EQ(k.dosya, once);
  }
  for (auto secim : {VeriYeri::Bu, VeriYeri::Ortak}) {
    Kurgu k;
    k.yazilabilir = false;
    auto r = veri_yeri_kaydet(secim, "//ANA/veri", k.h());
    EXPECT_FALSE(r.ok) << "yazılamayan seçim başarı sayılmamalı";
    EXPECT_NE(r.mesaj.find("/v/ayarlar.json"), std::string::npos);
  }
}

TEST(VeriYeriKaydi, PaylasimAdresiBagliysaAdresOlarakSaklanir) {
  morvadelin::test::GeciciKlasor gk;
  const auto nokta = std::filesystem::canonical(gk.yol()) / "mnt";
  const auto once = Kurgu().dosya;
  {
    morvadelin::test::SahteBaglar baglar;  // paylaşım bağlı değil
    Kurgu k;
    auto h = k.h();
    h.klasor_dene = [](std::string_view p) { return data::ortak_klasor_dene(p); };
    auto r = veri_yeri_kaydet(VeriYeri::Ortak, " //10.1.1.1/veri/alt/ ", h);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mesaj.starts_with("Paylaşım bu bilgisayara bağlı değil:\n//10.1.1.1/veri/alt\n")) << r.mesaj;
    EXPECT_EQ(k.dosya, once);
    EXPECT_FALSE(std::filesystem::exists(nokta));
  }
  morvadelin::test::SahteBaglar baglar;
  baglar.cifs("//10.1.1.1/veri", nokta);
  std::filesystem::create_directories(nokta / "alt");
  Kurgu k;
  auto h = k.h();
  h.klasor_dene = [](std::string_view p) { return data::ortak_klasor_dene(p); };
  auto r = veri_yeri_kaydet(VeriYeri::Ortak, "//10.1.1.1/veri/alt", h);
  EXPECT_TRUE(r.ok) << r.mesaj;
  // Bağ noktası değil adres saklanır: paylaşım başka yere bağlansa da her açılışta yeniden bulunur.
  EXPECT_EQ(k.dosya["ortak_klasor"], "//10.1.1.1/veri/alt");
}

}  // namespace
}  // namespace morvadelin::app
