#pragma once
// A sound: mono float samples at the engine's one sample rate. Clips never change once made, so voices on the
// audio thread can read them while the game shares them freely.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<float> samples);
  static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  size_t frames() const { return samples_.size(); }
  double length() const { return double(samples_.size()) / kSampleRate; }
  // The largest absolute sample.
  float peak() const { return peak_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  float peak_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
