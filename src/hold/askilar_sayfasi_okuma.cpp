// Askı sayfasının arkada okuması: sekmenin satırları, yerler, doluluk ve sekme sayıları bir işçide
// okunur, ana iş parçacığında sırayla uygulanır (askilar_sayfasi.h'deki bildirimler).
#include <memory>

#include "core/arka_is.h"
#include "core/esikler.h"
#include "core/gunluk.h"
#include "core/parcalar.h"
#include "data/baglanti.h"
#include "hold/askilar_sayfasi.h"
#include "tk/sessiz.h"
#include "tk/yorumlayici.h"

namespace morvadelin::hold {

void AskilarSayfasi::yukle_arkada(const std::string& tab, bool koru) {
  const std::uint64_t no = ++okuma_no_;
  ++arkada_suren_;
  std::weak_ptr<AskilarSayfasi> zayif = weak_from_this();
  auto gonder = w_.y().gonderici();
  // Satırlar da işçide kurulur ve sıralanır: ana iş parçacığı yalnızca hazır modeli devralır.
  // Büyük geçmişte "Tümü" ve "Teslim Edilenler" dizinden: tazelemede eşitler gösterilen sırada kalır.
  std::shared_ptr<AskiDizini> dizin;
  std::shared_ptr<const Kimlikler> onceki;
  if (tab == "tumu" || tab == "teslim") {
    dizin = this->dizin();
    if (son_imza_ && son_imza_->sekme == tab) onceki = tablo_->kimlikli_sira();
  }
  core::arkada_calistir([zayif, gonder, tab, no, koru, sira = siralama_icin(tab), sayac = sekme_sayaci_, dizin, onceki,
                         esik = dizin_esigi_, q = sorgu_metni(), f = filtre_] {
    struct Okunan {
      std::optional<KimlikliOkuma> kimlikli;
      HazirAskilar satirlar;
      std::vector<Yer> yerler;
      SekmeSayilari sayilar;
      std::optional<std::vector<std::pair<std::string, std::string>>> doluluk;
    };
    auto o = std::make_shared<Okunan>();
    // Sekme tıklamasında "Tümü"nün ilk ekranı bütün satırlardan önce gelir.
    std::function<void(IlkEkran)> ilk_ekran;
    if (!koru)
      ilk_ekran = [zayif, gonder, no, tab](IlkEkran ilk) {
        auto i = std::make_shared<IlkEkran>(std::move(ilk));
        gonder([zayif, no, tab, i] {
          auto p = zayif.lock();
          if (p && p->okuma_no_ == no && p->w_.winfo_exists()) p->ilk_ekrani_goster(tab, std::move(*i));
        });
      };
    try {
      // Satırlar ve sayılar ayrı bağlantılarda, aynı anda: sekme sayıları geçmişin bütün poşetlerini
      // sayar, askıdakilerin okumasını beklemesin.
      core::okuma_parcalarinda(2, [&](std::size_t k) {
        auto con = data::db_baglan();
        if (k == 0) {
          // Dizin kuruluyorsa (terminalin ilk günü; bir milyon poşette ~20 s) ilk ekran hemen gelir,
          // bütün sıra kuruluş bitince: geçmişin bütün satırları bellekte kurulmaz (bir milyon poşette
          // tepe ~150 MB'tı). Dizin hiç kurulamıyorsa satırlar bellekte.
          if (dizin && !dizin->hazir() && dizin->kuruluyor() && ilk_ekran) {
            try {
              con.calistir("BEGIN");
              auto ie = ilk_ekran_oku(con, core::Zaman::simdi(), sira, core::esik::ILK_EKRAN_SATIRI, tab);
              con.commit();
              if (ie) ilk_ekran(std::move(*ie));
            } catch (const std::exception& e) {
              if (con.islem_acik()) con.rollback();
              core::gunluk_yaz("aski", "Ilk ekran okunamadi", e);
            }
          }
          if (dizin && dizin->kullanilir()) {
            try {
              dizin->esitle(con);
              if (dizin->hazir()) {
                auto k = kimlikli_oku(dizin, tab, sira, q, f, core::Zaman::simdi(), onceki, nullptr, true);
                // Küçük sekme bellekte (eşik sınamada küçülür).
                if (k.tam->size() >= esik) {
                  o->kimlikli = std::move(k);
                  return;
                }
              }
            } catch (const std::exception& e) {
              // Dizin yanıt veremedi: sekme bellekteki okumayla açılır (paylaşılan dosya okunamıyorsa o da
              // atar, hata her zamanki yoldan gider).
              core::gunluk_yaz("aski", "Aski dizini okunamadi", e);
              if (con.islem_acik()) con.rollback();
            }
          }
          o->satirlar = askilari_oku(con, tab, core::Zaman::simdi(), sira, ilk_ekran);
          return;
        }
        o->yerler = hold::yerler();
        o->sayilar = sayac->oku(con);
        // Sayılar satırları beklemeden yazılır: ilk ekranla birlikte boyanır, satırlar gelince
        // sekme düğmeleri ikinci kez boyanmaz (sayı aynıysa düğmeye yazılmaz).
        gonder([zayif, no, n = o->sayilar] {
          auto p = zayif.lock();
          if (p && p->okuma_no_ == no && p->w_.winfo_exists()) p->sayilari_yaz(n);
        });
        try {
          o->doluluk = doluluk_oku(con);
        } catch (const std::exception&) {
          // Şerit okunamazsa gösterdiğini korur; satırlar yine gelir.
        }
      });
    } catch (const std::exception& e) {
      core::gunluk_yaz("aski", "Aski sayfasi yenilenemedi", e);
      gonder([zayif, no, koru] {
        auto p = zayif.lock();
        if (!p) return;
        --p->arkada_suren_;
        // Okunamayan sekmeye geçilmez: ekran gösterdiği satırların sekmesine döner.
        if (!koru && p->okuma_no_ == no && p->son_imza_ && p->son_imza_->sekme != p->aktif_tab_ &&
            p->w_.winfo_exists()) {
          p->sekmeyi_goster(p->son_imza_->sekme);
          if (p->yukleniyor_acik_ || p->tablo_->onizlemede()) {
            p->yukleniyor_kaldir();
            p->tablo_->bosalt();
            p->filtrele();
          }
          // Gösterilen satırlar yine eldekiler: çipler onların sayılarına döner.
          p->cip_sayi_ = p->eldeki_cipler();
          p->cip_sayili_ = true;
          p->cipleri_boya();
        } else if (!koru && p->okuma_no_ == no && !p->son_imza_ && p->birakilan_sekme_ &&
                   *p->birakilan_sekme_ != p->aktif_tab_ && p->w_.winfo_exists()) {
          // Önceki sekmenin satırları sekme değişiminde bırakılmıştı: ekran ona döner, satırları
          // yeniden okunur (okununcaya dek "Yükleniyor...").
          const std::string onceki = *p->birakilan_sekme_;
          p->sekmeyi_goster(onceki);
          if (onceki != "yerlesim") p->yukleniyor_goster();
          p->yukle_arkada(onceki, true);
        } else if (koru && p->okuma_no_ == no && !p->son_imza_ && p->yukleniyor_acik_ && p->w_.winfo_exists()) {
          // Bırakılan satırlar da okunamadı: tablo boş kalır, okunuyor demez (sonraki tazeleme getirir).
          p->yukleniyor_kaldir();
          p->filtrele();
        }
      });
      return;
    }
    gonder([zayif, o, tab, no, koru] {
      auto p = zayif.lock();
      if (p) --p->arkada_suren_;
      // Arada başka bir yükleme ya da sekme değişimi olduysa bu okuma eskidir.
      if (!p || p->okuma_no_ != no || !p->w_.winfo_exists()) return;
      auto uygula = [&] {
        p->okunan_doluluk_ = std::move(o->doluluk);
        if (o->kimlikli)
          p->dizinden_yukle(tab, std::move(*o->kimlikli), std::move(o->yerler), koru);
        else
          p->okunanla_yukle(tab, std::move(o->satirlar), std::move(o->yerler));
        p->okunan_doluluk_.reset();
        p->sayilari_yaz(o->sayilar);
      };
      // Pano sonraki olayda çizilir (sayfanın ilk açılışı, sekme tıklaması, tazeleme).
      p->pano_ertele_ = true;
      try {
        if (koru)
          p->koruyarak(uygula);
        else
          uygula();
      } catch (...) {
        p->pano_ertele_ = false;
        throw;
      }
      p->pano_ertele_ = false;
    });
  });
}

void AskilarSayfasi::ilk_ekrani_goster(const std::string& tab, IlkEkran ilk) {
  // Yalnızca tablo boşken, süzgeçsiz ve okumanın sıralaması hâlâ geçerliyse: ilk ekran bütün
  // satırların gösterimin ilk satırlarıdır.
  if (tab != aktif_tab_ || !yukleniyor_acik_ || suzgec_acik(sorgu_metni(), filtre_) ||
      !(ilk.satirlar.siralama == siralama_icin(tab)))
    return;
  yukleniyor_kaldir();
  // Çipler ilk ekranla sayılarını gösterir: bütün satırlar gelince aynı sayılar yeniden yazılmaz.
  cip_sayi_ = ilk.cipler;
  cip_sayili_ = true;
  tablo_->onizle(std::move(ilk));
  // Önceki sekmeden kalan seçim ilk ekranın satırlarındaysa ilk ekranla seçilir: bütün satırlar
  // gelince aynı seçim yeniden verilmez, tablo ikinci kez boyanmaz.
  if (yuklemede_secim_ && tablo_->tabloda(*yuklemede_secim_)) tablo_sec(*yuklemede_secim_, false);
  cipleri_boya();
}

void AskilarSayfasi::koruyarak(const std::function<void()>& yukleyici) {
  std::optional<std::string> secim;
  double ust = 0.0;
  try {
    secim = secili();
    ust = tablo_->ustu();
  } catch (const std::exception&) {
    secim.reset();
    ust = 0.0;
  }
  yukleyici();
  try {
    if (secim && tablo_->tabloda(*secim)) tablo_sec(*secim, false);
    tablo_->ustune(ust);
  } catch (const std::exception&) {
    tk::sessiz_gecis_say();
    // Seçim geri gelemezse yenileme yine tamamdır.
  }
}

}  // namespace morvadelin::hold
