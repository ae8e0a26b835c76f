#include "core/yollar.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json_yaz.h"
#include "core/metin.h"
#include "platform/sistem.h"

namespace morvadelin::core {
// Derlemenin ürettiği damga (olusan/core/surum_damgasi.cpp): paketlenen kopyada son harf '1'.
extern const char PAKET_DAMGASI[24];

namespace fs = std::filesystem;

namespace {

Yollar degerler;
// Açılıştaki "ortak_klasor" metni: paylaşım adresi bağlandığı klasöre çevrilse de yeniden çözülebilsin.
std::string ortak_ayari;

// Ayar dosyasındaki "ortak_klasor" metni, kenar boşluksuz; yoksa ya da okunamazsa "".
std::string ayardaki_ortak_klasor(const fs::path& ayar_dosya) {
  if (ayar_dosya.empty()) return {};
  std::ifstream f(ayar_dosya, std::ios::binary);
  if (!f) return {};
  std::ostringstream icerik;
  icerik << f.rdbuf();
  const auto veri = json_oku(icerik.str());
  if (!veri || !veri->is_object()) return {};
  const auto it = veri->find("ortak_klasor");
  if (it == veri->end() || !it->is_string()) return {};
  return kirp(it->get_ref<const std::string&>());
}

void hesapla(const fs::path& sd, const fs::path& vd) {
  Yollar y;
  y.SD = sd;
  std::error_code ec;
  fs::create_directories(vd, ec);  // yapılamazsa ilk yazma kendi yerinde başarısız olur
  y.VD = uzun_yol(vd);
  y.AYAR_DOSYA = y.VD / "ayarlar.json";
  y.GUNLUK_YOLU = y.VD / "morvadelin.log";
  const std::string ortak = ayardaki_ortak_klasor(y.AYAR_DOSYA);
  y.ORTAK = ortak.empty() ? y.VD : fs::path(ortak);
  // Paylaşım adresi bağlandığı klasör üzerinden kullanılır. Bağlı değilse adres olduğu gibi kalır:
  // ekranlar onu gösterir, veritabanı bağlantısı böyle bir yolu açmaz.
  if (!ortak.empty()) {
    if (const auto yerel = platform::yerel_yol(ortak)) y.ORTAK = *yerel;
  }
  y.DB_YOLU = y.ORTAK / "morvadelin.db";
  y.YEDEK_KLASOR = y.ORTAK / "yedek";
  // Vardığı yere bakılır: ayar dosyası ve bağ listesi ikinci kez okunmaz.
  y.AG_UZERINDE = platform::uzak_yol_mu(y.ORTAK);
  degerler = y;
  ortak_ayari = ortak;
}

}  // namespace

bool paketli_mi() {
  constexpr std::string_view onek = "MORVADELIN_PAKETLI=";
  return PAKET_DAMGASI[onek.size()] == '1';
}

fs::path uzun_yol(const fs::path& yol) { return yol; }

fs::path kaynak_klasoru() {
  const fs::path exe = platform::calisan_program();
  if (!exe.empty()) return uzun_yol(exe.parent_path());
  std::error_code ec;  // çalışma klasörü silinmişse de atmaz
  return uzun_yol(fs::current_path(ec));
}

fs::path veri_klasoru() {
  // Kurulu paketin sistem klasörü: paket onu eczanenin grubuna açar, program klasörü kökündür.
  fs::path klasor = paketli_mi() ? fs::path(MORVADELIN_VERI_KLASORU) : kaynak_klasoru();
  std::error_code ec;
  fs::create_directories(klasor, ec);
  return uzun_yol(klasor);
}

void yollar_kur() { hesapla(kaynak_klasoru(), veri_klasoru()); }

void yollar_kur(const fs::path& program_klasoru, const fs::path& veri_klasoru) {
  std::error_code ec;
  fs::path sd = fs::absolute(program_klasoru, ec);
  if (ec) sd = program_klasoru;
  fs::path vd = fs::absolute(veri_klasoru, ec);
  if (ec) vd = veri_klasoru;
  hesapla(uzun_yol(sd), vd);
}

const Yollar& yollar() { return degerler; }

bool paylasimi_yeniden_coz() {
  if (!platform::paylasim_adresi_mi(ortak_ayari)) return false;
  // Bağlı değilken adres olarak kalmış ya da kilitleri taşımayan bir bağa (gvfs) çevrilmiş paylaşım
  // o arada doğru bağlanmış olabilir.
  const auto yerel = platform::yerel_yol(ortak_ayari);
  if (!yerel || *yerel == degerler.ORTAK) return false;
  degerler.ORTAK = *yerel;
  degerler.DB_YOLU = degerler.ORTAK / "morvadelin.db";
  degerler.YEDEK_KLASOR = degerler.ORTAK / "yedek";
  degerler.AG_UZERINDE = platform::uzak_yol_mu(degerler.ORTAK);
  return true;
}

fs::path ortak_klasor() {
  const std::string ortak = ayardaki_ortak_klasor(degerler.AYAR_DOSYA);
  return ortak.empty() ? degerler.VD : fs::path(ortak);
}

bool veri_uzakta_mi() {
  const fs::path yol = ortak_klasor();
  if (yol.empty()) return false;
  return platform::uzak_yol_mu(yol);
}

}  // namespace morvadelin::core
