#pragma once
// Askıya poşet koyma formunun ekransız kuralları: kip (yeni, güncelleme, yeniden askı) ve mevcut
// poşetin adetleri, sayıların ve tutarların okunuşu, telefonun temizlenmesi, eksik adım. Formun
// kaydetme adımına verdiği değerler de burada tanımlıdır.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/recete.h"
#include "data/katalog_onbellek.h"

namespace morvadelin::hold {

// Aynı reçete numaralı en yeni poşet: id yoksa yeni poşet; teslim doluysa teslim edilmiş poşet
// yeniden askıya alınır ("—": teslim zamanı yazılmamış).
struct GuncelMod {
  std::optional<std::int64_t> id;
  std::string koyma;
  std::string teslim;
  bool yeniden() const { return id && !teslim.empty(); }
  bool operator==(const GuncelMod&) const = default;
};

struct MevcutAski {
  GuncelMod mod;
  std::map<std::string, int> kalemler;  // kalem_anahtari(ad) → miktar
  std::string not_;                     // poşetin notu: güncellemede form onu gösterir ve yazar
};

// Askıdaki poşet teslim edilmişe üstün gelir; ikisinde de en yüksek id. Okuma hataları sessizdir:
// o ana dek okunan kalır. Boş reçete numarası veritabanına gitmez.
MevcutAski mevcut_aski(std::string_view recete_no);
// Kalem adlarının karşılaştırma anahtarı: kırpılmış, dilden bağımsız büyük harf.
std::string kalem_anahtari(std::string_view ad);

// Adet metni: tamsayı (ondalık tabanda; "010" on) ya da ondalık sayının tam kısmı; okunamazsa 0.
int adet_oku(std::string_view metin);
// Reçetedeki kutu sayısı: ondalık tabanda tamsayı; değilse 1.
int recete_kutusu(std::string_view kutu);
// Yazılan adet kabul edilsin mi: boş ya da yalnız ASCII rakamlarından ve en çok maks.
bool adet_dogrula(std::string_view onerilen, int maks);
// Yazılan tutar Medula biçiminde ("1.234,56"); sayı çıkmazsa "".
std::string pay_bicim(std::string_view ham);
// Cep numarası: rakam dışı her şey ve baştaki 0/9 dizisi gider. Yalnız ASCII rakamları kalır
// (başka yazının rakamı WhatsApp bağlantısında numara olmaz).
std::string tel_temizle(std::string_view ham);
// Maskeli TC: ilk iki ve son iki karakter, arası "•"; kısa olan olduğu gibi, boş "(boş)".
std::string tc_gor(std::string_view tc);
// Satırın görünen adı: yakalanan ad, yoksa katalogdaki ad, o da yoksa barkod.
std::string gorunen_ad(const capture::IlacSatiri& il, const data::Katalog& katalog);

// İlk eksik zorunlu adım: "tel", "ilac", "ucret" ya da "" (hiçbiri) ve düğmenin metni.
struct EksikAdim {
  std::string adim;
  std::string metin;
  bool operator==(const EksikAdim&) const = default;
};
// okunamayan: barkodu okunamamış, düzeltilmemiş satır sayısı; varsa ilaç adımı eksiktir.
EksikAdim eksik_adim(std::string_view telefon, bool uzaktan, const std::vector<int>& adetler, int ucret,
                     int okunamayan = 0);
inline constexpr std::string_view BARKOD_OKUNAMADI = "barkodu okunamadı";

// --- formun kaydetme adımına verdikleri ---
struct FormKalemi {
  std::string barkod;
  std::string ad;        // ad değişkeninin metni (yeniden adlandırılmışsa yenisi)
  int miktar = 0;
  int recete_miktari = 0;
  bool soguk = false;
  bool operator==(const FormKalemi&) const = default;
};

struct FormDegerleri {
  std::vector<FormKalemi> kalemler;
  bool uzaktan = false;
  int ucret = -1;  // -1 seçilmedi, 1 alındı, 0 alınmadı
  std::string telefon;  // kırpılmış
  std::string hasta, tc, recete_no;
  std::string not_;  // yazıldığı gibi
  std::string yer;   // seçilen yer, "—" seçimsiz
  GuncelMod mod;
  std::string pay;         // gösterilen tutar
  std::string pay_medula;  // Medula'nın tutarı
  bool pay_dokunuldu = false;
  std::string recete_zamani;  // formun doldurulduğu reçetenin yakalanma zamanı
};

// Kaydetme adımının aldığı: değerlerin anlık görüntüsü, iletilerin üstü olacak pencere, formun
// doldurulduğu reçete kaydı ve forma dönen işlevler (diyalog gitmişse hiçbir şey yapmazlar).
struct KaydetIstegi {
  FormDegerleri degerler;
  std::string ust;
  std::function<void()> kapat;
  capture::Recete recete;
  // Satırın ad değişkenine yazar (satır yeni adı hemen gösterir).
  std::function<void(std::size_t satir, const std::string& ad)> ad_ata;
  // Boş telefon: değişken boşalır, giriş pembeleşir ve odağı alır.
  std::function<void()> telefon_iste;
  // Kaydetme adımı formu yeniden okuyarak baştan.
  std::function<void()> yeniden;
  // Kip veritabanında değişti: form güncel kayıtla yeniden dolar.
  std::function<void()> yeniden_doldur;
  // Yazıldı: form bu poşetin güncelleme kipine geçer (yeniden kaydetmek ikinci poşet açmaz).
  std::function<void(std::int64_t aski_id, const std::string& koyma)> kaydedildi;
};
using KaydetKancasi = std::function<void(const KaydetIstegi&)>;

}  // namespace morvadelin::hold
