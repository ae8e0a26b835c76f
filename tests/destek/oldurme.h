#pragma once
// Rastgele anda öldürülen süreç testleri: işi çocuk süreçte başlatmak, bir kez sonuna dek çalıştırıp
// süresini ölçmek ve o süre içinde rastgele bir anda SIGKILL ile öldürmek.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <random>

namespace morvadelin::test {

// `is`i çocuk süreçte çalıştırır (atarsa çıkış 2, yoksa 0). Çocuk işe başlarken boruya bir bayt
// yazar; bu işlev o bayt gelince döner: süreler ve öldürme anları işin başından sayılır.
pid_t cocukta_baslat(const std::function<void()>& is);

// Bir kez sonuna dek çalıştırır; başarıyla bitmezse süre sıfırdır. Süre işin başından çıkışa dek.
std::chrono::microseconds bastan_sona_sure(const std::function<void()>& is);

// İşi başlatır, [0, sure] arasında rastgele bir an bekler, SIGKILL gönderir ve bekler. Süreç iş
// bitmeden öldürüldüyse true. İş öldürülmeden bittiyse sure üçte ikiye iner: ölçüm yük altında
// şişmiş ya da uyku geç uyanmış olabilir; sonraki anlar işin o anki süresinin içine çekilir.
bool rastgele_anda_oldur(const std::function<void()>& is, std::chrono::microseconds& sure, std::mt19937& rastgele);

}  // namespace morvadelin::test
