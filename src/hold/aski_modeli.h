#pragma once
// Askı sekmelerinin okuma modeli: sekmenin tek sorgusunun poşetleri (büyük okumada parça parça,
// birkaç bağlantıda), onlardan işçide kurulan satırlar, sıraları ve özetleri. Tcl'e ve pencerelere
// dokunmaz: ana iş parçacığı modeli yalnızca devralır (AskiTablosu).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/zaman.h"
#include "data/sqlite.h"
#include "hold/aski_listesi.h"

namespace morvadelin::hold {

// Sekmenin tek deyimi: on yedi kolon, ilaç adları GROUP_CONCAT ile, id sırasıyla.
std::vector<data::Satir> aski_oku(data::Baglanti& con, std::string_view sekme);
// Bütün poşetleri parça parça okuyan; satırlar bellekte toplanmadan buraya gelir. Parçanın
// okuması başka bağlantıda yarıda kalırsa parça bastan'la yeniden başlar.
class AskiTarayici {
 public:
  virtual ~AskiTarayici() = default;
  // k. parça (yeniden) başlıyor: önceki satırları atılır; tahmin: en çok kaç satır gelir.
  virtual void bastan(std::size_t k, std::size_t tahmin) = 0;
  // k. parçanın sıradaki poşeti; parça içinde id sırasıyla. Farklı parçalar aynı anda başka iş
  // parçacıklarından gelir.
  virtual void satir(std::size_t k, const HamAski& r) = 0;
  // Okumanın işlemi açıldı, parçalar başlamadı: con'da okunan her şey parçalarla aynı anın verisidir.
  virtual void islem_acildi(data::Baglanti& con) { (void)con; }
  // Parçalar başlamadan, bütün poşetlerin okumasında: k. parçanın en çok kaç poşeti gelir (aynı
  // anın sayımı). İstemeyen tarayıcıya sayılmaz.
  virtual bool sayi_ister() const { return false; }
  virtual void sayilar(const std::vector<std::size_t>& en_cok) { (void)en_cok; }
};
// "Tümü"nün okuması: poşet ve kalem id'leri en çok `parca` aralığa bölünür, her aralık kendi
// bağlantısında, con'un okuma işlemi açıkken (aynı anın verisi) bir işçide okunur. Poşet id'lerinin
// genişliği esik'ten küçükse, con'da açık işlem varsa ya da dosya WAL kipindeyse tek parça. Parça
// sayısını verir (1 ile max(1, parca) arası); parçalar sırayla birleşince id sırasıdır.
std::size_t tum_askileri_tara(data::Baglanti& con, std::size_t parca, std::int64_t esik, AskiTarayici& t);
// Yalnızca verilen poşetler (artan id'ler), tek parça (k = 0): değerleri ve ilaçları bütün
// poşetlerin okumasındakiyle aynı.
void posetleri_tara(data::Baglanti& con, std::span<const std::int64_t> idler, AskiTarayici& t);
// Okunan poşetin değerlerinin kopyası (okuma geri çağrısından sonra da geçerli).
data::Satir ham_satir(const HamAski& r);
// Kimliği [bas, son] aralığındaki poşetler, tek parça (k = 0), posetleri_tara'nın değerleriyle.
void aralik_tara(data::Baglanti& con, std::int64_t bas, std::int64_t son, AskiTarayici& t);
// Aynı okuma, satırlar bellekte.
std::vector<data::Satir> tum_askiler_oku(data::Baglanti& con, std::size_t parca, std::int64_t esik);
// Bütün poşetlerin okumasının bölünmesi: parça sayısı (0: işçi sayısı) ve tek parça eşiği (eksi:
// programın eşiği). Testler küçük tabloyu da parçalara böler; ana iş parçacığı tek parça ister
// (parca = 1: okuma işçilere bölünmez, core/parcalar.h).
struct Bolme {
  std::size_t parca = 0;
  std::int64_t esik = -1;
};
// Sekmenin poşetleri (aski_oku'nunkiler, aynı sırayla) tarayıcıya; parça sayısını verir.
std::size_t sekmeyi_tara(data::Baglanti& con, std::string_view sekme, AskiTarayici& t, const Bolme& b = {});
// Okunan satırların değerlerinin özeti, okuma (id) sırasıyla: aynı okuma aynı özetleri verir; ham
// satırlar bellekte tutulmaz. Özet id'yi de kapsar; id'ler satırlardadır, burada ikinci kopyası
// tutulmaz ("Tümü"de satır başına sekiz bayt).
struct AskiOzeti {
  std::vector<std::uint64_t> ozetler;
  bool operator==(const AskiOzeti&) const = default;
};

// Bir satırın bütün değerlerinin (türleriyle) 64 bitlik özeti; okunan poşetinki aynı değerlerin
// satırınkiyle aynıdır.
std::uint64_t satir_ozeti(const data::Satir& r);
std::uint64_t satir_ozeti(const HamAski& r);

struct HazirAskilar {
  std::vector<AskiSatiri> satirlar;  // siralama'ya göre; AskiSatiri::no okuma sırasıdır
  AskiOzeti ozet;
  Siralama siralama;
  core::Zaman simdi;  // bekleme günlerinin hesaplandığı an
};

// Büyük bir okumanın ilk ekranı: sıralamanın ilk satırları (askilari_oku'nun ilk satirlar.size()
// satırının aynısı, aynı sırayla), bütün satırların sayısı ve çip sayıları: sayılar ilk ekranla
// boyanır, bütün satırlar gelince çipler yeniden boyanmaz.
struct IlkEkran {
  HazirAskilar satirlar;
  std::size_t toplam = 0;
  CipSayilari cipler;  // bütün satırların çip sayıları (cip_sayilari'nınkiyle aynı)
};

// Okunan satırlardan model: satırlar (büyük okumada birkaç iş parçacığında), sıra ve özet; sıralama
// anahtarları yalnızca sıralama boyunca kurulur. Okunan satırlar kurulurken bırakılır.
HazirAskilar askilari_hazirla(std::vector<data::Satir> okunan, const core::Zaman& simdi, const Siralama& s);
// Sekmenin okuması ve modeli birlikte: satırlar okunurken, parçaların iş parçacıklarında kurulur
// (okunan değerler bellekte toplanmaz); sonuç askilari_hazirla(aski_oku(...))'nunkiyle aynıdır.
// ilk_ekran verilirse "Tümü"nde ve "Teslim Edilenler"de bütün satırlar okunmadan önce ilk ekran ona
// gelir (okuyan iş parçacığında; gelmeyebilir).
HazirAskilar askilari_oku(data::Baglanti& con, std::string_view sekme, const core::Zaman& simdi, const Siralama& s,
                          const std::function<void(IlkEkran)>& ilk_ekran = {}, const Bolme& b = {});

// "Tümü"nün (ya da "Teslim Edilenler"in) hasta adına göre sıralamasının ilk k satırı: adlar dizinden
// okunur, yalnızca ilk k poşet bütünüyle; çipler sekmenin bütün satırlarından. Okuma işleminin içinde
// çağrılır (parçalarla aynı an). Başka sekmede, hasta adına göre sıralanmıyorsa ya da okunamazsa boş.
std::optional<IlkEkran> ilk_ekran_oku(data::Baglanti& con, const core::Zaman& simdi, const Siralama& s, std::size_t k,
                                      std::string_view sekme = "tumu");

// Metin ya da görünümüyle aranabilen eşlemenin özeti.
struct MetinOzeti {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Gösterilen satırların tablodaki (tum_) yerleri, artan. Bütün satırlar gösterilirken liste
// tutulmaz: "Tümü"nün süzgeçsiz gösteriminde satır başına dört bayt.
class Uyanlar {
 public:
  Uyanlar() = default;
  // v: artan yerler, toplam satırın içinden.
  Uyanlar(std::vector<std::uint32_t> v, std::size_t toplam);
  // Bütün n satır (süzgeç kapalı): liste hiç kurulmaz.
  static Uyanlar hepsi(std::size_t n) {
    Uyanlar u;
    u.n_ = n;
    return u;
  }
  std::size_t size() const { return n_; }
  std::uint32_t operator[](std::size_t i) const { return hepsi_ ? static_cast<std::uint32_t>(i) : v_[i]; }
  // Tablodaki k. satırın gösterimdeki sırası; gösterilmiyorsa boş.
  std::optional<std::size_t> sirasi(std::uint32_t k) const;

 private:
  std::vector<std::uint32_t> v_;
  std::size_t n_ = 0;
  bool hepsi_ = true;
};

// Arama ve çiplere uyan satırların tum içindeki yerleri. aday verilirse yalnızca onun içinde (önceki
// aramanın sonucu: bir harf eklenen arama yalnızca onda arar). Süzgeç kapalıyken liste kurulmaz. Çok
// satırda parçalar işçilerde (core::parcalarda), sıraları korunarak birleşir: ana iş parçacığı bunu
// bekler (core/parcalar.h).
Uyanlar uyanlari_bul(const std::vector<AskiSatiri>& tum, const Uyanlar* aday, const std::string& q, const Suzgec& f);

}  // namespace morvadelin::hold
