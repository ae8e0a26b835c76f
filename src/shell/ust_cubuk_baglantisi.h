#pragma once
// Sayfa üst çubuğunun uygulamadan istedikleri, ana pencereye bağlı: tema geçişi ana pencerenin
// yeniden kurmasıyla, menü seçimi ve kart yığını ana pencereden, yönetici soruları oturum
// hizmetinden, ayarlar kısayolu ayarlar kapısıyla, ayarlar ayar hizmetinden. Ana pencere bir tane tutar; sayfalar üst çubuklarını bununla kurar.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/canli.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::shell {

class AnaPencere;

class AnaPencereUstCubugu final : public ui::UstCubukUygulamasi {
 public:
  explicit AnaPencereUstCubugu(AnaPencere& ana);
  ~AnaPencereUstCubugu() override { canli_.bitir(); }

  void tema_degistir() override;
  bool ic_pencere_acik() override;
  std::optional<std::string> ae_sayfa_simdi() override;
  std::vector<std::string> ae_btn_anahtarlari() override;
  void ae_boya(const std::string& anahtar, bool ust = false) override;
  bool yonetici_mi() override;
  // Onaylanan iş çalışırken açılan ayarlar, kapıdan bir kez daha geçmez (şifre iki kez sorulmasın).
  void yonetici_onayi(std::function<void()> is, const std::string& ad, std::function<void()> iptal) override;
  void ayarlar_ac(const std::optional<std::string>& sekme) override;
  void ayar_ozeti_ac() override;
  core::Sozluk ayar_yukle() override;

 private:
  AnaPencere& ana_;
  bool onayli_ = false;
  core::Canli<AnaPencereUstCubugu> canli_{this};
};

}  // namespace morvadelin::shell
