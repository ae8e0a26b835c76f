#include "hold/katalog_sayfasi.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "core/arka_is.h"
#include "core/metin.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"

namespace morvadelin::hold {

namespace {

using tk::Obj;

// Sayfanın düz düğmesi: beyaz yazı, el imleci, verilen zemin.
tk::Widget dugme(const tk::Widget& ust, const std::string& metin, const std::string& zemin, bool kalin, tk::Geri komut) {
  return ui::duz_dugme(ust, metin, zemin, "white", kalin ? ui::yt("Segoe UI", 9, {"bold"}) : ui::yt("Segoe UI", 9), 14,
                       6, std::move(komut), 0.88);
}

}  // namespace

ui::IletiKutusu KatalogSayfasi::kutu(std::string baslik, std::string metin, std::string simge, std::string tur) const {
  return {std::move(baslik), std::move(metin), std::move(simge), std::move(tur), w_.yol()};
}

std::shared_ptr<KatalogSayfasi> KatalogSayfasi::kur(ui::Sayfa& s, const ui::Hizmetler& h,
                                                    std::shared_ptr<data::KatalogOnbellek> onbellek) {
  std::shared_ptr<KatalogSayfasi> k(new KatalogSayfasi(h, std::move(onbellek)));
  auto& y = s.y();
  k->w_ = s.widget();
  const tk::Widget& w = k->w_;
  y.tut(w.yol(), "katalog", k);
  std::weak_ptr<KatalogSayfasi> zayif = k;
  auto cagir = [zayif](void (KatalogSayfasi::*is)()) {
    return [zayif, is] {
      if (auto k = zayif.lock()) ((*k).*is)();
    };
  };

  const std::string bant = ui::T::ZEMIN;
  ui::T::baslik_serit(w, "ÜRÜN KATALOĞU");

  auto ust = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(bant)}});
  ust.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({10, 6})}});
  auto etiket = [&](const tk::Widget& ana, const std::string& metin, const std::string& renk,
                    const ui::YaziTanimi& yazi) {
    return tk::Widget::olustur(y, "label", ana,
                               {{"-text", Obj(metin)}, {"-bg", Obj(bant)}, {"-fg", Obj(renk)}, {"-font", yazi.tcl(y)}});
  };
  etiket(ust, "📦  ÜRÜN KATALOĞU", ui::T::YAZI, ui::yt("Segoe UI", 11, {"bold"}))
      .pack({{"-side", "left"}});
  etiket(ust, "·  “soğuk” yazın, yalnız buzdolabı ürünleri kalsın", ui::T::IPUCU2, ui::yt("Segoe UI", 8))
      .pack({{"-side", "left"}, {"-padx", 8}});
  k->ara_var_ = tk::Degisken(y, Obj(""));
  k->arama_kutusu_ = ui::T::giris(ust, &k->ara_var_, 28, ui::yt("Segoe UI", 9));
  k->arama_kutusu_.pack({{"-side", "right"}, {"-ipady", 3}});
  etiket(ust, "🔍 Ara:", ui::T::YAZI2, ui::yt("Segoe UI", 9)).pack({{"-side", "right"}, {"-padx", 6}});
  k->ara_var_.izle([zayif] {
    if (auto k = zayif.lock()) k->yukle(core::kirp(k->ara_var_.metin()));
  });

  // Düğme satırı tablodan önce paketlenir: pencere küçülünce tablo daralır, düğmeler kalır.
  auto alt = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(bant)}});
  alt.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({6, 12})}});
  auto orta = tk::Widget::olustur(y, "frame", alt, {{"-bg", Obj(bant)}});
  orta.pack();
  dugme(orta, "➕  Yeni Ürün", "#16A878", true, cagir(&KatalogSayfasi::ekle)).pack({{"-side", "left"}, {"-padx", 4}});
  dugme(orta, "✏  Düzenle", ui::T::LACIVERT_DUGME, true, cagir(&KatalogSayfasi::duzenle))
      .pack({{"-side", "left"}, {"-padx", 4}});
  dugme(orta, "🗑  Sil", "#DC5363", true, cagir(&KatalogSayfasi::sil_dugmesi)).pack({{"-side", "left"}, {"-padx", 4}});
  std::weak_ptr<ui::Sayfa> zayif_sayfa = s.shared_from_this();
  dugme(orta, "Kapat", ui::T::IPTAL_ZEMIN, false, [zayif_sayfa] {
    if (auto s = zayif_sayfa.lock()) s->kapat();
  }).pack({{"-side", "left"}, {"-padx", 4}});

  auto cerceve = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(bant)}});
  cerceve.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}});
  const std::string stil = ui::T::tablo_stil(w);
  k->tv_ = tk::Widget::olustur(y, "ttk::treeview", cerceve,
                               {{"-columns", Obj::liste({"barkod", "ad", "soguk"})},
                                {"-show", "headings"},
                                {"-style", Obj(stil)},
                                {"-selectmode", "extended"}});
  const tk::Widget& tv = k->tv_;
  const std::pair<const char*, const char*> basliklar[] = {{"barkod", "Barkod"}, {"ad", "Ürün Adı"},
                                                           {"soguk", "Soğuk Zincir"}};
  for (auto [kolon, yazi] : basliklar) tv.komut("heading", {kolon, "-text", yazi});
  tv.komut("column", {"barkod", "-width", 150, "-minwidth", 110});
  tv.komut("column", {"ad", "-width", 430, "-minwidth", 200});
  tv.komut("column", {"soguk", "-width", 110, "-minwidth", 90, "-anchor", "center", "-stretch", 0});
  tv.komut("tag", {"configure", "soguk", "-foreground", Obj(ui::T::SOGUK_MAVI)});
  auto kaydir = ui::Kaydirma::olustur(cerceve, {{"-orient", Obj("vertical")}, {"-command", Obj(tv.yol() + " yview")}});
  tv.ayarla("-yscrollcommand", Obj(kaydir.yol() + " set"));
  k->cubuk_ = kaydir;
  kaydir.pack({{"-side", "right"}, {"-fill", "y"}});
  tv.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  ui::T::tekerlek_secim(tv);
  tv.bagla("<Double-1>", cagir(&KatalogSayfasi::duzenle));

  k->yenile();
  return k;
}

void KatalogSayfasi::yenile(std::optional<std::string> secilecek) {
  auto gonder = w_.y().gonderici();
  std::weak_ptr<KatalogSayfasi> zayif = weak_from_this();
  std::shared_ptr<const data::KatalogOnbellek> onbellek = onbellek_;
  // Önbellek okuması anlık görüntüdür: ana iş parçacığının yerinde değişiklikleri yarım görünmez.
  core::arkada_calistir([gonder, zayif, onbellek, secilecek] {
    auto liste = liste_kur(*onbellek);
    gonder([zayif, liste, secilecek] {
      auto k = zayif.lock();
      if (!k || !k->tv_.winfo_exists()) return;  // sayfa gitti: sonuç atılır
      k->tum_ = liste;
      k->tablo_.kur(k->tv_, k->cubuk_, liste);
      k->yukle(core::kirp(k->ara_var_.metin()));
      ++k->yukleme_;
      if (!secilecek) return;
      // Kaydedilen ürün aramada görünüyorsa seçilir ve görünür kılınır.
      for (std::size_t i = 0; i < liste->boyut(); ++i)
        if (liste->barkod(i) == *secilecek) {
          k->tablo_.sec_ve_gor(i);
          break;
        }
    });
  });
}

void KatalogSayfasi::yukle(const std::string& metin) { tablo_.goster(ara(*tum_, metin)); }

std::optional<std::string> KatalogSayfasi::secili() {
  const auto i = tablo_.secili();
  if (!i) return std::nullopt;
  if (*i >= tum_->boyut()) throw std::out_of_range("katalog satırı");
  return std::string(tum_->barkod(*i));
}

std::optional<Urun> KatalogSayfasi::bul(const std::string& barkod) const {
  for (std::size_t i = 0; i < tum_->boyut(); ++i)
    if (tum_->barkod(i) == barkod) return tum_->urun(i);
  return std::nullopt;
}

void KatalogSayfasi::ekle() { form_ac("", "", 0, "Yeni Ürün Ekle"); }

void KatalogSayfasi::duzenle() {
  const auto b = secili();
  if (!b) {
    h_.iletiler.goster(kutu("Seçim Yok", "Düzenlemek için bir ürün seçin.", "info"));
    return;
  }
  const auto u = bul(*b);
  form_ac(*b, u ? u->ad : std::string(), u ? u->soguk : 0, "Ürünü Düzenle");
}

void KatalogSayfasi::sil_dugmesi() {
  if (!secili()) return;
  std::weak_ptr<KatalogSayfasi> zayif = weak_from_this();
  h_.oturum.yonetici_onayi(
      [zayif] {
        if (auto k = zayif.lock()) k->sil();
      },
      "Katalogdan ürün silme", {});
}

void KatalogSayfasi::sil() {
  const auto b = secili();
  if (!b) {
    h_.iletiler.goster(kutu("Seçim Yok", "Silmek için bir ürün seçin.", "info"));
    return;
  }
  const auto u = bul(*b);
  const std::string ad = u ? u->ad : *b;
  auto soru = kutu("Sil", "'" + ad + "'\nsilinsin mi?", "question", "yesno");
  soru.varsayilan = "no";  // silme sorusunda Enter silmesin
  if (h_.iletiler.goster(soru) != "yes") return;
  data::KosulluSonuc r;
  try {
    // Sayfanın gösterdiği ad ve soğuk işaretiyle: başka terminal arada değiştirdiyse silinmez.
    r = urun_sil(*onbellek_, *b, urun_izi(u ? u->ad : std::string(), u && u->soguk != 0));
  } catch (const std::exception& e) {
    h_.iletiler.goster(kutu("Silme Hatası", e.what(), "error"));
    return;
  }
  if (!r.yazildi()) {
    const bool silinmis = r.durum == data::KosulluSonuc::Durum::Silinmis;
    const bool yukle = h_.iletiler.goster(kutu(std::string(data::DEGISTI_BASLIGI),
                                               data::degisti_metni(r, URUN_IZ_ADLARI, "silinmedi", !silinmis),
                                               "warning", silinmis ? "ok" : "yesno")) == "yes";
    if (!yukle && !silinmis) return;
  }
  yenile();
}

std::string KatalogBolumu::zemin() const { return ui::T::ZEMIN; }

void KatalogBolumu::kur(ui::Sayfa& s, const ui::KurucuIstegi&) { sayfa_ = KatalogSayfasi::kur(s, h_, onbellek_); }

}  // namespace morvadelin::hold
