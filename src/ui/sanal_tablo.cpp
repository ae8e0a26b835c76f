#include "ui/sanal_tablo.h"

#include <algorithm>
#include <cmath>

#include "tk/sessiz.h"
#include "tk/yorumlayici.h"

namespace morvadelin::ui {

using tk::Obj;

std::shared_ptr<SanalTablo> SanalTablo::kur(const tk::Widget& tv, const tk::Widget& cubuk, Secildi secildi) {
  std::shared_ptr<SanalTablo> s(new SanalTablo());
  s->tv_ = tv;
  s->cubuk_ = cubuk;
  s->secildi_ = std::move(secildi);
  s->etiket_ = "SanalTablo" + tv.yol();
  s->bagla();
  return s;
}

void SanalTablo::bagla() {
  auto& y = tv_.y();
  std::vector<Obj> etiketler = {Obj(etiket_)};
  for (const auto& e : y.cagir({"bindtags", tv_.yol()}).ogeler()) etiketler.push_back(e);
  y.cagir({"bindtags", tv_.yol(), Obj::liste(etiketler)});
  std::weak_ptr<SanalTablo> zayif = weak_from_this();
  std::vector<tk::BagId> baglar;
  // Treeview sınıfının Up/Down/Prior/Next'i ve sayfanın tekerleği yalnızca treeview'daki satırları
  // bilir: etkinken bütün satırlar üzerinden burada yapılır, sınıfa ve tabloya gitmez.
  for (const char* dizi : {"<Up>", "<Down>", "<Prior>", "<Next>"})
    baglar.push_back(y.bagla(etiket_, dizi, [zayif](const tk::Olay& e) {
      auto s = zayif.lock();
      return s && s->etkin_ ? s->tus(e.keysym) : tk::Sonuc::Devam;
    }));
  baglar.push_back(y.bagla(etiket_, "<MouseWheel>", [zayif](const tk::Olay& e) {
    auto s = zayif.lock();
    return s && s->etkin_ ? s->tekerlek(e.delta) : tk::Sonuc::Devam;
  }));
  tv_.temizlikte([&y, baglar] {
    for (const auto& b : baglar) y.bag_sok(b);
  });
  // Etkinken tablonun ve çubuğun kaydırma komutları (tabloyla yaşarlar).
  yscroll_komutu_ = tv_.komut_olustur([zayif](const std::vector<Obj>& a) {
    if (auto s = zayif.lock(); s && s->etkin_ && a.size() >= 2) s->yscroll(a[0].ondalik(), a[1].ondalik());
    return Obj();
  });
  cubuk_komutu_ = tv_.komut_olustur([zayif](const std::vector<Obj>& a) {
    auto s = zayif.lock();
    if (!s || !s->etkin_ || a.empty()) return Obj();
    const std::string ne = a[0].metin();
    if (ne == "moveto" && a.size() >= 2) s->moveto(a[1].ondalik());
    if (ne == "scroll" && a.size() >= 3) s->kaydir(a[1].tamsayi(), a[2].metin().rfind("page", 0) == 0);
    return Obj();
  });
}

std::size_t SanalTablo::tahmin() const {
  // Görünen satır sayısı ilk yerleşimden önce bilinmez: pencerenin boyuna sığacak kadar (fazlası
  // görünmez, azı ilk yerleşimde düzelir).
  long long satir = 20;
  try {
    const std::string boy = tv_.y().cagir({"ttk::style", "lookup", tv_.al("-style"), "-rowheight"}).metin();
    if (!boy.empty()) satir = std::max(1LL, std::stoll(boy));
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Stil okunamazsa kaba bir satır boyu.
  }
  long long boy = std::max<long long>(tv_.winfo_height(), tv_.winfo_toplevel().winfo_height());
  return static_cast<std::size_t>(std::max(10LL, boy / satir + 2));
}

void SanalTablo::doldur(std::size_t n, Uret uret, Bul bul, bool bastan) {
  if (!etkin_) {
    etkin_ = true;
    tv_.ayarla("-yscrollcommand", Obj(yscroll_komutu_));
    cubuk_.ayarla("-command", Obj(cubuk_komutu_));
    bastan = true;
  }
  esitle();
  n_ = n;
  uret_ = std::move(uret);
  bul_ = std::move(bul);
  if (bastan) {
    ust_ = 0;
    secim_.reset();
    odak_.reset();
    bildirilen_.reset();
  } else {
    if (secim_ && !bul_(*secim_)) secim_.reset();
    if (odak_ && !bul_(*odak_)) odak_.reset();
    ust_ = std::min(ust_, en_ust());
  }
  doldur_dilim();
  cubugu_yaz();
}

void SanalTablo::kapat() {
  if (!etkin_) return;
  if (!dilim_.empty()) tv_.komut("delete", {Obj::liste(dilim_)});
  dilim_.clear();
  dilim_metni_.clear();
  etkin_ = false;
  n_ = 0;
  ust_ = 0;
  secim_.reset();
  odak_.reset();
  bildirilen_.reset();
  uret_ = {};
  bul_ = {};
}

void SanalTablo::doldur_dilim() {
  auto& y = tv_.y();
  const Obj yol(tv_.yol());
  // Görünenler ve altlarında yarım görünen satır (Tk onu da çizer).
  // Yerinde kalan dilim küçülmez: ilk tahminle kurulan dilim, görünen sayısı öğrenilince de aynı
  // satırlarla yeniden kurulmaz.
  std::size_t boy = gor_ ? gor_ + 2 : tahmin();
  if (!dilim_.empty() && dilim_ust_ == ust_) boy = std::max(boy, dilim_.size());
  const std::size_t son = std::min(n_, ust_ + boy);
  std::vector<Satir> yeni;
  std::vector<std::string> metin;
  yeni.reserve(son - ust_);
  metin.reserve(son - ust_);
  for (std::size_t i = ust_; i < son; ++i) {
    Satir s = uret_(i);
    metin.push_back(s.id.metin() + '\x1f' + s.degerler.metin() + '\x1f' + s.etiketler.metin());
    yeni.push_back(std::move(s));
  }
  // Aynı satırlar aynı yerdeyse tablo değişmez: her silme ve ekleme bütün tabloyu yeniden çizdirir
  // (ilk ekranın ardından gelen bütün satırların ilk dilimi ilk ekranınkiyle aynıdır).
  const bool ayni = !dilim_.empty() && dilim_ust_ == ust_ && metin == dilim_metni_ &&
                    tv_.komut("children", {""}).ogeler().size() == dilim_.size() && [&] {
                      const auto v = tv_.komut("yview").ogeler();
                      return !v.empty() && v[0].ondalik() == 0.0;
                    }();
  // Yalnızca uzayan dilim (görünen sayısı ilk yerleşimde öğrenildi): tablodaki satırlar yerinde kalır,
  // eksikler sona eklenir; hepsi silinip yeniden eklenmez.
  const bool uzar = !ayni && !dilim_.empty() && dilim_ust_ == ust_ && metin.size() > dilim_metni_.size() &&
                    std::equal(dilim_metni_.begin(), dilim_metni_.end(), metin.begin()) &&
                    tv_.komut("children", {""}).ogeler().size() == dilim_.size();
  if (!ayni) {
    const Obj ekle("insert"), kok(""), sona("end"), id("-id"), degerler("-values"), etiketler("-tags");
    std::size_t bas = 0;
    if (uzar) {
      bas = dilim_.size();
    } else {
      // Dilimin satırları başka yoldan gitmiş olabilir: yenileri yine eklenir.
      if (!dilim_.empty()) tk::sessiz_gec([&] { y.calistir({yol, Obj("delete"), Obj::liste(dilim_)}); });
      dilim_.clear();
      dilim_ust_ = ust_;
    }
    dilim_.reserve(yeni.size());
    for (std::size_t i = bas; i < yeni.size(); ++i) {
      auto& s = yeni[i];
      y.calistir({yol, ekle, kok, sona, id, s.id, degerler, s.degerler, etiketler, s.etiketler});
      dilim_.push_back(std::move(s.id));
    }
    // Treeview'ın kendi görünümü hep ilk öğesinde: yukarı kaydırmayı Tk hiçbir zaman geri çevirmez.
    tv_.komut("yview", {"moveto", 0});
  }
  dilim_metni_ = std::move(metin);
  auto dilimde = [&](const std::optional<std::string>& k) {
    if (!k) return false;
    const auto p = bul_(*k);
    return p && *p >= dilim_ust_ && *p < dilim_ust_ + dilim_.size();
  };
  // Seçim ve odak yalnızca değiştiyse verilir (aynısı da tabloyu yeniden çizdirir).
  if (dilimde(secim_)) {
    const auto simdiki = tv_.komut("selection").metinler();
    if (simdiki.size() != 1 || simdiki.front() != *secim_) tv_.komut("selection", {"set", Obj::liste({Obj(*secim_)})});
  }
  if (dilimde(odak_) && tv_.komut("focus").metin() != *odak_) tv_.komut("focus", {Obj(*odak_)});
}

void SanalTablo::cubugu_yaz() const {
  const auto [ilk, son] = gorunum();
  // Çubuk gitti: sayfa kapanıyor. Aynı konum yeniden verilmez: Tk çubuğu yine çizer (ilk ekranın
  // ardından bütün satırlar gelince çubuk ikinci kez boyanıyordu).
  tk::sessiz_gec([&] {
    const auto simdi = cubuk_.komut("get").ogeler();
    if (simdi.size() == 2 && simdi[0].ondalik() == ilk && simdi[1].ondalik() == son) return;
    cubuk_.komut("set", {ilk, son});
  });
}

std::pair<double, double> SanalTablo::gorunum() const {
  if (n_ == 0) return {0.0, 1.0};
  const double n = static_cast<double>(n_);
  return {static_cast<double>(ust_) / n, static_cast<double>(std::min(n_, ust_ + gor_)) / n};
}

void SanalTablo::ust_koy(long long ust) {
  const std::size_t yeni = static_cast<std::size_t>(std::clamp<long long>(ust, 0, static_cast<long long>(en_ust())));
  if (yeni != ust_ || dilim_ust_ != yeni) {
    esitle();
    ust_ = yeni;
    doldur_dilim();
  }
  cubugu_yaz();
}

void SanalTablo::moveto(double kesir) {
  // Tk: (int)(toplam · kesir + 0,5), sonra sınırlar.
  ust_koy(static_cast<long long>(static_cast<double>(n_) * kesir + 0.5));
}

void SanalTablo::kaydir(long long adet, bool sayfa) {
  ust_koy(static_cast<long long>(ust_) + adet * (sayfa ? static_cast<long long>(gor_) : 1LL));
}

void SanalTablo::gor(std::size_t sira) {
  if (sira < ust_)
    ust_koy(static_cast<long long>(sira));
  else if (sira >= ust_ + gor_)
    ust_koy(static_cast<long long>(ust_ + (1 + sira - (ust_ + gor_))));
}

void SanalTablo::yscroll(double f, double l) {
  const std::size_t d = dilim_.size();
  if (d == 0) {
    cubugu_yaz();
    return;
  }
  const auto t = static_cast<long long>(std::lround(f * static_cast<double>(d)));
  const auto g = static_cast<long long>(std::lround((l - f) * static_cast<double>(d)));
  // Treeview kendisi kaydı (yarım görünen satıra tıklandı): görünüm o kadar iner.
  if (t > 0) {
    if (g > 0) gor_ = static_cast<std::size_t>(g);
    ust_koy(static_cast<long long>(dilim_ust_) + t);
    return;
  }
  if (g > 0 && static_cast<std::size_t>(g) != gor_) {
    // Treeview'daki satırların hepsi sığdıysa ve ardında satır varsa görünen sayısı bilinmez: dilim büyür.
    const bool hepsi_sigdi = static_cast<std::size_t>(g) >= d && dilim_ust_ + d < n_;
    gor_ = hepsi_sigdi ? 2 * d : static_cast<std::size_t>(g);
    esitle();
    ust_ = std::min(ust_, en_ust());
    if (hepsi_sigdi || dilim_ust_ != ust_ || (d < gor_ + 2 && dilim_ust_ + d < n_)) doldur_dilim();
  }
  cubugu_yaz();
}

void SanalTablo::esitle() {
  if (!etkin_ || !bul_) return;
  auto dilimde = [&](const std::string& k) {
    const auto p = bul_(k);
    return p && *p >= dilim_ust_ && *p < dilim_ust_ + dilim_.size();
  };
  const auto s = tv_.komut("selection").metinler();
  if (!s.empty())
    secim_ = s.front();
  else if (secim_ && dilimde(*secim_))
    secim_.reset();  // tabloda boşaltıldı
  const std::string o = tv_.komut("focus").metin();
  if (!o.empty())
    odak_ = o;
  else if (odak_ && dilimde(*odak_))
    odak_.reset();
}

std::optional<std::string> SanalTablo::secim() {
  esitle();
  return secim_;
}

bool SanalTablo::secim_olayi() {
  esitle();
  if (secim_ == bildirilen_) return false;
  bildirilen_ = secim_;
  return true;
}

bool SanalTablo::sec(const std::string& id, bool odakla) {
  const auto p = bul_ ? bul_(id) : std::nullopt;
  if (!etkin_ || !p) return false;
  esitle();
  secim_ = id;
  bildirilen_ = id;
  if (odakla) odak_ = id;
  // Tablodaki seçim ve odak yalnızca değişiyorsa verilir: Tk her "selection set" ve "focus"ta bütün
  // tabloyu yeniden çizer (satırlar gelince eski seçim geri konurken tablo ikinci kez boyanıyordu).
  const bool dilimde = *p >= dilim_ust_ && *p < dilim_ust_ + dilim_.size();
  // Dilimdeki eski seçim ve odak kalmasın: odak kalırsa esitle onu okur, ok tuşu eski satırdan yürür.
  const std::string hedef = dilimde ? id : std::string();
  const auto simdiki = tv_.komut("selection").metinler();
  if (dilimde ? simdiki.size() != 1 || simdiki.front() != id : !simdiki.empty())
    tv_.komut("selection", {"set", dilimde ? Obj::liste({Obj(id)}) : Obj::liste({})});
  if (odakla && tv_.komut("focus").metin() != hedef) tv_.komut("focus", {Obj(hedef)});
  return true;
}

void SanalTablo::secimi_bosalt() {
  secim_.reset();
  bildirilen_.reset();
  if (etkin_ && !tv_.komut("selection").metinler().empty()) tv_.komut("selection", {"set", Obj::liste({})});
}

void SanalTablo::tasi(std::size_t sira) {
  gor(sira);
  const Satir s = uret_(sira);
  const std::string id = s.id.metin();
  odak_ = id;
  secim_ = id;
  tv_.komut("focus", {Obj(id)});
  tv_.komut("selection", {"set", Obj::liste({Obj(id)})});
  bildirilen_ = secim_;
  if (secildi_) secildi_();
}

tk::Sonuc SanalTablo::tus(const std::string& keysym) {
  if (keysym == "Prior" || keysym == "Next") {
    kaydir(keysym == "Prior" ? -1 : 1, true);
    return tk::Sonuc::Kes;
  }
  // Tk'nin Keynav'ı gibi: odak yoksa ya da listenin ucundaysa hiçbir şey olmaz.
  esitle();
  if (!odak_) return tk::Sonuc::Devam;
  const auto p = bul_(*odak_);
  if (!p) return tk::Sonuc::Devam;
  if (keysym == "Up" && *p > 0) {
    tasi(*p - 1);
    return tk::Sonuc::Kes;
  }
  if (keysym == "Down" && *p + 1 < n_) {
    tasi(*p + 1);
    return tk::Sonuc::Kes;
  }
  return tk::Sonuc::Devam;
}

tk::Sonuc SanalTablo::tekerlek(int delta) {
  // Temanın tekerlek seçimi gibi: seçim bir önceki ya da sonraki satıra, seçim yoksa ilk satıra.
  if (n_ == 0) return tk::Sonuc::Kes;
  esitle();
  std::size_t hedef = 0;
  if (secim_) {
    const long long i = static_cast<long long>(bul_(*secim_).value_or(0));
    hedef = static_cast<std::size_t>(std::clamp<long long>(delta > 0 ? i - 1 : i + 1, 0, static_cast<long long>(n_) - 1));
  }
  tasi(hedef);
  return tk::Sonuc::Kes;
}

}  // namespace morvadelin::ui
