#include "tasks/sayfa_kurallari.h"

#include <algorithm>
#include <cmath>

#include "core/metin.h"
#include "core/zaman.h"

namespace morvadelin::tasks {

namespace {

// Yıl önde okunan metin: ortak okuyucu gün önde biçimi de okur, bu kurallar yalnızca yıl öndekini ister.
std::optional<core::Zaman> yil_onde(std::string_view s, bool saatli) {
  const std::u32string u = core::utf32(s);
  if (u.size() < 5 || u[4] != U'-') return std::nullopt;
  if (saatli != (s.find(':') != std::string_view::npos)) return std::nullopt;
  if (saatli && std::count(s.begin(), s.end(), ':') != 1) return std::nullopt;
  return core::zaman_coz(s);
}

std::string deger_metni(const data::Deger& d) { return d.bos() ? std::string() : d.metin(); }

CopKaydi cop_kaydi(const data::Satir& s, const char* tur) {
  CopKaydi k;
  k.tur = tur;
  k.id = s[0].tam();
  k.anahtar = std::string(tur) + ":" + std::to_string(k.id);
  k.baslik = s[1];
  k.onizleme = deger_metni(s[2]);
  if (k.tur == "not")
    k.renk = s[3];
  else
    k.personel = s[3];
  k.silinme_tarihi = s[4];
  k.silen = s[5];
  return k;
}

Kayit kayit(const data::Satir& s, const auto& kolonlar) {
  Kayit k;
  for (std::size_t i = 0; i < kolonlar.size() && i < s.size(); ++i) k.emplace(std::string(kolonlar[i]), s[i]);
  return k;
}

}  // namespace

void kayitlari_oku(data::Baglanti& con, Kayitlar& k) {
  for (const auto& s : con.calistir(
           "SELECT id, baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat, aktif "
           "FROM gorevler WHERE IFNULL(silindi,0)=0 ORDER BY saat, personel"))
    k.gorevler.push_back(kayit(s, SAYFA_GOREV_KOLONLARI));
  for (const auto& s : con.calistir(
           "SELECT id, baslik, icerik, renk, sabit, hatirlat_zaman, hatirlatildi, olusturan, olusturma_tarihi "
           "FROM notlar WHERE IFNULL(silindi,0)=0 ORDER BY sabit DESC, id DESC"))
    k.notlar.push_back(kayit(s, NOT_KOLONLARI));
  for (const auto& s :
       con.calistir("SELECT id, baslik, icerik, renk, silinme_tarihi, silen FROM notlar WHERE IFNULL(silindi,0)=1"))
    k.cop.push_back(cop_kaydi(s, "not"));
  for (const auto& s : con.calistir(
           "SELECT id, baslik, aciklama, personel, silinme_tarihi, silen FROM gorevler WHERE IFNULL(silindi,0)=1"))
    k.cop.push_back(cop_kaydi(s, "gorev"));
  // Kararlı sıralama: eş zamanda silinenlerde notlar görevlerden önce kalır.
  std::stable_sort(k.cop.begin(), k.cop.end(), [](const CopKaydi& a, const CopKaydi& b) {
    return deger_metni(a.silinme_tarihi) > deger_metni(b.silinme_tarihi);
  });
}

std::optional<bool> not_gecti(const Kayit& n, YerelAn simdi) {
  const std::string hz = kolon_metni(n, "hatirlat_zaman");
  if (hz.empty()) return std::nullopt;
  const auto z = not_zamani_coz(hz);
  return z && ani(*z) < simdi;
}

YuklemeImzasi yukleme_imzasi(const Kayitlar& k, const std::set<std::int64_t>& yapildi, YerelAn simdi) {
  YuklemeImzasi i;
  i.kayitlar = k;
  i.yapildi.assign(yapildi.begin(), yapildi.end());
  i.gun = gun_anahtari(zamani(simdi));
  i.gecti.reserve(k.notlar.size());
  for (const auto& n : k.notlar) i.gecti.push_back(not_gecti(n, simdi));
  return i;
}

bool dogru_mu(const data::Deger* d) {
  if (!d) return false;
  switch (d->tur()) {
    case data::Deger::Tur::Bos: return false;
    case data::Deger::Tur::Tam: return d->tam() != 0;
    case data::Deger::Tur::Ondalik: return d->ondalik() != 0.0;
    case data::Deger::Tur::Metin: return !d->metin().empty();
    case data::Deger::Tur::Ikili: return !d->ikili()->empty();
  }
  return false;
}

const data::Deger* kolon(const Kayit& k, std::string_view ad) {
  const auto it = k.find(std::string(ad));
  return it == k.end() ? nullptr : &it->second;
}

std::string kolon_metni(const Kayit& k, std::string_view ad) {
  const auto* d = kolon(k, ad);
  return d ? deger_metni(*d) : std::string();
}

std::string daralt(std::string_view s) {
  std::string r;
  for (const auto& p : core::bosluklara_bol(s)) {
    if (!r.empty()) r += ' ';
    r += p;
  }
  return r;
}

std::string ucnoktali(std::string_view s, std::size_t n) {
  const std::string d = daralt(s);
  if (core::uzunluk(d) <= n) return d;
  return core::sag_kirp(core::dilim(d, 0, static_cast<std::int64_t>(n) - 1)) + "…";
}

// ---------------------------------------------------------------- not kartı

std::string not_baslik_yazisi(const Kayit& n) {
  const std::string b = ucnoktali(kolon_metni(n, "baslik"), 28);
  return b.empty() ? "Not" : b;
}

std::string not_govde_yazisi(const Kayit& n) { return ucnoktali(kolon_metni(n, "icerik"), 230); }

std::string not_hatirlatma_yazisi(std::string_view hz) {
  if (const auto z = not_zamani_coz(hz)) return core::zaman_yaz(*z, "%d/%m %H:%M");
  return core::dilim(hz, 0, 11);
}

std::string not_olusturan_yazisi(const Kayit& n) {
  const std::string o = kolon_metni(n, "olusturan");
  return core::dilim(o.empty() ? "—" : o, 0, 20);
}

std::optional<std::string> not_tarih_yazisi(const Kayit& n) {
  const std::string t = core::dilim(kolon_metni(n, "olusturma_tarihi"), 0, 10);
  if (t.empty()) return std::nullopt;
  if (const auto z = yil_onde(t, false)) return core::zaman_yaz(*z, "%d/%m");
  return t;
}

// ---------------------------------------------------------------- çöp kartı

std::string cop_baslik_yazisi(const CopKaydi& k) {
  const std::string b = daralt(deger_metni(k.baslik));
  return b.empty() ? "(başlıksız)" : core::dilim(b, 0, 22);
}

std::string cop_onizleme_yazisi(const CopKaydi& k) { return core::dilim(daralt(k.onizleme), 0, 60); }

std::string cop_silen_yazisi(const CopKaydi& k) {
  const std::string s = deger_metni(k.silen);
  return core::dilim(s.empty() ? "—" : s, 0, 12);
}

std::optional<std::string> cop_zaman_yazisi(const CopKaydi& k) {
  const std::string t = deger_metni(k.silinme_tarihi);
  if (t.empty()) return std::nullopt;
  if (const auto z = yil_onde(core::dilim(t, 0, 16), true)) return core::zaman_yaz(*z, "%d/%m %H:%M");
  return core::dilim(t, 0, 11);
}

// ---------------------------------------------------------------- görev satırı

std::string gorev_saat_yazisi(const Kayit& g) {
  const std::string s = kolon_metni(g, "saat");
  return s.empty() ? "--:--" : s;
}

std::string gorev_baslik_yazisi(const Kayit& g) {
  const std::string b = ucnoktali(kolon_metni(g, "baslik"), 70);
  return b.empty() ? "?" : b;
}

std::optional<std::string> gorev_aciklama_yazisi(const Kayit& g) {
  const std::string a = kolon_metni(g, "aciklama");
  if (a.empty()) return std::nullopt;
  return ucnoktali(a, 110);
}

std::string gorev_tekrar_yazisi(std::string_view etiket) {
  if (etiket.empty()) return "—";
  if (core::uzunluk(etiket) > 20) return core::dilim(etiket, 0, 19) + "…";
  return std::string(etiket);
}

std::string gorev_personel_yazisi(const Kayit& g) {
  const std::string p = kolon_metni(g, "personel");
  return "👤 " + (p.empty() ? std::string("—") : core::dilim(p, 0, 22));
}

GorevDurumu gorev_durumu(bool yapildi, bool aktif, bool bugun_var) {
  if (yapildi) return GorevDurumu::Yapildi;
  if (!aktif) return GorevDurumu::Pasif;
  return bugun_var ? GorevDurumu::Bekliyor : GorevDurumu::BugunYok;
}

std::string_view gorev_durum_yazisi(GorevDurumu d) {
  switch (d) {
    case GorevDurumu::Yapildi: return "✓ Yapıldı";
    case GorevDurumu::Pasif: return "Pasif";
    case GorevDurumu::Bekliyor: return "Bekliyor";
    case GorevDurumu::BugunYok: return "Bugün yok";
  }
  return "";
}

// ---------------------------------------------------------------- ayrıntı bölmesi

std::string detay_not_basligi(const Kayit& n) {
  const std::string b = core::dilim(daralt(kolon_metni(n, "baslik")), 0, 34);
  return b.empty() ? "Not" : b;
}

std::string detay_gorev_basligi(const Kayit& g) {
  const std::string b = kolon_metni(g, "baslik");
  return core::dilim(daralt(b.empty() ? "—" : b), 0, 34);
}

std::string detay_cop_basligi(const CopKaydi& k) {
  const std::string b = core::dilim(daralt(deger_metni(k.baslik)), 0, 34);
  return b.empty() ? "(başlıksız)" : b;
}

std::string detay_not_sag(const Kayit& n) {
  const std::string kim = kolon_metni(n, "olusturan");
  const auto* ot = kolon(n, "olusturma_tarihi");
  const std::string ne_zaman = ot && !ot->bos() ? core::zaman_goster(ot->metin(), "") : std::string();
  if (kim.empty()) return ne_zaman;
  if (ne_zaman.empty()) return kim;
  return kim + "    " + ne_zaman;
}

std::string detay_silinme_yazisi(std::string_view silinme_tarihi) {
  const std::string t = core::dilim(silinme_tarihi, 0, 16);
  if (const auto z = yil_onde(t, true)) return core::zaman_yaz(*z, core::ZAMAN_EKRAN);
  return t;
}

std::string detay_hatirlatma_yazisi(std::string_view hz) {
  if (const auto z = not_zamani_coz(hz)) return core::zaman_yaz(*z, core::ZAMAN_EKRAN);
  return std::string(hz);
}

// ---------------------------------------------------------------- ızgara

int kart_sutun_sayisi(std::string_view sekme, int genislik, int onceki) {
  if (sekme == "gorev") return 1;
  if (genislik <= 1) return onceki;
  const int en = sekme == "not" ? NOT_EN : KART_EN;
  // Python'un tam bölmesi eksi sonsuza doğru; dar tuvalde de en az bir sütun.
  const int n = static_cast<int>(std::floor(static_cast<double>(genislik - 4) / (en + 10)));
  return std::max(1, n);
}

int tekerlek_adimi(int delta) { return static_cast<int>(std::trunc(-static_cast<double>(delta) / 120.0)); }

std::optional<double> gorunur_kesir(int ust, int yukseklik, int ic_yukseklik, int gor_ust, int gor_yukseklik) {
  const int alt = ust + yukseklik;
  const double yuk = std::max(1, ic_yukseklik);
  if (ust < gor_ust) return std::max(0, ust - 6) / yuk;
  if (alt > gor_ust + gor_yukseklik) return std::max(0, alt - gor_yukseklik + 6) / yuk;
  return std::nullopt;
}

std::optional<KartAnahtari> kart_git(const std::vector<KartAnahtari>& sira, const KartKonumu& konum,
                                     const std::optional<KartAnahtari>& secili, int dr, int dc) {
  if (sira.empty()) return std::nullopt;
  if (!secili || !konum.count(*secili)) return sira.front();
  if (dc != 0) {
    const auto it = std::find(sira.begin(), sira.end(), *secili);
    const auto i = (it - sira.begin()) + dc;
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(sira.size())) return std::nullopt;
    return sira[static_cast<std::size_t>(i)];
  }
  const auto [r0, c0] = konum.at(*secili);
  std::optional<int> hedef;
  for (const auto& a : sira) {
    const int r = konum.at(a).first;
    if (dr > 0 ? r > r0 : r < r0) hedef = !hedef ? r : dr > 0 ? std::min(*hedef, r) : std::max(*hedef, r);
  }
  if (!hedef) return std::nullopt;
  std::optional<KartAnahtari> en_yakin;
  int fark = 0;
  for (const auto& a : sira) {
    const auto [r, c] = konum.at(a);
    if (r != *hedef) continue;
    // Eşit uzaklıkta gösterim sırasında önce gelen (soldaki) kalır.
    if (!en_yakin || std::abs(c - c0) < fark) {
      en_yakin = a;
      fark = std::abs(c - c0);
    }
  }
  return en_yakin;
}

}  // namespace morvadelin::tasks
