#pragma once
// Tema: arayüz ölçeği, yazı tipi ailesi, açık ve koyu palet, düz pencere öğelerinin varsayılanları,
// düğme/giriş/tablo biçemleri. Renkler yalnızca buradan gelir; boyutlar ölçekleme işlevlerinden
// geçer (yazdırılan çıktı hiçbir zaman ölçeklenmez).
//
// Palet ve tema seçimi süreç çapında düz değerlerdir; yalnızca tema_uygula yazar, her okuyan o anki
// değeri görür. Daha önce renklendirilmiş pencereler kendiliğinden değişmez: ekran yeniden kurulur.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/tcl.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/renk_hesabi.h"

namespace morvadelin::tk {
class Degisken;
}

namespace morvadelin::ui {

// Ekran boyutları kâğıt üstündeki boylarının 0.85'i çizilir.
inline constexpr double OLCEK = 0.85;
// po'nun verdiği en küçük punto.
inline constexpr int PUNTO_TABAN = 7;

// Punto ölçekleme: yarımlar yukarı (10 → 9), 7'den küçüğü çıkmaz.
// Sonuç int'e sığmıyorsa ya da girdi sonlu değilse std::out_of_range (ol da).
int po(double punto);
// Piksel ölçekleme: yarımlar çifte (10 → 8, 30 → 26), 1'den küçüğü çıkmaz.
int ol(double px);
// "GxY" ya da "GxY+X+Y" metninde yalnızca genişlik ve yükseklik ölçeklenir; başka biçim olduğu
// gibi döner ("400X300", "+10+20"); ölçeklenemeyen boyut ("10000000000x1") da olduğu gibi döner.
std::string boyut_olcekle(std::string_view tanim);

// Yazı tipi tanımı: aile, punto (ölçeklenmiş), biçem sözcükleri ("bold", "italic").
// Aile programın andığı addır ("Segoe UI"); Tk'ye verilirken kurulu aileye çevrilir (tcl()).
struct YaziTanimi {
  std::string aile;
  int punto = 9;
  std::vector<std::string> bicem;

  // Tk'nin -font değeri: {kurulu-aile punto biçem...}.
  tk::Obj tcl(tk::Yorumlayici& y) const;
  bool operator==(const YaziTanimi&) const = default;
  auto operator<=>(const YaziTanimi&) const = default;
};

// Verilen ailede yazı tanımı: yalnızca punto po'dan geçer, biçem sözcükleri sırasıyla kalır.
YaziTanimi yt(std::string_view aile, double punto, std::initializer_list<std::string_view> kalan = {});

// Programın ailesinde ("Segoe UI") yazı, Tk'nin -font değeri olarak.
tk::Obj yazi(tk::Yorumlayici& y, double punto, std::initializer_list<std::string_view> bicem = {});
// İki sayılık Tk listesi: -padx {sol sağ}, -pady {üst alt}.
inline tk::Obj cift(int a, int b) { return tk::Obj::liste({tk::Obj(a), tk::Obj(b)}); }

// Geçerli tema: "acik" ya da "koyu". Yalnızca tema_uygula değiştirir.
const std::string& TEMA();
inline bool koyu_mu() { return TEMA() == "koyu"; }

// Açık ve koyu değerden geçerli temanınkini seçer (çağrıldığı anda).
template <class V>
V R(V acik, V koyu) {
  return koyu_mu() ? std::move(koyu) : std::move(acik);
}
inline std::string R(const char* acik, const char* koyu) { return koyu_mu() ? koyu : acik; }

// Düğme türünün renk çifti.
struct BtnRenk {
  std::string zemin;
  std::string yazi;
  bool operator==(const BtnRenk&) const = default;
};

// Palet tutucusu: hiç örneklenmez, her üyesi süreç çapındadır. Değerler açık temayla başlar.
struct T {
  T() = delete;

  static inline const std::string NAVY = "#0E1A2C";  // iki temada da aynı
  static inline std::string NAVY2 = "#2C4468";
  static inline std::string ZEMIN = "#EEF2F7";
  static inline std::string PANEL = "#FFFFFF";
  static inline std::string GRI = "#E4EAF2";
  static inline std::string KENAR = "#CBD5E1";
  static inline std::string YAZI = "#1B2A41";
  static inline std::string YAZI2 = "#5B6B82";
  static inline std::string MAVI = "#1580D0";
  static inline std::string MINT = "#0E9A82";
  static inline std::string BASARI = "#15936A";
  static inline std::string UYARI = "#C98A0E";
  static inline std::string TEHLIKE = "#D24A5C";
  static inline std::string T_BASLIK = "#E4EAF2";
  static inline std::string T_SATIR = "#FFFFFF";
  static inline std::string T_ALT = "#F5F8FC";
  static inline std::string T_SECILI = "#D2E6FA";
  // İşaret ve seçim kutusunun iç rengi (-selectcolor). X11'de kutunun kenarları zeminin gölge
  // tonlarıyla çizilir; koyu zeminde üst ve sol kenar kaybolur: iç zeminden ayrı bir renktir.
  static inline std::string ISARET = "#FFFFFF";

  // Birden çok yerde aynı açık ve koyu çiftiyle kullanılan ikincil tonlar: çift yalnızca burada.
  static inline std::string IPTAL_ZEMIN = "#2C4468";          // İptal, Vazgeç, Kapat düğmeleri
  static inline std::string LACIVERT_DUGME = "#2C4468";       // Kaydet, Düzenle gibi lacivert düğmeler
  static inline std::string SARI_ZEMIN = "#FDF3DC";           // sarı satır ve uyarı kutusu zemini
  static inline std::string SARI_YAZI = "#A66A00";            // onun yazısı
  static inline std::string KIRMIZI_ZEMIN = "#FBE3E6";        // kırmızı satır ve hatalı alan zemini
  static inline std::string KIRMIZI_YAZI = "#C0392B";         // onun yazısı
  static inline std::string YESIL_ZEMIN = "#DDF3EC";          // yeşil satır zemini
  static inline std::string YESIL_YAZI = "#0E8A6E";           // onun yazısı
  static inline std::string SECIM_MAVISI = "#AFC2DA";         // seçim ve kenar vurgusu
  static inline std::string AMBER = "#B7791F";                // ödenmemiş, eksik: kehribar yazı
  static inline std::string SONUK = "#7A889C";                // sönük ikincil yazı
  static inline std::string BILGI_MAVISI = "#1A73B8";         // bilgi notu yazısı
  static inline std::string IPUCU = "#6B7A90";                // boş alanın ipucu yazısı
  static inline std::string GRI_YAZI = "#6B7A90";             // ana sayfa ve üst çubuğun gri yazısı
  static inline std::string YAZI_YUMUSAK = "#1B2A41";         // koyu temada biraz soluk ana yazı
  static inline std::string KUYU = "#E6ECF3";                 // kartların dizildiği çukur zemin
  static inline std::string ACIKLAMA = "#33445C";             // açıklama satırı
  static inline std::string YAZI_PARLAK = "#1B2A41";          // koyu temada beyaz ana yazı
  static inline std::string DURUM_GRISI = "#5B6B82";          // yapılmamış durumun yazısı
  static inline std::string CUBUK_DUGMESI = "#E4EAF2";        // üst çubuğun Yenile düğmesi
  static inline std::string KILIT_ZEMIN = "#FFF4CE";          // kilit beklemesi satırı
  static inline std::string KILIT_YAZI = "#5A4300";           // onun yazısı
  static inline std::string SERIT_YAZI2 = "#5B6B82";          // başlık şeridinin ikinci yazısı
  static inline std::string BANT_YAZI = "#B8C7DA";            // lacivert bant üstündeki alt yazı
  static inline std::string HATIRLATMA_ZEMIN = "#F1F5F9";     // hatırlatma penceresi
  static inline std::string HATIRLATMA_SAATI = "#A66A00";     // onun saat yazısı
  static inline std::string HATIRLATMA_BASLIGI = "#2C4468";   // onun başlık bandı
  static inline std::string EGIK_IPUCU = "#6B7A90";           // eğik ipucu yazısı
  static inline std::string SOGUK_MAVI = "#1A73B8";           // soğuk zincir (buzdolabı) mavisi
  static inline std::string IPUCU2 = "#5B6B82";               // katalog ipucu yazısı
  static inline std::string FLAS_YESIL = "#0E8A6E";           // doğru girişin yeşil parlaması
  static inline std::string ODAK_RENGI = "#1580D0";           // düğmenin odak halkası
  static inline std::string DUGME_YAZISI = "#FFFFFF";         // renkli düğmenin yazısı
  static inline std::string SALT_OKUNUR_YAZI = "#5B6B82";     // kayıt penceresinin salt okunur alan yazısı
  static inline std::string ALAN_IPUCU = "#6B7A90";           // kayıt penceresinin alan altı ipucu
  static inline std::string TELEFON_TAMAM = "#D7F2E6";        // geçerli telefon alanının zemini
  static inline std::string TUMU_SECILI = "#CDEFE2";          // ilaç listesinde 'tümü' seçili bandı
  static inline std::string SATIR_TAMAM = "#D7F2E6";          // ilaç satırı tamam zemini
  static inline std::string SATIR_TAMAM_PARLAMA = "#8EE0C0";  // satır tamamlanınca geçişin başı
  static inline std::string BOS_RAF_KARTI = "#F3F6FA";        // raf panosunda boş yer kartı
  static inline std::string AKIS_SOGUK = "#1A73B8";           // akışta soğuk zincir eki
  static inline std::string AKIS_KALEM = "#5B6B82";           // akışta olayın kalem yazısı
  static inline std::string ARAMA_IPUCU = "#7A889C";          // ana sayfa arama kutusunun ipucu
  static inline std::string GRAFIK_ZEMIN = "#E4EAF2";         // ana sayfa çubuk grafiğinin boş çubuğu
  static inline std::string TARAMA_GECMISI = "#9AA6B6";       // tarama satırında geçmiş sayısı
  static inline std::string TARAMA_SATIRI = "#5B6B82";        // tarama satırının alt yazıları
  static inline std::string HATIRLATMA_KAPAT = "#94A3B8";     // hatırlatma penceresinin Kapat düğmesi
  static inline std::string OZET_YAZI2 = "#6B7A90";           // ayar özetinin ikincil yazısı
  static inline std::string OZET_KENAR = "#B8C4D4";           // ayar özetinin kenarı
  static inline std::string OZET_KOPYALA = "#E4EAF2";         // ayar özetinin kopyala düğmesi
  static inline std::string OZET_KOPYALANDI = "#D7F2E6";      // kopyalandı anındaki düğme zemini
  static inline std::string HATIRLATMA_SERIDI = "#FDF3DC";    // görev hatırlatmasının sarı şeridi
  static inline std::string HATIRLATMA_SERIT_YAZI = "#A66A00";// onun yazısı
  static inline std::string HATIRLATMA_ACIKLAMA = "#7A889C";  // görev hatırlatmasının açıklaması
  static inline std::string SOLUK_KART = "#F4F6F9";           // yapılmış ya da kapalı görev kartı
  static inline std::string GOREV_AMBER = "#A66A00";          // görev kartının kehribar yazısı
  static inline std::string TEKRAR_ROZETI = "#8A6410";        // görev ayrıntısında tekrar rozeti
  static inline std::string KILIT_HATA_ZEMIN = "#FDE7E9";     // kilit beklemesinin ardından hata satırı
  static inline std::string KILIT_HATA_YAZI = "#8A1C24";      // onun yazısı
  static inline std::string YAZICI_SIMGESI = "#33445C";       // üst çubuğun yazıcı simgesi
  static inline std::string CUBUK_DUGMESI_USTUNDE = "#D5DEEA";// üst çubuk düğmesi imleç üstündeyken
  static inline std::string YUVARLAK_ZEMIN = "#E1E8F1";       // yuvarlak simge düğmesi
  static inline std::string YUVARLAK_USTUNDE = "#D2E6FA";     // imleç üstündeyken
  static inline std::string YUVARLAK_YAZI = "#33445C";        // simgesi
  static inline std::string ZORUNLU_GUNCELLEME = "#96313E";   // zorunlu güncellemenin uyarı yazısı

  // Basılı durumun koyulaştırma oranı.
  static inline constexpr double BASILI = BASILI_ORANI;

  // Düğme türleri, sırasıyla: birincil, basari, navy, tehlike, uyari, notr. Değer olarak tutulur:
  // tema değişmeden önce alınmış bir kopya eski renklerde kalır.
  static std::vector<std::pair<std::string, BtnRenk>> BTN;
  // Türün çifti; tabloda olmayan tür "notr" renklerini alır.
  static BtnRenk btn_rengi(std::string_view tur);

  // Programın yazı ailesi: "Segoe UI", "Tahoma" ya da "Arial"; ilk çağrıda bir kez seçilir (kurulu
  // aileler tema_baglan ile verilen yorumlayıcıdan okunur; yoksa "Segoe UI" kalır).
  static const std::string& aile();
  // Kurulu aile listesinden seçim (büyük/küçük harf ayırmadan), ekransız sınama için.
  static std::string aile_sec(const std::vector<std::string>& kurulu);
  // Tema ailesinde yazı: punto po'dan geçer, kalin ise "bold" eklenir.
  static YaziTanimi f(double boy = 10, bool kalin = false);
  // Her kanal oranla çarpılıp kesilir; "#RRGGBB" dışındaki metin olduğu gibi döner.
  static std::string koyult(std::string_view renk, double oran = 0.88);

  // Düz Button/Checkbutton/Radiobutton'lar için seçenek veritabanı varsayılanları; kutular doğruysa
  // Tk'nin kendi kutularının biçemi de (kutu_bicemleri).
  static void varsayilanlar(const tk::Widget& kok, bool kutular = true);
  // Tk'nin ileti kutusu ve klasör seçicisinin renkleri ve yazısı. Yazı ailesini çözmek fontconfig'i
  // kurar (yaklaşık 10 ms): açılış bunu ilk ekranın beklemesine bırakır. kutu_bicemleri_yoksa bu
  // temada henüz kurulmadıysa kurar (ileti kutusu açılmadan önce).
  static void kutu_bicemleri(const tk::Widget& kok);
  static void kutu_bicemleri_yoksa(const tk::Widget& kok);
  // Standart düğme: düz, kalın yazı, türün renkleri, imleç üstündeyken 0.94, basılıyken 0.72 tonu.
  // kw, btn'in kendi koyduğu bir seçeneği yinelerse std::invalid_argument (programlama hatası).
  static tk::Widget btn(const tk::Widget& ust, std::string_view metin, tk::Geri komut = {},
                        std::string_view tur = "notr", double boy = 9, const tk::Secenekler& kw = {});
  // "Standart yazı kutusu.": düz, panel renkli, odaktayken mavi çerçeveli tek satır giriş.
  static tk::Widget giris(const tk::Widget& ust, const tk::Degisken* degisken = nullptr, int genislik = 0,
                          const std::optional<YaziTanimi>& yazi = std::nullopt, const tk::Secenekler& kw = {});

  // "clam" teması ve tablo, başlık, kaydırma çubuğu, açılır kutu, ayraç, sekme biçemleri; düz
  // giriş/metin/liste kutularının renkleri. "VX.Treeview" döner.
  static std::string tablo_stil(const tk::Widget& pencere);
  // Tablonun üstünde tekerlek seçimi bir satır kaydırır (ilk ve son satırda durur).
  static tk::BagId tekerlek_secim(const tk::Widget& tv);
  // Ortak satır etiketleri: cift, tek, sari, kirmizi, yesil.
  static void satir_renkleri(const tk::Widget& tv);
  // Pencerenin üstünde koyu şerit: sol başlık, istenirse sağda ikinci metin. Paketlenmiş döner.
  static tk::Widget baslik_serit(const tk::Widget& pencere, std::string_view metin, std::string_view sag_metin = "");
};

// Verilen renk ve yazıda düz düğme: çerçevesiz, imleç üstündeyken X11'in gri etkin zemini yerine
// kendi renginin ustunde_orani tonu (standart 0.94; eski düz düğmelerin bazıları 0.88 ile koyulur,
// 1.0 üstünde renk değiştirmez). ek düğmenin öteki seçenekleridir ve buradakileri ezer (ör. tek
// piksellik kenar için -highlightthickness 1, kapalı yazının rengi). Boş komut sonra bağlanacak demektir.
tk::Widget duz_dugme(const tk::Widget& ust, const std::string& metin, const std::string& zemin,
                     const std::string& yazi_renk, const YaziTanimi& yazi, int padx, int pady, tk::Geri komut,
                     double ustunde_orani = 0.94, const tk::Secenekler& ek = {});
// Renkli düz düğmeyi açar ya da kapatır. Tk kapalı düğmenin zeminini değiştirmez: turuncu üstüne
// gri yazı okunmazdı. Kapalı düğme gri zeminde ikincil yazı rengindedir, açılınca kendi zeminine döner.
void dugme_etkin(const tk::Widget& b, bool etkin, const std::string& zemin);

// Temalı kaydırma çubuğu (ttk::scrollbar): düz kaydırma çubuğunun yerine verilen seçeneklerden
// yalnızca GECERLI olanlar geçer, ötekiler (genişlik, renk ...) sessizce düşer.
struct Kaydirma {
  Kaydirma() = delete;
  // -cursor -command -takefocus -orient -style (pencerenin adı yolundadır, seçenek değildir)
  static const std::vector<std::string_view> GECERLI;
  static tk::Widget olustur(const tk::Widget& ust, const tk::Secenekler& kw = {});
};

// Dokuz renk takma adı; tema_uygula her seferinde paletten yeniden atar.
inline std::string BG = T::ZEMIN;
inline std::string PANEL = T::PANEL;
inline std::string BORDER = T::KENAR;
inline std::string ACCENT = T::MAVI;
inline std::string SUCCESS = T::BASARI;
inline std::string WARNING = T::UYARI;
inline std::string ERROR = T::TEHLIKE;
inline std::string FG = T::YAZI;
inline std::string FG2 = T::YAZI2;

// Bildirim balonunun renkleri (tür başına): degrade üstü ve altı, yumuşak yazı, geri sayım izi ve
// çubuğu, vurgu yazısı, başlık yazısı, kenar (koyu temada kenar yok).
struct BalonRenk {
  std::string ust, alt, yumusak, iz, cubuk, vurgu, baslik;
  std::optional<std::string> kenar;
};
struct BalonTema {
  BalonRenk yakala;  // yakalama balonları
  BalonRenk islem;   // işlem balonları
};

// Not renkleri: zemin, kenar, yazı; anahtar sırası sari, yesil, mavi, pembe.
struct NotRenk {
  std::string zemin, kenar, yazi;
  bool operator==(const NotRenk&) const = default;
};
using NotRenkleri = std::vector<std::pair<std::string, NotRenk>>;
// Anahtarın renkleri; yoksa nullptr.
const NotRenk* not_rengi(const NotRenkleri& renkler, std::string_view anahtar);

// Uygulama sınıfının renk üyeleri: tema_uygula yazar, sayfalar ve çizilen öğeler okur.
struct UygRenk {
  UygRenk() = delete;
  static inline std::string P_NAVY = "#EEF2F7";    // sayfa zemini
  static inline std::string P_NAVY2 = "#FFFFFF";   // kart ve panel zemini
  static inline std::string P_HOVER = "#DCE4EE";   // üstünde zemini
  static inline std::string P_KENAR = "#CBD5E1";
  static inline std::string P_MINT = "#0E9A82";
  static inline std::string P_VURGU = "#C27C00";   // kehribar vurgu
  static inline std::string P_BEYAZ = "#1B2A41";   // ana yazı (açık temada koyu)
  static inline std::string P_GRI = "#6B7A90";     // ikincil yazı
  // Bilerek soluk yazı (sıfır sayı, boş hane): koyu temada zeminden yine okunur.
  static inline std::string P_SOLUK = "#4A5B76";
  static inline std::string P_BOS_HANE = "#3A4B68";
  static inline std::string UYARI_ZEMIN = "#FDF3DC";
  static inline std::string UYARI_YAZI = "#B7791F";
  static inline std::string P_R_ASKI = "#0E9A82";  // ana sayfada askıdakiler
  static inline std::string P_R_NOT = "#C27C00";   // notlar
  static inline const std::string P_MAVI = "#168FE5";
  static inline const std::string P_R_SIPARIS = "#168FE5";
  static const BalonTema* BALON_TEMA;
  static const NotRenkleri* NOT_RENKLERI;
};

// Pencere içi kartın iki rengi (kart kurulurken bir kez okunur): arkasındaki gölge ve tek piksellik
// kenar. IcPencere bunları miras alır (IcPencere::GOLGE).
struct KartRenk {
  static inline std::string GOLGE = "#B9C5D5";
  static inline std::string KENAR = "#3B5478";
};

// Temayı seçer: tam olarak "koyu" koyu temayı, başka her değer açık temayı. Renk sabitlerini,
// düğme türlerini, bölüm renklerini, balon ve not renklerini ve takma adları yeniden yazar.
// Var olan pencereleri değiştirmez; seçimi saklamaz.
void tema_uygula(std::string_view ad);

// T::aile'nin kurulu aileleri soracağı yorumlayıcı (açılışta bir kez; nullptr bağı keser).
void tema_baglan(tk::Yorumlayici* y);

}  // namespace morvadelin::ui
