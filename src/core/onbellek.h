#pragma once
// Süreli, iş parçacığına dayanıklı tek değerlik önbellek. Her boşaltmada kuşak artar: boşaltmadan
// önce başlamış bir okuma bitince eski değeri önbelleğe geri koyamaz (yoksa az önce kaydeden iş
// parçacığı bile süre dolana dek eski değeri görürdü). Yaşlar düzenli saatle ölçülür.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

namespace morvadelin::core {

template <class T>
class SureliOnbellek {
 public:
  using An = std::chrono::steady_clock::time_point;

  struct Okuma {
    std::optional<T> deger;  // önbellekteki değer (süresi dolmuş olabilir)
    bool taze = false;       // süresi içinde mi
    std::uint64_t kusak = 0; // koy() için
  };

  template <class Sure>
  Okuma oku(An simdi, Sure sure) const {
    std::lock_guard kilit(kilit_);
    Okuma o{deger_, deger_.has_value() && !bayat_ && simdi - zaman_ < sure, kusak_};
    return o;
  }

  // Okumadan bu yana boşaltılmadıysa değeri koyar.
  void koy(T deger, std::uint64_t kusak, An simdi) {
    std::lock_guard kilit(kilit_);
    if (kusak != kusak_) return;
    deger_ = std::move(deger);
    zaman_ = simdi;
    bayat_ = false;
  }

  // Boşaltır ve yerine süresi dolmuş sayılan bir değer koyar: okuyan onu görür, ama bir sonraki
  // okuma kaynağa yine gider. Önceden başlamış okumalar bunun üstüne yazamaz.
  void bayat_koy(T deger) {
    std::lock_guard kilit(kilit_);
    ++kusak_;
    deger_ = std::move(deger);
    zaman_ = {};
    bayat_ = true;
  }

  void bosalt() {
    std::lock_guard kilit(kilit_);
    deger_.reset();
    zaman_ = {};
    bayat_ = false;
    ++kusak_;
  }

 private:
  mutable std::mutex kilit_;
  std::optional<T> deger_;
  An zaman_{};
  bool bayat_ = false;
  std::uint64_t kusak_ = 0;
};

}  // namespace morvadelin::core
