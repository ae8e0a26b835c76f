// Beş yıldır kullanılan bir eczanenin büyüklüğünde örnek veritabanı üretir: yaklaşık 100.000 poşet
// (300.000 ilaç), 25.000 hasta, 20.000 sipariş ve 20.000 görev tamamlama; Türkçe adlar, 13 haneli
// barkodlar, geçerli biçimde 11 haneli kimlik numaraları, beş yıla yayılmış tarihler. Ölçümler ve
// sorgu planı denetimleri bunun üstünde çalışır.
//
//   morvadelin_veri_uret <cikti.db> [--olcek K] [--gecmis G] [--tohum N]
//
// --olcek eczanenin büyüklüğü: bütün sayıları K ile çarpar (testler küçük bir veritabanı için 0.01
// gibi bir değer verir). --gecmis aynı eczanenin G kat uzun geçmişi: aynı hızla 5·G yıl; poşetler,
// hastalar, siparişler, görev tamamlamaları, notlar ve hatırlatmalar G katı; katalog, görevler ve
// raf (askıdaki poşetler) aynı; son yılın poşetleri de aynı hızda olduğundan aynı sayıda. Bir milyon
// poşetlik eczane: --gecmis 10.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "data/goc.h"
#include "data/yerler.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;
using data::Baglanti;
using data::Degerler;

const char* const KADIN[] = {"Ayşe", "Fatma", "Emine", "Hatice", "Zeynep", "Elif", "Meryem", "Şerife", "Zehra",
                             "Sultan", "Hanife", "Merve", "Özlem", "Büşra", "Gülşen", "Yasemin", "Esra", "Derya",
                             "Hülya", "Songül", "Nurcan", "Gizem", "İpek", "Çiğdem", "Sevgi", "Dilek", "Tuğba",
                             "Şeyma", "Kübra", "Ebru", "Aynur", "Leyla", "Nazlı", "Pınar", "Ümran", "Gönül"};
const char* const ERKEK[] = {"Mehmet", "Mustafa", "Ahmet", "Ali", "Hüseyin", "Hasan", "İbrahim", "İsmail", "Osman",
                             "Yusuf", "Murat", "Ömer", "Ramazan", "Halil", "Süleyman", "Abdullah", "Mahmut",
                             "Recep", "Fatih", "Kadir", "Emre", "Burak", "Serkan", "Uğur", "Oğuz", "Çağrı",
                             "Gökhan", "Şükrü", "Erdoğan", "Tuncay", "Volkan", "Cengiz", "Doğan", "Ümit", "Erkan"};
const char* const SOYAD[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk", "Aydın",
                             "Özdemir", "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt",
                             "Özkan", "Şimşek", "Polat", "Özcan", "Korkmaz", "Çakır", "Erdoğan", "Yavuz", "Can",
                             "Acar", "Şen", "Aktaş", "Güler", "Yalçın", "Güneş", "Bozkurt", "Bulut", "Keskin",
                             "Ünal", "Turan", "Gül", "Özer", "İşık", "Kaplan", "Avcı", "Sarı", "Tekin", "Taş",
                             "Köse", "Yüksel", "Ateş", "Aksoy", "Uçar", "Erdem", "Çiftçi", "Gündüz", "Başaran"};
const char* const ILAC[] = {"PAROL", "AUGMENTIN BID", "CORASPIN", "NEXIUM", "GLIFOR", "DELIX", "BELOC ZOK",
                            "LANTUS SOLOSTAR", "NOVORAPID FLEXPEN", "LIPITOR", "CRESTOR", "EUTHYROX", "LASIX",
                            "COVERSYL", "NORVASC", "DIOVAN", "ATACAND", "CONCOR", "JANUVIA", "GALVUS MET",
                            "DIAMICRON MR", "XARELTO", "ELIQUIS", "COUMADIN", "PLAVIX", "MAJEZIK", "ARVELES",
                            "DOLOREX", "APRANAX FORT", "VOLTAREN", "NUROFEN", "MUSCORIL", "DESLORATADIN",
                            "AERIUS", "MONTELAIR", "SERETIDE DISKUS", "VENTOLIN", "PULMICORT", "CIPRO", "KLACID",
                            "CEFAKS", "DEPAKIN", "LYRICA", "CIPRALEX", "LUSTRAL", "XANAX", "KETYA", "ZYPREXA",
                            "ACTRAPID", "HUMALOG MIX", "TRULICITY", "OZEMPIC", "PROLIA", "FRAXIPARINE",
                            "CLEXANE", "KALCIFEROL", "FERRO SANOL", "BEMIKS", "ZINCO", "MEGAPLUS"};
const char* const BICIM[] = {"500 MG 20 TABLET", "1000 MG 14 TABLET", "100 MG 30 TABLET", "40 MG 28 TABLET",
                             "5 MG 28 TABLET", "50 MG 30 FİLM TABLET", "100 ML ŞURUP", "3 ML 5 KALEM",
                             "200 DOZ İNHALER", "10 MG 90 TABLET", "0,4 ML 10 ENJEKTÖR", "20 MG 28 KAPSÜL"};
const char* const PERSONEL[] = {"Ecz. Selin Aydın", "Kalfa Murat", "Kalfa Gül", "Stajyer Emre", "Ecz. Kerem Baş",
                                "Teknisyen Derya"};
const char* const DEPO[] = {"Selçuk Ecza", "Alliance Healthcare", "Nevzat Ecza", "As Ecza", "Sancak Ecza", ""};
const char* const OZEL_YER[] = {"Buzdolabı", "Eczacı Masası", "Banko Altı", "Çekmece", "1. Kutu", "2. Kutu",
                                "Büyük Poşetler", "Raf"};
const char* const GOREV[] = {"Buzdolabı sıcaklık kaydı", "Miadı yaklaşanları ayır", "Depo siparişini geç",
                             "Kasa sayımı", "Reçete arşivini düzenle", "Vitrin temizliği", "İlaç iade listesi",
                             "Medula provizyon kontrolü", "Kozmetik rafı düzenle", "Soğuk zincir kontrolü"};
const char* const TEKRAR[] = {"gunluk", "haftalik", "aylik", "yillik", "bir_seferlik", "", nullptr};

struct Uretici {
  std::mt19937_64 r;
  explicit Uretici(std::uint64_t tohum) : r(tohum) {}

  std::int64_t sayi(std::int64_t a, std::int64_t b) { return std::uniform_int_distribution<std::int64_t>(a, b)(r); }
  bool olasi(double p) { return std::bernoulli_distribution(p)(r); }
  template <typename T, std::size_t N>
  const T& sec(const T (&d)[N]) {
    return d[static_cast<std::size_t>(sayi(0, N - 1))];
  }

  std::string ad_soyad() {
    std::string ad = olasi(0.5) ? sec(KADIN) : sec(ERKEK);
    if (olasi(0.15)) ad += std::string(" ") + (olasi(0.5) ? sec(KADIN) : sec(ERKEK));
    return ad + " " + sec(SOYAD);
  }

  // Kimlik numarası: ilk hane sıfır değil, 10. ve 11. haneler resmi denetim kuralıyla.
  std::string tc() {
    int d[11];
    d[0] = static_cast<int>(sayi(1, 9));
    for (int i = 1; i < 9; ++i) d[i] = static_cast<int>(sayi(0, 9));
    const int tek = d[0] + d[2] + d[4] + d[6] + d[8], cift = d[1] + d[3] + d[5] + d[7];
    d[9] = ((tek * 7 - cift) % 10 + 10) % 10;
    int toplam = 0;
    for (int i = 0; i < 10; ++i) toplam += d[i];
    d[10] = toplam % 10;
    std::string s;
    for (int x : d) s.push_back(static_cast<char>('0' + x));
    return s;
  }

  // 869 (Türkiye) önekli EAN-13, denetim hanesiyle.
  std::string barkod() {
    std::string s = "869";
    for (int i = 0; i < 9; ++i) s.push_back(static_cast<char>('0' + sayi(0, 9)));
    int t = 0;
    for (int i = 0; i < 12; ++i) t += (s[static_cast<std::size_t>(i)] - '0') * (i % 2 ? 3 : 1);
    s.push_back(static_cast<char>('0' + (10 - t % 10) % 10));
    return s;
  }

  std::string telefon() {
    static const char* const onek[] = {"0530", "0532", "0533", "0535", "0536", "0542", "0543", "0505", "0506", "0555"};
    std::string s = sec(onek);
    for (int i = 0; i < 7; ++i) s.push_back(static_cast<char>('0' + sayi(0, 9)));
    return s;
  }

  // Medula reçete numarası biçiminde 7 karakter.
  std::string recete_no() {
    static const char harf[] = "0123456789ABCDEFGHJKLMNPRSTUVYZ";
    std::string s;
    for (int i = 0; i < 7; ++i) s.push_back(harf[sayi(0, sizeof harf - 2)]);
    return s;
  }
};

std::string zaman_metni(std::time_t t, const char* kalip) {
  std::tm yerel{};
  localtime_r(&t, &yerel);
  char b[32];
  return std::string(b, std::strftime(b, sizeof b, kalip, &yerel));
}

struct Sayilar {
  long hasta, aski, siparis, tamamlama, urun, not_, hatirlatma;
  int yil = 5;
  // Geçmişin beş yıllık eczaneye oranı: hastalar zamana yayılır, unutulmuş poşetler çoğalmaz.
  int gecmis = 1;
};

// Zamanın o anında gelen hasta: geçmiş uzadıkça hastalar da zamana yayılır (elli yıl önceki hasta
// bugün gelmez); her an beş yıllık eczanenin hasta sayısı kadar hastadan biri.
std::size_t hasta_sec(Uretici& u, const Sayilar& n, double oran) {
  const std::int64_t pencere = std::max<std::int64_t>(1, n.hasta / n.gecmis);
  const auto bas = static_cast<std::int64_t>(oran * static_cast<double>(n.hasta - pencere));
  return static_cast<std::size_t>(u.sayi(bas, bas + pencere - 1));
}

void doldur(Baglanti& con, Uretici& u, const Sayilar& n) {
  const std::time_t simdi = std::time(nullptr);
  const std::time_t bas = simdi - static_cast<std::time_t>(n.yil) * 365 * 86400;
  auto ara_zaman = [&](std::time_t a, std::time_t b) { return static_cast<std::time_t>(u.sayi(a, b)); };
  auto zaman_orani = [&](std::time_t t) { return static_cast<double>(t - bas) / static_cast<double>(simdi - bas); };

  con.calistir("BEGIN");

  // Ürün kataloğu
  struct Urun {
    std::string barkod, ad;
    bool soguk;
  };
  std::vector<Urun> urunler;
  std::set<std::string> barkodlar;
  {
    auto ekle = con.hazirla("INSERT INTO urun_katalogu(barkod, urun_adi, soguk_zincir) VALUES (?,?,?)");
    while (static_cast<long>(urunler.size()) < n.urun) {
      std::string b = u.barkod();
      if (!barkodlar.insert(b).second) continue;
      const std::string ad = std::string(u.sec(ILAC)) + " " + u.sec(BICIM);
      const bool soguk = u.olasi(0.05);
      ekle.calistir({b, ad, soguk ? 1 : 0});
      urunler.push_back({b, ad, soguk});
    }
  }

  // Hastalar
  struct Hasta {
    std::int64_t id;
    std::string ad, tc, tel;
  };
  std::vector<Hasta> hastalar;
  {
    std::set<std::string> tcler;
    const char* const gruplar[] = {"Huzurevi", "Belediye", "Aile Sağlığı 3", ""};
    const char* const yollar[] = {"Merkez", "Köy servisi", "Kargo", ""};
    auto ekle = con.hazirla(
        "INSERT INTO hastalar(ad_soyad, tc_tam, telefon1, telefon2, cari_grup_adi, adres, diger2) VALUES (?,?,?,?,?,?,?)");
    for (long i = 0; i < n.hasta; ++i) {
      std::string tc;
      do tc = u.tc();
      while (!tcler.insert(tc).second);
      Hasta h{0, u.ad_soyad(), tc, u.telefon()};
      ekle.calistir({h.ad, h.tc, h.tel, u.olasi(0.3) ? Degerler::value_type(u.telefon()) : Degerler::value_type(),
                     u.olasi(0.1) ? u.sec(gruplar) : "", "Atatürk Mah. " + std::to_string(u.sayi(1, 250)) + ". Sok.",
                     u.olasi(0.1) ? u.sec(yollar) : ""});
      h.id = con.son_satir_no();
      hastalar.push_back(std::move(h));
    }
  }

  // Siparişler: çoğu geldi ve poşete dönüştü; son günlerinkiler hazırlanıyor.
  std::vector<std::pair<std::int64_t, std::time_t>> gelen_siparisler;
  {
    auto sip = con.hazirla(
        "INSERT INTO siparisler(hasta_id, hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, durum, ekleyen, tarih, notlar)"
        " VALUES (?,?,?,?,?,?,?,?,?,?)");
    auto kalem = con.hazirla("INSERT INTO siparis_kalemleri(siparis_id, barkod, urun_adi, miktar) VALUES (?,?,?,?)");
    std::vector<std::time_t> zamanlar;
    for (long i = 0; i < n.siparis; ++i) zamanlar.push_back(ara_zaman(bas, simdi));
    std::sort(zamanlar.begin(), zamanlar.end());
    for (std::time_t t : zamanlar) {
      const Hasta& h = hastalar[hasta_sec(u, n, zaman_orani(t))];
      const bool hazir = simdi - t > 3 * 86400 || u.olasi(0.3);
      sip.calistir({h.id, h.ad, h.tel, u.sec(DEPO), u.olasi(0.6) ? "Ücret Alındı" : "Ücret Alınmadı",
                    u.olasi(0.5) ? "Çıkış Yapıldı" : "Çıkış Yapılmadı", hazir ? "Eczanede Hazır" : "Hazırlanıyor",
                    u.sec(PERSONEL), zaman_metni(t, "%Y-%m-%d %H:%M:%S"), u.olasi(0.2) ? "Akşam gelecek" : ""});
      const std::int64_t id = con.son_satir_no();
      for (std::int64_t k = u.sayi(1, 3); k > 0; --k) {
        const Urun& p = urunler[static_cast<std::size_t>(u.sayi(0, static_cast<std::int64_t>(urunler.size()) - 1))];
        kalem.calistir({id, p.barkod, p.ad, u.sayi(1, 3)});
      }
      if (hazir) gelen_siparisler.emplace_back(id, t + u.sayi(3600, 3 * 86400));
    }
    std::sort(gelen_siparisler.begin(), gelen_siparisler.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
  }

  // Poşetler: zamana göre sıralı; son haftalarınkilerin bir kısmı hâlâ askıda.
  {
    auto aski = con.hazirla(
        "INSERT INTO askiler(recete_no, tc_tam, hasta_adi, telefon, kosan_personel, koyma_zamani, not_, hasta_payi,"
        " recete_zamani, uzaktan_recete, durum, teslim_personel, teslim_zamani, teslim_kime, teslim_notu, aski_yeri,"
        " aski_yeri_soguk, ucret_alindi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    auto kalem = con.hazirla(
        "INSERT INTO aski_kalemler(aski_id, ilac_adi, barkod, miktar, recete_miktari, soguk) VALUES (?,?,?,?,?,?)");
    std::vector<std::time_t> zamanlar;
    for (long i = 0; i < n.aski; ++i) zamanlar.push_back(ara_zaman(bas, simdi));
    std::sort(zamanlar.begin(), zamanlar.end());
    std::set<std::string> receteler;
    std::size_t siparis_sirasi = 0;
    long manuel = 0;
    int bos_aski = 1;
    for (std::time_t t : zamanlar) {
      const Hasta& h = hastalar[hasta_sec(u, n, zaman_orani(t))];
      std::string no;
      // Gelmiş sipariş, geldiği andan sonraki ilk poşete dönüşür.
      if (siparis_sirasi < gelen_siparisler.size() && gelen_siparisler[siparis_sirasi].second <= t) {
        no = "SIP-" + std::to_string(gelen_siparisler[siparis_sirasi++].first);
      } else if (u.olasi(0.03)) {
        ++manuel;
        no = (manuel < 10 ? "M-0" : "M-") + std::to_string(manuel);
      } else {
        do no = u.recete_no();
        while (receteler.count(no));
      }
      if (!receteler.insert(no).second) continue;
      // Son 45 günün dörtte biri ve beş yıllık eczanenin binde biri kadar unutulmuş poşet.
      const bool bekliyor = (simdi - t < 45L * 86400 && u.olasi(0.25)) || u.olasi(0.001 / n.gecmis);
      const std::time_t teslim = std::min<std::time_t>(simdi, t + u.sayi(600, 20L * 86400));
      std::string yer = bos_aski <= 40 && bekliyor ? std::to_string(bos_aski++) : u.sec(OZEL_YER);
      const long kalem_sayisi = u.sayi(1, 5);
      std::vector<const Urun*> ilaclar;
      bool soguk = false;
      for (long k = 0; k < kalem_sayisi; ++k) {
        ilaclar.push_back(&urunler[static_cast<std::size_t>(u.sayi(0, static_cast<std::int64_t>(urunler.size()) - 1))]);
        soguk = soguk || ilaclar.back()->soguk;
      }
      const std::string pay = u.olasi(0.4) ? "0" : std::to_string(u.sayi(5, 450)) + "," + std::to_string(u.sayi(10, 99));
      aski.calistir({no, h.tc, h.ad, h.tel, u.sec(PERSONEL), zaman_metni(t, "%Y-%m-%d %H:%M"),
                     u.olasi(0.1) ? "Eksik ilaç yarın gelecek" : "", pay,
                     zaman_metni(t - u.sayi(60, 7200), "%Y-%m-%d %H:%M"), u.olasi(0.05) ? 1 : 0,
                     bekliyor ? "askida" : "teslim",
                     bekliyor ? Degerler::value_type() : Degerler::value_type(u.sec(PERSONEL)),
                     bekliyor ? Degerler::value_type() : Degerler::value_type(zaman_metni(teslim, "%Y-%m-%d %H:%M")),
                     bekliyor ? Degerler::value_type() : Degerler::value_type(u.olasi(0.8) ? "Kendisi" : "Yakını"),
                     bekliyor ? Degerler::value_type() : Degerler::value_type(""), yer,
                     soguk ? Degerler::value_type("Buzdolabı") : Degerler::value_type(), u.olasi(0.7) ? 1 : 0});
      const std::int64_t id = con.son_satir_no();
      for (const Urun* p : ilaclar) {
        const std::int64_t recete = u.sayi(1, 3);
        kalem.calistir({id, p->ad, p->barkod, u.olasi(0.1) ? 0 : recete, recete, p->soguk ? 1 : 0});
      }
    }
  }

  // Görevler ve tamamlamalar: her gün birkaç görev işaretlenir (görev ve gün başına bir satır).
  {
    auto gorev = con.hazirla(
        "INSERT INTO gorevler(baslik, aciklama, personel, tekrar, gunler, ay_gunu, ay, yil_gun, tarih, saat, aktif,"
        " olusturan, olusturma_tarihi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const long gorev_sayisi = 40;
    for (long i = 0; i < gorev_sayisi; ++i) {
      const char* tekrar = u.sec(TEKRAR);
      gorev.calistir({std::string(u.sec(GOREV)) + " " + std::to_string(i + 1), "", u.sec(PERSONEL),
                      tekrar ? Degerler::value_type(tekrar) : Degerler::value_type(), "[\"Pazartesi\", \"Perşembe\"]",
                      u.sayi(1, 28), u.sayi(1, 12), u.sayi(1, 28), zaman_metni(ara_zaman(bas, simdi), "%Y-%m-%d"),
                      zaman_metni(ara_zaman(0, 86399), "%H:%M"), u.olasi(0.9) ? 1 : 0, u.sec(PERSONEL),
                      zaman_metni(bas, "%Y-%m-%d %H:%M")});
    }
    auto tamam = con.hazirla("INSERT OR IGNORE INTO gorev_tamamlanan(gorev_id, tarih, personel, zaman) VALUES (?,?,?,?)");
    const long gun_sayisi = static_cast<long>(n.yil) * 365;
    const long gunluk = std::max(1L, n.tamamlama / gun_sayisi + 1);
    long yazilan = 0;
    for (long g = 0; g < gun_sayisi && yazilan < n.tamamlama; ++g) {
      const std::time_t gun = simdi - g * 86400;
      std::vector<std::int64_t> sira(gorev_sayisi);
      for (long k = 0; k < gorev_sayisi; ++k) sira[static_cast<std::size_t>(k)] = k + 1;
      std::shuffle(sira.begin(), sira.end(), u.r);
      for (long k = 0; k < std::min(gunluk, gorev_sayisi) && yazilan < n.tamamlama; ++k) {
        tamam.calistir({sira[static_cast<std::size_t>(k)], zaman_metni(gun, "%Y-%m-%d"), u.sec(PERSONEL),
                        zaman_metni(gun - u.sayi(0, 36000), "%Y-%m-%d %H:%M")});
        yazilan += con.degisen_satir();
      }
    }
  }

  // Notlar ve hatırlatma kayıtları (hatırlatma tablosu pencere ilk açıldığında kurulur).
  {
    const char* const renk[] = {"sari", "yesil", "mavi", "pembe"};
    auto not_ = con.hazirla(
        "INSERT INTO notlar(baslik, icerik, renk, sabit, hatirlat_zaman, hatirlatildi, olusturan, olusturma_tarihi,"
        " guncelleme_tarihi, silindi) VALUES (?,?,?,?,?,?,?,?,?,?)");
    for (long i = 0; i < n.not_; ++i) {
      const std::string t = zaman_metni(ara_zaman(bas, simdi), "%Y-%m-%d %H:%M");
      not_.calistir({"Not " + std::to_string(i + 1), u.ad_soyad() + " arayacak, ilacı ayır", u.sec(renk),
                     u.olasi(0.1) ? 1 : 0, u.olasi(0.3) ? Degerler::value_type(t) : Degerler::value_type(),
                     u.olasi(0.5) ? 1 : 0, u.sec(PERSONEL), t, t, u.olasi(0.1) ? 1 : 0});
    }
    con.calistir(
        "CREATE TABLE IF NOT EXISTS aski_hatirlatma (id INTEGER PRIMARY KEY AUTOINCREMENT, aski_id INTEGER NOT NULL,"
        " gun_esigi INTEGER NOT NULL, gonderim_zamani TEXT NOT NULL)");
    auto hat = con.hazirla("INSERT INTO aski_hatirlatma(aski_id, gun_esigi, gonderim_zamani) VALUES (?,?,?)");
    for (long i = 0; i < n.hatirlatma; ++i) {
      hat.calistir({u.sayi(1, std::max(1L, n.aski)), u.olasi(0.5) ? 10 : 30,
                    zaman_metni(ara_zaman(bas, simdi), "%Y-%m-%d %H:%M")});
    }
  }
  con.calistir(
      "INSERT INTO ayarlar(anahtar, deger) VALUES (?,?) ON CONFLICT(anahtar) DO UPDATE SET deger=excluded.deger",
      {"eczane_adi", "\"ŞİFA ECZANESİ\""});
  con.commit();
}

int kullanim() {
  std::cerr << "kullanım: morvadelin_veri_uret <cikti.db> [--olcek K] [--gecmis G] [--tohum N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return kullanim();
  fs::path cikti = argv[1];
  double olcek = 1.0;
  int gecmis = 1;
  std::uint64_t tohum = 20260513;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--olcek" && i + 1 < argc) {
      olcek = std::strtod(argv[++i], nullptr);
    } else if (a == "--gecmis" && i + 1 < argc) {
      gecmis = std::atoi(argv[++i]);
    } else if (a == "--tohum" && i + 1 < argc) {
      tohum = std::strtoull(argv[++i], nullptr, 10);
    } else {
      return kullanim();
    }
  }
  if (!(olcek > 0) || gecmis < 1 || gecmis > 100) return kullanim();
  auto olc = [&](long taban, long en_az) { return std::max(en_az, static_cast<long>(taban * olcek)); };
  // Geçmişle büyüyenler G katı; katalog ve görevler eczanenin bugünkü hâli.
  Sayilar n{olc(25000, 20) * gecmis, olc(100000, 50) * gecmis, olc(20000, 10) * gecmis, olc(20000, 10) * gecmis,
            olc(4000, 30),           olc(300, 3) * gecmis,      olc(5000, 5) * gecmis};
  n.yil = 5 * gecmis;
  n.gecmis = gecmis;

  std::error_code ec;
  cikti = fs::absolute(cikti);
  // Hazırlık veritabanını paylaşılan klasördeki adıyla kurar: geçici bir klasörde kurup taşırız.
  std::string kalip = (cikti.parent_path() / ".veri_uret.XXXXXX").string();
  if (!mkdtemp(kalip.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path gecici = kalip;
  int sonuc = 0;
  try {
    core::yollar_kur(MORVADELIN_KAYNAKLAR, gecici);
    core::gunluk_yolu_ayarla(gecici / "uret.log");
    data::db_hazirla();
    Uretici u(tohum);
    {
      Baglanti con = data::db_baglan();
      doldur(con, u, n);
    }
    {
      // İlk kullanımda kurulan tabloların (hatırlatmalar) dizinleri: programın bir sonraki açılışı gibi.
      Baglanti con = data::db_baglan();
      data::dizinleri_kur(con);
    }
    fs::rename(core::yollar().DB_YOLU, cikti);
    std::cout << cikti.string() << ": " << n.aski << " poşet, " << n.hasta << " hasta, " << n.siparis
              << " sipariş, " << n.tamamlama << " görev tamamlama, " << n.yil << " yıl\n";
  } catch (const std::exception& e) {
    std::cerr << "veri üretilemedi: " << e.what() << "\n";
    sonuc = 1;
  }
  fs::remove_all(gecici, ec);
  return sonuc;
}
