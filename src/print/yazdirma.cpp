#include "print/yazdirma.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/ascii.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "print/escpos.h"
#include "print/olculer.h"
#include "print/pdf.h"

namespace morvadelin::print {

namespace {

constexpr std::string_view BOLUM = "yazici";

bool basliyor(std::string_view s, std::string_view on) { return s.substr(0, on.size()) == on; }

// Milimetrenin yüzde biri uzunluğun verilen çözünürlükte en yakın nokta sayısı: 60 mm 203 dpi'de
// gerçek boyla aynı 480 nokta olsun, sürücünün bildirdiği tam etiket küçültme sayılmasın.
int nokta(int yuzde_mm, int dpi) {
  return yuzde_mm > 0 ? static_cast<int>((static_cast<long long>(yuzde_mm) * dpi + 1270) / 2540) : 0;
}

}  // namespace

int kagit_kodu(std::string_view pwg_adi) {
  const std::string ad = core::ascii::kucuk(pwg_adi);
  if (basliyor(ad, "iso_a4_") || ad == "a4") return 9;
  if (basliyor(ad, "iso_a3_") || ad == "a3") return 8;
  if (basliyor(ad, "na_letter_") || ad == "letter") return 1;
  return 0;
}

bool ofis_kagidi_mi(const platform::YaziciKagidi& k) {
  // Fiş 58/80 mm, etiket 60-100 mm, A4 210 mm: 150 mm ve üstü ofis kâğıdıdır.
  const int en = k.genislik / 10;
  if (en != 0) return en >= OFIS_GENISLIK;
  const int boy = kagit_kodu(k.ad);
  if (boy == 1 || boy == 8 || boy == 9) return true;
  // Sunulan kâğıtlar arasında A3 sayılmaz: geniş formatlı etiket yazıcıları da sunar.
  return std::any_of(k.desteklenen.begin(), k.desteklenen.end(), [](const std::string& d) {
    const int kod = kagit_kodu(d);
    return kod == 1 || kod == 9;
  });
}

GorselYerlesimi gorsel_yerlesimi(int piksel_w, int piksel_h, int piksel_mm, int dpi_x, int dpi_y, int alan_w,
                                 int alan_h) {
  GorselYerlesimi y;
  const double px_mm = piksel_mm == 0 ? 10.0 : piksel_mm;
  y.mm_w = piksel_w / px_mm;
  y.mm_h = piksel_h / px_mm;
  y.dpi_x = dpi_x != 0 ? dpi_x : VARSAYILAN_DPI;
  y.dpi_y = dpi_y != 0 ? dpi_y : y.dpi_x;
  y.alan_w = alan_w;
  y.alan_h = alan_h;
  // Gerçek boy yazıcının çözünürlüğünden: sürücünün bildirdiği sayfa boyu (çoğu kez bütün rulo ya
  // da yanlış bir varsayılan) hiç kullanılmaz.
  y.gw = static_cast<int>(std::max<std::int64_t>(1, core::yuvarla(y.dpi_x * y.mm_w / 25.4)));
  y.gh = static_cast<int>(std::max<std::int64_t>(1, core::yuvarla(y.dpi_y * y.mm_h / 25.4)));
  // Basılabilir alan gerçek boydan küçükse oranı koruyarak küçültülür; hiç büyütülmez.
  if (alan_w > 0 && alan_h > 0) {
    const double kucult = std::min({1.0, static_cast<double>(alan_w) / y.gw, static_cast<double>(alan_h) / y.gh});
    y.kucultuldu = kucult < 1.0;
    const int gw = std::max(1, static_cast<int>(y.gw * kucult));
    const int gh = std::max(1, static_cast<int>(y.gh * kucult));
    y.gw = gw;
    y.gh = gh;
  }
  // Artan yer çeyrek inçten azsa ortalanır; daha genişse (rulo, büyük sayfa) sol üst köşede kalır.
  const int bx = alan_w - y.gw, by = alan_h - y.gh;
  y.ox = (bx > 0 && bx <= y.dpi_x / 4) ? bx / 2 : 0;
  y.oy = (by > 0 && by <= y.dpi_y / 4) ? by / 2 : 0;
  return y;
}

SayfaYerlesimi sayfa_yerlesimi(int w, int h, int alan_w, int alan_h) {
  SayfaYerlesimi s;
  s.olcek = std::min(static_cast<double>(alan_w) / w, static_cast<double>(alan_h) / h);
  s.gw = std::max(1, static_cast<int>(w * s.olcek));
  s.gh = std::max(1, static_cast<int>(h * s.olcek));
  s.ox = static_cast<int>(core::taban_bol(std::int64_t{alan_w - s.gw}, std::int64_t{2}));
  s.oy = static_cast<int>(core::taban_bol(std::int64_t{alan_h - s.gh}, std::int64_t{2}));
  return s;
}

Yazdirma::Yazdirma(std::shared_ptr<platform::Yazicilar> sistem, std::shared_ptr<IletiKutulari> kutular)
    : sistem_(std::move(sistem)), kutular_(std::move(kutular)) {}

std::vector<std::string> Yazdirma::yazicilar() const {
  try {
    return sistem_->listele();
  } catch (const std::exception& e) {
    // Liste boş görünür; nedeni (ör. yüklenemeyen CUPS kütüphanesi) günlükte kalsın.
    core::hata_yaz("yazdirma", "Yazıcılar listelenemedi", e);
    return {};
  }
}

std::string Yazdirma::secili_yazici() const {
  std::string ad;
  const core::Sozluk ayar = core::ayar_yukle();
  if (auto it = ayar.find("yazici_adi"); it != ayar.end() && it->is_string()) ad = core::kirp(it->get<std::string>());
  const auto varolan = yazicilar();
  // Kaldırılmış bir yazıcının adı sessizce geçilir; ayar olduğu gibi kalır.
  if (!ad.empty() && std::find(varolan.begin(), varolan.end(), ad) != varolan.end()) return ad;
  try {
    if (auto v = sistem_->varsayilan()) return *v;
  } catch (const std::exception&) {
    // Varsayılanı sorulamayan yazdırma sistemi: listedeki ilk yazıcıya düşülür.
  }
  return varolan.empty() ? std::string() : varolan.front();
}

bool Yazdirma::buyuk_kagit_yazicisi(const std::string& yazici) const {
  try {
    const auto k = sistem_->kagit(yazici);
    return k && ofis_kagidi_mi(*k);
  } catch (const std::exception&) {
    return false;
  }
}

bool Yazdirma::aski_yazici_sec_ve_yazdir(const std::string& ust, const Icerik& icerik, const std::string& yazici) {
  if (std::holds_alternative<std::monostate>(icerik)) return false;
  if (auto b = std::get_if<Baytlar>(&icerik); b && b->veri.empty()) return false;
  if (auto m = std::get_if<DuzMetin>(&icerik); m && m->metin.empty()) return false;
  const std::string ad = yazici.empty() ? secili_yazici() : yazici;
  if (ad.empty()) {
    kutular_->goster(ust, Simge::Hata, "Yazıcı seçilmemiş",
                     "Yazdırılacak bir yazıcı bulunamadı.\n\nAyarlar › Yazıcı bölümünden bu bilgisayarın yazıcısını seçin.");
    return false;
  }
  const auto* gorsel = std::get_if<GriGorsel>(&icerik);
  // ESC/POS ofis yazıcısında metin sanılır ve sayfalarca anlamsız karakter basılır.
  if (buyuk_kagit_yazicisi(ad)) {
    core::gunluk_yaz(BOLUM, "A4 yazicisi, fis/etiket gonderilmedi (" + ad + ")");
    kutular_->goster(ust, Simge::Uyari, "Bu yazıcıya basılmaz",
                     "\"" + ad + "\" A4 kâğıda basan bir yazıcı.\n\n" + (gorsel ? "Etiket" : "Fiş") +
                         " bu yazıcıya gönderilmedi; gönderilseydi sayfalarca anlamsız çıktı alırdı.\n\n"
                         "Ayarlar › Yazıcı bölümünden " +
                         (gorsel ? "etiket" : "fiş") + " yazıcısını seçin.");
    return false;
  }
  try {
    if (gorsel) {
      gorsel_yazdir(ad, *gorsel);
    } else {
      const auto* b = std::get_if<Baytlar>(&icerik);
      const std::string veri = b ? b->veri : enc_satirli(std::get<DuzMetin>(icerik).metin);
      sistem_->gonder(ad, std::string(FIS_BELGESI), platform::IsTuru::Ham, veri);
    }
    return true;
  } catch (const std::exception& e) {
    core::gunluk_yaz(BOLUM, "Yazdirilamadi (" + ad + ")", e);
    kutular_->goster(ust, Simge::Hata, "Yazıcı Hatası", std::string(e.what()) + "\n\nYazıcı: " + ad);
    return false;
  }
}

void Yazdirma::gorsel_yazdir(const std::string& yazici, const GriGorsel& gorsel) {
  const auto k = sistem_->kagit(yazici);
  if (!k)
    throw platform::YaziciHatasi(
        platform::yazici_hata_metni(platform::YaziciDurumu::Yok, "Yazıcı açılamadı: " + yazici));
  const int dx = k->dpi_x != 0 ? k->dpi_x : VARSAYILAN_DPI;
  const int dy = k->dpi_y != 0 ? k->dpi_y : dx;
  const int alan_w = k->genislik > 0 ? std::max(0, nokta(k->genislik - k->sol - k->sag, dx)) : 0;
  const int alan_h = k->uzunluk > 0 ? std::max(0, nokta(k->uzunluk - k->ust - k->alt, dy)) : 0;
  const GorselYerlesimi y =
      gorsel_yerlesimi(gorsel.genislik(), gorsel.yukseklik(), ET_PX, k->dpi_x, k->dpi_y, alan_w, alan_h);
  core::gunluk_yaz(BOLUM, "Etiket " + yazici + ": " + std::to_string(y.dpi_x) + "x" + std::to_string(y.dpi_y) +
                              " dpi, alan " + std::to_string(y.alan_w) + "x" + std::to_string(y.alan_h) + ", basılan " +
                              std::to_string(y.gw) + "x" + std::to_string(y.gh) + " nokta (" +
                              core::ondalik_yaz(y.mm_w, 0) + "x" + core::ondalik_yaz(y.mm_h, 0) + " mm) @ " +
                              std::to_string(y.ox) + "," + std::to_string(y.oy));
  // Sayfa etiketin kendisidir: CUPS sayfayı kâğıda kendisi yerleştirir. Küçültülmüşse basılan boy.
  PdfSayfasi s;
  s.gorsel = &gorsel;
  s.w = s.sayfa_w = y.kucultuldu ? y.gw * 72.0 / y.dpi_x : y.mm_w * PUNTO_MM;
  s.h = s.sayfa_h = y.kucultuldu ? y.gh * 72.0 / y.dpi_y : y.mm_h * PUNTO_MM;
  const std::string pdf = pdf_belgesi({s}, std::string(ETIKET_BELGESI));
  sistem_->gonder(yazici, std::string(ETIKET_BELGESI), platform::IsTuru::Pdf, pdf);
}

void Yazdirma::a4_bas(const std::string& ust, const std::string& yazici, const std::vector<GriGorsel>& sayfalar) {
  try {
    const auto k = sistem_->kagit(yazici);
    if (!k)
      throw platform::YaziciHatasi(
          platform::yazici_hata_metni(platform::YaziciDurumu::Yok, "Yazıcı açılamadı: " + yazici));
    const int dx = k->dpi_x != 0 ? k->dpi_x : A4_DPI;
    const int dy = k->dpi_y != 0 ? k->dpi_y : dx;
    const int alan_w = k->genislik > 0 ? nokta(k->genislik - k->sol - k->sag, dx) : 0;
    const int alan_h = k->uzunluk > 0 ? nokta(k->uzunluk - k->ust - k->alt, dy) : 0;
    if (alan_w <= 0 || alan_h <= 0) throw std::runtime_error("Yazici sayfa olcusu vermiyor.");
    // A4'ü her sürücü doğru bildirir: sayfa sürücünün kâğıdı, liste onun basılabilir alanına sığar.
    const double mm = PUNTO_MM / 100.0;
    std::vector<PdfSayfasi> pdf_sayfalari;
    for (const auto& g : sayfalar) {
      const SayfaYerlesimi p = sayfa_yerlesimi(g.genislik(), g.yukseklik(), alan_w, alan_h);
      PdfSayfasi s;
      s.gorsel = &g;
      s.sayfa_w = k->genislik * mm;
      s.sayfa_h = k->uzunluk * mm;
      s.x = k->sol * mm + p.ox * 72.0 / dx;
      s.y = k->ust * mm + p.oy * 72.0 / dy;
      s.w = p.gw * 72.0 / dx;
      s.h = p.gh * 72.0 / dy;
      pdf_sayfalari.push_back(s);
    }
    const std::string pdf = pdf_belgesi(pdf_sayfalari, std::string(A4_BELGESI));
    sistem_->gonder(yazici, std::string(A4_BELGESI), platform::IsTuru::Pdf, pdf);
  } catch (const std::exception& e) {
    core::gunluk_yaz(BOLUM, "A4 liste basilamadi (" + yazici + ")", e);
    kutular_->goster(ust, Simge::Hata, "Yazici Hatasi", std::string(e.what()) + "\n\nYazici: " + yazici);
  }
}

}  // namespace morvadelin::print
