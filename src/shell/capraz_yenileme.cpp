#include "shell/capraz_yenileme.h"

#include <sys/stat.h>

#include <exception>
#include <string_view>

#include "shell/ana_pencere.h"
#include "core/gunluk.h"
#include "core/yollar.h"
#include "tk/sessiz.h"

namespace morvadelin::shell {

Damga db_damga(const std::filesystem::path& yol) {
  try {
    struct stat st {};
    if (::stat(yol.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  } catch (...) {
    return std::nullopt;
  }
}

bool vurus_yapilir(bool var, const std::optional<std::string_view>& durum, bool tutma_var) {
  if (!var || !durum) return false;
  if (*durum == "withdrawn" || *durum == "iconic") return false;
  return !tutma_var;
}

Damga AnaPencere::ae_db_damga() {
  try {
    return db_damga(core::yollar().DB_YOLU);
  } catch (...) {
    return std::nullopt;
  }
}

void AnaPencere::ae_oto_yenile() {
  // Sonraki vuruş önce kurulur: ardından gelen hiçbir hata döngüyü bitiremez.
  sonra(oto_yenile_ms, [this] { ae_oto_yenile(); });
  if (!ana_ekran_win_) return;
  // Vuruş buradan sonra hep karar verir (atlar ya da damgaya bakar); sayı aynı işleyicide artar.
  ++vurus_sayisi_;
  try {
    const bool var = tk::Widget::kok(y()).winfo_exists();
    std::optional<std::string> durum;
    if (var) durum = tk::Widget::kok(y()).wm_state();
    // Ana pencerede tutan bir kart varken sayfa altından yeniden çizilmez; ayrı bir pencerenin
    // (ileti kutusu, hatırlatma) tutması ana sayfanın tazelenmesini durdurmaz.
    const std::string tutan = var ? y().cagir({"grab", "current"}).metin() : std::string();
    const bool tutma = !tutan.empty() && tk::Widget(y(), tutan).winfo_toplevel().yol() == ".";
    std::optional<std::string_view> d;
    if (durum) d = *durum;
    if (!vurus_yapilir(var, d, tutma)) return;
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    return;
  }
  if (!damga_izi_.degisti(ae_db_damga())) {
    // Dosya değişmedi; ana sayfa yine kendi damgasına bakar: son okuması başka terminalin kilidinde
    // kaldıysa o damgayı tazelenmiş saymamıştır, şimdi yeniden okur.
    try {
      if (sayfa_simdi_ == std::optional<std::string>("ana")) ana_sayfa_ciz(false);
    } catch (...) {
      // Sayfanın kendi tazelemesi hatasını zaten yazdı.
    }
    return;
  }
  ae_gorev_rozet_tazele();
  try {
    if (!sayfa_simdi_) return;
    if (*sayfa_simdi_ == "ana") {
      ana_sayfa_ciz(false);
    } else if (sayfalar_.count(*sayfa_simdi_)) {
      sayfa_veri_tazele(*sayfa_simdi_);
    }
  } catch (...) {
    // Sayfanın kendi tazelemesi hatasını zaten yazdı; burada sessizce geçilir.
  }
}

}  // namespace morvadelin::shell
