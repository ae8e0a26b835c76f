#pragma once
// Başlangıç askı yerleri (40 numaralı askı ve 8 özel yer), korunan buzdolabı yeri ve dizinler.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "data/sqlite.h"

namespace morvadelin::data {

inline constexpr int ILK_DIS_SAYISI = 40;

// Başlangıçtaki özel yerler (etiket, sira); aynı sira'yı paylaştıkları için eklenme sıraları korunur.
inline constexpr std::array<std::pair<std::string_view, int>, 8> ILK_OZEL_YERLER = {{
    {"Buzdolabı", 1000},
    {"Eczacı Masası", 1000},
    {"Banko Altı", 1000},
    {"Çekmece", 1000},
    {"1. Kutu", 1000},
    {"2. Kutu", 1000},
    {"Büyük Poşetler", 1000},
    {"Raf", 1000},
}};

struct Dizin {
  Ad ad;
  Ad tablo;
  Ad kolon;
  std::optional<Ad> ikinci = std::nullopt;
  std::optional<Ad> ucuncu = std::nullopt;
  // Kapsayan dizinlerin sonraki kolonları, sırasıyla (boşlar atlanır).
  std::array<std::optional<Ad>, 4> sonrakiler = {};
  // Kısmi dizinin koşulu: yalnızca bunu sağlayan satırlar dizine girer.
  std::optional<Sql> kosul = std::nullopt;
};

// Her açılışta kurulan dizinler. Kalem tablolarınınkilerin yanında, beş yıllık bir eczanede sayım,
// akış, istatistik ve aramaların tam tarama yapmaması için askı, hasta, sipariş, görev ve not dizinleri;
// etiket yöneticilerinin üye sorgusu da hasta tablosunu taramasın diye yol ve cari grup dizinleri.
// Ana sayfanın hasta ilk on listesi satırlarını kapsayan dizinden okur: tabloya satır satır inmez.
// (Sipariş kalemlerine ad sütunlu dizin konmaz: sırasız kalem okumaları adın sırasıyla gelirdi.)
// Askıdaki poşetlerin kısmi dizini tarama kutusunun ve yakın kayıt aramasının bütün kolonlarını
// taşır: her arama birkaç yüz poşeti yüz bin satırlık tablonun dağınık sayfalarından okuyordu.
// Rehberin kimlik dizini grup ve yol kolonlarıyla: yakın kayıt araması her poşet için tabloya inmez;
// grup ve yol dizinleri numarayla: tarama kutusu bir grubun numaralarını tek aralıktan okur.
// Günün yapıldı işaretleri gün dizininden: bekleyen görev sayımı bütün işaretleri tarıyordu.
inline constexpr std::array<Dizin, 23> DIZINLER = {{
    {"idx_aski_kalem_aski", "aski_kalemler", "aski_id"},
    {"idx_sip_kalem_sip", "siparis_kalemleri", "siparis_id"},
    {"idx_aski_durum_teslim", "askiler", "durum", Ad("teslim_zamani")},
    {"idx_aski_koyma", "askiler", "koyma_zamani"},
    {"idx_aski_tc_durum", "askiler", "tc_tam", Ad("durum")},
    {"idx_hasta_tc", "hastalar", "tc_tam"},
    {"idx_hasta_ad", "hastalar", "ad_soyad"},
    {"idx_hasta_yol", "hastalar", "diger2"},
    {"idx_hasta_cari", "hastalar", "cari_grup_adi"},
    {"idx_sip_durum", "siparisler", "durum"},
    {"idx_sip_tarih", "siparisler", "tarih"},
    {"idx_gorev_tam_zaman", "gorev_tamamlanan", "zaman"},
    {"idx_aski_hat_gonderim", "aski_hatirlatma", "gonderim_zamani"},
    {"idx_aski_hat_aski_esik", "aski_hatirlatma", "aski_id", Ad("gun_esigi")},
    {"idx_not_olusturma", "notlar", "olusturma_tarihi"},
    {"idx_not_silinme", "notlar", "silinme_tarihi"},
    {"idx_gorev_silinme", "gorevler", "silinme_tarihi"},
    {"idx_aski_koyma_kim", "askiler", "koyma_zamani", Ad("tc_tam"), Ad("hasta_adi")},
    {"idx_aski_askida", "askiler", "durum", Ad("id"), Ad("hasta_adi"),
     {Ad("recete_no"), Ad("aski_yeri"), Ad("aski_yeri_soguk"), Ad("tc_tam")}, Sql("durum = 'askida'")},
    {"idx_hasta_tc_grup", "hastalar", "tc_tam", Ad("cari_grup_adi"), Ad("diger2")},
    {"idx_gorev_tam_tarih", "gorev_tamamlanan", "tarih", Ad("gorev_id")},
    {"idx_hasta_cari_tc", "hastalar", "cari_grup_adi", Ad("tc_tam")},
    {"idx_hasta_yol_tc", "hastalar", "diger2", Ad("tc_tam")},
}};

// Yer listesi boşsa başlangıç düzenini yazar ve true döner; liste okunamıyorsa ya da bir yer bile
// varsa hiçbir şey yazmaz (düzenini kurmuş eczaneye 40 askı dayatılmasın). Ekleme bir kayıt
// noktası (savepoint) içindedir: biri başarısız olursa yarım düzen kalmaz, hata çağırana gider.
// Commit etmez.
bool ilk_aski_yerlerini_kur(Baglanti& con);

// Her dizini ayrı ayrı kurar (IF NOT EXISTS); tablo ya da kolon yoksa sessizce atlar, hata olursa
// "Dizin kurulamadi: <ad>" günlüğe yazılır ve sıradakine geçilir. Commit etmez, atmaz.
void dizinleri_kur(Baglanti& con);

// Hasta kaydının iki etiket tablosu (cari gruplar, transfer yolları). Hazırlıkta kurulur ki yol
// yöneticisi gibi yalnızca okuyan pencereler ilk açılışta tablosuz kalmasın.
inline constexpr std::array<Ad, 2> ETIKET_TABLOLARI = {"cari_gruplar", "transfer_etiketleri"};

// Etiket tablolarını kurar (IF NOT EXISTS); hata "Etiket tablosu kurulamadi: <ad>" olarak günlüğe
// yazılır ve sıradakine geçilir. Commit etmez, atmaz.
void etiket_tablolarini_kur(Baglanti& con);

// Buzdolabı yeri mi: katlanmış etiket "buzdolab" içeriyorsa. Soğuk zincir akışı bu yere dayanır;
// silinmesi baştan reddedilir.
bool korumali_yer_mi(std::string_view etiket);

}  // namespace morvadelin::data
