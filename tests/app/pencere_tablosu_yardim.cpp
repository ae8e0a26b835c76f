#include "app/pencere_tablosu.h"

#include <algorithm>

#include "core/zaman.h"

namespace morvadelin::app {
namespace {

// Uzun adların ilkleri listenin kesimiyle (n harf; 34'te "…" ile, başka kesimde de öyle; 24: kartın
// "…"suz kesimi).
std::vector<std::string> kesik(std::size_t n, std::size_t bas, std::size_t kac) {
  std::vector<std::string> v;
  for (std::size_t i = bas; i < bas + kac; ++i)
    v.push_back(n == 24 ? core::dilim(uzun_adlar()[i], 0, 24) : core::kisalt(uzun_adlar()[i], n));
  return v;
}

// Benzerlik uyarısının aynı soyadlı hastaları: uzun, beş ayrı ad sırayla.
std::string benzer_adi(int i) {
  static const char* ilk[] = {"Abdurrahman Şükrü", "Ayşegül Nurcihan", "Kemalettin Abdurrahman", "Gönül Özlem Tuğba",
                              "Mustafa Kemalettin"};
  return std::string(ilk[i % 5]) + " Karabacakoğlu Hacıalioğulları YILMAZ";
}

}  // namespace

void PencerelerTest::uzun_adlari_yaz() {
  if (uzun_siparis_) return;
  auto con = data::db_baglan();
  // Zamanlar programın saatine göre (görünüm karşılaştırması saati sabitler).
  const std::string simdi = core::zaman_yaz(core::Zaman::simdi(), "%Y-%m-%d %H:%M:%S");
  const auto& adlar = uzun_adlar();
  for (std::size_t i = 0; i < adlar.size(); ++i) {
    const bool ilk = i < 3;
    for (int k = 0; k < (ilk ? 2 : 1); ++k)
      con.calistir("INSERT INTO askiler(recete_no, hasta_adi, tc_tam, aski_yeri, aski_yeri_soguk, durum, koyma_zamani) "
                   "VALUES (?, ?, ?, 'BÜYÜK POŞETLER', 'Buzdolabı', 'askida', "
                   "strftime('%Y-%m-%d %H:%M', ?, ?))",
                   {"U" + std::to_string(i) + "K" + std::to_string(k), adlar[i], "345678901" + std::to_string(10 + i),
                    simdi, "-" + std::to_string(60 + i * 5 + k) + " minutes"});
    if (ilk)
      con.calistir("INSERT INTO askiler(recete_no, hasta_adi, tc_tam, aski_yeri, durum, koyma_zamani, teslim_zamani, "
                   "teslim_personel, teslim_kime) VALUES (?, ?, ?, '', 'teslim', "
                   "strftime('%Y-%m-%d %H:%M', ?, '-20 days'), "
                   "strftime('%Y-%m-%d %H:%M', ?, '-2 days'), 'ayse', 'Kendisi')",
                   {"T" + std::to_string(i), adlar[i], "345678901" + std::to_string(10 + i), simdi, simdi});
    // İlk adların siparişleri en yenisi; her siparişin ürünü ayrı (ikinci ilk on listesi de dolar).
    con.calistir(
        "INSERT INTO siparisler(hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, durum, ekleyen, tarih) "
        "VALUES (?, '5321234567', 'Selçuk', 'Ücret Alındı', 'Çıkış Yapılmadı', 'Hazırlanıyor', 'ayse', "
        "datetime(?, ?))",
        {adlar[i], simdi, "-" + std::to_string(10 + i) + " minutes"});
    const std::int64_t id = con.son_satir_no();
    if (i == 0) uzun_siparis_ = id;
    con.calistir("INSERT INTO siparis_kalemleri(siparis_id, barkod, urun_adi, miktar) VALUES (?, ?, ?, 1)",
                 {id, "8697" + std::to_string(i), "PAROL " + std::to_string(i)});
  }
  con.commit();
}

// Programın pencere tablosu: kullanıcının açtığı her pencere, kart ve diyalog bir satır.
std::vector<test::PencereAcici> PencerelerTest::pencere_tablosu() {
  return {
      {"Ana sayfa", [&] { return sayfa("ana"); }},
      // İlk on listelerinin ikisi de on satır dolu: alçak pencerede ikinci kart da görünmeli.
      {"Ana sayfa (ilk on listeleri dolu)", [&] {
         uzun_adlari_yaz();
         const std::string s = sayfa("ana");
         // İki kartın da ilk satırı yazılınca (okuma işçide); yazılmazsa satır açılamamış sayılır.
         const bool dolu = bekle([&] {
           std::size_t n = 0;
           for (const auto& cv : hepsini_bul([&](const std::string& w) { return sinif(w) == "Canvas"; }, s))
             n += test::tuval_yazilari(*y, cv, [](const std::string& t) { return t == "1."; }).size();
           return n == 2;
         });
         return dolu ? s : std::string();
       }, {}, true, kesik(34, 0, 3)},
      // Yerleşim kartları adı 24 harfte keser ("…" olmadan).
      {"Askı Kayıtları", [&] { return aski_sekmesi("Yerleşim"); }, {}, true, kesik(24, 0, 3)},
      // Ada göre sıralı tablolar: uzun adların ilk üçü (ikişer askı, birer teslim) ilk satırlardadır.
      {"Askı Kayıtları › Askıdakiler", [&] { return aski_sekmesi("Askıdakiler"); }, {}, true, kesik(34, 0, 3)},
      {"Askı Kayıtları › Teslim Edilenler", [&] { return aski_sekmesi("Teslim Edilenler"); }, {}, true, kesik(34, 0, 3)},
      {"Askı Kayıtları › Tümü", [&] { return aski_sekmesi("Tümü"); }, {}, true, kesik(34, 0, 2)},
      {"Siparişler", [&] {
         uzun_adlari_yaz();
         return sayfa("siparis");
       }, {}, true, kesik(34, 0, 3)},
      // Seçili siparişin ayrıntı paneli: ad 28 harfte kesilir.
      {"Siparişler › Seçili Siparişin Ayrıntısı", [&] {
         uzun_adlari_yaz();
         kalanlari_kapat();
         ui::KurucuIstegi istek;
         istek.sec_id = *uzun_siparis_;
         m->ana().sayfa_ac("siparis", istek);
         const auto s = m->ana().ae_sayfa_hazir("siparis");
         if (!s) return std::string();
         const std::string baslik = bul("Label", "SİPARİŞ İÇERİĞİ", s->yol());
         if (baslik.empty()) return std::string();
         // Başlık panelin orta bölmesinde; panel onun üstü (adın satırı da onda).
         const std::string panel = y->cagir({"winfo", "parent", y->cagir({"winfo", "parent", baslik}).metin()}).metin();
         // Seçilen sipariş panele yazılınca (okuma işçide).
         const bool yazildi = bekle([&] {
           return bul("Label", "Bir sipariş seçin", panel).empty() &&
                  ui::yazilanlar(*y, panel).find("PAROL 0") != std::string::npos;
         });
         return yazildi ? panel : std::string();
       }, {}, true, kesik(28, 0, 1)},
      {"Notlar ve Görevler", [&] { return sayfa("gorevler"); }},
      {"Rehber", [&] { return sayfa("rehber"); }},
      {"Ürün Kataloğu", [&] { return sayfa("katalog"); }},
      {"Veritabanı Yedek", [&] { return sayfa("yedek"); }},
      {"Ayarlar", [&] { return sayfa("ayarlar"); }},
      {"Ayarlar › Personel", [&] { return ayar_sekmesi("Personel"); }},
      {"Ayarlar › Uyarılar", [&] { return ayar_sekmesi("Uyarılar"); }},
      {"Ayarlar › Askı Yerleri", [&] { return ayar_sekmesi("Askı Yerleri"); }},
      {"Ayarlar › Yazıcı", [&] { return ayar_sekmesi("Yazıcı"); }},
      {"Ayarlar › Sürüm", [&] { return ayar_sekmesi("Sürüm"); }},
      {"Ayarlar › Ortak Klasör", [&] { return ayar_sekmesi("Ortak Klasör"); }},
      // Düğmeler sekmenin içinde aranır: başka sayfanın "+ Yeni Not"u değil.
      {"Ayarlar › Personel › Yeni Personel", [&] {
         const std::string s = ayar_sekmesi("Personel");
         return acilan([&] { bas("+ Yeni", s); });
       }},
      {"Ayarlar › Personel › Şifre Değiştir", [&] {
         const std::string s = ayar_sekmesi("Personel");
         const std::string liste = bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, s);
         if (liste.empty()) return std::string();
         y->cagir({liste, "selection", "clear", 0, "end"});
         y->cagir({liste, "selection", "set", 1});
         y->cagir({"event", "generate", liste, "<<ListboxSelect>>"});
         return acilan([&] { bas("Şifre", s); });
       }},
      {"Rehber › Yeni Kayıt", [&] {
         const std::string s = sayfa("rehber");
         return acilan([&] { bas("➕  Yeni Kayıt", s); });
       }},
      {"Rehber › Transfer Yolu", [&] {
         const std::string s = sayfa("rehber");
         return acilan([&] { bas("🚌  Transfer Yolu", s); });
       }},
      {"Rehber › Transfer Yolu › Yeni", [&] {
         const std::string s = sayfa("rehber");
         const std::string yon = acilan([&] { bas("🚌  Transfer Yolu", s); });
         if (yon.empty()) return std::string();
         return acilan([&] { bas("➕ Yeni", yon); });
       }},
      {"Rehber › Cari Grup", [&] {
         const std::string s = sayfa("rehber");
         return acilan([&] { bas("👥  Cari Grup", s); });
       }},
      {"Rehber › Cari Grup › Yeni", [&] {
         const std::string s = sayfa("rehber");
         const std::string yon = acilan([&] { bas("👥  Cari Grup", s); });
         if (yon.empty()) return std::string();
         return acilan([&] { bas("➕ Yeni", yon); });
       }},
      // Kayıt formunun seçim kutusundaki "➕ Yeni ekle…" küçük bir ad kartı açar.
      {"Rehber › Yeni Kayıt › Yeni Transfer Yolu", [&] {
         const std::string s = sayfa("rehber");
         const std::string d = acilan([&] { bas("➕  Yeni Kayıt", s); });
         if (d.empty()) return std::string();
         // Transfer Yolu, Cari Grup'tan sonraki seçim kutusu.
         const auto kutular = hepsini_bul([&](const std::string& w) { return sinif(w) == "TCombobox"; }, d);
         if (kutular.empty()) return std::string();
         return acilan([&] {
           y->cagir({kutular.back(), "set", std::string(directory::YENI)});
           y->cagir({"event", "generate", kutular.back(), "<<ComboboxSelected>>"});
         });
       }},
      {"Rehber › Transfer Yolu › Cari Gruptan Ekle", [&] {
         if (!etiketler_) {
           etiketler_ = true;
           auto con = data::db_baglan();
           directory::etiket_tanimla(directory::Etiket::TransferYolu, "Kuzey Hattı", con);
           con.calistir("INSERT INTO hastalar(ad_soyad, cari_grup_adi) VALUES ('Ali Kaya', 'Merkez Grubu')");
           con.commit();
         }
         const std::string s = sayfa("rehber");
         const std::string yon = acilan([&] { bas("🚌  Transfer Yolu", s); });
         const std::string liste = bul([&](const std::string& w) { return sinif(w) == "Listbox"; }, yon);
         // Etiketin seçimi görünen listede (yeni kartın listesi ilk okumasını eşlenince yapar).
         if (liste.empty() || !bekle([&] { return tk::Widget(*y, liste).winfo_ismapped(); })) return std::string();
         olaylari_isle();
         y->cagir({liste, "selection", "set", 0});
         y->cagir({"event", "generate", liste, "<<ListboxSelect>>"});
         olaylari_isle();
         return acilan([&] { bas("👥  Cari Gruptan Ekle", yon); });
       }},
      {"Askı Kayıtları › Manuel Kayıt", [&] {
         const std::string s = sayfa("aski");
         return acilan([&] { bas("+ Manuel Kayıt", s); });
       }},
      {"Askı Kayıtları › Manuel Kayıt › Hasta Seç", [&] {
         const std::string s = sayfa("aski");
         const std::string d = acilan([&] { bas("+ Manuel Kayıt", s); });
         if (d.empty()) return std::string();
         return acilan([&] { bas("🔎 Hasta Seç", d); });
       }},
      // Yönetici olmayan personel yönetici işine uzanınca; kart açılınca giriş yapan yine Ayşe.
      {"Yönetici İzni", [&] {
         sayfa("ana");
         m->oturum().kullaniciyi_ata(ali);
         const std::string k = acilan([&] { m->oturum().yonetici_onayi([] {}, "Sipariş silme"); });
         m->oturum().kullaniciyi_ata(ayse);
         return k;
       }},
      {"Notlar ve Görevler › Yeni Görev", [&] {
         sayfa("gorevler");
         return acilan([&] { m->gorevler().gorev_ekle_dialog([] {}); });
       }},
      {"Notlar ve Görevler › Yeni Not", [&] {
         const std::string s = sayfa("gorevler");
         return acilan([&] { bas("+ Yeni Not", s); });
       }},
      {"Siparişler › Sipariş Al", [&] {
         const std::string s = sayfa("siparis");
         return acilan([&] { bas("+ Sipariş Al", s); });
       }},
      {"Siparişler › Sipariş Düzenle (14 kalem)", [&] {
         if (!siparis_) {
           auto con = data::db_baglan();
           con.calistir(
               "INSERT INTO siparisler(hasta_adi, telefon, depo, odeme_durumu, cikis_durumu, durum, ekleyen, tarih) "
               "VALUES ('Ali Kaya', '5321234567', 'Selçuk', 'Ücret Alındı', 'Çıkış Yapılmadı', 'Hazırlanıyor', 'ayse', "
               "'2026-12-01 10:00:00')");
           siparis_ = con.son_satir_no();
           for (int i = 0; i < 14; ++i)
             con.calistir("INSERT INTO siparis_kalemleri(siparis_id, barkod, urun_adi, miktar) VALUES (?, ?, ?, 1)",
                          {*siparis_, "8699" + std::to_string(i), "Ürün adı uzun " + std::to_string(i)});
           con.commit();
         }
         kalanlari_kapat();
         return acilan([&] {
           ui::KurucuIstegi istek;
           istek.duzenle_id = *siparis_;
           m->ana().sayfa_ac("siparis", istek);
         });
       }},
      {"Siparişler › Sipariş Hazır → Askıya Al", [&] {
         if (!siparis_) return std::string();
         kalanlari_kapat();
         ui::KurucuIstegi istek;
         istek.sec_id = *siparis_;
         m->ana().sayfa_ac("siparis", istek);
         const auto s = m->ana().ae_sayfa_hazir("siparis");
         // Sipariş seçilip ayrıntısı yazılınca (ikisi de işçide okunur) düğme onay kartını açar.
         if (!s || !bekle([&] { return ui::yazilanlar(*y, s->yol()).find("Ürün adı uzun 13") != std::string::npos; }))
           return std::string();
         // Onay kartı kendi döngüsünde bekler: kapanınca döner.
         bas("Sipariş Hazır → Askıya Al", s->yol());
         return std::string();
       }, [&] {
         const auto& k = m->uyg().ic_pencereler;
         return !k.empty() && k.back()->title() == "İşlem Onayı" ? k.back()->yol() : std::string();
       }},
      {"Ürün Kataloğu › Yeni Ürün", [&] {
         const std::string s = sayfa("katalog");
         return acilan([&] { bas("➕  Yeni Ürün", s); });
       }},
      // Sipariş kaleminin adedi: soru kendi döngüsünde bekler.
      {"Sayı Sorusu (Adet)", [&] {
         sayfa("siparis");
         ui::sayi_sor(*m, m->iletiler(), "Adet", "Ürün adı uzun 3\n\nYeni adet:", 2, 1);
         return std::string();
       }, [&] {
         const auto& k = m->uyg().ic_pencereler;
         return !k.empty() && k.back()->title() == "Adet" ? k.back()->yol() : std::string();
       }},
      {"Teslimi Geri Al", [&] {
         sayfa("ana");
         return acilan([&] {
           ui::onay_sor(*m, m->iletiler(), "Teslimi Geri Al", capture::geri_alma_sorusu("Ayşe Yılmaz", "3K7M2PQ"),
                        "Evet, yeniden askıya al", "Teslim et", [] {});
         });
       }},
      {"Veritabanı Yedek › Geri Yükle", [&] {
         const std::string s = sayfa("yedek");
         return acilan([&] { bas("↩️  Yedekten Geri Yükle", s); });
       }},
      {"Askıya Al (açıklama kartı)", [&] {
         sayfa("ana");
         // Menünün hızlı düğmesi: yazısı tuvale çizili.
         const std::string d = bul([&](const std::string& w) {
           return sinif(w) == "Canvas" && !test::tuval_yazisi(*y, w, "Askıya Al").empty();
         });
         if (d.empty()) return std::string();
         return acilan([&] { test::tuvalde_tikla(*y, d, "yazi"); });
       }},
      {"Hızlı Not", [&] {
         sayfa("ana");
         return acilan([&] { m->gorevler().hizli_not_ac(); });
       }},
      {"Personel Değiştir (giriş kartı)", [&] {
         sayfa("ana");
         return acilan([&] { m->oturum().personel_degistir(); });
       }},
      {"Yasal Onay", [&] {
         sayfa("ana");
         return acilan([&] { m->yasal_onay([] {}); });
       }},
      {"Askıya Poşet Koy (10 ilaç)", [&] {
         sayfa("ana");
         capture::Recete r;
         r.hasta = "Ayşe Yılmaz";
         r.tc = "12345678901";
         r.recete_no = "2R4KX9";
         r.hasta_pay = "12,50";
         for (int i = 0; i < 10; ++i)
           r.ilaclar.push_back({"869900000000" + std::to_string(i), "1", "", "", "", "İLAÇ ADI UZUN " + std::to_string(i) + " MG"});
         const std::string d = acilan([&] { m->askilar().aski_poset_koy(r); });
         // Diyalog satırlarını arkadaki okumadan sonra kurar: ilaç satırları gelince sınanır.
         if (!d.empty()) bekle([&] { return !dugme("✅  Ücret Alındı", d).empty(); });
         return d;
       }},
      {"Askı Hatırlatma", [&] {
         sayfa("ana");
         return acilan([&] { m->aski_hatirlatma_penceresi(7); });
       }},
      // Uzun adlı, uzun yerli otuz kayıt: satırlar ekrandan geniş, pencere ekranın içinde kalır.
      {"Benzerlik Uyarısı (30 kayıt)", [&] {
         sayfa("ana");
         if (!benzerler_) {
           benzerler_ = true;
           auto con = data::db_baglan();
           for (int i = 0; i < 30; ++i)
             con.calistir("INSERT INTO askiler(recete_no, hasta_adi, durum, aski_yeri) VALUES (?, ?, 'askida', ?)",
                          {"R" + std::to_string(i), benzer_adi(i),
                           "ECZACI MASASININ ARKASINDAKİ BÜYÜK BUZDOLABININ ÜST RAFI, SOL TARAFTAKİ MAVİ KUTUNUN İÇİ " +
                               std::to_string(i + 1)});
           con.commit();
         }
         return acilan([&] {
           hold::benzerlik_kontrol(*y, {[] { return data::db_baglan(); }, {}}, "Ayşe YILMAZ", -1, "");
         });
       }, {}, true, {benzer_adi(0), benzer_adi(1)}},
      {"Askıya Poşet Koy › Ürün Katalogda Yok", [&] { return katalogda_yok(false); }},
      {"Askıya Poşet Koy › Ürün Katalogda Yok › Yeni Ürün Ekle", [&] { return katalogda_yok(true); }},
      {"Bu Reçete Teslim Edilmiş", [&] {
         sayfa("ana");
         return acilan([&] {
           m->askilar().aski_teslim_edilmis_dialog("2R4KX9", {1, "Ayşe Yılmaz", "2026-12-01 10:00:00", "ayse"});
         });
       }},
      {"Askı Kayıtları › Düzenle (12 kalem)", [&] {
         if (!duzenlenen_) {
           auto con = data::db_baglan();
           con.calistir(
               "INSERT INTO askiler(recete_no, hasta_adi, telefon, durum, aski_yeri, koyma_zamani) "
               "VALUES ('D1', 'Düzenlenen HASTA', '5321234567', 'askida', '3', '2026-12-01 10:00:00')");
           duzenlenen_ = con.son_satir_no();
           for (int i = 0; i < 12; ++i)
             con.calistir("INSERT INTO aski_kalemler(aski_id, barkod, ilac_adi, miktar) VALUES (?, ?, ?, 1)",
                          {*duzenlenen_, "8698" + std::to_string(i), "UZUN ADLI İLAÇ " + std::to_string(i) + " MG"});
           con.commit();
         }
         const std::string s = sayfa("aski");
         bas("Askıdakiler", s);
         const std::string tv = bul([&](const std::string& w) { return sinif(w) == "Treeview"; }, s);
         if (tv.empty() || !bekle([&] { return !y->cagir({tv, "children", ""}).metinler().empty(); })) return std::string();
         // Düzenlenecek poşet (tabloda ada göre sıralı, başka poşetler de var).
         const auto cocuklar = y->cagir({tv, "children", ""}).metinler();
         const std::string iid = std::to_string(*duzenlenen_);
         y->cagir({tv, "selection", "set",
                   std::find(cocuklar.begin(), cocuklar.end(), iid) != cocuklar.end() ? iid : cocuklar.front()});
         olaylari_isle();
         return acilan([&] { y->cagir({dugme("Düzenle", s), "invoke"}); });
       }},
      {"Yeni Sürüm", [&] {
         sayfa("ana");
         return acilan([&] {
           m->guncelleme().guncelleme_penceresi(
               {{"surum", "9.9.10"}, {"notlar", "Askı sayfası küçük ekranda.\nAna sayfa kartları dört basamakta."}});
         });
       }},
      {"Yeni Sürüm (zorunlu)", [&] {
         sayfa("ana");
         return acilan([&] { m->guncelleme().guncelleme_penceresi({{"surum", "9.9.10"}, {"zorunlu", true}}); });
       }},
      {"Yerleşim Listesi Önizleme (40 yer)", [&] {
         sayfa("ana");
         std::optional<tk::Widget> w;
         acilan([&] {
           w = print::aski_liste_onizleme(tk::Widget::kok(*y), m->yazdirma(), {}, [] {
             std::vector<print::YerlesimSatiri> v;
             for (int i = 1; i <= 40; ++i) v.push_back({std::to_string(i), "12 g", "HASTA ADI SOYADI " + std::to_string(i), 12});
             return v;
           });
         });
         return w ? w->yol() : std::string();
       }},
      {"Liste Yazıcısı Seç (6 yazıcı)", [&] {
         sayfa("ana");
         std::optional<tk::Widget> w;
         acilan([&] { w = print::liste_yazici_sectir(tk::Widget::kok(*y), *yazicilar(), [](const std::string&) {}); });
         return w ? w->yol() : std::string();
       }},
      {"Ayarların Özeti (ⓘ)", [&] {
         const std::string s = sayfa("ana");
         const std::string c = bul(
             [&](const std::string& w) { return sinif(w) == "Canvas" && !test::tuval_yazisi(*y, w, "i").empty(); }, s);
         if (c.empty()) return std::string();
         // Tık doğrudan tuvale, düğmenin ortasına.
         const auto kutu = y->cagir({c, "bbox", test::tuval_yazisi(*y, c, "i")}).ogeler();
         if (kutu.size() != 4) return std::string();
         const long long x = (kutu[0].tamsayi() + kutu[2].tamsayi()) / 2, yy = (kutu[1].tamsayi() + kutu[3].tamsayi()) / 2;
         return acilan([&] {
           y->cagir({"event", "generate", c, "<ButtonPress-1>", "-x", x, "-y", yy});
           y->cagir({"event", "generate", c, "<ButtonRelease-1>", "-x", x, "-y", yy});
         });
       }},
      // Tk'nin ileti kutusu, gerçeği: kendi döngüsünde bekler, açıkken sınanır.
      {"İleti kutusu (uyarı, evet/hayır)", [&] {
         sayfa("ana");
         m->iletiler().goster({"Güncelleme",
                               "Güncelleme hazır.\n\nKurulum başlatılsın mı? Morvadelin kapanacak ve kurulum sonrası "
                               "yeniden açılacak. Açık pencerelerdeki kaydedilmemiş bilgiler kaybolur.",
                               "warning", "yesno"});
         return std::string();
       }, [&] { return kutu_kok(); }},
      {"İleti kutusu (hata)", [&] {
         sayfa("ana");
         m->iletiler().goster({"Morvadelin — Veritabanı", "Veritabanı açılamadı: dosya kilitli.", "error"});
         return std::string();
       }, [&] { return kutu_kok(); }},
  };
}

}  // namespace morvadelin::app
