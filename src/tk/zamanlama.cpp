#include "tk/zamanlama.h"

#include "tk/yorumlayici.h"

namespace morvadelin::tk {

void TkZamanlama::sonra(int ms, std::function<void()> fn) { y_.after(ms, std::move(fn)); }

}  // namespace morvadelin::tk
