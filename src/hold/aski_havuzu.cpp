/*
 * Builds the text pool that rows point into, merges several pools into one and hands out the slot
 * numbers that links hold. Texts become indexes through ekle or tekil_ekle, and drug lists and
 * groups of eight fields then store those indexes instead of text; index 0 is the empty text.
 * bitir ends the building phase by dropping the lookup tables. havuzlari_birlestir rewrites the
 * rows' indexes for the first pool and then finishes it. The slot table is changed under a mutex,
 * but the pool has no lock of its own.
 */
#include "hold/aski_havuzu.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "hold/aski_listesi.h"

namespace morvadelin::hold {

// Probing masks with size - 1, so the table must be a non-empty power of two; doubling keeps it
// one.
AskiHavuzu::AskiHavuzu() { ek_yuva_.assign(16, 0); }

std::uint32_t AskiHavuzu::ekle(std::string_view s) {
  if (s.empty()) return 0;
  const std::size_t n = metin_.size();
  const std::uint32_t sira = metin_.ekle(s);
  // Growth shows that the text was new. tekil_ gets one flag per stored text, so it stays parallel
  // to metin_.
  if (metin_.size() > n) {
    tekil_.push_back(false);
    ++dizinli_;
  }
  return sira;
}

void AskiHavuzu::dizin_ayir(std::size_t metin) { metin_.dizin_ayir(metin); }

std::uint32_t AskiHavuzu::tekil_ekle(std::string_view s) {
  // Returning before the push matters: a flag without a stored text would shift tekil_ against
  // metin_.
  if (s.empty()) return 0;
  tekil_.push_back(true);
  return metin_.tekil_ekle(s);
}

// 65534 takes one word, while 70000 becomes 0xFFFF, 0x1170, 0x0001. The low word may itself equal
// KACIS, because the reader takes the two words after the marker unconditionally.
void AskiHavuzu::ilac_yaz(std::uint32_t v) {
  if (v < KACIS) {
    ilac_.push_back(static_cast<std::uint16_t>(v));
    return;
  }
  ilac_.push_back(KACIS);
  ilac_.push_back(static_cast<std::uint16_t>(v & 0xFFFF));
  ilac_.push_back(static_cast<std::uint16_t>(v >> 16));
}

// ilac_no_ holds the number plus one, so 0 can mean "not seen yet": the first name stores 1 and
// returns 0.
std::uint32_t AskiHavuzu::ilac_adi_ekle(std::uint32_t metin) {
  if (ilac_no_.size() <= metin) ilac_no_.resize(std::max<std::size_t>(metin + 1, ilac_no_.size() * 2), 0);
  if (!ilac_no_[metin]) {
    ilac_adi_.push_back(metin);
    ilac_no_[metin] = static_cast<std::uint32_t>(ilac_adi_.size());
  }
  return ilac_no_[metin] - 1;
}

// "A / B" is stored as the count 2 followed by two name numbers. Empty input still yields one
// entry, the empty name.
std::uint32_t AskiHavuzu::ilaclar_ekle(std::string_view birlesik) {
  thread_local std::vector<std::uint32_t> adlar;
  adlar.clear();
  for (;;) {
    const std::size_t k = birlesik.find(" / ");
    adlar.push_back(ilac_adi_ekle(ekle(birlesik.substr(0, k))));
    if (k == std::string_view::npos) break;
    birlesik.remove_prefix(k + 3);
  }
  // The names are collected beforehand because their count must be written ahead of them.
  const auto yer = static_cast<std::uint32_t>(ilac_.size());
  ilac_yaz(static_cast<std::uint32_t>(adlar.size()));
  for (const std::uint32_t a : adlar) ilac_yaz(a);
  return yer;
}

// Looks the group up by open addressing with linear probing; slots hold index + 1, and a 0 slot
// ends the search.
std::uint32_t AskiHavuzu::ek_ekle(const std::array<std::uint32_t, EK>& e) {
  auto ozet = [](const std::uint32_t* p) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t k = 0; k < EK; ++k) h = (h ^ p[k]) * 1099511628211ull;
    // Folds high bits down, since the mask looks at the low bits alone.
    return h ^ (h >> 29);
  };
  const std::size_t maske = ek_yuva_.size() - 1;
  std::size_t i = ozet(e.data()) & maske;
  for (; ek_yuva_[i]; i = (i + 1) & maske)
    if (std::equal(e.begin(), e.end(), ek(ek_yuva_[i] - 1))) return ek_yuva_[i] - 1;
  const auto sira = static_cast<std::uint32_t>(ek_.size() / EK);
  ek_.insert(ek_.end(), e.begin(), e.end());
  ek_yuva_[i] = sira + 1;
  // Keeps the table at most half full, which guarantees the probe an empty slot. With 16 slots,
  // the ninth group doubles it to 32.
  if ((sira + 1) * 2 > ek_yuva_.size()) {
    std::vector<std::uint32_t> yeni(ek_yuva_.size() * 2, 0);
    const std::size_t m = yeni.size() - 1;
    for (std::uint32_t k = 0; k <= sira; ++k) {
      std::size_t j = ozet(ek(k)) & m;
      while (yeni[j]) j = (j + 1) & m;
      yeni[j] = k + 1;
    }
    ek_yuva_ = std::move(yeni);
  }
  return sira;
}

// Reading still works afterwards, but ek_ekle must not follow: it needs a non-empty ek_yuva_.
void AskiHavuzu::bitir() {
  // Dizinlerin belleği gerçekten bırakılır (boş listeyle atama kapasiteyi tutar).
  metin_.dizini_birak();
  metin_.sikistir();
  std::vector<bool>().swap(tekil_);
  dizinli_ = 0;
  std::vector<std::uint32_t>().swap(ek_yuva_);
  std::vector<std::uint32_t>().swap(ilac_no_);
  ilac_adi_.shrink_to_fit();
  ek_.shrink_to_fit();
  ilac_.shrink_to_fit();
}

AskiHavuzu::Bellek AskiHavuzu::bellek() const {
  // Capacity is measured, not size, so reserved but unused room counts too.
  auto b = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
  // Metinlerin bitişleri ve dizini havuzun kendi sayısında.
  return {metin_.bayt(), tekil_.capacity() / 8, b(ilac_), b(ilac_adi_), b(ek_), b(ek_yuva_) + b(ilac_no_)};
}

// Every row in a span must use the pool of the span's first row. The first non-empty span supplies
// the target, which must not have been through bitir if other pools are to be merged in.
void havuzlari_birlestir(const std::vector<std::span<AskiSatiri>>& parcalar) {
  HavuzBagi hedef_bag;
  // Hedefin dizini baştan büyür (birleşirken iki katına çıka çıka yeniden kurulmaz), ilaç listelerine
  // de bütün listelerin yeri ayrılır (büyüyüp sonra kopyayla küçülmez).
  {
    std::vector<AskiHavuzu*> havuzlar;
    for (const auto& sp : parcalar)
      if (!sp.empty() && std::find(havuzlar.begin(), havuzlar.end(), sp.front().havuz.get()) == havuzlar.end())
        havuzlar.push_back(sp.front().havuz.get());
    if (havuzlar.size() > 1) {
      std::size_t toplam = 0, ilac = 0;
      for (const AskiHavuzu* h : havuzlar) {
        toplam += h->dizinli_;
        ilac += h->ilac_.size();
      }
      // Metinlerin çoğu (hasta adları, personel, yerler, ilaç adları) birden çok parçada geçer:
      // toplamın yarısı kadar yer; sığmazsa dizin yine büyür. Toplamın kendisi dizini gereğinin iki
      // katına çıkarıyordu (285k'da 8 MB), birleşmenin tepesinde.
      havuzlar[0]->dizin_ayir(std::max(havuzlar[0]->dizinli_, toplam / 2));
      havuzlar[0]->ilac_.reserve(ilac);
    }
  }
  for (const auto& sp : parcalar) {
    if (sp.empty()) continue;
    if (!hedef_bag) {
      hedef_bag = sp.front().havuz;
      continue;
    }
    // This link keeps the source alive: the rows give up theirs one by one below while k is still
    // being read.
    const HavuzBagi kaynak_bag = sp.front().havuz;
    if (kaynak_bag.get() == hedef_bag.get()) continue;
    AskiHavuzu& h = *hedef_bag;
    const AskiHavuzu& k = *kaynak_bag;
    // Metinler: dizindekiler hedefin dizininden (aynı metin bir kez), tekiller (reçete) eklenerek.
    const std::size_t n = k.metin_.size();
    std::vector<std::uint32_t> metin(n, 0);
    // A source that has been through bitir has no flags left, so all its texts are appended
    // without lookup.
    for (std::uint32_t i = 1; i < n; ++i) metin[i] = i >= k.tekil_.size() || k.tekil_[i] ? h.tekil_ekle(k[i]) : h.ekle(k[i]);
    constexpr std::uint32_t YOK = static_cast<std::uint32_t>(-1);
    std::vector<std::uint32_t> ek(k.ek_.size() / AskiHavuzu::EK, YOK), ilac(k.ilac_adi_.size(), YOK);
    auto zaman = [&](std::uint32_t& z) {
      // Only times kept as text hold a pool index; packed times move unchanged.
      if (z & AskiSatiri::ZAMAN_METIN) z = AskiSatiri::ZAMAN_METIN | metin[z & ~AskiSatiri::ZAMAN_METIN];
    };
    for (AskiSatiri& s : sp) {
      for (auto& m : s.m) m = metin[m];
      auto havuzdaki = [&](void* p) {
        std::uint32_t i;
        std::memcpy(&i, p, sizeof i);
        i = metin[i];
        std::memcpy(p, &i, sizeof i);
      };
      if (s.bayrak & AskiSatiri::RECETE_HAVUZDA) havuzdaki(s.recete_.data());
      zaman(s.koyma);
      zaman(s.tzaman);
      if (ek[s.ek] == YOK) {
        std::array<std::uint32_t, AskiHavuzu::EK> e;
        const std::uint32_t* p = k.ek(s.ek);
        for (std::size_t j = 0; j < e.size(); ++j) e[j] = metin[p[j]];
        ek[s.ek] = h.ek_ekle(e);
      }
      s.ek = ek[s.ek];
      // Her satırın kendi ilaç listesi var: liste yeni sıralarla hedefin sonuna yazılır.
      const std::uint16_t* p = k.ilac_.data() + s.ilac;
      auto al = [&p] {
        const std::uint32_t v = *p++;
        if (v != AskiHavuzu::KACIS) return v;
        const std::uint32_t alt = *p++;
        return alt | std::uint32_t{*p++} << 16;
      };
      const std::uint32_t n = al();
      // p points into the source, which differs from the target here, so growth of h.ilac_ cannot
      // move it.
      s.ilac = static_cast<std::uint32_t>(h.ilac_.size());
      h.ilac_yaz(n);
      for (std::uint32_t j = 0; j < n; ++j) {
        std::uint32_t& a = ilac[al()];
        // al() has already advanced, so the old name number is recovered from the position of a
        // within ilac.
        if (a == YOK) a = h.ilac_adi_ekle(metin[k.ilac_adi_[&a - ilac.data()]]);
        h.ilac_yaz(a);
      }
      s.havuz = hedef_bag;
    }
  }
  if (hedef_bag) hedef_bag->bitir();
}

namespace ayrinti {

AskiHavuzu** havuz_bloklari[BLOK_SAYISI];

namespace {
std::mutex& yuva_kilidi() {
  static std::mutex m;
  return m;
}
// Bırakılan yuvalar yeniden verilir; tabloda en son verilen yuva.
std::vector<std::uint32_t>& bos_yuvalar() {
  // Never deleted, so a link dropped during static destruction still finds the list.
  static auto* v = new std::vector<std::uint32_t>();
  return *v;
}
std::uint32_t son_yuva = 0;
}  // namespace

// Reuses freed slots first. Slot 16384 lies in block 1 at position 0; slot 0 is never issued
// because it marks an empty link.
std::uint32_t yuva_al(AskiHavuzu* h) {
  std::lock_guard k(yuva_kilidi());
  std::uint32_t i;
  if (!bos_yuvalar().empty()) {
    i = bos_yuvalar().back();
    bos_yuvalar().pop_back();
  } else {
    if (son_yuva == std::numeric_limits<std::uint32_t>::max()) throw std::length_error("askı havuzu yuvası kalmadı");
    i = ++son_yuva;
    AskiHavuzu**& blok = havuz_bloklari[i >> YUVA_BITI];
    // Blok bir kez kurulur, süreç boyu yaşar: numarasını tutan her iş parçacığı ona kilitsiz bakar.
    if (!blok) blok = new AskiHavuzu*[std::size_t{1} << YUVA_BITI]();
  }
  havuz_bloklari[i >> YUVA_BITI][i & ((1u << YUVA_BITI) - 1)] = h;
  return i;
}

// The link deletes the pool before calling this, so the number is not reissued while the old pool
// still exists.
void yuva_birak(std::uint32_t i) {
  std::lock_guard k(yuva_kilidi());
  havuz_bloklari[i >> YUVA_BITI][i & ((1u << YUVA_BITI) - 1)] = nullptr;
  bos_yuvalar().push_back(i);
}

}  // namespace ayrinti

HavuzBagi HavuzBagi::yeni() {
  // yuva_al can throw, so the unique_ptr owns the pool until a slot holds it.
  auto h = std::make_unique<AskiHavuzu>();
  HavuzBagi b;
  b.y_ = ayrinti::yuva_al(h.get());
  h.release();
  b.tut();
  return b;
}

}  // namespace morvadelin::hold
