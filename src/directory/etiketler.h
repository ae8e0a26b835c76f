#pragma once
// Transfer yolu ve cari grup etiketlerinin veritabanı işleri: bir etiketin hastaları ve ötekiler,
// etiket tanımlama ve silme, hastalara etiket verme ya da alma, bir cari grubun bütün hastalarını bir
// yola koyma. Tablo ve kolon adları yalnızca etiket_adlari'ndan gelir.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory/rehber.h"

namespace morvadelin::directory {

inline constexpr int DIGER_EN_COK = 300;

struct EtiketHastasi {
  std::int64_t id = 0;
  std::string ad;
  bool operator==(const EtiketHastasi&) const = default;
};

struct EtiketHastalari {
  std::vector<EtiketHastasi> uyeler;     // etiketi taşıyanlar, ada göre
  std::vector<EtiketHastasi> digerleri;  // ötekiler, adı aramaya uyan ilk 300 (adsız hiç)
};

// ara kırpılmış metin; "%" ve "_" joker olarak kalır, büyük/küçük harf yalnızca A-Z için eşlenir.
EtiketHastalari etiket_hastalari(Etiket e, const std::string& etiket, const std::string& ara, data::Baglanti& con);

// Yeni etiket; zaten varsa dokunulmaz. Hata çağırana gider.
void etiket_tanimla(Etiket e, const std::string& ad, data::Baglanti& con);
// Tanımı siler; hastaların değeri kalır.
void etiket_tanimini_sil(Etiket e, const std::string& ad, data::Baglanti& con);
// Seçilen hastalara etiketi verir (boşsa alır); hepsi tek commit.
void etiketi_ata(Etiket e, const std::optional<std::string>& etiket, const std::vector<std::int64_t>& idler,
                 data::Baglanti& con);

// En az bir hastanın taşıdığı cari gruplar, metin sırasıyla.
std::vector<std::string> kullanilan_cari_gruplar(data::Baglanti& con);
// Grubun bütün hastalarını yola koyar (başka yoldakiler de taşınır), tek commit; sonra yolu ve grubu
// birlikte taşıyan hasta sayısı.
std::int64_t grubu_yola_koy(const std::string& grup, const std::string& yol, data::Baglanti& con);
// Büyük harfe çevrilmiş (dilden bağımsız) adında büyük harfli aramayı içeren gruplar, sırası korunur.
std::vector<std::string> gruplari_suz(const std::vector<std::string>& gruplar, std::string_view ara);

}  // namespace morvadelin::directory
