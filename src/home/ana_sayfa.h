#pragma once
// Ana sayfa: girişten sonra görünen ve her sayfanın döndüğü sayfa. Sol sütunda tarama kutusu, ipucu,
// soluk logo ve oyun; sağda bölüm kartları, genel askı verileri (aylık grafiklerle), ilk on listeleri
// ve etkinlik akışının yeri. İskelet her ana çerçeveye bir kez kurulur; yenileme yalnızca yazıları,
// renkleri ve grafik serilerini değiştirir (yazi_degis). Bir yenilemenin okumaları kendi bağlantısıyla
// arka planda yapılır: başka terminalin yazma kilidi tezgâhı 15 sn dondurmasın. Okuma sürerken gelen
// yenileme istekleri, o bitince tek bir okumada toplanır.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/canli.h"
#include "data/sqlite.h"
#include "home/akis_alani.h"
#include "home/akis_kutusu.h"
#include "home/ana_veri.h"
#include "home/ilk_on.h"
#include "home/kapsul_oyunu.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/metin_sigdir.h"
#include "ui/tuval_yazisi.h"
#include "ui/uygulama.h"

namespace morvadelin::home {

// Ana sayfanın sonradan gelen parçaları. Tarama kutusu burada yer tutucudur (düz bir giriş kutusu);
// oyun Kapsül Koşusu'dur.
class AnaParcalar {
 public:
  virtual ~AnaParcalar() = default;
  // Tarama kutusu: satırlarını ara'nın üstüne paketler ve giriş kutusunu verir.
  virtual tk::Widget arama_ciz(const tk::Widget& ara, const tk::Degisken& barkod);
  // Sayfanın arama değişkeni (sayfa kurulurken bir kez istenir); yer tutucuda sayfanın kendi yenisi.
  virtual tk::Degisken barkod_degiskeni(tk::Yorumlayici& y);
  // Kapsül oyunu: yerleştirilmemiş tuvali; yoksa boş. Atarsa sayfa oyunsuz kurulur.
  virtual std::optional<tk::Widget> oyun_kur(const tk::Widget& ust, const KapsulOrtami& ortam);
};

class AnaSayfa final : public ui::AnaSayfa {
 public:
  static constexpr int AKIS_GUN = home::AKIS_GUN;

  AnaSayfa(const ui::Hizmetler& h, ui::Uygulama& uyg, std::shared_ptr<AnaParcalar> parcalar = nullptr);
  ~AnaSayfa() override;
  AnaSayfa(const AnaSayfa&) = delete;
  AnaSayfa& operator=(const AnaSayfa&) = delete;

  void ciz(const tk::Widget& cerceve, bool zorla) override;
  void kur(const tk::Widget& cerceve) override;
  void arama_odakla() override;
  // Silik logo (zeminin rengine basılmış) önbelleğe: her kurulum onu hazır bulur.
  void isit() override;
  std::optional<std::chrono::steady_clock::time_point> son_cizim(const tk::Widget& cerceve) const override;

  // Uygulamanın bağladıkları. baglan boşsa data::db_baglan; damga boşsa veritabanı dosyasının değişme
  // zamanı; bugun boşsa yerel takvim günü; gorev_isaretleri bugün bu bilgisayarda yapılan görevler.
  std::function<data::Baglanti()> baglan;
  std::function<std::optional<std::int64_t>()> damga;
  std::function<std::chrono::year_month_day()> bugun;
  std::function<std::set<std::int64_t>()> gorev_isaretleri;
  // Akışın tuvalini ana pencerenin tekerlek yönlendiricisine "kendi tekerleği var" diye işaretler.
  std::function<void(const std::string& yol)> tekerlek_isaretle;

  // Gösterilen akış kutusu; akışı olmayan ya da henüz yenilenmemiş sayfada boş.
  std::shared_ptr<AkisKutusu> akis_kutusu() const;

  const tk::Degisken& barkod() const { return barkod_; }
  // Seçili ilk on dönemi: süreç boyunca yaşar, yeniden kurulan sayfa da onu gösterir.
  const std::string& lider_donem() const { return lider_donem_; }
  // Sayaçlar (testler için): yapılan configure çağrıları, ilk on kartı yazımları, başlatılan okumalar.
  int configure_sayisi() const { return sayac_->configure; }
  int kart_yazimi() const { return sayac_->kart_yazimi; }
  // İlk on kartının satır tuvali (tur: "siparis", "aski"); kart yoksa boş.
  std::string lider_tuvali(const std::string& tur) const;
  int okuma_sayisi() const { return okuma_; }
  bool okuyor() const { return okuyor_; }

 private:
  struct Kart;
  struct VeriKutusu;
  struct Cerceve;

  // Çerçevenin durumu, sabit parçaları kurulmuş; çerçeve yoksa boş.
  std::shared_ptr<Cerceve> cerceve_kur(const tk::Widget& cerceve);
  void iskelet_kur(Cerceve& c);
  // Zemin rengi başına bir kez yapılır (tema değişince öbür renginki).
  std::optional<tk::Foto> silik_logo(const std::string& zemin);
  std::map<std::string, tk::Foto> silik_logolar_;
  void ust_kur(const tk::Widget& sag);
  tk::Widget bolum_basligi(const tk::Widget& parent, const std::string& metin);
  void ozet_kur(Cerceve& c);
  void ozet_sigdir(Cerceve& c);
  std::shared_ptr<Kart> ana_kart(const tk::Widget& parent, const std::string& etiket, const std::string& altyazi,
                const std::string& ikon_ad, std::function<void()> komut, const std::string& renk, std::int64_t sayi);
  std::shared_ptr<VeriKutusu> ana_veri_kutu(const tk::Widget& parent, const std::string& etiket, std::int64_t sayi,
                                            const std::string& alt, const std::string& renk,
                                            std::vector<std::int64_t> seri);
  void ilk_on_kur(Cerceve& c, const tk::Widget& parent);
  void lider_sec(const std::string& donem);

  void tazele(Cerceve& c, bool zorla);
  void akis_tazele(Cerceve& c, const AkisOkumasi& okuma, std::chrono::year_month_day gun);
  void oku(OkumaIstegi istek);
  void geldi(OkumaSonucu s);

  ui::Hizmetler h_;
  ui::Uygulama& uyg_;
  tk::Yorumlayici& y_;
  std::shared_ptr<AnaParcalar> parcalar_;
  tk::Degisken barkod_;
  ui::OzetOlcer olcer_;
  std::shared_ptr<ui::TuvalYazisi> tuval_yazisi_;
  std::shared_ptr<Cerceve> c_;
  std::optional<tk::Widget> entry_;
  std::string lider_donem_ = "hafta";

  core::Canli<AnaSayfa> canli_{this};
  bool okuyor_ = false;
  bool isindi_ = false;  // ön okuma bir kez, ilk girişte
  std::optional<OkumaIstegi> bekleyen_;
  std::shared_ptr<YazimSayaci> sayac_ = std::make_shared<YazimSayaci>();
  int okuma_ = 0;
};

}  // namespace morvadelin::home
