#pragma once
// Askı kayıtları sayfası: dört sekme (raf panosu, askıdakiler, teslim edilenler, tümü), arama,
// süzgeç çipleri, sıralanan tablo, doluluk şeridi, raf kartları, ayrıntı şeridi ve eylem şeridi.
// Sekmenin satırları bir işçide okunur ve kurulur; tablo (aski_tablosu.h) onları sıralar, süzer ve
// gösterir, pano ve çip sayıları aynı satırlardan beslenir. Ayrıntı şeridi detay_seridi.h'de, sağ
// tık menüsü aski_sag_menusu.h'de, dar sayfada satırların dizilişi ui/satir_akisi.h'dedir.
// Kayıt eylemleri (düzenleme, teslim, fiş, mesaj, elle askı) AskiEylemleri'nden istenir.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hold/aski_listesi.h"
#include "hold/aski_sag_menusu.h"
#include "hold/aski_tablosu.h"
#include "hold/detay_seridi.h"
#include "hold/doluluk_seridi.h"
#include "hold/kayit.h"
#include "hold/raf_panosu.h"
#include "hold/raf_panosu_tuvali.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/kart_havuzu.h"
#include "ui/sanal_tablo.h"
#include "ui/satir_akisi.h"
#include "ui/sayfa.h"

namespace morvadelin::hold {

class AskilarSayfasi;

// Sayfanın seçili kayıt üzerindeki eylemleri ve açtığı pencereler (gerçekleri KayitEylemleri,
// hold/kayit_eylemleri.h). Her eylem işi bitince sayfanın yukle()'sini çağırır.
class AskiEylemleri {
 public:
  virtual ~AskiEylemleri() = default;
  virtual void duzenle(AskilarSayfasi& s) = 0;
  // bitti: teslim bitince (yazım arka planda sonuçlanınca, vazgeçilince, reddedilince) bir kez çağrılır.
  virtual void teslim_wa_hizli(AskilarSayfasi& s, std::function<void()> bitti = {}) = 0;
  virtual void manuel_kayit_ekle(AskilarSayfasi& s) = 0;
  virtual void liste_yazdir(AskilarSayfasi& s) = 0;
  virtual void fis_bas(AskilarSayfasi& s) = 0;
  virtual void whatsapp(AskilarSayfasi& s) = 0;
  virtual void teslim(AskilarSayfasi& s) = 0;
  virtual void yeniden_aski(AskilarSayfasi& s) = 0;
  // gun_esigi gün ve üstü bekleyenlerin hatırlatma penceresi, ust penceresinin üstünde.
  virtual void hatirlatma(int gun_esigi, const std::string& ust) = 0;
};

class AskilarSayfasi : public std::enable_shared_from_this<AskilarSayfasi> {
 public:
  // Sayfayı s'nin içine kurar ve istenen sekmeyi (yoksa "yerlesim") gösterir; satırları bir işçide
  // okunur, gelince dolar. Nesne sayfa yaşadıkça yaşar.
  static std::shared_ptr<AskilarSayfasi> kur(ui::Sayfa& s, const ui::Hizmetler& h, AskiEylemleri& eylemler,
                                             const ui::KurucuIstegi& istek);

  // Sekmenin kayıtlarını okur ve gösterir (boş: etkin sekme). Girdiler aynıysa (sekme, bütün
  // satırlar, yerler, bugün) tablo ve pano olduğu gibi kalır. Okuma hatası çağırana gider; o zaman
  // ekran önceki sekmede kalır. Başka terminal kilidi tutuyorsa beklemez: okuma işçide sürer,
  // satırlar kilit kalkınca seçim ve kaydırma korunarak gelir.
  void yukle(const std::optional<std::string>& sekme = std::nullopt);
  // Yenile düğmesi, terminaller arası tazeleme ve sayfanın yeniden gösterilişi: etkin sekme, yerler
  // ve sayılar bir işçide okunur (başka terminalin kilidi olay döngüsünü bekletmez), sonuç gelince
  // seçim ve kaydırma korunarak uygulanır; değişmeyen tablo yerinde kalır. Arada başka bir yükleme olduysa sonuç atılır.
  void yenile_arkada();
  // Arkadaki bir okuma (sayfanın ilk yüklemesi ya da tazeleme) sürüyor: sonucu (atılacak olsa da)
  // henüz ana iş parçacığına gelmedi.
  bool okunuyor() const { return arkada_suren_ > 0 || detay_->okunuyor() || doluluk_->okunuyor(); }
  // Dışarıdan sekme isteği (şifre sorulmaz; yönetici olmayana korumalı sekme "yerlesim").
  void tab_ac(const std::string& anahtar);
  // Sekme düğmesi: korumalı sekme personele yönetici onayıyla.
  void sekme_dugmesi(const std::string& anahtar);
  void cip(const std::string& grup, const std::string& deger);
  void baslik(const std::string& kolon);
  void filtrele();
  void kartlari_ciz();
  void kart_sec(const std::string& iid);
  // Ok tuşu: işlendiyse true (olay orada durur).
  bool kart_ok(const std::string& keysym);
  // "Sil" düğmesi, Delete tuşu ve menünün silmesi: yönetici onayı silme işleminin içindedir.
  void sil_dugmesi();
  void sil();
  // Onaydan sonra: seçimi yeniden okur, "Kaydı Sil" sorusu, poşet ve kalemleri tek commit'le.
  void sil_onayli();

  // Sayfa kurulurken giriş yapmış olan yönetici miydi (sayfanın ömrü boyunca sabit).
  bool yonetici() const { return is_eczaci_; }
  // Seçili satırın anahtarı ve poşeti.
  std::optional<std::string> secili() const { return tablo_->secili(); }
  const AskiSatiri* satir(const std::string& iid) const { return tablo_->satir(iid); }
  // Tablonun satırını seçer (istenirse odaklar), görünmese de; gösterilmiyorsa false. Tam tabloda
  // şeridi <<TreeviewSelect>> yeniler, yalnızca görünenleri tutan tabloda seçim doğrudan.
  bool tablo_sec(const std::string& iid, bool odakla) { return tablo_->sec(iid, odakla); }

  // Testler ve ölçüm için.
  const tk::Widget& widget() const { return w_; }
  const tk::Widget& tablo() const { return tablo_->tv(); }
  const tk::Widget& kaydirma_cubugu() const { return tablo_->cubuk(); }
  // Tablo şu an yalnızca görünen satırları mı tutuyor (çok satırlı gösterim).
  bool sanal_mi() const { return tablo_->sanal_mi(); }
  // Gösterilen bütün satırlar, sırayla: "kimlik|değer listesi|#etiketler" (tabloda olmasalar da).
  std::vector<std::string> gosterilen_satirlar() const { return tablo_->gosterilen_satirlar(); }
  std::size_t gosterilen_sayisi() const { return tablo_->gosterilen_sayisi(); }
  // Testler için: bundan çok satır gösterilince tablo yalnızca görünenleri tutar (varsayılan 500).
  void sanal_esigi(std::size_t n) { tablo_->sanal_esigi(n); }
  // Sınamalar için: başlık sıralaması bu kadar satırdan işçide, işleri bu başlatıcıyla.
  void siralama_arkada(std::size_t esik, core::IsBaslatici b) {
    tablo_->arkada_esigi(esik);
    tablo_->siralama_baslaticisi(std::move(b));
  }
  bool siralaniyor() const { return tablo_->siralaniyor(); }
  // Sınamalar için: "Tümü" ve "Teslim Edilenler" bu dizinden, sekme esik poşetten büyükse (verilmezse
  // programın ortak dizini, DIZIN_POSETI'nden).
  void dizin_kullan(std::shared_ptr<AskiDizini> d, std::size_t esik) {
    dizin_ = std::move(d);
    dizin_esigi_ = esik;
  }
  // Sekme dizinden mi gösteriliyor (satırlar bellekte değil).
  bool dizinden() const { return tablo_->kimlikli_mi(); }
  const tk::Widget& arama() const { return ara_e_; }
  const tk::Widget& detay() const { return detay_->cerceve(); }
  const tk::Widget& detay_ad() const { return detay_->ad(); }
  const tk::Widget& detay_numara() const { return detay_->numara(); }
  const tk::Widget& sag_menu() const { return sag_menu_.menu(); }
  // Tablonun üstündeki "Yükleniyor..." yazısı: başka sekmenin satırları okunurken tablo boştur.
  const tk::Widget& yukleniyor_yazisi() const { return yukleniyor_; }
  // Rozet anahtarı → (çerçeve, değer etiketi).
  const std::map<std::string, std::pair<tk::Widget, tk::Widget>>& rozetler() const { return detay_->rozetler(); }
  // İlaç kutuları: (çerçeve, başlık, metin kutusu), sol ve sağ.
  const std::array<tk::Widget, 3>& sol_kutu() const { return detay_->sol(); }
  const std::array<tk::Widget, 3>& sag_kutu() const { return detay_->sag(); }
  const tk::Widget& kart_tuvali() const { return pano_->tuval(); }
  const tk::Widget& doluluk_seridi() const { return doluluk_->cerceve(); }
  const std::map<std::string, tk::Widget>& sekme_dugmeleri() const { return tab_btns_; }
  const std::string& aktif_sekme() const { return aktif_tab_; }
  const std::vector<AskiSatiri>& satirlar() const { return tablo_->satirlar(); }
  const Pano& pano() const { return pano_->pano(); }
  // Kayıt → kartlarının tuval etiketleri ("kart<n>"), çizim sırasıyla. Kartın öğeleri bu etiketi ve
  // rollerini taşır: "zemin", "kenar", "yer", "ad", "cip", "ucret", "tutar", "bos_yazi".
  std::map<std::string, std::vector<std::string>> kart_kutulari() const { return pano_->kart_kutulari(); }
  const std::optional<std::string>& kart_secili() const { return pano_->kart_secili(); }
  int kart_sutun() const { return pano_->kart_sutun(); }
  std::string cip_yazisi(const std::string& grup, const std::string& deger) const;
  std::string cip_sonucu() const;
  // Tamamlanmış (atlanmamış) yükleme ve kart kurulumu sayıları.
  int yukleme_sayisi() const { return yukleme_; }
  int kart_kurulumu() const { return pano_->kart_kurulumu(); }
  int yerlestirme() const { return pano_->yerlestirme(); }

 private:
  AskilarSayfasi(const ui::Hizmetler& h, AskiEylemleri& e) : h_(h), eylemler_(e) {}
  void sekmeleri_boya();
  // Sekmenin düğmesi, sütunları ve tablo ya da pano: satırlar gelmeden de.
  void sekmeyi_goster(const std::string& tab);
  // Sekmenin satırları, yerler, doluluk ve sekme sayıları bir işçide okunur, gelince uygulanır
  // (koru: seçim ve kaydırma korunur).
  void yukle_arkada(const std::string& tab, bool koru = true);
  // Sekme düğmesi ve dışarıdan sekme isteği: sekme hemen görünür, satırları işçiden gelir.
  void sekmeye_gec(const std::string& tab);
  void sirala();
  // Satırların yeri değişti: başlıklar ve gösterim.
  void sirala_sonrasi();
  // Sekmenin satırlarının sıralaması (tarih çipi açıkken sekmenin tarih kolonu).
  Siralama siralama_icin(const std::string& tab) const;
  // Tablo boşalır ve satırların okunduğunu söyler; seçim satırlar gelince geri konur.
  void yukleniyor_goster();
  void yukleniyor_kaldir();
  bool yukleniyor_acik_ = false;
  // Çift tık, Delete ve sağ tık (tablonun her yenisine).
  void tablo_olaylari(const tk::Widget& tv);
  void cipleri_boya();
  // Yüklemenin okuduğu doluluk varsa o, yoksa şeridin kendi okuması.
  void doluluk_yaz();
  // Yüklemenin işçisinin okuduğu doluluk (yalnızca o yüklemenin uygulanışı boyunca).
  std::optional<DolulukSeridi::Okunan> okunan_doluluk_;
  void detay_goster();
  void sag_tik(const tk::Olay& e);
  tk::Sonuc tekerlek(const tk::Olay& e);
  std::string sorgu_metni() const;
  ui::IletiKutusu kutu(std::string baslik, std::string metin, std::string simge, std::string tur = "ok") const;

  ui::Hizmetler h_;
  AskiEylemleri& eylemler_;
  bool is_eczaci_ = false;
  std::string rbg_;
  // Arama kutusunu sekme satırına ya da (yer yoksa) çip satırına koyar; dar sayfada sekme, çip ve
  // eylem satırlarının sığmayan öğeleri kendi alt satırlarına iner.
  void arama_yerlestir();
  std::vector<ui::AkanOge> sekme_ogeleri_, cip_ogeleri_;
  tk::Widget ara_f_, son_sekme_, kume_, tab2_f_, filtre2_f_, alt_f_, alt2_f_, btn_f_, hat_f_;
  std::string yerlesim_imzasi_;
  tk::Widget w_, tab_f_, ara_e_, ipucu_, filtre_f_, cip_sonuc_, tv_f_, yukleniyor_;
  AskiSagMenusu sag_menu_;
  std::shared_ptr<AskiTablosu> tablo_;
  std::shared_ptr<DetaySeridi> detay_;
  std::shared_ptr<DolulukSeridi> doluluk_;
  tk::Degisken ara_var_;
  std::map<std::string, tk::Widget> tab_btns_;
  std::map<std::string, std::string> tab_etiket_;
  struct Cip {
    std::string grup, deger, etiket, renk;
    tk::Widget btn;
  };
  std::vector<Cip> cipler_;
  CipSayilari cip_sayi_;
  bool cip_sayili_ = false;

  void okunanla_yukle(const std::string& tab, HazirAskilar hazir, std::vector<Yer> yerler);
  // Dizinden okunan sekme; koru: aynı sekmenin tazelemesi (görünüm ve seçim yerinde).
  void dizinden_yukle(const std::string& tab, KimlikliOkuma k, std::vector<Yer> yerler, bool koru);
  // Geçmiş sekmelerinin dizini ve eşiği (sınamada verilen; yoksa ortak olan).
  std::shared_ptr<AskiDizini> dizin_;
  std::size_t dizin_esigi_ = DIZIN_POSETI;
  std::shared_ptr<AskiDizini> dizin() const { return dizin_ ? dizin_ : ortak_aski_dizini(); }
  // Tablonun gösterdiği satırların çip sayıları.
  CipSayilari eldeki_cipler() const;
  // Okumanın ilk ekranı gelince: tablo boşsa (yükleniyor) onu gösterir.
  void ilk_ekrani_goster(const std::string& tab, IlkEkran ilk);
  void koruyarak(const std::function<void()>& yukleyici);
  void sayilari_yaz(const SekmeSayilari& sayilar);
  std::shared_ptr<SekmeSayaci> sekme_sayaci_ = ortak_sekme_sayaci();
  std::uint64_t okuma_no_ = 0;
  int arkada_suren_ = 0;
  // Arkadaki okumanın sonucu uygulanırken pano çizimi sonraki olaya kalır (satırlar, tablo ve
  // panonun çizimi tek olayda ana iş parçacığını uzun bekletiyordu); bekleyen çizim varken true.
  bool pano_ertele_ = false;
  bool pano_bekliyor_ = false;
  void pano_sonra_ciz();
  std::string aktif_tab_;
  Suzgec filtre_;
  Siralama sort_;
  // Gösterilen okumanın sekmesi, yerleri ve günü (satırların kimlik ve özetleri tablodadır).
  struct Imza {
    std::string sekme;
    std::vector<Yer> yerler;
    std::string gun;
  };
  std::optional<Imza> son_imza_;
  // Sekme değişiminde satırları bırakılan sekme (son_imza_ boşken): okuma olmazsa ekran ona döner.
  std::optional<std::string> birakilan_sekme_;
  // Yerinde tazelemenin sonu: gösterim, seçili şerit, doluluk ve çip sayıları.
  void yerinde_bitir(const std::string& q, const std::optional<std::string>& onceki_secim);
  // Tablo doldurulduktan sonra (baştan ya da yerinde): çip sonucu, seçimin korunması ya da ayrıntı
  // şeridinin boşalması, yerleşim sekmesinde kartlar.
  void gosterim_sonrasi(const std::string& q, std::size_t gosterilen, const std::optional<std::string>& onceki_secim);
  std::vector<Yer> yerler_;

  std::shared_ptr<RafPanosuTuvali> pano_;
  std::optional<std::string> yuklemede_secim_;  // yüklemenin boşalttığı tablodaki seçim
  int yukleme_ = 0;
  tk::BagId teker_bagi_;
};

// Menünün "Askı Kayıtları" bölümü: anahtarı ve hakkı "aski". Veri damgası değişince (gösterişte ve
// terminaller arası tazelemede) seçimi koruyarak yeniden yükler.
class AskilarBolumu final : public ui::BolumSayfasi {
 public:
  AskilarBolumu(const ui::Hizmetler& h, AskiEylemleri& eylemler) : h_(h), eylemler_(eylemler) {}
  std::string_view anahtar() const override { return "aski"; }
  std::optional<std::string_view> hak() const override { return "aski"; }
  std::string_view baslik() const override { return "Askı Kayıtları"; }
  std::string zemin() const override;
  void kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  void one_geldi(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  bool yenilenir() const override { return true; }
  void yenile() override;
  std::shared_ptr<AskilarSayfasi> sayfa() const { return sayfa_.lock(); }
  std::optional<std::string> sekme() const override;

 private:
  ui::Hizmetler h_;
  AskiEylemleri& eylemler_;
  std::weak_ptr<AskilarSayfasi> sayfa_;
};

}  // namespace morvadelin::hold
