#pragma once
// Askı sayfasının tablosu (AskiTablosu): işçide kurulan modeli (aski_modeli.h) devralır, satırları
// sıralar ve süzer, az satırı treeview'a tam doldurur, çok satırda ui::SanalTablo'ya yalnızca
// görünenleri verir; Tcl nesneleri yalnızca gösterilen satırlar için, bağlayıcıyla kurulur.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/arka_is.h"
#include "core/esikler.h"
#include "core/zaman.h"
#include "hold/aski_dizini.h"
#include "hold/aski_listesi.h"
#include "hold/aski_modeli.h"
#include "hold/kimlikli_satirlar.h"
#include "tk/tcl.h"
#include "tk/widget.h"
#include "ui/sanal_tablo.h"

namespace morvadelin::hold {

// Tablonun Tcl değer listeleri (yalnızca ana iş parçacığında). Az değerli kolonların (yer,
// bekleme, ücret, personel, durum ...) aynı metni tek Tcl nesnesidir; hangileri olduğu kolonun
// tanımındadır (KOLONLAR).
class AskiDegerleri {
 public:
  tk::Obj degerler(const AskiSatiri& s);
  // Ortak nesneler bırakılır (yeni yüklemede eski değerler tekrar etmez).
  void temizle();

 private:
  std::array<std::unordered_map<std::string, tk::Obj, MetinOzeti, std::equal_to<>>, TUM_KOL.size()> ortak_;
};

// Dizinden okunan sekme ("Tümü", "Teslim Edilenler"): satırlar değil, yalnızca sıralı kimlikler.
struct KimlikliOkuma {
  std::string sekme;
  std::shared_ptr<AskiDizini> dizin;
  std::shared_ptr<const Kimlikler> tam;   // sekmenin bütün poşetleri, s sırasıyla
  std::shared_ptr<const Kimlikler> uyan;  // q ve f'ye uyanlar, aynı sırayla; süzgeç kapalıysa yok
  std::string q;
  Suzgec f;
  Siralama s;
  core::Zaman simdi;
  CipSayilari cipler;  // sekmenin bütün poşetlerinin
  // Uyanları q ve f'ninkiler mi (dizinin süzdüğü çipler: gün ve ücret).
  bool ayni_arama(const std::string& sorgu, const Suzgec& g) const { return q == sorgu && f.gun == g.gun && f.ucret == g.ucret; }
};
// Dizinin soruları (işçide): sekmenin sırası (onceki verilirse eşitler onun sırasında; tam verilirse
// sıra yeniden sorulmaz), q ve f'ye uyanlar, istenirse çipler.
KimlikliOkuma kimlikli_oku(std::shared_ptr<AskiDizini> dizin, const std::string& sekme, const Siralama& s,
                           const std::string& q, const Suzgec& f, const core::Zaman& simdi,
                           std::shared_ptr<const Kimlikler> onceki, std::shared_ptr<const Kimlikler> tam, bool cipler);

class AskiTablosu : public std::enable_shared_from_this<AskiTablosu> {
 public:
  struct Baglar {
    std::function<void(const std::string& kolon)> baslik;  // başlık tıklaması
    std::function<void()> secim;                           // seçim değişti: şerit yenilenir
    std::function<void(const tk::Widget& tv)> olaylar;     // çift tık, Delete, sağ tık: her yeni tabloya
  };
  // Tablo ve kaydırma çubukları cerceve'nin içinde.
  static std::shared_ptr<AskiTablosu> kur(const tk::Widget& cerceve, Baglar b);

  const tk::Widget& tv() const { return tv_; }
  const tk::Widget& cubuk() const { return sb_y_; }
  // Bellekteki satırlar (dizinden gösterilen sekmede boş).
  const std::vector<AskiSatiri>& satirlar() const { return tum_; }
  // Sekmenin bütün satırlarının sayısı (dizinden gösterilende de).
  std::size_t satir_sayisi() const { return kimlikli_ ? kimlikli_->okuma.tam->size() : tum_.size(); }
  // Gösterilen (dizinden gösterilende: okunmuş) satır; yoksa nullptr.
  const AskiSatiri* satir(const std::string& iid) const;
  // Son devralınan okumanın özetleri.
  const AskiOzeti& ozet() const { return ozet_; }

  // Görünen kolonlar; tablonun doldurduğu genişlik yenilerine temel genişlikleri oranında dağılır.
  void kolonlar(const std::vector<std::string_view>& gorunen);
  void basliklar(const Siralama& s);

  // Yeni okuma: satırlar devralınır (s'den başka sıralanmışsa yeniden sıralanır), tablo boşalır;
  // önceki satırların belleği tablo çizildikten sonra dilim dilim bırakılır.
  void devral(HazirAskilar hazir, const Siralama& s);
  // Aynı günün önceki okumasına göre yalnızca değişen, gelen ve giden satırlar tabloya işlenir,
  // değişmeyenlerin öğeleri yerinde kalır; gösterim q ve f'yle yenilenir. Uygulanamıyorsa (ilk
  // okuma, çoğu satır değişti) false: hiçbir şey değişmez, çağıran devral'ı çağırır.
  bool yerinde(HazirAskilar& hazir, const Siralama& s, const std::string& q, const Suzgec& f);
  // Okuma sürerken ilk ekran: toplam satırlık görünümde ilk satırlar, ötekiler boş; satırlar (satirlar())
  // eskisidir. Bir sonraki devral, suz ya da bosalt'a dek; devral'dan sonra görünen satırlar aynıysa
  // tablo yeniden çizilmez.
  void onizle(IlkEkran ilk);
  bool onizlemede() const { return onizleme_.has_value(); }
  // Satırlar yeniden sıralanır; gösterim bir sonraki suz'a dek eskisidir.
  void sirala(const Siralama& s);
  // Başlık tıklaması: çok satırda (arkada_esigi'nden) yeni sıra işçide hesaplanır, tablo ve satırlar
  // sıra gelene dek eskisidir; gelince satırlar yerinde taşınır ve bitti çağrılır (ana iş parçacığında).
  // Az satırda hemen. Sürerken gelen sıralama öncekini geçersiz kılar (yalnızca sonuncusu uygulanır);
  // satırları değiştiren her çağrı (devral, yerinde, sirala, satirlari_birak) süren hesabı bekler
  // ve sonucu uygulanmaz.
  void sirala_arkada(const Siralama& s, std::function<void()> bitti);
  bool siralaniyor() const { return !isler_.empty() || kimlikli_suren_ > 0; }
  void arkada_esigi(std::size_t n) { arkada_esigi_ = n; }
  // Sınamanın sıralama işlerini elde tutması için (verilmezse core::arkada_calistir).
  void siralama_baslaticisi(core::IsBaslatici b) { baslat_ = std::move(b); }
  ~AskiTablosu();
  // Arama ve çiplere uyan satırlar gösterilir; gösterilen satır sayısı.
  std::size_t suz(const std::string& q, const Suzgec& f);
  // Dizinden okunan sekme: bellekteki satırlar bırakılır, tablo yalnızca görünenleri tutar ve
  // satırlarını kimlikle okur. bastan değilse görünüm ve seçim yerinde kalır (tazeleme).
  void kimlikli_devral(KimlikliOkuma k, bool bastan);
  bool kimlikli_mi() const { return kimlikli_.has_value(); }
  // Dizinden gösterilen sekmenin bütün sırası ve çipleri (yoksa boş).
  std::shared_ptr<const Kimlikler> kimlikli_sira() const {
    return kimlikli_ ? kimlikli_->okuma.tam : nullptr;
  }
  std::optional<CipSayilari> kimlikli_cipleri() const {
    return kimlikli_ ? std::optional(kimlikli_->okuma.cipler) : std::nullopt;
  }
  // suz'un dizinden gösterilen sekmedeki karşılığı: uyanlar işçide sorulur, gelince gösterilir ve
  // bitti(gösterilen sayısı) çağrılır (ana iş parçacığında). Gösterilenle aynı arama hemen
  // gösterilir. Sonra gelen istek öncekini geçersiz kılar. Bellekteki satırlarda suz gibi, hemen.
  void suz_arkada(const std::string& q, const Suzgec& f, std::function<void(std::size_t)> bitti);
  // Tablo hiçbir şey göstermez (başka sekmenin satırları okunurken).
  void bosalt();
  // bosalt'ın üstüne satırlar da bırakılır (dilim dilim, tablo çizildikten sonra): başka sekmenin çok
  // satırı okunan sekmeninkilerle birlikte bellekte durmaz. Sonraki devral'a dek satırlar boştur.
  void satirlari_birak();

  // Tablo şu an yalnızca görünen satırları mı tutuyor (çok satırlı gösterim).
  bool sanal_mi() const { return sanal_ && sanal_->etkin(); }
  // Bundan çok satır gösterilince tablo yalnızca görünenleri tutar.
  void sanal_esigi(std::size_t n) { sanal_esigi_ = n; }
  std::size_t gosterilen_sayisi() const { return sanal_mi() ? sanal_->sayi() : onceki_ ? onceki_->uyan.size() : 0; }
  // Gösterilen bütün satırlar, sırayla: "kimlik|değer listesi|#etiketler" (tabloda olmasalar da).
  std::vector<std::string> gosterilen_satirlar() const;

  std::optional<std::string> secili() const;
  bool tabloda(const std::string& iid) const;
  // Satırı seçer (istenirse odaklar), görünmese de; gösterilmiyorsa false. Tam tabloda şerit
  // <<TreeviewSelect>> ile, yalnızca görünenleri tutan tabloda doğrudan yenilenir.
  bool sec(const std::string& iid, bool odakla);
  double ustu() const;
  void ustune(double kesir);
  void kaydir(int adim);

 private:
  explicit AskiTablosu(Baglar b) : b_(std::move(b)) {}
  // Tablodaki öğe kimliği poşetin id'sinin kendi yazılışıysa ("7"; "07" değil) id.
  static std::optional<std::int64_t> oge_id(const std::string& iid);
  tk::Widget treeview_kur();
  void kaydirma_bagla();
  void tablo_bagla(const tk::Widget& tv);
  // Tablonun bütün satırlarını siler; çok satırlı tablonun yerine boş bir yenisini koyar.
  void tabloyu_bosalt();
  void tabloyu_degistir();
  // Satırlar tabloya (tam doldurma) sondan başa eklenir.
  void tabloya_ekle(const Uyanlar& uyan);
  // onceki_->uyan'ı gösterir.
  void sanal_goster(bool bastan);
  std::optional<std::size_t> gosterim_yeri(const std::string& iid) const;
  ui::SanalTablo& sanal();
  // Satırın Tcl nesneleri ilk gösterilişinde kurulur (yükleme başına bir kez).
  const tk::Obj& deger_nesnesi(const AskiSatiri& s);
  const tk::Obj& id_nesnesi(const AskiSatiri& s);
  // Önceki okumanın belleği: tablo çizildikten sonra, olaylar arasında dilim dilim bırakılır.
  struct Birakilacak {
    AskiOzeti ozet;
    std::vector<AskiSatiri> satirlar;
    std::unordered_map<std::size_t, tk::Obj> degerler, idler;
    bool buyuk = false;  // bırakılınca boş sayfalar sisteme geri verilir
  };
  std::shared_ptr<Birakilacak> eskiyi_al();
  void sonra_birak(std::shared_ptr<Birakilacak> b);
  // Bir dilim; bırakılacak kaldıysa true.
  static bool birakma_adimi(Birakilacak& b);

  // Arkada süren sıralama hesabı: satırları (tum_) okur; biterken bitti'yi yazar.
  struct SiraIsi {
    std::mutex m;
    std::condition_variable cv;
    bool bitti = false;
    bool gecersiz = false;  // sonucu uygulanmaz (ana iş parçacığında yazılır)
  };
  std::vector<std::shared_ptr<SiraIsi>> isler_;  // sürenler, sonuncusu geçerli olabilir
  // Süren hesapları geçersiz kılar ve okumalarının bitmesini bekler (tum_ değişmeden önce).
  void siralamayi_bekle();
  std::size_t arkada_esigi_ = core::esik::PARALEL_KURMA_SATIRI;
  core::IsBaslatici baslat_;

  Baglar b_;
  tk::Widget cerceve_, tv_, sb_y_, sb_x_;
  std::size_t sanal_esigi_ = core::esik::SANAL_GOSTERIM_SATIRI;
  bool dolu_ = false;
  std::vector<AskiSatiri> tum_;
  AskiOzeti ozet_;
  // Gösterilmiş satırların Tcl nesneleri, yükleme sırasıyla (AskiSatiri::no): yalnızca gösterilenler
  // için; yalnızca görünenleri tutan tabloda kaydırdıkça birikenler arada bırakılır.
  std::unordered_map<std::size_t, tk::Obj> degerler_, idler_;
  AskiDegerleri deger_kurucu_;
  std::optional<std::vector<tk::Obj>> gosterilen_;  // son tam doldurmanın eklediği kimlikler
  // Yalnızca görünenleri tutan tablo (tv_ için; tablo değişince yeniden kurulur) ve her satırın
  // (AskiSatiri::no) tum_ içindeki yeri: no id sırası olduğundan kimlik ikili aramayla bulunur,
  // gösterimdeki yeri onceki_->uyan'da (artan) ikili aramayla.
  std::shared_ptr<ui::SanalTablo> sanal_;
  std::vector<std::uint32_t> yer_;
  // Son gösterimin araması ve uyan satırları (tum_ içindeki yerleri).
  struct OncekiArama {
    std::string q;
    Suzgec f;
    Uyanlar uyan;
  };
  std::optional<OncekiArama> onceki_;
  struct Onizleme {
    std::vector<AskiSatiri> satirlar;
    std::vector<std::optional<ui::SanalTablo::Satir>> gorunus;  // kurulan görünen satırlar
    std::size_t toplam = 0;
  };
  std::optional<Onizleme> onizleme_;
  // Dizinden gösterilen sekme: okuması ve gösterilen (süzülmüş) satırları.
  struct Kimlikli {
    KimlikliOkuma okuma;
    std::unique_ptr<KimlikliSatirlar> gorunen;
    // Dizinin yanıtı, henüz gösterilmedi: tablo gösterene dek kimlikleri eskisinden bulur (seçim
    // ve kaydırma eski dilimle tutarlı kalır).
    std::unique_ptr<KimlikliSatirlar> bekleyen;
  };
  std::optional<Kimlikli> kimlikli_;
  std::uint64_t kimlikli_no_ = 0;  // son istenen dizin işi; öncekilerin sonucu uygulanmaz
  int kimlikli_suren_ = 0;
  Siralama kimlikli_siralama_;  // istenen son sıralama (işi sürüyor olabilir)
  void kimlikli_goster(bool bastan);
  // Okunamayan görünen satırların yeniden okunması (bekleyen zamanlayıcı); kilit bir kayıt sürer.
  bool yeniden_okuma_ = false, satir_hatasi_yazildi_ = false;
  static constexpr int YENIDEN_OKUMA_MS = 150;
  // Dizine s, q ve f'yi sorar; gelince (goster ise gösterilir) bitti.
  void kimlikli_iste(const Siralama& s, const std::string& q, const Suzgec& f, bool goster,
                     std::function<void(std::size_t)> bitti);
  void kimlikli_birak();
  // Dizinin yanıtı gösterilecek sıra ve arama olur (gösterim kimlikli_goster'le); gösterilecek satır sayısı.
  std::size_t kimlikli_uygula(KimlikliOkuma k);
  bool onizlemeden_ = false;  // devralınan okumanın ilk ekranı gösteriliyordu: görünüm yerinde kalır
  void onizlemeyi_birak();
  // Başlıkların son yazıları: aynı yazı yeniden verilmez (her ayar bütün tabloyu yeniden çizdirir).
  std::array<std::string, KOLONLAR.size()> baslik_yazisi_;
  // Hasta sütununun en az genişliği (tablonun yazı tipiyle, treeview_kur ölçer).
  long long hasta_eni_ = 220;
};

}  // namespace morvadelin::hold
