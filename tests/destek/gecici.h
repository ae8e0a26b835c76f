#pragma once
// Testlerin ortak küçük parçaları: geçici klasör, kapsamlı ortam değişkeni, yerel ayar ve olay
// döngüsü olmayan bekleyiş.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace morvadelin::test {

// Tk'siz testlerin bekleyişi (başka süreç, X sunucusu, pano): koşul sağlanana dek, en çok sure
// boyunca aralik'la yoklar; süre dolunca son bir kez bakar.
bool yokla(const std::function<bool()>& kosul, std::chrono::milliseconds sure,
           std::chrono::milliseconds aralik = std::chrono::milliseconds(10));

// mkdtemp ile açılan (izni 0700), yok edilince içiyle silinen geçici klasör.
class GeciciKlasor {
 public:
  GeciciKlasor();
  // Adı belli klasör (TMPDIR'de ya da /tmp'de): yolu ekrana yazılan bir sınama her koşuda aynı yolu
  // görsün diye. Aynı adlı eski klasör önce silinir.
  explicit GeciciKlasor(const std::string& ad);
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

// Sürecin yerel ayarını (LC_ALL) kapsam boyunca değiştirir, sonra eskisine döndürür. Eczane
// bilgisayarı tr_TR.UTF-8 ile çalışır; orada 'i' büyüyünce 'I' olmaz, ondalık ayraç virgüldür.
class YerelAyar {
 public:
  explicit YerelAyar(const char* ad = "tr_TR.UTF-8");
  ~YerelAyar();
  YerelAyar(const YerelAyar&) = delete;
  YerelAyar& operator=(const YerelAyar&) = delete;
  // Ayar bu bilgisayarda kurulu değilse false (locales paketi, locale-gen).
  bool hazir() const { return hazir_; }

 private:
  std::string eski_;
  bool hazir_ = false;
};

}  // namespace morvadelin::test
