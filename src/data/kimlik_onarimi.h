#pragma once
// Eski veritabanlarında kimlik numaraları: AUTOINCREMENT olmayan tablo silinen en büyük numarayı
// yeniden verir. Yeniden verilen sipariş numarası eski bir poşetle aynı "SIP-" reçete numarasını
// verir; yeniden verilen askı, hasta ya da görev numarası eski satırın çocuklarını devralır. Bu
// tablolar SQLite'ın belgelediği yoldan (yeni tablo, satırlar numaralarıyla, eskisini sil, yenisini
// adlandır, dizin ve tetikleyicileri yeniden kur) tek işlemde yeniden kurulur. Şema sürümü değişmez.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::data {

// Kimliği AUTOINCREMENT olması gereken tablolar, yeniden kurulma sırasıyla.
inline constexpr std::array<Ad, 4> ARTAN_KIMLIKLI_TABLOLAR = {"askiler", "siparisler", "hastalar", "gorevler"};

// Bir CREATE TABLE metninin kimlik kolonu (INTEGER PRIMARY KEY) üstüne çözümü.
struct KimlikTanimi {
  bool artan = false;     // kimlik kolonu zaten AUTOINCREMENT
  std::string yeni_sql;   // artan değilse: aynı kolon ve kısıtlarla, AUTOINCREMENT'lı `yeni_ad` tablosu
};

// Metin çözülemezse, WITHOUT ROWID ise ya da kolon düzeyinde INTEGER PRIMARY KEY yoksa boş.
// Kolon tanımları metinden olduğu gibi alınır: eski göçlerin eklediği kolonlar ve her kısıt kalır.
std::optional<KimlikTanimi> kimlik_tanimi(std::string_view create_sql, std::string_view yeni_ad);

// Var olan, kimliği artan olmayan ve tanımı çözülebilen tablolar. Çözülemeyen günlüğe yazılır, atlanır.
std::vector<Ad> kimlik_onarimi_gereken(Baglanti& con);

// Testlerin araya girebilmesi için her adımdan sonra çağrılır ("askiler kopyalandi", "denetlendi" ...).
using KimlikAdimi = std::function<void(Baglanti&, std::string_view adim)>;

// Tabloları tek işlemde yeniden kurar; açık işlem olmamalı. Yabancı anahtarlar işlem dışında kapatılır
// ve sonra eski değerine döner. Commit'ten önce foreign_key_check'in yeni bir ihlal göstermemesi
// gerekir. Her hatada işlem geri alınır (eski tablolar olduğu gibi kalır) ve hata çağırana gider.
// Sonuç: yeniden kurulan tablolar (bu arada başka terminal kurduysa o tablo atlanır).
std::vector<std::string> kimlikleri_onar(Baglanti& con, const std::vector<Ad>& tablolar,
                                         const KimlikAdimi& adim = {});

}  // namespace morvadelin::data
