#include "orders/duzenleme_penceresi.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "core/gunluk.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "core/zaman.h"
#include "hold/yer.h"
#include "messages/whatsapp.h"
#include "tk/degisken.h"
#include "ui/okutma_reddi.h"
#include "ui/onay.h"
#include "ui/kaydirmali_govde.h"
#include "ui/ipucu.h"
#include "ui/pencere.h"
#include "ui/sayi_sorusu.h"
#include "ui/soru_beklemesi.h"
#include "ui/secim_kutusu.h"
#include "ui/tema.h"

namespace morvadelin::orders {

using tk::Obj;

namespace {

// Düzenleme penceresinin durumu: pencere yaşadıkça yaşar.
struct Duzenleme {
  std::int64_t sip_id = 0;
  std::shared_ptr<ui::Pencere> dlg;
  std::map<std::string, tk::Degisken> vlar;
  tk::Widget txt, u_tv, bc_e, ad_e, adet_e;
  tk::Degisken bc_var, ad_var, adet_var;
  std::vector<SepetKalemi> urunler;
  data::Degerler okunan;  // açılıştaki iz: kayıt ancak sipariş hâlâ böyleyse yazılır
  std::string ust;
};

// Beyaz yazılı düz düğme; imleç üstündeyken zemini 0.88 tonuna koyulur.
tk::Widget beyaz_dugme(const tk::Widget& ust, const std::string& metin, const std::string& bg,
                       const ui::YaziTanimi& yazi, int padx, int pady, tk::Geri komut) {
  return ui::duz_dugme(ust, metin, bg, "white", yazi, padx, pady, std::move(komut), 0.88);
}

}  // namespace

SiparisIslemleri::SiparisIslemleri(tk::Yorumlayici& y, const ui::Hizmetler& h, IslemBaglari b)
    : y_(y), h_(h), b_(std::move(b)) {
  if (!b_.katalog) b_.katalog = std::make_shared<data::KatalogOnbellek>();
  if (!b_.wa_ac) {
    b_.wa_ac = [gonder = y.gonderici()](const std::string& tel, const std::string& mesaj,
                                        std::function<void(bool)> sonuc) {
      messages::aski_wa_ac(tel, mesaj, [gonder, sonuc = std::move(sonuc)](bool acildi) {
        if (sonuc) gonder([sonuc, acildi] { sonuc(acildi); });
      });
    };
  }
  if (!b_.yerler) b_.yerler = [] { return hold::secilebilir_yerler(); };
}

void SiparisIslemleri::hata(const std::string& ust, const std::string& metin) {
  h_.iletiler.goster(ui::IletiKutusu{"Hata", metin, "error", "ok", ust});
}

void SiparisIslemleri::tazele() {
  if (b_.sonrasi) b_.sonrasi->sip_listesi_tazele();
}

// ---------------------------------------------------------------- düzenleme

void SiparisIslemleri::sip_duzenle(std::int64_t sip_id, const std::string& ust) {
  std::optional<SiparisAlanlari> s;
  std::vector<SepetKalemi> kalemler;
  std::optional<data::Degerler> iz;
  try {
    data::Baglanti con = b_.baglan();
    // Gösterilen alanlar, kalemler ve iz aynı anın okunuşu.
    con.calistir("BEGIN");
    s = siparis_oku(con, sip_id);
    if (s) kalemler = siparis_kalemleri(con, sip_id);
    iz = data::iz_al(con, siparis_izi(sip_id));
    con.rollback();
  } catch (const std::exception& e) {
    // Yüklenemeyen kalem listesiyle pencere açılmaz: kayıt onu saklananın yerine yazardı.
    hata(ust, e.what());
    return;
  }
  if (!s || !iz) {
    hata(ust, SiparisBulunamadi().what());
    return;
  }
  const std::string ZEMIN = ui::T::ZEMIN, NAVY = ui::T::NAVY, YAZI = ui::T::YAZI, KENAR = ui::T::KENAR,
                    MAVI = ui::T::MAVI, IPUCU = ui::T::YAZI2;
  auto d = std::make_shared<Duzenleme>();
  d->sip_id = sip_id;
  d->urunler = std::move(kalemler);
  d->okunan = std::move(*iz);
  d->ust = ust;
  d->dlg = h_.sayfalar.ic_pencere();
  ui::Pencere& p = *d->dlg;
  const tk::Widget w = p.widget();
  const std::string yol = w.yol();
  y_.tut(yol, "siparis_duzenleme", d);
  // Dolu alana, nota ve adede okutulan kod yazılmaz; barkod alanı kodu alır.
  ui::okutmaya_kapat(w);
  p.title("Sipariş #" + std::to_string(sip_id) + " — Düzenle");
  w.ayarla("-bg", Obj(ZEMIN));
  p.resizable(false, true);
  p.grab_set();
  ui::ekran_orta(p, 640, 760);

  tk::Widget::olustur(y_, "label", w,
                      {{"-text", Obj("SİPARİŞ #" + std::to_string(sip_id))},
                       {"-bg", Obj(NAVY)},
                       {"-fg", "white"},
                       {"-font", ui::yt("Segoe UI", 11, {"bold"}).tcl(y_)},
                       {"-pady", 8}})
      .pack({{"-fill", "x"}});

  // Kaydet düğmeleri altta, alanlar üstte sabit; ürün listesi kayan gövdede: alçak ekranda liste
  // ezilmez (en az üç satırını gösterir), gövde kayar.
  auto bf = tk::Widget::olustur(y_, "frame", w, {{"-bg", Obj(ZEMIN)}});
  bf.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 20}, {"-pady", 14}});
  auto gvd = tk::Widget::olustur(y_, "frame", w, {{"-bg", Obj(ZEMIN)}});
  gvd.pack({{"-fill", "x"}, {"-padx", 20}, {"-pady", Obj::liste({12, 0})}});
  const auto kayan = ui::KaydirmaliGovde::olustur(p, w, ZEMIN);
  kayan.widget().pack({{"-fill", "both"}, {"-expand", 1}});
  kayan.icerigin_boyunu_iste();
  const tk::Widget ic = kayan.ic();
  y_.cagir({"grid", "columnconfigure", Obj(gvd.yol()), 1, "-weight", 1});
  auto giris = [&](const tk::Widget& ust, const tk::Degisken& v, int genislik, const std::string& ad) {
    tk::Secenekler kw = {{"-textvariable", Obj(v.ad())},
                         {"-font", ui::yt("Segoe UI", 10).tcl(y_)},
                         {"-relief", "flat"},
                         {"-bd", 0},
                         {"-highlightthickness", 1},
                         {"-highlightbackground", Obj(KENAR)},
                         {"-highlightcolor", Obj(MAVI)},
                         {"-bg", Obj(ui::T::PANEL)},
                         {"-fg", Obj(YAZI)},
                         {"-insertbackground", Obj(YAZI)}};
    if (genislik) kw.push_back({"-width", genislik});
    return tk::Widget::olustur(y_, "entry", ust, tk::Ad(ad), kw);
  };
  auto etiket = [&](const tk::Widget& ust, const std::string& metin, double boy, bool kalin) {
    return tk::Widget::olustur(
        y_, "label", ust,
        {{"-text", Obj(metin)},
         {"-bg", Obj(ZEMIN)},
         {"-fg", Obj(YAZI)},
         {"-font", (kalin ? ui::yt("Segoe UI", boy, {"bold"}) : ui::yt("Segoe UI", boy)).tcl(y_)}});
  };
  auto satir = [&](int no, const std::string& yazi, const std::string& anahtar, const std::optional<std::string>& deger,
                   const std::vector<std::string>& secenekler = {}) {
    etiket(gvd, yazi, 9, true).grid({{"-row", no}, {"-column", 0}, {"-sticky", "e"}, {"-padx", Obj::liste({0, 8})},
                                     {"-pady", 5}});
    tk::Degisken v(y_, Obj(deger.value_or("")));
    tk::Widget kutu;
    if (!secenekler.empty()) {
      kutu = tk::Widget::olustur(y_, "ttk::combobox", gvd, tk::Ad(anahtar),
                                 {{"-textvariable", Obj(v.ad())},
                                  {"-values", Obj::liste(secenekler)},
                                  {"-font", ui::yt("Segoe UI", 10).tcl(y_)}});
    } else {
      kutu = giris(gvd, v, 0, anahtar);
    }
    kutu.grid({{"-row", no}, {"-column", 1}, {"-sticky", "ew"}, {"-ipady", 3}, {"-pady", 5}});
    d->vlar[anahtar] = v;
    return kutu;
  };
  auto ilk = satir(0, "Hasta Adı", "hasta_adi", s->hasta_adi);
  satir(1, "Telefon", "telefon", s->telefon);
  satir(2, "Depo", "depo", s->depo);
  satir(3, "Ücret", "odeme_durumu", s->odeme_durumu, {std::string(UCRET_ALINDI), std::string(UCRET_ALINMADI)});
  satir(4, "Çıkış", "cikis_durumu", s->cikis_durumu, {std::string(CIKIS_YAPILDI), std::string(CIKIS_YAPILMADI)});
  satir(5, "Siparişi Alan", "ekleyen", s->ekleyen);
  etiket(gvd, "Not", 9, true).grid({{"-row", 6}, {"-column", 0}, {"-sticky", "ne"}, {"-padx", Obj::liste({0, 8})},
                                    {"-pady", 5}});
  d->txt = tk::Widget::olustur(y_, "text", gvd, tk::Ad("notlar"),
                               {{"-height", 5},
                                {"-font", ui::yt("Segoe UI", 10).tcl(y_)},
                                {"-wrap", "word"},
                                {"-relief", "flat"},
                                {"-bd", 0},
                                {"-highlightthickness", 1},
                                {"-highlightbackground", Obj(KENAR)},
                                {"-highlightcolor", Obj(MAVI)},
                                {"-bg", Obj(ui::T::PANEL)},
                                {"-fg", Obj(YAZI)},
                                {"-insertbackground", Obj(YAZI)}});
  d->txt.grid({{"-row", 6}, {"-column", 1}, {"-sticky", "ew"}, {"-pady", 5}});
  if (s->notlar && !s->notlar->empty()) d->txt.komut("insert", {"1.0", Obj(*s->notlar)});

  tk::Widget::olustur(y_, "label", ic,
                      {{"-text", "Not: siparişin arkasında ne olduğunu yazın — depoya geçildi, kargoya verildi 12/08 gibi."},
                       {"-bg", Obj(ZEMIN)},
                       {"-fg", Obj(IPUCU)},
                       {"-font", ui::yt("Segoe UI", 8).tcl(y_)},
                       {"-wraplength", 580},
                       {"-justify", "center"}})
      .pack({{"-padx", 20}, {"-pady", Obj::liste({2, 6})}});
  tk::Widget::olustur(y_, "label", ic,
                      {{"-text", "ÜRÜNLER"},
                       {"-bg", Obj(ZEMIN)},
                       {"-fg", "#168FE5"},
                       {"-font", ui::yt("Segoe UI", 9, {"bold"}).tcl(y_)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-padx", 20}, {"-pady", Obj::liste({6, 2})}});

  auto u_f = tk::Widget::olustur(y_, "frame", ic, {{"-bg", Obj(ZEMIN)}});
  u_f.pack({{"-fill", "x"}, {"-padx", 20}});
  auto ekle_f = tk::Widget::olustur(y_, "frame", ic, {{"-bg", Obj(ZEMIN)}});
  ekle_f.pack({{"-fill", "x"}, {"-padx", 20}, {"-pady", Obj::liste({6, 0})}});
  auto ubtn_f = tk::Widget::olustur(y_, "frame", ic, {{"-bg", Obj(ZEMIN)}});
  ubtn_f.pack({{"-fill", "x"}, {"-padx", 20}, {"-pady", Obj::liste({6, 0})}});
  d->u_tv = tk::Widget::olustur(y_, "ttk::treeview", u_f, tk::Ad("urunler"),
                                {{"-columns", Obj::liste({"adet", "ad", "barkod"})},
                                 {"-show", "headings"},
                                 {"-height", 6}});
  const tk::Widget& tv = d->u_tv;
  tv.komut("heading", {"adet", "-text", "Adet"});
  tv.komut("heading", {"ad", "-text", "Ürün Adı"});
  tv.komut("heading", {"barkod", "-text", "Barkod"});
  tv.komut("column", {"adet", "-width", 55, "-anchor", "center"});
  tv.komut("column", {"ad", "-width", 330, "-anchor", "w"});
  tv.komut("column", {"barkod", "-width", 130, "-anchor", "w"});
  auto kaydir = tk::Widget::olustur(y_, "ttk::scrollbar", u_f,
                                    {{"-orient", "vertical"}, {"-command", Obj(tv.yol() + " yview")}});
  tv.ayarla("-yscrollcommand", Obj(kaydir.yol() + " set"));
  kaydir.pack({{"-side", "right"}, {"-fill", "y"}});
  tv.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});

  std::weak_ptr<Duzenleme> zd = d;
  auto urun_listele = [zd] {
    auto d = zd.lock();
    if (!d) return;
    const tk::Widget& tv = d->u_tv;
    tv.komut("delete", {tv.komut("children", {""})});
    for (std::size_t i = 0; i < d->urunler.size(); ++i) {
      const auto& k = d->urunler[i];
      tv.komut("insert", {"", "end", "-id", Obj(std::to_string(i)), "-values",
                          Obj::liste({Obj(k.adet), Obj(k.ad), Obj(k.barkod.empty() ? "-" : k.barkod)})});
    }
  };
  urun_listele();

  d->bc_var = tk::Degisken(y_, Obj(""));
  d->ad_var = tk::Degisken(y_, Obj(""));
  d->adet_var = tk::Degisken(y_, Obj("1"));
  y_.cagir({"grid", "columnconfigure", Obj(ekle_f.yol()), 1, "-weight", 1});
  etiket(ekle_f, "Barkod", 8, false).grid({{"-row", 0}, {"-column", 0}, {"-sticky", "w"}});
  etiket(ekle_f, "Ürün Adı", 8, false).grid({{"-row", 0}, {"-column", 1}, {"-sticky", "w"}});
  etiket(ekle_f, "Adet", 8, false).grid({{"-row", 0}, {"-column", 2}, {"-sticky", "w"}});
  d->bc_e = giris(ekle_f, d->bc_var, 16, "barkod");
  d->bc_e.grid({{"-row", 1}, {"-column", 0}, {"-padx", Obj::liste({0, 6})}, {"-ipady", 3}});
  d->ad_e = giris(ekle_f, d->ad_var, 0, "urun_adi");
  d->ad_e.grid({{"-row", 1}, {"-column", 1}, {"-sticky", "ew"}, {"-padx", Obj::liste({0, 6})}, {"-ipady", 3}});
  d->adet_e = giris(ekle_f, d->adet_var, 6, "adet");
  ui::kod_alani(d->bc_e);
  ui::sayi_alani(d->adet_e);
  d->adet_e.grid({{"-row", 1}, {"-column", 2}, {"-padx", Obj::liste({0, 6})}, {"-ipady", 3}});

  auto kutu = [](const std::shared_ptr<Duzenleme>& d, std::string baslik, std::string metin, std::string simge,
                 std::string tur = "ok") {
    return ui::IletiKutusu{std::move(baslik), std::move(metin), std::move(simge), std::move(tur), d->dlg->yol()};
  };
  const ui::Hizmetler* h = &h_;
  auto katalog = b_.katalog;
  auto baglan = b_.baglan;

  auto barkoddan_ad = [zd, katalog] {
    auto d = zd.lock();
    if (!d) return;
    const std::string bc = core::kirp(d->bc_var.metin());
    if (!bc.empty() && core::kirp(d->ad_var.metin()).empty()) {
      auto kt = katalog->katalog();
      if (const auto ad = kt->bul(bc)) {
        d->ad_var.ata(Obj(std::string(*ad)));
        d->adet_e.focus_set();
        d->adet_e.komut("selection", {"range", 0, "end"});
        return;
      }
    }
    d->ad_e.focus_set();
  };
  auto urun_ekle = [zd, h, katalog, baglan, urun_listele, kutu] {
    auto d = zd.lock();
    if (!d) return;
    const std::string ad = core::kirp(d->ad_var.metin());
    if (ad.empty()) {
      h->iletiler.goster(kutu(d, "Eksik", "Ürün adı gerekli.", "warning"));
      return;
    }
    // Sayı olmayan, boş ya da 1'den küçük adet sessizce 1 sayılır.
    const auto n = core::tamsayi_oku(d->adet_var.metin());
    const int adet = (!n || *n < 1) ? 1 : static_cast<int>(std::min<std::int64_t>(*n, INT32_MAX));
    const std::string bc = core::kirp(d->bc_var.metin());
    d->urunler.push_back({bc, ad, adet});
    // Yeni barkod kataloğa hemen girer: sipariş kaydedilmese de kalır.
    if (core::ascii_rakamlar(bc) && !katalog->katalog()->count(bc)) directory::katalogu_besle({{bc, ad}}, *katalog, baglan);
    d->bc_var.ata(Obj(""));
    d->ad_var.ata(Obj(""));
    d->adet_var.ata(Obj("1"));
    urun_listele();
    d->bc_e.focus_set();
  };
  auto urun_cikar = [zd, urun_listele] {
    auto d = zd.lock();
    if (!d) return;
    std::vector<std::size_t> yerler;
    for (const auto& id : d->u_tv.komut("selection").metinler())
      if (auto n = core::tamsayi_oku(id)) yerler.push_back(static_cast<std::size_t>(*n));
    if (yerler.empty()) return;
    std::sort(yerler.rbegin(), yerler.rend());
    for (std::size_t i : yerler)
      if (i < d->urunler.size()) d->urunler.erase(d->urunler.begin() + static_cast<std::ptrdiff_t>(i));
    urun_listele();
  };
  auto urun_adet_degistir = [zd, h, urun_listele] {
    auto d = zd.lock();
    if (!d) return;
    const auto secili = d->u_tv.komut("selection").metinler();
    if (secili.empty()) return;
    const auto i = core::tamsayi_oku(secili.front());
    if (!i || *i < 0 || static_cast<std::size_t>(*i) >= d->urunler.size()) return;
    const std::size_t yer = static_cast<std::size_t>(*i);
    auto yeni = ui::sayi_sor(h->sayfalar, h->iletiler, "Adet", d->urunler[yer].ad + "\n\nYeni adet:",
                             d->urunler[yer].adet, 1);
    // Soru açıkken pencere kapanmış olabilir.
    d = zd.lock();
    if (!yeni || !d || !d->dlg->var_mi() || yer >= d->urunler.size()) return;
    d->urunler[yer].adet = static_cast<int>(std::min<std::int64_t>(*yeni, INT32_MAX));
    urun_listele();
  };
  SiparisIslemleri* self = this;
  auto kaydet = [zd, h, baglan, kutu, self](bool wa) {
    auto d = zd.lock();
    if (!d) return;
    auto alan = [&](const char* a) { return core::kirp(d->vlar.at(a).metin()); };
    Duzeltme z;
    z.hasta_adi = alan("hasta_adi");
    if (z.hasta_adi.empty()) {
      h->iletiler.goster(kutu(d, "Eksik", "Hasta adı boş olamaz.", "warning"));
      return;
    }
    z.telefon = alan("telefon");
    if (wa && z.telefon.empty()) {
      h->iletiler.goster(kutu(d, "Telefon Yok", "WhatsApp için telefon numarası gerekli.", "warning"));
      return;
    }
    if (d->urunler.empty() &&
        h->iletiler.goster(kutu(d, "Ürün Yok", "Siparişte hiç ürün kalmadı.\nYine de kaydedilsin mi?", "question",
                                "yesno")) != "yes")
      return;
    z.depo = alan("depo");
    z.odeme = alan("odeme_durumu");
    z.cikis = alan("cikis_durumu");
    z.ekleyen = alan("ekleyen");
    z.notlar = core::kirp(d->txt.komut("get", {"1.0", "end"}).metin());
    z.kalemler = d->urunler;
    try {
      data::Baglanti con = baglan();
      const auto r = duzeltme_yaz(con, d->sip_id, z, d->okunan);
      if (r.durum == data::KosulluSonuc::Durum::Degisti) {
        // Başka terminalin kaydı (telefon, not, devir) bu pencerenin eski okunuşuyla geri alınmaz.
        const bool yukle = h->iletiler.goster(kutu(d, std::string(data::DEGISTI_BASLIGI),
                                                   data::degisti_metni(r, SIPARIS_IZ_ADLARI), "warning",
                                                   "yesno")) == "yes";
        if (yukle) {
          const std::int64_t id = d->sip_id;
          const std::string ust = d->ust;
          d->dlg->destroy();
          self->sip_duzenle(id, ust);
        }
        return;
      }
    } catch (const std::exception& e) {
      h->iletiler.goster(kutu(d, "Hata", e.what(), "error"));
      return;
    }
    d->dlg->destroy();
    self->tazele();
    if (wa) {
      const std::string mesaj =
          messages::siparis_alindi_mesaji(z.hasta_adi, wa_kalemleri(z.kalemler), z.odeme.empty() ? "-" : z.odeme);
      self->b_.wa_ac(z.telefon, mesaj, {});
    }
  };

  d->bc_e.bagla("<Return>", barkoddan_ad);
  d->bc_e.bagla("<FocusOut>", barkoddan_ad);
  d->ad_e.bagla("<Return>", urun_ekle);
  d->adet_e.bagla("<Return>", urun_ekle);
  tv.bagla("<Double-1>", urun_adet_degistir);

  beyaz_dugme(ubtn_f, "➕  Ekle", "#16A878", ui::yt("Segoe UI", 9, {"bold"}), 12, 4, urun_ekle)
      .pack({{"-side", "left"}});
  beyaz_dugme(ubtn_f, "🗑  Çıkar", "#DC5363", ui::yt("Segoe UI", 9, {"bold"}), 12, 4, urun_cikar)
      .pack({{"-side", "left"}, {"-padx", Obj::liste({6, 0})}});
  tk::Widget::olustur(y_, "label", ubtn_f,
                      {{"-text", "Adet değiştirmek için ürüne çift tıklayın"},
                       {"-bg", Obj(ZEMIN)},
                       {"-fg", Obj(IPUCU)},
                       {"-font", ui::yt("Segoe UI", 8).tcl(y_)}})
      .pack({{"-side", "left"}, {"-padx", 10}});

  beyaz_dugme(bf, "💾  Kaydet", "#16A878", ui::yt("Segoe UI", 10, {"bold"}), 16, 7, [kaydet] { kaydet(false); })
      .pack({{"-side", "left"}});
  beyaz_dugme(bf, "Kaydet + WhatsApp Bildir", "#168FE5", ui::yt("Segoe UI", 10, {"bold"}), 16, 7,
            [kaydet] { kaydet(true); })
      .pack({{"-side", "left"}, {"-padx", Obj::liste({8, 0})}});
  // Yazılmış değişiklik sorulmadan atılmaz: Vazgeç, Escape ve kapatma kutusu.
  beyaz_dugme(bf, "Vazgeç", ui::T::IPTAL_ZEMIN, ui::yt("Segoe UI", 9), 12, 7,
            ui::sorarak_vazgec(h_.iletiler, d->dlg, [zd] {
              if (auto d = zd.lock()) d->dlg->destroy();
            }))
      .pack({{"-side", "right"}});

  ilk.focus_set();
}

// ---------------------------------------------------------------- askıya devir

void SiparisIslemleri::sip_askiya_al(std::int64_t sip_id, const std::string& ust) {
  std::optional<DevirBilgisi> b;
  try {
    // Kart açıkken hiçbir bağlantı ve deyim açık kalmaz: paylaşılan kilit öteki terminallerin
    // commit'ini düşürürdü.
    data::Baglanti con = b_.baglan();
    b = devir_oku(con, sip_id);
  } catch (const std::exception& e) {
    hata(ust, e.what());
    return;
  }
  if (!b) {
    hata(ust, SiparisBulunamadi().what());
    return;
  }
  std::vector<std::string> bos_yerler;
  try {
    bos_yerler = b_.yerler();
  } catch (const std::exception& e) {
    hata(ust, e.what());
    return;
  }

  // --- onay kartı ---
  auto kart = h_.sayfalar.ic_pencere();
  const tk::Widget w = kart->widget();
  const std::string yol = w.yol();
  const std::string ZEMIN = ui::T::ZEMIN, NAVY = ui::T::NAVY, MINT = ui::T::MINT, PANEL = ui::T::PANEL,
                    KENAR = ui::T::KENAR, YAZI = ui::T::YAZI, YAZI2 = ui::T::YAZI2, MAVI = ui::T::MAVI;
  kart->title("İşlem Onayı");
  w.ayarla("-bg", Obj(ZEMIN));
  kart->resizable(false, false);
  kart->grab_set();
  kart->lift();
  ui::ekran_orta(*kart, ui::ol(480), ui::ol(380));
  auto onaylandi = std::make_shared<bool>(false);
  auto sip_yer_var = std::make_shared<tk::Degisken>(y_, Obj(bos_yerler.empty() ? std::string("—") : bos_yerler[0]));
  y_.tut(yol, "devir_yeri", sip_yer_var);

  auto ust_serit = tk::Widget::olustur(y_, "frame", w, {{"-bg", Obj(NAVY)}});
  ust_serit.pack({{"-fill", "x"}});
  tk::Widget::olustur(y_, "frame", ust_serit, {{"-bg", Obj(MINT)}, {"-width", 3}})
      .pack({{"-side", "left"}, {"-fill", "y"}});
  tk::Widget::olustur(y_, "label", ust_serit,
                      {{"-text", "  SİPARİŞ HAZIR  →  ASKIYA AL"},
                       {"-bg", Obj(NAVY)},
                       {"-fg", Obj(MINT)},
                       {"-font", ui::T::f(10, true).tcl(y_)},
                       {"-anchor", "w"},
                       {"-pady", 10}})
      .pack({{"-side", "left"}});
  // Düğmeler önce alta: kart kısalınca gövde kısalır.
  auto bf = tk::Widget::olustur(y_, "frame", w, {{"-bg", Obj(ZEMIN)}});
  bf.pack({{"-side", "bottom"}, {"-fill", "x"}, {"-padx", 20}, {"-pady", 12}});
  // Gövde kayar: kalem çok olunca askı yeri ve seçicisi kaydırılarak görülür, düğmeler yerinde kalır.
  const auto kayan = ui::KaydirmaliGovde::olustur(*kart, w, ZEMIN);
  kayan.widget().pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 20}, {"-pady", 12}});
  const tk::Widget govde = kayan.ic();
  tk::Widget::olustur(y_, "label", govde,
                      {{"-text", Obj(b->hasta_adi)},
                       {"-bg", Obj(ZEMIN)},
                       {"-fg", Obj(YAZI)},
                       {"-font", ui::yt("Segoe UI", 13, {"bold"}).tcl(y_)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({0, 6})}});
  auto icerik = tk::Widget::olustur(
      y_, "frame", govde,
      {{"-bg", Obj(PANEL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(KENAR)}, {"-bd", 0}});
  icerik.pack({{"-fill", "x"}});
  tk::Widget::olustur(y_, "label", icerik,
                      {{"-text", "SİPARİŞ İÇERİĞİ"},
                       {"-bg", Obj(PANEL)},
                       {"-fg", Obj(MAVI)},
                       {"-font", ui::T::f(7, true).tcl(y_)},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({6, 0})}});
  std::string satirlar;
  for (const auto& k : b->kalemler) {
    if (!satirlar.empty()) satirlar += "\n";
    satirlar += "•  " + std::to_string(k.adet) + " adet   " + k.ad;
  }
  tk::Widget::olustur(y_, "label", icerik,
                      {{"-text", Obj(satirlar.empty() ? std::string("—") : satirlar)},
                       {"-bg", Obj(PANEL)},
                       {"-fg", Obj(YAZI)},
                       {"-font", ui::yt("Segoe UI", 10).tcl(y_)},
                       {"-anchor", "w"},
                       {"-justify", "left"},
                       {"-padx", 10},
                       {"-pady", 6}})
      .pack({{"-fill", "x"}});
  auto yer_f = tk::Widget::olustur(
      y_, "frame", govde,
      {{"-bg", Obj(PANEL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(KENAR)}, {"-bd", 0}});
  yer_f.pack({{"-fill", "x"}, {"-pady", Obj::liste({10, 0})}});
  tk::Widget::olustur(y_, "label", yer_f,
                      {{"-text", "ASKI YERİ"}, {"-bg", Obj(PANEL)}, {"-fg", Obj(YAZI2)}, {"-font", ui::T::f(8, true).tcl(y_)}})
      .pack({{"-side", "left"}, {"-padx", Obj::liste({12, 8})}, {"-pady", 8}});
  tk::Widget::olustur(y_, "label", yer_f,
                      {{"-textvariable", Obj(sip_yer_var->ad())},
                       {"-bg", Obj(PANEL)},
                       {"-fg", Obj(MAVI)},
                       {"-font", ui::T::f(18, true).tcl(y_)}})
      .pack({{"-side", "left"}, {"-pady", 6}});
  if (!bos_yerler.empty()) {
    auto secim = ui::Secim::olustur(yer_f, *sip_yer_var, bos_yerler[0],
                                    std::vector<std::string>(bos_yerler.begin() + 1, bos_yerler.end()));
    secim.widget().ayarla({{"-bg", Obj(ui::T::GRI)},
                           {"-fg", Obj(YAZI)},
                           {"-relief", "flat"},
                           {"-bd", 0},
                           {"-highlightthickness", 1},
                           {"-highlightbackground", Obj(KENAR)},
                           {"-activebackground", Obj(ui::T::T_SECILI)},
                           {"-activeforeground", Obj(YAZI)},
                           {"-font", ui::T::f(10).tcl(y_)},
                           {"-width", 11},
                           {"-anchor", "w"},
                           {"-cursor", "hand2"}});
    secim.menu().ayarla({{"-bg", Obj(PANEL)},
                         {"-fg", Obj(YAZI)},
                         {"-activebackground", Obj(MAVI)},
                         {"-activeforeground", "#FFFFFF"},
                         {"-bd", 0},
                         {"-font", ui::T::f(10).tcl(y_)}});
    secim.widget().pack({{"-side", "right"}, {"-padx", 12}});
    tk::Widget::olustur(y_, "label", yer_f,
                        {{"-text", "değiştir"}, {"-bg", Obj(PANEL)}, {"-fg", Obj(YAZI2)}, {"-font", ui::T::f(8).tcl(y_)}})
        .pack({{"-side", "right"}});
  } else {
    tk::Widget::olustur(y_, "label", yer_f,
                        {{"-text", "boş diş yok"},
                         {"-bg", Obj(PANEL)},
                         {"-fg", Obj(ui::T::TEHLIKE)},
                         {"-font", ui::T::f(9, true).tcl(y_)}})
        .pack({{"-side", "right"}, {"-padx", 12}});
  }
  tk::Widget::olustur(y_, "label", govde,
                      {{"-text", "ⓘ  Bu işlem sonunda sipariş fişi yazdırılacak\n     ve WhatsApp ile bilgilendirme yapılacak."},
                       {"-bg", Obj(ZEMIN)},
                       {"-fg", Obj(YAZI2)},
                       {"-font", ui::yt("Segoe UI", 9).tcl(y_)},
                       {"-justify", "left"},
                       {"-anchor", "w"}})
      .pack({{"-fill", "x"}, {"-pady", Obj::liste({10, 0})}});
  // Kart kalemlerle uzar; ana pencereye sığmayınca gövde kayar.
  kayan.icerigin_boyunu_iste();
  ui::Pencere* kp = kart.get();
  beyaz_dugme(bf, "İptal", ui::T::IPTAL_ZEMIN, ui::yt("Segoe UI", 10), 16, 7, [kp] { kp->destroy(); })
      .pack({{"-side", "right"}});
  auto devam = beyaz_dugme(bf, "Devam Et →", "#16A878", ui::yt("Segoe UI", 10, {"bold"}), 16, 7, [kp, onaylandi] {
    *onaylandi = true;
    kp->destroy();
  });
  devam.pack({{"-side", "right"}, {"-padx", Obj::liste({0, 8})}});
  // Varsayılan düğme odakla açılır: halkası görünür, Enter ona basar. Kart görülmeden gelen boşluk
  // ya da Enter (sayfanın devir düğmesine art arda basış) onu devretmez.
  devam.focus_set();
  ui::soru_beklemesi(*kart);

  y_.pencere_bekle(yol);
  if (!*onaylandi) return;
  std::string secilen = core::kirp(sip_yer_var->metin());
  if (secilen == hold::SECIM_YOK) secilen.clear();

  DevirSonucu r;
  try {
    data::Baglanti con = b_.baglan();
    r = devret(con, sip_id, h_.oturum.aktif_personel(), core::zaman_simdi(), secilen);
  } catch (const std::exception& e) {
    hata(ust, e.what());
    return;
  }
  if (r.durum == DevirSonucu::Durum::Yok) {
    hata(ust, SiparisBulunamadi().what());
    return;
  }
  if (r.durum == DevirSonucu::Durum::Devredilmis) {
    h_.iletiler.goster(ui::IletiKutusu{"Zaten Askıda",
                                       "Bu sipariş başka bir yerden askıya alınmış; ikinci poşet yapılmadı.", "warning",
                                       "ok", ust});
    tazele();
    return;
  }
  const DevirBilgisi& v = r.bilgi;
  const std::string yer = r.yer;
  // Bildirim ikisi de bitince: sohbetin açılıp açılmadığı arka plandan gelir.
  struct Bildirim {
    bool zaman = false, wa_bekliyor = false, wa = false, fis = false, gosterildi = false;
  };
  auto bil = std::make_shared<Bildirim>();
  KayitSonrasi* sonrasi = b_.sonrasi;
  const std::string baslik = v.hasta_adi + " siparişi askıya alındı";
  auto goster = [bil, sonrasi, baslik, yer] {
    if (!bil->zaman || bil->wa_bekliyor || bil->gosterildi) return;
    bil->gosterildi = true;
    std::string alt = devir_alt_yazisi(bil->wa, bil->fis);
    if (yer.empty()) alt += std::string(alt.empty() ? "" : ", ") + "yer verilemedi";
    if (sonrasi) sonrasi->bilgi_balonu(baslik, alt);
  };
  if (!core::kirp(v.telefon).empty()) {
    bil->wa_bekliyor = true;
    std::string kapanis;
    try {
      auto a = h_.ayarlar.yukle();
      if (auto it = a.find("kapanis_saati"); it != a.end() && it->is_string()) kapanis = it->get<std::string>();
    } catch (...) {
      // Ayarlar okunamazsa ileti kapanış saatsiz yazılır; gönderim durmaz.
    }
    b_.wa_ac(v.telefon, hazir_mesaji(v.hasta_adi, v.kalemler, v.odeme, kapanis), [bil, goster](bool acildi) {
      bil->wa_bekliyor = false;
      bil->wa = acildi;
      goster();
    });
  }
  try {
    if (b_.fis_bas) bil->fis = b_.fis_bas(ust, r.aski_id, sip_id, v);
  } catch (const std::exception& e) {
    hata(ust, e.what());
  }
  tazele();
  h_.zamanlama.sonra(400, [bil, goster] {
    bil->zaman = true;
    goster();
  });
  h_.zamanlama.sonra(300, [sonrasi, ad = v.hasta_adi, id = r.aski_id] {
    if (sonrasi) sonrasi->iliskili_kontrol(ad, id);
  });
}

// ---------------------------------------------------------------- silme

void SiparisIslemleri::sip_sil(std::int64_t sip_id, const std::string& ust, const SilmeIzni& izin) {
  // Silinecek olan, sorunun sorulduğu andaki sipariş: arada başka terminal devrederse ya da değiştirirse
  // silme onu götürmez.
  std::optional<data::Degerler> iz;
  try {
    data::Baglanti con = b_.baglan();
    iz = data::iz_al(con, siparis_izi(sip_id));
  } catch (const std::exception& e) {
    hata(ust, e.what());
    return;
  }
  if (!iz) {
    hata(ust, SiparisBulunamadi().what());
    tazele();
    return;
  }
  if (!iz_hazirlaniyor(*iz)) {
    h_.iletiler.goster(ui::IletiKutusu{"Silinmedi", std::string(SIPARIS_DEVREDILMIS_METNI), "warning", "ok", ust});
    tazele();
    return;
  }
  if (h_.iletiler.goster(ui::IletiKutusu{"Sil", "#" + std::to_string(sip_id) + " numaralı sipariş silinsin mi?",
                                         "question", "yesno", ust, "no"}) != "yes")
    return;
  try {
    data::Baglanti con = b_.baglan();
    const auto r = siparis_sil(con, sip_id, izin, *iz);
    if (!r.yazildi())
      h_.iletiler.goster(ui::IletiKutusu{std::string(data::DEGISTI_BASLIGI),
                                         data::degisti_metni(r, SIPARIS_IZ_ADLARI, "silinmedi", false) +
                                             "\n\nListe güncel hâliyle yenilendi.",
                                         "warning", "ok", ust});
  } catch (const std::exception& e) {
    hata(ust, e.what());
    return;
  }
  tazele();
}

void SiparisIslemleri::sip_sil_onayla(std::int64_t sip_id, const std::string& ust) {
  silme_izni_iste(h_.oturum, [this, sip_id, ust](const SilmeIzni& izin) { sip_sil(sip_id, ust, izin); });
}

}  // namespace morvadelin::orders
