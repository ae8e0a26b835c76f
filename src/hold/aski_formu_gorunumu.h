#pragma once
// Askıya poşet koyma formunun ne gösterdiği, ekransız: telefon kutusunun durumu ve notları, ilaç
// satırının durumu ve kutu yazısı, kip şeridi ve açılış kutusu, kaydet düğmesi, soğuk zincir yazıları,
// hasta payının gösterilişi ve elle düzeltilmesi, ilk askı yeri. Diyalog bunları çağırır, renkleri
// ve geçişleri kendisi verir.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "capture/recete.h"
#include "hold/aski_formu.h"

namespace morvadelin::hold {

// Yazının tonu: diyalog kendi renklerine çevirir (yeşil, kırmızı, sarı).
enum class Ton { Tamam, Tehlike, Uyari };

// Telefon kutusu: yazılan metinden temizlenen numara (en çok 10 hane) ve kutunun gösterdikleri.
struct TelefonGorunumu {
  std::string numara;
  bool tamam = false;  // 10 hane ve 5 ile başlıyor
  Ton hane_tonu = Ton::Tamam;  // yazılan hanelerin rengi: 10 hane yanlışsa kırmızı
  Ton bilgi_tonu = Ton::Uyari;
  std::string bilgi;
  // Temizlik bir şey attıysa kutunun parlayacağı ton ve birkaç saniyelik not.
  std::optional<std::pair<Ton, std::string>> duzeltme;
  // Yeni numara hastaya kaydedilecek: uyarısı görünür.
  bool kayit_uyarisi = false;
  bool operator==(const TelefonGorunumu&) const = default;
};
// rehber_no açılışta rehberden gelen numara, kaynak "tc" ise TC eşleşmesinden geldi; tc reçetenin TC'si.
TelefonGorunumu telefon_gorunumu(std::string_view yazilan, std::string_view rehber_no, std::string_view kaynak,
                                 std::string_view tc);

// İlaç satırı: verilen adet reçetedekine ulaştı mı.
enum class SatirDurumu { Tamam, Kismi, Sifir };
SatirDurumu satir_durumu(int adet, int maks);
// Satırın kutu yazısı: "/ 3 kutu", tamamsa ardında "  ✓".
std::string kutu_metni(int maks, bool tamam);

// Güncelleme ve yeniden askı kipinin şeridi ve açılıştaki bilgi kutusu; yeni poşette boş.
struct KipBildirimi {
  std::string serit, baslik, metin, simge;
  bool operator==(const KipBildirimi&) const = default;
};
std::optional<KipBildirimi> kip_bildirimi(const GuncelMod& mod, const capture::Recete& recete);

// Kaydet düğmesi: eksik adım varsa metni ve kapalı; değilse güncelleme ya da askıya koyma.
enum class DugmeZemini { Gri, Amber, Basari };
struct KaydetDugmesi {
  std::string metin;
  bool etkin = false;
  DugmeZemini zemin = DugmeZemini::Gri;
  bool operator==(const KaydetDugmesi&) const = default;
};
KaydetDugmesi kaydet_dugmesi(const EksikAdim& eksik, bool guncelleme);

// Yer kartının soğuk zincir yazısı: adedi verilmiş soğuk bir satır varsa buzdolabı poşeti.
// satirlar: her satırın soğuk işareti ve adedi.
std::string soguk_ozeti(const std::vector<std::pair<bool, int>>& satirlar);
// Soğuk işaretini değiştirince programın öğrendiğini söyleyen not.
std::string soguk_ogrenildi_notu(bool soguk);

// Hasta payı: gösterilen yazı, Medula'nınkinden elle değişti mi (biçimlenmiş tutarlarla) ve alt yazı.
struct PayGorunumu {
  std::string yazi;
  bool degisti = false;
  std::string alt;
  bool operator==(const PayGorunumu&) const = default;
};
PayGorunumu pay_gorunumu(std::string_view pay, std::string_view medula);
// Elle düzeltmenin sonu: yazılan biçimlenir; boşsa Medula'nın tutarı, o da yoksa "0,00". onceki'den
// (biçimlenmiş olarak) farklıysa dokunuldu.
struct PayDuzeltmesi {
  std::string yeni;
  bool dokunuldu = false;
  bool operator==(const PayDuzeltmesi&) const = default;
};
PayDuzeltmesi pay_duzeltmesi(std::string_view yazilan, std::string_view medula, std::string_view onceki);

// Formun açıldığı yer: poşetin şimdiki yeri, yoksa ilk boş yer, o da yoksa seçimsiz ("—").
std::string ilk_yer(std::string_view mevcut, const std::vector<std::string>& bos_yerler);

}  // namespace morvadelin::hold
