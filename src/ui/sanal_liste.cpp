#include "ui/sanal_liste.h"

#include <algorithm>
#include <cmath>

#include "tk/yorumlayici.h"

namespace morvadelin::ui {

using tk::Obj;

std::shared_ptr<SanalListe> SanalListe::olustur(const tk::Widget& ust, const std::string& zemin, int tahmini_boy,
                                                Doldur doldur) {
  auto& y = ust.y();
  std::shared_ptr<SanalListe> l(new SanalListe());
  l->zemin_ = zemin;
  l->tahmin_ = std::max(1, tahmini_boy);
  l->doldur_ = std::move(doldur);
  l->dis_ = tk::Widget::olustur(y, "frame", ust, {{"-bg", Obj(zemin)}});
  l->tuval_ = tk::Widget::olustur(y, "canvas", l->dis_,
                                  {{"-bg", Obj(zemin)}, {"-highlightthickness", 0}, {"-bd", 0}});
  l->cubuk_ = tk::Widget::olustur(y, "ttk::scrollbar", l->dis_, {{"-orient", "vertical"}});
  l->cubuk_.pack({{"-side", "right"}, {"-fill", "y"}});
  l->tuval_.pack({{"-side", "left"}, {"-fill", "both"}, {"-expand", 1}});
  const std::weak_ptr<SanalListe> z = l;
  const tk::Widget cubuk = l->cubuk_;
  // Görünüm başka yoldan da değişebilir (kabuğun tekerlek yönlendiricisi): satırlar boşta dolar.
  l->tuval_.ayarla("-yscrollcommand", Obj(l->tuval_.komut_olustur([z, cubuk](const std::vector<Obj>& a) -> Obj {
    if (a.size() >= 2 && cubuk.var_mi()) cubuk.komut("set", {a[0], a[1]});
    if (auto l = z.lock(); l && !l->diziliyor_) l->dizi_sonra();
    return Obj();
  })));
  l->cubuk_.ayarla("-command", Obj(l->cubuk_.komut_olustur([z](const std::vector<Obj>& a) -> Obj {
    if (auto l = z.lock()) l->kaydir(a);
    return Obj();
  })));
  l->tuval_.bagla("<Configure>", tk::OlayGeri([z](const tk::Olay& o) {
                    auto l = z.lock();
                    if (!l) return tk::Sonuc::Devam;
                    l->genislik_ = std::max(1, o.width);
                    for (const auto& [_, s] : l->gorunen_)
                      l->tuval_.komut("itemconfigure", {Obj(s.oge), Obj("-width"), Obj(l->genislik_)});
                    l->ofs_kirli_ = true;
                    l->capa_al();
                    l->dizi();
                    return tk::Sonuc::Devam;
                  }));
  l->tekerlek_bagla(l->tuval_);
  y.tut(l->dis_.yol(), "sanal_liste", l);
  return l;
}

void SanalListe::say(std::size_t n) {
  for (auto& [_, s] : gorunen_) {
    tuval_.komut("delete", {Obj(s.oge)});
    bos_.push_back(s);
  }
  gorunen_.clear();
  boy_.assign(n, tahmin_);
  olculdu_.assign(n, false);
  ofs_kirli_ = true;
  capa_.reset();
  sona_yapis_ = false;
  ofs_hesapla();
  tuval_.komut("yview", {Obj("moveto"), Obj(0)});
  dizi();
}

void SanalListe::yenile(std::size_t sira) {
  auto it = gorunen_.find(sira);
  if (it == gorunen_.end()) {
    if (sira < olculdu_.size()) olculdu_[sira] = false;
    return;
  }
  doldur_(it->second.cerceve, sira);
  olculdu_[sira] = false;
  capa_al();
  dizi();
}

// Eşlenmeden önce tuvalin boyu 1'dir: ilk dolum istediği boy kadar satır kurar.
long long SanalListe::gorunen_boy() const {
  const int h = tuval_.winfo_height();
  return std::max(1, tuval_.winfo_ismapped() ? h : std::max(h, tuval_.winfo_reqheight()));
}

long long SanalListe::ust() const { return std::llround(tuval_.komut("canvasy", {Obj(0)}).ondalik()); }

void SanalListe::ofs_hesapla() {
  if (!ofs_kirli_) return;
  ofs_.assign(boy_.size() + 1, 0);
  for (std::size_t i = 0; i < boy_.size(); ++i) ofs_[i + 1] = ofs_[i] + boy_[i];
  ofs_kirli_ = false;
  tuval_.ayarla("-scrollregion", Obj::liste({Obj(0), Obj(0), Obj(genislik_), Obj(ofs_.back())}));
}

std::size_t SanalListe::sira_bul(long long y) const {
  if (boy_.empty()) return 0;
  const auto it = std::upper_bound(ofs_.begin(), ofs_.end(), y);
  const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, (it - ofs_.begin()) - 1));
  return std::min(i, boy_.size() - 1);
}

void SanalListe::capa_al() {
  ofs_hesapla();
  if (boy_.empty()) return;
  const long long u = ust();
  const long long H = gorunen_boy();
  if (sona_yapis_ && u + H < ofs_.back()) sona_yapis_ = false;
  capa_ = sira_bul(u);
  capa_kayma_ = ofs_[*capa_] - u;
}

void SanalListe::kaydir(const std::vector<Obj>& yview) {
  if (yview.empty() || !tuval_.var_mi()) return;
  ofs_hesapla();
  const long long once = ust();
  const std::optional<std::size_t> eski = boy_.empty() ? std::nullopt : std::optional(sira_bul(once));
  std::vector<Obj> v{Obj(tuval_.yol()), Obj("yview")};
  v.insert(v.end(), yview.begin(), yview.end());
  tuval_.y().cagir(v);
  const long long simdi = ust();
  const long long H = gorunen_boy();
  sona_yapis_ = !boy_.empty() && ofs_.back() > H && simdi + H >= ofs_.back();
  if (boy_.empty()) {
    capa_.reset();
  } else if (simdi < once && eski && yview[0].metin() != "moveto") {
    // Yukarı kayınca az önce üstte duran satır yerinde kalır: üstüne gelen ölçülmemiş satırlar onu itmez.
    capa_ = eski;
    capa_kayma_ = ofs_[*eski] - simdi;
  } else {
    capa_ = sira_bul(simdi);
    capa_kayma_ = ofs_[*capa_] - simdi;
  }
  dizi();
}

void SanalListe::dizi_sonra() {
  if (bekliyor_) return;
  bekliyor_ = true;
  const std::weak_ptr<SanalListe> z = weak_from_this();
  tuval_.after_idle([z] {
    if (auto l = z.lock()) {
      l->bekliyor_ = false;
      l->capa_al();
      l->dizi();
    }
  });
}

void SanalListe::dizi() {
  if (diziliyor_) {
    tekrar_ = true;
    return;
  }
  if (!tuval_.var_mi()) return;
  diziliyor_ = true;
  // Liste bu arada yok edildi: dizecek bir şey kalmadı.
  tk::sessiz_gec([&] {
    // Ölçülen boylar yeni satırları görünür kılabilir: değişmeyene dek birkaç tur.
    for (int tur = 0; tur < 8; ++tur) {
      tekrar_ = false;
      ofs_hesapla();
      const std::size_t n = boy_.size();
      const long long H = gorunen_boy();
      const long long u = ust();
      const std::size_t bas = sira_bul(u);
      std::size_t son = bas;
      while (son < n && ofs_[son] < u + H) ++son;
      for (auto it = gorunen_.begin(); it != gorunen_.end();) {
        if (it->first >= bas && it->first < son) {
          ++it;
          continue;
        }
        tuval_.komut("delete", {Obj(it->second.oge)});
        bos_.push_back(it->second);
        it = gorunen_.erase(it);
      }
      bool olcmeli = false;
      for (std::size_t j = bas; j < son; ++j) {
        if (!gorunen_.count(j)) {
          Satir s;
          if (!bos_.empty()) {
            s = bos_.back();
            bos_.pop_back();
          } else {
            s.cerceve = tk::Widget::olustur(tuval_.y(), "frame", tuval_, {{"-bg", Obj(zemin_)}});
            tekerlek_bagla(s.cerceve);
          }
          doldur_(s.cerceve, j);
          s.oge = tuval_
                      .komut("create", {Obj("window"), Obj(0), Obj(ofs_[j]), Obj("-window"), Obj(s.cerceve.yol()),
                                        Obj("-anchor"), Obj("nw"), Obj("-width"), Obj(genislik_)})
                      .tamsayi();
          gorunen_[j] = s;
          olculdu_[j] = false;
        }
        olcmeli = olcmeli || !olculdu_[j];
      }
      if (olcmeli) tuval_.update_idletasks();
      if (!tuval_.var_mi()) break;
      bool degisti = false;
      for (std::size_t j = bas; j < son; ++j) {
        auto it = gorunen_.find(j);
        if (it == gorunen_.end()) continue;
        const int h = std::max(1, it->second.cerceve.winfo_reqheight());
        olculdu_[j] = true;
        if (h != boy_[j]) {
          boy_[j] = h;
          degisti = true;
        }
      }
      if (degisti) {
        ofs_kirli_ = true;
        ofs_hesapla();
      }
      const long long en_cok = std::max<long long>(0, ofs_.back() - H);
      long long hedef = u;
      if (sona_yapis_)
        hedef = en_cok;
      else if (capa_ && *capa_ < n)
        hedef = ofs_[*capa_] - capa_kayma_;
      hedef = std::clamp<long long>(hedef, 0, en_cok);
      if (hedef != u && ofs_.back() > 0)
        tuval_.komut("yview", {Obj("moveto"), Obj(static_cast<double>(hedef) / static_cast<double>(ofs_.back()))});
      for (const auto& [j, s] : gorunen_) tuval_.komut("coords", {Obj(s.oge), Obj(0), Obj(ofs_[j])});
      if (!degisti && !tekrar_ && ust() == u) break;
    }
  });
  diziliyor_ = false;
}

void SanalListe::tekerlek_bagla(const tk::Widget& w) {
  const std::weak_ptr<SanalListe> z = weak_from_this();
  // Tekerlek burada biter: arkadaki sayfanın "all" bağı (raf panosu) ikinci kez kaymasın.
  w.bagla("<MouseWheel>", tk::OlayGeri([z](const tk::Olay& o) {
            if (auto l = z.lock()) l->kaydir({Obj("scroll"), Obj(o.delta > 0 ? -1 : 1), Obj("units")});
            return tk::Sonuc::Kes;
          }));
}

void SanalListe::tuslari_bagla(const tk::Widget& w) {
  const std::weak_ptr<SanalListe> z = weak_from_this();
  const std::vector<std::pair<std::string, std::vector<Obj>>> tuslar = {
      {"<Key-Up>", {Obj("scroll"), Obj(-1), Obj("units")}},   {"<Key-Down>", {Obj("scroll"), Obj(1), Obj("units")}},
      {"<Key-Prior>", {Obj("scroll"), Obj(-1), Obj("pages")}}, {"<Key-Next>", {Obj("scroll"), Obj(1), Obj("pages")}},
      {"<Key-Home>", {Obj("moveto"), Obj(0)}},                {"<Key-End>", {Obj("moveto"), Obj(1)}}};
  for (const auto& [dizi, yview] : tuslar)
    w.bagla(dizi, tk::OlayGeri([z, yview](const tk::Olay&) {
              if (auto l = z.lock()) l->kaydir(yview);
              return tk::Sonuc::Devam;
            }));
}

void SanalListe::ogeyi_goster(const std::string& oge) {
  if (!tuval_.var_mi()) return;
  for (const auto& [sira, s] : gorunen_) {
    const std::string c = s.cerceve.yol();
    if (oge != c && oge.rfind(c + ".", 0) != 0) continue;
    ofs_hesapla();
    if (sira + 1 >= ofs_.size() || ofs_.back() <= 0) return;
    const long long ust_y = ust(), H = gorunen_boy();
    long long hedef = ust_y;
    if (ofs_[sira] < ust_y) hedef = ofs_[sira];
    else if (ofs_[sira + 1] > ust_y + H) hedef = std::min(ofs_[sira], ofs_[sira + 1] - H);
    if (hedef != ust_y) kaydir({Obj("moveto"), Obj(static_cast<double>(hedef) / static_cast<double>(ofs_.back()))});
    return;
  }
}

std::optional<tk::Widget> SanalListe::satir(std::size_t sira) const {
  auto it = gorunen_.find(sira);
  if (it == gorunen_.end()) return std::nullopt;
  return it->second.cerceve;
}

}  // namespace morvadelin::ui
