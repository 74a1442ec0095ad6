/*
 * Converts a player's profile to and from the bytes of a saved game. FromProfile serializes it to
 * text stored as UTF-16LE and ToProfile undoes both steps, while FromSerializedBytes takes
 * serialized bytes without that text layer. Both readers go through Rebuild, which turns the
 * deserializer's exceptions into failed results.
 */
#include "services/cloud_save_content.h"

#include "foundation/profile/serializer.h"
#include "foundation/profile/user_info.h"
#include "platform/crypto/utf16.h"

namespace game {

using Decoded = platform::Result<std::unique_ptr<UserInfo>>;

platform::Bytes CloudSaveContent::FromProfile(const UserInfo& profile) {
    // Each Base64 character takes two bytes: "A" becomes 41 00 in hex.
    return platform::Utf8ToUtf16Le(Serializer::ObjectToStringSerialize(profile));
}

namespace {

template <class Read>
Decoded Rebuild(Read read) {
    try {
        std::unique_ptr<UserInfo> profile = read();
        // A null profile becomes a failure, so a successful result holds a profile.
        if (!profile) return Decoded::Failure("the saved game holds no profile");
        return Decoded::Success(std::move(profile));
    } catch (const SerializerError& e) {
        return Decoded::Failure(e.what());
    } catch (const std::exception& e) {
        return Decoded::Failure(std::string("the saved game's profile does not read: ") + e.what());
    }
}

}  // namespace

Decoded CloudSaveContent::ToProfile(std::span<const std::uint8_t> content) {
    if (content.empty()) return Decoded::Failure("the saved game is empty");
    // Base64 is ASCII: any other code unit turns into bytes the strict decoder refuses.
    const std::string text = platform::Utf16LeToUtf8(content);
    return Rebuild([&text] { return Serializer::Deserialize<UserInfo>(text); });
}

Decoded CloudSaveContent::FromSerializedBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return Decoded::Failure("the saved game is empty");
    return Rebuild([bytes] { return Serializer::Deserialize<UserInfo>(bytes); });
}

}  // namespace game
