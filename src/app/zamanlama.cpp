#include "app/zamanlama.h"

#include "tk/yorumlayici.h"

namespace morvadelin::app {

void TkZamanlama::sonra(int ms, std::function<void()> fn) { y_.after(ms, std::move(fn)); }

}  // namespace morvadelin::app
