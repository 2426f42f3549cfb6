// The digest that names a flight image, computed both ways (the portable code and the processor's SHA
// instructions) against the standard's examples and around the lengths where the padding takes a
// second block.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/sha256.h"

namespace alt {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> Repeated(char c, std::size_t count) {
    return std::vector<uint8_t>(count, static_cast<uint8_t>(c));
}

struct Vector {
    std::vector<uint8_t> message;
    const char* digest;
};

std::vector<Vector> Vectors() {
    return {
        // FIPS 180 examples: one block, an empty message, 448 and 896 bits (two blocks each) and a
        // million times 'a'.
        {Bytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {Bytes(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {Bytes("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnop"
               "qrsmnop"
               "qrstnopqrstu"),
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {Repeated('a', 1000000), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // 'a' repeated: the length mark fits behind 55 bytes, not behind 56; 64 fills a block exactly.
        {Repeated('a', 55), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {Repeated('a', 56), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {Repeated('a', 57), "f13b2d724659eb3bf47f2dd6af1accc87b81f09f59f2b75e5c0bed6589dfe8c6"},
        {Repeated('a', 63), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {Repeated('a', 64), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {Repeated('a', 65), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {Repeated('a', 119), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {Repeated('a', 120), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
        {Repeated('a', 128), "6836cf13bac400e9105071cd6af47084dfacad4e5e302c94bfed24e013afb73e"},
    };
}

TEST(Sha256, PortableCodeGivesTheStandardsDigests) {
    for (const Vector& v : Vectors())
        EXPECT_EQ(Sha256Hex(v.message, Sha256Engine::Portable), v.digest) << v.message.size() << " bytes";
}

// Runs only where the processor has the SHA extensions; elsewhere the test says it was skipped.
TEST(Sha256, ShaInstructionsGiveTheStandardsDigests) {
    if (!Sha256EngineAvailable(Sha256Engine::ShaInstructions))
        GTEST_SKIP() << "this processor has no SHA instructions";
    EXPECT_EQ(ChosenSha256Engine(), Sha256Engine::ShaInstructions);
    for (const Vector& v : Vectors()) {
        EXPECT_EQ(Sha256Hex(v.message, Sha256Engine::ShaInstructions), v.digest)
            << v.message.size() << " bytes";
        EXPECT_EQ(Sha256Hex(v.message), v.digest) << v.message.size() << " bytes";
    }
}

// Every length from 0 to 300 bytes of varied contents: both ways agree, and the chosen one with them.
TEST(Sha256, BothWaysAgreeOnEveryLengthAcrossBlockEdges) {
    std::vector<uint8_t> bytes;
    for (std::size_t length = 0; length <= 300; ++length) {
        const std::string portable = Sha256Hex(bytes, Sha256Engine::Portable);
        EXPECT_EQ(Sha256Hex(bytes), portable) << length;
        EXPECT_EQ(Sha256Hex(bytes, Sha256Engine::ShaInstructions), portable) << length;
        bytes.push_back(static_cast<uint8_t>(length * 131 + 7));
    }
}

} // namespace
} // namespace alt
