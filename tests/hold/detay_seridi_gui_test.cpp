// Ayrıntı şeridi dar pencerede: bütün rozetleri görünen poşette rozetler (sondaki BEKLEME dahil) ve
// numara kesilmez; ilk satıra sığmayanlar ikinci satıra iner, pencere genişleyince geri çıkar.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hold/detay_seridi.h"
#include "hold_gui_yardim.h"

namespace morvadelin::hold::test {
namespace {

using tk::Obj;

// Builds the detail strip in a real Tk window and measures from widget geometry whether the badges
// and the number stay whole at two widths. The single test stores one bag with enough set on it to
// show five badges, binds the strip to its id and waits until the number is on screen. It then
// runs the same check lambda first for the narrow and then for the wide layout, each time after
// waiting for BEKLEME to reach its expected row.
class DetaySeridiGuiTest : public HoldGuiTest {};

TEST_F(DetaySeridiGuiTest, DarSeritteRozetlerKesilmezIkinciSatiraIner) {
  const auto id = poset({.recete_no = "3K7M2PQ", .yer = "Büyük Poşetler", .soguk = "Buzdolabı",
                         .hasta = "Abdurrahman Şükrüoğulları", .telefon = "0532 123 45 67"});
  // The date is counted back from now, so the bag has waited 45 days whenever the test runs.
  sql_calistir("UPDATE askiler SET uzaktan_recete=1, kosan_personel='Ecz. Selin', koyma_zamani=strftime('%Y-%m-%d %H:%M', "
               "'now', 'localtime', '-45 days') WHERE id=?",
               {id});
  const std::string iid = std::to_string(id);
  auto ust = tk::Widget::olustur(*y, "frame", tk::Widget::kok(*y), {{"-width", 820}, {"-height", 200}});
  // Without this the frame would shrink or grow to what its children request, and the fixed 820
  // pixels that force the wrap would be lost.
  y->cagir({"pack", "propagate", ust.yol(), 0});
  ust.pack({{"-anchor", "nw"}});
  y->cagir({"wm", "geometry", ".", "1000x300+0+0"});
  auto serit = DetaySeridi::kur(ust, [iid] { return std::optional<std::string>(iid); });
  serit->cerceve().pack({{"-fill", "x"}});
  serit->goster(iid);
  ASSERT_TRUE(bekle([&] { return serit->numara().al("-text").metin().find("3K7M2PQ") != std::string::npos; }, 20000));
  const auto& bekleme = serit->rozetler().at("bekleme").first;
  // Her rozet ve numara bütün ve şeridin içinde; dar şeritte BEKLEME adın altındaki satırda.
  auto denetle = [&](bool dar) {
    y->guncelle();
    const long long sag = serit->cerceve().winfo_rootx() + serit->cerceve().winfo_width();
    int gorunen = 0;
    for (const auto& [anahtar, r] : serit->rozetler()) {
      // Hidden badges have no meaningful position. The count of five below keeps the loop from
      // passing with nothing shown.
      if (!r.first.winfo_ismapped()) continue;
      ++gorunen;
      EXPECT_LE(r.first.winfo_rootx() + r.first.winfo_width(), sag) << anahtar << " sağda kesik";
      // A label narrower than its requested width has its text cut even when its right edge lies
      // inside the strip.
      EXPECT_GE(r.first.winfo_width(), r.first.winfo_reqwidth()) << anahtar << " daralmış";
    }
    EXPECT_EQ(gorunen, 5);
    EXPECT_TRUE(bekleme.winfo_ismapped());
    EXPECT_GE(serit->numara().winfo_width(), serit->numara().winfo_reqwidth());
    EXPECT_LE(serit->numara().winfo_rootx() + serit->numara().winfo_width(), sag);
    // İlaç kutusu ikinci satır yüzünden kısalmaz: en az iki satır görünür.
    const auto& kutu = serit->sol()[2];
    EXPECT_GE(kutu.winfo_height(), 2 * y->cagir({"font", "metrics", kutu.al("-font"), "-linespace"}).tamsayi())
        << "ilaç kutusu kısaldı";
    // Bottom edge of the name: a second-row badge starts at or below it, a first-row badge above
    // it.
    const long long ad_alt = serit->ad().winfo_rooty() + serit->ad().winfo_height();
    if (dar)
      EXPECT_GE(bekleme.winfo_rooty(), ad_alt) << "dar şeritte BEKLEME ikinci satırda değil";
    else
      EXPECT_LT(bekleme.winfo_rooty(), ad_alt) << "geniş şeritte BEKLEME ilk satırda değil";
  };
  ASSERT_TRUE(bekle([&] {
    y->guncelle();
    return bekleme.winfo_ismapped() && bekleme.winfo_rooty() >= serit->ad().winfo_rooty() + serit->ad().winfo_height();
  })) << "BEKLEME ikinci satıra inmedi";
  denetle(true);
  goruntu("detay_seridi_dar", ust.yol());
  // Genişleyince rozetler ilk satıra döner (testin ekranı elverdiğince).
  const long long ekran = tk::Widget::kok(*y).winfo_screenwidth();
  // On a narrower screen the test ends here, with only the narrow layout checked.
  if (ekran < 1700) return;
  y->cagir({"wm", "geometry", ".", std::to_string(ekran) + "x300+0+0"});
  // Propagation is off, so the frame does not follow the window and needs its own width, for
  // example 1900 on a 1920 pixel screen.
  ust.ayarla("-width", Obj(ekran - 20));
  ASSERT_TRUE(bekle([&] {
    y->guncelle();
    return bekleme.winfo_ismapped() && bekleme.winfo_rooty() < serit->ad().winfo_rooty() + serit->ad().winfo_height();
  })) << "BEKLEME ilk satıra dönmedi";
  denetle(false);
}

}  // namespace
}  // namespace morvadelin::hold::test
