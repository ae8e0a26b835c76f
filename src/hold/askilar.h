#pragma once
// Askı bölümünün uygulama nesnesindeki parçası: barkodla teslim, teslim edilmiş diyaloğu, teslimin
// geri alınması. Uygulama nesnesi bir tane tutar; öteki bölümler (tarama kutusu, askı sayfası,
// hatırlatma penceresi) teslimi buradan ister.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/canli.h"
#include "capture/recete.h"
#include "data/katalog_onbellek.h"
#include "hold/aski_formu.h"
#include "hold/kaydetme_adimi.h"
#include "hold/teslim.h"
#include "ui/hizmetler.h"

namespace morvadelin::tk {
class Yorumlayici;
}
namespace morvadelin::capture {
class Bildirimler;
}

namespace morvadelin::hold {

// Teslimi isteyenin durum satırı (tarama kutusunun altı): boş mesaj satırı gizler.
class DurumSatiri {
 public:
  virtual ~DurumSatiri() = default;
  virtual void durum_yaz(const std::string& mesaj, const std::string& renk = {}) = 0;
};

// Teslimi arka planda yazılırken aynı poşet yeniden okutulunca ya da tıklanınca durum satırında (kodla).
inline constexpr const char* TESLIM_SURUYOR = "Bu poşetin teslimi sürüyor; ikinci kez alınmadı:  ";

// Barkodla teslimin sonucu: teslim yazıldı, kullanıcı vazgeçti, askıda böyle kod yok, hata.
enum class TeslimSonucu { Teslim, Vazgecildi, Yok, Basarisiz };
using TeslimGeri = std::function<void(TeslimSonucu)>;

class Askilar {
 public:
  Askilar(tk::Yorumlayici& y, const ui::Hizmetler& h, capture::Bildirimler& bildirimler);
  Askilar(const Askilar&) = delete;
  Askilar& operator=(const Askilar&) = delete;
  ~Askilar();

  // Okutulan kodla teslim: askıdaki poşet bulunur, gerekirse sorulur, teslim yazılır ve commit
  // edildikten sonra hastanın mesajı açılır, bildirimler gösterilir. Yazma başarısızsa hata kutusu;
  // mesaj açılmaz. Teslim edilmiş kodda teslim edilmiş diyaloğu, bilinmeyen kodda durum satırı.
  // sonuc (verildiyse) ana iş parçacığında bir kez çağrılır; Teslim yalnızca commit'ten sonra.
  // Teslimi yazılmakta olan poşet (başka terminal kilidi tutuyor) ikinci kez yazılmaz: durum
  // satırı söyler. Yazılırken başka terminal teslim ettiyse teslim edilmiş diyaloğu açılır.
  void barkod_teslim_dene(const std::string& recete_no, DurumSatiri& durum, TeslimGeri sonuc = {});
  // Poşetin teslimi arka planda yazılıyor mu (kilidi bekliyor).
  bool teslim_suruyor(std::int64_t aski_id) const { return yaziliyor_.count(aski_id) > 0; }
  void aski_teslim_edilmis_dialog(const std::string& recete_no, const TeslimEdilmis& t);
  // Teslim balonunun geri alması: poşet askıya döner, yerine tek işlemde karar verilir, balonla söylenir.
  void teslim_geri_al(std::int64_t aski_id, const std::string& hasta);
  // Geri alma yazıldıktan sonra (uygulama bağlar): sekme sayıları ve askı sayfası vuruşu beklemeden tazelenir.
  void geri_alininca(std::function<void()> f) { geri_alininca_ = std::move(f); }

  // Askıya poşet koyma diyaloğu: yakalanan reçete kaydıyla açılır, hemen döner. Her çağrı yeni ve
  // bağımsız bir diyalog açar; açık olan dokunulmadan kalır.
  void aski_poset_koy(const capture::Recete& recete);
  // Formun kaydet düğmesinin çağırdığı adım (varsayılan: AskiKaydetme, kaydetme_bagla'nın kancalarıyla).
  void kaydet_kancasi(KaydetKancasi k);
  // Kaydın rehber, çıktı ve bildirim kancaları (uygulama bağlar).
  void kaydetme_bagla(KaydetmeBaglari b) { kaydetme_->baglar(std::move(b)); }
  // Satır adlarının ve soğuk zincir işaretlerinin bellek kataloğu (uygulamanınki).
  void katalog_bagla(std::shared_ptr<data::KatalogOnbellek> k) {
    katalog_ = std::move(k);
    kaydetme_->katalog_bagla(katalog_);
  }

 private:
  void teslim_sonrasi(const AskidakiPoset& p, const std::string& recete_no, const std::string& telefon,
                      const std::string& blok);

  tk::Yorumlayici& y_;
  ui::Hizmetler h_;  // başvurular uygulamanın üyeleri
  capture::Bildirimler& bildirimler_;
  core::Canli<Askilar> canli_{this};
  std::shared_ptr<data::KatalogOnbellek> katalog_ = std::make_shared<data::KatalogOnbellek>();
  std::shared_ptr<AskiKaydetme> kaydetme_;
  KaydetKancasi kaydet_kancasi_;
  std::set<std::int64_t> yaziliyor_;  // teslimi arka planda yazılan poşetler
  std::function<void()> geri_alininca_;
};

}  // namespace morvadelin::hold
