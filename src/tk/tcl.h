#pragma once
// Tcl nesneleri ve hataları. Tk'ye giden her değer Tcl_Obj olarak gider; kullanıcı metni hiçbir
// zaman bir betiğin içine yapıştırılmaz (köşeli parantez ya da $ ile komut çalıştırılamasın).
#include <tcl.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::tk {

// Tcl'den dönen hata: mesajı ve errorInfo'su ile. Öteki istisnalardan ayrı tutulur ki çağıran
// yalnızca Tk hatasını yakalayabilsin.
class TclHatasi : public std::runtime_error {
 public:
  TclHatasi(std::string mesaj, std::string ayrinti)
      : std::runtime_error(std::move(mesaj)), ayrinti_(std::move(ayrinti)) {}
  const std::string& ayrinti() const { return ayrinti_; }

 private:
  std::string ayrinti_;
};

// Tcl'in alt sistemlerini (kodlamalar, çalıştırılabilir dosyanın yolu) süreçte bir kez kurar.
void tcl_hazirla();

// Sayaçlı Tcl_Obj tutucusu. Kopyalamak yalnızca sayacı artırır.
// Metin yalnızca buradan girer ve çıkar: dışarıda UTF-8, Tcl'de Tcl 8.6'nın iç biçimi (NUL C0 80,
// U+FFFF üstü vekil çifti). Çevirmeden verilen NUL metni keser, 4 baytlık karakter Tk'nin metin
// işlemlerini bozar (string toupper çöker), okunan metin CESU-8 olur.
class Obj {
 public:
  Obj() : p_(Tcl_NewObj()) { Tcl_IncrRefCount(p_); }
  Obj(Tcl_Obj* p) : p_(p ? p : Tcl_NewObj()) { Tcl_IncrRefCount(p_); }  // NOLINT: örtük olsun
  Obj(std::string_view s);
  Obj(const std::string& s) : Obj(std::string_view(s)) {}
  Obj(const char* s) : Obj(std::string_view(s)) {}
  Obj(int v) : Obj(Tcl_NewIntObj(v)) {}
  Obj(long v) : Obj(Tcl_NewWideIntObj(v)) {}
  Obj(long long v) : Obj(Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(v))) {}
  Obj(double v) : Obj(Tcl_NewDoubleObj(v)) {}
  Obj(bool v) : Obj(Tcl_NewBooleanObj(v ? 1 : 0)) {}
  Obj(const Obj& o) : p_(o.p_) { Tcl_IncrRefCount(p_); }
  Obj(Obj&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  Obj& operator=(Obj o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Obj() {
    if (p_) Tcl_DecrRefCount(p_);
  }

  // Bir Tcl listesi: her öğe ayrı kalır (boşluk içeren ad iki sütun olmaz).
  static Obj liste(std::initializer_list<Obj> ogeler);
  static Obj liste(const std::vector<Obj>& ogeler);
  // Bir dizinin n öğesi: uzun bir listenin dilimi kopyalanmadan (sayaçlar yalnızca listede artar).
  static Obj liste(const Obj* ogeler, std::size_t n);
  static Obj liste(const std::vector<std::string>& ogeler);
  // Metni önceden kurulmuş liste (liste_metni'nin sonucu): Tk metni isteyince Tcl onu yeniden kurmaz.
  static Obj liste(const std::vector<Obj>& ogeler, std::string_view metin);

  Tcl_Obj* get() const { return p_; }
  std::string metin() const;
  // Sayıya çevrilemeyen değer için TclHatasi.
  long long tamsayi() const;
  double ondalik() const;
  bool mantiksal() const;
  std::vector<Obj> ogeler() const;
  std::vector<std::string> metinler() const;

 private:
  Tcl_Obj* p_;
};

// Öğeleri Tcl'in kendi liste yazımıyla (aynı tırnaklar, aynı ayraçlar) birleştirir; Tcl'e
// dokunmaz, her iş parçacığında çağrılabilir. Yazımı basit kurallarla kestirilemeyen öğede (süslü
// parantez, ters bölü, tırnak, NUL, dört baytlık ya da geçersiz UTF-8 ...) boş döner: metni Tcl kurar.
std::optional<std::string> liste_metni(const std::string_view* ogeler, std::size_t n);

}  // namespace morvadelin::tk
