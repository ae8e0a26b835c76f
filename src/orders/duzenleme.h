#pragma once
// Hazırlanan siparişin ekransız işleri: düzenleme için okunuşu ve tek işlemde yeniden yazılışı,
// askıya devri (poşet "SIP-" + numara, kalemleri ve siparişin yeni durumu tek BEGIN IMMEDIATE
// işleminde), hazır mesajının metni ve siparişin silinişi. Her işlev çağıranın bağlantısını
// kullanır; commit edilmeden atılan her hata işlemi geri alır. Pencereler (duzenleme_penceresi)
// bunları çağırır; burada hiçbir pencere öğesi yoktur.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/kosullu_yazim.h"
#include "data/sqlite.h"
#include "orders/sepet.h"
#include "ui/hizmetler.h"

namespace morvadelin::orders {

inline constexpr std::string_view HAZIRLANIYOR = "Hazırlanıyor";
inline constexpr std::string_view ECZANEDE_HAZIR = "Eczanede Hazır";

// Arada silinmiş sipariş; metni kullanıcıya olduğu gibi gösterilir.
class SiparisBulunamadi : public std::runtime_error {
 public:
  SiparisBulunamadi() : std::runtime_error("Siparis bulunamadi.") {}
};

// Düzenleme penceresinin okuduğu sipariş; alanlar saklandığı gibi (NULL boş).
struct SiparisAlanlari {
  std::optional<std::string> hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, ekleyen, notlar;
};
std::optional<SiparisAlanlari> siparis_oku(data::Baglanti& con, std::int64_t id);
// Kalemler eklendikleri sırayla (id); NULL barkod "", NULL ya da 0 adet 1.
std::vector<SepetKalemi> siparis_kalemleri(data::Baglanti& con, std::int64_t id);

// Düzenlemenin yazılacak hali; metinler kırpılmış olarak gelir, boşlar NULL yazılır.
struct Duzeltme {
  std::string hasta_adi, telefon, depo, odeme, cikis, ekleyen, notlar;
  std::vector<SepetKalemi> kalemler;
};
// Siparişin koşullu yazımlardaki izi: yedi alanı, durumu, hastası ve kalemlerinin içeriği (barkod,
// ad, adet; kalemlerin numaraları her kayıtta yenilenir, sayılmaz).
data::IzOkuyucu siparis_izi(std::int64_t id);
// İzin konumlarının pencerelerde görünen adları.
extern const std::vector<std::string_view> SIPARIS_IZ_ADLARI;
// İzdeki durum "Hazırlanıyor" mu (liste yalnız bunları gösterir).
bool iz_hazirlaniyor(const data::Degerler& iz);
inline constexpr std::string_view SIPARIS_DEVREDILMIS_METNI =
    "Bu sipariş başka bir yerde askıya devredilmiş ya da kapatılmış; silinmedi.\n\nListe güncel hâliyle yenilendi.";
// Alanları ve bütün kalemleri tek işlemde yeniden yazar ve commit eder; yalnızca sipariş hâlâ
// `okunan` gibiyse: başka terminal arada kaydettiyse ya da devrettiyse hiçbir şey yazılmaz ve sonuç
// Degisti der. Sipariş arada silinmişse SiparisBulunamadi atılır; her hata geri alınır.
data::KosulluSonuc duzeltme_yaz(data::Baglanti& con, std::int64_t id, const Duzeltme& d,
                                const data::Degerler& okunan);

// Devrin ve onay kartının okuduğu sipariş.
struct DevirBilgisi {
  std::int64_t hasta_id = 0;
  std::string hasta_adi, telefon, odeme, cikis, notlar;
  std::vector<SepetKalemi> kalemler;
};
// Kart için okunuş; sipariş yoksa boş.
std::optional<DevirBilgisi> devir_oku(data::Baglanti& con, std::int64_t id);

struct DevirSonucu {
  enum class Durum {
    Tamam,       // poşet yazıldı, sipariş "Eczanede Hazır"
    Yok,         // sipariş arada silinmiş
    Devredilmis  // artık "Hazırlanıyor" değil ya da "SIP-" + id poşeti zaten var: dokunulmadı
  } durum = Durum::Yok;
  std::int64_t aski_id = 0;
  DevirBilgisi bilgi;  // işlemin içinde yeniden okunan (Tamam'da)
  std::string yer;     // poşete verilen yer (Tamam'da; verilemediyse "")
};
// Onaydan sonra tek BEGIN IMMEDIATE işlemi: sipariş ve kalemleri yeniden okunur, poşet ve kalemleri
// yazılır, yeri `yer_secimi`ne göre hold::yer_yerlestir kuralıyla verilir, siparişin durumu değişir
// (tam bir satır değişmeli), commit. Tamam dışında hiçbir şey yazılmaz. Hata atar; atılan her şey
// geri alınır: yeri yazılmamış poşet kalmaz.
DevirSonucu devret(data::Baglanti& con, std::int64_t id, const std::string& personel, const std::string& zaman,
                   std::string_view yer_secimi = {});

// Hazır mesajı. kapanis kırpılır; boşsa kapanış cümlesi yoktur.
std::string hazir_mesaji(std::string_view hasta_adi, const std::vector<SepetKalemi>& kalemler, std::string_view odeme,
                         std::string_view kapanis, std::string_view eczane_adi, bool gizle);
// Aynısı, paylaşılan ayarlardan (wa_ilac_gizle, eczane adı).
std::string hazir_mesaji(std::string_view hasta_adi, const std::vector<SepetKalemi>& kalemler, std::string_view odeme,
                         std::string_view kapanis);

// Bildirimin alt yazısı: yalnızca gerçekten olanlar; hiçbiri olmadıysa "".
std::string devir_alt_yazisi(bool wa_acildi, bool fis_basildi);

// Silme izni: yalnızca yönetici onayından geçen iş alır; başka yoldan yapılamaz.
class SilmeIzni {
 private:
  SilmeIzni() = default;
  friend void silme_izni_iste(ui::OturumHizmeti&, std::function<void(const SilmeIzni&)>);
};
// Yönetici onayını "Sipariş silme" adıyla ister; onaylanırsa is izinle çalışır.
void silme_izni_iste(ui::OturumHizmeti& oturum, std::function<void(const SilmeIzni&)> is);

// Kalemleri, sonra siparişi tek işlemde siler ve commit eder; yalnızca sipariş hâlâ `okunan` gibiyse
// (başka terminal arada devrettiyse ya da değiştirdiyse hiçbir şey silinmez). Siparişten yapılmış
// poşete dokunmaz.
data::KosulluSonuc siparis_sil(data::Baglanti& con, std::int64_t id, const SilmeIzni& izin,
                               const data::Degerler& okunan);

// Kalemler WhatsApp metinlerinin (ad, adet) çiftleri olarak.
std::vector<std::vector<data::Deger>> wa_kalemleri(const std::vector<SepetKalemi>& kalemler);

}  // namespace morvadelin::orders
