/*
 * Builds the WhatsApp texts and links for a patient and opens them through the desktop. Item rows
 * are first reduced to valid name and count pairs, which feed either a list of lines or a single
 * summary, and those go into the message texts. A finished text is percent-encoded into an app
 * link, and a web link is derived from that one if the app cannot be used. The shorter overloads
 * read the settings or the pharmacy name and pass them to the fuller ones, which work from their
 * arguments. Opening a link blocks, so it runs as a background job that reports through a
 * callback.
 */
#include "messages/whatsapp.h"

#include <thread>

#include <nlohmann/json.hpp>

#include "core/arka_is.h"
#include "core/ayar.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/sayi.h"
#include "data/baglanti.h"
#include "platform/sistem.h"

namespace morvadelin::messages {

namespace {

// Programın kendi yazdığı bir bayrak: Python'un doğruluk kuralı olduğu gibi.
bool dogru_mu(const core::Sozluk& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return v.get<std::int64_t>() != 0;
  if (v.is_number()) return v.get<double>() != 0.0;
  // Any non-empty text counts as true, so the strings "0" and "false" switch a flag on; null falls
  // through to false.
  if (v.is_string()) return !v.get<std::string>().empty();
  if (v.is_array() || v.is_object()) return !v.empty();
  return false;
}

core::Sozluk ayarlar() {
  try {
    return core::ayar_yukle();
  } catch (const std::exception&) {
    // An empty object makes every lookup miss, so unreadable settings act as flags off and texts
    // empty, and a message can still be built.
    return core::Sozluk::object();
  }
}

bool ayar_acik(const core::Sozluk& a, const char* anahtar) {
  auto it = a.find(anahtar);
  return it != a.end() && dogru_mu(*it);
}

std::string ayar_metni(const core::Sozluk& a, const char* anahtar) {
  auto it = a.find(anahtar);
  return it != a.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Kalemin kutu sayısı int() gibi: boş 0, ondalık sıfıra doğru kesilir, metin onluk tam sayı.
// Okunamıyorsa boş.
std::optional<std::int64_t> adet_oku(const data::Deger& d) {
  using T = data::Deger::Tur;
  switch (d.tur()) {
    case T::Bos:
      // Zero is a readable count, unlike nullopt, but gecerliler drops the item in both cases. A
      // fractional 2.9 becomes 2, while 0.5 becomes 0 and is dropped as well.
      return 0;
    case T::Tam:
      return d.tam();
    case T::Ondalik:
      return static_cast<std::int64_t>(d.ondalik());
    case T::Metin: {
      const std::string m = d.metin();
      if (m.empty()) return 0;
      return core::tamsayi_oku(m);
    }
    default:
      return std::nullopt;
  }
}

// Geçerli kalemler: adı dolu, sayısı okunan ve 0'dan büyük olanlar, liste sırasıyla.
std::vector<std::pair<std::string, std::int64_t>> gecerliler(const std::vector<Kalem>& kalemler) {
  std::vector<std::pair<std::string, std::int64_t>> r;
  for (const auto& k : kalemler) {
    // Must come before k[0] and k[1] are read: a shorter row has no count cell.
    if (k.size() < 2) continue;
    const auto adet = adet_oku(k[1]);
    if (!adet) continue;
    std::string ad = k[0].metin();
    if (ad.empty() || *adet <= 0) continue;
    r.emplace_back(std::move(ad), *adet);
  }
  return r;
}

constexpr std::string_view WEB_ADRESI = "https://wa.me/";

}  // namespace

// Looks up by the trimmed tc. An empty result covers a blank tc, no matching row and a database
// error alike, so the caller cannot tell them apart.
std::string aski_telefon_ara(std::string_view tc, std::string_view hasta) {
  (void)hasta;
  const std::string t = core::kirp(tc);
  if (t.empty()) return {};
  try {
    data::Baglanti con = data::db_baglan();
    const auto s = con.tek(
        "SELECT telefon1 FROM hastalar WHERE tc_tam=? AND telefon1 IS NOT NULL AND telefon1 != ''", {t});
    return s ? (*s)[0].metin() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

bool wa_ilac_gizli_mi() { return ayar_acik(ayarlar(), "wa_ilac_gizle"); }

// Counts item rows and boxes separately: counts 3 and 1 with sonek " ürününüz" give "*2 kalem, 4
// kutu ürününüz*". The suffix has to bring its own leading space. With no valid item the result is
// empty, without stray asterisks.
std::string kalem_ozeti(const std::vector<Kalem>& kalemler, std::string_view sonek) {
  const auto g = gecerliler(kalemler);
  if (g.empty()) return {};
  std::int64_t kutu = 0;
  for (const auto& k : g) kutu += k.second;
  return "*" + std::to_string(g.size()) + " kalem, " + std::to_string(kutu) + " kutu" + std::string(sonek) + "*";
}

// Runs of whitespace collapse to one space before measuring, so padding does not use up the limit.
// azami bounds the kept part, not the result: the dots come on top. With azami 10, "PAROL 500 MG
// TABLET" is cut to "PAROL 500 ", loses the trailing space and becomes "PAROL 500...".
std::string wa_kisa_ad(std::string_view ad, std::size_t azami) {
  std::string s;
  for (const auto& p : core::bosluklara_bol(ad)) s += (s.empty() ? "" : " ") + p;
  if (core::uzunluk(s) <= azami) return s;
  std::string r = core::dilim(s, 0, static_cast<std::int64_t>(azami));
  while (!r.empty() && std::string_view(" -,/.").find(r.back()) != std::string_view::npos) r.pop_back();
  return r + "...";
}

std::string wa_ilac_satirlari(const std::vector<Kalem>& kalemler) {
  std::string r;
  for (const auto& [ad, adet] : gecerliler(kalemler)) {
    if (!r.empty()) r += "\n";
    r += "• " + std::to_string(adet) + " adet  " + wa_kisa_ad(ad);
  }
  return r;
}

// With gizle set, no medicine name reaches the message, only the totals; sonek matters only in
// that case.
std::string wa_kalem_blogu(const std::vector<Kalem>& kalemler, std::string_view sonek, bool gizle) {
  return gizle ? kalem_ozeti(kalemler, sonek) : wa_ilac_satirlari(kalemler);
}

std::string wa_kalem_blogu(const std::vector<Kalem>& kalemler, std::string_view sonek) {
  return wa_kalem_blogu(kalemler, sonek, wa_ilac_gizli_mi());
}

std::string siparis_alindi_mesaji(std::string_view hasta_adi, const std::vector<Kalem>& kalemler,
                                  std::string_view odeme, std::string_view eczane_adi, bool gizle) {
  return "Merhaba " + std::string(hasta_adi) +
         ",\n\n*Siparişinizi aldık* ve sürecin takipçisi olacağız. Ürün eczanemize ulaştığında size bilgi "
         "vereceğiz.\n\n📦 Sipariş İçeriği:\n" +
         wa_kalem_blogu(kalemler, " ürününüz", gizle) + "\n\nÖdeme Durumu: *" + std::string(odeme) +
         "*\n\nİlave siparişleriniz veya başka bir konuda sorularınız varsa, buradan bize yazabilirsiniz.\n\n"
         "Bizi tercih ettiğiniz için teşekkür ederiz. ☀️🌿\n📍 " +
         std::string(eczane_adi);
}

std::string siparis_alindi_mesaji(std::string_view hasta_adi, const std::vector<Kalem>& kalemler,
                                  std::string_view odeme) {
  return siparis_alindi_mesaji(hasta_adi, kalemler, odeme, core::eczane_adi(), wa_ilac_gizli_mi());
}

std::string teslim_mesaji(std::string_view hasta_adi, std::string_view ilac_satirlari, std::string_view eczane_adi) {
  std::string m = "Merhaba " + std::string(hasta_adi) + ",\n\nİlaçlarınız Teslim edilmiştir ✅\n";
  // The opening text already ends in a newline. One more leaves a single blank line when there are
  // no items; otherwise the items start right there and the blank line follows them.
  m += ilac_satirlari.empty() ? std::string("\n") : std::string(ilac_satirlari) + "\n\n";
  m += "Sağlıklı günler dileriz. ☀️\n\n";
  m += "💚 *" + std::string(eczane_adi) + "*";
  return m;
}

std::string teslim_mesaji(std::string_view hasta_adi, std::string_view ilac_satirlari) {
  return teslim_mesaji(hasta_adi, ilac_satirlari, core::eczane_adi());
}

std::string teslim_saati_satiri(bool nobetci, std::string_view kapanis_saati) {
  // Nöbet günü çalışma saatleri başka: saat anılmaz.
  if (nobetci) return "Bugün nöbetçi eczaneyiz. Eczanemizden teslim alabilirsiniz.";
  const std::string k = core::kirp(kapanis_saati);
  if (k.empty()) return "Eczanemize geldiğinizde teslim alabilirsiniz.";
  return "Saat " + k + "'a kadar eczanemizden teslim alabilirsiniz.";
}

std::string teslim_saati_satiri() {
  // Loaded once so that both values come from the same settings.
  const core::Sozluk a = ayarlar();
  return teslim_saati_satiri(ayar_acik(a, "nobetci_eczane"), ayar_metni(a, "kapanis_saati"));
}

std::string wa_numara(std::string_view tel_raw) {
  std::string n;
  for (char c : tel_raw)
    if (c >= '0' && c <= '9') n.push_back(c);
  // Runs on digits only, so spaces, brackets and "+" are already gone. "0555 111" becomes
  // "90555111", "+90 555 111" stays "90555111", and "555 111" gets the prefix.
  if (n.starts_with('0'))
    n = "90" + n.substr(1);
  else if (!n.starts_with("90"))
    n = "90" + n;
  return n;
}

std::string yuzde_kodla(std::string_view metin) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string r;
  r.reserve(metin.size() * 3);
  // The unsigned type matters: with a negative char, c >> 4 would index outside HEX. Each UTF-8
  // byte is encoded by itself, so "ş" (C5 9F) becomes "%C5%9F".
  for (unsigned char c : metin) {
    const bool acik = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '.' || c == '-' || c == '~';
    if (acik) {
      r.push_back(static_cast<char>(c));
    } else {
      r.push_back('%');
      r.push_back(HEX[c >> 4]);
      r.push_back(HEX[c & 0xF]);
    }
  }
  return r;
}

std::string wa_baglantisi(std::string_view tel_raw, std::string_view mesaj) {
  // Encoding turns "&", "=" and line breaks in the message into % codes, so the text cannot end
  // its own parameter, and wa_web_baglantisi can find the fields again.
  return "whatsapp://send?phone=" + wa_numara(tel_raw) + "&text=" + yuzde_kodla(mesaj);
}

std::string wa_web_baglantisi(std::string_view url) {
  // İlk tutan yer: "phone=", en az bir rakam, hemen ardından "&text=", sonra satır sonuna dek.
  for (std::size_t bas = url.find("phone="); bas != std::string_view::npos; bas = url.find("phone=", bas + 1)) {
    std::size_t i = bas + 6, r = i;
    while (r < url.size() && url[r] >= '0' && url[r] <= '9') ++r;
    // Without digits, or with something else after them, the search moves on to the next "phone=".
    if (r == i || url.substr(r, 6) != "&text=") continue;
    std::string_view metin = url.substr(r + 6);
    if (metin.find('\n') != std::string_view::npos) continue;  // "." satır sonunu geçmez
    // The text is copied as it stands because it is already encoded; encoding it again would turn
    // each "%" into "%25".
    return std::string(WEB_ADRESI) + std::string(url.substr(i, r - i)) + "?text=" + std::string(metin);
  }
  return {};
}

// Waits for xdg-open, and true means only that it exited with 0. The web link is tried both when
// no handler is registered and when the app attempt fails; uygulama keeps the reason of the first
// failure for the log entry.
bool wa_baslat(const std::string& url) {
  const auto& s = platform::sistem();
  std::string uygulama = "işleyici yok";
  // Masaüstü uygulaması kayıtlı değilse xdg-open bağlantıyı ya açamaz ya da tarayıcıya yanlış yoldan
  // verir: uygulama yolu yalnızca işleyici varken denenir.
  const auto iki_nokta = url.find(':');
  if (iki_nokta != std::string::npos && !s.sema_isleyicisi(url.substr(0, iki_nokta)).empty()) {
    const int kod = s.xdg_ac(url);
    if (kod == 0) return true;
    uygulama = kod < 0 ? "xdg-open başlatılamadı" : "çıkış kodu " + std::to_string(kod);
  }
  const std::string web = wa_web_baglantisi(url);
  if (web.empty()) return false;
  const int kod = s.xdg_ac(web);
  if (kod == 0) return true;
  // Bağlantı günlüğe girmez: hastanın adı ve ilaçları içindedir, günlük destek paketine gider.
  core::hata_yaz("whatsapp", "WhatsApp acilamadi (uygulama ve tarayici yolu)",
                 core::Hata{"xdg-open", "uygulama: " + uygulama + "; tarayıcı: " +
                                            (kod < 0 ? std::string("xdg-open başlatılamadı")
                                                     : "çıkış kodu " + std::to_string(kod))});
  return false;
}

void aski_wa_ac(std::string_view tel_raw, std::string_view mesaj, std::function<void(bool)> sonuc) {
  // Built before the job starts: tel_raw and mesaj are views whose text may be gone by the time
  // the job runs, so the job owns a finished string.
  std::string url = wa_baglantisi(tel_raw, mesaj);
  // xdg-open bitene dek beklenir (uygulama yolunun sonucu çıkış kodundadır): ana iş parçacığı durmasın.
  try {
    core::arkada_calistir([url = std::move(url), sonuc = std::move(sonuc)] {
      bool acildi = false;
      // An exception is caught inside the job so that sonuc is still called, with false, and a
      // caller waiting on it is not left hanging.
      try {
        acildi = wa_baslat(url);
      } catch (const std::exception& e) {
        core::hata_yaz("whatsapp", "WhatsApp acilamadi", e);
      }
      // Runs within the job itself; nothing here carries it back to the main thread, so a callback
      // that touches widgets has to do that. The check is needed because calling an empty
      // std::function throws.
      if (sonuc) sonuc(acildi);
    });
  } catch (const std::exception& e) {
    core::hata_yaz("whatsapp", "WhatsApp acilamadi", e);
    if (sonuc) sonuc(false);
  }
}

}  // namespace morvadelin::messages
