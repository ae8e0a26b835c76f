#pragma once
// Testlerin Wayland masaüstü: başsız (headless) sway, XWayland'le. Debian'ın varsayılan masaüstü
// gibi program XWayland'de, tarayıcı istenirse Wayland'in kendi penceresi olarak koşar. sway kök
// kullanıcıyla çalışmayı reddeder: kökken nobody kullanıcısıyla başlatılır ve X ekranına kökün
// bağlanmasına xhost izin verir. Yok edilince sway ve XWayland biter.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvadelin::test {

// sway, xwayland, wtype, wl-paste, grim ve xhost kurulu mu (testler.sh'nin test paketlerinde).
bool sway_var();

class SwayMasaustu {
 public:
  explicit SwayMasaustu(int genislik = 1600, int yukseklik = 1000);
  ~SwayMasaustu();
  SwayMasaustu(const SwayMasaustu&) = delete;
  SwayMasaustu& operator=(const SwayMasaustu&) = delete;

  // Süreç başına tek masaüstü (Tk X bağlantısını süreç sonuna dek tutar); ilk çağrı başlatır.
  static SwayMasaustu& surec();

  bool hazir() const { return !x_ekrani_.empty(); }
  // Başlamadıysa nedeni (sway'in son satırları).
  std::string neden() const;
  const std::string& x_ekrani() const { return x_ekrani_; }  // XWayland, ":1"
  const std::string& wayland_soketi() const { return wayland_; }  // "wayland-1"
  const std::filesystem::path& calisma_klasoru() const { return calisma_; }  // XDG_RUNTIME_DIR

  // Sürecin ortamını bu masaüstüne çevirir: DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR, XDG_SESSION_TYPE.
  void ortami_cevir() const;

  // swaymsg ile bir komut ("[app_id=chromium] focus"); sway kabul ettiyse true.
  bool komut(const std::string& k) const;
  // Odaktaki pencerenin (sway ağacında focused) adı; yoksa boş.
  std::string odaktaki() const;
  // Wayland tarafında odaktaki pencereye wtype ile tuşlar: {"-M", "ctrl", "-k", "a", "-m", "ctrl"}.
  bool wtype(const std::vector<std::string>& argumanlar) const;
  // Wayland panosunun türleri (wl-paste -l); pano boşsa boş.
  std::vector<std::string> pano_turleri() const;
  // Bütün çıkışın görüntüsü (grim) PNG olarak.
  bool goruntu(const std::filesystem::path& png) const;

 private:
  std::string calistir(const std::vector<std::string>& argv, int* durum = nullptr) const;

  std::filesystem::path kok_;      // mkdtemp
  std::filesystem::path calisma_;  // kok_/calisma (XDG_RUNTIME_DIR)
  pid_t pid_ = -1;
  std::string x_ekrani_, wayland_, sway_soketi_;
};

}  // namespace morvadelin::test
