#pragma once
// The object templates of the start-up and main-menu prompts: daily reward, founders skin
// reward, the letter and the two cross-promotions. Every prompt is a full-screen canvas whose
// dimmed background takes the pointer, with a panel that holds its buttons ("ButtonCollect",
// "ButtonDone", "ButtonClaim", "ButtonContinue", "ButtonClose", "ButtonInteract").
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterPromptTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
