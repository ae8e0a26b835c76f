#pragma once
// Testlerin ortak küçük parçaları: geçici klasör ve kapsamlı ortam değişkeni.
#include <filesystem>
#include <string>

namespace morvadelin::test {

// mkdtemp ile açılan (izni 0700), yok edilince içiyle silinen geçici klasör.
class GeciciKlasor {
 public:
  GeciciKlasor();
  ~GeciciKlasor();
  GeciciKlasor(const GeciciKlasor&) = delete;
  GeciciKlasor& operator=(const GeciciKlasor&) = delete;
  const std::filesystem::path& yol() const { return yol_; }

 private:
  std::filesystem::path yol_;
};

// Ortam değişkenini kapsam boyunca değiştirir (nullptr: siler), sonra eski değerine döndürür.
class OrtamDegiskeni {
 public:
  OrtamDegiskeni(const char* ad, const char* deger);
  ~OrtamDegiskeni();
  OrtamDegiskeni(const OrtamDegiskeni&) = delete;
  OrtamDegiskeni& operator=(const OrtamDegiskeni&) = delete;

 private:
  std::string ad_, eski_;
  bool vardi_ = false;
};

}  // namespace morvadelin::test
