#include "app/baslangic.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/baglanti.h"
#include "platform/sistem.h"

namespace morvadelin::app {

namespace fs = std::filesystem;

namespace {

// Hazırlıktan önce denenen ön koşul: ortak klasöre ulaşılamıyor. Veritabanına hiç dokunulmadı.
class UlasilamadiHatasi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bağlı olmayan paylaşımın adresi hiçbir dosyaya varmaz: Linux onu yerel yol ("/ADRES/pay/...") diye
// okur, orada bulunan bir dosya bu bilgisayarın veritabanı değildir.
bool veritabani_var(BaslangicHizmetleri& h, const fs::path& db) {
  return !platform::paylasim_adresi_mi(db.native()) && h.dosya_var(db);
}

// Bozuk dosyada SQLite'ın İngilizce metni yerine Türkçe neden; ayrıntı günlüğe yazılır.
std::string durdurma_nedeni(const std::exception& e, const fs::path& db) {
  if (data::bozuk_veritabani_hatasi(e)) return std::string(data::BOZUK_VERITABANI_METNI) + "\n" + db.string();
  return e.what();
}

}  // namespace

bool bayrak_dogru(const nlohmann::ordered_json& d) {
  if (d.is_null()) return false;
  if (d.is_boolean()) return d.get<bool>();
  if (d.is_number_integer()) return d.get<long long>() != 0;
  if (d.is_number_float()) return d.get<double>() != 0.0;
  if (d.is_string()) return !d.get_ref<const std::string&>().empty();
  return !d.empty();
}

DurmaNedeni durma_nedeni(const std::exception& e) {
  if (data::bozuk_veritabani_hatasi(e)) return DurmaNedeni::Bozuk;
  if (const auto* g = dynamic_cast<const data::GocHatasi*>(&e)) {
    if (g->tur() == data::HazirlikHatasi::Yabanci) return DurmaNedeni::Yabanci;
    if (g->tur() == data::HazirlikHatasi::DahaYeni) return DurmaNedeni::DahaYeni;
    if (g->tur() == data::HazirlikHatasi::TablolarEksik) return DurmaNedeni::TablolarEksik;
  }
  return DurmaNedeni::Guncellenemedi;
}

std::string durdurma_metni(std::string_view hata, const fs::path& gunluk_yolu, DurmaNedeni neden) {
  std::string m;
  switch (neden) {
    case DurmaNedeni::Guncellenemedi:
      m = "Veritabanı güncellenemedi, program güvenli şekilde durduruldu. Verilerinize DOKUNULMADI.";
      break;
    case DurmaNedeni::Bozuk:
      m = "Veritabanı açılamadı: dosya bozuk ya da bir veritabanı değil. Program güvenli şekilde durduruldu, "
          "dosyaya DOKUNULMADI.";
      break;
    case DurmaNedeni::Yabanci:
      m = "Veritabanı açılamadı: dosya Morvadelin'in değil. Program güvenli şekilde durduruldu, dosyaya DOKUNULMADI.";
      break;
    case DurmaNedeni::TablolarEksik:
      m = "Veritabanı açılamadı: dosyada kayıt tabloları yok. Program güvenli şekilde durduruldu, dosyaya "
          "DOKUNULMADI.";
      break;
    case DurmaNedeni::DahaYeni:
      m = "Veritabanı bu programdan daha yeni bir sürümle açılmış, program güvenli şekilde durduruldu. Verilerinize "
          "DOKUNULMADI.";
      break;
  }
  m += "\n\n";
  m += hata;
  if (neden == DurmaNedeni::Bozuk || neden == DurmaNedeni::Yabanci || neden == DurmaNedeni::TablolarEksik)
    m += "\n\nSağlam bir yedekten geri yüklenebilir; şimdiki dosya önce olduğu gibi saklanır. Yedek yoksa "
         "destek hattını arayın.\nGünlük: ";
  else
    m += "\n\nLütfen destek hattını arayın.\nGünlük: ";
  m += gunluk_yolu.string();
  return m;
}

std::string yazilamiyor_metni(const fs::path& klasor, std::string_view neden, bool veritabani) {
  std::string m;
  if (veritabani)
    m = "Kayıtların klasörüne yazılamıyor:\n" + klasor.string() +
        "\n\nBu hâlde hiçbir kayıt kaydedilemez: program açılmadı, verilerinize DOKUNULMADI.\n\nKlasörün ve içindeki "
        "morvadelin.db dosyasının yazma iznini düzeltin (paylaşımdaysa yazılabilir bağlayın), sonra programı "
        "yeniden açın.";
  else
    m = "Bu bilgisayarın veri klasörüne yazılamıyor:\n" + klasor.string() +
        "\n\nKayıtlar ortak klasörde kaydedilmeye devam eder; bu bilgisayarın ayarları ve günlüğü kaydedilemez."
        "\n\nKlasörün yazma iznini düzeltin.";
  m += "\n(" + std::string(neden) + ")";
  return m;
}

std::string ayar_durdurma_metni(const core::YerelDosyaBilgisi& a, const fs::path& gunluk_yolu) {
  std::string m = "Ayar dosyası okunamadı: " + a.yol.string() + "\n\n" + a.neden + "\n\n";
  if (a.durum != core::YerelDosyaDurumu::Bozuk) {
    m += "Dosyaya dokunulmadı, üzerine hiçbir şey yazılmadı. Sorun giderildikten sonra programı yeniden açın.";
  } else if (!a.saklanan.empty()) {
    m += "Dosya silinmedi, şu adla saklandı:\n" + a.saklanan.string() +
         "\n\nProgram yeniden açıldığında bu bilgisayarın ayarları baştan başlar. Kayıtlar başka bir "
         "bilgisayardaysa, sorulduğunda aynı ortak klasörü yeniden seçin.";
  } else {
    m += "Dosya kenara alınamadı (" + a.saklama_hatasi +
         "); olduğu yerde bırakıldı, üzerine hiçbir şey yazılmadı. Dosya düzeltilmeden ya da kaldırılmadan "
         "program açılmaz.";
  }
  m += "\n\nLütfen destek hattını arayın.\nGünlük: " + gunluk_yolu.string();
  return m;
}

void Baslangic::gunluk(std::string_view bolum, std::string_view mesaj, const std::optional<core::Hata>& hata) {
  h_.gunluk(bolum, mesaj, hata);
}

bool Baslangic::rol_belirle(bool& kapandi) {
  kapandi = false;
  const core::Sozluk yerel = h_.yerel_yukle();
  if (const auto it = yerel.find("veri_yeri_secildi"); it != yerel.end() && bayrak_dogru(*it)) return true;
  // Veritabanı zaten olan bilgisayar sorulmadan yerleşmiş sayılır; yazılamazsa bir sonraki açılışta
  // yine dosya bulunur.
  if (veritabani_var(h_, yollar_.DB_YOLU)) {
    (void)h_.yerel_guncelle([](core::Sozluk& s) { s["veri_yeri_secildi"] = true; });
    return true;
  }
  const auto cevap = ekranlar_.veri_yeri_sor();
  if (!cevap) {
    kapandi = true;
    return false;
  }
  if (*cevap == VeriYeri::Ortak) {
    ekranlar_.yeniden_baslatin();
    return false;
  }
  return true;
}

bool Baslangic::durdur(const std::exception& e) {
  gunluk("acilis", "Veritabanı hazırlanamadı — program durdu", core::hata_bilgisi(e));
  const DurmaNedeni neden = durma_nedeni(e);
  const std::string metin = durdurma_metni(durdurma_nedeni(e, yollar_.DB_YOLU), yollar_.GUNLUK_YOLU, neden);
  // Bozuk ya da yabancı dosyada yeni eczane kurulmaz; sağlam bir yedeğe dönülebilir.
  if (neden == DurmaNedeni::Bozuk || neden == DurmaNedeni::Yabanci || neden == DurmaNedeni::TablolarEksik) {
    if (!ekranlar_.geri_yukleme_sun(metin)) return false;
    gunluk("acilis", "Yedekten geri yüklendi, hazırlık yeniden deneniyor");
    return true;
  }
  ekranlar_.durdur(metin);
  return false;
}

void Baslangic::gecici_temizle(const fs::path& klasor) {
  if (!klasor.empty()) h_.gecici_temizle(klasor);
}

BaslangicDurumu Baslangic::baslat() {
  // Okunamayan ayar dosyası boş sayılsaydı ilk açılış sorusu gelir, ortak klasörü kullanan terminal
  // kendine yeni, boş bir yerel veritabanı kurardı; sonraki kayıt da dosyanın üzerine yazardı.
  {
    const core::YerelDosyaBilgisi ayar = h_.ayar_denetle();
    if (ayar.sorunlu()) {
      gunluk("acilis", "Ayar dosyası okunamadı — program durdu");
      ekranlar_.ayar_durdur(ayar_durdurma_metni(ayar, yollar_.GUNLUK_YOLU));
      return {BaslangicSonucu::Kapat, 1};
    }
  }
  // Yazılamayan klasör ilk kayıtta değil açılışta söylenir: personel boşuna bilgi girmesin.
  const bool ortak_ayarli = yollar_.ORTAK.lexically_normal() != yollar_.VD.lexically_normal();
  if (auto neden = h_.yazilamiyor(yollar_.VD, ortak_ayarli ? fs::path() : yollar_.DB_YOLU)) {
    gunluk("acilis", "Veri klasörüne yazılamıyor: " + yollar_.VD.string() + " (" + *neden + ")");
    if (!ortak_ayarli) {
      ekranlar_.durdur(yazilamiyor_metni(yollar_.VD, *neden, true));
      return {BaslangicSonucu::Kapat, 1};
    }
    ekranlar_.uyar(yazilamiyor_metni(yollar_.VD, *neden, false));
  }
  gecici_temizle(yollar_.VD);

  bool kapandi = false;
  if (!rol_belirle(kapandi)) {
    // Ortak klasör seçildi: bu çalışmada hiçbir veritabanı hazırlanmaz, hiçbir iş başlamaz.
    return {kapandi ? BaslangicSonucu::Kapat : BaslangicSonucu::YenidenBaslat, 0};
  }

  rapor_ = {};
  bool ilk_deneme = true;
  for (;;) {
    bool uzak = yollar_.AG_UZERINDE;
    std::string neden;
    // Kayıtların klasörü: ortak klasör ya da (ayarlı değilse) programın kendi veri klasörü.
    const fs::path kayit_klasoru = ortak_ayarli ? yollar_.ORTAK : yollar_.VD;
    data::klasoru_kapat({});
    try {
      // Kilitleri öteki bilgisayarlara ulaşmayan bağda veritabanı okumak için bile açılmaz: başka
      // bir terminal aynı anda yazar ve dosya bozulur. Programın kendi veri klasörü de (program
      // bir sshfs bağından çalıştırılmış) aynı kuraldadır.
      if (auto tarif = h_.kilitsiz_paylasim(kayit_klasoru)) {
        uzak = true;
        neden = std::move(*tarif);
        throw UlasilamadiHatasi("Kayıtların klasörünün kilitleri öteki bilgisayarlara ulaşmıyor: " +
                                kayit_klasoru.string());
      }
      if (yollar_.AG_UZERINDE && !h_.klasor_var(yollar_.ORTAK))
        throw UlasilamadiHatasi("Ortak klasör yok: " + yollar_.ORTAK.string());
      // Yerel görünen ama veritabanı olmayan ortak klasör bağlanmamış bir paylaşımdır (boş bağlama
      // noktası): orada yeni veritabanı kurulursa terminal kendi boş kayıtlarıyla çalışırdı.
      if (ortak_ayarli && !yollar_.AG_UZERINDE && !veritabani_var(h_, yollar_.DB_YOLU)) {
        uzak = true;
        throw UlasilamadiHatasi("Ortak klasörde veritabanı yok (paylaşım bağlı değil mi?): " +
                                yollar_.DB_YOLU.string());
      }
      if (ortak_ayarli && veritabani_var(h_, yollar_.DB_YOLU)) {
        if (auto yok = h_.yazilamiyor(yollar_.ORTAK, yollar_.DB_YOLU)) {
          gunluk("acilis", "Ortak klasöre yazılamıyor: " + yollar_.ORTAK.string() + " (" + *yok + ")");
          ekranlar_.durdur(yazilamiyor_metni(yollar_.ORTAK, *yok, true));
          return {BaslangicSonucu::Kapat, 1};
        }
      }
      rapor_ = h_.db_hazirla();
      break;
    } catch (const data::GocHatasi& e) {
      if (durdur(e)) continue;
      return {BaslangicSonucu::Kapat, 1};
    } catch (const std::exception& e) {
      if (!uzak || data::bozuk_veritabani_hatasi(e)) {
        // Bu bilgisayardaki veritabanı açılamadı: kullanıcı boş bir pencereyle bırakılmaz. Bozuk
        // dosya ortak klasörde de ulaşılamadı sayılmaz: tekrar denemek onu düzeltmez.
        if (durdur(e)) continue;
        return {BaslangicSonucu::Kapat, 1};
      }
      gunluk("acilis", "Ortak klasore ulasilamadi", core::hata_bilgisi(e));
      // Ekran çizilirken de (paylaşılan ayarlar) oradaki dosya açılmaz: yalnız yerel ayar dosyası okunur.
      // Sıcak günlüğü olan dosyayı açmak kilitsiz bağ üzerinden geri sarardı.
      data::klasoru_kapat(kayit_klasoru, e.what());
      if (!ekranlar_.ulasilamadi_bekle(!ilk_deneme, neden)) return {BaslangicSonucu::Kapat, 0};
      ilk_deneme = false;
      // Paylaşım ekran açıkken bağlanmış olabilir: deneme artık bağlandığı klasörde yapılır.
      if (h_.paylasimi_yeniden_coz(yollar_))
        gunluk("acilis", "Paylaşım bağlandı: " + yollar_.ORTAK.string());
    }
  }

  // Yedek klasörü paylaşımda olabilir: ancak ulaşıldığı bilinince taranır.
  gecici_temizle(yollar_.YEDEK_KLASOR);

  if (!rapor_.uygulanan.empty())
    gunluk("acilis", "Şema sürümü " + std::to_string(rapor_.onceki) + " → " + std::to_string(rapor_.surum));

  const std::string durum = h_.kurulum_durumu();
  ilk_durum_ = durum;
  // Katalog ve hasta okuyucuları ilk ekran açıldıktan 50 ms sonra başlar: bekleyişte ilk ekranı
  // kuran ana iş parçacığıyla aynı bellek alanını paylaşıyor, onun yazı tipi ve kart kurulumunu
  // iki üç kat yavaşlatıyorlardı. Okudukları giriş kartında gerekmez.
  zamanlama_.sonra(100, [this, durum] {
    zamanlama_.sonra(50, [this] { yukleyicileri_baslat(); });
    ilk_ekran(durum);
  });
  return {BaslangicSonucu::Hazir, 0};
}

void Baslangic::yukleyicileri_baslat() {
  h_.katalog_yukle();
  h_.hastalari_tazele();
}

void Baslangic::ilk_ekran(const std::string& durum) {
  // Ayarlar okunamıyorken onay sorulmaz: çoktan onaylamış bir eczaneye yeniden sorulur ve cevap
  // hiçbir yere yazılamazdı. Önce ulaşılamadı ekranı; ulaşılınca onay.
  if (durum != "tamam" && durum != "yok") {
    ekranlar_.ulasilamadi(ulasilamadi_islemleri());
    return;
  }
  onayla_ve_ac(durum);
}

void Baslangic::ilk_ekrani_hazirla() {
  if (ilk_durum_ == "tamam" && h_.yasal_onay_yapildi_mi()) ekranlar_.giris_hazirla();
}

void Baslangic::onayla_ve_ac(const std::string& durum) {
  if (h_.yasal_onay_yapildi_mi()) {
    durum_ekrani(durum);
    return;
  }
  ekranlar_.yasal_onay([this, durum] { durum_ekrani(durum); });
}

void Baslangic::durum_ekrani(const std::string& durum) {
  if (durum == "tamam")
    ekranlar_.giris();
  else if (durum == "yok")
    ekranlar_.kurulum();
  else
    ekranlar_.ulasilamadi(ulasilamadi_islemleri());
}

UlasilamadiIslemleri Baslangic::ulasilamadi_islemleri() {
  UlasilamadiIslemleri u;
  u.dene = [this] { return h_.kurulum_durumu(); };
  // Ulaşılınca hasta listesi de katalog da yeniden okunur: açılıştaki okuma boş kalmıştı.
  u.ilerle = [this](const std::string& durum) {
    yukleyicileri_baslat();
    onayla_ve_ac(durum);
  };
  u.kuruluma_devam = [this] { onayla_ve_ac("yok"); };
  u.kurulum_acilabilir = [this] { return h_.yasal_onay_yapildi_mi() || h_.kurulum_durumu() != "ulasilamadi"; };
  u.kapat = [this] { h_.programi_kapat(); };
  return u;
}

}  // namespace morvadelin::app
