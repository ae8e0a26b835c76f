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
    const int is = cupsCreateJob(CUPS_HTTP_DEFAULT, yazici.c_str(), belge_adi.c_str(), 0, nullptr);
    if (is == 0) throw YaziciHatasi("İş açılamadı: " + son_hata());
    const char* bicim = tur == IsTuru::Ham ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
    // Yarım kalan iş kuyrukta beklemesin: her hatada iptal edilir.
    auto iptal = [&](const std::string& neden) {
      const std::string m = neden + ": " + son_hata();
      cupsCancelJob2(CUPS_HTTP_DEFAULT, yazici.c_str(), is, 0);
      throw YaziciHatasi(m);
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, yazici.c_str(), is, belge_adi.c_str(), bicim, 1) != HTTP_STATUS_CONTINUE)
      iptal("Belge başlatılamadı");
    constexpr size_t PARCA = 64 * 1024;
    for (size_t i = 0; i < veri.size(); i += PARCA) {
      const size_t n = std::min(PARCA, veri.size() - i);
      if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, veri.data() + i, n) != HTTP_STATUS_CONTINUE) {
        const std::string m = "Yazıcıya yazılamadı: " + son_hata();
        cupsFinishDocument(CUPS_HTTP_DEFAULT, yazici.c_str());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, yazici.c_str(), is, 0);
        throw YaziciHatasi(m);
      }
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, yazici.c_str()) != IPP_STATUS_OK) iptal("Belge bitirilemedi");
  }
};

}  // namespace

std::shared_ptr<Yazicilar> cups_yazicilari() { return std::make_shared<CupsYazicilari>(); }

}  // namespace morvadelin::platform
