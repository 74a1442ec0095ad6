// The kinds of versus message, written by member name in each message's "header".
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"

namespace game {

ENGINE_ENUM(PacketHeader, StartPacket, SendPlayerInfo, LoadingComplete, StartGame, BossHit, PlayerHit, PlayerScore,
            EndGame, EmoticonChat)

constexpr std::string_view EnumTypeName(PacketHeader) { return "PacketHeader"; }

}  // namespace game
