#pragma once
// Pencere içi kart: sayfadan açılan küçük iletişimler ve açılış ekranları ana pencerenin içinde,
// gölgeli ve kenarlı bir kart olarak çizilir. Kart ikincil pencerenin kurucuların kullandığı
// kısmını yanıtlar; aynı kurucu gerçek pencerede de kartta da çalışır. Açık kartlar uygulamanın
// ic_pencereler yığınındadır; kart kurulunca kendini ekler, yok edilince (hangi yoldan olursa olsun)
// çıkarır, ana penceredeki kendi bağlarını söker, tutmayı ve odağı üstteki karta devreder.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tk/widget.h"
#include "ui/pencere.h"
#include "ui/tema.h"
#include "ui/uygulama.h"

namespace morvadelin::ui {

class OkutmaReddi;

// Metnin yalın hâli: yalnızca harfler ve rakamlar, tam Unicode katlamasıyla ("Şifre Gir!" ile
// "şifregir" aynı).
std::string yalin(std::string_view metin);

// Kart açıkken yazı alanı olmayan bir öğeye okutulan kodun reddi, kartın altında.
inline constexpr std::string_view KART_ACIKKEN_OKUTMA = "Kart açıkken okutulan kod alınmadı";
// Yazılmış iş atılmadan önceki soru (kart da ayrı pencere de aynısını sorar).
inline constexpr std::string_view YAZILANLAR_SORUSU = "Yazdıklarınız kaydedilmedi; kapatırsanız silinecek.\n\nKapatılsın mı?";

class IcPencere : public Pencere, public KartRenk, public std::enable_shared_from_this<IcPencere> {
 public:
  // uyg'nin kökünde yeni kart; kw kartın çerçeve seçenekleri (kart yapanlar -bg T::ZEMIN verir).
  static std::shared_ptr<IcPencere> olustur(Uygulama& uyg, const tk::Secenekler& kw = {});
  ~IcPencere() override;

  tk::Widget widget() const override { return w_; }
  tk::Widget golge() const { return golge_; }

  // Boş: istenen boyut "GxY". Metin: baştaki "GxY" istenen boyut olur ve kart yeniden yerleşir
  // (konum kısmı yok sayılır); her durumda "" döner.
  std::string geometry(std::optional<std::string_view> tanim = std::nullopt) override;
  std::string title(std::optional<std::string> metin = std::nullopt) override;
  void protocol(std::string_view ad, tk::Geri fn) override;
  std::string state() override { return gizli_ ? "withdrawn" : "normal"; }
  void withdraw() override;
  void deiconify() override;
  void lift() override;
  void focus_force() override;
  void grab_set() override;
  // Klavye dizisi ana pencereye, yalnızca kart üstteyken çalışan sarmalayıcıyla eklenir (ekle yok
  // sayılır); öteki diziler kartın çerçevesinin. Yok edilmiş kart klavye dizisi bağlamaz: boş kimlik.
  tk::BagId bind(const std::string& dizi, tk::OlayGeri fn, bool ekle = false) override;
  void destroy() override;
  std::string wm(std::string_view, const std::vector<tk::Obj>&) override { return ""; }

  bool kart_mi() const override { return true; }
  void ilk_alan_ata(const tk::Widget& alan) override { ilk_alan_ = alan.yol(); }
  bool ustte_mi() const;
  // Escape: kapanma işlevi varsa o, yoksa yok etme. Kapanma işlevi olmayan kartta kurucu döndükten
  // sonra yazı alanlarına yazılmış bir şey varsa önce sorulur (varsayılan "Hayır").
  void esc() override;
  bool esc_bagli() const { return esc_bagli_; }
  std::pair<int, int> boyut() const { return boyut_; }
  const std::vector<std::pair<std::string, tk::BagId>>& kok_baglari() const { return kok_baglari_; }
  // Boyunu içeriğin istediğine (en az verilen boy, en çok ana pencere) uydurur; değişmediyse dokunmaz.
  void yerles();

  // --- kart açıkken ana pencerenin klavyesi ve faresi kartındır ---
  // Enter'ın bastığı düğme. Verilmezse kartın vazgeçme dışındaki ilk düğmesi ("İptal", "Vazgeç",
  // "Hayır", "Kapat" değil); kurucu Enter'ı kendisi bağladıysa o çalışır.
  void varsayilan_dugme(const tk::Widget& b) { varsayilan_ = b.yol(); }
  // Verilmemiş varsayılan tahmin edilmez: Enter yalnız odaktaki düğmeye basar.
  void tahminsiz_enter() override { tahminsiz_ = true; }
  // Kartın ilk yazı alanı (yazılabilir giriş, metin, sayı kutusu); yoksa boş.
  std::string ilk_alan() const;
  std::string varsayilan() const;
  // Klavye kartın içine: ilk yazı alanına, yoksa varsayılan düğmeye, yoksa kartın kendisine. tus:
  // bir tuş bekliyor; hedef henüz eşlenmediyse yerleşim beklenmeden yapılır ki tuş ona varsın.
  void odak_ver(bool tus = false);
  // Kartın içindeki odağa gelen tuş: yazı alanı olmayan öğeye yazılan (okutulan) kod ve onu bitiren
  // Enter düğmelere ulaşmaz, kartta kısa bir satırla reddedilir. true: tuş atılır.
  bool tus_geldi(const tk::Yorumlayici::TusOlayi& t, const std::string& odak);
  // Reddedilen okutmanın satırı görünüyor mu (testler ve kurucular için).
  bool ret_satiri_gorunur() const;

 private:
  IcPencere() = default;
  void baslik_gerekirse();
  void temizle();

  tk::Widget golge_;
  tk::Widget w_;
  Uygulama* uyg_ = nullptr;
  std::string baslik_;
  std::pair<int, int> boyut_{420, 300};  // en az bu boy
  std::pair<long long, long long> yer_{-1, -1};
  long long ilk_boy_ = 0, kayma_ = 0;
  tk::Geri kapat_fn_;
  std::vector<std::pair<std::string, tk::BagId>> kok_baglari_;
  bool esc_bagli_ = false;
  bool gizli_ = false;
  std::string odak_once_;
  bool temizlendi_ = false;
  bool ilk_yerlesim_ = true;
  std::string varsayilan_;
  bool tahminsiz_ = false;
  std::string ilk_alan_;
  std::optional<std::string> ilk_yazilanlar_;
  bool soruyor_ = false;
  std::unique_ptr<OkutmaReddi> ret_;  // yazı alanı olmayan öğeye okutulan kodun reddi
};

// Kart açıkken (ve görünürken) ana pencerenin yazı alanı kartın mı: odak yolu ana pencerede durup
// üstteki kartın dışındaysa klavye karta alınır. Yazı alanı sınıfları tek yerde.
bool yazi_alani_mi(tk::Yorumlayici& y, const std::string& yol);

// Ana pencerenin Escape işleyicisinin kart kısmı: kart yoksa boş (çağıran ana sayfaya döner);
// üstteki kart Escape'i kendisi bağladıysa Devam; değilse onun esc'i çalışır ve Kes.
std::optional<tk::Sonuc> kart_esc(Uygulama& uyg);

}  // namespace morvadelin::ui
