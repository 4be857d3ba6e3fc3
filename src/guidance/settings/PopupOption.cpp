/*
 * Runs the settings popup, whose pages share one window. SetOptionPage records the page in
 * `curType`, shows its object and fills its controls; Hide reads `curType` to choose between
 * closing and going back to the options. The switches write to the user's option data at once,
 * while saving it waits for OnHideAfter. Saving to and loading from the server go through
 * ServerDataManager, with callbacks that ListenToServer installs and OnHideAfter removes.
 */
#include "guidance/settings/PopupOption.h"

#include "app/sound/SoundPlayer.h"
#include "app/ui/ToastMessagePopup.h"
#include "app/ui/UISystem.h"
#include "app/widgets/ContentsOpenComponent.h"
#include "app/widgets/LocalizeString.h"
#include "data/LocalizeExtension.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Toggle.h"
#include "platform/Device.h"
#include "progress/hud/HUDBottom.h"
#include "progress/hud/HUDQuest.h"
#include "state/User.h"
#include "state/cloud/ServerDataManager.h"

namespace cellworks {
namespace {

// "dd-MM-yy HH:mm"
std::string FormatMoment(DateTime moment) {
  const DateTime::Civil at = moment.ToCivil();
  // 5 March 2024 at 9:07 gives "05-03-24 09:07".
  return fmt::format("{:02}-{:02}-{:02} {:02}:{:02}", at.day, at.month, at.year % 100, at.hour, at.minute);
}

}  // namespace

CELLWORKS_COMPONENT(PopupOption);

void PopupOption::Bind(Fields& fields) {
  UIBase::Bind(fields);
  CELLWORKS_BIND(fields, optionObjs, TitleText, BgmBtn, EffectBtn, SlowGraphicBtn, NotiBtn, LangBtn, OtherBtn,
                 SaveBtn, LoadBtn, TermsBtn, SaveDtBtn, LoadDtBtn, BgmStateText, EffectStateText, VersionText,
                 langBtns, normalLangSprite, selectLangSprite, LastSaveTime_save, LastSaveTime_load);
}

void PopupOption::OnCreate() {
  UIBase::OnCreate();
  ConnectSwitches();
  VersionText->SetText(platform::Device::Version());
  LangBtn->Clicked.Connect(this, [this] { OnClickLang(); });
  OtherBtn->Clicked.Connect(this, [this] { OnClickOther(); });
  SaveBtn->Clicked.Connect(this, [this] { OnClickSave(); });
  LoadBtn->Clicked.Connect(this, [this] { OnClickLoad(); });
  TermsBtn->Clicked.Connect(this, OnClickTerm);
  SaveDtBtn->Clicked.Connect(this, [this] {
    // The callbacks go in before the request, so that they are in place whenever the answer comes.
    ListenToServer();
    ServerDataManager::Instance().SaveDataToServer();
  });
  LoadDtBtn->Clicked.Connect(this, [this] {
    ListenToServer();
    ServerDataManager::Instance().LoadDataFromServer(true);
  });
  for (size_t i = 0; i < langBtns.size(); ++i) {
    langBtns[i]->Clicked.Connect(this, [this, i] { OnClickSelectLang(i); });
  }
}

void PopupOption::ConnectSwitches() {
  BgmBtn->Changed.Connect(this, [this](bool isOn) { OnClickBGM(isOn); });
  EffectBtn->Changed.Connect(this, [this](bool isOn) { OnClickEffect(isOn); });
  SlowGraphicBtn->Changed.Connect(this, OnClickSlowGraphic);
  NotiBtn->Changed.Connect(this, OnClickNotification);
}

void PopupOption::OnClickBGM(bool isOn) const {
  User().OptionData.BGM = isOn;
  SoundPlayer::SetBGMVolumeOn(isOn);
  SetOption();
}

void PopupOption::OnClickEffect(bool isOn) const {
  User().OptionData.Effect = isOn;
  SoundPlayer::SetSoundVolumeOn(isOn);
  SetOption();
}

void PopupOption::OnClickSlowGraphic(bool isOn) {
  User().OptionData.SlowGraphic = isOn;
  platform::Device::Instance().host.targetFrameRate = isOn ? 30 : 60;
}

void PopupOption::OnClickNotification(bool isOn) {
  User().OptionData.Notifi = isOn;
}

void PopupOption::OnClickSelectLang(size_t index) const {
  // The button's place in `langBtns` is taken as the enum value, so the two orders have to agree.
  // This only stores the choice and redraws the buttons; other texts follow when Hide leaves the
  // page.
  User().Language = static_cast<Config::Language>(index);
  SetLang();
}

void PopupOption::OnClickTerm() {
  platform::Device& device = platform::Device::Instance();
  device.host.OpenLink(device.settings.terms_url + "/terms/kr");
}

void PopupOption::OnShowBefore() {
  UIBase::OnShowBefore();
  // Both labels show "-" until a page asks the server for the time.
  ShowLastSaveTime(std::nullopt);
  SetOptionPage(OPTION);
}

void PopupOption::Hide() {
  // From the options and the load page this really closes; from other pages it returns to the
  // options. The language page applies its choice on the way out, so the scene's texts are
  // refreshed once rather than at each tap.
  if (curType == OPTION || curType == LOAD) return UIBase::Hide();
  if (curType == LANG) ApplyLanguage();
  SetOptionPage(OPTION);
}

void PopupOption::OnHideAfter() {
  UIBase::OnHideAfter();
  // The switch handlers change the options in memory and leave the saving to this line.
  User().Save(SaveDataType::OptionData);
  ServerDataManager& server = ServerDataManager::Instance();
  // The server manager is shared and would keep the callbacks after the popup has gone. The
  // failure toast has no guard of its own, so clearing it here is what stops it.
  server.SetOnSuccess({});
  server.SetOnFailure({});
  server.SetOnUIUpdate({});
}

void PopupOption::SetOptionPage(OPTION_TYPE page) {
  curType = page;
  // Its close button, among others, does another thing on each page.
  GetNode().SetContent(page);
  // Needs an object for each page below MAX, in the order of the enum.
  for (int i = 0; i < MAX; ++i) optionObjs[i]->SetActive(i == page);
  TitleText->SetText(Localized(page == SAVE   ? "str_title_popup_save"
                               : page == LOAD ? "str_title_popup_load"
                                              : "str_settings"));
  TermsBtn->SetActive(User().Language == Config::Language::ko);
  if (page == OPTION) SetOption();
  if (page == LANG) SetLang();
  // Both pages show the time of the last server save, which is fetched anew on each visit.
  if (page == SAVE || page == LOAD) FetchLastSaveTime();
}

void PopupOption::SetOption() const {
  const OptionData& options = User().OptionData;
  // Set silently, because the Changed handlers write the options and two of them call this method
  // again.
  BgmBtn->SetOnSilently(options.BGM);
  EffectBtn->SetOnSilently(options.Effect);
  SlowGraphicBtn->SetOnSilently(options.SlowGraphic);
  NotiBtn->SetOnSilently(options.Notifi);
  BgmStateText->SetText(options.BGM ? "On" : "Off");
  EffectStateText->SetText(options.Effect ? "On" : "Off");
}

void PopupOption::SetLang() const {
  for (size_t i = 0; i < langBtns.size(); ++i) {
    const bool chosen = static_cast<Config::Language>(i) == User().Language;
    // Counts on an Animator on the button's node and an Image on its first child.
    const Node& button = langBtns[i]->GetNode();
    button.Get<Animator>()->SetTrigger(chosen ? "Selected" : "Normal");
    button.Child(0)->Get<Image>()->sprite = chosen ? selectLangSprite : normalLangSprite;
  }
}

void PopupOption::ApplyLanguage() {
  // The whole scene, because the signs on the map stay in view too.
  for (const auto& text : Scene::Root().GetAllInChildren<LocalizeString>()) {
    if (text->IsRunning()) text->Refresh();
  }
  // The quest display and the bottom bar may not be there, so both are tested before use.
  if (const auto quests = Screens().GetUI<HUDQuest>()) quests->ChangeQuestLang();
  for (const auto& gate : Scene::Root().GetAllInChildren<ContentsOpenComponent>()) {
    if (gate->IsRunning()) gate->RefreshText();
  }
  if (const auto bar = Screens().GetUI<HUDBottom>()) bar->SetButtons();
  // OnHideAfter saves the option data alone, so the language needs a save of its own.
  User().Save(SaveDataType::UserData);
}

void PopupOption::FetchLastSaveTime() {
  // Tied to this showing of the popup, since the reply comes later and writes to its labels.
  ServerDataManager::Instance().LoadDataFromServer(
      false, Guard(Showing(), [this](const std::optional<ResultLoadData>& reply) {
        // No reply, or a reply without items, gives no moment, and the labels show "-".
        ShowLastSaveTime(reply && reply->items ? DateTime::FromTicks(reply->items->saveDate) : std::nullopt);
      }));
}

void PopupOption::ShowLastSaveTime(std::optional<DateTime> moment) const {
  const std::string text = moment ? FormatMoment(*moment) : "-";
  LastSaveTime_save->SetText(text);
  LastSaveTime_load->SetText(text);
}

void PopupOption::ListenToServer() {
  ServerDataManager& server = ServerDataManager::Instance();
  // Replaces the callbacks of an earlier request. The guards tie the two that use `this` to the
  // popup's life; the failure callback touches no member and goes without.
  server.SetOnSuccess(Guard(this, [this](bool isSave) { Success(isSave); }));
  server.SetOnFailure(
      [](bool isSave) { ShowToast(isSave ? "toast_data_save_fail" : "toast_data_load_fail"); });
  server.SetOnUIUpdate(Guard(this, [this] { Hide(); }));
}

void PopupOption::Success(bool isSaveSuccess) {
  // The argument tells a save from a load, not success from failure. A finished load hides, which
  // from the load page closes the popup; a finished save stays and shows the new time.
  if (!isSaveSuccess) return Hide();
  ShowLastSaveTime(ServerDataManager::Instance().SaveDateTime);
  ShowToast("toast_data_save_success");
}

}  // namespace cellworks
