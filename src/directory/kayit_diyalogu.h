#pragma once
// Hasta kayıt penceresi (yeni kayıt ya da bir satırın düzenlenmesi) ve rehberden silme. Rehber
// sayfası ve sipariş penceresi bunları açar; pencereyi uygulamanın ic_pencere'si verir.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "directory/rehber.h"
#include "ui/hizmetler.h"

namespace morvadelin::directory {

// Kaydın yedi kolonu, yazılacak haliyle (temiz'den geçmiş).
struct KayitDegerleri {
  std::optional<std::string> ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2;
};

// Yeni kayıtta eklenen satırın numarası; düzenlemede boş. Değişen satır yoksa (kayıt bu arada
// silinmiş) std::runtime_error: kullanıcının düzenlemesi sessizce düşmesin.
std::optional<std::int64_t> kaydi_yaz(const Baglayici& baglan, std::optional<std::int64_t> kayit_id,
                                      const KayitDegerleri& d);
inline constexpr std::string_view KAYIT_YOK_METNI = "Kayıt bulunamadı (başka yerden silinmiş olabilir).";

// Pencereyi kurar ve hemen döner; kipli tutmayla bekler. Başarılı kayıttan sonra pencere kapanır ve
// tek geri çağrı çalışır: yeni kayıtta eklendi_fn verilmişse eklendi_fn(yeni numara), yoksa yenile_fn.
void rehber_kayit_duzenle(const ui::Hizmetler& h, const Baglayici& baglan, std::optional<std::int64_t> kayit_id,
                          std::function<void()> yenile_fn, std::function<void(std::int64_t)> eklendi_fn = {});

// Sil'e basıldığında sayfanın okuduğu numara ve adla: yönetici olmayandan yönetici onayı
// ("Rehberden hasta silme") bir kez istenir, sonra evet/hayır sorusu; sonuç durum satırına yazılır.
// `ust` sorunun sahibi pencere (tablonun üst penceresi). Ad boşsa soruda numara yazılır.
void rehber_sil(const ui::Hizmetler& h, const Baglayici& baglan, std::int64_t id, const std::string& ad,
                const std::string& ust, std::function<void()> yenile_fn,
                std::function<void(const std::string& metin, const std::string& renk)> durum_fn);

}  // namespace morvadelin::directory
