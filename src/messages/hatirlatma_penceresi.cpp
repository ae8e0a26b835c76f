#include "messages/hatirlatma_penceresi.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/eczane.h"
#include "core/zaman.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/sanal_liste.h"
#include "ui/soru_beklemesi.h"
#include "ui/tema.h"
#include "ui/tuval_yazisi.h"

namespace morvadelin::messages {

namespace {

using tk::Obj;
using ui::R;
using ui::T;
constexpr const char* YESIL = "#16A878";
constexpr const char* KIRMIZI = "#DC5363";

tk::Widget etiket(const tk::Widget& ust, const std::string& metin, const std::string& zemin, const std::string& renk,
                  const ui::YaziTanimi& yazi, const tk::Secenekler& ek = {}) {
  tk::Secenekler s = {{"-text", Obj(metin)}, {"-bg", Obj(zemin)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(ust.y())}};
  s.insert(s.end(), ek.begin(), ek.end());
  return tk::Widget::olustur(ust.y(), "label", ust, s);
}


}  // namespace

// Kart tuvaline çizilen düz düğmeler: ui::duz_dugme'nin görünüşü ve davranışı (imleç üstündeyken
// etkin renk, basılıyken basılı tonu, kapalıyken soluk yazı, el imleci, Tab ve boşluk tuşu), ama pencere
// değil: her biri "sag" etiketli bir zemin kutusu ve yazı öğesi. Bağlar tuvalin kendisinde: öğe bağı
// her karta kendi bağ tablosunu kurdururdu.
struct KartDugmeleri {
  struct Dugme {
    std::string metin, zemin, yazi;
    tk::Geri komut;
    bool kapali = false;
    bool etkin = false;  // Tk düğmesinin "active" hâli: imleç üstüne girince başlar, çıkınca biter
    long long kutu = 0, yazi_ogesi = 0;
  };
  tk::Widget kart;
  std::vector<Dugme> dugmeler;
  std::string kapali_yazi;
  int ustunde = -1, basili = -1, odak = -1;  // imlecin altındaki, basılı tutulan, klavye odağındaki
  std::vector<long long> halka;
};

namespace {

const ui::YaziTanimi& dugme_yazisi() {
  static const ui::YaziTanimi y = ui::yt("Segoe UI", 9, {"bold"});
  return y;
}

// Düğmenin boyu, aynı seçenekli bir düz düğmenin istediği: yazı başına bir kez ölçülür.
std::pair<int, int> dugme_olcusu(HatirlatmaPenceresi& d, const tk::Widget& kart, const std::string& metin) {
  if (d.dugme_temasi != ui::TEMA()) {
    d.dugme_olculeri.clear();
    d.dugme_kapali_yazi.clear();
    d.dugme_temasi = ui::TEMA();
  }
  if (auto it = d.dugme_olculeri.find(metin); it != d.dugme_olculeri.end()) return it->second;
  auto b = ui::duz_dugme(kart, metin, T::ZEMIN, "white", dugme_yazisi(), 10, 4, {});
  const std::pair<int, int> boy{b.winfo_reqwidth(), b.winfo_reqheight()};
  // Kapalı düz düğmenin yazısı seçenek veritabanından (temanın rengi); yoksa ikincil yazı.
  const std::string kapali = b.al("-disabledforeground").metin();
  d.dugme_kapali_yazi = kapali.empty() ? T::YAZI2 : kapali;
  b.destroy();
  return d.dugme_olculeri.emplace(metin, boy).first->second;
}

void dugme_boya(const KartDugmeleri& k, std::size_t i) {
  const auto& b = k.dugmeler[i];
  std::string zemin = b.zemin;
  if (!b.kapali && b.etkin)
    zemin = T::koyult(b.zemin, k.basili == static_cast<int>(i) ? ui::BASILI_ORANI : 0.94);
  k.kart.komut("itemconfigure", {Obj(b.kutu), "-fill", Obj(zemin)});
  k.kart.komut("itemconfigure", {Obj(b.yazi_ogesi), "-fill", Obj(b.kapali ? k.kapali_yazi : b.yazi)});
}

// Düğmenin kutusu [x0, x1) × [y0, y1).
std::array<int, 4> dugme_kutusu(const KartDugmeleri& k, std::size_t i) {
  const auto c = k.kart.komut("coords", {Obj(k.dugmeler[i].kutu)}).ogeler();
  if (c.size() != 4) return {0, 0, 0, 0};
  return {static_cast<int>(c[0].ondalik()), static_cast<int>(c[1].ondalik()), static_cast<int>(c[2].ondalik()),
          static_cast<int>(c[3].ondalik())};
}

// Düğmeyi sağ kenarı sag, üstü ust olacak biçimde (yeniden) yerleştirir; yazı düğmenin ortasında
// (Tk düğmesinin yazısı gibi: tek artan piksel yazının solunda). Yüksekliği döner.
int dugme_yerlestir(HatirlatmaPenceresi& d, KartDugmeleri& k, std::size_t i, int sag, int ust, ui::TuvalYazisi& tv) {
  auto& b = k.dugmeler[i];
  const auto [en, boy] = dugme_olcusu(d, k.kart, b.metin);
  const int x = sag - en + (en + 1) / 2 - tv.olc(dugme_yazisi(), b.metin) / 2,
            y = ust + (boy + 1) / 2 - tv.satir(dugme_yazisi()) / 2;
  if (!b.kutu) {
    b.kutu = k.kart.komut("create", {"rectangle", sag - en, ust, sag, ust + boy, "-outline", "", "-width", 0, "-tags", "sag"})
                 .tamsayi();
    b.yazi_ogesi = k.kart
                       .komut("create", {"text", x, y, "-text", Obj(b.metin), "-font", tv.font(dugme_yazisi()), "-anchor",
                                         "nw", "-tags", "sag"})
                       .tamsayi();
  } else {
    k.kart.komut("coords", {Obj(b.kutu), sag - en, ust, sag, ust + boy});
    k.kart.komut("coords", {Obj(b.yazi_ogesi), x, y});
    k.kart.komut("itemconfigure", {Obj(b.yazi_ogesi), "-text", Obj(b.metin)});
  }
  dugme_boya(k, i);
  return boy;
}

// Odaktaki düğmenin iki piksellik mavi halkası (öteki düğmelerin odak halkası gibi, kutunun içinde).
void halka_ciz(KartDugmeleri& k) {
  for (const long long o : k.halka) k.kart.komut("delete", {Obj(o)});
  k.halka.clear();
  if (k.odak < 0) return;
  const auto [x0, y0, x1, y1] = dugme_kutusu(k, static_cast<std::size_t>(k.odak));
  constexpr int K = 2;
  const int kenar[4][4] = {{x0, y0, x1, y0 + K}, {x0, y1 - K, x1, y1}, {x0, y0, x0 + K, y1}, {x1 - K, y0, x1, y1}};
  for (const auto& r : kenar)
    k.halka.push_back(k.kart
                          .komut("create", {"rectangle", r[0], r[1], r[2], r[3], "-fill", Obj(T::MAVI), "-outline", "",
                                            "-width", 0, "-tags", "sag"})
                          .tamsayi());
}

// Tab sırası: kapalı düğme atlanır (Tk'nin kapalı düğmesi gibi); hepsi kapalıysa kart odak almaz.
void odak_sirasi(const KartDugmeleri& k) {
  const bool acik = std::any_of(k.dugmeler.begin(), k.dugmeler.end(), [](const auto& b) { return !b.kapali; });
  k.kart.ayarla("-takefocus", acik ? 1 : 0);
}

int dugme_altinda(const KartDugmeleri& k, int x, int y) {
  for (std::size_t i = 0; i < k.dugmeler.size(); ++i) {
    const auto [x0, y0, x1, y1] = dugme_kutusu(k, i);
    if (x >= x0 && x < x1 && y >= y0 && y < y1) return static_cast<int>(i);
  }
  return -1;
}

// İmleç düğmeden düğmeye geçince Tk düğmesinin giriş ve çıkışı: basılı düğme varken yalnızca o değişir
// (tutma öteki düğmelere giriş göndermez).
void imlec(KartDugmeleri& k, int i) {
  k.kart.ayarla("-cursor", i >= 0 ? "hand2" : "");
  if (i == k.ustunde) return;
  const auto degistir = [&](int j, bool etkin) {
    if (j < 0 || (k.basili >= 0 && k.basili != j)) return;
    auto& b = k.dugmeler[static_cast<std::size_t>(j)];
    if (b.kapali) return;
    b.etkin = etkin;
    dugme_boya(k, static_cast<std::size_t>(j));
  };
  degistir(k.ustunde, false);
  k.ustunde = i;
  degistir(i, true);
}

// Düğmeyi açar ya da kapatır; Tk düğmesinin -state'i gibi, açılınca imleç üstünde olsa da "etkin" değildir.
void dugme_durumu(KartDugmeleri& k, std::size_t i, bool acik) {
  auto& b = k.dugmeler[i];
  b.kapali = !acik;
  b.etkin = false;
  dugme_boya(k, i);
  odak_sirasi(k);
}

void dugmeleri_bagla(const std::weak_ptr<HatirlatmaPenceresi>& zayif, const std::shared_ptr<KartDugmeleri>& kd) {
  const tk::Widget& kart = kd->kart;
  const std::weak_ptr<KartDugmeleri> z = kd;
  const auto bag = [&](const char* olay, std::function<tk::Sonuc(KartDugmeleri&, const tk::Olay&)> is) {
    kart.bagla(olay, tk::OlayGeri([z, is = std::move(is)](const tk::Olay& o) {
                 if (auto k = z.lock()) return is(*k, o);
                 return tk::Sonuc::Devam;
               }));
  };
  const auto imlec_olayi = [](KartDugmeleri& k, const tk::Olay& o) {
    imlec(k, dugme_altinda(k, o.x, o.y));
    return tk::Sonuc::Devam;
  };
  bag("<Enter>", imlec_olayi);
  bag("<Motion>", imlec_olayi);
  bag("<Leave>", [](KartDugmeleri& k, const tk::Olay&) {
    imlec(k, -1);
    return tk::Sonuc::Devam;
  });
  bag("<ButtonPress-1>", [](KartDugmeleri& k, const tk::Olay& o) {
    const int i = dugme_altinda(k, o.x, o.y);
    imlec(k, i);
    if (i >= 0 && !k.dugmeler[static_cast<std::size_t>(i)].kapali) {
      k.basili = i;
      k.dugmeler[static_cast<std::size_t>(i)].etkin = true;
      dugme_boya(k, static_cast<std::size_t>(i));
    }
    return tk::Sonuc::Devam;
  });
  // Basılan düğmenin üstünde bırakılınca çalışır; dışarıda bırakılan basış bir şey yapmaz.
  bag("<ButtonRelease-1>", [](KartDugmeleri& k, const tk::Olay& o) {
    const int i = std::exchange(k.basili, -1);
    if (i < 0) return tk::Sonuc::Devam;
    const int simdi = dugme_altinda(k, o.x, o.y);
    auto& b = k.dugmeler[static_cast<std::size_t>(i)];
    dugme_boya(k, static_cast<std::size_t>(i));
    // Tutma bitince imlecin altındaki öteki düğmeye giriş.
    k.ustunde = i == simdi ? i : -1;
    imlec(k, simdi);
    if (simdi == i && !b.kapali && b.komut) {
      const tk::Geri komut = b.komut;  // komut kartı yeniden kurabilir
      komut();
    }
    return tk::Sonuc::Devam;
  });
  // Klavye: kart Tab sırasında tek duraktır, içinde düğmeler sırayla; boşluk odaktaki düğmeye basar.
  bag("<FocusIn>", [zayif](KartDugmeleri& k, const tk::Olay&) {
    auto d = zayif.lock();
    if (!d || k.kart.y().cagir({"focus"}).metin() != k.kart.yol()) return tk::Sonuc::Devam;
    const bool geri = std::exchange(d->geri_tab, false);
    k.odak = -1;
    for (std::size_t j = 0; j < k.dugmeler.size(); ++j) {
      const std::size_t i = geri ? k.dugmeler.size() - 1 - j : j;
      if (!k.dugmeler[i].kapali) {
        k.odak = static_cast<int>(i);
        break;
      }
    }
    halka_ciz(k);
    return tk::Sonuc::Devam;
  });
  bag("<FocusOut>", [](KartDugmeleri& k, const tk::Olay&) {
    k.odak = -1;
    halka_ciz(k);
    return tk::Sonuc::Devam;
  });
  const auto gec = [](int yon) {
    return [yon](KartDugmeleri& k, const tk::Olay&) {
      if (k.odak < 0) return tk::Sonuc::Devam;
      for (int i = k.odak + yon; i >= 0 && i < static_cast<int>(k.dugmeler.size()); i += yon)
        if (!k.dugmeler[static_cast<std::size_t>(i)].kapali) {
          k.odak = i;
          halka_ciz(k);
          return tk::Sonuc::Kes;
        }
      return tk::Sonuc::Devam;
    };
  };
  bag("<Tab>", gec(1));
  bag("<Shift-Tab>", gec(-1));
  bag("<<PrevWindow>>", gec(-1));
  // Tk düğmesinin boşluk tuşu gibi: düğme bir an etkin görünür, sonra komut çalışır.
  bag("<Key-space>", [](KartDugmeleri& k, const tk::Olay&) {
    if (k.odak < 0) return tk::Sonuc::Devam;
    const auto i = static_cast<std::size_t>(k.odak);
    auto& b = k.dugmeler[i];
    if (b.kapali) return tk::Sonuc::Kes;
    const bool once = b.etkin;
    b.etkin = true;
    dugme_boya(k, i);
    k.kart.y().cagir({"update", "idletasks"});
    k.kart.y().cagir({"after", 100});
    b.etkin = once;
    dugme_boya(k, i);
    const tk::Geri komut = b.komut;
    if (komut) komut();
    return tk::Sonuc::Kes;
  });
}

// Kartın gönder düğmesi görünüyorsa basılabilirliği.
void gonder_dugmesi(HatirlatmaPenceresi& d, std::int64_t id, bool acik) {
  auto it = d.kart_widgets.find(id);
  if (it == d.kart_widgets.end()) return;
  auto& k = *it->second.first;
  k.kart.yasiyorsa([&] { dugme_durumu(k, 0, acik); });
}

void wa_gonder(tk::Yorumlayici& y, const ui::Hizmetler& h, const std::weak_ptr<HatirlatmaPenceresi>& zayif,
               const HatirlatmaKaydi& k) {
  auto d = zayif.lock();
  if (!d) return;
  // Liste pencere açılınca okundu: başka terminal poşeti bu arada teslim ettiyse hastaya "ilaçlarınız
  // bekliyor" gitmez.
  bool askida = false;
  try {
    askida = askida_mi(k.id);
  } catch (const std::exception& e) {
    h.iletiler.goster({"Hata", e.what(), "error", "ok", d->win->yol()});
    return;
  }
  if (!askida) {
    h.iletiler.goster({"Gönderilmedi", std::string(ASKIDA_DEGIL_METNI), "warning", "ok", d->win->yol()});
    return;
  }
  // Bir gönderim sürerken ikinci basış (çift tık) bir şey yapmaz.
  if (!d->gonderiliyor.insert(k.id).second) return;
  gonder_dugmesi(*d, k.id, false);
  const std::string metin = hatirlatma_metni(k.id, k.hasta_adi, k.gun, k.recete_no, d->ecz_ad);
  auto gonder = y.gonderici();
  const std::int64_t id = k.id, esik = d->gun_esigi;
  // Sohbet açılmadıysa gönderilmiş sayılmaz: kayıt yazılmaz, kart değişmez.
  aski_wa_ac(k.telefon, metin, [gonder, zayif, id, esik](bool acildi) {
    gonder([zayif, id, esik, acildi] {
      if (auto d = zayif.lock()) {
        d->gonderiliyor.erase(id);
        gonder_dugmesi(*d, id, true);
      }
      if (!acildi) return;
      const std::string zaman = core::zaman_simdi();
      hatirlatma_kaydet(id, esik, zaman);
      auto d = zayif.lock();
      if (!d) return;
      d->gonderim[id] = zaman;
      auto it = d->kart_widgets.find(id);
      if (it == d->kart_widgets.end() || !it->second.first->kart.var_mi()) return;
      // Düğme yeni yazısının boyunu alır, sağ kenarı yerinde kalır.
      auto& k = *it->second.first;
      auto& b = k.dugmeler[0];
      b.metin = "🔄  Tekrar Gönder";
      b.zemin = YESIL;
      b.yazi = "white";
      dugme_durumu(k, 0, true);
      const auto [x0, y0, x1, y1] = dugme_kutusu(k, 0);
      ui::TuvalYazisi tv(k.kart.y());
      dugme_yerlestir(*d, k, 0, x1, y0, tv);
      halka_ciz(k);
      k.kart.komut("itemconfigure", {Obj(it->second.second), "-text", Obj("Gönderildi: " + zaman), "-fill", YESIL});
    });
  });
}

// Kayıt satıra ilk kez gelince gönderim durumu bir kez okunur; gönderim onu günceller.
std::optional<std::string> gonderim_durumu(HatirlatmaPenceresi& d, std::int64_t id) {
  auto it = d.gonderim.find(id);
  if (it == d.gonderim.end()) it = d.gonderim.emplace(id, gonderildi_mi(id, d.gun_esigi)).first;
  return it->second;
}

// Havuzdan gelen satıra sira'lı kaydın kartı: satırın önceki kartı ve kayıtları gider. Kart tek
// tuvaldir: yazılar da düğmeler de onun öğeleri (Tab'la kartın düğmelerine gelinir, boşlukla basılır).
// Sağ sütun tuvalin sağ kenarına yaslanır; tuval genişleyince ("sag" öğeleri) yerine kayar.
void kart_kur(tk::Yorumlayici& y, const ui::Hizmetler& h, const TeslimIstegi& teslim,
              const std::shared_ptr<HatirlatmaPenceresi>& d, const tk::Widget& satir, std::size_t sira) {
  const HatirlatmaKaydi& k = d->kayitlar[sira];
  const std::weak_ptr<HatirlatmaPenceresi> zayif = d;
  if (auto it = d->satir_kaydi.find(satir.yol()); it != d->satir_kaydi.end()) {
    d->kart_widgets.erase(it->second);
    d->kartlar.erase(it->second);
  }
  for (const auto& c : satir.winfo_children()) c.destroy();
  d->satir_kaydi[satir.yol()] = k.id;
  const bool teslim_edildi = d->teslim_edilen.count(k.id) > 0;
  const std::string kenar = teslim_edildi ? std::string(YESIL) : T::KENAR;
  auto kart = tk::Widget::olustur(y, "canvas", satir,
                                  {{"-bg", Obj(T::PANEL)},
                                   {"-highlightthickness", 1},
                                   {"-highlightbackground", Obj(kenar)},
                                   {"-highlightcolor", Obj(kenar)},
                                   {"-bd", 0},
                                   {"-width", 1},
                                   {"-height", 1},
                                   {"-takefocus", 0}});
  kart.pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 6})}, {"-padx", 2}});
  d->kartlar[k.id] = kart;
  ui::TuvalYazisi tv(y);
  constexpr int PAY = 10, UST = 8;

  // Sol sütun: ad, yaş, ilaç özeti, telefon uyarısı.
  int sol = UST;
  const auto sol_yaz = [&](const std::string& metin, const std::string& renk, const ui::YaziTanimi& yz, int sar = 0) {
    sol += tv.yaz(kart, PAY, sol, metin, yz, renk, sar, Obj("sol"));
  };
  const bool siparis = siparis_poseti_mi(k.recete_no);
  sol_yaz((siparis ? "📦 " : "") + k.hasta_adi, T::YAZI, ui::yt("Segoe UI", 10, {"bold"}));
  const std::string renk = yas_rengi(k.gun);
  sol_yaz(std::to_string(k.gun) + " gündür askıda (" + (siparis ? "sipariş" : "reçete") + ")  •  " +
              core::zaman_goster(k.koyma_zamani),
          renk.empty() ? T::YAZI2 : renk, ui::yt("Segoe UI", 8));
  if (!k.ozet.empty()) {
    sol += 2;
    sol_yaz("💊  " + k.ozet, T::YAZI, ui::yt("Segoe UI", 8), 380);
  }
  if (k.telefon.empty()) sol_yaz("⚠  Telefon yok", KIRMIZI, ui::yt("Segoe UI", 8));

  // Sağ sütun, sağ kenarı 0'da kurulur; ilk <Configure> tuvalin kenarına taşır.
  int sag = UST;
  const auto sag_yaz = [&](const std::string& metin, const std::string& renk, const ui::YaziTanimi& yz) {
    const long long oge =
        kart.komut("create", {"text", -ui::ETIKET_PAYI, sag + ui::ETIKET_PAYI, "-text", Obj(metin), "-font", tv.font(yz),
                              "-fill", Obj(renk), "-anchor", "ne", "-tags", "sag"})
            .tamsayi();
    sag += tv.satir(yz) + 2 * ui::ETIKET_PAYI;
    return oge;
  };
  auto kd = std::make_shared<KartDugmeleri>();
  kd->kart = kart;
  const auto sag_dugme = [&](std::string metin, std::string zemin, std::string yazi, tk::Geri komut, int alt_bosluk) {
    kd->dugmeler.push_back({std::move(metin), std::move(zemin), std::move(yazi), std::move(komut)});
    sag += dugme_yerlestir(*d, *kd, kd->dugmeler.size() - 1, 0, sag, tv) + alt_bosluk;
  };
  if (teslim_edildi) {
    sag_yaz("✅ Teslim edildi", YESIL, ui::yt("Segoe UI", 9, {"bold"}));
  } else {
    const auto gonderildi = gonderim_durumu(*d, k.id);
    const long long durum = sag_yaz(gonderildi ? "Gönderildi: " + *gonderildi : std::string(), YESIL,
                                    ui::yt("Segoe UI", 8));
    // Düğmelerin yazısı her durumda temanın kapalı rengidir (seçenek veritabanından): ilk ölçümde okunur.
    dugme_olcusu(*d, kart, "✅  Teslim Edildi");
    kd->kapali_yazi = d->dugme_kapali_yazi;
    if (!k.telefon.empty()) {
      const std::string zemin = gonderildi ? std::string(YESIL) : T::ZEMIN;
      // Açık temada gönderilmemiş düğmenin zemini açık: yazı temanın ana yazısı.
      const std::string yazi = gonderildi ? std::string("white") : R(T::YAZI, std::string("white"));
      sag_dugme(gonderildi ? "🔄  Tekrar Gönder" : "📱  WA Mesaj At", zemin, yazi,
                [&y, h, zayif, k] { wa_gonder(y, h, zayif, k); }, 3);
      if (d->gonderiliyor.count(k.id)) dugme_durumu(*kd, 0, false);
      d->kart_widgets[k.id] = {kd, durum};
    } else {
      sag_yaz("Telefon kayıtlı değil", KIRMIZI, ui::yt("Segoe UI", 8));
    }
    sag_dugme("✅  Teslim Edildi", YESIL, "white",
              [h, teslim, zayif, k, sira] {
                auto d = zayif.lock();
                if (!d || !d->win->var_mi()) return;
                if (k.recete_no.empty()) {
                  h.iletiler.goster({"Reçete No Yok",
                                     "'" + k.hasta_adi + "' kaydında reçete no yok.\nAskı Kayıtları'ndan teslim edin.",
                                     "warning", "ok", d->win->yol()});
                  return;
                }
                if (!teslim) return;
                // Teslim sürerken (soru açık, yazma sürüyor) ikinci basış ikinci teslimi açmaz.
                if (!d->teslim_ediliyor.insert(k.id).second) return;
                teslim(k.recete_no, [zayif, id = k.id, sira](bool teslim_edildi) {
                  auto d = zayif.lock();
                  if (d) d->teslim_ediliyor.erase(id);
                  if (!teslim_edildi || !d) return;
                  d->teslim_edilen.insert(id);
                  // Teslim sürerken pencere kapandıysa kartın yeri de gitmiştir.
                  tk::sessiz_gec([&] {
                    // Kart listede kalır; görünüyorsa teslim işaretiyle yeniden dolar.
                    if (d->win->var_mi()) d->liste->yenile(sira);
                  });
                });
              },
              0);
    odak_sirasi(*kd);
    dugmeleri_bagla(zayif, kd);
  }
  // Kartın boyu iki sütunun uzunu; alt boşluk üstteki kadar.
  kart.ayarla("-height", Obj(std::max(sol, sag) + UST));
  // Sağ sütunun kenarı: tuvalin görünen genişliğinden kenarlık ve boşluk düşülür.
  auto sag_kenar = std::make_shared<int>(0);
  kart.bagla("<Configure>", tk::OlayGeri([kart, sag_kenar](const tk::Olay& o) {
               const int hedef = o.width - 1 - PAY;
               if (hedef != *sag_kenar) {
                 kart.komut("move", {"sag", hedef - *sag_kenar, 0});
                 *sag_kenar = hedef;
               }
               return tk::Sonuc::Devam;
             }));
  d->liste->tekerlek_bagla(kart);
}

}  // namespace

std::shared_ptr<HatirlatmaPenceresi> aski_hatirlatma_penceresi(tk::Yorumlayici& y, const ui::Hizmetler& h,
                                                               TeslimIstegi teslim, std::int64_t gun_esigi,
                                                               const std::string& ust) {
  hatirlatma_tablosu_kur();
  auto d = std::make_shared<HatirlatmaPenceresi>();
  d->gun_esigi = gun_esigi;
  d->ecz_ad = core::eczane_adi();
  d->bugun = core::Zaman::simdi().takvim();
  try {
    d->kayitlar = hatirlatma_listesi(gun_esigi, d->bugun);
  } catch (const std::exception& e) {
    h.iletiler.goster({"Hata", e.what(), "error", "ok", ust.empty() ? std::string(".") : ust});
    return nullptr;
  }
  const tk::Widget sahip = ust.empty() ? tk::Widget::kok(y) : tk::Widget(y, ust);
  d->win = ui::ikincil_pencere(sahip, ui::PencereTuru::kendiliginden, {{"-bg", Obj(T::ZEMIN)}});
  const std::string esik = std::to_string(gun_esigi);
  d->win->title("📅  " + esik + "+ Gün Askıda — Hatırlatma");
  d->win->resizable(true, true);
  const tk::Widget w = d->win->widget();
  etiket(w, "📅  " + esik + "+ GÜN ASKIDA — HATIRLATMA", T::ZEMIN, T::YAZI, ui::yt("Segoe UI", 11, {"bold"}))
      .pack({{"-pady", Obj::liste({14, 2})}});
  etiket(w, d->kayitlar.empty() ? std::string("Bu eşiği geçen kayıt yok.")
                                : std::to_string(d->kayitlar.size()) + " hasta bulundu",
         T::ZEMIN, T::YAZI2, ui::yt("Segoe UI", 9))
      .pack({{"-pady", Obj::liste({0, 8})}});
  std::weak_ptr<HatirlatmaPenceresi> zayif = d;
  auto kapat = [zayif] {
    if (auto d = zayif.lock(); d && d->win->var_mi()) d->win->destroy();
  };
  auto kapat_dugmesi = [&](Obj pady) {
    ui::duz_dugme(w, "Kapat", ui::T::HATIRLATMA_KAPAT, "white", ui::yt("Segoe UI", 9), 12, 5, kapat).pack({{"-pady", pady}});
  };
  if (!d->kayitlar.empty()) {
    // Kartlar sanal listede: yalnızca görünenler pencere olur, liste ne kadar uzun olursa olsun.
    std::weak_ptr<HatirlatmaPenceresi> zd = d;
    d->liste = ui::SanalListe::olustur(w, T::ZEMIN, 96, [&y, h, teslim, zd](const tk::Widget& satir, std::size_t sira) {
      if (auto d = zd.lock()) kart_kur(y, h, teslim, d, satir, sira);
    });
    d->liste->widget().pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 10}, {"-pady", Obj::liste({0, 4})}});
    d->canvas = d->liste->tuval();
    d->liste->tuslari_bagla(w);
    // Tab'la gelinen kartta odak ileri Tab'la ilk, geri Tab'la son düğmededir.
    for (const char* olay : {"<Tab>", "<Shift-Tab>", "<<PrevWindow>>"})
      w.bagla(olay, [zd, geri = std::string_view(olay) != "<Tab>"](const tk::Olay&) {
        if (auto d = zd.lock()) d->geri_tab = geri;
        return tk::Sonuc::Devam;
      });
    // Tab'la odak alan kartın düğmesi görünen alana kayar: odak ekran dışındaki kartta kalmaz.
    w.bagla(
        "<FocusIn>",
        [&y, zd](const tk::Olay& e) {
          if (auto d = zd.lock(); d && d->liste && y.cagir({"focus"}).metin() == e.W) d->liste->ogeyi_goster(e.W);
          return tk::Sonuc::Devam;
        },
        true);
    kapat_dugmesi(Obj::liste({4, 12}));
  } else {
    kapat_dugmesi(Obj(12));
  }
  ui::ekran_orta(*d->win, 680, 520);
  // Kendiliğinden açılır: eczacının başka yere niyetlediği, pencere belirirken düşen tık mesaj atmaz,
  // teslim etmez.
  ui::soru_beklemesi(*d->win);
  if (d->liste) d->liste->say(d->kayitlar.size());
  // Durum pencereyle yaşar: pencere yok olunca bırakılır.
  y.tut(d->win->yol(), "hatirlatma", d);
  return d;
}

}  // namespace morvadelin::messages
