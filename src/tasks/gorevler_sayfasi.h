#pragma once
// "Notlar ve Görevler" sayfası: aynı öğeler üstünde üç sekme (paylaşılan notlar, tekrarlayan
// görevler, çöp), sekme satırı, çip satırı, kaydırılan kart alanı (not kartları, görev tablosu, soluk
// çöp kartları), seçili kaydın ayrıntı bölmesi ve eylem şeridi. Sayfa bir kez kurulur; yeniden
// yükleme yükleme imzası değişmedikçe hiçbir öğeye dokunmaz, kartlar sekme başına bir havuzdan gelir.
// Çip satırı yalnızca tanımı (sekme, çipler ve renkleri) değişince yeniden kurulur: kendiliğinden
// tazeleme açık süzgeci kapatmasın. Görev eklemek, düzenlemek ve silmek yöneticinin; çöp yöneticiye
// hemen, başkasına bir yönetici şifresinden sonra sayfa yaşadıkça açıktır.
// Kart alanı (ızgara, kart çizimi, seçim, ok tuşları) kart_alani.cpp'dedir.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tasks/gorevler.h"
#include "tasks/kart_ressami.h"
#include "tasks/sayfa_gorunumu.h"
#include "tasks/sayfa_kurallari.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/kart_havuzu.h"
#include "ui/sanal_izgara.h"
#include "ui/sayfa.h"

namespace morvadelin::tasks {

class GorevlerSayfasi : public std::enable_shared_from_this<GorevlerSayfasi> {
 public:
  // Öğeleri s'nin içine kurar, ilk yüklemeyi yapar ve istenen sekmeyi açar. Nesne sayfa yaşadıkça yaşar.
  static std::shared_ptr<GorevlerSayfasi> kur(ui::Sayfa& s, const ui::Hizmetler& h, Gorevler& g,
                                              const ui::KurucuIstegi& istek);

  // Bugünün işaretleri, dört sorgu, imza; imza değiştiyse sayfa yeniden çizilir. Hata kutusu sayfaya.
  void yukle();
  // Terminaller arası tazeleme ve yeniden gösteriliş: aynı okumalar bir işçide (başka terminalin
  // kilidi olay döngüsünü bekletmez), sonuç gelince yukle'nin kalanı; arada başka bir yükleme
  // olduysa sonuç atılır.
  void yukle_arkada();
  void tab_gec(const std::string& anahtar);
  // "🗑 Çöp": çöp açıksa sekmesini açar; değilse yönetici şifresi ister, iptalde sekme yerinde kalır.
  void cop_ac();
  void ipucu_tazele();
  bool suzgec_acik() const;
  void filtrele();
  // sifirla: sekme değişti, süzgeçler kapanır; değilse veri tazelendi, tanım aynıysa düğmeler kalır.
  void cipleri_kur(bool sifirla = true);
  void cip_boya();
  void cip_bas(const std::string& grup, const std::string& deger);
  void cip_sayilari();
  void sayilari_guncelle();
  void butonlari_kur();
  void kartlari_ciz();
  // Aynısı, etkin sekmenin görünen kayıtları önceden hesaplanmışsa (liste == gorunen()).
  void kartlari_ciz(const std::vector<Gorunen>& liste);
  void kart_sec(const KartAnahtari& anahtar);
  void kart_git(int dr, int dc);
  void kart_gorunur_yap(const KartAnahtari& anahtar);
  // Ok tuşu: odak bir yazı kutusundaysa dokunmaz.
  tk::Sonuc kart_ok(const std::string& keysym);
  void detay_goster();
  void detay_temizle();
  using Secili = SeciliKayit;
  Secili secili_kayit() const;
  // Bugünün işaretini çevirir; g boşsa seçili görev.
  void tamamla_cevir(const Kayit* g = nullptr);
  void duzenle();
  void sil();
  void geri_al();
  void kalici_sil();
  void copu_bosalt();

  // Testler ve ölçüm için.
  const tk::Widget& widget() const { return w_; }
  const std::string& aktif_tab() const { return aktif_tab_; }
  const std::optional<KartAnahtari>& secili() const { return secili_; }
  const std::map<KartAnahtari, tk::Widget>& kart_kutulari() const { return kart_kutulari_; }
  // Kartların gösterim sırası ve satır/sütunu. Izgarada istenince kurulur: çizim her kaydın anahtarını
  // kurmaz (geçmişi büyümüş eczanede binlerce not).
  const std::vector<KartAnahtari>& kart_sirasi() const;
  const KartKonumu& kart_konum() const;
  const std::map<std::string, tk::Widget>& tab_btns() const { return tab_btns_; }
  const Kayitlar& kayitlar() const { return kayitlar_; }
  // Arkadaki bir okuma sürüyor: sonucu (atılacak olsa da) henüz ana iş parçacığına gelmedi.
  bool okunuyor() const { return arkada_suren_ > 0; }
  const tk::Widget& kart_tuvali() const { return kart_cv_; }
  const tk::Widget& kart_ici() const { return kart_ic_; }
  const tk::Widget& detay() const { return detay_f_; }
  const tk::Widget& detay_baslik() const { return d_baslik_; }
  const tk::Widget& detay_rozet() const { return d_rozet_; }
  const tk::Widget& detay_orta() const { return d_orta_bl_; }
  const tk::Widget& detay_metin() const { return d_metin_; }
  const tk::Widget& arama() const { return ara_e_; }
  const tk::Widget& ipucu() const { return ipucu_; }
  const tk::Degisken& arama_metni() const { return ara_var_; }
  const Filtre& filtre() const { return filtre_; }
  // Çip satırının düğmeleri, görünüş sırasıyla.
  std::vector<std::pair<CipAnahtari, tk::Widget>> cip_dugmeleri() const;
  const std::optional<tk::Widget>& cip_sonuc() const { return cip_sonuc_; }
  const std::map<std::string, tk::Widget>& btn_seritleri() const { return btn_seritleri_; }
  bool cop_acik() const { return cop_acik_; }
  int cizim_sayisi() const { return cizim_; }
  int yerlestirme_sayisi() const { return yerlestirme_; }
  int kart_sutun() const { return kart_sutun_; }
  const ui::SanalIzgara& izgara() const { return *izgara_; }

 private:
  GorevlerSayfasi(const ui::Hizmetler& h, Gorevler& g) : h_(h), g_(g) {}
  using Havuz = ui::KartHavuzu<KartAnahtari, KartImzasi>;
  std::vector<Gorunen> gorunen() const;
  // Sanal ızgaradaki (not ve çöp sekmeleri) bir kart: anahtarı, kaydın yüklü listedeki sırası (cop
  // ise kayitlar_.cop'ta, değilse kayitlar_.notlar'da) ve çizimdeki özeti. Kartın imzası yalnızca
  // görünen dilim için kurulur. Sıra, listeler değer olarak aynı kaldıkça geçerlidir: yeniden okunan
  // listeler farklıysa ızgara baştan kurulur; o ana dek sıradaki kaydın özeti bu özetle denetlenir.
  struct IzgaraKaydi {
    KartAnahtari anahtar;
    std::size_t sira = 0;
    std::uint64_t ozet = 0;
    bool cop = false;
  };
  // Anahtarın ızgaradaki yeri; ızgara gösterilmiyorsa ya da anahtar ızgarada yoksa boş.
  std::optional<std::size_t> izgara_sirasi(const KartAnahtari& a) const;
  std::vector<tk::Widget> dilim_doldur(std::size_t bas, std::size_t son);
  // Not ya da çöp kaydının özeti, işçinin hesapladığından (sira yüklü listede).
  std::uint64_t kayit_ozeti_(bool cop, std::size_t sira) const;
  void secimi_boya(const KartAnahtari& a, const tk::Widget& k);
  void kart_alan();
  tk::Sonuc tekerlek(const tk::Olay& e);
  void kart_baglan(const tk::Widget& k, const KartAnahtari& anahtar);
  // Olay, görev satırının tamamlama düğmesinin üstünde mi (tuvalin "current" öğesi "dugme").
  bool dugmede(const std::string& yol) const;
  std::optional<KartAnahtari> karti_bul(std::string yol) const;
  void rozet(const std::string& metin, const std::string& deger, const std::string& renk = {});
  void metni_yaz(const std::string& metin);
  bool bugun_var(const Kayit& g) const;
  std::chrono::year_month_day bugun() const;
  void serit_kur(const tk::Widget& serit);
  EylemDurumu eylem_durumu() const;
  // Engel varsa uyarısını gösterir (sessiz değilse) ve true döner.
  bool engellendi(const std::optional<Engel>& e) const;
  const CopKaydi* cop_secili() const;
  // Bir kayıt işlemi kendi bağlantısında; hata kutusu baslik'la. Başarıda seçim kalkar, sayfa yüklenir.
  bool islem(const char* baslik, const std::function<void(data::Baglanti&)>& is);
  ui::IletiKutusu kutu(std::string baslik, std::string metin, std::string simge) const;

  ui::Hizmetler h_;
  Gorevler& g_;
  tk::Widget w_;
  bool yonetici_ = false;
  bool cop_acik_ = false;
  std::string bg_, bord_, kuyu_, dbg_;
  std::string aktif_tab_ = "not";
  bool tab_kurulu_ = false;
  std::optional<KartAnahtari> secili_;
  std::optional<YuklemeImzasi> son_imza_;
  std::uint64_t okuma_no_ = 0;
  int arkada_suren_ = 0;
  void okunanla_ciz();
  int kart_sutun_ = 5;
  Kayitlar kayitlar_;
  // kayitlar_'ın özetleri: kayitlar_ her değiştiğinde onunla birlikte (hata kutusu açılmadan önce).
  KayitOzetleri ozetler_;
  std::map<std::string, tk::Widget> tab_btns_;
  std::map<std::string, Havuz> havuzlar_;
  std::map<KartAnahtari, tk::Widget> kart_kutulari_;
  Filtre filtre_;
  std::vector<std::pair<CipAnahtari, std::pair<tk::Widget, std::string>>> cip_btn_;
  std::map<CipAnahtari, std::optional<int>> cip_sayi_;
  std::optional<std::pair<std::string, std::vector<Cip>>> cip_son_;
  std::optional<tk::Widget> cip_sonuc_;
  std::map<std::string, tk::Widget> btn_seritleri_;
  std::map<CipAnahtari, std::string> cip_etiket_;
  std::map<std::string, std::string> tab_etiketleri_;
  // Izgarada boşsa kart_sirasi()/kart_konum() ilk istenince izgara_kayitlari_'ndan kurar.
  mutable std::vector<KartAnahtari> kart_sirasi_;
  mutable KartKonumu kart_konum_;
  mutable bool sira_kurulu_ = true;
  int izgara_sutun_ = 1;  // ızgaranın kurulduğu sütun sayısı
  // Kartların bağ etiketi (sayfa başına bir tane) ve etiketin hangi kartın öğesinde olduğunu
  // bulmak için kart yolları.
  std::string kart_etiketi_;
  std::map<std::string, KartAnahtari> kart_yollari_;
  tk::Degisken ara_var_;
  tk::Widget ara_e_, ipucu_, filtre_f_, kart_f_, kart_cv_, kart_ic_, detay_f_, btn_f_;
  std::string kart_pen_;
  // Not ve çöp kartları sanal ızgarada (tuvalin çocukları, yalnızca görünenler öğe); görev tablosu ve
  // boş sekmenin yazısı tuvaldeki kart_ic_ çerçevesinde. izgarada_: şu an ızgara mı gösteriliyor.
  std::shared_ptr<ui::SanalIzgara> izgara_;
  std::vector<IzgaraKaydi> izgara_kayitlari_;
  bool izgarada_ = false;
  tk::Widget d_baslik_, d_sag_, d_rozet_, d_orta_bl_, d_metin_;
  // Görev tablosunun başlık satırı: çizimden çizime kalır. Gösterilen ayrıntının içeriği: aynı kayıt
  // aynı içerikle yeniden seçilince (tazeleme) bölmeye dokunulmaz.
  std::optional<tk::Widget> gorev_basligi_;
  std::optional<DetayIcerigi> detay_imza_;
  int cizim_ = 0;
  int yerlestirme_ = 0;
  std::optional<KartRessami> ressam_;  // renkler sayfa kurulunca belli olur
};

// Menünün "Notlar ve Görevler" bölümü: anahtarı ve hakkı "gorevler". Terminaller arası tazeleme ve
// hatırlatma pencereleri yüklemeyi yenile ile ister.
class GorevlerBolumu final : public ui::BolumSayfasi {
 public:
  GorevlerBolumu(const ui::Hizmetler& h, Gorevler& g) : h_(h), g_(g) {}
  std::string_view anahtar() const override { return "gorevler"; }
  std::optional<std::string_view> hak() const override { return "gorevler"; }
  std::string_view baslik() const override { return "Notlar ve Görevler"; }
  std::string zemin() const override;
  void kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  void one_geldi(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  bool yenilenir() const override { return true; }
  void yenile() override;
  std::shared_ptr<GorevlerSayfasi> sayfa() const { return sayfa_.lock(); }
  std::optional<std::string> sekme() const override {
    auto p = sayfa_.lock();
    return p ? std::optional<std::string>(p->aktif_tab()) : std::nullopt;
  }

 private:
  ui::Hizmetler h_;
  Gorevler& g_;
  std::weak_ptr<GorevlerSayfasi> sayfa_;
};

}  // namespace morvadelin::tasks
