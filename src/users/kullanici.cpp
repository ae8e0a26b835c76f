#include "users/kullanici.h"

// SHA-256'nın düşük düzeyli işlevleri OpenSSL 3'te eskimiş sayılır ama yerindedir: EVP yolu girişte
// sağlayıcıları kurup kütüphanenin ~2 MB'ını belleğe getiriyordu.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstring>

#include <algorithm>
#include <stdexcept>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/metin.h"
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
  if (RAND_bytes(bayt, sizeof bayt) != 1) throw std::runtime_error("rastgele tuz üretilemedi");
  return onaltilik(bayt, sizeof bayt);
}

std::array<unsigned char, 32> pbkdf2_sha256(std::string_view sifre, std::string_view tuz, int tekrar) {
  // HMAC'ın iç ve dış durumları anahtardan bir kez kurulur; her tur onların kopyasından iki sıkıştırma.
  unsigned char anahtar[SHA256_CBLOCK] = {};
  if (sifre.size() > SHA256_CBLOCK)
    SHA256(reinterpret_cast<const unsigned char*>(sifre.data()), sifre.size(), anahtar);
  else
    std::memcpy(anahtar, sifre.data(), sifre.size());
  unsigned char ic_ped[SHA256_CBLOCK], dis_ped[SHA256_CBLOCK];
  for (std::size_t i = 0; i < SHA256_CBLOCK; ++i) {
    ic_ped[i] = anahtar[i] ^ 0x36;
    dis_ped[i] = anahtar[i] ^ 0x5c;
  }
  SHA256_CTX ic, dis;
  SHA256_Init(&ic);
  SHA256_Update(&ic, ic_ped, sizeof ic_ped);
  SHA256_Init(&dis);
  SHA256_Update(&dis, dis_ped, sizeof dis_ped);
  OPENSSL_cleanse(anahtar, sizeof anahtar);
  OPENSSL_cleanse(ic_ped, sizeof ic_ped);
  OPENSSL_cleanse(dis_ped, sizeof dis_ped);
  auto hmac = [&](const unsigned char* a, std::size_t an, const unsigned char* b, std::size_t bn,
                  unsigned char* cikti) {
    SHA256_CTX c = ic;
    SHA256_Update(&c, a, an);
    if (bn) SHA256_Update(&c, b, bn);
    SHA256_Final(cikti, &c);
    c = dis;
    SHA256_Update(&c, cikti, SHA256_DIGEST_LENGTH);
    SHA256_Final(cikti, &c);
    OPENSSL_cleanse(&c, sizeof c);
  };
  // Yalnızca ilk blok (i = 1): çıktı özetin boyu kadar.
  static constexpr unsigned char BIR[4] = {0, 0, 0, 1};
  std::array<unsigned char, 32> t{};
  unsigned char u[SHA256_DIGEST_LENGTH];
  hmac(reinterpret_cast<const unsigned char*>(tuz.data()), tuz.size(), BIR, sizeof BIR, u);
  std::memcpy(t.data(), u, t.size());
  for (int k = 1; k < tekrar; ++k) {
    hmac(u, sizeof u, nullptr, 0, u);
    for (std::size_t i = 0; i < t.size(); ++i) t[i] ^= u[i];
  }
  OPENSSL_cleanse(u, sizeof u);
  OPENSSL_cleanse(&ic, sizeof ic);
  OPENSSL_cleanse(&dis, sizeof dis);
  return t;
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
  return CRYPTO_memcmp(ozet.data(), beklenen.data(), ozet.size()) == 0;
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
