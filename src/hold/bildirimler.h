#pragma once
// Askı, teslim ve sipariş bildirimleri: üç gündelik işten sonra Medula'nın yanında çıkan balon ve
// tıklanınca o işe dönüş kısayolu. Her kısayol önce iki düğmeli soruyla onay ister; balon tıklanınca
// kapanır, reddedilen sorunun geri dönüşü yoktur. Askıya koyma diyaloğu ve sipariş listesi kendi
// bölümlerindendir: kancalarla gelir.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "capture/bildirimler.h"
#include "capture/recete.h"
#include "ui/balon.h"
#include "ui/hizmetler.h"

namespace morvadelin::hold {

// Bildirimlerin metinleri (başlık, alt satır).
struct BildirimMetni {
  std::string baslik, alt;
  bool operator==(const BildirimMetni&) const = default;
};
BildirimMetni aski_alindi_metni(const std::string& hasta, const std::string& yer, const std::string& soguk_yer);
BildirimMetni siparis_metni(const std::string& hasta);

struct BildirimKancalari {
  // Askıya koyma diyaloğu, son reçete olarak verilenle doldurulmuş (o reçetenin askıdaki poşeti
  // varsa güncelleme kipinde).
  std::function<void(const std::optional<capture::Recete>& son_recete)> aski_poset_koy;
  // Sipariş listesi, duzenle_id siparişinin düzenleme penceresiyle.
  std::function<void(std::int64_t duzenle_id)> sip_liste_ac;
  // Yakın kayıt uyarısı (hold::benzerlik_kontrol); boşsa yakın kayıt bulunmamış sayılır.
  std::function<void(const std::string& hasta_adi, std::int64_t haric_id, const std::string& tc)> benzerlik_kontrol{};
};

class Bildirimler final : public capture::Bildirimler {
 public:
  Bildirimler(ui::Balonlar& balonlar, ui::SayfaHizmeti& sayfalar, ui::IletiHizmeti& iletiler,
              BildirimKancalari kancalar)
      : balonlar_(balonlar), sayfalar_(sayfalar), iletiler_(iletiler), k_(std::move(kancalar)) {}

  // Onaylanınca geri_al çalışır (teslimi geri alma: Askilar::teslim_geri_al).
  void teslim_balonu(std::int64_t aski_id, const std::string& hasta, const std::string& recete_no,
                     const std::string& yer, std::function<void()> geri_al) override;
  // Eylemsiz bilgi balonu ("yeniden askıda", yedek uyarıları).
  void bilgi_balonu(const std::string& baslik, const std::string& alt) override;
  void benzerlik_kontrol(const std::string& hasta_adi, std::int64_t haric_id, const std::string& tc) override {
    if (k_.benzerlik_kontrol) k_.benzerlik_kontrol(hasta_adi, haric_id, tc);
  }

  void aski_alindi_balonu(const std::string& hasta, const std::optional<capture::Recete>& recete,
                          const std::string& yer = {}, const std::string& soguk_yer = {});
  void siparis_balonu(std::int64_t sip_id, const std::string& hasta);
  // Eylemli bilgi balonu (yedek bölümünün tıklanınca açılan uyarıları).
  void balon(const std::string& baslik, const std::string& alt, std::function<void()> eylem);

 private:
  ui::Balonlar& balonlar_;
  ui::SayfaHizmeti& sayfalar_;
  ui::IletiHizmeti& iletiler_;
  BildirimKancalari k_;
};

}  // namespace morvadelin::hold
