#pragma once
// Raf panosunun ekransız modeli: yerlerden kurulan kart ızgarası (özel yerler ve dişler bölümleri
// ya da tarih sırasında tek bölüm), başlıkların sayıları, hücreler, ok tuşlarıyla kartlar arasında
// geçiş, sütun sayısı ve doluluk şeridi. Çizen (raf_panosu_tuvali) yalnızca buradaki öğeleri sırayla
// yerleştirir.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/kart_havuzu.h"

#include "hold/aski_listesi.h"
#include "hold/yer.h"

namespace morvadelin::hold {

inline constexpr int KART_EN = 186;

// Panonun bir öğesi, ızgaradaki hücresiyle.
struct PanoOgesi {
  enum class Tur { Baslik, Ayrac, Kart, Mesaj };
  Tur tur = Tur::Kart;
  int satir = 0, sutun = 0, genislik = 1;
  // Başlık: metin, adet, ipucu, düğme var mı. Mesaj: metin.
  std::string metin;
  int adet = 0;
  std::string ipucu;
  bool dugme = false;
  int ayrac_no = 0;
  // Kart: yerin etiketi ve türü, poşet (boş diş kartında yok).
  std::string etiket, yer_turu;
  const AskiSatiri* kayit = nullptr;
};

struct Pano {
  std::vector<PanoOgesi> ogeler;
  std::vector<std::string> sira;                         // kartı olan kayıtlar, ilk kartlarının sırasıyla
  std::map<std::string, std::pair<int, int>> konum;      // kaydın ilk kartının hücresi
};

// Izgara: satırlar sıralı tabloyla aynı sırada; yalnızca askıdaki ve sınamadan geçen poşetler.
Pano pano_kur(const std::vector<AskiSatiri>& satirlar, const std::vector<Yer>& yerler, const std::string& sorgu,
              const Suzgec& f, int sutun);

// Kart imzası: kayıttaki bütün değerlerin belirli bir yazımının 64 bitlik özeti; herhangi biri
// değişince değişir.
std::uint64_t kart_imzasi(const std::string& yer_turu, const AskiSatiri* kayit);

// Sığan sütun sayısı; tuval henüz yerleşmemişse (1 piksel ya da daha az) önceki.
int kart_sutun_sayisi(int genislik, int onceki);

// Ok tuşunun seçeceği kayıt; hareket yoksa boş.
std::optional<std::string> kart_git(const std::vector<std::string>& sira,
                                    const std::map<std::string, std::pair<int, int>>& konum,
                                    const std::optional<std::string>& secili, int dr, int dc);

using ui::gorunur_kesir;

// Tekerleğin adımı: -delta/120, sıfıra doğru kesilir (120'den küçük dönüş kaydırmaz).
int tekerlek_adimi(int delta);

// Doluluk şeridi: askıdaki poşetlerin yerleri (aski_yeri, aski_yeri_soguk) üzerinden.
struct Doluluk {
  std::vector<std::string> imza;                   // dolu yerlerin sıralı listesi
  int poset = 0;                                   // "DOLU ASKILAR" değeri
  std::vector<std::pair<std::string, int>> ozeller;  // büyük harfli ad ve sayı, kod noktası sırasıyla
  std::string disler;                              // "3 - 7 - 12(2) - 25"; diş yoksa boş
};
Doluluk doluluk_hesapla(const std::vector<std::pair<std::string, std::string>>& yerler);
// Askıdaki poşetlerin iki yer kolonu.
std::vector<std::pair<std::string, std::string>> doluluk_oku(data::Baglanti& con);

}  // namespace morvadelin::hold
