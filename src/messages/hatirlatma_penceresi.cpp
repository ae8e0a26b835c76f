#include "messages/hatirlatma_penceresi.h"

#include "core/eczane.h"
#include "core/zaman.h"
#include "tk/yorumlayici.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/sanal_liste.h"
#include "ui/tema.h"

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
      it->second.second.ayarla({{"-text", Obj("Gönderildi: " + zaman)}, {"-fg", YESIL}});
    });
  });
}

// Kayıt satıra ilk kez gelince gönderim durumu bir kez okunur; gönderim onu günceller.
std::optional<std::string> gonderim_durumu(HatirlatmaPenceresi& d, std::int64_t id) {
  auto it = d.gonderim.find(id);
  if (it == d.gonderim.end()) it = d.gonderim.emplace(id, gonderildi_mi(id, d.gun_esigi)).first;
  return it->second;
}

// Havuzdan gelen satıra sira'lı kaydın kartı: satırın önceki kartı ve kayıtları gider.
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
  auto kart = tk::Widget::olustur(y, "frame", satir,
                                  {{"-bg", Obj(T::PANEL)},
                                   {"-highlightthickness", 1},
                                   {"-highlightbackground", Obj(kenar)},
                                   {"-highlightcolor", Obj(kenar)}});
  kart.pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 6})}, {"-padx", 2}});
  auto sol = tk::Widget::olustur(y, "frame", kart, {{"-bg", Obj(T::PANEL)}});
  sol.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}, {"-padx", 10}, {"-pady", 8}});
  auto sag = tk::Widget::olustur(y, "frame", kart, {{"-bg", Obj(T::PANEL)}});
  sag.pack({{"-side", "right"}, {"-padx", 10}, {"-pady", 8}});
  std::vector<tk::Widget> hepsi = {kart, sol, sag};

  const bool siparis = siparis_poseti_mi(k.recete_no);
  hepsi.push_back(etiket(sol, (siparis ? "📦 " : "") + k.hasta_adi, T::PANEL, T::YAZI, ui::yt("Segoe UI", 10, {"bold"})));
  hepsi.back().pack({{"-anchor", "w"}});
  const std::string renk = yas_rengi(k.gun);
  hepsi.push_back(etiket(sol,
                         std::to_string(k.gun) + " gündür askıda (" + (siparis ? "sipariş" : "reçete") + ")  •  " +
                             core::zaman_goster(k.koyma_zamani),
                         T::PANEL, renk.empty() ? T::YAZI2 : renk, ui::yt("Segoe UI", 8)));
  hepsi.back().pack({{"-anchor", "w"}});
  if (!k.ozet.empty()) {
    hepsi.push_back(etiket(sol, "💊  " + k.ozet, T::PANEL, R("#1B2A41", "#F1F5F9"), ui::yt("Segoe UI", 8),
                           {{"-justify", "left"}, {"-wraplength", 380}}));
    hepsi.back().pack({{"-anchor", "w"}, {"-pady", Obj::liste({2, 0})}});
  }
  if (k.telefon.empty()) {
    hepsi.push_back(etiket(sol, "⚠  Telefon yok", T::PANEL, KIRMIZI, ui::yt("Segoe UI", 8)));
    hepsi.back().pack({{"-anchor", "w"}});
  }
  d->kartlar[k.id] = {kart, sag};
  auto bagla = [&] {
    for (const auto& w : hepsi) d->liste->tekerlek_bagla(w);
  };
  if (teslim_edildi) {
    hepsi.push_back(etiket(sag, "✅ Teslim edildi", T::PANEL, YESIL, ui::yt("Segoe UI", 9, {"bold"})));
    hepsi.back().pack({{"-anchor", "e"}});
    bagla();
    return;
  }

  const auto gonderildi = gonderim_durumu(*d, k.id);
  auto durum_lbl = etiket(sag, gonderildi ? "Gönderildi: " + *gonderildi : std::string(), T::PANEL, YESIL,
                          ui::yt("Segoe UI", 8));
  durum_lbl.pack({{"-anchor", "e"}});
  hepsi.push_back(durum_lbl);
  if (!k.telefon.empty()) {
    const std::string zemin = gonderildi ? std::string(YESIL) : R("#EEF2F7", "#14233A");
    // Açık temada gönderilmemiş düğmenin zemini açık: yazı temanın ana yazısı.
    const std::string yazi = gonderildi ? std::string("white") : R(T::YAZI, std::string("white"));
    auto b = ui::duz_dugme(sag, gonderildi ? "🔄  Tekrar Gönder" : "📱  WA Mesaj At", zemin, yazi,
                   ui::yt("Segoe UI", 9, {"bold"}), 10, 4, [&y, h, zayif, k] { wa_gonder(y, h, zayif, k); });
    b.pack({{"-anchor", "e"}, {"-pady", Obj::liste({0, 3})}});
    if (d->gonderiliyor.count(k.id)) b.ayarla("-state", "disabled");
    d->kart_widgets[k.id] = {b, durum_lbl};
    hepsi.push_back(b);
  } else {
    hepsi.push_back(etiket(sag, "Telefon kayıtlı değil", T::PANEL, KIRMIZI, ui::yt("Segoe UI", 8)));
    hepsi.back().pack({{"-anchor", "e"}});
  }
  auto tb = ui::duz_dugme(sag, "✅  Teslim Edildi", YESIL, "white", ui::yt("Segoe UI", 9, {"bold"}), 10, 4,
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
  tb.pack({{"-anchor", "e"}});
  hepsi.push_back(tb);
  bagla();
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
    ui::duz_dugme(w, "Kapat", R("#94A3B8", "#64748B"), "white", ui::yt("Segoe UI", 9), 12, 5, kapat).pack({{"-pady", pady}});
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
  if (d->liste) d->liste->say(d->kayitlar.size());
  // Durum pencereyle yaşar: pencere yok olunca bırakılır.
  y.tut(d->win->yol(), "hatirlatma", d);
  return d;
}

}  // namespace morvadelin::messages
