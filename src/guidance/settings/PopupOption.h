#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/ui/UIBase.h"
#include "engine/core/DateTime.h"

namespace cellworks {

class Label;
class Sprite;
class Toggle;

// The settings: the options, the language, the page about the game, and making and restoring a backup.
class PopupOption : public Quv::UIBase {
 public:
  static constexpr Quv::UIPathAttribute kPath{"UI/Popup/PopupOption"};

  enum OPTION_TYPE { OPTION, LANG, OTHER, SAVE, LOAD, MAX };

  // Closes from the first page and from the restore page; from the others it goes back to the first.
  void Hide() override;

  void Bind(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnShowBefore() override;
  void OnHideAfter() override;

 private:
  void ConnectSwitches();
  void OnClickBGM(bool isOn) const;
  void OnClickEffect(bool isOn) const;
  static void OnClickSlowGraphic(bool isOn);
  static void OnClickNotification(bool isOn);
  void OnClickLang() { SetOptionPage(LANG); }
  void OnClickOther() { SetOptionPage(OTHER); }
  void OnClickSave() { SetOptionPage(SAVE); }
  void OnClickLoad() { SetOptionPage(LOAD); }
  // The texts change only once the language page is left.
  void OnClickSelectLang(size_t index) const;
  static void OnClickTerm();

  void SetOptionPage(OPTION_TYPE page);
  void SetOption() const;
  void SetLang() const;
  static void ApplyLanguage();

  void FetchLastSaveTime();
  void ShowLastSaveTime(std::optional<DateTime> moment) const;
  void ListenToServer();
  void Success(bool isSaveSuccess);

  std::array<Ref<Node>, MAX> optionObjs;
  Ref<Label> TitleText;
  Ref<Toggle> BgmBtn, EffectBtn, SlowGraphicBtn, NotiBtn;
  Ref<Button> LangBtn, OtherBtn, SaveBtn, LoadBtn, TermsBtn, SaveDtBtn, LoadDtBtn;
  Ref<Label> BgmStateText, EffectStateText, VersionText;
  // By `Config::Language`.
  std::vector<Ref<Button>> langBtns;
  const Sprite* normalLangSprite = nullptr;
  const Sprite* selectLangSprite = nullptr;
  Ref<Label> LastSaveTime_save, LastSaveTime_load;

  OPTION_TYPE curType = OPTION;
};

}  // namespace cellworks
