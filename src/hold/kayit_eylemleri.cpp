/*
 * Runs the actions a user starts on the hold page: deliver, hang again, deliver with WhatsApp,
 * edit, print, message and remind. The two plain status changes read the selected record, ask,
 * write, reload the page through yenile and only then show a balloon. Since the question can stay
 * open for long, the result of the write, not the record read earlier, decides what is reported.
 * The quick WhatsApp delivery and the reminder window hand the prescription code to askilar_ and
 * learn the outcome in a callback.
 */
#include "hold/kayit_eylemleri.h"

#include <variant>

#include "capture/bildirimler.h"
#include "core/eczane.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/zaman.h"
#include "hold/kayit.h"
#include "hold/manuel_diyalogu.h"
#include "hold/yer.h"
#include "messages/hatirlatma_penceresi.h"
#include "messages/whatsapp.h"
#include "print/baski.h"
#include "print/onizleme.h"

namespace morvadelin::hold {

namespace {

// Counts as empty when nothing is held, or when the bytes or the plain text have no length;
// another kind of content passes as printable. Both receipt paths ask this first, so the printer
// choice does not open for a record that has no receipt data.
bool bos_icerik(const print::Icerik& i) {
  if (std::holds_alternative<std::monostate>(i)) return true;
  if (const auto* b = std::get_if<print::Baytlar>(&i)) return b->veri.empty();
  if (const auto* m = std::get_if<print::DuzMetin>(&i)) return m->metin.empty();
  return false;
}

// Yazımdan sonraki yenileme: okunamazsa yalnızca günlüğe; yazılmış iş (balon, mesaj) yoluna devam eder.
void yenile(AskilarSayfasi& s) {
  try {
    s.yukle();
  } catch (const std::exception& e) {
    core::gunluk_yaz("aski", "Aski sayfasi yenilenemedi", e);
  }
}

}  // namespace

ui::IletiKutusu KayitEylemleri::kutu(const AskilarSayfasi& s, std::string baslik, std::string metin,
                                     std::string simge, std::string tur) const {
  // The page's widget path goes in last and ties the box to the page. Code that is given only a
  // window path, such as wa_hazir_gonder, fills the box itself.
  return {std::move(baslik), std::move(metin), std::move(simge), std::move(tur), s.widget().yol()};
}

// k is a copy read before the question, so its status check only spares the user a needless
// question. What happened in the meantime is known from the value teslim_isaretle returns.
void KayitEylemleri::teslim(AskilarSayfasi& s) {
  const auto k = sec_kayit(s.secili());
  if (!k) return;
  if (k->durum == "teslim") {
    h_.iletiler.goster(kutu(s, "Zaten Teslim", "'" + k->hasta_adi + "' zaten teslim edilmiş.", "info"));
    return;
  }
  if (h_.iletiler.goster(kutu(s, "Teslim Edildi Yap", kayit_sorusu(k->hasta_adi, k->recete_no, TESLIM_SORU_SONU),
                              "question", "yesno")) != "yes")
    return;
  TeslimYazimi r;
  try {
    r = teslim_isaretle(k->id, h_.oturum.aktif_personel(), core::zaman_simdi());
  } catch (const std::exception& e) {
    h_.iletiler.goster(kutu(s, "Hata", e.what(), "error"));
    return;
  }
  // Soru açıkken başka terminal teslim ettiyse ya da sildiyse yazılan bir şey yoktur: balon da yok.
  if (r == TeslimYazimi::ZatenTeslim) {
    h_.iletiler.goster(kutu(s, "Zaten Teslim", "'" + k->hasta_adi + "' zaten teslim edilmiş.", "info"));
    yenile(s);
    return;
  }
  // Reloading comes before the Yok exit, so the list is brought up to date even when there was
  // nothing to write.
  yenile(s);
  if (r == TeslimYazimi::Yok) return;
  // Joins the freed places for the balloon: "A1" and cold "S2" give "A1 + S2", while a cold place
  // alone gives "S2" with no leading plus sign.
  std::string bosalan = k->aski_yeri;
  if (!k->aski_yeri_soguk.empty()) bosalan += (bosalan.empty() ? "" : " + ") + k->aski_yeri_soguk;
  // The balloon is shown later, when k no longer exists, so its fields are copied into the
  // capture. The undo callback likewise carries just the id and the name and does not touch the
  // page, which may be closed by then.
  h_.zamanlama.sonra(400, [this, id = k->id, hasta = k->hasta_adi, rno = k->recete_no, bosalan] {
    bildirimler_.teslim_balonu(id, hasta, rno, bosalan, [this, id, hasta] { askilar_.teslim_geri_al(id, hasta); });
  });
}

void KayitEylemleri::yeniden_aski(AskilarSayfasi& s) {
  const auto k = sec_kayit(s.secili());
  if (!k) return;
  // Shared by two exits: the check before the question, and the write that finds nothing to
  // change.
  auto zaten = [&] { h_.iletiler.goster(kutu(s, "Zaten Askıda", "'" + k->hasta_adi + "' zaten askıda.", "info")); };
  if (k->durum != "teslim") {
    zaten();
    return;
  }
  if (h_.iletiler.goster(kutu(s, "Yeniden Askıya Al", kayit_sorusu(k->hasta_adi, k->recete_no, YENIDEN_SORU_SONU),
                              "question", "yesno")) != "yes")
    return;
  // Balonun geri almasıyla aynı yol: eski dişi arada başka poşet aldıysa ilk boş diş verilir; iki
  // askıdaki poşet aynı dişi paylaşmaz.
  GeriAlmaSonucu r;
  try {
    r = askiya_geri_al(k->id);
  } catch (const std::exception& e) {
    h_.iletiler.goster(kutu(s, "Hata", e.what(), "error"));
    return;
  }
  // The question may have been answered after the record changed elsewhere. The page is then
  // stale, so this exit reloads it, unlike the early one.
  if (r.durum == GeriAlmaSonucu::Durum::Degismedi) {
    zaten();
    yenile(s);
    return;
  }
  yenile(s);
  // Poşet başka dişe gittiyse ya da yersiz kaldıysa personel nereye asacağını bilmeli.
  if (r.durum != GeriAlmaSonucu::Durum::Eski) bildirimler_.bilgi_balonu(k->hasta_adi + " yeniden askıda", geri_alindi_alti(r));
}

void KayitEylemleri::teslim_wa_hizli(AskilarSayfasi& s, std::function<void()> bitti) {
  // Yazım arka plana geçmeden biten her yolda (seçim yok, vazgeçildi, reddedildi) düğme burada açılır.
  bool arkada = false;
  // Its destructor calls bitti on every return below, so a new early exit needs no call of its
  // own. It holds arkada by reference and therefore sees the value set just before the background
  // write.
  struct Son {
    bool& arkada;
    std::function<void()>& bitti;
    ~Son() {
      if (!arkada && bitti) bitti();
    }
  } son{arkada, bitti};
  const auto iid = s.secili();
  if (!iid) {
    h_.iletiler.goster(kutu(s, "Seçim Yok", "Teslim için bir kayıt seçin.", "info"));
    return;
  }
  std::optional<SeciliKayit> k;
  try {
    k = kayit_oku(std::stoll(*iid));
  } catch (const data::VeritabaniHatasi& e) {
    h_.iletiler.goster(kutu(s, "Hata", e.what(), "error"));
    return;
  }
  if (!k) return;
  if (k->durum == "teslim") {
    h_.iletiler.goster(kutu(s, "Zaten Teslim", "'" + k->hasta_adi + "' zaten teslim edilmiş.", "info"));
    return;
  }
  // Durum satırı ana sayfanındır: bu sayfada kutu söyler.
  if (askilar_.teslim_suruyor(k->id)) {
    h_.iletiler.goster(kutu(s, "Teslim Sürüyor", "'" + k->hasta_adi + "' teslimi yazılıyor; ikinci kez alınmadı.", "info"));
    return;
  }
  // The background delivery finds the record by prescription code, not by id, so a record without
  // a code cannot take this path.
  if (k->recete_no.empty()) {
    h_.iletiler.goster(kutu(s, "Reçete No Yok",
                            "'" + k->hasta_adi + "' kaydında reçete no yok.\nBu kaydı Düzenle penceresinden teslim edin.",
                            "warning"));
    return;
  }
  if (h_.iletiler.goster(kutu(s, "Teslim Et + WhatsApp",
                              k->hasta_adi + "\nReçete: " + k->recete_no +
                                  "\n\nTeslim edilecek ve WhatsApp mesajı açılacak.\nOnaylıyor musunuz?",
                              "question", "yesno")) != "yes")
    return;
  // Sayfa, barkodla teslim sonucunu bildirdiğinde yenilenir (vazgeçilse de): yazım arka planda biter.
  std::weak_ptr<AskilarSayfasi> zayif = s.weak_from_this();
  // From here the callback owns the call to bitti; the guard stays silent, otherwise it would run
  // at once and again when the write ends.
  arkada = true;
  // bitti runs first and does not depend on the page. The reload needs both checks: the page
  // object can be gone, or still be held while its Tk window is already destroyed.
  askilar_.barkod_teslim_dene(k->recete_no, durum_, [zayif, bitti](TeslimSonucu) {
    if (bitti) bitti();
    if (auto p = zayif.lock(); p && p->widget().winfo_exists()) yenile(*p);
  });
}

// Gives the dialog its outside effects as callbacks, so printing, messaging and the undo balloon
// stay on this object. Boxes raised from them are tied to the dialog's own window path, ust.
void KayitEylemleri::duzenle(AskilarSayfasi& s) {
  DuzenlemeBaglari b;
  b.katalog = katalog_;
  b.fis_bas = [this](const std::string& ust, std::int64_t aid) {
    // Saklanan poşet basılır: kaydedilmemiş değişiklikler fişte yoktur.
    const print::Icerik icerik = print::aski_fis_metni(aid);
    if (bos_icerik(icerik)) {
      h_.iletiler.goster({"Hata", "Fiş verisi bulunamadı.", "error", "ok", ust});
      return;
    }
    yazdirma_.aski_yazici_sec_ve_yazdir(ust, icerik);
  };
  b.wa = [this](const std::string& ust, std::int64_t aid, const std::string& hasta, const std::string& tel) {
    wa_hazir_gonder(ust, aid, hasta, tel);
  };
  b.teslim_balonu = [this](std::int64_t aid, const std::string& hasta, const std::string& rno, const std::string& yer) {
    bildirimler_.teslim_balonu(aid, hasta, rno, yer, [this, aid, hasta] { askilar_.teslim_geri_al(aid, hasta); });
  };
  // Kept as a weak pointer: this object does not keep a closed dialog alive.
  duzenleme_ = DuzenlemeDiyalogu::ac(h_, s, std::move(b));
}

void KayitEylemleri::fis_bas(AskilarSayfasi& s) {
  const auto k = sec_kayit(s.secili());
  if (!k) return;
  const print::Icerik icerik = print::aski_fis_metni(k->id);
  if (bos_icerik(icerik)) {
    h_.iletiler.goster(kutu(s, "Hata", "Fiş verisi bulunamadı.", "error"));
    return;
  }
  yazdirma_.aski_yazici_sec_ve_yazdir(s.widget().yol(), icerik);
}

void KayitEylemleri::whatsapp(AskilarSayfasi& s) {
  const auto k = sec_kayit(s.secili());
  if (!k) return;
  // Trimmed before the test, so a phone field holding only spaces counts as missing; the trimmed
  // form is also what gets dialled.
  const std::string tel = core::kirp(k->telefon);
  if (tel.empty()) {
    h_.iletiler.goster(kutu(s, "Telefon Yok",
                            "'" + k->hasta_adi +
                                "' kaydında telefon numarası yok.\nDüzenle penceresinden ekleyebilirsiniz.",
                            "warning"));
    return;
  }
  wa_hazir_gonder(s.widget().yol(), k->id, k->hasta_adi, tel);
}

// Reading the items, building the text and opening the chat share one try, so a failure in any
// step ends in the same box.
void KayitEylemleri::wa_hazir_gonder(const std::string& ust, std::int64_t aid, const std::string& hasta,
                                     const std::string& tel, bool manuel) {
  try {
    const std::string blok = messages::wa_kalem_blogu(hazir_kalemleri(aid), " ilacınız");
    messages::aski_wa_ac(tel, hazir_mesaji(hasta, manuel, blok, messages::teslim_saati_satiri(), core::eczane_adi()));
  } catch (const std::exception& e) {
    h_.iletiler.goster({"Hata", e.what(), "error", "ok", ust});
  }
}

void KayitEylemleri::manuel_kayit_ekle(AskilarSayfasi& s) {
  // Fixes manuel to true for messages sent after a manual entry; the other callers leave it false.
  manuel_kayit_ac(y_, h_, s,
                  {&yazdirma_, [this](const std::string& ust, std::int64_t aid, const std::string& hasta,
                                      const std::string& tel) { wa_hazir_gonder(ust, aid, hasta, tel, true); }});
}

void KayitEylemleri::liste_yazdir(AskilarSayfasi& s) { print::aski_liste_onizleme(s.widget(), yazdirma_, ""); }

// The reminder window wants a plain yes or no, so only TeslimSonucu::Teslim becomes true and every
// other outcome false. Delivery runs through the same barkod_teslim_dene as the quick action.
void KayitEylemleri::hatirlatma(int gun_esigi, const std::string& ust) {
  auto teslim = [this](const std::string& recete_no, std::function<void(bool)> sonuc) {
    askilar_.barkod_teslim_dene(recete_no, durum_, [sonuc = std::move(sonuc)](TeslimSonucu r) {
      if (sonuc) sonuc(r == TeslimSonucu::Teslim);
    });
  };
  messages::aski_hatirlatma_penceresi(y_, h_, teslim, gun_esigi, ust);
}

}  // namespace morvadelin::hold
