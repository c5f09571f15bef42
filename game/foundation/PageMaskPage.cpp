/*
 * The setters move a non-empty function into its field, and the click methods test the field
 * first, because calling an empty std::function throws std::bad_function_call.
 */
#include "game/foundation/PageMaskPage.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace bulwark {

void PageMaskPage::SetBtnCallback(std::function<void()> call) {
    if (call) btnCallback = std::move(call);
}

void PageMaskPage::SetDBBtnCallback(std::function<void()> call) {
    if (call) dbBtnCallback = std::move(call);
}

void PageMaskPage::BtnClick() {
    if (btnCallback) btnCallback();
}

void PageMaskPage::DBBtnClick() {
    if (dbBtnCallback) dbBtnCallback();
}

}  // namespace bulwark
