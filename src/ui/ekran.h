#pragma once
// Ekran geometrisi: bir noktayı tutan monitörün ya da ana pencerenin durduğu monitörün çalışma alanı
// (panelin kapladığı şerit düşülmüş kısım). Pencereler görev çubuğunun altında açılmasın diye her
// yerleşim buradan alan alır. Monitörler platform katmanından, her çağrıda yeniden sorulur.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/ayar.h"
#include "platform/masaustu.h"

namespace morvadelin::ui {

// Masaüstü koordinatlarında sol, üst, sağ, alt; sağ ve alt son pikselin bir ötesi.
struct Alan {
  int sol = 0, ust = 0, sag = 0, alt = 0;
  int genislik() const { return sag - sol; }
  int yukseklik() const { return alt - ust; }
  bool operator==(const Alan&) const = default;
};
struct Nokta {
  int x = 0, y = 0;
};

// Açılışta bir kez: monitörleri bildiren masaüstü (testler sahtesini verir). nullptr: alan okunamaz.
void masaustu_kur(std::shared_ptr<platform::Masaustu> masaustu);
platform::Masaustu* masaustu();
// Kayıtlı konumun okunduğu ayarlar (varsayılan core::ayar_yukle; testler kendi sözlüğünü verir).
void ayar_okuyucu_kur(std::function<core::Sozluk()> okuyucu);

// Noktayı tutan monitörün çalışma alanı; nokta hiçbir monitörde değilse birincilinki. Nokta yoksa
// ana pencerenin sol üst köşesinin 10 px içindeki noktanın (ana pencere görünmüyorsa kayıtlı konumun)
// monitörü, en yakın monitör sayılarak. Hiçbir alan okunamazsa boş; hiç fırlatmaz.
std::optional<Alan> calisma_alani(std::optional<Nokta> nokta = std::nullopt);
// Birincil monitörün çalışma alanı; okunamazsa boş.
std::optional<Alan> ana_ekran_alani();
// Noktayı gerçekten içeren monitörün çalışma alanı; nokta hiçbir monitörde değilse boş.
std::optional<Alan> noktanin_alani(Nokta nokta);

// "wm geometry" metni: "GxY", "+X+Y" ya da "GxY+X+Y" (çevre boşlukları geçilir). X ve Y ekranın sol ve
// üst kenarından, eksi olabilir ("+-5"); sağ/alt kenardan ölçülen ("-5"), 64 bite sığmayan ya da başka
// biçim okunmaz. Programın her geometri okuması buradan: biçimin bir yerde eksi, bir yerde sağdan diye
// okunması pencereyi yanlış yere kenetlerdi.
struct Geometri {
  std::optional<std::pair<long long, long long>> boy;    // genişlik, yükseklik
  std::optional<std::pair<long long, long long>> konum;  // çerçevenin sol üst köşesi
};
std::optional<Geometri> geometri_oku(std::string_view metin);

// Pencere yöneticisinin çerçeve payları (sol, sağ, üst: başlık çubuğu dahil, alt).
struct CercevePayi {
  long long sol = 0, sag = 0, ust = 0, alt = 0;
};
// Çerçeveli pencerenin yeri: x, y çerçevenin sol üst köşesi, gen ve boy iç alanın boyu.
struct CerceveliYer {
  long long x = 0, y = 0, gen = 0, boy = 0;
  bool operator==(const CerceveliYer&) const = default;
};
// Çerçevesiyle alana sığmayan iç boy kısalır (200 x 150'nin altına inmez, hiç uzamaz), sonra
// çerçeve alanın içinde kalacak kadar kayar (alandan büyükse sol üst köşesi alanınkine).
CerceveliYer alana_kenetle(CerceveliYer yer, const CercevePayi& pay, const Alan& alan);

// İkincil pencerelerin geometri kenedi (saf hesap). tanim kırpılmış hâliyle "GxY" ya da
// "GxY+X+Y" değilse olduğu gibi döner. Boyut, alanın 8 px dar ve 40 px kısa hâliyle sınırlanır
// (sınır 200 x 150'nin altına inmez); verilen konum pencere alana sığacak biçimde kaydırılır.
// alan_bul: konum verilmişse o noktayla, verilmemişse boş çağrılır ve kenetlenecek alanı verir
// (boşsa ekran_w x ekran_h, sol üst 0,0). Konumsuz boyut, eşlenmemiş pencerede ve alan birincil
// monitörünki değilse o alanın ortasına konur.
std::string geometri_kenetle(std::string_view tanim,
                             const std::function<std::optional<Alan>(const std::optional<Nokta>&)>& alan_bul,
                             int ekran_w, int ekran_h, bool eslenmis, const std::optional<Alan>& ana_alan);

}  // namespace morvadelin::ui
