#pragma once
// Çatal-birleş: elde tutulan veriyi parçalara bölüp hepsi bitene dek bekleyen tek yol. İşçiler
// core::arkada_calistir ile başlar (arka_is.h'deki 2. yol). İki girişi vardır, düzenekleri aynı,
// sözleşmeleri ayrı:
//
// parcalarda: hesap (sıralama, süzme, satır kurma). is Tcl'e ve veritabanına hiç dokunmaz, yalnızca
// k. parçasına düşen yerlere yazar (başka parçanın okuduğu ya da yazdığı yere değil; satırların yeni
// sıraya yerinde taşınmasında yolun her yerini tek parça yazar). Ana iş parçacığı da çağırabilir:
// işçide kilit, disk ya da ağ beklemesi olmadığından bekleyişi hesabın süresidir. Ana iş parçacığının
// bunu beklediği yerler (ölçüsü bench/askilar_bench.cpp'nin BM_AnaBekleme'sidir; hedef 285k poşetlik
// "Tümü"de her biri 50 ms'nin altı):
//  1. Sıralama: başlık tıklamasında (hold::AskiTablosu::sirala_arkada) yeni sıra ve onun yolu işçide
//     hesaplanır, tablo sıra gelene dek eskisidir; ana iş parçacığı yalnızca satırları yolla yerinde
//     taşır (hold::yolla_yerlestir; BM_AnaBekleme/3, yük ~40: ortancası 19 ms, en uzunu 38-48 ms;
//     yük ~34'te bir kez 62 ms). Satırları değiştiren çağrı (yeniden yükleme, yerinde tazeleme)
//     süren hesabı bekler (AskiTablosu::siralamayi_bekle: hesabın kalanı, en çok ~100-180 ms; yalnızca
//     ikisi üst üste gelirse). Az satırda (PARALEL_KURMA_SATIRI'ndan az) sıralama ana iş
//     parçacığındadır; devralınan satırların sıralaması başkaysa (AskiTablosu::devral, yerinde) da
//     (hesap ve taşıma birlikte, BM_AnaBekleme/0: aynı yükte en uzunu 110-130 ms; seyrek: okuma
//     sürerken başlık tıklanırsa).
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
