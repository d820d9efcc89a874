#pragma once

#include "platform/vcl/object.h"

class TForm;

// A main menu with no items: there is nothing to show, so the form shows no
// menu bar. The form owns it.
class TMainMenu : public TObject {
public:
    explicit TMainMenu(TForm* owner);
};
