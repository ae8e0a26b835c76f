#pragma once
// Notlar ve görevler sayfasının ekransız kuralları: üç kayıt listesinin okunması, yeniden yüklemenin
// ekrana dokunup dokunmayacağını söyleyen yükleme imzası, kartların ve ayrıntı bölmesinin metinleri
// (boşluklar daraltılır, kesimler ve "…" kod noktasıyla sayılır), ızgaranın sütun sayısı ve ok
// tuşlarıyla gezinti. Pencere öğeleri bunları çağırır; saati hiçbiri kendisi okumaz.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/gorev_kurali.h"
#include "data/sqlite.h"
#include "tasks/kurallar.h"

namespace morvadelin::tasks {

// Canlı görev ve not kaydı: kolon adından veritabanının verdiği değere (dönüşümsüz, NULL'lar dahil).
using Kayit = data::GorevKaydi;

// Sayfanın bir görev için okuduğu on iki kolon, SELECT sırasıyla.
inline constexpr std::array<std::string_view, 12> SAYFA_GOREV_KOLONLARI = {
    "id", "baslik", "aciklama", "personel", "tekrar", "gunler", "ay_gunu", "ay", "yil_gun", "tarih", "saat", "aktif"};

// Çöpteki bir not ya da görev. Not ile görev aynı kimliği taşıyabilir: ikisini anahtar ayırır.
struct CopKaydi {
  std::string tur;      // "not" ya da "gorev"
  std::string anahtar;  // "not:5", "gorev:5"
  std::int64_t id = 0;
  data::Deger baslik;
  std::string onizleme;  // notun içeriği ya da görevin açıklaması; boşsa ""
  data::Deger renk;      // yalnızca notlarda
  data::Deger personel;  // yalnızca görevlerde
  data::Deger silinme_tarihi, silen;
  bool operator==(const CopKaydi&) const = default;
};

struct Kayitlar {
  std::vector<Kayit> gorevler, notlar;
  std::vector<CopKaydi> cop;
  bool operator==(const Kayitlar&) const = default;
};

// Dört sorgu sırasıyla: canlı görevler (saat, personel), canlı notlar (sabitler önce, yeniler önce),
// silinmiş notlar, silinmiş görevler; çöp silinme zamanına göre yeniden eskiye, eşitlerde notlar
// önce. Hata fırlar; o ana dek okunanlar k'de kalır (liste okunurken bozulan sayfa elindekini gösterir).
void kayitlari_oku(data::Baglanti& con, Kayitlar& k);

// Notun hatırlatması geçti mi: hatırlatma yoksa boş; okunan zaman simdi'den kesin önceyse true;
// okunamayan ya da gelmemiş zaman false.
std::optional<bool> not_gecti(const Kayit& n, YerelAn simdi);

// Yeniden yüklemenin ekranı değiştirip değiştirmeyeceği: listeler değer olarak, bugünün işaretleri,
// gün ve her notun geçti durumu. Biri değişince sayfa yeniden çizilir.
struct YuklemeImzasi {
  // Listelerin değerleri türleri ve uzunluklarıyla 64 bitlik özette: listelerin kopyası (285k'lık
  // eczanede ~0,9 MB) sayfa yaşadıkça bellekte durmaz.
  std::uint64_t kayitlar = 0;
  std::vector<std::int64_t> yapildi;  // artan sırada
  std::string gun;                    // "%Y-%m-%d"
  std::vector<std::optional<bool>> gecti;
  bool operator==(const YuklemeImzasi&) const = default;
};
YuklemeImzasi yukleme_imzasi(const Kayitlar& k, const std::set<std::int64_t>& yapildi, YerelAn simdi);
// Listelerin özeti: aynı değerler (türleriyle) aynı özeti verir; bir değer, bir tür ya da iki alanın
// sınırı değişince değişir.
std::uint64_t kayitlar_ozeti(const Kayitlar& k);
// Tek kaydın (canlı ya da çöp) özeti, aynı kuralla.
std::uint64_t kayit_ozeti(const Kayit& k);
std::uint64_t kayit_ozeti(const CopKaydi& k);
// Okuyan işçinin hesapladığı özetler: listelerinki ve not ile çöp kayıtlarınınki tek tek, listelerin
// sırasıyla; notların hatırlatma anları ve not sekmesinin çip sayıları da. Ana iş parçacığı
// yüklemede kayıtları yeniden özetlemez, notların zamanını yeniden ayrıştırmaz: geçmişi büyümüş
// eczanede binlerce not her çizimde milisaniyeler tutuyordu.
struct KayitOzetleri {
  std::uint64_t hepsi = 0;
  std::vector<std::uint64_t> notlar, cop;
  // Notun hatırlatma anı (yerel, ms); HATIRLATMA_YOK: hatırlatması yok, HATIRLATMA_OKUNAMAZ: okunamıyor.
  static constexpr std::int64_t HATIRLATMA_YOK = INT64_MIN, HATIRLATMA_OKUNAMAZ = INT64_MAX;
  std::vector<std::int64_t> hatirlatma;
  // Not sekmesinin çip sayıları (arama ve süzgeçten bağımsız): renk başına, hatırlatmalı, sabit.
  std::map<std::string, int> not_renkleri;
  int hatirlatmali = 0, sabit = 0;
};
KayitOzetleri kayit_ozetleri(const Kayitlar& k);
// not_gecti'nin aynısı, işçinin ayrıştırdığı andan.
std::optional<bool> not_gecti(std::int64_t hatirlatma, YerelAn simdi);
// Özetler önceden hesaplanmışsa (o == kayit_ozetleri(k)): notlar yeniden ayrıştırılmaz.
YuklemeImzasi yukleme_imzasi(const KayitOzetleri& o, const std::set<std::int64_t>& yapildi, YerelAn simdi);

// Bir kayıt değerinin Python'daki doğruluğu: NULL, 0, boş metin yanlış.
bool dogru_mu(const data::Deger* d);
// Kaydın kolonu; yoksa nullptr.
const data::Deger* kolon(const Kayit& k, std::string_view ad);
// Kolonun metni; yoksa ya da NULL ise "".
std::string kolon_metni(const Kayit& k, std::string_view ad);

// --- metin kuralları ---
// Her boşluk dizisi tek boşluk, uçlarda boşluk yok.
std::string daralt(std::string_view s);
// Daraltılmış metin n kod noktasından uzunsa ilk n-1'i (sondaki boşluk atılmış) ve "…".
std::string ucnoktali(std::string_view s, std::size_t n);

// Not kartı.
std::string not_baslik_yazisi(const Kayit& n);  // 28'de "…"; boşsa "Not"
std::string not_govde_yazisi(const Kayit& n);   // 230'da "…"
// Hatırlatma çipi: okunan zaman "%d/%m %H:%M", okunamayan ilk 11 karakter.
std::string not_hatirlatma_yazisi(std::string_view hatirlat_zaman);
std::string not_olusturan_yazisi(const Kayit& n);  // yoksa "—", 20'de kesilir
// Oluşturma günü "%d/%m"; ilk 10 karakter tarih değilse olduğu gibi; boşsa etiket yok.
std::optional<std::string> not_tarih_yazisi(const Kayit& n);

// Çöp kartı.
std::string cop_baslik_yazisi(const CopKaydi& k);    // 22'de kesilir, "…" yok; boşsa "(başlıksız)"
std::string cop_onizleme_yazisi(const CopKaydi& k);  // 60'ta kesilir
std::string cop_silen_yazisi(const CopKaydi& k);     // yoksa "—", 12'de kesilir
// "2025-03-07 14:05" → "07/03 14:05"; okunamazsa ilk 11 karakter; boşsa etiket yok.
std::optional<std::string> cop_zaman_yazisi(const CopKaydi& k);

// Görev satırı.
std::string gorev_saat_yazisi(const Kayit& g);      // yoksa "--:--"
std::string gorev_baslik_yazisi(const Kayit& g);    // 70'te "…"; boşsa "?"
std::optional<std::string> gorev_aciklama_yazisi(const Kayit& g);  // 110'da "…"; açıklama yoksa boş
std::string gorev_tekrar_yazisi(std::string_view etiket);  // boşsa "—"; 20'den uzunsa 19 ve "…"
std::string gorev_personel_yazisi(const Kayit& g);  // "👤 " ve ad (22'de kesilir) ya da "—"
enum class GorevDurumu { Yapildi, Pasif, Bekliyor, BugunYok };
GorevDurumu gorev_durumu(bool yapildi, bool aktif, bool bugun_var);
std::string_view gorev_durum_yazisi(GorevDurumu d);

// Ayrıntı bölmesi.
std::string detay_not_basligi(const Kayit& n);        // 34; boşsa "Not"
std::string detay_gorev_basligi(const Kayit& g);      // 34; boşsa "—"
std::string detay_cop_basligi(const CopKaydi& k);     // 34; boşsa "(başlıksız)"
// Oluşturan ve oluşturma zamanı dört boşlukla; boş olan ayracıyla düşer.
std::string detay_not_sag(const Kayit& n);
// İlk 16 karakter "%Y-%m-%d %H:%M" ise "%d/%m/%Y %H:%M", değilse o 16 karakter.
std::string detay_silinme_yazisi(std::string_view silinme_tarihi);
// Okunan hatırlatma "%d/%m/%Y %H:%M"; okunamazsa saklandığı gibi.
std::string detay_hatirlatma_yazisi(std::string_view hatirlat_zaman);

// --- ızgara ---
inline constexpr int KART_EN = 186;  // çöp kartı
inline constexpr int KART_BOY = 116;
inline constexpr int NOT_EN = 320;
inline constexpr int NOT_BOY = 180;
// Sekmenin sütun sayısı: görevler tek sütun; tuval henüz yerleşmemişse (1 piksel ya da az) önceki;
// değilse her kart kendi eni ve iki yanında 5 piksel.
int kart_sutun_sayisi(std::string_view sekme, int genislik, int onceki);
// Tekerleğin birimi: -delta/120, sıfıra doğru kesilir.
int tekerlek_adimi(int delta);

// Kart anahtarı: tür ("not", "gorev", "cop") ve kimlik (kimlik ya da çöp anahtarı).
using KartAnahtari = std::pair<std::string, std::string>;
using KartKonumu = std::map<KartAnahtari, std::pair<int, int>>;
// Ok tuşunun seçeceği kart; hareket yoksa boş. Seçim gösterilenlerde değilse ilk kart.
std::optional<KartAnahtari> kart_git(const std::vector<KartAnahtari>& sira, const KartKonumu& konum,
                                     const std::optional<KartAnahtari>& secili, int dr, int dc);

// --- arama ve çipler ---
// Çip süzgeci: beş grup, her biri açık çipin değeri ya da boş. Grup adları "personel", "durum",
// "renk", "ozel", "tur".
struct Filtre {
  std::optional<std::string> personel, durum, renk, ozel, tur;
  std::optional<std::string>* grup(std::string_view ad);
  const std::optional<std::string>* grup(std::string_view ad) const;
  bool operator==(const Filtre&) const = default;
};
inline constexpr std::array<std::string_view, 5> FILTRE_GRUPLARI = {"personel", "durum", "renk", "ozel", "tur"};

// Arama terimi: uçları kırpılmış, dilden bağımsız Unicode küçük harfle ("I" → "i", "İ" → "i̇").
std::string arama_terimi(std::string_view metin);
// Arama kutusu ya da bir çip daraltıyor mu.
bool suzgec_acik(std::string_view arama, const Filtre& f);
// Üç sekmenin eşleşme kuralı; terim arama_terimi'nden. Görevde "bugun" çipi etkin ve bugün düşen
// görevleri tutar (bugünün işareti bakılmaz).
bool gorev_uyar(const Kayit& g, std::string_view terim, const Filtre& f, std::chrono::year_month_day bugun);
bool not_uyar(const Kayit& n, std::string_view terim, const Filtre& f);
bool cop_uyar(const CopKaydi& k, std::string_view terim, const Filtre& f);

// Çiplerin temaya bağlı renkleri: kural temayı okumaz, sayfa o anki temadan verir.
struct CipPaleti {
  std::string mavi, basari, uyari, lacivert, yazi, yazi2, panel;
};
// Bir çip: grup, değer, etiket, renk ("#RRGGBB", paletten ya da iki temada aynı).
struct Cip {
  std::string grup, deger, etiket, renk;
  bool operator==(const Cip&) const = default;
};
using CipAnahtari = std::pair<std::string, std::string>;
struct CipTanimi {
  std::vector<Cip> cipler;
  std::set<CipAnahtari> ayrac;  // arkasına ayraç konacak çipler
};
// Etkin sekmenin çipleri. Görevde personel adları kod noktası sırasıyla (büyük/küçük harf ayrı,
// "Ç" "Z"den sonra), sonra "📅 Bugün" ve "Pasif".
CipTanimi cip_tanimi(std::string_view sekme, const Kayitlar& k, const CipPaleti& p);
// Çiplerin sayıları, sekmenin bütün yüklü listesinden (süzgeç ve arama bakılmaz).
// Not sekmesinin sayıları o'dan (o == kayit_ozetleri(k)).
std::map<CipAnahtari, int> cip_sayilari(std::string_view sekme, const std::vector<Cip>& cipler, const Kayitlar& k,
                                        const KayitOzetleri& o, std::chrono::year_month_day bugun);
// Çipin yazısı: sayı bilinmiyorsa yalnız etiket, değilse etiket, iki boşluk, sayı.
std::string cip_yazisi(const std::string& etiket, std::optional<int> sayi);
// Çipin dört rengi (zemin, yazı, basılı zemin, basılı yazı); kapalı çip paletten.
struct CipRenkleri {
  std::string bg, fg, abg, afg;
  bool operator==(const CipRenkleri&) const = default;
};
CipRenkleri cip_renkleri(bool acik, const std::string& renk, const CipPaleti& p);

// --- kayıt işlemleri ---
// Onay sorularının kısa adı: başlık varsa olduğu gibi; yoksa metnin daraltılmış ilk 30 harfi ve "…".
std::string kayit_adi(const Kayit& k);
std::string kayit_adi(const CopKaydi& k);
std::string cope_tasi_sorusu(const std::string& ad);
std::string kalici_sil_sorusu(const std::string& ad);
// n gidecek, m yetki yüzünden kalacak kayıt.
std::string copu_bosalt_sorusu(std::size_t n, std::size_t m);

// Her biri kendi işlemi: deyimler sırayla, sonunda tek commit; hata fırlar (hiçbir şey yazılmaz).
// Tablo adı türden seçilen sabit metindir, her değer bağlanır.
void cope_tasi(data::Baglanti& con, std::string_view tur, std::int64_t id, const std::string& zaman,
               const std::string& silen);
void geri_al(data::Baglanti& con, std::string_view tur, std::int64_t id);
// Yalnız hâlâ silinmiş işaretli satır gider; görevin işaretleri yalnız görevle birlikte.
void kalici_sil(data::Baglanti& con, std::string_view tur, std::int64_t id);
// Sorunun saydığı kayıtlar, kimlikleriyle ve hâlâ silinmiş işaretliyse.
void copu_bosalt(data::Baglanti& con, const std::vector<CopKaydi>& gidecekler);

}  // namespace morvadelin::tasks
