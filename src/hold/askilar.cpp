/*
 * Takes a scanned code through a bag's delivery and lets that delivery be undone. Lookup,
 * questions and message text are handled on the main thread, the database write runs on a worker,
 * and the outcome is posted back to the main thread, where the message and balloons start. The set
 * of ids being written is touched only on the main thread, so it needs no lock. Deferred callbacks
 * check the liveness token before they use the object.
 */
#include "hold/askilar.h"

#include <thread>

#include "capture/bildirimler.h"
#include "core/arka_is.h"
#include "core/gunluk.h"
#include "core/zaman.h"
#include "hold/duzenleme.h"
#include "messages/whatsapp.h"
#include "tk/yorumlayici.h"
#include "ui/kilit_beklemesi.h"
#include "ui/tema.h"

namespace morvadelin::hold {

// The hook holds its own shared_ptr to the saver rather than this, so a copy of the hook keeps the
// saver alive by itself.
Askilar::Askilar(tk::Yorumlayici& y, const ui::Hizmetler& h, capture::Bildirimler& bildirimler)
    : y_(y), h_(h), bildirimler_(bildirimler), kaydetme_(std::make_shared<AskiKaydetme>(y, h, bildirimler)) {
  kaydetme_->katalog_bagla(katalog_);
  kaydet_kancasi_ = [k = kaydetme_](const KaydetIstegi& istek) { k->calistir(istek); };
}

// The destructor body runs before the members are destroyed, so the token ends while they are
// still intact.
Askilar::~Askilar() { canli_.bitir(); }

// Early exits call sonuc before this function returns; once the write is queued, sonuc has been
// moved into the worker and bildir must not be used again.
void Askilar::barkod_teslim_dene(const std::string& recete_no, DurumSatiri& durum, TeslimGeri sonuc) {
  auto bildir = [&sonuc](TeslimSonucu s) {
    if (sonuc) sonuc(s);
  };
  std::optional<AskidakiPoset> p;
  try {
    p = askidaki_poset(recete_no);
  } catch (const std::exception& e) {
    h_.iletiler.goster({"Hata", e.what(), "error"});
    bildir(TeslimSonucu::Basarisiz);
    return;
  }
  // Delivered and unknown codes both report Yok; only what the user sees differs.
  if (!p) {
    if (auto t = teslim_edilmis(recete_no)) {
      aski_teslim_edilmis_dialog(recete_no, *t);
    } else {
      durum.durum_yaz("Askıda böyle bir kod yok:  " + recete_no, ui::WARNING);
    }
    bildir(TeslimSonucu::Yok);
    return;
  }
  // Önceki okutmanın yazımı kilidi bekliyor: ikinci yazım hastaya iki mesaj ve iki balon verirdi.
  auto suruyor = [&] {
    if (!yaziliyor_.count(p->id)) return false;
    durum.durum_yaz(TESLIM_SURUYOR + recete_no, ui::WARNING);
    bildir(TeslimSonucu::Vazgecildi);
    return true;
  };
  if (suruyor()) return;
  const auto uyarilar = teslim_uyarilari(*p);
  // Without warnings no question is asked; any answer other than "yes" counts as giving up.
  if (!uyarilar.empty() &&
      h_.iletiler.goster({"Teslim Onayı", teslim_sorusu(*p, uyarilar), "question", "yesno"}) != "yes") {
    bildir(TeslimSonucu::Vazgecildi);
    return;
  }
  // Soru açıkken aynı poşetin başka bir teslimi başlamış olabilir.
  if (suruyor()) return;
  std::string personel = h_.oturum.aktif_personel();
  if (personel.empty()) personel = "—";
  std::string telefon = p->telefon;
  if (telefon.empty()) telefon = messages::aski_telefon_ara(p->tc_tam, p->hasta_adi);
  std::string blok;
  try {
    // A failed item lookup only empties the block; the delivery still goes ahead.
    blok = messages::wa_kalem_blogu(poset_kalemleri(p->id), " ilacınız");
  } catch (const std::exception&) {
    blok.clear();
  }
  // Teslim önce yazılır: mesaj ve geri alma sunan bildirim ancak commit'ten sonra gelir. Böylece
  // geri alma bekleyen bir teslim yazımıyla hiç karşılaşmaz, yazılamayan teslim mesaj göndermez.
  // Arka plan iş parçacığı yorumlayıcının göndericisini tutar: uygulamadan uzun yaşasa da güvenli.
  auto gonder = y_.gonderici();
  auto canli = canli_.zayif();
  // Marked before the worker starts, so a second scan handled in the meantime already finds the
  // id.
  yaziliyor_.insert(p->id);
  // The worker only carries this along; it is dereferenced in the posted callback, after the token
  // check.
  core::arkada_calistir([this, gonder, yp = &y_, canli, p = *p, recete_no, telefon, blok, personel,
                         sonuc = std::move(sonuc)] {
    std::string hata;
    bool yazildi = false;
    {
      // Yazış kuralı (ui/kilit_beklemesi.h): okutma teslimi beklemez, yazış işçide; kilidi
      // bekleyen yazış görünsün, kullanıcı okutup geçmesin.
      ui::ArkaKilitGozcusu gozcu(gonder, yp, ui::TESLIM_BEKLEME_SATIRI);
      try {
        yazildi = teslim_yaz(p.id, personel, core::zaman_simdi(), "Kendisi");
      } catch (const std::exception& e) {
        hata = e.what();
        // An empty hata means no exception later on, so an exception with empty text needs a
        // substitute.
        if (hata.empty()) hata = "Teslim kaydedilemedi.";
      }
    }
    gonder([this, canli, p, recete_no, telefon, blok, hata, yazildi, sonuc] {
      if (canli.expired()) return;
      // Cleared on every outcome and before any dialog opens, so a failed delivery can be scanned
      // again.
      yaziliyor_.erase(p.id);
      if (!hata.empty()) {
        // İki okutmanın iki kutusu ayırt edilsin: hangi hastanın hangi poşeti askıda kaldı.
        h_.iletiler.goster({"Hata",
                            "Teslim kaydedilemedi; kayıt askıda kaldı.\n\n" + p.hasta_adi + "  •  " + recete_no +
                                "\n\n" + hata,
                            "error"});
        if (sonuc) sonuc(TeslimSonucu::Basarisiz);
        return;
      }
      if (!yazildi) {
        // Beklerken başka terminal teslim etti ya da sildi: mesaj ve balon onundur.
        if (const auto t = teslim_edilmis(recete_no))
          aski_teslim_edilmis_dialog(recete_no, *t);
        else
          h_.iletiler.goster({"Askı Değişti", SILINMIS_METNI, "warning"});
        if (sonuc) sonuc(TeslimSonucu::Yok);
        return;
      }
      teslim_sonrasi(p, recete_no, telefon, blok);
      if (sonuc) sonuc(TeslimSonucu::Teslim);
    });
  });
}

void Askilar::teslim_sonrasi(const AskidakiPoset& p, const std::string& recete_no, const std::string& telefon,
                             const std::string& blok) {
  // Without a phone number only the message is skipped; both timers below still run.
  if (!telefon.empty()) messages::aski_wa_ac(telefon, messages::teslim_mesaji(p.hasta_adi, blok));
  auto canli = canli_.zayif();
  h_.zamanlama.sonra(300, [this, canli, p] {
    if (!canli.expired()) bildirimler_.benzerlik_kontrol(p.hasta_adi, p.id, p.tc_tam);
  });
  // Computed now rather than in the timer, so the balloon shows the places as they were right
  // after the delivery.
  const std::string yer = bosalan_yerler(p);
  h_.zamanlama.sonra(400, [this, canli, p, recete_no, yer] {
    if (canli.expired()) return;
    // The undo may be clicked long after the balloon appears, so the token is checked once more.
    bildirimler_.teslim_balonu(p.id, p.hasta_adi, recete_no, yer, [this, canli, id = p.id, hasta = p.hasta_adi] {
      if (!canli.expired()) teslim_geri_al(id, hasta);
    });
  });
}

void Askilar::teslim_geri_al(std::int64_t aski_id, const std::string& hasta) {
  GeriAlmaSonucu r;
  try {
    r = askiya_geri_al(aski_id);
  } catch (const std::exception& e) {
    h_.iletiler.goster({"Hata", e.what(), "error"});
    return;
  }
  // Nothing changed, so neither the refresh nor the balloon follows.
  if (r.durum == GeriAlmaSonucu::Durum::Degismedi) return;
  // The undo is already done here; a failing refresh is only logged and the balloon still appears.
  if (geri_alininca_) {
    try {
      geri_alininca_();
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Geri almadan sonra sayfa tazelenemedi", e);
    }
  }
  bildirimler_.bilgi_balonu(hasta + " yeniden askıda", geri_alindi_alti(r));
}

}  // namespace morvadelin::hold
