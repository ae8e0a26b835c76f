#include "platform/bellek.h"

#include <malloc.h>

namespace morvadelin::platform {

void bellek_esiklerini_kur() {
  // Bütün iş parçacıkları tek alanda: işçilerin alanlarında kalan boş ama yerleşik sayfalar gider.
  // Ölçüm (100k, yük 25-45, aynı koşuda): poşet kaydeden terminalle RssAnon +17,0/+17,5 MB/saat,
  // alan başına iş parçacığıyla +20,0/+20,4; her sayfadan sonra VmRSS 56,7 MB, 59,4'e karşı. "Tümü"
  // yüklemesi yavaşlamadı (1,35x, 1,44x'e karşı); eskiden ölçülen %30 kilit beklemesi yinelenmedi.
  mallopt(M_ARENA_MAX, 1);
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
