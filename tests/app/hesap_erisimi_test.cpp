// Kurulu pakette veri klasörüne giremeyen hesabın nedeni: gruba hiç eklenmemiş, eklenmiş ama oturumu
// eskiden kalma, ya da sorun grupta değil (dosyanın kendi nedeni kalır).
#include <gtest/gtest.h>

#include "app/hesap_erisimi.h"

namespace morvadelin::app {
namespace {

TEST(HesapErisimi, NedenUyeligeGore) {
  struct Ornek {
    const char* ad;
    platform::GrupUyeligi u;
    std::vector<std::string> icerir;  // boşsa neden boş
  };
  // vector: -O3'te GCC dizinin yarım kurulumunu "ilklenmemiş" sanıp uyarıyordu.
  const std::vector<Ornek> ornekler = {
      {"gruba eklenmemiş", {"eczaci", true, false, false},
       {"(eczaci)", "\"morvadelin\" grubunda değil", "/var/lib/morvadelin", "sudo adduser eczaci morvadelin",
        "bir sonraki oturumunda"}},
      {"eklenmiş, oturum eski", {"eczaci", true, true, false}, {"(eczaci)", "Oturumu kapatıp yeniden açın"}},
      {"grubun hakları süreçte", {"eczaci", true, true, true}, {}},
      {"listede değil ama süreçte (ör. sg)", {"eczaci", true, false, true}, {}},
      {"grup tanımlı değil", {"eczaci", false, false, false}, {}},
  };
  for (const auto& o : ornekler) {
    const std::string n = grup_disi_nedeni(o.u, "/var/lib/morvadelin");
    EXPECT_EQ(n.empty(), o.icerir.empty()) << o.ad << ": " << n;
    for (const auto& p : o.icerir) EXPECT_NE(n.find(p), std::string::npos) << o.ad << ": " << p << "\n" << n;
  }
}

}  // namespace
}  // namespace morvadelin::app
