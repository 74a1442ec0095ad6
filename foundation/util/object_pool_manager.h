// Objects by file name: from the game's resources first, otherwise from a downloaded resource
// file in the data folder (plain or DES-encrypted), pooled by file name.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/io/resources.h"
#include "foundation/util/des_cipher.h"
#include "foundation/util/resource_file_cipher.h"

namespace game {

class ObjectPoolManager {
public:
    static inline std::map<std::string, engine::Ptr<engine::Object>> resourcePoolDatabase;
    static inline std::unique_ptr<DesCipher> cryptoProvider;

    // The pooled object of `fileName`, or path + "/" + fileName loaded and pooled under it.
    template <class T>
    static T* GetResource(std::string_view path, std::string_view fileName, int fileType = 0) {
        (void)fileType;
        auto pooled = resourcePoolDatabase.find(std::string(fileName));
        if (pooled != resourcePoolDatabase.end())
            if (T* object = dynamic_cast<T*>(pooled->second.get())) return object;
        T* loaded = ResourceLoad<T>(std::string(path) + "/" + std::string(fileName));
        resourcePoolDatabase[std::string(fileName)] = loaded;
        return loaded;
    }

    template <class T>
    static T* ResourceLoad(const std::string& filePath, int fileTypeforLoadEditor = 0) {
        (void)fileTypeforLoadEditor;
        if (T* builtIn = engine::Resources::Load<T>(filePath)) return builtIn;
        return dynamic_cast<T*>(LoadFromDataFolder(filePath));
    }

    // Once: the file cipher with the configured key.
    static void InitializeCryptoProvider();
    static std::optional<platform::Bytes> DecryptFile(const std::string& cryptoFilePath, const DesCipher& key) {
        return ResourceFileCipher::DecryptFile(cryptoFilePath, key);
    }
    static std::optional<platform::Bytes> DecryptMemory(const engine::TextAsset& targetObject, const DesCipher& key) {
        return ResourceFileCipher::DecryptMemory(targetObject, key);
    }
    static void EncryptFile(const std::string& targetFilePath, const std::string& cryptoFilePath, const DesCipher& key) {
        ResourceFileCipher::EncryptFile(targetFilePath, cryptoFilePath, key);
    }
    // Empties the pool and frees the assets read from downloaded files.
    static void Release();

private:
    // The main asset of the downloaded file at `filePath` (kept until Release), or null with the
    // reason in the error log.
    static engine::Object* LoadFromDataFolder(const std::string& filePath);

    static inline std::vector<std::unique_ptr<engine::Object>> downloadedAssets_;
};

}  // namespace game
