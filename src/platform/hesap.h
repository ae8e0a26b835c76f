#pragma once
// Sürecin hesabı ve bir gruba üyeliği: kurulu pakette veri klasörü yalnızca eczanenin grubuna açıktır.
#include <string>

namespace morvadelin::platform {

struct GrupUyeligi {
  std::string hesap;      // sürecin hesabının adı; bulunamazsa kimlik numarası
  bool grup_var = false;  // grup bu bilgisayarda tanımlı mı
  bool listede = false;   // hesap grubun üyesi olarak yazılı mı (ya da ana grubu o mu)
  bool surecte = false;   // bu süreç grubun haklarını taşıyor mu (oturum üyelikten sonra açıldıysa)
};

// Hiçbir zaman atmaz.
GrupUyeligi grup_uyeligi(const std::string& grup);

}  // namespace morvadelin::platform
