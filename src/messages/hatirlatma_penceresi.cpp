#include "messages/hatirlatma_penceresi.h"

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


// Kartın gönder düğmesi görünüyorsa basılabilirliği.
void gonder_dugmesi(HatirlatmaPenceresi& d, std::int64_t id, bool acik) {
  auto it = d.kart_widgets.find(id);
  if (it == d.kart_widgets.end()) return;
  it->second.first.yasiyorsa([&] { it->second.first.ayarla("-state", acik ? "normal" : "disabled"); });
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
      if (it == d->kart_widgets.end() || !it->second.first.var_mi()) return;
      it->second.first.ayarla({{"-text", "🔄  Tekrar Gönder"},
                               {"-bg", YESIL},
                               {"-fg", "white"},
                               {"-activebackground", Obj(T::koyult(YESIL, 0.94))},
                               {"-activeforeground", "white"},
                               {"-state", "normal"}});
      const auto kart = d->kartlar.find(id);
      if (kart == d->kartlar.end()) return;
      kart->second.komut("itemconfigure", {Obj(it->second.second), "-text", Obj("Gönderildi: " + zaman), "-fill", YESIL});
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
// tuvaldir: yazılar onun öğeleri, yalnızca iki düğme ayrı pencere (Tab'la gelinir, klavyeyle basılır).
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
  const auto sag_dugme = [&](const tk::Widget& b, int alt_bosluk) {
    kart.komut("create", {"window", 0, sag, "-window", Obj(b.yol()), "-anchor", "ne", "-tags", "sag"});
    sag += b.winfo_reqheight() + alt_bosluk;
  };
  std::vector<tk::Widget> tekerlekli = {kart};
  if (teslim_edildi) {
    sag_yaz("✅ Teslim edildi", YESIL, ui::yt("Segoe UI", 9, {"bold"}));
  } else {
    const auto gonderildi = gonderim_durumu(*d, k.id);
    const long long durum = sag_yaz(gonderildi ? "Gönderildi: " + *gonderildi : std::string(), YESIL,
                                    ui::yt("Segoe UI", 8));
    if (!k.telefon.empty()) {
      const std::string zemin = gonderildi ? std::string(YESIL) : T::ZEMIN;
      // Açık temada gönderilmemiş düğmenin zemini açık: yazı temanın ana yazısı.
      const std::string yazi = gonderildi ? std::string("white") : R(T::YAZI, std::string("white"));
      auto b = ui::duz_dugme(kart, gonderildi ? "🔄  Tekrar Gönder" : "📱  WA Mesaj At", zemin, yazi,
                             ui::yt("Segoe UI", 9, {"bold"}), 10, 4, [&y, h, zayif, k] { wa_gonder(y, h, zayif, k); });
      if (d->gonderiliyor.count(k.id)) b.ayarla("-state", "disabled");
      sag_dugme(b, 3);
      d->kart_widgets[k.id] = {b, durum};
      tekerlekli.push_back(b);
    } else {
      sag_yaz("Telefon kayıtlı değil", KIRMIZI, ui::yt("Segoe UI", 8));
    }
    auto tb = ui::duz_dugme(kart, "✅  Teslim Edildi", YESIL, "white", ui::yt("Segoe UI", 9, {"bold"}), 10, 4,
                            [h, teslim, zayif, k, sira] {
                              auto d = zayif.lock();
                              if (!d || !d->win->var_mi()) return;
                              if (k.recete_no.empty()) {
                                h.iletiler.goster({"Reçete No Yok",
                                                   "'" + k.hasta_adi +
                                                       "' kaydında reçete no yok.\nAskı Kayıtları'ndan teslim edin.",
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
                            });
    sag_dugme(tb, 0);
    tekerlekli.push_back(tb);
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
  for (const auto& w : tekerlekli) d->liste->tekerlek_bagla(w);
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
