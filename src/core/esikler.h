#pragma once
// Programın boyuta bağlı eşikleri tek tabloda, her birinin nedeniyle. Bir eşik değişecekse burada
// değişir; ölçüsü bench/ altındadır (tablonun yanındaki adlar karşılaştırmanın adlarıdır). Çağıran
// yerlerde sayı yazılmaz, buradaki ad kullanılır: aynı nedene bağlı iki yer ayrı ayrı kaymasın.
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace morvadelin::core::esik {

// --- Askı tablosu ---

// Bu kadar satırdan çok satırı tam dolu (sanal olmayan) tablo boşaltılırken silinmez, yerine boş
// bir yenisi konur; eskisinin öğeleri sonra boşta dilim dilim gider: Tk 8.6'nın treeview'ı her
// satırı ayrı öğe tutar, binlerce öğeyi tek "delete"te silmek tıklamayı bekletiyordu. Hangi
// tablonun sanal çizildiği aşağıda, SANAL_GOSTERIM_SATIRI'dadır.
inline constexpr std::size_t SANAL_TABLO_SATIRI = 1'000;
// Bu kadar satırlık bir yüklemenin bıraktığı bellek sisteme geri verilir (işçide; küçük yüklemede
// değmez).
inline constexpr std::size_t BUYUK_YUKLEME_SATIRI = 5'000;

// Bu kadar satırdan çok gösterilen tablo da sanal çizilir: treeview'ın tuttuğu her satır değerleriyle
// Tcl nesnesidir (~1,4 KB); askıdaki yedi yüz poşette ~1 MB, kaydedilen her poşette bir satır daha.
// Sanal tablo yalnızca görünen satırların nesnelerini kurar.
inline constexpr std::size_t SANAL_GOSTERIM_SATIRI = 500;

// "Tümü" ve "Teslim" okuması bu kadar poşetten sonra parçalı okunur (her parça kendi bağlantısında,
// aynı anlık görüntüyle). Bağlantı ve iş parçacığı açmak ~1 ms: birkaç bin poşetin altında tek
// okuma daha hızlıdır (10 bin poşette ~90 → ~56 ms).
inline constexpr std::int64_t PARCALI_OKUMA_POSETI = 4'000;

// Okunan satırların kurulması, sıralanması ve aramayla süzülmesi bu kadar satırdan sonra işçilere
// bölünür: altında iş parçacığı açmanın ve birleştirmenin bedeli kazancı geçer.
inline constexpr std::size_t PARALEL_KURMA_SATIRI = 20'000;

// Bu kadar satırlık bir tablo bırakıldıktan sonra boşalan sayfalar sisteme geri verilir (glibc
// kendiliğinden vermez); daha küçüğünde geri verme, kazandırdığından uzun sürer.
inline constexpr std::size_t BELLEK_GERI_VERME_SATIRI = 20'000;

// Aynı anda çalışan okuma ve kurma işçisi en çok bu kadar (çekirdek sayısı azsa o kadar): her
// parça kendi SQLite bağlantısını ve satır kopyasını açar, kasada programın yanında başka
// programlar da çalışır.
inline constexpr std::size_t EN_COK_ISCI = 4;

// Eski satırlar ve tabloların öğeleri boşta bu kadarlık dilimlerle bırakılır: bir dilim birkaç
// milisaniye sürer, arada tıklamalar ve çizim işlenir.
inline constexpr std::size_t BIRAKMA_DILIMI_SATIRI = 10'000;

// Bırakma dilimlerinin zamanı (ui::bosta_dilimle): ilki yeni tablo çizilip ilk tıklama işlendikten
// sonra başlar (Tk'nin bir çizim turu ~100 ms'yi bulabilir), her dilim tek adımdır (yukarıdaki kadar
// satır) ve ardından kısa bir ara gelir: tuşlar ve kaydırma dilimlerin arasında beklemeden işlenir.
inline constexpr std::chrono::milliseconds BIRAKMA_GECIKMESI{150};
inline constexpr std::chrono::milliseconds BIRAKMA_ARASI{10};
// Büyük bir yüklemenin geçici belleklerinin sisteme geri verilmesi ilk gösterimden bu kadar sonra,
// işçide: ilk dilimin çizimi ve ilk kaydırma önce gelir.
inline constexpr std::chrono::milliseconds GERI_VERME_GECIKMESI{300};

// Sanal tablonun kaydırdıkça kurduğu satır nesneleri bu kadarı geçince atılır (görünenleri tablo
// zaten tutar): yüz bin satırı baştan sona kaydırmak belleği satır başına büyütmesin.
inline constexpr std::size_t SANAL_NESNE_SATIRI = 4 * SANAL_TABLO_SATIRI;

// "Tümü" okunurken önce gösterilen ilk ekranın satırları: büyük bir pencerenin görünen satırlarından
// çok (ötesine kaydırılırsa bütün satırlar gelene dek boş satırlar görünür).
inline constexpr std::size_t ILK_EKRAN_SATIRI = 100;

// Yerinde tazeleme (yalnız değişen satırlar) ile baştan doldurma arasındaki seçim. Tk tablonun
// bütününü tek seferde, parça parça silmekten çok daha hızlı siler: satırların çoğu değiştiyse ya da
// gittiyse (başka sekmeye geçiş) baştan doldurulur. Paylar küçük tablolarda oranın tek başına karar
// vermesini önler (on satırın altısı değişti diye baştan doldurmak gereksiz).
// Satır sayısı ikiye katlanıp bu kadar daha büyüdüyse ya da üçte birinin bu kadar altına indiyse
// satırlar karşılaştırılmadan baştan doldurulur (yüz bin satır yürünmez).
inline constexpr std::size_t YERINDE_BUYUME_PAYI = 128;
inline constexpr std::size_t YERINDE_KUCULME_PAYI = 256;
// Değişen satırlar bu kadarı ve yeni satırların yarısını geçerse baştan doldurulur.
inline constexpr std::size_t YERINDE_DEGISEN_PAYI = 64;
// Giden satırlar bu kadarı ve kalanların iki katını geçerse baştan doldurulur.
inline constexpr std::size_t YERINDE_GIDEN_PAYI = 256;

// --- Arama ---

// Elle askının hasta araması her bu kadar satırda vazgeçildi mi (daha yeni bir tuş geldi mi) diye
// sorar: her satırda bir çağrı taramayı yavaşlatır, bin satırda bir sormak eski aramayı yine yeni
// tuştan hemen sonra bırakır.
inline constexpr std::size_t VAZGECME_BAKIS_SATIRI = 1'024;

// --- Boşta dilimleme ---

// Boşta bölünen bir işin bir dilimde harcayacağı süre (ui::bosta_dilimle): 8 ms, 60 Hz'lik bir
// karenin yarısı; tuşlar ve çizim dilimler arasında işlenir, iş yine az dilimde biter.
inline constexpr std::chrono::microseconds BOSTA_DILIM_SURESI{8'000};

}  // namespace morvadelin::core::esik
