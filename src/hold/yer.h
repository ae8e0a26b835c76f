#pragma once
// Askı yerleri: numaralı dişler (her biri tek poşet) ve özel yerler (buzdolabı, eczacı masası ...;
// istediği kadar poşet). Yer kaydını okur, dolu yerleri söyler, seçilebilecek yerleri dizer ve
// poşetin yerini yazar. Diş seçimi ve yazımı tek "BEGIN IMMEDIATE" işleminde yapılır: aynı anda poşet
// asan iki terminal aynı dişi alamaz. Her işlem kendi bağlantısını açar ve kapatır; bağlantı
// açılamazsa hata çağırana gider, sorgu hatası boş sonuç verir.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::hold {

// Seçicilerin "seçim yok" girdisi; hiçbir zaman yazılmaz.
inline constexpr std::string_view SECIM_YOK = "—";

struct Yer {
  std::string etiket;
  std::string tur;  // "dis" ya da "ozel"
  bool operator==(const Yer&) const = default;
};

// tur boşsa hepsi, dişler önce (sira, sonra id); verilirse yalnız o tür.
std::vector<Yer> yerler(std::string_view tur = {});
// Askıdaki poşetlerin (normal ya da soğuk parçasıyla) tuttuğu etiketler.
std::set<std::string> dolu_yerler();
// Aynısı, aski_id'nin kendisi hariç: poşetin kendi yeri çakışma sayılmaz.
std::set<std::string> dolu_yerler_haric(std::int64_t aski_id);
// Boş dişler (sırasıyla), ardından bütün özel yerler. aski_id verilirse (0 değilse) kendi dişi boş sayılır.
std::vector<std::string> secilebilir_yerler(std::optional<std::int64_t> aski_id = std::nullopt);
// Poşetin aski_yeri; yoksa "".
std::string kaydin_yeri(std::int64_t aski_id);

// Aynısı verilen bağlantıyla: hatası çağırana gider (kilitte boş liste dönmez).
std::vector<Yer> yerler(data::Baglanti& con, std::string_view tur = {});

// --- açık bir BEGIN IMMEDIATE işleminin içinde çalışan parçalar (commit çağıranın) ---
// Poşetin kendisi hariç dolu etiketler.
std::set<std::string> dolu_yerler_haric(data::Baglanti& con, std::int64_t aski_id);
// En küçük boş dişi yazar; kendi şimdiki yeri de dolu sayılır. Yoksa "" ve yazılmaz.
std::string yer_ata(data::Baglanti& con, std::int64_t aski_id);
// Etiket (katlanarak karşılaştırılır) bir özel yeri mi adlandırıyor.
bool ozel_yer_mi(data::Baglanti& con, std::string_view etiket);
// Seçilen yeri yazar: boş ya da "—" ise yer_ata; özel yer olduğu gibi (kırpılmış) yazılır; diş başka
// bir poşette değilse yazılır, doluysa en küçük boş diş. Poşetin kaydıyla yeri birlikte commit
// edilir; hata çağırana gider.
std::string yer_yerlestir(data::Baglanti& con, std::int64_t aski_id, std::string_view secim);

// Teslimden geri alınan ya da yeniden askıya alınan poşetin yeri.
struct GeriAlmaSonucu {
  enum class Durum {
    Eski,  // teslimdeki yerinde kaldı
    Yeni,  // eski dişi doluydu ya da yeri yoktu: yeni diş verildi
    Yok,   // eski dişi dolu (ya da yeri yok) ve boş diş de yok: yeri boşaltıldı
    Degismedi,  // poşet artık teslim edilmiş değil (arada başka yerden askıya alındı): yazılmadı
  };
  Durum durum = Durum::Eski;
  std::string yer;   // poşetin şimdiki yeri ("" yoksa)
  std::string eski;  // teslimdeki yeri
};

// Teslim edilmiş poşeti askıya döndürür (teslim kolonları boşalır) ve yerine tek işlemde karar verir:
// eski dişi başka askıdaki poşet tutmuyorsa (ya da özel yerse) kalır; tutuyorsa ya da yeri yoksa en
// küçük boş diş verilir; o da yoksa yer boşaltılır: iki poşet aynı dişte kalmaz. Poşet artık teslim
// edilmiş değilse hiçbir şey yazılmaz (Degismedi). Hata çağırana gider.
GeriAlmaSonucu askiya_geri_al(std::int64_t aski_id);

}  // namespace morvadelin::hold
