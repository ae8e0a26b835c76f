#pragma once
// Ana sayfanın etkinlik akışının pencereden bağımsız kuralları: son günlerin olayları (kayıtların
// zaten taşıdığı zamanlardan: askıya koyma, teslim, hatırlatma, sipariş, not, görev ve sabit saat
// sayıları), günlere bölme, gün başlıkları, gösterilen kalem sayısı ve akışın imzası. Akışın kendi
// olay günlüğü yok; zamanı saklanmayan iş (düzeltme, askı değiştirme) akışta görünmez.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/zaman.h"
#include "data/sqlite.h"

namespace morvadelin::home {

inline constexpr int AKIS_GUN = 7;
inline constexpr int AKIS_KALEM_AZAMI = 4;

// Bir olayın cümle parçası: metin ve türü ("ad", "fiil", "metin", "soluk", "ek", "ek_buz", "ek_sip").
using AkisParcasi = std::pair<std::string, std::string>;
// Bir kalem: ad ve miktar, ikisi de metin (miktar boş olabilir).
using AkisKalemi = std::pair<std::string, std::string>;

struct AkisOlayi {
  core::Zaman dt;
  std::string ikon;
  std::vector<AkisParcasi> parca;
  std::string kim;  // işi yapanın ilk adı; kayıt kimseyi saklamıyorsa boş
  std::string alt;
  std::vector<AkisKalemi> kalem;
  friend bool operator==(const AkisOlayi&, const AkisOlayi&) = default;
};

// Olayları görecek kişinin hakları.
struct AkisHaklari {
  bool aski = false, siparis = false, gorevler = false;
};

// Pencerenin ilk günü: bugünden AKIS_GUN - 1 gün önce, "%Y-%m-%d". Zaman metni bundan büyük ya da
// eşit olan her kayıt (ileri saatli terminalin yazdığı da) pencerededir.
std::string akis_siniri(std::chrono::year_month_day bugun);

// Askının yer parçası: rakamlardan oluşan askı "#" ile, özel yer olduğu gibi ("ek"); yer yoksa
// soğuk zincir yeri ("ek_buz"); ikisi de yoksa hiçbiri. En çok bir parça: askı varsa soğuk yer yazılmaz.
std::optional<AkisParcasi> yer_parcasi(std::optional<std::string_view> yer, std::optional<std::string_view> soguk);

// Değerin tek satırlık metni: boş, eksik ya da sıfır değer ""; boşluk dizileri tek boşluk, kenarlar atılır.
std::string tek_satir(const data::Deger& d);

// Okumaların deyimleri; tek parametreleri pencerenin ilk günüdür. Kalemler ebeveynin zaman süzgeciyle
// ve onun dizinini kullanarak seçilir (bir haftanın kalemleri, bütün kalem tablosu değil).
namespace akis_sorgu {
inline constexpr data::Sql ASKI_KALEM =
    "SELECT k.aski_id, k.ilac_adi, k.miktar FROM aski_kalemler k "
    "WHERE k.aski_id IN (SELECT id FROM askiler WHERE koyma_zamani >= ?) ORDER BY k.id";
inline constexpr data::Sql ASKI =
    "SELECT id, hasta_adi, koyma_zamani, aski_yeri, aski_yeri_soguk, kosan_personel FROM askiler "
    "WHERE koyma_zamani >= ?";
inline constexpr data::Sql TESLIM =
    "SELECT hasta_adi, teslim_zamani, teslim_personel, aski_yeri, aski_yeri_soguk FROM askiler "
    "WHERE durum='teslim' AND teslim_zamani >= ?";
inline constexpr data::Sql HATIRLATMA =
    "SELECT a.hasta_adi, h.gonderim_zamani, h.gun_esigi FROM aski_hatirlatma h JOIN askiler a ON a.id = h.aski_id "
    "WHERE h.gonderim_zamani >= ?";
inline constexpr data::Sql SIPARIS_KALEM =
    "SELECT k.siparis_id, k.urun_adi, k.miktar FROM siparis_kalemleri k "
    "WHERE k.siparis_id IN (SELECT id FROM siparisler WHERE tarih >= ?) ORDER BY k.id";
inline constexpr data::Sql SIPARIS =
    "SELECT id, hasta_adi, tarih, depo, odeme_durumu, ekleyen FROM siparisler WHERE tarih >= ?";
inline constexpr data::Sql NOT_EKLENDI =
    "SELECT baslik, icerik, olusturma_tarihi, olusturan FROM notlar WHERE olusturma_tarihi >= ?";
inline constexpr data::Sql NOT_SILINDI =
    "SELECT baslik, icerik, silinme_tarihi, silen FROM notlar WHERE IFNULL(silindi,0)=1 AND silinme_tarihi >= ?";
inline constexpr data::Sql GOREV_YAPILDI =
    "SELECT g.baslik, t.zaman, t.personel FROM gorev_tamamlanan t LEFT JOIN gorevler g ON g.id = t.gorev_id "
    "WHERE t.zaman >= ?";
inline constexpr data::Sql GOREV_SILINDI =
    "SELECT baslik, silinme_tarihi, silen FROM gorevler WHERE IFNULL(silindi,0)=1 AND silinme_tarihi >= ?";
inline constexpr data::Sql SAAT_NOTLARI = "SELECT deger FROM ayarlar WHERE anahtar='saat_notlari'";
// Önbelleğin deyimleri: değişen kayıt tek başına, pencerenin süzgeciyle okunur (?1 kimlik, ?2
// pencerenin ilk günü); pencereden çıkmış ya da silinmiş kayıt satırsız döner.
inline constexpr data::Sql TESLIM_HEPSI =
    "SELECT id, hasta_adi, teslim_zamani, teslim_personel, aski_yeri, aski_yeri_soguk FROM askiler "
    "WHERE durum='teslim' AND teslim_zamani >= ?";
inline constexpr data::Sql ASKI_TEK =
    "SELECT id, hasta_adi, koyma_zamani, aski_yeri, aski_yeri_soguk, kosan_personel FROM askiler "
    "WHERE id = ?1 AND koyma_zamani >= ?2";
inline constexpr data::Sql ASKI_KALEM_TEK =
    "SELECT aski_id, ilac_adi, miktar FROM aski_kalemler WHERE aski_id = ? ORDER BY id";
inline constexpr data::Sql TESLIM_TEK =
    "SELECT id, hasta_adi, teslim_zamani, teslim_personel, aski_yeri, aski_yeri_soguk FROM askiler "
    "WHERE id = ?1 AND durum='teslim' AND teslim_zamani >= ?2";
inline constexpr data::Sql SIPARIS_TEK =
    "SELECT id, hasta_adi, tarih, depo, odeme_durumu, ekleyen FROM siparisler WHERE id = ?1 AND tarih >= ?2";
// Önbellekli okumanın hatırlatmaları: poşetin adı kimliğiyle ayrıca (bellekte tutulur). Satırlar
// HATIRLATMA'nınkilerle aynı sırada gelir (ikisi de hatırlatmanın zaman dizininden okur).
inline constexpr data::Sql HATIRLATMA_KIMLIKLE =
    "SELECT h.aski_id, h.gonderim_zamani, h.gun_esigi FROM aski_hatirlatma h WHERE h.gonderim_zamani >= ?";
inline constexpr data::Sql POSET_ADI = "SELECT hasta_adi FROM askiler WHERE id = ?";
inline constexpr data::Sql SIPARIS_KALEM_TEK =
    "SELECT siparis_id, urun_adi, miktar FROM siparis_kalemleri WHERE siparis_id = ? ORDER BY id";
}  // namespace akis_sorgu

// Olaylar değişmez ve paylaşılır: önbellek, okuma sonucu ve akış kutusu aynı olayı tutar; bir
// tazeleme binlerce olayı kopyalamaz.
using AkisOlayiP = std::shared_ptr<const AkisOlayi>;
using AkisListesi = std::vector<AkisOlayiP>;

// Bir okumanın olayları ve imzası (akis_imzasi(bugun, olaylar) ile aynı).
struct AkisOkumasi {
  AkisListesi olaylar;
  std::string imza;
};

// Pencerenin olayları, yeniden eskiye; aynı zamanlılar toplanma sırasıyla (kaynak sırası, sonra
// veritabanının satır sırası). Başarısız sorgu yalnızca kendi kaynağını düşürür; zamanı okunamayan
// olay yalnızca kendisi düşer. Hiç yazmaz. Dosyanın değişim kaydı tamsa pencerenin poşet ve sipariş
// olayları sıralı olarak bellekte durur: yalnızca son okumadan beri değişen kayıtlar okunur ve
// yerlerine konur (data/degisim_kaydi.h); sonuç deyimlerle okunanın aynısıdır. Açık işlem yoksa
// kendi okuma işlemini açar.
AkisOkumasi akis_oku(data::Baglanti& con, const AkisHaklari& haklar, std::chrono::year_month_day bugun);
// akis_oku'nun olaylarının kopyası.
std::vector<AkisOlayi> akis_veri(data::Baglanti& con, const AkisHaklari& haklar, std::chrono::year_month_day bugun);
// Aynısı, her okumada bütün deyimlerle (önbelleksiz).
std::vector<AkisOlayi> akis_veri_deyimlerle(data::Baglanti& con, const AkisHaklari& haklar,
                                            std::chrono::year_month_day bugun);
// Olayları paylaşılan olaylara çevirir (sınamalar ve ölçümler için).
AkisListesi akis_paylas(std::vector<AkisOlayi> olaylar);

// Olayları sırası bozulmadan günlere böler: tarihi bir öncekinden farklı olan olay yeni gün açar.
using AkisGunu = std::pair<std::chrono::year_month_day, AkisListesi>;
std::vector<AkisGunu> gunlere_bol(const AkisListesi& olaylar);

// Gün başlığı: bugün "BUGÜN", dün "DÜN · " ve tarih, öteki her gün yalnızca tarih ("16 ARALIK
// ÇARŞAMBA"), Türkçe büyük harflerle.
std::string gun_basligi(std::chrono::year_month_day gun, std::chrono::year_month_day bugun);

// Gösterilen kalem sayısı: en çok AKIS_KALEM_AZAMI; tam beş kalem hepsi (gizli satırı tek kalemi saymaz).
std::size_t gorunen_kalem(std::size_t kalem_sayisi);

// Akışın imzası: bugünün tarihi ve olayların altı alanının 64 bitlik özeti. Alanlardan biri, olayların
// sayısı ya da sırası değişince ya da gün dönünce değişir.
std::string akis_imzasi(std::chrono::year_month_day bugun, const std::vector<AkisOlayi>& olaylar);
std::string akis_imzasi(std::chrono::year_month_day bugun, const AkisListesi& olaylar);

}  // namespace morvadelin::home
