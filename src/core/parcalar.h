#pragma once
// Çatal-birleş: elde tutulan veriyi parçalara bölüp hepsi bitene dek bekleyen tek yol. İşçiler
// core::arkada_calistir ile başlar (arka_is.h'deki 2. yol). İki girişi vardır, düzenekleri aynı,
// sözleşmeleri ayrı:
//
// parcalarda: hesap (sıralama, süzme, satır kurma). is Tcl'e ve veritabanına hiç dokunmaz, yalnızca
// k. parçasına düşen yerlere yazar (başka parçanın okuduğu ya da yazdığı yere değil; sıralanmış
// satırların yeni diziye taşınmasında her eski satırı tek parça taşır). Ana iş parçacığı da
// çağırabilir: işçide kilit, disk ya da ağ beklemesi olmadığından bekleyişi hesabın süresidir. Ana
// iş parçacığının bunu beklediği yerler (ölçüsü bench/askilar_bench.cpp'nin BM_AnaBekleme'sidir;
// hedef 285k poşetlik "Tümü"de her biri 50 ms'nin altı):
//  1. Sıralama: başlık tıklaması (hold::AskiTablosu::sirala → hold::sirala) ve devralınan satırların
//     sıralaması başkaysa (AskiTablosu::devral, yerinde). Yüklü makinede (yük 18-40) kolonların
//     çoğu 50-100 ms, en uzunları (reçete numarası, telefon, ilaçlar) 150 ms'ye dek: hedef henüz
//     tutmuyor (satırları yeni sıraya taşımak tek başına 15-40 ms).
//  2. Aramanın süzmesi: hold::AskiTablosu::suz → hold::uyanlari_bul (aynı yükte en uzunu ~30 ms).
//  3. Yazmadan sonraki yeniden yükleme (hold::AskilarSayfasi::yukle): okunan satırların sıralanması
//     (~30 ms). Okumanın kendisi orada parçasızdır; parçalı okunacak kadar büyük sekme arkada okunur.
//
// okuma_parcalarinda: paralel veritabanı okuması ("Tümü"nün poşet aralıkları; askı sayfasının
// satırları ve sayıları). Tek bağlantı bir milyon poşeti tek çekirdekte okur, parçalar dördünü
// kullanır: bu yüzden okuma işçide kalır. Güvenli biçimi:
//  - ana iş parçacığında hiç çağrılmaz: çağıranları arka işlerdir (askı sayfasının arkada okuması);
//    ana iş parçacığındaki okuma tek parça ister (hold::askilari_oku'nun parcali'sı);
//  - her parça kendi açtığı bağlantıyla okur, başkasının bağlantısına dokunmaz; kilit beklemez
//    (kilit alamayan parça çağıranın bağlantısında, onun kilidi altında yeniden okunur);
//  - Tcl'e dokunmaz; sonucu ana iş parçacığına çağıran, gönderici ile taşır.
#include <cstddef>
#include <functional>

#include "core/arka_is.h"

namespace morvadelin::core {

// Çatal-birleşin iş parçacığı sayısı: çekirdek sayısı, en çok core::esik::EN_COK_ISCI.
std::size_t isci_sayisi();

// is(k), k = 0..n-1, her biri bir kez. 0 çağıranda; çağıran min(n, isci_sayisi()) - 1 iş parçacığı
// başlatır (baslat, verilmezse core::arkada_calistir), onlar ve çağıran kimsenin başlamadığı sonraki
// parçayı alır: geç başlayan iş parçacığının parçasını çağıran yapar. Hepsi bitmeden dönmez; birinin
// hatası hepsi bittikten sonra çağırana gider.
void parcalarda(std::size_t n, const std::function<void(std::size_t k)>& is, const IsBaslatici& baslat = {});

// [0, n) aralığını parca eşit dilime böler: is(bas, son) her dilim için, parcalarda ile.
void dilimlerde(std::size_t n, std::size_t parca, const std::function<void(std::size_t bas, std::size_t son)>& is);

// parcalarda'nın düzeneğiyle, veritabanı okuyan parçalar için (yukarıdaki güvenli biçimle).
void okuma_parcalarinda(std::size_t n, const std::function<void(std::size_t k)>& is, const IsBaslatici& baslat = {});

}  // namespace morvadelin::core
