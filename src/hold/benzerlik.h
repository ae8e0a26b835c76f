#pragma once
// Yakın kayıtlar: bir hastayla aynı soyadı, aynı cari grubu ya da aynı transfer yolunu paylaşan
// öteki askıdaki poşetler. Arama programın tek tanımıdır: askıya koyma, teslim, sipariş ve
// yakalamadan sonra çıkan uyarı penceresi de tarama kutusunun satır uyarısı da onu kullanır.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/sqlite.h"

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::hold {

// (hasta adı, reçete numarası, yer); NULL boş metin.
struct BenzerSatir {
  std::string hasta, recete_no, yer;
  bool operator==(const BenzerSatir&) const = default;
};
struct BenzerBolum {
  std::string baslik;
  std::vector<BenzerSatir> satirlar;  // hiç boş değil
  bool operator==(const BenzerBolum&) const = default;
};

// Grup bölümlerinin rehber kolonu ve etiketi, sırasıyla. Kolon adı derleme anında bilinir.
struct BenzerlikAlani {
  data::Ad kolon;
  const char* etiket;
};
inline constexpr BenzerlikAlani BENZERLIK_ALANLARI[] = {{"cari_grup_adi", "Aynı cari grup"},
                                                        {"diger2", "Aynı transfer yolu"}};
inline constexpr int P_SOYISIM_SN = 15;

// Aramanın deyimleri (sorgu planı denetimi de bunları okur).
inline constexpr data::Sql BENZERLIK_SOYAD_SQL =
    "SELECT hasta_adi, recete_no, aski_yeri FROM askiler WHERE durum='askida' AND hasta_adi LIKE ? ESCAPE '\\' "
    "AND id <> ?";
data::SqlMetni benzerlik_grubu_sql(const BenzerlikAlani& alan);

// Rehberde kolonu tam olarak deger olan hastaların askıdaki poşetleri; kimliksiz poşet hiç, tc'nin
// kendi poşetleri ve haric_id dışarıda; artan poşet sırasıyla. Veritabanı hatası çağırana.
std::vector<BenzerSatir> benzerlik_grubu(data::Baglanti& con, const BenzerlikAlani& alan, const std::string& deger,
                                         std::int64_t haric_id, const std::string& tc);
// "Aynı soyisim", "Aynı cari grup · <grup>", "Aynı transfer yolu · <yol>": yalnızca dolu olanlar.
// Soyadı adın son sözcüğüdür (en az iki sözcük, en az 3 harf); karşılaştırma SQLite'ın düz LIKE'ı
// (ASCII harfler büyük/küçük farksız), "%", "_" ve "\" adın kendi harfidir.
std::vector<BenzerBolum> benzerlik_bul(data::Baglanti& con, const std::string& hasta_adi, std::int64_t haric_id = -1,
                                       const std::string& tc = {});

// Bellekteki askıdaki poşetlerle aynı arama (tarama kutusu her duraklamada soruyor; deyimler her
// seferinde askıdaki bütün poşetleri rehbere bağlıyordu). Sonuç benzerlik_bul'unkiyle aynıdır:
// askidakiler askıdaki poşetlerin hepsidir, artan kimlikle; numaralar(alan sırası, değer) rehberde
// kolonu o değer olan her kaydın numarasını verir (grup_numaralari_sql'in okuduğu; hiçbir adayınkine
// eşit olmayan numaralar verilmeyebilir). Aranan hastanın rehber kaydı veritabanından okunur.
struct BenzerlikAdayi {
  std::int64_t id;
  std::string_view hasta, recete_no, yer, tc;
};
using GrupNumaralari = std::function<const std::vector<std::string>&(std::size_t alan, const std::string& deger)>;
std::vector<BenzerBolum> benzerlik_bul(data::Baglanti& con, std::span<const BenzerlikAdayi> askidakiler,
                                       const GrupNumaralari& numaralar, const std::string& hasta_adi,
                                       std::int64_t haric_id, const std::string& tc);
// Rehberde kolonu tam olarak ? olan kayıtların numaraları (NULL olan atlanır), grup ve numara
// dizininden: rehbere satır satır inmez.
data::SqlMetni grup_numaralari_sql(const BenzerlikAlani& alan);

// Uyarı penceresinin boyu: 430 x (168 + 24 × satır + 26 × bölüm).
std::pair<int, int> benzerlik_boyu(const std::vector<BenzerBolum>& bolumler);
// "sure_soyisim" 5..120, okunamazsa 15.
int benzerlik_suresi(const nlohmann::ordered_json& ayarlar);
// Satırın metni: "    👤  " + ad, dolu olan reçete numarası ve yer " — " ile.
std::string benzer_satir_metni(const BenzerSatir& s);

struct BenzerlikOrtami {
  std::function<data::Baglanti()> baglan;
  std::function<nlohmann::ordered_json()> ayarlar;
};

// Aramayı kendi bağlantısında yapar; bir şey bulunursa en üstte duran, kendiliğinden kapanan uyarı
// penceresi açar. Arama hatası günlüğe ("benzerlik", "Kontrol yapılamadı"); çağırana hiçbir şey.
void benzerlik_kontrol(tk::Yorumlayici& y, const BenzerlikOrtami& o, const std::string& hasta_adi,
                       std::int64_t haric_id = -1, const std::string& tc = {});

}  // namespace morvadelin::hold
