#pragma once

#include <QAccessible>

namespace vcl::qt {

// A widget that tells assistive tools what it is. Qt calls every plain widget
// a client area, which screen readers announce as nothing in particular; the
// window of a form is a frame or a dialog, a bevelled panel a panel.
class AccessibleRole {
public:
    virtual QAccessible::Role Role() const = 0;

protected:
    AccessibleRole();
    ~AccessibleRole() = default;
    AccessibleRole(const AccessibleRole&) = delete;
    AccessibleRole& operator=(const AccessibleRole&) = delete;
};

}  // namespace vcl::qt
