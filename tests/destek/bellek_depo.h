#pragma once
// Testlerin tek sahte paylaşılan ayar deposu: bellekte "ayarlar" tablosu. Yazma bir işlemdir
// (ya hep ya hiç); istenirse okuma, yazma ya da belli sıradaki deyim hata verir. Yalnızca başlık:
// çekirdek testleri de pencere takımına bağlanmadan kullanır.
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/ayar.h"

namespace morvadelin::test {

class BellekAyarDeposu : public core::OrtakAyarDeposu {
 public:
  std::vector<std::pair<std::string, std::string>> hepsini_oku() override {
    std::lock_guard k(kilit_);
    ++okuma_;
    if (okuma_hatasi) throw std::runtime_error("disk I/O error");
    return satirlar_;
  }
  void yaz(const std::vector<std::pair<std::string, std::string>>& kayitlar) override {
    std::lock_guard k(kilit_);
    if (yazma_hatasi) throw std::runtime_error("attempt to write a readonly database");
    auto taslak = satirlar_;  // işlem: commit'e kadar yalnızca taslakta
    int sira = 0;
    for (const auto& [anahtar, deger] : kayitlar) {
      if (++sira == hatali_deyim) throw std::runtime_error("database is locked");
      koy_(taslak, anahtar, deger);
    }
    satirlar_ = std::move(taslak);
  }
  // Hata bayraklarına bakmadan satırı koyar (testin hazırlığı).
  void koy(const std::string& anahtar, const std::string& deger) {
    std::lock_guard k(kilit_);
    koy_(satirlar_, anahtar, deger);
  }
  std::map<std::string, std::string> tablo() const {
    std::lock_guard k(kilit_);
    return {satirlar_.begin(), satirlar_.end()};
  }
  int okuma_sayisi() const {
    std::lock_guard k(kilit_);
    return okuma_;
  }

  bool okuma_hatasi = false;
  bool yazma_hatasi = false;
  int hatali_deyim = 0;  // 1'den başlayarak bu sıradaki deyim başarısız olur; 0: hiçbiri

 private:
  static void koy_(std::vector<std::pair<std::string, std::string>>& v, const std::string& anahtar,
                   const std::string& deger) {
    for (auto& s : v)
      if (s.first == anahtar) {
        s.second = deger;
        return;
      }
    v.emplace_back(anahtar, deger);
  }

  mutable std::mutex kilit_;
  std::vector<std::pair<std::string, std::string>> satirlar_;  // ekleme sırasıyla
  int okuma_ = 0;
};

}  // namespace morvadelin::test
