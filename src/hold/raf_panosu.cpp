#include "hold/raf_panosu.h"

#include <algorithm>
#include <functional>
#include <cstdlib>

#include "core/metin.h"

namespace morvadelin::hold {

namespace {

struct Girdi {
  std::string etiket, tur;
  const AskiSatiri* kayit;
};

class Imlec {
 public:
  Imlec(Pano& p, int sutun) : p_(p), sutun_(std::max(1, sutun)) {}

  void baslik(const std::string& metin, int adet, const std::string& ipucu, bool dugme) {
    satir_basi();
    PanoOgesi o;
    o.tur = PanoOgesi::Tur::Baslik;
    o.satir = r_;
    o.genislik = sutun_;
    o.metin = metin;
    o.adet = adet;
    o.ipucu = ipucu;
    o.dugme = dugme;
    p_.ogeler.push_back(std::move(o));
    ++r_;
  }
  void ayrac() {
    satir_basi();
    PanoOgesi o;
    o.tur = PanoOgesi::Tur::Ayrac;
    o.satir = r_;
    o.genislik = sutun_;
    o.ayrac_no = ++ayrac_no_;
    p_.ogeler.push_back(std::move(o));
    ++r_;
  }
  void bas(const Girdi& g) {
    PanoOgesi o;
    o.tur = PanoOgesi::Tur::Kart;
    o.satir = r_;
    o.sutun = c_;
    o.etiket = g.etiket;
    o.yer_turu = g.tur;
    o.kayit = g.kayit;
    if (g.kayit && !p_.konum.count(g.kayit->iid())) {
      p_.sira.push_back(g.kayit->iid());
      p_.konum[g.kayit->iid()] = {r_, c_};
    }
    p_.ogeler.push_back(std::move(o));
    if (++c_ >= sutun_) {
      c_ = 0;
      ++r_;
    }
  }
  void mesaj(const std::string& metin) {
    PanoOgesi o;
    o.tur = PanoOgesi::Tur::Mesaj;
    o.satir = r_;
    o.metin = metin;
    p_.ogeler.push_back(std::move(o));
  }

 private:
  void satir_basi() {
    if (c_ != 0) {
      c_ = 0;
      ++r_;
    }
  }
  Pano& p_;
  int sutun_;
  int r_ = 0, c_ = 0, ayrac_no_ = 0;
};

int dolu_sayisi(const std::vector<Girdi>& g) {
  return static_cast<int>(std::count_if(g.begin(), g.end(), [](const Girdi& x) { return x.kayit != nullptr; }));
}

}  // namespace

Pano pano_kur(const std::vector<AskiSatiri>& satirlar, const std::vector<Yer>& yerler, const std::string& q,
              const Suzgec& f, int sutun) {
  Pano p;
  Imlec im(p, sutun);
  if (yerler.empty()) {
    im.mesaj("Tanımlı askı yeri yok (Ayarlar → Askı Yerleri)");
    return p;
  }
  std::map<std::string, std::vector<const AskiSatiri*>> yer_kayit;
  for (const auto& s : satirlar) {
    if (!s.askida()) continue;
    if (!s.yer().empty()) yer_kayit[std::string(s.yer())].push_back(&s);
    // Soğuk parçası aynı yerde duran poşet o yerde tek kart.
    if (!s.yer_soguk().empty() && s.yer_soguk() != s.yer()) yer_kayit[std::string(s.yer_soguk())].push_back(&s);
  }
  const bool gizle = bos_gizle(q, f);
  std::vector<Girdi> ozel, dis;
  for (const auto& y : yerler) {
    auto& hedef = y.tur == "ozel" ? ozel : dis;
    const std::size_t once = hedef.size();
    if (auto it = yer_kayit.find(y.etiket); it != yer_kayit.end())
      for (const AskiSatiri* s : it->second)
        if (satir_uyar(*s, q, f)) hedef.push_back({y.etiket, y.tur, s});
    if (hedef.size() == once && !gizle && y.tur != "ozel") hedef.push_back({y.etiket, y.tur, nullptr});
  }
  // Öğeler baştan tam boyunda: katlanarak büyüyen dizi 285k'daki 2.000 kartta ~0,35 MB boş yer tutuyordu
  // (pano çizildikçe saklanır).
  p.ogeler.reserve(ozel.size() + dis.size() + 4);
  p.sira.reserve(ozel.size() + dis.size());
  if (f.tarih) {
    std::vector<Girdi> hepsi = ozel;
    hepsi.insert(hepsi.end(), dis.begin(), dis.end());
    auto gun = [](const Girdi& g) { return g.kayit && g.kayit->gun() ? *g.kayit->gun() : -1; };
    if (*f.tarih == "eski")
      std::stable_sort(hepsi.begin(), hepsi.end(), [&](const Girdi& a, const Girdi& b) { return gun(a) > gun(b); });
    else
      std::stable_sort(hepsi.begin(), hepsi.end(), [&](const Girdi& a, const Girdi& b) { return gun(a) < gun(b); });
    if (!hepsi.empty()) {
      im.baslik("ASKIDAKİLER", dolu_sayisi(hepsi), "tarih sırasında", false);
      for (const auto& g : hepsi) im.bas(g);
    }
  } else {
    if (!ozel.empty() || !gizle) {
      im.baslik("ÖZEL ASKI YERLERİ", dolu_sayisi(ozel), "", true);
      for (const auto& g : ozel) im.bas(g);
    }
    if (!ozel.empty() && !dis.empty()) im.ayrac();
    if (!dis.empty()) {
      im.baslik("ASKIDAKİLER", dolu_sayisi(dis), "", false);
      for (const auto& g : dis) im.bas(g);
    }
  }
  if (p.sira.empty() && (suzgec_acik(q, f) || f.dolu)) im.mesaj("Süzgece uyan askıda kayıt yok");
  return p;
}

std::uint64_t kart_imzasi(const std::string& yer_turu, const AskiSatiri* k) {
  // Her değer uzunluğuyla yazılır: iki değerin sınırı kayınca imza da değişir. Akış değil düz
  // metin: panonun her çiziminde askıdaki her poşet için kurulur. Kart metnin 64 bitlik özetini
  // tutar: metnin kendisi (kart başına ~300 bayt) 285k'lık eczanede ~1 MB tutuyordu.
  thread_local std::string o;
  o.clear();
  auto yaz = [](std::string_view s) {
    o += std::to_string(s.size());
    o += ':';
    o += s;
    o += ';';
  };
  yaz(yer_turu);
  if (k) {
    yaz(k->iid());
    std::string t;
    for (std::size_t i = 0; i < KOLONLAR.size(); ++i) yaz(k->alan(i, t));
    yaz(k->yer());
    yaz(k->yer_soguk());
    yaz(k->gun() ? std::to_string(*k->gun()) : "-");
    yaz(k->ucret() ? std::to_string(*k->ucret()) : "-");
    yaz(k->tutar());
    yaz(k->not_());
  }
  return std::hash<std::string_view>{}(o);
}

int kart_sutun_sayisi(int genislik, int onceki) {
  if (genislik <= 1) return onceki;
  return std::max(1, (genislik - 4) / (KART_EN + 10));
}

std::optional<std::string> kart_git(const std::vector<std::string>& sira,
                                    const std::map<std::string, std::pair<int, int>>& konum,
                                    const std::optional<std::string>& secili, int dr, int dc) {
  if (sira.empty()) return std::nullopt;
  if (!secili || !konum.count(*secili)) return sira.front();
  if (dc != 0) {
    const auto it = std::find(sira.begin(), sira.end(), *secili);
    const long i = static_cast<long>(it - sira.begin()) + dc;
    if (i < 0 || i >= static_cast<long>(sira.size())) return std::nullopt;
    return sira[static_cast<std::size_t>(i)];
  }
  const auto [r0, c0] = konum.at(*secili);
  std::optional<int> hedef;
  for (const auto& k : sira) {
    const int r = konum.at(k).first;
    if (dr > 0 ? r > r0 : r < r0) hedef = !hedef ? r : dr > 0 ? std::min(*hedef, r) : std::max(*hedef, r);
  }
  if (!hedef) return std::nullopt;
  std::optional<std::string> en;
  int en_uzak = 0;
  for (const auto& k : sira) {
    const auto [r, c] = konum.at(k);
    if (r != *hedef) continue;
    const int uzak = std::abs(c - c0);
    if (!en || uzak < en_uzak) {
      en = k;
      en_uzak = uzak;
    }
  }
  return en;
}

int tekerlek_adimi(int delta) { return static_cast<int>(-1.0 * (static_cast<double>(delta) / 120.0)); }

Doluluk doluluk_hesapla(const std::vector<std::pair<std::string, std::string>>& satirlar) {
  Doluluk d;
  std::vector<std::string> yerler;
  for (const auto& [a, b] : satirlar) {
    if (!a.empty()) yerler.push_back(a);
    if (!b.empty()) yerler.push_back(b);
  }
  d.imza = yerler;
  std::sort(d.imza.begin(), d.imza.end());
  d.poset = static_cast<int>(yerler.size());
  std::map<unsigned long long, int> disler;
  std::map<std::string, int> ozeller;
  for (const auto& y : yerler) {
    const bool rakam = std::all_of(y.begin(), y.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (rakam && y.size() <= 18) {
      ++disler[std::strtoull(y.c_str(), nullptr, 10)];
    } else {
      ++ozeller[y];
    }
  }
  for (const auto& [ad, n] : ozeller) d.ozeller.emplace_back(core::buyuk_harf(ad), n);
  for (const auto& [no, n] : disler) {
    if (!d.disler.empty()) d.disler += " - ";
    d.disler += std::to_string(no);
    if (n > 1) d.disler += "(" + std::to_string(n) + ")";
  }
  return d;
}

std::vector<std::pair<std::string, std::string>> doluluk_oku(data::Baglanti& con) {
  std::vector<std::pair<std::string, std::string>> r;
  for (const auto& s : con.calistir("SELECT aski_yeri, aski_yeri_soguk FROM askiler WHERE durum='askida'"))
    r.emplace_back(s[0].metin(), s[1].metin());
  return r;
}

}  // namespace morvadelin::hold
