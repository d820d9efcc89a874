#pragma once

#include <QString>

// The application's title as derived from the running executable: its file
// name without directory and without everything from the first "." on, with
// every character after the first in lower case ("/opt/x/MyTool.bin" gives
// "Mytool").
QString ApplicationTitleFromPath(const QString& executablePath);
