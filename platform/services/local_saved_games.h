// Saved games kept as files in the data folder (services/saved_games/<name>.bin).
#pragma once

#include "platform/services/game_services.h"
#include "platform/services/service_context.h"

#include <set>

namespace platform {

class LocalSavedGames : public SavedGames {
public:
    LocalSavedGames(ServiceContext& context, const GameServices& services);

    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback onOpened) override;
    void CommitUpdate(const SavedGameMetadata& game, const Bytes& data, OpenCallback onCommitted) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback onRead) override;

    // 1 to 100 of A-Z a-z 0-9 - . _ ~, so a name is always one plain file name.
    static bool IsValidName(const std::string& name);

private:
    std::filesystem::path FileOf(const std::string& name) const;
    SavedGameMetadata MetadataOf(const std::string& name, bool isOpen) const;
    static SavedGameStatus StatusOf(const ServiceAnswer& answer);

    ServiceContext& context_;
    const GameServices& services_;
    std::filesystem::path folder_;
    std::set<std::string> open_;
};

}  // namespace platform
