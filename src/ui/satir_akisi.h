#pragma once
// Öğeleri (sekme, çip, rozet, düğme) sırayla satırlara dağıtmanın tek kuralı: genişlikleri
// (boşlukları dahil) sırayla satıra konur; satırda kalan yere sığmayan öğe ve ardından gelenler bir
// alt satıra iner, son satır kalan her şeyi alır. Dar pencerede (1088 px) şeritlerin sonu kesilmesin
// diye: doluluk ve ayrıntı şeritleri, askı sayfasının sekme, çip ve eylem satırları aynı kuralla dizilir.
#include <cstddef>
#include <vector>

#include "tk/widget.h"

namespace morvadelin::ui {

struct SatirAkisi {
  // Satırın genişliği; 1 ve altı (pencere henüz boylanmadı): hepsi ilk satırda.
  long long genislik = 0;
  int en_cok_satir = 2;
  // İlk satırı baştan tutan genişlik (şeritte adın ve numaranın yeri): o satır boş sayılmaz.
  long long ilk_satirda_dolu = 0;
  // Boş bir satır kendisine sığmayan öğeyi de tutar; tutmazsa öğe (son satır değilse) iner.
  bool bos_satir_tutar = true;
};

// Her öğenin satırı, 0'dan.
std::vector<int> satirlara_dagit(const std::vector<long long>& genislikler, const SatirAkisi& akis);

// İki satırlı bir şeridin öğesi: paketlemesi ve iki yanındaki boşluk (genişliğe eklenir).
struct AkanOge {
  tk::Widget w;
  tk::Secenekler paket;
  long long bosluk = 0;
};

// Öğeleri sırasıyla kap'a dizer; gen'e sığmayan ilk öğe ve ardından gelenler alt satıra (kabın
// çocuğu; öğeler -in ile ona paketlenir) iner. Alt satır kabın ilk paketlenenidir: kabın altında
// bütün genişliği alır. İnen yoksa gizlenir. Dönen: ilk satırda kalan öğe sayısı.
std::size_t alt_satirla_diz(const tk::Widget& kap, const tk::Widget& alt, const std::vector<AkanOge>& ogeler,
                            long long gen);

}  // namespace morvadelin::ui
