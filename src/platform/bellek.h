#pragma once
// Sürecin yığını: büyük okumaların geçici satırları bittikten sonra boş kalan sayfalar işletim
// sistemine geri verilir. glibc bunları kendiliğinden vermez: işçi iş parçacıklarının alanlarında ve
// yaşayan küçük nesnelerin arasındaki boşluklarda kalırlar.
namespace morvadelin::platform {

// Açılışta bir kez (işçiler başlamadan): bütün iş parçacıkları tek alanı paylaşır; büyük bloklar
// (256 KB ve üstü) hep ayrı eşlenir, yığının tepesinde 1 MB'tan fazla boşluk kalmaz. glibc'nin eşiği
// kendiliğinden yükseltmesi kapanır: bir büyük liste bırakılınca sonraki büyük listeler geri
// verilemeyen yığına düşüyordu.
void bellek_esiklerini_kur();

// Bütün alanlardaki boş sayfaları geri verir. Her iş parçacığından çağrılabilir; birkaç milisaniye
// sürer, bu yüzden büyük bir okumanın ardından bir kez çağrılır.
void bos_bellegi_birak();

}  // namespace morvadelin::platform
