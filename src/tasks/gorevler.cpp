#include "tasks/gorevler.h"

#include <exception>
#include <vector>

#include "core/gunluk.h"
#include "data/baglanti.h"

namespace morvadelin::tasks {

namespace {

core::Hata simdiki_hata() { return core::hata_bilgisi(std::current_exception()); }

}  // namespace

Gorevler::Gorevler(const ui::Hizmetler& h, tk::Yorumlayici* y, GorevKaynaklari k) : h_(h), y_(y), k_(std::move(k)) {}

YerelAn Gorevler::simdi() const { return k_.saat ? k_.saat() : yerel_simdi(); }
data::Baglanti Gorevler::baglan() const { return k_.baglan ? k_.baglan() : data::db_baglan(); }

void Gorevler::rozet_tazele() {
  if (rozet_tazele_) rozet_tazele_();
}

void Gorevler::sayfa_yukle() {
  if (sayfa_yukle_) sayfa_yukle_();
}

std::string Gorevler::gorev_gun_anahtari() const { return gun_anahtari(zamani(simdi())); }

bool Gorevler::gorev_tamamlananlari_yukle() {
  const std::string gun = gorev_gun_anahtari();
  try {
    std::set<std::int64_t> yeni;
    {
      auto con = baglan();
      for (const auto& s : con.calistir("SELECT gorev_id FROM gorev_tamamlanan WHERE tarih=?", {gun}))
        yeni.insert(s[0].tam());
    }
    gorev_yapildi_ = std::move(yeni);
    gorev_son_gun_ = gun;
    return true;
  } catch (...) {
    core::gunluk_yaz("gorev", "Tamamlananlar okunamadi", simdiki_hata());
    return false;
  }
}

Sonuc Gorevler::gorev_tamamla_yaz(std::int64_t gid, bool tamam, bool hatada_da_isaretle) {
  const core::Zaman z = zamani(simdi());
  const std::string gun = gun_anahtari(z);
  Sonuc s;
  try {
    auto con = baglan();
    if (tamam) {
      const std::string kisi = h_.oturum.aktif_personel();
      con.calistir(
          "INSERT INTO gorev_tamamlanan (gorev_id, tarih, personel, zaman) VALUES (?,?,?,?) "
          "ON CONFLICT(gorev_id, tarih) DO UPDATE SET personel=excluded.personel, zaman=excluded.zaman",
          {gid, gun, kisi.empty() ? data::Deger() : data::Deger(kisi), core::zaman_yaz(z, core::ZAMAN_DB)});
    } else {
      con.calistir("DELETE FROM gorev_tamamlanan WHERE gorev_id=? AND tarih=?", {gid, gun});
    }
    con.commit();
  } catch (const std::exception& e) {
    core::gunluk_yaz("gorev", "Tamamlanma isareti yazilamadi", e);
    s = {false, e.what()};
  } catch (...) {
    core::gunluk_yaz("gorev", "Tamamlanma isareti yazilamadi", simdiki_hata());
    s = {false, "bilinmeyen hata"};
  }
  if (!s.ok && !hatada_da_isaretle) return s;
  if (tamam)
    gorev_yapildi_.insert(gid);
  else
    gorev_yapildi_.erase(gid);
  rozet_tazele();
  return s;
}

void Gorevler::gorev_eski_kayitlari_sil(int gun_sayisi) {
  try {
    const std::string sinir = budama_siniri(zamani(simdi()), gun_sayisi);
    auto con = baglan();
    con.calistir("DELETE FROM gorev_tamamlanan WHERE tarih < ?", {sinir});
    con.commit();
  } catch (...) {
    core::gunluk_yaz("gorev", "Eski tamamlanma kayitlari silinemedi", simdiki_hata());
  }
}

void Gorevler::gorev_kontrol() {
  try {
    const core::Zaman z = zamani(simdi());
    const std::string gun = gun_anahtari(z);
    // Gün değişimi: işaretler yeniden okunur ve budanır; okuma başarısız olsa da yeni gün kaydedilir.
    if (gorev_son_gun_ != gun) {
      gorev_tamamlananlari_yukle();
      gorev_eski_kayitlari_sil();
      gorev_popup_gosterildi_.clear();
      gorev_son_gun_ = gun;
    }
    // Sabit saat sayıları her bilgisayarda, kim giriş yapmış olursa olsun.
    try {
      if (saat_notu_kontrol_) saat_notu_kontrol_();
    } catch (...) {
      core::gunluk_yaz("saat_notu", "Saatli not yazilamadi", simdiki_hata());
    }
    const std::string kisi = h_.oturum.aktif_personel();
    if (!kisi.empty()) {
      std::vector<data::GorevKaydi> gorevler;
      {
        auto con = baglan();
        for (const auto& s : con.calistir(
                 "SELECT id, baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat "
                 "FROM gorevler WHERE aktif=1 AND personel=? AND IFNULL(silindi,0)=0",
                 {kisi}))
          gorevler.push_back(data::gorev_kaydi(s));
      }
      for (auto& g : hatirlatilacak_gorevler(gorevler, gorev_popup_gosterildi_, gorev_yapildi_, z)) {
        gorev_popup_gosterildi_.insert(g.at("id").tam());
        h_.zamanlama.sonra(0, [this, g = std::move(g)] { gorev_hatirlat_popup(g); });
      }
    }
  } catch (...) {
    core::hata_yaz("gorev", "Gorev hatirlatici calismadi", simdiki_hata());
  }
  h_.zamanlama.sonra(DENETIM_MS, [this] { gorev_kontrol(); });
}

void Gorevler::not_kontrol() {
  try {
    const YerelAn an = simdi();
    std::vector<NotHatirlatma> notlar;
    {
      auto con = baglan();
      for (const auto& s : con.calistir(
               "SELECT id, baslik, icerik, renk, hatirlat_zaman FROM notlar WHERE IFNULL(silindi,0)=0 "
               "AND hatirlat_zaman IS NOT NULL AND hatirlat_zaman <> ''"))
        notlar.push_back(not_hatirlatma(s));
    }
    for (auto& n : hatirlatilacak_notlar(notlar, not_popup_gosterildi_, an)) {
      not_popup_gosterildi_.insert({n.id, *n.hatirlat_zaman});
      try {
        auto con = baglan();
        con.calistir("UPDATE notlar SET hatirlatildi=1 WHERE id=?", {n.id});
        con.commit();
      } catch (...) {
        core::hata_yaz("not", "Not hatirlatildi isareti yazilamadi", simdiki_hata());
      }
      h_.zamanlama.sonra(0, [this, n = std::move(n)] { not_hatirlat_popup(n); });
    }
  } catch (...) {
    core::hata_yaz("not", "Not hatirlatici calismadi", simdiki_hata());
  }
  h_.zamanlama.sonra(DENETIM_MS, [this] { not_kontrol(); });
}

void Gorevler::not_gosterildi_unut(std::int64_t nid) {
  std::erase_if(not_popup_gosterildi_, [nid](const NotGosterimi& g) { return g.first == nid; });
}

}  // namespace morvadelin::tasks
