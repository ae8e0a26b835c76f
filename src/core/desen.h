#pragma once
// Python re kalıpları PCRE2 ile: UTF, UCP, satır sonu LF; \s Python'un 29 boşluğunu tanır, \Z
// metnin sonudur, \uXXXX yazılabilir, harf duyarsızken i I İ ı birbirinin eşidir. Kalıp bir kez
// derlenir; aynı Desen birden çok iş parçacığından kullanılabilir. Metnin uzunluğu hep açıkça
// verilir (NUL bayt metnin parçasıdır). Eşleşme sınırına takılan arama eşleşmesiz sayılır ve
// kalıp başına bir kez günlüğe yazılır. Konumlar UTF-8 bayt konumudur (Python kod noktası verir).
// Geçersiz UTF-8 metinde hata olmaz: geçersiz baytlar hiçbir şeyle eşleşmez.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace morvadelin::core {

struct DesenIci;  // derlenmiş kalıp (desen.cpp)

// re.I, re.M, re.S, re.X karşılıkları; birleştirilebilir.
enum DesenBayragi : unsigned {
  BUYUK_KUCUK_YOK = 1u,  // re.IGNORECASE
  COK_SATIR = 2u,        // re.MULTILINE
  NOKTA_HEPSI = 4u,      // re.DOTALL
  GENIS = 8u,            // re.VERBOSE
};

// Derlenemeyen kalıp.
class DesenHatasi : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Bir eşleşme: grupların kapladığı metin parçasının kopyasını ve grup konumlarını tutar.
class Eslesme {
 public:
  // Grup metni (0 bütün eşleşme); grup katılmadıysa ya da yoksa "".
  std::string grup(std::size_t i = 0) const;
  std::string grup(std::string_view ad) const;
  // Grup eşleşmeye katıldı mı (Python'da None olmayan).
  bool katildi(std::size_t i) const;
  // Bayt konumları; katılmayan grupta std::string::npos.
  std::size_t bas(std::size_t i = 0) const;
  std::size_t son(std::size_t i = 0) const;
  std::size_t grup_sayisi() const { return konumlar_.size() / 2 - 1; }  // 0. grup hariç

 private:
  friend class Desen;
  std::shared_ptr<const std::string> metin_;  // aranan metnin taban_'dan başlayan parçası
  std::size_t taban_ = 0;
  std::vector<std::size_t> konumlar_;  // çiftler: baş, son (bütün metinde)
  std::shared_ptr<const DesenIci> ic_;  // adlı grupları çözmek için
};

class Desen {
 public:
  explicit Desen(std::string_view kalip, unsigned bayraklar = 0);  // DesenHatasi atabilir

  // re.search: metinde `bas` baytından sonra ilk eşleşme.
  std::optional<Eslesme> ara(std::string_view metin, std::size_t bas = 0) const;
  // re.match (Pattern.match(metin, bas)): tam `bas` baytında başlayan eşleşme.
  std::optional<Eslesme> eslestir(std::string_view metin, std::size_t bas = 0) const;
  // re.finditer: çakışmayan bütün eşleşmeler (boş eşleşmeler Python 3.7+ gibi).
  std::vector<Eslesme> hepsini_gez(std::string_view metin) const;
  // re.sub: `yeni` Python şablonu (\1, \g<1>, \g<ad>, \n, \t, \\); adet 0 → hepsi.
  std::string degistir(std::string_view metin, std::string_view yeni, std::size_t adet = 0) const;
  std::string degistir(std::string_view metin, const std::function<std::string(const Eslesme&)>& yeni,
                       std::size_t adet = 0) const;

  std::size_t grup_sayisi() const;

 private:
  std::optional<Eslesme> eslesme_(std::string_view metin, std::shared_ptr<const std::string> kopya,
                                  std::size_t bas, unsigned secenek) const;
  std::shared_ptr<const DesenIci> ic_;
};

// re.escape: metni kalıp içinde harfiyen eşleşecek biçime çevirir.
std::string desen_kacir(std::string_view metin);

}  // namespace morvadelin::core
