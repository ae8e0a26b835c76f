// "Notlar ve Görevler" sayfasının kart alanı: kaydırılan tuval, sanal ızgara ve görev tablosu,
// kartların çizimi ve havuzu, seçim ve ok tuşlarıyla gezinme. Kartların kendisini KartRessami çizer;
// sayfanın kuruluşu, yüklemesi, sekmeleri ve eylemleri gorevler_sayfasi.cpp'dedir.
#include <algorithm>

#include "tasks/gorevler_sayfasi.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"

namespace morvadelin::tasks {

using tk::Obj;
using ui::T;

// Fits the inner frame to the canvas width and orders a redraw when that width calls for another
// column count. kartlari_ciz stores the new count before calling this, so a draw does not normally
// trigger another one.
void GorevlerSayfasi::kart_alan() {
  try {
    // Izgara gösterilirken kaydırma bölgesi onundur.
    if (!izgarada_) kart_cv_.komut("configure", {"-scrollregion", kart_cv_.komut("bbox", {Obj(kart_pen_)})});
    kart_cv_.komut("itemconfigure", {kart_pen_, "-width", kart_cv_.winfo_width()});
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;
  }
  // Tk reports a width of 1 for a widget it has not laid out yet, which would give a false column
  // count. Nothing is lost by leaving here, as kartlari_ciz works out the count itself.
  if (!kart_f_.winfo_ismapped()) return;
  const int n = kart_sutun_sayisi(aktif_tab_, kart_cv_.winfo_width(), kart_sutun_);
  if (n == kart_sutun_) return;
  // Önce yazılır: aynı yeni sayıyla gelen bir boyut olayı yağmuru tek çizim kurar.
  kart_sutun_ = n;
  // The redraw waits until Tk is idle, and the page may be gone by then, hence the weak pointer.
  std::weak_ptr<GorevlerSayfasi> zayif = weak_from_this();
  kart_f_.after_idle([zayif] {
    if (auto k = zayif.lock()) k->kartlari_ciz();
  });
}

tk::Sonuc GorevlerSayfasi::tekerlek(const tk::Olay& e) {
  // Kaydırılamayan tuval olayı yine tüketir.
  tk::sessiz_gec([&] {
    if (const int adim = tekerlek_adimi(e.delta)) izgara_->kaydir({Obj("scroll"), Obj(adim), Obj("units")});
  });
  return tk::Sonuc::Kes;
}

// Turns the path of any widget inside a card into the card's key by dropping the last path part
// until a known card is found. With a card at ".s.c.k1", an event from ".s.c.k1.f.t" is looked up
// as is, then as ".s.c.k1.f", then matches. The walk stops at the canvas, so a click on empty
// space gives no key.
std::optional<KartAnahtari> GorevlerSayfasi::karti_bul(std::string yol) const {
  while (yol.size() > kart_cv_.yol().size()) {
    if (auto it = kart_yollari_.find(yol); it != kart_yollari_.end()) return it->second;
    const auto n = yol.rfind('.');
    if (n == std::string::npos || n == 0) break;
    yol.resize(n);
  }
  return std::nullopt;
}

bool GorevlerSayfasi::dugmede(const std::string& yol) const {
  try {
    tk::Widget w(kart_cv_.y(), yol);
    // Only a canvas understands gettags. Tk keeps the "current" tag on the item under the pointer,
    // so no coordinates are needed.
    if (w.winfo_class() != "Canvas") return false;
    const auto etiketler = w.komut("gettags", {"current"}).metinler();
    return std::find(etiketler.begin(), etiketler.end(), "dugme") != etiketler.end();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;
  }
}

// Runs once per card, when it is built; cards reused from the pool are not bound again. The card
// must be complete by then, since a child added later would get neither the hand cursor nor the
// shared tag.
void GorevlerSayfasi::kart_baglan(const tk::Widget& k, const KartAnahtari& anahtar) {
  auto& y = k.y();
  kart_kutulari_[anahtar] = k;
  kart_yollari_[k.yol()] = anahtar;
  std::weak_ptr<GorevlerSayfasi> zayif = weak_from_this();
  // The path entry lives as long as the widget, not as long as one drawing, so a card hidden in
  // the pool can still be found when it is shown again.
  k.temizlikte([zayif, yol = k.yol()] {
    if (auto p = zayif.lock()) p->kart_yollari_.erase(yol);
  });
  // Kart ve bütün torunları, önce derinlik.
  std::vector<tk::Widget> hepsi;
  std::function<void(const tk::Widget&)> gez = [&](const tk::Widget& w) {
    hepsi.push_back(w);
    for (const auto& c : w.winfo_children()) gez(c);
  };
  gez(k);
  for (const auto& w : hepsi) {
    // İmleci almayan öğe kendi imlecinde kalır.
    tk::sessiz_gec([&] {
      w.ayarla("-cursor", Obj("hand2"));
    });
    // The page's tag goes first, so its handlers run before those of the widget and its class and
    // can stop the event from reaching them.
    auto etiketler = y.cagir({"bindtags", w.yol()}).ogeler();
    etiketler.insert(etiketler.begin(), Obj(kart_etiketi_));
    y.cagir({"bindtags", w.yol(), Obj::liste(etiketler)});
  }
}

void GorevlerSayfasi::kartlari_ciz() { kartlari_ciz(gorunen()); }

const std::vector<KartAnahtari>& GorevlerSayfasi::kart_sirasi() const {
  // In the grid, order and positions are filled together on first request. This relies on
  // kartlari_ciz having emptied both containers and cleared the flag.
  if (!sira_kurulu_) {
    sira_kurulu_ = true;
    kart_sirasi_.reserve(izgara_kayitlari_.size());
    for (std::size_t i = 0; i < izgara_kayitlari_.size(); ++i) {
      const auto& a = izgara_kayitlari_[i].anahtar;
      // Cards run row by row: with 5 columns, index 7 gets row 1, column 2.
      kart_konum_[a] = {static_cast<int>(i) / izgara_sutun_, static_cast<int>(i) % izgara_sutun_};
      kart_sirasi_.push_back(a);
    }
  }
  return kart_sirasi_;
}

const KartKonumu& GorevlerSayfasi::kart_konum() const {
  // Called for its side effect: it fills kart_konum_ if the grid has not done so yet.
  kart_sirasi();
  return kart_konum_;
}

std::optional<std::size_t> GorevlerSayfasi::izgara_sirasi(const KartAnahtari& a) const {
  if (!izgarada_) return std::nullopt;
  for (std::size_t i = 0; i < izgara_kayitlari_.size(); ++i)
    if (izgara_kayitlari_[i].anahtar == a) return i;
  return std::nullopt;
}

// The pointers in liste must point into the current kayitlar_, because the grid branch turns them
// into indexes by subtraction. Notes and trash go to the virtual grid; the task table and an empty
// tab are drawn in kart_ic_.
void GorevlerSayfasi::kartlari_ciz(const std::vector<Gorunen>& liste) {
  ++cizim_;
  auto& y = kart_ic_.y();
  // The active tab's pool is created on its first visit. The other pools are only hidden, so their
  // cards are still there on return.
  auto& havuz = havuzlar_[aktif_tab_];
  for (auto& [tab, h] : havuzlar_)
    if (tab != aktif_tab_) h.gizle();
  const bool tablo = aktif_tab_ == "gorev";
  // Görev tablosunun başlığı tablo dolu kaldıkça yerinde kalır; öteki artıklar (boş sekme yazısı) gider.
  const bool baslik_kalir = tablo && !liste.empty() && gorev_basligi_ && gorev_basligi_->var_mi();
  for (const auto& c : kart_ic_.winfo_children()) {
    if (baslik_kalir && c.yol() == gorev_basligi_->yol()) continue;
    bool havuzda = false;
    // Cards that belong to any pool must survive this sweep, or the pool would hand out destroyed
    // widgets later.
    for (const auto& [tab, h] : havuzlar_) havuzda = havuzda || h.icinde_mi(c);
    if (!havuzda) c.destroy();
  }
  if (!baslik_kalir) gorev_basligi_.reset();
  kart_kutulari_.clear();
  kart_sirasi_.clear();
  kart_konum_.clear();
  sira_kurulu_ = true;
  izgara_kayitlari_.clear();
  kart_sutun_ = kart_sutun_sayisi(aktif_tab_, kart_cv_.winfo_width(), kart_sutun_);
  // Not ve çöp kartları sanal ızgarada: yalnızca görünen dilim pencere olur, not sayısı ne olursa olsun.
  // Kayıt başına yalnızca anahtarı, sırası ve özeti; kart imzası dilim doldurulurken.
  if (!tablo && !liste.empty()) {
    izgarada_ = true;
    izgara_sutun_ = kart_sutun_;
    sira_kurulu_ = false;
    kart_cv_.komut("itemconfigure", {Obj(kart_pen_), "-state", "hidden"});
    izgara_kayitlari_.reserve(liste.size());
    for (const auto& o : liste) {
      IzgaraKaydi k{kart_anahtari(o), 0, 0, o.cop != nullptr};
      // The record's position in its list, by pointer distance: the third note gives 2. An index
      // can be checked against a list that was read again, while an old pointer could not.
      k.sira = k.cop ? static_cast<std::size_t>(o.cop - kayitlar_.cop.data())
                     : static_cast<std::size_t>(o.kayit - kayitlar_.notlar.data());
      k.ozet = kayit_ozeti_(k.cop, k.sira);
      izgara_kayitlari_.push_back(std::move(k));
    }
    const bool notlar = aktif_tab_ == "not";
    izgara_->olcu({notlar ? NOT_EN : KART_EN, notlar ? NOT_BOY : KART_BOY, 5, 5});
    // The grid is told its count only now, because dilim_doldur reads izgara_kayitlari_ for the
    // slices it is asked for.
    izgara_->say(izgara_kayitlari_.size(), kart_sutun_);
    // The selection survives a redraw if its record is still listed; otherwise the first card is
    // taken, which exists because the list is not empty here.
    kart_sec(secili_ && izgara_sirasi(*secili_) ? *secili_ : izgara_kayitlari_.front().anahtar);
    return;
  }
  // Leaving the grid: it is emptied, the inner frame becomes visible again, and the view returns
  // to the top, since the old scroll position belonged to other content.
  if (izgarada_ || izgara_->sayi() > 0) {
    izgarada_ = false;
    izgara_->say(0, 1);
    kart_cv_.komut("itemconfigure", {Obj(kart_pen_), "-state", "normal"});
    kart_cv_.komut("yview", {"moveto", 0});
  }
  havuz.baslat();
  y.cagir({"grid", "columnconfigure", kart_ic_.yol(), 0, "-weight", tablo ? 1 : 0});
  if (liste.empty()) {
    // No card was requested in this round. The label created next belongs to no pool, so the next
    // drawing sweeps it away.
    havuz.bitir();
    tk::Widget::olustur(y, "label", kart_ic_,
                        {{"-text", Obj(std::string(bos_sekme_yazisi(aktif_tab_, suzgec_acik())))},
                         {"-bg", Obj(kuyu_)},
                         {"-fg", Obj(T::YAZI2)},
                         {"-font", T::f(10).tcl(y)}})
        .grid({{"-row", 0}, {"-column", 0}, {"-padx", 14}, {"-pady", 14}});
    kart_alan();
    detay_temizle();
    secili_.reset();
    return;
  }
  int satir = 0, sutun = 0;
  if (!gorev_basligi_) {
    gorev_basligi_ = ressam_->gorev_basligi(kart_ic_);
    gorev_basligi_->grid(
        {{"-row", 0}, {"-column", 0}, {"-sticky", "ew"}, {"-padx", 6}, {"-pady", Obj::liste({4, 0})}});
  }
  // Row 0 belongs to the header, so the first task is placed in row 1.
  satir = 1;
  for (const auto& o : liste) {
    const auto [anahtar, imza] = kart_imzasi(o, g_.gorev_yapildi(), g_.simdi());
    auto k = havuz.al(anahtar, imza, [&] {
      const auto* id = kolon(*o.kayit, "id");
      std::weak_ptr<GorevlerSayfasi> zayif = weak_from_this();
      // The button's handler keeps its own copy of the record, because a pooled card can outlive
      // the list it was drawn from.
      tk::Widget w = ressam_->gorev_satiri(kart_ic_, *o.kayit, id && g_.gorev_yapildi().count(id->tam()),
                                           bugun_var(*o.kayit), [zayif, g = *o.kayit] {
                                             if (auto p = zayif.lock()) p->tamamla_cevir(&g);
                                           });
      kart_baglan(w, anahtar);
      return w;
    });
    // kart_baglan does this only for new cards; a reused one has to be entered again after the
    // clearing above.
    kart_kutulari_[anahtar] = k;
    bool yerinde = false;
    try {
      // The reply is a flat list of names and values, and it is empty for a card that is not
      // gridded, which therefore counts as out of place. Cards already in the right cell are left
      // alone, which spares Tk a new layout.
      const auto bilgi = y.cagir({"grid", "info", k.yol()}).ogeler();
      std::map<std::string, std::string> b;
      for (std::size_t i = 0; i + 1 < bilgi.size(); i += 2) b[bilgi[i].metin()] = bilgi[i + 1].metin();
      yerinde = b.count("-row") && b["-row"] == std::to_string(satir) && b["-column"] == std::to_string(sutun);
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      yerinde = false;
    }
    if (!yerinde) {
      k.grid({{"-row", satir}, {"-column", sutun}, {"-sticky", "nsew"}, {"-padx", 6}, {"-pady", 2}});
      ++yerlestirme_;
    }
    kart_sirasi_.push_back(anahtar);
    kart_konum_[anahtar] = {satir, sutun};
    // With one column the wrap happens after each card, so the tasks get rows 1, 2, 3 and so on.
    if (++sutun >= kart_sutun_) {
      sutun = 0;
      ++satir;
    }
  }
  havuz.bitir();
  kart_alan();
  kart_sec(secili_ && kart_konum_.count(*secili_) ? *secili_ : kart_sirasi_.front());
}

std::uint64_t GorevlerSayfasi::kayit_ozeti_(bool cop, std::size_t sira) const {
  // ozetler_ kayitlar_'la birlikte kurulur: boyları hep aynı.
  return (cop ? ozetler_.cop : ozetler_.notlar).at(sira);
}

// Izgaranın istediği dilimin kartları (etkin sekmenin havuzundan). Görünmeyen kartlardan görünen
// alana sığacak kadarı saklanır, ötekiler yok edilir: pencere sayısı kayıt sayısıyla büyümez.
std::vector<tk::Widget> GorevlerSayfasi::dilim_doldur(std::size_t bas, std::size_t son) {
  // Covers the half-open range from bas to son, cut off at the end of the list. Afterwards
  // kart_kutulari_ holds only the cards of this slice, so code that looks for a widget there must
  // expect a miss.
  auto& havuz = havuzlar_[aktif_tab_];
  havuz.baslat();
  kart_kutulari_.clear();
  std::vector<tk::Widget> r;
  for (std::size_t i = bas; i < son && i < izgara_kayitlari_.size(); ++i) {
    const IzgaraKaydi& o = izgara_kayitlari_[i];
    // Listeler yeniden okundu ama ızgara henüz kurulmadı (hata kutusu açıkken): sıradaki kayıt
    // kartın kaydı değilse yeri boş kalır, dilim kaymaz; ızgara yeni listelerle kurulunca dolar.
    const bool yerinde = o.sira < (o.cop ? kayitlar_.cop.size() : kayitlar_.notlar.size()) &&
                         kayit_ozeti_(o.cop, o.sira) == o.ozet;
    if (!yerinde) {
      // An empty widget holds the slot, so the result at position j still stands for record bas +
      // j. If record 12 of a slice starting at 10 is skipped, record 13 remains at position 3.
      r.emplace_back();
      continue;
    }
    const Gorunen g = o.cop ? Gorunen{"cop", nullptr, &kayitlar_.cop[o.sira]}
                            : Gorunen{"not", &kayitlar_.notlar[o.sira], nullptr};
    const KartAnahtari& anahtar = o.anahtar;
    const KartImzasi imza = kart_imzasi(g, g_.gorev_yapildi(), g_.simdi(), o.ozet).second;
    auto k = havuz.al(anahtar, imza, [&] {
      tk::Widget w = o.cop ? ressam_->cop_karti(kart_cv_, *g.cop) : ressam_->not_karti(kart_cv_, *g.kayit, g_.simdi());
      kart_baglan(w, anahtar);
      ++yerlestirme_;
      return w;
    });
    kart_kutulari_[anahtar] = k;
    // A card from the pool may still show the border of an earlier selection, so it is repainted
    // each time it is shown.
    secimi_boya(anahtar, k);
    r.push_back(k);
  }
  std::size_t sakli = 0;
  const std::size_t sinir = izgara_->kapasite();
  // The counter answers yes to the first cards asked about, up to the capacity: with room for 20
  // and 26 spare cards, 20 are kept and 6 are let go.
  havuz.bitir([&](const KartAnahtari&) { return sakli++ < sinir; });
  return r;
}

// ---------------------------------------------------------------- seçim

// Kartın kenarı seçime uyar; değişmiyorsa dokunulmaz. Kartın kendi kenar rengi kurulduğu seçenekte
// durur (-highlightcolor kenarla aynı kurulur).
void GorevlerSayfasi::secimi_boya(const KartAnahtari& a, const tk::Widget& k) {
  // Gitmiş kart atlanır.
  tk::sessiz_gec([&] {
    const bool bu = secili_ == a;
    const std::string kenar = bu ? T::MAVI : k.al("-highlightcolor").metin();
    const int once = static_cast<int>(k.al("-highlightthickness").tamsayi()), h = bu ? 2 : 1;
    if (k.al("-highlightbackground").metin() == kenar && once == h) return;
    // Tuvalin halkası boyunun dışındadır: sabit boylu kart kalınlaşan halkayla büyümesin diye iç alan
    // daralır; görev satırı ise (boyu içeriğinden) eskiden olduğu gibi halkayla büyür.
    const int fark = a.first == "gorev" ? 0 : 2 * (once - h);
    k.ayarla({{"-highlightbackground", Obj(kenar)},
              {"-highlightthickness", h},
              {"-width", k.al("-width").tamsayi() + fark},
              {"-height", k.al("-height").tamsayi() + fark}});
  });
}

void GorevlerSayfasi::kart_sec(const KartAnahtari& anahtar) {
  // Set before painting, because secimi_boya compares each card with it. In the grid only the
  // cards of the current slice are painted here; the others get their border when dilim_doldur
  // shows them.
  secili_ = anahtar;
  for (const auto& [a, k] : kart_kutulari_) secimi_boya(a, k);
  detay_goster();
}

GorevlerSayfasi::Secili GorevlerSayfasi::secili_kayit() const { return tasks::secili_kayit(kayitlar_, secili_); }

void GorevlerSayfasi::kart_gorunur_yap(const KartAnahtari& anahtar) {
  if (izgarada_) {
    // Bekleyen yerleşim önce biter: sütun sayısı değiştiyse kartlar bu arada yeniden dizilir.
    try {
      kart_cv_.update_idletasks();
    } catch (const tk::TclHatasi&) {
      tk::sessiz_gecis_say();
      return;
    }
    // Looked up after the pending work, since a redraw in between may have moved the record,
    // removed it or left the grid. In the last two cases nothing is scrolled.
    if (const auto i = izgara_sirasi(anahtar)) izgara_->goster(*i);
    return;
  }
  // A lookup is passed instead of a widget, so the card is searched for at the time of the call;
  // if it is no longer there, the answer is empty.
  ui::karti_goster(kart_cv_, kart_ic_, [this, &anahtar]() -> std::optional<tk::Widget> {
    const auto it = kart_kutulari_.find(anahtar);
    if (it == kart_kutulari_.end()) return std::nullopt;
    return it->second;
  });
}

void GorevlerSayfasi::kart_git(int dr, int dc) {
  if (kart_sirasi().empty()) return;
  if (auto hedef = tasks::kart_git(kart_sirasi(), kart_konum(), secili_, dr, dc)) {
    kart_sec(*hedef);
    kart_gorunur_yap(*hedef);
  }
}

tk::Sonuc GorevlerSayfasi::kart_ok(const std::string& keysym) {
  // In a text field the arrow keys must go on moving the cursor. Elsewhere the key is consumed
  // even when there is no card to move to.
  if (ui::odak_yazi_alaninda(w_.y())) return tk::Sonuc::Devam;
  const auto [dr, dc] = ok_yonu(keysym);
  kart_git(dr, dc);
  return tk::Sonuc::Kes;
}

}  // namespace morvadelin::tasks
