// Askı aramasının bir sonuç satırı: satırın parçaları, sağ bloğun ve uyarı satırının dar satıra
// sığdırılması, satırın tıklama ve vurgu bağları.
#include <algorithm>

#include "core/metin.h"
#include "home/tarama_kutusu.h"
#include "tk/sessiz.h"
#include "ui/tema.h"

namespace morvadelin::home {

namespace {

using tk::Obj;
using tk::Widget;
using Renk = ui::UygRenk;

using ui::cift;
using ui::yazi;

Widget yeni(std::string_view sinif, const Widget& ust, const tk::Secenekler& s = {}) {
  return Widget::olustur(ust.y(), sinif, ust, s);
}

void alt_parcalar(const Widget& w, std::vector<Widget>& v) {
  for (const auto& c : w.winfo_children()) {
    v.push_back(c);
    alt_parcalar(c, v);
  }
}

// Etiketin yazısı için iç boşlukları (iki yan).
int ic_bosluk(const Widget& l) {
  return 2 * static_cast<int>(l.al("-padx").tamsayi() + l.al("-borderwidth").tamsayi() +
                              l.al("-highlightthickness").tamsayi());
}

int piksel_olc(const Widget& l, const Obj& font, const std::string& metin) {
  return static_cast<int>(l.y().cagir({"font", "measure", font, "-displayof", l.yol(), metin}).tamsayi());
}

// Sonuç satırının sağ bloğu ve adı: satırın genişliği değişince yeniden sığdırılır.
struct SagBlok {
  Widget st, ad_l;
  std::optional<Widget> yer_l;
  Widget eylem_l;
  std::string ad, yer;
  bool uyari, numara;
};

// Sağ bloğun adla birlikte sığan en geniş biçimi: eylem yazısı önce kelimelerini bırakır, sonra yer
// küçülür. Hiçbiri sığmazsa ad kalan yerde alt satıra kayar.
void sag_blogu_sigdir(const SagBlok& b, int genislik) {
  auto& y = b.st.y();
  static constexpr const char* UYARI_EYLEM[] = {"⚠  Dikkat · Teslim Et  ›", "⚠  Teslim Et  ›", "⚠  ›"};
  static constexpr const char* EYLEM[] = {"Teslim Et  ›", "›"};
  const std::vector<std::string> eylemler =
      b.uyari ? std::vector<std::string>(std::begin(UYARI_EYLEM), std::end(UYARI_EYLEM))
              : std::vector<std::string>(std::begin(EYLEM), std::end(EYLEM));
  const std::vector<double> puntolar = b.numara ? std::vector<double>{30, 22, 16} : std::vector<double>{15, 12, 10};
  const int ic = genislik - 2 * static_cast<int>(b.st.al("-highlightthickness").tamsayi()) - (b.uyari ? 5 : 0);
  // Ad çerçevesinin iki yanı 16'şar piksel.
  const int ad_gen = 32 + piksel_olc(b.ad_l, yazi(y, 16, {"bold"}), b.ad) + ic_bosluk(b.ad_l);
  const Obj eylem_font = yazi(y, 10, {"bold"});
  auto sag_gen = [&](const std::string& eylem, double punto) {
    int g = 10 + 18 + 14 + piksel_olc(b.eylem_l, eylem_font, eylem) + ic_bosluk(b.eylem_l);
    if (b.yer_l) g += piksel_olc(*b.yer_l, yazi(y, punto, {"bold"}), b.yer) + ic_bosluk(*b.yer_l);
    return g;
  };
  // Sırayla denenen biçimler: (eylem, yer puntosu).
  std::vector<std::pair<std::size_t, std::size_t>> bicimler;
  for (std::size_t e = 0; e < eylemler.size(); ++e) bicimler.push_back({e, 0});
  for (std::size_t p = 1; p < puntolar.size(); ++p) bicimler.push_back({eylemler.size() - 1, p});
  // Önce adın tek satıra sığdığı ilk biçim; yoksa iki satıra (en uzun sözcüğü ve yarısı) sığdığı;
  // o da yoksa en küçüğü.
  int sozcuk = 0;
  for (std::size_t bas = 0; bas <= b.ad.size();) {
    const std::size_t son = std::min(b.ad.find(' ', bas), b.ad.size());
    sozcuk = std::max(sozcuk, piksel_olc(b.ad_l, yazi(y, 16, {"bold"}), b.ad.substr(bas, son - bas)));
    bas = son + 1;
  }
  const int ad_iki = 32 + std::max(sozcuk, (ad_gen - 32) / 2 + 24) + ic_bosluk(b.ad_l);
  auto secilen = bicimler.back();
  bool bulundu = false;
  for (const int gereken : {ad_gen, ad_iki}) {
    for (const auto& bc : bicimler)
      if (gereken + sag_gen(eylemler[bc.first], puntolar[bc.second]) <= ic) {
        secilen = bc;
        bulundu = true;
        break;
      }
    if (bulundu) break;
  }
  const std::string& eylem = eylemler[secilen.first];
  if (b.eylem_l.al("-text").metin() != eylem) b.eylem_l.ayarla("-text", Obj(eylem));
  if (b.yer_l) {
    const Obj font = yazi(y, puntolar[secilen.second], {"bold"});
    if (b.yer_l->al("-font").metin() != font.metin()) b.yer_l->ayarla("-font", font);
    // Çok dar satırda uzun yer yazısı da satırın beşte ikisini geçmez, alt satıra kayar: ad yerini
    // bulsun.
    int sar = 0;
    if (!bulundu) {
      // En uzun sözcüğü bölünmez.
      int sozcuk_y = 0;
      for (std::size_t bas = 0; bas <= b.yer.size();) {
        const std::size_t son = std::min(b.yer.find(' ', bas), b.yer.size());
        sozcuk_y = std::max(sozcuk_y, piksel_olc(*b.yer_l, font, b.yer.substr(bas, son - bas)));
        bas = son + 1;
      }
      const int sinir = std::max(sozcuk_y, ic * 2 / 5 - (10 + 18 + 14 + piksel_olc(b.eylem_l, eylem_font, eylem) +
                                                         ic_bosluk(b.eylem_l)));
      if (piksel_olc(*b.yer_l, font, b.yer) > sinir) sar = sinir;
    }
    if (b.yer_l->al("-wraplength").tamsayi() != sar) b.yer_l->ayarla("-wraplength", Obj(sar));
  }
}

// Uyarı satırı kendi genişliğinde sarılır (en çok 560 piksel): dar satırda adlar sağda kesilmez.
void uyari_satirini_sar(const Widget& l) {
  l.bagla("<Configure>", [l](const tk::Olay& e) {
    tk::sessiz_gec([&] {
      if (e.width <= 1) return;
      const int sar = std::max(1, std::min(ui::ol(560), e.width - ic_bosluk(l)));
      if (l.al("-wraplength").tamsayi() != sar) l.ayarla("-wraplength", Obj(sar));
    });
    return tk::Sonuc::Devam;
  });
}

}  // namespace

std::vector<tk::Widget> alt_parcalar(const tk::Widget& w) {
  std::vector<Widget> v;
  alt_parcalar(w, v);
  return v;
}

tk::Widget TaramaKutusu::sonuc_satiri(const tk::Widget& parent, int sira, const AramaKaydi& k) {
  auto& y = parent.y();
  const std::string N2 = Renk::P_NAVY2;
  std::vector<std::string> sabit;
  auto dis = yeni("frame", parent, {{"-bg", Obj(Renk::P_NAVY)}});
  dis.pack({{"-fill", "x"}, {"-pady", cift(0, 4)}});
  auto st = yeni("frame", dis,
                 {{"-bg", Obj(N2)}, {"-cursor", "hand2"}, {"-highlightthickness", 1},
                  {"-highlightbackground", Obj(N2)}, {"-highlightcolor", Obj(N2)}});
  st.pack({{"-fill", "x"}});
  const bool uyari = !k.benzer.empty();
  if (uyari) {
    auto serit = yeni("frame", st, {{"-bg", UYARI_SERIT}, {"-width", 5}});
    serit.pack({{"-side", "left"}, {"-fill", "y"}});
    sabit.push_back(serit.yol());
  }
  auto sag = yeni("frame", st, {{"-bg", Obj(N2)}});
  sag.pack({{"-side", "right"}, {"-padx", cift(10, 18)}, {"-pady", 8}});
  const bool numara = yer_numara_mi(k.yer);
  std::optional<Widget> yer_l;
  if (!k.yer.empty()) {
    yer_l = yeni("label", sag,
                 {{"-text", Obj(k.yer)},
                  {"-fg", Obj(Renk::P_MINT)},
                  {"-bg", Obj(N2)},
                  {"-font", yazi(y, numara ? 30 : 15, {"bold"})},
                  {"-anchor", "e"},
                  {"-justify", "right"}});
    yer_l->pack({{"-side", "right"}});
  }
  auto eylem_l = yeni("label", sag,
                      {{"-text", uyari ? "⚠  Dikkat · Teslim Et  ›" : "Teslim Et  ›"},
                       {"-fg", Obj(uyari ? Renk::UYARI_YAZI : Renk::P_MINT)},
                       {"-bg", Obj(N2)},
                       {"-font", yazi(y, 10, {"bold"})},
                       {"-anchor", "e"}});
  eylem_l.pack({{"-side", "right"}, {"-padx", cift(0, 14)}});

  auto govde = yeni("frame", st, {{"-bg", Obj(N2)}});
  govde.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  auto ad_f = yeni("frame", govde, {{"-bg", Obj(N2)}});
  ad_f.pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", cift(10, 0)}});
  const std::string ad = core::kisalt(k.ad, 34);
  auto ad_l = yeni("label", ad_f,
                   {{"-text", Obj(ad)},
                    {"-fg", Obj(Renk::P_BEYAZ)},
                    {"-bg", Obj(N2)},
                    {"-font", yazi(y, 16, {"bold"})},
                    {"-anchor", "w"}});
  ad_l.pack({{"-side", "left"}});
  ad_l.ayarla("-justify", "left");
  std::optional<Widget> gecmis_l;
  if (k.gecmis > 0) {
    gecmis_l = yeni("label", ad_f,
                    {{"-text", Obj(gecmis_metni(k.gecmis))},
                     {"-fg", Obj(ui::T::TARAMA_GECMISI)},
                     {"-bg", Obj(N2)},
                     {"-font", yazi(y, 10, {"italic"})},
                     {"-anchor", "w"}});
    gecmis_l->pack({{"-side", "left"}, {"-padx", cift(10, 0)}, {"-pady", cift(4, 0)}});
  }
  // Ad önce gelir ve 34 harfinden fazlasını yitirmez: tek satıra sığmayan ad sözcüklerinden alt
  // satıra kayar (soyadı, yazılan, görünür kalır). Geçmiş yazısı adın yanında kalan yere sığdırılır,
  // yer yoksa boş kalır.
  const std::string gecmis = k.gecmis > 0 ? gecmis_metni(k.gecmis) : std::string();
  ad_f.bagla("<Configure>", [ad_l, gecmis_l, ad, gecmis](const tk::Olay& e) {
    tk::sessiz_gec([&] {
      if (e.width <= 1) return;
      auto& yy = ad_l.y();
      auto sigdir = [&](const Widget& l, const std::string& tam, int piksel) {
        const Obj font = l.al("-font");
        auto olc = [&](const std::string& m) {
          return static_cast<int>(yy.cagir({"font", "measure", font, "-displayof", l.yol(), m}).tamsayi());
        };
        const int ic = piksel - ic_bosluk(l);
        const std::string yazi = olc(tam) <= ic ? tam : ic > 0 ? ui::ozet_sigdir(tam, ic, olc) : std::string();
        if (l.al("-text").metin() != yazi) l.ayarla("-text", Obj(yazi));
        return yazi == tam;
      };
      const int ad_ic = e.width - ic_bosluk(ad_l);
      const bool butun = piksel_olc(ad_l, ad_l.al("-font"), ad) <= ad_ic;
      const int sar = butun ? 0 : std::max(1, ad_ic);
      if (ad_l.al("-wraplength").tamsayi() != sar) ad_l.ayarla("-wraplength", Obj(sar));
      if (!gecmis_l) return;
      int kalan = 0;
      if (butun) {
        const Obj font = ad_l.al("-font");
        kalan = e.width - 10 -
                static_cast<int>(yy.cagir({"font", "measure", font, "-displayof", ad_l.yol(), ad}).tamsayi()) -
                2 * static_cast<int>(ad_l.al("-padx").tamsayi() + ad_l.al("-borderwidth").tamsayi() +
                                     ad_l.al("-highlightthickness").tamsayi());
      }
      sigdir(*gecmis_l, gecmis, kalan);
    });
    return tk::Sonuc::Devam;
  });
  // Dar satırda sağ blok adın önüne geçmez (tıklanan satır kimin olduğunu hep söyler): önce eylem
  // yazısı kısalır, sonra yer küçülür; ad ancak bunlar da yetmezse alt satıra kayar.
  st.bagla("<Configure>", [st, ad_l, yer_l, eylem_l, ad, yer = k.yer, uyari, numara](const tk::Olay& e) {
    tk::sessiz_gec([&] {
      if (e.width <= 1) return;
      sag_blogu_sigdir(SagBlok{st, ad_l, yer_l, eylem_l, ad, yer, uyari, numara}, e.width);
    });
    return tk::Sonuc::Devam;
  });
  const auto satirlar = ilac_satirlari(k);
  for (std::size_t i = 0; i < satirlar.size(); ++i) {
    const bool son = i + 1 == satirlar.size();
    auto l = yeni("label", govde,
                  {{"-fg", Obj(ui::T::TARAMA_SATIRI)},
                   {"-bg", Obj(N2)},
                   {"-font", i == 3 ? yazi(y, 11, {"italic"}) : yazi(y, 11)},
                   {"-anchor", "w"}});
    l.pack({{"-fill", "x"}, {"-padx", 16}, {"-pady", cift(i == 0 ? 1 : 0, son ? (uyari ? 6 : 11) : 0)}});
    // İlaç adı satırın genişliğine sığar, sığmayan "…" ile biter.
    ui::etikete_sigdir(l, satirlar[i]);
  }
  if (uyari) {
    auto uy = yeni("frame", govde, {{"-bg", Obj(Renk::UYARI_ZEMIN)}});
    uy.pack({{"-fill", "x"}, {"-padx", cift(16, 0)}, {"-pady", cift(0, 10)}});
    sabit.push_back(uy.yol());
    for (std::size_t i = 0; i < k.benzer.size() && i < 3; ++i) {
      auto l = yeni("label", uy,
                    {{"-text", Obj(uyari_satiri(k.benzer[i]))},
                     {"-bg", Obj(Renk::UYARI_ZEMIN)},
                     {"-fg", Obj(Renk::UYARI_YAZI)},
                     {"-font", yazi(y, 10, {"bold"})},
                     {"-anchor", "w"},
                     {"-justify", "left"},
                     {"-wraplength", ui::ol(560)}});
      l.pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", 4}});
      // Uyarının adları kesilmez: satır darsa yazı etiketin kendi genişliğinde alt satıra kayar.
      uyari_satirini_sar(l);
      sabit.push_back(l.yol());
    }
  }
  // Sabit renkli parçalar satırın yoluna işaretlenir: vurgu onların zeminine dokunmaz.
  sabit_.insert(sabit.begin(), sabit.end());
  auto canli = canli_.zayif();
  std::vector<Widget> hepsi = alt_parcalar(st);
  hepsi.insert(hepsi.begin(), st);
  for (const auto& w : hepsi) {
    // İmleç seçeneği olmayan parça: tıklama yine bağlanır.
    tk::sessiz_gec([&] {
      w.ayarla("-cursor", Obj("hand2"));
    });
    w.bagla("<Button-1>", [this, canli, sira] {
      if (!canli.expired()) sec_teslim(sira);
    });
    w.bagla("<Enter>", [this, canli, sira] {
      if (!canli.expired()) sec_vurgula(sira);
    });
  }
  return st;
}

}  // namespace morvadelin::home
