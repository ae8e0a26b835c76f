#pragma once
// Okutma reddi: barkod okuyucu bir klavyedir, kodun harflerini ve ardından Enter'ı yollar. Yazı
// almayan bir öğeye (düğme, kutunun ya da pencerenin kendisi) gelen harfler bir okutmadır: onlar ve
// onları bitiren Enter hiçbir düğmeye basmaz, ret kendi satırında birkaç saniye görünür. Kart, ileti
// kutusu ve ayrı pencereler aynı reddi kullanır; tuşlar yorumlayıcının tek tuş süzgecinden gelir.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tk/widget.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {

// Ayrı pencere açıkken yazı alanı olmayan bir öğeye okutulan kodun reddi.
inline constexpr std::string_view PENCERE_ACIKKEN_OKUTMA = "Pencere açıkken okutulan kod alınmadı";

// Düzenleme kartının dolu yazı alanına (ya da bir sayıya) okutulan kodun reddi.
inline constexpr std::string_view DOLU_ALANA_OKUTMA = "Dolu alana okutulan kod alınmadı";
inline constexpr std::string_view SAYIYA_OKUTMA = "Sayıya okutulan kod alınmadı";
// Okuyucunun harfleri sunucu zamanında en çok bu kadar arayla gelir (okuyucular 1-10 ms, eczacının
// elinden art arda dört harf bu kadar sık çıkmaz); en az bu kadar harf ve Enter bir okutmadır.
inline constexpr unsigned OKUTMA_TUS_ARALIGI_MS = 35;
inline constexpr int OKUTMA_EN_AZ_HARF = 4;

class OkutmaReddi {
 public:
  // kap: satırın konduğu öğe (kartın çerçevesi, pencerenin kökü). Satır kabın kendi düzenine en alt
  // satır olarak girer (içeriğin üstüne binmez); boy yetmezse buyut çağrılır (ayrı pencere büyür).
  OkutmaReddi(tk::Widget kap, std::string metin, std::function<void()> buyut = {});
  ~OkutmaReddi();
  OkutmaReddi(const OkutmaReddi&) = delete;
  OkutmaReddi& operator=(const OkutmaReddi&) = delete;

  // Yazı almayan odağa gelen tuş; true: tuş hiçbir öğeye ulaşmaz. Harf okutmayı başlatır ve satırı
  // gösterir; okutmanın boşluğu ve onu bitiren Enter atılır; başka bir tuş (değiştiriciler dışında)
  // okutmayı bitirir.
  bool tus(const tk::Yorumlayici::TusOlayi& t);
  // Tuş bir yazı alanına gitti: süren okutma biter.
  void bitir() { okutma_ = false; }
  bool suruyor() const { return okutma_; }
  bool gorunur() const;
  // Satır bu metinle görünür (kabın kendi metni yerine; sonraki gösterim yine kendi metniyle).
  void goster(std::string_view metin);

 private:
  void goster();
  void gizle();

  tk::Widget kap_;
  std::string metin_;
  std::function<void()> buyut_;
  bool okutma_ = false;
  tk::Widget satir_;
  std::string yonetici_;  // satırın girdiği düzen ("pack", "grid", "place"); boş: görünmüyor
  tk::Zamanlayici zaman_;
  std::shared_ptr<const std::atomic<bool>> yasiyor_;
};

// Düzenleme kartı: kökün altında dolu bir yazı alanına (notun çok satırlı kutusu da) okutulan kod (Enter'la biten hızlı harfler)
// alana yazılmaz; alan okutmadan önceki hâline döner, kartın ret satırı görünür, Enter atılır. Kodu
// alan alanlar (reçete no, barkod) kod_alani ile işaretlenir; sayı alanları boşken de okutma almaz.
void okutmaya_kapat(const tk::Widget& kok);
void kod_alani(const tk::Widget& alan);
void sayi_alani(const tk::Widget& alan);
// Kart ve ayrı pencere odaktaki yazı alanına gelen her tuşu buraya verir. at: tuş alana varmaz;
// ret doluysa okutma reddedildi (alan geri alındı), satır bu metinle görünür. Sayı alanı okutmanın
// üçüncü harfinden sonrasını hiç almaz (satır "✓"ya geçip geri dönmesin).
struct AlanOkutmasiSonucu {
  bool at = false;
  std::string_view ret;
};
AlanOkutmasiSonucu alana_okutma(tk::Yorumlayici& y, const tk::Yorumlayici::TusOlayi& t, const std::string& alan);

// Yorumlayıcının tek tuş süzgecine eklenen işleyici: tuşu kendisi ilgilendirmiyorsa boş döner,
// sıradaki işleyiciye geçilir; true/false süzgecin yanıtıdır. Sonra eklenen önce sorulur.
using TusIsleyici = std::function<std::optional<bool>(const tk::Yorumlayici::TusOlayi&)>;
int tus_isleyici_ekle(tk::Yorumlayici& y, TusIsleyici fn);
void tus_isleyici_cikar(tk::Yorumlayici& y, int kimlik);
// Aynısı fare düğmelerinin basışı ve bırakışı için (yorumlayıcının tek fare süzgeci).
using FareIsleyici = std::function<std::optional<bool>(const tk::Yorumlayici::FareOlayi&)>;
int fare_isleyici_ekle(tk::Yorumlayici& y, FareIsleyici fn);
void fare_isleyici_cikar(tk::Yorumlayici& y, int kimlik);

// fn bir kez çalışır: kurucu döndükten sonra (after 0), ya da ondan önce kökün bir öğesine tuş
// gelirse o tuş öğeye varmadan. Yazılanların izi böyle alınır: pencere açılırken okutulan ya da
// yazılan, kurucunun doldurduğu sayılıp sorulmadan atılmasın (tuşlar zamanlayıcıdan önce işlenebilir).
void ilk_tustan_once(tk::Yorumlayici& y, const std::string& kok, std::function<void()> fn);

// Kökün ilk yazı alanı (yazılabilir, odak alan, yerleştirilmiş); iç içe ayrı pencereler sayılmaz.
std::string ilk_yazi_alani(tk::Yorumlayici& y, const std::string& kok);
// Enter'ın bastığı düğme: tercih basılabiliyorsa o; yoksa vazgeçme dışındaki ilk düğme ("İptal",
// "Vazgeç", "Hayır", "Kapat" değil); yoksa boş.
std::string varsayilan_dugme(tk::Yorumlayici& y, const std::string& kok, const std::string& tercih = {});
// Öğe harfleri kendisi alıyor mu: kendi, sınıfının ya da penceresinin bir <Key> bağı var.
bool tus_alir(tk::Yorumlayici& y, const std::string& yol);
// Öğenin, sınıfının ya da penceresinin Enter bağı var mı.
bool enter_bagli(tk::Yorumlayici& y, const std::string& yol);

}  // namespace morvadelin::ui
