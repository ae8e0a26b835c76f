#include "ui/menu_sayilari.h"

#include <thread>

#include "core/arka_is.h"
#include "core/zaman.h"
#include "data/baglanti.h"

namespace morvadelin::ui {

MenuSayilari menu_sayilari(const MenuSayimGirdisi& girdi) {
  std::optional<data::Baglanti> con;
  try {
    con.emplace(girdi.baglan ? girdi.baglan() : data::db_baglan());
  } catch (...) {
    return {};
  }
  MenuSayilari s = menu_sayilari(*con, girdi);
  try {
    con->kapat();
  } catch (...) {
    // Sayılar okundu; kapanışın hatası sonucu değiştirmez, bağlantı yıkıcısında yine kapanır.
  }
  return s;
}

MenuSayilari menu_sayilari(data::Baglanti& baglanti, const MenuSayimGirdisi& girdi) {
  MenuSayilari s;
  data::Baglanti* con = &baglanti;
  auto ilk_sayi = [&](data::Sql sql) -> std::int64_t {
    try {
      auto r = con->tek(sql);
      return r ? (*r)[0].tam() : 0;
    } catch (...) {
      return 0;
    }
  };
  s.aski = ilk_sayi("SELECT COUNT(*) FROM askiler WHERE durum='askida'");
  s.siparis = ilk_sayi("SELECT COUNT(*) FROM siparisler WHERE durum='Hazırlanıyor'");
  try {
    if (girdi.yonetici || !girdi.aktif_personel.empty()) {
      std::vector<data::Satir> satirlar;
      if (girdi.yonetici)
        satirlar = con->calistir(
            "SELECT id, baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat "
            "FROM gorevler WHERE aktif=1 AND IFNULL(silindi,0)=0");
      else
        satirlar = con->calistir(
            "SELECT id, baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat "
            "FROM gorevler WHERE aktif=1 AND IFNULL(silindi,0)=0 AND personel=?",
            {girdi.aktif_personel});
      const core::Zaman simdi = core::Zaman::simdi();
      const auto bugun = simdi.takvim();
      std::set<std::int64_t> yapildi = girdi.gorev_yapildi;
      const std::string gun = girdi.gorev_gunu.empty() ? core::zaman_yaz(simdi, "%Y-%m-%d") : girdi.gorev_gunu;
      try {
        for (const auto& s : con->calistir("SELECT gorev_id FROM gorev_tamamlanan WHERE tarih=?", {gun}))
          yapildi.insert(s[0].tam());
      } catch (...) {
        // İşaretler okunamazsa bellektekiler sayılır.
      }
      std::int64_t n = 0;
      for (const auto& satir : satirlar) {
        const GorevKaydi g = data::gorev_kaydi(satir);
        const bool var = girdi.bugun_var_mi ? girdi.bugun_var_mi(g) : data::gorev_bugun_var_mi(g, bugun);
        if (var && !yapildi.contains(satir[0].tam())) ++n;
      }
      s.gorevler = n;
    }
  } catch (...) {
    s.gorevler = 0;
  }
  s.notlar = ilk_sayi("SELECT COUNT(*) FROM notlar WHERE IFNULL(silindi,0)=0");
  return s;
}

MenuSayaci::MenuSayaci(tk::Yorumlayici& y) : gonder_(y.gonderici()) {
  // Kök pencere gidince (yorumlayıcı henüz yaşarken) gelen sonuç teslim edilmez.
  y.temizlikte(".", [this, z = canli_.zayif()] {
    if (!z.expired()) kapali_ = true;
  });
}

MenuSayaci::~MenuSayaci() { canli_.bitir(); }

void MenuSayaci::say(MenuSayimGirdisi girdi, std::function<void(const MenuSayilari&)> sonuc) {
  const std::uint64_t sira = ++sira_;
  core::arkada_calistir(
      [this, z = canli_.zayif(), gonder = gonder_, girdi = std::move(girdi), sonuc = std::move(sonuc), sira]() mutable {
        const MenuSayilari s = menu_sayilari(girdi);
        gonder([this, z, sonuc = std::move(sonuc), s, sira] {
          if (z.expired() || kapali_ || sira_ != sira) return;
          sonuc(s);
        });
      });
}

}  // namespace morvadelin::ui
