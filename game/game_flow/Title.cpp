#include "game/game_flow/Title.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/scene_services/FadeManager.h"

namespace game {

void Title::OnFirstFrame() { world().time.targetFrameRate = 60; }

void Title::StartGame() {
  if (isStart) return;
  StartRoutine(Cor_StartGame());
}

engine::Routine Title::Cor_StartGame() {
  isStart = true;
  // Without a cover the start still goes on: a title that cannot fade must not leave its button dead.
  if (FadeManager* fade = FadeManager::instance.get())
    fade->FadeIn();
  else
    engine::log::Warning("Title on '{}': there is no FadeManager; the battle scene opens without the cover",
                         gameObject().path());
  co_await engine::WaitSeconds{kCoverSeconds};
  if (engine::GameObject* panel = loadingPanel.get()) panel->SetActive(true);
  co_await engine::WaitSeconds{kLoadingSeconds};
  world().LoadScene("SampleScene");
}

}  // namespace game
