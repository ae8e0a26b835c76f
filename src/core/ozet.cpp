/*
 * Computes SHA-256 digests piece by piece and derives PBKDF2-HMAC-SHA256 keys on top of them.
 * Input bytes gather in a 64-byte buffer, and each full block is folded into an eight-word state
 * by one compression step, run either with the processor's SHA instructions or in portable code.
 * Finishing pads the message, writes the state out big-endian and wipes the object. The key
 * derivation uses the class for the salt and an overlong password, and otherwise calls the
 * compression step directly on prepared blocks.
 */
#include "core/ozet.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace morvadelin::core {

namespace {

// One constant per round; the hardware path loads them four at a time, so the order matters to
// both paths.
constexpr std::array<std::uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<std::uint32_t, 8> BASLANGIC = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                    0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must stay within 1..31: with 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
constexpr std::uint32_t dondur(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Big-endian regardless of the host, and p needs no alignment. The bytes 00 00 01 02 give 258.
std::uint32_t oku32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

void yaz32(unsigned char* p, std::uint32_t x) {
  p[0] = static_cast<unsigned char>(x >> 24);
  p[1] = static_cast<unsigned char>(x >> 16);
  p[2] = static_cast<unsigned char>(x >> 8);
  p[3] = static_cast<unsigned char>(x);
}

void ozeti_yaz(const std::array<std::uint32_t, 8>& h, unsigned char* cikti) {
  for (std::size_t i = 0; i < 8; ++i) yaz32(cikti + 4 * i, h[i]);
}

// Bellekte iz kalmasın diye silinir (derleyici atlamasın).
void sil(void* p, std::size_t n) {
  // Writes through volatile must be carried out, while a plain memset of a buffer that is not read
  // again may be dropped.
  volatile unsigned char* v = static_cast<volatile unsigned char*>(p);
  while (n--) *v++ = 0;
}

#if defined(__x86_64__)
// İşlemcinin SHA komutlarıyla (yoksa yazılımla): şifre özetinin 200.000 turu yazılımla ~2 kat uzun.
__attribute__((target("sha,sse4.1,ssse3"))) void donanimla(std::array<std::uint32_t, 8>& h,
                                                          const unsigned char* blok) {
  // Reverses the bytes within each 32-bit lane, because message words are big-endian and the lanes
  // little-endian.
  const __m128i MASKE = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h.data()));       // DCBA
  __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h.data() + 4));  // HGFE
  // The SHA instructions expect the state split as ABEF and CDGH, not in the array's order; the
  // shuffles after the loop undo this.
  t = _mm_shuffle_epi32(t, 0xB1);                                                // CDAB
  d1 = _mm_shuffle_epi32(d1, 0x1B);                                              // EFGH
  __m128i d0 = _mm_alignr_epi8(t, d1, 8);                                        // ABEF
  d1 = _mm_blend_epi16(d1, t, 0xF0);                                             // CDGH
  const __m128i abef = d0, cdgh = d1;
  __m128i m[4];
  // Each pass does four rounds. m is a ring of the last 16 schedule words, and w is the oldest
  // group, overwritten by the next four words.
  for (int i = 0; i < 16; ++i) {
    __m128i& w = m[i % 4];
    if (i < 4) {
      w = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blok + 16 * i)), MASKE);
    } else {
      const __m128i& w1 = m[(i + 1) % 4];
      const __m128i& w2 = m[(i + 2) % 4];
      const __m128i& w3 = m[(i + 3) % 4];
      // Same recurrence as in yazilimla: msg1 adds s0 to the words 16 back, alignr picks the words
      // 7 back, and msg2 adds s1, including where the last two new words depend on the first two.
      w = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(w, w1), _mm_alignr_epi8(w3, w2, 4)), w3);
    }
    __m128i wk = _mm_add_epi32(w, _mm_loadu_si128(reinterpret_cast<const __m128i*>(K.data() + 4 * i)));
    // Two rounds use the low two words of wk. The result is the new ABEF and the old ABEF becomes
    // CDGH, so d0 and d1 swap roles instead of being copied.
    d1 = _mm_sha256rnds2_epu32(d1, d0, wk);
    wk = _mm_shuffle_epi32(wk, 0x0E);
    d0 = _mm_sha256rnds2_epu32(d0, d1, wk);
  }
  d0 = _mm_add_epi32(d0, abef);
  d1 = _mm_add_epi32(d1, cdgh);
  t = _mm_shuffle_epi32(d0, 0x1B);  // FEBA
  d1 = _mm_shuffle_epi32(d1, 0xB1);  // DCHG
  d0 = _mm_blend_epi16(t, d1, 0xF0);  // DCBA
  d1 = _mm_alignr_epi8(d1, t, 8);     // HGFE
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h.data()), d0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(h.data() + 4), d1);
}

// Asked once and remembered. SSSE3 and SSE4.1 are checked as well, since donanimla also uses their
// shuffles and blends; running it without them would be an illegal instruction.
bool sha_komutlari_var() {
  static const bool var = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_SSE4_1) || !(c & bit_SSSE3)) return false;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return (b & (1u << 29)) != 0;
  }();
  return var;
}
#endif

}  // namespace

Sha256::Sha256() : h_(BASLANGIC) {}

// islenen enters the length that bitir writes, while the buffer starts empty.
Sha256::Sha256(const std::array<std::uint32_t, 8>& durum, std::uint64_t islenen) : h_(durum), uzunluk_(islenen) {}

void Sha256::sikistir(std::array<std::uint32_t, 8>& h, const unsigned char* blok) {
#if defined(__x86_64__)
  if (sha_komutlari_var()) return donanimla(h, blok);
#endif
  yazilimla(h, blok);
}

void Sha256::yazilimla(std::array<std::uint32_t, 8>& h, const unsigned char* blok) {
  std::uint32_t w[64];
  for (int i = 0; i < 16; ++i) w[i] = oku32(blok + 4 * i);
  // Extends the 16 message words to 64; the additions wrap modulo 2^32, as the algorithm requires.
  for (int i = 16; i < 64; ++i) {
    const std::uint32_t s0 = dondur(w[i - 15], 7) ^ dondur(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const std::uint32_t s1 = dondur(w[i - 2], 17) ^ dondur(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
  for (int i = 0; i < 64; ++i) {
    const std::uint32_t S1 = dondur(e, 6) ^ dondur(e, 11) ^ dondur(e, 25);
    const std::uint32_t ch = (e & f) ^ (~e & g);
    const std::uint32_t t1 = hh + S1 + ch + K[static_cast<std::size_t>(i)] + w[i];
    const std::uint32_t S0 = dondur(a, 2) ^ dondur(a, 13) ^ dondur(a, 22);
    const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
    const std::uint32_t t2 = S0 + maj;
    hh = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // The input state is added back in, so h must stay untouched during the rounds.
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
  h[5] += f;
  h[6] += g;
  h[7] += hh;
}

void Sha256::ekle(const void* veri, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(veri);
  uzunluk_ += n;
  // Tops up a partial block first. With 60 bytes waiting and 10 arriving, 4 complete the block and
  // the other 6 end up at the start of the buffer.
  if (dolu_) {
    const std::size_t al = std::min(n, tampon_.size() - dolu_);
    std::memcpy(tampon_.data() + dolu_, p, al);
    dolu_ += al;
    p += al;
    n -= al;
    // Still not full: leaving here keeps dolu_ from being overwritten with the remaining n below.
    if (dolu_ < tampon_.size()) return;
    sikistir(h_, tampon_.data());
    dolu_ = 0;
  }
  for (; n >= 64; p += 64, n -= 64) sikistir(h_, p);
  if (n) std::memcpy(tampon_.data(), p, n);
  dolu_ = n;
}

// ekle leaves dolu_ below 64, so the 0x80 marker has room.
Sha256::Ozet Sha256::bitir() {
  const std::uint64_t bit = uzunluk_ * 8;
  tampon_[dolu_++] = 0x80;
  // The length needs the last 8 bytes. A 55-byte message reaches 56 here and fits in one block; a
  // 56-byte one reaches 57 and needs a second.
  if (dolu_ > 56) {
    std::memset(tampon_.data() + dolu_, 0, 64 - dolu_);
    sikistir(h_, tampon_.data());
    dolu_ = 0;
  }
  std::memset(tampon_.data() + dolu_, 0, 56 - dolu_);
  for (int i = 0; i < 8; ++i) tampon_[56 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bit >> (56 - 8 * i));
  sikistir(h_, tampon_.data());
  Ozet o;
  ozeti_yaz(h_, o.data());
  sil(tampon_.data(), tampon_.size());
  sil(h_.data(), sizeof h_);
  return o;
}

Sha256::Ozet pbkdf2_sha256(std::string_view sifre, std::string_view tuz, int tekrar) {
  // HMAC'ın iç ve dış durumları anahtardan bir kez kurulur; her tur, dolgusu hazır iki bloğun
  // sıkıştırılması.
  unsigned char anahtar[64] = {};
  // HMAC keys fill one block: a longer password is replaced by its 32-byte digest, a shorter one
  // is padded with zeros.
  if (sifre.size() > 64) {
    Sha256 s;
    s.ekle(sifre.data(), sifre.size());
    const auto o = s.bitir();
    std::memcpy(anahtar, o.data(), o.size());
  } else if (!sifre.empty()) {
    std::memcpy(anahtar, sifre.data(), sifre.size());
  }
  unsigned char ped[64];
  std::array<std::uint32_t, 8> ic = BASLANGIC, dis = BASLANGIC;
  for (int i = 0; i < 64; ++i) ped[i] = anahtar[i] ^ 0x36;
  Sha256::sikistir(ic, ped);
  for (int i = 0; i < 64; ++i) ped[i] = anahtar[i] ^ 0x5c;
  Sha256::sikistir(dis, ped);
  sil(anahtar, sizeof anahtar);
  sil(ped, sizeof ped);

  // U1 = HMAC(tuz || 00 00 00 01): iç özet genel yoldan (tuz her boyda olabilir).
  Sha256 s(ic, 64);
  s.ekle(tuz.data(), tuz.size());
  static constexpr unsigned char BIR[4] = {0, 0, 0, 1};
  s.ekle(BIR, sizeof BIR);
  const auto ic_ozet = s.bitir();
  // Dış ve sonraki turların blokları: 32 baytlık ileti, 0x80, uzunluk (64 + 32) * 8 bit.
  unsigned char blok[64] = {};
  std::memcpy(blok, ic_ozet.data(), 32);
  blok[32] = 0x80;
  // 96 * 8 = 768 = 0x0300, so byte 62 is 3 and byte 63 stays 0.
  blok[62] = 0x03;
  std::array<std::uint32_t, 8> h = dis;
  Sha256::sikistir(h, blok);
  Sha256::Ozet t;
  ozeti_yaz(h, t.data());
  unsigned char u[32];
  std::memcpy(u, t.data(), 32);
  // The first round is already in t, so tekrar = 1 skips the loop.
  for (int k = 1; k < tekrar; ++k) {
    // Only the first 32 bytes change; the padding behind them serves every round.
    std::memcpy(blok, u, 32);
    // sikistir works in place, so each round starts from a copy and leaves ic and dis intact.
    h = ic;
    Sha256::sikistir(h, blok);
    ozeti_yaz(h, blok);
    h = dis;
    Sha256::sikistir(h, blok);
    ozeti_yaz(h, u);
    for (int i = 0; i < 32; ++i) t[static_cast<std::size_t>(i)] ^= u[i];
  }
  sil(u, sizeof u);
  sil(blok, sizeof blok);
  sil(ic.data(), sizeof ic);
  sil(dis.data(), sizeof dis);
  return t;
}

}  // namespace morvadelin::core
