#include "platform/bellek.h"

#include <malloc.h>

namespace morvadelin::platform {

void bellek_esiklerini_kur() {
  // İş parçacıkları kendi alanlarında kalır: tek alanda "Tümü"yü okuyan dört işçi her ayırmada aynı
  // kilidi bekliyordu (yükleme ~%30 uzun); tek alanın kazandırdığı 1-2 MB'tı.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

#if defined(__SANITIZE_ADDRESS__)
#define MORVADELIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVADELIN_ASAN 1
#endif
#endif

void bos_bellegi_birak() {
#ifndef MORVADELIN_ASAN
  malloc_trim(0);
#else
  // Denetimli derlemede ayırıcı glibc'nin değil: glibc'nin hiç kurulmamış alanını iki işçi aynı
  // anda budarken kurulumu yarışıyor, süreç çöküyordu. Bırakılacak bir şey de yok.
#endif
}

}  // namespace morvadelin::platform
