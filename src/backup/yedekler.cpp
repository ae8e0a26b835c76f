/*
 * Runs manual and automatic backups, checks the results, and makes sure that closing the program
 * leaves time for the day's backup. A run copies the database to each target, checks the copy, and
 * only then prunes older files and counts the target as successful; one failing target does not
 * stop the others. Automatic runs start from a repeating timer or from kapanis, share one timed
 * mutex, and record their outcome in the stored status that decides later warnings. Work happens
 * on background threads, so log lines, balloons and dialogs go back through h_.gonder. The page's
 * manual run also leaves the copy's check result in son_kopya_, which db_butunluk_kontrol may use
 * once.
 */
#include "backup/yedekler.h"

#include <atomic>
#include <charconv>
#include <fstream>
#include <thread>

#include "core/arka_is.h"
#include "core/ayar.h"
#include "core/gunluk.h"
#include "core/metin.h"
#include "core/saat.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/baglanti.h"
#include "tk/sessiz.h"

namespace morvadelin::backup {

namespace fs = std::filesystem;

namespace {

std::string hata_metni(const std::exception& e) { return e.what(); }

// Kilidi o an biri tutuyor mu: alınabiliyorsa hemen bırakılır.
bool tutuluyor(const std::shared_ptr<std::timed_mutex>& kilit) {
  // No mutex counts as not held. The answer is only a snapshot: another thread may take the lock
  // right after it is released here.
  if (!kilit) return false;
  if (!kilit->try_lock()) return true;
  kilit->unlock();
  return false;
}

}  // namespace

// to_chars ignores the locale, so the separator is a point everywhere: 1.46 becomes "1.5". It
// writes no terminating zero, hence the string is built up to r.ptr.
std::string bir_ondalik(double x) {
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::fixed, 1);
  return std::string(b, r.ptr);
}

Yedekler::Yedekler(YedekHizmetleri& h, YedekAyari ayar) : h_(h), ayar_(std::move(ayar)) {}

std::chrono::steady_clock::time_point Yedekler::simdi() const { return ayar_.simdi ? ayar_.simdi() : core::sabit_simdi(); }

void Yedekler::uyu(std::chrono::milliseconds ms) const {
  if (ayar_.uyu)
    ayar_.uyu(ms);
  else
    std::this_thread::sleep_for(ms);
}

void Yedekler::is_baslat(std::function<void()> fn) const {
  // İş parçacığından kaçan istisna süreci bitirirdi: hedeflerin dışındaki bir hata (ayarlar
  // okunamadı gibi) işi bitirir, günlüğe yazılır; kilit zaten bırakılmıştır.
  auto govde = [fn = std::move(fn)] {
    try {
      fn();
    } catch (...) {
      core::hata_yaz("oto_yedek", "Yedek işi yarıda kaldı", core::hata_bilgisi(std::current_exception()));
    }
  };
  core::arkada_calistir(ayar_.is_baslat, std::move(govde));
}

// An empty callback becomes one that does nothing, so the callers can log without checking.
// Otherwise each line is copied into a posted function, because the worker's strings may be gone
// when it runs.
LogFn Yedekler::gonderen(LogFn log_fn) const {
  if (!log_fn) return [](const std::string&, const std::string&) {};
  return [this, log_fn = std::move(log_fn)](const std::string& m, const std::string& renk) {
    h_.gonder([log_fn, m, renk] { log_fn(m, renk); });
  };
}

Balon Yedekler::yedek_balonu(std::string baslik, std::string alt_yazi) const {
  // Hak tıklandığı anda giriş yapmış kişiye göre sorulur.
  YedekHizmetleri* h = &h_;
  return Balon{std::move(baslik), std::move(alt_yazi), [h] {
                 if (h->yetki_var("yedek")) h->yedek_sayfasi_ac();
               }};
}

// The setting is read on each call, so a run uses the targets stored at its start and the page
// does not have to notify this object.
std::vector<Hedef> Yedekler::yedek_hedefleri() const {
  std::string ikinci;
  const core::Sozluk yerel = core::ayar_yerel_yukle();
  if (auto it = yerel.find("yedek_klasor_2"); it != yerel.end() && it->is_string()) ikinci = it->get<std::string>();
  return backup::yedek_hedefleri(core::yollar().YEDEK_KLASOR, ikinci);
}

Yedekler::CalismaSonucu Yedekler::db_yedek_calistir(LogFn log_fn) {
  const LogFn log = gonderen(std::move(log_fn));
  // The stamp stops at the minute, so a run at 14:05 ends in "_1405.db" and a second one within
  // that minute gets the same name.
  const std::string damga = core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d_%H%M");
  const std::string ad = std::string(YEDEK_ONEKI) + damga + ".db";
  const auto hedefler = yedek_hedefleri();
  CalismaSonucu s;
  s.hedef = static_cast<int>(hedefler.size());
  for (const Hedef& h : hedefler) {
    try {
      log("📁 " + h.etiket + " hedefe yazılıyor…", "");
      const fs::path canli = core::yollar().DB_YOLU;
      // Read before the copy starts; together with the second reading after the check it brackets
      // the whole copy. Reading it later could miss a write made while copying.
      const auto once = degisim_sayaci(canli);
      const fs::path yol = data::db_yedek_al(h.klasor / ad, {}, false, ayar_.kopya);
      // Bozuk bir veritabanının kopyası geçmiş sayılmaz: tekrarlanan elle yedekler son sağlam
      // kopyaları 30 yerin dışına itmesin.
      const std::string denetim = yedek_dosya_butunluk(yol);
      // Kopya canlı dosyanın sayfa sayfa aynısı: kopyalama boyunca sayaç değişmediyse denetimi
      // canlının o anki hâlinin de denetimidir.
      if (const auto sonra = degisim_sayaci(canli); once && sonra == once && denetim != "?") {
        // The backup and the later check may run on different threads, so son_kopya_ is touched
        // only under this mutex.
        std::lock_guard k(kopya_m_);
        son_kopya_ = DenetlenenKopya{canli, *sonra, denetim};
      }
      if (denetim != "ok") {
        s.bozuk = denetim;
        // Throwing makes a damaged copy a failed target: yedek_temizle is skipped, so no older
        // copy is deleted on its account, and basarili does not rise.
        throw std::runtime_error("bütünlük denetimi: " + denetim);
      }
      const double mb = static_cast<double>(fs::file_size(yol)) / 1048576.0;
      log("✅ " + h.etiket + ": " + ad + " (" + bir_ondalik(mb) + " MB)", "yesil");
      log("   📂 " + h.klasor.string(), "");
      yedek_temizle(h.klasor);
      ++s.basarili;
    } catch (const std::exception& e) {
      log("❌ " + h.etiket + " hedefe yedeklenemedi: " + hata_metni(e), "kirmizi");
      core::gunluk_yaz("yedek", h.etiket + " hedef başarısız (" + h.klasor.string() + ")", e);
    }
  }
  // One good target is enough to record the backup; the log line still shows the ratio, such as
  // 1/2.
  if (s.basarili > 0) {
    son_yedek_isaretle(damga);
    core::gunluk_yaz("yedek", ad + " yedek alındı (" + std::to_string(s.basarili) + "/" + std::to_string(s.hedef) +
                                  " hedef)");
  }
  return s;
}

// Looks for a finding in two places: first the result left by a copy that still matches the live
// file, which costs almost nothing, then a full scan. Exceptions end here, so a worker can call it
// without its own handler.
void Yedekler::db_butunluk_kontrol(LogFn log_fn) {
  const LogFn log = gonderen(std::move(log_fn));
  try {
    std::optional<std::string> bulgu;
    {
      // Lives only inside this block, so the connection is gone before the results are reported.
      data::Baglanti con = data::db_baglan();
      if (const auto k = kopyanin_bulgusu(con)) {
        bulgu = *k;
      } else {
        const auto satir = con.tek("PRAGMA integrity_check");
        if (satir && satir->size() > 0) bulgu = (*satir)[0].metin();
      }
    }
    if (bulgu && *bulgu != "ok") {
      core::gunluk_yaz("butunluk", "BOZUK: " + *bulgu);
      log("⚠️ Bütünlük sorunu: " + *bulgu, "kirmizi");
      const std::string metin =
          "⚠️ Veritabanı bütünlük hatası:\n" + *bulgu + "\n\nLütfen destek hattını arayın. Bu yedek alınmış durumda.";
      YedekHizmetleri* h = &h_;
      // The dialog is posted because this method runs on a worker; only the text and the service
      // pointer travel with it.
      h_.gonder([h, metin] { h->hata_kutusu("Veritabanı Hatası", metin); });
    } else {
      core::gunluk_yaz("butunluk", "ok");
      log("🔍 Bütünlük kontrolü: sağlam (ok)", "yesil");
    }
  } catch (const std::exception& e) {
    core::gunluk_yaz("butunluk", "Kontrol çalıştırılamadı", e);
    try {
      log("❌ Bütünlük kontrolü çalıştırılamadı: " + hata_metni(e), "kirmizi");
    } catch (...) {
      // Satır gönderilemiyorsa program kapanıyordur; hata yukarıda günlükte.
    }
  } catch (...) {
    core::gunluk_yaz("butunluk", "Kontrol çalıştırılamadı", core::hata_bilgisi(std::current_exception()));
  }
}

// Returns SQLite's file change counter, stored big-endian in header bytes 24 to 27: 00 00 01 02
// gives 258. A file that cannot be opened, is shorter than 28 bytes or lacks the signature gives
// nullopt. The signature is compared with an explicit length of 16 because its last byte is a
// zero.
std::optional<std::uint32_t> degisim_sayaci(const fs::path& db) {
  std::ifstream f(db, std::ios::binary);
  char b[28];
  if (!f.read(b, sizeof b) || std::string_view(b, 16) != std::string_view("SQLite format 3\0", 16)) return std::nullopt;
  // Going through unsigned char matters: where char is signed, a byte of 0xFF would widen to
  // 0xFFFFFFFF and spoil the other three bytes.
  const auto u = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])); };
  return u(24) << 24 | u(25) << 16 | u(26) << 8 | u(27);
}

std::optional<std::string> Yedekler::kopyanin_bulgusu(data::Baglanti& con) {
  std::optional<DenetlenenKopya> k;
  {
    std::lock_guard kilit(kopya_m_);
    // Taken out before the tests below, so a result that is rejected is gone too and the next call
    // does a full scan.
    k.swap(son_kopya_);  // bir kez kullanılır
  }
  if (!k || k->db != core::yollar().DB_YOLU) return std::nullopt;
  // WAL kipinde sayaç her yazıda artmaz: dosya yine denetlenir.
  const auto kip = con.tek("PRAGMA journal_mode");
  if (!kip || (*kip)[0].metin() == "wal") return std::nullopt;
  // Okuma kilidi alınınca sayaç sabittir: hiçbir terminal bu arada yazamaz.
  if (!con.islem_acik()) con.calistir("BEGIN");
  (void)con.tek("SELECT count(*) FROM sqlite_master");
  // BEGIN alone takes no lock in SQLite; the SELECT before this line does. The counter therefore
  // has to be read after that SELECT and before the commit.
  const auto sayac = degisim_sayaci(k->db);
  con.commit();
  // An equal counter means no committed change since the copy, so its verdict also holds for the
  // live file. With 41 recorded and 42 read now, the caller scans again.
  if (!sayac || *sayac != k->sayac) return std::nullopt;
  return k->bulgu;
}

void Yedekler::oto_yedek_zamanlayici() {
  // Returning here also skips the re-arming at the end, so the timer chain stops for good once
  // automatic backup is off.
  if (!h_.oto_yedek_acik()) return;  // veritabanı başka bilgisayarda ya da kapanış başladı
  try {
    if (!oto_yedek_bugun_alindi()) {
      // The job shares ownership of the mutex, so it stays valid however long the worker runs.
      auto kilit = h_.oto_yedek_kilit();
      is_baslat([this, kilit] { oto_yedek_calistir(kilit, false); });
    }
  } catch (const std::exception& e) {
    core::gunluk_yaz("oto_yedek", "Zamanlayıcı hatası", e);
  }
  // Outside the try block, so a failed check or start does not cost the following ticks.
  h_.sonra(OTO_YEDEK_ARALIK_MS, [this] { oto_yedek_zamanlayici(); });
}

// nullopt means no run took place, because the lock was missing or busy or the day was already
// done. 0 means a run in which each target failed.
std::optional<int> Yedekler::oto_yedek_calistir(std::shared_ptr<std::timed_mutex> kilit, bool kapanis) {
  if (!kilit) return std::nullopt;
  std::unique_lock<std::timed_mutex> tut(*kilit, std::defer_lock);
  // At closing it is worth waiting for a run in progress, since the program is about to end. A
  // timer tick gives up at once because another run is already at work.
  const bool alindi = kapanis ? tut.try_lock_for(ayar_.kilit_bekleme) : tut.try_lock();
  if (!alindi) return std::nullopt;
  // Asked again under the lock: the run we waited for may have finished today's backup meanwhile.
  if (oto_yedek_bugun_alindi()) return std::nullopt;

  // The day, hour and file stamp all come from this one reading, so they agree even if the copy
  // runs past midnight.
  const core::Zaman z = core::Zaman::simdi();
  const std::string gun = core::zaman_yaz(z, "%Y-%m-%d");
  const std::string saat = core::zaman_yaz(z, "%H:%M");
  const std::string damga = core::zaman_yaz(z, "%Y-%m-%d_%H%M");
  const std::string ad = std::string(YEDEK_ONEKI) + damga + "_oto.db";
  const auto hedefler = yedek_hedefleri();
  int basarili = 0;
  std::vector<std::string> hatalar;
  std::string bozuk;
  const auto bas = simdi();

  for (const Hedef& h : hedefler) {
    try {
      const fs::path yol = data::db_yedek_al(h.klasor / ad, {}, true, ayar_.kopya);
      const std::string denetim = yedek_dosya_butunluk(yol);
      if (denetim != "ok") {
        bozuk = denetim;
        throw std::runtime_error("bütünlük denetimi: " + denetim);
      }
      yedek_temizle(h.klasor);
      ++basarili;
    } catch (const std::exception& e) {
      hatalar.push_back(h.etiket + ": " + hata_metni(e));
      core::gunluk_yaz("oto_yedek", h.etiket + " hedef başarısız (" + h.klasor.string() + ")", e);
    }
  }

  // Loaded after the copying and changed key by key, so entries not touched here survive the
  // rewrite. "ilk" is set on the first run only.
  Durum d = oto_yedek_durum();
  if (!d.contains("ilk")) d["ilk"] = gun;
  if (basarili > 0) {
    d["son_gun"] = gun;
    d["son_saat"] = saat;
    son_yedek_isaretle(damga);
  }
  // Full success is tracked apart from partial success. With two targets and one failure, son_gun
  // becomes today, son_tam keeps its older day, and hata holds the failed target's message.
  if (basarili == static_cast<int>(hedefler.size())) {
    d["son_tam"] = gun;
    d["hata"] = "";
  } else {
    std::string birlesik;
    for (const auto& s : hatalar) birlesik += (birlesik.empty() ? "" : "; ") + s;
    d["hata"] = core::dilim(birlesik, 0, 300);
  }
  oto_yedek_durum_yaz(d);

  const double sn = std::chrono::duration<double>(simdi() - bas).count();
  core::gunluk_yaz("oto_yedek", ad + " (" + std::to_string(basarili) + "/" + std::to_string(hedefler.size()) +
                                    " hedef, " + bir_ondalik(sn) + " sn" + (kapanis ? ", kapanışta" : "") + ")");

  // No balloon at closing. Otherwise damage takes precedence over the delay warning, so a run
  // shows at most one of them.
  if (!kapanis) {
    if (!bozuk.empty()) {
      YedekHizmetleri* hz = &h_;
      h_.gonder([hz, b = yedek_balonu("⚠️ Veritabanı bütünlük hatası",
                                      "Otomatik yedek denetimde sorun buldu. Lütfen destek hattını arayın.")] {
        hz->balon_goster(b);
      });
    } else if (basarili < static_cast<int>(hedefler.size())) {
      oto_yedek_uyari_bak(d);
    }
  }
  return basarili;
}

void Yedekler::oto_yedek_uyari_bak(Durum d) {
  const core::Zaman z = core::Zaman::simdi();
  const auto g = oto_yedek_gecikme(d, z);
  // No value means there is nothing to warn about now, and the status stays unwritten.
  if (!g) return;
  // Gün balondan önce yazılır: gösterilemeyen balon da o gün yinelenmez.
  d["uyari_gun"] = core::zaman_yaz(z, "%Y-%m-%d");
  oto_yedek_durum_yaz(d);
  YedekHizmetleri* hz = &h_;
  h_.gonder([hz, b = yedek_balonu("⚠️ Otomatik yedek " + std::to_string(g->gecen) + " gündür tam alınamıyor",
                                  g->alt.empty() ? "Yedek penceresini açıp hedefleri kontrol edin." : g->alt)] {
    hz->balon_goster(b);
  });
}

void Yedekler::kapanis(KapanisEkrani& ekran) {
  if (!h_.oto_yedek_acik()) return;
  // Bayrak önce kapanır: bekleme sırasında gelen ikinci kapanış ya da 30 dakikalık vuruş yeni bir
  // çalışma başlatmaz.
  h_.oto_yedek_kapat();
  try {
    oto_yedek_kapanista(ekran);
  } catch (const std::exception& e) {
    core::gunluk_yaz("oto_yedek", "Kapanışta yedek alınamadı", e);
  } catch (...) {
    core::gunluk_yaz("oto_yedek", "Kapanışta yedek alınamadı", core::hata_bilgisi(std::current_exception()));
  }
}

void Yedekler::oto_yedek_kapanista(KapanisEkrani& ekran) {
  auto kilit = h_.oto_yedek_kilit();
  // Even when today's backup is recorded, a held lock means a run is still working, so closing
  // goes on to wait for it.
  if (oto_yedek_bugun_alindi() && !tutuluyor(kilit)) return;

  // Gizleme ve duyuru bir incelik: olmasalar da yedek alınır, kapanış sürer.
  try {
    ekran.ana_pencereyi_gizle();
  } catch (...) {
    core::hata_yaz("oto_yedek", "Ana pencere gizlenemedi", core::hata_bilgisi(std::current_exception()));
  }
  try {
    ekran.duyuru_goster();
  } catch (...) {
    core::hata_yaz("oto_yedek", "Kapanış duyurusu kurulamadı", core::hata_bilgisi(std::current_exception()));
  }
  auto kapat = [&ekran] {
    try {
      ekran.duyuru_kapat();
    } catch (...) {
      tk::sessiz_gecis_say();
      // Kök pencere birazdan bütün pencereleriyle gider.
    }
  };

  // Shared, because the wait below may hit its limit while the worker is still running; the worker
  // can then still set the flag after this method has returned.
  auto bitti = std::make_shared<std::atomic<bool>>(false);
  try {
    is_baslat([this, kilit, bitti] {
      try {
        oto_yedek_calistir(kilit, true);
      } catch (...) {
        // Set before rethrowing, otherwise a failed backup would keep the closing screen up until
        // the time limit.
        bitti->store(true);
        throw;  // is_baslat günlüğe yazar
      }
      bitti->store(true);
    });
  } catch (...) {
    // If the job cannot start, the announcement is taken down first; kapanis then logs the error
    // and closing continues.
    kapat();
    throw;
  }

  const auto son = simdi() + ayar_.kapanis_sinir;
  // Three things end the wait: the worker finishing, the time limit, or olaylari_isle returning
  // false or throwing. Events are processed between the short sleeps, so the announcement can
  // still be drawn.
  while (!bitti->load() && simdi() < son) {
    bool devam = false;
    try {
      devam = ekran.olaylari_isle();
    } catch (...) {
      tk::sessiz_gecis_say();
      // Araç takımının hatası (kök başka bir çağrıyla gitti) beklemeyi bitirir; kapanış sürer.
    }
    if (!devam) break;
    uyu(ayar_.kapanis_aralik);
  }
  kapat();
}

}  // namespace morvadelin::backup
