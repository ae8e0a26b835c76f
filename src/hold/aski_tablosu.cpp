#include "hold/aski_tablosu.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/bellek.h"

namespace morvadelin::hold {

namespace {

// Değerler türleri ve uzunluklarıyla tek tampona yazılır: "1" metni ile 1 sayısı, ya da iki kolonun
// sınırı kayan metinler aynı özeti vermez.
template <class Degerler>
std::uint64_t ozet(const Degerler& r) {
  thread_local std::string t;
  t.clear();
  auto uzunluk = [](std::size_t n) {
    const auto u = static_cast<std::uint64_t>(n);
    t.append(reinterpret_cast<const char*>(&u), sizeof u);
  };
  for (const HamDeger& d : r) {
    t.push_back(static_cast<char>(d.tur));
    switch (d.tur) {
      case data::Deger::Tur::Bos: break;
      case data::Deger::Tur::Tam: t.append(reinterpret_cast<const char*>(&d.tam), sizeof d.tam); break;
      case data::Deger::Tur::Ondalik: t.append(reinterpret_cast<const char*>(&d.ondalik), sizeof d.ondalik); break;
      case data::Deger::Tur::Metin:
      case data::Deger::Tur::Ikili:
        uzunluk(d.metin.size());
        t.append(d.metin);
        break;
    }
  }
  return std::hash<std::string_view>{}(t);
}

// Okunan poşetlerden satırları parça parça kuran tarayıcı; parçalar sonra sırayla birleşir.
struct Kurucu final : AskiTarayici {
  struct Parca {
    std::vector<AskiSatiri> satirlar;
    std::vector<std::int64_t> idler;
    std::vector<std::uint64_t> ozetler;
  };
  std::vector<Parca> parcalar;
  core::Zaman simdi;
  bool ad_sirasi;
  Kurucu(std::size_t n, const core::Zaman& z, bool ad) : parcalar(std::max<std::size_t>(n, 1)), simdi(z), ad_sirasi(ad) {}
  void bastan(std::size_t k, std::size_t tahmin) override {
    auto& p = parcalar[k];
    p = Parca{};
    p.satirlar.reserve(tahmin);
    p.idler.reserve(tahmin);
    p.ozetler.reserve(tahmin);
  }
  void satir(std::size_t k, const HamAski& r) override {
    auto& p = parcalar[k];
    p.satirlar.push_back(satir_kur(r, simdi, ad_sirasi));
    p.idler.push_back(r[0].tam);
    p.ozetler.push_back(ozet(r));
  }
};

// Kurulmuş satırlar: sıra ve özet; büyük sıralama birkaç iş parçacığında.
void sirala_ve_birak(HazirAskilar& h, const Siralama& s) {
  for (std::size_t i = 0; i < h.satirlar.size(); ++i) h.satirlar[i].no = i;
  sirayla_yerlestir(h.satirlar, sira_hesapla(h.satirlar, s));
  if (h.satirlar.size() >= 20000) platform::bos_bellegi_birak();
}

}  // namespace

std::uint64_t satir_ozeti(const data::Satir& r) {
  std::vector<HamDeger> h(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    const data::Deger& d = r[i];
    h[i].tur = d.tur();
    if (h[i].tur == data::Deger::Tur::Tam) h[i].tam = d.tam();
    if (h[i].tur == data::Deger::Tur::Ondalik) h[i].ondalik = d.ondalik();
    if (const auto* m = d.metin_isaretcisi()) h[i].metin = *m;
    if (const auto* b = d.ikili()) h[i].metin = std::string_view(reinterpret_cast<const char*>(b->data()), b->size());
  }
  return ozet(h);
}

std::uint64_t satir_ozeti(const HamAski& r) { return ozet(r); }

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
      const HamAski r = ham_aski(okunan[i]);
      h.satirlar[i] = satir_kur(r, simdi, ad_sirasi);
      h.ozet.idler[i] = r[0].tam;
      h.ozet.ozetler[i] = ozet(r);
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
  sirala_ve_birak(h, s);
  return h;
}

HazirAskilar askilari_oku(data::Baglanti& con, std::string_view sekme, const core::Zaman& simdi, const Siralama& s) {
  Kurucu k(isci_sayisi(), simdi, s.kolon == "hasta_adi");
  const std::size_t n = sekmeyi_tara(con, sekme, k);
  HazirAskilar h;
  h.siralama = s;
  h.simdi = simdi;
  if (n == 1) {
    h.satirlar = std::move(k.parcalar[0].satirlar);
    h.ozet.idler = std::move(k.parcalar[0].idler);
    h.ozet.ozetler = std::move(k.parcalar[0].ozetler);
  } else {
    std::size_t toplam = 0;
    for (const auto& p : k.parcalar) toplam += p.satirlar.size();
    h.satirlar.reserve(toplam);
    h.ozet.idler.reserve(toplam);
    h.ozet.ozetler.reserve(toplam);
    for (auto& p : k.parcalar) {
      std::move(p.satirlar.begin(), p.satirlar.end(), std::back_inserter(h.satirlar));
      h.ozet.idler.insert(h.ozet.idler.end(), p.idler.begin(), p.idler.end());
      h.ozet.ozetler.insert(h.ozet.ozetler.end(), p.ozetler.begin(), p.ozetler.end());
      p = Kurucu::Parca{};
    }
  }
  sirala_ve_birak(h, s);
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
