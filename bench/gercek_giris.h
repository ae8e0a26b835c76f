#pragma once
// Ölçülen programa kullanıcının yolundan girilir: veri klasörüne şifreli bir yönetici ve yasal onay
// yazılır (çalışan bir eczane gibi: ilk ekran giriş kartı), kartta şifre yazılıp Return'e basılır.
#include <chrono>
#include <string>
#include <thread>

#include "core/kullanicilar.h"
#include "data/goc.h"
#include "tk/yorumlayici.h"
#include "users/kullanici.h"
#include "users/yasal.h"

namespace morvadelin::bench {

inline constexpr const char* kOlcumKullanici = "olcum";
inline constexpr const char* kOlcumSifre = "olcum-sifre-1";

// Yolları kurulmuş veri klasörünün veritabanı hazırlanır, hesap ve onay yazılır; onay yazılamazsa yanlış.
inline bool giris_verisi_kur() {
  data::db_hazirla();
  users::kullanicilar_kaydet({users::kurulum_yoneticisi(kOlcumKullanici, "Ölçüm", kOlcumSifre)});
  return users::yasal_onay_kaydet();
}

// Görünen şifre kutusu ("•" ile gizleyen giriş alanı); yoksa boş. Giriş kartı ana pencerenin
// içinde açılır: kartın görünmesi onun şifre kutusunun görünmesidir.
inline std::string sifre_kutusu(tk::Yorumlayici& y, const std::string& w = ".") {
  for (const auto& c : y.cagir({"winfo", "children", w}).metinler()) {
    try {
      const std::string sinif = y.cagir({"winfo", "class", c}).metin();
      if ((sinif == "Entry" || sinif == "TEntry") && y.cagir({c, "cget", "-show"}).metin() == "•" &&
          y.cagir({"winfo", "viewable", c}).mantiksal())
        return c;
    } catch (const tk::TclHatasi&) {
      continue;
    }
    if (auto k = sifre_kutusu(y, c); !k.empty()) return k;
  }
  return {};
}

// Kutuya şifreyi yazar ve bir eczacının şifre yazma süresi kadar (1 s) programı kendi işine bırakır
// (ölçülmez): kart gelir gelmez basılan Return, kartla başlayan okumaların ortasına düşerdi.
// giris_tusu Return'e basar (ölçülen yol buradan başlar).
inline void sifre_yaz(tk::Yorumlayici& y, const std::string& kutu) {
  y.cagir({kutu, "insert", "end", kOlcumSifre});
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < son)
    if (!y.bir_olay(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  y.bosta_isleri();
}
inline void giris_tusu(tk::Yorumlayici& y, const std::string& kutu) {
  y.cagir({"event", "generate", kutu, "<KeyPress>", "-keysym", "Return"});
}

}  // namespace morvadelin::bench
