// Tarama kutusunda bir tuş, örnek veritabanında: metnin kutuya girdiği andan ilk sonuç satırının
// ilk düşüş karesiyle çizildiği ana kadar, 180 ms'lik duraklama düşülmüş olarak (okuma, iş parçacığı
// dönüşü, satırların kurulması, ölçülmesi ve çizimi). Aranan metinler tarama_bench'inkilerdir: bir
// ilaç adı, rakamlar ve hastası bir cari grupta olan poşetin adı. Ekran ister (DISPLAY). Örnek
// veritabanı MORVADELIN_ORNEK_DB ile verilir; verilmezse derleme klasöründe bir kez üretilir.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/gunluk.h"
#include "core/yollar.h"
#include "data/baglanti.h"
#include "home/tarama.h"
#include "home/tarama_kutusu.h"
#include "tk/widget.h"
#include "tk/yorumlayici.h"
#include "ui/tema.h"
#include "cizim.h"
#include "ornek_db.h"

namespace {

namespace fs = std::filesystem;
using namespace morvadelin;
using tk::Obj;
using Saat = std::chrono::steady_clock;

struct Ortam {
  std::unique_ptr<tk::Yorumlayici> y;
  std::unique_ptr<home::TaramaKutusu> kutu;
  std::string giris;
};

Ortam& ortam() {
  static Ortam o = [] {
    Ortam r;
    const fs::path veri = fs::temp_directory_path() / ("morvadelin_tarama_kutusu_bench_" + std::to_string(::getpid()));
    fs::create_directories(veri);
    core::yollar_kur(fs::path(MORVADELIN_KAYNAKLAR), veri);
    core::gunluk_yolu_ayarla(veri / "morvadelin.log");
    const fs::path db = fs::absolute(bench::ornek_db());
    r.y = std::make_unique<tk::Yorumlayici>(tk::Yorumlayici::Ayar{false, "Morvadelin"});
    ui::tema_baglan(r.y.get());
    r.y->cagir({"wm", "geometry", ".", "1280x800+0+0"});
    home::TaramaBaglari b;
    b.baglan = [db] { return data::Baglanti::ac(db); };
    r.kutu = std::make_unique<home::TaramaKutusu>(*r.y, b);
    r.kutu->arama_degiskenleri();
    auto cerceve = tk::Widget::olustur(*r.y, "frame", tk::Widget::kok(*r.y), {{"-bg", Obj(ui::UygRenk::P_NAVY)}});
    cerceve.pack({{"-fill", "both"}, {"-expand", 1}});
    r.giris = r.kutu->arama_ciz(cerceve, true).yol();
    r.y->guncelle();
    return r;
  }();
  return o;
}

// Hastası bir cari gruptaki askıdaki poşetin tam adı.
std::string grup_hastasi() {
  auto con = data::Baglanti::ac(bench::ornek_db());
  const auto r = con.tek(
      "SELECT a.hasta_adi FROM askiler a JOIN hastalar h ON h.tc_tam = a.tc_tam WHERE a.durum='askida' "
      "AND TRIM(IFNULL(h.cari_grup_adi, '')) <> '' AND TRIM(IFNULL(a.hasta_adi, '')) <> '' ORDER BY a.id DESC LIMIT 1");
  return r ? (*r)[0].metin() : std::string();
}

// Sayfanın düşüş adımları ve ertelenmiş işleri bitene dek olay döngüsü.
void yatis(tk::Yorumlayici& y, int ms) {
  const auto son = Saat::now() + std::chrono::milliseconds(ms);
  while (Saat::now() < son) y.guncelle();
}

enum class Metin { Ilac, Rakam4, Rakam2, GrupHastasi };

void BM_TaramaKutusuTusuCizim(benchmark::State& st, Metin m) {
  if (!std::getenv("DISPLAY")) {
    st.SkipWithError("DISPLAY yok");
    return;
  }
  Ortam& o = ortam();
  auto& y = *o.y;
  const std::string metin = m == Metin::Ilac     ? "parol"
                            : m == Metin::Rakam4 ? "8690"
                            : m == Metin::Rakam2 ? "12"
                                                 : grup_hastasi();
  // Bağlantı ve önbellek ölçümden önce bir kez ısınır (kutu duraklamalar arasında ikisini saklar).
  o.kutu->arama_sifirla();
  y.cagir({o.giris, "insert", "end", Obj(metin)});
  while (o.kutu->arama_suruyor() || o.kutu->satirlar().empty()) y.bir_olay();
  std::size_t satir = 0;
  for (auto _ : st) {
    o.kutu->arama_sifirla();
    yatis(y, 150);
    const auto bas = Saat::now();
    y.cagir({o.giris, "insert", "end", Obj(metin)});
    // İlk satırın ilk düşüş karesi: dış çerçevesi 1 pikselden büyüdü, sonra bekleyen çizim.
    auto ilk_kare = [&] {
      if (o.kutu->arama_suruyor() || o.kutu->satirlar().empty()) return false;
      const tk::Widget dis(y, y.cagir({"winfo", "parent", o.kutu->satirlar().front().yol()}).metin());
      return dis.winfo_reqheight() > 1;
    };
    while (!ilk_kare()) y.bir_olay();
    bench::cizim_bitene_dek(y.ham());
    const double gecen = std::chrono::duration<double>(Saat::now() - bas).count();
    st.SetIterationTime(std::max(0.0, gecen - home::ARAMA_GECIKME_MS / 1000.0));
    satir = o.kutu->satirlar().size();
  }
  st.SetLabel("\"" + metin + "\", " + std::to_string(satir) + " satır, duraklama düşülmüş");
}
BENCHMARK_CAPTURE(BM_TaramaKutusuTusuCizim, ilac, Metin::Ilac)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_TaramaKutusuTusuCizim, rakam4, Metin::Rakam4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_TaramaKutusuTusuCizim, rakam2, Metin::Rakam2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_TaramaKutusuTusuCizim, grup_hastasi, Metin::GrupHastasi)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
