// Reçete ayrıştırıcısı iki milyon baytlık tek satırlık sayfalarda: her kalıp bütün sayfayı arar,
// satır sonu olmadığından tembel ".*?" sayfanın sonuna dek uzayabilir. Alanlar eksiksiz gelmeli:
// bir eşleşme sınırı alanı sessizce boş bırakırsa ölçüm hata verir.
#include <benchmark/benchmark.h>

#include <string>

#include "capture/recete.h"

namespace {

using morvadelin::capture::recete_parse;

std::string satirlar(bool tirnakli) {
  auto girdi = [&](const std::string& ad, const std::string& deger) {
    return tirnakli ? "<input type=\"text\" name=\"" + ad + "\" value=\"" + deger + "\">"
                    : "<INPUT value=" + deger + " name=" + ad + ">";
  };
  std::string s = "<span id=\"f:t13\">3K7M2PQ</span><span id=\"f:t15\">AYŞE GÜL</span><span id=\"f:t16\">IŞIK</span>" +
                  girdi("f:t18", "10000000146");
  for (int i = 0; i < 3; ++i) {
    const std::string k = "f:tbl1:" + std::to_string(i);
    s += "<tr><td>" + girdi(k + ":t1", "869954609011" + std::to_string(i)) + girdi(k + ":t2", "2") +
         girdi(k + ":t3", "30") + girdi(k + ":t4", "1") + "<select name=\"" + k +
         ":m1\"><option>Günde</option><option selected>Haftada</option></select><span id=\"" + k +
         ":t6\">PAROL 500 MG</span></td></tr>";
  }
  return s + "<p>Toplam Tutar : 1.234,56 Ödenecek Tutar : 1.100,00 Hastanın eczaneye ödemesi gereken toplam "
             "tutar : 134,56</p>";
}

// JSF sayfası: bir MB'larca süren gizli ViewState değeri ve ardından reçete.
std::string jsf_sayfasi() {
  std::string durum;
  while (durum.size() < 2'000'000) durum += "rO0ABXVyABNbTGphdmEubGFuZy5PYmplY3Q7kM5YnxBzKWwCAAB4cAAAAAN0AAE";
  return "<html><body><form id=\"f\"><input type=\"hidden\" name=\"javax.faces.ViewState\" value=\"" + durum +
         "\">" + satirlar(true) + "</form></body></html>";
}

// Gömülü Edge'in sözde HTML'i biçiminde binlerce öğe: reçetede olmayan her alan (boş satırlar)
// bütün değerlerin üstünden geçen kalıpları çalıştırır.
std::string cok_ogeli_sayfa(bool tirnakli) {
  std::string s = "<body title=\"MEDULA\">";
  for (int i = 0; s.size() < 2'000'000; ++i)
    s += tirnakli ? "<input name=\"f:liste:" + std::to_string(i) + "\" value=\"Kayıt " + std::to_string(i) + "\">"
                  : "<INPUT value=Kayit" + std::to_string(i) + " name=f:liste:" + std::to_string(i) + ">";
  return s + satirlar(tirnakli) + "</body>";
}

// Bir alan adını (TC kimliğinin) değersiz öğelerde yineleyen sayfa, ardından reçete: ayrıştırıcı her
// geçişte çapalı denemeler yapar. 20.000 yineleme yaklaşık 660 KB, 62.000'i yaklaşık 2 MB.
std::string yinelenen_ad_sayfasi(int n) {
  std::string s = "<body title=\"MEDULA\">";
  for (int i = 0; i < n; ++i) s += "<input name=\"f:t18\" type=hidden >";
  return s + satirlar(true) + "</body>";
}

// Bir alan adını tek bir uzun etiketin içinde (değersiz) ya da bir metinde yineleyen sayfa, ardından
// reçete: her geçişten sonra etiketin ya da metnin sonuna dek uzanan kalıplar. Boyu bayt olarak verilir
// (51 KB, 201 KB, 2 MB); bayt başına süre taban sayfayla (JSF) karşılaştırılır.
std::string tek_etikette_yinelenen_ad(std::size_t bayt, bool metinde) {
  std::string s = metinde ? "<body title=\"MEDULA\"><p>" : "<body title=\"MEDULA\"><input type=hidden ";
  const std::string ad[] = {"name=\"f:t18\" ", "id=\"f:t15\" ", "name=\"f:tbl1:0:m1\" "};
  for (std::size_t i = 0; s.size() < bayt; ++i) s += ad[i % 3];
  s += metinde ? "</p>" : ">";
  return s + satirlar(true) + "</body>";
}

void olc(benchmark::State& st, const std::string& sayfa) {
  for (auto _ : st) {
    const auto r = recete_parse(sayfa);
    if (r.ilaclar.size() != 3 || r.tc != "10000000146" || r.hasta_pay != "134,56" || r.recete_no != "3K7M2PQ") {
      st.SkipWithError("alanlar eksik: bir arama sınıra takıldı");
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(sayfa.size()));
}

void BM_ReceteParse_JsfSayfasi(benchmark::State& st) { olc(st, jsf_sayfasi()); }
void BM_ReceteParse_SozdeHtml(benchmark::State& st) { olc(st, cok_ogeli_sayfa(true)); }
void BM_ReceteParse_EskiTirnaksiz(benchmark::State& st) { olc(st, cok_ogeli_sayfa(false)); }
// Taban JSF sayfasıdır (gerçeğe benzeyen en büyük sayfa): yinelenen adlı sayfaların bayt başına süresi
// onunkiyle karşılaştırılır (bytes_per_second).
void BM_ReceteParse_YinelenenAd(benchmark::State& st) { olc(st, yinelenen_ad_sayfasi(static_cast<int>(st.range(0)))); }
void BM_ReceteParse_TekEtikettekiYinelenenAd(benchmark::State& st) {
  olc(st, tek_etikette_yinelenen_ad(static_cast<std::size_t>(st.range(0)), false));
}
void BM_ReceteParse_MetindekiYinelenenAd(benchmark::State& st) {
  olc(st, tek_etikette_yinelenen_ad(static_cast<std::size_t>(st.range(0)), true));
}
BENCHMARK(BM_ReceteParse_JsfSayfasi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceteParse_TekEtikettekiYinelenenAd)->Arg(51'000)->Arg(201'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceteParse_MetindekiYinelenenAd)->Arg(51'000)->Arg(201'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceteParse_YinelenenAd)->Arg(20'000)->Arg(62'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceteParse_SozdeHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceteParse_EskiTirnaksiz)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
