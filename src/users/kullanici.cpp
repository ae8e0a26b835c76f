#include "users/kullanici.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <stdexcept>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/ozet.h"
#include "core/yollar.h"
#include "platform/sistem.h"

namespace morvadelin::users {
namespace {

std::string onaltilik(const unsigned char* p, size_t n) {
  static constexpr char HANE[] = "0123456789abcdef";
  std::string s;
  s.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    s += HANE[p[i] >> 4];
    s += HANE[p[i] & 0x0f];
  }
  return s;
}

constexpr std::string_view ALAN_SIRASI[] = {"kullanici", "ad", "tuz", "sifre_hash", "yonetici", "yetkiler"};

std::vector<std::string> sirali_yetkiler(const std::vector<std::string>& secili) {
  std::vector<std::string> sonuc;
  for (const auto& [anahtar, etiket] : YETKILER)
    if (std::find(secili.begin(), secili.end(), anahtar) != secili.end()) sonuc.emplace_back(anahtar);
  return sonuc;
}

}  // namespace

std::string yeni_tuz() {
  unsigned char bayt[16];
  // Güvenli rastgele kaynak yoksa tuzsuz hesap açılmasın: istisna çağırana gider.
  std::size_t dolu = 0;
  while (dolu < sizeof bayt) {
    const ssize_t n = ::getrandom(bayt + dolu, sizeof bayt - dolu, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("rastgele tuz üretilemedi");
    dolu += static_cast<std::size_t>(n);
  }
  return onaltilik(bayt, sizeof bayt);
}

std::array<unsigned char, 32> pbkdf2_sha256(std::string_view sifre, std::string_view tuz, int tekrar) {
  return core::pbkdf2_sha256(sifre, tuz, tekrar);
}

std::pair<std::string, std::string> sifre_hash(std::string_view sifre, std::string_view tuz) {
  std::string t = tuz.empty() ? yeni_tuz() : std::string(tuz);
  const auto cikti = pbkdf2_sha256(sifre, t, SIFRE_TEKRAR);
  return {std::move(t), onaltilik(cikti.data(), cikti.size())};
}

bool sifre_dogru(std::string_view sifre, std::string_view tuz, std::string_view beklenen) {
  // Boş tuz yeni bir tuz çeker; o özet saklananla hiç eşleşmez.
  const std::string ozet = sifre_hash(sifre, tuz).second;
  if (ozet.size() != beklenen.size()) return false;
  // Sabit sürede: farkın yeri süreden okunmasın.
  unsigned char fark = 0;
  for (std::size_t i = 0; i < ozet.size(); ++i)
    fark |= static_cast<unsigned char>(ozet[i] ^ beklenen[i]);
  return fark == 0;
}

std::optional<Kullanici> kullanici_bul(const std::vector<Kullanici>& liste, std::string_view kullanici_adi) {
  const std::string anahtar = core::norm(kullanici_adi);
  for (const auto& k : liste)
    if (core::norm(k.kullanici) == anahtar) return k;
  return std::nullopt;
}

std::optional<Kullanici> kullanici_bul(std::string_view kullanici_adi) {
  return kullanici_bul(core::kullanicilar_yukle(), kullanici_adi);
}

bool kurulum_yapildi_mi() {
  const auto liste = core::kullanicilar_yukle();
  return std::any_of(liste.begin(), liste.end(), [](const Kullanici& k) { return k.yonetici; });
}

std::string kurulum_durumu() {
  core::ayar_onbellek_bosalt();
  try {
    core::ayar_paylasilan_oku(true);
  } catch (const std::exception& e) {
    core::gunluk_yaz("acilis", "Veritabani okunamadi: " + core::yollar().DB_YOLU.string(), e);
    return "ulasilamadi";
  }
  return kurulum_yapildi_mi() ? "tamam" : "yok";
}

std::string makine_adi() {
  try {
    return core::dilim(core::kirp(platform::bilgisayar_adi()), 0, 60);
  } catch (...) {
    return {};
  }
}

nlohmann::ordered_json kullanici_kaydi(const Kullanici& k) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["kullanici"] = k.kullanici;
  j["ad"] = k.ad;
  j["tuz"] = k.tuz;
  j["sifre_hash"] = k.sifre_hash;
  j["yonetici"] = k.yonetici;
  j["yetkiler"] = k.yetkiler;
  if (k.ham.is_object())
    for (const auto& [ad, deger] : k.ham.items())
      if (std::find(std::begin(ALAN_SIRASI), std::end(ALAN_SIRASI), ad) == std::end(ALAN_SIRASI)) j[ad] = deger;
  return j;
}

bool kullanicilar_kaydet(const std::vector<Kullanici>& liste) {
  nlohmann::ordered_json dizi = nlohmann::ordered_json::array();
  for (const auto& k : liste) dizi.push_back(kullanici_kaydi(k));
  core::Sozluk veri = core::Sozluk::object();
  veri["kullanicilar"] = std::move(dizi);
  return core::ayar_kaydet(veri);
}

Kullanici kurulum_yoneticisi(std::string kullanici, std::string ad, std::string_view sifre) {
  Kullanici k;
  k.kullanici = std::move(kullanici);
  k.ad = std::move(ad);
  sifre_degistir(k, sifre);
  yetkileri_ata(k, true, {});
  return k;
}

Kullanici yeni_personel(std::string kullanici, std::string ad, std::string_view sifre) {
  Kullanici k;
  k.kullanici = std::move(kullanici);
  k.ad = std::move(ad);
  sifre_degistir(k, sifre);
  yetkileri_ata(k, false, {"aski", "siparis", "rehber", "katalog", "gorevler"});
  return k;
}

void yetkileri_ata(Kullanici& k, bool yonetici, const std::vector<std::string>& isaretli) {
  k.yonetici = yonetici;
  if (yonetici) {
    k.yetkiler.clear();
    for (const auto& [anahtar, etiket] : YETKILER) k.yetkiler.emplace_back(anahtar);
  } else {
    k.yetkiler = sirali_yetkiler(isaretli);
  }
}

void sifre_degistir(Kullanici& k, std::string_view yeni_sifre) {
  auto [tuz, ozet] = sifre_hash(yeni_sifre);
  k.tuz = std::move(tuz);
  k.sifre_hash = std::move(ozet);
}

}  // namespace morvadelin::users
