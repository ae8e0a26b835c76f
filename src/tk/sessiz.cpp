/*
 * Counts swallowed errors in one process-wide atomic; relaxed ordering is enough, since the count
 * guards no other data.
 */
#include "tk/sessiz.h"

#include <atomic>

namespace morvadelin::tk {

namespace {
std::atomic<std::size_t> sayac{0};
}  // namespace

void sessiz_gecis_say() noexcept { sayac.fetch_add(1, std::memory_order_relaxed); }
std::size_t sessiz_gecis_toplami() noexcept { return sayac.load(std::memory_order_relaxed); }

}  // namespace morvadelin::tk
