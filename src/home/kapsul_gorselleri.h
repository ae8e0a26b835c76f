#pragma once
// Kapsül Koşusu'nun figürleri: koşucu (üç duruş), üç mikrop ve üç ödül. Her figür 4 kat büyük bir
// yüzeye bir kez çizilir, pencere takımının yumuşak görüntü önbelleği küçültür; kareler yalnızca hazır
// görüntüleri yerleştirir. Boyayıcılar bir Kalem'e çizer: gerçeği cairo, testlerde kaydeden bir kalem
// (ölçüleri ve sırayı okumak için; piksel karşılaştırılmaz).
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace morvadelin::home {

struct Nokta {
  double x, y;
};

class Kalem {
 public:
  virtual ~Kalem() = default;
  // Sınırlayıcı kutuda dolu elips (son piksel dahil).
  virtual void elips(double x1, double y1, double x2, double y2, const std::string& renk) = 0;
  // Çoklu çizgi; yuvarlak true ise birleşimler yuvarlanır.
  virtual void cizgi(const std::vector<Nokta>& p, const std::string& renk, int kalinlik, bool yuvarlak = false) = 0;
  virtual void dikdortgen(double x1, double y1, double x2, double y2, const std::string& renk) = 0;
  // Köşeleri yuvarlak dikdörtgen; dolgu ya da (dolgu boşsa) verilen kalınlıkta kenar.
  virtual void yuvarlak_dikdortgen(double x1, double y1, double x2, double y2, double r, const std::string& dolgu,
                                   const std::string& kenar = {}, int kalinlik = 0) = 0;
  virtual void cokgen(const std::vector<Nokta>& p, const std::string& renk) = 0;
};

// cairo yüzeyine çizen kalem.
class CairoKalemi final : public Kalem {
 public:
  explicit CairoKalemi(cairo_t* d) : d_(d) {}
  void elips(double x1, double y1, double x2, double y2, const std::string& renk) override;
  void cizgi(const std::vector<Nokta>& p, const std::string& renk, int kalinlik, bool yuvarlak) override;
  void dikdortgen(double x1, double y1, double x2, double y2, const std::string& renk) override;
  void yuvarlak_dikdortgen(double x1, double y1, double x2, double y2, double r, const std::string& dolgu,
                           const std::string& kenar, int kalinlik) override;
  void cokgen(const std::vector<Nokta>& p, const std::string& renk) override;

 private:
  cairo_t* d_;
};

// Tahtanın renkleri, kurulduğu anın temasından.
struct KapsulPaleti {
  std::string N, ZEMIN_CIZGI, GRI, MINT, BEYAZ_GOVDE, KENAR, GOZ;
  std::string MIKROP, MIKROP_KOYU, BAKTERI, BAKTERI_KOYU, VIRUS, VIRUS_KOYU, VITAMIN, YAPRAK, YILDIZ;
  static KapsulPaleti simdiki();
};

// Büyütülmüş yüzeyde çizgi kalınlığı: max(1, int(f × s)).
int kalinlik(double f, double s);

// Figürlerin boyayıcıları; sc tahtanın ölçeği, k büyütme katı.
struct KapsulBoyayici {
  const KapsulPaleti& p;
  double sc;

  // Duruş 0 ve 1 koşu adımları, başka her değer havada.
  void kapsul(Kalem& d, int k, int ayak) const;
  void gozler(Kalem& d, double s, double cx, double cy, double ara) const;
  void mikrop(Kalem& d, int k) const;
  void bakteri(Kalem& d, int k) const;
  void virus(Kalem& d, int k) const;
  void arti(Kalem& d, int k) const;
  void yaprak(Kalem& d, int k) const;
  void yildiz(Kalem& d, int k) const;
};

// Yaprağın ve yıldızın nokta listeleri (tasarım biriminde).
std::vector<Nokta> yaprak_noktalari();
std::vector<Nokta> yildiz_noktalari();

}  // namespace morvadelin::home
