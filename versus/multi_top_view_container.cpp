/*
 * Runs the versus match's rows, clock and boss HP, and decides when the match ends. Init seats the
 * players in rows_, keyed by player id; score and HP changes go to the row widget first and are
 * then copied to playerList by Mirror, so the two agree. Init leaves the clock stopped, and it
 * counts down only after StartTimmer. An end goes out through the hub when time runs out, the boss
 * falls or the local player dies, and through the listener given to Init when every row is dead.
 */
#include "versus/multi_top_view_container.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "battle/in_game_controller.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/util/debug.h"
#include "versus/multi_ai_manager.h"
#include "versus/network_manager.h"

namespace game {

namespace {

// Pads to two digits without cutting longer values: 7 gives "07", 123 gives "123".
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

bool AiSeated() { return MultiAIManager::Instance()->isMultiAIStart; }

}  // namespace

// Both parts round down: 75.9 gives "01:15", 59.9 gives "59" and 0.4 gives "00".
std::string MultiTopViewContainer::ClockText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return minutes <= 0 ? TwoDigits(rest) : TwoDigits(minutes) + ":" + TwoDigits(rest);
}

void MultiTopViewContainer::Init(EndListener callback) {
    eventListenerFunction = std::move(callback);
    // Init can run again for another match. The old widgets and both maps must go first, or AddRow
    // would find the ids taken and refuse them.
    for (auto& [id, row] : rows_)
        if (row) engine::Destroy(&row->gameObject());
    rows_.clear();
    playerList.clear();
    ResetTimmer();
    NetworkManager* network = NetworkManager::Instance();
    AddRow(network->playerID, true, 0, network->playerImage.get(), Common::mainUserInfo);
    for (int k = 0; k < 3; ++k) {
        const std::string& id = network->rivalPlayerID[k];
        // A rival gets a row only with saved user info and a participant id. Seat 0 is the local
        // player's, so rival slot k becomes seat k + 1.
        if (!Common::isSaveMultiRivalUserInfo[k] || network->rivalPlayerProvidedID[k].empty()) continue;
        if (id == "Dummy0" || id == "Dummy1" || id == "Dummy2") continue;
        AddRow(id, false, k + 1, network->rivalPlayerImage[k].get(), Common::rivalUserInfo[k]);
    }
    currentBossHP = static_cast<float>(GameDataBase::GetInstance().multiBossHP);
    if (grid) grid->Reposition();
}

void MultiTopViewContainer::AddRow(const std::string& id, bool isMainPlayer, int seat, engine::Texture2D* image,
                                   std::shared_ptr<UserInfo> userinfo) {
    if (rows_.count(id)) {
        Debug::LogError("Versus row \"" + id + "\" is seated twice; the second seat has no row");
        return;
    }
    const auto* rowTemplate = Common::ResourceLoad<engine::GameObject>(kRowTemplate);
    // Without a template or grid the player has no row, and later updates under that id are
    // ignored because Row returns null.
    if (!rowTemplate || !grid) return;
    engine::GameObject* object = engine::Instantiate(rowTemplate, &grid->transform());
    object->transform().SetLocalPosition(engine::Vector3::zero());
    object->transform().SetLocalScale(engine::Vector3::one());
    object->SetName(std::to_string(seat));
    MultiPlayerItemContainer* row = object->GetComponent<MultiPlayerItemContainer>();
    if (!row) return;
    row->SetPlayer(isMainPlayer, seat, id, image, std::move(userinfo));
    // Mirror finds the row through rows_ and reads its values, so SetPlayer and this entry must
    // both come before it.
    rows_[id] = row;
    Mirror(id);
}

MultiPlayerItemContainer* MultiTopViewContainer::Row(const std::string& id) const {
    auto found = rows_.find(id);
    return found == rows_.end() ? nullptr : found->second.get();
}

std::vector<MultiPlayerItemContainer*> MultiTopViewContainer::Rows() const {
    std::vector<MultiPlayerItemContainer*> rows;
    for (const auto& [id, row] : rows_)
        if (row) rows.push_back(row.get());
    return rows;
}

// Must follow each change to a row, or playerList keeps the old values. An id without a row adds
// no entry.
void MultiTopViewContainer::Mirror(const std::string& id) {
    if (const MultiPlayerItemContainer* row = Row(id)) playerList[id] = PlayerRow{row->score, row->rank, row->currentHP};
}

// Unlike ClockText this shows the minutes even when they are zero: 90 seconds give "01:30" and 45
// give "00:45". White undoes the red of the last seconds.
void MultiTopViewContainer::ResetTimmer() {
    const int seconds = GameDataBase::GetInstance().multiBossClearTime;
    isStartTimmer = false;
    currentTime = static_cast<float>(seconds);
    if (timmerLabel) {
        timmerLabel->SetText(TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60));
        timmerLabel->SetColor(engine::Color::white());
    }
}

void MultiTopViewContainer::ShowClock() {
    if (!timmerLabel) return;
    timmerLabel->SetText(ClockText(currentTime));
    // From here the label stays red until ResetTimmer, even while the clock is paused.
    if (currentTime < 20) timmerLabel->SetColor(engine::Color(1, 0, 0, 1));
}

void MultiTopViewContainer::FixedUpdate() {
    if (!isStartTimmer) return;
    // Clamping at 0 keeps negative times off the label and makes the end test below exact.
    currentTime = std::max(0.0f, currentTime - engine::Time::deltaTime());
    ShowClock();
    if (currentTime > 0) return;
    InGameController* hub = Common::InGameController();
    // SendPacket drops messages against the AI, so that match is ended directly, with both end
    // flags set before EndMulti runs. With real rivals the result is sent instead. Either way it
    // is a win only if the boss's last known HP is 0 or less.
    if (AiSeated()) {
        NetworkManager::Instance()->isPlayerEndGame[0] = true;
        NetworkManager::Instance()->isPlayerEndGame[1] = true;
        if (hub) hub->EndMulti(currentBossHP <= 0, false);
    } else if (hub) {
        hub->SendEndGame(currentBossHP <= 0);
    }
    // Stops the next FixedUpdate from ending the match a second time.
    isStartTimmer = false;
}

void MultiTopViewContainer::UpdatePlayerScorePlus(const std::string& id, int score) {
    MultiPlayerItemContainer* row = Row(id);
    if (!row) return;
    row->UpdateScorePlus(score);
    // Sorting also mirrors the rows, so the score updates need no Mirror call of their own.
    PlayerListSort();
}

void MultiTopViewContainer::UpdatePlayerScore(const std::string& id, int score) {
    MultiPlayerItemContainer* row = Row(id);
    if (!row) return;
    row->UpdateScore(score);
    PlayerListSort();
}

void MultiTopViewContainer::UpdatePlayerHP(const std::string& id, int damege, int hp) {
    MultiPlayerItemContainer* row = Row(id);
    if (!row) return;
    // True only for the change that reaches 0, so hits on a row that is already dead do not send
    // the end again. Mirror runs before the end checks, so code they call reads the new HP.
    const bool diedNow = row->UpdataHP(damege, hp);
    Mirror(id);
    // Only the local player's own row ends the local seat; a rival's row ends the rival's.
    if (diedNow && row->isMainPlayer && !AiSeated())
        if (InGameController* hub = Common::InGameController()) hub->SendEndGame(false);
    EndIfEveryRowIsDead();
}

void MultiTopViewContainer::UpdateDisconnectedPlayerHP(const std::string& id) {
    MultiPlayerItemContainer* row = Row(id);
    if (!row) return;
    // Damage equal to the remaining HP brings the row to exactly 0: 30 HP takes 30. On a dead row
    // this is 0 and 0, which leaves it at 0.
    row->UpdataHP(row->currentHP, row->currentHP);
    Mirror(id);
    EndIfEveryRowIsDead();
}

void MultiTopViewContainer::EndIfEveryRowIsDead() {
    const std::vector<MultiPlayerItemContainer*> rows = Rows();
    // all_of is true for an empty range, so without the empty test a view with no rows would end
    // the match.
    if (rows.empty() || !std::all_of(rows.begin(), rows.end(), [](auto* row) { return row->IsDead(); })) return;
    isStartTimmer = false;
    if (eventListenerFunction) eventListenerFunction(false, false);
}

void MultiTopViewContainer::UpdateBossHP(int hp) {
    // Stored before the hub test because the clock's end reads it to tell a win from a loss.
    currentBossHP = static_cast<float>(hp);
    InGameController* hub = Common::InGameController();
    if (!hub) return;
    hub->UpdateBossHP(static_cast<int>(currentBossHP), GameDataBase::GetInstance().multiBossHP);
    if (currentBossHP <= 0 && !AiSeated()) hub->SendEndGame(true);
}

void MultiTopViewContainer::OnClickDebugButton(engine::GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    int number = 0;
    // Reads leading digits, so "2x" counts as 2; a name that starts with no number, or one too
    // large for an int, does nothing.
    if (std::from_chars(name.data(), name.data() + name.size(), number).ec != std::errc()) return;
    UpdatePlayerScorePlus("Dummy" + std::to_string(number), 10);
}

void MultiTopViewContainer::PlayerListSort() {
    const std::vector<MultiPlayerItemContainer*> rows = Rows();
    for (MultiPlayerItemContainer* row : rows) {
        // The rank is the number of rows with a strictly higher score, starting at 0: scores 500,
        // 300, 300, 100 get ranks 0, 1, 1, 3.
        row->rank = static_cast<int>(std::count_if(rows.begin(), rows.end(), [row](const MultiPlayerItemContainer* other) {
            return other->playerID != row->playerID && other->score > row->score;
        }));
        row->gameObject().SetName(std::to_string(row->rank));
    }
    // One score change can shift the ranks of other rows, so all of them are mirrored.
    for (const auto& [id, row] : rows_) Mirror(id);
    if (grid) grid->Reposition();
}

}  // namespace game
