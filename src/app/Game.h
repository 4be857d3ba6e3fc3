#pragma once

#include <string>
#include <vector>

namespace cellworks {

// One run of the game, for the program that hosts it. The device and the engine must outlive it.
class Game {
 public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Into the background, or back.
  void SetPaused(bool paused);
  // The orderly quit. Without it, the end of the game is that of a killed process.
  void Quit();

  // The class names of the screens on show, bottom first.
  std::vector<std::string> OpenScreens() const;
  // Whether the back key would now be passed over, as what it would close has only just been shown.
  bool IsBackEarly() const;
};

}  // namespace cellworks
