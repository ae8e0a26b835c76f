#pragma once
// Bildirim balonları: ekranın her yerinde görünen, kendiliğinden kapanan küçük çerçevesiz pencereler.
// Motor pencere sisteminden (BalonPenceresi), zamanlayıcıdan ve ayarlardan habersizdir: hepsi
// kurulurken verilir. Sütun Medula'yı barındıran pencerenin sol alt köşesinde durur; o yoksa
// Medula'nın son görüldüğü monitörün, o da yoksa birincil monitörün çalışma alanında.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/canli.h"
#include "platform/masaustu.h"
#include "tk/foto.h"
#include "tk/zamanlama.h"
#include "ui/ekran.h"
#include "ui/tema.h"

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::ui {

inline constexpr int BALON_GEN = 270;
inline constexpr int BALON_ADIM_MS = 100;
inline constexpr int P_BALON_SN = 30;
inline constexpr int P_BALON_AZAMI = 5;
inline constexpr int BALON_KOSE_PAY = 10;
inline constexpr int BALON_ALT_PAY = 30;
inline constexpr int BALON_ARA = 6;
// Balon yerinde bu kadar durmadan (girişi, sütunun yeniden dizilişi) basılan tık onun değildir:
// eczacı arkadaki düğmeye (kenar çubuğu) basarken altına kayan balonun sorusunu açmasın.
inline constexpr int BALON_ILK_BEKLEME_MS = 400;

// Bir ayarı sınırlar içinde tamsayı olarak okur: sayı sıfıra doğru kesilir, metin yalnızca (işaretli,
// boşluklu) tamsayı yazımıysa sayılır. Okunamazsa varsayilan olduğu gibi (kenetlenmeden) döner.
int ayar_sayi(const nlohmann::ordered_json& ayarlar, const std::string& anahtar, int varsayilan, int alt, int ust);

// Girişin bir adımı: saydamlık ve hedefin kaç piksel altında durduğu.
struct GirisAdimi {
  double saydamlik;
  int kayma;
};
GirisAdimi giris_adimi(int adim);

// O anki temanın balon renkleri: tur boşsa oto'ya göre "yakala" ya da "islem"; bilinmeyen tür
// "islem" renklerini alır. Balon renklerini kurulurken alır; sonraki tema değişimi boyamaz.
BalonRenk balon_renkleri(const std::string& tur, bool oto);

// Balonun pencere sistemi tarafı. Gerçeği Tk penceresi ve X11 (balon_penceresi.cpp), testlerin
// sahtesi kaydeden bir nesne.
class BalonPenceresi {
 public:
  virtual ~BalonPenceresi() = default;
  virtual bool var_mi() = 0;
  // Bekleyen düzen işlendikten sonra istenen boy.
  virtual std::pair<int, int> istenen_boy() = 0;
  // Tk'nin geometri çağrısı ("GxY+X+Y" ya da "+X+Y").
  virtual void geometri(const std::string& tanim) = 0;
  // Pencere sisteminde: sarıcıyı taşır ve en üste koyar, etkinleştirmez.
  virtual void yerlestir(int x, int y) = 0;
  // Sarıcının köke göre sol üstü; okunamazsa boş.
  virtual std::optional<Nokta> konum() = 0;
  // Bileşik yönetici yoksa tutmaz; hata vermez.
  virtual void saydamlik(double a) = 0;
  // Geri sayım çubuğunun boyu (0..1).
  virtual void cubuk(double oran) = 0;
  virtual void yok_et() = 0;
  // İmleç şu anda balonun üstünde mi (henüz işlenmemiş <Enter>'dan bağımsız); okunamazsa false.
  virtual bool imlec_ustunde() { return false; }
};

struct BalonKaydi {
  std::shared_ptr<BalonPenceresi> win;
  std::function<void()> eylem;
  bool oto = false;
  bool is = false;  // bekleyen geri sayım vuruşu var mı
  int sure = P_BALON_SN;
  int kalan_ms = P_BALON_SN * 1000;
  bool ustunde = false;
  std::optional<Nokta> hedef;
  std::string tur;
  std::map<std::string, std::any> ek;  // çağıranların kendi anahtarları ("kimlik" ...)
};

// Balonu çizenin bildikleri ve tıklamaların geri dönüşü.
struct BalonCizimi {
  std::string baslik, alt_yazi, vurgu;
  BalonRenk renk;
  std::function<void(bool kapat_isareti)> tiklandi;
  std::function<void(bool)> ustunde;
};

// Medula'nın okuyucusunun bildiği pencereler: sayfanın son bulunduğu gömülü tarayıcı ve son taramada
// yanında bulunanlar. Okuyucu gelene dek boş.
struct MedulaPencereleri {
  platform::PencereNo hwnd = 0;
  std::vector<platform::PencereNo> adaylar;
};

struct BalonOrtami {
  tk::Zamanlama& zamanlama;
  std::function<nlohmann::ordered_json()> ayarlar;
  std::function<std::shared_ptr<BalonPenceresi>(const BalonCizimi&)> pencere_yap;
  // Boşsa Medula hiç görülmemiş sayılır.
  std::function<MedulaPencereleri()> medula;
  // Ana ekran alanı okunamazsa bütün ekran.
  std::function<Alan()> ekran;
};

// Pencerenin dayanak alanı: pencere ve istemci kökü görünür (kök simge durumunda değil), pencere en
// az 200 x 120, merkezinin monitörünün çalışma alanına kırpılmış. Olmazsa boş; hiç fırlatmaz.
std::optional<Alan> pencere_alani(platform::Masaustu& m, platform::PencereNo no);

class Balonlar {
 public:
  explicit Balonlar(BalonOrtami ortam) : o_(std::move(ortam)) {}
  ~Balonlar();

  std::shared_ptr<BalonKaydi> goster(const std::string& baslik, const std::string& alt_yazi = {},
                                     std::function<void()> eylem = {}, bool oto = false,
                                     const std::string& vurgu = {}, const std::string& tur = {});
  const std::vector<std::shared_ptr<BalonKaydi>>& liste() const { return liste_; }

  // Sütunu baştan dizer (yakalama izleyicisi her vuruşta çağırır).
  void diz();
  void kose_diz(const std::vector<std::shared_ptr<BalonKaydi>>& liste);
  Alan kaynak_alani();
  void yerlestir(BalonKaydi& k, int x, int y, bool denetle);

  void kaydir_gir(const std::shared_ptr<BalonKaydi>& k, int adim = 0);
  void geri_say(const std::shared_ptr<BalonKaydi>& k);
  void kapat(const std::shared_ptr<BalonKaydi>& k);
  void oto_balon_kapat() { kapat(oto_balon); }
  void sustur(const std::shared_ptr<BalonKaydi>& k);
  void calistir(const std::shared_ptr<BalonKaydi>& k);

  std::shared_ptr<BalonKaydi> oto_balon;
  std::optional<std::string> oto_gosterilen, oto_islenen;

 private:
  BalonOrtami o_;
  std::vector<std::shared_ptr<BalonKaydi>> liste_;
  platform::PencereNo medula_kok_ = 0;
  std::optional<Alan> medula_son_alan_;
  std::optional<std::pair<std::string, Alan>> yer_iz_;
  core::Canli<Balonlar> canli_{this};
};

// Tk ve X11 üzerindeki gerçek balon penceresi; masaüstü yoksa yerleştirme Tk'nin kendi çağrısıdır.
// logo: imzanın yanındaki küçük görüntü; yoksa imza yalnız ortalanır.
// Tık yalnızca balonun içinde basılıp içinde bırakılınca sayılır, basış da balon BALON_ILK_BEKLEME_MS
// yerinde durduktan sonraysa.
std::shared_ptr<BalonPenceresi> tk_balon_penceresi(tk::Yorumlayici& y, const BalonCizimi& c,
                                                    const std::optional<tk::Foto>& logo = std::nullopt);
// Üst penceresi verilen gerçek balon şimdi bir tıkı alır mı (yerinde yeterince durdu); testler bunu bekler.
bool balon_tik_alir(tk::Yorumlayici& y, const std::string& balon);

}  // namespace morvadelin::ui
