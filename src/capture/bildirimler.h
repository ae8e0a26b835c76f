#pragma once
// Teslimden sonra gösterilen bildirimler: teslim balonu (tıklanınca teslimi geri almayı sorar),
// "yeniden askıda" balonu ve benzer kayıt uyarısı. Yakalama izleyicisinin balonları gelene dek
// vekil gerçekleme en az davranışı gösterir.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/hizmetler.h"

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::capture {

class Bildirimler {
 public:
  virtual ~Bildirimler() = default;
  // Başlık: hasta + " teslim edildi"; alt satır: yer doluysa yer + " boşaldı  ·  " +
  // "geri almak için tıklayın". Tıklanınca "Teslimi Geri Al" sorulur; evet ise geri_al çalışır.
  virtual void teslim_balonu(std::int64_t aski_id, const std::string& hasta, const std::string& recete_no,
                             const std::string& yer, std::function<void()> geri_al) = 0;
  // Başlığı ve alt satırı verilmiş bilgi balonu.
  virtual void bilgi_balonu(const std::string& baslik, const std::string& alt) = 0;
  // Hastanın yakınlarının askıdaki öteki poşetleri (haric_id hariç); bulunmazsa hiçbir şey.
  virtual void benzerlik_kontrol(const std::string& hasta_adi, std::int64_t haric_id, const std::string& tc) = 0;
};

// Balonların metinleri.
std::string teslim_balonu_basligi(const std::string& hasta);
std::string teslim_balonu_alti(const std::string& yer);
// Teslimi geri alma sorusu: ad, " — ", kod ve soru.
std::string geri_alma_sorusu(const std::string& hasta, const std::string& recete_no);

// Vekil: ekranın sağ alt köşesinde 8 sn duran küçük bir pencere ("Morvadelin bildirim" başlıklı);
// benzerlik denetimi yapılmaz (yakın kayıt bulunmamış gibi).
class VekilBildirimler final : public Bildirimler {
 public:
  VekilBildirimler(tk::Yorumlayici& y, ui::IletiHizmeti& iletiler) : y_(y), iletiler_(iletiler) {}
  void teslim_balonu(std::int64_t aski_id, const std::string& hasta, const std::string& recete_no,
                     const std::string& yer, std::function<void()> geri_al) override;
  void bilgi_balonu(const std::string& baslik, const std::string& alt) override;
  void benzerlik_kontrol(const std::string&, std::int64_t, const std::string&) override {}

 private:
  void balon(const std::string& baslik, const std::string& alt, std::function<void()> tiklaninca);
  tk::Yorumlayici& y_;
  ui::IletiHizmeti& iletiler_;
};

}  // namespace morvadelin::capture
