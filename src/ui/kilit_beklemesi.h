#pragma once
// Ana iş parçacığında bir yazış başka bilgisayarın kilidini uzun beklerken kullanıcının gördüğü:
// baktığı pencerede kum saati imleci ve kısa bir satır; pencere bekleme boyunca boyanır ve pencere
// yöneticisinin yoklamasına (_NET_WM_PING) yanıt verir, yönetici "yanıt vermiyor" demez. Veri
// katmanının kilit gözcüsüdür: uygulama ana iş parçacığında bir kez kurar (KilitBeklemesiKurulu).
//
// Paylaşılan tablolara (askiler, askı kalemleri, siparişler ...) yazışın tek kuralı: yazış,
// kullanıcının bir sonraki adımı onun sonucuna bağlı olduğu yerde çalışır.
//  - Sonraki adım yazışa bağlıysa (kaydet: "Askı Değişti" sorusu, diyaloğun kapanması, çıktı;
//    sil, düzelt, teslimi geri al) yazış ana iş parçacığında, bu göstergenin ardında koşar. Pencere
//    donmaz; tuşlar saklanıp bekleme bitince aynı alana verilir ya da verilemediği satırla
//    söylenir; tıklamalar alınmaz ve bu da söylenir. Bekleyen yazış bitmeden ikinci bir yazış
//    başlayamaz: bağlar ve zamanlayıcılar bekleme boyunca çalışmaz.
//  - Kullanıcının işi yazışı beklemiyorsa (teslim: okutma sürüp gider, sonuç sonra balonla gelir)
//    yazış core::arkada_calistir'ın işçisinde koşar: ana döngü serbesttir, kullanıcının başlattığı
//    yazışın beklemesi ArkaKilitGozcusu'nun sarı satırıyla görünür (kendiliğinden yazılan saatli
//    not sessiz bekler), aynı kaydın ikinci yazışı görünür biçimde reddedilir, sonuç yorumlayıcının
//    göndericisiyle ana iş parçacığına gelir (canlılık: core/canli.h).
// Okumalar bu kurala girmez: kilide takılabilen okuma hep işçidedir.
#include <memory>
#include <string>
#include <vector>

#include "data/sqlite.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {

inline constexpr const char* KILIT_BEKLEME_SATIRI = "Veritabanı başka bir bilgisayarda meşgul, bekleniyor…";
// Bekleme sırasında basılan tuşlar odaktaki alana ulaştırılamadıysa (pencere kapandı, odak kaydı)
// ya da pencereye tıklandıysa, bekleme bitince kısa süre gösterilen satır.
inline constexpr const char* KILIT_SONRASI_SATIRI = "Bekleme sırasında basılanlar alınmadı; yeniden deneyin.";
// Atılanlar bir okutmaysa (art arda yazı tuşları ve Enter) aynı yerde bu satır.
inline constexpr const char* KILIT_SONRASI_OKUTMA = "Bekleme sırasında okutulan kod alınmadı; yeniden okutun.";
inline constexpr int KILIT_SONRASI_MS = 4000;

class KilitBeklemeGostergesi : public data::KilitGozcusu {
 public:
  explicit KilitBeklemeGostergesi(tk::Yorumlayici& y) : y_(y) {}
  KilitBeklemeGostergesi(const KilitBeklemeGostergesi&) = delete;
  KilitBeklemeGostergesi& operator=(const KilitBeklemeGostergesi&) = delete;
  // Odaktaki pencerenin (yoksa tutmanın, o da yoksa ana pencerenin) üst penceresini meşgul yapar,
  // satırı odaktaki öğenin altına (sığmazsa üstüne) koyar.
  void basladi() override;
  // Boyama, pencere yöneticisinin olayları ve yoklaması işlenir. Hiçbir bağ ve zamanlayıcı
  // çalışmaz: bekleyen yazış aynı bağlantıdadır. Tuşlar saklanır: bekleme bitince odak hâlâ
  // beklemenin başladığı alandaysa sırasıyla ona verilir (tarama da), değilse atılır ve bu
  // söylenir. Tıklamalar alınmaz, o da söylenir. Öteki olaylar sonraya kalır.
  void bekleniyor() override;
  void bitti() override;
  // Gösterilen satırın yolu; gösterilmiyorsa boş.
  const std::string& satir() const { return satir_; }

  // Bekleme boyunca saklananlar (tuşlar); bitti'den sonra ana döngüde bir kez işlenir.
  struct Saklanan;

 private:

  tk::Yorumlayici& y_;
  std::string ust_, satir_;
  std::shared_ptr<Saklanan> saklanan_;
};

// Arka plandaki bir yazışın (teslim) kilit beklemesi: ana döngü serbesttir, kullanıcı yalnızca
// beklendiğini görmelidir. Aynı sarı satır kendi metniyle baktığı pencerenin altında ortada durur,
// yazış kilidi alınca ya da vazgeçince kalkar.
inline constexpr const char* TESLIM_BEKLEME_SATIRI =
    "Teslim yazılıyor: veritabanı başka bir bilgisayarda meşgul, bekleniyor…";
// Satırın yolu (üst pencerenin altında); aynı pencerede birden çok bekleyen varsa tek satır durur.
inline constexpr const char* ARKA_BEKLEME_ADI = "arka_kilit_bekleme";

// İşçi iş parçacığında kapsam boyunca kurulur: o iş parçacığının gözcüsüdür, gösterip kaldırmayı
// ana iş parçacığına gönderir (yorumlayıcı gittiyse iş sessizce atılır).
class ArkaKilitGozcusu : public data::KilitGozcusu {
 public:
  // gonder ve y ana iş parçacığında alınır; y yalnızca gönderilen işte (yorumlayıcı yaşarken) kullanılır.
  ArkaKilitGozcusu(tk::Yorumlayici::Gonderici gonder, tk::Yorumlayici* y, std::string metin);
  ~ArkaKilitGozcusu() override;
  ArkaKilitGozcusu(const ArkaKilitGozcusu&) = delete;
  ArkaKilitGozcusu& operator=(const ArkaKilitGozcusu&) = delete;
  void basladi() override;
  void bekleniyor() override {}
  void bitti() override;

  struct Durum;

 private:
  tk::Yorumlayici* y_;
  tk::Yorumlayici::Gonderici gonder_;
  data::KilitGozcusu* onceki_ = nullptr;
  std::shared_ptr<Durum> d_;
  bool gosteriliyor_ = false;
};

// Göstergeyi çağıran (ana) iş parçacığının gözcüsü yapar; ömrü bitince kaldırır.
class KilitBeklemesiKurulu {
 public:
  explicit KilitBeklemesiKurulu(tk::Yorumlayici& y) : g_(y) { data::kilit_gozcusu_kur(&g_); }
  ~KilitBeklemesiKurulu() { data::kilit_gozcusu_kur(nullptr); }
  KilitBeklemesiKurulu(const KilitBeklemesiKurulu&) = delete;
  KilitBeklemesiKurulu& operator=(const KilitBeklemesiKurulu&) = delete;

 private:
  KilitBeklemeGostergesi g_;
};

}  // namespace morvadelin::ui
