#pragma once
// Askı hatırlatma penceresi: en az N gündür askıda bekleyen her poşete bir kart; kartta WhatsApp
// hatırlatması ve tek tıkla teslim. Pencere hiçbir şey göndermez, kaydı değiştirmez: listeler ve
// iki eylemi devreder.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "messages/hatirlatma.h"
#include "tk/widget.h"
#include "ui/hizmetler.h"
#include "ui/pencere.h"
#include "ui/sanal_liste.h"

namespace morvadelin::messages {

// Kartın teslimi: barkodla teslimin aynısı; sonuc teslim gerçekten yazıldıysa true ile, ana iş
// parçacığında.
using TeslimIstegi = std::function<void(const std::string& recete_no, std::function<void(bool teslim_edildi)> sonuc)>;

// Bir kart tuvaline çizilmiş düğmeler (hatirlatma_penceresi.cpp).
struct KartDugmeleri;

// Açık bir pencerenin durumu; geri çağrılar zayıf tutar, pencere yok olunca gider.
struct HatirlatmaPenceresi {
  std::int64_t gun_esigi = 0;
  std::string ecz_ad;
  std::chrono::year_month_day bugun{};
  std::vector<HatirlatmaKaydi> kayitlar;
  std::shared_ptr<ui::IkincilPencere> win;
  std::shared_ptr<ui::SanalListe> liste;  // kayıt yoksa boş
  tk::Widget canvas;                       // listenin tuvali
  // Görünen kartlardan gönderme düğmesi olanlar: poşet → (kartın düğmeleri, kart tuvalindeki durum
  // yazısı). Gönder düğmesi kartın ilk düğmesidir.
  std::map<std::int64_t, std::pair<std::shared_ptr<KartDugmeleri>, long long>> kart_widgets;
  // Görünen kartlar: poşet → kartın tuvali. Yazılar ve düğmeler tuvalin öğeleridir (solda "sol", sağda
  // "sag" etiketli): kart kaç satır olursa olsun satırıyla iki pencere.
  std::map<std::int64_t, tk::Widget> kartlar;
  // Düğmelerin boyu (yazısına göre), aynı seçenekli bir düz düğmenin istediği; kapalı yazının rengi.
  // Bir kez ölçülür, tema değişince yeniden.
  std::map<std::string, std::pair<int, int>> dugme_olculeri;
  std::string dugme_kapali_yazi, dugme_temasi;
  bool geri_tab = false;  // son Tab geriye miydi (odak karta hangi uçtan geldi)
  std::map<std::string, std::int64_t> satir_kaydi;  // havuz satırı → gösterdiği poşet
  // Kart görünmezken de kalan durum: okunmuş ya da yazılmış son gönderim, teslim edilenler.
  std::map<std::int64_t, std::optional<std::string>> gonderim;
  std::set<std::int64_t> teslim_edilen;
  // Sohbeti açılmakta ya da teslimi sürmekte olanlar: düğmeleri iş bitene dek basılmaz (çift tık
  // iki ileti, iki teslim açmasın).
  std::set<std::int64_t> gonderiliyor, teslim_ediliyor;
};

// Pencereyi kurar ve döner (beklemez). ust boşsa ana pencere. Liste okunamazsa "Hata" kutusu ve
// boş dönüş.
std::shared_ptr<HatirlatmaPenceresi> aski_hatirlatma_penceresi(tk::Yorumlayici& y, const ui::Hizmetler& h,
                                                               TeslimIstegi teslim, std::int64_t gun_esigi,
                                                               const std::string& ust = {});

}  // namespace morvadelin::messages
