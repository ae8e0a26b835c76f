#include "home/akis_alani.h"

#include "tk/sessiz.h"

namespace morvadelin::home {

void AkisAlani::goster(const AkisOkumasi& okuma, std::chrono::year_month_day gun,
                       const std::function<AkisAraclari()>& araclar) {
  if (!kap_.winfo_exists()) return;
  // Değişmeyen akış olduğu gibi kalır: kaydırma yeri, çizilmiş günler ve tekerlek bağı.
  if (okuma.imza == imza_ && kutu_) return;
  // İmza kutu yeni olayları gösterince saklanır: yarıda atan bir yenileme aynı olayların sonrakini durdurmasın.
  imza_.reset();
  if (kutu_ && kutu_->bugun() == gun && kutu_->kutu().winfo_exists() && kutu_->guncelle(okuma.olaylar)) {
    imza_ = okuma.imza;
    return;
  }
  std::shared_ptr<AkisKutusu> eski = kutu_;
  AkisAraclari a = araclar();
  a.bugun = gun;
  std::shared_ptr<AkisKutusu> yeni_kutu = AkisKutusu::kur(kap_, okuma.olaylar, std::move(a));
  kutu_ = yeni_kutu;
  imza_ = okuma.imza;
  if (!eski) {
    yeni_kutu->kutu().pack({{"-fill", "both"}, {"-expand", 1}});
    return;
  }
  // Yeni kutu eskisinin üstünü örter; eski 80 ms sonra gider: arada boş kutu görünmez.
  yeni_kutu->kutu().place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
  kap_.after(80, [eski, yeni_kutu] {
    // Kutu zaten gitmiş: değiştirme sürer.
    tk::sessiz_gec([&] {
      eski->kutu().destroy();
    });
    // Sayfa giderken: yapılacak bir şey yok.
    tk::sessiz_gec([&] {
      if (!yeni_kutu->kutu().winfo_exists()) return;
      yeni_kutu->kutu().place_forget();
      yeni_kutu->kutu().pack({{"-fill", "both"}, {"-expand", 1}});
      // İmleç kutunun üstündeyse tekerlek yenisinin: eski kutunun bırakışı bağı boş bırakmıştı.
      const auto xy = yeni_kutu->kutu().y().cagir({"winfo", "pointerxy", yeni_kutu->kutu().yol()}).ogeler();
      if (xy.size() == 2 && yeni_kutu->icinde(static_cast<int>(xy[0].tamsayi()), static_cast<int>(xy[1].tamsayi())))
        yeni_kutu->gir();
    });
  });
}

}  // namespace morvadelin::home
