#pragma once
// Askı tablosunun satırları: okunan poşetlerden işçide kurulan model (poşet satırları, seçilen
// sırayla; her satırın kimliği ve özeti okuma sırasıyla) ve tabloya giden Tcl değer listeleri.
// Model saf C++'tır: Tcl'e ve veritabanına dokunmaz, ana iş parçacığı onu yalnızca devralır. Tcl
// nesneleri yalnızca gösterilen satırlar için, ana iş parçacığında kurulur.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/zaman.h"
#include "data/sqlite.h"
#include "hold/aski_listesi.h"
#include "tk/tcl.h"

namespace morvadelin::hold {

// Okunan satırların kimlikleri ve değerlerinin özeti, okuma (id) sırasıyla: aynı okuma aynı
// özetleri verir; ham satırlar bellekte tutulmaz.
struct AskiOzeti {
  std::vector<std::int64_t> idler;
  std::vector<std::uint64_t> ozetler;
  bool operator==(const AskiOzeti&) const = default;
};

// Bir satırın bütün değerlerinin (türleriyle) 64 bitlik özeti; okunan poşetinki aynı değerlerin
// satırınkiyle aynıdır.
std::uint64_t satir_ozeti(const data::Satir& r);
std::uint64_t satir_ozeti(const HamAski& r);

struct HazirAskilar {
  std::vector<AskiSatiri> satirlar;  // siralama'ya göre; AskiSatiri::no okuma sırasıdır
  AskiOzeti ozet;
  Siralama siralama;
  core::Zaman simdi;  // bekleme günlerinin hesaplandığı an
};

// Okunan satırlardan model: satırlar (büyük okumada birkaç iş parçacığında), hasta adı sırasında
// adların anahtarı, sıra ve özet. Okunan satırlar kurulurken bırakılır.
HazirAskilar askilari_hazirla(std::vector<data::Satir> okunan, const core::Zaman& simdi, const Siralama& s);
// Sekmenin okuması ve modeli birlikte: satırlar okunurken, parçaların iş parçacıklarında kurulur
// (okunan değerler bellekte toplanmaz); sonuç askilari_hazirla(aski_oku(...))'nunkiyle aynıdır.
HazirAskilar askilari_oku(data::Baglanti& con, std::string_view sekme, const core::Zaman& simdi, const Siralama& s);

// Tablonun Tcl değer listeleri (yalnızca ana iş parçacığında). Az değerli kolonların (yer,
// bekleme, ücret, personel, durum ...) aynı metni tek Tcl nesnesidir; hangi kolonların öyle olduğu
// kolon adıyla bilinir.
// Metin ya da görünümüyle aranabilen eşlemenin özeti.
struct MetinOzeti {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class AskiDegerleri {
 public:
  AskiDegerleri();
  tk::Obj degerler(const AskiSatiri& s);
  // Ortak nesneler bırakılır (yeni yüklemede eski değerler tekrar etmez).
  void temizle();

 private:
  std::array<bool, TUM_KOL.size()> tekrarli_{};
  std::array<std::unordered_map<std::string, tk::Obj, MetinOzeti, std::equal_to<>>, TUM_KOL.size()> ortak_;
};

// Aynı metni çok satırda tekrar eden kolonlar.
inline constexpr std::array<std::string_view, 12> TEKRARLI_KOLONLAR = {
    "hasta_adi",      "aski_yeri", "telefon",   "bekleme",     "ucret",       "tutar",
    "kosan_personel", "not_",      "teslim_personel", "teslim_kime", "teslim_notu", "durum"};

}  // namespace morvadelin::hold
