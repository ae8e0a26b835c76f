#pragma once
// Menünün "Yedek" sayfası: son otomatik yedeğin satırı, veritabanının boyu ve kayıt sayıları
// (arka planda okunur), yedek hedefleri ile bu bilgisayarın ikinci klasörü, geri yükleme penceresine
// bağlantı, sayfanın günlüğü ve elle yedek ile bütünlük denetimi düğmeleri. Her gösterişte tazelenir.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backup/geri_yukleme.h"
#include "backup/yedekler.h"
#include "core/canli.h"
#include "data/sqlite.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/sayfa.h"

namespace morvadelin::backup {

// Klasör seçme penceresi (ust: sahibi pencerenin yolu). Vazgeçilirse boş. Testler sahtesini verir.
using KlasorSec = std::function<std::string(const std::string& ust, const std::string& baslik)>;
// Programın kendi klasör seçicisi (ui::klasor_sec).
KlasorSec tk_klasor_sec(tk::Yorumlayici& y);

// Sayının basamakları üçlü virgüllerle: 12345 → "12,345".
std::string binlik(std::int64_t n);

// Veritabanı bilgisi: dört satır ya da "Bilgi okunamadı: …". İş parçacığında çağrılır.
struct DbBilgisi {
  std::string metin;
  bool hata = false;
  bool operator==(const DbBilgisi&) const = default;
};
// Askı tablosunun satır sayısı, saymadan (değişim kaydıyla tutulan sayaçtan); okunan bağlantıyla.
using AskiSayaci = std::function<std::int64_t(data::Baglanti&)>;
// aski_say boşsa askı satırları da sayılır (bir milyon poşette yüzlerce ms).
DbBilgisi db_bilgisi_oku(const std::filesystem::path& db_yolu, const std::function<data::Baglanti()>& baglan,
                         const AskiSayaci& aski_say = {});

struct YedekSayfasiBaglari {
  Yedekler* yedekler = nullptr;
  GeriYukleme* geri_yukleme = nullptr;
  KlasorSec klasor_sec;
  std::function<data::Baglanti()> baglan;  // boşsa data::db_baglan()
  std::filesystem::path db_yolu;           // boşsa DB_YOLU
  std::filesystem::path yedek_klasor;      // boşsa YEDEK_KLASOR
  // Arka plan işi; boşsa ayrılmış bir iş parçacığı. Testler bitişini bekler.
  std::function<void(std::function<void()>)> is_baslat;
  AskiSayaci aski_say;  // boşsa askı satırları sayılır
};

class YedekSayfasi : public std::enable_shared_from_this<YedekSayfasi> {
 public:
  // ilk: önceden okunmuş bilgi; verilirse sayfa ilk çiziminde onu gösterir ("okunuyor" yerine).
  static std::shared_ptr<YedekSayfasi> kur(ui::Sayfa& s, const ui::Hizmetler& h, YedekSayfasiBaglari b,
                                           std::optional<DbBilgisi> ilk = std::nullopt);

  // Otomatik yedek satırı, arka planda veritabanı bilgisi, ikinci hedef.
  void tazele();
  void ikinci_sec();
  void ikinci_kaldir();
  // Sayfanın günlüğüne bir satır (yalnızca ana iş parçacığında).
  void log(const std::string& mesaj, const std::string& renk = {});
  void yedekle();
  void butunluk();

  // Testler için.
  const tk::Widget& oto_etiketi() const { return oto_lbl_; }
  const tk::Widget& bilgi_etiketi() const { return bilgi_lbl_; }
  const tk::Widget& ikinci_etiketi() const { return ikinci_lbl_; }
  const tk::Widget& gunluk() const { return log_txt_; }
  const tk::Widget& yedek_dugmesi() const { return yedek_btn_; }
  const tk::Widget& butunluk_dugmesi() const { return btnl_btn_; }
  int bilgi_sayisi() const { return bilgi_; }

 private:
  YedekSayfasi(const ui::Hizmetler& h, YedekSayfasiBaglari b) : h_(h), b_(std::move(b)) {}
  void ikinci_goster();
  // Bilgi satırı yalnızca değişince yeniden yazılır: aynı metin etiketi yeniden boyatmasın.
  void bilgi_goster(const DbBilgisi& b);
  void is_baslat(std::function<void()> fn) const;
  // Çalışan işin ana iş parçacığına sayfa yaşıyorsa ulaşan gönderisi.
  std::function<void(std::function<void(YedekSayfasi&)>)> gonderen() const;

  ui::Hizmetler h_;
  YedekSayfasiBaglari b_;
  tk::Widget w_, oto_lbl_, bilgi_lbl_, ikinci_lbl_, log_txt_, yedek_btn_, btnl_btn_;
  std::string ikinci_;
  std::optional<DbBilgisi> gosterilen_;
  std::string yazi_, yazi2_, basari_, tehlike_;
  int bilgi_ = 0;
};

// Menünün "Yedek" bölümü: anahtarı ve hakkı "yedek"; her gösterişte tazelenir.
class YedekBolumu final : public ui::BolumSayfasi {
 public:
  YedekBolumu(const ui::Hizmetler& h, YedekSayfasiBaglari b) : h_(h), b_(std::move(b)) {}
  ~YedekBolumu() override { canli_.bitir(); }
  std::string_view anahtar() const override { return "yedek"; }
  std::optional<std::string_view> hak() const override { return "yedek"; }
  std::string_view baslik() const override { return "Veritabanı Yedek"; }
  std::string zemin() const override;
  void kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  bool yenilenir() const override { return true; }
  void yenile() override;
  bool her_gosteriste() const override { return true; }
  std::shared_ptr<YedekSayfasi> sayfa() const { return sayfa_.lock(); }
  // Sayfanın veritabanı bilgisi önceden, arkada (giriş kartı açıkken): on yıllık eczanede hasta
  // sayımı ilk açılışı bekletiyordu. Sayfa ilk kuruluşunda onu gösterir ve yine de yeniden okur:
  // eskimiş sayı bir an görünür, önceden okunan olmasa da ilk çizimde "okunuyor" yazıyordu.
  void isit();

 private:
  ui::Hizmetler h_;
  YedekSayfasiBaglari b_;
  std::weak_ptr<YedekSayfasi> sayfa_;
  std::optional<DbBilgisi> on_bilgi_;
  core::Canli<YedekBolumu> canli_{this};
};

// Yedek sayfasını açar ya da öne getirir; hatırlatma, balonlar ve bozukluk duyurusu buradan geçer.
// Sayfanın kendisi hakkı sormadığı için "yedek" hakkı olmayana hiçbir yoldan açılmaz.
void yedek_sayfasi_ac(const ui::Hizmetler& h);

}  // namespace morvadelin::backup
