#pragma once
// İleti kutuları: bölümün sorduğu ve bildirdiği her kutu buradan geçer ki testler yanıtı önceden
// verebilsin (kutu hiç açılmaz, gösterilecek olan kaydedilir).
#include <string>

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::hold {

// Simge ve tür Tk'nin adlarıyla ("info", "warning", "error", "question"; "ok", "yesno").
struct IletiKutusu {
  std::string baslik;
  std::string metin;
  std::string simge = "info";
  std::string tur = "ok";
  std::string ust = ".";
  bool operator==(const IletiKutusu&) const = default;
};

class IletiHizmeti {
 public:
  virtual ~IletiHizmeti() = default;
  // Kutuyu gösterir, basılan düğmenin Tk adını ("ok", "yes", "no") verir.
  virtual std::string goster(const IletiKutusu& kutu) = 0;
};

// tk_messageBox.
class TkIletileri final : public IletiHizmeti {
 public:
  explicit TkIletileri(tk::Yorumlayici& y) : y_(y) {}
  std::string goster(const IletiKutusu& kutu) override;

 private:
  tk::Yorumlayici& y_;
};

}  // namespace morvadelin::hold
