#include "capture/yakalama.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "core/gunluk.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::capture {

using tk::Obj;

// İstemin durumu: penceresi, durum satırı ve durdurma bayrağı (pencere yok olunca). Yalnızca ana
// iş parçacığı dokunur.
struct Yakalama::Istem {
  std::shared_ptr<ui::IkincilPencere> win;
  tk::Widget durum;
  bool durduruldu = false;
  bool okunuyor = false;
  // Son denenen yabancı pencere: o önde kaldıkça yeniden denenmez (aynı sayfaya tuşlar yağmasın);
  // öndeki pencere değişince sıfırlanır.
  platform::PencereNo denenen = 0;
  // Wayland oturumunda X'te etkin pencere olmayan art arda yoklamalar ve bildirimin durumu.
  int x_disi = 0;
  bool wayland_bildirildi = false;
  // Eczacının kendi kopyası: ilk bildirimde panonun yedeği alınır (hazır olunca elle_hazir);
  // istem öndeyken pano sayacı elle_bakilan'dan ayrılınca kopyaya bakılır.
  bool elle_hazir = false;
  platform::PanoYedegi elle_onceki;
  std::uint64_t elle_bakilan = 0;
  bool var() const { return !durduruldu && win && win->var_mi(); }
};

namespace {

// İkinci kez kopyalamadan önce öne alınan pencerenin etkinleşmesi: yönetici bunu sonradan yapar.
constexpr auto kOneAlmaBeklemesi = std::chrono::milliseconds(90);
constexpr int kIlkYoklama = 100, kYoklamaArasi = 40, kOkumaGecikmesi = 70;
constexpr int kBenzerlikGecikmesi = 600;
// Diyalog eşlendikten sonra önde tutulduğu süre: geçişten 1 sn sonraki tık yavaş bilgisayarda da kapsanır.
constexpr int kOndeTutma = 2000;
// X'te etkin pencere bu kadar yoklama yoksa önde bir Wayland penceresi vardır (X pencereleri
// arasındaki geçişin kısa boşluğu sayılmaz).
constexpr int kXDisiYoklama = 3;

}  // namespace

bool wayland_oturumu(const char* wayland_display, const char* oturum_turu) {
  return (wayland_display && *wayland_display) || (oturum_turu && std::string_view(oturum_turu) == "wayland");
}

Yakalama::Yakalama(tk::Yorumlayici& y, const ui::Hizmetler& h, YakalamaDurumu& durum, Bildirimler& bildirimler,
                   AskiyaKoyma& askiya, YakalamaAraclari araclar)
    : y_(y), h_(h), bildirimler_(bildirimler), askiya_(askiya), araclar_(std::move(araclar)), durum_(durum) {}

Yakalama::~Yakalama() {
  canli_.bitir();
  std::vector<Is> isler;
  {
    std::lock_guard k(isler_kilit_);
    isler.swap(isler_);
  }
  for (auto& i : isler)
    if (i.t.joinable()) i.t.join();
}

pid_t Yakalama::kendi_pid() const { return araclar_.kendi_pid ? araclar_.kendi_pid : ::getpid(); }

void Yakalama::is_baslat(std::function<void()> fn, HataFn hata_fn) {
  std::lock_guard k(isler_kilit_);
  // Bitmiş olanlar toplanır: gün boyu yakalamalar iş parçacığı artığı bırakmasın.
  for (auto it = isler_.begin(); it != isler_.end();) {
    if (it->bitti->load()) {
      it->t.join();
      it = isler_.erase(it);
    } else {
      ++it;
    }
  }
  auto bitti = std::make_shared<std::atomic<bool>>(false);
  isler_.push_back({std::thread([fn = std::move(fn), hata_fn = std::move(hata_fn), bitti] {
                      bool hata = false;
                      try {
                        fn();
                      } catch (const std::exception& e) {
                        hata = true;
                        core::gunluk_yaz("medula", "Reçete yakalanamadı", e);
                      } catch (...) {
                        hata = true;
                        core::gunluk_yaz("medula", "Reçete yakalanamadı",
                                         core::hata_bilgisi(std::current_exception()));
                      }
                      // İstem "okunuyor"da kalmasın: eczacı nedeni görür, istem yeniden kurulur.
                      if (hata && hata_fn) {
                        try {
                          hata_fn(std::string(BEKLENMEYEN_HATA));
                        } catch (...) {
                          // İleti gönderilemedi: istemin Vazgeç'i yine kapatır.
                        }
                      }
                      bitti->store(true);
                    }),
                    bitti});
}

std::shared_ptr<ui::IkincilPencere> Yakalama::istem() const {
  return istem_ && istem_->var() ? istem_->win : nullptr;
}

std::string Yakalama::istem_durumu() const {
  if (!istem_ || !istem_->var()) return {};
  return istem_->durum.al("-text").metin();
}

bool Yakalama::wayland() const {
  if (araclar_.wayland) return *araclar_.wayland;
  return wayland_oturumu(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
}

void Yakalama::recete_kopyala(platform::PencereNo hedef, const HataFn& hata_fn, std::shared_ptr<Istem> kapatilacak) {
  KopyaSonucu s;
  if (araclar_.masaustu && araclar_.pano && araclar_.girdi) {
    YakalamaOrtami o{*araclar_.masaustu, *araclar_.pano, *araclar_.girdi, araclar_.uyu, araclar_.simdi};
    s = sayfayi_kopyala(o, hedef);
  } else {
    s.mesaj = SAYFA_OKUNAMADI;
  }
  sonucu_isle(std::move(s), hata_fn, std::move(kapatilacak));
}

void Yakalama::sonucu_isle(KopyaSonucu s, const HataFn& hata_fn, std::shared_ptr<Istem> kapatilacak) {
  if (s.mesgul) return;  // süren yakalama kendi sonucunu bildirir
  if (!s.tamam) {
    hata_fn(s.mesaj);
    return;
  }
  auto veri = std::make_shared<const Recete>(std::move(s.recete));
  durum_.son_recete.yayimla(veri);
  // Günlük destek paketine girer: hastanın adı ve reçete numarası yazılmaz.
  core::gunluk_yaz("medula", "Reçete panodan alındı: " + std::to_string(veri->ilaclar.size()) + " ilaç");
  if (katalogu_besle_) {
    std::vector<std::pair<std::string, std::string>> ciftler;
    // Okunamayan satır (barkod ya da kutu değil) ortak kataloğa gitmez; diyalogda düzeltilir.
    for (const auto& i : veri->ilaclar)
      if (satir_gecerli(i)) ciftler.emplace_back(i.barkod, i.ad);
    try {
      katalogu_besle_(ciftler);
    } catch (...) {
      // Katalog beslemesi sessizdir; yakalamayı durdurmaz.
    }
  }
  auto canli = canli_.zayif();
  h_.zamanlama.gonder([this, canli, veri, kapatilacak] {
    if (canli.expired()) return;
    if (kapatilacak && kapatilacak->var()) kapatilacak->win->destroy();
    // Geçişten sonra sayfaya alışkanlıkla yapılan tık diyaloğu ve ardından gelen kutuyu gömmesin.
    ui::onde_tut(y_, kOndeTutma);
    askiya_.aski_poset_koy();
    h_.zamanlama.sonra(kBenzerlikGecikmesi, [this, canli, hasta = veri->hasta, tc = veri->tc] {
      if (canli.expired()) return;
      bildirimler_.benzerlik_kontrol(hasta, -1, tc);
    });
  });
}

void Yakalama::medula_yakala(std::optional<platform::PencereNo> onceki) {
  if (auto w = istem()) {
    w->lift();
    return;
  }
  if (onceki && *onceki != 0 && araclar_.masaustu) {
    bool tamam = false;
    try {
      tamam = araclar_.masaustu->pencere_bilgisi(*onceki).has_value() && araclar_.masaustu->one_al(*onceki);
    } catch (...) {
      tamam = false;  // pencere öne alınamadı: istem yolu
    }
    if (tamam) {
      auto canli = canli_.zayif();
      auto hata = [this, canli](const std::string& mesaj) {
        h_.zamanlama.gonder([this, canli, mesaj] {
          if (canli.expired()) return;
          h_.iletiler.goster({std::string(RECETE_ALINAMADI), mesaj, "warning", "ok", "."});
        });
      };
      const platform::PencereNo hedef = *onceki;
      is_baslat(
          [this, hedef, hata] {
            araclar_.uyu ? araclar_.uyu(kOneAlmaBeklemesi) : std::this_thread::sleep_for(kOneAlmaBeklemesi);
            recete_kopyala(hedef, hata, nullptr);
          },
          hata);
      return;
    }
  }
  istem_ac();
}

void Yakalama::istem_ac() {
  const std::string bg = ui::T::ZEMIN, fg = ui::T::YAZI, fg2 = ui::T::YAZI2;
  auto istem = std::make_shared<Istem>();
  istem->win = ui::ikincil_pencere(tk::Widget::kok(y_), ui::PencereTuru::istenen, {{"-bg", Obj(bg)}});
  auto& win = *istem->win;
  win.title(std::string(RECETE_AL_BASLIK));
  win.resizable(false, false);
  win.attributes({Obj("-topmost"), Obj(1)});
  ui::ekran_orta(win, 420, 200);
  ui::kullaniciya_getir(win);
  const tk::Widget w = win.widget();
  auto etiket = [&](std::string_view metin, const ui::YaziTanimi& yazi, const std::string& renk,
                    const tk::Secenekler& ek = {}) {
    tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(bg)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(y_)}};
    s.insert(s.end(), ek.begin(), ek.end());
    return tk::Widget::olustur(y_, "label", w, s);
  };
  etiket("🖱", ui::yt("Segoe UI", 22), "#168FE5").pack({{"-side", "top"}, {"-pady", Obj::liste({18, 2})}});
  etiket(RECETE_AL_ISTEM, ui::yt("Segoe UI", 12, {"bold"}), fg).pack({{"-side", "top"}});
  istem->durum = etiket(RECETE_AL_ILK_DURUM, ui::yt("Segoe UI", 9), fg2, {{"-wraplength", 370}, {"-justify", "center"}});
  istem->durum.pack({{"-side", "top"}, {"-pady", Obj::liste({6, 0})}});
  std::weak_ptr<Istem> zayif = istem;
  ui::T::btn(w, "Vazgeç", [zayif] {
    if (auto i = zayif.lock(); i && i->win) i->win->destroy();
  }).pack({{"-side", "bottom"}, {"-pady", 12}});
  // İstem klavyeyi alınca yeniden kurulur: yoklamanın göremeyeceği kadar kısa bir geçiş de sayılır.
  y_.bagla(win.yol(), "<FocusIn>", [zayif](const tk::Olay&) {
    if (auto i = zayif.lock(); i && !i->okunuyor) i->denenen = 0;
    return tk::Sonuc::Devam;
  });
  // Pencere yok olunca yoklama durur; Escape, kapatma kutusu ve Vazgeç aynı yoldan.
  w.temizlikte([zayif] {
    if (auto i = zayif.lock()) i->durduruldu = true;
  });
  istem_ = istem;
  h_.zamanlama.sonra(kIlkYoklama, [this, istem, canli = canli_.zayif()] {
    if (!canli.expired()) bekle(istem);
  });
}

void Yakalama::bekle(std::shared_ptr<Istem> istem) {
  if (!istem->var()) return;
  platform::PencereNo h = 0;
  pid_t pid = 0;
  try {
    if (araclar_.masaustu) {
      h = araclar_.masaustu->etkin_pencere();
      if (h) {
        const auto b = araclar_.masaustu->pencere_bilgisi(h);
        pid = b ? b->pid : 0;
      }
    }
  } catch (...) {
    h = 0;  // öndeki pencere değişirken okunamadı: sonraki yoklama
  }
  auto canli = canli_.zayif();
  // Sahibi bilinmeyen pencere (pid 0) başka bir programındır: kendi pencerelerimiz pid taşır.
  const bool yabanci = h != 0 && pid != kendi_pid();
  if (h == 0 && wayland()) {
    // Bildirim ekranda değilse (ilk kez ya da araya bir ileti girdiyse) hemen söylenir.
    istem->x_disi = std::min(istem->x_disi + 1, kXDisiYoklama);
    if (istem->x_disi == kXDisiYoklama && !istem->okunuyor &&
        istem->durum.al("-text").metin() != WAYLAND_TARAYICI)
      wayland_bildir(istem);
  } else {
    istem->x_disi = 0;
  }
  if (h != 0 && !yabanci && istem->wayland_bildirildi && !istem->okunuyor) elle_kopyaya_bak(istem);
  if (h != 0 && h != istem->denenen) istem->denenen = 0;
  if (yabanci && !istem->okunuyor && istem->denenen == 0) {
    istem->okunuyor = true;
    istem->denenen = h;
    istem->durum.ayarla("-text", Obj(RECETE_OKUNUYOR));
    h_.zamanlama.sonra(kOkumaGecikmesi, [this, canli, istem, h] {
      if (canli.expired()) return;
      std::weak_ptr<Istem> zayif = istem;
      auto hata = [this, canli, zayif](const std::string& mesaj) {
        h_.zamanlama.gonder([canli, zayif, mesaj] {
          if (canli.expired()) return;
          // Kapanmış istemin iletisi görünmez; açık istem yeniden kurulur.
          if (auto i = zayif.lock(); i && i->var()) {
            i->okunuyor = false;
            i->durum.ayarla("-text", Obj(mesaj + "\n" + std::string(RECETE_AL_YENIDEN)));
          }
        });
      };
      is_baslat([this, h, hata, istem] { recete_kopyala(h, hata, istem); }, hata);
    });
  }
  h_.zamanlama.sonra(kYoklamaArasi, [this, canli, istem] {
    if (!canli.expired()) bekle(istem);
  });
}

void Yakalama::wayland_bildir(const std::shared_ptr<Istem>& istem) {
  const bool ilk = !istem->wayland_bildirildi;
  istem->wayland_bildirildi = true;
  auto& win = *istem->win;
  // Uzun ileti sığsın; istem X'in en üstünde kalır (Wayland penceresinin üstüne çıkması yöneticiye bağlı).
  istem->durum.ayarla("-wraplength", Obj(500));
  istem->durum.ayarla("-text", Obj(WAYLAND_TARAYICI));
  if (ilk) ui::ekran_orta(win, 560, 330);
  win.attributes({Obj("-topmost"), Obj(1)});
  win.lift();
  if (!ilk || !araclar_.pano) return;
  // Eczacının kopyası bundan sonra gelir: şimdiki pano, onu ayırt etmek ve sonra geri koymak için.
  std::weak_ptr<Istem> zayif = istem;
  auto canli = canli_.zayif();
  is_baslat(
      [this, canli, zayif] {
        auto yedek = araclar_.pano->yedekle();
        const auto sira = araclar_.pano->sira_no();
        h_.zamanlama.gonder([canli, zayif, yedek = std::move(yedek), sira]() mutable {
          if (canli.expired()) return;
          if (auto i = zayif.lock()) {
            i->elle_onceki = std::move(yedek);
            i->elle_bakilan = sira;
            i->elle_hazir = true;
          }
        });
      },
      {});
}

void Yakalama::elle_kopyaya_bak(const std::shared_ptr<Istem>& istem) {
  if (!istem->elle_hazir || !araclar_.pano || !araclar_.masaustu || !araclar_.girdi) return;
  const auto sira = araclar_.pano->sira_no();
  if (sira == istem->elle_bakilan) return;
  istem->elle_bakilan = sira;
  istem->okunuyor = true;
  auto canli = canli_.zayif();
  std::weak_ptr<Istem> zayif = istem;
  // Sonuç ana iş parçacığında: yeni kopya yoksa istem olduğu gibi kalır.
  auto bitti = [this, canli, zayif](std::string mesaj, bool degismedi) {
    h_.zamanlama.gonder([canli, zayif, mesaj = std::move(mesaj), degismedi] {
      if (canli.expired()) return;
      auto i = zayif.lock();
      if (!i || !i->var()) return;
      i->okunuyor = false;
      if (!degismedi) i->durum.ayarla("-text", Obj(mesaj + "\n" + std::string(WAYLAND_YENIDEN)));
    });
  };
  auto onceki = istem->elle_onceki;
  is_baslat(
      [this, bitti, istem, onceki = std::move(onceki)] {
        YakalamaOrtami o{*araclar_.masaustu, *araclar_.pano, *araclar_.girdi, araclar_.uyu, araclar_.simdi};
        KopyaSonucu s = elle_kopyalanani_oku(o, onceki);
        if (s.mesgul || s.degismedi) {
          bitti("", true);
          return;
        }
        if (s.tamam) {
          sonucu_isle(std::move(s), {}, istem);
          return;
        }
        bitti(s.mesaj, false);
      },
      [bitti](const std::string& mesaj) { bitti(mesaj, false); });
}

void Yakalama::onceki_pencere_izle() {
  try {
    if (araclar_.masaustu) {
      const platform::PencereNo h = araclar_.masaustu->etkin_pencere();
      if (h != 0) {
        const auto b = araclar_.masaustu->pencere_bilgisi(h);
        if (b && b->pid != kendi_pid()) durum_.onceki_hwnd = h;
      }
    }
  } catch (...) {
    // Platform hatası vuruşu boşa geçirir; hatırlanan pencere kalır, zincir sürer.
  }
  auto canli = canli_.zayif();
  h_.zamanlama.sonra(400, [this, canli] {
    if (!canli.expired()) onceki_pencere_izle();
  });
}

}  // namespace morvadelin::capture
