#pragma once
// Medula reçete sayfasından reçete kaydı. Sayfa, ev sahibi programın tarayıcısından alınmış HTML
// ya da gömülü Edge okuyucusunun yazdığı sözde HTML olabilir. Eski gömülü tarayıcı öznitelik
// değerlerini tırnaksız, yeniler tırnaklı yazar: her kalıp tırnağı isteğe bağlı alır, böylece tek
// ayrıştırıcı her markanın ev sahibi programına yeter.
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::capture {

// İlaç tablosunun bir satırı; alan kimliği "f:tbl1:<satır>:<son ek>".
struct IlacSatiri {
  std::string barkod;   // ":t1" girdi değeri
  std::string kutu;     // ":t2" girdi değeri; listede hiç boş ya da "0" değildir
  std::string gun;      // ":t3"
  std::string doz;      // ":t4"
  std::string periyot;  // ":m1" seçili seçenek
  std::string ad;       // ":t6" öğe metni
  bool operator==(const IlacSatiri&) const = default;
};

// Reçete kaydı: değerler sayfada yazıldığı gibi metindir (tutarlar "1.234,56" gibi kalır).
struct Recete {
  std::string hasta;      // f:t15 ve f:t16'nın dolu olanları tek boşlukla; ikisi de boşsa "TC: " + tc
  std::string tc;         // f:t18'in değeri, denetlenmeden
  std::string recete_no;  // f:t13
  std::vector<IlacSatiri> ilaclar;  // sayfa sırasıyla, en çok 10
  std::string net_tutar;    // ilk "Toplam Tutar"ın ardındaki tutar
  std::string odeme_tutar;  // ilk "Ödenecek Tutar"ın ardındaki tutar
  std::string hasta_pay;    // "gereken toplam tutar"ın ardındaki tutar: hastanın eczaneye ödeyeceği
  std::string recete_zamani;  // ayrıştırıcı koymaz; panodan yakalama "YYYY-MM-DD HH:MM" ekler
  bool operator==(const Recete&) const = default;
};

// Sayfa metninden her çağrıda yeni bir kayıt. Girdi değeri kendi etiketinin içinde okunur: tırnaklı
// değer ilk tırnakta biter, satır sonunu geçmez, ad ile değer arasında ">" yoktur (tek satırlık
// sayfada başka kutunun değeri alınmasın). Adlarda, öğe metinlerinde ve değerlerde temel karakter
// başvuruları (&amp; &lt; &gt; &quot; &#39; &nbsp; ve sayısallar) çözülür; tutarlar çözülmez. Hiçbir metinde hata vermez: reçete olmayan sayfada
// okuyucular bir şey bulamaz, alanlar boş kalır. Durum tutmaz; aynı anda birçok iş parçacığından
// çağrılabilir. Metin geçerli UTF-8 olmalı (panonun okuyucusu bozuk baytları U+FFFD yapar).
Recete recete_parse(std::string_view html);

// Ayrıştırıcının aradığı her kalıp, Python re sözdiziminde, bayraklarıyla (core::DesenBayragi).
// Python'la karşılaştırma aynı metinleri kullansın diye dışarıda.
struct ReceteKalibi {
  std::string kalip;
  unsigned bayraklar = 0;
};
std::vector<ReceteKalibi> recete_kaliplari();

// Tutarların arandığı düz metin: etiketler ve "&nbsp;" boşluk olur, boşluk dizileri (Python'un \s'si)
// tek boşluğa iner; başka karakter başvurusu çözülmez.
std::string duz_metin(std::string_view html);

// Temel karakter başvuruları çözülür (&nbsp; U+00A0 olur); tanınmayan ve geçersiz olan aynen kalır.
std::string basvurulari_coz(std::string_view metin);

// Sayfadan okunan satır askıya ve kataloğa ancak barkodu bir barkodsa (8, 12, 13 ya da 14 ASCII
// rakamı) ve kutusu küçük bir sayıysa (1-99, yalnız ASCII rakamları) gider; değilse diyalogda
// "barkodu okunamadı" görünür, düzeltilmeden kaydedilmez.
bool barkod_gecerli(std::string_view barkod);
bool kutu_gecerli(std::string_view kutu);
inline bool satir_gecerli(const IlacSatiri& s) { return barkod_gecerli(s.barkod) && kutu_gecerli(s.kutu); }

// Aynı kopyanın düz metni kutuların o anki içeriğini gösteriyorsa (Chromium her dolu kutuyu kendi
// satırına yazar) ve bu, HTML'deki değerlerden (sayfanın kaydedilmiş hâli) ayrılıyorsa true: kutulara
// yazılmış ama portalda kaydedilmemiş bir şey var. Düz metin kutuları hiç göstermiyorsa (Firefox)
// bir şey söylenemez: false.
bool kaydedilmemis_degisiklik(std::string_view html, std::string_view duz_metin);

}  // namespace morvadelin::capture
