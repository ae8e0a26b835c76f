#include "ui/okutma_reddi.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/metin.h"
#include "ui/kart.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici_nesnesi.h"
#include "ui/tema.h"

namespace morvadelin::ui {

using tk::Obj;

OkutmaReddi::OkutmaReddi(tk::Widget kap, std::string metin, std::function<void()> buyut)
    : kap_(std::move(kap)), metin_(std::move(metin)), buyut_(std::move(buyut)), yasiyor_(kap_.y().yasiyor()) {}

OkutmaReddi::~OkutmaReddi() {
  // Zamanlayıcı kabındır; kap ya da yorumlayıcı gittiyse onunla gitti.
  if (zaman_.bos() || !yasiyor_ || !*yasiyor_) return;
  try {
    if (kap_.var_mi()) kap_.y().after_iptal(zaman_);
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Yıkıcı fırlatmaz: kap yok edilirken zamanlayıcısı da gitti, iptal edilecek bir şey kalmadı.
  }
}

bool OkutmaReddi::tus(const tk::Yorumlayici::TusOlayi& t) {
  if (!t.basildi) return false;
  if (t.keysym == "Return" || t.keysym == "KP_Enter") return std::exchange(okutma_, false);
  if (t.keysym == "space") return okutma_;
  if (t.yazi) {
    okutma_ = true;
    goster();
    return true;
  }
  static const std::vector<std::string_view> degistiriciler = {
      "Shift_L", "Shift_R", "Caps_Lock", "Num_Lock", "ISO_Level3_Shift", "Mode_switch"};
  if (std::find(degistiriciler.begin(), degistiriciler.end(), t.keysym) == degistiriciler.end()) okutma_ = false;
  return false;
}

bool OkutmaReddi::gorunur() const {
  if (yonetici_.empty() || !satir_.gecerli()) return false;
  bool var = false;
  satir_.yasiyorsa([&] { var = !satir_.y().cagir({"winfo", "manager", satir_.yol()}).metin().empty(); });
  return var;
}

void OkutmaReddi::goster(std::string_view metin) {
  goster();
  satir_.yasiyorsa([&] { satir_.ayarla("-text", Obj(std::string(metin))); });
}

void OkutmaReddi::goster() {
  auto& y = kap_.y();
  if (!kap_.var_mi()) return;
  if (!satir_.gecerli() || !satir_.winfo_exists()) {
    satir_ = tk::Widget::olustur(y, "label", kap_,
                                 {{"-text", Obj(metin_)},
                                  {"-bg", Obj(T::UYARI)},
                                  {"-fg", Obj("#1A1200")},
                                  {"-font", T::f(9, true).tcl(y)},
                                  {"-padx", 10},
                                  {"-pady", 4}});
    yonetici_.clear();
  }
  if (yonetici_.empty()) {
    // Satır kabın kendi düzenine en alt satır olarak girer: sorunun ya da düğmelerin üstüne binmez.
    // Paketlenmiş kapta en önce paketlenir (boy yetmese de satır görünür, kalanı büyüme kapatır).
    const auto paket = y.cagir({"pack", "slaves", kap_.yol()}).metinler();
    const auto izgara = y.cagir({"grid", "slaves", kap_.yol()}).metinler();
    const auto yer = y.cagir({"place", "slaves", kap_.yol()}).metinler();
    if (!paket.empty() || (izgara.empty() && yer.empty())) {
      tk::Secenekler s = {{"-side", Obj("bottom")}, {"-fill", Obj("x")}};
      if (!paket.empty()) s.push_back({"-before", Obj(paket.front())});
      satir_.pack(s);
      yonetici_ = "pack";
    } else if (!izgara.empty()) {
      const auto boyut = y.cagir({"grid", "size", kap_.yol()}).ogeler();
      const long long sutun = boyut.size() == 2 ? std::max<long long>(1, boyut[0].tamsayi()) : 1;
      const long long satir = boyut.size() == 2 ? boyut[1].tamsayi() : 0;
      satir_.grid({{"-row", Obj(satir)}, {"-column", Obj(0)}, {"-columnspan", Obj(sutun)}, {"-sticky", Obj("ew")}});
      yonetici_ = "grid";
    } else {
      // Yalnız place ile dizilmiş kap kendi boyunu bilmez: satır alt kenarın üstünde durur.
      satir_.place({{"-relx", Obj(0.5)}, {"-rely", Obj(1.0)}, {"-y", Obj(-6)}, {"-anchor", Obj("s")}});
      yonetici_ = "place";
    }
    satir_.lift();
    if (buyut_) buyut_();
  }
  satir_.ayarla("-text", Obj(metin_));
  y.after_iptal(zaman_);
  zaman_ = kap_.after(4000, [this] { gizle(); });
}

void OkutmaReddi::gizle() {
  zaman_ = {};
  if (!satir_.gecerli()) return;
  const std::string yonetici = std::exchange(yonetici_, std::string());
  satir_.yasiyorsa([&] {
    if (yonetici == "pack") satir_.pack_forget();
    else if (yonetici == "grid") satir_.grid_remove();
    else satir_.place_forget();
  });
}

namespace {

// Tk'nin tek tuş ve tek fare süzgeci birkaç işleyiciye paylaştırılır; en son eklenen önce sorulur.
template <class Olay>
struct Isleyiciler {
  std::vector<std::pair<int, std::function<std::optional<bool>(const Olay&)>>> liste;
  int sayac = 0;

  bool sor(const Olay& o) const {
    // İşleyici kendini (ya da başkasını) çıkarabilir: kopya üzerinde gezilir.
    const auto kopya = liste;
    for (auto it = kopya.rbegin(); it != kopya.rend(); ++it)
      if (auto r = it->second(o)) return *r;
    return false;
  }
};
using TusIsleyicileri = Isleyiciler<tk::Yorumlayici::TusOlayi>;
using FareIsleyicileri = Isleyiciler<tk::Yorumlayici::FareOlayi>;

// Yorumlayıcının işleyici listesi; ilk istenişte süzgece bağlanır.
template <class T, class Bagla>
std::shared_ptr<T> isleyiciler(tk::Yorumlayici& y, const char* anahtar, Bagla suzgece_bagla) {
  auto [s, yeni] = tk::yorumlayici_nesnesi<T>(y, anahtar);
  if (yeni)
    suzgece_bagla([zayif = std::weak_ptr<T>(s)](const auto& o) {
      auto is = zayif.lock();
      return is && is->sor(o);
    });
  return s;
}

template <class T, class Fn>
int isleyici_ekle(const std::shared_ptr<T>& is, Fn fn) {
  const int kimlik = ++is->sayac;
  is->liste.emplace_back(kimlik, std::move(fn));
  return kimlik;
}

template <class T>
void isleyici_cikar(tk::Yorumlayici& y, int kimlik) {
  if (auto is = tk::yorumlayici_nesnesi_varsa<T>(y))
    std::erase_if(is->liste, [kimlik](const auto& p) { return p.first == kimlik; });
}

bool yerlesik(tk::Yorumlayici& y, const std::string& kok, std::string yol) {
  while (yol != kok && yol.size() > kok.size()) {
    if (y.cagir({"winfo", "manager", yol}).metin().empty()) return false;
    yol = yol.substr(0, yol.rfind('.'));
  }
  return true;
}

// Kökün öğeleri kuruluş sırasıyla (önce derinlik); içindeki ayrı pencerelere inilmez.
void gez(tk::Yorumlayici& y, const std::string& yol, const std::function<bool(const std::string&)>& bak) {
  for (const auto& c : y.cagir({"winfo", "children", yol}).metinler()) {
    if (y.cagir({"winfo", "toplevel", c}).metin() == c) continue;
    if (bak(c)) return;
    bool bitti = false;
    gez(y, c, [&](const std::string& a) { return bitti = bak(a); });
    if (bitti) return;
  }
}

bool odak_alir(tk::Yorumlayici& y, const std::string& yol) {
  try {
    return y.cagir({yol, "cget", "-takefocus"}).metin() != "0";
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return true;
  }
}

// Öğenin kendi, sınıfının ve penceresinin bağlarından biri bu dizilerden birini tutuyor mu.
bool bagli(tk::Yorumlayici& y, const std::string& yol, const std::vector<std::string_view>& diziler) {
  bool var = false;
  // Bu arada yok olan öğe tuş almaz.
  tk::sessiz_gec([&] {
    const std::string sinif = y.cagir({"winfo", "class", yol}).metin();
    const std::string pencere = y.cagir({"winfo", "toplevel", yol}).metin();
    for (const std::string& etiket : {yol, sinif, pencere})
      for (const auto& d : y.cagir({"bind", etiket}).metinler())
        if (std::find(diziler.begin(), diziler.end(), d) != diziler.end()) {
          var = true;
          return;
        }
  });
  return var;
}

}  // namespace

namespace {

// Odaktaki alana gelen son harf dizisi: ilk harfinden önceki hâli alan geri alınırken kullanılır.
struct AlanOkutmasi {
  std::unordered_set<std::string> kapali, kod, sayi;
  std::string alan;
  int harf = 0;
  unsigned long son = 0;
  bool korunur = false;
  bool sayi_mi = false;
  std::string onceki;
  std::string imlec;
};

std::shared_ptr<AlanOkutmasi> alan_okutmasi(tk::Yorumlayici& y) {
  return tk::yorumlayici_nesnesi<AlanOkutmasi>(y, "alan_okutmasi").first;
}

void isaretle(const tk::Widget& w, std::unordered_set<std::string> AlanOkutmasi::*kume) {
  auto& y = w.y();
  auto iz = alan_okutmasi(y);
  ((*iz).*kume).insert(w.yol());
  std::weak_ptr<AlanOkutmasi> zayif = iz;
  y.temizlikte(w.yol(), [zayif, kume, yol = w.yol()] {
    if (auto s = zayif.lock()) ((*s).*kume).erase(yol);
  });
}

bool kapali_kokte(const AlanOkutmasi& iz, std::string yol) {
  while (!yol.empty() && yol != ".") {
    if (iz.kapali.count(yol)) return true;
    const auto n = yol.rfind('.');
    if (n == std::string::npos || n == 0) break;
    yol.resize(n);
  }
  return false;
}

bool metin_kutusu(tk::Yorumlayici& y, const std::string& alan) {
  bool var = false;
  tk::sessiz_gec([&] { var = y.cagir({"winfo", "class", alan}).metin() == "Text"; });
  return var;
}

std::string alan_degeri(tk::Yorumlayici& y, const std::string& alan) {
  std::string v;
  tk::sessiz_gec([&] {
    v = metin_kutusu(y, alan) ? y.cagir({alan, "get", "1.0", "end-1c"}).metin() : y.cagir({alan, "get"}).metin();
  });
  return v;
}

// Alan okutmadan önceki metnine ve imlecine döner; doğrulama geri alışı engellemesin diye kapatılır.
void geri_al(tk::Yorumlayici& y, const std::string& alan, const std::string& metin, const std::string& imlec) {
  if (metin_kutusu(y, alan)) {
    // Notun kutusu: okutmanın harfleri ve Enter'in satırı gider, imleç yerine döner.
    tk::sessiz_gec([&] {
      y.cagir({alan, "delete", "1.0", "end"});
      y.cagir({alan, "insert", "1.0", Obj(metin)});
      if (!imlec.empty()) y.cagir({alan, "mark", "set", "insert", Obj(imlec)});
      y.cagir({alan, "tag", "remove", "sel", "1.0", "end"});
      y.cagir({alan, "see", "insert"});
    });
    return;
  }
  tk::sessiz_gec([&] {
    const std::string dogrulama = y.cagir({alan, "cget", "-validate"}).metin();
    y.cagir({alan, "configure", "-validate", "none"});
    y.cagir({alan, "delete", 0, "end"});
    y.cagir({alan, "insert", 0, Obj(metin)});
    if (!imlec.empty()) y.cagir({alan, "icursor", Obj(imlec)});
    y.cagir({alan, "selection", "clear"});
    y.cagir({alan, "configure", "-validate", Obj(dogrulama)});
  });
}

}  // namespace

void okutmaya_kapat(const tk::Widget& kok) { isaretle(kok, &AlanOkutmasi::kapali); }
void kod_alani(const tk::Widget& alan) { isaretle(alan, &AlanOkutmasi::kod); }
void sayi_alani(const tk::Widget& alan) { isaretle(alan, &AlanOkutmasi::sayi); }

AlanOkutmasiSonucu alana_okutma(tk::Yorumlayici& y, const tk::Yorumlayici::TusOlayi& t, const std::string& alan) {
  if (!t.basildi) return {};
  auto iz = tk::yorumlayici_nesnesi_varsa<AlanOkutmasi>(y);
  if (!iz || iz->kapali.empty()) return {};
  if (alan != iz->alan) {
    iz->alan = alan;
    iz->harf = 0;
  }
  if (t.yazi) {
    if (iz->harf == 0 || t.zaman - iz->son > OKUTMA_TUS_ARALIGI_MS) {
      // Yeni bir dizi: alanın şimdiki hâli (harf alana henüz varmadı).
      iz->sayi_mi = iz->sayi.count(alan) > 0;
      iz->onceki = alan_degeri(y, alan);
      iz->korunur = !iz->kod.count(alan) && kapali_kokte(*iz, alan) &&
                    (iz->sayi_mi || !core::kirp(iz->onceki).empty());
      iz->imlec.clear();
      if (iz->korunur) tk::sessiz_gec([&] { iz->imlec = y.cagir({alan, "index", "insert"}).metin(); });
      iz->harf = 0;
    }
    ++iz->harf;
    iz->son = t.zaman;
    // Elle iki rakam art arda hızlı basılabilir; üçüncüsü okuyucudur.
    return {iz->korunur && iz->sayi_mi && iz->harf > 2, {}};
  }
  if (t.keysym == "Return" || t.keysym == "KP_Enter") {
    const bool okutma = iz->korunur && iz->harf >= OKUTMA_EN_AZ_HARF && t.zaman - iz->son <= OKUTMA_TUS_ARALIGI_MS;
    iz->harf = 0;
    if (!okutma) return {};
    geri_al(y, alan, iz->onceki, iz->imlec);
    return {true, iz->sayi_mi ? SAYIYA_OKUTMA : DOLU_ALANA_OKUTMA};
  }
  static const std::vector<std::string_view> degistiriciler = {
      "Shift_L", "Shift_R", "Caps_Lock", "Num_Lock", "ISO_Level3_Shift", "Mode_switch"};
  if (std::find(degistiriciler.begin(), degistiriciler.end(), t.keysym) == degistiriciler.end()) iz->harf = 0;
  return {};
}

int tus_isleyici_ekle(tk::Yorumlayici& y, TusIsleyici fn) {
  return isleyici_ekle(isleyiciler<TusIsleyicileri>(y, "tus_isleyicileri", [&y](auto f) { y.tus_suzgeci(std::move(f)); }),
                       std::move(fn));
}

void tus_isleyici_cikar(tk::Yorumlayici& y, int kimlik) { isleyici_cikar<TusIsleyicileri>(y, kimlik); }

int fare_isleyici_ekle(tk::Yorumlayici& y, FareIsleyici fn) {
  return isleyici_ekle(
      isleyiciler<FareIsleyicileri>(y, "fare_isleyicileri", [&y](auto f) { y.fare_suzgeci(std::move(f)); }),
      std::move(fn));
}

void fare_isleyici_cikar(tk::Yorumlayici& y, int kimlik) { isleyici_cikar<FareIsleyicileri>(y, kimlik); }

void ilk_tustan_once(tk::Yorumlayici& y, const std::string& kok, std::function<void()> fn) {
  struct Is {
    std::function<void()> fn;
    int isleyici = 0;
  };
  auto is = std::make_shared<Is>();
  is->fn = std::move(fn);
  auto calistir = [&y, zayif = std::weak_ptr<Is>(is)] {
    auto s = zayif.lock();
    if (!s || !s->fn) return;
    tus_isleyici_cikar(y, std::exchange(s->isleyici, 0));
    const auto f = std::exchange(s->fn, nullptr);
    f();
  };
  is->isleyici = tus_isleyici_ekle(y, [&y, kok, calistir](const tk::Yorumlayici::TusOlayi& t) -> std::optional<bool> {
    if (!t.basildi) return std::nullopt;
    const std::string odak = y.cagir({"focus"}).metin();
    if (odak == kok || odak.rfind(kok + ".", 0) == 0) calistir();
    return std::nullopt;
  });
  // Durum kökle yaşar: kök kurucu dönmeden yok edilirse işleyici de gider.
  y.temizlikte(kok, [&y, is] {
    tus_isleyici_cikar(y, std::exchange(is->isleyici, 0));
    is->fn = nullptr;
  });
  tk::Widget(y, kok).after(0, calistir);
}

std::string ilk_yazi_alani(tk::Yorumlayici& y, const std::string& kok) {
  std::string bulunan;
  gez(y, kok, [&](const std::string& c) {
    if (yazi_alani_mi(y, c) && odak_alir(y, c) && yerlesik(y, kok, c)) bulunan = c;
    return !bulunan.empty();
  });
  return bulunan;
}

std::string varsayilan_dugme(tk::Yorumlayici& y, const std::string& kok, const std::string& tercih) {
  auto basilir = [&](const std::string& b) {
    bool olur = false;
    // Düğme arada yok edildiyse basılabilecek düğme sayılmaz.
    tk::sessiz_gec([&] {
      const std::string sinif = y.cagir({"winfo", "class", b}).metin();
      if (sinif == "Button") olur = y.cagir({b, "cget", "-state"}).metin() != "disabled" && yerlesik(y, kok, b);
      if (sinif == "TButton") olur = !y.cagir({b, "instate", "disabled"}).mantiksal() && yerlesik(y, kok, b);
    });
    return olur;
  };
  if (!tercih.empty() && tk::Widget(y, tercih).winfo_exists() && basilir(tercih)) return tercih;
  static const std::vector<std::string> vazgecenler = {yalin("İptal"), yalin("Vazgeç"), yalin("Hayır"),
                                                       yalin("Kapat")};
  std::string bulunan;
  gez(y, kok, [&](const std::string& c) {
    if (!basilir(c)) return false;
    const std::string ad = yalin(y.cagir({c, "cget", "-text"}).metin());
    if (ad.empty()) return false;
    for (const auto& v : vazgecenler)
      if (ad.rfind(v, 0) == 0) return false;
    bulunan = c;
    return true;
  });
  return bulunan;
}

bool tus_alir(tk::Yorumlayici& y, const std::string& yol) {
  return yazi_alani_mi(y, yol) || bagli(y, yol, {"<Key>", "<KeyPress>"});
}

bool enter_bagli(tk::Yorumlayici& y, const std::string& yol) {
  return bagli(y, yol, {"<Key-Return>", "<Return>", "<KeyPress-Return>", "<Key-KP_Enter>", "<KP_Enter>",
                        "<KeyPress-KP_Enter>"});
}

}  // namespace morvadelin::ui
