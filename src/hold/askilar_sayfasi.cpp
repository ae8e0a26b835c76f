#include "hold/askilar_sayfasi.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "data/baglanti.h"
#include "hold/duzenleme.h"
#include "hold/kayit.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"
#include "ui/arama_kutusu.h"
#include "ui/is_dugmesi.h"
#include "ui/satir_akisi.h"
#include "ui/tema.h"
#include "ui/ust_cubuk.h"

namespace morvadelin::hold {


using tk::Obj;
using ui::T;

namespace {

struct CipTanimi {
  const char* grup;
  const char* deger;
  const char* etiket;
  const std::string* renk;
  bool ayrac;
};

}  // namespace

// ---------------------------------------------------------------- kuruluş

ui::IletiKutusu AskilarSayfasi::kutu(std::string baslik, std::string metin, std::string simge, std::string tur) const {
  return {std::move(baslik), std::move(metin), std::move(simge), std::move(tur), w_.yol()};
}

std::shared_ptr<AskilarSayfasi> AskilarSayfasi::kur(ui::Sayfa& s, const ui::Hizmetler& h, AskiEylemleri& eylemler,
                                                    const ui::KurucuIstegi& istek) {
  std::shared_ptr<AskilarSayfasi> k(new AskilarSayfasi(h, eylemler));
  auto& y = s.y();
  k->w_ = s.widget();
  const tk::Widget& w = k->w_;
  y.tut(w.yol(), "askilar", k);
  std::weak_ptr<AskilarSayfasi> zayif = k;
  auto cagir = [zayif](auto is) {
    return [zayif, is] {
      if (auto k = zayif.lock()) is(*k);
    };
  };
  using ui::T;
  k->is_eczaci_ = h.oturum.yonetici_mi();
  k->rbg_ = T::ZEMIN;
  const std::string& rbg = k->rbg_;
  auto yazi = [&y](const ui::YaziTanimi& t) { return t.tcl(y); };

  // Sekme satırı.
  k->tab_f_ = tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(rbg)}});
  k->tab_f_.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({12, 2})}});
  const std::pair<const char*, const char*> sekmeler[] = {
      {"Yerleşim", "yerlesim"}, {"Askıdakiler", "askida"}, {"Teslim Edilenler", "teslim"}, {"Tümü", "tumu"}};
  for (auto [etiket, anahtar] : sekmeler) {
    auto b = tk::Widget::olustur(y, "button", k->tab_f_,
                                 {{"-text", etiket},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-font", yazi(T::f(9, true))},
                                  {"-cursor", "hand2"},
                                  {"-padx", 16},
                                  {"-pady", 6},
                                  {"-bg", Obj(T::GRI)},
                                  {"-fg", Obj(T::YAZI2)}});
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 3})}});
    k->sekme_ogeleri_.push_back({b, {{"-side", "left"}, {"-padx", Obj::liste({0, 3})}}, 3});
    std::string a = anahtar;
    b.ayarla("-command", cagir([a](AskilarSayfasi& p) { p.sekme_dugmesi(a); }));
    k->tab_btns_[a] = b;
    k->tab_etiket_[a] = etiket;
  }
  k->kume_ = ui::yenile_dugmesi(h.sayfalar.ust_cubuk(), k->tab_f_, cagir([](AskilarSayfasi& p) { p.yenile_arkada(); }), rbg);
  k->kume_.pack({{"-side", "right"}, {"-padx", Obj::liste({0, 4})}});
  // Dar sayfada sekme satırının ikinci satırı (sekmelerden sonra kalan düğmeler buraya iner).
  k->tab2_f_ = tk::Widget::olustur(y, "frame", k->tab_f_, {{"-bg", Obj(rbg)}});

  // Arama kutusu ve üstündeki ipucu.
  k->ara_var_ = tk::Degisken(y, Obj(""));
  k->ara_var_.pencereye_bagla(w);
  // Kutu sekme satırında kalan yeri alır; orada yer kalmayan dar pencerede çip satırının sağına geçer
  // (iki satır da sayfanın çocuğu: kutu ikisine de yerleşebilir).
  auto ara = ui::arama_kutusu(w, k->ara_var_, rbg, 14, "hasta, ilaç, tarih veya reçete no");
  k->ara_f_ = ara.cerceve;
  k->son_sekme_ = k->tab_btns_["tumu"];
  k->ara_e_ = ara.giris;
  k->ipucu_ = ara.ipucu;

  // Ayraç ve çip satırı.
  tk::Widget::olustur(y, "frame", w, {{"-bg", Obj(T::KENAR)}, {"-height", 1}})
      .pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({6, 0})}});
  k->filtre_f_ = tk::Widget::olustur(y, "frame", w,
                                     {{"-bg", Obj(T::GRI)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  k->filtre_f_.pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 2})}});
  const CipTanimi cipler[] = {{"gun", "10", "10 g+", &T::UYARI, false},
                              {"gun", "30", "30 g+", &T::UYARI, false},
                              {"gun", "60", "60 g+", &T::TEHLIKE, true},
                              {"ucret", "1", "Ücret ✓", &T::BASARI, false},
                              {"ucret", "0", "Ücret ✕", &T::TEHLIKE, true},
                              {"dolu", "1", "✅ Sadece dolu", &T::MAVI, true},
                              {"tarih", "eski", "Tarih ↑ eski", &T::NAVY2, false},
                              {"tarih", "yeni", "Tarih ↓ yeni", &T::NAVY2, false}};
  bool ilk = true;
  for (const auto& c : cipler) {
    auto b = tk::Widget::olustur(y, "button", k->filtre_f_,
                                 {{"-text", c.etiket},
                                  {"-relief", "flat"},
                                  {"-bd", 0},
                                  {"-font", yazi(T::f(8, true))},
                                  {"-cursor", "hand2"},
                                  {"-padx", 11},
                                  {"-pady", 4}});
    const tk::Secenekler paket = {{"-side", "left"}, {"-pady", 5}, {"-padx", ilk ? Obj::liste({10, 4}) : Obj::liste({0, 4})}};
    b.pack(paket);
    k->cip_ogeleri_.push_back({b, paket, ilk ? 14 : 4});
    ilk = false;
    std::string g = c.grup, d = c.deger;
    b.ayarla("-command", cagir([g, d](AskilarSayfasi& p) { p.cip(g, d); }));
    k->cipler_.push_back({g, d, c.etiket, *c.renk, b});
    if (c.ayrac) {
      auto a = tk::Widget::olustur(y, "frame", k->filtre_f_,
                                   {{"-width", 1}, {"-height", 18}, {"-bg", Obj(T::KENAR)}});
      a.pack({{"-side", "left"}, {"-padx", 8}});
      k->cip_ogeleri_.push_back({a, {{"-side", "left"}, {"-padx", 8}}, 16});
    }
  }
  k->cip_sonuc_ = tk::Widget::olustur(y, "label", k->filtre_f_,
                                      {{"-text", ""}, {"-bg", Obj(T::GRI)}, {"-fg", Obj(T::YAZI2)}, {"-font", yazi(T::f(8))}});
  k->cip_sonuc_.pack({{"-side", "left"}, {"-padx", 10}});
  k->cip_ogeleri_.push_back({k->cip_sonuc_, {{"-side", "left"}, {"-padx", 10}}, 20});
  k->filtre2_f_ = tk::Widget::olustur(y, "frame", k->filtre_f_, {{"-bg", Obj(T::GRI)}});
  k->cipleri_boya();
  k->arama_yerlestir();
  k->tab_f_.bagla("<Configure>", cagir([](AskilarSayfasi& p) { p.arama_yerlestir(); }));
  k->filtre_f_.bagla("<Configure>", cagir([](AskilarSayfasi& p) { p.arama_yerlestir(); }));

  // Doluluk şeridi (yalnız askıdakiler sekmesinde görünür).
  k->doluluk_ = DolulukSeridi::kur(w, rbg);

  // Tablo.
  k->tv_f_ = tk::Widget::olustur(y, "frame", w,
                                 {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  k->tv_f_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({0, 8})}});
  {
    AskiTablosu::Baglar b;
    b.baslik = [zayif](const std::string& kol) {
      if (auto p = zayif.lock()) p->baslik(kol);
    };
    b.secim = [zayif] {
      if (auto p = zayif.lock()) p->detay_goster();
    };
    b.olaylar = [zayif](const tk::Widget& tv) {
      if (auto p = zayif.lock()) p->tablo_olaylari(tv);
    };
    k->tablo_ = AskiTablosu::kur(k->tv_f_, std::move(b));
  }
  k->yukleniyor_ = tk::Widget::olustur(y, "label", k->tv_f_,
                                       {{"-text", "Yükleniyor..."},
                                        {"-bg", Obj(T::PANEL)},
                                        {"-fg", Obj(T::YAZI2)},
                                        {"-font", yazi(T::f(10, true))},
                                        {"-padx", 16},
                                        {"-pady", 8}});

  // Raf panosu: tuval, kaydırma çubuğu, içteki ızgara çerçevesi.
  {
    RafPanosuTuvali::Baglar b;
    b.hazir = [zayif] {
      auto p = zayif.lock();
      return p && p->son_imza_.has_value();
    };
    b.yeniden_ciz = [zayif] {
      if (auto p = zayif.lock()) p->kartlari_ciz();
    };
    b.sec = [zayif](const std::string& iid) {
      if (auto p = zayif.lock()) p->kart_sec(iid);
    };
    b.tikla = [zayif](const std::string& iid, bool cift) {
      auto p = zayif.lock();
      if (!p) return;
      p->kart_sec(iid);
      if (cift) p->eylemler_.duzenle(*p);
    };
    b.yer_ayari = [zayif] {
      // Yerlerin ayarı ayarlar sayfasındadır; personele ayarların yönetici kapısı sorulur.
      auto p = zayif.lock();
      if (!p) return;
      ui::KurucuIstegi istek;
      istek.sekme = "aski_yerleri";
      p->h_.sayfalar.sayfa_ac("ayarlar", istek);
    };
    k->pano_ = RafPanosuTuvali::kur(w, std::move(b));
  }

  // Ayrıntı şeridi: seçili poşetin adı, numarası, rozetleri ve iki ilaç kutusu.
  k->detay_ = DetaySeridi::kur(w, [zayif]() -> std::optional<std::string> {
    auto p = zayif.lock();
    return p ? p->secili() : std::nullopt;
  });
  k->detay_->cerceve().pack({{"-fill", "x"}, {"-padx", 10}, {"-pady", Obj::liste({0, 4})}});

  // Ok tuşları sayfanın bağıyla: yalnızca sayfa öndeyken ve üstünde kart yokken.
  for (const char* ok : {"Up", "Down", "Left", "Right"}) {
    s.bind(std::string("<") + ok + ">", [zayif](const tk::Olay& e) {
      auto p = zayif.lock();
      return p && p->kart_ok(e.keysym) ? tk::Sonuc::Kes : tk::Sonuc::Devam;
    });
  }
  k->ara_var_.izle(cagir([](AskilarSayfasi& p) { p.filtrele(); }));

  // İlk sekme hemen görünür; satırları ve sayıları işçide okunur: kurulan sayfa başka terminalin
  // kilidini ya da yüz bin satırın okunmasını beklemeden çizilir.
  {
    const std::string ilk = sekme_ac_anahtari(istek.sekme && !istek.sekme->empty() ? *istek.sekme : "yerlesim",
                                              k->is_eczaci_);
    k->sekmeyi_goster(ilk);
    if (ilk != "yerlesim") k->yukleniyor_goster();
    k->yukle_arkada(ilk);
  }

  // Tekerlek (tablonun çift tıklaması, Delete tuşu ve sağ tık menüsü tablo kurulurken bağlandı).
  if (istek.manuel)
    w.after(150, cagir([](AskilarSayfasi& p) { p.eylemler_.manuel_kayit_ekle(p); }));
  // Tekerlek bu sayfayı yalnızca imleç sayfanın üstündeyken kaydırır: öndeki başka sayfanın ya da
  // kartın altındaki olay buraya gelmez.
  k->teker_bagi_ = y.bagla("all", "<MouseWheel>", [zayif](const tk::Olay& e) {
    auto p = zayif.lock();
    return p ? p->tekerlek(e) : tk::Sonuc::Devam;
  });
  w.temizlikte([&y, bag = k->teker_bagi_] { ui::bag_sok(y, bag); });
  k->sag_menu_ = AskiSagMenusu(w);

  // Eylem şeridi ve ayrıntı şeridinin son yeri (eylem şeridinin hemen üstü).
  auto alt = tk::Widget::olustur(y, "frame", w,
                                 {{"-bg", Obj(T::PANEL)}, {"-highlightthickness", 1}, {"-highlightbackground", Obj(T::KENAR)}});
  // Paketleme sırasında en önde: dar pencerede eylem şeridi ve ayrıntı şeridi isteklerini alır,
  // sekmelerin tablosu ya da panosu kalanı (sonra paketlenen önce daralır).
  alt.pack({{"-fill", "x"}, {"-side", "bottom"}, {"-before", Obj(k->tab_f_.yol())}});
  k->alt_f_ = alt;
  k->alt2_f_ = tk::Widget::olustur(y, "frame", alt, {{"-bg", Obj(T::PANEL)}});
  auto btn_f = tk::Widget::olustur(y, "frame", alt, {{"-bg", Obj(T::PANEL)}});
  btn_f.pack({{"-side", "left"}, {"-padx", 14}, {"-pady", 10}});
  k->btn_f_ = btn_f;
  auto dugme = [&](const tk::Widget& ust, const char* metin, const char* tur, tk::Geri komut, bool bosluk = true) {
    T::btn(ust, metin, std::move(komut), tur).pack({{"-side", "left"}, {"-padx", bosluk ? Obj::liste({0, 8}) : Obj(0)}});
  };
  // Teslim ve mesaj bir kez: düğme sorudan yazımın sonucuna dek kapalı, çift tık ikinci teslimi açmaz.
  {
    auto b = T::btn(btn_f, "Teslim Et + WhatsApp", {}, "basari");
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
    b.ayarla("-command", ui::is_bitene_dek(b, [zayif](ui::BittiGeri bitti) {
      if (auto p = zayif.lock())
        p->eylemler_.teslim_wa_hizli(*p, std::move(bitti));
      else
        bitti();
    }));
  }
  dugme(btn_f, "Düzenle", "navy", cagir([](AskilarSayfasi& p) { p.eylemler_.duzenle(p); }));
  dugme(btn_f, "+ Manuel Kayıt", "birincil", cagir([](AskilarSayfasi& p) { p.eylemler_.manuel_kayit_ekle(p); }));
  if (k->is_eczaci_)
    dugme(btn_f, "Listeyi Yazdır", "notr", cagir([](AskilarSayfasi& p) { p.eylemler_.liste_yazdir(p); }));
  {
    // Silmenin sorusu açıkken ve silme yazılırken ikinci basış yok.
    auto b = T::btn(btn_f, "Sil", {}, "tehlike");
    b.pack({{"-side", "left"}, {"-padx", Obj::liste({0, 8})}});
    b.ayarla("-command", ui::is_bitene_dek(b, tk::Geri(cagir([](AskilarSayfasi& p) { p.sil_dugmesi(); }))));
  }
  auto hat_f = tk::Widget::olustur(y, "frame", alt, {{"-bg", Obj(T::PANEL)}});
  hat_f.pack({{"-side", "right"}, {"-padx", 14}, {"-pady", 10}});
  k->hat_f_ = hat_f;
  dugme(hat_f, "10 Gün Geçenler", "uyari", cagir([](AskilarSayfasi& p) { p.eylemler_.hatirlatma(10, p.w_.yol()); }));
  dugme(hat_f, "30 Gün Geçenler", "tehlike", cagir([](AskilarSayfasi& p) { p.eylemler_.hatirlatma(30, p.w_.yol()); }),
        false);
  // Yeniden paketlemek sırasını korur: önce çıkarılır ki eylem şeridinin üstüne gelsin.
  k->detay_->cerceve().pack_forget();
  k->detay_->cerceve().pack({{"-fill", "x"}, {"-side", "bottom"}, {"-padx", 10}, {"-pady", Obj::liste({0, 4})},
                    {"-after", Obj(alt.yol())}});
  alt.bagla("<Configure>", cagir([](AskilarSayfasi& p) { p.arama_yerlestir(); }));
  k->arama_yerlestir();
  return k;
}

// ---------------------------------------------------------------- yükleme

void AskilarSayfasi::tablo_olaylari(const tk::Widget& tv) {
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  tv.bagla("<Double-1>", [zayif] {
    if (auto p = zayif.lock()) p->eylemler_.duzenle(*p);
  });
  tv.bagla("<Delete>", [zayif] {
    if (auto p = zayif.lock()) p->sil();
  });
  tv.bagla("<Button-3>", [zayif](const tk::Olay& e) {
    if (auto p = zayif.lock()) p->sag_tik(e);
    return tk::Sonuc::Devam;
  });
}

void AskilarSayfasi::arama_yerlestir() {
  // Sayfa yok edilirken: yerleştirecek bir şey kalmadı.
  tk::sessiz_gec([&] {
    if (!alt_f_.gecerli()) return;  // kuruluş bitmedi
    auto& y = w_.y();
    const long long gen = tk::Widget(y, tab_f_.yol()).winfo_width();
    if (gen <= 1) return;
    long long sekmeler = 0;
    for (const auto& o : sekme_ogeleri_) sekmeler += o.w.winfo_reqwidth() + o.bosluk;
    const long long kume = kume_.winfo_reqwidth() + 4;
    // Kutunun en az genişliği: yazı, 14 harflik giriş, "✕" ve soldaki 24 piksel.
    const long long ara = 24 + tk::Widget(y, ara_f_.yol()).winfo_reqwidth();
    const bool ustte_simdi = !y.cagir({"winfo", "manager", ara_f_.yol()}).metin().empty() &&
                             y.cagir({"pack", "info", ara_f_.yol()}).ogeler()[1].metin() == tab_f_.yol();
    // Geri dönüş için pay: pencere içeriğine göre boylanıyorsa kutunun yeri genişliği değiştirir; pay
    // olmasa iki yer arasında gidip gelinirdi.
    const bool ustte = gen >= sekmeler + kume + ara + (ustte_simdi ? 0 : 40);
    const long long cubuk = alt_f_.winfo_width();
    const long long bar = btn_f_.winfo_reqwidth() + hat_f_.winfo_reqwidth() + 56;
    const long long cip_gen = tk::Widget(y, filtre_f_.yol()).winfo_width() - 2;
    // Çiplerin ve sekmelerin yazısı (sayıları) değişince de yeniden dizilir: kutu zaten alt satırdayken
    // büyüyen sekme sayıları yenileme kümesini satırın sağından taşırıyordu.
    long long cipler = 0;
    for (const auto& o : cip_ogeleri_) cipler += o.w.winfo_reqwidth();
    const std::string imza = std::to_string(gen) + "/" + std::to_string(cip_gen) + "/" + std::to_string(ustte) + "/" +
                             std::to_string(cubuk) + "/" + std::to_string(bar > cubuk) + "/" + std::to_string(cipler) +
                             "/" + std::to_string(sekmeler + kume);
    if (imza == yerlesim_imzasi_) return;
    yerlesim_imzasi_ = imza;

    // Sekme satırı: sekmeler, sığarsa kutu, sağda yenileme kümesi; küme sığmazsa alt satırda.
    std::vector<ui::AkanOge> sekme = sekme_ogeleri_;
    if (ustte)
      sekme.push_back({ara_f_,
                       {{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-padx", Obj::liste({24, 0})}, {"-pady", 0}},
                       24});
    sekme.push_back({kume_, {{"-side", "right"}, {"-padx", Obj::liste({0, 4})}}, 4});
    // Kutunun genişliği esner: satıra sığma hesabında en az genişliğiyle sayılır.
    ui::alt_satirla_diz(tab_f_, tab2_f_, sekme, gen);

    // Çip satırı: sığmayan çipler ve (sekme satırında yer yoksa) kutu alt satıra iner.
    std::vector<ui::AkanOge> cip = cip_ogeleri_;
    if (!ustte) cip.push_back({ara_f_, {{"-side", "right"}, {"-padx", 10}, {"-pady", 4}}, 20});
    if (cip_gen > 1) ui::alt_satirla_diz(filtre_f_, filtre2_f_, cip, cip_gen);
    ara_f_.lift();

    // Eylem şeridi: hatırlatma düğmeleri sığmazsa kayıt düğmelerinin altına, sağa iner.
    if (cubuk > 1) {
      std::vector<ui::AkanOge> serit = {{btn_f_, {{"-side", "left"}, {"-padx", 14}, {"-pady", 10}}, 28},
                                        {hat_f_, {{"-side", "right"}, {"-padx", 14}, {"-pady", 10}}, 28}};
      if (bar > cubuk) serit.back().paket = {{"-side", "right"}, {"-padx", 14}, {"-pady", Obj::liste({0, 10})}};
      ui::alt_satirla_diz(alt_f_, alt2_f_, serit, bar > cubuk ? btn_f_.winfo_reqwidth() + 28 : cubuk);
    }
  });
}

void AskilarSayfasi::yukle(const std::optional<std::string>& sekme) {
  const std::string tab = sekme && !sekme->empty() ? *sekme : (aktif_tab_.empty() ? "askida" : aktif_tab_);
  // Parçalı okunacak kadar büyük sekme ana iş parçacığında okunmaz: okuma işçide, seçim ve kaydırma
  // korunarak; tablo o gelene dek eski satırlarını gösterir.
  // Dizinden gösterilecek sekme de: satırları ana iş parçacığında bellekte kurulmaz.
  const bool gecmis = tab == "tumu" || tab == "teslim";
  const auto d = gecmis ? dizin() : nullptr;
  if (gecmis && ((son_imza_ && son_imza_->sekme == tab &&
                  tablo_->satir_sayisi() >= static_cast<std::size_t>(core::esik::PARCALI_OKUMA_POSETI)) ||
                 (d && d->kullanilir()))) {
    yukle_arkada(tab, true);
    return;
  }
  // Arkada süren bir okumanın sonucu bundan eskidir: gelince atılır.
  ++okuma_no_;
  // Önce okunur: okunamayan sekmeye geçilmez, ekranda önceki sekme kendi satırlarıyla kalır.
  HazirAskilar okunan;
  std::vector<Yer> yer_listesi;
  try {
    // Yerler de aynı beklemeyen bağlantıdan: iki okuma arasında kilidi alan terminal ana iş
    // parçacığını bekletmesin, yer listesi de sessizce boş gelmesin.
    auto con = data::db_baglan_beklemeden();
    okunan = askilari_oku(con, tab, core::Zaman::simdi(), siralama_icin(tab), {}, Bolme{.parca = 1});
    yer_listesi = hold::yerler(con);
  } catch (const data::VeritabaniHatasi& e) {
    if (!e.mesgul()) throw;
    // Başka terminal kilidi tutuyor: okuma işçide kilidi bekler, gelince seçim ve kaydırma korunur.
    yukle_arkada(tab, true);
    return;
  }
  okunanla_yukle(tab, std::move(okunan), std::move(yer_listesi));
}

void AskilarSayfasi::sekmeyi_goster(const std::string& tab) {
  aktif_tab_ = tab;
  sekmeleri_boya();
  tablo_->kolonlar(sekme_kolonlari(tab));
  if (tab == "yerlesim") {
    tv_f_.pack_forget();
    pano_->cerceve().pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({0, 8})}});
  } else {
    pano_->cerceve().pack_forget();
    if (!tv_f_.winfo_ismapped())
      tv_f_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", 14}, {"-pady", Obj::liste({0, 8})}});
  }
  if (tab == "askida")
    doluluk_->cerceve().pack({{"-fill", "x"}, {"-padx", 14}, {"-pady", Obj::liste({0, 4})}, {"-before", Obj(tv_f_.yol())}});
  else
    doluluk_->cerceve().pack_forget();
}

void AskilarSayfasi::okunanla_yukle(const std::string& tab, HazirAskilar hazir, std::vector<Yer> yerler) {
  sekmeyi_goster(tab);
  // İlk ekran da boş tablo sayılır: gösterdiği, bu okumanın ilk satırlarıdır.
  const bool bostu = yukleniyor_acik_ || tablo_->onizlemede();
  yukleniyor_kaldir();
  Imza imza{tab, std::move(yerler), core::zaman_yaz(hazir.simdi, "%Y-%m-%d")};
  if (son_imza_ && son_imza_->sekme == imza.sekme && son_imza_->gun == imza.gun && son_imza_->yerler == imza.yerler &&
      tablo_->ozet() == hazir.ozet) {
    // Aynı satırlar: tablo boşaltılmışsa eldeki satırlarla yeniden dolar.
    if (bostu) {
      if (tablo_->onizlemede()) tablo_->bosalt();
      filtrele();
    }
    return;
  }
  if (filtre_.tarih) sort_.kolon = tarih_kolonu(tab);
  if (!bostu && son_imza_ && son_imza_->gun == imza.gun) {
    const std::optional<std::string> onceki_secim = secili();
    const std::string q = sorgu_metni();
    if (tablo_->yerinde(hazir, sort_, q, filtre_)) {
      son_imza_ = std::move(imza);
      yerler_ = son_imza_->yerler;
      ++yukleme_;
      yerinde_bitir(q, onceki_secim);
      return;
    }
  }
  if (auto s = secili()) yuklemede_secim_ = s;  // tablo boşalmadan: filtrele yerine koyar
  son_imza_ = std::move(imza);
  yerler_ = son_imza_->yerler;
  tablo_->devral(std::move(hazir), sort_);
  ++yukleme_;
  sirala_sonrasi();
  // Veri değişti: yerinde kalan seçimin şeridi yeniden okunur (geri alınan teslimin yeni yeri).
  if (secili()) detay_goster();
  doluluk_yaz();
  cip_sayi_ = cip_sayilari(tablo_->satirlar());
  cip_sayili_ = true;
  cipleri_boya();
}

void AskilarSayfasi::yenile_arkada() { yukle_arkada(aktif_tab_.empty() ? "askida" : aktif_tab_); }

void AskilarSayfasi::sekmeye_gec(const std::string& tab) {
  // Sekmenin düğmesi, sütunları ve yerleşimi hemen; satırları, yerler, doluluk ve sekme sayıları bir
  // işçide okunur, gelince sırayla uygulanır: başka terminalin kilidi tıklamayı bekletmez.
  sekmeyi_goster(tab);
  // Tablo başka sekmenin satırlarını göstermez: okunan satırlar bu sekmenin değilse tablo boşalır
  // ve okunduğunu söyler; yerleşim ile askıdakiler aynı poşetlerdir.
  auto ayni_satirlar = [](const std::string& a, const std::string& b) {
    auto askida = [](const std::string& t) { return t == "askida" || t == "yerlesim"; };
    return a == b || (askida(a) && askida(b));
  };
  const bool ayni = son_imza_ && ayni_satirlar(son_imza_->sekme, tab);
  // Seçili poşet yeni sekmede olamıyorsa (askıdaki poşet "Teslim Edilenler"de, teslim edilen
  // "Askıdakiler"de) şerit tıklamayla boşalır: satırlar geldikten sonra ayrıca boyanmaz.
  if (!ayni) {
    if (const auto s = secili()) {
      const AskiSatiri* r = tablo_->satir(*s);
      const bool askidaki_sekme = tab == "askida" || tab == "yerlesim";
      if (r && ((tab == "teslim" && r->askida()) || (askidaki_sekme && (r->bayrak & AskiSatiri::TESLIM))))
        detay_->temizle();
    }
  }
  if (!ayni && cip_sayili_) {
    // Çipler başka sekmenin sayılarını göstermez: bu sekmenin satırları sayılana dek yalın adlar.
    cip_sayili_ = false;
    cipleri_boya();
  }
  if (ayni) {
    if (yukleniyor_acik_ || tablo_->onizlemede()) {
      yukleniyor_kaldir();
      tablo_->bosalt();  // başka sekmenin ilk ekranı gider
      filtrele();
    }
  } else if (tab != "yerlesim") {
    yukleniyor_goster();
    // Başka sekmenin çok satırı (bir milyon poşetlik "Tümü") bu sekmeninkiler okunurken bellekte
    // kalmaz: iki okumanın satırları birlikte sürecin tepesiydi. Okuma olmazsa önceki sekme yeniden okunur.
    if (son_imza_ && tablo_->satir_sayisi() >= core::esik::BUYUK_YUKLEME_SATIRI) {
      birakilan_sekme_ = son_imza_->sekme;
      son_imza_.reset();
      tablo_->satirlari_birak();
    }
  } else if (tablo_->onizlemede()) {
    tablo_->bosalt();
  }
  yukle_arkada(tab, false);
}

void AskilarSayfasi::yukleniyor_goster() {
  if (!yukleniyor_acik_) {
    if (auto s = secili()) yuklemede_secim_ = s;
    tablo_->bosalt();
    cip_sonuc_.ayarla("-text", "");
    yukleniyor_acik_ = true;
  }
  yukleniyor_.place({{"-in", Obj(tablo_->tv().yol())}, {"-relx", 0.5}, {"-rely", 0.5}, {"-anchor", "center"}});
  w_.y().cagir({"raise", yukleniyor_.yol()});
}

void AskilarSayfasi::yukleniyor_kaldir() {
  if (!yukleniyor_acik_) return;
  yukleniyor_acik_ = false;
  yukleniyor_.place_forget();
}

void AskilarSayfasi::tab_ac(const std::string& anahtar) { sekmeye_gec(sekme_ac_anahtari(anahtar, is_eczaci_)); }

void AskilarSayfasi::sekme_dugmesi(const std::string& anahtar) {
  const auto ad = sifreli_sekme(anahtar);
  if (!ad) {
    sekmeye_gec(anahtar);
    return;
  }
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  h_.oturum.yonetici_onayi(
      [zayif, anahtar] {
        auto p = zayif.lock();
        if (!p || !p->w_.winfo_exists()) return;
        p->sekmeye_gec(anahtar);
      },
      std::string(*ad), {});
}

namespace {

// Yalnızca değeri değişen seçenekler yazılır: Tk aynı değerle ayarlanan düğmeyi de yeniden çizer
// (satırlar gelince sekme düğmeleri ve çipler ilk ekrandan sonra ikinci kez boyanıyordu).
void degiseni_ayarla(const tk::Widget& w, const std::vector<std::pair<std::string_view, std::string>>& secenekler) {
  tk::Secenekler yeni;
  for (const auto& [ad, deger] : secenekler)
    if (w.al(ad).metin() != deger) yeni.push_back({std::string(ad), Obj(deger)});
  if (!yeni.empty()) w.ayarla(yeni);
}

}  // namespace

void AskilarSayfasi::sayilari_yaz(const SekmeSayilari& n) {
  const std::pair<const char*, long long> sayilar[] = {
      {"askida", n.askida}, {"teslim", n.teslim}, {"tumu", n.askida + n.teslim}};
  for (auto [anahtar, n] : sayilar)
    if (auto it = tab_btns_.find(anahtar); it != tab_btns_.end())
      degiseni_ayarla(it->second, {{"-text", tab_etiket_[anahtar] + "  " + std::to_string(n)}});
  // Sayılar sekme düğmelerini genişletir: arama kutusu sekme satırına sığmıyorsa çip satırına iner.
  arama_yerlestir();
}

void AskilarSayfasi::sekmeleri_boya() {
  for (const auto& [anahtar, b] : tab_btns_) {
    const bool etkin = anahtar == aktif_tab_;
    degiseni_ayarla(b, {{"-bg", etkin ? ui::T::MAVI : ui::T::GRI}, {"-fg", etkin ? std::string("#FFFFFF") : ui::T::YAZI2}});
  }
}

// ---------------------------------------------------------------- arama, çipler, sıralama

std::string AskilarSayfasi::sorgu_metni() const { return sorgu(ara_var_.metin()); }

std::string AskilarSayfasi::cip_yazisi(const std::string& grup, const std::string& deger) const {
  for (const auto& c : cipler_)
    if (c.grup == grup && c.deger == deger) return c.btn.al("-text").metin();
  return "";
}

std::string AskilarSayfasi::cip_sonucu() const { return cip_sonuc_.al("-text").metin(); }

void AskilarSayfasi::cipleri_boya() {
  for (const auto& c : cipler_) {
    std::optional<int> n;
    if (cip_sayili_) {
      if (c.grup == "gun")
        n = c.deger == "10" ? cip_sayi_.gun10 : c.deger == "30" ? cip_sayi_.gun30 : cip_sayi_.gun60;
      else if (c.grup == "ucret")
        n = c.deger == "1" ? cip_sayi_.ucret1 : cip_sayi_.ucret0;
    }
    bool etkin = false;
    if (c.grup == "gun") etkin = filtre_.gun && std::to_string(*filtre_.gun) == c.deger;
    if (c.grup == "ucret") etkin = filtre_.ucret && std::to_string(*filtre_.ucret) == c.deger;
    if (c.grup == "dolu") etkin = filtre_.dolu;
    if (c.grup == "tarih") etkin = filtre_.tarih == c.deger;
    const std::string zemin = etkin ? c.renk : ui::T::PANEL;
    degiseni_ayarla(c.btn, {{"-text", n ? c.etiket + "  " + std::to_string(*n) : c.etiket},
                            {"-bg", zemin},
                            {"-fg", etkin ? std::string("#FFFFFF") : ui::T::YAZI2},
                            {"-activebackground", ui::T::koyult(zemin, ui::T::BASILI)},
                            {"-activeforeground", etkin ? std::string("#FFFFFF") : ui::T::YAZI}});
  }
  arama_yerlestir();
}

void AskilarSayfasi::cip(const std::string& grup, const std::string& deger) {
  cip_bas(filtre_, sort_, grup, deger, aktif_tab_);
  cipleri_boya();
  if (grup == "tarih")
    sirala();
  else
    filtrele();
}

void AskilarSayfasi::baslik(const std::string& kolon) {
  baslik_tik(sort_, kolon);
  sirala();
}

void AskilarSayfasi::sirala() {
  // Çok satırda sıra işçide hesaplanır: başlıklar ve gösterim sıra gelince yenilenir.
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  tablo_->sirala_arkada(sort_, [zayif] {
    if (auto p = zayif.lock(); p && p->w_.winfo_exists()) p->sirala_sonrasi();
  });
}

void AskilarSayfasi::sirala_sonrasi() {
  tablo_->basliklar(sort_);
  filtrele();
}

Siralama AskilarSayfasi::siralama_icin(const std::string& tab) const {
  Siralama s = sort_;
  if (filtre_.tarih) s.kolon = tarih_kolonu(tab);
  return s;
}

void AskilarSayfasi::filtrele() {
  // İlk ekranda yalnızca ilk satırlar var: arama, çip ve sıralama bütün satırları bekler (yalnızca
  // ilk ekranın içinden süzülen satırlar gösterilmez).
  if (tablo_->onizlemede()) {
    yukleniyor_goster();
    return;
  }
  std::optional<std::string> onceki_secim = secili();
  if (!onceki_secim) onceki_secim = yuklemede_secim_;
  yuklemede_secim_.reset();
  const std::string q = sorgu_metni();
  // Dizinden gösterilen sekmede uyanlar işçide sorulur: sonuç gelince gösterilir.
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  tablo_->suz_arkada(q, filtre_, [zayif, q, onceki_secim](std::size_t n) {
    if (auto p = zayif.lock(); p && p->w_.winfo_exists()) p->gosterim_sonrasi(q, n, onceki_secim);
  });
}

CipSayilari AskilarSayfasi::eldeki_cipler() const {
  if (const auto c = tablo_->kimlikli_cipleri()) return *c;
  return cip_sayilari(tablo_->satirlar());
}

void AskilarSayfasi::dizinden_yukle(const std::string& tab, KimlikliOkuma k, std::vector<Yer> yerler, bool koru) {
  sekmeyi_goster(tab);
  const bool bostu = yukleniyor_acik_ || tablo_->onizlemede();
  yukleniyor_kaldir();
  // Aynı sekmenin tazelemesi görünümü ve seçimi yerinde bırakır; başka sekmeden gelince baştan.
  const bool yerinde = koru && !bostu && son_imza_ && son_imza_->sekme == tab && tablo_->kimlikli_mi();
  // İlk ekran gösteriliyorduysa görünüm ve seçim onun yerinde kalır (aynı satırlar, yeniden çizilmez).
  const bool ilk_ekrandan = tablo_->onizlemede();
  std::optional<std::string> secim = secili();
  if (!secim) secim = yuklemede_secim_;
  yuklemede_secim_.reset();
  son_imza_ = Imza{tab, std::move(yerler), core::zaman_yaz(k.simdi, "%Y-%m-%d")};
  yerler_ = son_imza_->yerler;
  birakilan_sekme_.reset();
  if (filtre_.tarih) sort_.kolon = tarih_kolonu(tab);
  const std::string q = sorgu_metni();
  // Okunurken sıralama ya da arama değiştiyse gösterim onlarla yeniden sorulur.
  const bool sira_ayni = k.s == sort_;
  const bool arama_ayni = k.ayni_arama(q, filtre_);
  const CipSayilari cipler = k.cipler;
  tablo_->kimlikli_devral(std::move(k), !yerinde && !ilk_ekrandan);
  ++yukleme_;
  if (!sira_ayni || !arama_ayni) {
    yuklemede_secim_ = secim;
    if (!sira_ayni)
      sirala();
    else
      filtrele();
  } else {
    tablo_->basliklar(sort_);
    gosterim_sonrasi(q, tablo_->gosterilen_sayisi(), secim);
  }
  if (secili()) detay_goster();
  doluluk_yaz();
  cip_sayi_ = cipler;
  cip_sayili_ = true;
  cipleri_boya();
}

// Yerinde tazelemenin sonu: gösterim, seçili poşetin şeridi, doluluk ve çip sayıları.
void AskilarSayfasi::yerinde_bitir(const std::string& q, const std::optional<std::string>& onceki_secim) {
  gosterim_sonrasi(q, tablo_->gosterilen_sayisi(), onceki_secim);
  if (secili()) detay_goster();
  doluluk_yaz();
  cip_sayi_ = cip_sayilari(tablo_->satirlar());
  cip_sayili_ = true;
  cipleri_boya();
}

void AskilarSayfasi::gosterim_sonrasi(const std::string& q, std::size_t gosterilen,
                                      const std::optional<std::string>& onceki_secim) {
  // Aynı yazı yeniden verilmez: boş etiket de yeniden boyanır (satırlar gelince ilk ekrandan sonra).
  degiseni_ayarla(cip_sonuc_, {{"-text", suzgec_acik(q, filtre_) ? std::to_string(gosterilen) + " kayıt" : std::string()}});
  // Seçili satır listede kaldıysa seçili kalır; kalmadıysa ayrıntı şeridi boşalır: şerit ve eylemler
  // artık seçili olmayan (başka sekmenin, silinmiş) poşeti göstermesin.
  if (onceki_secim) {
    if (!tablo_->tabloda(*onceki_secim) || !tablo_sec(*onceki_secim, false)) detay_->temizle();
  }
  if ((aktif_tab_.empty() ? "askida" : aktif_tab_) == "yerlesim") {
    if (pano_ertele_)
      pano_sonra_ciz();
    else
      kartlari_ciz();
  }
}

void AskilarSayfasi::pano_sonra_ciz() {
  if (pano_bekliyor_) return;
  pano_bekliyor_ = true;
  // Çizilene dek okuma sürüyor sayılır: bekleyenler panoyu dolu bulur.
  ++arkada_suren_;
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  w_.after(0, [zayif] {
    auto p = zayif.lock();
    if (!p) return;
    --p->arkada_suren_;
    // Arada çizildiyse (arama) yeniden çizilmez. Arada başka sekmeye geçildiyse de çizilir: aynı
    // satırlarla yerleşime dönüş yeniden çizmez. Başka sekmenin satırları geldiyse çizilmez.
    if (!p->pano_bekliyor_ || !p->w_.winfo_exists()) return;
    p->pano_bekliyor_ = false;
    if (p->son_imza_ && p->son_imza_->sekme == "yerlesim") p->kartlari_ciz();
  });
}

// ---------------------------------------------------------------- doluluk şeridi

void AskilarSayfasi::doluluk_yaz() {
  if (okunan_doluluk_)
    doluluk_->ciz(*okunan_doluluk_);
  else
    doluluk_->oku();
}

// ---------------------------------------------------------------- raf panosu

void AskilarSayfasi::kartlari_ciz() {
  pano_bekliyor_ = false;
  pano_->ciz(tablo_->satirlar(), yerler_, sorgu_metni(), filtre_);
}

void AskilarSayfasi::kart_sec(const std::string& iid) {
  if (!tablo_sec(iid, true)) return;  // tabloda yok: pano olduğu gibi
  pano_->vurgula(iid);
}

bool AskilarSayfasi::kart_ok(const std::string& keysym) { return pano_->kart_ok(keysym); }

// ---------------------------------------------------------------- ayrıntı, sağ tık, silme, tekerlek

void AskilarSayfasi::detay_goster() {
  if (const auto iid = secili()) detay_->goster(*iid);
}

void AskilarSayfasi::sag_tik(const tk::Olay& e) {
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  sag_menu_.ac(tablo_->tv(), e, [zayif](SagMenuEylemi eylem) {
    auto p = zayif.lock();
    if (!p) return;
    auto& ey = p->eylemler_;
    switch (eylem) {
      case SagMenuEylemi::Duzenle: ey.duzenle(*p); break;
      case SagMenuEylemi::FisBas: ey.fis_bas(*p); break;
      case SagMenuEylemi::WhatsApp: ey.whatsapp(*p); break;
      case SagMenuEylemi::YenidenAski: ey.yeniden_aski(*p); break;
      case SagMenuEylemi::Teslim: ey.teslim(*p); break;
      case SagMenuEylemi::Sil: p->sil(); break;
      case SagMenuEylemi::Ayrac: break;
    }
  });
}

void AskilarSayfasi::sil_dugmesi() {
  if (!secili()) {
    h_.iletiler.goster(kutu("Seçim Yok", "Önce silinecek askıyı seçin.", "warning"));
    return;
  }
  sil();
}

void AskilarSayfasi::sil() {
  if (!secili()) return;
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  // Onay silmenin kendisindedir: hangi yoldan gelinirse gelinsin yöneticisiz silme olmaz.
  h_.oturum.yonetici_onayi(
      [zayif] {
        if (auto p = zayif.lock(); p && p->w_.winfo_exists()) p->sil_onayli();
      },
      "Askı kaydı silme", {});
}

void AskilarSayfasi::sil_onayli() {
  const auto iid = secili();
  const auto numara = iid ? kayit_no(*iid) : std::nullopt;
  if (!numara) return;
  const std::int64_t id = *numara;
  // Silinecek olan satırın gösterdiği kayıttır: sorudan önce okunur, silme ancak o hâldeyken yapılır.
  std::optional<DuzenlemeDurumu> gorunen;
  try {
    gorunen = duzenleme_oku(id);
  } catch (const std::exception& e) {
    h_.iletiler.goster(kutu("Hata", e.what(), "error"));
    return;
  }
  const AskiSatiri* gosterilen = satir(*iid);
  if (!gorunen || (gosterilen && gosterilen->askida() != (gorunen->durum != "teslim"))) {
    h_.iletiler.goster(kutu("Askı Değişti", gorunen ? SILME_DEGISTI_METNI : SILINMIS_METNI, "warning"));
    yukle();
    return;
  }
  auto soru = kutu("Kaydı Sil", "'" + silinecek_ad(id) + "' kaydı kalıcı olarak silinsin mi?", "question", "yesno");
  soru.varsayilan = "no";  // geri dönüşü yok: Enter silmesin
  if (h_.iletiler.goster(soru) != "yes") return;
  SilmeSonucu r;
  try {
    r = duzenleme_sil(id, gorunen->okunan);
  } catch (const std::exception& e) {
    // Commit edilmeyen silme hiçbir şey kaldırmaz; kullanıcı "Evet"ten sonra nedenini görür.
    h_.iletiler.goster(kutu("Hata", e.what(), "error"));
    return;
  }
  if (r == SilmeSonucu::Degisti) h_.iletiler.goster(kutu("Askı Değişti", SILME_DEGISTI_METNI, "warning"));
  yukle();
}

tk::Sonuc AskilarSayfasi::tekerlek(const tk::Olay& e) {
  // Yalnızca imleç bu sayfanın üstündeyken: Tk olayı imlecin altındaki öğeye verir, o da ancak öndeki
  // sayfanın (ya da üstündeki kartın) öğesidir.
  const std::string& yol = w_.yol();
  if (e.W.size() < yol.size() || e.W.compare(0, yol.size(), yol) != 0 ||
      (e.W.size() > yol.size() && e.W[yol.size()] != '.'))
    return tk::Sonuc::Devam;
  const int adim = tekerlek_adimi(e.delta);
  if (adim == 0) return tk::Sonuc::Devam;
  if ((aktif_tab_.empty() ? "askida" : aktif_tab_) == "yerlesim")
    pano_->tuval().komut("yview", {"scroll", adim, "units"});
  else
    tablo_->kaydir(adim);
  return tk::Sonuc::Devam;
}

// ---------------------------------------------------------------- bölüm

std::string AskilarBolumu::zemin() const { return ui::T::ZEMIN; }

std::optional<std::string> AskilarBolumu::sekme() const {
  auto p = sayfa_.lock();
  if (!p || p->aktif_sekme().empty()) return std::nullopt;
  return p->aktif_sekme();
}

void AskilarBolumu::kur(ui::Sayfa& s, const ui::KurucuIstegi& istek) {
  sayfa_ = AskilarSayfasi::kur(s, h_, eylemler_, istek);
}

void AskilarBolumu::one_geldi(ui::Sayfa&, const ui::KurucuIstegi& istek) {
  auto p = sayfa_.lock();
  if (!p) return;
  if (istek.manuel) {
    try {
      eylemler_.manuel_kayit_ekle(*p);
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Manuel Aski penceresi acilamadi", e);
    }
    return;
  }
  if (istek.sekme && !istek.sekme->empty()) {
    try {
      p->tab_ac(*istek.sekme);
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Aski sekmesine gecilemedi", e);
    }
  }
}

void AskilarBolumu::yenile() {
  if (auto p = sayfa_.lock()) p->yenile_arkada();
}

}  // namespace morvadelin::hold
