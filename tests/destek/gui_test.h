#pragma once
// Gerçek Tk üzerindeki testlerin tek tabanı. Her test kendi Xvfb'sinde, kendi yorumlayıcısı,
// geçici klasörü (yollar ve günlük ona), sahte masaüstü ve açık temayla başlar. Süreç çapındaki
// hizmetler GuiOrtam ile kurulur ve test bitince ters sırayla geri alınır; hiçbir test dosyası
// bunları elle kurup sökmez. İleti kutuları sahte ileti hizmetinden geçer: hiç açılmazlar.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ayar.h"
#include "destek/bellek_depo.h"
#include "destek/gecici.h"
#include "destek/ortam.h"
#include "destek/sahte_hizmetler.h"
#include "destek/tk_taban.h"
#include "destek/uctan_uca.h"
#include "platform/sahte.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/cizim_kopru.h"
#include "ui/ikon.h"
#include "ui/sayfa.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::test {

// İmleci öğenin ortasına götürür ve gerçek bir sol tık gönderir (XTest): invoke'un atladığı tutma
// (grab) ve pencere sırası da sınanır. Ekranda XTest yoksa ya da imleç öğenin üstüne gelmezse false.
// Öğe bir sorunun içindeyse önce sorunun ilk beklemesi geçer.
bool gercek_tikla(tk::Yorumlayici& y, const std::string& w);
// Aynısı beklemeden: sorunun ilk beklemesindeki tıkı sınayanlar için.
bool gercek_tikla_hemen(tk::Yorumlayici& y, const std::string& w);
// Gerçek bir tuş basıp bırakır (XTest; keysym adı: "Down", "Escape", "Return"): tuş sunucudan
// kullanıcınınki gibi X odağındaki pencereye gelir; odak kimsede değilse hiçbir öğeye ulaşmaz.
// Ekranda XTest yoksa ya da ad tanınmazsa false.
bool gercek_tus(const std::string& keysym);
// Gerçek Alt+Tab (XTest): Alt basılıyken Tab; Alt, pencere yöneticisinin geçiş listesi (çerçevesiz
// bir pencere) ekrana gelince bırakılır. Yönetici klavyeyi tutmadan bırakılan Alt ona hiç ulaşmaz,
// geçiş bitmezdi. Liste görünmezse (yönetici yok) yine bırakır ve false verir.
bool gercek_alt_tab();
// Barkod okuyucu gibi: ASCII harf, rakam ve ":" art arda gerçek tuşlarla yazar (büyük harf ve ":" Shift ile).
bool gercek_yaz(std::string_view ascii);
// Barkod okuyucunun okutması: kodun harfleri ve Enter tek yığında, okuyucunun tuşları gibi art arda
// (ayrı gercek_yaz ve gercek_tus("Return") arasına yükte sınamanın kendi gecikmesi girer; o Enter
// okutmanın değil elle basılmış bir Enter'dır).
bool gercek_okut(std::string_view kod);
// Programın tekdüze saati (core::sabit_simdi) sınamanın elinde: tut() o anda durdurur, ilerlet()
// ileri alır, birak() gerçeğe döndürür. Sorunun ilk beklemesi gibi kısa süreler yükte de tutarlı
// sınansın (geç işlenen tuş ya da tık da beklemenin içine düşer). core::saat_degistir'e verilir.
struct TutulanSaat {
  std::atomic<long long> tutulan{-1};  // ns; -1: gerçek saat
  void tut() { tutulan = std::chrono::steady_clock::now().time_since_epoch().count(); }
  void ilerlet(std::chrono::milliseconds ms) { tutulan += std::chrono::nanoseconds(ms).count(); }
  void birak() { tutulan = -1; }
  std::chrono::steady_clock::time_point simdi() const {
    const long long t = tutulan;
    return t < 0 ? std::chrono::steady_clock::now()
                 : std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(t));
  }
};

// X sunucusunun klavye odağı (XGetInputFocus) üst pencerenin kendisinde ya da içinde mi. Tk'nin
// "focus"u sunucudan önce değişir: pencere yöneticisi odağı henüz vermediyse gerçek tuş başka yere gider.
bool x_odagi_icinde(tk::Yorumlayici& y, const std::string& ust_pencere);
// Aynısı bir X penceresi için (pencere yöneticisinin listesindeki pencere numarası).
bool x_odagi_icinde(unsigned long pencere);

// Tuvale çizilen listeler (pencere değil öğe): yazıyla öğe bulmak, görünürlük ve tık.
// -text'i tam olarak yazi olan ilk yazı öğesinin kimliği (çizim sırasıyla); yoksa "".
std::string tuval_yazisi(tk::Yorumlayici& y, const std::string& tuval, std::string_view yazi);
// -text'i koşula uyan bütün yazı öğelerinin kimlikleri, çizim sırasıyla.
std::vector<std::string> tuval_yazilari(tk::Yorumlayici& y, const std::string& tuval,
                                        const std::function<bool(const std::string&)>& kosul);
// Kullanıcı öğeyi görüyor mu: tuval eşlenmiş, öğenin kutusu tuvalin görünen alanının, tuval de
// üst penceresinin ve ekranın içinde.
bool tuvalde_gorunur(tk::Yorumlayici& y, const std::string& tuval, const std::string& oge);
// Öğenin ortasına sol tık (basılıp bırakılır; cift ise iki kez). Öğe görünmüyorsa tıklamaz, false.
bool tuvalde_tikla(tk::Yorumlayici& y, const std::string& tuval, const std::string& oge, bool cift = false);
// Öğenin ortasına gerçek sol tık (XTest; imleç oraya götürülür). Öğe görünmüyorsa ya da XTest yoksa false.
bool tuvalde_gercek_tikla(tk::Yorumlayici& y, const std::string& tuval, const std::string& oge);
// Bağlantıdaki %XX kaçışlarını çözer (sahte xdg-open'a giden sohbet iletisini okumak için).
std::string yuzde_coz(const std::string& s);
// Masaüstünde başlığı verilen yabancı pencere görünene dek (en çok sure_ms) bekler; yoksa 0.
platform::PencereNo yabanci_pencere(tk::Yorumlayici& y, platform::Masaustu& m, const std::string& baslik,
                                    int sure_ms = 20000);
// İmleci yabancı pencerenin sol üst köşesinden (dx, dy) uzağa götürür (tık yakalaması imlecin
// altındaki pencereye bakar).
void imleci_koy(platform::Masaustu& m, platform::PencereNo w, int dx, int dy);
// Yabancı pencereye _NET_WM_PING gönderir ve yanıtını bekler: yanıt gelince o program kendisine
// bundan önce gelen bütün olayları (bir tıkı, tıkın aldığı ve bıraktığı imleç tutmasını) işlemiştir.
bool yanit_verdi(platform::PencereNo w, int sure_ms = 20000);
// Düşen sınamanın iletisi için X'in durumu: klavyenin penceresi, imlecin altındaki üst pencere ve
// Tk'nin odak, tutma bilgisi.
std::string x_durumu(tk::Yorumlayici& y);
// Kökten başlayarak pencere ağacındaki bütün pencereler (kök dahil).
int pencere_sayisi(tk::Yorumlayici& y, const std::string& kok = ".");
// Programın ileti kutularının kökleri (ağaç sırasıyla: kutunun üstünde açılan ondan sonra);
// acik_ileti_kutusu: ekranda olan sonuncusu (en son açılan), yoksa boş.
std::vector<std::string> ileti_kutulari(tk::Yorumlayici& y, const std::string& kok = ".");
std::string acik_ileti_kutusu(tk::Yorumlayici& y);

// Kabuğu olmayan testlerin sayfa diyalog penceresi (kabuk kendi kuralıyla seçer): ana ekran kurulu,
// görünür ve odak onda (ya da bir kart açık) ise kart; değilse kökün altında ayrı pencere.
std::shared_ptr<ui::Pencere> ic_pencere_sec(tk::Yorumlayici& y, ui::Uygulama* uyg);
// Açılış ekranları: ana ekran kurulmadan önce her zaman kökte kart; sonra ic_pencere_sec.
std::shared_ptr<ui::Pencere> acilis_penceresi_sec(tk::Yorumlayici& y, ui::Uygulama* uyg);

// Ortam'a pencere takımının süreç çapındaki hizmetleri eklenir.
class GuiOrtam : public Ortam {
 public:
  GuiOrtam& masaustu(std::shared_ptr<platform::Masaustu> m);
  GuiOrtam& ayar_okuyucu(std::function<core::Sozluk()> okuyucu);
  GuiOrtam& ana_pencere(ui::Uygulama* uyg);  // geri alınınca önceki ana pencere
  GuiOrtam& tema(std::string_view ad);       // geri alınınca açık tema
  GuiOrtam& yumusak_gorsel(ui::YumusakGorselFn fn);
  GuiOrtam& tema_bagla(tk::Yorumlayici* y);  // yazı aileleri bu yorumlayıcıdan
};

// Pencere denetiminin bir satırı: adı ve pencereyi açan işlev. İşlev pencereyi (ayrı pencere ya da
// kart) açar ve kökünün yolunu verir; boş yol: pencere açılamadı. Ayrı pencere ya da kart (kökün
// çocuğu) denetimden sonra kapatılır; ana pencerenin bir sayfası yerinde kalır.
struct PencereAcici {
  std::string ad;
  std::function<std::string()> ac;
  // Kendi döngüsünde bekleyen kipli pencere (Tk'nin ileti kutusu): ac kutu kapanana dek dönmez.
  // Verilirse denetim kutu açıkken yapılır: kipli_kok açılmış kutunun kökünü verir (yoksa boş),
  // denetimden sonra kutu kapatılır ve ac döner.
  std::function<std::string()> kipli_kok = {};
  // Ayrı pencere ana pencerenin ortasında açılır (çalışma alanının elverdiği kadar); düğmesinin
  // yanında açılan pencere (ör. bir özet) bunu false verir.
  bool ortada = true;
  // Pencerede bütünüyle okunması gereken hasta adları, listenin kestiği hâliyle (ad_okunmayanlar).
  std::vector<std::string> adlar = {};
};

// Pencere denetiminin bir ekranı: ana pencerenin boyu ve tema. Tablo üç boyda (1088x646, 1366x768,
// 1920x1080) ve iki temada sınanır; her ekran ayrı bir sınama olabilir (yüklü makinede altısı bir
// arada testin süresini aşıyordu).
struct PencereEkrani {
  int w, h;
  std::string tema;
};
const std::vector<PencereEkrani>& pencere_ekranlari();
inline void PrintTo(const PencereEkrani& e, std::ostream* os) { *os << e.w << "x" << e.h << " " << e.tema; }

// Bölüm sayfası testlerinin ana penceresi: öndeki sayfa testin dediğidir, gösterilmek istenen
// sayfalar kaydedilir.
struct DenemeUygulama : ui::Uygulama {
  using Uygulama::Uygulama;
  std::optional<std::string> simdi;  // öndeki sayfa
  std::vector<std::string> gosterilen;
  std::optional<std::string> ae_sayfa_simdi() const override { return simdi; }
  void ae_goster(const std::string& anahtar) override { gosterilen.push_back(anahtar); }
};

class GuiTest : public TkTaban {
 protected:
  void SetUp() override;
  // Alt sınıf kendi nesnelerini (yorumlayıcıya bağlı olanları önce) bıraktıktan sonra çağırır.
  void TearDown() override;
  // Yolların program klasörü (kaynaklar, ikonlar); varsayılan geçici klasör.
  virtual std::filesystem::path program_klasoru() const { return klasor->yol(); }

  // Ana pencerenin açılışta kurduğu gibi: tema, düğme varsayılanları ve ttk biçemleri (TearDown
  // açık temaya döner).
  void tema_kur(std::string_view ad);

  // Programın sürümü (9.9.9) ve göçleri uygulanmış veritabanı, yolların veritabanı yerinde.
  void veritabani_kur();
  // Paylaşılan ayar tablosu olarak depo bağlanır, veritabanı dosyası oluşturulur.
  void depo_kur();

  // Bekleyen her zamanlayıcı süresini beklemeden çalışır; çalışırken kurulanlar sonraki kuşakta,
  // en çok kusak kuşak. "Sonra kendiliğinden olacak bir şey yok" sınaması saat beklemez: zincirin
  // her halkası (ör. birer birer kurulan sayfalar) öne alınır. Tekrarlayanlar kusak kez çalışır.
  void zamanlayicilari_one_al(int kusak = 10);
  // "Bundan sonra başka bir şey olmaz" denetiminden önce: süreçteki arka işler biter, geri
  // gönderdikleri ve bekleyen zamanlayıcılar süresini beklemeden çalışır. Sabit bir süre beklemez:
  // yükte geç kalan iş de denetimden önce biter.
  void ardi_bitsin();

  // Ağaçta koşula uyan ilk öğenin yolu (önce derinlik); yoksa boş.
  std::string bul(const std::function<bool(const std::string&)>& kosul, const std::string& kok = ".");
  // Ağaçta koşula uyan bütün öğeler (önce derinlik).
  std::vector<std::string> hepsini_bul(const std::function<bool(const std::string&)>& kosul,
                                       const std::string& kok = ".");
  // Kökün altındaki bütün öğeler (kök hariç, önce derinlik).
  std::vector<std::string> agac(const std::string& kok = ".") {
    return hepsini_bul([](const std::string&) { return true; }, kok);
  }
  // Sınıfı ve -text'i tutan ilk öğe; yoksa boş.
  std::string bul(std::string_view sinif, std::string_view yazi, const std::string& kok = ".");
  // Sınıfı ve -text'i tutan ilk öğe, genişlik öncelikli, kök de dahil (en üstteki eşi: bir
  // pencerenin kendi düğmesi içindeki kartınkinden önce); tutucu olarak, yoksa geçersiz tutucu.
  tk::Widget oge(std::string_view sinif, std::string_view yazi, const std::string& kok = ".");
  tk::Widget oge(std::string_view sinif, std::string_view yazi, const tk::Widget& kok) {
    return oge(sinif, yazi, kok.yol());
  }
  // Sınıfın bütün öğelerinin -text'leri ağaç sırasıyla: genişlik öncelikli (önce pencerenin kendi
  // satırları) ya da derinlik öncelikli (her kutu içindekilerle birlikte, kök hariç).
  enum class Sira { genislik, derinlik };
  std::vector<std::string> yazilar(const std::string& sinif, const std::string& kok = ".",
                                   Sira sira = Sira::genislik);
  // Kartın kullanıcıya gösterdiği yazılar: etiketlerin -text'i ve tuvallere çizilmiş yazı öğeleri
  // (tuvalin içinde çizim sırasıyla), kök de dahil önce derinlik. Kart pencereler de tek tuval de olabilir.
  std::vector<std::string> kart_yazilari(const std::string& kok);
  // Kartta yazısı verilen ilk yazının rengi (etiketin -fg'si, tuvaldeki yazı öğesinin -fill'i); yoksa boş.
  std::string yazi_rengi(const std::string& kok, const std::string& yazi);
  // Başlığı verilen üst pencere (kökün çocuğu); yoksa "".
  std::string baslikli_pencere(const std::string& baslik);
  // Pencerenin (yol'un üst penceresinin) görüntüsü test çıktı klasörüne "ad.png" (göz için);
  // cerceveyle: pencere yöneticisinin çerçevesi de (yönetici önce çizsin diye kısa süre beklenir).
  void goruntu(const std::string& ad, const std::string& yol = ".", bool cerceveyle = false);
  // Bütün ekranın görüntüsü (menüler, balonlar ayrı pencerelerdir) test çıktı klasörüne "ad.png".
  void ekran_goruntusu(const std::string& ad) {
    y->guncelle();
    morvadelin::test::ekran_goruntusu(ad);
  }
  // Sınamanın klasörü (veritabanı, ayarlar, günlük onun içinde): öntanımlı olarak rastgele adlı.
  virtual std::unique_ptr<GeciciKlasor> gecici_klasor_ac() { return std::make_unique<GeciciKlasor>(); }
  // pencereleri_sina'nın açık penceredeki görüntüsü (ad dosyanın adıdır); görünüm karşılaştırması
  // başka yere ve başka biçimde alır.
  virtual void pencere_goruntusu(const std::string& ad) { ekran_goruntusu(ad); }
  std::string dugme(std::string_view yazi, const std::string& kok = ".") { return bul("Button", yazi, kok); }
  std::string sinif(const std::string& w);
  std::string secenek(const std::string& w, const char* s);

  void odakla(const std::string& w);
  // Öğe eşlenip X odağını alana dek odak verir: pencere yöneticisi odağı başka pencereye verebilir.
  bool odak_alana_dek(const tk::Widget& w);
  // Odak testlerinin listesi: ust'ü dolduran üç satırlı liste; her ↓ asagi'yı bir artırır.
  tk::Widget asagi_sayan_liste(const tk::Widget& ust, int& asagi);
  // w bir sorunun (ileti kutusu, onay kartı, hatırlatma) içindeyse sorunun ilk beklemesi geçene dek
  // bekler: o sürede tuş ve basış yanıt sayılmaz. Soru yoksa hemen true.
  bool soru_yanit_alsin(const std::string& w);
  // Tuş olayları odaktaki pencereye gider: önce odak verilir; sorunun ilk beklemesi geçer.
  void tus(const std::string& w, std::string_view dizi);
  // Öğe görünür olana dek bekler (eşlenmemiş pencereye üretilen olay bağlara ulaşmaz), sonra basar:
  // düğmeler invoke ile, öteki öğeler (tuval, etiket) sol tuşun basılıp bırakılmasıyla (5, 5).
  void tikla(const std::string& w);
  void tikla(const tk::Widget& w) { tikla(w.yol()); }
  // İmlecin yerinde gerçek sol tık (XTest) ve Tk'ye varışı: bırakış Tk'nin fare süzgecine gelene dek
  // beklenir (o an eklenen süzgeç en önce sorulur, olayı geçirir); tıkın bastığı düğmenin işi aynı
  // olayda çalışmıştır. Tık gitmediyse ya da varmadıysa false.
  bool gercek_tik_varsin();
  // Şimdiye dek gönderilen gerçek tuş ve tıklar Tk'ye vardı mı: ardından gerçek bir Shift gönderilir,
  // Tk'nin tuş süzgecine (o an eklenen işleyici en önce sorulur, Shift'i yutar) gelene dek beklenir.
  // Sunucu girdiyi sırayla verir: Shift vardıysa öncekiler de işlendi. Varmadıysa false.
  bool girdi_varsin();
  void yaz(const std::string& giris, std::string_view metin);
  void yaz(const tk::Widget& giris, std::string_view metin) { yaz(giris.yol(), metin); }

  // Pencerenin (ayrı pencere ya da kart) kullanıcının dokunduğu öğeleri (düğme, giriş, işaret ve
  // seçim kutusu, liste): yerleştirilmiş her biri görünür, düğmelerin yazısı kırpılmamış (istediği
  // boyu almış) ve her biri bütünüyle üstlerinin, penceresinin ve
  // ekranın (sahte masaüstünün birincil monitörü) içinde mi. Kayan gövdedeki öğe gövdenin içeriğinde
  // sayılır; içerik tuvalden uzunsa çubuk görünmeli. Görünen etiketin yazısı kırpılmamış, "…" ile
  // kısalmamış ve etiket de üstlerinin ve ekranın içinde; tuvale çizilen yazı tuvalin görünen
  // genişliğinde olmalı. Sorunlar "öğe (yazı): neden"; yoksa boş.
  // Sınamanın verisindeki uzun adların listenin kendi kesimiyle "…" ile kısalması (kesilebilen_adlar)
  // kısalma sayılmaz.
  std::vector<std::string> ulasilamayanlar(const std::string& pencere);
  // Pencerenin listeleri (tablo ve liste kutusu) en az üç satırlık boydadır (içleri boş da olsa):
  // sayaç ekranında ezilen liste tek satır ya da yalnızca başlığını gösteriyordu. Sorunlar; yoksa boş.
  std::vector<std::string> kisa_listeler(const std::string& pencere);
  // Adların (listenin kestiği hâliyle verilir) kök altında bütünüyle okunduğu bir yer var mı: gösterilen
  // yazıdan ölçülür (öğenin boyundan değil). Klasik etiket ve düğmede yazı tipiyle ölçülen satır iç
  // genişliğe sığar (sola yaslı satırda adın sonuna dek), sarılan yazının yerleşimi öğenin içinde;
  // tuval yazısı tuvalin görünen alanında; tablo hücresi sütun genişliğinde; hepsi üstlerinin ve
  // ekranın içinde. Okunmayan adlar (nerede kesildikleriyle); yoksa boş.
  std::vector<std::string> ad_okunmayanlar(const std::string& kok, const std::vector<std::string>& adlar);
  // Tablodaki her pencereyi verilen ekranlarda (varsayılan: pencere_ekranlari'nın hepsi) açar,
  // ulasilamayanlar'ı, kisa_listeler'i ve satırın adlarını (ad_okunmayanlar) sınar, görüntüsünü
  // alır (goruntu_oneki doluysa 1366'da; adlı satırda her boyda) ve kapatır. hazirla her
  // ekranda pencereler açılmadan önce çağrılır (ana pencereyi o boya ve temaya kurar); orada düşen
  // sınama o ekranı bırakır.
  void pencereleri_sina(const std::vector<PencereAcici>& tablo,
                        const std::function<void(const std::string& tema, int w, int h)>& hazirla,
                        const std::string& goruntu_oneki = {},
                        const std::vector<PencereEkrani>& ekranlar = pencere_ekranlari());

  // Bölüm sayfasının ortamı: kök pencere boy'da, ANA_PENCERE olarak uyg (öndeki sayfa simdi),
  // ikon önbelleği ve sahte sayfa hizmetinin verdiği üst çubuk. Yeniden kurulabilir; TearDown söker.
  void sayfa_ortami_kur(std::optional<std::string> simdi, const std::string& boy = "1200x760+0+0");
  // Ortamı söker: ana pencere kaydı, üst çubuk, ikonlar ve uygulama nesnesi (kurulmamışsa bir şey yapmaz).
  void sayfa_ortami_sok();
  // Kökü dolduran bölüm sayfası (sayfanın kendisi bunun içine kurulur).
  std::shared_ptr<ui::Sayfa> sayfa_kabugu(const std::string& anahtar, const std::string& baslik);

  // Arka plan işlerinin sıralı sahtesi: başlatıcı işleri sıraya koyar; isleri_bitir onları bu iş
  // parçacığında sırayla, sonra sahte zamanlayıcıya gönderilenleri çalıştırır ve ekranı günceller.
  std::function<void(std::function<void()>)> sirali_baslatici() {
    return [this](std::function<void()> fn) { sirali_isler.push_back(std::move(fn)); };
  }
  void isleri_bitir();
  // Sahte zamanlayıcıda ms süreyle kurulmuş ilk işi (süresini beklemeden) çalıştırır ve ekranı
  // günceller; öyle bir iş yoksa false.
  bool zamanlayici_calistir(int ms);

  // Bir sonraki ileti kutusunun yanıtı; gösterilecek olanlar kutular()'a kaydedilir.
  void sonraki_cevap(std::string cevap) { sahte.iletiler.cevaplar.push_back(std::move(cevap)); }
  const std::vector<ui::IletiKutusu>& kutular() const { return sahte.iletiler.kutular; }

  GuiOrtam& ortam() { return *ortam_; }

  // Sınamanın verisindeki, listelerin kesimine ulaşan uzun hasta adları (bütün hâlleriyle).
  std::vector<std::string> kesilebilen_adlar;

  std::unique_ptr<GeciciKlasor> klasor;
  // 1600x1000, çalışma alanı 1600x960; testler monitörleri değiştirebilir.
  std::shared_ptr<platform::SahteMasaustu> masaustu;
  SahteHizmetler sahte;
  std::shared_ptr<BellekAyarDeposu> depo = std::make_shared<BellekAyarDeposu>();
  std::deque<std::function<void()>> sirali_isler;
  // sayfa_ortami_kur'un kurdukları.
  std::unique_ptr<DenemeUygulama> uyg;
  std::unique_ptr<ui::IkonOnbellegi> ikonlar;
  std::unique_ptr<ui::UstCubukUygulamasi> cubuk;

 private:
  std::unique_ptr<GuiOrtam> ortam_ = std::make_unique<GuiOrtam>();
};

// Pencere yöneticisi (openbox) gerektiren pencere testleri: pencere takımı sahte masaüstü yerine
// gerçek X masaüstünü görür (etkinleştirme, yığın, odak yöneticiden gelir). TearDown geri alır.
class GercekMasaustuTesti : public GuiTest {
 protected:
  bool pencere_yoneticisi_gerekli() const override { return true; }
  void SetUp() override;
  void TearDown() override;
  // Tk üst penceresinin X numarası (yöneticinin gördüğü sarıcı).
  platform::PencereNo no(const std::string& w);

  std::shared_ptr<platform::Masaustu> x11;
};

}  // namespace morvadelin::test
