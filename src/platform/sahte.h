#pragma once
// Testler için yazılabilir masaüstü: monitörler, yabancı pencereler ve etkin pencere elle kurulur;
// süsleme ve öne alma çağrıları sırasıyla kaydedilir.
#include <string>
#include <vector>

#include "platform/masaustu.h"

namespace morvadelin::platform {

class SahteMasaustu : public Masaustu {
 public:
  struct Cagri {
    std::string ad;  // "perdele", "perdeyi_kaldir", "koyu_baslik", "one_al"
    PencereNo pencere = 0;
    bool deger = false;  // koyu_baslik'in koyu değeri
    bool operator==(const Cagri&) const = default;
  };

  std::vector<Monitor> ekranlar;         // monitorler() bunu döner
  std::vector<YabanciPencere> yabancilar;  // en üstteki önce
  PencereNo etkin = 0;
  bool bilesik = false;  // bileşik pencere yöneticisi var mı: perde yalnız onunla tutar
  std::vector<Cagri> cagrilar;

  // Kolaylık: tek monitör, çalışma alanı verilmezse monitörün kendisi.
  void monitor_ekle(Dikdortgen alan, std::optional<Dikdortgen> calisma = std::nullopt,
                    bool birincil = false);
  // Pencereyi listenin en üstüne koyar; etkin ise etkin pencere de o olur.
  void pencere_ekle(YabanciPencere p, bool etkin_mi = false);

  std::vector<Monitor> monitorler() override;
  bool perdele(PencereNo pencere) override;
  bool perdeyi_kaldir(PencereNo pencere) override;
  bool koyu_baslik(PencereNo pencere, bool koyu) override;
  PencereNo etkin_pencere() override;
  std::vector<YabanciPencere> pencereler() override;
  std::optional<YabanciPencere> pencere_bilgisi(PencereNo pencere) override;
  bool one_al(PencereNo pencere) override;
};

}  // namespace morvadelin::platform
