#pragma once
// Sıralı poşet kimlikleri, 32 bite sığdıkça kimlik başına dört baytta: bir milyon poşetlik "Tümü"nün
// sırası 8 yerine 4 MB. Dizinin yanıtı ile tablonun gösterdiği aynı dizidir (paylaşılır, kopyası
// kurulmaz: kopya yüklemenin sonunda belleğin tepesiydi). Sığmayan ilk kimlikte dizi 64 bite geçer.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace morvadelin::hold {

class Kimlikler {
 public:
  Kimlikler() = default;
  explicit Kimlikler(std::span<const std::int64_t> v) {
    reserve(v.size());
    for (const std::int64_t id : v) ekle(id);
  }

  void ekle(std::int64_t id) {
    if (!genis_mi_ && sigar(id)) {
      dar_.push_back(static_cast<std::uint32_t>(id));
      return;
    }
    genislet();
    genis_.push_back(id);
  }
  void reserve(std::size_t n) { genis_mi_ ? genis_.reserve(n) : dar_.reserve(n); }
  std::size_t size() const { return genis_mi_ ? genis_.size() : dar_.size(); }
  bool empty() const { return size() == 0; }
  std::int64_t operator[](std::size_t i) const { return genis_mi_ ? genis_[i] : std::int64_t{dar_[i]}; }
  // [bas, son) aralığı anahtar(kimlik)'e göre kararlı sıralanır.
  template <class Anahtar>
  void aralik_sirala(std::size_t bas, std::size_t son, Anahtar anahtar) {
    const auto sirala = [&](auto& v) {
      using T = typename std::decay_t<decltype(v)>::value_type;
      std::stable_sort(v.begin() + static_cast<std::ptrdiff_t>(bas), v.begin() + static_cast<std::ptrdiff_t>(son),
                       [&](T a, T b) { return anahtar(std::int64_t(a)) < anahtar(std::int64_t(b)); });
    };
    genis_mi_ ? sirala(genis_) : sirala(dar_);
  }
  std::vector<std::int64_t> vektor() const {
    std::vector<std::int64_t> r;
    r.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) r.push_back((*this)[i]);
    return r;
  }
  // Ayrılmış bellek (bayt).
  std::size_t bayt() const { return dar_.capacity() * sizeof(std::uint32_t) + genis_.capacity() * sizeof(std::int64_t); }
  bool genis() const { return genis_mi_; }

 private:
  static bool sigar(std::int64_t id) {
    return id >= 0 && id <= static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max());
  }
  void genislet() {
    if (genis_mi_) return;
    genis_.assign(dar_.begin(), dar_.end());
    std::vector<std::uint32_t>().swap(dar_);
    genis_mi_ = true;
  }

  bool genis_mi_ = false;
  std::vector<std::uint32_t> dar_;
  std::vector<std::int64_t> genis_;
};

}  // namespace morvadelin::hold
