#pragma once
// Ana sayfanın ilk on bölümü: dönem düğmeleri ve yetkiye göre "en çok sipariş edilen ilaçlar" ile
// "en çok askı yapılan hastalar" kartları. Listeleri sayfa okur ve verir; bölüm yalnızca gösterir:
// değişmeyen liste yeniden yazılmaz. Alçak pencerede kart sığan kadar satır gösterir, kalanları
// "… N kayıt daha" ile (tık ya da tekerlekle) kaydırır. Kartın satırları tek tuvale çizilir.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/ana_veri.h"
#include "tk/widget.h"
#include "ui/metin_sigdir.h"
#include "ui/tuval_yazisi.h"

namespace morvadelin::home {

// Değeri değişen seçenekleri tek configure ile yazar; hiçbiri değişmediyse (ya da bir seçenek
// okunamadıysa, öğe yoksa) pencereye hiç dokunmaz. Yazdıysa true. Aynı değeri yeniden vermek bile Tk'ye
// öğeyi yeniden ölçtürür.
bool yazi_degis(const tk::Widget& w, const tk::Secenekler& ayar);

// Sayfanın yazım sayaçları (testler için); sayfa ve bölümleri birlikte sayar.
struct YazimSayaci {
  int configure = 0;
  int kart_yazimi = 0;
  // yazi_degis, yazdıysa sayarak.
  bool degis(const tk::Widget& w, const tk::Secenekler& ayar) {
    const bool yazdi = yazi_degis(w, ayar);
    if (yazdi) ++configure;
    return yazdi;
  }
};

class IlkOnBolumu {
 public:
  // Bir kart: listenin türü ("siparis", "aski"), başlığı ve şerit rengi.
  struct Tanim {
    std::string tur, baslik, renk;
  };

  // parent'ın içine kurar. donem_secildi, dönem düğmesine tıklanınca anahtarıyla çağrılır.
  static std::shared_ptr<IlkOnBolumu> kur(tk::Yorumlayici& y, const tk::Widget& parent, const std::vector<Tanim>& tanimlar,
                                          std::shared_ptr<YazimSayaci> sayac,
                                          std::function<void(const std::string&)> donem_secildi);
  IlkOnBolumu(const IlkOnBolumu&) = delete;
  IlkOnBolumu& operator=(const IlkOnBolumu&) = delete;

  // Kartların türleri, yukarıdan aşağı (okuma isteğinin listeleri).
  std::vector<std::string> turler() const;
  // Seçili dönemin düğmesi öne çıkar.
  void boya(const std::string& donem);
  // Yeni dönem baştan gösterilir (liste aynı çıkarsa kart yeniden yazılmaz).
  void basa_don();
  // Okunan liste; kart yazılmışsa ve liste aynıysa dokunulmaz.
  void goster(const std::string& tur, const LiderListesi& liste);
  // Kartın satırlarının tuvali (testler için): her satırın öğeleri "r<sıra>" ve "sira", "ad", "sayi"
  // etiketli; altındaki yazı "devam". Görünmeyen satırlar gizli (-state hidden). Kart yoksa boş.
  std::string tuval(const std::string& tur) const;

 private:
  struct Kart;
  IlkOnBolumu(tk::Yorumlayici& y, std::shared_ptr<YazimSayaci> sayac)
      : y_(y), sayac_(std::move(sayac)), olcer_(y), yazici_(y) {}
  void kart_kur(const tk::Widget& parent, const Tanim& t, bool ilk);
  void yerlestir(const tk::Widget& bas, int yukseklik);
  void yaz(Kart& k);
  int bos_satir_boyu();

  tk::Yorumlayici& y_;
  std::shared_ptr<YazimSayaci> sayac_;
  ui::OzetOlcer olcer_;
  ui::TuvalYazisi yazici_;
  std::weak_ptr<IlkOnBolumu> ben_;
  std::vector<std::pair<std::string, tk::Widget>> dugmeler_;
  std::vector<std::shared_ptr<Kart>> kartlar_;
  // Son yerleşimin başlığı ve boyu: sarılan adlar satırları uzatınca yerleşim yinelenir.
  std::optional<tk::Widget> yer_bas_;
  int yer_boy_ = 0;
};

}  // namespace morvadelin::home
