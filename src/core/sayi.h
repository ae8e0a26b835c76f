#pragma once
// Python'un sayı davranışı: round yarımı çifte yuvarlar, // eksi sonsuza doğru böler, int(metin)
// boşluk ve işaret kabul eder, her zaman onluk okur ("010" → 10).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvadelin::core {

// round(x): en yakın tam sayı, yarım olan çift sayıya (2.5 → 2, 3.5 → 4, -0.5 → 0).
std::int64_t yuvarla(double x);

// f"{x:.{basamak}f}": ikili değerin tam ondalık açılımı, yarım çifte; ayraç her yerel ayarda nokta.
// Saklanan, hesaplanan ve anahtar olan her ondalık metin bununla yazılır (printf("%f") değil).
std::string ondalik_yaz(double x, int basamak);

// a // b (b sıfır olmamalı).
std::int64_t taban_bol(std::int64_t a, std::int64_t b);

// int(metin): çevre boşlukları, bir + ya da -, onluk rakamlar (Unicode onluk rakamlar da), rakamlar
// arasında tek alt çizgi. Geçersizse ya da 64 bite sığmazsa boş.
std::optional<std::int64_t> tamsayi_oku(std::string_view metin);
// Elle yazılan sayı alanları (adet, kutu): çevre boşlukları, bir + ya da -, yalnızca ASCII onluk
// rakamlar. Başka yazıların rakamları ve alt çizgi geçersizdir (eczacı onları yazmaz, okutulan kod
// sayı sanılmasın). Geçersizse ya da 64 bite sığmazsa boş.
std::optional<std::int64_t> ascii_tamsayi_oku(std::string_view metin);

}  // namespace morvadelin::core
