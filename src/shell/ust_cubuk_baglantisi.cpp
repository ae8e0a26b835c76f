#include "shell/ust_cubuk_baglantisi.h"

#include "shell/ana_pencere.h"

#include <nlohmann/json.hpp>

namespace morvadelin::shell {

AnaPencereUstCubugu::AnaPencereUstCubugu(AnaPencere& ana) : ui::UstCubukUygulamasi(ana.y(), ana.ikonlar()), ana_(ana) {}

void AnaPencereUstCubugu::tema_degistir() { ana_.tema_degistir(); }

bool AnaPencereUstCubugu::ic_pencere_acik() { return !ana_.ic_pencereler.empty(); }
std::optional<std::string> AnaPencereUstCubugu::ae_sayfa_simdi() { return ana_.ae_sayfa_simdi(); }
std::vector<std::string> AnaPencereUstCubugu::ae_btn_anahtarlari() { return ana_.ae_btn_anahtarlari(); }
void AnaPencereUstCubugu::ae_boya(const std::string& anahtar, bool ust) { ana_.ae_boya(anahtar, ust); }
core::Sozluk AnaPencereUstCubugu::ayar_yukle() { return ana_.hizmetler().ayarlar.yukle(); }

bool AnaPencereUstCubugu::yonetici_mi() { return ana_.hizmetler().oturum.yonetici_mi(); }

void AnaPencereUstCubugu::yonetici_onayi(std::function<void()> is, const std::string& ad,
                                         std::function<void()> iptal) {
  // İzin yalnızca onaylanan işin süresince geçerli: iş dönünce (hata verse de) kalkar.
  auto onayli_is = [this, c = canli_.zayif(), is = std::move(is)] {
    if (c.expired()) return;
    struct Geri {
      bool& b;
      bool eski;
      ~Geri() { b = eski; }
    } geri{onayli_, onayli_};
    onayli_ = true;
    if (is) is();
  };
  ana_.hizmetler().oturum.yonetici_onayi(onayli_is, ad, std::move(iptal));
}

void AnaPencereUstCubugu::ayar_ozeti_ac() { ana_.eylem(KabukEylemi::AyarOzeti); }

void AnaPencereUstCubugu::ayarlar_ac(const std::optional<std::string>& sekme) { ana_.ayarlar_ac(sekme, onayli_); }

}  // namespace morvadelin::shell
