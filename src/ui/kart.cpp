#include "ui/kart.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <unordered_map>

#include "core/desen.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici_nesnesi.h"
#include "ui/hizmetler.h"
#include "ui/okutma_reddi.h"
#include "ui/onay.h"
#include "ui/sayfa.h"

namespace morvadelin::ui {

std::string yalin(std::string_view metin) {
  icu::UnicodeString harfler;
  for (char32_t c : core::utf32(metin)) {
    const auto tur = U_GET_GC_MASK(static_cast<UChar32>(c));
    if (tur & (U_GC_L_MASK | U_GC_N_MASK)) harfler.append(static_cast<UChar32>(c));
  }
  harfler.foldCase(U_FOLD_CASE_DEFAULT);
  std::string sonuc;
  harfler.toUTF8String(sonuc);
  return sonuc;
}

namespace {

// Açık kartların ortak boy izleyicisi: kartın içindeki herhangi bir öğenin boyu değişince (bir satır
// eklendi, uyarı belirdi) kartlar boşta yeniden ölçülür. Tk yer verilen çerçevenin istediği boy
// değişimini bildirmez; <Configure> her öğede gelir.
struct KartIzleyici {
  std::vector<std::weak_ptr<IcPencere>> kartlar;
  bool bekliyor = false;
  unsigned atilan_dugmeler = 0;  // basışı atılan fare düğmeleri: bırakışları da atılır
  // Ana pencerenin Enter bağları yalnızca kart açıkken durur: kart yokken kökte iz bırakmasın.
  std::vector<tk::BagId> enter_baglari;
};

// Yolu verilen öğe kartın içinde mi (kartın kendisi de).
bool icinde(const std::string& kart, const std::string& yol) {
  return yol == kart || (yol.size() > kart.size() && yol.compare(0, kart.size(), kart) == 0 && yol[kart.size()] == '.');
}

// Açık kartlardan üstteki ve görünen; yoksa boş.
std::shared_ptr<IcPencere> ustteki_kart(KartIzleyici& iz) {
  std::erase_if(iz.kartlar, [](const auto& k) { return k.expired(); });
  for (auto it = iz.kartlar.rbegin(); it != iz.kartlar.rend(); ++it)
    if (auto k = it->lock(); k && k->ustte_mi()) return k->var_mi() && k->state() != "withdrawn" ? k : nullptr;
  return nullptr;
}

// Kart açıkken ana pencereye gelen Enter: kurucu Enter'ı kendisi bağlamadıysa, odaktaki öğenin kendi
// Enter'ı yoksa ve odak çok satırlı metinde değilse odaktaki düğmeye, yoksa varsayılan düğmeye basar.
tk::Sonuc enter_geldi(tk::Yorumlayici& y, KartIzleyici& iz, const tk::Olay& e) {
  auto k = ustteki_kart(iz);
  if (!k || !icinde(k->yol(), e.W)) return tk::Sonuc::Devam;
  for (const auto& [dizi, bag] : k->kok_baglari())
    if (dizi.find("Return") != std::string::npos) return tk::Sonuc::Devam;
  const std::string sinif = y.cagir({"winfo", "class", e.W}).metin();
  if (sinif == "Text") return tk::Sonuc::Devam;
  for (const std::string& etiket : {e.W, sinif})
    for (const auto& d : y.cagir({"bind", etiket}).metinler())
      if (d.find("Return") != std::string::npos || d.find("KP_Enter") != std::string::npos) return tk::Sonuc::Devam;
  std::string dugme;
  if ((sinif == "Button" || sinif == "TButton") && e.W != k->yol()) {
    dugme = e.W;
  } else {
    dugme = k->varsayilan();
  }
  if (dugme.empty()) return tk::Sonuc::Devam;
  y.cagir({dugme, "invoke"});
  return tk::Sonuc::Kes;
}

// Kart açıkken ana pencerenin faresi de kartındır: kartın dışındaki bir öğeye basış (ve onun bırakışı)
// Tk'ye hiç ulaşmaz. Tk'nin yerel tutması basışı atar ama tıklanan düğme kart kapanınca yine
// çalışıyordu. Basışı atılmayanın bırakışına dokunulmaz: Tk'nin düğme durumu tutarlı kalır.
bool fareyi_at(KartIzleyici& iz, const tk::Yorumlayici::FareOlayi& f) {
  const unsigned bit = f.dugme < 32 ? 1u << f.dugme : 0u;
  if (!f.basildi) {
    if (!(iz.atilan_dugmeler & bit)) return false;
    iz.atilan_dugmeler &= ~bit;
    return true;
  }
  if (f.yol.empty() || f.ust != ".") return false;
  std::shared_ptr<IcPencere> k;
  try {
    k = ustteki_kart(iz);
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    return false;  // kartı sorulamayan basış olduğu gibi geçer
  }
  if (!k || icinde(k->yol(), f.yol)) return false;
  iz.atilan_dugmeler |= bit;
  return true;
}

std::shared_ptr<KartIzleyici> kart_izleyici(tk::Yorumlayici& y) {
  auto [s, yeni] = tk::yorumlayici_nesnesi<KartIzleyici>(y, "kart_izleyici");
  if (!yeni) return s;
  std::weak_ptr<KartIzleyici> zayif = s;
  y.bagla("all", "<Configure>", [&y, zayif](const tk::Olay&) {
    auto iz = zayif.lock();
    if (!iz || iz->bekliyor || iz->kartlar.empty()) return tk::Sonuc::Devam;
    iz->bekliyor = true;
    y.after_idle([zayif] {
      auto iz = zayif.lock();
      if (!iz) return;
      iz->bekliyor = false;
      auto kopya = iz->kartlar;
      std::erase_if(iz->kartlar, [](const auto& k) { return k.expired(); });
      for (const auto& k : kopya)
        if (auto p = k.lock()) p->yerles();
    });
    return tk::Sonuc::Devam;
  });
  // Kart açıkken ana pencerenin klavyesi kartındır: odak ana pencerede kartın dışındaysa (arkadaki
  // sayfanın okutma kutusu, bir tıklamayla ya da kodla odak alan öğe) tuş gelmeden karta alınır;
  // okutulan kod kartın alanına düşer ya da kartta reddedilir, arkaya hiç ulaşmaz.
  tus_isleyici_ekle(y, [&y, zayif](const tk::Yorumlayici::TusOlayi& t) -> std::optional<bool> {
    auto iz = zayif.lock();
    if (!iz) return std::nullopt;
    auto k = ustteki_kart(*iz);
    if (!k) return std::nullopt;
    std::string odak = y.cagir({"focus"}).metin();
    if (odak.empty() || y.cagir({"winfo", "toplevel", odak}).metin() != ".") return std::nullopt;
    if (!icinde(k->yol(), odak)) {
      k->odak_ver(true);
      odak = y.cagir({"focus"}).metin();
    }
    return k->tus_geldi(t, odak);
  });
  fare_isleyici_ekle(y, [zayif](const tk::Yorumlayici::FareOlayi& f) -> std::optional<bool> {
    auto iz = zayif.lock();
    if (iz && fareyi_at(*iz, f)) return true;
    return std::nullopt;
  });
  return s;
}

// İlk kart açılınca Enter bağları kurulur, son kart gidince sökülür.
void enter_bagla(tk::Yorumlayici& y, const std::shared_ptr<KartIzleyici>& iz) {
  if (!iz->enter_baglari.empty()) return;
  std::weak_ptr<KartIzleyici> zayif = iz;
  for (const char* dizi : {"<Return>", "<KP_Enter>"})
    iz->enter_baglari.push_back(y.bagla(".", dizi, [&y, zayif](const tk::Olay& e) {
      auto iz = zayif.lock();
      return iz ? enter_geldi(y, *iz, e) : tk::Sonuc::Devam;
    }));
}

// Son kart gidince bağlar boşta sökülür: kartı kapatan Enter'ın kökteki bağı Tk'nin o olay için
// topladığı betiklerde hâlâ durur, komutu hemen silinse "invalid command name" olurdu.
void enter_sok(tk::Yorumlayici& y, const std::shared_ptr<KartIzleyici>& iz, const IcPencere* giden) {
  std::erase_if(iz->kartlar, [giden](const auto& k) {
    auto p = k.lock();
    return !p || p.get() == giden;
  });
  if (!iz->kartlar.empty() || iz->enter_baglari.empty()) return;
  std::weak_ptr<KartIzleyici> zayif = iz;
  y.after_idle([&y, zayif] {
    auto iz = zayif.lock();
    if (!iz) return;
    std::erase_if(iz->kartlar, [](const auto& k) { return k.expired(); });
    if (!iz->kartlar.empty()) return;
    for (const auto& b : iz->enter_baglari) bag_sok(y, b);
    iz->enter_baglari.clear();
  });
}

}  // namespace

std::shared_ptr<IcPencere> IcPencere::olustur(Uygulama& uyg, const tk::Secenekler& kw) {
  auto& y = uyg.y();
  std::shared_ptr<IcPencere> k(new IcPencere());
  const tk::Widget kok = uyg.kok();
  // Gölge karttan önce yapılır: ana pencerenin yığınında kartın altında kalır.
  k->golge_ = tk::Widget::olustur(y, "frame", kok, {{"-bg", tk::Obj(GOLGE)}});
  tk::Secenekler s = {{"-highlightthickness", tk::Obj(1)},
                      {"-highlightbackground", tk::Obj(KENAR)},
                      {"-highlightcolor", tk::Obj(KENAR)}};
  s.insert(s.end(), kw.begin(), kw.end());
  k->w_ = tk::Widget::olustur(y, "frame", kok, s);
  k->uyg_ = &uyg;
  k->odak_once_ = y.cagir({"focus"}).metin();
  uyg.ic_pencereler.push_back(k);
  // Klavye hemen arkadaki sayfadan alınır (kurucu alanlarını kurarken gelen tuş da sayfaya gitmesin);
  // başka bir penceremizdeki (ileti kutusu) odağa dokunulmaz.
  if (k->odak_once_.empty() || y.cagir({"winfo", "toplevel", k->odak_once_}).metin() == kok.yol())
    tk::Widget(y, k->w_.yol()).focus_set();
  const auto iz = kart_izleyici(y);
  iz->kartlar.push_back(k);
  enter_bagla(y, iz);
  std::weak_ptr<IcPencere> zayif = k;
  k->w_.temizlikte([zayif] {
    if (auto p = zayif.lock()) p->temizle();
  });
  k->w_.after_idle([zayif] {
    if (auto p = zayif.lock()) p->yerles();
  });
  k->w_.after(1, [zayif] {
    if (auto p = zayif.lock()) p->baslik_gerekirse();
  });
  // Kurucu döndükten sonra: odak kartın bir öğesinde değilse ilk alana ya da varsayılan düğmeye
  // verilir; kurucu tutmadıysa kart tutar (arkadaki sayfa tıklanmaz).
  k->w_.after(0, [zayif] {
    auto p = zayif.lock();
    if (!p || !p->var_mi() || p->gizli_) return;
    auto& y = p->w_.y();
    const std::string odak = y.cagir({"focus"}).metin();
    if (odak.empty() || y.cagir({"winfo", "toplevel", odak}).metin() == ".") {
      if (odak == p->yol() || !icinde(p->yol(), odak)) p->odak_ver();
    }
    if (y.cagir({"grab", "current"}).metin().empty()) p->grab_set();
  });
  // Yazılanların izi kurucunun doldurduğuyla alınır; kart açılırken gelen tuş ondan sonradır.
  ilk_tustan_once(y, k->w_.yol(), [zayif] {
    if (auto p = zayif.lock(); p && p->var_mi()) p->ilk_yazilanlar_ = yazilanlar(p->w_.y(), p->yol());
  });
  return k;
}

void IcPencere::yerles() {
  if (gizli_ || temizlendi_) return;
  w_.yasiyorsa([&] {
    auto& y = w_.y();
    long long kw = tk::Widget::kok(y).winfo_width();
    long long kh = tk::Widget::kok(y).winfo_height();
    if (kw < 200 || kh < 150) {
      kw = tk::Widget::kok(y).winfo_screenwidth();
      kh = tk::Widget::kok(y).winfo_screenheight();
    }
    // İçeriğin istediği boy, en az verilen boy, en çok ana pencere (kenarlarda 20 px boşluk).
    const tk::Widget kart(y, w_.yol());
    const long long iw = std::max<long long>(boyut_.first, kart.winfo_reqwidth());
    const long long ih = std::max<long long>(boyut_.second, kart.winfo_reqheight());
    // Genişlik yalnızca büyür: genişliğe göre kısalan yazı ("…") ile kart arasında gidip gelme olmasın.
    const long long w = std::min<long long>(std::max(iw, yer_.first), std::max<long long>(200, kw - 40));
    // Boy da açıkken yalnızca büyür: içeriği kartın boyuna göre yeniden dizen kurucuyla gidip gelinmesin.
    const long long h = std::min<long long>(std::max(ih, yer_.second), std::max<long long>(150, kh - 40));
    // Açıkken uzayan kart üst kenarını yerinde tutar (imlecin altındaki düğme kaymasın); ana
    // pencereden taşacaksa yukarı kayar.
    if (ilk_boy_ <= 0) ilk_boy_ = h;
    const long long kayma = std::clamp<long long>((h - ilk_boy_) / 2, (h + 40 - kh) / 2, std::max<long long>(0, (kh - 40 - h) / 2));
    if (w == yer_.first && h == yer_.second && kayma == kayma_ && kart.winfo_ismapped()) return;
    yer_ = {w, h};
    kayma_ = kayma;
    using tk::Obj;
    golge_.place({{"-width", Obj(w)},
                  {"-height", Obj(h)},
                  {"-relx", Obj(0.5)},
                  {"-rely", Obj(0.5)},
                  {"-x", Obj(6)},
                  {"-y", Obj(6 + kayma)},
                  {"-anchor", Obj("center")}});
    w_.place({{"-width", Obj(w)},
              {"-height", Obj(h)},
              {"-relx", Obj(0.5)},
              {"-rely", Obj(0.5)},
              {"-x", Obj(0)},
              {"-y", Obj(kayma)},
              {"-anchor", Obj("center")}});
    golge_.lift();
    w_.lift();
  });
}

IcPencere::~IcPencere() = default;

std::string IcPencere::geometry(std::optional<std::string_view> tanim) {
  if (!tanim) return std::to_string(boyut_.first) + "x" + std::to_string(boyut_.second);
  static const core::Desen kalip(R"(^\s*(\d+)x(\d+))");
  if (auto m = kalip.eslestir(*tanim)) {
    auto w = core::tamsayi_oku(m->grup(1)), h = core::tamsayi_oku(m->grup(2));
    if (w && h && *w <= 1000000 && *h <= 1000000) {
      // Yeni bir genişlik verilince içeriğin büyüttüğü genişlik bırakılır (aynısı verilince değil:
      // her değişimde boyunu yeniden veren kurucu kartı daraltıp genişletmesin).
      if (static_cast<int>(*w) != boyut_.first) yer_.first = -1;
      if (static_cast<int>(*h) != boyut_.second) yer_.second = -1;
      boyut_ = {static_cast<int>(*w), static_cast<int>(*h)};
      yerles();
    }
  }
  return "";
}

std::string IcPencere::title(std::optional<std::string> metin) {
  if (metin) baslik_ = std::move(*metin);
  return baslik_;
}

void IcPencere::protocol(std::string_view ad, tk::Geri fn) {
  if (ad == "WM_DELETE_WINDOW" && fn) kapat_fn_ = std::move(fn);
}

void IcPencere::withdraw() {
  gizli_ = true;
  if (golge_.gecerli()) golge_.yasiyorsa([&] { golge_.place_forget(); });
  if (w_.gecerli()) w_.yasiyorsa([&] { w_.place_forget(); });
}

void IcPencere::deiconify() {
  gizli_ = false;
  yerles();
}

void IcPencere::lift() {
  w_.yasiyorsa([&] {
    golge_.lift();
    w_.lift();
  });
}

void IcPencere::focus_force() {
  if (var_mi()) tk::Widget(w_.y(), w_.yol()).focus_set();
}

void IcPencere::grab_set() {
  if (!var_mi()) return;
  // Kart boşta yerleşir; kurucu tutmayı yerleşmeden ister: önce yerleştirilir, tutma eşlenince olur.
  if (!gizli_ && !tk::Widget(w_.y(), w_.yol()).winfo_ismapped()) yerles();
  tutma_iste(w_.y(), w_.yol());
}

bool IcPencere::ustte_mi() const {
  return uyg_ && !uyg_->ic_pencereler.empty() && uyg_->ic_pencereler.back().get() == this;
}

void IcPencere::esc() {
  if (!kapat_fn_ && ilk_yazilanlar_ && uyg_ && uyg_->iletiler() && var_mi()) {
    if (soruyor_) return;
    if (yazilanlar(w_.y(), w_.yol()) != *ilk_yazilanlar_) {
      soruyor_ = true;
      std::weak_ptr<IcPencere> zayif = weak_from_this();
      const std::string cevap = uyg_->iletiler()->goster(
          {baslik_.empty() ? std::string("Kaydedilmedi") : baslik_, std::string(YAZILANLAR_SORUSU), "question",
           "yesno", w_.yol(), "no"});
      auto k = zayif.lock();
      if (!k) return;
      soruyor_ = false;
      if (cevap != "yes") return;
    }
  }
  if (kapat_fn_) {
    auto fn = kapat_fn_;  // işlev kartı yok ederse kopyası çalışmayı sürdürür
    fn();
  } else {
    destroy();
  }
}

tk::BagId IcPencere::bind(const std::string& dizi, tk::OlayGeri fn, bool ekle) {
  if (!fn || !klavye_dizisi_mi(dizi)) return w_.bagla(dizi, std::move(fn), ekle);
  // Yok edilmiş kartın ana penceredeki bağını sökecek kimse kalmadı: hiç bağlanmaz.
  if (temizlendi_ || !var_mi()) return {};
  std::weak_ptr<IcPencere> zayif = weak_from_this();
  auto sar = [zayif, fn = std::move(fn)](const tk::Olay& e) -> tk::Sonuc {
    try {
      auto k = zayif.lock();
      if (!k || !k->w_.var_mi() || !k->ustte_mi()) return tk::Sonuc::Devam;
      return fn(e);
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      return tk::Sonuc::Devam;
    }
  };
  tk::BagId bag = w_.y().bagla(".", dizi, std::move(sar), true);
  kok_baglari_.emplace_back(dizi, bag);
  std::string_view ad = dizi;
  while (!ad.empty() && (ad.front() == '<' || ad.front() == '>')) ad.remove_prefix(1);
  while (!ad.empty() && (ad.back() == '<' || ad.back() == '>')) ad.remove_suffix(1);
  if (ad == "Escape") esc_bagli_ = true;
  return bag;
}

void IcPencere::baslik_gerekirse() {
  if (!w_.gecerli() || baslik_.empty()) return;
  if (baslik_.rfind("Morvadelin", 0) == 0) return;
  auto& y = w_.y();
  w_.yasiyorsa([&] {
    const auto paketli = y.cagir({"pack", "slaves", w_.yol()}).metinler();
    const std::string ilk = paketli.empty() ? std::string() : paketli.front();
    if (!ilk.empty() &&
        core::kucuk_harf(y.cagir({ilk, "cget", "-background"}).metin()) == core::kucuk_harf(T::NAVY))
      return;
    const std::string aranan = yalin(baslik_);
    std::vector<std::string> is{w_.yol()};
    while (!is.empty()) {
      const std::string p = is.back();
      is.pop_back();
      for (auto& c : y.cagir({"winfo", "children", p}).metinler()) is.push_back(std::move(c));
      bool baslik = false;
      // -text'i olmayan öğe (çerçeve, tuval) başlık olamaz.
      tk::sessiz_gec([&] { baslik = yalin(y.cagir({p, "cget", "-text"}).metin()) == aranan; });
      if (baslik) return;
    }
    using tk::Obj;
    auto serit = tk::Widget::olustur(y, "frame", w_, {{"-bg", Obj(T::NAVY)}});
    auto etiket = tk::Widget::olustur(y, "label", serit,
                                      {{"-text", Obj(baslik_)},
                                       {"-bg", Obj(T::NAVY)},
                                       {"-fg", Obj("#FFFFFF")},
                                       {"-font", T::f(11, true).tcl(y)}});
    etiket.pack({{"-side", Obj("left")}, {"-padx", Obj(16)}, {"-pady", Obj(9)}});
    const auto izgara = y.cagir({"grid", "slaves", w_.yol()}).metinler();
    if (!ilk.empty()) {
      serit.pack({{"-before", Obj(ilk)}, {"-fill", Obj("x")}});
    } else if (izgara.empty()) {
      serit.pack({{"-fill", Obj("x")}});
    } else {
      // İçerik grid ile dizili: satırlar (ve ayarları) bir aşağı kayar, şerit en üst satırı kaplar.
      const auto boyut = y.cagir({"grid", "size", w_.yol()}).ogeler();
      const long long sutun = boyut.size() == 2 ? boyut[0].tamsayi() : 1;
      const long long satir = boyut.size() == 2 ? boyut[1].tamsayi() : 0;
      for (long long r = satir - 1; r >= 0; --r) {
        const auto ayar = y.cagir({"grid", "rowconfigure", w_.yol(), Obj(r)}).ogeler();
        std::vector<Obj> komut = {Obj("grid"), Obj("rowconfigure"), Obj(w_.yol()), Obj(r + 1)};
        komut.insert(komut.end(), ayar.begin(), ayar.end());
        y.cagir(komut);
      }
      y.cagir({"grid", "rowconfigure", w_.yol(), 0, "-weight", 0, "-minsize", 0, "-pad", 0, "-uniform", ""});
      for (const auto& c : izgara) {
        const auto bilgi = y.cagir({"grid", "info", c}).ogeler();
        for (size_t i = 0; i + 1 < bilgi.size(); i += 2)
          if (bilgi[i].metin() == "-row") y.cagir({"grid", "configure", c, "-row", Obj(bilgi[i + 1].tamsayi() + 1)});
      }
      serit.grid({{"-row", Obj(0)}, {"-column", Obj(0)}, {"-columnspan", Obj(std::max<long long>(1, sutun))},
                  {"-sticky", Obj("ew")}});
    }
  });
}

void IcPencere::temizle() {
  if (temizlendi_) return;
  temizlendi_ = true;
  auto self = shared_from_this();
  auto& y = w_.y();
  for (const auto& [dizi, bag] : kok_baglari_) bag_sok(y, bag);
  kok_baglari_.clear();
  if (auto iz = tk::yorumlayici_nesnesi_varsa<KartIzleyici>(y)) enter_sok(y, iz, this);
  if (uyg_) {
    auto& yigin = uyg_->ic_pencereler;
    yigin.erase(std::remove(yigin.begin(), yigin.end(), self), yigin.end());
  }
  if (golge_.gecerli()) golge_.yasiyorsa([&] { golge_.destroy(); });
  try {
    if (uyg_ && !uyg_->ic_pencereler.empty()) {
      auto ust = uyg_->ic_pencereler.back();
      ust->grab_set();
      if (ust->var_mi()) tk::Widget(y, ust->yol()).focus_set();
    } else if (!odak_once_.empty() && tk::Widget(y, odak_once_).winfo_exists()) {
      tk::Widget(y, odak_once_).focus_set();
    }
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Üstteki kart ya da eski odak bu arada gittiyse odak ve tutma geri verilemez; kullanıcı
    // tıklayarak seçer.
  }
}

void IcPencere::destroy() {
  auto self = shared_from_this();
  if (w_.gecerli()) w_.yasiyorsa([&] { w_.destroy(); });  // temizliği kartın <Destroy> bağı yapar
  temizle();
}

bool yazi_alani_mi(tk::Yorumlayici& y, const std::string& yol) {
  bool alan = false;
  // Bu arada yok olan öğe alan değildir.
  tk::sessiz_gec([&] {
    const std::string sinif = y.cagir({"winfo", "class", yol}).metin();
    if (sinif == "Entry" || sinif == "Text" || sinif == "Spinbox")
      alan = y.cagir({yol, "cget", "-state"}).metin() == "normal";
    if (sinif == "TEntry" || sinif == "TSpinbox" || sinif == "TCombobox")
      alan = y.cagir({yol, "instate", tk::Obj::liste({"!disabled", "!readonly"})}).mantiksal();
  });
  return alan;
}


std::string IcPencere::ilk_alan() const {
  if (!var_mi()) return {};
  if (!ilk_alan_.empty() && tk::Widget(w_.y(), ilk_alan_).winfo_exists()) return ilk_alan_;
  return ilk_yazi_alani(w_.y(), w_.yol());
}

std::string IcPencere::varsayilan() const {
  if (!var_mi() || (tahminsiz_ && varsayilan_.empty())) return {};
  return ui::varsayilan_dugme(w_.y(), w_.yol(), varsayilan_);
}

void IcPencere::odak_ver(bool tus) {
  if (!var_mi()) return;
  std::string hedef = ilk_alan();
  if (hedef.empty()) hedef = varsayilan();
  if (hedef.empty()) hedef = w_.yol();
  // Kaydırmalı gövdenin alanları tuvalin boşta çizimiyle eşlenir; yüklü makinede kart çizilmiş
  // görünürken alan saniyelerce eşlenmemiş kalıyor, yazılan ad kayboluyordu.
  odak_ver_yerlesik(w_.y(), w_.yol(), hedef, tus && hedef != w_.yol());
}

bool IcPencere::tus_geldi(const tk::Yorumlayici::TusOlayi& t, const std::string& odak) {
  if (!t.basildi) return false;
  auto& y = w_.y();
  if (!ret_) ret_ = std::make_unique<OkutmaReddi>(w_, std::string(KART_ACIKKEN_OKUTMA));
  if (yazi_alani_mi(y, odak)) {
    ret_->bitir();
    if (const auto r = alana_okutma(y, t, odak); r.at) {
      if (!r.ret.empty()) ret_->goster(r.ret);
      return true;
    }
    return false;
  }
  // Kartın alanı varsa okutulan kod oraya düşer; yoksa reddedilir.
  if (t.yazi && t.keysym != "space") {
    if (!ilk_alan().empty()) {
      odak_ver(true);
      ret_->bitir();
      return false;
    }
  }
  return ret_->tus(t);
}

bool IcPencere::ret_satiri_gorunur() const { return ret_ && ret_->gorunur(); }

std::optional<tk::Sonuc> kart_esc(Uygulama& uyg) {
  if (uyg.ic_pencereler.empty()) return std::nullopt;
  auto ust = uyg.ic_pencereler.back();
  if (ust->esc_bagli()) return tk::Sonuc::Devam;
  ust->esc();
  return tk::Sonuc::Kes;
}

}  // namespace morvadelin::ui
