#pragma once
// The object templates of the main menu's credits and stats prompts and of the option dropdown
// modal, with their row templates. Each part is a child named after its reference; the prompts
// sit on the dialog frame ("BG" and "Content/Panel").
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterMenuPromptTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
