/*
 * Supplies the values and display texts behind the settings tabs without touching a window. A
 * typed tooth count goes through dis_hedefi into dis_uygula, the one function here that writes to
 * the database; its DisSonucu tells the caller whether to show an error or the text from
 * dolu_dis_metni. The version and backup readers turn a missing or unreadable file into a marker
 * value instead of an exception. Network addresses flow through adres_satirlari, which
 * ozet_adresleri then narrows for the summary. No state is kept between calls.
 */
#include "settings/sekme_kurallari.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/metin.h"
#include "core/sayi.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "hold/yer.h"

namespace morvadelin::settings {

namespace fs = std::filesystem;

// Clamping happens in 64 bits before the narrowing cast, so a huge number cannot wrap: "350" gives
// 300 and "-5" gives 0.
std::optional<int> dis_hedefi(std::string_view metin) {
  const auto n = core::tamsayi_oku(metin);
  if (!n) return std::nullopt;
  return static_cast<int>(std::clamp<std::int64_t>(*n, 0, EN_COK_DIS));
}

// The inner try undoes the transaction and rethrows; the outer one turns any std::exception into
// Hata with its message. hedef must not be negative, because it is used as an index when
// shrinking; dis_hedefi guarantees that. When hedef equals the current count, nothing is written
// and the result is Tamam.
DisSonucu dis_uygula(int hedef) {
  DisSonucu r;
  try {
    data::Baglanti con = data::db_baglan();
    try {
      // Yazma kilidi okumadan önce: silinecek dişe arada başka terminal poşet asamaz.
      con.calistir("BEGIN IMMEDIATE");
      std::vector<std::string> disler;
      for (const auto& s : con.calistir("SELECT etiket FROM aski_yerleri WHERE tur='dis' ORDER BY sira, id"))
        disler.push_back(s[0].metin());
      const auto n = static_cast<int>(disler.size());
      if (hedef > n) {
        std::vector<data::Degerler> yeni;
        // Labels and sira continue from the count: with 10 teeth and a target of 12, rows "11" and
        // "12" are added.
        for (int i = n + 1; i <= hedef; ++i) yeni.push_back({std::to_string(i), i});
        con.calistir_hepsi("INSERT OR IGNORE INTO aski_yerleri(etiket, tur, sira) VALUES (?,'dis',?)", yeni);
      } else if (hedef < n) {
        // Aynı bağlantıda ve işlemde; okunamazsa atar ve hiçbir şey silinmez. Kimlik 0 hiçbir
        // poşetin değildir: bütün askıdaki poşetler sayılır.
        const auto dolu = hold::dolu_yerler_haric(con, 0);
        std::vector<data::Degerler> silinecek;
        // Index hedef is the first tooth beyond those kept: with 10 teeth and a target of 8,
        // indexes 8 and 9 go, the last two in sira order.
        for (int i = hedef; i < n; ++i) {
          if (dolu.count(disler[static_cast<std::size_t>(i)])) r.dolu.push_back(disler[static_cast<std::size_t>(i)]);
          silinecek.push_back({disler[static_cast<std::size_t>(i)]});
        }
        // Checked after the loop so that the user gets the full list of occupied teeth; a single
        // one cancels the whole reduction.
        if (!r.dolu.empty()) {
          con.rollback();
          r.durum = DisSonucu::Durum::Dolu;
          return r;
        }
        // The tur condition keeps a special place with the same label from being deleted.
        con.calistir_hepsi("DELETE FROM aski_yerleri WHERE etiket=? AND tur='dis'", silinecek);
      }
      con.commit();
    } catch (...) {
      try {
        con.rollback();
      } catch (const std::exception&) {
        // Bağlantı kapanınca işlem zaten geri alınır; asıl hata aşağıda bildirilir.
      }
      throw;
    }
  } catch (const std::exception& e) {
    r.durum = DisSonucu::Durum::Hata;
    r.hata = e.what();
  }
  return r;
}

std::string dolu_dis_metni(const std::vector<std::string>& dolu) {
  std::string liste;
  for (const auto& d : dolu) liste += (liste.empty() ? "" : ", ") + d;
  return "Şu dişlerde poşet asılı, silinemez:\n\n" + liste +
         "\n\nÖnce o poşetleri teslim edin ya da başka dişe taşıyın.";
}

// dolu must count occupied teeth only, since the free count is dis - dolu: 40 and 12 give 28.
std::string yer_ozeti(int dis, int dolu, int ozel) {
  std::string s = std::to_string(dis) + " diş  ·  " + std::to_string(dolu) + " dolu  ·  " +
                  std::to_string(dis - dolu) + " boş";
  if (ozel > 0) s += "   |   " + std::to_string(ozel) + " özel yer";
  return s;
}

std::string surum_raporu(const SurumBilgisi& b) {
  return "Program sürümü      : " + b.program + "\n" + "Veritabanı şeması   : " + std::to_string(b.sema) +
         "   (bu sürüm " + std::to_string(data::SEMA_SURUM) + " bekliyor)\n" + "Veritabanı          : " + b.boyut +
         "\n" + "Son yedek           : " + b.son_yedek + "\n" + "Son otomatik yedek  : " + b.oto_yedek + "\n" +
         "Yedek hedefi sayısı : " + std::to_string(b.hedef_sayisi) + "\n" + "Veri klasörü        : " +
         b.veri_klasoru;
}

int sema_surumu_oku(const fs::path& db) {
  std::error_code ec;
  if (!fs::is_regular_file(db, ec)) return -1;
  try {
    data::Baglanti con = data::db_baglan(db);
    const auto s = con.tek("PRAGMA user_version");
    // 0 means the file opened but the query gave no row, or the stored version is 0; -1 is kept
    // for failure.
    return s ? static_cast<int>((*s)[0].tam()) : 0;
  } catch (const std::exception&) {
    return -1;
  }
}

std::string db_boyutu(const fs::path& db) {
  std::error_code ec;
  // The error_code overload reports a missing file through ec instead of throwing. 1572864 bytes
  // print as "1.5 MB".
  const auto boy = fs::file_size(db, ec);
  if (ec) return "—";
  char b[64];
  std::snprintf(b, sizeof b, "%.1f MB", static_cast<double>(boy) / 1048576.0);
  return b;
}

// An existing but empty marker file gives empty text, not the "never taken" placeholder.
std::string son_yedek_metni(const fs::path& isaret) {
  std::ifstream f(isaret, std::ios::binary);
  if (!f) return "— hiç alınmamış —";
  std::ostringstream o;
  o << f.rdbuf();
  std::string s = core::kirp(o.str());
  std::string r;
  for (char c : s) r += c == '_' ? std::string("  ") : std::string(1, c);
  return r;
}

// Rows appear in the order given; nothing is sorted here.
std::string gecmis_metni(const std::vector<data::SemaGunlukSatiri>& satirlar, const std::vector<std::string>& gunluk) {
  std::string m = "── VERİTABANI GÜNCELLEME GEÇMİŞİ ──\n";
  for (const auto& s : satirlar) {
    m += (s.sonuc.metin() == "tamam" ? "✓" : "✗") + std::string(" ") + s.zaman.metin() + "  şema " + s.surum.metin() +
         "  (program " + s.program.metin() + ")  " + s.aciklama.metin() + "\n";
    if (!s.ayrinti.metin().empty()) m += "    " + s.ayrinti.metin() + "\n";
  }
  if (satirlar.empty()) m += "  (kayıt yok)\n";
  m += "\n── SON OLAYLAR (morvadelin.log) ──\n";
  if (gunluk.empty()) {
    m += "  (kayıt yok)\n";
  } else {
    for (std::size_t i = 0; i < gunluk.size(); ++i) m += (i ? "\n" : "") + gunluk[i];
    m += "\n";
  }
  return m;
}

std::vector<std::string> adres_satirlari(const std::vector<std::string>& adresler, std::string_view makine) {
  std::vector<std::string> tum;
  auto ekle = [&](std::string a) {
    // The first occurrence wins, so two addresses that differ only in host collapse into one line
    // once the machine name replaces it.
    if (std::find(tum.begin(), tum.end(), a) == tum.end()) tum.push_back(std::move(a));
  };
  if (!makine.empty()) {
    for (const auto& a : adresler) {
      auto parcalar = core::bol(a, "/");
      // "//a/b" splits into "", "", "a", "b", so index 2 is the host; with machine "kasa" the
      // parts rejoin as "//kasa/b". Shorter addresses have no host to replace.
      if (parcalar.size() <= 2) continue;
      parcalar[2] = std::string(makine);
      std::string birlesik;
      for (std::size_t i = 0; i < parcalar.size(); ++i) birlesik += (i ? "/" : "") + parcalar[i];
      ekle(std::move(birlesik));
    }
  }
  for (const auto& a : adresler) ekle(a);
  return tum;
}

std::string yedek_adres(const std::vector<std::string>& ipler, const fs::path& veri_klasoru) {
  const std::string ip = ipler.empty() ? std::string(YER_TUTUCU_IP) : ipler.front();
  fs::path v = veri_klasoru;
  // "/srv/veri/" has an empty filename; its parent path "/srv/veri" yields "veri".
  if (!v.has_filename()) v = v.parent_path();  // sondaki "/" boş ad vermesin
  return "//" + ip + "/<paylaşım-adı>/" + v.filename().string();
}

std::string adres_ipucu(bool paylasim_var, std::string_view tarif) {
  if (paylasim_var) return "Veri klasörü paylaşımda görünüyor ama IP okunamadı. Ana bilgisayarın IP'sini elle yazın.";
  std::string s = "Bu klasör henüz ağda paylaşılmıyor. Morvadelin paylaşımı sizin yerinize açmaz.";
  // Rehberin adresi kuruluşa göredir; yoksa boş bir "tarif:" satırı bırakılmaz.
  if (!tarif.empty()) s += "\nAdım adım tarif: " + std::string(tarif);
  return s;
}

std::vector<std::string> ozet_adresleri(const std::vector<std::string>& adresler, std::string_view makine) {
  const auto tum = adres_satirlari(adresler, makine);
  std::vector<std::string> kokler;
  for (const auto& a : tum) {
    std::string_view v = a;
    while (!v.empty() && v.front() == '/') v.remove_prefix(1);
    while (!v.empty() && v.back() == '/') v.remove_suffix(1);
    // Outer slashes are stripped only for counting: "//kasa/veri" has two parts and is kept as
    // written, while "//kasa/veri/alt" has three and is dropped.
    if (core::bol(v, "/").size() == 2) kokler.push_back(a);
  }
  return kokler.empty() ? tum : kokler;
}

// "/mnt/veri//" becomes "/mnt/veri", and "//" becomes "/".
std::string ortak_yol_temizle(std::string_view yol) {
  std::string p = core::kirp(yol);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

}  // namespace morvadelin::settings
