#pragma once
// Kullanıcı ve X ekranı başına tek program: ilk süreç bir kilit dosyasını flock ile tutar (süreç
// nasıl biterse bitsin çekirdek bırakır); sonraki süreç ilkine bir Unix datagram soketiyle "öne gel"
// işareti gönderir. İkisi de özel klasörde (0700) durur.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace morvadelin::platform {

// Kullanıcıya özel geçici klasör: $XDG_RUNTIME_DIR/morvadelin, olmazsa /tmp/morvadelin-<uid>.
// Gerçek bir klasör (bağ değil), sahibi biz ve izni 0700 olmalı; değilse kullanılmaz. İçine açılan
// dosyalar da O_NOFOLLOW ile açılmalı. Uygun klasör kurulamazsa nullopt.
std::optional<std::filesystem::path> ozel_klasor();

// $DISPLAY dosya adına uygun biçimde (":0.0" → "0": ekran numarası aynı sunucudur).
std::string ekran_etiketi(const char* display);

class TekOrnek {
 public:
  // Kilidi almaya çalışır; alan ilk süreçtir ve işaret soketini kurar (eski süreçten kalan soket
  // dosyası silinip yeniden bağlanır). Klasör ya da kilit kurulamazsa program yine açılsın diye
  // ilk() doğru döner, hata() nedenini söyler.
  static TekOrnek al();

  TekOrnek(TekOrnek&& o) noexcept;
  TekOrnek& operator=(TekOrnek&& o) noexcept;
  TekOrnek(const TekOrnek&) = delete;
  TekOrnek& operator=(const TekOrnek&) = delete;
  ~TekOrnek();

  bool ilk() const { return ilk_; }
  const std::string& hata() const { return hata_; }

  // İkinci süreç: ilkine "öne gel" işareti. Soket yoksa ya da kimse dinlemiyorsa false.
  bool goster_isareti_ver();
  // İlk süreç, beklemeden: işaret geldi mi. Bekleyen bütün işaretleri tüketir: sonraki çağrı yeni
  // bir işaret gelene dek false döner.
  bool isaret_geldi_mi();
  // İkinci süreç: kilidi tutan ilk sürecin numarası (kilit dosyasından); bilinmiyorsa 0.
  pid_t ilk_surecin_pid() const;

 private:
  TekOrnek() = default;
  void kapat();

  bool ilk_ = true;
  int kilit_fd_ = -1;
  int soket_fd_ = -1;
  pid_t sahip_pid_ = 0;  // soketi kuran süreç
  std::filesystem::path kilit_yolu_, soket_yolu_;
  std::string hata_;
};

}  // namespace morvadelin::platform
