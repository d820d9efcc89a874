#pragma once

#include <QObject>

// A main menu with no items: it owns nothing to show, so the form shows no
// menu bar.
class TMainMenu : public QObject {
public:
    explicit TMainMenu(QObject* owner) : QObject(owner) {}
};
