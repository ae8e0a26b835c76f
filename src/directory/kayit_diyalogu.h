#pragma once
// Hasta kayıt penceresi (yeni kayıt ya da bir satırın düzenlenmesi) ve rehberden silme. Rehber
// sayfası ve sipariş penceresi bunları açar; pencereyi uygulamanın ic_pencere'si verir.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/kosullu_yazim.h"
#include "directory/rehber.h"
#include "ui/hizmetler.h"

namespace morvadelin::directory {

// Kaydın yedi kolonu, yazılacak haliyle (temiz'den geçmiş).
struct KayitDegerleri {
  std::optional<std::string> ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2;
};

struct KayitSonucu {
  std::optional<std::int64_t> yeni;  // yeni kayıtta eklenen satırın numarası
  data::KosulluSonuc kosul;          // düzenlemede: yazıldı ya da kayıt değişti (hiçbir şey yazılmadı)
};
// Düzenleme koşulludur: kayıt `okunan`daki gibi değilse (başka terminal kaydetti) hiçbir şey
// yazılmaz ve sonuç Degisti der. Kayıt bu arada silinmişse (ya da açılışta yoktu) std::runtime_error:
// kullanıcının düzenlemesi sessizce düşmesin.
KayitSonucu kaydi_yaz(const Baglayici& baglan, std::optional<std::int64_t> kayit_id, const KayitDegerleri& d,
                      const std::optional<data::Degerler>& okunan = std::nullopt);
// Kaydın izi: yazılan yedi kolon (ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2).
data::IzOkuyucu kayit_izi(std::int64_t id);
// İzin konumlarının pencerede görünen adları.
inline const std::vector<std::string_view> IZ_ADLARI = {"Ad Soyad", "TC",     "Whatsapp No",  "ikinci telefon",
                                                        "Cari Grup", "Adres", "Transfer Yolu"};
inline constexpr std::string_view KAYIT_YOK_METNI = "Kayıt bulunamadı (başka yerden silinmiş olabilir).";

// Pencereyi kurar ve hemen döner; kipli tutmayla bekler. Başarılı kayıttan sonra pencere kapanır ve
// tek geri çağrı çalışır: yeni kayıtta eklendi_fn verilmişse eklendi_fn(yeni numara), yoksa yenile_fn.
void rehber_kayit_duzenle(const ui::Hizmetler& h, const Baglayici& baglan, std::optional<std::int64_t> kayit_id,
                          std::function<void()> yenile_fn, std::function<void(std::int64_t)> eklendi_fn = {});

// Rehber tablosunun bir satırının izi, tablonun sütun sırasıyla (ad, TC, Whatsapp, ikinci telefon,
// cari grup, transfer yolu, adres); NULL boş metin: tabloda görünen budur.
data::IzOkuyucu liste_izi(std::int64_t id);
inline const std::vector<std::string_view> LISTE_IZ_ADLARI = {"Ad Soyad",  "TC",            "Whatsapp No", "ikinci telefon",
                                                              "Cari Grup", "Transfer Yolu", "Adres"};
// Kaydı yalnızca hâlâ `okunan` (liste_izi biçiminde) gibiyse siler: başka terminal arada kaydettiyse ya
// da sildiyse hiçbir şey silinmez, sonuç onu der. `con` işlem dışında olmalı; hata çağırana gider.
data::KosulluSonuc hasta_sil(data::Baglanti& con, std::int64_t id, const data::Degerler& okunan);

// Sil'e basıldığında sayfanın okuduğu numara ve satırla (`satir`: tablonun o satırdaki değerleri,
// sütun sırasıyla; boşsa satır Sil'e basıldığı anda okunur): yönetici olmayandan yönetici onayı
// ("Rehberden hasta silme") bir kez istenir, sonra evet/hayır sorusu; sonuç durum satırına yazılır.
// Kayıt bu arada başka yerde değiştiyse silinmez: kutu neyin değiştiğini söyler ve listeyi yeniden
// yüklemeyi önerir. `ust` sorunun sahibi pencere (tablonun üst penceresi). Ad boşsa soruda numara yazılır.
void rehber_sil(const ui::Hizmetler& h, const Baglayici& baglan, std::int64_t id, const std::vector<std::string>& satir,
                const std::string& ust, std::function<void()> yenile_fn,
                std::function<void(const std::string& metin, const std::string& renk)> durum_fn);

}  // namespace morvadelin::directory
