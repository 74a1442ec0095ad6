// Global enumerations that belong to no one subsystem. Only FileType is passed around (and
// ignored by the resource loader); the others are kept for the data and names that use them.
#pragma once

#include "engine/core/enum_names.h"

namespace game {

ENGINE_ENUM(FileType, none, sos, wav, prefab, png, mat, json, mp3, jpg, txt, psd)
ENGINE_ENUM(DamageType, None, NormalShot, HeartShot, HeadShot, GreatShot, Size)
ENGINE_ENUM(InGameFlowState, Initilaize, Start, Wait, Network_Wait, Network_TurnStart, Network_TurnTimeOut,
            FlyBullet, ReachedBullet, End, Network_End, Size)
ENGINE_ENUM(MapType, OutDoorStadiumMap, IndoorStadiumMap, FunkyNightMap, ForestMap, DesertMap, Size)
ENGINE_ENUM(BuyType, Ticket, Dia, Size)
ENGINE_ENUM(GoodsRetentionType, Get, Used)
ENGINE_ENUM(HelpItemType, DiableWind, Zoom, Size)

}  // namespace game
