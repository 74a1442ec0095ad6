// The content of the cloud saved game "savedata": the Base64 text of the serialized profile as its
// UTF-16 code units, two bytes each, low byte first, with nothing else. Content read back from the
// services is outside input: it must decode to a whole profile, or it is refused with the reason.
#pragma once

#include <memory>
#include <span>

#include "platform/result.h"

namespace game {

class UserInfo;

class CloudSaveContent {
public:
    static platform::Bytes FromProfile(const UserInfo& profile);
    static platform::Result<std::unique_ptr<UserInfo>> ToProfile(std::span<const std::uint8_t> content);
    // The serialized profile's bytes themselves, without the text form.
    static platform::Result<std::unique_ptr<UserInfo>> FromSerializedBytes(std::span<const std::uint8_t> bytes);
};

}  // namespace game
