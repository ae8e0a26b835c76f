#pragma once
// Menünün "Rehber" sayfası: arama ve transfer yolu süzgeci, hasta tablosu (en çok 500 satır),
// düzenleme, yönetici onayıyla silme, kargo fişi önizlemesi ve sağ tık menüsü. Aramasız ilk ekran
// bellekteki rehber başından hemen gelir; arama veritabanında arka planda yapılır ve aynı anda en çok
// bir okuma sürer: arada gelen istek sürenin bırakılmasını ve bir okuma daha ister.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "directory/rehber.h"
#include "directory/rehber_listesi.h"
#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/bolum_sayfasi.h"
#include "ui/hizmetler.h"
#include "ui/sayfa.h"

namespace morvadelin::directory {

struct RehberSayfasiBaglari {
  Rehber* rehber = nullptr;
  // Fiş yazıcısına ham baytlar (bu bilgisayarın fiş yazıcısı); hataları kendisi gösterir.
  std::function<void(const std::string& ust, const std::string& baytlar)> fis_yazdir;
  // Kargo fişinin gönderen bilgileri; boşsa paylaşılan ayarlardan.
  std::function<Gonderen()> gonderen;
  // Arka plan okuması; boşsa ayrılmış bir iş parçacığı.
  std::function<void(std::function<void()>)> is_baslat;
};

class RehberSayfasi : public std::enable_shared_from_this<RehberSayfasi> {
 public:
  static std::shared_ptr<RehberSayfasi> kur(ui::Sayfa& s, const ui::Hizmetler& h, RehberSayfasiBaglari b);

  // Bir yükleme isteği: aramasızsa önbellekteki baş hemen gösterilir; sonra veritabanı arka planda okunur.
  void liste_yukle(const std::string& filtre = {}, const std::string& transfer = {});
  // Kullanıcının araması (kutuya yazılan, Enter).
  void filtrele();
  // Yazılı süzgeçle yeniden okur; kalıcı durum satırı (silmenin sonucu) kalır.
  void tazele();
  void cift_tik();
  void kargo_fisi();
  void sil();
  // Tablodaki y'de satır varsa onu seçer ve menüyü ekranda (x, y) açar.
  void sag_tik(int y, int x_kok, int y_kok);
  void durum_goster(const std::string& metin, const std::string& renk = {});

  // Testler için.
  const tk::Widget& tablo() const { return tv_; }
  const tk::Widget& durum() const { return durum_lbl_; }
  const tk::Widget& menu() const { return menu_; }
  const tk::Widget& arama() const { return ara_kutu_; }
  const tk::Widget& transfer() const { return transfer_kutu_; }
  int okuma_sayisi() const { return okuma_; }
  bool okuma_suruyor() const { return okuyor_; }

 private:
  RehberSayfasi(const ui::Hizmetler& h, RehberSayfasiBaglari b) : h_(h), b_(std::move(b)) {}
  void oku();
  // Kutulardan biri değişti: kırpılmış aramalar aynı kaldıysa (yalnızca boşluk) yeni arama yoktur.
  void kutu_degisti();
  // Durum satırının sayısı satirlar.toplam(): arama bütün eşleşenleri sayar, tablo en çok 500'ünü gösterir.
  void goster(const Hastalar& satirlar, const std::string& filtre, const std::string& transfer);
  // Aramasız görünüm bellekteki rehber başından (okumayı beklemeden): gösterdiyse true.
  bool bastan_goster();
  std::optional<std::int64_t> secili() const;

  ui::Hizmetler h_;
  RehberSayfasiBaglari b_;
  tk::Widget w_, tv_, durum_lbl_, menu_, ara_kutu_, transfer_kutu_;
  std::optional<std::pair<std::string, std::string>> kalici_durum_;  // silmenin sonucu: yeni aramaya dek
  tk::Degisken ara_var_, transfer_var_;
  std::string fg2_;
  std::string son_filtre_, son_transfer_;
  bool okuyor_ = false, bayat_ = false;
  // En son istenen aramanın sırası: işçi ara ara bakar, değiştiyse okumayı bırakır.
  std::shared_ptr<std::atomic<std::uint64_t>> istek_ = std::make_shared<std::atomic<std::uint64_t>>(0);
  std::optional<std::uint64_t> tablo_imzasi_;  // tablodaki satırların özeti (goster)
  int okuma_ = 0;
};

// Kargo fişi önizlemesi: baytlar açılışta kurulur; "🖨️  Yazdır" ya da Enter önce pencereyi kapatır,
// sonra aynı baytları gönderir; Escape ve "✕  İptal" hiçbir şey göndermez.
void kargo_fisi_yazdir(const tk::Widget& ust, const Gonderen& g, const std::string& ad, const std::string& tel,
                       const std::string& adres,
                       std::function<void(const std::string& ust, const std::string& baytlar)> yazdir);

// Menünün "Rehber" bölümü: anahtarı ve hakkı "rehber".
class RehberBolumu final : public ui::BolumSayfasi {
 public:
  RehberBolumu(const ui::Hizmetler& h, RehberSayfasiBaglari b) : h_(h), b_(std::move(b)) {}
  std::string_view anahtar() const override { return "rehber"; }
  std::optional<std::string_view> hak() const override { return "rehber"; }
  std::string_view baslik() const override { return "Rehber"; }
  std::string zemin() const override;
  void kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) override;
  // Daha önce kurulmuş sayfa gösterilirken veri değiştiyse (poşetlerle eklenen hastalar, başka
  // terminal) liste yeniden okunur: yoksa kurulduğu anın "0 kayıt"ı kalırdı.
  bool yenilenir() const override { return true; }
  void yenile() override;
  std::shared_ptr<RehberSayfasi> sayfa() const { return sayfa_.lock(); }

 private:
  ui::Hizmetler h_;
  RehberSayfasiBaglari b_;
  std::weak_ptr<RehberSayfasi> sayfa_;
};

}  // namespace morvadelin::directory
