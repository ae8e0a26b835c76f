#include "home/tarama_kutusu.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "data/baglanti.h"
#include "platform/sistem.h"
#include "tk/sessiz.h"
#include "ui/arama_kutusu.h"
#include "ui/kart_havuzu.h"
#include "ui/metin_sigdir.h"
#include "ui/tema.h"

#ifndef MORVADELIN_ILETISIM_ADRESI
#define MORVADELIN_ILETISIM_ADRESI ""
#endif

namespace morvadelin::home {

namespace {

// İmleç tarama kutusuna yalnızca ana pencerede tutan (grab) bir kart yokken alınır: kartın dışındaki
// bir alana giden tuşları Tk atar, kartta yazılan kaybolurdu.
void kutuya_odaklan(const tk::Widget& e) {
  e.yasiyorsa([&] {
    const std::string tutan = e.y().cagir({"grab", "current"}).metin();
    if (!tutan.empty() && e.yol().rfind(tutan + ".", 0) != 0) return;
    e.focus_set();
  });
}


using tk::Obj;
using tk::Widget;
using Renk = ui::UygRenk;

using ui::cift;
using ui::yazi;

Widget yeni(std::string_view sinif, const Widget& ust, const tk::Secenekler& s = {}) {
  return Widget::olustur(ust.y(), sinif, ust, s);
}

std::string sonuk() { return ui::T::SONUK; }

// Sonuç satırlarının ve "… N kayıt daha" satırının yazıları (punto, biçim; biçimsiz "").
constexpr std::pair<double, std::string_view> SATIR_YAZILARI[] = {
    {30, "bold"}, {15, "bold"}, {10, "bold"}, {16, "bold"}, {10, "italic"}, {11, ""}, {11, "italic"}, {8, ""}};

// Yazılan ipucunun o anki kısmı etiketin genişliğine sığdırılır: dar kutuda "…" ile biter,
// kutunun kenarında kesilmez.
struct Daktilo {
  std::u32string tam;
  std::size_t i = 0;
};

void daktilo_yaz(const Widget& ipucu, const Daktilo& d) {
  const std::string kisim = core::utf8(d.tam.substr(0, d.i));
  const Obj font = ipucu.al("-font");
  auto olc = [&](const std::string& s) {
    return static_cast<int>(ipucu.y().cagir({"font", "measure", font, "-displayof", ipucu.yol(), s}).tamsayi());
  };
  const int gen = static_cast<int>(ipucu.winfo_width() - 2 * (ipucu.al("-padx").tamsayi() + ipucu.al("-borderwidth").tamsayi() +
                                                           ipucu.al("-highlightthickness").tamsayi()));
  // Yerleşmemiş etiketin genişliği 1'dir: yazı bütün kalır, yerleşince sığdırılır.
  const std::string metin = ipucu.winfo_width() > 1 && olc(kisim) > gen ? ui::ozet_sigdir(kisim, std::max(1, gen), olc) : kisim;
  if (ipucu.al("-text").metin() != metin) ipucu.ayarla("-text", Obj(metin));
}

// Yazılan ipucu: kendini yeniden kuran tek adım; zamanlayıcılar etiketindir, etiketle biter.
void daktilo(const Widget& ipucu, const std::shared_ptr<Daktilo>& d, std::size_t i, int harf_ms) {
  // Etiket gitti: döngü biter.
  tk::sessiz_gec([&] {
    if (!ipucu.winfo_exists()) return;
    d->i = i;
    daktilo_yaz(ipucu, *d);
    const bool sonda = i >= d->tam.size();
    const int ms = sonda ? 3 * harf_ms * static_cast<int>(d->tam.size()) : harf_ms;
    ipucu.after(ms, [ipucu, d, i, sonda, harf_ms] { daktilo(ipucu, d, sonda ? 0 : i + 1, harf_ms); });
  });
}

// Düşüşün bir karesi; sonuncusu satırı olağan yerleşimine geri koyar.
void dok_adim(const Widget& dis, const Widget& ic, int hedef, const std::shared_ptr<const std::vector<int>>& boylar,
              std::size_t i) {
  // Satır düşerken yok edildi.
  tk::sessiz_gec([&] {
    if (!dis.winfo_exists()) return;
    const int h = (*boylar)[i];
    dis.ayarla("-height", Obj(h));
    ic.place({{"-x", 0}, {"-y", h - hedef}, {"-relwidth", 1}});
    if (i + 1 < boylar->size()) {
      dis.after(ARAMA_DOKUM_ADIM_MS, [dis, ic, hedef, boylar, i] { dok_adim(dis, ic, hedef, boylar, i + 1); });
    } else {
      ic.place_forget();
      dis.y().cagir({"pack", "propagate", dis.yol(), 1});
      ic.pack({{"-fill", "x"}});
    }
  });
}

bool paketli(const Widget& w) {
  try {
    return w.y().cagir({"winfo", "manager", w.yol()}).metin() == "pack";
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;
  }
}

}  // namespace

std::string iletisim_adresi() { return MORVADELIN_ILETISIM_ADRESI; }

void bize_yazin() {
  const std::string adres = iletisim_adresi();
  if (adres.empty()) return;
  try {
    platform::varsayilanla_ac(adres, [](bool) {});
  } catch (...) {
    // Açılamayan sayfa sessiz kalır.
  }
}

// Aramaların bağlantısı ve önbelleği birlikte durur. Bir okuma onu yuvadan alır, bitince geri koyar;
// o sırada gelen ikinci okuma beklemez, kendi bağlantısını açar. Hata veren bağlantı geri konmaz.
struct TaramaKutusu::OkuyucuYuvasi {
  struct Okuyucu {
    data::Baglanti con;
    AramaOnbellegi onbellek;
  };
  std::mutex m;
  std::optional<Okuyucu> okuyucu;

  std::optional<Okuyucu> al() {
    std::lock_guard k(m);
    return std::exchange(okuyucu, std::nullopt);
  }
  void birak(std::optional<Okuyucu> o) {
    std::lock_guard k(m);
    if (!okuyucu) okuyucu = std::move(o);
  }
};

TaramaKutusu::TaramaKutusu(tk::Yorumlayici& y, TaramaBaglari b)
    : y_(y), b_(std::move(b)), yuva_(std::make_shared<OkuyucuYuvasi>()) {}

TaramaKutusu::~TaramaKutusu() {
  canli_.bitir();
  if (!job_.bos()) y_.after_iptal(job_);
  if (barkod_var_)
    for (int iz : barkod_izler_) barkod_var_->izleme_sil(iz);
}

const tk::Degisken& TaramaKutusu::barkod_var() {
  if (!barkod_var_) {
    barkod_var_.emplace(y_, Obj(""));
    alt_var_.emplace(y_, Obj(""));
  }
  return *barkod_var_;
}

const tk::Degisken& TaramaKutusu::alt_var() {
  barkod_var();
  return *alt_var_;
}

void TaramaKutusu::arama_degiskenleri() {
  barkod_var();
  entry_.reset();
  alt_lbl_.reset();
  sonuc_f_.reset();
  bf_.reset();
  yazi_tutucular_.clear();
  sonuclar_.clear();
  satirlar_.clear();
  sec_idx_ = -1;
  if (!job_.bos()) y_.after_iptal(job_);
  job_ = {};
  ++seq_;
  calisan_ = 0;
  liste_metni_.clear();
}

tk::Widget TaramaKutusu::arama_ciz(const tk::Widget& parent, bool buyuk) {
  auto& y = parent.y();
  const std::string N = Renk::P_NAVY, N2 = Renk::P_NAVY2;
  const tk::Degisken barkod = barkod_var();
  auto kap = yeni("frame", parent, {{"-bg", Obj(N)}});
  kap.pack({{"-fill", "x"}, {"-padx", buyuk ? 0 : 10}, {"-pady", cift(0, 10)}});
  auto bf = yeni("frame", kap,
                 {{"-bg", Obj(N2)},
                  {"-bd", 0},
                  {"-highlightthickness", buyuk ? 2 : 1},
                  {"-highlightbackground", Obj(Renk::P_KENAR)},
                  {"-highlightcolor", Obj(Renk::P_KENAR)}});
  bf.pack({{"-fill", "x"}});
  bf_ = bf;

  tk::Foto bark;
  if (b_.ikon) bark = b_.ikon("barkod");
  Widget bl;
  if (!bark.bos()) {
    bl = yeni("label", bf, {{"-bg", Obj(N2)}, {"-bd", 0}});
    bl.ayarla("-image", bark);
  } else {
    bl = yeni("label", bf,
              {{"-text", "▮▮▯▮"}, {"-bg", Obj(N2)}, {"-fg", Obj(Renk::P_GRI)}, {"-font", yazi(y, 9)}});
  }
  bl.pack({{"-side", "left"}, {"-padx", buyuk ? cift(14, 8) : cift(10, 6)}});

  auto entry = yeni("entry", bf,
                    {{"-textvariable", Obj(barkod.ad())},
                     {"-bg", Obj(N2)},
                     {"-fg", Obj(Renk::P_BEYAZ)},
                     {"-insertbackground", Obj(Renk::P_MINT)},
                     {"-relief", "flat"},
                     {"-bd", 0},
                     {"-highlightthickness", 0},
                     {"-font", yazi(y, buyuk ? 16 : 11)},
                     {"-width", buyuk ? 20 : 26},
                     {"-insertwidth", buyuk ? 3 : 2}});
  entry.pack({{"-side", "left"}, {"-fill", "x"}, {"-expand", 1}, {"-pady", buyuk ? 16 : 9}});
  entry_ = entry;
  if (buyuk) {
    entry.bagla("<FocusIn>", [bf] {
      bf.yasiyorsa([&] { bf.ayarla("-highlightbackground", Obj(Renk::P_MINT)); });
    });
    entry.bagla("<FocusOut>", [bf] {
      bf.yasiyorsa([&] { bf.ayarla("-highlightbackground", Obj(Renk::P_KENAR)); });
    });
  }

  auto canli = canli_.zayif();
  auto temizle = yeni("label", bf,
                      {{"-text", "✕"}, {"-bg", Obj(N2)}, {"-fg", Obj(sonuk())}, {"-cursor", "hand2"},
                       {"-font", yazi(y, buyuk ? 13 : 10)}});
  temizle.bagla("<Button-1>", [this, canli] {
    if (!canli.expired()) arama_sifirla();
  });
  temizle.bagla("<Enter>", [temizle] { temizle.ayarla("-fg", Obj(Renk::P_BEYAZ)); });
  temizle.bagla("<Leave>", [temizle] { temizle.ayarla("-fg", Obj(sonuk())); });

  auto ipucu = yeni("label", bf,
                    {{"-text", IPUCU_TAM},
                     {"-bg", Obj(N2)},
                     {"-fg", Obj(sonuk())},
                     {"-anchor", "w"},
                     {"-font", yazi(y, buyuk ? 13 : 9)}});
  auto ipucu_guncelle = [barkod, ipucu, temizle, entry] {
    // Kutu yok edildikten sonraki yazım: yapılacak bir şey yok.
    tk::sessiz_gec([&] {
      if (!barkod.metin().empty()) {
        ipucu.place_forget();
        temizle.pack({{"-side", "right"}, {"-padx", cift(4, 10)}, {"-before", Obj(entry.yol())}});
      } else {
        temizle.pack_forget();
        ui::giris_ipucu_yerlestir(ipucu, entry);
      }
    });
  };
  ipucu_guncelle();
  ipucu.bagla("<Button-1>", [this, canli] {
    if (canli.expired() || !entry_) return;
    entry_->yasiyorsa([&] { entry_->focus_set(); });
  });
  const auto dk = std::make_shared<Daktilo>(Daktilo{core::utf32(IPUCU_TAM), 0});
  daktilo(ipucu, dk, dk->tam.size(), 90);
  // Kutu daralıp genişleyince yazılmış kısım yeniden sığdırılır.
  ipucu.bagla("<Configure>", [ipucu, dk] {
    // Etiket yıkılırken gelen olay.
    tk::sessiz_gec([&] {
      daktilo_yaz(ipucu, *dk);
    });
  });

  // Eski çizimin izleri sökülür: yeniden kurulan ana sayfa arkasında iz bırakmaz.
  for (int iz : barkod_izler_) {
    // İz değişkeniyle birlikte gitmiş: sökülecek bir şey kalmadı.
    tk::sessiz_gec([&] {
      barkod.izleme_sil(iz);
    });
  }
  barkod_izler_.clear();
  barkod_izler_.push_back(barkod.izle(ipucu_guncelle));
  barkod_izler_.push_back(barkod.izle([this, canli] {
    if (!canli.expired()) arama_gecikmeli();
  }));

  auto alt = yeni("label", kap,
                  {{"-textvariable", Obj(alt_var().ad())},
                   {"-bg", Obj(N)},
                   {"-fg", Obj(Renk::P_GRI)},
                   {"-font", yazi(y, buyuk ? 10 : 8)},
                   {"-anchor", "w"},
                   {"-justify", "left"},
                   {"-wraplength", 420}});
  alt_lbl_ = alt;
  if (!alt_var().metin().empty()) alt.pack({{"-fill", "x"}, {"-pady", cift(5, 0)}});
  sonuc_f_ = yeni("frame", kap, {{"-bg", Obj(N)}});
  yazi_tutucular_.clear();

  auto enter = [this, canli] {
    if (!canli.expired()) arama_enter();
    return tk::Sonuc::Kes;
  };
  entry.bagla("<Return>", [enter](const tk::Olay&) { return enter(); });
  entry.bagla("<KP_Enter>", [enter](const tk::Olay&) { return enter(); });
  entry.bagla("<Down>", [this, canli](const tk::Olay&) {
    if (!canli.expired()) sec_tasi(1);
    return tk::Sonuc::Kes;
  });
  entry.bagla("<Up>", [this, canli](const tk::Olay&) {
    if (!canli.expired()) sec_tasi(-1);
    return tk::Sonuc::Kes;
  });
  entry.bagla("<Escape>", [this, canli] {
    if (!canli.expired()) arama_sifirla();
  });
  // Kutu kurulurken açılmış bir kartın yazı alanı odağı aldıysa (not kartı) imleç oradan alınmaz.
  entry.after(60, [entry] {
    if (!ui::odak_yazi_alaninda(entry.y())) kutuya_odaklan(entry);
  });
  return entry;
}

void TaramaKutusu::alt_goster() {
  if (!alt_lbl_ || !bf_) return;
  alt_lbl_->pack({{"-fill", "x"}, {"-pady", cift(5, 0)}, {"-after", Obj(bf_->yol())}});
}

void TaramaKutusu::durum_yaz(const std::string& mesaj, const std::string& renk) {
  alt_var().ata(Obj(mesaj));
  if (!alt_lbl_) return;
  // Durum satırı bir incelik: yazı alt_var'da durur.
  tk::sessiz_gec([&] {
    if (!alt_lbl_->winfo_exists()) return;
    if (!mesaj.empty()) {
      alt_lbl_->ayarla("-fg", Obj(renk.empty() ? Renk::P_GRI : renk));
      alt_goster();
    } else {
      alt_lbl_->pack_forget();
    }
  });
}

void TaramaKutusu::sorgula() {
  const std::string kod = core::kirp(barkod_var().metin());
  switch (gonderim(kod)) {
    case Gonderim::Yok:
      return;
    case Gonderim::IlacBarkodu:
      // Barkod kutuda kalır; durum satırı okumanın yanıtı gelince yazılır.
      arama_calistir();
      barkod_istegi_ = calisan_;
      return;
    case Gonderim::PosetKodu:
      barkod_var().ata(Obj(""));
      if (entry_) kutuya_odaklan(*entry_);
      durum_yaz("");
      if (b_.teslim) b_.teslim(kod, *this);
      return;
  }
}

void TaramaKutusu::arama_gecikmeli() {
  if (!job_.bos()) y_.after_iptal(job_);
  auto canli = canli_.zayif();
  job_ = y_.after(ARAMA_GECIKME_MS, [this, canli] {
    if (canli.expired()) return;
    job_ = {};
    arama_calistir();
  });
}

void TaramaKutusu::arama_calistir() {
  if (!job_.bos()) y_.after_iptal(job_);
  job_ = {};
  const std::string metin = core::kirp(barkod_var().metin());
  if (!aranir_mi(metin)) {
    sonuc_temizle();
    return;
  }
  const std::uint64_t seq = ++seq_;
  calisan_ = seq;
  auto baglan = b_.baglan;
  auto gonder = y_.gonderici();
  auto canli = canli_.zayif();
  core::arkada_calistir([this, baglan, gonder, canli, metin, seq, yuva = yuva_] {
    std::optional<AramaSonucu> s;
    std::string hata;
    auto okuyucu = yuva->al();
    try {
      // Yerine başka dosya konan veritabanını açık bağlantı görmezdi: yeniden açılır.
      if (okuyucu && okuyucu->con.dosya_tasindi()) okuyucu.reset();
      if (!okuyucu) okuyucu.emplace(OkuyucuYuvasi::Okuyucu{baglan ? baglan() : data::db_baglan(), {}});
      s = arama_oku(okuyucu->con, metin, &okuyucu->onbellek);
      yuva->birak(std::move(okuyucu));
    } catch (const std::exception& e) {
      hata = e.what();
      core::hata_yaz("arama", "Askidaki posetler okunamadi", e);
    } catch (...) {
      hata = "?";
      core::hata_yaz("arama", "Askidaki posetler okunamadi", core::hata_bilgisi(std::current_exception()));
    }
    gonder([this, canli, seq, s = std::move(s), metin, hata]() mutable {
      if (!canli.expired()) yanit(seq, std::move(s), metin, hata);
    });
  });
}

void TaramaKutusu::yanit(std::uint64_t seq, std::optional<AramaSonucu> s, const std::string& metin,
                         const std::string&) {
  // Yalnızca en yeni okuma ve yalnızca kutu hâlâ onun metnini tutuyorsa çizilir.
  ++yanit_;
  if (seq != seq_) return;
  calisan_ = 0;
  const bool barkod = barkod_istegi_ == seq;
  barkod_istegi_ = 0;
  if (core::kirp(barkod_var().metin()) != metin) return;
  if (!s) {
    sonuc_temizle();
    durum_yaz(ULASILAMADI, ui::WARNING);
    return;
  }
  if (alt_var().metin() == ULASILAMADI) durum_yaz("");
  sonuc_ciz(std::move(*s), metin);
  if (barkod) {
    if (sonuclar_.empty())
      durum_yaz(ILAC_YOK, ui::WARNING);
    else
      durum_yaz(ILAC_VAR);
  }
}

void TaramaKutusu::sonuc_ciz(AramaSonucu s, const std::string& metin) {
  if (!sonuc_f_ || !sonuc_f_->winfo_exists()) return;
  for (const auto& c : sonuc_f_->winfo_children()) c.destroy();
  sonuclar_ = std::move(s.kayitlar);
  satirlar_.clear();
  sabit_.clear();
  sec_idx_ = -1;
  liste_metni_ = metin;
  if (sonuclar_.empty()) {
    onceki_id_.clear();
    sonuc_f_->pack_forget();
    return;
  }
  // Satırların yazıları ilk listeden sonra kutu durdukça açık kalır: son satır gidince Tk yazıyı
  // kapatır, sonraki aramanın ilk satırı onu ve harflerinin resimlerini yeniden kuruyordu.
  if (yazi_tutucular_.empty())
    for (const auto& [punto, bicem] : SATIR_YAZILARI)
      yazi_tutucular_.push_back(
          tk::yaziyi_acik_tut(y_, (bicem.empty() ? yazi(y_, punto) : yazi(y_, punto, {bicem})).metin()));
  const Widget& once = (alt_lbl_ && paketli(*alt_lbl_)) ? *alt_lbl_ : *bf_;
  sonuc_f_->pack({{"-fill", "x"}, {"-pady", cift(8, 0)}, {"-after", Obj(once.yol())}});
  // Liste pencerenin dibini geçmez: sığmayan satırlar "… N kayıt daha"ya katılır (en az bir satır kalır).
  const std::optional<int> yer = liste_yeri();
  const int kalan_boy = yer ? static_cast<int>(y_.cagir({"font", "metrics", yazi(y_, 8), "-linespace"}).tamsayi()) + 3 : 0;
  // Satırlar önce kurulur, sonra tek ölçüm geçişiyle boyları okunur: satır başına bir
  // update idletasks her seferinde bütün bekleyen yerleşimi yeniden hesaplıyordu.
  struct Kurulan {
    Widget st;
    std::optional<int> gecikme;
  };
  std::vector<Kurulan> kurulan;
  kurulan.reserve(sonuclar_.size());
  int yeni_sira = 0;
  for (std::size_t i = 0; i < sonuclar_.size(); ++i) {
    std::optional<int> gecikme;
    if (!onceki_id_.count(sonuclar_[i].id)) gecikme = ARAMA_DOKUM_ARA * yeni_sira++;
    kurulan.push_back({sonuc_satiri(*sonuc_f_, static_cast<int>(i), sonuclar_[i]), gecikme});
    // Düşecek satır ölçülmeden önce katlanır: ölçüm geçişinde tam boyuyla görünmez.
    if (gecikme) satir_katla(kurulan.back().st);
  }
  const bool dokulen = std::any_of(kurulan.begin(), kurulan.end(), [](const Kurulan& k) { return k.gecikme.has_value(); });
  if (yer || dokulen) sonuc_f_->update_idletasks();
  std::size_t kalan = kurulan.size();
  if (yer) {
    int dolu = 0;
    for (std::size_t i = 0; i < kurulan.size(); ++i) {
      const int boy = static_cast<int>(kurulan[i].st.winfo_reqheight()) + 4;
      const bool artan = i + 1 < sonuclar_.size() || s.toplam > sonuclar_.size();
      if (i > 0 && dolu + boy + (artan ? kalan_boy : 0) > *yer) {
        kalan = i;
        break;
      }
      dolu += boy;
    }
  }
  // Sığmayanlar (dış çerçeveleriyle) gider; "… N kayıt daha"ya katılırlar.
  for (std::size_t i = kalan; i < kurulan.size(); ++i) y_.cagir({"destroy", y_.cagir({"winfo", "parent", kurulan[i].st.yol()})});
  sonuclar_.resize(kalan);
  for (std::size_t i = 0; i < kalan; ++i) {
    const Widget& st = kurulan[i].st;
    if (kurulan[i].gecikme) satir_dok(Widget(y_, y_.cagir({"winfo", "parent", st.yol()}).metin()), st, *kurulan[i].gecikme);
    satirlar_.push_back(st);
  }
  onceki_id_.clear();
  for (const auto& k : sonuclar_) onceki_id_.insert(k.id);
  if (s.toplam > sonuclar_.size()) {
    yeni("label", *sonuc_f_,
         {{"-text", Obj(kalan_metni(s.toplam - sonuclar_.size()))},
          {"-bg", Obj(Renk::P_NAVY)},
          {"-fg", Obj(sonuk())},
          {"-font", yazi(y_, 8)},
          {"-anchor", "w"}})
        .pack({{"-fill", "x"}, {"-pady", cift(3, 0)}});
  }
}

// Sonuç çerçevesinin üstünden onu kesen ustaların (pencere, kaydırılan tuval) dibine kalan boy;
// pencere henüz yerleşmemişse boş (sınır yok).
std::optional<int> TaramaKutusu::liste_yeri() const {
  try {
    sonuc_f_->update_idletasks();
    const Widget kok = sonuc_f_->winfo_toplevel();
    if (!kok.winfo_ismapped() || kok.winfo_height() <= 1) return std::nullopt;
    int dip = kok.winfo_rooty() + kok.winfo_height();
    for (std::string w = y_.cagir({"winfo", "parent", sonuc_f_->yol()}).metin(); !w.empty() && w != kok.yol();
         w = y_.cagir({"winfo", "parent", w}).metin()) {
      // Çerçeveler içeriğiyle büyür, yalnızca tuval keser (kaydırılan gövde).
      const Widget u(y_, w);
      if (u.winfo_class() == "Canvas" && u.winfo_height() > 1) dip = std::min(dip, u.winfo_rooty() + u.winfo_height());
    }
    return std::max(0, dip - sonuc_f_->winfo_rooty());
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return std::nullopt;
  }
}

void TaramaKutusu::satir_katla(const tk::Widget& ic) {
  // Satır kurulurken gitti.
  tk::sessiz_gec([&] {
    const Widget dis(y_, y_.cagir({"winfo", "parent", ic.yol()}).metin());
    ic.pack_forget();
    y_.cagir({"pack", "propagate", dis.yol(), 0});
    dis.ayarla("-height", Obj(1));
  });
}

void TaramaKutusu::satir_dok(const tk::Widget& dis, const tk::Widget& ic, int gecikme) {
  // Boylar sonuc_ciz'in tek ölçüm geçişinde hesaplanmıştır; katlanmış iç çerçeve de boyunu ister.
  int hedef = 0;
  try {
    hedef = ic.winfo_reqheight();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;
  }
  // Satır ölçülürken gitti.
  tk::sessiz_gec([&] {
    if (hedef <= 1) {
      // Ölçülemeyen satır düşmeden, olağan yerleşimiyle durur.
      dis.y().cagir({"pack", "propagate", dis.yol(), 1});
      ic.pack({{"-fill", "x"}});
      return;
    }
    ic.place({{"-x", 0}, {"-y", -hedef}, {"-relwidth", 1}});
    auto boylar = std::make_shared<const std::vector<int>>(dokum_boylari(hedef));
    dis.after(std::max(1, gecikme), [dis, ic, hedef, boylar] { dok_adim(dis, ic, hedef, boylar, 0); });
  });
}

void TaramaKutusu::sec_vurgula(int sira) {
  sec_idx_ = sira;
  for (std::size_t i = 0; i < satirlar_.size(); ++i) {
    const Widget& st = satirlar_[i];
    if (!st.winfo_exists()) continue;
    // Bu satır yarım kalır; ötekiler boyanır.
    tk::sessiz_gec([&] {
      const bool secili = static_cast<int>(i) == sira;
      const std::string zemin = secili ? Renk::P_HOVER : Renk::P_NAVY2;
      st.ayarla({{"-bg", Obj(zemin)}, {"-highlightbackground", Obj(secili ? Renk::P_MINT : Renk::P_NAVY2)}});
      for (const auto& w : alt_parcalar(st)) {
        if (!sabit_.count(w.yol())) w.ayarla("-bg", Obj(zemin));
      }
    });
  }
}

void TaramaKutusu::sec_tasi(int yon) {
  const int n = static_cast<int>(satirlar_.size());
  if (n == 0) return;
  sec_vurgula(home::sec_tasi(n, sec_idx_, yon));
}

void TaramaKutusu::sec_teslim(int sira) {
  if (sira < 0 || sira >= static_cast<int>(sonuclar_.size())) return;
  const std::string kod = sonuclar_[static_cast<std::size_t>(sira)].kod;
  arama_sifirla();
  if (kod.empty()) {
    durum_yaz(KODSUZ, ui::WARNING);
    return;
  }
  if (b_.teslim) b_.teslim(kod, *this);
}

void TaramaKutusu::arama_enter() {
  const bool taze = !arama_suruyor() && core::kirp(barkod_var().metin()) == liste_metni_;
  const auto k = enter_karari(static_cast<int>(sonuclar_.size()), sec_idx_, taze);
  switch (k.tur) {
    case EnterKarari::Teslim:
      sec_teslim(k.sira);
      break;
    case EnterKarari::IlkiniSec:
      sec_vurgula(0);
      durum_yaz(OK_TUSLARI);
      break;
    case EnterKarari::Sorgula:
      sorgula();
      break;
  }
}

void TaramaKutusu::arama_sifirla() {
  barkod_var().ata(Obj(""));
  sonuc_temizle();
  durum_yaz("");
  if (entry_) kutuya_odaklan(*entry_);
}

void TaramaKutusu::sonuc_temizle() {
  onceki_id_.clear();
  sonuclar_.clear();
  satirlar_.clear();
  sabit_.clear();
  sec_idx_ = -1;
  liste_metni_.clear();
  // Süren okumanın yanıtı artık çizilmez.
  ++seq_;
  calisan_ = 0;
  if (!sonuc_f_ || !sonuc_f_->winfo_exists()) return;
  // Kutu bu arada yok edildi: temizlenecek satır kalmadı.
  tk::sessiz_gec([&] {
    for (const auto& c : sonuc_f_->winfo_children()) c.destroy();
    sonuc_f_->pack_forget();
  });
}

tk::Widget TaramaliParcalar::arama_ciz(const tk::Widget& ara, const tk::Degisken&) {
  return kutu_.arama_ciz(ara, true);
}

tk::Degisken TaramaliParcalar::barkod_degiskeni(tk::Yorumlayici&) { return kutu_.barkod_var(); }

}  // namespace morvadelin::home
