// Resource folder names under the game's resources.
#pragma once

#include <string>
#include <string_view>

namespace game::ResourcePath {

// These names carry no slash at either end, because ObjectPoolManager::GetResource puts one
// between folder and file name: BulletPath with "a" loads "Prefabs/Bullet/a". The pool is searched
// by file name alone, so the folder counts only when the lookup finds nothing suitable.
inline constexpr std::string_view GameDataPath = "Data";
inline constexpr std::string_view BulletPath = "Prefabs/Bullet";
inline constexpr std::string_view RiflePath = "Prefabs/Rifle";
inline constexpr std::string_view ScopePath = "Prefabs/Scope";
inline constexpr std::string_view ArmPath = "Prefabs/Arm";
inline constexpr std::string_view BulletHolePath = "Prefabs/BulletHole";
inline constexpr std::string_view EffectPrefabsPath = "Prefabs/Effect";
inline constexpr std::string_view UIPrefabsPath = "Prefabs/UI";
inline constexpr std::string_view TargetPrefabsPath = "Prefabs/TargetObjects";
inline constexpr std::string_view StageLevelDataPath = "Prefabs/StageLevelData";
inline constexpr std::string_view StageBackgroundPath = "Graphics/MapLobbyBackground";
inline constexpr std::string_view TexturePath = "Graphics/Texture";
// A different folder from TargetPrefabsPath, which is "Prefabs/TargetObjects".
inline constexpr std::string_view TargetPrefab = "Prefabs/Target";
inline constexpr std::string_view BannerImagePath = "Graphics/Banner";
inline constexpr std::string_view ObjectPrefabsPath = "Prefabs/Objects";
// Separate from both EffectPrefabsPath and UIPrefabsPath; it is neither a subfolder of the one nor
// of the other.
inline constexpr std::string_view EffectUIPrefabsPath = "Prefabs/EffectUI";
inline constexpr std::string_view UnitPrefabsPath = "Prefabs/Units";
inline constexpr std::string_view MaterialPath = "Graphics/Materials";
inline constexpr std::string_view ArmorFBXPath = "Prefabs/FBX/Armor";
// The folder is "Prefabs/Weapon", without the "User" of the constant, so a search for the
// constant's name will not find it. RiflePath is a folder beside it, not within it.
inline constexpr std::string_view UserWeaponPath = "Prefabs/Weapon";
inline constexpr std::string_view zombiePath = "Prefabs/Zombie";
inline constexpr std::string_view scoreNumberPath = "Prefabs/Score";
inline constexpr std::string_view BGMDataPath = "Sound/BGM";
inline constexpr std::string_view SFXDataPath = "Sound/SFX";

// The application's own resources folder (the first resource root).
std::string ApplicationDataFolder();
// The persistent data folder, where downloaded resources live.
std::string PatchFileFullPathFromDisk();
// The application's resources folder followed by "/../Attachments/android/".
std::string PatchAttachmentsFullPath();

}  // namespace game::ResourcePath
