#pragma once
// Testler için yazıcılar: kuyruklar, varsayılan ve kâğıtlar elle kurulur; gönderilen her iş
// baytlarıyla kaydedilir. Hata istenirse iş açılmadan ya da yazarken (o zaman iptal edilmiş
// olarak kaydedilir) YaziciHatasi atılır.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/yazici.h"

namespace morvadelin::platform {

class SahteYazicilar : public Yazicilar {
 public:
  struct Is {
    std::string yazici, belge;
    IsTuru tur = IsTuru::Ham;
    std::string veri;
    bool iptal = false;
  };

  std::vector<std::string> kuyruklar;
  std::optional<std::string> varsayilan_kuyruk;
  std::map<std::string, YaziciKagidi> kagitlar;  // kurulmamış kuyruk ham kuyruk gibi boş bilgi verir
  std::optional<std::string> acma_hatasi;        // iş hiç açılmaz
  std::optional<std::string> yazma_hatasi;       // iş açılır, yazarken düşer ve iptal edilir
  std::vector<Is> isler;

  std::vector<std::string> listele() override { return kuyruklar; }
  std::optional<std::string> varsayilan() override { return varsayilan_kuyruk; }
  std::optional<YaziciKagidi> kagit(const std::string& yazici) override;
  void gonder(const std::string& yazici, const std::string& belge_adi, IsTuru tur, std::string_view veri) override;
};

}  // namespace morvadelin::platform
