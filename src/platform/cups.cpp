// Yazıcılar CUPS üzerinden: kuyruk listesi ve varsayılanı, kuyruğun IPP öznitelikleri, iş gönderme.
#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include "platform/yazici.h"

namespace morvadelin::platform {
namespace {

// libcups ilk yazıcı işinde yüklenir: kütüphane ve getirdikleri (Kerberos, GnuTLS, Avahi, D-Bus;
// yirmi beşten fazla paylaşılan kütüphane) her açılışta bağlanıyor, giriş kartından önce zaman ve
// bellek tutuyordu; çoğu oturum yazıcıya ancak sonra dokunur. Yüklenen kütüphane süreç boyunca kalır.
struct Cups {
  decltype(&::cupsCancelJob2) cupsCancelJob2;
  decltype(&::cupsCopyDestInfo) cupsCopyDestInfo;
  decltype(&::cupsCreateJob) cupsCreateJob;
  decltype(&::cupsFindDestDefault) cupsFindDestDefault;
  decltype(&::cupsFindDestSupported) cupsFindDestSupported;
  decltype(&::cupsFinishDocument) cupsFinishDocument;
  decltype(&::cupsFreeDestInfo) cupsFreeDestInfo;
  decltype(&::cupsFreeDests) cupsFreeDests;
  decltype(&::cupsGetDestMediaByName) cupsGetDestMediaByName;
  decltype(&::cupsGetDestMediaDefault) cupsGetDestMediaDefault;
  decltype(&::cupsGetDests2) cupsGetDests2;
  decltype(&::cupsGetNamedDest) cupsGetNamedDest;
  decltype(&::cupsGetOption) cupsGetOption;
  decltype(&::cupsLastError) cupsLastError;
  decltype(&::cupsLastErrorString) cupsLastErrorString;
  decltype(&::cupsStartDocument) cupsStartDocument;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData;
  decltype(&::ippGetCount) ippGetCount;
  decltype(&::ippGetResolution) ippGetResolution;
  decltype(&::ippGetString) ippGetString;
  decltype(&::ippGetValueTag) ippGetValueTag;
};

const Cups& cups() {
  static const Cups* const c = []() -> const Cups* {
    void* k = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!k) return nullptr;
    auto* t = new Cups{};
    bool tam = true;
    auto al = [&](auto& islev, const char* ad) {
      islev = reinterpret_cast<std::remove_reference_t<decltype(islev)>>(dlsym(k, ad));
      tam = tam && islev;
    };
    al(t->cupsCancelJob2, "cupsCancelJob2");
    al(t->cupsCopyDestInfo, "cupsCopyDestInfo");
    al(t->cupsCreateJob, "cupsCreateJob");
    al(t->cupsFindDestDefault, "cupsFindDestDefault");
    al(t->cupsFindDestSupported, "cupsFindDestSupported");
    al(t->cupsFinishDocument, "cupsFinishDocument");
    al(t->cupsFreeDestInfo, "cupsFreeDestInfo");
    al(t->cupsFreeDests, "cupsFreeDests");
    al(t->cupsGetDestMediaByName, "cupsGetDestMediaByName");
    al(t->cupsGetDestMediaDefault, "cupsGetDestMediaDefault");
    al(t->cupsGetDests2, "cupsGetDests2");
    al(t->cupsGetNamedDest, "cupsGetNamedDest");
    al(t->cupsGetOption, "cupsGetOption");
    al(t->cupsLastError, "cupsLastError");
    al(t->cupsLastErrorString, "cupsLastErrorString");
    al(t->cupsStartDocument, "cupsStartDocument");
    al(t->cupsWriteRequestData, "cupsWriteRequestData");
    al(t->ippGetCount, "ippGetCount");
    al(t->ippGetResolution, "ippGetResolution");
    al(t->ippGetString, "ippGetString");
    al(t->ippGetValueTag, "ippGetValueTag");
    if (!tam) {
      delete t;
      return nullptr;
    }
    return t;
  }();
  if (!c) throw YaziciHatasi(yazici_hata_metni(YaziciDurumu::Diger, "CUPS kütüphanesi (libcups.so.2) yüklenemedi"));
  return *c;
}

struct HedefSil {
  void operator()(cups_dest_t* d) const { cups().cupsFreeDests(1, d); }
};
using HedefTutucu = std::unique_ptr<cups_dest_t, HedefSil>;

struct BilgiSil {
  void operator()(cups_dinfo_t* b) const { cups().cupsFreeDestInfo(b); }
};
using BilgiTutucu = std::unique_ptr<cups_dinfo_t, BilgiSil>;

std::string son_hata() {
  const char* m = cups().cupsLastErrorString();
  return m && *m ? m : "bilinmeyen CUPS hatası";
}

YaziciDurumu son_durum() {
  switch (cups().cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return YaziciDurumu::Reddediyor;
    case IPP_STATUS_ERROR_NOT_FOUND:
      return YaziciDurumu::Yok;
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
      return YaziciDurumu::Durdurulmus;
    default:
      return YaziciDurumu::Diger;
  }
}

// CUPS'un son hatası, önünde ne yapılamadığı: Türkçe cümle ve ayrıntı satırı.
YaziciHatasi cups_hatasi(const std::string& neden) { return YaziciHatasi(yazici_hata_metni(son_durum(), neden + ": " + son_hata())); }

class CupsYazicilari : public Yazicilar {
 public:
  std::vector<std::string> listele() override {
    cups_dest_t* hedefler = nullptr;
    const int n = cups().cupsGetDests2(CUPS_HTTP_DEFAULT, &hedefler);
    std::vector<std::string> adlar;
    for (int i = 0; i < n; ++i)
      // lpoptions örnekleri ("ad/örnek") aynı kuyruğun kopyalarıdır: listede bir kez.
      if (!hedefler[i].instance) adlar.emplace_back(hedefler[i].name);
    cups().cupsFreeDests(n, hedefler);
    return adlar;
  }

  std::optional<std::string> varsayilan() override {
    HedefTutucu d(cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!d || !d->name) return std::nullopt;
    return std::string(d->name);
  }

  std::optional<YaziciKagidi> kagit(const std::string& yazici) override {
    HedefTutucu d(cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, yazici.c_str(), nullptr));
    if (!d) return std::nullopt;
    YaziciKagidi k;
    BilgiTutucu bilgi(cups().cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d.get()));
    if (!bilgi) return k;
    cups_size_t boy{};
    bool boy_var = false;
    if (ipp_attribute_t* v = cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), "media")) {
      if (const char* ad = cups().ippGetString(v, 0, nullptr)) {
        k.ad = ad;
        boy_var = cups().cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), ad, CUPS_MEDIA_FLAGS_DEFAULT,
                                         &boy) != 0;
      }
    }
    if (!boy_var && cups().cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), CUPS_MEDIA_FLAGS_DEFAULT, &boy)) {
      boy_var = true;
      if (k.ad.empty()) k.ad = boy.media;
    }
    if (boy_var) {
      k.genislik = boy.width;
      k.uzunluk = boy.length;
      k.sol = boy.left;
      k.sag = boy.right;
      k.ust = boy.top;
      k.alt = boy.bottom;
    }
    if (ipp_attribute_t* v = cups().cupsFindDestSupported(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), "media")) {
      for (int i = 0; i < cups().ippGetCount(v); ++i)
        if (const char* ad = cups().ippGetString(v, i, nullptr)) k.desteklenen.emplace_back(ad);
    }
    if (ipp_attribute_t* v = cups().cupsFindDestDefault(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), "printer-resolution");
        v && cups().ippGetValueTag(v) == IPP_TAG_RESOLUTION) {
      int dikey = 0;
      ipp_res_t birim = IPP_RES_PER_INCH;
      const int yatay = cups().ippGetResolution(v, 0, &dikey, &birim);
      // Santimetre başına nokta: inçe 2,54 ile (yarım yukarı).
      auto inc = [birim](int n) { return birim == IPP_RES_PER_CM ? (n * 254 + 50) / 100 : n; };
      k.dpi_x = inc(yatay);
      k.dpi_y = inc(dikey);
    }
    return k;
  }

  void gonder(const std::string& yazici, const std::string& belge_adi, IsTuru tur, std::string_view veri) override {
    // Durdurulmuş kuyruk işi alır ama basmaz: poşetin etiketi saatler sonra çıkardı, tezgâhta hiçbir
    // şey çıkmazdı. İş hiç açılmaz, personel nedeni görür.
    HedefTutucu d(cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, yazici.c_str(), nullptr));
    // Olmayan kuyruğu işin açılışı ENOENT diye bildirir: neden adın sorgusundan alınır.
    if (!d && cups().cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) throw cups_hatasi("İş açılamadı");
    if (d) {
      const char* durum = cups().cupsGetOption("printer-state", d->num_options, d->options);
      if (durum && std::string_view(durum) == "5") {
        const char* ileti = cups().cupsGetOption("printer-state-message", d->num_options, d->options);
        throw YaziciHatasi(yazici_hata_metni(YaziciDurumu::Durdurulmus,
                                             "Destination \"" + yazici + "\" is stopped" +
                                                 (ileti && *ileti ? std::string(": ") + ileti : std::string())));
      }
    }
    const int is = cups().cupsCreateJob(CUPS_HTTP_DEFAULT, yazici.c_str(), belge_adi.c_str(), 0, nullptr);
    if (is == 0) throw cups_hatasi("İş açılamadı");
    const char* bicim = tur == IsTuru::Ham ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
    // Yarım kalan iş kuyrukta beklemesin: her hatada iptal edilir.
    auto iptal = [&](const std::string& neden) {
      YaziciHatasi h = cups_hatasi(neden);
      cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, yazici.c_str(), is, 0);
      throw h;
    };
    if (cups().cupsStartDocument(CUPS_HTTP_DEFAULT, yazici.c_str(), is, belge_adi.c_str(), bicim, 1) != HTTP_STATUS_CONTINUE)
      iptal("Belge başlatılamadı");
    constexpr size_t PARCA = 64 * 1024;
    for (size_t i = 0; i < veri.size(); i += PARCA) {
      const size_t n = std::min(PARCA, veri.size() - i);
      if (cups().cupsWriteRequestData(CUPS_HTTP_DEFAULT, veri.data() + i, n) != HTTP_STATUS_CONTINUE) {
        YaziciHatasi h = cups_hatasi("Yazıcıya yazılamadı");
        cups().cupsFinishDocument(CUPS_HTTP_DEFAULT, yazici.c_str());
        cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, yazici.c_str(), is, 0);
        throw h;
      }
    }
    if (cups().cupsFinishDocument(CUPS_HTTP_DEFAULT, yazici.c_str()) != IPP_STATUS_OK) iptal("Belge bitirilemedi");
  }
};

}  // namespace

std::string yazici_hata_metni(YaziciDurumu durum, const std::string& ozgun) {
  std::string_view cumle;
  switch (durum) {
    case YaziciDurumu::Reddediyor:
      cumle = "Yazıcı şu an iş kabul etmiyor: kuyruğu işleri geri çeviriyor. Yazıcı ayarlarından kuyruğu "
              "yeniden iş kabul eder duruma getirin.";
      break;
    case YaziciDurumu::Yok:
      cumle = "Yazıcı bulunamadı: bu adla kurulu bir yazıcı yok. Ayarlar › Yazıcı bölümünden yazıcıyı yeniden "
              "seçin.";
      break;
    case YaziciDurumu::Durdurulmus:
      cumle = "Yazıcı durdurulmuş, iş gönderilmedi. Yazıcı ayarlarından yazıcıyı yeniden başlatıp tekrar deneyin.";
      break;
    case YaziciDurumu::Diger:
      return ozgun;
  }
  return std::string(cumle) + "\nAyrıntı: " + ozgun;
}

std::shared_ptr<Yazicilar> cups_yazicilari() { return std::make_shared<CupsYazicilari>(); }

}  // namespace morvadelin::platform
