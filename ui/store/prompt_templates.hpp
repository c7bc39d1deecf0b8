#pragma once
// The object templates of the start-up and main-menu prompts: daily reward, founders skin
// reward, the letter, the earlier game's cross-promotion and the tutorial. Every prompt is a
// full-screen canvas whose dimmed background takes the pointer, with a panel that holds its
// buttons ("ButtonClose", "ButtonContinue", "ButtonInteract").
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterPromptTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
