/*
 * Puts the hold, delivery and order notices into words and shows them as balloons. A click on an
 * actionable delivery, hold or order balloon doesn't act at once: it opens a two-button question,
 * and the real work runs from that question's accept callback. The click callbacks carry copies of
 * the texts and hooks plus pointers to the page and message services, not the Bildirimler object
 * itself.
 */
#include "hold/bildirimler.h"

#include "ui/onay.h"

namespace morvadelin::hold {

BildirimMetni aski_alindi_metni(const std::string& hasta, const std::string& yer, const std::string& soguk_yer) {
  // An empty yer is decided first, so soguk_yer has no effect then. With yer "A3" and soguk_yer
  // "B1" the title starts "A3 + B1"; with soguk_yer empty it starts "A3".
  if (yer.empty())
    return {hasta + " askıya alındı",
            "YER ATANMADI — boş diş yok, poşeti özel bir yere koyun  ·  düzenlemek için tıklayın"};
  if (!soguk_yer.empty())
    return {yer + " + " + soguk_yer + "  —  " + hasta,
            "İKİ POŞET: normal ilaçlar " + yer + ", soğuk zincir " + soguk_yer + "  ·  düzenlemek için tıklayın"};
  return {yer + "  —  " + hasta, "poşeti bu yere asın  ·  düzenlemek için tıklayın"};
}

BildirimMetni siparis_metni(const std::string& hasta) { return {hasta + " için sipariş açıldı", "düzenlemek için tıklayın"}; }

void Bildirimler::teslim_balonu(std::int64_t, const std::string& hasta, const std::string& recete_no,
                                const std::string& yer, std::function<void()> geri_al) {
  // The click may come long after this call returns. The callback doesn't need this object, but
  // both services must outlive the balloon.
  auto* s = &sayfalar_;
  auto* i = &iletiler_;
  balonlar_.goster(capture::teslim_balonu_basligi(hasta), capture::teslim_balonu_alti(yer),
                   [s, i, hasta, recete_no, geri_al = std::move(geri_al)] {
                     ui::onay_sor(*s, *i, "Teslimi Geri Al", capture::geri_alma_sorusu(hasta, recete_no),
                                  "Evet, yeniden askıya al", "Teslim et", geri_al);
                   });
}

void Bildirimler::bilgi_balonu(const std::string& baslik, const std::string& alt) { balonlar_.goster(baslik, alt); }

void Bildirimler::balon(const std::string& baslik, const std::string& alt, std::function<void()> eylem) {
  balonlar_.goster(baslik, alt, std::move(eylem));
}

void Bildirimler::aski_alindi_balonu(const std::string& hasta, const std::optional<capture::Recete>& recete,
                                     const std::string& yer, const std::string& soguk_yer) {
  const auto m = aski_alindi_metni(hasta, yer, soguk_yer);
  auto* s = &sayfalar_;
  auto* i = &iletiler_;
  // The hook is copied now and tested at acceptance; if it is empty, accepting does nothing.
  auto koy = k_.aski_poset_koy;
  balonlar_.goster(m.baslik, m.alt, [s, i, hasta, recete, koy] {
    ui::onay_sor(*s, *i, "Askıyı Düzenle", hasta + " kaydını düzenlemek istediğinize emin misiniz?",
                 "Evet, düzenle", "Yoksay", [recete, koy] {
                   if (koy) koy(recete);
                 });
  });
}

void Bildirimler::siparis_balonu(std::int64_t sip_id, const std::string& hasta) {
  const auto m = siparis_metni(hasta);
  auto* s = &sayfalar_;
  auto* i = &iletiler_;
  auto ac = k_.sip_liste_ac;
  balonlar_.goster(m.baslik, m.alt, [s, i, hasta, sip_id, ac] {
    ui::onay_sor(*s, *i, "Siparişi Düzenle", hasta + " için açılan siparişi düzenlemek istediğinize emin misiniz?",
                 "Evet, düzenle", "Yoksay", [sip_id, ac] {
                   if (ac) ac(sip_id);
                 });
  });
}

}  // namespace morvadelin::hold
