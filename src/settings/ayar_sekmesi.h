#pragma once
// Ayarlar sayfasının bir sekmesinin yüzü; sayfa sekmelerini yalnızca bununla bilir. Her sekme kendi
// dosyasındadır (ayarlar_<sekme>.h/.cpp): deftere kendini kurar, Kaydet'i bekleyen bir şeyi olup
// olmadığını söyler, Kaydet'e değerlerini verir ve kaydederken o arada başka terminalin sakladığıyla
// birleşir. Düğmeleriyle hemen yazan sekmeler (Askı Yerleri, Ortak Klasör) ve Sürüm yalnızca kurulur.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ayar.h"
#include "core/gunluk.h"
#include "settings/kurallar.h"
#include "tk/degisken.h"
#include "tk/widget.h"

namespace morvadelin::settings {

struct AyarlarSayfasi;

class AyarSekmesi {
 public:
  // Kaydet'i bekleyen değişikliğin türü: düğme şeridinin satırı buna göre seçilir.
  enum class Bekleyen { Yok, Alan, Personel };

  explicit AyarSekmesi(AyarlarSayfasi& s) : s_(s) {}
  virtual ~AyarSekmesi() = default;
  AyarSekmesi(const AyarSekmesi&) = delete;
  AyarSekmesi& operator=(const AyarSekmesi&) = delete;

  // Defterdeki yazısı.
  virtual std::string_view ad() const = 0;
  // Sekmeyi sayfanın defterine kurar (bir kez, defter sırasıyla).
  virtual void kur() = 0;
  // Kaydet'i bekleyen değişiklik: izlenen bir değişken kurulduğundaki metninden başkaysa Alan.
  virtual Bekleyen bekleyen() const;
  // Kaydet'in yazacağı değerlerden bu sekmeninkiler: ekrandakiler ya da (ilk) kurulduğundakiler.
  virtual void degerleri_yaz(SayfaDegerleri& d, bool ilk) const {
    (void)d;
    (void)ilk;
  }
  // Kaydet'ten önce, hiçbir şey yazılmadan: kaydı durduran sorunun metni; d ekrandaki değerler.
  virtual std::optional<std::string> kayit_engeli(const SayfaDegerleri& d) {
    (void)d;
    return std::nullopt;
  }
  // Kaydedilecek sözlüğe bu sekmenin payı; simdi şimdi saklananlar (sayfa açıkken başka terminal
  // değiştirmiş olabilir). Başkasınınkini ezecekse yazmaz ve kutunun metnini döner.
  virtual std::optional<std::string> kayda_kat(core::Sozluk& ay, const core::Sozluk& simdi) {
    (void)ay;
    (void)simdi;
    return std::nullopt;
  }

  // Defterdeki çerçevesi (kurulmadıysa geçersiz).
  tk::Widget kok;

 protected:
  // Değişken Kaydet'i bekler: şimdiki metni ilk değeridir, her yazılışta düğme şeridi tazelenir.
  void izle(const tk::Degisken& v);
  // Değişkenin ekrandaki ya da (ilk) kurulduğundaki metni.
  std::string metin(const tk::Degisken& v, bool ilk) const;
  bool isaret(const tk::Degisken& v, bool ilk) const;
  // Sayfa yaşıyorsa f'yi çalıştıran geri çağrı; sekme sayfayla yaşar, f bu sekmeye dokunabilir.
  template <class F>
  auto geri(F f) const {
    return [z = zayif(), f] {
      if (auto k = z.lock()) f();
    };
  }
  std::weak_ptr<AyarlarSayfasi> zayif() const;
  // oku işçide çalışır; sonucu sayfa yaşıyorsa goster'e gelir. Hata günlüğe yazılır, gösterilen kalır.
  template <class T, class Oku, class Goster>
  void arkada_oku(Oku oku, Goster goster) {
    auto sonuc = std::make_shared<std::shared_ptr<T>>();
    arkada_calistir(
        [sonuc, oku = std::move(oku)]() mutable {
          try {
            *sonuc = std::make_shared<T>(oku());
          } catch (const std::exception& e) {
            core::gunluk_yaz("ayarlar", "Ayarlar sayfasi okunamadi", e);
          }
        },
        [sonuc, goster = std::move(goster)] {
          if (*sonuc) goster(**sonuc);
        });
  }

  AyarlarSayfasi& s_;

 private:
  // is işçide, bitti sonra ana iş parçacığında (sayfa ve penceresi yaşıyorsa); sayfa ikisinin
  // arasını sayar (arkada_okuyor).
  void arkada_calistir(std::function<void()> is, std::function<void()> bitti);

  std::vector<std::pair<tk::Degisken, std::string>> izlenen_;
};

}  // namespace morvadelin::settings
