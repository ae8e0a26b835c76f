#include "hold/ozel_yer.h"

#include "core/metin.h"
#include "data/baglanti.h"
#include "data/yerler.h"
#include "hold/yer.h"

namespace morvadelin::hold {

namespace {

YerIslemi uyari(std::string baslik, std::string metin) {
  return {false, Kutu{Kutu::Tur::Uyari, std::move(baslik), std::move(metin)}};
}

YerIslemi hata(const std::exception& e) { return {false, Kutu{Kutu::Tur::Hata, "Hata", e.what()}}; }

}  // namespace

YerIslemi ozel_yer_ekle(std::string_view ad) {
  std::string temiz;
  for (const auto& p : core::bosluklara_bol(ad)) temiz += (temiz.empty() ? "" : " ") + p;
  if (temiz.empty()) return {};
  if (core::rakam_mi(temiz))
    return uyari("Olmaz", "Özel yer adı sayı olamaz; sayılar dişler için ayrılmıştır.");
  const std::string k = core::norm(temiz);
  for (const auto& y : yerler())
    if (core::norm(y.etiket) == k) return uyari("Zaten var", "'" + temiz + "' zaten tanımlı.");
  if (data::korumali_yer_mi(temiz))
    for (const auto& y : yerler("ozel"))
      if (data::korumali_yer_mi(y.etiket))
        return uyari("Zaten var",
                     "Buzdolabı yeri zaten tanımlı; ikincisi eklenemez.\n\nSoğuk zincir poşetleri tek bir buzdolabı "
                     "yerine gidiyor. Ayrı bir soğuk alanınız varsa ona farklı bir ad verin (örn. 'Soğuk Oda').");
  data::Baglanti con = data::db_baglan();
  try {
    con.calistir("INSERT OR IGNORE INTO aski_yerleri(etiket, tur, sira) VALUES (?,'ozel',?)", {temiz, 1000});
    con.commit();
    return {true, std::nullopt};
  } catch (const std::exception& e) {
    return hata(e);
  }
}

YerIslemi ozel_yer_sil(std::string_view ad) {
  if (ad.empty()) return {};
  const std::string a(ad);
  if (data::korumali_yer_mi(a))
    return uyari("Silinemez", "'" + a +
                                  "' program tarafından kullanılıyor ve silinemez.\n\nSoğuk zincir poşetleri buraya "
                                  "yerleşiyor, teslimde buradan hatırlatılıyor ve fişi ayrı basılıyor.");
  data::Baglanti con = data::db_baglan();
  try {
    con.calistir("BEGIN IMMEDIATE");
    // Askıdaki poşetin yeri ya da soğuk parçasının yeri olan etiket (tam metin) doludur.
    if (con.tek("SELECT 1 FROM askiler WHERE durum='askida' AND (aski_yeri=? OR aski_yeri_soguk=?) LIMIT 1",
                {a, a})) {
      con.rollback();
      return uyari("Dolu", "'" + a + "' üzerinde poşet var, silinemez.\n\nÖnce poşeti teslim edin ya da başka yere taşıyın.");
    }
    con.calistir("DELETE FROM aski_yerleri WHERE etiket=? AND tur='ozel'", {a});
    con.commit();
    return {true, std::nullopt};
  } catch (const std::exception& e) {
    try {
      con.rollback();
    } catch (const std::exception&) {
    }
    return hata(e);
  }
}

}  // namespace morvadelin::hold
