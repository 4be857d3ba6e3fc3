#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>

#include "engine/core/Object.h"

namespace cellworks {

class TutorialMap;
class TutorialRegister;
enum class TutorialIdent;

// Plays each scenario once per player, one at a time, and knows the targets that their steps point at. The
// scenario of a key is the template "Tutorial/Tutorial<key>".
class TutorialSystem : public Object, public Service<TutorialSystem> {
 public:
  // In the order of their numbers in the funnel events.
  static constexpr std::array kKeys{"One",   "Two",  "Three", "Four",   "Five",   "Six",      "Seven",
                                    "Eight", "Nine", "Ten",   "Eleven", "Twelve", "Thirteen", "Fourteen"};

  // Runs when the last active scenario ends, and at once for a key that was played before. Callers overwrite
  // it; it is never cleared.
  Action OnActiveTutoEnd;

  // The key is saved first, so a scenario that the player quits is over for good. One without a template ends
  // at once.
  void StartTutorial(const std::string& key);
  // True while a scenario runs or waits.
  bool IsActive() const { return !Active_ScenarioMap.empty(); }
  bool IsPlaying(const std::string& key) const;
  // The running scenario has finished its last step.
  void EndTuto();
  // Drops the running scenario and those behind it, without the end callback.
  void CloseTuto();

  // The newest register of an identifier wins.
  void AddRegister(TutorialIdent index, const Ref<TutorialRegister>& target);
  Ref<TutorialRegister> GetRegister(TutorialIdent index) const;

 private:
  void Finish() const;

  // The first one runs.
  std::deque<Ref<TutorialMap>> Active_ScenarioMap;
  std::map<TutorialIdent, Ref<TutorialRegister>> registerDic;
};

}  // namespace cellworks
