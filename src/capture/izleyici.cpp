#include "capture/izleyici.h"

#include <any>

#include "capture/sayfa_okuyucu.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "tk/sessiz.h"

namespace morvadelin::capture {
namespace {

// Balonun kendi kimliği; yoksa ya da okunamazsa boş.
std::optional<std::string> balon_kimligi(const ui::BalonKaydi& k) {
  auto it = k.ek.find("kimlik");
  if (it == k.ek.end()) return std::nullopt;
  if (const auto* s = std::any_cast<std::string>(&it->second)) return *s;
  return std::nullopt;
}

}  // namespace

YakalamaOzeti yakalama_ozeti(const Recete& r) {
  YakalamaOzeti o;
  std::string isim = core::kirp(r.hasta);
  // Ayrıştırıcı adsız sayfaya "TC: " + kimlik yazar: kimlik de boşsa bu sayfada ad yoktur.
  if (isim.rfind("TC:", 0) == 0 && r.tc.empty()) isim.clear();
  const std::string rno = core::kirp(r.recete_no);
  const std::size_t adet = r.ilaclar.size();
  o.tam = adet >= 1 && !isim.empty();
  if (isim.empty()) isim = rno.empty() ? "Kayıtlı reçete" : "Reçete " + rno;
  o.kimlik = rno + "|" + r.tc + "|" + std::to_string(adet) + "|" + isim;
  o.alt_yazi = adet >= 1 ? std::to_string(adet) + " ilaç  ·  askıya almak için tıkla" : "askıya almak için tıkla";
  const std::string pay = core::kirp(r.hasta_pay);
  o.vurgu = pay.empty() ? std::string() : pay + " TL";
  o.isim = std::move(isim);
  return o;
}

void OtoIzleyici::baslat() {
  if (basladi_) return;
  basladi_ = true;
  tik();
}

void OtoIzleyici::tik() {
  int gecikme = OTO_HIZLI_MS;
  try {
    // Hak yalnızca yakalama açıkken sorulur.
    if (o_.oto_acik() && o_.yetki()) {
      if (!kontrol()) gecikme = OTO_YAVAS_MS;
    } else {
      o_.balonlar.oto_balon_kapat();
      gecikme = OTO_YAVAS_MS;
    }
  } catch (...) {
    // Okuyucu, ayrıştırıcı ya da balon hatası: sessizce yavaş tempoya düşülür.
    gecikme = OTO_YAVAS_MS;
  }
  try {
    // Her türden balon Medula penceresi kıpırdayınca onun yanında kalsın.
    if (!o_.balonlar.liste().empty()) o_.balonlar.diz();
  } catch (...) {
    tk::sessiz_gecis_say();
    // Dizme kendi hatasını günlüğe yazar; zincir kopmaz.
  }
  try {
    // Aralık sabit saatle: geri alınan sistem saati raporları durdurmaz. Zaman rapordan önce
    // yazılır: başarısız rapor da bir dakika bekler.
    const double simdi = o_.sabit();
    if (!tani_son_ || simdi - *tani_son_ > TANI_ARALIK_SN) {
      tani_son_ = simdi;
      if (o_.tani_yaz) o_.tani_yaz();
    }
  } catch (...) {
    // Rapor yazılamadı: bir sonraki dakikaya.
  }
  auto canli = canli_.zayif();
  o_.zamanlama.sonra(gecikme, [this, canli] {
    if (!canli.expired()) tik();
  });
}

void OtoIzleyici::sifirla() {
  o_.balonlar.oto_gosterilen.reset();
  o_.balonlar.oto_islenen.reset();
  imza_.reset();
}

bool OtoIzleyici::kontrol() {
  ui::Balonlar& b = o_.balonlar;
  const std::string html = o_.sayfa();
  if (html.empty()) {
    sifirla();
    b.oto_balon_kapat();
    return false;
  }
  if (!tetik_var(html)) {
    // Reçete listesi ya da başka bir Medula sayfası: bir sonraki reçete yeniden duyurulur.
    sifirla();
    b.oto_balon_kapat();
    return true;
  }
  if (o_.tutuluyor && o_.tutuluyor()) {
    // Edge okuyucusunun elinde kalan kopya: ne özetlenir ne ayrıştırılır, ziyaret bitmiş sayılır.
    ziyaret_bitti_ = true;
    return true;
  }
  if (ziyaret_bitti_) imza_.reset();
  const std::size_t imza = std::hash<std::string>{}(html);
  if (imza_ == imza) return true;
  // Ayrıştırmadan önce: ayrıştırılamayan sayfa metni değişmedikçe yeniden denenmez.
  imza_ = imza;
  auto veri = std::make_shared<Recete>(recete_parse(html));
  YakalamaOzeti oz = yakalama_ozeti(*veri);
  if (ziyaret_bitti_) {
    ziyaret_bitti_ = false;
    bool acik = false;
    try {
      acik = b.oto_balon && balon_kimligi(*b.oto_balon) == oz.kimlik && b.oto_balon->win &&
             b.oto_balon->win->var_mi();
    } catch (...) {
      acik = false;
    }
    if (!acik) {
      b.oto_gosterilen.reset();
      b.oto_islenen.reset();
    }
  }
  if (oz.kimlik == b.oto_islenen || oz.kimlik == b.oto_gosterilen) return true;
  b.oto_gosterilen = oz.kimlik;
  son_balon_ = o_.duvar();
  // Balon kendi kaydını ve kimliğini taşır: iki balon açıkken eskisine tıklamak eskisinin reçetesini açar.
  BalonYakalamasi by{oz.kimlik, oz.tam ? veri : nullptr};
  auto canli = canli_.zayif();
  auto k = b.goster(oz.isim, oz.alt_yazi,
                    [this, canli, by] {
                      if (!canli.expired()) balon_tikla(by);
                    },
                    true, oz.vurgu);
  try {
    if (k) k->ek["kimlik"] = oz.kimlik;
  } catch (...) {
    // Kimlik yazılamasa da balon durur; ziyaret sonunda açık sayılmaz, o kadar.
  }
  return true;
}

void OtoIzleyici::balon_tikla(const BalonYakalamasi& by) {
  o_.balonlar.oto_islenen = by.kimlik;
  if (!by.recete) {
    hizli_askiya_al();
    return;
  }
  // Yayımlanan kayıt bir daha değişmez: zaman damgalı kopya yayımlanır.
  auto r = std::make_shared<Recete>(*by.recete);
  r->recete_zamani = o_.zaman_metni ? o_.zaman_metni() : core::zaman_simdi();
  o_.durum.son_recete.yayimla(r);
  if (o_.katalogu_besle) {
    std::vector<std::pair<std::string, std::string>> ilaclar;
    for (const auto& i : r->ilaclar)
      if (!i.barkod.empty() && !i.ad.empty()) ilaclar.emplace_back(i.barkod, i.ad);
    o_.katalogu_besle(ilaclar);
  }
  o_.askiya.aski_poset_koy();
  if (!r->hasta.empty() && o_.benzerlik_kontrol) {
    auto canli = canli_.zayif();
    o_.zamanlama.sonra(600, [this, canli, hasta = r->hasta, tc = r->tc] {
      if (!canli.expired()) o_.benzerlik_kontrol(hasta, tc);
    });
  }
}

void OtoIzleyici::hizli_askiya_al() {
  auto canli = canli_.zayif();
  // Pencere, zamanlayıcı çalıştığı anda okunur: bu 40 ms'deki ön pencere değişimi de izlenir.
  o_.zamanlama.sonra(40, [this, canli] {
    if (!canli.expired() && o_.medula_yakala) o_.medula_yakala(o_.durum.onceki_hwnd);
  });
}

void OtoIzleyici::askiya_al_dugmesi() {
  if (!o_.onay_sor) return;
  auto canli = canli_.zayif();
  o_.onay_sor(std::string(ASKIYA_AL_BASLIK), std::string(ASKIYA_AL_SORU), "Tamam", "Vazgeç",
              [this, canli] {
                // Uyarı araya girdi: önceki pencere öne alınmaz, kullanıcı pencereyi seçer.
                if (!canli.expired() && o_.medula_yakala) o_.medula_yakala(std::nullopt);
              },
              250);
}

}  // namespace morvadelin::capture
