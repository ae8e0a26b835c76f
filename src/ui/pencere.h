#pragma once
// İletişim penceresi arayüzü ve ikincil pencereler. Bir iletişim kurucusu pencereyi bu arayüzden
// kullanır; karşısında gerçek bir ikincil pencere (IkincilPencere), ana pencere içinde bir kart
// (IcPencere) ya da bir sayfa (Sayfa) olabilir; hangisi olduğunu bilmesi gerekmez.
//
// İkincil pencere yalnızca ikincil_pencere() ile yapılır. Her biri: içindeki her yerde Escape ile
// kapanır (kapanma işleyicisi çağrılmadan), açılışta ve her eşlenişte koyu başlık alır, düzeni
// bitene dek perdeli gösterilir (perde yalnızca bileşik yöneticiyle tutar), verilen her boyut ve
// konum çalışma alanına kenetlenir, kapanınca klavyeyi açıldığı sıradaki öğeye geri verir.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/masaustu.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {

class OkutmaReddi;

class Pencere {
 public:
  virtual ~Pencere() = default;

  // İçeriğin üstü: kurucular öğelerini bunun içine koyar.
  virtual tk::Widget widget() const = 0;
  tk::Yorumlayici& y() const { return widget().y(); }
  std::string yol() const { return widget().yol(); }
  bool var_mi() const;

  // Boyut metni ("GxY", konumlu ya da değil). Boş: geçerli geometriyi sorar.
  virtual std::string geometry(std::optional<std::string_view> tanim = std::nullopt) = 0;
  // Başlık; boş: yalnızca sorar.
  virtual std::string title(std::optional<std::string> metin = std::nullopt) = 0;
  // "WM_DELETE_WINDOW" kapanma işleyicisi.
  virtual void protocol(std::string_view ad, tk::Geri fn) = 0;
  virtual std::string state() = 0;
  virtual void withdraw() = 0;
  virtual void deiconify() = 0;
  virtual void lift() = 0;
  virtual void focus_force() = 0;
  // Kipli tutma. Pencere henüz eşlenmemişse eşlenince tutulur.
  virtual void grab_set() = 0;
  virtual tk::BagId bind(const std::string& dizi, tk::OlayGeri fn, bool ekle = false) = 0;
  virtual void destroy() = 0;

  // Pencere yöneticisi ayarları ("wm resizable", "wm transient" ...). Kart ve sayfa bunları yutar.
  virtual std::string wm(std::string_view alt, const std::vector<tk::Obj>& argumanlar) = 0;
  std::string resizable(bool g, bool y) { return wm("resizable", {tk::Obj(g), tk::Obj(y)}); }
  std::string transient(const tk::Widget& ust) { return wm("transient", {tk::Obj(ust.yol())}); }
  std::string attributes(const std::vector<tk::Obj>& a) { return wm("attributes", a); }
  std::string overrideredirect(bool v) { return wm("overrideredirect", {tk::Obj(v)}); }
  std::string minsize(int w, int h) { return wm("minsize", {tk::Obj(w), tk::Obj(h)}); }

  void update_idletasks() const;
  int winfo_screenwidth() const;
  int winfo_screenheight() const;

  // --- küçük iletişimlerin (giriş, yönetici izni) kullandıkları: kart da ayrı pencere de yanıtlar ---
  // Ana pencerenin içinde bir kart mı.
  virtual bool kart_mi() const { return false; }
  // Açılışta klavyenin gideceği, kartta okutulan kodun düşeceği alan; verilmezse ilk yazı alanı.
  // Ayrı pencerede kurucunun verdiği odak zaten korunur.
  virtual void ilk_alan_ata(const tk::Widget&) {}
  void arka_plan(const std::string& renk);
  // Ayrı pencere ana pencere görünürken ona bağlanır; kartta etkisiz.
  void ana_pencereye_bagla();
  // Kapatma isteği (kapatma kutusu, Escape) gelince fn çalışır; pencere kendiliğinden kapanmaz.
  void kapatma_istegi(tk::Geri fn);
  // Verilen boyda, ana pencerenin çalışma alanında ortalanmış (kart ana pencerenin ortasında).
  void ortala(int genislik, int yukseklik);
  // Modal yapar; Tk reddederse (henüz eşlenmemiş pencere) sessizce geçer.
  void yakala();
  void odakla();
  // Tuş dizisi: kartta ana pencereye bağlanır ve yalnızca en üstteki kartken çalışır.
  void tus_bagla(const std::string& dizi, tk::Geri fn);
  // Enter hiçbir düğmeye tahminle basmaz, yalnız eczacının odağı verdiği düğmeye (Enter'ı bağlamayan,
  // varsayılanı olmayan soru). Ayrı pencere zaten tahmin etmez; kart bunu ister.
  virtual void tahminsiz_enter() {}
  // Kapatma kutusu gibi: kayıtlı kapatma işlevi, yoksa destroy.
  virtual void esc();
  void kapat();

 private:
  tk::Geri kapatma_;
};

// Üst düzey pencerenin pencere yöneticisine görünen X kimliği (Tk'nin sarıcısı); okunamazsa 0.
platform::PencereNo pencere_no(tk::Yorumlayici& y, const std::string& yol);
// Başlığı Tk'ye ve pencere yöneticisine verir. Tk 8.6 _NET_WM_NAME'i kendi iç biçiminden yazar:
// U+FFFF'in üstündeki harfli başlık ("🛒 Sipariş Al") yöneticide boş görünür; UTF-8 olarak yeniden
// yazılır. Hiç fırlatmaz.
void baslik_ver(tk::Yorumlayici& y, const std::string& yol, std::string_view metin);
// Koyu başlık çeşidini verir; hiç fırlatmaz.
void koyu_baslik(tk::Yorumlayici& y, const std::string& yol);
// Perdeler ya da perdeyi kaldırır; başarılıysa true, hiç fırlatmaz.
bool tl_gizle(tk::Yorumlayici& y, platform::PencereNo no, bool gizli);
// Tk'nin kendi geometri çağrısı, metin çalışma alanına kenetlenmiş olarak. tanim boşsa sorgu.
std::string tl_geometry_kenetle(tk::Yorumlayici& y, const std::string& yol,
                                std::optional<std::string_view> tanim = std::nullopt);
// Pencereyi tutmayı dener; eşlenmemişse ilk <Map>'te yeniden dener. Reddedilirse sessiz.
// Tutmayı isteyenler bir yığındır: tutmanın sahibi yok edilince tutma, yaşayan bir önceki sahibe
// döner (kipli bir iletişimin üstünde açılıp kapanan kart ya da pencere altını açıkta bırakmaz).
void tutma_iste(tk::Yorumlayici& y, const std::string& yol);
// Şimdi klavyenin bulunduğu öğe kaydedilir; w (ayrı pencere, balon, açılır kutu) klavye kendi
// içindeyken kapanırsa klavye ona döner (öğe hâlâ varsa). Klavye o sırada başka bir yerdeyse (başka
// bir penceremiz, başka bir program) dokunulmaz. Hiç fırlatmaz.
void odagi_geri_ver(const tk::Widget& w);
// Odak kok'un içindeki hedef'e. Tk eşlenmemiş öğeye verilen odağı öğe görünene dek erteler, o arada
// gelen tuş hiçbir öğeye varmaz; yerlesmeden true ise (klavye bizde, tuş bekliyor) hedef eşlenmemişse
// yerleşim beklenmeden yapılır. Kök ya da hedef bu arada gittiyse odak verilmez.
void odak_ver_yerlesik(tk::Yorumlayici& y, const std::string& kok, const std::string& hedef, bool yerlesmeden);
// Kipli pencerelerin tek yığını (tutma yığını): yeni kutunun ya da pencerenin sahibi. Tutmayı
// tutan yaşayan en üstteki pencerenin üst penceresi; kimse tutmuyorsa ekranda en üstte duran
// penceremiz (kullanıcının az önce tıkladığı hatırlatma); o da yoksa istenen. Hangi sayfa ya da
// pencere isterse istesin kutu en üsttekinin üstünde açılır, altında kalıp ekranı kilitlemez.
std::string kip_ustu(tk::Yorumlayici& y, const std::string& istenen = ".");
// Kullanıcının beklediği pencere (askı diyaloğu, yakalama istemi, güncelleme, yedek)
// öne gelir ve klavyeyi alır. Odak çalmayı önleyen yönetici (başka pencereye az önce tıklanmışsa)
// yalnızca kendi kabul ettiği etkinleştirmeye uyar: o istenir; pencere henüz eşlenmemişse ilk
// eşlenişinde. Kartta ve yöneticisiz ekranda Tk'nin odağı yeter. Hiç fırlatmaz.
void kullaniciya_getir(Pencere& p);

// Kısa bir süre pencerelerimiz önde kalır: süre ilk ayrı penceremizin (ana pencere değil) eşlenmesiyle
// başlar, o pencere 10 sn içinde eşlenmezse koruma biter. Bu sürede en üstteki penceremiz (kendi
// tutması olan kutu da) bütün ekranı tutar: başka programa tık ve tuş gitmez; klavye yine de başka
// programa geçerse en üstteki penceremiz yeniden etkinleşir; sunucu klavyeyi bize verdiği hâlde Tk'nin
// odağı boşsa (Tk tutmayı alırken odak olayını attı) pencerenin son odaklı öğesi klavyeyi alır. Süre
// bitince yalnız bizim aldığımız tutma bırakılır, kutu kendi yerel tutmasına döner. Yakalamadan
// hemen sonra: eczacının sayfaya alışkanlıkla tıkı diyaloğu ve ardından gelen kutuyu gömmesin.
void onde_tut(tk::Yorumlayici& y, int sure_ms);

// Her ikincil pencerenin türü; pencere yapılırken seçilir ve türün bütün kuralı burada uygulanır.
enum class PencereTuru {
  // Eczacının kendi eylemiyle açtığı (kart, diyalog, bir tıktan sonraki soru): sahibine (ust'ün üst
  // penceresine) transient, onun üstünde açılır, klavyeyi alır, kapanınca klavyeyi açıldığı sıradaki
  // öğeye verir. Hemen eşlenir (kurucu onu ekranda bulur); kurucu bitince (ilk zamanlayıcı turunda)
  // kurulmuş boyuyla bir kez yerine konur: kurucu konum vermediyse sahibinin ortasına, ikisinde de
  // yöneticinin çerçevesiyle çalışma alanının içine.
  istenen,
  // O an kimsenin istemediği (günlük hatırlatmalar, görev ve not hatırlatması, benzerlik uyarısı,
  // başka terminalin duyurusu, ipucu): yöneticiye odak istemediğini söyler (WM_HINTS girdi false,
  // _NET_WM_USER_TIME 0), Tk'nin odağını, tutmayı ve varsayılan düğmeyi hiç almaz, -topmost olmaz;
  // ana pencereye bağlıdır (onun altında kalmaz) ama açık diyaloğu örtmez. Eczacı içine tıklayınca
  // klavyeyi alır; o zaman Escape onu kapatır. Enter yalnızca odaktaki düğmeye basar.
  kendiliginden,
};

// Penceremizin (yol'un üst penceresinin) türü; ikincil pencere değilse (ana pencere, kart) istenen.
PencereTuru pencere_turu(tk::Yorumlayici& y, const std::string& yol);
// Kendiliğinden açılmış ve eczacının henüz içine tıklamadığı pencere mi: kipli yığının sahibi,
// önde tutma ve yakalama ona gitmez.
bool dokunulmamis(tk::Yorumlayici& y, const std::string& yol);

class IkincilPencere : public Pencere, public std::enable_shared_from_this<IkincilPencere> {
 public:
  tk::Widget widget() const override { return w_; }
  std::string geometry(std::optional<std::string_view> tanim = std::nullopt) override;
  std::string title(std::optional<std::string> metin = std::nullopt) override;
  void protocol(std::string_view ad, tk::Geri fn) override;
  std::string state() override;
  void withdraw() override;
  void deiconify() override;
  void lift() override;
  void focus_force() override;
  void grab_set() override;
  tk::BagId bind(const std::string& dizi, tk::OlayGeri fn, bool ekle = false) override;
  void destroy() override;
  std::string wm(std::string_view alt, const std::vector<tk::Obj>& argumanlar) override;

  // --- yazı alanı dışındaki odağa okutulan kod reddedilir, Enter varsayılan düğmeye basar ---
  // Enter'ın bastığı düğme. Verilmezse odaktaki düğme; o da değilse Enter hiçbir düğmeye basmaz
  // (hasta mesajlayan, teslim eden, görevi bitiren düğme tahminle basılmasın). Kendiliğinden açılan
  // pencerede varsayılan yoktur. Öğenin, sınıfının ya da pencerenin kendi Enter bağı varsa o çalışır.
  void varsayilan(const tk::Widget& b) { varsayilan_ = b.yol(); }
  // Reddin satırındaki yazı (ileti kutusu kendininkini verir).
  void okutma_yazisi(std::string metin) { ret_yazisi_ = std::move(metin); }
  bool ret_satiri_gorunur() const;
  ~IkincilPencere() override;

  // Yapıldığı sırada perdelendi mi ve henüz gösterilmedi mi.
  bool tl_gizli() const { return tl_gizli_; }
  platform::PencereNo no() const { return no_; }
  PencereTuru tur() const { return tur_; }

 private:
  friend std::shared_ptr<IkincilPencere> ikincil_pencere(const tk::Widget&, PencereTuru, const tk::Secenekler&);
  friend void tl_goster(const std::shared_ptr<IkincilPencere>&);
  IkincilPencere();
  std::optional<bool> tus_geldi(const tk::Yorumlayici::TusOlayi& t);
  void ret_icin_buyu();
  // Kurucu bitince: sahibine bağlanır, yerine konur, klavyeyi alır.
  void kurulunca();
  tk::Widget w_;
  std::unique_ptr<OkutmaReddi> ret_;
  std::string ret_yazisi_;
  std::string varsayilan_;
  platform::PencereNo no_ = 0;  // perde ve başlık bu pencereye (yöneticinin çerçevesi değil)
  bool tl_gizli_ = false;
  PencereTuru tur_ = PencereTuru::istenen;
  std::string sahip_;     // ust'ün üst penceresi: transient olunacak pencere
  bool yerlesti_ = false;  // kurulunca yerleşimi yapıldı
  // Kurucunun geometry ile verdiği boy ve sol üst köşe (yerleşimden önce).
  std::optional<std::pair<long long, long long>> kurucu_boyu_, kurucu_konumu_;
};

// Yeni ikincil pencere (toplevel), ust'ün altında, türü tur; kw Tk'nin toplevel seçenekleri. Nesne
// pencere yaşadıkça yaşar; döneni tutmak gerekmez.
std::shared_ptr<IkincilPencere> ikincil_pencere(const tk::Widget& ust, PencereTuru tur, const tk::Secenekler& kw = {});
// Perdeli pencereyi açar: bekleyen düzen işlenir, 40 ms sonra perde kalkar.
void tl_goster(const std::shared_ptr<IkincilPencere>& win);

}  // namespace morvadelin::ui
