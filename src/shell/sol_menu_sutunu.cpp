// Sol menü sütununun pencere öğeleri (AnaPencere üyeleri); kuralları sol_menu.cpp'dedir.
#include "shell/sol_menu.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>

#include "shell/ana_pencere.h"
#include "shell/menu_rozetleri.h"
#include "shell/sayfa_yoneticisi.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/saat.h"
#include "ui/ipucu.h"
#include "ui/metin_sigdir.h"
#include "ui/tema.h"

namespace morvadelin::shell {

// ---------------------------------------------------------------- sütun

namespace {
struct MenuDuzeni;
struct Selam {
  tk::Widget sutun, soz, selam, hm, sn, tarih;
  std::string son_soz;
  // Son yazılanlar: Tk aynı yazıyla da etiketi yeniden çizer; her saniye yalnızca değişen yazılır.
  std::string son_selam, son_hm, son_sn, son_tarih;
  std::weak_ptr<MenuDuzeni> duzen;  // günün sözü değişince satır sayısı da değişebilir
};

tk::Widget etiket(tk::Yorumlayici& y, const tk::Widget& ust, const tk::Secenekler& kw) {
  tk::Secenekler s = {{"-bg", tk::Obj(AnaPencere::AE_MENU_BG)}, {"-bd", 0}};
  s.insert(s.end(), kw.begin(), kw.end());
  return tk::Widget::olustur(y, "label", ust, s);
}
tk::Widget cerceve(tk::Yorumlayici& y, const tk::Widget& ust, const tk::Secenekler& kw = {}) {
  tk::Secenekler s = {{"-bg", tk::Obj(AnaPencere::AE_MENU_BG)}};
  s.insert(s.end(), kw.begin(), kw.end());
  return tk::Widget::olustur(y, "frame", ust, s);
}
using ui::cift;

// Menü öğesinin renkleri: zemin, sol şerit ve yazı; imza öğenin son boyandığı renklerdir.
struct OgeRenkleri {
  std::string zemin, serit, yazi;
  std::string imza() const { return zemin + " " + serit + " " + yazi; }
};
OgeRenkleri oge_renkleri(bool secili, bool ust) {
  const std::string zemin =
      secili ? AnaPencere::AE_MENU_SECILI : (ust ? AnaPencere::AE_MENU_UST : AnaPencere::AE_MENU_BG);
  return {zemin, secili ? std::string(ui::UygRenk::P_MINT) : zemin, (secili || ust) ? "#FFFFFF" : "#9CA3AF"};
}

// Sütuna sığmayınca gizlenen bloklar ve onları yerlerine geri koymanın bilgisi. Her parçanın pack
// seçenekleri ve çerçevesindeki pack sırası kurulurken (her şey görünürken) bir kez okunur.
struct MenuDuzeni {
  struct Blok {
    std::vector<std::string> parcalar;  // birlikte gizlenenler (hızlı düğmeler ve altlarındaki boşluk); boş olabilir
    int kutu = -1;                      // selam kutusundaysa 0
    std::function<int()> pay;           // boş: parçaların boyları toplamı
    std::function<void(bool gorunur)> degisti;
  };
  tk::Widget sutun;
  std::string selam_kutusu;
  std::vector<Blok> bloklar;  // gizlenme sırası (sol_menu.h)
  std::map<std::string, tk::Secenekler> yerler;
  std::map<std::string, int> bosluklar;  // dikey dış boşluk (üst + alt)
  std::map<std::string, std::string> kaplar;
  std::map<std::string, std::vector<std::string>> siralar;
  std::vector<bool> gorunen;
  // Hızlı düğmelerin ikon bloğu ve düğmelerin kendisi: düğmelerin payı ikonsuz boylarıdır.
  // İkonlar tuvallere çizilir: bloğun parçası yoktur, görünüp görünmediği burada tutulur.
  std::optional<std::size_t> ikon_blogu, hizli_blogu;
  bool ikonlar_gorunur = true;
  bool calisiyor = false, yeniden = false;
  bool bekliyor = false;  // boy değişiminin zamanlayıcısı kurulu
  // Son düzenlemenin okuduğu boylar ve ardından kurulan doğrulamalar: boylar yerleşim bitince kesinleşir.
  std::vector<int> son_paylar;
  int dogrulama = 0;
  std::weak_ptr<MenuDuzeni> ben;

  tk::Yorumlayici& y() const { return sutun.y(); }
  bool paketli(const std::string& yol) const { return y().cagir({"winfo", "manager", yol}).metin() == "pack"; }

  void kaydet(const std::string& kap) {
    auto& sira = siralar[kap];
    sira = y().cagir({"pack", "slaves", kap}).metinler();
    for (const auto& yol : sira) {
      const auto bilgi = y().cagir({"pack", "info", yol}).ogeler();
      tk::Secenekler s;
      int bosluk = 0;
      for (std::size_t i = 0; i + 1 < bilgi.size(); i += 2) {
        const std::string ad = bilgi[i].metin();
        if (ad == "-in") continue;
        s.emplace_back(ad, bilgi[i + 1]);
        if (ad == "-pady") {
          const auto p = bilgi[i + 1].ogeler();
          bosluk = static_cast<int>(p.size() == 2 ? p[0].tamsayi() + p[1].tamsayi() : 2 * p[0].tamsayi());
        }
      }
      yerler[yol] = std::move(s);
      bosluklar[yol] = bosluk;
      kaplar[yol] = kap;
    }
  }
  int istek(const std::string& yol) const { return static_cast<int>(tk::Widget(y(), yol).winfo_reqheight()); }
  // Sonradan sütuna konmuş (kurulurken bilinmeyen) bir parçanın boşluğu sayılmaz, boyu sayılır.
  int pay(const std::string& yol) const {
    const auto it = bosluklar.find(yol);
    return istek(yol) + (it == bosluklar.end() ? 0 : it->second);
  }
  int pay(const Blok& b) const {
    if (b.pay) return b.pay();
    int p = 0;
    for (const auto& yol : b.parcalar) p += pay(yol);
    return p;
  }
  // Çerçevedeki pack sırasında kendinden sonraki ilk paketli parçanın önüne geri konur.
  void yerine_koy(const std::string& yol) {
    if (paketli(yol)) return;
    tk::Secenekler s = yerler.at(yol);
    const auto& sira = siralar.at(kaplar.at(yol));
    for (auto it = std::find(sira.begin(), sira.end(), yol); it != sira.end(); ++it)
      if (*it != yol && paketli(*it)) {
        s.emplace_back("-before", tk::Obj(*it));
        break;
      }
    tk::Widget(y(), yol).pack(s);
  }
  void gizle(const std::string& yol) {
    if (paketli(yol)) tk::Widget(y(), yol).pack_forget();
  }

  // Sütunun boyuna göre süsler gizlenir ya da geri gelir; menü öğeleri hep yerinde kalır. Bekleyen
  // yerleşim zorlanmaz ("update idletasks" yeniden kurulan pencerenin bütün çizimini bu tek olaya
  // katıyordu): çerçevelerin istediği boy yerleşim bittiğinde kesinleşir, okunan boylar değiştikçe
  // düzen bir sonraki boşta yeniden bakar. O sırada gelen ikinci istek bu çağrı bitince bir kez daha çalışır.
  void duzenle() {
    if (calisiyor) {
      yeniden = true;
      return;
    }
    calisiyor = true;
    do {
      yeniden = false;
      bir_kez();
    } while (yeniden);
    calisiyor = false;
  }
  // Okunan boylar öncekilerden farklıysa yerleşim sürüyor olabilir: bir sonraki boşta yeniden bakılır
  // (aynı boylar gelince, en çok birkaç kez).
  void dogrula(int yer, const std::vector<MenuBlokPayi>& paylar) {
    std::vector<int> v{yer};
    for (const auto& p : paylar) v.push_back(p.pay);
    if (v == son_paylar) {
      dogrulama = 0;
      return;
    }
    son_paylar = std::move(v);
    if (++dogrulama > 4) return;
    std::weak_ptr<MenuDuzeni> z = ben;
    sutun.after_idle([z] {
      if (auto k = z.lock()) k->duzenle();
    });
  }
  void bir_kez() {
    try {
      if (!sutun.var_mi()) return;
      const int boy = static_cast<int>(tk::Widget(y(), sutun.yol()).winfo_height());
      if (boy <= 1) return;  // henüz yerleşmedi
      // Hiç gizlenmeyenler: sütunun, bloklara ve selam kutusuna girmeyen parçaları.
      std::set<std::string> bloktakiler;
      for (const auto& b : bloklar) bloktakiler.insert(b.parcalar.begin(), b.parcalar.end());
      int yer = boy;
      for (const auto& yol : y().cagir({"pack", "slaves", sutun.yol()}).metinler())
        if (yol != selam_kutusu && !bloktakiler.count(yol)) yer -= pay(yol);
      std::vector<MenuBlokPayi> paylar;
      for (const auto& b : bloklar) paylar.push_back({pay(b), b.kutu});
      // Izgaranın istediği boy ikonları görünüyorsa onları da içerir.
      if (ikon_blogu && hizli_blogu && ikonlar_gorunur)
        paylar[*hizli_blogu].pay -= paylar[*ikon_blogu].pay;
      dogrula(yer, paylar);
      const auto yeni = gorunen_bloklar(yer, paylar, {selam_kutusu.empty() ? 0 : bosluklar.at(selam_kutusu)});
      if (yeni == gorunen) return;
      gorunen = yeni;
      bool selam_gorunur = false;
      for (std::size_t i = 0; i < bloklar.size(); ++i) selam_gorunur = selam_gorunur || (gorunen[i] && bloklar[i].kutu == 0);
      if (!selam_kutusu.empty()) {
        if (selam_gorunur)
          yerine_koy(selam_kutusu);
        else
          gizle(selam_kutusu);
      }
      for (std::size_t i = 0; i < bloklar.size(); ++i) {
        for (const auto& yol : bloklar[i].parcalar) {
          if (gorunen[i])
            yerine_koy(yol);
          else
            gizle(yol);
        }
        if (bloklar[i].degisti) bloklar[i].degisti(gorunen[i]);
      }
    } catch (const tk::TclHatasi& e) {
      core::hata_yaz("arayuz", "Menü yerleşimi düzenlenemedi", e);
    }
  }
};
}  // namespace

void AnaPencere::ae_menu_kur(const tk::Widget& win) {
  auto& y = y_;
  auto m = cerceve(y, win, {{"-width", ui::ol(196)}});
  m.pack({{"-side", "left"}, {"-fill", "y"}});
  y.cagir({"pack", "propagate", m.yol(), 0});
  menu_sutunu_ = m;
  auto duzen = std::make_shared<MenuDuzeni>();
  duzen->sutun = m;
  auto yeni_parcalar = [&y, &m](std::size_t once) {
    std::vector<tk::Widget> v;
    const auto parcalar = y.cagir({"pack", "slaves", m.yol()}).metinler();
    for (std::size_t i = once; i < parcalar.size(); ++i) v.emplace_back(y, parcalar[i]);
    return v;
  };

  ae_logo_kur(m);
  const auto logo = yeni_parcalar(0);

  auto sb = cerceve(y, m);
  sb.pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", cift(4, 12)}});
  auto s = std::make_shared<Selam>();
  s->sutun = m;
  s->soz = etiket(y, sb,
                  {{"-text", ""},
                   {"-fg", "#9FB3C8"},
                   {"-anchor", "center"},
                   {"-justify", "center"},
                   {"-wraplength", ui::ol(164)},
                   {"-font", ui::yt("Segoe UI", 9, {"italic"}).tcl(y)}});
  s->soz.pack({{"-fill", "x"}, {"-pady", cift(0, 10)}});
  s->selam = etiket(y, sb, {{"-fg", "#FACC15"}, {"-anchor", "center"}, {"-font", ui::yt("Segoe UI", 15, {"bold"}).tcl(y)}});
  s->selam.pack({{"-fill", "x"}});
  auto saat = cerceve(y, sb);
  saat.pack({{"-pady", cift(2, 0)}});
  s->hm = etiket(y, saat, {{"-fg", AE_MENU_YAZI}, {"-font", ui::yt("Segoe UI Light", 28).tcl(y)}});
  s->hm.pack({{"-side", "left"}, {"-anchor", "s"}});
  s->sn = etiket(y, saat, {{"-fg", tk::Obj(ui::UygRenk::P_MINT)}, {"-font", ui::yt("Segoe UI Light", 14).tcl(y)}});
  s->sn.pack({{"-side", "left"}, {"-anchor", "s"}, {"-pady", cift(0, 5)}});
  s->tarih = etiket(y, sb, {{"-fg", "#8296AE"}, {"-anchor", "center"}, {"-font", ui::yt("Segoe UI", 9).tcl(y)}});
  s->tarih.pack({{"-fill", "x"}});
  duzen->selam_kutusu = sb.yol();

  auto tik_fn = std::make_shared<std::function<void()>>();
  *tik_fn = [s, w = std::weak_ptr<std::function<void()>>(tik_fn)] {
    if (!s->sutun.winfo_exists()) return;  // sütun gitti: saat de durur
    const auto simdi = core::duvar_simdi();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(simdi.time_since_epoch()).count();
    // Sonraki vuruş önce kurulur: bu vuruşta bir hata olsa da saat durmaz.
    // Sütunun zamanlayıcısı: sütun (ana pencereyle) gidince saat de durur.
    if (auto f = w.lock()) s->sutun.after(sonraki_tik_ms(us), [f] { (*f)(); });
    try {
      const std::time_t tt = std::chrono::system_clock::to_time_t(simdi);
      std::tm t{};
      localtime_r(&tt, &t);
      auto yaz = [](const tk::Widget& w, std::string& son, const std::string& yeni) {
        if (yeni == son) return;
        w.ayarla("-text", yeni);
        son = yeni;
      };
      yaz(s->selam, s->son_selam, std::string(selamlama(t.tm_hour)));
      const SaatSatirlari st = saat_satirlari(t);
      yaz(s->hm, s->son_hm, st.saat_dakika);
      yaz(s->sn, s->son_sn, st.saniye);
      yaz(s->tarih, s->son_tarih, st.tarih);
      const std::string soz(GUNUN_SOZLERI[gunun_sozu_sirasi(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday)]);
      if (soz != s->son_soz) {
        s->soz.ayarla("-text", soz);
        s->son_soz = soz;
        std::weak_ptr<MenuDuzeni> d = s->duzen;
        if (!d.expired())
          s->sutun.after_idle([d] {
            if (auto k = d.lock()) k->duzenle();
          });
      }
    } catch (const std::exception& e) {
      core::hata_yaz("arayuz", "Menü saati güncellenemedi", e);
    }
  };
  // Saatin zinciri sütunla yaşar: işlev sütun yaşadıkça tutulur.
  y.tut(m.yol(), "saat", tik_fn);
  (*tik_fn)();

  const std::size_t hizli_once = y.cagir({"pack", "slaves", m.yol()}).metinler().size();
  std::vector<tk::Widget> hizli;
  const std::vector<HizliHucre> hizli_hucreler = ae_hizli_dugmeler(m);
  if (!hizli_hucreler.empty()) {
    hizli = yeni_parcalar(hizli_once);
  } else {
    cerceve(y, m, {{"-height", 1}, {"-bg", AE_MENU_KENAR}}).pack({{"-fill", "x"}, {"-padx", 12}, {"-pady", cift(0, 10)}});
  }

  auto personel = cerceve(y, m);
  personel.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", cift(0, 14)}});
  ae_araclar_kur(m);
  cerceve(y, m, {{"-height", 1}, {"-bg", AE_MENU_KENAR}})
      .pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 12}, {"-pady", cift(0, 10)}});
  auto alt = cerceve(y, m);
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-pady", cift(0, 8)}});

  ae_btn_.clear();
  for (const MenuSatiri& satir : menu_satirlari([this](std::string_view a) { return yetki(a); })) {
    const std::string anahtar(satir.anahtar);
    std::function<void()> komut;
    if (anahtar == "not" || anahtar == "gorev") {
      komut = [this, anahtar] { sayfa_ac("gorevler", KurucuIstegi{anahtar, false}); };
    } else if (anahtar == "ayarlar") {
      komut = [this] { ayarlar_ac(); };
    } else if (anahtar != "ana") {
      komut = [this, anahtar] { sayfa_ac(anahtar); };
    }
    ae_menu_ogesi(satir.alt ? alt : m, anahtar, std::string(satir.ikon), std::string(satir.yazi), komut, satir.alt);
  }

  auto var = [this](const std::string& a) {
    for (const auto& [k, _] : ae_btn_)
      if (k == a) return true;
    return false;
  };
  if (var("gorev")) ae_gorev_rozet_kur();
  if (var("siparis")) ae_gorev_rozet_kur("siparis", "siparis", ui::UygRenk::P_MAVI, "#FFFFFF");

  etiket(y, personel, {{"-text", "●"}, {"-fg", "#22C55E"}, {"-font", ui::yt("Segoe UI", 10).tcl(y)}})
      .pack({{"-side", "left"}, {"-anchor", "n"}, {"-padx", cift(0, 6)}});
  // Uzun ad ve eczane adı sütunun genişliğinde "…" ile biter: etiketler sütunun genişliğini alır.
  // İkisi noktanın sağında alt alta; tek başına ad dikeyde ortalı (ayrı bir çerçeve gerekmez).
  auto personel_adi = etiket(y, personel, {{"-fg", AE_MENU_YAZI}, {"-anchor", "w"}, {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y)}});
  personel_etiketi_ = personel_adi;
  ui::etikete_sigdir(personel_adi, veri_ertele_ ? std::string() : h_.oturum.aktif_personel());
  std::string eczane;
  try {
    eczane = core::eczane_adi();
  } catch (...) {
    // Ayarlar okunamazsa başlık eczane adı olmadan gösterilir; okuma hatası ayar katmanında yazılır.
  }
  if (eczane.empty()) {
    personel_adi.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});
  } else {
    personel_adi.pack({{"-side", "top"}, {"-anchor", "w"}, {"-fill", "x"}});
    auto eczane_adi = etiket(y, personel, {{"-fg", "#5A6B84"}, {"-anchor", "w"}, {"-font", ui::yt("Segoe UI", 8).tcl(y)}});
    eczane_adi.pack({{"-side", "top"}, {"-anchor", "w"}, {"-fill", "x"}});
    ui::etikete_sigdir(eczane_adi, eczane);
  }

  // Pencere alçaldıkça menü öğeleri ve araçlar yerini korur; süsler, hızlı düğmelerin ikonları,
  // personel satırı ve en son hızlı düğmeler kalan yeri paylaşır (sol_menu.h).
  duzen->kaydet(m.yol());
  duzen->kaydet(sb.yol());
  auto blok = [&](const std::vector<tk::Widget>& parcalar, int kutu) {
    MenuDuzeni::Blok b;
    for (const auto& w : parcalar) b.parcalar.push_back(w.yol());
    b.kutu = kutu;
    if (!b.parcalar.empty()) duzen->bloklar.push_back(std::move(b));
  };
  blok({s->soz}, 0);
  blok({s->selam}, 0);
  blok(logo, -1);
  blok({s->tarih}, 0);
  blok({saat}, 0);
  if (!hizli.empty()) {
    // Hızlı düğmeler ikonsuz da durabilir: ikon gidince yazı hücrenin üstünden 9 piksel aşağıda
    // durur. Bloğun payı her ızgara satırındaki en uzun ikonun aldığı boydur.
    MenuDuzeni::Blok ikonlar;
    std::map<int, int> en_uzun;
    std::vector<std::function<void(bool)>> gostericiler;
    for (const auto& h : hizli_hucreler)
      if (h.ikon_goster) {
        en_uzun[h.satir] = std::max(en_uzun[h.satir], h.ikon_payi);
        gostericiler.push_back(h.ikon_goster);
      }
    int ikon_payi = 0;
    for (const auto& [_, u] : en_uzun) ikon_payi += u;
    ikonlar.pay = [ikon_payi] { return ikon_payi; };
    MenuDuzeni* d = duzen.get();
    ikonlar.degisti = [d, gostericiler](bool gorunur) {
      d->ikonlar_gorunur = gorunur;
      for (const auto& g : gostericiler) g(gorunur);
    };
    if (!gostericiler.empty()) {
      duzen->ikon_blogu = duzen->bloklar.size();
      duzen->bloklar.push_back(std::move(ikonlar));
    }
  }
  blok({personel}, -1);
  if (!hizli.empty()) duzen->hizli_blogu = duzen->bloklar.size();
  blok(hizli, -1);
  std::weak_ptr<MenuDuzeni> zayif_duzen = duzen;
  // Boy değişimi bir zamanlayıcıyla, ayrı bir olayda işlenir: düzenin bekleyen yerleşimi işlemesi
  // (update idletasks) boyu değiştiren yerleşim geçişinin içinde o geçişin kalanını da (yeni sayfanın
  // bütün yerleşimi ve çizimi) tek olaya katıyordu. Art arda gelen boylar bir kez işlenir.
  m.bagla("<Configure>", [zayif_duzen] {
    auto d = zayif_duzen.lock();
    if (!d || d->bekliyor) return;
    d->bekliyor = true;
    d->sutun.after(0, [zayif_duzen] {
      if (auto k = zayif_duzen.lock()) {
        k->bekliyor = false;
        k->dogrulama = 0;  // yeni boy: doğrulamalar yeniden sayılır
        k->duzenle();
      }
    });
  });
  s->duzen = zayif_duzen;
  duzen->ben = zayif_duzen;
  y.tut(m.yol(), "duzen", duzen);
}

void AnaPencere::menu_geri() {
  menu_secili_ = sayfa_simdi_.value_or("ana");
  for (const auto& [a, _] : ae_btn_) ae_boya(a);
}

// ---------------------------------------------------------------- öğeler

void AnaPencere::ae_menu_ogesi(const tk::Widget& m, const std::string& anahtar, const std::string& ikon,
                               const std::string& yazi, std::function<void()> komut, bool kucuk) {
  auto& y = y_;
  auto satir = cerceve(y, m, {{"-cursor", "hand2"}});
  satir.pack({{"-side", "top"}, {"-fill", "x"}, {"-pady", 1}});
  // Öğe seçili değil, üstünde değilken renkleriyle kurulur (cerceve ve etiket zemini AE_MENU_BG).
  const OgeRenkleri kurulus = oge_renkleri(false, false);
  // Şerit, ikon ve yazı tek tuvalde (öğe başına iki pencere): 4 piksellik şerit, ikonu ortalayan
  // 26 piksellik kutu (küçükte 26x20) solunda 12, sağında 9 piksel boşlukla, sonra yazı. Yazı ve
  // ikon satırda dikeyde ortalı; yazının solunda ve üstünde etiketlerin 1 piksellik iç boşluğu.
  const int kutu_en = 26, kutu_boy = kucuk ? 20 : 26, kutu_pay = kucuk ? 4 : 7;
  const int kutu_x = 4 + 12, yazi_x = kutu_x + kutu_en + 9 + 1;
  const tk::Obj yazi_tipi = ui::yt("Segoe UI Semibold", kucuk ? 9 : 10).tcl(y);
  auto satir_araligi = [&y](const tk::Obj& f) {
    return static_cast<int>(y.cagir({"font", "metrics", f, "-linespace"}).tamsayi());
  };
  auto en = [&y](const tk::Obj& f, const std::string& s) {
    return static_cast<int>(y.cagir({"font", "measure", f, s}).tamsayi());
  };
  const int yazi_boy = satir_araligi(yazi_tipi);
  const int boy = std::max(kutu_boy + 2 * kutu_pay, yazi_boy + 2);
  auto tuval = tk::Widget::olustur(y, "canvas", satir,
                                   {{"-bg", tk::Obj(kurulus.zemin)},
                                    {"-bd", 0},
                                    {"-highlightthickness", 0},
                                    {"-cursor", "hand2"},
                                    {"-width", yazi_x + en(yazi_tipi, yazi) + 1},
                                    {"-height", boy}});
  tuval.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}});
  y.cagir({tuval.yol(), "create", "rectangle", 0, 0, 4, boy, "-width", 0, "-outline", "", "-fill",
           tk::Obj(kurulus.serit), "-tags", "serit"});
  // İkon (ya da "⌂") kutunun ortasında, kutu satırın ortasında; yuvarlama eski yerleşimin
  // (place -relx 0.5 -anchor center, 1 piksellik iç boşluklu etiket) yuvarlamasıdır.
  const int kutu_y = (boy - kutu_boy - 2 * kutu_pay) / 2 + kutu_pay;
  auto ortala = [&](int w, int h) {
    return std::pair{kutu_x + kutu_en / 2 - (w + 2) / 2 + 1, kutu_y + kutu_boy / 2 - (h + 2) / 2 + 1};
  };
  tk::Foto foto;
  if (!ikon.empty()) foto = ikonlar_.ikon(ikon);
  if (!foto.bos()) {
    const auto iw = static_cast<int>(y.cagir({"image", "width", foto.ad()}).tamsayi());
    const auto ih = static_cast<int>(y.cagir({"image", "height", foto.ad()}).tamsayi());
    const auto [x, yy] = ortala(iw, ih);
    y.cagir({tuval.yol(), "create", "image", x, yy, "-anchor", "nw", "-image", foto.ad()});
    // Tuval görseli adıyla tutar: görsel tuvalle yaşar.
    y.tut(tuval.yol(), "ikon", std::make_shared<tk::Foto>(foto));
  } else {
    const tk::Obj simge_tipi = ui::yt("Segoe UI Symbol", 13).tcl(y);
    const auto [x, yy] = ortala(en(simge_tipi, "⌂"), satir_araligi(simge_tipi));
    y.cagir({tuval.yol(), "create", "text", x, yy, "-anchor", "nw", "-text", "⌂", "-font", simge_tipi, "-fill",
             tk::Obj(ui::UygRenk::P_MINT)});
  }
  y.cagir({tuval.yol(), "create", "text", yazi_x, (boy - yazi_boy - 2) / 2 + 1, "-anchor", "nw", "-text",
           tk::Obj(yazi), "-font", yazi_tipi, "-fill", tk::Obj(kurulus.yazi), "-tags", "yazi"});
  MenuOgesi oge{satir, {satir, tuval}, tuval, std::move(komut), kurulus.imza()};
  bool degisti = false;
  for (auto& [a, o] : ae_btn_)
    if (a == anahtar) {
      o = oge;
      degisti = true;
    }
  if (!degisti) ae_btn_.emplace_back(anahtar, oge);
  for (const auto& p : oge.parcalar) {
    p.bagla("<Button-1>", [this, anahtar] { tik(anahtar); });
    p.bagla("<Enter>", [this, anahtar] { ae_boya(anahtar, true); });
    p.bagla("<Leave>", [this, anahtar] { ae_boya(anahtar, false); });
  }
  // Seçili öğe kurulurken boyanır: ilk renk isteği (X sunucusuna gidiş dönüş) pencere öne
  // alındıktan sonra, sunucu bütün pencereyi çizerken beklemesin.
  ae_boya(anahtar);
}

bool AnaPencere::degisiklik_birakilsin(const std::string& hedef, bool yeniden_kurulur) {
  if (!sayfa_simdi_ || (!yeniden_kurulur && menu_sayfa(hedef) == *sayfa_simdi_)) return true;
  const ui::BolumSayfasi* b = bolum(*sayfa_simdi_);
  if (!b) return true;
  const auto ne = b->kaydedilmemis();
  if (!ne) return true;
  ui::IletiKutusu k{"Kaydedilmemiş Değişiklik",
                    *ne + "\n\nDevam edilirse bu değişiklik kaybolur. Kaydetmeden devam edilsin mi?", "warning",
                    "yesno", ".", "no"};
  return h_.iletiler.goster(k) == "yes";
}

void AnaPencere::tik(const std::string& anahtar) {
  if (!degisiklik_birakilsin(anahtar)) {
    menu_geri();
    return;
  }
  menu_secili_ = anahtar;
  const int once = boya_sayac_;
  std::function<void()> komut;
  for (const auto& [a, o] : ae_btn_)
    if (a == anahtar) komut = o.komut;
  if (!komut)
    ae_goster("ana");
  else
    menu_calistir(komut);
  // Gösterim menüyü zaten boyadıysa ikinci kez boyanmaz.
  if (boya_sayac_ == once)
    for (const auto& [a, _] : ae_btn_) ae_boya(a);
}

std::vector<std::string> AnaPencere::ae_btn_anahtarlari() const {
  std::vector<std::string> v;
  for (const auto& [a, _] : ae_btn_) v.push_back(a);
  return v;
}

void AnaPencere::ae_boya(const std::string& anahtar, bool ust) {
  MenuOgesi* oge = nullptr;
  for (auto& [a, o] : ae_btn_)
    if (a == anahtar) oge = &o;
  if (!oge) return;
  const OgeRenkleri r = oge_renkleri(anahtar == menu_secili_, ust);
  if (std::string imza = r.imza(); imza != oge->boya)
    oge->etiket.yasiyorsa([&] {
      for (const auto& p : oge->parcalar) p.ayarla("-bg", r.zemin);
      oge->etiket.komut("itemconfigure", {"serit", "-fill", tk::Obj(r.serit)});
      oge->etiket.komut("itemconfigure", {"yazi", "-fill", tk::Obj(r.yazi)});
      oge->boya = std::move(imza);
    });
  if (auto it = rozetler_.find(anahtar); it != rozetler_.end() && it->second) it->second->zemin_ver(r.zemin);
}

// ---------------------------------------------------------------- araçlar

void AnaPencere::ae_araclar_kur(const tk::Widget& m) {
  // Paketlenmeyen eniyle sütunda ortalı sıra.
  auto sira = cerceve(y_, m);
  sira.pack({{"-side", "bottom"}, {"-padx", 12}, {"-pady", cift(2, 10)}});
  simge(sira, "✉", [this] { eylem(KabukEylemi::BizeYazin); }, "Bize Yazın · Instagram DM", "alt_mesaj");
  simge(sira, "⇄", [this] { h_.oturum.personel_degistir(); }, "Personel Değiştir", "alt_degistir");
  simge(sira, "⏻", [this] { h_.program.kapat(); }, "Programı Kapat", "alt_kapat");
}

tk::Widget AnaPencere::simge(const tk::Widget& satir, const std::string& metin, std::function<void()> komut,
                             const std::string& ipucu, const std::string& ikon) {
  auto& y = y_;
  tk::Foto img, img_acik;
  if (!ikon.empty()) {
    img = ikonlar_.ikon(ikon);
    img_acik = ikonlar_.ikon(ikon + "_acik");
  }
  tk::Widget l;
  if (!img.bos()) {
    l = etiket(y, satir, {{"-cursor", "hand2"}, {"-padx", 9}, {"-pady", 6}});
    l.ayarla("-image", img);
  } else {
    l = etiket(y, satir,
               {{"-text", tk::Obj(metin)},
                {"-fg", "#8296AE"},
                {"-cursor", "hand2"},
                {"-padx", 9},
                {"-font", ui::yt("Segoe UI Symbol", 14).tcl(y)}});
  }
  l.pack({{"-side", "left"}, {"-padx", 6}});
  l.bagla("<Button-1>", std::move(komut));
  l.yasiyorsa([&] { ui::tooltip(l, ipucu); });
  l.bagla("<Enter>", [l, img, img_acik] {
    l.yasiyorsa([&] {
      l.ayarla("-bg", AE_MENU_UST);
      if (!img_acik.bos())
        l.ayarla("-image", img_acik);
      else if (img.bos())
        l.ayarla("-fg", "#E2E8F0");
    });
  });
  l.bagla("<Leave>", [l, img] {
    l.yasiyorsa([&] {
      l.ayarla("-bg", AE_MENU_BG);
      if (!img.bos())
        l.ayarla("-image", img);
      else
        l.ayarla("-fg", "#8296AE");
    });
  });
  return l;
}

}  // namespace morvadelin::shell
