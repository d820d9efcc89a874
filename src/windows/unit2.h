#pragma once

#include "platform/vcl/button.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/panel.h"

// The About window: what the tool does, in a few words, and the author's web
// address. Modeless; OK, Enter and the close box hide it.
class TAboutBox : public TForm {
public:
    TAboutBox();

    TPanel* Panel1;
    TButton* OKButton;
    TLabel* Label1;
    TLabel* Label2;

    void OKButtonClick(TObject* Sender);
};

extern TAboutBox* AboutBox;
