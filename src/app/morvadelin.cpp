#include "app/morvadelin.h"

#include <algorithm>
#include <filesystem>

#include "app/hosgeldin.h"
#include "app/kurulum_ekrani.h"
#include "users/onay_ekrani.h"
#include "app/ulasilamadi.h"
#include "app/veri_yeri.h"
#include "users/yasal.h"
#include "users/kullanici.h"
#include "ui/pencere_diyalogu.h"
#include "core/ayar.h"
#include "core/gecici_dosya.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/sema_gunlugu.h"
#include "platform/x11.h"
#include "tk/foto.h"
#include "ui/ekran.h"
#include "ui/tema.h"

namespace morvadelin::app {

namespace fs = std::filesystem;
using ui::T;

std::string ana_baslik() { return "Morvadelin  v" + std::string(VERSIYON); }

void ikinci_baslangic(platform::TekOrnek& tek) {
  bool duyuruldu = false;
  try {
    duyuruldu = tek.goster_isareti_ver();
  } catch (...) {
  }
  if (!duyuruldu) {
    try {
      tk::Yorumlayici y(tk::Yorumlayici::Ayar{true});
      ui::bilgi_kutusu(y, "⚠️  Morvadelin", ZATEN_ACIK, "info", ".");
    } catch (...) {
    }
  }
  try {
    if (auto m = platform::x11_masaustu()) {
      for (const auto& p : m->pencereler()) {
        if (p.gorunur && p.baslik.rfind("Morvadelin", 0) == 0) {
          m->one_al(p.no);
          break;
        }
      }
    }
  } catch (...) {
  }
}

Morvadelin::Morvadelin(tk::Yorumlayici& y, platform::TekOrnek* tek)
    : y_(y), tek_(tek), ana_(std::make_unique<shell::AnaPencere>(y, ana_kancalari())), zamanlama_(y) {
  // Göç satırları ve destek dosyası programın sürümünü yazar; veritabanı hazırlanmadan önce.
  data::program_surumu_kur(std::string(VERSIYON));
  ortam_.y = &y_;
  ortam_.acilis_penceresi = [this] { return ana_->acilis_penceresi(); };
  ortam_.kapaniyor = [this] { return kapaniyor_; };
  ortam_.kapat = [this] { destroy(); };
  // Giriş kartı ve giriş sonrası: kullanıcılar bölümünün nesnesi; pencereleri ana pencereden.
  oturum_ = std::make_unique<users::Oturum>(zamanlama_, &y_, giris_kancalari());
  giris_ekrani_fn = [this] { oturum_->giris_ekrani(); };
  giris_yapildi_fn = [this] { return oturum_->durum().has_value() && !oturum_->durum()->empty(); };
  ana_ekran_ac_fn = [this] { ana_->ana_ekran_ac(); };
}

// Kabuğun kişiye bağlı soruları oturumdan; kancalar çağrıldıkları anda okur (oturum sonra kurulur).
shell::AnaPencereKancalari Morvadelin::ana_kancalari() {
  shell::AnaPencereKancalari k;
  k.yetki_var = [this](std::string_view a) { return oturum_ && oturum_->yetki_var(a); };
  k.yonetici_mi = [this] { return oturum_ && oturum_->yonetici_mi(); };
  k.aktif_personel = [this] { return oturum_ ? oturum_->aktif_personel() : std::string(); };
  k.yonetici_onayi = [this](std::function<void()> is, std::string ad, std::function<void()> iptal) {
    if (oturum_)
      oturum_->yonetici_onayi(std::move(is), std::move(ad), std::move(iptal));
    else if (iptal)
      iptal();
  };
  k.personel_degistir = [this] {
    if (oturum_) oturum_->personel_degistir();
  };
  k.destroy = [this] { destroy(); };
  k.versiyon = std::string(VERSIYON);
  return k;
}

users::GirisKancalari Morvadelin::giris_kancalari() {
  users::GirisKancalari k;
  k.ana_ekran_ac = [this] {
    if (ana_ekran_ac_fn) ana_ekran_ac_fn();
  };
  k.ae_yeniden_kur = [this] { ana_->ae_yeniden_kur(); };
  k.acilis_penceresi = [this] { return ui::pencere_diyalogu(ana_->acilis_penceresi()); };
  k.ic_pencere = [this] { return ui::pencere_diyalogu(ana_->ic_pencere()); };
  return k;
}

Morvadelin::~Morvadelin() {
  // Açık kartlar ve sayfalar yok edilirken ana pencereye dokunur: kök pencere ana pencere
  // yaşarken yok edilir, yorumlayıcının yıkıcısına bırakılmaz.
  try {
    if (y_.cagir({"winfo", "exists", "."}).mantiksal()) y_.cagir({"destroy", "."});
  } catch (...) {
  }
  if (ui::ANA_PENCERE() == ana_.get()) ui::ana_pencere_kur(nullptr);
}

BaslangicDurumu Morvadelin::kur() {
  // Kayıtlı tema, hiçbir pencere yapılmadan önce; okunamazsa açık tema.
  try {
    const auto yerel = core::ayar_yerel_yukle();
    std::string tema = "acik";
    if (auto it = yerel.find("tema"); it != yerel.end() && it->is_string() && !it->get<std::string>().empty())
      tema = it->get<std::string>();
    ui::tema_uygula(tema);
  } catch (...) {
    ui::tema_uygula("acik");
  }
  ui::tema_baglan(&y_);
  ui::ana_pencere_kur(ana_.get());

  y_.cagir({"wm", "geometry", ".", "1x1+-200+-200"});
  y_.cagir({"wm", "withdraw", "."});
  y_.bosta_isleri();
  y_.cagir({"wm", "title", ".", ana_baslik()});
  tk::Widget::kok(y_).ayarla("-bg", T::ZEMIN);
  T::varsayilanlar(tk::Widget::kok(y_));
  y_.cagir({"wm", "resizable", ".", 0, 0});
  try {
    const fs::path simge = core::yollar().SD / "morvadelin.png";
    if (fs::exists(simge)) {
      auto foto = tk::Foto::dosyadan(y_, simge);
      y_.cagir({"wm", "iconphoto", ".", "-default", foto.ad()});
      y_.tut(".", "simge", std::make_shared<tk::Foto>(foto));
    }
  } catch (...) {
  }

  const auto& yl = core::yollar();
  BaslangicHizmetleri h;
  h.ayar_denetle = [] { return core::ayar_yerel_denetle(); };
  h.gecici_temizle = [](const fs::path& klasor) {
    for (const auto& p : core::eski_gecicileri_sil(klasor))
      core::gunluk_yaz("acilis", "Yarım kalmış geçici dosya silindi: " + p.string());
  };
  h.yerel_yukle = [] { return core::ayar_yerel_yukle(); };
  h.yerel_guncelle = [](const std::function<void(core::Sozluk&)>& fn) { return core::ayar_yerel_guncelle(fn); };
  h.dosya_var = [](const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
  };
  h.klasor_var = [](const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
  };
  h.db_hazirla = [] { return data::db_hazirla(); };
  h.kurulum_durumu = [] { return users::kurulum_durumu(); };
  h.yasal_onay_yapildi_mi = [] { return users::yasal_onay_yapildi_mi(); };
  h.katalog_yukle = [this] { data::katalog_db_yukle(katalog_, [] { return data::db_baglan(); }); };
  h.hastalari_tazele = [this] {
    if (hastalari_tazele_fn) hastalari_tazele_fn();
  };
  h.gunluk = [](std::string_view b, std::string_view m, const std::optional<core::Hata>& e) { core::gunluk_yaz(b, m, e); };
  h.programi_kapat = [this] { destroy(); };
  baslangic_ = std::make_unique<Baslangic>(std::move(h),
                                           BaslangicYollari{yl.VD, yl.ORTAK, yl.DB_YOLU, core::gunluk_yolu(), yl.AG_UZERINDE, yl.YEDEK_KLASOR},
                                           *this, zamanlama_);
  const BaslangicDurumu d = baslangic_->baslat();
  if (d.sonuc == BaslangicSonucu::Hazir && tek_) zamanlama_.sonra(600, [this] { cagri_izle(); });
  return d;
}

void Morvadelin::cagri_izle() {
  if (kapaniyor_) return;
  try {
    if (tek_ && tek_->isaret_geldi_mi()) one_cagir();
  } catch (...) {
  }
  try {
    zamanlama_.sonra(400, [this] { cagri_izle(); });
  } catch (...) {
  }
}

void Morvadelin::one_cagir() {
  if (giris_yapildi_fn && giris_yapildi_fn()) {
    if (ana_ekran_ac_fn) ana_ekran_ac_fn();
    return;
  }
  if (ana_->ae_pencere_hazir()) {
    try {
      if (y_.cagir({"wm", "state", "."}).metin() == "iconic") y_.cagir({"wm", "deiconify", "."});
      y_.cagir({"raise", "."});
      y_.cagir({"focus", "-force", "."});
    } catch (const std::exception&) {
    }
  }
  for (const auto& c : y_.cagir({"winfo", "children", "."}).metinler()) {
    try {
      if (y_.cagir({"winfo", "toplevel", c}).metin() != c) continue;
      if (!y_.cagir({"winfo", "ismapped", c}).mantiksal()) continue;
      y_.cagir({"wm", "deiconify", c});
      y_.cagir({"raise", c});
      y_.cagir({"focus", "-force", c});
    } catch (const std::exception&) {
    }
  }
}

void Morvadelin::destroy() {
  if (kapaniyor_) return;
  kapaniyor_ = true;
  if (kapanis_oncesi_fn) {
    try {
      kapanis_oncesi_fn();
    } catch (const std::exception& e) {
      core::gunluk_yaz("kapanis", "Kapanış işi başarısız", e);
    }
  }
  try {
    y_.cagir({"destroy", "."});
  } catch (const std::exception&) {
  }
}

std::optional<VeriYeri> Morvadelin::veri_yeri_sor() {
  VeriYeriHizmetleri h;
  h.klasor_dene = [](std::string_view p) { return data::ortak_klasor_dene(p); };
  h.yerel_guncelle = [](const std::function<void(core::Sozluk&)>& fn) { return core::ayar_yerel_guncelle(fn); };
  h.ayar_dosyasi = core::yollar().AYAR_DOSYA.string();
  return veri_yeri_penceresi(ortam_, h);
}

void Morvadelin::yeniden_baslatin() {
  if (kapaniyor_) return;
  try {
    ui::bilgi_kutusu(y_, "Yeniden başlatın", "Ortak klasör ayarlandı.\n\nMorvadelin'i kapatıp yeniden açın.");
  } catch (const std::exception&) {
  }
}

bool Morvadelin::ulasilamadi_bekle(bool tekrar) {
  if (kapaniyor_) return false;
  return ulasilamiyor_ekrani_bekle(ortam_, core::yollar().ORTAK, tekrar);
}

void Morvadelin::ulasilamadi(UlasilamadiIslemleri islemler) {
  if (kapaniyor_) return;
  ulasilamiyor_ekrani(ortam_, core::yollar().ORTAK, std::move(islemler));
}

void Morvadelin::durdur(const std::string& mesaj) {
  if (kapaniyor_) return;
  try {
    y_.cagir({"tk_messageBox", "-title", "Morvadelin — Veritabanı", "-message", mesaj, "-icon", "error", "-type", "ok"});
  } catch (const std::exception&) {
  }
}

void Morvadelin::ayar_durdur(const std::string& mesaj) {
  if (kapaniyor_) return;
  try {
    y_.cagir({"tk_messageBox", "-title", "Morvadelin — Ayarlar", "-message", mesaj, "-icon", "error", "-type", "ok"});
  } catch (const std::exception&) {
  }
}

void Morvadelin::yasal_onay(std::function<void()> sonra) {
  if (kapaniyor_) return;
  users::OnayHizmetleri h;
  h.yasal_onay_kaydet = [] { return users::yasal_onay_kaydet(); };
  h.ortak_klasor = [] { return core::ortak_klasor().string(); };
  users::yasal_onay_ekrani(ortam_, h, std::move(sonra));
}

void Morvadelin::giris() {
  if (kapaniyor_) return;
  if (giris_ekrani_fn) {
    giris_ekrani_fn();
    return;
  }
  // Giriş kartı bağlanmadıysa: en azından açılışın buraya vardığı görülsün.
  auto p = ana_->acilis_penceresi();
  p->title("Morvadelin — Giriş");
  p->widget().ayarla("-bg", T::ZEMIN);
  p->geometry("380x350");
  T::baslik_serit(p->widget(), "Giriş");
  etiket(p->widget(), "Giriş ekranı hazırlanıyor.", T::ZEMIN, T::YAZI2, T::f(10), 320)
      .pack({{"-padx", 22}, {"-pady", 22}, {"-anchor", "w"}});
}

void Morvadelin::kurulum() {
  if (kapaniyor_) return;
  KurulumGecisleri g;
  g.hos_geldin = [this](const std::string& kullanici) {
    hos_geldiniz_ekrani(ortam_, kullanici, [this] { giris(); });
  };
  g.giris = [this] { giris(); };
  g.alan_yuksekligi = [] {
    const auto a = ui::calisma_alani();
    return a ? a->yukseklik() : 0;
  };
  kurulum_sihirbazi(ortam_, std::move(g));
}

}  // namespace morvadelin::app
