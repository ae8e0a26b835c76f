/*
 * Keeps the daily completion marks and runs the recurring task and note reminders. Database reads
 * mostly go through arkada: a worker does the reading and returns a closure, which is then
 * delivered to the main thread and may change the members. gorev_yapildi_ holds the finished task
 * ids for the day in gorev_son_gun_, so the two have to move together. gorev_kontrol and
 * not_kontrol each schedule their next run only once the current result has been handled, and
 * failures are logged so that the cycle goes on.
 */
#include "tasks/gorevler.h"

#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/arka_is.h"
#include "core/gunluk.h"
#include "data/baglanti.h"

namespace morvadelin::tasks {

namespace {

// Works only inside a catch block, where there is a current exception. It turns the exception into
// a value that a worker can carry back to the main thread.
core::Hata simdiki_hata() { return core::hata_bilgisi(std::current_exception()); }

// Takes the connection by value so that a freshly opened one can be passed straight in;
// gorev_tamamlananlari_oku needs a named object for its non-const reference.
std::set<std::int64_t> tamamlananlar(data::Baglanti con, const std::string& gun) {
  return gorev_tamamlananlari_oku(con, gun);
}

}  // namespace

std::set<std::int64_t> gorev_tamamlananlari_oku(data::Baglanti& con, const std::string& gun) {
  std::set<std::int64_t> yeni;
  for (const auto& s : con.calistir("SELECT gorev_id FROM gorev_tamamlanan WHERE tarih=?", {gun})) yeni.insert(s[0].tam());
  return yeni;
}

Gorevler::Gorevler(const ui::Hizmetler& h, tk::Yorumlayici* y, GorevKaynaklari k) : h_(h), y_(y), k_(std::move(k)) {}

// Ends the life token before the members are destroyed, so that results still on their way from a
// worker are dropped in arkada.
Gorevler::~Gorevler() { canli_.bitir(); }

// oku runs on the worker and returns the closure that finishes the job, or an empty one if there
// is nothing to deliver. The life token is not checked around oku, so it should work on copied
// values and leave members to the returned closure. With ayni_parcacikta both halves run at once
// in the caller's thread.
void Gorevler::arkada(std::function<std::function<void()>()> oku) {
  if (k_.ayni_parcacikta) {
    if (auto bitir = oku()) bitir();
    return;
  }
  // İşçinin sonucu bölüm yaşıyorsa gelir.
  core::arkada_calistir([z = canli_.zayif(), gonder = h_.zamanlama.gonderici(), oku = std::move(oku)] {
    std::function<void()> bitir = oku();
    if (!bitir) return;
    // The token is checked when the closure is delivered, not when it is sent, because the section
    // can end while the result waits in the queue.
    gonder([z, bitir = std::move(bitir)] {
      if (!z.expired()) bitir();
    });
  });
}

YerelAn Gorevler::simdi() const { return k_.saat ? k_.saat() : yerel_simdi(); }
data::Baglanti Gorevler::baglan() const { return k_.baglan ? k_.baglan() : data::db_baglan(); }
// Returns the factory as a copy, so a worker can open its connection without reading k_.
std::function<data::Baglanti()> Gorevler::baglayici() const {
  if (k_.baglan) return k_.baglan;
  return [] { return data::db_baglan(); };
}

// Sets the marks and their day together; gorev_kontrol compares that day with today to decide
// whether to read the marks again.
void Gorevler::gorev_tamamlananlari_koy(const std::string& gun, std::set<std::int64_t> yapildi) {
  gorev_yapildi_ = std::move(yapildi);
  gorev_son_gun_ = gun;
}

void Gorevler::rozet_tazele() {
  if (rozet_tazele_) rozet_tazele_();
}

void Gorevler::sayfa_yukle() {
  // Bölüm yazdı: önceden okunan artık bayat.
  on_okuma_.reset();
  if (sayfa_yukle_) sayfa_yukle_();
}

// Reads the notes and their summaries ahead of time. The result waits in on_okuma_ until
// on_okuma_al takes it or sayfa_yukle discards it.
void Gorevler::sayfayi_isit() {
  // bitir yalnızca bölüm yaşıyorsa çalışır (arkada).
  arkada([this, baglan = baglayici()]() -> std::function<void()> {
    auto o = std::make_shared<OnOkuma>();
    try {
      auto con = baglan();
      kayitlari_oku(con, o->kayitlar);
    } catch (...) {
      // Isınmadan da açılır: sayfa kendisi okur (hatasını da o gösterir).
      core::gunluk_yaz("gorev", "Notlar önceden okunamadı", simdiki_hata());
      return {};
    }
    o->ozetler = kayit_ozetleri(o->kayitlar);
    return [this, o] { on_okuma_ = std::move(*o); };
  });
}

// Hands the prepared data over once and leaves nullopt behind, so a second call gets nothing.
std::optional<Gorevler::OnOkuma> Gorevler::on_okuma_al() { return std::exchange(on_okuma_, std::nullopt); }

std::string Gorevler::gorev_gun_anahtari() const { return gun_anahtari(zamani(simdi())); }

bool Gorevler::gorev_tamamlananlari_yukle() {
  const std::string gun = gorev_gun_anahtari();
  try {
    // The read finishes before either member is assigned. If it throws, the old marks and the old
    // day both stay and the method returns false.
    gorev_yapildi_ = tamamlananlar(baglan(), gun);
    gorev_son_gun_ = gun;
    return true;
  } catch (...) {
    core::gunluk_yaz("gorev", "Tamamlananlar okunamadi", simdiki_hata());
    return false;
  }
}

Sonuc Gorevler::gorev_tamamla_yaz(std::int64_t gid, bool tamam, bool hatada_da_isaretle) {
  // One reading of the clock serves both the day key and the timestamp, so a tick just before
  // midnight cannot have them fall on different days.
  const core::Zaman z = zamani(simdi());
  const std::string gun = gun_anahtari(z);
  Sonuc s;
  try {
    auto con = baglan();
    if (tamam) {
      const std::string kisi = h_.oturum.aktif_personel();
      // Ticking a task twice on the same day keeps a single row and replaces its person and time.
      con.calistir(
          "INSERT INTO gorev_tamamlanan (gorev_id, tarih, personel, zaman) VALUES (?,?,?,?) "
          "ON CONFLICT(gorev_id, tarih) DO UPDATE SET personel=excluded.personel, zaman=excluded.zaman",
          {gid, gun, kisi.empty() ? data::Deger() : data::Deger(kisi), core::zaman_yaz(z, core::ZAMAN_DB)});
    } else {
      con.calistir("DELETE FROM gorev_tamamlanan WHERE gorev_id=? AND tarih=?", {gid, gun});
    }
    con.commit();
  } catch (const std::exception& e) {
    core::gunluk_yaz("gorev", "Tamamlanma isareti yazilamadi", e);
    s = {false, e.what()};
  } catch (...) {
    core::gunluk_yaz("gorev", "Tamamlanma isareti yazilamadi", simdiki_hata());
    s = {false, "bilinmeyen hata"};
  }
  // A failed write normally leaves the marks in memory as they were. With hatada_da_isaretle they
  // and the badge change anyway, and the returned result still carries the error.
  if (!s.ok && !hatada_da_isaretle) return s;
  if (tamam)
    gorev_yapildi_.insert(gid);
  else
    gorev_yapildi_.erase(gid);
  rozet_tazele();
  return s;
}

void Gorevler::gorev_tamamlananlari_arkada_yukle() {
  // The day is fixed before the worker starts and stored with the result, so marks that arrive
  // late are still filed under the day they were read for.
  const std::string gun = gorev_gun_anahtari();
  arkada([this, b = k_.baglan, gun]() -> std::function<void()> {
    try {
      auto yeni = std::make_shared<std::set<std::int64_t>>(tamamlananlar(b ? b() : data::db_baglan(), gun));
      return [this, yeni, gun] {
        gorev_yapildi_ = std::move(*yeni);
        gorev_son_gun_ = gun;
      };
    } catch (...) {
      core::gunluk_yaz("gorev", "Tamamlananlar okunamadi", simdiki_hata());
      return {};
    }
  });
}

// One round of the task reminder. The next round is scheduled at the end of the delivered closure,
// or right here if the clock step fails, so rounds do not overlap.
void Gorevler::gorev_kontrol() {
  core::Zaman z;
  std::string gun, sinir;
  try {
    z = zamani(simdi());
    gun = gun_anahtari(z);
    sinir = budama_siniri(z, BUDAMA_GUN);
  } catch (...) {
    core::hata_yaz("gorev", "Gorev hatirlatici calismadi", simdiki_hata());
    h_.zamanlama.sonra(DENETIM_MS, [this] { gorev_kontrol(); });
    return;
  }
  const bool gun_degisti = gorev_son_gun_ != gun;
  const std::string kisi = h_.oturum.aktif_personel();
  // Okumalar ve budama işçide; sırası ve etkileri sonuç gelince, eskisi gibi ana iş parçacığında.
  arkada([this, b = k_.baglan, z, gun, sinir, gun_degisti, kisi]() -> std::function<void()> {
    auto baglanti = [&b] { return b ? b() : data::db_baglan(); };
    // An unset value means the marks were not read or the read failed; an empty set means nothing
    // is finished yet. Only a set value replaces gorev_yapildi_.
    std::optional<std::set<std::int64_t>> yapildi;
    if (gun_degisti) {
      try {
        yapildi = tamamlananlar(baglanti(), gun);
      } catch (...) {
        core::gunluk_yaz("gorev", "Tamamlananlar okunamadi", simdiki_hata());
      }
      // Pruning has its own try and connection, so a failed read of the marks does not prevent it.
      try {
        auto con = baglanti();
        con.calistir("DELETE FROM gorev_tamamlanan WHERE tarih < ?", {sinir});
        con.commit();
      } catch (...) {
        core::gunluk_yaz("gorev", "Eski tamamlanma kayitlari silinemedi", simdiki_hata());
      }
    }
    std::optional<std::vector<data::GorevKaydi>> gorevler;
    std::optional<core::Hata> hata;
    // With nobody signed in there is no query; gorevler and hata both stay unset and the round
    // shows no task reminders.
    if (!kisi.empty()) {
      try {
        auto con = baglanti();
        std::vector<data::GorevKaydi> v;
        for (const auto& s : con.calistir(
                 "SELECT id, baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat "
                 "FROM gorevler WHERE aktif=1 AND personel=? AND IFNULL(silindi,0)=0",
                 {kisi}))
          v.push_back(data::gorev_kaydi(s));
        gorevler = std::move(v);
      } catch (...) {
        hata = simdiki_hata();
      }
    }
    return [this, z, gun, gun_degisti, yapildi = std::move(yapildi), gorevler = std::move(gorevler),
            hata = std::move(hata)]() mutable {
      try {
        // Gün değişimi: işaretler yenilenir; okuma başarısız olsa da yeni gün kaydedilir.
        if (gun_degisti) {
          if (yapildi) gorev_yapildi_ = std::move(*yapildi);
          // Forgetting yesterday's popups lets a repeating task be announced again on the new day.
          gorev_popup_gosterildi_.clear();
          gorev_son_gun_ = gun;
        }
        // Sabit saat sayıları her bilgisayarda, kim giriş yapmış olursa olsun.
        try {
          if (saat_notu_kontrol_) saat_notu_kontrol_();
        } catch (...) {
          core::gunluk_yaz("saat_notu", "Saatli not yazilamadi", simdiki_hata());
        }
        if (hata) {
          core::hata_yaz("gorev", "Gorev hatirlatici calismadi", *hata);
        } else if (gorevler) {
          for (auto& g : hatirlatilacak_gorevler(*gorevler, gorev_popup_gosterildi_, gorev_yapildi_, z)) {
            // The id is recorded first, because g is moved away on the next line and the next
            // round must not pick the task again. The popup opens in a turn of its own, so this
            // loop does not wait for it.
            gorev_popup_gosterildi_.insert(g.at("id").tam());
            h_.zamanlama.sonra(0, [this, g = std::move(g)] { gorev_hatirlat_popup(g); });
          }
        }
      } catch (...) {
        core::hata_yaz("gorev", "Gorev hatirlatici calismadi", simdiki_hata());
      }
      // Stands outside the try, so the next round is scheduled even after an error in this one.
      h_.zamanlama.sonra(DENETIM_MS, [this] { gorev_kontrol(); });
    };
  });
}

// One round of the note reminder, in two worker passes: the first reads the notes that have a
// reminder time, the second marks the due ones in the database before their popups open.
void Gorevler::not_kontrol() {
  YerelAn an{};
  try {
    an = simdi();
  } catch (...) {
    core::hata_yaz("not", "Not hatirlatici calismadi", simdiki_hata());
    h_.zamanlama.sonra(DENETIM_MS, [this] { not_kontrol(); });
    return;
  }
  arkada([this, b = k_.baglan, an]() -> std::function<void()> {
    auto baglanti = [&b] { return b ? b() : data::db_baglan(); };
    std::optional<std::vector<NotHatirlatma>> notlar;
    std::optional<core::Hata> hata;
    try {
      auto con = baglanti();
      std::vector<NotHatirlatma> v;
      for (const auto& s : con.calistir(
               "SELECT id, baslik, icerik, renk, hatirlat_zaman FROM notlar WHERE IFNULL(silindi,0)=0 "
               "AND hatirlat_zaman IS NOT NULL AND hatirlat_zaman <> ''"))
        v.push_back(not_hatirlatma(s));
      notlar = std::move(v);
    } catch (...) {
      hata = simdiki_hata();
    }
    return [this, b, an, notlar = std::move(notlar), hata = std::move(hata)]() mutable {
      if (hata) {
        core::hata_yaz("not", "Not hatirlatici calismadi", *hata);
      } else {
        try {
          auto gosterilecek = std::make_shared<std::vector<NotHatirlatma>>();
          for (auto& n : hatirlatilacak_notlar(*notlar, not_popup_gosterildi_, an)) {
            // The key is the note's id together with its reminder time. The same time is shown
            // once, while a note moved to another time can be shown again.
            not_popup_gosterildi_.insert({n.id, *n.hatirlat_zaman});
            gosterilecek->push_back(std::move(n));
          }
          // İşaret pencereden önce yazılır; yazma da işçide, pencereler ardından açılır.
          if (!gosterilecek->empty())
            arkada([this, b, gosterilecek]() -> std::function<void()> {
              for (const auto& n : *gosterilecek) {
                // Each note has its own try, so one failed update does not stop the others, and
                // its popup still opens.
                try {
                  auto con = b ? b() : data::db_baglan();
                  con.calistir("UPDATE notlar SET hatirlatildi=1 WHERE id=?", {n.id});
                  con.commit();
                } catch (...) {
                  core::hata_yaz("not", "Not hatirlatildi isareti yazilamadi", simdiki_hata());
                }
              }
              return [this, gosterilecek] {
                for (auto& n : *gosterilecek) h_.zamanlama.sonra(0, [this, n = std::move(n)] { not_hatirlat_popup(n); });
              };
            });
        } catch (...) {
          core::hata_yaz("not", "Not hatirlatici calismadi", simdiki_hata());
        }
      }
      // Does not wait for the marking pass; not_popup_gosterildi_ already keeps those notes out of
      // the next round.
      h_.zamanlama.sonra(DENETIM_MS, [this] { not_kontrol(); });
    };
  });
}

// Removes every entry of the note, whatever its reminder time, so that it can be shown again even
// for a time already announced.
void Gorevler::not_gosterildi_unut(std::int64_t nid) {
  std::erase_if(not_popup_gosterildi_, [nid](const NotGosterimi& g) { return g.first == nid; });
}

}  // namespace morvadelin::tasks
