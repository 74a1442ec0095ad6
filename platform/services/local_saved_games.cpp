/*
 * Keeps each saved game in one file and reports the end of every open, commit and read through a
 * callback. A call is recorded, checked for sign-in and for its name, and then put to the context,
 * whose answer decides the outcome. A game has to be opened first: a successful open puts its name
 * in a set that commit and read consult, and a commit takes it out again. Refusals go through
 * Later and the rest through Ask, so the caller gets its result after the call has returned.
 */
#include "platform/services/local_saved_games.h"

#include "engine/core/log.h"
#include "platform/atomic_file.h"
#include "platform/data_folder.h"
#include "platform/log_text.h"

#include <chrono>

namespace platform {

LocalSavedGames::LocalSavedGames(ServiceContext& context, const GameServices& services)
    : context_(context), services_(services), folder_(context.StatePath("saved_games")) {}

// No path separator passes the character test, so a name cannot lead out of the folder. The dot
// names would pass it, which is why they are refused by hand.
bool LocalSavedGames::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
    // The loop variable is unsigned because std::isalnum is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '.' && c != '_' && c != '~') return false;
    return true;
}

std::filesystem::path LocalSavedGames::FileOf(const std::string& name) const { return folder_ / (name + ".bin"); }

SavedGameMetadata LocalSavedGames::MetadataOf(const std::string& name, bool isOpen) const {
    SavedGameMetadata game{name, isOpen, 0};
    std::error_code ec;
    auto written = std::filesystem::last_write_time(FileOf(name), ec);
    // A game with no file yet, such as one opened for the first time, keeps the time 0.
    if (!ec) {
        // The file clock's epoch differs between platforms, so the time is converted to the system
        // clock before its milliseconds are counted.
        auto utc = std::chrono::file_clock::to_sys(written);
        game.lastModifiedUtcMilliseconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(utc.time_since_epoch()).count();
    }
    return game;
}

SavedGameStatus LocalSavedGames::StatusOf(const ServiceAnswer& answer) {
    switch (answer.kind) {
        case AnswerKind::Success: return SavedGameStatus::Success;
        case AnswerKind::Offline: return SavedGameStatus::TimeoutError;
        // Failure, Cancel and Deferred all end up here, since saved games make no finer
        // distinction.
        default: return SavedGameStatus::InternalError;
    }
}

void LocalSavedGames::OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback onOpened) {
    context_.Record("gameServices", "OpenSavedGame", name);
    // Name and callback are captured by value, as the caller's references may be gone when the
    // queued report runs.
    auto answerNow = [this, name, onOpened](SavedGameStatus status) {
        context_.Later([onOpened, status, name] {
            if (onOpened) onOpened(status, SavedGameMetadata{name, false, 0});
        });
    };
    if (!services_.IsAuthenticated()) return answerNow(SavedGameStatus::AuthenticationError);
    if (!IsValidName(name)) return answerNow(SavedGameStatus::BadInputError);
    // One local copy has no conflicts to resolve.
    context_.Ask({ServiceDecision::SavedGameOpen, name}, [this, name, onOpened](const ServiceAnswer& answer) {
        SavedGameStatus status = StatusOf(answer);
        if (status == SavedGameStatus::Success) open_.insert(name);
        if (onOpened) onOpened(status, MetadataOf(name, status == SavedGameStatus::Success));
    });
}

void LocalSavedGames::CommitUpdate(const SavedGameMetadata& game, const Bytes& data, OpenCallback onCommitted) {
    context_.Record("gameServices", "CommitUpdate", game.name + " " + std::to_string(data.size()) + " bytes");
    const std::string name = game.name;
    auto answerNow = [this, name, onCommitted](SavedGameStatus status) {
        context_.Later([onCommitted, status, name] {
            if (onCommitted) onCommitted(status, SavedGameMetadata{name, false, 0});
        });
    };
    if (!services_.IsAuthenticated()) return answerNow(SavedGameStatus::AuthenticationError);
    // Names enter the set only after IsValidName has passed them, so this test also guards the
    // path built below. Data of exactly kMaxDataBytes is accepted.
    if (!open_.contains(name) || data.size() > kMaxDataBytes) return answerNow(SavedGameStatus::BadInputError);
    // The game is closed before the question is asked, so a second commit made while the first
    // waits gets BadInputError. A commit that fails later leaves it closed too, and the game must
    // be opened again.
    open_.erase(name);
    context_.Ask({ServiceDecision::SavedGameWrite, name}, [this, name, data, onCommitted](const ServiceAnswer& answer) {
        SavedGameStatus status = StatusOf(answer);
        if (status == SavedGameStatus::Success) {
            CreatePrivateFolders(folder_);
            Status written = WriteFileAtomically(FileOf(name), std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
            if (!written) {
                engine::Log::Error("saved games: cannot write \"" + LogText(name) + "\": " + written.error);
                status = SavedGameStatus::InternalError;
            }
        }
        // The metadata is taken after the write, so it carries the new file's time.
        if (onCommitted) onCommitted(status, MetadataOf(name, false));
    });
}

void LocalSavedGames::ReadBinaryData(const SavedGameMetadata& game, ReadCallback onRead) {
    context_.Record("gameServices", "ReadBinaryData", game.name);
    const std::string name = game.name;
    auto answerNow = [this, onRead](SavedGameStatus status) {
        context_.Later([onRead, status] {
            if (onRead) onRead(status, Bytes{});
        });
    };
    if (!services_.IsAuthenticated()) return answerNow(SavedGameStatus::AuthenticationError);
    // Reading leaves the name in the set, so the same open can serve several reads and then a
    // commit.
    if (!open_.contains(name)) return answerNow(SavedGameStatus::BadInputError);
    context_.Ask({ServiceDecision::SavedGameRead, name}, [this, name, onRead](const ServiceAnswer& answer) {
        SavedGameStatus status = StatusOf(answer);
        Bytes data;
        std::error_code ec;
        // An opened game that was never committed has no file; that counts as Success with empty
        // data.
        if (status == SavedGameStatus::Success && std::filesystem::exists(FileOf(name), ec)) {
            Result<std::string> content = ReadFileCapped(FileOf(name), kMaxDataBytes);
            if (content) {
                data.assign(content.value->begin(), content.value->end());
            } else {
                engine::Log::Error("saved games: cannot read \"" + LogText(name) + "\": " + content.error);
                status = SavedGameStatus::InternalError;
            }
        }
        if (onRead) onRead(status, data);
    });
}

}  // namespace platform
