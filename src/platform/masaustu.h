#pragma once
// Masaüstü: ekranlar ve çalışma alanları, pencerelerin süslemesi (perde, koyu başlık), etkin pencere
// ve pencere listesi, bir pencereyi öne alma. Gerçeği x11.h'de, testlerin sahtesi sahte.h'de.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvadelin::platform {

struct Dikdortgen {
  int x = 0, y = 0, w = 0, h = 0;
  bool icerir(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool bos() const { return w <= 0 || h <= 0; }
  bool operator==(const Dikdortgen&) const = default;
};

// İki dikdörtgenin ortak bölgesi; kesişmiyorlarsa boş (w = h = 0).
Dikdortgen kesisim(const Dikdortgen& a, const Dikdortgen& b);

struct Monitor {
  Dikdortgen alan;     // monitörün ekran üzerindeki dikdörtgeni
  Dikdortgen calisma;  // alanın rıhtımlar (panel, görev çubuğu) düşülmüş kısmı
  bool birincil = false;
};

// Noktayı içeren monitör; hiçbiri içermiyorsa noktaya en yakın olanı. Liste boşsa nullptr.
const Monitor* nokta_monitoru(const std::vector<Monitor>& monitorler, int x, int y);

// Bir rıhtımın ayırdığı şerit (_NET_WM_STRUT_PARTIAL sırasıyla): kalınlıklar kök pencerenin
// kenarlarından, baş/son değerleri o kenar boyunca kapladığı aralık (ikisi de dahil).
struct Serit {
  int sol = 0, sag = 0, ust = 0, alt = 0;
  int sol_bas = 0, sol_son = 0, sag_bas = 0, sag_son = 0;
  int ust_bas = 0, ust_son = 0, alt_bas = 0, alt_son = 0;
};

// Monitörün çalışma alanı: şeritlerden monitörle kesişenler düşülür. ekran: kök pencerenin boyu
// (şeritler onun kenarlarına göredir).
Dikdortgen seritlerle_calisma_alani(const Dikdortgen& monitor, const std::vector<Serit>& seritler,
                                    int ekran_genislik, int ekran_yukseklik);

// Çalışma alanı hangi bilgiden gelir: pencere yöneticisi yoksa monitörün kendisi; şeridi olan
// rıhtım varsa şeritlerden; yalnızca _NET_WORKAREA varsa onun monitörle kesişimi.
Dikdortgen calisma_alani_sec(const Dikdortgen& monitor, bool pencere_yoneticisi_var,
                             const std::vector<Serit>& seritler,
                             const std::optional<Dikdortgen>& net_workarea, int ekran_genislik,
                             int ekran_yukseklik);

// X pencere numarası (Tk'de üst pencerenin sarıcısı: tk::sarici_pencere).
using PencereNo = std::uint32_t;

struct YabanciPencere {
  PencereNo no = 0;
  std::string baslik;        // _NET_WM_NAME, yoksa WM_NAME (UTF-8)
  std::string sinif;         // WM_CLASS'ın sınıf kısmı ("Firefox")
  std::string sinif_ornegi;  // WM_CLASS'ın örnek kısmı ("Navigator")
  bool gorunur = false;      // simge durumundaki pencere de görünür sayılır
  pid_t pid = 0;             // _NET_WM_PID, yoksa X sunucusunun bildiği istemci süreci, o da yoksa 0
  Dikdortgen alan;           // kök pencereye göre yeri ve iç boyu
  // _NET_WM_WINDOW_TYPE, tercih sırasıyla; standart türler kısa adıyla ("normal", "desktop",
  // "dock", "notification", ...), ötekiler atom adıyla.
  std::vector<std::string> turler;
};

// İmlecin kök pencereye göre yeri ve altındaki istemci penceresi (kökün üstündeyse 0).
struct Imlec {
  int x = 0, y = 0;
  PencereNo pencere = 0;
};

// Bir pencerenin dayanak olup olamayacağını söyleyenler.
struct PencereDurumu {
  PencereNo kok = 0;     // WM_STATE taşıyan ilk ata (kendisi dahil); hiçbiri taşımıyorsa kendisi
  bool gorunur = false;  // eşlenmiş (viewable) ve simge durumunda değil
  Dikdortgen alan;       // köke göre yeri ve boyu
  pid_t pid = 0;         // _NET_WM_PID; yoksa 0
  std::optional<std::string> baslik;
};

class Masaustu {
 public:
  virtual ~Masaustu() = default;

  // Bütün monitörler, çalışma alanlarıyla. Gerçek tarafta en az bir tane (ekranın kendisi).
  virtual std::vector<Monitor> monitorler() = 0;

  // Birincil monitör; işaretli olan yoksa ilki, hiç yoksa boş.
  Monitor birincil_monitor();

  // Pencereyi düzeni bitene dek görünmez kılar (perde) ve geri açar. Bileşik pencere yöneticisi
  // (compositor) yoksa hiçbir şey görünmez kılınamaz: false döner, pencere hemen görünür.
  virtual bool perdele(PencereNo pencere) = 0;
  virtual bool perdeyi_kaldir(PencereNo pencere) = 0;

  // Başlık çubuğunun koyu ya da açık çeşidi; pencere yoksa false.
  virtual bool koyu_baslik(PencereNo pencere, bool koyu) = 0;

  // Klavyenin gittiği istemci penceresi: yöneticinin _NET_ACTIVE_WINDOW'u; o yoksa girdi odağı,
  // istemci penceresine (WM_STATE taşıyana; yönetici yokken kökün çocuğuna) tırmanılarak.
  // Bilinmiyorsa 0.
  virtual PencereNo etkin_pencere() = 0;

  // Yönetilen pencereler, en üstteki önce. Okunurken kapanan pencere listede yer almaz.
  virtual std::vector<YabanciPencere> pencereler() = 0;
  // Tek bir pencerenin bilgisi; pencere yoksa nullopt.
  virtual std::optional<YabanciPencere> pencere_bilgisi(PencereNo pencere) = 0;
  // Pencerenin her derinlikteki alt pencereleri, üstten alta katman katman. Okunurken kapananlar
  // (altlarıyla) listede yer almaz; pencere yoksa boş.
  virtual std::vector<YabanciPencere> alt_pencereler(PencereNo ust) = 0;
  // İmlecin yeri ve altındaki istemci penceresi; okunamazsa nullopt.
  virtual std::optional<Imlec> imlec() = 0;

  // Pencereyi simge durumundan çıkarıp öne alır ve etkin kılar (yönetici varsa EWMH iletisiyle,
  // yoksa kendimiz); pencere yoksa false. Etkinleşme yöneticide sonradan olur.
  virtual bool one_al(PencereNo pencere) = 0;
  // Programın kendi penceresini kullanıcı için öne alır ve klavyeyi ister, odak çalmayı önleyen
  // yöneticinin kabul ettiği biçimde (X11'de kullanıcı zamanıyla, uygulamadan gelen etkinleştirme).
  // Pencere yoksa false.
  virtual bool etkinlestir(PencereNo pencere) { return one_al(pencere); }

  // Pencerenin durumu; okunurken kapanan ya da olmayan pencere için nullopt, hiç fırlatmaz.
  virtual std::optional<PencereDurumu> pencere_durumu(PencereNo pencere);
  // Yöneticisiz (override-redirect) pencereyi (x, y)'ye taşır ve yığının en üstüne koyar;
  // etkinleştirmez. Pencere yoksa false.
  virtual bool ustte_tasi(PencereNo pencere, int x, int y);
  // Pencerenin sol üstü köke göre; yoksa nullopt.
  virtual std::optional<std::pair<int, int>> kok_konumu(PencereNo pencere);
  // Pencerenin dört köşesini r yarıçaplı çeyrek dairelerle keser (Shape eklentisi); olmazsa false.
  virtual bool koseleri_kes(PencereNo pencere, int w, int h, int r);
  // Pencerenin başlığını (_NET_WM_NAME) UTF-8 olarak yazar; olmazsa false.
  virtual bool baslik_yaz(PencereNo pencere, std::string_view baslik);
};

}  // namespace morvadelin::platform
