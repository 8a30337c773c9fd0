/*
 * Drives the guide as a counter, currentGuideCount, over guideDataList. GuideStart shows the
 * current step's highlight and message and runs its GuideN method; NextGuide clears that step,
 * advances the counter and starts the next. A temporary message lowers isGuide, hides the
 * highlights and later reveals the continue button, and MessageBtn then calls NextGuide.
 * ShowMessage and HideMessageBox share typingRoutine, so one message is typed at a time.
 */
#include "game/tutorial/GuideManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/game_flow/GameManager.h"
#include "game/merge_board/MergeItemManager.h"
#include "game/save/SaveManager.h"
#include "game/shared/Reach.h"
#include "game/shared/SetShown.h"
#include "game/tutorial/Utf8Typing.h"

namespace game {

namespace {

constexpr int kTipStep = 5;
constexpr float kEndGuideSeconds = 3;

}  // namespace

void GuideManager::OnCreate() {
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
}

void GuideManager::OnFirstFrame() {
  const SaveManager* save = Reach(SaveManager::instance, "SaveManager");
  // Without a SaveManager the guide is skipped too: it starts only when the manager exists and
  // reports no save file.
  if (save && !save->hasSaveFile()) {
    engine::log::Info("첫 실행 - 가이드 시작");
    GuideStart();
  } else {
    engine::log::Info("세이브 파일 있음 - 가이드 스킵");
    currentGuideCount = 0;
  }
}

void GuideManager::OnFrame() {
  // The tip step waits for nothing: the battle runs once its help panel is closed.
  if (currentGuideCount == kTipStep) isGuide = false;
}

// ---- Steps ----

void GuideManager::GuideStart() {
  DisableAllGuides();
  HideMessageBox();
  // Steps count from 1 and entries from 0, so step 3 reads entry 2; step 0 gives -1 and returns
  // below.
  const int index = currentGuideCount - 1;
  if (!IsValidIndex(index)) {
    engine::log::Info("모든 가이드 완료");
    return;
  }
  isGuide = true;
  const GuideData& step = guideDataList[size_t(index)];
  SetShown(step.guideUI, true);
  if (!step.message.empty()) ShowMessage(step.message, step.messagePos);
  switch (currentGuideCount) {
    case 1: Guide1(); break;
    case 2: Guide2(); break;
    case 3: Guide3(); break;
    case 4: Guide4(); break;
    case 5: Guide5(); break;
    case 6: Guide6(); break;
    default: break;
  }
}

void GuideManager::NextGuide() {
  GuideClear();
  // With six entries, leaving step 6 sets the count to 7, which names no entry, so a later
  // GuideClear touches no highlight.
  ++currentGuideCount;
  if (currentGuideCount <= int(guideDataList.size())) {
    GuideStart();
  } else {
    HideMessageBox();
    engine::log::Info("가이드 종료");
  }
}

void GuideManager::GuideClear() {
  if (IsValidIndex(currentGuideCount - 1)) SetShown(guideDataList[size_t(currentGuideCount - 1)].guideUI, false);
  HideMessageBox();
}

void GuideManager::DisableAllGuides() {
  for (const GuideData& step : guideDataList) SetShown(step.guideUI, false);
}

void GuideManager::Guide1() {
  if (MergeItemManager* board = Reach(MergeItemManager::instance, "MergeItemManager")) {
    board->SpawnItemAtIndex(0, MergeItemType::AttakPower, 1);
    board->SpawnItemAtIndex(1, MergeItemType::AttakPower, 1);
  }
}

void GuideManager::Guide2() { engine::log::Info("Guide2 실행"); }
void GuideManager::Guide3() {
  engine::log::Info("Guide3 실행");
  if (const MergeItemManager* board = MergeItemManager::instance.get();
      board && board->spawnCount >= kPurchasesOfPurchaseStep)
    StartRoutine(CompletePurchaseStepAlreadyDone());
}

engine::Routine GuideManager::CompletePurchaseStepAlreadyDone() {
  // One frame on, so the continue button that entered the step has finished its own work.
  co_await engine::NextFrame{};
  // Checked again after the wait: the step may have moved on, or a purchase in that frame may have
  // raised the message already.
  if (currentGuideCount == kPurchaseStep && !isInfoMessage) ShowTempMessage(kPurchaseStepMessage, 1);
}

void GuideManager::Guide4() {
  engine::log::Info("Guide4 실행");
  if (MergeItemManager* board = Reach(MergeItemManager::instance, "MergeItemManager"))
    board->SpawnItemAtIndex(3, MergeItemType::Boom, 1);
}

void GuideManager::Guide5() {
  engine::log::Info("Guide5 실행");
  if (GameManager* game = Reach(GameManager::instance, "GameManager")) game->TipGuidePanelActive();
}

void GuideManager::Guide6() { engine::log::Info("Guide6 실행"); }

// ---- Messages ----

void GuideManager::ShowMessage(const std::string& message, const engine::Handle<engine::GameObject>& pos) {
  engine::GameObject* box = messageBox.get();
  if (!box || !guideText) return;
  box->SetActive(true);
  // The previous typing must stop first, or two routines would append to the same label.
  StopRoutine(typingRoutine);
  if (const engine::GameObject* anchor = pos.get()) box->transform().SetPosition(anchor->transform().position());
  typingRoutine = StartRoutine(TypeMessage(message));
}

// The message is taken by value because the routine outlives the caller's reference. The label is
// looked up again after each wait, since it can be gone by then. A three-byte syllable followed by
// one ASCII letter is appended in two steps, at offsets 0 and 3.
engine::Routine GuideManager::TypeMessage(std::string message) {
  if (engine::Text* label = guideText.get()) label->text.clear();
  for (size_t at = 0; at < message.size();) {
    const size_t length = Utf8SequenceLength(message, at);
    if (engine::Text* label = guideText.get()) label->text.append(message, at, length);
    at += length;
    co_await engine::WaitRealSeconds{typingSpeed};
  }
}

void GuideManager::HideMessageBox() {
  if (typingRoutine) {
    StopRoutine(typingRoutine);
    typingRoutine = {};
  }
  SetShown(messageBox, false);
}

// The touch panel goes up at once, the continue button after `time` seconds. ShowMessage gets no
// anchor here, so the box stays where it was last put.
engine::Routine GuideManager::Cor_ShowTempMessage(std::string message, float time) {
  engine::log::Info("가이드 메시지: {}", message);
  isGuide = false;
  SetShown(touchprohibitionPanel, true);
  isInfoMessage = true;
  SetShown(messageBox, false);
  SetShown(messageBox, true);
  DisableAllGuides();
  ShowMessage(message);
  co_await engine::WaitRealSeconds{time};
  if (engine::Button* button = messageBtn.get()) button->gameObject().SetActive(true);
}

void GuideManager::ShowTempMessage(std::string message, float time) {
  StartRoutine(Cor_ShowTempMessage(std::move(message), time));
}

// NextGuide starts the next step inside this call, and the lines after it hide the panel and
// button and raise isGuide. A temporary message raised directly by that step could lose its panel,
// hence the one-frame wait in step 3. Likewise the tip step's flag is lowered in OnFrame, since
// clearing it in Guide5 would be overwritten here.
void GuideManager::MessageBtn() {
  HideMessageBox();
  isInfoMessage = false;
  NextGuide();
  SetShown(touchprohibitionPanel, false);
  if (engine::Button* button = messageBtn.get()) button->gameObject().SetActive(false);
  isGuide = true;
}

engine::Routine GuideManager::Cor_EndGuide() {
  co_await engine::WaitSeconds{kEndGuideSeconds};
  SetShown(messageBox, false);
}

}  // namespace game
