#pragma once
// Testler için yazılabilir masaüstü, pano ve girdi: monitörler, yabancı pencereler, etkin pencere,
// imleç ve pano içeriği elle kurulur; süsleme, öne alma, pano ve girdi çağrıları sırasıyla kaydedilir.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/girdi.h"
#include "platform/masaustu.h"
#include "platform/pano.h"

namespace morvadelin::platform {

class SahteMasaustu : public Masaustu {
 public:
  struct Cagri {
    std::string ad;  // "perdele", "perdeyi_kaldir", "koyu_baslik", "one_al", "etkinlestir"
    PencereNo pencere = 0;
    bool deger = false;  // koyu_baslik'in koyu değeri
    bool operator==(const Cagri&) const = default;
  };

  std::vector<Monitor> ekranlar;         // monitorler() bunu döner
  std::vector<YabanciPencere> yabancilar;  // en üstteki önce
  std::map<PencereNo, std::vector<YabanciPencere>> altlar;  // alt_pencereler() bunları döner
  PencereNo etkin = 0;
  std::optional<Imlec> imlec_yeri;  // imlec() bunu döner
  bool bilesik = false;  // bileşik pencere yöneticisi var mı: perde yalnız onunla tutar
  std::vector<Cagri> cagrilar;
  // pencere_durumu() bunları döner (yoksa nullopt).
  std::map<PencereNo, PencereDurumu> durumlar;
  // ustte_tasi'nın yazdığı yerler; kok_konumu bunları sapma kadar kaydırıp döner.
  std::map<PencereNo, std::pair<int, int>> tasinan;
  std::pair<int, int> sapma{0, 0};

  // Kolaylık: tek monitör, çalışma alanı verilmezse monitörün kendisi.
  void monitor_ekle(Dikdortgen alan, std::optional<Dikdortgen> calisma = std::nullopt,
                    bool birincil = false);
  // Pencereyi listenin en üstüne koyar; etkin ise etkin pencere de o olur.
  void pencere_ekle(YabanciPencere p, bool etkin_mi = false);

  std::vector<Monitor> monitorler() override;
  bool perdele(PencereNo pencere) override;
  bool perdeyi_kaldir(PencereNo pencere) override;
  bool koyu_baslik(PencereNo pencere, bool koyu) override;
  PencereNo etkin_pencere() override;
  std::vector<YabanciPencere> pencereler() override;
  std::optional<YabanciPencere> pencere_bilgisi(PencereNo pencere) override;
  std::vector<YabanciPencere> alt_pencereler(PencereNo ust) override;
  std::optional<Imlec> imlec() override;
  bool one_al(PencereNo pencere) override;
  // Yalnızca kaydeder: kendi pencerelerimiz sahte masaüstünde yoktur, etkin pencere testindir.
  bool etkinlestir(PencereNo pencere) override;
  std::optional<PencereDurumu> pencere_durumu(PencereNo pencere) override;
  bool ustte_tasi(PencereNo pencere, int x, int y) override;
  std::optional<std::pair<int, int>> kok_konumu(PencereNo pencere) override;
};

// Bellekte pano: içeriği panodaki biçimlerdir (boş: sahibi yok). Başka bir programın kopyası
// `kopyala` ile olur ve sayacı artırır. İş parçacıkları arasında kullanılabilir.
class SahtePano : public Pano {
 public:
  // Bir programın kopyası: içerik değişir, sayaç artar. sahip: panoyu alan pencere (0: bilinmeyen
  // bir program); aynı programın pencereleri numaranın üst bitlerini (X'in istemci kısmı) paylaşır.
  void kopyala(PanoYedegi yeni, std::uint32_t sahip = 0);
  // İçeriği değiştirmeden başka bir sahibin duyurusu (yönetici panoyu yeniden alır).
  void sahiplen(std::uint32_t sahip);
  PanoYedegi icerik_al();
  std::vector<std::string> cagrilar();  // "yedekle", "geri_yukle", "bosalt", "oku:<hedef>"

  PanoYedegi yedekle() override;
  bool geri_yukle(const PanoYedegi& yedek) override;
  bool bosalt() override;
  std::optional<PanoBicimi> oku(std::string_view hedef) override;
  std::uint64_t sira_no() override;
  bool sahiplendi_mi(std::uint64_t sonra, std::uint32_t pencere) override;

  // Sahte pencere numaralarında istemcinin payı: X sunucularının çoğundaki gibi alt 21 bit pencerenin.
  static constexpr std::uint32_t kIstemciMaskesi = ~std::uint32_t{0x1FFFFF};

 private:
  std::mutex kilit_;
  PanoYedegi icerik_;
  std::uint64_t sayac_ = 0;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> sahipler_;  // sayaç, yeni sahip
  std::vector<std::string> cagrilar_;
};

// Gönderilen olayları kaydeder ("ctrl+a", "ctrl+c", "tik"); `olunca` her olaydan sonra çağrılır
// (sahte yabancı pencerenin tepkisi: Ctrl+C'de panoya kopyalamak, odağı başkasına vermek...).
class SahteGirdi : public Girdi {
 public:
  std::vector<std::string> olaylar;
  std::function<void(const std::string& olay)> olunca;
  // Klavye düzeninde tuşu olmayan harfler: bunlardan birini isteyen dizi hiç gönderilmez.
  std::string olmayan_harfler;

  TusSonucu ctrl_ile(std::string_view harfler) override;
  bool tikla() override;
};

}  // namespace morvadelin::platform
