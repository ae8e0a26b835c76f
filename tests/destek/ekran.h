#pragma once
// Teste özel X sunucusu. Paralel koşan gerçek Tk testleri aynı ekranı paylaşırsa odak, yakalama
// ve pano birbirine karışır (pencere yöneticisi her yeni pencereye odağı verir); her test
// süreci kendi Xvfb'sini açar ve DISPLAY'i ona çevirir. Ekranı başlamayan GUI testi atlanmaz,
// başarısız olur (ASSERT_TRUE(ekran.hazir())): hiçbir şey sınamadan geçmiş sayılmasın.
#include <sys/types.h>

#include <string>

namespace morvadelin::test {

class OzelEkran {
 public:
  // pencere_yoneticisi: openbox da başlatılır (etkin pencere, simge durumu gerekenler için).
  explicit OzelEkran(bool pencere_yoneticisi = false, int genislik = 1600, int yukseklik = 1000);
  ~OzelEkran();
  OzelEkran(const OzelEkran&) = delete;
  OzelEkran& operator=(const OzelEkran&) = delete;

  // Süreç başına tek ekran: Tk açtığı X bağlantısını süreç sonuna dek tutar, bu yüzden bir
  // süreçteki bütün testler aynı özel ekranı kullanmalı (test programı elle de çalıştırılabilsin).
  // Ekran testlerin en büyük ana penceresi kadardır (1920 x 1080): hangi test önce açarsa açsın,
  // pencere denetimi üç boyu da gerçek ekranda sınar. Boyu ilk çağrı seçer (küçük ekran denetimi). Testlerin masaüstü (monitör, çalışma alanı)
  // ayrıca sahte masaüstünden gelir.
  // İlk çağrı sunucuyu başlatır; pencere_yoneticisi istenirse openbox sonradan da eklenir.
  static OzelEkran& surec(bool pencere_yoneticisi = false, int genislik = 1920, int yukseklik = 1080);
  void pencere_yoneticisi_baslat();

  bool hazir() const { return !ad_.empty(); }
  const std::string& ad() const { return ad_; }  // ":123"
  // Sunucunun açıldığı boy (sonradan değişmez).
  bool boyunda(int genislik, int yukseklik) const { return genislik_ == genislik && yukseklik_ == yukseklik; }

 private:
  pid_t xvfb_ = -1;
  pid_t wm_ = -1;
  int genislik_ = 0;
  int yukseklik_ = 0;
  std::string ad_;
  std::string eski_display_;
  bool eski_vardi_ = false;
};

}  // namespace morvadelin::test
