// General helpers: number format, files in the data folder, JSON tests, colours, texts, easing
// curves, walks over child objects, animation waits, and the resource-file cipher.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animation.h"
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/io/resources.h"
#include "foundation/util/des_cipher.h"
#include "platform/result.h"

namespace game {

class VxUtil {
public:
    static constexpr size_t kCopyChunkBytes = 2000;
    // The multiplier of idToSuid: nine digits, odd and not a multiple of 5, so distinct ids below
    // 10^9 get distinct display ids.
    static constexpr long long kSuidMultiplier = 387420489;

    // "#,##0": thousands separated by commas, the sign kept.
    static std::string FormatComma(long long number);
    static engine::Color ColorPercentFromBinary(float r, float g, float b, float a);

    // Files by a name inside the data folder (a rooted name must lie inside it too, so a name
    // from outside cannot reach other files). Writing creates the folders and replaces a file;
    // failures throw std::runtime_error, a name outside the folder std::invalid_argument.
    static std::string pathForDocumentsFile(std::string_view filename);
    static void WriteFile(std::span<const std::uint8_t> inData, std::string_view filename);
    static void WriteFile(std::string_view inStr, std::string_view filename);  // UTF-8 and a line break
    // Nothing when the file does not exist.
    static std::optional<platform::Bytes> ReadFile(std::string_view filename);
    static std::optional<std::string> ReadTextFile(std::string_view filename);
    static void CopyStream(std::istream& input, std::ostream& output);

    static bool JsonDataContainsKey(const nlohmann::json& data, std::string_view key);
    static std::string checkJsonString(const nlohmann::json& jsData, std::string_view key, std::string_view defaultValue);

    static std::string Base64Encode(std::string_view plainText);
    // Throws std::invalid_argument for text that is not strict Base64.
    static std::string Base64Decode(std::string_view base64EncodedData);
    static std::string Md5Sum(std::string_view strToEncrypt);
    // The upper-case digest of this device's id.
    static std::string GetAdMobTestDeviceID();
    static std::string EscapeURL(std::string_view url);
    // Neither exists off the phone: both give their neutral 0.
    static int GetSDKLevel() { return 0; }
    static int GetKeyboardSize() { return 0; }
    static bool CheckAlphabetNumber(std::string_view letter);
    // Counts characters (code points), not bytes.
    static std::string SplitString(std::string_view targetString, int splitSeek, bool isAddDot);
    // False when the message holds a listed word as a whole word, ignoring ASCII letter case.
    static bool CheckChatMsg(std::string_view msg, const std::vector<std::string>& stringList);
    static bool RecursiveStringCheck(std::string_view sourceString, std::string_view patternString, bool isFrontBlankChar);
    static std::string idToSuid(long long id);

    static float GetEaseOutBounce(float start, float end, float value);
    static float GetEaseInOutQuint(float start, float end, float value);
    static float GetEaseOutCirc(float start, float end, float value);
    static float GetEaseOutCubic(float start, float end, float value);

    // Descendants depth first, each child's own descendants before the child; every descendant
    // when the name is empty.
    static void GetAllChilds(std::vector<engine::Transform*>& findChilds, engine::Transform& transformForSearch,
                             std::string_view findObjectName);
    // The same walk; a descendant is listed once per component of type T it carries.
    template <class T>
    static void GetAllChilds(std::vector<engine::Transform*>& findChilds, engine::Transform& transformForSearch) {
        for (engine::Transform* child : transformForSearch.children()) {
            GetAllChilds<T>(findChilds, *child);
            for (size_t i = 0; i < child->gameObject().template GetComponents<T>().size(); ++i) findChilds.push_back(child);
        }
    }
    // The first descendant, each child before its descendants, whose name contains the text.
    static engine::Transform* GetChildFromName(engine::Transform& transformForSearch, std::string_view findObjectName);
    static void GetAllChildsChangeLayerAllChild(engine::GameObject& targetObject, std::string_view layerName);
    static void ChangeLayerAllChild(int layerIndex, engine::GameObject& targetObject);

    // The object's own alpha, scale, rotation, colour and position tweens, restarted forwards
    // (or, reversed, backwards from their end).
    static void ResetTweener(engine::GameObject* tweenerObject);
    static void ResetReverseTweener(engine::GameObject* tweenerObject);
    // Enables every anchor of the object and its descendants, inactive ones too, so they place
    // their widgets again.
    static void ResetUiAnchors(engine::GameObject* obj);

    // Ends on the first frame on which the animation is not playing or loops.
    static engine::Co WaitForAnimation(engine::Ptr<engine::Animation> animation);
    static engine::Co AutoPlayAtEndAnimation(engine::Ptr<engine::GameObject> aniModelObject, std::string preAniName,
                                             std::string postAniName);

    // Throws std::logic_error when the condition is false.
    static void Assert(bool condition);
    // The distance between the points (startX, startY) and (endX, endY).
    static float DistancePlanePoint(float startX, float startY, float endX, float endY);
    // Replaces the last colour tag before the placeholder "{poz}" by `colorString` when the
    // values differ and the text after the placeholder closes the colour with "[-]".
    static std::string ChangeColor(std::string_view targetString, int poz, float orgValue, float diffValue,
                                   std::string_view colorString);

    // The resource-file cipher, with a cipher object of its own.
    static inline std::unique_ptr<DesCipher> cryptoProvider;
    static void InitializeCryptoProvider();
    static std::optional<platform::Bytes> DecryptFile(const std::string& cryptoFilePath, const DesCipher& key);
    static std::optional<platform::Bytes> DecryptMemory(const engine::TextAsset& targetObject, const DesCipher& key);
    static void EncryptFile(const std::string& targetFilePath, const std::string& cryptoFilePath, const DesCipher& key);
    // Upper-case MD5 of the file's bytes; nothing when it does not exist.
    static std::optional<std::string> CrateMD5FromFile(const std::string& filePath);
    // The file's length in bytes, -1 when it does not exist.
    static long long GetFileSize(const std::string& filePath);
    // AES in CBC mode (key 32, IV 16 ASCII bytes; else std::invalid_argument), cipher text in
    // Base64. Decrypt throws std::invalid_argument for a text that does not decrypt.
    static std::string Encrypt(std::string_view prm_key, std::string_view prm_iv, std::string_view data);
    static std::string Decrypt(std::string_view prm_key, std::string_view prm_iv, std::string_view data);
};

}  // namespace game
