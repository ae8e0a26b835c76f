#pragma once
// Raf panosunun çizeni: çerçeve, tuval ve kaydırma çubuğu; kartlar tuval öğesi, bölüm başlıkları
// havuzdan pencere. Izgarayı raf_panosu kurar; burada yalnızca öğeler yerleştirilir, kaydın vurgusu
// boyanır, ok tuşuyla kartlar arasında gezilir. Tablo seçimi ve eylemler sayfanındır (Baglar).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hold/aski_listesi.h"
#include "hold/raf_panosu.h"
#include "hold/yer.h"
#include "tk/widget.h"
#include "ui/kart_havuzu.h"

namespace morvadelin::hold {

class RafPanosuTuvali : public std::enable_shared_from_this<RafPanosuTuvali> {
 public:
  // Sayfanın panoya verdikleri.
  struct Baglar {
    std::function<bool()> hazir;                          // ilk yüklemenin satırları geldi mi
    std::function<void()> yeniden_ciz;                    // sütun sayısı değişince: sayfanın çizimi
    std::function<void(const std::string&)> sec;          // kaydı tabloda ve panoda seç
    std::function<void(const std::string&, bool)> tikla;  // kartın tıklanışı (çift tık: true)
    std::function<void()> yer_ayari;                      // başlığın "Özel askı yeri ekle / çıkar" düğmesi
  };

  // Çerçeveyi ust'un çocuğu olarak kurar (paketlemez).
  static std::shared_ptr<RafPanosuTuvali> kur(const tk::Widget& ust, Baglar baglar);

  const tk::Widget& cerceve() const { return kart_f_; }
  const tk::Widget& tuval() const { return kart_cv_; }

  // Panoyu satırlardan yeniden kurar ve çizer; değişmeyen kartlar yerinde kalır.
  void ciz(const std::vector<AskiSatiri>& satirlar, const std::vector<Yer>& yerler, const std::string& sorgu,
           const Suzgec& f);
  // Tuvalin genişliği değişince: sığan sütun sayısı değiştiyse boşta yeniden çizim.
  void kart_alan();
  // Kaydın kartlarını vurgulu boyar (öncekinin vurgusu kalkar); çizilmemiş kartları önce çizilir.
  void vurgula(const std::string& iid);
  // Ok tuşu: işlendiyse true (olay orada durur).
  bool kart_ok(const std::string& keysym);
  void kart_gorunur_yap(const std::string& iid);

  const Pano& pano() const { return pano_; }
  std::map<std::string, std::vector<std::string>> kart_kutulari() const;
  const std::optional<std::string>& kart_secili() const { return kart_secili_; }
  int kart_sutun() const { return kart_sutun_; }
  int kart_kurulumu() const { return kart_kurulum_; }
  int yerlestirme() const { return yerlestirme_; }

 private:
  explicit RafPanosuTuvali(Baglar b) : b_(std::move(b)) {}
  // Panonun kartı: tuvalde öğeler, hepsi etiket ("kart<n>") altında.
  struct CizilenKart {
    std::uint64_t imza = 0;
    std::string etiket, iid;
    int x = 0, y = 0;  // sol üst köşe (tuval birimi)
    std::string zemin_id, kenar_id, kenar, zemin;
    std::vector<std::string> idler;  // kartın bütün öğeleri
  };
  struct Yazi {
    tk::Obj tcl;
    int satir = 15;  // -linespace
  };
  const Yazi& yazi_tipi(int punto, bool kalin);
  int olc(const Yazi& yz, const std::string& metin);
  // Kartın çizildiği değerler (kaydın kopyası değil: yalnızca kartta görünenler).
  struct KartVerisi {
    std::string yer, iid, ad, tutar;
    bool dolu = false;
    std::optional<int> gun;
    std::optional<std::int64_t> ucret;
  };
  // Panodaki her kartın yeri; öğeleri yalnızca görünen alanın yakınındayken vardır (kartlar_).
  struct KartYeri {
    std::string anahtar;
    std::uint64_t imza = 0;
    KartVerisi v;
    int x = 0, y = 0;
  };
  CizilenKart kart_ciz(const KartVerisi& v, const std::string& etiket, int x0, int y0);
  void kart_boya(const CizilenKart& c, bool secili);
  // Görünen alanın, bir ekran üstünün ve altının kartları ile seçili kaydın kartları çizilir,
  // ötekilerin öğeleri silinir. Görünüm her değiştiğinde (kaydırma çubuğunun komutu) çağrılır.
  void gorunur_ciz();
  std::string yeni_etiket();
  void karti_sil(std::map<std::string, CizilenKart>::iterator it);
  tk::Widget baslik_kur(const PanoOgesi& o);

  Baglar b_;
  std::string kuyu_, kart_bos_, secili_zemin_;
  tk::Widget kart_f_, kart_cv_;
  ui::KartHavuzu<std::string, std::string> havuz_;  // bölüm başlıkları (pencere)
  struct BaslikYeri {
    std::string id;
    int y = 0, gen = 0;
  };
  std::map<std::string, BaslikYeri> baslik_pen_;  // başlığın yolu → tuvaldeki pencere öğesi
  std::map<std::string, int> baslik_boyu_;
  std::map<int, BaslikYeri> ayraclar_;  // ayracın sırası → tuvaldeki çizgisi
  std::map<int, Yazi> yazilar_;
  Pano pano_;
  std::map<std::string, CizilenKart> kartlar_;  // havuz anahtarı → kart
  std::map<std::string, std::vector<const CizilenKart*>> kart_kutulari_;
  std::vector<KartYeri> yerlesim_;  // satır satır, soldan sağa
  // Son çizimin kart aralığı (yerlesim_ içinde) ve seçili kaydı: aynıysa yeniden bakılmaz.
  struct Aralik {
    std::size_t bas = 0, son = 0;
    std::string secili;
    bool operator==(const Aralik&) const = default;
  };
  std::optional<Aralik> cizili_;
  std::map<std::string, std::string> etiketin_kaydi_;  // çizili kartın etiketi → kaydı
  std::vector<std::string> bos_etiketler_;             // silinen kartların yeniden verilecek etiketleri
  int kart_no_ = 0;
  std::optional<std::string> kart_secili_;
  std::optional<std::string> boyali_;  // kartları vurgulu boyanmış kayıt
  int kart_sutun_ = 5;
  bool cizim_bekliyor_ = false;
  int kart_kurulum_ = 0, yerlestirme_ = 0;
};

}  // namespace morvadelin::hold
