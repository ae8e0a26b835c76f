#include "app/kurulum_ekrani.h"

#include <map>
#include <memory>

#include "app/kurulum.h"
#include "ui/ekran.h"
#include "core/metin.h"
#include "tk/degisken.h"
#include "ui/diyalog_iskeleti.h"

namespace morvadelin::app {

using ui::T;

namespace {

struct Sihirbaz {
  std::shared_ptr<ui::Pencere> dlg;
  std::map<std::string, tk::Degisken> gvd;
  tk::Degisken uyari_var;
  tk::Widget ilk;
  std::function<void(const std::string& kullanici)> hos_geldin;
  std::function<void()> giris;
};

}  // namespace

void kurulum_sihirbazi(const ui::AcilisOrtami& o, std::function<void(const std::string& kullanici)> hos_geldin,
                       std::function<void()> giris) {
  auto& y = *o.y;
  auto s = std::make_shared<Sihirbaz>();
  s->hos_geldin = std::move(hos_geldin);
  s->giris = std::move(giris);
  // Sihirbazın boyu bu ekranın çalışma alanına göre; okunamazsa ekranın tamamı.
  const auto calisma = ui::calisma_alani();
  int sh = calisma ? calisma->yukseklik() : 0;
  if (sh <= 0) sh = static_cast<int>(tk::Widget::kok(y).winfo_screenheight());
  ui::IskeletAyari ayar;
  ayar.baslik = "Morvadelin — Kurulum";
  ayar.genislik = SIHIRBAZ_GENISLIK;
  ayar.yukseklik = sihirbaz_yuksekligi(sh);
  ayar.zemin = ayar.ust_zemin = ui::BG;
  ayar.kapat = [] {};
  ayar.govde_yeri = {{"-padx", tk::Obj::liste({24, 0})}, {"-pady", tk::Obj(0)}};
  ayar.alt_yeri = {{"-padx", tk::Obj(24)}, {"-pady", tk::Obj::liste({0, 14})}};
  auto iskelet = ui::DiyalogIskeleti::kur(o.acilis_penceresi(), ayar);
  s->dlg = iskelet.paylasim();
  auto& dlg = *s->dlg;
  const tk::Widget kart = dlg.widget();
  dlg.resizable(false, true);
  dlg.minsize(520, 420);

  auto bas_f = tk::Widget::olustur(y, "frame", iskelet.ust(), {{"-bg", tk::Obj(ui::BG)}});
  bas_f.pack({{"-fill", "x"}, {"-pady", tk::Obj::liste({16, 8})}});
  etiket(bas_f, "Morvadelin", ui::BG, ui::ACCENT, ui::yt("Segoe UI", 20, {"bold"})).pack();
  etiket(bas_f, "Kuruluma hoş geldiniz", ui::BG, ui::FG2, ui::yt("Segoe UI", 10)).pack();
  const tk::Widget alt_f = iskelet.alt();
  s->uyari_var = tk::Degisken(y, tk::Obj(""));
  s->uyari_var.pencereye_bagla(kart);
  tk::Widget::olustur(y, "label", alt_f,
                      {{"-textvariable", tk::Obj(s->uyari_var.ad())},
                       {"-bg", tk::Obj(ui::BG)},
                       {"-fg", tk::Obj(ui::ERROR)},
                       {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)},
                       {"-wraplength", 470},
                       {"-justify", "left"}})
      .pack({{"-fill", "x"}});
  const tk::Widget form = iskelet.govde();
  y.cagir({"grid", "columnconfigure", form.yol(), 1, "-weight", 1});
  y.cagir({"grid", "columnconfigure", form.yol(), 3, "-weight", 1});

  auto baslik = [&](const char* metin, int satir) {
    etiket(form, metin, ui::BG, ui::ACCENT, ui::yt("Segoe UI", 9, {"bold"}))
        .grid({{"-row", satir}, {"-column", 0}, {"-columnspan", 4}, {"-sticky", "w"}, {"-pady", tk::Obj::liste({10, 2})}});
  };
  auto yardim = [&](const char* metin, int satir, const std::string& renk, int sarma, int alt_bosluk) {
    etiket(form, metin, ui::BG, renk, ui::yt("Segoe UI", 8), sarma)
        .grid({{"-row", satir}, {"-column", 1}, {"-columnspan", 3}, {"-sticky", "w"},
               {"-pady", tk::Obj::liste({0, alt_bosluk})}});
  };
  auto alan = [&](const char* et, const char* anahtar, int satir, int sutun, bool genis, bool gizli, int rakam) {
    etiket(form, et, ui::BG, ui::FG, ui::yt("Segoe UI", 9))
        .grid({{"-row", satir}, {"-column", sutun}, {"-sticky", "e"}, {"-padx", tk::Obj::liste({0, 6})}, {"-pady", 2}});
    tk::Degisken v(y, tk::Obj(""));
    v.pencereye_bagla(kart);
    tk::Secenekler sec = {{"-textvariable", tk::Obj(v.ad())},
                          {"-bg", tk::Obj(ui::PANEL)},
                          {"-fg", tk::Obj(ui::FG)},
                          {"-relief", "flat"},
                          {"-bd", 0},
                          {"-highlightthickness", 1},
                          {"-highlightbackground", tk::Obj(ui::BORDER)},
                          {"-highlightcolor", tk::Obj(ui::ACCENT)},
                          {"-insertbackground", tk::Obj(ui::FG)},
                          {"-font", ui::yt("Segoe UI", 10).tcl(y)}};
    if (gizli) sec.emplace_back("-show", tk::Obj("•"));
    auto e = tk::Widget::olustur(y, "entry", form, sec);
    if (rakam > 0) {
      const std::size_t maks = static_cast<std::size_t>(rakam);
      const std::string kontrol = e.komut_olustur([maks](const std::vector<tk::Obj>& a) -> tk::Obj {
        return tk::Obj(rakam_kurali(a.empty() ? std::string() : a[0].metin(), maks));
      });
      e.ayarla({{"-validate", tk::Obj("key")}, {"-validatecommand", tk::Obj::liste({tk::Obj(kontrol), tk::Obj("%P")})}});
    }
    e.grid({{"-row", satir}, {"-column", sutun + 1}, {"-columnspan", genis ? 3 : 1}, {"-sticky", "ew"},
            {"-ipady", 3}, {"-pady", 2}, {"-padx", tk::Obj::liste({0, genis ? 0 : 12})}});
    s->gvd[anahtar] = v;
    if (!s->ilk.gecerli()) s->ilk = e;
  };

  int r = 0;
  baslik("ECZANE", r++);
  alan("Eczane Adı", "eczane_adi", r++, 0, true, false, 0);
  alan("GLN Numarası", "gln", r++, 0, true, false, static_cast<int>(GLN_UZUNLUK));
  yardim("Eczanenizin 13 haneli GLN numarası (ITS ve Medula'da kullanılan).", r++, ui::FG2, 380, 2);
  baslik("İLETİŞİM", r++);
  alan("Cep Telefonu", "cep", r, 0, false, false, 10);
  alan("Sabit Hat", "sabit", r++, 2, false, false, 10);
  yardim("Başında 0 OLMADAN, 10 hane. Örnek: 5050001122 — 2120001122", r++, ui::FG2, 380, 2);
  baslik("YÖNETİCİ HESABI", r++);
  alan("Eczacı Adı Soyadı", "eczaci_ad", r++, 0, true, false, 0);
  alan("Kullanıcı Adı", "kullanici", r++, 0, true, false, 0);
  yardim("Bu hesap yönetici olur: tüm bölümlere erişir ve personel tanımlayabilir.", r++, ui::FG2, 340, 2);
  alan("Şifre", "sifre", r++, 0, true, true, 0);
  alan("Şifre (tekrar)", "sifre2", r++, 0, true, true, 0);
  yardim("Şifre kurtarma yoktur. Unutulursa ayarlar sıfırlanıp program yeniden kurulur.", r++, ui::WARNING, 340, 4);

  std::weak_ptr<Sihirbaz> zayif = s;
  ui::IletiHizmeti* iletiler = &o.iletiler();
  auto kur = [zayif, iletiler] {
    auto s = zayif.lock();
    if (!s || !s->dlg->var_mi()) return;
    auto g = [&](const char* k) { return core::kirp(s->gvd[k].metin()); };
    KurulumGirdisi girdi{g("eczane_adi"), g("gln"),       g("cep"),
                         g("sabit"),      g("eczaci_ad"), g("kullanici"),
                         s->gvd["sifre"].metin(), s->gvd["sifre2"].metin()};
    if (auto ileti = kurulum_denetle(girdi)) {
      s->uyari_var.ata(tk::Obj(*ileti));
      return;
    }
    switch (kurulum_kaydet(girdi)) {
      case KurulumKaydi::Hata:
        s->uyari_var.ata(tk::Obj(std::string(KURULUM_KAYIT_HATASI)));
        return;
      case KurulumKaydi::ZatenKurulu: {
        auto giris = s->giris;
        s->dlg->destroy();
        iletiler->goster({"Morvadelin — Kurulum", std::string(KURULUM_ZATEN_VAR)});
        if (giris) giris();
        return;
      }
      case KurulumKaydi::Kaydedildi: {
        auto hos = s->hos_geldin;
        const std::string kullanici = girdi.kullanici;
        s->dlg->destroy();
        if (hos) hos(kullanici);
        return;
      }
    }
  };
  T::btn(alt_f, "Kurulumu Tamamla", kur, "birincil", 12)
      .pack({{"-fill", "x"}, {"-ipady", 2}, {"-pady", tk::Obj::liste({6, 0})}});
  dlg.bind("<Return>", [kur](const tk::Olay&) {
    kur();
    return tk::Sonuc::Kes;
  });
  if (s->ilk.gecerli()) tk::Widget(y, s->ilk.yol()).focus_set();
  kart.temizlikte([s]() mutable { s.reset(); });
}

}  // namespace morvadelin::app
