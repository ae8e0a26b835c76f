#include "capture/recete.h"

#include <array>
#include <unordered_map>

#include "core/desen.h"
#include "core/metin.h"

namespace morvadelin::capture {
namespace {

constexpr unsigned I = core::BUYUK_KUCUK_YOK;
constexpr unsigned IS = core::BUYUK_KUCUK_YOK | core::NOKTA_HEPSI;
constexpr int kSatirSayisi = 10;

// Alan kimliği kalıpta: isteğe bağlı tırnak, kaçırılmış kimlik, isteğe bağlı tırnak. Kapanış tırnağı
// isteğe bağlı olduğundan "f:t13" kimliği "f:t130" ile başlayan bir öğede de tutar; ilk öğe kazanır.
std::string alan(std::string_view kimlik) {
  constexpr std::string_view q = R"(["\']?)";
  return std::string(q) + core::desen_kacir(kimlik) + std::string(q);
}

std::string satir_alani(int satir, std::string_view son_ek) {
  return "f:tbl1:" + std::to_string(satir) + std::string(son_ek);
}

// Girdi değeri: ad önce, değer tırnaklı; ad önce, tırnaksız; değer önce, tırnaklı; değer önce,
// tırnaksız. Tırnaklı değer ilk tırnakta biter; tırnaksız olan boşlukta, tırnakta, ">" ya da "/"da.
std::array<std::string, 4> girdi_kaliplari(std::string_view kimlik) {
  const std::string p = alan(kimlik);
  return {"name=" + p + R"([^>]*value=[\"\'](.*?)[\"\'])", "name=" + p + R"([^>]*value=([^\s\"\'>/]+))",
          R"(value=[\"\'](.*?)[\"\'][^>]*name=)" + p, R"(value=([^\s\"\'>/]+)[^>]*name=)" + p};
}

std::string secim_kalibi(std::string_view kimlik) { return "name=" + alan(kimlik) + "[^>]*>(.*?)</SELECT>"; }
std::string oge_kalibi(std::string_view kimlik) { return "id=" + alan(kimlik) + "[^>]*>([^<]+)<"; }

constexpr std::string_view kSecenek = "<OPTION[^>]*selected[^>]*>([^<]*)";
constexpr std::string_view kBosluk = R"(\s+)";
constexpr std::string_view kEtiket = "<[^>]+>";
constexpr std::array<std::string_view, 3> kTutarlar = {
    R"([Tt]oplam [Tt]utar\s*[:\s]+([\d]{1,4}[.,][\d.,]+))",
    R"([\u00d6\u00f6]denecek [Tt]utar\s*[:\s]+([\d]{1,4}[.,][\d.,]+))",
    R"(gereken toplam tutar\s*[:\s]+([\d]{1,4}[.,][\d.,]+))"};

std::vector<std::string> girdi_kimlikleri() {
  std::vector<std::string> k{"f:t18"};
  for (int i = 0; i < kSatirSayisi; ++i)
    for (const char* s : {":t1", ":t2", ":t3", ":t4"}) k.push_back(satir_alani(i, s));
  return k;
}

std::vector<std::string> oge_kimlikleri() {
  std::vector<std::string> k{"f:t15", "f:t16", "f:t13"};
  for (int i = 0; i < kSatirSayisi; ++i) k.push_back(satir_alani(i, ":t6"));
  return k;
}

// Bütün kalıplar bir kez derlenir; derlenmiş Desen iş parçacıkları arasında paylaşılır.
struct Kaliplar {
  struct Girdi {
    core::Desen on_suzgec;  // "name=" + alan: dört kalıbın hepsinde geçer; yoksa hiçbiri tutmaz
    std::vector<core::Desen> sirayla;
  };
  std::unordered_map<std::string, Girdi> girdi;
  std::unordered_map<std::string, core::Desen> secim, oge;
  core::Desen secenek{kSecenek, I}, bosluk{kBosluk}, etiket{kEtiket};
  std::vector<core::Desen> tutarlar;

  Kaliplar() {
    for (const auto& k : girdi_kimlikleri()) {
      Girdi g{core::Desen("name=" + alan(k), I), {}};
      for (const auto& m : girdi_kaliplari(k)) g.sirayla.emplace_back(m, I);
      girdi.emplace(k, std::move(g));
    }
    for (int i = 0; i < kSatirSayisi; ++i) {
      const std::string k = satir_alani(i, ":m1");
      secim.emplace(k, core::Desen(secim_kalibi(k), IS));
    }
    for (const auto& k : oge_kimlikleri()) oge.emplace(k, core::Desen(oge_kalibi(k), I));
    for (auto t : kTutarlar) tutarlar.emplace_back(t);
  }
};

const Kaliplar& kaliplar() {
  static const Kaliplar k;
  return k;
}

// inp: dört kalıptan sayfanın herhangi bir yerinde ilk tutan karar verir (boş değer de olsa).
// Her kalıp "name=" + alan içerir; o hiç geçmiyorsa hiçbiri tutmaz. Aramalar bu geçişlere göre
// daraltılır, sonuç bütün sayfada aramanınkiyle aynıdır: uzun sayfada her eksik alan ve her kalıp
// sayfanın tamamını taramasın.
std::string girdi_degeri(std::string_view html, const std::string& kimlik) {
  const auto& g = kaliplar().girdi.at(kimlik);
  const auto ilk = g.on_suzgec.ara(html);
  if (!ilk) return {};
  // İlk iki kalıp "name=" + alan ile başlar: yalnız onun geçtiği yerlerde, o konuma çapalı denenir.
  for (int k = 0; k < 2; ++k)
    for (auto y = ilk; y; y = g.on_suzgec.ara(html, y->bas() + 1))
      if (auto m = g.sirayla[k].eslestir(html, y->bas())) return core::kirp(m->grup(1));
  // Son ikisi onunla biter. Dördüncünün eşleşmesi ">" içermez: ilk geçişin önündeki son ">"dan
  // önce başlayamaz. Üçüncüde tırnaklı değer satır sonunu geçmez, ardından gelen [^>]* ">"yi:
  // o ">"nin satırının başından önce başlayamaz.
  const std::size_t q = ilk->bas();
  const std::size_t etiket = q == 0 ? std::string_view::npos : html.rfind('>', q - 1);
  const std::size_t r = etiket == std::string_view::npos ? 0 : etiket + 1;
  const std::size_t satir = r == 0 ? std::string_view::npos : html.rfind('\n', r - 1);
  if (auto m = g.sirayla[2].ara(html, satir == std::string_view::npos ? 0 : satir + 1)) return core::kirp(m->grup(1));
  if (auto m = g.sirayla[3].ara(html, r)) return core::kirp(m->grup(1));
  return {};
}

// sel_val: seçimin kapanışına dek içeriği, içinde "selected" geçen ilk seçeneğin metni.
std::string secili_secenek(std::string_view html, const std::string& kimlik) {
  const auto m = kaliplar().secim.at(kimlik).ara(html);
  if (!m) return {};
  const auto s = kaliplar().secenek.ara(m->grup(1));
  return s ? core::kirp(s->grup(1)) : std::string();
}

// span: başlangıç etiketinin hemen ardındaki metin. Eski tarayıcı uzun metni boş satırlarla
// böler: boşluk dizileri tek boşluk olur.
std::string oge_metni(std::string_view html, const std::string& kimlik) {
  const auto m = kaliplar().oge.at(kimlik).ara(html);
  if (!m) return {};
  return core::kirp(kaliplar().bosluk.degistir(m->grup(1), " "));
}

std::string tutar(const core::Desen& d, std::string_view duz) {
  const auto m = d.ara(duz);
  return m ? core::kirp(m->grup(1)) : std::string();
}

// Etiketler ve "&nbsp;" boşluk olur, boşluk dizileri teke iner; başka karakter başvurusu çözülmez.
std::string duz_metin(std::string_view html) {
  std::string s = kaliplar().etiket.degistir(html, " ");
  std::string c;
  c.reserve(s.size());
  constexpr std::string_view nbsp = "&nbsp;";
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, nbsp.size(), nbsp) == 0) {
      c.push_back(' ');
      i += nbsp.size();
    } else {
      c.push_back(s[i++]);
    }
  }
  return kaliplar().bosluk.degistir(c, " ");
}

}  // namespace

Recete recete_parse(std::string_view html) {
  Recete r;
  const std::string ad = oge_metni(html, "f:t15"), soyad = oge_metni(html, "f:t16");
  r.tc = girdi_degeri(html, "f:t18");

  int bos_satir = 0;
  for (int i = 0; i < kSatirSayisi; ++i) {
    const std::string barkod = girdi_degeri(html, satir_alani(i, ":t1"));
    if (barkod.empty()) {
      // Tek boş satır taramayı bitirmez; art arda ikincisi bitirir.
      if (++bos_satir == 2) break;
      continue;
    }
    bos_satir = 0;
    std::string kutu = girdi_degeri(html, satir_alani(i, ":t2"));
    if (kutu.empty() || kutu == "0") continue;
    r.ilaclar.push_back({barkod, std::move(kutu), girdi_degeri(html, satir_alani(i, ":t3")),
                         girdi_degeri(html, satir_alani(i, ":t4")), secili_secenek(html, satir_alani(i, ":m1")),
                         oge_metni(html, satir_alani(i, ":t6"))});
  }

  const std::string duz = duz_metin(html);
  r.net_tutar = tutar(kaliplar().tutarlar[0], duz);
  r.odeme_tutar = tutar(kaliplar().tutarlar[1], duz);
  r.hasta_pay = tutar(kaliplar().tutarlar[2], duz);
  r.recete_no = oge_metni(html, "f:t13");

  if (!ad.empty() && !soyad.empty())
    r.hasta = ad + " " + soyad;
  else
    r.hasta = !ad.empty() ? ad : !soyad.empty() ? soyad : "TC: " + r.tc;
  return r;
}

std::vector<ReceteKalibi> recete_kaliplari() {
  std::vector<ReceteKalibi> c;
  for (const auto& k : girdi_kimlikleri()) {
    c.push_back({"name=" + alan(k), I});
    for (auto& m : girdi_kaliplari(k)) c.push_back({m, I});
  }
  for (int i = 0; i < kSatirSayisi; ++i) c.push_back({secim_kalibi(satir_alani(i, ":m1")), IS});
  for (const auto& k : oge_kimlikleri()) c.push_back({oge_kalibi(k), I});
  c.push_back({std::string(kSecenek), I});
  c.push_back({std::string(kBosluk), 0});
  c.push_back({std::string(kEtiket), 0});
  for (auto t : kTutarlar) c.push_back({std::string(t), 0});
  return c;
}

}  // namespace morvadelin::capture
