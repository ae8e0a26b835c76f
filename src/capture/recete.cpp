#include "capture/recete.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include <string.h>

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
// tırnaksız. Tırnaklı değer ilk tırnakta biter ve satır sonunu geçmez; tırnaksız olan boşlukta,
// tırnakta, ">" ya da "/"da. Değer önce gelince değerle ad arasında ">" yoktur: tembel ".*?"
// tek satırlık sayfada ilk kutunun değerinden başlayıp aranan adın önündeki tırnağa dek bütün
// etiketleri yutardı.
std::array<std::string, 4> girdi_kaliplari(std::string_view kimlik) {
  const std::string p = alan(kimlik);
  return {"name=" + p + R"([^>]*value=[\"\']([^\"\'\n]*)[\"\'])", "name=" + p + R"([^>]*value=([^\s\"\'>/]+))",
          R"(value=[\"\']([^\"\'\n]*)[\"\'][^>]*name=)" + p, R"(value=([^\s\"\'>/]+)[^>]*name=)" + p};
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
  struct Oge {
    core::Desen on_suzgec;  // "id=" (seçimde "name=") + alan: kalıp onunla başlar
    core::Desen kalip;
  };
  std::unordered_map<std::string, Oge> secim, oge;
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
      secim.emplace(k, Oge{core::Desen("name=" + alan(k), I), core::Desen(secim_kalibi(k), IS)});
    }
    for (const auto& k : oge_kimlikleri()) oge.emplace(k, Oge{core::Desen("id=" + alan(k), I), core::Desen(oge_kalibi(k), I)});
    for (auto t : kTutarlar) tutarlar.emplace_back(t);
  }
};

const Kaliplar& kaliplar() {
  static const Kaliplar k;
  return k;
}

// Okunan değer: başvurular çözülür, kenar boşlukları (çözülen &nbsp; dahil) atılır.
std::string deger(std::string_view ham) { return core::kirp(basvurulari_coz(ham)); }

// Çapalı denemesi tutmayan geçişten sonraki ilk geçiş, sonraki ">"den sonra. Kalıp geçişten sonra
// [^>]* ile sürer: aynı ">"ye dek olan sonraki bir geçişin eşleşmesi bundan da olurdu, o da tutmaz.
// Böylece her parça bir kez taranır: bir alan adını tek uzun etikette ya da metinde yineleyen sayfa
// da doğrusal süre alır.
std::optional<core::Eslesme> sonraki_parca(const core::Desen& on_suzgec, std::string_view html, std::size_t bas) {
  const std::size_t kapanis = html.find('>', bas);
  if (kapanis == std::string_view::npos) return std::nullopt;
  return on_suzgec.ara(html, kapanis + 1);
}

// s[0..son] içinde c'nin son geçişi; yoksa npos. string_view::rfind(char) bayt bayt geri yürür: satır
// sonu olmayan 2 MB'lık tek satırlık sayfada her bulunan alan için sayfanın başına dek yürüyordu.
std::size_t geri_bul(std::string_view s, char c, std::size_t son) {
  if (s.empty()) return std::string_view::npos;
  const void* p = ::memrchr(s.data(), c, std::min(son, s.size() - 1) + 1);
  return p ? static_cast<std::size_t>(static_cast<const char*>(p) - s.data()) : std::string_view::npos;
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
    for (auto y = ilk; y; y = sonraki_parca(g.on_suzgec, html, y->bas()))
      if (auto m = g.sirayla[k].eslestir(html, y->bas())) return deger(m->grup(1));
  // Son ikisi onunla biter. Dördüncünün eşleşmesi ">" içermez: ilk geçişin önündeki son ">"dan
  // önce başlayamaz. Üçüncüde tırnaklı değer satır sonunu geçmez, ardından gelen [^>]* ">"yi:
  // o ">"nin satırının başından önce başlayamaz.
  const std::size_t q = ilk->bas();
  const std::size_t etiket = q == 0 ? std::string_view::npos : geri_bul(html, '>', q - 1);
  const std::size_t r = etiket == std::string_view::npos ? 0 : etiket + 1;
  const std::size_t satir = r == 0 ? std::string_view::npos : geri_bul(html, '\n', r - 1);
  if (auto m = g.sirayla[2].ara(html, satir == std::string_view::npos ? 0 : satir + 1)) return deger(m->grup(1));
  if (auto m = g.sirayla[3].ara(html, r)) return deger(m->grup(1));
  return {};
}

// Son "</select>"ün (büyük küçük harf gözetmeden) bittiği yer; yoksa npos.
std::size_t son_secim_kapanisi(std::string_view html) {
  constexpr std::string_view kapanis = "</select>";
  for (std::size_t i = html.rfind("</"); i != std::string_view::npos; i = i == 0 ? std::string_view::npos : html.rfind("</", i - 1)) {
    if (html.size() - i < kapanis.size()) continue;
    bool ayni = true;
    for (std::size_t j = 2; j < kapanis.size() && ayni; ++j)
      ayni = std::tolower(static_cast<unsigned char>(html[i + j])) == kapanis[j];
    if (ayni) return i + kapanis.size();
  }
  return std::string_view::npos;
}

// sel_val: seçimin kapanışına dek içeriği, içinde "selected" geçen ilk seçeneğin metni.
std::string secili_secenek(std::string_view html, const std::string& kimlik) {
  // Eşleşme bir "</SELECT>" ile biter: arama sonuncusunda biter. Kapanışı olmayan sayfada yinelenen
  // ad her geçişte sayfanın sonuna dek taranmasın.
  const std::size_t son = son_secim_kapanisi(html);
  if (son == std::string_view::npos) return {};
  const std::string_view bas = html.substr(0, son);
  const auto& sc = kaliplar().secim.at(kimlik);
  std::optional<core::Eslesme> m;
  for (auto y = sc.on_suzgec.ara(bas); y && !m; y = sonraki_parca(sc.on_suzgec, bas, y->bas()))
    m = sc.kalip.eslestir(bas, y->bas());
  if (!m) return {};
  const auto s = kaliplar().secenek.ara(m->grup(1));
  return s ? deger(s->grup(1)) : std::string();
}

// span: başlangıç etiketinin hemen ardındaki metin. Eski tarayıcı uzun metni boş satırlarla
// böler: boşluk dizileri (çözülen &nbsp; dahil) tek boşluk olur.
std::string oge_metni(std::string_view html, const std::string& kimlik) {
  const auto& o = kaliplar().oge.at(kimlik);
  std::optional<core::Eslesme> m;
  // "id=" + alan geçişlerinde çapalı; tutmayanın parçasındaki sonrakiler atlanır (girdilerdeki gibi).
  for (auto y = o.on_suzgec.ara(html); y && !m; y = sonraki_parca(o.on_suzgec, html, y->bas()))
    m = o.kalip.eslestir(html, y->bas());
  if (!m) return {};
  return core::kirp(kaliplar().bosluk.degistir(basvurulari_coz(m->grup(1)), " "));
}

std::string tutar(const core::Desen& d, std::string_view duz) {
  const auto m = d.ara(duz);
  return m ? core::kirp(m->grup(1)) : std::string();
}

// Sıkı UTF-8 denetimi (fazla uzun, vekil ve U+10FFFF ötesi geçersiz): Desen'in geçerli saydığının aynısı.
bool gecerli_utf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t uz;
    unsigned char alt = 0x80, ust = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) uz = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
      uz = 3;
      if (b == 0xE0) alt = 0xA0;
      if (b == 0xED) ust = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      uz = 4;
      if (b == 0xF0) alt = 0x90;
      if (b == 0xF4) ust = 0x8F;
    } else return false;
    if (n - i < uz || p[i + 1] < alt || p[i + 1] > ust) return false;
    for (std::size_t k = 2; k < uz; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += uz;
  }
  return true;
}

// Geçerli UTF-8'de i'de başlayan boşluk karakterinin (\s'nin 29 kod noktası) bayt uzunluğu; değilse 0.
std::size_t bosluk_uzunlugu(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if ((b >= '\t' && b <= '\r') || (b >= 0x1C && b <= 0x20)) return 1;
  if (b == 0xC2) {
    const auto c = static_cast<unsigned char>(s[i + 1]);
    return c == 0x85 || c == 0xA0 ? 2 : 0;
  }
  if (b == 0xE1) return s.compare(i, 3, "\u1680") == 0 ? 3 : 0;
  if (b == 0xE2) {
    const auto c = static_cast<unsigned char>(s[i + 1]), d = static_cast<unsigned char>(s[i + 2]);
    if (c == 0x80) return (d <= 0x8A || d == 0xA8 || d == 0xA9 || d == 0xAF) ? 3 : 0;
    return c == 0x81 && d == 0x9F ? 3 : 0;
  }
  if (b == 0xE3) return s.compare(i, 3, "\u3000") == 0 ? 3 : 0;
  return 0;
}

// Etiketler ve "&nbsp;" boşluk olur, boşluk dizileri teke iner; başka karakter başvurusu çözülmez.
// Geçerli UTF-8'de tek geçişte: kalıplarla her boşluk dizisi bir eşleşme ve kopya öderdi, uzun
// metinde sayfanın kendisinden pahalıydı. Geçersiz baytlar hiçbir şeyle eşleşmez (etiketi de
// bölerler); o seyrek sayfada kalıplar aynen kalır.
std::string duz_metin_kaliplarla(std::string_view html) {
  std::string s = kaliplar().etiket.degistir(html, " ");
  std::string c;
  c.reserve(s.size());
  constexpr std::string_view nbsp = "&nbsp;";
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t a = s.find('&', i);
    c.append(s, i, a == std::string::npos ? std::string::npos : a - i);
    if (a == std::string::npos) break;
    if (s.compare(a, nbsp.size(), nbsp) == 0) {
      c.push_back(' ');
      i = a + nbsp.size();
    } else {
      c.push_back('&');
      i = a + 1;
    }
  }
  return kaliplar().bosluk.degistir(c, " ");
}

}  // namespace

std::string duz_metin(std::string_view html) {
  if (!gecerli_utf8(html)) return duz_metin_kaliplarla(html);
  constexpr std::string_view nbsp = "&nbsp;";
  std::string c;
  c.reserve(html.size());
  bool bosta = false;  // son yazılan bir boşluk dizisinin tek boşluğu
  auto bosluk = [&] {
    if (!bosta) c.push_back(' ');
    bosta = true;
  };
  // Sonraki ">"nin yeri; hiç kalmadıysa hiçbir "<" etiket açmaz.
  std::size_t kapanis = 0;
  const std::size_t n = html.size();
  for (std::size_t i = 0; i < n;) {
    const char b = html[i];
    if (b == '<') {
      if (kapanis != std::string_view::npos && kapanis <= i) kapanis = html.find('>', i + 1);
      if (kapanis != std::string_view::npos && kapanis > i + 1) {
        bosluk();
        i = kapanis + 1;
        continue;
      }
    } else if (b == '&' && html.compare(i, nbsp.size(), nbsp) == 0) {
      bosluk();
      i += nbsp.size();
      continue;
    }
    if (const std::size_t u = bosluk_uzunlugu(html, i)) {
      bosluk();
      i += u;
      continue;
    }
    c.push_back(b);
    bosta = false;
    ++i;
  }
  return c;
}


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

std::string basvurulari_coz(std::string_view m) {
  static constexpr std::pair<std::string_view, std::string_view> adlar[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\u00a0"}};
  std::string c;
  c.reserve(m.size());
  for (std::size_t i = 0; i < m.size();) {
    const std::size_t a = m.find('&', i);
    c.append(m.substr(i, a == std::string_view::npos ? std::string_view::npos : a - i));
    if (a == std::string_view::npos) break;
    i = a;
    const std::string_view kalan = m.substr(a);
    bool cozuldu = false;
    for (const auto& [ad, karsilik] : adlar) {
      if (kalan.starts_with(ad)) {
        c.append(karsilik);
        i += ad.size();
        cozuldu = true;
        break;
      }
    }
    if (!cozuldu && kalan.starts_with("&#")) {
      // &#123; ya da &#x7B;: geçerli bir Unicode skaleri değilse (0, vekil, sınır dışı) aynen kalır.
      std::size_t j = 2;
      const bool onaltilik = j < kalan.size() && (kalan[j] == 'x' || kalan[j] == 'X');
      if (onaltilik) ++j;
      const std::size_t bas = j;
      std::uint32_t d = 0;
      bool tasti = false;
      for (; j < kalan.size(); ++j) {
        const char h = kalan[j];
        int r = -1;
        if (h >= '0' && h <= '9') r = h - '0';
        else if (onaltilik && h >= 'a' && h <= 'f') r = h - 'a' + 10;
        else if (onaltilik && h >= 'A' && h <= 'F') r = h - 'A' + 10;
        if (r < 0) break;
        d = d * (onaltilik ? 16 : 10) + static_cast<std::uint32_t>(r);
        if (d > 0x10FFFF) {
          tasti = true;
          d = 0x110000;  // sonraki rakamlar taşırmasın
        }
      }
      if (j > bas && j < kalan.size() && kalan[j] == ';' && !tasti && d != 0 && !(d >= 0xD800 && d <= 0xDFFF)) {
        core::utf8_ekle(c, static_cast<char32_t>(d));
        i += j + 1;
        cozuldu = true;
      }
    }
    if (!cozuldu) {
      c.push_back('&');
      ++i;
    }
  }
  return c;
}

bool barkod_gecerli(std::string_view b) {
  return core::ascii_rakamlar(b) && (b.size() == 8 || b.size() == 12 || b.size() == 13 || b.size() == 14);
}

bool kutu_gecerli(std::string_view k) {
  if (!core::ascii_rakamlar(k) || k.size() > 3) return false;
  const int n = std::stoi(std::string(k));
  return n >= 1 && n <= 99;
}

bool kaydedilmemis_degisiklik(std::string_view html, std::string_view duz) {
  std::vector<std::string> satirlar;
  for (const auto& s : core::bol(duz, "\n"))
    if (std::string k = core::kirp(s); !k.empty()) satirlar.push_back(std::move(k));
  std::vector<bool> eslesti(satirlar.size(), false);
  bool gorunen = false;  // sayfanın bir barkodu düz metinde kendi satırında
  std::size_t imlec = 0;
  bool fark = false;
  for (int i = 0; i < kSatirSayisi; ++i) {
    const std::string barkod = girdi_degeri(html, satir_alani(i, ":t1"));
    if (!barkod_gecerli(barkod)) continue;
    // Boş kutu düz metinde satır vermez: satırın beklenen dizisi dolu kutularıdır.
    std::vector<std::string> beklenen{barkod};
    for (const char* e : {":t2", ":t3", ":t4"})
      if (std::string d = girdi_degeri(html, satir_alani(i, e)); !d.empty()) beklenen.push_back(std::move(d));
    std::size_t j = imlec;
    while (j < satirlar.size() && satirlar[j] != barkod) ++j;
    if (j == satirlar.size()) {
      fark = true;  // barkodun kutusu değiştirilmiş (ya da düz metin kutuları göstermiyor: aşağıda)
      continue;
    }
    gorunen = true;
    for (std::size_t k = 0; k < beklenen.size(); ++k) {
      if (j + k >= satirlar.size() || satirlar[j + k] != beklenen[k]) {
        fark = true;
        break;
      }
      eslesti[j + k] = true;
    }
    imlec = j + beklenen.size();
  }
  // HTML'de hiç geçmeyen barkod biçimli satır: boş satıra ya da değiştirilmiş kutuya yazılmış.
  // (Okunan on satırın dışındaki kutular da HTML'de geçer: onlar yabancı sayılmaz.)
  bool yabanci_barkod = false;
  for (std::size_t j = 0; j < satirlar.size(); ++j)
    if (!eslesti[j] && barkod_gecerli(satirlar[j]) && html.find(satirlar[j]) == std::string_view::npos)
      yabanci_barkod = true;
  if (!gorunen && !yabanci_barkod) return false;  // kutular düz metinde hiç yok
  return fark || yabanci_barkod;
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
