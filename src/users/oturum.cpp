#include "users/oturum.h"

#include "users/giris.h"
#include "users/yetki.h"
#include "core/gunluk.h"
#include "core/yollar.h"

namespace morvadelin::users {

Oturum::Oturum(tk::Zamanlama& zamanlama, tk::Yorumlayici* y, GirisKancalari kancalar)
    : zamanlama_(zamanlama), y_(y), k_(std::move(kancalar)) {
  eksikleri_doldur();
  saat_.zamanlama = &zamanlama_;
  saat_.yonetici_mi = [this] { return yonetici_mi(); };
  saat_.pencere_ac = [this](int esik) {
    if (k_.aski_hatirlatma_penceresi) k_.aski_hatirlatma_penceresi(esik);
  };
}

// Sonraki bölümler kendi işlerini bağlayana dek: her dönemli iş yalnızca yeniden kurulur.
void Oturum::eksikleri_doldur() {
  auto donemli = [this](std::function<void()>& kanca, int ms) {
    if (kanca) return;
    kanca = [this, &kanca, ms] { zamanlama_.sonra(ms, kanca); };
  };
  donemli(k_.onceki_pencere_izle, 400);
  donemli(k_.oto_yakala_izle, 5000);  // Medula sayfası bulunmadı
  donemli(k_.gorev_kontrol, 60000);
  donemli(k_.not_kontrol, 60000);
  donemli(k_.yedek_hatirlat_zamanlayici, 60000);
  if (!k_.oto_yedek_zamanlayici)
    k_.oto_yedek_zamanlayici = [this] {
      if (!oto_yedek_acik_) return;  // veritabanı başka bilgisayarda: bir daha kurulmaz
      zamanlama_.sonra(1800000, k_.oto_yedek_zamanlayici);
    };
}

void Oturum::kullaniciyi_ata(const Kullanici& k) {
  aktif_kullanici_ = k;
  aktif_personel_ = personel_adi(k);
}

bool Oturum::yonetici_mi() const { return users::yonetici_mi(aktif_kullanici_); }
bool Oturum::yetki_var(std::string_view anahtar) const { return users::yetki_var(aktif_kullanici_, anahtar); }

void Oturum::giris_sonrasi(bool degistir) {
  if (degistir)
    baslik_yenile();
  else
    giris_tamamla();
}

void Oturum::giris_tamamla() {
  if (k_.son_recete_bosalt) k_.son_recete_bosalt();
  durum_ = "kapali";
  if (k_.arama_degiskenleri) k_.arama_degiskenleri();

  auto kur = [this](int ms, const std::function<void()>& fn) {
    zamanlama_.sonra(ms, [fn] {
      if (fn) fn();
    });
  };
  kur(50, k_.ana_ekran_ac);
  kur(40000, k_.guncelleme_zamanlayici);
  kur(800, k_.onceki_pencere_izle);
  kur(4000, k_.oto_yakala_izle);
  kur(5000, k_.gorev_tamamlananlari_yukle);
  kur(30000, k_.gorev_kontrol);
  kur(35000, k_.not_kontrol);
  zamanlama_.sonra(60000, [this] { aski_hatirlatma_zamanlayici(); });
  kur(75000, k_.yedek_hatirlat_zamanlayici);

  oto_yedek_kilit_ = std::make_shared<std::mutex>();
  oto_yedek_acik_ = !core::yollar().AG_UZERINDE;
  kur(600000, k_.oto_yedek_zamanlayici);
}

void Oturum::personel_degistir() { giris_ekrani(true); }

void Oturum::baslik_yenile() {
  try {
    if (k_.ae_yeniden_kur) k_.ae_yeniden_kur();
  } catch (const std::exception& e) {
    core::gunluk_yaz("sayfa", "ana pencere yenilenemedi", e);
  } catch (...) {
    core::gunluk_yaz("sayfa", "ana pencere yenilenemedi", core::hata_bilgisi(std::current_exception()));
  }
}

void Oturum::aski_hatirlatma_zamanlayici() { saat_.tik(); }

}  // namespace morvadelin::users
