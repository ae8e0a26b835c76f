#pragma once
// Programın kendi klasör seçicisi: temanın renkleri (açık ve koyu), UTF-8 başlık, isteyen pencerenin
// (kipli pencerelerin en üsttekinin) ortasında, önde ve klavyeyle açılır. Tk'nin kendi seçicisi açık
// temada griydi, koyu temada yarı açık kalıyordu. Üstte bulunulan klasörün yolu ve "Yukarı", ortada
// alt klasörler (gizliler gösterilmez), altta "İptal" ve "Seç". Klavye: oklar listede gezer, Enter
// seçili klasöre girer, Backspace bir yukarı çıkar, harf o harfle başlayan klasöre gider, Escape
// vazgeçer. "Seç" bulunulan klasörü verir.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::ui {

// Klasörün gizli olmayan alt klasörlerinin adları, Türk abecesiyle sıralı (bağlantılar izlenir).
// Okunamazsa boş liste ve hata dolu.
std::vector<std::string> alt_klasorler(const std::filesystem::path& klasor, std::error_code& hata);

// Seçiciyi açar ve kapanana dek olayları işler; seçilen klasörün yolu, vazgeçilirse boş. baslangic
// yoksa ya da okunamıyorsa ev klasöründen açılır.
std::string klasor_sec(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                       const std::string& baslangic = {});

}  // namespace morvadelin::ui
