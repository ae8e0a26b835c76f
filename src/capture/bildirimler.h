#pragma once
// Teslimden sonra gösterilen bildirimler: teslim balonu (tıklanınca teslimi geri almayı sorar),
// "yeniden askıda" balonu ve benzer kayıt uyarısı. Gerçeği hold::Bildirimler (balonlarla).
#include <cstdint>
#include <functional>
#include <string>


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

}  // namespace morvadelin::capture
