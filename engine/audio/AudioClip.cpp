#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
  for (float& s : samples_) {
    // A bad sample would poison every mix it takes part in.
    if (!std::isfinite(s)) s = 0;
    peak_ = std::max(peak_, std::abs(s));
  }
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

}  // namespace engine
