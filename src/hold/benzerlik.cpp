#include "hold/benzerlik.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/gunluk.h"
#include "core/metin.h"
#include "tk/widget.h"
#include "ui/balon.h"
#include "ui/ekran.h"
#include "ui/ipucu.h"
#include "ui/kaydirmali_govde.h"
#include "ui/pencere.h"
#include "ui/tema.h"
#include "ui/tuval_yazisi.h"

namespace morvadelin::hold {
namespace {

using tk::Obj;

std::vector<BenzerSatir> satirlar(const std::vector<data::Satir>& rs) {
  std::vector<BenzerSatir> v;
  for (const auto& r : rs) v.push_back({r[0].metin(), r[1].metin(), r[2].metin()});
  return v;
}

// LIKE kalıbında adın kendi "%", "_" ve "\" harfleri joker sayılmasın.
std::string like_kacis(const std::string& s) {
  std::string k;
  for (char c : s) {
    if (c == '%' || c == '_' || c == '\\') k += '\\';
    k += c;
  }
  return k;
}

}  // namespace

data::SqlMetni benzerlik_grubu_sql(const BenzerlikAlani& alan) {
  // Kimliksiz poşet hiçbir gruba girmez: boş kimlik ilgisiz hastaları yakın gösterirdi. Poşetlerden
  // rehbere gidilir (askıdakilerin dizini, sonra grup kolonlu kimlik dizini; ikisi de tabloya inmez).
  // Grup sütunundaki "+" o sütunun dizinini devre dışı bırakır: yoksa planlayıcı her poşet için
  // gruptaki bütün hastaları dolaşıyordu.
  return data::Sql("SELECT a.hasta_adi, a.recete_no, a.aski_yeri FROM askiler a CROSS JOIN hastalar h "
                   "ON h.tc_tam = a.tc_tam WHERE a.durum='askida' AND a.id <> ? AND a.tc_tam IS NOT NULL "
                   "AND a.tc_tam <> '' AND a.tc_tam <> ? AND +h.") +
         alan.kolon + data::Sql(" = ? ORDER BY a.id");
}

std::vector<BenzerSatir> benzerlik_grubu(data::Baglanti& con, const BenzerlikAlani& alan, const std::string& deger,
                                         std::int64_t haric_id, const std::string& tc) {
  // tc boşsa U+0000 hiçbir kayıtlı numaraya eşit değildir: kimse bu yüzden dışarıda kalmaz.
  return satirlar(con.calistir(benzerlik_grubu_sql(alan), {haric_id, tc.empty() ? std::string(1, '\0') : tc, deger}));
}

namespace {

// Soyadı araması yapılacaksa soyadı: adın son sözcüğü, en az iki sözcük ve en az 3 harf.
std::optional<std::string> soyadi(const std::string& hasta_adi) {
  auto sozcukler = core::bosluklara_bol(hasta_adi);
  if (sozcukler.size() < 2 || core::uzunluk(sozcukler.back()) < 3) return std::nullopt;
  return std::move(sozcukler.back());
}

std::optional<data::Satir> hasta_kaydi(data::Baglanti& con, const std::string& hasta_adi, const std::string& tc) {
  std::optional<data::Satir> kayit;
  if (!tc.empty()) kayit = con.tek("SELECT cari_grup_adi, diger2 FROM hastalar WHERE tc_tam=?", {tc});
  if (!kayit && !hasta_adi.empty())
    kayit = con.tek("SELECT cari_grup_adi, diger2 FROM hastalar WHERE ad_soyad=? LIMIT 1", {hasta_adi});
  return kayit;
}

// LIKE '% <ek>' gibi: ad " " + ek ile biter, ASCII harfler büyük/küçük farksız, öteki baytlar aynen.
bool like_sonu(std::string_view ad, std::string_view ek) {
  if (ad.size() < ek.size() + 1) return false;
  const std::string_view son = ad.substr(ad.size() - ek.size() - 1);
  if (son[0] != ' ') return false;
  for (std::size_t i = 0; i < ek.size(); ++i) {
    const auto a = static_cast<unsigned char>(son[i + 1]), b = static_cast<unsigned char>(ek[i]);
    if (a == b) continue;
    if (a >= 0x80 || b >= 0x80) return false;
    auto kucuk = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (kucuk(a) != kucuk(b)) return false;
  }
  return true;
}

BenzerSatir satir(const BenzerlikAdayi& a) {
  return {std::string(a.hasta), std::string(a.recete_no), std::string(a.yer)};
}

}  // namespace

std::vector<BenzerBolum> benzerlik_bul(data::Baglanti& con, const std::string& hasta_adi, std::int64_t haric_id,
                                       const std::string& tc) {
  std::vector<BenzerBolum> sonuc;
  if (const auto soyad = soyadi(hasta_adi)) {
    auto rs = con.calistir(BENZERLIK_SOYAD_SQL, {"% " + like_kacis(*soyad), haric_id});
    if (!rs.empty()) sonuc.push_back({"Aynı soyisim", satirlar(rs)});
  }
  const auto kayit = hasta_kaydi(con, hasta_adi, tc);
  if (!kayit) return sonuc;
  for (std::size_t i = 0; i < std::size(BENZERLIK_ALANLARI); ++i) {
    const std::string deger = core::kirp((*kayit)[i].metin());
    if (deger.empty()) continue;
    auto rs = benzerlik_grubu(con, BENZERLIK_ALANLARI[i], deger, haric_id, tc);
    if (!rs.empty()) sonuc.push_back({std::string(BENZERLIK_ALANLARI[i].etiket) + " · " + deger, std::move(rs)});
  }
  return sonuc;
}

std::vector<BenzerBolum> benzerlik_bul(data::Baglanti& con, std::span<const BenzerlikAdayi> askidakiler,
                                       const GrupNumaralari& numaralar, const std::string& hasta_adi,
                                       std::int64_t haric_id, const std::string& tc) {
  std::vector<BenzerBolum> sonuc;
  if (const auto soyad = soyadi(hasta_adi)) {
    std::vector<BenzerSatir> v;
    for (const auto& a : askidakiler)
      if (a.id != haric_id && like_sonu(a.hasta, *soyad)) v.push_back(satir(a));
    if (!v.empty()) sonuc.push_back({"Aynı soyisim", std::move(v)});
  }
  const auto kayit = hasta_kaydi(con, hasta_adi, tc);
  if (!kayit) return sonuc;
  for (std::size_t i = 0; i < std::size(BENZERLIK_ALANLARI); ++i) {
    const std::string deger = core::kirp((*kayit)[i].metin());
    if (deger.empty()) continue;
    // Deyimdeki birleştirme gibi: rehberde o numaralı her kayıt poşeti bir kez daha verir.
    std::unordered_map<std::string_view, int> kac;
    for (const auto& n : numaralar(i, deger))
      if (!n.empty()) ++kac[n];
    std::vector<BenzerSatir> v;
    for (const auto& a : askidakiler) {
      // tc boşsa kimse dışarıda kalmaz; kimliksiz poşet hiçbir gruba girmez.
      if (a.id == haric_id || a.tc.empty() || (!tc.empty() && a.tc == tc)) continue;
      const auto k = kac.find(a.tc);
      if (k == kac.end()) continue;
      for (int j = 0; j < k->second; ++j) v.push_back(satir(a));
    }
    if (!v.empty()) sonuc.push_back({std::string(BENZERLIK_ALANLARI[i].etiket) + " · " + deger, std::move(v)});
  }
  return sonuc;
}

data::SqlMetni grup_numaralari_sql(const BenzerlikAlani& alan) {
  return data::Sql("SELECT tc_tam FROM hastalar WHERE ") + alan.kolon + data::Sql(" = ? AND tc_tam IS NOT NULL");
}

std::pair<int, int> benzerlik_boyu(const std::vector<BenzerBolum>& bolumler) {
  int satir = 0;
  for (const auto& b : bolumler) satir += static_cast<int>(b.satirlar.size());
  return {430, 168 + 24 * satir + 26 * static_cast<int>(bolumler.size())};
}

int benzerlik_suresi(const nlohmann::ordered_json& ayarlar) {
  return ui::ayar_sayi(ayarlar, "sure_soyisim", P_SOYISIM_SN, 5, 120);
}

std::string benzer_satir_metni(const BenzerSatir& s) {
  std::string m = "    👤  " + s.hasta;
  if (!s.recete_no.empty()) m += "  —  " + s.recete_no;
  if (!s.yer.empty()) m += "  —  Yer: " + s.yer;
  return m;
}

void benzerlik_kontrol(tk::Yorumlayici& y, const BenzerlikOrtami& o, const std::string& hasta_adi,
                       std::int64_t haric_id, const std::string& tc) {
  std::vector<BenzerBolum> bolumler;
  try {
    data::Baglanti con = o.baglan();
    bolumler = benzerlik_bul(con, hasta_adi, haric_id, tc);
  } catch (const std::exception& e) {
    core::gunluk_yaz("benzerlik", "Kontrol yapılamadı", e);
    return;
  }
  if (bolumler.empty()) return;

  using ui::R;
  const std::string zemin = ui::T::SARI_ZEMIN;
  const std::string vurgu = ui::T::SARI_YAZI;
  auto win = ui::ikincil_pencere(tk::Widget::kok(y), ui::PencereTuru::kendiliginden, {{"-bg", Obj(zemin)}});
  win->title("⚠  Benzerlik Uyarısı");
  win->resizable(false, false);
  const tk::Widget kok = win->widget();
  // Uzun adlı, uzun yerli satır ekrandan geniş olabilir: yazılar çalışma alanının enine (pencere
  // kenedi, iç boşluklar ve kaydırma çubuğu düşülerek) sarılır, pencere ekranın içinde kalır.
  long long alan_eni = kok.winfo_screenwidth();
  if (const auto alan = ui::calisma_alani()) alan_eni = alan->sag - alan->sol;
  const int sarma = static_cast<int>(std::max<long long>(300, alan_eni - 80));
  auto etiket = [&](const tk::Widget& ust, const std::string& metin, const std::string& renk,
                    const ui::YaziTanimi& yazi, tk::Secenekler ek = {}) {
    tk::Secenekler s{{"-text", Obj(metin)}, {"-bg", Obj(zemin)},     {"-fg", Obj(renk)},
                     {"-font", yazi.tcl(y)}, {"-wraplength", Obj(sarma)}, {"-justify", "left"}};
    for (auto& e : ek) s.push_back(std::move(e));
    return tk::Widget::olustur(y, "label", ust, s);
  };
  etiket(kok, "⚠  BENZERLİK UYARISI", vurgu, ui::yt("Segoe UI", 11, {"bold"})).pack({{"-pady", Obj::liste({14, 4})}});
  etiket(kok, "'" + hasta_adi + "' işlemi yapıldı.\nAskıda ilgili başka kayıt(lar) var:", vurgu, ui::yt("Segoe UI", 9),
         {{"-justify", "center"}})
      .pack({{"-pady", Obj::liste({0, 4})}});
  // Kayıtlar kayan gövdede: çok kayıt ekrana sığmayınca gövde kayar, "Tamam" ekranda kalır. Satırlar
  // tuvalin yazı öğeleridir, pencere değil: yüzlerce aynı soyadlı poşet yüzlerce pencere açmaz, uzun
  // liste X'in pencere boyu sınırına takılmaz.
  const auto govde = ui::KaydirmaliGovde::olustur(*win, kok, zemin);
  const tk::Widget tuval = govde.tuval();
  ui::TuvalYazisi tv(y);
  const auto baslik_yazisi = ui::yt("Segoe UI", 9, {"bold"}), satir_yazisi = ui::yt("Segoe UI", 10, {"bold"});
  const std::string satir_rengi = ui::T::YAZI;
  int alt = 0, genislik = 1;
  const auto yaz = [&](int x, const std::string& metin, const ui::YaziTanimi& yz, const std::string& renk) {
    const int sar = sarma - x, en = tv.olc(yz, metin);
    alt += tv.yaz(tuval, x, alt, metin, yz, renk, en > sar ? sar : 0, Obj("satir"));
    genislik = std::max(genislik, 2 * x + std::min(en, sar) + 2 * ui::ETIKET_PAYI);
  };
  for (const auto& b : bolumler) {
    alt += 8;
    yaz(18, b.baslik, baslik_yazisi, vurgu);
    alt += 1;
    for (const auto& s : b.satirlar) yaz(24, benzer_satir_metni(s), satir_yazisi, satir_rengi);
  }
  auto ipucu = etiket(kok, "Kontrol et — birlikte teslim/sevk edilebilir.", vurgu, ui::yt("Segoe UI", 8, {"italic"}));
  auto sayac = etiket(kok, "", "#D99A18", ui::yt("Segoe UI", 8));
  auto tamam = ui::duz_dugme(kok, "Tamam", "#8A6410", "white", ui::yt("Segoe UI", 9, {"bold"}), 16, 5,
                             [kok] { kok.yasiyorsa([&] { kok.destroy(); }); });
  // Alttakiler önce paketlenir: pencere ekrana sığmayınca kısalan yalnızca gövdedir.
  tamam.pack({{"-side", "bottom"}, {"-pady", 10}});
  sayac.pack({{"-side", "bottom"}, {"-pady", Obj::liste({2, 0})}});
  ipucu.pack({{"-side", "bottom"}, {"-pady", Obj::liste({8, 0})}});
  govde.widget().pack({{"-side", "top"}, {"-fill", "both"}, {"-expand", 1}});
  // Gövde kayıtların boyunu ister: sığdıkça pencere içeriğine uzar, sığmayınca kısalıp kayar.
  // Görünmez kutu kaydırma bölgesini payıyla tutar (gövde bölgeyi öğelerin sınırından yeniden kurar).
  tuval.komut("create", {"rectangle", 0, 0, genislik, alt, "-outline", "", "-fill", ""});
  tuval.ayarla({{"-scrollregion", Obj::liste({0, 0, genislik, alt})}, {"-width", genislik}, {"-height", alt}});
  const auto [w, h] = benzerlik_boyu(bolumler);
  ui::ekran_orta(*win, w, h);
  const int n = benzerlik_suresi(o.ayarlar ? o.ayarlar() : nlohmann::ordered_json::object());
  // Geri sayım pencerenin kendi zamanlayıcısıyla: pencere kapanınca bekleyen vuruş da gider.
  auto geri_say = std::make_shared<std::function<void(int)>>();
  *geri_say = [kok, sayac, zayif = std::weak_ptr<std::function<void(int)>>(geri_say)](int kalan) {
    if (!kok.var_mi()) return;
    if (kalan <= 0) {
      kok.destroy();
      return;
    }
    sayac.ayarla("-text", Obj("Bu uyarı " + std::to_string(kalan) + " sn sonra kapanacaktır."));
    if (auto g = zayif.lock()) kok.after(1000, [g, kalan] { (*g)(kalan - 1); });
  };
  y.tut(kok.yol(), "benzerlik_sayac", geri_say);
  (*geri_say)(n);
}

}  // namespace morvadelin::hold
