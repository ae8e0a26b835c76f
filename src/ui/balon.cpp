/*
 * Keeps a column of notification balloons, from showing and placing them to counting down and
 * closing. goster builds a record, opens its window through the supplied factory, trims the list,
 * then calls diz before kaydir_gir, because the entrance needs the target that kose_diz stores.
 * Entrance and countdown are separate timer chains; each holds only weak handles and stops once
 * the record or the Balonlar object is gone. Closing goes through kapat, which also rearranges the
 * remaining balloons.
 */
#include "ui/balon.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/gunluk.h"
#include "data/destek.h"
#include "tk/sessiz.h"

namespace morvadelin::ui {
namespace {

std::string s(int n) { return std::to_string(n); }

// En çok n karakter (UTF-8 dizileri bölünmez).
std::string ilk_karakterler(const std::string& m, size_t n) {
  // Takes a lead byte, then its continuation bytes (10xxxxxx), as one character: for "éa" and n =
  // 1 the result is the two bytes of "é".
  size_t i = 0, adet = 0;
  while (i < m.size() && adet < n) {
    ++i;
    while (i < m.size() && (static_cast<unsigned char>(m[i]) & 0xC0) == 0x80) ++i;
    ++adet;
  }
  return m.substr(0, i);
}

// Yakalama balonu susturulunca ya da tıklanınca işlenen sayılan kimlik: balonun kendisininki (iki
// balon açıkken eskisi de kendi reçetesini işaretler); taşımıyorsa son gösterilen.
std::optional<std::string> islenen_kimlik(const BalonKaydi& k, const std::optional<std::string>& gosterilen) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an id
  // stored as anything but std::string falls back to gosterilen.
  if (auto it = k.ek.find("kimlik"); it != k.ek.end())
    if (const auto* s = std::any_cast<std::string>(&it->second)) return *s;
  return gosterilen;
}

}  // namespace

int ayar_sayi(const nlohmann::ordered_json& ayarlar, const std::string& anahtar, int varsayilan, int alt, int ust) {
  if (!ayarlar.is_object() || !ayarlar.contains(anahtar)) return varsayilan;
  const auto& v = ayarlar[anahtar];
  long long n = 0;
  if (v.is_number_integer()) {
    n = v.get<long long>();
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) return varsayilan;
    n = static_cast<long long>(std::trunc(d));
  } else if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    size_t i = b;
    if (i < e && (s[i] == '+' || s[i] == '-')) ++i;
    // Empty, blank or sign-only text has no digits, so it counts as unreadable.
    if (i == e) return varsayilan;
    for (size_t k = i; k < e; ++k)
      if (!std::isdigit(static_cast<unsigned char>(s[k]))) return varsayilan;
    if (e - i > 12) return s[b] == '-' ? alt : ust;  // taşacak kadar uzun: sınıra kenetlenir
    n = std::stoll(s.substr(b, e - b));
  } else {
    return varsayilan;
  }
  // With limits 5 and 180, 200 becomes 180 and 2 becomes 5.
  return static_cast<int>(std::max<long long>(alt, std::min<long long>(ust, n)));
}

GirisAdimi giris_adimi(int adim) {
  // Step 0 gives opacity 0.15 and offset 26; step 5 has e = 0.875, so about 0.89 and 3.25 rounded
  // to 3; step 10 gives 1.0 and 0.
  const double t = std::min(1.0, adim / 10.0);
  const double e = 1.0 - std::pow(1.0 - t, 3);
  // Eşitlikte çift komşu: 26 × (1 − e) yarımda durursa bankacı yuvarlaması.
  return {t < 1.0 ? 0.15 + 0.85 * e : 1.0, static_cast<int>(std::nearbyint(26.0 * (1.0 - e)))};
}

BalonRenk balon_renkleri(const std::string& tur, bool oto) {
  const std::string t = tur.empty() ? (oto ? "yakala" : "islem") : tur;
  return t == "yakala" ? UygRenk::BALON_TEMA->yakala : UygRenk::BALON_TEMA->islem;
}

std::optional<Alan> pencere_alani(platform::Masaustu& m, platform::PencereNo no) {
  if (no == 0) return std::nullopt;
  try {
    const auto p = m.pencere_durumu(no);
    if (!p) return std::nullopt;
    // A window can report itself visible while its root is not, so both are checked; without a
    // separate root the window stands for itself.
    const auto kok = p->kok && p->kok != no ? m.pencere_durumu(p->kok) : p;
    if (!kok || !p->gorunur || !kok->gorunur) return std::nullopt;
    Alan a{p->alan.x, p->alan.y, p->alan.x + p->alan.w, p->alan.y + p->alan.h};
    if (a.genislik() < 200 || a.yukseklik() < 120) return std::nullopt;
    // The size test above uses the full window, so the clipped area may be smaller than 200 x 120.
    // If no work area is found, the unclipped area is returned.
    if (auto c = calisma_alani(Nokta{(a.sol + a.sag) / 2, (a.ust + a.alt) / 2})) {
      a = {std::max(a.sol, c->sol), std::max(a.ust, c->ust), std::min(a.sag, c->sag), std::min(a.alt, c->alt)};
    }
    return a;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Balonlar::~Balonlar() {
  // Comes first, because queued timers and click callbacks test this handle before they touch the
  // object.
  canli_.bitir();
  for (auto& k : liste_)
    if (k->win) {
      try {
        if (k->win->var_mi()) k->win->yok_et();
      } catch (const std::exception&) {
        tk::sessiz_gecis_say();
        // Yıkıcı fırlatmaz: kapanışta kök pencere önce gitmiş olabilir, balonlar onunla gider.
      }
    }
}

std::shared_ptr<BalonKaydi> Balonlar::goster(const std::string& baslik, const std::string& alt_yazi,
                                             std::function<void()> eylem, bool oto, const std::string& vurgu,
                                             const std::string& tur) {
  const auto ayarlar = o_.ayarlar ? o_.ayarlar() : nlohmann::ordered_json::object();
  auto k = std::make_shared<BalonKaydi>();
  k->eylem = std::move(eylem);
  k->oto = oto;
  k->tur = tur.empty() ? (oto ? "yakala" : "islem") : tur;
  k->sure = ayar_sayi(ayarlar, "sure_balon", P_BALON_SN, 5, 180);
  k->kalan_ms = k->sure * 1000;
  BalonCizimi c{baslik, alt_yazi, vurgu, balon_renkleri(tur, oto), {}, {}};
  // The callbacks handed to the window hold the record weakly; a strong handle would form a cycle,
  // since the record owns the window.
  std::weak_ptr<BalonKaydi> zayif = k;
  auto canli = canli_.zayif();
  c.tiklandi = [this, zayif, canli](bool kapat_isareti) {
    auto kk = zayif.lock();
    if (canli.expired() || !kk) return;
    kapat_isareti ? sustur(kk) : calistir(kk);
  };
  c.ustunde = [zayif](bool v) {
    if (auto kk = zayif.lock()) kk->ustunde = v;
  };
  k->win = o_.pencere_yap(c);
  liste_.push_back(k);
  if (oto) oto_balon = k;
  // The limit is at least 1 and the new record is at the back, so the loop drops the oldest ones
  // and never the new one.
  const int azami = ayar_sayi(ayarlar, "azami_balon", P_BALON_AZAMI, 1, 10);
  while (static_cast<int>(liste_.size()) > azami) kapat(liste_.front());
  diz();
  kaydir_gir(k);
  geri_say(k);
  return k;
}

void Balonlar::diz() {
  std::vector<std::shared_ptr<BalonKaydi>> v;
  // Records whose window has vanished are skipped here but stay listed until kapat or trimming
  // removes them.
  for (const auto& k : liste_)
    if (k->win && k->win->var_mi()) v.push_back(k);
  if (!v.empty()) kose_diz(v);
}

void Balonlar::kose_diz(const std::vector<std::shared_ptr<BalonKaydi>>& liste) {
  if (liste.empty()) return;
  try {
    std::vector<int> boylar;
    int genislik = 0;
    for (const auto& k : liste) {
      // All sizes are read before anything is placed, because every balloon gets the width of the
      // widest.
      const auto [w, h] = k->win->istenen_boy();
      genislik = std::max(genislik, w);
      boylar.push_back(h);
    }
    const Alan a = kaynak_alani();
    const int x = a.sol + BALON_KOSE_PAY;
    int y = a.alt - BALON_ALT_PAY;
    // Runs from newest to oldest, upwards. With a.alt = 1000 and heights 100 (older) and 80
    // (newer), the newer top is 970 − 80 = 890 and the older one is 884 − 100 = 784.
    for (size_t i = liste.size(); i-- > 0;) {
      auto& k = *liste[i];
      const int h = boylar[i];
      k.hedef = Nokta{x, y - h};
      k.win->geometri(s(genislik) + "x" + s(h) + "+" + s(x) + "+" + s(y - h));
      yerlestir(k, x, y - h, true);
      y -= h + BALON_ARA;
    }
  } catch (const std::exception& e) {
    core::gunluk_yaz("balon", "dizme hatasi", e);
  }
}

Alan Balonlar::kaynak_alani() {
  const MedulaPencereleri m = o_.medula ? o_.medula() : MedulaPencereleri{};
  // The order is the priority: the reader's current window, then the root that last worked, then
  // the other candidates. The first usable one wins.
  std::vector<platform::PencereNo> adaylar{m.hwnd, medula_kok_};
  adaylar.insert(adaylar.end(), m.adaylar.begin(), m.adaylar.end());
  std::optional<Alan> alan;
  std::string etiket;
  if (auto* ms = masaustu()) {
    for (auto aday : adaylar) {
      if (aday == 0) continue;
      platform::PencereNo kok = aday;
      std::optional<platform::PencereDurumu> d = ms->pencere_durumu(aday);
      if (d && d->kok) kok = d->kok;
      const auto kd = kok == aday ? d : ms->pencere_durumu(kok);
      // Kendi pencerelerimiz dayanak olmaz: ana pencere ve balonlar Medula'nın yanında durmaz.
      if (kd && kd->pid == getpid()) continue;
      auto a = pencere_alani(*ms, kok);
      if (!a) continue;
      medula_kok_ = kok;
      medula_son_alan_ = a;
      alan = a;
            // Başlık TC kimlik numarası taşıyabilir: günlükte destek paketindeki gibi örtülür.
      etiket = kd && kd->baslik ? "medula '" + data::destek_maskele(ilk_karakterler(*kd->baslik, 119)) + "'"
                                : "medula";
      break;
    }
  }
  // With no usable candidate, the centre of the last known area still picks the monitor; the
  // remembered area itself is not returned.
  if (!alan && medula_son_alan_) {
    const auto& s = *medula_son_alan_;
    if ((alan = calisma_alani(Nokta{(s.sol + s.sag) / 2, (s.ust + s.alt) / 2}))) etiket = "medula_son_ekran";
  }
  if (!alan) {
    alan = ana_ekran_alani();
    if (!alan) alan = o_.ekran ? o_.ekran() : Alan{0, 0, 0, 0};
    etiket = "ana_ekran";
  }
  std::pair<std::string, Alan> iz{etiket, *alan};
  // This runs on every rearrangement, so the log gets a line only when the label or the area
  // changes.
  if (!yer_iz_ || *yer_iz_ != iz) {
    yer_iz_ = iz;
    core::gunluk_yaz("balon", "yer: " + etiket + " (" + s(alan->sol) + ", " + s(alan->ust) + ", " +
                                          s(alan->sag) + ", " + s(alan->alt) + ")");
  }
  return *alan;
}

void Balonlar::yerlestir(BalonKaydi& k, int x, int y, bool denetle) {
  try {
    k.win->yerlestir(x, y);
    if (!denetle) return;
    // A difference of up to 2 px is tolerated, and a position that can't be read is not reported.
    if (auto g = k.win->konum(); g && (std::abs(g->x - x) > 2 || std::abs(g->y - y) > 2))
      core::gunluk_yaz("balon", "konum tutmadi: hedef (" + s(x) + ", " + s(y) + ") gercek (" + s(g->x) + ", " +
                                          s(g->y) + ")");
  } catch (const std::exception& e) {
    core::gunluk_yaz("balon", "yerlestirme hatasi", e);
  }
}

void Balonlar::kaydir_gir(const std::shared_ptr<BalonKaydi>& k, int adim) {
  if (!k->win || !k->win->var_mi()) return;
  const GirisAdimi a = giris_adimi(adim);
  try {
    k->win->saydamlik(a.saydamlik);
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Saydamlık yalnızca bileşik yöneticiyle tutar; yoksa balon hemen görünür.
  }
  if (k->hedef) {
    // hedef is read anew at each step, so a balloon rearranged during its entrance continues
    // towards the new place.
    const int yy = k->hedef->y + a.kayma;
    try {
      k->win->geometri("+" + s(k->hedef->x) + "+" + s(yy));
    } catch (const std::exception&) {
      tk::sessiz_gecis_say();
      // Tk konumu reddederse yerel yerleştirme yine taşır.
    }
    // Position is checked only on the final step; before that the balloon is still moving. Steps 0
    // to 10 at 18 ms take about 180 ms.
    yerlestir(*k, k->hedef->x, yy, adim >= 10);
  }
  if (adim >= 10) return;
  std::weak_ptr<BalonKaydi> zayif = k;
  auto canli = canli_.zayif();
  o_.zamanlama.sonra(18, [this, zayif, canli, adim] {
    auto kk = zayif.lock();
    if (!canli.expired() && kk) kaydir_gir(kk, adim + 1);
  });
}

void Balonlar::geri_say(const std::shared_ptr<BalonKaydi>& k) {
  k->is = false;
  // A record already taken off the list ends its countdown here.
  if (std::find(liste_.begin(), liste_.end(), k) == liste_.end()) return;
  if (!k->win || !k->win->var_mi()) return;
  // Time stands still while the pointer is over the balloon. goster calls this directly, so a 30 s
  // balloon drops to 29900 ms at once.
  if (!k->ustunde) k->kalan_ms -= BALON_ADIM_MS;
  // Son vuruşta imleç balonun üstündeyse (<Enter>'ı ya da tıklaması henüz kuyrukta) kapatılmaz:
  // kapansaydı az önce gelen tık balonun sorusunu açmadan boşa düşerdi.
  if (k->kalan_ms <= 0 && k->win->imlec_ustunde()) k->kalan_ms = BALON_ADIM_MS;
  if (k->kalan_ms <= 0) {
    kapat(k);
    return;
  }
  try {
    k->win->cubuk(std::max(0.0, static_cast<double>(k->kalan_ms) / (k->sure * 1000.0)));
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Çubuk çizilemese de süre işler: balon sıfırda yine kapanır.
  }
  std::weak_ptr<BalonKaydi> zayif = k;
  auto canli = canli_.zayif();
  k->is = true;
  o_.zamanlama.sonra(BALON_ADIM_MS, [this, zayif, canli] {
    auto kk = zayif.lock();
    // Kapanan kaydın bekleyen vuruşu boşa düşer: kapat() is'i indirmiştir.
    if (!canli.expired() && kk && kk->is) geri_say(kk);
  });
}

void Balonlar::kapat(const std::shared_ptr<BalonKaydi>& kayit) {
  // Kopya: kayit listenin bir öğesini gösterebilir, silinince yerine sonraki kayar.
  const std::shared_ptr<BalonKaydi> k = kayit;
  // Null is accepted, so oto_balon_kapat works when there is no automatic balloon.
  if (!k) return;
  k->is = false;
  if (k->win) {
    // Pencere zaten gitmiş: kayıt yine listeden çıkar.
    tk::sessiz_gec([&] {
      if (k->win->var_mi()) k->win->yok_et();
    });
  }
  std::erase(liste_, k);
  // Closing an older automatic balloon must not clear the pointer to a newer one.
  if (oto_balon == k) oto_balon.reset();
  if (!liste_.empty()) diz();
}

void Balonlar::sustur(const std::shared_ptr<BalonKaydi>& k) {
  if (k->oto) oto_islenen = islenen_kimlik(*k, oto_gosterilen);
  kapat(k);
}

void Balonlar::calistir(const std::shared_ptr<BalonKaydi>& k) {
  // The action is copied and run last: by then the balloon is off the list and its id is marked,
  // so an action that shows another balloon finds the column already settled.
  auto eylem = k->eylem;
  if (k->oto) oto_islenen = islenen_kimlik(*k, oto_gosterilen);
  kapat(k);
  if (eylem) eylem();
}

}  // namespace morvadelin::ui
