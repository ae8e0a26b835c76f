#pragma once
// Kapsül Koşusu'nun kuralları, çizimden ve Tk'den ayrı: tahtanın ölçüleri, engel ve ödül tabloları,
// durum kaydı ve onu değiştiren işlemler (sıfırlama, vuruş, çarpışma, tıklama, gizlenme). Rastgele
// sayılar, zamanlayıcı, çizim ve görünürlük dışarıdan verilir; kurallar böylece ekransız, vuruş vuruş
// sınanır. Her şey olay döngüsünün iş parçacığında çalışır.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvadelin::home {

// Tahtanın ölçüleri: tasarım birimi sc piksel.
struct KapsulOlcu {
  static constexpr int KO_W = 500, KO_H = 150, KO_TIK = 30;

  double sc = 1.0;
  int W = 0, H = 0, YER = 0, KX = 0, KW = 0, KH = 0, VB = 0;

  static KapsulOlcu hesapla(double sc);
  // Tasarım değerini piksele çevirir; kesirli kalır.
  double u(double v) const { return v * sc; }
};

// Engel türü: tasarım boyu ve ekrandaki pikseli.
struct EngelTuru {
  std::string ad;
  int w = 0, h = 0;  // piksel
};
// Ödül türü: puanı, "+N" yazısının rengi, seçilme ağırlığı.
struct OdulTuru {
  std::string ad;
  int puan = 0;
  std::string renk;
  int agirlik = 0;
};

// Tasarım boyları ve puanlar; sıra türün numarasıdır.
struct TasarimBoyu {
  const char* ad;
  int w, h;
};
inline constexpr TasarimBoyu ENGEL_BOYLARI[] = {{"mikrop", 26, 26}, {"bakteri", 20, 33}, {"virus", 24, 34}};
inline constexpr TasarimBoyu ODUL_BOYLARI[] = {{"arti", 18, 18}, {"yaprak", 18, 18}, {"yildiz", 18, 18}};
struct OdulDegeri {
  int puan, agirlik;
};
inline constexpr OdulDegeri ODUL_DEGERLERI[] = {{25, 5}, {15, 4}, {50, 1}};

enum class OyunDurumu { Bekle, Oyun, Duraklat, Bitti };

struct Engel {
  double x;
  int tur;
};
struct Odul {
  double x, y;
  int tur;
};
struct PuanYazisi {
  double x, y;
  std::string metin;
  int kalan;
  std::string renk;
};
struct Tas {
  double x;
  int boy;
};

// Tahtanın durum kaydı: on üç anahtar, hiçbiri eklenmez, çıkarılmaz.
struct KapsulDurumu {
  OyunDurumu durum = OyunDurumu::Bekle;
  double y = 0.0, vy = 0.0, hiz = 0.0, puan = 0.0;
  std::vector<Engel> engel;
  std::vector<Odul> vit;
  std::vector<PuanYazisi> yazi;
  std::vector<Tas> tas;
  int kare = 0;
  double bosluk = 0.0;
  int rekor = 0;
  std::optional<std::uint64_t> is;  // bekleyen vuruş zamanlayıcısı
};

// Vuruş zamanlayıcısı: tek seferlik; iptal edilen ya da çalışmış numara için zararsız.
class KapsulSaati {
 public:
  virtual ~KapsulSaati() = default;
  virtual std::uint64_t kur(int ms, std::function<void()> fn) = 0;
  virtual void iptal(std::uint64_t no) = 0;
};

// [0, 1) arasında düzgün dağılmış bir çekiliş; öteki bütün çekilişler bundan türer.
using KapsulZari = std::function<double()>;
// Programın tek üreteci (std::mt19937, std::random_device ile tohumlanır).
KapsulZari kapsul_zari();
// Yalnızca testler için: tek üreteci verilen tohumla yeniden başlatır (her koşuda aynı zemin çizilsin).
void kapsul_zarini_tohumla(std::uint32_t tohum);

// Yerel ayarlardaki rekor: sayı kesirini atar, tam sayı yazısı okunur, gerisi 0.
int kapsul_rekoru(const nlohmann::ordered_json& yerel);

class KapsulMotoru {
 public:
  struct Baglar {
    std::function<void()> ciz;                 // bir kare çizer
    std::function<bool()> gorunur;             // tahta görülebiliyor mu
    std::function<void()> imleci_geri_ver;     // her tıklamada: arama kutusuna dönüş
    std::function<void(int rekor)> rekor_yaz;  // yeni rekor bu bilgisayara
  };

  KapsulMotoru(KapsulOlcu olcu, std::vector<EngelTuru> engeller, std::vector<OdulTuru> oduller, KapsulZari zar,
               KapsulSaati& saat, Baglar baglar, int rekor);

  KapsulDurumu st;

  const KapsulOlcu& olcu() const { return o_; }
  const std::vector<EngelTuru>& engeller() const { return engeller_; }
  const std::vector<OdulTuru>& oduller() const { return oduller_; }

  void sifirla();
  void tik();
  bool carpti(const Engel& e) const;
  void baslat_dongu();
  void tikla();
  void gizlendi();

 private:
  double cek();
  double tekduze(double a, double b) { return a + (b - a) * cek(); }
  int sec(int n);
  void ciz() const {
    if (b_.ciz) b_.ciz();
  }

  KapsulOlcu o_;
  std::vector<EngelTuru> engeller_;
  std::vector<OdulTuru> oduller_;
  KapsulZari zar_;
  KapsulSaati& saat_;
  Baglar b_;
};

// Skor yazısı: tam kısmı en az beş haneyle, baştaki sıfırlarla.
std::string puan_yazisi(double n);

}  // namespace morvadelin::home
