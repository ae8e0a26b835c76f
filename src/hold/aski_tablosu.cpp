#include "hold/aski_tablosu.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/bellek.h"

namespace morvadelin::hold {

std::uint64_t satir_ozeti(const data::Satir& r) {
  // Değerler türleri ve uzunluklarıyla tek tampona yazılır: "1" metni ile 1 sayısı, ya da iki
  // kolonun sınırı kayan metinler aynı özeti vermez.
  thread_local std::string t;
  t.clear();
  auto uzunluk = [](std::size_t n) {
    const auto u = static_cast<std::uint64_t>(n);
    t.append(reinterpret_cast<const char*>(&u), sizeof u);
  };
  for (const auto& d : r.degerler()) {
    t.push_back(static_cast<char>(d.tur()));
    switch (d.tur()) {
      case data::Deger::Tur::Bos: break;
      case data::Deger::Tur::Tam: {
        const std::int64_t v = d.tam();
        t.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
      }
      case data::Deger::Tur::Ondalik: {
        const double v = d.ondalik();
        t.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
      }
      case data::Deger::Tur::Metin: {
        const std::string m = d.metin();
        uzunluk(m.size());
        t.append(m);
        break;
      }
      case data::Deger::Tur::Ikili: {
        const auto* b = d.ikili();
        uzunluk(b->size());
        t.append(reinterpret_cast<const char*>(b->data()), b->size());
        break;
      }
    }
  }
  return std::hash<std::string_view>{}(t);
}

HazirAskilar askilari_hazirla(std::vector<data::Satir> okunan, const core::Zaman& simdi, const Siralama& s) {
  HazirAskilar h;
  h.siralama = s;
  h.simdi = simdi;
  const std::size_t n = okunan.size();
  h.satirlar.resize(n);
  h.ozet.idler.resize(n);
  h.ozet.ozetler.resize(n);
  const bool ad_sirasi = s.kolon == "hasta_adi";
  auto isle = [&](std::size_t bas, std::size_t son) {
    for (std::size_t i = bas; i < son; ++i) {
      AskiSatiri& r = h.satirlar[i];
      r = satir_kur(okunan[i], simdi, ad_sirasi);
      r.no = i;
      h.ozet.idler[i] = okunan[i][0].tam();
      h.ozet.ozetler[i] = satir_ozeti(okunan[i]);
      // Ham satır kurulur kurulmaz bırakılır: iki kopyanın birlikte kapladığı tepe küçülür.
      okunan[i] = data::Satir(std::vector<data::Deger>{});
    }
  };
  // Büyük okuma birkaç iş parçacığında; bunlar yalnızca kendi aralıklarındaki satırlara dokunur.
  const std::size_t parca = n < 20000 ? 1 : isci_sayisi();
  std::vector<std::thread> isciler;
  for (std::size_t k = 1; k < parca; ++k) isciler.emplace_back(isle, n * k / parca, n * (k + 1) / parca);
  isle(0, n / parca);
  for (auto& t : isciler) t.join();
  okunan = {};
  sirayla_yerlestir(h.satirlar, sira_hesapla(h.satirlar, s));
  if (n >= 20000) platform::bos_bellegi_birak();
  return h;
}

AskiDegerleri::AskiDegerleri() {
  for (auto k : TEKRARLI_KOLONLAR) {
    const int i = kolon_no(k);
    if (i >= 0) tekrarli_[static_cast<std::size_t>(i)] = true;
  }
}

tk::Obj AskiDegerleri::degerler(const AskiSatiri& s) {
  std::vector<tk::Obj> hucre;
  std::array<std::string_view, AskiMetinleri::size()> metin;
  hucre.reserve(metin.size());
  for (std::size_t c = 0; c < metin.size(); ++c) {
    metin[c] = s.kol[c];
    if (!tekrarli_[c]) {
      hucre.emplace_back(metin[c]);
      continue;
    }
    auto it = ortak_[c].find(metin[c]);
    if (it == ortak_[c].end()) it = ortak_[c].emplace(std::string(metin[c]), tk::Obj(metin[c])).first;
    hucre.push_back(it->second);
  }
  // Tk her eklemede listenin metnini ister: kurulabiliyorsa metin önceden verilir.
  const auto m = tk::liste_metni(metin.data(), metin.size());
  return m ? tk::Obj::liste(hucre, *m) : tk::Obj::liste(hucre);
}

void AskiDegerleri::temizle() {
  for (auto& o : ortak_) o.clear();
}

}  // namespace morvadelin::hold
