// Giriş kartının pencere öğeleri. Karar giris.h'de; burada yalnızca kurulum ve bağlar.
#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "core/arka_is.h"
#include "users/giris.h"
#include "users/oturum.h"
#include "ui/pencere.h"
#include "core/ayar.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "tk/sessiz.h"
#include "tk/degisken.h"
#include "tk/yorumlayici.h"
#include "ui/metin_sigdir.h"
#include "ui/secim_kutusu.h"
#include "ui/tema.h"
#include "ui/tus_kilidi.h"

namespace morvadelin::users {
namespace {

using tk::Obj;
using ui::T;

// Kart görününce ana ekranın kişisiz kurulumuna dek (ms): kartın ilk çizimi önce biter.
constexpr int ONCEDEN_KURMA_MS = 100;

// Kartın durumu; geri çağrılar paylaşır, kart yok olunca bırakılır.
struct GirisKarti : std::enable_shared_from_this<GirisKarti> {
  Oturum* oturum = nullptr;
  std::shared_ptr<ui::Pencere> d;
  bool degistir = false;
  // Şifre işçide denetlenirken: Enter ve "Giriş" ikinci bir deneme başlatmaz.
  bool denetleniyor = false;
  // İlk girişte doğru şifreden sonra kart ana ekran gelene dek yerinde durur: bir tık daha deneme
  // başlatmaz.
  bool girildi = false;
  // Denetim başlayınca kurulur: denetim sürerken ve kart kapanıp ana ekran görünene dek yazılan hiçbir
  // tuş (şifrenin yinelenişi, ardından gelenler) bir öğeye varmaz; arkada kurulan ana ekranın tarama
  // kutusu odaktadır, oraya düşen şifre "Askıda böyle bir kod yok" satırında görünürdü.
  std::shared_ptr<ui::TusKilidi> kilit;
  // Denetim sürerken kart giderse (personel değişiminde Vazgeç) klavye hemen döner.
  ~GirisKarti() {
    if (kilit) kilit->kaldir();
  }
  tk::Degisken kadi_var, sifre_var, durum_var;
  std::map<std::string, std::string> esle;
  tk::Widget govde, kadi_giris, sifre_giris, secim;

  // PBKDF2 yaklaşık 80 ms sürer: işçide koşar, kart bu arada boyanır ve pencere boşta kalır.
  // Sonuç geldiğinde kart kapanmışsa (personel değişiminde Vazgeç) atılır.
  void giris(std::function<void(std::function<void()>)>& baslat) {
    if (denetleniyor || girildi) return;
    denetleniyor = true;
    kilit = ui::TusKilidi::kur(govde.y());
    std::weak_ptr<GirisKarti> zayif = weak_from_this();
    auto is = [zayif, gonder = govde.y().gonderici(), kadi = kadi_var.metin(), sifre = sifre_var.metin(),
               esle = esle] {
      std::optional<Kullanici> k;
      std::exception_ptr hata;
      try {
        k = giris_dene(kadi, sifre, esle);
      } catch (...) {
        hata = std::current_exception();
      }
      gonder([zayif, k = std::move(k), hata, bitti = std::chrono::steady_clock::now()] {
        if (auto kart = zayif.lock()) kart->sonuc(k, hata, bitti);
      });
    };
    // Kişinin kaydı yalnızca işçide, şifreyle birlikte okunur; sonucu o getirir.
    core::arkada_calistir(baslat, std::move(is));
    // Denetim sürerken ana iş parçacığı boştadır: önce ana ekranın görselleri, sonraki boşlukta (arada
    // pencere yöneticisine yanıt verilir) ilk girişte ana ekranın öğeleri, kişisiz ve verisiz.
    govde.y().after_idle(
        [zayif] {
          auto kart = zayif.lock();
          if (!kart || !kart->denetleniyor) return;
          kart->oturum->sifre_denetlenirken();
          if (kart->degistir) return;
          kart->govde.y().after_idle(
              [zayif] {
                if (auto k = zayif.lock(); k && k->denetleniyor) k->oturum->ana_ekrani_onceden_kur();
              },
              kart->govde.yol());
        },
        govde.yol());
  }

  void sonuc(const std::optional<Kullanici>& k, const std::exception_ptr& hata, Oturum::An bitti) {
    denetleniyor = false;
    auto kilit_ = std::exchange(kilit, nullptr);
    if (hata || !k) {
      // Kart açık kalır: kilit hemen kalkar, denetim sırasında yazılanlar atılmış olur.
      if (kilit_) kilit_->kaldir();
      // Okunamayan kullanıcı listesi eskiden olduğu gibi geri çağrı hatası olarak günlüğe gider.
      if (hata) std::rethrow_exception(hata);
      durum_var.ata(std::string(GIRIS_HATA));
      sifre_var.ata("");
      return;
    }
    oturum->kullaniciyi_ata(*k);
    // Son kullanıcı (yerel ayar dosyasına arkada bir yazım) girişin zamanlayıcısı kurulduktan sonra
    // istenir. giris_sonrasi atsa da yazılır.
    struct Hatirla {
      const Kullanici& kisi;
      ~Hatirla() { son_kullaniciyi_hatirla(kisi); }
    } hatirla{*k};
    if (degistir) {
      if (kilit_) oturum->ana_ekran_gorununce([kilit_] { kilit_->ac(); });
      d->kapat();
      oturum->giris_sonrasi(true);
      return;
    }
    // İlk girişte kart, ana ekran altında kurulup öne alınana dek yerinde kalır: kurulum ve bekleyiş
    // boyunca pencere boş zemin göstermez. Ana ekran öne alınınca (kartı örterek) kapanır (pencere
    // takımı onu öne alırken kapatmadıysa burada); tuş kilidi o an açılır.
    girildi = true;
    auto bitir = std::make_shared<std::function<void()>>([kilit_, kart = std::weak_ptr<ui::Pencere>(d)] {
      if (auto p = kart.lock(); p && p->var_mi()) {
        try {
          p->kapat();
        } catch (const tk::TclHatasi&) {
          tk::sessiz_gecis_say();  // zaten gitmiş pencere girişi durdurmaz
        } catch (const std::exception& e) {
          core::gunluk_yaz("giris", "Giris karti kapanamadi", e);
        }
      }
      if (kilit_) kilit_->ac();
    });
    oturum->ana_ekran_gorununce([bitir] {
      if (auto f = std::exchange(*bitir, nullptr)) f();
    });
    try {
      oturum->giris_sonrasi(false, bitti);
    } catch (...) {
      // Ana ekran hiç gelmeyebilir: kart beklemez.
      if (auto f = std::exchange(*bitir, nullptr)) f();
      throw;
    }
  }

  // İlk girişte kart görününce, şifre yazılırken: ana ekranın öğeleri kişisiz ve verisiz şimdiden
  // kurulur (yazılar, yerleşim, gizli eşleme); Return'den sonra yalnızca denetim, veri ve öne alma
  // kalır. Kartın ilk çizimiyle aynı geçişe düşmesin diye biraz sonra, boşta. Klavye kartta kalır.
  void bosta_kur() {
    if (degistir) return;
    std::weak_ptr<GirisKarti> zayif = weak_from_this();
    govde.y().after(
        ONCEDEN_KURMA_MS,
        [zayif] {
          auto k = zayif.lock();
          if (!k || k->denetleniyor || k->girildi) return;
          k->govde.y().after_idle(
              [zayif] {
                if (auto k = zayif.lock(); k && !k->denetleniyor && !k->girildi) k->oturum->ana_ekrani_onceden_kur();
              },
              k->govde.yol());
        },
        govde.yol());
  }

  // Tutma ve odak: kart görünürken (önceden kurulan kart gösterilince).
  void one_al() {
    d->yakala();
    d->odakla();
    govde.y().cagir({"focus", (kadi_giris.gecerli() ? kadi_giris : sifre_giris).yol()});
  }
};

tk::Widget etiket(const tk::Widget& ust, const std::string& metin) {
  auto& y = ust.y();
  auto l = tk::Widget::olustur(
      y, "label", ust,
      {{"-text", Obj(metin)}, {"-bg", Obj(T::ZEMIN)}, {"-fg", Obj(T::YAZI2)}, {"-font", T::f(9, true).tcl(y)}});
  l.pack({{"-anchor", "w"}});
  return l;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> giris_karti_yazilari(tk::Yorumlayici& y) {
  // Başlık, eczane adı, alan adları ve ileti, kutular, kullanıcı seçimi ("▾" başka bir yüzden),
  // "Giriş" düğmesi; şifre kutusu "•" gösterir.
  return {{T::f(17, true).tcl(y).metin(), {}},
          {T::f(9).tcl(y).metin(), {}},
          {T::f(9, true).tcl(y).metin(), {}},
          {T::f(12).tcl(y).metin(), "•"},
          {T::f(11).tcl(y).metin(), "▾"},
          {T::f(11, true).tcl(y).metin(), {}},
          {"TkTextFont", {}},
          {"TkMenuFont", {}}};
}

void Oturum::giris_ekrani(bool degistir) {
  if (!degistir && hazir_giris_karti_) {
    auto goster = std::exchange(hazir_giris_karti_, nullptr);
    if (goster()) return;
  }
  giris_karti_kur(h_.sayfalar.acilis_penceresi(), degistir, false);
}

void Oturum::giris_karti_hazirla() {
  if (hazir_giris_karti_) return;
  auto d = h_.sayfalar.acilis_karti_hazirla();
  if (!d) return;
  std::weak_ptr<GirisKarti> kart;
  try {
    kart = std::static_pointer_cast<GirisKarti>(giris_karti_kur(d, false, true));
  } catch (...) {
    // Yarım kart yığında görünmez kalmasın: zamanlayıcı kartı olağan yolla kurar.
    d->widget().yasiyorsa([&] { d->destroy(); });
    throw;
  }
  // Gösterilirken kart yaşıyorsa (yok edilen kartın yerine olağan yolla yenisi kurulur).
  hazir_giris_karti_ = [this, kart] {
    auto k = kart.lock();
    if (!k || !k->d->var_mi()) return false;
    h_.sayfalar.acilis_karti_goster(*k->d);
    k->one_al();
    k->bosta_kur();
    return true;
  };
}

std::shared_ptr<void> Oturum::giris_karti_kur(std::shared_ptr<ui::Pencere> kap, bool degistir, bool gizli) {
  auto& y = *y_;
  auto kart = std::make_shared<GirisKarti>();
  kart->oturum = this;
  kart->degistir = degistir;
  kart->d = std::move(kap);
  auto& d = *kart->d;
  d.title("Morvadelin — Giriş");
  d.arka_plan(T::ZEMIN);
  d.resizable(false, false);
  // İlk girişte kart girişsiz kapatılamaz.
  if (!degistir) d.kapatma_istegi([] {});
  y.bosta_isleri();

  const int ekran_g = static_cast<int>(tk::Widget::kok(y).winfo_screenwidth());
  const int ekran_y = static_cast<int>(tk::Widget::kok(y).winfo_screenheight());
  const auto alan = ui::calisma_alani();
  d.geometry(giris_geometrisi(alan, ekran_g, ekran_y));
  if (!gizli) {
    d.yakala();
    d.odakla();
  }

  const tk::Widget pencere = d.widget();
  auto bant = tk::Widget::olustur(y, "frame", pencere, {{"-bg", Obj(T::NAVY)}});
  bant.pack({{"-fill", "x"}});
  tk::Widget::olustur(y, "label", bant,
                      {{"-text", Obj("Morvadelin")},
                       {"-bg", Obj(T::NAVY)},
                       {"-fg", Obj("#FFFFFF")},
                       {"-font", T::f(17, true).tcl(y)}})
      .pack({{"-pady", Obj::liste({16, 2})}});
  std::string eczane = core::eczane_adi();
  if (eczane.empty()) eczane = " ";  // bant boyunu korusun
  // Uzun eczane adı kartın genişliğinde "…" ile biter.
  auto eczane_etiketi = tk::Widget::olustur(
      y, "label", bant, {{"-bg", Obj(T::NAVY)}, {"-fg", Obj("#93A7C4")}, {"-font", T::f(9).tcl(y)}});
  eczane_etiketi.pack({{"-pady", Obj::liste({0, 14})}, {"-padx", 12}, {"-fill", "x"}});
  ui::etikete_sigdir(eczane_etiketi, eczane);
  tk::Widget::olustur(y, "frame", pencere, {{"-bg", Obj(T::MINT)}, {"-height", 3}}).pack({{"-fill", "x"}});

  auto govde = tk::Widget::olustur(y, "frame", pencere, {{"-bg", Obj(T::ZEMIN)}});
  // Kart içeriğin boyuna uzadığında son düğme kartın kenarına yapışmasın: altta da 16 piksel.
  govde.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 32}, {"-pady", Obj::liste({20, 16})}});
  kart->govde = govde;

  kart->kadi_var = tk::Degisken(y, "");
  kart->sifre_var = tk::Degisken(y, "");
  kart->durum_var = tk::Degisken(y, "");

  auto kutu = [&](const std::string& baslik, const tk::Degisken& var, bool gizli) {
    etiket(govde, baslik);
    tk::Secenekler kw;
    if (gizli) kw.emplace_back("-show", Obj("•"));
    auto e = T::giris(govde, &var, 0, T::f(12), kw);
    e.pack({{"-fill", "x"}, {"-ipady", 6}, {"-pady", Obj::liste({3, 12})}});
    return e;
  };

  const auto secenekler = giris_secenekleri(core::kullanicilar_yukle());
  kart->esle = giris_eslemesi(secenekler);
  if (secenekler.empty()) {
    kart->kadi_giris = kutu("Kullanıcı Adı", kart->kadi_var, false);
  } else {
    etiket(govde, "Kullanıcı");
    const core::Sozluk ayarlar = core::ayar_yukle();
    const auto it = ayarlar.find("son_kullanici");
    const std::string son = it != ayarlar.end() && it->is_string() ? it->get<std::string>() : std::string();
    kart->kadi_var.ata(varsayilan_etiket(secenekler, son));
    std::vector<std::string> sonrakiler;
    for (size_t i = 1; i < secenekler.size(); ++i) sonrakiler.push_back(secenekler[i].etiket);
    const auto secim = ui::Secim::olustur(govde, kart->kadi_var, secenekler.front().etiket, sonrakiler);
    secim.widget().ayarla({{"-bg", Obj(T::PANEL)},
                           {"-fg", Obj(T::YAZI)},
                           {"-activebackground", Obj(T::T_SECILI)},
                           {"-activeforeground", Obj(T::YAZI)},
                           {"-relief", Obj("flat")},
                           {"-bd", Obj(0)},
                           {"-highlightthickness", Obj(1)},
                           {"-highlightbackground", Obj(T::KENAR)},
                           {"-font", T::f(11).tcl(y)},
                           {"-anchor", Obj("w")},
                           {"-cursor", Obj("hand2")}});
    secim.menu().ayarla({{"-bg", Obj(T::PANEL)},
                         {"-fg", Obj(T::YAZI)},
                         {"-activebackground", Obj(T::MAVI)},
                         {"-activeforeground", Obj("#FFFFFF")},
                         {"-bd", Obj(0)},
                         {"-font", T::f(11).tcl(y)}});
    kart->secim = secim.widget();
    kart->secim.pack({{"-fill", "x"}, {"-ipady", 4}, {"-pady", Obj::liste({3, 12})}});
  }
  kart->sifre_giris = kutu("Şifre", kart->sifre_var, true);

  auto durum = tk::Widget::olustur(y, "label", govde,
                                   {{"-textvariable", Obj(kart->durum_var.ad())},
                                    {"-bg", Obj(T::ZEMIN)},
                                    {"-fg", Obj(T::TEHLIKE)},
                                    {"-font", T::f(9, true).tcl(y)},
                                    {"-wraplength", 300},
                                    {"-justify", "left"}});
  kart->durum_var.pencereye_bagla(durum);
  durum.pack({{"-anchor", "w"}});

  std::weak_ptr<GirisKarti> zayif = kart;
  auto dene = [zayif] {
    if (auto k = zayif.lock()) k->giris(k->oturum->is_baslat);
  };
  T::btn(govde, "Giriş", dene, "birincil", 11).pack({{"-fill", "x"}, {"-pady", Obj::liste({10, 0})}});
  if (degistir)
    T::btn(govde, "Vazgeç", [zayif] {
      if (auto k = zayif.lock()) k->d->kapat();
    }).pack({{"-fill", "x"}, {"-pady", Obj::liste({8, 0})}});
  d.tus_bagla("<Return>", dene);

  // Boy 350 pikseldir; bu bilgisayarın yazı tipleriyle içerik sığmıyorsa (personel değişiminde
  // Vazgeç kesilirdi) içeriğin istediği kadar uzar.
  y.bosta_isleri();
  const int istenen = static_cast<int>(tk::Widget(y, pencere.yol()).winfo_reqheight());
  if (istenen > GIRIS_YUKSEKLIK) d.geometry(giris_geometrisi(alan, ekran_g, ekran_y, istenen));

  // Kart, içerik yok olana dek yaşar.
  govde.temizlikte([kart]() mutable { kart.reset(); });
  if (!gizli) {
    y.cagir({"focus", (kart->kadi_giris.gecerli() ? kart->kadi_giris : kart->sifre_giris).yol()});
    kart->bosta_kur();
  }
  return kart;
}

}  // namespace morvadelin::users
