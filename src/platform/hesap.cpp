#include "platform/hesap.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace morvadelin::platform {

GrupUyeligi grup_uyeligi(const std::string& grup) {
  GrupUyeligi u;
  const uid_t uid = ::getuid();
  std::vector<char> tampon(16384);
  passwd pw{};
  passwd* p = nullptr;
  gid_t ana = static_cast<gid_t>(-1);
  if (::getpwuid_r(uid, &pw, tampon.data(), tampon.size(), &p) == 0 && p) {
    u.hesap = p->pw_name;
    ana = p->pw_gid;
  } else {
    u.hesap = std::to_string(uid);
  }
  std::vector<char> gtampon(65536);
  group gr{};
  group* g = nullptr;
  if (::getgrnam_r(grup.c_str(), &gr, gtampon.data(), gtampon.size(), &g) != 0 || !g) return u;
  u.grup_var = true;
  u.listede = ana == g->gr_gid;
  for (char** m = g->gr_mem; m && *m && !u.listede; ++m) u.listede = u.hesap == *m;
  u.surecte = ::getegid() == g->gr_gid;
  const int n = ::getgroups(0, nullptr);
  if (n > 0) {
    std::vector<gid_t> gruplar(static_cast<std::size_t>(n));
    const int m = ::getgroups(n, gruplar.data());
    for (int i = 0; i < m && !u.surecte; ++i) u.surecte = gruplar[static_cast<std::size_t>(i)] == g->gr_gid;
  }
  return u;
}

}  // namespace morvadelin::platform
