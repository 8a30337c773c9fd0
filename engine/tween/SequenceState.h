#pragma once
// A timeline of tweens and callbacks that plays as one tween. Its children are driven by it, never by the system.
#include <memory>
#include <vector>

#include "engine/tween/TweenState.h"

namespace engine {

class SequenceState final : public TweenState {
 public:
  struct Entry {
    std::shared_ptr<TweenState> tween;  // empty for a callback
    Callback callback;
    double at = 0;      // where it starts on the timeline, its own delay included
    double length = 0;  // how long it plays
  };

  SequenceState() { ease = Ease::Linear; }

  // Both refuse (log and return false) once the sequence has started, and a tween already playing or placed.
  bool Add(const std::shared_ptr<TweenState>& tween, double at);
  bool AddCallback(Callback callback, double at);
  bool Extend(double seconds);
  bool Prepend(double seconds);

  void Seek(double position) override;
  void Rewind() override;

  // Where the last appended tween starts, for joining.
  double lastAppendAt = 0;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  bool Editable(const char* what);
  void EndChildren() override;
  void Play(double from, double to);
  void Render(Entry& entry, double local, bool forward);
  void RewindChildren();

  std::vector<Entry> entries_;
  int loop_ = 0;        // the loop the playhead is in
  double head_ = 0;     // the playhead within the loop
  bool fresh_ = true;   // nothing at the playhead has run yet
};

}  // namespace engine
