#include "capture/tani.h"

#include <cmath>
#include <ctime>
#include <fstream>

#include "core/arka_is.h"
#include "core/kalici_dosya.h"
#include "core/metin.h"
#include "data/destek.h"

namespace morvadelin::capture {
namespace {

namespace fs = std::filesystem;

class LinuxYukseltme final : public YukseltmeSorgusu {
 public:
  Yukseltme sor(pid_t) override { return Yukseltme::Bilinmiyor; }
};

bool icerir_kucuk(std::string_view s, std::string_view aranan) {
  std::string k(s);
  for (char& c : k)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return k.find(aranan) != std::string::npos;
}

// Başlık 11 karakter (kod noktası) doldurulur, ardından ": ".
std::string satir(std::string_view etiket, const std::string& deger) {
  return core::sola_yasla(etiket, 11) + ": " + deger;
}

std::string yon(Yukseltme y) {
  switch (y) {
    case Yukseltme::Evet:
      return "EVET";
    case Yukseltme::Hayir:
      return "hayır";
    default:
      return "?";
  }
}

std::string evet_hayir(bool b) { return b ? "evet" : "HAYIR"; }

}  // namespace

std::unique_ptr<YukseltmeSorgusu> linux_yukseltme() { return std::make_unique<LinuxYukseltme>(); }

std::vector<TaniPenceresi> tani_pencereleri(platform::Masaustu& m) {
  std::vector<TaniPenceresi> bulunan;
  auto girdi = [](bool ust, const platform::YabanciPencere& p) {
    return TaniPenceresi{ust, p.no, core::dilim(p.sinif, 0, 63), core::dilim(p.baslik, 0, 127), p.gorunur, p.pid};
  };
  try {
    for (const auto& p : m.pencereler()) {
      const bool eczanem = icerir_kucuk(p.baslik, "eczanem");
      if (!eczanem && !icerir_kucuk(p.baslik, "medula")) continue;
      bulunan.push_back(girdi(true, p));
      if (!eczanem) continue;
      for (const auto& c : m.alt_pencereler(p.no))
        if (icerir_kucuk(c.baslik, "medula") || core::dilim(c.sinif, 0, 63) == "Internet Explorer_Server")
          bulunan.push_back(girdi(false, c));
    }
  } catch (...) {
    // Okunurken kapanan pencere ya da kopan bağlantı: bulunanlarla devam.
  }
  return bulunan;
}

std::string tani_metni(const TaniGirdisi& g, YukseltmeSorgusu& yukseltme) {
  auto ne_zaman = [&](std::optional<double> t) -> std::string {
    if (!t || *t == 0 || !std::isfinite(*t)) return "hiç";
    const std::time_t tt = static_cast<std::time_t>(std::floor(*t));
    std::tm tm{};
    localtime_r(&tt, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%d.%m.%Y %H:%M:%S", &tm);
    return std::string(b) + " (" + std::to_string(static_cast<long long>(std::trunc(g.zaman - *t))) + " sn önce)";
  };
  auto yon_pid = [&](pid_t p) {
    try {
      return yon(yukseltme.sor(p));
    } catch (...) {
      return yon(Yukseltme::Bilinmiyor);
    }
  };
  std::vector<std::string> s;
  s.push_back("Morvadelin — oto yakalama tanı raporu");
  s.push_back(satir("Zaman", ne_zaman(g.zaman)));
  s.push_back(satir("Makine", g.makine ? *g.makine : "?"));
  s.push_back(satir("Sürüm", g.surum + (g.kurulu ? "  (kurulu)" : "  (kaynak)")));
  s.push_back(satir("Personel", g.personel.empty() ? "—" : g.personel));
  s.push_back(satir("Oto açık", evet_hayir(g.oto_acik)));
  s.push_back(satir("Askı yetki", evet_hayir(g.yetki)));
  s.push_back(satir("Askı yön.", yon_pid(g.kendi_pid)));
  s.push_back("Pencereler:");
  if (g.pencereler.empty()) s.push_back("   (Eczanem / Medula penceresi yok)");
  for (std::size_t i = 0; i < g.pencereler.size() && i < 12; ++i) {
    const auto& p = g.pencereler[i];
    s.push_back(std::string("   ") + (p.ust ? "üst" : "  iç") + " " + p.sinif + " '" +
                core::dilim(data::destek_maskele(p.baslik), 0, 50) + "' görünür=" + (p.gorunur ? "evet" : "hayır") +
                " yönetici=" + (p.pid ? yon_pid(p.pid) : "?"));
  }
  if (const auto* n = std::get_if<std::size_t>(&g.edge_aday))
    s.push_back(satir("Edge aday", std::to_string(*n)));
  else
    s.push_back(satir("Edge aday", "hata " + core::dilim(data::destek_maskele(std::get<std::string>(g.edge_aday)), 0, 100)));
  s.push_back(satir("IE aday", std::to_string(g.ie_aday)));
  if (g.uia_hata && !g.uia_hata->empty())
    s.push_back(satir("UIA", "HATA " + data::destek_maskele(*g.uia_hata)));
  else
    s.push_back(satir("UIA", g.isci ? "çalışıyor" : "başlamadı"));
  if (g.uia_ilk_hata && !g.uia_ilk_hata->empty()) s.push_back(satir("UIA ilk", data::destek_maskele(*g.uia_ilk_hata)));
  if (g.son_tur)
    s.push_back(satir("Son okuma", ne_zaman(g.son_tur->zaman) + " · aday " + std::to_string(g.son_tur->aday) + " · " +
                                       std::to_string(g.son_tur->uzunluk) + " karakter · tetik " +
                                       (g.son_tur->tetik ? "VAR" : "yok")));
  if (g.okuma_hata)
    s.push_back(satir("Okuma hata", ne_zaman(g.okuma_hata->first) + " · " + data::destek_maskele(g.okuma_hata->second)));
  s.push_back(satir("Son tetik", ne_zaman(g.son_tetik)));
  s.push_back(satir("Son balon", ne_zaman(g.son_balon)));
  std::string metin;
  for (const auto& l : s) metin += l + "\r\n";
  return metin;
}

std::string tani_dosya_adi(const std::optional<std::string>& makine) {
  std::string ad;
  // Her karakter bir "_": Türkçe harfin baytları tek alt çizgi olur.
  for (char32_t c : core::utf32(makine ? *makine : std::string("makine"))) {
    const bool uygun = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    ad += uygun ? static_cast<char>(c) : '_';
  }
  return "oto_" + ad + ".txt";
}

bool tani_dosyasi_yaz(const fs::path& klasor, const std::string& ad, const std::string& metin) {
  try {
    std::error_code ec;
    fs::create_directories(klasor, ec);
    if (ec || !fs::is_directory(klasor, ec)) return false;
    core::kalici_yaz(klasor / ad, metin);
    return true;
  } catch (...) {
    return false;
  }
}

void TaniYazici::yaz(fs::path klasor, std::string ad, std::string metin) {
  if (suruyor_->exchange(true)) return;  // önceki yazım hâlâ paylaşımda bekliyor
  auto is = [suruyor = suruyor_, klasor = std::move(klasor), ad = std::move(ad), metin = std::move(metin)] {
    tani_dosyasi_yaz(klasor, ad, metin);
    *suruyor = false;
  };
  try {
    core::arkada_calistir(baslat_, std::move(is));
  } catch (...) {
    *suruyor_ = false;
  }
}

}  // namespace morvadelin::capture
