#include "home/ana_veri.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include <sqlite3.h>

#include "core/metin.h"
#include "core/sayi.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "home/sayim_onbellegi.h"
#include "ui/tema.h"

namespace morvadelin::home {

int donem_gunu(std::string_view anahtar) {
  for (const auto& d : LIDER_DONEMLER)
    if (d.anahtar == anahtar) return d.gun;
  return LIDER_DONEMLER[0].gun;
}

std::string binlik(std::int64_t sayi) {
  const bool eksi = sayi < 0;
  // En küçük sayının tersi taşar: basamaklar işaretsiz değerden alınır.
  std::uint64_t u = eksi ? 0 - static_cast<std::uint64_t>(sayi) : static_cast<std::uint64_t>(sayi);
  std::string b = std::to_string(u), s;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i > 0 && (b.size() - i) % 3 == 0) s += '.';
    s += b[i];
  }
  return eksi ? "-" + s : s;
}

std::string sayi_rengi(std::int64_t sayi) { return sayi == 0 ? ui::UygRenk::P_SOLUK : ui::UygRenk::P_BEYAZ; }

KartDegeri kart_degeri(std::string_view kart, const ui::MenuSayilari& s) {
  if (kart == "aski") return {s.aski, "devam eden"};
  if (kart == "siparis") return {s.siparis, "hazırlanıyor"};
  if (kart == "not") return {s.notlar, "açık not"};
  if (kart == "gorev") return {s.gorevler, s.gorevler != 0 ? "bugün bekliyor" : "bugün görev yok"};
  return {};
}

std::array<std::string, 12> ay_anahtarlari(int yil, int ay) {
  std::array<std::string, 12> a;
  for (int i = 11; i >= 0; --i) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d", yil, ay);
    a[i] = b;
    if (--ay == 0) {
      ay = 12;
      --yil;
    }
  }
  return a;
}

Istatistik ana_istatistik(data::Baglanti& con, int yil, int ay) {
  Istatistik s;
  s.aylar = ay_anahtarlari(yil, ay);
  auto say = [&](data::Sql sql, std::array<std::int64_t, 12>& hedef) {
    try {
      auto ifade = con.hazirla(sql);
      for (std::size_t i = 0; i < s.aylar.size(); ++i) {
        // İlk ayın alt sınırı ayın ilk günüdür (öncekiler gibi "2026-01" tek başına sayılmaz).
        const std::string alt = i == 0 ? s.aylar[0] + "-01" : s.aylar[i];
        const auto r = ifade.calistir({alt, s.aylar[i] + '\xff'});
        hedef[i] = r.empty() ? 0 : r[0][0].tam();
      }
    } catch (...) {
      // Okunamayan sayım sıfır kalır; öteki sorgu yine çalışır.
      hedef.fill(0);
    }
  };
  say(sorgu::ASKI_AYLIK, s.aski);
  say(sorgu::SIPARIS_AYLIK, s.siparis);
  return s;
}

KartDegeri kutu_degeri(std::string_view tur, const std::array<std::int64_t, 12>& seri, std::string_view ay_adi) {
  if (tur == "ay") {
    return {seri[11], std::string(ay_adi) + " · geçen ay " + std::to_string(seri[10])};
  }
  std::int64_t toplam = 0;
  for (auto v : seri) toplam += v;
  return {toplam, "aylık ortalama " + std::to_string(core::yuvarla(static_cast<double>(toplam) / 12.0))};
}

std::vector<Cubuk> cubuklar(const std::vector<std::int64_t>& seri, int w, int h) {
  std::vector<Cubuk> c;
  if (w < 30 || seri.empty()) return c;
  const int n = static_cast<int>(seri.size());
  constexpr double ara = 3;
  const double bw = std::min(14.0, std::max(2.0, (w - ara * (n - 1)) / n));
  const double x0 = w - (bw * n + ara * (n - 1));
  std::int64_t tepe = *std::max_element(seri.begin(), seri.end());
  if (tepe == 0) tepe = 1;
  for (int i = 0; i < n; ++i) {
    const double bh = std::max<double>(
        2, static_cast<double>(core::yuvarla(static_cast<double>(seri[i]) / static_cast<double>(tepe) * (h - 2))));
    const double x = x0 + i * (bw + ara);
    c.push_back({x, h - bh, x + bw, static_cast<double>(h), i == n - 1});
  }
  return c;
}

std::string lider_siniri(std::chrono::year_month_day bugun, int gun) {
  const std::chrono::year_month_day ilk{std::chrono::sys_days(bugun) - std::chrono::days(gun - 1)};
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02u-%02u", static_cast<int>(ilk.year()), static_cast<unsigned>(ilk.month()),
                static_cast<unsigned>(ilk.day()));
  return b;
}

namespace {

using kural::ascii_buyuk;
using kural::bosluksuz;
using kural::sade;

// Grupların düz tablosu: anahtarlar ve adlar tek bir alanda art arda, yuvalar tek dizide (açık
// adresleme). Yıllık listede on binlerce grup vardır: düğümlü tablo her grup için iki ayrı bellek
// ayırıp dağınık okuyordu.
class Gruplar {
 public:
  struct Grup {
    std::uint64_t ozet = 0;
    std::uint32_t anahtar = 0, anahtar_boy = 0, ad = 0, ad_boy = 0;
    std::int64_t sayi = 0;
    std::int64_t son_siparis = 0;
    bool siparis_var = false;
    bool dolu = false;
  };

  Gruplar() : yuvalar_(1024) {}

  std::string_view metin(std::uint32_t yer, std::uint32_t boy) const { return {alan_.data() + yer, boy}; }
  std::string_view ad(const Grup& g) const { return metin(g.ad, g.ad_boy); }
  // Adı büyükse grubun adı olur (bayt sırasıyla en büyüğü).
  void ad_buyukse(Grup& g, std::string_view ad) {
    if (g.ad_boy != 0 && ad <= this->ad(g)) return;
    if (ad.size() <= g.ad_boy) {
      std::copy(ad.begin(), ad.end(), alan_.begin() + g.ad);
    } else {
      g.ad = static_cast<std::uint32_t>(alan_.size());
      alan_.append(ad);
    }
    g.ad_boy = static_cast<std::uint32_t>(ad.size());
  }

  Grup& bul(std::string_view anahtar) {
    if ((dolu_ + 1) * 2 > yuvalar_.size()) buyut();
    const std::uint64_t ozet = std::hash<std::string_view>{}(anahtar);
    const std::size_t maske = yuvalar_.size() - 1;
    for (std::size_t i = ozet & maske;; i = (i + 1) & maske) {
      Grup& g = yuvalar_[i];
      if (!g.dolu) {
        g.dolu = true;
        g.ozet = ozet;
        g.anahtar = static_cast<std::uint32_t>(alan_.size());
        g.anahtar_boy = static_cast<std::uint32_t>(anahtar.size());
        alan_.append(anahtar);
        ++dolu_;
        return g;
      }
      if (g.ozet == ozet && metin(g.anahtar, g.anahtar_boy) == anahtar) return g;
    }
  }

  // En çok sayılı LIDER_SATIR grup: sayı büyükten, eşitse ad küçükten.
  LiderListesi ilk_on() const;

 private:
  void buyut() {
    std::vector<Grup> eski(yuvalar_.size() * 2);
    eski.swap(yuvalar_);
    const std::size_t maske = yuvalar_.size() - 1;
    for (const Grup& g : eski) {
      if (!g.dolu) continue;
      std::size_t i = g.ozet & maske;
      while (yuvalar_[i].dolu) i = (i + 1) & maske;
      yuvalar_[i] = g;
    }
  }

  std::string alan_;
  std::vector<Grup> yuvalar_;
  std::size_t dolu_ = 0;
};

LiderListesi Gruplar::ilk_on() const {
  std::vector<const Grup*> v;
  v.reserve(dolu_);
  for (const Grup& g : yuvalar_)
    if (g.dolu) v.push_back(&g);
  const auto once = [this](const Grup* a, const Grup* b) {
    return a->sayi != b->sayi ? a->sayi > b->sayi : ad(*a) < ad(*b);
  };
  const std::size_t n = std::min<std::size_t>(v.size(), LIDER_SATIR);
  std::partial_sort(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n), v.end(), once);
  LiderListesi l;
  for (std::size_t i = 0; i < n; ++i) l.push_back({sade(ad(*v[i])), v[i]->sayi});
  return l;
}

LiderListesi siparis_lideri(data::Baglanti& con, data::Sql sql, std::string_view sinir) {
  Gruplar gruplar;
  std::string buyuk;
  con.her_satir(sql, {std::string(sinir)}, [&](const data::Baglanti::SatirGorunumu& r) {
    const auto urun = r.metin(1);
    if (!urun) return;
    const std::string_view ad = bosluksuz(*urun);
    if (ad.empty()) return;
    auto& g = gruplar.bul(ascii_buyuk(ad, buyuk));
    gruplar.ad_buyukse(g, ad);
    // Bir siparişin kalemleri art arda gelir: aynı siparişte ikinci kez geçen ürün sayılmaz.
    const std::int64_t sip = r.tam(0);
    if (!g.siparis_var || g.son_siparis != sip) ++g.sayi;
    g.son_siparis = sip;
    g.siparis_var = true;
  });
  return gruplar.ilk_on();
}

LiderListesi aski_lideri(data::Baglanti& con, data::Sql sql, std::string_view sinir) {
  Gruplar gruplar;
  std::string buyuk;
  con.her_satir(sql, {std::string(sinir)}, [&](const data::Baglanti::SatirGorunumu& r) {
    const auto ad = r.metin(1);
    if (!ad) return;
    const std::string_view kirpik = bosluksuz(*ad);
    if (kirpik.empty()) return;
    const std::string_view tc = bosluksuz(r.metin(0).value_or(""));
    auto& g = gruplar.bul(tc.empty() ? ascii_buyuk(kirpik, buyuk) : tc);
    ++g.sayi;
    gruplar.ad_buyukse(g, *ad);
  });
  return gruplar.ilk_on();
}


std::size_t donem_sirasi(std::string_view anahtar) {
  for (std::size_t i = 0; i < LIDER_DONEMLER.size(); ++i)
    if (LIDER_DONEMLER[i].anahtar == anahtar) return i;
  return 0;
}

}  // namespace

LiderListesi ana_lider_veri(data::Baglanti& con, std::string_view tur, std::string_view sinir) {
  std::vector<data::Sql> deyimler;
  if (tur == "siparis")
    deyimler = {sorgu::LIDER_SIPARIS};
  else
    deyimler = {sorgu::LIDER_ASKI, sorgu::LIDER_ASKI_ADLA};
  for (const data::Sql& sql : deyimler) {
    try {
      return tur == "siparis" ? siparis_lideri(con, sql, sinir) : aski_lideri(con, sql, sinir);
    } catch (...) {
      // Sonraki deyim denenir (hasta listesinde kimlik sütunu olmayan eski şema).
    }
  }
  return {};
}

int lider_ad_genisligi(int kart, int sayi_gen, int sira_gen) {
  return kart > 50 ? kart - sayi_gen - sira_gen - ui::ol(10) : 0;
}

void OkumaIstegi::katil(const OkumaIstegi& s) {
  sayilar = sayilar || s.sayilar;
  istatistik = istatistik || s.istatistik;
  for (const auto& l : s.listeler)
    if (std::find(listeler.begin(), listeler.end(), l) == listeler.end()) listeler.push_back(l);
  donem = s.donem;
  sayim = s.sayim;
  if (s.akis) akis = s.akis;
}

namespace {

// Bir yenilemenin bütün okumaları açık bağlantıyla (con boşsa sıfırlar ve boş listeler). Bütün okumalar
// tek okuma işleminde: sayılar, aylar, listeler ve akış aynı anı görür, deyim başına kilit alınıp
// bırakılmaz. İşlem açılamazsa her deyim kendi işlemiyle okur.
OkumaSonucu oku(const OkumaIstegi& istek, data::Baglanti* con, std::chrono::year_month_day bugun) {
  OkumaSonucu s;
  s.donem = istek.donem;
  if (con) {
    bool islem = false;
    try {
      con->calistir("BEGIN");
      islem = true;
      // Okuma kilidi şimdi alınır: alındıysa işlem boyunca hiçbir deyim kilit beklemez.
      (void)con->tek("SELECT count(*) FROM sqlite_master");
      s.tamam = true;
    } catch (...) {
      // İşlem açılamadıysa her deyim yine kendi kilidiyle okur.
    }
    if (islem && !s.tamam) {
      // Başka terminal kilidi bekleme süresinden uzun tuttu: her deyim yeniden beklemez. Sayılar da
      // kutular, listeler ve akış gibi gösterildiği gibi kalır: sıfır "kayıt yok" diye okunurdu.
      try {
        con->rollback();
      } catch (...) {
        // Bitirilemeyen işlem: açık tutan bağlantıyı atar.
      }
      return s;
    }
  }
  const int yil = static_cast<int>(bugun.year());
  const int ay = static_cast<int>(static_cast<unsigned>(bugun.month()));
  if (istek.sayilar) s.sayilar = con ? ui::menu_sayilari(*con, istek.sayim) : ui::MenuSayilari{};
  if (istek.istatistik || !istek.listeler.empty()) {
    // Aylar ve listeler bellekteki satırlardan; değişim kaydı yoksa ya da tutmuyorsa deyimlerle.
    std::lock_guard kilit(sayim_onbellegi::kilit());
    const bool bellekte = con && con->islem_acik() && sayim_onbellegi::esitle(*con, bugun);
    if (istek.istatistik) {
      if (bellekte) {
        s.istatistik = sayim_onbellegi::istatistik(yil, ay);
      } else if (con) {
        s.istatistik = ana_istatistik(*con, yil, ay);
      } else {
        s.istatistik.emplace();
        s.istatistik->aylar = ay_anahtarlari(yil, ay);
      }
    }
    const std::string sinir = lider_siniri(bugun, donem_gunu(istek.donem));
    for (const auto& tur : istek.listeler) {
      std::optional<LiderListesi> l;
      if (bellekte) l = sayim_onbellegi::lider(tur, donem_sirasi(istek.donem));
      if (!l) l = con ? ana_lider_veri(*con, tur, sinir) : LiderListesi{};
      s.listeler.emplace_back(tur, std::move(*l));
    }
  }
  if (istek.akis && con) {
    try {
      s.akis = istek.akis(*con);
    } catch (...) {
      s.akis = nullptr;
    }
  }
  if (con && con->islem_acik()) {
    try {
      con->commit();
    } catch (...) {
      // Yalnızca okundu: bitirilemeyen işlem bir sonraki okumada bağlantıyla kapanır.
      try {
        con->rollback();
      } catch (...) {
        // Bağlantı bozuk: açık tutan onu atar.
      }
    }
  }
  return s;
}

}  // namespace

OkumaSonucu ana_oku(const OkumaIstegi& istek, const std::function<data::Baglanti()>& baglan,
                    std::chrono::year_month_day bugun) {
  if (!baglan) {
    // Programın kendi veritabanı: yenilemeler açık tutulan tek bağlantıyla okur.
    // Süreç bitene dek yaşar (kapanışta süren işçi yıkılmış nesneye dokunmasın); yol değişince yenisi.
    static auto* m = new std::mutex;
    static AnaOkuyucu* okuyucu = nullptr;
    static auto* yol = new std::filesystem::path;
    std::lock_guard kilit(*m);
    if (!okuyucu || *yol != core::yollar().DB_YOLU) {
      *yol = core::yollar().DB_YOLU;
      delete okuyucu;
      okuyucu = new AnaOkuyucu([] { return data::db_baglan(); });
    }
    return okuyucu->oku(istek, bugun);
  }
  std::optional<data::Baglanti> con;
  try {
    con.emplace(baglan());
  } catch (...) {
    con.reset();
  }
  OkumaSonucu s = oku(istek, con ? &*con : nullptr, bugun);
  if (con) {
    try {
      con->kapat();
    } catch (...) {
      // Okumalar bitti; kapanışın hatası sonucu değiştirmez.
    }
  }
  return s;
}

OkumaSonucu AnaOkuyucu::oku(const OkumaIstegi& istek, std::chrono::year_month_day bugun) {
  std::lock_guard kilit(m_);
  // Yerine başka dosya konan veritabanını açık bağlantı görmezdi: yeniden açılır.
  try {
    if (con_ && con_->dosya_tasindi()) con_.reset();
  } catch (...) {
    con_.reset();
  }
  if (!con_) {
    try {
      con_.emplace(baglan_());
    } catch (...) {
      con_.reset();
    }
  }
  OkumaSonucu s = home::oku(istek, con_ ? &*con_ : nullptr, bugun);
  // Bitirilemeyen işlemli ya da bozuk bağlantı tutulmaz: sonraki yenileme yenisini açar.
  try {
    if (con_ && con_->islem_acik()) con_.reset();
  } catch (...) {
    con_.reset();
  }
  // Okumalar arasında sayfa önbelleği bırakılır (baştan kurulumun okuduğu megabaytlar kalmasın):
  // sonraki yenilemenin birkaç yüz sayfası işletim sisteminin önbelleğinden gelir, şema çözülmüş kalır.
  if (con_) sqlite3_db_release_memory(con_->ham());
  return s;
}

}  // namespace morvadelin::home
