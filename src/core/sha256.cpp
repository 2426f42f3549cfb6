/*
 * Hashes a byte string in three layers. Digest cuts the input into 64-byte blocks, pads the tail
 * and prints the state as hex; a compression function, passed to it as a pointer, folds the blocks
 * into the eight state words. The portable and the x86 compression take and leave the state in the
 * same plain order a to h, so Digest need not know which one runs. The processor is asked before
 * the x86 one is handed out.
 */
#include "core/sha256.h"

#include <array>
#include <cstddef>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define ALT_SHA256_X86 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace alt {

namespace {

using State = std::array<uint32_t, 8>;
using CompressBlocks = void (*)(State& h, const uint8_t* blocks, std::size_t count);

// The alignment is required: the x86 code reads four constants at a time with _mm_load_si128,
// which faults on an address that is not a multiple of 16. Steps of four words keep to that.
alignas(16) constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n has to stay within 1 to 31; with 0 or 32 one of the shifts would be by the full width, which
// is undefined.
constexpr uint32_t Rotr(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

void CompressPortable(State& h, const uint8_t* blocks, std::size_t count) {
    for (; count > 0; --count, blocks += 64) {
        const uint8_t* block = blocks;
        std::array<uint32_t, 64> w{};
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 |
                   uint32_t(block[4 * i + 2]) << 8 | uint32_t(block[4 * i + 3]);
        // Each further word mixes four earlier ones: w[16] comes from w[0], w[1], w[9] and w[14],
        // so the loop must run upwards.
        for (int i = 16; i < 64; ++i) {
            const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // k plays the part of the eighth working variable, as h already names the state.
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
        for (int i = 0; i < 64; ++i) {
            const uint32_t t1 =
                k + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            k = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // Adding to the old state, not replacing it, chains each block to those before it.
        h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
    }
}

#if defined(ALT_SHA256_X86)
// The SHA extensions keep the state as two vectors, ABEF and CDGH; each sha256rnds2 does two rounds and
// sha256msg1/msg2 extend the message schedule four words at a time. The instruction set is turned on
// for this function only, so that the rest of the program runs on any x86 processor.
__attribute__((target("sha,ssse3,sse4.1"))) void CompressShaInstructions(State& h, const uint8_t* blocks,
                                                                         std::size_t count) {
    // Reverses the bytes within each 32-bit word, since the message is big-endian and x86 loads
    // little-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[0]));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[4]));
    // The vector names read from the highest lane down: dcba has a in its lowest lane. These four
    // steps regroup a to d and e to h into the layout sha256rnds2 expects.
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; count > 0; --count, blocks += 64) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        __m128i w[4];
        for (int group = 0; group < 16; ++group) {
            // w is a ring of the last 16 schedule words. In group 5, w[1] holds W[4..7] and is
            // overwritten with W[20..23], while w[2], w[3] and w[0] hold W[8..19].
            __m128i& words = w[group % 4];
            if (group < 4) {
                words = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * group)), byteSwap);
            } else {
                // W[t-16] + s0(W[t-15]), + W[t-7], + s1(W[t-2]) for the next four words.
                __m128i next = _mm_sha256msg1_epu32(w[group % 4], w[(group + 1) % 4]);
                // Shifting the joined pair by one word picks W[t-7]: in group 5 that is W[13..16],
                // taken from W[12..15] and W[16..19].
                next = _mm_add_epi32(next, _mm_alignr_epi8(w[(group + 3) % 4], w[(group + 2) % 4], 4));
                words = _mm_sha256msg2_epu32(next, w[(group + 3) % 4]);
            }
            __m128i message = _mm_add_epi32(
                words, _mm_load_si128(reinterpret_cast<const __m128i*>(kRound.data() + 4 * group)));
            // Each call returns the new ABEF, and the old ABEF serves as the new CDGH. The two
            // variables thus swap roles here and swap back in the second call, which takes the
            // upper two message words moved down by 0x0E.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }

    // Undoes the regrouping, so that h leaves in the order a to h that Digest and the portable
    // code use.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[0]), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[4]), hgfe);
}

// SSSE3 and SSE4.1 are checked too because the compression is compiled for them as well. Their
// bits are taken from c before the second query overwrites it; a query level the processor lacks
// counts as no support.
bool ProcessorHasShaInstructions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
    const bool ssse3 = (c & bit_SSSE3) != 0, sse41 = (c & bit_SSE4_1) != 0;
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
    return ssse3 && sse41 && (b & bit_SHA) != 0;
}
#endif

bool Available(Sha256Engine engine) {
    switch (engine) {
    case Sha256Engine::Portable:
        return true;
    case Sha256Engine::ShaInstructions: {
#if defined(ALT_SHA256_X86)
        // The static keeps the first answer, so the processor is queried once.
        static const bool present = ProcessorHasShaInstructions();
        return present;
#else
        return false;
#endif
    }
    }
    return false;
}

CompressBlocks CompressionOf(Sha256Engine engine) {
#if defined(ALT_SHA256_X86)
    // An engine that is not available falls through to the portable code, so the pointer returned
    // can always be called.
    if (engine == Sha256Engine::ShaInstructions && Available(engine)) return CompressShaInstructions;
#else
    (void)engine;
#endif
    return CompressPortable;
}

std::string Digest(std::span<const uint8_t> bytes, CompressBlocks compress) {
    State h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::size_t whole = bytes.size() / 64;
    if (whole > 0) compress(h, bytes.data(), whole);
    // The tail, the 0x80 mark and the length in bits fill one or two last blocks.
    std::array<uint8_t, 128> tail{};
    const std::size_t rest = bytes.size() - whole * 64;
    for (std::size_t i = 0; i < rest; ++i)
        tail[i] = bytes[whole * 64 + i];
    tail[rest] = 0x80;
    // The mark and the 8 length bytes need 9 bytes: a rest of 55 just fills one block, a rest of
    // 56 needs a second.
    const std::size_t tailLength = rest < 56 ? 64 : 128;
    const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
    // The length is stored big-endian: for 3 input bytes, tail[63] is 24 and the seven bytes
    // before it are 0.
    for (int i = 0; i < 8; ++i)
        tail[tailLength - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
    compress(h, tail.data(), tailLength / 64);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    // Eight digits per word, highest first, keep leading zeros, so the result is 64 characters
    // long for any input.
    for (uint32_t word : h)
        for (int shift = 28; shift >= 0; shift -= 4)
            out += kHex[(word >> shift) & 0xF];
    return out;
}

} // namespace

bool Sha256EngineAvailable(Sha256Engine engine) {
    return Available(engine);
}

Sha256Engine ChosenSha256Engine() {
    return Available(Sha256Engine::ShaInstructions) ? Sha256Engine::ShaInstructions : Sha256Engine::Portable;
}

std::string Sha256Hex(std::span<const uint8_t> bytes, Sha256Engine engine) {
    return Digest(bytes, CompressionOf(engine));
}

std::string Sha256Hex(std::span<const uint8_t> bytes) {
    // Chosen on the first call and kept for the later ones.
    static const CompressBlocks chosen = CompressionOf(ChosenSha256Engine());
    return Digest(bytes, chosen);
}

} // namespace alt
