#pragma once
// Menü öğelerinin sayı rozetleri: öğenin sağ ucunda küçük yuvarlak plaka. Sayı 0 iken gizli, 100'den
// itibaren "99+", gösterilirken hafifçe nabız atar, zemini öğenin boyanışını izler, tıklaması öğeye
// gider. Bütün rozetler menü sayılarının tek okumasıyla birlikte yeniden sayılır.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "tk/foto.h"
#include "tk/widget.h"

namespace morvadelin::shell {

class AnaPencere;

// Sayının gösterilecek hâli: boş, yanlış ya da eksi 0 olur.
int rozet_sayisi(std::optional<long long> n);
// 1..99 onluk, 100 ve üstü "99+", 0 ve altı boş.
std::string rozet_metni(int n);

// Plakanın boyları: dinlenme yüksekliği H, dinlenme genişliği w0 (kısa sayıda daire), çizim alanı.
struct RozetOlcu {
  int H = 0;
  double w0 = 0;
  int CW = 0, CH = 0;
};
RozetOlcu rozet_olcu(int metin_genisligi);

// Nabzın sekiz karesinin ölçekleri.
inline constexpr std::array<double, 8> NABIZ = {1.0, 1.06, 1.12, 1.18, 1.14, 1.09, 1.04, 1.0};

class Rozet : public std::enable_shared_from_this<Rozet> {
 public:
  static std::shared_ptr<Rozet> olustur(AnaPencere& ap, const std::string& anahtar, const std::string& sayi_anahtar,
                                        const std::string& renk, const std::string& yazi_renk);

  void ayarla(std::optional<long long> n);
  void zemin_ver(const std::string& z);
  bool canli() const;

  const tk::Widget& tuval() const { return cv_; }
  const std::string& sayi_anahtar() const { return sayi_anahtar_; }
  int sayi() const { return sayi_; }
  const std::string& zemin() const { return zemin_; }
  int cizim_sayisi() const { return cizim_; }

 private:
  friend class AnaPencere;
  void ciz();
  void nabiz(std::size_t i);
  void tazeleme_dongusu();

  AnaPencere* ap_ = nullptr;
  std::string anahtar_, sayi_anahtar_, renk_, yazi_renk_;
  tk::Widget cv_, satir_;
  tk::Obj yazi_;
  int sayi_ = 0;
  double olcek_ = 1.0;
  std::string zemin_;
  bool yerlesik_ = false;
  int cizim_ = 0;
};

}  // namespace morvadelin::shell
