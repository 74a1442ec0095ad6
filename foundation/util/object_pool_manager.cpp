/*
 * Supplies the data-folder half of ResourceLoad: a file is read whole, decrypted if its folder
 * calls for it, and its main asset is extracted. The assets stay owned here, and callers receive
 * plain pointers that hold until Release.
 */
#include "foundation/util/object_pool_manager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/startup/common.h"
#include "foundation/util/asset_bundle.h"
#include "foundation/util/built_in_secrets.h"
#include "foundation/util/debug.h"
#include "foundation/util/resource_path.h"

namespace game {

// Does nothing once the cipher exists, so it may be called before every encrypted load. Release
// leaves the cipher in place.
void ObjectPoolManager::InitializeCryptoProvider() {
    if (!cryptoProvider) cryptoProvider = std::make_unique<DesCipher>(built_in_secrets::kResourceFileKey);
}

engine::Object* ObjectPoolManager::LoadFromDataFolder(const std::string& filePath) {
    const std::string fullPath = ResourcePath::PatchFileFullPathFromDisk() + "/" + filePath;
    std::optional<platform::Bytes> bytes;
    // The path decides, not the content. Both branches leave `bytes` empty when the file cannot be
    // opened, which the check below reports.
    if (Common::IsEncryptDir(fullPath)) {
        InitializeCryptoProvider();
        bytes = DecryptFile(fullPath, *cryptoProvider);
    } else if (std::ifstream in(fullPath, std::ios::binary); in) {
        bytes = platform::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    if (!bytes) {
        Debug::LogError("Load fail assetbundle-file. : " + filePath);
        return nullptr;
    }
    std::unique_ptr<engine::TextAsset> asset = AssetBundle::LoadMainAsset(*bytes);
    if (!asset) {
        Debug::LogError("Not found resource. : " + filePath);
        return nullptr;
    }
    downloadedAssets_.push_back(std::move(asset));
    return downloadedAssets_.back().get();
}

// The pool is emptied first, so that it holds no entry for an asset already freed.
void ObjectPoolManager::Release() {
    resourcePoolDatabase.clear();
    downloadedAssets_.clear();
}

}  // namespace game
