#pragma once
// Programın tek canlılık kalıbı. Sonradan çalışan her geri çağrı (bağ, zamanlayıcı, arka işin
// sonucu) dokunacağı nesnenin std::weak_ptr'ını taşır ve ona yalnızca ana iş parçacığında,
// çalışmadan hemen önce bakar (lock() ya da expired()); nesne gittiyse hiçbir şey yapmaz.
//  - shared_ptr ile tutulan nesne (pencere durumu, sayfa) weak_from_this() verir; lock() nesneyi
//    çağrı boyunca yaşatır.
//  - Tek sahipli nesne (üye, unique_ptr ile tutulan alt sistem) bir Canli<T> tutar; zayif() aynı
//    türden weak_ptr verir. Ömrü sahibinindir: lock()'un verdiği yalnızca çağrı boyunca tutulur,
//    saklanmaz. Yıkıcının ilk işi bitir(): yıkım sırasında gelen geri çağrı yarım nesneye dokunmaz.
// Arka iş parçacığı weak_ptr'ı yalnızca taşır, hiç bakmaz: sonucu yorumlayıcıdan uzun yaşayan
// göndericiyle (tk::Yorumlayici::Gonderici, tk::Zamanlama::gonderici) ana iş parçacığına yollar,
// bakış orada olur. Nesneler ana iş parçacığında yıkıldığından kilit ya da kapı gerekmez.
#include <memory>

namespace morvadelin::core {

template <class T>
class Canli {
 public:
  explicit Canli(T* ben) : ben_(ben, [](T*) {}) {}
  Canli(const Canli&) = delete;
  Canli& operator=(const Canli&) = delete;

  std::weak_ptr<T> zayif() const { return ben_; }
  // Bundan sonra zayif()'ın verdikleri expired() der.
  void bitir() { ben_.reset(); }

 private:
  // Silmeyen sahip: nesnenin ömrü sahibinindir; yalnızca zayıf tutamakların denetim bloğu için.
  std::shared_ptr<T> ben_;
};

}  // namespace morvadelin::core
