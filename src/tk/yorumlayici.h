#pragma once
// Gömülü Tcl/Tk yorumlayıcısı: başlatma, C++ geri çağrılarının Tcl komutu olarak kaydı, bind,
// zamanlayıcılar, başka iş parçacıklarından ana iş parçacığına iş gönderme ve sinyaller.
// Yorumlayıcıya yalnızca ana iş parçacığı dokunur; tek istisna gonderici(). Hata ayıklama
// derlemesinde cagir() ve betik() başka iş parçacığından çağrılırsa program iletiyle durur.
#include <tcl.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tk/tcl.h"

struct Tk_Font_;

union _XEvent;

namespace morvadelin::tk {

// Bir bind geri çağrısının sonucu: Tk'nin "break" ve "continue" kuralı.
enum class Sonuc {
  Devam,  // olağan: öteki etiketlerin bağları da çalışır
  Kes,    // break: bu olay için başka bağ çalışmaz
  Atla,   // continue: bu etiketin kalan betiği atlanır, sonraki etikete geçilir
};

// Bind'in %-alanlarından okunanlar. Olayda anlamı olmayan alan 0 ya da boş kalır.
struct Olay {
  std::string W;         // %W
  int x = 0, y = 0;      // %x %y
  int X = 0, Y = 0;      // %X %Y (ekran)
  int delta = 0;         // %D
  int keycode = 0;       // %k
  int state = 0;         // %s
  int button = 0;        // %b
  int width = 0, height = 0;  // %w %h
  std::string keysym;    // %K
  std::string karakter;  // %A
};

using Geri = std::function<void()>;
using OlayGeri = std::function<Sonuc(const Olay&)>;
using KomutGeri = std::function<Obj(const std::vector<Obj>& argumanlar)>;

// Bir bağın kimliği: etiket + olay dizisi + o bağın betiğindeki komut. bag_sok() yalnızca bu
// satırı kaldırır; aynı olaya sonradan eklenmiş öteki bağlar yerinde kalır.
struct BagId {
  std::string etiket;
  std::string dizi;
  std::string komut;
  bool bos() const { return komut.empty(); }
};

struct Zamanlayici {
  std::string tcl_id;
  std::string komut;
  bool bos() const { return tcl_id.empty(); }
};

class Yorumlayici {
  struct OrtakDurum;

 public:
  struct Ayar {
    bool kok_gizli = false;          // "." ilk açılışta görünmesin
    std::string sinif = "Morvadelin";  // pencere sınıfı (WM_CLASS)
  };
  explicit Yorumlayici(Ayar ayar);
  Yorumlayici() : Yorumlayici(Ayar{}) {}
  ~Yorumlayici();
  Yorumlayici(const Yorumlayici&) = delete;
  Yorumlayici& operator=(const Yorumlayici&) = delete;

  Tcl_Interp* ham() const { return interp_; }

  // Bir Tcl komutunu argüman dizisiyle çağırır (Tcl_EvalObjv). Hata TclHatasi olarak fırlar.
  Obj cagir(std::initializer_list<Obj> kelimeler);
  Obj cagir(const std::vector<Obj>& kelimeler);
  // Sonucu istenmeyen çağrı: sık çağrılan döngüler (sanal tablonun satırları) için; sonucun nesnesi
  // kurulmaz, yorumlayıcının sonucu hemen bırakılır. Hata TclHatasi olarak fırlar.
  void calistir(std::initializer_list<Obj> kelimeler);
  // Programın kendi sabit betiğini çalıştırır. Kullanıcı metni buraya hiç girmez.
  Obj betik(std::string_view sabit_betik);

  // C++ işlevini yeni adlı bir Tcl komutu yapar. sahip bir pencere yolu ise komut o pencere
  // yok edilirken silinir; boşsa komut_sil() ya da yorumlayıcının sonu siler.
  std::string komut_kaydet(KomutGeri fn, const std::string& sahip = {});
  std::string komut_kaydet(Geri fn, const std::string& sahip = {});
  void komut_sil(const std::string& ad);
  // Kayıtlı ve henüz silinmemiş geri çağrı komutlarının sayısı (sızıntı testleri için).
  size_t canli_komut_sayisi() const { return canli_komut_; }

  // bind etiket dizi: ekle=true ise "+" ile var olan bağların sonuna eklenir.
  // <Destroy> bağları her zaman Devam sayılır: temizlik bağı atlanmasın.
  BagId bagla(const std::string& etiket, const std::string& dizi, OlayGeri fn, bool ekle = true);
  // Yalnızca bu bağı kaldırır, komutunu da siler.
  void bag_sok(const BagId& bag);

  // Pencere yok edilirken (kendi <Destroy>'unda) çalışacak temizlik. Tcl pencereyi bizden
  // habersiz yok edebilir (üst pencerenin destroy'u, Escape); temizlik yalnızca burada yaşar.
  void temizlikte(const std::string& yol, Geri fn);

  // sahip bir pencere yolu ise zamanlayıcı o pencere yok edilirken iptal olur (komutu silinir,
  // yakaladıkları bırakılır); sahip yoksa TclHatasi.
  Zamanlayici after(int ms, Geri fn, const std::string& sahip = {});
  Zamanlayici after_idle(Geri fn, const std::string& sahip = {});
  // Çalışmış ya da sahibiyle gitmiş zamanlayıcı için zararsız.
  void after_iptal(Zamanlayici& z);
  // Şimdiye dek kurulmuş after/after_idle işleri artık çalışmaz; bundan sonra kurulanlar çalışır.
  // Kapanış beklerken girişin, hatırlatmaların ve dönemli işlerin zamanlayıcısı pencere açmasın.
  void kurulu_zamanlayicilari_sustur() noexcept { ++zamanlayici_kusagi_; }

  // Widget::yasiyorsa'nın "pencere zaten yoktu" diye geçtiği çağrıların sayısı.
  void sessiz_gecildi() noexcept { ++sessiz_gecis_; }
  size_t sessiz_gecis_sayisi() const { return sessiz_gecis_; }

  // Arka plan iş parçacığının tutacağı gönderici (ana iş parçacığında alınır, her iş parçacığından
  // çağrılır): fn ana iş parçacığında, sıfır gecikmeli bir zamanlayıcı gibi çalışır; aynı iş
  // parçacığından gönderilenler gönderiliş sırasıyla. Yorumlayıcıdan uzun yaşayabilir: yorumlayıcı
  // yok edildikten sonra gönderilen iş sessizce atılır (kapanışta sonuç getiren iş çökmesin).
  class Gonderici {
   public:
    Gonderici() = default;
    void operator()(std::function<void()> fn) const;

   private:
    friend class Yorumlayici;
    explicit Gonderici(std::shared_ptr<OrtakDurum> o) : ortak_(std::move(o)) {}
    std::shared_ptr<OrtakDurum> ortak_;
  };
  Gonderici gonderici() const { return Gonderici(ortak_); }

  // Geri çağrının içinden de kullanılabilen iç içe bekleme (tkwait).
  void pencere_bekle(const std::string& yol);

  // Ana pencere yaşadıkça olayları işler.
  void dongu();
  // Bir olay işler; bekle=false ise olay yoksa hemen döner. Olay işlendiyse true.
  bool bir_olay(bool bekle = true);
  // Olay süzgecinin kararı: şimdi işle, kuyrukta sonraya bırak, at.
  enum class OlayKarari { Isle, Ertele, At };
  // Sunucudan gelip henüz okunmamış olaylar da kuyruğa alınır; en çok en_cok pencere ve boşta olayı
  // işlenir, her pencere olayına önce suz karar verir. Zamanlayıcılar ve dosya olayları çalışmaz
  // (veritabanı beklemesi sırasında pencerenin boyanması). suz atmamalı.
  void suzerek_isle(const std::function<OlayKarari(::_XEvent&)>& suz, int en_cok);
  // Saklanmış bir X olayını (bekleme sırasında basılan tuş) Tk'ye şimdi verir.
  void olayi_ver(::_XEvent& ev);
  // Ana pencerenin ekranında adın atomu; ana pencere yoksa 0.
  unsigned long atom(const char* ad) const;
  // "update idletasks" / "update".
  void bosta_isleri();
  void guncelle();

  // Sinyal geldiğinde fn ana iş parçacığında çalışır (öz-boru + Tcl dosya işleyicisi).
  void sinyalde(std::initializer_list<int> sinyaller, Geri fn);

  // Bir nesneyi (görüntülenen foto gibi) pencere yaşadıkça tutar; aynı anahtar yenisiyle değişir.
  void tut(const std::string& yol, const std::string& anahtar, std::shared_ptr<void> nesne);
  // Yorumlayıcı yok edilmeye başlayınca false olur: ondan uzun yaşayan tutucular Tcl'ye dokunmasın.
  std::shared_ptr<const std::atomic<bool>> yasiyor() const { return yasiyor_; }

  // Arka plandan gelen sonuçlardan yarım saniye sonra boş belleği işletim sistemine geri veren işlev
  // (uygulama platformunkini kurar). Kurulmadıysa toparlanmaz. Süreç başına bir tane.
  static void bellek_birakici(void (*birak)());

  // Tk bir tuşu odaktaki öğeye vermeden önce (gerçek ya da üretilmiş) süzgeçten geçer. Süzgeç odağı
  // değiştirebilir: tuş o zaman yeni odağa gider; true dönerse tuş hiçbir öğeye ulaşmaz. Pencere içi
  // kart açıkken ana pencerenin klavyesini kart tutar (ui katmanı kurar). Boş işlev süzgeci kaldırır.
  struct TusOlayi {
    bool basildi = true;     // KeyPress; değilse KeyRelease
    std::string keysym;      // "Return", "a", "gbreve"
    bool yazi = false;       // bir harf, rakam ya da işaret yazar (Ctrl/Alt'sız)
    unsigned long zaman = 0; // sunucunun basış anı (ms, 32 bitte döner): yük altında olaylar
                             // yığılarak gelse de tuşların arası bundan okunur
    bool uretilmis = false;  // sunucudan değil, bir programdan (event generate, XSendEvent): zamanı
                             // Tk'nin son gördüğü olayınkidir
  };
  using TusSuzgeci = std::function<bool(const TusOlayi&)>;
  void tus_suzgeci(TusSuzgeci s) { tus_suzgeci_ = std::move(s); }
  // Tk bir fare düğmesinin basışını ya da bırakışını öğesine vermeden önce süzgeçten geçer; true
  // dönerse olay hiçbir öğeye ulaşmaz. Pencere içi kart açıkken ana pencerenin faresini kart tutar
  // (ui katmanı kurar). Boş işlev süzgeci kaldırır.
  struct FareOlayi {
    bool basildi = true;  // ButtonPress; değilse ButtonRelease
    unsigned dugme = 0;   // 1 sol, 2 orta, 3 sağ (4 ve 5 tekerlek)
    std::string yol;      // basışın Tk penceresi; Tk'nin değilse ya da bırakışta boş
    std::string ust;      // onun üst düzey penceresi ("." ana pencere)
  };
  using FareSuzgeci = std::function<bool(const FareOlayi&)>;
  void fare_suzgeci(FareSuzgeci s) { fare_suzgeci_ = std::move(s); }

  // Yakalanmamış hatalar buraya gider ("Yakalanmamış hata: ..."); varsayılan stderr.
  using HataKancasi = std::function<void(const std::string& satir)>;
  void hata_kancasi(HataKancasi k) { hata_kancasi_ = std::move(k); }
  // Bir geri çağrıyı istisnalara karşı korur: istisna günlüğe yazılır, pencere açılmaz.
  void koru(const std::function<void()>& fn) noexcept;
  void hata_bildir(const std::string& ayrinti) noexcept;

  // Tcl'nin son hatasını istisnaya çevirir.
  [[noreturn]] void hata_firlat();

 private:
  struct KomutVerisi;
  static int komut_trampolini(ClientData cd, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);
  static void komut_silindi(ClientData cd);
  static int is_olayi(Tcl_Event* ev, int bayraklar);
  static void is_kaynagi_kur(ClientData cd, int bayraklar);
  static void is_kaynagi_denetle(ClientData cd, int bayraklar);
  void bellek_toparla();
  static void sinyal_okundu(ClientData cd, int maske);
  std::string yeni_ad(std::string_view on_ek);
  void temizlik_etiketi_ekle(const std::string& yol);
  std::string komut_olustur(KomutGeri fn, const std::string& sahip, std::string_view on_ek, bool olay_bagi,
                            bool tek_seferlik);
  Obj pencere_temizle(const std::vector<Obj>& argumanlar);
  Zamanlayici zamanla(Obj ne_zaman, Geri fn, const std::string& sahip);
  void teker_kurulum();
  // Tk'nin genel olay işleyicisi: girdi yöntemini yalnızca yazı alanının odak ve tuş olaylarında açar.
  static int odak_girdisi(void* cd, ::_XEvent* e);
  void ana_parcacik_denetimi(const Obj* ilk) const;

  Tcl_Interp* interp_ = nullptr;
  ::Tk_Font_* varsayilan_yazi_ = nullptr;
  std::uint64_t zamanlayici_kusagi_ = 0;  // zamanlayıcı kurulduğu kuşakta değilse çalışmadan geçer
  bool kok_gidiyor_ = false;  // kök pencere yok ediliyor: varsayılan yazı tipi artık açılmaz
  Tcl_TimerToken yazi_zamanlayici_ = nullptr;
  static void varsayilan_yaziyi_tut(ClientData cd);
  bool girdi_yontemi_ = true;  // Tk'nin girdi yöntemi (XIM) şu an açık mı
  bool odak_yazida_ = false;   // son FocusIn bir yazı alanına mıydı
  size_t sayac_ = 0;
  size_t canli_komut_ = 0;
  size_t sessiz_gecis_ = 0;
  std::thread::id ana_parcacik_ = std::this_thread::get_id();
  HataKancasi hata_kancasi_;
  TusSuzgeci tus_suzgeci_;
  FareSuzgeci fare_suzgeci_;
  // Fare süzgecine olay: true ise olay atılır.
  bool fareyi_suz(::_XEvent* e);
  std::unordered_map<std::string, std::vector<Geri>> temizlikler_;
  std::unordered_map<std::string, std::unordered_set<std::string>> sahipli_;  // pencere → komutları
  std::unordered_map<std::string, std::unordered_map<std::string, std::shared_ptr<void>>> tutulanlar_;
  std::shared_ptr<OrtakDurum> ortak_;
  std::shared_ptr<std::atomic<bool>> yasiyor_ = std::make_shared<std::atomic<bool>>(true);
  Geri sinyal_fn_;
  Tcl_TimerToken toparlama_ = nullptr;
};

}  // namespace morvadelin::tk
