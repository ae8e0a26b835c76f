#pragma once
// Askı kayıtları sayfasının ekransız modeli: sekmenin tek sorgusu, poşet satırları (görünen on altı
// kolon ve gizli ham değerler), satır etiketi, arama ve süzgeç çipleri, Türk abecesiyle sıralama,
// sekme kuralları. Tablo ve raf panosu aynı satır sınamasını (satir_uyar) kullanır: ikisi hiçbir
// zaman başka poşetleri göstermez.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/arka_is.h"
#include "core/zaman.h"
#include "data/degisim_kaydi.h"
#include "data/sqlite.h"
#include "hold/aski_havuzu.h"
#include "hold/yer.h"

namespace morvadelin::hold {

// Tablonun kolonları, tablo sırasıyla: adı, başlığı, temel genişliği ve aynı metni çok satırda
// tekrar edip etmediği (tekrar edenin metni tablonun bütün satırlarında tek Tcl nesnesidir). Kolonun
// her özelliği kendi satırında: bir kolon eklenince ya da yeri değişince başlık, genişlik ve değerler
// birbirinden kaymaz.
struct KolonTanimi {
  std::string_view ad, baslik;
  int genislik;
  bool tekrarli;
};
inline constexpr std::array<KolonTanimi, 16> KOLONLAR = {{
    {"hasta_adi", "Hasta", 220, true},
    {"aski_yeri", "Yer", 110, true},
    {"recete_no", "Reçete No", 100, false},
    {"ilaclar", "İlaçlar", 170, false},
    {"telefon", "Telefon", 115, true},
    {"koyma_zamani", "Askı Zamanı", 130, false},
    {"bekleme", "Bekleme", 70, true},
    {"ucret", "Ücret", 110, true},
    {"tutar", "Tutar", 90, true},
    {"kosan_personel", "Personel", 120, true},
    {"not_", "Askı Notu", 180, true},
    {"teslim_zamani", "Teslim Zamanı", 130, false},
    {"teslim_personel", "Teslim Eden Personel", 130, true},
    {"teslim_kime", "Teslim Kime", 110, true},
    {"teslim_notu", "Teslim Notu", 150, true},
    {"durum", "Durum", 80, true},
}};
namespace ayrinti {
template <class T, class Al>
constexpr std::array<T, KOLONLAR.size()> kolon_alani(Al al) {
  std::array<T, KOLONLAR.size()> r{};
  for (std::size_t i = 0; i < KOLONLAR.size(); ++i) r[i] = al(KOLONLAR[i]);
  return r;
}
}  // namespace ayrinti
inline constexpr auto TUM_KOL = ayrinti::kolon_alani<std::string_view>([](const KolonTanimi& k) { return k.ad; });
inline constexpr auto BASLIK = ayrinti::kolon_alani<std::string_view>([](const KolonTanimi& k) { return k.baslik; });
inline constexpr auto GENISLIK = ayrinti::kolon_alani<int>([](const KolonTanimi& k) { return k.genislik; });
// Adı verilen kolonun yeri; derleme anında çağrılınca olmayan ad derlenmez.
consteval std::size_t kolon_yeri(std::string_view ad) {
  for (std::size_t i = 0; i < KOLONLAR.size(); ++i)
    if (KOLONLAR[i].ad == ad) return i;
  throw "kolon yok";
}
// Sola yaslı dört kolon; ötekiler ortalı.
bool sola_yasli(std::string_view kolon);
// Kolonun TUM_KOL'daki yeri; yoksa -1.
int kolon_no(std::string_view kolon);

inline constexpr std::array<std::string_view, 4> SEKMELER = {"yerlesim", "askida", "teslim", "tumu"};
// Sekmenin gösterdiği kolonlar.
std::vector<std::string_view> sekme_kolonlari(std::string_view sekme);
// Yönetici isteyen sekmenin onay kartındaki adı ("Teslim Edilenler", "Tümü"); korumasızsa boş.
std::optional<std::string_view> sifreli_sekme(std::string_view sekme);
// Dışarıdan istenen sekme (ilk yükleme, var olan sayfaya sekme): sekme olmayan anahtar ve yönetici
// olmayana korumalı sekme "yerlesim" olur; şifre sorulmaz.
std::string sekme_ac_anahtari(std::string_view istenen, bool yonetici);

// Bir poşet: kaydın id'si (tablodaki öğenin kimliği iid()), sayıları ve metinlerinin havuzdaki
// sıraları. Ekran metinleri istenince kurulur (yer birleşimi, zamanlar, bekleme, ücret, tutar,
// durum): satırda tutulmaz.
struct AskiSatiri {
  // alan()'ın kolonlardan sonraki gizli ham değerleri.
  enum Alan : std::size_t {
    YER_HAM = KOLONLAR.size(),  // _yer
    SOGUK_HAM,                  // _yer_soguk
    TUTAR_HAM,                  // _tutar
  };
  static constexpr std::size_t ALAN = KOLONLAR.size() + 3;
  // Havuzda tutulan, satırdan satıra çoğu değişen alanlar (m'nin sırası).
  enum Metin : std::size_t { M_HASTA, M_TEL, M_TUTAR, M_SAYI };
  // Az değerli alanlar birlikte: havuzda sekizlisi bir kez (ek'in sırası). E_UCRET yalnızca 0 ve 1
  // dışındaki ücretin metni (UCRET_METIN); ötekilerde boş.
  enum Ek : std::size_t { E_KOSAN, E_NOT, E_TPERSONEL, E_TKIME, E_TNOT, E_YER, E_SOGUK, E_UCRET, E_SAYI };

  HavuzBagi havuz;
  std::uint32_t no = 0;  // yüklemedeki sırası: tablo değer listeleri yükleme başına bir kez kurulur
  std::int64_t id = 0;
  // Reçete numarası: yedi bayta dek (NUL'suz) satırın içinde, artanı NUL; uzunu ya da yoksa "-"
  // havuzda (RECETE_HAVUZDA, ilk dört bayt sırası). Her poşetin kendi numarası var: havuzda satır
  // başına on bir bayttı.
  std::array<char, 7> recete_{};
  // _ucret bayraklarda: UCRET_VAR tamsayı, UCRET_BIR 1, ikisi de değilse 0; UCRET_METIN 0 ve 1
  // dışındaki değer, metni ek'in E_UCRET'inde (satır başına dört bayt az; değerler hep 0 ya da 1).
  enum Bayrak : std::uint8_t {
    RECETE_HAVUZDA = 1, ASKIDA = 2, TESLIM = 4, UCRET_VAR = 8, GUN_VAR = 16, UCRET_METIN = 32, UCRET_BIR = 64
  };
  std::uint8_t bayrak = 0;
  std::int32_t gun_ = 0;   // _gun (GUN_VAR değilse okunamayan askı zamanı)
  std::array<std::uint32_t, M_SAYI> m{};
  std::uint32_t ek = 0;    // az değerli alanların havuzdaki sekizlisi
  std::uint32_t ilac = 0;  // ilaç listesinin havuzdaki yeri
  // Zamanlar: okunan zamanın alanları (yıl 1900'den, ay, gün, saat, dakika) ya da ZAMAN_METIN
  // bitiyle ekrandaki metninin havuzdaki sırası (okunamayan ya da aralık dışı zaman).
  std::uint32_t koyma = 0, tzaman = 0;
  static constexpr std::uint32_t ZAMAN_METIN = 1u << 31;

  // _gun: bekleme günleri; okunamayan askı zamanında yok.
  std::optional<int> gun() const { return bayrak & GUN_VAR ? std::optional<int>(gun_) : std::nullopt; }
  std::string_view recete(std::string& tampon) const;
  // _ucret: 1, 0 ya da NULL.
  std::optional<std::int64_t> ucret() const;
  std::string_view ek_metni(Ek e) const { return (*havuz)[havuz->ek(ek)[e]]; }
  static constexpr std::array<std::string_view, 5> ETIKETLER = {"normal", "kirmizi", "sari", "teslim", "odenmedi"};
  // Satır etiketi ("kirmizi", "sari", "normal", "teslim", "odenmedi").
  std::string_view etiket() const { return ETIKETLER[etiket_no()]; }
  // ETIKETLER'deki yeri: teslim edilen "teslim"; öteki 60 gün ve üstü "kirmizi", 30 gün ve üstü
  // "sari", ücreti alınmamış "odenmedi".
  std::uint8_t etiket_no() const;
  std::string iid() const { return std::to_string(id); }
  // i. alanın metni (kolon ya da gizli alan): havuzdaki metin ya da tampon'a kurulan.
  std::string_view alan(std::size_t i, std::string& tampon) const;
  std::string metin(std::size_t i) const {
    std::string t;
    return std::string(alan(i, t));
  }
  std::string_view yer() const { return ek_metni(E_YER); }
  std::string_view yer_soguk() const { return ek_metni(E_SOGUK); }
  std::string_view tutar() const { return (*havuz)[m[M_TUTAR]]; }
  std::string_view not_() const { return ek_metni(E_NOT); }  // _not: kolonun kendisi
  std::string_view hasta() const { return (*havuz)[m[M_HASTA]]; }
  // Arama anahtarı: beş kolon (hasta, ilaçlar, reçete, iki zaman) tek boşlukla birleşik,
  // core::ara_norm'dan geçmiş; her aramada metinlerden kurulur.
  std::string ara() const;
  // Aynısı, hedef'in yerine (hedef'in belleği tekrar kullanılır).
  void ara(std::string& hedef) const;
  std::string operator[](std::string_view kolon) const;
  bool askida() const { return bayrak & ASKIDA; }
};
// "Tümü"nde yüz binlerce satır: satır 56 baytı aşmasın.
static_assert(sizeof(AskiSatiri) <= 56);
static_assert(AskiHavuzu::EK == AskiSatiri::E_SAYI, "havuzun sekizlisi satırın az değerli alanlarıdır");

// Okunan bir poşetin bir değeri, kopyasız: türü, sayısı ya da metninin baytları (okuyanın
// belleğinde; yalnızca okuma geri çağrısı sürerken geçerli).
struct HamDeger {
  data::Deger::Tur tur = data::Deger::Tur::Bos;
  std::int64_t tam = 0;
  double ondalik = 0;
  std::string_view metin;  // Metin ve İkili
};
// Okunan bir poşetin alanları, okuma deyimlerinin sütun sırasıyla (ilaclar: kalemlerin " / " ile
// birleşik adları). Deyimlerin sütunları bu listeyle derleme anında karşılaştırılır (aski_modeli.cpp):
// sütun eklenir ya da yeri değişirse değerler başka alana kaymaz, derleme durur.
inline constexpr std::array<std::string_view, 17> HAM_ALANLAR = {
    "id",           "hasta_adi",  "recete_no",       "kosan_personel", "koyma_zamani", "not_",
    "telefon",      "durum",      "teslim_personel", "teslim_zamani",  "teslim_kime",  "teslim_notu",
    "ilaclar",      "aski_yeri",  "aski_yeri_soguk", "ucret_alindi",   "hasta_payi"};
// Adı verilen alanın yeri; olmayan ad derlenmez.
consteval std::size_t ham_yeri(std::string_view ad) {
  for (std::size_t i = 0; i < HAM_ALANLAR.size(); ++i)
    if (HAM_ALANLAR[i] == ad) return i;
  throw "alan yok";
}
namespace ham {
inline constexpr std::size_t ID = ham_yeri("id"), HASTA = ham_yeri("hasta_adi"), RECETE = ham_yeri("recete_no"),
                             KOSAN = ham_yeri("kosan_personel"), KOYMA = ham_yeri("koyma_zamani"),
                             NOT = ham_yeri("not_"), TELEFON = ham_yeri("telefon"), DURUM = ham_yeri("durum"),
                             TPERSONEL = ham_yeri("teslim_personel"), TZAMAN = ham_yeri("teslim_zamani"),
                             TKIME = ham_yeri("teslim_kime"), TNOT = ham_yeri("teslim_notu"),
                             ILACLAR = ham_yeri("ilaclar"), YER = ham_yeri("aski_yeri"),
                             SOGUK = ham_yeri("aski_yeri_soguk"), UCRET = ham_yeri("ucret_alindi"),
                             TUTAR = ham_yeri("hasta_payi");
}  // namespace ham
// Bir poşetin değerleri, HAM_ALANLAR sırasıyla; alanlara ham:: adlarıyla erişilir.
using HamAski = std::array<HamDeger, HAM_ALANLAR.size()>;
// Satırın değerlerine bakan görünüm (satır yaşadıkça geçerli).
HamAski ham_aski(const data::Satir& r);

// Sekme düğmelerinin sayıları: askıdaki ve teslim edilen poşetler ("Tümü" ikisinin toplamı); diger:
// başka ya da NULL durumlu poşetler (hiçbir sekmede sayılmaz, tablonun satır sayısına girer).
struct SekmeSayilari {
  long long askida = 0;
  long long teslim = 0;
  long long diger = 0;
  long long toplam() const { return askida + teslim + diger; }
};
SekmeSayilari sekme_sayilari(data::Baglanti& con);
// Aynı sayılar, değişim kaydıyla: bir kez sayılır, sonra yalnızca kaydın bildirdiği poşetlerin
// durumu okunur (baştan sayım geçmişin bütün poşetlerini dolaşır: bir milyon poşette ~90 ms, her
// teslimden sonra). Poşetlerin durumu kimlik başına iki bitte (bir milyon poşette 250 KB). Kayıt
// tutulmayan dosyada her seferinde sayar. İş parçacıkları arasında paylaşılabilir.
class SekmeSayaci {
 public:
  SekmeSayilari oku(data::Baglanti& con);

 private:
  void kur(data::Baglanti& con);
  void guncelle(data::Baglanti& con, const std::vector<std::int64_t>& kimlikler);
  void unut();

  std::mutex m_;
  data::DegisimIzleyici izleyici_;
  std::optional<SekmeSayilari> son_;
  // Bit i: i kimlikli poşet askıda / teslim edilmiş / başka durumda; bitli_ değilse tutulmuyor (sığmayan kimlik).
  bool bitli_ = false;
  std::vector<bool> askida_, teslim_, diger_;
};
// Programın veritabanının sayacı (süreç boyunca tek): sayfa yeniden kurulunca baştan saymaz; giriş
// kartı açıkken arkada ısıtılır.
std::shared_ptr<SekmeSayaci> ortak_sekme_sayaci();
// Ortak sayacı bir işçide bir kez ısıtır (ilk açılış geçmişi saymayı beklemesin). Hiç atmaz.
void sekme_sayaclarini_isit();
// Okunan bir satırın poşeti; bekleme günleri simdi'ye göre (tam gün, aşağı yuvarlanmış). Metinleri
// havuz'a girer (kuran iş parçacığı havuzu tek başına kullanır); havuzsuz çağrı satıra kendi
// havuzunu kurar.
AskiSatiri satir_kur(const HamAski& r, const core::Zaman& simdi, const HavuzBagi& havuz);
// Parçalarda ayrı havuzlarla (parça başına bir havuz, kurulumu bitmemiş) kurulmuş satırlar ilk
// parçanın havuzuna geçer, o havuz bitirilir: her parçanın havuzu hastaların adlarını ve
// telefonlarını yeniden tutuyordu ("Tümü"de satır başına ~15 bayt). Metinler değişmez.
void havuzlari_birlestir(const std::vector<std::span<AskiSatiri>>& parcalar);
AskiSatiri satir_kur(const HamAski& r, const core::Zaman& simdi);
AskiSatiri satir_kur(const data::Satir& r, const core::Zaman& simdi);

// Süzgeç çiplerinin durumu; boş: grup kapalı.
struct Suzgec {
  std::optional<int> gun;             // 10, 30, 60
  std::optional<std::int64_t> ucret;  // 1, 0
  bool dolu = false;
  std::optional<std::string> tarih;  // "eski", "yeni"
};

// Arama sorgusu: kırpılmış ve katlanmış; boşsa arama yok.
std::string sorgu(std::string_view ara_metni);
// Süzgeç açık mı: arama ya da gün ya da ücret çipi satır eleyebilir.
bool suzgec_acik(const std::string& sorgu, const Suzgec& f);
// Boş yer kartları gizlensin mi.
bool bos_gizle(const std::string& sorgu, const Suzgec& f);
// Tablonun ve panonun tek satır sınaması.
bool satir_uyar(const AskiSatiri& s, const std::string& sorgu, const Suzgec& f);
// Bir sorgunun hasta adlarındaki ve ilaç adlarındaki sonucu: ad havuzda bir kez, satırlarda çok kez
// geçer (285k'da 285.000 satırda ~70.000 ad). Yalnızca aynı sorguyla ve tek iş parçacığında kullanılır.
class AramaBellegi {
 public:
  // Adın sonucu: 0 bilinmiyor, 1 uymaz, 2 uyar, 3 genel yol (katlanamayan harf).
  std::uint8_t& ad(const AskiSatiri& s);
  // Satırın havuzundaki no. ilaç adının sonucu, aynı değerlerle.
  std::uint8_t& ilac(const AskiSatiri& s, std::uint32_t no);

 private:
  const AskiHavuzu* havuz_ = nullptr;
  std::vector<std::uint8_t> ad_, ilac_;
};
// Aynı sınama, sonuçları bellekte tutarak (sonuç bellekli sınamanınkiyle aynıdır).
bool satir_uyar(const AskiSatiri& s, const std::string& sorgu, const Suzgec& f, AramaBellegi& b);

// Çip basışı: aynı değer grubu kapatır, başkası grubu o değere getirir. Tarih grubunda sıralama da
// değişir (kapatılınca hasta adı, artan).
struct Siralama {
  std::string kolon = "hasta_adi";  // TUM_KOL'dan biri ya da "soyisim"
  bool yon = true;                  // true: artan
  bool operator==(const Siralama&) const = default;
};
void cip_bas(Suzgec& f, Siralama& s, std::string_view grup, const std::string& deger, std::string_view sekme);
// Tarih çipinin sıraladığı kolon: teslim sekmesinde teslim zamanı, ötekilerde askı zamanı.
std::string tarih_kolonu(std::string_view sekme);

// Çip sayıları: 10/30/60 gün ve ücret 1/0, bütün satırlar üzerinden (arama ve çiplerden bağımsız).
struct CipSayilari {
  int gun10 = 0, gun30 = 0, gun60 = 0, ucret1 = 0, ucret0 = 0;
  bool operator==(const CipSayilari&) const = default;
};
CipSayilari cip_sayilari(const std::vector<AskiSatiri>& satirlar);
// Bir poşetin sayılara katkısı: bekleme günleri ve ücret (AskiSatiri::gun ve ucret).
void cip_say(CipSayilari& c, std::optional<int> gun, std::optional<std::int64_t> ucret);
// Okunan değerlerden satır kurmadan, satir_kur'un verdiğinin aynısı: askı zamanından bekleme günleri
// (okunamayan zamanda yok) ve ücret (yalnızca tamsayı).
std::optional<int> bekleme_gunu(const HamDeger& koyma, const core::Zaman& simdi);
// Askı zamanının okunan anı (saniye); okunamayan zamanda yok. bekleme_gunu bu anla simdi'nin tam gün
// farkıdır (eksi sonsuza doğru).
std::optional<std::int64_t> koyma_ani(const HamDeger& koyma);
std::optional<std::int64_t> ucret_degeri(const HamDeger& ucret);

// Türk abecesinin sıralama anahtarı: küçük harf (Unicode, dil kuralı yok), sonra 29 harfin her biri
// iki haneli sırası; öteki karakterler olduğu gibi. Anahtarlar bayt bayt (kod noktası) karşılaşır.
std::string tr_key(std::string_view s);
// Aynısı, hedef'in sonuna.
void tr_key(std::string_view s, std::string& hedef);
// Başlık tıklaması: hasta kolonu önce hasta adı, sonra soyadı kipine; başka kolon artan, yeniden
// tıklanınca ters.
void baslik_tik(Siralama& s, std::string_view kolon);
// Kolon başlığının yazısı (ok işaretiyle).
std::string baslik_yazisi(std::string_view kolon, const Siralama& s);
// Satırın kolondaki sıralama anahtarı, anahtar'ın sonuna: anahtarlar bayt bayt karşılaşınca sıraları
// sira_hesapla'nınkidir (eşitler eşit). "bekleme" o günün sayısıdır, anahtarı yoktur (false); bilinmeyen
// kolonda anahtar boştur.
bool siralama_anahtari(const AskiSatiri& r, std::string_view kolon, std::string& anahtar);
// Kararlı sıralama, iki yönde de eşitler önceki sırasında kalır.
void sirala(std::vector<AskiSatiri>& satirlar, const Siralama& s);
// Sıralamanın iki yarısı: yeni sıra (i. yere satirlar[sira[i]] gelir; satırlara dokunmaz, satırlar
// okunurken başka iş parçacığında çalışabilir) ve satırların o sıraya yerinde taşınması.
std::vector<std::uint32_t> sira_hesapla(const std::vector<AskiSatiri>& satirlar, const Siralama& s);
void sirayla_yerlestir(std::vector<AskiSatiri>& satirlar, const std::vector<std::uint32_t>& sira);
// sirayla_yerlestir'in iki yarısı: sıranın döngülerinin yolu (yalnızca sıraya bakar, işçide kurulur)
// ve satırların o yolla yerinde taşınması (geçici satır kopyası yok; büyük dizide parçalı).
struct YerlesimYolu {
  static constexpr std::uint32_t SON = 0x80000000u;  // yolda: döngünün son yeri
  static constexpr std::size_t YOK = static_cast<std::size_t>(-1);
  std::vector<std::uint32_t> yol;  // döngülerin yerleri art arda: i. yere sonraki yerdeki gelir
  std::vector<std::size_t> kesik;  // w: w. parçanın başını içine alan döngünün yoldaki başı (YOK: başında)
  std::size_t n = 0, uzun = 0, parca = 0;  // satır sayısı, yolun boyu, parça sayısı
  std::size_t sinir(std::size_t w) const { return uzun * w / parca; }
};
YerlesimYolu yerlesim_yolu(const std::vector<std::uint32_t>& sira);
void yolla_yerlestir(std::vector<AskiSatiri>& satirlar, const YerlesimYolu& y);

// Tablodaki görüntü etiketi: "normal" ve "odenmedi" gösterim sırasına göre tek/çift.
std::string_view gorunen_etiket(std::string_view etiket, std::size_t sira);

// Tablo satırının kimliğinden (poşet numarası) sayı: yalnızca baştan sona bir tam sayıysa.
std::optional<std::int64_t> kayit_no(std::string_view iid);

// Satırın sağ tık menüsü, sırasıyla; Ayrac çizgidir. Teslim edilmiş poşet "Yeniden Askıya Al",
// öteki "Teslim Edildi Yap" gösterir.
enum class SagMenuEylemi { Ayrac, Duzenle, FisBas, WhatsApp, YenidenAski, Teslim, Sil };
struct SagMenuGirdisi {
  SagMenuEylemi eylem;
  std::string_view etiket;
  bool operator==(const SagMenuGirdisi&) const = default;
};
std::vector<SagMenuGirdisi> sag_menu(std::string_view durum);

}  // namespace morvadelin::hold
