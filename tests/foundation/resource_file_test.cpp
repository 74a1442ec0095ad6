/*
 * Tests the file and text ciphers of VxUtil and the resource lookup of ObjectPoolManager, using
 * real files in a temporary folder. The fixture starts each test with a released pool and a ready
 * file cipher. Tests then lay out files with Write, where the signature put in front by Bundle is
 * what lets a loader take bytes as a plain bundle. Failures show up in two places, the returned
 * nullopt, nullptr or -1 and the errors collected by WorldTest, so several tests check both.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "foundation/util/asset_bundle.h"
#include "foundation/util/built_in_secrets.h"
#include "foundation/util/object_pool_manager.h"
#include "foundation/util/vx_util.h"
#include "tests/foundation/temporary_platform.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

platform::Bytes BytesOf(std::string_view text) {
    return platform::Bytes(text.begin(), text.end());
}

class ResourceFiles : public engine::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The pool is static, so an object cached by one test would still be found by name in the
        // next.
        ObjectPoolManager::Release();
        // The tests dereference VxUtil::cryptoProvider, so it has to exist before a test body
        // runs. The pool has a provider of its own, set up separately where it is needed.
        VxUtil::InitializeCryptoProvider();
    }
    void TearDown() override {
        ObjectPoolManager::Release();
        WorldTest::TearDown();
    }
    std::string Write(const std::string& relative, const platform::Bytes& bytes) {
        std::filesystem::path file = folder.root() / relative;
        // An ofstream does not create directories; without this, a path such as "Data/shared"
        // would fail to open and nothing would be written.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before its path is returned.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }
    platform::Bytes Bundle(std::string_view asset) {
        return BytesOf(std::string(AssetBundle::kSignature) + std::string(asset));
    }

    testing::TemporaryPlatform folder;
};

// Pasted from `openssl enc -des-cbc -K 237139404c6d3225 -iv 237139404c6d3225 -provider legacy`:
// the key text "#q9@Lm2%" as its own IV.
TEST_F(ResourceFiles, TheFileCipherIsDesCbcWithTheKeyAsIv) {
    if (built_in_secrets::kResourceFileKey != "#q9@Lm2%") GTEST_SKIP() << "this build configures its own resource key";
    // "zombie data" has 11 bytes; padding brings it to 16, two DES blocks of 8.
    const platform::Bytes known = {0x1f, 0x90, 0x86, 0xd0, 0xeb, 0x10, 0x9b, 0x7b,
                                   0xed, 0x02, 0xd7, 0xc0, 0xca, 0x30, 0x9c, 0xcd};
    EXPECT_EQ(VxUtil::cryptoProvider->Encrypt(BytesOf("zombie data")), known);
    EXPECT_EQ(VxUtil::cryptoProvider->Decrypt(known).value, BytesOf("zombie data"));
}

TEST_F(ResourceFiles, EncryptedFilesDecryptAndPlainBundlesPassUnchanged) {
    const std::string source = Write("src/level.bundle", Bundle("level text"));
    const std::string encrypted = (folder.root() / "out/level.enc").string();
    std::filesystem::create_directories(folder.root() / "out");
    VxUtil::EncryptFile(source, encrypted, *VxUtil::cryptoProvider);
    // Block padding adds 1 to 8 bytes, so equal sizes would mean the file had been copied without
    // encryption.
    EXPECT_NE(VxUtil::GetFileSize(encrypted), VxUtil::GetFileSize(source));
    EXPECT_EQ(VxUtil::DecryptFile(encrypted, *VxUtil::cryptoProvider), Bundle("level text"));
    // The same call on the unencrypted source must return its bytes untouched, signature included.
    EXPECT_EQ(VxUtil::DecryptFile(source, *VxUtil::cryptoProvider), Bundle("level text"));
    const platform::Bytes bundle = Bundle("x");
    engine::TextAsset inMemory(std::string(bundle.begin(), bundle.end()));
    EXPECT_EQ(ObjectPoolManager::DecryptMemory(inMemory, *VxUtil::cryptoProvider), Bundle("x"));
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(ResourceFiles, UnreadableFilesGiveNothingAndSayWhy) {
    const std::string tiny = Write("tiny.bin", BytesOf("abc"));
    // Ten bytes is more than one 8-byte block but not a whole number of them, so this covers a
    // different length from the three bytes above.
    const std::string notBlocks = Write("odd.bin", BytesOf("0123456789"));
    const std::string missing = (folder.root() / "missing.bin").string();
    const DesCipher& key = *VxUtil::cryptoProvider;
    EXPECT_EQ(VxUtil::DecryptFile(tiny, key), std::nullopt);
    EXPECT_EQ(VxUtil::DecryptFile(notBlocks, key), std::nullopt);
    EXPECT_EQ(VxUtil::DecryptFile(missing, key), std::nullopt);
    VxUtil::EncryptFile(missing, (folder.root() / "never.enc").string(), key);
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "never.enc"));
    // One error per failed call, in call order: the short file, the uneven file, then the missing
    // file once from DecryptFile and once from EncryptFile.
    ASSERT_EQ(errors().size(), 4u) << AllErrors();
    EXPECT_TRUE(errors()[0].starts_with("Error LoadFile] ")) << errors()[0];
    EXPECT_TRUE(errors()[1].starts_with("Error LoadFile] ")) << errors()[1];
    EXPECT_EQ(errors()[2], "Not found file." + missing + "\n");
    EXPECT_EQ(errors()[3], "Not found file." + missing + "\n");
}

TEST_F(ResourceFiles, FileDigestAndSize) {
    const std::string file = Write("d.bin", BytesOf("zombie data"));
    EXPECT_EQ(VxUtil::CrateMD5FromFile(file), "04D4B40069627AFF76977F6166222DFF");
    EXPECT_EQ(VxUtil::GetFileSize(file), 11);
    // A missing file has no digest and a size of -1, which keeps it distinct from an empty file of
    // size 0.
    EXPECT_EQ(VxUtil::CrateMD5FromFile(file + ".none"), std::nullopt);
    EXPECT_EQ(VxUtil::GetFileSize(file + ".none"), -1);
}

TEST_F(ResourceFiles, ThePoolPrefersTheGamesResourcesThenTheDataFolder) {
    WriteResource("Data/shared.json", "built in");
    // Both places now hold Data/shared with different texts, so the text returned tells which one
    // was used. Files in the data folder carry no extension.
    Write("Data/shared", Bundle("downloaded"));
    EXPECT_EQ(ObjectPoolManager::GetResource<engine::TextAsset>("Data", "shared")->text(), "built in");

    // Needed before the next line, which encrypts with the pool's own provider so that the pool
    // can decrypt the file again.
    ObjectPoolManager::InitializeCryptoProvider();
    Write("Levels/enc", ObjectPoolManager::cryptoProvider->Encrypt(Bundle("from an encrypted file")));
    Write("Prefabs/plain", Bundle("from a plain folder"));
    EXPECT_EQ(ObjectPoolManager::GetResource<engine::TextAsset>("Levels", "enc")->text(), "from an encrypted file");
    EXPECT_EQ(ObjectPoolManager::GetResource<engine::TextAsset>("Prefabs", "plain")->text(), "from a plain folder");
    // Pooled by file name.
    engine::TextAsset* first = ObjectPoolManager::GetResource<engine::TextAsset>("Levels", "enc");
    // No such file was written under "Elsewhere". The folder plays no part in the pool's key, so
    // two files with one name in different folders share an entry.
    EXPECT_EQ(ObjectPoolManager::GetResource<engine::TextAsset>("Elsewhere", "enc"), first);
    EXPECT_TRUE(errors().empty()) << AllErrors();
}

TEST_F(ResourceFiles, ThePoolReportsMissingAndForeignFiles) {
    Write("Prefabs/foreign", BytesOf("just some bytes"));
    EXPECT_EQ(ObjectPoolManager::ResourceLoad<engine::TextAsset>("Prefabs/none"), nullptr);
    EXPECT_EQ(ObjectPoolManager::ResourceLoad<engine::TextAsset>("Prefabs/foreign"), nullptr);
    // The two failures read differently: no file at all is a failed load, while a file that is
    // there but is no bundle is a resource not found.
    ASSERT_EQ(errors().size(), 2u) << AllErrors();
    EXPECT_EQ(errors()[0], "Load fail assetbundle-file. : Prefabs/none\n");
    EXPECT_EQ(errors()[1], "Not found resource. : Prefabs/foreign\n");
}

TEST_F(ResourceFiles, TheTextCipherRoundTripsAndRefusesBadKeys) {
    const std::string key(32, 'k'), iv(16, 'i');
    std::string cipher = VxUtil::Encrypt(key, iv, "좀비 text");
    EXPECT_EQ(VxUtil::Decrypt(key, iv, cipher), "좀비 text");
    EXPECT_THROW(VxUtil::Encrypt("short", iv, "x"), std::invalid_argument);
    EXPECT_THROW(VxUtil::Decrypt(key, iv, "not base64"), std::invalid_argument);
    // Twenty Base64 characters decode to 15 bytes, one short of a 16-byte block, so the cut alone
    // makes the text undecryptable.
    EXPECT_THROW(VxUtil::Decrypt(key, std::string(16, 'j'), cipher.substr(0, 20)), std::invalid_argument);
}

}  // namespace
}  // namespace game
