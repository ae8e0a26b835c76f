#pragma once
// Sipariş penceresinin ve çocuk pencerelerinin ortak küçük parçaları: zemin renkleri, çerçeve ve
// etiket kurucuları, listenin seçimi, çocuk pencerenin odak kuralı. Yalnızca orders içinden.
#include <memory>
#include <string>
#include <vector>

#include "tk/degisken.h"
#include "tk/widget.h"
#include "ui/pencere.h"
#include "ui/tema.h"

namespace morvadelin::orders {

struct SiparisPenceresi;

// Pencerenin zemini ve ipucu yazılarının grisi: tema paletinde karşılığı yok.
std::string zemin_rengi();
std::string ipucu_grisi();

// Listenin seçili satırlarının sıraları (Tk'nin "curselection"ı).
std::vector<long long> secim(const tk::Widget& liste);

tk::Widget cerceve(tk::Yorumlayici& y, const tk::Widget& ust, const std::string& zemin, const tk::Secenekler& ek = {});
tk::Widget etiket(tk::Yorumlayici& y, const tk::Widget& ust, const std::string& metin, const std::string& zemin,
                  const std::string& renk, const ui::YaziTanimi& yazi, const tk::Secenekler& ek = {});
// Bölüm başlığındaki düz düğme ("➕ Hasta Ekle", "🔎 Ürün Seç" ...).
tk::Widget baslik_dugmesi(tk::Yorumlayici& y, const tk::Widget& ust, const std::string& metin,
                          const std::string& zemin, const std::string& renk, tk::Geri komut);
// Pencerenin renklerinde yazı kutusu.
tk::Widget giris_kutusu(tk::Yorumlayici& y, const tk::Widget& ust, const tk::Degisken& var,
                        const SiparisPenceresi& d, double punto, const tk::Secenekler& ek = {});
// Ürün rengindeki dolu "Seç" düğmesi (barkod satırı ve katalog seçicisi); boyu yerine göre verilir.
struct SecDugmesiOlcusu {
  double punto;
  int padx, pady;
};
tk::Widget sec_dugmesi(tk::Yorumlayici& y, const tk::Widget& ust, const SiparisPenceresi& d,
                       const SecDugmesiOlcusu& olcu, const tk::Secenekler& ek = {});

// Sipariş penceresinin üstünde açılan kipli pencere kapanınca klavye de sipariş penceresine döner
// (tutma zaten döner): pencere yöneticisi olmayan ya da odağı geri vermeyen masaüstünde yazılan
// tuşlar boşa düşmesin. Açılınca da klavyeyi ilk eşlenişte kendi kutusuna alır.
void cocuk_pencere_odagi(const std::shared_ptr<SiparisPenceresi>& d, const std::shared_ptr<ui::IkincilPencere>& w,
                         const tk::Widget& ilk_kutu);

}  // namespace morvadelin::orders
