#include "backup/yedek.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/gecici_dosya.h"
#include "core/kalici_dosya.h"
#include "core/gunluk.h"
#include "core/hatalar.h"
#include "core/metin.h"
#include "core/yollar.h"
#include "core/zaman.h"
#include "data/goc.h"
#include "data/sqlite.h"

namespace morvadelin::backup {

namespace fs = std::filesystem;

namespace {

// Karşılaştırılacak biçim: mutlak, bağları ve ".." çözülmüş, sondaki ayraçsız.
fs::path gercek_yol(const fs::path& p) {
  std::error_code ec;
  fs::path m = fs::absolute(p, ec);
  if (ec) m = p;
  fs::path g = fs::weakly_canonical(m, ec);
  if (ec) g = m.lexically_normal();
  if (!g.has_filename() && g.has_relative_path()) g = g.parent_path();
  return g;
}

bool ayni_klasor(const fs::path& a, const fs::path& b) {
  std::error_code ea, eb;
  if (fs::exists(a, ea) && fs::exists(b, eb)) {
    std::error_code e;
    const bool ayni = fs::equivalent(a, b, e);
    if (!e) return ayni;
  }
  return gercek_yol(a) == gercek_yol(b);
}

// Klasördeki adlar, listenin verdiği sırayla; listeleme yarıda kalırsa hiçbiri.
std::optional<std::vector<std::string>> adlar(const fs::path& klasor) {
  std::error_code ec;
  fs::directory_iterator it(klasor, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> v;
  for (const fs::directory_iterator son; it != son; it.increment(ec)) {
    if (ec) return std::nullopt;
    v.push_back(it->path().filename().string());
  }
  if (ec) return std::nullopt;
  return v;
}

fs::path gunce_yolu(fs::path p) {
  p += "-journal";
  return p;
}

// Dosyayı bayt bayt `hedef`e kopyalar: önce geçici adla, diske indirilip tek adımda yerine, klasörü
// de indirilir. Canlı dosya hemen ardından değiştirilir: bu kopya son yedekten sonrasının tek izidir.
void bayt_kopyala(const fs::path& kaynak, const fs::path& hedef) { core::kalici_kopyala(kaynak, hedef); }

// SQLite'ın kilitleyemediği bozuk canlı dosyayı (varsa günlüğüyle) olduğu gibi ayırır.
void bozugu_ayir(const fs::path& canli, const fs::path& ayri) {
  std::error_code ec;
  const fs::path gunce = gunce_yolu(canli);
  // Günlük önce: ayrılan dosya adıyla göründüğünde günlüğü de yanındadır.
  if (fs::exists(fs::symlink_status(gunce, ec))) bayt_kopyala(gunce, gunce_yolu(ayri));
  bayt_kopyala(canli, ayri);
}

// Güvenlik kopyasının adı: aynı saniyedeki ikinci geri yükleme ilkinin kopyasının üstüne yazmasın.
fs::path bos_ad(const std::string& damga, std::string_view ek) {
  const fs::path klasor = core::yollar().YEDEK_KLASOR;
  for (int i = 1;; ++i) {
    const fs::path p = klasor / (damga + (i > 1 ? "-" + std::to_string(i) : std::string()) + std::string(ek));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(p, ec))) return p;
  }
}

// Kilit altında alınmış güvenlik kopyasını denetleyip adına koyar: bozuk canlı dosyanın kopyası
// sağlam bir dönüş noktası diye listelenmesin.
fs::path guvenligi_adlandir(const fs::path& gecici, const std::string& damga, std::string& bozukluk) {
  std::string sonuc;
  try {
    sonuc = yedek_dosya_butunluk(gecici);
  } catch (const std::exception& e) {
    sonuc = e.what();
  }
  const fs::path ad = bos_ad(damga, sonuc == "ok" ? std::string_view("_geri_yukleme_oncesi.db") : BOZUK_CANLI_EKI);
  if (sonuc != "ok") bozukluk = sonuc;
  core::kalici_yerine_koy(gecici, ad);
  return ad;
}

}  // namespace

std::vector<Hedef> yedek_hedefleri(const fs::path& yedek_klasor, std::string_view ikinci) {
  std::vector<Hedef> h{{"Yerel", yedek_klasor}};
  const std::string k = core::kirp(ikinci);
  if (!k.empty() && !ayni_klasor(k, yedek_klasor)) h.push_back({"İkinci", fs::path(k)});
  return h;
}

bool yedek_adi_mi(std::string_view ad) { return ad.starts_with(YEDEK_ONEKI) && ad.ends_with(".db"); }

bool korumali_mi(std::string_view ad) {
  return std::any_of(KORUMALI_YEDEK_EKLERI.begin(), KORUMALI_YEDEK_EKLERI.end(),
                     [&](std::string_view e) { return ad.find(e) != std::string_view::npos; });
}

void yedek_temizle(const fs::path& klasor, int sakla) {
  try {
    const auto hepsi = adlar(klasor);
    if (!hepsi) return;
    std::vector<std::string> olagan;
    for (const auto& ad : *hepsi)
      if (yedek_adi_mi(ad) && !korumali_mi(ad)) olagan.push_back(ad);
    // Adın içindeki zaman damgası azalan metin sırasını en yeni önce yapar; "_oto.db" aynı dakikanın
    // ".db"sinden önce gelir ("_" > ".").
    std::sort(olagan.begin(), olagan.end(), std::greater<>());
    for (std::size_t i = static_cast<std::size_t>(std::max(sakla, 0)); i < olagan.size(); ++i) {
      const fs::path p = klasor / olagan[i];
      std::error_code ec;
      if (fs::is_directory(fs::symlink_status(p, ec))) continue;
      fs::remove(p, ec);
    }
  } catch (...) {
    // Tutma yedeği hiç bozmaz: silinemeyen dosya bir sonraki temizlikte yine karşılaşılır.
  }
}

std::string yedek_dosya_butunluk(const fs::path& yol) {
  // SQLite olmayan dosyayı boş veritabanı diye yaratır, o da "ok" derdi.
  std::error_code ec;
  if (!fs::exists(yol, ec)) throw core::DosyaBulunamadi("Yedek bulunamadı: " + yol.string());
  data::Baglanti con = data::Baglanti::ac(yol, 30000);
  const auto satir = con.tek("PRAGMA integrity_check");
  return satir && satir->size() > 0 ? (*satir)[0].metin() : std::string("?");
}

std::vector<YedekGirdisi> yedek_dosyalari_bul(const std::vector<Hedef>& hedefler) {
  std::vector<YedekGirdisi> girdiler;
  std::unordered_map<std::string, std::size_t> yer;
  for (const Hedef& h : hedefler) {
    const auto liste = adlar(h.klasor);
    if (!liste) continue;
    for (const auto& ad : *liste) {
      if (!yedek_adi_mi(ad)) continue;
      const fs::path tam = h.klasor / ad;
      struct stat st{};
      if (::stat(tam.c_str(), &st) != 0) continue;
      YedekGirdisi g{static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9, tam, h.etiket, ad,
                     static_cast<std::uintmax_t>(st.st_size)};
      auto it = yer.find(ad);
      if (it == yer.end()) {
        yer.emplace(ad, girdiler.size());
        girdiler.push_back(std::move(g));
      } else if (g.mtime > girdiler[it->second].mtime) {
        girdiler[it->second] = std::move(g);
      }
    }
  }
  std::stable_sort(girdiler.begin(), girdiler.end(),
                   [](const YedekGirdisi& a, const YedekGirdisi& b) { return a.mtime > b.mtime; });
  return girdiler;
}

std::string_view yedek_etiketle(std::string_view ad) {
  if (ad.find("_goc_oncesi") != std::string_view::npos) return "güncelleme öncesi";
  // Bozuk canlı dosyanın kopyası bir dönüş noktası değildir: yalnız veriyi kurtarmak için saklanır.
  if (ad.ends_with(BOZUK_CANLI_EKI)) return "bozuk (geri yükleme öncesi)";
  if (ad.find("_geri_yukleme_oncesi") != std::string_view::npos) return "geri yükleme öncesi";
  if (ad.ends_with("_oto.db")) return "otomatik yedek";
  return "yedek";
}

std::string ilk_sorun(const std::string& denetim) {
  std::size_t bas = 0;
  while (bas < denetim.size()) {
    const std::size_t son = std::min(denetim.find('\n', bas), denetim.size());
    const std::string satir = core::kirp(std::string_view(denetim).substr(bas, son - bas));
    // "*** in database main ***" sorun değil, hangi veritabanı olduğunun başlığı.
    if (!satir.empty() && !satir.starts_with("***")) return core::kisalt(satir, 160);
    bas = son + 1;
  }
  return "?";
}

GeriYuklemeSonucu db_geri_yukle(const fs::path& kaynak_yol, const fs::path& hedef_yol, const data::KopyaAyari& ayar) {
  const fs::path hedef = hedef_yol.empty() ? core::yollar().DB_YOLU : hedef_yol;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(kaynak_yol, ec))) throw YedekBulunamadi("Yedek bulunamadı: " + kaynak_yol.string());

  // Bozuk bir yedeği canlı verinin üstüne yazmak son sağlam kopyayı da yok ederdi.
  const std::string sonuc = yedek_dosya_butunluk(kaynak_yol);
  if (sonuc != "ok") {
    // SQLite bütün sorunları tek satırda alt alta yazar (binlerce satır olabilir): kutuya ilk sorun,
    // tamamı günlüğe.
    core::gunluk_yaz("yedek", "Seçilen yedeğin bütünlük denetimi geçmedi: " + kaynak_yol.string() + "\n" + sonuc);
    throw YedekBozuk("Seçilen yedek bozuk görünüyor (integrity_check: " + ilk_sorun(sonuc) +
                     "). Geri yükleme iptal edildi — canlı veriye dokunulmadı.");
  }

  GeriYuklemeSonucu s;
  const bool vardi = fs::exists(fs::symlink_status(hedef, ec));
  const std::string damga = "morvadelin_" + core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d_%H%M%S");
  const std::string mesgul = "Canlı veritabanı " + std::to_string(data::sinir_saniye(ayar.tam_sinir)) +
                             " sn boyunca meşgul ya da kilitli kaldı, geri yükleme yapılamadı (başka bir "
                             "bilgisayar veritabanını kilitli tutuyor olabilir). Canlı veriye dokunulmadı.";
  bool kilitlendi = false;
  try {
    data::Baglanti k = data::Baglanti::ac(kaynak_yol, 30000);
    data::Baglanti h = data::Baglanti::ac(hedef, 30000);
    // Öteki terminallerin kilidi 15 sn beklenir; sınır daha kısaysa o.
    const auto bekleme = std::min<long long>(15000, ayar.tam_sinir.count());
    h.calistir("PRAGMA busy_timeout=" + data::SqlMetni::sayi(bekleme));
    // Geri yüklemenin commit'i de günlüğün silinişini klasörüyle diske indirir: FULL'da kesinti silinen
    // günlüğü geri getirip "geri yüklendi" denen işi geri sarabiliyordu.
    h.calistir("PRAGMA synchronous=EXTRA");
    // Güvenlik kopyası ile üstüne yazma aynı yazma kilidinde: öteki terminallerin bu arada yaptığı
    // kayıt ya kopyadadır ya da kilit bırakılınca geri yüklenen veriye yazılır. Üstüne yazma tek
    // SQLite işlemidir: yarıda ölen süreçten sonra günlük eski veriyi geri kurar.
    data::cevrimici_kopyala(k, h, false, ayar, mesgul, [&] {
      kilitlendi = true;
      if (!vardi) return;
      fs::create_directories(core::yollar().YEDEK_KLASOR);
      const fs::path gecici = core::gecici_yol(core::yollar().YEDEK_KLASOR / (damga + "_geri_yukleme_oncesi.db"));
      try {
        // Boş dosyada saklanacak veri yok: boş güvenlik kopyası yazılmaz.
        if (data::dosyasini_kopyala(h, gecici) == 0) {
          fs::remove(gecici);
          return;
        }
        s.guvenlik = guvenligi_adlandir(gecici, damga, s.bozukluk);
        if (!s.bozukluk.empty())
          core::gunluk_yaz("yedek", "Canlı DB bozuk, kopyası bozuk adıyla saklandı: " + s.guvenlik.string() + " (" +
                                        s.bozukluk + ")");
      } catch (...) {
        std::error_code yok;
        fs::remove(gecici, yok);
        throw;
      }
    });
    h.kapat();
    k.kapat();
  } catch (const std::exception& e) {
    // Kısalmış ya da ilk sayfası bozuk canlı dosyayı SQLite kilitleyemez. Dosya günlüğüyle olduğu
    // gibi saklanır, yedek yanında geçici bir dosyaya kurulur ve tek adımda (rename) canlının yerine
    // konur: hangi anda kesilirse kesilsin yerinde ya eski dosya ya geri yüklenen vardır.
    if (kilitlendi || !data::bozuk_veritabani_hatasi(e)) throw;
    s.bozukluk = e.what();
    fs::create_directories(core::yollar().YEDEK_KLASOR);
    s.guvenlik = bos_ad(damga, BOZUK_CANLI_EKI);
    bozugu_ayir(hedef, s.guvenlik);
    core::gunluk_yaz("yedek", "Canlı DB bozuk, olduğu gibi ayrıldı: " + hedef.string() + " → " + s.guvenlik.string(), e);
    // Eski günlük yeni dosyaya geri sarılmasın: silinişi yeni dosya yerine konmadan diske iner, yoksa
    // kesintiden sonra geri gelen günlük geri yüklenen dosyayı bozardı.
    core::kalici_sil(gunce_yolu(hedef));
    data::db_yedek_al(hedef, kaynak_yol, false, ayar);
  }
  core::gunluk_yaz("yedek", "Geri yükleme: " + kaynak_yol.filename().string() + " → canlı DB" +
                                (s.guvenlik.empty() ? std::string() : " (güvenlik: " + s.guvenlik.filename().string() + ")"));
  return s;
}

}  // namespace morvadelin::backup
