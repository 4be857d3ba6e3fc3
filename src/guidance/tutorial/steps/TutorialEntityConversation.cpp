#include "data/LocalizeExtension.h"
#include "data/Tables.h"
#include "engine/animation/Tween.h"
#include "engine/templates/Fields.h"
#include "engine/widgets/Label.h"
#include "guidance/tutorial/TutorialEntity.h"

namespace cellworks {

// Types one line of the chief's. A tap during the typing shows all of it, and the next one ends the step.
class TutorialEntityConversation : public TutorialEntity {
 public:
  void TextAllPrint() const { typing_.Complete(); }

  void Bind(Fields& fields) override {
    TutorialEntity::Bind(fields);
    CELLWORKS_BIND(fields, context, npcName, Next, npcTextKey);
  }

 protected:
  Task Play() override {
    npcName->SetText(Localized(Quv::Tables::GetTable<Quv::Character>().GetData(kSpeaker).name));
    context->SetText(Localized(npcTextKey));
    context->SetVisibleCharacters(0);
    const auto length = static_cast<float>(context->CharacterCount());
    typing_ = Animate(this, length * kSecondsPerCharacter, [this, length](float progress) {
      context->SetVisibleCharacters(static_cast<int>(length * progress));
    });
    typing_.SetEase(Ease::Linear).SetId("TutorialTextPrint");

    while (true) {
      // The arrow asks for the tap that ends the step, so it waits for the whole line.
      Next->SetActive(!typing_.IsActive());
      co_await NextFrame();
      if (!Tapped()) continue;
      if (!typing_.IsActive()) co_return;
      TextAllPrint();
    }
  }

 private:
  static constexpr int kSpeaker = 1;
  static constexpr float kSecondsPerCharacter = 0.05f;

  Ref<Label> context, npcName;
  Ref<Node> Next;
  std::string npcTextKey;
  Tween typing_;
};
CELLWORKS_COMPONENT(TutorialEntityConversation);

}  // namespace cellworks
