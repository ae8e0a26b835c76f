#pragma once
// Baskı yolunun kullanıcıya söyledikleri: bilgi, uyarı ve hata kutuları, bir pencerenin üstünde.
// Gerçeği programın ileti kutusu; testler kutuları açmadan kaydeden bir sahtesini verir.
#include <string>
#include <string_view>

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::print {

enum class Simge { Bilgi, Uyari, Hata };

class IletiKutulari {
 public:
  virtual ~IletiKutulari() = default;
  // ust: kutunun üstünde açılacağı pencerenin yolu. Kutu kapanana dek döner.
  virtual void goster(const std::string& ust, Simge simge, std::string_view baslik, std::string_view metin) = 0;
};

// Programın ileti kutusuyla; üst pencere artık yoksa kök pencerenin üstünde açılır.
class TkIletiKutulari : public IletiKutulari {
 public:
  explicit TkIletiKutulari(tk::Yorumlayici& y) : y_(y) {}
  void goster(const std::string& ust, Simge simge, std::string_view baslik, std::string_view metin) override;

 private:
  tk::Yorumlayici& y_;
};

}  // namespace morvadelin::print
