// Askı tablosunun dizinden gösterilen sekmesi (aski_tablosu.h'deki bildirimler): "Tümü" ve "Teslim
// Edilenler" büyük geçmişte satırları bellekte tutmaz; tablo sıralı kimlikleri tutar, görünen
// satırları kimlikle okur, sıralama ve arama dizine işçide sorulur.
#include "core/arka_is.h"
#include "core/gunluk.h"
#include "data/baglanti.h"
#include "hold/aski_tablosu.h"

namespace morvadelin::hold {

using tk::Obj;

KimlikliOkuma kimlikli_oku(std::shared_ptr<AskiDizini> dizin, const std::string& sekme, const Siralama& s,
                           const std::string& q, const Suzgec& f, const core::Zaman& simdi,
                           std::shared_ptr<const Kimlikler> onceki, std::shared_ptr<const Kimlikler> tam, bool cipler) {
  KimlikliOkuma k;
  k.sekme = sekme;
  k.dizin = dizin;
  k.q = q;
  k.f = f;
  k.s = s;
  k.simdi = simdi;
  // Önceki sıra kopyalanmadan verilir (bir milyon poşette 4 MB).
  static const Kimlikler bos;
  if (!tam) tam = std::make_shared<const Kimlikler>(dizin->sira(sekme, s, simdi, onceki ? *onceki : bos));
  k.tam = std::move(tam);
  if (const auto u = dizin->uyanlar(sekme, q, f, simdi))
    k.uyan = std::make_shared<const Kimlikler>(sirada_uyanlar(*k.tam, *u));
  if (cipler) k.cipler = dizin->cipler(sekme, simdi);
  return k;
}

void AskiTablosu::kimlikli_birak() {
  if (!kimlikli_) return;
  ++kimlikli_no_;  // süren işlerin sonucu uygulanmaz
  kimlikli_.reset();
}

void AskiTablosu::kimlikli_devral(KimlikliOkuma k, bool bastan) {
  siralamayi_bekle();
  onizlemeden_ = false;
  onizlemeyi_birak();
  yer_.clear();
  // Bellekteki önceki sekmenin satırları tablo çizildikten sonra dilim dilim bırakılır.
  if (!tum_.empty() || !ozet_.ozetler.empty()) sonra_birak(eskiyi_al());
  dolu_ = false;
  onceki_.reset();
  degerler_.clear();
  idler_.clear();
  if (bastan) deger_kurucu_.temizle();
  tabloyu_bosalt();
  ++kimlikli_no_;
  kimlikli_siralama_ = k.s;
  satir_hatasi_yazildi_ = false;
  kimlikli_.emplace();
  kimlikli_->okuma.sekme = k.sekme;
  kimlikli_->okuma.dizin = k.dizin;
  kimlikli_->okuma.simdi = k.simdi;
  kimlikli_->okuma.cipler = k.cipler;
  kimlikli_uygula(std::move(k));
  kimlikli_goster(bastan || !sanal_mi());
}

std::size_t AskiTablosu::kimlikli_uygula(KimlikliOkuma k) {
  auto& o = kimlikli_->okuma;
  o.tam = k.tam;
  o.s = k.s;
  o.q = k.q;
  o.f = k.f;
  // Süzgeç kapalıysa gösterilen sekmenin bütün sırasıdır.
  kimlikli_->bekleyen = std::make_unique<KimlikliSatirlar>(k.uyan ? k.uyan : k.tam,
                                                           [] { return data::db_baglan_beklemeden(); }, o.simdi);
  return kimlikli_->bekleyen->sayi();
}

void AskiTablosu::kimlikli_goster(bool bastan) {
  onizlemeyi_birak();
  if (kimlikli_->bekleyen) kimlikli_->gorunen = std::move(kimlikli_->bekleyen);
  sanal().doldur(
      kimlikli_->gorunen->sayi(),
      [this](std::size_t sira) {
        if (!kimlikli_ || sira >= kimlikli_->gorunen->sayi()) return ui::SanalTablo::Satir{Obj(""), Obj::liste({}), Obj::liste({})};
        const AskiSatiri* r = nullptr;
        try {
          r = kimlikli_->gorunen->satir(sira);
        } catch (const std::exception& e) {
          // Başka terminal kaydederken dosya bir an kilitli: satır boş görünür, önbelleğe girmez;
          // görünüm az sonra yeniden okunur (kaydırılmasa da boş kalmasın).
          // Günlüğe okumanın ilk hatası (kilit sürdükçe her denemede yazılmaz).
          if (!satir_hatasi_yazildi_) {
            core::gunluk_yaz("aski", "Aski satiri okunamadi", e);
            satir_hatasi_yazildi_ = true;
          }
          if (!yeniden_okuma_) {
            std::weak_ptr<AskiTablosu> zayif = weak_from_this();
            yeniden_okuma_ = true;
            // Çerçeveye bağlı: tablo yenisiyle değişse de zamanlayıcı kalır.
            cerceve_.after(YENIDEN_OKUMA_MS, [zayif] {
              auto t = zayif.lock();
              if (!t) return;
              t->yeniden_okuma_ = false;
              if (t->kimlikli_ && t->sanal_mi()) t->kimlikli_goster(false);
            });
          }
        }
        // Okunamayan ya da silinmiş poşet: satır boş, kimliği yine poşetin.
        if (!r) return ui::SanalTablo::Satir{Obj(std::to_string(kimlikli_->gorunen->id(sira))), Obj::liste({}), Obj::liste({})};
        return ui::SanalTablo::Satir{Obj(r->iid()), deger_kurucu_.degerler(*r),
                                     Obj::liste({Obj(gorunen_etiket(r->etiket(), sira))})};
      },
      [this](const std::string& iid) -> std::optional<std::size_t> {
        const auto id = oge_id(iid);
        if (!kimlikli_ || !id) return std::nullopt;
        return kimlikli_->gorunen->sirasi(*id);
      },
      bastan);
  gosterilen_.reset();
}

void AskiTablosu::suz_arkada(const std::string& q, const Suzgec& f, std::function<void(std::size_t)> bitti) {
  if (!kimlikli_) {
    bitti(suz(q, f));
    return;
  }
  const auto& o = kimlikli_->okuma;
  if (kimlikli_suren_ == 0 && o.ayni_arama(q, f)) {
    kimlikli_goster(true);
    bitti(kimlikli_->gorunen->sayi());
    return;
  }
  kimlikli_iste(kimlikli_siralama_, q, f, true, std::move(bitti));
}

void AskiTablosu::kimlikli_iste(const Siralama& s, const std::string& q, const Suzgec& f, bool goster,
                                std::function<void(std::size_t)> bitti) {
  const auto& o = kimlikli_->okuma;
  const std::uint64_t no = ++kimlikli_no_;
  ++kimlikli_suren_;
  kimlikli_siralama_ = s;
  // Sıra değişmediyse yalnızca uyanlar sorulur; değiştiyse eşitler gösterilen sırada kalır.
  const bool ayni_sira = o.s == s;
  std::weak_ptr<AskiTablosu> zayif = weak_from_this();
  auto gonder = tv_.y().gonderici();
  auto is = [zayif, gonder, no, goster, bitti = std::move(bitti), dizin = o.dizin, sekme = o.sekme, s, q, f,
             simdi = o.simdi, onceki = o.tam, tam = ayni_sira ? o.tam : nullptr]() mutable {
    auto sonuc = std::make_shared<std::optional<KimlikliOkuma>>();
    try {
      *sonuc = kimlikli_oku(dizin, sekme, s, q, f, simdi, onceki, tam, false);
    } catch (const std::exception& e) {
      core::hata_yaz("aski", "Aski dizini sorulamadi", e);
    }
    gonder([zayif, no, goster, sonuc, bitti = std::move(bitti)] {
      auto t = zayif.lock();
      if (!t) return;
      --t->kimlikli_suren_;
      // Tablo başka okumaya geçtiyse ya da sonra gelen istek varsa bu sonuç eskidir; sorulamadıysa
      // gösterim olduğu gibi kalır.
      if (no != t->kimlikli_no_ || !t->kimlikli_ || !*sonuc) return;
      const std::size_t n = t->kimlikli_uygula(std::move(**sonuc));
      if (goster) t->kimlikli_goster(true);
      bitti(n);
    });
  };
  core::arkada_calistir(baslat_, std::move(is));
}

}  // namespace morvadelin::hold
