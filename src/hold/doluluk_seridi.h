#pragma once
// Askı sayfasının doluluk şeridi ("Askıdakiler"in üstünde): dolu askıların poşet sayısı, özel
// yerlerin sayıları ve sayılmayan yerler. Sayfanın yüklemesiyle okunan doluluğu çizer ya da kendi
// işçisinde okur (başka terminalin kilidi sayfayı bekletmez); okunamazsa gösterdiğini korur.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tk/widget.h"

namespace morvadelin::hold {

class DolulukSeridi : public std::enable_shared_from_this<DolulukSeridi> {
 public:
  using Okunan = std::vector<std::pair<std::string, std::string>>;
  // Şeridin çerçevesi ust'ün çocuğudur (zemin: rbg); yerleştirmesi çağıranındır.
  static std::shared_ptr<DolulukSeridi> kur(const tk::Widget& ust, std::string rbg);
  // Okunmuş doluluk (doluluk_oku); aynı görünüşse şerit olduğu gibi kalır. Süren okumanın sonucu atılır.
  void ciz(const Okunan& okunan);
  // Doluluk işçide okunur; gelince, arada yenisi istenmediyse çizilir.
  void oku();
  bool okunuyor() const { return suren_ > 0; }
  const tk::Widget& cerceve() const { return f_; }

 private:
  explicit DolulukSeridi(std::string rbg) : rbg_(std::move(rbg)) {}
  void goster(const Okunan& okunan);
  // Çipler genişliğe sığacak kadar satıra dizilir (en çok SATIR_EN_COK; sonuncusu kalanı alır).
  void diz();
  static constexpr int SATIR_EN_COK = 3;
  std::string rbg_;
  tk::Widget f_;
  std::vector<tk::Widget> satirlar_, ogeler_;
  std::vector<int> dizilim_;
  std::optional<std::vector<std::string>> son_;
  std::uint64_t no_ = 0;
  int suren_ = 0;
};

}  // namespace morvadelin::hold
