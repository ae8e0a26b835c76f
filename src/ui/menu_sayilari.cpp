#include "ui/menu_sayilari.h"

#include <array>
#include <ctime>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/baglanti.h"
#include "data/sema_bilgisi.h"

namespace morvadelin::ui {

namespace {

constexpr std::array<const char*, 7> GUN_ADLARI = {"Pazartesi", "Salı", "Çarşamba", "Perşembe",
                                                   "Cuma",      "Cumartesi", "Pazar"};

const data::Deger* alan(const GorevKaydi& g, const std::string& ad) {
  auto it = g.find(ad);
  return it == g.end() ? nullptr : &it->second;
}

// Python'daki "==" karşılaştırması: yalnız sayı değeri sayıyla eşit olabilir.
bool sayi_esit(const data::Deger* d, int deger) {
  if (!d) return false;
  if (d->tur() == data::Deger::Tur::Tam) return d->tam() == deger;
  if (d->tur() == data::Deger::Tur::Ondalik) return d->ondalik() == deger;
  return false;
}

std::string iki_hane(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

Gun Gun::tarihten(int yil, int ay, int gun) {
  using namespace std::chrono;
  const year_month_day ymd{year(yil), month(static_cast<unsigned>(ay)), day(static_cast<unsigned>(gun))};
  const weekday hg{sys_days(ymd)};
  return Gun{yil, ay, gun, static_cast<int>(hg.iso_encoding()) - 1};
}

Gun Gun::bugun() {
  const std::time_t t = std::time(nullptr);
  std::tm yerel{};
  localtime_r(&t, &yerel);
  return tarihten(yerel.tm_year + 1900, yerel.tm_mon + 1, yerel.tm_mday);
}

bool gorev_bugun_var_mi(const GorevKaydi& g, const Gun& bugun) {
  // Görevler sayfasıyla aynı kural: NULL ya da boş tekrar her gündür.
  const data::Deger* tekrar_d = alan(g, "tekrar");
  const std::string tekrar = tekrar_d ? data::gorev_tekrari(*tekrar_d) : "gunluk";
  if (tekrar == "gunluk") return true;
  if (tekrar == "bir_seferlik") {
    const data::Deger* t = alan(g, "tarih");
    return t && t->tur() == data::Deger::Tur::Metin &&
           t->metin() == std::to_string(bugun.yil) + "-" + iki_hane(bugun.ay) + "-" + iki_hane(bugun.gun);
  }
  if (tekrar == "haftalik") {
    const data::Deger* d = alan(g, "gunler");
    const std::string metin = (d && !d->metin().empty()) ? d->metin() : "[]";
    const auto j = nlohmann::json::parse(metin, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return false;
    for (const auto& o : j)
      if (o.is_string() && o.get<std::string>() == GUN_ADLARI[bugun.haftanin_gunu]) return true;
    return false;
  }
  if (tekrar == "aylik") return sayi_esit(alan(g, "ay_gunu"), bugun.gun);
  if (tekrar == "yillik") return sayi_esit(alan(g, "ay"), bugun.ay) && sayi_esit(alan(g, "yil_gun"), bugun.gun);
  return false;
}

MenuSayilari menu_sayilari(const MenuSayimGirdisi& girdi) {
  MenuSayilari s;
  std::optional<data::Baglanti> con;
  try {
    con.emplace(girdi.baglan ? girdi.baglan() : data::db_baglan());
  } catch (...) {
    return s;
  }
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
      static const char* const KOLONLAR[] = {"id",      "baslik", "aciklama", "personel", "tekrar", "gunler",
                                             "ay_gunu", "ay",     "yil_gun",  "tarih",    "saat"};
      const Gun bugun = Gun::bugun();
      std::int64_t n = 0;
      for (const auto& satir : satirlar) {
        GorevKaydi g;
        for (size_t i = 0; i < std::size(KOLONLAR); ++i) g.emplace(KOLONLAR[i], satir[i]);
        const bool var = girdi.bugun_var_mi ? girdi.bugun_var_mi(g) : gorev_bugun_var_mi(g, bugun);
        if (var && !girdi.gorev_yapildi.contains(satir[0].tam())) ++n;
      }
      s.gorevler = n;
    }
  } catch (...) {
    s.gorevler = 0;
  }
  s.notlar = ilk_sayi("SELECT COUNT(*) FROM notlar WHERE IFNULL(silindi,0)=0");
  try {
    con->kapat();
  } catch (...) {
  }
  return s;
}

// İş parçacığıyla yorumlayıcı arasındaki kapı: yorumlayıcı kapanırken (kök pencerenin <Destroy>'u ya
// da sayacın yıkıcısı) kapanır; iş parçacığı göndermeden önce kilidi alıp kapıya bakar.
struct MenuSayaci::Kapi {
  std::mutex m;
  tk::Yorumlayici* y = nullptr;
  std::uint64_t sira = 0;
};

MenuSayaci::MenuSayaci(tk::Yorumlayici& y) : kapi_(std::make_shared<Kapi>()) {
  kapi_->y = &y;
  std::weak_ptr<Kapi> zayif = kapi_;
  y.temizlikte(".", [zayif] {
    if (auto k = zayif.lock()) {
      std::lock_guard kilit(k->m);
      k->y = nullptr;
    }
  });
}

MenuSayaci::~MenuSayaci() {
  std::lock_guard kilit(kapi_->m);
  kapi_->y = nullptr;
}

void MenuSayaci::say(MenuSayimGirdisi girdi, std::function<void(const MenuSayilari&)> sonuc) {
  std::uint64_t sira;
  {
    std::lock_guard kilit(kapi_->m);
    sira = ++kapi_->sira;
  }
  std::thread([kapi = kapi_, girdi = std::move(girdi), sonuc = std::move(sonuc), sira]() mutable {
    const MenuSayilari s = menu_sayilari(girdi);
    std::lock_guard kilit(kapi->m);
    if (!kapi->y || kapi->sira != sira) return;
    kapi->y->ana_is_parcacigina([kapi, sonuc = std::move(sonuc), s, sira] {
      {
        std::lock_guard kilit(kapi->m);
        if (!kapi->y || kapi->sira != sira) return;
      }
      sonuc(s);
    });
  }).detach();
}

}  // namespace morvadelin::ui
