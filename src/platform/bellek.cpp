#include "platform/bellek.h"

#include <malloc.h>

namespace morvadelin::platform {

void bellek_esiklerini_kur() {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
}

void bos_bellegi_birak() { malloc_trim(0); }

}  // namespace morvadelin::platform
