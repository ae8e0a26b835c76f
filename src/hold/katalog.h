#pragma once
// Ürün kataloğunun ekransız parçaları: listenin okunması (bu terminalin önbelleğinden, önbellek boşsa
// veritabanından), aramanın seçim kuralı ve yazma işlemleri. Her yazma commit'ten sonra iki önbelleği
// de aynı biçimde değiştirir; başarısız yazma önbelleğe dokunmaz.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/kosullu_yazim.h"
#include "data/katalog_onbellek.h"

namespace morvadelin::hold {

struct Urun {
  std::string barkod;
  std::string ad;
  int soguk = 0;  // sıfır değilse soğuk zincir
  bool operator==(const Urun&) const = default;
};

// Aramada "yalnız soğuk zincir ürünleri" diyen sözcükler (katlanmış).
inline constexpr std::array<std::string_view, 4> SOGUK_SOZ = {"❄", "buzdolabi", "soguk", "zincir"};

// Sayfanın tam listesi ve her ürünün arama metni (katlanmış "barkod ad"): her tuşta yeniden
// katlanmasın diye yüklemede bir kez hazırlanır. Yüklemeyle bütünüyle değişir, yerinde değişmez.
// Arama metinleri tek alanda art arda: ürün başına ayrı bir metin ayırmak on bin üründe yarım MB'tı.
// Sayfanın listesi. Satırların metinleri kopyalanmaz: kaynak (önbelleğin anlık görüntüsü ya da
// okunan liste) liste yaşadıkça tutulur ve değişmez. 285k'lık eczanede 11.400 ürün iki kez ~1 MB'tı.
// Satır başına kaynağın sırası (4 bayt) ve soğuk biti.
struct KatalogListesi {
  std::shared_ptr<const data::Katalog> kaynak = std::make_shared<data::Katalog>();
  std::vector<std::uint32_t> sira;  // ada göre sırayla kaynağın sıraları
  std::vector<bool> soguklar;       // sira ile aynı sırada
  std::size_t boyut() const { return sira.size(); }
  std::string_view barkod(std::size_t i) const { return kaynak->barkod(sira[i]); }
  std::string_view ad(std::size_t i) const { return kaynak->ad(sira[i]); }
  int soguk(std::size_t i) const { return soguklar[i] ? 1 : 0; }
  Urun urun(std::size_t i) const { return {std::string(barkod(i)), std::string(ad(i)), soguk(i)}; }
  std::string anahtar_alani;
  std::vector<std::uint32_t> anahtar_sonu;  // i. ürünün metni önceki sondan bu sona
  std::string_view anahtar(std::size_t i) const {
    const std::uint32_t bas = i == 0 ? 0 : anahtar_sonu[i - 1];
    return std::string_view(anahtar_alani).substr(bas, anahtar_sonu[i] - bas);
  }
};
// Verilen sırayla; liste ürünleri kendisi tutar (aynı barkod yinelenirse ilk yerinde, sonuncunun adıyla).
std::shared_ptr<const KatalogListesi> liste_kur(std::vector<Urun> urunler);
// Önbellekte ürün varsa ondan (ada göre kod noktası sırasıyla; eşit adlar barkoda göre; metinler
// önbelleğin anlık görüntüsünde kalır), yoksa veritabanından ada göre. Okuma hatası boş liste (hata
// standart hata akışına yazılır).
std::shared_ptr<const KatalogListesi> liste_kur(const data::KatalogOnbellek& onbellek);

// Arama metninin sözcükleri, katlanmış.
std::vector<std::string> arama_kelimeleri(std::string_view metin);
// Her sözcüğü arama metninde geçen ürünlerin sıraları; soguk_yalniz ise soğuk olmayanlar atlanır.
std::vector<std::size_t> suz(const KatalogListesi& liste, const std::vector<std::string>& kelimeler,
                             bool soguk_yalniz);
// Arama kutusunun seçimi: soğuk sözcüğü varsa yalnız soğuk ürünler öteki sözcüklerle; öyle bir ürün
// yoksa bütün sözcükler düz metin olarak.
std::vector<std::size_t> ara(const KatalogListesi& liste, std::string_view metin);

// Elle yazılan barkodun reddi; kural kataloğun beslemesininki (yalnızca ASCII rakam): ortak katalog her
// terminalde görünür.
inline constexpr std::string_view BARKOD_GECERSIZ = "Barkod Geçersiz";
inline constexpr std::string_view BARKOD_GECERSIZ_METNI =
    "Barkod yalnızca rakamlardan oluşur.\n\nBarkodu okutun ya da rakamlarını yazın.";

// Tabloda bu barkodla kayıtlı ürünün adı (NULL ad ""); kayıt yoksa boş. Okuma hatası çağırana gider.
std::optional<std::string> kayitli_urun_adi(std::string_view barkod);

// Katalog satırının koşullu yazımdaki izi: adı (NULL "") ve soğuk zinciri (0/1).
data::IzOkuyucu urun_izi(std::string_view barkod);
data::Degerler urun_izi(std::string_view ad, bool soguk);
inline const std::vector<std::string_view> URUN_IZ_ADLARI = {"ürün adı", "soğuk zincir"};

// Ürünü ekler ya da günceller. eski_barkod boş değilse düzenlemedir: eski satır hâlâ `okunan` gibiyse
// yazılır (başka terminal arada değiştirdiyse ya da sildiyse hiçbir şey yazılmaz, sonuç onu der);
// barkoddan farklıysa eskisi aynı işlemde silinir: ikinci yazma başarısız olursa ürün kaybolmaz.
// Hata çağırana gider; önbellek ancak commit'ten sonra değişir.
data::KosulluSonuc urun_yaz(data::KatalogOnbellek& onbellek, std::string_view barkod, std::string_view ad, bool soguk,
                            std::string_view eski_barkod = {}, const data::Degerler& okunan = {});
// Ürünü yalnızca satır hâlâ `okunan` (urun_izi(ad, soğuk): sayfanın gösterdiği) gibiyse siler; başka
// terminal arada değiştirdiyse ya da sildiyse hiçbir şey silinmez, sonuç onu der. Hata çağırana
// gider, önbellek commit'ten sonra değişir (silinmişse de önbellekten düşer).
data::KosulluSonuc urun_sil(data::KatalogOnbellek& onbellek, std::string_view barkod, const data::Degerler& okunan);

}  // namespace morvadelin::hold
