#include "platform/bellek.h"

#include <malloc.h>

namespace morvadelin::platform {

void bellek_esiklerini_kur() {
  // İşçiler ana iş parçacığının alanını paylaşır: kısa ömürlü her işçinin kendi alanı tepesinde
  // bir megabayta dek boşluk ve okumaların arasında kalan parçalar tutuyordu.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

void bos_bellegi_birak() { malloc_trim(0); }

}  // namespace morvadelin::platform
