#pragma once
// Ana sayfanın tarama kutusu: okutulan askı kodu hemen teslime gider, 12 ve daha çok rakamlı ilaç
// barkodu onu taşıyan poşetleri listeler, elle yazılan birkaç harf askıdaki poşetleri canlı arar.
// Durum (kutunun metni, durum satırı, liste) uygulamada bir tanedir ve girişte kurulur; kutu her
// ana sayfa iskeletinde yeniden çizilir ve eski çizimin izlerini söker.
//
// Bir duraklamanın okuması (bütün askıdaki poşetler, sonra gösterilecek satırların yakın kayıtları
// ve önceki teslim sayıları, tek bağlantıda) arka planda yapılır: paylaşılan veritabanının yazma
// kilidi tezgâhı dondurmasın. Her okumanın sıra numarası vardır; yalnızca en yenisinin yanıtı çizilir.
// Okumalar hiç yazmayan tek bir bağlantıyı ve onun arama kayıtlarını duraklamalar arasında saklar:
// kayıtlar veritabanı değişmedikçe (data_version) yeniden okunup katlanmaz.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/canli.h"
#include "data/sqlite.h"
#include "hold/askilar.h"
#include "home/ana_sayfa.h"
#include "home/tarama.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "tk/foto.h"
#include "tk/stil.h"

namespace morvadelin::home {

// Üreticinin iletişim sayfası (derlemede verilir; boşsa hiçbir şey açılmaz).
std::string iletisim_adresi();
// İletişim sayfasını varsayılan tarayıcıda açar; açılamazsa sessiz.
void bize_yazin();
// Parçanın bütün alt parçaları, derinlik öncelikli (kendisi yok); satırın vurgusu ve bağları için.
std::vector<tk::Widget> alt_parcalar(const tk::Widget& w);

struct TaramaBaglari {
  // Okumanın bağlantısı (arka planda açılır); boşsa data::db_baglan.
  std::function<data::Baglanti()> baglan;
  // Poşet kodunu teslime verir (barkodla teslim); yanıtını kutunun durum satırına yazar.
  std::function<void(const std::string& kod, hold::DurumSatiri& durum)> teslim;
  // Adın resmi (kutunun "barkod"u); boşsa ya da resim yoksa yazıyla simge.
  std::function<tk::Foto(const std::string& ad)> ikon;
};

class TaramaKutusu final : public hold::DurumSatiri {
 public:
  TaramaKutusu(tk::Yorumlayici& y, TaramaBaglari b);
  ~TaramaKutusu() override;
  TaramaKutusu(const TaramaKutusu&) = delete;
  TaramaKutusu& operator=(const TaramaKutusu&) = delete;

  // Girişte: değişkenler yoksa kurulur (varsa metinleri kalır), liste ve pencere başvuruları sıfırlanır.
  void arama_degiskenleri();
  // Kutuyu parent'a çizer, giriş kutusunu verir.
  tk::Widget arama_ciz(const tk::Widget& parent, bool buyuk = false);

  void durum_yaz(const std::string& mesaj, const std::string& renk = {}) override;
  void sorgula();
  void arama_gecikmeli();
  void arama_calistir();
  void sec_vurgula(int sira);
  void sec_tasi(int yon);
  void sec_teslim(int sira);
  void arama_enter();
  void arama_sifirla();
  void sonuc_temizle();

  // Kutunun ve durum satırının değişkenleri (yoksa kurulur).
  const tk::Degisken& barkod_var();
  const tk::Degisken& alt_var();
  const std::vector<AramaKaydi>& sonuclar() const { return sonuclar_; }
  const std::vector<tk::Widget>& satirlar() const { return satirlar_; }
  int sec_idx() const { return sec_idx_; }
  // Bekleyen ya da süren arama var mı.
  bool arama_suruyor() const { return !job_.bos() || calisan_ != 0; }
  // Arka plandan gelen okuma yanıtları, eskimiş olanlar da (testler için).
  std::size_t yanit_sayisi() const { return yanit_; }
  const std::optional<tk::Widget>& entry() const { return entry_; }
  const std::optional<tk::Widget>& alt_lbl() const { return alt_lbl_; }
  const std::optional<tk::Widget>& sonuc_f() const { return sonuc_f_; }

 private:
  struct Cizim;
  struct OkuyucuYuvasi;
  void sonuc_ciz(AramaSonucu s, const std::string& metin);
  std::optional<int> liste_yeri() const;
  tk::Widget sonuc_satiri(const tk::Widget& parent, int sira, const AramaKaydi& k);
  // Düşecek satırı ölçümden önce bir piksele katlar; satir_dok ölçümden sonra onu düşürür.
  void satir_katla(const tk::Widget& ic);
  void satir_dok(const tk::Widget& dis, const tk::Widget& ic, int gecikme);
  void yanit(std::uint64_t seq, std::optional<AramaSonucu> s, const std::string& metin, const std::string& hata);
  void alt_goster();

  tk::Yorumlayici& y_;
  TaramaBaglari b_;
  core::Canli<TaramaKutusu> canli_{this};
  // Arka plandaki okumalarla paylaşılır: kutu kapansa da süren okuma onu bitirir.
  std::shared_ptr<OkuyucuYuvasi> yuva_;
  std::optional<tk::Degisken> barkod_var_, alt_var_;
  std::optional<tk::Widget> entry_, alt_lbl_, sonuc_f_, bf_;
  // Satırların yazıları satırlar yokken de açık kalır.
  std::vector<tk::YaziTutucu> yazi_tutucular_;
  std::string alt_renk_;
  std::vector<AramaKaydi> sonuclar_;
  std::vector<tk::Widget> satirlar_;
  int sec_idx_ = -1;
  tk::Zamanlayici job_;
  std::vector<int> barkod_izler_;
  std::set<std::int64_t> onceki_id_;
  // Zemini kendi anlamını taşıyan satır parçaları (şerit, uyarı kutusu ve satırları).
  std::set<std::string> sabit_;
  std::string liste_metni_;
  std::size_t yanit_ = 0;
  std::uint64_t seq_ = 0, calisan_ = 0, barkod_istegi_ = 0;
};

// Ana sayfanın sonradan gelen parçalarından tarama kutusu: sayfanın arama değişkeni kutununkidir.
class TaramaliParcalar : public AnaParcalar {
 public:
  explicit TaramaliParcalar(TaramaKutusu& kutu) : kutu_(kutu) {}
  tk::Widget arama_ciz(const tk::Widget& ara, const tk::Degisken& barkod) override;
  tk::Degisken barkod_degiskeni(tk::Yorumlayici& y) override;

 private:
  TaramaKutusu& kutu_;
};

}  // namespace morvadelin::home
