#pragma once
// The object templates of the generic dialog: the dialog ("ErrorGeneric_VProc.template"), its
// white and black button rows ("ErrorGenericButtonWhite_VProc.template",
// "ErrorGenericButtonBlack_VProc.template") and, unless one is already defined, the offer card
// ("GameOverIAPCard_VProc.template"). Their keys must be listed in a library in memory before a
// dialog is shown.
//
// Object paths of a dialog in "Gui ERROR" (other groups: "[CG] - " + the group id):
//   VFW_ContentRootGui/[CG] - Gui ERROR/ErrorGeneric                 the dialog's root
//   .../ErrorGeneric/BG                                              dark overlay
//   .../ErrorGeneric/Content/Panel/HeaderText, MessageTitleText, MessageBodyText
//   .../ErrorGeneric/Content/Panel/VuzezEdirRow/VuzezEdirAmountText, .../InkRow/InkAmountText
//   .../ErrorGeneric/Content/Panel/DisplayedImage, .../OfferCardHolder/GameOverIAPCard
//   .../ErrorGeneric/Content/Panel/ButtonContainer/Button<i>         the i-th button (label "Label")
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterDialogTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
