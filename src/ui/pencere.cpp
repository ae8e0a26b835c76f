#include "ui/pencere.h"

#include "tk/pencere_kimligi.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici_nesnesi.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "ui/ekran.h"
#include "ui/gorunus.h"
#include "ui/ipucu.h"
#include "ui/kart.h"
#include "ui/okutma_reddi.h"
#include "ui/onay.h"
#include "ui/pencere_yeri.h"
#include "ui/uygulama.h"

namespace morvadelin::ui {

using namespace pencere_ic;

bool Pencere::var_mi() const {
  try {
    return widget().var_mi();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;
  }
}

void Pencere::update_idletasks() const { y().bosta_isleri(); }
int Pencere::winfo_screenwidth() const {
  return static_cast<int>(tk::Widget(y(), yol()).winfo_screenwidth());
}
int Pencere::winfo_screenheight() const {
  return static_cast<int>(tk::Widget(y(), yol()).winfo_screenheight());
}

void Pencere::arka_plan(const std::string& renk) { widget().ayarla("-background", renk); }

void Pencere::ana_pencereye_bagla() {
  if (kart_mi()) return;
  // Gizli ya da simge durumundaki ana pencereye bağlı pencere onunla birlikte gizlenirdi: soru
  // hiç görünmezdi. Ana pencere görünürken bağlanır.
  const tk::Widget ana = tk::Widget::kok(y());
  widget().yasiyorsa([&] {
    ana.yasiyorsa([&] {
      const std::string durum = ana.wm_state();
      if (durum != "withdrawn" && durum != "iconic") transient(ana);
    });
  });
}

void Pencere::kapatma_istegi(tk::Geri fn) {
  kapatma_ = fn;
  protocol("WM_DELETE_WINDOW", fn);
  // Ayrı pencerede Escape pencereyi doğrudan kapatırdı: kapatma isteği sayılsın (kartta Escape
  // zaten ana pencerenin işleyicisinden kartın esc'ine gelir).
  if (!kart_mi())
    bind("<Escape>", [fn = std::move(fn)](const tk::Olay&) {
      fn();
      return tk::Sonuc::Kes;
    }, false);
}

void Pencere::ortala(int genislik, int yukseklik) { ekran_orta(*this, genislik, yukseklik); }

void Pencere::yakala() {
  // Görünmeyen pencereyi ya da başka uygulamanın tuttuğu ekranı Tk tutamaz ("grab failed"); pencere
  // tutmasız da kullanılır.
  tk::sessiz_gec([&] {
    grab_set();
  });
}

void Pencere::odakla() {
  widget().yasiyorsa([&] { focus_force(); });
}

void Pencere::tus_bagla(const std::string& dizi, tk::Geri fn) {
  bind(dizi, [fn = std::move(fn)](const tk::Olay&) {
    fn();
    return tk::Sonuc::Devam;
  }, true);
}

void Pencere::esc() {
  if (kapatma_) {
    auto fn = kapatma_;  // işlev pencereyi kapatıp bu nesneyi bırakabilir
    return fn();
  }
  kapat();
}

void Pencere::kapat() {
  if (var_mi()) destroy();
}

platform::PencereNo pencere_no(tk::Yorumlayici& y, const std::string& yol) {
  return static_cast<platform::PencereNo>(tk::sarici_pencere(y, yol));
}

namespace {
void koyu_baslik_no(platform::PencereNo no) {
  auto* m = masaustu();
  if (!m || !no) return;
  try {
    m->koyu_baslik(no, true);
  } catch (const std::exception&) {
    // Koyu başlık bir incelik: pencere yöneticisi özelliği tanımıyorsa başlık açık kalır.
  }
}
}  // namespace

void koyu_baslik(tk::Yorumlayici& y, const std::string& yol) { koyu_baslik_no(pencere_no(y, yol)); }

namespace {
void baslik_yaz(tk::Yorumlayici& y, const std::string& yol, std::string_view metin) {
  auto* m = masaustu();
  if (!m) return;
  try {
    // Tk'nin kendi yazdığı başlık kendi bağlantısında bekliyor olabilir: gidiş dönüşlü bir soru onu
    // sunucuya iletir, UTF-8 başlık ondan sonra yazılır (üstüne yazılmaz).
    y.cagir({"winfo", "pointerx", yol});
    if (const auto no = pencere_no(y, yol)) m->baslik_yaz(no, metin);
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Tk ya da masaüstü (platform) sorulamazsa başlık Tk'nin yazdığıyla kalır.
  }
}
}  // namespace

void baslik_ver(tk::Yorumlayici& y, const std::string& yol, std::string_view metin) {
  try {
    y.cagir({"wm", "title", yol, tk::Obj(metin)});
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;
  }
  baslik_yaz(y, yol, metin);
}

bool tl_gizle(tk::Yorumlayici&, platform::PencereNo no, bool gizli) {
  auto* m = masaustu();
  if (!m || !no) return false;
  try {
    return gizli ? m->perdele(no) : m->perdeyi_kaldir(no);
  } catch (const std::exception&) {
    return false;
  }
}


namespace {

// Tutmayı isteyen pencereler, eskiden yeniye; sonuncusu tutmanın sahibi. Yorumlayıcı başına bir tane,
// kök pencereyle yaşar.
struct TutmaYigini {
  std::vector<std::string> yollar;
};

std::shared_ptr<TutmaYigini> tutma_yigini(tk::Yorumlayici& y) {
  return tk::yorumlayici_nesnesi<TutmaYigini>(y, "tutma_yigini").first;
}

// Kendiliğinden açılan pencereler ve eczacının içine tıklayıp tıklamadığı; yorumlayıcı başına.
struct Turler {
  std::unordered_map<std::string, bool> kendiliginden;  // yol → tıklandı mı
};

std::shared_ptr<Turler> turler(tk::Yorumlayici& y) {
  return tk::yorumlayici_nesnesi<Turler>(y, "pencere_turleri").first;
}

}  // namespace

bool pencere_ic::pencere_var(tk::Yorumlayici& y, const std::string& yol) {
  try {
    return tk::Widget(y, yol).winfo_exists();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;
  }
}

namespace {

// Kurucu klavyeyi pencerenin bir öğesine vermediyse (ya da pencerenin kendisi aldıysa) ilk yazı alanı
// alır. Eşlenmemiş alana verilen odağı Tk alanın görünürlük olayına erteler; yüklü makinede boşta
// işleri (yerleşim) saniyelerce sıra bulamıyor, pencere 200x200 boş duruyor, klavye pencerenin
// kendisinde kalıyordu: yazılan ad ve okutulan kod hiçbir alana düşmüyordu. Pencere klavyedeyse
// yerleşim beklenmeden yapılır, odak eşlenmiş alana hemen geçer.
void ilk_alana_ver(tk::Yorumlayici& y, const std::string& yol) {
  tk::sessiz_gec([&] {
    if (!pencere_var(y, yol) || y.cagir({"focus", "-lastfor", yol}).metin() != yol) return;
    const std::string alan = ilk_yazi_alani(y, yol);
    if (alan.empty()) return;
    odak_ver_yerlesik(y, yol, alan, y.cagir({"focus"}).metin() == yol);
  });
}

bool onde_tutuluyor(tk::Yorumlayici& y);
void ekrani_tut(tk::Yorumlayici& y, const std::string& yol);

}  // namespace

std::string pencere_ic::ust_pencere(tk::Yorumlayici& y, const std::string& yol) {
  std::string ust;
  tk::sessiz_gec([&] {
    if (pencere_var(y, yol)) ust = y.cagir({"winfo", "toplevel", yol}).metin();
  });
  return ust;
}


PencereTuru pencere_turu(tk::Yorumlayici& y, const std::string& yol) {
  const auto t = turler(y);
  return t->kendiliginden.count(ust_pencere(y, yol)) ? PencereTuru::kendiliginden : PencereTuru::istenen;
}

bool dokunulmamis(tk::Yorumlayici& y, const std::string& yol) {
  const auto t = turler(y);
  const auto it = t->kendiliginden.find(ust_pencere(y, yol));
  return it != t->kendiliginden.end() && !it->second;
}

namespace {

void tutmayi_al(tk::Yorumlayici& y, const std::string& yol) {
  // Eşlenmemiş pencere tutulamaz: aşağıda ilk eşlenişe bırakılır.
  const bool tutuldu = tk::sessiz_gec([&] {
    y.cagir({"grab", "set", yol});
    // Önde tutulurken kutunun kendi tutması da bütün ekranı tutar: sayfaya tık kutuyu gömmesin.
    if (onde_tutuluyor(y)) ekrani_tut(y, yol);
  });
  if (tutuldu) return;
  // Pencere bu arada gittiyse tutulacak bir şey kalmadı.
  tk::sessiz_gec([&] {
    if (!pencere_var(y, yol) || tk::Widget(y, yol).winfo_ismapped()) return;
    // Eşlenmemiş pencere tutulamaz: ilk eşlenişte bir kez daha denenir.
    auto bag = std::make_shared<tk::BagId>();
    *bag = y.bagla(yol, "<Map>", [&y, yol, zayif = std::weak_ptr<tk::BagId>(bag)](const tk::Olay& o) {
      if (o.W != yol) return tk::Sonuc::Devam;
      if (auto b = zayif.lock()) {
        const tk::BagId kopya = *b;
        y.bag_sok(kopya);
      }
      // Başka uygulama ekranı tutuyorsa Tk tutamaz; pencere tutmasız da kullanılır.
      tk::sessiz_gec([&] {
        y.cagir({"grab", "set", yol});
        if (onde_tutuluyor(y)) ekrani_tut(y, yol);
      });
      return tk::Sonuc::Devam;
    });
    y.tut(yol, "tutma_bagi", bag);
  });
}

// Sahip yok edilirken: yığından çıkar; tutma ondaysa (ya da kimsede değilse) yaşayan bir önceki
// sahibe döner. Tutmayı bu arada başka biri aldıysa ona dokunulmaz.
void tutma_birakildi(tk::Yorumlayici& y, const std::string& yol, const std::weak_ptr<TutmaYigini>& zayif) {
  auto yigin = zayif.lock();
  if (!yigin) return;
  auto& v = yigin->yollar;
  const auto it = std::find(v.begin(), v.end(), yol);
  if (it == v.end()) return;
  const bool sahipti = std::next(it) == v.end();
  v.erase(it);
  if (!sahipti) return;
  try {
    const std::string simdiki = y.cagir({"grab", "current"}).metin();
    if (!simdiki.empty() && simdiki != yol) return;
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;
  }
  while (!v.empty()) {
    // Önceki sahip kendi <Destroy>'unda yığından çıkar; yine de yok olmuş bir ad kalmışsa atlanır.
    if (pencere_var(y, v.back())) {
      tutmayi_al(y, v.back());
      return;
    }
    v.pop_back();
  }
}

}  // namespace

void odak_ver_yerlesik(tk::Yorumlayici& y, const std::string& kok, const std::string& hedef, bool yerlesmeden) {
  if (yerlesmeden && !y.cagir({"winfo", "viewable", hedef}).mantiksal()) {
    y.bosta_isleri();
    if (!pencere_var(y, kok) || !pencere_var(y, hedef)) return;
  }
  tk::Widget(y, hedef).focus_set();
}

void odagi_geri_ver(const tk::Widget& w) {
  // Sorulamayan odak kaydedilmez.
  tk::sessiz_gec([&] {
    auto& y = w.y();
    const std::string eski = y.cagir({"focus"}).metin();
    const std::string yol = w.yol();
    if (eski.empty() || eski == yol || eski.rfind(yol + ".", 0) == 0) return;
    y.temizlikte(yol, [&y, eski, yol] {
      // Öğe bu arada gittiyse klavye kullanıcının tıkladığı yere gider.
      tk::sessiz_gec([&] {
        if (!pencere_var(y, eski)) return;
        // Yok edilirken önce çocuklar gider ve Tk odağı onlarla siler: boş odak, klavyenin bu
        // pencereyle gittiği anlamına gelir; sunucu klavyeyi başka bir programa vermişse dokunulmaz.
        const std::string simdi = y.cagir({"focus"}).metin();
        if (!simdi.empty() && simdi != yol && simdi.rfind(yol + ".", 0) != 0) return;
        if (!tk::x_odagi_bizde(y)) return;
        // Tk'nin silinmiş odağı zorlamadan yeniden verilemez; klavye zaten bu uygulamada.
        y.cagir({"focus", "-force", eski});
      });
    });
  });
}

std::string kip_ustu(tk::Yorumlayici& y, const std::string& istenen) {
  std::optional<std::string> ust;
  // Sorulamayan yığın istenen sahibe bırakır.
  tk::sessiz_gec([&] {
    auto yigin = tutma_yigini(y);
    for (auto it = yigin->yollar.rbegin(); it != yigin->yollar.rend(); ++it)
      if (pencere_var(y, *it)) {
        ust = tk::Widget(y, *it).winfo_toplevel().yol();
        return;
      }
    // Kimse tutmuyorsa ekrandaki en üstteki penceremiz (balonlar ve ipuçları sayılmaz). İsteyen
    // pencere henüz ekranda değilse (yeni açılıyor) kutu onundur.
    const auto sira = y.cagir({"wm", "stackorder", "."}).metinler();
    const std::string istenen_ust = pencere_var(y, istenen) ? tk::Widget(y, istenen).winfo_toplevel().yol() : ".";
    if (std::find(sira.begin(), sira.end(), istenen_ust) == sira.end()) {
      ust = pencere_var(y, istenen) ? istenen : std::string(".");
      return;
    }
    for (auto it = sira.rbegin(); it != sira.rend(); ++it) {
      if (y.cagir({"wm", "overrideredirect", *it}).mantiksal()) continue;
      if (y.cagir({"wm", "state", *it}).metin() != "normal") continue;
      // Kendiliğinden açılıp dokunulmamış pencere (hatırlatma) kutunun sahibi olmaz: kutu ekranın
      // bir köşesinde ilgisiz bir pencerenin üstünde açılmasın, onu tutmasın.
      if (dokunulmamis(y, *it)) continue;
      ust = *it;
      return;
    }
  });
  if (ust) return *ust;
  return pencere_var(y, istenen) ? istenen : std::string(".");
}

void tutma_iste(tk::Yorumlayici& y, const std::string& yol) {
  // Kimsenin istemediği pencere hiç tutmaz: arkada kalıp ekranı kilitlemesin.
  if (pencere_turu(y, yol) == PencereTuru::kendiliginden) return;
  auto yigin = tutma_yigini(y);
  auto& v = yigin->yollar;
  const auto it = std::find(v.begin(), v.end(), yol);
  const bool yeni = it == v.end();
  if (!yeni) v.erase(it);
  if (pencere_var(y, yol)) {
    v.push_back(yol);
    if (yeni)
      y.temizlikte(yol, [&y, yol, zayif = std::weak_ptr<TutmaYigini>(yigin)] { tutma_birakildi(y, yol, zayif); });
  }
  tutmayi_al(y, yol);
}

namespace {
// Yöneticiden istenen etkinleştirme bu sürede gelmediyse ve klavye hâlâ programın başka bir
// penceresindeyse (eczacı bu pencereyi istedi, arkadaki diyalogda kaldı) odak doğrudan verilir.
constexpr int kEtkinlestirmeSuresiMs = 400;

void etkinlestir(tk::Yorumlayici& y, const std::string& yol) {
  try {
    tk::Widget w(y, yol);
    if (!w.winfo_exists()) return;
    w.lift();
    auto* m = masaustu();
    const platform::PencereNo no = pencere_no(y, yol);
    if (!m || !no || !m->etkinlestir(no)) return w.focus_force();
    y.after(kEtkinlestirmeSuresiMs, [&y, yol] {
      // Pencere bu arada gittiyse verilecek odak kalmadı.
      tk::sessiz_gec([&] {
        if (!pencere_var(y, yol) || !tk::Widget(y, yol).winfo_ismapped()) return;
        const std::string f = y.cagir({"focus"}).metin();
        // Klavye başka programdaysa ya da zaten bu penceredeyse dokunulmaz.
        if (f.empty() || f == yol || f.rfind(yol + ".", 0) == 0) return;
        if (tk::x_odagi_pencerede(y, yol)) return;
        const std::string son = y.cagir({"focus", "-lastfor", yol}).metin();
        y.cagir({"focus", "-force", son.empty() ? yol : son});
      });
    }, yol);
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Pencere bu arada gittiyse (Tk) ya da masaüstü etkinleştiremediyse (platform) öne alınacak bir
    // şey kalmadı.
  }
}
}  // namespace

namespace {

// Önde tutmanın durumu; yalnızca ana iş parçacığı dokunur.
struct OndeTutma {
  tk::Yorumlayici* y = nullptr;
  std::chrono::milliseconds sure{0};
  std::chrono::steady_clock::time_point bitis{};
  bool eslendi = false;  // süre ilk penceremizin eşlenmesinden sayılır
  std::string tutan;     // bizim aldığımız bütün ekran tutması
};

OndeTutma& onde_tutma() {
  static OndeTutma o;
  return o;
}

bool onde_tutuluyor(tk::Yorumlayici& y) {
  const auto& o = onde_tutma();
  return o.y == &y && std::chrono::steady_clock::now() < o.bitis;
}

// Tk bütün ekranın tutmasını alırken ve bırakırken sunucuyla eşlenene dek gelen kipli bütün odak
// olaylarını atar; yönetici pencereyi tam o arada etkinleştirdiyse klavye sunucuda bizdedir ama Tk
// bunu bilmez ve yazılan tuşları hiçbir öğeye vermez. X'in odağı penceredeyken Tk'nin odağı
// yoksa pencerenin son odaklı öğesine yeniden verilir.
void odagi_esle(tk::Yorumlayici& y, const std::string& yol) {
  // Pencere bu arada gitti: eşlenecek odak kalmadı.
  tk::sessiz_gec([&] {
    if (!pencere_var(y, yol) || !tk::Widget(y, yol).winfo_ismapped()) return;
    // Tk'nin odağı bir yerdeyse (açılır liste, başka penceremiz) Tk bilerek vermiştir: dokunulmaz.
    const std::string f = y.cagir({"focus"}).metin();
    if (!f.empty()) return;
    if (!tk::x_odagi_pencerede(y, yol)) return;
    y.cagir({"focus", "-force", y.cagir({"focus", "-lastfor", yol}).metin()});
  });
}

// En üstteki penceremiz bütün ekranı tutar; kendi (yerel) tutması olan kutu da, başka bir
// penceremizin tutmasına dokunulmaz.
void ekrani_tut(tk::Yorumlayici& y, const std::string& yol) {
  if (dokunulmamis(y, yol)) return;
  auto& o = onde_tutma();
  if (!o.eslendi) {
    o.eslendi = true;
    o.bitis = std::chrono::steady_clock::now() + o.sure;
  }
  std::string simdiki;
  try {
    simdiki = y.cagir({"grab", "current"}).metin();
    if (!simdiki.empty() && simdiki != yol) return;
    if (simdiki.empty() || y.cagir({"grab", "status", yol}).metin() != "global")
      y.cagir({"grab", "set", "-global", yol});
    o.tutan = yol;
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    // Başka program tutuyor (açık bir menü): klavye yalnızca geri alınır. Tk önce kutunun yerel
    // tutmasını bırakmıştır: kutu kipli kalsın.
    // Pencere bu arada gittiyse tutulacak bir şey kalmadı.
    if (simdiki == yol) tk::sessiz_gec([&] { y.cagir({"grab", "set", yol}); });
  }
  odagi_esle(y, yol);
}

void onde_tutmayi_birak(tk::Yorumlayici& y) {
  auto& o = onde_tutma();
  // Pencere bu arada gitti: tutması da gitti.
  tk::sessiz_gec([&] {
    if (!o.tutan.empty() && pencere_var(y, o.tutan) && y.cagir({"grab", "current"}).metin() == o.tutan &&
        y.cagir({"grab", "status", o.tutan}).metin() == "global") {
      // Kendi tutmasını isteyen kutu (tutma yığınının sahibi) yerel tutmasına döner.
      const auto yigin = tutma_yigini(y);
      const bool kendi = !yigin->yollar.empty() && yigin->yollar.back() == o.tutan;
      y.cagir({"grab", kendi ? "set" : "release", o.tutan});
      odagi_esle(y, o.tutan);
    }
  });
  o = OndeTutma{};
}

// 40 ms'de bir: en üstteki penceremiz ekranı tutar, klavye başka programdaysa geri alınır.
void onde_tutma_vurusu(tk::Yorumlayici& y) {
  auto& o = onde_tutma();
  if (o.y != &y) return;
  if (std::chrono::steady_clock::now() >= o.bitis) return onde_tutmayi_birak(y);
  const std::string hedef = kip_ustu(y);
  if (hedef != "." && pencere_var(y, hedef) && tk::Widget(y, hedef).winfo_ismapped()) {
    // Tutma sorulamadı: sonraki vuruş.
    tk::sessiz_gec([&] {
      if (o.tutan != hedef || y.cagir({"grab", "current"}).metin().empty() ||
          y.cagir({"grab", "status", hedef}).metin() != "global")
        ekrani_tut(y, hedef);
      else
        odagi_esle(y, hedef);
    });
    try {
      auto* m = masaustu();
      const platform::PencereNo etkin = m ? m->etkin_pencere() : 0;
      const auto bilgi = etkin ? m->pencere_bilgisi(etkin) : std::nullopt;
      if (bilgi && bilgi->pid != ::getpid()) etkinlestir(y, hedef);
    } catch (const std::exception&) {
      // Masaüstü (platform) sorulamadı: sonraki vuruş.
    }
  }
  y.after(40, [&y] { onde_tutma_vurusu(y); });
}

// Yorumlayıcıyla gider: aynı adreste kurulan sonraki yorumlayıcı eski durumu görmesin.
struct OndeTutmaSilici {
  tk::Yorumlayici* y;
  ~OndeTutmaSilici() {
    if (onde_tutma().y == y) onde_tutma() = OndeTutma{};
  }
};

}  // namespace

void onde_tut(tk::Yorumlayici& y, int sure_ms) {
  auto& o = onde_tutma();
  const bool suruyor = onde_tutuluyor(y);
  if (!suruyor) {
    y.tut(".", "onde_tutma", std::make_shared<OndeTutmaSilici>(&y));
    o = OndeTutma{};
  }
  o.y = &y;
  o.sure = std::chrono::milliseconds(sure_ms);
  o.eslendi = false;
  o.bitis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  if (!suruyor) y.after(40, [&y] { onde_tutma_vurusu(y); });
}

void kullaniciya_getir(Pencere& p) {
  try {
    if (!p.var_mi()) return;
    if (dokunulmamis(p.y(), p.yol())) return;
    if (p.kart_mi()) {
      p.lift();
      p.focus_force();
      return;
    }
    auto& y = p.y();
    const std::string yol = tk::Widget(y, p.yol()).winfo_toplevel().yol();
    if (tk::Widget(y, yol).winfo_ismapped()) return etkinlestir(y, yol);
    // Yönetici pencereyi eşleyip yönetmeye başlamadan gelen etkinleştirme isteği boşa gider.
    auto bag = std::make_shared<tk::BagId>();
    *bag = y.bagla(yol, "<Map>", [&y, yol, zayif = std::weak_ptr<tk::BagId>(bag)](const tk::Olay& o) {
      if (o.W != yol) return tk::Sonuc::Devam;
      if (auto b = zayif.lock()) {
        const tk::BagId kopya = *b;
        y.bag_sok(kopya);
      }
      etkinlestir(y, yol);
      return tk::Sonuc::Devam;
    }, true);
    y.tut(yol, "etkinlestirme_bagi", bag);
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Pencere bu arada gittiyse öne alınacak bir şey kalmadı; masaüstünün (platform) hatası da
    // etkinleştirmeyi bırakır.
  }
}

namespace {

// Pencere ust'ün üst penceresine bağlanır (yönetici onu sahibinin altına koymaz); sahip gizli ya da
// simge durumundaysa bağlanmaz: bağlı pencere onunla birlikte gizlenirdi.
void sahibine_bagla(tk::Yorumlayici& y, const std::string& yol, const std::string& ust) {
  tk::sessiz_gec([&] {
    const std::string sahip = ust_pencere(y, ust);
    if (sahip.empty() || sahip == yol || !y.cagir({"winfo", "viewable", sahip}).mantiksal()) return;
    if (y.cagir({"wm", "state", sahip}).metin() != "normal") return;
    // Çerçevesiz sahip (balon, açılır kutu) yönetilmez: ana pencereye bağlanır.
    const std::string hedef = y.cagir({"wm", "overrideredirect", sahip}).mantiksal() ? std::string(".") : sahip;
    if (hedef != sahip && !y.cagir({"winfo", "viewable", hedef}).mantiksal()) return;
    y.cagir({"wm", "transient", yol, hedef});
  });
}

// Dokunulmamış pencere, eczacının o an kullandığı penceremizin (klavyenin ya da tutmanın olduğu,
// ana pencere değil) hemen altına konur: açık soruyu ya da diyaloğu örtmez. Ana pencerenin üstünde
// kalır (ona bağlıdır).
void kullanilanin_altina(tk::Yorumlayici& y, const std::string& yol) {
  std::string kullanilan;
  for (const std::string& aday : {y.cagir({"grab", "current"}).metin(), y.cagir({"focus"}).metin()}) {
    const std::string u = ust_pencere(y, aday);
    if (!u.empty() && u != "." && u != yol && !dokunulmamis(y, u) && y.cagir({"winfo", "viewable", u}).mantiksal()) {
      kullanilan = u;
      break;
    }
  }
  if (kullanilan.empty()) return;
  y.cagir({"lower", yol, kullanilan});
}

// Kendiliğinden açılan pencereye eczacı tıkladı: artık klavyeyi alabilir, Escape onu kapatır.
void kendiliginden_tiklandi(tk::Yorumlayici& y, const std::string& yol) {
  const auto t = turler(y);
  const auto it = t->kendiliginden.find(yol);
  if (it == t->kendiliginden.end() || it->second) return;
  it->second = true;
  tk::sessiz_gec([&] {
    tk::girdi_ipucu(y, yol, true);
    const std::string f = y.cagir({"focus"}).metin();
    if (f.empty() || ust_pencere(y, f) != yol) y.cagir({"focus", "-force", yol});
  });
}

}  // namespace

std::shared_ptr<IkincilPencere> ikincil_pencere(const tk::Widget& ust, PencereTuru tur, const tk::Secenekler& kw) {
  auto& y = ust.y();
  std::shared_ptr<IkincilPencere> p(new IkincilPencere());
  p->tur_ = tur;
  p->sahip_ = ust_pencere(y, ust.yol());
  p->w_ = tk::Widget::olustur(y, "toplevel", ust, kw);
  const std::string yol = p->w_.yol();
  y.tut(yol, "ikincil_pencere", p);
  const bool kendiliginden = tur == PencereTuru::kendiliginden;
  std::weak_ptr<IkincilPencere> zayif = p;
  // İstenen pencere kurucusu bitince (ilk zamanlayıcı turunda) yerine konur ve klavyeyi alır.
  if (!kendiliginden)
    tk::Widget(y, yol).after(0, [zayif] {
      if (auto s = zayif.lock()) s->kurulunca();
    });
  if (kendiliginden) {
    auto t = turler(y);
    t->kendiliginden[yol] = false;
    y.temizlikte(yol, [zayif = std::weak_ptr<Turler>(t), yol] {
      if (auto t = zayif.lock()) t->kendiliginden.erase(yol);
    });
    // Basış pencerenin her öğesinde (üst pencere her öğenin bağ etiketlerinde) düğmenin işinden önce.
    y.bagla(yol, "<ButtonPress>", [&y, yol](const tk::Olay&) {
      kendiliginden_tiklandi(y, yol);
      return tk::Sonuc::Devam;
    }, true);
  }
  // Kapanınca klavye açıldığı sıradaki öğeye döner: yönetici yoksa (ya da odağı başka bir pencereye
  // verirse) altındaki sayfanın tuşları ölürdü.
  odagi_geri_ver(p->w_);
  // Escape (ve kapatma kutusu) penceredeki her öğede pencereyi kapatır; kurucu kendi kapanmasını
  // vermediyse yazılmış işi atmadan önce kartınkiyle aynı soruyu sorar (varsayılan "Hayır"). Soru
  // kartların da sorduğu uygulamanın kutularıyladır: ayrı pencere uygulamayı başka yoldan bilmez.
  struct Kapanis {
    std::optional<std::string> ilk;
    bool soruyor = false;
  };
  auto kapanis = std::make_shared<Kapanis>();
  ilk_tustan_once(y, yol, [&y, yol, kapanis] {
    tk::sessiz_gec([&] {
      if (pencere_var(y, yol)) kapanis->ilk = yazilanlar(y, yol);
    });
  });
  auto kapat = [&y, yol, kapanis] {
    if (!pencere_var(y, yol) || kapanis->soruyor) return;
    Uygulama* uyg = ANA_PENCERE();
    if (kapanis->ilk && uyg && uyg->iletiler() && yazilanlar(y, yol) != *kapanis->ilk) {
      kapanis->soruyor = true;
      const std::string baslik = tk::Widget(y, yol).wm_title();
      const std::string cevap = uyg->iletiler()->goster({baslik.empty() ? std::string("Kaydedilmedi") : baslik,
                                                         std::string(YAZILANLAR_SORUSU), "question", "yesno", yol, "no"});
      kapanis->soruyor = false;
      if (cevap != "yes" || !pencere_var(y, yol)) return;
    }
    tk::Widget(y, yol).destroy();
  };
  y.bagla(
      yol, "<Escape>",
      [kapat](const tk::Olay&) {
        kapat();
        return tk::Sonuc::Devam;
      },
      false);
  y.cagir({"wm", "protocol", yol, "WM_DELETE_WINDOW", y.komut_kaydet(kapat, yol)});
  // Kurucu klavyeyi pencerenin bir öğesine vermediyse ilk yazı alanı alır (kartta olduğu gibi):
  // pencere açılınca yazılan ad ya da okutulan kod alana düşer.
  // Pencerenin kendisi klavyeyi aldığında da (yönetici etkinleştirdi, focus -force) alana geçer.
  auto alana_ver = [&y, yol] { ilk_alana_ver(y, yol); };
  // Kendiliğinden açılan pencere Tk'nin odağını almaz: eczacının yazdığı alan yazmaya devam eder.
  if (!kendiliginden) tk::Widget(y, yol).after(0, alana_ver);
  // Tk odak olayını dağıtırken verilen odak, olay bitince onunkiyle ezilir: olaydan sonra verilir.
  y.bagla(yol, "<FocusIn>", [&y, yol, alana_ver](const tk::Olay& o) {
    if (o.W == yol) tk::sessiz_gec([&] { tk::Widget(y, yol).after_idle(alana_ver); });
    return tk::Sonuc::Devam;
  });
  // Okuyucu pencereye de kod yollar: yazı almayan öğeye okutulan kod reddedilir, Enter düğmeye basar.
  const int isleyici = tus_isleyici_ekle(y, [zayif](const tk::Yorumlayici::TusOlayi& t) -> std::optional<bool> {
    auto s = zayif.lock();
    return s ? s->tus_geldi(t) : std::nullopt;
  });
  y.temizlikte(yol, [&y, isleyici] { tus_isleyici_cikar(y, isleyici); });
  // Tk başlığı ilk eşlenişte yeniden yazar: UTF-8 başlık ondan sonra.
  y.bagla(yol, "<Map>", [&y, yol, zayif](const tk::Olay& o) {
    if (o.W == yol)
      if (auto s = zayif.lock()) {
        koyu_baslik_no(s->no_);
        // Başlık bir görünüş işi: yazılamazsa Tk'nin yazdığı kalır.
        gorunus_isi([&] { baslik_yaz(y, yol, tk::Widget(y, yol).wm_title()); });
        // Tk ilk eşlenişte kendi ipuçlarını (girdi açık) yeniden yazar: dokunulmamış pencerede geri alınır.
        // Yönetici yeni pencereyi en üste koyar: eczacının içinde olduğu pencere (kutu, diyalog) öne.
        if (dokunulmamis(y, yol)) tk::sessiz_gec([&] {
          tk::girdi_ipucu(y, yol, false);
          kullanilanin_altina(y, yol);
        });
        // Önde tutulurken eşlendiği an tutar: vuruşu beklerken gelen tık başka programa gitmesin.
        else if (onde_tutuluyor(y)) ekrani_tut(y, yol);
        // İstenen pencerenin çerçevesi yönetici yerleştirdikten sonra alana kenetlenir.
        if (s->tur_ == PencereTuru::istenen)
          tk::sessiz_gec([&] { tk::Widget(y, yol).after(0, [&y, yol] { esleninde_alana(y, yol); }); });
      }
    return tk::Sonuc::Devam;
  });
  try {
    tk::Widget(y, yol).wm_withdraw();
    y.bosta_isleri();
    p->no_ = pencere_no(y, yol);
    p->tl_gizli_ = tl_gizle(y, p->no_, true);
    koyu_baslik_no(p->no_);
    // Yönetici pencereyi eşlerken okur: kendiliğinden açılan pencere odak istemez.
    if (kendiliginden) tk::girdi_ipucu(y, yol, false);
  } catch (const std::exception&) {
    p->tl_gizli_ = false;
  }
  // Kendiliğinden açılan ana pencereye bağlanır: ana pencereye tık onu altına gömmez, arkada kalıp
  // görünmeden beklemez. İstenen pencere sahibine: yönetici onu sahibinin altına koymaz. İkisi de
  // hemen eşlenir: kurucular ve onların açtığı pencereler onu ekranda bulur.
  sahibine_bagla(y, yol, kendiliginden ? std::string(".") : p->sahip_);
  tk::Widget(y, yol).yasiyorsa([&] { tk::Widget(y, yol).wm_deiconify(); });
  if (p->tl_gizli_) {
    y.after(0, [zayif] {
      if (auto s = zayif.lock()) tl_goster(s);
    });
    // Güvenlik açılışı: ne olursa olsun 2 sn sonra perde kalkar.
    const platform::PencereNo no = p->no_;
    tk::Widget(y, yol).after(2000, [&y, no] { tl_gizle(y, no, false); });
  }
  return p;
}

void tl_goster(const std::shared_ptr<IkincilPencere>& win) {
  if (!win || !win->tl_gizli_) return;
  win->tl_gizli_ = false;
  auto& y = win->y();
  const std::string yol = win->yol();
  if (!tk::Widget(y, yol).yasiyorsa([&] { y.bosta_isleri(); })) return;
  const platform::PencereNo no = win->no_;
  auto ac = [&y, yol, no] {
    tk::Widget(y, yol).yasiyorsa([&] {
      y.bosta_isleri();
      tl_gizle(y, no, false);
    });
  };
  try {
    y.after(40, ac);
  } catch (const std::exception&) {
    ac();
  }
}

IkincilPencere::IkincilPencere() : ret_yazisi_(PENCERE_ACIKKEN_OKUTMA) {}
IkincilPencere::~IkincilPencere() = default;

bool IkincilPencere::ret_satiri_gorunur() const { return ret_ && ret_->gorunur(); }

std::optional<bool> IkincilPencere::tus_geldi(const tk::Yorumlayici::TusOlayi& t) {
  auto& y = w_.y();
  const std::string yol = w_.yol();
  const std::string odak = y.cagir({"focus"}).metin();
  if (odak.empty() || !pencere_var(y, odak) || y.cagir({"winfo", "toplevel", odak}).metin() != yol) return std::nullopt;
  if (!t.basildi) return false;
  if (!ret_) {
    std::weak_ptr<IkincilPencere> zayif = weak_from_this();
    ret_ = std::make_unique<OkutmaReddi>(w_, ret_yazisi_, [zayif] {
      if (auto s = zayif.lock()) s->ret_icin_buyu();
    });
  }
  if (tus_alir(y, odak)) {
    ret_->bitir();
    if (yazi_alani_mi(y, odak))
      if (const auto r = alana_okutma(y, t, odak); r.at) {
        if (!r.ret.empty()) ret_->goster(r.ret);
        return true;
      }
    return false;
  }
  if ((t.keysym == "Return" || t.keysym == "KP_Enter") && !ret_->suruyor()) {
    if (enter_bagli(y, odak)) return false;
    const std::string sinif = y.cagir({"winfo", "class", odak}).metin();
    std::string dugme;
    if ((sinif == "Button" || sinif == "TButton") && odak != yol)
      dugme = odak;
    else if (tur_ == PencereTuru::istenen && !varsayilan_.empty())
      dugme = varsayilan_dugme(y, yol, varsayilan_);
    if (dugme.empty()) return false;
    // Düğmenin işi (pencereyi kapatır, kutu açar) tuş süzgecinin içinde değil, olaydan sonra çalışır.
    y.after_idle([&y, dugme] { tk::sessiz_gec([&] { if (pencere_var(y, dugme)) y.cagir({dugme, "invoke"}); }); });
    return true;
  }
  return ret_->tus(t);
}

std::string IkincilPencere::title(std::optional<std::string> metin) {
  if (metin) baslik_ver(y(), yol(), *metin);
  return tk::Widget(y(), yol()).wm_title();
}

void IkincilPencere::protocol(std::string_view ad, tk::Geri fn) {
  if (!fn) return;
  const std::string komut = y().komut_kaydet(std::move(fn), yol());
  y().cagir({"wm", "protocol", yol(), tk::Obj(ad), komut});
}

std::string IkincilPencere::state() { return tk::Widget(y(), yol()).wm_state(); }
void IkincilPencere::withdraw() { tk::Widget(y(), yol()).wm_withdraw(); }
void IkincilPencere::deiconify() { tk::Widget(y(), yol()).wm_deiconify(); }

void IkincilPencere::kurulunca() {
  auto& y = w_.y();
  const std::string yol = w_.yol();
  if (yerlesti_ || !pencere_var(y, yol)) return;
  bool gorunur = false;
  // Yerleşemeyen pencere yöneticinin koyduğu yerde kalır.
  tk::sessiz_gec([&] {
    // Kurucunun bekleyen yerleşimi (ve boyu içeriğe uyduran boşta işi, verdiği boyu büyütebilir) önce:
    // boy içerikle okunur.
    y.bosta_isleri();
    yerlesti_ = true;
    if (!pencere_var(y, yol) || y.cagir({"wm", "overrideredirect", yol}).mantiksal()) return;
    // Kurucunun gizlediği pencereyi (duyuru, açılır kutu) kendisi gösterir.
    if (y.cagir({"wm", "state", yol}).metin() != "normal") return;
    // Sahibi açılırken görünmüyorduysa (soru kutusu açık pencereye kendisi bağlanır) şimdi bağlanır.
    if (y.cagir({"wm", "transient", yol}).metin().empty()) sahibine_bagla(y, yol, sahip_);
    kurulunca_yerlestir(y, yol, sahip_, kurucu_boyu_, kurucu_konumu_);
    gorunur = true;
  });
  yerlesti_ = true;
  if (!gorunur) return;
  // İstenen pencere klavyeyi alır (yöneticinin yeni pencereye odak verip vermemesine bırakılmaz).
  // Klavye bu arada başka bir programa geçtiyse (eczacı Medula'ya tıkladı) geri alınmaz; kurucunun
  // açtığı başka bir pencere (soru, uyarı) klavyeyi ya da tutmayı aldıysa ona dokunulmaz.
  bool al = false;
  tk::sessiz_gec([&] {
    const std::string tutan = y.cagir({"grab", "current"}).metin();
    if (!tutan.empty() && ust_pencere(y, tutan) != yol) return;
    const std::string f = y.cagir({"focus"}).metin();
    if (f.empty() || !tk::x_odagi_bizde(y)) return;
    const std::string fu = ust_pencere(y, f);
    al = fu == yol || fu == sahip_ || fu == ".";
  });
  if (al) kullaniciya_getir(*this);
}
void IkincilPencere::lift() { tk::Widget(y(), yol()).lift(); }
void IkincilPencere::focus_force() {
  // Kimsenin istemediği pencere eczacı içine tıklamadan klavyeyi almaz.
  if (dokunulmamis(y(), yol())) return;
  tk::Widget(y(), yol()).focus_force();
}
void IkincilPencere::grab_set() { tutma_iste(y(), yol()); }

tk::BagId IkincilPencere::bind(const std::string& dizi, tk::OlayGeri fn, bool ekle) {
  return y().bagla(yol(), dizi, std::move(fn), ekle);
}

void IkincilPencere::destroy() {
  if (var_mi()) tk::Widget(y(), yol()).destroy();
}

std::string IkincilPencere::wm(std::string_view alt, const std::vector<tk::Obj>& argumanlar) {
  std::vector<tk::Obj> v{tk::Obj("wm"), tk::Obj(alt), tk::Obj(yol())};
  v.insert(v.end(), argumanlar.begin(), argumanlar.end());
  // Kimsenin istemediği pencere en üstte durmaz: açık diyaloğu ve soruyu örterdi.
  if (tur_ == PencereTuru::kendiliginden && alt == "attributes")
    for (std::size_t i = 0; i + 1 < argumanlar.size(); ++i)
      if (argumanlar[i].metin() == "-topmost") {
        v.erase(v.begin() + 3 + static_cast<std::ptrdiff_t>(i), v.begin() + 5 + static_cast<std::ptrdiff_t>(i));
        if (v.size() == 3) return {};
        break;
      }
  return y().cagir(v).metin();
}

}  // namespace morvadelin::ui
