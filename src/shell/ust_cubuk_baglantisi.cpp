#include "shell/ust_cubuk_baglantisi.h"

#include "shell/ana_pencere.h"

namespace morvadelin::shell {

AnaPencereUstCubugu::AnaPencereUstCubugu(AnaPencere& ana) : ui::UstCubukUygulamasi(ana.y(), ana.ikonlar()), ana_(ana) {}

void AnaPencereUstCubugu::tema_degistir() { ana_.tema_degistir(); }

bool AnaPencereUstCubugu::yonetici_mi() {
  const auto& k = ana_.kancalar();
  return k.yonetici_mi && k.yonetici_mi();
}

void AnaPencereUstCubugu::yonetici_onayi(std::function<void()> is, const std::string& ad,
                                         std::function<void()> iptal) {
  const auto& k = ana_.kancalar();
  if (!k.yonetici_onayi) {
    ui::UstCubukUygulamasi::yonetici_onayi(std::move(is), ad, std::move(iptal));
    return;
  }
  // İzin yalnızca onaylanan işin süresince geçerli: iş dönünce (hata verse de) kalkar.
  auto onayli_is = [this, c = std::weak_ptr<bool>(canli_), is = std::move(is)] {
    auto canli = c.lock();
    if (!canli || !*canli) return;
    struct Geri {
      bool& b;
      bool eski;
      ~Geri() { b = eski; }
    } geri{onayli_, onayli_};
    onayli_ = true;
    if (is) is();
  };
  k.yonetici_onayi(onayli_is, ad, std::move(iptal));
}

void AnaPencereUstCubugu::ayarlar_ac(const std::optional<std::string>& sekme) { ana_.ayarlar_ac(sekme, onayli_); }

std::string AnaPencereUstCubugu::versiyon() { return ana_.kancalar().versiyon; }

}  // namespace morvadelin::shell
