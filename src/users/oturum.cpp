#include "users/oturum.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "users/giris.h"
#include "users/yetki.h"
#include "core/gunluk.h"
#include "core/yollar.h"

namespace morvadelin::users {

Oturum::Oturum(const ui::Hizmetler& h, tk::Yorumlayici* y) : h_(h), y_(y) {
  eksikleri_doldur();
  saat_.zamanlama = &h_.zamanlama;
  saat_.yonetici_mi = [this] { return yonetici_mi(); };
  saat_.pencere_ac = [this](int esik) {
    if (hatirlatma_penceresi_) hatirlatma_penceresi_(esik);
  };
}

void Oturum::is_bagla(GirisIsi is, std::function<void()> fn) { is_(is) = std::move(fn); }

void Oturum::hatirlatma_penceresi_bagla(std::function<void(int)> fn) { hatirlatma_penceresi_ = std::move(fn); }

// Sonraki bölümler kendi işlerini bağlayana dek: her dönemli iş yalnızca yeniden kurulur.
void Oturum::eksikleri_doldur() {
  auto donemli = [this](GirisIsi is, int ms) {
    auto& kanca = is_(is);
    kanca = [this, &kanca, ms] { h_.zamanlama.sonra(ms, kanca); };
  };
  donemli(GirisIsi::OncekiPencereIzle, 400);
  donemli(GirisIsi::OtoYakalaIzle, 5000);  // Medula sayfası bulunmadı
  donemli(GirisIsi::GorevKontrol, 60000);
  donemli(GirisIsi::NotKontrol, 60000);
  donemli(GirisIsi::YedekHatirlatZamanlayici, 60000);
  is_(GirisIsi::OtoYedekZamanlayici) = [this] {
    if (!oto_yedek_acik_) return;  // veritabanı başka bilgisayarda: bir daha kurulmaz
    h_.zamanlama.sonra(1800000, is_(GirisIsi::OtoYedekZamanlayici));
  };
}

void Oturum::kullaniciyi_ata(const Kullanici& k) {
  aktif_kullanici_ = k;
  aktif_personel_ = personel_adi(k);
}

bool Oturum::yonetici_mi() const {
  if (kurulumda_) {
    kurulum_sorulari_.emplace();
    return true;
  }
  return users::yonetici_mi(aktif_kullanici_);
}
bool Oturum::yetki_var(std::string_view anahtar) const {
  if (kurulumda_) {
    kurulum_sorulari_.emplace(anahtar);
    return true;
  }
  return users::yetki_var(aktif_kullanici_, anahtar);
}

bool Oturum::kurulum_tutar(const Kullanici& k) const {
  const std::optional<Kullanici> kisi(k);
  for (const auto& soru : kurulum_sorulari_)
    if (soru.empty() ? !users::yonetici_mi(kisi) : !users::yetki_var(kisi, soru)) return false;
  return true;
}

namespace {

// Çağrı atsa da bekleyen iş bir kez çalışır.
struct Sonunda {
  std::function<void()> fn;
  ~Sonunda() {
    if (fn) fn();
  }
};
}  // namespace

void Oturum::giris_sonrasi(bool degistir, std::optional<An> denetim_bitti) {
  // Denetim sürerken kapanış başladıysa geç gelen sonuç ekranı yeniden kurmaz, zamanlayıcı kurmaz:
  // kapanış yedeği beklenirken gizlenen ana pencere öne gelirdi.
  if (h_.program.kapaniyor()) return;
  if (degistir) {
    Sonunda s{std::exchange(gorununce_, nullptr)};
    baslik_yenile();
  } else {
    giris_tamamla(denetim_bitti);
  }
}

namespace {
// Girişin bekleyişinden kalan (ms): doğrulamadan bu yana geçen düşülür.
int kalan_bekleyis(std::optional<Oturum::An> bitti) {
  constexpr int BEKLEYIS_MS = 50;
  if (!bitti) return BEKLEYIS_MS;
  const auto gecen = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *bitti);
  return static_cast<int>(std::clamp<std::int64_t>(BEKLEYIS_MS - gecen.count(), 0, BEKLEYIS_MS));
}
}  // namespace

void Oturum::giris_tamamla(std::optional<An> denetim_bitti) {
  // Denetim sürerken kişisiz kurulan ana ekran, sorduğu her hakkı bu kişi de taşıyorsa verisini okur
  // ve yalnızca öne alınır; taşımıyorsa (ya da kurulum yarım kaldıysa) onun haklarıyla yeniden kurulur.
  const bool hazir = std::exchange(hazir_, false);
  const bool kurulu = hazir && hazir_tam_ && aktif_kullanici_ && kurulum_tutar(*aktif_kullanici_);
  if (auto& fn = is_(GirisIsi::SonReceteBosalt)) fn();
  durum_ = "kapali";
  if (!hazir)
    if (auto& fn = is_(GirisIsi::AramaDegiskenleri)) fn();

  // Zamanlayıcı kurulduğu andaki işi taşır: sonradan bağlanan iş bu girişin kurduklarını değiştirmez.
  auto kur = [this](int ms, GirisIsi is) {
    h_.zamanlama.sonra(ms, [fn = is_(is)] {
      if (fn) fn();
    });
  };
  h_.zamanlama.sonra(kalan_bekleyis(denetim_bitti), [this] {
    Sonunda s{std::exchange(gorununce_, nullptr)};
    h_.sayfalar.ana_ekran_ac();
  });
  kur(40000, GirisIsi::GuncellemeZamanlayici);
  kur(800, GirisIsi::OncekiPencereIzle);
  kur(4000, GirisIsi::OtoYakalaIzle);
  kur(5000, GirisIsi::GorevTamamlananlariYukle);
  kur(30000, GirisIsi::GorevKontrol);
  kur(35000, GirisIsi::NotKontrol);
  h_.zamanlama.sonra(60000, [this] { aski_hatirlatma_zamanlayici(); });
  kur(75000, GirisIsi::YedekHatirlatZamanlayici);

  oto_yedek_kilit_ = std::make_shared<std::timed_mutex>();
  oto_yedek_acik_ = !core::yollar().AG_UZERINDE;
  kur(600000, GirisIsi::OtoYedekZamanlayici);

  if (kurulu) {
    // Okumalar 50 ms'lik bekleyişte: ekran öne alınırken veri çoğunlukla gelmiştir.
    try {
      h_.sayfalar.ana_ekran_veriye_basla();
    } catch (...) {
      core::gunluk_yaz("sayfa", "ana ekranın verisi okunamadı", core::hata_bilgisi(std::current_exception()));
    }
    return;
  }
  if (hazir) {
    baslik_yenile();
    return;
  }
  // Ana ekran 50 ms'lik bekleyişte görünmeden kurulur, kişi belli: verisi de hemen okunur; zamanlayıcı
  // onu yalnızca öne alır.
  try {
    h_.sayfalar.ana_ekran_hazirla();
    h_.sayfalar.ana_ekran_veriye_basla();
  } catch (...) {
    // hata_bilgisi std::exception'ın türünü ve metnini de çıkarır: ayrı bir yakalama gerekmez.
    core::gunluk_yaz("sayfa", "ana ekran önceden kurulamadı", core::hata_bilgisi(std::current_exception()));
  }
}

void Oturum::sifre_denetlenirken() {
  try {
    h_.sayfalar.ana_ekran_isit();
  } catch (...) {
    core::gunluk_yaz("sayfa", "ana ekranın görselleri önceden yapılamadı", core::hata_bilgisi(std::current_exception()));
  }
}

void Oturum::ana_ekrani_onceden_kur() {
  // Yalnızca ilk girişte ve bir kez: yanlış şifreden sonraki denemede kurulmuş ekran bekler.
  if (aktif_kullanici_ || hazir_ || durum_) return;
  hazir_ = true;
  hazir_tam_ = false;
  kurulum_sorulari_.clear();
  // Kişi atanmaz, ekran görünmez, kart ve tuş kilidi yerinde kalır; hakların yanıtı kurulum sürerken
  // "evet" (en geniş ekran), sorulanlar kaydedilir.
  struct Kapsam {
    Oturum& o;
    ~Kapsam() { o.kurulumda_ = false; }
  } kapsam{*this};
  kurulumda_ = true;
  try {
    if (auto& fn = is_(GirisIsi::AramaDegiskenleri)) fn();
    h_.sayfalar.ana_ekran_hazirla();
    hazir_tam_ = true;
  } catch (...) {
    core::gunluk_yaz("sayfa", "ana ekran önceden kurulamadı", core::hata_bilgisi(std::current_exception()));
  }
}

void Oturum::personel_degistir() { giris_ekrani(true); }

void Oturum::baslik_yenile() {
  try {
    h_.sayfalar.ae_yeniden_kur();
  } catch (...) {
    core::gunluk_yaz("sayfa", "ana pencere yenilenemedi", core::hata_bilgisi(std::current_exception()));
  }
}

void Oturum::aski_hatirlatma_zamanlayici() { saat_.tik(); }

}  // namespace morvadelin::users
