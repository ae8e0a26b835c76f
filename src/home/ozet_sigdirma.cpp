// Ana sayfanın özet satırları (kartlar ve veri kutuları) eşit sütunlara ve sayfanın enine sığdırılır.
#include <algorithm>

#include "home/ana_sayfa.h"
#include "home/ana_sayfa_durumu.h"

namespace morvadelin::home {

namespace {

using tk::Obj;
using tk::Widget;
using ui::cift;
using namespace ozet_olcu;

// Veri kutusunun grafiği en az bu kadar görünür (sayının yanında, 14 piksel boşlukla).
constexpr long long GRAFIK_EN_AZ = 14 + 40;

// Kartın tuvalinin yanlarda kapladığı genişlik (vurgu halkası ve kenar).
long long kenarlar(const Widget& kart) {
  return 2 * (kart.al("-highlightthickness").tamsayi() + kart.al("-borderwidth").tamsayi());
}

}  // namespace

// Kart ve kutu satırları eşit sütunlara bölünür; her sütun en geniş kartın istediğini alır.
// Genişlikler yerleşimin o anki hâlinden değil her biçimin kendi boşluklarıyla ölçülür: dar sayfada
// kurulup genişleyen sayfa alt alta biçimin boşluklarıyla ölçülüp yan yana biçimde kırpılmasın.
void AnaSayfa::ozet_sigdir(Cerceve& c) {
  if (!c.ikili || c.kartlar.empty()) return;
  // Sayfa bu arada yıkıldı.
  tk::sessiz_gec([&] {
    // Kartın içinin istediği genişlik: alt yazı sayının yanında (yan) ve altında (alt).
    long long kart = 0, kart_alt = 0, kutu = 0, kenar = 0, kutu_kenar = 0;
    for (const auto& [_, k] : c.kartlar) {
      const long long baslik = k->baslik_eni();
      const long long sayi = k->sayi_eni();
      const long long yan = std::max(baslik, sayi + ALT_YAN_PADX + k->alt_eni());
      const long long alt = std::max<long long>({baslik, sayi, k->alt_eni()});
      kart = std::max(kart, yan);
      kart_alt = std::max(kart_alt, alt);
      kenar = std::max(kenar, kenarlar(k->cv));
    }
    // Kutunun grafiği daralabilir: kutunun istediği başlığın, sayının ve alt yazının genişliği.
    for (const auto& [_, k] : c.veri_kutular) {
      const long long ic = std::max<long long>({k->baslik_eni(), k->sayi_eni() + GRAFIK_EN_AZ, k->alt_eni()});
      kutu = std::max(kutu, ic);
      kutu_kenar = std::max(kutu_kenar, kenarlar(k->cv));
    }
    // Sütunlar "uniform": ilki dışındakilerin soldaki boşluğu her sütuna eşit pay edilir.
    auto satir = [](long long tek, std::size_t n, long long ara) {
      const auto m = static_cast<long long>(n);
      return n <= 1 ? tek * m : (tek + ara) * m;
    };
    auto gerekli = [&](long long kart_ic, int padx, int ara) {
      const long long kartlar = satir(kenar + 2 * padx + kart_ic, c.kartlar.size(), ara);
      const long long kutular = c.veri_kutular.empty() ? 0 : satir(kutu_kenar + 2 * padx + kutu, c.veri_kutular.size(), ara);
      return std::max(kartlar, kutular) + 2 * c.ozet_padx;
    };
    const long long gen = c.ikili->winfo_width();
    const bool dar = c.sag_sutun == 1 && gen > 1;
    // Dört basamaklı sayılarla kartlar üçte ikiye sığmazsa alt yazı sayının altına iner (kesilmez);
    // o da sığmazsa boşluklar daralır.
    long long gereken = gerekli(kart, IC_PADX, ARA);
    const bool alt_alta = dar && gereken > gen * 2 / 3;
    if (alt_alta) gereken = gerekli(kart_alt, IC_PADX, ARA);
    const bool sikisik = alt_alta && gereken > gen * 2 / 3;
    if (sikisik) gereken = gerekli(kart_alt, IC_PADX_SIKISIK, ARA_SIKISIK);
    if (alt_alta != c.alt_alta) {
      c.alt_alta = alt_alta;
      for (const auto& [_, k] : c.kartlar) {
        k->alt_alta = alt_alta;
        k->yerlestir();
      }
    }
    if (sikisik != c.sikisik) {
      c.sikisik = sikisik;
      const int padx = sikisik ? IC_PADX_SIKISIK : IC_PADX, ara = sikisik ? ARA_SIKISIK : ARA;
      auto bosluklar = [&](OzetTuvali& k, bool ilk) {
        k.padx = padx;
        k.yerlestir();
        k.cv.grid({{"-padx", cift(ilk ? 0 : ara, 0)}});
      };
      for (std::size_t i = 0; i < c.kartlar.size(); ++i) bosluklar(*c.kartlar[i].second, i == 0);
      for (std::size_t i = 0; i < c.veri_kutular.size(); ++i) bosluklar(*c.veri_kutular[i].second, i == 0);
    }
    // Kart sütunu yarıya sığmıyorsa gerekeni alır, en çok üçte ikiyi. İki sütun aynı "uniform"
    // grubunda kalır, ağırlıkları piksel: oranı içeriklerin istediği genişlik bozmaz.
    long long en_az = 0;
    if (dar && gereken > gen / 2) en_az = std::min(gereken, gen * 2 / 3);
    if (en_az == c.sag_en_az && (en_az == 0 || gen == c.ikili_gen)) return;
    c.sag_en_az = en_az;
    c.ikili_gen = gen;
    const std::string yol = c.ikili->yol();
    y_.cagir({"grid", "columnconfigure", yol, 0, "-weight", en_az > 0 ? gen - en_az : 1, "-uniform", "ae_alt"});
    y_.cagir({"grid", "columnconfigure", yol, 1, "-weight", en_az > 0 ? en_az : 1, "-uniform", "ae_alt"});
  });
}

AnaSayfa::AnaSayfa(const ui::Hizmetler& h, ui::Uygulama& uyg, std::shared_ptr<AnaParcalar> parcalar)
    : h_(h),
      uyg_(uyg),
      y_(uyg.y()),
      parcalar_(parcalar ? std::move(parcalar) : std::make_shared<AnaParcalar>()),
      barkod_(parcalar_->barkod_degiskeni(uyg.y())),
      olcer_(uyg.y()),
      tuval_yazisi_(std::make_shared<ui::TuvalYazisi>(uyg.y())) {}

AnaSayfa::~AnaSayfa() { canli_.bitir(); }

}  // namespace morvadelin::home
