#pragma once
// Poşet ve sipariş kayıtlarının değişim kaydı: dosyanın kendi tetikleyicileri her eklenen, değişen ve
// silinen poşetin (kalemleri dahil) ve siparişin (kalemleri dahil) kimliğini yazar. Tetikleyiciler
// dosyada durduğu için her bağlantı, başka terminal ya da programın eski bir kopyası da kaydı tutar;
// ana sayfa bellekteki sayımlarını yalnızca değişen kayıtları yeniden okuyarak günceller.
// Her satırın rastgele bir işareti vardır: geri yüklenen eski bir dosyada ya da yeniden kurulmuş
// kayıtta aynı numaralı satırın işareti farklıdır, okuyan baştan kurar. Kayıt son KAYIT_BOYU
// satırı tutar; daha geride kalan okuyucu da baştan kurar.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::data {

inline constexpr Ad DEGISIM_TABLOSU = "degisim_kaydi";
inline constexpr std::int64_t KAYIT_BOYU = 10000;

// Kaydın tablo kodları: poşet (askiler ve aski_kalemler) ve sipariş (siparisler ve siparis_kalemleri).
inline constexpr int DEGISIM_ASKI = 1;
inline constexpr int DEGISIM_SIPARIS = 2;

struct DegisimTetikleyicisi {
  Ad ad;
  Ad tablo;
  Sql tanim;  // CREATE TRIGGER deyiminin tamamı
};

inline constexpr std::array<DegisimTetikleyicisi, 13> DEGISIM_TETIKLEYICILERI = {{
    {"degisim_aski_ekle", "askiler",
     "CREATE TRIGGER degisim_aski_ekle AFTER INSERT ON askiler BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (1, NEW.id); END"},
    {"degisim_aski_guncelle", "askiler",
     "CREATE TRIGGER degisim_aski_guncelle AFTER UPDATE ON askiler BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (1, OLD.id); "
     "INSERT INTO degisim_kaydi(tablo, kayit) SELECT 1, NEW.id WHERE NEW.id IS NOT OLD.id; END"},
    {"degisim_aski_sil", "askiler",
     "CREATE TRIGGER degisim_aski_sil AFTER DELETE ON askiler BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (1, OLD.id); END"},
    {"degisim_aski_kalem_ekle", "aski_kalemler",
     "CREATE TRIGGER degisim_aski_kalem_ekle AFTER INSERT ON aski_kalemler BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (1, NEW.aski_id); END"},
    {"degisim_aski_kalem_guncelle", "aski_kalemler",
     "CREATE TRIGGER degisim_aski_kalem_guncelle AFTER UPDATE ON aski_kalemler BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (1, OLD.aski_id); "
     "INSERT INTO degisim_kaydi(tablo, kayit) SELECT 1, NEW.aski_id WHERE NEW.aski_id IS NOT OLD.aski_id; END"},
    {"degisim_aski_kalem_sil", "aski_kalemler",
     "CREATE TRIGGER degisim_aski_kalem_sil AFTER DELETE ON aski_kalemler BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (1, OLD.aski_id); END"},
    {"degisim_siparis_ekle", "siparisler",
     "CREATE TRIGGER degisim_siparis_ekle AFTER INSERT ON siparisler BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (2, NEW.id); END"},
    {"degisim_siparis_guncelle", "siparisler",
     "CREATE TRIGGER degisim_siparis_guncelle AFTER UPDATE ON siparisler BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (2, OLD.id); "
     "INSERT INTO degisim_kaydi(tablo, kayit) SELECT 2, NEW.id WHERE NEW.id IS NOT OLD.id; END"},
    {"degisim_siparis_sil", "siparisler",
     "CREATE TRIGGER degisim_siparis_sil AFTER DELETE ON siparisler BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (2, OLD.id); END"},
    {"degisim_sip_kalem_ekle", "siparis_kalemleri",
     "CREATE TRIGGER degisim_sip_kalem_ekle AFTER INSERT ON siparis_kalemleri BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (2, NEW.siparis_id); END"},
    {"degisim_sip_kalem_guncelle", "siparis_kalemleri",
     "CREATE TRIGGER degisim_sip_kalem_guncelle AFTER UPDATE ON siparis_kalemleri BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (2, OLD.siparis_id); "
     "INSERT INTO degisim_kaydi(tablo, kayit) SELECT 2, NEW.siparis_id WHERE NEW.siparis_id IS NOT OLD.siparis_id; "
     "END"},
    {"degisim_sip_kalem_sil", "siparis_kalemleri",
     "CREATE TRIGGER degisim_sip_kalem_sil AFTER DELETE ON siparis_kalemleri BEGIN "
     "INSERT INTO degisim_kaydi(tablo, kayit) VALUES (2, OLD.siparis_id); END"},
    // Kayıt kendini kırpar: her yüzüncü satırda KAYIT_BOYU geride kalanlar gider (her kayıtta
    // kaydın ilk sayfası da yazılmasın).
    {"degisim_kaydi_kirp", "degisim_kaydi",
     "CREATE TRIGGER degisim_kaydi_kirp AFTER INSERT ON degisim_kaydi WHEN NEW.id % 100 = 0 BEGIN "
     "DELETE FROM degisim_kaydi WHERE id <= NEW.id - 10000; END"},
}};

// Kaydı ve tetikleyicilerini kurar. Tetikleyicilerden biri bile yoksa ya da tanımı bu sürümünkü
// değilse (geri yüklenen eski dosya, tabloyu yeniden kuran bir göç, başka sürüm) hepsi yeniden kurulur ve kayıt boşaltılıp yeni bir işaret satırıyla
// başlar: aradaki yazılar kaydedilmemiş olabilir, okuyanlar baştan kurar. Tablolardan biri yoksa
// hiçbir şey yapmaz. Bir kayıt noktası içinde çalışır; commit etmez, atmaz (hata günlüğe yazılır).
void degisim_kaydini_kur(Baglanti& con);

// Kayıt ve bütün tetikleyicileri bu sürümün tanımlarıyla dosyada mı.
bool degisim_kaydi_tam(Baglanti& con);

// Son eşitlemeden beri değişen poşet ve sipariş kimlikleri (sıralı, her biri bir kez).
struct Degisimler {
  bool bastan = false;  // izleyici ilk kez ya da kayıt tutmuyor: bellektekiler baştan kurulmalı
  std::vector<std::int64_t> askilar, siparisler;
};

// Bir dosyanın değişim kaydını izler. esitle okuma işleminin içinde çağrılır (kayıt ve okunan
// satırlar aynı anı görsün). Kayıt ya da tetikleyicilerden biri yoksa nullopt: bellektekine
// güvenilmez, çağıran deyimlerle okur. Başka bir dosya, işareti tutmayan ya da kırpılmış satır,
// çok sayıda değişim baştan kurdurur.
class DegisimIzleyici {
 public:
  std::optional<Degisimler> esitle(Baglanti& con);
  // Baştan kurulumdan sonra: izleyici kayıttaki son satırda durur.
  void unut() { son_ = -1; }
  // İzleyicinin kayıttaki yeri: saklanıp sonraki açılışta geri konursa oradan sürer (kayıt o satırı
  // aynı işaretle tutmuyorsa baştan kurdurur).
  struct Konum {
    std::string dosya;
    std::int64_t son = -1;
    std::int64_t isaret = 0;
  };
  Konum konum() const { return {dosya_, son_, isaret_}; }
  void konum_kur(Konum k) {
    dosya_ = std::move(k.dosya);
    son_ = k.son;
    isaret_ = k.isaret;
  }

 private:
  std::string dosya_;
  std::int64_t son_ = -1;
  std::int64_t isaret_ = 0;
};

}  // namespace morvadelin::data
