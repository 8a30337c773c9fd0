#pragma once
// The first-run guide: numbered steps, each with its highlight and a typed message, completed by a game action that
// shows a temporary message and its continue button. It also owns the pause flags the rest of the game obeys.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// One authored guide step.
struct GuideData {
  std::string message;                            // may be empty: no message box
  engine::Handle<engine::GameObject> messagePos;  // when set, the message box moves to it
  engine::Handle<engine::GameObject> guideUI;     // highlight shown during the step
};

class GuideManager : public engine::Component {
 public:
  static inline engine::Handle<GuideManager> instance;
  // Step 3 is done by the run's fifth purchase, or by any later one while the guide is at it.
  static constexpr int kPurchaseStep = 3;
  static constexpr int kPurchasesOfPurchaseStep = 5;
  static constexpr const char* kPurchaseStepMessage = "You can spend gold to generate new items!";

  engine::Handle<engine::GameObject> touchprohibitionPanel;  // blocks input while a temporary message is up
  engine::Handle<engine::Button> messageBtn;                 // the temporary message's continue button
  int currentGuideCount = 0;  // the step; 0: no guide
  std::vector<GuideData> guideDataList;  // step n is entry n - 1
  engine::Handle<engine::GameObject> messageBox;
  engine::Handle<engine::Text> guideText;
  bool isGuide = false;        // a step waits for the player
  bool isGuidePanel = false;   // a help panel is open
  bool isInfoMessage = false;  // a temporary message is up
  float typingSpeed = 0.03f;   // real seconds per character
  engine::RoutineHandle typingRoutine;

  // The temporary message shown when a game action completes a step, waiting `time` real seconds before its
  // continue button; built, not started.
  engine::Routine Cor_ShowTempMessage(std::string message, float time);
  // Runs the temporary message on the guide manager itself, which is never hidden, so its button always comes.
  void ShowTempMessage(std::string message, float time = 1);
  void MessageBtn();
  // The help panels' close binding: the battle goes on.
  void GuideFalse() { isGuidePanel = false; }

  void GuideStart();
  void NextGuide();
  void GuideClear();
  void ShowMessage(const std::string& message, const engine::Handle<engine::GameObject>& pos = {});
  void HideMessageBox();
  void DisableAllGuides();
  bool IsValidIndex(int index) const { return index >= 0 && index < int(guideDataList.size()); }
  void Guide1();
  void Guide2();
  void Guide3();
  void Guide4();
  void Guide5();
  void Guide6();
  // Types the message one character (one code point, never half a syllable) per `typingSpeed` real seconds.
  engine::Routine TypeMessage(std::string message);
  engine::Routine Cor_EndGuide();
  // A player who bought five before step 3 came has done what it asks, and may have no gold left for another
  // purchase while the battle, the only income, is held: the step completes by itself.
  engine::Routine CompletePurchaseStepAlreadyDone();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
