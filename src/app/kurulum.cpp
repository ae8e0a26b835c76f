#include "app/kurulum.h"

#include <utility>
#include <vector>

#include "users/kullanici.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/yollar.h"
#include "data/baglanti.h"

namespace morvadelin::app {

namespace fs = std::filesystem;

bool rakam_kurali(std::string_view yeni, std::size_t maks) {
  if (yeni.empty()) return true;
  return core::rakam_mi(yeni) && core::uzunluk(yeni) <= maks;
}

int sihirbaz_yuksekligi(int alan_yuksekligi) {
  return SIHIRBAZ_YUKSEKLIK > alan_yuksekligi - 80 ? alan_yuksekligi - 80 : SIHIRBAZ_YUKSEKLIK;
}

std::optional<std::string> kurulum_denetle(const KurulumGirdisi& g) {
  if (g.eczane_adi.empty()) return "Eczane adı boş bırakılamaz.";
  if (core::uzunluk(g.gln) != GLN_UZUNLUK || !core::rakam_mi(g.gln)) return "GLN numarası 13 haneli olmalı.";
  if (!g.cep.empty() && (core::uzunluk(g.cep) != TELEFON_UZUNLUK || !g.cep.starts_with("5")))
    return "Cep telefonu 5 ile başlamalı ve 10 haneli olmalı (örn. 5050001122). Başında 0 olmayacak.";
  if (!g.sabit.empty() && (core::uzunluk(g.sabit) != TELEFON_UZUNLUK ||
                           !(g.sabit[0] == '2' || g.sabit[0] == '3' || g.sabit[0] == '4')))
    return "Sabit hat 10 haneli olmalı ve 2, 3 veya 4 ile başlamalı (örn. 2120001122). Başında 0 olmayacak.";
  if (g.cep.empty() && g.sabit.empty()) return "En az bir telefon numarası girin.";
  if (g.eczaci_ad.empty()) return "Eczacı adı soyadı boş bırakılamaz.";
  if (g.kullanici.empty()) return "Kullanıcı adı boş bırakılamaz.";
  if (core::uzunluk(g.sifre) < 4) return "Şifre en az 4 karakter olmalı.";
  if (g.sifre != g.sifre2) return "İki şifre birbirini tutmuyor.";
  return std::nullopt;
}

KurulumKaydi kurulum_kaydet(const KurulumGirdisi& g, const fs::path& db_yolu) {
  const fs::path yol = db_yolu.empty() ? core::yollar().DB_YOLU : db_yolu;
  try {
    // Bağlanmak dosyayı oluştururdu: ulaşılamayan paylaşımın yerine boş bir veritabanı kurulmasın.
    if (!fs::exists(yol)) throw std::runtime_error("Veritabanı yok: " + yol.string());
    // Özet işlemden önce: PBKDF2 yazma kilidini tutarken çalışmasın.
    const users::Kullanici yonetici = users::kurulum_yoneticisi(g.kullanici, g.eczaci_ad, g.sifre);
    auto liste = nlohmann::ordered_json::array();
    liste.push_back(users::kullanici_kaydi(yonetici));

    data::Baglanti con = data::db_baglan(yol);
    con.elle_kip(true);
    con.calistir("BEGIN IMMEDIATE");
    // Sihirbaz açıkken başka bir terminal kurulumu bitirmiş olabilir: onun hesapları silinmesin.
    if (auto satir = con.tek("SELECT deger FROM ayarlar WHERE anahtar = ?", {"kullanicilar"})) {
      const auto mevcut = core::ayar_degeri_coz(satir->degerler()[0].metin());
      if (mevcut.is_array()) {
        for (const auto& kayit : mevcut) {
          if (kayit.is_object() && core::kullanici_oku(kayit).yonetici) {
            con.rollback();
            core::ayar_onbellek_bosalt();
            return KurulumKaydi::ZatenKurulu;
          }
        }
      }
    }
    const std::vector<std::pair<std::string, nlohmann::ordered_json>> yazilacak = {
        {"eczane_adi", g.eczane_adi}, {"eczaci_adi", g.eczaci_ad}, {"eczane_gln", g.gln},
        {"eczane_cep", g.cep},        {"eczane_sabit", g.sabit},   {"kullanicilar", std::move(liste)},
    };
    auto ifade = con.hazirla(
        "INSERT INTO ayarlar(anahtar, deger) VALUES (?,?) ON CONFLICT(anahtar) DO UPDATE SET deger=excluded.deger");
    for (const auto& [anahtar, deger] : yazilacak) ifade.calistir({anahtar, core::ayar_degeri_kodla(deger)});
    con.commit();
    core::ayar_onbellek_bosalt();
    return KurulumKaydi::Kaydedildi;
  } catch (const std::exception& e) {
    core::gunluk_yaz("kurulum", "Kurulum kaydedilemedi", e);
    core::ayar_onbellek_bosalt();
    return KurulumKaydi::Hata;
  }
}

}  // namespace morvadelin::app
