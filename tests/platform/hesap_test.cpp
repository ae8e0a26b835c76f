// Sürecin hesabının bir gruba üyeliği, bu sürecin kendi grubu ve bilgisayarda olmayan bir grupla.
// Başka hesapların üyeliği paket sınamasında gerçek hesaplarla denetlenir.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/hesap.h"

namespace morvadelin::platform {
namespace {

TEST(GrupUyeligi, KendiGrubuVeOlmayanGrup) {
  const passwd* p = ::getpwuid(::getuid());
  ASSERT_NE(p, nullptr);
  const group* g = ::getgrgid(p->pw_gid);
  ASSERT_NE(g, nullptr);
  const GrupUyeligi kendi = grup_uyeligi(g->gr_name);
  EXPECT_EQ(kendi.hesap, p->pw_name);
  EXPECT_TRUE(kendi.grup_var);
  EXPECT_TRUE(kendi.listede);  // ana grubu
  EXPECT_EQ(kendi.surecte, ::getegid() == p->pw_gid);

  const GrupUyeligi yok = grup_uyeligi("morvadelin-olmayan-grup");
  EXPECT_EQ(yok.hesap, p->pw_name);
  EXPECT_FALSE(yok.grup_var);
  EXPECT_FALSE(yok.listede);
  EXPECT_FALSE(yok.surecte);
}

}  // namespace
}  // namespace morvadelin::platform
