#include "ui/hizmetler.h"

#include <nlohmann/json.hpp>

#include "core/ayar.h"
#include "tk/yorumlayici.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::ui {

namespace {
// Kutunun olmayan yanıtı: kapatılmış kutu ne dediyse o (tk_messageBox'ın Escape'i gibi).
std::string vazgec(const std::string& tur) {
  if (tur == "yesno") return "no";
  if (tur == "abortretryignore") return "abort";
  if (tur == "ok" || tur.empty()) return "ok";
  return "cancel";
}

bool uygulama_yasiyor(tk::Yorumlayici& y) {
  try {
    return y.cagir({"winfo", "exists", "."}).mantiksal();
  } catch (const tk::TclHatasi&) {
    return false;  // Tk komutları uygulamayla gitti
  }
}
}  // namespace

std::string IletiKutulari::goster(const IletiKutusu& kutu) {
  if (!cevaplar_.empty()) {
    kutular_.push_back(kutu);
    std::string cevap = std::move(cevaplar_.front());
    cevaplar_.pop_front();
    return cevap;
  }
  // Açılışta ilk ekrandan önce gelen kutu (veritabanı açılamadı) da temanın biçemiyle açılır.
  T::kutu_bicemleri_yoksa(tk::Widget::kok(y_));
  // Kutu kipli pencerelerin en üsttekinin üstünde: isteyen sayfa altta kalmış olsa da.
  const std::string ust = kip_ustu(y_, kutu.ust);
  std::vector<tk::Obj> argumanlar = {"tk_messageBox", "-parent", ust,        "-title", kutu.baslik, "-message",
                                     kutu.metin,      "-icon",   kutu.simge, "-type",  kutu.tur};
  if (!kutu.varsayilan.empty()) {
    argumanlar.emplace_back("-default");
    argumanlar.emplace_back(kutu.varsayilan);
  }
  try {
    return y_.cagir(argumanlar).metin();
  } catch (const tk::TclHatasi&) {
    // Kutu açıkken program kapandı (oturum kapanışı, SIGTERM): kutunun kendi toparlanışı (grab,
    // odak) yok edilmiş uygulamaya dokunur. Yanıt vazgeçtir; uygulama yaşıyorsa hata yukarı gider.
    if (!uygulama_yasiyor(y_)) return vazgec(kutu.tur);
    throw;
  }
}

nlohmann::ordered_json DepoAyarlari::yukle() { return core::ayar_yukle(); }
nlohmann::ordered_json DepoAyarlari::yerel_yukle() { return core::ayar_yerel_yukle(); }
bool DepoAyarlari::yerel_guncelle(const std::function<void(nlohmann::ordered_json&)>& degistir) {
  return core::ayar_yerel_guncelle(degistir);
}
bool DepoAyarlari::kaydet(const nlohmann::ordered_json& anahtarlar) { return core::ayar_kaydet(anahtarlar); }

}  // namespace morvadelin::ui
