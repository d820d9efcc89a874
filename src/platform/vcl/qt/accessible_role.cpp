#include "platform/vcl/qt/accessible_role.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace vcl::qt {

namespace {

// What Qt makes for a plain widget, but with the role the widget names. The
// role is asked each time: the interface may be made while the widget is still
// being constructed, before it is the kind that names one.
class RoleAccessible final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override {
        const auto* named = dynamic_cast<const AccessibleRole*>(widget());
        return named ? named->Role() : QAccessibleWidget::role();
    }
};

// Classes without their own meta-object, as the widgets of the peers are, are
// asked for by their nearest Qt class, a plain QWidget.
QAccessibleInterface* CreateRoleAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) {
        return nullptr;
    }
    return new RoleAccessible(static_cast<QWidget*>(object));
}

}  // namespace

// Qt forgets its factories with its application object, and asks the last one
// installed first: so the factory goes in anew, last, with every such widget.
AccessibleRole::AccessibleRole() {
    QAccessible::removeFactory(CreateRoleAccessible);
    QAccessible::installFactory(CreateRoleAccessible);
}

}  // namespace vcl::qt
