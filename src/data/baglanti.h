#pragma once
// Paylaşılan veritabanına tek açılış yolu ve üç küçük şema yoklaması. Bağlantı açmak yalnızca
// bağlanır ve ayarları kurar; şemayı hiç okumaz, değiştirmez (o iş açılıştaki db_hazirla'nın).
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::data {

// Hazırlığın eksikliğini yokladığı beş temel tablo, bu sırayla.
inline constexpr std::array<Ad, 5> TEMEL_TABLOLAR = {"askiler", "aski_kalemler", "hastalar", "urun_katalogu",
                                                     "siparisler"};

// Yeni bir bağlantı: `yol` boşsa paylaşılan veritabanı (DB_YOLU). Kilit beklemesi 15000 ms,
// synchronous EXTRA (geri alma günlüğü: bildirilen kayıt elektrik kesintisinden sağ çıkar), yabancı
// anahtarlar açık, her yazım işleminden önce şema sürümü denetlenir (SEMA_SURUM'dan büyükse
// SemaDahaYeni). Dosya yoksa boş veritabanı oluşur.
Baglanti db_baglan(const std::filesystem::path& yol = {});
// Açılışın kapattığı klasör: kilitleri öteki bilgisayarlara ulaşmayan (ya da bağlı olmayan) ortak
// klasördeki veritabanı bu süreçte hiç açılmaz; ne bir ekran çizmek ne ayar okumak için. db_baglan
// oradaki bir dosyada `neden`le core::DosyaBulunamadi atar. Boş `klasor` kapıyı açar.
void klasoru_kapat(const std::filesystem::path& klasor, const std::string& neden = {});

// db_baglan gibi, ama kilit hiç beklenmez: başka bağlantı kilidi tutuyorsa ilk deyim (açılışın
// şema okuyan ayarı dahil) hemen "meşgul" hatasıyla döner. Ana iş parçacığının okumaları için.
Baglanti db_baglan_beklemeden(const std::filesystem::path& yol = {});

// Tablonun kolon adları; tablo yoksa ya da okunamıyorsa boş küme. Hiç atmaz.
std::set<std::string> kolonlar(Baglanti& con, Ad tablo);

// Tablo varsa ve kolonu yoksa ekler (büyük/küçük harf ayrımıyla). Tablo yoksa bir şey yapmaz:
// temel tabloları kurmak sema.sql'in işi. Commit etmez; ALTER başarısızsa atar.
void kolon_ekle(Baglanti& con, Ad tablo, Ad kolon, Sql tanim);

// Veritabanında olmayan temel tablolar, TEMEL_TABLOLAR sırasıyla. Tablo listesi okunamazsa hepsi.
std::vector<std::string> temel_sema_eksik(Baglanti& con);

}  // namespace morvadelin::data
