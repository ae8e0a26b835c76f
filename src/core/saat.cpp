#include "core/saat.h"

#include <mutex>

namespace morvadelin::core {
namespace {

std::mutex saat_kilidi;
std::function<std::chrono::steady_clock::time_point()> sabit_kaynak;
std::function<std::chrono::system_clock::time_point()> duvar_kaynak;

}  // namespace

std::chrono::steady_clock::time_point sabit_simdi() {
  std::lock_guard kilit(saat_kilidi);
  return sabit_kaynak ? sabit_kaynak() : std::chrono::steady_clock::now();
}

std::chrono::system_clock::time_point duvar_simdi() {
  std::lock_guard kilit(saat_kilidi);
  return duvar_kaynak ? duvar_kaynak() : std::chrono::system_clock::now();
}

void saat_degistir(std::function<std::chrono::steady_clock::time_point()> sabit,
                   std::function<std::chrono::system_clock::time_point()> duvar) {
  std::lock_guard kilit(saat_kilidi);
  sabit_kaynak = std::move(sabit);
  duvar_kaynak = std::move(duvar);
}

}  // namespace morvadelin::core
