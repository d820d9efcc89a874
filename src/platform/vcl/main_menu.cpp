/*
 * Hands the menu to its form, which deletes it, so create it with new.
 */
#include "platform/vcl/main_menu.h"

#include "platform/vcl/form.h"

TMainMenu::TMainMenu(TForm* owner) {
    owner->InsertComponent(this);
}
