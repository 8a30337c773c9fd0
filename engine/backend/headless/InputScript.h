#pragma once
// Pointer and key events at stamps of real time, for driving a run without a player. One event a line:
//   0.50 press 540 1500      pointer down at a reference point (1080 x 1920, origin top-left)
//   0.60 move 560 1400
//   0.70 release 560 1400
//   1.00 key ESC             down and up in the same frame
//   1.20 keydown SPACE       held until a keyup
//   1.80 keyup SPACE
//   2.00 text test_wave      typed text (UTF-8): the rest of the line after one space, taken literally ('#' too)
// Blank lines and '#' comments are ignored. Stamps never go back. An event is delivered on the first frame whose
// real time has reached its stamp; reference points are scaled to the world's screen.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Input.h"

namespace engine {

class World;

class InputScript {
 public:
  enum class Kind { Press, Move, Release, KeyTap, KeyDown, KeyUp, Text };

  struct Event {
    double at = 0;
    Kind kind = Kind::Press;
    glm::vec2 position{0, 0};  // reference px, for pointer events
    Key key = Key::Unknown;    // for key events
    std::string text;          // for text events
    int line = 0;
  };

  InputScript() = default;

  // Throws LoadError "<file>: line N: <why>" for a file that cannot be read or a line that is malformed.
  static InputScript Load(const std::filesystem::path& file, glm::vec2 referenceSize);
  static InputScript Parse(std::string_view text, std::string_view where, glm::vec2 referenceSize);

  // Pushes into world.input every event not yet delivered whose stamp is at or before `frameRealTime`, the real
  // time of the frame about to be stepped.
  void DeliverDue(World& world, double frameRealTime);

  const std::vector<Event>& events() const { return events_; }
  size_t delivered() const { return next_; }
  bool finished() const { return next_ == events_.size(); }

 private:
  std::vector<Event> events_;
  glm::vec2 referenceSize_{1080, 1920};
  size_t next_ = 0;
};

}  // namespace engine
