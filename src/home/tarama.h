#pragma once
// Tarama kutusunun pencereden bağımsız kuralları: askıdaki poşetlerin arama kaydı, Türkçe katlamayla
// eşleme, bir duraklamanın okuması (poşetler, gösterilecek satırların yakın kayıtları ve önceki
// teslim sayısı tek bağlantıda), okutulan kodun yolu, Enter kararı, seçimin yürümesi, satırın
// düşüş boyları ve satır metinleri.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/degisim_kaydi.h"
#include "data/sqlite.h"
#include "hold/benzerlik.h"

namespace morvadelin::home {

inline constexpr int ARAMA_AZAMI = 6;
inline constexpr int ARAMA_GECIKME_MS = 180;
inline constexpr int ARAMA_DOKUM_ARA = 60;
inline constexpr int ARAMA_DOKUM_KARE = 10;
inline constexpr int ARAMA_DOKUM_ADIM_MS = 16;
inline constexpr const char* UYARI_SERIT = "#F59E0B";

// Askıdaki bir poşetin arama kaydı; benzer ve gecmis yalnızca gösterilen satırlarda doldurulur.
// aski_yeri yakın kayıt araması için (yalnızca askı yeri, soğuk yer değil).
struct AramaKaydi {
  std::int64_t id = 0;
  std::string kod, ad, tc, yer, ilac, arama, aski_yeri;
  std::vector<hold::BenzerBolum> benzer;
  std::int64_t gecmis = 0;
};

// Sorgunun bir satırından kayıt: yer dolu olan iki yerin " + " ile birleşimi, arama metni adı, kodu,
// ilaç adlarını ve barkodları tek boşlukla birleştirip ara_norm'dan geçirir (TC ve yer aranmaz).
AramaKaydi arama_kaydi(std::int64_t id, const std::string& kod, const std::string& ad, const std::string& yer,
                       const std::string& soguk, const std::string& tc, const std::string& ilac,
                       const std::string& barkod);

// Askıdaki bütün poşetler, en yenisi önce (askıdakilerin kısmi dizininden; teslim edilmişler okunmaz),
// ve kalemleri poşet poşet eklenme sırasıyla; ikisi tek okuma işleminde. Kalemler GROUP_CONCAT gibi
// birleşir (NULL atlanır, ayraç öteki her değerin arasında): tek sorgunun GROUP BY'ı bütün kalemleri
// sıralıyordu. Kalemlerin sırası poşetin kimliğiyle verilir: dizinin sırası olur, geçici ağaç kurulmaz.
inline constexpr data::Sql ASKIDA_ARAMA_SQL =
    "SELECT a.id, a.recete_no, a.hasta_adi, a.aski_yeri, a.aski_yeri_soguk, a.tc_tam "
    "FROM askiler a WHERE a.durum = 'askida' ORDER BY a.id DESC";
inline constexpr data::Sql ASKIDA_KALEM_SQL =
    "SELECT k.aski_id, CAST(k.ilac_adi AS TEXT), CAST(k.barkod AS TEXT) FROM askiler a "
    "JOIN aski_kalemler k ON k.aski_id = a.id WHERE a.durum = 'askida' ORDER BY a.id, k.id";
inline constexpr data::Sql GECMIS_SQL =
    "SELECT COUNT(DISTINCT recete_no) FROM askiler WHERE tc_tam=? AND durum='teslim' AND recete_no IS NOT NULL "
    "AND TRIM(recete_no)<>''";
std::vector<AramaKaydi> askida_arama_kayitlari(data::Baglanti& con);

// Bir bağlantının arama kayıtları ve okundukları andaki veri sürümü (PRAGMA data_version). Sürüm
// başka bir bağlantı ya da süreç yazdıkça değişir; bağlantının kendi yazmalarında değişmez: önbellek
// yalnızca kendi bağlantısıyla ve hiç yazmayan bir bağlantıyla kullanılır. Sürüm değişince yalnızca
// değişim kaydının adını verdiği poşetler yeniden okunur (kayıt yoksa ya da izleyici baştan
// kurdurursa hepsi).
struct AramaOnbellegi {
  std::optional<std::int64_t> surum;
  std::vector<AramaKaydi> kayitlar;  // en yenisi önce
  data::DegisimIzleyici izleyici;
  std::map<std::pair<std::size_t, std::string>, std::vector<std::string>> grup_numaralari;
};
// Sürüm önbellektekiyle aynıysa önbellektekiler, değilse güncellenip saklananlar. Yakın kayıt
// araması bellekteki poşetlerden; rehberin grup numaraları (grup başına bir dizin aralığı) sürüm
// değişene dek saklanır: rehberin değişimi kaydedilmez, sürüm her değişince yeniden sorulur.
const std::vector<AramaKaydi>& askida_arama_kayitlari(data::Baglanti& con, AramaOnbellegi& o);

// Aranacak sözcükler: boşluklarda bölünmüş, katlanmış; aynı sözcük bir kez.
std::vector<std::string> arama_sozcukleri(std::string_view metin);
// Her sözcük arama metninin bir parçası mı (sırası ve yeri önemsiz).
bool eslesir(const AramaKaydi& k, const std::vector<std::string>& sozcukler);

// Bir duraklamanın sonucu: ilk ARAMA_AZAMI eşleşme (yakın kayıtları ve geçmişiyle) ve bütün eşleşme sayısı.
struct AramaSonucu {
  std::vector<AramaKaydi> kayitlar;
  std::size_t toplam = 0;
};
// Metnin kırpılmışı 2 karakterden kısaysa okumaz, boş döner. Poşetlerin okunamaması çağırana
// gider; satır başına yakın kayıt ya da sayım hatası o satırı uyarısız bırakır.
// onbellek verilirse poşetler onun üzerinden okunur (sonuç taze okumayla aynı).
AramaSonucu arama_oku(data::Baglanti& con, std::string_view metin, AramaOnbellegi* onbellek = nullptr);
bool aranir_mi(std::string_view metin);

// Kutudaki metnin gideceği yol: boş hiçbir yere; 12 ve daha çok yalnız rakam ilaç barkodu;
// başka her şey poşet kodu (boşluklar atılmış olarak teslime).
enum class Gonderim { Yok, IlacBarkodu, PosetKodu };
Gonderim gonderim(std::string_view metin);

// Enter'ın kararı. liste_taze: arama beklemiyor ya da sürmüyor ve liste kutunun şimdiki
// (kırpılmış) metni için çizildi; değilse Enter her zaman okutulmuş kod gibi işler.
struct EnterKarari {
  enum Tur { Teslim, IlkiniSec, Sorgula } tur;
  int sira = -1;
  bool operator==(const EnterKarari&) const = default;
};
EnterKarari enter_karari(int satir_sayisi, int secili, bool liste_taze);

// Ok tuşu: seçim yoksa yukarı son satırı, aşağı ilkini alır; uçlarda döner. Satır yoksa -1.
int sec_tasi(int satir_sayisi, int secili, int yon);

// Düşüşün kare kare yükseklikleri: max(1, round(hedef × (1 − (1 − t)³))), yarımlar çifte.
std::vector<int> dokum_boylari(int hedef, int kare = ARAMA_DOKUM_KARE);

// Satır metinleri.
std::vector<std::string> ilac_satirlari(const AramaKaydi& k);
std::string uyari_satiri(const hold::BenzerBolum& b);
std::string gecmis_metni(std::int64_t n);
std::string kalan_metni(std::size_t n);
// Yer yalnız rakamsa (askı numarası) büyük yazılır.
bool yer_numara_mi(std::string_view yer);

inline constexpr const char* ILAC_VAR = "Bu ilaç aşağıdaki poşetlerde — birini seçin";
inline constexpr const char* ILAC_YOK = "İlaç barkodu — askıda bu ilacı taşıyan poşet yok";
inline constexpr const char* OK_TUSLARI = "Ok tuşlarıyla seçin, Enter ile teslim edin";
inline constexpr const char* KODSUZ = "Bu kaydın askı kodu yok — Askıdakiler'den teslim edin";
inline constexpr const char* ULASILAMADI = "Veritabanına ulaşılamadı — arama yapılamadı";
inline constexpr const char* IPUCU_TAM = "Askı kodu okut  ·  ya da isim, ilaç yaz";

}  // namespace morvadelin::home
