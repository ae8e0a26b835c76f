#pragma once
// Ana pencere kabuğu: kök pencereyi bir kez ana pencere yapar (yer, perde, büyütme, kapatma kutusu
// küçültür, Escape, tekerlek, konum kaydı), sol menüyü ve sayfa gövdesini (iskelet) kurar, sayfaları
// yönetir, pencere içi kartları ve açılış ekranlarını barındırır, rozetleri sayar ve başka
// terminallerin değişikliklerini izler. Uygulama nesnesi bir tane tutar, hizmetlerini verir ve
// ui::ana_pencere_kur ile pencere takımına tanıtır. Kişiye bağlı soruları oturum hizmetine sorar.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/canli.h"
#include "shell/capraz_yenileme.h"
#include "shell/hizli_dugmeler.h"
#include "tk/foto.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/ikon.h"
#include "core/ayar.h"
#include "ui/ekran.h"
#include "ui/menu_sayilari.h"
#include "ui/pencere.h"
#include "ui/sayfa.h"
#include "ui/ust_cubuk.h"
#include "ui/uygulama.h"

namespace morvadelin::shell {

class Rozet;
class AnaPencereUstCubugu;

using KurucuIstegi = ui::KurucuIstegi;

// Kabuğun düğmelerinin açtığı, başka bölümlerin işleri. Bölüm kendi işini uygulama nesnesinde bir
// satırla bağlar (eylem_bagla); bağlanana dek düğme hiçbir şey yapmaz.
enum class KabukEylemi {
  AskiyaAl,   // hızlı düğme: reçeteyi elle askıya al
  SiparisAl,  // hızlı düğme: sipariş alma penceresi
  HizliNot,   // hızlı düğme: yeni not
  BizeYazin,  // menü aracı: iletişim sayfası
  AyarOzeti,  // sayfa üst çubuğunun ⓘ düğmesi: ayarların özeti (düğme ust_cubuk().ozet_btn)
};

// Sayfanın yönetici kaydı.
struct SayfaBilgisi {
  std::shared_ptr<ui::Sayfa> sayfa;
  ui::BolumSayfasi* bolum = nullptr;  // kuran bölüm; yalnızca ae_sayfa ile kurulmuşsa boş
  Damga damga;                        // kuruluştaki ya da son veri yüklemesindeki damga
  bool eskimis = false;               // aynı anahtarın yenisi kuruldu, yok edilmeyi bekliyor
};

// Menü öğesinin parçaları: satır, imlece tepki veren parçalar (satır ve tuval) ve şeridin, ikonun ve
// yazının çizildiği tuval (etiket; öğenin tıklanan yüzü).
struct MenuOgesi {
  tk::Widget satir;
  std::vector<tk::Widget> parcalar;
  tk::Widget etiket;
  std::function<void()> komut;  // boş: ana sayfa
  // Son boyanan renkler (zemin, şerit, yazı): her sayfa geçişi bütün menüyü boyar, renkleri değişen
  // bir iki öğedir; aynı renkler yeniden yazılmaz.
  std::string boya;
};

// Ana pencerenin boyları (0.85 ölçekli): tercih edilen 1088 x 646, en küçük 765 x 476.
int tercih_genislik();
int tercih_yukseklik();
int en_kucuk_genislik();
int en_kucuk_yukseklik();

// Kayıtlı konumun monitör seçmek için noktası: "ana_ekran_x/y", biri eksikse "widget_x/y", +10 px.
// Çiftin biri eksik ya da sayı değilse boş.
std::optional<ui::Nokta> kayitli_nokta(const core::Sozluk& ayar);
// Çalışma alanında yatayda ortalı, üst boşluğu serbest yüksekliğin üçte biri olan geometri metni.
std::optional<std::string> yerlesim_geometrisi(const std::optional<ui::Alan>& alan);

class AnaPencere : public ui::Uygulama {
 public:
  static constexpr int AE_TAZE_SN = 15;
  static constexpr int AE_OTO_SN = 15;
  static constexpr int AE_LOGO_PX = 72;
  static constexpr int ROZET_TAZE_SN = 30;
  // Sol menünün iki temada aynı kalan renkleri.
  static constexpr const char* AE_MENU_BG = "#0E1A2C";
  static constexpr const char* AE_MENU_UST = "#16253D";
  static constexpr const char* AE_MENU_SECILI = "#1D304D";
  static constexpr const char* AE_MENU_KENAR = "#2A3B55";
  static constexpr const char* AE_MENU_YAZI = "#F8FAFC";
  static constexpr const char* ROZET_RENK = "#F59E0B";
  static constexpr const char* ROZET_YAZI = "#1B1203";

  AnaPencere(tk::Yorumlayici& y, const ui::Hizmetler& h);
  ~AnaPencere() override;

  const ui::Hizmetler& hizmetler() const { return h_; }
  ui::IletiHizmeti* iletiler() const override { return &h_.iletiler; }
  ui::IkonOnbellegi& ikonlar() { return ikonlar_; }

  // --- öteki bölümlerin bağladıkları ---
  void ana_sayfa_bagla(std::unique_ptr<ui::AnaSayfa> sayfa);
  ui::AnaSayfa* ana_sayfa() const { return ana_sayfa_.get(); }
  void eylem_bagla(KabukEylemi eylem, std::function<void()> fn);
  // Bağlı eylemi çalıştırır; bağlı değilse hiçbir şey.
  void eylem(KabukEylemi e);
  // Bugün bu bilgisayarda yapıldı işaretlenen görevler (rozet sayımı için; görevler bölümünün).
  void gorev_isaretleri_bagla(std::function<std::set<std::int64_t>()> fn);
  // Testler menü sayımını kendileri verir: sonucu ana iş parçacığında teslim eder. Boş: sayım
  // ui::MenuSayaci ile arka planda.
  std::function<void(std::function<void(const ui::MenuSayilari&)>)> menu_sayimi;

  // --- ui::Uygulama ---
  std::optional<tk::Widget> ana_ekran_win() const override { return ana_ekran_win_; }
  void ae_goster(const std::string& anahtar) override;
  void ae_sayfa_kapandi(ui::Sayfa& sayfa) override;
  std::optional<std::string> ae_sayfa_simdi() const override { return sayfa_simdi_; }

  // --- tema, ana ekran ve menü seçimi (sayfaların üst çubuğu da bunları kullanır) ---
  void tema_degistir();
  void ana_ekran_ac();
  // İskelet ve ana sayfa açılış zemininin altında kurulur (görünmez); sonraki ana_ekran_ac onları
  // öne alıp zemini kaldırır. Zemin yoksa ya da iskelet zaten varsa hiçbir şey yapmaz.
  void ana_ekran_hazirla();
  // Hazırlanmış ana ekran girişten sonra kişisini alır: personelin adı yazılır, rozetler sayılır, ana
  // sayfa verisini okur (hazırlanırken hiçbir veri okunmaz). ana_ekran_ac bekleyen varsa onu da yapar.
  void ana_ekran_veriye_basla();
  // Menünün logosu ve ana sayfanın görselleri önbelleğe (pencere kurulmaz).
  void ana_ekran_isit();
  std::optional<std::string> ae_menu_secili() const { return menu_secili_; }
  std::vector<std::string> ae_btn_anahtarlari() const;
  void ae_boya(const std::string& anahtar, bool ust = false);

  // --- ana pencere çerçevesi ---
  AnaPencere& ae_pencere();
  void ae_pencere_ayarla();
  // ae_pencere_ayarla'nın pencere gizliyken görünmeyen kısmı (biçem, başlık, bağlar, yer ve boy);
  // bir kez. Açılış kartı önceden kurulurken ondan önce çalışır: kartın bağları ana pencerenin
  // Escape bağından sonra eklenir.
  void ae_pencere_onayarla();
  bool ae_pencere_hazir() const { return pencere_hazir_; }
  void ae_ortaya_cikar();
  // Perde: bileşik yönetici yoksa false, pencere olduğu gibi kalır.
  static bool pencere_gizle(tk::Yorumlayici& y, const std::string& yol, bool gizli);

  // --- bölümler ---
  // Bölüm sayfası, kayıt sırasıyla (menü sırası). Aynı anahtarın kayıtlısı varsa yerini
  // alır; eskisinin kurduğu sayfa onunla gider.
  void bolum_ekle(std::unique_ptr<ui::BolumSayfasi> bolum);
  // Anahtarın bölümü; kayıtsızsa nullptr.
  ui::BolumSayfasi* bolum(std::string_view anahtar) const;

  // --- sayfalar ---
  // Bölümün çerçevesi: görünen sayfanın arkasında kurulur, kuran dönünce öne gelir. Bölümler bunu
  // çağırmaz; yönetici onları kurarken çağırır.
  std::shared_ptr<ui::Sayfa> ae_sayfa(const std::string& anahtar, const std::string& baslik,
                                      const std::string& bg = {});
  // Yaşayan ve eskimemiş kayıtlı sayfa; yoksa nullptr.
  std::shared_ptr<ui::Sayfa> ae_sayfa_hazir(const std::string& anahtar);
  void sayfa_veri_tazele(const std::string& anahtar, bool zorla = false);
  void ae_arkada_kur(const std::string& anahtar);
  std::optional<std::string> ae_sayfasi(const std::string& yol) const override;
  bool ae_onde_mi();
  // Bir bölümü açar: kuruluysa öne getirir, değilse kurar; "ayarlar" yönetici kapısından geçer.
  void sayfa_ac(const std::string& anahtar, const KurucuIstegi& istek = {});
  // Ayarlar sayfasına her yol buradan: yönetici ya da bu açılış için verilmiş yönetici onayı
  // (onaylandi: çağıran, yönetici kapısının onayladığı işin içinden açıyor).
  void ayarlar_ac(std::optional<std::string> sekme = std::nullopt, bool onaylandi = false);
  // Sayfaların üst çubuğu bununla kurulur (tema, ayarlar kısayolu, yönetici onayı, sürüm).
  ui::UstCubukUygulamasi& ust_cubuk();

  // --- kartlar ve açılış ekranları ---
  std::shared_ptr<ui::Pencere> ic_pencere(std::optional<tk::Widget> ust = std::nullopt);
  std::shared_ptr<ui::Pencere> acilis_penceresi(std::optional<tk::Widget> ust = std::nullopt);
  bool ana_pencere_onde();
  std::optional<tk::Widget> acilis_zemin() const { return acilis_zemin_; }
  // Açılış ekranını bekleyen boşlukta: zemin (logo ve sürüm) gizli pencerede önceden kurulur.
  void acilis_zemini_hazirla();
  // Aynı boşlukta ilk açılış ekranının kartı: ana pencere kurulmadan, zeminin üstünde görünmez
  // (ana ekran varsa boş). acilis_karti_goster, acilis_penceresi'nin ana pencereyle yaptıklarını
  // yapıp kartı yerine koyar.
  std::shared_ptr<ui::Pencere> acilis_karti_hazirla();
  void acilis_karti_goster(ui::Pencere& kart);

  // --- iskelet ---
  tk::Widget ae_iskelet_kur();
  // Yeni iskelet eskisinin altında kurulur; onde (varsa) öndeki sayfayı orada kurar. Yeni iskelet
  // ancak o bitince öne gelir: kullanıcı yarım kurulmuş boş bir çerçeve görmez. Eskisi gizlenir ve
  // sonraki olaylarda parça parça yok edilir.
  void ae_yeniden_kur(const std::function<void()>& onde = {});
  void parca_parca_yik();
  // İskeletin kök penceredeki yeri: bütün pencere.
  void iskelet_yerlestir(const tk::Widget& w);
  std::optional<tk::Widget> ae_kok() const { return ae_kok_; }
  std::optional<tk::Widget> ae_govde() const { return ae_govde_; }

  // --- sol menü ---
  void ae_menu_kur(const tk::Widget& win);
  void menu_calistir(const std::function<void()>& komut) { komut(); }
  void menu_geri();
  // Öndeki sayfada kaydedilmemiş değişiklik varsa bırakılsın mı diye sorar (varsayılan "Hayır");
  // hedef öndeki sayfanın kendisiyse ve yeniden kurulmayacaksa sorulmaz.
  bool degisiklik_birakilsin(const std::string& hedef, bool yeniden_kurulur = false);
  void ae_menu_ogesi(const tk::Widget& m, const std::string& anahtar, const std::string& ikon, const std::string& yazi,
                     std::function<void()> komut, bool kucuk = false);
  void tik(const std::string& anahtar);
  // Kurulan hızlı düğmeler; kişinin hakkı hiçbirine yetmiyorsa boş.
  std::vector<HizliHucre> ae_hizli_dugmeler(const tk::Widget& m);
  void ae_araclar_kur(const tk::Widget& m);
  tk::Widget simge(const tk::Widget& satir, const std::string& metin, std::function<void()> komut,
                   const std::string& ipucu, const std::string& ikon);
  // Logo verilen zemin renginin üstüne basılmış olarak (zemin başına bir kez yapılır).
  std::optional<tk::Foto> ae_logo_gorsel(const std::string& zemin);
  void ae_logo_kur(const tk::Widget& m);
  const std::vector<std::pair<std::string, MenuOgesi>>& ae_btn() const { return ae_btn_; }
  std::optional<tk::Widget> menu_sutunu() const { return menu_sutunu_; }

  // --- rozetler ---
  void ae_gorev_rozet_kur(const std::string& anahtar = "gorev", const std::string& sayi_anahtar = "gorevler",
                          const std::string& renk = {}, const std::string& yazi_renk = {});
  void ae_gorev_rozet_tazele();
  const std::map<std::string, std::shared_ptr<Rozet>>& ae_rozetler() const { return rozetler_; }

  // --- terminaller arası tazeleme ---
  Damga ae_db_damga();
  void ae_oto_yenile();
  // Ana ekran açıkken çalışmış tazeleme vuruşları (tutma yüzünden atlananlar da): "bir sonraki
  // vuruşta da bir şey olmaz" denetimi süre yerine vuruşu bekler.
  std::size_t ae_vurus_sayisi() const { return vurus_sayisi_; }

  // Testler kısaltabilir; program boyunca 15 sn ve 30 sn.
  int oto_yenile_ms = AE_OTO_SN * 1000;
  int rozet_tazele_ms = ROZET_TAZE_SN * 1000;

 private:
  std::size_t vurus_sayisi_ = 0;
  // Açılış ekranlarından önce ana pencere: bir kez kurulur, zemin yerinde, pencere görünür.
  void acilis_penceresine_hazirlan();
  struct Canli;
  // Zamanlayıcı: nesne yok olduysa çalışmaz.
  void sonra(int ms, std::function<void()> fn);
  // Sayfa açılışının arka işleri bitince boş belleği bir kez işletim sistemine geri verir.
  void bellegi_budamaya_kur(int deneme);
  // ana_ekran_hazirla'nın boşluğa bıraktığı kısmı (yazılar, yerleşim, gizli eşleme); bekleyen yoksa boş.
  void ana_ekran_hazirligini_bitir();
  std::string yoneticisiz_ad() const;
  void yerlestir();
  void konum(const tk::Olay& e);
  void konum_yaz();
  tk::Sonuc esc();
  void odak(const tk::Olay& e);
  void kuculdu(const tk::Olay& e);
  void geri_geldi(const tk::Olay& e);
  void one_getir();
  // Öndeki sayfa başkasına yerini bırakırken bölümüne söylenir (veriyi bırakabilsin).
  void geride_birak(const std::string& anahtar);
  void bitir(const std::string& anahtar, std::shared_ptr<ui::Sayfa> yeni, std::shared_ptr<ui::Sayfa> eski,
             bool sessiz);
  void kur(const std::string& anahtar, const KurucuIstegi& istek);
  void menu_tik(const tk::Widget& sutun);
  bool yetki(std::string_view anahtar) const;
  bool yonetici() const;
  tk::Widget acilis_zemini_kur();

  void ana_sayfa_ciz(bool zorla);
  void ana_arama_odakla();

  tk::Yorumlayici& y_;
  const ui::Hizmetler h_;
  ui::IkonOnbellegi ikonlar_;
  std::unique_ptr<ui::AnaSayfa> ana_sayfa_;
  std::map<KabukEylemi, std::function<void()>> eylemler_;
  std::function<std::set<std::int64_t>()> gorev_isaretleri_;
  bool budama_bekliyor_ = false;
  bool hazirlik_sonu_bekliyor_ = false;
  // Ana ekran giriş denetlenirken kuruluyor ya da kuruldu, kişisini bekliyor: veri okunmaz.
  bool veri_ertele_ = false;
  // Menünün personel satırı: kişinin adı hazırlanmış ekrana girişten sonra yazılır.
  std::optional<tk::Widget> personel_etiketi_;
  // Açılışın son kartı (ilk girişte giriş kartı): hazırlanmış ana ekran öne alınınca kapanır.
  std::weak_ptr<ui::Pencere> acilis_karti_;
  core::Canli<AnaPencere> canli_{this};

  // çerçeve
  std::optional<tk::Widget> ana_ekran_win_;
  bool pencere_hazir_ = false;
  bool onayarli_ = false;
  bool gizli_ = false;
  tk::Zamanlayici konum_is_;
  DamgaIzi damga_izi_;

  // sayfalar
  std::map<std::string, SayfaBilgisi> sayfalar_;  // "ana" dışındakiler
  tk::Widget ana_cerceve_;
  std::optional<std::string> sayfa_simdi_;
  std::optional<std::string> kurulan_;
  bool sessiz_ = false;
  std::vector<std::unique_ptr<ui::BolumSayfasi>> bolumler_;
  // Yerini yenisine bırakmış bölümler: eski sayfalarının bekleyen geri çağrıları ölü nesneye dokunmasın.
  std::vector<std::unique_ptr<ui::BolumSayfasi>> birakilan_bolumler_;
  std::vector<std::shared_ptr<ui::Sayfa>> birakilacak_;

  // kartlar
  std::optional<tk::Widget> acilis_zemin_;
  // ana_ekran_hazirla'nın iskeletin üstünde bıraktığı zemin: ana_ekran_ac kaldırır.
  std::optional<tk::Widget> hazir_zemin_;
  // Zeminin altında kurulan iskeletin yazı/renk çiftleri görünmeden çizilir (50 ms'lik bekleyişte):
  // görünürkenki çizim her yeni çift için sunucuyu beklemesin.
  void iskelet_yazilarini_isit(const tk::Widget& iskelet);

  // iskelet ve menü
  std::optional<tk::Widget> ae_kok_;
  // Yerini yenisine bırakmış, gizli, yok edilmeyi bekleyen iskeletler; ana sayfa bir kez kurulmadan geçildi mi.
  std::vector<tk::Widget> yikilacak_;
  bool yikim_suruyor_ = false;
  bool ana_ertele_ = false;
  std::optional<tk::Widget> ae_govde_;
  std::optional<tk::Widget> menu_sutunu_;
  std::string menu_secili_ = "ana";
  int boya_sayac_ = 0;
  std::vector<std::pair<std::string, MenuOgesi>> ae_btn_;
  std::map<std::string, tk::Foto> logo_img_;
  std::map<std::string, std::shared_ptr<Rozet>> rozetler_;
  std::unique_ptr<ui::MenuSayaci> sayaci_;
  std::unique_ptr<AnaPencereUstCubugu> ust_cubuk_;
};

}  // namespace morvadelin::shell
