#pragma once
// Metin yardımcıları: Python'un str davranışı (boşluk kümesi, kod noktası uzunluğu ve dilimi,
// tam Unicode büyük/küçük harf) ve Türkçe adları karşılaştırılabilir kılan anahtarlar.
// Bütün metinler UTF-8; geçersiz bayt dizileri U+FFFD sayılır. Uzunluklar kod noktasıdır.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::core {

// Python'un boşluk saydığı 29 kod noktasından biri mi (str.isspace, str.strip, split, \s).
bool bosluk_mu(char32_t c);

// str.strip() / lstrip() / rstrip(): Python boşlukları atılır.
std::string kirp(std::string_view s);
std::string sol_kirp(std::string_view s);
std::string sag_kirp(std::string_view s);

// str.split(): boşluk dizilerinde böler, boş parça vermez.
std::vector<std::string> bosluklara_bol(std::string_view s);
// bosluklara_bol'un parçaları tek boşlukla birleşmiş (" ".join(s.split())); ara parça kurulmaz.
std::string bosluklari_sadele(std::string_view s);
// str.split(ayrac): ayraç boş olmamalı; boş parçalar kalır ("a,,b" → "a", "", "b").
std::vector<std::string> bol(std::string_view s, std::string_view ayrac);

// UTF-8 ile kod noktası dizisi arasında; geçersiz baytlar U+FFFD olur.
std::u32string utf32(std::string_view s);
std::string utf8(std::u32string_view s);
void utf8_ekle(std::string& hedef, char32_t c);

// len(s): kod noktası sayısı.
std::size_t uzunluk(std::string_view s);
// s[bas:son] Python dilimi: kod noktasıyla, eksi indis sondan sayar, taşan indis kırpılır.
std::string dilim(std::string_view s, std::int64_t bas, std::optional<std::int64_t> son = std::nullopt);

// str.upper() / str.lower(): tam Unicode eşlemesi, dilden bağımsız (ICU kökü: "ß" → "SS", "I" → "i").
std::string buyuk_harf(std::string_view s);
std::string kucuk_harf(std::string_view s);

// str.center / ljust / rjust: genişlik kod noktasıyla; dolgu tek karakter.
std::string ortala(std::string_view s, std::size_t genislik, char32_t dolgu = U' ');
std::string sola_yasla(std::string_view s, std::size_t genislik, char32_t dolgu = U' ');
std::string saga_yasla(std::string_view s, std::size_t genislik, char32_t dolgu = U' ');

// str.isdigit(): boş değil ve her karakter bir rakam (Unicode Digit ya da Decimal).
bool rakam_mi(std::string_view s);
// Boş değil ve yalnız ASCII rakamları: barkod ve sayı alanları başka yazının rakamını almaz.
bool ascii_rakamlar(std::string_view s);

// Karşılaştırma anahtarı: kenar boşlukları atılır, küçük harfe iner, ı İ ğ ş ç ö ü (iki hâli de)
// i i g s c o u olur. "IŞIK" ile "ışık" aynı anahtarı verir.
std::string norm(std::string_view s);

// Arama anahtarı: norm ile aynı katlama, ama boşluklar olduğu gibi kalır; yok → "". Hastayı, ilacı,
// poşeti arayan her kutu bununla katlar: "ibrahim", "IBRAHIM" ve "İbrahim" aynı anahtarı verir.
std::string ara_norm(std::optional<std::string_view> s);
// Aynısı, hedef'in sonuna (yüz binlerce satırın anahtarı tek metne yazılırken).
void ara_norm_ekle(std::string_view s, std::string& hedef);
// Kısa yol: ASCII ve Türkçe harflerden (ve â î û ·) oluşan metni o'ya katlar (en çok s.size() bayt),
// sonun işaretçisini verir; başka bir harf görürse nullptr: o metin ara_norm'un genel yolundan geçer.
char* ara_norm_hizli(std::string_view s, char* o);

// Tek satırlık gösterim için kısaltma: kenar boşluksuz, en çok n karakter; kesilirse
// ilk n-1 karakter (sonundaki boşluk atılmış) + "…". n en az 1.
std::string kisalt(std::optional<std::string_view> s, std::size_t n);

// TC kimlik numarası 11 rakam değilse (boş değilken) kaydetmeden önce sorulacak metin; değilse boş.
// Yabancı uyruklunun numarası başka biçimde olabilir: kayıt engellenmez, yalnızca sorulur.
std::optional<std::string> tc_uyarisi(std::string_view tc);

}  // namespace morvadelin::core
