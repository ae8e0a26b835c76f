#pragma once
// CUPS bütünleşme testlerinin ortamı: scripts/testler.sh'nin kurduğu özel cupsd'nin kuyrukları,
// fiş kuyruğunun aygıtı olan yerel soket dinleyicisi ve bir kuyruğun işlerinin bitmesini bekleme.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace morvadelin::test {

inline constexpr const char* CUPS_FIS = "morvadelin-fis";        // ham, aygıtı yerel soket
inline constexpr const char* CUPS_ETIKET = "morvadelin-etiket";  // 60 x 40 mm, dosyaya yazar
inline constexpr const char* CUPS_OFIS = "morvadelin-ofis";      // A4, dosyaya yazar
inline constexpr const char* CUPS_REDDEDEN = "morvadelin-reddeden";  // işleri geri çevirir
inline constexpr const char* CUPS_DURMUS = "morvadelin-durmus";      // durdurulmuş

struct CupsOrtami {
  std::filesystem::path cikti;  // etiket.pdf ve ofis.pdf buraya yazılır
  int fis_port = 0;
};

// MORVADELIN_TEST_CUPS_CIKTI yoksa (geliştiricinin elle koşusu) yok; varsa ortam (cupsd'nin
// gerçekten çalıştığını testin kendisi sınar).
std::optional<CupsOrtami> cups_ortami();

// Sunucu yanıt veriyor mu (CUPS_SERVER'daki cupsd).
bool cups_calisiyor();

// Kuyrukta bekleyen ya da basılan iş kalmayana dek; süre dolarsa false.
bool kuyruk_bosalsin(const std::string& kuyruk, std::chrono::milliseconds sure = std::chrono::seconds(30));

// 127.0.0.1:port'ta dinler; her bağlantının baytlarını bağlantı kapanınca kaydeder.
class SoketDinleyici {
 public:
  explicit SoketDinleyici(int port);
  ~SoketDinleyici();
  SoketDinleyici(const SoketDinleyici&) = delete;
  SoketDinleyici& operator=(const SoketDinleyici&) = delete;

  bool hazir() const { return fd_ >= 0; }
  // n. bağlantı (0'dan) bitene dek bekler; gelmezse boş.
  std::optional<std::string> bekle(size_t n, std::chrono::milliseconds sure = std::chrono::seconds(30));

 private:
  void dongu();
  int fd_ = -1;
  int durdur_[2] = {-1, -1};
  std::thread is_;
  std::mutex kilit_;
  std::condition_variable kosul_;
  std::vector<std::string> gelenler_;
};

}  // namespace morvadelin::test
