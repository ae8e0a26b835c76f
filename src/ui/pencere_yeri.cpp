#include "ui/pencere_yeri.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>

#include "tk/pencere_kimligi.h"
#include "tk/sessiz.h"
#include "tk/widget.h"
#include "tk/yorumlayici_nesnesi.h"
#include "ui/ekran.h"
#include "ui/pencere.h"

namespace morvadelin::ui {

using namespace pencere_ic;

namespace {
// Kenetlenip uygulanan tanım (kurucunun verdiği boy ve konum buradan okunur).
std::string kenetlenen(tk::Yorumlayici& y, const std::string& yol, std::string_view tanim);
}  // namespace

std::string tl_geometry_kenetle(tk::Yorumlayici& y, const std::string& yol, std::optional<std::string_view> tanim) {
  if (!tanim) return tk::Widget(y, yol).wm_geometry();
  return y.cagir({"wm", "geometry", yol, kenetlenen(y, yol, *tanim)}).metin();
}

namespace {
std::string kenetlenen(tk::Yorumlayici& y, const std::string& yol, std::string_view tanim) {
  std::string kenetli(tanim);
  try {
    const int ew = static_cast<int>(tk::Widget(y, yol).winfo_screenwidth());
    const int eh = static_cast<int>(tk::Widget(y, yol).winfo_screenheight());
    const bool eslenmis = tk::Widget(y, yol).winfo_ismapped();
    // Konumu verilen pencere o konumu tutan monitöre kenetlenir: yabancı bir pencerenin yanına,
    // başka monitöre yerleştirilen pencere ana pencerenin monitörüne sıçramasın.
    auto alan_bul = [](const std::optional<Nokta>& konum) -> std::optional<Alan> {
      if (konum)
        if (auto a = noktanin_alani(*konum)) return a;
      return calisma_alani();
    };
    kenetli = geometri_kenetle(tanim, alan_bul, ew, eh, eslenmis, ana_ekran_alani());
  } catch (const std::exception&) {
    kenetli = std::string(tanim);
  }
  return kenetli;
}
}  // namespace

namespace {

// Yöneticinin ikincil pencerelerimize son verdiği çerçeve payları (sol, sağ, üst, alt); yorumlayıcı başına.
struct CerceveIzi {
  std::optional<std::array<long, 4>> son;
};

std::shared_ptr<CerceveIzi> cerceve_izi(tk::Yorumlayici& y) {
  return tk::yorumlayici_nesnesi<CerceveIzi>(y, "cerceve_izi").first;
}

}  // namespace

// Eşlenmiş istenen pencerenin çerçevesi (başlık çubuğu, kenarlar, tutamak) çalışma alanına taşıyorsa
// içeri kaydırılır, sığmayan boy kısalır: eşlemeden önceki yer çerçeve paylarını tahminle hesaplar.
void pencere_ic::esleninde_alana(tk::Yorumlayici& y, const std::string& yol) {
  tk::sessiz_gec([&] {
    if (!pencere_var(y, yol) || !y.cagir({"winfo", "ismapped", yol}).mantiksal()) return;
    if (y.cagir({"wm", "overrideredirect", yol}).mantiksal()) return;
    const auto p = tk::cerceve_paylari(y, yol);
    if (!p) return;
    cerceve_izi(y)->son = p;
    const auto g = geometri_oku(tk::Widget(y, yol).wm_geometry());
    if (!g || !g->boy || !g->konum) return;
    const CercevePayi pay{(*p)[0], (*p)[1], (*p)[2], (*p)[3]};
    const CerceveliYer simdi{g->konum->first, g->konum->second, g->boy->first, g->boy->second};
    const auto a = calisma_alani(Nokta{static_cast<int>(simdi.x + (simdi.gen + pay.sol + pay.sag) / 2),
                                       static_cast<int>(simdi.y + (simdi.boy + pay.ust + pay.alt) / 2)});
    if (!a) return;
    const CerceveliYer yeni = alana_kenetle(simdi, pay, *a);
    if (yeni == simdi) return;
    const std::string konum = "+" + std::to_string(yeni.x) + "+" + std::to_string(yeni.y);
    y.cagir({"wm", "geometry", yol,
             yeni.gen != simdi.gen || yeni.boy != simdi.boy ? std::to_string(yeni.gen) + "x" + std::to_string(yeni.boy) + konum : konum});
  });
}

// Kurulmuş pencerenin yeri: kurucu konum verdiyse o, vermediyse sahibinin ortası; ikisinde de
// yönetici çerçevesiyle (başlık çubuğu dahil) çalışma alanının içinde, alana sığmayan boy kısalır.
// Pencere boş hâliyle eşlenmiştir (yönetici transient pencereyi o boyla sahibinin ortasına koyar,
// içerik gelince aşağı sağa doğru büyüyüp alanın dışına taşardı): kurucu bitince bir kez yerine konur.
// boy: kurucunun verdiği boy (yoksa içeriğin istediği); konum: kurucunun verdiği sol üst köşe.
void pencere_ic::kurulunca_yerlestir(tk::Yorumlayici& y, const std::string& yol, const std::string& ust,
                                     std::optional<std::pair<long long, long long>> boy,
                                     std::optional<std::pair<long long, long long>> konum) {
  const tk::Widget w(y, yol);
  long long gw = boy ? boy->first : w.winfo_reqwidth(), gh = boy ? boy->second : w.winfo_reqheight();
  // Sahip: bağlandığı pencere, yoksa istenen; görünmüyorsa (ya da çerçevesizse) ana pencere.
  std::string sahip = y.cagir({"wm", "transient", yol}).metin();
  if (sahip.empty()) sahip = ust_pencere(y, ust);
  auto gorunur = [&](const std::string& s) {
    return !s.empty() && s != yol && pencere_var(y, s) && y.cagir({"winfo", "viewable", s}).mantiksal() &&
           !y.cagir({"wm", "overrideredirect", s}).mantiksal();
  };
  if (!gorunur(sahip)) sahip = gorunur(".") ? "." : "";
  // Çerçeve payları: yöneticinin bu pencereye yazdığı, yoksa son ikincil penceremizinki, o da yoksa
  // sahibininki (wm geometry çerçevenin, winfo root iç alanın konumu). Eşlenince gerçeğiyle düzeltilir.
  long long sol = 0, sag = 0, baslik = 0, alt = 0;
  std::optional<Nokta> orta;
  auto paylar = w.winfo_ismapped() ? tk::cerceve_paylari(y, yol) : std::nullopt;
  if (paylar) cerceve_izi(y)->son = paylar;
  else paylar = cerceve_izi(y)->son;
  if (paylar) {
    sol = (*paylar)[0];
    sag = (*paylar)[1];
    baslik = (*paylar)[2];
    alt = (*paylar)[3];
  }
  if (!sahip.empty()) {
    const tk::Widget s(y, sahip);
    if (const auto g = paylar ? std::nullopt : geometri_oku(s.wm_geometry()); g && g->boy && g->konum) {
      sol = sag = alt = std::clamp<long long>(s.winfo_rootx() - g->konum->first, 0, 40);
      baslik = std::clamp<long long>(s.winfo_rooty() - g->konum->second, 0, 80);
    }
    orta = Nokta{static_cast<int>(s.winfo_rootx() + s.winfo_width() / 2),
                 static_cast<int>(s.winfo_rooty() + s.winfo_height() / 2)};
  }
  if (konum) orta = Nokta{static_cast<int>(konum->first + gw / 2), static_cast<int>(konum->second + gh / 2)};
  Alan alan{0, 0, static_cast<int>(w.winfo_screenwidth()), static_cast<int>(w.winfo_screenheight())};
  if (const auto a = calisma_alani(orta)) alan = *a;
  const CercevePayi pay{sol, sag, baslik, alt};
  // Önce boy alana sığar; konum verilmediyse kısalmış boyun çerçevesi ortaya konur, sonra alana kayar.
  CerceveliYer yer = alana_kenetle(CerceveliYer{alan.sol, alan.ust, gw, gh}, pay, alan);
  if (konum) {
    yer.x = konum->first;
    yer.y = konum->second;
  } else {
    const long long cx = orta ? orta->x : (alan.sol + alan.sag) / 2, cy = orta ? orta->y : (alan.ust + alan.alt) / 2;
    yer.x = cx - (yer.gen + sol + sag) / 2;
    yer.y = cy - (yer.boy + baslik + alt) / 2;
  }
  yer = alana_kenetle(yer, pay, alan);
  const bool kisaldi = yer.gen != gw || yer.boy != gh;
  if (konum && yer.x == konum->first && yer.y == konum->second && !kisaldi) return;
  const std::string sol_ust = "+" + std::to_string(yer.x) + "+" + std::to_string(yer.y);
  // Boyu verilmemiş pencerenin boyu yazılmaz: içerikle büyümeye devam etsin.
  y.cagir({"wm", "geometry", yol,
           boy || kisaldi ? std::to_string(yer.gen) + "x" + std::to_string(yer.boy) + sol_ust : sol_ust});
}

// Boyu verilmiş pencerede satır içeriği sıkıştırmasın: pencere satır kadar uzar, ekranın (çalışma
// alanının) boyunu aşmadan; sığmayan gövde kayar.
void IkincilPencere::ret_icin_buyu() {
  auto& y = w_.y();
  tk::sessiz_gec([&] {
    y.bosta_isleri();
    const tk::Widget w(y, w_.yol());
    const long long istenen = w.winfo_reqheight(), boy = w.winfo_height();
    if (!w.winfo_ismapped() || istenen <= boy) return;
    // Çerçevenin konumu (wm geometry'nin "+X+Y"si) ve başlık çubuğu: pencere alanın dibini geçecekse
    // yukarı kayar, alana sığmayan boy kısalır.
    long long fx = w.winfo_rootx(), fy = w.winfo_rooty();
    if (const auto g = geometri_oku(w.wm_geometry()); g && g->boy && g->konum) {
      fx = g->konum->first;
      fy = g->konum->second;
    }
    Alan alan{0, 0, static_cast<int>(w.winfo_screenwidth()), static_cast<int>(w.winfo_screenheight())};
    if (const auto a = calisma_alani(Nokta{static_cast<int>(w.winfo_rootx()), static_cast<int>(w.winfo_rooty())})) alan = *a;
    const long long baslik = std::max<long long>(0, w.winfo_rooty() - fy);
    const long long h = std::max<long long>(boy, std::min<long long>(istenen, alan.alt - alan.ust - baslik));
    const long long yy = std::max<long long>(alan.ust, std::min<long long>(fy, alan.alt - h - baslik));
    y.cagir({"wm", "geometry", w_.yol(),
             std::to_string(w.winfo_width()) + "x" + std::to_string(h) + "+" + std::to_string(fx) + "+" + std::to_string(yy)});
  });
}

std::string IkincilPencere::geometry(std::optional<std::string_view> tanim) {
  if (!tanim) return tl_geometry_kenetle(y(), yol(), tanim);
  const std::string t = kenetlenen(y(), yol(), *tanim);
  if (!yerlesti_) {
    // Kurucunun verdiği (monitörüne kenetlenmiş) boy ve konum: kurulunca yerleşimi onları tutar,
    // yalnız yöneticinin çerçevesiyle alana kenetler.
    if (const auto g = geometri_oku(t)) {
      if (g->boy) kurucu_boyu_ = g->boy;
      if (g->konum) kurucu_konumu_ = g->konum;
    }
  }
  return y().cagir({"wm", "geometry", yol(), t}).metin();
}

}  // namespace morvadelin::ui
