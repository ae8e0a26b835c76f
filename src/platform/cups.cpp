// Yazıcılar CUPS üzerinden: kuyruk listesi ve varsayılanı, kuyruğun IPP öznitelikleri, iş gönderme.
#include <cups/cups.h>

#include <algorithm>
#include <memory>

#include "platform/yazici.h"

namespace morvadelin::platform {
namespace {

struct HedefSil {
  void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using HedefTutucu = std::unique_ptr<cups_dest_t, HedefSil>;

struct BilgiSil {
  void operator()(cups_dinfo_t* b) const { cupsFreeDestInfo(b); }
};
using BilgiTutucu = std::unique_ptr<cups_dinfo_t, BilgiSil>;

std::string son_hata() {
  const char* m = cupsLastErrorString();
  return m && *m ? m : "bilinmeyen CUPS hatası";
}

YaziciDurumu son_durum() {
  switch (cupsLastError()) {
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
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &hedefler);
    std::vector<std::string> adlar;
    for (int i = 0; i < n; ++i)
      // lpoptions örnekleri ("ad/örnek") aynı kuyruğun kopyalarıdır: listede bir kez.
      if (!hedefler[i].instance) adlar.emplace_back(hedefler[i].name);
    cupsFreeDests(n, hedefler);
    return adlar;
  }

  std::optional<std::string> varsayilan() override {
    HedefTutucu d(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!d || !d->name) return std::nullopt;
    return std::string(d->name);
  }

  std::optional<YaziciKagidi> kagit(const std::string& yazici) override {
    HedefTutucu d(cupsGetNamedDest(CUPS_HTTP_DEFAULT, yazici.c_str(), nullptr));
    if (!d) return std::nullopt;
    YaziciKagidi k;
    BilgiTutucu bilgi(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d.get()));
    if (!bilgi) return k;
    cups_size_t boy{};
    bool boy_var = false;
    if (ipp_attribute_t* v = cupsFindDestDefault(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), "media")) {
      if (const char* ad = ippGetString(v, 0, nullptr)) {
        k.ad = ad;
        boy_var = cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), ad, CUPS_MEDIA_FLAGS_DEFAULT,
                                         &boy) != 0;
      }
    }
    if (!boy_var && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), CUPS_MEDIA_FLAGS_DEFAULT, &boy)) {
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
    if (ipp_attribute_t* v = cupsFindDestSupported(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), "media")) {
      for (int i = 0; i < ippGetCount(v); ++i)
        if (const char* ad = ippGetString(v, i, nullptr)) k.desteklenen.emplace_back(ad);
    }
    if (ipp_attribute_t* v = cupsFindDestDefault(CUPS_HTTP_DEFAULT, d.get(), bilgi.get(), "printer-resolution");
        v && ippGetValueTag(v) == IPP_TAG_RESOLUTION) {
      int dikey = 0;
      ipp_res_t birim = IPP_RES_PER_INCH;
      const int yatay = ippGetResolution(v, 0, &dikey, &birim);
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
    HedefTutucu d(cupsGetNamedDest(CUPS_HTTP_DEFAULT, yazici.c_str(), nullptr));
    // Olmayan kuyruğu işin açılışı ENOENT diye bildirir: neden adın sorgusundan alınır.
    if (!d && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) throw cups_hatasi("İş açılamadı");
    if (d) {
      const char* durum = cupsGetOption("printer-state", d->num_options, d->options);
      if (durum && std::string_view(durum) == "5") {
        const char* ileti = cupsGetOption("printer-state-message", d->num_options, d->options);
        throw YaziciHatasi(yazici_hata_metni(YaziciDurumu::Durdurulmus,
                                             "Destination \"" + yazici + "\" is stopped" +
                                                 (ileti && *ileti ? std::string(": ") + ileti : std::string())));
      }
    }
    const int is = cupsCreateJob(CUPS_HTTP_DEFAULT, yazici.c_str(), belge_adi.c_str(), 0, nullptr);
    if (is == 0) throw cups_hatasi("İş açılamadı");
    const char* bicim = tur == IsTuru::Ham ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
    // Yarım kalan iş kuyrukta beklemesin: her hatada iptal edilir.
    auto iptal = [&](const std::string& neden) {
      YaziciHatasi h = cups_hatasi(neden);
      cupsCancelJob2(CUPS_HTTP_DEFAULT, yazici.c_str(), is, 0);
      throw h;
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, yazici.c_str(), is, belge_adi.c_str(), bicim, 1) != HTTP_STATUS_CONTINUE)
      iptal("Belge başlatılamadı");
    constexpr size_t PARCA = 64 * 1024;
    for (size_t i = 0; i < veri.size(); i += PARCA) {
      const size_t n = std::min(PARCA, veri.size() - i);
      if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, veri.data() + i, n) != HTTP_STATUS_CONTINUE) {
        YaziciHatasi h = cups_hatasi("Yazıcıya yazılamadı");
        cupsFinishDocument(CUPS_HTTP_DEFAULT, yazici.c_str());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, yazici.c_str(), is, 0);
        throw h;
      }
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, yazici.c_str()) != IPP_STATUS_OK) iptal("Belge bitirilemedi");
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
