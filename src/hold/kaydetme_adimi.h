#pragma once
// Askıya koyma formunun kaydetme adımı: kontroller ve sorular, barkodu adsız kalmış ilacın
// kataloğa eklenmesi, poşetin yazılışı ve ardından gelenler (rehber, WhatsApp, yer, buzdolabı,
// diyaloğun kapanması, bildirimler, çıktı). Yazımdan sonraki her adım kendi korumasındadır: biri
// başarısız olursa söylenir, ötekiler yine yapılır. Rehber ve yazıcı üst katmandadır: kancayla gelir.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/canli.h"
#include "capture/recete.h"
#include "data/katalog_onbellek.h"
#include "hold/aski_formu.h"
#include "hold/kaydetme.h"
#include "ui/hizmetler.h"

namespace morvadelin::tk {
class Yorumlayici;
}
namespace morvadelin::capture {
class Bildirimler;
}

namespace morvadelin::hold {

struct KaydetmeBaglari {
  // Hastayı TC'siyle rehbere işler (ad, tc, telefon); hatasını kendisi yutar.
  std::function<void(const std::string& hasta, const std::string& tc, const std::string& telefon)> rehbere_isle;
  // Poşetin çıktısını basar: soguk yok bütün poşet, false normal, true buzdolabı parçası; boş içerik
  // basılmaz. Baskı hatasını kendisi söyler; içerik hazırlanamazsa atar.
  std::function<void(const std::string& ust, std::int64_t aski_id, std::optional<bool> soguk)> yazdir;
  // "Askıya alındı" balonu (yer boşsa yersiz).
  std::function<void(const std::string& hasta, const std::optional<capture::Recete>& recete, const std::string& yer,
                     const std::string& soguk_yer)>
      alindi_balonu;
  // WhatsApp sohbeti; verilmezse messages::aski_wa_ac.
  std::function<void(const std::string& telefon, const std::string& mesaj)> wa_ac;
};

class AskiKaydetme {
 public:
  AskiKaydetme(tk::Yorumlayici& y, const ui::Hizmetler& h, capture::Bildirimler& bildirimler);
  AskiKaydetme(const AskiKaydetme&) = delete;
  AskiKaydetme& operator=(const AskiKaydetme&) = delete;
  ~AskiKaydetme();

  void baglar(KaydetmeBaglari b) { b_ = std::move(b); }
  void katalog_bagla(std::shared_ptr<data::KatalogOnbellek> k) { katalog_ = std::move(k); }
  // Formun anlık görüntüsüyle bir kaydetme denemesi; her "dur" diyaloğu olduğu gibi bırakır.
  void calistir(const KaydetIstegi& istek);

 private:
  std::string sor(const std::string& baslik, const std::string& metin, const std::string& ust);
  void uyar(const std::string& baslik, const std::string& metin, const std::string& ust);
  void urun_yok_penceresi(const KaydetIstegi& istek, std::size_t satir);
  void mini_ekle(const KaydetIstegi& istek, std::size_t satir, const std::string& uyari_yolu);
  void sonrasi(const KaydetIstegi& istek, const Yazim& yazim);

  tk::Yorumlayici& y_;
  ui::Hizmetler h_;
  capture::Bildirimler& bildirimler_;
  KaydetmeBaglari b_;
  std::shared_ptr<data::KatalogOnbellek> katalog_ = std::make_shared<data::KatalogOnbellek>();
  core::Canli<AskiKaydetme> canli_{this};
};

}  // namespace morvadelin::hold
