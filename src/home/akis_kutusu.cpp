#include "home/akis_kutusu.h"

#include <algorithm>
#include <optional>

#include "core/metin.h"
#include "tk/sessiz.h"

namespace morvadelin::home {

namespace {

using tk::Obj;
using tk::Widget;
using Renk = ui::UygRenk;

using ui::cift;

struct TurBicimi {
  const ui::YaziTanimi* yazi;
  std::string renk;
  bool esnek;
};

}  // namespace

std::shared_ptr<AkisKutusu> AkisKutusu::kur(const tk::Widget& parent, const AkisListesi& olaylar,
                                            AkisAraclari araclar) {
  std::shared_ptr<AkisKutusu> k(new AkisKutusu());
  auto& y = parent.y();
  k->y_ = &y;
  k->a_ = std::move(araclar);
  k->navy2_ = Renk::P_NAVY2;
  k->kutu_ = Widget::olustur(y, "frame", parent,
                             {{"-bg", Obj(k->navy2_)},
                              {"-highlightthickness", 1},
                              {"-highlightbackground", Obj(Renk::P_KENAR)},
                              {"-highlightcolor", Obj(Renk::P_KENAR)}});
  k->cv_ = Widget::olustur(y, "canvas", k->kutu_,
                           {{"-bg", Obj(k->navy2_)},
                            {"-highlightthickness", 0},
                            {"-bd", 0},
                            {"-width", ui::po(250)},
                            {"-height", ui::po(150)}});
  // Ana pencerenin yönlendiricisi bu tuvalde durur; tekerleği kutunun kendi bağı işler.
  if (k->a_.tekerlek_isaretle) k->a_.tekerlek_isaretle(k->cv_.yol());
  k->cv_.pack({{"-fill", "both"}, {"-expand", 1}, {"-padx", cift(8, 4)}, {"-pady", 6}});
  k->gunler_ = gunlere_bol(olaylar);
  k->gri2_ = ui::T::SONUK;
  const auto yazilar = yazi_tipleri();
  k->f8_ = yazilar[0];
  k->f9_ = yazilar[1];
  k->f9b_ = yazilar[2];
  k->fk_ = yazilar[3];
  k->fb_ = yazilar[4];
  // Satırlar eskiden etiketti; tuvalde aynı yeri tutsunlar diye etiketin yazısına eklediği genişlik
  // ve yükseklik (iç boşluk, kenar) kutu başına bir kez ölçülür. Ölçen etiket gösterilmeden kalır:
  // varsayılan yazı tipi kutu yaşadıkça açık durur (her öğede yeniden açılıp bırakılmasın).
  try {
    auto deneme = Widget::olustur(y, "label", k->kutu_, {{"-text", "M"}, {"-font", k->yazi_adi(k->f9_)}});
    k->fazla_ = std::max(0, deneme.winfo_reqwidth() - k->a_.olcer->olc("M", k->f9_));
    k->fazla_dikey_ = std::max(0, deneme.winfo_reqheight() - k->satir_boyu(k->f9_));
  } catch (...) {
    k->fazla_ = 4;
    k->fazla_dikey_ = 4;
  }
  // Bağlar kutunun durumunu paylaşır; komutlar öğeleriyle birlikte silinir, durum onlarla gider.
  k->cv_.bagla("<Configure>", [k](const tk::Olay& e) {
    k->boyut(e.width);
    return tk::Sonuc::Devam;
  });
  k->teker_betigi_ = k->cv_.komut_olustur([k](const std::vector<Obj>& a) -> Obj {
    if (!a.empty()) k->tekerlek(static_cast<int>(a[0].tamsayi()));
    return Obj();
  }) + " %D";
  k->kutu_.bagla("<Enter>", [k](const tk::Olay&) {
    k->gir();
    return tk::Sonuc::Devam;
  });
  k->kutu_.bagla("<Leave>", [k](const tk::Olay& e) {
    if (!k->icinde(e.X, e.Y)) k->birak();
    return tk::Sonuc::Devam;
  });
  const std::string yol = k->kutu_.yol();
  k->kutu_.bagla("<Destroy>", [k, yol](const tk::Olay& e) {
    if (e.W == yol) k->birak();
    return tk::Sonuc::Devam;
  });
  k->cv_.ayarla("-yscrollincrement", Obj(ui::po(18)));
  return k;
}

bool AkisKutusu::sonraki_gun() {
  if (cizilen_ >= static_cast<int>(gunler_.size())) return false;
  const auto& [gun, ogeler] = gunler_[static_cast<std::size_t>(cizilen_)];
  gun_ciz(gun, ogeler);
  ++cizilen_;
  cv_.ayarla("-scrollregion", Obj::liste({Obj(0), Obj(0), Obj(cv_.winfo_width()), Obj(alt_)}));
  gorunur_ciz();
  return true;
}

void AkisKutusu::doldur() {
  while (cizilen_ < static_cast<int>(gunler_.size()) &&
         (cizilen_ < 2 || alt_ < cv_.winfo_height() + 40)) {
    sonraki_gun();
  }
}

void AkisKutusu::boyut(int genislik) {
  if (genislik <= 1) return;
  // Boy değiştiyse görünen alanın satırları (ilk boyutta aşağıdaki doldur çizer).
  if (gen_ != 0) gorunur_ciz();
  // Sonraki boyutlar yalnızca sağa yaslı öğeleri (kişi) ve gün çizgilerinin ucunu taşır; metinler
  // ilk genişliğe göre sığdırılmış kalır.
  if (genislik_ != 0 && genislik != genislik_) {
    cv_.komut("move", {"sag", genislik - genislik_, 0});
    for (const auto& id : cv_.komut("find", {"withtag", "kural"}).ogeler()) {
      const auto c = cv_.komut("coords", {id}).ogeler();
      if (c.size() == 4) cv_.komut("coords", {id, c[0], c[1], std::max(c[0].ondalik(), genislik - 4.0), c[3]});
    }
  }
  genislik_ = genislik;
  if (gen_ != 0) return;
  gen_ = genislik;
  if (gunler_.empty()) {
    yazi(0, 0, "Son " + std::to_string(AKIS_GUN) + " günde işlem yok", f8_, gri2_);
    alt_ = satir_boyu(f8_) + fazla_dikey_;
  }
  doldur();
}

void AkisKutusu::tekerlek(int delta) {
  if (alt_ <= cv_.winfo_height()) return;
  // -delta/120 gerçel bölmesi sıfıra doğru kesilir; küçük adım da tekerleğin yönünde bir birim.
  int n = -delta / 120;
  if (n == 0) n = delta > 0 ? -1 : 1;
  cv_.komut("yview", {"scroll", n, "units"});
  const auto gorunum = cv_.komut("yview").ogeler();
  if (gorunum.size() == 2 && gorunum[1].ondalik() > 0.97) sonraki_gun();
  gorunur_ciz();
}

void AkisKutusu::gir() { y_->cagir({"bind", "all", "<MouseWheel>", Obj(teker_betigi_)}); }

bool AkisKutusu::tekerlek_bizde() const {
  try {
    return core::kirp(y_->cagir({"bind", "all", "<MouseWheel>"}).metin()) == teker_betigi_;
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;
  }
}

void AkisKutusu::birak() {
  // Yalnızca bağ hâlâ bu kutununsa: yenilemeden sonra gelen kutunun bağını eski kutu kaldırmasın.
  if (tekerlek_bizde()) y_->cagir({"bind", "all", "<MouseWheel>", ""});
}

bool AkisKutusu::icinde(int x, int y) const {
  bool icinde = false;
  // Sorulamayan nokta: dışarıda sayılır.
  tk::sessiz_gec([&] {
    std::string w = y_->cagir({"winfo", "containing", x, y}).metin();
    while (!w.empty() && !icinde) {
      icinde = w == kutu_.yol();
      if (!icinde) w = y_->cagir({"winfo", "parent", w}).metin();
    }
  });
  return icinde;
}

// Etiketler ölçerin adlı yazı tiplerini kullanır: her etikete yazı tanımı vermek Tk'yi her seferinde
// fontconfig'e sordururdu (yüzlerce satırlık bir günde saniyeler).
std::vector<ui::YaziTanimi> AkisKutusu::yazi_tipleri() {
  return {ui::yt("Segoe UI", 9), ui::yt("Segoe UI", 11), ui::yt("Segoe UI", 11, {"bold"}), ui::yt("Segoe UI", 10),
          ui::yt("Segoe UI", 8, {"bold"})};
}

tk::Obj AkisKutusu::yazi_adi(const ui::YaziTanimi& yazi) {
  try {
    return Obj(a_.olcer->font(yazi).ad());
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return yazi.tcl(*y_);
  }
}

int AkisKutusu::satir_boyu(const ui::YaziTanimi& yz) {
  auto it = boylar_.find(yz);
  if (it != boylar_.end()) return it->second;
  int h = 15;
  // Ölçülemeyen yazı tipi: kaba bir satır boyu.
  tk::sessiz_gec([&] {
    h = a_.olcer->font(yz).satir_yuksekligi();
  });
  boylar_.emplace(yz, h);
  return h;
}

int AkisKutusu::yazi(int x, int ust, const std::string& metin, const ui::YaziTanimi& yz, const std::string& renk,
                     const tk::Obj& etiketler) {
  cv_.komut("create", {"text", x + fazla_ / 2, ust + fazla_dikey_ / 2, "-text", Obj(metin), "-font", yazi_adi(yz),
                       "-fill", Obj(renk), "-anchor", "nw", "-tags", etiketler});
  return a_.olcer->olc(metin, yz) + fazla_;
}

void AkisKutusu::gun_ciz(std::chrono::year_month_day gun, const AkisListesi& ogeler) {
  cizilen_gunler_.push_back(gun_kur(gun, ogeler, alt_ + (cizilen_gunler_.empty() ? 0 : 8)));
}

AkisKutusu::CizilenGun AkisKutusu::gun_kur(std::chrono::year_month_day gun, const AkisListesi& ogeler,
                                           int ust) {
  const ui::YaziTanimi& fb = fb_;
  CizilenGun c;
  c.gun = gun;
  c.etiket = "gun" + std::to_string(++gun_no_);
  c.baslik = "baslik" + std::to_string(gun_no_);
  c.ust = ust;
  const int h = satir_boyu(fb) + fazla_dikey_;
  const Obj et = Obj::liste({Obj(c.etiket), Obj(c.baslik)});
  const int g = yazi(0, c.ust, gun_basligi(gun, a_.bugun), fb, gri2_, et);
  // Başlıktan sağ kenara ince çizgi, başlığın ortasında.
  const int cy = c.ust + (h - 1) / 2;
  cv_.komut("create", {"rectangle", g + 8, cy, std::max(g + 8, genislik_ - 4), cy + 1, "-fill", Obj(Renk::P_KENAR),
                       "-outline", "", "-tags", Obj::liste({Obj("kural"), Obj(c.etiket), Obj(c.baslik)})});
  alt_ = c.ust + h + 3;
  c.satirlar_ust = alt_;
  for (const auto& o : ogeler) c.satirlar.push_back(satir_yeri(o));
  return c;
}

std::string AkisKutusu::satir_etiketi(std::size_t gun, std::size_t satir) const {
  if (gun >= cizilen_gunler_.size() || satir >= cizilen_gunler_[gun].satirlar.size()) return {};
  return cizilen_gunler_[gun].satirlar[satir].etiket;
}

void AkisKutusu::kaydir(const std::string& etiket, int dy) {
  if (dy != 0 && !etiket.empty()) cv_.komut("move", {Obj(etiket), 0, dy});
}

void AkisKutusu::satiri_sil(CizilenSatir& r) {
  if (r.etiket.empty()) return;
  cv_.komut("delete", {Obj(r.etiket)});
  bos_etiketler_.push_back(std::move(r.etiket));
  r.etiket.clear();
}

void AkisKutusu::gorunur_ciz() {
  // Yalnızca görünen alanın ve iki yanında bir ekranın (en az 500 piksel) satırları tuvalde çizili;
  // ötekilerin öğeleri silinir, görünüm yaklaşınca yeniden çizilir. Günlerin başlıkları hep çizili.
  int gor_ust = 0, h = 0;
  try {
    gor_ust = static_cast<int>(cv_.komut("canvasy", {0}).ondalik());
    h = cv_.winfo_height();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;  // tuval gitti
  }
  const int pay = std::max(h, 500);
  const int ust = gor_ust - pay, alt = gor_ust + h + pay;
  struct Aday {
    int uzaklik;
    std::size_t gun, satir;
  };
  std::vector<Aday> adaylar;
  for (std::size_t gi = 0; gi < cizilen_gunler_.size(); ++gi) {
    auto& g = cizilen_gunler_[gi];
    for (std::size_t ri = 0; ri < g.satirlar.size(); ++ri) {
      auto& r = g.satirlar[ri];
      const bool yakin = r.alt >= ust && r.ust <= alt;
      if (yakin && r.etiket.empty())
        adaylar.push_back({std::max({0, gor_ust - r.alt, r.ust - (gor_ust + h)}), gi, ri});
      else if (!yakin && !r.etiket.empty())
        satiri_sil(r);
    }
  }
  // Bekleyen dilim görünümü kendisi yeniden okur: bu olayda bir dilim daha çizilmez.
  if (adaylar.empty() || dilim_bekliyor_) return;
  // Binlerce yeni satırlık bir tazeleme ya da ilk boyut görünen alanın satırlarını tek olayda
  // çizseydi olay döngüsü onlarca milisaniye beklerdi: önce görünen alandakiler, süre dolunca kalanı
  // boşta (boşta kurulan iş sonraki boşta çalışır: arada olaylar ve çizim işlenir).
  std::stable_sort(adaylar.begin(), adaylar.end(), [](const Aday& a, const Aday& b) { return a.uzaklik < b.uzaklik; });
  const auto bas = std::chrono::steady_clock::now();
  std::size_t i = 0;
  do {
    auto& g = cizilen_gunler_[adaylar[i].gun];
    satir_ogeleri(g.satirlar[adaylar[i].satir], g.etiket);
    ++i;
  } while (i < adaylar.size() && std::chrono::steady_clock::now() - bas < dilim_suresi_);
  if (i == adaylar.size()) return;
  dilim_bekliyor_ = true;
  std::weak_ptr<AkisKutusu> zayif = weak_from_this();
  cv_.after_idle([zayif] {
    if (auto k = zayif.lock()) k->dilim_ciz();
  });
}

void AkisKutusu::dilim_ciz() {
  dilim_bekliyor_ = false;
  gorunur_ciz();
}

namespace {

// Eski ve yeni satırların en uzun ortak alt dizisi: eski satırın yeni sırası, yoksa -1. Baştan ve
// sondan aynı kalanlar önce ayrılır; ortası çok büyükse yalnızca onlar eşlenir.
// Aynı olay: çoğu kez önbellekten gelen aynı paylaşılan nesne, değilse alanları.
bool ayni(const AkisOlayi* a, const AkisOlayiP& b) { return a == b.get() || *a == *b; }

std::vector<int> esle(const std::vector<const AkisOlayi*>& a, const AkisListesi& b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<int> r(n, -1);
  std::size_t on = 0, son = 0;
  while (on < n && on < m && ayni(a[on], b[on])) r[on] = static_cast<int>(on), ++on;
  while (son < n - on && son < m - on && ayni(a[n - 1 - son], b[m - 1 - son])) {
    r[n - 1 - son] = static_cast<int>(m - 1 - son);
    ++son;
  }
  const std::size_t an = n - on - son, bm = m - on - son;
  if (an == 0 || bm == 0 || an * bm > 4'000'000) return r;
  std::vector<std::vector<int>> L(an + 1, std::vector<int>(bm + 1, 0));
  for (std::size_t i = an; i-- > 0;)
    for (std::size_t j = bm; j-- > 0;)
      L[i][j] = ayni(a[on + i], b[on + j]) ? L[i + 1][j + 1] + 1 : std::max(L[i + 1][j], L[i][j + 1]);
  for (std::size_t i = 0, j = 0; i < an && j < bm;) {
    if (ayni(a[on + i], b[on + j])) {
      r[on + i] = static_cast<int>(on + j);
      ++i, ++j;
    } else if (L[i + 1][j] >= L[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return r;
}

}  // namespace

bool AkisKutusu::guncelle(const AkisListesi& olaylar) {
  std::vector<AkisGunu> yeni = gunlere_bol(olaylar);
  if (gen_ == 0) {
    // Henüz hiçbir şey çizilmedi: ilk boyut yeni günleri çizer.
    gunler_ = std::move(yeni);
    return true;
  }
  if (cizilen_gunler_.empty() || yeni.empty()) return false;
  const int gor_ust = static_cast<int>(cv_.komut("canvasy", {0}).ondalik());
  // Yeni günlerden en eski çizilmiş güne dek olanlar çizili kalır; daha eskileri tekerlek getirir.
  const auto en_eski = cizilen_gunler_.back().gun;
  std::map<std::chrono::year_month_day, CizilenGun> eski;
  for (auto& c : cizilen_gunler_) eski.emplace(c.gun, std::move(c));
  cizilen_gunler_.clear();
  // Yeni günlerin başlığı önce görünen alanın çok üstünde çizilir, yeri belli olunca taşınır.
  int sahne = -(1 << 24);
  std::vector<CizilenGun> sonuc;
  int y = 0;
  std::size_t n = 0;
  for (; n < yeni.size() && yeni[n].first >= en_eski; ++n) {
    const auto& [gun, ogeler] = yeni[n];
    y += sonuc.empty() ? 0 : 8;
    auto it = eski.find(gun);
    if (it == eski.end()) {
      CizilenGun c = gun_kur(gun, ogeler, sahne);
      sahne = c.alt() + 1000;
      const int dy = y - c.ust;
      kaydir(c.etiket, dy);
      c.ust += dy;
      c.satirlar_ust += dy;
      for (auto& r : c.satirlar) r.ust += dy, r.alt += dy;
      y = c.alt();
      sonuc.push_back(std::move(c));
      continue;
    }
    CizilenGun c = std::move(it->second);
    eski.erase(it);
    std::vector<const AkisOlayi*> eski_olaylar;
    for (const auto& r : c.satirlar) eski_olaylar.push_back(r.olay.get());
    const std::vector<int> eslesen = esle(eski_olaylar, ogeler);
    std::vector<std::optional<std::size_t>> kaynak(ogeler.size());
    for (std::size_t i = 0; i < eslesen.size(); ++i)
      if (eslesen[i] >= 0)
        kaynak[static_cast<std::size_t>(eslesen[i])] = i;
      else
        satiri_sil(c.satirlar[i]);
    // Yeni yerleşim: kalan satırın kayması, gelen satır bloklarının sahneden kayması.
    const int baslik_dy = y - c.ust;
    int imlec = c.satirlar_ust + baslik_dy;
    std::vector<CizilenSatir> satirlar;
    std::vector<int> kayma;  // satirlar'daki kalan satırın kayması; gelen satırda 0
    std::map<int, int> cogunluk;
    for (std::size_t j = 0; j < ogeler.size();) {
      if (kaynak[j]) {
        CizilenSatir r = std::move(c.satirlar[*kaynak[j]]);
        const int dy = imlec - r.ust;
        r.ust += dy;
        r.alt += dy;
        imlec = r.alt;
        ++cogunluk[dy];
        kayma.push_back(dy);
        satirlar.push_back(std::move(r));
        ++j;
        continue;
      }
      // Gelen satırın yalnızca yeri: öğelerini görünen alanın yakınındaysa sonda gorunur_ciz çizer.
      alt_ = imlec;
      CizilenSatir r = satir_yeri(ogeler[j]);
      imlec = r.alt;
      kayma.push_back(0);
      satirlar.push_back(std::move(r));
      ++j;
    }
    // Gün etiketi en çok satırın kaymasıyla taşınır; başlık ve öteki satırlar farkla düzeltilir.
    int D = baslik_dy;
    int en_cok = 0;
    for (const auto& [dy, say] : cogunluk)
      if (say > en_cok) D = dy, en_cok = say;
    kaydir(c.etiket, D);
    kaydir(c.baslik, baslik_dy - D);
    // Gelen satırların öğesi yok: yalnızca kalanlar düzeltilir.
    for (std::size_t j = 0; j < ogeler.size(); ++j)
      if (kaynak[j] && kayma[j] != D) kaydir(satirlar[j].etiket, kayma[j] - D);
    c.ust += baslik_dy;
    c.satirlar_ust += baslik_dy;
    c.satirlar = std::move(satirlar);
    y = c.alt();
    sonuc.push_back(std::move(c));
  }
  // Artık gösterilmeyen günler gider.
  for (auto& [gun, c] : eski) {
    cv_.komut("delete", {Obj(c.etiket)});
    for (auto& r : c.satirlar) satiri_sil(r);
  }
  cizilen_gunler_ = std::move(sonuc);
  gunler_ = std::move(yeni);
  cizilen_ = static_cast<int>(n);
  alt_ = y;
  cv_.ayarla("-scrollregion", Obj::liste({Obj(0), Obj(0), Obj(cv_.winfo_width()), Obj(alt_)}));
  if (alt_ > 0) cv_.komut("yview", {"moveto", static_cast<double>(gor_ust) / alt_});
  doldur();
  gorunur_ciz();
  return true;
}

AkisKutusu::CizilenSatir AkisKutusu::satir_yeri(const AkisOlayiP& o) {
  CizilenSatir r;
  r.olay = o;
  r.ust = alt_;
  r.alt = satir_duzeni(*o, r.ust, nullptr);
  alt_ = r.alt;
  return r;
}

void AkisKutusu::satir_ogeleri(CizilenSatir& r, const std::string& gun, const std::string& ek) {
  // Tk etiket adlarını hiç bırakmaz: silinen satırın adı sonra çizilen satıra verilir.
  if (!bos_etiketler_.empty()) {
    r.etiket = std::move(bos_etiketler_.back());
    bos_etiketler_.pop_back();
  } else {
    r.etiket = "satir" + std::to_string(++satir_no_);
  }
  std::vector<Obj> etiketler{Obj(r.etiket)};
  if (!gun.empty()) etiketler.emplace_back(gun);
  if (!ek.empty()) etiketler.emplace_back(ek);
  const Obj st = Obj::liste(etiketler);
  satir_duzeni(*r.olay, r.ust, &st);
}

int AkisKutusu::satir_duzeni(const AkisOlayi& o, int ust, const tk::Obj* ciz) {
  ui::OzetOlcer& olc = *a_.olcer;
  auto tur = [&](const std::string& t) -> TurBicimi {
    if (t == "ad") return {&f9b_, Renk::P_BEYAZ, true};
    if (t == "metin") return {&f9_, Renk::P_BEYAZ, true};
    if (t == "soluk") return {&f9_, gri2_, true};
    if (t == "ek") return {&f9b_, Renk::P_MINT, false};
    if (t == "ek_buz") return {&f9b_, ui::T::AKIS_SOGUK, false};
    if (t == "ek_sip") return {&f9b_, Renk::P_R_SIPARIS, false};
    return {&f9_, ui::T::YAZI2, false};  // "fiil"
  };
  // Satır eskiden soldan sağa dizilen etiketlerdi: saat (5 karakter), ikon, gövde; kişi sağda.
  // Satırın bütün öğeleri aynı etiketi taşır: satır tuvalde tek parça olarak bulunur. ciz yoksa
  // yalnızca satırın altı hesaplanır (yazılar sığdırılmaz, öğe kurulmaz).
  const Obj st = ciz ? *ciz : Obj("");
  const int y0 = ust + 1;
  const int h8 = satir_boyu(f8_) + fazla_dikey_;
  int en_alt = y0 + 2 + h8;
  if (ciz) yazi(0, y0 + 2, core::zaman_yaz(o.dt, "%H:%M"), f8_, gri2_, st);
  int x = 5 * olc.olc("0", f8_) + fazla_;
  int ik_g = 0;
  const tk::Foto img = a_.ikon ? a_.ikon(o.ikon) : tk::Foto();
  if (!img.bos()) {
    if (ciz) {
      cv_.komut("create", {"image", x + 4 + 1, y0 + 1 + 1, "-image", Obj(img.ad()), "-anchor", "nw", "-tags", st});
      ikonlar_.emplace(img.ad(), img);
    }
    en_alt = std::max(en_alt, y0 + 1 + img.yukseklik() + 2);
    x += 4 + img.genislik() + 2 + 7;
    ik_g = img.genislik() + 11;
  }
  // Satırın yazıları: ad 34 harfinde kesilir. Satır dar kalırsa önce fiil ve yer yazısı kısalır,
  // sonra personelin adı düşer; hastanın adı ancak bunlar da yetmezse kısalır (satır kimin olduğunu
  // hep söyler).
  const int kim_tam = o.kim.empty() || !ciz ? 0 : olc.olc(o.kim, f8_) + 10 + fazla_;
  int kim_g = kim_tam;
  std::vector<std::string> metinler;
  std::vector<int> gen;
  // Boy hesaplanırken (ciz yok) yazılar ölçülmez.
  for (const auto& [metin, t] : o.parca) {
    metinler.push_back(t == "ad" ? core::kisalt(metin, 34) : metin);
    gen.push_back(ciz ? olc.olc(metinler.back(), *tur(t).yazi) + 4 + fazla_ : 0);
  }
  auto pay = [&] { return gen_ - olc.olc("00:00", f8_) - fazla_ - 4 - ik_g - kim_g; };
  auto toplam = [&] {
    int t = 0;
    for (const int g : gen) t += g;
    return t;
  };
  auto kisalt = [&](std::size_t i, int fazla) {
    const TurBicimi b = tur(o.parca[i].second);
    const int hedef = std::max(30, gen[i] - 4 - fazla_ - fazla);
    if (hedef >= gen[i] - 4 - fazla_) return;
    metinler[i] = olc.sigdir(metinler[i], *b.yazi, hedef);
    gen[i] = olc.olc(metinler[i], *b.yazi) + 4 + fazla_;
  };
  if (ciz && gen_ > 0) {
    for (std::size_t i = o.parca.size(); i-- > 0 && toplam() > pay();)
      if (o.parca[i].second != "ad") kisalt(i, toplam() - pay());
    if (toplam() > pay()) kim_g = 0;
    for (std::size_t i = o.parca.size(); i-- > 0 && toplam() > pay();)
      if (o.parca[i].second == "ad") kisalt(i, toplam() - pay());
  }
  if (kim_g > 0 && ciz) {
    const int g = olc.olc(o.kim, f8_) + fazla_;
    std::vector<Obj> sag = st.ogeler();
    sag.emplace_back("sag");
    yazi(genislik_ - 4 - g, y0 + 2, o.kim, f8_, gri2_, Obj::liste(sag));
  }
  const int bas_payi = gen_ - olc.olc("00:00", f8_) - fazla_ - 4 - ik_g - kim_tam;
  int ux = x, ust_h = 0;
  for (std::size_t i = 0; i < o.parca.size(); ++i) {
    const TurBicimi b = tur(o.parca[i].second);
    ust_h = std::max(ust_h, satir_boyu(*b.yazi) + fazla_dikey_);
    if (!ciz) continue;
    ux += yazi(ux, y0, metinler[i], *b.yazi, b.renk, st) + 4;
  }
  int by = y0 + ust_h;
  const std::size_t gor = gorunen_kalem(o.kalem.size());
  const std::string kalem_rengi = ui::T::AKIS_KALEM;
  const int hk = satir_boyu(fk_) + fazla_dikey_;
  for (std::size_t i = 0; i < gor && !ciz; ++i) by += hk;
  for (std::size_t i = 0; i < gor && ciz; ++i) {
    std::string ad = o.kalem[i].first, miktar = o.kalem[i].second;
    if (core::rakam_mi(miktar)) miktar += " adet";
    const int m_g = miktar.empty() ? 0 : olc.olc(miktar, fk_) + 10 + fazla_;
    if (gen_ > 0) ad = olc.sigdir(ad, fk_, std::max(40, bas_payi - m_g - 14));
    const int g = yazi(x, by, "•  " + ad, fk_, kalem_rengi, st);
    if (!miktar.empty()) yazi(x + g + 8, by, miktar, fk_, kalem_rengi, st);
    by += hk;
  }
  if (gor < o.kalem.size()) {
    if (ciz) yazi(x, by, "   +" + std::to_string(o.kalem.size() - gor) + " kalem daha", f8_, gri2_, st);
    by += h8;
  }
  if (!o.alt.empty()) {
    if (ciz) yazi(x, by, o.alt, f8_, gri2_, st);
    by += h8;
  }
  return std::max(en_alt, by) + (o.kalem.empty() ? 1 : 5);
}

}  // namespace morvadelin::home
