/*
 * Checks the cryptographic and text-encoding helpers against published vectors, then at the edges
 * where such code tends to break. The functions keep no state between calls, so each test stands
 * alone and passes bytes straight from one helper to its inverse. Bad data given to a decoder
 * comes back as a result that tests false and carries an error text, while a key or IV of the
 * wrong size throws. Broken Unicode is neither: it decodes to replacement characters.
 */
#include "platform/crypto/aes256_cbc.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/md5.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/utf16.h"

#include <gtest/gtest.h>

namespace {

using platform::Bytes;

// Reads two digits at a time, so "0c60" gives 0x0c, 0x60. A last odd digit is dropped, and writing
// the bound as i + 1 keeps an empty text from wrapping below zero. A pair that does not start with
// a hex digit makes stoi throw.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// RFC 6070 (the 16777216-iteration vector is left out for time).
TEST(Pbkdf2HmacSha1, MatchesRfc6070Vectors) {
    struct Case {
        std::string password, salt;
        int iterations;
        std::string expected;
    };
    // The last row gives explicit lengths because its password and salt contain a zero byte, at
    // which a plain literal would be cut off.
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        Bytes salt = BytesOf(c.salt);
        // Two hex digits make one byte, so the expected text also sets the length to derive. The
        // fourth row asks for 25 bytes, more than one 20-byte SHA-1 block, and the last for 16,
        // less than a block.
        Bytes derived = platform::Pbkdf2HmacSha1(c.password, salt, c.iterations, c.expected.size() / 2);
        EXPECT_EQ(platform::HexText(derived), c.expected) << c.password << " / " << c.iterations;
    }
}

TEST(Pbkdf2HmacSha1, ReadingTwoPartsEqualsOneLongerStream) {
    Bytes salt = FromHex("a7c1e09f3d6b8250");
    Bytes stream = platform::Pbkdf2HmacSha1("c0f81d4e9a7365b2e8d1f0c47a92b3e6", salt, 1000, 48);
    Bytes key = platform::Pbkdf2HmacSha1("c0f81d4e9a7365b2e8d1f0c47a92b3e6", salt, 1000, 32);
    ASSERT_EQ(stream.size(), 48u);
    // Asking for more output must not change the bytes before it. The 48 bytes span three SHA-1
    // blocks and the 32 end inside the second, so the cut falls in the middle of a block.
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 32), key);
}

// NIST SP 800-38A F.2.5 (CBC-AES256.Encrypt); PKCS7 adds one whole block after the four.
TEST(Aes256Cbc, MatchesNistVectorAndRoundTrips) {
    Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    Bytes expected = FromHex(
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    Bytes cipher = platform::AesEncrypt(key, iv, plain);
    // 64 bytes of plain text plus the 16-byte padding block.
    ASSERT_EQ(cipher.size(), 80u);
    // The published vector has no padding, so only the first four blocks can be compared with it.
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 64), expected);
    auto decrypted = platform::AesDecrypt(key, iv, cipher);
    ASSERT_TRUE(decrypted) << decrypted.error;
    EXPECT_EQ(*decrypted.value, plain);

    // Lengths on both sides of a block boundary. Padding adds at least one byte: 15 bytes fill one
    // block of 16, while 16 bytes need a second and give 32.
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u}) {
        Bytes text(length, 0x41);
        Bytes sealed = platform::AesEncrypt(key, iv, text);
        EXPECT_EQ(sealed.size(), (length / 16 + 1) * 16);
        EXPECT_EQ(*platform::AesDecrypt(key, iv, sealed).value, text);
    }
}

TEST(Aes256Cbc, DecryptRejectsBadLengthAndBadPadding) {
    Bytes key(32, 7), iv(16, 9);
    // 12 bytes of text, padded to a single block of 16.
    Bytes cipher = platform::AesEncrypt(key, iv, BytesOf("profile text"));

    // Lengths 0, 15 and 17. Empty input is refused as well, since even an empty text encrypts to
    // one block.
    for (Bytes bad : {Bytes{}, Bytes(cipher.begin(), cipher.end() - 1), Bytes(17, 0)}) {
        auto result = platform::AesDecrypt(key, iv, bad);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find("whole number"), std::string::npos) << result.error;
    }
    // The length is right here, so the fault can only show once the block is decrypted. Key, IV
    // and text are fixed, which makes the outcome the same on each run.
    auto wrongKey = platform::AesDecrypt(Bytes(32, 8), iv, cipher);
    ASSERT_FALSE(wrongKey) << "a wrong key should almost never give valid padding";
    EXPECT_NE(wrongKey.error.find("padding"), std::string::npos);

    // A 16-byte key would suit AES-128, but these functions take 32 bytes only. The IV must be 16
    // bytes, the block size.
    EXPECT_THROW(platform::AesEncrypt(Bytes(16, 1), iv, cipher), std::invalid_argument);
    EXPECT_THROW(platform::AesDecrypt(key, Bytes(8, 1), cipher), std::invalid_argument);
}

// RFC 1321 test suite.
TEST(Md5, MatchesRfc1321SuiteInBothCases) {
    // The last two texts cross MD5's 64-byte block. 62 characters plus the end marker and 8 length
    // bytes no longer fit in one, and 80 characters already fill more than one.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(platform::Md5Hex(text), digest);
        std::string upper = digest;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a signed char can hold.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(platform::Md5Hex(text, platform::HexCase::Upper), upper);
    }
}

// RFC 4648 section 10.
TEST(Base64, EncodesAndDecodesRfc4648Vectors) {
    // One to six bytes run through each remainder modulo 3: one byte left over gives two padding
    // characters, two give one, none gives none.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(platform::Base64Encode(std::string_view(plain)), encoded);
        auto decoded = platform::Base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.error;
        EXPECT_EQ(std::string(decoded.value->begin(), decoded.value->end()), plain);
    }
    // Each byte value once, including zero and those above 127. 256 is 85 groups of three plus one
    // byte, so the text also ends in padding.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(*platform::Base64Decode(platform::Base64Encode(all)).value, all);
}

TEST(Base64, StrictDecodingRejectsEverythingElse) {
    // On unused bits: Z is 25 and g is 32, or 011001 100000. The first eight bits are the letter f
    // and the last four are left over as 0000. With h, which is 33, they become 0001, so two texts
    // would otherwise decode to the same byte.
    const char* rejected[] = {
        "Zg",        // missing padding
        "Zg=",       // short padding
        "Zm9",       // length not a multiple of 4
        "Zm9v\n",    // line break
        "Zm9v YmFy", // space
        "Zm9vYmFy\r\n",
        "Zm-v",      // URL-safe alphabet
        "Zm_v",
        "Zg==Zg==",  // padding in the middle
        "Z===",      // three padding characters
        "====",
        "=Zm9",
        "Zh==",      // unused bits set: canonical form is Zg==
        "Zm9=",      // unused bits set: canonical form is Zm8=
        "Zm9v\x80\x80\x80\x80",
    };
    for (const char* text : rejected) {
        auto result = platform::Base64Decode(text);
        EXPECT_FALSE(result) << '"' << text << "\" was accepted";
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(Utf16, EncodesLowByteFirstAndRoundTrips) {
    EXPECT_EQ(platform::Utf8ToUtf16Le("Ab"), (Bytes{'A', 0, 'b', 0}));
    EXPECT_EQ(platform::Utf8ToUtf16Le("\xea\xb0\x80"), (Bytes{0x00, 0xAC}));  // U+AC00
    // 0x1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give the high unit 0xD83D and its
    // lower ten, 0x200, the low unit 0xDE00, each stored low byte first.
    EXPECT_EQ(platform::Utf8ToUtf16Le("\xf0\x9f\x98\x80"), (Bytes{0x3D, 0xD8, 0x00, 0xDE}));  // U+1F600 as a pair
    for (std::string text : {std::string("QUJD+/=="), std::string("h\xc3\xa9llo \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x98\x80")}) {
        Bytes units = platform::Utf8ToUtf16Le(text);
        EXPECT_EQ(platform::Utf16LeToUtf8(units), text);
    }
    // A Base64 text of n characters becomes exactly 2n bytes.
    EXPECT_EQ(platform::Utf8ToUtf16Le(std::string(1000, 'Q')).size(), 2000u);
}

TEST(Utf16, OddLastByteAndBrokenInputDecodeSafely) {
    EXPECT_EQ(platform::Utf16LeToUtf8(Bytes{'A', 0, 'B'}), "AB");  // the odd byte is a unit with high byte 0
    // The replacement character U+FFFD is EF BF BD in UTF-8 and FD FF in UTF-16. The literal is
    // split because a hex escape would otherwise take in the A as another digit.
    EXPECT_EQ(platform::Utf16LeToUtf8(Bytes{0x00, 0xD8, 'A', 0}), "\xef\xbf\xbd" "A");  // lone high surrogate
    EXPECT_EQ(platform::Utf16LeToUtf8(Bytes{0x00, 0xDC}), "\xef\xbf\xbd");              // lone low surrogate
    EXPECT_EQ(platform::Utf8ToUtf16Le("a\xff" "b"), (Bytes{'a', 0, 0xFD, 0xFF, 'b', 0}));
    // A sequence that starts well but ends early counts as one error. In the next check A0 can't
    // follow ED, so each of the three bytes is replaced on its own.
    EXPECT_EQ(platform::Utf8ToUtf16Le("\xe4\xb8"), (Bytes{0xFD, 0xFF}));          // truncated sequence
    EXPECT_EQ(platform::Utf8ToUtf16Le("\xed\xa0\x80"), (Bytes{0xFD, 0xFF, 0xFD, 0xFF, 0xFD, 0xFF}));  // an encoded surrogate, byte by byte
}

}  // namespace
