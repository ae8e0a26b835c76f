#pragma once
// Hazırlanan siparişin üç işlemi: düzenleme penceresi, askıya devir (onay kartı, tek işlem, yer,
// mesaj, fiş, bildirim) ve silme. Her işlem sipariş numarası ve iletilerin sahibi olan pencere
// yoluyla çağrılır; sipariş listesi sayfası da bunları böyle çağırır. İleti kutuları hizmetlerden
// geçer; dış işler (sohbet, fiş, yer) bağlarla gelir: testler kendilerininkini verir.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/katalog_onbellek.h"
#include "directory/rehber.h"
#include "orders/duzenleme.h"
#include "orders/siparis_penceresi.h"
#include "tk/yorumlayici.h"
#include "ui/hizmetler.h"

namespace morvadelin::orders {

struct IslemBaglari {
  directory::Baglayici baglan;
  std::shared_ptr<data::KatalogOnbellek> katalog;
  KayitSonrasi* sonrasi = nullptr;
  // Hastanın sohbetini hazır metinle açar; sonuc ana iş parçacığında, açıldı mı diye (boşsa
  // messages::aski_wa_ac).
  std::function<void(const std::string& tel, const std::string& mesaj, std::function<void(bool)> sonuc)> wa_ac;
  // Poşetin sipariş fişini basar; hatasız kuyruğa verildiyse true. Boşsa basılmaz.
  std::function<bool(const std::string& ust, std::int64_t aski_id, std::int64_t sip_id, const DevirBilgisi& b)>
      fis_bas;
  // Onay kartının sunduğu yerler (boşsa hold::secilebilir_yerler). Seçilen yer devirle aynı işlemde
  // yazılır (devret).
  std::function<std::vector<std::string>()> yerler;
};

class SiparisIslemleri {
 public:
  SiparisIslemleri(tk::Yorumlayici& y, const ui::Hizmetler& h, IslemBaglari b);

  // Pencereyi kurar ve döner; kapanmasını beklemez. Sipariş yoksa "Hata" kutusu, pencere yok.
  void sip_duzenle(std::int64_t sip_id, const std::string& ust);
  // Onay kartını açar ve kapanmasını iç içe beklemede bekler; onaylanırsa devir ve sonrası.
  void sip_askiya_al(std::int64_t sip_id, const std::string& ust);
  // "Sil" sorusu, evetse kalemler ve sipariş tek işlemde. İzin yalnızca yönetici onayından gelir.
  void sip_sil(std::int64_t sip_id, const std::string& ust, const SilmeIzni& izin);
  // Silme, önce yönetici onayı ("Sipariş silme") ile.
  void sip_sil_onayla(std::int64_t sip_id, const std::string& ust);

  const IslemBaglari& baglar() const { return b_; }

 private:
  void hata(const std::string& ust, const std::string& metin);
  void tazele();

  tk::Yorumlayici& y_;
  const ui::Hizmetler& h_;
  IslemBaglari b_;
};

}  // namespace morvadelin::orders
