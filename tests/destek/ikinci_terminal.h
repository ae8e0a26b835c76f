#pragma once
// Başka bir terminal: veritabanına sqlite3 ile ayrı bir süreçten bağlanır, betik satırlarını
// sırayla alır. ".print" satırının çıktısı beklenerek betiğin oraya dek işlendiği anlaşılır. Kilidi
// programın terminalleri gibi 15 sn bekler.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace morvadelin::test {

class IkinciTerminal {
 public:
  explicit IkinciTerminal(const std::filesystem::path& db);
  ~IkinciTerminal();
  IkinciTerminal(const IkinciTerminal&) = delete;
  IkinciTerminal& operator=(const IkinciTerminal&) = delete;
  // Betiği gönderir; sonunda verilen işaretin çıktıya düşmesini bekler.
  bool calistir(const std::string& betik, const std::string& isaret);

 private:
  pid_t pid_ = -1;
  int yaz_ = -1, oku_ = -1;
};

// Dosyanın değişme zamanını başka bir süreçte (touch) saniye_sonra ileriye alır: başka terminalin
// yazması gibi. touch başarıyla bittiyse true.
bool baska_surecte_dokun(const std::filesystem::path& yol, long saniye_sonra);

}  // namespace morvadelin::test
