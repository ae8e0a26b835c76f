#pragma once
// Görevler ve notlar bölümünün uygulama nesnesindeki parçası: bugünün yapıldı işaretleri (her
// bilgisayarda bellekte, paylaşılan gorev_tamamlanan tablosunda kalıcı), dakikada bir çalışan iki
// hatırlatma denetimi ve açtıkları iki hatırlatma penceresi. Denetimler kendi sonraki vuruşlarını
// zamanlayıcıya kurar; pencereler ana pencerenin ikincil pencereleridir, kipsizdir, birden çoğu
// aynı anda açık olabilir ve her biri yalnızca kendi kaydıyla çalışır.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/canli.h"
#include "core/kullanicilar.h"

#include "data/gorev_kurali.h"
#include "data/sqlite.h"
#include "tasks/kurallar.h"
#include "tasks/sayfa_kurallari.h"
#include "ui/hizmetler.h"

namespace morvadelin::tk {
class Yorumlayici;
}

namespace morvadelin::tasks {

// Testlerin yerine koyabildiği iki kaynak: veritabanı bağlantısı ve yerel saat.
struct GorevKaynaklari {
  std::function<data::Baglanti()> baglan;  // boşsa data::db_baglan
  std::function<YerelAn()> saat;           // boşsa yerel_simdi
  // Görev düzenleyicisinin personel listesinin kaynağı; boşsa core::kullanicilar_yukle.
  std::function<std::vector<core::Kullanici>()> kullanicilar;
  // Denetimlerin okumaları bu iş parçacığında mı: ekransız testler sırayı adım adım okur. Değilse
  // okumalar bir işçide yapılır, sonuç h.zamanlama.gonder ile ana iş parçacığına gelir (başka bir
  // terminal veritabanını kilitlese de olay döngüsü beklemez).
  bool ayni_parcacikta = false;
};

// Küçük işlemlerin sonucu: başarısızsa hatanın metni.
struct Sonuc {
  bool ok = true;
  std::string mesaj;
};

// Bir günün tamamlanma işaretleri (gorev_tamamlanan); hata çağırana gider.
std::set<std::int64_t> gorev_tamamlananlari_oku(data::Baglanti& con, const std::string& gun);

class Gorevler {
 public:
  // Kişi ve hakkı h.oturum'dan, zamanlayıcı h.zamanlama, kutular h.iletiler. y boş olabilir
  // (ekransız testler): o zaman denetimler pencere açmaz.
  Gorevler(const ui::Hizmetler& h, tk::Yorumlayici* y, GorevKaynaklari k = {});
  Gorevler(const Gorevler&) = delete;
  Gorevler& operator=(const Gorevler&) = delete;
  ~Gorevler();

  // Bugünün gün anahtarı ("%Y-%m-%d").
  std::string gorev_gun_anahtari() const;

  // Bugünün işaretlerini tablodan okur, belleğin yerine koyar ve günü kaydeder. Okunamazsa günlüğe
  // yazar, ikisi de eskisi gibi kalır; false döner.
  bool gorev_tamamlananlari_yukle();
  // Aynısı, okuma bir işçide: sonuç gelince bellek ve gün güncellenir (girişten sonraki yükleme).
  void gorev_tamamlananlari_arkada_yukle();
  // Bir işçinin okuduğu işaretleri belleğe koyar ve günü kaydeder.
  void gorev_tamamlananlari_koy(const std::string& gun, std::set<std::int64_t> yapildi);
  // Bugünün işaretini koyar (tamam) ya da kaldırır; aynı gün ikinci işaret tek satırda kişiyi ve
  // zamanı yeniler. Yazılamazsa günlüğe yazar; hatada_da_isaretle iken bellekteki işaret ve rozet
  // yine değişir (sayfadaki tıklama yok sayılmasın, sonraki yükleme tablodakini getirir), değilken
  // ikisi de olduğu gibi kalır.
  Sonuc gorev_tamamla_yaz(std::int64_t gid, bool tamam, bool hatada_da_isaretle = true);

  // Denetimlerin bir vuruşu; her biri sonunda bir sonrakini DENETIM_MS sonraya kurar. Görev denetimi
  // gün değişince BUDAMA_GUN günden eski işaretleri de siler.
  void gorev_kontrol();
  void not_kontrol();

  // Hatırlatma pencereleri: kurup hemen döner.
  void gorev_hatirlat_popup(const data::GorevKaydi& g);
  void not_hatirlat_popup(const NotHatirlatma& n);

  // Not düzenleyicisi hatırlatma saatini değiştirip kaydedince: not bu bilgisayarda yeniden çıkabilir.
  void not_gosterildi_unut(std::int64_t nid);

  // --- düzenleyiciler (notlar ve görevler sayfası ile hızlı not açar) ---
  // Notu yazma ya da değiştirme penceresi (kart ya da ayrı pencere, h.sayfalar.ic_pencere'den);
  // kurulunca hemen döner. Başarılı kayıttan sonra pencere kapanır, sonra kaydedilince çalışır.
  // notu boşsa yeni not.
  void not_ekle_dialog(std::function<void()> kaydedilince, std::optional<NotKaydi> notu = std::nullopt);
  // Ana penceredeki "Yeni Not" düğmesi: yeni not; kaydedilince sayfa kuruluysa yenilenir ve balon çıkar.
  void hizli_not_ac();
  // Görev yazma ya da değiştirme penceresi; gorev boşsa (ya da boş kayıtsa) yeni görev.
  void gorev_ekle_dialog(std::function<void()> kaydedilince, std::optional<data::GorevKaydi> gorev = std::nullopt);

  const std::set<std::int64_t>& gorev_yapildi() const { return gorev_yapildi_; }
  const std::string& gorev_son_gun() const { return gorev_son_gun_; }
  const std::set<std::int64_t>& gorev_popup_gosterildi() const { return gorev_popup_gosterildi_; }
  const std::set<NotGosterimi>& not_popup_gosterildi() const { return not_popup_gosterildi_; }

  // --- komşu bölümlerin bağladıkları (bağlanmamışsa hiçbir şey yapılmaz) ---
  // Menü rozetlerinin yeniden sayımı (kabuk).
  void rozet_bagla(std::function<void()> fn) { rozet_tazele_ = std::move(fn); }
  // Notlar ve görevler sayfası kuruluysa verisini yeniden yükler.
  void sayfa_bagla(std::function<void()> fn) { sayfa_yukle_ = std::move(fn); }
  // Ana sayfanın sabit saat sayıları; her görev denetiminde çağrılır, atabilir.
  void saat_notu_bagla(std::function<void()> fn) { saat_notu_kontrol_ = std::move(fn); }
  // Bildirim balonu (başlık, alt yazı); hızlı not kaydedilince.
  void balon_bagla(std::function<void(const std::string&, const std::string&)> fn) { balon_ = std::move(fn); }

  // Bölümün saati ve bağlantısı (kaynaklardan); notlar ve görevler sayfası da bunlarla okur.
  YerelAn simdi() const;
  data::Baglanti baglan() const;
  // baglan'ın işçilere verilebilen kopyası (bölümün kendisine dokunmaz).
  std::function<data::Baglanti()> baglayici() const;

  // Notlar ve görevler sayfasının ilk okuması, giriş kartı açıkken arkada: notlar geçmişle çoğalır
  // (on yıllık eczanede binlerce), sayfanın ilk açılışı okumayı beklemesin. Sayfa okunanı bir kez
  // alır ve yine de yeniden okur: arada değişen kayıt ikinci okumayla gelir.
  struct OnOkuma {
    Kayitlar kayitlar;
    KayitOzetleri ozetler;
  };
  void sayfayi_isit();
  // Önceden okunan, bir kez; bölümün kendi yazısından öncekisi verilmez. Eskimiş olabilir: sayfa yine
  // de yeniden okur, değişen kayıt ikinci çizimde gelir (önceden okunan olmasa da ilk çizim boştu,
  // kayıtlar ikinci çizimde geliyordu).
  std::optional<OnOkuma> on_okuma_al();

 private:
  void rozet_tazele();
  void sayfa_yukle();
  // oku işçide (ya da ayni_parcacikta ise burada) çalışır, bitir sonra ana iş parçacığında; bölüm
  // o arada gittiyse bitir çalışmaz.
  void arkada(std::function<std::function<void()>()> oku);

  const ui::Hizmetler h_;
  tk::Yorumlayici* y_;
  GorevKaynaklari k_;
  std::function<void()> rozet_tazele_, sayfa_yukle_, saat_notu_kontrol_;
  std::function<void(const std::string&, const std::string&)> balon_;
  std::set<std::int64_t> gorev_yapildi_;
  std::string gorev_son_gun_;
  std::set<std::int64_t> gorev_popup_gosterildi_;
  std::set<NotGosterimi> not_popup_gosterildi_;
  std::optional<OnOkuma> on_okuma_;
  core::Canli<Gorevler> canli_{this};
};

}  // namespace morvadelin::tasks
