/*
 * Turns an account's group membership into the Turkish text that explains why the data folder is
 * closed to it and what to do.
 */
#include "app/hesap_erisimi.h"

namespace morvadelin::app {

std::string grup_disi_nedeni(const platform::GrupUyeligi& u, const std::filesystem::path& veri) {
  const std::string grup = ECZANE_GRUBU;
  // Past this point the group exists but the process lacks it, so listede alone separates an
  // outdated session from a missing membership.
  if (!u.grup_var || u.surecte) return {};
  // Yeni üyelik açık oturumun süreçlerine geçmez.
  if (u.listede)
    return "Bu hesap (" + u.hesap + ") eczanenin \"" + grup +
           "\" grubuna eklenmiş, ama bu oturum eklenmeden önce açılmış. Oturumu kapatıp yeniden açın; sonra "
           "Morvadelin açılır.";
  return "Bu hesap (" + u.hesap + ") eczanenin \"" + grup + "\" grubunda değil: Morvadelin'in verileri (" +
         veri.string() + ") yalnızca o gruptaki hesaplara açık. Bilgisayarın yöneticisi hesabı gruba ekler:\n"
         "sudo adduser " + u.hesap + " " + grup + "\nÜyelik hesabın bir sonraki oturumunda geçerli olur.";
}

}  // namespace morvadelin::app
