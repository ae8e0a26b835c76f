// Sayfa yöneticisinin pencere tarafı (AnaPencere üyeleri); kuralları sayfa_yoneticisi.cpp'dedir.
#include "shell/sayfa_yoneticisi.h"

#include <chrono>
#include <cstdio>
#include <exception>


#include "shell/ana_pencere.h"
#include "core/arka_is.h"
#include "core/gunluk.h"
#include "platform/bellek.h"
#include "tk/sessiz.h"
#include "ui/pencere.h"
#include "ui/sayfa_klavyesi.h"
#include "ui/tema.h"

namespace morvadelin::shell {

namespace {

// Sayfa açılışının arka okumaları (katalog listesinin kurulması, yedek sayfasının sayımları, ayarların
// okumaları) işçilerin bellek alanlarında boş yer bırakır: on yıllık bir eczanede sayfa başına 5-9 MB,
// sonraki bir budamaya dek RSS'te. Açılıştan sonra arka işler bitince bir kez geri verilir.
constexpr int BUDAMA_ARALIGI_MS = 250;
constexpr int BUDAMA_EN_COK_DENEME = 120;  // 30 sn: bitmeyen bir okuma budamayı sonsuza ertelemesin
bool arka_is_suruyor() { return !core::arka_isleri_bekle(std::chrono::milliseconds(0)); }

}  // namespace

void AnaPencere::bellegi_budamaya_kur(int deneme) {
  if (deneme == 0) {
    if (budama_bekliyor_) return;
    budama_bekliyor_ = true;
  }
  sonra(BUDAMA_ARALIGI_MS, [this, deneme] {
    if (arka_is_suruyor() && deneme < BUDAMA_EN_COK_DENEME) return bellegi_budamaya_kur(deneme + 1);
    budama_bekliyor_ = false;
    try {
      core::arkada_calistir([] { platform::bos_bellegi_birak(); });
    } catch (const std::exception&) {
      tk::sessiz_gecis_say();  // budanmadan da çalışır
    }
  });
}

// ---------------------------------------------------------------- sayfa yöneticisi

std::shared_ptr<ui::Sayfa> AnaPencere::ae_sayfa(const std::string& anahtar, const std::string& baslik,
                                                const std::string& bg) {
  ae_pencere();
  const bool sessiz = sessiz_;
  std::shared_ptr<ui::Sayfa> eski;
  if (auto it = sayfalar_.find(anahtar); it != sayfalar_.end()) {
    it->second.eskimis = true;
    eski = it->second.sayfa;
  }
  auto yeni = ui::Sayfa::olustur(*ae_govde_, *this, anahtar, baslik,
                                 {{"-bg", tk::Obj(bg.empty() ? ui::UygRenk::P_NAVY : bg)}});
  SayfaBilgisi b;
  b.sayfa = yeni;
  b.damga = ae_db_damga();
  yeni->widget().place({{"-x", 0}, {"-y", 0}, {"-relwidth", 1}, {"-relheight", 1}});
  tk::Widget(y_, yeni->yol()).lower();
  // Arkada kurulan sayfa gösterilene dek klavyeye kapalı.
  ui::sayfa_klavyesi(y_, yeni->yol(), false);
  sayfalar_[anahtar] = std::move(b);
  kurulan_ = anahtar;
  std::weak_ptr<ui::Sayfa> zy = yeni, ze = eski;
  sonra(0, [this, anahtar, zy, ze, sessiz] { bitir(anahtar, zy.lock(), ze.lock(), sessiz); });
  return yeni;
}

void AnaPencere::bitir(const std::string& anahtar, std::shared_ptr<ui::Sayfa> yeni, std::shared_ptr<ui::Sayfa> eski,
                       bool sessiz) {
  if (kurulan_ == anahtar) kurulan_.reset();
  auto it = sayfalar_.find(anahtar);
  if (yeni && it != sayfalar_.end() && it->second.sayfa == yeni &&
      (!sessiz || sayfa_simdi_ == std::optional<std::string>(anahtar)))
    ae_goster(anahtar);
  if (eski) {
    eski->widget().yasiyorsa([&] { eski->destroy(); });
  }
}

std::shared_ptr<ui::Sayfa> AnaPencere::ae_sayfa_hazir(const std::string& anahtar) {
  auto it = sayfalar_.find(anahtar);
  if (it == sayfalar_.end() || it->second.eskimis) return nullptr;
  try {
    if (!it->second.sayfa->var_mi()) return nullptr;
  } catch (...) {
    tk::sessiz_gecis_say();
    return nullptr;
  }
  return it->second.sayfa;
}

void AnaPencere::ae_goster(const std::string& anahtar) {
  if (sessiz_ || kurulan_ == std::optional<std::string>(anahtar)) return;
  tk::Widget cerceve;
  SayfaBilgisi* bilgi = nullptr;
  if (anahtar == "ana") {
    cerceve = ana_cerceve_;
  } else {
    auto it = sayfalar_.find(anahtar);
    if (it == sayfalar_.end()) return;
    bilgi = &it->second;
    cerceve = bilgi->sayfa->widget();
  }
  try {
    if (!cerceve.gecerli() || !cerceve.var_mi()) return;
    tk::Widget(y_, cerceve.yol()).lift();
  } catch (const tk::TclHatasi&) {
    tk::sessiz_gecis_say();
    return;
  }
  const auto bas = std::chrono::steady_clock::now();
  // Yalnız öndeki sayfa Tab sırasında: alttakiler görünmez ama eşlenmiş durur.
  if (ana_cerceve_.gecerli()) ui::sayfa_klavyesi(y_, ana_cerceve_.yol(), anahtar == "ana");
  for (const auto& [a, b] : sayfalar_)
    if (b.sayfa) ui::sayfa_klavyesi(y_, b.sayfa->yol(), a == anahtar);
  if (sayfa_simdi_ && *sayfa_simdi_ != anahtar) geride_birak(*sayfa_simdi_);
  sayfa_simdi_ = anahtar;
  cerceve.yasiyorsa([&] {
    const std::string odak = y_.cagir({"focus"}).metin();
    if (!odak.empty()) {
      const auto sahibi = ae_sayfasi(odak);
      if (sahibi && *sahibi != anahtar) cerceve.focus_set();
    }
  });
  if (menu_sayfa(menu_secili_) != anahtar) menu_secili_ = anahtar;
  ++boya_sayac_;
  for (const auto& [a, _] : ae_btn_) ae_boya(a);
  if (anahtar == "ana") {
    if (!ana_ertele_) ana_sayfa_ciz(false);
    ui::baslik_ver(y_, ".", "Morvadelin");
    sonra(60, [this] {
      if (sayfa_simdi_ == std::optional<std::string>("ana")) ana_arama_odakla();
    });
  } else {
    ui::baslik_ver(y_, ".", "Morvadelin — " + bilgi->sayfa->title());
    sayfa_veri_tazele(anahtar, bilgi->bolum && bilgi->bolum->her_gosteriste());
  }
  one_getir();
  bellegi_budamaya_kur(0);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
  if (auto m = gecis_gunlugu(anahtar, ms)) core::gunluk_yaz("sayfa", *m);
}

void AnaPencere::geride_birak(const std::string& anahtar) {
  auto it = sayfalar_.find(anahtar);
  if (it == sayfalar_.end() || !it->second.bolum) return;
  try {
    it->second.bolum->geride_kaldi();
  } catch (const std::exception& e) {
    core::gunluk_yaz("sayfa", "geride kalan sayfa verisini bırakamadı", e);
  }
}

void AnaPencere::one_getir() {
  const tk::Widget kok = tk::Widget::kok(y_);
  kok.yasiyorsa([&] {
    const std::string d = kok.wm_state();
    if (d == "withdrawn" || d == "iconic") {
      kok.wm_deiconify();
      kok.lift();
      kok.focus_force();
    } else if (!ae_onde_mi()) {
      kok.lift();
      kok.focus_force();
    }
  });
}

void AnaPencere::sayfa_veri_tazele(const std::string& anahtar, bool zorla) {
  auto it = sayfalar_.find(anahtar);
  if (it == sayfalar_.end()) return;
  SayfaBilgisi& b = it->second;
  if (!b.bolum || !b.bolum->yenilenir()) return;
  const Damga d = ae_db_damga();
  if (!veri_tazele_gerekli(d, b.damga, zorla)) return;
  // Damga önce yazılır: başarısız bir yükleme veritabanı yeniden değişene dek denenmez.
  b.damga = d;
  try {
    b.bolum->yenile();
  } catch (const std::exception& e) {
    core::gunluk_yaz("sayfa", "veri tazelenemedi", e);
  } catch (...) {
    core::gunluk_yaz("sayfa", "veri tazelenemedi", core::hata_bilgisi(std::current_exception()));
  }
}

void AnaPencere::ae_sayfa_kapandi(ui::Sayfa& sayfa) {
  // Eskimiş sayfanın anahtarı artık yenisinin: kayıt yalnızca bu sayfanın kendisiyse silinir.
  auto it = sayfalar_.find(sayfa.anahtar());
  if (it == sayfalar_.end() || it->second.sayfa.get() != &sayfa) return;
  // Sayfanın son tutucusu bu çağrının içinde bırakılmasın: sayfa kendi temizliğinin ortasında.
  birakilacak_.push_back(it->second.sayfa);
  sayfalar_.erase(it);
  sonra(0, [this] { birakilacak_.clear(); });
  if (sayfa_simdi_ == std::optional<std::string>(sayfa.anahtar())) {
    sayfa_simdi_.reset();
    ae_goster("ana");
  }
}

void AnaPencere::ae_arkada_kur(const std::string& anahtar) {
  if (!bolum(anahtar)) return;
  sonra(300, [this, anahtar] {
    if (sayfa_simdi_ == std::optional<std::string>(anahtar)) return;
    const ui::BolumSayfasi* b = bolum(anahtar);
    if (!b) return;
    const auto hak = b->hak();
    if (!sessiz_kurulur(hak, yonetici(), hak ? yetki(*hak) : true)) return;
    sessiz_ = true;
    try {
      kur(anahtar, {});
    } catch (const std::exception& e) {
      core::gunluk_yaz("sayfa", "arkada kurulamadi: " + anahtar, e);
    } catch (...) {
      core::gunluk_yaz("sayfa", "arkada kurulamadi: " + anahtar, core::hata_bilgisi(std::current_exception()));
    }
    sessiz_ = false;
  });
}

std::optional<std::string> AnaPencere::ae_sayfasi(const std::string& yol) const {
  if (yol.empty()) return std::nullopt;
  std::map<std::string, std::string> yollar;
  if (ana_cerceve_.gecerli()) yollar[ana_cerceve_.yol()] = "ana";
  for (const auto& [a, b] : sayfalar_)
    if (b.sayfa) yollar[b.sayfa->yol()] = a;
  // Tk yolları noktayla ayrılır: üst pencereye doğru yürümek yolu kısaltmaktır.
  std::string w = yol;
  while (!w.empty()) {
    if (auto it = yollar.find(w); it != yollar.end()) return it->second;
    if (w == ".") break;
    const auto n = w.rfind('.');
    if (n == std::string::npos) break;
    w = n == 0 ? "." : w.substr(0, n);
  }
  return std::nullopt;
}

bool AnaPencere::ae_onde_mi() {
  try {
    const platform::PencereNo ben = ui::pencere_no(y_, ".");
    if (auto* m = ui::masaustu()) {
      const platform::PencereNo etkin = m->etkin_pencere();
      if (etkin) return ben && etkin == ben;
    }
    // Masaüstü etkin pencereyi bildirmiyorsa: klavye odağı ana penceredeyse öndedir.
    const std::string odak = y_.cagir({"focus", "-displayof", "."}).metin();
    if (odak.empty()) return false;
    return tk::Widget(y_, odak).winfo_toplevel().yol() == ".";
  } catch (...) {
    tk::sessiz_gecis_say();
    return false;
  }
}

void AnaPencere::bolum_ekle(std::unique_ptr<ui::BolumSayfasi> yeni) {
  if (!yeni) return;
  const std::string anahtar(yeni->anahtar());
  for (auto& b : bolumler_) {
    if (b->anahtar() != anahtar) continue;
    // Eskisinin kurduğu sayfanın öğeleri eski nesneye bağlı: sayfa onunla gider.
    if (auto it = sayfalar_.find(anahtar); it != sayfalar_.end()) {
      auto s = it->second.sayfa;
      it->second.bolum = nullptr;
      if (s) s->widget().yasiyorsa([&] { s->destroy(); });
    }
    birakilan_bolumler_.push_back(std::move(b));
    b = std::move(yeni);
    return;
  }
  bolumler_.push_back(std::move(yeni));
}

ui::BolumSayfasi* AnaPencere::bolum(std::string_view anahtar) const {
  for (const auto& b : bolumler_)
    if (b->anahtar() == anahtar) return b.get();
  return nullptr;
}

// Her bölümün kuralı burada bir kez: kuruluysa (ve eskimediyse) öne getir ve odağı ver, değilse
// görünen sayfanın arkasında kur; kuran dönünce bitiş adımı öne getirir.
void AnaPencere::kur(const std::string& anahtar, const KurucuIstegi& istek) {
  ui::BolumSayfasi* b = bolum(anahtar);
  if (!b) return;
  auto hazir = ae_sayfa_hazir(anahtar);
  if (hazir && b->eskidi_mi()) hazir.reset();
  if (hazir) {
    hazir->lift();
    hazir->focus_force();
    b->one_geldi(*hazir, istek);
    return;
  }
  auto s = ae_sayfa(anahtar, std::string(b->baslik()), b->zemin());
  sayfalar_[anahtar].bolum = b;
  b->kur(*s, istek);
}

void AnaPencere::sayfa_ac(const std::string& anahtar, const KurucuIstegi& istek) {
  if (anahtar == "ayarlar") {
    ayarlar_ac(istek.sekme);
    return;
  }
  kur(anahtar, istek);
}

void AnaPencere::ayarlar_ac(std::optional<std::string> sekme, bool onaylandi) {
  KurucuIstegi istek;
  istek.sekme = std::move(sekme);
  if (yonetici() || onaylandi) {
    kur("ayarlar", istek);
    return;
  }
  // Personel: her açılış yönetici şifresini ister; onaysız kapanışta menü eski seçimine döner.
  auto is_ = [this, c = canli_.zayif(), istek] {
    if (!c.expired()) kur("ayarlar", istek);
  };
  auto iptal = [this, c = canli_.zayif()] {
    if (!c.expired()) menu_geri();
  };
  h_.oturum.yonetici_onayi(is_, "Ayarlar", iptal);
}

}  // namespace morvadelin::shell
