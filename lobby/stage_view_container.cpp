/*
 * Builds the chapter map as a sideways strip of pages with stage buttons and links, pages through
 * it, and opens the stage popup that leads into a battle. The map is built from the stage table
 * once and refreshed after that. Paging rests on the target of the strip's spring: the arrow
 * buttons and the drag handler turn it into a page number that decides which arrows show. Choosing
 * a stage copies its record into selectedStageData, which fills the popup and is later handed to
 * the lobby.
 */
#include "lobby/stage_view_container.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/coroutine.h"
#include "engine/io/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/spring_panel.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_center_on_child.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "foundation/data/game_data_base.h"
#include "foundation/startup/common.h"
#include "foundation/util/number_format.h"
#include "foundation/util/ui_helper.h"
#include "foundation/util/vx_util.h"
#include "lobby/battle_view_container.h"
#include "lobby/lobby_ui.h"
#include "lobby/main_lobby_controller.h"
#include "lobby/stage_point_container.h"

namespace game {

namespace {

// The picture is a texture name in the map background folder. The tint lets two chapters share one
// texture and still look different.
struct ChapterPicture {
    std::string picture;
    bool tinted = false;
};

// The first stage of a chapter names its picture by its battle scene.
ChapterPicture PictureOf(const std::string& mapSceneName) {
    // LastCity and LastCity_Night both show the Bridge picture, the first plain and the second
    // tinted.
    if (mapSceneName == "Bridge") return {"Bridge", true};
    if (mapSceneName == "LastCity") return {"Bridge", false};
    if (mapSceneName == "LastCity_Night") return {"Bridge", true};
    if (mapSceneName == "Highway") return {"Highway", true};
    if (mapSceneName == "WarningCity" || mapSceneName == "WarningCity_Big") return {"Highway", false};
    if (mapSceneName == "WarningCity_Night") return {"Highway", true};
    // Any other scene name is used as the picture name itself, so a new scene needs a texture of
    // that name or a case above.
    return {mapSceneName, false};
}

// Stage scores and rewards: "#,#", so 0 shows nothing.
std::string ScoreText(int number) { return NumberFormat::Format(number, "#,#"); }

// Common::mainUserInfo must be set before the map is built, refreshed or asked for a stage.
const UserInfo& Profile() { return *Common::mainUserInfo; }

int StageCount() { return static_cast<int>(GameDataBase::GetInstance().stageDatase.size()); }

// An index outside the medal list, such as a stage not yet played, reads as MedalType::Size, the
// mark for no medal.
MedalType MedalOf(int stageIndex) {
    const std::vector<MedalType>& medals = Profile().currentMedalTypes;
    return stageIndex >= 0 && stageIndex < static_cast<int>(medals.size()) ? medals[stageIndex] : MedalType::Size;
}

// A path without a label is skipped, so a prefab lacking one still gets its other texts.
void SetText(engine::GameObject& root, std::string_view path, const std::string& text) {
    if (engine::UILabel* label = ChildLabel(root, path)) label->SetText(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building and refreshing

void StageViewContainer::ResetViewContainer() {
    if (!isInitContainer) BuildMap();
    else RefreshMap();
}

// Walks the stage table once, opening a new page whenever the chapter changes and placing that
// chapter's buttons on it. Rows of one chapter must therefore follow each other in the table, or
// the chapter would get a second page.
void StageViewContainer::BuildMap() {
    if (!scrollView) return;
    scrollViewCenterIndex = 0;
    const GameDataBase& data = GameDataBase::GetInstance();
    const int currentStage = Profile().currentStageIndex;
    int slots = 0;
    // The list is sized by the highest index, not by the row count, because buttons are stored at
    // their stage index. Indices 0, 1 and 3 give four slots, with slot 2 left null.
    for (const auto& [key, row] : data.stageDatase) slots = std::max(slots, row.index + 1);
    stagePoints.assign(slots, nullptr);

    auto* backgroundTemplate = Common::ResourceLoad<engine::GameObject>(kBackgroundTemplate);
    auto* pointTemplate = Common::ResourceLoad<engine::GameObject>(kStagePointTemplate);
    engine::GameObject* chapter = nullptr;
    for (const auto& [key, row] : data.stageDatase) {
        const std::string group = std::to_string(row.stageGroup);
        // The page's object name doubles as the record of the chapter being filled.
        if (!chapter || chapter->name() != group) {
            if (!backgroundTemplate) return;
            chapter = engine::Instantiate(backgroundTemplate, &scrollView->transform());
            chapter->SetName(group);
            // The page is not in the list yet, so the list's size is its own position: the first
            // lies at 0, the third at two page widths.
            chapter->transform().SetLocalPosition({kPageWidth * static_cast<float>(backgrounds.size()), 0, 0});
            chapter->transform().SetLocalScale(engine::Vector3::one());
            const ChapterPicture picture = PictureOf(row.mapSceneName);
            if (auto* texture = chapter->GetComponent<engine::UITexture>()) {
                texture->SetMainTexture(
                    engine::Resources::Load<engine::Texture2D>("Graphics/MapLobbyBackground/" + picture.picture));
                if (picture.tinted) texture->SetColor(VxUtil::ColorPercentFromBinary(186, 192, 255, 255));
            }
            SetText(*chapter, "TopBG/TitleBG/Label", "CHAPTER " + std::to_string(row.stageGroup + 1));
            backgrounds.push_back(chapter);
        }
        if (!pointTemplate) return;
        engine::GameObject* point = engine::Instantiate(pointTemplate, &chapter->transform());
        // OnSelectedStage reads the stage key back from this name, so it has to stay the plain
        // index.
        point->SetName(std::to_string(row.index));
        point->transform().SetLocalPosition({row.stagePointPoz_X, row.stagePointPoz_Y, 0});
        point->transform().SetLocalScale(engine::Vector3::one() * row.stagePointScale);
        if (auto* button = point->GetComponent<engine::UIButton>())
            UIHelper::SetClickEventDelegate(&gameObject(), *button, "OnSelectedStage", engine::Value(point), 0);
        auto* stagePoint = point->GetComponent<StagePointContainer>();
        if (!stagePoint) continue;
        // Stages past the current one are locked: at current stage 4, stage 4 can be clicked and
        // stage 5 cannot.
        stagePoint->SetStagePoint(row, currentStage < row.index);
        stagePoints[row.index] = stagePoint;
    }
    // Set only after every row has been placed; from here on ResetViewContainer refreshes instead
    // of building.
    isInitContainer = true;
    MakeLinks();

    const int centre = OpeningPage();
    scrollViewCenterIndex = centre;
    // The strip is reset first, so that the drag amount below is applied from a known position.
    scrollView->ResetPosition();
    // A single chapter has nowhere to page to: it stays at the strip's start.
    const int pages = static_cast<int>(backgrounds.size());
    // The amount runs from 0 at the first page to 1 at the last: with three pages, page 1 opens at
    // 1 / 2 = 0.5.
    scrollView->SetDragAmount(pages > 1 ? static_cast<float>(centre) / static_cast<float>(pages - 1) : 0.0f, 0);
    // Paging moves the spring's target, so it starts from the page shown.
    if (auto* spring = scrollView->GetComponent<engine::SpringPanel>()) {
        spring->target = scrollView->transform().localPosition();
        spring->SetEnabled(false);
    }
    // At the first chapter there is nothing to go back to, at the last nothing to go on to; a lone
    // chapter loses both arrows.
    if (centre < 1) SetShown(PageArrow(false), false);
    if (centre >= data.GetMaxStageGroupIndex()) SetShown(PageArrow(true), false);
}

// Joins each stage to the next with a line and an arrow, coloured by whether the stage it leaves
// is cleared. It reads the buttons' positions and parents, so they must be placed before it runs.
void StageViewContainer::MakeLinks() {
    auto* lineTemplate = Common::ResourceLoad<engine::GameObject>(kLineTemplate);
    auto* arrowTemplate = Common::ResourceLoad<engine::GameObject>(kArrowTemplate);
    if (!lineTemplate || !arrowTemplate) return;
    const int currentStage = Profile().currentStageIndex;
    // Written as i + 1 so that an empty list ends the loop at once; size() - 1 would wrap around
    // to a huge unsigned number.
    for (size_t i = 0; i + 1 < stagePoints.size(); ++i) {
        StagePointContainer* from = stagePoints[i].get();
        StagePointContainer* to = stagePoints[i + 1].get();
        // Gaps in the indices get no link, nor does the step from one chapter's last stage to the
        // next chapter's first, which lies on another page.
        if (!from || !to || from->stageData.stageGroup != to->stageData.stageGroup) continue;
        const engine::Vector3 p = from->transform().localPosition();
        const engine::Vector3 q = to->transform().localPosition();
        // The line starts at p and is 20 units long before scaling; turned towards q.
        const float degrees = std::atan2(q.y - p.y, q.x - p.x) * 57.29578f;
        const engine::Quaternion turn = engine::Quaternion::Euler(0, 0, degrees);
        engine::Transform* chapter = from->transform().parent();

        engine::GameObject* line = engine::Instantiate(lineTemplate, chapter);
        line->transform().SetLocalPosition(p);
        line->transform().SetLocalRotation(turn);
        // From (0, 0) to (60, 80) the distance is 100, so the 20-unit line is stretched 5 times
        // and turned by about 53 degrees; the arrow sits at (30, 40).
        line->transform().SetLocalScale({engine::Vector3::Distance(p, q) / 20.0f, 0.5f, 1});

        engine::GameObject* arrow = engine::Instantiate(arrowTemplate, chapter);
        arrow->transform().SetLocalPosition({(p.x + q.x) / 2, (p.y + q.y) / 2, 0});
        arrow->transform().SetLocalRotation(turn);

        const bool cleared = static_cast<int>(i) < currentStage;
        SetShown(Child(*line, "Clear"), cleared);
        SetShown(Child(*line, "Stage"), !cleared);
        engine::Color arrowColor = LobbyStyle::Hex(0xff9a00c8);
        // The style colour is partly transparent, so its alpha is raised to full for the arrow.
        arrowColor.a = 1;
        // An open link's arrow takes the colour of the line's own Stage sprite and keeps the
        // cleared colour only if that sprite is missing.
        if (!cleared) {
            engine::GameObject* stageLine = Child(*line, "Stage");
            auto* stageSprite = stageLine ? stageLine->GetComponent<engine::UISprite>() : nullptr;
            if (stageSprite) arrowColor = stageSprite->color();
        }
        for (int k = 1; k <= 5; ++k) {
            engine::GameObject* chevron = Child(*arrow, "Sprite" + std::to_string(k));
            if (auto* sprite = chevron ? chevron->GetComponent<engine::UISprite>() : nullptr) sprite->SetColor(arrowColor);
        }
        // The outer two of the five sprites are hidden, leaving three in the arrow.
        SetShown(Child(*arrow, "Sprite1"), false);
        SetShown(Child(*arrow, "Sprite5"), false);
    }
}

// Gives the zero-based page to open on: the current stage's chapter, or the last page once the
// game is finished.
int StageViewContainer::OpeningPage() const {
    const int currentStage = Profile().currentStageIndex;
    const StageData* current = GameDataBase::GetInstance().GetStageData(currentStage);
    int centre = current ? current->stageGroup : static_cast<int>(backgrounds.size());
    // Past the last stage the lookup has no record and the line above gives the page count. With
    // three pages that is 3, brought back here to page 2.
    if (currentStage >= StageCount()) centre -= 1;
    return centre;
}

// Redraws the existing buttons and moves the strip to the current chapter without creating pages
// or links.
void StageViewContainer::RefreshMap() {
    const int currentStage = Profile().currentStageIndex;
    for (engine::Ptr<StagePointContainer>& point : stagePoints)
        if (point) point->RefrashStagePoint(currentStage < point->stageData.index);
    const int centre = OpeningPage();
    scrollViewCenterIndex = centre;
    if (centre >= 0 && centre < static_cast<int>(backgrounds.size()) && scrollView)
        if (auto* centring = scrollView->GetComponent<engine::UICenterOnChild>())
            if (engine::GameObject* page = backgrounds[centre].get()) centring->CenterOn(&page->transform());
    // Counts ten stages to a chapter: with 30 stages, page 2 is the last since 30 / 10 = 2 + 1,
    // and only the previous arrow stays.
    if (StageCount() / 10 == centre + 1) {
        SetShown(PageArrow(false), true);
        SetShown(PageArrow(true), false);
    } else {
        // By the same count, stage index 10 opens the second chapter, the first with a page before
        // it.
        SetShown(PageArrow(false), currentStage > 9);
        SetShown(PageArrow(true), true);
    }
}

// ---------------------------------------------------------------------------------------------
// Paging

int StageViewContainer::PageOf(float targetX) { return static_cast<int>((targetX - kPageWidth) / -kPageWidth); }

// Paging reads the target and not the strip's present position, so a click during a move counts
// from where the strip is heading. Without a spring it answers 0, the first page.
float StageViewContainer::SpringTargetX() const {
    const auto* spring = scrollView ? scrollView->GetComponent<engine::SpringPanel>() : nullptr;
    return spring ? spring->target.x : 0.0f;
}

void StageViewContainer::MoveSpringTo(float x) {
    if (!scrollView) return;
    const auto* spring = scrollView->GetComponent<engine::SpringPanel>();
    // The strip only moves sideways: it keeps the height it rests at under its window.
    const float restY = scrollView->transform().localPosition().y;
    // An existing spring keeps its own strength; 10 is used only when there is none.
    engine::SpringPanel::Begin(&scrollView->gameObject(), {x, restY, 0}, spring ? spring->strength : 10.0f);
}

engine::GameObject* StageViewContainer::PageArrow(bool next) const {
    return Child(gameObject(), next ? "Select/Next" : "Select/Pre");
}

void StageViewContainer::OnPrevStage() {
    const float x = SpringTargetX();
    // Targets run from 0 at the first page down by one page width each, so a sum above 0 would lie
    // before the first page. From the second page the sum is exactly 0 and the move is allowed.
    if (x + kPageWidth > 0 || isGoPrev) return;
    StartCoroutine(GoPrev(x + kPageWidth));
}

// PageOf counts from 1: target 0 is page 1 and minus one page width is page 2. The chapter index
// is therefore page - 1.
engine::Co StageViewContainer::GoPrev(float targetX) {
    isGoPrev = true;
    MoveSpringTo(targetX);
    const int page = PageOf(targetX);
    if (page <= 1 && IsShown(PageArrow(false))) SetShown(PageArrow(false), false);
    // After stepping back from the last page there is a chapter ahead again, so the next arrow
    // returns.
    if (page - 1 < GameDataBase::GetInstance().GetMaxStageGroupIndex() && !IsShown(PageArrow(true)))
        SetShown(PageArrow(true), true);
    // The flag stays up for the length of the move, so further clicks in this direction are
    // ignored until it ends.
    co_await engine::WaitForSeconds(kPageMoveSeconds);
    isGoPrev = false;
}

void StageViewContainer::OnNextStage() {
    const float x = SpringTargetX();
    // The one-based page is compared with the zero-based last chapter. With three chapters that
    // index is 2: page 2 may move on, page 3 may not.
    if (GameDataBase::GetInstance().GetMaxStageGroupIndex() < PageOf(x) || isGoNext) return;
    StartCoroutine(GoNext(x - kPageWidth));
}

engine::Co StageViewContainer::GoNext(float targetX) {
    isGoNext = true;
    MoveSpringTo(targetX);
    const int page = PageOf(targetX);
    if (!IsShown(PageArrow(false))) SetShown(PageArrow(false), true);
    // Here the page is the one being moved to, so the arrow goes as the last chapter comes in.
    if (GameDataBase::GetInstance().GetMaxStageGroupIndex() < page && IsShown(PageArrow(true)))
        SetShown(PageArrow(true), false);
    co_await engine::WaitForSeconds(kPageMoveSeconds);
    isGoNext = false;
}

void StageViewContainer::OnDragFinishedCustom() {
    // The strip's centring may hear of the drag after the map does; let it pick the page first,
    // so that the arrows follow the page the strip settles on.
    if (auto* centring = scrollView ? scrollView->GetComponent<engine::UICenterOnChild>() : nullptr)
        if (centring->isActiveAndEnabled()) centring->Recenter();
    const int page = PageOf(SpringTargetX());
    const int lastChapter = GameDataBase::GetInstance().GetMaxStageGroupIndex();
    // A drag can cross several pages in either direction, so both arrows are checked for showing
    // as well as hiding, unlike in the single-step moves.
    if (page <= 1 && IsShown(PageArrow(false))) SetShown(PageArrow(false), false);
    if (page - 1 < lastChapter && !IsShown(PageArrow(true))) SetShown(PageArrow(true), true);
    if (page > 1 && !IsShown(PageArrow(false))) SetShown(PageArrow(false), true);
    if (lastChapter < page && IsShown(PageArrow(true))) SetShown(PageArrow(true), false);
}

void StageViewContainer::CheckOnOffStageBG() {
    if (!scrollView) return;
    // The strip moves to negative x as it pages forward, hence the absolute value. This page is
    // zero-based, unlike PageOf.
    const int page = static_cast<int>(std::fabs(scrollView->transform().localPosition().x) / kPageWidth);
    // Only the pages within four of the present one stay shown: at page 6 these are 2 to 10.
    for (size_t k = 0; k < backgrounds.size(); ++k)
        SetShown(backgrounds[k].get(), static_cast<int>(k) >= page - 4 && static_cast<int>(k) <= page + 4);
}

void StageViewContainer::OnEnable() {
    SetShown(bonusReward.get(), false);
    if (!scrollView) return;
    if (auto* panel = scrollView->GetComponent<engine::UIPanel>()) panel->SetAlpha(0);
    UIHelper::ResetForwardTweener(&scrollView->gameObject(), false);
    // An id of 0 means no listener is held, so enabling twice does not register the drag handler
    // twice.
    if (dragFinishedListener_ == 0)
        dragFinishedListener_ = scrollView->AddDragFinished([this] { OnDragFinishedCustom(); });
}

// The listener holds a bare pointer to this map, so it is removed here; clearing the id lets
// OnEnable add it again.
void StageViewContainer::OnDisable() {
    if (scrollView && dragFinishedListener_ != 0) scrollView->RemoveDragFinished(dragFinishedListener_);
    dragFinishedListener_ = 0;
}

// ---------------------------------------------------------------------------------------------
// The stage info popup

void StageViewContainer::OnSelectedStage(engine::GameObject* selectedObject) {
    if (!selectedObject) return;
    const std::optional<int> key = StageKeyFromName(selectedObject->name());
    const StageData* stage = key ? GameDataBase::GetInstance().GetStageData(*key) : nullptr;
    if (!stage) return;
    // A copy is kept because StartStage reads it later, after the click that chose it is over.
    selectedStageData = *stage;
    FillStageInfoPopup(selectedStageData);
    SetStageBonusReward(selectedStageData);
    SetShown(stageInfoPopup.get(), true);
}

void StageViewContainer::OnQuickStartStage() {
    const int count = StageCount();
    if (count == 0) return;
    const int currentStage = Profile().currentStageIndex;
    // Once all stages are cleared the current index is past the end, so the last one is offered:
    // with 30 stages, 30 becomes 29.
    const StageData* stage = GameDataBase::GetInstance().GetStageData(currentStage >= count ? count - 1 : currentStage);
    if (!stage) return;
    selectedStageData = *stage;
    FillStageInfoPopup(selectedStageData);
    SetShown(stageInfoPopup.get(), true);
}

void StageViewContainer::FillStageInfoPopup(const StageData& stage) {
    engine::GameObject* popup = stageInfoPopup.get();
    if (!popup) return;
    const MedalType medal = MedalOf(stage.index);
    if (engine::GameObject* medalObject = Child(*popup, "TopBG/LastMedalSprite")) {
        SetShown(medalObject, medal != MedalType::Size);
        if (medal != MedalType::Size) {
            if (auto* sprite = medalObject->GetComponent<engine::UISprite>())
                sprite->SetSpriteName(std::string(engine::EnumName(medal)));
            // Gold lights both rays, silver only the white one and bronze neither.
            SetShown(Child(*medalObject, "GoldRay"), medal == MedalType::Mark_GoldSkull);
            SetShown(Child(*medalObject, "WhiteRay"),
                     medal == MedalType::Mark_SilverSkull || medal == MedalType::Mark_GoldSkull);
        }
    }
    // Indices start at 0 and the title at 1, so index 0 reads STAGE 1.
    SetText(*popup, "TopBG/TitleBG/Label", "STAGE " + std::to_string(stage.index + 1));
    SetText(*popup, "Grid/Gold/ScoreLabel", ScoreText(stage.score2));
    SetText(*popup, "Grid/Silver/ScoreLabel", ScoreText(stage.score1));
    SetText(*popup, "Grid/Bronze/ScoreLabel", ScoreText(stage.score0));
    const std::pair<const char*, int> prizes[] = {
        {"Grid/Gold/PrizeLabel", stage.rewardGold2}, {"Grid/Silver/PrizeLabel", stage.rewardGold1},
        {"Grid/Bronze/PrizeLabel", stage.rewardGold0}};
    for (const auto& [path, gold] : prizes) {
        SetShown(Child(*popup, path), true);
        SetText(*popup, path, ScoreText(gold));
    }
    UIHelper::ResetForwardTweener(popup, true);
}

// Shows the stage's one-time bonus, or the mark that it was already claimed. An index outside the
// flag list counts as not claimed.
void StageViewContainer::SetStageBonusReward(const StageData& stageData) {
    const std::vector<bool>& claimedFlags = Profile().isGetStageBonusReward;
    const bool claimed = stageData.index >= 0 && stageData.index < static_cast<int>(claimedFlags.size()) &&
                         claimedFlags[stageData.index];
    SetShown(bonusRewardClear.get(), claimed);
    if (engine::GameObject* block = bonusReward.get()) SetShown(Child(*block, "TitleLabel"), !claimed);
    // The order must match the slots of bonusRewardItem: gold, cash, tnt. Amounts of 500, 0 and 2
    // show the first and third slot and hide the second.
    const int amounts[] = {stageData.bonusGold, stageData.bonusCash, stageData.bonusTnt};
    bool anyShown = false;
    for (size_t k = 0; k < bonusRewardItem.size() && k < 3; ++k) {
        engine::GameObject* item = bonusRewardItem[k].get();
        const int amount = amounts[k];
        SetShown(item, amount > 0);
        if (!item || amount <= 0) continue;
        anyShown = true;
        if (engine::UILabel* label = ChildLabel(*item, "RewardLabel")) label->SetText(VxUtil::FormatComma(amount));
    }
    // With nothing to give and nothing claimed the whole block goes; a claimed stage keeps it for
    // the claimed mark.
    if (!anyShown && !claimed) {
        SetShown(bonusReward.get(), false);
        return;
    }
    // The grid is laid out after the slots were shown or hidden, so it works on the final set.
    if (bonusRewardGrid) bonusRewardGrid->Reposition();
    SetShown(bonusReward.get(), true);
}

// The overlay goes up before the half-second wait, so the player sees an answer to the click at
// once.
void StageViewContainer::OnStartStage() {
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->ShowLoading(true);
    StartCoroutine(StartStage());
}

engine::Co StageViewContainer::StartStage() {
    co_await engine::WaitForSeconds(0.5f);
    // The lobby is looked up again after the wait, as it may be gone by then. The stage passed on
    // is the one selected at this moment.
    if (MainLobbyController* lobby = MainLobbyController::_instance.get()) lobby->OnEnterStage(selectedStageData);
}

void StageViewContainer::OnCloseStageInfoPopup() { SetShown(stageInfoPopup.get(), false); }

// Hides the map first, then has the battle tab set itself up again.
void StageViewContainer::OnCloseStagePopup() {
    SetShown(&gameObject(), false);
    if (MainLobbyController* lobby = MainLobbyController::_instance.get())
        if (BattleViewContainer* battleTab = lobby->battleViewContainer.get()) battleTab->Init();
}

// BuildMap wires the stage buttons to OnSelectedStage by its text name, so the name registered
// here has to match that string.
void StageViewContainer::Describe(engine::TypeInfo<StageViewContainer>& t) {
    t.Field("scrollView", &StageViewContainer::scrollView)
        .Field("stageInfoPopup", &StageViewContainer::stageInfoPopup)
        .Field("bonusReward", &StageViewContainer::bonusReward)
        .Field("bonusRewardClear", &StageViewContainer::bonusRewardClear)
        .Field("bonusRewardItem", &StageViewContainer::bonusRewardItem)
        .Field("bonusRewardGrid", &StageViewContainer::bonusRewardGrid)
        .Method("OnSelectedStage", &StageViewContainer::OnSelectedStage)
        .Method("OnQuickStartStage", &StageViewContainer::OnQuickStartStage)
        .Method("OnStartStage", &StageViewContainer::OnStartStage)
        .Method("OnPrevStage", &StageViewContainer::OnPrevStage)
        .Method("OnNextStage", &StageViewContainer::OnNextStage)
        .Method("OnCloseStageInfoPopup", &StageViewContainer::OnCloseStageInfoPopup)
        .Method("OnCloseStagePopup", &StageViewContainer::OnCloseStagePopup)
        .Method("ResetViewContainer", &StageViewContainer::ResetViewContainer);
}

}  // namespace game
