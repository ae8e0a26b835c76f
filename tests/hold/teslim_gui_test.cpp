// Barkodla teslim ve teslim edilmiş diyaloğu gerçek Tk üzerinde: soru ve metni, teslimin yazımı,
// mesajın teslim commit edildikten sonra açılması, yazma hatası, bilinmeyen kod, teslim edilmiş
// kodun diyaloğu ve yeniden askıya almada dişin kararı.
#include <gtest/gtest.h>

#include <algorithm>

#include "destek/ikinci_terminal.h"
#include "hold/hold_gui_yardim.h"
#include "ui/hizmetler.h"
#include "ui/tema.h"

namespace morvadelin::hold::test {
namespace {

class TeslimGuiTest : public HoldGuiTest {
 protected:
  void SetUp() override {
    HoldGuiTest::SetUp();
    if (!y) return;
    oturum.personel = "Ecz. Selin";
    askilar = std::make_unique<Askilar>(*y, *h, bildirimler);
  }
  void TearDown() override {
    askilar.reset();
    HoldGuiTest::TearDown();
  }
  std::string durum(std::int64_t id) {
    return deger("SELECT durum || '|' || COALESCE(teslim_kime, '') || '|' || COALESCE(teslim_personel, '') FROM "
                 "askiler WHERE id=?",
                 {id})
        .metin();
  }
  std::unique_ptr<Askilar> askilar;
  SahteDurum satir;
};

TEST_F(TeslimGuiTest, SoruluTeslimYazilirSonraMesajAcilir) {
  const auto id = poset({"2A7KX91", "5", "Buzdolabı", "askida", "Ayşe Yılmaz", "11111111110", "0532 111 22 33", 0,
                         "1.234,56"});
  calistir("INSERT INTO aski_kalemler(aski_id, ilac_adi, miktar) VALUES (?, 'PAROL 500 MG', 2)", {id});
  iletiler.cevaplar = {"yes"};
  askilar->barkod_teslim_dene("2A7KX91", satir);
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0],
            (ui::IletiKutusu{"Teslim Onayı",
                         "Ayşe Yılmaz\n\nİKİ POŞET VAR\n    Normal poşet :  5\n    Soğuk zincir :  Buzdolabı\n    "
                         "Buzdolabındaki poşeti de alın.\n\nÜCRET ALINMADI\n    Tahsil edilecek:  1.234,56 TL\n\n"
                         "Teslim edilsin mi?",
                         "question", "yesno", "."}));
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1; }));
  EXPECT_EQ(durum(id), "teslim|Kendisi|Ecz. Selin");
  const std::string acilan = acilanlar()[0];
  EXPECT_EQ(acilan.rfind("whatsapp://send?phone=90", 0), 0u) << acilan;
  EXPECT_EQ(acilan.rfind("whatsapp://send?phone=905321112233&text=Merhaba%20Ay%C5%9Fe%20Y%C4%B1lmaz", 0), 0u);
  // Bağlantı açıldığında teslim zaten yazılmıştı.
  EXPECT_NE(acilan.find("\t2A7KX91=teslim"), std::string::npos) << acilan;
  ASSERT_TRUE(bekle([&] { return bildirimler.teslim.size() == 1; }));
  EXPECT_EQ(bildirimler.teslim[0].yer, "5 + Buzdolabı");
  EXPECT_EQ(bildirimler.teslim[0].recete_no, "2A7KX91");
  EXPECT_EQ(bildirimler.benzerlik, std::vector<std::int64_t>{id});
  EXPECT_TRUE(satir.yazilan.empty());
  EXPECT_EQ(iletiler.kutular.size(), 1u);

  // Bildirimin geri alması: poşet askıya, eski dişi boş olduğu için yerinde.
  bildirimler.teslim[0].geri_al();
  EXPECT_EQ(durum(id), "askida||");
  ASSERT_EQ(bildirimler.bilgi.size(), 1u);
  EXPECT_EQ(bildirimler.bilgi[0], (std::pair<std::string, std::string>{"Ayşe Yılmaz yeniden askıda", "5 numaraya asın"}));
}

TEST_F(TeslimGuiTest, HayirHicbirSeyYapmazUyarisizSorulmaz) {
  const auto a = poset({"A1", "3", std::nullopt, "askida", "Ali", std::nullopt, "05321112233", 0});
  iletiler.cevaplar = {"no"};
  askilar->barkod_teslim_dene("A1", satir);
  ardi_bitsin();
  EXPECT_EQ(durum(a), "askida||");
  EXPECT_TRUE(acilanlar().empty());
  EXPECT_TRUE(bildirimler.teslim.empty());

  // Soğuk parçası olmayan, ücreti alınmış (ya da kaydedilmemiş) poşet okutunca teslim edilir.
  const auto b = poset({"B1", "4", std::nullopt, "askida", "Veli", "22222222220", std::nullopt, std::nullopt});
  calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Veli', '22222222220', '0555 444 33 22')");
  askilar->barkod_teslim_dene("B1", satir);
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1; }));
  EXPECT_EQ(iletiler.kutular.size(), 1u);  // yalnızca A1'in sorusu
  EXPECT_EQ(durum(b), "teslim|Kendisi|Ecz. Selin");
  EXPECT_EQ(acilanlar()[0].rfind("whatsapp://send?phone=905554443322&", 0), 0u);  // rehberdeki telefon

  // Telefonu da kimlik numarası da olmayan poşet teslim edilir, mesaj açılmaz.
  const auto c = poset({"C1", "8", std::nullopt, "askida", "Zehra"});
  askilar->barkod_teslim_dene("C1", satir);
  ASSERT_TRUE(bekle([&] { return bildirimler.teslim.size() == 2; }));
  EXPECT_EQ(durum(c), "teslim|Kendisi|Ecz. Selin");
  EXPECT_EQ(acilanlar().size(), 1u);
}

// Çağıran teslimin sonucunu öğrenir: yalnızca yazılan teslim "Teslim"dir.
TEST_F(TeslimGuiTest, SonucCagiranaBildirilir) {
  poset({"A1", "3", std::nullopt, "askida", "Ali", std::nullopt, std::nullopt, 0});
  poset({"B1", "4", std::nullopt, "askida", "Veli"});
  poset({"C1", "6", std::nullopt, "askida", "Zehra"});
  std::vector<TeslimSonucu> sonuclar;
  auto kaydet = [&](TeslimSonucu s) { sonuclar.push_back(s); };
  iletiler.cevaplar = {"no"};
  askilar->barkod_teslim_dene("A1", satir, kaydet);
  askilar->barkod_teslim_dene("YOK-1", satir, kaydet);
  EXPECT_EQ(sonuclar, (std::vector<TeslimSonucu>{TeslimSonucu::Vazgecildi, TeslimSonucu::Yok}));
  askilar->barkod_teslim_dene("B1", satir, kaydet);
  ASSERT_TRUE(bekle([&] { return sonuclar.size() == 3; }));
  EXPECT_EQ(sonuclar.back(), TeslimSonucu::Teslim);
  yazma_hatasi("CREATE TRIGGER teslim_yok BEFORE UPDATE OF durum ON askiler BEGIN SELECT RAISE(ABORT, 'disk dolu'); "
               "END;");
  askilar->barkod_teslim_dene("C1", satir, kaydet);
  ASSERT_TRUE(bekle([&] { return sonuclar.size() == 4; }));
  EXPECT_EQ(sonuclar.back(), TeslimSonucu::Basarisiz);
}

// Yazılamayan teslim hata kutusu gösterir; mesaj açılmaz, bildirim (geri alma) gelmez.
TEST_F(TeslimGuiTest, YazmaHatasindaMesajAcilmaz) {
  const auto id = poset({"C1", "6", std::nullopt, "askida", "Ali", std::nullopt, "05321112233"});
  const auto id2 = poset({"C2", "7", std::nullopt, "askida", "Veli", std::nullopt, "05321112244"});
  yazma_hatasi("CREATE TRIGGER teslim_yok BEFORE UPDATE OF durum ON askiler BEGIN SELECT RAISE(ABORT, 'disk dolu'); "
               "END;");
  // Art arda iki okutma: iki kutu, her biri kendi hastasını ve kodunu söyler (aynı iki kutu
  // hangi poşetin askıda kaldığını söylemezdi).
  askilar->barkod_teslim_dene("C1", satir);
  askilar->barkod_teslim_dene("C2", satir);
  ASSERT_TRUE(bekle([&] { return iletiler.kutular.size() == 2; }));
  // Yazımlar işçide: kutuların sırası belli değil.
  for (const char* ad : {"Ali  •  C1", "Veli  •  C2"})
    EXPECT_EQ(std::count_if(iletiler.kutular.begin(), iletiler.kutular.end(),
                            [&](const auto& k) { return k.metin.find(ad) != std::string::npos; }),
              1)
        << ad;
  for (const auto& k : iletiler.kutular) {
    EXPECT_EQ(k.baslik, "Hata");
    EXPECT_EQ(k.simge, "error");
    EXPECT_NE(k.metin.find("disk dolu"), std::string::npos);
  }
  ardi_bitsin();
  EXPECT_TRUE(acilanlar().empty());
  EXPECT_TRUE(bildirimler.teslim.empty());
  EXPECT_EQ(durum(id), "askida||");
  EXPECT_EQ(durum(id2), "askida||");
}

// Başka terminal kilidi tutarken teslim arka planda bekler. Aynı poşetin ikinci okutması ikinci kez
// yazılmaz (hastaya iki mesaj, iki balon gitmez), durum satırı söyler; başka poşetinki sırasını
// bekleyip yazılır. Beklerken öteki terminal poşeti teslim ederse onun kaydı ezilmez, mesaj açılmaz,
// teslim edilmiş diyaloğu açılır.
TEST_F(TeslimGuiTest, KilitBeklerkenAyniPosetIkinciKezYazilmaz) {
  const auto a = poset({"K1", "3", std::nullopt, "askida", "Ali", std::nullopt, "05321112233"});
  const auto b = poset({"K2", "4", std::nullopt, "askida", "Veli", std::nullopt, "05321112244"});
  const auto c = poset({"K3", "5", std::nullopt, "askida", "Zehra", std::nullopt, "05321112255"});
  std::vector<TeslimSonucu> sonuclar;
  auto kaydet = [&](TeslimSonucu s) { sonuclar.push_back(s); };
  morvadelin::test::IkinciTerminal oteki(db_yolu());
  ASSERT_TRUE(oteki.calistir("BEGIN IMMEDIATE;", "kilitli"));
  askilar->barkod_teslim_dene("K1", satir, kaydet);
  askilar->barkod_teslim_dene("K1", satir, kaydet);
  askilar->barkod_teslim_dene("K2", satir, kaydet);
  EXPECT_EQ(sonuclar, std::vector<TeslimSonucu>{TeslimSonucu::Vazgecildi});
  EXPECT_EQ(satir.yazilan, (std::vector<std::pair<std::string, std::string>>{
                               {std::string(TESLIM_SURUYOR) + "K1", ui::WARNING}}));
  olaylari_isle();
  EXPECT_TRUE(acilanlar().empty());
  EXPECT_EQ(durum(a), "askida||");
  ASSERT_TRUE(oteki.calistir("COMMIT;", "birakti"));
  ASSERT_TRUE(bekle([&] { return sonuclar.size() == 3; }));
  EXPECT_EQ(sonuclar[1], TeslimSonucu::Teslim);
  EXPECT_EQ(sonuclar[2], TeslimSonucu::Teslim);
  EXPECT_EQ(durum(a), "teslim|Kendisi|Ecz. Selin");
  EXPECT_EQ(durum(b), "teslim|Kendisi|Ecz. Selin");
  ASSERT_TRUE(bekle([&] { return bildirimler.teslim.size() == 2; }));
  // Yazılan poşet yeniden okutulunca artık teslim edilmiş diyaloğudur.
  askilar->barkod_teslim_dene("K1", satir, kaydet);
  EXPECT_NE(baslikli_pencere("Bu Reçete Teslim Edilmiş"), "");
  y->cagir({"destroy", baslikli_pencere("Bu Reçete Teslim Edilmiş")});

  ASSERT_TRUE(oteki.calistir("BEGIN IMMEDIATE;", "yine kilitli"));
  askilar->barkod_teslim_dene("K3", satir, kaydet);
  ASSERT_TRUE(oteki.calistir("UPDATE askiler SET durum='teslim', teslim_personel='Kalfa Deniz', "
                             "teslim_zamani='2026-05-13 10:00', teslim_kime='Annesi' WHERE recete_no='K3';\nCOMMIT;",
                             "teslim etti"));
  ASSERT_TRUE(bekle([&] { return sonuclar.size() == 5; }));
  EXPECT_EQ(sonuclar.back(), TeslimSonucu::Yok);
  EXPECT_EQ(durum(c), "teslim|Annesi|Kalfa Deniz");
  EXPECT_NE(baslikli_pencere("Bu Reçete Teslim Edilmiş"), "");
  ardi_bitsin();
  EXPECT_EQ(acilanlar().size(), 2u);
  EXPECT_EQ(bildirimler.teslim.size(), 2u);
  EXPECT_TRUE(iletiler.kutular.empty());
}

TEST_F(TeslimGuiTest, BilinmeyenKodDurumSatirinda) {
  poset({"T1", "1", std::nullopt, "teslim"});
  askilar->barkod_teslim_dene("YOK-1", satir);
  ASSERT_EQ(satir.yazilan.size(), 1u);
  EXPECT_EQ(satir.yazilan[0], (std::pair<std::string, std::string>{"Askıda böyle bir kod yok:  YOK-1", ui::WARNING}));
  EXPECT_TRUE(iletiler.kutular.empty());
  EXPECT_EQ(baslikli_pencere("Bu Reçete Teslim Edilmiş"), "");
  // Okunamayan veritabanı hata kutusudur, durum satırı değil.
  calistir("ALTER TABLE askiler RENAME TO eski");
  askilar->barkod_teslim_dene("T1", satir);
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0].baslik, "Hata");
  EXPECT_EQ(satir.yazilan.size(), 1u);
}

class TeslimEdilmisGuiTest : public TeslimGuiTest {
 protected:
  std::int64_t teslim_edilmis(const char* kod, std::optional<std::string> yer, const char* zaman, const char* kisi) {
    const auto id = poset({kod, std::move(yer), std::nullopt, "teslim", "Ayşe Yılmaz", "11111111110"});
    calistir("UPDATE askiler SET teslim_zamani=?, teslim_personel=?, teslim_kime='Kendisi' WHERE id=?",
             {zaman ? data::Deger(zaman) : data::Deger(), kisi ? data::Deger(kisi) : data::Deger(), id});
    return id;
  }
  std::string dlg() { return baslikli_pencere("Bu Reçete Teslim Edilmiş"); }
  void bas(const std::string& yazi) {
    auto b = oge("Button", yazi, dlg());
    ASSERT_TRUE(b.gecerli()) << yazi;
    b.komut("invoke");
  }
};

TEST_F(TeslimEdilmisGuiTest, TeslimEdilmisKodDiyalogAcar) {
  teslim_edilmis("M-12", "7", "2026-05-13 10:05", "Ecz. Selin");
  askilar->barkod_teslim_dene("M-12", satir);
  ASSERT_NE(dlg(), "");
  EXPECT_TRUE(satir.yazilan.empty());
  EXPECT_EQ(yazilar("Label", dlg()),
            (std::vector<std::string>{"✅  BU ASKI TESLİM EDİLMİŞ", "👤  Ayşe Yılmaz",
                                      "M-12\n2026-05-13 10:05 tarihinde teslim edildi  (Ecz. Selin)",
                                      "Ne yapmak istiyorsunuz?"}));
  EXPECT_EQ(yazilar("Button", dlg()),
            (std::vector<std::string>{"📱  Yeniden WhatsApp Teslim Mesajı", "🔄  Yeniden Askıya Al", "✕  İptal"}));
  EXPECT_EQ(y->cagir({"wm", "resizable", dlg()}).metin(), "0 0");
  y->guncelle();
  goruntu("teslim_edilmis_diyalogu", dlg());
  // Vazgeç kaydı değiştirmez.
  bas("✕  İptal");
  EXPECT_EQ(dlg(), "");
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE recete_no='M-12'").metin(), "teslim");
  // Escape de kapatır.
  askilar->barkod_teslim_dene("M-12", satir);
  ASSERT_NE(dlg(), "");
  ASSERT_TRUE(soru_yanit_alsin(dlg()));
  y->guncelle();
  y->cagir({"event", "generate", dlg(), "<Escape>"});
  EXPECT_TRUE(bekle([&] { return dlg().empty(); }));
}

// Diyaloğun varsayılan düğmesi yok: yalın Enter (okuyucunun ya da eczacının) teslim mesajını
// yeniden açmaz, kaydı askıya almaz; eczacı odağı mesaj düğmesine verdiyse Enter ona basar.
TEST_F(TeslimEdilmisGuiTest, YalinEnterMesajiYenidenAcmazOdaktakiDugmeyeBasar) {
  teslim_edilmis("M-12", "4", nullptr, nullptr);
  calistir("UPDATE askiler SET telefon='05321112233' WHERE recete_no='M-12'");
  askilar->barkod_teslim_dene("M-12", satir);
  const std::string d = dlg();
  ASSERT_NE(d, "");
  ASSERT_TRUE(bekle([&] {
    y->cagir({"focus", "-force", d});
    y->guncelle();
    return y->cagir({"winfo", "ismapped", d}).mantiksal() && y->cagir({"focus"}).metin() == d;
  }));
  // İlk beklemesi geçmiş pencerede: Enter'ı bekleme değil varsayılansızlık yutar.
  ASSERT_TRUE(soru_yanit_alsin(d));
  for (int i = 0; i < 2; ++i) {
    y->cagir({"event", "generate", d, "<KeyPress-Return>"});
    y->guncelle();
  }
  y->bosta_isleri();
  EXPECT_EQ(dlg(), d);
  EXPECT_TRUE(acilanlar().empty());
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE recete_no='M-12'").metin(), "teslim");
  EXPECT_TRUE(iletiler.kutular.empty());
  const auto wa = oge("Button", "📱  Yeniden WhatsApp Teslim Mesajı", d);
  ASSERT_TRUE(wa.gecerli());
  wa.focus_set();
  y->guncelle();
  y->cagir({"event", "generate", wa.yol(), "<KeyPress-Return>"});
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1; }));
  EXPECT_EQ(acilanlar()[0].rfind("whatsapp://send?phone=905321112233&text=", 0), 0u);
  EXPECT_EQ(dlg(), "");
}

// Yeniden askıya alma: eski diş boşsa kalır, doluysa yeni diş verilir ve kutu onu söyler.
TEST_F(TeslimEdilmisGuiTest, YenidenAskiDisDoluysaYeniDisVeKutuSoyler) {
  yerleri_kur(3, {"Raf"});
  const auto id = teslim_edilmis("M-12", "1", nullptr, nullptr);
  poset({"X1", "1"});  // eski dişi başka bir poşet aldı
  askilar->barkod_teslim_dene("M-12", satir);
  ASSERT_NE(dlg(), "");
  EXPECT_NE(std::find(yazilar("Label", dlg()).begin(), yazilar("Label", dlg()).end(),
                      "M-12\n— tarihinde teslim edildi"),
            yazilar("Label", dlg()).end());
  const std::string pencere = dlg();
  iletiler.cevaplar = {"no"};
  bas("🔄  Yeniden Askıya Al");
  EXPECT_EQ(dlg(), pencere);  // Hayır: diyalog açık, kayıt teslim
  EXPECT_EQ(iletiler.kutular.back().ust, pencere);
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE id=?", {id}).metin(), "teslim");
  iletiler.cevaplar = {"yes"};
  bas("🔄  Yeniden Askıya Al");
  EXPECT_EQ(dlg(), "");
  EXPECT_EQ(deger("SELECT durum || '|' || aski_yeri FROM askiler WHERE id=?", {id}).metin(), "askida|2");
  ASSERT_EQ(iletiler.kutular.size(), 3u);
  EXPECT_EQ(iletiler.kutular[1],
            (ui::IletiKutusu{"Yeniden Askıya Al",
                         "Ayşe Yılmaz — M-12\n\nBu kayıt yeniden ASKIYA alınacak (teslim geri alınır). Devam edilsin mi?",
                         "question", "yesno", pencere}));
  EXPECT_EQ(iletiler.kutular[2],
            (ui::IletiKutusu{"Yeniden Askıda",
                         "Ayşe Yılmaz — M-12\nyeniden askıya alındı.\n\n1 numaralı diş dolu; poşeti 2 numaraya asın.",
                         "info", "ok", "."}));
  // Yeniden askıdaki poşet okutunca yine teslim edilir.
  askilar->barkod_teslim_dene("M-12", satir);
  EXPECT_TRUE(bekle([&] { return deger("SELECT durum FROM askiler WHERE id=?", {id}).metin() == "teslim"; }));
}

TEST_F(TeslimEdilmisGuiTest, YenidenAskiYazilamazsaDiyalogAcikKalir) {
  const auto id = teslim_edilmis("M-12", "4", nullptr, nullptr);
  yazma_hatasi("CREATE TRIGGER geri_yok BEFORE UPDATE OF durum ON askiler BEGIN SELECT RAISE(ABORT, 'kilitli'); END;");
  askilar->barkod_teslim_dene("M-12", satir);
  const std::string pencere = dlg();
  iletiler.cevaplar = {"yes"};
  bas("🔄  Yeniden Askıya Al");
  EXPECT_EQ(dlg(), pencere);
  ASSERT_EQ(iletiler.kutular.size(), 2u);
  EXPECT_EQ(iletiler.kutular[1], (ui::IletiKutusu{"Hata", "kilitli", "error", "ok", pencere}));
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE id=?", {id}).metin(), "teslim");
}

TEST_F(TeslimEdilmisGuiTest, YenidenMesajTelefonYoksaUyariTelefonVarsaAcar) {
  teslim_edilmis("M-12", "4", nullptr, nullptr);
  askilar->barkod_teslim_dene("M-12", satir);
  bas("📱  Yeniden WhatsApp Teslim Mesajı");
  EXPECT_EQ(dlg(), "");  // önce kapanır
  ASSERT_EQ(iletiler.kutular.size(), 1u);
  EXPECT_EQ(iletiler.kutular[0],
            (ui::IletiKutusu{"Telefon Yok", "Ayşe Yılmaz için telefon numarası bulunamadı.", "warning", "ok", "."}));
  calistir("INSERT INTO hastalar(ad_soyad, tc_tam, telefon1) VALUES ('Ayşe', '11111111110', '05321112233')");
  askilar->barkod_teslim_dene("M-12", satir);
  bas("📱  Yeniden WhatsApp Teslim Mesajı");
  ASSERT_TRUE(bekle([&] { return acilanlar().size() == 1; }));
  EXPECT_EQ(acilanlar()[0].rfind("whatsapp://send?phone=905321112233&text=", 0), 0u);
  EXPECT_EQ(deger("SELECT durum FROM askiler WHERE recete_no='M-12'").metin(), "teslim");  // hiçbir şey yazılmaz
}

}  // namespace
}  // namespace morvadelin::hold::test
