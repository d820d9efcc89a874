/*
 * Gets from a neutral peer to its Qt widget; the reference casts throw std::bad_cast for a peer
 * without a WidgetHolder.
 */
#include "platform/vcl/qt/widget_peer.h"

#include "platform/vcl/control.h"

namespace vcl::qt {

QWidget* ClientWidgetOf(WinControlPeer& parent) {
    return dynamic_cast<WidgetHolder&>(parent).ClientWidget();
}

}  // namespace vcl::qt

QWidget* WidgetOf(const TControl* control) {
    return dynamic_cast<const vcl::qt::WidgetHolder&>(control->Peer()).Widget();
}
