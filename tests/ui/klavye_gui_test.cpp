// Alanların klavye alışkanlıkları gerçek XTest tuşlarıyla: Ctrl+A her yazı alanında tümünü seçer,
// ardından yazılan seçilenin yerine geçer.
#include <string>

#include "destek/gui_test.h"
#include "platform/x11.h"

namespace morvadelin::ui {
namespace {

using KlavyeTest = morvadelin::test::GuiTest;

// Puts "2" into each kind of field in turn, sends Ctrl+A and "1" as real keys, and expects the
// content to become exactly "1".
TEST_F(KlavyeTest, CtrlAHerAlandaTumunuSecerYazilanYerineGecer) {
  struct Alan {
    const char* komut;
    const char* metin_al;  // içeriği okuyan alt komut
  };
  // A text widget always ends in an extra newline, which end-1c leaves out.
  const Alan alanlar[] = {{"entry", "get"},           {"ttk::entry", "get"}, {"spinbox", "get"},
                          {"ttk::spinbox", "get"},    {"ttk::combobox", "get"}, {"text", "get 1.0 end-1c"}};
  auto girdi = platform::x11_girdi();
  ASSERT_TRUE(girdi);
  for (const auto& a : alanlar) {
    SCOPED_TRACE(a.komut);
    const std::string w = ".alan";
    y->cagir({a.komut, w});
    y->cagir({"pack", w});
    // Two lines show that the selection reaches beyond the current line.
    if (std::string(a.komut) == "text")
      y->cagir({w, "insert", "1.0", "2\nikinci satır"});
    else
      y->cagir({w, "insert", 0, "2"});
    ASSERT_TRUE(odak_alana_dek(tk::Widget(*y, w)));
    ASSERT_TRUE(girdi->ctrl_ile("a"));
    ASSERT_TRUE(morvadelin::test::gercek_tus("1"));
    std::string icerik;
    EXPECT_TRUE(bekle([&] {
      // Run as a script because metin_al can hold several words. Without the selection, "2" would
      // remain beside the "1".
      icerik = y->betik(w + " " + a.metin_al).metin();
      return icerik == "1";
    })) << icerik;
    y->cagir({"destroy", w});
  }
}

}  // namespace
}  // namespace morvadelin::ui
