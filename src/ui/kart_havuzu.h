#pragma once
// Kart havuzu: bir kart ızgarasının kartlarını yenilemeden yenilemeye yaşatır. Kart anahtarı ve
// içerik imzası aynı kaldıkça yeniden kullanılır; imzası değişen yeniden kurulur, listeden çıkan
// yok edilir. Yenileme yalnızca değişen kartları kurar (yüzlerce küçük öğe tek tek belirmesin).
// Havuz ızgarayı bilmez: kartları yapan, yerleştiren çağırandır.
//
// Bir yenileme geçişi: kabın havuzda olmayan çocuklarını yok et; baslat; gösterilecek her kayıt için
// al ve dönen kartı (hücresi değiştiyse) yerleştir; bitir.
#include <algorithm>
#include <functional>
#include <optional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tk/widget.h"
#include "ui/gorunus.h"

namespace morvadelin::ui {

// Kartı 6 piksel payla görünür kılacak görünüm kesri (kaydırma bölgesi ızgara çerçevesinin boyu);
// kart tamamen görünüyorsa boş.
inline std::optional<double> gorunur_kesir(int ust, int yukseklik, int ic_yukseklik, int gor_ust, int gor_yukseklik) {
  const int alt = ust + yukseklik;
  const double yuk = std::max(1, ic_yukseklik);
  if (ust < gor_ust) return std::max(0, ust - 6) / yuk;
  if (alt > gor_ust + gor_yukseklik) return std::max(0, alt - gor_yukseklik + 6) / yuk;
  return std::nullopt;
}

// Ok tuşları kart ızgarasınındır, odak bir yazı alanında değilse (orada imleci gezdirir). Odak
// sorulamazsa oklar ızgaranındır.
inline bool odak_yazi_alaninda(tk::Yorumlayici& y) {
  try {
    const std::string odak = y.cagir({"focus"}).metin();
    if (odak.empty()) return false;
    const std::string s = tk::Widget(y, odak).winfo_class();
    return s == "Entry" || s == "TEntry" || s == "TCombobox" || s == "Spinbox" || s == "TSpinbox" || s == "Text";
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return false;
  }
}

// Tuvalin içindeki ızgara çerçevesinde duran kartı görünür kaydırır. Bekleyen yerleşim önce biter:
// sütun sayısı değiştiyse kartlar bu arada yeniden çizilir, kart (bul) ondan sonra aranır ve yeni
// yerinde ölçülür. Ölçülemeyen kart için kaydırılmaz: hata yutulur, seçim yine yerindedir.
template <class Bul>
void karti_goster(const tk::Widget& tuval, const tk::Widget& ic, Bul&& bul) {
  // Kaydırma bir görünüş işi: tuval ya da kart bu arada gittiyse liste olduğu yerde kalır.
  gorunus_isi([&] {
    tuval.update_idletasks();
    const std::optional<tk::Widget> kart = bul();
    if (!kart) return;
    const int ust = static_cast<int>(kart->y().cagir({"winfo", "y", kart->yol()}).tamsayi());
    const int gor_ust = static_cast<int>(tuval.komut("canvasy", {0}).ondalik());
    if (auto kesir = gorunur_kesir(ust, kart->winfo_height(), ic.winfo_height(), gor_ust, tuval.winfo_height()))
      tuval.komut("yview", {"moveto", *kesir});
  });
}

template <class Anahtar, class Imza>
class KartHavuzu {
 public:
  using Kurucu = std::function<tk::Widget()>;

  void baslat() { kullanilan_.clear(); }

  // Anahtarın kartı: imzası aynı ve kartı yaşıyorsa o, değilse eskisi yok edilip kur ile yenisi.
  // Kurucunun hatası dışarı çıkar (eski kart o zaman zaten yok edilmiştir; sonraki al yeniden kurar).
  tk::Widget al(const Anahtar& anahtar, const Imza& imza, const Kurucu& kur) {
    auto it = kartlar_.find(anahtar);
    if (it != kartlar_.end()) {
      bool ayni = false;
      try {
        ayni = it->second.first == imza && it->second.second.var_mi();
      } catch (const tk::TclHatasi&) {
        tk::sessiz_gecis_say();
        ayni = false;
      }
      if (ayni) {
        kullanilan_.insert(anahtar);
        return it->second.second;
      }
      sil(it->second.second);
    }
    tk::Widget yeni = kur();
    kartlar_.insert_or_assign(anahtar, std::make_pair(imza, yeni));
    kullanilan_.insert(anahtar);
    return yeni;
  }

  // Bu geçişte istenmemiş kartlar haritadan çıkar ve yok edilir.
  void bitir() {
    std::vector<Anahtar> giden;
    for (const auto& [a, kart] : kartlar_)
      if (!kullanilan_.count(a)) giden.push_back(a);
    for (const auto& a : giden) {
      auto it = kartlar_.find(a);
      tk::Widget w = it->second.second;
      kartlar_.erase(it);
      sil(w);
    }
  }

  // Geçişi bitirir; istenmemiş kartlardan sakla(anahtar) true olanlar ızgaradan çıkar ama yaşar
  // (aynı imzayla istenince yeniden kurulmadan döner), ötekiler yok edilir. Gizlenenlerin anahtarları
  // döner. Süzgeç açılıp kapandıkça aynı kartlar yeniden kurulmasın diye.
  template <class Sakla>
  std::vector<Anahtar> bitir(Sakla&& sakla) {
    std::vector<Anahtar> giden, gizlenen;
    for (const auto& [a, kart] : kartlar_) {
      if (kullanilan_.count(a)) continue;
      (sakla(a) ? gizlenen : giden).push_back(a);
    }
    for (const auto& a : giden) {
      auto it = kartlar_.find(a);
      tk::Widget w = it->second.second;
      kartlar_.erase(it);
      sil(w);
    }
    for (const auto& a : gizlenen) {
      const tk::Widget& w = kartlar_.at(a).second;
      w.yasiyorsa([&] { w.grid_remove(); });
    }
    return gizlenen;
  }

  // w havuzun tuttuğu kartlardan biri mi (kartın içindeki bir öğe değil, kartın kendisi).
  bool icinde_mi(const tk::Widget& w) const {
    for (const auto& [a, kart] : kartlar_)
      if (kart.second.yol() == w.yol()) return true;
    return false;
  }

  // Kartlar ızgaradan çıkar ama yaşar (grid remove seçeneklerini hatırlar); sonra yeniden kullanılır.
  void gizle() {
    for (const auto& [a, kart] : kartlar_) {
      kart.second.yasiyorsa([&] { kart.second.grid_remove(); });
    }
  }

  static void sil(const tk::Widget& w) {
    w.destroy();  // gitmişse zararsız
  }

  std::size_t boyut() const { return kartlar_.size(); }
  // Tutulan (çizilmiş ya da gizli) kartın penceresi.
  std::optional<tk::Widget> kart(const Anahtar& a) const {
    auto it = kartlar_.find(a);
    if (it == kartlar_.end()) return std::nullopt;
    return it->second.second;
  }

 private:
  std::map<Anahtar, std::pair<Imza, tk::Widget>> kartlar_;
  std::set<Anahtar> kullanilan_;
};

}  // namespace morvadelin::ui
