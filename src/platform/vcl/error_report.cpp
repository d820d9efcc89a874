#include "platform/vcl/error_report.h"

#include "platform/vcl/application.h"
#include "platform/vcl/utf8.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

void ShowErrorReport(std::string_view message) {
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ToQString(Application->Title()),
                    ToQString(ErrorReportText(message)), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (previouslyActive && previouslyActive->isVisible()) previouslyActive->activateWindow();
}
