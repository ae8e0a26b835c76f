// SHA-256: bilinen özetler ve OpenSSL'inkiyle her blok sınırında, parça parça beslenince de aynı.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "core/ozet.h"

namespace morvadelin::core {
namespace {

// Writes the high half of each byte first: 0xe3 gives H[14] and H[3], "e3".
std::string hex(const Sha256::Ozet& o) {
  static const char* H = "0123456789abcdef";
  std::string s;
  for (unsigned char b : o) {
    s += H[b >> 4];
    s += H[b & 15];
  }
  return s;
}

std::string ozet(const std::string& m) {
  Sha256 s;
  s.ekle(m.data(), m.size());
  return hex(s.bitir());
}

TEST(Sha256, BilinenOzetler) {
  EXPECT_EQ(ozet(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(ozet("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // These 56 bytes do not leave room in a 64-byte block for the 0x80 marker and the 8-byte length
  // (56 + 9 = 65), so padding spills into a second block.
  EXPECT_EQ(ozet("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(ozet(std::string(1'000'000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, OpenSslIleHerBoydaVeParcaParca) {
  std::string m;
  // m holds exactly n bytes at the top of each round, since one is appended at the end. Lengths 0
  // to 300 cross the padding edge at 55/56 and four full blocks.
  for (int n = 0; n <= 300; ++n) {
    unsigned char beklenen[32];
    unsigned int uzunluk = 0;
    ASSERT_EQ(EVP_Digest(m.data(), m.size(), beklenen, &uzunluk, EVP_sha256(), nullptr), 1);
    Sha256::Ozet b;
    std::copy(beklenen, beklenen + 32, b.begin());
    EXPECT_EQ(ozet(m), hex(b)) << n << " bayt";
    // 1, 7 ve 64 baytlık parçalarla.
    for (std::size_t parca : {1u, 7u, 64u}) {
      Sha256 s;
      // For empty input the loop does not run, so bitir works on a fresh state. std::min shortens
      // the last piece.
      for (std::size_t i = 0; i < m.size(); i += parca) s.ekle(m.data() + i, std::min(parca, m.size() - i));
      EXPECT_EQ(hex(s.bitir()), hex(b)) << n << " bayt, " << parca << "'lik parçalar";
    }
    m += static_cast<char>(n * 37 + 11);
  }
}

// İşlemcinin SHA komutlarıyla ve yazılımla sıkıştırma aynı (komutlar yoksa ikisi de yazılım).
TEST(Sha256, DonanimlaYazilimlaAyni) {
  unsigned char blok[64];
  std::array<std::uint32_t, 8> a = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                    0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  auto b = a;
  std::uint32_t x = 12345;
  for (int tur = 0; tur < 200; ++tur) {
    // A fixed seed makes the blocks repeatable. Unsigned arithmetic wraps by definition, and the
    // shift skips the low bits, which vary least in such a generator.
    for (auto& c : blok) c = static_cast<unsigned char>((x = x * 1103515245 + 12345) >> 16);
    // Both states carry over from round to round, so each block is also tested against a new
    // starting state.
    Sha256::sikistir(a, blok);
    Sha256::yazilimla(b, blok);
    ASSERT_EQ(a, b) << tur;
  }
}

}  // namespace
}  // namespace morvadelin::core
