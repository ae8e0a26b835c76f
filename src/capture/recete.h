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

// Sayfa metninden her çağrıda yeni bir kayıt. Hiçbir metinde hata vermez: reçete olmayan sayfada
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

}  // namespace morvadelin::capture
