#pragma once
// Yorumlayıcı başına tek nesne (odak halkası, kart izleyicisi, tuş işleyicileri, tutma yığını): kök
// pencereyle yaşar (Yorumlayici::tut), böylece aynı adreste kurulan sonraki yorumlayıcı eskisini görmez.
// Yalnızca ana iş parçacığından.
#include <memory>
#include <unordered_map>
#include <utility>

#include "tk/yorumlayici.h"

namespace morvadelin::tk {

namespace ayrinti {
template <class T>
std::unordered_map<const Yorumlayici*, std::weak_ptr<T>>& nesne_kayitlari() {
  static std::unordered_map<const Yorumlayici*, std::weak_ptr<T>> m;
  return m;
}
}  // namespace ayrinti

// Yorumlayıcının T nesnesi; yoksa kurulur. İkinci değer true ise yeni kuruldu: çağıran bağlarını o an
// kurar.
template <class T>
std::pair<std::shared_ptr<T>, bool> yorumlayici_nesnesi(Yorumlayici& y, const char* anahtar) {
  auto& kayit = ayrinti::nesne_kayitlari<T>()[&y];
  if (auto s = kayit.lock()) return {s, false};
  auto s = std::make_shared<T>();
  y.tut(".", anahtar, s);
  kayit = s;
  return {s, true};
}

// Kurulmuşsa yorumlayıcının T nesnesi, yoksa boş; kurmaz.
template <class T>
std::shared_ptr<T> yorumlayici_nesnesi_varsa(const Yorumlayici& y) {
  auto& m = ayrinti::nesne_kayitlari<T>();
  const auto it = m.find(&y);
  return it == m.end() ? nullptr : it->second.lock();
}

}  // namespace morvadelin::tk
