#include "ui/sanal_izgara.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tk/yorumlayici.h"

namespace morvadelin::ui {

using tk::Obj;

std::shared_ptr<SanalIzgara> SanalIzgara::olustur(const tk::Widget& tuval, const tk::Widget& cubuk, Olcu olcu,
                                                  Doldur doldur) {
  std::shared_ptr<SanalIzgara> g(new SanalIzgara());
  g->tuval_ = tuval;
  g->cubuk_ = cubuk;
  g->olcu_ = olcu;
  g->doldur_ = std::move(doldur);
  const std::weak_ptr<SanalIzgara> z = g;
  // Görünüm başka yoldan da değişebilir (kabuğun tekerlek yönlendiricisi): kartlar boşta gelir.
  tuval.ayarla("-yscrollcommand", Obj(tuval.komut_olustur([z, cubuk](const std::vector<Obj>& a) -> Obj {
    if (a.size() >= 2 && cubuk.var_mi()) cubuk.komut("set", {a[0], a[1]});
    auto g = z.lock();
    if (g && !g->diziliyor_ && !g->bekliyor_) {
      g->bekliyor_ = true;
      g->tuval_.after_idle([z] {
        if (auto g = z.lock()) {
          g->bekliyor_ = false;
          g->diz();
        }
      });
    }
    return Obj();
  })));
  cubuk.ayarla("-command", Obj(cubuk.komut_olustur([z](const std::vector<Obj>& a) -> Obj {
    if (auto g = z.lock()) g->kaydir(a);
    return Obj();
  })));
  tuval.bagla("<Configure>", tk::OlayGeri([z](const tk::Olay& o) {
                // Boş ızgara tuvalin kaydırma bölgesine dokunmaz: tuvalde başka bir içerik olabilir.
                if (auto g = z.lock(); g && g->n_ > 0) {
                  g->genislik_ = std::max(1, o.width);
                  g->bolge();
                  g->diz();
                } else if (g) {
                  g->genislik_ = std::max(1, o.width);
                }
                return tk::Sonuc::Devam;
              }));
  tuval.y().tut(tuval.yol(), "sanal_izgara", g);
  return g;
}

int SanalIzgara::toplam_boy() const {
  if (sutun_ < 1 || n_ == 0) return 0;
  const auto satir = static_cast<int>((n_ + static_cast<std::size_t>(sutun_) - 1) / static_cast<std::size_t>(sutun_));
  return satir * satir_boyu();
}

std::pair<int, int> SanalIzgara::konum(std::size_t sira) const {
  const int r = static_cast<int>(sira / static_cast<std::size_t>(sutun_));
  const int c = static_cast<int>(sira % static_cast<std::size_t>(sutun_));
  return {olcu_.pad_x + c * (olcu_.en + 2 * olcu_.pad_x), olcu_.pad_y + r * satir_boyu()};
}

std::size_t SanalIzgara::kapasite() const {
  const long long satir = (gorunen_boy() + satir_boyu() - 1) / satir_boyu() + 1;
  return static_cast<std::size_t>(satir) * static_cast<std::size_t>(sutun_);
}

long long SanalIzgara::ust() const { return std::llround(tuval_.komut("canvasy", {Obj(0)}).ondalik()); }

// Eşlenmeden önce tuvalin boyu 1'dir: istediği boy kadar satır sayılır.
long long SanalIzgara::gorunen_boy() const {
  const int h = tuval_.winfo_height();
  return std::max(1, tuval_.winfo_ismapped() ? h : std::max(h, tuval_.winfo_reqheight()));
}

void SanalIzgara::bolge() {
  tuval_.ayarla("-scrollregion", Obj::liste({Obj(0), Obj(0), Obj(genislik_), Obj(toplam_boy())}));
}

void SanalIzgara::say(std::size_t n, int sutun) {
  n_ = n;
  sutun_ = std::max(1, sutun);
  bolge();
  diz();
}

void SanalIzgara::kaydir(const std::vector<Obj>& yview) {
  if (yview.empty() || !tuval_.var_mi()) return;
  std::vector<Obj> v{Obj(tuval_.yol()), Obj("yview")};
  v.insert(v.end(), yview.begin(), yview.end());
  tuval_.y().cagir(v);
  diz();
}

void SanalIzgara::diz() {
  if (diziliyor_) {
    tekrar_ = true;
    return;
  }
  if (!tuval_.var_mi()) return;
  diziliyor_ = true;
  // Izgara bu arada yok edildi: dizecek bir şey kalmadı.
  tk::sessiz_gec([&] {
    // Kartları isterken olaylar işlenebilir (görünüm yine değişebilir): değişmeyene dek birkaç tur.
    for (int tur = 0; tur < 4; ++tur) {
      tekrar_ = false;
      const long long rb = satir_boyu();
      const auto satirlar = static_cast<long long>((n_ + static_cast<std::size_t>(sutun_) - 1) /
                                                   static_cast<std::size_t>(sutun_));
      const long long u = std::max<long long>(0, ust());
      const long long H = gorunen_boy();
      const long long r0 = std::clamp<long long>(u / rb, 0, satirlar);
      const long long r1 = std::clamp<long long>((u + H + rb - 1) / rb, r0, satirlar);
      const std::size_t bas = static_cast<std::size_t>(r0) * static_cast<std::size_t>(sutun_);
      const std::size_t son = std::min(n_, static_cast<std::size_t>(r1) * static_cast<std::size_t>(sutun_));
      const std::vector<tk::Widget> kartlar = bas < son ? doldur_(bas, son) : std::vector<tk::Widget>{};
      if (!tuval_.var_mi()) break;
      std::map<std::size_t, tk::Widget> gorunen;
      std::map<std::string, long long> ogeler;
      for (std::size_t i = bas; i < son && i - bas < kartlar.size(); ++i) {
        const tk::Widget& w = kartlar[i - bas];
        if (!w.var_mi()) continue;
        const auto [x, y] = konum(i);
        auto it = ogeler_.find(w.yol());
        long long oge = 0;
        if (it != ogeler_.end()) {
          oge = it->second;
          tuval_.komut("coords", {Obj(oge), Obj(x), Obj(y)});
        } else {
          oge = tuval_
                    .komut("create", {Obj("window"), Obj(x), Obj(y), Obj("-window"), Obj(w.yol()), Obj("-anchor"),
                                      Obj("nw")})
                    .tamsayi();
        }
        ogeler[w.yol()] = oge;
        gorunen.emplace(i, w);
      }
      for (const auto& [yol, oge] : ogeler_)
        if (!ogeler.count(yol)) tuval_.komut("delete", {Obj(oge)});
      ogeler_ = std::move(ogeler);
      gorunen_ = std::move(gorunen);
      dilim_ = {bas, son};
      if (!tekrar_) break;
    }
  });
  diziliyor_ = false;
}

void SanalIzgara::goster(std::size_t sira) {
  if (sira >= n_ || !tuval_.var_mi()) return;
  const long long toplam = toplam_boy();
  const long long ust_k = konum(sira).second;
  const long long alt_k = ust_k + olcu_.boy;
  const long long u = ust();
  const long long H = gorunen_boy();
  long long hedef = -1;
  if (ust_k < u)
    hedef = std::max<long long>(0, ust_k - 6);
  else if (alt_k > u + H)
    hedef = std::max<long long>(0, alt_k - H + 6);
  if (hedef < 0 || toplam <= 0) return;
  kaydir({Obj("moveto"), Obj(static_cast<double>(hedef) / static_cast<double>(toplam))});
}

void SanalIzgara::yazi(const std::optional<tk::Widget>& w) {
  if (yazi_) {
    tuval_.komut("delete", {Obj(yazi_->second)});
    yazi_.reset();
  }
  if (!w) return;
  const long long oge =
      tuval_.komut("create", {Obj("window"), Obj(14), Obj(14), Obj("-window"), Obj(w->yol()), Obj("-anchor"), Obj("nw")})
          .tamsayi();
  yazi_ = std::make_pair(*w, oge);
}

}  // namespace morvadelin::ui
