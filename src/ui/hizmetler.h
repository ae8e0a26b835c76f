#pragma once
// Uygulama nesnesinin alt katmanlara verdiği hizmetler, her konu için küçük bir arayüz: oturum ve
// haklar, sayfalar ve pencereler, ileti kutuları, ayarlar, programın ömrü; zamanlayıcı ve
// gönderici tk::Zamanlama'dır. Uygulama nesnesi her birini bir kez gerçekler ve kurduğu her alt
// sistem nesnesine Hizmetler olarak verir. Alt katmanlar uygulama nesnesini hiç görmez; birbirini de
// (kullanıcılar ile kabuk) yalnızca bu arayüzlerden görür.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tk/zamanlama.h"

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::ui {

class Pencere;
class UstCubukUygulamasi;

// Bir sayfa açılırken verilen isteğe bağlı değerler (sekme, elle askı).
struct KurucuIstegi {
  std::optional<std::string> sekme{};
  bool manuel = false;
  // Sipariş sayfası: düzenleme penceresi açılacak ya da yalnızca seçilecek sipariş.
  std::optional<std::int64_t> duzenle_id{}, sec_id{};
};

// Çalışan kişi ve hakları.
class OturumHizmeti {
 public:
  virtual ~OturumHizmeti() = default;
  // Kimse giriş yapmamışsa hiçbir hak yok.
  virtual bool yetki_var(std::string_view anahtar) const = 0;
  virtual bool yonetici_mi() const = 0;
  virtual std::string aktif_personel() const = 0;
  // Yöneticiyse is hemen; değilse şifre kartı, onaysız her kapanışta iptal bir kez.
  virtual void yonetici_onayi(std::function<void()> is, std::string ad, std::function<void()> iptal) = 0;
  // Giriş kartı değişim kipinde.
  virtual void personel_degistir() = 0;
};

// Ana pencere, bölüm sayfaları ve pencereler.
class SayfaHizmeti {
 public:
  virtual ~SayfaHizmeti() = default;
  // Ana pencere, ana sayfada.
  virtual void ana_ekran_ac() = 0;
  // Girişten hemen sonra, ana_ekran_ac'tan önce: ana ekran görünmeden kurulabilir (açılış zemininin
  // altında); ana_ekran_ac onu yalnızca öne alır. Kurulamazsa ana_ekran_ac baştan kurar.
  virtual void ana_ekran_hazirla() {}
  // Giriş denetlenirken hazırlanan ana ekran (orada veri okunmaz) doğru şifreden sonra kişisini alır:
  // ad, rozetler, ana sayfanın okuması. ana_ekran_ac'tan önce; çağrılmadıysa ana_ekran_ac yapar.
  virtual void ana_ekran_veriye_basla() {}
  // Giriş kartında şifre işçide denetlenirken (ana iş parçacığı boşken): ana ekranın kişiden ve
  // veriden bağımsız görselleri (logolar) önceden yapılır; kurulum onları hazır bulur. Pencere
  // kurulmaz, veri okunmaz; şifre yanlışsa da zararsızdır.
  virtual void ana_ekran_isit() {}
  // Menü ve sayfalar, çalışan kişinin haklarıyla yeniden.
  virtual void ae_yeniden_kur() = 0;
  // Bölüm sayfasını açar ("ayarlar" yönetici kapısından geçer).
  virtual void sayfa_ac(const std::string& anahtar, const KurucuIstegi& istek = {}) = 0;
  // Açılış ekranlarının kartı: ana pencerenin içinde, açılış zemininin üstünde.
  virtual std::shared_ptr<Pencere> acilis_penceresi() = 0;
  // İlk açılış ekranının kartı, ilk ekranı bekleyen boşlukta: ana pencere gösterilmeden, görünmez
  // kurulur; acilis_karti_goster onu acilis_penceresi'nin kartı gibi gösterir. Boş: önceden
  // kurulamaz, ekran kendi zamanında acilis_penceresi ile kurulur.
  virtual std::shared_ptr<Pencere> acilis_karti_hazirla() { return nullptr; }
  virtual void acilis_karti_goster(Pencere&) {}
  // Küçük diyaloğun penceresi: ana pencere öndeyse kart, değilse ayrı pencere.
  virtual std::shared_ptr<Pencere> ic_pencere() = 0;
  // Eczacının o an istemediği, kendiliğinden açılan küçük pencere (arka plan denetiminin sunusu):
  // ana pencerenin kendiliğinden türde ayrı penceresi, klavyeyi almaz. Boş: yapılamıyor, çağıran
  // ic_pencere'yi kullanır.
  virtual std::shared_ptr<Pencere> kendiliginden_pencere() { return nullptr; }
  // Sayfaların üst çubuğunun uygulama tarafı.
  virtual UstCubukUygulamasi& ust_cubuk() = 0;
};

// Bir ileti kutusu; simge ve tür Tk'nin adlarıyla ("info", "warning", "error", "question";
// "ok", "okcancel", "yesno", "yesnocancel").
struct IletiKutusu {
  std::string baslik;
  std::string metin;
  std::string simge = "info";
  std::string tur = "ok";
  std::string ust = ".";
  // Açılışta odakta duran, Enter'ın bastığı düğme ("no" gibi); boşsa ilk düğme.
  std::string varsayilan = {};
  bool operator==(const IletiKutusu&) const = default;
};

class IletiHizmeti {
 public:
  virtual ~IletiHizmeti() = default;
  // Kutuyu gösterir, kapanınca basılan düğmenin Tk adını ("ok", "yes", "no", "cancel") verir.
  virtual std::string goster(const IletiKutusu& kutu) = 0;
};

// Gerçek ileti kutuları (programın kendi kutusu, ileti_kutusu.h). Testler bir sonraki yanıtı önceden verebilir: o zaman kutu
// hiç açılmaz, gösterilecek olan kutular()'a yazılır ve verilen yanıt döner.
class IletiKutulari final : public IletiHizmeti {
 public:
  explicit IletiKutulari(tk::Yorumlayici& y) : y_(y) {}
  std::string goster(const IletiKutusu& kutu) override;

  void sonraki_cevap(std::string cevap) { cevaplar_.push_back(std::move(cevap)); }
  const std::vector<IletiKutusu>& kutular() const { return kutular_; }

 private:
  tk::Yorumlayici& y_;
  std::deque<std::string> cevaplar_;
  std::vector<IletiKutusu> kutular_;
};

// Ayarlar: paylaşılanlarla bu bilgisayarınkilerin birleşimi ve bu bilgisayarın dosyası.
class AyarHizmeti {
 public:
  virtual ~AyarHizmeti() = default;
  // Birleşik sözlük, çağıranın kendi kopyası (core::ayar_yukle).
  virtual nlohmann::ordered_json yukle() = 0;
  // Yalnızca bu bilgisayarın dosyası; okunamazsa boş sözlük.
  virtual nlohmann::ordered_json yerel_yukle() = 0;
  // Bu bilgisayarın dosyasında oku-değiştir-yaz; yalnızca değiştirilen anahtarlar değişir.
  // Yazılamazsa false.
  virtual bool yerel_guncelle(const std::function<void(nlohmann::ordered_json&)>& degistir) = 0;
  // Yalnızca verilen anahtarlar yazılır (yereller dosyaya, öteki tabloya); tablo yazılamazsa false.
  virtual bool kaydet(const nlohmann::ordered_json& anahtarlar) = 0;
};

// Ayar deposunun kendisi (core::ayar_*).
class DepoAyarlari final : public AyarHizmeti {
 public:
  nlohmann::ordered_json yukle() override;
  nlohmann::ordered_json yerel_yukle() override;
  bool yerel_guncelle(const std::function<void(nlohmann::ordered_json&)>& degistir) override;
  bool kaydet(const nlohmann::ordered_json& anahtarlar) override;
};

// Programın ömrü.
class ProgramHizmeti {
 public:
  virtual ~ProgramHizmeti() = default;
  // Kapanış işleri, sonra kök pencerenin yok edilişi (döngü biter).
  virtual void kapat() = 0;
  // Kapanış başladı mı: bekleyen ekranlar buna bakarak döner.
  virtual bool kapaniyor() const = 0;
};

// Bir alt sistem nesnesine kurulurken verilen hizmetlerin hepsi. Nesneler uygulama nesnesinden
// kısa yaşar; başvurular onun üyeleridir.
struct Hizmetler {
  OturumHizmeti& oturum;
  SayfaHizmeti& sayfalar;
  tk::Zamanlama& zamanlama;
  IletiHizmeti& iletiler;
  AyarHizmeti& ayarlar;
  ProgramHizmeti& program;
};

}  // namespace morvadelin::ui
