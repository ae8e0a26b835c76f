#pragma once
// Etiket ve fiş çiziminin küçük işlevleri: yazı genişliği ve satır yüksekliği, "…" ile kısaltma,
// sığan ilk boyla yazma, rozet (siyah kutuda beyaz yazı), sözcük kaydırma, ortalı satır ve ilaç
// adlarının genişlik sınaması. İki çizer aynı kuralları, kendi üç sabitiyle kullanır.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "print/alanlar.h"
#include "print/tuval.h"
#include "print/yazi_tipi.h"

namespace morvadelin::print {

struct CizimSabitleri {
  int karakter_gen;  // ölçülemeyen metinde karakter başına piksel
  int yuk_eki;       // ölçüsü okunamayan yazı tipinde boya eklenen
  int rozet_ic;      // rozetin yazı ile kenarı arası
};
inline constexpr CizimSabitleri ETIKET_CIZIMI{10, 6, 7};
inline constexpr CizimSabitleri FIS_CIZIMI{8, 5, 8};

// Kalın ve düz Arial, verilen piksel boyunda.
Font FB(int p);
Font FN(int p);

inline constexpr std::string_view UC_NOKTA = "…";

class Cizim {
 public:
  Cizim(Tuval& d, CizimSabitleri s) : d_(d), s_(s) {}
  Tuval& tuval() { return d_; }

  // Tam piksel ilerleme genişliği (sıfıra doğru kesilmiş); ölçülemezse karakter sayısı x sabit.
  int gen(std::string_view t, const YaziTipi& f) const;
  // Üst + alt uzunluk; okunamazsa boy + sabit.
  int yuk(const YaziTipi& f) const;
  // Sığıyorsa kendisi; değilse sondan karakter atılarak "…" ile sığan en uzun baş ("…" tek başına
  // da olabilir).
  std::string kisalt(std::string_view t, const YaziTipi& f, int maks) const;
  // Listede sığan ilk yazı tipiyle, hiçbiri sığmazsa sonuncusuyla kısaltıp yazar: (satır yüksekliği,
  // kullanılan yazı tipi); boş metin (0, yok).
  std::pair<int, Font> yaz(int x, int y, std::string_view metin, const std::vector<Font>& fontlar, int maks,
                           std::uint8_t renk);
  // Siyah kutu, içinde beyaz yazı; (kutu genişliği, yüksekliği). ic verilmezse çizerin sabiti.
  std::pair<int, int> rozet(int x, int y, std::string_view metin, const YaziTipi& f, int ic = -1);
  // Boşluklarda bölüp genişliğe göre satırlara dizer; tek başına sığmayan sözcük kendi satırında.
  std::vector<std::string> sar(std::string_view metin, const YaziTipi& f, int maks) const;
  // Tuvalin bütün genişliğinde ortalı yazar; satır yüksekliğini verir.
  int orta(std::string_view metin, const YaziTipi& f, int yy, std::uint8_t renk = 0);
  // İlaç adlarından biri (baskı büyük harfiyle, düz yazıda punto boyunda) ad_gen'den geniş mi.
  bool genis_ad_var(const std::vector<Kalem>& kalemler, int punto, int ad_gen) const;

 private:
  Tuval& d_;
  CizimSabitleri s_;
};

}  // namespace morvadelin::print
