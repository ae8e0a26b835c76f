#include "ui/soru_beklemesi.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "core/saat.h"
#include "tk/sessiz.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "tk/yorumlayici_nesnesi.h"
#include "ui/okutma_reddi.h"
#include "ui/pencere.h"

namespace morvadelin::ui {

namespace {

constexpr std::chrono::milliseconds ILK_BEKLEME{SORU_ILK_BEKLEME_MS};

struct Acilis {
  std::optional<std::chrono::steady_clock::time_point> an;  // ilk eşleniş
  bool erken() const { return !an || core::sabit_simdi() - *an < ILK_BEKLEME; }
};

// Açık soruların açılış anları (testler ve yanıt sorusu için); yorumlayıcı başına.
struct Acilislar {
  std::unordered_map<std::string, std::weak_ptr<Acilis>> sorular;
};

std::shared_ptr<Acilislar> acilislar(tk::Yorumlayici& y) {
  return tk::yorumlayici_nesnesi<Acilislar>(y, "soru_acilislari").first;
}

std::shared_ptr<Acilis> acilis_bul(tk::Yorumlayici& y, const std::string& kok) {
  const auto a = acilislar(y);
  const auto it = a->sorular.find(kok);
  return it == a->sorular.end() ? nullptr : it->second.lock();
}

bool icinde(const std::string& kok, const std::string& yol) {
  return yol == kok || (yol.size() > kok.size() && yol.compare(0, kok.size(), kok) == 0 && yol[kok.size()] == '.');
}

bool pencere_var_mi(tk::Yorumlayici& y, const std::string& yol) {
  try {
    return y.cagir({"winfo", "exists", yol}).mantiksal();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;
  }
}

}  // namespace

void soru_beklemesi(Pencere& p) { soru_beklemesi(p.y(), p.yol()); }

void soru_beklemesi(tk::Yorumlayici& y, const std::string& kok) {
  if (acilis_bul(y, kok)) return;
  const bool yerel = pencere_turu(y, kok) == PencereTuru::kendiliginden;
  const std::string ust = y.cagir({"winfo", "toplevel", kok}).metin();
  auto acilis = std::make_shared<Acilis>();
  // Bekleme soru ekranda görünür olunca başlar (yönetici onu geç eşleyebilir).
  auto gorunce = std::make_shared<std::function<void()>>();
  *gorunce = [&y, kok, acilis, zayif = std::weak_ptr<std::function<void()>>(gorunce)] {
    tk::sessiz_gec([&] {
      if (!pencere_var_mi(y, kok) || acilis->an) return;
      if (y.cagir({"winfo", "viewable", kok}).mantiksal()) {
        acilis->an = core::sabit_simdi();
        return;
      }
      if (auto g = zayif.lock()) tk::Widget(y, kok).after(10, [g] { (*g)(); });
    });
  };
  y.tut(kok, "soru_gorunce", gorunce);
  tk::Widget(y, kok).after(0, [g = gorunce] { (*g)(); });
  // Erken tuş, odak sorunun içindeyse hiçbir öğesine (Enter, boşluk, oklar) varmaz. İstenen kartta
  // odak arkadaki sayfada da olabilir (kart eşlenirken odağı henüz almadı): ana pencerenin tuşunu kart
  // kendine alır, boşluk odağı alan "Devam Et →"e basıyordu. Aynı penceredeki her tuş atılır.
  const int tus = tus_isleyici_ekle(y, [&y, kok, ust, yerel, acilis](const tk::Yorumlayici::TusOlayi&) -> std::optional<bool> {
    if (!acilis->erken()) return std::nullopt;
    std::optional<bool> sonuc;
    tk::sessiz_gec([&] {
      const std::string odak = y.cagir({"focus"}).metin();
      if (icinde(kok, odak) || (!yerel && !odak.empty() && y.cagir({"winfo", "toplevel", odak}).metin() == ust))
        sonuc = true;
    });
    return sonuc;
  });
  // İstenen soru ekrana gelmeden basılan tuş da (önceki soruyu yanıtlayan ikinci Enter ya da boşluk)
  // hiçbir öğeye varmaz: soru eşlenene dek odak altındaki sayfada olabilir, tuş oradaki düğmeye basardı.
  const int once_tus = yerel ? 0 : tus_isleyici_ekle(y, [acilis](const tk::Yorumlayici::TusOlayi& t) -> std::optional<bool> {
    if (acilis->an || !t.basildi) return std::nullopt;
    return true;
  });
  // Erken basış bir şey yapmaz: soru eşlenip tutmayı alana dek çift tıkın ikincisi altında kalan
  // sayfanın düğmesine basardı. Kendiliğinden açılanda yalnız kendi içindeki basış. Atılan basışın
  // bırakışı da atılır.
  auto atilan = std::make_shared<unsigned>(0);
  const int fare = fare_isleyici_ekle(y, [acilis, atilan, yerel, ust](const tk::Yorumlayici::FareOlayi& f) -> std::optional<bool> {
    const unsigned bit = f.dugme < 32 ? 1u << f.dugme : 0u;
    if (!f.basildi) {
      if (!(*atilan & bit)) return std::nullopt;
      *atilan &= ~bit;
      return true;
    }
    // Tekerlek kaydırır, yanıt vermez.
    if (f.dugme > 3 || !acilis->erken() || (yerel && f.ust != ust)) return std::nullopt;
    *atilan |= bit;
    return true;
  });
  y.temizlikte(kok, [&y, tus, once_tus, fare] {
    tus_isleyici_cikar(y, tus);
    if (once_tus) tus_isleyici_cikar(y, once_tus);
    fare_isleyici_cikar(y, fare);
  });
  auto a = acilislar(y);
  a->sorular[kok] = acilis;
  y.tut(kok, "soru_acilisi", acilis);
  y.temizlikte(kok, [zayif = std::weak_ptr<Acilislar>(a), kok] {
    if (auto a = zayif.lock()) a->sorular.erase(kok);
  });
}

bool soru_yanit_alir(tk::Yorumlayici& y, const std::string& kok) {
  const auto a = acilis_bul(y, kok);
  return a && !a->erken();
}

bool soru_ekranda(tk::Yorumlayici& y, const std::string& kok) {
  const auto a = acilis_bul(y, kok);
  return a && a->an.has_value();
}

bool soru_beklemesi_var(tk::Yorumlayici& y, const std::string& kok) { return acilis_bul(y, kok) != nullptr; }

std::string soru_koku(tk::Yorumlayici& y, const std::string& yol) {
  std::string bulunan;
  for (const auto& [kok, a] : acilislar(y)->sorular)
    if (!a.expired() && icinde(kok, yol) && kok.size() > bulunan.size()) bulunan = kok;
  return bulunan;
}

}  // namespace morvadelin::ui
