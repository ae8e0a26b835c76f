#pragma once
// Görev testlerinin ortak dünyası: geçici klasörde gerçek şemalı bir veritabanı, uygulama
// hizmetlerinin sahteleri (kişi, haklar, zamanlayıcı, ileti kutuları), testin elinde duran saat;
// rozet, sayfa ve saat notu çağrıları sayılır.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "destek/gecici.h"
#include "destek/gui_test.h"
#include "destek/ortam.h"
#include "destek/sahte_hizmetler.h"
#include "tasks/gorevler.h"

namespace morvadelin::tasks::test {

class GorevDunyasi {
 public:
  GorevDunyasi();
  ~GorevDunyasi();

  // Bölüm nesnesi bu dünyanın hizmetleriyle, saatiyle ve kısa kilit beklemeli bağlantısıyla kurulur.
  void kur(tk::Yorumlayici* y = nullptr);
  // Yolları ve günlüğü yeniden bu dünyanın klasörüne kurar (sonradan kurulan bir GUI tabanı onları
  // kendi klasörüne çevirdiyse); ortam bitince geri alınır.
  void yollari_kur(morvadelin::test::Ortam& ortam) const;
  void saat(int yil, int ay, int gun, int sa, int dk, int sn = 0, int ms = 0);
  // Kısa kilit beklemeli bağlantı: kilitli veritabanı testi 15 sn beklemesin.
  data::Baglanti baglan() const;
  // Bir başka bağlantı veritabanını kilitler ("EXCLUSIVE": okumaya da, "IMMEDIATE": yalnız yazmaya);
  // kilit_birak ile açılır.
  void kilitle(bool okumaya_da = true);
  void kilit_birak();
  data::Deger deger(data::Sql sql, const data::Degerler& p = {}) const;
  std::int64_t gorev_ekle(const std::string& baslik, const std::string& personel, const std::string& tekrar,
                          const std::string& saat);
  std::int64_t not_ekle(const std::string& icerik, const std::string& hatirlat_zaman,
                        const std::string& baslik = "", const std::string& renk = "sari");
  // Gösterilen ileti kutuları (açılmazlar): başlık, ileti ve üst pencere.
  std::vector<std::vector<std::string>> kutular() const {
    std::vector<std::vector<std::string>> r;
    for (const auto& k : h.iletiler.kutular) r.push_back({k.baslik, k.metin, k.ust});
    return r;
  }
  // Günlük dosyasının satırları.
  std::vector<std::string> gunluk() const;
  // Sahte zamanlayıcıda bekleyen 0 ms işler (açılacak pencereler) sırasıyla çalışır; döngünün
  // sonraki vuruşları (DENETIM_MS) kurulu kalır.
  void sifirlari_calistir();

  std::unique_ptr<morvadelin::test::GeciciKlasor> klasor;
  std::filesystem::path db;
  morvadelin::test::SahteHizmetler h;
  morvadelin::test::SahteZamanlama& zamanlama = h.zamanlama;
  std::string& personel = h.oturum.personel;
  std::set<std::string>& haklar = h.oturum.haklar;
  YerelAn an{};
  int rozet = 0;
  int sayfa = 0;
  int saat_notu = 0;
  bool saat_notu_atar = false;
  // Denetimlerin okumaları testin iş parçacığında (kur'dan önce değiştirilir).
  bool ayni_parcacikta = true;
  int kilit_bekleme_ms = 100;  // bağlantının kilit beklemesi
  // Görev düzenleyicisinin personel listesi.
  std::vector<core::Kullanici> kullanicilar;
  std::unique_ptr<Gorevler> g;

 private:
  std::optional<data::Baglanti> kilit_;
};

// Görev bölümünün gerçek Tk testleri: dünyanın yolları testin klasörüne, Tk ölçeği 96 dpi; dünyanın
// bölüm nesnesi TearDown'da gider.
class GorevGuiTest : public morvadelin::test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    if (!y) return;
    d.yollari_kur(ortam());
    y->cagir({"tk", "scaling", 96.0 / 72.0});
  }
  void TearDown() override {
    d.g.reset();
    GuiTest::TearDown();
  }
  GorevDunyasi d;
};

}  // namespace morvadelin::tasks::test
