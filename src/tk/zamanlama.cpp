#include "tk/zamanlama.h"

#include "tk/yorumlayici.h"

namespace morvadelin::tk {

TkZamanlama::TkZamanlama(Yorumlayici& y) : y_(y), gonderici_(y.gonderici()) {}

void TkZamanlama::sonra(int ms, std::function<void()> fn) { y_.after(ms, std::move(fn)); }

}  // namespace morvadelin::tk
