#include "windows_test_support.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <string>
#include <utility>
#include <vector>

namespace {

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

using AccessibilityTest = WindowsTest;

// What a screen reader announces for each window and control: its visible text, and for the
// limit box the prompt above it.
TEST_F(AccessibilityTest, EveryWindowAndControlIsNamedByTheTextTheUserSees) {
    const std::vector<std::pair<QWidget*, std::string>> named = {
        {WidgetOf(Form1), "3x+1"},
        {WidgetOf(Form1->Label1), "Введите верхний предел для перебора"},
        {WidgetOf(Form1->Edit1), "Введите верхний предел для перебора"},
        {WidgetOf(Form1->Button1), "Вычислить"},
        {WidgetOf(Form1->Button2), "Справка"},
        {WidgetOf(AboutBox), "About"},
        {WidgetOf(AboutBox->Label1),
         "Для первых n натуральных чисел определяется их поведение в задаче 3x+1. Вы вводите n, "
         "а программа в файле Results.txt выводит достигаемые имим пики и количество шагов до "
         "единицы"},
        {WidgetOf(AboutBox->Label2), "https://example.org/collatz"},
        {WidgetOf(AboutBox->OKButton), "OK"},
    };
    for (const auto& [widget, name] : named) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AccessibleName(widget).toStdString(), name);
    }
}

// The prompt is tied to the limit box, not merely copied into it: assistive tools that
// follow the label relation find it, and typing a new limit leaves the name alone.
TEST_F(AccessibilityTest, ThePromptLabelsTheLimitBox) {
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(WidgetOf(Form1->Edit1));
    ASSERT_NE(edit, nullptr);
    const auto labels = edit->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), WidgetOf(Form1->Label1));

    Form1->Edit1->SetText("12345");
    EXPECT_EQ(AccessibleName(WidgetOf(Form1->Edit1)).toStdString(),
              "Введите верхний предел для перебора");
    EXPECT_EQ(edit->text(QAccessible::Value).toStdString(), "12345");
}

// Each window is what it looks like, a frame or a dialog, with its controls right inside it and
// About's text in a panel.
TEST_F(AccessibilityTest, WindowsAreAFrameAndADialogWithTheirControlsRightInside) {
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        std::vector<QWidget*> children;
    } cases[] = {
        {WidgetOf(Form1),
         QAccessible::Window,
         {WidgetOf(Form1->Button1), WidgetOf(Form1->Edit1), WidgetOf(Form1->Label1),
          WidgetOf(Form1->Button2)}},
        {WidgetOf(AboutBox),
         QAccessible::Dialog,
         {WidgetOf(AboutBox->Panel1), WidgetOf(AboutBox->OKButton)}},
        {WidgetOf(AboutBox->Panel1),
         QAccessible::Pane,
         {WidgetOf(AboutBox->Label1), WidgetOf(AboutBox->Label2)}},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr);
        SCOPED_TRACE(accessible->text(QAccessible::Name).toStdString());
        EXPECT_EQ(accessible->role(), c.role);
        std::vector<QWidget*> children;
        for (int i = 0; i < accessible->childCount(); ++i) {
            children.push_back(static_cast<QWidget*>(accessible->child(i)->object()));
        }
        EXPECT_EQ(children, c.children);
    }
}

}  // namespace
