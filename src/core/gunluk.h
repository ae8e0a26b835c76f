#pragma once
// Bu bilgisayarın günlüğü (veri klasöründe morvadelin.log). Hiçbir işlem istisna atmaz: yazılamayan
// bir günlük çağıranı durdurmaz. Kayıt: "%Y-%m-%d %H:%M:%S  [bolum]  mesaj", hata verilmişse
// alt satırlarda hatanın açıklaması; satır sonları CR LF. 1.000.000 baytı aşan dosya bir kuşak
// ".1" adına taşınır.
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::core {

// Günlüğe geçen hata: türünün adı ve metni (ör. {"std::runtime_error", "disk dolu"}).
struct Hata {
  std::string tur;
  std::string metin;
};

// Bir istisnadan günlük hatası: tür adı çözülmüş C++ sınıf adıdır (aynı tür hep aynı ad).
Hata hata_bilgisi(const std::exception& e);
// catch(...) içinden std::current_exception() ile; std::exception değilse tür "bilinmeyen".
Hata hata_bilgisi(std::exception_ptr e);

// Bir kayıt ekler. Boyut denetimi, taşıma ve ekleme süreç çapında tek kilit altında yapılır.
void gunluk_yaz(std::string_view bolum, std::string_view mesaj, const std::optional<Hata>& hata = std::nullopt);
void gunluk_yaz(std::string_view bolum, std::string_view mesaj, const std::exception& hata);

// gunluk_yaz gibi, ama aynı (bölüm, mesaj, hata türü, hata metninin ilk 80 karakteri) anahtarı
// 60 sn içinde bir kez yazar: döngüde tekrarlanan bir hata günlüğü doldurmasın.
void hata_yaz(std::string_view bolum, std::string_view mesaj, const std::optional<Hata>& hata = std::nullopt);
void hata_yaz(std::string_view bolum, std::string_view mesaj, const std::exception& hata);

// Hatanın açıklaması, her parça satır sonuyla biter; son parça "tür: metin\n".
std::vector<std::string> tb_metni(const Hata& hata);

// Şimdiki günlük dosyasının son `adet` satırı (satır sonları atılmış; geçersiz UTF-8 baytları
// U+FFFD olur). Dosya okunamazsa boş liste.
std::vector<std::string> gunluk_son_satirlar(std::size_t adet = 40);

// Günlüğün kendi yol kopyası: ayarlanmadıysa yollar().GUNLUK_YOLU. Değiştirmek sonraki bütün
// yazma ve okumaları yönlendirir (testler geçici klasöre yönlendirir).
std::filesystem::path gunluk_yolu();
void gunluk_yolu_ayarla(std::filesystem::path yol);

// Yalnızca testler için: hata_yaz'ın tekrar tablosunu boşaltır.
void hata_son_an_bosalt();

}  // namespace morvadelin::core
