#pragma once
// Askı sayfasının kayıt eylemleri: düz teslim ve geri alınması, "Teslim Et + WhatsApp", fişin yeniden
// basılması, hazır mesajı, yerleşim listesi, hatırlatma pencereleri ve elle askı diyaloğu. Her eylem poşeti çalıştığı anda
// veritabanından yeniden okur ve yazdıktan sonra sayfayı yeniden yükler. Düzenleme diyaloğu kendi
// bölümündendir: o gelene dek verilen vekile gider.
#include <cstdint>
#include <string>

#include "hold/askilar.h"
#include "hold/askilar_sayfasi.h"
#include "print/yazdirma.h"
#include "ui/hizmetler.h"

namespace morvadelin::capture {
class Bildirimler;
}

namespace morvadelin::hold {

class KayitEylemleri final : public AskiEylemleri {
 public:
  // durum: barkodla teslimin "askıda böyle bir kod yok" satırı; vekil: düzenleme.
  KayitEylemleri(tk::Yorumlayici& y, const ui::Hizmetler& h, Askilar& askilar, capture::Bildirimler& bildirimler,
                 DurumSatiri& durum, print::Yazdirma& yazdirma, AskiEylemleri& vekil)
      : y_(y), h_(h), askilar_(askilar), bildirimler_(bildirimler), durum_(durum), yazdirma_(yazdirma), vekil_(vekil) {}

  void duzenle(AskilarSayfasi& s) override { vekil_.duzenle(s); }
  // Elle askı diyaloğu: kaydedince poşetin fişi basılır, hazır mesajı el yazısıyla açılır.
  void manuel_kayit_ekle(AskilarSayfasi& s) override;
  void teslim_wa_hizli(AskilarSayfasi& s) override;
  void liste_yazdir(AskilarSayfasi& s) override;
  void fis_bas(AskilarSayfasi& s) override;
  void whatsapp(AskilarSayfasi& s) override;
  void teslim(AskilarSayfasi& s) override;
  void yeniden_aski(AskilarSayfasi& s) override;
  void hatirlatma(int gun_esigi, const std::string& ust) override;

  // Poşetin hazır mesajını kurar ve sohbeti tel'e açar; hata ust'e bağlı "Hata" kutusunda. Elle
  // askı diyaloğu kaydettikten sonra manuel=true ile çağırır.
  void wa_hazir_gonder(const std::string& ust, std::int64_t aid, const std::string& hasta, const std::string& tel,
                       bool manuel = false);

 private:
  ui::IletiKutusu kutu(const AskilarSayfasi& s, std::string baslik, std::string metin, std::string simge,
                       std::string tur = "ok") const;

  tk::Yorumlayici& y_;
  ui::Hizmetler h_;
  Askilar& askilar_;
  capture::Bildirimler& bildirimler_;
  DurumSatiri& durum_;
  print::Yazdirma& yazdirma_;
  AskiEylemleri& vekil_;
};

}  // namespace morvadelin::hold
