#include "hold/aski_tablosu.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <unordered_map>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/parcalar.h"
#include "data/baglanti.h"
#include "platform/bellek.h"
#include "tk/sessiz.h"
#include "ui/bosta_dilim.h"
#include "ui/tema.h"

namespace morvadelin::hold {

tk::Obj AskiDegerleri::degerler(const AskiSatiri& s) {
  std::vector<tk::Obj> hucre;
  std::array<std::string_view, KOLONLAR.size()> metin;
  std::array<std::string, KOLONLAR.size()> tampon;
  hucre.reserve(metin.size());
  for (std::size_t c = 0; c < metin.size(); ++c) {
    metin[c] = s.alan(c, tampon[c]);
    if (!KOLONLAR[c].tekrarli) {
      hucre.emplace_back(metin[c]);
      continue;
    }
    auto it = ortak_[c].find(metin[c]);
    if (it == ortak_[c].end()) it = ortak_[c].emplace(std::string(metin[c]), tk::Obj(metin[c])).first;
    hucre.push_back(it->second);
  }
  // Tk her eklemede listenin metnini ister: kurulabiliyorsa metin önceden verilir.
  const auto m = tk::liste_metni(metin.data(), metin.size());
  return m ? tk::Obj::liste(hucre, *m) : tk::Obj::liste(hucre);
}

void AskiDegerleri::temizle() {
  for (auto& o : ortak_) o.clear();
}

// ---------------------------------------------------------------- tablo

using tk::Obj;
using ui::T;

namespace {

// Tablo genişleyince uzayan sütunlar: hastanın adı ve askı yeri.
bool uzayan_sutun(std::string_view kol) { return kol == "hasta_adi" || kol == "aski_yeri"; }

// Hasta sütununun en az genişliği: 34 harfte kesilen ad, reçeteden geldiği gibi büyük ve geniş harfle
// yazılmış olsa da sütuna sığar (sayaç ekranında "Tümü"nde büyük harfli ad sütunda kesiliyordu); tablo
// daralınca öbür sütunlar yatayda kayar, ad kesilmez.
long long hasta_sutunu_eni(const tk::Widget& tv, const std::string& stil, long long temel) {
  auto& y = tv.y();
  std::string font = y.cagir({"ttk::style", "lookup", Obj(stil), "-font"}).metin();
  if (font.empty()) font = "TkDefaultFont";
  // Otuz dört harflik büyük harfli ad: "A" büyük harflerin geniş yarısındadır (G, Ü, M, N'li uzun
  // adlar da bu genişliği aşmaz).
  static const std::string ORNEK = "AAAAAAAAAA AAAAAAAAAA AAAAAAAAAAAA";
  // Hücre yazısının iki yanındaki boşluk.
  const long long en = y.cagir({"font", "measure", Obj(font), "-displayof", Obj(tv.yol()), Obj(ORNEK)}).tamsayi() + 12;
  return std::max(temel, en);
}

// Bırakma dilimleri tablo çizildikten sonra boşta, her biri tek adım (core::esik::BIRAKMA_DILIMI_SATIRI
// satır), aralarında kısa bir ara.
void birakma_dilimleri(const tk::Widget& sahip, std::function<bool()> adim) {
  ui::bosta_dilimle(sahip, std::move(adim), static_cast<int>(core::esik::BIRAKMA_GECIKMESI.count()),
                    std::chrono::microseconds{0}, static_cast<int>(core::esik::BIRAKMA_ARASI.count()));
}

// Yerinden alınmış tablo: öğeleri dilim dilim silinir, sonra kendisi yok edilir; yüz bin satır tek
// seferde silinmez.
struct EmekliTablo {
  tk::Widget tv;
  std::vector<Obj> ogeler;
  std::size_t bas = 0;
};

// Bir dilim; silinecek öğe kaldıysa true.
bool emekli_tablo_adimi(EmekliTablo& e) {
  constexpr std::size_t DILIM = core::esik::BIRAKMA_DILIMI_SATIRI;
  if (e.bas < e.ogeler.size()) {
    const std::size_t k = std::min(DILIM, e.ogeler.size() - e.bas);
    // Öğeler başka yoldan gitmiş olabilir; tablo yine de aşağıda yok edilir.
    tk::sessiz_gec([&] {
      e.tv.komut("delete", {Obj::liste(e.ogeler.data() + e.bas, k)});
    });
    e.bas += k;
    if (e.bas < e.ogeler.size()) return true;
  }
  e.tv.destroy();
  return false;
}

}  // namespace

std::shared_ptr<AskiTablosu> AskiTablosu::kur(const tk::Widget& cerceve, Baglar b) {
  std::shared_ptr<AskiTablosu> t(new AskiTablosu(std::move(b)));
  auto& y = cerceve.y();
  t->cerceve_ = cerceve;
  t->tv_ = t->treeview_kur();
  for (std::size_t i = 0; i < KOLONLAR.size(); ++i) t->baslik_yazisi_[i] = std::string(KOLONLAR[i].baslik);
  t->sb_y_ = tk::Widget::olustur(y, "ttk::scrollbar", cerceve, {{"-orient", "vertical"}});
  t->sb_x_ = tk::Widget::olustur(y, "ttk::scrollbar", cerceve, {{"-orient", "horizontal"}});
  t->kaydirma_bagla();
  t->sb_y_.pack({{"-side", "right"}, {"-fill", "y"}});
  t->sb_x_.pack({{"-side", "bottom"}, {"-fill", "x"}});
  t->tv_.pack({{"-fill", "both"}, {"-expand", 1}});
  t->tablo_bagla(t->tv_);
  return t;
}

// Tablo: kolonlar, başlıklar ve komutları, satır etiketlerinin renkleri. Büyük bir tablonun yerine
// boş bir yenisi konabilsin diye ayrı kurulur (tabloyu_degistir).
tk::Widget AskiTablosu::treeview_kur() {
  auto& y = cerceve_.y();
  std::weak_ptr<AskiTablosu> zayif = weak_from_this();
  std::vector<Obj> kolonlar(TUM_KOL.begin(), TUM_KOL.end());
  const std::string stil = T::tablo_stil(cerceve_);
  auto tv = tk::Widget::olustur(y, "ttk::treeview", cerceve_,
                                {{"-columns", Obj::liste(kolonlar)},
                                 {"-show", "headings"},
                                 {"-height", 7},
                                 {"-style", Obj(stil)},
                                 {"-selectmode", "browse"}});
  for (std::size_t i = 0; i < KOLONLAR.size(); ++i) {
    const std::string kol(KOLONLAR[i].ad);
    const char* hiza = sola_yasli(kol) ? "w" : "center";
    // Tablo genişleyince artan yeri hasta ve yer sütunları alır (öbürleri yazılarına yetecek temel
    // genişliklerinde kalır): ad kesilmeden önce uzar.
    const bool hasta = kol == "hasta_adi";
    if (hasta) hasta_eni_ = hasta_sutunu_eni(tv, stil, KOLONLAR[i].genislik);
    const long long en = hasta ? hasta_eni_ : KOLONLAR[i].genislik;
    // Uzayan sütunlar tablo daralınca da temel genişliklerinin altına inmez (ad ve yer okunur).
    tv.komut("column", {kol, "-width", Obj(en), "-minwidth", Obj(uzayan_sutun(kol) ? en : 40),
                        "-stretch", uzayan_sutun(kol) ? 1 : 0, "-anchor", hiza});
    tv.komut("heading", {kol, "-text", Obj(KOLONLAR[i].baslik), "-anchor", hiza});
    tv.komut("heading", {kol, "-command", Obj(tv.komut_olustur([zayif, kol](const std::vector<Obj>&) {
                           if (auto t = zayif.lock()) t->b_.baslik(kol);
                           return Obj();
                         }))});
  }
  T::satir_renkleri(tv);
  const std::string yesil_zemin = T::YESIL_ZEMIN, yesil = T::YESIL_YAZI,
                    kirmizi = T::KIRMIZI_YAZI;
  tv.komut("tag", {"configure", "normal", "-background", Obj(T::PANEL), "-foreground", Obj(T::YAZI)});
  tv.komut("tag", {"configure", "teslim", "-background", Obj(yesil_zemin), "-foreground", Obj(yesil)});
  tv.komut("tag", {"configure", "odenmedi_tek", "-background", Obj(T::T_SATIR), "-foreground", Obj(kirmizi)});
  tv.komut("tag", {"configure", "odenmedi_cift", "-background", Obj(T::T_ALT), "-foreground", Obj(kirmizi)});
  return tv;
}

void AskiTablosu::kaydirma_bagla() {
  sb_y_.ayarla("-command", Obj(tv_.yol() + " yview"));
  sb_x_.ayarla("-command", Obj(tv_.yol() + " xview"));
  tv_.ayarla({{"-yscrollcommand", Obj(sb_y_.yol() + " set")}, {"-xscrollcommand", Obj(sb_x_.yol() + " set")}});
}

void AskiTablosu::tablo_bagla(const tk::Widget& tv) {
  std::weak_ptr<AskiTablosu> zayif = weak_from_this();
  tv.bagla("<<TreeviewSelect>>", [zayif] {
    auto t = zayif.lock();
    if (!t) return;
    // Yalnızca görünenleri tutan tabloda dilim yenilenince de olay gelir: seçim değişmediyse şerit kalır.
    if (t->sanal_mi() && !t->sanal_->secim_olayi()) return;
    t->b_.secim();
  });
  T::tekerlek_secim(tv);
  if (b_.olaylar) b_.olaylar(tv);
}

std::optional<std::int64_t> AskiTablosu::oge_id(const std::string& iid) {
  const auto n = kayit_no(iid);
  if (!n || std::to_string(*n) != iid) return std::nullopt;
  return *n;
}

const AskiSatiri* AskiTablosu::satir(const std::string& iid) const {
  const auto n = oge_id(iid);
  if (!n) return nullptr;
  if (kimlikli_) {
    const auto sira = kimlikli_->gorunen->sirasi(*n);
    if (!sira) return nullptr;
    try {
      return kimlikli_->gorunen->satir(*sira);
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Aski satiri okunamadi", e);
      return nullptr;
    }
  }
  for (const auto& s : tum_)
    if (s.id == *n) return &s;
  return nullptr;
}

// Görünen sütunlar değişince tablonun doldurduğu genişlik yeni sütunlara dağıtılır: Tk sütunları
// yalnızca tablo boyutlanınca gerer, sekizden altıya dönünce sağda boşluk kalırdı.
void AskiTablosu::kolonlar(const std::vector<std::string_view>& gorunen_adlar) {
  std::vector<Obj> gorunen(gorunen_adlar.begin(), gorunen_adlar.end());
  const auto onceki = tv_.al("-displaycolumns").metinler();
  std::vector<std::string> yeni(gorunen_adlar.begin(), gorunen_adlar.end());
  if (onceki == yeni) return;
  // Önceki sütunların genişlikleri tablo gizliyken de kalır: toplamları tablonun doldurduğu genişliktir.
  long long dolu = 0;
  for (const auto& k : onceki)
    if (k != "#all") dolu += tv_.komut("column", {Obj(k), "-width"}).tamsayi();
  tv_.ayarla("-displaycolumns", Obj::liste(gorunen));
  if (dolu <= 0) return;
  auto temel = [this](const std::string& k) {
    if (k == "hasta_adi") return hasta_eni_;
    for (const auto& t : KOLONLAR)
      if (t.ad == k) return static_cast<long long>(t.genislik);
    return 100LL;
  };
  long long toplam = 0;
  for (const auto& k : yeni) toplam += temel(k);
  // Yer yetiyorsa öbür sütunlar temel genişliklerinde, artan yer hasta ve yer sütunlarına eşit
  // bölünür; yetmiyorsa sütunlar temel genişliklerinde kalır, tablo yatayda kayar (oranla daralan
  // sütunlarda sayaç ekranında ad, yer ve tarih kesiliyordu).
  const auto uzayan = static_cast<long long>(std::count_if(yeni.begin(), yeni.end(), uzayan_sutun));
  if (uzayan > 0 && dolu >= toplam) {
    long long ek = dolu - toplam, kalan_uzayan = uzayan;
    for (const auto& k : yeni) {
      long long g = temel(k);
      // Sonuncu uzayan bölmenin kalanını da alır.
      if (uzayan_sutun(k)) {
        const long long pay = ek / kalan_uzayan--;
        g += pay;
        ek -= pay;
      }
      tv_.komut("column", {Obj(k), "-width", Obj(g)});
    }
    return;
  }
  for (const auto& k : yeni) tv_.komut("column", {Obj(k), "-width", Obj(temel(k))});
}

void AskiTablosu::basliklar(const Siralama& s) {
  for (std::size_t i = 0; i < TUM_KOL.size(); ++i) {
    std::string yazi = baslik_yazisi(TUM_KOL[i], s);
    if (yazi == baslik_yazisi_[i]) continue;
    tv_.komut("heading", {Obj(TUM_KOL[i]), "-text", Obj(yazi)});
    baslik_yazisi_[i] = std::move(yazi);
  }
}

void AskiTablosu::onizle(IlkEkran ilk) {
  bosalt();
  Onizleme o;
  o.toplam = std::max(ilk.toplam, ilk.satirlar.satirlar.size());
  o.satirlar = std::move(ilk.satirlar.satirlar);
  o.gorunus.resize(o.satirlar.size());
  onizleme_ = std::move(o);
  sanal().doldur(
      onizleme_->toplam,
      [this](std::size_t sira) {
        if (onizleme_ && sira < onizleme_->satirlar.size()) {
          // Nesneler yalnızca görünen satırlara, ilk sorulunca kurulur; satırların (AskiSatiri::no)
          // önbelleğine girmez: o önbellek eski satırlarındır.
          auto& g = onizleme_->gorunus[sira];
          if (!g) {
            const AskiSatiri& r = onizleme_->satirlar[sira];
            g = ui::SanalTablo::Satir{Obj(r.iid()), deger_kurucu_.degerler(r),
                                      Obj::liste({Obj(gorunen_etiket(r.etiket(), sira))})};
          }
          return *g;
        }
        // Henüz okunmayan satır: boş, kimliği hiçbir kayda benzemez.
        return ui::SanalTablo::Satir{Obj("~" + std::to_string(sira)), Obj::liste({}), Obj::liste({})};
      },
      [this](const std::string& iid) -> std::optional<std::size_t> {
        if (!onizleme_) return std::nullopt;
        for (std::size_t i = 0; i < onizleme_->satirlar.size(); ++i)
          if (onizleme_->satirlar[i].iid() == iid) return i;
        return std::nullopt;
      },
      true);
  gosterilen_.reset();
}

void AskiTablosu::onizlemeyi_birak() {
  if (!onizleme_) return;
  // Satırlar ve havuzları burada gider (yüz satır); tablodaki dilim sonraki gösterime kalır.
  onizleme_.reset();
}

std::shared_ptr<AskiTablosu::Birakilacak> AskiTablosu::eskiyi_al() {
  siralamayi_bekle();
  auto b = std::make_shared<Birakilacak>();
  b->ozet = std::move(ozet_);
  b->satirlar = std::move(tum_);
  b->degerler = std::move(degerler_);
  b->idler = std::move(idler_);
  b->buyuk = b->satirlar.size() >= core::esik::BUYUK_YUKLEME_SATIRI;
  ozet_ = {};
  tum_.clear();
  degerler_.clear();
  idler_.clear();
  return b;
}

void AskiTablosu::devral(HazirAskilar hazir, const Siralama& s) {
  siralamayi_bekle();
  kimlikli_birak();
  onizlemeden_ = onizleme_.has_value() && sanal_mi();
  onizlemeyi_birak();
  yer_.clear();  // yalnızca görünenleri tutan tablo yeni satırlarla dolana dek hiçbir kaydı bulmaz
  // Önceki yüklemenin belleği tıklamayı bekletmesin: tablo çizildikten sonra dilim dilim bırakılır
  // (Tcl nesneleri yalnızca ana iş parçacığında bırakılabilir).
  auto eski = eskiyi_al();
  tabloyu_bosalt();
  sonra_birak(eski);
  // Satırlar işçide kuruldu ve sıralandı: burada yalnızca devralınır. Tcl nesneleri satır
  // gösterilince kurulur.
  tum_ = std::move(hazir.satirlar);
  ozet_ = std::move(hazir.ozet);
  dolu_ = true;
  degerler_.clear();
  idler_.clear();
  deger_kurucu_.temizle();
  // Okuma sürerken sıralama değiştiyse (başlık tıklandı) satırlar burada yeniden sıralanır.
  if (!(hazir.siralama == s)) hold::sirala(tum_, s);
  onceki_.reset();
  // Büyük bir yüklemenin devri ve ilk gösterimi boyunca bırakılanlar (okumanın, sıralamanın ve ilk
  // dilimin geçici bellekleri) tablo çizildikten sonra sisteme geri verilir, işçide.
  if (tum_.size() >= core::esik::BUYUK_YUKLEME_SATIRI)
    ui::bosta_dilimle(tv_, [] {
      core::arkada_calistir([] { platform::bos_bellegi_birak(); });
      return false;
    }, static_cast<int>(core::esik::GERI_VERME_GECIKMESI.count()));
}

bool AskiTablosu::yerinde(HazirAskilar& hazir, const Siralama& sort, const std::string& q, const Suzgec& filtre) {
  siralamayi_bekle();
  const bool sanal_idi = sanal_mi();
  if (!dolu_ || !onceki_ || (!gosterilen_ && !sanal_idi) || tum_.size() != ozet_.ozetler.size() ||
      hazir.satirlar.size() != hazir.ozet.ozetler.size())
    return false;
  const auto& eski = ozet_;
  const auto& yeni = hazir.ozet;
  const std::size_t n = yeni.ozetler.size(), en = eski.ozetler.size();
  // Aşağıdaki iki eşik, satırlar karşılaştırılmadan bilinebiliyorsa (küçük sekmeden büyüğüne ya da
  // büyüğünden küçüğüne geçiş) yüz bin satır yürünmez.
  if (n > 2 * en + core::esik::YERINDE_BUYUME_PAYI || en > 3 * n + core::esik::YERINDE_KUCULME_PAYI) return false;
  // İki okumanın id'leri okuma sırasıyla (satırlar başka sırada, no okuma sırasıdır).
  std::vector<std::int64_t> eski_id(en), yeni_id(n);
  for (const auto& s : tum_) eski_id[s.no] = s.id;
  for (const auto& s : hazir.satirlar) yeni_id[s.no] = s.id;
  // İki okuma da id sırasıyla: yeni her satırın eski karşılığı (yoksa YOK) ve aynı kalıp kalmadığı.
  constexpr std::size_t YOK = static_cast<std::size_t>(-1);
  std::vector<std::size_t> karsilik(n, YOK);
  std::vector<char> ayni(n, 0);
  std::size_t degisen = 0, kalan = 0;
  for (std::size_t i = 0, j = 0; i < n; ++i) {
    const std::int64_t id = yeni_id[i];
    while (j < en && eski_id[j] < id) ++j;
    if (j < en && eski_id[j] == id) {
      karsilik[i] = j;
      ayni[i] = eski.ozetler[j] == yeni.ozetler[i];
    }
    if (ayni[i]) ++kalan; else ++degisen;
  }
  // Çoğu satır değiştiyse ya da gittiyse (başka sekmeye geçiş) baştan doldurmak daha ucuz: Tk
  // tablonun bütününü sırasıyla tek seferde, parça parça silmekten çok daha hızlı siler.
  if (degisen > core::esik::YERINDE_DEGISEN_PAYI && degisen * 2 > n) return false;
  if (en - kalan > core::esik::YERINDE_GIDEN_PAYI && (en - kalan) > 2 * kalan) return false;

  // Eski satırın (okuma sırası) tablodaki yeri; tabloda değilse YOK.
  std::vector<std::size_t> eski_gosterim(en, YOK);
  for (std::size_t s = 0; s < onceki_->uyan.size(); ++s) eski_gosterim[tum_[onceki_->uyan[s]].no] = s;
  const Uyanlar eski_uyan = onceki_->uyan;  // eski tum_ içindeki yerler
  std::vector<std::size_t> yeni_karsilik(en, YOK);  // eski okuma sırası → aynı kalan yeni satır
  for (std::size_t i = 0; i < n; ++i)
    if (ayni[i]) yeni_karsilik[karsilik[i]] = i;

  // Yeni satırlar işçinin sırasıyla; aynı kalanların Tcl nesneleri eskiden gelir. Satırın kendisi
  // hep yeni okumanındır: eski satır eski okumanın bütün havuzunu yaşatıyordu, kaydedilen her poşet
  // askıdakilerin hepsinin metinlerini bir kez daha tutturuyordu (100k'da ~9 KB/poşet).
  std::vector<AskiSatiri> yeni_tum(n);
  std::unordered_map<std::size_t, Obj> yeni_degerler, yeni_idler;
  for (std::size_t k = 0; k < n; ++k) {
    AskiSatiri& h = hazir.satirlar[k];
    const std::size_t i = h.no;
    if (ayni[i]) {
      const std::size_t e = karsilik[i];
      if (auto it = degerler_.find(e); it != degerler_.end()) yeni_degerler.emplace(i, it->second);
      if (auto it = idler_.find(e); it != idler_.end()) yeni_idler.emplace(i, it->second);
    }
    yeni_tum[k] = std::move(h);
    yeni_tum[k].no = i;
  }
  // Eski satırların belleği tablo çizildikten sonra bırakılır (Tcl nesneleri ana iş parçacığında).
  auto birak = eskiyi_al();
  sonra_birak(birak);
  tum_ = std::move(yeni_tum);
  yer_.clear();
  ozet_ = std::move(hazir.ozet);
  degerler_ = std::move(yeni_degerler);
  idler_ = std::move(yeni_idler);
  // İşçinin sırası geçerlidir (aynı kalan satırlar aynı değerlerdedir); okuma sürerken sıralama
  // değiştiyse burada yeniden sıralanır.
  if (!(hazir.siralama == sort)) hold::sirala(tum_, sort);
  basliklar(sort);
  std::vector<std::uint32_t> uyan;
  uyan.reserve(tum_.size());
  for (std::size_t i = 0; i < tum_.size(); ++i)
    if (satir_uyar(tum_[i], q, filtre)) uyan.push_back(static_cast<std::uint32_t>(i));
  // Çok satırlı gösterim: tablo yalnızca görünenleri tutar, görünümün üstü yerinde kalır.
  if (sanal_idi || uyan.size() > sanal_esigi_) {
    onceki_ = OncekiArama{q, filtre, Uyanlar(std::move(uyan), tum_.size())};
    if (onceki_->uyan.size() > sanal_esigi_) {
      tabloyu_bosalt();
      sanal_goster(!sanal_idi);
    } else {
      sanal_->kapat();
      kaydirma_bagla();
      tabloya_ekle(onceki_->uyan);
    }
    return true;
  }
  std::vector<char> gosterilecek(n, 0);
  for (std::size_t i : uyan) gosterilecek[tum_[i].no] = 1;

  // Giden, değişen ve artık uymayan satırlar gösterim sırasıyla tek çağrıda silinir.
  std::vector<Obj> silinen;
  for (std::size_t s = 0; s < eski_uyan.size(); ++s) {
    const std::size_t k = eski_uyan[s];
    const std::size_t e = birak->satirlar[k].no;
    const std::size_t i = yeni_karsilik[e];
    if (i == YOK || !gosterilecek[i]) {
      const auto it = birak->idler.find(e);
      silinen.push_back(it != birak->idler.end() ? it->second : Obj(birak->satirlar[k].iid()));
    }
  }
  if (!silinen.empty()) tv_.komut("delete", {Obj::liste(silinen)});
  // Yeni öğeler başa eklenir (Tk 8.6'da başa ekleme kardeş yürümez), sonra bütün sıra tek çağrıyla
  // kurulur. Kalan öğelerden yalnızca sırası tek/çift değişenlerin etiketi değişir.
  std::map<std::string_view, Obj> etiket_obj;
  auto etiket_listesi = [&](std::string_view e) -> const Obj& {
    auto it = etiket_obj.find(e);
    if (it == etiket_obj.end()) it = etiket_obj.emplace(e, Obj::liste({Obj(e)})).first;
    return it->second;
  };
  const Obj yol(tv_.yol()), ekle("insert"), kok(""), sifir(0), id("-id"), degerler("-values"), etiketler("-tags");
  auto& y = tv_.y();
  std::map<std::pair<std::string_view, std::string_view>, std::vector<Obj>> yeniden_etiket;
  std::vector<Obj> sira;
  sira.reserve(uyan.size());
  for (std::size_t s = 0; s < uyan.size(); ++s) {
    const AskiSatiri& r = tum_[uyan[s]];
    const std::string_view istenen = gorunen_etiket(r.etiket(), s);
    sira.push_back(id_nesnesi(r));
    const std::size_t e = karsilik[r.no];
    const std::size_t eski_s = ayni[r.no] ? eski_gosterim[e] : YOK;
    if (eski_s == YOK) {
      y.cagir({yol, ekle, kok, sifir, id, id_nesnesi(r), degerler, deger_nesnesi(r), etiketler, etiket_listesi(istenen)});
      continue;
    }
    const std::string_view simdiki = gorunen_etiket(r.etiket(), eski_s);
    if (simdiki != istenen) yeniden_etiket[{simdiki, istenen}].push_back(sira.back());
  }
  tv_.komut("children", {"", Obj::liste(sira)});
  for (const auto& [degisim, ogeler] : yeniden_etiket) {
    const Obj liste = Obj::liste(ogeler);
    tv_.komut("tag", {"remove", Obj(degisim.first), liste});
    tv_.komut("tag", {"add", Obj(degisim.second), liste});
  }
  gosterilen_ = std::move(sira);
  onceki_ = OncekiArama{q, filtre, Uyanlar(std::move(uyan), tum_.size())};
  return true;
}

void AskiTablosu::sonra_birak(std::shared_ptr<Birakilacak> b) {
  birakma_dilimleri(cerceve_, [b] { return birakma_adimi(*b); });
}

bool AskiTablosu::birakma_adimi(Birakilacak& b) {
  static constexpr std::size_t DILIM = core::esik::BIRAKMA_DILIMI_SATIRI;
  auto kes = [](std::vector<AskiSatiri>& v) {
    v.erase(v.end() - static_cast<std::ptrdiff_t>(std::min(DILIM, v.size())), v.end());
  };
  auto kes_esleme = [](std::unordered_map<std::size_t, Obj>& m) {
    for (std::size_t k = 0; k < DILIM && !m.empty(); ++k) m.erase(m.begin());
  };
  // Satırlar Tcl'e dokunmaz, metinleri birkaç havuzdadır: hepsi birden, işçide bırakılır (yüz
  // binlerce satır dilim dilim giderken bellek saniyelerce geri gelmiyordu).
  if (b.buyuk && !b.satirlar.empty()) {
    auto satirlar = std::make_shared<std::vector<AskiSatiri>>(std::move(b.satirlar));
    b.satirlar.clear();
    core::arkada_calistir([satirlar] {
      std::vector<AskiSatiri>().swap(*satirlar);
      platform::bos_bellegi_birak();
    });
  }
  kes(b.satirlar);
  kes_esleme(b.degerler);
  kes_esleme(b.idler);
  if (!b.satirlar.empty() || !b.degerler.empty() || !b.idler.empty()) return true;
  b.ozet = {};
  // Büyük bir yüklemenin boşalan sayfaları sisteme geri verilir (glibc kendiliğinden vermez); bu
  // birkaç milisaniye sürer, işçide.
  if (b.buyuk) core::arkada_calistir([] { platform::bos_bellegi_birak(); });
  return false;
}

void AskiTablosu::sirala(const Siralama& s) {
  siralamayi_bekle();
  if (kimlikli_) {
    // Dizinden gösterilen sekme: sıra burada, beklenerek sorulur; gösterim bir sonraki suz'a dek eskisidir.
    auto& o = kimlikli_->okuma;
    ++kimlikli_no_;
    kimlikli_siralama_ = s;
    kimlikli_uygula(kimlikli_oku(o.dizin, o.sekme, s, o.q, o.f, o.simdi, o.tam, nullptr, false));
    return;
  }
  hold::sirala(tum_, s);
  onceki_.reset();  // satırların yeri değişti
  yer_.clear();
}

AskiTablosu::~AskiTablosu() { siralamayi_bekle(); }

void AskiTablosu::siralamayi_bekle() {
  for (const auto& is : isler_) {
    is->gecersiz = true;
    std::unique_lock k(is->m);
    is->cv.wait(k, [&] { return is->bitti; });
  }
  isler_.clear();
}

void AskiTablosu::sirala_arkada(const Siralama& s, std::function<void()> bitti) {
  if (kimlikli_) {
    // Yeni sıra dizine işçide sorulur; gösterimi bitti'nin ardından gelen suz kurar.
    kimlikli_iste(s, kimlikli_->okuma.q, kimlikli_->okuma.f, false, [bitti = std::move(bitti)](std::size_t) { bitti(); });
    return;
  }
  if (tum_.size() < arkada_esigi_) {
    sirala(s);
    bitti();
    return;
  }
  // Öncekiler sürüyorsa sonuçları uygulanmaz; satırları yalnızca okudukları için beklenmez.
  for (const auto& is : isler_) is->gecersiz = true;
  auto is = std::make_shared<SiraIsi>();
  isler_.push_back(is);
  std::weak_ptr<AskiTablosu> zayif = weak_from_this();
  auto gonder = tv_.y().gonderici();
  // İşçi yalnızca satırları okur (Tcl'e ve veritabanına dokunmaz): satırlar bu iş bitene dek
  // değişmez (değiştiren çağrı siralamayi_bekle'de bekler), tablo da yıkılmaz (yıkıcı bekler).
  auto hesap = [is, satirlar = &tum_, s, zayif, gonder, bitti = std::move(bitti)]() mutable {
    auto yol = std::make_shared<YerlesimYolu>();
    try {
      *yol = yerlesim_yolu(sira_hesapla(*satirlar, s));
    } catch (const std::exception& e) {
      core::hata_yaz("aski", "Siralama hesaplanamadi", e);
      yol.reset();
    }
    {
      std::lock_guard k(is->m);
      is->bitti = true;
    }
    is->cv.notify_all();
    gonder([is, zayif, yol, bitti = std::move(bitti)] {
      auto t = zayif.lock();
      if (!t) return;
      std::erase(t->isler_, is);
      if (is->gecersiz || !yol) return;
      // Geçersiz kılınan önceki hesaplar hâlâ okuyor olabilir: satırlar taşınmadan biterler.
      t->siralamayi_bekle();
      yolla_yerlestir(t->tum_, *yol);
      t->onceki_.reset();  // satırların yeri değişti
      t->yer_.clear();
      bitti();
    });
  };
  core::arkada_calistir(baslat_, std::move(hesap));
}

void AskiTablosu::bosalt() {
  onizlemeyi_birak();
  onizlemeden_ = false;
  if (sanal_mi()) {
    sanal_->kapat();
    kaydirma_bagla();
  }
  tabloyu_bosalt();
  onceki_.reset();
  yer_.clear();
}

void AskiTablosu::satirlari_birak() {
  bosalt();
  kimlikli_birak();
  if (tum_.empty() && ozet_.ozetler.empty()) return;
  sonra_birak(eskiyi_al());
  deger_kurucu_.temizle();
  dolu_ = false;
}

void AskiTablosu::tabloyu_bosalt() {
  // Yalnızca görünenleri tutan tablonun birkaç satırını kendisi değiştirir.
  if (sanal_mi()) return;
  // Çok satırlı tablo silinmez, yerine boş bir yenisi konur: Tk yüz bin öğeyi silerken tıklama
  // bekliyordu. Eskisi görünmez olur, öğeleri sonra dilim dilim gider.
  if (gosterilen_ && gosterilen_->size() > core::esik::SANAL_TABLO_SATIRI) {
    tabloyu_degistir();
    return;
  }
  // Eklenenlerin kimlik listesi hazırdır: yüz bin satırda "children"ın kurduğu liste tıklamayı
  // bekletir. Başka yoldan kalan ya da gitmiş satır olursa sonraki adım tamamlar.
  if (gosterilen_) {
    const std::vector<Obj> liste = std::move(*gosterilen_);
    gosterilen_.reset();
    // Öğelerden biri başka yoldan gitmiş: kalanları aşağıdaki "children" siler.
    tk::sessiz_gec([&] {
      tv_.komut("delete", {Obj::liste(liste)});
    });
  }
  const auto kalan = tv_.komut("children", {""}).ogeler();
  if (!kalan.empty()) tv_.komut("delete", {Obj::liste(kalan)});
}

void AskiTablosu::tabloyu_degistir() {
  auto& y = tv_.y();
  tk::Widget eski = tv_;
  // Klavye tablodaydıysa yenisine geçer (uygulama o an odakta olmasa da pencerenin son odağı).
  const bool odakta = y.cagir({"focus", "-lastfor", eski.yol()}).metin() == eski.yol();
  tk::Widget yeni = treeview_kur();
  // Görünen kolonlar, genişlikleri ve başlıkların yazısı eskisindeki gibi.
  yeni.ayarla("-displaycolumns", eski.al("-displaycolumns"));
  for (auto k : TUM_KOL) {
    yeni.komut("column", {Obj(k), "-width", eski.komut("column", {Obj(k), "-width"})});
    yeni.komut("heading", {Obj(k), "-text", eski.komut("heading", {Obj(k), "-text"})});
  }
  tablo_bagla(yeni);
  yeni.pack({{"-fill", "both"}, {"-expand", 1}, {"-before", Obj(eski.yol())}});
  eski.pack_forget();
  // Eskisine artık hiçbir bağ ulaşmaz (silinen seçili öğenin olayı ayrıntı şeridine gitmez); yalnızca
  // bağlayıcının yok olunca komutları temizleyen etiketi kalır.
  std::vector<Obj> kalan_etiket;
  for (const auto& e : y.cagir({"bindtags", eski.yol()}).metinler())
    if (e.rfind("Mv", 0) == 0) kalan_etiket.emplace_back(e);
  y.cagir({"bindtags", eski.yol(), Obj::liste(kalan_etiket)});
  eski.ayarla({{"-yscrollcommand", ""}, {"-xscrollcommand", ""}});
  tv_ = yeni;
  sanal_.reset();  // eski tablonundu
  kaydirma_bagla();
  if (odakta) tv_.focus_set();
  auto e = std::make_shared<EmekliTablo>(EmekliTablo{eski, gosterilen_ ? std::move(*gosterilen_) : std::vector<Obj>{}});
  gosterilen_.reset();
  birakma_dilimleri(eski, [e] { return emekli_tablo_adimi(*e); });
}

std::size_t AskiTablosu::suz(const std::string& q, const Suzgec& filtre) {
  if (kimlikli_) {
    // Dizinden gösterilen sekmede beklenerek (sayfa suz_arkada'yı kullanır).
    auto& o = kimlikli_->okuma;
    if (!o.ayni_arama(q, filtre)) {
      ++kimlikli_no_;
      kimlikli_uygula(kimlikli_oku(o.dizin, o.sekme, o.s, q, filtre, o.simdi, nullptr, o.tam, false));
    }
    kimlikli_goster(true);
    return kimlikli_->gorunen->sayi();
  }
  // İlk ekranın görünümü yalnızca onun ardından gelen okumanın ilk gösteriminde yerinde kalır.
  const bool yerinde_kalsin = onizlemeden_ && !onizleme_;
  onizlemeden_ = false;
  if (onizleme_) {
    onizlemeyi_birak();
    if (sanal_mi()) {
      sanal_->kapat();
      kaydirma_bagla();
    }
  }
  // Önceki aramayı içeren arama (bir harf daha) yalnızca önceki sonucun içinde arar: satırlar,
  // sıraları ve çipler aynıyken uyan her satır önceki aramaya da uymuştu.
  const bool daralir = onceki_ && onceki_->f.gun == filtre.gun && onceki_->f.ucret == filtre.ucret &&
                       q.find(onceki_->q) != std::string::npos;
  Uyanlar uyan = uyanlari_bul(tum_, daralir ? &onceki_->uyan : nullptr, q, filtre);
  tabloyu_bosalt();
  onceki_ = OncekiArama{q, filtre, std::move(uyan)};
  if (onceki_->uyan.size() > sanal_esigi_) {
    // Çok satır: tablo yalnızca görünenleri tutar (baştan doldurulmuş gibi, görünüm başta; ilk ekranın
    // ardından görünüm ve seçim yerinde, aynı kalan dilim yeniden çizilmez).
    sanal_goster(!(yerinde_kalsin && sanal_mi()));
  } else {
    if (sanal_mi()) {
      sanal_->kapat();
      kaydirma_bagla();
    }
    tabloya_ekle(onceki_->uyan);
  }
  return onceki_->uyan.size();
}

void AskiTablosu::tabloya_ekle(const Uyanlar& uyan) {
  auto& y = tv_.y();
  // Tk 8.6'da "end"e ekleme bütün kardeşleri yürür: satırlar sondan başa 0. sıraya eklenir.
  static const std::array<std::string_view, 7> ETIKETLER = {"cift", "tek", "odenmedi_tek", "odenmedi_cift",
                                                             "teslim", "sari", "kirmizi"};
  std::map<std::string_view, Obj> etiket_obj;
  for (auto e : ETIKETLER) etiket_obj.emplace(e, Obj::liste({Obj(e)}));
  // Satır başına tek çağrı, hazır nesnelerle: sözcükler yeniden kurulmaz.
  const Obj yol(tv_.yol()), ekle("insert"), kok(""), sifir(0), id("-id"), degerler("-values"), etiketler("-tags");
  for (std::size_t i = uyan.size(); i-- > 0;) {
    const AskiSatiri& s = tum_[uyan[i]];
    y.cagir({yol, ekle, kok, sifir, id, id_nesnesi(s), degerler, deger_nesnesi(s), etiketler,
             etiket_obj.at(gorunen_etiket(s.etiket(), i))});
  }
  std::vector<Obj> eklenen;
  eklenen.reserve(uyan.size());
  for (std::size_t i = 0; i < uyan.size(); ++i) eklenen.push_back(id_nesnesi(tum_[uyan[i]]));
  gosterilen_ = std::move(eklenen);
}

const Obj& AskiTablosu::deger_nesnesi(const AskiSatiri& s) {
  auto it = degerler_.find(s.no);
  if (it == degerler_.end()) it = degerler_.emplace(s.no, deger_kurucu_.degerler(s)).first;
  return it->second;
}

const Obj& AskiTablosu::id_nesnesi(const AskiSatiri& s) {
  auto it = idler_.find(s.no);
  if (it == idler_.end()) it = idler_.emplace(s.no, Obj(s.iid())).first;
  return it->second;
}

ui::SanalTablo& AskiTablosu::sanal() {
  if (!sanal_) {
    std::weak_ptr<AskiTablosu> zayif = weak_from_this();
    sanal_ = ui::SanalTablo::kur(tv_, sb_y_, [zayif] {
      if (auto t = zayif.lock()) t->b_.secim();
    });
  }
  return *sanal_;
}

std::optional<std::size_t> AskiTablosu::gosterim_yeri(const std::string& iid) const {
  if (!dolu_ || iid.empty() || iid.size() > 18 ||
      !std::all_of(iid.begin(), iid.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  if (!onceki_ || yer_.size() != tum_.size()) return std::nullopt;
  // Okunan satırlar id sırasıyla: kaydın yükleme sırası (AskiSatiri::no) ikili aramayla bulunur.
  const std::int64_t id = std::stoll(iid);
  const auto it = std::partition_point(yer_.begin(), yer_.end(), [&](std::uint32_t k) { return tum_[k].id < id; });
  if (it == yer_.end() || tum_[*it].id != id) return std::nullopt;
  return onceki_->uyan.sirasi(*it);
}

void AskiTablosu::sanal_goster(bool bastan) {
  const Uyanlar& uyan = onceki_->uyan;
  // Satırların yerleri satırlar ya da sıraları değişene dek aynıdır: her tuşta yüz binlerce satır
  // yürünmez (değiştiren her yol yer_'i boşaltır).
  if (yer_.size() != tum_.size()) {
    yer_.assign(tum_.size(), 0);
    for (std::size_t k = 0; k < tum_.size(); ++k) yer_[tum_[k].no] = static_cast<std::uint32_t>(k);
  }
  sanal().doldur(
      uyan.size(),
      [this](std::size_t sira) {
        // Kaydırdıkça kurulan nesneler birikmesin: görünenleri tablo ve SanalTablo zaten tutar.
        if (degerler_.size() > core::esik::SANAL_NESNE_SATIRI) {
          degerler_.clear();
          idler_.clear();
        }
        // Satırlar devralınıp gösterim kurulana dek (aynı olay içinde) sorulmaz; sorulursa boş satır.
        if (!onceki_ || sira >= onceki_->uyan.size()) return ui::SanalTablo::Satir{Obj(""), Obj::liste({}), Obj::liste({})};
        const AskiSatiri& s = tum_[onceki_->uyan[sira]];
        return ui::SanalTablo::Satir{id_nesnesi(s), deger_nesnesi(s),
                                     Obj::liste({Obj(gorunen_etiket(s.etiket(), sira))})};
      },
      [this](const std::string& iid) { return gosterim_yeri(iid); }, bastan);
  gosterilen_.reset();
}

std::vector<std::string> AskiTablosu::gosterilen_satirlar() const {
  std::vector<std::string> r;
  if (sanal_mi()) {
    for (std::size_t i = 0; i < sanal_->sayi(); ++i) {
      const auto s = sanal_->satir(i);
      r.push_back(s.id.metin() + "|" + s.degerler.metin() + "|#" + s.etiketler.metin());
    }
    return r;
  }
  for (const auto& iid : tv_.komut("children", {""}).metinler())
    r.push_back(iid + "|" + tv_.komut("item", {iid, "-values"}).metin() + "|#" + tv_.komut("item", {iid, "-tags"}).metin());
  return r;
}

std::optional<std::string> AskiTablosu::secili() const {
  if (sanal_mi()) return sanal_->secim();
  const auto s = tv_.komut("selection").metinler();
  if (s.empty()) return std::nullopt;
  return s.front();
}

bool AskiTablosu::tabloda(const std::string& iid) const {
  if (sanal_mi()) return sanal_->var(iid);
  return tv_.komut("exists", {iid}).mantiksal();
}

bool AskiTablosu::sec(const std::string& iid, bool odakla) {
  if (sanal_mi()) {
    if (!sanal_->sec(iid, odakla)) return false;
    // Tam tabloda seçimin olayı şeridi yeniler; burada olay seçimi değişmemiş bulur.
    b_.secim();
    return true;
  }
  // Öğe tabloda yoksa Tk reddeder: seçilemedi.
  return tk::sessiz_gec([&] {
    tv_.komut("selection", {"set", Obj::liste({Obj(iid)})});
    if (odakla) tv_.komut("focus", {iid});
  });
}

double AskiTablosu::ustu() const {
  if (sanal_mi()) return sanal_->gorunum().first;
  const auto v = tv_.komut("yview").ogeler();
  return v.empty() ? 0.0 : v[0].ondalik();
}

void AskiTablosu::ustune(double kesir) {
  if (sanal_mi())
    sanal_->moveto(kesir);
  else
    tv_.komut("yview", {"moveto", kesir});
}

void AskiTablosu::kaydir(int adim) {
  if (sanal_mi())
    sanal_->kaydir(adim, false);
  else
    tv_.komut("yview", {"scroll", adim, "units"});
}

}  // namespace morvadelin::hold
