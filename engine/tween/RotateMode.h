#pragma once

namespace engine {

enum class RotateMode {
  Fast,           // the shortest way to the end rotation
  FastBeyond360,  // the euler angles run from start to end: 0 -> 720 about z spins twice
  LocalAxisAdd,   // turns by the given angles about the object's own axes, on top of where it starts
};

}  // namespace engine
