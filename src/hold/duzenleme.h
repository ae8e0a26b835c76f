#pragma once
// Askı kaydının düzenlenmesi, ekransız kısmı: diyaloğun durumu (pencere öğeleri yalnızca bunu
// doldurur), açılışta okunması, kaydın on yedi kolonuna ve kalem güncellemelerine çevrilmesi ve
// yazılması. Diş denetimi ve yazım tek BEGIN IMMEDIATE işlemidir: iki terminal aynı boş dişe iki
// poşet taşıyamaz; poşet ve kalemleri birlikte değişir ya da hiç değişmez.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/sqlite.h"

namespace morvadelin::hold {

struct DuzenKalemi {
  std::int64_t id = 0;
  std::string ad, barkod;
  std::string adet;  // girişin metni (yazıldığı gibi)
  std::int64_t recete_miktari = 0;
  bool soguk = false;
};

// Diyaloğun durumu. Metinler girişlerin metinleridir; "—" seçimsiz yerdir.
struct DuzenlemeDurumu {
  std::int64_t aid = 0;
  std::string durum;  // açılıştaki: "askida" ya da "teslim"
  std::string hasta;  // açılıştaki ad
  std::string hasta_adi, tc, recete_no, kosan, telefon, pay, not_;
  std::string koyma;  // ekrandaki askı zamanı
  std::string teslim_zamani, teslim_personel, teslim_kime, teslim_notu;
  std::string yer = "—", soguk_yer = "—";
  int ucret = -1;  // 1 alındı, 0 alınmadı, -1 seçilmedi
  bool uzaktan = false;
  std::vector<DuzenKalemi> kalemler;
  // Açılıştaki askı zamanı: ekranda gösterilen ve saklanan (dokunulmamış alan saklananı korur).
  std::string koyma_ilk;
  data::Deger koyma_kayitli;
  // Açılışta okunan satır ve kalemleri: kayıt başka yerde değiştiyse yazım bunu görür.
  data::Degerler okunan;
};

// Açılışta okunan durum; kayıt yoksa boş. Okuma hatası çağırana gider.
std::optional<DuzenlemeDurumu> duzenleme_oku(std::int64_t aid);
// Yer seçicinin seçenekleri: "—", poşetin seçebileceği yerler, sonra listede olmayan kendi yeri.
std::vector<std::string> yer_secenekleri(const std::vector<std::string>& secilebilir, const std::string& kayitli);

// Adedi tam sayı olmayan kalem: hiçbir şey yazılmaz, ileti ilacı adlandırır.
struct AdetHatasi : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct KalemYazimi {
  std::int64_t id = 0;
  std::int64_t miktar = 0;
  int soguk = 0;
  bool operator==(const KalemYazimi&) const = default;
};

// Kaydın yazılacak hâli: askiler'in on yedi kolonu UPDATE'in sırasıyla ve kalemler.
struct DuzenlemeYazimi {
  std::int64_t aid = 0;
  data::Degerler kolonlar;  // hasta_adi ... uzaktan_recete
  std::vector<KalemYazimi> kalemler;
  std::string yer, soguk_yer;  // yazılan yerler ("" yok)
  std::string durum;           // yeni durum
  data::Degerler okunan;       // açılıştaki satır ve kalemleri
};

// Kolonların sırası (testler ve UPDATE için).
enum Kolon {
  K_HASTA, K_RECETE, K_TC, K_TELEFON, K_PAY, K_KOYMA, K_KOSAN, K_NOT, K_DURUM, K_TZ, K_TP, K_TKIME, K_TNOTU,
  K_YER, K_SOGUK, K_UCRET, K_UZAKTAN, KOLON_SAYISI
};

// Durumdan yazımı kurar. yeni_durum boşsa açılıştaki durum kalır; "teslim" boş teslim zamanını simdi
// ile, boş teslim edeni personel ile doldurur. Soğuk kalem (❄ ve adedi 0'dan büyük) varsa seçilmemiş
// soğuk yer buzdolabi()'dır; yoksa soğuk yer boşalır. Tam sayı olmayan adet AdetHatasi (buzdolabı
// kurulmadan önce).
DuzenlemeYazimi duzenleme_hazirla(const DuzenlemeDurumu& d, const std::string& yeni_durum, const std::string& simdi,
                                  const std::string& personel, const std::function<std::string()>& buzdolabi);

struct DuzenlemeSonucu {
  bool yazildi = false;
  std::string dolu_dis;  // yazılmadıysa: başka askıdaki poşetin tuttuğu diş
  bool degisti = false;  // kayıt açılıştan beri başka yerde değişti
  bool silinmis = false;  // kayıt artık yok
};
// Kayıt açılıştaki gibi mi, diş denetimi ve yazım tek işlemde: başka terminalin teslimi, ücreti ya
// da yeri üzerine yazılmaz. Hata çağırana gider; o zaman hiçbir şey kalmaz.
DuzenlemeSonucu duzenleme_yaz(const DuzenlemeYazimi& w);
// Silme de kaydetme gibi: kayıt `okunan`daki gibiyse tek BEGIN IMMEDIATE işleminde kalemleriyle
// silinir; başka terminal bu arada teslim ettiyse, değiştirdiyse ya da sildiyse hiçbir şey silinmez.
enum class SilmeSonucu { Silindi, Degisti, Silinmis };
SilmeSonucu duzenleme_sil(std::int64_t aid, const data::Degerler& okunan);
// Kayıt silinmek istenirken başka yerde değiştiğinde gösterilen metin.
extern const char* const SILME_DEGISTI_METNI;
// Diş Dolu uyarısının metni.
std::string dis_dolu_metni(const std::string& dis);
// Kayıt düzenlenirken başka yerde değiştiğinde gösterilen metin.
extern const char* const DEGISTI_METNI;
// Kayıt düzenlenirken başka yerde silindiğinde (rehberin kayıt penceresiyle aynı söz).
inline constexpr const char* SILINMIS_METNI = "Kayıt bulunamadı (başka yerden silinmiş olabilir).";

}  // namespace morvadelin::hold
