/*
 * Hands the text and the application's title to the application peer, which shows the dialog.
 */
#include "platform/vcl/message_window.h"

#include "platform/vcl/application.h"
#include "platform/vcl/peers.h"

void ShowMessage(std::string_view text) {
    Application->Peer().ShowMessageWindow(Application->Title(), text);
}
