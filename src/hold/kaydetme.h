#pragma once
// Askıya koyma formunun kaydı, ekransız kısmı: kontrollerin kuralları, hastaya giden hazır mesaj
// ve poşetin yazılışı. Poşet satırı ve bütün kalemleri tek BEGIN IMMEDIATE işlemindedir: öteki
// terminaller ya hepsini ya hiçbirini görür. Formun doldurulduğu kip (yeni, güncelleme, yeniden
// askı) aynı işlemin içinde veritabanından yeniden okunur; arada başka terminal poşeti teslim
// ettiyse, askıya aldıysa ya da aynı reçeteyi astıysa hiçbir şey yazılmaz.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/sqlite.h"
#include "hold/aski_formu.h"

namespace morvadelin::hold {

// Telefon 10 haneli, yalnız rakam ve 5 ile başlayan bir cep numarası mı.
bool cep_numarasi_mi(std::string_view tel);
// Adı barkodunun aynısı kalmış (ne reçete ne katalog ad vermiş) seçili ilk satır; yoksa boş.
std::optional<std::size_t> barkodlu_satir(const std::vector<FormKalemi>& kalemler);
// Seçili (adedi 0'dan büyük) bir soğuk satır var mı: poşet buzdolabı parçasıyla bölünür.
bool soguk_var_mi(const std::vector<FormKalemi>& kalemler);
// Güncelleme ve yeniden askı sorusunun listesi: seçili her satır "   • ad × adet"; yoksa "   (boş)".
std::string secilen_ozeti(const std::vector<FormKalemi>& kalemler);
// Onay sorusunun başlığı ve metni (kip id'li olmalı).
struct Soru {
  std::string baslik, metin;
};
Soru kip_sorusu(const FormDegerleri& f);
// Saklanacak tutar: elle onaylanmışsa yazılanın Medula biçimi, değilse Medula'nınki.
std::string pay_kaydi(const FormDegerleri& f);
// Hastaya giden hazır mesajı: uzaktan reçetede "İlaçlarınız hazır", değilse eksik ilaçlar.
std::string poset_mesaji(const std::string& hasta, bool uzaktan, const std::string& ilac_listesi,
                         const std::string& saat_satiri, const std::string& eczane);
// Mesajın ilaç bloğu: seçili satırların (ad, adet) listesi, " ilacınız" sonekiyle.
std::string poset_kalem_blogu(const std::vector<FormKalemi>& kalemler);

// Bu reçete numarasının şimdiki kipi, formun okuduğu kuralla: en yeni askıdaki, yoksa en yeni
// teslim edilmiş poşet. Boş numara her zaman yeni poşettir.
GuncelMod simdiki_kip(data::Baglanti& con, std::string_view recete_no);

struct Yazim {
  enum class Durum {
    Yazildi,
    KipDegisti,  // form doldurulduktan sonra poşet başka yerde değişti: hiçbir şey yazılmadı
  };
  Durum durum = Durum::Yazildi;
  std::int64_t aski_id = 0;
  GuncelMod simdiki;  // KipDegisti'de veritabanındaki kip
  std::string yer, soguk_yer;  // poşetle birlikte yazılan yerler ("" yok)
};

// Poşeti ve yerini (seçilen yer, yoksa ya da doluysa en küçük boş diş; soğuk parçası varsa
// buzdolabı) tek işlemde yazar. personel boşsa "—"; zaman "%Y-%m-%d %H:%M". Hata çağırana gider; o zaman hiçbir
// şey kalmaz (commit edilmemiş işlem bağlantıyla atılır). Günlüğe yalnızca askının numarası ve
// tutarlar yazılır, hasta adı ve reçete numarası değil (günlük destek paketine gider).
Yazim aski_yaz(const FormDegerleri& f, std::string personel, const std::string& zaman);

}  // namespace morvadelin::hold
